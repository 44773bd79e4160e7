// The Select Objects in 3D tool: a left click in the render window selects, in the plan, what
// lies under the cursor.
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/object_visibility.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "pages/properties_pane.h"
#include "services/preferences.h"
#include "services/shell_requests.h"
#include "tools/plan_drag_protocol.h"
#include "view3d/render_items.h"
#include "window3d/pick_3d.h"
#include "window3d/render_window_services.h"

namespace {

constexpr uint8_t kShiftKey = 4;
constexpr uint8_t kCtrlKey = 8;
constexpr uint8_t kSelect = 1;
constexpr uint8_t kDeselect = 2;

void DeselectEverything(DesignRecord* d) { SetListSelection(d->firstFloor, kDeselect, true); }

// The start point of the picked wall segment and the point after it (the first point after the
// last one of a closed wall).
void SelectWallSegment(const RenderItem* item, ObjectRecord* wall) {
  OutlinePoint* start = item->segment;
  if (!start) return;
  OutlinePoint* end = start->next;
  if (!end && wall->closed) end = wall->firstPoint;
  if (!end || end == start) return;
  SetPointSelection(start, kSelect, true);
  SetPointSelection(end, kSelect, true);
}

bool IsDeckPartKind(int16_t kind) {
  return kind == 39 || kind == 42 || kind == 43 || kind == 44 || kind == ObjectKind::Deck ||
         kind == ObjectKind::DeckEdgeFace;
}

// What a click on the item selects, by the kind of the object it was built for; `source` is the
// object whose faces the item shows.
void SelectByOwnerKind(const RenderItem* item, ObjectRecord* owner, ObjectRecord* group, uint32_t planMask) {
  ObjectRecord* source = item->part;
  const int16_t sourceKind = source ? source->kind : 0;
  switch (owner->kind) {
    case ObjectKind::Wall:
      if (!source) return;
      if (sourceKind == ObjectKind::Wall || sourceKind == 190) {
        SelectWallSegment(item, owner);
      } else if (sourceKind == ObjectKind::Door || sourceKind == ObjectKind::Window ||
                 sourceKind == ObjectKind::WallFixture || sourceKind == ObjectKind::WallAccessory) {
        if (IsObjectShown(source, planMask)) SelectPlanObject(source, kSelect, true);
      }
      return;
    case ObjectKind::Roof:
    case ObjectKind::FreehandRoof:
      if (!source) return;
      if (sourceKind == ObjectKind::Skylight || sourceKind == ObjectKind::Dormer)
        SelectPlanObject(source, kSelect, true);
      else if (owner->kind == ObjectKind::FreehandRoof)
        SelectWholeObject(owner);
      else
        SelectPlanObject(owner, kSelect, true);
      return;
    case ObjectKind::Deck:
      if (source && IsDeckPartKind(sourceKind)) SelectPlanObject(group, kSelect, true);
      return;
    default:
      SelectPlanObject(group, kSelect, true);
  }
}

// The properties follow the selection as the tool tabs are set.
void FinishSelection() {
  if (Prefs().propertiesManualUpdate) {
    UpdatePropertiesPane(1);
  } else {
    const int32_t previous = CurrentToolGroup;
    CurrentToolGroup = 0;
    SwitchToolGroup(previous, 0);
  }
}

}  // namespace

bool SelectObjectIn3DView(int x, int y) {
  DesignRecord* d = ActiveDesign;
  bool selected = false;
  if (d) {
    if (!d->settings) return false;
    const PickResult pick = PickRenderItemAt(x, y, (PlanConstraintKeys & kCtrlKey) != 0);
    if (pick.kind == PickResult::kNoHit || pick.kind == PickResult::kGround) {
      DeselectEverything(d);
    } else if (pick.kind == PickResult::kItem && pick.item->owner) {
      ObjectRecord* owner = pick.item->owner;
      if (ObjectRecord* group = FindOutermostGroup(owner)) {
        ReadConstraintKeys();
        if (!(PlanConstraintKeys & kShiftKey)) DeselectEverything(d);
        const uint32_t planMask = d->settings->visiblePlans;
        if (group->layer == d->workingFloor && IsObjectShown(group, planMask)) {
          SelectByOwnerKind(pick.item, owner, group, planMask);
          selected = true;
        }
      }
    }
  }
  FinishSelection();
  return selected;
}
