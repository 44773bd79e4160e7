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
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/tool_button_panes.h"
#include "shell/testing/plan_gestures.h"

namespace {

using DimensionToolsProgramTest = casarix::testing::PlanGestureTest;

// The pointer moved to a canvas point, as a user moves it there.
void MoveTo(POINT at) {
  for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(ActivePlanCanvas, at.x, at.y);
}

// A dimension's first stage from `a` to `e` on the canvas: dragged, or a click at `a` alone (the
// click form's first end).
void FirstStage(POINT a, POINT e, bool dragged) {
  casarix::InjectDelay(2000);
  casarix::InjectMouseMove(ActivePlanCanvas, a.x, a.y);
  if (dragged) {
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, a.x, a.y);
    MoveTo(e);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, e.x, e.y);
  } else {
    casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, a.x, a.y);
  }
}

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
    // Rows of the plan that the canvas shows, the offsets' clicks included.
    LONG row = -300;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      row += 100;

      casarix::testing::Pump();
      const size_t before = Objects().size();
      ActiveToolId = c.tool;
      const POINT a = Client({100, row}), e = Client({300, row}), o = Client({200, row + 60});
      FirstStage(a, e, c.dragged);
      if (!c.dragged) {
        MoveTo(e);
        casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, e.x, e.y);
      }
      MoveTo(o);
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

// Regression: a dimension between its stages (the length dimension clicked at its first end, the
// offset dimension dragged and waiting for its offset, the leader waiting for its end) took the
// next click anywhere as its point: a click on the Edit menu made the dimension there and the
// menu did not open, and Escape was the only way out. A click on another window gives the
// dimension up and reaches that window: the menu opens, the tool button is chosen; Escape gives
// it up too. Nothing is made either way.
TEST_F(DimensionToolsProgramTest, AHalfMadeDimensionEndsOnEscapeOrAClickElsewhere) {
  InProgram([](HWND frame) {
    Prepare();
    RECT edit{};
    ASSERT_TRUE(GetMenuItemRect(frame, GetMenu(frame), 1, &edit));
    const HWND zoomButton = ToolButtonOf(kToolZoom);
    ASSERT_NE(zoomButton, nullptr);
    const struct {
      const char* name;
      int32_t tool;
      bool dragged;     // the first stage dragged (else clicked)
      const char* end;  // "menu", "button", "escape", or "plan" (the dimension made, as it should be)
    } cases[] = {
        {"the leader dragged, then a click on the plan", kToolDimensionLeader, true, "plan"},
        {"the length dimension clicked once, then the Edit menu", kToolDimensionLength, false, "menu"},
        {"the length dimension clicked once, then a tool button", kToolDimensionLength, false, "button"},
        {"the length dimension clicked once, then Escape", kToolDimensionLength, false, "escape"},
        {"the offset dimension dragged, then the Edit menu", kToolDimensionOffset, true, "menu"},
        {"the leader dragged, then a tool button", kToolDimensionLeader, true, "button"},
        {"the leader dragged, then Escape", kToolDimensionLeader, true, "escape"},
    };
    LONG row = -360;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      row += 60;
      casarix::testing::Pump();
      casarix::ClearMenuScript();
      casarix::ScriptMenuChoice(0);
      const size_t before = Objects().size();
      ActiveToolId = c.tool;
      const POINT a = Client({100, row}), e = Client({300, row});
      FirstStage(a, e, c.dragged);
      MoveTo({e.x, e.y + 40});
      const std::string end = c.end;
      if (end == "escape") {
        casarix::InjectKey(VK_ESCAPE);
      } else if (end == "plan") {
        casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, e.x, e.y + 40);
      } else if (end == "menu") {
        POINT title{edit.left + 4, edit.top + 4};
        ScreenToClient(frame, &title);
        casarix::InjectClick(frame, VK_LBUTTON, title.x, title.y);
      } else {
        casarix::InjectClick(zoomButton, VK_LBUTTON, 8, 8);
      }
      casarix::testing::Pump();
      EXPECT_EQ(Objects().size(), before + (end == "plan" ? 1 : 0)) << "nothing is made";
      EXPECT_EQ(GetCapture(), nullptr);
      const auto& menus = casarix::MenuTrackLog();
      if (end == "menu") {
        ASSERT_EQ(menus.size(), 1u) << "the Edit menu opens";
        EXPECT_TRUE(menus[0].bar);
        EXPECT_EQ(menus[0].barPos, 1);
      } else {
        EXPECT_TRUE(menus.empty());
      }
      if (end == "button") EXPECT_EQ(ActiveToolId, kToolZoom) << "the button is chosen";
      else EXPECT_NE(ActiveToolId, kToolZoom);
    }
    casarix::ClearMenuScript();
  });
}

}  // namespace
