#include "core/selection_marks.h"

void (*SelectionMarkObserver)(SelectionMark, const void*) = nullptr;

namespace {

// The model draws nothing: the plan's painter, once it exists, draws the marks it is told of;
// until then a request only tells the observer.
void Note(SelectionMark mark, const void* item) {
  if (SelectionMarkObserver) SelectionMarkObserver(mark, item);
}

}  // namespace

void DrawSelectionFrame(ObjectRecord* object) {
  if (object) Note(SelectionMark::Frame, object);
}

void DrawSelectedOutlineXor(ObjectRecord* object) {
  if (object) Note(SelectionMark::Outline, object);
}

void ToggleOutlinePointHandle(OutlinePoint* point, int16_t) {
  if (point) Note(SelectionMark::Handle, point);
}

void EraseWallPositionDimensions() { Note(SelectionMark::WallDimensions, nullptr); }
// Least form: the dimension lines are not drawn yet.
void DrawWallPositionDimensions(ObjectRecord* wall, OutlinePoint*, OutlinePoint*, int32_t, int32_t) {
  Note(SelectionMark::WallDimensions, wall);
}

void DrawSelectionOnLayers(LayerRecord* first, const RECT*) { Note(SelectionMark::Layers, first); }
