// What the render window hands the mouse to: the navigation drag, the Select Objects in 3D pick and
// the eye-dropper pick. Until the picking is written, the picks find nothing.
#pragma once

#include <cstdint>

#include "services/view3d_window.h"  // PlanDragInProgress

// Flipped by a right click during a navigation drag: the vertical motion runs the other way.
extern uint8_t VerticalMoveReversed;

// The navigation loop of a button press on the render window (window3d/navigation.cpp):
// the aerial view, the arrow-key walk, or the walk-through or fly-around drag; returns when all
// mouse buttons are up.
void NavigateByMouseDrag();
bool SelectObjectIn3DView(int x, int y);
void PickMaterialIn3DView(int x, int y);
