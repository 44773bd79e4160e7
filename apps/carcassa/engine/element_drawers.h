// Carcassa's drawers of the 3D view's elements: the final render's immediate drawers and the
// interactive view's display-list emitters, each the engine's under Carcassa's profile (its
// floors, and so every cabinet piece, drawn in every rendering style; textures uploaded on first
// use; a scale percentage of 0 or less taken as the engine takes it).
#pragma once

#include <cstdint>

struct RenderItem;

// The final render's: the general faces (excavations only with the flag, which Carcassa's
// passes never give), the outline faces of doors, windows and skylights, model objects, plant
// billboards and image panels.
void DrawItemFacesImmediateForCabinet(RenderItem* item, int16_t excavation);
void DrawOutlineFacesImmediateForCabinet(RenderItem* item);
void DrawModelObjectFacesImmediateForCabinet(RenderItem* item);
void DrawPlantBillboardsForCabinet(RenderItem* item);
void DrawImageItemImmediateForCabinet(RenderItem* item);

// The interactive view's, recorded into its display list.
void DrawItemFacesCompiledForCabinet(RenderItem* item, int16_t excavation);
void DrawOutlineFacesCompiledForCabinet(RenderItem* item);
void DrawModelObjectFacesCompiledForCabinet(RenderItem* item);
void DrawPlantBillboardsCompiledForCabinet(RenderItem* item);
void DrawImageItemCompiledForCabinet(RenderItem* item);
