// The drawing passes of the final render, and the custom-ceiling pass the interactive view
// shares. The final render draws the render-item list in immediate mode once for every pass of
// a final frame (each accumulation pass, the reflection pass, the light render's passes): the
// opaque items with their openings cut out through the stencil buffer, then per floor the
// floors and decks with their cutouts, the masked surfaces and the custom ceilings with their
// openings, and last the translucent items, blended.
//
// Every pass leaves the stencil test off, blending off (unless the see-through byte is on) and
// colour and depth writes on (colour writes stay off in the depth-only style 11).
#pragma once

#include <cstdint>
#include <vector>

#include "view3d/render_items.h"

struct LayerRecord;

// The whole list for one pass of a final frame. During a final render (and not while
// QuickRedraw or RenderWithoutEscape is set) it polls Escape first, setting RenderInterrupted
// and RenderCancelled when it was pressed; an interrupted pass draws nothing. Clears
// ItemsAddedFlag at the end.
void DrawRenderItemsFinal(RenderItem* list);
// The Escape poll that starts each pass of DrawRenderItemsFinal, for a pass replayed from a list.
void PollFinalPassEscape();
// The two halves of DrawRenderItemsFinal (without its poll), for a driver that keeps them in
// lists: the opaque items, image panels (and the plant billboards when `plants`), the floors with
// their cutouts, the masked surfaces and the custom ceilings; then the translucent items.
// With `gatherFaces` (a driver that records the opaque half into a list) the items no hole cuts
// are gathered by texture state (final_faces.h) and sent before the cut ones, outside the special
// passes, the Lucidra style and see-through blending.
void DrawOpaqueItemsFinal(RenderItem* list, bool plants, bool gatherFaces = false);
void DrawTranslucentItemsFinal(RenderItem* list);
// Only the plant billboards (roles 8 and 9), unless plants are hidden; clears ItemsAddedFlag.
void DrawPlantItemsFinal(RenderItem* list);
// Whether the plant pass takes a step at every item of the list, plant or not (the program polls
// Escape before each): only then does a pass over the plants alone differ from it.
bool PlantPassStepsEveryItem();
// The plant pass over the plants of a list found beforehand, in the list's order: what
// DrawPlantItemsFinal does over the whole list where PlantPassStepsEveryItem() is false.
void DrawPlantItemsFinal(const std::vector<RenderItem*>& plants);
// Whether the item is a plant billboard (roles 8 and 9).
bool IsPlantBillboard(const RenderItem* item);
// The floors, room floors and decks of every floor in chain order, each cut by the cutouts of
// its own floor at overlapping heights.
void DrawFloorsWithCutouts(RenderItem* list);
// The surfaces of kind 173, each shown only inside the mask of kind 171 of its own group.
void DrawMaskedSurfaces(RenderItem* list);
// The custom ceilings of every floor with the openings of exactly their height cut out; with
// the compiled flag set through the interactive view's emitters, each with its pick name during
// a pick (openings are not cut during a pick).
void DrawCustomCeilings(RenderItem* list, uint8_t compiled);

// Whether the cutout item (kind 48, 127 or 171) cuts the floor-surface item (kind 13, 36, 46,
// 47 or 51) of the floor: by the eye's side in the walk-through, the cutout's sub-kind and the
// overlap of the two height ranges (ends included). Cutouts of kind 171 cut outside the mirror
// image only.
bool CutoutCutsSurface(const RenderItem* cutout, const RenderItem* surface, const LayerRecord* floor);
