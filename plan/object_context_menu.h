// The object context menu of the plan and of the design window's first corner button.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ToolDragState;

// Modes: 1 the tool-guide menu of the hit object, 2 a right click in the plan at the screen
// point, 3 the menu of the selected segment in the record, 4 the one-item "(Select an Object)"
// menu. Modes 3 and 4 open right-aligned at the first corner button of the active design
// window. Nothing without an active canvas, an active design or a record.
void ShowObjectContextMenu(ToolDragState* record, const POINT* point, int16_t mode);
