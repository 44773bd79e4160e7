#include "tools/selection_marks_layer.h"

// Least form: nothing is drawn.
void DrawLayerSelectionMarks(LayerRecord*) {}
