// The selection marks of one floor, drawn by the tool dispatcher before its hit tests.
#pragma once

struct LayerRecord;

// Draws the selection marks of every object of the floor when it is shown and editable (active),
// as the selection draws them: self-inverting, so that a second call takes them away.
void DrawLayerSelectionMarks(LayerRecord* layer);
