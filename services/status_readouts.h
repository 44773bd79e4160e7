// Readouts of the plan tools written into the frame's status bar.
#pragma once

#include <string>

#include "core/records/design.h"

// An area in square design units (square inches) as a number with its square unit in the
// design's readout system: "100 sq ft", "9.29 sq m".
void FormatAreaFor(float squareInches, char* buffer, int size, const DesignSettings* settings);
// Both exactly 0: "Press F1 for Help"; else "Width: %s, Depth: %s, Area: %s" of the lengths
// (plan units) and their area. Needs an active design with settings.
void ShowAreaInStatusBar(float width, float depth);

// The measurement readouts of the plan tools. Each needs an active design with settings and
// its readout strip, clears the status bar and writes one localised text (a program whose
// profile says readoutsInStrip: writes it in the strip's text area instead, leaving the status
// bar as it is, and clears that area where the editor writes its help text).
// The text the readouts last wrote in the strip ("" once cleared).
extern std::string ReadoutStripShown;
// Exactly 0: "Press F1 for Help"; else "Length:  " and the length (inches).
void ShowLengthInStatusBar(float length);
// 0: the help text; else "Diameter:  " and the value by the readout precision (English
// readout) or in metres with two decimals ("1.50 m.").
void ShowDiameterInStatusBar(float diameter);
// Exactly kNoAngle: the help text; else "Angle:  " and the angle in degrees.
inline constexpr float kNoAngle = 32000.0f;
void ShowAngleInStatusBar(float angle);
// Both at once, for a segment that follows the cursor: exactly 0: the help text; else "Length:  "
// and the length, then "Angle:  " and the angle in degrees.
void ShowLengthAndAngleInStatusBar(float length, float angle);
// 0: the help text; else "View Distance:  " and the length.
void ShowViewDistanceInStatusBar(float distance);
// The size readout: "Width: %s", "Depth: %s" and "Height: %s" of the values (lengths of the
// design) that do not round to 0, joined by ", ", each shown as its absolute value. In the status
// bar the help text stands when all three round to 0; in the active design's readout strip its
// text area is cleared then. Needs an active design with settings and its readout strip.
enum class SizeReadoutPlace { kStatusBar, kReadoutStrip };
// The text of the readout, empty when all three round to 0.
std::string SizeReadoutText(float width, float depth, float height);
void ShowDimensionsReadout(SizeReadoutPlace place, float width, float depth, float height);
// The readout where the running program shows it (the profile's sizeReadoutInStrip).
void ShowDimensionsInStatusBar(float width, float depth, float height);

// The readout pane, when one is made; its value cell shows a design length.
extern HWND ReadoutPaneWindow;
// The text in the pane's value cell ("" when cleared).
extern char ReadoutCellShown[64];
// Clears the value cell; a value other than 0 (a design length) is written there, formatted by
// the readout precision. The plan zoom does not enter: the value is a length, not a distance
// on the screen.
void ShowReadoutCellNumber(float value);

// Does nothing: the length is shown by the status bar. Kept for the callers that ask.
struct DesignSettings;
void RefreshLengthReadout(DesignSettings* settings);
