// The doubly linked lists (prev/next) that chain the model's heap records.
//
// A list whose head lives in a record of the model (a floor's objects, an object's children and
// outline points) keeps a `ListEnd` beside its head: its last record and a count, so that
// appending neither walks the list to find its end nor counts it against its limit. The helpers
// below keep the end true as they link and unlink. Code that relinks records by hand may leave it
// behind; it is therefore checked before each use: the remembered record must still close the list
// (records linked behind it by hand are walked over and counted) and still be a member (`belongs`),
// otherwise the list is walked once from its head and the end found again. Whatever frees a record
// first drops it from the end it may be remembered in (`ForgetListEnd`).
//
// The count is never below the number of records in the list: every link through the helpers adds
// one, and an unlink takes one away only where the list is known. A list whose count reaches its
// limit is counted exactly before an append is refused, so refusals are as exact as a walk.
#pragma once

#include <climits>
#include <cstdint>

#ifdef CASARIX_CHECK_LIST_ENDS
#include <cstdio>
#include <cstdlib>
#endif

template <typename T>
struct ListEnd {
  T* last = nullptr;
  int32_t count = 0;
};

// Appends `item` at the end of the list starting at `head`, walking it; false (nothing linked)
// when the list already holds `limit` records. For lists that keep no end.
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

// Walks the list from its head and sets the end to what it finds; the walk stops at `limit`.
template <typename T>
T* RecountListEnd(T* head, ListEnd<T>& end, int32_t limit) {
  end = {};
  for (T* r = head; r && end.count < limit; r = r->next) {
    end.last = r;
    ++end.count;
  }
  return end.last;
}

// The last record of the list (null for an empty one), with the end made true for it.
template <typename T, typename Belongs>
T* FindListEnd(T* head, ListEnd<T>& end, int32_t limit, Belongs belongs) {
  if (!head) {
    end = {};
    return nullptr;
  }
  T* last = end.last;
  if (!last || end.count <= 0 || !belongs(last)) return RecountListEnd(head, end, limit);
  while (last->next && end.count < limit) {
    last = last->next;
    ++end.count;
  }
  end.last = last;
#ifdef CASARIX_CHECK_LIST_ENDS
  // The check build verifies the end against a walk each time it is used; a long list (a builder's
  // tens of thousands of parts) only at every 1024th use, so that the check stays linear enough.
  static thread_local uint32_t uses = 0;
  if (end.count >= 4096 && (++uses & 1023) != 0) return last;
  ListEnd<T> walked;
  RecountListEnd(head, walked, limit);
  if (walked.last != end.last || walked.count > end.count) {
    std::fprintf(stderr, "list end out of step: remembered %p (%d), walked %p (%d)\n", static_cast<void*>(end.last),
                 end.count, static_cast<void*>(walked.last), walked.count);
    std::abort();
  }
#endif
  return last;
}

// Links the chain from `first` to `last` (`count` records) behind `tail`, the list's last record
// (null for an empty list).
template <typename T>
void LinkChainBehind(T*& head, ListEnd<T>& end, T* tail, T* first, T* last, int32_t count) {
  first->prev = tail;
  last->next = nullptr;
  (tail ? tail->next : head) = first;
  end.last = last;
  end.count += count;
}

// Appends `item` at the end of the list; false (nothing linked) when it holds `limit` records.
template <typename T, typename Belongs>
bool AppendLinked(T*& head, ListEnd<T>& end, T* item, int32_t limit, Belongs belongs) {
  T* last = FindListEnd(head, end, limit, belongs);
  if (end.count >= limit) last = RecountListEnd(head, end, limit);
  if (end.count >= limit) return false;
  LinkChainBehind(head, end, last, item, item, 1);
  return true;
}

// Appends a chain of `count` records already linked among themselves (first->prev unused, last's
// next null) at the end of the list in one step: a builder that makes thousands of records links
// them as it goes and joins them all at once, or frees them all. The list has no limit here.
template <typename T, typename Belongs>
void AppendLinkedChain(T*& head, ListEnd<T>& end, T* first, T* last, int32_t count, Belongs belongs) {
  if (!first || !last || count <= 0) return;
  LinkChainBehind(head, end, FindListEnd(head, end, INT32_MAX, belongs), first, last, count);
}

// Links `item` first in the list.
template <typename T>
void PrependLinked(T*& head, ListEnd<T>& end, T* item) {
  item->prev = nullptr;
  item->next = head;
  if (head) {
    head->prev = item;
    ++end.count;
  } else {
    end = {item, 1};
  }
  head = item;
}

// Links `item` right after `after`, a member of the list.
template <typename T>
void InsertLinkedAfter(ListEnd<T>& end, T* after, T* item) {
  item->prev = after;
  item->next = after->next;
  if (after->next) after->next->prev = item;
  after->next = item;
  if (end.last == after) end.last = item;
  ++end.count;
}

// Drops `item`, about to be unlinked or freed, from the end that may remember it: the end moves to
// the record before it when that one is linked to it, else it is forgotten (found again by a walk).
// `member` says whether the item is known to be in this list, so that its count goes down.
template <typename T>
void ForgetListEnd(ListEnd<T>& end, const T* item, bool member) {
  if (end.last == item) end.last = item->prev && item->prev->next == item ? item->prev : nullptr;
  if (member && end.count > 0) --end.count;
}
