// The snap engine: direction steps, the cursor bands and the active tool's constraints.
#include "plan/snap.h"

#include "core/records/design.h"
#include "core/geometry/plan_zoom.h"
#include "core/testing/design_fixture.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_canvas.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/cursor.h"
#include "tools/plan_drag_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

class SnapTest : public ::testing::Test {
 protected:
  // Zoom 1, a view straight down and an origin at zero make canvas and design coordinates equal,
  // so the tests can give cursor positions directly in plan units. PlanDragMoved starts at 1
  // because a drag that has not moved is left unstepped, which would hide the results most tests
  // look for.
  void SetUp() override {
    settings()->unitKind = UnitInches;
    settings()->planScale = 36.0f;  // one inch is two plan units
    settings()->snapToGrid = 0;
    settings()->snapIncrement[0] = settings()->snapIncrement[1] = 6.0f;  // 12 plan units
    settings()->planZoom = 1.0f;
    savedView_ = ViewTransform;
    ViewTransform.cosTilt = 0.0f, ViewTransform.sinTilt = 1.0f;  // looking straight down
    ViewTransform.cosRotation = 1.0f, ViewTransform.sinRotation = 0.0f;
    ViewTransform.origin[0] = ViewTransform.origin[1] = ViewTransform.origin[2] = 0.0f;
    ViewTransform.perspective = 0;
    savedTool_ = ActiveToolId;
    TheSnapContext = SnapContext{};
    TheDragContext = PlanDragContext{};
    PlanConstraintKeys = 0;
    PlanDragMoved = 1;
    CrossHairSnapping = 0;
  }
  // The view, the tool and the snap state are globals that outlive the fixture, so a test that
  // turns the view or changes the tool must not pass that on to the next one.
  void TearDown() override {
    ViewTransform = savedView_;
    ActiveToolId = savedTool_;
    TheSnapContext = SnapContext{};
    PlanConstraintKeys = 0;
    PlanDragMoved = 0;
  }
  DesignSettings* settings() { return design_.settings(); }

  ScopedActiveDesign design_;
  ViewTransformState savedView_{};
  int32_t savedTool_ = -1;
};

// The design's z grows downwards on screen, so it is negated to count angles counter-clockwise.
// atan2 gives -180 to 180, which is moved to 0 to 360: the point (0, 100) gives -90 and so 270.
float DegreesOf(float x, float z) {
  float d = std::atan2(-z, x) * 180.0f / kPi;
  return d < 0.0f ? d + 360.0f : d;
}

TEST_F(SnapTest, StepsRoundHalfAwayFromZeroAndAFullTurnIsNoTurn) {
  // The point at `degrees` (counter-clockwise on screen, z down) and 100 plan units from the
  // anchor at (50, 50) lands on `snapped` at the same length.
  const struct { float degrees, snapped; } cases[] = {
      {0.0f, 0.0f},     {2.4f, 0.0f},     {2.6f, 5.0f},     {7.4f, 5.0f},     {7.6f, 10.0f},
      {92.6f, 95.0f},   {182.4f, 180.0f}, {270.0f, 270.0f}, {357.4f, 355.0f}, {357.6f, 0.0f},
      {359.9f, 0.0f},
  };
  // The steps are 5 degrees: 2.4 is 0.48 of a step and goes to 0, 2.6 is 0.52 and goes to 5. 357.6
  // is 71.52 steps, which rounds to 72, a full turn, and must come out as 0.
  for (const auto& c : cases) {
    const float r = c.degrees * kPi / 180.0f;
    float x = 50.0f + 100.0f * std::cos(r), z = 50.0f - 100.0f * std::sin(r);
    AngleStepSnap(50.0f, 50.0f, &x, &z, 0, 0);
    // A tiny negative angle plus 360 rounds to exactly 360 in a float, so a point that snapped to
    // 0 degrees can read as 360. Both mean the same direction and are compared as 0.
    EXPECT_NEAR(DegreesOf(x - 50.0f, z - 50.0f) == 360.0f ? 0.0f : DegreesOf(x - 50.0f, z - 50.0f),
                c.snapped, 1e-3f) << c.degrees;
    EXPECT_NEAR(std::hypot(x - 50.0f, z - 50.0f), 100.0f, 1e-3f) << c.degrees;
    EXPECT_NEAR(TheSnapContext.lastSnapAngle, c.snapped * kPi / 180.0f, 1e-5f) << c.degrees;
    // The stored angle has to stay below a full turn as well; without this check a value of 360
    // degrees for the last rows would be caught only by the comparison above.
    EXPECT_LT(TheSnapContext.lastSnapAngle, 2.0f * kPi - 1e-3f);
  }
}

TEST_F(SnapTest, ShiftCtrlTheGridAndAnUnmovedDragChangeTheStep) {
  const float r = 12.0f * kPi / 180.0f;  // steps to 10 degrees
  // 35.9 lies just short of three grid steps of 12, so rounding down gives 24 while rounding to
  // the nearest step would give 36. The grid row below tells the two apart.
  const float px = 35.9f * std::cos(r), pz = -35.9f * std::sin(r);
  struct Case {
    const char* name;
    uint8_t keys, moved, grid, force;
    // In radians, put into the context before the call. Being non-zero, it lets the rows without a
    // step show that the angle is reset to 0, and the ctrl row show that the earlier angle is used
    // again.
    float lastAngle;
    float wantDegrees;  // -1: not stepped
    float wantLength;
    float wantLastAngle;
  } cases[] = {
      {"free", 0, 1, 0, 0, 0.0f, 10.0f, 35.9f, 10.0f},
      {"grid rounds the length down", 0, 1, 1, 0, 0.0f, 10.0f, 24.0f, 10.0f},
      {"not moved", 0, 0, 0, 0, 1.0f, -1.0f, 35.9f, 0.0f},
      {"shift", kShiftKeyBit, 1, 0, 0, 1.0f, -1.0f, 35.9f, 0.0f},
      {"shift forced", kShiftKeyBit, 1, 0, 1, 1.0f, 10.0f, 35.9f, 10.0f},
      {"ctrl keeps the angle", kCtrlKeyBit, 1, 0, 0, 45.0f * kPi / 180.0f, 45.0f, 35.9f, 45.0f},
  };
  for (const Case& c : cases) {
    PlanConstraintKeys = c.keys;
    PlanDragMoved = c.moved;
    settings()->snapToGrid = c.grid;
    TheSnapContext.lastSnapAngle = c.lastAngle;
    // The point is passed in and out through the same variables, so each row needs a fresh copy of
    // the start point.
    float x = px, z = pz;
    AngleStepSnap(0.0f, 0.0f, &x, &z, c.force, 0);
    if (c.wantDegrees < 0.0f) {
      EXPECT_FLOAT_EQ(x, px) << c.name;
      EXPECT_FLOAT_EQ(z, pz) << c.name;
    } else {
      EXPECT_NEAR(DegreesOf(x, z), c.wantDegrees, 1e-3f) << c.name;
      EXPECT_NEAR(std::hypot(x, z), c.wantLength, 1e-3f) << c.name;
    }
    EXPECT_NEAR(TheSnapContext.lastSnapAngle, c.wantLastAngle * kPi / 180.0f, 1e-5f) << c.name;
  }
}

TEST_F(SnapTest, LongStepLengthsDoNotWrapAtSixteenBits) {
  // The stepped length was cut to 16 bits before the grid rounding, so a length of 70000 plan
  // units came out near 4464.
  settings()->snapToGrid = 1;
  float x = 70000.0f, z = 0.0f;
  AngleStepSnap(0.0f, 0.0f, &x, &z, 0, 0);
  // 70000 / 12 is 5833.3, so 5833 whole steps remain and give 69996.
  EXPECT_FLOAT_EQ(x, 69996.0f);
  EXPECT_NEAR(z, 0.0f, 1e-3f);
}

TEST_F(SnapTest, TheVariantsStepOnlyWhenTheirConditionHolds) {
  // 33 degrees goes to 35 in steps of 5 and to 0 in steps of 90, so the wanted angle also shows
  // which step was used.
  const float r = 33.0f * kPi / 180.0f;
  const float px = 100.0f * std::cos(r), pz = -100.0f * std::sin(r);
  struct Case {
    const char* name;
    int variant;  // 0 polylines, 1 by 90 degrees
    uint8_t drawing, keys;
    float wantDegrees;  // -1: not stepped
  } cases[] = {
      {"polyline drawing", 0, 1, 0, 35.0f},
      {"polyline not drawing", 0, 0, 0, -1.0f},
      {"by 90 without shift", 1, 0, 0, -1.0f},
      {"by 90 with shift", 1, 0, kShiftKeyBit, 0.0f},
  };
  for (const Case& c : cases) {
    TheSnapContext.outlineDrawing = c.drawing;
    PlanConstraintKeys = c.keys;
    float x = px, z = pz;
    if (c.variant == 0) AngleStepSnapForPolylines(0.0f, 0.0f, &x, &z, 0, 0);
    else AngleStepSnapBy(0.0f, 0.0f, &x, &z, 0, 0, 90);
    if (c.wantDegrees < 0.0f) {
      EXPECT_FLOAT_EQ(x, px) << c.name;
    } else {
      EXPECT_NEAR(DegreesOf(x, z), c.wantDegrees, 1e-3f) << c.name;
    }
  }
}

TEST_F(SnapTest, CursorBandsAreTakenInRowOrder) {
  // Each band edge from both sides; the rows overlap by 0.1 degree and the first row wins.
  const struct { float degrees; LPCSTR cursor; } cases[] = {
      {0.0f, IDC_SIZEWE},     {22.45f, IDC_SIZEWE},   {22.52f, IDC_SIZENESW}, {67.48f, IDC_SIZENESW},
      {67.55f, IDC_SIZENS},   {112.45f, IDC_SIZENS},  {112.52f, IDC_SIZENWSE}, {157.48f, IDC_SIZENWSE},
      {157.55f, IDC_SIZEWE},  {202.45f, IDC_SIZEWE},  {202.52f, IDC_SIZENESW}, {247.48f, IDC_SIZENESW},
      {247.55f, IDC_SIZENS},  {292.45f, IDC_SIZENS},  {292.52f, IDC_SIZENWSE}, {337.48f, IDC_SIZENWSE},
      {337.55f, IDC_SIZEWE},  {359.0f, IDC_SIZEWE},   {-30.0f, IDC_SIZEWE},    {400.0f, IDC_SIZEWE},
      {std::nanf(""), IDC_CROSS},
  };
  // Taken into one turn, -30 and 400 degrees would be 330 and 40 and get diagonal cursors. The
  // east-west cursor wanted for them shows that angles outside the bands are not wrapped, and a
  // NaN, which compares false with every band edge, gets the cross.
  for (const auto& c : cases) {
    // The arrow is set before each row, so that a call which sets no cursor cannot pass on the one
    // left by the row before.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SetSnapCursor(c.degrees * kPi / 180.0f, 0);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.degrees;
  }
  // An angle of 1 radian is about 57 degrees and would take a diagonal cursor; the second argument
  // overrides the bands. CrossHairSnapping does the same below for angle 0, which otherwise gives
  // the east-west cursor.
  SetSnapCursor(1.0f, 1);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEALL));
  CrossHairSnapping = 1;
  SetSnapCursor(0.0f, 0);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEALL));
  CrossHairSnapping = 0;
}

TEST_F(SnapTest, CanvasPointsBecomeDesignPointsByTheViewAndZoom) {
  // With no tool active no constraint moves the point, so only the conversion itself is measured.
  ActiveToolId = -1;
  settings()->planZoom = 2.0f;
  ViewTransform.origin[0] = 10.0f, ViewTransform.origin[2] = 20.0f;
  float x = -1.0f, y = -1.0f, z = -1.0f;
  // The origin is added first and the zoom divided out afterwards: (30 + 10) / 2 = 20 and (40 +
  // 20) / 2 = 30. With a last argument of 0 the division is left out and the sums 40 and 60
  // remain.
  SnapPoint(30, 40, &x, &y, &z, 1, nullptr, 1);
  EXPECT_FLOAT_EQ(x, 20.0f);
  EXPECT_FLOAT_EQ(z, 30.0f);
  SnapPoint(30, 40, &x, &y, &z, 1, nullptr, 0);
  EXPECT_FLOAT_EQ(x, 40.0f);
  EXPECT_FLOAT_EQ(z, 60.0f);
}

TEST_F(SnapTest, ViewPointsLandOnTheViewsWorkingPlane) {
  // A front view (no tilt) of the plane z = 40 in view coordinates: the depth comes from the
  // plane, then the point is turned back and the zoom taken out.
  ViewTransform.cosTilt = 1.0f, ViewTransform.sinTilt = 0.0f;
  // The first three values are the plane's normal and the fourth its distance along it, in view
  // coordinates that still contain the zoom.
  const float plane[4] = {0.0f, 0.0f, 1.0f, 40.0f};
  std::copy(plane, plane + 4, ViewTransform.viewPlane);
  settings()->planZoom = 2.0f;
  float x = 0, y = 0, z = 0;
  // All three results are halved by the zoom of 2, the depth too: 30, -10 and 40 become 15, -5 and
  // 20. The call with 0 at the end keeps the depth of 40.
  ViewPointToDesign(30.0f, -10.0f, &x, &y, &z, 1);
  EXPECT_FLOAT_EQ(x, 15.0f);
  EXPECT_FLOAT_EQ(y, -5.0f);
  EXPECT_FLOAT_EQ(z, 20.0f);
  ViewPointToDesign(30.0f, -10.0f, &x, &y, &z, 0);
  EXPECT_FLOAT_EQ(z, 40.0f);
}

TEST_F(SnapTest, ToolsConstrainByTheirClass) {
  settings()->snapToGrid = 1;
  TheDragContext.anchorPoint[0] = 0.0f, TheDragContext.anchorPoint[2] = 0.0f;
  struct Case {
    const char* name;
    int32_t tool;
    uint8_t keys, allowSnap;
    LONG wx, wy;
    float wantX, wantZ;
  } cases[] = {
      {"no tool", -1, 0, 1, 17, 31, 17.0f, 31.0f},
      {"rotate", 202, 0, 1, 17, 31, 17.0f, 31.0f},
      {"other: grid", 5000, 0, 1, 17, 31, 12.0f, 36.0f},
      {"other without snapping", 5000, 0, 0, 17, 31, 17.0f, 31.0f},
      {"fillet: nothing", 7910, 0, 1, 17, 31, 17.0f, 31.0f},
      {"rectangle with shift: grid, then a square", 7700, kShiftKeyBit, 1, 20, 31, 24.0f, 24.0f},
      {"rectangle without shift: grid", 7700, 0, 1, 20, -31, 24.0f, -36.0f},
      {"rectangle square upwards", 7700, kShiftKeyBit, 1, 20, -31, 24.0f, -24.0f},
      {"line: grid then a step", 7702, 0, 1, 100, 3, 96.0f, 0.0f},
  };
  // Here the grid rounds to the nearest step: 17 is 1.42 steps and gives 12, 31 is 2.58 steps and
  // gives 36. For the square, (20, 31) first becomes (24, 36), then both sides take the shorter
  // length of 24, each with its own sign. The line's (100, 3) goes to (96, 0), which already lies
  // on a step.
  for (const Case& c : cases) {
    ActiveToolId = c.tool;
    PlanConstraintKeys = c.keys;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    SnapPoint(c.wx, c.wy, &x, &y, &z, c.allowSnap, nullptr, 1);
    EXPECT_NEAR(x, c.wantX, 1e-3f) << c.name;
    EXPECT_NEAR(z, c.wantZ, 1e-3f) << c.name;
  }
}

TEST_F(SnapTest, WithoutADesignTheOutputsStayAsTheyWere) {
  DesignRecord* saved = ActiveDesign;
  ActiveDesign = nullptr;
  // Three different values, none of them zero, so that a cleared or swapped output would show.
  float x = 5.0f, y = 6.0f, z = 7.0f;
  SnapPoint(30, 40, &x, &y, &z, 1, nullptr, 1);
  // Put back before the checks, because the fixture's design is still in use after this test body.
  ActiveDesign = saved;
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(y, 6.0f);
  EXPECT_EQ(z, 7.0f);
}

}  // namespace

namespace {

using plan_testing::MakeOutline;
using plan_testing::MakeWall;

// Counts from 0 along the next links and returns null when the chain ends first. It does not put
// the first point in place of a missing one, even for a closed outline.
OutlinePoint* PointAt(ObjectRecord* o, int n) {
  OutlinePoint* p = o->firstPoint;
  while (p && n-- > 0) p = p->next;
  return p;
}

// The order is x and z of the segment's first end, then x and z of its second.
void ExpectEnds(std::array<float, 4> want) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(TheSnapContext.segmentDragEnds[i], want[i], 1e-3f) << i;
}

// Adds a closed floor outline of 100 by 100 to the plain snap set-up, with tool 200 active. Its
// points count from 0 at (0, 0) through (100, 0) and (100, 100) to 3 at (0, 100); the tests
// address them by these numbers.
class DraggedPointTest : public SnapTest {
 protected:
  void SetUp() override {
    SnapTest::SetUp();
    ActiveToolId = 200;
    floor_ = design_.design()->workingFloor;
    square_ = MakeOutline(ObjectKind::Floor, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, floor_);
  }
  // Builds the drag state by hand instead of picking with the cursor. A point drag fills only
  // firstPoint; pointHit and edgeHit tell it from a segment drag.
  ToolDragState PointDrag(ObjectRecord* o, int n) {
    ToolDragState d{};
    d.hit = 1, d.pointHit = 1, d.object = o, d.firstPoint = PointAt(o, n);
    return d;
  }
  // Needs an n that has a point after it, since PointAt does not go round to the first point for
  // the closing edge.
  ToolDragState SegmentDrag(ObjectRecord* o, int n) {
    ToolDragState d{};
    d.hit = 1, d.edgeHit = 1, d.object = o, d.firstPoint = PointAt(o, n), d.secondPoint = PointAt(o, n + 1);
    return d;
  }
  LayerRecord* floor_ = nullptr;
  ObjectRecord* square_ = nullptr;
};

TEST_F(DraggedPointTest, APointSlidesAlongOneEdgeWhileTheOtherSteps) {
  ObjectRecord* open = MakeOutline(ObjectKind::PropertyLine, {{0, 0}, {100, 0}}, false, floor_);
  struct Case {
    const char* name;
    ObjectRecord* object;
    int point;
    uint8_t keys, grid, moved;
    float curveNext;  // an out-handle on the next point
    float cursorX, cursorZ;
    float wantX, wantZ;
  } cases[] = {
      // The edge to (0, 100) keeps its direction; the edge from (100, 0) steps to 285 degrees.
      {"both neighbours straight", square_, 2, 0, 0, 1, 0.0f, 130, 112, 126.795f, 100.0f},
      {"shift: grid only", square_, 2, kShiftKeyBit, 1, 1, 0.0f, 130, 112, 132.0f, 108.0f},
      {"curved neighbour: grid only", square_, 2, 0, 1, 1, 5.0f, 130, 112, 132.0f, 108.0f},
      {"not moved", square_, 2, 0, 1, 0, 0.0f, 130, 112, 130.0f, 112.0f},
      {"open end steps from its one neighbour", open, 1, 0, 0, 1, 0.0f, 150, 3, 150.03f, 0.0f},
  };
  // In the first row the cursor is 30 across and 112 down from (100, 0), at about 285 degrees. The
  // line at 285 degrees from there meets the kept edge z = 100 at x = 100 + 100 / tan 75 =
  // 126.795. On the grid, 130 and 112 go to 132 and 108. The open end turns to 0 degrees and keeps
  // its length, the root of 150² + 3², or 150.03.
  for (const Case& c : cases) {
    PlanConstraintKeys = c.keys;
    settings()->snapToGrid = c.grid;
    PlanDragMoved = c.moved;
    ToolDragState drag = PointDrag(c.object, c.point);
    // The last point has no next link, so its neighbour is the outline's first point; for the open
    // line that is its only neighbour.
    OutlinePoint* next = drag.firstPoint->next ? drag.firstPoint->next : c.object->firstPoint;
    next->outHandle[0] = c.curveNext;
    TheDragContext.anchorPoint[0] = drag.firstPoint->position[0], TheDragContext.anchorPoint[2] = drag.firstPoint->position[2];
    float x = 0, y = 0, z = 0;
    SnapPoint(LONG(c.cursorX), LONG(c.cursorZ), &x, &y, &z, 1, &drag, 1);
    EXPECT_NEAR(x, c.wantX, 2e-2f) << c.name;
    EXPECT_NEAR(z, c.wantZ, 2e-2f) << c.name;
    // The rows share their objects, so a handle left set would make the following rows' edges
    // curved.
    next->outHandle[0] = 0.0f;
  }
}

TEST_F(DraggedPointTest, ASegmentMovesAcrossAndRefusesCollapsingEdges) {
  ToolDragState drag = SegmentDrag(square_, 1);  // (100, 0) to (100, 100)
  // A floor's segment drag goes through the select tool itself, which calls this.
  float x = 130, z = 55;
  // The press was at (100, 50), so the cursor has moved 30 across the segment and 5 along it. Both
  // ends take the 30 and ignore the 5, while x and z still return the cursor's own position.
  SnapDraggedPointAngle(&drag, 100, 50, &x, &z);
  const float* ends = TheSnapContext.segmentDragEnds;
  ExpectEnds({130, 0, 130, 100});
  EXPECT_FLOAT_EQ(x, 130.0f);
  EXPECT_FLOAT_EQ(z, 55.0f);

  // The neighbouring edges would be 10 long: on the first move the segment stays where it was
  // at the press, later where it was shown last.
  x = 10, z = 50;
  SnapDraggedPointAngle(&drag, 100, 50, &x, &z);
  EXPECT_EQ(std::vector<float>(ends, ends + 4), (std::vector<float>{100, 0, 100, 100}));
  EXPECT_EQ(std::vector<float>(TheSnapContext.previousSegmentDragEnds, TheSnapContext.previousSegmentDragEnds + 4),
            (std::vector<float>{100, 0, 100, 100}));
  const float shown[4] = {120, 0, 120, 100};
  // The accepted move to 130 did not serve as the previous position, since the refusal after it
  // went back to 100. The test therefore writes the ends shown last itself, and the next refusal
  // must return 120.
  std::copy(shown, shown + 4, TheSnapContext.previousSegmentDragEnds);
  x = 10, z = 50;
  SnapDraggedPointAngle(&drag, 100, 50, &x, &z);
  EXPECT_EQ(std::vector<float>(ends, ends + 4), (std::vector<float>{120, 0, 120, 100}));
}

TEST_F(DraggedPointTest, ATwoPointSegmentMovesByWholeGridSteps) {
  ObjectRecord* open = MakeOutline(ObjectKind::PropertyLine, {{0, 0}, {100, 0}}, false, floor_);
  settings()->snapToGrid = 1;
  ToolDragState drag = SegmentDrag(open, 0);
  float x = 50, z = 37;
  // 37 is 3.08 grid steps, so both ends move by three whole steps to 36. The rounding applies to
  // the segment only; z comes back as 37.
  SnapDraggedPointAngle(&drag, 50, 0, &x, &z);
  ExpectEnds({0, 36, 100, 36});
  EXPECT_NEAR(z, 37.0f, 1e-3f);
}

TEST_F(DraggedPointTest, AWallToolOverASelectedWallPointTurnsToTheSelectTool) {
  ObjectRecord* wall = MakeWall(floor_, {{0, 0}, {200, 0}}, false, 8.0f);
  ActiveToolId = 7050;
  SnapTemporarySelect = 0;
  // Emptied so that a hit found below can only come from the calls themselves. They pass no drag
  // state, and the result appears in this global one.
  PlanToolDrag = ToolDragState{};
  float x = 0, y = 0, z = 0;
  SnapPoint(1, 1, &x, &y, &z, 1, nullptr, 1);
  EXPECT_EQ(ActiveToolId, 7050);  // not selected: picked up, tool kept
  EXPECT_EQ(PlanToolDrag.hit, 1);
  EXPECT_EQ(PlanToolDrag.firstPoint, wall->firstPoint);

  // Far from the wall the earlier hit must be dropped, or the tool would go on holding a point
  // that is no longer under the cursor.
  SnapPoint(100, 300, &x, &y, &z, 1, nullptr, 1);
  EXPECT_EQ(PlanToolDrag.hit, 0);

  // The selected flag is the only difference from the first call at the same place, so it alone
  // causes the change of tool. The replaced tool's id is kept in SnapRememberedTool.
  wall->firstPoint->selected = 1;
  SnapPoint(1, 1, &x, &y, &z, 1, nullptr, 1);
  EXPECT_EQ(ActiveToolId, 200);
  EXPECT_EQ(SnapTemporarySelect, 1);
  EXPECT_EQ(SnapRememberedTool, 7050);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  // TearDown does not reset these two, and the drag state still points at this test's wall.
  SnapTemporarySelect = 0;
  PlanToolDrag = ToolDragState{};
}

}  // namespace
