// The drag protocol on a real canvas with injected input: which phases reach the tool, with
// which points and state, and that the exclusive-or feedback leaves nothing behind.
#include "files/undo_push.h"
#include "tools/plan_tool_drag.h"
#include "plan/testing/plan_fixture.h"
#include "platform/ui/input_inject.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_dispatch.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using plan_testing::PlanTest;

// A phase as the tool saw it, with the state the snap engine and the protocol hand it.
struct Seen {
  ToolEvent event;
  uint8_t keys;
  std::array<float, 4> ends;
  float angle;
};

std::vector<Seen>& SeenEvents() {
  static std::vector<Seen> seen;
  return seen;
}

bool drawFeedback = false;
POINT lastDrawn{};

// A rubber band from the press to the point, drawn on every phase 2 and once more on phase 3.
void DrawBand(POINT to) {
  HDC dc = GetDC(ActivePlanCanvas);
  MoveToEx(dc, TheDragContext.downWindowPoint[0], TheDragContext.downWindowPoint[1], nullptr);
  LineTo(dc, to.x, to.y);
  ReleaseDC(ActivePlanCanvas, dc);
}

void Record(const ToolEvent& e) {
  const float* ends = TheSnapContext.segmentDragEnds;
  SeenEvents().push_back({e, PlanConstraintKeys, {ends[0], ends[1], ends[2], ends[3]}, TheSnapContext.lastSnapAngle});
  if (!drawFeedback) return;
  if (e.phase == 2) {
    DrawBand({e.windowX, e.windowY});
    lastDrawn = {e.windowX, e.windowY};
  } else if (e.phase == 3 && PlanDragMoveDone) {
    DrawBand(lastDrawn);
  }
}

class DragPhasesTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    SeenEvents().clear();
    drawFeedback = false;
    ToolEventHandler = Record;
    PlanToolDrag = ToolDragState{};
    settings()->crossHairsShown = 0;
    settings()->snapToGrid = 0;
    ActiveToolId = 7700;
  }
  void TearDown() override {
    ToolEventHandler = nullptr;
    casarix::ClearInjected();
    PlanTest::TearDown();
  }
  // The press is taken at once; the moves, key changes and release are left for the loop.
  void Gesture(POINT press, const std::vector<std::pair<int, POINT>>& script, POINT release) {
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, press.x, press.y);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, canvas_, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    for (const auto& [key, p] : script) {
      if (key > 0) casarix::InjectKeyDown(key);
      else if (key < 0) casarix::InjectKeyUp(-key);
      else casarix::InjectMouseMove(canvas_, p.x, p.y);
    }
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, release.x, release.y);
    POINT anchor = press;
    HDC dc = GetDC(canvas_);
    DPtoLP(dc, &anchor, 1);
    RunPlanToolDrag(dc, canvas_, anchor.x, anchor.y);
    ReleaseDC(canvas_, dc);
  }
  static std::vector<int> Phases() {
    std::vector<int> phases;
    for (const Seen& s : SeenEvents()) phases.push_back(s.event.phase);
    return phases;
  }
};

TEST_F(DragPhasesTest, AClickGivesAPressAndAReleaseAtOnePoint) {
  Gesture({60, 60}, {}, {60, 60});
  ASSERT_EQ(Phases(), (std::vector<int>{1, 3}));
  const ToolEvent &down = SeenEvents()[0].event, &up = SeenEvents()[1].event;
  EXPECT_EQ(down.x, up.x);
  EXPECT_EQ(down.z, up.z);
  EXPECT_EQ(down.tool, 7700);
}

TEST_F(DragPhasesTest, EveryEraseRepeatsThePreviousDraw) {
  // Moves, one back to the same point (no phase), then Shift pressed and released in place.
  Gesture({60, 60},
          {{0, {80, 60}}, {0, {80, 60}}, {0, {100, 90}}, {VK_SHIFT, {}}, {0, {100, 90}}, {0, {100, 90}},
           {-VK_SHIFT, {}}, {0, {100, 90}}, {0, {100, 90}}, {0, {120, 95}}},
          {120, 95});
  const std::vector<Seen>& seen = SeenEvents();
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.front().event.phase, 1);
  EXPECT_EQ(seen.back().event.phase, 3);
  const size_t moves = seen.size() - 2;
  ASSERT_EQ(moves % 2, 0u);  // erase and draw, no scroll
  bool shiftRedrawnInPlace = false;
  for (size_t i = 1; i + 1 < seen.size(); i += 2) {
    const Seen& erase = seen[i];
    const Seen& draw = seen[i + 1];
    const Seen& before = seen[i - 1];  // the press, or the draw of the move before
    ASSERT_EQ(erase.event.phase, 2);
    ASSERT_EQ(draw.event.phase, 2);
    EXPECT_EQ(erase.event.windowX, before.event.windowX) << i;
    EXPECT_EQ(erase.event.windowY, before.event.windowY) << i;
    EXPECT_EQ(erase.event.x, before.event.x) << i;
    EXPECT_EQ(erase.event.z, before.event.z) << i;
    EXPECT_EQ(erase.keys & 12, before.keys & 12) << i;
    if (i > 1) {
      EXPECT_EQ(erase.ends, before.ends) << i;
      EXPECT_EQ(erase.angle, before.angle) << i;
    }
    // A processed move changed the point or the keys.
    EXPECT_TRUE(draw.event.x != erase.event.x || draw.event.z != erase.event.z || (draw.keys & 12) != (erase.keys & 12))
        << i;
    if (draw.event.windowX == erase.event.windowX && draw.event.windowY == erase.event.windowY &&
        (draw.keys & kShiftKeyBit) != (erase.keys & kShiftKeyBit))
      shiftRedrawnInPlace = true;
  }
  EXPECT_TRUE(shiftRedrawnInPlace);
}

TEST_F(DragPhasesTest, ARubberBandLeavesTheCanvasAsItWas) {
  drawFeedback = true;
  const std::vector<uint32_t> before = Paint();
  Gesture({60, 60}, {{0, {90, 70}}, {0, {140, 120}}, {0, {200, 80}}, {0, {150, 150}}}, {150, 150});
  ASSERT_GT(SeenEvents().size(), 3u);
  EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
}

TEST_F(DragPhasesTest, PressesAwayFromObjectsAreClampedToTheLimits) {
  // Limits of 40 plan units around the origin: the press far out lands on them, the select
  // tool's does not.
  settings()->planLeft = settings()->planTop = -40.0f;
  settings()->planRight = settings()->planBottom = 40.0f;
  settings()->referenceLineFlags[0] = settings()->referenceLineFlags[1] = settings()->referenceLineFlags[2] = 0;
  const POINT far = {Centre().x + 150, Centre().y + 100};
  Gesture(far, {}, far);
  ASSERT_FALSE(SeenEvents().empty());
  EXPECT_FLOAT_EQ(SeenEvents()[0].event.x, 40.0f);
  EXPECT_FLOAT_EQ(SeenEvents()[0].event.z, 40.0f);
  SeenEvents().clear();
  ActiveToolId = 200;
  Gesture(far, {}, far);
  ASSERT_FALSE(SeenEvents().empty());
  EXPECT_GT(SeenEvents()[0].event.x, 40.0f);
}

}  // namespace
