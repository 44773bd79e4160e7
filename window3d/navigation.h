// Moving the 3D camera: the mouse drags on the render window (walk-through, fly-around, aerial
// view, each with its arrow-key variant), the arrow-key panning of the look-at point, and the
// pure steps of one pass that the loops share. Every loop is modal: it polls the buttons and the
// keys, writes the camera fields of the design's settings, draws an interactive frame after each
// change and asks for a full render once all buttons are up. Nothing is pushed for undo.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/wintypes.h"

struct DesignSettings;

// Walk-through with the arrow keys while a mouse button is held; the mouse looks around.
void WalkWithArrowKeys();
// Aerial-view loop while a mouse button is held.
void NavigateAerialView();
// One poll of the arrow keys that moves the look-at point in fly-around and aerial view, with a
// redraw when anything moved; with the clamp flag the point is kept inside the site rectangle.
void PanViewWithArrowKeys(uint8_t clamp);

// Whether an arrow key pressed now belongs to the 3D view: the pointer lies over the shown view,
// or the keyboard focus is in it and the pointer lies over no plan canvas. Such a key moves the
// camera (StepCameraByArrowKey) and never reaches the plan's selection.
bool ArrowKeysBelongTo3DView();
// One step of the camera for an arrow key pressed outside a drag, in the directions of the drags:
// in walk-through the viewpoint moves sideways (Left, Right) or forward and back (Up, Down) with
// the arrow walk's step, which grows while the key repeats; in fly-around and the aerial view the
// look-at point moves with the arrow-key panning's step. The plan's marker follows, the view is
// rendered again, and, as after every navigation, nothing is recorded for undo.
void StepCameraByArrowKey(int virtualKey, bool repeat);

// A heading in degrees brought into [0, 360).
float WrapHeading(float degrees);

// The mouse drag's speeds of a speed level (6 slowest to 10 fastest; any other level has its own
// row). forward/turn are the divisors of the cursor offset, divisor the smoothing divisor.
struct MouseDragSpeeds {
  int16_t forward;   // s
  int16_t turn;      // r
  float eyeStep;     // l
  float distanceStep;  // h
  int16_t divisor;   // the cursor smoothing divisor of the mode
};
MouseDragSpeeds MouseDragSpeedsFor(int16_t level, bool flyAround, bool arrowKeys);

// The camera values one pass of the mouse drag changes.
struct MouseDragCamera {
  float x, z, heading;              // walk viewpoint and heading
  float pitch, orbit, distance;     // fly-around
  float eye;                        // eye height
};
// One pass with the smoothed offset (dx, dy) from the anchor. True when the pass changed
// anything (an offset or the right button held).
bool ApplyMouseDragPass(MouseDragCamera* c, bool flyAround, int dx, int dy, bool rightHeld, bool reversed,
                        const MouseDragSpeeds& speeds);

// The arrow-key walk's base step m, acceleration e per pass and edge turn g of a speed level.
struct ArrowWalkSpeeds {
  float step, acceleration, edgeTurn;
};
ArrowWalkSpeeds ArrowWalkSpeedsFor(int16_t level);

// The smoothed cursor: anchor + (cursor - anchor) / divisor, per coordinate, toward zero.
int SmoothedCoordinate(int anchor, int cursor, int divisor);

// The resource name of the cursor the navigation showed last (empty before any), for tests and
// the status of the view.
extern const char* LastNavigationCursorName;
// Shows a named program cursor; a missing one is simply not shown.
void ShowNavigationCursor(const char* name);

// The frame the navigation loops and the camera drags share.
// The cursor animation: after more than `interval` ms the cursor alternates; phase 1 shows the
// first cursor next, any other phase the second.
class NavigationCursorAnimation {
 public:
  NavigationCursorAnimation(const char* first, const char* second, DWORD interval, int phase);
  void Step();

 private:
  const char* first_;
  const char* second_;
  DWORD interval_;
  int phase_;
  DWORD last_;
};
// An active design with settings, a plan canvas and the render window.
bool NavigationWindowsReady();
// Sets PlanDragInProgress and Render3DBusy and prepares the interactive frame.
void BeginNavigation();
// Clears both flags, sets SceneChanged and repaints the render window now (the full render).
void EndNavigation();
// Writes camera fields on a device context of the plan canvas, between two marker redraws when
// asked (the marker is erased at the old camera and drawn at the new one). Without a device
// context the fields are written all the same, with no marker drawn; false only without settings.
bool StoreCameraWithMarker(bool redrawMarker, const std::function<void(DesignSettings*)>& write);
// Keeps the look-at point inside the site rectangle.
void ClampLookAtToSite(DesignSettings* s);
