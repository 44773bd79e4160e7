// What the shell asks of the 3D view when designs switch: the cut-away slider, the sky, the
// render window's cursor and the redraw of the view (the render items are view3d/render_items.h's).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "services/view3d_window.h"  // RequestViewRedraw

struct DesignSettings;

// The cut-away slider pane; null while it does not exist.
extern HWND CutawaySliderWindow;

// Sets the sky quad's texture offsets (SkyTextureOffsets) from the camera heading: the walk heading
// in walk-through, the orbit heading otherwise. Nothing while bit 0x40 of DisplayToggles3D (the
// background not animated) is set.
void UpdateSkyTextureOffsets(DesignSettings* settings);
// Brings the sky of the 3D view up to date after the camera was replaced (with the sky shown).
void UpdateSkyForViewChange();
// Sets the render window's cursor from the camera mode of the active design.
void UpdateRenderWindowCursor();

// Hands the 3D rebuild driver (view3d/design_model.h) the Vivascope frame and render window, the
// Escape poll, the status texts and the busy animation; the frame installs it when it is created.
void InstallView3DHost();
