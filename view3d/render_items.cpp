#include "view3d/render_items.h"

// No render items are built yet, so there is nothing to free or rebuild.
void FreeObjectRenderItems(ObjectRecord*) {}
void UpdateObject3D(ObjectRecord*) {}
void RebuildObject3D(ObjectRecord*) {}
void RebuildObjectTree3D(ObjectRecord*) {}
