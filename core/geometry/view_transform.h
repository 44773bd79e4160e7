// The plan view transform: every 3D design point that the plan draws, hit-tests or snaps
// is zoomed, rotated by two view angles about the view origin and, for perspective views,
// divided by its depth; the inverses turn a clicked point back into design coordinates.
// All arithmetic is single precision. Transforms with pointer arguments do nothing when
// one of them is null.
#pragma once

#include <cstdint>

// Degrees to radians, held in single precision.
inline constexpr float kDegreesToRadians = 0.017453292f;

struct ViewTransformState {
  float tiltAngle;        // degrees about the x axis; 90 looks straight down
  float rotationAngle;    // degrees about the vertical y axis
  float cosTilt;
  float sinTilt;
  float cosRotation;
  float sinRotation;
  float origin[3];        // subtracted before rotating; x and z follow the plan scrolling
  uint8_t perspective;    // 1: perspective views
  float perspectiveDistance;
  float viewScale;        // multiplies points and origin while perspective is on
  float viewPlane[4];     // a, b, c, d of the reference face in view coordinates
};

// The one plan view transform of the program.
extern ViewTransformState ViewTransform;

// Puts the state back to its start values.
void ResetViewTransform();

// Defined here, as ApplyPerspective is, to be inlined: the extents of a large curved mesh project
// tens of thousands of curve samples.
inline void RotateToView(float* x, float* y, float* z, float cosT, float sinT, float cosR, float sinR, float ox,
                         float oy, float oz) {
  if (!x || !y || !z) return;
  float px = *x, py = *y, pz = *z;
  if (ViewTransform.perspective) {
    const float k = ViewTransform.viewScale;
    px *= k, py *= k, pz *= k;
    ox *= k, oy *= k, oz *= k;
  }
  px -= ox, py -= oy, pz -= oz;
  const float m = sinR * px + cosR * pz;
  *x = cosR * px - sinR * pz;
  *y = cosT * py + sinT * m;
  *z = -sinT * py + cosT * m;
}

// With the zoom flag each coordinate first goes through ScaleToScreen; then RotateToView.
void ProjectPointToView(float* x, float* y, float* z, float cosTilt, float sinTilt, float cosRotation,
                        float sinRotation, float originX, float originY, float originZ, int zoomFlag);

// Adds the eye offset and divides by w = 1 - z / d (0.0001 when w is exactly 0).
inline constexpr float kPerspectiveFloor = 0.0001f;
inline void ApplyPerspective(float* x, float* y, float* z, float d, float ex, float ey, float ez) {
  if (!x || !y || !z) return;
  *x += ex, *y += ey, *z += ez;
  float w = 1.0f - *z / d;
  if (w == 0.0f) w = kPerspectiveFloor;
  *x /= w, *y /= w, *z /= w;
}

// The inverse of ApplyPerspective: multiplies by d / (d + z) and subtracts the eye offset.
// A depth of exactly -d divides by 0.0001 instead, as ApplyPerspective does.
void ApplyPerspectiveScale(float* x, float* y, float* z, float distance, float eyeX, float eyeY, float eyeZ);

// The inverse of RotateToView.
void ViewToWorld(float* x, float* y, float* z, float cosTilt, float sinTilt, float cosRotation,
                 float sinRotation, float originX, float originY, float originZ);

// Both ends through ProjectPointToView with the current state and zoom, then with the flag
// through ApplyPerspective with the state's distance and no eye offset.
void ProjectSegmentToView(float* x1, float* y1, float* z1, float* x2, float* y2, float* z2, int perspectiveFlag);

// Writes the cosines and sines of the two angles (degrees), then, with an active design,
// stores the plane of the view orientation's reference face as the state's view plane.
void ComputeViewAnglesAndPlane(float tilt, float rotation, float* cosTilt, float* sinTilt, float* cosRotation,
                               float* sinRotation, int perspectiveFlag);

// The plane a x + b y + c z = d through three points.
void PlaneFromPoints(const float* p1, const float* p2, const float* p3, float* a, float* b, float* c, float* d);

// The third coordinate of the plane at (u, v); d - (a u + b v) when c is 0.
float PlaneHeightAt(float u, float v, float a, float b, float c, float d);

// The view depth of a clicked view point on the plane that crosses the view at the given
// value of the axis across the view. 0 without an active design.
float ViewDepthOnPlane(float viewX, float viewY, float across);
