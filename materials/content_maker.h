// The program's built-in content, drawn by our own code: every file of the texture catalogue
// (the catalogue's "\TEXTURES\" is the program folder's "Textures"): an image ".QTX", an info
// file ".QTI" and a preview ".QPV" per entry, the plants' views from above "AV.qtx", the wire and
// top-down plant symbols, the trims in both unit systems; and the stock "not available"
// texture; the fixtures' built-in symbols (a 2D and a 3D ".QTM" per fixture kind under "OBJECTS");
// and the starter library: custom materials, 2D symbols, custom plants and templates
// in a few categories each, with their category files. Every picture and text is made from the
// entry's name alone, so two runs give the same bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One file of the content, relative to the program folder with '/' between folders.
struct ContentFile {
  std::string path;
  std::vector<unsigned char> bytes;
};

// Every file of the content, in a fixed order. `only`, when not empty, keeps the entries whose
// relative name (Textures/BRICK/BRICK12) starts with it; "starter" keeps the starter library,
// "symbols" the fixtures' symbols.
std::vector<ContentFile> MakeContentFiles(const std::string& only = {});

// A library's category file (the key word "Object", "Symbol", ...): the categories in order,
// each with its subcategories (none: a plain category); the names are the folders' names too.
std::string CategoryFileText(const std::string& keyWord,
                             const std::vector<std::pair<std::string, std::vector<std::string>>>& categories);

// Writes every file under `programFolder`; false (with a message on stderr) when one cannot be
// written.
bool WriteContentFiles(const std::string& programFolder, const std::vector<ContentFile>& files);
