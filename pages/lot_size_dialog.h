// "Lot Size": the width and depth of the design's lot in whole feet or metres. The lot is a
// rectangle centred on the plan's origin.
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;

// Runs the dialog on the settings; 1 after a valid OK (the lot is the new size, centred), 0
// after Cancel or without settings.
int ShowLotSizeDialog(DesignSettings* settings);
INT_PTR CALLBACK LotSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
