/*
 * Runs the engine's record stream routines with Carcassa's profile in force for one call. Most
 * entries only pass their arguments through InCabinet; the object file's record and body readers
 * hold the scope themselves and then settle what stays on the floor. The engine works on the
 * shared Stream, so its version is set before an entry is called.
 */
#include "apps/carcassa/engine/cabinet_stream.h"

#include <iterator>

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/program/profile_scope.h"
#include "core/records/settings_block.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_exchange_file.h"
#include "files/object_records.h"
#include "files/palette_block.h"
#include "files/symbol_file.h"
#include "plan/symbol_sets.h"

// Versions of equal size keep a row each, as 10700, 10701 and 10750 do at 1904, because the match
// is not by range: 11100 lies between two rows and is still refused.
const SettingsBlockVersion kCabinetSymbolSettingsSizes[] = {
    {10000, 794},  {10300, 1418}, {10350, 1444}, {10351, 1444}, {10400, 1592}, {10410, 1614},
    {10450, 1650}, {10500, 1798}, {10700, 1904}, {10701, 1904}, {10750, 1904}, {10800, 3478},
    {10900, 3650}, {11000, 3650}, {12000, 3698},
};
const int kCabinetSymbolSettingsSizeCount = static_cast<int>(std::size(kCabinetSymbolSettingsSizes));

namespace {

// Every entry runs the engine's routine with Carcassa's stream values in force.
struct AsCabinet {
  ScopedProgramProfile profile{CarcassaProfile()};
};
// The return value is computed before the scope object is destroyed, so the routine runs wholly
// under the profile. A routine's default arguments are lost when it is a template argument, so
// entries pass each one.
template <auto Routine, typename... Args>
auto InCabinet(Args... args) {
  AsCabinet cabinet;
  return Routine(args...);
}

}  // namespace

bool ReadFloorsAndObjectsForCabinet() { return InCabinet<ReadDesignLayers>(); }
ObjectRecord* ReadObjectRecordForCabinet(LayerRecord* floor, bool link) {
  return InCabinet<ReadObjectRecord>(floor, link);
}
void ReadObjectHeaderForCabinet(ObjectRecord* object) { InCabinet<ReadObjectHeader>(object); }
bool ReadObjectOutlinePointsForCabinet(ObjectRecord* object) { return InCabinet<ReadObjectOutlinePoints>(object); }
void ReadObjectBodyForCabinet(ObjectRecord* object, LayerRecord* floor) { InCabinet<ReadObjectBody>(object, floor); }
void ReadOpeningRecordForCabinet(OpeningData* data, ObjectRecord* opening, LayerRecord* floor) {
  InCabinet<ReadOpeningRecord>(data, opening, floor);
}
// Reader and writer need the same profile: the roof plane sits at byte 20 of the record, and the
// zero words follow at 24 here but at 26 in the engine's layout.
void ReadRoofItemRecordForCabinet(RoofAttachmentData* data, ObjectRecord* item, LayerRecord* floor) {
  InCabinet<ReadRoofItemRecord>(data, item, floor);
}
void ReadOutlinePointLinksForCabinet(WallSideRecord* block) { InCabinet<ReadOutlinePointLinks>(block); }
bool ReadSavedViewsSectionForCabinet() { return InCabinet<ReadSavedViewsSection>(); }
bool ReadPaletteBlockForCabinet(int32_t version) { return InCabinet<ReadPaletteBlock>(version); }
DesignSettings* ReadSettingsBlock11200ForCabinet() { return InCabinet<ReadSettingsBlock11200>(); }
// Sets no profile of its own, so it runs under whichever one the caller has in force.
bool ReadStreamBytesForCabinet(void* buffer, int32_t count) { return ReadStreamBytes(buffer, count); }

void WriteObjectHeaderForCabinet(const ObjectRecord* object) { InCabinet<WriteObjectHeader>(object); }
void WriteObjectOutlinePointsForCabinet(const ObjectRecord* object) { InCabinet<WriteObjectOutlinePoints>(object); }
void WriteObjectBodyForCabinet(ObjectRecord* object) { InCabinet<WriteObjectBody>(object); }
void WriteOpeningRecordForCabinet(const ObjectRecord* opening) { InCabinet<WriteOpeningRecord>(opening); }
void WriteRoofItemRecordForCabinet(const ObjectRecord* item) { InCabinet<WriteRoofItemRecord>(item); }
void WriteOutlinePointLinksForCabinet(const WallSideRecord* block) { InCabinet<WriteOutlinePointLinks>(block); }
// Nothing is written at 11100, though the reader accepts it; at 12000 two views add 42 bytes, 21
// each.
void WriteSavedViewsSectionForCabinet() { InCabinet<WriteSavedViewsSection>(); }
void WritePaletteBlockForCabinet(int32_t version) { InCabinet<WritePaletteBlock>(version); }

bool ReadSymbolFileForCabinet(const char* path, ObjectRecord* holder) {
  return InCabinet<ReadSymbolFile>(path, holder);
}
void LoadSymbolSet2DForCabinet() { InCabinet<LoadSymbolSet2D>(); }
void LoadSymbolSet3DForCabinet() { InCabinet<LoadSymbolSet3D>(); }
bool ReadObjectFileHeaderForCabinet(ObjectRecord* object, int16_t* storedKind) {
  return InCabinet<ReadObjectFileObjectHeader>(object, storedKind);
}

ObjectRecord* ReadObjectFileRecordForCabinet(LayerRecord* floor, bool link) {
  AsCabinet cabinet;
  // Without a floor the reader is not called, so the stream stays at the start of the record.
  ObjectRecord* object = floor ? ReadObjectFileObject(floor) : nullptr;
  // The engine's reader always joins the floor; a record read for another owner leaves it again.
  if (object && !link) UnlinkObject(object);
  return object;
}

// The stored kind comes from the header reader, not from object->kind, which may by then be 15 or
// 31 while the body still follows the stored kind.
bool ReadObjectFileBodyForCabinet(ObjectRecord* object, int16_t storedKind, LayerRecord* floor) {
  AsCabinet cabinet;
  ObjectRecord* label = nullptr;
  // Held until the label is placed, since a label is linked even when the body read returns false.
  const bool read = ReadObjectFileBody(object, storedKind, floor, &label);
  // A line's label joins the line's floor, as the record reader puts it.
  if (label && floor) {
    AppendObjectToLayer(label, floor);
    RecomputeObjectExtents(label);
  }
  return read;
}
