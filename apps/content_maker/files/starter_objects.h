// The starter library's 3D objects: furniture, fixtures, outdoor things, lights, people and cars,
// each a Shapewright object file (".QOB") made through the modeller's own model and writer, with
// its item info (".QOD"), its preview (".QPV") and its place in "\ObjectCat.ini". The objects
// are one table of rows (a category, a name, the real size in inches, a shape kind and its looks)
// built from a few shape makers, so that adding one is adding a row. Every object is centred on
// x and z, stands on the floor (the lights that hang or sit on a wall at their usual height
// under an eight-foot ceiling) and has its front towards +z, the way the previews look at it.
// Everything is made from the rows alone: two runs give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "materials/content_maker.h"

// What a row promises of its object, for the checks of the files read back: the relative path of
// its ".QOB", its name, its size in inches (x across, z deep, y high), the height it starts from
// and the catalogue materials it uses, each with the colour its parts have in the preview.
struct StarterLook {
  int32_t material;
  uint8_t r, g, b;
};
struct StarterObjectFacts {
  std::string path;
  std::string category;
  std::string name;
  float width, depth, height;
  float base;
  std::vector<int32_t> materials;
  std::vector<StarterLook> looks;
};
std::vector<StarterObjectFacts> StarterObjectTable();

// Model units of the modeller's design per inch (its design unit may be feet).
struct ModelSettings;
float ModelUnitsPerInch(const ModelSettings* settings);

// The categories of "\ObjectCat.ini", in order.
std::vector<std::string> StarterObjectCategories();

// Every file of the 3D objects (under "OBJECTS/<category>/") and "ObjectCat.ini", in a fixed
// order; empty when the modeller's design cannot be made.
std::vector<ContentFile> MakeStarterObjectFiles();
