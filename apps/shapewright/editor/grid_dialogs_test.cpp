// Grid Spacing, Grid Size and Set Zoom answered by the dialog driver through the frame's menu
// commands: what each stores, what it refuses with a message (the dialog staying open with the
// focus in the offending field), and which undo step OK and Cancel leave.
#include "apps/shapewright/editor/grid_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

// Pushed as the current undo step before each dialog run, so that finding this label still on top
// after a refusal or a Cancel shows that nothing was recorded.
constexpr const char* kBefore = "(before)";

// The field is the dialog's control id, written out here as the numbers grid_dialogs.cpp keeps in
// its constants (7 and 8 gridlines, 9 and 10 snap, 30 to 32 nudge), so a renumbered control has to
// be changed in both places.
struct Entry {
  int field;
  const char* text;
};

class GridDialogsTest : public ModellerRunTest {
 protected:
  static std::string Label() { return UndoStepLabel(ModellerUndoRing); }
  // Runs the command's dialog, types the entries and presses OK. With `refusal`, the message is
  // answered, the dialog must still be open with the focus in `refusedField`, and it is then
  // cancelled. The messages told are returned.
  static std::vector<std::string> Answer(HWND frame, int command, std::vector<Entry> entries, const char* refusal,
                                         int refusedField = 0, int press = IDOK) {
    std::vector<std::string> told;
    // The responder holds a reference to the local list above, so it has to be taken off again
    // before this function returns.
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      told.push_back(b.text);
      return IDOK;
    });
    PushUndoStateForModeller(kBefore);
    // Read after the push, so the index belongs to the marker step and any later step shows as a
    // difference.
    const int32_t current = ModellerUndoRing.current;
    bool opened = false;
    casarix::testing::RunModal([&] { return ModellerCommand(frame, command, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 // The expectations in this callback count only if it runs. The
                                 // flag makes a command that opens no dialog fail instead of
                                 // passing unnoticed.
                                 opened = true;
                                 for (const Entry& e : entries) d.SetText(e.field, e.text);
                                 d.Click(press);
                                 // An accepted OK or a Cancel has already ended the dialog. Only a
                                 // refused one is still open and needs the Cancel below to let the
                                 // modal run finish.
                                 if (!refusal) return;
                                 EXPECT_TRUE(IsWindow(d.dialog())) << "the dialog stays open";
                                 EXPECT_EQ(GetFocus(), d.Item(refusedField)) << "the focus in the offending field";
                                 d.Click(IDCANCEL);
                               });
    casarix::SetMessageBoxResponder(nullptr);
    Pump();
    EXPECT_TRUE(opened) << "the command opens its dialog";
    // A refused run also ends by Cancel, so both cases must leave the marker step current. After
    // an accepted OK the caller checks the label itself.
    if (refusal || press == IDCANCEL) {
      EXPECT_EQ(ModellerUndoRing.current, current) << "nothing recorded";
      EXPECT_EQ(Label(), kBefore);
    }
    return told;
  }
};

TEST_F(GridDialogsTest, GridSpacingStoresTheSpacingsOrRefusesWithTheRangeMessage) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;  // feet and inches: "12-0" is 12 feet
    const char* refusal;
    int refusedField;
    // Expected values of the first field of each pair, in feet. For a refused case they are the
    // values set before the run: 1 foot and 1/12 foot, which is one inch.
    float gridline, snap;
  };
  const Case cases[] = {
      {"a gridline of 12 feet", {{7, "12-0"}, {8, "12-0"}}, nullptr, 0, 12, 1 / 12.0f},
      {"a gridline past 500 feet", {{7, "600-0"}}, "Please re-enter the values for Gridline Spacing (value may not exceed 500).", 7, 1, 1 / 12.0f},
      {"a snap grid past 500 feet", {{10, "501-0"}}, "Please re-enter the values for Snap Grid Spacing (value may not exceed 500).", 10, 1, 1 / 12.0f},
      {"a gridline of 0", {{8, "0"}}, "Please re-enter the values for Gridline Spacing (value must be greater than 0).", 8, 1, 1 / 12.0f},
      {"a snap grid of 0", {{9, "0"}}, "Please re-enter the values for Snap Grid Spacing (value must be greater than 0).", 9, 1, 1 / 12.0f},
      {"a nudge distance of nothing", {{31, "x"}}, "Please re-enter the values for Nudge Distance (value must be greater than 0).", 31, 1, 1 / 12.0f},
      {"500 feet and a snap of 6 inches", {{7, "500-0"}, {9, "6"}}, nullptr, 0, 500, 0.5f},
  };
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Reset for each case, because an accepted one leaves its own values behind. The refused
      // cases then also prove that no spacing is stored until every check has passed.
      for (int i = 0; i < 2; ++i) s->Set<float>(ModelField::kGridSpacing + 4 * i, 1.0f);
      for (int i = 0; i < 2; ++i) s->Set<float>(ModelField::kSnapSpacing + 4 * i, 1 / 12.0f);
      const std::vector<std::string> told = Answer(frame, kModelCmdGridSpacing, c.entries, c.refusal, c.refusedField);
      if (c.refusal) {
        // Exactly one message, since the checks stop at the first field that fails.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], LookupUiText(c.refusal));
      } else {
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(Label(), LookupUiText("Grid Spacing")) << "OK records the step once";
      }
      EXPECT_FLOAT_EQ(s->F(ModelField::kGridSpacing), c.gridline);
      EXPECT_FLOAT_EQ(s->F(ModelField::kSnapSpacing), c.snap);
    }
  });
}

TEST_F(GridDialogsTest, GridSpacingShowsAndStoresTheChosenNudgeDistance) {
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    s->Set<int16_t>(kNudgeChoiceField, 2);
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdGridSpacing, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 // Radio 21 is the second of 20 to 22 and so stands for choice 2.
                                 EXPECT_EQ(d.Checked(21), static_cast<UINT>(BST_CHECKED)) << "the chosen one shown";
                                 EXPECT_EQ(d.Text(7), "1'-0\"") << "in the design's units";
                                 // The fill writes field 7 last, and that is what leaves the focus
                                 // there. Another order of writing would move it.
                                 EXPECT_EQ(GetFocus(), d.Item(7));
                                 // A bare number is read as inches here: 9 inches are 9 / 12 =
                                 // 0.75 feet, the value expected below.
                                 d.SetText(32, "9");
                                 d.Click(22);
                                 d.Click(IDOK);
                               });
    Pump();
    EXPECT_EQ(s->I16(kNudgeChoiceField), 3);
    // Three floats of 4 bytes lie side by side, so offset 8 is the third distance, the one typed
    // into field 32.
    EXPECT_FLOAT_EQ(s->F(kNudgeDistancesField + 8), 0.75f);
    EXPECT_FLOAT_EQ(s->F(ModelField::kNudgeDistance), 0.75f) << "the active distance is the chosen one";
    // Cancel changes nothing.
    Answer(frame, kModelCmdGridSpacing, {{32, "2-0"}}, nullptr, 0, IDCANCEL);
    EXPECT_FLOAT_EQ(s->F(kNudgeDistancesField + 8), 0.75f);
    s->Set<int16_t>(kNudgeChoiceField, 1);
    s->Set<float>(ModelField::kNudgeDistance, 0.25f);
  });
}

TEST_F(GridDialogsTest, GridSizeKeepsTheSizeWithinTheUnitsRange) {
  struct Case {
    const char* name;
    // Also decides the units: any value but 0 switches the design to metric for that case.
    int16_t metricPrecision;  // 0: an English design at its own precision
    const char* width;
    const char* refusal;  // null: accepted
    // Feet or decimetres: 20 metres are stored as 200. A refused case keeps the 30 set before the
    // run.
    float stored;         // design units
  };
  const char* feet = "Please re-enter the values for Grid Size (value must be no less than 1', and may not exceed 250').";
  const char* metres =
      "Please re-enter the values for Grid Size (value must be no less than 1 meter, and may not exceed 25 meters).";
  const Case cases[] = {
      {"half a foot", 0, "0-6", feet, 30},
      {"250 feet", 0, "250-0", nullptr, 250},
      {"251 feet", 0, "251-0", feet, 30},
      {"30 metres at two decimals", 5060, "30", metres, 30},
      {"20 metres at two decimals", 5060, "20", nullptr, 200},
      {"300 decimetres in whole units", 5058, "300", nullptr, 300},
  };
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    const int16_t precision = s->I16(ModelField::kPrecisionChoice);
    // The units and the display unit are globals outside the settings, so they are put back by
    // hand at the end, or later tests would run in metric.
    const int16_t display = MetricDisplayUnit;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ModellerMetricUnits = c.metricPrecision != 0;
      MetricDisplayUnit = kDisplayMetres;
      s->Set<int16_t>(ModelField::kPrecisionChoice, c.metricPrecision ? c.metricPrecision : precision);
      // 30 is within range in each case, as 30 feet or as 30 decimetres (3 metres), so only the
      // typed width can be refused. The untouched depth of 30 also gives the 15 expected for the
      // front plane.
      for (int i = 0; i < 3; ++i) s->Set<float>(ModelField::kGridSize + 4 * i, 30.0f);
      const std::vector<std::string> told = Answer(frame, kModelCmdGridSize, {{8, c.width}}, c.refusal, 8);
      if (c.refusal) {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], LookupUiText(c.refusal));
      } else {
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(Label(), LookupUiText("Grid Size"));
        EXPECT_FLOAT_EQ(s->F(kDrawPlaneOriginX), ModelDesignToPoints(c.stored / 2, s)) << "the side plane at half";
        EXPECT_FLOAT_EQ(s->F(kDrawPlaneOriginZ), -ModelDesignToPoints(15, s)) << "the front plane at minus half";
      }
      EXPECT_NEAR(s->F(ModelField::kGridSize), c.stored, 1e-3);
    }
    ModellerMetricUnits = false;
    MetricDisplayUnit = display;
    s->Set<int16_t>(ModelField::kPrecisionChoice, precision);
    for (int i = 0; i < 3; ++i) s->Set<float>(ModelField::kGridSize + 4 * i, 30.0f);
    // Accepted sizes were applied as well as stored, so the restored size has to be applied too.
    ApplyGridSize(s);
  });
}

TEST_F(GridDialogsTest, SetZoomTakesAWholePercentageHeldToTheViewsRange) {
  struct Case {
    const char* typed;
    float zoom;
  };
  // 3 percent is raised to 0.05 and 2000 percent cut to 10. A text without a number reads as 0 and
  // so also ends at 0.05.
  const Case cases[] = {{"3", 0.05f}, {"2000", 10.0f}, {"150", 1.5f}, {"none", 0.05f}};
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    s->Set<float>(ModelField::kZoom, 0.25f);
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdSetZoom, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 // The fill adds a half before cutting to an integer: 0.25 * 100 +
                                 // 0.5 = 25.5 shows as 25.
                                 EXPECT_EQ(d.Text(6), "25") << "a zoom of 0.25 opens as 25";
                                 d.Click(IDCANCEL);
                               });
    EXPECT_FLOAT_EQ(s->F(ModelField::kZoom), 0.25f) << "Cancel changes nothing";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      // A zoom out of range is clamped without a message, unlike the grid values, so no case
      // expects a refusal.
      EXPECT_TRUE(Answer(frame, kModelCmdSetZoom, {{6, c.typed}}, nullptr).empty());
      EXPECT_FLOAT_EQ(s->F(ModelField::kZoom), c.zoom);
    }
    s->Set<float>(ModelField::kZoom, 1.0f);
  });
}

// The elevation is stored in design units; the view's turning point gets it in model units
// times the zoom, as the design view keeps that point, so at zoom 2 it lies twice as far.
TEST_F(GridDialogsTest, SetRotationElevationMovesTheTurningPointByTheZoom) {
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    // The turning point is a global that the dialog writes beside the settings, so it is saved
    // here and restored at the end.
    const float kept = RotationOrigin[1];
    for (const float zoom : {1.0f, 2.0f}) {
      SCOPED_TRACE(zoom);
      s->Set<float>(ModelField::kZoom, zoom);
      // Starts each pass away from 6, so the second pass cannot succeed on the value left by the
      // first.
      s->Set<float>(ModelField::kRotationElevation, 4.0f);
      Answer(frame, kModelCmdRotationElevation, {{5, "6-0"}}, nullptr);
      EXPECT_FLOAT_EQ(s->F(ModelField::kRotationElevation), 6);
      EXPECT_FLOAT_EQ(RotationOrigin[1], -ModelDesignToPoints(6, s) * zoom);
      // Has to be checked before the next run, which pushes the marker step again.
      EXPECT_EQ(Label(), LookupUiText("Set Origin Elevation"));
      Answer(frame, kModelCmdRotationElevation, {{5, "9-0"}}, nullptr, 0, IDCANCEL);
      EXPECT_FLOAT_EQ(s->F(ModelField::kRotationElevation), 6) << "Cancel changes nothing";
    }
    s->Set<float>(ModelField::kZoom, 1.0f);
    RotationOrigin[1] = kept;
  });
}

// Each procedure is idle without settings: nothing opens.
TEST_F(GridDialogsTest, NothingOpensWithoutSettings) {
  EXPECT_FALSE(ShowGridSpacingDialog(nullptr));
  EXPECT_FALSE(ShowGridSizeDialog(nullptr));
  EXPECT_FALSE(ShowSetZoomDialog(nullptr));
  EXPECT_FALSE(ShowRotationElevationDialog(nullptr));
}

}  // namespace
