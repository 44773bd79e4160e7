#include "files/cabinet_file.h"
#include "core/kinds/cabinet_record.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/program/content_files.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/records/settings_block.h"
#include "core/text/units.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/palette_block.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

namespace {

bool IsAcceptedVersion(int32_t v) {
  for (int32_t accepted : {10450, 10500, 10700, 10701, 10750, 10800, 10900, 11000, 11100, 11200})
    if (v == accepted) return true;
  return false;
}

CabinetHeaderBlock CasarixBlockOf(int32_t v) {
  return IsAcceptedVersion(v) ? CabinetHeaderBlock::None : CabinetHeaderBlock::Refused;
}

ObjectRecord* LastObject(LayerRecord* floor) {
  ObjectRecord* last = floor->firstObject;
  while (last && last->next) last = last->next;
  return last;
}

// The record after the file's header: int32 length, then 158 bytes. A length above 158 is passed
// over whole when the reader asks for it, within the bytes the file has left.
CabinetRecord* ReadRecord(bool skipsExcess) {
  const int32_t stored = NextInt32BE();
  if (Stream.overrun) return nullptr;
  const int32_t size = static_cast<int32_t>(sizeof(CabinetRecord));
  const int64_t excess = skipsExcess && stored > size ? int64_t(stored) - size : 0;
  // No writer stores a negative length (2^31 and above read as one): a damaged file.
  if (skipsExcess && stored < 0) return nullptr;
  if (excess > int64_t(StreamBytesLeft()) - size) return nullptr;
  auto* record = static_cast<CabinetRecord*>(std::malloc(sizeof(CabinetRecord)));
  if (!record) return nullptr;
  if (!ReadStreamBytes(record, sizeof(CabinetRecord)) || Stream.overrun) {
    std::free(record);
    return nullptr;
  }
  if (excess > 0 && !SkipStreamBytes(static_cast<int32_t>(excess))) {
    std::free(record);
    return nullptr;
  }
  // A new cabinet is inserted at the working elevation; one under modification keeps its own.
  const DesignSettings* s = ActiveSettings();
  if (ReaderOptions.merge && s) SetCabinetField(*record, CabinetFloat::cabinetElevation, s->workingElevation);
  return record;
}

}  // namespace

void ReportCabinetFileFormat() {
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), LookupUiText(kCabinetFormatText),
               MB_ICONEXCLAMATION | MB_TASKMODAL);
}

bool ImportCabinetFile(const char* path, CabinetRecord** record) {
  CabinetFileReading casarix;
  casarix.blockOf = CasarixBlockOf;
  return ReadCabinetFileWith(path, casarix, record);
}

bool ReadCabinetFileWith(const char* path, const CabinetFileReading& how, CabinetRecord** record) {
  DesignRecord* design = ActiveDesign;
  if (!record) return false;
  *record = nullptr;
  if (!design || !design->settings || !design->workingFloor || !path || !*path) return false;
  // Only a regular file is read: a path naming a device or a pipe would never end.
  if (!IsFilePresent(path)) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  Stream.file = file;
  const bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  LayerRecord* floor = design->workingFloor;
  ObjectRecord* before = LastObject(floor);
  CabinetRecord* read = nullptr;
  bool good = false;
  // A settings block read from the file stands in for the design's while the objects are read
  // (they are measured by it); the design's own comes back when the file proves bad.
  DesignSettings* ownSettings = design->settings;
  DesignSettings* fileSettings = nullptr;
  if (loaded) {
    ReadDesignHeader();
    const int32_t version = Stream.readVersion;
    const CabinetHeaderBlock block =
        Stream.overrun || !how.blockOf ? CabinetHeaderBlock::Refused : how.blockOf(version);
    bool headed = block == CabinetHeaderBlock::None;
    if (block == CabinetHeaderBlock::SettingsBlock || block == CabinetHeaderBlock::CurrentSettings) {
      const int32_t settingsVersion = block == CabinetHeaderBlock::SettingsBlock ? version : kCurrentDesignVersion;
      fileSettings = ReadSettingsBlockFromStream(settingsVersion);
      if (fileSettings) {
        ApplySettingsLoadFixups(fileSettings, settingsVersion);
        design->settings = fileSettings;
        headed = true;
      }
    }
    if (headed && !Stream.overrun) read = ReadRecord(how.skipsRecordExcess);
    if (read) {
      const DesignReaderOptions options = ReaderOptions;
      ReaderOptions.merge = true;
      ReaderOptions.cabinetImport = true;
      good = ReadDesignLayers() && !Stream.overrun;
      ReaderOptions = options;
      // Older files end at the tag; a palette block that is there must be whole.
      if (good && how.readsPaletteBlock && StreamBytesLeft() > 0) good = ReadPaletteBlock(version) && !Stream.overrun;
    }
  }
  ReleaseFileBuffer();
  _lclose(file);
  Stream = saved;
  if (fileSettings) {
    design->settings = good ? fileSettings : ownSettings;
    FreeDesignSettings(good ? ownSettings : fileSettings);
  }
  if (!good) {
    // Nothing of a bad file stays: the objects it gave so far go again.
    for (ObjectRecord* o = before ? before->next : floor->firstObject; o;) {
      ObjectRecord* next = o->next;
      FreeObject(o);
      o = next;
    }
    std::free(read);
    if (loaded) ReportCabinetFileFormat();
    return false;
  }
  RebaseCabinetElevation();
  *record = read;
  return true;
}

void RebaseCabinetElevation() {
  if (!ActiveDesign) return;
  const DesignSettings* s = ActiveSettings();
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind != ObjectKind::Slab || !IsObjectSelected(o)) continue;
      const float drop = DesignToPlanPoints(o->elevation, s, 0);
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->position[1] -= drop;
      o->elevation = 0;
      RecomputeObjectExtents(o);
    }
}

void WriteCabinetChildren(ObjectRecord* first) {
  for (ObjectRecord* o = first; o; o = o->next) WriteObjectRecord(o);
  WriteInt16BE(kTagLayersEnd);
}

bool ExportCabinetFile(const char* path) {
  Stream.writeVersion = kCabinetFileVersion;
  SavePendingFlag = true;
  DesignRecord* design = ActiveDesign;
  if (!design || !design->workingFloor || !path || !*path) return false;
  // The cabinet first: without one nothing is written and an old file stays as it was.
  ObjectRecord* cabinet = nullptr;
  for (ObjectRecord* o = design->workingFloor->firstObject; o && !cabinet; o = o->next) {
    if (!IsObjectSelected(o)) continue;
    ObjectRecord* slab = nullptr;
    if (o->kind == ObjectKind::Slab || o->subtype == ObjectKind::Slab) slab = o;
    for (ObjectRecord* c = o->firstChild; c && !slab; c = c->next)
      if (c->kind == ObjectKind::Slab || c->subtype == ObjectKind::Slab) slab = c;
    if (slab) cabinet = FindOutermostGroup(slab);
  }
  if (!cabinet || cabinet->kind != ObjectKind::Group || !cabinet->kindData) return false;
  CabinetRecord record{};
  std::memcpy(&record, cabinet->kindData, sizeof record);
  return WriteCabinetFileOf(path, record, cabinet->elevation, cabinet->firstChild);
}

bool WriteCabinetFileOf(const char* path, const CabinetRecord& record, float elevation, ObjectRecord* firstPiece) {
  if (!path || !*path) return false;
  SavePendingFlag = true;
  ResetStreamState();
  Stream.writeVersion = kCabinetFileVersion;
  BeginBufferedWrite();
  WriteInt32BE(kCabinetFileVersion);
  WriteInt16BE(2);
  WriteCabinetRecordBytes(record, elevation);
  WriteCabinetChildren(firstPiece);
  WritePaletteBlock(kCabinetFileVersion);
  if (!ReplaceFileWithBufferedWrite(path)) {
    ShowDesignSaveError();
    return false;
  }
  SavePendingFlag = false;
  return true;
}
