#include "files/undo_push.h"

#include "core/design.h"
#include "files/undo_ring.h"

#include <cstdio>

char LastUndoLabel[64] = "";
int32_t UndoStepCount = 0;

// The program's entry: the step goes into the running program's ring.
void PushUndoState(const char* label) {
  if (!PushUndoState(ProgramUndoRing(), label) || !*label) return;
  std::snprintf(LastUndoLabel, sizeof LastUndoLabel, "%s", label);
  ++UndoStepCount;
}
