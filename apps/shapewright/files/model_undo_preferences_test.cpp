// Undo Preferences from the modeller's Edit command, answered by the dialog driver on the
// modeller's own ring: the levels brought into 1 to 50 rather than refused, and the history kept
// unless OK really changes the levels or switches undo off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "pages/undo_preferences_dialog.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

constexpr const char* kBefore = "(before)";
constexpr const char* kLevelsQuestion =
    "Changing the Undo Levels will clear the existing Undo history.  Do you want to change the Undo Levels?";
constexpr const char* kDeactivateQuestion =
    "Deactivating Undo will also deactivate the Auto-Recovery feature which attempts to recover unsaved designs "
    "in the event of a power failure.\n\nAre you sure you want to Deactivate Undo?";

class ModelUndoPreferencesTest : public ModellerRunTest {};

// An OK used to be able to empty the history when nothing changed, and levels below 1 or past 50
// were taken as typed; here each is answered as a user would expect.
TEST_F(ModelUndoPreferencesTest, LevelsAreBroughtIntoRangeAndTheHistoryKeptUnlessTheyChange) {
  struct Case {
    const char* what;
    int32_t levels;       // the ring's levels when the dialog opens
    const char* typed;    // null: the field left as shown
    bool deactivate;      // the check box clicked
    const char* question; // null: nothing asked
    int answer;
    int32_t stored;
    bool enabled, historyKept;
  };
  const Case cases[] = {
      {"OK without change", 25, nullptr, false, nullptr, 0, 25, true, true},
      {"30 answered No", 25, "30", false, kLevelsQuestion, IDNO, 25, true, true},
      {"30 answered Yes", 25, "30", false, kLevelsQuestion, IDYES, 30, true, false},
      {"80 answered Yes", 25, "80", false, kLevelsQuestion, IDYES, 50, true, false},
      {"80 at 50 levels", 50, "80", false, nullptr, 0, 50, true, true},
      {"0 answered Yes", 25, "0", false, kLevelsQuestion, IDYES, 1, true, false},
      {"Deactivate Undo answered No", 25, nullptr, true, kDeactivateQuestion, IDNO, 25, true, true},
      {"Deactivate Undo answered Yes", 25, nullptr, true, kDeactivateQuestion, IDYES, 25, false, false},
  };
  Run([&](HWND frame) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ModellerUndoRing.enabled = true;
      ModellerUndoRing.capacity = c.levels;
      ResetUndoRing(ModellerUndoRing);
      PushUndoStateForModeller(kBefore);
      ASSERT_STREQ(UndoStepLabel(ModellerUndoRing), kBefore);
      std::vector<std::string> told;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
        told.push_back(b.text);
        return c.answer;
      });
      bool opened = false;
      casarix::testing::RunModal(
          [&] { return ModellerCommand(frame, kModelCmdUndoPreferences, 0) ? 1 : 0; },
          [&](casarix::testing::DialogDriver& d) {
            opened = true;
            EXPECT_EQ(d.Text(kUndoLevelsEdit), std::to_string(c.levels)) << "opens with the ring's levels";
            if (c.typed) d.SetText(kUndoLevelsEdit, c.typed);
            if (c.deactivate) d.Click(kDeactivateUndoCheck);
            d.Click(IDOK);
          });
      casarix::SetMessageBoxResponder(nullptr);
      Pump();
      EXPECT_TRUE(opened) << "the command opens the dialog";
      if (c.question) {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], LookupUiText(c.question));
      } else {
        EXPECT_TRUE(told.empty());
      }
      EXPECT_EQ(ModellerUndoRing.capacity, c.stored);
      EXPECT_EQ(ModellerUndoRing.enabled, c.enabled);
      const char* label = UndoStepLabel(ModellerUndoRing);
      EXPECT_EQ(label && std::string(label) == kBefore, c.historyKept);
    }
    ModellerUndoRing.enabled = true;
    ModellerUndoRing.capacity = kMaxUndoCapacity;
    ResetUndoRing(ModellerUndoRing);
  });
}

TEST_F(ModelUndoPreferencesTest, CancelChangesNothing) {
  Run([&](HWND frame) {
    PushUndoStateForModeller(kBefore);
    const int32_t current = ModellerUndoRing.current;
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdUndoPreferences, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.SetText(kUndoLevelsEdit, "10");
                                 d.Click(kDeactivateUndoCheck);
                                 d.Click(IDCANCEL);
                               });
    Pump();
    EXPECT_EQ(ModellerUndoRing.capacity, kMaxUndoCapacity);
    EXPECT_TRUE(ModellerUndoRing.enabled);
    EXPECT_EQ(ModellerUndoRing.current, current) << "nothing recorded";
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), kBefore);
  });
}

}  // namespace
