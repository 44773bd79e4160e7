// The dimension tools in the running program, driven by the mouse as a user drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/tool_ids.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/testing/plan_gestures.h"

namespace {

using DimensionToolsProgramTest = casarix::testing::PlanGestureTest;

// The offset dimension tool's status line asks for a click at both ends, then one for the offset;
// three clicks drew nothing and recorded no step (the first click gave the tool up). Clicked or
// dragged, the measured ends and the offset make the dimension, its step named after the tool.
TEST_F(DimensionToolsProgramTest, TheOffsetDimensionIsClickedOrDragged) {
  InProgram([](HWND) {
    Prepare();
    const struct {
      const char* name;
      int32_t tool;
      bool dragged;
      int16_t kind;
      const char* step;
    } cases[] = {
        {"three clicks", kToolDimensionOffset, false, 142, "Offset Dimension Tool"},
        {"a drag and a click", kToolDimensionOffset, true, 142, "Offset Dimension Tool"},
        {"three clicks of the length dimension", kToolDimensionLength, false, 143, "Length Dimension Tool"},
    };
    LONG row = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      row += 100;

      casarix::testing::Pump();
      const size_t before = Objects().size();
      ActiveToolId = c.tool;
      const POINT a = Client({100, row}), e = Client({300, row}), o = Client({200, row + 60});
      casarix::InjectDelay(2000);
      casarix::InjectMouseMove(ActivePlanCanvas, a.x, a.y);
      if (c.dragged) {
        casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, a.x, a.y);
        for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(ActivePlanCanvas, e.x, e.y);
        casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, e.x, e.y);
      } else {
        casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, a.x, a.y);
        for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(ActivePlanCanvas, e.x, e.y);
        casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, e.x, e.y);
      }
      for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(ActivePlanCanvas, o.x, o.y);
      casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, o.x, o.y);
      casarix::testing::Pump();
      const std::vector<ObjectRecord*> now = Objects();
      ASSERT_EQ(now.size(), before + 1);
      const ObjectRecord* made = now.back();
      EXPECT_EQ(made->kind, c.kind);
      ASSERT_EQ(made->pointCount, 4);
      // The measured ends, 200 apart along x, at either end of the dimension.
      const OutlinePoint* first = made->firstPoint;
      const OutlinePoint* last = first->next->next->next;
      // (A drag's ends are where the drag snapped them.)
      EXPECT_NEAR(std::abs(first->position[0] - last->position[0]), 200.0f, c.dragged ? 25.0f : 1.0f);
      EXPECT_NEAR(first->position[2], last->position[2], 1.0f);
      // The dimension line is set off from them towards the offset's click.
      EXPECT_GT(std::abs(first->next->position[2] - first->position[2]), 30.0f);
      ASSERT_NE(UndoStepLabel(ProgramUndoRing()), nullptr);
      EXPECT_STREQ(UndoStepLabel(ProgramUndoRing()), c.step);
    }
  });
}

}  // namespace
