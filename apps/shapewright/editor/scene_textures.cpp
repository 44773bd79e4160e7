/*
 * Puts the modeller's own bounds and null checks in front of the engine's texture code. Lookups
 * test the id and output first and return early on a bad one, so the caller's buffer or values
 * stay as they were. Custom ids are positions in the model's name list, counted from the first
 * custom id; adding, finding and deleting all rest on that numbering.
 */
#include "apps/shapewright/editor/scene_textures.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/appearance/custom_texture_size.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "platform/base/paths.h"
#include "platform/gl/gl.h"
#include "view3d/texture_upload.h"

namespace {

// The upper bound is asked for on each call, so it follows the program profile in force: 13999
// under the modeller's.
bool InBuiltInRange(int32_t id) { return id >= 1 && id <= LastBuiltInTextureId(); }

}  // namespace

// ===================================================================== the catalogue
void GetTextureImagePathForModeller(int32_t id, char* buffer, size_t size) {
  if (!buffer || size == 0 || !InBuiltInRange(id)) return;
  GetTextureImagePath(id, buffer, size);
}

void GetTexturePreviewPathForModeller(int32_t id, char* buffer, size_t size) {
  // Unlike the relative image path, this one is a full path and needs the program folder.
  if (!buffer || size == 0 || !InBuiltInRange(id) || casarix::GetProgramFolder().empty()) return;
  GetTextureInfoPath(id, buffer, size);
}

void GetTexturePreviewPathForModeller2(int32_t id, char* buffer, size_t size) {
  if (!buffer || size == 0 || !InBuiltInRange(id) || casarix::GetProgramFolder().empty()) return;
  GetTexturePreviewPath(id, buffer, size);
}

// ===================================================================== custom textures
const char* ModellerCustomTextureName(int32_t id) { return FindModelCustomTextureName(id); }

bool ModellerTextureLengthToPlan(float length, float* points) {
  if (!ActiveModel || !ActiveModel->settings || !points) return false;
  *points = ModelDesignToPoints(length, ActiveModel->settings);
  return true;
}

// A listed name in other letter case adds no entry: with "Brick.bmp" at 50000, "BRICK.BMP" offered
// as 50001 passes the test, yet 50001 stays free.
void AddCustomTextureName(int32_t id, const char* name) {
  // Ids are handed out in order: the entry is the next one.
  if (!name || !*name || id != FirstCustomTextureId() + CountModelCustomTextureNames()) return;
  RegisterModelTextureName(name);
}

const char* FindCustomTextureName(int32_t id) { return FindModelCustomTextureName(id); }

char* BuildCustomTextureInfoPath(int32_t id, char* buffer, size_t size) {
  if (!buffer || size == 0 || id < FirstCustomTextureId() || casarix::GetProgramFolder().empty() ||
      !FindCustomTextureName(id))
    return nullptr;
  GetCustomTexturePath(id, buffer, size);
  return buffer;
}

void ReadBuiltInTextureSize(int32_t id, int32_t* width, int32_t* height) {
  if (InBuiltInRange(id)) ReadMaterialTextureSize(id, width, height);
}

bool CustomTextureHasAlpha(int32_t id) { return TextureHasAlphaKey(id); }

void TextureRepeatScale(int32_t id, float width, float height, float* uScale, float* vScale) {
  // Ids in the gap between the ranges, such as 14500, stop here.
  if (!uScale || !vScale || !(InBuiltInRange(id) || id >= FirstCustomTextureId())) return;
  GetTextureRepeat(id, width, height, uScale, vScale);
}

void LoadCustomTexture(int32_t id, const char* name) { UploadCustomTexture(id, name); }

void DeleteCustomTextures() {
  if (!ActiveModel) return;
  std::vector<GLuint> ids;
  // Ids double as OpenGL texture names, so three listed names give 50000 to 50002. Call this
  // before the list is cleared, with a context current; OpenGL ignores names never uploaded.
  for (int32_t i = 0; i < CountModelCustomTextureNames(); ++i) ids.push_back(GLuint(FirstCustomTextureId() + i));
  if (!ids.empty()) glDeleteTextures(GLsizei(ids.size()), ids.data());
}
