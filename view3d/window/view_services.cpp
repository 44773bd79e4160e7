#include "view3d/window/view_services.h"

HWND CutawaySliderWindow = nullptr;

// Not built yet: does nothing (there is no cut-away slider).
void ComputeCutawayRange() {}
// Not built yet: does nothing (there is no cut-away slider).
void PositionCutawaySliderThumb() {}
// Not built yet: does nothing (the sky is not drawn).
void UpdateSkyTextureOffsets(DesignSettings*) {}
// Not built yet: does nothing (the render window keeps its cursor).
void UpdateRenderWindowCursor() {}

// The sky is not drawn yet: nothing to bring up to date.
void UpdateSkyForViewChange() {}
