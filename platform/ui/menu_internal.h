// Shared state of menus, popup tracking and the MDI windows (only for their own .cpp files).
#pragma once

#include "platform/ui/menu.h"
#include "platform/ui/messages.h"

#include <string>
#include <vector>

namespace casarix::ui {

struct MenuItem {
  UINT flags = 0;  // MF_* type and state bits as given (MF_BYPOSITION and the like stripped)
  UINT_PTR id = 0;
  HMENU sub = nullptr;
  std::string text;
  HBITMAP bitmap = nullptr;  // MF_BITMAP picture
  HBITMAP checkedMark = nullptr;
  HBITMAP uncheckedMark = nullptr;
};

struct MenuRec {
  HMENU handle = nullptr;
  bool popup = false;
  bool system = false;  // a window's system menu: selections carry MF_SYSMENU
  std::vector<MenuItem> items;
};

MenuRec* FindMenu(HMENU menu);
// Steps from `menu` down to the item with command `id` (each: the menu and the position there).
struct MenuStep {
  HMENU menu;
  int pos;
};
bool PathToCommand(HMENU menu, UINT id, std::vector<MenuStep>* path);

// Items as a user sees them: the visible text without '&' and the accelerator column.
std::string MenuLabel(const std::string& text);

}  // namespace casarix::ui
