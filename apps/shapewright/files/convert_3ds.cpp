/*
 * Converts a 3DS file into a model object file by way of a temporary model document.
 * Convert3dsFile checks the size, reads the scene, builds groups of closed paths in the new
 * document's layer, and writes them out while that document is the active one. Each mesh yields
 * one group for each material its faces use. The global ActiveModel is changed on the way, so the
 * paths that create a document end by putting the caller's model back.
 */
#include "apps/shapewright/files/convert_3ds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace {

constexpr float kLargestCoordinate = 30000.0f;

// The materials a mesh's faces use, in index order.
std::vector<int32_t> MaterialsOf(const Mesh3ds& mesh) {
  std::vector<int32_t> used;
  for (const Face3ds& f : mesh.faces) used.push_back(f.material);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  return used;
}

// One factor serves all meshes, so their sizes and positions relative to each other hold. A
// largest coordinate of 60000 gives 0.5; a scene within the bound keeps its size and is not
// enlarged.
float SceneScale(const Scene3ds& scene) {
  float largest = 0;
  for (const Mesh3ds& m : scene.meshes)
    for (const auto& v : m.vertices)
      for (float x : v) largest = std::max(largest, std::fabs(x));
  return largest > kLargestCoordinate ? kLargestCoordinate / largest : 1.0f;
}

ModelRGB16 ColourOf(const Scene3ds& scene, int32_t material) {
  // A scene without materials gets here with index 0 on its faces. The fallback equals the default
  // grey of Material3ds, since 192 * 257 = 49344 = 0xC0C0; the factor 257 also takes 255 to
  // exactly 65535.
  if (material < 0 || static_cast<size_t>(material) >= scene.materials.size()) return {0xC0C0, 0xC0C0, 0xC0C0};
  const uint8_t* rgb = scene.materials[static_cast<size_t>(material)].rgb;
  return {static_cast<uint16_t>(rgb[0] * 257), static_cast<uint16_t>(rgb[1] * 257), static_cast<uint16_t>(rgb[2] * 257)};
}

}  // namespace

int32_t Count3dsObjects(const Scene3ds& scene) {
  int32_t count = 0;
  // This must count as Build3dsObjects makes groups, since the total is announced through
  // events.counted and objectMade is then called once per group. A mesh without faces adds
  // nothing.
  for (const Mesh3ds& m : scene.meshes) count += static_cast<int32_t>(MaterialsOf(m).size());
  return count;
}

bool Build3dsObjects(const Scene3ds& scene, ModelLayer* layer, const Conversion3dsEvents& events, bool* cancelled) {
  *cancelled = false;
  if (!layer) return false;
  const float scale = SceneScale(scene);
  for (const Mesh3ds& mesh : scene.meshes) {
    for (int32_t material : MaterialsOf(mesh)) {
      const ModelRGB16 colour = ColourOf(scene, material);
      ModelObject* group = NewModelObject(ModelObjectKind::Group, 0, 0, &colour, &colour, 1.0f, 6, 0, nullptr,
                                          nullptr, nullptr, nullptr, layer, nullptr);
      if (!group) return false;
      group->materialId = material;
      // The group joins the layer before its faces exist, so a failure or a cancel leaves a partly
      // built layer behind. Convert3dsFile then frees the whole document without writing it.
      AppendObjectToModelLayer(group, layer);
      for (const Face3ds& f : mesh.faces) {
        if (f.material != material) continue;
        ModelObject* face = NewModelObject(ModelObjectKind::ClosedPath, 1, 0, &colour, &colour, 1.0f, 6, 0,
                                           nullptr, nullptr, nullptr, nullptr, layer, nullptr);
        if (!face) return false;
        face->materialId = material;
        face->rows = 1;
        AppendModelMember(face, group);
        for (uint16_t index : f.v) {
          const auto& v = mesh.vertices[index];
          // A quarter turn about the x axis takes (1, 2, 3) to (1, -3, 2) before scaling. Being a
          // rotation and not a mirroring, it keeps the winding of the triangles.
          const float at[3] = {v[0] * scale, -v[2] * scale, v[1] * scale};
          ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, face);
          if (!p) return false;
          AppendModelPoint(p, face);
        }
      }
      if (events.objectMade && !events.objectMade()) {
        *cancelled = true;
        return false;
      }
    }
  }
  return true;
}

Convert3dsResult Convert3dsFile(const char* source, const char* target, const Limits3ds& limits,
                                const Conversion3dsEvents& events) {
  if (!source || !*source) return Convert3dsResult::Unreadable;
  // Too large a file is refused before it is read.
  std::error_code error;
  const auto size = std::filesystem::file_size(casarix::ResolvePath(source), error);
  if (error) return Convert3dsResult::Unreadable;
  if (size > static_cast<uintmax_t>(limits.maxFileBytes)) return Convert3dsResult::TooLarge;
  std::string bytes;
  if (!casarix::ReadWholeFile(source, bytes)) return Convert3dsResult::Unreadable;
  Scene3ds scene;
  switch (Read3dsScene(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits, &scene)) {
    case Read3dsResult::Read: break;
    case Read3dsResult::NotA3dsFile: return Convert3dsResult::NotA3dsFile;
    case Read3dsResult::Damaged: return Convert3dsResult::Damaged;
    case Read3dsResult::TooLarge: return Convert3dsResult::TooLarge;
  }
  // The scene holds its own copies of names and numbers, so the file's bytes can go before the
  // document is built.
  bytes.clear();
  bytes.shrink_to_fit();
  ModelDocument* const active = ActiveModel;
  ModelDocument* design = CreateModelDocument();
  if (!design || !design->activeLayer || !design->settings) {
    FreeModelDocument(design);
    ActiveModel = active;
    return Convert3dsResult::NoMemory;
  }
  if (events.counted) events.counted(Count3dsObjects(scene));
  bool cancelled = false;
  Convert3dsResult result = Convert3dsResult::Converted;
  if (!Build3dsObjects(scene, design->activeLayer, events, &cancelled)) {
    result = cancelled ? Convert3dsResult::Cancelled : Convert3dsResult::NoMemory;
  } else {
    // WriteModelObjectFile is given only the target path, so the new document has to be the active
    // model before the call.
    ActiveModel = design;
    if (!WriteModelObjectFile(target)) result = Convert3dsResult::WriteFailed;
  }
  ActiveModel = design;
  FreeModelDocument(design);
  ActiveModel = active;
  return result;
}
