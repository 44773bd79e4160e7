/*
 * Fills plant descriptions from INI files and brings existing plant objects up to date with them.
 * The public readers differ in how they find the file and which defaults they pass; they meet in
 * ReadRecord, which fills a record in place. A refresh walks the floors of the active design,
 * reads first and regrows second, because the growth takes its rate and height limit from the
 * record just read.
 */
#include "core/kinds/plant_library.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/program/content_files.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plant_growth_size.h"
#include "core/kinds/plant_info.h"
#include "core/program/profile/model.h"
#include "core/records/selection.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/base/ini.h"

namespace {

constexpr const char* kSection = "Description";
constexpr const char* kMissing = "Done";
constexpr int kPathBytes = 512;

struct ReaderDefaults {
  int16_t height;  // the least height kept; 0 keeps what was read
  int32_t rate;
};
ReaderDefaults BesideImage() {
  const ModelProfile& p = CurrentModelProfile();
  return {p.plantHeightBesideImage, p.plantRateBesideImage};
}
ReaderDefaults ById() {
  const ModelProfile& p = CurrentModelProfile();
  return {p.plantHeightById, p.plantRateById};
}

// A missing key leaves the field as it was, so a name read earlier stays, while the numbers in
// ReadRecord are overwritten at each read.
void ReadName(const char* key, char* field, const char* file) {
  // 59 characters and the terminator make 60 bytes, which fit the 64 of a name field.
  char value[kPlantNameCharacters + 1];
  GetPrivateProfileString(kSection, key, kMissing, value, sizeof value, file);
  if (std::strcmp(value, kMissing) == 0) return;
  std::memcpy(field, value, std::strlen(value) + 1);
}

int16_t ReadShort(const char* key, int def, const char* file) {
  return static_cast<int16_t>(static_cast<uint16_t>(GetPrivateProfileInt(kSection, key, def, file) & 0xFFFFu));
}

void ReadRecord(PlantInfo* info, const char* file, const ReaderDefaults& defaults) {
  ReadName("CommonName", info->CommonName, file);
  ReadName("BotanicalName", info->BotanicalName, file);
  info->Type = ReadShort("Type", 0, file);
  info->Propagation = ReadShort("Propagation", 0, file);
  info->Water = ReadShort("Water", 0, file);
  info->SunLight = ReadShort("SunLight", 0, file);
  const int16_t height = ReadShort("MaximumGrowthHeight", 0, file);
  // A height below 1 takes the default, also one that wrapped: 40000 becomes -25536 as a 16-bit
  // number. With a default of 0 the value read stands.
  info->MaximumGrowthHeight = height < 1 && defaults.height > 0 ? defaults.height : height;
  info->SoilType = ReadShort("SoilType", 0, file);
  for (int z = 0; z < 10; ++z) {
    const std::string key = "Zone" + std::to_string(z + 1);
    info->Zones[z] = static_cast<uint8_t>(GetPrivateProfileInt(kSection, key.c_str(), 0, file) & 0xFFu);
  }
  // Here the default serves only a missing key: a written 0 stays 0 and the plant does not grow.
  info->AnnualGrowthRate = float(ReadShort("AnnualGrowthRate", defaults.rate, file));
}

PlantInfo* NewRecord() { return static_cast<PlantInfo*>(std::calloc(1, sizeof(PlantInfo))); }

// The object's description read again from the file, then the object regrown.
void Refresh(ObjectRecord* o, const char* file, bool byInfoPath) {
  if (!o->plantInfo) o->plantInfo = NewRecord();
  if (!o->plantInfo) return;
  // An item-info path is read as it is; an image path is first turned into one. Both ways take the
  // beside-image defaults, even for library plants.
  if (byInfoPath)
    ReadRecord(o->plantInfo, file, BesideImage());
  else
    ReadPlantInfoFile(o->plantInfo, file);
  RegrowPlant(o);
  // Comes after the regrowing, which selects the plant when it rescales it.
  SelectPlanObject(o, 2, false);
}

}  // namespace

void PlantInfoPathOfImage(const char* imagePath, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  buffer[0] = 0;
  if (!imagePath) return;
  std::string path = imagePath;
  if (path.size() > 3) path.resize(path.size() - 3);
  path += "qti";
  // A path that does not fit with its terminator leaves the buffer empty.
  if (int(path.size()) + 1 > size) return;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  ResolveContentPath(buffer, size_t(size));
}

void ReadPlantInfoFile(PlantInfo* info, const char* imagePath) {
  if (!info || !imagePath) return;
  char file[kPathBytes];
  PlantInfoPathOfImage(imagePath, file, sizeof file);
  ReadRecord(info, file, BesideImage());
}

void ReadPlantInfoById(PlantInfo* info, int32_t textureId) {
  if (!info || textureId < kFirstPlantTextureId || textureId > kLastPlantTextureId) return;
  char file[kPathBytes];
  GetTextureInfoPath(textureId, file, sizeof file);
  ReadRecord(info, file, ById());
}

PlantInfo* NewPlantInfoFromFile(const char* imagePath) {
  if (!imagePath) return nullptr;
  PlantInfo* info = NewRecord();
  // Also called when no record could be made: the reader then returns at once and null goes back.
  ReadPlantInfoFile(info, imagePath);
  return info;
}

PlantInfo* NewPlantInfoById(int32_t textureId) {
  PlantInfo* info = NewRecord();
  ReadPlantInfoById(info, textureId);
  return info;
}

void RefreshPlantInfoOfObjects(int32_t textureId, const char* customImagePath) {
  if (!ActiveDesign) return;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next) {
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind != ObjectKind::Plant) continue;
      const char* image = static_cast<const char*>(o->kindData);
      // A custom plant with a path is matched by that path alone; one without falls through to the
      // texture id.
      if (o->subtype == kSubtypeLibraryPlant && image) {
        if (customImagePath && strcasecmp(image, customImagePath) == 0) Refresh(o, customImagePath, false);
        continue;
      }
      if (o->firstPoint && o->firstPoint->materials[0] == textureId) {
        char file[kPathBytes];
        GetTextureInfoPath(textureId, file, sizeof file);
        Refresh(o, file, true);
      }
    }
  }
}
