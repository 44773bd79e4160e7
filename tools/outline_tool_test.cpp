// The outline entry by injected input on a virtual clock: how each way of finishing ends the
// outline, closed and open; Escape; clicks on the same spot; the Tab key; the clicks swallowed
// after finishing; and the canvas after the plan scrolled under the loop.
#include "tools/outline_tool.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "tools/plan_tool_drag.h"
#include "platform/ui/input_inject.h"
#include "tools/testing/outline_gestures.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Corners = std::vector<std::array<float, 3>>;

struct Call {
  uint8_t curved = 0, closed = 1;
  int16_t kindTag = 13;
  ObjectRecord* result = nullptr;
  int phase3Calls = 0;
};
Call TheCall;

void CallOutlineTool(const ToolEvent& e) {
  ObjectRecord* o =
      OutlineDrawingTool(e.windowX, e.windowY, e.x, e.y, e.z, e.phase, TheCall.curved, TheCall.closed, TheCall.kindTag);
  if (e.phase != 3) {
    EXPECT_EQ(o, nullptr);
    return;
  }
  TheCall.result = o;
  ++TheCall.phase3Calls;
}

class OutlineToolTest : public tool_testing::OutlineGestureTest {
 protected:
  void SetUp() override {
    OutlineGestureTest::SetUp();
    TheCall = Call{};
    ToolEventHandler = CallOutlineTool;
    PlanToolDrag = ToolDragState{};
    ActiveToolId = 7703;
    // The wait after finishing reads the clock in a loop: larger steps keep it short.
    clock_.setAutoStep(10);
  }
  void TearDown() override {
    ToolEventHandler = nullptr;
    OutlineGestureTest::TearDown();
  }

  int FloorObjects() const { return int(Objects().size()); }
};

constexpr POINT S{0, 0}, A{100, 0}, B{100, 100}, NearStart{2, 2};

TEST_F(OutlineToolTest, EachWayOfFinishingEndsTheOutline) {
  struct Case {
    const char* name;
    std::function<void(OutlineToolTest&)> finish;
    Corners closedCorners, openCorners;
  } cases[] = {
      {"a click at the start", [](OutlineToolTest& t) { t.ClickAt(NearStart); },
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}},
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {2, 0, 2}}},
      {"a right click", [](OutlineToolTest& t) { t.ClickAt({50, 100}, VK_RBUTTON); },
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}},
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}},
      {"a key", [](OutlineToolTest& t) { t.Key(VK_RETURN); },
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}},
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}},
      {"a double click adds its first click's corner", [](OutlineToolTest& t) { t.DoubleClickAt({0, 100}); },
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}},
       {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}},
  };
  for (const Case& c : cases) {
    for (uint8_t closed : {1, 0}) {
      SCOPED_TRACE(testing::Message() << c.name << (closed ? ", closed" : ", open"));
      FreeObjectList(design_->workingFloor->firstObject);
      design_->workingFloor->firstObject = nullptr;
      TheCall = Call{};
      TheCall.closed = closed;
      Run(S, [&] {
        ClickAt(A);
        ClickAt(B);
        c.finish(*this);
      });
      ASSERT_EQ(TheCall.phase3Calls, 1);
      ObjectRecord* o = TheCall.result;
      ASSERT_TRUE(o);
      EXPECT_EQ(o->kind, closed ? ObjectKind::ClosedPolygon : ObjectKind::OpenPolyline);
      EXPECT_EQ(o->closed, closed);
      ExpectPoints(o, closed ? c.closedCorners : c.openCorners);
      EXPECT_EQ(o->pointCount, int32_t(Points(o).size()));
      EXPECT_EQ(o->layer, design_->workingFloor);
      for (const OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_TRUE(p->selected);
      EXPECT_EQ(OutlineLoopActive, 0);
      EXPECT_EQ(PlanMouseCaptured, 0);
      EXPECT_EQ(casarix::InjectedPending(), 0u);
    }
  }
}

TEST_F(OutlineToolTest, EscapeCancelsAndLeavesTheCanvasAsItWas) {
  for (uint8_t curved : {0, 1}) {
    SCOPED_TRACE(int(curved));
    const std::vector<uint32_t> before = Paint();
    TheCall = Call{};
    TheCall.curved = curved;
    Run(S, [&] {
      ClickAt(A);
      ClickAt(B);
      casarix::InjectMouseMove(canvas_, Client({40, 60}).x, Client({40, 60}).y);
      Key(VK_ESCAPE);
    });
    EXPECT_EQ(TheCall.phase3Calls, 1);
    EXPECT_EQ(TheCall.result, nullptr);
    EXPECT_EQ(FloorObjects(), 0);
    EXPECT_EQ(PlanMouseCaptured, 0);
    // Curved edges take their labels with them; straight ones leave their own until the plan
    // repaints, which the cancel asks for.
    if (curved) EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
    EXPECT_TRUE(Paint() == before);
  }
}

TEST_F(OutlineToolTest, ClicksOnTheSameSpotAndEarlyRightClicksAddOneCorner) {
  Run(S, [&] {
    ClickAt({0, 0}, VK_RBUTTON);  // on the start: ignored
    ClickAt(A, VK_RBUTTON);       // one point only: a corner
    ClickAt(A);                   // the same spot again: ignored
    ClickAt(B);
    Key(VK_SHIFT);                // never finishes
    Key(VK_CONTROL);
    ClickAt({0, 100});
    Key(VK_SPACE);
  });
  ExpectPoints(TheCall.result, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
}

TEST_F(OutlineToolTest, AClickAfterATabIsNotTaken) {
  // The Tab key's release comes after the click: the loop waits for nothing and the click
  // places its corner.
  Run(S, [&] {
    ClickAt(A);
    casarix::InjectDelay(1000);
    casarix::InjectKeyDown(VK_TAB);
    ClickAt(B);
    casarix::InjectKeyUp(VK_TAB);
    Key(VK_RETURN);
  });
  ExpectPoints(TheCall.result, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
}

TEST_F(OutlineToolTest, ClicksWithinTheDoubleClickTimeAfterFinishingAreSwallowed) {
  struct Case {
    unsigned after;
    bool swallowed;
  } cases[] = {{100, true}, {500, true}, {700, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    TheCall = Call{};
    Run(S, [&] {
      ClickAt(A);
      ClickAt(B);
      Key(VK_RETURN);
      ClickAt({150, 100}, VK_LBUTTON, c.after);
    });
    ASSERT_TRUE(TheCall.result);
    MSG m;
    EXPECT_EQ(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) == 0, c.swallowed);
    casarix::FlushInjected();
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
  }
}

// After an outline was finished, the wait for the rest of a double click searched the queue for
// four kinds of message again and again until the double-click time had passed, and each search
// that found nothing idled for a moment: hundreds of idle moments after every outline. The wait
// sleeps until input comes or the time has passed.
TEST_F(OutlineToolTest, TheWaitAfterFinishingIdledThroughTheDoubleClickTime) {
  clock_.setAutoStep(1);
  const unsigned long idles = casarix::IdlePullCount();
  Run(S, [&] {
    ClickAt(A);
    ClickAt(B);
    Key(VK_RETURN);
  });
  ASSERT_TRUE(TheCall.result);
  EXPECT_LT(casarix::IdlePullCount() - idles, 100u);
}

TEST_F(OutlineToolTest, AfterAScrollTheOutlineIsRedrawnOverACleanPlan) {
  TheCall.curved = 1;
  // Edge dimensions are left out of the repaints while a tool drags, so they would differ from
  // a clean plan for reasons of their own: this plan has none.
  settings()->autoDimensioning = 0;
  // A plan that shows where it scrolled to.
  plan_testing::MakeOutline(ObjectKind::Detail, {{-150, -80}, {150, -80}, {150, 80}, {-150, 80}}, true, floor(0));
  RECT client;
  GetClientRect(canvas_, &client);
  const float originBefore = ViewTransform.origin[0];
  Run(S, [&] {
    ClickAt(A);
    // Out past the right edge for a few passes (each Tab, which only steps the snap mode,
    // lets the loop look at the cursor once more), then back in and a corner placed.
    casarix::InjectMouseMove(canvas_, client.right + 30, client.bottom / 2);
    for (int i = 0; i < 6; ++i) casarix::InjectKey(VK_TAB);
    casarix::InjectMouseMove(canvas_, client.right / 2 + 20, client.bottom / 3);
    for (int i = 0; i < 3; ++i) casarix::InjectKey(VK_TAB);
    ClickAt(Logical({client.right / 2 + 20, client.bottom / 3}));
    casarix::InjectMouseMove(canvas_, client.right / 2 + 40, client.bottom / 2);
    casarix::InjectKey(VK_TAB);
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(TheCall.result, nullptr);
  // Taking the outline away left exactly the clean plan at the new scroll position.
  const std::vector<uint32_t> after = casarix::CaptureWindowImage(canvas_);
  EXPECT_TRUE(Paint() == after);
  EXPECT_NE(ViewTransform.origin[0], originBefore) << "the plan scrolled";
}

}  // namespace
