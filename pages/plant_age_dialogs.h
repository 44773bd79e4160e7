// The ages that drive plant growth: "Plant Growth Projection" (how many years ahead the growth
// gauge can go) and "Planting Age" (the age at which the selected plants were planted).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

// The last planting age entered (years, 0 a seedling); the plant page shows and sets it too.
extern int16_t PlantAgeDefault;

inline constexpr int kGrowthProjectionDialogId = 1045;
inline constexpr int kPlantingAgeDialogId = 1046;
inline constexpr int kPlantAgeEdit = 6;

// Each runs its dialog on the frame window; true after OK. Nothing without settings.
bool ShowGrowthProjectionDialog(DesignSettings* settings);
bool ShowPlantingAgeDialog(DesignSettings* settings);
INT_PTR CALLBACK GrowthProjectionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlantingAgeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
