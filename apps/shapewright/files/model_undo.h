// The modeller's undo: the engine's ring of snapshot files under the modeller's profile. After
// every change a caller wants undoable the whole model is written as an object file to the next
// slot, "\Data\ShapewrightData<n>.dat" in the program folder; Undo and Redo read the neighbouring
// slot back in place of the model. Up to 50 levels (50 at start), no rescue record, and every
// push is recorded: the callers decide by OperationChangedFlag, which each push clears.
#pragma once

#include "files/undo_ring.h"

extern const UndoProfile kModellerUndoProfile;
extern UndoRing ModellerUndoRing;

// One undo step labelled `label` (cut to 63 characters); clears OperationChangedFlag first,
// whether a step is recorded or not.
void PushUndoStateForModeller(const char* label);
void UndoLastActionForModeller();
void RedoLastActionForModeller();
// The snapshots serve no rescue: when the modeller ends they go, with the "Data" folder when the
// modeller made it for them (and nothing else is in it).
void RemoveModellerUndoSnapshots();

// One snapshot of the active model; on failure the user is told ("...store the Undo state..."),
// undo is switched off and the previous file stays.
bool StoreModelUndoSnapshot(const char* path);
// Reads a snapshot into the active model (its zoom kept). False without a document, view or path,
// or when the file cannot be opened (no message: the ring tells the user) or is damaged; a model
// without layers cannot be reset ("...reset the database.") and switches undo off.
bool RestoreModelUndoSnapshot(const char* path);
// What the shell refreshes after a snapshot took the model's place (panes, the 3D view's faces,
// the window backgrounds); null: nothing.
extern void (*ModelSnapshotRestored)();
