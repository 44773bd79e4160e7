// "3D Lighting": the sun (on or off, its compass direction and elevation, its brightness and the
// quality of its shadow) and the ambient light (brightness, intensity, and whether the background
// follows it), with two live pictures of the sun's direction and angle. The design takes the
// values only on OK.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kLightingDialogId = 1051;

// Runs the dialog over the frame window on the active design; true after OK.
// `sunlightSwitch`: where the "Sunlight On" box is kept when not in the design's settings.
bool ShowLightingDialog(DesignSettings* settings, uint8_t* sunlightSwitch = nullptr);
INT_PTR CALLBACK LightingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The scroll positions of the ambient brightness (1 to 100) and intensity (1 to 100) of stored
// values, and back.
int32_t AmbientBrightnessPosition(float brightness);
float AmbientBrightnessOf(int32_t position);
int32_t AmbientIntensityPosition(float intensity);
float AmbientIntensityOf(int32_t position);

// One horizontal scroll message on bar `id`: a line or page left or right moves *position by one,
// the thumb takes its place; the bar is set and *position read back from it, so it stays in the
// bar's range. False for the codes that move nothing.
bool StepScrollBar(HWND dialog, int id, WPARAM wParam, int32_t* position);

// The two pictures, drawn into `dc` at their own origin: the direction over the compass
// (128 x 119) and the angle over the house (117 x 119).
void DrawSunDirectionPicture(HDC dc, int direction);
void DrawSunAnglePicture(HDC dc, int elevation);
