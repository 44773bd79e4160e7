#include "files/symbol_file.h"

#include <string>

#include "core/program/content_files.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/group.h"
#include "core/records/linked_list.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/curve_rows.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/profile/stream.h"
#include "core/records/selection.h"
#include "core/records/settings_block.h"
#include "core/geometry/transforms.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"

const SymbolFileName kSymbolFiles[kSymbolKindCount] = {
    {55, "RECSINGL2D.QTM", "RECSINGL3D.QTM"},
    {65, "RECGFI2D.QTM", "RECGFI3D.QTM"},
    {66, "RECSW2D.QTM", "RECSW3D.QTM"},
    {67, "RECWP2D.QTM", "RECWP3D.QTM"},
    {68, "RECFLR2D.QTM", "RECFLR3D.QTM"},
    {69, "RECCLG2D.QTM", "RECCLG3D.QTM"},
    {70, "REC2202D.QTM", "REC2203D.QTM"},
    {71, "REC220FLR2D.QTM", "REC220FLR3D.QTM"},
    {72, "REC220CLG2D.QTM", "REC220CLG3D.QTM"},
    {73, "SWSINGL2D.QTM", "SWSINGL3D.QTM"},
    {74, "SW3WAY2D.QTM", "SW3WAY3D.QTM"},
    {75, "SW4WAY2D.QTM", "SW4WAY3D.QTM"},
    {76, "SW5WAY2D.QTM", "SW5WAY3D.QTM"},
    {77, "SWDIM2D.QTM", "SWDIM3D.QTM"},
    {78, "SWWP2D.QTM", "SWWP3D.QTM"},
    {79, "LTFIXTURE2D.QTM", "LTFIXTURE3D.QTM"},
    {146, "LTRECESSEDUp2D.qtm", "LTRECESSEDUp3D.qtm"},
    {147, "LtLandscapeUp2D.qtm", "LtLandscapeUp3D.qtm"},
    {148, "LtLandscapeDn2D.qtm", "LtLandscapeDn3D.qtm"},
    {149, "LtLandscapePath2D.qtm", "LtLandscapePath3D.qtm"},
    {150, "LtPointUp2D.qtm", "LtPointUp3D.qtm"},
    {151, "LtPointDn2D.qtm", "LtPointDn3D.qtm"},
    {152, "LtPoint2D.qtm", "LtPoint3D.qtm"},
    {80, "LTRECESSED2D.QTM", "LTRECESSED3D.QTM"},
    {81, "LTHVL2D.QTM", "LTHVL3D.QTM"},
    {82, "LTVL2D.QTM", "LTVL3D.QTM"},
    {83, "LTFLOOD2D.QTM", "LTFLOOD3D.QTM"},
    {84, "TVOUTLET2D.QTM", "TVOUTLET3D.QTM"},
    {85, "PHOUTLET2D.QTM", "PHOUTLET3D.QTM"},
    {86, "SMKDETECT2D.QTM", "SMKDETECT3D.QTM"},
    {87, "THERMOST2D.QTM", "THERMOST3D.QTM"},
    {88, "CLGFAN2D.QTM", "CLGFAN3D.QTM"},
    {90, "TOILET2D.QTM", "TOILET3D.QTM"},
    {91, "KIT1SINK2D.QTM", "KIT1SINK3D.QTM"},
    {92, "KIT2SINK2D.QTM", "KIT2SINK3D.QTM"},
    {93, "KIT3SINK2D.QTM", "KIT3SINK3D.QTM"},
    {94, "OVALSINK2D.QTM", "OVALSINK3D.QTM"},
    {95, "STDTUB2D.QTM", "STDTUB3D.QTM"},
    {96, "SPATUB2D.QTM", "SPATUB3D.QTM"},
    {97, "SHOWER2D.QTM", "SHOWER3D.QTM"},
    {98, "WATERHTR2D.QTM", "WATERHTR3D.QTM"},
    {99, "HOSEBIB2D.QTM", "HOSEBIB3D.QTM"},
    {109, "GASBIB2D.QTM", "GASBIB3D.QTM"},
    {110, "FLRDRAIN2D.QTM", "FLRDRAIN3D.QTM"},
    {122, "HVACAC2D.QTM", "HVACAC3D.QTM"},
    {123, "HVACHEATPUMP2D.QTM", "HVACHEATPUMP3D.QTM"},
    {124, "HVACBBHTR2D.QTM", "HVACBBHTR3D.QTM"},
    {119, "HVACCLGREG2D.QTM", "HVACCLGREG3D.QTM"},
    {118, "HVACFLRREG2D.QTM", "HVACFLRREG3D.QTM"},
    {121, "HVACFURNACE2D.QTM", "HVACFURNACE3D.QTM"},
    {120, "HVACRETURN2D.QTM", "HVACRETURN3D.QTM"},
};

namespace {

// A floor record: char name[256], two bytes and the float height; read and discarded.
constexpr int32_t kLayerRecordBytes = 256 + 1 + 1 + 4;

bool g_reportedThisLoad = false;

void ReportDamaged(const std::string& path) {
  if (g_reportedThisLoad) return;
  g_reportedThisLoad = true;
  // The text says what is wrong; the line after it says which of the many files it is.
  const std::string text = std::string(LookupUiText(kSymbolFormatText)) + "\n\n" + path;
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), text.c_str(), MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void FreeParts(ObjectRecord* holder) {
  while (ObjectRecord* part = holder->firstChild) {
    holder->firstChild = part->next;
    part->prev = part->next = nullptr;
    part->parent = nullptr;
    FreeObject(part);
  }
  holder->childrenEnd = {};
}

// The stream through the file's header and settings block; false for a version that cannot be
// read or a block cut short.
bool ReadHeaderAndSkipSettings() {
  ReadDesignHeader();
  if (Stream.overrun) return false;
  // The library's symbols are written by the suite's own writer at its newest version, 11200; a
  // program that names that same layout by a version of its own reads them as that version.
  const int32_t ownNewest = CurrentStreamProfile().newestStreamVersion;
  if (ownNewest != 0 && Stream.readVersion == 11200) Stream.readVersion = ownNewest;
  const uint32_t size = SymbolSettingsBlockSize(Stream.readVersion);
  if (size == 0) return false;
  NextInt32BE();  // the stored length is not used
  return !Stream.overrun && SkipStreamBytes(static_cast<int32_t>(size));
}

}  // namespace

uint32_t SymbolSettingsBlockSize(int32_t version) {
  const StreamProfile& program = CurrentStreamProfile();
  if (!program.symbolSettingsSizes) return SettingsBlockSize(version);
  for (size_t i = 0; i < program.symbolSettingsSizeCount; ++i)
    if (program.symbolSettingsSizes[i].version == version) return program.symbolSettingsSizes[i].size;
  return 0;
}

bool IsCentredSymbolKind(int16_t kind) { return IsClickPlacedFixtureKind(kind); }

void BeginSymbolLoad() { g_reportedThisLoad = false; }

void AppendSymbolChild(ObjectRecord* part, ObjectRecord* holder) {
  if (!part || !holder || part->kind == ObjectKind::Group) return;
  // A part takes the holder's kind, which knows nothing of what its own kind kept (generated
  // parts, a text, opening data): that goes first, or it would be lost or read as the new kind's.
  FreeKindData(part);
  part->partsEnd = {};
  // Only a wall's points own their wall-side blocks, and only a wall frees them.
  if (part->kind == ObjectKind::Wall && holder->kind != ObjectKind::Wall)
    for (OutlinePoint* p = part->firstPoint; p; p = p->next)
      for (void*& side : p->sides) {
        FreeWallSideRecord(static_cast<WallSideRecord*>(side));
        side = nullptr;
      }
  part->kind = holder->kind;
  AppendLinked(holder->firstChild, holder->childrenEnd, part, kMaxChildObjects,
               [holder](const ObjectRecord* r) { return r->parent == holder; });
  part->parent = holder;
}

bool AppendPlanSymbolPart(ObjectRecord* part, ObjectRecord* owner) {
  if (!part || !owner || part->kind == ObjectKind::Group) return false;
  if (!AppendLinked(owner->secondChild, owner->secondChildrenEnd, part, kMaxChildObjects,
                    [owner](const ObjectRecord* r) { return r->parent == owner; }))
    return false;
  part->parent = owner;
  return true;
}

ObjectRecord* ReadSymbolPart(LayerRecord* floor, bool append, ObjectRecord* holder) {
  // The record reader reads the header, the points with their counts held back, the kind body
  // and the conversions of older versions; the part is linked into no floor.
  ObjectRecord* o = ReadObjectRecord(floor, false);
  if (!o) return nullptr;
  if (o->kind == ObjectKind::Group) {
    // Its members follow as parts of their own; the group itself is not kept.
    FreeObject(o);
    return nullptr;
  }
  if (append) AppendSymbolChild(o, holder);
  RecomputeObjectExtents(o);
  SelectPlanObject(o, 1, false);
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
  return o;
}

bool ReadSymbolObjects(ObjectRecord* holder) {
  LayerRecord* floor = ActiveDesign ? ActiveDesign->workingFloor : nullptr;
  if (!floor || !holder) return false;
  while (!Stream.overrun && StreamBytesLeft() >= 2) {
    const int16_t tag = NextInt16BE();
    if (Stream.overrun || tag == kTagLayersEnd) break;
    if (tag == kTagLayer) {
      if (!SkipStreamBytes(kLayerRecordBytes)) break;
    } else if (tag == kTagObject) {
      ReadSymbolPart(floor, true, holder);
    }
    // 202 and 203 bracket a group's members, which are parts like any other; every other tag is
    // passed over by its two bytes.
  }
  return !Stream.overrun;
}

void CenterSymbolAtOrigin(ObjectRecord* holder) {
  if (!holder || !holder->firstChild) return;
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  for (ObjectRecord* part = holder->firstChild; part; part = part->next) AccumulateObjectExtents(part, false, box, false);
  if (box[1] > box[4]) return;  // no point at all
  TransformParams move{};
  move.offset[0] = -(box[1] + box[4]) / 2;
  move.offset[1] = 0;
  move.offset[2] = IsCentredSymbolKind(holder->kind) ? -(box[2] + box[5]) / 2 : -box[2];
  move.scale[0] = move.scale[1] = move.scale[2] = 1;
  for (ObjectRecord* part = holder->firstChild; part; part = part->next) {
    MoveSelectedPoints(part, &move);
    for (ObjectRecord* child = part->firstChild; child; child = child->next) MoveSelectedPoints(child, &move);
  }
}

bool ReadSymbolFile(const char* path, ObjectRecord* holder) {
  if (!ActiveDesign || !ActiveDesign->workingFloor || !ActiveSettings() || !holder || !path || !*path) return false;
  // Only a regular file is read: a path naming a device or a pipe would never end.
  if (!IsFilePresent(path)) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  Stream.file = file;
  const bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  // The parts are read aside: the holder takes them only from a sound file.
  ObjectRecord scratch{};
  scratch.kind = holder->kind;
  bool good = loaded && ReadHeaderAndSkipSettings() && ReadSymbolObjects(&scratch);
  ReleaseFileBuffer();
  _lclose(file);
  Stream = saved;
  if (!good) {
    FreeParts(&scratch);
    if (loaded) ReportDamaged(path);
    return false;
  }
  FreeParts(holder);
  holder->firstChild = scratch.firstChild;
  holder->childrenEnd = scratch.childrenEnd;
  for (ObjectRecord* part = holder->firstChild; part; part = part->next) part->parent = holder;
  CenterSymbolAtOrigin(holder);
  return true;
}
