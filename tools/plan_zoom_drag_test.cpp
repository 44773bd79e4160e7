// The zoom drag on injected moves: 1.0 of zoom per 200 pixels both ways within the view's
// limits, horizontal moves, the camera view's walk by rotation band, the zoom remembered per
// view, the cursors, and designs whose floors have other names.
#include "tools/plan_zoom_drag.h"

#include "core/records/design.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "platform/ui/input_inject.h"
#include "services/cursors.h"
#include "services/program_services.h"
#include "tools/testing/tool_canvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the real drag loop on scripted mouse input. Both remembered zooms start at -1, a value no
// drag here produces, so a test can tell a slot that was written from one left alone.
class ZoomDragTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    LoadProgramCursors(nullptr);
    settings()->zoomValueA = settings()->zoomValueB = -1.0f;
  }
  void TearDown() override {
    FreeProgramCursors();
    // ViewTransform is shared by all tests, so a rotation or perspective set here must not reach
    // the next one.
    plan_testing::ResetPlanTransform();
    ToolCanvasTest::TearDown();
  }
  // The press at the client centre, the pointer moved by each offset in turn (client pixels)
  // and the release; then the drag runs as the canvas runs it.
  void ZoomDrag(const std::vector<POINT>& offsets) {
    // The offsets count from the centre, not from each other: -50, -100, -150 is a total of 150
    // pixels up.
    const POINT c = Centre();
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, c.x, c.y);
    casarix::FlushInjected();
    MSG m;
    // The press is flushed and its message removed first, so the button already counts as down and
    // the moves queued below are left for the drag's own polling.
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    // The canvas has put the pointer at the centre; the drag's first read finds it there.
    for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
    POINT last = c;
    for (POINT d : offsets) {
      last = {c.x + d.x, c.y + d.y};
      // Repeating a position does not add to the result, because the drag skips a poll whose y has
      // not changed.
      for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(canvas_, last.x, last.y);
    }
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, last.x, last.y);
    ZoomPlanByDrag();
    // Taken before the leftover mouse messages are drained, so it is the cursor the drag itself
    // left.
    cursorAfter_ = GetCursor();
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
  }
  HCURSOR cursorAfter_ = nullptr;
};

TEST_F(ZoomDragTest, EachTwoHundredPixelsMoveTheZoomByOneWithinTheLimits) {
  const float low = GetMinViewZoom(), high = GetMaxViewZoom();
  ASSERT_GT(high, 3.0f);
  // The two "and back" rows show that movement beyond a limit is not saved up: from high - 0.25,
  // 200 up would add 1.0 but stops at high, and the 100 back down then gives high - 0.5. From low
  // + 0.1 the drag stops at low, and 20 pixels back up add 0.1.
  struct Case {
    const char* what;
    float start;
    std::vector<POINT> moves;
    float zoom;
  } cases[] = {
      {"up 200", 1.0f, {{0, -200}}, 2.0f},
      {"down 100", 1.0f, {{0, 100}}, 0.5f},
      {"up in steps", 1.0f, {{0, -50}, {0, -100}, {0, -150}}, 1.75f},
      {"past the maximum and back", high - 0.25f, {{0, -200}, {0, -100}}, high - 0.5f},
      {"past the minimum and back", low + 0.1f, {{0, 200}, {0, 180}}, low + 0.1f},
      {"sideways only", 1.0f, {{150, 0}, {-120, 0}}, 1.0f},
      {"a click", 1.3f, {}, 1.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings()->planZoom = c.start;
    ZoomDrag(c.moves);
    EXPECT_NEAR(settings()->planZoom, c.zoom, 1e-4f);
    // The plan view remembers it.
    EXPECT_NEAR(settings()->zoomValueA, c.zoom, 1e-4f);
    EXPECT_FLOAT_EQ(settings()->zoomValueB, -1.0f);
  }
}

TEST_F(ZoomDragTest, TheViewOriginScalesWithTheZoom) {
  settings()->planZoom = 1.0f;
  // At zoom 1.0 the unzoomed origin is 30 and -20; 200 pixels up make the zoom 2.0, hence 60 and
  // -40.
  ViewTransform.origin[0] = 30.0f, ViewTransform.origin[2] = -20.0f;
  ZoomDrag({{0, -200}});
  EXPECT_NEAR(ViewTransform.origin[0], 60.0f, 1e-3f);
  EXPECT_NEAR(ViewTransform.origin[2], -40.0f, 1e-3f);
}

TEST_F(ZoomDragTest, TheCameraViewWalksByItsRotationInsteadOfZooming) {
  // The drag goes 10 pixels down, so d is 10. Rotations 30 and 320 lie on either side of the wrap
  // at 0 and both walk towards +z; 90 walks +x, 180 -z and 270 -x.
  struct Case {
    float rotation;
    float dx, dz;
  } cases[] = {{0, 0, 10}, {30, 0, 10}, {320, 0, 10}, {90, 10, 0}, {180, -0, -10}, {270, -10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    plan_testing::ResetPlanTransform();
    ViewTransform.perspective = 1;
    // The walk needs perspective and a viewScale other than 1.0 together; with either missing the
    // drag would zoom.
    ViewTransform.viewScale = 6.0f;
    ViewTransform.tiltAngle = 10.0f;
    ViewTransform.rotationAngle = c.rotation;
    settings()->planZoom = 1.0f;
    const float x = ViewTransform.origin[0], z = ViewTransform.origin[2];
    ZoomDrag({{0, 10}});
    EXPECT_FLOAT_EQ(settings()->planZoom, 1.0f);
    EXPECT_NEAR(ViewTransform.origin[0] - x, c.dx, 1e-3f);
    EXPECT_NEAR(ViewTransform.origin[2] - z, c.dz, 1e-3f);
  }
}

TEST_F(ZoomDragTest, TheZoomIsRememberedForThePlanAndTheOtherViewsButNotElevations) {
  struct Case {
    const char* what;
    float tilt;
    uint8_t perspective;
    bool plan, other;
  } cases[] = {
      {"plan", 90, 0, true, false},
      {"a tilted parallel view", 45, 0, false, true},
      {"perspective", 45, 1, false, true},
      {"an elevation", 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan_testing::ResetPlanTransform();
    ViewTransform.tiltAngle = c.tilt;
    ViewTransform.perspective = c.perspective;
    // At a scale of 1.0 even the perspective row zooms instead of walking, so all four rows reach
    // 1.5 and differ only in which slot is written.
    ViewTransform.viewScale = 1.0f;
    settings()->zoomValueA = settings()->zoomValueB = -1.0f;
    settings()->planZoom = 1.0f;
    ZoomDrag({{0, -100}});
    EXPECT_NEAR(settings()->planZoom, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(settings()->zoomValueA, c.plan ? 1.5f : -1.0f);
    EXPECT_FLOAT_EQ(settings()->zoomValueB, c.other ? 1.5f : -1.0f);
  }
}

TEST_F(ZoomDragTest, FloorsOfAnyNameCanBeZoomed) {
  int n = 0;
  // The drag asks only that a first floor exists and never reads its name.
  for (LayerRecord* l = design_->firstFloor; l; l = l->next) std::snprintf(l->name, sizeof l->name, "Etage %d", ++n);
  ASSERT_GT(n, 0);
  settings()->planZoom = 1.0f;
  ZoomDrag({{0, -200}});
  EXPECT_NEAR(settings()->planZoom, 2.0f, 1e-4f);
}

TEST_F(ZoomDragTest, TheCursorShowsTheDirectionAndEndsAsTheZoomCursor) {
  HCURSOR zoom = FindProgramCursor("ZoomCursor");
  if (!zoom) GTEST_SKIP() << "the cursors are not in this program's resources";
  settings()->planZoom = 1.0f;
  ZoomDrag({{0, -50}});
  EXPECT_EQ(cursorAfter_, zoom);
}

}  // namespace
