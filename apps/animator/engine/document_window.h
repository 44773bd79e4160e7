// The animator's one design window: the editor's design window under the animator's profile, with
// the animator's settings defaults, its screen colours and the close that hands the paths back.
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;

// The window procedure of "DocumentClass" in the animator.
LRESULT DocumentWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The editor's settings defaults, then the animator's own; nothing for null.
void SetDocumentDefaultsForDadaraza(DesignSettings* settings);
// The plan's screen colours of the preferences file into the active design; 0 (nothing read)
// without an active design or a program folder.
int LoadScreenColorsForAddOns();
// The wire-frame background colour of the program (three 16-bit channels).
extern uint16_t WireBackgroundColour[3];

// The close of the design window: "Update Current Design?" when the design changed (Yes writes the
// reply), the frame hidden and Casarix told, with the connection number, whether the paths came
// back. False (Cancel) keeps the program running.
bool AskUpdateCurrentDesign(HWND window);
// Set once the closing notice went out.
extern bool ClosingNoticePosted;
