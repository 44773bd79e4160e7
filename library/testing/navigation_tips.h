// The text and rectangle of one of the navigation strip's tools in the tip window.
#pragma once

#include <string>

#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"

namespace library_testing {

inline std::string NavigationTipText(HWND tips, HWND strip, UINT id, RECT* rect = nullptr) {
  char text[600] = {};
  TOOLINFO info{.cbSize = sizeof(TOOLINFO), .uFlags = 0, .hwnd = strip, .uId = id, .rect = {}, .hinst = nullptr,
                .lpszText = text, .lParam = 0};
  SendMessage(tips, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (rect) *rect = info.rect;
  SendMessage(tips, TTM_GETTEXT, 0, reinterpret_cast<LPARAM>(&info));
  return std::string(text);
}

}  // namespace library_testing
