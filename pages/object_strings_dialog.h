// "Object Strings": the custom name of one object (a door, a window, an accessory, or a modeller
// or mesh object's group).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;

inline constexpr int kObjectStringsDialogId = 3300;
inline constexpr int kObjectNameEdit = 10;

// Runs the dialog on the object; its caption names the kind ("Custom Door Name", ...). OK with
// a text replaces the name (up to 255 characters), an empty text removes it; a change marks the
// design modified (the object menu that opens the dialog records the undo step). Cancel keeps
// the old name. The dialog's result (1 OK, 0 Cancel); 0 without the settings or the object.
INT_PTR ShowObjectStringsDialog(DesignSettings* settings, ObjectRecord* object);
INT_PTR CALLBACK ObjectStringsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
