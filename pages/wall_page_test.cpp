/*
 * Drives the wall page through its controls with typed text, clicks and scroll messages, then
 * checks the walls, the defaults, the undo steps, the rebuild count and the focus. The larger
 * tests are tables in which a row prepares a wall, shows the pane, performs one action and
 * compares the outcome. Order matters within a row: the wall must be ready before ShowPane fills
 * the page, and counters are sampled after that so the fill is not counted. Reset ends a row so
 * that selection, settings and logs do not leak into the next one.
 */
#include "pages/wall_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "pages/testing/page_layout.h"
#include "pages/testing/wall_page_fixture.h"
#include "platform/ui/testing/menu_script.h"

namespace {

using casarix::testing::DialogDriver;
using namespace WallPage;

// Adds scripted menus to the shared wall fixture, so that a popup menu gets a prepared answer
// instead of waiting for a user. The script is cleared on both sides of a test, which keeps an
// unused answer from reaching another one.
class WallPageTest : public WallFamilyPageTest {
 protected:
  void SetUp() override {
    WallFamilyPageTest::SetUp();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    WallFamilyPageTest::TearDown();
  }
};

// What an edit may have changed, for telling that a refused one changed nothing.
struct WallValues {
  // Copies of the wall's width and its kind values, which hold the stud spacing, flooring depth
  // and footing width among them.
  float width, kinds[5];
  int16_t interior;
  int32_t foundation;
  // The raw 32-bit contents of the first point's values, so a comparison notices any changed bit
  // without knowing which entries are floats.
  int32_t segment[6];
  bool operator==(const WallValues&) const = default;
};
WallValues ValuesOf(const ObjectRecord* w) {
  WallValues v{};
  v.width = w->width;
  // The size comes from the destination array, so five floats are copied whatever the length of
  // the source.
  std::memcpy(v.kinds, w->kindValues, sizeof v.kinds);
  v.interior = w->interiorFlag;
  v.foundation = WallFoundationFlag(w);
  // The first point is enough here: the walls in the edit table have two points, and their one
  // segment starts at the first.
  std::memcpy(v.segment, w->firstPoint->values, sizeof v.segment);
  return v;
}

struct EditCase {
  const char* name;
  int field;
  const char* typed;  // Tab commits it
  bool accepted;
  std::function<void(ObjectRecord* wall)> prepare;  // the wall before the page is filled
  // Null in the refused rows; it is called just for accepted ones.
  std::function<void(ObjectRecord* wall, const DesignSettings* s)> expect;
  // How many wall rebuilds the edit should cause. It is compared for refused rows too, where it is
  // 0.
  int rebuilds;
  const char* label;
  bool exterior = true;
};

float Seg(const ObjectRecord* w, WallSegmentValue v) { return WallSegmentFloat(w->firstPoint, v); }

// Writes to each point of the outline, so the value holds for whichever segment is selected.
void SegAll(ObjectRecord* w, WallSegmentValue v, float f) {
  for (OutlinePoint* p = w->firstPoint; p; p = p->next) SetWallSegmentFloat(p, v, f);
}
void StyleAll(ObjectRecord* w, int32_t style) {
  for (OutlinePoint* p = w->firstPoint; p; p = p->next) SetWallStyle(p, style);
}

// Typed edits on the page of one selected segment: the range each field accepts, what it
// changes, the default it stores, whether the wall is rebuilt and the undo label. A refusal
// beeps, puts back the text the field had and records nothing.
TEST_F(WallPageTest, TypedEditsFollowTheTable) {
  const auto none = [](ObjectRecord*) {};
  // Set by one row's prepare step and read by the same row's expect step. Both lambdas capture it
  // by reference, so it has to outlive the table.
  ObjectRecord* other = nullptr;
  const std::vector<EditCase> cases = {
      {"custom thickness", kCustomThickness, "5", true, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         // One accepted value lands in three places: the wall, the tool default and the remembered
         // custom thickness.
         EXPECT_EQ(w->width, 5.0f);
         EXPECT_EQ(s->wallThickness, 5.0f);
         EXPECT_EQ(s->customWallThickness, 5.0f);
       },
       1, "Custom Wall Thickness"},
      {"custom thickness 73", kCustomThickness, "73", false, none, nullptr, 0, nullptr},
      {"custom thickness 0.1", kCustomThickness, "0.1", false, none, nullptr, 0, nullptr},
      {"stud spacing", kStudSpacing, "24", true, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         // The row expects no rebuild, because the spacing is stored without touching the outline.
         EXPECT_EQ(w->kindValues[1], 24.0f);
         EXPECT_EQ(s->DefaultStudSpacing, 24.0f);
       },
       0, "Wall Stud Spacing"},
      {"stud spacing 1.75", kStudSpacing, "1.75", false, none, nullptr, 0, nullptr},
      {"base height", kBaseHeight, "100", true, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         EXPECT_EQ(Seg(w, kWallBaseHeight), 100.0f);
         EXPECT_EQ(s->wallHeight, 100.0f);
       },
       1, "Wall Base Height"},
      {"base height 10000", kBaseHeight, "10000", false, none, nullptr, 0, nullptr},
      {"style 8: C below the base", kHeightC, "90", false, [](ObjectRecord* w) { StyleAll(w, 8); }, nullptr, 0,
       nullptr},
      {"style 8: C above the base", kHeightC, "100", true, [](ObjectRecord* w) { StyleAll(w, 8); },
       [](ObjectRecord* w, const DesignSettings* s) {
         // The base is 96 here, so 100 satisfies the rule that C must not be lower. The row before
         // types 90 and is refused.
         EXPECT_EQ(Seg(w, kWallHeightC), 100.0f);
         EXPECT_EQ(s->wallHeightC, 100.0f);
       },
       1, "Wall Height C"},
      {"style 8: base above C", kBaseHeight, "97", false, [](ObjectRecord* w) { StyleAll(w, 8); }, nullptr, 0,
       nullptr},
      {"style 5: D below C", kHeightD, "110", false,
       [](ObjectRecord* w) {
         // With the base at 96 and C at 120, D has to reach 120, so 110 fails although it clears
         // the base.
         StyleAll(w, 5);
         SegAll(w, kWallHeightC, 120.0f);
       },
       nullptr, 0, nullptr},
      {"style 5: D at C", kHeightD, "120", true,
       [](ObjectRecord* w) {
         // The same wall as in the row before, now with D typed exactly at the limit to show that
         // equality is accepted.
         StyleAll(w, 5);
         SegAll(w, kWallHeightC, 120.0f);
       },
       [](ObjectRecord* w, const DesignSettings* s) {
         EXPECT_EQ(Seg(w, kWallHeightD), 120.0f);
         EXPECT_EQ(s->wallHeightD, 120.0f);
       },
       1, "Wall Height D"},
      {"style 1: D is not checked", kBaseHeight, "200", true, [](ObjectRecord* w) { StyleAll(w, 1); },
       [](ObjectRecord* w, const DesignSettings*) { EXPECT_EQ(Seg(w, kWallBaseHeight), 200.0f); }, 1,
       "Wall Base Height"},
      {"pitch 60", kPitchA, "60", false, [](ObjectRecord* w) { StyleAll(w, 4); }, nullptr, 0, nullptr},
      {"a negative pitch is its size", kPitchA, "-8", true, [](ObjectRecord* w) { StyleAll(w, 4); },
       [](ObjectRecord* w, const DesignSettings* s) {
         // The minus sign is lost on the way in, both for the segment and for the default.
         EXPECT_EQ(Seg(w, kWallPitchA), 8.0f);
         EXPECT_EQ(s->wallPitchA, 8.0f);
       },
       1, "Wall Pitch A"},
      {"pitch B", kPitchB, "3", true, [](ObjectRecord* w) { StyleAll(w, 4); },
       [](ObjectRecord* w, const DesignSettings* s) {
         EXPECT_EQ(Seg(w, kWallPitchB), 3.0f);
         EXPECT_EQ(s->wallPitchB, 3.0f);
       },
       1, "Wall Pitch B"},
      {"depth 0 turns the floor off", kDepth, "0", true, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         EXPECT_EQ(w->kindValues[kWallAutoFlooringDepth], 0.0f);
         // A depth of 0 does more than store a number: it also sets the flag that switches the
         // automatic floor off.
         EXPECT_EQ(w->interiorFlag, 1);
         EXPECT_EQ(s->autoFlooringDepth, 0.0f);
       },
       1, "Auto-Flooring Depth"},
      {"a small depth keeps it on", kDepth, "0.25", true, none,
       [](ObjectRecord* w, const DesignSettings*) {
         EXPECT_EQ(w->kindValues[kWallAutoFlooringDepth], 0.25f);
         // 0.25 is small but not 0, so the flag keeps the value it had.
         EXPECT_EQ(w->interiorFlag, 0);
       },
       1, "Auto-Flooring Depth"},
      {"depth 121", kDepth, "121", false, none, nullptr, 0, nullptr},
      {"footing width", kFootingWidth, "10", true, [](ObjectRecord* w) { SetWallFoundationFlag(w, 2); },
       [](ObjectRecord* w, const DesignSettings* s) {
         EXPECT_EQ(w->kindValues[kWallFootingWidth], 10.0f);
         // The wall was prepared with the foundation off (2); typing a width switches it to 1.
         EXPECT_EQ(WallFoundationFlag(w), 1);
         EXPECT_EQ(s->footingWidth, 10.0f);
         EXPECT_EQ(s->wallFoundation, 1);
       },
       1, "Foundation Footing Width"},
      {"footing width skips interior walls", kFootingWidth, "10", true,
       [&](ObjectRecord*) { other = Wall({1, 1}, 6.0f, false); },
       [&](ObjectRecord* w, const DesignSettings*) {
         EXPECT_EQ(w->kindValues[kWallFootingWidth], 10.0f);
         // The second wall is interior and keeps its 12, and the rebuild count of 1 shows that it
         // was not rebuilt either.
         EXPECT_EQ(other->kindValues[kWallFootingWidth], 12.0f);
       },
       1, "Foundation Footing Width"},
      {"footing width 0.1", kFootingWidth, "0.1", false, none, nullptr, 0, nullptr},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    ActiveToolId = 200;
    ObjectRecord* wall = Wall({1, 1}, 6.0f, c.exterior);
    // Has to run before ShowPane, since the page reads the wall while it is being filled. The
    // height check later works from those field texts.
    c.prepare(wall);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 12);
    Focus(page, c.field);
    // Text, values and undo count are sampled after the fill, so any difference found later comes
    // from the typing.
    const std::string before = Text(page, c.field);
    const WallValues was = ValuesOf(wall);
    const int32_t steps = UndoStepCount;
    // Rebuilt returns the counter itself, so it can be set to zero here.
    Rebuilt() = 0;
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    if (c.accepted) {
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, c.label);
      c.expect(wall, settings());
      // The exact beep checks hold across rows because Reset leaves the log empty; earlier rows
      // may have beeped.
      EXPECT_TRUE(casarix::BeepLog().empty());
      EXPECT_EQ(GetFocus(), ActivePlanCanvas);
    } else {
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(ValuesOf(wall), was);
      // The old text is back in the field and the focus stays there, so the user can try again.
      EXPECT_EQ(Text(page, c.field), before);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      EXPECT_EQ(GetFocus(), GetDlgItem(page, c.field));
    }
    EXPECT_EQ(Rebuilt(), c.rebuilds);
    Reset();
  }
}

// Typing in the custom field checks the Custom radio before anything is committed; typing in
// the footing width checks Foundation.
TEST_F(WallPageTest, TypingChecksTheFieldsOption) {
  // A thickness of 4 matches the second English preset, which is radio 9.
  Wall({1, 1}, 4.0f);
  HWND page = ShowPane();
  ASSERT_TRUE(Checked(page, 9));
  Focus(page, kCustomThickness);
  // No Tab follows, so nothing is committed and the change of radio must come from the typing
  // itself.
  DialogDriver(page).Type("7");
  EXPECT_TRUE(Checked(page, kCustom));
  EXPECT_FALSE(Checked(page, 9));
  // Cleared by hand first, as the exterior wall filled the box as checked.
  CheckDlgButton(page, kFoundation, BST_UNCHECKED);
  Focus(page, kFootingWidth);
  DialogDriver(page).Type("1");
  EXPECT_TRUE(Checked(page, kFoundation));
}

// With no wall segment selected the page edits the wall tool's defaults and still records the
// step.
TEST_F(WallPageTest, WithoutSelectionAnEditSetsTheDefault) {
  ActiveToolId = 7050;
  // One selected point out of two makes no segment, so the page falls back to the defaults of the
  // active tool.
  ObjectRecord* idle = Wall({1, 0});
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 12);
  Focus(page, kBaseHeight);
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Type("110\t");
  EXPECT_EQ(settings()->wallHeight, 110.0f);
  // The wall keeps its 96 while the default becomes 110. The step is recorded even though no wall
  // changed, and there is nothing to rebuild.
  EXPECT_EQ(Seg(idle, kWallBaseHeight), 96.0f);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_EQ(Rebuilt(), 0);
}

// A row of the click table: the control to press, an optional menu answer, and what the wall and
// settings should hold afterwards.
struct ClickCase {
  const char* name;
  int control;
  UINT menuChoice;  // answered to the style menu, 0 for none
  std::function<void(ObjectRecord* wall)> prepare;
  std::function<void(ObjectRecord* wall, const DesignSettings* s)> expect;
  int rebuilds;
  const char* label;  // null: no step
  bool exterior = true;
};

// Buttons, boxes and radios of the page clicked with the mouse.
TEST_F(WallPageTest, ClicksFollowTheTable) {
  const auto none = [](ObjectRecord*) {};
  const std::vector<ClickCase> cases = {
      {"preset 4 inches", 9, 0, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         // Radio 9 stands for 4 inches in English units, which the exact comparison can rely on.
         EXPECT_EQ(w->width, 4.0f);
         EXPECT_EQ(s->wallThickness, 4.0f);
       },
       1, "Wall Thickness"},
      {"Auto-Dim off", kAutoDim, 0, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         // The box starts checked because the bit is clear, so one click unchecks it and sets the
         // bit in the segment and in the defaults.
         EXPECT_EQ(w->firstPoint->flags & kWallNoAutoDimensions, kWallNoAutoDimensions);
         EXPECT_EQ(s->wallDimensionFlags & kWallNoAutoDimensions, kWallNoAutoDimensions);
       },
       0, "Wall Auto-Dimensions"},
      {"Callouts on", kCallouts, 0, [](ObjectRecord* w) { w->firstPoint->flags = kWallNoCallouts; },
       [](ObjectRecord* w, const DesignSettings* s) {
         // The prepared flags hold nothing but this bit, so clearing it leaves 0.
         EXPECT_EQ(w->firstPoint->flags, 0);
         EXPECT_EQ(s->wallDimensionFlags & kWallNoCallouts, 0);
       },
       0, "Wall Callouts"},
      {"Auto-Floor on with depth 0", kAutoFloor, 0,
       [](ObjectRecord* w) {
         // Off with no depth: the click must both turn the floor on and supply a depth.
         w->interiorFlag = 1;
         w->kindValues[kWallAutoFlooringDepth] = 0.0f;
       },
       [](ObjectRecord* w, const DesignSettings* s) {
         EXPECT_EQ(w->interiorFlag, 0);
         // The stored depth of 0 is under 0.1, so it is replaced by 0.5.
         EXPECT_EQ(w->kindValues[kWallAutoFlooringDepth], 0.5f);
         EXPECT_EQ(s->autoFlooring, 0);
       },
       1, "Wall Auto-Flooring"},
      {"Foundation off", kFoundation, 0, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         // Off is stored as 2 rather than 0, in the wall as well as in the settings.
         EXPECT_EQ(WallFoundationFlag(w), 2);
         EXPECT_EQ(s->wallFoundation, 2);
       },
       1, "Wall Foundation"},
      {"Flip Dims", kFlipDims, 0, none,
       [](ObjectRecord* w, const DesignSettings*) { EXPECT_EQ(WallDimensionFlip(w->firstPoint), 1); }, 0,
       "Flip Wall Dimensions"},
      {"Surfaces", kSurfaces, 0, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         // Choosing the reference updates the segment and the default, without a rebuild.
         EXPECT_EQ(WallDimensionReference(w->firstPoint), 1);
         EXPECT_EQ(s->wallDimensionSurfaces, 1);
       },
       0, "Dimension Wall Surfaces"},
      {"Centers", kCentres, 0, [](ObjectRecord* w) { SetWallDimensionReference(w->firstPoint, 1); },
       [](ObjectRecord* w, const DesignSettings* s) {
         EXPECT_EQ(WallDimensionReference(w->firstPoint), 0);
         EXPECT_EQ(s->wallDimensionSurfaces, 0);
       },
       0, "Dimension Wall Centers"},
      {"style 5 from the menu", kStyle, 305, none,
       [](ObjectRecord* w, const DesignSettings* s) {
         // Menu id 305 less the picture base 300 gives style 5.
         EXPECT_EQ(WallStyleOf(w->firstPoint), 5);
         EXPECT_EQ(s->wallStyle, 5);
       },
       1, "Wall Style"},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* wall = Wall({1, 1}, 6.0f, c.exterior);
    c.prepare(wall);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 12);
    // The answer is queued before the click, because the menu opens and returns while the click is
    // being handled.
    if (c.menuChoice) casarix::ScriptMenuChoice(c.menuChoice);
    const int32_t steps = UndoStepCount;
    Rebuilt() = 0;
    DialogDriver(page).Click(c.control);
    // A row without a label expects the undo count to stay the same.
    EXPECT_EQ(UndoStepCount, steps + (c.label ? 1 : 0));
    if (c.label) {
      EXPECT_STREQ(LastUndoLabel, c.label);
    }
    c.expect(wall, settings());
    EXPECT_EQ(Rebuilt(), c.rebuilds);
    Reset();
  }
}

// Auto-Floor changes exterior walls only: with only interior walls nothing is recorded.
TEST_F(WallPageTest, AutoFloorLeavesInteriorWalls) {
  ObjectRecord* wall = Wall({1, 1}, 6.0f, false);
  HWND page = ShowPane();
  EXPECT_FALSE(Enabled(page, kAutoFloor));
  // The page had disabled the box. Enabling it by hand lets the click reach the handler, which
  // shows that the handler itself skips interior walls and does not rely on the disabled control.
  EnableWindow(GetDlgItem(page, kAutoFloor), TRUE);
  const int32_t steps = UndoStepCount;
  // Kept for comparison, since the default may change only when an exterior wall took the edit.
  const int16_t autoFlooring = settings()->autoFlooring;
  DialogDriver(page).Click(kAutoFloor);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(wall->interiorFlag, 1);
  EXPECT_EQ(settings()->autoFlooring, autoFlooring);
  EXPECT_EQ(Rebuilt(), 0);
}

// The style menu: the twelve pictures with separators between them, the current style checked,
// opened at the button's left edge and vertical middle, right-aligned and centred; the button
// then shows the chosen style's picture and the unused fields are hidden.
TEST_F(WallPageTest, StyleMenuShowsTheTwelvePictures) {
  MakeFrame(400, 300);  // the whole menu fits on the screen at the page's left
  // The last argument is the style, so the button starts with picture 303.
  Wall({1, 1}, 6.0f, true, 3);
  HWND page = ShowPane();
  EXPECT_EQ(WallPageStylePicture(), 303);
  casarix::ScriptMenuChoice(309);
  DialogDriver(page).Click(kStyle);
  ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
  const casarix::MenuTrackRecord& m = casarix::MenuTrackLog()[0];
  EXPECT_EQ(m.flags, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTALIGN | TPM_VCENTERALIGN);
  EXPECT_EQ(m.owner, TheProgram().frame);
  RECT r{};
  GetWindowRect(GetDlgItem(page, kStyle), &r);
  // Right alignment puts the menu's right edge at the button's left edge.
  EXPECT_EQ(m.rect.right, r.left);
  std::vector<UINT> ids;
  for (const casarix::MenuItemSeen& item : m.items) ids.push_back(item.id);
  // Separators carry id 0, so the list starts 300, 0, 301 and has 23 entries: 12 pictures and 11
  // separators between them.
  std::vector<UINT> expected;
  for (UINT n = 0; n < 12; ++n) {
    if (n) expected.push_back(0);
    expected.push_back(300 + n);
  }
  EXPECT_EQ(ids, expected);
  // The whole list is walked, so this also shows that neither the separators nor the other styles
  // are checked.
  for (const casarix::MenuItemSeen& item : m.items)
    EXPECT_EQ((item.state & MF_CHECKED) != 0, item.id == 303) << item.id;
  EXPECT_EQ(WallPageStylePicture(), 309);
  // The pick of 309 becomes style 9, which uses pitch A and height C. The visibility checks that
  // follow expect those two and not pitch B or height D.
  EXPECT_EQ(WallPageStyle, 9);
  EXPECT_TRUE(Visible(page, kPitchA));
  EXPECT_TRUE(Visible(page, kHeightC));
  EXPECT_FALSE(Visible(page, kPitchB));
  EXPECT_FALSE(Visible(page, kHeightD));
}

// Ceiling/Floor sends the frame the builder's command by its id.
TEST_F(WallPageTest, CeilingFloorSendsTheBuildersCommand) {
  // Static, because the window procedure below is a lambda without captures and can reach no local
  // variable. It is cleared by hand since it outlives a single run of the test.
  static std::vector<WPARAM> commands;
  commands.clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) commands.push_back(w);
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "WallPageCommandRecorder";
  RegisterClass(&wc);
  // Three points, as the button is disabled for a wall with fewer.
  Wall({1, 1, 1});
  HWND page = ShowPane();
  ASSERT_TRUE(Enabled(page, kCeilingFloor));
  HWND frame = TheProgram().frame;
  HWND recorder = CreateWindowEx(0, "WallPageCommandRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
  // The frame is swapped after the pane was created, so the page keeps its real parent while the
  // command goes to the recorder.
  TheProgram().frame = recorder;
  DialogDriver(page).Click(kCeilingFloor);
  // The frame is put back before the assertions, so a failing one cannot leave the destroyed
  // recorder in its place.
  TheProgram().frame = frame;
  DestroyWindow(recorder);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0]), kCmdDesignCeilingFloor);
}

// A row of the slider table: the starting values of the selected walls, one scroll message, and
// what the page should show after it.
struct SliderCase {
  const char* name;
  std::vector<float> walls;  // the reflectivity of each selected wall
  WORD code;
  int thumb;
  int32_t shown;       // ShownReflectivity afterwards
  const char* text;    // of 104
  // False when the message should leave the walls alone. Then the render request and the 3D flags
  // must stay at 0 too.
  bool applied;
};

// The reflectivity slider: line and page steps from the value shown (a mixed value counts as
// 0), clamped to 0-100, given to every selected wall with no rebuild and no undo step.
TEST_F(WallPageTest, ReflectivitySliderSteps) {
  // Two walls of 10 and 20 start from 0 as a mixed value, so one line to the right gives both of
  // them 1. A page step moves by 10 and is clamped: 95 goes to 100, not 105.
  const std::vector<SliderCase> cases = {
      {"line left", {50}, SB_LINELEFT, 0, 49, "49", true},
      {"line right", {50}, SB_LINERIGHT, 0, 51, "51", true},
      {"page left", {50}, SB_PAGELEFT, 0, 40, "40", true},
      {"page right from 95 stops at 100", {95}, SB_PAGERIGHT, 0, 100, "100", true},
      {"line left from 0 stays 0", {0}, SB_LINELEFT, 0, 0, "0", true},
      {"thumb", {10}, SB_THUMBPOSITION, 73, 73, "73", true},
      {"mixed counts as 0", {10, 20}, SB_LINERIGHT, 0, 1, "1", true},
      {"end scroll does nothing", {10}, SB_ENDSCROLL, 0, 10, "10", false},
      {"a fraction is shown truncated", {33.7f}, SB_ENDSCROLL, 0, 33, "33", false},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ObjectRecord*> walls;
    for (float v : c.walls) {
      walls.push_back(Wall({1, 1}));
      SetWallReflectivity(walls.back(), v);
      // Cleared so that a 1 found later comes from the slider and not from building the wall.
      walls.back()->rebuild3D = 0;
    }
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 12);
    EXPECT_TRUE(Enabled(page, kReflectivity));
    const int32_t steps = UndoStepCount;
    HWND bar = GetDlgItem(page, kReflectivity);
    // Mimics the message of a real bar: code in the low word, thumb position in the high word, and
    // the bar's handle in lParam, which the page compares with its own control.
    SendMessage(page, WM_HSCROLL, MAKEWPARAM(c.code, c.thumb), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(ShownReflectivity, c.shown);
    EXPECT_EQ(Text(page, kReflectivityText), c.text);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.shown);
    EXPECT_EQ(SceneRenderPending, c.applied ? 1 : 0);
    for (ObjectRecord* w : walls) {
      // The stored value is compared only for applied rows. In the row with 33.7 the page shows
      // 33, so comparing the two would fail although nothing was changed.
      if (c.applied) {
        EXPECT_EQ(WallReflectivity(w), static_cast<float>(c.shown));
      }
      EXPECT_EQ(w->rebuild3D, c.applied ? 1 : 0);
    }
    EXPECT_EQ(UndoStepCount, steps);
    EXPECT_EQ(Rebuilt(), 0);
    Reset();
  }
}

// A row of the units table: the readout settings and the locale's decimal separator, then the
// radio, title, labels and slope suffix they should lead to.
struct UnitCase {
  const char* name;
  int16_t readout, metric;
  const char* separator;
  float thickness;
  int radio;
  const char* title;
  std::vector<const char*> labels;
  const char* suffix;
};

// The labels follow the design's units, and the radio is the preset the thickness equals
// exactly; any other thickness is Custom with its own value in field 5.
TEST_F(WallPageTest, FillShowsPresetsInTheDesignsUnits) {
  const std::vector<UnitCase> cases = {
      {"English", kReadoutEnglish, 0, ".", 4.0f, 9, "Walls", {"2\"", "4\"", "6\"", "8\"", "10\"", "12\""}, ":12"},
      {"English custom", kReadoutEnglish, 0, ".", 4.5f, kCustom, "Walls", {"2\""}, ":12"},
      {"metres", kReadoutMetric, kMetricMetres, ".", 11.811f, 13, "Walls",
       {"0.05", "0.10", "0.15", "0.20", "0.25", "0.30"}, ":10"},
      {"metres, decimal comma", kReadoutMetric, kMetricMetres, ",", 1.9685f, 8, "Walls",
       {"0,05", "0,10", "0,15", "0,20", "0,25", "0,30"}, ":10"},
      {"centimetres", kReadoutMetric, kMetricCentimetres, ".", 3.937f, 9, "Walls (cm)",
       {"5", "10", "15", "20", "25", "30"}, ":10"},
      {"millimetres", kReadoutMetric, kMetricMillimetres, ".", 7.874f, 11, "Walls (mm)",
       {"50", "100", "150", "200", "250", "300"}, ":10"},
      {"metric: the English preset is custom", kReadoutMetric, kMetricCentimetres, ".", 4.0f, kCustom, "Walls (cm)",
       {"5"}, ":10"},
      {"metric: off by rounding is custom", kReadoutMetric, kMetricMillimetres, ".", 3.9370003f, kCustom,
       "Walls (mm)", {"50"}, ":10"},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->readoutSystem = c.readout;
    settings()->metricFormat = c.metric;
    // Differs from the thicknesses in the table, so the field tells whether it shows the wall or
    // the remembered custom value.
    settings()->customWallThickness = 7.0f;
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
    Wall({1, 1}, c.thickness);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 12);
    EXPECT_EQ(Text(page, kTitle), c.title);
    // Rows may list fewer than six labels; the loop compares just those given.
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(Text(page, kFirstPreset + int(i)), c.labels[i]);
    EXPECT_EQ(Text(page, kSuffixA), c.suffix);
    EXPECT_EQ(Text(page, kSuffixB), c.suffix);
    // Tests all seven radios, so a second one left checked is caught as well.
    for (int id = kFirstPreset; id <= kCustom; ++id) EXPECT_EQ(Checked(page, id), id == c.radio) << id;
    // The value has passed through the field's text, so it is compared with a tolerance, unlike
    // the exact match that picks the radio.
    EXPECT_NEAR(GetDialogLength(page, kCustomThickness), c.radio == kCustom ? c.thickness : 7.0f, 1e-3);
    // The fill gives the focus to a radio first and then to the canvas, where it must end up.
    EXPECT_EQ(GetFocus(), ActivePlanCanvas);
    Reset();
  }
}

// Choosing a metric preset gives the walls its inches, and a wall of exactly that thickness
// shows the preset again.
TEST_F(WallPageTest, MetricPresetRoundTrips) {
  settings()->readoutSystem = kReadoutMetric;
  settings()->metricFormat = kMetricCentimetres;
  ObjectRecord* wall = Wall({1, 1}, 6.0f);
  HWND page = ShowPane();
  DialogDriver(page).Click(9);
  // Compared exactly on purpose: the page finds the preset again only if the stored width equals
  // the constant.
  EXPECT_EQ(wall->width, 3.937f);
  page = ShowPane();
  EXPECT_TRUE(Checked(page, 9));
}

// A row of the selection table: how to build the walls, then the expected segment count and state
// of the controls once they are merged on the page.
struct SelectionCase {
  const char* name;
  std::function<void(WallPageTest&)> build;
  int32_t count;             // PageObjectCount
  bool thickness;            // field 5 keeps a value
  // With 0 the loop over the radios matches none of them, so all must be unchecked.
  int radio;                 // checked thickness radio, 0 for none
  bool ceilingFloor;         // 9000 enabled
  bool autoFloor, foundation, depth;  // enabled
  bool autoFloorChecked;
  bool reflectivity;         // the group enabled
  int picture;               // of the style button
};

// Fills over selections: walls that differ blank what they differ in, segments are walked as
// the walls close, interior walls keep only the depth.
TEST_F(WallPageTest, FillsOverSelections) {
  using T = WallPageTest;
  // Counts follow the segments with both ends selected: a closed wall of four points gives 4, two
  // adjacent points of three give 1. The 4 and 6 inch walls both show the remembered 7, so the
  // field keeps its text while no radio is checked.
  const std::vector<SelectionCase> cases = {
      {"one exterior wall", [](T& t) { t.Wall({1, 1, 1}, 6.0f); }, 2, true, 10, true, true, true, true, true, true,
       300},
      {"one interior wall", [](T& t) { t.Wall({1, 1, 1}, 6.0f, false); }, 2, true, 10, true, false, false, true,
       false, false, 300},
      {"two walls of 4 and 6 inches", [](T& t) { t.Wall({1, 1}, 4.0f), t.Wall({1, 1}, 6.0f); }, 2, true, 0, false,
       true, true, true, true, true, 300},
      {"a wall of two points", [](T& t) { t.Wall({1, 1}, 6.0f); }, 1, true, 10, false, true, true, true, true, true,
       300},
      {"closed, all four points", [](T& t) { t.Wall({1, 1, 1, 1})->closed = 1; }, 4, true, 10, true, true, true, true,
       true, true, 300},
      {"open, two adjacent of three", [](T& t) { t.Wall({0, 1, 1}); }, 1, true, 10, true, true, true, true, true, true,
       300},
      {"segments of two styles", [](T& t) { SetWallStyle(t.Wall({1, 1, 1}, 6.0f, true, 2)->firstPoint, 3); }, 2, true,
       10, true, true, true, true, true, true, 299},
      {"an exterior wall after an interior one",
       [](T& t) {
         // The interior wall comes first and disables the exterior controls, then the exterior one
         // enables them again. The two disagree about Auto-Floor, so the box ends unchecked and
         // the reflectivity group stays disabled.
         t.Wall({1, 1}, 6.0f, false);
         t.Wall({1, 1}, 6.0f, true);
       },
       2, true, 10, false, true, true, true, false, false, 300},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->customWallThickness = 7.0f;
    c.build(*this);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 12);
    EXPECT_EQ(PageObjectCount, c.count);
    EXPECT_EQ(Text(page, kCustomThickness).empty(), !c.thickness);
    for (int id = kFirstPreset; id <= kCustom; ++id) EXPECT_EQ(Checked(page, id), id == c.radio) << id;
    EXPECT_EQ(Enabled(page, kCeilingFloor), c.ceilingFloor);
    EXPECT_EQ(Enabled(page, kAutoFloor), c.autoFloor);
    EXPECT_EQ(Enabled(page, kFoundation), c.foundation);
    // The footing width is enabled together with the foundation box, so one expected value serves
    // both.
    EXPECT_EQ(Enabled(page, kFootingWidth), c.foundation);
    EXPECT_EQ(Enabled(page, kDepth), c.depth);
    EXPECT_EQ(Checked(page, kAutoFloor), c.autoFloorChecked);
    EXPECT_EQ(Enabled(page, kReflectivity), c.reflectivity);
    EXPECT_EQ(WallPageStylePicture(), c.picture);
    Reset();
  }
}

// Differing segment values blank their fields; the style hides what it does not use.
TEST_F(WallPageTest, SegmentsThatDifferBlankTheirFields) {
  // Three selected points give two segments, and the changes below are made to the second one
  // through its starting point.
  ObjectRecord* w = Wall({1, 1, 1}, 6.0f, true, 8);
  OutlinePoint* second = w->firstPoint->next;
  SetWallSegmentFloat(second, kWallHeightC, 100.0f);
  SetWallSegmentFloat(second, kWallPitchA, 6.0f);
  second->flags = kWallNoCallouts;
  SetWallDimensionReference(second, 1);
  HWND page = ShowPane();
  // Both segments keep a base of 96, so this field still shows its value while height C is blank.
  EXPECT_EQ(Text(page, kBaseHeight), Length(96.0f));
  EXPECT_EQ(Text(page, kHeightC), "");
  EXPECT_FALSE(Text(page, kPitchA).empty());
  EXPECT_TRUE(Checked(page, kAutoDim));
  EXPECT_FALSE(Checked(page, kCallouts));
  // One segment measures from the centres and the other from the surfaces, so neither radio may be
  // checked.
  EXPECT_FALSE(Checked(page, kCentres));
  EXPECT_FALSE(Checked(page, kSurfaces));
  EXPECT_EQ(WallPageStyle, 8);
  EXPECT_TRUE(Visible(page, kPitchA));
  EXPECT_TRUE(Visible(page, kHeightC));
  EXPECT_FALSE(Visible(page, kPitchB));
  EXPECT_FALSE(Visible(page, kHeightD));
  EXPECT_FALSE(Visible(page, kLabelD));
}

// A row of the tool table: the active tool, and which floor and foundation defaults the page
// should then show.
struct ToolCase {
  int32_t tool;
  bool floorControls;  // 62-65 enabled
  bool autoFloor;      // 62 checked
  bool depthShown;     // 63 shows the default depth (else 0)
  bool foundation;     // 64 checked
};

// The defaults of every wall tool: interior tools disable the floor and foundation controls,
// only the exterior tools show the automatic floor and the foundation, and the dimension
// reference starts at the centres.
TEST_F(WallPageTest, ToolFillPerWallTool) {
  // Tools 7054 and 7507 are treated neither as interior nor as exterior: their floor controls are
  // enabled, but the boxes stay unchecked and the depth is 0.
  const ToolCase cases[] = {
      {7050, true, true, true, true},     {7051, true, true, true, true},   {7052, false, false, false, false},
      {7053, false, false, false, false}, {7054, true, false, false, false}, {7507, true, false, false, false},
  };
  // 0 means on for this setting, so the exterior tools are expected to show the box checked.
  settings()->autoFlooring = 0;
  settings()->autoFlooringDepth = 2.0f;
  settings()->wallFoundation = 1;
  // 6 inches matches radio 10, so the custom field should show the separate remembered value of 5.
  settings()->wallThickness = 6.0f;
  settings()->customWallThickness = 5.0f;
  settings()->wallStyle = 2;
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.tool);
    // Set again for each tool, because filling the page writes 0 back. Without this a later row
    // could not tell whether the reset had happened.
    settings()->wallDimensionSurfaces = 1;
    ActiveToolId = c.tool;
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 12);
    for (int id : {kAutoFloor, kDepth, kDepthLabel, kFoundation, kFootingWidth, kWidthLabel})
      EXPECT_EQ(Enabled(page, id), c.floorControls) << id;
    EXPECT_EQ(Checked(page, kAutoFloor), c.autoFloor);
    EXPECT_EQ(GetDialogLength(page, kDepth), c.depthShown ? 2.0f : 0.0f);
    EXPECT_EQ(Checked(page, kFoundation), c.foundation);
    EXPECT_FALSE(Enabled(page, kCeilingFloor));
    EXPECT_TRUE(Checked(page, kCentres));
    EXPECT_FALSE(Checked(page, kSurfaces));
    EXPECT_FALSE(Enabled(page, kSurfaces));
    EXPECT_EQ(settings()->wallDimensionSurfaces, 0);
    EXPECT_TRUE(Checked(page, 10));
    EXPECT_EQ(GetDialogLength(page, kCustomThickness), 5.0f);
    // Style 2 gives picture 302 and uses pitch A alone, so height C must be hidden.
    EXPECT_EQ(WallPageStylePicture(), 302);
    EXPECT_TRUE(Visible(page, kPitchA));
    EXPECT_FALSE(Visible(page, kHeightC));
    EXPECT_FALSE(Enabled(page, kReflectivity));
    Reset();
  }
}

}  // namespace

namespace {

// The page draws a 2-pixel blue line 7 pixels left of the base height field, 4 pixels short of
// the field's top and bottom.
TEST_F(WallPageTest, BlueLineBesideTheBaseHeight) {
  Wall({1, 1});
  HWND page = ShowPane();
  ASSERT_TRUE(IsWindowVisible(page));
  RECT r{};
  GetWindowRect(GetDlgItem(page, kBaseHeight), &r);
  // Brings the rectangle from screen to page coordinates, the same ones the page draws its line
  // in.
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
  // The page draws nothing unless it has an update region, so one is made first; UpdateWindow then
  // paints at once, before the pixels are read.
  InvalidateRect(page, nullptr, TRUE);
  UpdateWindow(page);
  const int x = r.left - 7, middle = (r.top + r.bottom) / 2;
  // The mask drops the top byte. Blue is the lowest byte in the pixel that is read back.
  EXPECT_EQ(casarix::WindowPixel(page, x, middle) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(casarix::WindowPixel(page, x, r.top + 5) & 0xFFFFFF, 0x0000FFu);
  // The line starts 4 pixels below the field's top, so 5 is on it and 1 is above it.
  EXPECT_NE(casarix::WindowPixel(page, x, r.top + 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_NE(casarix::WindowPixel(page, x - 4, middle) & 0xFFFFFF, 0x0000FFu);
}

}  // namespace

namespace {

// Regression: the base height field stood without a label, "Auto-Dim" ran into the Callouts box
// and "Custom:" into its field (their texts squeezed into too little room). For every wall style,
// with whichever of the pitch and height fields it shows, each text has the room it needs, keeps
// clear of its neighbours and each field has its name before it or above it.
TEST_F(WallPageTest, EveryTextFitsAndEveryFieldIsNamedForEachStyle) {
  for (int32_t style = 0; style <= 11; ++style) {
    SCOPED_TRACE(testing::Message() << "style " << style);
    // Placed at the start of the round, so that each style begins with a new pane and no wall from
    // the round before.
    Reset();
    Wall({1, 1}, 6.0f, true, style);
    HWND page = ShowPane();
    ASSERT_TRUE(page && IsWindowVisible(page));
    EXPECT_EQ(Text(page, 10012), "Height:");
    // Findings are added as non-fatal failures, so a single run reports all crowded texts and
    // unnamed fields for all twelve styles.
    for (const std::string& finding : page_layout::Crowding(page)) ADD_FAILURE() << finding;
    for (const std::string& finding : page_layout::UnlabelledFields(page)) ADD_FAILURE() << finding;
  }
}

}  // namespace
