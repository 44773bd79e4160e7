/*
 * Climbs an object's parent links to its outermost group and compares that group's id with a
 * tool's.
 */
#include "core/records/addon_tool_groups.h"

#include "core/records/object.h"

static const ObjectRecord* TopGroup(const ObjectRecord* o) {
  // The depth cap ends the climb even if parent links form a loop.
  int32_t depth = 0;
  while (o && o->parent && depth++ < kMaxChildObjects) o = o->parent;
  return o;
}

static bool MadeByTool(const ObjectRecord* o, int32_t toolId) {
  const ObjectRecord* top = TopGroup(o);
  // An object without a parent is its own top and never matches.
  return top && top != o && top->kind == ObjectKind::Group && top->groupId == toolId;
}

bool IsSymbolToolGroup(const ObjectRecord* object) { return MadeByTool(object, 123); }
bool IsDetailToolGroup(const ObjectRecord* object) { return MadeByTool(object, 117); }
