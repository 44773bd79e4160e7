// The 3D model of a whole design.
#pragma once

#include <cstdint>

// Rebuilds every render item of the active design; while the 3D view is hidden it only marks the
// rebuild as pending.
void RebuildDesign3D();
extern bool Design3DRebuildPending;
// Set when the 3D view is to render the whole scene again at its next paint (which clears it).
extern uint8_t SceneRenderPending;
// The same flag by the name the render window and the drawing code use.
inline uint8_t& SceneChanged = SceneRenderPending;
