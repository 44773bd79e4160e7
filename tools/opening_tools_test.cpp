// The door and window tools through the plan canvas: the slide along a fixture wall, the width
// check with its 5.0 margin, the placement hints under their switches, the new objects and their
// opening data, the second-click swing of hinged doors, and the select tool's slides of doors
// and windows.
#include "tools/opening_tools.h"

#include "core/program/command_ids.h"
#include "core/kinds/deck_steps.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "tools/testing/wall_gestures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tool_testing::WallGestureTest;

constexpr float kPi = 3.14159265f;
// Compared whole with the recorded message text, so the two spaces after the full stop count.
constexpr char kDoorNarrow[] =
    "The wall section is not wide enough for this door.  Please click-and-drag on a longer wall section to place "
    "this door.";
constexpr char kWindowNarrow[] =
    "The wall section is not wide enough for this window.  Please click-and-drag on a longer wall section to place "
    "this window.";

// Door style 500 lets a gesture finish on release with no second click pending. Fixtures that need
// another style set it after this SetUp has run, or it would be put back to 500.
class OpeningToolTest : public WallGestureTest {
 protected:
  void SetUp() override {
    WallGestureTest::SetUp();
    settings()->doorStyle = 500;  // no swing to click for
  }
  // A wall along x from -length/2 to +length/2 at z 0.
  ObjectRecord* StraightWall(float length) { return Wall({{-length / 2, 0}, {length / 2, 0}}); }
  // The settings hold opening sizes in design units, while jambs, stored widths and pointer
  // positions are in plan points. Expected sizes go through this conversion before they are
  // compared.
  float Plan(float design) const { return DesignToPlanPoints(design, settings(), 0); }
};

// The last pointer position decides the place: the move through (20, 2) is off the wall line and
// leaves no trace in the result. The door ends centred on x 40 with both jambs on z 0.
TEST_F(OpeningToolTest, ADoorIsCentredOnThePointerWithTheDefaultsOfANewDoor) {
  ObjectRecord* wall = StraightWall(300);
  // Kept to show at the end that the slide leaves the grid spacing as it found it.
  const float grid = settings()->gridSpacing[0];
  Gesture(7057, {0, 0}, {{20, 2}, {40, 0}});
  const auto doors = Children(wall, ObjectKind::Door);
  ASSERT_EQ(doors.size(), 1u);
  ObjectRecord* door = doors[0];
  const float w = Plan(settings()->doorWidth);
  ExpectPoints(door, {{40 - w / 2, 0, 0}, {40 + w / 2, 0, 0}});
  EXPECT_EQ(door->parent, wall);
  EXPECT_EQ(door->layer, design_->workingFloor);
  EXPECT_EQ(door->closed, 0);
  EXPECT_EQ(door->flag, 1);
  EXPECT_EQ(door->material1, 2218);
  EXPECT_EQ(door->planCategories, int32_t(PlanFloor));
  EXPECT_TRUE(IsNoColour(door->fillColour));
  EXPECT_EQ(door->penColour.red, settings()->doorColour.red);
  EXPECT_TRUE(door->firstPoint->selected);
  const OpeningData* d = Data(door);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->kind, ObjectKind::Door);
  EXPECT_EQ(d->style, 500);
  EXPECT_EQ(d->hostPointA, wall->firstPoint);
  EXPECT_EQ(d->hostPointB, wall->firstPoint->next);
  // The wall runs from -150 to 150, so a centre at x 40 is 40 + 150 = 190 from A and 150 - 40 =
  // 110 from B. The two distances add up to the wall's length of 300.
  EXPECT_FLOAT_EQ(d->centreFromA, 190.0f);
  EXPECT_FLOAT_EQ(d->centreToB, 110.0f);
  EXPECT_FLOAT_EQ(d->width, w);
  EXPECT_FLOAT_EQ(d->height, Plan(settings()->doorHeight));
  EXPECT_EQ(d->flip, 0);
  EXPECT_EQ(d->swingOrOffset, 0.0f);
  EXPECT_EQ(d->optionA, 1);
  EXPECT_EQ(d->optionB, 0);
  EXPECT_FLOAT_EQ(d->trimWidth, settings()->doorTrimWidth);
  EXPECT_EQ(d->sides[0].material, 2218);
  EXPECT_EQ(d->sides[1].material, 2218);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
  EXPECT_STREQ(LastUndoLabel, "Door Tool");
  EXPECT_EQ(settings()->gridSpacing[0], grid);
}

// A wall up to 5 shorter than the door still takes it, and one 6 shorter gets the message. On a
// wall of w - 5 the 2.0 inset cannot hold at both ends, and the one at A wins. On the long wall
// the jamb nearer the passed end stops 2.0 inside it.
TEST_F(OpeningToolTest, TheWidthCheckAllowsTheFiveUnitMarginAndTheSlideKeepsTwoInside) {
  const float w = Plan(settings()->doorWidth);
  struct Case {
    const char* what;
    float length;  // of the wall
    POINT release;
    bool placed;
    // Distance along the wall from A to the first jamb. It is not read when the case expects no
    // door.
    float jamb1FromA;
  } cases[] = {
      {"just long enough: placed from 2.0 after A", w - 5, {0, 0}, true, 2.0f},
      {"just too short: the message", w - 6, {0, 0}, false, 0},
      {"past A", 300, {-160, 0}, true, 2.0f},
      {"past B", 300, {400, 0}, true, 300 - 2 - w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMessages();
    ObjectRecord* wall = StraightWall(c.length);
    // The wall is centred on x 0, so A lies at minus half its length and subtracting this turns a
    // jamb's x into a distance from A.
    const float ax = -c.length / 2;
    Gesture(7057, {0, 0}, {{0, 0}, c.release});
    const auto doors = Children(wall, ObjectKind::Door);
    ASSERT_EQ(doors.size(), c.placed ? 1u : 0u);
    if (c.placed) {
      EXPECT_NEAR(doors[0]->firstPoint->position[0] - ax, c.jamb1FromA, 0.01f);
      EXPECT_TRUE(MessageTexts().empty());
    } else {
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{kDoorNarrow});
    }
    // The walls of all cases lie on the same line through the press point, so the old one has to
    // go before the next case presses there.
    FreeObject(wall);
  }
}

// The square's upper edge passes through (0, 50), so that press lands on an object that is not a
// wall, while (0, -100) is empty. A press that finds no wall gives one hint when the tool's switch
// is on and nothing when it is off.
TEST_F(OpeningToolTest, TheHintsDependOnTheViewTheHitAndTheirSwitches) {
  ObjectRecord* square = plan_testing::MakeOutline(ObjectKind::ClosedPolygon,
                                                   {{-100, 50}, {100, 50}, {100, 150}, {-100, 150}}, true, floor(0));
  RecomputeObjectExtents(square);
  struct Case {
    const char* what;
    int32_t tool;
    POINT press;
    bool switchOn;
    std::vector<std::string> shown;
  } cases[] = {
      {"door beside the walls", 7057, {0, -100}, true,
       {"Please click-and-drag on a wall section to place this door."}},
      {"door on another object", 7057, {0, 50}, true, {"Please click-and-drag on a wall section to place this door."}},
      {"door, switch off", 7057, {0, -100}, false, {}},
      {"window beside the walls", 7058, {0, -100}, true,
       {"Please click-and-drag on a wall section to place this window."}},
      // The window tool's press looks for walls only: another object is no hit.
      {"window on another object", 7058, {0, 50}, true,
       {"Please click-and-drag on a wall section to place this window."}},
      {"window, switch off", 7058, {0, -100}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMessages();
    const int alert = c.tool == 7057 ? kAlertDoorPlacement : kAlertWindowPlacement;
    Prefs().alerts[alert] = c.switchOn;
    Gesture(c.tool, c.press, {c.press});
    EXPECT_EQ(MessageTexts(), c.shown);
    // Showing the hint must not turn its own switch off, and the square must remain the sole
    // object, so a refused press leaves nothing behind.
    EXPECT_EQ(Prefs().alerts[alert], c.switchOn);
    EXPECT_EQ(Objects().size(), 1u);
  }
}

// Tilt 0 with rotation 0 is the pair that the elevation slides below use for the front view. In
// that view the hint names the bottom base instead of just a wall section.
TEST_F(OpeningToolTest, OtherViewsAskForTheBottomBaseAndPlaceNothing) {
  ViewTransform.tiltAngle = 0;
  ViewTransform.rotationAngle = 0;
  Gesture(7057, {0, -100}, {{0, -100}});
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Please click-and-drag on the bottom base of a wall section to place this door."});
  // The texts are compared as a whole list, so the door's hint has to be dropped before the
  // window's is checked.
  ClearMessages();
  Gesture(7058, {0, -100}, {{0, -100}});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                "Please click-and-drag on the bottom base of a wall section to place this window."});
}

// The same press on the same 300 long wall places a door in the first test, so the orientation
// alone accounts for the empty result. It is set to 2 again before the checks.
TEST_F(OpeningToolTest, AnOrientationOtherThanThePlanPlacesNothingAndSaysNothing) {
  ObjectRecord* wall = StraightWall(300);
  settings()->viewOrientation = 1;
  Gesture(7057, {0, 0}, {{0, 0}});
  settings()->viewOrientation = 2;
  EXPECT_TRUE(Children(wall, ObjectKind::Door).empty());
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(OpeningToolTest, AWindowTakesTheWindowSettings) {
  ObjectRecord* wall = StraightWall(300);
  DesignSettings* s = settings();
  // A negative elevation in the settings is stored as 0 on the new window, as checked below.
  s->windowElevation = -5;
  Gesture(7058, {0, 0}, {{-30, 0}});
  const auto windows = Children(wall, ObjectKind::Window);
  ASSERT_EQ(windows.size(), 1u);
  const OpeningData* d = Data(windows[0]);
  EXPECT_EQ(d->kind, ObjectKind::Window);
  EXPECT_EQ(d->style, s->windowStyle);
  EXPECT_FLOAT_EQ(d->width, Plan(s->windowWidth));
  EXPECT_FLOAT_EQ(d->height, Plan(s->windowHeight));
  EXPECT_EQ(d->elevation, 0.0f);
  // A new door holds 1 and 0 in these two option fields, whereas a window fills them from its
  // settings.
  EXPECT_EQ(d->optionA, s->windowFlipFlags);
  EXPECT_EQ(d->optionB, s->windowStyleOption);
  EXPECT_FLOAT_EQ(d->trimWidth, s->windowTrimWidth);
  EXPECT_EQ(windows[0]->penColour.red, s->windowColour.red);
  // Released at x -30 on a wall that starts at -150, which gives -30 + 150 = 120.
  EXPECT_FLOAT_EQ(d->centreFromA, 120.0f);
  EXPECT_STREQ(LastUndoLabel, "Window Tool");
  ClearMessages();
  // This wall is 60 long, so the refusal relies on the default window being wider than that by
  // more than the margin.
  ObjectRecord* shortWall = Wall({{-30, 100}, {30, 100}});
  Gesture(7058, {0, 100}, {{0, 100}});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kWindowNarrow});
  EXPECT_TRUE(Children(shortWall, ObjectKind::Window).empty());
}

// Both doors sit on segments that run towards +x, so direction cannot explain the difference. The
// closed room has an inside and its door gets flip 1; the open line has none and its door keeps 0.
TEST_F(OpeningToolTest, AGarageDoorOnARoomFacesItsInside) {
  settings()->doorStyle = 503;
  // The room's inside lies to the left of its first segment.
  ObjectRecord* room = Wall({{-180, -40}, {180, -40}, {180, -140}, {-180, -140}}, true);
  ObjectRecord* line = Wall({{-150, 100}, {150, 100}});
  Gesture(7057, {0, -40}, {{0, -40}});
  Gesture(7057, {0, 100}, {{0, 100}});
  ASSERT_EQ(Children(room, ObjectKind::Door).size(), 1u);
  ASSERT_EQ(Children(line, ObjectKind::Door).size(), 1u);
  EXPECT_EQ(Data(Children(room, ObjectKind::Door)[0])->flip, 1);
  EXPECT_EQ(Data(Children(line, ObjectKind::Door)[0])->flip, 0);
}

// The swing of a hinged door whose jambs lie at x -30 and 30 on the wall line z 0.
class DoorSwingTest : public OpeningToolTest {
 protected:
  // Style 501 has to replace the 500 set by the base fixture, otherwise the gesture would end
  // without waiting for the swing.
  void SetUp() override {
    OpeningToolTest::SetUp();
    settings()->doorStyle = 501;
    wall_ = StraightWall(300);
  }
  // The swing is tracked as part of the placing gesture, so its click or key is handed in as
  // `after` and cannot be sent once Gesture has returned. The result is null unless the wall holds
  // exactly one door, so a caller that places several must free the previous one first.
  ObjectRecord* PlaceWith(const std::function<void()>& after) {
    Gesture(7057, {0, 0}, {{0, 0}}, after);
    const auto doors = Children(wall_, ObjectKind::Door);
    return doors.size() == 1 ? doors[0] : nullptr;
  }
  // Takes the z difference first, in the order of atan2: Degrees(40, 5) is about 82.87.
  static float Degrees(float dz, float dx) { return std::atan2(dz, dx) * 180.0f / kPi; }
  ObjectRecord* wall_ = nullptr;
};

// The stored turn is the pointer's angle about the hinge minus the closed leaf's angle, in
// radians. Hinged at jamb 2 the closed leaf points at 180 degrees, so the click at 97.13 stores
// -82.87 with direction 0, and its mirror image at 262.87 stores 82.87 with direction 4. Hinged at
// jamb 1 the closed leaf points at 0 and the click at 277.13 is stored as it is, not as -82.87.
// The click at (0, -1) is atan(1/30), about 1.91 degrees, from closed and leaves the new door's
// zeros.
TEST_F(DoorSwingTest, TheClickSetsHingeDirectionAndTurnOrIsRefused) {
  // Plan angles count counter-clockwise with z growing down the screen.
  const float up97 = 180.0f - Degrees(40, 5);  // from (30, 0) to (25, -40)
  struct Case {
    const char* what;
    POINT click;
    bool stored;
    // 0 with the hinge at jamb 2, 1 with the hinge at jamb 1.
    uint8_t flip;
    int16_t direction;
    float swingDegrees;
  } cases[] = {
      {"a quarter turn up from the hinge at jamb 2", {25, -40}, true, 0, 0, up97 - 180.0f},
      {"past half a turn the other way: the shorter sweep", {25, 40}, true, 0, 4, 180.0f - up97},
      {"nearer jamb 1: the hinge moves there, the turn kept unreduced", {-25, 40}, true, 1, 0,
       360.0f - Degrees(40, 5)},
      {"within 2 degrees of closed: refused", {0, -1}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* door = PlaceWith([&] { ClickAt(c.click); });
    ASSERT_TRUE(door);
    const OpeningData* d = Data(door);
    EXPECT_EQ(d->flip, c.flip);
    EXPECT_EQ(d->swingSideOrVFlip, c.direction);
    EXPECT_NEAR(d->swingOrOffset, c.swingDegrees * kPi / 180.0f, 0.001f);
    // The turn may be kept unreduced, but it stays within one full turn either way.
    EXPECT_GT(d->swingOrOffset, -2 * kPi);
    EXPECT_LT(d->swingOrOffset, 2 * kPi);
    // Placing the door and setting its swing are undone together.
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    FreeObject(door);
  }
}

// Regression: the swing ended only on a left click; Escape now ends it too, and the door keeps
// the swing it had.
TEST_F(DoorSwingTest, EscapeEndsTheSwingWithoutAChange) {
  // The pointer rests where a click would store -82.87 degrees, so a zero swing shows that Escape
  // discards the previewed angle.
  ObjectRecord* door = PlaceWith([&] {
    MoveTo({25, -40});
    casarix::InjectDelay(100);
    casarix::InjectKey(VK_ESCAPE);
  });
  ASSERT_TRUE(door);
  EXPECT_EQ(Data(door)->swingOrOffset, 0.0f);
  EXPECT_EQ(Data(door)->flip, 0);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

// With bit 4 set the sweep runs from 0 upwards, without it from 0 downwards. A pointer straight up
// is therefore 90 or -270, and one straight down 270 or -90. A pointer on the closed leaf gives 0,
// not a full turn. The DC is null because just the returned sweep is checked.
TEST_F(DoorSwingTest, ThePreviewSweepCountsByTheDirectionBit) {
  struct Case {
    uint8_t keys;
    POINT pointer;
    float sweep;
  } cases[] = {
      {4, {0, -30}, 90.0f},  // hinge (0, 0), closed leaf along +x; z grows down the screen
      {0, {0, -30}, -270.0f},
      {4, {-30, -30}, 135.0f},
      {4, {0, 30}, 270.0f},
      {0, {0, 30}, -90.0f},
      {0, {30, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    PlanConstraintKeys = c.keys;
    EXPECT_NEAR(DrawDoorSwingPreview(nullptr, 0, 0, 30, 0, float(c.pointer.x), float(c.pointer.y), 0.0f, 30.0f),
                c.sweep, 0.01f);
  }
  // The keys are global state, so they are cleared for the tests that follow.
  PlanConstraintKeys = 0;
}

// The select tool's slides of doors and windows made on the fixture wall.
class OpeningSlideTest : public OpeningToolTest {
 protected:
  // The window is centred 150 from A with width 60, which puts its jambs at x -30 and 30. Snapping
  // is on with a spacing of 12 so that the slides can show that they neither round to the grid nor
  // change it.
  void SetUp() override {
    OpeningToolTest::SetUp();
    wall_ = StraightWall(300);
    plan_testing::OpeningSpec spec;
    spec.kind = ObjectKind::Window;
    spec.distance = 150;
    spec.width = 60;
    window_ = plan_testing::MakeOpening(wall_, wall_->firstPoint, spec);
    RecomputeObjectExtents(window_);
    settings()->gridSpacing[0] = settings()->gridSpacing[1] = 12.0f;
    settings()->snapToGrid = 1;
  }
  ObjectRecord* wall_ = nullptr;
  ObjectRecord* window_ = nullptr;
};

// A press between the jambs moves the whole window: from x 10 to 50 is 40, so the jambs go from
// -30 and 30 to 10 and 70, off the 12 grid. A press on a jamb moves that jamb alone and changes
// the width. The second jamb stops at -30 + 18 = -12 although the pointer goes on to -60.
TEST_F(OpeningSlideTest, SlidesMoveOrResizeAndLeaveTheGridAsItWas) {
  struct Case {
    const char* what;
    POINT press;
    std::vector<POINT> path;
    float jamb1, jamb2;  // x after
  } cases[] = {
      {"by the edge: the grab point stays under the pointer", {10, 0}, {{30, 0}, {50, 0}}, 10, 70},
      {"pressed and released in place: nothing", {10, 0}, {{10, 0}}, -30, 30},
      {"the second jamb towards the first stops 18 from it", {30, 0}, {{0, 0}, {-60, 0}}, -30, -12},
      {"the first jamb outwards", {-30, 0}, {{-50, 0}, {-80, 0}}, -80, 30},
      {"the first jamb just past A stops 2.0 inside", {-30, 0}, {{-100, 0}, {-152, 0}}, -148, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One window serves all cases, so its points and its opening data are put back together;
    // restoring just one of them would start the next slide from a state that disagrees with
    // itself.
    window_->firstPoint->position[0] = -30, window_->firstPoint->next->position[0] = 30;
    Data(window_)->width = 60, Data(window_)->centreFromA = 150, Data(window_)->centreToB = 150;
    RecomputeObjectExtents(window_);
    // The select tool slides what is selected; a press on anything else only selects it.
    SelectPlanObject(window_, 1, false);
    Gesture(200, c.press, c.path);
    EXPECT_NEAR(window_->firstPoint->position[0], c.jamb1, 0.01f);
    EXPECT_NEAR(window_->firstPoint->next->position[0], c.jamb2, 0.01f);
    const OpeningData* d = Data(window_);
    EXPECT_NEAR(d->width, c.jamb2 - c.jamb1, 0.01f);
    // Adding 150 turns x into a distance from A. With jambs at -30 and -12 the width is 18 and the
    // centre is 120 + 9 = 129 from A, 171 from B.
    EXPECT_NEAR(d->centreFromA, c.jamb1 + 150 + d->width / 2, 0.01f);
    EXPECT_NEAR(d->centreToB, 300 - d->centreFromA, 0.01f);
    EXPECT_EQ(settings()->gridSpacing[0], 12.0f);
    EXPECT_EQ(settings()->gridSpacing[1], 12.0f);
  }
}

// The select tool's slides of doors and windows seen in the four elevations: the canvas looks at
// the wall from a side, so only the pointer's horizontal offset moves the opening along its wall
// (onto the wall at the same x, or z in the side views, when the wall slants), the grabbed place
// stays under the pointer and the opening keeps its height.
TEST_F(OpeningToolTest, InTheElevationsASlideFollowsThePointersHorizontalOffsetOnly) {
  struct Case {
    const char* what;
    int16_t kind;
    int16_t view;
    float rotation;
    std::pair<float, float> a, b;
    POINT press;
    std::vector<POINT> path;
    float centre[2];  // x, z of the opening's centre after the slide
    float width;      // after the slide
  } cases[] = {
      {"front", ObjectKind::Window, kCmd3DLotFront, 0, {-150, 0}, {150, 0}, {10, 0}, {{30, -25}, {50, 20}}, {40, 0},
       60},
      {"back, seen mirrored", ObjectKind::Door, kCmd3DLotBack, 180, {-150, 0}, {150, 0}, {-10, 0},
       {{-30, 25}, {-50, -20}}, {40, 0}, 60},
      {"left side", ObjectKind::Door, kCmd3DLotLeft, 270, {0, -150}, {0, 150}, {10, 0}, {{30, 25}, {50, -20}},
       {0, 40}, 60},
      {"right side, seen mirrored", ObjectKind::Window, kCmd3DLotRight, 90, {0, -150}, {0, 150}, {-10, 0},
       {{-30, -25}, {-50, 20}}, {0, 40}, 60},
      {"front, on a slanting wall the point is carried onto the wall", ObjectKind::Window, kCmd3DLotFront, 0,
       {-150, -150}, {150, 150}, {5, 0}, {{25, 10}, {45, 30}}, {40, 40}, 60},
      {"left side, on a slanting wall", ObjectKind::Door, kCmd3DLotLeft, 270, {-150, -150}, {150, 150}, {0, 0},
       {{20, -10}, {-40, 30}}, {-40, -40}, 60},
      {"front, the second jamb dragged", ObjectKind::Window, kCmd3DLotFront, 0, {-150, 0}, {150, 0}, {30, 0},
       {{45, 15}, {60, -20}}, {15, 0}, 90},
      {"pressed and released in place", ObjectKind::Window, kCmd3DLotFront, 0, {-150, 0}, {150, 0}, {10, 0},
       {{10, 0}}, {0, 0}, 60},
  };
  // The two spacings differ so that a slide which restored them swapped would be noticed.
  settings()->gridSpacing[0] = 12.0f, settings()->gridSpacing[1] = 16.0f;
  settings()->snapToGrid = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wall and its opening are built in the plan view; the turn to the elevation comes
    // afterwards.
    ClearWorkingFloor();
    ResetPlanView();
    ObjectRecord* wall = Wall({c.a, c.b});
    plan_testing::OpeningSpec spec;
    spec.kind = c.kind;
    // The same number means different things by kind: 501 is a window's style here and the hinged
    // door's in DoorSwingTest.
    spec.style = c.kind == ObjectKind::Door ? 500 : 501;
    spec.width = 60;
    spec.height = 48;
    const float length = Distance2D(c.a.first, c.a.second, c.b.first, c.b.second);
    spec.distance = length / 2.0f;
    ObjectRecord* opening = plan_testing::MakeOpening(wall, wall->firstPoint, spec);
    Data(opening)->elevation = 36.0f;
    RecomputeObjectExtents(opening);
    ViewTransformState& v = ViewTransform;
    v.tiltAngle = 0, v.rotationAngle = c.rotation;
    // The view keeps the sines and cosines beside the angles, so they are worked out again after
    // the angles are set by hand.
    ComputeViewAnglesAndPlane(v.tiltAngle, v.rotationAngle, &v.cosTilt, &v.sinTilt, &v.cosRotation, &v.sinRotation,
                              0);
    ASSERT_EQ(GetCurrentViewCommand(), c.view);
    SelectPlanObject(opening, 1, false);
    Gesture(200, c.press, c.path);
    // The wall's unit direction from A to B. The jambs lie half a width either side of the centre
    // along it: on the slanting wall, centre (40, 40) and width 60 give about (18.79, 18.79) and
    // (61.21, 61.21).
    const float ux = (c.b.first - c.a.first) / length, uz = (c.b.second - c.a.second) / length;
    const float half = c.width / 2;
    ExpectPoints(opening, {{c.centre[0] - half * ux, 0, c.centre[1] - half * uz},
                           {c.centre[0] + half * ux, 0, c.centre[1] + half * uz}});
    const OpeningData* d = Data(opening);
    EXPECT_NEAR(d->width, c.width, 0.01f);
    EXPECT_NEAR(d->height, 48, 0.01f);
    EXPECT_NEAR(d->elevation, 36, 0.01f);
    EXPECT_NEAR(d->centreFromA, Distance2D(c.a.first, c.a.second, c.centre[0], c.centre[1]), 0.05f);
    EXPECT_NEAR(d->centreToB, length - d->centreFromA, 0.05f);
    EXPECT_EQ(settings()->gridSpacing[0], 12.0f);
    EXPECT_EQ(settings()->gridSpacing[1], 16.0f);
    plan_testing::ResetPlanTransform();
  }
}

// Steps on a deck's edge slide like an opening on a wall. They start centred on the 300 long edge
// at x 0, so dragging the grabbed point from 0 to 40 adds 40 to the distance from A and keeps the
// width.
TEST_F(OpeningToolTest, TheSelectToolSlidesDeckStepsAlongTheirEdge) {
  ObjectRecord* deck = plan_testing::MakeOutline(ObjectKind::Deck, {{-150, -100}, {150, -100}, {150, 100}, {-150, 100}},
                                                 true, floor(0));
  RecomputeObjectExtents(deck);
  AddDeckStepOnEdge(deck, deck->firstPoint, deck->firstPoint->next);
  // The new steps are read back as the deck's first child, and the check below stops the test if
  // none were made.
  ObjectRecord* steps = deck->firstChild;
  ASSERT_TRUE(steps);
  RecomputeObjectExtents(steps);
  const float width = Data(steps)->width;
  const float before = Data(steps)->centreFromA;
  SelectPlanObject(steps, 1, false);
  Gesture(200, {0, -100}, {{20, -100}, {40, -100}});
  EXPECT_NEAR(Data(steps)->centreFromA, before + 40, 0.01f);
  EXPECT_NEAR(steps->firstPoint->position[0], 40 - width / 2, 0.01f);
  EXPECT_NEAR(Data(steps)->width, width, 0.01f);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

}  // namespace
