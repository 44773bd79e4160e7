/*
 * Two hash maps, each the inverse of the other, tie item addresses to names, and both live in one
 * table made on first use. Naming an item and releasing it change both maps together, so lookups
 * in the two directions agree. Nothing here locks, so callers keep to one thread at a time.
 */
#include "platform/gl/pick_names.h"

#include <unordered_map>

namespace {

struct PickNames {
  std::unordered_map<const void*, uint32_t> byItem;
  std::unordered_map<uint32_t, const void*> byName;
  uint32_t next = kGroundPickName + 1;
};

PickNames& Table() {
  static PickNames table;
  return table;
}

}  // namespace

uint32_t PickNameFor(const void* item) {
  if (!item) return 0;
  PickNames& table = Table();
  auto found = table.byItem.find(item);
  if (found != table.byItem.end()) return found->second;
  // Names count up and wrap past the reserved ones, skipping names still in use.
  while (table.next <= kGroundPickName || table.byName.count(table.next)) ++table.next;
  // Taking 0xFFFFFFFF leaves the counter at 0, which the loop above skips on the next call.
  const uint32_t name = table.next++;
  table.byItem.emplace(item, name);
  table.byName.emplace(name, item);
  return name;
}

void* ItemForPickName(uint32_t name) {
  PickNames& table = Table();
  auto found = table.byName.find(name);
  return found == table.byName.end() ? nullptr : const_cast<void*>(found->second);
}

void ReleasePickName(uint32_t name) {
  PickNames& table = Table();
  auto found = table.byName.find(name);
  if (found == table.byName.end()) return;
  // The item's entry goes first, since its key is read through the iterator that the next line
  // invalidates.
  table.byItem.erase(found->second);
  table.byName.erase(found);
}

void ReleaseItemPickName(const void* item) {
  PickNames& table = Table();
  auto found = table.byItem.find(item);
  if (found == table.byItem.end()) return;
  table.byName.erase(found->second);
  table.byItem.erase(found);
}

void ClearPickNames() {
  PickNames& table = Table();
  table.byItem.clear();
  table.byName.clear();
  table.next = kGroundPickName + 1;
}

void SeedPickNames(uint32_t next) { Table().next = next; }
