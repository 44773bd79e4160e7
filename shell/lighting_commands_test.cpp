// The lighting commands in the running program: every fixture switched on or off, hidden floors
// included, and the day and night lighting after the question.
#include <gtest/gtest.h>

#include "platform/ui/testing/dialog_driver.h"

#include <cstring>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/undo_push.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "shell/testing/program_run.h"

namespace {

using casarix::testing::ProgramRunTest;

class LightingCommandsTest : public ProgramRunTest {
 protected:
  // A ceiling light (kind 80) in a fixture group on the working floor, the floor hidden.
  static ObjectRecord* HiddenCeilingLight() {
    ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    ObjectRecord* light = CreateObject(80, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(0, 0, 0), light);
    AppendChildObject(light, group);
    AppendObjectToLayer(group, ActiveDesign->workingFloor);
    ActiveDesign->workingFloor->shown = 0;
    return light;
  }
};

TEST_F(LightingCommandsTest, FixturesOnAndOffReachHiddenFloors) {
  InProgram([](HWND frame) {
    ObjectRecord* light = HiddenCeilingLight();
    SendMessage(frame, WM_COMMAND, kCmd3DFixturesOn, 0);
    EXPECT_TRUE(LightBeamOn(light));
    EXPECT_EQ(LightAmbientSwitch(light), 1);
    EXPECT_EQ(LightGlowValue(light), 0.0f);
    EXPECT_STREQ(LastUndoLabel, "Switch Light Fixtures On");
    SendMessage(frame, WM_COMMAND, kCmd3DFixturesOff, 0);
    EXPECT_FALSE(LightBeamOn(light));
    EXPECT_EQ(LightAmbientSwitch(light), 0);
    EXPECT_EQ(LightGlowValue(light), 1.0f);
    EXPECT_STREQ(LastUndoLabel, "Switch Light Fixtures Off");
  });
}

// Day time asks first; Yes lights the design as by day with every fixture off, No changes nothing.
// With the question switched off night time goes ahead at once.
TEST_F(LightingCommandsTest, DayAndNightAfterTheQuestion) {
  InProgram([](HWND frame) {
    ObjectRecord* light = HiddenCeilingLight();
    DesignSettings* s = ActiveSettings();
    LightSwitchWord(light) = 0;
    // The question with "Don't show this again" checked, then Cancel: nothing changes and the
    // question stays on; then OK.
    const float brightness = s->AmbientBrightness;
    std::string asked;
    casarix::testing::RunModal(
        [&] {
          SendMessage(frame, WM_COMMAND, kCmd3DDaytime, 0);
          return (INT_PTR)0;
        },
        [&](casarix::testing::DialogDriver& d) {
          asked = d.Text(203);
          d.Click(10);
          d.Click(IDCANCEL);
        });
    EXPECT_NE(asked.find("turn all of the light fixture switches to the OFF position"), std::string::npos);
    EXPECT_EQ(s->AmbientBrightness, brightness);
    EXPECT_TRUE(LightBeamOn(light));
    EXPECT_TRUE(Prefs().alerts[kAlertAutoNightDay]) << "Cancel never switches the question off";
    casarix::testing::RunModal(
        [&] {
          SendMessage(frame, WM_COMMAND, kCmd3DDaytime, 0);
          return (INT_PTR)0;
        },
        [](casarix::testing::DialogDriver& d) { d.Click(IDOK); });
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
    EXPECT_FLOAT_EQ(s->AmbientBrightness, 1.12f);
    EXPECT_EQ(s->SunlightBrightness, 85);
    EXPECT_EQ(s->sunlightOn, 1);
    EXPECT_EQ(s->AdjustBkgLighting, 1);
    EXPECT_FALSE(LightBeamOn(light));
    EXPECT_STREQ(LastUndoLabel, "Daytime Auto Adjust");
    Prefs().alerts[kAlertAutoNightDay] = false;
    {
      casarix::ScopedMessageBoxScript none;
      SendMessage(frame, WM_COMMAND, kCmd3DNighttime, 0);
    }
    EXPECT_FLOAT_EQ(s->AmbientBrightness, 0.62f);
    EXPECT_EQ(s->SunlightBrightness, 10);
    EXPECT_TRUE(LightBeamOn(light));
    EXPECT_STREQ(LastUndoLabel, "NightTime Auto Adjust");
    Prefs().alerts[kAlertAutoNightDay] = true;
  });
}

}  // namespace
