/*
 * Slides a preview of an opening, wall attachment or bay along the segment A-B while a mouse
 * button is down, and leaves the final jambs in the caller's arrays. The tracking functions fill a
 * Slide and hand it to RunSlide, which turns each pointer position into a snapped plan point, that
 * point into jambs and the jambs into a preview. Previews are erased by being drawn a second time,
 * so nothing in the Slide that affects the drawing may change between the two draws. The jamb
 * rules can also be called without a canvas.
 */
#include "tools/wall_slide.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "plan/edge_dimensions.h"
#include "plan/fixture_plan_symbols.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "tools/bay_tool.h"
#include "tools/drag_tool.h"
#include "plan/snap.h"
#include "tools/snap_pane.h"
#include "tools/tool_cleanup.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kQuarterTurn = kPi / 2.0f;
// How far inside its bounds an opening keeps, and how close a dragged jamb comes to a held one.
constexpr float kBoundInset = 2.0f;
constexpr float kMinimumOpening = 18.0f;
constexpr int16_t kSubKindWallDimension = 138;
constexpr int16_t kSubKindWallBreak = 303;
constexpr int16_t kKindWindow = 17;
constexpr int16_t kKindAccessory = 157;

void Along(const float* from, float angle, float length, float* out) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  out[0] = from[0] + dx, out[1] = from[1] + dz;
}

// The jambs at distance c from A: the common rule of every slide.
void JambsAtDistance(const OutlinePoint* a, float angle, float w, float lo, float hi, float c, float* jamb1,
                     float* jamb2, uint8_t hold1, uint8_t hold2) {
  const float origin[2] = {a->position[0], a->position[2]};
  float s = c - w / 2.0f, e = c + w / 2.0f;
  // The pair shifts as a whole and keeps its width: with c 10, w 60 and lo 0, s moves from -20 to
  // 2 and e from 40 to 62. The lower bound is tested first, so it decides when both are reached.
  if (lo + kBoundInset >= s) {
    s = lo + kBoundInset;
    e = s + w;
  } else if (hi - kBoundInset <= e) {
    e = hi - kBoundInset;
    s = e - w;
  }
  if (!hold1) {
    if (hold2) {
      // Half the width takes the dragged jamb back to the clamped centre, so the clamp has acted
      // on a full width around the pointer. For the jamb to come near A, the caller's bounds must
      // be wider than the segment by half the width: with w 60, lo -30 and c 0, s is clamped to
      // -28 and ends at 2.
      s += w / 2.0f;
      const float fixed = Distance2D(origin[0], origin[1], jamb2[0], jamb2[1]);
      // This also stops the dragged jamb from passing the held one. With the held jamb at 130 and
      // the pointer at 150, s becomes 112. It runs after the bounds, so the minimum opening has
      // the last word.
      if (fixed - s < kMinimumOpening) s = fixed - kMinimumOpening;
    }
    Along(origin, angle, s, jamb1);
  }
  // With both jambs held neither block runs, and both arrays keep what the caller put in them.
  if (!hold2) {
    if (hold1) {
      e -= w / 2.0f;
      const float fixed = Distance2D(origin[0], origin[1], jamb1[0], jamb1[1]);
      if (e - fixed < kMinimumOpening) e = fixed + kMinimumOpening;
    }
    Along(origin, angle, e, jamb2);
  }
}

float SegmentAngle(const OutlinePoint* a, const OutlinePoint* b) {
  float length = 0;
  return PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
}

bool IsElevationView(int16_t view) {
  return view == kCmd3DLotLeft || view == kCmd3DLotRight || view == kCmd3DLotFront || view == kCmd3DLotBack;
}

// Picks the jamb rule and the preview: openings use the pointer's straight distance from A, while
// the other two use its foot on the wall line. Just the attachment can switch to the dimension
// rule.
enum class SlideKind { Opening, Attachment, Bay };

// One slide: what it was given and what its preview shows now.
struct Slide {
  // The fields without defaults are filled by position in the brace lists further down, so their
  // order must match those lists.
  SlideKind kind;
  ObjectRecord* host;
  OutlinePoint* a;
  OutlinePoint* b;
  // Not const, because the dimension rule writes the depth into size[1] during the slide.
  float* size;
  float available, lower, upper;
  float* jamb1;
  float* jamb2;
  uint8_t hold1, hold2;
  int16_t objectKind;  // the opening's kind, or the attachment's sub-kind
  const ToolDragState* existing;
  const OpeningData* data;
  const ObjectRecord* excluded;
  // Stays null when RunSlide returns at its first checks, which is how RunAttachmentSlide learns
  // that there is no result. It comes from a canvas local to RunSlide, so it must not be drawn on
  // afterwards.
  HDC dc = nullptr;
  // The angle, foot and side are results of the fixture and dimension rules. An opening's slide
  // leaves them at their defaults.
  float angle = 0;
  float foot[2] = {0, 0};
  uint8_t side = 0;
  uint8_t startAtCentre = 1;
};

void ComputeJambs(Slide& s, int32_t x, int32_t z) {
  if (s.kind == SlideKind::Opening) {
    ComputeOpeningJambs(s.a, s.b, s.size, s.available, s.lower, s.upper, x, z, s.jamb1, s.jamb2, s.hold1, s.hold2);
    return;
  }
  // An existing dimension dragged by its edge goes through the fixture rule instead, which leaves
  // size[1] alone, so it slides along the wall with its depth unchanged.
  const bool dimensionRule = s.kind == SlideKind::Attachment && s.objectKind == kSubKindWallDimension &&
                             (!s.existing || !s.existing->edgeHit);
  if (dimensionRule) {
    const float pointer[2] = {float(x), float(z)};
    s.side = ComputeDimensionJambs(s.a, s.b, s.size, s.available, s.lower, s.upper, pointer, s.jamb1, s.jamb2,
                                   s.hold1, s.hold2, &s.angle, s.foot);
  } else {
    s.side = ComputeFixtureJambs(s.a, s.b, s.size, s.available, s.lower, s.upper, float(x), float(z), s.jamb1,
                                 s.jamb2, s.hold1, s.hold2, &s.angle, s.foot);
  }
}

void DrawOpeningPreview(const Slide& s, float y, HPEN thin, HPEN dotted) {
  const float* j1 = s.jamb1;
  const float* j2 = s.jamb2;
  DrawProjectedLine(s.dc, j1[0], y, j1[1], j2[0], y, j2[1], false);
  HGDIOBJ before = SelectObject(s.dc, thin);
  // In the slide's raster mode this one-pixel line inverts the middle of the three-pixel line back
  // to the background, which leaves the two outer lines of a window.
  if (s.objectKind == kKindWindow) DrawProjectedLine(s.dc, j1[0], y, j1[1], j2[0], y, j2[1], false);
  SelectObject(s.dc, dotted);
  const LayerRecord* floor = ActiveDesign->workingFloor;
  const float rise = floor ? DesignToPlanPoints(floor->floorHeight, ActiveSettings(), 0) : 0.0f;
  for (const float* j : {j1, j2}) DrawProjectedLine(s.dc, j[0], y, j[1], j[0], y - rise, j[1], false);
  // The wide pen must be back before the next call, since the first line above is drawn with
  // whatever pen is selected.
  SelectObject(s.dc, before);
}

// Draws the preview of the current jambs; a second call with the same jambs takes it away.
void DrawPreview(Slide& s, HPEN thin, HPEN dotted) {
  const float y = s.a->position[1];
  const float centre[2] = {(s.jamb1[0] + s.jamb2[0]) / 2.0f, (s.jamb1[1] + s.jamb2[1]) / 2.0f};
  if (s.kind == SlideKind::Opening) {
    DrawOpeningPreview(s, y, thin, dotted);
  } else {
    const float j1[3] = {s.jamb1[0], y, s.jamb1[1]}, j2[3] = {s.jamb2[0], y, s.jamb2[1]};
    const float foot[3] = {s.foot[0], y, s.foot[1]};
    // A bay passes sub-kind 0, so it gets the plain line from the foot to the face whatever
    // sub-kind its caller gave.
    DrawWallAttachmentFeedback(s.dc, j1, foot, j2, s.angle, s.side, s.kind == SlideKind::Bay ? 0 : s.objectKind,
                               s.host, s.size[0], s.size[1], s.startAtCentre);
  }
  if (s.kind == SlideKind::Bay) DrawBayToolFeedback(s.dc, s.host, s.a, s.b, s.jamb1, s.jamb2, s.excluded);
  else DrawWallOpeningDimensions(s.dc, s.host, s.a, s.b, centre, s.excluded);
  if (ActiveSettings()->crossHairsShown) DrawCrossHairs(centre[0], y, centre[1]);
}

// The window point of the place the grab keeps under the pointer, less the press.
POINT GrabOffset(const Slide& s, int32_t pressX, int32_t pressY) {
  if (!s.existing || !s.data) return {0, 0};
  float distance = s.data->centreFromA;
  // The reference is the part being dragged. With the centre at 100 and a width of 60 it is 70
  // when the second jamb is held, 130 when the first is held, and 100 when the whole opening
  // moves.
  if (s.hold2) distance -= s.data->width / 2.0f;
  else if (s.hold1) distance += s.data->width / 2.0f;
  const float origin[2] = {s.a->position[0], s.a->position[2]};
  float reference[2];
  Along(origin, SegmentAngle(s.a, s.b), distance, reference);
  float vx = 0, vy = 0;
  ProjectPlanPoint(reference[0], s.a->position[1], reference[1], &vx, &vy);
  // Adding a half and taking the floor rounds to the nearest pixel for negative coordinates too:
  // -3.7 gives -4, where a plain cast after adding the half would give -3.
  return {LONG(std::floor(vx + 0.5f)) - pressX, LONG(std::floor(vy + 0.5f)) - pressY};
}

// The snapped design point of a window point, in whole plan points; in the side and front
// elevations an existing opening's point is carried onto the segment level with it.
void SnapToSegment(const Slide& s, LONG wx, LONG wy, int32_t* x, int32_t* z) {
  float p[3] = {0, 0, 0};
  SnapPoint(wx, wy, &p[0], &p[1], &p[2], 1, nullptr, 1);
  const int16_t view = s.existing && s.kind == SlideKind::Opening ? GetCurrentViewCommand() : 0;
  if (IsElevationView(view)) {
    const bool sides = view == kCmd3DLotLeft || view == kCmd3DLotRight;
    const float* A = s.a->position;
    const float* B = s.b->position;
    float ix = p[0], iz = p[2];
    // The side views cross the segment with a line of constant z, the front and back views with
    // one of constant x. On a segment from (0, 0) to (300, 300), a side view point (50, 120) lands
    // on (120, 120).
    if (sides) IntersectLines(A[0], A[2], B[0], B[2], p[0] - 100, p[2], p[0] + 100, p[2], &ix, &iz);
    else IntersectLines(A[0], A[2], B[0], B[2], p[0], p[2] - 100, p[0], p[2] + 100, &ix, &iz);
    *x = int32_t(std::floor(ix + 0.5f)), *z = int32_t(std::floor(iz + 0.5f));
    return;
  }
  *x = int32_t(p[0]), *z = int32_t(p[2]);
}

// The pointer of one poll as the slide uses it.
POINT SlidePointer(const Slide& s, POINT raw, POINT offset, LONG startY) {
  if (!s.existing || !s.data || s.kind != SlideKind::Opening) return raw;
  raw.x += offset.x;
  // In an elevation the height of the pointer is ignored and the starting height is used for the
  // whole slide, so moving up or down does not move the opening.
  raw.y = IsElevationView(GetCurrentViewCommand()) ? startY : raw.y + offset.y;
  return raw;
}

uint8_t RunSlide(Slide& s, int32_t pressX, int32_t pressY) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* settings = ActiveSettings();
  // These checks come before any setting or drawing state is touched, so this return has nothing
  // to restore.
  if (!s.host || !s.a || !s.b || !s.size || !s.jamb1 || !s.jamb2 || !design || !settings || !design->workingFloor ||
      !ActivePlanCanvas)
    return 0;
  POINT entry{};
  GetWindowCursorPosition(ActivePlanCanvas, &entry);
  const float grid[2] = {settings->gridSpacing[0], settings->gridSpacing[1]};
  // The spacings belong to the design's settings, not to the slide. A new return below this line
  // must restore them first, as the end of the function does.
  settings->gridSpacing[0] = settings->gridSpacing[1] = 1.0f;
  PlanCanvasDC canvas;
  s.dc = canvas.dc;
  const bool opening = s.kind == SlideKind::Opening;
  HPEN pen = opening ? CreatePen(PS_SOLID, 3, RGB(0, 0, 0)) : CreatePen(PS_SOLID, 1, RGB(0, 192, 128));
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(s.dc, pen);
  // Drawing the same line twice in this mode gives back the original pixels, and on a white
  // background a line shows in its pen's own colour.
  const int oldMode = SetROP2(s.dc, R2_NOTXORPEN);
  // A nonzero first short value on the excluded object's first point makes the dimension line of
  // the preview start at the wall's face instead of its centre line.
  if (s.kind != SlideKind::Opening && s.excluded && s.excluded->firstPoint && s.excluded->firstPoint->shortValues[0])
    s.startAtCentre = 0;
  if (s.kind == SlideKind::Bay) EraseCrossHairs();
  const POINT offset = GrabOffset(s, pressX, pressY);
  const POINT start = {pressX + offset.x, pressY + offset.y};
  int32_t x = 0, z = 0;
  SnapToSegment(s, start.x, start.y, &x, &z);
  ComputeJambs(s, x, z);
  // One preview is standing from here on. Each pass of the loop erases one and draws one, and the
  // draw after the loop removes the last.
  DrawPreview(s, thin, dotted);
  POINT last = entry;
  // If the buttons are already up the loop is skipped, but the jambs have been computed for the
  // press and the function returns 0.
  while (AnyMouseButtonDown()) {
    GetWindowCursorPosition(ActivePlanCanvas, &last);
    const POINT p = SlidePointer(s, last, offset, start.y);
    // The flag is raised just for this call, so the snap key is handled at this one point of each
    // poll.
    SnapTabAllowed = 1;
    HandleSnapTabKey();
    SnapTabAllowed = 0;
    int32_t nx = 0, nz = 0;
    SnapToSegment(s, p.x, p.y, &nx, &nz);
    // The comparison is between snapped points, so pointer movement that snaps to the same place
    // causes no redraw and no flicker.
    if (nx == x && nz == z) continue;
    // The old preview must go before ComputeJambs overwrites the jambs, foot and side it was drawn
    // from. In the other order the erasing draw would miss the old lines and leave both on the
    // plan.
    DrawPreview(s, thin, dotted);
    x = nx, z = nz;
    ComputeJambs(s, x, z);
    DrawPreview(s, thin, dotted);
  }
  DrawPreview(s, thin, dotted);
  SetROP2(s.dc, oldMode);
  // The pens can be deleted only once none is selected, so the old pen goes back first.
  SelectObject(s.dc, oldPen);
  for (HPEN p : {pen, thin, dotted})
    if (p) DeleteObject(p);
  settings->gridSpacing[0] = grid[0], settings->gridSpacing[1] = grid[1];
  // The result compares raw window positions, not jambs. It can be 1 when snapping kept the jambs
  // in place, and 0 when the pointer came back to its entry pixel.
  return last.x != entry.x || last.y != entry.y ? 1 : 0;
}

// The depth point at the end of an attachment slide: the foot moved the depth towards the side.
void WriteSideAndDepthPoint(const Slide& s, uint8_t* side, float* depthPoint) {
  if (side) *side = s.side;
  // The sign of the quarter turn matches the side test in ComputeFixtureJambs. On a wall along x
  // with the foot at (100, 0), side 1 and a depth of 24 give (100, -24).
  if (depthPoint) Along(s.foot, s.angle + (s.side == 1 ? kQuarterTurn : -kQuarterTurn), s.size[1], depthPoint);
}

uint8_t RunAttachmentSlide(SlideKind kind, ObjectRecord* host, OutlinePoint* a, OutlinePoint* b, float* size,
                           float available, float lower, float upper, int32_t pressX, int32_t pressY, float* jamb1,
                           float* jamb2, uint8_t hold1, uint8_t hold2, int16_t subKind, const ToolDragState* existing,
                           const OpeningData* data, const ObjectRecord* excluded, uint8_t* side, float* depthPoint) {
  if (!side || !depthPoint) return 0;
  *side = 0;
  Slide s{kind, host, a, b, size, available, lower, upper, jamb1, jamb2, hold1, hold2, subKind, existing, data,
          excluded};
  const uint8_t moved = RunSlide(s, pressX, pressY);
  // When the slide did not run, the side stays 0 and the depth point keeps the caller's values.
  if (s.dc) WriteSideAndDepthPoint(s, side, depthPoint);
  return moved;
}

}  // namespace

void ComputeOpeningJambs(const OutlinePoint* a, const OutlinePoint* b, const float* size, float, float lower,
                         float upper, int32_t x, int32_t z, float* jamb1, float* jamb2, uint8_t hold1,
                         uint8_t hold2) {
  if (!a || !b || !size || !jamb1 || !jamb2) return;
  // A pointer off the wall counts with its full distance: (100, 80) from A at (0, 0) gives 128.06,
  // not 100.
  const float c = Distance2D(a->position[0], a->position[2], float(x), float(z));
  JambsAtDistance(a, SegmentAngle(a, b), size[0], lower, upper, c, jamb1, jamb2, hold1, hold2);
}

uint8_t ComputeFixtureJambs(const OutlinePoint* a, const OutlinePoint* b, const float* size, float, float lower,
                            float upper, float x, float z, float* jamb1, float* jamb2, uint8_t hold1, uint8_t hold2,
                            float* wallAngle, float* foot) {
  if (!a || !b || !size || !jamb1 || !jamb2 || !wallAngle || !foot) return 0;
  const float angle = SegmentAngle(a, b);
  *wallAngle = angle;
  float f[2] = {0, 0};
  ProjectPointOnLine(a->position[0], a->position[2], b->position[0], b->position[2], x, z, &f[0], &f[1]);
  const float c = Distance2D(a->position[0], a->position[2], f[0], f[1]);
  JambsAtDistance(a, angle, size[0], lower, upper, c, jamb1, jamb2, hold1, hold2);
  float p0[2], p1[2];
  Along(jamb1, angle - kQuarterTurn, 100.0f, p0);
  Along(jamb1, angle + kQuarterTurn, 100.0f, p1);
  // The two probe points mirror each other across the wall line, so the nearer one tells the side
  // wherever jamb1 lies along it. A pointer exactly on the line gives 0.
  const uint8_t side = Distance2D(x, z, p1[0], p1[1]) < Distance2D(x, z, p0[0], p0[1]) ? 1 : 0;
  // The foot is taken from the finished jambs, so it follows the bounds and a held jamb. With a
  // width of 6, an upper bound of 300 and the pointer's projection at 310, the jambs are 292 and
  // 298 and the foot is 295.
  foot[0] = (jamb1[0] + jamb2[0]) / 2.0f, foot[1] = (jamb1[1] + jamb2[1]) / 2.0f;
  return side;
}

uint8_t ComputeDimensionJambs(const OutlinePoint* a, const OutlinePoint* b, float* size, float available,
                              float lower, float upper, const float* pointer, float* jamb1, float* jamb2,
                              uint8_t hold1, uint8_t hold2, float* wallAngle, float* foot) {
  if (!a || !b || !size || !pointer) return 0;
  const uint8_t side = ComputeFixtureJambs(a, b, size, available, lower, upper, pointer[0], pointer[1], jamb1, jamb2,
                                           hold1, hold2, wallAngle, foot);
  float f[2] = {0, 0};
  // The pointer is projected again because the foot returned above is the jambs' midpoint, which
  // may have been moved by the bounds. Measuring to that would give a slanted distance instead of
  // the perpendicular one.
  ProjectPointOnLine(a->position[0], a->position[2], b->position[0], b->position[2], pointer[0], pointer[1], &f[0],
                     &f[1]);
  size[1] = Distance2D(f[0], f[1], pointer[0], pointer[1]);
  return side;
}

uint8_t TrackAttachmentOnWall(ObjectRecord* host, OutlinePoint* a, OutlinePoint* b, const float* size,
                              float available, float lower, float upper, int32_t pressX, int32_t pressY,
                              float* jamb1, float* jamb2, uint8_t hold1, uint8_t hold2, int16_t kind,
                              const ToolDragState* existing, const OpeningData* existingData,
                              const ObjectRecord* excluded) {
  // Dropping the const holds only because the opening rule and its preview never write to the
  // size. A rule that writes the depth must not be reached from here.
  Slide s{SlideKind::Opening, host, a, b, const_cast<float*>(size), available, lower, upper, jamb1, jamb2, hold1,
          hold2, kind, existing, existingData, excluded};
  return RunSlide(s, pressX, pressY);
}

uint8_t AttachToWallSection(ObjectRecord* host, OutlinePoint* a, OutlinePoint* b, float* size, float available,
                            float lower, float upper, int32_t pressX, int32_t pressY, float* jamb1, float* jamb2,
                            uint8_t hold1, uint8_t hold2, int16_t subKind, const ToolDragState* existing,
                            const OpeningData* existingData, const ObjectRecord* excluded, uint8_t* side,
                            float* depthPoint) {
  return RunAttachmentSlide(SlideKind::Attachment, host, a, b, size, available, lower, upper, pressX, pressY, jamb1,
                            jamb2, hold1, hold2, subKind, existing, existingData, excluded, side, depthPoint);
}

uint8_t TrackBayOnWall(ObjectRecord* host, OutlinePoint* a, OutlinePoint* b, float* size, float available,
                       float lower, float upper, int32_t pressX, int32_t pressY, float* jamb1, float* jamb2,
                       uint8_t hold1, uint8_t hold2, int16_t subKind, const ToolDragState* existing,
                       const OpeningData* existingData, const ObjectRecord* excluded, uint8_t* side,
                       float* depthPoint) {
  // The Bay kind keeps ComputeJambs on the fixture rule even for the dimension's sub-kind, so the
  // size is not changed.
  return RunAttachmentSlide(SlideKind::Bay, host, a, b, size, available, lower, upper, pressX, pressY, jamb1, jamb2,
                            hold1, hold2, subKind, existing, existingData, excluded, side, depthPoint);
}

void DrawWallAttachmentFeedback(HDC dc, const float* jamb1, const float* foot, const float* jamb2, float wallAngle,
                                uint8_t side, int16_t subKind, ObjectRecord* wall, float width, float depth,
                                uint8_t startAtCentre) {
  const DesignSettings* s = ActiveSettings();
  if (!dc || !jamb1 || !foot || !jamb2 || !wall || wall->kind != ObjectKind::Wall || !s) return;
  const float y = foot[1];
  const float f[2] = {foot[0], foot[2]};
  // Half the wall's thickness, the distance from the centre line to a face.
  float d = DesignToPlanPoints(wall->width, s, 0) / 2.0f;
  const bool across = subKind == kSubKindWallBreak || subKind == kKindAccessory;
  // The line across reaches far past both faces so that it stands out: a half thickness of 3 gives
  // 30 to each side, 60 in all.
  if (across) d *= 10.0f;
  const float direction = wallAngle + (side == 1 ? kQuarterTurn : -kQuarterTurn);
  float p[2], q[2];
  Along(f, direction, d, p);
  Along(f, direction, -d, q);
  const auto line = [&](const float* from, const float* to) {
    DrawProjectedLine(dc, from[0], y, from[1], to[0], y, to[1], false);
  };
  // This test comes first, so a kind with a symbol template is drawn as its symbol, placed at the
  // chosen face and scaled to the width and depth.
  if (IsSymbolTemplateKind(subKind)) {
    float sx = 1, sz = 1;
    TubSymbolScale(subKind, width, depth, s, &sx, &sz);
    DrawKindSymbolTemplate(dc, 0, nullptr, direction + kQuarterTurn, p, subKind, sx, sz);
  } else if (subKind == kSubKindWallDimension) {
    float from[2] = {f[0], f[1]}, to[2];
    if (!startAtCentre) from[0] = p[0], from[1] = p[1];
    // The far end is measured from the foot in both cases. Starting at the face shortens the drawn
    // line but does not move its end.
    Along(f, direction, depth, to);
    DrawDimensionLineFeedback(dc, from, to, from, to, true, 0.0f, true, false, 0.0f, false, nullptr);
  } else if (across) {
    line(q, p);
  } else {
    line(f, p);
  }
}
