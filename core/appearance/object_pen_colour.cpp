#include "core/appearance/object_pen_colour.h"

#include <bit>
#include <cstdint>

#include "core/records/design.h"
#include "core/records/object.h"

void GetObjectPenColor(const ObjectRecord* object, RGB16* out) {
  if (!out) return;
  *out = {0, 0x4040, 0x8888};
  const DesignSettings* s = ActiveSettings();
  if (!s || !object) return;
  if (object->kind == ObjectKind::Wall && object->planCategories != PlanLandscape) {
    *out = s->planColours[1];
    return;
  }
  const uint32_t mask = static_cast<uint32_t>(object->planCategories);
  if (mask != 0 && (mask & (mask - 1)) == 0 && mask <= PlanDetail) {
    *out = s->planColours[std::countr_zero(mask)];
    return;
  }
  // The plan's pen colour is the settings' foreground colour.
  *out = s->ForegroundColor;
}
