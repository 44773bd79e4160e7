// What the structure tools make of an outline that was entered for a deck or a freehand roof: its
// kind, looks and values from the design's settings (the deck's railing on every edge when asked,
// the roof's slope arrow through its middle), then its parts built. For makers of designs that
// enter no outline with the mouse.
#pragma once

struct DesignSettings;
struct LayerRecord;
struct ObjectRecord;

void MakeDeckFromOutline(ObjectRecord* outline, bool railing, const DesignSettings* settings);
void MakeFreehandRoofFromOutline(ObjectRecord* outline, const DesignSettings* settings, LayerRecord* floor);
