// The zoom tool's drag in the plan: up zooms in, down zooms out; in the camera view the same
// drag walks the view forward or back.
#pragma once

// Runs while any mouse button is held (the canvas has the mouse captured and the pointer at its
// centre): 1.0 of zoom for every 200 pixels of vertical movement, within the view's limits, the
// plan redrawn off-screen and copied at each step. Afterwards the scroll bars follow, the plan is
// repainted and the zoom is remembered for the view. Nothing without the active canvas, a design
// with floors or its settings. The parts are those of the plan drawn at each step.
struct ReducedPlanParts;
void ZoomPlanByDrag(const ReducedPlanParts& parts);
void ZoomPlanByDrag();
