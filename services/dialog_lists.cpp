/*
 * Fills and reads list boxes purely by sending messages, so the control itself holds all the
 * state. ListBoxSelection returns its flags in line order, the form FillListBox takes, so a
 * selection can be read, kept and put back on a refill.
 */
#include "services/dialog_lists.h"

#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"

void FillListBox(HWND dialog, int id, const std::vector<std::string>& lines, const std::vector<bool>* selected) {
  SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
  for (size_t line = 0; line < lines.size(); ++line) {
    // The explicit index keeps line numbers equal to vector positions, which LB_SETSEL below
    // relies on.
    SendDlgItemMessage(dialog, id, LB_INSERTSTRING, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(lines[line].c_str()));
    // Lines beyond the end of a shorter flag list stay unselected.
    if (selected && line < selected->size() && (*selected)[line])
      SendDlgItemMessage(dialog, id, LB_SETSEL, TRUE, static_cast<LPARAM>(line));
  }
}

std::string ListBoxLine(HWND dialog, int id, int line) {
  char text[256] = {};
  const LRESULT n = SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
  // A bad line gives a negative length, and 256 characters would leave no room for the terminator.
  if (n < 0 || n >= static_cast<LRESULT>(sizeof text)) return {};
  SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
  return text;
}

std::vector<bool> ListBoxSelection(HWND dialog, int id) {
  const int count = static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0));
  std::vector<bool> selected(count > 0 ? count : 0);
  // An error is negative, so it counts as not selected.
  for (int i = 0; i < count; ++i) selected[i] = SendDlgItemMessage(dialog, id, LB_GETSEL, i, 0) > 0;
  return selected;
}
