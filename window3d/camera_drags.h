// Dragging the 3D camera's marker in the plan: the camera point and its view direction.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// Set while the camera is being dragged in the plan.
extern uint8_t PlanCameraNavigating;
// Set when the 3D view must be drawn again before it is next shown.
extern uint8_t View3DRedrawPending;

// Both run while a mouse button is held (the plan's press handler has the mouse captured), move
// the camera fields of the active design, keep the marker in the plan up to date and draw the
// interactive 3D frame after each cursor move. Nothing without a design, the plan canvas and the
// render window.
// Moves the walk viewpoint (walk-through) or the look-at point (the other modes) to the snapped
// cursor position.
void DragViewpointInPlan(HWND canvas);
// Switches to walk-through at the press when needed and turns the walk heading toward the cursor.
void DragViewDirectionInPlan(HWND canvas);
// The drag a press on the camera's marker starts: 1, the view-direction triangle, turns the view;
// 2, the camera point's square, moves the camera point. Says so (PlanCameraNavigating) while it
// runs, and leaves the 3D view to be drawn again (View3DRedrawPending).
void DragCameraMarkerInPlan(HWND canvas, int16_t marker);
// The walk heading that looks from the pivot toward a plan point (plan y grows downward): a
// point straight right gives 270, straight above 0.
float HeadingTowardPlanPoint(float pivotX, float pivotY, float x, float y);
