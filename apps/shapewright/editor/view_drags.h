// The two drags of the design view that change how the model is seen: the fly-around turns the
// view about the rotation origin as the mouse moves, the zoom drag changes the zoom factor (or, in
// a perspective view of another scale, moves the rotation origin) as the mouse moves up and down.
// Both draw the grids and the wire frame into an off-screen picture each step and repaint the view
// once at the end.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// 1 while either drag runs.
extern uint8_t ViewDragActive;
// One step of the fly-around: the tilt grows by dy / 2, the turn falls by dx / 2, each brought
// back by one turn below 0 or above 359.
void TurnViewByMouseStep(int dx, int dy);
// One vertical step of the zoom drag from previousY to currentY: the zoom factor by the rule of
// the wheel (moving up zooms in), the rotation origin scaled with it from `baseOrigin` (the origin
// at the start, unzoomed); in perspective at a scale other than 1, the origin moves by the step
// along the view's depth, by the turn at the start. False when nothing changed.
bool ZoomViewStep(int previousY, int currentY, float startTurn, const float baseOrigin[3]);

void FlyAroundByDrag();
void ZoomViewByDrag(HWND view);

// The tools of the view drags.
inline constexpr int16_t kPanTool = 205;
inline constexpr int16_t kZoomTool = 206;
inline constexpr int16_t kFlyAroundTool = 550;
inline constexpr int16_t kSetRotationOriginTool = 551;

// Scrolls the view with the mouse while a button is held (the wire frame shown meanwhile, as a
// wheel zoom does).
void PanViewByDrag(HWND view);
// A press of the design view, routed by the active tool: the middle button and the pan tool pan, a
// press with Space held and the fly-around tool turn the view, the zoom tool zooms, the rotation
// origin tool sets the origin under the cursor. False when the press is the tools' (not a view
// drag).
bool HandleViewDragPress(HWND view, UINT message);

// The wheel zoom: the factor grows by step / k, k by the factor before the step; a factor outside
// (0.01, 10.01) is refused. Returns the new factor or the old one.
float WheelZoomStep(float zoom, int wheelDelta);
// The same by an amount (the wheel's notches, or the pixels a zoom drag moved up).
float ZoomStepBy(float zoom, float amount);
