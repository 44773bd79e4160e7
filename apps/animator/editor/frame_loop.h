// The walk-through along the active paths: the camera follows each path in play order, key
// point to key point, and every frame is rendered at final quality in the 3D view. A preview
// shows the frames; an export writes them into a video with the fades, cross transitions and
// blank frames of the video panel's settings (AnimatorSettings).
#pragma once

#include <cstdint>

#include "apps/animator/engine/render_progress.h"

// AnimationRunning: engine/render_progress.h.

// Plays the active paths (with `selectedOnly` only the segments between two selected key points)
// or exports them. Escape or a mouse button stops it. The camera, look, sun, cut-away, passes and
// shadows it changed come back however it ends. Returns the frames rendered.
int32_t PlayOrExportAnimation(bool exporting, bool selectedOnly);

// Measures the sizes the video panel offers: the render area of a 3D view filling the design
// area, and its half, third and quarter.
void MeasureVideoSizes();

// Places the 3D view at the bottom right of the design area with its render area at the chosen
// video size, and shows it.
void ShowViewAtVideoSize();
