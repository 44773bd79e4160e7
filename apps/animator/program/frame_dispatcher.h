// The animator's commands over the editor's dispatcher: its own handlers, the ids that run without
// a design, its menu's checks and Undo and Redo texts, its edit keys, the interrupt checks of its
// loops, its undo ring and the light fixtures of a received design.
#pragma once

#include <cstdint>

#include "apps/animator/files/animator_stream.h"
#include "apps/animator/files/frame_requests.h"
#include "files/undo_ring.h"
#include "platform/wintypes.h"

struct DesignSettings;
struct LayerRecord;

// Installs the animator's handlers over the editor's (the profile's command step).
void RegisterDadarazaFrameCommands();
// The commands that run without a design: Exit, New, Open, Close All, 5221 to 5223, the exchange
// read and 48000 to 48009.
bool DadarazaCommandRunsWithoutDesign(int command);

// UpdateFrameMenuState and PushUndoStateForAddOns: files/frame_requests.h.
// The design window's title by the settings' title mode.
void UpdateDocumentTitle(DesignSettings* settings);

// The keyboard handler of every animator window: Delete and Backspace delete the selection, the
// arrows nudge it, each an undo step.
void HandleEditKeys(WPARAM key, LPARAM lParam);
// The typed-word tracker the keys pass through first.
void TrackTypedWord(WPARAM key);

// The checks of the animator's loops (services/input_polling.h): the first waiting message of any
// kind; true for a press or key of the check's kinds.
bool CheckUserInterruptForAddOns(MSG* msg);
bool CheckUserInterruptIgnoringTabForAddOns(MSG* msg);
bool CheckUserInterruptNoDoubleClickForAddOns(MSG* msg);
bool CheckUserInterruptMouseOnlyForAddOns(MSG* msg);

// Frees the objects of the floor (the floor record stays for FreeLayer).
void FreeLayerObjects(LayerRecord* floor);
// The light fixtures of a received design with values out of range: switched on at their
// defaults.
void NormaliseReceivedLights();

// The animator's undo ring: its snapshots below "\plugins\Davurezi\Data" of the home folder.
extern UndoRing DadarazaUndoRing;
void ResetUndoRingForDadaraza();
// What the animator made for itself goes when it ends normally: its undo snapshots, and the
// folders it made for them while they are empty. The files it was given stay.
void RemoveAnimatorTemporaryFiles();
void UndoLastActionForAddOns();
void RedoLastActionForAddOns();
// The snapshots: WriteDadarazaSnapshot and ReadDadarazaSnapshot (files/animator_stream.h).
