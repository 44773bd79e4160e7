// The 3D render items built for design objects.
#pragma once

struct ObjectRecord;

// Unlinks and frees every render item owned by the object and drops the compiled scene.
void FreeObjectRenderItems(ObjectRecord* object);
// Frees and rebuilds the object's render items when the 3D window is shown.
void UpdateObject3D(ObjectRecord* object);
// Rebuilds the object's render items by kind.
void RebuildObject3D(ObjectRecord* object);
// Rebuilds the render items of the object and its children while the 3D view is present.
void RebuildObjectTree3D(ObjectRecord* object);
