// Property sheets: a modal dialog with one push button per page (in place of tabs), the pages
// as child dialogs created when first shown, and OK and Cancel.
#include "platform/base/msgbox.h"
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/rect.h"

#include <algorithm>

namespace casarix::ui {
namespace {

// Turns a caller's array of page templates into one modal window and switches between child
// dialogs inside it. PropertySheet loads the page templates, takes the largest size, builds the
// outer template and runs it with a pointer to a Sheet on its own stack; SheetProc receives that
// pointer at WM_INITDIALOG and keeps it in DWLP_USER. Clicks arrive as WM_COMMAND and lead to
// ShowPage, which asks the old page for leave before it moves on. A tab button's id is kFirstTab
// plus the page's index, so header pages, templates and windows must keep the same order.
constexpr int kFirstTab = 0x3020;
constexpr int kTabHeight = 14, kMargin = 4, kButtonWidth = 50;

struct Sheet {
  const PROPSHEETHEADER* header = nullptr;
  std::vector<DialogTemplate> templates;
  std::vector<HWND> pages;  // null until first shown
  int current = -1;
  RECT area{};  // dialog units: where pages go
};

// The answer is what the page stored in DWLP_MSGRESULT; the result of SendMessage is dropped. A
// handler may destroy its own page, hence the IsWindow test, and a page that is gone counts as
// answering 0.
LRESULT NotifyPage(HWND sheet, HWND page, UINT code) {
  PSHNOTIFY n{};
  n.hdr.hwndFrom = sheet;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  SendMessage(page, WM_NOTIFY, 0, (LPARAM)&n);
  return IsWindow(page) ? GetWindowLongPtr(page, DWLP_MSGRESULT) : 0;
}

void ShowPage(HWND sheet, Sheet& s, int index) {
  if (index < 0 || index >= (int)s.pages.size() || index == s.current) return;
  if (s.current >= 0 && s.pages[s.current]) {
    if (NotifyPage(sheet, s.pages[s.current], PSN_KILLACTIVE)) return;  // the page keeps the focus
    ShowWindow(s.pages[s.current], SW_HIDE);
  }
  if (!s.pages[index]) {
    const PROPSHEETPAGE& p = s.header->ppsp[index];
    HWND focus = nullptr;
    // The page gets the caller's own PROPSHEETPAGE as its creation parameter, so the header's
    // array has to stay valid while the sheet is open.
    s.pages[index] = CreateFromTemplate(p.hInstance, s.templates[index], sheet, p.pfnDlgProc, (LPARAM)&p, false, &focus);
    if (!s.pages[index]) return;
    // The area is in the sheet's dialog units, so the sheet converts it, not the page. Each page
    // is given this shared size whatever its template says.
    RECT r = s.area;
    MapDialogRect(sheet, &r);
    SetWindowPos(s.pages[index], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  s.current = index;
  // The checks are set here because ShowPage also runs without a click: at the start and after a
  // refused PSN_APPLY.
  for (size_t i = 0; i < s.pages.size(); ++i)
    SendDlgItemMessage(sheet, kFirstTab + (int)i, BM_SETCHECK, (int)i == index ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowWindow(s.pages[index], SW_SHOW);
  NotifyPage(sheet, s.pages[index], PSN_SETACTIVE);
  // The page's first control takes the focus once the sheet shows (posted while it is hidden).
  if (HWND first = GetNextDlgTabItem(s.pages[index], nullptr, FALSE)) {
    if (IsWindowVisible(sheet)) SetFocus(first);
    else PostMessage(sheet, WM_NEXTDLGCTL, (WPARAM)first, TRUE);
  }
}

INT_PTR SheetProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* s = (Sheet*)GetWindowLongPtr(hwnd, DWLP_USER);
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(hwnd, DWLP_USER, lp);
      s = (Sheet*)lp;
      // PropertySheet refuses a header with no pages, so size - 1 cannot wrap. A start page of 9
      // among 3 pages becomes index 2.
      ShowPage(hwnd, *s, (int)std::min<UINT>(s->header->nStartPage, (UINT)s->pages.size() - 1));
      // FALSE keeps the default focus from replacing the one ShowPage chose.
      return FALSE;
    }
    case WM_COMMAND: {
      if (!s) return FALSE;
      int id = LOWORD(wp);
      if (id >= kFirstTab && id < kFirstTab + (int)s->pages.size()) {
        ShowPage(hwnd, *s, id - kFirstTab);
        return TRUE;
      }
      if (id == IDOK) {
        if (s->current >= 0 && s->pages[s->current] && NotifyPage(hwnd, s->pages[s->current], PSN_KILLACTIVE))
          return TRUE;
        // The first refusal brings its page forward and leaves the sheet open. Pages before it
        // have applied by then, and the next OK sends them PSN_APPLY again.
        for (size_t i = 0; i < s->pages.size(); ++i) {
          if (!s->pages[i]) continue;
          if (NotifyPage(hwnd, s->pages[i], PSN_APPLY) == PSNRET_INVALID) {
            ShowPage(hwnd, *s, (int)i);
            return TRUE;
          }
        }
        EndDialog(hwnd, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        for (HWND page : s->pages)
          if (page) NotifyPage(hwnd, page, PSN_RESET);
        EndDialog(hwnd, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace
}  // namespace casarix::ui

using namespace casarix::ui;

INT_PTR PropertySheet(const PROPSHEETHEADER* header) {
  if (!header || !(header->dwFlags & PSH_PROPSHEETPAGE) || !header->ppsp || header->nPages == 0) return -1;
  Sheet s;
  s.header = header;
  int width = 0, height = 0;
  for (UINT i = 0; i < header->nPages; ++i) {
    const PROPSHEETPAGE& p = header->ppsp[i];
    DialogTemplate t;
    if (!LoadTemplate(p.hInstance, p.pszTemplate, &t)) return -1;
    // A page lives inside the sheet, so the popup and frame styles give way to WS_CHILD.
    // WS_VISIBLE goes too, because ShowPage decides when a page appears.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) | WS_CHILD;
    t.exStyle |= WS_EX_CONTROLPARENT;
    t.x = t.y = 0;
    width = std::max(width, t.cx);
    height = std::max(height, t.cy);
    s.templates.push_back(std::move(t));
  }
  s.pages.assign(header->nPages, nullptr);
  // For a largest page of 200 by 100 this is {4, 20, 204, 120}; the OK row then starts at 124 and
  // the sheet is 145 units high.
  s.area = {kMargin, kMargin + kTabHeight + 2, kMargin + width, kMargin + kTabHeight + 2 + height};

  DialogTemplate sheet;
  sheet.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  sheet.caption = header->pszCaption && !IS_INTRESOURCE(header->pszCaption) ? header->pszCaption : "";
  sheet.pointSize = 8;
  sheet.face = "MS Sans Serif";
  int x = kMargin;
  for (UINT i = 0; i < header->nPages; ++i) {
    const PROPSHEETPAGE& p = header->ppsp[i];
    DialogItem tab;
    tab.cls = "BUTTON";
    if ((p.dwFlags & PSP_USETITLE) && p.pszTitle && !IS_INTRESOURCE(p.pszTitle)) tab.text = p.pszTitle;
    else tab.text = s.templates[i].caption.empty() ? "Page " + std::to_string(i + 1) : s.templates[i].caption;
    tab.id = kFirstTab + (int)i;
    // WS_GROUP on the first button opens the radio group and WS_GROUP on OK closes it, so checking
    // one page button clears just the other page buttons.
    tab.style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    tab.cx = std::max(40, (int)tab.text.size() * 4 + 12);
    tab.x = x;
    tab.y = kMargin;
    tab.cy = kTabHeight;
    x += tab.cx + 2;
    sheet.items.push_back(tab);
  }
  sheet.cx = std::max(s.area.right + kMargin, x + kMargin);
  int buttonsTop = s.area.bottom + kMargin;
  sheet.cy = buttonsTop + 14 + kMargin + 3;
  int right = sheet.cx - kMargin;
  // Cancel is placed first, at the right edge, and OK to its left. Both are inserted at the same
  // index, so OK still comes before Cancel in the tab order.
  for (int id : {IDCANCEL, IDOK}) {
    DialogItem b;
    b.cls = "BUTTON";
    b.text = id == IDOK ? "OK" : "Cancel";
    b.id = id;
    b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
    b.cx = kButtonWidth;
    b.cy = 14;
    b.x = right - kButtonWidth;
    b.y = buttonsTop;
    right -= kButtonWidth + 4;
    sheet.items.insert(sheet.items.begin() + header->nPages, b);
  }
  return RunModalDialog(header->hInstance, std::move(sheet), header->hwndParent, SheetProc, (LPARAM)&s);
}
