// What the animator's files, engine entries and editor ask of the rooms above them: an undo step
// recorded, the side panels refreshed, the frame's menu told the truth, the 3D view rebuilt and
// the paths counted. The program defines the first three (program/frame_dispatcher.cpp,
// program/dadaraza_program.cpp) and the engine the others (engine/model_rebuild.cpp,
// engine/path_editing.cpp); their headers include this one, and the declarations stand here so
// that the lower rooms include nothing above them.
#pragma once

#include <cstdint>

// One step of the animator's undo ring, named `label`; false when it could not be written.
bool PushUndoStateForAddOns(const char* label);
// The frame menu's checks and the Undo and Redo texts (the frame's WM_INITMENU step).
void UpdateFrameMenuState();
// Sends the panels their refresh (5410), the path panel first.
void RefreshExportPanel();
// The 3D view built again when it is shown, else marked stale.
void RebuildView3DIfVisible();
// The paths, counted among the selected ones (selectedOnly), else the active ones (activeOnly),
// else all; with matchName only those named `name` exactly. 0 without a design.
int32_t CountAnimationPaths(bool selectedOnly, bool activeOnly, bool matchName, const char* name);
