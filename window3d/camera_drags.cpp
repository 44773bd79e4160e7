/*
 * Runs the mouse loops that move the 3D camera from the plan. Both drags share one loop, which
 * polls the cursor and the buttons itself, so a call returns only after the button is up. On each
 * cursor move the drag's own step writes the camera through StoreCameraWithMarker, and the loop
 * then draws the interactive frame from it. PlanDragInProgress is set only while that loop runs.
 */
#include "window3d/camera_drags.h"

#include <cmath>

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/view_transform.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/cursors.h"
#include "services/program_services.h"
#include "plan/snap.h"
#include "view3d/design_model.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "window3d/navigation.h"
#include "window3d/render_window_services.h"
#include "services/view3d_window.h"
#include "services/view_services.h"

uint8_t PlanCameraNavigating = 0;
uint8_t View3DRedrawPending = 0;

float HeadingTowardPlanPoint(float pivotX, float pivotY, float x, float y) {
  float length = 0;
  // The angle comes back in radians and 57.29578 turns it into degrees. For a point straight right
  // it is 0, so 0 - 90 = -90, which wraps to 270.
  const float a = PolarFromPoints(pivotX, pivotY, x, y, &length);
  return WrapHeading(a * 57.29578f - 90.0f);
}

namespace {

// The loop both drags share: a pass per cursor move while a button is held, each drawing the
// interactive 3D frame after `move` wrote the camera.
template <typename Move>
void RunPlanCameraDrag(HWND canvas, Move move) {
  PlanDragInProgress = 1;
  SetupNavigationFrame();
  POINT last{0, 0};
  GetWindowCursorPosition(canvas, &last);
  while (AnyMouseButtonDown()) {
    POINT p{0, 0};
    GetWindowCursorPosition(canvas, &p);
    // `last` starts at the cursor's place at the press, so a press without a move leaves the
    // camera as it was and draws nothing.
    if (p.x == last.x && p.y == last.y) continue;
    last = p;
    DesignSettings* s = ActiveDesign->settings;
    // The camera must be written before the three drawing calls, or each frame would show the
    // previous cursor place.
    move(p);
    DrawNavigationEnvironment(s, RenderItemList);
    DrawRenderItemsInStyle(RenderItemList);
    PresentViewFrame();
  }
  PlanDragInProgress = 0;
}

}  // namespace

void DragViewDirectionInPlan(HWND canvas) {
  if (!canvas) canvas = ActivePlanCanvas;
  if (!NavigationWindowsReady() || !canvas) return;
  DesignSettings* s = ActiveDesign->settings;
  // The drag writes walkHeading, which belongs to walk-through (1), so the mode is switched before
  // the loop starts.
  if (s->viewingMethod != 1) {
    s->viewingMethod = 1;
    SceneChanged = 1;
    InvalidateRect(View3DWindow, nullptr, FALSE);
    if (HCURSOR cursor = FindProgramCursor("FootCursorLeft"))
      SetClassLongPtr(View3DWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
  }
  // The viewer's place is projected into the plan's window coordinates, the units the cursor comes
  // in. Once is enough, because this drag changes the heading and leaves the viewer where it is.
  float px = s->walkViewerX, py = 0, pz = s->walkViewerZ;
  const ViewTransformState& v = ViewTransform;
  ProjectPointToView(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  RunPlanCameraDrag(canvas, [&](POINT p) {
    const float heading = HeadingTowardPlanPoint(px, py, static_cast<float>(p.x), static_cast<float>(p.y));
    StoreCameraWithMarker(true, [&](DesignSettings* d) { d->walkHeading = heading; });
    if (SkyEnabled) UpdateSkyTextureOffsets(s);
  });
}

void DragViewpointInPlan(HWND canvas) {
  if (!canvas) canvas = ActivePlanCanvas;
  if (!NavigationWindowsReady() || !canvas) return;
  RunPlanCameraDrag(canvas, [&](POINT p) {
    float x = 0, y = 0, z = 0;
    SnapPoint(p.x, p.y, &x, &y, &z, 1, nullptr, 1);
    StoreCameraWithMarker(true, [&](DesignSettings* d) {
      // The plan gives x and z; the snapped y is dropped, so the camera's height stays.
      // orbitCentre holds the pair as [0] = x and [1] = z.
      if (d->viewingMethod == 1) {
        d->walkViewerX = x;
        d->walkViewerZ = z;
      } else {
        d->orbitCentre[0] = x;
        d->orbitCentre[1] = z;
      }
    });
  });
}

void DragCameraMarkerInPlan(HWND canvas, int16_t marker) {
  PlanCameraNavigating = 1;
  if (marker == 1)
    DragViewDirectionInPlan(canvas);
  else
    DragViewpointInPlan(canvas);
  PlanCameraNavigating = 0;
  // Set even when the drag returned at once because a window was not ready.
  View3DRedrawPending = 1;
}
