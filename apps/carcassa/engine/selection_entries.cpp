/*
 * Runs the shared selection and hit-test routines with Carcassa's profile in force, so the same
 * engine code answers by the cabinet program's rules. The functions open a profile scope, pass
 * their arguments on unchanged and leave the scope on return. No selection state is kept here.
 */
#include "apps/carcassa/engine/selection_entries.h"

#include "apps/carcassa/files/editor_requests.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "core/program/command_ids.h"
#include "core/geometry/plan_hits.h"
#include "core/program/profile_scope.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "core/geometry/transforms.h"

namespace {
// Must be a named local: an unnamed temporary would end at its own semicolon, and the engine call
// after it would run under whatever profile was in force before.
struct AsCabinet {
  ScopedProgramProfile profile{CarcassaProfile()};
};
}  // namespace

bool ToolAcceptsObjectForCabinet(int32_t toolId, const ObjectRecord* object) {
  AsCabinet cabinet;
  // The result is computed before `cabinet` is destroyed, so the whole call runs under the
  // profile.
  return ToolAcceptsObject(toolId, object);
}

void ApplyToSelectedFloorObjects(LayerRecord* floor, uint8_t mode, bool redraw) {
  AsCabinet cabinet;
  SelectShownLayerObjects(floor, mode, redraw);
}

void SetListSelectionForCabinet(LayerRecord* firstFloor, uint8_t mode, bool redraw) {
  AsCabinet cabinet;
  SetListSelection(firstFloor, mode, redraw);
  // Comes after the list has changed, so the pane is refreshed from the new selection.
  UpdatePropertiesPaneForCabinet(true);
}

// The reach also depends on the current tool: a click on a cabinet piece finds nothing under tool
// 200 but finds the piece under 7615. Null `kinds` with a count of 0 leaves the kinds open.
bool HitTestLayerForCabinet(LayerRecord* floor, ToolDragState* hit, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount) {
  AsCabinet cabinet;
  return HitTestLayerObjects(floor, hit, selectedOnly, kinds, kindCount);
}

bool HitTestObjectForCabinet(ObjectRecord* object, ToolDragState* hit, bool selectedOnly, const int16_t* kinds,
                             int32_t kindCount) {
  AsCabinet cabinet;
  return HitTestObject(object, hit, selectedOnly, kinds, kindCount);
}

bool HitTestOutlineEdgeForCabinet(ObjectRecord* object, OutlinePoint* first, OutlinePoint* second,
                                  ToolDragState* hit, int32_t shrinkX, int32_t shrinkY) {
  AsCabinet cabinet;
  return HitTestEdge(object, first, second, hit, shrinkX, shrinkY);
}

void SelectLayerObjectsInRectForCabinet(LayerRecord* floor, const RECT* rect, uint8_t mode, bool redraw) {
  AsCabinet cabinet;
  SelectLayerObjectsInRect(floor, rect, mode, redraw);
}

void MergeElevationStateForCabinet(ElevationPaneState* state, ObjectRecord* object) {
  AsCabinet cabinet;
  MergeElevationState(state, object);
}

void SelectEdgeForCurrentToolForCabinet(OutlinePoint* first, OutlinePoint* second, ObjectRecord* object,
                                        uint8_t mode, bool redraw) {
  AsCabinet cabinet;
  SelectEdgeForCurrentTool(first, second, object, mode, redraw);
}

void AlignSelectionToGridForCabinet(int32_t command) {
  // Relies on the four ids being consecutive, both ends included: 5140 and 5143 pass, while 5139
  // and 5144 return before the profile is touched.
  if (command < kCmdEditAlignTopLeft || command > kCmdEditAlignBottomLeft) return;
  AsCabinet cabinet;
  AlignSelectionToGrid(command);
}
