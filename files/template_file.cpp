/*
 * Loads a template file, laid out like a design file, into the active design. ReadTemplateFile
 * swaps the global Stream for a fresh one, skips the settings block and has ReadTemplateObjects
 * read the records onto a staging floor; only when the whole read succeeds do the objects move to
 * the target floor. Groups nest through a stack of open groups, and the file's own floors are read
 * past, so everything lands on one floor. The three globals steer a load and must be set before it
 * starts.
 */
#include "files/template_file.h"

#include <string>
#include <vector>

#include "core/program/content_files.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/records/settings_block.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"

// Used as the target only while AttachmentDefinitionMode is on; otherwise objects go to the
// working floor.
LayerRecord* AttachmentDefinitionLayer = nullptr;
// Also makes the attachment end tag stop the record loop; with the mode off that tag is passed
// over.
bool AttachmentDefinitionMode = false;
int16_t TemplateLibraryKind = 0;

namespace {

// A floor record: char name[256], two bytes and the float height.
constexpr int32_t kLayerRecordBytes = 256 + 1 + 1 + 4;

// Keeps no once-per-load flag, so each damaged file raises its own message.
void ReportDamaged(const std::string& path) {
  const std::string text = std::string(LookupUiText(kTemplateFormatText)) + "\n\n" + path;
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), text.c_str(), MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// A new object as the template gives it to the design.
void TakeObject(ObjectRecord* o, ObjectRecord* group) {
  if (TemplateLibraryKind == kSymbolLibraryKind && o->kind == ObjectKind::Detail) o->alignment |= 1;
  // Replaces the plan categories read from the file with the plan now current.
  if (const DesignSettings* s = ActiveSettings()) o->planCategories = static_cast<int32_t>(s->currentPlan);
  SelectPlanObject(o, 1, false);
  if (group) o->layer = group->layer;
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
}

}  // namespace

// Takes the same 262 bytes on both paths, so the stream stands at the next tag. The floor made
// here is only a place to read into and is freed at once.
void ReadTemplateLayer() {
  LayerRecord* scratch = CreateLayer("Untitled", 1, 1, nullptr);
  if (!scratch) {
    SkipStreamBytes(kLayerRecordBytes);
    return;
  }
  static_assert(sizeof scratch->name == 256);
  ReadStreamBytes(scratch->name, sizeof scratch->name);
  // The file may fill all 256 bytes, leaving no terminator.
  scratch->name[sizeof scratch->name - 1] = '\0';
  SkipStreamBytes(kLayerRecordBytes - 256);
  FreeLayer(scratch);
}

bool ReadTemplateObjects(LayerRecord* floor) {
  if (!floor || !ActiveSettings()) return false;
  // For group G holding A and a group H with B, the stack runs G, then G H, then G, then empty.
  std::vector<ObjectRecord*> openGroups;  // innermost last
  ObjectRecord* lastRead = nullptr;
  while (!Stream.overrun && StreamBytesLeft() >= 2) {
    const int16_t tag = NextInt16BE();
    if (Stream.overrun || tag == kTagLayersEnd) break;
    if (tag == kTagAttachmentDefinitionEnd && AttachmentDefinitionMode) break;
    switch (tag) {
      case kTagLayer:
        ReadTemplateLayer();
        break;
      case kTagObject: {
        ObjectRecord* group = openGroups.empty() ? nullptr : openGroups.back();
        // A top-level object is linked to the floor by the reader; a member is not, since it joins
        // its group's child list below.
        ObjectRecord* o = ReadObjectRecord(group ? group->layer : floor, group == nullptr);
        lastRead = o;
        if (!o) break;
        if (group && !AppendChildObject(o, group)) {
          FreeObject(o);
          MarkStreamDamaged();
          break;
        }
        TakeObject(o, group);
        break;
      }
      case kTagGroupOpen:
      case kTagCabinetGroupOpen:
        // An open tag belongs to the object read last, which must be a group.
        if (!lastRead || lastRead->kind != ObjectKind::Group || openGroups.size() >= kMaxGroupNesting) {
          MarkStreamDamaged();
          break;
        }
        openGroups.push_back(lastRead);
        if (tag == kTagCabinetGroupOpen && !ReadCabinetRecord(lastRead)) MarkStreamDamaged();
        // A second open tag now needs a new group record first.
        lastRead = nullptr;
        break;
      case kTagGroupClose:
      case kTagCabinetGroupClose:
        if (openGroups.empty()) {
          MarkStreamDamaged();
          break;
        }
        // A group an add-on tool made stays with its members, as a paste keeps it.
        RecomputeObjectExtents(openGroups.back());
        lastRead = openGroups.back();
        openGroups.pop_back();
        break;
      default:
        break;  // passed over by its two bytes
    }
  }
  // Groups still open when the records end get their extents here.
  for (ObjectRecord* g : openGroups) RecomputeObjectExtents(g);
  return !Stream.overrun;
}

bool ReadTemplateFile(const char* path) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !design->workingFloor || !path || !*path) return false;
  LayerRecord* target = AttachmentDefinitionMode && AttachmentDefinitionLayer ? AttachmentDefinitionLayer
                                                                              : design->workingFloor;
  // Only a regular file is read: a path naming a device or a pipe would never end.
  if (!IsFilePresent(path)) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  Stream.file = file;
  const bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  // The objects are read onto a floor aside and join the target only from a sound file.
  LayerRecord* staging = CreateLayer("Untitled", 1, 1, nullptr);
  bool good = false;
  if (loaded && staging) {
    ReadDesignHeader();
    // A cut header and a refused version both give 0, which leaves the file marked bad.
    const uint32_t size = Stream.overrun ? 0 : SettingsBlockSize(Stream.readVersion);
    if (size != 0) {
      NextInt32BE();  // the stored length is not used
      good = !Stream.overrun && SkipStreamBytes(static_cast<int32_t>(size)) && ReadTemplateObjects(staging);
    }
  }
  // Takes no argument, so it runs before the caller's Stream is put back.
  ReleaseFileBuffer();
  _lclose(file);
  Stream = saved;
  if (!good) {
    if (staging) FreeLayer(staging);
    if (loaded) ReportDamaged(path);
    return false;
  }
  while (ObjectRecord* o = staging->firstObject) MoveObjectToLayer(o, target);
  // The loop above has emptied the floor, so no object goes with it.
  FreeLayer(staging);
  return true;
}
