// The elevation pane: a narrow vertical slider of the frame that shows the elevation of the
// selection (or, with nothing selected, the design's working elevation) on a scale of whole feet
// or metres, and moves the selection or the working elevation when its marker is dragged.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ElevationPaneState;

// The slider has 34 steps over the pane's height; position k stands for the value 22 - k (feet,
// or metres for a metric readout). A drag stays within positions 2 to 32 (values 20 to -10).
inline constexpr int kElevationSliderSteps = 34;
inline constexpr int kElevationSliderZero = 22;
inline constexpr int kElevationSliderFirst = 2;
inline constexpr int kElevationSliderLast = 32;
// The marker window: child id 1 of the pane.
inline constexpr int kElevationMarkerWidth = 20;
inline constexpr int kElevationMarkerHeight = 13;
inline constexpr int kElevationMarkerId = 1;

// What the pane shows, process-wide.
struct ElevationSliderState {
  int markerPosition = kElevationSliderZero;
  float fractionalPosition = (float)kElevationSliderZero;  // of a value between whole feet or metres
  uint8_t wholeValue = 1;   // the shown value is a whole foot or metre
  uint8_t singleValue = 1;  // 0 shows "Multiple Elevations"
  uint8_t workingMode = 0;  // the working elevation is shown (nothing selected)
  uint8_t below = 0;        // the whole value lies below the visible scale
  uint8_t above = 0;        // ... or above it
  float newElevation = 0;   // the elevation last handed to the selection, in feet
};
extern ElevationSliderState ElevationSlider;

// The pane's marker window, or null.
extern HWND ElevationMarkerWindow;

// The slider's geometry, which every program's elevation pane shares: the y of a step in a pane
// of height h (nearest whole pixel), the height of a step (at least 1), a step kept within 2 to
// 32, the sixteen scale labels (bitmaps firstLabel + n, at x), the tick marks of steps 2 to 32
// (3-pixel lines from x), and the drag that follows the mouse while a button is held, showing
// each new step through `show` and answering the step released at.
int ElevationStepY(double step, int paneHeight);
double ElevationStepHeight(int paneHeight);
int LimitElevationStep(long step);
void PaintElevationLabels(HDC dc, int paneHeight, int firstLabel, int x);
void PaintElevationTicks(HDC dc, const RECT& client, int x);
int TrackElevationMarker(HWND pane, HWND marker, int start, void (*show)(HWND pane, HWND marker, int step));

LRESULT ElevationPaneWindowProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ElevationArrowWindowProc(HWND marker, UINT message, WPARAM wParam, LPARAM lParam);

// A left press in the pane: the marker jumps to the click, then follows the drag.
void JumpElevationMarker(HWND pane, UINT message, LPARAM lParam);
// Follows the mouse while a button is held, then applies the position it was released at: the
// working elevation with nothing selected, else the selection's elevation (asking first when the
// selected objects lie at different elevations). Records one undo step "Elevation Slider".
void DragElevationMarker(HWND marker);

// Gathers the selection's elevation anew and shows it. Nothing without an active design.
void RefreshElevationState();

// The tool tip the pane and its marker carry now.
const char* ElevationPaneTipText();
