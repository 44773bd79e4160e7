// The hardiness-zone maps of the program folder ("\ZONES\*.HZN", Windows bitmaps) and their
// viewer (dialog 2002): the map drawn at its own size at the top left, closed by a mouse press.
// The library strip's zone items and the plant dialogs show them; the plant dialogs also offer
// them in a "Zone Maps" menu.
#pragma once

#include <string>

#include "platform/wintypes.h"

inline constexpr int kZoneMapDialogId = 2002;

// The map the viewer shows, by its full path.
extern std::string ZoneMapPath;
INT_PTR CALLBACK ZoneMapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The map file of a zone command (5356 U.S., 5357 Alaska and Hawaii, 5358 Europe, 5359 Canada,
// 5360 Australia) under the program folder; empty for another id.
std::string ZoneMapFile(int command);
// The plant dialogs' "Zone Maps" menu under the button: the chosen map shown in the viewer, owned
// by `owner`. Nothing without the button or when the menu is dismissed.
void ShowZoneMapMenu(HWND owner, HWND button);
