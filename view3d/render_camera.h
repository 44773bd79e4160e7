// Placing the camera of the 3D render window for one drawing pass.
#pragma once

// Sets the viewport to the render window, its projection for parallel views, the camera's
// rotations and translation on the model-view matrix and the pass's polygon and blending
// modes. Nothing without a render window or an active design.
void SetupRenderFrameCamera(double a, double b, double c, double d, double e);
