// Saved 3D views: what they keep of the settings, the list operations, the menu of the 3D view's
// saved-views button and the naming dialog it opens.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/testing/design_fixture.h"
#include "files/undo_push.h"
#include "pages/saved_views_dialogs.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/saved_view.h"
#include "shell/startup.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_model.h"

namespace {

using casarix::MenuTrackLog;
using casarix::ScriptMenuChoice;

// Gives each test its own active design, a frame window and a saved-views button, and resets the
// globals that the menu and dialog code writes. Tests work on the real list of the design; menu
// choices are scripted and dialogs are driven through a hook, so nothing waits for a user.
class SavedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::PlatformInit();
    active_ = std::make_unique<ScopedActiveDesign>();
    ASSERT_NE(design(), nullptr);
    casarix::testing::RegisterTestClass("SavedViewTestClass");
    TheProgram().frame = CreateWindowEx(0, "SavedViewTestClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    VivascopeSavedViewsButton = CreateWindowEx(0, "SavedViewTestClass", "", WS_POPUP | WS_VISIBLE, 100, 200, 28, 24,
                                               nullptr, nullptr, nullptr, nullptr);
    TheProgram().resources = GetModuleHandle(nullptr);
    // Message boxes are answered with OK at once; a test that needs another answer installs its
    // own responder.
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    casarix::ClearMenuScript();
    // A global that outlives a test. Clearing it lets an empty label mean that no undo step was
    // pushed.
    LastUndoLabel[0] = '\0';
    View3DRenderFlag = 0;
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    casarix::SetModalDialogHook({});
    casarix::SetMessageBoxResponder(nullptr);
    // The views hang on the design, so they are freed while active_ still holds it.
    FreeSavedViews(&design()->savedViews);
    DestroyWindow(VivascopeSavedViewsButton);
    DestroyWindow(TheProgram().frame);
    // Both are globals, so they are nulled to keep the destroyed handles from reaching the next
    // test.
    VivascopeSavedViewsButton = TheProgram().frame = nullptr;
    active_.reset();
  }
  DesignRecord* design() const { return active_->design(); }
  DesignSettings* settings() const { return active_->settings(); }

  // Views with the given names, each taken from the settings with a distinct walk heading.
  void AddViews(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      // The count is taken before the new view is added, so an empty list gives 10, then 20, then
      // 30. The settings keep the heading of the last view added.
      settings()->walkHeading = static_cast<float>(CountSavedViews(design()->savedViews) * 10 + 10);
      SetSavedViewName(CreateSavedView(&design()->savedViews, settings()), n.c_str());
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (SavedView* v = design()->savedViews; v; v = v->next) out.push_back(v->name);
    return out;
  }
  // The items of the saved-views menu as shown, chosen `id` (0 cancels).
  std::vector<casarix::MenuItemSeen> ShowMenu(UINT id) {
    // The choice has to be scripted before the menu opens, because the menu call returns only once
    // a choice is made.
    ScriptMenuChoice(id);
    ShowSavedViewsMenu();
    // Expects exactly one menu since the log was last cleared, so a test that shows several calls
    // ClearMenuScript in between.
    EXPECT_EQ(MenuTrackLog().size(), 1u);
    return MenuTrackLog().empty() ? std::vector<casarix::MenuItemSeen>{} : MenuTrackLog().back().items;
  }
  // Runs the choice with the View Name dialog driven by `script`.
  void WithViewNameDialog(UINT id, const std::function<void(casarix::testing::DialogDriver&)>& script) {
    casarix::ModalDialogHook hook;
    hook.opened = [script](HWND dialog) {
      casarix::testing::DialogDriver driver(dialog, true);
      script(driver);
      // Closes a dialog that the script left open, for instance after OK on an empty name;
      // otherwise the modal call would not return. The result -1 differs from 1, so
      // RunSavedViewsCommand removes the unnamed view again.
      if (IsWindow(dialog) && IsWindowVisible(dialog)) EndDialog(dialog, -1);
    };
    casarix::SetModalDialogHook(hook);
    RunSavedViewsCommand(id);
    // Removed at once, so that a dialog opened later in the test is not driven by this script.
    casarix::SetModalDialogHook({});
  }

  std::unique_ptr<ScopedActiveDesign> active_;
};

// Every value a view keeps, as byte offset and width in the settings block.
struct SettingsField {
  int offset, width;
};
// The offsets are tied to the layout of DesignSettings: moving a field there means changing this
// table. A value newly kept by views needs an entry too, or the test below reports its bytes as
// written by mistake.
constexpr SettingsField kViewFields[] = {
    {410, 2},  {3519, 1}, {412, 4},  {416, 4},  {354, 4},  {358, 4},  {362, 4},  {1724, 4}, {1728, 4},
    {1732, 4}, {1736, 4}, {1628, 4}, {1632, 2}, {1614, 4}, {420, 1},  {1414, 4}, {2953, 1}, {3520, 1},
    {1492, 2}, {234, 2},  {1490, 1}, {1488, 2}, {1382, 4}, {1882, 1}, {1884, 4}, {1888, 4}, {1894, 2},
    {1896, 4}, {1900, 4}, {3516, 1}, {3676, 4}, {3680, 4}, {3684, 4}, {3688, 4}, {3692, 4},
};

TEST_F(SavedViewTest, AViewCarriesEveryValueFromOneSettingsBlockToAnotherAndNothingElse) {
  // Two different fill bytes tell a copied byte (0x41) from an untouched one (0x52) without naming
  // the fields.
  std::vector<unsigned char> source(sizeof(DesignSettings), 0x41), target(sizeof(DesignSettings), 0x52);
  auto* a = reinterpret_cast<DesignSettings*>(source.data());
  auto* b = reinterpret_cast<DesignSettings*>(target.data());
  // The 0x41 fill read as a float is about 12.08 and would lose its fraction in the view, while
  // 250 comes back byte for byte.
  a->cutawayPosition = 250.0f;  // kept as a whole number by the view
  View3DRenderFlag = 1;
  SavedView* view = CreateSavedView(&design()->savedViews, a);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->wireFrameTextured, 1);
  // Cleared between saving and restoring, so the 1 expected afterwards can come only from the
  // view.
  View3DRenderFlag = 0;
  CopySavedViewToSettings(view, b);
  EXPECT_EQ(View3DRenderFlag, 1);

  std::vector<bool> copied(sizeof(DesignSettings));
  for (const SettingsField& f : kViewFields) {
    // Marks the bytes a view may write; the loop further down requires the remaining ones to hold
    // the fill still.
    for (int i = 0; i < f.width; ++i) copied[f.offset + i] = true;
    EXPECT_EQ(std::memcmp(source.data() + f.offset, target.data() + f.offset, f.width), 0) << "offset " << f.offset;
  }
  for (size_t i = 0; i < target.size(); ++i) {
    if (copied[i]) continue;
    ASSERT_EQ(target[i], 0x52) << "byte " << i << " was written";
  }

  // Updating the view from other settings replaces its values but keeps its name.
  SetSavedViewName(view, "Porch");
  // The view was made from the filled block and now takes the values of the fixture's settings, so
  // the distance compared below shows that old values are replaced.
  CopySettingsToSavedView(view, settings());
  EXPECT_STREQ(view->name, "Porch");
  EXPECT_EQ(view->aerialDistance, settings()->aerialDistance);
}

TEST_F(SavedViewTest, NamesAreCutTo127CharactersAndAlwaysTerminated) {
  const std::string longest(127, 'a');
  // The lengths sit around the limit: exactly 127 is kept whole, 132 loses its last five
  // characters and 400 is cut to 127.
  struct Case {
    std::string given, kept;
  } cases[] = {{"", ""}, {"Deck", "Deck"}, {longest, longest}, {longest + "bcdef", longest}, {std::string(400, 'z'), std::string(127, 'z')}};
  SavedView* view = CreateSavedView(&design()->savedViews, settings());
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    // Filling the whole buffer with 'x' leaves no old terminator behind, so a setter that failed
    // to write its own would show up as a longer name.
    std::memset(view->name, 'x', sizeof view->name);
    SetSavedViewName(view, c.given.c_str());
    EXPECT_EQ(std::string(view->name), c.kept);
    std::memset(settings()->currentViewName, 'x', sizeof settings()->currentViewName);
    SetCurrentViewName(settings(), c.given.c_str());
    EXPECT_EQ(std::string(settings()->currentViewName), c.kept);
  }
}

TEST_F(SavedViewTest, ListOperationsFindFreeAndUpdateByExactName) {
  AddViews({"Kitchen", "kitchen", "Deck"});
  // The first view is "Kitchen", so finding the second one shows that upper and lower case are
  // told apart.
  EXPECT_EQ(FindSavedView("kitchen"), design()->savedViews->next);
  EXPECT_EQ(FindSavedView("Porch"), nullptr);
  EXPECT_EQ(FindSavedView(nullptr), nullptr);

  // Freeing the head, then the last, keeps both directions linked.
  FreeSavedView(FindSavedView("Kitchen"));
  FreeSavedView(FindSavedView("Deck"));
  EXPECT_EQ(Names(), std::vector<std::string>{"kitchen"});
  EXPECT_EQ(design()->savedViews->prev, nullptr);
  EXPECT_EQ(design()->savedViews->next, nullptr);
  // The stray record has null links just like the only view left in a list, so the links alone
  // cannot tell it from a member.
  SavedView stray{};
  FreeSavedView(&stray);  // not of this design: nothing happens
  EXPECT_EQ(CountSavedViews(design()->savedViews), 1);

  settings()->aerialHeading = 123;
  // UpdateCurrentSavedView finds its target through this name, so it has to be set before the
  // call.
  SetCurrentViewName(settings(), "kitchen");
  UpdateCurrentSavedView();
  EXPECT_EQ(design()->savedViews->aerialHeading, 123);
  EXPECT_STREQ(design()->savedViews->name, "kitchen");
}

TEST_F(SavedViewTest, MenuListsTheViewsAndGreysWhatCannotBeDone) {
  struct Case {
    int views;
    const char* current;
    std::vector<std::string> texts;  // "-" a separator
    std::vector<bool> grayed;
  };
  // Thirty names are as many as kMenuSavedViewLimit allows; the cases take the first few and the
  // last part of the test uses them all.
  std::vector<std::string> thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back("V" + std::to_string(i + 1));
  // An empty list shows two items, with the organizer greyed. With two views, the current name
  // "V2" adds the update item and its separator on top, while "V3" matches neither view and adds
  // nothing.
  const Case cases[] = {
      {0, "", {"Save 3D View...", "Organize 3D Views..."}, {false, true}},
      {2, "V2", {"Update: V2", "-", "V1", "V2", "-", "Save 3D View...", "Organize 3D Views..."},
       {false, false, false, false, false, false, false}},
      {2, "V3", {"V1", "V2", "-", "Save 3D View...", "Organize 3D Views..."}, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    FreeSavedViews(&design()->savedViews);
    // ShowMenu expects a single logged menu, so the log is emptied for each case.
    casarix::ClearMenuScript();
    AddViews(std::vector<std::string>(thirty.begin(), thirty.begin() + c.views));
    SetCurrentViewName(settings(), c.current);
    std::vector<casarix::MenuItemSeen> items = ShowMenu(0);
    ASSERT_EQ(items.size(), c.texts.size()) << c.views << " views, current " << c.current;
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(c.texts[i] == "-" ? "-" : items[i].text, c.texts[i]);
      EXPECT_EQ((items[i].state & MF_GRAYED) != 0, c.grayed[i]) << c.texts[i];
    }
  }
  // The menu opens over the button's top edge, owned by the frame.
  const casarix::MenuTrackRecord& shown = MenuTrackLog().back();
  EXPECT_EQ(shown.owner, TheProgram().frame);
  EXPECT_EQ(shown.flags, TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_CENTERALIGN);

  // With thirty views nothing more can be saved.
  FreeSavedViews(&design()->savedViews);
  casarix::ClearMenuScript();
  AddViews(thirty);
  std::vector<casarix::MenuItemSeen> items = ShowMenu(0);
  ASSERT_GE(items.size(), 2u);
  // Counted from the end, where saving and organizing stand however many views come before them.
  EXPECT_EQ(items[items.size() - 2].text, "Save 3D View...");
  EXPECT_NE(items[items.size() - 2].state & MF_GRAYED, 0u);
}

TEST_F(SavedViewTest, ChoicesSwitchAndUpdateViewsWithTheirUndoSteps) {
  AddViews({"North", "South"});  // walk headings 10 and 20
  // The cases run in order on one design and build on each other. Id 20003 still finds South
  // current from the case before it, and 10000 updates North because 20001 has just switched to
  // it.
  struct Case {
    UINT id;
    float walkHeading;       // of the settings afterwards
    const char* current;     // current view name afterwards
    const char* undo;        // label of the undo step ("" none)
    float southHeading;      // of the second view afterwards
  } cases[] = {
      {20002, 20, "South", "Switch 3D View", 20},
      {20003, 20, "South", "", 20},  // past the end: nothing
      {20001, 10, "North", "Switch 3D View", 20},
      {10000, 10, "North", "Update 3D View", 20},
  };
  for (const Case& c : cases) {
    // The label and the rebuild flag are cleared for each case, so that what is checked below
    // comes from this choice alone.
    LastUndoLabel[0] = '\0';
    Design3DRebuildPending = false;
    ScriptMenuChoice(c.id);
    ShowSavedViewsMenu();
    EXPECT_EQ(settings()->walkHeading, c.walkHeading) << c.id;
    EXPECT_STREQ(settings()->currentViewName, c.current) << c.id;
    EXPECT_STREQ(LastUndoLabel, c.undo) << c.id;
    // The walk heading is kept in camera[2]. South staying at 20 shows that neither switching away
    // from it nor updating North writes into it.
    EXPECT_EQ(FindSavedView("South")->camera[2], c.southHeading) << c.id;
    // A rebuild is expected only where a view was really switched to: 20002 and 20001 qualify,
    // 20003 has an empty label and 10000 is an update.
    EXPECT_EQ(Design3DRebuildPending, c.id > 20000 && *c.undo) << c.id;
  }
  // Updating writes the present values into the current view.
  settings()->walkHeading = 77;
  ScriptMenuChoice(10000);
  ShowSavedViewsMenu();
  EXPECT_EQ(FindSavedView("North")->camera[2], 77);
}

TEST_F(SavedViewTest, SavingANewViewAsksForAUniqueName) {
  AddViews({"Deck"});
  // The cases share one list and run in order. Only the last adds a name: "deck" differs from
  // "Deck" in case and so counts as free.
  struct Case {
    const char* typed;  // nullptr: Cancel
    std::vector<std::string> names;
    const char* current;
    size_t messages;
  } cases[] = {
      {nullptr, {"Deck"}, "", 0},
      {"", {"Deck"}, "", 0},           // OK with nothing typed keeps the dialog open
      {"Deck", {"Deck"}, "", 1},       // taken: refused with a message
      {"deck", {"Deck", "deck"}, "deck", 0},
  };
  for (const Case& c : cases) {
    casarix::ClearMessageBoxLog();
    // The list already holds the new view while the dialog is open. After a cancelled or refused
    // name the list must be back to what it was, which the comparison of the names below checks.
    WithViewNameDialog(kSaveSavedViewCommand, [&](casarix::testing::DialogDriver& d) {
      if (!c.typed) return d.Click(IDCANCEL);
      d.SetText(10, c.typed);
      d.Click(IDOK);
    });
    EXPECT_EQ(Names(), c.names) << (c.typed ? c.typed : "cancel");
    EXPECT_STREQ(settings()->currentViewName, c.current);
    EXPECT_EQ(casarix::MessageBoxLogSize(), c.messages);
  }
  // The new view was appended behind "Deck", so its back link must point to the head.
  EXPECT_EQ(design()->savedViews->next->prev, design()->savedViews);
  EXPECT_STREQ(LastUndoLabel, "");
}

// AcceptViewName returns 1 for an accepted name and -1 for one that another view holds. Renaming
// the current view B to "Attic" carries the current name along; renaming A leaves it alone. The
// update item at the end appears only if the name in the settings still finds its view.
TEST_F(SavedViewTest, RenamingTheCurrentViewKeepsItCurrent) {
  AddViews({"A", "B"});
  SetCurrentViewName(settings(), "B");
  EXPECT_EQ(AcceptViewName(settings(), FindSavedView("B"), "B"), 1);  // its own name is accepted
  EXPECT_EQ(AcceptViewName(settings(), FindSavedView("B"), "A"), -1);
  EXPECT_EQ(AcceptViewName(settings(), FindSavedView("B"), "Attic"), 1);
  EXPECT_STREQ(settings()->currentViewName, "Attic");
  EXPECT_EQ(AcceptViewName(settings(), FindSavedView("A"), "Porch"), 1);
  EXPECT_STREQ(settings()->currentViewName, "Attic");
  EXPECT_EQ(ShowMenu(0).front().text, "Update: Attic");
}

TEST_F(SavedViewTest, OrderArrowsMoveSelectedBlocksTogether) {
  struct Case {
    std::vector<bool> selected;
    bool up;
    std::vector<std::string> order;
    std::vector<bool> after;
  } cases[] = {
      {{false, true, true, false}, true, {"B", "C", "A", "D"}, {true, true, false, false}},
      {{true, false, true, false}, true, {"A", "C", "B", "D"}, {false, true, false, false}},
      {{false, true, false, true}, false, {"A", "C", "B", "D"}, {false, false, true, false}},
      {{true, true, true, true}, true, {"A", "B", "C", "D"}, {true, true, true, true}},
      {{true, true, true, true}, false, {"A", "B", "C", "D"}, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    FreeSavedViews(&design()->savedViews);
    AddViews({"A", "B", "C", "D"});
    // A copy, because MoveSelectedSavedViews writes the new selection back into the vector it is
    // given.
    std::vector<bool> selected = c.selected;
    MoveSelectedSavedViews(selected, c.up);
    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(selected, c.after);
    // Reordering relinks the records, so both directions are checked: no link before the head, and
    // a matching back link behind each next link.
    EXPECT_EQ(design()->savedViews->prev, nullptr);
    for (SavedView* v = design()->savedViews; v->next; v = v->next) EXPECT_EQ(v->next->prev, v);
  }
}

TEST_F(SavedViewTest, OrganizerDeletesAndRenamesTheSelectedViews) {
  AddViews({"A", "B", "C", "D"});
  // Lines count from 0, so {1, 2} selects B and C. Button 101 renames and 102 deletes. The cases
  // run in order on one list, and the names change only in the last, where the delete question is
  // answered with yes.
  struct Case {
    std::vector<int> lines;  // selected in the list
    int button;
    int answer;              // to the delete question
    std::vector<std::string> names;
  } cases[] = {
      {{1, 2}, 101, IDYES, {"A", "B", "C", "D"}},  // renaming needs exactly one line
      {{1, 2}, 102, IDNO, {"A", "B", "C", "D"}},
      {{1, 2}, 102, IDYES, {"A", "D"}},
  };
  for (const Case& c : cases) {
    LastUndoLabel[0] = '\0';
    // Replaces the fixture's responder, so that the delete question gets the answer of this case.
    casarix::SetMessageBoxResponder([&c](const casarix::MessageBoxRecord&) { return c.answer; });
    casarix::testing::RunModal([] { return ShowSavedViewsDialog(ActiveSettings()), INT_PTR(0); },
                               [&c](casarix::testing::DialogDriver& d) {
                                 for (int line : c.lines) SendMessage(d.Item(50), LB_SETSEL, TRUE, line);
                                 d.Click(c.button);
                                 // OK closes the organizer; without it the modal call would not
                                 // return.
                                 d.Click(IDOK);
                               });
    EXPECT_EQ(Names(), c.names);
  }
  // The arrow beside the list moves the selected view up and keeps it selected.
  AddViews({"E"});
  LRESULT selectedAfter = 0;
  casarix::testing::RunModal([] { return ShowSavedViewsDialog(ActiveSettings()); },
                             [&selectedAfter](casarix::testing::DialogDriver& d) {
                               SendMessage(d.Item(50), LB_SETSEL, TRUE, 2);
                               // Sends the dialog what a vertical scroll control sends its parent:
                               // the scroll code and the control's handle.
                               SendMessage(d.dialog(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(d.Item(100)));
                               selectedAfter = SendMessage(d.Item(50), LB_GETSEL, 1, 0);
                               d.Click(IDOK);
                             });
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "E", "D"}));
  EXPECT_GT(selectedAfter, 0);
  // The organizer is one undo step, whatever was done in it.
  casarix::testing::RunModal([this] { return RunSavedViewsCommand(kOrganizeSavedViewsCommand), INT_PTR(0); },
                             [](casarix::testing::DialogDriver& d) { d.Click(IDOK); });
  EXPECT_STREQ(LastUndoLabel, "Organize 3D Views");
}

TEST_F(SavedViewTest, SwitchingToASeeThroughViewMovesTheButtonToItsWiderPlace) {
  VivascopeWindow = CreateWindowEx(0, "SavedViewTestClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
  // The fixture's button is a popup window of its own. This test needs one that is a child of
  // VivascopeWindow, since its place is measured from that window.
  DestroyWindow(VivascopeSavedViewsButton);
  VivascopeSavedViewsButton = CreateWindowEx(0, "SavedViewTestClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5,
                                             VivascopeWindow, nullptr, nullptr, nullptr);
  // Set only while the view is made and cleared again afterwards, so the 1 found after restoring
  // must come from the view.
  settings()->seeThrough = 1;
  AddViews({"Glass"});
  settings()->seeThrough = 0;
  RestoreSavedView(1);
  EXPECT_EQ(settings()->seeThrough, 1);
  RECT button{};
  GetWindowRect(VivascopeSavedViewsButton, &button);
  POINT origin{0, 0};
  // GetWindowRect gives screen coordinates, so the window's client origin is converted to the
  // screen as well. The difference of 256 is the button's distance from the client's left edge.
  ClientToScreen(VivascopeWindow, &origin);
  EXPECT_EQ(button.left - origin.x, 256);
  DestroyWindow(VivascopeWindow);
  // Destroying the window has destroyed its child button too, so both globals are cleared and
  // TearDown gets no dead handle.
  VivascopeWindow = VivascopeSavedViewsButton = nullptr;
}

}  // namespace
