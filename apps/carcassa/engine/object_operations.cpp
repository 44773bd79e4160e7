/*
 * Runs the engine's two dispatchers with Carcassa's profile in force for the length of one call,
 * then puts the caller's profile back.
 */
#include "apps/carcassa/engine/object_operations.h"

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/design.h"
#include "core/records/operation_dispatch.h"
#include "core/program/profile_scope.h"

void ApplyOperationToObjectForCabinet(ObjectRecord* object, bool selectedOnly, int32_t operation,
                                      const void* operand) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ApplyOperationToObject(object, selectedOnly, operation, operand);
}

int ApplyEditToObjectForCabinet(ObjectRecord* object, int32_t operation, const void* operand) {
  if (!object || !ActiveDesign) return 0;
  ScopedProgramProfile cabinet(CarcassaProfile());
  ApplyEditToObject(object, operation, operand);
  // Also 1 for an edit Carcassa lacks: 5431 leaves the object unchanged.
  return 1;
}
