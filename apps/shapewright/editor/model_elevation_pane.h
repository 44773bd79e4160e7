// The modeller's elevation slider: a narrow pane left of the design area whose marker shows and
// sets, in whole increments of inches, feet, centimetres, decimetres or metres, the working
// elevation (nothing selected) or the selection's common elevation, which dragging the marker
// gives every selected object (its lowest point). The geometry, the scale, the ticks and the
// drag are the editor's slider (shell/elevation_pane.h); the increments, the targets and what
// the marker shows are the modeller's.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ElevationPaneState;
struct ModelObject;

// The right-click menu's commands are the increments (ElevationIncrement, the modeller's state)
// and the working elevation switch.
inline constexpr int kEnableWorkingElevation = 2000;

// What the slider shows, process-wide.
struct ModelSliderState {
  int32_t arrowStep = 22;     // the marker's step; step i stands for 22 - i increments
  float freeStep = 22.0f;     // the step of a value between whole increments
  uint8_t onStep = 1;         // the value is a whole number of increments (marker shown)
  uint8_t shown = 1;          // a value is shown at all
  uint8_t showsWorking = 1;   // the working elevation (nothing selected)
};
extern ModelSliderState ModelSlider;
extern HWND ModelElevationArrow;

LRESULT CALLBACK ModelElevationPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ModelElevationArrowProc(HWND arrow, UINT message, WPARAM wParam, LPARAM lParam);
// A press in the pane at client y: the marker jumps to the step there and follows the drag.
void ElevationPaneClick(HWND pane, int y);
// Puts the gathered state on the slider (the shell's ShowElevationState in the modeller).
void ShowModelElevationState(const ElevationPaneState* state);
// Follows the mouse while a button is held, then applies the step released at.
void DragElevationArrow(HWND arrow);
// Applies the step as the slider's value: the working elevation, or the selection's elevation
// (asking first when the selected objects lie at different elevations). True when something
// changed; then one undo step "Elevation Slider" is recorded.
bool ApplyElevationStep(int step);
// Every selected object of the visible layers gets the elevation (design units); the readouts
// follow. True when an object moved.
bool ApplyElevationToSelection(float elevation);
// The right-click menu's command: an increment, the working elevation switch, or a frame
// command (5266, 5267) passed on.
void ChooseElevationMenuItem(int command);
// Set Elevation... (5266): the dialog preset with the selection's elevation; on OK the selected
// objects get the typed elevation. Set Working Elevation... (5267): the working elevation typed,
// kept only between -1201 and 1201 design units. Both renew the slider; true when confirmed.
bool ShowSetElevationDialogForModeller();
bool ShowWorkingElevationDialogForModeller();
// The elevation Set Elevation shows and returns: twelfths of a design unit on the way in,
// design units on the way out.
extern float ElevationDialogValue;
// The text the marker carries ("2'", "10\"", "5" with "cm" beside it).
const char* ElevationArrowText();
