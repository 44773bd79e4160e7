// The reflection pass's filters of the final render's drawers: which items, faces and mesh
// triangles a mirror pass draws. Until the reflection pass exists every one answers true.
#pragma once

#include <cstdint>

struct RenderItem;
struct RenderFace;
struct MeshPart;

bool ShouldDrawItemInReflection(RenderItem* item);
bool IsFaceInReflectionRange(RenderItem* item, RenderFace* face);
bool IsMeshTriangleInReflectionRange(RenderItem* item, MeshPart* part, int32_t firstVertex);
bool ShouldDrawMeshPartInReflection(MeshPart* part);
