// The tool panes in the running program: their buttons, presses, tool tips and the commands
// they send; and the ToolId table.
#include "shell/testing/frame_record.h"
#include "shell/tool_panes.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/saved_views.h"
#include "core/program/tool_ids.h"
#include "files/undo_push.h"
#include "services/cursors.h"
#include "services/frame_panes.h"
#include "services/vivascope_status_bar.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "pages/properties_pane.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "plan/plan_canvas.h"
#include "shell/plan_shell_services.h"
#include "services/preferences.h"
#include "shell/startup.h"
#include "shell/testing/program_run.h"
#include "shell/tool_groups.h"
#include "shell/tool_ids.h"
#include "tools/tool_cleanup.h"
#include "core/program/tool_state.h"

namespace {

using casarix::testing::ProgramRunTest;

TEST(ToolIdTable, LookupsGiveTextsPanesAndCursors) {
  struct Case {
    int toolId;
    const char* text;  // null: no entry
    int paneKind;
    const char* cursor;
  } cases[] = {
      {7050, "Exterior Wall (CTRL-key=Angle Lock, SHIFT-key=Release Constraint)", 11, "Wall-Ext"},
      {201, "Resize Segment (Custom Length)", 1, "KeyEntry"},
      {500, "(No Snap)", 4, nullptr},
      {3555, "Find Applied (hold CTRL key to find plants, hold SHIFT to create color)", 47, "EYEDROPPER"},
      {7066, "Object Library", 0, nullptr},
      {7067, "Cased Opening", 0, "Door-CO"},
      {7707, "Curve", 18, "CADSpline"},
      {7940, "Show/Hide Plant Inventory", 46, nullptr},
      {900, nullptr, 0, nullptr},   // the pattern pane
      {3300, nullptr, 0, nullptr},  // the floor button
      {-1, nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    const ToolIdEntry* entry = FindToolIdEntry(c.toolId);
    ASSERT_EQ(entry != nullptr, c.text != nullptr) << c.toolId;
    if (!entry) {
      EXPECT_EQ(ToolTipTextOf(c.toolId), nullptr);
      continue;
    }
    EXPECT_STREQ(entry->text, c.text);
    EXPECT_STREQ(ToolTipTextOf(c.toolId), c.text);
    EXPECT_EQ(entry->paneKind, c.paneKind) << c.toolId;
    if (c.cursor)
      EXPECT_STREQ(ToolCursorNameOf(c.toolId), c.cursor);
    else
      EXPECT_EQ(ToolCursorNameOf(c.toolId), nullptr) << c.toolId;
  }
  EXPECT_EQ(ToolIdTable().size(), 158u);
  // Every ToolId that a frame pane carries is one of that pane's ToolIds, and every cursor it
  // names is one the program loads at start-up.
  for (const ToolIdEntry& e : ToolIdTable()) {
    for (const ToolPaneSpec& pane : kToolPanes)
      if (pane.kind == e.paneKind) {
        bool carried = false;
        for (int i = 0; i < pane.buttons; ++i) carried = carried || ToolIdOfPaneButton(RecordOfPane(pane), i) == e.toolId;
        EXPECT_TRUE(carried) << e.toolId;
      }
    if (!e.cursor) continue;
    bool known = false;
    for (const char* name : kProgramCursorNames) known = known || std::strcmp(name, e.cursor) == 0;
    EXPECT_TRUE(known) << e.cursor;
  }
}

// The text of a button's tool tip, empty when it has none.
std::string TipOf(HWND button) { return ToolButtonTipOf(button); }

uint32_t PixelOf(HWND window, int x, int y) {
  const GdiSurface* surface = casarix::WindowSurface(window);
  if (!surface || x >= surface->width || y >= surface->height) return 0;
  return surface->bits[y * surface->stride + x] & 0xFFFFFF;
}

uint32_t SystemColour(int index) {
  const COLORREF c = GetSysColor(index);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The button's mouse messages still queued after a drag loop of its own are dropped.
void DropMouseMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  casarix::testing::Pump();
}

// A press of the button: the mouse goes down at (5, 5), moves to `release` and comes up there;
// the button sees the press and follows the rest itself.
void Press(HWND button, POINT release = {5, 5}) {
  casarix::InjectMouseMove(button, 5, 5);
  casarix::FlushInjected();
  DropMouseMessages();
  casarix::InjectMouseDown(button, VK_LBUTTON, 5, 5);
  casarix::InjectMouseMove(button, release.x, release.y);
  casarix::InjectMouseUp(button, VK_LBUTTON, release.x, release.y);
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  casarix::FlushInjected();
  DropMouseMessages();
}

class ToolPanesTest : public ProgramRunTest {};

TEST_F(ToolPanesTest, EveryPaneCarriesOneButtonPerToolIdWithItsTip) {
  InProgram([](HWND) {
    for (const ToolPaneSpec& spec : kToolPanes) {
      HWND strip = ToolWindowOfKind(spec.kind);
      ASSERT_NE(strip, nullptr);
      int index = 0;
      for (HWND b = GetWindow(strip, GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT), ++index) {
        const int toolId = ToolIdOfPaneButton(RecordOfPane(spec), index);
        const ToolButtonRecord* record = ToolButtonRecordOf(b);
        ASSERT_NE(record, nullptr) << toolId;
        EXPECT_EQ(record->toolId, toolId);
        EXPECT_EQ(ToolButtonOf(toolId), b);
        const char* text = ToolTipTextOf(toolId);
        EXPECT_EQ(TipOf(b), text ? text : "") << toolId;
      }
      EXPECT_EQ(index, spec.buttons) << spec.kind;
    }
    // The placement by pane kind: the column of edit tools, the row of object tools, the
    // pattern pane's two larger buttons.
    struct Place {
      int toolId, left, top, width, height;
    } places[] = {{200, 0, 0, 21, 23}, {202, 0, 44, 21, 23}, {500, 0, 2, 21, 23},   {7051, 32, 0, 34, 27},
                  {901, 32, 0, 32, 27}, {903, 93, 0, 30, 25}, {3501, 21, 0, 22, 22}, {7940, 0, 2, 17, 23}};
    for (const Place& p : places) {
      HWND b = ToolButtonOf(p.toolId);
      ASSERT_NE(b, nullptr) << p.toolId;
      RECT r;
      GetWindowRect(b, &r);
      MapWindowPoints(nullptr, GetParent(b), reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, p.left) << p.toolId;
      EXPECT_EQ(r.top, p.top) << p.toolId;
      EXPECT_EQ(r.right - r.left, p.width) << p.toolId;
      EXPECT_EQ(r.bottom - r.top, p.height) << p.toolId;
    }
    EXPECT_EQ(ActiveToolButton, ToolButtonOf(200));
    EXPECT_EQ(ActiveSnapButton, ToolButtonOf(500));
  });
}

TEST_F(ToolPanesTest, PressMakesTheToolActiveDrawnPressedWithItsCursor) {
  HCURSOR planted = LoadCursor(nullptr, IDC_HAND);
  int wallSlot = -1;
  for (int i = 0; i < kProgramCursorCount; ++i)
    if (std::strcmp(kProgramCursorNames[i], "Wall-Ext") == 0) wallSlot = i;
  ASSERT_GE(wallSlot, 0);
  // The cursors of these cases are taken away, as if they had failed to load, to show the rules
  // that stand in for a missing one.
  std::vector<std::pair<int, HCURSOR>> unloaded;
  HCURSOR wallCursor = nullptr;
  InProgram(
      [&](HWND) {
        wallCursor = ProgramCursors[wallSlot];
        ProgramCursors[wallSlot] = planted;
        for (int i = 0; i < kProgramCursorCount; ++i)
          for (const char* name : {"Rotate", "HVACDuct", "ADDPOINT", "Accessory"})
            if (std::strcmp(kProgramCursorNames[i], name) == 0) {
              unloaded.push_back({i, ProgramCursors[i]});
              ProgramCursors[i] = nullptr;
            }
        ASSERT_NE(ActivePlanCanvas, nullptr);
        struct Case {
          int toolId;
          HCURSOR cursor;
          int toolGroup;  // the tool group after the press (-1: as before)
        } cases[] = {
            {7050, planted, 0},                               // a named cursor; object tools show Properties
            {203, FindProgramCursor("ZoomCursor"), -1},       // the press's own cursor
            {204, FindProgramCursor("HandCursor"), -1},
            {202, LoadCursor(nullptr, IDC_ARROW), -1},        // "Rotate" not loaded: the arrow
            {7400, nullptr, 0},                               // set even when it failed to load
            {7900, LoadCursor(nullptr, IDC_CROSS), -1},       // "ADDPOINT" not loaded: the cross
            {7065, nullptr, 2},                               // the Accessories show the Objects
        };
        ASSERT_NE(cases[1].cursor, nullptr);
        for (const Case& c : cases) {
          HWND button = ToolButtonOf(c.toolId);
          ASSERT_NE(button, nullptr) << c.toolId;
          HWND before = ToolButtonOf(ActiveToolId);
          CurrentToolGroup = 1;
          Press(button);
          EXPECT_EQ(ActiveToolId, c.toolId);
          EXPECT_EQ(ActiveToolButton, button);
          EXPECT_EQ((HCURSOR)GetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR), c.cursor) << c.toolId;
          EXPECT_EQ(CurrentToolGroup, c.toolGroup < 0 ? 1 : c.toolGroup) << c.toolId;
          // Sunken: the top line in the shadow colour; the button left loses its edge. A hidden
          // pane (not the current plan's) draws nothing.
          if (!IsWindowVisible(button)) continue;
          EXPECT_EQ(PixelOf(button, 3, 1), SystemColour(COLOR_BTNSHADOW)) << c.toolId;
          if (before) {
            EXPECT_EQ(PixelOf(before, 3, 1), SystemColour(COLOR_BTNFACE)) << c.toolId;
          }
        }
        // A second press of the active tool changes nothing.
        SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, 0);
        Press(ToolButtonOf(7065));
        EXPECT_EQ((HCURSOR)GetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR), nullptr);
        EXPECT_EQ(ActiveToolId, 7065);
      },
      [&] {
        ProgramCursors[wallSlot] = wallCursor;
        for (const auto& [slot, cursor] : unloaded) ProgramCursors[slot] = cursor;
      });
}

TEST_F(ToolPanesTest, MomentaryButtonsSendTheirCommandOnAReleaseInside) {
  InProgram([](HWND) {
    struct Case {
      int toolId;
      bool releaseInside;
      int command;  // 0: none
    } cases[] = {
        {3500, true, 5257}, {3503, true, 5260}, {7920, true, 5034}, {7931, true, 5138},
        {3500, false, 0},   {7921, false, 0},
    };
    for (const Case& c : cases) {
      HWND button = ToolButtonOf(c.toolId);
      ASSERT_NE(button, nullptr) << c.toolId;
      ClearRecordedFrameCommands();
      Press(button, c.releaseInside ? POINT{6, 6} : POINT{60, 60});
      const std::vector<int>& sent = RecordedFrameCommands();
      if (c.command) {
        ASSERT_FALSE(sent.empty()) << c.toolId;
        EXPECT_EQ(sent.front(), c.command) << c.toolId;
      } else {
        EXPECT_TRUE(sent.empty()) << c.toolId;
      }
      EXPECT_EQ(ActiveToolId, 200) << c.toolId;  // back to the select tool either way
      EXPECT_EQ(PixelOf(ToolButtonOf(200), 3, 1), SystemColour(COLOR_BTNSHADOW)) << c.toolId;
      // The button let go keeps only the hover highlight that the press gave it, unless its
      // command refreshed the properties pane, whose layout ends any hover highlight (flip).
      if (IsWindowVisible(button)) {
        const int colour = c.command == kCmdEditFlipHorizontal ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT;
        EXPECT_EQ(PixelOf(button, 3, 1), SystemColour(colour)) << c.toolId;
      }
    }
  });
}

TEST_F(ToolPanesTest, ObjectToolsShowPropertiesUnlessManualAndASuppressedPressOnlyClears) {
  InProgram(
      [](HWND) {
        struct Case {
          int toolId;
          bool manual, suppressed;
          int activeAfter, groupAfter;
        } cases[] = {
            {7051, false, false, 7051, 0},  // Auto Activate: the side tabs show Properties
            {7052, true, false, 7052, 1},   // Manual Activate: they stay
            {7053, false, true, 7052, 1},   // the press after a dismissed floor menu does nothing
            {7053, false, false, 7053, 0},  // the press after it does
        };
        for (const Case& c : cases) {
          Prefs().propertiesManualUpdate = c.manual;
          SuppressNextToolClick = c.suppressed;
          CurrentToolGroup = 1;
          Press(ToolButtonOf(c.toolId));
          EXPECT_EQ(SuppressNextToolClick, 0);
          EXPECT_EQ(ActiveToolId, c.activeAfter) << c.toolId;
          EXPECT_EQ(CurrentToolGroup, c.groupAfter) << c.toolId;
        }
      },
      [] {
        Prefs().propertiesManualUpdate = false;
        SuppressNextToolClick = 0;
      });
}

// In the program: an object tool shows its defaults on the properties pane, a selection shows
// its page in the same place, and the tool's page comes back when nothing is selected.
TEST_F(ToolPanesTest, ThePropertiesPaneShowsTheToolsPageOrTheSelections) {
  InProgram([](HWND frame) {
    CurrentToolGroup = 1;
    Press(ToolButtonOf(7058));
    ASSERT_EQ(CurrentToolGroup, 0);
    ASSERT_TRUE(IsPropertiesPaneShown());
    EXPECT_EQ(StoredPageKind(PropertyPageWindow), ObjectKind::Window);
    EXPECT_EQ(PaneContentId, 7058);
    EXPECT_EQ(GetParent(PropertyPageWindow), frame);
    RECT client{}, page{};
    GetClientRect(frame, &client);
    GetWindowRect(PropertyPageWindow, &page);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&page), 2);
    EXPECT_EQ(page.top, client.top + 25);
    EXPECT_EQ(page.bottom - page.top, client.bottom - client.top - 47);

    ObjectRecord* path = CreateObject(ObjectKind::Pathway, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(10, 0, 10, 1), path);
    AppendObjectToLayer(path, ActiveDesign->workingFloor);
    RaiseSelectionChanged();
    ASSERT_TRUE(IsPropertiesPaneShown());
    EXPECT_EQ(StoredPageKind(PropertyPageWindow), ObjectKind::Pathway);
    EXPECT_EQ(PageObjectCount, 1);

    path->firstPoint->selected = 0;
    RaiseSelectionChanged();
    ASSERT_TRUE(IsPropertiesPaneShown());
    EXPECT_EQ(StoredPageKind(PropertyPageWindow), ObjectKind::Window);
    FreeObject(path);
  });
}

TEST_F(ToolPanesTest, HoverDrawsARaisedEdgeAndShowsTheStatusHelp) {
  InProgram([](HWND) {
    ApplicationActive = 1;
    HWND first = ToolButtonOf(202), second = ToolButtonOf(203);
    ASSERT_TRUE(first && second && ActivePlanCanvas);
    SendMessage(first, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(HoverWindow, first);
    EXPECT_EQ(StatusHelpShown, 202);
    EXPECT_EQ(PixelOf(first, 3, 1), SystemColour(COLOR_BTNHIGHLIGHT));
    SendMessage(second, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    casarix::testing::Pump();
    EXPECT_EQ(HoverWindow, second);
    EXPECT_EQ(PixelOf(first, 3, 1), SystemColour(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(second, 3, 1), SystemColour(COLOR_BTNHIGHLIGHT));
    // Moving over the strip ends the highlight.
    SendMessage(GetParent(second), WM_MOUSEMOVE, 0, MAKELPARAM(4, 100));
    casarix::testing::Pump();
    EXPECT_EQ(HoverWindow, nullptr);
    EXPECT_EQ(PixelOf(second, 3, 1), SystemColour(COLOR_BTNFACE));
    // The view layout buttons have no status help.
    SendMessage(ToolButtonOf(3500), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(HoverWindow, ToolButtonOf(3500));
    EXPECT_EQ(StatusHelpShown, 203);
  }, [] { ApplicationActive = 0; });
}

TEST_F(ToolPanesTest, MenuButtonsCheckTheCurrentStateAndCarryOutTheChoice) {
  InProgram(
      [](HWND frame) {
        DesignSettings* s = ActiveSettings();
        ASSERT_NE(s, nullptr);
        struct Case {
          int toolId;
          int16_t renderStyle;
          uint8_t seeThrough;
          int32_t components;
          UINT choice;
          size_t items;       // items that are not separators
          UINT checked;       // the item checked (0: by the component bits)
          int command;        // sent to the frame, 0 none
          int32_t componentsAfter;
        } cases[] = {
            {3400, 5, 1, 0, 10001, 4, 10003, 5163, 0},
            {3400, 1, 0, 0, 10004, 4, 10001, 5437, 0},
            {3400, 5, 0, 0, 0, 4, 10004, 0, 0},  // dismissed
            {3450, 5, 0, 0b101, 10002, 11, 0, 0, 0b111},
            {3450, 5, 0, 0b1, 10001, 11, 0, 0, 0},
        };
        // The buttons of the 3D view frame's panes, made here on the frame.
        HWND buttons[2];
        for (int i = 0; i < 2; ++i) {
          buttons[i] = CreateWindowEx(0, "ToolPaneClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 34, 27, frame, nullptr,
                                      nullptr, nullptr);
          ASSERT_NE(buttons[i], nullptr);
          SetWindowLongPtr(buttons[i], 0, (LONG_PTR)CreateToolButtonRecord(i ? 3450 : 3400, nullptr));
        }
        for (const Case& c : cases) {
          View3DRenderFlag = 0;  // the plain wireframe, not the textured one of a restored view
          s->RenderStyle = c.renderStyle;
          s->seeThrough = c.seeThrough;
          s->DisplayToggles3D = c.components;
          HWND button = buttons[c.toolId == 3450];
          ToolButtonRecord* record = ToolButtonRecordOf(button);
          casarix::ClearMenuScript();
          casarix::ScriptMenuChoice(c.choice);
          ClearRecordedFrameCommands();
          HandleToolPaneClick(record, button, WM_LBUTTONDOWN, 0);
          ASSERT_EQ(casarix::MenuTrackLog().size(), 1u) << c.toolId;
          const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog()[0];
          EXPECT_EQ(shown.flags, (UINT)(TPM_RETURNCMD | TPM_NONOTIFY | TPM_VCENTERALIGN));
          EXPECT_EQ(shown.owner, frame);
          size_t items = 0;
          for (const casarix::MenuItemSeen& item : shown.items) {
            if (item.id == 0) continue;
            ++items;
            const bool checked = c.checked ? item.id == c.checked : (c.components >> (item.id - 10001)) & 1;
            EXPECT_EQ((item.state & MF_CHECKED) != 0, checked) << c.toolId << " item " << item.id;
          }
          EXPECT_EQ(items, c.items);
          const std::vector<int>& sent = RecordedFrameCommands();
          if (c.command) {
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.front(), c.command);
          } else {
            EXPECT_TRUE(sent.empty());
          }
          EXPECT_EQ(s->DisplayToggles3D, c.toolId == 3450 ? c.componentsAfter : c.components);
          EXPECT_EQ(ActiveToolId, 200);
        }
        for (HWND b : buttons) DestroyWindow(b);
        ActiveToolButton = ToolButtonOf(200);
      },
      [] { casarix::ClearMenuScript(); });
}

// What went wrong: the 3D view's views button was a momentary button with no action, so a press
// did nothing and a user had no way to the saved 3D views. A press opens their menu above the
// button, and a choice there switches the view.
TEST_F(ToolPanesTest, TheViewsButtonOfThe3DViewOpensTheSavedViewsMenu) {
  InProgram(
      [](HWND frame) {
        DesignSettings* s = ActiveSettings();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(ViewFrameWindow, nullptr);
        ShowWindow(ViewFrameWindow, SW_SHOW);
        HWND button = ToolButtonOf(kToolVivascopeViews);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(GetParent(button), VivascopeSavedViewsButton);
        s->walkHeading = 40;
        SetSavedViewName(CreateSavedView(&ActiveDesign->savedViews, s), "Porch");
        s->walkHeading = 90;
        casarix::ClearMenuScript();
        casarix::ScriptMenuChoice(20001);
        LastUndoLabel[0] = '\0';
        Press(button);
        ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
        const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog()[0];
        EXPECT_EQ(shown.owner, frame);
        std::vector<std::string> texts;
        for (const casarix::MenuItemSeen& item : shown.items)
          if (item.id) texts.push_back(item.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"Porch", "Save 3D View...", "Organize 3D Views..."}));
        EXPECT_EQ(s->walkHeading, 40.0f);
        EXPECT_STREQ(LastUndoLabel, "Switch 3D View");
        EXPECT_EQ(ActiveToolId, kToolSelect);
      },
      [] {
        casarix::ClearMenuScript();
        if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
      });
}

// What went wrong: the slope lot, slope lot section and topography tools worked, but no pane
// carried a button for them, so a user could not choose them. They stand in the Landscape pane
// after its own tools, each with its picture, tool tip and cursor, and the slope lot drawn with
// its button is a slope lot in the design.
TEST_F(ToolPanesTest, TheLandscapePaneChoosesTheSlopeAndTopographyTools) {
  InProgram([](HWND frame) {
    HWND pane = ToolWindowOfKind(16);
    ASSERT_NE(pane, nullptr);
    struct Case {
      int toolId;
      const char* tip;
      const char* cursor;
    } cases[] = {
        {kToolLandSlopeLot, "Slope Lot", "LandLotSlope"},
        {kToolLandSlopeSection, "Slope Lot Section", "LandLotSlopeSec"},
        {kToolLandTopographyCurved, "Curved Topography", "LandCurvedTopo"},
        {kToolLandTopographyStraight, "Straight-Edge Topography", "Topo"},
    };
    SendMessage(frame, WM_COMMAND, kCmdDesignWorkOnLandscape, 0);
    RECT last{};
    GetWindowRect(ToolButtonOf(kToolLandExcavate), &last);
    RECT inside{};
    GetWindowRect(pane, &inside);
    for (const Case& c : cases) {
      HWND button = ToolButtonOf(c.toolId);
      ASSERT_NE(button, nullptr) << c.toolId;
      EXPECT_EQ(GetParent(button), pane);
      EXPECT_EQ(TipOf(button), c.tip);
      ASSERT_NE(ToolButtonRecordOf(button)->picture, nullptr) << c.toolId;
      // In a row after the excavation tool, inside the pane.
      RECT r{};
      GetWindowRect(button, &r);
      EXPECT_EQ(r.left, last.left + 33) << c.toolId;
      EXPECT_EQ(r.top, last.top) << c.toolId;
      EXPECT_LE(r.right, inside.right) << c.toolId;
      last = r;
    }
    for (const Case& c : cases) {
      HWND button = ToolButtonOf(c.toolId);
      Press(button);
      EXPECT_EQ(ActiveToolId, c.toolId);
      EXPECT_EQ((HCURSOR)GetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR), FindProgramCursor(c.cursor)) << c.toolId;
    }
    Press(ToolButtonOf(kToolLandSlopeLot));
    HDC dc = GetDC(ActivePlanCanvas);
    POINT ends[2] = {{0, 0}, {0, 200}};
    LPtoDP(dc, ends, 2);
    ReleaseDC(ActivePlanCanvas, dc);
    casarix::InjectDelay(2000);
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, ends[0].x, ends[0].y);
    for (int step = 1; step <= 4; ++step)
      for (int i = 0; i < 12; ++i)
        casarix::InjectMouseMove(ActivePlanCanvas, ends[0].x, ends[0].y + (ends[1].y - ends[0].y) * step / 4);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, ends[1].x, ends[1].y);
    casarix::testing::Pump();
    int slopes = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) slopes += o->kind == ObjectKind::SlopeLot;
    EXPECT_EQ(slopes, 1);
    EXPECT_STREQ(LastUndoLabel, "Slope Lot Tool");
    // The plan tab is the program's for its whole run: the next run starts on the Floor plan.
    SendMessage(frame, WM_COMMAND, kCmdDesignWorkOnFloor, 0);
  });
}

TEST_F(ToolPanesTest, PressWithoutADesignAsksToCreateOne) {
  InProgram([](HWND) {
    for (int answer : {IDNO, IDYES}) {
      DesignRecord* design = ActiveDesign;
      ActiveDesign = nullptr;
      casarix::SetMessageBoxResponder([answer](const casarix::MessageBoxRecord&) { return answer; });
      casarix::ClearMessageBoxLog();
      ClearRecordedFrameCommands();
      Press(ToolButtonOf(7050));
      ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
      const casarix::MessageBoxRecord box = casarix::MessageBoxLog()[0];
      EXPECT_EQ(box.type, (UINT)(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
      EXPECT_NE(box.text.find("No design windows are open."), std::string::npos);
      EXPECT_EQ(ActiveToolId, 200);
      const std::vector<int>& sent = RecordedFrameCommands();
      // Yes asks the frame for a new design (which sends more commands of its own).
      EXPECT_EQ(sent.empty(), answer == IDNO);
      if (answer == IDYES && !sent.empty()) {
        EXPECT_EQ(sent.front(), 2);
      }
      if (!ActiveDesign) ActiveDesign = design;
    }
  });
}

TEST_F(ToolPanesTest, SnapDoubleClickMakesTheModeSticky) {
  InProgram(
      [](HWND) {
        HWND button = ToolButtonOf(503);
        ASSERT_NE(button, nullptr);
        SnapModeSticky = 0;
        HandleToolButtonDoubleClick(ToolButtonRecordOf(button), button, WM_LBUTTONDBLCLK, 0);
        EXPECT_EQ(ActiveSnapMode, 503);
        EXPECT_EQ(ActiveSnapButton, button);
        EXPECT_EQ(SnapModeSticky, 1);
      },
      [] {
        ActiveSnapMode = kNoSnapMode;
        SnapModeSticky = 0;
      });
}

}  // namespace
