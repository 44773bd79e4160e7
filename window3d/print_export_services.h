// The 3D view as an image: "Export Options" writes it to a file in a chosen format, "Print 3D
// Options" to "\PRINT3D.BMP" in the program folder for the print program Platewise. The user
// chooses the quality (the image as shown, or a fresh render of 4 to 24 passes) and the size (the
// 3D window's, or a custom one in pixels); the choices last for the run.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

inline constexpr int kPrint3DOptionsDialogId = 9001;
inline constexpr int kExportOptionsDialogId = 9002;

struct ImageOutputChoices {
  int16_t format = 100;   // 100 BMP, 101 JPEG, 102 PSD, 103 PNG, 104 TGA, 105 WMF
  int16_t quality = 200;  // 200 the image as shown, 201-204 a fresh render of 4, 8, 15, 24 passes
  int16_t size = 300;     // 300 the window's, 301 full screen, 302 custom
  int32_t width = 10000, height = 10000;
  int32_t maxWidth = 0, maxHeight = 0;
  bool print = false;
};
ImageOutputChoices& TheImageOutputChoices();

// Runs the print (print set) or export dialog over the active design and, after OK, makes and
// hands over the image; true after OK.
bool ShowPrintExportOptionsDialog(int print);
INT_PTR CALLBACK ImageOutputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
