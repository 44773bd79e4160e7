// The snap pane in the running program: clicks, double clicks, Tab and Shift+Tab on the real
// frame, what each button shows, the question without a design, and the Tab key of the tools'
// pointer loops.
#include "tools/snap_pane.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/plan_shell_services.h"
#include "services/preferences.h"
#include "shell/shell_state.h"
#include "services/program_services.h"
#include "shell/testing/program_run.h"
#include "services/testing/toolpod_guard_calls.h"
#include "shell/tool_buttons.h"
#include "shell/tool_panes.h"
#include "services/peer_programs.h"
#include "tools/tool_cleanup.h"

namespace {

using casarix::testing::ProgramRunTest;

// The colours of the three pictures where no drawing lies: the button face of the normal
// picture, the lighter face of the chosen one and the blue-grey face of the locked one.
enum class Picture { Normal, Chosen, Locked };

int DialogsOpened = 0;
int CountDialog() {
  ++DialogsOpened;
  return 2;
}

uint32_t PixelOf(HWND window, int x, int y) {
  const GdiSurface* surface = casarix::WindowSurface(window);
  if (!surface || x >= surface->width || y >= surface->height) return 0;
  return surface->bits[y * surface->stride + x] & 0xFFFFFF;
}

uint32_t SystemColour(int index) {
  const COLORREF c = GetSysColor(index);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class SnapPaneTest : public ProgramRunTest {
 protected:
  void SetUp() override {
    ProgramRunTest::SetUp();
    DialogsOpened = 0;
    savedDialog_ = SnapSegmentOffsetDialog;
    SnapSegmentOffsetDialog = CountDialog;
  }
  void TearDown() override {
    SnapSegmentOffsetDialog = savedDialog_;
    ActiveSnapMode = kNoSnapMode;
    SnapModeSticky = 0;
    SnapTabAllowed = 0;
    ProgramRunTest::TearDown();
  }

  static void Settle() {
    casarix::FlushInjected();
    casarix::testing::Pump();
  }
  // A click, long after the last one so that it is never taken for a double click.
  static void Click(int mode) {
    casarix::InjectDelay(2000);
    casarix::InjectClick(ToolButtonOf(mode), VK_LBUTTON, 5, 5);
    Settle();
  }
  static void DoubleClick(int mode) {
    casarix::InjectDelay(2000);
    casarix::InjectClick(ToolButtonOf(mode), VK_LBUTTON, 5, 5);
    casarix::InjectDelay(100);
    casarix::InjectClick(ToolButtonOf(mode), VK_LBUTTON, 5, 5);
    Settle();
  }
  // Tab typed in the pane (which hands its keys to the plan's key handler).
  static void Tab(bool shift) {
    SetFocus(ToolButtonOf(kNoSnapMode));
    if (shift) casarix::InjectKeyDown(VK_SHIFT);
    Settle();
    casarix::InjectKey(VK_TAB);
    Settle();
    if (shift) casarix::InjectKeyUp(VK_SHIFT);
    Settle();
  }
  // Where a tool's use ends.
  static void Use() { ClearSnapMode(); }

  static uint32_t Colour(Picture p) {
    switch (p) {
      case Picture::Normal: return SystemColour(COLOR_BTNFACE);
      case Picture::Chosen: return 0xDFDFDF;
      case Picture::Locked: return 0xC8D7EA;
    }
    return 0;
  }

  int (*savedDialog_)() = nullptr;
};

TEST_F(SnapPaneTest, ClicksDoubleClicksAndTabsChooseLockAndShowTheModes) {
  enum Action { Start, ClickOn, DoubleClickOn, TabKey, ShiftTab, AfterUse };
  struct Step {
    Action action;
    int button;  // for the clicks
    int mode;
    bool locked;
    int dialogs;  // how often the offset dialog has opened so far
  } steps[] = {
      {Start, 0, 500, false, 0},
      {ClickOn, 503, 503, false, 0},
      {DoubleClickOn, 503, 503, true, 0},
      {AfterUse, 0, 503, true, 0},  // a locked mode outlives its use
      {ClickOn, 501, 501, false, 0},
      {AfterUse, 0, 500, false, 0},
      {ClickOn, 507, 507, false, 1},
      {ClickOn, 507, 507, false, 1},  // the chosen button again: nothing
      {TabKey, 0, 508, false, 1},
      {TabKey, 0, 500, false, 1},     // wraps forwards
      {ShiftTab, 0, 508, false, 1},   // and backwards
      {ShiftTab, 0, 507, false, 1},   // Tab reaching 507 asks for nothing
      {DoubleClickOn, 505, 505, true, 1},
      {TabKey, 0, 506, true, 1},      // Tab keeps the lock
      {AfterUse, 0, 506, true, 1},
      {ClickOn, 506, 506, true, 1},   // a click on the chosen, locked button keeps the lock
      {ClickOn, 502, 502, false, 1},
      {DoubleClickOn, 507, 507, true, 2},
      {ClickOn, 504, 504, false, 2},
      {ShiftTab, 0, 503, false, 2},
      {TabKey, 0, 504, false, 2},
      {AfterUse, 0, 500, false, 2},
  };
  InProgram([&](HWND) {
    ASSERT_NE(ActiveDesign, nullptr);
    ASSERT_TRUE(SnapPaneExists());
    Prefs().snapToolsVisible = true;
    for (int mode = 500; mode <= 508; ++mode) ASSERT_NE(ToolButtonOf(mode), nullptr) << mode;
    int index = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE(testing::Message() << "step " << index++);
      switch (s.action) {
        case Start: break;
        case ClickOn: Click(s.button); break;
        case DoubleClickOn: DoubleClick(s.button); break;
        case TabKey: Tab(false); break;
        case ShiftTab: Tab(true); break;
        case AfterUse: Use(); break;
      }
      casarix::testing::Pump();
      EXPECT_EQ(ActiveSnapMode, s.mode);
      EXPECT_EQ(SnapModeSticky != 0, s.locked);
      EXPECT_EQ(DialogsOpened, s.dialogs);
      EXPECT_EQ(ActiveSnapButton, ToolButtonOf(s.mode));
      for (int mode = 500; mode <= 508; ++mode) {
        HWND button = ToolButtonOf(mode);
        const Picture expected = mode != s.mode ? Picture::Normal : s.locked ? Picture::Locked : Picture::Chosen;
        EXPECT_EQ(PixelOf(button, 10, 3), Colour(expected)) << "button " << mode;
      }
      // The chosen button is drawn sunken.
      EXPECT_EQ(PixelOf(ToolButtonOf(s.mode), 3, 1), SystemColour(COLOR_BTNSHADOW));
    }
  });
}

TEST_F(SnapPaneTest, EachButtonShowsItsModesTextInTheStatusBar) {
  const char* const texts[] = {
      "(No Snap) - (double click tool to lock)",
      "Snap to Endpoint - Cursor is moved to the nearest endpoint of the segment (double click tool to lock)",
      "Snap to Segment-Center - Cursor is moved to the centerpoint of the segment (double click tool to lock)",
      "Snap to Object-Center - Cursor is moved to the center of the object (double click tool to lock)",
      "Snap to Object-Corner - Cursor is moved to the nearest corner of the object (double click tool to lock)",
      "Snap to Intersection - Cursor is moved to the intersection of two segments (double click tool to lock)",
      "Snap to Perpendicular - used to draw a segment perpendicular off another segment (double click tool to "
      "lock)",
      "Snap to Segment-Offset - Cursor is moved a specific distance from the nearest endpoint of the segment "
      "(double click tool to lock)",
      "Snap to On-Segment - Cursor is moved to be precisely on the segment (double click tool to lock)",
  };
  InProgram(
      [&](HWND) {
        ApplicationActive = 1;
        for (int mode = 500; mode <= 508; ++mode) {
          HWND button = ToolButtonOf(mode);
          SendMessage(button, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
          casarix::testing::Pump();
          EXPECT_EQ(HoverWindow, button);
          EXPECT_EQ(StatusHelpShown, mode);
          char text[256] = {};
          ASSERT_GT(LoadString(TheProgram().resources, (UINT)mode, text, sizeof text), 0) << mode;
          EXPECT_STREQ(text, texts[mode - 500]);
          // The hot button that is not the chosen one is raised.
          if (mode != ActiveSnapMode) {
            EXPECT_EQ(PixelOf(button, 3, 1), SystemColour(COLOR_BTNHIGHLIGHT)) << mode;
          }
        }
      },
      [] { ApplicationActive = 0; });
}

TEST_F(SnapPaneTest, WithoutADesignAClickAsksToCreateOne) {
  InProgram([](HWND) {
    for (int answer : {IDNO, IDYES}) {
      DesignRecord* design = ActiveDesign;
      ActiveDesign = nullptr;
      casarix::SetMessageBoxResponder([answer](const casarix::MessageBoxRecord&) { return answer; });
      casarix::ClearMessageBoxLog();
      ClearRecordedFrameCommands();
      Click(503);
      ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
      const casarix::MessageBoxRecord box = casarix::MessageBoxLog()[0];
      EXPECT_EQ(box.type, (UINT)(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
      EXPECT_EQ(box.text,
                "No design windows are open.  To use these tools, you must either open an existing design, or "
                "create a new design window.  Would you like to create a new design window?");
      EXPECT_EQ(ActiveSnapMode, kNoSnapMode);
      const std::vector<int>& sent = RecordedFrameCommands();
      EXPECT_EQ(sent.empty(), answer == IDNO);
      if (answer == IDYES && !sent.empty()) {
        EXPECT_EQ(sent.front(), 2);
      }
      if (!ActiveDesign) ActiveDesign = design;
    }
  });
}

TEST_F(SnapPaneTest, AHeldDesignOnlyGivesTheHoldersWarning) {
  InProgram(
      [](HWND) {
        casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
        ToolpodOpenId = 7;
        const int toolpodCalls = ToolpodGuardCalls;
        Click(507);
        EXPECT_EQ(ToolpodGuardCalls, toolpodCalls + 1);
        ToolpodOpenId = 0;
        ContentUpdaterRunning = 1;
        const int updaterCalls = ContentUpdaterGuardCalls;
        Click(507);
        EXPECT_EQ(ContentUpdaterGuardCalls, updaterCalls + 1);
        ContentUpdaterRunning = 0;
        EXPECT_EQ(ActiveSnapMode, kNoSnapMode);
        EXPECT_EQ(DialogsOpened, 0);
      },
      [] {
        ToolpodOpenId = 0;
        ContentUpdaterRunning = 0;
      });
}

TEST_F(SnapPaneTest, CycleAndClearNeedThePaneAndClearLeavesALockedMode) {
  // Without the pane neither steps nor clears the mode.
  SnapTabAllowed = 1;
  ActiveSnapMode = 503;
  EXPECT_FALSE(CycleSnapMode());
  ClearSnapMode();
  EXPECT_EQ(ActiveSnapMode, 503);
  InProgram([](HWND) {
    ActiveSnapMode = 503;
    ActiveSnapButton = ToolButtonOf(503);
    SnapTabAllowed = 0;
    EXPECT_FALSE(CycleSnapMode());
    EXPECT_EQ(ActiveSnapMode, 503);
    SnapTabAllowed = 1;
    EXPECT_TRUE(CycleSnapMode());
    EXPECT_EQ(ActiveSnapMode, 504);
    SnapModeSticky = 1;
    ClearSnapMode();
    EXPECT_EQ(ActiveSnapMode, 504);
    SnapModeSticky = 0;
    ClearSnapMode();
    EXPECT_EQ(ActiveSnapMode, kNoSnapMode);
    EXPECT_EQ(ActiveSnapButton, ToolButtonOf(kNoSnapMode));
    EXPECT_EQ(HoverWindow, ToolButtonOf(kNoSnapMode));
    SnapTabAllowed = 0;
  });
}

// Each pointer loop message queued in front of the call, and what HandleSnapTabKey leaves.
TEST_F(SnapPaneTest, HandleSnapTabKeyDroppedTheClickOrKeyInFrontOfIt) {
  // What went wrong: the Tab check took the first waiting press or key from the queue and
  // dropped it unless it was Tab, so a click or Escape inside a tool's loop was lost.
  struct Queued {
    UINT message;
    WPARAM key;
  };
  struct Case {
    const char* what;
    std::vector<Queued> queue;
    bool stepped;
    std::vector<Queued> left;
  } cases[] = {
      {"a Tab alone", {{WM_KEYDOWN, VK_TAB}}, true, {}},
      {"a click, then Tab", {{WM_LBUTTONDOWN, 0}, {WM_KEYDOWN, VK_TAB}}, true, {{WM_LBUTTONDOWN, 0}}},
      {"Escape, then Tab", {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, VK_TAB}}, false,
       {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, VK_TAB}}},
      {"a right click", {{WM_RBUTTONDOWN, 0}}, false, {{WM_RBUTTONDOWN, 0}}},
      {"a double click and a key up", {{WM_LBUTTONDBLCLK, 0}, {WM_KEYUP, VK_TAB}}, false,
       {{WM_LBUTTONDBLCLK, 0}, {WM_KEYUP, VK_TAB}}},
      {"nothing", {}, false, {}},
  };
  InProgram([&](HWND) {
    HWND target = ToolButtonOf(kNoSnapMode);
    casarix::testing::Pump();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ActiveSnapMode = 502;
      ActiveSnapButton = ToolButtonOf(502);
      SnapTabAllowed = 1;
      for (const Queued& q : c.queue) PostMessage(target, q.message, q.key, MAKELPARAM(5, 5));
      EXPECT_EQ(HandleSnapTabKey(), c.stepped);
      EXPECT_EQ(ActiveSnapMode, c.stepped ? 503 : 502);
      std::vector<Queued> left;
      MSG m;
      while (PeekMessage(&m, target, WM_KEYFIRST, WM_MOUSELAST, PM_REMOVE))
        for (UINT kind : {WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK})
          if (m.message == kind) left.push_back({m.message, m.wParam});
      ASSERT_EQ(left.size(), c.left.size());
      for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].message, c.left[i].message) << i;
        EXPECT_EQ(left[i].key, c.left[i].key) << i;
      }
    }
    SnapTabAllowed = 0;
    // While the caller has not allowed it, a Tab is taken but the mode does not step.
    PostMessage(target, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_FALSE(HandleSnapTabKey());
  });
}

TEST_F(SnapPaneTest, DestroyingASnapButtonEndedTheProgram) {
  // What went wrong: every snap button posted the quit message when it was destroyed, so
  // closing one ended the program's message loop; only the frame ends it.
  InProgram([](HWND) {
    casarix::testing::Pump();
    HWND button = ToolButtonOf(508);
    ASSERT_NE(button, nullptr);
    DestroyWindow(button);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_EQ(ToolButtonOf(508), nullptr);
    EXPECT_TRUE(SnapPaneExists());
    // The pane goes on without it: Tab from 507 finds no button and stays.
    SnapTabAllowed = 1;
    ActiveSnapMode = 507;
    ActiveSnapButton = ToolButtonOf(507);
    EXPECT_FALSE(CycleSnapMode());
    EXPECT_EQ(ActiveSnapMode, 507);
    SnapTabAllowed = 0;
  });
}

}  // namespace
