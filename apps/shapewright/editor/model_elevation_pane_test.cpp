// The elevation slider of the running frame: what it shows for the gathered state, the drag's
// extremes, the increments and their conversion, the confirmation, the undo step and the layers
// it leaves alone.
#include "apps/shapewright/editor/model_elevation_pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_readouts.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "core/appearance/shared_attributes.h"
#include "files/undo_ring.h"
#include "platform/base/msgbox.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/ui.h"
#include "shell/elevation_pane.h"

namespace {

// An undo step pushed under this label acts as a marker: while it is still the newest label, the
// call under test has recorded nothing.
constexpr const char* kBefore = "(before)";

// Runs the real frame for each test and adds helpers that build squares at a known height and read
// the height back. Heights passed to and returned by the helpers are in design units, while
// CurrentModelElevation counts twelfths of a foot.
class ModelElevationPaneTest : public ModellerRunTest {
 protected:
  // The slider's state is the process's: each test leaves it as a start does.
  void TearDown() override {
    // These globals outlive a frame, so a changed increment or working elevation would carry over
    // into the next test in the same process.
    ElevationIncrement = kIncrementInches;
    CurrentModelElevation = 0;
    ModelSlider = ModelSliderState{};
    ModellerRunTest::TearDown();
  }
  static HWND Pane() { return ModellerElevationPaneWindow(); }
  // The command is a toggle: sent while the pane is visible, it would hide it. Hence the
  // visibility test first.
  static void ShowPane(HWND frame) {
    if (!IsWindowVisible(Pane())) ModellerCommand(frame, kModelCmdToggleElevationSlider, 0);
    Pump();
  }
  // The label of the newest undo step, compared with kBefore or with the label a command should
  // record.
  static std::string Label() { return UndoStepLabel(ModellerUndoRing); }
  // A square of the front plane, its lowest point at `feet`, selected or not.
  static ModelObject* SquareAt(float feet, ModelLayer* layer, bool selected) {
    // One design unit in model points, used both as the scale of the height and as the side of the
    // square. The vertical axis grows downward, so a height of 3 becomes y = -3 * foot.
    const float foot = ModelDesignToPoints(1, ActiveModel->settings);
    ModelObject* o = FrontSquare(0, -feet * foot, foot, layer);
    // Selection is held by the points, so an object counts as selected through its points' flags.
    if (selected) ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 1; });
    RecomputeModelObjectExtents(o);
    return o;
  }
  // The inverse of SquareAt: takes the bounding box's lowest edge, turns the sign back to "up is
  // positive" and converts points to design units.
  static float ElevationOf(ModelObject* o) {
    ModelBox3D box;
    AddObjectToBounds3D(o, false, &box, false);
    return ModelPointsToDesign(-box.v[3], ActiveModel->settings);
  }
  // Empties the layers but keeps them. The inner loop ends only because FreeModelObject takes the
  // object off its layer, so that firstObject moves on to the next one.
  static void Clear() {
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
      while (l->firstObject) FreeModelObject(l->firstObject);
  }
};

// Feeds hand-made states to the slider, bypassing the gathering of the selection. With foot
// increments, zero sits at step 22 and each foot up takes one step off: 360 twelfths are 30 feet,
// so 22 - 30 = -8, and 30 twelfths are 2.5 feet, so 22 - 2.5 = 19.5.
TEST_F(ModelElevationPaneTest, WhatTheSliderShowsAsATable) {
  Run([&](HWND frame) {
    ShowPane(frame);
    ASSERT_TRUE(IsWindowVisible(Pane()));
    RECT rc;
    GetWindowRect(Pane(), &rc);
    EXPECT_EQ(rc.right - rc.left, 31);
    ElevationIncrement = kIncrementFeet;
    // One row: the state handed in, then what must follow. Either step or freeStep is compared,
    // depending on onStep, and a null text skips the check of the arrow's text.
    struct Case {
      const char* name;
      ElevationPaneState state;
      bool shown, onStep, arrow;
      int step;
      float freeStep;
      const char* text;
    };
    const Case cases[] = {
        {"working elevation 0 in feet", {1, 1, 0}, true, true, true, 22, 0, "0'"},
        {"a selection 30 feet up: off the top", {0, 1, 360}, true, true, true, -8, 0, "30'"},
        {"2.5 feet: no arrow, the bar from 19.5", {0, 1, 30}, true, false, false, 0, 19.5f, nullptr},
        {"different elevations: nothing shown", {0, 0, 12}, false, false, false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Set beforehand, so that the 2.5 feet row proves the call clears the flag and does not
      // merely find it clear.
      ModelSlider.onStep = 1;
      ShowModelElevationState(&c.state);
      EXPECT_EQ(ModelSlider.shown != 0, c.shown);
      EXPECT_EQ(IsWindowVisible(ModelElevationArrow) != 0, c.arrow);
      // With nothing shown, the remaining slider fields have no expected value in the table.
      if (!c.shown) continue;
      EXPECT_EQ(ModelSlider.onStep != 0, c.onStep);
      EXPECT_EQ(ModelSlider.showsWorking, c.state.first);
      if (c.onStep) EXPECT_EQ(ModelSlider.arrowStep, c.step);
      else EXPECT_FLOAT_EQ(ModelSlider.freeStep, c.freeStep);
      if (c.text) EXPECT_STREQ(ElevationArrowText(), c.text);
    }
    // 30 feet lies above the pane: the pane paints it at its top.
    EXPECT_LT(ElevationStepY(-8, 200), 0);
  });
}

// Presses one pixel inside each end of the pane. The results, 20 feet up and 10 feet down, are
// steps 2 and 32 on the scale whose zero is step 22.
TEST_F(ModelElevationPaneTest, DraggingToTheEndsGivesTwentyAndMinusTen) {
  Run([&](HWND frame) {
    ShowPane(frame);
    Clear();
    // With no object left, the refresh makes the slider show the working elevation, so the drags
    // below change CurrentModelElevation and not a selection.
    RefreshCommonSelectionState();
    ASSERT_TRUE(ModelSlider.showsWorking);
    ElevationIncrement = kIncrementFeet;
    RECT rc;
    GetClientRect(Pane(), &rc);
    const struct {
      // The position inside the pane's client area and the working elevation expected from it, in
      // twelfths: 20 * 12 = 240 and -10 * 12 = -120.
      int y;
      float working;
    } ends[] = {{1, 20 * 12.0f}, {rc.bottom - 1, -10 * 12.0f}};
    for (const auto& e : ends) {
      // Two seconds pass before each press, so that the second one does not pair with the first as
      // a double click, which opens an elevation dialog.
      casarix::InjectDelay(2000);
      casarix::InjectMouseDown(Pane(), VK_LBUTTON, 8, e.y);
      casarix::InjectMouseMove(Pane(), 8, e.y);
      casarix::InjectMouseUp(Pane(), VK_LBUTTON, 8, e.y);
      Pump();
      EXPECT_FLOAT_EQ(CurrentModelElevation, e.working) << e.y;
    }
    CurrentModelElevation = 0;
  });
}

// Choosing the current increment again scaled the working elevation once more each time; only a
// change of increment converts it.
TEST_F(ModelElevationPaneTest, TheCurrentIncrementChosenAgainConvertsNothing) {
  Run([&](HWND frame) {
    ShowPane(frame);
    ElevationIncrement = kIncrementInches;
    // A change of increment keeps the number of steps and not the height: 10 steps of an inch
    // become 10 steps of a foot, 10 * 12 = 120, and the way back divides by 12 again.
    CurrentModelElevation = 10;
    ChooseElevationMenuItem(kIncrementFeet);
    EXPECT_FLOAT_EQ(CurrentModelElevation, 120) << "10 inches become 10 feet";
    EXPECT_EQ(ElevationIncrement, kIncrementFeet);
    // A second conversion would give 1440 here, and below, for inches, 10 / 12.
    ChooseElevationMenuItem(kIncrementFeet);
    EXPECT_FLOAT_EQ(CurrentModelElevation, 120);
    ChooseElevationMenuItem(kIncrementInches);
    EXPECT_FLOAT_EQ(CurrentModelElevation, 10);
    ChooseElevationMenuItem(kIncrementInches);
    EXPECT_FLOAT_EQ(CurrentModelElevation, 10);
    ElevationIncrement = kIncrementFeet;
    CurrentModelElevation = 0;
  });
}

// A pane made while the program runs metric counts in centimetres.
TEST_F(ModelElevationPaneTest, AMetricStartCountsInCentimetres) {
  Run([&](HWND frame) {
    // The handle of the frame's own arrow is kept and put back at the end, so that the global does
    // not name an arrow belonging to one of the extra panes destroyed below.
    HWND arrow = ModelElevationArrow;
    for (int16_t start : {kIncrementInches, kIncrementFeet, kIncrementDecimetres}) {
      // Both globals must be set before the window is made, since the increment is settled during
      // its creation.
      ModellerMetricUnits = true;
      ElevationIncrement = start;
      HWND pane = CreateWindowEx(0, "ElevationPaneClass", "", WS_CHILD, 0, 0, 31, 400, frame, nullptr, nullptr, nullptr);
      ASSERT_NE(pane, nullptr);
      // Inches and feet give way to centimetres; decimetres are metric already and stay.
      EXPECT_EQ(ElevationIncrement, start == kIncrementDecimetres ? kIncrementDecimetres : kIncrementCentimetres);
      DestroyWindow(pane);
    }
    ModellerMetricUnits = false;
    ElevationIncrement = kIncrementFeet;
    ModelElevationArrow = arrow;
  });
}

// Walks the question through its three outcomes: declined, accepted, and not asked once the
// objects share one elevation.
TEST_F(ModelElevationPaneTest, TheSelectionLiftedAsked) {
  Run([&](HWND frame) {
    ShowPane(frame);
    Clear();
    ElevationIncrement = kIncrementFeet;
    // Two different heights, 1 and 3 feet, leave the selection without a common elevation, which
    // is what brings up the question.
    ModelObject* low = SquareAt(1, ActiveModel->firstLayer, true);
    ModelObject* high = SquareAt(3, ActiveModel->firstLayer, true);
    RefreshCommonSelectionState();
    ASSERT_FALSE(SelectionElevation.common);
    PushUndoStateForModeller(kBefore);
    std::string asked;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      asked = b.text;
      return IDNO;
    });
    // Declining recorded a step though nothing moved: it records none.
    EXPECT_FALSE(ApplyElevationStep(kElevationSliderZero - 5));
    EXPECT_NE(asked.find("Are you sure you want to move all selected objects"), std::string::npos);
    EXPECT_EQ(Label(), kBefore);
    EXPECT_NEAR(ElevationOf(low), 1, 1e-3);
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord&) { return IDYES; });
    EXPECT_TRUE(ApplyElevationStep(kElevationSliderZero - 5));
    // Each object's lowest point is set to the new height; the objects do not move by one shared
    // distance. The low square rises 4 feet and the high one 2.
    EXPECT_NEAR(ElevationOf(low), 5, 1e-3);
    EXPECT_NEAR(ElevationOf(high), 5, 1e-3);
    EXPECT_EQ(Label(), LookupUiText("Elevation Slider"));
    EXPECT_EQ(std::string(ReadoutCellText(kReadoutCellE)), "5'-0\"");
    // Now one elevation: no question, and the same value again is no step.
    asked.clear();
    // The marker goes on top again, as the accepted move has left its own label there.
    PushUndoStateForModeller(kBefore);
    EXPECT_FALSE(ApplyElevationStep(kElevationSliderZero - 5));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Label(), kBefore);
  });
}

// Objects selected on a hidden layer were moved with the rest, out of the user's sight: they
// stay where they are.
TEST_F(ModelElevationPaneTest, AnObjectOnAHiddenLayerStays) {
  Run([&](HWND frame) {
    ShowPane(frame);
    Clear();
    ModelLayer* hidden = CreateLayerForModeller("Hidden", 0, 1, nullptr);
    ASSERT_NE(hidden, nullptr);
    AppendModelLayer(ActiveModel, hidden);
    ModelObject* seen = SquareAt(1, ActiveModel->firstLayer, true);
    ModelObject* unseen = SquareAt(1, hidden, true);
    // This call takes the height itself in design units, here 4 feet, and not a slider step.
    EXPECT_TRUE(ApplyElevationToSelection(4));
    EXPECT_NEAR(ElevationOf(seen), 4, 1e-3);
    EXPECT_NEAR(ElevationOf(unseen), 1, 1e-3);
    FreeModelLayer(ActiveModel, hidden);
  });
}

// Opens the pane's menu with the right button, checks that the foot and inch entries are offered,
// and lets the scripted choice change the increment.
TEST_F(ModelElevationPaneTest, TheMenuOffersTheIncrementsOfTheUnits) {
  Run([&](HWND frame) {
    ShowPane(frame);
    ElevationIncrement = kIncrementFeet;
    CurrentModelElevation = 24;
    // The choice is queued before the click because the menu runs inside the SendMessage below,
    // which returns only after the menu has closed.
    casarix::ScriptMenuChoice(kIncrementInches);
    SendMessage(Pane(), WM_RBUTTONDOWN, 0, MAKELPARAM(8, 40));
    // Stops here if no menu was opened, since back() on an empty log is undefined.
    ASSERT_FALSE(casarix::MenuTrackLog().empty());
    std::vector<std::string> items;
    for (const casarix::MenuItemSeen& i : casarix::MenuTrackLog().back().items) items.push_back(i.text);
    EXPECT_NE(std::find(items.begin(), items.end(), "Foot Increments"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Inch Increments"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Set Working Elevation..."), items.end());
    EXPECT_EQ(ElevationIncrement, kIncrementInches);
    EXPECT_FLOAT_EQ(CurrentModelElevation, 2) << "two feet of foot increments: two inches";
    ElevationIncrement = kIncrementFeet;
    CurrentModelElevation = 0;
  });
}


// Set Elevation... and Set Working Elevation..., as the slider's menu and double click send them.
TEST_F(ModelElevationPaneTest, TheElevationDialogs) {
  Run([&](HWND frame) {
    ShowPane(frame);
    Clear();
    ElevationIncrement = kIncrementFeet;
    ModelObject* o = SquareAt(1, ActiveModel->firstLayer, true);
    RefreshCommonSelectionState();
    // The first function opens the modal dialog and blocks until it closes; the second drives it
    // meanwhile, so the checks of its fields have to stand in there.
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdSetElevation, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 EXPECT_EQ(d.Text(5), "1'-0\"");
                                 // Feet and inches are parted by a hyphen: "3-0" is 3 feet 0
                                 // inches.
                                 d.SetText(5, "3-0");
                                 d.Click(IDOK);
                               });
    Pump();
    EXPECT_NEAR(ElevationOf(o), 3, 1e-3);
    EXPECT_EQ(Label(), LookupUiText("Object Elevation"));
    // The slider follows the dialog: 3 feet up is step 22 - 3 = 19.
    EXPECT_EQ(ModelSlider.arrowStep, kElevationSliderZero - 3);
    // Without a selection the slider goes back to showing the working elevation, which the cases
    // below set.
    ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 0; });
    RefreshCommonSelectionState();
    const struct {
      // The first hyphen of "-4-0" is the sign and the second parts feet from inches: -4 * 12 =
      // -48, as "10-0" gives 10 * 12 = 120.
      const char* typed;
      float working;  // twelfths afterwards
    } cases[] = {{"10-0", 120}, {"-4-0", -48}};
    for (const auto& c : cases) {
      casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdSetWorkingElevation, 0) ? 1 : 0; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   d.SetText(5, c.typed);
                                   d.Click(IDOK);
                                 });
      Pump();
      EXPECT_FLOAT_EQ(CurrentModelElevation, c.working) << c.typed << ": kept only within 1201 units";
    }
    // The last case was 4 feet below zero, so the arrow stands at step 22 + 4 = 26.
    EXPECT_EQ(ModelSlider.arrowStep, kElevationSliderZero + 4);
    CurrentModelElevation = 0;
  });
}

// Set Working Elevation closed with OK on a value past the slider's reach and recorded
// "Working Elevation" while it kept the old value: it is refused with a range message, the dialog
// stays open with the field's text selected, and Cancel then records nothing.
TEST_F(ModelElevationPaneTest, AWorkingElevationOutOfRangeIsRefusedAndRecordsNothing) {
  Run([&](HWND frame) {
    ShowPane(frame);
    Clear();
    ElevationIncrement = kIncrementFeet;
    CurrentModelElevation = 24;
    PushUndoStateForModeller("(before)");
    // The ring's position is kept besides the label, since it would reveal a new step even if that
    // step carried the same label.
    const int32_t current = ModellerUndoRing.current;
    const std::string before = Label();
    // One value beyond each side of the range would not reach the edge itself: -1201 is the bound,
    // which is excluded.
    for (const char* typed : {"1300-0", "-1201-0", "2000-0"}) {
      std::vector<std::string> told;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
        told.push_back(b.text);
        return IDOK;
      });
      casarix::testing::RunModal(
          [&] { return ModellerCommand(frame, kModelCmdSetWorkingElevation, 0) ? 1 : 0; },
          [&](casarix::testing::DialogDriver& d) {
            d.SetText(5, typed);
            d.Click(IDOK);
            EXPECT_TRUE(IsWindow(d.dialog())) << typed << ": the dialog stays open";
            EXPECT_EQ(GetFocus(), d.Item(5)) << typed << ": the focus back in the field";
            EXPECT_EQ(told.size(), 1u) << typed;
            // The refused OK leaves the modal loop running, so Cancel is needed for RunModal to
            // return.
            d.Click(IDCANCEL);
          });
      // The responder refers to `told`, which ends with this pass of the loop, so it is taken off
      // before then.
      casarix::SetMessageBoxResponder(nullptr);
      Pump();
      ASSERT_EQ(told.size(), 1u) << typed;
      EXPECT_EQ(told[0], LookupUiText("Please re-enter the Working Elevation (value must be greater than -1201 and "
                                      "less than 1201 units)."));
      EXPECT_FLOAT_EQ(CurrentModelElevation, 24) << typed;
      EXPECT_EQ(ModellerUndoRing.current, current) << typed << ": nothing recorded";
      EXPECT_EQ(Label(), before) << typed;
    }
    CurrentModelElevation = 0;
  });
}

}  // namespace
