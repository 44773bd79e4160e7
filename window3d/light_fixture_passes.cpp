/*
 * Walks the design from its first floor to switch the fixtures, once the design, settings and both
 * windows exist.
 */
#include "window3d/light_fixture_passes.h"

#include "core/records/design.h"
#include "services/frame_panes.h"
#include "services/view3d_window.h"
#include "view3d/light_fixtures.h"

void SetAllLightFixtures(bool off) {
  if (!ActiveDesign || !ActiveDesign->settings || !ViewFrameWindow || !View3DWindow) return;
  SwitchAllLightFixtures(ActiveDesign->firstFloor, off);
}
