// The selection marks of one floor, drawn by the tool dispatcher before its hit tests.
#pragma once

struct LayerRecord;

// Least form: the marks of the working floor are not redrawn here yet.
void DrawLayerSelectionMarks(LayerRecord* layer);
