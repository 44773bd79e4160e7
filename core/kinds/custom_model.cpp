/*
 * Finds the object's outermost group and asks whether it is a mesh group.
 */
#include "core/kinds/custom_model.h"

#include "core/records/group.h"
#include "core/records/object.h"

bool IsCustomModelObject(const ObjectRecord* object) {
  return IsMeshGroup(FindOutermostGroup(const_cast<ObjectRecord*>(object)));
}
