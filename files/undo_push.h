// Recording one undo step of the active design.
#pragma once

#include <cstdint>

// Writes the next undo snapshot with the label (at most 64 characters kept). Nothing for an
// empty label or without a design.
void PushUndoState(const char* label);

// What the last recorded step was called, and how many steps were recorded in this run.
extern char LastUndoLabel[64];
extern int32_t UndoStepCount;
