// Carcassa's panes in its running frame: the strip along the 3D view's bottom and the row of tool
// groups along its top, pressed and hovered as a user does it (injected input), the plan canvas
// and the readout strip of the design window, and the small services they share.
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "apps/carcassa/engine/tool_groups.h"
#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/editor/cabinet_panes.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/program_profile.h"
#include "core/records/saved_views.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"
#include "services/tool_button_panes.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "shell/testing/add_on_run.h"
#include "shell/testing/frame_record.h"
#include "tools/tool_cleanup.h"
#include "window3d/vivascope_frame.h"

namespace {

class CabinetPanesTest : public casarix::testing::AddOnRunTest {
 protected:
  void SetUp() override {
    AddOnRunTest::SetUp();
    std::filesystem::create_directories(folder_.disk("PlugIns/Carcassa"));
    std::filesystem::current_path(folder_.disk());
    // The wizard that opens at start is left with Cancel unless a test counts it.
    casarix::ModalDialogHook hook;
    hook.idle = [this](HWND page) {
      ++wizardPages_;
      EndDialog(page, 0);
    };
    casarix::SetModalDialogHook(hook);
    casarix::ClearInjected();
  }
  void TearDown() override {
    casarix::ClearInjected();
    casarix::ClearMenuScript();
    casarix::SetModalDialogHook({});
    AddOnRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }
  // Carcassa started without a file, its wizard cancelled: one design window.
  void Run(std::function<void(HWND)> observer) {
    SetStartupObserver([observer](HWND frame) {
      Pump();
      observer(frame);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    RunCabinetProgram(GetModuleHandle(nullptr), "");
  }
  // A click of the left button at a client point, taken as the program takes it.
  static void ClickAt(HWND window, POINT p) {
    // Apart from the click before: never a double click.
    casarix::InjectDelay(1000);
    casarix::InjectClick(window, VK_LBUTTON, p.x, p.y);
    Pump();
    casarix::FlushInjected();
    Pump();
  }
  static std::string StatusTextMinus4() {
    char text[256] = "";
    GetStatusTextMinus4(text, sizeof text);
    return text;
  }
  static std::string Loaded(int id) {
    char text[256] = "";
    LoadString(TheProgram().resources, static_cast<UINT>(id), text, sizeof text);
    return text;
  }
  // The control of the child with the id, among the children of the window.
  static HWND Child(HWND parent, int id) { return parent ? GetDlgItem(parent, id) : nullptr; }

  int wizardPages_ = 0;
};

// A picture of the bundle as the buttons load it (the dialog grey mapped to the button face).
HBITMAP LoadPicture(int id) {
  return static_cast<HBITMAP>(
      LoadImage(TheProgram().resources, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

// The share of the picture's own pixels (those not of the button face) that the window shows
// with the picture's top-left corner at (x, y); -1 when the picture does not load.
double PictureShownAt(HWND window, int picture, int x, int y) {
  HBITMAP bitmap = LoadPicture(picture);
  if (!bitmap) return -1;
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int same = 0, probed = 0;
  for (int py = 0; py < info.bmHeight; ++py)
    for (int px = 0; px < info.bmWidth; ++px) {
      const COLORREF want = GetPixel(memory, px, py);
      if (want == face) continue;
      const uint32_t got = casarix::WindowPixel(window, x + px, y + py);
      ++probed;
      same += RGB((got >> 16) & 0xFF, (got >> 8) & 0xFF, got & 0xFF) == want;
    }
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return probed ? static_cast<double>(same) / probed : 0.0;
}

// The middle of a strip button in the frame's client.
POINT Middle(HWND frame, StripButton b) {
  RECT rc;
  GetClientRect(frame, &rc);
  for (int y = rc.bottom - 40; y < rc.bottom; ++y)
    for (int x = 0; x < 260; ++x)
      if (StripButtonAt(frame, {x, y}) == b) {
        // The first point found is the top-left corner; the middle is a few pixels in.
        return {x + 4, y + 4};
      }
  return {-1, -1};
}

struct StripCase {
  const char* what;
  StripButton button;
  int16_t speed;
  int32_t preset;
  bool seeThrough;
  int16_t opacity;
  int16_t speedAfter;
  int32_t presetAfter;
  int16_t opacityAfter;
  int command;  // sent to the frame, 0: none
};

// Every strip button of Carcassa's 3D view, pressed through the real window, and at its limits.
TEST_F(CabinetPanesTest, TheStripsButtonsActWithinTheirLimits) {
  const StripCase cases[] = {
      {"slower", StripButton::kSlower, 8, 5318, false, 215, 7, 5318, 215, 0},
      {"slower at 6 does nothing", StripButton::kSlower, 6, 5318, false, 215, 6, 5318, 215, 0},
      {"faster", StripButton::kFaster, 8, 5318, false, 215, 9, 5318, 215, 0},
      {"faster at 10 does nothing", StripButton::kFaster, 10, 5318, false, 215, 10, 5318, 215, 0},
      {"narrow", StripButton::kNarrower, 8, 5318, false, 215, 8, 5317, 215, kCmd3DFieldOfView3 - 1},
      {"narrow at 5316 sends nothing", StripButton::kNarrower, 8, 5316, false, 215, 8, 5316, 215, 0},
      {"widen", StripButton::kWider, 8, 5318, false, 215, 8, 5319, 215, kCmd3DFieldOfView3 + 1},
      {"widen at 5320 sends nothing", StripButton::kWider, 8, 5320, false, 215, 8, 5320, 215, 0},
      {"from the left", StripButton::kFromLeft, 8, 5318, false, 215, 8, 5318, 215, kCmd3DLotLeft},
      {"from the right", StripButton::kFromRight, 8, 5318, false, 215, 8, 5318, 215, kCmd3DLotRight},
      {"from the top: the back", StripButton::kFromTop, 8, 5318, false, 215, 8, 5318, 215, kCmd3DLotBack},
      {"from the bottom: the front", StripButton::kFromBottom, 8, 5318, false, 215, 8, 5318, 215, kCmd3DLotFront},
      {"more transparent", StripButton::kMoreTransparent, 8, 5318, true, 215, 8, 5318, 195, 0},
      {"more transparent at 175", StripButton::kMoreTransparent, 8, 5318, true, 175, 8, 5318, 175, 0},
      {"less transparent", StripButton::kLessTransparent, 8, 5318, true, 215, 8, 5318, 235, 0},
      {"less transparent at 255", StripButton::kLessTransparent, 8, 5318, true, 255, 8, 5318, 255, 0},
  };
  Run([&](HWND) {
    HWND view = ViewFrameWindow;
    ASSERT_NE(view, nullptr);
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    for (const StripCase& c : cases) {
      SCOPED_TRACE(c.what);
      s->clickMode3D = c.speed;
      CabinetFieldOfViewPreset = c.preset;
      s->seeThrough = c.seeThrough ? 1 : 0;
      s->drawingOptions3D = c.opacity;
      const POINT at = Middle(view, c.button);
      ASSERT_GE(at.x, 0) << "the button is on the strip";
      // The hover text first, as the pointer comes to the button.
      SetStatusTextMinus4("");
      FlushPendingRedraws();
      SendMessage(view, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
      EXPECT_EQ(StatusTextMinus4(), StripButtonHelp(c.button));
      EXPECT_EQ(HoverWindow, view);
      ClearRecordedFrameCommands();
      ClickAt(view, at);
      EXPECT_EQ(s->clickMode3D, c.speedAfter);
      EXPECT_EQ(CabinetFieldOfViewPreset, c.presetAfter);
      EXPECT_EQ(s->drawingOptions3D, c.opacityAfter);
      int sent = 0;
      for (int command : RecordedFrameCommands())
        if ((command >= kCmd3DLotLeft && command <= kCmd3DLotBack) ||
            (command >= kCmd3DFieldOfView3 - 2 && command <= kCmd3DFieldOfView3 + 2))
          sent = command;
      EXPECT_EQ(sent, c.command);
    }
    // Out of the see-through mode the transparency buttons are not there.
    s->seeThrough = 0;
    EXPECT_EQ(Middle(view, StripButton::kMoreTransparent).x, -1);
    EXPECT_EQ(Middle(view, StripButton::kLessTransparent).x, -1);
  });
}

// The same strip table under each program's profile: Carcassa's lies lower and has no cut-away
// arrows; Casarix's is as it was.
TEST_F(CabinetPanesTest, EachProgramHasItsOwnStrip) {
  struct Case {
    const char* what;
    const ProgramProfile* profile;
    int slowerTop, fromTopCommand;
    bool cutaway;
  };
  const Case cases[] = {
      {"Carcassa", &CarcassaProfile(), -12, kCmd3DLotBack, false},
      {"Casarix", &CasarixProfile(), -24, kCmd3DLotFront, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedProgramProfile profile(*c.profile);
    const VivascopeLayout& layout = CurrentVivascopeLayout();
    bool cutaway = false;
    for (size_t i = 0; i < layout.stripCount; ++i) {
      const VivascopeStripRow& row = layout.strip[i];
      if (row.button == StripButton::kSlower) EXPECT_EQ(row.top, c.slowerTop);
      if (row.button == StripButton::kFromTop) EXPECT_EQ(row.command, c.fromTopCommand);
      cutaway = cutaway || row.button == StripButton::kCutawayUp;
      const char* help = StripButtonHelp(row.button);
      ASSERT_NE(help, nullptr);
      // The hover texts are the same in both programs.
      ScopedProgramProfile editor(CasarixProfile());
      EXPECT_STREQ(help, StripButtonHelp(row.button));
    }
    EXPECT_EQ(cutaway, c.cutaway);
  }
  EXPECT_EQ(&EditorVivascopeLayout(), [] {
    ScopedProgramProfile casarix(CasarixProfile());
    return &CurrentVivascopeLayout();
  }());
}

// The strip's pictures: speed, field of view, compass, and the opacity only in see-through mode
// (235 is between the steps: 11023).
TEST_F(CabinetPanesTest, TheStripShowsItsPicturesAndTheOpacityOnlyWhenSeeThrough) {
  Run([&](HWND) {
    HWND view = ViewFrameWindow;
    DesignSettings* s = ActiveSettings();
    ASSERT_TRUE(view && s);
    RECT rc;
    GetClientRect(view, &rc);
    // Whether the picture's own pixels (those not of the button face) show at (x, bottom - top).
    auto shows = [&](int picture, int x, int top) {
      return PictureShownAt(view, picture, x, rc.bottom - top) >= 0.85;
    };
    s->clickMode3D = 8;
    CabinetFieldOfViewPreset = 5318;
    s->seeThrough = 0;
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(shows(11007, 3, 21)) << "speed 8";
    EXPECT_TRUE(shows(11012, 75, 20)) << "the middle field of view";
    EXPECT_TRUE(shows(11015, 148, 21)) << "the compass";
    EXPECT_FALSE(shows(11023, 187, 23)) << "no opacity out of see-through";
    s->seeThrough = 1;
    s->drawingOptions3D = 235;
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(shows(11023, 187, 23)) << "opacity 235";
    s->seeThrough = 0;
  });
}

// The row of tool groups along the 3D view's top: their buttons, control ids, tips, pictures,
// one highlight at a time and the status text of the hovered one.
TEST_F(CabinetPanesTest, TheToolRowHasItsButtonsTipsAndOneHighlight) {
  struct Group {
    int controlId, firstTool, count;
  };
  const Group groups[] = {{2, kToolWalkAnimated, 4}, {1, kToolView3dRenderingStyle, 2}, {4, kToolView3dLighting, 1},
                          {5, kToolView3dComponents, 1}};
  const struct {
    int tool;
    const char* tip;
  } tips[] = {{kToolWalkAnimated, "Animated Walk-Through"},   {kToolFlyAnimated, "Animated Fly-Around"},
              {kToolWalkKeys, "Controlled Walk-Through"},     {kToolFlyKeys, "Controlled Fly-Around"},
              {kToolView3dRenderingStyle, "Rendering Style"}, {kToolView3dRenderFinal, "Render Final Quality"},
              {kToolView3dLighting, "Lighting"},              {kToolView3dComponents, "Start Carcassa"}};
  Run([&](HWND) {
    HWND view = ViewFrameWindow;
    ASSERT_NE(view, nullptr);
    std::vector<HWND> buttons;
    for (const Group& g : groups) {
      HWND group = Child(view, g.controlId);
      ASSERT_NE(group, nullptr) << g.firstTool;
      EXPECT_TRUE(IsWindowVisible(group));
      for (int i = 0; i < g.count; ++i) {
        HWND button = Child(group, g.firstTool + 4 * i);
        ASSERT_NE(button, nullptr) << "control id first + 4 x index: " << g.firstTool + 4 * i;
        buttons.push_back(button);
      }
    }
    ASSERT_EQ(buttons.size(), 8u);
    EXPECT_EQ(Child(Child(view, 2), kToolWalkAnimated + 1), nullptr) << "ids step by 4";
    // The tips, as the frame's tool-tip window holds them.
    ASSERT_NE(TheProgram().toolTip, nullptr);
    for (size_t i = 0; i < buttons.size(); ++i) {
      char text[80] = "";
      TOOLINFO ti{};
      ti.cbSize = 44;
      ti.hwnd = GetParent(buttons[i]);
      ti.uId = reinterpret_cast<UINT_PTR>(buttons[i]);
      ti.lpszText = text;
      SendMessage(TheProgram().toolTip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
      EXPECT_STREQ(text, tips[i].tip);
    }
    EXPECT_EQ(Loaded(kToolView3dComponents), "Create a new cabinet using the Carcassa");
    // Each button shows its picture at (1, 1).
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (tips[i].tool == kToolView3dRenderingStyle || tips[i].tool == kToolView3dComponents) continue;
      RedrawWindow(buttons[i], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_GE(PictureShownAt(buttons[i], tips[i].tool, 1, 1), 0.85) << "the picture of " << tips[i].tool;
    }
    // The new-cabinet button tells of hidden parts of the 3D view by bits 0x001 to 0x200 alone.
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    const int32_t toggles = s->DisplayToggles3D;
    for (auto [bits, picture] : {std::pair{0x000, 3450}, {0x400, 3450}, {0x001, 3480}, {0x200, 3480}}) {
      s->DisplayToggles3D = bits;
      RedrawWindow(buttons[7], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      const int other = picture == 3450 ? 3480 : 3450;
      EXPECT_GT(PictureShownAt(buttons[7], picture, 1, 1), PictureShownAt(buttons[7], other, 1, 1)) << bits;
    }
    s->DisplayToggles3D = toggles;
    // Hover moves from one button to the next: one highlight, the second's status text.
    FlushPendingRedraws();
    SendMessage(buttons[0], WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(HoverWindow, buttons[0]);
    EXPECT_EQ(StatusHelpShown, kToolWalkAnimated);
    SendMessage(buttons[1], WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(HoverWindow, buttons[1]);
    EXPECT_EQ(StatusHelpShown, kToolFlyAnimated);
    // The strip's hover takes the one record over.
    const POINT slower = Middle(view, StripButton::kSlower);
    SendMessage(view, WM_MOUSEMOVE, 0, MAKELPARAM(slower.x, slower.y));
    EXPECT_EQ(HoverWindow, view);
    EXPECT_EQ(ActiveToolId, kToolSelect);
  });
}

// The presses of the tool row: a press released outside sends nothing, one released over the
// button sends its command with the arrow-key switch set before; the rendering-style popup; the
// new-cabinet button opens the wizard; the select tool is current after each.
TEST_F(CabinetPanesTest, TheToolButtonsDoTheirActions) {
  Run([&](HWND) {
    HWND view = ViewFrameWindow;
    DesignSettings* s = ActiveSettings();
    ASSERT_TRUE(view && s);
    HWND walkKeys = Child(Child(view, 2), kToolWalkAnimated + 4 * 2);
    ASSERT_NE(walkKeys, nullptr);
    // Released outside: nothing sent, the select tool back.
    ClearRecordedFrameCommands();
    CabinetArrowKeyNavigation = 0;
    casarix::InjectMouseDown(walkKeys, VK_LBUTTON, 10, 10);
    casarix::InjectMouseMove(walkKeys, 200, 200);
    casarix::InjectMouseUp(walkKeys, VK_LBUTTON, 200, 200);
    Pump();
    casarix::FlushInjected();
    Pump();
    for (int command : RecordedFrameCommands()) EXPECT_NE(command, kCmd3DWalkThrough);
    EXPECT_EQ(ActiveToolId, kToolSelect);
    // Released over it: the walk-through, the arrow keys switched on first.
    ClearRecordedFrameCommands();
    ClickAt(walkKeys, {10, 10});
    int walks = 0;
    for (int command : RecordedFrameCommands()) walks += command == kCmd3DWalkThrough;
    EXPECT_EQ(walks, 1);
    // The switch is the process's, not the design's.
    EXPECT_EQ(CabinetArrowKeyNavigation, 1);
    EXPECT_EQ(ActiveToolId, kToolSelect);

    // The rendering-style popup: its two pictured items, 10003 checked while see-through is on;
    // choosing 10003 again keeps see-through (5325 is sent all the same).
    HWND style = Child(Child(view, 1), kToolView3dRenderingStyle);
    ASSERT_NE(style, nullptr);
    struct StyleCase {
      bool seeThroughBefore;
      UINT choice;
      bool seeThroughAfter;
      int renderStyleAfter;
    };
    const StyleCase styles[] = {{false, 10003, true, 6}, {true, 10003, true, 6}, {true, 10004, false, 5},
                                {false, 10004, false, 5}};
    for (const StyleCase& c : styles) {
      SCOPED_TRACE(c.choice);
      s->seeThrough = c.seeThroughBefore ? 1 : 0;
      casarix::ClearMenuScript();
      casarix::ScriptMenuChoice(c.choice);
      ClearRecordedFrameCommands();
      ClickAt(style, {10, 10});
      ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
      const auto& items = casarix::MenuTrackLog()[0].items;
      ASSERT_EQ(items.size(), 3u) << "two pictures and a separator";
      EXPECT_EQ(items[0].id, 10003u);
      EXPECT_EQ(items[2].id, 10004u);
      EXPECT_NE(items[0].bitmap, nullptr);
      EXPECT_EQ((items[0].state & MF_CHECKED) != 0, c.seeThroughBefore);
      int lucidras = 0;
      for (int command : RecordedFrameCommands()) lucidras += command == kCmd3DLucidra;
      EXPECT_EQ(lucidras, 1);
      EXPECT_EQ(s->seeThrough != 0, c.seeThroughAfter);
      EXPECT_EQ(s->RenderStyle, c.renderStyleAfter);
      EXPECT_EQ(ActiveToolId, kToolSelect);
    }
    casarix::ClearMenuScript();

    // The new-cabinet button: the wizard.
    HWND cabinet = Child(Child(view, 5), kToolView3dComponents);
    ASSERT_NE(cabinet, nullptr);
    wizardPages_ = 0;
    ClickAt(cabinet, {10, 10});
    EXPECT_GE(wizardPages_, 1) << "the wizard opened";
    EXPECT_EQ(ActiveToolId, kToolSelect);
  });
}

// A double click on a navigation button sets the arrow-key switch and opens the elevation or
// altitude dialog; the switch stays set when the dialog is cancelled.
TEST_F(CabinetPanesTest, ANavigationDoubleClickOpensItsDialog) {
  struct Case {
    int tool;
    uint8_t arrowKeys;
    const char* dialog;
  };
  const Case cases[] = {{kToolWalkAnimated, 0, "Walk-Through Elevation"},
                        {kToolFlyAnimated, 0, "Fly-Around Altitude"},
                        {kToolWalkKeys, 1, "Walk-Through Elevation"},
                        {kToolFlyKeys, 1, "Fly-Around Altitude"}};
  Run([&](HWND) {
    DesignSettings* s = ActiveSettings();
    HWND group = Child(ViewFrameWindow, 2);
    ASSERT_TRUE(s && group);
    std::vector<std::string> opened;
    casarix::ModalDialogHook hook;
    hook.opened = [&](HWND dialog) {
      char title[80] = "";
      GetWindowText(dialog, title, sizeof title);
      opened.push_back(title);
      EndDialog(dialog, IDCANCEL);
    };
    casarix::SetModalDialogHook(hook);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tool);
      opened.clear();
      CabinetArrowKeyNavigation = static_cast<uint8_t>(1 - c.arrowKeys);
      HWND button = Child(group, kToolWalkAnimated + 4 * (c.tool - kToolWalkAnimated));
      ASSERT_NE(button, nullptr);
      SendMessage(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], c.dialog);
      EXPECT_EQ(CabinetArrowKeyNavigation, c.arrowKeys);
    }
  });
}

// The press loops' poll: 0x8001 while the left button is down, 1 while only the right one is,
// 0 with none (the middle button is not looked at); each poll takes the next input event and no
// message is dispatched.
TEST_F(CabinetPanesTest, TheMousePollTellsTheLeftFromTheRight) {
  Run([&](HWND frame) {
    struct Case {
      const char* what;
      int button;
      int polled;
    };
    const Case cases[] = {{"left", VK_LBUTTON, 0x8001}, {"right", VK_RBUTTON, 1}, {"middle", VK_MBUTTON, 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      casarix::ClearInjected();
      casarix::InjectMouseDown(frame, c.button, 5, 5);
      casarix::InjectMouseUp(frame, c.button, 5, 5);
      EXPECT_EQ(AnyMouseButtonDownForCabinet(), c.polled);
      EXPECT_EQ(AnyMouseButtonDownForCabinet(), 0) << "released";
      Pump();
    }
  });
}

// The frame's corner button: 9900 pressed, 9901 released, at the client's top-left corner.
TEST_F(CabinetPanesTest, TheCornerButtonShowsItsTwoPictures) {
  Run([&](HWND frame) {
    for (auto [pressed, picture] : {std::pair{int16_t{1}, 9900}, {int16_t{0}, 9901}}) {
      SCOPED_TRACE(picture);
      HDC dc = GetDC(frame);
      DrawCornerButtonForCabinet(dc, pressed);
      ReleaseDC(frame, dc);
      const int other = picture == 9900 ? 9901 : 9900;
      EXPECT_GT(PictureShownAt(frame, picture, 0, 0), PictureShownAt(frame, other, 0, 0));
    }
  });
}

// The snap buttons 500 to 510 along the top of the 3D view each show their resting picture, and
// the chosen one its chosen picture (mode + 2000); the one-use mode 510 never its held one, even
// under a hold.
TEST_F(CabinetPanesTest, TheSnapButtonsShowTheirPictures) {
  Run([&](HWND) {
    for (int mode = 500; mode <= 510; ++mode) {
      SCOPED_TRACE(mode);
      HWND button = ToolButtonOf(mode);
      ASSERT_NE(button, nullptr);
      RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      // The chosen button's sunken edge lies over the picture's outer pixels.
      if (mode != 500) EXPECT_GE(PictureShownAt(button, mode, 1, 1), 0.75) << "resting";
      SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
      ASSERT_EQ(ActiveSnapMode, mode);
      RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_GE(PictureShownAt(button, mode + 2000, 1, 1), 0.75) << "chosen";
      EXPECT_GT(PictureShownAt(button, mode + 2000, 1, 1), PictureShownAt(button, mode, 1, 1)) << "chosen";
    }
    SnapModeSticky = 1;
    HWND oneUse = ToolButtonOf(510);
    RedrawWindow(oneUse, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_GE(PictureShownAt(oneUse, 2510, 1, 1), 0.75) << "510 under a hold";
    EXPECT_GT(PictureShownAt(oneUse, 2510, 1, 1), PictureShownAt(oneUse, 510, 1, 1)) << "510 under a hold";
    SnapModeSticky = 0;
  });
}

// Closing the 3D view hides it and brings the select tool back; destroying a tool group or the
// readout strip does not end Carcassa (only the frame posts the quit).
TEST_F(CabinetPanesTest, ClosingOrDestroyingPanesLeavesTheProgramRunning) {
  Run([&](HWND frame) {
    HWND view = ViewFrameWindow;
    ASSERT_NE(view, nullptr);
    SendMessage(view, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(view)) << "hidden, not destroyed";
    EXPECT_FALSE(IsWindowVisible(view));
    EXPECT_EQ(ActiveToolId, kToolSelect);
    // The 3D view command shows it again.
    SendMessage(frame, WM_COMMAND, kCmdWindowVivascope, 0);
    EXPECT_TRUE(IsWindowVisible(view));
    // A group and a readout strip made and destroyed again.
    HWND group = CreateToolWindow({32, kToolView3dLighting, 1}, 400, 0, 43, 28, 40, view);
    ASSERT_NE(group, nullptr);
    DestroyWindow(group);
    HWND strip = CreateWindowEx(0, "MiscClass", "", WS_CHILD, 0, 0, 200, 20, frame, nullptr, TheProgram().instance,
                                nullptr);
    ASSERT_NE(strip, nullptr);
    DestroyWindow(strip);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "no quit posted";
  });
}

// A right click or a double click in the plan canvas makes the select tool current and gives
// the canvas the focus; a left press only the focus.
TEST_F(CabinetPanesTest, TheCanvasResetsTheToolOnARightClick) {
  Run([&](HWND) {
    HWND canvas = ActivePlanCanvas;
    ASSERT_NE(canvas, nullptr);
    struct Case {
      UINT message;
      int toolBefore;
      int toolAfter;
    };
    const Case cases[] = {{WM_RBUTTONDOWN, kToolView3dRenderFinal, kToolSelect},
                          {WM_LBUTTONDBLCLK, kToolView3dRenderFinal, kToolSelect},
                          {WM_LBUTTONDOWN, kToolView3dRenderFinal, kToolView3dRenderFinal}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.message);
      SetFocus(nullptr);
      ActiveToolId = c.toolBefore;
      SendMessage(canvas, c.message, 0, MAKELPARAM(20, 20));
      EXPECT_EQ(ActiveToolId, c.toolAfter);
      EXPECT_EQ(GetFocus(), canvas);
    }
    ActiveToolId = kToolSelect;
  });
}

// The return to the select tool keeps the edit and drawing tools without force.
TEST_F(CabinetPanesTest, TheResetKeepsTheEditAndDrawingTools) {
  Run([&](HWND) {
    ASSERT_NE(ActiveToolButton, nullptr);
    struct Case {
      int tool;
      uint8_t flag;
      int reset;
    };
    const Case cases[] = {{201, 0, 0},  {205, 0, 0}, {204, 0, 1},  {402, 0, 0},  {404, 0, 1}, {7115, 0, 0},
                          {7116, 0, 1}, {7707, 0, 0}, {3401, 0, 1}, {7707, 1, 1}, {3401, 1, 1}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tool);
      ActiveToolId = c.tool;
      EXPECT_EQ(ResetPlanToolToSelect(c.flag), c.reset);
      EXPECT_EQ(ActiveToolId, c.reset ? kToolSelect : c.tool);
    }
    ActiveToolId = kToolSelect;
  });
}

// The size readout: the parts that do not round to 0, joined by ", " whatever part came before
// (a width and a height once read "Width: 10Height: 5"); all three rounding to 0 clears the strip.
// The values are lengths of the design: no plan zoom divides them.
TEST_F(CabinetPanesTest, TheSizeReadoutJoinsItsPartsAndClears) {
  struct Case {
    float width, depth, height;
    const char* text;
  };
  const Case cases[] = {
      {10, 0, 5, "Width: 10\", Height: 5\""},
      {10, 7, 5, "Width: 10\", Depth: 7\", Height: 5\""},
      {0, 7, 5, "Depth: 7\", Height: 5\""},
      {-10, 0, 0, "Width: 10\""},
      {0.4f, 0.3f, 0.2f, ""},
  };
  Run([&](HWND) {
    ASSERT_TRUE(ActiveDesign && ActiveDesign->readoutStrip);
    ActiveSettings()->planZoom *= 3.0f;  // no zoom enters the readout
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(SizeReadoutText(c.width, c.depth, c.height), c.text);
      ShowDimensionsInStatusBarForCabinet(c.width, c.depth, c.height);
      // Written in the strip's text area, or the area cleared to the button face.
      HWND strip = ActiveDesign->readoutStrip;
      RECT area;
      GetStatusBarTextRectForCabinet(strip, &area);
      int ink = 0;
      for (int x = area.left; x < area.left + 120 && x < area.right; ++x)
        for (int y = 2; y < 14; ++y) ink += (casarix::WindowPixel(strip, x, y) & 0xFFFFFF) != (GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
      EXPECT_EQ(ink > 0, c.text[0] != 0);
    }
  });
  // Without a window or a rectangle the text rectangle is left alone.
  RECT untouched{1, 2, 3, 4};
  GetStatusBarTextRectForCabinet(nullptr, &untouched);
  EXPECT_EQ(untouched.left, 1);
  EXPECT_EQ(untouched.right, 3);
  GetStatusBarTextRectForCabinet(reinterpret_cast<HWND>(1), nullptr);
}

// A saved view made in Carcassa is appended at the end of the list with the values of its bytes
// 224 to 245 (the lens, its angles, the texture flag and the aerial camera) zero.
TEST_F(CabinetPanesTest, ASavedViewKeepsItsLaterValuesZero) {
  Run([&](HWND) {
    DesignSettings* s = ActiveSettings();
    ASSERT_TRUE(ActiveDesign && s);
    s->lensCommand = kCmd3DFieldOfView3 + 1;
    View3DRenderFlag = 1;
    SavedView* first = CreateSavedViewForCabinet();
    SavedView* second = CreateSavedViewForCabinet();
    View3DRenderFlag = 0;
    ASSERT_TRUE(first && second);
    SavedView* last = ActiveDesign->savedViews;
    while (last && last->next) last = last->next;
    EXPECT_EQ(last, second) << "appended at the end";
    EXPECT_EQ(second->prev, first);
    EXPECT_EQ(second->name[0], '\0');
    EXPECT_EQ(second->fieldOfView, 0);
    EXPECT_EQ(second->fieldOfViewAngles[0], 0.0f);
    EXPECT_EQ(second->fieldOfViewAngles[1], 0.0f);
    EXPECT_EQ(second->wireFrameTextured, 0);
    EXPECT_EQ(second->aerialHeading, 0.0f);
    EXPECT_EQ(second->aerialDistance, 0.0f);
    EXPECT_EQ(second->renderStyle, s->RenderStyle) << "the earlier values are copied";
  });
  // The editor's view keeps them.
  ScopedProgramProfile casarix(CasarixProfile());
  DesignSettings settings{};
  settings.lensCommand = kCmd3DFieldOfView3 + 1;
  SavedView* list = nullptr;
  ASSERT_NE(CreateSavedView(&list, &settings), nullptr);
  EXPECT_NE(list->fieldOfView, 0);
  FreeSavedViews(&list);
}

}  // namespace
