// Carcassa's design stream: the engine's readers and writers of the record stream, each run under
// Carcassa's profile, whose stream values carry what Carcassa's stream does otherwise. Its version
// tests know 12000 where the engine's know 11100 and 11200; it writes 10700 (the copy buffer) and
// 11000 (cabinet files and undo snapshots); a roof sub-item's record has no flip bytes; the reader
// keeps what older files stored (no levelling of floor points, no light defaults, no clearing of
// group id 103); a settings block read clears the crosshair flag; undo snapshots carry no add-on
// data section. Colours and materials are written as stored, palette references as references,
// as the engine's stream writes them.
#pragma once

#include <cstdint>

struct DesignSettings;
struct LayerRecord;
struct ObjectRecord;
struct OpeningData;
struct RoofAttachmentData;
struct SettingsBlockVersion;
struct WallSideRecord;

inline constexpr int32_t kCabinetStreamNewestVersion = 12000;
inline constexpr int32_t kCabinetStreamVersion = 11000;

// The settings block behind a symbol file's header, by version, as Carcassa skips it: the
// design file's sizes with 12000 in the place of 11100 and 11200.
extern const SettingsBlockVersion kCabinetSymbolSettingsSizes[];
extern const int kCabinetSymbolSettingsSizeCount;

// ----- reading -----
bool ReadFloorsAndObjectsForCabinet();
ObjectRecord* ReadObjectRecordForCabinet(LayerRecord* floor, bool link);
void ReadObjectHeaderForCabinet(ObjectRecord* object);
bool ReadObjectOutlinePointsForCabinet(ObjectRecord* object);
void ReadObjectBodyForCabinet(ObjectRecord* object, LayerRecord* floor);
void ReadOpeningRecordForCabinet(OpeningData* data, ObjectRecord* opening, LayerRecord* floor);
void ReadRoofItemRecordForCabinet(RoofAttachmentData* data, ObjectRecord* item, LayerRecord* floor);
void ReadOutlinePointLinksForCabinet(WallSideRecord* block);
bool ReadSavedViewsSectionForCabinet();
bool ReadPaletteBlockForCabinet(int32_t version);
// The current settings block as a new settings record (null when it is not all there).
DesignSettings* ReadSettingsBlock11200ForCabinet();
bool ReadStreamBytesForCabinet(void* buffer, int32_t count);

// ----- writing -----
void WriteObjectHeaderForCabinet(const ObjectRecord* object);
void WriteObjectOutlinePointsForCabinet(const ObjectRecord* object);
void WriteObjectBodyForCabinet(ObjectRecord* object);
void WriteOpeningRecordForCabinet(const ObjectRecord* opening);
void WriteRoofItemRecordForCabinet(const ObjectRecord* item);
void WriteOutlinePointLinksForCabinet(const WallSideRecord* block);
void WriteSavedViewsSectionForCabinet();
void WritePaletteBlockForCabinet(int32_t version);

// ----- symbol files and object files -----
// One symbol file into its holder under Carcassa's settings-skip table (a version it does not
// name, 11100 and 11200 among them, is reported and loads nothing).
bool ReadSymbolFileForCabinet(const char* path, ObjectRecord* holder);
void LoadSymbolSet2DForCabinet();
void LoadSymbolSet3DForCabinet();
// The object file's readers: the header (every object but a group becomes a modeller part, kind
// 15, or a 2D object, kind 31, when the file's side file says so; the stored kind in *storedKind),
// one record after its tag (linked into the floor with `link`; null when it was dropped or
// damaged) and the body of the stored kind.
bool ReadObjectFileHeaderForCabinet(ObjectRecord* object, int16_t* storedKind = nullptr);
ObjectRecord* ReadObjectFileRecordForCabinet(LayerRecord* floor, bool link);
bool ReadObjectFileBodyForCabinet(ObjectRecord* object, int16_t storedKind, LayerRecord* floor);
