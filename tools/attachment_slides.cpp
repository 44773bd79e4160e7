/*
 * Slides an attachment that already hangs on a wall or deck edge along its segment. Each entry
 * function gets the pressed object and its opening data through PressedAttachment, lets the
 * tracking call follow the pointer, and then writes the jambs and distances back and selects the
 * object again. Doors, windows and steps share SlideOpening, which can also resize them by a jamb;
 * fixtures and accessories use AttachToWallSection, which also reports the side of the wall.
 */
#include "tools/attachment_slides.h"

#include "builders/door_window_model.h"
#include "builders/wall_attachments.h"
#include "builders/wall_links.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "services/input_polling.h"
#include "tools/plan_drag_protocol.h"
#include "tools/wall_placement.h"
#include "tools/wall_slide.h"
#include "view3d/render_items.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int16_t kSubKindWallDimension = 138;
// The least distance of an accessory's offset point from its wall face, plan points.
constexpr float kAccessoryLeastOffset = 6.0f;

// The object under the press with its opening data on a known segment; null otherwise.
OpeningData* PressedAttachment(std::initializer_list<int16_t> kinds, ObjectRecord** object) {
  // The caller's object pointer is set on success alone, so callers test the returned data before
  // they use it.
  ObjectRecord* o = PlanToolDrag.object;
  if (!ActiveDesign || !ActivePlanCanvas || !o) return nullptr;
  if (std::find(kinds.begin(), kinds.end(), o->kind) == kinds.end()) return nullptr;
  auto* d = static_cast<OpeningData*>(o->kindData);
  if (!d || !d->hostPointA || !d->hostPointB) return nullptr;
  *object = o;
  return d;
}

bool PressGrabbedSomething(const ToolDragState& drag) {
  return (drag.edgeHit && drag.firstPoint && drag.secondPoint) || drag.pointHit;
}

void PointXZ(const OutlinePoint* p, float* out) { out[0] = p->position[0], out[1] = p->position[2]; }

// A null point is skipped, which lets a fixture without a third point pass through the same calls.
void MovePoint(OutlinePoint* p, const float* to) {
  if (p) p->position[0] = to[0], p->position[2] = to[1];
}

// Uses the width, so a resize must store the new width first. With the first jamb 50 along a
// segment of 200 and a width of 40, the centre lies 70 from one end and 130 from the other.
void PlaceOnSegment(OpeningData* d, const float* jamb1) {
  const float* a = d->hostPointA->position;
  const float* b = d->hostPointB->position;
  d->centreFromA = Distance2D(a[0], a[2], jamb1[0], jamb1[1]) + d->width / 2.0f;
  d->centreToB = Distance2D(a[0], a[2], b[0], b[2]) - d->centreFromA;
}

void Reselect(ObjectRecord* o) {
  InvalidatePlanView();
  SetListSelection(ActiveDesign->firstFloor, 2, true);
  SelectPlanObject(o, 1, true);
}

// NotGrabbed means the press was on no edge or point, and the callers still select the object
// again; NotMoved means the tracking gave no new place, and they leave everything as it was.
enum class SlideResult { NotGrabbed, NotMoved, Moved };

// The slide of a door, window or deck steps.
SlideResult SlideOpening(ObjectRecord* o, OpeningData* d) {
  const ToolDragState drag = PlanToolDrag;
  // The grab is measured from the press itself.
  const POINT pointer = {LONG(drag.clickX), LONG(drag.clickY)};
  uint8_t hold1 = 0, hold2 = 0;
  // A press on one jamb point holds the other jamb, so the drag changes the width instead of
  // moving the opening.
  if (drag.pointHit && drag.firstPoint) (drag.firstPoint == o->firstPoint ? hold2 : hold1) = 1;
  if (!PressGrabbedSomething(drag) || !o->firstPoint || !o->firstPoint->next) return SlideResult::NotGrabbed;
  float zero = 0, length = 0;
  const float available = SegmentLengthWithMargin(d->hostPointA, d->hostPointB, &zero, &length);
  float lower = 0.0f, upper = length;
  // While a jamb is held the limits reach half a width past both ends: for a length of 200 and a
  // width of 40, from -20 to 220.
  if (hold1 || hold2) lower = -d->width / 2.0f, upper = length + d->width / 2.0f;
  const float size[2] = {d->width, d->height};
  float jamb1[2], jamb2[2];
  // The tracking works on copies, so the outline stays untouched when it gives no result.
  PointXZ(o->firstPoint, jamb1);
  PointXZ(o->firstPoint->next, jamb2);
  if (!TrackAttachmentOnWall(o->parent, d->hostPointA, d->hostPointB, size, available, lower, upper, pointer.x,
                             pointer.y, jamb1, jamb2, hold1, hold2, o->kind, &drag, d, o))
    return SlideResult::NotMoved;
  // Must precede PlaceOnSegment, which takes the centre from half this width.
  if (hold1 || hold2) d->width = Distance2D(jamb1[0], jamb1[1], jamb2[0], jamb2[1]);
  PlaceOnSegment(d, jamb1);
  MovePoint(o->firstPoint, jamb1);
  MovePoint(o->firstPoint->next, jamb2);
  // Comes after both points have moved, since the extents follow from the outline.
  RecomputeAttachmentExtents(o);
  return SlideResult::Moved;
}

}  // namespace

void SlideOpeningAlongWall() {
  ObjectRecord* o = nullptr;
  OpeningData* d = PressedAttachment({ObjectKind::Door, ObjectKind::Window}, &o);
  if (!d) return;
  const SlideResult result = SlideOpening(o, d);
  if (result == SlideResult::NotMoved) return;
  if (result == SlideResult::Moved) {
    BuildDoorWindowModel(o);
    UpdateObject3D(o->parent);
  }
  Reselect(o);
}

void SlideDeckStepAlongEdge() {
  ObjectRecord* o = nullptr;
  OpeningData* d = PressedAttachment({ObjectKind::Steps}, &o);
  if (!d) return;
  if (SlideOpening(o, d) == SlideResult::NotMoved) return;
  SetListSelection(ActiveDesign->firstFloor, 2, true);
  SelectPlanObject(o, 1, true);
}

void SlideFixtureAlongWall() {
  ObjectRecord* o = nullptr;
  OpeningData* d = PressedAttachment({ObjectKind::WallFixture, ObjectKind::WallAccessory}, &o);
  if (!d) return;
  const ToolDragState drag = PlanToolDrag;
  const POINT pointer = {LONG(drag.clickX), LONG(drag.clickY)};
  OutlinePoint* p1 = o->firstPoint;
  OutlinePoint* p2 = p1 ? p1->next : nullptr;
  OutlinePoint* p3 = p2 ? p2->next : nullptr;
  ObjectRecord* wall = o->parent;
  // A press that grabs nothing skips the slide and goes on to the selection, whereas a slide
  // without a result returns before it.
  if (PressGrabbedSomething(drag) && p2 && wall) {
    float zero = 0, length = 0;
    const float available = SegmentLengthWithMargin(d->hostPointA, d->hostPointB, &zero, &length);
    float size[2] = {d->width, d->height};
    float jamb1[2], jamb2[2], depthPoint[2] = {0, 0};
    PointXZ(p1, jamb1);
    PointXZ(p2, jamb2);
    uint8_t side = 0;
    // Both hold flags are 0, so even a press on a jamb point moves the whole attachment and its
    // width stays.
    if (!AttachToWallSection(wall, d->hostPointA, d->hostPointB, size, available, 0.0f, length, pointer.x, pointer.y,
                             jamb1, jamb2, 0, 0, int16_t(o->subtype), &drag, d, o, &side, depthPoint))
      return;
    PlaceOnSegment(d, jamb1);
    if (o->kind == ObjectKind::WallAccessory) {
      const DesignSettings* s = ActiveSettings();
      // The offset point is measured afresh from the middle between the jambs, replacing the depth
      // point of the tracking. It lands where PlaceAccessoryOnWall would put it: with offset 0 and
      // a wall 8 plan points thick, 6 + 4 = 10 from the wall line.
      const float foot[2] = {(jamb1[0] + jamb2[0]) / 2.0f, (jamb1[1] + jamb2[1]) / 2.0f};
      const float* a = d->hostPointA->position;
      const float* b = d->hostPointB->position;
      float unused = 0;
      const float angle = PolarFromPoints(a[0], a[2], b[0], b[2], &unused) + (side == 1 ? kPi / 2 : -kPi / 2);
      const float reach = std::max(DesignToPlanPoints(d->swingOrOffset, s, 0), kAccessoryLeastOffset) +
                          DesignToPlanPoints(wall->width, s, 0) / 2.0f;
      float dx = 0, dz = 0;
      OffsetByPolar(angle, reach, &dx, &dz);
      depthPoint[0] = foot[0] + dx, depthPoint[1] = foot[1] + dz;
    }
    MovePoint(p1, jamb1);
    MovePoint(p2, jamb2);
    MovePoint(p3, depthPoint);
    // The pointer may have crossed the wall, so the side is stored anew along with the points.
    d->flip = side;
    // Slid to another place, a wall-spacing dimension measures again from nothing.
    if (o->subtype == kSubKindWallDimension) d->height = 0.0f;
    RecomputeAttachmentExtents(o);
    // A wall dimension is laid out again together with the wall's other attachments; the other
    // kinds get their model rebuilt from the new place.
    if (o->subtype == kSubKindWallDimension) {
      RepositionWallLinkedObject(o, wall);
      FitWallAttachments(wall);
    } else {
      BuildDoorWindowModel(o);
    }
    UpdateObject3D(wall);
  }
  Reselect(o);
}
