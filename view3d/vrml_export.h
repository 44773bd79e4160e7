// The 3D model as VRML 2.0 text: a header with one viewpoint, then one Shape with its own
// material and IndexedFaceSet for every face of every render item. Lines end with LF.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/appearance/shared_attributes.h"

struct DesignSettings;
struct RenderItem;

// The textures of one export: each texture the faces use, written once as a PNG file beside the
// .WRL and named after it ("house_2105.png" beside "house.wrl"), with the average colour of its
// texels for the faces that cannot carry it. A texture whose image cannot be read is known by no
// colour; one that cannot be written keeps its colour and has no file.
class VrmlTextures {
 public:
  struct Texture {
    std::string url;      // the file's name beside the .WRL; empty when none was written
    RGB16 average{};      // the texels' average colour
    bool known = false;   // the image was read
  };
  // `wrlPath` is the program path of the .WRL file the textures go beside.
  explicit VrmlTextures(std::string wrlPath);
  const Texture& For(int32_t textureId);

 private:
  std::string folder_, stem_;
  std::map<int32_t, Texture> textures_;
};

// "#VRML V2.0 utf8" and the viewpoint at the 3D camera height and the lot's right edge.
void WriteVrmlHeader(std::string& out, const DesignSettings& settings);
// Every item of the list from `first` (but the image panels of role 131): its hole sub-items, the
// item, its attached sub-items; a plant (roles 8 and 9) as WriteVrmlPlant writes it.
void WriteVrmlObjects(std::string& out, const RenderItem* first, VrmlTextures* textures = nullptr);
// A plant as the 3D view draws it: a Billboard turning about the vertical at the plant's base,
// its picture on a quad of the plant's width and height, the picture's black texels
// transparent. `pictures` (the picture files already written, by the name they were given) lets
// plants of one picture share it. Nothing for an item the view draws no plant for.
void WriteVrmlPlant(std::string& out, const RenderItem* item, std::map<std::string, std::string>* pictures);
// One Shape per face of the item, in the colour and texture the 3D view draws it with: the
// item's colour (a palette entry's colour for a palette material) as the diffuse colour; with
// `textures`, a textured item's faces reference its texture file with their texture coordinates,
// and take the texture's colour (as the view modulates it) where a face has no mapping or the
// texture no file. Without `textures` only the colour is written.
void WriteVrmlPolygon(std::string& out, const RenderItem* item, VrmlTextures* textures = nullptr);
