// Process-wide values of the modeller that its model operations, its shell and its settings file
// share: the flag the operations raise when they change the model, and the shell's display
// choices that outlive the run in the preferences file.
#pragma once

#include <cstdint>
#include <string>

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

// ----- the running modeller's state that every folder reads; the program sets it at start-up and
// its commands change it (program/)
// The start-up state.
extern std::string HandOverFilePath;
extern bool StandAloneMode;
extern int32_t HubVersion;
extern bool Has3dsImport;
// The caption of the modeller's message boxes, the pictures it hands to other programs and the
// name and description a new library object is offered.
extern std::string MessageCaption;
extern std::string ImagoraImagePath, ImageTracePath, DefaultObjectName, DefaultObjectDescription;
// The colour dialog's 16 custom colours.
extern uint32_t ModellerCustomColors[16];
extern bool CloseWithoutAsking;
extern bool FrameClosing;
extern bool DesignTools3d;
extern bool AxisViewSelected;
// Set while a conversion this instance started runs; the converter's messages count only then.
extern bool ConversionRunning;
extern int32_t ConversionObjectCount, ConversionObjectsRead;
// Set while a wheel zoom shows the wire frame in place of the shaded style (restored by the timer).
extern bool ZoomRestorePending;

// The command dispatcher's own state.
extern int16_t MaterialApplyMode;     // 0 normal, 1 grouped, 2 matching
extern int16_t LibraryBarMode;        // 1 colours, 2 materials, 3 objects, 9-11 the side-pane tabs
extern uint8_t ViewChanged;           // the next drawing rebuilds its projection
extern uint8_t RotationOriginVisible;
extern float PerspectiveDistance;     // 600, 400 or 800
extern uint32_t ToolGroupVisibility;  // 1 the edit tools, 2 the drawing tools
extern uint8_t GroupWithoutAsking;    // 1: Group moves several layers' objects without asking
// Puts the dispatcher's state back as the program starts with it. A choice made from the menus
// (the eye distance, the rotation origin shown) lasts for the run; the test environment calls
// this before each test, so that no test draws with the choices of the one before it.
void ResetModelCommandState();

// The tool a press works with (-1: none).
inline constexpr int16_t kNoModelTool = -1;
extern int16_t CurrentModelTool;

// The active design's settings (null without one).
struct ModelSettings;
ModelSettings* ActiveModelSettings();
