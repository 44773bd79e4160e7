// Fixture of the tool tests: the plan canvas of the plan fixture at zoom 1 (logical units are
// plan points, the origin at the client centre), a pressed tool button, and gestures sent
// through the canvas's own press handling with injected moves and release.
#pragma once

#include "builders/wall_builder.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/undo_push.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/clock.h"
#include "platform/ui/input_inject.h"
#include "shell/tool_panes.h"
#include "core/program/tool_state.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace tool_testing {

class ToolCanvasTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    SetZoom(1.0f);
    settings()->crossHairsShown = 0;
    settings()->snapToGrid = 0;
    pressed_ = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 4, 4, frame_, nullptr, nullptr, nullptr);
    ActiveToolButton = pressed_;
    PlanConstraintKeys = 0;
    // Every test starts from a drag and a snap that nothing before it left.
    TheSnapContext = SnapContext{};
    TheDragContext = PlanDragContext{};
    PlanDragMoved = 0;
  }
  void TearDown() override {
    ActiveToolButton = nullptr;
    PlanConstraintKeys = 0;
    casarix::ClearInjected();
    PlanTest::TearDown();
  }
  // Wide drawing limits, the floor plan shown and no guides: nothing stops a move.
  void FreeThePlan() {
    settings()->planLeft = -2000, settings()->planRight = 2000;
    settings()->planTop = -2000, settings()->planBottom = 2000;
    settings()->visiblePlans |= PlanFloor;
    for (uint8_t& guide : settings()->referenceLineFlags) guide = 0;
  }
  void SetZoom(float zoom) {
    settings()->planZoom = zoom;
    ResetPlanView();
  }
  // The client point of a logical point.
  POINT Client(POINT logical) const {
    HDC dc = GetDC(canvas_);
    LPtoDP(dc, &logical, 1);
    ReleaseDC(canvas_, dc);
    return logical;
  }
  // The tool `tool`, then a press at `from`, moves through `path` and a release at its last point (logical units),
  // with the keys held throughout, through the canvas's press handling. `afterRelease` injects
  // what a stage that runs on after the release reads. `keysAfterPress` go down once the press
  // has read the input state (a Shift the press itself would see toggles the selection instead).
  void Drag(int32_t tool, POINT from, const std::vector<POINT>& path, const std::vector<int>& keys = {},
            const std::function<void()>& afterRelease = nullptr, const std::vector<int>& keysAfterPress = {}) {
    casarix::testing::Pump();
    ActiveToolId = tool;
    for (int k : keys) casarix::InjectKeyDown(k);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
    const POINT press = Client(from);
    // Long after the press before, so that it is never a double click.
    casarix::InjectDelay(2000);
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, press.x, press.y);
    if (!keysAfterPress.empty()) {
      for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, press.x, press.y);
      for (int k : keysAfterPress) casarix::InjectKeyDown(k);
    }
    POINT last = from;
    // The press's own handling reads the input state a few times before the gesture's loop
    // runs; each read takes one event, so every position is given several times.
    for (POINT p : path) {
      const POINT c = Client(p);
      for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
      last = p;
    }
    const POINT up = Client(last);
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, up.x, up.y);
    if (afterRelease) afterRelease();
    undoSteps_ = UndoStepCount;
    std::strcpy(LastUndoLabel, "");
    casarix::testing::Pump();
    for (int k : keys) casarix::InjectKeyUp(k);
    for (int k : keysAfterPress) casarix::InjectKeyUp(k);
    casarix::FlushInjected();
    casarix::testing::Pump();
  }
  // After a pause, the cursor to p (logical units), a few reads there, and a click.
  void StageClickAt(POINT p) {
    casarix::InjectDelay(1000);
    StageMoveTo(p);
    const POINT c = Client(p);
    casarix::InjectClick(canvas_, VK_LBUTTON, c.x, c.y);
  }
  void StageMoveTo(POINT p) {
    const POINT c = Client(p);
    for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
  }
  // Drags with the tool, moves to `stagePoint` in the stage that follows the release and
  // presses Escape: nothing is made, the mouse is free and the canvas is as it was.
  void ExpectEscapeInStageMakesNothing(int32_t tool, const std::vector<POINT>& path, POINT stagePoint) {
    SCOPED_TRACE(tool);
    ClearWorkingFloor();
    const std::vector<uint32_t> before = Paint();
    Drag(tool, {0, 0}, path, {}, [&] {
      StageMoveTo(stagePoint);
      casarix::InjectDelay(1000);
      casarix::InjectKey(VK_ESCAPE);
    });
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(PlanMouseCaptured, 0);
    EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
  }
  void ClearWorkingFloor() {
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
  }
  ObjectRecord* LastObject() const {
    const auto all = Objects();
    return all.empty() ? nullptr : all.back();
  }
  int UndoStepsOfLastDrag() const { return UndoStepCount - undoSteps_; }
  // The objects of the working floor, first to last.
  std::vector<ObjectRecord*> Objects() const {
    std::vector<ObjectRecord*> all;
    for (ObjectRecord* o = design_->workingFloor->firstObject; o; o = o->next) all.push_back(o);
    return all;
  }
  static std::vector<std::array<float, 3>> Points(const ObjectRecord* o) {
    std::vector<std::array<float, 3>> out;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      out.push_back({p->position[0], p->position[1], p->position[2]});
    return out;
  }

  static constexpr int kRepeats = 12;
  // Time moves only when told, and a little on every read so that waits end.
  casarix::ScopedVirtualClock clock_{100000, 1};
  // The object's points against the expected ones, each coordinate within 0.01.
  static void ExpectPoints(const ObjectRecord* o, const std::vector<std::array<float, 3>>& want) {
    ASSERT_TRUE(o);
    const auto got = Points(o);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[i][a], want[i][a], 0.01f) << "point " << i << " axis " << a;
  }

  // A wall on the working floor with its body built.
  ObjectRecord* BuiltWall(std::initializer_list<std::pair<float, float>> corners, bool closed = false,
                          float thickness = 8.0f) {
    ObjectRecord* w = plan_testing::MakeWall(floor(0), corners, closed, thickness);
    RebuildWall(w);
    RecomputeObjectExtents(w);
    return w;
  }

  HWND pressed_ = nullptr;
  int undoSteps_ = 0;
};

}  // namespace tool_testing
