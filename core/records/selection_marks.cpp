/*
 * Turns the selection state into drawing requests. The floor walk hands shown floors to the object
 * walk, which chooses handles, outlines or a frame for an object and calls the single-mark
 * functions. Those tell the observer first and then the installed drawer, so a request is observed
 * even when no drawer is installed.
 */
#include "core/records/selection_marks.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"

void (*SelectionMarkObserver)(SelectionMark, const void*) = nullptr;

namespace {

void Note(SelectionMark mark, const void* item) {
  if (SelectionMarkObserver) SelectionMarkObserver(mark, item);
}

bool HasSelectedOutline(int16_t kind) {
  return kind == ObjectKind::Door || kind == ObjectKind::Window || kind == ObjectKind::Steps ||
         kind == ObjectKind::RoofPlane || kind == ObjectKind::Staircase;
}

}  // namespace

// Created on first use with null entries, and returned by reference so that an installer writes
// straight into the shared table.
SelectionMarkDrawers& TheSelectionMarkDrawers() {
  static SelectionMarkDrawers drawers{};
  return drawers;
}

void DrawSelectionFrame(ObjectRecord* object) {
  if (!object) return;
  Note(SelectionMark::Frame, object);
  if (auto draw = TheSelectionMarkDrawers().frame) draw(object);
}

void DrawSelectedOutlineXor(ObjectRecord* object) {
  if (!object) return;
  Note(SelectionMark::Outline, object);
  if (auto draw = TheSelectionMarkDrawers().outline) draw(object);
}

void ToggleOutlinePointHandle(OutlinePoint* point, int16_t) {
  if (!point) return;
  Note(SelectionMark::Handle, point);
  if (auto draw = TheSelectionMarkDrawers().handle) draw(point);
}

// Erasing reports the same mark value as drawing the dimensions, but with a null item.
void EraseWallPositionDimensions() {
  Note(SelectionMark::WallDimensions, nullptr);
  if (auto erase = TheSelectionMarkDrawers().eraseWallDimensions) erase();
}

void DrawWallPositionDimensions(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, int32_t x, int32_t y) {
  Note(SelectionMark::WallDimensions, wall);
  if (auto draw = TheSelectionMarkDrawers().wallDimensions) draw(wall, a, b, x, y);
}

void DrawObjectSelectionMarks(ObjectRecord* object, const RECT* rect) {
  if (!object || !rect) return;
  if (ToolAcceptsObject(ActiveToolId, object) || object->kind == 6) {
    // A label gets no handles or outline of its own, though its children are still visited.
    if (object->kind != ObjectKind::Label) {
      for (OutlinePoint* p = object->firstPoint; p; p = p->next)
        if (p->selected) ToggleOutlinePointHandle(p, 1);
      if (HasSelectedOutline(object->kind) && IsObjectSelected(object)) DrawSelectedOutlineXor(object);
    }
    for (ObjectRecord* c = object->firstChild; c; c = c->next) DrawObjectSelectionMarks(c, rect);
  } else if (IsObjectSelected(object)) {
    DrawSelectionFrame(object);
  }
}

void DrawShownLayerMarks(LayerRecord* floor, const RECT* rect) {
  if (!floor || !rect || !floor->shown) return;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) DrawObjectSelectionMarks(o, rect);
}

// The returned floor is the end of the chain even if it is hidden, and null when the chain is
// empty.
LayerRecord* DrawSelectionOnLayers(LayerRecord* first, const RECT* rect) {
  Note(SelectionMark::Layers, first);
  LayerRecord* last = first;
  for (LayerRecord* l = first; l; l = l->next) {
    DrawShownLayerMarks(l, rect);
    last = l;
  }
  return last;
}
