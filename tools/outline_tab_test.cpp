// Tab and Shift+Tab inside the outline entry's loop in the running program, whose snap pane
// the keys step.
#include "tools/outline_tool.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/tool_state.h"
#include "tools/plan_tool_drag.h"
#include "platform/base/clock.h"
#include "platform/ui/input_inject.h"
#include "shell/testing/program_run.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_dispatch.h"

#include <gtest/gtest.h>

namespace {

using casarix::testing::ProgramRunTest;

ObjectRecord* Result = nullptr;
void CallOutlineTool(const ToolEvent& e) {
  ObjectRecord* o = OutlineDrawingTool(e.windowX, e.windowY, e.x, e.y, e.z, e.phase, 0, 1, 13);
  if (e.phase == 3) Result = o;
}

class OutlineTabTest : public ProgramRunTest {};

TEST_F(OutlineTabTest, TabAndShiftTabStepTheSnapModeWhileCornersAreEntered) {
  InProgram(
      [](HWND) {
        casarix::ScopedVirtualClock clock(1000000, 10);
        HWND canvas = ActivePlanCanvas;
        ASSERT_TRUE(canvas);
        RECT client;
        GetClientRect(canvas, &client);
        const POINT c{client.right / 2, client.bottom / 2};
        // A held mode outlives the end of the outline, so the steps can be read afterwards.
        ActiveSnapMode = kNoSnapMode;
        SnapModeSticky = 1;
        Result = nullptr;
        ToolEventHandler = CallOutlineTool;
        ActiveToolId = 7703;
        casarix::InjectMouseDown(canvas, VK_LBUTTON, c.x, c.y);
        casarix::FlushInjected();
        MSG m;
        while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
        casarix::InjectMouseUp(canvas, VK_LBUTTON, c.x, c.y);
        for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(canvas, c.x, c.y);
        // Moves that change nothing between the keys: each read of the input state in the loop
        // takes one event, and these keep Shift where it is while each Tab is handled.
        const auto still = [&](int n) {
          for (int i = 0; i < n; ++i) casarix::InjectMouseMove(canvas, c.x, c.y);
        };
        for (int i = 0; i < 3; ++i) {
          casarix::InjectKey(VK_TAB);
          still(16);
        }
        casarix::InjectKeyDown(VK_SHIFT);
        still(16);
        casarix::InjectKey(VK_TAB);
        still(16);
        casarix::InjectKeyUp(VK_SHIFT);
        still(16);
        casarix::InjectDelay(1000);
        casarix::InjectClick(canvas, VK_LBUTTON, c.x + 80, c.y);
        for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(canvas, c.x + 80, c.y);
        casarix::InjectDelay(1000);
        casarix::InjectKey(VK_RETURN);
        for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(canvas, c.x + 80, c.y);
        POINT logical = c;
        HDC dc = GetDC(canvas);
        DPtoLP(dc, &logical, 1);
        RunPlanToolDrag(dc, canvas, logical.x, logical.y);
        ReleaseDC(canvas, dc);
        ToolEventHandler = nullptr;
        EXPECT_EQ(ActiveSnapMode, kNoSnapMode + 2) << "three steps on, one back";
        ASSERT_TRUE(Result);
        EXPECT_EQ(Result->pointCount, 2) << "the click after the Tabs placed its corner";
      },
      [] {
        ToolEventHandler = nullptr;
        ActiveSnapMode = kNoSnapMode;
        SnapModeSticky = 0;
        SnapTabAllowed = 0;
      });
}

}  // namespace
