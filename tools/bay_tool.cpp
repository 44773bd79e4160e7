/*
 * Turns a press on a wall segment into a bay by inserting four points into the wall's outline.
 * BayTool takes the width and depth from the bay settings, hands PlaceBayOnWall a copy of the
 * shared drag state and then ends the drag. PlaceBayOnWall checks the hit and the room, lets the
 * slide choose the jambs and the side, and only then edits the wall. If an insertion fails, the
 * points already put in are taken out again, so the later steps run on a wall without a bay.
 * DrawBayToolFeedback draws the dimensions and changes no record.
 */
#include "tools/bay_tool.h"

#include "builders/wall_attachments.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "pages/wall_family_values.h"
#include "plan/edge_dimensions.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"
#include "tools/wall_fixture_tool.h"
#include "tools/wall_placement.h"
#include "tools/wall_slide.h"
#include "view3d/render_items.h"

#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
// Sizes the corner array and also the capacity check in WallTakesBay, so both follow when a bay
// gets more or fewer corners.
constexpr int kBayPoints = 4;

// The four corners of the bay, in the order they go into the wall after A.
void BayCorners(const float* jamb1, const float* jamb2, float angle, uint8_t side, float depth, int16_t style,
                float (*corners)[2]) {
  // The offset is a quarter turn from the wall's direction, its sign set by the side. With jambs
  // at (0,0) and (9,0) and an offset of (0,d), style 0 gives an inset of 3 and the corners (0,0),
  // (3,d), (6,d), (9,0); another style keeps the inset at 0 and gives (0,0), (0,d), (9,d), (9,0).
  float dx = 0, dz = 0;
  OffsetByPolar(angle + (side == 1 ? kPi / 2 : -kPi / 2), depth, &dx, &dz);
  float inset[2] = {0, 0};
  if (style == 0) {
    inset[0] = (jamb2[0] - jamb1[0]) / 3.0f;
    inset[1] = (jamb2[1] - jamb1[1]) / 3.0f;
  }
  corners[0][0] = jamb1[0], corners[0][1] = jamb1[1];
  corners[1][0] = jamb1[0] + dx + inset[0], corners[1][1] = jamb1[1] + dz + inset[1];
  corners[2][0] = jamb2[0] + dx - inset[0], corners[2][1] = jamb2[1] + dz - inset[1];
  corners[3][0] = jamb2[0], corners[3][1] = jamb2[1];
}

// Whether the wall takes four more points after A now: the point snaps refuse insertions, and a
// wall has a largest number of points.
bool WallTakesBay(const ObjectRecord* wall) {
  return !WallPointInsertionRefused() && wall->pointCount + kBayPoints <= kMaxOutlinePoints;
}

// Takes the inserted points out again, newest first, with the attachments given back to the
// segments they were on.
void RemoveInsertedPoints(ObjectRecord* wall, OutlinePoint* a, std::vector<OutlinePoint*>& inserted) {
  for (auto it = inserted.rbegin(); it != inserted.rend(); ++it) {
    OutlinePoint* p = *it;
    // A missing neighbour is replaced: the segment start A in front, the wall's first point
    // behind, as on a closing segment. Attachments are moved over before the unlinking, while p
    // still has its links.
    OutlinePoint* before = p->prev ? p->prev : a;
    OutlinePoint* after = p->next ? p->next : wall->firstPoint;
    ReplaceAttachmentSegmentRef(wall, p, before, after);
    UnlinkOutlinePoint(wall, p);
  }
  // With the list empty, the caller's selection loop has nothing to touch.
  inserted.clear();
  RebuildAfterPointEdit(wall);
}

}  // namespace

void BayTool(float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  const BayToolDefaults& bay = BayDefaults();
  if (!design || !s || !design->workingFloor || bay.width == 0 || bay.depth == 0) return;
  if (s->crossHairsShown) DrawCrossHairs(x, y, z);
  // The width is converted to plan points here, but the depth goes on in design units and is
  // converted in PlaceBayOnWall.
  const float size[2] = {DesignToPlanPoints(bay.width, s, 0), 0.0f};
  const ToolDragState drag = PlanToolDrag;
  PlaceBayOnWall(phase, &drag, size, bay.depth);
  EndToolDrag();
}

void PlaceBayOnWall(int16_t phase, const ToolDragState* drag, const float* size, float depth) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (phase != 1 || !design || !s || !drag || !size) return;
  if (!PressHitWallEdge(*drag)) {
    ShowPlacementHint(kAlertBayPlacement, "Please click-and-drag on a wall section to place this bay.");
    return;
  }
  float available = 0, length = 0;
  if (!WallSectionFits(*drag, size[0], "The wall section is not wide enough for this bay insert.", &available, &length))
    return;
  ObjectRecord* wall = drag->object;
  OutlinePoint* a = drag->firstPoint;
  float slideSize[2] = {size[0], size[1]};
  const AttachmentPlace at = SlideNewAttachment(*drag, slideSize, available, length, 0, true);
  // Asked after the slide but before the first insertion, so a refusal leaves the outline
  // untouched and only the view has to be redrawn.
  if (!WallTakesBay(wall)) {
    InvalidatePlanView();
    return;
  }
  float unused = 0;
  const float angle =
      PolarFromPoints(a->position[0], a->position[2], drag->secondPoint->position[0], drag->secondPoint->position[2],
                      &unused);
  float corners[kBayPoints][2];
  BayCorners(at.jamb1, at.jamb2, angle, at.side, DesignToPlanPoints(depth, s, 0), BayDefaults().style, corners);
  std::vector<OutlinePoint*> inserted;
  OutlinePoint* after = a;
  const float y = a->position[1];
  // Each new point becomes the predecessor of the next one, which keeps the order A, first jamb,
  // two outer corners, second jamb. All take A's height.
  for (const float* c : corners) {
    OutlinePoint* p = InsertPointAtPosition(wall, after, true, c[0], y, c[1]);
    if (!p) {
      RemoveInsertedPoints(wall, a, inserted);
      // Leaves the loop but not the function: extents, 3D and view are still refreshed after the
      // points were removed.
      break;
    }
    p->kind = 1;
    inserted.push_back(p);
    after = p;
  }
  RecomputeObjectExtents(wall);
  UpdateObject3D(wall);
  SetListSelection(design->firstFloor, 2, false);
  for (OutlinePoint* p : inserted) SetPointSelection(p, 1, true);
  InvalidatePlanView();
}

void DrawBayToolFeedback(HDC dc, ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, const float* jamb1,
                         const float* jamb2, const ObjectRecord* excluded) {
  if (!dc || !wall || !a || !b || !jamb1 || !jamb2 || !ActiveSettings()) return;
  float f1[2], f2[2];
  OffsetWallSegmentToFace(wall, a, b, &f1[0], &f1[1], &f2[0], &f2[1]);
  int32_t count = 0;
  SortSegmentOpenings(wall, a, true, excluded, &count);
  // The larger offset needs two openings in the count when nothing is excluded, but just one when
  // an object is: a count of 1 gives 25 without an exclusion and 45 with one.
  const float offset = (count > 1 || (excluded && count >= 1)) ? 45.0f : 25.0f;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // A global that the drawing calls run under; it has to go back to 0 afterwards, or later
  // dimensions would be drawn with it set.
  LiveDimensionFlag = 1;
  const bool side = a->shortValues[0] == 0;
  DrawMeasuredSegment(dc, f1, f2, f1, jamb1, side, offset, true, false, 5.0f, false, nullptr);
  DrawMeasuredSegment(dc, f1, f2, f2, jamb2, side, offset, true, false, 5.0f, false, nullptr);
  LiveDimensionFlag = 0;
  SelectObject(dc, oldPen);
}
