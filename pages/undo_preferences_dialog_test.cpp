// Undo Preferences through the dialog with injected clicks and typed values: the levels asked
// about and kept or taken, levels outside 1 to 50 refused with the dialog kept open, undo switched
// off (and the crash rescue with it) or kept on, and an OK that changes nothing keeping the history.
#include "pages/undo_preferences_dialog.h"

#include "core/program/preferences_store.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/testing/dialog_fixture.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using casarix::testing::DialogDriver;

constexpr const char* kLevelsQuestion = "Changing the Undo Levels will clear the existing Undo history.";
constexpr const char* kDeactivateQuestion = "Deactivating Undo will also deactivate the Auto-Recovery feature";

class UndoPreferencesTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    saved_ = ActiveUndoRing;
    ActiveUndoRing.enabled = true;
    ActiveUndoRing.capacity = 25;
    // A history of two steps: one to undo.
    ResetUndoRing();
    ActiveSettings()->wallThickness += 1.0f;
    PushUndoState("Thicker Walls");
    ASSERT_TRUE(UndoStepLabel(ActiveUndoRing));
  }
  void TearDown() override {
    ActiveUndoRing.enabled = saved_.enabled;
    ActiveUndoRing.capacity = saved_.capacity;
    ActiveUndoRing.first = ActiveUndoRing.last = ActiveUndoRing.current = -1;
    EngineDialogTest::TearDown();
  }
  static INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
    return RunDialog(kUndoPreferencesDialogId, UndoPreferencesDialogProc, script);
  }
  static void Levels(DialogDriver& d, const char* text) { d.SetText(kUndoLevelsEdit, text); }
  static bool HistoryKept() { return UndoStepLabel(ActiveUndoRing) != nullptr; }
  UndoRing saved_;
};

TEST_F(UndoPreferencesTest, OpensWithTheLevelsAndUndoOn) {
  Run([](DialogDriver& d) {
    EXPECT_EQ(d.Text(kUndoLevelsEdit), "25");
    EXPECT_EQ(IsDlgButtonChecked(d.dialog(), kDeactivateUndoCheck), BST_UNCHECKED);
    d.Click(IDCANCEL);
  });
  EXPECT_TRUE(HistoryKept());
}

TEST_F(UndoPreferencesTest, LevelsAreAskedAboutWhileUndoIsOn) {
  struct Case {
    const char* what;
    int answer;
    int32_t capacity;
    bool kept;
  } cases[] = {{"No keeps 25", IDNO, 25, true}, {"Yes takes 30", IDYES, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActiveUndoRing.capacity = 25;
    ResetUndoRing();
    ActiveSettings()->wallThickness += 1.0f;
    PushUndoState("Thicker Walls");
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect(kLevelsQuestion, c.answer);
    Run([](DialogDriver& d) {
      Levels(d, "30");
      d.Click(IDOK);
    });
    EXPECT_EQ(ActiveUndoRing.capacity, c.capacity);
    EXPECT_EQ(HistoryKept(), c.kept);
    EXPECT_TRUE(ActiveUndoRing.enabled);
  }
}

TEST_F(UndoPreferencesTest, AnOkThatChangesNothingKeepsTheHistory) {
  casarix::ScopedMessageBoxScript boxes;
  EXPECT_EQ(Run([](DialogDriver& d) { d.Click(IDOK); }), 1);
  EXPECT_TRUE(HistoryKept());
  EXPECT_EQ(ActiveUndoRing.capacity, 25);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UndoPreferencesTest, LevelsOutsideOneToFiftyAreRefusedAndTheDialogStays) {
  for (const char* levels : {"0", "51", "-3"}) {
    SCOPED_TRACE(levels);
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("from 1 to 50", IDOK);
    const INT_PTR result = Run([&](DialogDriver& d) {
      Levels(d, levels);
      d.Click(IDOK);
      // Still open: the levels are as they were, and Cancel ends it.
      EXPECT_EQ(d.Text(kUndoLevelsEdit), "25");
      d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ActiveUndoRing.capacity, 25);
    EXPECT_TRUE(HistoryKept());
  }
  casarix::ScopedMessageBoxScript boxes;
  boxes.expect(kLevelsQuestion, IDYES);
  Run([](DialogDriver& d) {
    Levels(d, "50");
    d.Click(IDOK);
  });
  EXPECT_EQ(ActiveUndoRing.capacity, 50);
}

TEST_F(UndoPreferencesTest, DeactivatingUndoAsksAndStopsTheRescue) {
  {
    // No to the warning: undo stays on and the history stays.
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect(kDeactivateQuestion, IDNO);
    Run([](DialogDriver& d) {
      d.Click(kDeactivateUndoCheck);
      EXPECT_EQ(IsDlgButtonChecked(d.dialog(), kDeactivateUndoCheck), BST_CHECKED);
      d.Click(IDOK);
    });
    EXPECT_TRUE(ActiveUndoRing.enabled);
    EXPECT_TRUE(HistoryKept());
  }
  SaveRescueState(2);
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect(kDeactivateQuestion, IDYES);
    Run([](DialogDriver& d) {
      d.Click(kDeactivateUndoCheck);
      d.Click(IDOK);
    });
  }
  EXPECT_FALSE(ActiveUndoRing.enabled);
  EXPECT_FALSE(HistoryKept());
  EXPECT_EQ(PendingRescueSlot(), 0) << "no rescue of a snapshot that no longer follows the design";
  const int before = UndoStepCount;
  ActiveSettings()->wallThickness += 1.0f;
  PushUndoState("Thicker Walls");
  EXPECT_EQ(UndoStepCount, before) << "no step is recorded while undo is off";
  // Levels are taken without a question while undo is off; switching it on starts a history.
  casarix::ScopedMessageBoxScript boxes;
  Run([](DialogDriver& d) {
    Levels(d, "12");
    d.Click(kDeactivateUndoCheck);
    d.Click(IDOK);
  });
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(ActiveUndoRing.enabled);
  EXPECT_EQ(ActiveUndoRing.capacity, 12);
  EXPECT_NE(ActiveUndoRing.current, -1) << "the history starts with the design as it is";
}

}  // namespace
