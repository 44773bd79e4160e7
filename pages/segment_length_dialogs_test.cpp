/*
 * These tests drive both segment length dialogs through RunModal: a script types a length and
 * clicks buttons while the modal call is running, and the test then checks what the call left
 * behind. They cover the moved points, the undo count and label, the remembered direction and
 * Linked choices, the window positions and the refused lengths. Most segments are 10 feet long,
 * 240 plan points, and expected coordinates are written as multiples of kFoot.
 */
#include "pages/segment_length_dialogs.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using casarix::testing::DialogDriver;

// At the new design's plan scale an inch is two plan points: a 10-foot segment is 240 long.
constexpr float kFoot = 24.0f;

// The direction and Linked globals outlive a dialog, so they are saved before a test and put back
// afterwards; otherwise the clicks of one test would decide which ends move in the next. The undo
// ring is reset and the label emptied, so a label found later was set by the test itself.
class SegmentLengthTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    savedDirection_ = SegmentResizeDirection;
    savedLinked_ = SegmentResizeLinked;
    SetUndoSnapshotFolder(nullptr);
    ResetUndoRing();
    LastUndoLabel[0] = '\0';
    // Read after the reset, as the baseline for tests that expect no undo step at all.
    steps_ = UndoStepCount;
  }
  void TearDown() override {
    SegmentResizeDirection = savedDirection_;
    SegmentResizeLinked = savedLinked_;
    EngineDialogTest::TearDown();
  }
  LayerRecord* floor() const { return ActiveDesign->firstFloor; }
  // Gives null past the last point and does not wrap, even on a closed outline.
  static OutlinePoint* PointAt(ObjectRecord* o, int n) {
    OutlinePoint* p = o->firstPoint;
    for (int i = 0; i < n && p; ++i) p = p->next;
    return p;
  }
  // Collects x and z, elements 0 and 2 of the position, in list order.
  static std::vector<std::pair<float, float>> Points(ObjectRecord* o) {
    std::vector<std::pair<float, float>> out;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) out.push_back({p->position[0], p->position[2]});
    return out;
  }
  // Runs the dialog for the segment from point `a` to the next one and returns its result. `more`
  // runs first, so its clicks are in force when the typed length is accepted with OK. Since
  // PointAt does not wrap, the closing segment of a closed outline cannot be reached this way: its
  // end would be null and the call would return 0.
  static int Change(ObjectRecord* o, int a, const char* typed, const std::function<void(DialogDriver&)>& more = {}) {
    return static_cast<int>(casarix::testing::RunModal(
        [&] { return (INT_PTR)ShowSegmentLengthDialog(o, PointAt(o, a), PointAt(o, a + 1), 1); },
        [&](DialogDriver& d) {
          if (more) more(d);
          d.SetText(kSegmentLengthEdit, typed);
          d.Click(IDOK);
        }));
  }
  int steps_ = 0;
  int16_t savedDirection_ = 1;
  uint8_t savedLinked_ = 1;
};

TEST_F(SegmentLengthTest, ShowsTheLengthAndTheRememberedChoices) {
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {10 * kFoot, 0}}, false, floor());
  // The last row starts with direction 7, which is out of range: the dialog must show Center.
  struct Case {
    int16_t direction;
    uint8_t linked;
    int checked;
  } const cases[] = {{1, 1, kResizeCenter}, {2, 0, kResizeFirstArrow}, {3, 1, kResizeSecondArrow}, {7, 0, kResizeCenter}};
  for (const Case& c : cases) {
    SegmentResizeDirection = c.direction;
    SegmentResizeLinked = c.linked;
    int result = static_cast<int>(casarix::testing::RunModal(
        [&] { return (INT_PTR)ShowSegmentLengthDialog(line, line->firstPoint, line->firstPoint->next, 1); },
        [&](DialogDriver& d) {
          // The 240 plan points between the two ends come back as feet and inches.
          EXPECT_EQ(d.Text(kSegmentLengthEdit), "10'-0\"");
          for (int id : {kResizeCenter, kResizeFirstArrow, kResizeSecondArrow})
            EXPECT_EQ(d.Checked(id), id == c.checked ? BST_CHECKED : BST_UNCHECKED) << c.direction << " " << id;
          EXPECT_EQ(d.Checked(kResizeLinked), c.linked ? BST_CHECKED : BST_UNCHECKED);
          d.Click(IDCANCEL);
        }));
    EXPECT_EQ(result, 0);
    // The correction from 7 to 1 is written to the global when the dialog opens, so it remains
    // after Cancel.
    EXPECT_EQ(SegmentResizeDirection, c.direction == 7 ? 1 : c.direction);
  }
  EXPECT_EQ(UndoStepCount, steps_);
  EXPECT_FLOAT_EQ(line->firstPoint->next->position[0], 10 * kFoot);
}

TEST_F(SegmentLengthTest, ClicksChooseTheDirectionAndLinkedForTheRun) {
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {10 * kFoot, 0}}, false, floor());
  // Starting from Center and linked, the values 3 and 0 checked at the end can come from nothing
  // but the two clicks.
  SegmentResizeDirection = 1;
  SegmentResizeLinked = 1;
  Change(line, 0, "10'", [](DialogDriver& d) {
    d.Click(kResizeSecondArrow);
    d.Click(kResizeLinked);
    EXPECT_EQ(d.Checked(kResizeSecondArrow), BST_CHECKED);
    EXPECT_EQ(d.Checked(kResizeCenter), BST_UNCHECKED);
    EXPECT_EQ(d.Checked(kResizeLinked), BST_UNCHECKED);
  });
  // Checked once the dialog has closed: the choices must last beyond the window.
  EXPECT_EQ(SegmentResizeDirection, 3);
  EXPECT_EQ(SegmentResizeLinked, 0);
}

// An open outline P0-P1-P2-P3 whose middle segment P1-P2 (10 feet along x) becomes 12 feet.
TEST_F(SegmentLengthTest, MovesTheEndsByDirectionHandleSideAndLinked) {
  const float f = kFoot;
  // From 10 to 12 feet the difference is 240 - 288 = -48 plan points. Center therefore moves each
  // end out by one foot, to -f and 11f, and an arrow moves a single end by two feet, to -2f or
  // 12f. The outer points P0 and P3 take the same offset as their moved neighbour when linked and
  // keep 0 and 10f when not.
  struct Case {
    const char* name;
    int16_t direction;
    int16_t handleSide;  // of the start point
    uint8_t linked;
    float p0, p1, p2, p3;  // x of the points afterwards
  } const cases[] = {
      {"center linked", 1, 0, 1, -f, -f, 11 * f, 11 * f},
      {"center alone", 1, 0, 0, 0, -f, 11 * f, 10 * f},
      {"first arrow, positive side: the start moves", 2, 1, 1, -2 * f, -2 * f, 10 * f, 10 * f},
      {"first arrow, negative side: the end moves", 2, -1, 1, 0, 0, 12 * f, 12 * f},
      {"first arrow, side 0: the end moves", 2, 0, 0, 0, 0, 12 * f, 10 * f},
      {"second arrow, negative side: the start moves", 3, -1, 0, 0, -2 * f, 10 * f, 10 * f},
      {"second arrow, positive side: the end moves", 3, 1, 1, 0, 0, 12 * f, 12 * f},
  };
  for (const Case& c : cases) {
    ObjectRecord* o =
        plan_testing::MakeOutline(ObjectKind::Detail, {{0, -100}, {0, 0}, {10 * f, 0}, {10 * f, 100}}, false, floor());
    o->subtype = 1;
    // Set on P1 because ResizeSegment reads the sign from the segment's start point, not from its
    // end.
    PointAt(o, 1)->value20 = c.handleSide;
    SegmentResizeDirection = c.direction;
    SegmentResizeLinked = c.linked;
    // Taken again for each case, since every earlier case has pushed a step of its own.
    const int steps = UndoStepCount;
    EXPECT_EQ(Change(o, 1, "12'"), 1) << c.name;
    const auto p = Points(o);
    EXPECT_FLOAT_EQ(p[0].first, c.p0) << c.name;
    EXPECT_FLOAT_EQ(p[1].first, c.p1) << c.name;
    EXPECT_FLOAT_EQ(p[2].first, c.p2) << c.name;
    EXPECT_FLOAT_EQ(p[3].first, c.p3) << c.name;
    // The segment runs along x, so no z may change, the linked points at -100 and 100 included.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(p[i].second, i == 0 ? -100 : i == 3 ? 100 : 0) << c.name;
    EXPECT_EQ(UndoStepCount, steps + 1) << c.name;
    EXPECT_STREQ(LastUndoLabel, "Resize Segment") << c.name;
    // The extents follow the points.
    EXPECT_FLOAT_EQ(o->box[1], std::min({c.p0, c.p1})) << c.name;
    EXPECT_FLOAT_EQ(o->box[4], std::max({c.p2, c.p3})) << c.name;
  }
}

// On a closed outline the neighbours wrap: the last point is the one before the first.
TEST_F(SegmentLengthTest, LinkedWrapsAroundAClosedOutline) {
  const float f = kFoot;
  // Both cases must end in the same rectangle, 12 feet by 10. For P0-P1, P3 follows P0 to -f and
  // P2 follows P1 to 11f. P2-P3 runs towards negative x, so its start P2 moves to 11f with P1, and
  // its end P3 to -f with P0.
  struct Case {
    int first;  // the segment's start point
    std::vector<std::pair<float, float>> after;
  } const cases[] = {
      {0, {{-f, 0}, {11 * f, 0}, {11 * f, 10 * f}, {-f, 10 * f}}},
      // P2-P3 runs from (10, 10) to (0, 10): its end P3 is the last point, so the first point,
      // after it on the ring, moves along.
      {2, {{-f, 0}, {11 * f, 0}, {11 * f, 10 * f}, {-f, 10 * f}}},
  };
  for (const Case& c : cases) {
    ObjectRecord* o =
        plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {10 * f, 0}, {10 * f, 10 * f}, {0, 10 * f}}, true, floor());
    o->subtype = 1;
    SegmentResizeDirection = 1;
    SegmentResizeLinked = 1;
    ASSERT_EQ(Change(o, c.first, "12'"), 1);
    const auto p = Points(o);
    for (size_t i = 0; i < p.size(); ++i) {
      // The direction is turned into an angle and back into a unit vector, which can leave a
      // little rounding in both coordinates, hence a tolerance instead of an exact match.
      EXPECT_NEAR(p[i].first, c.after[i].first, 1e-3) << c.first << " point " << i;
      EXPECT_NEAR(p[i].second, c.after[i].second, 1e-3) << c.first << " point " << i;
    }
  }
}

// With a difference of 0, ResizeSegment skips the moves but still rebuilds, and
// ShowSegmentLengthDialog pushes its step regardless.
TEST_F(SegmentLengthTest, TheSameLengthMovesNothingButRecordsTheStep) {
  ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {10 * kFoot, 0}}, false, floor());
  const int steps = UndoStepCount;
  EXPECT_EQ(Change(o, 0, "10'"), 1);
  EXPECT_FLOAT_EQ(o->firstPoint->position[0], 0);
  EXPECT_FLOAT_EQ(o->firstPoint->next->position[0], 10 * kFoot);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Resize Segment");
}

TEST_F(SegmentLengthTest, NothingWithoutTheFlagOrAPoint) {
  ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {10 * kFoot, 0}}, false, floor());
  // No dialog script is needed: each of these calls is turned away by its opening checks before a
  // window is created.
  EXPECT_EQ(ShowSegmentLengthDialog(o, o->firstPoint, o->firstPoint->next, 0), 0);
  EXPECT_EQ(ShowSegmentLengthDialog(o, nullptr, o->firstPoint->next, 1), 0);
  EXPECT_EQ(ShowCustomWallLengthDialog(o->firstPoint, nullptr, 1), 0);
  EXPECT_EQ(UndoStepCount, steps_);
}

TEST_F(SegmentLengthTest, AWallSegmentIsResizedAndRebuilt) {
  ObjectRecord* wall = plan_testing::MakeWall(floor(), {{0, 0}, {10 * kFoot, 0}}, false, 12);
  SegmentResizeDirection = 1;
  EXPECT_EQ(Change(wall, 0, "12'"), 1);
  // A wall goes through the extra step of being measured at its face, yet the two added feet must
  // still be split evenly over its real points: -24 and 264.
  EXPECT_FLOAT_EQ(wall->firstPoint->position[0], -kFoot);
  EXPECT_FLOAT_EQ(wall->firstPoint->next->position[0], 11 * kFoot);
  EXPECT_STREQ(LastUndoLabel, "Resize Segment");
}

TEST_F(SegmentLengthTest, CustomWallLengthMovesTheEndOnlyForAnotherLength) {
  // The segment spans 6 feet in x and 8 in z, so it is 10 long. Typing 10 feet leaves B alone, 20
  // feet doubles both spans to 12 and 16, and Cancel ignores the 20 that was typed.
  struct Case {
    const char* typed;
    int button;
    float bx, bz;
  } const cases[] = {{"10'", IDOK, 6 * kFoot, 8 * kFoot},
                     {"20'", IDOK, 12 * kFoot, 16 * kFoot},
                     {"20'", IDCANCEL, 6 * kFoot, 8 * kFoot}};
  for (const Case& c : cases) {
    // Made with a null layer and released with FreeObject at the end of each case.
    ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::Wall, {{0, 0}, {6 * kFoot, 8 * kFoot}}, false, nullptr);
    OutlinePoint* a = o->firstPoint;
    OutlinePoint* b = a->next;
    casarix::testing::RunModal([&] { return (INT_PTR)ShowCustomWallLengthDialog(a, b, 1); },
                               [&](DialogDriver& d) {
                                 EXPECT_EQ(d.Text(kSegmentLengthEdit), "10'-0\"");
                                 d.SetText(kSegmentLengthEdit, c.typed);
                                 d.Click(c.button);
                               });
    EXPECT_NEAR(b->position[0], c.bx, 1e-3) << c.typed;
    EXPECT_NEAR(b->position[2], c.bz, 1e-3) << c.typed;
    EXPECT_FLOAT_EQ(a->position[0], 0);
    FreeObject(o);
  }
  // Custom Wall Length records no undo step, not even in the case where B moved.
  EXPECT_EQ(UndoStepCount, steps_);
}

TEST_F(SegmentLengthTest, TheDialogsArePlacedAtTheCursorAndBesideThePlan) {
  ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {10 * kFoot, 0}}, false, floor());
  SetCursorPos(400, 300);
  casarix::testing::RunModal([&] { return (INT_PTR)ShowSegmentLengthDialog(o, o->firstPoint, o->firstPoint->next, 1); },
                             [](DialogDriver& d) {
                               RECT r{};
                               GetWindowRect(d.dialog(), &r);
                               // Centred under the cursor, with a pixel allowed for halving an odd
                               // width; the top is 300 + 10.
                               EXPECT_NEAR((r.left + r.right) / 2, 400, 1);
                               EXPECT_EQ(r.top, 310);
                               d.Click(IDCANCEL);
                             });
  casarix::testing::RunModal([&] { return (INT_PTR)ShowCustomWallLengthDialog(o->firstPoint, o->firstPoint->next, 1); },
                             [](DialogDriver& d) {
                               RECT r{};
                               GetWindowRect(d.dialog(), &r);
                               // The dialog's own width cancels out of the right edge, so this
                               // holds whatever size the template has.
                               EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) - 2 * GetSystemMetrics(SM_CXVSCROLL) - 60);
                               EXPECT_EQ(r.top, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 33);
                               d.Click(IDCANCEL);
                             });
}

// A length of 0 collapsed the segment and a negative one turned it around: both were applied
// as typed.
TEST_F(SegmentLengthTest, LengthsNotAboveZeroAreRefused) {
  for (const char* typed : {"0", "-3'"}) {
    ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {10 * kFoot, 0}}, false, floor());
    casarix::ScopedMessageBoxScript boxes;
    // Two refusals are scripted for each typed text, one from each of the two dialogs.
    boxes.expect("greater than 0", IDOK);
    boxes.expect("greater than 0", IDOK);
    bool stayedOpen = false;
    int result = static_cast<int>(casarix::testing::RunModal(
        [&] { return (INT_PTR)ShowSegmentLengthDialog(o, o->firstPoint, o->firstPoint->next, 1); },
        [&](DialogDriver& d) {
          SegmentResizeDirection = 1;
          d.SetText(kSegmentLengthEdit, typed);
          d.Click(IDOK);
          // Looked up right after OK and before Cancel, while the script still runs inside the
          // modal call; a dialog that had accepted the length would be gone or hidden by now.
          stayedOpen = IsWindow(d.dialog()) && IsWindowVisible(d.dialog());
          d.Click(IDCANCEL);
        }));
    EXPECT_TRUE(stayedOpen) << typed;
    EXPECT_EQ(result, 0) << typed;
    // The refused text must not reach the outline: the end is still at 240.
    EXPECT_FLOAT_EQ(o->firstPoint->next->position[0], 10 * kFoot) << typed;
    ObjectRecord* wall = plan_testing::MakeOutline(ObjectKind::Wall, {{0, 0}, {10 * kFoot, 0}}, false, nullptr);
    result = static_cast<int>(casarix::testing::RunModal(
        [&] { return (INT_PTR)ShowCustomWallLengthDialog(wall->firstPoint, wall->firstPoint->next, 1); },
        [&](DialogDriver& d) {
          d.SetText(kSegmentLengthEdit, typed);
          d.Click(IDOK);
          stayedOpen = IsWindow(d.dialog()) && IsWindowVisible(d.dialog());
          d.Click(IDCANCEL);
        }));
    EXPECT_TRUE(stayedOpen) << typed;
    EXPECT_FLOAT_EQ(wall->firstPoint->next->position[0], 10 * kFoot) << typed;
    FreeObject(wall);
    // Exactly two also shows that Cancel does not check the length, although the refused text is
    // still in the edit.
    EXPECT_EQ(boxes.shown().size(), 2u) << typed;
  }
  EXPECT_EQ(UndoStepCount, steps_);
}

}  // namespace
