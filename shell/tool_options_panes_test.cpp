// The tool panes open the option dialogs of the tools that have them, and a double click on the
// select and rotate tools opens Move and Rotate.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/frame.h"
#include "shell/testing/program_run.h"
#include "shell/tool_panes.h"

namespace {

class ToolOptionsPanesTest : public casarix::testing::ProgramRunTest {
 protected:
  // The captions of the dialogs opened while `act` runs; each is cancelled.
  static std::vector<std::string> DialogsOf(const std::function<void()>& act) {
    std::vector<std::string> captions;
    casarix::SetModalDialogHook({[&captions](HWND dialog) {
                                   char text[128] = "";
                                   GetWindowText(dialog, text, sizeof text);
                                   captions.push_back(text);
                                   EndDialog(dialog, 0);
                                 },
                                 nullptr});
    act();
    casarix::testing::Pump();
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
    return captions;
  }
};

TEST_F(ToolOptionsPanesTest, PickingAToolWithOptionsOpensThem) {
  InProgram([](HWND) {
    struct Case {
      int16_t tool;
      const char* caption;  // null: no dialog
    } const cases[] = {{7054, "Curved Wall Tool Properties"},
                       {7307, "Four-Point Roof Tool Properties"},
                       {7308, "Three-Point Roof Tool Properties"},
                       {7050, nullptr}};
    HWND button = ToolButtonOf(200);
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
      ActiveToolId = 200;
      ToolButtonRecord record{c.tool, nullptr};
      const auto captions = DialogsOf([&] { HandleToolPaneClick(&record, button, WM_LBUTTONDOWN, 0); });
      EXPECT_EQ(ActiveToolId, c.tool);
      EXPECT_EQ(captions, c.caption ? std::vector<std::string>{c.caption} : std::vector<std::string>{}) << c.tool;
      // Picking the tool again while it is active asks nothing.
      EXPECT_TRUE(DialogsOf([&] { HandleToolPaneClick(&record, button, WM_LBUTTONDOWN, 0); }).empty()) << c.tool;
    }
    ActiveToolId = 200;
  });
}

TEST_F(ToolOptionsPanesTest, DoubleClickOnSelectOrRotateOpensMoveOrRotate) {
  InProgram([](HWND) {
    HWND button = ToolButtonOf(200);
    ASSERT_NE(button, nullptr);
    const int steps = UndoStepCount;
    for (int16_t tool : {int16_t(200), int16_t(202)}) {
      ToolButtonRecord record{tool, nullptr};
      const auto captions = DialogsOf([&] { HandleToolButtonDoubleClick(&record, button, WM_LBUTTONDBLCLK, 0); });
      EXPECT_EQ(captions, std::vector<std::string>{tool == 200 ? "Move" : "Rotate"});
    }
    EXPECT_EQ(UndoStepCount, steps) << "cancelled: no step";
  });
}

}  // namespace
