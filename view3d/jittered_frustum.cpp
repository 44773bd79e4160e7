/*
 * Turns a pixel jitter and an eye offset into one off-centre glFrustum and a translated model-view
 * matrix. The pixel size comes from GL_VIEWPORT, so the context must be current and its viewport
 * set beforehand. Both matrices are replaced, not multiplied.
 */
#include "view3d/jittered_frustum.h"

#include <cmath>

#include "platform/gl/gl.h"
#include "view3d/render_frame.h"

void JitteredFrustum(double left, double right, double bottom, double top, double nearPlane, double farPlane,
                     double pixelDx, double pixelDy, double eyeDx, double eyeDy, double focus) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // An empty viewport or focus would divide by zero: such a pass is not jittered.
  const double w = viewport[2] > 0 ? viewport[2] : 0.0;
  const double h = viewport[3] > 0 ? viewport[3] : 0.0;
  const double pixelX = w > 0 ? pixelDx * (right - left) / w : 0.0;
  const double pixelY = h > 0 ? pixelDy * (top - bottom) / h : 0.0;
  // Similar triangles scale the eye offset down to the near plane, so points at the focus distance
  // stay put on screen: offset 0.5, near 1 and focus 10 give 0.05.
  const double eyeX = focus != 0.0 ? eyeDx * nearPlane / focus : 0.0;
  const double eyeY = focus != 0.0 ? eyeDy * nearPlane / focus : 0.0;
  const double dx = -(pixelX + eyeX);
  const double dy = -(pixelY + eyeY);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(left + dx, right + dx, bottom + dy, top + dy, nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(-eyeDx, -eyeDy, 0.0);
  SetupRenderFrameCamera(1.0, 1.0, 1.0, 1.0, 1.0);
}

void SetJitteredPerspective(double fieldOfView, double aspect, double nearPlane, double farPlane, double pixelDx,
                            double pixelDy, double eyeDx, double eyeDy, double focus) {
  const double fov2 = fieldOfView * 3.141592653589793 / 180.0 / 2.0;
  // Dividing by the cotangent gives near * tan(fov / 2), so the angle is the vertical one and the
  // aspect only widens it.
  const double top = nearPlane / (std::cos(fov2) / std::sin(fov2));
  const double right = top * aspect;
  JitteredFrustum(-right, right, -top, top, nearPlane, farPlane, pixelDx, pixelDy, eyeDx, eyeDy, focus);
}
