#include "files/undo_push.h"

#include "core/design.h"

#include <cstring>

char LastUndoLabel[64] = "";
int32_t UndoStepCount = 0;

// The snapshot ring is not written yet: the step is counted and its label kept.
void PushUndoState(const char* label) {
  if (!label || !*label || !ActiveDesign) return;
  std::strncpy(LastUndoLabel, label, sizeof LastUndoLabel - 1);
  LastUndoLabel[sizeof LastUndoLabel - 1] = '\0';
  ++UndoStepCount;
}
