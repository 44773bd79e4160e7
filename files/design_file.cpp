#include "files/design_file.h"

#include "core/appearance/palettes.h"

#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/text/measurement_defaults.h"
#include "core/records/selection.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/program/profile/stream.h"
#include "core/program/program_identity.h"
#include "core/records/saved_views.h"
#include "core/records/settings_block.h"
#include "core/geometry/view_transform.h"
#include "files/design_stream.h"
#include "core/records/embedded_data.h"
#include "files/object_records.h"
#include "files/palette_block.h"
#include "files/topography_file.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

bool SavePendingFlag = false;

namespace {

DesignFileSink& Sink() {
  static DesignFileSink sink = [](const std::string& diskPath, std::string_view bytes) {
    return casarix::ReplaceFileAtomically(diskPath, bytes);
  };
  return sink;
}

constexpr UINT kWarningBox = MB_ICONEXCLAMATION | MB_TASKMODAL;
// The largest version a design file of the suite can name (five digits, as every version has).
constexpr int32_t kLargestDesignVersion = 99999;
constexpr size_t kHeaderJudgedBytes = 4096;

// "File Save Error", in words of what stopped the write (the last error the store left).
void ShowSaveError(DWORD cause) {
  const char* text;
  switch (cause) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      text = "There is not enough room on the disk to save this file.\n\nMake room on the disk, or use the Save As "
             "menu option to save this file in a different location.";
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      text = "An error was encountered while attempting to save this file.  Make sure this file's attributes are not "
             "set to Read Only, and that the file location is not located on a Read Only device.\n\nUse the Save As "
             "menu option to save this file in a different location.";
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      text = "The folder this file is to be saved in cannot be found.\n\nUse the Save As menu option to save this file "
             "in a different location.";
      break;
    default:
      text = "An error was encountered while attempting to save this file.\n\nUse the Save As menu option to save "
             "this file in a different location.";
      break;
  }
  RaiseMessage(LookupUiText("File Save Error"), LookupUiText(text), kWarningBox);
}
void ShowSaveError() { ShowSaveError(ERROR_ACCESS_DENIED); }

void ShowFormatError(const char* text) {
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), LookupUiText(text), kWarningBox);
}

// What a file whose first bytes name no version the reader takes is told, as far as they tell: no
// bytes, nothing but zeros, the header of a newer version (its version past ours, its marker
// word 2), or bytes that are no design's.
std::string HeaderRefusalText(const uint8_t* bytes, size_t n) {
  const std::string product = ProgramProductName();
  if (n == 0) return LookupUiText("This file is empty: it holds no design.");
  if (std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; }))
    return LookupUiText("This file holds nothing but zeros: it is no design, or what it held has been lost.");
  if (n >= 6) {
    const int32_t version = int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]);
    const int marker = bytes[4] << 8 | bytes[5];
    if (marker == 2 && version > kCurrentDesignVersion && version <= kLargestDesignVersion)
      return LookupUiText("This design was created by a more recent version of ") + product + ".";
  }
  return LookupUiText("This file is not a design file of ") + product + LookupUiText(", or it has been damaged.");
}

// A design whose file goes on past its last record (a copy that went wrong, a disk that wrote
// zeros): it is opened, and the user told that the rest was not read.
void TellTrailingBytes(int32_t bytes) {
  char text[400];
  std::snprintf(text, sizeof text,
                LookupUiText("This design file goes on for %ld bytes past the end of the design, which were not read: "
                             "the file may have been damaged. The design has been opened; saving it writes it whole "
                             "again."),
                long(bytes));
  RaiseMessage(LookupUiText("File Warning"), text, kWarningBox);
}

// A design whose layer section held what is no record of a design (a file damaged in place, or
// written by another program): it is opened with what could be read, and the user told that the
// rest was passed over, so that a save over the file is a choice made knowing it.
void TellPassedOverBytes(int32_t bytes) {
  char text[500];
  std::snprintf(text, sizeof text,
                LookupUiText("This design file holds %ld bytes among its floors that are not records of a design, "
                             "which were passed over: the file may have been damaged, and what they held is not in "
                             "the design. The design has been opened with what could be read; saving it over the "
                             "file keeps only that."),
                long(bytes));
  RaiseMessage(LookupUiText("File Warning"), text, kWarningBox);
}

// The first bytes of the file that the refusal is judged by; false when it cannot be opened.
bool FirstBytes(const char* path, std::vector<uint8_t>* out) {
  std::vector<uint8_t>& bytes = *out;
  bytes.resize(kHeaderJudgedBytes);
  HFILE file = path ? _lopen(path, OF_READ | OF_SHARE_DENY_WRITE) : HFILE_ERROR;
  if (file == HFILE_ERROR) return false;
  const UINT read = _lread(file, bytes.data(), UINT(bytes.size()));
  _lclose(file);
  bytes.resize(read == UINT(HFILE_ERROR) ? 0 : read);
  return true;
}
constexpr const char* kDamagedText =
    "This design file is damaged: it ends early or one of its sections is incomplete. The open design has not been "
    "changed.";

bool CarriesEmbeddedData(int32_t v) { return v >= 10500 && CurrentStreamProfile().streamEmbeddedData; }
bool CarriesSavedViews(int32_t v) {
  return v >= 10900 && (v <= 11000 || v == StreamVersionNamed(11100) || v == StreamVersionNamed(11200));
}
// The newest version's views carry their tail fields.
bool CarriesSavedViewTail(int32_t v) { return v >= StreamVersionNamed(11200); }

// A floor record: the name field, the shown and active bytes and the floor height.
int32_t LayerNameBytes() { return std::max(1, CurrentStreamProfile().layerNameBytes); }
int32_t LayerRecordBytes() { return LayerNameBytes() + 2 + 4; }

// Layer names as the user cannot type them: the reserved view layers.
bool IsNamed(const LayerRecord* layer, const char* name) { return std::strcmp(layer->name, name) == 0; }

}  // namespace

DesignFileSink SetDesignFileSink(DesignFileSink sink) {
  DesignFileSink previous = Sink();
  Sink() = sink ? std::move(sink) : DesignFileSink([](const std::string& p, std::string_view b) {
    return casarix::ReplaceFileAtomically(p, b);
  });
  return previous;
}

// ===================================================================== writing
void WriteDesignHeader() {
  WriteInt32BE(Stream.writeVersion);
  WriteInt16BE(2);
}

namespace {

// The settings that only show the design as the user works on it: the plans shown and the plan
// tab's, the working floor's elevation and the wall default that follows the floor, the elevation
// the selection has in common, and the id counters (a counter that moved on without an object to
// show for it changed nothing). In the order they lie in the block.
struct SettingsViewField {
  int32_t offset, length;
};
constexpr SettingsViewField kSettingsViewFields[] = {
    {offsetof(DesignSettings, visiblePlans), sizeof(DesignSettings::visiblePlans)},
    {offsetof(DesignSettings, planDisplayMasks), sizeof(DesignSettings::planDisplayMasks)},
    {offsetof(DesignSettings, currentPlan), sizeof(DesignSettings::currentPlan)},
    {offsetof(DesignSettings, workingElevation), sizeof(DesignSettings::workingElevation)},
    {offsetof(DesignSettings, elevationPane), sizeof(DesignSettings::elevationPane)},
    {offsetof(DesignSettings, nextObjectId), sizeof(DesignSettings::nextObjectId)},
    {offsetof(DesignSettings, nextPointId), sizeof(DesignSettings::nextPointId)},
    {offsetof(DesignSettings, wallFoundation), sizeof(DesignSettings::wallFoundation)},
};
// The settings follow the block's length.
constexpr int32_t kSettingsBlockLengthBytes = 4;
static_assert(kSettingsBlockBytes == kSettingsBlockLengthBytes + kDesignSettingsSize);

}  // namespace

void WriteSettingsBlock() {
  DesignSettings* settings = ActiveSettings();
  std::vector<uint8_t> block(kSettingsBlockBytes);
  EncodeSettingsBlock(settings, std::span<uint8_t, kSettingsBlockBytes>(block.data(), kSettingsBlockBytes));
  NoteSettingsViewBytes(kSettingsBlockLengthBytes);
  WriteStreamBytes(block.data(), static_cast<int32_t>(block.size()));
}

void NoteSettingsViewBytes(int32_t ahead) {
  for (const SettingsViewField& f : kSettingsViewFields) NoteViewBytes(f.length, ahead + f.offset);
}

void WriteLayerRecord(const LayerRecord* layer) {
  WriteInt16BE(kTagLayer);
  const int32_t nameBytes = LayerNameBytes();
  const int32_t kept = std::min<int32_t>(nameBytes, sizeof layer->name);
  WriteStreamBytes(layer->name, kept);
  for (int32_t i = kept; i < nameBytes; ++i) WriteUInt8(0);
  // Which floors are shown and worked on is how the design is looked at.
  NoteViewBytes(2);
  WriteUInt8(layer->shown);
  WriteUInt8(layer->active);
  WriteFloatBE(layer->floorHeight);
}

void WriteDesignLayers(bool selectedOnly, bool (*include)(const ObjectRecord*)) {
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next) {
    if (!Stream.memoryMode) WriteLayerRecord(layer);
    for (ObjectRecord* o = layer->firstObject; o; o = o->next)
      if ((!selectedOnly || IsObjectSelected(o)) && (!include || include(o))) WriteObjectRecord(o);
  }
  WriteInt16BE(kTagLayersEnd);
}

void WriteEmbeddedDataSection() {
  for (EmbeddedDataBlock* b = ActiveDesign->embeddedData; b; b = b->next) {
    int32_t length = b->data && b->length > 0 ? b->length : 0;
    WriteInt16BE(kTagEmbeddedData);
    WriteInt32BE(b->toolId);
    WriteInt32BE(length);
    WriteStreamBytes(b->data, length);
    WriteInt16BE(kTagEmbeddedDataEnd);
  }
  WriteInt16BE(kTagEmbeddedSectionEnd);
}

void WriteSavedViewsSection() {
  if (!CarriesSavedViews(Stream.writeVersion)) return;
  int32_t count = CountSavedViews(ActiveDesign->savedViews);
  WriteInt32BE(count);
  for (SavedView* v = ActiveDesign->savedViews; v; v = v->next) {
    WriteCountedString(v->name);
    VisitSavedView(
        v, CarriesSavedViewTail(Stream.writeVersion), [](int16_t* x) { WriteInt16BE(*x); },
        [](int32_t* x) { WriteInt32BE(*x); }, [](float* x) { WriteFloatBE(*x); }, [](uint8_t* x) { WriteUInt8(*x); });
  }
}

namespace {

// The design family's file of the active design, built in memory and handed to the sink; a
// template stops after the floors.
bool StoreDesignFamilyFile(const char* path, bool wholeDesign, bool selectedOnly = false,
                           const std::string_view* layers = nullptr, int32_t version = kDesignFileVersion) {
  Stream.writeVersion = version;
  if (!ActiveDesign || !ActiveSettings() || !path) return false;
  ResetStreamState();
  BeginBufferedWrite();
  WriteDesignHeader();
  WriteSettingsBlock();
  if (layers)
    WriteStreamBytes(layers->data(), static_cast<int32_t>(layers->size()));
  else
    WriteDesignLayers(selectedOnly);
  if (wholeDesign) {
    if (CarriesEmbeddedData(version)) WriteEmbeddedDataSection();
    WriteSavedViewsSection();
    WritePaletteBlock(version);
  }
  bool complete = !Stream.writeFailed;
  if (complete) complete = Sink()(casarix::ResolvePathForWriting(path), BufferedWriteBytes());
  ReleaseFileBuffer();
  ResetStreamState();
  return complete;
}

}  // namespace

void ShowDesignSaveError() { ShowSaveError(); }

bool StoreDesignFile(const char* path) { return StoreDesignFamilyFile(path, true); }
bool StoreDesignFileAtVersion(const char* path, int32_t version) {
  return StoreDesignFamilyFile(path, true, false, nullptr, version);
}
bool StoreDesignFileWithLayers(const char* path, std::string_view layers) {
  return StoreDesignFamilyFile(path, true, false, &layers);
}
bool StoreTemplateFile(const char* path) { return StoreDesignFamilyFile(path, false); }
bool StoreSelectionTemplateFile(const char* path) { return StoreDesignFamilyFile(path, false, true); }

bool WriteDesignFile(const char* path) {
  SavePendingFlag = true;
  if (!ActiveDesign || !ActiveSettings() || !path) return false;
  SetLastError(ERROR_SUCCESS);
  if (!StoreDesignFile(path)) {
    ShowSaveError(GetLastError());
    return false;
  }
  ActiveSettings()->modified = 0;
  SavePendingFlag = false;
  return true;
}

// ===================================================================== reading
void ReadDesignHeader() {
  ReadInt32BE(&Stream.readVersion);
  ReadInt16BE(&Stream.headerWord);
}

LayerRecord* ReadLayerRecord() {
  LayerRecord* layer = CreateLayer("Untitled", 1, 1, nullptr);
  if (!layer) {
    SkipStreamBytes(LayerRecordBytes());
    return nullptr;
  }
  const int32_t nameBytes = LayerNameBytes();
  const int32_t kept = std::min<int32_t>(nameBytes, sizeof layer->name);
  ReadStreamBytes(layer->name, kept);
  if (nameBytes > kept) SkipStreamBytes(nameBytes - kept);
  layer->name[std::min<int32_t>(kept, sizeof layer->name - 1)] = '\0';
  if (std::strcmp(layer->name, "X_TOP") == 0) {
    std::strcpy(layer->name, kViewLayerTopFirst);
    NoteReaderChangedStoredValue();
  }
  ReadUInt8(&layer->shown);
  ReadUInt8(&layer->active);
  ReadStoredFloat(&layer->floorHeight);
  if (ReaderOptions.merge || Stream.overrun) {
    std::free(layer);
    return nullptr;
  }
  if (ReaderOptions.floorsByName) {
    if (ReaderOptions.floorViews) ReaderOptions.floorViews->push_back({layer->name, layer->shown, layer->active});
    LayerRecord* same = FindLayerByName(layer->name);
    std::free(layer);
    return same ? same : ActiveDesign->workingFloor;
  }
  AppendLayer(layer);
  if (!layer->shown) NoteReaderChangedStoredValue();
  layer->shown = 1;
  return layer;
}

// The view that a layer record sets: its two view angles and the view orientation.
void SetViewOfLayer(const LayerRecord* layer, DesignSettings* settings) {
  struct View {
    const char* name;
    float tilt, rotation;
    int16_t orientation;
  };
  static const View kViews[] = {{kViewLayerFront, 0, 0, 1},
                                {kViewLayerBack, 0, 180, 1},
                                {kViewLayerLeft, 0, 270, 3},
                                {kViewLayerRight, 0, 90, 3}};
  View view = {nullptr, 90, 0, 2};
  for (const View& v : kViews)
    if (IsNamed(layer, v.name)) view = v;
  if (settings) settings->viewOrientation = view.orientation;
  ViewTransform.tiltAngle = view.tilt;
  ViewTransform.rotationAngle = view.rotation;
  ComputeViewAnglesAndPlane(view.tilt, view.rotation, &ViewTransform.cosTilt, &ViewTransform.sinTilt,
                            &ViewTransform.cosRotation, &ViewTransform.sinRotation, ViewTransform.perspective);
}

namespace {
int32_t PassedOver = 0;
}  // namespace

int32_t LayerBytesPassedOver() { return PassedOver; }
void ResetLayerBytesPassedOver() { PassedOver = 0; }

bool ReadDesignLayers() {
  WholeFloorWorkScope wholeFloors;
  DesignRecord* design = ActiveDesign;
  LayerRecord* current = design->workingFloor;
  std::vector<ObjectRecord*> openGroups;  // innermost last
  ObjectRecord* lastRead = nullptr;
  bool ended = false;
  if (Stream.memoryMode) {
    LayerRecord plan{};  // the copy buffer is read in the top plan view
    SetViewOfLayer(&plan, design->settings);
  }
  while (!Stream.overrun && StreamBytesLeft() > 0) {
    int16_t tag = NextInt16BE();
    if (Stream.overrun) break;
    if (tag == kTagLayersEnd) {
      ended = true;
      break;
    }
    switch (tag) {
      case kTagLayer: {
        LayerRecord* layer = ReadLayerRecord();
        if (layer) {
          current = layer;
          if (!ReaderOptions.floorsByName) SetViewOfLayer(layer, design->settings);
        }
        break;
      }
      case kTagObject: {
        LayerRecord* target = current;
        if (ReaderOptions.merge)
          target = ReaderOptions.topography && design->topographyLayer ? design->topographyLayer : design->workingFloor;
        if (!target) {
          MarkStreamDamaged();  // an object before any floor
          break;
        }
        ObjectRecord* group = openGroups.empty() ? nullptr : openGroups.back();
        ObjectRecord* o = ReadObjectRecord(group ? group->layer : target, group == nullptr);
        if (!o) {
          lastRead = nullptr;
          break;
        }
        if (group && !AppendChildObject(o, group)) {
          FreeObject(o);
          MarkStreamDamaged();
          break;
        }
        if (group) o->layer = group->layer;
        RecomputeObjectExtents(o);
        lastRead = o;
        break;
      }
      case kTagGroupOpen:
      case kTagCabinetGroupOpen:
        if (!lastRead || openGroups.size() >= kMaxGroupNesting) {
          MarkStreamDamaged();
          break;
        }
        if (tag == kTagCabinetGroupOpen && !ReadCabinetRecord(lastRead)) MarkStreamDamaged();
        // A wall's or deck's children are its openings and a roof's its skylights and dormers,
        // all kept in the object's own body: after one of those the bracket's objects stay on
        // the floor, or the wall would hold objects that its next save cannot write.
        openGroups.push_back(KeepsChildrenInItsBody(lastRead->kind) ? nullptr : lastRead);
        lastRead = nullptr;
        break;
      case kTagGroupClose:
      case kTagCabinetGroupClose: {
        if (openGroups.empty()) {
          MarkStreamDamaged();
          break;
        }
        ObjectRecord* group = openGroups.back();
        openGroups.pop_back();
        if (!group) {
          lastRead = nullptr;
          break;
        }
        // A program whose add-on tools' groups are never copied drops one that comes in a paste.
        if (Stream.memoryMode && tag == kTagGroupClose && group->groupId != 0 &&
            CurrentStreamProfile().pasteDropsToolGroups) {
          FreeObject(group);
          lastRead = nullptr;
          break;
        }
        RecomputeObjectExtents(group);
        if (tag == kTagGroupClose && group->firstChild && IsClickPlacedFixtureKind(group->firstChild->kind))
          TheBuilderSteps().rebuildFixtureSymbol(group->firstChild);
        lastRead = group;
        break;
      }
      default:
        // An unknown tag is passed over by its own two bytes, and counted: what it stood in for is
        // not in the design, and the reader that opens the file says so.
        PassedOver += 2;
        break;
    }
  }
  return ended && openGroups.empty() && !Stream.overrun;
}

bool ReadEmbeddedDataSection() {
  for (;;) {
    int16_t tag = NextInt16BE();
    if (Stream.overrun) return false;
    if (tag == kTagEmbeddedSectionEnd) return true;
    if (tag != kTagEmbeddedData) continue;
    int32_t id = NextInt32BE();
    int32_t length = NextInt32BE();
    if (Stream.overrun || length > StreamBytesLeft()) {
      MarkStreamDamaged();
      return false;
    }
    uint8_t* data = nullptr;
    if (length >= 1) {
      data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
      if (!data || !ReadStreamBytes(data, length)) {
        std::free(data);
        MarkStreamDamaged();
        return false;
      }
    }
    StoreEmbeddedData(ActiveDesign, data, length >= 1 ? length : 0, id);
  }
}

bool ReadSavedViewsSection() {
  // 11100's views are read by every program, whatever its stream calls newest.
  if (!CarriesSavedViews(Stream.readVersion) && Stream.readVersion != 11100) return true;
  int32_t count = NextInt32BE();
  if (Stream.overrun) return false;
  if (count < 1) return true;
  // A saved view takes at least 78 bytes of the file.
  if (count > StreamBytesLeft() / 78) {
    MarkStreamDamaged();
    return false;
  }
  DesignSettings* settings = ActiveSettings();
  settings->currentViewName[0] = '\0';
  FreeSavedViews(&ActiveDesign->savedViews);
  bool full = CarriesSavedViewTail(Stream.readVersion);
  for (int32_t i = 0; i < count && StreamBytesLeft() > 0; ++i) {
    SavedView* v = CreateSavedView(&ActiveDesign->savedViews, settings);
    if (!v) return false;
    if (!ReadCountedStringInto(v->name, sizeof v->name)) return false;
    VisitSavedView(
        v, full, [](int16_t* x) { ReadInt16BE(x); }, [](int32_t* x) { ReadInt32BE(x); },
        [](float* x) { ReadStoredFloat(x); }, [](uint8_t* x) { ReadUInt8(x); });
    if (!full) {
      v->fieldOfView = settings->lensCommand;
      v->fieldOfViewAngles[0] = settings->lensAngles[0];
      v->fieldOfViewAngles[1] = settings->lensAngles[1];
      v->wireFrameTextured = View3DRenderFlag;
      v->aerialHeading = 0.0f;
      v->aerialDistance = 2400.0f;
    }
  }
  return !Stream.overrun;
}

bool MoveViewLayerObjectsToFloors() {
  const char* const viewLayers[3] = {kViewLayerTopFirst, kViewLayerTopSecond, kViewLayerTopThird};
  bool moved = false;
  for (int i = 0; i < 3; ++i) {
    LayerRecord* view = FindLayerByName(viewLayers[i]);
    LayerRecord* floor = LayerAtPosition(i);
    if (!view || !floor || view == floor) continue;
    while (ObjectRecord* o = view->firstObject) {
      MoveObjectToLayer(o, floor);
      moved = true;
    }
  }
  return moved;
}

StagedDesign::StagedDesign(DesignRecord* design) : target(design) {
  staged.textureTable = design->textureTable;
  staged.settings = nullptr;
  ActiveDesign = &staged;
}

void StagedDesign::Discard() {
  while (staged.firstFloor) {
    LayerRecord* last = staged.firstFloor;
    while (last->next) last = last->next;
    FreeLayer(last);
  }
  FreeDesignSettings(staged.settings);
  staged.settings = nullptr;
  FreeSavedViews(&staged.savedViews);
  FreePaletteList(&staged.palettes);
  FreeEmbeddedDataList(&staged);
  target->textureTable = staged.textureTable;  // names registered meanwhile stay known
  ActiveDesign = target;
}

void StagedDesign::Commit(bool holdReplaced) {
  ActiveDesign = target;
  if (holdReplaced) {
    LayerRecord* replaced = target->firstFloor;
    target->firstFloor = target->workingFloor = nullptr;
    HoldReplacedFloors(target, replaced);
  }
  while (target->firstFloor) {
    LayerRecord* last = target->firstFloor;
    while (last->next) last = last->next;
    FreeLayer(last);
  }
  target->firstFloor = staged.firstFloor;
  target->workingFloor = staged.workingFloor;
  target->viewLayer = nullptr;
  FreeDesignSettings(target->settings);
  target->settings = staged.settings;
  if (staged.savedViews) {
    FreeSavedViews(&target->savedViews);
    target->savedViews = staged.savedViews;
  }
  for (EmbeddedDataBlock* b = staged.embeddedData; b; b = b->next) {
    StoreEmbeddedData(target, b->data, b->length, b->toolId);
    b->data = nullptr;
  }
  FreeEmbeddedDataList(&staged);
  // A file that carries palettes replaces the design's; an older one leaves them as they are.
  if (palettesRead) {
    FreePaletteList(&target->palettes);
    target->palettes = staged.palettes;
  }
  target->textureTable = staged.textureTable;
  staged = DesignRecord{};
}

// Once per read: how many openings were left out because they named no point of their wall.
static void ReportDroppedAttachments(int32_t count) {
  const std::string text = std::to_string(count) +
                           LookupUiText(" door, window or fixture record(s) named a wall point that is not in the "
                                        "design and were left out.");
  RaiseMessage(LookupUiText(ProgramTitle), text.c_str(), MB_ICONINFORMATION | MB_TASKMODAL);
}

// The settings block from the stream's window: its bytes, and behind them whatever a stored length
// above the version's size claims, which is stepped over without being fetched. Null (the stream
// marked damaged) when the block is not all there.
DesignSettings* ReadSettingsBlockFromStream(int32_t version) {
  const int32_t size = static_cast<int32_t>(SettingsBlockSize(version));
  const int32_t left = StreamBytesLeft();
  const int32_t head = std::min(left, 4 + size);
  const uint8_t* bytes = PeekStreamBytes(head);
  if (!bytes || head < 4) {
    MarkStreamDamaged();
    return nullptr;
  }
  std::vector<uint8_t> block(bytes, bytes + head);
  const int32_t stored = static_cast<int32_t>(uint32_t(block[0]) << 24 | uint32_t(block[1]) << 16 |
                                              uint32_t(block[2]) << 8 | uint32_t(block[3]));
  const int32_t excess = stored > size ? stored - size : 0;
  if (excess > left - head) {
    MarkStreamDamaged();
    return nullptr;
  }
  if (excess > 0) {
    for (int i = 0; i < 4; ++i) block[size_t(i)] = uint8_t(uint32_t(size) >> (24 - 8 * i));
  }
  std::size_t pos = 0;
  SettingsReadStatus status = SettingsReadStatus::Ok;
  DesignSettings* settings = ReadSettingsBlock(block, &pos, version, &status);
  if (!settings || !SkipStreamBytes(static_cast<int32_t>(pos) + excess)) {
    if (settings) FreeDesignSettings(settings);
    MarkStreamDamaged();
    return nullptr;
  }
  return settings;
}

DesignSettings* ReadSettingsBlockWithFixups(int32_t version) {
  DesignSettings* settings = ReadSettingsBlockFromStream(version);
  if (settings) ApplySettingsLoadFixups(settings, version);
  return settings;
}

DesignSettings* ReadSettingsBlock11200() { return ReadSettingsBlockWithFixups(kDesignFileVersion); }

bool ReadStagedSections(StagedDesign& stage, int32_t settingsVersion,
                        void (*adjust)(DesignSettings* settings, int32_t version), LayersSectionSpan* layers) {
  int32_t version = Stream.readVersion;
  DesignSettings* settings = ReadSettingsBlockWithFixups(settingsVersion);
  if (!settings) return false;
  if (adjust) adjust(settings, version);
  stage.staged.settings = settings;
  ReaderOptions = DesignReaderOptions{};
  ResetDroppedAttachmentCount();
  const int32_t layersBegin = GetStreamPosition(Stream.file);
  bool good = ReadDesignLayers();
  // A reader that dropped or put right what it read holds other floors than the file, though
  // reading the same bytes again gives the same floors.
  if (layers)
    *layers = good && !Stream.overrun
                  ? LayersSectionSpan{layersBegin, GetStreamPosition(Stream.file), !ReaderChangedStoredValues()}
                  : LayersSectionSpan{};
  if (good && CarriesEmbeddedData(version)) good = ReadEmbeddedDataSection();
  if (good) good = ReadSavedViewsSection();
  if (good) good = ReadPaletteBlock(version);
  stage.palettesRead = good && CarriesPaletteBlock(version);
  if (good && DroppedAttachmentCount() > 0) ReportDroppedAttachments(DroppedAttachmentCount());
  return good;
}

bool ChooseWorkingFloorOfHouse(DesignRecord* design) {
  if (CountFloors() < 3) return false;
  for (int i = 0; i < 3; ++i) {
    LayerRecord* floor = LayerAtPosition(i);
    if (floor->shown && floor->active) {
      design->workingFloor = floor;
      break;
    }
  }
  return true;
}

namespace {

OpenedDesignFile& LastOpened() {
  static OpenedDesignFile opened;
  return opened;
}

}  // namespace

const OpenedDesignFile& LastOpenedDesignFile() { return LastOpened(); }

namespace {

// The three floors of the house are the first three layers of the chain. False when the file
// brought fewer (the design keeps what was read).
bool FinishOpenedDesign(DesignRecord* design) {
  if (!ChooseWorkingFloorOfHouse(design)) return false;
  // Objects moved to their floors no longer lie where the file has them.
  if (MoveViewLayerObjectsToFloors()) LastOpened().layers = {};
  design->settings->viewingMethod = 1;
  return true;
}

void ApplyMeasurementDefaults(DesignSettings* s, int32_t version) {
  if (ForceNewPlanDefaults) {
    s->readoutSystem = DefaultToImperial ? kReadoutEnglish : kReadoutMetric;
    if (s->readoutSystem == kReadoutEnglish)
      s->imperialFormat = ImperialFormat;
    else
      s->metricFormat = MetricFormat;
  } else if (version < 10900) {
    s->imperialFormat = static_cast<int16_t>(s->imperialFormat | 0x61);
    s->metricFormat = static_cast<int16_t>(s->metricFormat | 2);
    s->angleFormat = 0;
  }
  if (version < 10900) {
    float x = s->SunLotAngle - 90.0f;
    s->SunLotAngle = x < 0 ? 360.0f - (-x) : x;
  }
}

}  // namespace

void TurnToPlanView(DesignSettings* settings) {
  LayerRecord plan{};
  SetViewOfLayer(&plan, settings);
}

bool RefuseUnreadableDesignHeader(const char* path) {
  std::vector<uint8_t> bytes;
  if (!FirstBytes(path, &bytes)) return false;
  if (bytes.size() >= 4) {
    const int32_t version = int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]);
    if (SettingsBlockSize(version) != 0) return false;
  }
  const std::string text = HeaderRefusalText(bytes.data(), bytes.size());
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), text.c_str(), kWarningBox);
  return true;
}

int32_t PeekDesignFileVersion(const char* path) {
  if (!path) return -1;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return -1;
  uint8_t header[4] = {};
  const bool whole = _lread(file, header, sizeof header) == sizeof header;
  _lclose(file);
  if (!whole) return 0;
  const int32_t version = static_cast<int32_t>(static_cast<uint32_t>(header[0]) << 24 |
                                               static_cast<uint32_t>(header[1]) << 16 |
                                               static_cast<uint32_t>(header[2]) << 8 | header[3]);
  return SettingsBlockSize(version) == 0 ? 0 : version;
}

bool ReadDesignFile(const char* path) {
  DesignRecord* design = ActiveDesign;
  LastOpened() = {};
  if (!design || !path) return false;
  if (void (*step)() = CurrentStreamProfile().beforeDesignRead) step();
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  ResetStreamState();
  Stream.file = file;
  // Only the first bytes are fetched before the header is judged: a file that is no design (a
  // gigabyte of zeros, a picture) is refused without being read.
  bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  if (!loaded) {
    ResetStreamState();
    _lclose(file);
    ShowFormatError(kDamagedText);
    return false;
  }
  ReadDesignHeader();
  int32_t version = Stream.readVersion;
  if (Stream.overrun || SettingsBlockSize(version) == 0) {
    ResetStreamState();
    _lclose(file);
    RefuseUnreadableDesignHeader(path);
    return false;
  }

  StagedDesign stage(design);
  LayersSectionSpan layers;
  ResetLayerBytesPassedOver();
  bool good = ReadStagedSections(stage, version, ApplyMeasurementDefaults, &layers);
  const int32_t passedOver = LayerBytesPassedOver();
  // A design without the three floors of the house is damage too; checked on the staged design,
  // before it replaces the open one.
  if (good) good = CountFloors() >= 3;
  // What follows the records is never fetched: trailing bytes cost nothing, but they are told.
  const int32_t trailing = good ? StreamBytesLeft() : 0;
  ReleaseFileBuffer();
  _lclose(file);
  if (!good) {
    stage.Discard();
    ResetStreamState();
    ShowFormatError(kDamagedText);
    return false;
  }
  stage.Commit();
  ResetStreamState();
  LastOpened() = {path, version, layers};

  DesignSettings* s = design->settings;
  ReadTopographyFile(s->topographyFile);
  const bool topographyMissing = TopographyFileWasMissing();
  if (s->groundColour.red == 0 && s->groundColour.green == 192 && s->groundColour.blue == 0)
    s->groundColour = {24415, 36751, 12079};
  bool result = FinishOpenedDesign(design);
  // The program shows the opened design: the plan view, its colours, tabs, panes and 3D model.
  RaiseDesignReplaced(design, DesignReplacement::kOpened);
  if (passedOver > 0) TellPassedOverBytes(passedOver);
  // Over the design shown: the flat ground it now has is not its own.
  if (topographyMissing) TellMissingTopographyFile(s->topographyFile);
  if (trailing > 0) TellTrailingBytes(trailing);
  return result;
}
