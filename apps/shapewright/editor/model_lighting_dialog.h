// The modeller's 3D Lighting dialog: the brightness of the light that shades the 3D view's faces on
// the engine's slider scale, and the direction it comes from (one of five, written as two angles).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ModelSettings;

inline constexpr int kModelLightingDialog = 1032;
inline constexpr int kModelLightSlider = 15;
inline constexpr int kModelLightTop = 10, kModelLightCentre = 14;

// Runs the dialog on the active design's settings; true after OK. Nothing without settings.
bool ShowModelLightingDialog(ModelSettings* settings);
