// Carcassa's snap engine against the editor's on the same small plans: what a point gets by tool
// and snap mode, the wall tools' switch to the select tool, and the snap state Carcassa starts
// with, and the snap buttons' modes in a drag.
#include "apps/carcassa/engine/snap_entries.h"

#include <cmath>

#include <gtest/gtest.h>

#include "apps/carcassa/program/carcassa_program.h"
#include "core/program/program_profile.h"
#include "core/testing/selection_fixture.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/tool_button_panes.h"
#include "apps/casarix/program/casarix_profile.h"
#include "plan/object_snap.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"

namespace {

constexpr float kPi = 3.14159265f;

// The plan, seen from above at zoom 1 (a window point is the plan point):
//   a wall from (0, 0) to (100, 0);
//   a deck, the square (200, 0)-(240, 40);
//   a group holding the square (600, 0)-(640, 40) and the segment (700, 100)-(760, 100).
class CabinetSnapTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    savedMode_ = ActiveSnapMode;
    savedGesture_ = ThePlanGesture;
    TheSnapContext = SnapContext{};
    TheDragContext = PlanDragContext{};
    PlanConstraintKeys = 0;
    CrossHairSnapping = 1;  // the cursor is left alone
    settings()->unitKind = UnitInches;
    settings()->planScale = 36.0f;  // one inch is two plan units
    settings()->snapIncrement[0] = settings()->snapIncrement[1] = 6.0f;  // 12 plan units
    settings()->snapToGrid = 0;
    settings()->visiblePlans = PlanFloor | PlanDeck;
    wall_ = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
    deck_ = Shown(ObjectKind::Deck, {{200, 0, 0}, {240, 0, 0}, {240, 0, 40}, {200, 0, 40}}, 1);
    ObjectRecord* group = Shown(ObjectKind::Group, {});
    Child(group, ObjectKind::ClosedPolygon, {{600, 0, 0}, {640, 0, 0}, {640, 0, 40}, {600, 0, 40}})->closed = 1;
    Child(group, ObjectKind::PropertyLine, {{700, 0, 100}, {760, 0, 100}});
    RecomputeObjectExtents(group);
  }
  void TearDown() override {
    ActiveSnapMode = savedMode_;
    ThePlanGesture = savedGesture_;
    TheSnapContext = SnapContext{};
    TheDragContext = PlanDragContext{};
    PlanConstraintKeys = 0;
    PlanDragMoved = 0;
    CrossHairSnapping = 0;
    SelectionTest::TearDown();
  }
  static const ProgramProfile& ProfileOf(bool cabinet) { return cabinet ? CarcassaProfile() : CasarixProfile(); }
  // A pane of Carcassa's snap buttons, 500 to 510, each with its record; the buttons by mode from
  // 500 on. The caller destroys the pane.
  static HWND MakeSnapButtons(HWND* buttons) {
    RegisterWindowClassesForCabinet(TheProgram().instance);
    HWND pane = CreateWindowEx(0, "MiscClass", "", WS_POPUP, 0, 0, 500, 40, nullptr, nullptr, TheProgram().instance,
                               nullptr);
    for (int mode = kNoSnapMode; pane && mode <= kOneUseSnapMode; ++mode) {
      HWND b = CreateWindowEx(0, "SnapPaneClass", "", WS_CHILD | WS_VISIBLE, 1 + 22 * (mode - kNoSnapMode), 2, 21,
                              23, pane, (HMENU)(INT_PTR)mode, TheProgram().instance, nullptr);
      if (b) SetWindowLongPtr(b, 0, (LONG_PTR)CreateToolButtonRecord((int16_t)mode, nullptr));
      buttons[mode - kNoSnapMode] = b;
    }
    return pane;
  }

  ObjectRecord* wall_ = nullptr;
  ObjectRecord* deck_ = nullptr;

 private:
  int32_t savedMode_ = kNoSnapMode;
  PlanGesture savedGesture_{};
};

struct PointCase {
  const char* what;
  int32_t tool;
  int32_t mode;
  float anchorX, anchorZ;  // the drag's anchor
  float degrees, length;   // the pointer from the anchor (counter-clockwise on screen, z down)
  bool grid;               // the grid snap on
  bool outlineDrawing;     // an outline is being collected
  float editorX, editorZ;  // the point the editor makes of it
  float cabinetX, cabinetZ;  // the point Carcassa makes of it
  // How far x may lie from the case's: the on-segment snap measures from an end of the short
  // piece of the edge under the pointer, so it lands within a few units of the pointer's x.
  float xTolerance = 0.75f;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.what; }

// 3.5 degrees rounds to 5 where a tool steps.
const float kStepX = 300.0f + 100.0f * std::cos(5.0f * kPi / 180.0f);
const float kStepZ = 300.0f - 100.0f * std::sin(5.0f * kPi / 180.0f);
const float kRawX = 300.0f + 100.0f * std::cos(3.5f * kPi / 180.0f);
const float kRawZ = 300.0f - 100.0f * std::sin(3.5f * kPi / 180.0f);

const PointCase kPointCases[] = {
    // Mode -1 (no mode at all): nothing moves the point, the wall's end under it or not.
    {"mode -1 over a wall's end", 200, -1, 0, 0, -45, 4.24264f, false, false, 3, 3, 3, 3},
    // The placing tools snap onto the nearest wall segment even with no snap chosen.
    {"7615 next to a wall under mode 500", 7615, 500, 50, 2, 0, 0, false, false, 50, 2, 50, 0, 4.5f},
    {"7616 next to a wall under mode 500", 7616, 500, 80, 1, 0, 0, false, false, 80, 1, 80, 0, 4.5f},
    // 202 and 7705 skip the grid; Carcassa still gives them the object snap.
    {"202 by a wall's end under mode 501", 202, 501, 0, 0, -45, 4.24264f, true, false, 3, 3, 0, 0},
    {"7705 by a wall's end under mode 501", 7705, 501, 100, 0, 225, 2.82843f, true, false, 98, 2, 100, 0},
    {"202 with the grid on over nothing", 202, 500, 300, 300, 0, 5, true, false, 305, 300, 305, 300},
    // The object centre of a group's piece: the group's box in the editor, the piece's own in Carcassa.
    {"503 on a group's piece", 200, 503, 620, 0, 0, 0, false, false, 680, 50, 620, 20},
    {"504 on a group's piece", 200, 504, 638, 38, 0, 0, false, false, 600, 0, 640, 40},
    // Outline steps: whole grid lengths in the editor only.
    {"7000 collecting an outline, grid on", 7000, 500, 300, 300, 0, 50, true, true, 348, 300, 350, 300},
    // 7059 steps from the anchor in Carcassa whether an outline is being collected or not.
    {"7059 with no outline collected", 7059, 500, 300, 300, 3.5f, 100, false, false, kRawX, kRawZ, kStepX, kStepZ},
};

class CabinetSnapPoints : public CabinetSnapTest, public ::testing::WithParamInterface<std::tuple<PointCase, bool>> {};

TEST_P(CabinetSnapPoints, ByToolAndMode) {
  const auto& [c, cabinet] = GetParam();
  ScopedProgramProfile profile(ProfileOf(cabinet));
  ActiveToolId = c.tool;
  ActiveSnapMode = c.mode;
  settings()->snapToGrid = c.grid ? 1 : 0;
  TheSnapContext.outlineDrawing = c.outlineDrawing ? 1 : 0;
  TheDragContext.anchorPoint[0] = c.anchorX, TheDragContext.anchorPoint[2] = c.anchorZ;
  PlanDragMoved = 1;
  const float r = c.degrees * kPi / 180.0f;
  const LONG wx = std::lround(c.anchorX + c.length * std::cos(r));
  const LONG wy = std::lround(c.anchorZ - c.length * std::sin(r));
  float x = -1, y = -1, z = -1;
  if (cabinet) SnapPointForCabinet(wx, wy, &x, &y, &z, 1, nullptr, 1);
  else SnapPoint(wx, wy, &x, &y, &z, 1, nullptr, 1);
  const float ex = cabinet ? c.cabinetX : c.editorX, ez = cabinet ? c.cabinetZ : c.editorZ;
  // The pointer is a whole window point, so a raw point is within half a pixel of the case's.
  EXPECT_NEAR(x, ex, c.xTolerance) << c.what << (cabinet ? " (Carcassa)" : " (editor)");
  EXPECT_NEAR(z, ez, 0.75f) << c.what << (cabinet ? " (Carcassa)" : " (editor)");
  EXPECT_EQ(ActiveSnapMode, c.mode) << c.what;  // the mode a tool forces is for the one call
}

INSTANTIATE_TEST_SUITE_P(Table, CabinetSnapPoints, ::testing::Combine(::testing::ValuesIn(kPointCases), ::testing::Bool()));

// The wall tools: a press over an object whose first point is selected switches to the select
// tool and remembers the wall tool; Carcassa takes any object its plan reaches (a deck, never a
// wall), the editor walls alone. A press on an edge with one selected end does not switch.
struct WallToolCase {
  const char* what;
  bool onDeck;           // the deck's points, else the wall's
  bool bothEnds;         // the first two points selected, else the first alone
  LONG x, y;             // the press
  bool editorSwitches, cabinetSwitches;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const WallToolCase& c, std::ostream* os) { *os << c.what; }

const WallToolCase kWallToolCases[] = {
    {"the deck's selected first point", true, false, 200, 0, false, true},
    {"the wall's selected first point", false, false, 0, 0, true, false},
    {"the deck's edge with one end selected", true, false, 220, 0, false, false},
};

class CabinetWallTools : public CabinetSnapTest,
                         public ::testing::WithParamInterface<std::tuple<WallToolCase, bool>> {};

TEST_P(CabinetWallTools, SwitchToSelect) {
  const auto& [c, cabinet] = GetParam();
  ScopedProgramProfile profile(ProfileOf(cabinet));
  ObjectRecord* o = c.onDeck ? deck_ : wall_;
  deck_->kindValue = 1;  // edited by its tools, so that a press takes its points (not its box)
  o->firstPoint->selected = 1;
  if (c.bothEnds) o->firstPoint->next->selected = 1;
  ActiveToolId = 7050;
  ActiveSnapMode = kNoSnapMode;
  SnapRememberedTool = -1;
  float x = 0, y = 0, z = 0;
  if (cabinet) SnapPointForCabinet(c.x, c.y, &x, &y, &z, 1, nullptr, 1);
  else SnapPoint(c.x, c.y, &x, &y, &z, 1, nullptr, 1);
  const bool switches = cabinet ? c.cabinetSwitches : c.editorSwitches;
  EXPECT_EQ(ActiveToolId, switches ? 200 : 7050) << c.what;
  EXPECT_EQ(SnapRememberedTool, switches ? 7050 : -1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, CabinetWallTools,
                         ::testing::Combine(::testing::ValuesIn(kWallToolCases), ::testing::Bool()));

// A detail object dragged by the select tool under Shift keeps to 90-degree directions from the
// anchor in Carcassa even while its points are edited one by one; the editor then drags the point.
TEST_F(CabinetSnapTest, ADetailObjectMovesInQuarterTurnsUnderShift) {
  ObjectRecord* detail = Shown(ObjectKind::Detail, {{400, 0, 400}, {440, 0, 400}, {440, 0, 440}}, 0);
  detail->kindValue = 1;  // its points edited one by one
  ToolDragState drag{};
  drag.hit = 1, drag.pointHit = 1, drag.object = detail, drag.firstPoint = detail->firstPoint;
  ActiveToolId = 200;
  ActiveSnapMode = kNoSnapMode;
  TheDragContext.anchorPoint[0] = 400, TheDragContext.anchorPoint[2] = 400;
  PlanDragMoved = 1;
  PlanConstraintKeys = kShiftKeyBit;
  float x = 0, y = 0, z = 0;
  SnapPointForCabinet(470, 380, &x, &y, &z, 1, &drag, 1);  // 33.7 degrees off the anchor's row
  EXPECT_NEAR(z, 400.0f, 1e-3f);
  EXPECT_NEAR(x, 400.0f + std::hypot(70.0f, 20.0f), 1e-2f);
}

// Carcassa's frame has its snap buttons: it starts with "none", as the editor does.
TEST_F(CabinetSnapTest, TheSnapModeAtStart) {
  for (bool cabinet : {false, true}) {
    ScopedProgramProfile profile(ProfileOf(cabinet));
    ActiveSnapMode = 503;
    ResetSnapState();
    EXPECT_EQ(ActiveSnapMode, kNoSnapMode);
  }
}

// A click on each of the snap buttons (the modes 500 to 510 of Carcassa's frame) chooses the mode
// a drag then snaps by: a pointer a little off the wall's end, a little off the
// middle of the wall, on a group's piece, and over nothing. No finder knows 509 and 510: the
// pointer over the wall's end keeps its own point.
struct ButtonCase {
  int mode;
  LONG x, y;     // the pointer
  float sx, sz;  // the point the drag gets
  // How far x may lie from the case's (the on-segment snap measures from an end of the short piece
  // of the edge under the pointer).
  float xTolerance = 0.75f;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << "mode " << c.mode << " at " << c.x << "," << c.y; }
const ButtonCase kButtonCases[] = {
    {500, 97, 3, 97, 3},      // no snap
    {501, 97, 3, 100, 0},     // the wall's nearer end
    {502, 62, 2, 50, 0},      // the wall's middle
    {503, 620, 0, 620, 20},   // the piece's own middle
    {504, 638, 38, 640, 40},  // the piece's nearest corner
    {505, 300, 300, 300, 300},  // over nothing: no crossing to find
    {506, 60, 2, 60, 2},      // the perpendicular finds no point of its own
    {507, 10, 1, 12, 0},      // 6 inches (12 plan points) from the nearer end
    {508, 50, 2, 50, 0, 4.5f},  // onto the wall
    {509, 97, 3, 97, 3},      // nothing found
    {510, 97, 3, 97, 3},      // nothing found
};

class CabinetSnapButtons : public CabinetSnapTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CabinetSnapButtons, TheButtonsModeSnapsTheDrag) {
  const ButtonCase& c = GetParam();
  ScopedProgramProfile profile(CarcassaProfile());
  settings()->segmentOffsetDistance = 6;
  ASSERT_EQ(CurrentSnapModes().LastMode(), kOneUseSnapMode);
  HWND buttons[11] = {};
  HWND parent = MakeSnapButtons(buttons);
  ASSERT_NE(parent, nullptr);
  HWND button = buttons[c.mode - kNoSnapMode];
  ASSERT_NE(button, nullptr);
  ActiveSnapButton = buttons[0];  // as a new pane chooses its first button
  ActiveSnapMode = kNoSnapMode;
  if (c.mode != kNoSnapMode) {
    // A first choice away from no snap, so that the button's own mode is newly chosen.
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  }
  EXPECT_EQ(ActiveSnapMode, c.mode);
  ActiveToolId = 202;  // no grid, the object snap alone
  PlanDragMoved = 1;
  float x = -1, y = -1, z = -1;
  SnapPointForCabinet(c.x, c.y, &x, &y, &z, 1, nullptr, 1);
  EXPECT_NEAR(x, c.sx, c.xTolerance) << c.mode;
  EXPECT_NEAR(z, c.sz, 0.75f) << c.mode;
  DestroyWindow(parent);
  ActiveSnapButton = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Table, CabinetSnapButtons, ::testing::ValuesIn(kButtonCases));

// After a use, a mode chosen by a click goes back to no snap and a held one stays, except the
// one-use mode 510, which goes back held or not.
TEST_F(CabinetSnapTest, TheOneUseModeGoesBackToNoSnapEvenHeld) {
  ScopedProgramProfile profile(CarcassaProfile());
  static HWND pane = nullptr;
  static HWND buttons[11] = {};
  pane = MakeSnapButtons(buttons);
  ASSERT_NE(pane, nullptr);
  const ToolPaneRequests saved = TheToolPaneRequests();
  TheToolPaneRequests().toolWindowOfKind = [](int kind) { return kind == 4 ? pane : nullptr; };
  TheToolPaneRequests().toolButtonOf = [](int id) {
    return id >= kNoSnapMode && id <= kOneUseSnapMode ? buttons[id - kNoSnapMode] : nullptr;
  };
  const struct {
    int mode;
    bool held;
    int after;
  } cases[] = {{510, true, 500}, {510, false, 500}, {506, true, 506}, {506, false, 500}, {509, false, 500}};
  for (const auto& c : cases) {
    ActiveSnapMode = c.mode;
    ActiveSnapButton = buttons[c.mode - kNoSnapMode];
    SnapModeSticky = c.held ? 1 : 0;
    ClearSnapMode();
    EXPECT_EQ(ActiveSnapMode, c.after) << c.mode << (c.held ? " held" : "");
    EXPECT_EQ(ActiveSnapButton, buttons[c.after - kNoSnapMode]) << c.mode;
  }
  TheToolPaneRequests() = saved;
  SnapModeSticky = 0;
  ActiveSnapButton = nullptr;
  DestroyWindow(pane);
  pane = nullptr;
}

// The outputs always receive the converted point, also without a design.
TEST_F(CabinetSnapTest, TheOutputsAreSetWithoutADesign) {
  DesignRecord* active = ActiveDesign;
  ActiveDesign = nullptr;
  float x = -1, y = -1, z = -1;
  SnapPointForCabinet(12, 34, &x, &y, &z, 1, nullptr, 1);
  ActiveDesign = active;
  EXPECT_NEAR(x, 12.0f, 1e-3f);
  EXPECT_NEAR(z, 34.0f, 1e-3f);
}

}  // namespace
