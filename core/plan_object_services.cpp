#include "core/plan_object_services.h"

#include "core/command_ids.h"
#include "core/object.h"

// The plan's text boxes are not built yet.
void EnforceTextBoxMinimumSize(ObjectRecord*) {}

int32_t* LineStyleWord(ObjectRecord* object) {
  if (!object || !object->kindData || object->kind < ObjectKind::FirstLineLike ||
      object->kind > ObjectKind::LastLineLike)
    return nullptr;
  return &static_cast<LinkedLabelData*>(object->kindData)->values[0];
}

void SetDimensionEndStyle(ObjectRecord* object, int32_t command) {
  int32_t* style = LineStyleWord(object);
  if (!style) return;
  // Bits 0-6 hold the end mark alone; the higher bits are other line options.
  *style &= ~0x7F;
  if (command >= kCmdDesignEndFilledArrow && command <= kCmdDesignEndCircle)
    *style |= 1 << (command - kCmdDesignEndFilledArrow);
}
