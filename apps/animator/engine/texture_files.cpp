/*
 * Gives the animator's callers the shared texture, plant and elevation routines under the
 * animator's profile. Apart from the shading call, each wrapper holds an AsAnimator object that
 * lives until the wrapper returns, so it must be declared before the shared routine is called. The
 * path wrappers turn away null buffers and ids out of range first. The custom texture path also
 * depends on FindLoadedTextureData, so an id is judged by the file name it resolves to.
 */
#include "apps/animator/engine/texture_files.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "core/appearance/custom_texture_size.h"
#include "core/kinds/plant_library.h"
#include "core/appearance/shared_attributes.h"
#include "core/appearance/texture_table.h"
#include "view3d/sun_shading.h"

namespace {


constexpr int32_t kLastBuiltInTexture = 14999;

}  // namespace

char* GetTextureImagePathForAddOns(int32_t id, char* buffer, size_t size) {
  if (!buffer || id < 1 || id > kLastBuiltInTexture) return nullptr;
  AsAnimator animator;
  GetTextureImagePath(id, buffer, size);
  return buffer;
}

void GetTextureInfoPathForAddOns(int32_t id, char* buffer, size_t size) {
  if (!buffer || id < 1 || id > kLastBuiltInTexture) return;
  AsAnimator animator;
  GetTextureInfoPath(id, buffer, size);
}

const char* FindLoadedTextureData(int32_t id) {
  AsAnimator animator;
  return GetTextureName(ResolveTextureId(id));
}

bool GetCustomTexturePathForAddOns(int32_t id, char* buffer, size_t size) {
  if (!buffer || id < kFirstCustomTextureId || !IsSafeCustomTextureName(FindLoadedTextureData(id)))
    return false;
  // Reached only once the name has passed, so a refused id leaves the buffer untouched.
  AsAnimator animator;
  GetCustomTexturePath(ResolveTextureId(id), buffer, size);
  return buffer[0] != '\0';
}

void ReadCustomTextureSizeForAddOns(int32_t id, int32_t* width, int32_t* height) {
  if (!width || !height) return;
  AsAnimator animator;
  ReadCustomTextureSize(id, width, height);
}

void ReadPlantInfoFileForDadaraza(PlantInfo* info, const char* imagePath) {
  AsAnimator animator;
  ReadPlantInfoFile(info, imagePath);
}

void ReadPlantInfoByIdForDadaraza(PlantInfo* info, int32_t textureId) {
  AsAnimator animator;
  ReadPlantInfoById(info, textureId);
}

void MergeElevationStateForDadaraza(ElevationPaneState* state, ObjectRecord* object) {
  AsAnimator animator;
  MergeElevationState(state, object);
}

void ShadeFaceColorForAddOns(float, float nx, float ny, float nz, int32_t* hue, int32_t* value, uint8_t keepLight) {
  // A null hue stops the shading too, although hue is not passed on.
  if (!hue || !value) return;
  ShadeFaceColor(nx, ny, nz, value, keepLight);
}
