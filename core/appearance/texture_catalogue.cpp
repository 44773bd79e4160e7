/*
 * Turns a numeric texture id into a file path by finding the id range it falls in and numbering
 * the file by its distance from the start of that range. The path functions write into the
 * caller's buffer, and an id without a file gives an empty text or a bare folder rather than an
 * error. Steps from the model profile get the first say on image and info paths; the range tables
 * answer when such a step is absent or declines. Trims, plant symbols and custom textures have
 * numbering of their own, and custom names come from the active design's texture table.
 */
#include "core/appearance/texture_catalogue.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/records/design.h"
#include "core/program/profile/model.h"
#include "core/appearance/texture_table.h"
#include "platform/base/paths.h"

// While this is set, GetTextureInfoPath also records the entry name below. The name stays there
// after the flag is cleared, so a caller can read it afterwards.
bool PlantDetailsNameWanted = false;
char PlantDetailsItemName[kTexturePathBytes] = {};

namespace {

// The file number is the id minus first plus 1, so a range and its numbering are tied together:
// 850 to 915 gives BRICK1 to BRICK66. Moving first would renumber the whole row. Both ends are
// inclusive.
struct CatalogueRow {
  int32_t first;
  int32_t last;
  const char* stem;  // folder, backslash and file-name stem
  bool imageOnly = false;  // an image and an info file, but no preview picture of its own
};

// Sorted by first id; each row counts its files from 1.
constexpr CatalogueRow kCatalogue[] = {
    {1, 1, "SKY\\SKY"},
    {2, 2, "GROUND\\GROUND"},
    {4, 4, "WOOD\\WOOD"},
    {300, 326, "SHRUBS\\SHRUB"},
    {400, 425, "ANNUALS\\ANNUAL"},
    {500, 551, "TREES\\TREE"},
    {800, 822, "BLOCK\\BLOCK"},
    {850, 915, "BRICK\\BRICK"},
    {950, 955, "CONCRETE\\CONCRE"},
    {1000, 1040, "FABRICS\\FABRIC"},
    {1100, 1129, "FILLS\\FILL"},
    {1150, 1170, "GROUND\\GROUND"},
    {1200, 1215, "PAVERS\\PAVER"},
    {1250, 1285, "ROOFING\\ROOF"},
    {1300, 1347, "SIDING\\SIDING"},
    {1350, 1391, "STONE\\STONE"},
    {1400, 1408, "STUCCO\\STUCCO"},
    {1450, 1481, "TILE\\TILE"},
    {1500, 1519, "WOOD\\WOOD"},
    {1525, 1542, "DECK\\DECK"},
    {1550, 1551, "SKY\\SKY"},
    {1600, 1630, "WALLCVRS\\COVER"},
    {1700, 1834, "FABRICS\\FABRIC"},
    {1900, 1955, "CARPET\\CARPET"},
    {2000, 2014, "GRAVEL\\GRAVEL"},
    {2050, 2151, "TILE\\TILE"},
    {2200, 2247, "WOOD\\WOOD"},
    {2300, 2344, "DECK\\DECK"},
    {3000, 3230, "SHRUBS\\SHRUB"},
    {3300, 3371, "ANNUALS\\ANNUAL"},
    {3400, 3550, "TREES\\TREE"},
    {3600, 3609, "BULBS\\BULB"},
    {3650, 3659, "CACTI\\CACTI"},
    {3700, 3733, "GROUNDCOVER\\GRDCVR"},
    {3750, 3759, "HEDGES\\HEDGE"},
    {3800, 3809, "GRASSES\\ORNAM"},
    {3850, 3952, "PERENNIALS\\PEREN"},
    {4000, 4034, "TROPICALS\\TROP"},
    {4050, 4066, "WILDFLOWERS\\WILDF"},
    {5000, 5681, "SHRUBS\\SHRUB"},
    {6000, 6213, "ANNUALS\\ANNUAL"},
    {7000, 7460, "TREES\\TREE"},
    {7461, 7474, "TREES\\TARVO", true},
    {8000, 8082, "BULBS\\BULB"},
    {9000, 9085, "CACTI\\CACTI"},
    {10000, 10055, "HEDGES\\HEDGE"},
    {11000, 11098, "GRASSES\\ORNAM"},
    {12000, 12504, "PERENNIALS\\PEREN"},
    {13000, 13022, "EDIBLES\\EDIBLES"},
    {14000, 14005, "LIGHT\\LIGHT"},
};

// The twelve plant categories in the order of their symbol texture ids.
constexpr const char* kPlantCategories[] = {"Tree",        "Shrub",   "Annual",    "Bulb",
                                            "Cacti",       "GroundCover", "Hedge", "Grasses",
                                            "Perennial",   "Tropical", "WildFlower", "Edible"};
// Bounds the index into kPlantCategories and the width of both symbol id ranges, so it has to
// equal the number of names above.
constexpr int kCategoryCount = 12;

// The category is a zero-based index into kPlantCategories and also the offset added to the first
// wire or top-down id, so one number selects both the name and the symbol.
struct CategoryRow {
  int32_t first;
  int32_t last;
  int category;
};
// Tree ranges have no row here, because PlantCategory answers 0, the Tree index, when nothing
// matches.
constexpr CategoryRow kPlantCategoryRows[] = {
    {300, 326, 1},     {3000, 3230, 1},   {5000, 5681, 1},  {400, 425, 2},    {3300, 3371, 2},
    {6000, 6213, 2},   {3600, 3609, 3},   {8000, 8082, 3},  {3650, 3659, 4},  {9000, 9085, 4},
    {3700, 3733, 5},   {3750, 3759, 6},   {10000, 10055, 6}, {3800, 3809, 7}, {11000, 11098, 7},
    {3850, 3952, 8},   {12000, 12504, 8}, {4000, 4034, 9},  {4050, 4066, 10}, {13000, 13022, 11},
};


// The ranges do not overlap, so the first match is the sole match. The returned pointer refers to
// the constant table and needs no release.
const CatalogueRow* FindRow(int32_t id) {
  for (const CatalogueRow& row : kCatalogue)
    if (id >= row.first && id <= row.last) return &row;
  return nullptr;
}

// Cuts text that does not fit and still ends it with a zero. A null buffer or a size of 0 writes
// nothing, which spares the callers that check.
void Put(char* buffer, size_t size, const std::string& text) {
  if (buffer && size > 0) std::snprintf(buffer, size, "%s", text.c_str());
}

std::string TexturesFolder() { return casarix::GetProgramFolder() + "\\TEXTURES\\"; }

// The relative name of a catalogue entry without extension, or empty.
std::string EntryName(int32_t id) {
  const CatalogueRow* row = FindRow(id);
  if (!row) return {};
  // Id 508 lies in the row starting at 500, so the number is 508 - 500 + 1 = 9 and the result is
  // TREES\TREE9.
  return std::string(row->stem) + std::to_string(id - row->first + 1);
}

// The plant category of a plant texture id, or -1.
int PlantCategory(int32_t id) {
  // The answer -1 means no plant symbol at all, and the callers turn it into texture 0.
  if (id < 1 || id == 15000) return -1;
  for (const CategoryRow& row : kPlantCategoryRows)
    if (id >= row.first && id <= row.last) return row.category;
  // Any other positive id lands here, even one that is no plant: 3734, just past the ground
  // covers, counts as a tree.
  return 0;
}

// Keeps two kinds of miss apart: an id outside the built-in range empties the buffer, while an id
// inside it without an entry yields the bare folder.
void InfoOrPreview(int32_t id, char* buffer, size_t size, const char* extension) {
  if (id < 1 || id > LastBuiltInTextureId()) {
    Put(buffer, size, "");
    return;
  }
  const std::string name = EntryName(id);
  Put(buffer, size, name.empty() ? TexturesFolder() : TexturesFolder() + name + extension);
}

// Each trim family has five ids, from its first to first + 4. For 402 the number is 402 - 400 + 1
// = 3, giving CROWNTRIM3, or CROWNTRIM3M in a metric design.
void TrimPath(int32_t trimId, char* buffer, size_t size, const char* extension) {
  static constexpr struct {
    int32_t first;
    const char* stem;
  } kTrims[] = {{100, "BASETRIM\\BASETRIM"}, {200, "LIBPANEL\\LIBPANEL"}, {300, "WC\\WC"},
                {400, "CROWNTRIM\\CROWNTRIM"}};
  for (const auto& trim : kTrims) {
    if (trimId < trim.first || trimId > trim.first + 4) continue;
    // Without active settings the imperial name is used, so trims can be looked up before a design
    // is open.
    const DesignSettings* s = ActiveSettings();
    const bool metric = s && s->readoutSystem == kReadoutMetric;
    Put(buffer, size,
        TexturesFolder() + trim.stem + std::to_string(trimId - trim.first + 1) + (metric ? "M" : "") + extension);
    return;
  }
  Put(buffer, size, TexturesFolder());
}

}  // namespace

void GetTextureImagePath(int32_t id, char* buffer, size_t size) {
  // A program's own family of ids comes first (its texture ids are in range by then).
  const auto own = CurrentModelProfile().textureImagePathStep;
  // A step that returns false leaves the lookup to continue below, so it can handle some ids and
  // pass on the others.
  if (own && id >= 1 && id <= LastBuiltInTextureId() && own(id, buffer, size)) return;
  const bool symbols = CurrentModelProfile().plantSymbolTextures;
  // The upper bound is exclusive and protects the array index. Id 14065 gives index 5,
  // GroundCover; 14072 is past the twelve names and falls through to the catalogue.
  if (symbols && id >= kFirstWirePlantTexture && id < kFirstWirePlantTexture + kCategoryCount) {
    Put(buffer, size, std::string("WIREPLANTS\\Wire") + kPlantCategories[id - kFirstWirePlantTexture] + ".qtx");
    return;
  }
  // Top-down symbols need both profile switches, whereas wire symbols need just the first one.
  if (symbols && CurrentModelProfile().topDownPlantTextures && id >= kFirstTopDownPlantTexture &&
      id < kFirstTopDownPlantTexture + kCategoryCount) {
    Put(buffer, size,
        std::string("TopPlants\\TopDown") + kPlantCategories[id - kFirstTopDownPlantTexture] + ".qtx");
    return;
  }
  const std::string name = EntryName(id);
  // A missing entry must stay empty; adding the extension regardless would produce a lone ".QTX"
  // that looks like a file name.
  Put(buffer, size, name.empty() ? name : name + ".QTX");
}

void GetTextureInfoPath(int32_t id, char* buffer, size_t size) {
  const auto own = CurrentModelProfile().textureInfoPathStep;
  // The profile's step answers with a relative path, so it goes through a local buffer before the
  // folder is put in front.
  char relative[kTexturePathBytes];
  if (own && id >= 1 && id <= LastBuiltInTextureId() && own(id, relative, sizeof relative)) {
    Put(buffer, size, TexturesFolder() + relative);
    return;
  }
  InfoOrPreview(id, buffer, size, ".QTI");
  // An id in range without an entry clears the recorded name, while an id out of range leaves the
  // earlier one. A path supplied by the profile's step returns above and records nothing.
  if (PlantDetailsNameWanted && id >= 1 && id <= LastBuiltInTextureId()) Put(PlantDetailsItemName, sizeof PlantDetailsItemName, EntryName(id));
}

void GetTexturePreviewPath(int32_t id, char* buffer, size_t size) {
  const CatalogueRow* row = FindRow(id);
  // Rows marked imageOnly answer with the bare folder, as if they had no entry, unless the profile
  // says it has previews for them.
  if (row && row->imageOnly && !CurrentModelProfile().imageOnlyTexturePreviews) {
    Put(buffer, size, TexturesFolder());
    return;
  }
  InfoOrPreview(id, buffer, size, ".QPV");
}

void GetTrimTextureInfoPath(int32_t trimId, char* buffer, size_t size) { TrimPath(trimId, buffer, size, ".QTI"); }
void GetTrimTexturePreviewPath(int32_t trimId, char* buffer, size_t size) {
  TrimPath(trimId, buffer, size, ".QPV");
}

// Shrub 300 has category 1 and so gives 14101. There is no upper limit on the id here, unlike in
// the wire lookup.
int32_t GetTopDownPlantTexture(int32_t plantTextureId) {
  const int category = PlantCategory(plantTextureId);
  return category < 0 ? 0 : kFirstTopDownPlantTexture + category;
}

int32_t GetWirePlantTexture(int32_t plantTextureId) {
  // Ids above the built-in range have a wire symbol just in programs whose profile allows it;
  // there they count as trees.
  if (plantTextureId > LastBuiltInTextureId() && !CurrentModelProfile().wirePlantTexturesAboveBuiltIn) return 0;
  const int category = PlantCategory(plantTextureId);
  return category < 0 ? 0 : kFirstWirePlantTexture + category;
}

bool IsSafeCustomTextureName(const char* name) {
  if (!name || !name[0]) return false;
  const size_t length = std::strlen(name);
  // A length equal to the buffer size is refused too, since the closing zero needs a place.
  if (length >= kTexturePathBytes) return false;
  // Below the custom textures folder: no drive, no root, no step up out of it.
  if (name[0] == '\\' || name[0] == '/' || std::strchr(name, ':')) return false;
  const char* part = name;
  // Splits the name at both kinds of slash and treats the closing zero as a separator as well, so
  // the last part is checked like the others. A part must be exactly two dots to be refused:
  // "a\..\b" fails, "a..b" passes.
  for (const char* p = name;; ++p) {
    if (*p == '\\' || *p == '/' || *p == '\0') {
      if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
      if (*p == '\0') break;
      part = p + 1;
    }
  }
  return true;
}

void GetCustomTexturePath(int32_t id, char* buffer, size_t size) {
  if (id < FirstCustomTextureId()) return;
  std::string path = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\";
  const char* name = GetTextureName(id);
  // The name may be null for an unknown id; the check answers false for null, so strlen is not
  // reached then.
  const size_t length = IsSafeCustomTextureName(name) ? std::strlen(name) : 0;
  // Swaps the last three characters and keeps the dot, so Red.QTX becomes Red.QTI. Shorter names
  // leave the bare folder.
  if (length >= 3) path += std::string(name, length - 3) + "QTI";
  Put(buffer, size, path);
}

int32_t CountCatalogueTextures() {
  int32_t count = 0;
  // Both ends count, hence the + 1: the row 300 to 326 adds 27.
  for (const CatalogueRow& row : kCatalogue) count += row.last - row.first + 1;
  return count;
}
