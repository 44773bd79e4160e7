// The path panel: the first side panel of the animator's frame (dialog 2008). It sets, for the
// selected key points of the selected paths, the seconds of their segments, what the 3D view
// draws, the render style and its opacity, shadows, cut-away, pitch, point tension and the fades
// of the paths, and switches what the plan shows of the paths. With no key point selected the
// values it holds are the defaults new key points and paths take (PathDefaults).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Codes of ApplySettingToSelectedKeyPoints: table 1 (non-zero) ...
inline constexpr int16_t kApplyHiddenContent = 1, kApplyRenderStyle = 2, kApplySegmentSeconds = 3;
// ... and table 0.
inline constexpr int16_t kApplyViewPitch = 1, kApplySunlight = 2, kApplyCutDirection = 3, kApplyCutPosition = 4,
                         kApplyOpacity = 5, kApplyCameraPitch = 6, kApplySunDirection = 21, kApplySunAngle = 22,
                         kApplySunBrightness = 23;
// Either table: the three fades into the selected paths.
inline constexpr int16_t kApplyPathFades = 12321;

// Writes one panel value into the selected key points of every selected path (the fades into the
// paths themselves); other codes change nothing.
void ApplySettingToSelectedKeyPoints(int16_t code, uint8_t table);
// Recomputes the selection summary and loads the panel's values from the selected key points
// (the last one visited wins).
void LoadPanelFromSelection();

// The 3D Lighting dialog with the animator's sunlight switch; on OK what it changed goes into
// the selected key points. True on OK.
bool ShowLightingDialogForDadaraza(struct DesignSettings* settings);

INT_PTR PathPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What the selection holds, as the last refresh found it.
struct PathPanelSelection {
  uint8_t multiplePathsSelected = 0;
  uint8_t multipleSegmentsSelected = 0;
  uint8_t multiplePointsSelected = 0;
  uint8_t anyKeyPointSelected = 0;
};
extern PathPanelSelection PanelSelection;
// The cut-away depth on the panel's scale, 0..999.
extern int32_t CutawayDepthPermille;

// The frame's side panels and tool strips, which the program makes and defines
// (program/dadaraza_program.cpp): the two panels behind the tab strip (the path panel shown
// first, and the video panel), the tool strips redrawn at once (their buttons show the active
// tool), and the walk-through camera's tilt, degrees -30 to 30, that the mouse wheel turns over
// the 3D view.
extern HWND PathPanelWindow, ExportPanelWindow;
void RedrawToolStripsForDadaraza();
extern float WalkCameraTilt;
