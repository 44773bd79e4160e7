/*
 * Places doors and windows on walls, and a hinged door also gets its swing. A press is checked for
 * a wall edge, the opening is slid along that segment, and the record is then created with its
 * data and model. The gesture runs inside the press, in loops of its own, so the tools end the
 * drag as soon as placement returns. The swing preview is drawn once to show it and again in the
 * same state to remove it. The direction bit in PlanConstraintKeys is part of that state, so it
 * may change only while no preview is on screen.
 */
#include "tools/opening_tools.h"

#include "builders/custom_components.h"
#include "builders/door_window_model.h"
#include "builders/wall_attachments.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/preferences.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_handlers.h"
#include "tools/wall_placement.h"
#include "tools/wall_slide.h"
#include "view3d/render_items.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansToDegrees = 180.0f / kPi;
constexpr int16_t kViewPlan = 5149;
constexpr int16_t kPlanOrientation = 2;
constexpr int16_t kGarageDoorStyle = 503;
constexpr int16_t kCustomDoorStyle = 512;
constexpr int16_t kCustomWindowStyle = 626;
constexpr int32_t kOpeningMaterial = 2218;
constexpr uint8_t kSwingPositive = 4;

// Decides whether a new door goes through the swing loop; other styles keep the swing of 0 they
// are created with.
bool IsHingedStyle(int16_t style) {
  return style == 501 || style == 506 || style == 507 || style == 508 || style == 509 || style == 512;
}

// The nearest whole plan point (halves upwards, on both sides of 0).
float Whole(float v) { return std::floor(v + 0.5f); }

// The new opening on the wall between the jambs, with its opening data: the design's defaults
// for its kind, the slide's size, its place on the segment and the flip.
ObjectRecord* CreateOpening(int16_t kind, const RGB16& colour, const ToolDragState& drag, const float* size,
                            const float* jamb1, const float* jamb2, uint8_t flip) {
  // Null means that no opening was made. If only the data record fails, the opening is still
  // returned with no data from here, so callers must test kindData before using it.
  ObjectRecord* wall = drag.object;
  const float points[2][2] = {{jamb1[0], jamb1[1]}, {jamb2[0], jamb2[1]}};
  ObjectRecord* o = CreateWallAttachment(kind, 0, colour, wall, points, 2, 0);
  if (!o) return nullptr;
  ToolPlacedObject = 1;
  o->material1 = kOpeningMaterial;
  o->planCategories = PlanFloor;
  // Set before the read, so the data has a usable size if the read leaves them alone.
  int32_t tw = 100, th = 100;
  ReadMaterialTextureSize(kOpeningMaterial, &tw, &th);
  OpeningData* d = NewOpeningData(kind, 0, 0.0f, int16_t(tw), int16_t(th));
  if (!d) return o;
  const float* a = drag.firstPoint->position;
  const float* b = drag.secondPoint->position;
  d->hostPointA = drag.firstPoint;
  d->hostPointB = drag.secondPoint;
  d->width = size[0];
  d->height = size[1];
  // The first jamb is taken as the one nearer A. On a segment 200 long with that jamb 60 from A
  // and a width of 36, the centre is 78 from A and 122 from B.
  d->centreFromA = Distance2D(a[0], a[2], jamb1[0], jamb1[1]) + d->width / 2.0f;
  d->centreToB = Distance2D(a[0], a[2], b[0], b[2]) - d->centreFromA;
  d->flip = flip;
  d->swingOrOffset = 0.0f;
  d->swingSideOrVFlip = 0;
  // Attached last, when the record is complete; from here the opening carries it.
  o->kindData = d;
  return o;
}

// The common steps of both tools after the hit: the view and the width, then the slide along the
// segment. False when the press places nothing.
bool SlideNewOpening(const ToolDragState& drag, int16_t kind, const float* size, const char* narrow, float* jamb1,
                     float* jamb2) {
  // Openings are placed in plan view only; in another orientation the press does nothing and shows
  // no message.
  if (ActiveSettings()->viewOrientation != kPlanOrientation) return false;
  float available = 0, length = 0;
  // Tested before the slide, since a segment too short for the opening leaves nowhere to slide it.
  // The two lengths filled in here are the limits the slide needs.
  if (!WallSectionFits(drag, size[0], narrow, &available, &length)) return false;
  TrackAttachmentOnWall(drag.object, drag.firstPoint, drag.secondPoint, size, available, 0.0f, length, drag.clickX,
                        drag.clickY, jamb1, jamb2, 0, 0, kind, nullptr, nullptr, nullptr);
  // True says that the slide ran and the jambs were passed to it to fill in.
  return true;
}

// What the swing loop keeps: the hinge, the other jamb and the pointer shown.
struct SwingState {
  // Points are x and z pairs in whole plan points.
  float hinge[2] = {0, 0};
  float other[2] = {0, 0};
  float pointer[2] = {0, 0};
  // In radians, from the hinge to the other jamb; the radius is the distance between them, which
  // is the length of the leaf.
  float closedAngle = 0;
  float radius = 0;
  // 1 when the hinge is at the opening's first jamb, 0 when it is at the second. It becomes the
  // door's flip.
  uint8_t hingeFlag = 0;
};

// The jamb nearer the pointer becomes the hinge, so moving along the opening changes the side it
// hangs on. At equal distances the second jamb is taken.
void ChooseHinge(SwingState& w, const OutlinePoint* j1, const OutlinePoint* j2, const float* pointer) {
  const float d1 = Distance2D(pointer[0], pointer[1], j1->position[0], j1->position[2]);
  const float d2 = Distance2D(pointer[0], pointer[1], j2->position[0], j2->position[2]);
  const OutlinePoint* hinge = d1 < d2 ? j1 : j2;
  const OutlinePoint* other = d1 < d2 ? j2 : j1;
  w.hingeFlag = d1 < d2 ? 1 : 0;
  w.hinge[0] = Whole(hinge->position[0]), w.hinge[1] = Whole(hinge->position[2]);
  w.other[0] = Whole(other->position[0]), w.other[1] = Whole(other->position[2]);
  // Measured between the rounded jambs, so the angle and radius agree with the lines drawn from
  // those same points.
  w.closedAngle = PolarFromPoints(w.hinge[0], w.hinge[1], w.other[0], w.other[1], &w.radius);
  w.pointer[0] = pointer[0], w.pointer[1] = pointer[1];
}

// Returns the sweep in degrees as well as drawing, which is how the callers learn the angle shown.
float DrawSwing(HDC dc, const SwingState& w) {
  return DrawDoorSwingPreview(dc, w.hinge[0], w.hinge[1], w.other[0], w.other[1], w.pointer[0], w.pointer[1],
                              w.closedAngle, w.radius);
}

void SnappedPlanPointer(POINT window, float* pointer) {
  float p[3] = {0, 0, 0};
  SnapPoint(window.x, window.y, &p[0], &p[1], &p[2], 0, nullptr, 1);
  pointer[0] = p[0], pointer[1] = p[2];
}

// The preview follows a new pointer: the hinge chosen again, the plan scrolled at its edges and
// the sweep kept within half a turn by the swing direction.
void FollowPointer(HDC dc, SwingState& w, const OutlinePoint* j1, const OutlinePoint* j2, POINT window) {
  // The old preview must be removed while the state still holds the old pointer and hinge.
  // Choosing the hinge first would draw a second figure and leave the first on screen.
  float pointer[2];
  SnappedPlanPointer(window, pointer);
  DrawSwing(dc, w);
  ChooseHinge(w, j1, j2, pointer);
  // Scrolling runs in the ordinary copy mode, and the preview's own mode is put back before the
  // next drawing.
  const int mode = SetROP2(dc, R2_COPYPEN);
  if (AutoScrollPlanAtEdge(ActivePlanCanvas, window)) {
    POINT client{};
    // The cursor is read afresh because a mouse message carries client pixels, not the canvas's
    // logical units.
    GetCursorPos(&client);
    ScreenToClient(ActivePlanCanvas, &client);
    PostMessage(ActivePlanCanvas, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  }
  SetROP2(dc, mode);
  const float a = DrawSwing(dc, w);
  // Picks the direction that makes the turn at most half a circle. With the bit clear, a sweep of
  // -270 asks for the positive direction and becomes 90; with it set, 270 asks for the negative
  // one and becomes -90.
  const uint8_t wanted = ((a > -360.0f && a < -180.0f) || (a >= 0.0f && a <= 180.0f)) ? kSwingPositive : 0;
  if (wanted != (PlanConstraintKeys & kSwingPositive)) {
    // Removes the preview under the old direction bit. Once the bit changed, the same call would
    // draw a different arc.
    DrawSwing(dc, w);
    PlanConstraintKeys = wanted;
    DrawSwing(dc, w);
  }
}

}  // namespace

void DoorTool(float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s || !design->workingFloor) return;
  const float size[2] = {DesignToPlanPoints(s->doorWidth, s, 0), DesignToPlanPoints(s->doorHeight, s, 0)};
  if (s->crossHairsShown) DrawCrossHairs(x, y, z);
  // The placement works from a copy of the press, so changes to the shared drag state during its
  // loops do not reach it.
  const ToolDragState drag = PlanToolDrag;
  PlaceDoorOnWall(phase, &drag, PlanConstraintKeys, size);
  // Needed after a refused placement as well, because the press has already started a drag.
  EndToolDrag();
}

void WindowTool(float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s || !design->workingFloor) return;
  // The third value is the height of the sill; a negative setting is raised to 0.
  const float size[3] = {DesignToPlanPoints(s->windowWidth, s, 0), DesignToPlanPoints(s->windowHeight, s, 0),
                         std::max(0.0f, DesignToPlanPoints(s->windowElevation, s, 0))};
  if (s->crossHairsShown) DrawCrossHairs(x, y, z);
  const ToolDragState drag = PlanToolDrag;
  PlaceWindowOnWall(phase, &drag, PlanConstraintKeys, size);
  EndToolDrag();
}

// The whole placement happens on the press. The size is the width and height in plan points.
void PlaceDoorOnWall(int16_t phase, const ToolDragState* drag, uint8_t, const float* size) {
  DesignSettings* s = ActiveSettings();
  if (phase != 1 || !ActiveDesign || !s || !drag || !size) return;
  // A miss only shows a hint, worded for the view in use and, outside the plan, for whether some
  // other edge was hit.
  if (!PressHitWallEdge(*drag)) {
    const bool plan = GetCurrentViewCommand() == kViewPlan;
    const bool other = PressHitEdge(*drag);
    ShowPlacementHint(kAlertDoorPlacement,
                      plan    ? "Please click-and-drag on a wall section to place this door."
                      : other ? "Please click-and-drag on the bottom base of a wall section to place the door."
                              : "Please click-and-drag on the bottom base of a wall section to place this door.");
    return;
  }
  float jamb1[2] = {0, 0}, jamb2[2] = {0, 0};
  if (!SlideNewOpening(*drag, ObjectKind::Door, size,
                       "The wall section is not wide enough for this door.  Please click-and-drag on a longer wall "
                       "section to place this door.",
                       jamb1, jamb2))
    return;
  ObjectRecord* wall = drag->object;
  const int16_t style = s->doorStyle;
  uint8_t flip = 0;
  // A wall of one segment has no inside, so the garage door is turned only on a wall of more than
  // two points.
  if (style == kGarageDoorStyle && wall->pointCount > 2) flip = OutlineInsideSide(wall) >= 1 ? 1 : 0;
  ObjectRecord* door = CreateOpening(ObjectKind::Door, s->doorColour, *drag, size, jamb1, jamb2, flip);
  if (!door) return;
  if (style == kCustomDoorStyle) {
    PlaceRightPanes(true);
    LoadCustomDoorWindowAttachment(door);
    FitOneWallAttachment(door);
  } else {
    BuildDoorWindowModel(door);
  }
  // The swing comes after the model is built. The wall's attachments are then fitted again, so
  // that the door takes up the values the loop stored.
  if (IsHingedStyle(style)) {
    TrackDoorSwing(door);
    FitWallAttachments(wall);
  }
  // The wall is updated rather than the door alone, because the opening is cut into it.
  UpdateObject3D(wall);
  InvalidatePlanView();
}

void PlaceWindowOnWall(int16_t phase, const ToolDragState* drag, uint8_t, const float* size) {
  DesignSettings* s = ActiveSettings();
  if (phase != 1 || !ActiveDesign || !s || !drag || !size) return;
  if (!PressHitEdge(*drag)) {
    ShowPlacementHint(kAlertWindowPlacement,
                      GetCurrentViewCommand() == kViewPlan
                          ? "Please click-and-drag on a wall section to place this window."
                          : "Please click-and-drag on the bottom base of a wall section to place this window.");
    return;
  }
  // An edge of another kind of object passes the first test but cannot hold a window, so it is
  // turned away without a hint.
  if (drag->object->kind != ObjectKind::Wall) return;
  float jamb1[2] = {0, 0}, jamb2[2] = {0, 0};
  if (!SlideNewOpening(*drag, ObjectKind::Window, size,
                       "The wall section is not wide enough for this window.  Please click-and-drag on a longer "
                       "wall section to place this window.",
                       jamb1, jamb2))
    return;
  ObjectRecord* wall = drag->object;
  ObjectRecord* window = CreateOpening(ObjectKind::Window, s->windowColour, *drag, size, jamb1, jamb2, 0);
  if (!window) return;
  // The sill height is not among the values CreateOpening fills in. The test covers an opening
  // whose data record could not be made.
  if (auto* d = static_cast<OpeningData*>(window->kindData)) d->elevation = size[2];
  if (s->windowStyle == kCustomWindowStyle) {
    LoadCustomDoorWindowAttachment(window);
    FitOneWallAttachment(window);
  } else {
    BuildDoorWindowModel(window);
  }
  UpdateObject3D(wall);
  InvalidatePlanView();
}

// Follows the pointer until a left click fixes the swing. Escape or a press on another window
// leaves the door as it was created.
void TrackDoorSwing(ObjectRecord* door) {
  auto* d = door ? static_cast<OpeningData*>(door->kindData) : nullptr;
  OutlinePoint* j1 = door ? door->firstPoint : nullptr;
  OutlinePoint* j2 = j1 ? j1->next : nullptr;
  if (!ActiveSettings() || !d || !j2 || !ActivePlanCanvas) return;
  SetCursor(LoadCursor(nullptr, IDC_CROSS));
  PlanCanvasDC canvas;
  if (!canvas.dc) return;
  POINT window{};
  GetPlanCursorPosition(&window);
  float pointer[2];
  SnappedPlanPointer(window, pointer);
  SwingState w;
  ChooseHinge(w, j1, j2, pointer);
  // Puts the pointer on the other jamb, so the first preview is a closed door with a sweep of 0,
  // wherever the cursor is.
  w.pointer[0] = w.other[0], w.pointer[1] = w.other[1];
  DrawSwing(canvas.dc, w);
  MSG msg{};
  for (;;) {
    if (CheckUserInterrupt(&msg)) {
      // A press on another window (a tool button, a pane) is meant for it: the door keeps the
      // swing it has and the press goes where it was made.
      if (HandOverPressElsewhere(ActivePlanCanvas, msg)) {
        // Draws the same state again to take the preview off the plan before leaving.
        DrawSwing(canvas.dc, w);
        return;
      }
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        DrawSwing(canvas.dc, w);
        return;
      }
      if (msg.message != WM_LBUTTONDOWN) continue;
      // The click's own place counts, wherever the last poll left the preview.
      POINT now{};
      GetPlanCursorPosition(&now);
      FollowPointer(canvas.dc, w, j1, j2, now);
      break;
    }
    POINT now{};
    GetPlanCursorPosition(&now);
    // The last position handled is compared first, so a still pointer does not make the preview
    // flicker.
    if (now.x == window.x && now.y == window.y) continue;
    window = now;
    FollowPointer(canvas.dc, w, j1, j2, window);
  }
  // This last drawing removes the preview and also gives the final angle, cut to whole degrees.
  const float a = std::trunc(DrawSwing(canvas.dc, w));
  // Turns within 2 degrees of closed, or outside half a circle, change nothing. A sweep of 2.9 is
  // cut to 2 and ignored, while -90 is accepted.
  if (!(a > -180.0f && a < 181.0f) || (a >= -2.0f && a <= 2.0f)) return;
  float unused = 0;
  d->flip = w.hingeFlag;
  // Stored as the bit's own value, 4 for the positive direction and 0 for the other.
  d->swingSideOrVFlip = PlanConstraintKeys & kSwingPositive;
  // The opening angle in radians: the pointer's direction less that of the closed leaf. With the
  // closed leaf at 0 and the pointer at a quarter turn it is about 1.57. The difference is not
  // wrapped.
  d->swingOrOffset = PolarFromPoints(w.hinge[0], w.hinge[1], w.pointer[0], w.pointer[1], &unused) -
                     PolarFromPoints(w.hinge[0], w.hinge[1], w.other[0], w.other[1], &unused);
}

// Works out the sweep in degrees from the closed leaf to the pointer, then draws the arc, the open
// leaf and the closed leaf. The sign of the result follows the direction bit.
float DrawDoorSwingPreview(HDC dc, float hingeX, float hingeZ, float otherX, float otherZ, float pointerX,
                           float pointerZ, float closedAngle, float radius) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return 0.0f;
  // Brings an angle above 180 to its negative equal, so 270 becomes -90 before the two directions
  // are subtracted.
  const auto half = [](float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; };
  float start = closedAngle * kRadiansToDegrees;
  if (start < 0) start += 360.0f;
  float unused = 0;
  const float toPointer = PolarFromPoints(hingeX, hingeZ, pointerX, pointerZ, &unused);
  float sweep = half(toPointer * kRadiansToDegrees) - half(closedAngle * kRadiansToDegrees);
  // A pointer on the closed leaf is no turn either way.
  if (sweep != 0.0f) {
    // First made positive, then turned the other way when the bit is clear. From a closed leaf at
    // 0 to a pointer at 90, the sweep is 90 with the bit set and -270 without it.
    if (sweep < 0) sweep += 360.0f;
    if (!(PlanConstraintKeys & kSwingPositive)) sweep -= 360.0f;
  }
  // With no device context the angle is still worked out, and nothing is drawn.
  if (!dc) return sweep;
  // Points of the view's plane: its horizontal and vertical axes, the hidden one from the anchor.
  const float* anchor = TheDragContext.anchorPoint;
  const int16_t orientation = s->viewOrientation;
  const auto at = [&](float h, float v, float* p) {
    if (orientation == 1) p[0] = h, p[1] = v, p[2] = anchor[2];
    else if (orientation == 3) p[0] = anchor[0], p[1] = v, p[2] = h;
    else p[0] = h, p[1] = anchor[1], p[2] = v;
  };
  const float depth = orientation == 1 ? anchor[2] : orientation == 3 ? anchor[0] : anchor[1];
  // The square round the hinge that bounds the arc, in the order top, left, bottom, right, so the
  // vertical value comes first in each pair.
  const float rect[4] = {hingeZ - radius, hingeX - radius, hingeZ + radius, hingeX + radius};
  int32_t count = 0;
  SampleArcPoints(dc, rect, start, sweep, orientation, depth, nullptr, nullptr, nullptr, true, &count, false, 90.0f);
  float dx = 0, dz = 0;
  // The open leaf points at the pointer but keeps the door's own length, however far away the
  // pointer is.
  OffsetByPolar(toPointer, radius, &dx, &dz);
  float h[3], leaf[3], other[3];
  at(hingeX, hingeZ, h);
  at(float(int32_t(hingeX + dx)), float(int32_t(hingeZ + dz)), leaf);
  at(otherX, otherZ, other);
  DrawProjectedLine(dc, h[0], h[1], h[2], leaf[0], leaf[1], leaf[2], false);
  DrawProjectedLine(dc, h[0], h[1], h[2], other[0], other[1], other[2], false);
  return sweep;
}
