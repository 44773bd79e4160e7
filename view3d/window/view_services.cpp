#include "view3d/window/view_services.h"

#include "core/design.h"
#include "platform/ui/ui.h"
#include "shell/startup.h"
#include "view3d/environment_lists.h"
#include "view3d/render_frame.h"
#include "view3d/window/view3d_window.h"

HWND CutawaySliderWindow = nullptr;

// Not built yet: does nothing (there is no cut-away slider).
void ComputeCutawayRange() {}
// Not built yet: does nothing (there is no cut-away slider).
void PositionCutawaySliderThumb() {}

void UpdateSkyTextureOffsets(DesignSettings* s) {
  if (!s || (s->DisplayToggles3D & 0x40)) return;
  // A quarter turn of the heading scrolls the sky by one texture width; it runs the other way
  // around the look-at point. The aerial heading does not move it.
  const bool walk = s->viewingMethod != 2 && s->viewingMethod != 3;
  const float o = (walk ? s->walkHeading : s->flyHeading) / -90.0f;
  const float p = walk ? o + 1 : o - 1;
  SkyTextureOffsets[0] = o;
  SkyTextureOffsets[1] = p;
  SkyTextureOffsets[2] = p;
  SkyTextureOffsets[3] = o;
}

void UpdateRenderWindowCursor() {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !View3DWindow) return;
  const bool arrowKeys = s->ArrowKeyMode != 0;
  const char* name = nullptr;
  switch (s->viewingMethod) {
    case 1: name = arrowKeys ? "FootCursorLeftScroll" : "FootCursorLeft"; break;
    case 2: name = arrowKeys ? "Chopper1Scroll" : "Chopper1"; break;
    case 3: name = "AERIALSCROLL1"; break;
    default: return;
  }
  if (HCURSOR cursor = FindProgramCursor(name))
    SetClassLongPtr(View3DWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

void UpdateSkyForViewChange() {
  if (ActiveDesign && SkyEnabled && ActiveDesign->settings) UpdateSkyTextureOffsets(ActiveDesign->settings);
}
