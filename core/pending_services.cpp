// Least forms of the selection queries and curve edits until their modules provide them.
#include "core/pending_services.h"

#include "core/design.h"
#include "core/outline.h"
#include "core/selection.h"

// Recurses through the whole tree and stops at the first part that fails; an object without
// children is judged by its own points alone.
bool IsObjectFullySelected(const ObjectRecord* o) {
  if (!o || !AllPointsSelected(o)) return false;
  if (o->kind == ObjectKind::Wall || o->kind == ObjectKind::Deck) return true;
  for (const ObjectRecord* c = o->firstChild; c; c = c->next)
    if (!IsObjectFullySelected(c)) return false;
  return true;
}

// Walks the direct children only, and the object's own points play no part in the answer.
bool HasSelectedChildPoint(const ObjectRecord* o) {
  if (!o) return false;
  for (const ObjectRecord* c = o->firstChild; c; c = c->next)
    if (c->kind != ObjectKind::RoofPlane && HasSelectedPoint(c)) return true;
  return false;
}

// Unlike HasSelectedChildPoint, this counts roof planes among the children.
bool FindSelectedPart(ObjectRecord* o) {
  if (!o) return false;
  if (HasSelectedPoint(o)) return true;
  for (ObjectRecord* c = o->firstChild; c; c = c->next)
    if (IsObjectSelected(c)) return true;
  return false;
}

// Children without a selected point are left as they are, so this extends a partial selection but
// starts none.
void CompleteChildSelection(ObjectRecord* o) {
  if (!o) return;
  for (ObjectRecord* c = o->firstChild; c; c = c->next)
    if (c->kind != ObjectKind::RoofPlane && HasSelectedPoint(c)) SelectPlanObject(c, 1, false);
}

// The mode and redraw flag go unchanged to each object, and an empty chain does nothing.
void SetListSelection(LayerRecord* first, uint8_t mode, bool redraw) {
  for (LayerRecord* l = first; l; l = l->next) {
    if (!l->shown || !l->active) continue;
    for (ObjectRecord* o = l->firstObject; o; o = o->next) SelectPlanObject(o, mode, redraw);
  }
}

// Shared by the clearing functions below. Both handles of a point are zeroed together on all three
// axes; its position is not touched, and with selectedOnly unselected points keep their handles.
static void ZeroHandles(ObjectRecord* o, bool selectedOnly) {
  if (!o) return;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next)
    if (!selectedOnly || p->selected)
      for (int i = 0; i < 3; ++i) p->inHandle[i] = p->outHandle[i] = 0.0f;
}

void FlattenObjectCurves(ObjectRecord* o) { ZeroHandles(o, false); }
void ComputeCurveHandles(ObjectRecord*) {}
void ClearCurveHandles(ObjectRecord* o) { ZeroHandles(o, false); }
void ClearSelectedPointHandles(ObjectRecord* o) { ZeroHandles(o, true); }
void ComputeSelectedCurveHandles(ObjectRecord*) {}
void SmoothOrDeselectAfterEdit(ObjectRecord*) {}
void StraightenOrDeselectAfterEdit(ObjectRecord* o) { ZeroHandles(o, true); }
void UpdatePropertiesPane(int32_t) {}
