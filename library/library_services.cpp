/*
 * Tears down a window's direct children, unregistering each from the shared tool tip first.
 */
#include "library/library_services.h"

#include <vector>

#include "platform/ui/ui.h"
#include "services/program_services.h"

void DestroyChildWindowsAndTips(HWND window) {
  if (!window) return;
  std::vector<HWND> children;
  // The handles are collected first, because destroying a child during the walk would break the
  // GW_HWNDNEXT chain.
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    if (TheProgram().toolTip) {
      TOOLINFO info{};
      info.cbSize = sizeof info;
      info.uFlags = TTF_IDISHWND;
      info.hwnd = window;
      info.uId = (UINT_PTR)c;
      SendMessage(TheProgram().toolTip, TTM_DELTOOL, 0, (LPARAM)&info);
    }
    DestroyWindow(c);
  }
}
