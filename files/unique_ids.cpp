#include "files/unique_ids.h"

#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"

namespace {

template <typename Visit>
bool AnyObject(const ObjectRecord* first, Visit&& visit) {
  for (const ObjectRecord* o = first; o; o = o->next)
    if (visit(o) || AnyObject(o->firstChild, visit)) return true;
  return false;
}

template <typename Visit>
bool AnyObjectOfDesign(Visit&& visit) {
  for (const LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    if (AnyObject(layer->firstObject, visit)) return true;
  return false;
}

int32_t Unique(int32_t id, int32_t* counter, bool taken) {
  if (id != 0 && !taken && id < *counter) return id;
  if (*counter < 1) *counter = 1;
  return *counter == INT32_MAX ? INT32_MAX : (*counter)++;
}

}  // namespace

int32_t GetUniqueObjectId(int32_t id) {
  DesignSettings* s = ActiveSettings();
  if (!s) return id;
  bool taken = id != 0 && AnyObjectOfDesign([id](const ObjectRecord* o) { return o->objectId == id; });
  return Unique(id, &s->nextObjectId, taken);
}

int32_t GetUniquePointId(int32_t id) {
  DesignSettings* s = ActiveSettings();
  if (!s) return id;
  bool taken = id != 0 && AnyObjectOfDesign([id](const ObjectRecord* o) {
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (p->pointId == id) return true;
    return false;
  });
  return Unique(id, &s->nextPointId, taken);
}
