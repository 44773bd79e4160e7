/*
 * Runs the editor's mouse-drag navigation under the animator's profile and supplies two steps of
 * that loop: the drag speeds, and a pass that writes to the selected key point. A rebuild left
 * pending is made separately at a press, driven by a shared flag.
 */
#include "apps/animator/engine/walk_navigation.h"

#include <cmath>

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/path_selection.h"
#include "apps/animator/engine/terrain_height_grid.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "platform/ui/ui.h"
#include "services/view3d_window.h"
#include "window3d/navigation.h"
#include "window3d/render_window_services.h"

OutlinePoint* FindFirstSelectedKeyPoint() {
  const std::vector<OutlinePoint*> keys = SelectedKeyPoints();
  return keys.empty() ? nullptr : keys.front();
}

// out must point to a MouseDragSpeeds. Walking at level 8 gives turn 4, forward 1 and divisor 2;
// at level 3 it gives 4, 3 and 6.
bool AnimatorMouseDragSpeeds(int16_t level, bool flyAround, void* out) {
  auto* sp = static_cast<MouseDragSpeeds*>(out);
  const bool levels = level >= 6 && level <= 10;
  const int16_t divisor = levels ? 2 : 6;
  const int16_t walking = static_cast<int16_t>(divisor / 2);
  sp->turn = flyAround ? 3 : 4;
  sp->forward = walking;  // a walking step is the offset's whole number of these
  sp->eyeStep = levels ? 6.0f : 2.0f;
  sp->distanceStep = levels ? 30.0f : 10.0f;
  sp->divisor = flyAround ? divisor : static_cast<int16_t>(2 * walking);
  return true;
}

bool AnimatorWalkPassTaken(float heading, bool eyeChanged, float eye) {
  OutlinePoint* key = FindFirstSelectedKeyPoint();
  // The eye height reaches the key point under any tool; the tool check below holds back only the
  // heading.
  if (key && eyeChanged && ActiveDesign) key->elevation = PlanPointsToDesign(eye, ActiveDesign->settings, 0);
  if (!key || ActiveToolId != kAnimatorSelectTool) return false;
  // The key point's angle is in radians and a quarter turn on: heading 0 is passed as pi/2.
  SetKeyPointHeading(key, static_cast<float>((heading + 90.0) * M_PI / 180.0));
  return true;
}

void WalkThroughDragNavigation() {
  if (!ActiveDesign || !ActiveDesign->settings || !View3DWindow) return;
  if (!FindLayerByName("First Floor") || !FindLayerByName("Third Floor")) return;
  AsAnimator animator;
  NavigateByMouseDrag();
}

void RebuildOnPressIfPending() {
  if (!RebuildOnNextClick) return;
  // Cleared first, so a request raised during the rebuild stays pending for the next press.
  RebuildOnNextClick = 0;
  // The press that asks holds its button down: the rebuild's interrupt checks would stop it.
  InterruptChecksSuspended = 1;
  RebuildView3DIfVisible();
  InterruptChecksSuspended = 0;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE);
}
