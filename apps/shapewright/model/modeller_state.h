// Process-wide values of the modeller that its model operations, its shell and its settings file
// share: the flag the operations raise when they change the model, and the shell's display
// choices that outlive the run in the preferences file.
#pragma once

#include <cstdint>

// OperationChangedFlag, the process's one "the last operation changed the model": the modeller's
// operations set it, its callers record an undo step only when it is set, and every undo push
// clears it.
#include "core/records/operation_dispatch.h"

// The readout unit in metric: 5268 centimetres, 5269 decimetres, 5270 metres.
inline constexpr int16_t kDisplayCentimetres = 5268;
inline constexpr int16_t kDisplayDecimetres = 5269;
inline constexpr int16_t kDisplayMetres = 5270;
extern int16_t MetricDisplayUnit;
// 1 perspective, 0 orthographic projection.
extern uint8_t PerspectiveOn;
// The elevation pane's increment: 1100 inches, 1101 feet, 1102 centimetres, 1103 decimetres,
// 1104 metres; and the "Enable Working Elevation" choice.
inline constexpr int16_t kIncrementInches = 1100;
inline constexpr int16_t kIncrementFeet = 1101;
inline constexpr int16_t kIncrementCentimetres = 1102;
inline constexpr int16_t kIncrementDecimetres = 1103;
inline constexpr int16_t kIncrementMetres = 1104;
extern int16_t ElevationIncrement;
extern uint8_t WorkingElevationEnabled;

// The three rings of 16 remembered texts of the library save dialog (object names first, then
// the other two fields), each with the counter of its next slot.
inline constexpr int kRememberedTextRings = 3;
inline constexpr int kRememberedTexts = 16;
inline constexpr int kRememberedTextSize = 128;
struct RememberedTextRings {
  int32_t counters[kRememberedTextRings] = {};
  char texts[kRememberedTextRings][kRememberedTexts][kRememberedTextSize] = {};
};
extern RememberedTextRings LibrarySaveTexts;

// The view direction in degrees: the tilt about the horizontal axis and the turn about the
// vertical one.
extern float ViewTiltDegrees, ViewTurnDegrees;
// Whether the view is one of the six axis views (top, bottom, left, right, front, back) in
// parallel projection, each angle rounded to a whole degree; false without a design and settings.
bool IsAxisAlignedView();

// The design view of the active design window (null without one).
#include "platform/wintypes.h"
extern HWND CurrentModelView;
// Asks the design view to draw itself again.
void InvalidateModelView();

// The rounding of the length readouts, the bounds and the tools: |v| split into whole and
// fraction; a fraction of 0.9995 or more carries, any other is cut to three decimals; the sign
// follows v (below zero: negative, negative zero included). Single precision throughout.
float RoundModelValue(float value);

// The perspective preset: 6 for the perspective view, 1 for the near one.
extern float PerspectiveScale;
// The point the view turns around, in zoomed model units: its x and z are the view's horizontal
// offsets, its y the vertical one.
extern float RotationOrigin[3];

// The view command that matches the view: 5149..5154 for the six axis views in parallel
// projection, 5179 and 5155 in perspective with the presets 1 and 6, 5162 for any other parallel
// view; 0 for another perspective, and without a design.
int GetCurrentViewCommandForModeller();

// Puts the values above (and the metric start-up choice) back as the program starts with them,
// no design window current. They last for the run, as the user chose them; the test environment
// calls this before each test, so that no test sees the view or units the one before it left.
void ResetModellerState();
