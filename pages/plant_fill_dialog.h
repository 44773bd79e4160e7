// "Plant Fill": whether a selected outline is planted inside, along its perimeter or both, and at
// what spacing.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

struct PlantFillOptionsRecord {
  uint8_t fillArea = 0;
  uint8_t perimeter = 0;
  uint8_t areaAllowed = 1;  // the caller's: the outline is closed
  float spacing = 12.0f;    // inches
};
// Kept for the whole run.
extern PlantFillOptionsRecord PlantFillOptions;

inline constexpr int kPlantFillDialogId = 2008;
inline constexpr int kFillAreaCheck = 10;
inline constexpr int kPerimeterCheck = 11;
inline constexpr int kPlantSpacingEdit = 13;

// Runs the dialog; non-zero after OK (the flags and the spacing stored). 0 without settings.
INT_PTR ShowPlantFillDialog(DesignSettings* settings);
INT_PTR CALLBACK PlantFillDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
