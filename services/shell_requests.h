// What the layers beneath the program's shell ask of it: the program's shell answers each request
// with its own panes, installing its answers at start-up with the editor's other services. A
// request the program has not answered does nothing, so the editor runs in a test without a
// shell.
#pragma once

#include <cstdint>

struct DesignSettings;
struct ElevationPaneState;
struct LayerRecord;

// The current tool group (0 Properties, 1 Toolpods, 2 Objects, 3 Templates, 4 Plants, 5 Trim,
// 6 Colors, 7 Materials); it lives for the program's run.
extern int32_t CurrentToolGroup;

struct ShellRequests {
  // Makes a tool group current in the panes.
  void (*switchToolGroup)(int32_t oldGroup, int32_t newGroup) = nullptr;
  // Redraws the style tool pane at once with its children.
  void (*redrawStyleToolPane)(int32_t enable) = nullptr;
  // Hands the state to the elevation pane.
  void (*showElevationState)(const ElevationPaneState* state) = nullptr;
  // The working-elevation refresh of the elevation pane: the state starts from the working
  // elevation; with `merge` the selected objects of every floor fold their elevations into it.
  void (*refreshElevationPane)(DesignSettings* settings, LayerRecord* firstFloor, bool merge) = nullptr;
};

ShellRequests& TheShellRequests();

// The requests, each passed to the shell's answer when there is one.
void SwitchToolGroup(int32_t oldGroup, int32_t newGroup);
void RedrawStyleToolPane(int32_t enable);
void ShowElevationState(const ElevationPaneState* state);
void RefreshElevationPane(DesignSettings* settings, LayerRecord* firstFloor, bool merge);
