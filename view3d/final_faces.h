// The immediate-mode face drawers of the final render: the general drawer, the swept trim faces
// (kinds 1 to 5), the model objects of model type 1, the imported meshes with generated or with
// their own texture coordinates, and the plant billboards.
#pragma once

#include <cstdint>

#include "view3d/render_items.h"

void DrawItemFacesImmediate(RenderItem* item, int16_t flag);
void DrawOutlineFacesImmediate(RenderItem* item, int16_t flag);
void DrawModelObjectFacesImmediate(RenderItem* item, int16_t flag);
void DrawMeshFacesGeneratedUv(RenderItem* item);
void DrawMeshFacesExplicitUv(RenderItem* item);
void DrawPlantBillboards(RenderItem* item);
