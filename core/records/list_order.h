// Moving the selected items of an ordered list one place up or down, as the organizer dialogs
// do with their arrows: each selected item swaps with its neighbour in the direction of travel,
// walking from that end; an unbroken run of selected items already at that end stays where it
// is, and when that run is the whole list nothing moves.
#pragma once

#include <utility>
#include <vector>

// `selected` has one flag per item (shorter is padded with false); on return it marks the moved
// items at their new places (the run that stayed is no longer marked; with nothing moved it stays
// as it was).
template <typename T>
void MoveSelectedItems(std::vector<T>& items, std::vector<bool>& selected, bool up) {
  const int count = static_cast<int>(items.size());
  selected.resize(items.size());
  int run = 0;
  if (up)
    while (run < count && selected[run]) ++run;
  else
    while (run < count && selected[count - 1 - run]) ++run;
  if (run == count) return;
  std::vector<bool> after(items.size());
  if (up) {
    for (int i = run; i < count; ++i)
      if (selected[i]) std::swap(items[i - 1], items[i]), after[i - 1] = true;
  } else {
    for (int i = count - 1 - run; i >= 0; --i)
      if (selected[i]) std::swap(items[i + 1], items[i]), after[i + 1] = true;
  }
  selected = after;
}
