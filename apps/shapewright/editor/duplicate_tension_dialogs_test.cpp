// Duplicate Properties and Curve Tension through the frame's menu commands, answered by the dialog
// driver: what they store, what Duplicate Properties refuses with its message (the dialog staying
// open), and the operation each sends with its one undo step.
#include "apps/shapewright/editor/duplicate_tension_dialogs.h"
#include "apps/shapewright/editor/grid_patch_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/dialog_answers.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

// The label of the step pushed before each dialog: finding it still on top shows that the dialog
// recorded nothing.
constexpr const char* kBefore = "(before)";

// Each case starts from SelectedSquare and then sends a menu command whose modal dialog a script
// answers. The tests judge the outcome by the stored settings, the objects on the active layer and
// the label of the newest undo step.
class DuplicateTensionTest : public ModellerRunTest {
 protected:
  static std::string Label() { return UndoStepLabel(ModellerUndoRing); }
  // Walks the active layer's top-level list only; children inside an object are not counted.
  static int ObjectCount() {
    int n = 0;
    for (ModelObject* o = ActiveModel->activeLayer->firstObject; o; o = o->next) ++n;
    return n;
  }
  // One selected square on the front plane, the only object, and a step before it.
  static void SelectedSquare() {
    while (ActiveModel->activeLayer->firstObject) FreeModelObject(ActiveModel->activeLayer->firstObject);
    // The draw plane is set before the square is made, so the design's plane matches the plane the
    // square lies on.
    ActiveModel->settings->Set<int16_t>(ModelField::kDrawPlane, 1);
    SetObjectSelection(FrontSquare(10, 0, 20, ActiveModel->activeLayer), 1);
    PushUndoStateForModeller(kBefore);
  }
  // Runs the command's dialog under `script`; the messages told meanwhile.
  static std::vector<std::string> Answer(HWND frame, int command,
                                         const std::function<void(casarix::testing::DialogDriver&)>& script) {
    return AnswerModellerDialog(frame, command, script, Pump);
  }
};

// Tries both ends of the range and the first number past each, plus a negative one. Every case
// resets the settings, because an accepted case leaves its own count and offsets behind.
TEST_F(DuplicateTensionTest, DuplicatePropertiesTakesOneToAThousandCopies) {
  struct Case {
    const char* repetitions;
    bool refused;
  };
  // Duplicate stored any count, so one OK could make tens of thousands of copies.
  const Case cases[] = {{"0", true}, {"1", false}, {"1000", false}, {"1001", true}, {"-3", true}};
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.repetitions);
      SelectedSquare();
      // Starting values that differ from what the script types (2, and 3 stored as -3), so a
      // refused dialog that stored an offset would show.
      s->Set<int16_t>(ModelField::kDuplicateCount, 1);
      s->Set<float>(ModelField::kDuplicateOffset, 1);
      s->Set<float>(ModelField::kDuplicateOffset + 4, -1);
      // Taken after SelectedSquare has pushed its step, so only what the dialog records moves the
      // ring on from here.
      const int32_t current = ModellerUndoRing.current;
      const std::vector<std::string> told =
          Answer(frame, kModelCmdDuplicateProperties, [&](casarix::testing::DialogDriver& d) {
            EXPECT_EQ(d.Text(9), "1'-0\"") << "the stored -1 shown as 1";
            // Field 8 is the horizontal offset, 9 the vertical and 11 the repetitions. "2-0" is
            // two feet and no inches, which the settings keep as 2.
            d.SetText(8, "2-0");
            d.SetText(9, "3-0");
            d.SetText(11, c.repetitions);
            d.Click(IDOK);
            // An accepted OK has already ended the dialog, so the script must not touch it any
            // further.
            if (!c.refused) return;
            EXPECT_TRUE(IsWindow(d.dialog())) << "the dialog stays open";
            EXPECT_EQ(GetFocus(), d.Item(11));
            // The refused dialog is still modal; without this click the command would not return.
            d.Click(IDCANCEL);
          });
      if (c.refused) {
        // An ASSERT, since told[0] below may not be read from an empty list. On failure it leaves
        // the lambda, and the remaining cases do not run.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], LookupUiText("Please re-enter the number of Repetitions (value must be between 1 and 1000)."));
        EXPECT_EQ(s->I16(ModelField::kDuplicateCount), 1);
        EXPECT_FLOAT_EQ(s->F(ModelField::kDuplicateOffset), 1) << "nothing stored";
        EXPECT_EQ(ObjectCount(), 1);
        EXPECT_EQ(ModellerUndoRing.current, current) << "nothing recorded";
      } else {
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(s->I16(ModelField::kDuplicateCount), std::atoi(c.repetitions));
        EXPECT_FLOAT_EQ(s->F(ModelField::kDuplicateOffset), 2);
        EXPECT_FLOAT_EQ(s->F(ModelField::kDuplicateOffset + 4), -3) << "the vertical offset kept negated";
        // The original square stays and each repetition adds one object: "1" gives 2, "1000" gives
        // 1001.
        EXPECT_EQ(ObjectCount(), 1 + std::atoi(c.repetitions)) << "Duplicate made the copies";
        EXPECT_EQ(Label(), LookupUiText("Duplicate")) << "one step, Duplicate's";
        // The span counts the "(before)" step at `current` as well as Duplicate's, so one new step
        // gives 2.
        EXPECT_EQ(CountUndoRingSpan(ModellerUndoRing, current, ModellerUndoRing.current), 2);
      }
    }
  });
}

// Checks the spin bar's stepping and the three ways to close in one pass. The stored tension
// starts at 5 in every case, so a result of 5 means that the typed number was not kept.
TEST_F(DuplicateTensionTest, CurveTensionStepsRoundItsRangeAndSmoothsOrStraightens) {
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    struct Spin {
      const char* from;
      WPARAM arrow;
      const char* to;
    };
    // The two ends wrap, 7 steps normally each way, and 0 and 51 show where a typed number outside
    // the range lands.
    const Spin spins[] = {{"50", SB_LINEUP, "1"}, {"7", SB_LINEUP, "8"}, {"1", SB_LINEDOWN, "50"},
                          {"7", SB_LINEDOWN, "6"}, {"0", SB_LINEUP, "1"}, {"51", SB_LINEDOWN, "50"}};
    struct Close {
      const char* typed;
      int button;
      int16_t tension;
      const char* label;
    };
    // Only an OK with a number in range stores it. 0 and 51 still smooth, with the old 5;
    // Straighten (button 10) and Cancel leave the 5 although 20 was typed.
    const Close closes[] = {{"20", IDOK, 20, "Smooth"},
                            {"0", IDOK, 5, "Smooth"},
                            {"51", IDOK, 5, "Smooth"},
                            {"20", 10, 5, "Unsmooth"},
                            {"20", IDCANCEL, 5, kBefore}};
    for (const Close& c : closes) {
      SCOPED_TRACE(std::string(c.typed) + " " + c.label);
      SelectedSquare();
      s->Set<int16_t>(ModelField::kCurveTension, 5);
      // Straighten needs a rounded square to work on, so it is smoothed first. The second
      // "(before)" step then covers that Smooth, and the label found at the end can only come from
      // the dialog.
      if (c.button == 10) ModellerCommand(frame, kModelCmdSmooth, 0), PushUndoStateForModeller(kBefore);
      casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdCurveTension, 0) ? 1 : 0; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   EXPECT_EQ(d.Text(6), "5") << "the tension shown";
                                   if (c.button == IDOK)
                                     for (const Spin& sp : spins) {
                                       d.SetText(6, sp.from);
                                       // Sent straight to the dialog in place of a mouse click on
                                       // the arrow. The dialog procedure reads the direction from
                                       // the low word of wParam.
                                       SendMessage(d.dialog(), WM_VSCROLL, sp.arrow, (LPARAM)d.Item(7));
                                       EXPECT_EQ(d.Text(6), sp.to) << sp.from;
                                     }
                                   // Typed after the spins, which leave 50 in the field, so the
                                   // button acts on this case's number.
                                   d.SetText(6, c.typed);
                                   d.Click(c.button);
                                 });
      Pump();
      EXPECT_EQ(s->I16(ModelField::kCurveTension), c.tension);
      EXPECT_EQ(Label(), LookupUiText(c.label));
    }
  });
}

// Grid Patch builds a mesh of (columns + 1) x (rows + 1) points on the active layer, one step;
// a count or size of nothing, or a count past 1000, is refused and nothing is built.
TEST_F(DuplicateTensionTest, GridPatchBuildsTheMeshOrRefusesItsSize) {
  struct Case {
    const char* columns;
    const char* rows;
    const char* width;
    const char* refusal;  // null: built
  };
  // A count of 0 and a width of 0 are refused with the same text, so two cases share it.
  const char* size = "Please re-enter the values for Size (value must be greater than 0).";
  // Each refused case spoils one value of the accepted 3 x 2 patch, 6 wide, so its message can be
  // traced to that value.
  const Case cases[] = {{"3", "2", "6", nullptr},
                        {"3", "0", "6", size},
                        {"3", "2", "0", size},
                        {"1001", "2", "6", "Please re-enter the values for Grid Count (value may not exceed 1000)."}};
  Run([&](HWND frame) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.columns) + "x" + c.rows);
      SelectedSquare();
      const int32_t current = ModellerUndoRing.current;
      const std::vector<std::string> told = Answer(frame, kModelCmdGridPatch, [&](casarix::testing::DialogDriver& d) {
        // Field 30 takes the columns, 40 the rows and 10 the width; the other fields keep what the
        // dialog filled in.
        d.SetText(30, c.columns);
        d.SetText(40, c.rows);
        d.SetText(10, c.width);
        d.Click(IDOK);
        // As above, only a refused dialog is still there to be looked at and cancelled.
        if (!c.refusal) return;
        EXPECT_TRUE(IsWindow(d.dialog())) << "the dialog stays open";
        d.Click(IDCANCEL);
      });
      if (c.refusal) {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], LookupUiText(c.refusal));
        EXPECT_EQ(ObjectCount(), 1);
        EXPECT_EQ(ModellerUndoRing.current, current) << "nothing recorded";
      } else {
        EXPECT_TRUE(told.empty());
        ASSERT_EQ(ObjectCount(), 2);
        int points = 0;
        for (ModelObject* o = ActiveModel->activeLayer->firstObject; o; o = o->next)
          ForEachPointInTree(o, [&](ModelPoint*) { ++points; });
        // 3 columns and 2 rows need one more point each way, so 4 x 3 = 12, and with the square's
        // four corners the walk finds 16.
        EXPECT_EQ(points, 4 + 4 * 3) << "the square's four and the patch's 4 x 3";
        EXPECT_EQ(Label(), LookupUiText("Create Grid Patch"));
      }
    }
    // These globals outlive the dialog and the design, so they are set to fixed values for
    // whatever runs next in this process.
    GridPatchColumns = GridPatchRows = 5;
    GridPatchSpacing[0] = GridPatchSpacing[1] = 1;
  });
}

// No script is running here, so a box that did open would wait for an answer and hold up the test.
TEST_F(DuplicateTensionTest, NothingOpensWithoutSettings) {
  EXPECT_FALSE(ShowDuplicatePropertiesDialog(nullptr));
  EXPECT_FALSE(ShowCurveTensionDialog(nullptr));
  EXPECT_FALSE(ShowGridPatchDialog(nullptr));
}

}  // namespace
