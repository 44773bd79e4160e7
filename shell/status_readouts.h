// Readouts of the plan tools written into the frame's status bar.
#pragma once

#include "core/design.h"

// An area in square design units (square inches) as a number with its square unit in the
// design's readout system: "100 sq ft", "9.29 sq m".
void FormatAreaFor(float squareInches, char* buffer, int size, const DesignSettings* settings);
// Both exactly 0: "Press F1 for Help"; else "Width: %s, Depth: %s, Area: %s" of the lengths
// (plan units) and their area. Needs an active design with settings.
void ShowAreaInStatusBar(float width, float depth);

// The readout pane, when one is made; its value cell shows a design length.
extern HWND ReadoutPaneWindow;
// The text in the pane's value cell ("" when cleared).
extern char ReadoutCellShown[64];
// Clears the value cell; a value other than 0 (a design length) is written there, formatted by
// the readout precision. The plan zoom does not enter: the value is a length, not a distance
// on the screen.
void ShowReadoutCellNumber(float value);
