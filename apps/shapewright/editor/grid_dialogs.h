// The modeller's Grid Spacing, Grid Size, Set Zoom and Set Rotation Elevation dialogs: the
// numbers that govern drawing (gridline and snap-grid spacing with the three nudge distances, the
// working area, the zoom, the height of the point the 3D view turns around),
// each a modal dialog over the frame that shows the design's current values in its units and
// precision and refuses a value out of range with a message, staying open.
#pragma once

struct ModelSettings;

// Each is true when the user confirmed and the settings changed; false without settings or on
// Cancel. The caller redraws and records the undo step.
bool ShowGridSpacingDialog(ModelSettings* settings);
bool ShowGridSizeDialog(ModelSettings* settings);
bool ShowSetZoomDialog(ModelSettings* settings);
// The elevation is kept in the settings in design units; the view's turning point takes it in
// model units times the zoom, as the design view and the zoom drag hold that point.
bool ShowRotationElevationDialog(ModelSettings* settings);

// Where the three nudge distances and the chosen one (1..3) are kept in the settings.
inline constexpr int kNudgeDistancesField = 768;  // 3 floats, design units
inline constexpr int kNudgeChoiceField = 780;     // int16
