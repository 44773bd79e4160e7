// Test seam of menus: scripted answers for TrackPopupMenu and for the menu bar, and a log of
// every menu shown with its items as they stood when it opened (after WM_INITMENUPOPUP).
//
// While scripting is on (ScriptMenuChoice or SetMenuScripted), no Qt menu ever opens: each
// tracking takes the next answer, and an unanswered one is cancelled and logged as such.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <vector>

namespace casarix {

struct MenuItemSeen {
  UINT id = 0;     // 0xFFFFFFFF for a popup
  UINT state = 0;  // GetMenuState by position
  std::string text;
  HBITMAP bitmap = nullptr;         // the picture of an MF_BITMAP item
  HBITMAP uncheckedMark = nullptr;  // the check-mark bitmaps SetMenuItemBitmaps gave it
  HBITMAP checkedMark = nullptr;
  std::vector<MenuItemSeen> sub;    // a popup's own items
};

struct MenuTrackRecord {
  HWND owner = nullptr;
  HMENU menu = nullptr;  // the popup shown
  bool bar = false;      // opened from the menu bar (else TrackPopupMenu)
  int barPos = -1;       // its position on the bar
  UINT flags = 0;        // TPM_* of TrackPopupMenu
  RECT rect{};           // where it would show, screen coordinates
  std::vector<MenuItemSeen> items;
  UINT chosen = 0;       // 0: cancelled or nothing could be chosen
  bool unanswered = false;
};

// Answers the next tracking with the command `id` (0 cancels). For the menu bar, popups on the
// way to the item are opened as a user would open them.
void ScriptMenuChoice(UINT id);
// The next TrackPopupMenu returns `id` as it stands, whether or not the menu holds it, so that a
// caller's handling of an id it does not know can be tried.
void ScriptMenuReturn(UINT id);
void SetMenuScripted(bool on);
void ClearMenuScript();  // answers, log and the scripted mode
const std::vector<MenuTrackRecord>& MenuTrackLog();

// Opens `hwnd`'s menu bar at `pos`, as a click on that bar item does (without the queue).
void OpenMenuBar(HWND hwnd, int pos);

}  // namespace casarix
