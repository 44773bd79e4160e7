// The plan tabs and the tool-group tabs of a running program: clicks choose the plan and the
// group, and each choice shows its own panes.
#include <algorithm>
#include <string>
#include <vector>

#include "library/testing/library_shelves.h"

#include <gtest/gtest.h>

#include "library/library_state.h"
#include "core/records/design.h"
#include "library/library_bar.h"
#include "library/library_navigator.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/tool_state.h"
#include "pages/properties_note.h"
#include "pages/properties_pane.h"
#include "platform/base/msgbox.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/plan_tabs.h"
#include "services/preferences.h"
#include "shell/testing/frame_record.h"
#include "shell/testing/program_run.h"
#include "shell/tool_groups.h"
#include "services/status_bar.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/testing/nested_loop.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/tool_button_panes.h"
#include "core/program/tool_ids.h"
#include "plan/tool_revert.h"

namespace {

using casarix::testing::ProgramRunTest;

void Click(HWND window, int x, int y) { SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }

// Where a window sits in the frame's client area.
POINT OriginInFrame(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  POINT p{r.left, r.top};
  ScreenToClient(TheProgram().frame, &p);
  RECT frame;
  GetClientRect(TheProgram().frame, &frame);
  return {p.x - frame.left, p.y - frame.top};
}

std::vector<int> VisibleObjectPanes() {
  std::vector<int> plans;
  for (int plan = 0; plan < kPlanCount; ++plan)
    if (IsWindowVisible(ToolWindowOfKind(ObjectPaneKindOfPlan(plan)))) plans.push_back(plan);
  return plans;
}

class ToolTabsTest : public ProgramRunTest {
 protected:
  void TearDown() override {
    casarix::ClearMenuScript();
    casarix::ClearCommonDialogScript();
    ProgramRunTest::TearDown();
  }
  // Puts back the shared state the program keeps for its whole run.
  static void Restore() {
    CurrentPlanTab = 1;
    CurrentToolGroup = 1;
    ObjectLibraryChoice = 0;
    PlantLibraryChoice = PanelingChoice = StandardTrimChoice = MaterialLibraryChoice = 0;
    Prefs().colorRampTab = 2;
    Prefs().propertiesManualUpdate = false;
  }
};

TEST_F(ToolTabsTest, EachPlanTabBecomesCurrentWithOnlyItsObjectPaneAndItsDisplayMask) {
  struct Case {
    int x;  // a press on the row
    int plan;
  };
  // Each tab's middle, then the row's edges: x 530 is still the detail tab, 531 is past it.
  const Case cases[] = {{30, 0},  {89, 1},  {148, 2}, {207, 3}, {266, 4},  {325, 5},  {384, 6},
                        {443, 7}, {502, 8}, {0, 0},   {530, 8}, {531, 8}, {-5, 0}};
  InProgram(
      [&](HWND) {
        DesignSettings* s = ActiveSettings();
        ASSERT_NE(s, nullptr);
        for (int plan = 0; plan < kPlanCount; ++plan) s->planDisplayMasks[plan] = 0x1FFu & ~(1u << ((plan + 1) % 9));
        HWND pattern = ToolWindowOfKind(7);
        for (const Case& c : cases) {
          Click(ToolTabWindows[0], c.x, 8);
          EXPECT_EQ(CurrentPlanTab, c.plan) << c.x;
          EXPECT_EQ(VisibleObjectPanes(), std::vector<int>{c.plan}) << c.x;
          EXPECT_EQ(IsWindowVisible(pattern) != 0, c.plan == 8) << "the pattern pane goes with the detail plan";
          EXPECT_EQ(s->visiblePlans, s->planDisplayMasks[c.plan]) << c.x;
          EXPECT_EQ(s->currentPlan, 1u << c.plan) << c.x;
          const POINT at = OriginInFrame(ToolTabWindows[1]);
          EXPECT_EQ(at.x, 59 * c.plan + 23) << "the raised tab sits over the current one";
          EXPECT_EQ(at.y, 2);
        }
        // The display mask is re-applied when the design comes back to the current plan.
        for (int plan = 0; plan < kPlanCount; ++plan) {
          CurrentPlanTab = plan;
          s->visiblePlans = 0;
          SelectPlanDisplayMask();
          EXPECT_EQ(s->visiblePlans, s->planDisplayMasks[plan]) << plan;
          EXPECT_EQ(s->currentPlan, 1u << plan) << plan;
        }
        CurrentPlanTab = 12;
        s->visiblePlans = 5;
        SelectPlanDisplayMask();
        EXPECT_EQ(s->visiblePlans, 5u) << "no plan outside the nine";
      },
      Restore);
}

// Regression: a roof drawn on the Roofing tab vanished on the Floor tab without a word. While the
// working floor holds a roof that the current tab does not show, the status bar's idle text says
// where the roofs are; on the Roofing tab, or without roofs, it is the help key alone.
TEST_F(ToolTabsTest, TheStatusBarSaysWhereTheRoofsAreWhenTheTabHidesThem) {
  InProgram(
      [&](HWND) {
        DesignSettings* s = ActiveSettings();
        ASSERT_NE(s, nullptr);
        const std::string help = "Press F1 for Help";
        const std::string told = "Roofs of this floor are on the Roofing tab - " + help;
        const int floorTab = 1, roofingTab = 4;
        ObjectRecord* roof = plan_testing::MakeOutline(ObjectKind::Roof, {{0, 0}, {200, 0}, {200, 100}, {0, 100}},
                                                       true, ActiveDesign->workingFloor);
        ASSERT_NE(roof, nullptr);
        roof->planCategories = PlanRoofing;
        const struct {
          int tab;
          bool roofs;
          std::string text;
        } cases[] = {{floorTab, true, told}, {roofingTab, true, help}, {floorTab, true, told}, {floorTab, false, help}};
        for (const auto& c : cases) {
          SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.roofs ? " with a roof" : ""));
          if (!c.roofs && roof) {
            FreeObject(roof);
            roof = nullptr;
          }
          ShowStatusHelp(7000);  // something else was said last
          Click(ToolTabWindows[0], 59 * c.tab + 30, 8);
          ShowStatusHelp(kDefaultStatusHelp);
          EXPECT_EQ(StatusBarShown.text, c.text);
        }
      },
      Restore);
}

TEST_F(ToolTabsTest, AChangeOfPlanKeepsOnlyThePlanIndependentLibraryCommands) {
  const struct {
    int16_t command, after;
  } cases[] = {{5251, 5251}, {5250, 5250}, {5433, 5433}, {5249, -1}, {0, -1}};
  InProgram(
      [&](HWND) {
        int plan = CurrentPlanTab;
        for (const auto& c : cases) {
          LibraryKind = c.command;
          plan = (plan + 1) % kPlanCount;
          Click(ToolTabWindows[0], 59 * plan + 10, 8);
          EXPECT_EQ(LibraryKind, c.after) << c.command;
        }
      },
      Restore);
}

TEST_F(ToolTabsTest, ThePlanMenuTogglesAnotherPlanForTheCurrentPlanOnlyAndOffersItsColours) {
  const struct {
    int plan;
    UINT choice;
    uint32_t hidden;  // the plan bits the choice hides
    int command;      // the frame command it sends, or 0
  } cases[] = {
      {1, 10003, 8, 0},      {1, 10008, 256, 0},    {1, 10009, 0, 5395}, {1, 10010, 0, 5403},
      {4, 10009, 0, 5398},   {8, 10000, 1, 0},      {8, 10009, 0, 5402}, {1, 0, 0, 0},
  };
  InProgram(
      [&](HWND) {
        DesignSettings* s = ActiveSettings();
        ASSERT_NE(s, nullptr);
        for (const auto& c : cases) {
          Click(ToolTabWindows[0], 59 * c.plan + 10, 8);
          ASSERT_EQ(CurrentPlanTab, c.plan);
          s->planDisplayMasks[c.plan] = s->visiblePlans = 0x1FF;
          const uint32_t otherMask = s->planDisplayMasks[(c.plan + 1) % 9];
          casarix::ClearMenuScript();
          ClearRecordedFrameCommands();
          // The colour commands open the colour dialog, which is cancelled at once.
          casarix::ClearCommonDialogScript();
          casarix::SetCommonDialogsScripted(true);
          casarix::ScriptMenuChoice(c.choice);
          Click(ToolTabWindows[1], 10, 10);
          ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
          const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog()[0];
          EXPECT_EQ(shown.flags & TPM_RETURNCMD, TPM_RETURNCMD);
          std::vector<UINT> ids;
          for (const auto& item : shown.items) {
            ids.push_back(item.id);
            if (item.id == 10000u + c.plan) {
              EXPECT_TRUE(item.state & MF_CHECKED);
              EXPECT_TRUE(item.state & MF_GRAYED) << "a plan cannot hide itself";
            }
          }
          std::vector<UINT> expected = {10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 0, 10009};
          if (c.plan == 1) expected.push_back(10010);  // the floor's interior fill
          EXPECT_EQ(ids, expected) << c.plan;
          EXPECT_EQ(s->visiblePlans, 0x1FFu & ~c.hidden) << c.choice;
          EXPECT_EQ(s->planDisplayMasks[c.plan], 0x1FFu & ~c.hidden) << c.choice;
          EXPECT_EQ(s->planDisplayMasks[(c.plan + 1) % 9], otherMask) << "other plans keep theirs";
          const std::vector<int>& sent = RecordedFrameCommands();
          EXPECT_EQ(std::count(sent.begin(), sent.end(), c.command), c.command ? 1 : 0) << c.choice;
          const auto& dialogs = casarix::CommonDialogLog();
          ASSERT_EQ(dialogs.size(), c.command ? 1u : 0u) << c.choice;
          if (c.command) EXPECT_EQ(dialogs[0].kind, casarix::CommonDialogKind::Color);
          EXPECT_EQ(PlanMenuOpen, 0);
        }
        // A press on the button's top three lines opens nothing.
        casarix::ClearMenuScript();
        Click(ToolTabWindows[1], 10, 1);
        EXPECT_TRUE(casarix::MenuTrackLog().empty());
      },
      Restore);
}

// Regression: a click on the current plan's tab opens its menu, which dropped over the plan's
// tool strip, so that a tool button clicked next chose a menu item (or, beside the menu, only
// closed it): the select arrow stayed and the next drag selected. The menu drops below the strip,
// and the press that closes it chooses the tool; one on the tab itself only closes the menu.
TEST_F(ToolTabsTest, AToolButtonClickedWhileThePlanMenuIsUpIsChosen) {
  InProgram(
      [&](HWND) {
        Prefs().propertiesNoteRemind = false;
        const HWND wall = ToolButtonOf(kToolWallInterior);
        ASSERT_NE(wall, nullptr);
        ASSERT_TRUE(IsWindowVisible(wall));
        const struct {
          const char* name;
          HWND pressed;  // where the press that closes the menu is made
          int tool;      // the tool chosen afterwards
          int menus;     // the menus that opened
        } cases[] = {
            {"the Interior Wall button", wall, kToolWallInterior, 1},
            {"the current plan's tab again", ToolTabWindows[1], kToolSelect, 1},
        };
        for (const auto& c : cases) {
          SCOPED_TRACE(c.name);
          casarix::ClearMenuScript();
          RevertToSelectTool(1);
          casarix::testing::Pump();
          int menus = 0;
          casarix::testing::ScopedNestedLoopHook press([&](QWidget* shown) {
            if (++menus > 1) {
              casarix::testing::CloseShown(shown);
              return;
            }
            // The menu lies below the tool strip, not over its buttons.
            RECT strip{};
            GetWindowRect(GetParent(wall), &strip);
            EXPECT_FALSE(casarix::testing::ShownMeets(shown, strip));
            casarix::testing::PressWhileMenuIsUp(shown, casarix::testing::ScreenCentreOf(c.pressed));
          });
          casarix::InjectDelay(2000);
          casarix::InjectClick(ToolTabWindows[1], VK_LBUTTON, 10, 10);
          casarix::testing::Pump();
          EXPECT_EQ(menus, c.menus);
          EXPECT_EQ(PlanMenuOpen, 0);
          EXPECT_EQ(ActiveToolId, c.tool);
        }
        RevertToSelectTool(1);
      },
      [] {
        Restore();
        Prefs().propertiesNoteRemind = true;
      });
}

TEST_F(ToolTabsTest, EachToolGroupShowsItsPanesAndLibrary) {
  struct Case {
    int group;
    int objects, plants, trim, trimSecond, materials, colors;  // the library choices
    int16_t kind, command;
    int16_t entryKind;  // of the bar's first entry after the press; 0: none (no fill, or the paint catalogue)
    bool libraryBar, addOnList;
  };
  const Case cases[] = {
      {2, 0, 0, 0, 0, 0, 2, 12, 5411, 2, true, false},
      {2, 1, 0, 0, 0, 0, 2, 3, 5248, 2, true, false},
      {2, 2, 0, 0, 0, 0, 2, 16, 5417, 9, true, false},
      {3, 0, 0, 0, 0, 0, 2, 6, 5250, 2, true, false},
      {4, 0, 0, 0, 0, 0, 2, 10, 5408, 6, true, false},
      {4, 0, 1, 0, 0, 0, 2, 4, 5251, 6, true, false},
      {5, 0, 0, 0, 0, 0, 2, 15, 5415, 12, true, false},
      {5, 0, 0, 0, 1, 0, 2, 7, 5415, 7, true, false},
      {5, 0, 0, 1, 0, 0, 2, 7, 5328, 7, true, false},
      {6, 0, 0, 0, 0, 0, 0, 1, 5246, 4, true, false},
      {6, 0, 0, 0, 0, 0, 1, 8, 5332, 4, true, false},
      {6, 0, 0, 0, 0, 0, 2, 17, 5433, 0, true, false},
      {7, 0, 0, 0, 0, 0, 2, 11, 5410, 9, true, false},
      {7, 0, 0, 0, 0, 1, 2, 2, 5247, 5, true, false},
      {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, false, false},
  };
  InProgram(
      [&](HWND) {
        ASSERT_NE(ActiveSettings(), nullptr);
        // The note is offered once a run, on the first Properties tab.
        PropertiesNoteShown = 0;
        const int notes = PropertiesNoteShows;
        for (size_t i = 0; i < std::size(cases); ++i) {
          const Case& c = cases[i];
          ObjectLibraryChoice = (int16_t)c.objects;
          PlantLibraryChoice = (uint8_t)c.plants;
          PanelingChoice = (uint8_t)c.trim;
          StandardTrimChoice = (uint8_t)c.trimSecond;
          MaterialLibraryChoice = (uint8_t)c.materials;
          Prefs().colorRampTab = (int16_t)c.colors;
          CurrentCategory(c.command) = "Shelf " + std::to_string(i);
          // The add-on tools first: a press on the current group does nothing.
          Click(ToolVTabWindows[0], 5, 61 * 1 + 30);
          EXPECT_EQ(CurrentToolGroup, 1);
          EXPECT_TRUE(IsWindowVisible(AddOnListWindow));
          EXPECT_FALSE(IsWindowVisible(LibraryItemBar));
          DestroyLibraryBarEntries(LibraryItemBar);
          const std::string shelf = "Shelf " + std::to_string(i);
          const bool folder = library_testing::WriteShelfItem(c.command, shelf);
          Click(ToolVTabWindows[0], 5, 61 * c.group + 30);
          EXPECT_EQ(CurrentToolGroup, c.group) << i;
          EXPECT_EQ(LibraryPage, c.kind) << i;
          EXPECT_EQ(LibraryKind, c.command) << i;
          if (c.entryKind) {
            ASSERT_NE(library_testing::BarEntry(), nullptr) << i;
            EXPECT_EQ(library_testing::BarEntry()->kind, c.entryKind) << i;
            if (folder && library_testing::BarEntry()->dataPath)
              EXPECT_TRUE(library_testing::BarShowsCategory(shelf)) << i << " the kind's category is current";
          } else {
            EXPECT_EQ(library_testing::BarEntryCount(), 0) << i;
          }
          EXPECT_EQ(IsWindowVisible(LibraryItemBar) != 0, c.libraryBar) << i;
          EXPECT_EQ(IsWindowVisible(AddOnListWindow) != 0, c.addOnList) << i;
          EXPECT_EQ(OriginInFrame(ToolVTabWindows[1]).y, 61 * c.group + 24) << i;
        }
        EXPECT_EQ(PropertiesNoteShows, notes + (Prefs().propertiesNoteRemind ? 1 : 0));
        Click(ToolVTabWindows[0], 5, 61 * 1 + 30);
        Click(ToolVTabWindows[0], 5, 30);
        EXPECT_EQ(PropertiesNoteShows, notes + (Prefs().propertiesNoteRemind ? 1 : 0)) << "only once";
        Click(ToolVTabWindows[0], 5, 61 * 1 + 30);
        MaterialLibraryChoice = 1;
        Click(ToolVTabWindows[0], 5, 61 * 7 + 30);
        ASSERT_NE(library_testing::BarEntry(), nullptr);
        EXPECT_EQ(library_testing::BarEntry()->kind, 5) << "the built-in materials";
        // A press below the eighth tab does nothing.
        Click(ToolVTabWindows[0], 5, 61 * 8 + 2);
        EXPECT_EQ(CurrentToolGroup, 7);
      },
      Restore);
}

// The libraries and the tool list stand where the properties page is, lower down: every group
// but Properties takes the page down, and Properties brings the tool's page back.
// Regression: the "Properties Bar Values" note stood at the frame's right over the pane's tabs,
// at every start until its box was ticked. It stands over the plan, clear of every pane, tab and
// tool strip of the frame.
TEST_F(ToolTabsTest, ThePropertiesNoteCoversNoPane) {
  InProgram([](HWND frame) {
    Prefs().propertiesNoteRemind = true;
    int looked = 0;
    casarix::testing::RunModal(
        [] {
          ShowPropertiesBarValuesDialog();
          return (INT_PTR)0;
        },
        [&](casarix::testing::DialogDriver& d) {
          ++looked;
          RECT note{};
          GetWindowRect(d.dialog(), &note);
          for (HWND pane = GetWindow(frame, GW_CHILD); pane; pane = GetWindow(pane, GW_HWNDNEXT)) {
            if (pane == MdiClientWindow || !IsWindowVisible(pane)) continue;
            RECT r{}, both{};
            GetWindowRect(pane, &r);
            char name[64] = "";
            GetClassName(pane, name, sizeof name);
            EXPECT_FALSE(IntersectRect(&both, &note, &r)) << "over " << name << " " << GetDlgCtrlID(pane);
          }
          RECT plan{}, inside{};
          GetWindowRect(ActivePlanCanvas, &plan);
          EXPECT_TRUE(IntersectRect(&inside, &note, &plan) && EqualRect(&inside, &note)) << "over the plan";
          d.Click(IDOK);
        });
    EXPECT_EQ(looked, 1);
  });
}

TEST_F(ToolTabsTest, OnlyThePropertiesGroupShowsThePage) {
  InProgram(
      [&](HWND) {
        ActiveToolId = 7050;  // a tool with a page of its own
        Click(ToolVTabWindows[0], 5, 61 * 1 + 30);
        Click(ToolVTabWindows[0], 5, 30);
        ASSERT_NE(PropertyPageWindow, nullptr);
        ASSERT_TRUE(IsWindowVisible(PropertyPageWindow));
        for (int group = 1; group < 8; ++group) {
          Click(ToolVTabWindows[0], 5, 61 * group + 30);
          ASSERT_EQ(CurrentToolGroup, group);
          EXPECT_FALSE(IsWindowVisible(PropertyPageWindow)) << group;
          Click(ToolVTabWindows[0], 5, 30);
          EXPECT_TRUE(IsWindowVisible(PropertyPageWindow)) << group;
        }
      },
      Restore);
}

TEST_F(ToolTabsTest, TheActivateMenuOpensOnlyOverTheCurrentPropertiesTab) {
  InProgram(
      [&](HWND) {
        Click(ToolVTabWindows[0], 5, 61 * 2 + 30);
        casarix::ScriptMenuChoice(10001);
        Click(ToolVTabWindows[1], 8, 20);
        EXPECT_TRUE(casarix::MenuTrackLog().empty()) << "not over the Objects tab";
        EXPECT_FALSE(Prefs().propertiesManualUpdate);
        Click(ToolVTabWindows[0], 5, 30);
        ASSERT_EQ(CurrentToolGroup, 0);
        Click(ToolVTabWindows[1], 8, 20);
        ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
        const auto& shown = casarix::MenuTrackLog()[0];
        EXPECT_EQ(shown.flags, TPM_RETURNCMD | TPM_RIGHTALIGN);
        ASSERT_EQ(shown.items.size(), 2u);
        EXPECT_TRUE(shown.items[0].state & MF_CHECKED) << "Auto Activate was the choice";
        EXPECT_TRUE(Prefs().propertiesManualUpdate);
        EXPECT_EQ(GroupMenuOpen, 0);
        Prefs().propertiesManualUpdate = false;
        EXPECT_TRUE(ReadPropertiesManualUpdate()) << "the choice was written to the preferences";
      },
      Restore);
}

TEST_F(ToolTabsTest, TheTabButtonsTakeTheHoverHighlightOnlyBelowTheirTopLines) {
  InProgram(
      [&](HWND) {
        const uint8_t active = ApplicationActive;
        ApplicationActive = 1;
        HWND plan = ToolTabWindows[1], group = ToolVTabWindows[1];
        const struct {
          HWND* window;
          int x, y;
          HWND* holder;  // the window holding the highlight after the move, or null
        } moves[] = {
            {&plan, 10, 10, &plan},   {&plan, 30, 12, &plan}, {&plan, 10, 2, nullptr}, {&plan, 10, 10, &plan},
            {&group, 8, 20, &group},  {&group, 8, 1, nullptr}, {&group, 8, 30, &group}, {&plan, 0, 10, nullptr},
        };
        for (const auto& m : moves) {
          casarix::InjectMouseMove(*m.window, m.x, m.y);
          SendMessage(*m.window, WM_MOUSEMOVE, 0, MAKELPARAM(m.x, m.y));
          EXPECT_EQ(HoverWindow, m.holder ? *m.holder : nullptr) << m.x << "," << m.y;
        }
        ApplicationActive = active;
      },
      Restore);
}

TEST_F(ToolTabsTest, WithoutADesignAPlanTabOffersANewDesignAndAGroupTabDoesNothing) {
  InProgram(
      [&](HWND) {
        DesignRecord* design = ActiveDesign;
        ActiveDesign = nullptr;
        const int plan = CurrentPlanTab, group = CurrentToolGroup;
        casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
        casarix::ClearMessageBoxLog();
        ClearRecordedFrameCommands();
        Click(ToolTabWindows[0], 59 * 4 + 10, 8);
        Click(ToolVTabWindows[0], 5, 61 * 3 + 30);
        ActiveDesign = design;
        const auto log = casarix::MessageBoxLog();
        ASSERT_EQ(log.size(), 1u) << "the group tab asks nothing";
        EXPECT_NE(log[0].text.find("No design windows are open."), std::string::npos);
        EXPECT_EQ(log[0].type & (MB_YESNO | MB_ICONQUESTION), MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(CurrentPlanTab, plan);
        EXPECT_EQ(CurrentToolGroup, group);
        for (int command : RecordedFrameCommands()) EXPECT_NE(command, 2) << "No creates nothing";
      },
      Restore);
}

}  // namespace
