// Stretching and turning the selection in the plan and the elevations, with Shift and Ctrl:
// where its points end up (the operation's factors, fixed point, turn and centre), the view
// orientation given back, a flat axis that stays finite; and the marquee's selection.
#include "tools/selection_transforms.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_view.h"
#include "plan/snap.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_handlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tool_testing::ToolCanvasTest;
using Corners = std::vector<std::array<float, 3>>;
constexpr float kDegree = 3.14159265358979f / 180.0f;

class SelectionTransformsTest : public ToolCanvasTest {
 protected:
  void TearDown() override {
    ViewTransform.tiltAngle = 90.0f, ViewTransform.rotationAngle = 0.0f;
    settings()->viewOrientation = 2;
    ToolCanvasTest::TearDown();
  }
  // A closed outline of the corners (x, y, z), selected, and the selection's box as the canvas
  // keeps it for the drag.
  ObjectRecord* Selected(const Corners& corners) {
    ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{0, 0}}, true, floor(0));
    FreeOutlinePoints(o);
    for (const auto& c : corners) AppendOutlinePoint(CreatePointAt(c[0], c[1], c[2]), o);
    RecomputeObjectExtents(o);
    SetListSelection(design_->firstFloor, 1, false);
    float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    AccumulateLevelBoxExtents(design_->firstFloor, true, box);
    std::copy(box, box + 6, DragStartBox);
    return o;
  }
  // The view of an elevation: the orientation of its axes and the angles the view command is
  // read from.
  void View(int16_t orientation, float tilt, float rotation) {
    settings()->viewOrientation = orientation;
    ViewTransform.tiltAngle = tilt, ViewTransform.rotationAngle = rotation;
  }
  // A press at `at`, one move to `to` and the release there, with the keys held.
  template <typename Tool>
  void Gesture(Tool tool, std::array<float, 3> at, std::array<float, 3> to, uint8_t keys) {
    PlanToolDrag = ToolDragState{};
    PlanToolDrag.hit = 1;
    PlanConstraintKeys = keys;
    PlanDragContext& d = TheDragContext;
    std::copy(at.begin(), at.end(), d.anchorPoint);
    std::copy(at.begin(), at.end(), d.upPoint);
    std::copy(at.begin(), at.end(), d.dragTrack);
    std::copy(at.begin(), at.end(), d.dragTrack + 3);
    tool(at, 1);
    tool(at, 2);
    std::copy(to.begin(), to.end(), d.dragTrack + 3);
    std::copy(to.begin(), to.end(), d.upPoint);
    tool(to, 2);
    tool(to, 3);
    PlanConstraintKeys = 0;
  }
  void Stretch(std::array<float, 3> at, std::array<float, 3> to, uint8_t keys = 0) {
    Gesture([](std::array<float, 3>, int16_t phase) { StretchSelectionTool(0, 0, phase); }, at, to, keys);
  }
  void Rotate(std::array<float, 3> at, std::array<float, 3> to, uint8_t keys = 0) {
    Gesture([](std::array<float, 3> p, int16_t phase) { RotateTool(p[0], p[1], p[2], phase); }, at, to, keys);
  }
};

const Corners kSquare{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
// Upright in the front view: 100 wide, 50 high (y grows downward).
const Corners kUpright{{0, 0, 0}, {100, 0, 0}, {100, -50, 0}, {0, -50, 0}};

TEST_F(SelectionTransformsTest, StretchMovesTheSideOppositeTheFixedOne) {
  struct Case {
    const char* name;
    int16_t orientation;
    float tilt, rotation;
    Corners shape;
    std::array<float, 3> press, release;
    uint8_t keys;
    Corners result;
  } cases[] = {
      {"plan, far corner", 2, 90, 0, kSquare, {100, 0, 100}, {150, 0, 120}, 0,
       {{0, 0, 0}, {150, 0, 0}, {150, 0, 120}, {0, 0, 120}}},
      {"plan, near corner: the far side stays", 2, 90, 0, kSquare, {0, 0, 0}, {-50, 0, 0}, 0,
       {{-50, 0, 0}, {100, 0, 0}, {100, 0, 100}, {-50, 0, 100}}},
      {"plan, Shift: only the larger change", 2, 90, 0, kSquare, {100, 0, 100}, {150, 0, 120}, kShiftKeyBit,
       {{0, 0, 0}, {150, 0, 0}, {150, 0, 100}, {0, 0, 100}}},
      {"plan, never below an eighth", 2, 90, 0, kSquare, {100, 0, 100}, {1, 0, 1}, 0,
       {{0, 0, 0}, {12.5f, 0, 0}, {12.5f, 0, 12.5f}, {0, 0, 12.5f}}},
      {"front, never below 10 units", 1, 0, 0, kUpright, {100, -50, 0}, {1, -1, 0}, 0,
       {{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}}},
      {"front, free", 1, 0, 0, kUpright, {100, -50, 0}, {200, -75, 0}, 0,
       {{0, 0, 0}, {200, 0, 0}, {200, -75, 0}, {0, -75, 0}}},
      {"side view with Ctrl: upward only, in the front's axes", 3, 0, 90, kUpright, {100, -50, 0}, {300, -100, 0},
       kCtrlKeyBit, {{0, 0, 0}, {100, 0, 0}, {100, -100, 0}, {0, -100, 0}}},
      {"front, edge-on flat shape: its flat axis stays", 1, 0, 0, kSquare, {100, 0, 0}, {150, -20, 0}, 0,
       {{0, 0, 0}, {150, 0, 0}, {150, 0, 100}, {0, 0, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    View(c.orientation, c.tilt, c.rotation);
    ObjectRecord* o = Selected(c.shape);
    Stretch(c.press, c.release, c.keys);
    ExpectPoints(o, c.result);
    for (const auto& p : Points(o))
      for (float v : p) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(settings()->viewOrientation, c.orientation) << "the orientation is given back";
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

TEST_F(SelectionTransformsTest, RotateTurnsByWholeFiveDegreeStepsInThePlan) {
  ObjectRecord* o = Selected(kSquare);
  // The pointer starts due east of the centre and is released 47 degrees on.
  const float centre[2] = {50, 50};
  float dx = 0, dz = 0;
  OffsetByPolar(47 * kDegree, 60, &dx, &dz);
  Rotate({100, 0, 50}, {centre[0] + dx, 0, centre[1] + dz});
  float length = 0;
  const float up = PolarFromPoints(centre[0], centre[1], TheDragContext.upPoint[0], TheDragContext.upPoint[2], &length);
  EXPECT_NEAR(up / kDegree, 45.0f, 0.01f) << "the release went to the step";
  EXPECT_NEAR(length, 60.0f, 0.01f);
  EXPECT_NEAR(TheDragContext.dragTrack[9], 0.0f, 0.0001f) << "the start angle stays in the drag record";
  // A square turned by 45 degrees has its corners on the axes through its centre.
  for (const auto& p : Points(o)) {
    EXPECT_NEAR(std::hypot(p[0] - 50, p[2] - 50), 70.71f, 0.05f);
    EXPECT_LT(std::min(std::fabs(p[0] - 50), std::fabs(p[2] - 50)), 0.05f);
  }
  // Released where it was pressed: nothing turns.
  FreeObjectList(design_->workingFloor->firstObject);
  design_->workingFloor->firstObject = nullptr;
  o = Selected(kSquare);
  Rotate({100, 0, 50}, {100, 0, 50});
  ExpectPoints(o, kSquare);
  EXPECT_EQ(PlanMouseCaptured, 0);
}

TEST_F(SelectionTransformsTest, RotateInTheFrontViewFollowsThePointerFreely) {
  View(1, 0, 0);
  ObjectRecord* o = Selected(kUpright);
  // About the centre (50, -25): from due east to due "south" on the screen's axes, a quarter.
  Rotate({100, -25, 0}, {50, 25, 0});
  for (const auto& p : Points(o)) {
    EXPECT_NEAR(std::hypot(p[0] - 50, p[1] + 25), std::hypot(50.0f, 25.0f), 0.05f);
    EXPECT_NEAR(p[2], 0.0f, 0.01f);
  }
  // 100 wide and 50 high turned a quarter: 50 wide and 100 high.
  float lowX = 1e9f, highX = -1e9f;
  for (const auto& p : Points(o)) lowX = std::min(lowX, p[0]), highX = std::max(highX, p[0]);
  EXPECT_NEAR(highX - lowX, 50.0f, 0.05f);
}

TEST_F(SelectionTransformsTest, NormalizeRect16PutsTheSmallerValuesFirst) {
  RECT r{};
  NormalizeRect16(&r, 30, -5, -10, 20);
  EXPECT_EQ(r.left, -10);
  EXPECT_EQ(r.top, -5);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 20);
}

class MarqueeTest : public ToolCanvasTest {
 protected:
  ObjectRecord* Square(float x, float z) {
    ObjectRecord* o =
        plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{x, z}, {x + 20, z}, {x + 20, z + 20}, {x, z + 20}}, true,
                                  floor(0));
    RecomputeObjectExtents(o);
    return o;
  }
};

TEST_F(MarqueeTest, AMarqueeSelectsAndWithShiftToggles) {
  ObjectRecord* left = Square(-100, -50);
  ObjectRecord* right = Square(60, -50);
  // The select tool pressed on nothing runs the marquee.
  Drag(200, {-110, -60}, {{-50, -20}, {-70, -20}});
  EXPECT_TRUE(IsObjectSelected(left));
  EXPECT_FALSE(IsObjectSelected(right));
  Drag(200, {-120, -70}, {{0, 0}, {100, -20}}, {VK_SHIFT});
  EXPECT_FALSE(IsObjectSelected(left)) << "toggled off";
  EXPECT_TRUE(IsObjectSelected(right)) << "toggled on";
  EXPECT_EQ(PlanMouseCaptured, 0);
  // Nothing of the marquee stays on the canvas.
  EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == Paint());
}

TEST_F(MarqueeTest, AClickWithoutMovementSelectsWithAOneUnitRectangle) {
  // A wall's point is taken alone when the rectangle holds it.
  ObjectRecord* wall = plan_testing::MakeOutline(ObjectKind::Wall, {{40, 30}, {140, 30}}, false, floor(0));
  RecomputeObjectExtents(wall);
  PlanToolDrag = ToolDragState{};
  // The rectangle runs from the click to one unit past it: a click one unit short of the
  // point takes nothing, one on it takes the point.
  for (float x : {39.0f, 40.0f}) {
    const float at[3] = {x, 0, 30};
    std::copy(at, at + 3, TheDragContext.anchorPoint);
    SelectionMarqueeTool(0, 0, at[0], at[1], at[2], 1);
    SelectionMarqueeTool(0, 0, at[0], at[1], at[2], 3);
    EXPECT_EQ(wall->firstPoint->selected != 0, x == 40.0f) << x;
    EXPECT_FALSE(wall->firstPoint->next->selected);
  }
  PlanConstraintKeys = 0;
}

}  // namespace
