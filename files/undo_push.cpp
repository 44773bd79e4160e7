#include "files/undo_push.h"

#include "core/design.h"
#include "files/undo_ring.h"

#include <cstdio>

char LastUndoLabel[64] = "";
int32_t UndoStepCount = 0;

// The main program's entry: the step goes into the program's ring.
void PushUndoState(const char* label) {
  if (!PushUndoState(ActiveUndoRing, label) || !*label) return;
  std::snprintf(LastUndoLabel, sizeof LastUndoLabel, "%s", label);
  ++UndoStepCount;
}
