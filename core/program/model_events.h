// What the model tells the program above it. The model never calls a pane, a view or a window:
// when a design is replaced, objects change, an object is about to be freed, the selection or
// the settings change, or the user must be told something, it raises one of these events. Each
// program fills the record at start-up (the editor repaints its panes, rebuilds its 3D items and
// shows its boxes); until then every event does nothing, so the model runs on its own.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct DesignRecord;
struct ObjectRecord;

// Why the active design's contents were replaced as a whole.
enum class DesignReplacement : int32_t {
  kOpened = 1,    // a design file was read into it
  kUndone = 2,    // an undo or redo step's snapshot was read back
  kRescued = 3,   // a rescued snapshot was read at start-up
  kPasted = 4,    // the copy buffer was pasted into it
  kCreated = 5,   // a new design
  // An undo or redo snapshot was refused after its reading had begun: the design is as it was,
  // but what the reading touched on the way (the view of the floors read) is shown again.
  kRestoreRefused = 6,
};

// What an object change asks of the views (bits, combined).
enum ObjectChange : uint32_t {
  kChangeRepaintPlan = 1u << 0,    // the plan must repaint
  kChangeUpdate3D = 1u << 1,       // the object's 3D items are rebuilt when the 3D view is shown
  kChangeRebuild3D = 1u << 2,      // the object's 3D items are rebuilt now
  kChangeRebuildTree3D = 1u << 3,  // the 3D items of the object and its children are rebuilt
  kChangeProperties = 1u << 4,     // the properties pane shows the new values
};

struct ModelEvents {
  // The design's contents were replaced; the program refreshes everything that shows it.
  void (*designReplaced)(DesignRecord* design, DesignReplacement why);
  // One object (or, with null, the active design as a whole) changed as `what` says.
  void (*objectsChanged)(ObjectRecord* object, uint32_t what);
  // The object is about to be freed: whatever refers to it lets go (its 3D items, say).
  void (*objectFreeing)(ObjectRecord* object);
  // The active design's selection changed.
  void (*selectionChanged)();
  // The active design's settings (units, scale, display) changed.
  void (*settingsChanged)(DesignRecord* design);
  // The user must be told something, or asked: caption, text and MB_ flags, as MessageBox takes
  // them; returns the button chosen.
  int (*message)(const char* caption, const char* text, UINT type);
  // Asked before the active design's contents are replaced (`why` as the replacement will say):
  // false when the program cannot show the result now, and the model then leaves the design
  // alone. By default the answer is yes.
  bool (*mayReplaceDesign)(DesignReplacement why);
  // A long step (a snapshot written or read, many parts regenerated) begins (true) or ends (false): the program
  // may show that it is busy. Calls nest in pairs.
  void (*busy)(bool begins);
  // A long step made some progress (a 3D item was built): the program may move its busy animation.
  void (*busyTick)();
};

// The record in force. Programs assign their handlers at start-up; tests may replace any step
// and restore the record afterwards.
ModelEvents& TheModelEvents();
// Every step back to its default: nothing is done, and a message goes to the platform's MessageBox
// without an owner (logged, answered by a responder or with its default button).
void ResetModelEvents();

// The model raises its events through these.
void RaiseDesignReplaced(DesignRecord* design, DesignReplacement why);
void RaiseObjectsChanged(ObjectRecord* object, uint32_t what);
void RaiseObjectFreeing(ObjectRecord* object);
void RaiseSelectionChanged();
void RaiseSettingsChanged(DesignRecord* design);
int RaiseMessage(const char* caption, const char* text, UINT type);
bool MayReplaceDesign(DesignReplacement why);
void RaiseBusy(bool begins);
void RaiseBusyTick();

// Busy for the length of a scope.
class BusyScope {
 public:
  BusyScope() { RaiseBusy(true); }
  ~BusyScope() { RaiseBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};
