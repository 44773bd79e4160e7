// The design-wide settings dialogs driven as a user drives them: values typed at each bound and
// one past it, in English and metric designs, refusals that keep the dialog open and the old
// value, and what OK and Cancel leave in the design.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/geometry/plan_zoom.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "pages/camera_dialogs.h"
#include "pages/ceiling_dimension_dialogs.h"
#include "services/dialog_fields.h"
#include "pages/grid_properties_sheet.h"
#include "pages/lot_size_dialog.h"
#include "pages/testing/dialog_fixture.h"
#include "pages/zoom_dialogs.h"
#include "plan/plan_settings.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/msgbox.h"
#include "platform/image/image.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/window_golden.h"

namespace {

using casarix::testing::DialogDriver;

std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "golden"; }

class SettingsDialogsTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    UseEnglish();
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    casarix::ClearBeepLog();
    ViewTransform.tiltAngle = 90.0f;
    ViewTransform.rotationAngle = 0.0f;
    ViewTransform.perspective = 0;
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    casarix::ClearCommonDialogScript();
    ResetViewTransform();
    EngineDialogTest::TearDown();
  }
  void UseEnglish() {
    settings()->readoutSystem = kReadoutEnglish;
    settings()->imperialFormat = kImperialSixteenths;
  }
  void UseMetric() {
    settings()->readoutSystem = kReadoutMetric;
    settings()->metricFormat = kMetricCentimetres;
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  static INT_PTR Run(const std::function<INT_PTR()>& open, const std::function<void(DialogDriver&)>& script) {
    return casarix::testing::RunModal(open, script);
  }
  // OK, and when it was refused (the dialog still open) Cancel as well; true when OK took it.
  static bool OkOrCancel(DialogDriver& d) {
    d.Click(IDOK);
    if (!IsWindowVisible(d.dialog())) return true;
    d.Click(IDCANCEL);
    return false;
  }
  // The page of the sheet that holds the control.
  static HWND PageWith(DialogDriver& d, int control) {
    for (HWND p = GetWindow(d.dialog(), GW_CHILD); p; p = GetWindow(p, GW_HWNDNEXT))
      if (GetDlgItem(p, control)) return p;
    return nullptr;
  }
  casarix::MessageBoxAnswerer saved_;
};

// ----- Grid Properties -----

TEST_F(SettingsDialogsTest, GridSpacingsAreKeptBetweenTheSmallestStepAndFiveHundredInches) {
  struct Case {
    bool metric;
    const char* typed;
    bool taken;
    float stored;  // inches
  } const cases[] = {
      {false, "2'", true, 24.0f},     {false, "0", true, 0.0625f}, {false, "500\"", true, 500.0f},
      {false, "600\"", true, 500.0f}, {false, "abc", false, 12.0f}, {true, "0", true, 0.3937f},
      {true, "50cm", true, 50.0f / 2.54f}, {true, "20m", true, 500.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    c.metric ? UseMetric() : UseEnglish();
    settings()->gridSpacing[0] = settings()->gridSpacing[1] = 12.0f;
    settings()->snapIncrement[0] = settings()->snapIncrement[1] = 1.0f;
    casarix::ClearMessageBoxLog();
    bool taken = false;
    const INT_PTR result = Run([] { return ShowGridPropertiesSheet(); }, [&](DialogDriver& d) {
      HWND page = PageWith(d, 7);
      ASSERT_NE(page, nullptr);
      SetDlgItemText(page, 7, c.typed);
      SetDlgItemText(page, 10, c.typed);
      taken = OkOrCancel(d);
    });
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(result != 0, c.taken);
    EXPECT_NEAR(settings()->gridSpacing[0], c.stored, 0.01f);
    EXPECT_NEAR(settings()->snapIncrement[1], c.taken ? c.stored : 1.0f, 0.01f);
    EXPECT_NEAR(settings()->gridSpacing[1], 12.0f, 0.001f) << "an untouched spacing stays";
    EXPECT_EQ(Messages().size(), c.taken ? 0u : 1u);
  }
}

TEST_F(SettingsDialogsTest, GridStyleAndMinorLinesChangeOnlyOnOk) {
  struct Case {
    int16_t before;
    int click;  // 0: none
    bool ok;
    int16_t after;
    UINT dots, lines;  // as the page opens
  } const cases[] = {
      {1, 3000, true, 2, BST_UNCHECKED, BST_CHECKED},  {2, 3001, true, 1, BST_CHECKED, BST_UNCHECKED},
      {1, 3000, false, 1, BST_UNCHECKED, BST_CHECKED}, {7, 0, true, 7, BST_UNCHECKED, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before * 10000 + c.click);
    settings()->gridStyle = c.before;
    ShowMinorGridLines(settings()) = 1;
    Run([] { return ShowGridPropertiesSheet(); }, [&](DialogDriver& d) {
      casarix::InjectClick(GetDlgItem(PageWith(d, 50), 50), VK_LBUTTON, 4, 4);  // minor lines off
      d.Settle();
      d.Click(0x3021);  // the "Grid Style" tab
      HWND style = PageWith(d, 3000);
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(IsDlgButtonChecked(style, 3000), c.dots);
      EXPECT_EQ(IsDlgButtonChecked(style, 3001), c.lines);
      if (c.click) {
        casarix::InjectClick(GetDlgItem(style, c.click), VK_LBUTTON, 4, 4);
        d.Settle();
      }
      d.Click(c.ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(settings()->gridStyle, c.after);
    EXPECT_EQ(ShowMinorGridLines(settings()), c.ok ? 0 : 1);
  }
}

TEST_F(SettingsDialogsTest, GridStylePreviewLooksAsItsGolden) {
  for (int16_t style : {int16_t(1), int16_t(2)}) {
    settings()->gridStyle = style;
    Run([] { return ShowGridPropertiesSheet(); }, [&](DialogDriver& d) {
      d.Click(0x3021);
      HWND preview = GetDlgItem(PageWith(d, 3002), 3002);
      ASSERT_NE(preview, nullptr);
      RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      int w = 0, h = 0;
      const std::vector<uint32_t> image = casarix::CaptureScreenImage(preview, &w, &h);
      casarix::testing::ExpectWindowPicture(GoldenFolder(), style == 1 ? "grid_style_lines.png" : "grid_style_dots.png",
                                            image, w, h);
      d.Click(IDCANCEL);
    });
  }
}

// ----- zooms and the plan scale -----

TEST_F(SettingsDialogsTest, PlanZoomIsAPercentageOfTheScalesNominalZoom) {
  struct Case {
    bool metric;
    bool topView;
    int16_t scale;
    float shownZoom;
    const char* shown;
    const char* typed;
    float stored;  // the view's zoom and the current zoom; < 0: refused, unchanged
  } const cases[] = {
      {false, true, 9, 0.75f, "100", "200", 1.5f},
      {false, true, 8, 0.375f, "100", "50", 0.1875f},
      {true, true, 10, 1.8f, "100", "100", 1.8f},
      {false, true, 9, 0.75f, "100", "1", -2.0f},  // below the smallest: the smallest, after the nominal zoom
      {false, true, 9, 0.75f, "100", "many", -1.0f},
      {false, false, 9, 0.5f, "67", "1", 0.05f * 0.75f},  // side views bound the percentage before it
      {false, false, 11, 1.5f, "100", "100", 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.topView ? " top" : " side"));
    c.metric ? UseMetric() : UseEnglish();
    ViewTransform.tiltAngle = c.topView ? 90.0f : 0.0f;
    settings()->zoomOptionValue = c.scale;
    float& viewZoom = c.topView ? settings()->zoomValueA : settings()->zoomValueB;
    viewZoom = c.shownZoom;
    settings()->planZoom = 0.6f;
    casarix::ClearMessageBoxLog();
    bool taken = false;
    Run([this] { return (INT_PTR)ShowPlanZoomDialog(settings()); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(6), c.shown);
      d.Type(c.typed);
      taken = OkOrCancel(d);
    });
    if (c.stored == -1.0f) {
      EXPECT_FALSE(taken);
      EXPECT_FLOAT_EQ(viewZoom, c.shownZoom);
      EXPECT_FLOAT_EQ(settings()->planZoom, 0.6f);
      EXPECT_EQ(Messages().size(), 1u);
      continue;
    }
    const float want = c.stored == -2.0f ? GetMinViewZoom() : c.stored;
    EXPECT_TRUE(taken);
    EXPECT_NEAR(viewZoom, want, 1e-5f);
    EXPECT_NEAR(settings()->planZoom, want, 1e-5f);
  }
  EXPECT_FALSE(ShowPlanZoomDialog(nullptr));
}

TEST_F(SettingsDialogsTest, PlanScaleRescalesTheZoomsSoThePercentageStays) {
  struct Case {
    bool metric;
    int16_t from, to;
    double factor;
    const char* firstLabel;
  } const cases[] = {{false, 9, 8, 0.5, "1/8\" = 1'"}, {false, 9, 11, 2.0, "1/8\" = 1'"},
                     {true, 9, 8, 0.5, "1 : 100"},     {true, 9, 11, 5.0, "1 : 100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    c.metric ? UseMetric() : UseEnglish();
    settings()->zoomOptionValue = c.from;
    settings()->zoomValueA = 0.75f;
    settings()->zoomValueB = 0.5f;
    settings()->planZoom = 0.75f;
    const int32_t percent = ZoomPercentage(settings(), settings()->zoomValueA);
    Run([this] { return (INT_PTR)ShowPlanScaleDialog(settings()); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(8), c.firstLabel);
      EXPECT_EQ(d.Checked(c.from), BST_CHECKED);
      d.Click(c.to);
      EXPECT_EQ(d.Checked(c.to), BST_CHECKED);
      EXPECT_EQ(d.Checked(c.from), BST_UNCHECKED);
      d.Click(IDOK);
    });
    EXPECT_EQ(settings()->zoomOptionValue, c.to);
    EXPECT_NEAR(settings()->zoomValueA, 0.75 * c.factor, 1e-5);
    EXPECT_NEAR(settings()->zoomValueB, 0.5 * c.factor, 1e-5);
    EXPECT_NEAR(settings()->planZoom, 0.75 * c.factor, 1e-5);
    EXPECT_NEAR(ZoomPercentage(settings(), settings()->zoomValueA), percent, 1) << "the zoom dialog shows the same";
  }
  // Cancel keeps the scale and the zooms.
  settings()->zoomOptionValue = 9;
  Run([this] { return (INT_PTR)ShowPlanScaleDialog(settings()); }, [](DialogDriver& d) {
    d.Click(10);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(settings()->zoomOptionValue, 9);
}

// ----- Drawing Scale -----

// The scale-model printing mode for one test: the plan scale command's dialog is the drawing scale.
struct ScaleModelPrinting {
  ScaleModelPrinting() { ScaleModelPrintingMode = true; }
  ~ScaleModelPrinting() { ScaleModelPrintingMode = false; }
};

// A new design's drawing scale (1 inch on paper for 1/36 inch, which is not its plan scale of 36),
// the view reference point at (10, 10) and one object with a point at (30, 50) on the working floor.
ObjectRecord* StartDrawingScale(DesignSettings* s) {
  s->planScale = 36.0f;
  s->scaleUnit = UnitInches;
  s->unitKind = UnitInches;
  s->scaleFirstValue = 1.0f;
  s->scaleSecondValue = 1.0f / 36.0f;
  s->scaleOptionFlag = 0;
  s->viewReference[0] = 10.0f;
  s->viewReference[1] = 0.0f;
  s->viewReference[2] = 10.0f;
  LayerRecord* floor = ActiveDesign->workingFloor;
  while (floor->firstObject) FreeObject(floor->firstObject);
  return plan_testing::MakeOutline(ObjectKind::Detail, {{30, 50}, {70, 50}}, false, floor);
}

// The drawing-scale dialog never reached the rescale of the model: with "Scale Objects" checked a
// new plan scale left every object where it was, so that the objects stood for lengths twice as
// long. Now OK works out the plan scale and, with the box checked, rescales the model about the
// view reference point; the length it stands for is kept in the design's unit, which stays.
TEST_F(SettingsDialogsTest, DrawingScaleRescalesTheObjectsOnlyWithScaleObjectsChecked) {
  ScaleModelPrinting mode;
  struct Case {
    const char* what;
    bool scaleObjects;
    const char* standsFor;  // typed over the shown 36, null to leave it
    int unitPosition;       // chosen in its unit list
    bool ok;                // else Cancel
    float planScale, factor, storedSecond;
  } const cases[] = {
      {"scaled", true, "72", 0, true, 72.0f, 0.5f, 72.0f},
      {"not scaled", false, "72", 0, true, 72.0f, 1.0f, 72.0f},
      {"in feet", true, "6", 1, true, 72.0f, 0.5f, 72.0f},
      {"smaller", true, "18", 0, true, 18.0f, 2.0f, 18.0f},
      {"untouched", true, nullptr, 0, true, 36.0f, 1.0f, 36.0f},
      {"cancelled", true, "72", 0, false, 36.0f, 1.0f, 1.0f / 36.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* o = StartDrawingScale(settings());
    const bool taken = Run([this] { return (INT_PTR)ShowPlanScaleDialog(settings()); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(6), "1");
      EXPECT_EQ(d.Text(8), "36") << "the plan's own scale, not the 1/36 a new design keeps";
      EXPECT_EQ(SendDlgItemMessage(d.dialog(), 7, CB_GETCURSEL, 0, 0), 0);
      EXPECT_EQ(SendDlgItemMessage(d.dialog(), 9, CB_GETCURSEL, 0, 0), 0);
      EXPECT_EQ(d.Checked(10), BST_UNCHECKED);
      if (c.standsFor) d.SetText(8, c.standsFor);
      if (c.unitPosition) d.Choose(9, c.unitPosition);
      if (c.scaleObjects) d.Click(10);
      d.Click(c.ok ? IDOK : IDCANCEL);
    }) != 0;
    EXPECT_EQ(taken, c.ok);
    EXPECT_FLOAT_EQ(settings()->planScale, c.planScale);
    EXPECT_FLOAT_EQ(settings()->scaleSecondValue, c.storedSecond);
    EXPECT_EQ(settings()->unitKind, UnitInches) << "the design's lengths stay in its unit";
    EXPECT_EQ(settings()->scaleOptionFlag, c.ok && c.scaleObjects ? 1 : 0);
    // Each point's distance from the view reference point (10, 10) times the factor.
    EXPECT_FLOAT_EQ(o->firstPoint->position[0], 10.0f + 20.0f * c.factor);
    EXPECT_FLOAT_EQ(o->firstPoint->position[2], 10.0f + 40.0f * c.factor);
    EXPECT_FLOAT_EQ(o->firstPoint->next->position[0], 10.0f + 60.0f * c.factor);
  }
}

// What the dialog shows: the two values kept when they say the plan's scale, each unit list of
// the eight UnitKind names in code order, through the localisation lookup; without the
// scale-model printing mode the command shows the print scales as before.
TEST_F(SettingsDialogsTest, DrawingScaleShowsTheKeptValuesInTheirUnitsOnlyInScaleModelPrinting) {
  StartDrawingScale(settings());
  settings()->scaleUnit = UnitCentimetres;
  settings()->scaleFirstValue = 2.54f;  // an inch, near enough
  settings()->scaleSecondValue = 36.0f;
  settings()->scaleOptionFlag = 1;
  Run([this] { return (INT_PTR)ShowPlanScaleDialog(settings()); }, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(8), "1/8\" = 1'") << "the print scales";
    EXPECT_EQ(d.Item(6), nullptr);
    d.Click(IDCANCEL);
  });
  ScaleModelPrinting mode;
  TempProgramFolder folder;
  folder.Write("local/lang.id", Int32Bytes(2));
  folder.Write("local/CasarixStr_de.lsf", StringFileBytes({{"Feet", "Fuss"}, {"Meters", "Meter"}}));
  folder.Write("local/CasarixRes_de.dll", "x");
  ASSERT_NE(InitLocalisation(reinterpret_cast<HINSTANCE>(0x400000), folder.path().c_str(), "CasarixRes", "CasarixStr"),
            nullptr);
  std::vector<std::string> paperUnits, worldUnits;
  Run([this] { return (INT_PTR)ShowPlanScaleDialog(settings()); }, [&](DialogDriver& d) {
    for (int i = 0; i < 9; ++i) {
      paperUnits.push_back(ItemText(d.dialog(), 7, i));
      worldUnits.push_back(ItemText(d.dialog(), 9, i));
    }
    EXPECT_EQ(d.Text(6), "2.54");
    EXPECT_EQ(SendDlgItemMessage(d.dialog(), 7, CB_GETCURSEL, 0, 0), UnitCentimetres - 1);
    EXPECT_EQ(d.Text(8), "36");
    EXPECT_EQ(d.Checked(10), BST_CHECKED);
    d.Click(IDCANCEL);
  });
  ShutdownLocalisation();
  const std::vector<std::string> names = {"Inches",      "Fuss",        "Yards",      "Miles", "Millimeters",
                                          "Centimeters", "Decimeters", "Meter", "<none>"};
  EXPECT_EQ(paperUnits, names);
  EXPECT_EQ(worldUnits, names);
}

// Lengths that are no numbers, or that give no plan scale, are refused with a message: the dialog
// stays open and nothing of the design changes.
TEST_F(SettingsDialogsTest, DrawingScaleRefusesLengthsThatGiveNoScale) {
  ScaleModelPrinting mode;
  const char* notANumber = "Please enter the length as a number.";
  const char* noScale =
      "These two lengths give no drawing scale. Please enter a length on paper other than 0, and lengths that are "
      "not too far apart.";
  struct Case {
    const char* paper;
    const char* standsFor;
    const char* message;
  } const cases[] = {
      {"abc", "36", notANumber}, {"1", "x", notANumber},  {"0", "36", noScale},
      {"1", "0", noScale},       {"1", "1e40", noScale}, {"1", "0.0000001", noScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " = " + c.standsFor);
    ObjectRecord* o = StartDrawingScale(settings());
    casarix::ClearMessageBoxLog();
    bool taken = true;
    Run([this] { return (INT_PTR)ShowPlanScaleDialog(settings()); }, [&](DialogDriver& d) {
      d.SetText(6, c.paper);
      d.SetText(8, c.standsFor);
      d.Click(10);
      taken = OkOrCancel(d);
    });
    EXPECT_FALSE(taken);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_FLOAT_EQ(settings()->planScale, 36.0f);
    EXPECT_FLOAT_EQ(settings()->scaleFirstValue, 1.0f);
    EXPECT_FLOAT_EQ(settings()->scaleSecondValue, 1.0f / 36.0f);
    EXPECT_EQ(settings()->scaleOptionFlag, 0);
    EXPECT_FLOAT_EQ(o->firstPoint->position[0], 30.0f);
  }
}

TEST_F(SettingsDialogsTest, ElevationZoomStaysWithinFivePercentAndFiveHundred) {
  struct Case {
    float before;
    const char* shown;
    const char* typed;
    float stored;
  } const cases[] = {{1.0f, "100", "600", 5.0f}, {1.0f, "100", "500", 5.0f}, {2.0f, "200", "2", 0.05f},
                     {0.0f, "100", "5", 0.05f},  {1.0f, "100", "150", 1.5f}, {1.5f, "150", "x", 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    settings()->viewValue3D = c.before;
    Run([this] { return (INT_PTR)ShowElevationZoomDialog(settings()); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(6), c.shown);
      d.Type(c.typed);
      OkOrCancel(d);
    });
    EXPECT_FLOAT_EQ(settings()->viewValue3D, c.stored);
  }
}

// ----- camera heights and elevations -----

TEST_F(SettingsDialogsTest, CameraHeightsAboveZeroAreTakenByTheCamerasMode) {
  struct Case {
    bool walk;  // the walk-through dialog, else the fly-around one
    int16_t mode;
    const char* caption;
    const char* typed;
    bool refused;
  } const cases[] = {
      {true, 1, "Walk-Through Elevation", "6'", false}, {true, 1, "Walk-Through Elevation", "0", true},
      {true, 1, "Walk-Through Elevation", "-3'", true}, {true, 1, "Walk-Through Elevation", "eye", true},
      {false, 2, "Fly-Around Altitude", "100'", false}, {false, 3, "Aerial Altitude", "150'", false},
      {false, 3, "Aerial Altitude", "0", true},         {false, 1, "Fly-Around Altitude", "100'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + c.typed);
    DesignSettings* s = settings();
    s->viewingMethod = c.mode;
    s->eyeElevation = 96.0f, s->flyDistance = 2000.0f, s->aerialDistance = 2400.0f;
    casarix::ClearBeepLog();
    bool taken = false;
    std::string caption;
    Run([&] { return (INT_PTR)(c.walk ? ShowWalkThroughElevationDialog(s) : ShowFlyAroundAltitudeDialog(s)); },
        [&](DialogDriver& d) {
          char text[64];
          GetWindowText(d.dialog(), text, sizeof text);
          caption = text;
          d.Type(c.typed);
          taken = OkOrCancel(d);
        });
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(taken, !c.refused);
    EXPECT_EQ(casarix::BeepLog().size(), c.refused ? 1u : 0u);
    bool valid = false;
    const float typed = c.refused ? 0.0f : DesignToPlanPoints(ParseLengthText(c.typed, s, &valid), s, 0);
    const bool walkStores = c.walk && !c.refused, flyStores = !c.walk && !c.refused && c.mode == 2,
               aerialStores = !c.walk && !c.refused && c.mode == 3;
    EXPECT_FLOAT_EQ(s->eyeElevation, walkStores ? typed : 96.0f);
    EXPECT_FLOAT_EQ(s->flyDistance, flyStores ? typed : 2000.0f);
    EXPECT_FLOAT_EQ(s->aerialDistance, aerialStores ? typed : 2400.0f);
  }
}

TEST_F(SettingsDialogsTest, WorkingElevationStaysStrictlyWithin1201Inches) {
  struct Case {
    bool metric;
    const char* typed;
    bool taken;
    float stored;
  } const cases[] = {{false, "100'", true, 1200.0f},   {false, "100'1\"", true, 0.0f}, {false, "-100'", true, -1200.0f},
                     {false, "-100'1\"", true, 0.0f},  {false, "level", false, 0.0f},  {true, "30m", true, 1181.1f},
                     {true, "31m", true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    c.metric ? UseMetric() : UseEnglish();
    settings()->workingElevation = 0.0f;
    bool taken = false;
    Run([] { return (INT_PTR)ShowWorkingElevationDialog(); }, [&](DialogDriver& d) {
      d.Type(c.typed);
      taken = OkOrCancel(d);
    });
    EXPECT_EQ(taken, c.taken);
    EXPECT_NEAR(settings()->workingElevation, c.stored, 0.1f);
  }
}

TEST_F(SettingsDialogsTest, SetElevationJudgesWhatTheSelectionCanDo) {
  LayerRecord* floor = ActiveDesign->workingFloor;
  ObjectRecord* box = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {50, 0}, {50, 50}}, true, floor);
  ObjectRecord* tree = plan_testing::MakeOutline(ObjectKind::Plant, {{80, 0}, {90, 0}, {90, 10}}, true, floor);
  ObjectRecord* wall = plan_testing::MakeOutline(ObjectKind::Wall, {{0, 100}, {100, 100}}, false, floor);
  struct Case {
    std::vector<ObjectRecord*> selected;
    std::vector<ObjectRecord*> floating;
    int16_t state;
    UINT check;
    bool boxEnabled, editEnabled;
    bool clickBox;
    int16_t afterOk;
  } const cases[] = {
      {{}, {}, -1, BST_UNCHECKED, false, true, false, 0},
      {{wall}, {}, -1, BST_UNCHECKED, false, true, false, 0},
      {{box, tree, wall}, {}, 0, BST_UNCHECKED, true, true, false, 0},
      {{box, tree}, {box, tree}, 1, BST_CHECKED, true, false, false, 1},
      {{box, tree}, {box}, 2, BST_INDETERMINATE, true, false, false, 0},
      {{box, tree}, {box}, 2, BST_INDETERMINATE, true, false, true, 1},
      {{box, tree}, {box, tree}, 1, BST_CHECKED, true, false, true, 0},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    for (ObjectRecord* o : {box, tree, wall}) {
      SelectPlanObject(o, 2, false);
      o->floatFlag = 0;
    }
    for (ObjectRecord* o : c.selected) SelectPlanObject(o, 1, false);
    for (ObjectRecord* o : c.floating) o->floatFlag = 1;
    SetElevationValue = 30.0f;
    Run([] { return (INT_PTR)ShowSetElevationDialog(); }, [&](DialogDriver& d) {
      EXPECT_EQ(SelectionFloatState, c.state);
      EXPECT_EQ(d.Text(5), "30\"");
      EXPECT_EQ(d.Checked(6), c.check);
      EXPECT_EQ(IsWindowEnabled(d.Item(6)) != 0, c.boxEnabled);
      EXPECT_EQ(IsWindowEnabled(d.Item(5)) != 0, c.editEnabled);
      if (c.clickBox) d.Click(6);
      if (IsWindowEnabled(d.Item(5))) d.SetText(5, "4'");
      d.Click(IDOK);
    });
    EXPECT_EQ(SelectionFloatState, c.afterOk);
    if (c.afterOk == 0) {
      EXPECT_FLOAT_EQ(SetElevationValue, c.clickBox || c.editEnabled ? 48.0f : 30.0f);
    }
  }
}

// ----- ceiling heights and dimensions -----

TEST_F(SettingsDialogsTest, CeilingHeightsAreCorrectedWithTheirMessagesInTurn) {
  const char* negative =
      "Negative ceiling heights are not allowed.  The negative ceiling height will be converted to positive.";
  const char* invalid = "The ceiling height is not valid.  The ceiling height will be set to a reasonable value.";
  struct Case {
    const char* typed;
    float stored;
    std::vector<std::string> messages;
    bool taken;
  } const cases[] = {
      {"-100", 100.0f, {negative}, true},          {"8", 96.0f, {invalid}, true},
      {"1000", 1000.0f, {}, true},                 {"1001", 96.0f, {invalid}, true},
      {"-5", 96.0f, {negative, invalid}, true},    {"9'", 108.0f, {}, true},
      {"tall", 90.0f, {"Please enter the ceiling height as a length."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) l->floorHeight = 90.0f;
    casarix::ClearMessageBoxLog();
    bool taken = false;
    Run([this] { return (INT_PTR)ShowCeilingHeightsDialog(settings(), 1); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(7), "90\"");
      d.SetText(8, c.typed);
      taken = OkOrCancel(d);
    });
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_FLOAT_EQ(FindLayerByName("Second Floor")->floorHeight, c.stored);
    EXPECT_FLOAT_EQ(FindLayerByName("First Floor")->floorHeight, 90.0f);
    if (c.taken) {
      EXPECT_FLOAT_EQ(settings()->workingElevation, LayerElevation(ActiveDesign->workingFloor));
    }
  }
}

TEST_F(SettingsDialogsTest, DimensionPropertiesKeepStyleColourAndFontUntilOk) {
  casarix::SetCommonDialogsScripted(true);
  struct Case {
    bool ok;
  } const cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ok);
    DesignSettings* s = settings();
    s->dimensionArrowValue = 11;
    s->endMarkStyle = 5089;
    s->dimensionColour = {0xFFFF, 0xFFFF, 0xFFFF};
    std::snprintf(s->dimensionFont.faceName, sizeof s->dimensionFont.faceName, "Arial");
    casarix::AnswerColorDialog(RGB(255, 0, 0));
    LOGFONT chosen{};
    chosen.lfHeight = -20;
    std::snprintf(chosen.lfFaceName, sizeof chosen.lfFaceName, "DejaVu Sans");
    casarix::AnswerFontDialog(chosen);
    Run([s] { return (INT_PTR)ShowDimensionPropertiesDialog(s); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Checked(11), BST_CHECKED);
      d.Click(8);
      EXPECT_EQ(d.Checked(8), BST_CHECKED);
      EXPECT_EQ(d.Checked(11), BST_UNCHECKED);
      d.Click(3);   // the swatch: the colour chooser
      d.Click(16);  // "Font..."
      EXPECT_STREQ(s->dimensionFont.faceName, "Arial") << "the font waits for OK";
      d.Click(c.ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(s->dimensionArrowValue, c.ok ? 8 : 11);
    EXPECT_EQ(s->endMarkStyle, c.ok ? 5086 : 5089);
    EXPECT_EQ(s->dimensionColour.red, 0xFFFF);
    EXPECT_EQ(s->dimensionColour.green, c.ok ? 0 : 0xFFFF);
    EXPECT_STREQ(s->dimensionFont.faceName, c.ok ? "DejaVu Sans" : "Arial");
  }
}

TEST_F(SettingsDialogsTest, DimensionArrowsAndSwatchLookAsTheirGolden) {
  settings()->dimensionColour = {0x8080, 0x4040, 0x0000};
  Run([this] { return (INT_PTR)ShowDimensionPropertiesDialog(settings()); }, [](DialogDriver& d) {
    RedrawWindow(d.dialog(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The colour group lies inside the dialog.
    RECT dialog{}, group{};
    GetClientRect(d.dialog(), &dialog);
    GetWindowRect(d.Item(3), &group);
    MapWindowPoints(nullptr, d.dialog(), reinterpret_cast<POINT*>(&group), 2);
    EXPECT_LE(group.bottom, dialog.bottom);
    int w = 0, h = 0;
    const std::vector<uint32_t> arrows = casarix::CaptureScreenImage(d.Item(15), &w, &h);
    casarix::testing::ExpectWindowPicture(GoldenFolder(), "dimension_arrows.png", arrows, w, h);
    const std::vector<uint32_t> swatch = casarix::CaptureScreenImage(d.Item(3), &w, &h);
    ASSERT_GT(w * h, 0);
    EXPECT_EQ(swatch[(h / 2) * w + w / 2] & 0xFFFFFF, 0x804000u);
    d.Click(IDCANCEL);
  });
}

// ----- the lot -----

TEST_F(SettingsDialogsTest, LotSizeIsCentredAndBoundedByTheUnit) {
  struct Case {
    bool metric;
    float width, depth;  // feet or metres, as the lot stands
    const char* shownWidth;
    const char* typedWidth;  // null: OK untouched
    const char* message;     // null: taken
    float newWidth;          // inches
    int16_t unit;
  } const cases[] = {
      {false, 100.7f, 150.0f, "100.7'", nullptr, nullptr, 1208.4f, 1},
      {false, 100.0f, 150.0f, "100'", "1000", nullptr, 12000.0f, 1},
      {false, 100.0f, 150.0f, "100'", "1000.5", "The lot size should not exceed 1000 feet.", 1200.0f, 7},
      {false, 100.0f, 150.0f, "100'", "-40", nullptr, 480.0f, 1},
      {false, 100.0f, 150.0f, "100'", "0", "The lot size must be greater than 0.", 1200.0f, 7},
      {false, 100.0f, 150.0f, "100'", "wide", "The lot size must be greater than 0.", 1200.0f, 7},
      {true, 30.0f, 40.0f, "30 m", "305", nullptr, 305.0f * 39.37f, 2},
      {true, 30.0f, 40.0f, "30 m", "306", "The lot size should not exceed 305 meters.", 30.0f * 39.37f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownWidth + std::string(" ") + (c.typedWidth ? c.typedWidth : "-"));
    DesignSettings* s = settings();
    c.metric ? UseMetric() : UseEnglish();
    const float inches = c.metric ? 39.37f : 12.0f;
    // Off the origin at first: OK centres it.
    s->planLeft = DesignToPlanPoints(100.0f, s, 0);
    s->planRight = DesignToPlanPoints(100.0f + c.width * inches, s, 0);
    s->planTop = DesignToPlanPoints(-50.0f, s, 0);
    s->planBottom = DesignToPlanPoints(-50.0f + c.depth * inches, s, 0);
    s->lotSizeUnit = 7;
    casarix::ClearMessageBoxLog();
    bool taken = false;
    Run([s] { return (INT_PTR)ShowLotSizeDialog(s); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(5), c.shownWidth);
      if (c.typedWidth) d.Type(c.typedWidth);
      taken = OkOrCancel(d);
    });
    EXPECT_EQ(taken, c.message == nullptr);
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(s->lotSizeUnit, c.unit);
    if (!taken) continue;
    EXPECT_NEAR(PlanPointsToDesign(s->planRight - s->planLeft, s, 0), c.newWidth, 0.5f);
    EXPECT_NEAR(s->planLeft, -s->planRight, 0.01f);
    EXPECT_NEAR(s->planTop, -s->planBottom, 0.01f);
    EXPECT_NEAR(PlanPointsToDesign(s->planBottom - s->planTop, s, 0), c.depth * inches, 0.5f);
  }
  EXPECT_EQ(ShowLotSizeDialog(nullptr), 0);
}

}  // namespace
