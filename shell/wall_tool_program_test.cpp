// The wall tool in the running program: a closed room of four exterior walls drawn with the grid
// on, seen in the plan, one of its walls moved with the select tool, and every step undone and
// redone.
#include <gtest/gtest.h>

#include "builders/wall_segment.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/opening_data.h"
#include "shell/tool_panes.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/properties_pane.h"
#include "pages/wall_page.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "shell/testing/plan_gestures.h"
#include "shell/tool_groups.h"
#include "tools/plan_drag_protocol.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using casarix::ScopedMessageBoxScript;

class WallToolProgramTest : public casarix::testing::PlanGestureTest {
 protected:
  // A press of the tool at `from`, moves to `to` and the release there (logical units).
  static void Drag(int32_t tool, POINT from, POINT to) {
    casarix::testing::Pump();
    ActiveToolId = tool;
    const POINT a = Client(from), b = Client(to);
    casarix::InjectDelay(2000);
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, a.x, a.y);
    for (int step = 1; step <= 4; ++step) {
      const int x = a.x + (b.x - a.x) * step / 4, y = a.y + (b.y - a.y) * step / 4;
      for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(ActivePlanCanvas, x, y);
    }
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, b.x, b.y);
    casarix::testing::Pump();
  }
  // The plan at zoom 1 and one wall drawn along its top edge, from (-100, -100) to (100, -100).
  static void DrawTopWall() {
    ActiveDesign->settings->planZoom = 1.0f;
    ResetPlanView();
    Drag(7050, {-100, -100}, {100, -100});
  }
  static std::vector<ObjectRecord*> Walls() {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Wall) v.push_back(o);
    return v;
  }
  // The wall's corners to whole plan points.
  static std::vector<std::array<float, 2>> Corners(const ObjectRecord* w) {
    std::vector<std::array<float, 2>> v;
    for (const OutlinePoint* p = w->firstPoint; p; p = p->next)
      v.push_back({std::round(p->position[0]), std::round(p->position[2])});
    return v;
  }
};

TEST_F(WallToolProgramTest, ARoomOfFourWallsIsDrawnMovedUndoneAndRedone) {
  InProgram([](HWND) {
    ASSERT_TRUE(ActiveDesign && ActivePlanCanvas);
    DesignSettings* s = ActiveDesign->settings;
    s->planZoom = 1.0f;
    s->snapToGrid = 1;
    s->gridSpacing[0] = s->gridSpacing[1] = PlanPointsToDesign(10.0f, s, 0);
    ResetPlanView();
    const std::vector<std::array<float, 2>> room = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    // The corners a little off: the grid puts them right.
    const int steps = UndoStepCount;
    Drag(7050, {-101, -99}, {100, -101});
    Drag(7050, {100, -100}, {101, 100});
    Drag(7050, {100, 100}, {-100, 101});
    Drag(7050, {-100, 100}, {-100, -100});
    EXPECT_EQ(UndoStepCount - steps, 4);
    ASSERT_EQ(Walls().size(), 1u);
    ObjectRecord* wall = Walls()[0];
    EXPECT_EQ(wall->closed, 1);
    EXPECT_EQ(wall->subtype, 54);
    EXPECT_EQ(Corners(wall), room);
    EXPECT_STREQ(LastUndoLabel, "Exterior Wall Tool");

    // In the plan: the wall's band across its centre line, the room inside left as it was.
    InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
    UpdateWindow(ActivePlanCanvas);
    const POINT onWall = Client({0, -100}), inside = Client({0, 0});
    const uint32_t background = casarix::WindowPixel(ActivePlanCanvas, inside.x, inside.y) & 0xFFFFFF;
    EXPECT_NE(casarix::WindowPixel(ActivePlanCanvas, onWall.x, onWall.y) & 0xFFFFFF, background);

    // The right-hand wall, selected, moved 40 to the right with the select tool: the walls
    // joined to it follow.
    SetPointSelection(PointAtIndex(wall, 1), 1, false);
    SetPointSelection(PointAtIndex(wall, 2), 1, false);
    Drag(200, {100, 0}, {140, 0});
    ASSERT_EQ(Walls().size(), 1u);
    const std::vector<std::array<float, 2>> moved = {{-100, -100}, {140, -100}, {140, 100}, {-100, 100}};
    EXPECT_EQ(Corners(Walls()[0]), moved);

    UndoLastAction();
    ASSERT_EQ(Walls().size(), 1u);
    EXPECT_EQ(Corners(Walls()[0]), room);
    EXPECT_EQ(Walls()[0]->closed, 1);
    UndoLastAction();
    ASSERT_EQ(Walls().size(), 1u);
    EXPECT_EQ(Walls()[0]->closed, 0);
    UndoLastAction();
    ASSERT_EQ(Walls().size(), 1u);
    EXPECT_EQ(Walls()[0]->pointCount, 3);
    RedoLastAction();
    RedoLastAction();
    ASSERT_EQ(Walls().size(), 1u);
    EXPECT_EQ(Walls()[0]->closed, 1);
    RedoLastAction();
    EXPECT_EQ(Corners(Walls()[0]), moved);
  });
}

// The walls an undo replaces are freed once the plan shows the restored design, not while the
// user waits for it; the plan's paint lets them go.
TEST_F(WallToolProgramTest, AnUndoFreesTheWallsItReplacedOnceThePlanIsDrawn) {
  InProgram([](HWND) {
    ASSERT_TRUE(ActiveDesign && ActivePlanCanvas && IsWindowVisible(ActivePlanCanvas));
    DrawTopWall();
    ASSERT_EQ(Walls().size(), 1u);
    UndoLastAction();
    EXPECT_TRUE(Walls().empty());
    EXPECT_TRUE(HasHeldFloors());
    casarix::testing::Pump();
    EXPECT_FALSE(HasHeldFloors());
    RedoLastAction();
    EXPECT_EQ(Walls().size(), 1u);
    casarix::testing::Pump();
    EXPECT_FALSE(HasHeldFloors());
  });
}

// A gesture that makes nothing records no step and keeps the redo: a door or window dragged off
// every wall, a skylight clicked off every roof, a click of the select tool on a wall after an
// undo.
TEST_F(WallToolProgramTest, AGestureThatChangesNothingKeepsTheRedo) {
  InProgram([](HWND) {
    ScopedMessageBoxScript boxes;
    boxes.allowLeftovers();
    DrawTopWall();
    Drag(7050, {100, -100}, {100, 100});
    ASSERT_EQ(Walls().size(), 1u);
    UndoLastAction();
    ASSERT_STREQ(RedoStepLabel(ActiveUndoRing), "Exterior Wall Tool");
    const int steps = UndoStepCount;
    for (int32_t tool : {7057, 7058, 7310}) {
      Drag(tool, {-60, 40}, {60, 40});
      EXPECT_EQ(UndoStepCount, steps) << tool << " " << LastUndoLabel;
    }
    Drag(200, {0, -100}, {0, -100});
    EXPECT_EQ(UndoStepCount, steps) << LastUndoLabel;
    EXPECT_STREQ(RedoStepLabel(ActiveUndoRing), "Exterior Wall Tool");
    RedoLastAction();
    EXPECT_EQ(Walls()[0]->pointCount, 3);
  });
}

// A click that only changed the selection recorded an undo step and dropped the redo: with a
// wall's height changed on its page and undone, a click on the wall read "Undo Move/Resize" and
// greyed Redo, and a press of the door, window or skylight tool off every wall deselected the
// wall and recorded the tool's step. The selection is no edit: no step, the redo kept.
TEST_F(WallToolProgramTest, AClickThatOnlySelectsKeepsTheRedo) {
  InProgram([](HWND) {
    ScopedMessageBoxScript boxes;
    boxes.allowLeftovers();
    DrawTopWall();
    ASSERT_EQ(Walls().size(), 1u);
    const float height = WallSegmentFloat(Walls()[0]->firstPoint, kWallBaseHeight);
    // The wall clicked, its base height typed on its page, and undone.
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    Drag(200, {0, -100}, {0, -100});
    ASSERT_TRUE(IsObjectSelected(Walls()[0]));
    CurrentToolGroup = 0;
    UpdatePropertiesPane(1);
    ASSERT_NE(PropertyPageWindow, nullptr);
    casarix::testing::DialogDriver page(PropertyPageWindow);
    SetFocus(page.Item(WallPage::kBaseHeight));
    page.Settle();
    page.Type("10'\t");
    ASSERT_STREQ(LastUndoLabel, "Wall Base Height");
    UndoLastAction();
    ASSERT_STREQ(RedoStepLabel(ActiveUndoRing), "Wall Base Height");
    ASSERT_EQ(WallSegmentFloat(Walls()[0]->firstPoint, kWallBaseHeight), height);

    const int steps = UndoStepCount;
    struct Case {
      int32_t tool;
      POINT from, to;
      bool wallSelected;  // before the gesture
    } cases[] = {
        {200, {0, -100}, {0, -100}, false},  // the click selects the wall
        {200, {0, -100}, {0, -100}, true},   // and again
        {200, {0, 40}, {0, 40}, true},       // a click on nothing deselects it
        {7057, {-60, 40}, {60, 40}, true},   // a door, a window and a skylight off every wall
        {7058, {-60, 40}, {60, 40}, true},
        {7310, {0, 40}, {0, 40}, true},
    };
    for (const Case& c : cases) {
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      if (c.wallSelected) SelectPlanObject(Walls()[0], 1, false);
      ActiveDesign->settings->modified = 0;  // as saved
      Drag(c.tool, c.from, c.to);
      EXPECT_EQ(UndoStepCount, steps) << c.tool << " made the step " << LastUndoLabel;
      EXPECT_EQ(ActiveDesign->settings->modified, 0) << c.tool;
      EXPECT_STREQ(RedoStepLabel(ActiveUndoRing), "Wall Base Height") << c.tool;
      EXPECT_STREQ(UndoStepLabel(ActiveUndoRing), "Exterior Wall Tool") << c.tool;
    }
    EXPECT_EQ(Walls()[0]->firstChild, nullptr) << "no opening was made";
    RedoLastAction();
    EXPECT_NE(WallSegmentFloat(Walls()[0]->firstPoint, kWallBaseHeight), height);
  });
}

// After a door is dragged onto a wall its swing follows the pointer until the next click; a click
// on a tool button instead is the button's: the window tool is taken and the door keeps its swing
// (the click set the swing towards the button and the button never saw it).
TEST_F(WallToolProgramTest, AClickOnAToolAfterADoorReachesTheTool) {
  InProgram([](HWND) {
    DesignSettings* s = ActiveDesign->settings;
    s->planZoom = 1.0f;
    ResetPlanView();
    Drag(7050, {-100, -100}, {100, -100});
    ASSERT_EQ(Walls().size(), 1u);
    HWND windowTool = ToolButtonOf(7058);
    ASSERT_NE(windowTool, nullptr);
    // The door dragged along the wall, then a click on the window tool before anything else.
    ActiveToolId = 7057;
    const POINT a = Client({-40, -100}), b = Client({0, -100});
    casarix::InjectDelay(2000);
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, a.x, a.y);
    for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(ActivePlanCanvas, b.x, b.y);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, b.x, b.y);
    casarix::InjectMouseMove(windowTool, 5, 5);
    casarix::InjectMouseDown(windowTool, VK_LBUTTON, 5, 5);
    casarix::InjectMouseUp(windowTool, VK_LBUTTON, 5, 5);
    casarix::testing::Pump();
    ObjectRecord* door = nullptr;
    for (ObjectRecord* c = Walls()[0]->firstChild; c; c = c->next)
      if (c->kind == ObjectKind::Door) door = c;
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(static_cast<OpeningData*>(door->kindData)->swingOrOffset, 0.0f);
    EXPECT_EQ(ActiveToolId, 7058);
  });
}

TEST_F(WallToolProgramTest, TheWallPagesCeilingFloorCommandBuildsTheRoomsFloor) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    s->planZoom = 1.0f;
    ResetPlanView();
    Drag(7052, {-100, -100}, {100, -100});
    Drag(7052, {100, -100}, {100, 100});
    Drag(7052, {100, 100}, {-100, -100});
    ASSERT_EQ(Walls().size(), 1u);
    ObjectRecord* wall = Walls()[0];
    ASSERT_EQ(wall->closed, 1);
    SetPointSelection(wall->firstPoint, 1, false);
    const int steps = UndoStepCount;
    int opened = 0;
    casarix::ModalDialogHook hook;
    hook.opened = [&](HWND dialog) {
      ++opened;
      casarix::testing::DialogDriver d(dialog, true);
      d.Click(100);
      d.Click(IDOK);
    };
    casarix::SetModalDialogHook(hook);
    SendMessage(frame, WM_COMMAND, MAKEWPARAM(kCmdDesignCeilingFloor, 0), 0);
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
    EXPECT_EQ(opened, 1);
    int floors = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) floors += o->kind == ObjectKind::Floor;
    EXPECT_EQ(floors, 1);
    EXPECT_EQ(UndoStepCount - steps, 1);
    EXPECT_STREQ(LastUndoLabel, "Build Ceiling/Floor");
  });
}

}  // namespace
