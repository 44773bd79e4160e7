/*
 * Turns held mouse buttons and arrow keys into camera changes, either in a modal loop that lasts
 * while a button is down or as a single step for a key pressed outside a drag. Each loop takes
 * working copies of camera values, polls input, writes the results to the design's settings and
 * draws a quick frame, with BeginNavigation and EndNavigation around it. Mouse-drag and arrow-walk
 * speeds come from tables by level that the program's profile can replace. VerticalMoveReversed is
 * shared by the mouse loops and outlives a drag.
 */
#include "window3d/navigation.h"
#include "view3d/render_state.h"

#include "core/program/profile/view3d.h"

#include <cmath>
#include <cstdlib>

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/plan_view_state.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "plan/plan_paint.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/cursors.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "view3d/interactive_frame.h"
#include "view3d/room_overlay.h"
#include "view3d/offset_vector.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "window3d/render_window_services.h"
#include "services/view3d_window.h"
#include "services/view_services.h"

// Keeps the caller's pointer, not a copy, so a name passed in must stay alive; the loops here pass
// string literals.
const char* LastNavigationCursorName = "";

// The name is recorded before the lookup, so it changes even when no such cursor is found.
void ShowNavigationCursor(const char* name) {
  LastNavigationCursorName = name;
  if (HCURSOR cursor = FindProgramCursor(name)) SetCursor(cursor);
}

// fmod keeps the sign of its argument: -370 gives -10, and adding 360 gives 350.
float WrapHeading(float degrees) {
  float h = std::fmod(degrees, 360.0f);
  if (h < 0) h += 360.0f;
  // fmod of a tiny negative value plus 360 rounds to 360 in single precision.
  if (h >= 360.0f) h = 0.0f;
  return h;
}

// Integer division drops the remainder, so a cursor closer to the anchor than the divisor gives no
// offset at all. With divisor 2, anchor 100 and cursor 97 give 99. A divisor of 0 counts as 1.
int SmoothedCoordinate(int anchor, int cursor, int divisor) {
  return anchor + (cursor - anchor) / (divisor == 0 ? 1 : divisor);
}

// The profile's function is asked first and its answer is returned untouched; otherwise a table
// row is adjusted for the mode. Walking rounds the smoothing down to an even number, so 3 becomes
// 2, while 1 becomes 0 and is then raised to 1.
MouseDragSpeeds MouseDragSpeedsFor(int16_t level, bool flyAround, bool arrowKeys) {
  using Row = View3DProfile::MouseDragSpeedRow;
  // Columns: forward divisor, turn divisor, fly-around arrow-key divisor, eye step, distance step,
  // smoothing.
  static const Row kRows[] = {{20, 50, 10, 0.5f, 1, 10}, {10, 30, 6, 1, 4, 6}, {2, 15, 3, 3, 8, 2},
                              {1, 10, 3, 4, 10, 1},      {1, 5, 3, 6, 30, 1},  {3, 20, 3, 5, 25, 3}};
  const View3DProfile& profile = CurrentView3DProfile();
  MouseDragSpeeds own{};
  if (profile.mouseDragSpeeds && profile.mouseDragSpeeds(level, flyAround, &own)) return own;
  const Row* rows = profile.mouseDragRows ? profile.mouseDragRows : kRows;
  // Levels 6 to 10 pick rows 0 to 4 and any other level row 5, so a replacement table needs six
  // rows too.
  const Row& row = rows[(level >= 6 && level <= 10) ? level - 6 : 5];
  MouseDragSpeeds out{row.forward, row.turn, row.eyeStep, row.distanceStep, row.smoothing};
  if (flyAround && arrowKeys) out.forward = out.turn = row.flyArrowDivisor;
  if (!flyAround) out.divisor = static_cast<int16_t>((row.smoothing / 2) * 2);
  if (out.divisor == 0) out.divisor = 1;
  return out;
}

// Works on the caller's copy and touches no settings. True means there was input, not that a value
// differs: a pitch already at its limit still returns true.
bool ApplyMouseDragPass(MouseDragCamera* c, bool flyAround, int dx, int dy, bool rightHeld, bool reversed,
                        const MouseDragSpeeds& sp) {
  if (dx == 0 && dy == 0 && !rightHeld) return false;
  if (flyAround) {
    if (dy != 0 || rightHeld) {
      c->pitch -= static_cast<float>(dy) / sp.turn;
      const View3DProfile& profile = CurrentView3DProfile();
      if (c->pitch < profile.flyPitchMin) c->pitch = profile.flyPitchMin;
      else if (c->pitch > profile.flyPitchMax) c->pitch = profile.flyPitchMax;
      if (rightHeld) {
        // Shrinks only while the distance exceeds the step, which keeps it above zero: with step
        // 1, 1.5 becomes 0.5 and then stays.
        if (reversed) c->distance += sp.distanceStep;
        else if (c->distance > sp.distanceStep) c->distance -= sp.distanceStep;
      }
      if (c->distance > 50000) c->distance = 50000;
    }
    if (dx != 0) c->orbit -= static_cast<float>(dx) / sp.turn;
    c->orbit = WrapHeading(c->orbit);
    return true;
  }
  const int16_t sx = static_cast<int16_t>(dx), sy = static_cast<int16_t>(dy);
  // The turn comes before the move, so a diagonal drag walks along the new heading.
  if (sx != 0) c->heading -= static_cast<float>(sx) / sp.turn;
  c->heading = WrapHeading(c->heading);
  if (sy != 0) {
    // A program of whole steps moves by the offset's whole number of steps.
    const float f = CurrentView3DProfile().wholeWalkSteps ? static_cast<float>(sy / sp.forward)
                                                           : static_cast<float>(sy) / sp.forward;
    // Heading 0 looks toward -z. At level 8 a dy of -20 gives f = -10; the angle is 90 degrees, so
    // x stays and z falls by 10.
    const double a = (c->heading + 90.0) * M_PI / 180.0;
    c->x = static_cast<float>(c->x - f * std::cos(a));
    c->z = static_cast<float>(c->z + f * std::sin(a));
  }
  if (rightHeld) c->eye += reversed ? sp.eyeStep : -sp.eyeStep;
  return true;
}

ArrowWalkSpeeds ArrowWalkSpeedsFor(int16_t level) {
  using Row = View3DProfile::ArrowWalkRow;
  static const Row kRows[] = {{0.5f, 0.01f, 0.25f}, {1, 0.05f, 0.5f}, {6, 0.25f, 1},
                              {8, 0.5f, 1.25f},     {10, 1, 1.5f},    {1, 0.0001f, 0.5f}};
  const Row* rows = CurrentView3DProfile().arrowWalkRows ? CurrentView3DProfile().arrowWalkRows : kRows;
  const Row& row = rows[(level >= 6 && level <= 10) ? level - 6 : 5];
  return {row.step, row.acceleration, row.edgeTurn};
}

namespace {

// The high bit tells whether the key is down at this moment, independent of the message queue.
// That is why the loops can throw keyboard messages away and still see held keys.
bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

double Radians(double degrees) { return degrees * M_PI / 180.0; }

// The cursor of the view as the loops read it: render-window logical units, both coordinates
// negated when asked.
POINT ReadCursor(bool negate) {
  POINT p{0, 0};
  GetWindowCursorPosition(View3DWindow, &p);
  if (negate) {
    p.x = -p.x;
    p.y = -p.y;
  }
  return p;
}

// The right button of the loops: held while down; the first pass after a hold flips the
// direction of the vertical moves.
struct RightButton {
  bool wasHeld = false;
  bool Poll() {
    const bool down = IsRightMouseButtonDown(View3DWindow) != 0;
    // The flip happens when a pass first sees the button up again, so the whole hold moves one way
    // and the next hold the other.
    if (!down && wasHeld) VerticalMoveReversed = VerticalMoveReversed ? 0 : 1;
    wasHeld = down;
    return down;
  }
};

void DrawInteractiveFrame(DesignSettings* s) {
  DrawNavigationEnvironment(s, RenderItemList);
  DrawRenderItemsInStyle(RenderItemList);
  PresentViewFrame();
}

// The arrow walk's move of the viewpoint by d: Left and Right along -R(h) and R(h), Up and Down
// along F(h) and -F(h).
void WalkByArrowKey(int vk, float heading, float d, float* x, float* z) {
  // Sideways moves use the heading itself, forward moves the heading plus 90. At heading 90, Up
  // gives 180 degrees, so x falls by d; at heading 0, Left also lowers x by d.
  const bool sideways = vk == VK_LEFT || vk == VK_RIGHT;
  const float sign = (vk == VK_RIGHT || vk == VK_UP) ? 1.0f : -1.0f;
  const double a = Radians(sideways ? heading : heading + 90.0);
  *x += sign * d * static_cast<float>(std::cos(a));
  *z -= sign * d * static_cast<float>(std::sin(a));
}

// The arrow-key panning's step of a speed level.
float PanStep(int16_t level) {
  // Levels 6 to 10 index the table; any other level pans at the slowest step.
  static const float kSteps[] = {0.5f, 1, 2, 3, 4};
  return (level >= 6 && level <= 10) ? kSteps[level - 6] : 0.5f;
}

// The arrow-key panning's move of the look-at point: Left along G(b - 90), Right along G(b + 90),
// Up along G(b) and Down against it, b the fly-around or aerial heading.
void PanByArrowKey(int vk, float step, DesignSettings* s) {
  const float base = s->viewingMethod == 2 ? s->flyHeading : s->aerialHeading;
  // Down shares Up's angle and is reversed by the sign below. At heading 0, Left gives -90
  // degrees, so the second coordinate falls by the step.
  const float angle = vk == VK_LEFT ? base - 90 : vk == VK_RIGHT ? base + 90 : base;
  const float sign = vk == VK_DOWN ? -1.0f : 1.0f;
  const double a = Radians(angle);
  s->orbitCentre[0] += sign * step * static_cast<float>(std::cos(a));
  s->orbitCentre[1] += sign * step * static_cast<float>(std::sin(a));
}

// A window of the 3D view: its frame or anything inside it.
bool InView(HWND window) {
  // Without a frame window, the render window's parent stands in for it.
  HWND view = ViewFrameWindow ? ViewFrameWindow : (View3DWindow ? GetParent(View3DWindow) : nullptr);
  return window && view && (window == view || IsChild(view, window));
}

// A key press stands for this many passes of the drag loops: a tap moves the camera a visible
// way, and a held key, repeating, about as fast as it moves during a drag.
constexpr int kPassesPerKeyPress = 4;
// The arrow walk's acceleration sum of a repeating key; a fresh press starts it again.
float KeyAccelerationSum = 0;

}  // namespace

// The tests run in order of priority: pointer over the view, pointer over the plan, then focus.
// Testing the plan before the focus gives the plan its keys back even while the view still has the
// keyboard.
bool ArrowKeysBelongTo3DView() {
  if (!View3DWindow || !IsWindowVisible(View3DWindow)) return false;
  POINT p{};
  GetCursorPos(&p);
  const HWND under = WindowFromPoint(p);
  if (InView(under)) return true;
  if (under && ActivePlanCanvas && (under == ActivePlanCanvas || IsChild(ActivePlanCanvas, under))) return false;
  return InView(GetFocus());
}

void StepCameraByArrowKey(int virtualKey, bool repeat) {
  if (virtualKey != VK_LEFT && virtualKey != VK_RIGHT && virtualKey != VK_UP && virtualKey != VK_DOWN) return;
  if (!NavigationWindowsReady()) return;
  DesignSettings* s = ActiveDesign->settings;
  const int16_t mode = s->viewingMethod;
  // A mode 3 design in a program without the aerial camera moves the walk viewpoint instead, as it
  // does in the mouse drag.
  const bool pan = mode == 2 || (mode == 3 && CurrentView3DProfile().aerialCamera);
  if (!repeat) KeyAccelerationSum = 0;
  bool moved = false;
  if (pan) {
    const float step = kPassesPerKeyPress * PanStep(s->clickMode3D);
    moved = StoreCameraWithMarker(true, [&](DesignSettings* d) { PanByArrowKey(virtualKey, step, d); });
  } else {
    const bool listed = s->clickMode3D >= 6 && s->clickMode3D <= 10;
    const ArrowWalkSpeeds speeds = ArrowWalkSpeedsFor(s->clickMode3D);
    float d = 0;
    // The passes are summed because each is longer than the last. At level 8 a fresh press gives
    // 6.25 + 6.5 + 6.75 + 7 = 26.5, and the first repeat, starting from a sum of 1, gives 30.5.
    for (int pass = 0; pass < kPassesPerKeyPress; ++pass) {
      KeyAccelerationSum += speeds.acceleration;
      d += (speeds.step + KeyAccelerationSum) / (listed ? 1.0f : 3.0f);
    }
    moved = StoreCameraWithMarker(true, [&](DesignSettings* dst) {
      WalkByArrowKey(virtualKey, dst->walkHeading, d, &dst->walkViewerX, &dst->walkViewerZ);
    });
  }
  if (moved) RequestViewRedraw();
}

// The clock starts here, so the first change waits a full interval; a caller wanting a cursor at
// once must show it itself.
NavigationCursorAnimation::NavigationCursorAnimation(const char* first, const char* second, DWORD interval,
                                                     int phase)
    : first_(first), second_(second), interval_(interval), phase_(phase), last_(GetTickCount()) {}

void NavigationCursorAnimation::Step() {
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps to zero. The comparison is
  // strict: at 500 ms exactly nothing changes, at 501 it does.
  if (now - last_ <= interval_) return;
  last_ = now;
  if (phase_ == 1) {
    ShowNavigationCursor(first_);
    phase_ = 2;
  } else {
    ShowNavigationCursor(second_);
    phase_ = 1;
  }
}

// Callers use ActiveDesign->settings without further tests after this returns true.
bool NavigationWindowsReady() {
  return ActiveDesign && ActiveDesign->settings && ActivePlanCanvas && View3DWindow;
}

// Must be paired with EndNavigation, or the busy flags stay set; the loops therefore make their
// early returns before calling it.
void BeginNavigation() {
  PlanDragInProgress = 1;
  Render3DBusy = 1;
  SetupNavigationFrame();
}

void EndNavigation() {
  PlanDragInProgress = 0;
  Render3DBusy = 0;
  // The flags must be settled before the redraw, because RDW_UPDATENOW paints before the call
  // returns.
  SceneChanged = 1;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// When settings exist, the write runs exactly once on every path, so callers may put side effects
// in it.
bool StoreCameraWithMarker(bool redrawMarker, const std::function<void(DesignSettings*)>& write) {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s) return false;
  // A plan that shows no marker has none to erase and draw again.
  redrawMarker = redrawMarker && CurrentView3DProfile().planViewpointMarker;
  // The camera is the 3D view's: it moves whether or not the plan can show its marker now.
  HDC dc = ActivePlanCanvas ? GetDC(ActivePlanCanvas) : nullptr;
  if (!dc) {
    write(s);
    return true;
  }
  // The write has to sit between the two draws: the first must see the old camera to erase its
  // marker, the second the new one.
  if (redrawMarker) DrawViewpointMarker(dc);
  write(s);
  if (redrawMarker) DrawViewpointMarker(dc);
  ReleaseDC(ActivePlanCanvas, dc);
  return true;
}

// Hands aerial view and the arrow-key walk to their own loops and runs the other drags itself.
// Mode 3 without an aerial camera is dragged as a walk.
void NavigateByMouseDrag() {
  if (!ActiveDesign || !ActiveDesign->settings) return;
  DesignSettings* s = ActiveDesign->settings;
  const bool aerial = CurrentView3DProfile().aerialCamera;
  if (aerial && s->viewingMethod == 3) {
    NavigateAerialView();
    return;
  }
  const bool fly = s->viewingMethod == 2;
  const bool arrowKeys = ArrowKeyNavigation(s);
  if (!fly && arrowKeys) {
    WalkWithArrowKeys();
    return;
  }
  if (!fly) ShowNavigationCursor("FootCursorRight");
  NavigationCursorAnimation cursor(fly ? (arrowKeys ? "Chopper1Scroll" : "Chopper1") : "FootCursorRight",
                                   fly ? (arrowKeys ? "Chopper2Scroll" : "Chopper2") : "FootCursorLeft",
                                   fly ? 150 : 500, fly ? 0 : 2);
  // Ctrl is sampled once, so holding it at the start hides the marker updates for the whole walk.
  const bool redrawMarker = !fly && !KeyDown(VK_CONTROL);
  if (!NavigationWindowsReady()) return;
  BeginNavigation();
  const MouseDragSpeeds speeds = MouseDragSpeedsFor(s->clickMode3D, fly, arrowKeys);
  MouseDragCamera c{s->walkViewerX, s->walkViewerZ, s->walkHeading, s->flyPitch, s->flyHeading, s->flyDistance,
                    s->eyeElevation};
  // Negating both coordinates reverses every offset, so the same mouse movement turns and pitches
  // the other way in this variant.
  const bool negate = fly && arrowKeys;
  POINT anchor = ReadCursor(negate);
  POINT smoothed = anchor;
  RightButton right;
  while (AnyMouseButtonDown()) {
    // Writes the look-at point straight to the settings; the working copy holds no look-at point,
    // so the later store can't undo it.
    PanViewWithArrowKeys(0);
    const bool rightHeld = right.Poll();
    cursor.Step();
    const POINT now = ReadCursor(negate);
    if (now.x != smoothed.x || now.y != smoothed.y) {
      smoothed.x = SmoothedCoordinate(anchor.x, now.x, speeds.divisor);
      smoothed.y = SmoothedCoordinate(anchor.y, now.y, speeds.divisor);
    }
    // The offset is measured from the anchor, so a cursor held still away from it keeps moving the
    // camera. At level 8, 40 above the press smooths to 20 and walks 10 per pass.
    const int dx = smoothed.x - anchor.x, dy = smoothed.y - anchor.y;
    const float distanceBefore = c.distance;
    // Idle passes skip both the store and the frame.
    if (!ApplyMouseDragPass(&c, fly, dx, dy, rightHeld, VerticalMoveReversed != 0, speeds)) continue;
    if (c.distance != distanceBefore) s->flyDistance = c.distance;
    const auto taken = CurrentView3DProfile().walkPassTaken;
    StoreCameraWithMarker(redrawMarker, [&](DesignSettings* d) {
      if (fly) {
        d->flyPitch = c.pitch;
        d->flyHeading = c.orbit;
      } else if (taken && taken(c.heading, rightHeld, c.eye)) {
        d->walkHeading = c.heading;  // the program's own view turned; the camera stays put
      } else {
        d->walkViewerX = c.x;
        d->walkViewerZ = c.z;
        d->walkHeading = c.heading;
      }
    });
    if (fly) {
      if (SkyEnabled) UpdateSkyTextureOffsets(s);
    } else {
      if (rightHeld) s->eyeElevation = c.eye;
      if (dx != 0 && SkyEnabled) UpdateSkyTextureOffsets(s);
      if (rightHeld && s->clickMode3D == 6) BuildRoomOverlayItems();
    }
    DrawInteractiveFrame(s);
    // Moving the anchor along makes the camera stop once the cursor rests. With divisor 10 and a
    // cursor 40 away, the passes yield 4, then 3, and so on until less than 10 remains.
    if (arrowKeys) anchor = smoothed;
  }
  if (!fly) ShowNavigationCursor("FootCursorLeft");
  EndNavigation();
}

// Arrow keys move the viewpoint while the cursor sets heading and tilt as offsets from where they
// started.
void WalkWithArrowKeys() {
  ShowNavigationCursor("FootCursorRightScroll");
  NavigationCursorAnimation cursor("FootCursorRightScroll", "FootCursorLeftScroll", 500, 2);
  const bool redrawMarker = !KeyDown(VK_CONTROL);
  if (!NavigationWindowsReady()) return;
  DesignSettings* s = ActiveDesign->settings;
  BeginNavigation();
  RECT client{};
  GetClientRect(View3DWindow, &client);
  const LONG width = client.right;
  const bool listed = s->clickMode3D >= 6 && s->clickMode3D <= 10;
  const float k = listed ? 1.0f : 3.0f;
  const int cursorDivisor = listed ? 2 : 6;
  const ArrowWalkSpeeds speeds = ArrowWalkSpeedsFor(s->clickMode3D);
  float x = s->walkViewerX, z = s->walkViewerZ, heading = s->walkHeading;
  const float startTilt = s->walkPitch;
  // The heading that belongs to the anchor position. Cursor turns are computed from it afresh each
  // pass, so they don't accumulate.
  float baseHeading = heading;
  float accelerationSum = 0;
  bool turned = false;
  const POINT anchor = ReadCursor(false);
  POINT smoothed = anchor;
  while (AnyMouseButtonDown()) {
    bool changed = false;
    accelerationSum += speeds.acceleration;
    const float d = (speeds.step + accelerationSum) / k;
    const bool left = KeyDown(VK_LEFT), rightKey = KeyDown(VK_RIGHT), up = KeyDown(VK_UP), down = KeyDown(VK_DOWN);
    if (left) WalkByArrowKey(VK_LEFT, heading, d, &x, &z);
    if (rightKey) WalkByArrowKey(VK_RIGHT, heading, d, &x, &z);
    if (up) WalkByArrowKey(VK_UP, heading, d, &x, &z);
    if (down) WalkByArrowKey(VK_DOWN, heading, d, &x, &z);
    // The stored viewpoint is still last pass's, so the distance to x, z is this pass's move.
    // Storing first would make it zero and the climb would vanish.
    if ((up || down) && IsRightMouseButtonDown(View3DWindow)) {
      const float climb = Distance2D(s->walkViewerX, s->walkViewerZ, x, z);
      float vx = 0, vy = 0, vz = 0;
      AnglesToOffsetVector(climb, heading, 2 * s->walkPitch, &vx, &vy, &vz);
      if (up) {
        x += vx;
        z += vz;
        s->eyeElevation -= vy;
      } else {
        x -= vx;
        z -= vz;
        s->eyeElevation += vy;
      }
    }
    if (left || rightKey || up || down) {
      changed = true;
      StoreCameraWithMarker(redrawMarker, [&](DesignSettings* dst) {
        dst->walkViewerX = x;
        dst->walkViewerZ = z;
      });
    } else {
      // The walk speeds up as long as some arrow key is held, even when the keys change, and
      // starts slow again after a pass with none.
      accelerationSum = 0;
    }
    cursor.Step();
    const POINT now = ReadCursor(false);
    if (now.x != smoothed.x || now.y != smoothed.y) {
      smoothed.x = SmoothedCoordinate(anchor.x, now.x, cursorDivisor);
      smoothed.y = SmoothedCoordinate(anchor.y, now.y, cursorDivisor);
    }
    if (smoothed.y != anchor.y) {
      // A third of a degree per smoothed unit: at a listed level, 60 down smooths to 30 and adds
      // 10 degrees to the starting tilt, held within 35 either way.
      float tilt = startTilt + static_cast<float>(smoothed.y - anchor.y) / 3.0f;
      if (tilt < -35) tilt = -35;
      else if (tilt > 35) tilt = 35;
      if (tilt != s->walkPitch) changed = true;
      s->walkPitch = tilt;
    }
    auto storeHeading = [&]() {
      changed = turned = true;
      StoreCameraWithMarker(redrawMarker, [&](DesignSettings* dst) { dst->walkHeading = heading; });
    };
    // With a base of 90, a cursor 40 to the right smooths to 20 and gives heading 70.
    if (smoothed.x != anchor.x && now.x > 0 && now.x < width) {
      heading = WrapHeading(baseHeading - static_cast<float>(smoothed.x - anchor.x));
      storeHeading();
    }
    if (now.x < 0) {
      heading = WrapHeading(heading + speeds.edgeTurn);
      // The base turns along with the heading, so the view doesn't jump back when the cursor
      // returns inside the window.
      baseHeading = WrapHeading(baseHeading + speeds.edgeTurn);
      storeHeading();
    } else if (now.x > width) {
      heading = WrapHeading(heading - speeds.edgeTurn);
      baseHeading = WrapHeading(baseHeading - speeds.edgeTurn);
      storeHeading();
    }
    if (changed) {
      if (turned && SkyEnabled) UpdateSkyTextureOffsets(s);
      if (s->clickMode3D == 6) BuildRoomOverlayItems();
      DrawInteractiveFrame(s);
    }
    DiscardKeyboardMessages();
  }
  // Catches key messages queued after the last pass, which would otherwise reach the plan once the
  // loop ends.
  DiscardKeyboardMessages();
  ShowNavigationCursor("FootCursorLeftScroll");
  EndNavigation();
}

// Like the fly-around drag, but with its own tables and direct writes to the settings, without the
// plan marker. Horizontal offsets turn the view and the right button changes the altitude.
void NavigateAerialView() {
  if (!NavigationWindowsReady()) return;
  DesignSettings* s = ActiveDesign->settings;
  BeginNavigation();
  static const int16_t kTurn[] = {10, 6, 3, 3, 3, 3};
  static const int16_t kDivisor[] = {10, 6, 2, 1, 1, 3};
  static const float kAltitudeStep[] = {2, 3, 5, 8, 12, 25};
  const int row = (s->clickMode3D >= 6 && s->clickMode3D <= 10) ? s->clickMode3D - 6 : 5;
  const bool arrowKeys = ArrowKeyNavigation(s);
  float heading = s->aerialHeading, altitude = s->aerialDistance;
  POINT anchor = ReadCursor(arrowKeys);
  POINT smoothed = anchor;
  RightButton right;
  while (AnyMouseButtonDown()) {
    PanViewWithArrowKeys(0);
    const bool rightHeld = right.Poll();
    ShowNavigationCursor("AERIALSCROLL1");
    const POINT now = ReadCursor(arrowKeys);
    if (now.x != smoothed.x || now.y != smoothed.y) {
      smoothed.x = SmoothedCoordinate(anchor.x, now.x, kDivisor[row]);
      smoothed.y = SmoothedCoordinate(anchor.y, now.y, kDivisor[row]);
    }
    const int dx = smoothed.x - anchor.x, dy = smoothed.y - anchor.y;
    if (dx == 0 && dy == 0 && !rightHeld) continue;
    if (rightHeld) {
      if (VerticalMoveReversed) altitude += kAltitudeStep[row];
      else if (altitude > kAltitudeStep[row]) altitude -= kAltitudeStep[row];
      if (altitude > 50000) altitude = 50000;
      s->aerialDistance = altitude;
    }
    if (dx != 0) {
      // At level 8 an offset of 60 smooths to 30 and turns by 30 / 3 = 10 degrees, from 0 to 350.
      heading = WrapHeading(heading - static_cast<float>(dx) / kTurn[row]);
      s->aerialHeading = heading;
    }
    if (SkyEnabled) UpdateSkyTextureOffsets(s);
    DrawInteractiveFrame(s);
    if (arrowKeys) anchor = smoothed;
  }
  EndNavigation();
}

void PanViewWithArrowKeys(uint8_t clamp) {
  if (!NavigationWindowsReady()) return;
  DesignSettings* s = ActiveDesign->settings;
  // Walk-through has no look-at point to pan; returning here also leaves the queued key messages
  // alone.
  if (s->viewingMethod == 1) return;
  const float step = PanStep(s->clickMode3D);
  bool moved = false;
  // Each held key is stored on its own, so two keys combine into a diagonal, yet one frame below
  // shows them all.
  for (const int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
    if (KeyDown(vk)) moved |= StoreCameraWithMarker(true, [&](DesignSettings* d) { PanByArrowKey(vk, step, d); });
  if (moved) DrawInteractiveFrame(s);
  DiscardKeyboardMessages();
  if (clamp) ClampLookAtToSite(s);
}

// A point on the edge is kept as it is. The first coordinate is held between left and right, the
// second between top and bottom, with top the smaller value.
void ClampLookAtToSite(DesignSettings* s) {
  float& x = s->orbitCentre[0];
  float& z = s->orbitCentre[1];
  if (x < s->planLeft) x = s->planLeft;
  else if (x > s->planRight) x = s->planRight;
  if (z < s->planTop) z = s->planTop;
  else if (z > s->planBottom) z = s->planBottom;
}
