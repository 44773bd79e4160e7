// The jittered perspective of the accumulation-buffer renderers: each pass shifts the
// frustum by a fraction of a pixel (anti-aliasing) and the eye by a small offset about the
// focus distance (depth of field).
#pragma once

// Sets the projection to the frustum shifted by the jitter and the model-view matrix to the
// eye offset, then places the render frame camera.
void JitteredFrustum(double left, double right, double bottom, double top, double nearPlane, double farPlane,
                     double pixelDx, double pixelDy, double eyeDx, double eyeDy, double focus);

// A symmetric frustum for the field of view (degrees) and aspect, then JitteredFrustum.
void SetJitteredPerspective(double fieldOfView, double aspect, double nearPlane, double farPlane, double pixelDx,
                            double pixelDy, double eyeDx, double eyeDy, double focus);
