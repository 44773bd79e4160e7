// The animator's readout strip and its readouts: the strip keeps only the floor cell at its left
// (a press opens the floor menu), and the tools' length, angle, view-distance, size and area
// readouts are written in the strip's text area (from x 40) instead of the status bar, whose
// help line stays empty while a preview or export plays. Each is the editor's routine under the
// animator's profile.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

void ShowFloorMenuFromStrip(HWND strip, int x, int y);
void PaintReadoutStripForDadaraza(HWND strip);
void GetStatusBarTextRect(HWND strip, RECT* rect);
// The status help of a string id (-1 the idle line); the id shown.
int ShowStatusHelpForAddOns(int32_t id);
void ShowLengthInStatusBarForAddOns(float length);
void ShowAngleInStatusBarForAddOns(float angle);
// The angle readout in the readout strip: the text in blue on the plan's background framed in
// black; without a text (no angle) the field in the strip's own colour.
void DrawAngleReadoutForDadaraza(const char* text);
void ShowViewDistanceInStatusBarForAddOns(float distance);
// Three lengths of the design; 1 once written.
int ShowDimensionsInStatusBarForAddOns(float width, float depth, float height);
// Two extents in plan points.
void ShowAreaInStatusBarForAddOns(float width, float depth);

// Where the readout strip's text starts.
inline constexpr int kAnimatorReadoutTextLeft = 40;
