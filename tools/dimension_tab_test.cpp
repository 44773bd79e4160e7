// Tab inside a dimension's second stage in the running program, whose snap pane the key steps.
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/tool_state.h"
#include "tools/plan_tool_drag.h"
#include "platform/base/clock.h"
#include "platform/ui/input_inject.h"
#include "shell/testing/program_run.h"
#include "tools/tool_cleanup.h"

#include <gtest/gtest.h>

namespace {

using casarix::testing::ProgramRunTest;

class DimensionTabTest : public ProgramRunTest {};

TEST_F(DimensionTabTest, TabStepsTheSnapModeForTheRestOfTheStage) {
  InProgram(
      [](HWND) {
        // The clock is virtual, so the two injected delays of 1000 pass in test time.
        casarix::ScopedVirtualClock clock(1000000, 10);
        HWND canvas = ActivePlanCanvas;
        ASSERT_TRUE(canvas);
        ASSERT_TRUE(ActiveDesign && ActiveDesign->workingFloor);
        RECT client;
        GetClientRect(canvas, &client);
        const POINT c{client.right / 2, client.bottom / 2};
        // A held mode outlives the drag, so the step can be read afterwards.
        ActiveSnapMode = kNoSnapMode;
        SnapModeSticky = 1;
        ActiveToolId = 210;
        const auto still = [&](POINT at, int n) {
          for (int i = 0; i < n; ++i) casarix::InjectMouseMove(canvas, at.x, at.y);
        };
        casarix::InjectMouseDown(canvas, VK_LBUTTON, c.x, c.y);
        casarix::FlushInjected();
        MSG m;
        // RunPlanToolDrag is called directly further down, so mouse messages already queued are
        // removed here instead of reaching the canvas window as well.
        while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
        const POINT end{c.x + 60, c.y + 40};
        still(end, 12);
        casarix::InjectMouseUp(canvas, VK_LBUTTON, end.x, end.y);
        still(end, 8);
        casarix::InjectDelay(1000);
        // The stage blocks until its click, so its whole input is queued beforehand. The Tab has
        // to stand after the release, which opens the second stage, and before the click that ends
        // it.
        casarix::InjectKey(VK_TAB);
        still({c.x + 30, c.y - 60}, 16);
        casarix::InjectDelay(1000);
        casarix::InjectClick(canvas, VK_LBUTTON, c.x + 30, c.y - 60);
        still({c.x + 30, c.y - 60}, 8);
        POINT logical = c;
        HDC dc = GetDC(canvas);
        DPtoLP(dc, &logical, 1);
        RunPlanToolDrag(dc, canvas, logical.x, logical.y);
        ReleaseDC(canvas, dc);
        // One Tab moves the mode on by exactly one step from kNoSnapMode.
        EXPECT_EQ(ActiveSnapMode, kNoSnapMode + 1);
        ObjectRecord* last = nullptr;
        for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) last = o;
        ASSERT_TRUE(last);
        // The middle of the pair lies at (30, 20) from the press. The click at (30, -60) is 80
        // away vertically and 0 horizontally, so the dimension line is horizontal: kind 142.
        EXPECT_EQ(last->kind, 142);
      },
      [] {
        // These globals outlive the test, so they are put back for whatever runs next in the same
        // program.
        ActiveSnapMode = kNoSnapMode;
        SnapModeSticky = 0;
        SnapTabAllowed = 0;
      });
}

}  // namespace
