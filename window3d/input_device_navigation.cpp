/*
 * Moves the 3D camera or the plan with a six-axis input device. Handle3DInputDeviceEvent sorts the
 * events: a button may send a reset command, and a motion starts navigation in 3D if that window
 * is visible, otherwise in the plan. Both navigation functions then fetch motion events themselves
 * and repaint as they go, until none is left. In 3D, ApplyInputDeviceMotion changes a DeviceCamera
 * copy, and the loop stores the current viewing mode's fields in the design's settings; the plan
 * changes its zoom and scroll position directly.
 */
#include "window3d/input_device_navigation.h"
#include "view3d/render_state.h"

#include <cmath>
#include <cstdlib>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "platform/ui/ui.h"
#include "plan/plan_paint.h"
#include "plan/plan_view.h"
#include "services/drawing.h"
#include "services/program_services.h"
#include "services/input_polling.h"
#include "view3d/interactive_frame.h"
#include "view3d/room_overlay.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "window3d/navigation.h"
#include "services/view3d_window.h"
#include "services/view_services.h"

namespace {

constexpr int32_t kResetButton = 31;

double Radians(double degrees) { return degrees * M_PI / 180.0; }

float Clamp(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }

}  // namespace

// Adds one event's axes to the camera. False means that no axis in use gave a movement; true can
// also come back when a limit held the value where it was. Modes 2 and 3 orbit a look-at point,
// other modes walk.
bool ApplyInputDeviceMotion(DeviceCamera* c, int16_t mode, const int32_t m[6], const DesignSettings& site) {
  const bool walk = mode != 2 && mode != 3;
  if (walk) {
    float a = m[0] * -0.05f;
    const float eye = m[1] * 0.008f, b = m[2] * -0.05f, tilt = m[3] * -0.002f, turn = m[4] * -0.01f;
    const float r = m[5] * -0.1f;
    // The sixth axis shares a step with the first, and the larger wins: m[0] = 100 gives -5, m[5]
    // = 80 gives -8, so a is -8.
    if (std::fabs(a) < std::fabs(r)) a = r;
    if (a == 0 && eye == 0 && b == 0 && tilt == 0 && turn == 0) return false;
    if (tilt != 0) c->tilt = Clamp(c->tilt + tilt, -35, 35);
    // The heading changes before the steps are taken, so movement follows the new heading. At
    // heading 0, a = -5 adds 5 to x and b = -5 takes 5 from z.
    if (turn != 0) c->heading = WrapHeading(c->heading - turn);
    const double h = Radians(c->heading), f = Radians(c->heading + 90.0);
    if (b != 0) {
      c->x -= b * static_cast<float>(std::cos(f));
      c->z += b * static_cast<float>(std::sin(f));
    }
    if (a != 0) {
      c->x -= a * static_cast<float>(std::cos(h));
      c->z += a * static_cast<float>(std::sin(h));
    }
    if (eye != 0) c->eye += eye;
    return true;
  }
  // m[1] = 100 changes the distance by 20 in mode 3 and by 15 in mode 2.
  const float a = m[0] * 0.1f, distance = m[1] * (mode == 3 ? 0.2f : 0.15f), b = m[2] * 0.1f;
  const float pitch = m[3] * 0.008f, turn = m[4] * -0.015f;
  if (a == 0 && distance == 0 && b == 0 && pitch == 0 && turn == 0) return false;
  // The limits take hold only when the axis moves: a stored pitch of 30 stays 30 until then, and
  // lands at 25 or below.
  if (pitch != 0) c->pitch = Clamp(c->pitch - pitch, 3, 25);
  if (distance != 0) c->distance = Clamp(c->distance + distance, 200, 10000);
  if (a != 0) {
    const double g = Radians(c->orbit + 90.0);
    c->lookX += a * static_cast<float>(std::cos(g));
    c->lookZ += a * static_cast<float>(std::sin(g));
  }
  if (b != 0) {
    const double g = Radians(c->orbit);
    c->lookX += b * static_cast<float>(std::cos(g));
    c->lookZ += b * static_cast<float>(std::sin(g));
  }
  // Keeps the look-at point within the plan's bounds; a turn or distance change alone leaves the
  // stored point untouched.
  if (a != 0 || b != 0) {
    c->lookX = Clamp(c->lookX, site.planLeft, site.planRight);
    c->lookZ = Clamp(c->lookZ, site.planTop, site.planBottom);
  }
  // The turn comes last here, so this event's pan used the old orbit angle, unlike the walk above.
  if (turn != 0) c->orbit = WrapHeading(c->orbit + turn);
  return true;
}

void Handle3DInputDeviceEvent(const InputDeviceEvent* event) {
  if (!event || !InputDeviceOpen() || !View3DWindow) return;
  const bool visible = IsWindowVisible(View3DWindow);
  // Button 31 resets the 3D view when it is visible, the plan otherwise; other buttons do nothing.
  if (event->kind == kInputDeviceButtonEvent) {
    if (SiButtonPressed(event) == kResetButton && TheProgram().frame)
      SendMessage(TheProgram().frame, WM_COMMAND, MAKEWPARAM(visible ? kCmd3DReset : kCmdViewResetPlan, 0), 0);
    return;
  }
  if (event->kind != kInputDeviceMotionEvent) return;
  if (visible) Navigate3DWithInputDevice();
  else NavigatePlanWithInputDevice();
}

bool PumpInputDeviceEvent() {
  InputDeviceEvent event{};
  if (!WaitInputDeviceEvent(&event)) return false;
  Handle3DInputDeviceEvent(&event);
  return true;
}

void Navigate3DWithInputDevice() {
  if (!NavigationWindowsReady()) return;
  DesignSettings* s = ActiveDesign->settings;
  const int16_t mode = s->viewingMethod;
  const bool walk = mode != 2 && mode != 3;
  if (walk) ShowNavigationCursor(ArrowKeyNavigation(s) ? "FootCursorRightScroll" : "FootCursorRight");
  NavigationCursorAnimation cursor(walk ? "FootCursorRight" : "Chopper1", walk ? "FootCursorLeft" : "Chopper2",
                                   walk ? 500 : 150, walk ? 2 : 0);
  BeginNavigation();
  // Filled by position, so the order must match DeviceCamera's fields. Mode 3 takes distance and
  // heading from the aerial settings, other modes from the fly settings.
  DeviceCamera c{mode == 3 ? s->aerialDistance : s->flyDistance,
                 mode == 3 ? s->aerialHeading : s->flyHeading,
                 s->flyPitch,
                 s->orbitCentre[0],
                 s->orbitCentre[1],
                 s->walkViewerX,
                 s->walkViewerZ,
                 s->walkHeading,
                 s->walkPitch,
                 s->eyeElevation};
  InputDeviceEvent event{};
  while (ActiveDesign->firstFloor && NextInputDeviceMotionEvent(&event)) {
    cursor.Step();
    const float eyeBefore = c.eye;
    if (!ApplyInputDeviceMotion(&c, mode, event.motion, *s)) continue;
    // Eye height is stored outside the callback below, and only on a change; the orbit modes never
    // alter it.
    if (c.eye != eyeBefore) s->eyeElevation = c.eye;
    StoreCameraWithMarker(true, [&](DesignSettings* d) {
      if (walk) {
        d->walkViewerX = c.x;
        d->walkViewerZ = c.z;
        d->walkHeading = c.heading;
        d->walkPitch = c.tilt;
        return;
      }
      d->orbitCentre[0] = c.lookX;
      d->orbitCentre[1] = c.lookZ;
      // Mode 3 stores heading and distance only; flyPitch is written in mode 2 alone.
      if (mode == 3) {
        d->aerialHeading = c.orbit;
        d->aerialDistance = c.distance;
      } else {
        d->flyPitch = c.pitch;
        d->flyHeading = c.orbit;
        d->flyDistance = c.distance;
      }
    });
    if (SkyEnabled) UpdateSkyTextureOffsets(s);
    if (!walk && s->option3D1504) BuildRoomOverlayItems();
    DrawNavigationEnvironment(s, RenderItemList);
    DrawRenderItemsInStyle(RenderItemList);
    PresentViewFrame();
  }
  if (walk) ShowNavigationCursor("FootCursorLeft");
  EndNavigation();
}

void NavigatePlanWithInputDevice() {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !ActivePlanCanvas || !View3DWindow || !design->horizontalScrollBar ||
      !design->verticalScrollBar || !design->firstFloor)
    return;
  HWND canvas = ActivePlanCanvas;
  HBITMAP oldBitmap = nullptr;
  HDC offscreen = CreateOffscreenDC(canvas, &oldBitmap, true);
  InputDeviceEvent event{};
  while (NextInputDeviceMotionEvent(&event)) {
    DesignSettings* s = design->settings;
    RECT rc{};
    GetClientRect(canvas, &rc);
    if (HDC dc = GetDC(canvas)) {
      DPtoLP(dc, reinterpret_cast<POINT*>(&rc), 2);
      ReleaseDC(canvas, dc);
    }
    // A tenth of the axis plus a half, then truncated: 100 gives 10, and 4 gives 0, which skips
    // the scroll below.
    const int16_t panX = static_cast<int16_t>(event.motion[0] * 0.1 + 0.5);
    const int16_t panY = static_cast<int16_t>(event.motion[2] * -0.1 + 0.5);
    // An axis value of 100 lowers the zoom by 0.01. The result is held between the two view
    // limits, and planZoom and zoomValueA get the same value.
    const float zoomChange = event.motion[1] * -0.0001f;
    if (zoomChange != 0) {
      float zoom = s->planZoom + zoomChange;
      const float low = GetMinViewZoom(), high = GetMaxViewZoom();
      if (zoom < low) zoom = low;
      else if (zoom > high) zoom = high;
      s->planZoom = zoom;
      s->zoomValueA = zoom;
    }
    if (panX != 0) ScrollPlanAxisAndRepaint(design->horizontalScrollBar, canvas, 0, panX, false);
    if (panY != 0) ScrollPlanAxisAndRepaint(design->verticalScrollBar, canvas, 1, panY, false);
    // Without the offscreen context, pan and zoom still take effect; only the painting below is
    // left out.
    if (!offscreen) continue;
    // The scrolling moved the canvas origin: paint the client as it is now.
    GetClientRect(canvas, &rc);
    HDC dc = GetDC(canvas);
    if (!dc) continue;
    DPtoLP(dc, reinterpret_cast<POINT*>(&rc), 2);
    // Gives the offscreen context the canvas's logical origin, so that painting and BitBlt can use
    // the same coordinates on both.
    SetWindowOrgEx(offscreen, rc.left, rc.top, nullptr);
    FillWithPlanBackground(offscreen, &rc);
    PaintPlanView(offscreen, &rc, 0);
    BitBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, offscreen, rc.left, rc.top, SRCCOPY);
    ReleaseDC(canvas, dc);
  }
  FreeOffscreenDC(offscreen, oldBitmap);
}
