// The select tool through the plan canvas: whole-selection moves against the drawing limits,
// point drags and the selection they leave, wall ends that join, close or go back, and wall
// segments that carry the walls joined to them.
#include "tools/select_move_tool.h"

#include "builders/wall_builder.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_redraw.h"
#include "plan/testing/plan_objects.h"
#include "plan/snap.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_handlers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tool_testing::ToolCanvasTest;
using Corners = std::vector<std::array<float, 3>>;

// Fixture of the whole file. The tests derived from it drive the tool either by pointer input on
// the canvas (Drag) or by calling it directly, and compare an outline's corners from before the
// gesture with those after it.
class SelectMoveToolTest : public ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    FreeThePlan();
  }
  // The corners run along x first and then along z, starting at the low end of both: Square(-100,
  // -50, 100) covers x from -100 to 0 and z from -50 to 50. The tests count on this, since a press
  // at (-50, -50) then lies in the middle of an edge and away from every corner.
  ObjectRecord* Square(float x0, float z0, float size) {
    ObjectRecord* o = plan_testing::MakeOutline(
        ObjectKind::ClosedPolygon, {{x0, z0}, {x0 + size, z0}, {x0 + size, z0 + size}, {x0, z0 + size}}, true, floor(0));
    RecomputeObjectExtents(o);
    return o;
  }
  ObjectRecord* Wall(std::initializer_list<std::pair<float, float>> corners, bool closed = false,
                     float thickness = 8.0f) {
    return BuiltWall(corners, closed, thickness);
  }
  // A corner is stored as x, y, z, so the plan shift goes to the entries 0 and 2 and the height in
  // entry 1 stays.
  static Corners Shifted(const Corners& c, float dx, float dz) {
    Corners out = c;
    for (auto& p : out) p[0] += dx, p[2] += dz;
    return out;
  }
  int WallCount() const {
    int n = 0;
    for (ObjectRecord* o : Objects()) n += o->kind == ObjectKind::Wall;
    return n;
  }
};

TEST_F(SelectMoveToolTest, ADragOnAnEdgeMovesTheWholeObjectAsOneStep) {
  ObjectRecord* o = Square(-100, -50, 100);
  SelectPlanObject(o, 1, false);
  const Corners before = Points(o);
  // The expected shift runs from the press to the last position: 10 - (-50) = 60 in x and -20 -
  // (-50) = 30 in z. The position between them must leave no trace and no undo step of its own.
  Drag(200, {-50, -50}, {{-30, -40}, {10, -20}});
  ExpectPoints(o, Shifted(before, 60, 30));
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

TEST_F(SelectMoveToolTest, TheDrawingLimitsStopTheMove) {
  settings()->planRight = 40;
  ObjectRecord* o = Square(-100, -50, 100);
  SelectPlanObject(o, 1, false);
  const Corners before = Points(o);
  // The pointer asks for 150 in x, but the square's right edge starts at x = 0 and may go no
  // further than planRight, so the whole object stops after 40.
  Drag(200, {-50, -50}, {{-20, -50}, {100, -50}});
  ExpectPoints(o, Shifted(before, 40, 0));
}

TEST_F(SelectMoveToolTest, ASwitchedOnGuideStopsTheMoveAtIt) {
  settings()->referenceLineFlags[2] = 1;  // x
  settings()->viewReference[0] = 30;
  ObjectRecord* o = Square(-100, -50, 100);
  SelectPlanObject(o, 1, false);
  const Corners before = Points(o);
  // The same pull of 150 as against the drawing limit. The right edge starts at 0 and the guide
  // stands at x = 30, so 30 of it are left.
  Drag(200, {-50, -50}, {{-20, -50}, {100, -50}});
  ExpectPoints(o, Shifted(before, 30, 0));
}

TEST_F(SelectMoveToolTest, APointOfAFullySelectedOutlineMovesAloneAndItsNeighboursStaySelected) {
  // A diamond: its points are not the corners of its box.
  ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{-50, -100}, {0, -50}, {-50, 0}, {-100, -50}},
                                              true, floor(0));
  RecomputeObjectExtents(o);
  SelectPlanObject(o, 1, false);
  Corners want = Points(o);
  // The press is exactly on the second corner, so only that entry of the expected corners changes,
  // although the whole outline was selected before.
  Drag(200, {0, -50}, {{20, -60}, {40, -70}});
  want[1][0] = 40, want[1][2] = -70;
  ExpectPoints(o, want);
  // After the drag the moved corner (second) and its two neighbours (first and third) are
  // selected. The fourth, which is not next to it, has lost the selection it had at the press.
  const OutlinePoint* p = o->firstPoint;
  EXPECT_TRUE(p->selected);
  EXPECT_TRUE(p->next->selected);
  EXPECT_TRUE(p->next->next->selected);
  EXPECT_FALSE(p->next->next->next->selected);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

TEST_F(SelectMoveToolTest, AWallEndDroppedOnAnotherWallsEndJoinsThem) {
  ObjectRecord* w = Wall({{-200, 0}, {-100, 0}});
  ObjectRecord* v = Wall({{0, 0}, {0, 100}});
  SelectPlanObject(w, 1, false);
  // The last position is exactly the first point of the other wall. Two walls of two points become
  // one of three, because the shared corner is kept once.
  Drag(200, {-100, 0}, {{-50, 0}, {0, 0}});
  ASSERT_EQ(WallCount(), 1);
  ObjectRecord* joined = Objects().front();
  EXPECT_EQ(joined->pointCount, 3);
  // Either record may be the one that survives the join; the test deliberately leaves that open.
  EXPECT_TRUE(joined == w || joined == v);
  // The hit record names only what is left.
  EXPECT_EQ(PlanToolDrag.object, joined);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

TEST_F(SelectMoveToolTest, TheLastPointDroppedOnTheFirstClosesTheWall) {
  ObjectRecord* w = Wall({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {-100, 0}});
  SelectPlanObject(w, 1, false);
  // The fifth point is dropped on the first. The two become one corner, so the closed wall counts
  // four points and not five.
  Drag(200, {-100, 0}, {{-100, -50}, {-100, -100}});
  ASSERT_EQ(WallCount(), 1);
  EXPECT_TRUE(w->closed);
  EXPECT_EQ(w->pointCount, 4);
}

TEST_F(SelectMoveToolTest, AWallEndDroppedBesideItsNeighbourGoesBack) {
  ObjectRecord* w = Wall({{-200, 0}, {-100, 0}, {-100, 100}});
  SelectPlanObject(w, 1, false);
  const Corners before = Points(w);
  // The end is let go 10 units from its neighbour at (-100, 0). A segment that short is not kept,
  // and the end returns to (-100, 100).
  Drag(200, {-100, 100}, {{-100, 50}, {-100, 10}});
  ExpectPoints(w, before);
}

TEST_F(SelectMoveToolTest, AWallJoinedToADraggedSegmentFollowsIt) {
  ObjectRecord* w = Wall({{-200, 0}, {200, 0}});
  // This end lies 2 units off the dragged wall's centre line, inside its half thickness of 4, and
  // so counts as joined. The other wall starts 40 units away and must not move.
  ObjectRecord* near = Wall({{0, 2}, {0, 150}});
  ObjectRecord* far = Wall({{100, 40}, {100, 150}});
  SelectPlanObject(w, 1, false);
  const Corners farBefore = Points(far);
  Drag(200, {-50, 0}, {{-50, -10}, {-50, -30}});
  ExpectPoints(w, {{-200, 0, -30}, {200, 0, -30}});
  // The joined end takes the segment's shift of -30 and keeps its offset of 2: 2 - 30 = -28. Its
  // far end stays at 150, so the wall gets longer and does not slide.
  ExpectPoints(near, {{0, 0, -28}, {0, 0, 150}});
  ExpectPoints(far, farBefore);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

TEST_F(SelectMoveToolTest, ASegmentReleasedWhereItWasPressedChangesNothing) {
  ObjectRecord* w = Wall({{-200, 0}, {200, 0}});
  SelectPlanObject(w, 1, false);
  const Corners before = Points(w);
  // The pointer goes 30 units away and comes back before the release, so what counts is where the
  // button comes up and not how far the pointer has been.
  Drag(200, {-50, 0}, {{-50, -30}, {-50, 0}});
  ExpectPoints(w, before);
}

TEST_F(SelectMoveToolTest, ASegmentOfAFullySelectedWallOfThreePointsMovesTheWholeWall) {
  ObjectRecord* w = Wall({{-200, 0}, {0, 0}, {0, 150}});
  SelectPlanObject(w, 1, false);
  const Corners before = Points(w);
  // All three points take the full shift of (20, -30), the part along the pressed segment
  // included, and so does the end at (0, 150) that is not on that segment.
  Drag(200, {-100, 0}, {{-100, -10}, {-80, -30}});
  ExpectPoints(w, Shifted(before, 20, -30));
}

TEST_F(SelectMoveToolTest, AWallEndDroppedOnNothingReachesTheWallItPointsAt) {
  ObjectRecord* w = Wall({{-200, 0}, {-100, 0}});
  Wall({{0, -100}, {0, 100}}, false, 16.0f);
  SelectPlanObject(w, 1, false);
  // The drop at x = -15 touches nothing. The other wall is 16 thick and centred on x = 0, so its
  // near face is at x = -8, and the end is carried on to that face, not to the centre line.
  Drag(200, {-100, 0}, {{-60, 0}, {-15, 0}});
  ExpectPoints(w, {{-200, 0, 0}, {-8, 0, 0}});
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

// Calls of the tool itself, as the drag protocol makes them: the press, a move to `to`, the
// release there.
class SelectMoveCallsTest : public SelectMoveToolTest {
 protected:
  // The view angles, the orientation, the drag record and the settings outlive a single test, so
  // they are put back to the plan view before the base class takes its own part down.
  void TearDown() override {
    ViewTransform.tiltAngle = 90.0f, ViewTransform.rotationAngle = 0.0f;
    settings()->viewOrientation = 2;
    PlanToolDrag = ToolDragState{};
    SelectMoveToolTest::TearDown();
  }
  // Plays one gesture without the canvas. It fills the parts of the drag context that the canvas
  // would fill: the press point goes to anchorPoint and to the first three floats of dragTrack,
  // the current point to upPoint and the next three. DragStartBox is not touched, so a test that
  // needs it sets it beforehand.
  void Gesture(ObjectRecord* hit, std::array<float, 3> at, std::array<float, 3> to, uint8_t keys) {
    PlanToolDrag = ToolDragState{};
    PlanToolDrag.hit = 1;
    PlanToolDrag.object = hit;
    PlanConstraintKeys = keys;
    PlanDragContext& d = TheDragContext;
    std::copy(at.begin(), at.end(), d.anchorPoint);
    std::copy(at.begin(), at.end(), d.upPoint);
    std::copy(at.begin(), at.end(), d.dragTrack);
    std::copy(at.begin(), at.end(), d.dragTrack + 3);
    SelectMoveTool(at[0], at[1], at[2], 1);
    phaseOneDragging_ = PlanToolDragging;
    SelectMoveTool(at[0], at[1], at[2], 2);
    // The context must hold the new position before the call that reports it, because the tools
    // read the pointer from there as well as from their arguments.
    std::copy(to.begin(), to.end(), d.dragTrack + 3);
    std::copy(to.begin(), to.end(), d.upPoint);
    SelectMoveTool(to[0], to[1], to[2], 2);
    // Taken before the release, so that a state ended by the move can be told from one that is
    // ended only by phase 3.
    afterMoveDragging_ = PlanToolDragging;
    SelectMoveTool(to[0], to[1], to[2], 3);
    PlanConstraintKeys = 0;
  }
  uint8_t phaseOneDragging_ = 0, afterMoveDragging_ = 0;
};

TEST_F(SelectMoveCallsTest, CtrlInAnElevationMovesOnlyUpAndGivesTheOrientationBack) {
  settings()->viewOrientation = 3;
  ViewTransform.tiltAngle = 0.0f, ViewTransform.rotationAngle = 90.0f;
  ObjectRecord* o = Square(-100, -50, 100);
  SelectPlanObject(o, 1, false);
  // The box starts inside out, its lows at 32000 and its highs at -32000, so that the first
  // extents added to it replace every entry.
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  AccumulateLevelBoxExtents(design_->firstFloor, true, box);
  std::copy(box, box + 6, DragStartBox);
  const Corners before = Points(o);
  // The pointer moves by -40 in y and by 30 in z. With Ctrl down only the -40 may arrive, and the
  // orientation of 3 must be back after the release.
  Gesture(o, {0, 0, 0}, {0, -40, 30}, kCtrlKeyBit);
  Corners want = before;
  for (auto& p : want) p[1] -= 40;
  ExpectPoints(o, want);
  EXPECT_EQ(settings()->viewOrientation, 3);
}

// A gesture on nothing (a rubber band) ends the dragging state too: left set, the plan would
// draw no edge dimensions until an object was dragged.
TEST_F(SelectMoveCallsTest, AGestureOnNothingEndsTheDraggingState) {
  Gesture(nullptr, {-50, 0, -50}, {10, 0, -20}, 0);
  EXPECT_EQ(phaseOneDragging_, 1);
  EXPECT_EQ(PlanToolDragging, 0);
}

TEST_F(SelectMoveCallsTest, RoutedKindsChangeNothingAfterThePress) {
  for (int16_t kind : {16, 17, 56, 157, 58, 53}) {
    SCOPED_TRACE(kind);
    ObjectRecord* o = Square(-100, -50, 100);
    // The kind is changed only after the outline is built, so each round has the same ordinary
    // square and only the routing by kind differs.
    o->kind = kind;
    SelectPlanObject(o, 1, false);
    const Corners before = Points(o);
    Gesture(o, {-50, 0, -50}, {10, 0, -20}, 0);
    ExpectPoints(o, before);
    EXPECT_EQ(phaseOneDragging_, 1);
    // For these kinds the dragging state is already over after the move, before the release is
    // reported.
    EXPECT_EQ(afterMoveDragging_, 0);
    // Freed within the round, so that the next kind is tried on a plan without this object.
    FreeObject(o);
  }
}

// A freehand roof about the origin with its direction line along x, the line's second point
// pressed; the pointer then goes through `path` (logical units) and the button comes up.
class RoofDirectionTest : public SelectMoveToolTest {
 protected:
  // The routine under test runs its own loop until the button comes up, so the moves and the
  // release have to be injected before it is called; injected afterwards, they would never be
  // reached.
  void TurnTo(const std::vector<POINT>& path) {
    roof_ = plan_testing::MakeOutline(ObjectKind::FreehandRoof, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}},
                                      true, floor(0));
    RecomputeObjectExtents(roof_);
    line_ = plan_testing::MakeOutline(58, {{-40, 0}, {40, 0}}, false, nullptr);
    // The line is made without a floor and hung under the roof, which is how the routine gets from
    // the pressed line to the roof it turns about.
    AppendChildObject(line_, roof_);
    PlanToolDrag = ToolDragState{};
    PlanToolDrag.hit = 1;
    PlanToolDrag.object = line_;
    PlanToolDrag.firstPoint = line_->firstPoint->next;
    const POINT start = Client({40, 0});
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, start.x, start.y);
    casarix::FlushInjected();
    for (POINT p : path) {
      const POINT c = Client(p);
      for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
    }
    const POINT end = path.empty() ? start : Client(path.back());
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, end.x, end.y);
    DragFreehandRoofDirection();
    casarix::FlushInjected();
    PlanToolDrag = ToolDragState{};
  }
  ObjectRecord* roof_ = nullptr;
  ObjectRecord* line_ = nullptr;
};

TEST_F(RoofDirectionTest, TheLineTurnsInFifteenDegreeStepsAboutTheCentre) {
  // The last position (30, 33) lies at about 47.7 degrees, and the nearest step is 45. The line
  // keeps its half length of 40 whatever the pointer's distance, so each end is 40 * 0.7071 =
  // 28.28 from the centre on both axes.
  TurnTo({{35, 10}, {30, 33}});
  const float h = 40.0f * 0.70710678f;
  ExpectPoints(line_, {{-h, 0, -h}, {h, 0, h}});
  // Plan angles grow toward -z: the step of 315 degrees points to +x, +z.
  EXPECT_FLOAT_EQ(roof_->kindValues[0], 315.0f);
  EXPECT_TRUE(IsObjectSelected(line_));
}

TEST_F(RoofDirectionTest, APressWithoutMovementChangesNothing) {
  // With an empty path the button comes up where it went down, and the line must not even be
  // snapped to a step.
  TurnTo({});
  ExpectPoints(line_, {{-40, 0, 0}, {40, 0, 0}});
}

}  // namespace
