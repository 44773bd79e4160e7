#include "platform/gdi/gdi.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/rect.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"

#include <cstring>

namespace casarix::testing {
namespace {

// What a dialog procedure was told.
struct Note {
  UINT message;
  int id;     // control id (WM_COMMAND, WM_NOTIFY) or 0
  int code;   // notification or scroll code
  int pos;    // scroll position (HIWORD) or 0
  LPARAM lParam;
  std::string text;  // the control's text when the note was taken
};

std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

std::string TextOfWindow(HWND hwnd) {
  char buf[256] = "";
  GetWindowText(hwnd, buf, sizeof buf);
  return buf;
}

// Records notifications; OK and Cancel end the dialog with their ids.
INT_PTR RecordingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      Notes().push_back({msg, 0, 0, 0, lp, ""});
      return TRUE;
    case WM_COMMAND:
      Notes().push_back({msg, LOWORD(wp), HIWORD(wp), 0, lp, TextOfWindow((HWND)lp)});
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, LOWORD(wp));
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      Notes().push_back({msg, GetDlgCtrlID((HWND)lp), LOWORD(wp), (SHORT)HIWORD(wp), lp, ""});
      return TRUE;
    case WM_NOTIFY: {
      auto* h = (const NMHDR*)lp;
      Notes().push_back({msg, (int)h->idFrom, (int)h->code, 0, (LPARAM)h->hwndFrom, ""});
      return FALSE;
    }
    default:
      return FALSE;
  }
}

[[maybe_unused]] std::vector<std::pair<int, int>> CommandsOf(int id) {
  std::vector<std::pair<int, int>> out;
  for (const Note& n : Notes())
    if (n.message == WM_COMMAND && (id == 0 || n.id == id)) out.push_back({n.id, n.code});
  return out;
}

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Notes().clear();
    RegisterTestClass("DlgTestFrame", 0, (HBRUSH)(COLOR_WINDOW + 1));
    frame_ = CreateWindowEx(0, "DlgTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    SetModalDialogHook({});
    UiTest::TearDown();
  }
  HWND Open(int templateId, DLGPROC proc = RecordingDlgProc, LPARAM param = 0) {
    HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(templateId), frame_, proc, param);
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
    MapDialogRect(dlg, &expected);
    RECT actual{};
    GetWindowRect(c, &actual);
    POINT o{0, 0};
    ClientToScreen(dlg, &o);
    OffsetRect(&actual, -o.x, -o.y);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right - actual.left, expected.right);
    EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
  }
  // Dialog units follow the dialog font with rounding.
  RECT unit{0, 0, 4, 8};
  MapDialogRect(dlg, &unit);
  RECT odd{0, 0, 3, 3};
  MapDialogRect(dlg, &odd);
  EXPECT_EQ(odd.right, MulDiv(3, unit.right, 4));
  EXPECT_EQ(odd.bottom, MulDiv(3, unit.bottom, 8));
  RECT client{};
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, MulDiv(220, unit.right, 4));
  EXPECT_EQ(client.bottom, MulDiv(160, unit.bottom, 8));
  // The default button answers DM_GETDEFID.
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

TEST_F(DialogTest, AutomaticLayoutPlacesRowsGroupsAndColumns) {
  ResourceTemplate source;
  ASSERT_TRUE(FindResourceTemplate(nullptr, RT_DIALOG, MAKEINTRESOURCE(2003), &source));
  ui::DialogTemplate t;
  std::vector<std::string> errors;
  ASSERT_TRUE(ui::ParseDialogTemplate(source, &t, &errors));
  EXPECT_TRUE(errors.empty()) << errors.front();
  struct Row {
    int id;
    RECT r;  // x, y, cx, cy
  };
  const Row rows[] = {
      {-1, {7, 7, 28, 8}},    {301, {39, 7, 60, 12}},  {302, {7, 23, 46, 42}}, {303, {14, 34, 32, 10}},
      {304, {14, 48, 32, 10}}, {IDOK, {113, 7, 50, 14}}, {IDCANCEL, {113, 25, 50, 14}},
  };
  ASSERT_EQ(t.items.size(), std::size(rows));
  for (size_t i = 0; i < t.items.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(t.items[i].id, rows[i].id);
    EXPECT_EQ(t.items[i].x, rows[i].r.left);
    EXPECT_EQ(t.items[i].y, rows[i].r.top);
    EXPECT_EQ(t.items[i].cx, rows[i].r.right);
    EXPECT_EQ(t.items[i].cy, rows[i].r.bottom);
  }
  EXPECT_EQ(t.cx, 170);
  EXPECT_EQ(t.cy, 72);
  EXPECT_EQ(t.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT);
}

TEST_F(DialogTest, BadTemplateLinesAreReportedAndSkipped) {
  ResourceTemplate source;
  source.header = "0, 0, 50, 20\nSTYLE WS_POPUP | WS_BOGUS\nCAPTION \"x";
  source.lines = {"PUSHBUTTON \"A\", 1, 1, 1, 10, 10", "WIDGET \"B\", 2", "EDITTEXT", "LTEXT \"C\", 3"};
  ui::DialogTemplate t;
  std::vector<std::string> errors;
  ASSERT_TRUE(ui::ParseDialogTemplate(source, &t, &errors));
  EXPECT_EQ(errors.size(), 4u);
  ASSERT_EQ(t.items.size(), 2u);
  EXPECT_EQ(t.items[0].id, 1);
  EXPECT_EQ(t.items[1].id, 3);
  EXPECT_EQ(t.style, WS_POPUP);
}

}  // namespace
}  // namespace casarix::testing
