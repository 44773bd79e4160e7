// Points between the 3D model and the window: the current model-view and projection matrices and
// viewport, read once, for projecting points to window coordinates and back (GLU).
#pragma once

#include <cmath>

#include "platform/gl/gl.h"

struct WindowPoint {
  double x, y, z;
};
inline WindowPoint operator+(WindowPoint a, WindowPoint b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline WindowPoint operator-(WindowPoint a, WindowPoint b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline WindowPoint operator*(WindowPoint a, double k) { return {a.x * k, a.y * k, a.z * k}; }
// The direction of a, or the zero vector for a vector of length 0.
inline WindowPoint Normalised(WindowPoint a) {
  const double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return length > 0.0 ? a * (1.0 / length) : WindowPoint{0, 0, 0};
}

class WindowProjection {
 public:
  WindowProjection() {
    glGetDoublev(GL_MODELVIEW_MATRIX, model_);
    glGetDoublev(GL_PROJECTION_MATRIX, projection_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
  }
  WindowPoint ToWindow(WindowPoint p) const {
    WindowPoint w{};
    gluProject(p.x, p.y, p.z, model_, projection_, viewport_, &w.x, &w.y, &w.z);
    return w;
  }
  WindowPoint FromWindow(WindowPoint w) const {
    WindowPoint p{};
    gluUnProject(w.x, w.y, w.z, model_, projection_, viewport_, &p.x, &p.y, &p.z);
    return p;
  }

 private:
  GLdouble model_[16], projection_[16];
  GLint viewport_[4];
};
