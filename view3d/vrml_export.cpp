/*
 * Appends VRML 2.0 text to the caller's string. WriteVrmlHeader goes first, because the format
 * wants its signature line at the very start. WriteVrmlObjects then walks the item list and hands
 * plants to WriteVrmlPlant and other items to WriteVrmlPolygon, which writes a Shape per face. For
 * a textured item the polygon writer asks VrmlTextures, which loads the image, averages it and
 * writes the PNG on the first request for an id and answers from its map afterwards. One
 * VrmlTextures object should therefore serve a whole export.
 */
#include "view3d/vrml_export.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/records/design.h"
#include "core/appearance/palettes.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "view3d/content_path.h"
#include "view3d/plant_emitters.h"
#include "view3d/render_items.h"
#include "view3d/texture_upload.h"

namespace {

constexpr int16_t kImagePanelRole = RenderRole::kImagePanel;
// The side of the pictures the plants carry in the file.
constexpr int32_t kPlantPictureSide = 64;

// A value as "%0.2f" writes it (both round the exact binary value), without printf's cost.
void Fixed2(std::string& out, double v) {
  // Room for any finite float: up to 39 digits before the point, a sign and two decimals. to_chars
  // adds no terminator, so the length comes from r.ptr.
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
  out.append(text, r.ptr);
}

void Three(std::string& out, double a, double b, double c) {
  Fixed2(out, a);
  out += ' ';
  Fixed2(out, b);
  out += ' ';
  Fixed2(out, c);
}

}  // namespace

void WriteVrmlHeader(std::string& out, const DesignSettings& s) {
  out += "#VRML V2.0 utf8\n";
  char text[96];
  // The cast drops the fraction, so adding a half first rounds a positive value to the nearest
  // whole number: 95.6 gives 96 and 96.4 gives 96.
  std::snprintf(text, sizeof text, "Viewpoint {position 0 %ld %ld}\n", static_cast<long>(s.eyeElevation + 0.5f),
                static_cast<long>(s.planRight + 0.5f));
  out += text;
}

namespace {

// The texture the 3D view binds for the item (0 none) and the colour it draws it with.
int32_t ItemTexture(const RenderItem* item, RGB16* colour) {
  const RenderAppearance look = RenderItemAppearance(item);
  *colour = look.colour;
  int32_t t = look.textureId;
  if (IsPaletteReference(t)) {
    // Both lookups need the reference itself, so the colour is taken before t is overwritten.
    // Multiplying by 257 stretches 0..255 exactly onto 0..65535.
    const PaletteColour c = ResolvePaletteColor(t);
    *colour = {uint16_t(c.red * 257), uint16_t(c.green * 257), uint16_t(c.blue * 257)};
    t = ResolvePaletteMaterial(t);
  }
  return t;
}

// The colour times the texture's average, as the view's modulation gives it on the whole.
RGB16 Modulated(RGB16 colour, RGB16 texture) {
  // The cast keeps the product in unsigned 32 bits, where even 65535 * 65535 fits; as plain int it
  // would overflow. Full white leaves the other factor unchanged, and 32768 by 32896 gives 16448.
  auto times = [](uint16_t a, uint16_t b) { return uint16_t(uint32_t(a) * b / 65535u); };
  return {times(colour.red, texture.red), times(colour.green, texture.green), times(colour.blue, texture.blue)};
}

// True when the face's texture coordinates spread: a face whose vertices all carry one (u, v)
// has no mapping to show a texture with.
bool HasMapping(const RenderFace* f) {
  for (int32_t i = 1; i < f->count; ++i)
    if (f->vertices[i].u != f->vertices[0].u || f->vertices[i].v != f->vertices[0].v) return true;
  return false;
}

}  // namespace

void WriteVrmlPolygon(std::string& out, const RenderItem* item, VrmlTextures* textures) {
  if (!item) return;
  RGB16 colour{};
  const int32_t t = ItemTexture(item, &colour);
  const VrmlTextures::Texture* texture = textures && t ? &textures->For(t) : nullptr;
  // An unread image has an all-zero average, which would turn the faces black; dropping the
  // texture here leaves them the item's own colour.
  if (texture && !texture->known) texture = nullptr;
  const RenderAppearance look = RenderItemAppearance(item);
  for (const RenderFace* f = item->faces; f; f = f->next) {
    // Besides having nothing to draw, a face without vertices would leave the point list open,
    // since the last vertex writes the closing brackets.
    if (!f->vertices || f->count <= 0) continue;
    const bool mapped = texture && !texture->url.empty() && HasMapping(f);
    // The blended colour is written for mapped faces too, not only for those that go without the
    // picture.
    const RGB16 c = texture ? Modulated(colour, texture->average) : colour;
    out += "Shape {\nappearance Appearance {\nmaterial Material {\nambientIntensity .35\n";
    out += "diffuseColor ";
    Three(out, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
    out += '\n';
    out += "}\n";
    if (mapped) out += "texture ImageTexture {url \"" + texture->url + "\"}\n";
    out += "}\ngeometry IndexedFaceSet {\ncoord Coordinate {\npoint [";
    for (int32_t i = 0; i < f->count; ++i) {
      const OutlineVertex& v = f->vertices[i];
      Three(out, v.x, 0.0f - v.y, v.z);  // 0 - y: no "-0.00"
      out += i + 1 < f->count ? ",\n" : "]\n}\n";
    }
    // No texCoordIndex is written, so a reader applies coordIndex to these as well. There must be
    // one pair per vertex, in the order of the points above.
    if (mapped) {
      // The coordinates the view sends: the vertex's (u, v) times the item's repeats.
      out += "texCoord TextureCoordinate {\npoint [";
      for (int32_t i = 0; i < f->count; ++i) {
        const OutlineVertex& v = f->vertices[i];
        Fixed2(out, double(v.u) * look.repeatU);
        out += ' ';
        Fixed2(out, double(v.v) * look.repeatV);
        out += i + 1 < f->count ? ",\n" : "]\n}\n";
      }
    }
    // Each Shape has its own point list, so the indices restart at 0 for every face. The closing
    // -1 may be left out after the last polygon.
    out += "coordIndex [";
    for (int32_t i = 0; i < f->count; ++i) {
      char index[24];
      const auto r = std::to_chars(index, index + sizeof index, static_cast<long>(i));
      out.append(index, r.ptr);
      out += ' ';
    }
    // Outlines may be concave, hence convex FALSE. Negating y mirrors the face and reverses its
    // winding, so solid FALSE keeps it visible from both sides.
    out += "]\nconvex FALSE\nsolid FALSE\n}\n}\n";
  }
}

namespace {

bool IsPlant(const RenderItem* item) {
  return item->role == RenderRole::kPlantBillboard || item->role == RenderRole::kCustomPlantBillboard;
}

// A plant's picture as a PixelTexture of 64 x 64 RGBA texels, its black texels transparent as
// the view cuts them away (rows bottom first, as the picture comes and as the node takes them).
bool WritePlantPicture(std::string& out, const std::string& path) {
  AUX_RGBImageRec* image = path.empty() ? nullptr : LoadTextureImage(path.c_str());
  if (!image) return false;
  const bool usable = image->sizeX > 0 && image->sizeY > 0 && image->data;
  if (usable) {
    out += "texture PixelTexture {\nimage " + std::to_string(kPlantPictureSide) + " " +
           std::to_string(kPlantPictureSide) + " 4";
    char texel[16];
    for (int32_t y = 0; y < kPlantPictureSide; ++y) {
      // Picks the nearest lower source row, and never runs past the last: with 8 rows, y = 32
      // reads row 4 and y = 63 reads row 7.
      const int32_t sy = int32_t(int64_t(y) * image->sizeY / kPlantPictureSide);
      out += '\n';
      for (int32_t x = 0; x < kPlantPictureSide; ++x) {
        const int32_t sx = int32_t(int64_t(x) * image->sizeX / kPlantPictureSide);
        const unsigned char* p = image->data + (size_t(sy) * size_t(image->sizeX) + size_t(sx)) * 3;
        // Only exact black is cut out; a texel of 1, 0, 0 stays opaque.
        const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
        std::snprintf(texel, sizeof texel, " 0x%02X%02X%02X%02X", p[0], p[1], p[2], black ? 0 : 255);
        out += texel;
      }
    }
    out += "\n}\n";
  }
  FreeRgbImageRec(image);
  return usable;
}

}  // namespace

void WriteVrmlPlant(std::string& out, const RenderItem* item, std::map<std::string, std::string>* pictures) {
  double cx = 0, cz = 0, y0 = 0;
  if (!item || !IsPlant(item) || !PlantBillboardBase(item, &cx, &cz, &y0)) return;
  const std::string path = PlantPicturePath(item);
  const double hw = item->plantHalfWidth, ht = item->plantHeight;
  out += "Transform {\ntranslation ";
  Three(out, cx, 0.0 - y0, cz);
  out += "\nchildren Billboard {\naxisOfRotation 0 1 0\nchildren Shape {\nappearance Appearance {\n";
  out += "material Material {\ndiffuseColor 1.00 1.00 1.00\n}\n";
  // Each picture once; the plants that show it again use it.
  std::string name;
  if (pictures) {
    const auto found = pictures->find(path);
    if (found != pictures->end()) name = found->second;
  }
  if (!name.empty()) {
    out += "texture USE " + name + "\n";
  } else {
    // Names count the pictures stored so far, and only a written picture is stored, so the first
    // is Plant1 and the next new one Plant2. A picture that fails is tried again for the next
    // plant, and its quad stays plain white.
    const std::string fresh = "Plant" + std::to_string(pictures ? pictures->size() + 1 : 1);
    // Built apart from the output so that DEF and the name can be slipped in after the word
    // texture, and so that a failure adds nothing.
    std::string picture;
    if (WritePlantPicture(picture, path)) {
      out += pictures ? "texture DEF " + fresh + " " + picture.substr(std::strlen("texture ")) : picture;
      if (pictures) (*pictures)[path] = fresh;
    }
  }
  out += "}\ngeometry IndexedFaceSet {\ncoord Coordinate {\npoint [";
  // The Transform already holds the negated base height, so the quad stands on local y = 0 and
  // grows upward. Its corners run in the same order as the texture coordinates below.
  Three(out, -hw, 0, 0);
  out += ",\n";
  Three(out, hw, 0, 0);
  out += ",\n";
  Three(out, hw, ht, 0);
  out += ",\n";
  Three(out, -hw, ht, 0);
  out += "]\n}\ntexCoord TextureCoordinate {\npoint [0 0, 1 0, 1 1, 0 1]\n}\n";
  out += "coordIndex [0 1 2 3 ]\nsolid FALSE\n}\n}\n}\n}\n";
}

void WriteVrmlObjects(std::string& out, const RenderItem* first, VrmlTextures* textures) {
  std::map<std::string, std::string> pictures;
  for (const RenderItem* item = first; item; item = item->next) {
    // Tested on the outer list only; a hole or attached item with this role is still written. The
    // walk goes one level deep and does not visit the sub-items of sub-items.
    if (item->role == kImagePanelRole) continue;
    // A plant is its picture turned to the viewer, as the view draws it, not its footprint.
    if (IsPlant(item)) {
      WriteVrmlPlant(out, item, &pictures);
      continue;
    }
    for (const RenderItem* hole = item->holes; hole; hole = hole->next) WriteVrmlPolygon(out, hole, textures);
    WriteVrmlPolygon(out, item, textures);
    for (const RenderItem* sub = item->attached; sub; sub = sub->next) WriteVrmlPolygon(out, sub, textures);
  }
}

VrmlTextures::VrmlTextures(std::string wrlPath) {
  const size_t cut = wrlPath.find_last_of("\\/");
  folder_ = cut == std::string::npos ? std::string() : wrlPath.substr(0, cut + 1);
  stem_ = cut == std::string::npos ? wrlPath : wrlPath.substr(cut + 1);
  if (const size_t dot = stem_.rfind('.'); dot != std::string::npos && dot > 0) stem_.resize(dot);
}

const VrmlTextures::Texture& VrmlTextures::For(int32_t id) {
  const auto found = textures_.find(id);
  if (found != textures_.end()) return found->second;
  // The entry exists before loading starts, so a failed image is remembered and not tried again.
  // Map entries do not move when others are added, so references returned earlier stay valid.
  Texture& texture = textures_[id];
  const std::string path = TextureImagePath(id);
  AUX_RGBImageRec* image = path.empty() ? nullptr : LoadTextureImage(path.c_str());
  if (!image) return texture;
  RgbImage rgb;
  ImgStatus status;
  if (image->sizeX > 0 && image->sizeY > 0 && ImgAllocate(&rgb, image->sizeX, image->sizeY, &status)) {
    uint64_t sum[3] = {0, 0, 0};
    const size_t row = size_t(image->sizeX) * 3;
    for (int32_t y = 0; y < image->sizeY; ++y) {
      // The image comes bottom row first; the file is written top row first.
      const uint8_t* from = image->data + size_t(image->sizeY - 1 - y) * row;
      std::memcpy(rgb.row(y), from, row);
      for (size_t k = 0; k < row; ++k) sum[k % 3] += from[k];
    }
    const uint64_t texels = uint64_t(image->sizeX) * uint64_t(image->sizeY);
    // The average is cut to a whole 8-bit value before widening: texels of 100 and 201 give 150,
    // then 38550.
    auto channel = [&](int k) { return uint16_t(sum[k] / texels * 257); };
    texture.average = {channel(0), channel(1), channel(2)};
    // Set before the file is written, so the average still serves when encoding or saving fails;
    // url is filled only after both succeed.
    texture.known = true;
    std::vector<uint8_t> png;
    const std::string name = stem_ + "_" + std::to_string(id) + ".png";
    if (ImgEncodePng(rgb, &png, &status) &&
        casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(folder_ + name),
                                       std::string_view(reinterpret_cast<const char*>(png.data()), png.size())))
      texture.url = name;
  }
  FreeRgbImageRec(image);
  return texture;
}
