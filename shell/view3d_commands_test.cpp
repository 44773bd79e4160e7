// The 3D view commands in the running program: the settings each one leaves, the modified mark
// and undo step it records, and the Vivascope menu's check marks following them.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "files/undo_push.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/menu_states.h"
#include "shell/startup.h"
#include "shell/testing/program_run.h"

namespace {

using View3DCommandsTest = casarix::testing::ProgramRunTest;

// Finds the item by command id, in submenus too, so callers need not know its position. It reads
// the state last written to the menu, so UpdateMenuStates has to run first for the answer to match
// the settings.
bool Checked(UINT id) { return GetMenuState(MainMenu, id, MF_BYCOMMAND) & MF_CHECKED; }

// One row of the table: the loop runs `prepare`, sends `id`, calls `expect`, then compares the
// modified mark, the undo step and the check mark.
struct Case {
  const char* name;
  int id;
  // May be null. The row then starts from whatever the rows before it left, because they share one
  // settings record.
  std::function<void(DesignSettings*)> prepare;  // the state the command starts from
  std::function<void(const DesignSettings*)> expect;
  bool marksModified;
  const char* undoLabel;  // null: no undo step
  int checkedItem = 0;    // the menu item checked afterwards, 0 when none is looked at
};

// Each command from a fresh design's settings (changed by `prepare`) leaves its fields, marks
// the design modified or not and records its undo step or none.
TEST_F(View3DCommandsTest, EachCommandSetsItsFieldsMarkAndStep) {
  InProgram([](HWND frame) {
    // The order of the rows matters, since only `modified` and the undo label are cleared between
    // them. A new row placed in the middle changes the start of the rows after it that prepare
    // nothing or only some fields.
    const Case cases[] = {
        {"ultra-high quality renders once and keeps the final-render state", 5293,
         [](DesignSettings* s) { s->finalRenderValue = 1, s->shadowPass = 0; },
         [](const DesignSettings* s) {
           EXPECT_EQ(s->finalQualityLevel, 15);
           // Both values were set by `prepare`, so these two checks show that the command left
           // them as they were.
           EXPECT_EQ(s->finalRenderValue, 1);
           EXPECT_EQ(s->shadowPass, 0);
         },
         true, nullptr, 5293},
        {"low quality", 5291, nullptr, [](const DesignSettings* s) { EXPECT_EQ(s->finalQualityLevel, 4); }, true,
         nullptr, 5291},
        {"excellent quality", 5294, nullptr, [](const DesignSettings* s) { EXPECT_EQ(s->finalQualityLevel, 24); },
         true, nullptr, 5294},
        {"colour wireframe", 5163, [](DesignSettings* s) { s->seeThrough = 1, TexturedWireframeFlag = 1; },
         [](const DesignSettings* s) {
           // Both wireframes use style 1 and differ only in TexturedWireframeFlag. It starts at 1
           // here, so reading 0 shows that the command cleared it.
           EXPECT_EQ(s->RenderStyle, 1);
           EXPECT_EQ(s->seeThrough, 0);
           EXPECT_EQ(TexturedWireframeFlag, 0);
         },
         false, nullptr, 5163},
        {"textured wireframe", 5436, nullptr,
         [](const DesignSettings* s) {
           EXPECT_EQ(s->RenderStyle, 1);
           // The row before ended with the flag at 0, so 1 can only come from this command.
           EXPECT_EQ(TexturedWireframeFlag, 1);
         },
         false, nullptr, 5436},
        {"Lucidra is see-through", 5325, [](DesignSettings*) { TexturedWireframeFlag = 1; },
         [](const DesignSettings* s) {
           EXPECT_EQ(s->RenderStyle, 6);
           EXPECT_EQ(s->seeThrough, 1);
           EXPECT_EQ(TexturedWireframeFlag, 0);
         },
         false, nullptr, 5325},
        {"textured", 5437, [](DesignSettings* s) { s->seeThrough = 1, s->RenderStyle = 6; },
         [](const DesignSettings* s) {
           EXPECT_EQ(s->RenderStyle, 5);
           EXPECT_EQ(s->seeThrough, 0);
         },
         false, nullptr, 5437},
        {"a further drawing style", 5165, nullptr, [](const DesignSettings* s) { EXPECT_EQ(s->RenderStyle, 3); },
         false, nullptr},
        {"fly-around leaves the elevation view", 5190, [](DesignSettings* s) { s->orthographicView = 3; },
         [](const DesignSettings* s) {
           EXPECT_EQ(s->viewingMethod, 2);
           EXPECT_EQ(s->orthographicView, 0);
         },
         false, nullptr, 5190},
        {"aerial view", 5442, nullptr, [](const DesignSettings* s) { EXPECT_EQ(s->viewingMethod, 3); }, false,
         nullptr, 5442},
        {"walk-through", 5189, [](DesignSettings* s) { s->viewingMethod = 3; },
         [](const DesignSettings* s) { EXPECT_EQ(s->viewingMethod, 1); }, false, nullptr, 5189},
        {"reset in fly-around keeps the method and places every camera", 5241,
         [](DesignSettings* s) {
           // Each camera field gets a start value that differs from its reset value, so a field
           // the reset missed would fail its check below: flyPitch, for example, goes from 1 to
           // 20.
           s->viewingMethod = 2, s->flyPitch = 1, s->flyHeading = 2, s->flyDistance = 3;
           s->aerialHeading = 4, s->aerialDistance = 5, s->walkHeading = 6, s->walkViewerX = 7, s->walkPitch = 8;
           s->orbitCentre[0] = s->orbitCentre[1] = 9;
         },
         [](const DesignSettings* s) {
           EXPECT_EQ(s->viewingMethod, 2);
           EXPECT_EQ(s->flyPitch, 20.0f);
           EXPECT_EQ(s->flyHeading, 330.0f);
           EXPECT_EQ(s->flyDistance, 1500.0f);
           EXPECT_EQ(s->aerialHeading, 270.0f);
           EXPECT_EQ(s->aerialDistance, 2400.0f);
           EXPECT_EQ(s->walkHeading, 0.0f);
           EXPECT_EQ(s->walkViewerX, 0.0f);
           EXPECT_EQ(s->walkViewerZ, s->planBottom - 125.0f);
           EXPECT_EQ(s->walkPitch, 0.0f);
           EXPECT_EQ(s->orbitCentre[0], 0.0f);
           EXPECT_EQ(s->orbitCentre[1], 0.0f);
         },
         true, "Reset 3D View", 5190},  // the undo step marks the design modified
        {"lot bottom side in walk-through stands inside the lot edge", 5153,
         [](DesignSettings* s) { s->walkHeading = 90, s->walkViewerX = 50, s->walkPitch = 10; },
         [](const DesignSettings* s) {
           // Pins the lot edge so the next line can use a plain number: 2400 - 125 = 2275.
           EXPECT_EQ(s->planBottom, 2400.0f);
           EXPECT_EQ(s->walkViewerZ, 2275.0f);
           EXPECT_EQ(s->walkViewerX, 0.0f);
           EXPECT_EQ(s->walkHeading, 0.0f);
           EXPECT_EQ(s->walkPitch, 0.0f);
           // The reset row before this one ends in fly-around (2) and `prepare` leaves the method
           // alone, so 1 shows that the command itself changed to walk-through.
           EXPECT_EQ(s->viewingMethod, 1);
         },
         false, nullptr},
        {"lot left side in walk-through", 5151, nullptr,
         [](const DesignSettings* s) {
           EXPECT_EQ(s->walkHeading, 270.0f);
           // Inside the lot means adding 125 at the left edge but subtracting it at the bottom
           // edge.
           EXPECT_EQ(s->walkViewerX, s->planLeft + 125.0f);
           // The bottom side row left 2275 here, so 0 shows that this coordinate is set as well.
           EXPECT_EQ(s->walkViewerZ, 0.0f);
         },
         false, nullptr},
        {"lot side in aerial view only turns the aerial camera", 5154,
         [](DesignSettings* s) { s->viewingMethod = 3, s->walkViewerZ = 77; },
         [](const DesignSettings* s) {
           EXPECT_EQ(s->aerialHeading, 90.0f);
           EXPECT_EQ(s->viewingMethod, 3);
           // 77 is only a marker: it would be lost if the command also placed the walk-through
           // camera.
           EXPECT_EQ(s->walkViewerZ, 77.0f);
         },
         false, nullptr, 5442},
        {"shadows in wireframe do not render", 5286, [](DesignSettings* s) { s->RenderStyle = 1, s->shadowPass = 0; },
         [](const DesignSettings* s) { EXPECT_EQ(s->shadowPass, 0); }, false, nullptr},
        {"shadows in a solid style clear the pass afterwards", 5286,
         [](DesignSettings* s) { s->RenderStyle = 5, s->seeThrough = 0; },
         [](const DesignSettings* s) { EXPECT_EQ(s->shadowPass, 0); }, false, nullptr},
        {"high shadow quality", 5334, nullptr, [](const DesignSettings* s) { EXPECT_EQ(s->ShadowQuality, 5); }, false,
         nullptr, 5334},
        {"low shadow quality", 5333, [](DesignSettings* s) { s->ShadowQuality = 5; },
         [](const DesignSettings* s) { EXPECT_EQ(s->ShadowQuality, 0); }, false, nullptr, 5333},
        {"middle field of view", 5318, nullptr,
         [](const DesignSettings* s) {
           // The settings keep the command id itself as the chosen lens, next to the two angles.
           EXPECT_EQ(s->lensCommand, 5318);
           EXPECT_EQ(s->lensAngles[0], 38.0f);
           EXPECT_EQ(s->lensAngles[1], 45.0f);
         },
         false, nullptr},
        {"widest field of view", 5320, nullptr,
         [](const DesignSettings* s) {
           EXPECT_EQ(s->lensAngles[0], 48.0f);
           EXPECT_EQ(s->lensAngles[1], 55.0f);
         },
         false, nullptr},
        {"3D option switched on", 5322, [](DesignSettings* s) { s->option3D1414 = 0; },
         [](const DesignSettings* s) { EXPECT_EQ(s->option3D1414, 1); }, true, nullptr},
        {"3D option switched off", 5322, [](DesignSettings* s) { s->option3D1414 = 1; },
         [](const DesignSettings* s) { EXPECT_EQ(s->option3D1414, 0); }, true, nullptr},
        {"click mode", 5268, nullptr, [](const DesignSettings* s) { EXPECT_EQ(s->clickMode3D, 7); }, false, nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A failed ASSERT returns from the lambda, so the remaining rows and the flag reset at its
      // end are skipped.
      ASSERT_TRUE(ActiveDesign && ActiveDesign->settings);
      DesignSettings* s = ActiveDesign->settings;
      s->modified = 0;
      // A null `prepare` becomes an empty std::function, and calling that would throw.
      if (c.prepare) c.prepare(s);
      // Without this, a label left by an earlier step could pass for the one this row expects.
      std::strcpy(LastUndoLabel, "");
      const int steps = UndoStepCount;
      SendFrameCommand(frame, c.id);
      // Reads through the pointer taken before the command, so a command must change the settings
      // in place and not replace the record.
      c.expect(s);
      EXPECT_EQ(s->modified, c.marksModified ? 1 : 0);
      if (c.undoLabel) {
        // Exactly one step: a command that recorded two would fail here even with the right label.
        EXPECT_EQ(UndoStepCount, steps + 1);
        EXPECT_STREQ(LastUndoLabel, c.undoLabel);
      } else {
        EXPECT_EQ(UndoStepCount, steps);
      }
      if (c.checkedItem) {
        ASSERT_TRUE(MainMenu);
        // The marks are worked out from the settings, so the checked item may differ from the
        // command sent: lot side 5154 in aerial view leaves 5442 checked.
        UpdateMenuStates(MainMenu, ActiveDesign);
        EXPECT_TRUE(Checked(c.checkedItem));
      }
    }
    // This flag is a global outside the settings record, so it is put back for whatever runs next
    // in the process.
    TexturedWireframeFlag = 0;
  });
}

// The commands need the design's settings: without them nothing changes and nothing breaks.
TEST_F(View3DCommandsTest, CommandsWithoutSettingsChangeNothing) {
  InProgram([](HWND frame) {
    ASSERT_TRUE(ActiveDesign && ActiveDesign->settings);
    DesignSettings* s = ActiveDesign->settings;
    const DesignSettings before = *s;
    // Only the settings are detached and the design stays active; `s` keeps the record so that it
    // can be put back.
    ActiveDesign->settings = nullptr;
    const int steps = UndoStepCount;
    // Several of these ids do change settings in the table above, such as 5334, which sets
    // ShadowQuality to 5.
    for (int id : {5285, 5292, 5163, 5325, 5437, 5166, 5189, 5152, 5286, 5334, 5440, 5283, 5317, 5322, 5267})
      SendFrameCommand(frame, id);
    // Put back before the checks, so the program has its settings again even when a check fails.
    ActiveDesign->settings = s;
    // Compares the whole record, so a write to any field counts, not just to those a command is
    // known for.
    EXPECT_EQ(std::memcmp(&before, s, sizeof before), 0);
    EXPECT_EQ(UndoStepCount, steps);
  });
}

}  // namespace
