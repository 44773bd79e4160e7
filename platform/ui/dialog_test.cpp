/*
 * Tests the dialog layer from template parsing to window creation, keyboard handling, modal loops,
 * property sheets and help. A test opens a dialog on the fixture's frame, acts on it through a
 * DialogDriver, and a dialog procedure appends what it was told to a list that the test then
 * compares with an exact sequence. Those lists are function-local statics that outlive a test: the
 * fixture empties Notes() before each one, and tests that act in several steps clear their list
 * between steps. Modal cases run through RunModal, which takes the call that blocks and a script
 * to run while the dialog is open. Numeric template ids, control ids and expected rectangles refer
 * to dialog resources and must change together with them.
 */
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/rect.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"

#include <cstring>
#include <functional>
#include <tuple>

namespace casarix::testing {
namespace {

// What a dialog procedure was told.
struct Note {
  UINT message;
  int id;     // control id (WM_COMMAND, WM_NOTIFY) or 0
  int code;   // notification or scroll code
  int pos;    // scroll position (HIWORD) or 0
  // Holds the lParam as received, except for WM_NOTIFY, where the sender's window is stored
  // because the NMHDR it pointed to need not outlive the message.
  LPARAM lParam;
  std::string text;  // the control's text when the note was taken
};

std::vector<Note>& Notes() {
  // A dialog procedure is a plain function pointer and can capture nothing, so procedures and
  // tests meet in this one static list.
  static std::vector<Note> notes;
  return notes;
}

std::string TextOfWindow(HWND hwnd) {
  // Longer texts are cut to 255 characters and the terminator; the initializer leaves an empty
  // string if nothing is written.
  char buf[256] = "";
  GetWindowText(hwnd, buf, sizeof buf);
  return buf;
}

// Records notifications; OK and Cancel end the dialog with their ids.
INT_PTR RecordingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      Notes().push_back({msg, 0, 0, 0, lp, ""});
      // TRUE leaves the initial focus to the dialog manager, which gives it to the first tab stop.
      // The modal tests rely on this when they type without setting the focus.
      return TRUE;
    case WM_COMMAND:
      // The text is read now and not when the test compares, so a note shows what the field held
      // at that very notification, for example "1" and then "12" while typing.
      Notes().push_back({msg, LOWORD(wp), HIWORD(wp), 0, lp, TextOfWindow((HWND)lp)});
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, LOWORD(wp));
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The position travels as an unsigned high word; the cast to SHORT restores the sign, so
      // 0xFFFF is recorded as -1.
      Notes().push_back({msg, GetDlgCtrlID((HWND)lp), LOWORD(wp), (SHORT)HIWORD(wp), lp, ""});
      return TRUE;
    case WM_NOTIFY: {
      auto* h = (const NMHDR*)lp;
      Notes().push_back({msg, (int)h->idFrom, (int)h->code, 0, (LPARAM)h->hwndFrom, ""});
      // FALSE reports the notification as unhandled, so it is recorded without changing the
      // default outcome.
      return FALSE;
    }
    default:
      return FALSE;
  }
}

std::vector<std::pair<int, int>> CommandsOf(int id) {
  std::vector<std::pair<int, int>> out;
  // An id of 0 matches every control; any other value keeps the commands of that control in order
  // of arrival.
  for (const Note& n : Notes())
    if (n.message == WM_COMMAND && (id == 0 || n.id == id)) out.push_back({n.id, n.code});
  return out;
}

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The list survives from one test to the next in the same process, so without this a test
    // would see its predecessor's notes.
    Notes().clear();
    RegisterTestClass("DlgTestFrame", 0, (HBRUSH)(COLOR_WINDOW + 1));
    frame_ = CreateWindowEx(0, "DlgTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                            nullptr, nullptr, nullptr);
    // A fatal failure in SetUp makes the framework skip the test body, so tests can use frame_
    // without checking it.
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    // Drops a modal hook set during the test before the base fixture tears down, so it cannot act
    // on a later test's dialogs.
    SetModalDialogHook({});
    UiTest::TearDown();
  }
  HWND Open(int templateId, DLGPROC proc = RecordingDlgProc, LPARAM param = 0) {
    HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(templateId), frame_, proc, param);
    // The ASSERT macros need a function returning void, so a failure is only recorded here and the
    // null handle is still returned. Tests that cannot go on without the dialog assert on the
    // result themselves.
    EXPECT_NE(dlg, nullptr);
    return dlg;
  }
  HWND frame_ = nullptr;
};

TEST_F(DialogTest, TemplateControlsExistWithIdsClassesTextsAndDialogUnitRectangles) {
  HWND dlg = Open(2001, RecordingDlgProc, 77);
  ASSERT_TRUE(dlg);
  EXPECT_FALSE(IsWindowVisible(dlg)) << "modeless dialogs start hidden";
  ASSERT_FALSE(Notes().empty());
  EXPECT_EQ(Notes()[0].message, WM_INITDIALOG);
  EXPECT_EQ(Notes()[0].lParam, 77);
  char caption[32];
  GetWindowText(dlg, caption, sizeof caption);
  EXPECT_STREQ(caption, "Controls");

  struct Row {
    int id;
    const char* cls;
    const char* text;
    // The right and bottom members carry a width and a height here, not edges.
    RECT dlu;  // x, y, cx, cy
  };
  const Row rows[] = {
      {100, "STATIC", "Name:", {7, 9, 30, 8}},       {101, "EDIT", "", {40, 7, 80, 12}},
      {102, "BUTTON", "Snap", {7, 25, 60, 10}},      {104, "BUTTON", "Two", {50, 40, 40, 10}},
      {108, "LISTBOX", "", {7, 70, 60, 40}},         {110, "SCROLLBAR", "", {75, 90, 80, 10}},
      {111, "msctls_trackbar32", "", {7, 115, 100, 15}}, {IDOK, "BUTTON", "OK", {110, 140, 50, 14}},
  };
  DialogDriver d(dlg);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    HWND c = d.Item(r.id);
    ASSERT_NE(c, nullptr);
    ControlState s = d.State(r.id);
    EXPECT_EQ(s.cls, r.cls);
    EXPECT_EQ(s.text, r.text);
    RECT expected = r.dlu;
    // MapDialogRect scales each member by itself, left and right horizontally, top and bottom
    // vertically, so a size kept in right and bottom is converted correctly too.
    MapDialogRect(dlg, &expected);
    RECT actual{};
    GetWindowRect(c, &actual);
    POINT o{0, 0};
    // GetWindowRect answers in screen coordinates while the template counts from the dialog's
    // client area, so the client origin is subtracted before comparing.
    ClientToScreen(dlg, &o);
    OffsetRect(&actual, -o.x, -o.y);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right - actual.left, expected.right);
    EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
  }
  // Dialog units follow the dialog font with rounding.
  RECT unit{0, 0, 4, 8};
  // 4 by 8 dialog units make exactly one base unit, so the mapped rectangle yields the font's base
  // width and height, and no pixel sizes need to be written into the test.
  MapDialogRect(dlg, &unit);
  RECT odd{0, 0, 3, 3};
  MapDialogRect(dlg, &odd);
  // Three units do not divide evenly, which makes the rounding visible: with a base width of 6, 3
  // * 6 / 4 is 4.5, and MulDiv gives 5 where plain integer division would give 4.
  EXPECT_EQ(odd.right, MulDiv(3, unit.right, 4));
  EXPECT_EQ(odd.bottom, MulDiv(3, unit.bottom, 8));
  RECT client{};
  GetClientRect(dlg, &client);
  // The template's 220 by 160 units describe the client area, so the frame and caption come on top
  // of them.
  EXPECT_EQ(client.right, MulDiv(220, unit.right, 4));
  EXPECT_EQ(client.bottom, MulDiv(160, unit.bottom, 8));
  // The default button answers DM_GETDEFID.
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

TEST_F(DialogTest, DialogsSitAtTheirOwnersClientOriginOrAtTheCentre) {
  HWND dlg = Open(2001);
  POINT d{0, 0}, f{0, 0};
  ClientToScreen(dlg, &d);
  ClientToScreen(frame_, &f);
  EXPECT_EQ(d.x, f.x);
  EXPECT_EQ(d.y, f.y);

  // A fixed screen size makes the work area independent of the machine. It is global state, so it
  // is set back with 0, 0 at the end of the test.
  SetScreenSizeOverride(800, 600);
  ui::DialogTemplate t;
  t.style = DS_CENTER | WS_POPUP | WS_BORDER;
  // DS_CENTER must win over this position; if x and y were still applied, the window would be off
  // the centre computed below.
  t.x = t.y = 50;
  t.cx = 100;
  t.cy = 40;
  HWND focus = nullptr;
  HWND centred = ui::CreateFromTemplate(nullptr, t, frame_, nullptr, 0, false, &focus);
  ASSERT_NE(centred, nullptr);
  RECT r{}, work{};
  GetWindowRect(centred, &r);
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  // The same integer division as the layout code is needed to match to the pixel: on an 800 wide
  // work area starting at 0, a 201 wide window belongs at 299.
  EXPECT_EQ(r.left, (work.right - work.left - (r.right - r.left)) / 2 + work.left);
  EXPECT_EQ(r.top, (work.bottom - work.top - (r.bottom - r.top)) / 2 + work.top);
  SetScreenSizeOverride(0, 0);
}

TEST_F(DialogTest, AutomaticLayoutPlacesRowsGroupsAndColumns) {
  ResourceTemplate source;
  ASSERT_TRUE(FindResourceTemplate(nullptr, RT_DIALOG, MAKEINTRESOURCE(2003), &source));
  ui::DialogTemplate t;
  std::vector<std::string> errors;
  ASSERT_TRUE(ui::ParseDialogTemplate(source, &t, &errors));
  // The streamed errors.front() is evaluated only if the check fails, so it is not reached with an
  // empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  struct Row {
    int id;
    RECT r;  // x, y, cx, cy
  };
  // The expected numbers follow from margins of 7 and gaps of 4. The field starts at 7 + 28 + 4 =
  // 39 and the group below it at 7 + 12 + 4 = 23. The second option sits at 34 + 10 + 4 = 48, and
  // the group ends 7 below it at 65. The buttons form a column of their own at 113, the second at
  // 7 + 14 + 4 = 25.
  const Row rows[] = {
      {-1, {7, 7, 28, 8}},    {301, {39, 7, 60, 12}},  {302, {7, 23, 46, 42}}, {303, {14, 34, 32, 10}},
      {304, {14, 48, 32, 10}}, {IDOK, {113, 7, 50, 14}}, {IDCANCEL, {113, 25, 50, 14}},
  };
  // Fatal on purpose: the loop indexes rows with the item index, so a longer item list would read
  // past the array.
  ASSERT_EQ(t.items.size(), std::size(rows));
  for (size_t i = 0; i < t.items.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(t.items[i].id, rows[i].id);
    EXPECT_EQ(t.items[i].x, rows[i].r.left);
    EXPECT_EQ(t.items[i].y, rows[i].r.top);
    EXPECT_EQ(t.items[i].cx, rows[i].r.right);
    EXPECT_EQ(t.items[i].cy, rows[i].r.bottom);
  }
  // The size closes around the outermost controls plus the margin: 113 + 50 + 7 = 170 across and
  // 23 + 42 + 7 = 72 down.
  EXPECT_EQ(t.cx, 170);
  EXPECT_EQ(t.cy, 72);
  EXPECT_EQ(t.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT);
}

TEST_F(DialogTest, BadTemplateLinesAreReportedAndSkipped) {
  ResourceTemplate source;
  source.header = "0, 0, 50, 20\nSTYLE WS_POPUP | WS_BOGUS\nCAPTION \"x";
  source.lines = {"PUSHBUTTON \"A\", 1, 1, 1, 10, 10", "WIDGET \"B\", 2", "EDITTEXT", "LTEXT \"C\", 3",
                  "PUSHBUTTON \"D\", 4, -99999, 1, -5, 99999"};
  ui::DialogTemplate t;
  std::vector<std::string> errors;
  // Parsing succeeds in spite of the errors: bad parts are reported in the vector, and the return
  // value stays true.
  ASSERT_TRUE(ui::ParseDialogTemplate(source, &t, &errors));
  EXPECT_EQ(errors.size(), 4u);
  // Five lines leave three items. The unknown WIDGET and the EDITTEXT without an id are dropped,
  // while the LTEXT that merely lacks a rectangle is kept.
  ASSERT_EQ(t.items.size(), 3u);
  EXPECT_EQ(t.items[0].id, 1);
  EXPECT_EQ(t.items[1].id, 3);
  // Out-of-range numbers are clamped, not wrapped: -99999 becomes -32768, where keeping the low 16
  // bits would give 31073. In the same way 99999 stops at 32767, and the negative width -5 becomes
  // 0.
  EXPECT_EQ(t.items[2].x, -32768) << "16-bit template numbers";
  EXPECT_EQ(t.items[2].cx, 0);
  EXPECT_EQ(t.items[2].cy, 32767);
  // The unknown flag is left out and the known one beside it survives.
  EXPECT_EQ(t.style, WS_POPUP);
}

TEST_F(DialogTest, ControlsAreVisibleUnlessTheirStyleSaysNot) {
  ResourceTemplate source;
  source.header = "0, 0, 50, 40\nSTYLE WS_CHILD";
  source.lines = {"LTEXT \"A\", 1, 1, 1, 10, 8", "LTEXT \"B\", 2, 1, 10, 10, 8, NOT WS_VISIBLE",
                  "EDITTEXT 3, 1, 20, 10, 8, ES_MULTILINE | NOT WS_VISIBLE",
                  "CONTROL \"\", 4, \"STATIC\", SS_ETCHEDHORZ | NOT WS_VISIBLE, 1, 30, 10, 1",
                  "CONTROL \"\", 5, \"BUTTON\", BS_PUSHBUTTON, 1, 30, 10, 8"};
  ui::DialogTemplate t;
  std::vector<std::string> errors;
  ASSERT_TRUE(ui::ParseDialogTemplate(source, &t, &errors));
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(t.items.size(), 5u);
  // In the order of the source lines. The last one is a CONTROL whose explicit style does not
  // mention WS_VISIBLE, and it is still visible: only a NOT takes the default away.
  const bool visible[] = {true, false, false, false, true};
  for (size_t i = 0; i < t.items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((t.items[i].style & WS_VISIBLE) != 0, visible[i]);
    EXPECT_TRUE(t.items[i].style & WS_CHILD);
  }
  // NOT applies to the flag right after it, so the style joined to it by | must still be set.
  EXPECT_TRUE(t.items[2].style & ES_MULTILINE);
}

std::vector<std::pair<UINT, int>> NotesOf(int id) {
  std::vector<std::pair<UINT, int>> out;
  // The message is kept beside the code because codes overlap: BN_CLICKED and SB_LINEUP are both 0
  // and would otherwise look alike.
  for (const Note& n : Notes())
    if (n.id == id && n.message != WM_INITDIALOG) out.push_back({n.message, n.code});
  return out;
}

TEST_F(DialogTest, UserActionsReachTheDialogProcedureWithTheirCodesAndIds) {
  HWND dlg = Open(2001);
  ASSERT_TRUE(dlg);
  // Modeless dialogs start hidden, and the simulated mouse and keyboard input needs visible
  // controls.
  ShowWindow(dlg, SW_SHOW);
  for (const char* s : {"Pine", "Ash", "Oak"}) SendDlgItemMessage(dlg, 108, LB_ADDSTRING, 0, (LPARAM)s);
  for (const char* s : {"Red", "Green", "Blue"}) SendDlgItemMessage(dlg, 109, CB_ADDSTRING, 0, (LPARAM)s);
  SetScrollRange(GetDlgItem(dlg, 110), SB_CTL, 0, 10, FALSE);
  DialogDriver d(dlg);
  struct Row {
    const char* what;
    std::function<void()> act;
    int id;
    std::vector<std::pair<UINT, int>> expected;
  };
  // The rows share one dialog and build on each other, so their order matters. Typing goes to the
  // edit field focused by the row before it. The double click expects no LBN_SETFOCUS because the
  // list still has the focus, whereas the later list typing does, since the combo box took it in
  // between. Cancel comes last because the recording procedure answers it with EndDialog.
  const Row rows[] = {
      {"check box click", [&] { d.Click(102); }, 102, {{WM_COMMAND, BN_CLICKED}}},
      {"notifying static", [&] { d.Click(113); }, 113, {{WM_COMMAND, STN_CLICKED}}},
      {"edit focus", [&] { d.Click(101); }, 101, {{WM_COMMAND, EN_SETFOCUS}}},
      {"typing", [&] { d.Type("a"); }, 101, {{WM_COMMAND, EN_UPDATE}, {WM_COMMAND, EN_CHANGE}}},
      {"list choice", [&] { d.Choose(108, 1); }, 108, {{WM_COMMAND, LBN_SETFOCUS}, {WM_COMMAND, LBN_SELCHANGE}}},
      {"list double click",
       [&] {
         RECT r{};
         // Aims at the middle of item 2, so the row does not depend on the font's line height.
         SendDlgItemMessage(dlg, 108, LB_GETITEMRECT, 2, (LPARAM)&r);
         d.DoubleClickAt(108, 5, (r.top + r.bottom) / 2);
       },
       108,
       {{WM_COMMAND, LBN_SELCHANGE}, {WM_COMMAND, LBN_DBLCLK}}},
      {"combo choice", [&] { d.Choose(109, 2); }, 109,
       {{WM_COMMAND, CBN_SETFOCUS},
        {WM_COMMAND, CBN_DROPDOWN},
        {WM_COMMAND, CBN_SELCHANGE},
        {WM_COMMAND, CBN_SELENDOK},
        {WM_COMMAND, CBN_CLOSEUP}}},
      {"list typing",
       [&] {
         SetFocus(d.Item(108));
         d.Type("o");
       },
       108,
       {{WM_COMMAND, LBN_SETFOCUS}, {WM_COMMAND, LBN_SELCHANGE}}},
      {"combo keys",
       [&] {
         SetFocus(d.Item(109));
         // Up moves the closed combo box from Blue (2) to Green (1), and the typed letter brings
         // it back to Blue (2). That explains the two CBN_SELCHANGE and the final selection of 2.
         d.Key(VK_UP);
         d.Type("b");
       },
       109,
       {{WM_COMMAND, CBN_SETFOCUS}, {WM_COMMAND, CBN_SELCHANGE}, {WM_COMMAND, CBN_SELCHANGE}}},
      {"scroll arrow", [&] { d.ClickAt(110, 2, 2); }, 110, {{WM_HSCROLL, SB_LINEUP}, {WM_HSCROLL, SB_ENDSCROLL}}},
      {"push button", [&] { d.Click(IDCANCEL); }, IDCANCEL, {{WM_COMMAND, BN_CLICKED}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Notes().clear();
    r.act();
    // Filtering by id hides what other controls report during the same action, such as the one
    // losing the focus.
    EXPECT_EQ(NotesOf(r.id), r.expected);
    for (const Note& n : Notes())
      if (n.id == r.id && n.message == WM_COMMAND) {
        // A control's WM_COMMAND must carry its own window in lParam, which is what lets a
        // procedure answer the sender directly.
        EXPECT_EQ((HWND)n.lParam, GetDlgItem(dlg, r.id));
      }
  }
  EXPECT_EQ(d.Checked(102), BST_CHECKED);
  EXPECT_EQ(d.Text(101), "a");
  EXPECT_EQ(d.State(108).selection, 1);
  char chosen[16];
  SendDlgItemMessage(dlg, 108, LB_GETTEXT, 1, (LPARAM)chosen);
  EXPECT_STREQ(chosen, "Oak") << "typed after the double click on Pine";
  EXPECT_EQ(d.State(109).selection, 2);
  SendDlgItemMessage(dlg, 109, CB_GETLBTEXT, 2, (LPARAM)chosen);
  EXPECT_STREQ(chosen, "Blue") << "no CBS_SORT: the order of adding";
  EXPECT_EQ(GetScrollPos(GetDlgItem(dlg, 110), SB_CTL), 0) << "the thumb waits for SetScrollPos";
}

// The property-page field: multi-line, auto horizontal scroll, one line high, no dialog keys.
TEST_F(DialogTest, PageFieldInsertsTabAndRefusesEnter) {
  HWND page = Open(2002);
  ASSERT_TRUE(page);
  // The low word holds the edit control's own style bits. Comparing it for equality also proves
  // that flags such as ES_WANTRETURN are absent.
  EXPECT_EQ(GetWindowLong(GetDlgItem(page, 201), GWL_STYLE) & 0xFFFF, (LONG)(ES_MULTILINE | ES_AUTOHSCROLL));
  ShowWindow(page, SW_SHOWNOACTIVATE);
  DialogDriver d(page);
  d.Click(201);
  d.Type("12");
  d.Key(VK_TAB);
  d.Key(VK_RETURN);
  std::vector<std::pair<int, std::string>> seen;
  for (const Note& n : Notes())
    if (n.id == 201) seen.push_back({n.code, n.text});
  // Each accepted character gives EN_UPDATE and then EN_CHANGE, both with the new text already in
  // place. Enter would need a second line, which the field has no room for, so it gives EN_MAXTEXT
  // and leaves the text as it was.
  const std::vector<std::pair<int, std::string>> expected = {
      {EN_SETFOCUS, ""},    {EN_UPDATE, "1"},     {EN_CHANGE, "1"},    {EN_UPDATE, "12"},
      {EN_CHANGE, "12"},    {EN_UPDATE, "12\t"}, {EN_CHANGE, "12\t"}, {EN_MAXTEXT, "12\t"},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(d.Text(201), "12\t");
  EXPECT_EQ(SendDlgItemMessage(page, 201, EM_GETLINECOUNT, 0, 0), 1);

  // WM_SETTEXT: a multi-line field stays silent, a single-line field reports the change.
  Notes().clear();
  SetDlgItemText(page, 201, "5");
  SetDlgItemText(page, 202, "6");
  EXPECT_EQ(NotesOf(201), (std::vector<std::pair<UINT, int>>{}));
  EXPECT_EQ(NotesOf(202), (std::vector<std::pair<UINT, int>>{{WM_COMMAND, EN_UPDATE}, {WM_COMMAND, EN_CHANGE}}));
}

// A page procedure that commits on Tab: it rewrites the field from inside EN_UPDATE.
INT_PTR CommitOnTabProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  // Only EN_UPDATE is handled here; every other message goes on to the recording procedure, which
  // is why EN_CHANGE still appears in the notes.
  if (msg == WM_COMMAND && HIWORD(wp) == EN_UPDATE) {
    char text[60];
    GetDlgItemText(dlg, LOWORD(wp), text, sizeof text);
    size_t n = std::strlen(text);
    // Recorded before the rewrite, so the note shows the text with its Tab still in it.
    Notes().push_back({msg, LOWORD(wp), EN_UPDATE, 0, lp, text});
    if (n && text[n - 1] == '\t') {
      text[n - 1] = 0;
      // Setting the text of a multi-line field sends no EN_UPDATE, so this does not re-enter the
      // procedure. In a field that does send one, the nested call would find one trailing Tab
      // fewer, so the recursion would end.
      SetDlgItemText(dlg, LOWORD(wp), text);
      // 0 and -1 select the whole text, so the next character typed replaces the committed value.
      SendDlgItemMessage(dlg, LOWORD(wp), EM_SETSEL, 0, -1);
    }
    return TRUE;
  }
  return RecordingDlgProc(dlg, msg, wp, lp);
}

TEST_F(DialogTest, FieldRewrittenFromItsUpdateNotificationKeepsTheRewrite) {
  HWND page = Open(2002, CommitOnTabProc);
  ASSERT_TRUE(page);
  ShowWindow(page, SW_SHOWNOACTIVATE);
  DialogDriver d(page);
  d.Click(201);
  d.Type("7");
  // Discards the notes of the click and of the 7, leaving just those caused by Tab.
  Notes().clear();
  d.Key(VK_TAB);
  EXPECT_EQ(d.Text(201), "7");
  DWORD a = 0, b = 0;
  SendDlgItemMessage(page, 201, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
  // The selection must still span 0 to 1, all of "7": the edit control may not put back its own
  // caret or text once the notification returns.
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);
  // One EN_UPDATE for the typed Tab (the rewrite sends none), then EN_CHANGE.
  EXPECT_EQ(NotesOf(201), (std::vector<std::pair<UINT, int>>{{WM_COMMAND, EN_UPDATE}, {WM_COMMAND, EN_CHANGE}}));
}

INT_PTR Modal(HWND owner, int templateId, const std::function<void(DialogDriver&)>& script) {
  // Blocks until the dialog has ended and passes on its result. The recording procedure ends the
  // dialog on OK or Cancel; a dialog the script leaves open gives -1.
  return RunModal([&] { return DialogBoxParam(nullptr, MAKEINTRESOURCE(templateId), owner, RecordingDlgProc, 5); },
                  script);
}

TEST_F(DialogTest, ModalDialogReturnsEndDialogsValueAndDisablesItsOwnerMeanwhile) {
  struct Row {
    const char* what;
    std::function<void(DialogDriver&)> act;
    INT_PTR result;
  };
  // Escape and WM_CLOSE both arrive as an IDCANCEL command, and Enter presses the default button
  // OK. The 42 shows that EndDialog's value comes back unchanged, whatever ids the dialog has.
  const Row rows[] = {
      {"Escape", [](DialogDriver& d) { d.Key(VK_ESCAPE); }, IDCANCEL},
      {"Enter in a single-line field", [](DialogDriver& d) { d.Key(VK_RETURN); }, IDOK},
      {"Cancel clicked", [](DialogDriver& d) { d.Click(IDCANCEL); }, IDCANCEL},
      {"closed", [](DialogDriver& d) { SendMessage(d.dialog(), WM_CLOSE, 0, 0), d.Settle(); }, IDCANCEL},
      {"direct EndDialog", [](DialogDriver& d) { EndDialog(d.dialog(), 42); }, 42},
      {"left open by the script", [](DialogDriver&) {}, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // ownerEnabled, visible and open start with values that the checks below reject, so a script
    // that did not run cannot pass unnoticed.
    bool ownerEnabled = true, visible = false;
    HWND focus = nullptr, edit = nullptr;
    size_t open = 0;
    INT_PTR result = Modal(frame_, 2001, [&](DialogDriver& d) {
      // These must be sampled inside the script: once the modal call returns, the owner is enabled
      // again and the dialog's windows are gone.
      ownerEnabled = IsWindowEnabled(frame_);
      visible = IsWindowVisible(d.dialog());
      focus = GetFocus();
      edit = d.Item(101);
      open = OpenModalDialogs().size();
      r.act(d);
    });
    EXPECT_EQ(result, r.result);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(visible);
    EXPECT_EQ(focus, edit) << "WM_INITDIALOG returned TRUE: the first tab stop";
    EXPECT_EQ(open, 1u);
    EXPECT_TRUE(IsWindowEnabled(frame_));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_TRUE(OpenModalDialogs().empty());
  }
  EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(9999), frame_, RecordingDlgProc), -1) << "missing template";
}

// OK opens another modal dialog and keeps what it returned.
INT_PTR NestingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
    // Returns only after the inner dialog has ended. Its owner is this dialog, which is therefore
    // disabled in the meantime.
    INT_PTR inner = DialogBox(nullptr, MAKEINTRESOURCE(2001), dlg, RecordingDlgProc);
    // The inner result goes into the code field, and the text "nested" tells this note from an
    // ordinary OK command. Returning without calling the recording procedure keeps OK from ending
    // the outer dialog.
    Notes().push_back({msg, IDOK, (int)inner, 0, 0, "nested"});
    return TRUE;
  }
  return RecordingDlgProc(dlg, msg, wp, lp);
}

// A double click in the list sends the dialog its own OK; other messages go to DefDlgProc from
// inside the procedure (which must not call the procedure again).
INT_PTR SelfSendingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && LOWORD(wp) == 108 && HIWORD(wp) == LBN_DBLCLK) {
    // SendMessage runs this same procedure again before it returns, so the IDOK branch below has
    // already called EndDialog with 77 when the outer call goes on.
    SendMessage(dlg, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
    EndDialog(dlg, 77);
    return TRUE;
  }
  if (msg == WM_INITDIALOG) return TRUE;
  return (INT_PTR)DefDlgProc(dlg, msg, wp, lp);
}

TEST_F(DialogTest, ProcedureReceivesWhatItSendsItself) {
  INT_PTR result = RunModal(
      [&] { return DialogBox(nullptr, MAKEINTRESOURCE(2001), frame_, SelfSendingDlgProc); },
      [](DialogDriver& d) {
        // With a single item at the top of the list, the point 5, 5 is sure to hit it.
        SendDlgItemMessage(d.dialog(), 108, LB_ADDSTRING, 0, (LPARAM) "Item");
        d.DoubleClickAt(108, 5, 5);
      });
  EXPECT_EQ(result, 77);
}

TEST_F(DialogTest, ModalDialogOpenedByTheScriptNeverHangsTheTest) {
  bool nestedSeen = false;
  INT_PTR result = RunModal([&] { return DialogBox(nullptr, MAKEINTRESOURCE(2004), frame_, NestingDlgProc); },
                            [&](DialogDriver& d) {
                              // No script exists for the dialog this opens, so it must be ended
                              // from outside with -1 for Click to return at all. The checks after
                              // the run look for that -1 in the nested note.
                              d.Click(IDOK);
                              for (const Note& n : Notes()) nestedSeen = nestedSeen || n.text == "nested";
                              EXPECT_TRUE(IsWindowEnabled(d.dialog())) << "the inner dialog gave its owner back";
                              d.Click(IDCANCEL);
                            });
  EXPECT_TRUE(nestedSeen);
  EXPECT_EQ(Notes().back().id, IDCANCEL) << "Cancel came after the inner dialog";
  bool innerResult = false;
  for (const Note& n : Notes()) innerResult = innerResult || (n.text == "nested" && n.code == -1);
  EXPECT_TRUE(innerResult);
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, DialogKeysMoveTheFocusOverTabStopsAndInsideGroups) {
  std::vector<int> order, back, arrows;
  std::vector<UINT> radios;
  Modal(frame_, 2001, [&](DialogDriver& d) {
    auto focused = [] { return GetDlgCtrlID(GetFocus()); };
    // The focus starts on 101, so nine Tabs visit the other eight stops and wrap back to it. A
    // radio group counts as one stop, entered at 103 and 106.
    for (int i = 0; i < 9; ++i) {
      d.Key(VK_TAB);
      order.push_back(focused());
    }
    d.ShiftKey(VK_TAB);
    back.push_back(focused());
    d.ShiftKey(VK_TAB);
    back.push_back(focused());
    // Into the first radio group, then along it with the arrows (auto radio buttons follow).
    SetFocus(d.Item(103));
    // Arrows stay in the group 103 to 105 and wrap at both ends: Down to 104, Right to 105, Down
    // to 103, Up to 105.
    for (int vk : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_UP}) {
      d.Key(vk);
      arrows.push_back(focused());
    }
    for (int id : {103, 104, 105}) radios.push_back(d.Checked(id));
    // Tab into the group again lands on its checked button.
    SetFocus(d.Item(102));
    // The stop is now 105, the checked button, and not 103, the first of the group, where Tab
    // landed while nothing was checked.
    d.Key(VK_TAB);
    arrows.push_back(focused());
    // Space presses the focused check box.
    SetFocus(d.Item(102));
    d.Key(VK_SPACE, ' ');
    radios.push_back(d.Checked(102));
    // Enter on a focused push button presses it rather than the default one.
    SetFocus(d.Item(IDCANCEL));
    // This also ends the dialog. The check that IDOK received no command proves that the default
    // button was not pressed instead.
    d.Key(VK_RETURN);
  });
  EXPECT_EQ(order, (std::vector<int>{102, 103, 106, 108, 109, 111, IDOK, IDCANCEL, 101}));
  EXPECT_EQ(back, (std::vector<int>{IDCANCEL, IDOK}));
  EXPECT_EQ(arrows, (std::vector<int>{104, 105, 103, 105, 105}));
  EXPECT_EQ(radios, (std::vector<UINT>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED, BST_CHECKED}));
  EXPECT_EQ(CommandsOf(IDCANCEL), (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}}));
  EXPECT_TRUE(CommandsOf(IDOK).empty());
}

TEST_F(DialogTest, MnemonicsAndADroppedComboBoxInAModalDialog) {
  // The letter has to go in while Alt is held, or it would count as plain typing. Settle runs
  // after the release, so the effects are in place when the script reads them.
  auto alt = [](DialogDriver& d, int vk) {
    InjectKeyDown(VK_MENU);
    InjectKey(vk);
    InjectKeyUp(VK_MENU);
    d.Settle();
  };
  std::vector<int> focus;
  std::string typed;
  UINT snap = 0;
  INT_PTR result = Modal(frame_, 2009, [&](DialogDriver& d) {
    // Starts away from the field, so that finding the focus on 901 afterwards proves the mnemonic
    // moved it.
    SetFocus(d.Item(IDOK));
    alt(d, 'N');  // the label's mnemonic goes to the field after it
    focus.push_back(GetDlgCtrlID(GetFocus()));
    d.Type("as");  // a field that wants characters takes them
    typed = d.Text(901);
    alt(d, 'S');
    snap = d.Checked(902);
    focus.push_back(GetDlgCtrlID(GetFocus()));
    d.Type("a");  // the check box wants no characters: Apply is pressed
  });
  EXPECT_EQ(focus, (std::vector<int>{901, 902}));
  EXPECT_EQ(typed, "as");
  EXPECT_EQ(snap, BST_CHECKED);
  EXPECT_EQ(CommandsOf(903), (std::vector<std::pair<int, int>>{{903, BN_CLICKED}}));
  // Apply is neither OK nor Cancel, so the recording procedure left the dialog open and the run
  // ended it with -1.
  EXPECT_EQ(result, -1);

  bool dropped = false, closed = false, open = false;
  result = Modal(frame_, 2001, [&](DialogDriver& d) {
    SendDlgItemMessage(d.dialog(), 109, CB_ADDSTRING, 0, (LPARAM) "One");
    SetFocus(d.Item(109));
    d.Key(VK_F4);
    dropped = SendDlgItemMessage(d.dialog(), 109, CB_GETDROPPEDSTATE, 0, 0) != 0;
    // The first Escape belongs to the dropped list. Only the second, sent with the list closed,
    // reaches the dialog as Cancel.
    d.Key(VK_ESCAPE);
    closed = SendDlgItemMessage(d.dialog(), 109, CB_GETDROPPEDSTATE, 0, 0) == 0;
    open = IsWindowVisible(d.dialog());
    d.Key(VK_ESCAPE);
  });
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(open) << "Escape closed only the list";
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, WantReturnFieldTakesEnterInAModalDialog) {
  std::string text;
  INT_PTR result = Modal(frame_, 2004, [&](DialogDriver& d) {
    // Nothing sets the focus first: the field receives it as the dialog's first tab stop.
    d.Type("a");
    d.Key(VK_RETURN);
    d.Type("b");
    text = d.Text(401);
    d.Key(VK_TAB);  // the dialog keys still take Tab
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    d.Key(VK_ESCAPE);
  });
  // Enter is stored as the pair \r\n, the line break of multi-line edit controls.
  EXPECT_EQ(text, "a\r\nb");
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, AutoRadioButtonClearsOnlyItsOwnGroup) {
  HWND dlg = Open(2001);
  ShowWindow(dlg, SW_SHOW);
  DialogDriver d(dlg);
  // Gives each group a checked button first, 107 and 103, so the click on 105 has one to clear in
  // its own group and one to spare in the other.
  CheckRadioButton(dlg, 106, 107, 107);
  CheckRadioButton(dlg, 103, 105, 103);
  d.Click(105);
  EXPECT_EQ(d.Checked(103), BST_UNCHECKED);
  EXPECT_EQ(d.Checked(104), BST_UNCHECKED);
  EXPECT_EQ(d.Checked(105), BST_CHECKED);
  EXPECT_EQ(d.Checked(107), BST_CHECKED) << "another group";
  d.Click(105);
  EXPECT_EQ(d.Checked(105), BST_CHECKED) << "a second click keeps it";
  // The second click changes nothing but is reported all the same.
  EXPECT_EQ(CommandsOf(105), (std::vector<std::pair<int, int>>{{105, BN_CLICKED}, {105, BN_CLICKED}}));
}

TEST_F(DialogTest, DialogItemIntegersAndTexts) {
  HWND dlg = Open(2002);
  struct Row {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  };
  // The edges of the conversion: blanks around the number are accepted, a minus sign only when
  // signed, and trailing letters reject the whole text instead of yielding 12. The limits are
  // tried on both sides: 4294967295 fits an unsigned value and one more does not, and 2147483648
  // is one too many for a signed one, while its negative still fits.
  const Row rows[] = {
      {"42", FALSE, 42, TRUE},          {"  -17", TRUE, (UINT)-17, TRUE}, {"-17", FALSE, 0, FALSE},
      {"12ab", TRUE, 0, FALSE},         {"", TRUE, 0, FALSE},             {"4294967295", FALSE, 4294967295u, TRUE},
      {"4294967296", FALSE, 0, FALSE},  {"2147483648", TRUE, 0, FALSE},   {"-2147483648", TRUE, 0x80000000u, TRUE},
      {"7 ", TRUE, 7, TRUE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    SetDlgItemText(dlg, 202, r.text);
    // -1 is neither TRUE nor FALSE, so the comparison fails if the call leaves the flag unwritten.
    BOOL ok = -1;
    EXPECT_EQ(GetDlgItemInt(dlg, 202, &ok, r.isSigned), r.value);
    EXPECT_EQ(ok, r.translated);
  }
  // The value travels as an unsigned 4294967291; the TRUE makes it be written as -5.
  SetDlgItemInt(dlg, 202, (UINT)-5, TRUE);
  char buf[8];
  EXPECT_EQ(GetDlgItemText(dlg, 202, buf, sizeof buf), 2u);
  EXPECT_STREQ(buf, "-5");
  SetDlgItemText(dlg, 202, "abcdefghij");
  EXPECT_EQ(GetDlgItemText(dlg, 202, buf, 4), 3u) << "cut to the buffer less one";
  EXPECT_STREQ(buf, "abc");
  // With no such control the buffer is emptied as well, so it does not keep the "abc" of the call
  // before.
  EXPECT_EQ(GetDlgItemText(dlg, 999, buf, sizeof buf), 0u);
  EXPECT_STREQ(buf, "");
}

// Colours the dialog and each control kind ask for; the edit field gets a brush of its own.
std::vector<std::pair<UINT, int>>& ColorAsks() {
  static std::vector<std::pair<UINT, int>> asks;
  return asks;
}

INT_PTR ColoringProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  // The WM_CTLCOLOR messages are numbered consecutively, so one range test covers them all.
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
    ColorAsks().push_back({msg, (HWND)lp == dlg ? 0 : GetDlgCtrlID((HWND)lp)});
    // Static because the control paints with the brush after this procedure has returned.
    static HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    if (GetDlgCtrlID((HWND)lp) == 101) {
      // The brush fills the field, while the background colour is used behind its text; both must
      // match or the text would sit in a box of another colour.
      SetBkColor((HDC)wp, RGB(0, 200, 0));
      // Colour messages are an exception among dialog messages: the brush is the return value
      // itself and does not go through DWLP_MSGRESULT.
      return (INT_PTR)green;
    }
    return FALSE;
  }
  return msg == WM_INITDIALOG;
}

TEST_F(DialogTest, ControlsAskTheirParentForColours) {
  HWND dlg = Open(2001, ColoringProc);
  ShowWindow(dlg, SW_SHOW);
  // Controls ask for their colours while painting, so the painting is forced before the list is
  // read.
  UpdateWindow(dlg);
  DialogDriver(dlg).Settle();
  struct Row {
    int id;
    UINT message;
  };
  // A check box asks as a static control, unlike the push button, which has a message of its own.
  const Row rows[] = {{0, WM_CTLCOLORDLG},      {100, WM_CTLCOLORSTATIC},  {101, WM_CTLCOLOREDIT},
                      {102, WM_CTLCOLORSTATIC}, {108, WM_CTLCOLORLISTBOX}, {110, WM_CTLCOLORSCROLLBAR},
                      {IDOK, WM_CTLCOLORBTN}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    bool asked = false;
    // Looks for one matching entry and ignores the rest, as repeated painting may ask any number
    // of times.
    for (const auto& [message, id] : ColorAsks()) asked = asked || (id == r.id && message == r.message);
    EXPECT_TRUE(asked);
  }
  RECT c{};
  GetClientRect(GetDlgItem(dlg, 101), &c);
  // Sampled near the right edge at half height, clear of text and border. The value is opaque
  // alpha FF followed by red 00, green C8 (200) and blue 00.
  EXPECT_EQ(WindowPixel(GetDlgItem(dlg, 101), c.right - 2, c.bottom / 2), 0xFF00C800u);
}

// A dialog class of the program's own whose procedure hands everything to DefDlgProc.
LRESULT OwnDialogClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Noted before the message is handed on: DefDlgProc is what calls the dialog procedure, so this
  // note precedes the recorded one.
  if (msg == WM_INITDIALOG) Notes().push_back({msg, 0, 0, 0, lp, "own class"});
  return DefDlgProc(hwnd, msg, wp, lp);
}

TEST_F(DialogTest, TemplateMayNameADialogClassOfTheProgramsOwn) {
  // DLGWINDOWEXTRA reserves the per-window bytes in which the dialog manager keeps its data; a
  // class used for dialogs must provide them.
  RegisterTestClass("DlgTestOwnClass", 0, nullptr, OwnDialogClassProc, DLGWINDOWEXTRA);
  HWND dlg = Open(2008, RecordingDlgProc, 9);
  ASSERT_NE(dlg, nullptr);
  char cls[32];
  GetClassName(dlg, cls, sizeof cls);
  EXPECT_STREQ(cls, "DlgTestOwnClass");
  EXPECT_NE(GetDlgItem(dlg, 801), nullptr);
  // Both the class procedure and the dialog procedure saw WM_INITDIALOG.
  ASSERT_EQ(Notes().size(), 2u);
  EXPECT_EQ(Notes()[0].text, "own class");
  EXPECT_EQ(Notes()[1].lParam, 9);
}

// Property pages note (page number, message, notification code).
std::vector<std::tuple<int, UINT, UINT>>& PageNotes() {
  static std::vector<std::tuple<int, UINT, UINT>> notes;
  return notes;
}

INT_PTR PageProc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* psp = (const PROPSHEETPAGE*)lp;
    // Later messages do not carry the PROPSHEETPAGE, so the page number is kept in the window for
    // the WM_NOTIFY branch to read.
    SetWindowLongPtr(page, DWLP_USER, psp->lParam);
    PageNotes().push_back({(int)psp->lParam, msg, 0});
    return TRUE;
  }
  if (msg == WM_NOTIFY) {
    PageNotes().push_back({(int)GetWindowLongPtr(page, DWLP_USER), msg, ((const NMHDR*)lp)->code});
    // The sheet reads its answer from DWLP_MSGRESULT, and the TRUE below marks it as set.
    // PSNRET_NOERROR lets the sheet leave the page and apply it.
    SetWindowLongPtr(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
  }
  return FALSE;
}

// A sheet "Grid Properties" of the pages 2005 and 2006 under `owner`.
PROPSHEETHEADER GridSheet(HWND owner, PROPSHEETPAGE (&pages)[2]) {
  // Fills just these four members, so the caller must pass a zeroed array. The index doubles as
  // the page number that PageProc records.
  for (int i = 0; i < 2; ++i) {
    pages[i].dwSize = sizeof(PROPSHEETPAGE);
    pages[i].pszTemplate = MAKEINTRESOURCE(2005 + i);
    pages[i].pfnDlgProc = PageProc;
    pages[i].lParam = i;
  }
  PROPSHEETHEADER h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  h.hwndParent = owner;
  h.pszCaption = "Grid Properties";
  h.nPages = 2;
  // The header points into the caller's array and does not own it, so the pages must live until
  // PropertySheet has returned.
  h.ppsp = pages;
  return h;
}

TEST_F(DialogTest, PropertySheetCreatesPagesWhenShownAndAppliesTheCreatedOnes) {
  PROPSHEETPAGE pages[2]{};
  PROPSHEETHEADER h = GridSheet(frame_, pages);
  // Sets the flags by number and then checks that the two constants add up to that same value.
  h.dwFlags = 0x88;
  EXPECT_EQ(h.dwFlags, PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW);
  using Notes3 = std::vector<std::tuple<int, UINT, UINT>>;
  struct Row {
    const char* what;
    std::function<void(DialogDriver&)> act;
    INT_PTR result;
    Notes3 notes;
  };
  const UINT kTab2 = 0x3021;
  // A page is created when first shown: in the first row the second page leaves no notes at all.
  // On OK the active page is asked with PSN_KILLACTIVE first, and then each created page gets
  // PSN_APPLY in page order. Cancel sends PSN_RESET with neither of them.
  const Row rows[] = {
      {"OK on the first page",
       [](DialogDriver& d) {
         // The page's controls take part in the sheet's tab order.
         d.Settle();
         EXPECT_EQ(GetDlgCtrlID(GetFocus()), 501);
         d.Key(VK_TAB);
         EXPECT_EQ(GetDlgCtrlID(GetFocus()), 0x3020);
         d.ShiftKey(VK_TAB);
         EXPECT_EQ(GetDlgCtrlID(GetFocus()), 501);
         d.Click(IDOK);
       },
       1,
       {{0, WM_INITDIALOG, 0}, {0, WM_NOTIFY, PSN_SETACTIVE}, {0, WM_NOTIFY, PSN_KILLACTIVE},
        {0, WM_NOTIFY, PSN_APPLY}}},
      {"both pages, then OK",
       [&](DialogDriver& d) {
         d.Click(kTab2);
         d.Click(IDOK);
       },
       1,
       {{0, WM_INITDIALOG, 0}, {0, WM_NOTIFY, PSN_SETACTIVE}, {0, WM_NOTIFY, PSN_KILLACTIVE},
        {1, WM_INITDIALOG, 0}, {1, WM_NOTIFY, PSN_SETACTIVE}, {1, WM_NOTIFY, PSN_KILLACTIVE},
        {0, WM_NOTIFY, PSN_APPLY}, {1, WM_NOTIFY, PSN_APPLY}}},
      {"Cancel", [](DialogDriver& d) { d.Key(VK_ESCAPE); }, 0,
       {{0, WM_INITDIALOG, 0}, {0, WM_NOTIFY, PSN_SETACTIVE}, {0, WM_NOTIFY, PSN_RESET}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PageNotes().clear();
    std::string caption;
    bool ownerEnabled = true;
    INT_PTR result = RunModal([&] { return PropertySheet(&h); },
                              [&](DialogDriver& d) {
                                char text[64];
                                GetWindowText(d.dialog(), text, sizeof text);
                                caption = text;
                                ownerEnabled = IsWindowEnabled(frame_);
                                r.act(d);
                              });
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(PageNotes(), r.notes);
    EXPECT_EQ(caption, "Grid Properties");
    EXPECT_FALSE(ownerEnabled);
  }
}

// F1 in a dialog asks the help handler about the dialog under the keyboard: a property sheet's
// page rather than the sheet. Without a handler the key does nothing.
TEST_F(DialogTest, F1AsksForTheHelpOfTheDialogUnderTheKeyboard) {
  std::vector<std::pair<HWND, std::string>> asked;
  // The handler captures the local list by reference, so it must be replaced before the test ends.
  // The previous handler is kept and put back by the last line.
  DialogHelpHandler saved = SetDialogHelpHandler([&](HWND dialog, const std::string& name) {
    asked.push_back({dialog, name});
    return true;
  });
  HWND shown = nullptr;
  EXPECT_EQ(Modal(frame_, 2001, [&](DialogDriver& d) {
              shown = d.dialog();
              d.Key(VK_F1);
              d.Key(VK_ESCAPE);
            }),
            IDCANCEL);
  ASSERT_EQ(asked.size(), 1u);
  // A dialog made from a numbered template is named by # and the number.
  EXPECT_EQ(asked[0], (std::pair<HWND, std::string>{shown, "#2001"}));

  PROPSHEETPAGE pages[2]{};
  PROPSHEETHEADER h = GridSheet(frame_, pages);
  asked.clear();
  RunModal([&] { return PropertySheet(&h); },
           [&](DialogDriver& d) {
             d.Key(VK_F1);
             d.Click(0x3021);  // the second page's tab
             d.Key(VK_F1);
             d.Key(VK_ESCAPE);
           });
  ASSERT_EQ(asked.size(), 2u);
  // Both requests name the page then showing, and the name changes with the tab although the
  // sheet's window stays the same.
  EXPECT_EQ(asked[0].second, "#2005");
  EXPECT_EQ(asked[1].second, "#2006");

  // With the handler removed, F1 must be harmless: the dialog stays open and it is Escape that
  // ends it.
  SetDialogHelpHandler(nullptr);
  EXPECT_EQ(Modal(frame_, 2001, [&](DialogDriver& d) {
              d.Key(VK_F1);
              d.Key(VK_ESCAPE);
            }),
            IDCANCEL);
  SetDialogHelpHandler(std::move(saved));
}

// What a template shows, for its page of help: the caption and the controls' texts by kind, a
// label naming the text-less field after it.
TEST_F(DialogTest, DescribesATemplateForItsHelpPage) {
  std::string caption;
  std::vector<DialogFieldText> fields;
  ASSERT_TRUE(DescribeDialogTemplate(nullptr, MAKEINTRESOURCE(2001), &caption, &fields));
  EXPECT_EQ(caption, "Controls");
  std::vector<std::string> shown;
  for (const DialogFieldText& f : fields) shown.push_back(f.kind + ": " + f.text);
  // The label "Name:" is merged into the field it describes and not listed by itself, whereas the
  // static "Click me" has no such field and stays a label. The lists, the scroll bar and the
  // trackbar have no text and do not appear.
  EXPECT_EQ(shown, (std::vector<std::string>{"field: Name:", "check box: Snap", "option: One", "option: Two", "option: Three",
                                             "option: Left", "option: Right", "label: Click me", "button: OK",
                                             "button: Cancel"}));
  EXPECT_FALSE(DescribeDialogTemplate(nullptr, MAKEINTRESOURCE(9999), &caption, &fields));
  EXPECT_EQ(DialogTemplateName(MAKEINTRESOURCE(2001)), "#2001");
  // Named templates are reported in upper case, so spellings that differ only in case lead to the
  // same name.
  EXPECT_EQ(DialogTemplateName("OpenImage"), "OPENIMAGE");
}

}  // namespace
}  // namespace casarix::testing
