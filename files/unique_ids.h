// Ids for objects and points read into an open design: a stored id is kept only while no other
// object (or point) of the design has it and it lies below the design's counter.
#pragma once

#include <cstdint>

struct ObjectRecord;

int32_t GetUniqueObjectId(int32_t id);
int32_t GetUniquePointId(int32_t id);

// While a scope lives, the ids in use are looked up in an index of the active design made when it
// began (and kept up to date by the two calls above), so that reading many objects into a large
// design takes time in proportion to what is read. Objects taken out of the design meanwhile give
// their ids back through ForgetUniqueIds.
class UniqueIdScope {
 public:
  UniqueIdScope();
  ~UniqueIdScope();
  UniqueIdScope(const UniqueIdScope&) = delete;
  UniqueIdScope& operator=(const UniqueIdScope&) = delete;
};
void ForgetUniqueIds(const ObjectRecord* object);
