// A button press on the plan through the real canvas: what the select tools select, when the
// tool's gesture runs, the undo step it leaves, the menus a right press opens, double clicks,
// the take-over of an existing door by the door tool, the 3D camera marker, and the mouse
// capture given back exactly once on every road.
#include "pages/testing/alert_capture.h"
#include "tools/plan_buttons.h"

#include "core/program/command_ids.h"
#include "core/records/group.h"
#include "core/records/selection.h"
#include "files/copy_paste.h"
#include "files/undo_push.h"
#include "plan/plan_view_menus.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/ui/testing/menu_script.h"
#include "services/program_services.h"
#include "shell/tool_panes.h"
#include "tools/plan_drag_protocol.h"
#include "services/view3d_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using plan_testing::MakeOutline;
using plan_testing::PlanTest;

int GestureCount = 0;
void CountGesture(const PlanDragCall& c) { GestureCount += c.phase == 1; }

class PlanButtonsTest : public PlanTest {
 protected:
  // Placement notes are answered OK, so that no test waits on one.
  AlertCapture alerts_;
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    ResetPlanView();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    // A pressed tool button, as the tool panes keep one.
    pressed_ = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 4, 4, frame_, nullptr, nullptr, nullptr);
    ActiveToolButton = pressed_;
    TheProgram().frame = frame_;
    PlanDragObserver = CountGesture;
    View3DWindow = nullptr;
    // A wall with a bend: (-100, 0) to (0, 0) to (0, 100), in the plan's logical units.
    wall_ = MakeOutline(ObjectKind::Wall, {{-100.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 100.0f}}, false, floor(0));
    wall_->subtype = plan_testing::kSubtypeRoom;
    RecomputeObjectExtents(wall_);
    // The placement tools' notes are answered; a door needs no swing click.
    previousResponder_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    settings()->doorStyle = 500;
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(std::move(previousResponder_));
    PlanDragObserver = nullptr;
    AllocatePlanHitRecord = saved_;
    ActiveToolButton = nullptr;
    TheProgram().frame = nullptr;
    MatchAccessoryArmed = 0;
    casarix::ClearInjected();
    casarix::ClearMenuScript();
    PlanTest::TearDown();
  }
  // The client point of a logical point.
  POINT Client(int x, int y) const {
    POINT p{x, y};
    HDC dc = GetDC(canvas_);
    LPtoDP(dc, &p, 1);
    ReleaseDC(canvas_, dc);
    return p;
  }
  struct Outcome {
    int gestures;
    int undoSteps;
    std::string label;
    int releases;
  };
  // Sends the press at the logical point, with Shift held or not, and tells what followed.
  Outcome Press(UINT message, int x, int y, bool shift = false) {
    if (shift) {
      casarix::InjectKeyDown(VK_SHIFT);
      casarix::FlushInjected();
    }
    GestureCount = 0;
    std::strcpy(LastUndoLabel, "");
    const int steps = UndoStepCount, releases = PlanCaptureReleases;
    const POINT c = Client(x, y);
    SendMessage(canvas_, message, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    if (shift) {
      casarix::InjectKeyUp(VK_SHIFT);
      casarix::FlushInjected();
    }
    EXPECT_EQ(GetCapture(), nullptr);
    return {GestureCount, UndoStepCount - steps, LastUndoLabel, PlanCaptureReleases - releases};
  }
  int SelectedPoints(const ObjectRecord* o) const {
    int n = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) n += p->selected != 0;
    return n;
  }
  void Deselect() { SetListSelection(design_->firstFloor, 2, false); }

  HWND pressed_ = nullptr;
  ObjectRecord* wall_ = nullptr;
  casarix::MessageBoxAnswerer previousResponder_;
  ToolDragState* (*saved_)() = AllocatePlanHitRecord;
};

// The select tool's selection model: a press on something unselected selects it and runs no
// gesture; a press on what is selected keeps it and runs the gesture ("Move/Resize"); Shift
// toggles; a press on nothing clears the selection and runs the gesture with nothing hit.
TEST_F(PlanButtonsTest, SelectToolSelectsTogglesAndDrags) {
  // On the first segment of the wall.
  Outcome o = Press(WM_LBUTTONDOWN, -50, 0);
  EXPECT_EQ(SelectedPoints(wall_), 2) << "the hit segment's two points";
  EXPECT_EQ(o.gestures, 0);
  EXPECT_EQ(o.undoSteps, 0);
  EXPECT_EQ(o.releases, 1);
  EXPECT_EQ(ActiveToolId, 200);

  o = Press(WM_LBUTTONDOWN, -50, 0);
  EXPECT_EQ(SelectedPoints(wall_), 2);
  EXPECT_EQ(o.gestures, 1) << "a press on the selection drags it";
  EXPECT_EQ(o.undoSteps, 1);
  EXPECT_EQ(o.label, "Move/Resize");
  EXPECT_EQ(o.releases, 1);

  o = Press(WM_LBUTTONDOWN, -50, 0, true);
  EXPECT_EQ(SelectedPoints(wall_), 0) << "Shift toggles the segment off";
  EXPECT_EQ(o.gestures, 0);
  EXPECT_EQ(o.releases, 1);

  Press(WM_LBUTTONDOWN, -50, 0);
  o = Press(WM_LBUTTONDOWN, 120, -120);
  EXPECT_EQ(SelectedPoints(wall_), 0) << "a press on nothing clears the selection";
  EXPECT_EQ(o.gestures, 1);
  EXPECT_EQ(o.undoSteps, 0) << "nothing was hit";
  EXPECT_EQ(o.releases, 1);
}

// A right press on nothing opens the full view menu; its choice is sent to the frame.
TEST_F(PlanButtonsTest, TheDragRecordKeepsTheShiftStateOfTheClick) {
  Press(WM_LBUTTONDOWN, 700, 700, true);
  EXPECT_LT(PlanToolDrag.shiftAtClick, 0);
  Press(WM_LBUTTONDOWN, 700, 700, false);
  EXPECT_EQ(PlanToolDrag.shiftAtClick, 0);
}

TEST_F(PlanButtonsTest, RightPressOnNothingOpensTheViewMenu) {
  casarix::ScriptMenuChoice(kCmdViewFitToWindow);
  casarix::testing::SeenMessages().clear();
  const Outcome o = Press(WM_RBUTTONDOWN, 120, -120);
  EXPECT_EQ(o.gestures, 0);
  EXPECT_EQ(o.releases, 1);
  ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
  EXPECT_EQ(casarix::MenuTrackLog()[0].items.front().id, UINT(kCmdDesignWorkingElevation));
  bool sent = false;
  for (const auto& s : casarix::testing::SeenMessages())
    sent = sent || (s.hwnd == frame_ && s.message == WM_COMMAND && LOWORD(s.wParam) == kCmdViewFitToWindow);
  EXPECT_TRUE(sent);
}

// A double click on a wall selects every one of its points and runs no gesture.
TEST_F(PlanButtonsTest, DoubleClickOnAWallSelectsAllItsPoints) {
  const Outcome o = Press(WM_LBUTTONDBLCLK, -50, 0);
  EXPECT_EQ(SelectedPoints(wall_), 3);
  EXPECT_EQ(o.gestures, 0);
  EXPECT_EQ(o.releases, 1);
}

// Placement tools: the wall tool's gesture runs under its own label; the door tool on an existing
// door selects that door instead of placing one and returns to the select tool.
TEST_F(PlanButtonsTest, PlacementToolsRunOrTakeOverAnExistingOpening) {
  ObjectRecord* door = MakeOutline(ObjectKind::Door, {{40, 60}, {60, 60}, {60, 70}, {40, 70}}, true, floor(0));
  RecomputeObjectExtents(door);
  const struct {
    const char* name;
    int32_t tool;
    int x, y;
    int gestures;
    const char* label;
    int32_t toolAfter;
    bool doorSelected;
  } rows[] = {
      {"wall tool on empty plan", 7050, 120, -120, 1, "Exterior Wall Tool", 7050, false},
      {"door tool on a wall", 7057, -50, 0, 1, "Door Tool", 7057, false},
      {"door tool on a door", 7057, 50, 60, 0, "", 200, true},
      {"fixture tool on nothing", 7105, 120, -120, 1, "Switch Tool", 7105, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Deselect();
    ActiveToolId = r.tool;
    const Outcome o = Press(WM_LBUTTONDOWN, r.x, r.y);
    EXPECT_EQ(o.gestures, r.gestures);
    EXPECT_EQ(o.label, r.label);
    EXPECT_LE(o.undoSteps, 1);
    EXPECT_EQ(o.releases, 1);
    EXPECT_EQ(ActiveToolId, r.toolAfter);
    EXPECT_EQ(IsObjectSelected(door), r.doorSelected);
  }
}

// The capture is given back once whichever way the press ends: a hit record that cannot be
// made, the camera marker, a right press on the selection, the short menu.
TEST_F(PlanButtonsTest, CaptureReleasedOnceOnEveryRoad) {
  AllocatePlanHitRecord = [] { return static_cast<ToolDragState*>(nullptr); };
  Outcome o = Press(WM_LBUTTONDOWN, -50, 0);
  EXPECT_EQ(o.releases, 1);
  EXPECT_EQ(o.gestures, 1) << "nothing is tested; the gesture runs with nothing hit";
  EXPECT_EQ(SelectedPoints(wall_), 0);
  AllocatePlanHitRecord = saved_;

  // The look-at point of the 3D camera lies at (100, 80).
  settings()->viewingMethod = 0;
  settings()->orbitCentre[0] = 100.0f;
  settings()->orbitCentre[1] = 80.0f;
  settings()->modified = 0;
  casarix::testing::SeenMessages().clear();
  o = Press(WM_LBUTTONDOWN, 100, 80);
  EXPECT_EQ(o.releases, 1);
  EXPECT_EQ(o.gestures, 0);
  EXPECT_EQ(settings()->modified, 1);
  bool quarter = false;
  for (const auto& s : casarix::testing::SeenMessages())
    quarter = quarter || (s.message == WM_COMMAND && LOWORD(s.wParam) == kCmdWindow3DQuarter);
  EXPECT_TRUE(quarter) << "the hidden 3D window is shown first";

  o = Press(WM_RBUTTONDOWN, -50, 0);
  EXPECT_EQ(o.releases, 1);
  EXPECT_EQ(SelectedPoints(wall_), 2) << "a right press selects before its menu";

  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN}) {
    ActiveToolId = 200;
    EXPECT_EQ(Press(message, 100, 100).releases, 1) << message;
  }
}

// The match-accessory box makes the next left press on a door's edge fit its accessories and
// end the press; every press clears it.
TEST_F(PlanButtonsTest, MatchAccessoryFlagIsClearedByEveryPress) {
  MatchAccessoryArmed = 1;
  const Outcome o = Press(WM_LBUTTONDOWN, 120, -120);
  EXPECT_EQ(MatchAccessoryArmed, 0);
  EXPECT_EQ(o.releases, 1);
}


// The camera marker's hit test against its picture: every pixel the marker paints hits it (2 on
// the camera's square, 1 in the direction triangle), and no pixel outside it does.
TEST_F(PlanButtonsTest, ViewpointMarkerHitsWhereItIsPainted) {
  settings()->viewingMethod = 1;
  settings()->walkViewerX = 40.0f;
  settings()->walkViewerZ = 30.0f;
  for (float heading : {0.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE(heading);
    settings()->walkHeading = heading;
    Paint();
    int w = 0, h = 0;
    const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_, &w, &h);
    HDC dc = GetDC(canvas_);
    DrawViewpointMarker(dc);
    ReleaseDC(canvas_, dc);
    const std::vector<uint32_t> after = casarix::CaptureWindowImage(canvas_, &w, &h);
    int painted = 0, squares = 0, triangles = 0;
    HDC d = GetDC(canvas_);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        POINT p{x, y};
        DPtoLP(d, &p, 1);
        const int16_t hit = HitTestViewpointMarker(p.x, p.y);
        const bool drawn = before[y * w + x] != after[y * w + x];
        painted += drawn;
        if (drawn) {
          EXPECT_NE(hit, 0) << x << "," << y;
          squares += hit == 2;
          triangles += hit == 1;
        } else if (hit == 1) {
          ADD_FAILURE() << "triangle hit where nothing is painted: " << x << "," << y;
        }
      }
    }
    ReleaseDC(canvas_, d);
    EXPECT_GT(squares, 0);
    EXPECT_GT(triangles, 0);
    EXPECT_GT(painted, 0);
  }
}


// A row per road of the press: the select tool's branches and the placement tools' tests, with
// the selection after the press, whether the gesture ran, its undo label and the menus opened.
TEST_F(PlanButtonsTest, PressTable) {
  ObjectRecord* door = MakeOutline(ObjectKind::Door, {{40, 60}, {60, 60}, {60, 70}, {40, 70}}, true, floor(0));
  RecomputeObjectExtents(door);
  const struct {
    const char* name;
    int32_t tool;
    UINT message;
    int x, y;
    bool shift;
    bool edgeSelectedBefore;  // the wall's first segment selected by an earlier press
    int wallPoints;           // selected points of the wall afterwards
    int gestures;
    const char* label;
    size_t menus;
    int32_t toolAfter;
  } rows[] = {
      {"nothing hit: cleared, gesture", 200, WM_LBUTTONDOWN, 120, -120, false, true, 0, 1, "", 0, 200},
      {"nothing hit with Shift keeps", 200, WM_LBUTTONDOWN, 120, -120, true, true, 2, 1, "", 0, 200},
      {"nothing hit, right: view menu", 200, WM_RBUTTONDOWN, 120, -120, false, true, 0, 0, "", 1, 200},
      {"point of an unselected wall", 200, WM_LBUTTONDOWN, -100, 0, false, false, 1, 0, "", 0, 200},
      {"point of the selection drags", 200, WM_LBUTTONDOWN, -100, 0, false, true, 2, 1, "Move/Resize", 0, 200},
      {"Shift on a selected point", 200, WM_LBUTTONDOWN, -100, 0, true, true, 1, 0, "", 0, 200},
      {"edge of an unselected wall", 200, WM_LBUTTONDOWN, -50, 0, false, false, 2, 0, "", 0, 200},
      {"edge of the selection drags", 200, WM_LBUTTONDOWN, -50, 0, false, true, 2, 1, "Move/Resize", 0, 200},
      {"double click: every point", 200, WM_LBUTTONDBLCLK, -50, 0, false, false, 3, 0, "", 0, 200},
      {"right press on an edge: the wall's menu", 200, WM_RBUTTONDOWN, -50, 0, false, false, 2, 0, "", 1, 200},
      // The segment's length dialog (cancelled here) opens for the edge; the tool clears the
      // selection after it.
      {"resize tool clears first", 201, WM_LBUTTONDOWN, -50, 0, false, false, 0, 0, "", 0, 201},
      {"door tool takes over a door", 7057, WM_LBUTTONDOWN, 50, 60, false, true, 0, 0, "", 0, 200},
      {"door tool on a wall", 7057, WM_LBUTTONDOWN, -50, 0, false, false, 0, 1, "Door Tool", 0, 7057},
      {"dimension wall tool is one-shot", 208, WM_LBUTTONDOWN, -50, 0, false, false, 0, 1, "Dimension Wall Tool", 0,
       200},
      {"gate tool on nothing", 7506, WM_LBUTTONDOWN, 120, -120, false, false, 0, 1, "Gate Tool", 0, 7506},
      // A click of the duct tool makes no duct (nothing to record) and gives the select tool back.
      {"other tool deselects", 7400, WM_LBUTTONDOWN, -50, 0, false, true, 0, 1, "", 0, 200},
      // The wall keeps the inserted point.
      {"insert point selects only the new point", 7900, WM_LBUTTONDOWN, -50, 0, false, true, 1, 1, "Insert Point", 0,
       7900},
      // After the wall's rows: the stairway's corner entry (ended by Escape) may scroll the plan.
      {"one-shot tool reverts", 7059, WM_LBUTTONDOWN, 120, -120, false, false, 0, 1, "Straight Stairway Tool", 0,
       200},
  };
  int dialogs = 0;
  casarix::SetModalDialogHook({[&dialogs](HWND dialog) {
                                 ++dialogs;
                                 EndDialog(dialog, 0);
                               },
                               nullptr});
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Deselect();
    ActiveToolId = 200;
    if (r.edgeSelectedBefore) {
      Press(WM_LBUTTONDOWN, -50, 0);
      ASSERT_EQ(SelectedPoints(wall_), 2);
    }
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    ActiveToolId = r.tool;
    // The stairway's corner-by-corner entry runs until a key ends it: Escape, placing nothing.
    if (r.tool == 7059) casarix::InjectKey(VK_ESCAPE);
    const Outcome o = Press(r.message, r.x, r.y, r.shift);
    casarix::ClearInjected();
    MSG left;
    while (PeekMessage(&left, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
    EXPECT_EQ(SelectedPoints(wall_), r.wallPoints);
    EXPECT_EQ(o.gestures, r.gestures);
    EXPECT_EQ(o.label, r.label);
    EXPECT_LE(o.undoSteps, 1);
    EXPECT_EQ(o.releases, 1);
    EXPECT_EQ(casarix::MenuTrackLog().size(), r.menus);
    EXPECT_EQ(ActiveToolId, r.toolAfter);
    // What the placement rows attached to the wall goes, so that each row presses the bare wall.
    FreeObjectList(wall_->firstChild);
    wall_->firstChild = nullptr;
  }
  casarix::SetModalDialogHook({});
  EXPECT_EQ(dialogs, 1) << "only the resize tool asks";
}


// The zoom and pan tools take the press before any hit test; the zoom tool puts the cursor in
// the middle of the canvas for its drag.
TEST_F(PlanButtonsTest, ZoomAndPanToolsTakeThePress) {
  for (int32_t tool : {203, 204}) {
    SCOPED_TRACE(tool);
    Deselect();
    ActiveToolId = tool;
    const Outcome o = Press(WM_LBUTTONDOWN, -50, 0);
    EXPECT_EQ(o.releases, 1);
    EXPECT_EQ(o.gestures, 0);
    EXPECT_EQ(SelectedPoints(wall_), 0) << "nothing is selected";
    EXPECT_EQ(ActiveToolId, tool);
  }
  ActiveToolId = 203;
  Press(WM_LBUTTONDOWN, 30, 20);
  RECT client;
  GetClientRect(canvas_, &client);
  POINT centre{client.right / 2, client.bottom / 2};
  ClientToScreen(canvas_, &centre);
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(at.x, centre.x);
  EXPECT_EQ(at.y, centre.y);
}

// Back to the select tool: one-shot tools and force only, the arrow as the class cursor of the
// canvas and the 3D window, and nothing at all while no tool button is pressed.
TEST_F(PlanButtonsTest, RevertToSelectToolSetsTheArrowClassCursors) {
  casarix::testing::RegisterTestClass("PlanTest3DView");
  View3DWindow = CreateWindowEx(0, "PlanTest3DView", "", WS_CHILD, 0, 0, 10, 10, frame_, nullptr, nullptr, nullptr);
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW), cross = LoadCursor(nullptr, IDC_CROSS);
  const struct {
    int32_t tool, force;
    bool pressed;
    int32_t after;
    bool arrow;
  } rows[] = {{7050, 0, true, 7050, false}, {7050, 1, true, 200, true}, {7059, 0, true, 200, true},
              {201, 0, true, 201, false},   {7059, 1, false, 7059, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tool * 10 + r.force);
    SetClassLongPtr(canvas_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cross));
    SetClassLongPtr(View3DWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cross));
    ActiveToolButton = r.pressed ? pressed_ : nullptr;
    ActiveToolId = r.tool;
    RevertToSelectTool(r.force);
    EXPECT_EQ(ActiveToolId, r.after);
    const HCURSOR want = r.arrow ? arrow : cross;
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(canvas_, GCLP_HCURSOR)), want);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(View3DWindow, GCLP_HCURSOR)), want);
  }
  View3DWindow = nullptr;
}


// The whole road with real input: a press on the selection, moves and the release, taken from
// the queue by the canvas and then by the gesture's own loop.
TEST_F(PlanButtonsTest, InjectedDragOfTheSelectionRunsOneGesture) {
  Press(WM_LBUTTONDOWN, -50, 0);
  ASSERT_EQ(SelectedPoints(wall_), 2);
  static std::vector<int> phases;
  phases.clear();
  PlanDragObserver = [](const PlanDragCall& c) { phases.push_back(c.phase); };
  const POINT a = Client(-50, 0), b = Client(-20, 30);
  const int steps = UndoStepCount, releases = PlanCaptureReleases;
  casarix::InjectMouseDown(canvas_, VK_LBUTTON, a.x, a.y);
  casarix::InjectMouseMove(canvas_, a.x + 10, a.y + 10);
  casarix::InjectMouseMove(canvas_, b.x, b.y);
  casarix::InjectMouseUp(canvas_, VK_LBUTTON, b.x, b.y);
  casarix::testing::Pump();
  ASSERT_GE(phases.size(), 2u);
  EXPECT_EQ(phases.front(), 1);
  EXPECT_EQ(phases.back(), 3);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), 1), 1);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), 3), 1);
  EXPECT_EQ(UndoStepCount - steps, 1);
  EXPECT_STREQ(LastUndoLabel, "Move/Resize");
  EXPECT_EQ(PlanCaptureReleases - releases, 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
