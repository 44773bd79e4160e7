/*
 * Decides whether a stored id can stay or gives way to the next counter value. Without a scope, a
 * nonzero id is checked by walking the floors of the active design; the outermost scope gathers
 * the ids into two hash sets once, and the lookups then test and extend those. Nested scopes share
 * that one index.
 */
#include "files/unique_ids.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"

#include <memory>
#include <unordered_set>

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

struct IdIndex {
  std::unordered_set<int32_t> objects;
  std::unordered_set<int32_t> points;
};
std::unique_ptr<IdIndex> Index;
int ScopeDepth = 0;

void AddIds(IdIndex& index, const ObjectRecord* first) {
  for (const ObjectRecord* o = first; o; o = o->next) {
    index.objects.insert(o->objectId);
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) index.points.insert(p->pointId);
    AddIds(index, o->firstChild);
  }
}

// Takes one object with its descendants and leaves its siblings, where AddIds takes a whole
// sibling list.
void RemoveIds(IdIndex& index, const ObjectRecord* o) {
  index.objects.erase(o->objectId);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) index.points.erase(p->pointId);
  for (const ObjectRecord* c = o->firstChild; c; c = c->next) RemoveIds(index, c);
}

// Zero asks for a new id. With the counter at 10, a free 7 stays 7, while 12 or a taken 7 becomes
// 10 and the counter moves to 11. At INT32_MAX the counter stands still, as raising it would
// overflow.
int32_t Unique(int32_t id, int32_t* counter, bool taken) {
  if (id != 0 && !taken && id < *counter) return id;
  if (*counter < 1) *counter = 1;
  return *counter == INT32_MAX ? INT32_MAX : (*counter)++;
}

}  // namespace

int32_t GetUniqueObjectId(int32_t id) {
  DesignSettings* s = ActiveSettings();
  if (!s) return id;
  if (Index) {
    const int32_t unique = Unique(id, &s->nextObjectId, id != 0 && Index->objects.count(id) > 0);
    // Recorded at once, so that a second object with the same stored id counts as a duplicate even
    // before the first is linked into the design.
    Index->objects.insert(unique);
    return unique;
  }
  bool taken = id != 0 && AnyObjectOfDesign([id](const ObjectRecord* o) { return o->objectId == id; });
  return Unique(id, &s->nextObjectId, taken);
}

int32_t GetUniquePointId(int32_t id) {
  DesignSettings* s = ActiveSettings();
  if (!s) return id;
  if (Index) {
    const int32_t unique = Unique(id, &s->nextPointId, id != 0 && Index->points.count(id) > 0);
    Index->points.insert(unique);
    return unique;
  }
  bool taken = id != 0 && AnyObjectOfDesign([id](const ObjectRecord* o) {
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (p->pointId == id) return true;
    return false;
  });
  return Unique(id, &s->nextPointId, taken);
}

UniqueIdScope::UniqueIdScope() {
  // The depth rises even when no index is made, which keeps the destructor's count balanced.
  if (ScopeDepth++ > 0 || !ActiveDesign) return;
  Index = std::make_unique<IdIndex>();
  for (const LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next) AddIds(*Index, layer->firstObject);
}

UniqueIdScope::~UniqueIdScope() {
  if (--ScopeDepth == 0) Index.reset();
}

void ForgetUniqueIds(const ObjectRecord* object) {
  if (Index && object) RemoveIds(*Index, object);
}
