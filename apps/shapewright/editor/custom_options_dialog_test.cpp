// Custom Options through the frame's Options command, answered by the dialog driver: the options
// it stores, the side counts it refuses (the dialog staying open), the colours shown at once and
// put back by Cancel, Reset To Default, one "Custom Options" step on OK and none on Cancel; and
// where the colour dialog hook places the colour dialog.
#include "apps/shapewright/editor/custom_options_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/shape_tools.h"
#include "apps/shapewright/testing/dialog_answers.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

constexpr int kUnshownField = 676;  // an int16 no control of the dialog shows
constexpr int kAutoReset = 2346, kStartWireFrame = 2348, kQuality3D = 2356;
constexpr int kNewObjectColour = 688, kSeeThroughBackground = 694, kSeeThroughForeground = 700;

class CustomOptionsTest : public ModellerRunTest {
 protected:
  void SetUp() override {
    ModellerRunTest::SetUp();
    casarix::SetCommonDialogsScripted(true);
  }
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    ModellerRunTest::TearDown();
  }
  // Runs Custom Options under `script`; the messages told meanwhile.
  static std::vector<std::string> Answer(HWND frame, const std::function<void(casarix::testing::DialogDriver&)>& script) {
    return AnswerModellerDialog(frame, kModelCmdCustomOptions, script, Pump);
  }
  static ModelRGB16 Colour(int field) {
    const ModelSettings* s = ActiveModel->settings;
    return {static_cast<uint16_t>(s->I16(field)), static_cast<uint16_t>(s->I16(field + 2)),
            static_cast<uint16_t>(s->I16(field + 4))};
  }
  static void SetColour(int field, ModelRGB16 c) {
    ModelSettings* s = ActiveModel->settings;
    s->Set<int16_t>(field, static_cast<int16_t>(c.red));
    s->Set<int16_t>(field + 2, static_cast<int16_t>(c.green));
    s->Set<int16_t>(field + 4, static_cast<int16_t>(c.blue));
  }
  static int TrackBar(casarix::testing::DialogDriver& d, int id) {
    return static_cast<int>(SendMessage(d.Item(id), TBM_GETPOS, 0, 0));
  }
};

// The side count: the multigon tool turns by a whole turn over it, so a count of 0 or 2 made no
// polygon (or divided by nothing); it is refused with a message and the dialog stays open with
// the field selected, nothing stored and no step recorded. The settings' field at offset 676,
// which no control shows, came out 0 after every OK (and went into object files so): it is kept.
TEST_F(CustomOptionsTest, SideCountsBelowThreeAreRefusedAndTheUnshownFieldIsKept) {
  struct Case {
    const char* sides;
    bool refused;
  };
  const Case cases[] = {{"0", true}, {"2", true}, {"3", false}, {"12", false},
                        {"1000", false}, {"1001", true}, {"-5", true}, {"six", true}};
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.sides);
      s->Set<int16_t>(kMultigonSidesField, 6);
      s->Set<int16_t>(kUnshownField, 4);
      PushUndoStateForModeller("(before)");
      const int32_t current = ModellerUndoRing.current;
      const std::vector<std::string> told = Answer(frame, [&](casarix::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kCustomMultigonSides), "6");
        d.SetText(kCustomMultigonSides, c.sides);
        d.Click(IDOK);
        if (!c.refused) return;
        EXPECT_TRUE(IsWindow(d.dialog())) << "the dialog stays open";
        EXPECT_EQ(GetFocus(), d.Item(kCustomMultigonSides));
        d.Click(IDCANCEL);
      });
      EXPECT_EQ(s->I16(kUnshownField), 4) << "left as it was";
      if (c.refused) {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], LookupUiText("Please re-enter the Number of Sides (value must be between 3 and 1000)."));
        EXPECT_EQ(s->I16(kMultigonSidesField), 6);
        EXPECT_EQ(ModellerUndoRing.current, current) << "nothing recorded";
      } else {
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(s->I16(kMultigonSidesField), std::atoi(c.sides));
        EXPECT_EQ(MultigonSideCount(), std::atoi(c.sides));
        EXPECT_EQ(std::string(UndoStepLabel(ModellerUndoRing)), LookupUiText("Custom Options"));
        EXPECT_EQ(CountUndoRingSpan(ModellerUndoRing, current, ModellerUndoRing.current), 2) << "one step";
      }
    }
  });
}

// What the dialog shows and stores: the check boxes, the point handles' radio button (any value
// but 0 and 2 shown as Small), the three track bars held to 2..10, a design view smoothness of 0
// shown and kept as 2 (also after Cancel); Cancel stores nothing else.
TEST_F(CustomOptionsTest, TheOptionsShowAsStoredAndAreTakenOnOk) {
  struct Case {
    const char* what;
    int16_t handles, smoothness;
    int shownHandles, shownSmoothness;
    int press;
  };
  const Case cases[] = {
      {"handles off, smoothness 0 shown as 2", 0, 0, kCustomHandlesOff, 2, IDOK},
      {"large handles", 2, 7, kCustomHandlesLarge, 7, IDOK},
      {"a damaged handle value shown as small", 9, 12, kCustomHandlesSmall, 10, IDOK},
      {"Cancel keeps the raised smoothness only", 1, 1, kCustomHandlesSmall, 2, IDCANCEL},
  };
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      s->Set<uint8_t>(kAutoReset, 1);
      s->Set<uint8_t>(kStartWireFrame, 0);
      s->Set<int16_t>(ModelField::kPointHandleSize, c.handles);
      s->Set<int16_t>(ModelField::kCurveSteps, c.smoothness);
      s->Set<int16_t>(kQuality3D, 5);
      s->Set<int16_t>(ModelField::kSelectionSensitivity, 5);
      const std::vector<std::string> told = Answer(frame, [&](casarix::testing::DialogDriver& d) {
        EXPECT_EQ(d.Checked(kCustomAutoReset), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(d.Checked(kCustomStartWireFrame), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(d.Checked(c.shownHandles), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(TrackBar(d, kCustomSmoothness), c.shownSmoothness);
        EXPECT_EQ(TrackBar(d, kCustomQuality), 5);
        d.Click(kCustomAutoReset);
        d.Click(kCustomStartWireFrame);
        d.Click(kCustomHandlesLarge);
        SendMessage(d.Item(kCustomQuality), TBM_SETPOS, TRUE, 9);
        SendMessage(d.Item(kCustomSensitivity), TBM_SETPOS, TRUE, 1);
        d.Click(c.press);
      });
      EXPECT_TRUE(told.empty());
      const bool ok = c.press == IDOK;
      EXPECT_EQ(s->U8(kAutoReset), ok ? 0 : 1);
      EXPECT_EQ(s->U8(kStartWireFrame), ok ? 1 : 0);
      EXPECT_EQ(s->I16(ModelField::kPointHandleSize), ok ? 2 : c.handles);
      EXPECT_EQ(s->I16(ModelField::kCurveSteps), c.shownSmoothness);
      EXPECT_EQ(s->I16(kQuality3D), ok ? 9 : 5);
      EXPECT_EQ(s->I16(ModelField::kSelectionSensitivity), ok ? 2 : 5) << "held to the bar's range";
    }
  });
}

// The colours: a colour picked on a swatch is in the settings (and so in the view) at once, the
// colour dialog opening beside the swatch; Reset To Default gives the seven defaults, the
// background not a new design's white; Cancel puts back the colours the dialog opened with, OK
// keeps them.
TEST_F(CustomOptionsTest, ColoursShowAtOnceAndCancelPutsThemBack) {
  const ModelRGB16 kWhite{0xFFFF, 0xFFFF, 0xFFFF}, kRed{0xFFFF, 0, 0}, kBlack{0, 0, 0};
  struct Defaulted {
    int field;
    ModelRGB16 colour;
  };
  const Defaulted kDefaults[] = {{ModelField::kWireColour, {0x0000, 0x4040, 0x8888}},
                                 {ModelField::kPointHandleColour, {0x0000, 0x4040, 0x9090}},
                                 {ModelField::kBackgroundColour, {0xF4F4, 0xF4F4, 0xFFFF}},
                                 {ModelField::kGridColour, {0xA9A9, 0xB0B0, 0xC8C8}},
                                 {kNewObjectColour, {0x0000, 0x4040, 0x8888}},
                                 {kSeeThroughForeground, {0xFFFF, 0x0000, 0x0000}},
                                 {kSeeThroughBackground, {0xF4F4, 0xF4F4, 0xFFFF}}};
  const auto same = [](ModelRGB16 a, ModelRGB16 b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; };
  struct Case {
    const char* what;
    bool reset;
    int press;
    ModelRGB16 background;  // after the dialog
  };
  const Case cases[] = {{"a red background, Cancel", false, IDCANCEL, kWhite},
                        {"a red background, OK", false, IDOK, kRed},
                        {"Reset To Default, Cancel", true, IDCANCEL, kWhite},
                        {"Reset To Default, OK", true, IDOK, {0xF4F4, 0xF4F4, 0xFFFF}}};
  Run([&](HWND frame) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (const Defaulted& d : kDefaults) SetColour(d.field, kBlack);
      SetColour(ModelField::kBackgroundColour, kWhite);
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      Answer(frame, [&](casarix::testing::DialogDriver& d) {
        if (c.reset) {
          d.Click(kCustomResetColours);
          for (const Defaulted& f : kDefaults) EXPECT_TRUE(same(Colour(f.field), f.colour)) << f.field;
        } else {
          casarix::AnswerColorDialog(RGB(255, 0, 0));
          d.Click(kCustomFirstSwatch + 2);
          EXPECT_TRUE(same(Colour(ModelField::kBackgroundColour), kRed)) << "shown while the dialog is open";
          ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
          const casarix::CommonDialogRecord& asked = casarix::CommonDialogLog()[0];
          EXPECT_EQ(asked.color, RGB(255, 255, 255)) << "from the swatch's colour";
          RECT swatch{};
          GetWindowRect(d.Item(kCustomFirstSwatch + 2), &swatch);
          EXPECT_TRUE(asked.hooked);
          EXPECT_EQ(asked.placed.right, swatch.left) << "beside the swatch";
          EXPECT_EQ((asked.placed.top + asked.placed.bottom) / 2, (swatch.top + swatch.bottom) / 2);
        }
        d.Click(c.press);
      });
      EXPECT_TRUE(same(Colour(ModelField::kBackgroundColour), c.background));
      if (c.reset && c.press == IDCANCEL)
        for (const Defaulted& f : kDefaults)
          if (f.field != ModelField::kBackgroundColour) EXPECT_TRUE(same(Colour(f.field), kBlack)) << f.field;
    }
  });
}

// The hook places the colour dialog by its code about the anchor, its size kept; it answers 1 for
// the dialog's initialisation and 0 for every other message.
TEST_F(CustomOptionsTest, TheColourDialogHookPlacesByCode) {
  struct Case {
    int32_t code;
    int left, top;  // about the anchor (500, 400) of a 300 x 200 dialog
  };
  const Case cases[] = {{1, 350, 400}, {2, 200, 400}, {3, 500, 300}, {4, 350, 300}, {5, 200, 300},
                        {6, 500, 200}, {7, 350, 200}, {8, 200, 200}, {0, 500, 400}, {9, 500, 400}};
  Run([&](HWND) {
    HWND dialog = CreateWindowEx(0, "STATIC", "colour", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ColorDialogAnchor = POINT{500, 400};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ColorDialogPlacement = c.code;
      EXPECT_EQ(PlaceColorDialogHook(dialog, WM_INITDIALOG, 0, 0), 1u);
      RECT r{};
      GetWindowRect(dialog, &r);
      EXPECT_EQ(r.left, c.left);
      EXPECT_EQ(r.top, c.top);
      EXPECT_EQ(r.right - r.left, 300) << "its size kept";
      EXPECT_EQ(r.bottom - r.top, 200);
      EXPECT_EQ(PlaceColorDialogHook(dialog, WM_PAINT, 0, 0), 0u);
    }
    DestroyWindow(dialog);
  });
  EXPECT_EQ(ShowCustomOptionsDialog(nullptr), 0) << "nothing opens without settings";
}

}  // namespace
