#include "tools/selection_marks_layer.h"

#include "core/records/design.h"
#include "core/records/selection_marks.h"

void DrawLayerSelectionMarks(LayerRecord* layer) {
  if (!layer || !layer->shown || !layer->active) return;
  // The marks are drawn over the whole canvas; the rectangle only has to be given.
  const RECT whole{-32768, -32768, 32767, 32767};
  DrawShownLayerMarks(layer, &whole);
}
