// The readout pane at the bottom of the frame: the width, height and depth of the selection or
// of the shape being drawn, its elevation and an angle, each in a fixed cell beside its label on
// the pane's picture, in the design's units and precision. The pane keeps no values: a write
// draws its cell at once and a repaint of the pane shows the labels alone until the next write.
#pragma once

#include "platform/wintypes.h"

// The pane's window is the editor's ReadoutPaneWindow (services/status_readouts.h).

// The cells W, H and D: absolute values, blank at 0; doubled while a drawing tool drags from
// the centre (the settings' "Draw from Center").
void ShowDimensionReadouts(float width, float height, float depth);
void ShowDimensionReadouts(const float values[3]);
void ShowWidthReadout(float length);
void ShowHeightReadout(float length);
void ShowDepthReadout(float length);
// The cell E from the largest model y of what is shown (its lowest point; y grows downward);
// 32000 leaves it blank.
void ShowElevationReadout(float modelY);
// The cell Angle in degrees with one decimal; 32000 leaves it blank.
void ShowAngleReadout(float degrees);
// A line of text in the status bar (nothing without the bar or a text).
void SetModelStatusText(const char* text);
// The drawing tools' radius and position readouts, which the pane has no cells for.
void ShowRadiusReadout(float radius);
void ShowSecondRadiusReadout(float radius);
void ShowPositionReadout(float x, float y);
void ShowLengthReadout(float length);

LRESULT CALLBACK ModelReadoutPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);

// The text a cell shows now (empty when blank); for tests and the strip.
const char* ReadoutCellText(int cell);
inline constexpr int kReadoutCellW = 0, kReadoutCellH = 1, kReadoutCellD = 2, kReadoutCellE = 3,
                     kReadoutCellAngle = 4;
