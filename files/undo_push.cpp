/*
 * Pushes each step into the running program's ring and notes its label and count only when the
 * ring took it.
 */
#include "files/undo_push.h"

#include "core/records/design.h"
#include "files/undo_ring.h"

#include <cstdio>

char LastUndoLabel[64] = "";
int32_t UndoStepCount = 0;

namespace {

void Note(bool recorded, const char* label) {
  // The ring refuses a null label, so testing `recorded` first keeps null from being dereferenced.
  if (!recorded || !*label) return;
  // Keeps at most 63 characters and the terminator.
  std::snprintf(LastUndoLabel, sizeof LastUndoLabel, "%s", label);
  ++UndoStepCount;
}

}  // namespace

// The program's entries: the step goes into the running program's ring.
void PushUndoState(const char* label) { Note(PushUndoState(ProgramUndoRing(), label), label); }
void PushViewUndoState(const char* label) { Note(PushViewUndoState(ProgramUndoRing(), label), label); }
void PushCameraUndoState(const char* label) { Note(PushCameraUndoState(ProgramUndoRing(), label), label); }
