// Carcassa's undo ring: the engine's ring on Carcassa's own files, snapshots of the whole design in
// "\PlugIns\Carcassa\Data\CarcassaData<n>.dat" below the program folder, 25 slots, no rescue
// record. Every push marks the design changed (the close question reads it), recorded or not.
#pragma once

#include "files/undo_ring.h"

extern const UndoProfile kCabinetUndoProfile;
extern UndoRing CabinetUndoRing;

void PushUndoStateForCabinet(const char* label);
void UndoLastActionForCabinet();
void RedoLastActionForCabinet();
// The snapshot of the active design to the path, or the path read into it (the design as it was
// when the snapshot is damaged or lacks one of the house's floors); true on success.
bool StoreUndoSnapshotForCabinet(const char* path);
bool RestoreUndoSnapshotForCabinet(const char* path);
// What Carcassa made for itself goes when it ends normally: the snapshots, the records beside
// them and the folders made for them while they are empty. The files it was given stay.
void RemoveUndoSnapshotsForCabinet();
