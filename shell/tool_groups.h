// The tool groups of the frame's tool tabs (0 Properties, 1 the drawing tools, 2 Objects, ...).
#pragma once

#include <cstdint>

// The current tool group; it lives for the program's run.
extern int32_t CurrentToolGroup;

// Makes a tool group current in the panes.
void SwitchToolGroup(int32_t oldGroup, int32_t newGroup);
