// Finding an appearance (a material, a colour and its value pair) in the content libraries: the
// tool tabs switch to the library that holds it (built-in or custom materials, accessories,
// custom colours, the colour ramp or the paints), its category is made current, the item selected
// and the library bar scrolled to it. The eye-dropper of the 3D view and the palette swatches'
// "Select Color/Paint" and "Select Material" use it.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kColorNotFoundDialogId = 9010;

struct Appearance {
  int32_t material = 0;               // 0 a plain colour; a built-in id; a custom texture id
  int16_t red = 0, green = 0, blue = 0;  // 0 to 255
  int16_t values[2] = {100, 100};     // -1 and the paint category id: a paint
};

struct PaletteEntry;
// The appearance a filled swatch holds (a custom texture by its registered id); false for an
// empty swatch or another kind, leaving *appearance as it was.
bool AppearanceOfEntry(const PaletteEntry& entry, Appearance* appearance);
// The lookup shared by the eye-dropper and the swatches; true when the appearance was shown (or
// its colour added to the table).
bool LocateAppearanceInLibrary(const Appearance& appearance);
// Shows a built-in or custom texture in its library; 0 for ids below 1, for a custom texture
// without a name or without a folder in its name, else 1.
int ShowMaterialInLibrary(int32_t material);
// The 1-based place of the name's file among the "*.QTX" files of the current accessory
// category (accessory set) or custom material category, in the folder's order, without regard
// to case; -1 when absent, or without the library bar, an active design or its plan window.
int32_t FindCategoryItemIndex(const char* name, bool accessory);
// "Color not found!": 1 for "Yes" (the colour is to be added), 0 for "No" or without settings.
int ShowColorNotFoundDialog(COLORREF colour);
INT_PTR CALLBACK ColorNotFoundDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "Select Color/Paint" and "Select Material" of a swatch: its appearance in the libraries.
void SelectPaletteEntryInLibrary(HWND swatch);
// The shared refusal when no design window is open.
void TellNoDesignForEyeDropper();
