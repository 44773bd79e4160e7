// The modeller's Custom Options dialog: the tool options (auto reset, wire-frame start, the
// multigon's sides), the point handles, the curve quality of the design views and of the 3D view,
// the selection sensitivity and the seven display colours, each colour shown at once in the view
// while the dialog is open and put back by Cancel.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ModelSettings;

inline constexpr int kCustomOptionsDialog = 1033;
inline constexpr int kCustomAutoReset = 30, kCustomStartWireFrame = 31;
inline constexpr int kCustomHandlesOff = 40, kCustomHandlesSmall = 41, kCustomHandlesLarge = 42;
inline constexpr int kCustomMultigonSides = 21;
inline constexpr int kCustomSmoothness = 500, kCustomSensitivity = 501, kCustomQuality = 502;
inline constexpr int kCustomFirstSwatch = 200, kCustomSwatchCount = 7;
inline constexpr int kCustomResetColours = 250;
// The fewest and most sides the dialog takes for the multigon tool.
inline constexpr int kLeastMultigonSides = 3, kMostMultigonSides = 1000;

// Runs the dialog on the active design's settings; 1 after OK (the options stored), 0 after
// Cancel (the colours put back) or without settings.
int ShowCustomOptionsDialog(ModelSettings* settings);
// Where the next colour dialog opened with PlaceColorDialogHook goes: the anchor (a screen point)
// and the placement code of the engine's PlaceColorDialog (library/library_entry_window.h).
extern POINT ColorDialogAnchor;
extern int32_t ColorDialogPlacement;
// The colour dialog's hook: at its initialisation the dialog is placed about ColorDialogAnchor as
// ColorDialogPlacement says (it is left where it is without a frame window); 1 for that message,
// 0 for the others. The swatches of Custom Options open their colour dialog with it, beside them.
UINT_PTR CALLBACK PlaceColorDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Paints one swatch of a dialog in an RGB16 colour: the engine's swatch.
void PaintColorSwatch(HWND dialog, int swatch, int inset, uint16_t red, uint16_t green, uint16_t blue);
