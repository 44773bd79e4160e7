// What the render window hands the mouse to: the navigation drag, the Select Objects in 3D pick and
// the eye-dropper pick. Until the navigation and picking are written, the drag returns at once and
// the picks find nothing.
#pragma once

#include <cstdint>

// Set (low byte 1) while a navigation drag runs; the plan takes its quick path meanwhile.
extern int32_t PlanDragInProgress;
// Flipped by a right click during a navigation drag: the vertical motion runs the other way.
extern uint8_t VerticalMoveReversed;

void NavigateByMouseDrag();
bool SelectObjectIn3DView(int x, int y);
void PickMaterialIn3DView(int x, int y);
