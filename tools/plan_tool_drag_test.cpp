// One gesture of the current plan tool: the three phases of the drag protocol, what is put back
// afterwards and the single undo step labelled by the tool.
#include "pages/testing/alert_capture.h"
#include "tools/plan_tool_drag.h"

#include "files/undo_push.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "tools/plan_drag_protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using plan_testing::PlanTest;

std::vector<PlanDragCall>& Calls() {
  static std::vector<PlanDragCall> calls;
  return calls;
}
// What the stand-in tool does on each phase, besides being recorded.
void (*OnPhase)(const PlanDragCall&) = nullptr;

void Record(const PlanDragCall& call) {
  Calls().push_back(call);
  if (OnPhase) OnPhase(call);
}

class ToolDragTest : public PlanTest {
 protected:
  // Placement notes are answered OK, so that no test waits on one.
  AlertCapture alerts_;
  void SetUp() override {
    PlanTest::SetUp();
    Calls().clear();
    OnPhase = nullptr;
    PlanDragObserver = Record;
    PlanToolDrag = ToolDragState{};
    FilletApplied = 0;
    SnapTemporarySelect = 0;
    std::strcpy(LastUndoLabel, "");
    // The placement tools' notes are answered.
    previousResponder_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(std::move(previousResponder_));
    PlanDragObserver = nullptr;
    OnPhase = nullptr;
    casarix::ClearInjected();
    PlanTest::TearDown();
  }
  // Presses the left button at the client point (taken at once, its message dropped), then
  // scripts the moves and the release for the gesture's loop and runs it from the press point.
  int Gesture(POINT press, const std::vector<POINT>& moves, POINT release) {
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, press.x, press.y);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, canvas_, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    for (POINT p : moves) casarix::InjectMouseMove(canvas_, p.x, p.y);
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, release.x, release.y);
    const POINT anchor = Logical(press);
    const int before = UndoStepCount;
    HDC dc = GetDC(canvas_);
    RunPlanToolDrag(dc, canvas_, anchor.x, anchor.y);
    ReleaseDC(canvas_, dc);
    return UndoStepCount - before;
  }
  POINT Logical(POINT client) const {
    HDC dc = GetDC(canvas_);
    DPtoLP(dc, &client, 1);
    ReleaseDC(canvas_, dc);
    return client;
  }
  casarix::MessageBoxAnswerer previousResponder_;
};

// The phases come in order: one press at the anchor, moves, exactly one release that carries
// the anchor and the last move's point.
TEST_F(ToolDragTest, PhasesRunPressMovesAndOneReleaseFromTheAnchor) {
  ActiveToolId = 7702;
  const POINT press{100, 80};
  std::vector<POINT> moves;
  for (int i = 1; i <= 12; ++i) moves.push_back({100 + 3 * i, 80 + i});
  Gesture(press, moves, {140, 100});
  const POINT a = Logical(press);
  ASSERT_GE(Calls().size(), 3u);
  ASSERT_EQ(Calls()[Calls().size() - 2].phase, 2);
  const POINT end{Calls()[Calls().size() - 2].x, Calls()[Calls().size() - 2].y};
  EXPECT_EQ(Calls().front().phase, 1);
  EXPECT_EQ(Calls().front().x, a.x);
  EXPECT_EQ(Calls().front().y, a.y);
  int ups = 0;
  for (size_t i = 1; i + 1 < Calls().size(); ++i) {
    EXPECT_EQ(Calls()[i].phase, 2) << i;
    EXPECT_EQ(Calls()[i].ax, a.x);
    EXPECT_EQ(Calls()[i].ay, a.y);
    // Each move's previous point is the point of the move before it.
    EXPECT_EQ(Calls()[i].px, Calls()[i - 1].x) << i;
    EXPECT_EQ(Calls()[i].py, Calls()[i - 1].y) << i;
  }
  for (const PlanDragCall& c : Calls()) ups += c.phase == 3;
  EXPECT_EQ(ups, 1);
  const PlanDragCall& up = Calls().back();
  EXPECT_EQ(up.phase, 3);
  EXPECT_EQ(up.x, end.x);
  EXPECT_EQ(up.y, end.y);
  EXPECT_EQ(up.ax, a.x);
  EXPECT_EQ(up.ay, a.y);
  EXPECT_EQ(PlanDragMoved, 0);
  EXPECT_EQ(PlanDragMoveDone, 0);
}

TEST_F(ToolDragTest, ReleaseAwayFromTheLastMoveUsesTheLastMovesPoint) {
  // The loop read the pointer once more for the release, so a release away from the last drawn
  // move ended the gesture at a point the tool never showed.
  ActiveToolId = 7702;
  std::vector<POINT> moves;
  for (int i = 1; i <= 12; ++i) moves.push_back({100 + 3 * i, 80 + i});
  Gesture({100, 80}, moves, {170, 120});
  ASSERT_GE(Calls().size(), 3u);
  const PlanDragCall& up = Calls().back();
  const PlanDragCall& lastMove = Calls()[Calls().size() - 2];
  ASSERT_EQ(up.phase, 3);
  ASSERT_EQ(lastMove.phase, 2);
  EXPECT_EQ(up.x, lastMove.x);
  EXPECT_EQ(up.y, lastMove.y);
  EXPECT_EQ(up.px, lastMove.px);
  EXPECT_EQ(up.py, lastMove.py);
  const POINT released = Logical({170, 120});
  EXPECT_NE(up.x, released.x);
}

// A press and release without movement still calls the release once, at the press point.
TEST_F(ToolDragTest, ClickWithoutMovementStillReleasesOnceAtThePress) {
  ActiveToolId = 7702;
  Gesture({60, 60}, {}, {60, 60});
  const POINT a = Logical({60, 60});
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().front().phase, 1);
  EXPECT_EQ(Calls().back().phase, 3);
  EXPECT_EQ(Calls().back().x, a.x);
  EXPECT_EQ(Calls().back().y, a.y);
}

// A wall press that the snap engine turned into a select drag records the wall tool's label and
// leaves the wall tool current.
TEST_F(ToolDragTest, TemporarySelectRestoresTheDrawingToolAndItsLabel) {
  ActiveToolId = 7050;
  OnPhase = [](const PlanDragCall& c) {
    if (c.phase != 1) return;
    SnapRememberedTool = ActiveToolId;
    SnapTemporarySelect = 1;
    ActiveToolId = 200;
    PlanToolDrag.hit = 1;
  };
  EXPECT_EQ(Gesture({50, 50}, {{70, 70}}, {80, 80}), 1);
  EXPECT_EQ(ActiveToolId, 7050);
  EXPECT_EQ(SnapTemporarySelect, 0);
  EXPECT_STREQ(LastUndoLabel, "Exterior Wall Tool");
}

// The undo step by the tool's rule: none, only after a hit, only when a fillet applied, only when
// the press placed its opening or skylight, always. A door, window or skylight press that placed
// nothing (it hit no wall or roof) recorded an empty step.
TEST_F(ToolDragTest, OneUndoStepByTheToolsRule) {
  static uint8_t placed = 0;
  OnPhase = [](const PlanDragCall& c) {
    if (c.phase == 1) ToolPlacedObject = placed;
  };
  const struct {
    int32_t tool;
    uint8_t hit, applied, placed;
    int steps;
    const char* label;
  } rows[] = {
      {200, 0, 0, 0, 0, ""},           {200, 1, 0, 0, 1, "Move/Resize"}, {202, 1, 0, 0, 1, "Rotate"},
      {215, 0, 0, 0, 0, ""},           {204, 1, 0, 0, 0, ""},            {205, 1, 0, 0, 0, ""},
      {7900, 1, 0, 0, 0, ""},          {7910, 1, 0, 0, 0, ""},           {7911, 0, 1, 0, 1, "Inverted Fillet Tool"},
      {7057, 0, 0, 1, 1, "Door Tool"}, {7057, 1, 0, 0, 0, ""},           {7058, 0, 0, 0, 0, ""},
      {7058, 1, 0, 1, 1, "Window Tool"}, {7067, 0, 0, 0, 0, ""},        {7310, 0, 0, 0, 0, ""},
      {7310, 0, 0, 1, 1, "Skylight"},  {7066, 0, 0, 0, 0, ""},           {3550, 0, 0, 0, 1, " "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tool);
    ActiveToolId = r.tool;
    PlanToolDrag.hit = r.hit;
    FilletApplied = r.applied;
    placed = r.placed;
    std::strcpy(LastUndoLabel, "");
    EXPECT_EQ(Gesture({40, 40}, {{45, 45}}, {50, 50}), r.steps);
    EXPECT_STREQ(LastUndoLabel, r.label);
  }
}

TEST_F(ToolDragTest, UnhandledToolsLeaveNoBlankUndoStep) {
  // A gesture with a tool no handler takes (214, 7066, 7513, 7514 or an unknown id) changed
  // nothing but still recorded an undo step labelled " ".
  for (int32_t tool : {214, 7066, 7513, 7514, 9999}) {
    SCOPED_TRACE(tool);
    ActiveToolId = tool;
    EXPECT_EQ(Gesture({40, 40}, {{45, 45}}, {50, 50}), 0);
  }
  // The handled tools without a name of their own keep their blank step.
  for (int32_t tool : {216, 3550}) {
    SCOPED_TRACE(tool);
    ActiveToolId = tool;
    std::strcpy(LastUndoLabel, "");
    EXPECT_EQ(Gesture({40, 40}, {{45, 45}}, {50, 50}), 1);
    EXPECT_STREQ(LastUndoLabel, " ");
  }
}

// The crosshair is hidden during the gesture of the listed tools and comes back afterwards.
TEST_F(ToolDragTest, CrossHairHiddenDuringTheGestureAndRestored) {
  static uint8_t during = 2;
  OnPhase = [](const PlanDragCall& c) {
    if (c.phase == 1) during = ActiveSettings()->crossHairsShown;
  };
  const struct {
    int32_t tool;
    uint8_t shownDuring;
  } rows[] = {{202, 0}, {7901, 0}, {7050, 1}, {200, 1}};
  for (const auto& r : rows) {
    settings()->crossHairsShown = 1;
    ActiveToolId = r.tool;
    Gesture({40, 40}, {}, {40, 40});
    EXPECT_EQ(during, r.shownDuring) << r.tool;
    EXPECT_EQ(settings()->crossHairsShown, 1) << r.tool;
  }
}

// The label table of every tool, as data: rule and English label.
TEST(ToolUndoTable, LabelsAndRulesOfTheTools) {
  const struct {
    int32_t tool;
    ToolUndoRule rule;
    const char* label;
  } rows[] = {
      {201, ToolUndoRule::Never, nullptr},
      {204, ToolUndoRule::Never, nullptr},
      {7901, ToolUndoRule::Never, nullptr},
      {200, ToolUndoRule::WhenHit, "Move/Resize"},
      {215, ToolUndoRule::WhenHit, "Resize"},
      {7912, ToolUndoRule::WhenApplied, "Chamfer Tool"},
      {206, ToolUndoRule::Always, "Multi-Line Text Tool"},
      {213, ToolUndoRule::Always, "Leader Dimension Tool"},
      {7051, ToolUndoRule::Always, "Exterior Wall Tool"},
      {7053, ToolUndoRule::Always, "Interior Wall Tool"},
      {7101, ToolUndoRule::Always, "110v Receptacle Tool"},
      {7106, ToolUndoRule::Always, "3/4/5-Way Switch Tool"},
      {7309, ToolUndoRule::Always, "Dormer Cutout"},
      {7310, ToolUndoRule::WhenPlaced, "Skylight"},
      {7057, ToolUndoRule::WhenPlaced, "Door Tool"},
      {7058, ToolUndoRule::WhenPlaced, "Window Tool"},
      {7067, ToolUndoRule::WhenPlaced, "Cased Opening Tool"},
      {7515, ToolUndoRule::Always, "Slope Lot Tool"},
      {7602, ToolUndoRule::Always, "Straight Railing Tool"},
      {7707, ToolUndoRule::Always, "Curve Tool"},
      {203, ToolUndoRule::Always, " "},
      {216, ToolUndoRule::Always, " "},
      {3550, ToolUndoRule::Always, " "},
      // No handler takes these: no step.
      {214, ToolUndoRule::Never, nullptr},
      {7066, ToolUndoRule::Never, nullptr},
      {7513, ToolUndoRule::Never, nullptr},
      {7514, ToolUndoRule::Never, nullptr},
      {-1, ToolUndoRule::Never, nullptr},
  };
  for (const auto& r : rows) {
    const ToolUndoEntry e = ToolUndoEntryOf(r.tool);
    EXPECT_EQ(e.rule, r.rule) << r.tool;
    if (r.label) {
      EXPECT_STREQ(e.label, r.label) << r.tool;
    } else {
      EXPECT_EQ(e.label, nullptr) << r.tool;
    }
  }
}

TEST(ToolDragClass, ByTheTable) {
  const struct {
    int32_t tool;
    int16_t dragClass;
  } rows[] = {{200, 7},   {202, 11},  {216, 8},   {7050, 20}, {7053, 20}, {7300, 21}, {7301, 21},
              {7700, 13}, {7701, 14}, {7702, 18}, {7703, 15}, {7704, 17}, {7705, -1}, {7706, 16},
              {7707, 19}, {201, -1},  {7054, -1}, {7302, -1}, {-1, -1}};
  for (const auto& r : rows) EXPECT_EQ(GetToolDragClass(r.tool), r.dragClass) << r.tool;
}

}  // namespace
