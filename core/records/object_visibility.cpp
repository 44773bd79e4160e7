/*
 * Decides which objects a plan view shows and which ones it works on by testing plan category
 * bits, and turns an object's line width into a pen width in whole pixels. The functions keep no
 * state of their own, but the pen width also depends on the global print state and, with the flag,
 * on the plan zoom. A null object is neither shown nor part of a plan.
 */
#include "core/records/object_visibility.h"

#include <cstdint>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/print_state.h"

bool IsObjectShown(const ObjectRecord* object, uint32_t visiblePlans) {
  if (!object) return false;
  // An animation path shows whatever plans are shown.
  if (object->kind == ObjectKind::AnimationPath) return true;
  uint32_t mask = static_cast<uint32_t>(object->planCategories);
  // A shared bit settles the matter for the remaining kinds; what follows only adds plans for
  // walls, doors and windows.
  if (mask & visiblePlans) return true;
  const uint32_t buildingPlans = PlanFloor | PlanElectrical | PlanPlumbing | PlanHVAC;
  if (object->kind == ObjectKind::Wall) {
    if (visiblePlans & buildingPlans) return true;
    return object->subtype == kSubtypeExteriorWall && (mask & PlanFoundation) && (visiblePlans & PlanFoundation);
  }
  if (object->kind == ObjectKind::Door || object->kind == ObjectKind::Window)
    return (visiblePlans & buildingPlans) != 0;
  return false;
}

bool IsObjectOfPlan(const ObjectRecord* object, uint32_t planBit) {
  if (!object) return false;
  const uint32_t mask = static_cast<uint32_t>(object->planCategories);
  if (mask & planBit) return true;
  if (!(planBit & PlanFloor)) return false;
  if (object->kind == ObjectKind::Wall) return mask != PlanLandscape;
  return object->kind == ObjectKind::Door || object->kind == ObjectKind::Window;
}

int16_t GetObjectPenWidth(const ObjectRecord* object, bool zoom) {
  if (!object) return 1;
  const float width = object->width;
  // The negated test also catches a NaN width, which fails both comparisons and gives 0.
  if (!(width > 0.0f)) return width < -0.1f ? 1 : 0;
  float pixels = zoom ? ScaleToScreen(width) : width;
  if (PlanPrintState.printing) pixels *= PlanPrintState.factorX;
  // A width read from an imported or damaged file can be any size: the pen never exceeds
  // what a pen width can hold.
  const float limit = static_cast<float>(INT16_MAX);
  // Tested before the cast, since converting a float beyond the int16_t range is undefined. The
  // negation sends a NaN product to the limit as well.
  if (!(pixels + 0.5f < limit)) return INT16_MAX;
  const auto rounded = static_cast<int16_t>(pixels + 0.5f);
  return rounded < 1 ? int16_t{1} : rounded;
}

void HalvePenWidthOffset(int16_t penWidth, int32_t* x, int32_t* y) {
  if (penWidth < 2) return;
  if (x) *x = -(penWidth / 2);
  if (y) *y = -(penWidth / 2);
}
