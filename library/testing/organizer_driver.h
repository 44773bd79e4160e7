// Test helpers for the organizer dialogs: the names a list shows, clicking names (Ctrl after the
// first) and the arrows of the move control, from inside the dialog's loop.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/dialog.h"

namespace library_testing {

inline std::vector<std::string> ListNames(casarix::testing::DialogDriver& d, int list) {
  std::vector<std::string> items;
  const int n = int(SendMessage(d.Item(list), LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[260] = {};
    SendMessage(d.Item(list), LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

inline int ListIndexOf(casarix::testing::DialogDriver& d, int list, const std::string& name) {
  const std::vector<std::string> items = ListNames(d, list);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == name) return int(i);
  return -1;
}

inline void PickNames(casarix::testing::DialogDriver& d, int list, const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) casarix::InjectKeyDown(VK_CONTROL);
    d.Choose(list, ListIndexOf(d, list, names[i]));
    if (i) {
      casarix::InjectKeyUp(VK_CONTROL);
      d.Settle();
    }
  }
}

// The scroll bar's arrow toward the right list (true) or the left.
inline void ClickMoveArrow(casarix::testing::DialogDriver& d, int arrows, bool right) {
  RECT r{};
  GetClientRect(d.Item(arrows), &r);
  d.ClickAt(arrows, right ? r.right - 3 : 3, r.bottom / 2);
}

inline std::vector<int> SelectedIndexes(casarix::testing::DialogDriver& d, int list) {
  const int n = int(SendMessage(d.Item(list), LB_GETSELCOUNT, 0, 0));
  std::vector<int> v(size_t(n > 0 ? n : 0));
  if (n > 0) SendMessage(d.Item(list), LB_GETSELITEMS, WPARAM(n), reinterpret_cast<LPARAM>(v.data()));
  return v;
}

// Answers the next Category Name dialog with `name` (null: Cancel), keeping the name it proposed
// in `shown`; a name it refuses (the dialog stays open after OK) sets `refused` and is cancelled.
inline casarix::ModalDialogHook AnswerCategoryName(const char* name, std::string* shown, bool* refused = nullptr) {
  casarix::ModalDialogHook hook;
  hook.opened = [name, shown, refused](HWND dialog) {
    casarix::testing::DialogDriver d(dialog, true);
    if (shown) *shown = d.Text(10);
    if (!name) {
      d.Click(IDCANCEL);
      return;
    }
    d.SetText(10, name);
    d.Click(IDOK);
    if (IsWindow(dialog) && IsWindowVisible(dialog)) {
      if (refused) *refused = true;
      d.Click(IDCANCEL);
    }
  };
  return hook;
}

}  // namespace library_testing
