// The Sketchlift Properties dialog: chooses the picture the plan shows under the design for
// tracing, shows or hides it, and sizes it as percentages of the picture or as lengths.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The dialog's working values: the chosen picture, the two percentages, the picture's size in
// pixels, and the scales that "Original Size" and "Set Image..." change (the "Image Visible"
// box holds the shown switch). The design's trace settings take them only on OK.
extern char TraceWorkingPath[512];
extern float TracePercentages[2];
extern int32_t TracePictureSize[2];
extern float TraceWorkingScales[2];

// Runs the dialog over the active design; 1 after OK, 0 after Cancel (nothing changed).
INT_PTR ShowTraceImageDialog();
INT_PTR TraceImageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
