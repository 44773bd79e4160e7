#include "core/custom_model.h"

#include "core/group.h"
#include "core/object.h"

bool IsCustomModelObject(const ObjectRecord* object) {
  return IsMeshGroup(FindOutermostGroup(const_cast<ObjectRecord*>(object)));
}
