// The list boxes of the organizer dialogs: filling one in order with its selection, and reading
// back a line and the selection.
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

// Empties the list box `id` of the dialog and inserts the lines in order, selecting those marked
// in `selected` (when given).
void FillListBox(HWND dialog, int id, const std::vector<std::string>& lines, const std::vector<bool>* selected = nullptr);
// The text of one line; empty for no line or a line longer than 255 characters.
std::string ListBoxLine(HWND dialog, int id, int line);
// One flag per line: whether it is selected.
std::vector<bool> ListBoxSelection(HWND dialog, int id);
