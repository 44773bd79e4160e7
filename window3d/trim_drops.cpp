/*
 * Changes the trim of wall sides and the casings of doors and windows at the point of a drop on
 * the 3D view. A numeric code is turned through a table into a trim code on a wall side, or into a
 * casing width on an opening, while a library entry supplies a profile object. The picked render
 * item leads to the wall-side record, and with Shift the change covers the same side of the wall's
 * other segments too.
 */
#include "window3d/trim_drops.h"


#include "builders/trim_definitions.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "platform/base/paths.h"
#include "tools/plan_drag_protocol.h"
#include "view3d/render_items.h"
#include "window3d/pick_3d.h"

namespace {

constexpr uint8_t kShiftKey = 4;

struct CodeRow {
  int32_t first;      // the first code of a run of four (sizes 0..3), then the removing code
  bool crown;
  int32_t values[4];  // the new codes by size
};
// Code 203 is size 3 of the run from 200 and gives 1028; 204 is that run's removing code and gives
// 0.
constexpr CodeRow kCodeRows[] = {
    {100, false, {11, 19, 35, 67}},
    {200, false, {132, 260, 516, 1028}},
    {300, false, {6144, 10240, 18432, 34816}},
    {400, true, {11, 19, 35, 67}},
};

bool IsOpening(const ObjectRecord* o) {
  return o && (o->kind == ObjectKind::Door || o->kind == ObjectKind::Window);
}

// True when the side had a custom casing.
bool RemoveCustomCasing(OpeningData* data, int side) {
  OpeningData::Side& s = data->sides[side];
  // Either the flag or the pointer counts as a casing. The side owns the attached object, so it is
  // freed before the pointer is cleared.
  const bool had = s.hasAttachment || s.attachment;
  s.hasAttachment = 0;
  if (s.attachment) FreeObject(s.attachment);
  s.attachment = nullptr;
  return had;
}

// The side-trim record behind a wall face, and which side of its point it is.
WallSideRecord* FaceRecord(const RenderItem* item) {
  // The item's trimListRef is the address of a pointer field; reading through it gives the record,
  // which may itself be null.
  if (!item->trimListRef) return nullptr;
  return static_cast<WallSideRecord*>(*static_cast<void**>(item->trimListRef));
}

// 0 for side A of the point's segment, 1 for side B.
int SideOf(const OutlinePoint* point, const WallSideRecord* record) {
  // A record that is not on side 0 is taken for side 1 without a further check, so it must belong
  // to this point.
  return point->sides[0] == record ? 0 : 1;
}

bool IsTrimCode(int32_t code) {
  for (const CodeRow& row : kCodeRows)
    if (code >= row.first && code <= row.first + 4) return true;
  return false;
}

bool DesignReady() { return ActiveDesign && ActiveDesign->settings; }

// The item under the point when an object owns it; null without a design, over the ground, the
// background or an empty name.
RenderItem* PickOwnedItem(int x, int y) {
  if (!DesignReady()) return nullptr;
  const PickResult pick = PickRenderItemAt(x, y, false);
  return pick.kind == PickResult::kItem && pick.item->owner ? pick.item : nullptr;
}

}  // namespace

bool ApplyTrimCode(WallSideRecord* record, int32_t code) {
  if (!record) return false;
  for (const CodeRow& row : kCodeRows) {
    if (code < row.first || code > row.first + 4) continue;
    const int size = code - row.first;
    const int slot = row.crown ? 1 : 0;
    int32_t& field = row.crown ? record->crownCode : record->lowerCode;
    field = size < 4 ? row.values[size] : 0;
    // A code takes the place of a library profile, so the owned profile in that slot is freed,
    // also when the code removes the trim.
    if (record->profiles[slot]) FreeObject(record->profiles[slot]);
    record->profiles[slot] = nullptr;
    return true;
  }
  return false;
}

// Only the runs from 100 and 400 have widths, so 102 gives 6; the other runs and the removing
// codes 104 and 404 give 0, which the caller takes as no change.
float CasingWidthForCode(int32_t code) {
  static constexpr float kWidths[4] = {3.0f, 4.0f, 6.0f, 8.0f};
  if (code >= 100 && code <= 103) return kWidths[code - 100];
  if (code >= 400 && code <= 403) return kWidths[code - 400];
  return 0.0f;
}

void ApplyTrimOperation(ObjectRecord* wall, WallSideRecord* record, OutlinePoint* point, int32_t code) {
  if (!wall || wall->kind != ObjectKind::Wall || !DesignReady() || !point || !record) return;
  if (casarix::GetProgramFolder().empty()) return;
  // The side is worked out once from the picked segment and then used for the whole wall; a
  // segment without a record on that side is skipped.
  const int side = SideOf(point, record);
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next)
    if (p->sides[side]) ApplyTrimCode(static_cast<WallSideRecord*>(p->sides[side]), code);
}

bool DropMouldingIn3DView(int x, int y, int32_t code) {
  if (code < 0) return false;
  RenderItem* item = PickOwnedItem(x, y);
  if (!item) return false;
  ObjectRecord* O = item->owner;
  ObjectRecord* S = item->part;
  bool changed = false;
  if (O->kind == ObjectKind::Wall) {
    if (S && S->kind == ObjectKind::Wall) {
      if (WallSideRecord* record = FaceRecord(item)) {
        ReadConstraintKeys();
        if (PlanConstraintKeys & kShiftKey) {
          ApplyTrimOperation(O, record, item->segment, code);
          changed = IsTrimCode(code) && item->segment;
        } else {
          changed = ApplyTrimCode(record, code);
        }
        if (changed) O->rebuild3D = 1;
      }
    } else if (IsOpening(S) && S->kindData) {
      OpeningData* data = static_cast<OpeningData*>(S->kindData);
      // On an opening within a wall the drop only takes away a custom casing, and the result tells
      // whether there was one.
      changed = RemoveCustomCasing(data, item->kind == 1 ? 0 : 1);
    }
    UpdateObject3D(O);
    return changed;
  }
  if (IsOpening(O)) {
    if (OpeningData* data = static_cast<OpeningData*>(O->kindData)) {
      const float width = CasingWidthForCode(code);
      if ((item->kind == 1 || item->kind == 2) && width > 0.0f) {
        // Kinds 1 and 2 map to sides 0 and 1. Only the picked side loses its custom casing, while
        // the width is stored once for the opening.
        RemoveCustomCasing(data, item->kind - 1);
        data->trimWidth = width;
        changed = true;
      }
      O->rebuild3D = 1;
    }
    UpdateObject3D(O);
    return changed;
  }
  return false;
}

void ApplyTrimToWallFromLibrary(ObjectRecord* wall, WallSideRecord* record, OutlinePoint* point) {
  if (!wall || !DesignReady() || !point || !record || wall->kind != ObjectKind::Wall) return;
  ChosenTrimProfile chosen;
  if (!chosen.profile()) return;
  const int side = SideOf(point, record);
  // A base profile goes to slot 0 with lowerCode and another to slot 1 with crownCode, the same
  // pairing as in ApplyTrimCode.
  const int slot = chosen.base() ? 0 : 1;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
    auto* r = static_cast<WallSideRecord*>(p->sides[side]);
    if (!r) continue;
    // The copy is made first, so that a failed copy keeps the segment's old trim.
    ObjectRecord* copy = chosen.CopyFor(wall);
    if (!copy) continue;
    if (r->profiles[slot]) FreeObject(r->profiles[slot]);
    r->profiles[slot] = copy;
    (chosen.base() ? r->lowerCode : r->crownCode) = kTrimCodeLibraryProfile;
  }
}

bool DropWallTrimIn3DView(int x, int y, const LibraryItemFiles* entry) {
  if (!entry) return false;
  RenderItem* item = PickOwnedItem(x, y);
  if (!item) return false;
  ObjectRecord* O = item->owner;
  if (O->kind != ObjectKind::Wall) return false;
  ObjectRecord* S = item->part;
  if (S && S->kind == ObjectKind::Wall) {
    ReadConstraintKeys();
    if (WallSideRecord* record = FaceRecord(item)) {
      if (PlanConstraintKeys & kShiftKey) ApplyTrimToWallFromLibrary(S, record, item->segment);
      else LoadTrimDefinition(S, 0, record);
    }
  } else if (IsOpening(S) && S->kindData) {
    LoadTrimDefinition(S, item->kind == 1 ? 1 : 0, nullptr);
  }
  UpdateObject3D(O);
  return true;
}
