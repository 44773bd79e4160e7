// Recording one undo step of the active design.
#pragma once

#include <cstdint>

// Writes the next undo snapshot with the label (at most 64 characters kept). Nothing for an
// empty label or without a design, nor when the edit changed nothing but what only shows the
// design (the selection, the floors and plans shown and worked on).
void PushUndoState(const char* label);
// The same for a command whose change is how the design is worked on (the working elevation):
// recorded whenever the snapshot differs at all, the selection and the floors shown included.
void PushViewUndoState(const char* label);
// The same for a command that moves the 3D camera: undoing or redoing it moves the camera back,
// where undoing or redoing any other step leaves the camera as the user put it.
void PushCameraUndoState(const char* label);

// What the last recorded step was called, and how many steps were recorded in this run.
extern char LastUndoLabel[64];
extern int32_t UndoStepCount;
