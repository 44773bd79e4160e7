// 3D Lighting from the modeller's Options command, answered by the dialog driver: the slider on
// the engine's brightness scale, the direction written as its two angles, one "Light Properties"
// step on OK and nothing on Cancel.
#include "apps/shapewright/editor/model_lighting_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "pages/lighting_dialog.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

constexpr int kBrightness = 370, kAngles = 356, kDirection = 368;

class ModelLightingTest : public ModellerRunTest {};

TEST_F(ModelLightingTest, TheSliderMovesTheBrightnessAndTheDirectionWritesItsAngles) {
  struct Case {
    const char* what;
    int scroll;     // a scroll code sent to the slider, or -1
    int direction;  // a radio button clicked, or 0
    int press;
    int shownAt;    // the slider's position once the dialog has the scroll
    float brightness, first, second;
    int16_t stored;
  };
  const Case cases[] = {
      {"OK without change", -1, 0, IDOK, 50, 1.5f, 90, 90, 14},
      {"a line to the right", SB_LINERIGHT, 0, IDOK, 51, 1.52f, 90, 90, 14},
      {"a page to the left, the top light", SB_PAGELEFT, kModelLightTop, IDOK, 49, 1.48f, 90, 150, 10},
      {"the right light", -1, 11, IDOK, 50, 1.5f, 30, 90, 11},
      {"Cancel", SB_LINERIGHT, 12, IDCANCEL, 51, 1.5f, 0, 0, 14},
  };
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModel->settings;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      s->Set<float>(kBrightness, 1.5f);
      s->Set<float>(kAngles, 0.0f);
      s->Set<float>(kAngles + 4, 0.0f);
      s->Set<int16_t>(kDirection, 14);
      PushUndoStateForModeller("(before)");
      const int32_t current = ModellerUndoRing.current;
      casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdLighting, 0) ? 1 : 0; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   HWND bar = d.Item(kModelLightSlider);
                                   EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50) << "1.5 opens at 50";
                                   EXPECT_EQ(d.Checked(kModelLightCentre), static_cast<UINT>(BST_CHECKED));
                                   if (c.scroll >= 0)
                                     SendMessage(d.dialog(), WM_HSCROLL, MAKEWPARAM(c.scroll, 0),
                                                 reinterpret_cast<LPARAM>(bar));
                                   EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.shownAt);
                                   if (c.direction) d.Click(c.direction);
                                   d.Click(c.press);
                                 });
      Pump();
      EXPECT_FLOAT_EQ(s->F(kBrightness), c.brightness);
      EXPECT_FLOAT_EQ(s->F(kAngles), c.first);
      EXPECT_FLOAT_EQ(s->F(kAngles + 4), c.second);
      EXPECT_EQ(s->I16(kDirection), c.stored);
      if (c.press == IDOK) {
        EXPECT_EQ(std::string(UndoStepLabel(ModellerUndoRing)), LookupUiText("Light Properties"));
        EXPECT_EQ(CountUndoRingSpan(ModellerUndoRing, current, ModellerUndoRing.current), 2) << "one step";
      } else {
        EXPECT_EQ(ModellerUndoRing.current, current) << "nothing recorded";
      }
    }
    s->Set<float>(kAngles, 90.0f);
    s->Set<float>(kAngles + 4, 90.0f);
  });
}

// The slider's scale is the engine's: both programs' dialogs read and write brightness by it.
TEST_F(ModelLightingTest, TheSliderScaleIsTheEnginesBothWays) {
  const struct {
    int32_t position;
    float brightness;
  } cases[] = {{1, 0.52f}, {50, 1.5f}, {100, 2.5f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(AmbientBrightnessOf(c.position), c.brightness);
    EXPECT_EQ(AmbientBrightnessPosition(c.brightness), c.position);
  }
  EXPECT_FALSE(ShowModelLightingDialog(nullptr)) << "nothing opens without settings";
}

}  // namespace
