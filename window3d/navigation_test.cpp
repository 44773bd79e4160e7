// Moving the 3D camera: one pass of each loop against values worked out by hand, the sky offsets,
// the cursor animation on the virtual clock, the gestures through the render window and the plan
// canvas with injected input, and the 3D input device with scripted events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "core/records/group.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "materials/palette_bar.h"
#include "services/frame_panes.h"
#include "plan/testing/plan_objects.h"
#include "services/status_bar.h"
#include "platform/base/clock.h"
#include "platform/ui/input_device.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "plan/snap.h"
#include "shell/testing/frame_record.h"
#include "shell/testing/program_run.h"
#include "view3d/environment_lists.h"
#include "view3d/render_frame.h"
#include "window3d/camera_drags.h"
#include "window3d/input_device_navigation.h"
#include "window3d/navigation.h"
#include "window3d/render_window_services.h"
#include "services/view3d_window.h"
#include "services/view_services.h"

namespace {

using casarix::testing::ProgramRunTest;

TEST(NavigationSteps, HeadingsWrapIntoAFullTurn) {
  const struct {
    float in, out;
  } rows[] = {{360.5f, 0.5f}, {-0.5f, 359.5f}, {360, 0}, {725, 5}, {-370, 350}, {0, 0}, {359.5f, 359.5f}};
  for (const auto& r : rows) EXPECT_NEAR(WrapHeading(r.in), r.out, 1e-3) << r.in;
  EXPECT_LT(WrapHeading(-1e-7f), 360.0f);
}

TEST(NavigationSteps, SpeedTableRowsAndSmoothingDivisors) {
  const struct {
    int16_t level;
    bool fly, arrows;
    int16_t s, r;
    float l, h;
    int16_t divisor;
  } rows[] = {
      {6, false, false, 20, 50, 0.5f, 1, 10}, {7, false, false, 10, 30, 1, 4, 6}, {8, false, false, 2, 15, 3, 8, 2},
      {9, false, false, 1, 10, 4, 10, 1},     {10, false, false, 1, 5, 6, 30, 1}, {0, false, false, 3, 20, 5, 25, 2},
      {6, true, false, 20, 50, 0.5f, 1, 10},  {9, true, false, 1, 10, 4, 10, 1},  {0, true, false, 3, 20, 5, 25, 3},
      {6, true, true, 10, 10, 0.5f, 1, 10},   {7, true, true, 6, 6, 1, 4, 6},     {11, true, true, 3, 3, 5, 25, 3},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.level * 100 + r.fly * 10 + r.arrows);
    const MouseDragSpeeds sp = MouseDragSpeedsFor(r.level, r.fly, r.arrows);
    EXPECT_EQ(sp.forward, r.s);
    EXPECT_EQ(sp.turn, r.r);
    EXPECT_FLOAT_EQ(sp.eyeStep, r.l);
    EXPECT_FLOAT_EQ(sp.distanceStep, r.h);
    EXPECT_EQ(sp.divisor, r.divisor);
  }
  EXPECT_EQ(SmoothedCoordinate(100, 60, 2), 80);
  EXPECT_EQ(SmoothedCoordinate(100, 97, 2), 99);  // toward zero
  EXPECT_EQ(SmoothedCoordinate(-100, -103, 2), -101);
}

// One pass of the mouse drag per level and mode, the expected values worked out by hand.
TEST(NavigationSteps, OneMouseDragPassPerLevelAndMode) {
  const struct {
    const char* what;
    int16_t level;
    bool fly, arrows;
    int dx, dy;
    bool right, reversed;
    MouseDragCamera before, after;
  } rows[] = {
      // walk: dy/s along the view direction; heading 0 looks toward -z, 90 toward -x
      {"walk 8 forward", 8, false, false, 0, -20, false, false, {0, 0, 0, 15, 10, 500, 60}, {0, -10, 0, 15, 10, 500, 60}},
      {"walk other forward at 90", 0, false, false, 0, -6, false, false, {0, 0, 90, 15, 10, 500, 60},
       {-2, 0, 90, 15, 10, 500, 60}},
      {"walk 6 turn", 6, false, false, 10, 0, false, false, {0, 0, 0, 15, 10, 500, 60}, {0, 0, 359.8f, 15, 10, 500, 60}},
      {"walk 9 right held lowers", 9, false, false, 0, 0, true, false, {0, 0, 0, 15, 10, 500, 60},
       {0, 0, 0, 15, 10, 500, 56}},
      {"walk 10 right held reversed", 10, false, false, 0, 0, true, true, {0, 0, 0, 15, 10, 500, 60},
       {0, 0, 0, 15, 10, 500, 66}},
      // fly-around: pitch within 5..25, the distance steps, the orbit turns and wraps
      {"fly 7 pitch", 7, true, false, 0, 30, false, false, {0, 0, 0, 15, 10, 500, 60}, {0, 0, 0, 14, 10, 500, 60}},
      {"fly 7 pitch top", 7, true, false, 0, -300, false, false, {0, 0, 0, 15, 10, 500, 60},
       {0, 0, 0, 25, 10, 500, 60}},
      {"fly 7 pitch bottom", 7, true, false, 0, 600, false, false, {0, 0, 0, 15, 10, 500, 60},
       {0, 0, 0, 5, 10, 500, 60}},
      {"fly 10 distance limit", 10, true, false, 0, 0, true, true, {0, 0, 0, 15, 10, 49990, 60},
       {0, 0, 0, 15, 10, 50000, 60}},
      {"fly 6 distance stops", 6, true, false, 0, 0, true, false, {0, 0, 0, 15, 10, 1, 60}, {0, 0, 0, 15, 10, 1, 60}},
      {"fly 6 distance shrinks", 6, true, false, 0, 0, true, false, {0, 0, 0, 15, 10, 1.5f, 60},
       {0, 0, 0, 15, 10, 0.5f, 60}},
      {"fly 9 orbit wraps", 9, true, false, 20, 0, false, false, {0, 0, 0, 15, 1, 500, 60}, {0, 0, 0, 15, 359, 500, 60}},
      {"fly 6 arrows orbit", 6, true, true, 20, 0, false, false, {0, 0, 0, 15, 10, 500, 60}, {0, 0, 0, 15, 8, 500, 60}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    MouseDragCamera c = r.before;
    EXPECT_TRUE(ApplyMouseDragPass(&c, r.fly, r.dx, r.dy, r.right, r.reversed, MouseDragSpeedsFor(r.level, r.fly, r.arrows)));
    EXPECT_NEAR(c.x, r.after.x, 1e-3);
    EXPECT_NEAR(c.z, r.after.z, 1e-3);
    EXPECT_NEAR(c.heading, r.after.heading, 1e-3);
    EXPECT_NEAR(c.pitch, r.after.pitch, 1e-3);
    EXPECT_NEAR(c.orbit, r.after.orbit, 1e-3);
    EXPECT_NEAR(c.distance, r.after.distance, 1e-3);
    EXPECT_NEAR(c.eye, r.after.eye, 1e-3);
  }
  MouseDragCamera still{0, 0, 0, 15, 10, 500, 60};
  EXPECT_FALSE(ApplyMouseDragPass(&still, false, 0, 0, false, false, MouseDragSpeedsFor(8, false, false)));
}

TEST(NavigationSteps, ArrowWalkRows) {
  const struct {
    int16_t level;
    float m, e, g;
  } rows[] = {{6, 0.5f, 0.01f, 0.25f}, {8, 6, 0.25f, 1}, {10, 10, 1, 1.5f}, {3, 1, 0.0001f, 0.5f}};
  for (const auto& r : rows) {
    const ArrowWalkSpeeds sp = ArrowWalkSpeedsFor(r.level);
    EXPECT_FLOAT_EQ(sp.step, r.m);
    EXPECT_FLOAT_EQ(sp.acceleration, r.e);
    EXPECT_FLOAT_EQ(sp.edgeTurn, r.g);
  }
}

TEST(NavigationSteps, SkyOffsetsFollowTheHeading) {
  DesignSettings* s = CreateDesignSettings();
  ASSERT_NE(s, nullptr);
  s->DisplayToggles3D = 0;
  const struct {
    int16_t mode;
    float walk, fly;
    float o, p;
  } rows[] = {{1, 90, 0, -1, 0}, {1, 45, 0, -0.5f, 0.5f}, {2, 0, 180, -2, -3}, {3, 90, 270, -3, -4}};
  for (const auto& r : rows) {
    s->viewingMethod = r.mode;
    s->walkHeading = r.walk;
    s->flyHeading = r.fly;
    UpdateSkyTextureOffsets(s);
    EXPECT_FLOAT_EQ(SkyTextureOffsets[0], r.o);
    EXPECT_FLOAT_EQ(SkyTextureOffsets[1], r.p);
    EXPECT_FLOAT_EQ(SkyTextureOffsets[2], r.p);
    EXPECT_FLOAT_EQ(SkyTextureOffsets[3], r.o);
  }
  // The background not animated: the offsets stay.
  s->DisplayToggles3D = 0x40;
  s->viewingMethod = 1;
  s->walkHeading = 180;
  UpdateSkyTextureOffsets(s);
  EXPECT_FLOAT_EQ(SkyTextureOffsets[0], -3);
  UpdateSkyTextureOffsets(nullptr);
  FreeDesignSettings(s);
  std::fill(SkyTextureOffsets, SkyTextureOffsets + 4, 0.0f);
}

TEST(NavigationSteps, CursorAlternatesOnTheClock) {
  casarix::ScopedVirtualClock clock(1000, 0);
  const struct {
    const char *first, *second;
    DWORD interval;
    int phase;
  } modes[] = {{"FootCursorRight", "FootCursorLeft", 500, 2}, {"Chopper1", "Chopper2", 150, 0}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.interval);
    LastNavigationCursorName = "";
    NavigationCursorAnimation a(m.first, m.second, m.interval, m.phase);
    clock.advance(m.interval);
    a.Step();
    EXPECT_STREQ(LastNavigationCursorName, "");  // not more than the interval yet
    clock.advance(1);
    a.Step();
    EXPECT_STREQ(LastNavigationCursorName, m.second);
    clock.advance(m.interval / 2);
    a.Step();
    EXPECT_STREQ(LastNavigationCursorName, m.second);
    clock.advance(m.interval);
    a.Step();
    EXPECT_STREQ(LastNavigationCursorName, m.first);
    clock.advance(m.interval + 1);
    a.Step();
    EXPECT_STREQ(LastNavigationCursorName, m.second);
  }
}

TEST(NavigationSteps, PlanDirectionToHeading) {
  const struct {
    float x, y, heading;
  } rows[] = {{50, 0, 270}, {0, -50, 0}, {-50, 0, 90}, {0, 50, 180}, {0, 0, 270}, {50, -50, 315}};
  for (const auto& r : rows) EXPECT_NEAR(HeadingTowardPlanPoint(100, 200, 100 + r.x, 200 + r.y), r.heading, 1e-3);
}

TEST(NavigationSteps, DeviceMotionPerMode) {
  DesignSettings* site = CreateDesignSettings();
  ASSERT_NE(site, nullptr);
  site->planLeft = -50;
  site->planRight = 50;
  site->planTop = -50;
  site->planBottom = 50;
  const DeviceCamera start{1000, 0, 10, 0, 0, 0, 0, 0, 0, 60};
  const struct {
    const char* what;
    int16_t mode;
    int32_t m[6];
    DeviceCamera after;
  } rows[] = {
      {"fly pitch floor", 2, {0, 0, 0, 1000, 0, 0}, {1000, 0, 3, 0, 0, 0, 0, 0, 0, 60}},
      {"fly pitch", 2, {0, 0, 0, -500, 0, 0}, {1000, 0, 14, 0, 0, 0, 0, 0, 0, 60}},
      {"fly distance top", 2, {0, 100000, 0, 0, 0, 0}, {10000, 0, 10, 0, 0, 0, 0, 0, 0, 60}},
      {"fly distance floor", 2, {0, -10000, 0, 0, 0, 0}, {200, 0, 10, 0, 0, 0, 0, 0, 0, 60}},
      {"fly sideways kept on site", 2, {1000, 0, 0, 0, 0, 0}, {1000, 0, 10, 0, 50, 0, 0, 0, 0, 60}},
      {"fly forward", 2, {0, 0, 200, 0, 0, 0}, {1000, 0, 10, 20, 0, 0, 0, 0, 0, 60}},
      {"fly turn", 2, {0, 0, 0, 0, 1000, 0}, {1000, 345, 10, 0, 0, 0, 0, 0, 0, 60}},
      {"aerial altitude", 3, {0, 1000, 0, 0, 0, 0}, {1200, 0, 10, 0, 0, 0, 0, 0, 0, 60}},
      {"walk twist outweighs push", 1, {10, 0, 0, 0, 0, 100}, {1000, 0, 10, 0, 0, 10, 0, 0, 0, 60}},
      {"walk push outweighs twist", 1, {-400, 0, 0, 0, 0, 100}, {1000, 0, 10, 0, 0, -20, 0, 0, 0, 60}},
      {"walk forward", 1, {0, 0, 100, 0, 0, 0}, {1000, 0, 10, 0, 0, 0, -5, 0, 0, 60}},
      {"walk tilt limit", 1, {0, 0, 0, -100000, 0, 0}, {1000, 0, 10, 0, 0, 0, 0, 0, 35, 60}},
      {"walk turn", 1, {0, 0, 0, 0, 100, 0}, {1000, 0, 10, 0, 0, 0, 0, 1, 0, 60}},
      {"walk eye", 1, {0, 1000, 0, 0, 0, 0}, {1000, 0, 10, 0, 0, 0, 0, 0, 0, 68}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    DeviceCamera c = start;
    EXPECT_TRUE(ApplyInputDeviceMotion(&c, r.mode, r.m, *site));
    const float got[] = {c.distance, c.orbit, c.pitch, c.lookX, c.lookZ, c.x, c.z, c.heading, c.tilt, c.eye};
    const float want[] = {r.after.distance, r.after.orbit, r.after.pitch, r.after.lookX, r.after.lookZ,
                          r.after.x,        r.after.z,     r.after.heading, r.after.tilt, r.after.eye};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << i;
  }
  // Rotations alone leave a look-at point outside the site where it is.
  DeviceCamera outside = start;
  outside.lookX = outside.lookZ = 500;
  const int32_t turn[6] = {0, 0, 0, 0, 1000, 0};
  EXPECT_TRUE(ApplyInputDeviceMotion(&outside, 2, turn, *site));
  EXPECT_FLOAT_EQ(outside.lookX, 500);
  const int32_t quiet[6] = {0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(ApplyInputDeviceMotion(&outside, 1, quiet, *site));
  EXPECT_FALSE(ApplyInputDeviceMotion(&outside, 2, quiet, *site));
  FreeDesignSettings(site);
}

// ----- in the running program -----

class NavigationProgramTest : public ProgramRunTest {
 protected:
  void TearDown() override {
    SetInputDeviceOpen(false);
    ClearInputDeviceEvents();
    ProgramRunTest::TearDown();
  }
  static void Show3DView() {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    MoveWindow(ViewFrameWindow, 0, 0, 500, 400, TRUE);
    casarix::testing::Pump();
  }
  // Keys nothing in the program answers, so that each poll of a loop takes one step of the
  // script while the button stays down.
  static void Passes(int n) {
    for (int i = 0; i < n; ++i) {
      casarix::InjectKeyDown(0x88);
      casarix::InjectKeyUp(0x88);
    }
  }
  static void DrainKeys() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }
  // The walk-through at level 8 from the origin, heading `heading`, the arrows in mode `arrows`.
  static DesignSettings* WalkFromTheOrigin(float heading, int16_t arrows) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1;
    s->ArrowKeyMode = arrows;
    s->clickMode3D = 8;
    s->walkHeading = heading;
    s->walkViewerX = s->walkViewerZ = 0;
    return s;
  }
  // A left drag held above its press in the view: a walk forward.
  static void DragForward() {
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 100, 100);
    Passes(4);  // the press's own polls read the cursor at the press point
    casarix::InjectMouseMove(View3DWindow, 100, 60);
    Passes(12);
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 100, 60);
    casarix::testing::Pump();
    DrainKeys();
  }
};

TEST_F(NavigationProgramTest, LeftDragHeldAboveThePressWalksForwardEveryPass) {
  InProgram([](HWND) {
    DesignSettings* s = WalkFromTheOrigin(0, 0);
    ASSERT_NE(View3DWindow, nullptr);
    DragForward();
    // Level 8: the offset of 40 smoothed by 2 to 20, divided by 2: 10 forward each pass.
    EXPECT_NEAR(s->walkViewerX, 0, 1e-3);
    const float steps = -s->walkViewerZ / 10.0f;
    EXPECT_GE(steps, 2.0f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3);
    EXPECT_EQ(PlanDragInProgress, 0);
    EXPECT_EQ(Render3DBusy, 0);
    EXPECT_STREQ(LastNavigationCursorName, "FootCursorLeft");
  });
}

TEST_F(NavigationProgramTest, FlyAroundDragKeepsThePitchWithinItsRange) {
  InProgram([](HWND) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 2;
    s->ArrowKeyMode = 0;
    s->clickMode3D = 9;
    s->flyPitch = 20;
    // A drag far upward: undivided at level 9, the pitch would pass 25 many times over.
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 100, 200);
    for (int i = 0; i < 6; ++i) casarix::InjectMouseMove(View3DWindow, 100, 200);
    casarix::InjectMouseMove(View3DWindow, 100, 10);
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 100, 10);
    casarix::testing::Pump();
    EXPECT_FLOAT_EQ(s->flyPitch, 25.0f);
    s->flyPitch = 20;
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 100, 10);
    for (int i = 0; i < 6; ++i) casarix::InjectMouseMove(View3DWindow, 100, 10);
    casarix::InjectMouseMove(View3DWindow, 100, 300);
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 100, 300);
    casarix::testing::Pump();
    EXPECT_FLOAT_EQ(s->flyPitch, 5.0f);
    EXPECT_EQ(PlanDragInProgress, 0);
  });
}

TEST_F(NavigationProgramTest, RightClickDuringADragFlipsTheNextVerticalMove) {
  InProgram([](HWND) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1;
    s->ArrowKeyMode = 0;
    s->clickMode3D = 9;
    s->eyeElevation = 60;
    VerticalMoveReversed = 0;
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 100, 100);
    Passes(3);
    casarix::InjectMouseDown(View3DWindow, VK_RBUTTON, 100, 100);
    Passes(3);
    casarix::InjectMouseUp(View3DWindow, VK_RBUTTON, 100, 100);
    Passes(3);
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 100, 100);
    casarix::testing::Pump();
    DrainKeys();
    EXPECT_EQ(VerticalMoveReversed, 1);
    // While the right button was held the eye went down by the level's step of 4 each pass.
    EXPECT_LT(s->eyeElevation, 60.0f);
    EXPECT_NEAR(std::fmod(60.0f - s->eyeElevation, 4.0f), 0, 1e-3);
    VerticalMoveReversed = 0;
  });
}

// Ctrl+Z in the 3D view threw the camera back to where the step's snapshot had it (the front view
// at ground level) and Ctrl+Y did not bring it back: undoing and redoing a design step leave the
// camera where the user walked it; undoing Reset 3D View, a camera step, takes the camera back.
TEST_F(NavigationProgramTest, UndoAndRedoInThe3DViewKeepTheCamera) {
  InProgram([](HWND frame) {
    DesignSettings* s = WalkFromTheOrigin(0, 0);
    PushUndoState("Set-up");
    // A walk forward, as the user drags in the view, then a line drawn.
    DragForward();
    const float walkedZ = s->walkViewerZ;
    ASSERT_LT(walkedZ, -15.0f);
    plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {72, 0}}, false, ActiveDesign->workingFloor);
    PushUndoState("Line Tool");
    const bool paletteBarShown = ViewPaletteBarWindow && IsWindowVisible(ViewPaletteBarWindow);
    // Ctrl and the key in the 3D view, taken as the program's message loop takes them.
    const auto keys = [frame](char key) {
      SetFocus(View3DWindow);
      casarix::InjectKeyDown(VK_CONTROL);
      casarix::InjectKey(key);
      casarix::InjectKeyUp(VK_CONTROL);
      MSG msg;
      for (int n = 0; n < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
        if (MainAccelerators && TranslateAccelerator(frame, MainAccelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      casarix::testing::Pump();
    };
    keys('Z');
    EXPECT_EQ(ActiveDesign->workingFloor->firstObject, nullptr) << "the line's step undone";
    EXPECT_FLOAT_EQ(ActiveDesign->settings->walkViewerZ, walkedZ);
    EXPECT_FLOAT_EQ(ActiveDesign->settings->walkHeading, 0);
    EXPECT_EQ(ActiveDesign->settings->viewingMethod, 1);
    EXPECT_EQ(PaletteEditModeOn, 0);
    EXPECT_EQ(paletteBarShown, ViewPaletteBarWindow && IsWindowVisible(ViewPaletteBarWindow))
        << "the 3D view's palette bar stays as it was";
    keys('Y');
    EXPECT_NE(ActiveDesign->workingFloor->firstObject, nullptr) << "and redone";
    EXPECT_FLOAT_EQ(ActiveDesign->settings->walkViewerZ, walkedZ);
    // A camera step: its undo takes the camera back to where it was walked.
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    casarix::testing::Pump();
    ASSERT_NE(ActiveDesign->settings->walkViewerZ, walkedZ);
    keys('Z');
    EXPECT_FLOAT_EQ(ActiveDesign->settings->walkViewerZ, walkedZ);
    EXPECT_NE(ActiveDesign->workingFloor->firstObject, nullptr);
  });
}

TEST_F(NavigationProgramTest, ArrowKeysDuringAWalkMoveTheCameraAndNeverReachThePlan) {
  InProgram([](HWND) {
    DesignSettings* s = WalkFromTheOrigin(90, 1);
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 100, 100);
    casarix::InjectKeyDown(VK_UP);
    Passes(8);
    casarix::InjectKeyUp(VK_UP);
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 100, 100);
    casarix::testing::Pump();
    // Heading 90 looks toward -x: the walk went that way, at 6 plus the growing acceleration.
    EXPECT_LT(s->walkViewerX, -6.0f);
    EXPECT_NEAR(s->walkViewerZ, 0, 1e-3);
    EXPECT_FLOAT_EQ(s->walkHeading, 90);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && msg.wParam == VK_UP);
    EXPECT_STREQ(LastNavigationCursorName, "FootCursorLeftScroll");
    DrainKeys();
  });
}

// Regression: with the pointer over the 3D view and an object selected, the arrow keys nudged the
// plan's selection unseen (an undo step "Nudge Left" and a moved roof), in every viewing mode, the
// aerial view "(Arrow Keys)" too. A key goes to the window under the pointer, else to the focus:
// over the view it moves the camera, one press worth four passes of the drags at level 8 (the
// walk: 6 plus the acceleration 0.25 per pass, 26.5 in all; the look-at point: 4 x 2).
TEST_F(NavigationProgramTest, ArrowKeysOverThe3DViewMoveItsCameraAndNeverNudgeThePlan) {
  InProgram([](HWND) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->viewOrientation = 2;
    s->clickMode3D = 8;
    s->walkHeading = s->flyHeading = s->aerialHeading = 0;
    ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {72, 0}}, false, ActiveDesign->workingFloor);
    ASSERT_NE(line, nullptr);
    line->subtype = 1;
    RecomputeObjectExtents(line);
    SelectPlanObject(line, 1, false);
    const float lineX = line->firstPoint->position[0];
    const struct {
      const char* what;
      int16_t mode;
      uint8_t arrowKeys;
      int key;
      float walk[2], lookAt[2];  // the moves of the walk viewpoint and of the look-at point
    } cases[] = {
        {"animated walk, Left", 1, 0, VK_LEFT, {-26.5f, 0}, {0, 0}},
        {"controlled walk, Up", 1, 1, VK_UP, {0, -26.5f}, {0, 0}},
        {"animated fly-around, Left", 2, 0, VK_LEFT, {0, 0}, {0, -8}},
        {"controlled fly-around, Down", 2, 1, VK_DOWN, {0, 0}, {-8, 0}},
        {"aerial view, Left", 3, 1, VK_LEFT, {0, 0}, {0, -8}},
        {"aerial view, Right", 3, 1, VK_RIGHT, {0, 0}, {0, 8}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      s->viewingMethod = c.mode;
      s->ArrowKeyMode = c.arrowKeys;
      const float walk[2] = {s->walkViewerX, s->walkViewerZ};
      const float lookAt[2] = {s->orbitCentre[0], s->orbitCentre[1]};
      const int steps = UndoStepCount;
      casarix::InjectMouseMove(View3DWindow, 120, 90);
      casarix::InjectKey(c.key);
      casarix::testing::Pump();
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_FLOAT_EQ(line->firstPoint->position[0], lineX);
      EXPECT_NEAR(s->walkViewerX - walk[0], c.walk[0], 1e-3);
      EXPECT_NEAR(s->walkViewerZ - walk[1], c.walk[1], 1e-3);
      EXPECT_NEAR(s->orbitCentre[0] - lookAt[0], c.lookAt[0], 1e-3);
      EXPECT_NEAR(s->orbitCentre[1] - lookAt[1], c.lookAt[1], 1e-3);
    }
    // A press in the view takes the keyboard there: over the status bar beside the view the keys still
    // move its camera; over the plan they are the plan's again and nudge.
    s->viewingMethod = 2;
    casarix::InjectClick(View3DWindow, VK_LBUTTON, 120, 90);
    casarix::testing::Pump();
    HWND pane = StatusBarWindow;
    ASSERT_TRUE(pane && IsWindowVisible(pane));
    const float lookAtX = s->orbitCentre[0];
    int steps = UndoStepCount;
    casarix::InjectMouseMove(pane, 2, 2);
    casarix::InjectKey(VK_UP);
    casarix::testing::Pump();
    EXPECT_NEAR(s->orbitCentre[0] - lookAtX, 8, 1e-3);
    EXPECT_EQ(UndoStepCount, steps);
    RECT plan{};
    GetClientRect(ActivePlanCanvas, &plan);
    casarix::InjectMouseMove(ActivePlanCanvas, plan.right - 20, plan.bottom - 20);
    casarix::InjectKey(VK_LEFT);
    casarix::testing::Pump();
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Nudge Left");
    EXPECT_LT(line->firstPoint->position[0], lineX);
    DrainKeys();
  });
}

TEST_F(NavigationProgramTest, AerialViewTurnsByTheCursorOffset) {
  InProgram([](HWND) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 3;
    s->ArrowKeyMode = 0;
    s->clickMode3D = 8;
    s->aerialHeading = 0;
    // Level 8: the offset of 60 smoothed by 2 to 30, turned by 30 / 3 degrees.
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 100, 100);
    for (int i = 0; i < 6; ++i) casarix::InjectMouseMove(View3DWindow, 100, 100);
    casarix::InjectMouseMove(View3DWindow, 160, 100);
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 160, 100);
    casarix::testing::Pump();
    EXPECT_NEAR(s->aerialHeading, 350, 1e-3);
    EXPECT_STREQ(LastNavigationCursorName, "AERIALSCROLL1");

    DrainKeys();
  });
}

TEST_F(NavigationProgramTest, MarkerDragsInThePlan) {
  InProgram([](HWND) {
    Show3DView();
    ASSERT_NE(ActivePlanCanvas, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    // A press on the triangle in fly-around switches to walk-through even without movement.
    s->viewingMethod = 2;
    s->modified = 0;
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, 50, 50);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, 50, 50);
    DragViewDirectionInPlan(ActivePlanCanvas);
    casarix::testing::Pump();
    EXPECT_EQ(s->viewingMethod, 1);

    // The viewpoint in the middle of the canvas.
    RECT client{};
    GetClientRect(ActivePlanCanvas, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    HDC middleDC = GetDC(ActivePlanCanvas);
    DPtoLP(middleDC, &middle, 1);
    ReleaseDC(ActivePlanCanvas, middleDC);
    float mx = 0, my = 0, mz = 0;
    SnapPoint(middle.x, middle.y, &mx, &my, &mz, 0, nullptr, 1);
    s->walkViewerX = mx;
    s->walkViewerZ = mz;

    // The cursor straight right of the viewpoint turns the view to 270, straight above to 0.
    float px = s->walkViewerX, py = 0, pz = s->walkViewerZ;
    const ViewTransformState& v = ViewTransform;
    ProjectPointToView(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0],
                       v.origin[1], v.origin[2], 1);
    HDC dc = GetDC(ActivePlanCanvas);
    POINT pivot{static_cast<LONG>(std::lround(px)), static_cast<LONG>(std::lround(py))};
    POINT right{pivot.x + 60, pivot.y}, above{pivot.x, pivot.y - 60};
    LPtoDP(dc, &pivot, 1);
    LPtoDP(dc, &right, 1);
    LPtoDP(dc, &above, 1);
    ReleaseDC(ActivePlanCanvas, dc);
    const struct {
      POINT to;
      float heading;
    } rows[] = {{right, 270}, {above, 0}};
    for (const auto& r : rows) {
      s->walkHeading = 123;
      casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, pivot.x, pivot.y);
      casarix::InjectMouseMove(ActivePlanCanvas, r.to.x, r.to.y);
      Passes(1);
      casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, r.to.x, r.to.y);
      DragViewDirectionInPlan(ActivePlanCanvas);
      casarix::testing::Pump();
      DrainKeys();
      EXPECT_NEAR(s->walkHeading, r.heading, 1.5f);
    }

    // The square moves the look-at point in fly-around, through the plan's own press handler;
    // the design counts as changed afterwards.
    // The 3D view stays up (a press on the marker with the view hidden brings up the quarter
    // view first), moved off the canvas so that the press reaches it.
    MoveWindow(ViewFrameWindow, -2000, -2000, 200, 150, TRUE);
    casarix::testing::Pump();
    s->viewingMethod = 2;
    s->orbitCentre[0] = s->walkViewerX;
    s->orbitCentre[1] = s->walkViewerZ;
    s->modified = 0;
    const float eyeX = s->walkViewerX, pitch = s->flyPitch, distance = s->flyDistance;
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, pivot.x, pivot.y);
    Passes(3);  // the press handler's own polls
    casarix::InjectMouseMove(ActivePlanCanvas, right.x, right.y);
    Passes(1);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, right.x, right.y);
    casarix::testing::Pump();
    DrainKeys();
    EXPECT_GT(s->orbitCentre[0], eyeX);
    EXPECT_FLOAT_EQ(s->walkViewerX, eyeX);
    EXPECT_FLOAT_EQ(s->flyPitch, pitch);
    EXPECT_FLOAT_EQ(s->flyDistance, distance);
    EXPECT_EQ(s->modified, 1);
  });
}

TEST_F(NavigationProgramTest, DeviceButtonResetsTheShownView) {
  InProgram([](HWND) {
    SetInputDeviceOpen(true);
    auto& record = casarix::testing::FrameCommandRecord();
    const InputDeviceEvent reset{kInputDeviceButtonEvent, 31, {}};
    const InputDeviceEvent other{kInputDeviceButtonEvent, 3, {}};
    Show3DView();
    record.clear();
    Handle3DInputDeviceEvent(&reset);
    Handle3DInputDeviceEvent(&other);
    EXPECT_EQ(std::count(record.begin(), record.end(), kCmd3DReset), 1);
    ShowWindow(ViewFrameWindow, SW_HIDE);
    casarix::testing::Pump();
    record.clear();
    Handle3DInputDeviceEvent(&reset);
    EXPECT_EQ(std::count(record.begin(), record.end(), kCmdViewResetPlan), 1);
    EXPECT_EQ(std::count(record.begin(), record.end(), kCmd3DReset), 0);
    // A closed device hears nothing.
    SetInputDeviceOpen(false);
    record.clear();
    Handle3DInputDeviceEvent(&reset);
    EXPECT_TRUE(record.empty());
  });
}

TEST_F(NavigationProgramTest, DeviceMotionMovesTheCameraWithinItsLimits) {
  InProgram([](HWND) {
    Show3DView();
    SetInputDeviceOpen(true);
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 2;
    s->flyPitch = 20;
    s->flyDistance = 40000;  // beyond the device's range, as the mouse may leave it
    const InputDeviceEvent start{kInputDeviceMotionEvent, -1, {0, 0, 0, 0, 0, 0}};
    const InputDeviceEvent pitchUp{kInputDeviceMotionEvent, -1, {0, 0, 0, -100000, 0, 0}};
    const InputDeviceEvent stop{kInputDeviceButtonEvent, 1, {}};
    // A motion followed at once by another device event moves nothing.
    PostInputDeviceEvent(stop);
    Handle3DInputDeviceEvent(&pitchUp);
    EXPECT_FLOAT_EQ(s->flyPitch, 20);
    EXPECT_FLOAT_EQ(s->flyDistance, 40000);
    // The pitch comes into 3..25; the distance, untouched, stays where the mouse put it.
    PostInputDeviceEvent(pitchUp);
    PostInputDeviceEvent(stop);
    Handle3DInputDeviceEvent(&start);
    EXPECT_FLOAT_EQ(s->flyPitch, 25);
    EXPECT_FLOAT_EQ(s->flyDistance, 40000);
    PostInputDeviceEvent({kInputDeviceMotionEvent, -1, {0, 1000, 0, 0, 0, 0}});
    PostInputDeviceEvent(stop);
    Handle3DInputDeviceEvent(&start);
    EXPECT_FLOAT_EQ(s->flyDistance, 10000);
    EXPECT_EQ(PlanDragInProgress, 0);
  });
}

TEST_F(NavigationProgramTest, DeviceMotionZoomsThePlanWithinItsRange) {
  InProgram([](HWND) {
    SetInputDeviceOpen(true);
    ShowWindow(ViewFrameWindow, SW_HIDE);
    casarix::testing::Pump();
    DesignSettings* s = ActiveDesign->settings;
    const InputDeviceEvent start{kInputDeviceMotionEvent, -1, {}};
    const InputDeviceEvent stop{kInputDeviceButtonEvent, 1, {}};
    PostInputDeviceEvent({kInputDeviceMotionEvent, -1, {0, -2000000000, 0, 0, 0, 0}});
    PostInputDeviceEvent(stop);
    Handle3DInputDeviceEvent(&start);
    EXPECT_FLOAT_EQ(s->planZoom, GetMaxViewZoom());
    EXPECT_FLOAT_EQ(s->zoomValueA, GetMaxViewZoom());
    PostInputDeviceEvent({kInputDeviceMotionEvent, -1, {0, 2000000000, 0, 0, 0, 0}});
    PostInputDeviceEvent(stop);
    Handle3DInputDeviceEvent(&start);
    EXPECT_FLOAT_EQ(s->planZoom, GetMinViewZoom());
    // A small zoom step and a pan: the zoom moves by -0.0001 per unit of TY.
    const float before = s->planZoom;
    PostInputDeviceEvent({kInputDeviceMotionEvent, -1, {300, -1000, -300, 0, 0, 0}});
    PostInputDeviceEvent(stop);
    Handle3DInputDeviceEvent(&start);
    EXPECT_NEAR(s->planZoom, std::min(before + 0.1f, GetMaxViewZoom()), 1e-4);
  });
}

}  // namespace
