#include "view3d/least_reflection_filters.h"

// No mirror pass runs yet: everything is drawn.
bool ShouldDrawItemInReflection(RenderItem*) { return true; }
bool IsFaceInReflectionRange(RenderItem*, RenderFace*) { return true; }
bool IsMeshTriangleInReflectionRange(RenderItem*, MeshPart*, int32_t) { return true; }
bool ShouldDrawMeshPartInReflection(MeshPart*) { return true; }
