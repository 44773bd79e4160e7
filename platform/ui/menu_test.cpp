/*
 * Tests menus from both ends: the item lists and their flags through the plain menu calls, and the
 * messages a frame window receives while a menu is open. Several tests let a script answer in
 * place of the user, then compare the recorded messages, turned into short strings, with an
 * expected list. The tests of real menus switch the script off and drive a QMenu from a hook that
 * runs inside its nested loop. Recorded messages and the track log pile up between steps, so steps
 * that count on them clear them first.
 */
#include "platform/ui/menu.h"

#include "platform/gdi/gdi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/nested_loop_qt.h"
#include "platform/ui/testing/ui_fixture.h"

#include <algorithm>
#include <string>

namespace casarix::testing {
namespace {

// Scripted menus are the default for each test; those that want a real menu call ClearMenuScript,
// which also switches scripting off.
class MenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ClearMenuScript();
    // Has to follow ClearMenuScript, which would otherwise undo it.
    SetMenuScripted(true);
    RegisterTestClass("MenuFrame");
  }
  void TearDown() override {
    ClearMenuScript();
    UiTest::TearDown();
  }
  HWND Frame(HMENU menu, bool visible = false) {
    HWND f = CreateWindowEx(0, "MenuFrame", "Frame", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 10, 10, 400,
                            300, nullptr, menu, nullptr, nullptr);
    EXPECT_NE(f, nullptr);
    return f;
  }
};

std::string Text(HMENU menu, UINT item, UINT flags) {
  char buf[64];
  // A missing item leaves an empty string in the buffer, so the result is defined even then. Texts
  // longer than 63 characters would be cut.
  GetMenuString(menu, item, buf, sizeof buf, flags);
  return buf;
}

// The menu messages `hwnd` saw, written compactly: "INIT", "SELECT 1 P" (P popup, S system),
// "POPUP 1" (WM_INITMENUPOPUP position), "CLOSE", "ENTER"/"EXIT", "COMMAND 5020 0".
std::vector<std::string> MenuTrace(HWND hwnd) {
  std::vector<std::string> out;
  for (const Seen& s : SeenMessages()) {
    if (s.hwnd != hwnd) continue;
    switch (s.message) {
      case WM_ENTERMENULOOP: out.push_back("ENTER"); break;
      case WM_EXITMENULOOP: out.push_back("EXIT"); break;
      case WM_INITMENU: out.push_back("INIT"); break;
      case WM_INITMENUPOPUP: out.push_back("POPUP " + std::to_string(LOWORD(s.lParam))); break;
      case WM_MENUSELECT:
        // Tested before the flag bits: with all of HIWORD set, the closing message would otherwise
        // also read as a popup of a system menu.
        if (HIWORD(s.wParam) == 0xFFFF && !s.lParam) {
          out.push_back("CLOSE");
        } else {
          std::string t = "SELECT " + std::to_string(LOWORD(s.wParam));
          if (HIWORD(s.wParam) & MF_POPUP) t += " P";
          if (HIWORD(s.wParam) & MF_SYSMENU) t += " S";
          out.push_back(t);
        }
        break;
      case WM_COMMAND:
        // The second number tells the sources apart: 0 for a menu choice, 1 for an accelerator.
        out.push_back("COMMAND " + std::to_string(LOWORD(s.wParam)) + " " + std::to_string(HIWORD(s.wParam)));
        break;
      default: break;
    }
  }
  return out;
}

TEST_F(MenuTest, MenuResourceLoadsItemsIdsFlagsAndTexts) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  HMENU file = GetSubMenu(bar, 0), edit = GetSubMenu(bar, 1);
  // A popup's state carries its item count in the high byte, so "&File" with 5 items is 0x0510 and
  // "&Recent" with 1 is 0x0110. Id 0x13A2 is 5026, and "Caf\xe9" holds the accented letter as a
  // single byte.
  struct Row {
    HMENU menu;
    UINT pos;
    UINT id;
    UINT state;
    const char* text;
  } rows[] = {
      {bar, 0, 0xFFFFFFFF, MF_POPUP | (5u << 8), "&File"},
      {file, 0, 5001, 0, "&New\tCtrl+N"},
      {file, 1, 5002, MF_GRAYED, "&Open...\tCtrl+O"},
      {file, 2, 0, MF_SEPARATOR, ""},
      {file, 3, 0xFFFFFFFF, MF_POPUP | (1u << 8), "&Recent"},
      {file, 4, 5003, MF_DISABLED, "E&xit"},
      {GetSubMenu(file, 3), 0, 5010, MF_CHECKED, "One"},
      {edit, 0, 5020, 0, "&Undo\tCtrl+Z"},
      {edit, 1, 0x13A2, 0, "Caf\xe9 \"au lait\""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(GetMenuItemID(r.menu, (int)r.pos), r.id);
    EXPECT_EQ(GetMenuState(r.menu, r.pos, MF_BYPOSITION), r.state);
    EXPECT_EQ(Text(r.menu, r.pos, MF_BYPOSITION), r.text);
  }
  // By command the search goes into submenus.
  EXPECT_EQ(GetMenuState(bar, 5010, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(Text(bar, 5020, MF_BYCOMMAND), "&Undo\tCtrl+Z");
  // "&Undo" is 5 characters, the tab 1 and "Ctrl+Z" 6, so 12 without the terminator.
  EXPECT_EQ(GetMenuString(bar, 5020, nullptr, 0, MF_BYCOMMAND), 12);
  char small[5];
  EXPECT_EQ(GetMenuString(bar, 5020, small, sizeof small, MF_BYCOMMAND), 4);
  EXPECT_STREQ(small, "&Und");

  EXPECT_EQ(LoadMenu(nullptr, "BROKEN"), nullptr);
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(4242)), nullptr);
  DestroyMenu(bar);
}

TEST_F(MenuTest, ChangesShowInStateAndString) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  // These handles stay valid below even when inserts and removals move the items that open them.
  HMENU file = GetSubMenu(bar, 0), edit = GetSubMenu(bar, 1), recent = GetSubMenu(file, 3);
  // Enable and check return the previous state.
  EXPECT_EQ(EnableMenuItem(bar, 5001, MF_BYCOMMAND | MF_GRAYED), (DWORD)MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(bar, 5001, MF_BYCOMMAND | MF_ENABLED), (DWORD)MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar, 5003, MF_BYCOMMAND | MF_ENABLED), (DWORD)MF_DISABLED);
  EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED), (DWORD)MF_ENABLED);
  // 0x0010 | 0x0001 plus 2 items in the high byte: 0x0211. The popup itself is greyed, not its
  // items.
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), MF_POPUP | MF_GRAYED | (2u << 8));
  EXPECT_EQ(EnableMenuItem(bar, 9999, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFF);
  EXPECT_EQ(CheckMenuItem(bar, 5010, MF_BYCOMMAND | MF_UNCHECKED), (DWORD)MF_CHECKED);
  // Checked again so that the radio call further down has a mark to take away.
  EXPECT_EQ(CheckMenuItem(bar, 5010, MF_BYCOMMAND | MF_CHECKED), (DWORD)MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(bar, 5010, MF_BYCOMMAND), MF_CHECKED);

  // The undo text follows the last action.
  std::string label = "&Undo Move\tCtrl+Z";
  EXPECT_TRUE(ModifyMenu(bar, 5020, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 5020, label.c_str()));
  EXPECT_EQ(Text(edit, 0, MF_BYPOSITION), label);
  EXPECT_EQ(GetMenuState(edit, 0, MF_BYPOSITION), MF_GRAYED);

  // A popup inserted at the front moves every position up by one.
  HMENU tools = CreatePopupMenu();
  AppendMenu(tools, MF_STRING, 7001, "&Measure");
  AppendMenu(tools, MF_SEPARATOR, 0, nullptr);
  AppendMenu(tools, MF_STRING | MF_CHECKED | MF_GRAYED, 7002, "&Snap");
  EXPECT_TRUE(InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, (UINT_PTR)tools, "&Tools"));
  EXPECT_EQ(GetMenuItemCount(bar), 4);
  EXPECT_EQ(GetSubMenu(bar, 0), tools);
  EXPECT_EQ(GetSubMenu(bar, 1), file);
  EXPECT_EQ(GetMenuState(bar, 7002, MF_BYCOMMAND), MF_CHECKED | MF_GRAYED);
  // Addressed through the bar, the new item still goes into "File", just before 5002: 5001, 5005,
  // 5002.
  EXPECT_TRUE(InsertMenu(bar, 5002, MF_BYCOMMAND | MF_STRING, 5005, "&Save"));
  EXPECT_EQ(GetMenuItemID(file, 1), 5005u);
  EXPECT_EQ(GetMenuItemID(file, 2), 5002u);

  // Radio marks: one of the range.
  AppendMenu(recent, MF_STRING, 5011, "Two");
  AppendMenu(recent, MF_STRING, 5012, "Three");
  // recent now holds 5010, 5011 and 5012 at positions 0 to 2; the last one takes the mark.
  EXPECT_TRUE(CheckMenuRadioItem(recent, 0, 2, 2, MF_BYPOSITION));
  EXPECT_EQ(GetMenuState(recent, 5010, MF_BYCOMMAND), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(recent, 5012, MF_BYCOMMAND), MF_CHECKED);

  // Delete destroys a popup's submenu, Remove keeps it.
  EXPECT_TRUE(DeleteMenu(bar, 5002, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(bar, 5002, MF_BYCOMMAND), 0xFFFFFFFF);
  EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(tools));
  EXPECT_TRUE(DeleteMenu(file, 3, MF_BYPOSITION));  // "&Recent"
  EXPECT_FALSE(IsMenu(recent));
  EXPECT_FALSE(DeleteMenu(bar, 17, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(bar), 3);

  // Pictures and check-mark pictures.
  HBITMAP pic = CreateCompatibleBitmap(GdiGetScreenDC(), 16, 15);
  // tools already has three items, so the picture lands at position 3. The bitmap handle travels
  // in the string argument.
  EXPECT_TRUE(AppendMenu(tools, MF_BITMAP | MF_CHECKED, 7003, (LPCSTR)pic));
  EXPECT_EQ(GetMenuState(tools, 3, MF_BYPOSITION), MF_BITMAP | MF_CHECKED);
  EXPECT_TRUE(SetMenuItemBitmaps(tools, 7001, MF_BYCOMMAND, pic, pic));
  EXPECT_FALSE(SetMenuItemBitmaps(tools, 7999, MF_BYCOMMAND, pic, pic));

  // A popup cannot open the menu holding it.
  EXPECT_FALSE(AppendMenu(tools, MF_POPUP, (UINT_PTR)tools, "Self"));
  HMENU inner = CreatePopupMenu();
  EXPECT_TRUE(AppendMenu(tools, MF_POPUP, (UINT_PTR)inner, "Inner"));
  EXPECT_FALSE(InsertMenu(inner, 0, MF_BYPOSITION | MF_POPUP, (UINT_PTR)tools, "Loop"));

  // Destruction is recursive.
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_FALSE(IsMenu(edit));
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  // tools was taken off the bar earlier, so destroying the bar does not reach it and it needs its
  // own call.
  DestroyMenu(tools);
  DeleteObject(pic);
}

TEST_F(MenuTest, SetMenuTakesItsRowFromTheClient) {
  HWND f = Frame(nullptr);
  RECT before, after;
  GetClientRect(f, &before);
  // Drops the messages of window creation, so that the single WM_SIZE counted below comes from
  // SetMenu.
  SeenMessages().clear();
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  ASSERT_TRUE(SetMenu(f, bar));
  EXPECT_EQ(GetMenu(f), bar);
  GetClientRect(f, &after);
  EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(MessagesOf(f, {WM_SIZE}).size(), 1u);
  EXPECT_TRUE(DrawMenuBar(f));

  // A class menu is loaded for a window created without one.
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "MenuClassFrame";
  wc.lpszMenuName = MAKEINTRESOURCE(129);
  // The class may be left from an earlier run in the same process, and registering it twice would
  // fail.
  UnregisterClass("MenuClassFrame", nullptr);
  ASSERT_NE(RegisterClass(&wc), 0);
  // No menu is passed, so the one found below can only come from lpszMenuName.
  HWND g = CreateWindowEx(0, "MenuClassFrame", "G", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr, nullptr,
                          nullptr);
  EXPECT_EQ(GetMenuItemCount(GetMenu(g)), 3);
}

// Opening the bar with a click on "File" and choosing an item of "Edit".
TEST_F(MenuTest, BarClickSendsInitSelectAndPostsTheCommand) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  HWND f = Frame(bar, true);
  RECT item;
  ASSERT_TRUE(GetMenuItemRect(f, bar, 0, &item));
  POINT pt{item.left + 3, item.top + 3};
  ScreenToClient(f, &pt);
  // The bar lies above the client area, so a point on it has a negative client y.
  EXPECT_LT(pt.y, 0);
  // The click opens "File" first. 5020 sits in "Edit", so the bar moves on to position 1; 5010
  // sits in "&Recent", a popup at position 3 of "File". ENTER, INIT, CLOSE and EXIT come once
  // however many popups open, and COMMAND comes last because it is posted.
  struct Row {
    UINT answer;
    std::vector<std::string> trace;
  } rows[] = {
      {5020,
       {"ENTER", "INIT", "SELECT 0 P", "POPUP 0", "SELECT 1 P", "POPUP 1", "SELECT 5020", "CLOSE", "EXIT",
        "COMMAND 5020 0"}},
      {5010, {"ENTER", "INIT", "SELECT 0 P", "POPUP 0", "SELECT 3 P", "POPUP 3", "SELECT 5010", "CLOSE", "EXIT",
              "COMMAND 5010 0"}},
      // Greyed items cannot be chosen; cancelling chooses nothing.
      {5002, {"ENTER", "INIT", "SELECT 0 P", "POPUP 0", "SELECT 5002", "CLOSE", "EXIT"}},
      {0, {"ENTER", "INIT", "SELECT 0 P", "POPUP 0", "CLOSE", "EXIT"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.answer);
    ClearMenuScript();
    ScriptMenuChoice(r.answer);
    Pump();
    SeenMessages().clear();
    InjectClick(f, VK_LBUTTON, pt.x, pt.y);
    Pump();
    EXPECT_EQ(MenuTrace(f), r.trace);
    ASSERT_EQ(MenuTrackLog().size(), 1u);
    EXPECT_TRUE(MenuTrackLog()[0].bar);
    EXPECT_EQ(MenuTrackLog()[0].barPos, 0);
    EXPECT_EQ(MenuTrackLog()[0].items.size(), 5u);
    EXPECT_EQ(MenuTrackLog()[0].items[1].state, MF_GRAYED);
  }
}

TEST_F(MenuTest, AltLetterAndF10OpenPopups) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  HWND f = Frame(bar, true);
  SetFocus(f);
  ScriptMenuChoice(5030);
  Pump();
  SeenMessages().clear();
  // Alt is still down when W arrives, so W acts as a mnemonic of the bar; it opens the popup at
  // position 2.
  InjectKeyDown(VK_MENU);
  InjectKey('W', 'w');
  InjectKeyUp(VK_MENU);
  Pump();
  std::vector<std::string> want = {"ENTER", "INIT", "SELECT 2 P", "POPUP 2", "SELECT 5030", "CLOSE", "EXIT",
                                   "COMMAND 5030 0"};
  EXPECT_EQ(MenuTrace(f), want);
  // F10 opens the first popup.
  ScriptMenuChoice(0);
  SeenMessages().clear();
  InjectKey(VK_F10);
  Pump();
  want = {"ENTER", "INIT", "SELECT 0 P", "POPUP 0", "CLOSE", "EXIT"};
  EXPECT_EQ(MenuTrace(f), want);
}

TEST_F(MenuTest, PopupAnswersFromTheScript) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  HMENU file = GetSubMenu(bar, 0);
  HWND f = Frame(nullptr);
  // `result` is the return value: the id with TPM_RETURNCMD, or 0 when the item is greyed or the
  // menu cancelled. Without that flag it is TRUE even if nothing was chosen, so only `posted`
  // tells whether a command is on its way. `notified` is false just for the rows with
  // TPM_NONOTIFY.
  struct Row {
    const char* name;
    UINT flags;
    UINT answer;
    BOOL result;
    bool posted;
    bool notified;
  } rows[] = {
      {"return", TPM_RETURNCMD, 5001, 5001, false, true},
      {"return nested", TPM_RETURNCMD | TPM_NONOTIFY, 5010, 5010, false, false},
      {"return greyed", TPM_RETURNCMD, 5002, 0, false, true},
      {"return cancel", TPM_RETURNCMD, 0, 0, false, true},
      {"post", TPM_RIGHTBUTTON, 5001, TRUE, true, true},
      {"post quiet", TPM_NONOTIFY, 5003 /* disabled */, TRUE, false, false},
      {"post cancel", 0, 0, TRUE, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearMenuScript();
    ScriptMenuChoice(r.answer);
    SeenMessages().clear();
    EXPECT_EQ(TrackPopupMenu(file, r.flags, 50, 60, 0, f, nullptr), r.result);
    // The recorder sees only what reaches the window procedure; a posted command is still in the
    // queue at this point.
    EXPECT_TRUE(MessagesOf(f, {WM_COMMAND}).empty()) << "nothing is sent";
    EXPECT_EQ(!MessagesOf(f, {WM_INITMENUPOPUP}).empty(), r.notified);
    MSG m;
    // Also takes the command out of the queue, so the next row starts without it.
    bool posted = PeekMessage(&m, f, WM_COMMAND, WM_COMMAND, PM_REMOVE);
    EXPECT_EQ(posted, r.posted);
    if (posted) {
      EXPECT_EQ(m.wParam, MAKEWPARAM(r.answer, 0));
    }
    ASSERT_EQ(MenuTrackLog().size(), 1u);
    const MenuTrackRecord& rec = MenuTrackLog()[0];
    EXPECT_EQ(rec.menu, file);
    EXPECT_EQ(rec.flags, r.flags);
    ASSERT_EQ(rec.items.size(), 5u);
    EXPECT_EQ(rec.items[0].id, 5001u);
    EXPECT_EQ(rec.items[4].state, MF_DISABLED);
  }
  // A raw answer comes back as it stands, even an id the menu does not hold.
  for (UINT raw : {5001u, 7777u}) {
    ClearMenuScript();
    // Unlike ScriptMenuChoice, this skips the test whether the item exists and can be chosen: 7777
    // is not in the menu, yet it is returned.
    ScriptMenuReturn(raw);
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD | TPM_NONOTIFY, 5, 5, 0, f, nullptr), static_cast<BOOL>(raw));
    ASSERT_EQ(MenuTrackLog().size(), 1u);
    EXPECT_EQ(MenuTrackLog()[0].chosen, raw);
  }
  // Without an answer the menu is cancelled, and the log says so.
  ClearMenuScript();
  // Clearing also ends scripting; without this line a real menu would open and wait.
  SetMenuScripted(true);
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 5, 5, 0, f, nullptr), 0);
  ASSERT_EQ(MenuTrackLog().size(), 1u);
  EXPECT_TRUE(MenuTrackLog()[0].unanswered);
}

TEST_F(MenuTest, PopupPlacementFollowsAlignmentAndExclusion) {
  // A fixed screen makes the row that runs into the edge independent of the machine.
  SetScreenSizeOverride(800, 600);
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "One");
  AppendMenu(popup, MF_STRING, 2, "Two");
  HWND f = Frame(nullptr);
  TPMPARAMS exclude{sizeof(TPMPARAMS), {100, 100, 300, 200}};
  // The popup's size is not known here, so each row checks just the one edge that follows from the
  // numbers. Point (150, 150) lies inside the excluded area, x 100 to 300 and y 100 to 200: the
  // popup moves to x = 300, or with TPM_VERTICAL to y = 200. At (790, 590) it lacks room and is
  // pushed back until its right edge is at 800.
  struct Row {
    UINT flags;
    POINT at;
    const TPMPARAMS* params;
    LONG RECT::*edge;
    LONG value;
  } rows[] = {
      {TPM_LEFTALIGN | TPM_TOPALIGN, {200, 150}, nullptr, &RECT::left, 200},
      {TPM_RIGHTALIGN, {200, 150}, nullptr, &RECT::right, 200},
      {TPM_BOTTOMALIGN, {200, 150}, nullptr, &RECT::bottom, 150},
      {TPM_LEFTALIGN, {150, 150}, &exclude, &RECT::left, 300},            // right of the rectangle
      {TPM_VERTICAL, {150, 150}, &exclude, &RECT::top, 200},              // below it
      {TPM_LEFTALIGN, {790, 590}, nullptr, &RECT::right, 800},            // kept on the screen
  };
  for (const Row& r : rows) {
    ClearMenuScript();
    ScriptMenuChoice(0);
    TrackPopupMenuEx(popup, r.flags | TPM_RETURNCMD, r.at.x, r.at.y, f, r.params);
    ASSERT_EQ(MenuTrackLog().size(), 1u);
    EXPECT_EQ(MenuTrackLog()[0].rect.*r.edge, r.value) << r.flags;
  }
  SetScreenSizeOverride(0, 0);
  DestroyMenu(popup);
}

// Accelerators of items in the menu see WM_INITMENU first; greyed items get no command, and the
// key is taken either way.
TEST_F(MenuTest, AcceleratorsRespectGreyedItems) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  HWND f = Frame(bar, true);
  SetFocus(f);
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', 5001}, {FVIRTKEY | FCONTROL, 'O', 5002}, {FVIRTKEY | FCONTROL, 'Q', 6000}};
  HACCEL table = CreateAcceleratorTable(keys, 3);
  // INIT and POPUP 0 come before the command, so the frame could still grey or enable the item.
  // 6000 belongs to no item of the menu, so it gets neither. 5002 is greyed and ends without a
  // command.
  struct Row {
    int vk;
    std::vector<std::string> trace;
  } rows[] = {
      {'N', {"INIT", "POPUP 0", "COMMAND 5001 1"}},
      {'O', {"INIT", "POPUP 0"}},
      {'Q', {"COMMAND 6000 1"}},
      {'Z', {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.vk);
    Pump();
    SeenMessages().clear();
    InjectKeyDown(VK_CONTROL);
    InjectKey(r.vk);
    InjectKeyUp(VK_CONTROL);
    int taken = 0, keyDowns = 0;
    MSG m;
    // An explicit loop, because each message has to be offered to TranslateAccelerator before it
    // is dispatched.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (TranslateAccelerator(f, table, &m)) {
        ++taken;
        // A taken key must not be dispatched as well, or the window would see both the keystroke
        // and the command.
        continue;
      }
      if (m.message == WM_KEYDOWN && m.wParam == (WPARAM)r.vk) ++keyDowns;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    EXPECT_EQ(MenuTrace(f), r.trace);
    // 'O' is taken although no command results; only 'Z', which is not in the table, goes through
    // as a plain key.
    EXPECT_EQ(taken, r.vk == 'Z' ? 0 : 1);
    EXPECT_EQ(keyDowns, r.vk == 'Z' ? 1 : 0);
  }
  DestroyAcceleratorTable(table);
}

// Without a script the real menu runs in a nested loop that keeps dispatching the queue.
TEST_F(MenuTest, RealPopupKeepsTheQueueMoving) {
  ClearMenuScript();
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "One");
  HWND f = Frame(nullptr, true);
  // Nothing pumps the queue between here and the menu, so the message can only be seen if the
  // menu's own loop dispatches it.
  PostMessage(f, WM_USER + 5, 0, 0);
  bool sawPosted = false;
  // Looks and closes from inside the menu's nested loop, which has dispatched the queue.
  ScopedNestedLoopHook closer([&](QWidget* shown) {
    for (const Seen& s : SeenMessages()) sawPosted = sawPosted || (s.hwnd == f && s.message == WM_USER + 5);
    EXPECT_NE(qobject_cast<QMenu*>(shown), nullptr);
    EXPECT_TRUE(shown->isVisible());
    // Without this the nested loop would go on and TrackPopupMenu would not return.
    shown->close();
  });
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 20, 20, 0, f, nullptr), 0);
  EXPECT_TRUE(sawPosted);
  EXPECT_TRUE(MenuTrackLog().empty());
  DestroyMenu(popup);
}

// Regression: a click elsewhere while a menu was open only closed the menu (Qt's menu takes the
// press), so a tool button clicked with the plan tab's menu up stayed unpressed and the menu
// bar's titles did not open. The press goes on to the window it was made over, as it is; made
// on the window the menu was opened over, it only closes the menu.
TEST_F(MenuTest, APressThatClosesARealPopupGoesOnWhereItWasMade) {
  ClearMenuScript();
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "One");
  HWND f = Frame(LoadMenu(nullptr, MAKEINTRESOURCE(129)), true);
  RegisterTestClass("MenuChild");
  // The two children do not overlap: opener spans x 10 to 70, other 200 to 260, so each press
  // belongs to one window.
  HWND opener = CreateWindowEx(0, "MenuChild", "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 30, f, nullptr, nullptr, nullptr);
  HWND other = CreateWindowEx(0, "MenuChild", "", WS_CHILD | WS_VISIBLE, 200, 150, 60, 30, f, nullptr, nullptr, nullptr);
  RECT title{};
  ASSERT_TRUE(GetMenuItemRect(f, GetMenu(f), 0, &title));
  const auto centre = ScreenCentreOf;
  // `to` is the one window that may get messages; null means the press is used up by closing the
  // menu. On the bar it leads further, to opening the title's menu.
  const struct {
    const char* name;
    POINT at;
    Qt::MouseButton button;
    HWND to;                      // the window the press reaches, or none
    std::vector<UINT> messages;  // what it gets
  } cases[] = {
      {"a left press on another window", centre(other), Qt::LeftButton, other, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {"a right press on another window", centre(other), Qt::RightButton, other, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
      {"a press on the window the menu opened over", centre(opener), Qt::LeftButton, nullptr, {}},
      {"a press on a title of the menu bar", POINT{title.left + 3, title.top + 3}, Qt::LeftButton, f,
       {WM_NCLBUTTONDOWN, WM_ENTERMENULOOP, WM_INITMENU}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const POINT over = centre(opener);
    // Puts the cursor over opener, where the popup is shown too, so that opener is the window the
    // menu opens over.
    SetCursorPos(over.x, over.y);
    Pump();
    SeenMessages().clear();
    int menus = 0;
    // The first menu is closed by the press; a menu the press opens (the bar's) is closed at once.
    ScopedNestedLoopHook press([&](QWidget* shown) {
      if (++menus > 1) {
        shown->close();
        return;
      }
      PressWhileMenuIsUp(shown, c.at, c.button);
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, over.x, over.y, 0, f, nullptr), 0);
    // Still 1: the press passed on takes effect in the Pump below, and only there can the bar's
    // menu open as the second one.
    EXPECT_EQ(menus, 1);
    Pump();
    for (HWND w : {opener, other, f}) {
      const std::vector<UINT> got =
          MessagesOf(w, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_NCLBUTTONDOWN, WM_ENTERMENULOOP, WM_INITMENU});
      if (w == c.to) EXPECT_EQ(got, c.messages);
      else EXPECT_TRUE(got.empty()) << got.size() << " messages";
    }
    if (c.to == f) {
      // The title's own menu opened, at its position on the bar.
      const auto seen = std::find_if(SeenMessages().begin(), SeenMessages().end(),
                                     [&](const Seen& s) { return s.hwnd == f && s.message == WM_NCLBUTTONDOWN; });
      ASSERT_NE(seen, SeenMessages().end());
      // HTMENU says the press hit the bar, not the client area.
      EXPECT_EQ(seen->wParam, WPARAM(HTMENU));
      EXPECT_EQ(menus, 2);
    }
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0) << "no button is left held";
  }
  DestroyMenu(popup);
}

// The real bar: Right moves from "File" to "Edit" within one opening.
TEST_F(MenuTest, RealBarMovesAlongWithTheArrowKeys) {
  ClearMenuScript();
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  HWND f = Frame(bar, true);
  Pump();
  SeenMessages().clear();
  int shown = 0;
  // Each popup's nested loop drives it once it runs: Right in the first, closing in the second.
  ScopedNestedLoopHook driver([&](QWidget* w) {
    auto* m = qobject_cast<QMenu*>(w);
    ASSERT_TRUE(m && m->isVisible());
    // The Right key makes the bar leave "File" and open "Edit", so the hook runs a second time;
    // closing that popup ends the opening.
    if (++shown == 1) {
      QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
      QCoreApplication::sendEvent(m, &right);
    } else {
      m->close();
    }
  });
  OpenMenuBar(f, 0);
  std::vector<std::string> want = {"ENTER", "INIT", "SELECT 0 P", "POPUP 0", "SELECT 1 P", "POPUP 1", "CLOSE", "EXIT"};
  EXPECT_EQ(MenuTrace(f), want);
}

}  // namespace
}  // namespace casarix::testing
