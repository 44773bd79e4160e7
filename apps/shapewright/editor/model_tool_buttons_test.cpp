// The tool groups of the real frame of the program started in this process: every button's
// picture by state and drawing mode against the bundle's pictures, the hover moving between
// buttons with the status text, the tips, the presses of command buttons and tools, and a group
// rebuilt without ending the program.
#include "apps/shapewright/editor/model_tool_buttons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "shell/testing/add_on_run.h"
#include "apps/shapewright/testing/modeller_run.h"

namespace {

// Runs the modeller's tool buttons inside a live frame and checks pictures, hover, tips and
// presses from outside. Each test hands its body to Run and works through program-wide state such
// as CurrentModelTool, DesignTools3d and SuppressNextHover, so a value changed for one check can
// alter the next. Input is injected first and then pumped, and results are read only after that.
// Pictures are compared as sampled pixels, one side drawn by the button code and the other taken
// directly from the bitmap resource.
class ModelToolButtonsTest : public ModellerRunTest {
 protected:
  // The pixels of a button's picture as the button draws it, or as the bundle's picture `id`.
  static std::vector<COLORREF> Pixels(std::function<void(HDC)> draw) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen DC, because a fresh memory DC holds a
    // monochrome bitmap and would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 34, 26);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 34, 26};
    // Both sides of a comparison start from the same white, so pixels that a picture leaves
    // unpainted still compare equal.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(dc);
    std::vector<COLORREF> v;
    // Samples the odd coordinates only, x 1 to 23 and y 1 to 21, which gives 12 by 11 = 132
    // pixels. Row 0 and column 0 are left out.
    for (int y = 1; y < 22; y += 2)
      for (int x = 1; x < 25; x += 2) v.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    // The bitmap has to be selected out before it is deleted; GDI does not delete a bitmap that is
    // still selected into a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return v;
  }
  static void Click(HWND w) {
    casarix::InjectDelay(2000);
    casarix::InjectClick(w, VK_LBUTTON, 5, 5);
    Pump();
  }
};

// Holds 50 tool ids. The tip test adds its size to the other tips, so a button added to the groups
// with a tip must be added here too. The snap buttons (500 to 509) are not in it and are counted
// separately there.
constexpr int kAllTools[] = {200,  201,  202,  203,  204,  205,  206,  300,  301,   302,   303,   304,   305,  306,
                             307,  308,  309,  310,  311,  550,  551,  552,  700,   701,   702,   1000,  1001, 1002,
                             1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011,  1800,  1801,  1802,  1803, 4000,
                             7000, 11051, 11052, 11060, 11061, 11062, 11080, 11085};

// Takes each tool through four passes, 2D and 3D, each with the tool resting and current. The
// number chosen by ModelToolButtonPicture is checked first, then the button's drawing is compared
// with that very resource, so a right number with wrong drawing still fails.
TEST_F(ModelToolButtonsTest, EveryButtonShowsItsPictureByStateAndDrawingMode) {
  Run([&](HWND) {
    ASSERT_NE(ActiveModel, nullptr);
    EXPECT_EQ(CurrentModelTool, 200);
    EXPECT_EQ(CurrentToolButton, ModelToolButton(200));
    for (int tool : kAllTools) {
      HWND button = ModelToolButton(tool);
      ASSERT_NE(button, nullptr) << tool;
      const bool drawing = tool >= 300 && tool <= 311;
      for (bool three : {false, true})
        for (bool current : {false, true}) {
          SCOPED_TRACE(std::to_string(tool) + (three ? " 3D" : " 2D") + (current ? " current" : ""));
          DesignTools3d = three;
          const int16_t was = CurrentModelTool;
          // The tool is made current by writing the variable, not by a press, so no command is
          // sent and no cursor changes.
          if (current) CurrentModelTool = static_cast<int16_t>(tool);
          // For 305 this gives 2205 when current in 3D, 1205 when current in 2D and 1305 when
          // resting in 3D; for 200 it gives 1100 when current. The -1 means no fixed number is
          // expected: a resting picture may follow a setting, and 200 is still the current tool
          // during its own resting pass.
          const int expected = current ? tool + (drawing && three ? 1900 : 900) : drawing && three ? tool + 1000 : -1;
          const int shown = ModelToolButtonPicture(tool, button);
          if (expected > 0) EXPECT_EQ(shown, expected);
          const auto drawn = Pixels([&](HDC dc) { DrawToolButtonForModeller(dc, ToolButtonRecordOf(button), button); });
          const auto bundle = Pixels([&](HDC dc) { EXPECT_TRUE(DrawBitmapResourceAt(dc, shown, 0, 0)); });
          EXPECT_EQ(drawn, bundle);
          if (current) {
            // The pressed picture is not the resting one.
            const auto rest = Pixels([&](HDC dc) { DrawBitmapResourceAt(dc, tool, 0, 0); });
            EXPECT_NE(drawn, rest);
          }
          // Put back in each pass, otherwise the next tool's resting pass would run with this tool
          // still current.
          CurrentModelTool = was;
        }
    }
    DesignTools3d = true;
  });
}

TEST_F(ModelToolButtonsTest, TheButtonWindowsShowThePicturesWithTheirEdges) {
  Run([&](HWND) {
    SetActiveWindow(TheProgram().frame);
    DesignTools3d = false;
    // A set flag would make the next mouse move do no hover work, and 1004 would not become the
    // raised button.
    SuppressNextHover = false;
    casarix::InjectMouseMove(ModelToolButton(1004), 4, 4);
    Pump();
    ASSERT_EQ(ModelHoverButton, ModelToolButton(1004));
    struct Case {
      int tool, picture;
      COLORREF corner;  // the edge's top-left pixel (CLR_INVALID: the picture's own)
    };
    // The three edge states: 200 is the current tool, so it shows 200 + 900 = 1100 with a shadow
    // corner (sunken); 1004 is under the cursor and has a highlight corner (raised); the rest have
    // no edge, so their corner is the picture's own pixel.
    const Case cases[] = {{200, 1100, GetSysColor(COLOR_BTNSHADOW)},
                          {1004, 1004, GetSysColor(COLOR_BTNHIGHLIGHT)},
                          {300, 300, CLR_INVALID},
                          {701, 711, CLR_INVALID},  // the floor grid is the drawing plane of a new design
                          {700, 700, CLR_INVALID}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tool);
      HWND button = ModelToolButton(c.tool);
      RepaintButtonNow(button);
      int w = 0, h = 0;
      const std::vector<uint32_t> shown = casarix::CaptureWindowImage(button, &w, &h);
      ASSERT_FALSE(shown.empty());
      const auto pixel = [&](int x, int y) {
        const uint32_t p = shown[static_cast<size_t>(y * w + x)];
        // The capture keeps red in bits 16 to 23, while a COLORREF keeps it in the lowest byte. A
        // captured 0xFF8000 becomes RGB(255, 128, 0), which is 0x0080FF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      };
      // The picture inside the edges.
      HDC screen = GetDC(nullptr);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
      HGDIOBJ old = SelectObject(dc, bitmap);
      ASSERT_TRUE(DrawBitmapResourceAt(dc, c.picture, 0, 0));
      // Starts two pixels in and stops three short of the right and bottom, so the edge lines
      // drawn over the picture are not compared with it.
      for (int y = 2; y < h - 3; y += 3)
        for (int x = 2; x < w - 3; x += 3) EXPECT_EQ(pixel(x, y), GetPixel(dc, x, y) & 0xFFFFFF) << x << ',' << y;
      EXPECT_EQ(pixel(0, 0), c.corner == CLR_INVALID ? GetPixel(dc, 0, 0) & 0xFFFFFF : c.corner);
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
      ReleaseDC(nullptr, screen);
    }
    DesignTools3d = true;
  });
}

TEST_F(ModelToolButtonsTest, TheCornerToggleRedrawsTheDrawingTools) {
  // The corner switched the drawing mode but left the drawing tools showing the other mode's pictures.
  Run([&](HWND frame) {
    for (bool three : {true, false}) {
      Pump();
      // The button must have nothing left to paint here; an update region from earlier would make
      // the check after the press pass without the toggle having done anything.
      ASSERT_FALSE(GetUpdateRect(ModelToolButton(305), nullptr, FALSE));
      DesignTools3d = !three;
      // Sent, not posted: the frame has handled the press when this returns, and no pump runs
      // before the update region is read.
      SendMessage(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      EXPECT_EQ(DesignTools3d, three);
      EXPECT_TRUE(GetUpdateRect(ModelToolButton(305), nullptr, FALSE));
      EXPECT_EQ(ModelToolButtonPicture(305, ModelToolButton(305)), three ? 1305 : 305);
    }
  });
}

TEST_F(ModelToolButtonsTest, StatePicturesFollowTheSettings) {
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModelSettings();
    ASSERT_NE(s, nullptr);
    struct Case {
      int command;  // sent first (0: none)
      int tool, picture;
    };
    // Read before any command is sent, so the two grid rows hold whichever way the setting starts.
    const bool grid = s->U8(ModelCommandField::kGridVisible) != 0;
    // The rows depend on their order, and those with command 0 check what the previous commands
    // left behind. The front grid command turns 700 to 710 and lets 701 fall back to 701; the
    // floor grid command then reverses that. Button 1801 works the other way round: it shows 1801
    // while the grid is visible and 1811 while it is hidden.
    const Case cases[] = {
        {kModelCmdFrontGrid, 700, 710}, {0, 701, 701},       {kModelCmdFloorGrid, 701, 711},
        {0, 700, 700},                  {kModelCmdSideGrid, 702, 712},
        {0, 1801, grid ? 1801 : 1811},  {kModelCmdGridVisible, 1801, grid ? 1811 : 1801},
        {kModelCmdApplyGrouped, 11061, 11071}, {0, 11060, 11060},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tool);
      if (c.command) SendMessage(frame, WM_COMMAND, c.command, 0);
      EXPECT_EQ(ModelToolButtonPicture(c.tool, ModelToolButton(c.tool)), c.picture);
    }
    SendMessage(frame, WM_COMMAND, kModelCmdApplyNormal, 0);
  });
}

TEST_F(ModelToolButtonsTest, HoverHighlightsOneButtonAndShowsItsStatusText) {
  Run([&](HWND) {
    SetActiveWindow(TheProgram().frame);
    struct Case {
      int tool;
      int statusAfter;  // the status help shown afterwards (the one before: unchanged)
    };
    // 300 comes twice to show that a second move over the same button changes nothing. 11080
    // becomes the raised button but leaves the status help at 300.
    const Case cases[] = {{202, 202}, {300, 300}, {300, 300}, {11080, 300}, {1004, 1004}, {4000, 4000}, {11085, 11085}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tool);
      SuppressNextHover = false;
      casarix::InjectMouseMove(ModelToolButton(c.tool), 4, 4);
      Pump();
      EXPECT_EQ(ModelHoverButton, ModelToolButton(c.tool));
      EXPECT_EQ(StatusHelpShown, c.statusAfter);
    }
    // The translucency button's status text is its own string.
    char status[128] = "";
    LoadString(TheProgram().resources, kModelToolTranslucency, status, sizeof status);
    EXPECT_STREQ(status, "Object Translucency - Set the level of translucency for selected objects");
    // After a command the next move does no hover work.
    SuppressNextHover = true;
    casarix::InjectMouseMove(ModelToolButton(200), 4, 4);
    Pump();
    EXPECT_EQ(ModelHoverButton, ModelToolButton(11085));
    EXPECT_FALSE(SuppressNextHover);
    // Moving on into the design view drops the highlight and the status text.
    casarix::InjectMouseMove(CurrentModelView, 40, 40);
    Pump();
    EXPECT_EQ(ModelHoverButton, nullptr);
    EXPECT_EQ(StatusHelpShown, -1);
  });
}

TEST_F(ModelToolButtonsTest, EveryTipIsRegistered) {
  Run([&](HWND) {
    ASSERT_NE(TheProgram().toolTip, nullptr);
    // Every tool button, the ten snap buttons, the elevation slider's marker, the hidden
    // toolbar's six and the library navigator's four (its rows and its apply toggle).
    EXPECT_EQ(SendMessage(TheProgram().toolTip, TTM_GETTOOLCOUNT, 0, 0),
              static_cast<LRESULT>(std::size(kAllTools) + 10 + 1 + 6 + 4));
    const std::pair<int, const char*> bar[] = {{1, "Front Grid (X-Y Axis)"}, {6, "Toggle 3D/2D Design Tools"}};
    // The hidden toolbar's tips belong to rectangles, not to windows, so they are looked up by
    // number; the button tips below are looked up by window.
    for (const auto& [id, text] : bar) EXPECT_EQ(ModelTipText(static_cast<UINT_PTR>(id)), text) << id;
    const std::pair<int, const char*> texts[] = {{200, "Move/Resize"},
                                                 {500, "(No Snap)"},
                                                 {509, "Snap To Segment-Distance"},
                                                 {310, "2D/3D Line"},
                                                 {11085, "Select Material/Color"},
                                                 {1010, "Duplicate Selected (Ctrl+D)"},
                                                 {1802, "Grid Properties (Ctrl+G)"},
                                                 {1009, "Detect All (Ctrl+K)"},
                                                 {4000, "Object Translucency - Set the level of translucency for selected objects"}};
    for (const auto& [tool, text] : texts) EXPECT_EQ(ModelTipText(ModelToolButton(tool)), text) << tool;
  });
}

// Points at a vector local to the test, so it must be null again before that vector goes. While it
// is null, RecordingFrame passes commands on.
std::vector<int>* SentCommands = nullptr;
WNDPROC FrameProc = nullptr;
// Stands in front of the frame's own procedure. While recording it notes the command id from the
// low word and returns without passing it on, so the buttons can be pressed in turn without their
// commands running.
LRESULT CALLBACK RecordingFrame(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND && SentCommands) {
    SentCommands->push_back(LOWORD(wp));
    return 0;
  }
  return CallWindowProc(FrameProc, w, m, wp, lp);
}

TEST_F(ModelToolButtonsTest, CommandButtonsSendTheirCommandAndToolsBecomeCurrent) {
  Run([&](HWND frame) {
    std::vector<int> sent;
    FrameProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingFrame)));
    SentCommands = &sent;
    for (int tool : kAllTools) {
      SCOPED_TRACE(tool);
      const int command = ModelToolCommand(tool);
      if (!command) continue;
      sent.clear();
      const int16_t before = CurrentModelTool;
      Click(ModelToolButton(tool));
      // The whole list is compared, so a press that sends its command twice fails as well.
      EXPECT_EQ(sent, std::vector<int>{command});
      EXPECT_EQ(CurrentModelTool, before);
    }
    SentCommands = nullptr;
    // The real procedure has to be back before the second half, which sends the frame a view
    // command that must take effect.
    SetWindowLongPtr(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc));
    struct Case {
      int tool;
      const char* cursor;  // null: the standard one by tool id
    };
    const Case cases[] = {{202, "Rotate"}, {206, "ZoomCursor"}, {205, "HandCursor"}, {300, "CADRECT"},
                          {311, "CADSPLINE"}, {551, "SETORIGIN"}, {11085, "EYEDROPPER"}, {200, nullptr}};
    DesignTools3d = true;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tool);
      Click(ModelToolButton(c.tool));
      EXPECT_EQ(CurrentModelTool, c.tool);
      EXPECT_EQ(CurrentToolButton, ModelToolButton(c.tool));
      // A named cursor that cannot be loaded falls back to the standard one: an arrow for ids
      // below 205, a cross from 205 up. So 202 would expect the arrow and 300 the cross.
      HCURSOR expected = c.cursor && ModellerCursor(c.cursor) ? ModellerCursor(c.cursor)
                                                               : LoadCursor(nullptr, c.tool < 205 ? IDC_ARROW : IDC_CROSS);
      // The tool's cursor is set on the view's window class, so it can be read there without
      // moving the mouse over the view.
      EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(CurrentModelView, GCLP_HCURSOR)), expected);
    }
    // The 2D drawing mode gives the drawing tools their dashed cursors.
    DesignTools3d = false;
    Click(ModelToolButton(301));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(CurrentModelView, GCLP_HCURSOR)), ModellerCursor("CADOVAL2d"));
    DesignTools3d = true;
    // Fly-Around over a fixed axis view switches to perspective first.
    SendMessage(frame, WM_COMMAND, kModelCmdView2dFront, 0);
    ASSERT_TRUE(AxisViewSelected);
    Click(ModelToolButton(550));
    EXPECT_EQ(CurrentModelTool, 550);
    EXPECT_FALSE(AxisViewSelected);
    EXPECT_EQ(PerspectiveOn, 1);
    // Back to the select tool: its button pressed in, the arrow over the view.
    ResetToSelectTool(1, 1);
    EXPECT_EQ(CurrentModelTool, 200);
    EXPECT_EQ(CurrentToolButton, ModelToolButton(200));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(CurrentModelView, GCLP_HCURSOR)), LoadCursor(nullptr, IDC_ARROW));
  });
}

TEST_F(ModelToolButtonsTest, RebuildingAGroupLeavesTheProgramRunning) {
  // A button or group going away used to end the program; only the frame may.
  Run([&](HWND frame) {
    HWND group = ModellerToolGroupWindow(1000);
    ASSERT_NE(group, nullptr);
    // The group window keeps the pointer to its record in its extra bytes at offset 0, so it must
    // be read before the window is destroyed. The copy then serves to build the new group.
    auto* record = reinterpret_cast<ModellerToolGroup*>(GetWindowLongPtr(group, 0));
    ModellerToolGroup copy = *record;
    DestroyWindow(group);
    MSG quit;
    // Looked for before Pump, which could take the quit message off the queue; PM_NOREMOVE leaves
    // it there.
    EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "a group going away ends the program";
    Pump();
    HWND again = CreateToolWindowForModeller(copy, 1, 320, 27, 62, 12, frame);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(GetDlgItem(again, 1000), nullptr);
    EXPECT_TRUE(IsWindow(frame));
    DestroyWindow(again);
    // The record outlives the window destroyed above, and the test frees it itself once nothing
    // uses it any more.
    delete record;
  });
}

}  // namespace
