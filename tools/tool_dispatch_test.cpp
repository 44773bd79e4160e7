// The dispatcher's own point tools: inserting and removing outline points, one undo step each,
// and nothing (no step, no modified mark) when the press changes nothing.
#include "tools/tool_dispatch.h"

#include "files/undo_push.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/testing/msgbox_script.h"
#include "tools/plan_drag_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using plan_testing::MakeOutline;
using plan_testing::PlanTest;

class PointToolTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    plan_testing::ResetPlanTransform();
    square_ = MakeOutline(ObjectKind::Floor, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, design_->workingFloor);
    settings()->modified = 0;
    PlanToolDrag = ToolDragState{};
    std::strcpy(LastUndoLabel, "");
  }
  void TearDown() override {
    PlanToolDrag = ToolDragState{};
    ActiveToolId = -1;
    PlanTest::TearDown();
  }
  // The canvas point of a design point.
  POINT WindowPointOf(float x, float z) {
    float a = x, b = 0.0f, c = z;
    const ViewTransformState& v = ViewTransform;
    ProjectPointToView(&a, &b, &c, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    return {static_cast<LONG>(std::lround(a)), static_cast<LONG>(std::lround(b))};
  }
  // One press of the tool with the hit record the canvas would have filled.
  int Press(int32_t tool, const ToolDragState& hit) {
    ActiveToolId = tool;
    PlanToolDrag = hit;
    const int before = UndoStepCount;
    for (int16_t phase = 1; phase <= 3; ++phase) DispatchToolEvent(hit.clickX, hit.clickY, 0, 0, 0, phase);
    return UndoStepCount - before;
  }
  ObjectRecord* square_ = nullptr;
};

TEST_F(PointToolTest, InsertingAPointIsOneStepAndSelectsIt) {
  const POINT click = WindowPointOf(40.0f, 0.0f);
  ToolDragState hit{};
  hit.hit = 1, hit.edgeHit = 1, hit.object = square_;
  hit.firstPoint = square_->firstPoint, hit.secondPoint = square_->firstPoint->next;
  hit.clickX = click.x, hit.clickY = click.y;
  EXPECT_EQ(Press(7900, hit), 1);
  EXPECT_STREQ(LastUndoLabel, "Insert Point");
  ASSERT_EQ(square_->pointCount, 5);
  const OutlinePoint* inserted = square_->firstPoint->next;
  EXPECT_NEAR(inserted->position[0], 40.0f, 1.0f);
  EXPECT_FLOAT_EQ(inserted->position[2], 0.0f);
  EXPECT_EQ(inserted->selected, 1);
  EXPECT_EQ(settings()->modified, 1);
}

TEST_F(PointToolTest, RemovingAPointIsOneStep) {
  ToolDragState hit{};
  OutlinePoint* second = square_->firstPoint->next;
  second->selected = 1;
  hit.hit = 1, hit.pointHit = 1, hit.object = square_, hit.firstPoint = second;
  EXPECT_EQ(Press(7901, hit), 1);
  EXPECT_STREQ(LastUndoLabel, "Remove Point");
  EXPECT_EQ(square_->pointCount, 3);
  EXPECT_EQ(settings()->modified, 1);
}

TEST_F(PointToolTest, PressesThatChangeNothingRecordNothing) {
  // A triangle keeps its three points (the model says so in a message, answered here).
  ObjectRecord* triangle = MakeOutline(ObjectKind::Floor, {{200, 0}, {300, 0}, {250, 80}}, true,
                                       design_->workingFloor);
  triangle->firstPoint->selected = 1;
  ToolDragState keepsMinimum{};
  keepsMinimum.hit = 1, keepsMinimum.pointHit = 1, keepsMinimum.object = triangle;
  keepsMinimum.firstPoint = triangle->firstPoint;
  ToolDragState noEdge{};
  noEdge.hit = 1, noEdge.object = square_, noEdge.firstPoint = square_->firstPoint;
  ToolDragState nothing{};
  const struct {
    const char* name;
    int32_t tool;
    const ToolDragState* hit;
  } cases[] = {
      {"remove below the minimum", 7901, &keepsMinimum},
      {"insert without an edge", 7900, &noEdge},
      {"remove without a point", 7901, &noEdge},
      {"insert on nothing", 7900, &nothing},
      {"another tool's click", 7700, &nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    casarix::ScopedMessageBoxScript boxes;
    if (c.hit == &keepsMinimum) boxes.expect("Cannot Delete Point. This object must contain at least 3 points.", IDOK);
    EXPECT_EQ(Press(c.tool, *c.hit), 0);
    EXPECT_EQ(settings()->modified, 0);
  }
  EXPECT_EQ(triangle->pointCount, 3);
  EXPECT_EQ(square_->pointCount, 4);
}

}  // namespace
