/*
 * Drives an MDI frame, its client and document children through real window messages, then checks
 * handles, menus, captions and rectangles. The frame and document procedures append each message
 * to the log from SeenMessages() and pass it to DefFrameProc or DefMDIChildProc, so a test can
 * check delivery order as well as the outcome. The fixture builds the frame before the client,
 * because the client needs it as parent, and empties the log last. g_client links the two: the
 * frame's procedure hands it to DefFrameProc, and the fixture's helpers send their requests to it.
 */
#include "platform/ui/mdi.h"

#include "platform/ui/menu.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"

#include <functional>
#include <string>

namespace casarix::testing {
namespace {

// Null while the frame is being created and until the client's CreateWindowEx returns, so
// DefFrameProc gets a null client for the messages of that period.
HWND g_client = nullptr;

// Logs before forwarding, so a message stands in the log ahead of those the default procedure
// sends while handling it. DocumentProc does the same.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  SeenMessages().push_back({hwnd, message, wParam, lParam});
  return DefFrameProc(hwnd, g_client, message, wParam, lParam);
}

LRESULT DocumentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  SeenMessages().push_back({hwnd, message, wParam, lParam});
  return DefMDIChildProc(hwnd, message, wParam, lParam);
}

std::string TitleOf(HWND hwnd) {
  char buf[128];
  GetWindowText(hwnd, buf, sizeof buf);
  return buf;
}

// Looks up by position, so on the frame's bar the same pos names another item while a child is
// maximised: "&File" is at 0 normally and at 1 then.
std::string MenuText(HMENU menu, UINT pos) {
  char buf[64];
  GetMenuString(menu, pos, buf, sizeof buf, MF_BYPOSITION);
  return buf;
}

class MdiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ClearMenuScript();
    SetMenuScripted(true);
    RegisterTestClass("MdiFrame", 0, nullptr, FrameProc);
    RegisterTestClass("DocumentClass", 0, nullptr, DocumentProc);
    bar_ = LoadMenu(nullptr, MAKEINTRESOURCE(129));
    ASSERT_NE(bar_, nullptr);
    // Taken while no child is maximised; with a system menu at position 0 the window menu would be
    // at 3.
    windowMenu_ = GetSubMenu(bar_, 2);
    frame_ = CreateWindowEx(0, "MdiFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, bar_, nullptr,
                            nullptr);
    // The first child gets id 25000 and the second 25001. The tests also rely on these ids when
    // they look up items in the window menu.
    CLIENTCREATESTRUCT ccs{windowMenu_, 25000};
    g_client = CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_BORDER, 0, 0, 300, 200, frame_,
                              (HMENU)1, nullptr, &ccs);
    ASSERT_NE(g_client, nullptr);
    // Drops what creating the frame and the client logged, so Activations() starts with the test's
    // own documents.
    SeenMessages().clear();
  }
  // g_client is cleared only after the base teardown, so a message reaching the frame during it is
  // still forwarded with the client's handle.
  void TearDown() override {
    ClearMenuScript();
    UiTest::TearDown();
    g_client = nullptr;
  }
  // With the default style the child lacks WS_VISIBLE and stays hidden. The check is EXPECT
  // because gtest's ASSERT cannot be used in a function that returns a value; on failure the
  // caller gets null.
  HWND Document(const char* title, DWORD style = 0) {
    MDICREATESTRUCT mcs{"DocumentClass", title, nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        style, 0};
    HWND h = (HWND)SendMessage(g_client, WM_MDICREATE, 0, (LPARAM)&mcs);
    EXPECT_NE(h, nullptr) << title;
    return h;
  }
  HWND Active(BOOL* maximized = nullptr) { return (HWND)SendMessage(g_client, WM_MDIGETACTIVE, 0, (LPARAM)maximized); }

  struct Activation {
    HWND to, losing, gaining;
    bool operator==(const Activation&) const = default;
  };
  // Keeps the receiver beside the losing and gaining child, since both children are sent the same
  // pair and only the receiver tells the two messages apart.
  std::vector<Activation> Activations() {
    std::vector<Activation> out;
    for (const Seen& s : SeenMessages())
      if (s.message == WM_MDIACTIVATE) out.push_back({s.hwnd, (HWND)s.wParam, (HWND)s.lParam});
    return out;
  }

  HMENU bar_ = nullptr, windowMenu_ = nullptr;
  HWND frame_ = nullptr;
};

TEST_F(MdiTest, ActivationWorksWhileInvisibleAndNumbersTheWindowMenu) {
  HWND a = Document("Doc1"), b = Document("Doc2");
  EXPECT_FALSE(IsWindowVisible(a));
  // Doc1 has no predecessor, so one message is sent. Doc2 causes two with the same pair (a, b):
  // first to a, which loses, then to b.
  std::vector<Activation> want = {{a, nullptr, a}, {a, a, b}, {b, a, b}};
  EXPECT_EQ(Activations(), want);
  // Starts as the opposite of the expected answer, so the check fails if the client leaves it
  // unwritten.
  BOOL maximized = TRUE;
  EXPECT_EQ(Active(&maximized), b);
  EXPECT_FALSE(maximized);
  EXPECT_EQ(GetDlgCtrlID(a), 25000);
  EXPECT_EQ(GetDlgCtrlID(b), 25001);

  // The menu has one item of its own, "&Cascade"; a separator (id 0, empty text) and the two
  // titles follow it, which makes four.
  struct Row {
    UINT pos;
    UINT id;
    const char* text;
  } rows[] = {{0, 5030, "&Cascade"}, {1, 0, ""}, {2, 25000, "&1 Doc1"}, {3, 25001, "&2 Doc2"}};
  ASSERT_EQ(GetMenuItemCount(windowMenu_), 4);
  for (const Row& r : rows) {
    EXPECT_EQ(GetMenuItemID(windowMenu_, (int)r.pos), r.id);
    EXPECT_EQ(MenuText(windowMenu_, r.pos), r.text);
  }
  EXPECT_EQ(GetMenuState(windowMenu_, 25001, MF_BYCOMMAND), MF_CHECKED);

  // Choosing a title from the window menu activates that child; renaming shows in the menu.
  SendMessage(frame_, WM_COMMAND, MAKEWPARAM(25000, 0), 0);
  // The command went to the frame, not the client: DefFrameProc recognises 25000 as a child's id
  // and has the client activate it.
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(GetMenuState(windowMenu_, 25000, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(windowMenu_, 25001, MF_BYCOMMAND), MF_UNCHECKED);
  SetWindowText(b, "Plan");
  EXPECT_EQ(MenuText(windowMenu_, 3), "&2 Plan");

  // The frame places the client itself.
  RECT before, after;
  // These are screen coordinates. The frame stays at 0,0 and only grows, so an unchanged rectangle
  // means the client was neither moved nor resized.
  GetWindowRect(g_client, &before);
  MoveWindow(frame_, 0, 0, 700, 600, TRUE);
  GetWindowRect(g_client, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(MdiTest, MaximisedChildShiftsTheBarAndJoinsTheCaption) {
  HWND a = Document("Doc1", WS_MAXIMIZE);
  BOOL maximized = FALSE;
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(IsZoomed(a));
  // Client rectangles start at 0,0, so this compares sizes: the child's inner area fills the
  // client's, leaving the child's own border outside it.
  RECT inner, area;
  GetClientRect(a, &inner);
  GetClientRect(g_client, &area);
  EXPECT_TRUE(EqualRect(&inner, &area));
  // The child's system menu is at position 0; "File" has moved to 1.
  ASSERT_EQ(GetMenuItemCount(bar_), 4);
  // For a popup, GetMenuState also returns the item count in the high byte; the mask removes it.
  EXPECT_EQ(GetMenuState(bar_, 0, MF_BYPOSITION) & (MF_POPUP | MF_BITMAP), MF_POPUP | MF_BITMAP);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar_, 0), 0), (UINT)SC_RESTORE);
  EXPECT_EQ(MenuText(bar_, 1), "&File");
  EXPECT_EQ(TitleOf(frame_), "Frame - [Doc1]");

  // A new document is maximised too; the first is restored.
  HWND b = Document("Doc2");
  // Doc2 was created without WS_MAXIMIZE: the maximised state belongs to the client and passes to
  // whichever child becomes active. Its system menu replaces Doc1's, so the bar stays at four.
  EXPECT_EQ(Active(&maximized), b);
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_FALSE(IsZoomed(a));
  EXPECT_EQ(GetMenuItemCount(bar_), 4);
  EXPECT_EQ(TitleOf(frame_), "Frame - [Doc2]");
  // The new text replaces only the frame's own part of the caption. That part is kept separately,
  // which is why "House" alone returns after the restore below.
  SetWindowText(frame_, "House");
  EXPECT_EQ(TitleOf(frame_), "House - [Doc2]");

  // Opening "File" reports position 1; the system menu at 0 reports MF_SYSMENU.
  ScriptMenuChoice(5001);
  OpenMenuBar(frame_, 1);
  ScriptMenuChoice(SC_CLOSE);
  OpenMenuBar(frame_, 0);
  // WM_INITMENUPOPUP carries the position in the low word of lParam and 1 in the high word for a
  // system menu, so File gives {1, 0} and the system menu {0, 1}.
  std::vector<std::pair<UINT, WPARAM>> popups;
  // The message sent when a menu closes has a null lParam and is skipped. Each opening leaves two
  // entries, the bar's popup and then the chosen item, so 2 and 3 belong to the system menu.
  std::vector<WORD> selectFlags;
  for (const Seen& s : SeenMessages())
    if (s.hwnd == frame_ && s.message == WM_INITMENUPOPUP) popups.push_back({LOWORD(s.lParam), HIWORD(s.lParam)});
    else if (s.hwnd == frame_ && s.message == WM_MENUSELECT && s.lParam) selectFlags.push_back(HIWORD(s.wParam));
  std::vector<std::pair<UINT, WPARAM>> wantPopups = {{1, 0}, {0, 1}};
  EXPECT_EQ(popups, wantPopups);
  ASSERT_EQ(selectFlags.size(), 4u);
  EXPECT_EQ(selectFlags[2] & (MF_POPUP | MF_SYSMENU), MF_POPUP | MF_SYSMENU);
  EXPECT_EQ(selectFlags[3] & MF_SYSMENU, MF_SYSMENU);
  // The system menu's Close reaches the child through the frame and closes it.
  Pump();
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(TitleOf(frame_), "House - [Doc1]");

  SendMessage(g_client, WM_MDIRESTORE, (WPARAM)a, 0);
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_FALSE(maximized);
  EXPECT_FALSE(IsZoomed(a));
  EXPECT_EQ(GetMenuItemCount(bar_), 3);
  EXPECT_EQ(MenuText(bar_, 0), "&File");
  EXPECT_EQ(TitleOf(frame_), "House");

  // ShowWindow by the program is followed too.
  ShowWindow(a, SW_SHOWMAXIMIZED);
  EXPECT_EQ(GetMenuItemCount(bar_), 4);
  EXPECT_EQ(TitleOf(frame_), "House - [Doc1]");
}

// With the caption naming the active child, a document shown normally is named in the frame as a
// maximised one is: through activation, renaming, maximising and restoring, a new frame title
// and the last document's close; a document without a title adds nothing.
TEST_F(MdiTest, TheCaptionCanNameTheActiveChildShownNormally) {
  HWND a = Document("Doc1");
  EXPECT_EQ(TitleOf(frame_), "Frame") << "as Windows has it, until asked";
  HWND b = nullptr;
  // The steps build on each other and must run in this order. The lambdas capture b by reference
  // because the second step assigns it and the last one uses it.
  const struct {
    const char* what;
    std::function<void()> step;
    const char* caption;
  } steps[] = {
      {"asked", [] { SetMdiCaptionNamesActiveChild(g_client, true); }, "Frame - [Doc1]"},
      {"a new document", [&] { b = Document("Doc2"); }, "Frame - [Doc2]"},
      {"activated", [&] { SendMessage(g_client, WM_MDIACTIVATE, (WPARAM)a, 0); }, "Frame - [Doc1]"},
      {"renamed", [&] { SetWindowText(a, "house.qro"); }, "Frame - [house.qro]"},
      {"the frame renamed", [&] { SetWindowText(frame_, "Casarix"); }, "Casarix - [house.qro]"},
      {"maximised", [&] { SendMessage(g_client, WM_MDIMAXIMIZE, (WPARAM)a, 0); }, "Casarix - [house.qro]"},
      {"restored", [&] { SendMessage(g_client, WM_MDIRESTORE, (WPARAM)a, 0); }, "Casarix - [house.qro]"},
      {"without a title", [&] { SetWindowText(a, ""); }, "Casarix"},
      {"closed", [&] { SendMessage(g_client, WM_MDIDESTROY, (WPARAM)a, 0); }, "Casarix - [Doc2]"},
      {"the last closed", [&] { SendMessage(g_client, WM_MDIDESTROY, (WPARAM)b, 0); }, "Casarix"},
  };
  for (const auto& s : steps) {
    s.step();
    EXPECT_EQ(TitleOf(frame_), s.caption) << s.what;
  }
}

TEST_F(MdiTest, NextDestroyAndSystemKeys) {
  HWND a = Document("Doc1"), b = Document("Doc2"), c = Document("Doc3");
  // Focus starts on the frame, so finding it on b near the end shows that it moved to the active
  // document.
  SetFocus(frame_);
  // Z-order, front first, starts as c b a. Next sends the front child to the back: b a c, then a c
  // b. Previous brings the last one forward: b a c. Activating a gives a b c, and destroying it
  // leaves b in front.
  struct Step {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HWND active;
  } steps[] = {
      {"next", WM_MDINEXT, 0, 0, b},
      {"next again", WM_MDINEXT, 0, 0, a},
      {"previous", WM_MDINEXT, 0, 1, b},  // the one sent to the back
      {"activate", WM_MDIACTIVATE, (WPARAM)a, 0, a},
      {"destroy the active", WM_MDIDESTROY, (WPARAM)a, 0, b},  // the next in z-order
  };
  for (const Step& s : steps) {
    SendMessage(g_client, s.message, s.wParam, s.lParam);
    EXPECT_EQ(Active(), s.active) << s.name;
  }
  EXPECT_FALSE(IsWindow(a));
  // The remaining children are renumbered in creation order.
  EXPECT_EQ(GetDlgCtrlID(b), 25000);
  EXPECT_EQ(GetDlgCtrlID(c), 25001);
  EXPECT_EQ(MenuText(windowMenu_, 2), "&1 Doc2");
  EXPECT_EQ(MenuText(windowMenu_, 3), "&2 Doc3");
  EXPECT_EQ(GetMenuItemCount(windowMenu_), 4);

  // Ctrl+F6 moves on, Ctrl+F4 closes the active document.
  auto press = [](int vk) {
    InjectKeyDown(VK_CONTROL);
    InjectKey(vk);
    InjectKeyUp(VK_CONTROL);
    int taken = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (TranslateMDISysAccel(g_client, &m)) {
        ++taken;
        continue;
      }
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    return taken;
  };
  EXPECT_EQ(press(VK_F6), 1);
  EXPECT_EQ(Active(), c);
  EXPECT_EQ(press(VK_F4), 1);
  EXPECT_FALSE(IsWindow(c));
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(GetMenuItemCount(windowMenu_), 3);

  SendMessage(g_client, WM_MDIDESTROY, (WPARAM)b, 0);
  EXPECT_EQ(Active(), nullptr);
  // The separator goes with the last title, leaving only "&Cascade".
  EXPECT_EQ(GetMenuItemCount(windowMenu_), 1);
}

TEST_F(MdiTest, PressInsideAnInactiveDocumentActivatesItFirst) {
  ShowWindow(frame_, SW_SHOW);
  ShowWindow(g_client, SW_SHOW);
  HWND a = Document("Doc1", WS_VISIBLE), b = Document("Doc2", WS_VISIBLE);
  // The two documents span 0 to 120 and 150 to 270, so b, though active, does not cover the spot
  // in a that is clicked.
  MoveWindow(a, 0, 0, 120, 100, TRUE);
  MoveWindow(b, 150, 0, 120, 100, TRUE);
  RegisterTestClass("DocView");
  HWND view = CreateWindowEx(0, "DocView", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 50, 40, a, (HMENU)5, nullptr, nullptr);
  ASSERT_EQ(Active(), b);
  Pump();
  // Creating a logged its own WM_MDIACTIVATE, which would otherwise count as an activation caused
  // by the click.
  SeenMessages().clear();
  InjectClick(view, VK_LBUTTON, 10, 10);
  Pump();
  EXPECT_EQ(Active(), a);
  std::vector<UINT> order;
  for (const Seen& s : SeenMessages())
    if ((s.message == WM_MDIACTIVATE && s.hwnd == a) || (s.message == WM_LBUTTONDOWN && s.hwnd == view))
      order.push_back(s.message);
  std::vector<UINT> want = {WM_MDIACTIVATE, WM_LBUTTONDOWN};
  EXPECT_EQ(order, want);
}

TEST_F(MdiTest, NewMenusTakeTheWindowListAndTheSystemMenu) {
  HWND a = CreateMDIWindow("DocumentClass", "Doc1", WS_MAXIMIZE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, g_client, nullptr, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar_), 4);
  EXPECT_EQ(GetMenuItemCount(windowMenu_), 3);
  HMENU other = LoadMenu(nullptr, MAKEINTRESOURCE(129));
  HMENU otherWindow = GetSubMenu(other, 2);
  // The client returns the menu it replaces. otherWindow was fetched beforehand, while position 2
  // was not yet shifted by the system menu.
  EXPECT_EQ((HMENU)SendMessage(g_client, WM_MDISETMENU, (WPARAM)other, (LPARAM)otherWindow), bar_);
  EXPECT_EQ(GetMenu(frame_), other);
  EXPECT_EQ(GetMenuItemCount(bar_), 3);  // the system menu moved over
  EXPECT_EQ(GetMenuItemCount(other), 4);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(other, 0), 0), (UINT)SC_RESTORE);
  EXPECT_EQ(GetMenuItemCount(windowMenu_), 1);  // the list moved over
  EXPECT_EQ(GetMenuItemCount(otherWindow), 3);
  EXPECT_EQ(MenuText(otherWindow, 2), "&1 Doc1");
  // A window destroys only the menu attached to it. The frame now holds other, so the test has to
  // free bar_, and windowMenu_ goes with it as its submenu.
  DestroyMenu(bar_);
}

TEST_F(MdiTest, TileAndCascadePlaceTheShownChildren) {
  MoveWindow(g_client, 0, 0, 302, 202, TRUE);  // a 300 x 200 client inside the border
  HWND a = Document("Doc1", WS_VISIBLE), b = Document("Doc2", WS_VISIBLE);
  Document("Hidden");
  // Two shown children split 300 into 150 and 150; counting the hidden one would give 100 each. In
  // the cascade each is 300 - 23 = 277 by 200 - 23 = 177, so the second, placed at 23,23, ends
  // exactly at 300,200.
  struct Row {
    UINT message;
    WPARAM how;
    RECT first, second;  // of Doc1 and Doc2, client coordinates of the MDI client
  } rows[] = {
      {WM_MDITILE, MDITILE_VERTICAL, {0, 0, 150, 200}, {150, 0, 300, 200}},
      {WM_MDITILE, MDITILE_HORIZONTAL, {0, 0, 300, 100}, {0, 100, 300, 200}},
      {WM_MDICASCADE, 0, {0, 0, 277, 177}, {23, 23, 300, 200}},
  };
  for (const Row& r : rows) {
    SendMessage(g_client, r.message, r.how, 0);
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    // Converts from screen to client coordinates, treating the RECT as two points, hence the count
    // of 2.
    MapWindowPoints(nullptr, g_client, (POINT*)&ra, 2);
    MapWindowPoints(nullptr, g_client, (POINT*)&rb, 2);
    EXPECT_TRUE(EqualRect(&ra, &r.first)) << r.message << " " << ra.left << "," << ra.top << "," << ra.right << ","
                                          << ra.bottom;
    EXPECT_TRUE(EqualRect(&rb, &r.second)) << r.message << " " << rb.left << "," << rb.top << "," << rb.right << ","
                                           << rb.bottom;
  }
  // Minimised documents line up along the bottom.
  HWND icon = Document("Small", WS_VISIBLE | WS_MINIMIZE);
  ASSERT_TRUE(IsIconic(icon));
  SendMessage(g_client, WM_MDIICONARRANGE, 0, 0);
  RECT ri;
  GetWindowRect(icon, &ri);
  MapWindowPoints(nullptr, g_client, (POINT*)&ri, 2);
  // A minimised document is one caption and two frame edges high. The only icon takes the leftmost
  // place, with its bottom on the client's lower edge at 200.
  int h = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
  RECT want{0, 200 - h, 160, 200};
  EXPECT_TRUE(EqualRect(&ri, &want)) << ri.left << "," << ri.top << "," << ri.right << "," << ri.bottom;
}

}  // namespace
}  // namespace casarix::testing
