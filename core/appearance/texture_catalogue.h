// The built-in texture catalogue: texture ids to the files under the program's "\TEXTURES\"
// folder (".QTX" image, ".QTI" info file, ".QPV" preview), the trim library's textures, the
// plant-symbol textures of plant categories and the info files of custom textures.
#pragma once

#include <cstddef>
#include <cstdint>

// What a path buffer holds at least.
inline constexpr size_t kTexturePathBytes = 260;

// Ids of the plant-symbol textures: 14060 + category (wire), 14100 + category (top-down).
inline constexpr int32_t kFirstWirePlantTexture = 14060;
inline constexpr int32_t kFirstTopDownPlantTexture = 14100;

// The image path relative to "\TEXTURES\" (BRICK\BRICK12.QTX); empty for an id without an entry.
void GetTextureImagePath(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// The full path of the entry's info file; the bare "\TEXTURES\" folder for an id from 1 to 14999
// without one; empty outside 1..14999. While PlantDetailsNameWanted is set, the relative info
// path without its extension also goes into PlantDetailsItemName.
void GetTextureInfoPath(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// As the info path, with ".QPV".
void GetTexturePreviewPath(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// Trim ids 100-104, 200-204, 300-304, 400-404 (with "M" after the number in a metric design);
// any other id gives the bare folder.
void GetTrimTextureInfoPath(int32_t trimId, char* buffer, size_t size = kTexturePathBytes);
void GetTrimTexturePreviewPath(int32_t trimId, char* buffer, size_t size = kTexturePathBytes);
// The top-down and wire textures of the plant category of a plant texture id, or 0.
int32_t GetTopDownPlantTexture(int32_t plantTextureId);
int32_t GetWirePlantTexture(int32_t plantTextureId);
// For an id of 20000 or more: the info file of the custom texture that the design's texture
// table names (the bare custom texture folder when it knows none, or a name that is not safe).
// Below 20000 the buffer is left as it is.
void GetCustomTexturePath(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// A custom texture's name as a design names it stays below the custom textures folder: not empty,
// shorter than a path buffer, no drive or root, no ".." step. Another name gives no file.
bool IsSafeCustomTextureName(const char* name);

// The number of ids that have a catalogue entry.
int32_t CountCatalogueTextures();

// Set by the library around opening the editable Plant Details dialog on a built-in plant; the
// info path lookups then leave the entry's name (TREES\TREE9) in PlantDetailsItemName.
extern bool PlantDetailsNameWanted;
extern char PlantDetailsItemName[kTexturePathBytes];
