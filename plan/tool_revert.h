// The way back to the select tool after a press, a menu or a pane has used the current tool.
#pragma once

#include <cstdint>

// Makes the select tool (200) current again: always with force, otherwise only for one-shot
// tools (the running program's list of kept tools). Presses the select button, sets the arrow as
// the canvas's and the 3D window's class cursor (as the profile says), and repaints the plan when
// leaving the resize tool (201). Nothing while no tool button is pressed. True when it reset.
bool RevertToSelectTool(int32_t force);
// True for the tools that stay active after a press (no revert without force).
bool ToolStaysActive(int32_t toolId);
// The tool of the round point markers (the editor's Resize Segment tool): a press with it starts
// from an empty selection and takes no Shift; 201 is a select tool too where it is not.
bool IsPointMarkerTool(int32_t toolId);
