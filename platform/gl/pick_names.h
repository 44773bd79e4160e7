// GL selection names for render items. A selection name holds 32 bits and an item's address
// does not fit, so items get names from a table: stable per item until released, never 0
// (0 stands for "no item"), with 1 kept for the ground.
#pragma once

#include <cstdint>

constexpr uint32_t kGroundPickName = 1;

// The item's name, handed out on first use; null gives 0.
uint32_t PickNameFor(const void* item);
// The item named, or null for 0, the ground and names not handed out.
void* ItemForPickName(uint32_t name);
// Forgets one item's name (it may be handed out again later) or every name.
void ReleasePickName(uint32_t name);
// Forgets the item's name, if it has one (an item about to be freed).
void ReleaseItemPickName(const void* item);
void ClearPickNames();
// Where counting goes on (after a clear it starts again at 2); lets tests reach the wrap.
void SeedPickNames(uint32_t next);
