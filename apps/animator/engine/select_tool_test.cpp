// The animator's select tool through the plan canvas: a first press on a key point selects it, a
// press on a key point of the selected path drags that key point alone, a press on a path's
// segment drags the segment alone (the path when it is selected whole), each as one undo step
// that refreshes the side panels; the 3D camera follows a dragged key
// point while "Update 3D On Drag" is on and the 3D view is shown, and stays put otherwise; the
// rotate tool turns a path to the nearest of eight directions.
#include "apps/animator/engine/select_tool.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/model/path_records.h"
#include "files/undo_push.h"
#include "apps/animator/engine/walk_navigation.h"
#include "core/program/command_ids.h"
#include "core/kinds/light_fields.h"
#include "core/records/selection.h"
#include "core/program/tool_ids.h"
#include "core/text/units.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"
#include "services/view3d_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/program/program_profile.h"
#include "tools/testing/tool_canvas.h"

namespace {

using Points3 = std::vector<std::array<float, 3>>;

class AnimatorSelectToolTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    FreeThePlan();
    keptSettings_ = AnimatorSettings;
    keptView_ = View3DWindow;
    // A panel that counts its refreshes stands for the export panel.
    casarix::testing::RegisterTestClass("AnimatorPanelTest", 0, nullptr, [](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      if (m == UINT(kAnimCmdPanelRefresh) && Watched()) SeenX() = Watched()->position[0];
      return DefWindowProc(w, m, wp, lp);
    });
    keptPanel_ = ExportPanelWindow;
    ExportPanelWindow = CreateWindowEx(0, "AnimatorPanelTest", "", WS_CHILD, 0, 0, 4, 4, frame_, nullptr, nullptr,
                                       nullptr);
    Watched() = nullptr;
  }
  // The point whose x the panel's last refresh saw.
  static const OutlinePoint*& Watched() {
    static const OutlinePoint* p = nullptr;
    return p;
  }
  static float& SeenX() {
    static float x = 0;
    return x;
  }
  void TearDown() override {
    EndRightPress();  // a right-press test that stopped early
    AnimatorSettings = keptSettings_;
    View3DWindow = keptView_;
    if (view_) DestroyWindow(view_);
    DestroyWindow(ExportPanelWindow);
    ExportPanelWindow = keptPanel_;
    Watched() = nullptr;
    ToolCanvasTest::TearDown();
  }
  // A path of three key points along z = 0, at x -100, 0 and 100, 60 inches high.
  ObjectRecord* Path() {
    ObjectRecord* o =
        plan_testing::MakeOutline(ObjectKind::AnimationPath, {{-100, 0}, {0, 0}, {100, 0}}, false, floor(0));
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->elevation = 60.0f;
    RecomputeObjectExtents(o);
    return o;
  }
  // A shown window stands for the 3D view.
  void ShowView() {
    view_ = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30, frame_, nullptr, nullptr, nullptr);
    View3DWindow = view_;
  }
  // A right press and release at `at` (logical units) with the select tool, the menu's answer
  // scripted (0: dismissed) and the frame standing for the menu's owner; the messages seen from
  // the press on are kept. The frame comes back with EndRightPress.
  void RightPress(POINT at, UINT answer) {
    ActiveToolId = kAnimatorSelectTool;
    if (!framed_) keptFrame_ = TheProgram().frame;
    framed_ = true;
    TheProgram().frame = frame_;  // the menu's owner, and where its other items go
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    if (answer) casarix::ScriptMenuChoice(answer);
    casarix::testing::SeenMessages().clear();
    const POINT p = Client(at);
    SendMessage(canvas_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    SendMessage(canvas_, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    casarix::testing::Pump();
  }
  void EndRightPress() {
    casarix::ClearMenuScript();
    if (framed_) TheProgram().frame = keptFrame_;
    framed_ = false;
  }
  static Points3 Shifted(Points3 points, std::initializer_list<int> which, float dx, float dz) {
    for (int i : which) points[i][0] += dx, points[i][2] += dz;
    return points;
  }
  AsAnimator animator_;
  DadarazaSettings keptSettings_;
  HWND keptView_ = nullptr, view_ = nullptr, keptPanel_ = nullptr, keptFrame_ = nullptr;
  bool framed_ = false;
};

enum class Before { Nothing, WholePath, MiddleKeyPoint, FirstSegment };

struct DragCase {
  const char* name;
  Before selected;                   // what is selected before the press
  POINT from, to;                    // logical units
  std::initializer_list<int> moved;  // the key points the drag moves
  int steps;                         // the undo steps it records
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

const DragCase kDragCases[] = {
    // On the selected path a key point is dragged alone, the others deselected.
    {"AKeyPointOfTheSelectedPathIsDraggedAlone", Before::WholePath, {0, 0}, {30, -40}, {1}, 1},
    {"TheEndKeyPointIsDraggedAlone", Before::WholePath, {100, 0}, {130, 40}, {2}, 1},
    {"ASelectedKeyPointIsDragged", Before::MiddleKeyPoint, {0, 0}, {-30, 40}, {1}, 1},
    // A press on a segment drags what is selected: the segment's two key points, or the path.
    {"ASegmentIsDraggedAlone", Before::FirstSegment, {-50, 0}, {-30, -40}, {0, 1}, 1},
    {"ASegmentOfTheSelectedPathDragsThePath", Before::WholePath, {-50, 0}, {-30, -40}, {0, 1, 2}, 1},
    // A first press on a key point only selects it.
    {"APressOnAnUnselectedKeyPointSelectsIt", Before::Nothing, {0, 0}, {30, -40}, {}, 0},
};

class AnimatorSelectDrags : public AnimatorSelectToolTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(AnimatorSelectDrags, MoveWhatThePressTook) {
  const DragCase& c = GetParam();
  ObjectRecord* path = Path();
  OutlinePoint* first = path->firstPoint;
  if (c.selected == Before::WholePath) SelectPlanObject(path, 1, false);
  if (c.selected == Before::MiddleKeyPoint || c.selected == Before::FirstSegment) first->next->selected = 1;
  if (c.selected == Before::FirstSegment) first->selected = 1;
  const Points3 before = Points(path);
  const OutlinePoint* watched = first;
  for (int i = 0; i < (c.moved.size() ? *c.moved.begin() : 0); ++i) watched = watched->next;
  Watched() = watched;
  SeenX() = 0;
  const POINT mid = {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2};
  Drag(kAnimatorSelectTool, c.from, {mid, c.to});
  ExpectPoints(path, Shifted(before, c.moved, float(c.to.x - c.from.x), float(c.to.y - c.from.y)));
  EXPECT_EQ(UndoStepsOfLastDrag(), c.steps);
  // The side panels are refreshed after the move, and show it.
  if (c.steps) EXPECT_FLOAT_EQ(SeenX(), watched->position[0]);
  // A first press leaves the key point selected, alone.
  if (c.selected == Before::Nothing) EXPECT_TRUE(first->next->selected && !first->selected && !first->next->next->selected);
}

INSTANTIATE_TEST_SUITE_P(Drags, AnimatorSelectDrags, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape held through a key-point drag puts the key point back and records nothing; the camera
// the drag moved is where it was.
TEST_F(AnimatorSelectToolTest, EscapePutsTheKeyPointBack) {
  ShowView();
  AnimatorSettings.update3DOnDrag = 1;
  ObjectRecord* path = Path();
  SelectPlanObject(path, 1, false);
  const Points3 before = Points(path);
  settings()->walkViewerX = 7.0f, settings()->walkViewerZ = 8.0f;
  Drag(kAnimatorSelectTool, {0, 0}, {{10, -20}, {30, -40}}, {VK_ESCAPE});
  ExpectPoints(path, before);
  EXPECT_EQ(UndoStepsOfLastDrag(), 0);
  EXPECT_FLOAT_EQ(settings()->walkViewerX, 7.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerZ, 8.0f);
  // The editor's drag knows no Escape.
  ScopedProgramProfile casarix(CasarixProfile());
  Drag(kToolSelect, {0, 0}, {{10, -20}, {30, -40}}, {VK_ESCAPE});
  EXPECT_FLOAT_EQ(path->firstPoint->next->position[0], 30.0f);
}

// With the 3D view shown and "Update 3D On Drag" on, the camera stands at the dragged key point
// where the drag has it, at the key point's eye height (design units in the key point, plan
// points in the camera, as the frame loop has them); the key point's pitch is not handed over
// until the release.
TEST_F(AnimatorSelectToolTest, TheCameraFollowsADraggedKeyPoint) {
  ShowView();
  AnimatorSettings = DadarazaSettings{};  // "Update 3D On Drag" is on until a block says otherwise
  ObjectRecord* path = Path();
  KeyPointFieldsOf(path->firstPoint->next)->viewPitch = 12;
  SelectPlanObject(path, 1, false);
  settings()->walkViewerX = settings()->walkViewerZ = 0.0f;
  settings()->walkPitch = 3.0f;
  const float offset[3] = {30.0f, 0.0f, -40.0f};
  FollowDraggedKeyPoint(path, path->firstPoint->next, offset, 2);
  EXPECT_FLOAT_EQ(settings()->walkViewerX, 30.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerZ, -40.0f);
  EXPECT_FLOAT_EQ(settings()->eyeElevation, DesignToPlanPoints(60.0f, settings(), 0));
  EXPECT_FLOAT_EQ(settings()->walkPitch, 3.0f);
  // Through the canvas: the camera ends where the key point was dropped.
  Drag(kAnimatorSelectTool, {0, 0}, {{10, -20}, {20, -30}});
  EXPECT_FLOAT_EQ(path->firstPoint->next->position[0], 20.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerX, 20.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerZ, -30.0f);
}

// With the switch off, with the 3D view hidden, or for a path's whole move, the camera stays.
TEST_F(AnimatorSelectToolTest, TheCameraStaysOtherwise) {
  ObjectRecord* path = Path();
  const float offset[3] = {30.0f, 0.0f, -40.0f};
  for (int k = 0; k < 2; ++k) {
    if (k == 1) {
      ShowView();
      AnimatorSettings.update3DOnDrag = 0;
    }
    settings()->walkViewerX = 7.0f;
    FollowDraggedKeyPoint(path, path->firstPoint, offset, 2);
    EXPECT_FLOAT_EQ(settings()->walkViewerX, 7.0f) << k;
  }
  AnimatorSettings.update3DOnDrag = 1;
  SelectPlanObject(path, 1, false);
  Drag(kAnimatorSelectTool, {-50, 0}, {{-40, -20}, {-30, -30}});  // the whole path
  EXPECT_FLOAT_EQ(path->firstPoint->position[0], -80.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerX, 7.0f);
}

// While a key point is dragged alone the readout strip reads the segment from the key point
// before it to where the drag has it: its length and its direction (the editor's select tool read
// the angle of the last snap, 0 for a free drag), not the status bar.
TEST_F(AnimatorSelectToolTest, ADraggedKeyPointReadsItsSegmentsLengthAndAngle) {
  design_->readoutStrip = frame_;
  HWND keptBar = StatusBarWindow;
  StatusBarWindow = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 600, 400, 17, nullptr, nullptr,
                                   nullptr, nullptr);
  ObjectRecord* path = Path();
  SelectPlanObject(path, 1, false);
  static std::vector<std::string> seen;
  seen.clear();
  ProgramProfile watching = DadarazaProfile();
  watching.tools.selectDragStep = [](ObjectRecord*, OutlinePoint*, const float*, int16_t phase) {
    if (phase == 2) seen.push_back(ReadoutStripShown);
  };
  {
    ScopedProgramProfile watched(watching);
    Drag(kAnimatorSelectTool, {0, 0}, {{15, -20}, {30, -40}});
  }
  design_->readoutStrip = nullptr;
  ASSERT_FALSE(seen.empty());
  design_->readoutStrip = frame_;
  // From (-100, 0) to (30, -40).
  ShowLengthAndAngleInStatusBar(PlanPointsToDesign(std::hypot(130.0f, 40.0f), settings(), 0),
                                std::atan2(40.0f, 130.0f) * 180.0f / 3.14159265358979f);
  design_->readoutStrip = nullptr;
  DestroyWindow(StatusBarWindow);
  StatusBarWindow = keptBar;
  EXPECT_EQ(seen.back(), ReadoutStripShown);
  EXPECT_NE(seen.back().find("Angle:  17"), std::string::npos) << seen.back();
  EXPECT_EQ(StatusBarShown.text.find("Angle:"), std::string::npos) << "not in the status bar";
}

// A path end dropped on the end of another path of the first floor joins the two: the dropped
// path's key points go after the other's last (its first dropped there) or before the other's
// first (its last dropped there), the dropped path is gone, the play order is 0..n-1 again, and
// the drag is the one "Move/Resize" step. A drop 10 units off, or with the block's join flag off,
// leaves both; so does Escape.
struct JoinCase {
  const char* name;
  Points3 other;   // the path that stays, made first
  bool wholePath;  // the dropped path is selected whole and dragged by its first segment
  POINT from, to;  // the press and the drop, logical units
  std::vector<int> keys;
  uint8_t joinFlag;
  Points3 after;  // the staying path's key points after the drop; empty: no join
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

const JoinCase kJoinCases[] = {
    {"ItsFirstKeyPointOnTheOthersLast", {{-200, 0, -100}, {-100, 0, -100}}, false, {0, 0}, {-100, -100}, {}, 1,
     {{-200, 0, -100}, {-100, 0, -100}, {100, 0, 0}, {200, 0, 0}}},
    {"TheWholePathWithItsLastOnTheOthersFirst", {{100, 0, 100}, {200, 0, 100}}, true, {50, 0}, {-50, 100}, {}, 1,
     {{-100, 0, 100}, {0, 0, 100}, {100, 0, 100}, {200, 0, 100}}},
    {"TenUnitsOffStaysApart", {{-200, 0, -100}, {-100, 0, -100}}, false, {0, 0}, {-90, -100}, {}, 1, {}},
    {"TheJoinFlagOffKeepsBoth", {{-200, 0, -100}, {-100, 0, -100}}, false, {0, 0}, {-100, -100}, {}, 0, {}},
    {"EscapeKeepsBoth", {{-200, 0, -100}, {-100, 0, -100}}, false, {0, 0}, {-100, -100}, {VK_ESCAPE}, 1, {}},
};

class AnimatorPathJoins : public AnimatorSelectToolTest, public ::testing::WithParamInterface<JoinCase> {
 protected:
  ObjectRecord* PathThrough(const Points3& points) {
    ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::AnimationPath, {}, false, floor(0));
    for (const auto& p : points) AppendOutlinePoint(CreatePointAt(p[0], 0.0f, p[2]), o);
    RecomputeObjectExtents(o);
    const int before = static_cast<int>(AnimationPathsOfDesign().size()) - 1;
    ApplyNewPathDefaults(o, before, before);
    return o;
  }
};

TEST_P(AnimatorPathJoins, APathEndDroppedOnAnotherPathsEndJoinsThem) {
  const JoinCase& c = GetParam();
  AnimatorSettings.mergeTouchingPaths = c.joinFlag;
  ObjectRecord* other = PathThrough(c.other);
  ObjectRecord* dropped = PathThrough({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  SelectPlanObject(dropped, 1, false);
  if (c.wholePath) {
    dropped->firstPoint->selected = 1;  // the segment's two ends selected: the drag moves the path
    dropped->firstPoint->next->selected = 1;
  }
  const Points3 otherBefore = Points(other);
  LastUndoLabel[0] = 0;
  const POINT mid = {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2};
  Drag(kAnimatorSelectTool, c.from, {mid, c.to}, c.keys);
  const std::vector<ObjectRecord*> paths = AnimationPathsOfDesign();
  ASSERT_EQ(paths.size(), c.after.empty() ? 2u : 1u);
  EXPECT_EQ(paths[0], other);
  ExpectPoints(other, c.after.empty() ? otherBefore : c.after);
  if (!c.after.empty()) EXPECT_EQ(other->pointCount, static_cast<int32_t>(c.after.size()));
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(PathFieldsOf(paths[i])->exportOrder, static_cast<int32_t>(i));
  const bool escaped = !c.keys.empty();
  EXPECT_EQ(UndoStepsOfLastDrag(), escaped ? 0 : 1);
  if (!escaped) EXPECT_STREQ(LastUndoLabel, "Move/Resize");
}

INSTANTIATE_TEST_SUITE_P(Joins, AnimatorPathJoins, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
  const char* name;
  POINT to;              // the release, from the press at (100, 0) on the path's end
  float degrees;         // the turn, either way round
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

// The path from (-100, 0) to (100, 0) turned about its centre by a drag from its end.
const TurnCase kTurnCases[] = {
    {"NearlyAlongStaysPut", {100, 30}, 0},
    {"ToTheDiagonal", {100, 80}, 45},
    {"ToTheCrossAxis", {30, 100}, 90},
    {"ToTheOtherDiagonal", {-100, 90}, 135},
};

class AnimatorRotateDrags : public AnimatorSelectToolTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AnimatorRotateDrags, TurnToTheNearestOfEightDirections) {
  const TurnCase& c = GetParam();
  ObjectRecord* path = Path();
  SelectPlanObject(path, 1, false);
  Drag(kToolRotate, {100, 0}, {{100, 10}, c.to});
  const float a = c.degrees * 3.14159265f / 180.0f;
  const OutlinePoint* last = path->firstPoint->next->next;
  EXPECT_NEAR(last->position[0], 100.0f * std::cos(a), 0.05f);
  EXPECT_NEAR(std::fabs(last->position[2]), 100.0f * std::sin(a), 0.05f);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

INSTANTIATE_TEST_SUITE_P(Turns, AnimatorRotateDrags, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A click on a key point once selected it but left the side panels showing the selection before
// (the press told only the editor's tool groups): the panels are now told after the selection, so
// the path panel shows the key point's values.
TEST_F(AnimatorSelectToolTest, AClickOnAKeyPointOnceLeftThePanelsUntold) {
  ObjectRecord* path = Path();
  OutlinePoint* middle = path->firstPoint->next;
  Watched() = middle;
  SeenX() = -1;
  Drag(kAnimatorSelectTool, {0, 0}, {});
  EXPECT_TRUE(middle->selected);
  EXPECT_FLOAT_EQ(SeenX(), middle->position[0]) << "refreshed";
}

// A right press on a path's segment opens the animator's menu: "Clear" and "Select All" go to the
// frame; "Add KeyPoint" puts a key point after the segment's first point where the press was,
// marks the design changed and records its step. A right press on a key point drags its view
// angle instead.
struct PathMenuCase {
  const char* name;
  POINT at;            // logical units
  UINT answer;         // the menu's choice (0: dismissed)
  bool menu;           // the path menu opened
  size_t keyPoints;    // the path's key points after
  UINT frameCommand;   // sent to the frame (0: none)
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const PathMenuCase& c, std::ostream* os) { *os << c.name; }

const PathMenuCase kPathMenuCases[] = {
    {"AddKeyPointInsertsWhereThePressWas", {-50, 0}, kAnimCmdAddKeyPoint, true, 4, 0},
    {"ClearGoesToTheFrame", {50, 0}, kCmdEditClear, true, 3, kCmdEditClear},
    {"SelectAllGoesToTheFrame", {50, 0}, kCmdEditSelectAll, true, 3, kCmdEditSelectAll},
    {"ADismissedMenuChangesNothing", {-50, 0}, 0, true, 3, 0},
    {"AKeyPointHasNoMenu", {0, 0}, kAnimCmdAddKeyPoint, false, 3, 0},
};

class AnimatorPathMenu : public AnimatorSelectToolTest, public ::testing::WithParamInterface<PathMenuCase> {};

TEST_P(AnimatorPathMenu, ASegmentsMenuDoesWhatItsItemSays) {
  const PathMenuCase& c = GetParam();
  ObjectRecord* path = Path();
  ActiveSettings()->modified = 0;
  const int32_t stepsBefore = UndoStepCount;
  RightPress(c.at, c.answer);
  std::vector<std::pair<UINT, std::string>> items;
  if (!casarix::MenuTrackLog().empty())
    for (const auto& item : casarix::MenuTrackLog().back().items) items.push_back({item.id, item.text});
  const std::vector<std::pair<UINT, std::string>> pathMenu = {
      {UINT(kCmdEditClear), "Clear"}, {UINT(kCmdEditSelectAll), "Select All"}, {0u, ""},
      {UINT(kAnimCmdAddKeyPoint), "Add KeyPoint"}};
  if (c.menu)
    EXPECT_EQ(items, pathMenu);
  else
    EXPECT_NE(items, pathMenu);
  EXPECT_EQ(static_cast<size_t>(path->pointCount), c.keyPoints);
  const bool added = c.keyPoints == 4;
  EXPECT_EQ(ActiveSettings()->modified != 0, added);
  EXPECT_EQ(UndoStepCount - stepsBefore, added ? 1 : 0);
  if (added) {
    const OutlinePoint* inserted = path->firstPoint->next;
    EXPECT_NEAR(inserted->position[0], -50.0f, 1.0f);
    EXPECT_NEAR(inserted->position[2], 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(inserted->elevation, 60.0f);
    EXPECT_FLOAT_EQ(inserted->next->position[0], 0.0f);
  }
  UINT sent = 0;
  for (const auto& s : casarix::testing::SeenMessages())
    if (s.hwnd == frame_ && s.message == WM_COMMAND && (LOWORD(s.wParam) == kCmdEditClear ||
                                                        LOWORD(s.wParam) == kCmdEditSelectAll))
      sent = LOWORD(s.wParam);
  EXPECT_EQ(sent, c.frameCommand);
  EndRightPress();
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorPathMenu, ::testing::ValuesIn(kPathMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A right press on a light of the design (which the animator's picks leave out) opens its switch
// menu, the current state checked: Light ON and Light OFF switch the light and the lights grouped
// with it; Light Properties... goes to the frame; a press beside it opens the plan's menu.
struct LightMenuCase {
  const char* name;
  bool offBefore;
  POINT at;          // logical units
  UINT answer;       // the menu's choice (0: dismissed)
  bool lightMenu;    // the light's menu opened
  bool offAfter;
  UINT frameCommand;  // sent to the frame (0: none)
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const LightMenuCase& c, std::ostream* os) { *os << c.name; }

const LightMenuCase kLightMenuCases[] = {
    {"LightOffSwitchesTheGroupOff", false, {200, 200}, kAnimCmdLightOff, true, true, 0},
    {"LightOnSwitchesTheGroupOn", true, {200, 200}, kAnimCmdLightOn, true, false, 0},
    {"PropertiesGoToTheFrame", false, {200, 200}, kAnimCmdLightProperties, true, false, kAnimCmdLightProperties},
    {"ADismissedMenuChangesNothing", true, {200, 200}, 0, true, true, 0},
    {"BesideTheLightThePlansMenuOpens", false, {-200, -200}, 0, false, false, 0},
};

class AnimatorLightMenu : public AnimatorSelectToolTest, public ::testing::WithParamInterface<LightMenuCase> {};

TEST_P(AnimatorLightMenu, ALightsMenuSwitchesItsGroup) {
  const LightMenuCase& c = GetParam();
  // A ceiling fixture: a group of two light parts, each a small square around (200, 200).
  ObjectRecord* group = plan_testing::MakeOutline(ObjectKind::Group, {}, false, floor(0));
  ObjectRecord* parts[2];
  for (ObjectRecord*& part : parts) {
    part = plan_testing::MakeOutline(79, {{190, 190}, {210, 190}, {210, 210}, {190, 210}}, true, nullptr);
    LightSwitchWord(part) = c.offBefore ? 1 : 0;
    RecomputeObjectExtents(part);
    AppendChildObject(part, group);
  }
  RecomputeObjectExtents(group);
  RightPress(c.at, c.answer);
  ASSERT_FALSE(casarix::MenuTrackLog().empty());
  std::vector<std::pair<UINT, std::string>> items;
  UINT checked = 0;
  for (const auto& item : casarix::MenuTrackLog().back().items) {
    items.push_back({item.id, item.text});
    if (item.state & MF_CHECKED) checked = item.id;
  }
  const std::vector<std::pair<UINT, std::string>> lightMenu = {
      {0u, ""}, {UINT(kAnimCmdLightOn), "Light ON"}, {UINT(kAnimCmdLightOff), "Light OFF"}, {0u, ""},
      {UINT(kAnimCmdLightProperties), "Light Properties..."}};
  if (c.lightMenu) {
    EXPECT_EQ(items, lightMenu);
    EXPECT_EQ(checked, UINT(c.offBefore ? kAnimCmdLightOff : kAnimCmdLightOn));
  } else {
    EXPECT_NE(items, lightMenu);
  }
  for (ObjectRecord* part : parts) EXPECT_EQ(LightSwitchWord(part), c.offAfter ? 1 : 0);
  UINT sent = 0;
  for (const auto& s : casarix::testing::SeenMessages())
    if (s.hwnd == frame_ && s.message == WM_COMMAND && LOWORD(s.wParam) == kAnimCmdLightProperties)
      sent = LOWORD(s.wParam);
  EXPECT_EQ(sent, c.frameCommand);
  EndRightPress();
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorLightMenu, ::testing::ValuesIn(kLightMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A right press beside the paths opens the animator's plan menu (once the editor's, whose Save
// item would have sent the animator's write-the-reply command): the visible plans, the working
// elevation, the resets, Plan View and Vivascope, the grid's two switches checked as they stand
// and Select All. A plan chosen is shown or hidden; the other items go to the frame.
TEST_F(AnimatorSelectToolTest, ARightPressBesideThePathsOpensThePlansMenu) {
  Path();
  ActiveSettings()->gridVisible = 1;
  ActiveSettings()->snapToGrid = 0;
  ActiveSettings()->visiblePlans = 0x1FF;
  struct Case {
    UINT answer;
    uint32_t plansAfter;
    UINT frameCommand;  // 0: none
  } cases[] = {{101, 0x1FD, 0}, {101, 0x1FF, 0}, {kCmdViewGridVisible, 0x1FF, kCmdViewGridVisible},
               {kCmdEditSelectAll, 0x1FF, kCmdEditSelectAll}, {0, 0x1FF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    RightPress({-300, -300}, c.answer);
    ASSERT_FALSE(casarix::MenuTrackLog().empty());
    std::vector<std::tuple<UINT, std::string, bool>> items;
    for (const auto& item : casarix::MenuTrackLog().back().items)
      items.emplace_back(item.id, item.text, (item.state & MF_CHECKED) != 0);
    const std::vector<std::tuple<UINT, std::string, bool>> expected = {
        {0xFFFFFFFFu, "Visible Plans", false},
        {0u, "", false},
        {UINT(kCmdDesignWorkingElevation), "Set Working Elevation...", false},
        {0u, "", false},
        {UINT(kCmdViewResetPlan), "Reset Plan View", false},
        {UINT(kCmd3DReset), "Reset 3D View", false},
        {0u, "", false},
        {UINT(kCmdWindowPlanFull), "Plan View", false},
        {UINT(kCmdWindow3DFull), "Vivascope", false},
        {0u, "", false},
        {UINT(kCmdViewGridVisible), "Grid Visible", true},
        {UINT(kCmdViewSnapToGrid), "Snap to Grid", false},
        {0u, "", false},
        {UINT(kCmdEditSelectAll), "Select All", false}};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(ActiveSettings()->visiblePlans, c.plansAfter);
    UINT sent = 0;
    for (const auto& s : casarix::testing::SeenMessages())
      if (s.hwnd == frame_ && s.message == WM_COMMAND) sent = LOWORD(s.wParam);
    EXPECT_EQ(sent, c.frameCommand);
    EndRightPress();
  }
}

}  // namespace
