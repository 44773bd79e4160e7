// The undo ring: every completed edit of the active design is kept as a complete snapshot in
// one of a ring of numbered files, and Undo and Redo read the neighbouring snapshot back. The
// program records the newest slot in its preferences after every step, so that the next start
// can rescue the design of a run that did not end normally.
//
// One ring routine serves every program of the suite: a program describes its files, its
// capacity, its snapshot writer and reader and whether it keeps a rescue marker in an
// UndoProfile, and runs the routines on its own UndoRing.
//
// Snapshots are written the way designs are saved: built whole in memory and put in place only
// when complete, so a failed write (a full disk) never replaces a good snapshot. A snapshot is
// checked when it is read: one that ends early or whose sections do not reach their end tags
// is refused, and the design stays as it was.
#pragma once

#include "files/design_stream.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kDefaultUndoCapacity = 25;
inline constexpr int32_t kMaxUndoCapacity = 50;
inline constexpr int32_t kUndoLabelCount = 52;
inline constexpr int32_t kUndoLabelSize = 64;  // 63 characters and the NUL

// The messages of the rings and of the files kept beside them, shown (localised) with the
// program's caption, an exclamation mark, task-modal.
inline constexpr const char* kUndoStoreErrorText =
    "An error was encountered while attempting to store the Undo state.  Your hard disk may be full.";
inline constexpr const char* kUndoRestoreErrorText =
    "An error was encountered while attempting to restore the Undo state.  Your hard disk may be full.";
inline constexpr const char* kUndoResetErrorText =
    "An error was encountered while attempting to restore the Undo state.  The error occurred while attempting to "
    "reset the database.";
void ShowUndoWarning(const char* text);

struct UndoProfile {
  // Slot n is the file base folder + stem + n (decimal) + extension. A null name is the running
  // program's (CurrentProgramProfile(): undoSnapshotStem, undoSnapshotExtension, undoBackupName).
  const char* snapshotStem;
  const char* snapshotExtension;
  // The single backup state below the base folder.
  const char* backupName;
  int32_t defaultCapacity;
  // Whether every step records the current slot in the preferences ([State] Rescue).
  bool recordsRescue;
  // The folder the file names are below (no trailing separator); null or empty: no files are
  // kept and the ring only counts.
  const char* (*baseFolder)();
  // Write the active design to the path, or read the path into it; false on failure (having
  // shown their own messages, if any).
  bool (*writeSnapshot)(const char* path);
  bool (*readSnapshot)(const char* path);
  // A program with a model of its own (not the editor's design) says whether one is open; the
  // editor's design, its modified value and its change events are then left alone. Null: the
  // editor's active design.
  bool (*hasDesign)() = nullptr;
  // Whether a step whose snapshot is the same as the current slot's is left out (the command
  // changed nothing). A program whose callers decide that themselves records every push, its
  // snapshot written straight to its slot: its writer must replace the file whole or not at all.
  bool skipsUnchangedSteps = true;
  // A flag every push clears first, recorded or not: the program's "the last operation changed
  // the model", which its callers read to decide whether to push at all.
  uint8_t* changedFlag = nullptr;
  // The snapshot the design just read by `readSnapshot` would write, made without writing the
  // design whole (from the bytes just read); false when it cannot be had so, and the ring then
  // writes the design. Null: always written.
  bool (*settledSnapshot)(std::string* bytes) = nullptr;
  // A file the program keeps beside each snapshot (the snapshot's path with this added), which
  // goes with the snapshots when they are removed; none when null.
  const char* companionSuffix = nullptr;
};

// A folder the snapshots of a ring were written below: the base folder of their file names, the
// folder they went to (the system's path) and the outermost folder made for it (empty when it was
// there already).
struct UndoSnapshotFolderUse {
  std::string base, disk, made;
};

// The main program's profile: the program profile's snapshot and backup names under the snapshot
// folder, 25 levels, rescue recorded.
extern const UndoProfile kDesignUndoProfile;
// The folder of the main program's snapshots: start-up sets the program folder. Until then (and
// after null or "") no snapshot file is written or read.
void SetUndoSnapshotFolder(const char* folder);
const char* UndoSnapshotFolder();

struct UndoRing {
  const UndoProfile* profile = &kDesignUndoProfile;
  bool enabled = true;
  int32_t capacity = kDefaultUndoCapacity;  // slots 1..capacity
  int32_t first = -1;                       // oldest slot kept, -1 when empty
  int32_t last = -1;                        // newest slot that can be redone to
  int32_t current = -1;                     // the slot that matches the design now
  // labels[k] names the step that leads from the snapshot of slot k to the next one.
  char labels[kUndoLabelCount][kUndoLabelSize] = {};
  // cameraSteps[k]: that step moved the 3D camera. Undoing or redoing any other step leaves the
  // camera where the user put it.
  bool cameraSteps[kUndoLabelCount] = {};
  bool suppress = false;  // set while a rescue is restored: no step is recorded
  // Set while a dispatcher that records the steps itself runs a command: the steps the command
  // asks for are counted in `heldSteps`, not recorded (a reset still records its first step).
  bool held = false;
  int32_t heldSteps = 0;
  // The design as an undo or redo left it, written again: reading a snapshot settles a few
  // values (the id counters go on from where they were, builders fill in what they derive),
  // so the next step compares against these bytes rather than the slot's. Kept for
  // `settledSlot` only.
  std::string settledSnapshot;
  int32_t settledSlot = 0;
  // The first snapshot of a design just opened (in `settledSnapshot`, for slot 1) is made but not
  // yet in its slot: WritePendingUndoBase puts it there.
  bool basePending = false;
  // `settledSnapshot` holds the opened file's floors as they were read, which a write of the
  // design does not give again where the reader put a stored value right: FinishOpenedDesignUndo
  // writes the design in its place once nothing can have changed it.
  bool settledFromFile = false;
  // Where the snapshot of `viewBytesSlot` holds what only shows the design (the selection, the
  // floors and plans shown and worked on: the ranges its writer noted). An edit that changes
  // nothing else records no step.
  std::vector<StreamRange> viewBytes;
  int32_t viewBytesSlot = 0;
  // The folders the snapshots went to, for a program that takes them away when it ends.
  std::vector<UndoSnapshotFolderUse> usedFolders;
};

// The main program's ring; it always describes the active design.
extern UndoRing ActiveUndoRing;

// ----- the ring routines, for any program's ring -----
// Slots from `from` to `to`, both counted, stepping forward with wrap-around after the
// capacity; 0 when either is not a slot of the ring.
int32_t CountUndoRingSpan(const UndoRing& ring, int32_t from, int32_t to);
// The capacity the ring works with: 1 to 50 (a larger value counts as 50).
int32_t UndoCapacity(const UndoRing& ring);
// The path of a slot's snapshot (empty when the profile keeps no files or the slot is none). The
// names are the profile's as they are for the first running process that uses them below the
// folder; a process that comes while it runs has names of its own, with its process id after the
// stem ("animData.4711.3.dat"), so that two running programs never share a snapshot.
const char* UndoSnapshotPath(const UndoRing& ring, int32_t slot);
// Whether the ring's snapshots are the ones a rescue reads: its program records rescues, and no
// other running process had the profile's names below the ring's folder first.
bool KeepsRescueSnapshots(const UndoRing& ring);
// Writes the rescue marker of the preferences ([State] Rescue) when the ring keeps the rescue
// snapshots; a process with names of its own leaves the marker to the one that has them.
void SaveRescueStateFor(const UndoRing& ring, int32_t slot);
// When enabled: clears the labels, empties the ring and records the first snapshot with the
// label " ". The design's modified value is kept.
void ResetUndoRing(UndoRing& ring);
// The ring as a new one, with the memory its settled snapshot held given back (an empty ring
// assigned over it keeps that string's buffer, as large as a snapshot of the design).
void ForgetUndoRing(UndoRing& ring);
// Records a snapshot after an edit (labels are cut to 63 characters); true when a step was
// recorded. Nothing while suppressed, disabled, without a label or without an active design, and
// nothing when the design is the same as in the current slot (the command changed nothing): what
// only shows the design (the selection, the floors and plans shown and worked on) is no change,
// so a click that only selects, or a look at another floor, leaves the redo as it was.
bool PushUndoState(UndoRing& ring, const char* label);
// ResetUndoRing for a design just read from the design file at `path`, with the first snapshot
// off the user's way: it is made now, in memory, and from the file's own floors and objects when
// the file is of the current version (they are what a write of the floors would give), but only
// put in its slot by WritePendingUndoBase, which the program calls once the opened design is on
// the screen and which the ring calls itself before it records, takes back or gives up a step.
// Until then the preferences name no snapshot to rescue: the file on the disk is the design.
void ResetUndoRingAfterOpen(UndoRing& ring, const char* path);
// Puts a pending first snapshot in its slot and names it for a rescue; true when none is
// pending afterwards (false when it could not be written: undo is then off, as after any
// snapshot that could not be stored).
bool WritePendingUndoBase(UndoRing& ring);
// What waits until the opened design is on the screen, and nothing has changed it yet: the design
// as a write of it gives it becomes what the next step is compared with (where the file's floors
// were not that), and the pending first snapshot goes down.
void FinishOpenedDesignUndo(UndoRing& ring);
// The same for a command whose change is how the design is worked on (the working elevation the
// user sets): a step whenever the snapshot differs at all.
bool PushViewUndoState(UndoRing& ring, const char* label);
// The same for a command that moves the 3D camera: its undo and redo take the camera back too.
bool PushCameraUndoState(UndoRing& ring, const char* label);
void UndoLastAction(UndoRing& ring);
void RedoLastAction(UndoRing& ring);
// Deletes this process's snapshot files of the ring (every slot a ring of any capacity may have
// written, and the scratch snapshot) below its base folder, or below `baseFolder` where one is
// given, gives up its claim on their names, and empties the ring: for a program whose snapshots
// serve no rescue, when it ends normally. Another running program's snapshots stay.
void RemoveUndoSnapshots(UndoRing& ring, const char* baseFolder = nullptr);
// For a program whose snapshots serve no rescue and which takes them away when it ends normally:
// its base folder routine hands over each base folder it gives out with the folder the snapshots
// go to below it (both in the program's path form). The folder is made when missing, and the
// ring remembers the two with the outermost folder it had to make. True when the folder exists.
bool UseUndoSnapshotFolder(UndoRing& ring, const std::string& baseFolder, const std::string& folder);
// Deletes the snapshots (and the files beside them) below every base folder the ring was handed
// (a program's home can change during a run), then the folders made for them, innermost first,
// each only while it is empty and never one that was there before; empties the ring when it had
// written any.
void RemoveUndoSnapshotsAndFolders(UndoRing& ring);
// The labels the Edit menu offers: the step Undo takes back, the step Redo makes again; null
// when there is none.
const char* UndoStepLabel(const UndoRing& ring);
const char* RedoStepLabel(const UndoRing& ring);

// ----- the running program's ring (the profile's, else ActiveUndoRing) -----
UndoRing& ProgramUndoRing();
void ResetUndoRing();
void ResetUndoRingAfterOpen(const char* path);
bool WritePendingUndoBase();
void FinishOpenedDesignUndo();
// Also keep the label in LastUndoLabel and count the step in UndoStepCount (files/undo_push.h).
void PushUndoState(const char* label);
void PushViewUndoState(const char* label);
void PushCameraUndoState(const char* label);
void UndoLastAction();
void RedoLastAction();
int32_t CountUndoRingSpan(int32_t from, int32_t to);

// The design snapshot: exactly a design file of the current version. The writer leaves the
// design's modified value alone; the reader keeps the design window, its texture table, the plan
// zoom and the zoom values, and marks the design modified. The reader asks MayReplaceDesign
// first; a snapshot taken raises "design replaced" once (kUndone; kRescued for a rescue), one
// refused after its reading began raises kRestoreRefused. Both tell the program that they are
// busy for their length.
bool WriteDesignSnapshot(const char* path);
bool ReadDesignSnapshot(const char* path);
// What WriteDesignSnapshot would write of the design ReadDesignSnapshot just read: its floors
// and objects as the snapshot brought them (the reader's rebuilds give a design back what its
// snapshot holds), everything around them written from the design now (the settings the reader
// kept, the id counters, the add-on data it kept). False when no snapshot was just read whole.
bool SettledDesignSnapshot(std::string* bytes);

// "\Data\BackUpState.dat" under the snapshot folder, for operations that may have to be taken
// back. False without a snapshot folder.
bool SaveBackupState();
bool RestoreBackupState();

// ----- crash rescue at start-up -----
// The slot the preferences name when the last run did not end normally: a value from 1 to 50;
// 0 for a normal end (-1), for every value that names no slot, and while another running
// instance has the snapshots (the marker is then its own).
int32_t PendingRescueSlot();
// When a slot is pending: tells the user, lets `createDesign` make a new design active (with the
// ring suppressed meanwhile) and restores the slot's snapshot into it; a snapshot that cannot be
// restored is reported as damaged. False when there was nothing to rescue or no design could be
// made; true when a rescue was attempted.
bool RescuePreviousSession(bool (*createDesign)());
