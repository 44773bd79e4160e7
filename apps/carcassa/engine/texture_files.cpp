/*
 * Runs the shared texture and plant lookups with Carcassa's profile active and the plant-name copy
 * switched off. A scope object in each wrapper holds both settings for the call and puts the
 * caller's back on return.
 */
#include "apps/carcassa/engine/texture_files.h"

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/kinds/plant_library.h"

namespace {

constexpr int32_t kLastBuiltInTexture = 14999;

// The lookups under Carcassa's profile, with no name left behind for the plant details.
struct AsCabinetCatalogue {
  ScopedProgramProfile profile{CarcassaProfile()};
  // Saved before the constructor body clears the flag, so the destructor restores the caller's
  // value even when scopes nest.
  bool nameWanted = PlantDetailsNameWanted;
  AsCabinetCatalogue() { PlantDetailsNameWanted = false; }
  ~AsCabinetCatalogue() { PlantDetailsNameWanted = nameWanted; }
  AsCabinetCatalogue(const AsCabinetCatalogue&) = delete;
  AsCabinetCatalogue& operator=(const AsCabinetCatalogue&) = delete;
};

bool BuiltIn(int32_t id) { return id >= 1 && id <= kLastBuiltInTexture; }

}  // namespace

namespace {
// A path lookup of the catalogue for a built-in id into an emptied buffer; null for another id.
char* BuiltInPath(void (*lookup)(int32_t, char*, size_t), int32_t id, char* buffer, size_t size) {
  // Tested before the buffer is emptied: 15000 returns null and keeps the old text, 14100 returns
  // an empty string.
  if (!buffer || size == 0 || !BuiltIn(id)) return nullptr;
  AsCabinetCatalogue cabinet;
  buffer[0] = '\0';
  lookup(id, buffer, size);
  return buffer;
}
}  // namespace

char* GetTextureImagePathForCabinet(int32_t id, char* buffer, size_t size) {
  return BuiltInPath(GetTextureImagePath, id, buffer, size);
}

char* GetTextureInfoPathForCabinet(int32_t id, char* buffer, size_t size) {
  return BuiltInPath(GetTextureInfoPath, id, buffer, size);
}

// No range test, as the profile decides: 15001 gives 0 here but 14060 under the editor's.
int32_t GetWirePlantTextureForCabinet(int32_t id) {
  AsCabinetCatalogue cabinet;
  return GetWirePlantTexture(id);
}

void ReadPlantInfoFileForCabinet(PlantInfo* info, const char* imagePath) {
  if (!info || !imagePath || !ActiveSettings()) return;
  AsCabinetCatalogue cabinet;
  ReadPlantInfoFile(info, imagePath);
}

void ReadPlantInfoByIdForCabinet(PlantInfo* info, int32_t textureId) {
  if (!info || !BuiltIn(textureId) || !ActiveSettings()) return;
  AsCabinetCatalogue cabinet;
  ReadPlantInfoById(info, textureId);
}

// Custom ids start at 20000, so a BuiltIn test here would refuse them all.
void ReadCustomTextureSizeForCabinet(int32_t id, int32_t* width, int32_t* height) {
  AsCabinetCatalogue cabinet;
  ReadCustomTextureSize(id, width, height);
}
