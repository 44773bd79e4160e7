#include "core/selection.h"

#include "core/object.h"
#include "core/outline.h"
#include "tools/tool_state.h"

bool HasSelectedPoint(const ObjectRecord* object) {
  if (!object) return false;
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next)
    if (p->selected) return true;
  return false;
}

bool AllPointsSelected(const ObjectRecord* object) {
  if (!object) return false;
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next)
    if (!p->selected) return false;
  return true;
}

bool IsObjectSelected(const ObjectRecord* object) {
  if (!object) return false;
  if (HasSelectedPoint(object)) return true;
  if (object->kind == ObjectKind::Wall || object->kind == ObjectKind::Deck) return false;
  if ((object->kind == ObjectKind::Roof || object->kind == ObjectKind::FreehandRoof) && !PlanDragMoved) return false;
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (IsObjectSelected(c)) return true;
  return false;
}

static void SetSelectedTree(ObjectRecord* object, uint8_t value) {
  for (OutlinePoint* p = object->firstPoint; p; p = p->next)
    if (p->selectable || !value) p->selected = value;
  for (ObjectRecord* c = object->firstChild; c; c = c->next) SetSelectedTree(c, value);
}

void SelectPlanObject(ObjectRecord* object, uint8_t mode, bool) {
  if (!object || mode > 3) return;
  uint8_t value = mode == 2 ? 0 : mode == 3 ? !IsObjectSelected(object) : 1;
  SetSelectedTree(object, value);
}
