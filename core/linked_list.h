// Appending to the doubly linked lists (prev/next) that chain the model's heap records.
#pragma once

#include <cstdint>

// Appends `item` at the end of the list starting at `head`; false (nothing linked) when the list
// already holds `limit` records.
template <typename T>
bool AppendLinked(T*& head, T* item, int32_t limit) {
  T* last = head;
  int32_t count = last ? 1 : 0;
  while (last && last->next) {
    last = last->next;
    if (++count >= limit) return false;
  }
  if (count >= limit) return false;
  item->prev = last;
  item->next = nullptr;
  if (last)
    last->next = item;
  else
    head = item;
  return true;
}
