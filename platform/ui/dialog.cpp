// Dialogs: creation from templates, the modal loop, the dialog keys, the default dialog
// procedure and the dialog-item helpers.
#include "platform/ui/dialog.h"

#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/internal.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace casarix::ui {
namespace {

// Kept per window and made by DefDlgProc at WM_NCCREATE. Sending a message, moving the focus or
// enabling a window can run program code that destroys the dialog and drops this record, so code
// that goes on afterwards looks it up again instead of trusting an old pointer.
struct DialogState {
  bool modal = false;
  // Set by EndDialog and watched by the loop in RunModalDialog; the window itself still exists at
  // that point.
  bool ended = false;
  INT_PTR result = 0;
  HWND disabledOwner = nullptr;  // the owner a modal dialog disabled
  HFONT font = nullptr;
  // True only for a font made from the template's point size and face. The stock SYSTEM_FONT used
  // otherwise must not be deleted with the dialog.
  bool ownFont = false;
  // Pixels per 4 horizontal and per 8 vertical dialog units, kept so that MapDialogRect scales as
  // the creation of the controls did.
  int baseX = 0, baseY = 0;
  // The control that gets the keyboard back when the dialog is activated again. It may have been
  // destroyed meanwhile, so RestoreFocus checks it before use.
  HWND savedFocus = nullptr;
  int defId = 0;  // 0: the first BS_DEFPUSHBUTTON, else IDOK
  std::string templateName;  // for F1: the page of help that tells of this dialog
};



StateTable<DialogState>& Dialogs() {
  static StateTable<DialogState> table;
  return table;
}

DialogHelpHandler& HelpHandler() {
  static DialogHelpHandler handler;
  return handler;
}

// F1 in a dialog: the innermost dialog made from a bundle's template that holds the window with the
// keyboard (a property sheet's page rather than the sheet) is the one the user asks about.
bool AskHelpOf(HWND dialog, HWND from) {
  if (!HelpHandler()) return false;
  // Climbs from the focused window and ends after the dialog itself, so a template further out is
  // not asked about here.
  for (HWND w = from; w; w = w == dialog ? nullptr : GetParent(w)) {
    DialogState* d = Dialogs().Get(w);
    if (d && !d->templateName.empty()) return AskDialogHelp(w, d->templateName);
  }
  // The keyboard is on a property sheet's own controls (its tabs, its buttons): the page shown.
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    DialogState* d = Dialogs().Get(w);
    if (d && !d->templateName.empty() && IsWindowVisible(w)) return AskDialogHelp(w, d->templateName);
  }
  return false;
}

// The dialog procedure of the dialog being created: its window takes it at WM_NCCREATE (in
// DefDlgProc, so that dialog classes of the program's own get it too).
DLGPROC& CreatingProc() {
  static DLGPROC proc = nullptr;
  return proc;
}
bool& Creating() {
  static bool creating = false;
  return creating;
}

// Messages being handled by a dialog procedure, with the send depth they came at: DefDlgProc
// called straight from the procedure for that message gives the default handling only (a
// message the procedure sends itself arrives one send deeper and reaches it again).
struct InProcEntry {
  HWND hwnd;
  UINT message;
  int depth;
  bool operator==(const InProcEntry& o) const { return hwnd == o.hwnd && message == o.message && depth == o.depth; }
};
// A stack, because a procedure may send messages that reach other dialog procedures before it
// returns. DefDlgProc compares only with the top entry.
std::vector<InProcEntry>& InProc() {
  static std::vector<InProcEntry> stack;
  return stack;
}

ModalDialogHook& Hook() {
  static ModalDialogHook hook;
  return hook;
}

// Innermost dialog last; RunModalDialog adds and removes the entries.
std::vector<HWND>& ModalStack() {
  static std::vector<HWND> stack;
  return stack;
}

// The average letter width is taken over 52 letters and rounded: a text 364 pixels wide gives 364
// / 26 = 14, then (14 + 1) / 2 = 7. Both results are at least 1, so a failed measurement cannot
// collapse a dialog to nothing.
void BaseUnitsOf(HFONT font, int* x, int* y) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE s{0, 0};
  GetTextExtentPoint32(dc, kLetters, 52, &s);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  *x = std::max(1, (int)((s.cx / 26 + 1) / 2));
  *y = std::max(1, (int)tm.tmHeight);
}

// A control the dialog keys may go to: its own WS_VISIBLE (a hidden dialog's controls count).
bool Usable(HWND c) { return (StyleOf(c) & WS_VISIBLE) && IsWindowEnabled(c); }
LRESULT CodeOf(HWND c, WPARAM key = 0, const MSG* m = nullptr) {
  return SendMessage(c, WM_GETDLGCODE, key, (LPARAM)m);
}

void FocusControl(HWND ctl) {
  // Focus handlers may destroy the control, hence the check before it is asked anything. Selecting
  // the whole text lets typing replace the contents of an edit box reached by keyboard.
  SetFocus(ctl);
  if (IsWindow(ctl) && (CodeOf(ctl) & DLGC_HASSETSEL)) SendMessage(ctl, EM_SETSEL, 0, -1);
}

// The dialog's direct child holding `hwnd` (or hwnd itself).
HWND DirectChild(HWND dialog, HWND hwnd) {
  // Climbs one parent at a time, so the inner window of a compound control is answered by the
  // control the dialog made. A window outside the dialog gives null.
  while (hwnd && GetParent(hwnd) != dialog) {
    HWND p = GetParent(hwnd);
    if (!p || !IsChild(dialog, p)) return nullptr;
    hwnd = p;
  }
  return hwnd;
}

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

// The checked radio button of `ctl`'s group, or ctl.
HWND CheckedInGroup(HWND dialog, HWND ctl) {
  // Tab enters a group of radio buttons at the checked one. Without this the focus would land on
  // whichever button has the tab stop, and not on the user's choice.
  if (!(CodeOf(ctl) & DLGC_RADIOBUTTON)) return ctl;
  HWND c = ctl;
  do {
    if ((CodeOf(c) & DLGC_RADIOBUTTON) && SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED && Usable(c)) return c;
    c = GetNextDlgGroupItem(dialog, c, FALSE);
  } while (c && c != ctl);
  return ctl;
}

void RestoreFocus(HWND dialog, DialogState& d) {
  // Falls back to the first tab stop when nothing was saved or the saved control no longer belongs
  // to this dialog.
  HWND target = (d.savedFocus && IsChild(dialog, d.savedFocus)) ? d.savedFocus : GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (target) SetFocus(target);
}

void PressButton(HWND dialog, int id);

// The control whose text marks `ch` with '&' ("&Save"), in creation order.
HWND MnemonicTarget(HWND dialog, char ch) {
  // '&' cannot be a mnemonic, since a doubled one stands for the character itself.
  if (!ch || ch == '&') return nullptr;
  int wanted = std::tolower((unsigned char)ch);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!Usable(c) || ((CodeOf(c) & DLGC_STATIC) && (StyleOf(c) & SS_NOPREFIX))) continue;
    char text[256];
    int n = GetWindowText(c, text, sizeof text);
    for (int i = 0; i + 1 < n; ++i) {
      if (text[i] != '&') continue;
      // A doubled '&' is skipped as a pair and the search goes on: in "R&&D &Go" the letter is G.
      // Only the first single '&' of a text counts.
      if (text[i + 1] == '&') {
        ++i;
        continue;
      }
      if (std::tolower((unsigned char)text[i + 1]) == wanted) return c;
      break;
    }
  }
  return nullptr;
}

// A mnemonic's action: push buttons are pressed, check and radio buttons clicked, and a label
// gives the focus to the control after it.
void UseMnemonic(HWND dialog, HWND target) {
  LRESULT code = CodeOf(target);
  // The order of these tests matters: push buttons also answer as buttons, and a group box can
  // answer as both button and static, in which case it must act as a label.
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    PressButton(dialog, GetDlgCtrlID(target));
  } else if ((code & DLGC_BUTTON) && !(code & DLGC_STATIC)) {
    FocusControl(target);
    SendMessage(target, BM_CLICK, 0, 0);
  } else if (code & DLGC_STATIC) {
    for (HWND c = GetWindow(target, GW_HWNDNEXT); c; c = GetWindow(c, GW_HWNDNEXT))
      if (Usable(c) && !(CodeOf(c) & DLGC_STATIC)) {
        FocusControl(c);
        break;
      }
  } else {
    FocusControl(target);
  }
}

int DefaultId(HWND dialog) {
  // Asked by message so that the dialog procedure may answer for itself. An answer without
  // DC_HASDEFID in its high word means there is no default button, and Enter then sends IDOK.
  LRESULT r = SendMessage(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(r) == DC_HASDEFID ? (int)LOWORD(r) : IDOK;
}

void PressButton(HWND dialog, int id) {
  HWND ctl = GetDlgItem(dialog, id);
  // A disabled button beeps and sends nothing. An id without a control still sends its command,
  // with a null handle, so Escape works in a dialog that has no Cancel button.
  if (ctl && !IsWindowEnabled(ctl)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)ctl);
}

// The handling left over when the dialog procedure declined a message or called DefDlgProc itself.
// A window without dialog state gets the plain window default.
LRESULT DialogDefault(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  DialogState* d = Dialogs().Get(hwnd);
  if (!d) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_ERASEBKGND: {
      // Sent rather than read directly, so that the dialog procedure can supply its own background
      // brush; the case below answers when it does not.
      HBRUSH b = (HBRUSH)SendMessage(hwnd, WM_CTLCOLORDLG, wp, (LPARAM)hwnd);
      RECT rc = ClientOf(hwnd);
      FillRect((HDC)wp, &rc, b ? b : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORDLG:
      return (LRESULT)GetSysColorBrush(COLOR_BTNFACE);
    case WM_CLOSE: {
      // Closing is turned into the Cancel command, and a disabled Cancel button blocks it. The
      // command is posted, so it arrives after the handling of WM_CLOSE has returned.
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) MessageBeep(0);
      else PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
      return 0;
    }
    case WM_SETFOCUS:
      // The dialog window does not keep the keyboard for itself but hands it on to a control.
      RestoreFocus(hwnd, *d);
      return 0;
    case WM_ACTIVATE:
      // Deactivation stores the focused control and activation restores it, so switching windows
      // does not lose the user's place.
      if (LOWORD(wp) != WA_INACTIVE) {
        RestoreFocus(hwnd, *d);
      } else if (HWND f = GetFocus(); f && IsChild(hwnd, f)) {
        d->savedFocus = f;
      }
      return 0;
    case WM_NEXTDLGCTL: {
      // With lp set, wp is the handle of the control to go to; otherwise wp only tells the
      // direction, nonzero meaning backwards.
      HWND target = lp ? (HWND)wp : GetNextDlgTabItem(hwnd, GetFocus(), wp != 0);
      if (target) FocusControl(target);
      return 0;
    }
    case DM_GETDEFID: {
      if (d->defId) return MAKELRESULT(d->defId, DC_HASDEFID);
      // Without an explicit id, the first child that reports itself as the default push button
      // decides. Zero, without the DC_HASDEFID mark, tells DefaultId that there is none.
      for (HWND c : Children(hwnd))
        if (CodeOf(c) & DLGC_DEFPUSHBUTTON) return MAKELRESULT(GetDlgCtrlID(c), DC_HASDEFID);
      return 0;
    }
    case DM_SETDEFID: {
      // The old default button is found before defId changes, since afterwards the dialog would
      // answer with the new one. It then loses its default look, so two buttons do not show it at
      // once.
      int old = DefaultId(hwnd);
      if (HWND b = GetDlgItem(hwnd, old); b && (CodeOf(b) & DLGC_DEFPUSHBUTTON))
        SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      // The messages sent above may have destroyed the dialog, so its state is fetched again.
      d = Dialogs().Get(hwnd);
      if (!d) return FALSE;
      d->defId = (int)wp;
      if (HWND b = GetDlgItem(hwnd, (int)wp); b && (CodeOf(b) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case DM_REPOSITION:
      return 0;
    case WM_SETFONT:
      d->font = (HFONT)wp;
      return 0;
    case WM_GETFONT:
      return (LRESULT)d->font;
    case WM_NCDESTROY: {
      if (d->ownFont) DeleteObject(d->font);
      // Covers a modal dialog destroyed without EndDialog: its owner would otherwise stay
      // disabled. Dropping the state also ends the loop in RunModalDialog, which runs only while
      // the state exists.
      if (d->disabledOwner) EnableWindow(d->disabledOwner, TRUE);
      Dialogs().Drop(hwnd);
      return DefWindowProc(hwnd, msg, wp, lp);
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// For these messages the procedure's return value is itself the answer, such as a brush. For the
// others a nonzero return only means "handled", and the answer is read from DWLP_MSGRESULT.
bool ReturnsDirectly(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case 0x0039:  // WM_COMPAREITEM
    case 0x002E:  // WM_VKEYTOITEM
    case 0x002F:  // WM_CHARTOITEM
    case 0x0037:  // WM_QUERYDRAGICON
      return true;
    default:
      return false;
  }
}

}  // namespace

// Builds the dialog hidden, then its controls, then sends WM_INITDIALOG; showing it is left to the
// caller. Gives null if the window cannot be made or is destroyed on the way. `initialFocus` is
// set only when the procedure answers nonzero, which leaves the focus to the dialog code.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal, HWND* initialFocus) {
  *initialFocus = nullptr;
  if (!instance) instance = GetModuleHandle(nullptr);  // pictures come from the program's bundle
  HFONT font = nullptr;
  bool ownFont = false;
  if ((t.style & DS_SETFONT) && t.pointSize > 0) {
    LOGFONT lf{};
    // Points to pixels at 96 per inch: 9 points give 9 * 96 / 72 = 12. The minus sign asks for the
    // height of the characters without the internal leading.
    lf.lfHeight = -MulDiv(t.pointSize, 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, t.face.c_str(), LF_FACESIZE - 1);
    font = CreateFontIndirect(&lf);
    ownFont = font != nullptr;
  }
  if (!font) font = (HFONT)GetStockObject(SYSTEM_FONT);
  int bx, by;
  BaseUnitsOf(font, &bx, &by);

  // Held back so that the user does not see the controls appear one by one, and so that
  // WM_INITDIALOG can fill them first. CreateDialogParam reads the flag from the template later.
  DWORD style = t.style & ~WS_VISIBLE;
  DWORD exStyle = t.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (style & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
  if (style & DS_CONTROL) {
    // A dialog inside another one: no frame of its own, its controls join the outer tab order.
    style &= ~(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  bool child = (style & WS_CHILD) != 0;
  // The template gives the client area in dialog units. With base units 6 and 16, a size of 40 by
  // 14 becomes 40 * 6 / 4 = 60 by 14 * 16 / 8 = 28 pixels; the frame is added after that.
  RECT r{0, 0, MulDiv(t.cx, bx, 4), MulDiv(t.cy, by, 8)};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  int w = r.right - r.left, h = r.bottom - r.top;
  // After the adjustment r.left and r.top are zero or negative by the frame's thickness. Adding
  // them moves the window out so that its client area, not its frame, starts at the template's
  // position.
  POINT pos{MulDiv(t.x, bx, 4) + r.left, MulDiv(t.y, by, 8) + r.top};
  // A top-level dialog's position is relative to the client area of its parent, unless DS_ABSALIGN
  // makes it a screen position. A child's position already counts from the parent.
  if (!child && parent && !(style & DS_ABSALIGN)) {
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    pos.x += o.x;
    pos.y += o.y;
  }
  // Centring replaces the position worked out above: in the work area for a top-level dialog, in
  // the parent's client area for a child. DS_CENTERMOUSE is treated as DS_CENTER.
  if (style & (DS_CENTER | DS_CENTERMOUSE)) {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    pos.x = work.left + (work.right - work.left - w) / 2;
    pos.y = work.top + (work.bottom - work.top - h) / 2;
    if (child && parent) {
      RECT pc{};
      GetClientRect(parent, &pc);
      pos.x = (pc.right - w) / 2;
      pos.y = (pc.bottom - h) / 2;
    }
  }
  std::string cls = t.cls.empty() ? std::string("#32770") : t.cls;
  // Handed over through statics because WM_NCCREATE arrives inside CreateWindowEx, before there is
  // a handle to attach the procedure to. DefDlgProc clears the flag when it takes the procedure,
  // so a window created from within does not take it too.
  CreatingProc() = proc;
  Creating() = true;
  HWND dlg = CreateWindowEx(exStyle, cls.c_str(), t.caption.c_str(), style, pos.x, pos.y, w, h, parent, nullptr,
                            instance, nullptr);
  // Cleared again here for the case that no dialog took it, for example when creation failed
  // early.
  Creating() = false;
  if (!dlg) {
    if (ownFont) DeleteObject(font);
    return nullptr;
  }
  DialogState* d = Dialogs().Get(dlg);
  if (!d) {
    // A program's own dialog class whose procedure does not go through DefDlgProc.
    DestroyWindow(dlg);
    if (ownFont) DeleteObject(font);
    return nullptr;
  }
  d->modal = modal;
  d->templateName = t.name;
  d->font = font;
  d->ownFont = ownFont;
  d->baseX = bx;
  d->baseY = by;
  if (t.style & DS_SETFONT) SendMessage(dlg, WM_SETFONT, (WPARAM)font, FALSE);
  // The font message already reaches the program's procedure, which may have destroyed the dialog.
  // The same check follows each control and WM_INITDIALOG.
  if (!IsWindow(dlg)) return nullptr;

  for (const DialogItem& item : t.items) {
    int x = MulDiv(item.x, bx, 4), y = MulDiv(item.y, by, 8);
    int cx = MulDiv(item.cx, bx, 4), cy = MulDiv(item.cy, by, 8);
    bool icon = item.cls == "STATIC" && ((item.style & SS_TYPEMASK) == SS_ICON);
    // An icon without a size in the template gets the system's icon size.
    if (icon && item.cx == 0 && item.cy == 0) cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    // A numeric text names a picture resource and is passed as an integer in the pointer, not as
    // characters.
    LPCSTR text = item.textIsId ? MAKEINTRESOURCE(std::atoi(item.text.c_str())) : item.text.c_str();
    HWND c = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.cls.c_str(), text, item.style, x, y, cx, cy, dlg,
                            (HMENU)(UINT_PTR)(WORD)item.id, instance, nullptr);
    if (!IsWindow(dlg)) return nullptr;
    // A control that could not be created is left out and the rest of the dialog is still built.
    if (c) SendMessage(c, WM_SETFONT, (WPARAM)font, FALSE);
  }
  // Found while the dialog is still hidden, which works because Usable looks at the control's own
  // visible style and not at its parents.
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  HWND before = GetFocus();
  LRESULT wants = SendMessage(dlg, WM_INITDIALOG, (WPARAM)first, param);
  if (!IsWindow(dlg)) return nullptr;
  // Remembers which control shall have the keyboard once the dialog is activated: the first tab
  // stop if the procedure agreed, or else the control it moved the focus to itself.
  if ((d = Dialogs().Get(dlg))) {
    if (wants && first) d->savedFocus = first;
    else if (GetFocus() != before && GetFocus() && IsChild(dlg, GetFocus())) d->savedFocus = GetFocus();
  }
  if (wants) *initialFocus = first;
  return dlg;
}

bool LoadTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* t) {
  ResourceTemplate source;
  if (!FindResourceTemplate(instance, RT_DIALOG, name, &source)) return false;
  std::vector<std::string> errors;
  // One parse failure rejects the template as a whole; the collected messages are not passed on.
  if (!ParseDialogTemplate(source, t, &errors)) return false;
  t->name = DialogTemplateName(name);
  return true;
}

WNDPROC DialogClassProc() { return DefDlgProc; }

}  // namespace casarix::ui

using namespace casarix::ui;

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !Dialogs().Get(hwnd)) {
    // State is attached here and not at class registration, so any window class that passes
    // WM_NCCREATE on to this function becomes a dialog.
    Dialogs().Create(hwnd);
    if (Creating()) {
      Creating() = false;
      SetWindowLongPtr(hwnd, DWLP_DLGPROC, (LONG_PTR)CreatingProc());
    }
  }
  if (!Dialogs().Get(hwnd)) return DefWindowProc(hwnd, msg, wp, lp);
  auto& stack = InProc();
  InProcEntry entry{hwnd, msg, L().sendDepth};
  // The procedure's messages start after WM_NCCREATE (whose answer decides the creation).
  bool nested = msg == WM_NCCREATE || (!stack.empty() && stack.back() == entry);
  auto proc = (DLGPROC)GetWindowLongPtr(hwnd, DWLP_DLGPROC);
  if (proc && !nested) {
    stack.push_back(entry);
    INT_PTR r = proc(hwnd, msg, wp, lp);
    stack.pop_back();
    // The procedure may have destroyed the window, whose DWLP_MSGRESULT can then no longer be
    // read.
    if (!IsWindow(hwnd)) return r;
    if (r) return ReturnsDirectly(msg) ? r : GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
  }
  return DialogDefault(hwnd, msg, wp, lp);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!LoadTemplate(instance, templateName, &t)) return nullptr;
  HWND focus = nullptr;
  HWND dlg = CreateFromTemplate(instance, t, parent, proc, param, false, &focus);
  // A modeless dialog is shown only if its template says WS_VISIBLE. A child dialog is not
  // activated by being shown, so it needs its focus set explicitly; a top-level one restores
  // savedFocus on WM_ACTIVATE.
  if (dlg && (t.style & WS_VISIBLE)) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    if (focus && IsWindow(focus) && (t.style & WS_CHILD)) FocusControl(focus);
  }
  return IsWindow(dlg) ? dlg : nullptr;
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, parent, proc, 0);
}

// Creates the dialog, disables the owner, pumps messages until EndDialog or WM_QUIT, then destroys
// the window. Gives -1 if the dialog could not be created, and 0 if the loop ends without a result
// from EndDialog.
INT_PTR casarix::ui::RunModalDialog(HINSTANCE instance, DialogTemplate t, HWND parent, DLGPROC proc, LPARAM param) {
  // The whole top-level window is blocked, even when the caller passed one of its child controls.
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  t.style &= ~WS_CHILD;
  HWND focus = nullptr;
  HWND dlg = CreateFromTemplate(instance, t, owner, proc, param, true, &focus);
  if (!dlg) return -1;
  DialogState* d = Dialogs().Get(dlg);
  if (!d) {
    DestroyWindow(dlg);
    return -1;
  }
  // An owner that is already disabled is not recorded: whoever disabled it must enable it, and
  // this dialog must not do so on closing.
  if (owner && IsWindowEnabled(owner)) {
    EnableWindow(owner, FALSE);
    if ((d = Dialogs().Get(dlg))) d->disabledOwner = owner;
  }
  // WM_INITDIALOG may already have called EndDialog; the dialog is then never shown and the loop
  // below is not entered.
  if ((d = Dialogs().Get(dlg)) && !d->ended) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    if (focus && IsWindow(focus) && GetFocus() != focus && !(GetFocus() && IsChild(dlg, GetFocus())))
      FocusControl(focus);
  }
  ModalStack().push_back(dlg);
  // A copy, so that replacing the hook while the dialog is open does not change the one this loop
  // uses.
  casarix::ModalDialogHook hook = Hook();
  if (hook.opened && IsWindow(dlg)) hook.opened(dlg);
  int idleRounds = 0;
  MSG m;
  while ((d = Dialogs().Get(dlg)) && !d->ended) {
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (hook.idle) {
        // A test's script that never ends the dialog must not hang the run.
        if (++idleRounds > 10000) {
          EndDialog(dlg, -1);
          continue;
        }
        hook.idle(dlg);
        continue;
      }
      // Sent each time the queue runs empty, before the loop blocks, so the owner can do its idle
      // work.
      if (HWND o = GetWindow(dlg, GW_OWNER)) SendMessage(o, WM_ENTERIDLE, 0, (LPARAM)dlg);
      if (!GetMessage(&m, nullptr, 0, 0)) {
        PostQuitMessage((int)m.wParam);
        break;
      }
    } else if (m.message == WM_QUIT) {
      // The quit message is posted again because this loop has consumed it and the outer message
      // loop must see it too.
      PostQuitMessage((int)m.wParam);
      break;
    }
    idleRounds = 0;
    if (!IsDialogMessage(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  ModalStack().erase(std::remove(ModalStack().begin(), ModalStack().end(), dlg), ModalStack().end());
  INT_PTR result = 0;
  if ((d = Dialogs().Get(dlg))) {
    result = d->result;
    // Done before the dialog is destroyed: with the owner still disabled, activation would pass to
    // some other window.
    if (d->disabledOwner) {
      EnableWindow(d->disabledOwner, TRUE);
      d->disabledOwner = nullptr;
    }
  }
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (owner && IsWindow(owner) && GetActiveWindow() != owner) SetActiveWindow(owner);
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!LoadTemplate(instance, templateName, &t)) return -1;
  return RunModalDialog(instance, std::move(t), parent, proc, param);
}

INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, parent, proc, 0);
}

// Only marks the dialog as ended and hides it. RunModalDialog destroys a modal one after its loop
// has seen the mark; a modeless one stays hidden until the program destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* d = Dialogs().Get(dialog);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  if (d->modal) {
    if (HWND owner = d->disabledOwner) {
      // Cleared first, so that neither the end of the loop nor WM_NCDESTROY enables the owner a
      // second time.
      d->disabledOwner = nullptr;
      EnableWindow(owner, TRUE);
    }
    ShowWindow(dialog, SW_HIDE);
    // Wakes a loop waiting in GetMessage, which would otherwise notice `ended` only at the next
    // real message.
    PostMessage(dialog, WM_NULL, 0, 0);
  } else {
    ShowWindow(dialog, SW_HIDE);
  }
  return TRUE;
}

// TRUE means the message has been dealt with, by a dialog key or by being dispatched here, so the
// caller must not dispatch it again. Messages without a window, or for windows outside the dialog,
// are left to the caller.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    // The control sees the key itself before answering, so it can claim single keys, such as Enter
    // in a multi-line edit box, and leave the others to the dialog.
    LRESULT code = CodeOf(msg->hwnd, msg->wParam, msg);
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
      HWND focus = GetFocus();
      HWND current = (focus && IsChild(dialog, focus)) ? focus : nullptr;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          if (HWND next = GetNextDlgTabItem(dialog, current, GetKeyState(VK_SHIFT) < 0))
            FocusControl(CheckedInGroup(dialog, next));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          // A control that wants the arrows gets the key by the normal dispatch at the end.
          if (code & DLGC_WANTARROWS) break;
          if (!current) return TRUE;
          bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          // Group boxes and labels inside the group are passed over.
          HWND next = GetNextDlgGroupItem(dialog, current, back);
          for (int guard = 0; next && next != current && (CodeOf(next) & DLGC_STATIC) && guard < 256; ++guard)
            next = GetNextDlgGroupItem(dialog, next, back);
          if (next && next != current && !(CodeOf(next) & DLGC_STATIC)) {
            FocusControl(next);
            // Automatic radio buttons are checked as the arrows reach them, through a click that
            // also notifies the dialog. Others only get the focus.
            if ((CodeOf(next) & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              SendMessage(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: {
          // Enter presses the focused push button if there is one, and otherwise the default
          // button.
          if (current && (CodeOf(current) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(current))
            PressButton(dialog, GetDlgCtrlID(current));
          else PressButton(dialog, DefaultId(dialog));
          return TRUE;
        }
        case VK_ESCAPE:
          PressButton(dialog, IDCANCEL);
          return TRUE;
        case VK_F1:
          // When no help is given the key goes on to the control like any other.
          if (AskHelpOf(dialog, msg->hwnd)) return TRUE;
          break;
        default:
          break;
      }
    }
  }
  // Alt with a letter is tried as a mnemonic in any case. A plain letter is tried only when the
  // focused control does not want characters, so typing in an edit box does not press buttons.
  if (msg->message == WM_SYSCHAR ||
      (msg->message == WM_CHAR && !(CodeOf(msg->hwnd, msg->wParam, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))) {
    if (HWND target = MnemonicTarget(dialog, (char)msg->wParam)) {
      UseMnemonic(dialog, target);
      return TRUE;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

namespace casarix {

// One key per template however it is named: the number 101 gives "#101", and "about" and "About"
// both give "ABOUT".
std::string DialogTemplateName(LPCSTR name) {
  if (!name) return std::string();
  if (IS_INTRESOURCE(name)) return "#" + std::to_string((unsigned)(ULONG_PTR)name);
  std::string text = name;
  for (char& c : text) c = (char)std::toupper((unsigned char)c);
  return text;
}

// Returns the previous handler, so a caller can put it back later.
DialogHelpHandler SetDialogHelpHandler(DialogHelpHandler handler) {
  std::swap(ui::HelpHandler(), handler);
  return handler;
}

bool AskDialogHelp(HWND dialog, const std::string& templateName) {
  return ui::HelpHandler() && ui::HelpHandler()(dialog, templateName);
}

// Counts the controls the user can fill in or operate, judged from the template without creating a
// window. Gives -1 when the template cannot be loaded, so that 0 still means a dialog that only
// tells something.
int CountDialogTemplateInputs(HINSTANCE instance, LPCSTR name) {
  ui::DialogTemplate t;
  if (!ui::LoadTemplate(instance, name, &t)) return -1;
  int inputs = 0;
  for (const ui::DialogItem& item : t.items) {
    // A text, a picture or a frame, unless it answers a click.
    if (item.cls == "STATIC" && !(item.style & SS_NOTIFY)) continue;
    if (item.cls == "BUTTON") {
      const DWORD type = item.style & BS_TYPEMASK;
      if (type == BS_GROUPBOX) continue;
      // A push button that answers the window (OK, Yes, Close...) takes no input of its own.
      std::string text;
      // The mnemonic mark is removed before comparing, so "&Yes" counts as "Yes".
      for (char c : item.text)
        if (c != '&') text += c;
      const bool answer = !item.textIsId && (text == "OK" || text == "Cancel" || text == "Yes" || text == "No" ||
                                             text == "Close" || text == "Help");
      if ((type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) && answer) continue;
    }
    ++inputs;
  }
  return inputs;
}

bool AskHelpForDialogInMemory(HWND owner) {
  if (!ui::HelpHandler()) return false;
  // Up from the owner, through parents and owners, to the first dialog of a template.
  int depth = 0;
  // The climb is limited to 64 steps, so it ends even if the chain of windows does not.
  for (HWND w = owner; w && depth < 64; ++depth) {
    ui::DialogState* d = ui::Dialogs().Get(w);
    if (d && !d->templateName.empty()) return AskDialogHelp(w, d->templateName);
    HWND up = GetParent(w);
    w = up ? up : GetWindow(w, GW_OWNER);
  }
  // No template was found, so the handler gets the owner with an empty name and decides for
  // itself.
  return AskDialogHelp(owner, std::string());
}

// Lists the visible texts of a template in template order. On failure neither output is changed.
bool DescribeDialogTemplate(HINSTANCE instance, LPCSTR name, std::string* caption, std::vector<DialogFieldText>* fields) {
  ui::DialogTemplate t;
  if (!ui::LoadTemplate(instance, name, &t)) return false;
  *caption = t.caption;
  fields->clear();
  for (const ui::DialogItem& item : t.items) {
    if (item.textIsId) continue;  // a picture
    std::string kind;
    if (item.cls == "BUTTON") {
      // Push buttons and the remaining button types all fall under "button".
      switch (item.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: kind = "check box"; break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: kind = "option"; break;
        case BS_GROUPBOX: kind = "group"; break;
        default: kind = "button";
      }
    } else if (item.cls == "STATIC") {
      const DWORD type = item.style & SS_TYPEMASK;
      if (type == SS_ICON || type == SS_BITMAP) continue;
      kind = "label";
    }
    if (kind.empty() && item.text.empty()) {
      // A field without a text of its own (an edit box, a list) is named by the label before it,
      // or, first in its group (a slider under "Direction"), by the group.
      if (!fields->empty() && fields->back().kind == "label") fields->back().kind = "field";
      else if (!fields->empty() && fields->back().kind == "group") fields->push_back({"field", fields->back().text});
      continue;
    }
    std::string text;
    for (size_t i = 0; i < item.text.size(); ++i) {
      // A single '&' is dropped and a doubled one becomes one: "&Save" gives "Save" and "A && B"
      // gives "A & B". One at the very end of the text is kept.
      if (item.text[i] == '&' && i + 1 < item.text.size() && item.text[i + 1] != '&') continue;
      text += item.text[i];
    }
    if (text.find_first_not_of(" ") == std::string::npos) continue;
    fields->push_back({kind, text});
  }
  return true;
}

}  // namespace casarix

// Uses the dialog's own base units, or those of the system font for a window that is not a dialog
// of this module. With 6 and 16, left 8 becomes 12 and top 8 becomes 16.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return FALSE;
  DialogState* d = Dialogs().Get(dialog);
  int bx, by;
  if (d) {
    bx = d->baseX;
    by = d->baseY;
  } else {
    if (!IsWindow(dialog)) return FALSE;
    LONG units = GetDialogBaseUnits();
    bx = LOWORD(units);
    by = HIWORD(units);
  }
  rect->left = MulDiv(rect->left, bx, 4);
  rect->right = MulDiv(rect->right, bx, 4);
  rect->top = MulDiv(rect->top, by, 8);
  rect->bottom = MulDiv(rect->bottom, by, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  int bx, by;
  BaseUnitsOf((HFONT)GetStockObject(SYSTEM_FONT), &bx, &by);
  return MAKELONG(bx, by);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowText(c, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  // The buffer holds an empty string even when the control does not exist.
  if (buffer && size > 0) buffer[0] = 0;
  HWND c = GetDlgItem(dialog, id);
  return c ? (UINT)GetWindowText(c, buffer, size) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) std::snprintf(text, sizeof text, "%d", (int)value);
  else std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

// Accepts blanks, an optional sign if signed, digits, and blanks again; anything else fails. Zero
// is also a valid value, so only `translated` tells failure from a real 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND c = GetDlgItem(dialog, id);
  if (!c) return 0;
  char text[64];
  GetWindowText(c, text, sizeof text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (!(*p >= '0' && *p <= '9')) return 0;
  unsigned long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (unsigned)(*p++ - '0');
    // Tested after each digit, so v stays far below the limit of its 64 bits however long the text
    // is.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  if (isSigned) {
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not. A
    // negative result comes back as its two's complement, so "-5" gives 4294967291.
    if (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull) return 0;
    if (translated) *translated = TRUE;
    return negative ? (UINT)(-(long long)v) : (UINT)v;
  }
  if (translated) *translated = TRUE;
  return (UINT)v;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessage(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? (UINT)SendMessage(c, BM_GETCHECK, 0, 0) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (!IsWindow(dialog)) return FALSE;
  for (HWND c : Children(dialog)) {
    int id = GetDlgCtrlID(c);
    // The group is a range of ids: every direct child inside it is unchecked except checkId.
    // Controls within nested pages are not reached.
    if (id >= firstId && id <= lastId) SendMessage(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

namespace {

// The controls in tab order: children in creation order, the controls of WS_EX_CONTROLPARENT
// children (property pages) in their place.
void CollectTabOrder(HWND parent, std::vector<HWND>& out) {
  for (HWND c : Children(parent)) {
    // A hidden or disabled page is listed as a single entry, which the search then rejects, so its
    // controls are not visited by Tab.
    if ((GetWindowLong(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && Usable(c)) CollectTabOrder(c, out);
    else out.push_back(c);
  }
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids;
  CollectTabOrder(dialog, kids);
  if (kids.empty()) return nullptr;
  // The focus may be in an inner window of a compound control; climbing finds the ancestor that
  // takes part in the tab order.
  HWND from = control;
  while (from && from != dialog && std::find(kids.begin(), kids.end(), from) == kids.end()) from = GetParent(from);
  if (from == dialog) from = nullptr;
  auto it = from ? std::find(kids.begin(), kids.end(), from) : kids.end();
  int n = (int)kids.size();
  // Without a starting control the search begins just outside the list: for 5 controls, forward
  // starts at 4 and tries 0 first, backward starts at 0 and tries 4 first.
  int start = it == kids.end() ? (previous ? 0 : n - 1) : (int)(it - kids.begin());
  for (int k = 1; k <= n; ++k) {
    // Adding n * 2 keeps the index from going negative: start 0, step 1 of 5 gives (0 - 1 + 10) %
    // 5 = 4. The last step, k = n, tests the starting control itself.
    int i = previous ? (start - k + n * 2) % n : (start + k) % n;
    HWND c = kids[i];
    if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
  }
  return from;
}

// A group runs from a control with WS_GROUP up to the one before the next WS_GROUP, in creation
// order. The search wraps round inside it and gives the starting control back if no other is
// usable.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids = Children(dialog);
  HWND from = control ? DirectChild(dialog, control) : nullptr;
  auto it = std::find(kids.begin(), kids.end(), from);
  if (it == kids.end()) return kids.empty() ? nullptr : kids.front();
  int at = (int)(it - kids.begin());
  int first = at;
  while (first > 0 && !(StyleOf(kids[first]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < (int)kids.size() && !(StyleOf(kids[last + 1]) & WS_GROUP)) ++last;
  int n = last - first + 1;
  for (int k = 1; k < n; ++k) {
    // In a group of 3, going back from its first control gives (0 - 1 + 6) % 3 = 2, the last of
    // the group.
    int i = first + (previous ? (at - first - k + n * 2) % n : (at - first + k) % n);
    if (Usable(kids[i])) return kids[i];
  }
  return from;
}

namespace casarix {

void SetModalDialogHook(ModalDialogHook hook) { ui::Hook() = std::move(hook); }
// Returns a copy, so the caller can walk it while dialogs open and close.
std::vector<HWND> OpenModalDialogs() { return ui::ModalStack(); }

}  // namespace casarix
