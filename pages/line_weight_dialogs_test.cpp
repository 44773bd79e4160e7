/*
 * Drives the real dialogs through a DialogDriver and checks the shown text, the stored settings,
 * the commands sent and the undo steps. The step functions are also tested directly, without a
 * window. The fixture saves and restores the global tension and frame, so that the tests do not
 * affect one another.
 */
#include "pages/line_weight_dialogs.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/program_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using casarix::testing::DialogDriver;

TEST(SpinSteps, WrapAroundTheirRanges) {
  struct Case {
    int32_t from;
    // For each start value, the expected results of one step. Values beyond a range are included:
    // 19 is a valid weight but no valid tension, so up gives 0 for the tension and 20 for the
    // weight.
    int32_t tensionUp, tensionDown, weightUp, weightDown;
  } const cases[] = {
      {0, 1, 10, 1, 20},    {1, 2, 0, 2, 20},      {5, 6, 4, 6, 4},        {9, 10, 8, 10, 8},
      {10, 0, 9, 11, 9},    {19, 0, 10, 20, 18},   {20, 0, 10, 1, 19},     {25, 0, 10, 1, 20},
      {-4, 0, 10, 1, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextSmoothTension(c.from, true), c.tensionUp) << c.from;
    EXPECT_EQ(NextSmoothTension(c.from, false), c.tensionDown) << c.from;
    EXPECT_EQ(NextLineWeight(c.from, true), c.weightUp) << c.from;
    EXPECT_EQ(NextLineWeight(c.from, false), c.weightDown) << c.from;
  }
}

class LineWeightTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    savedTension_ = SmoothTension;
    savedFrame_ = TheProgram().frame;
    // No snapshot folder is set and the ring is emptied, and only then is the step count taken as
    // the base for the undo checks.
    SetUndoSnapshotFolder(nullptr);
    ResetUndoRing();
    steps_ = UndoStepCount;
  }
  void TearDown() override {
    SmoothTension = savedTension_;
    // Destroys a frame only when the test made one; the frame that was there before belongs to
    // someone else and is just put back.
    if (TheProgram().frame && TheProgram().frame != savedFrame_) DestroyWindow(TheProgram().frame);
    TheProgram().frame = savedFrame_;
    EngineDialogTest::TearDown();
  }
  // A frame that notes the commands it is sent with the settings' curve tension at that moment.
  void MakeListeningFrame() {
    // The list is static and outlives a test, so commands heard by an earlier one have to go.
    Heard().clear();
    casarix::testing::RegisterTestClass("LineWeightTestFrame", 0, nullptr, Listen);
    TheProgram().frame = CreateWindowEx(0, "LineWeightTestFrame", "frame", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
  }
  struct HeardCommand {
    int id;
    int16_t tension;
  };
  // Static because Listen is a plain window procedure and has no test object to reach.
  static std::vector<HeardCommand>& Heard() {
    static std::vector<HeardCommand> heard;
    return heard;
  }
  static LRESULT Listen(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // The tension is noted while the command is being handled, because AcceptTension restores the
    // old one straight afterwards. A later look at the settings could not show which value was
    // lent.
    if (m == WM_COMMAND) Heard().push_back({LOWORD(wp), ActiveSettings() ? ActiveSettings()->curveTension : int16_t(-1)});
    return DefWindowProc(w, m, wp, lp);
  }
  static void SpinClick(DialogDriver& d, bool up) {
    RECT r{};
    GetClientRect(d.Item(kSpinBar), &r);
    // Two pixels below the top edge hits the upper arrow, and three above the bottom edge hits the
    // lower one.
    d.ClickAt(kSpinBar, r.right / 2, up ? 2 : r.bottom - 3);
  }
  int16_t savedTension_ = 8;
  HWND savedFrame_ = nullptr;
  int steps_ = 0;
};

TEST_F(LineWeightTest, SmoothOpensWithTheLastTensionAndSmoothsWithTheEnteredOne) {
  MakeListeningFrame();
  SmoothTension = 8;
  // Differs from the last tension of 8, so the test can tell which of the two the dialog opens
  // with, and whether 6 is put back after OK.
  settings()->curveTension = 6;
  struct Case {
    const char* typed;
    int16_t used;
  } const cases[] = {{"3", 3}, {"-4", 0}, {"25", 10}, {"7", 7}};
  // Carried from case to case: after "25" is used as 10, the next dialog has to open with 10.
  int16_t shown = 8;
  for (const Case& c : cases) {
    Heard().clear();
    bool ok = false;
    casarix::testing::RunModal([&] { return (INT_PTR)(ok = ShowSmoothDialog(settings())); },
                               [&](DialogDriver& d) {
                                 EXPECT_EQ(d.Text(kSpinValue), std::to_string(shown)) << c.typed;
                                 d.Type(c.typed);
                                 d.Click(IDOK);
                               });
    EXPECT_TRUE(ok) << c.typed;
    // An assertion that stops the test, since the lines below read the first element.
    ASSERT_EQ(Heard().size(), 1u) << c.typed;
    EXPECT_EQ(Heard()[0].id, kCmdEditSmooth) << c.typed;
    EXPECT_EQ(Heard()[0].tension, c.used) << c.typed;
    EXPECT_EQ(SmoothTension, c.used) << c.typed;
    EXPECT_EQ(settings()->curveTension, 6) << c.typed;
    shown = c.used;
  }
}

TEST_F(LineWeightTest, SmoothCancelSendsNothing) {
  MakeListeningFrame();
  SmoothTension = 4;
  bool ok = true;
  casarix::testing::RunModal([&] { return (INT_PTR)(ok = ShowSmoothDialog(settings())); },
                             [](DialogDriver& d) {
                               // A valid value, so that nothing but Cancel can be the reason why
                               // it is not used.
                               d.Type("9");
                               d.Click(IDCANCEL);
                             });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(SmoothTension, 4);
  // Without settings no dialog is opened, so no driver is needed here.
  EXPECT_FALSE(ShowSmoothDialog(nullptr));
}

TEST_F(LineWeightTest, TheSpinBarsStepAndWrap) {
  struct Case {
    bool smooth;
    int start;
    // The clicks are made in order: 10 with down, down, up goes 9, 8, 9.
    std::vector<bool> clicks;  // true: the upper arrow
    int shown;
  } const cases[] = {
      {true, 10, {true}, 0},        {true, 0, {false}, 10},       {true, 8, {true, true}, 10},
      {false, 20, {true}, 1},       {false, 1, {false}, 20},      {false, 10, {false, false, true}, 9},
  };
  for (const Case& c : cases) {
    // Each dialog reads its own start value, the tension from the global and the weight from the
    // settings, so both are set whichever one the case opens.
    SmoothTension = static_cast<int16_t>(c.start);
    settings()->gridOptionValue = static_cast<int16_t>(c.start);
    casarix::testing::RunModal(
        [&] { return (INT_PTR)(c.smooth ? ShowSmoothDialog(settings()) : ShowLineWeightDialog(settings())); },
        [&](DialogDriver& d) {
          for (bool up : c.clicks) SpinClick(d, up);
          EXPECT_EQ(d.Text(kSpinValue), std::to_string(c.shown)) << c.smooth << " from " << c.start;
          // Cancel is enough, as the shown text is what is tested.
          d.Click(IDCANCEL);
        });
  }
}

TEST_F(LineWeightTest, LineWeightCorrectsOutOfRangeValuesAndStaysOpen) {
  struct Case {
    const char* typed;
    const char* corrected;  // null: accepted
    int16_t stored;
  } const cases[] = {{"25", "20", 20}, {"21", "20", 20}, {"0", "1", 1}, {"-3", "1", 1}, {"4", nullptr, 4},
                     {"20", nullptr, 20}};
  for (const Case& c : cases) {
    // The shown and the current weight start out different, which proves that the dialog opens
    // with the first. Neither equals a value expected in the table, so a missed write would show.
    settings()->gridOptionValue = 10;
    settings()->lineWidth = 1;
    bool ok = false;
    casarix::testing::RunModal([&] { return (INT_PTR)(ok = ShowLineWeightDialog(settings())); },
                               [&](DialogDriver& d) {
                                 EXPECT_EQ(d.Text(kSpinValue), "10");
                                 d.Type(c.typed);
                                 d.Click(IDOK);
                                 if (c.corrected) {
                                   // The first OK must only correct the text; the dialog closes on
                                   // the second one, with the corrected value.
                                   EXPECT_TRUE(IsWindowVisible(d.dialog())) << c.typed;
                                   EXPECT_EQ(d.Text(kSpinValue), c.corrected) << c.typed;
                                   d.Click(IDOK);  // accepts the corrected value
                                 }
                               });
    EXPECT_TRUE(ok) << c.typed;
    EXPECT_EQ(settings()->lineWidth, c.stored) << c.typed;
    EXPECT_EQ(settings()->gridOptionValue, c.stored) << c.typed;
  }
}

// "Other..." gave the selection its new width without an undo step.
TEST_F(LineWeightTest, OtherLineWeightAppliesToTheSelectionAndRecordsTheStep) {
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {100, 0}}, false, ActiveDesign->firstFloor);
  ObjectRecord* other = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 50}, {100, 50}}, false, ActiveDesign->firstFloor);
  // Both outlines start alike with width 1, and just the first is selected, so the second shows
  // that unselected drawings are left alone.
  line->subtype = other->subtype = 1;
  line->width = other->width = 1;
  SelectPlanObject(line, 1, false);
  // Cleared first, so that the check for 1 below proves it was set.
  settings()->defaultProperties.lineWidthSame = 0;
  bool ok = false;
  casarix::testing::RunModal([&] { return (INT_PTR)(ok = ApplyCustomLineWeight(settings())); },
                             [](DialogDriver& d) {
                               d.Type("5");
                               d.Click(IDOK);
                             });
  EXPECT_TRUE(ok);
  EXPECT_FLOAT_EQ(line->width, 5);
  EXPECT_FLOAT_EQ(other->width, 1);
  EXPECT_EQ(settings()->lineWidth, 5);
  EXPECT_EQ(settings()->gridOptionValue, 5);
  EXPECT_EQ(settings()->defaultProperties.lineWidth, 5);
  EXPECT_EQ(settings()->defaultProperties.lineWidthSame, 1);
  EXPECT_EQ(UndoStepCount, steps_ + 1);
  EXPECT_STREQ(LastUndoLabel, "Line Weight");

  // The same command with Cancel: the count must stay at the one step added by the OK above.
  casarix::testing::RunModal([&] { return (INT_PTR)(ok = ApplyCustomLineWeight(settings())); },
                             [](DialogDriver& d) { d.Click(IDCANCEL); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(UndoStepCount, steps_ + 1);
}

}  // namespace
