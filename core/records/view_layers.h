// The view layers' share of the floors: their flags follow the floors they show, and the
// text and dimension objects drawn in a view live on the view's layer.
#pragma once

#include "core/records/layer.h"

// Top-view layers of existing floors are deselected, shown like their floor and made
// inactive; the four elevation layers are deselected and hidden and inactive. Then the
// given layer, when there is one, is shown and active.
void SyncViewLayerFlags(LayerRecord* activate);

// Moves every text and dimension object of the floor (kinds 200, 201, 102, and groups whose
// first child is one) to the view layer of the view command.
void MoveViewObjectsToViewLayer(LayerRecord* floor, int16_t viewCommand);
