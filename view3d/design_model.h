// The 3D model of a whole design.
#pragma once

// Rebuilds every render item of the active design; while the 3D view is hidden it only marks the
// rebuild as pending.
void RebuildDesign3D();
extern bool Design3DRebuildPending;
