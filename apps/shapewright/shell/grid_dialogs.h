// The modeller's Grid Spacing, Grid Size and Set Zoom dialogs: the numbers that govern drawing
// (gridline and snap-grid spacing with the three nudge distances, the working area, the zoom),
// each a modal dialog over the frame that shows the design's current values in its units and
// precision and refuses a value out of range with a message, staying open.
#pragma once

struct ModelSettings;

// Each is true when the user confirmed and the settings changed; false without settings or on
// Cancel. The caller redraws and records the undo step.
bool ShowGridSpacingDialog(ModelSettings* settings);
bool ShowGridSizeDialog(ModelSettings* settings);
bool ShowSetZoomDialog(ModelSettings* settings);

// Where the three nudge distances and the chosen one (1..3) are kept in the settings.
inline constexpr int kNudgeDistancesField = 768;  // 3 floats, design units
inline constexpr int kNudgeChoiceField = 780;     // int16
