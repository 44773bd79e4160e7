// The design windows ("DocumentClass"): each open design lives in one MDI child window with its
// plan canvas.
#pragma once

#include "platform/wintypes.h"

LRESULT DocumentWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Asks every design window to close; false when one refused.
bool CloseAllDesignWindows();
BOOL CloseDesignWindowEnum(HWND child, LPARAM);
// Opens a new design window with an empty design and makes it active; false on failure.
bool CreateNewDesignWindow();
// Reads a design file into a new design window; the window goes again when the file cannot be
// read (the reader has shown why).
bool OpenDesignInNewWindow(const char* path);
int DesignWindowCount();

// Repaints the corner buttons after a selection change (none drawn yet).
void UpdateSegmentIndicator();
