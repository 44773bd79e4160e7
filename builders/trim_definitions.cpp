/*
 * Puts a moulding profile chosen in the library bar into a slot of a wall side, door or window.
 * LoadTrimDefinition checks the target, then builds a ChosenTrimProfile, which finds the component
 * path from the shared library bar choice, reads the file into a temporary layer and turns a crown
 * profile over. The target gets its own duplicate, because the layer goes away with the
 * ChosenTrimProfile. A failure before the duplicate exists leaves the target untouched.
 */
#include "builders/trim_definitions.h"

#include <cstdlib>
#include <cstring>

#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/transforms.h"
#include "files/template_file.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"

namespace {

bool DesignReady() { return ActiveDesign && ActiveDesign->settings; }

// The "TrimName" of the component's item info file: the path with ".qti" for its last four
// characters; empty when there is none.
std::string TrimDisplayName(const std::string& path) {
  // The four characters include the dot, so a path of 10 characters keeps its first 6 before
  // ".qti" is added. A missing file or key gives the empty default, and a name is cut at 250
  // characters.
  if (path.size() <= 4) return {};
  const std::string info = path.substr(0, path.size() - 4) + ".qti";
  char name[251] = {};
  GetPrivateProfileString("Description", "TrimName", "", name, sizeof name, info.c_str());
  return name;
}

// Mirrors the profile upside down about its own centre: the vertical axis of the view.
void TurnUpsideDown(ObjectRecord* profile) {
  // The centre is read from the box, so the box must be current first; heights from 10 to 30 give
  // a middle of 20. It is recomputed after the flip because the points have moved.
  RecomputeObjectExtents(profile);
  const float middle[3] = {(profile->box[1] + profile->box[4]) / 2, (profile->box[0] + profile->box[3]) / 2,
                           (profile->box[2] + profile->box[5]) / 2};  // x, y, z
  int first = 0, second = 2;
  // FlipCentre is shared, so the caller's centre is put back afterwards.
  const float saved[2] = {FlipCentre[0], FlipCentre[1]};
  if (ViewAxesOf(ActiveSettings()->viewOrientation, &first, &second)) {
    FlipCentre[0] = middle[first];
    FlipCentre[1] = middle[second];
  }
  FlipObjectTree(profile, false);
  FlipCentre[0] = saved[0];
  FlipCentre[1] = saved[1];
  RecomputeObjectExtents(profile);
}

}  // namespace

LibraryBarChoice& TheLibraryBarChoice() {
  static LibraryBarChoice choice;
  return choice;
}

// Refers to the same flag the ChosenTrimProfile constructor reads, so a write through either name
// changes both.
bool& BaseTrimChoice = TheLibraryBarChoice().baseTrims;

int16_t LibraryBarChoicePage() {
  const LibraryBarChoice& c = TheLibraryBarChoice();
  return c.page ? c.page() : 0;
}

// An entry of 0 or below counts as no choice; *path is written only on success.
bool FindSelectedTrimPath(std::string* path) {
  const LibraryBarChoice& c = TheLibraryBarChoice();
  if (!path || !DesignReady() || c.trimEntry <= 0 || !c.entryDataPath) return false;
  const std::string relative = c.entryDataPath(c.trimEntry);
  if (relative.empty()) return false;
  *path = casarix::GetProgramFolder() + "\\Components\\Trim\\" + relative;
  return true;
}

void SetOutlinePointFlags(ObjectRecord* object, uint8_t clearMark, uint8_t selectable, uint8_t selected) {
  if (!object || !DesignReady()) return;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    if (clearMark) p->mark = 0;
    if (selectable) p->selectable = 1;
    if (selected) p->selected = 1;
  }
}

ChosenTrimProfile::ChosenTrimProfile() {
  if (!DesignReady() || casarix::GetProgramFolder().empty()) return;
  std::string path;
  if (!FindSelectedTrimPath(&path)) return;
  layer_ = CreateLayer("AttachDefLayer", 0, 0, nullptr);
  if (!layer_) return;
  // The layer and mode are set only around the read and reset before its result is tested, so a
  // failed read can't leave the global pointing at a layer the destructor will free.
  AttachmentDefinitionLayer = layer_;
  AttachmentDefinitionMode = true;
  const bool read = ReadTemplateFile(path.c_str());
  AttachmentDefinitionMode = false;
  AttachmentDefinitionLayer = nullptr;
  if (!read || !layer_->firstObject) return;
  // Borrowed from layer_, so it must not be used after this object is destroyed.
  profile_ = layer_->firstObject;
  SetOutlinePointFlags(profile_, 1, 1, 1);
  base_ = TheLibraryBarChoice().baseTrims;
  if (!base_) TurnUpsideDown(profile_);
  name_ = TrimDisplayName(path);
}

ChosenTrimProfile::~ChosenTrimProfile() {
  if (layer_) FreeLayer(layer_);
}

ObjectRecord* ChosenTrimProfile::CopyFor(const ObjectRecord* target) const {
  if (!profile_ || !target) return nullptr;
  ObjectRecord* copy = DuplicateObject(profile_, nullptr, nullptr, 0, 0, false, 0);
  if (!copy) return nullptr;
  SetLayerOfObjectTree(copy, target->layer);
  // A slot holds a single object, not a list. The caller owns the copy.
  copy->prev = copy->next = nullptr;
  if (!name_.empty()) {
    // Allocated with malloc to match the free used on names; if that fails, the copy keeps the
    // name it was duplicated with.
    if (char* text = static_cast<char*>(std::malloc(name_.size() + 1))) {
      std::memcpy(text, name_.c_str(), name_.size() + 1);
      std::free(copy->name);
      copy->name = text;
    }
  }
  return copy;
}

void LoadTrimDefinition(ObjectRecord* target, uint8_t side1, WallSideRecord* wallSide) {
  if (!target || !DesignReady() || casarix::GetProgramFolder().empty()) return;
  // A wall needs wallSide, while a door or window ignores it and needs its kind data.
  const bool wall = target->kind == ObjectKind::Wall && wallSide;
  const bool opening = (target->kind == ObjectKind::Door || target->kind == ObjectKind::Window) && target->kindData;
  if (!wall && !opening) return;
  ChosenTrimProfile chosen;
  // The copy is made before the slot is emptied, so that a failed copy keeps the old trim.
  ObjectRecord* copy = chosen.CopyFor(target);
  if (!copy) return;
  const bool base = chosen.base();
  if (wall) {
    const int slot = base ? 0 : 1;
    if (wallSide->profiles[slot]) FreeObject(wallSide->profiles[slot]);
    wallSide->profiles[slot] = copy;
    (base ? wallSide->lowerCode : wallSide->crownCode) = kTrimCodeLibraryProfile;
  } else {
    // Any nonzero side1 picks sides[0], and zero picks sides[1].
    OpeningData::Side& side = static_cast<OpeningData*>(target->kindData)->sides[side1 ? 0 : 1];
    if (side.attachment) FreeObject(side.attachment);
    side.attachment = copy;
    side.hasAttachment = 1;
  }
}
