/*
 * Drives the Measurement Units dialog with scripts and compares what it shows and stores with
 * tables of expected values. Start puts nine values into the active settings and the global
 * defaults, Run opens the dialog and plays a script in it, and Now reads the same nine values
 * back. A plan control is addressed by its number and its defaults twin by that number plus 8, so
 * one set of helpers checks both halves. Since the defaults are globals that outlive a test, the
 * fixture saves them first and restores them at the end.
 */
#include "pages/measurement_units_dialog.h"

#include "core/text/format.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/measurement_defaults.h"
#include "pages/testing/dialog_fixture.h"
#include "core/text/localisation.h"
#include "core/testing/localisation_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using casarix::testing::DialogDriver;

// The design's and the defaults' format choices a test starts from.
struct Units {
  // Readout 3 is English and 4 is metric. In an imperial word the bits 1, 2, 4, 8 and 16 pick
  // whole inches down to sixteenths, 0x20 means feet-inches and 0x40 means fractions, so 112 = 16
  // + 32 + 64 is sixteenths in feet-inches with fractions. The metric words 1, 2 and 4 are metres,
  // centimetres and millimetres. The angle is a count of decimals.
  int16_t readout, imperialWord, metricWord, angle;
  // 1 makes new designs English, 0 makes them metric; the two format words below are kept side by
  // side whichever is in force.
  int32_t defaultToImperial;
  int16_t defaultImperial, defaultMetric, defaultAngle;
  int32_t force;
};

// Saves and restores the global defaults around each test; the tests share the helpers below to
// set, run and read back.
class UnitsDialogTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // The four design fields are saved as zeros because TearDown puts back just the five globals.
    // The values are matched by position, so a new field in Units must take the same place here,
    // in Now and in the tables.
    saved_ = {0, 0, 0, 0, DefaultToImperial, ImperialFormat, MetricFormat, AngleFormat, ForceNewPlanDefaults};
  }
  // The globals are restored before the base class tears down its own state, the reverse of the
  // order in SetUp.
  void TearDown() override {
    DefaultToImperial = saved_.defaultToImperial;
    ImperialFormat = saved_.defaultImperial;
    MetricFormat = saved_.defaultMetric;
    AngleFormat = saved_.defaultAngle;
    ForceNewPlanDefaults = saved_.force;
    EngineDialogTest::TearDown();
  }
  // Writes the variables directly and leaves the preferences file alone, so whatever a test later
  // finds in the file was not put there by this set-up.
  void Start(const Units& u) {
    settings()->readoutSystem = u.readout;
    settings()->imperialFormat = u.imperialWord;
    settings()->metricFormat = u.metricWord;
    settings()->angleFormat = u.angle;
    DefaultToImperial = u.defaultToImperial;
    ImperialFormat = u.defaultImperial;
    MetricFormat = u.defaultMetric;
    AngleFormat = u.defaultAngle;
    ForceNewPlanDefaults = u.force;
  }
  // Reads the live values again on each call, so a result taken after Run shows what the dialog
  // did to them.
  Units Now() const {
    const DesignSettings* s = settings();
    return {s->readoutSystem, s->imperialFormat, s->metricFormat, s->angleFormat, DefaultToImperial,
            ImperialFormat, MetricFormat, AngleFormat, ForceNewPlanDefaults};
  }
  // Returns the dialog's result, 1 after OK and 0 after Cancel, once the script has played.
  static INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
    return RunDialog(kMeasurementUnitsDialogId, MeasurementUnitsDialogProc, script);
  }
  Units saved_{};
};

// Compares field by field; a field added to Units but not here would go unchecked in every test
// that uses Now.
bool operator==(const Units& a, const Units& b) {
  return a.readout == b.readout && a.imperialWord == b.imperialWord && a.metricWord == b.metricWord &&
         a.angle == b.angle && a.defaultToImperial == b.defaultToImperial && a.defaultImperial == b.defaultImperial &&
         a.defaultMetric == b.defaultMetric && a.defaultAngle == b.defaultAngle && a.force == b.force;
}

// What one half of the dialog shows.
struct HalfView {
  // These are list positions, not stored values: readout 3 shows as system 0 and readout 4 as
  // system 1.
  int system, angle;
  const char* label;
  int precision;
  bool englishShown;
  int readout;         // -1 when hidden
  // ViewOf can also give -2, when the English controls are visible but neither radio is checked,
  // which matches no expected view and so fails the test.
  int radio;           // checked radio offset: 0 fractions, 1 decimals, -1 hidden
  bool radiosEnabled;
  const char* firstItem;  // the precision list's first text
};

// Reads one half into a HalfView; offset is 0 for the plan and 8 for the defaults. It leaves
// firstItem null, because ExpectView reads that text from the dialog itself.
HalfView ViewOf(const DialogDriver& d, int offset) {
  HalfView v{};
  v.system = d.State(10 + offset).selection;
  v.angle = d.State(11 + offset).selection;
  // The view holds a bare pointer to the label, so the text has to outlive this call. One static
  // string per half keeps the two labels apart; a second call for the same half replaces the first
  // one's text.
  static std::string label[2];
  label[offset ? 1 : 0] = d.Text(12 + offset);
  v.label = label[offset ? 1 : 0].c_str();
  v.precision = d.State(13 + offset).selection;
  // The visibility of the readout list, control 15, decides for the whole English group;
  // ExpectView checks the readout label, control 14, against the same expectation.
  v.englishShown = d.State(15 + offset).visible;
  v.readout = v.englishShown ? d.State(15 + offset).selection : -1;
  v.radio = !v.englishShown ? -1 : d.Checked(16 + offset) ? 0 : d.Checked(17 + offset) ? 1 : -2;
  v.radiosEnabled = d.State(16 + offset).enabled && d.State(17 + offset).enabled;
  return v;
}

// Checks one half against its expected view. The trace adds the case name and the half to a
// failure, which the table loops could not otherwise tell apart.
void ExpectView(const DialogDriver& d, int offset, const HalfView& want, const std::string& where) {
  HalfView got = ViewOf(d, offset);
  SCOPED_TRACE(where + (offset ? " defaults" : " plan"));
  EXPECT_EQ(got.system, want.system);
  EXPECT_EQ(got.angle, want.angle);
  EXPECT_STREQ(got.label, want.label);
  EXPECT_EQ(got.precision, want.precision);
  EXPECT_EQ(got.englishShown, want.englishShown);
  EXPECT_EQ(d.State(14 + offset).visible, want.englishShown);
  EXPECT_EQ(got.readout, want.readout);
  EXPECT_EQ(got.radio, want.radio);
  // Hidden radios have no meaningful enabled state, so a metric case may give any value for it.
  if (want.englishShown) {
    EXPECT_EQ(got.radiosEnabled, want.radiosEnabled);
  }
  EXPECT_EQ(EngineDialogTest::ItemText(d.dialog(), 13 + offset, 0), want.firstItem);
}

// Checks how stored words become list positions, then cancels and checks that merely opening the
// dialog changed nothing.
TEST_F(UnitsDialogTest, OpensWithTheDesignAndTheDefaults) {
  struct Case {
    const char* name;
    Units start;
    const char* separator;
    HalfView plan, defaults;
    bool force;
    const char* angleItem;  // the second angle text
  };
  const char* whole = "Whole Inches (1\")";
  // Traced for the second case: the plan word 1 is whole inches (position 0) without 0x20, so
  // Inches (1), and without 0x40, so decimals (1), with the radios disabled. The defaults word 8 |
  // 0x20 is eighths (3) and Feet-Inches (0), again with decimals. In the last case 0x40 has no
  // precision bit and shows sixteenths (4).
  const Case cases[] = {
      {"english sixteenths, metric cm defaults", {3, 112, 1, 2, 0, 112, 2, 0, 1}, ".",
       {0, 2, "Precision:", 4, true, 0, 0, true, whole},
       {1, 0, "Readout Format:", 1, false, -1, -1, false, "#.#### m"}, true, "#.#\xB0"},
      {"whole inches, inches, decimals", {3, 1, 1, 0, 1, 8 | 0x20, 4, 4, 0}, ".",
       {0, 0, "Precision:", 0, true, 1, 1, false, whole},
       {0, 4, "Precision:", 3, true, 0, 1, true, whole}, false, "#.#\xB0"},
      {"metric millimetres, comma", {4, 112, 4, 3, 0, 112, 1, 1, 0}, ",",
       {1, 3, "Readout Format:", 2, false, -1, -1, false, "#,#### m"},
       {1, 1, "Readout Format:", 0, false, -1, -1, false, "#,#### m"}, false, "#,#\xB0"},
      {"no precision bit means sixteenths", {3, 0x40, 1, 1, 1, 2 | 0x40, 1, 2, 0}, ".",
       {0, 1, "Precision:", 4, true, 1, 0, true, whole},
       {0, 2, "Precision:", 1, true, 1, 0, true, whole}, false, "#.#\xB0"},
  };
  for (const Case& c : cases) {
    Start(c.start);
    // Set before the dialog opens, since the metric and angle texts are built with this separator:
    // a comma turns #.#### m into #,#### m.
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
    INT_PTR result = Run([&](DialogDriver& d) {
      ExpectView(d, 0, c.plan, c.name);
      ExpectView(d, kUnitsDefaultsOffset, c.defaults, c.name);
      EXPECT_EQ(d.Checked(kUnitsForceDefaults) == BST_CHECKED, c.force) << c.name;
      // Position 1 is one decimal, the first angle text in which the separator can show.
      EXPECT_EQ(ItemText(d.dialog(), 11, 1), c.angleItem) << c.name;
      EXPECT_EQ(ItemText(d.dialog(), 10, 1), "Metric Units") << c.name;
      d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, 0) << c.name;
    // Also proves that a word without a precision bit is displayed as sixteenths but not
    // rewritten.
    EXPECT_TRUE(Now() == c.start) << c.name;
  }
}

// Each case starts from the same values, changes some controls and presses OK; fields that the
// script did not touch must come back as they were.
TEST_F(UnitsDialogTest, OkStoresTheChoices) {
  struct Case {
    const char* name;
    std::function<void(DialogDriver&)> actions;
    Units want;
  };
  const Units start{3, 112, 1, 2, 0, 112, 2, 2, 0};
  // Quarters, Inches and decimals give the plain word 4, with neither 0x20 nor 0x40. The English
  // eighths default gives 8 + 32 + 64 = 104: its flags come from the earlier imperial default 112,
  // and the metric default 2 survives the switch of system.
  const Case cases[] = {
      {"untouched", [](DialogDriver&) {}, start},
      {"plan to metric centimetres", [](DialogDriver& d) { d.Choose(10, 1); d.Choose(13, 1); },
       {4, 112, 2, 2, 0, 112, 2, 2, 0}},
      {"plan quarters, inches, decimals, one decimal",
       [](DialogDriver& d) { d.Choose(13, 2); d.Choose(15, 1); d.Click(17); d.Choose(11, 1); },
       {3, 4, 1, 1, 0, 112, 2, 2, 0}},
      {"defaults to English eighths, forced",
       [](DialogDriver& d) { d.Choose(18, 0); d.Choose(21, 3); d.Choose(19, 4); d.Click(26); },
       {3, 112, 1, 2, 1, 8 | 0x20 | 0x40, 2, 4, 1}},
      {"defaults stay metric, in millimetres", [](DialogDriver& d) { d.Choose(21, 2); },
       {3, 112, 1, 2, 0, 112, 4, 2, 0}},
  };
  for (const Case& c : cases) {
    // The previous case has stored its choices in the same variables, so each case sets them
    // afresh.
    Start(start);
    EXPECT_EQ(Run([&](DialogDriver& d) {
                c.actions(d);
                d.Click(IDOK);
              }),
              1)
        << c.name;
    EXPECT_TRUE(Now() == c.want) << c.name;
    const char* section = "MeasurementEngine";
    // The fallback -9 is not a value that any case expects, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(ReadPreferenceInt(section, "DefaultToImperial", -9), c.want.defaultToImperial) << c.name;
    EXPECT_EQ(ReadPreferenceInt(section, "ForceNewPlanDefaults", -9), c.want.force) << c.name;
    EXPECT_EQ(ReadPreferenceInt(section, "AngleFormat", -9), c.want.defaultAngle) << c.name;
    EXPECT_EQ(ReadPreferenceInt(section, "ImperialFormat", -9), c.want.defaultImperial) << c.name;
    EXPECT_EQ(ReadPreferenceInt(section, "MetricFormat", -9), c.want.defaultMetric) << c.name;
  }
}

// The precision list serves both systems and is refilled on a switch, so the dialog has to
// remember one choice for each: halves (1) must return with English and millimetres (2) with
// metric.
TEST_F(UnitsDialogTest, SwitchingSystemsKeepsBothChoicesAndCancelKeepsEverything) {
  const Units start{3, 112, 1, 2, 1, 112, 1, 2, 0};
  Start(start);
  INT_PTR result = Run([&](DialogDriver& d) {
    d.Choose(13, 0);  // whole inches: no fractions or decimals to choose
    EXPECT_FALSE(d.State(16).enabled);
    EXPECT_FALSE(d.State(17).enabled);
    d.Choose(13, 1);
    EXPECT_TRUE(d.State(16).enabled);
    d.Choose(10, 1);
    EXPECT_FALSE(d.State(16).visible);
    d.Choose(13, 2);  // millimetres
    d.Choose(10, 0);
    EXPECT_EQ(d.State(13).selection, 1);  // halves again
    EXPECT_TRUE(d.State(16).visible);
    d.Choose(10, 1);
    EXPECT_EQ(d.State(13).selection, 2);
    // Changes the defaults half as well, so that Cancel has edits in both halves to discard.
    d.Choose(18, 1);
    d.Click(26);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Now() == start);
  // Getting the fallback back shows that the key is absent from the preferences file.
  EXPECT_EQ(ReadPreferenceInt("MeasurementEngine", "ImperialFormat", -9), -9);  // nothing written
}

// Every shown length changes with the units, so OK leaves nothing selected; Cancel keeps the selection.
TEST_F(UnitsDialogTest, OkDeselectsEverything) {
  DesignRecord* design = ActiveDesign;
  ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr);
  ASSERT_NE(wall, nullptr);
  AppendOutlinePoint(CreatePointAt(0, 0, 0), wall);
  AppendOutlinePoint(CreatePointAt(100, 0, 0), wall);
  AppendObjectToLayer(wall, design->workingFloor);
  // Cancel goes first, and the wall is selected again for each button, so the OK round does not
  // depend on what the first one left.
  for (int button : {IDCANCEL, IDOK}) {
    SetListSelection(design->firstFloor, 1, false);
    // Without this check a selection that never took hold would look like a successful deselection
    // after OK.
    ASSERT_TRUE(IsObjectSelected(wall));
    Run([&](DialogDriver& d) { d.Click(button); });
    EXPECT_EQ(IsObjectSelected(wall), button == IDCANCEL) << button;
  }
}

// Looks for whole texts among all controls, wherever they stand in the dialog.
TEST_F(UnitsDialogTest, TemplateTexts) {
  // Both halves start in English, so that the precision and readout lists hold their English
  // items.
  Start({3, 112, 1, 2, 1, 112, 1, 2, 0});
  Run([](DialogDriver& d) {
    std::vector<std::string> texts;
    for (const casarix::testing::ControlState& s : d.States()) texts.push_back(s.text);
    for (const char* want : {"Current Plan Settings", "New Plan Defaults", "Readout Format:", "Use Fractions",
                             "Use Decimals", "Open existing drawings using new plan defaults", "OK", "Cancel",
                             "NOTE:  The format determines how dimensions appear on the plan and on input items.  "
                             "Any acceptable method for input may be used for entering values (e.g. 1'-1\" is the "
                             "same as 13\")."})
      EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
    char caption[64] = "";
    GetWindowText(d.dialog(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Measurement Units");
    const char* precisions[] = {"Whole Inches (1\")", "Half Inches (1/2\")", "Quarter Inches (1/4\")",
                                "Eighth Inches (1/8\")", "Sixteenth Inches (1/16\")"};
    // The order of the items carries meaning: position i corresponds to the precision bit 1 << i,
    // so position 3 is 8, eighths.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(EngineDialogTest::ItemText(d.dialog(), 13, i), precisions[i]);
    EXPECT_EQ(EngineDialogTest::ItemText(d.dialog(), 15, 0), "Feet-Inches");
    EXPECT_EQ(EngineDialogTest::ItemText(d.dialog(), 15, 1), "Inches");
    d.Click(IDCANCEL);
  });
}

TEST_F(UnitsDialogTest, NothingWithoutADesign) {
  DesignRecord* design = ActiveDesign;
  ActiveDesign = nullptr;
  // An empty system list shows that the dialog procedure did not fill its controls when it had no
  // design.
  Run([](DialogDriver& d) { EXPECT_EQ(SendDlgItemMessage(d.dialog(), 10, CB_GETCOUNT, 0, 0), 0); });
  // Start and Now work on the active design's settings, so the pointer is put back before the test
  // ends.
  ActiveDesign = design;
}


// The names of the two unit systems go through the localisation lookup like every other text of
// the dialog: a catalogue that translates them shows its words in both halves' lists.
TEST_F(UnitsDialogTest, TheSystemNamesAreTranslated) {
  Start({3, 112, 1, 2, 1, 112, 1, 2, 0});
  // The catalogue files have to exist in the folder before InitLocalisation is called on it.
  TempProgramFolder folder;
  folder.Write("local/lang.id", Int32Bytes(2));
  folder.Write("local/CasarixStr_de.lsf",
               StringFileBytes({{"English Units", "Zoll und Fuss"}, {"Metric Units", "Metrisch"}}));
  folder.Write("local/CasarixRes_de.dll", "x");
  ASSERT_NE(InitLocalisation(reinterpret_cast<HINSTANCE>(0x400000), folder.path().c_str(), "CasarixRes", "CasarixStr"),
            nullptr);
  std::vector<std::string> names;
  Run([&names](DialogDriver& d) {
    for (int list : {10, 10 + kUnitsDefaultsOffset})
      for (int i = 0; i < 2; ++i) names.push_back(EngineDialogTest::ItemText(d.dialog(), list, i));
    // Leaves by Cancel, as the names have already been copied into strings that outlive the
    // dialog.
    d.Click(IDCANCEL);
  });
  // The lookup is closed before the comparison, so a mismatch in the names does not leave the
  // translation active for later tests.
  ShutdownLocalisation();
  EXPECT_EQ(names, (std::vector<std::string>{"Zoll und Fuss", "Metrisch", "Zoll und Fuss", "Metrisch"}));
}

}  // namespace
