/*
 * Finds the component chosen in the library bar and copies its objects into an opening or
 * skylight, then measures the cut-outs that were loaded. Both loaders read the template into a
 * temporary layer through ComponentRead, copy its objects onto the target's layer and sort the
 * copies by kind into local lists. Only after that do they free the target's old lists and put the
 * new ones in place, so a component that is not found or not read changes nothing. The target's
 * name is replaced last. The read goes through global definition state, which is set just around
 * the call to the reader.
 */
#include "builders/custom_components.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "builders/library_choice.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/records/layer.h"
#include "core/records/linked_list.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/kinds/roof_attachment.h"
#include "files/template_file.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"

namespace {

// Null selects the library's template file; otherwise this function fills the skylight's lists.
CustomSkylightLoader g_skylightLoader = nullptr;

int32_t& Loads() {
  static int32_t loads = 0;
  return loads;
}

bool DesignReady() { return ActiveDesign && ActiveDesign->settings; }

// The display name of the component: "AttachmentName" of its item info file (the path with "qti"
// for its last three characters); empty for none or "Done".
std::string AttachmentDisplayName(const std::string& path) {
  if (path.size() <= 4) return {};
  // The extension's dot stays, so "oak.qtf" gives "oak.qti".
  const std::string info = path.substr(0, path.size() - 3) + "qti";
  char name[251] = {};
  // "Done" is also the default, so a missing file, section or key ends in the same empty name as
  // an explicit "Done".
  GetPrivateProfileString("Description", "AttachmentName", "Done", name, sizeof name, info.c_str());
  if (std::strcmp(name, "Done") == 0) return {};
  return name;
}

// Replaces the owned name. An empty name, or a failed allocation, leaves it null. The text comes
// from malloc because the old one is released with free.
void Rename(ObjectRecord* object, const std::string& name) {
  std::free(object->name);
  object->name = nullptr;
  if (name.empty()) return;
  if (char* text = static_cast<char*>(std::malloc(name.size() + 1))) {
    std::memcpy(text, name.c_str(), name.size() + 1);
    object->name = text;
  }
}

// The component's objects read into a temporary definition layer, never in the floor chain; the
// layer goes with this. layer() is null when the component cannot be found or read; found()
// tells the two apart.
class ComponentRead {
 public:
  ComponentRead() {
    // An entry whose file has gone counts as not found.
    if (!FindSelectedCustomOpeningPath(&path_) || GetFileAttributes(path_.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    found_ = true;
    layer_ = CreateLayer("AttachDefLayer", 0, 0, nullptr);
    if (!layer_) return;
    // The layer and the mode must both be set before the read and cleared straight after it, on
    // failure too, or later reads would still be directed at this temporary layer.
    AttachmentDefinitionLayer = layer_;
    AttachmentDefinitionMode = true;
    const bool read = ReadTemplateFile(path_.c_str());
    AttachmentDefinitionMode = false;
    AttachmentDefinitionLayer = nullptr;
    if (!read) {
      // A failed read may have left some objects in the layer; they are dropped with it, so
      // callers see a whole component or null.
      FreeLayer(layer_);
      layer_ = nullptr;
    }
  }
  ~ComponentRead() {
    if (layer_) FreeLayer(layer_);
  }
  ComponentRead(const ComponentRead&) = delete;
  ComponentRead& operator=(const ComponentRead&) = delete;
  bool found() const { return found_; }
  LayerRecord* layer() const { return layer_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  LayerRecord* layer_ = nullptr;
  bool found_ = false;
};

// A plain copy of a definition object for the target: the target's layer, the target as parent,
// no neighbours; null when it cannot be made.
ObjectRecord* DefinitionCopy(ObjectRecord* source, ObjectRecord* target) {
  ObjectRecord* copy = DuplicateObject(source, nullptr, nullptr, 0, 0, false, kCopyPlain);
  if (!copy) return nullptr;
  copy->prev = copy->next = nullptr;
  // The whole copy leaves the definition floor, which goes after the load.
  SetLayerOfObjectTree(copy, target->layer);
  copy->parent = target;
  return copy;
}

// Adds at the end in constant time, keeping the component's drawing order. Head and tail must both
// start null.
void Append(ObjectRecord*& head, ObjectRecord*& tail, ObjectRecord* part) {
  part->prev = tail;
  part->next = nullptr;
  if (tail)
    tail->next = part;
  else
    head = part;
  tail = part;
}

void TellMissing(const char* message) {
  RaiseMessage(ProgramTitle, LookupUiText(message), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

}  // namespace

bool FindSelectedCustomOpeningPath(std::string* path) {
  if (!path || !DesignReady()) return false;
  LibraryBarChoice& c = TheLibraryBarChoice();
  // Both entries are corrected in the shared choice, whatever the page, and stay corrected even
  // when the lookup then fails.
  if (c.doorEntry < 1) c.doorEntry = 1;
  if (c.windowEntry < 1) c.windowEntry = 1;
  if (!c.entryDataPath) return false;
  const int32_t entry = LibraryBarChoicePage() == kComponentPageDoors ? c.doorEntry : c.windowEntry;
  std::string found = c.entryDataPath(entry);
  if (found.empty()) return false;
  if (found.size() > 259) found.resize(259);
  *path = found;
  return true;
}

void LoadCustomDoorWindowAttachment(ObjectRecord* opening) {
  if (!opening || !DesignReady() || !opening->kindData) return;
  // Counted before the component is looked up, so a load that finds nothing still counts, while a
  // call refused above does not.
  ++Loads();
  auto* d = static_cast<OpeningData*>(opening->kindData);
  ComponentRead read;
  if (!read.found()) {
    TellMissing(LibraryBarChoicePage() == kComponentPageDoors ? kCustomDoorMissingMessage
                                                              : kCustomWindowMissingMessage);
    return;
  }
  if (!read.layer()) return;  // the reader has said why
  // Sorted into new lists first: the opening keeps its component until the new one is whole.
  ObjectRecord* heads[3] = {};
  ObjectRecord* tails[3] = {};
  for (ObjectRecord* o = read.layer()->firstObject; o; o = o->next) {
    ObjectRecord* copy = DefinitionCopy(o, opening);
    if (!copy) continue;
    // Kind 61 gives list 0 and kinds 128 and 158 give list 2; a 19 or a 130 matches neither test
    // and falls to list 1.
    const int list = o->kind == 61 ? 0 : (o->kind == 128 || o->kind == 158) ? 2 : 1;
    Append(heads[list], tails[list], copy);
  }
  // Lists past the first three are not filled from the component, so they are freed and left null.
  for (int i = 0; i < kOpeningPartLists; ++i) {
    FreeObjectList(d->partLists[i]);
    d->partLists[i] = i < 3 ? heads[i] : nullptr;
  }
  Rename(opening, AttachmentDisplayName(read.path()));
}

int32_t ComponentLoadCount() { return Loads(); }

void ClearComponentLoads() { Loads() = 0; }

void LoadCustomSkylight(ObjectRecord* skylight) {
  if (!skylight || skylight->kind != ObjectKind::Skylight || !skylight->kindData || !DesignReady()) return;
  auto* d = static_cast<RoofAttachmentData*>(skylight->kindData);
  // With a replacement set, the old lists are freed and nulled first, and neither the library
  // lookup nor the renaming takes place.
  if (g_skylightLoader) {
    for (ObjectRecord*& list : d->definitionParts) {
      FreeObjectList(list);
      list = nullptr;
    }
    g_skylightLoader(skylight, d);
    return;
  }
  ComponentRead read;
  if (!read.found()) {
    TellMissing(kCustomSkylightMissingMessage);
    return;
  }
  if (!read.layer()) return;
  // The position in this table is the list index, so kind 128 goes to definitionParts[2]. The
  // order must match what readers of definitionParts expect.
  static constexpr int16_t kListKinds[kSkylightDefinitionLists] = {61, 19, 128, 158, 165};
  ObjectRecord* heads[kSkylightDefinitionLists] = {};
  ObjectRecord* tails[kSkylightDefinitionLists] = {};
  for (ObjectRecord* o = read.layer()->firstObject; o; o = o->next) {
    int list = -1;
    for (int i = 0; i < kSkylightDefinitionLists; ++i)
      if (o->kind == kListKinds[i]) list = i;
    if (list < 0) continue;  // other kinds are no part of a skylight
    ObjectRecord* copy = DefinitionCopy(o, skylight);
    if (!copy) continue;
    // Done on the copy before it is listed: a corner at y -80 ends at y 0, z -80, which is why the
    // footprint is later measured in x and z.
    MovePointYToZ(copy, false);
    Append(heads[list], tails[list], copy);
  }
  for (int i = 0; i < kSkylightDefinitionLists; ++i) {
    FreeObjectList(d->definitionParts[i]);
    d->definitionParts[i] = heads[i];
  }
  Rename(skylight, AttachmentDisplayName(read.path()));
}

void SetCustomSkylightLoader(CustomSkylightLoader loader) { g_skylightLoader = loader; }

void MeasureProfileExtent(const OpeningData* opening, float* width, float* height) {
  if (!opening || !DesignReady()) return;
  float box[6];
  ResetBox(box);
  int32_t n = 0;
  // The count bounds the walk, so at most kMaxChildObjects cut-outs are measured.
  for (ObjectRecord* o = opening->partLists[0]; o && n < kMaxChildObjects; o = o->next, ++n)
    AccumulateObjectExtents(o, false, box, false);
  // An untouched box still holds its starting limits, and subtracting them would give -32000 -
  // 32000 = -64000 instead of 0.
  const bool any = !IsBoxUnset(box);
  // A cut-out from x -15 to 15 and y -80 to 0 gives width 15 - (-15) = 30 and height 0 - (-80) =
  // 80. Either result pointer may be null.
  if (width) *width = any ? box[4] - box[1] : 0;
  if (height) *height = any ? box[3] - box[0] : 0;
}

void MeasureChildObjectsExtent(const RoofAttachmentData* data, float* xExtent, float* zExtent, float* box) {
  if (!data || !xExtent || !zExtent || !box) return;
  *xExtent = *zExtent = 0;
  // With an empty list the extents are already 0 but the box is left unwritten, so callers must
  // not read it then.
  if (!data->definitionParts[0]) return;
  ResetBox(box);
  int32_t n = 0;
  for (ObjectRecord* p = data->definitionParts[0]; p && n < kMaxChildObjects; p = p->next, ++n)
    AccumulateObjectExtents(p, false, box, false);
  if (IsBoxUnset(box)) return;
  *xExtent = box[4] - box[1];
  *zExtent = box[5] - box[2];
}
