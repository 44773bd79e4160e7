#include "apps/animator/files/stream_records.h"
#include "apps/animator/files/handed_design.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "apps/animator/files/exchange_client.h"
#include "apps/animator/model/path_records.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/program_profile.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

static_assert(sizeof(DesignSettings) == kDocumentSettingsBytes, "the document record holds the settings whole");

namespace {

bool IsPath(const ObjectRecord* o) { return o->kind == ObjectKind::AnimationPath; }

// ----- the document record

// What a snapshot's document record holds until the whole snapshot has been read.
struct DocumentRecord {
  DesignSettings settings{};
  uint32_t visiblePlans = 0;
  uint8_t fields[kAnimatorSettingsFieldBytes] = {};
};

bool ReadDocumentRecord(DocumentRecord* record) {
  NextInt32BE();  // the record's length: the settings record is whole in every version written
  ReadStreamBytes(&record->settings, kDocumentSettingsBytes);
  record->visiblePlans = static_cast<uint32_t>(NextInt32BE());
  ReadStreamBytes(record->fields, kAnimatorSettingsFieldBytes);
  return !Stream.overrun;
}

template <typename T>
void SetAt(DesignSettings* s, size_t offset, T value) {
  std::memcpy(reinterpret_cast<uint8_t*>(s) + offset, &value, sizeof value);
}
template <typename T>
T At(const DesignSettings* s, size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(s) + offset, sizeof value);
  return value;
}

// The read record becomes the design's settings, with the run-time values reset; the plan's zoom,
// the plans shown, the topography and the id counters stay the design's. Showing a plan is no
// step (its commands record none), so an undo or redo leaves the plans shown as they are.
void TakeDocumentRecord(const DocumentRecord& record, DesignSettings* s) {
  const DesignSettings kept = *s;
  *s = record.settings;
  s->planZoom = kept.planZoom;
  s->zoomValueA = kept.zoomValueA;
  std::memcpy(s->topographyFile, kept.topographyFile, sizeof s->topographyFile);
  s->nextObjectId = std::max(s->nextObjectId, kept.nextObjectId);
  s->nextPointId = std::max(s->nextPointId, kept.nextPointId);
  SetAt<int32_t>(s, 1628, 0);
  SetAt<uint8_t>(s, 1619, 0);
  SetAt<uint8_t>(s, 1618, 0);
  SetAt<int32_t>(s, 1414, 0);
  SetAt<uint8_t>(s, 1346, 0);
  SetAt<float>(s, 1638, 42.0f);
  SetAt<int32_t>(s, 1480, At<int32_t>(s, 1480) | 0x100);
  if (!(At<float>(s, 1386) >= 6.0f)) SetAt<float>(s, 1386, 16.0f);
  if (!(At<float>(s, 1390) > 0.0f)) SetAt<float>(s, 1390, 1.0f);
  s->modified = 0;
  s->visiblePlans = kept.visiblePlans;
  std::memcpy(s->planDisplayMasks, kept.planDisplayMasks, sizeof s->planDisplayMasks);
  ReadAnimatorSettingsFields(record.fields, kAnimatorSettingsFieldBytes);
}

}  // namespace

// ===================================================================== rows

void WritePathRowsForDadaraza(const ObjectRecord* object) {
  static const AnimationPathFields kNone{};
  const AnimationPathFields* f = PathFieldsOf(object);
  if (!f) f = &kNone;
  char name[kPathNameBytes] = {};
  std::memcpy(name, f->pathName, kPathNameBytes - 1);
  WriteStreamBytes(name, kPathNameBytes);
  WriteStreamBytes(&f->exportOrder, sizeof f->exportOrder);
  for (uint8_t flag : {f->exportActive, f->fadeIn, f->fadeOut, f->segmentTransitions}) WriteUInt8(flag);
}

void ReadPathRowsForDadaraza(ObjectRecord* object) {
  AnimationPathFields* f = EnsurePathFields(object);
  AnimationPathFields scratch{};
  if (!f) f = &scratch;  // read all the same, so that the stream stays in step
  ReadStreamBytes(f->pathName, kPathNameBytes);
  f->pathName[kPathNameBytes - 1] = 0;
  ReadStreamBytes(&f->exportOrder, sizeof f->exportOrder);
  for (uint8_t* flag : {&f->exportActive, &f->fadeIn, &f->fadeOut, &f->segmentTransitions}) ReadUInt8(flag);
}

void WriteKeyPointRowsForDadaraza(const OutlinePoint* point) {
  static const KeyPointFields kNone{};
  const KeyPointFields* k = KeyPointFieldsOf(point);
  if (!k) k = &kNone;
  WriteInt16BE(k->renderStyle);
  WriteInt32BE(k->hiddenContent);
  WriteFloatBE(k->cutPosition);
  WriteInt16BE(k->cutDirection);
  WriteInt16BE(k->segmentSeconds);
  WriteUInt8(k->followPath);
  WriteInt16BE(k->viewPitch);
  WriteUInt8(k->sunlightOn);
  WriteFloatBE(k->sunDirection);
  WriteFloatBE(k->sunAngle);
  WriteInt16BE(k->sunBrightness);
  WriteInt16BE(k->seeThroughOpacity);
}

void ReadKeyPointRowsForDadaraza(OutlinePoint* point) {
  KeyPointFields* k = EnsureKeyPointFields(point);
  KeyPointFields scratch{};
  if (!k) k = &scratch;
  ReadInt16BE(&k->renderStyle);
  ReadInt32BE(&k->hiddenContent);
  ReadStoredFloat(&k->cutPosition);
  ReadInt16BE(&k->cutDirection);
  ReadInt16BE(&k->segmentSeconds);
  ReadUInt8(&k->followPath);
  ReadInt16BE(&k->viewPitch);
  ReadUInt8(&k->sunlightOn);
  ReadStoredFloat(&k->sunDirection);
  ReadStoredFloat(&k->sunAngle);
  ReadInt16BE(&k->sunBrightness);
  ReadInt16BE(&k->seeThroughOpacity);
  // A key point's segment lasts a second at least; other points keep their zeros.
  if (point->owner && point->owner->kind == ObjectKind::AnimationPath) ClampSegmentSeconds(k);
}

void WriteDocumentRecordForDadaraza() {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  WriteInt32BE(kDocumentSettingsBytes);
  // What only shows the design is no change of it: a step that only selected, or showed another
  // plan, records nothing.
  NoteSettingsViewBytes(0);
  WriteStreamBytes(s, kDocumentSettingsBytes);
  NoteViewBytes(4);
  WriteInt32BE(static_cast<int32_t>(s->visiblePlans));
  WriteAnimatorSettingsFields();
}

void WriteFloorsAndObjectsInDialect(bool pathsOnly) {
  if (!ActiveDesign) return;
  const bool dialect = Stream.programDialect;
  Stream.programDialect = true;
  WriteDesignLayers(false, pathsOnly ? IsPath : nullptr);
  Stream.programDialect = dialect;
}

// ===================================================================== snapshots

namespace {

// The snapshot and the path file share their writing: the snapshot leads with the header and the
// document record, the path file holds the floors and their paths alone. Either is written whole
// into memory and moved over its target only when complete, so a shorter file never keeps the old
// one's tail and a failed write leaves the old file as it was.
bool WriteDialectFile(const char* path, bool snapshot) {
  if (!path || !*path || !ActiveDesign || !ActiveSettings()) return false;
  ResetStreamState();
  BeginBufferedWrite();
  Stream.writeVersion = kAnimatorStreamVersion;
  if (snapshot) {
    WriteDesignHeader();
    WriteDocumentRecordForDadaraza();
  }
  WriteFloorsAndObjectsInDialect(true);
  if (snapshot) WriteDesignObjectsSection();
  bool complete = !Stream.writeFailed;
  if (complete) complete = casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(path), BufferedWriteBytes());
  ReleaseFileBuffer();
  ResetStreamState();
  Stream.writeVersion = kDesignFileVersion;
  return complete;
}

// Reads a snapshot (`snapshot`) or a path file into the active design. Nothing of the file goes in
// until it has read whole; then its paths replace the design's (`replace`) or join them. A path file
// holds paths only, so any other object in it marks it as not one of ours. With `checkOnly` the
// file is read whole and nothing of it stays: the answer says whether it would read.
DialectFileRead ReadDialectFile(const char* path, bool snapshot, bool replace, bool checkOnly = false,
                                std::string* objects = nullptr) {
  DesignSettings* s = ActiveSettings();
  if (!path || !*path || !ActiveDesign || !s) return DialectFileRead::NotOpened;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return DialectFileRead::NotOpened;
  ResetStreamState();
  Stream.file = file;
  const bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  auto record = std::make_unique<DocumentRecord>();
  bool read = false;
  if (loaded && snapshot) {
    ReadDesignHeader();
    read = Stream.readVersion == kAnimatorStreamVersion && ReadDocumentRecord(record.get());
  } else if (loaded) {
    Stream.readVersion = kAnimatorStreamVersion;  // a path file has no header: it is always this version
    read = true;
  }
  // The paths read go in only when the whole file reads: until then the design keeps its own.
  std::vector<std::pair<LayerRecord*, ObjectRecord*>> kept;
  std::unordered_set<const ObjectRecord*> before;
  std::vector<FloorViewRecord> floorViews;
  const bool layersRead = read;
  if (read) {
    for (ObjectRecord* p : AnimationPathsOfDesign()) {
      LayerRecord* floor = p->layer;
      UnlinkObject(p);
      kept.push_back({floor, p});
    }
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
      for (ObjectRecord* o = floor->firstObject; o; o = o->next) before.insert(o);
    Stream.programDialect = true;
    ReaderOptions = DesignReaderOptions{};
    ReaderOptions.floorsByName = true;
    if (snapshot) ReaderOptions.floorViews = &floorViews;
    read = ReadDesignLayers();
    ReaderOptions = DesignReaderOptions{};
    if (read && snapshot) read = ReadDesignObjectsSection(objects);
  }
  ResetStreamState();
  _lclose(file);
  if (read && !snapshot)
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
      for (ObjectRecord* o = floor->firstObject; o; o = o->next)
        if (!before.count(o) && !IsPath(o)) read = false;
  const bool whole = read;
  if (checkOnly) read = false;  // everything read goes again, and the design's paths stay
  // What the file brought: its paths when it read whole, nothing else ever.
  std::vector<ObjectRecord*> added;
  for (LayerRecord* floor = layersRead ? ActiveDesign->firstFloor : nullptr; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o;) {
      ObjectRecord* next = o->next;
      if (!before.count(o)) {
        if (read && IsPath(o))
          added.push_back(o);
        else
          FreeObject(o);
      }
      o = next;
    }
  // The design's own paths go back onto their floors, unless the read replaces them.
  int64_t nextOrder = 0;
  // Each path's place in the play order once joined, worked out in 64 bits: export orders are
  // whatever 32-bit numbers the files held, and the joined paths' follow the design's highest.
  std::vector<std::pair<int64_t, AnimationPathFields*>> orders;
  for (auto& [floor, p] : kept) {
    if (read && replace) {
      FreeObject(p);
      continue;
    }
    if (read) {
      SetObjectPointsSelection(p, 2);  // the joined paths alone are selected
      if (AnimationPathFields* f = PathFieldsOf(p)) {
        nextOrder = std::max(nextOrder, int64_t{f->exportOrder} + 1);
        orders.emplace_back(f->exportOrder, f);
      }
    }
    AppendObjectToLayer(p, floor);
  }
  if (!read) return whole && checkOnly ? DialectFileRead::Read : DialectFileRead::Damaged;
  bool outOfRange = false;
  for (ObjectRecord* o : added) {
    SetObjectPointsSelection(o, 1);
    // Joined paths play after the design's own: their orders follow the design's highest.
    if (AnimationPathFields* f = PathFieldsOf(o); f && !replace) {
      const int64_t order = nextOrder + f->exportOrder;
      outOfRange = outOfRange || order > INT32_MAX;
      orders.emplace_back(order, f);
      f->exportOrder = static_cast<int32_t>(std::min<int64_t>(order, INT32_MAX));
    }
  }
  // Orders past the 32-bit range (a file's near its top) are numbered again from 0 in the same
  // play order, the design's own paths first.
  if (outOfRange) {
    std::stable_sort(orders.begin(), orders.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < orders.size(); ++i) orders[i].second->exportOrder = static_cast<int32_t>(i);
  }
  if (snapshot) {
    TakeDocumentRecord(*record, s);
    // Which floors are shown and worked on is a step of its own ("View Working Floor"): the
    // snapshot's floors show as it holds them.
    for (const FloorViewRecord& view : floorViews)
      if (LayerRecord* floor = FindLayerByName(view.name.c_str())) floor->shown = view.shown, floor->active = view.active;
    ChooseWorkingFloorOfHouse(ActiveDesign);
  }
  s->modified = 1;
  return DialectFileRead::Read;
}

}  // namespace

bool WriteSnapshotFile(const char* path) { return WriteDialectFile(path, true); }
bool WritePathStreamFile(const char* path) { return WriteDialectFile(path, false); }

bool ReadSnapshotFile(const char* path, std::string* objects) {
  if (objects) objects->clear();
  return ReadDialectFile(path, true, true, false, objects) == DialectFileRead::Read;
}
DialectFileRead ReadPathStreamFile(const char* path, bool replace) { return ReadDialectFile(path, false, replace); }
DialectFileRead CheckPathStreamFile(const char* path) { return ReadDialectFile(path, false, false, true); }

void PutAnimatorStreamDialect(ProgramProfile& p) {
  // Its paths' and key points' fields, which the rows below write and read.
  p.model.newObjectExtension = NewAnimationPathFields;
  p.model.newPointExtension = NewKeyPointFields;
  p.stream.writeObjectRows = WritePathRowsForDadaraza;
  p.stream.readObjectRows = ReadPathRowsForDadaraza;
  p.stream.writePointRows = WriteKeyPointRowsForDadaraza;
  p.stream.readPointRows = ReadKeyPointRowsForDadaraza;
  // Attachments of 128 bytes in the dialect; the copy buffer in the dialect, each paste 36 units
  // further on and not placed in the view.
  p.stream.legacyAttachmentBytes = 128;
  p.stream.copyBufferVersion = kAnimatorStreamVersion;
  p.stream.copyBufferDialect = true;
  p.stream.pasteOffsetStep = 36.0f;
  p.stream.pastePlacedInView = false;
}
