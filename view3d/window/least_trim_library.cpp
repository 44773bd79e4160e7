/*
 * Supplies inert trim library calls and a working routine that sets point flags through an object
 * tree.
 */
#include "view3d/window/least_trim_library.h"

#include "core/object.h"
#include "core/outline.h"

uint8_t TrimLibraryShowsLowerTrims = 1;

// The trim library is not written yet: nothing is chosen, nothing attached.
void LoadTrimDefinition(ObjectRecord*, int32_t, WallSideRecord*) {}
std::string FindSelectedTrimPath() { return {}; }

// Overwrites all three flags, whatever they held; a null object is ignored.
void SetOutlinePointFlags(ObjectRecord* object, uint8_t mark, uint8_t selectable, uint8_t selected) {
  if (!object) return;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    p->mark = mark;
    p->selectable = selectable;
    p->selected = selected;
  }
  // Recursion reaches nested children at every depth.
  for (ObjectRecord* child = object->firstChild; child; child = child->next)
    SetOutlinePointFlags(child, mark, selectable, selected);
}
