// Test helper that drives dialogs as a user would: every action is injected input taken through
// the message queue (with the dialog keys for dialogs that have them), then dispatched until the
// queue is idle. Modal dialogs are driven from inside their own loop (RunModal).
#pragma once

#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace casarix::testing {

// What a control shows, for comparing with expectations.
struct ControlState {
  int id = 0;
  std::string cls;
  std::string text;
  UINT check = 0;
  bool enabled = false;
  bool visible = false;
  int selection = -1;  // list and combo boxes: the current item
};

class DialogDriver {
 public:
  // `dialogKeys`: messages go through IsDialogMessage first (modal dialogs; pages have none).
  explicit DialogDriver(HWND dialog, bool dialogKeys = false) : dialog_(dialog), keys_(dialogKeys) {}

  HWND dialog() const { return dialog_; }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }

  // Programmatic changes, as the program's own code would make them.
  void SetText(int id, const char* text) { SetDlgItemText(dialog_, id, text); }
  void Check(int id, UINT state) { CheckDlgButton(dialog_, id, state); }

  // Reading back.
  std::string Text(int id) const {
    HWND c = Item(id);
    std::string s((size_t)std::max(0, GetWindowTextLength(c)) + 1, '\0');
    int n = GetWindowText(c, s.data(), (int)s.size());
    s.resize((size_t)std::max(0, n));
    return s;
  }
  UINT Checked(int id) const { return IsDlgButtonChecked(dialog_, id); }
  ControlState State(int id) const { return StateOf(Item(id)); }
  std::vector<ControlState> States() const {
    std::vector<ControlState> out;
    for (HWND c = GetWindow(dialog_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(StateOf(c));
    return out;
  }

  // User actions.
  void Click(int id) { ClickAt(id, -1, -1); }
  void ClickAt(int id, int x, int y) { ClickWindow(Item(id), x, y); }
  void DoubleClickAt(int id, int x, int y) {
    HWND c = Item(id);
    InjectClick(c, VK_LBUTTON, x, y);
    InjectClick(c, VK_LBUTTON, x, y);
    Settle();
  }
  void Drag(int id, POINT from, POINT to, int steps = 4) {
    HWND c = Item(id);
    InjectMouseDown(c, VK_LBUTTON, from.x, from.y);
    Settle();
    for (int i = 1; i <= steps; ++i) {
      InjectMouseMove(c, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      Settle();
    }
    InjectMouseUp(c, VK_LBUTTON, to.x, to.y);
    Settle();
  }
  void Key(int vk, char ch = 0) {
    InjectKey(vk, ch);
    Settle();
  }
  void ShiftKey(int vk) {
    InjectKeyDown(VK_SHIFT);
    InjectKey(vk);
    InjectKeyUp(VK_SHIFT);
    Settle();
  }
  // Types text into the focus window, one key per character.
  void Type(const std::string& text) {
    for (char ch : text) {
      int vk = (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') ? ch
               : ch == '\t' ? VK_TAB : ch == '\r' || ch == '\n' ? VK_RETURN : ch == ' ' ? VK_SPACE
               : ch == '.' ? VK_OEM_PERIOD : ch == '-' ? VK_OEM_MINUS : 0;
      InjectKey(vk ? vk : VK_SPACE, ch);
    }
    Settle();
  }
  // A list box's or combo box's item chosen with the mouse.
  void Choose(int id, int index) {
    HWND c = Item(id);
    char cls[32] = "";
    GetClassName(c, cls, sizeof cls);
    if (std::string(cls) == "LISTBOX") {
      RECT r{};
      SendMessage(c, LB_GETITEMRECT, (WPARAM)index, (LPARAM)&r);
      ClickWindow(c, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      return;
    }
    ClickWindow(c, -1, -1);  // drops the list down
    RECT drop{};
    SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&drop);
    int h = (int)SendMessage(c, CB_GETITEMHEIGHT, 0, 0);
    POINT pt{(drop.left + drop.right) / 2, drop.top + 1 + index * h + h / 2};
    ScreenToClient(c, &pt);
    InjectClick(c, VK_LBUTTON, pt.x, pt.y);
    Settle();
  }

  // Dispatches everything queued, through the dialog keys when the dialog has them.
  void Settle(int limit = 10000) {
    MSG m;
    for (int n = 0; n < limit && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
      if (m.message == WM_QUIT) {
        PostQuitMessage((int)m.wParam);
        break;
      }
      if (keys_ && IsWindow(dialog_) && IsDialogMessage(dialog_, &m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }

 private:
  void ClickWindow(HWND c, int x, int y) {
    RECT r{};
    GetClientRect(c, &r);
    if (x < 0) x = r.right / 2;
    if (y < 0) y = r.bottom / 2;
    InjectClick(c, VK_LBUTTON, x, y);
    Settle();
  }
  static ControlState StateOf(HWND c) {
    ControlState s;
    if (!c) return s;
    s.id = GetDlgCtrlID(c);
    char cls[64] = "";
    GetClassName(c, cls, sizeof cls);
    s.cls = cls;
    std::string t((size_t)std::max(0, GetWindowTextLength(c)) + 1, '\0');
    t.resize((size_t)std::max(0, GetWindowText(c, t.data(), (int)t.size())));
    s.text = t;
    if (s.cls == "BUTTON") s.check = (UINT)SendMessage(c, BM_GETCHECK, 0, 0);
    if (s.cls == "LISTBOX") s.selection = (int)SendMessage(c, LB_GETCURSEL, 0, 0);
    if (s.cls == "COMBOBOX") s.selection = (int)SendMessage(c, CB_GETCURSEL, 0, 0);
    s.enabled = IsWindowEnabled(c) != 0;
    s.visible = IsWindowVisible(c) != 0;
    return s;
  }

  HWND dialog_;
  bool keys_;
};

// Opens a modal dialog with `open` (a DialogBox call) and runs `script` inside its loop once it
// is shown. A dialog the script leaves open is ended with -1, and so is any further modal dialog
// the script's actions open, as soon as its loop has nothing to do. Returns what `open` returned.
inline INT_PTR RunModal(const std::function<INT_PTR()>& open, const std::function<void(DialogDriver&)>& script) {
  ModalDialogHook hook;
  hook.opened = [script](HWND dialog) {
    ModalDialogHook nested;
    nested.idle = [](HWND inner) { EndDialog(inner, -1); };
    SetModalDialogHook(nested);
    DialogDriver driver(dialog, true);
    script(driver);
    if (IsWindow(dialog) && IsWindowVisible(dialog)) EndDialog(dialog, -1);
  };
  SetModalDialogHook(hook);
  INT_PTR result = open();
  SetModalDialogHook({});
  return result;
}

}  // namespace casarix::testing
