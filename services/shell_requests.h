// What the layers beneath the program's shell ask of it: the program's shell answers each request
// with its own panes, installing its answers at start-up with the editor's other services. A
// request the program has not answered does nothing, so the editor runs in a test without a
// shell.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ElevationPaneState;
struct LayerRecord;
struct ToolpodRecord;

// The current tool group (0 Properties, 1 Toolpods, 2 Objects, 3 Templates, 4 Plants, 5 Trim,
// 6 Colors, 7 Materials); it lives for the program's run.
extern int32_t CurrentToolGroup;
// The current plan tab, 0 to 8 in plan order (foundation, floor, electrical, ... detail).
extern int32_t CurrentPlanTab;
// 1 while the first corner button of the design window shows that something is selected: the
// last UpdateSegmentIndicator found a selected segment, or an object menu opened on an object.
extern uint8_t SegmentIndicatorOn;

// What the "Plant Fill" dialog chose: plant inside the outline, along its perimeter, and how far
// apart (inches).
struct PlantFillChoice {
  bool fillArea = false;
  bool perimeter = false;
  float spacing = 12.0f;
};

struct ShellRequests {
  // The program's key-down handling (see HandlePlanKeyDown).
  void (*handlePlanKeyDown)(WPARAM wParam, LPARAM lParam) = nullptr;
  // Makes a tool group current in the panes.
  void (*switchToolGroup)(int32_t oldGroup, int32_t newGroup) = nullptr;
  // Redraws the style tool pane at once with its children.
  void (*redrawStyleToolPane)(int32_t enable) = nullptr;
  // Hands the state to the elevation pane.
  void (*showElevationState)(const ElevationPaneState* state) = nullptr;
  // The working-elevation refresh of the elevation pane: the state starts from the working
  // elevation; with `merge` the selected objects of every floor fold their elevations into it.
  void (*refreshElevationPane)(DesignSettings* settings, LayerRecord* firstFloor, bool merge) = nullptr;
  // Re-places the panes down the frame's right side (see PlaceRightPanes).
  void (*placeRightPanes)(bool fullHeight) = nullptr;
  // Repaints the corner buttons of the active design window.
  void (*redrawCornerButtons)() = nullptr;
  // Looks for a selected segment and shows in the corner buttons whether there is one.
  void (*updateSegmentIndicator)() = nullptr;
  // Starts an add-on tool (toolpod) from its descriptor; true when that changed the design.
  bool (*launchToolpod)(const ToolpodRecord* record) = nullptr;
  // Writes the text into the active design's readout strip.
  void (*showReadoutStripText)(const char* text) = nullptr;
  // The image Open dialog with its preview, owned by `owner`: the file buffer (512 characters,
  // empty to start) takes the chosen path; true when a picture was chosen.
  bool (*chooseImageFile)(HWND owner, char* file, char* title) = nullptr;
  // Floraseek, the plant filter dialog over the design's five filter sets: 1 after OK.
  int (*choosePlantFilter)(DesignSettings* settings) = nullptr;
  // "Plant Fill": how an outline (closed or not) is planted; non-zero after OK, with the choice.
  int (*choosePlantFill)(DesignSettings* settings, bool closedOutline, PlantFillChoice* choice) = nullptr;
  // Clears the text area of the active design's readout strip.
  void (*clearReadoutStrip)() = nullptr;
  // Places the design windows' area again (room is left for the plant bar while it is on).
  void (*placeMdiClient)() = nullptr;
  // Refreshes the properties pane for the selection.
  void (*updatePropertiesPane)() = nullptr;
  // The plan canvas point (logical units) as a design point, snapped as the current tool snaps
  // (p: x, y, z).
  void (*snapCanvasPoint)(LONG x, LONG y, float* p) = nullptr;
  // Puts a palette reference into the 3D surface under the point (client coordinates of the
  // render window); true when a surface took it.
  bool (*dropPaletteEntry)(int x, int y, int32_t reference) = nullptr;
};

ShellRequests& TheShellRequests();

// The one key-down handler of the program: the frame and nearly every pane pass their keys here,
// so the editing keys act on the active design wherever the focus is. Delete and Backspace
// delete the selection of every floor ("Delete"); the arrows nudge it by the design's nudge step
// ("Nudge Up" ...), Shift+Left and Shift+Right turn it by one degree either way about the centre
// of its extents ("Rotate Left", "Rotate Right"); Tab steps the snap mode (back with Shift) while
// the snap pane is shown; Space with Shift, Ctrl and Home held opens the credits picture. A step
// is recorded only when the design changed. The hover highlight is ended first, and every call
// is recorded in LastPlanKeyDown.
void HandlePlanKeyDown(WPARAM wParam, LPARAM lParam);
struct PlanKeyDownCall {
  int count = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
extern PlanKeyDownCall LastPlanKeyDown;

// The requests, each passed to the shell's answer when there is one.
void SwitchToolGroup(int32_t oldGroup, int32_t newGroup);
void RedrawStyleToolPane(int32_t enable);
void ShowElevationState(const ElevationPaneState* state);
void RefreshElevationPane(DesignSettings* settings, LayerRecord* firstFloor, bool merge);
void RedrawCornerButtons();
void UpdateSegmentIndicator();
// Starts the add-on tool; true when that changed the design (false without a shell answer).
bool LaunchToolpod(const ToolpodRecord* record);
void ShowReadoutText(const char* text);
void ClearReadoutText();
void PlaceMdiClientArea();
void RefreshPropertiesForSelection();
// Without the shell's answer the point is only turned into design coordinates, unsnapped.
void SnapCanvasPoint(LONG x, LONG y, float* p);
