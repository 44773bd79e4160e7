// Objects linked to walls (the wall-spacing dimensions, subtype 138) re-measured after walls
// change.
#pragma once

struct LayerRecord;

// For a shown floor, repositions the wall-spacing dimensions of every wall on it relative to their
// wall segment.
void UpdateWallLinksOfLevel(LayerRecord* floor);
