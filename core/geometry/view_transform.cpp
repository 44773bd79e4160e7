/*
 * Carries points from design to view coordinates and back, and finds planes from faces projected
 * by the same steps. A point is zoomed, rotated about the origin and, for perspective, divided by
 * its depth, in that order. Angles and origin often come as arguments, but RotateToView and
 * ViewToWorld read the perspective switch and scale from the shared state, so a round trip needs
 * both unchanged. ViewDepthOnPlane takes its cosines and sines from that state, so they must be
 * computed and stored there first.
 */
#include "core/geometry/view_transform.h"

#include <cmath>

#include "core/records/design.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/model.h"

namespace {

// The cosines and sines start at 0, not at the values for 90 and 0 degrees. Until
// ComputeViewAnglesAndPlane has filled them, RotateToView turns any finite point into (0, 0, 0).
constexpr ViewTransformState kInitialViewTransform = {
    90.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, {0.0f, -96.0f, 0.0f}, 0, 600.0f, 6.0f, {1.0f, 1.0f, 1.0f, 1.0f}};

}  // namespace

ViewTransformState ViewTransform = kInitialViewTransform;

namespace {

// Three corners of a face of the view, each through ScaleToScreen, RotateToView with the
// given angles and the state's origin and, with the flag, ApplyPerspective.
void ProjectFace(float corners[3][3], float cosT, float sinT, float cosR, float sinR, bool perspective) {
  for (int i = 0; i < 3; ++i) {
    float* c = corners[i];
    for (int k = 0; k < 3; ++k) c[k] = ScaleToScreen(c[k]);
    RotateToView(&c[0], &c[1], &c[2], cosT, sinT, cosR, sinR, ViewTransform.origin[0], ViewTransform.origin[1],
                 ViewTransform.origin[2]);
    // Dividing comes last because it needs the rotated depth. The flag decides only this step;
    // RotateToView scales by viewScale according to the state's own perspective field.
    if (perspective) ApplyPerspective(&c[0], &c[1], &c[2], ViewTransform.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  }
}

// The three corners of the face of the view orientation that lies at `across` on the axis
// across the view, spanned by the plan area bounds.
bool FaceCorners(const DesignSettings* s, float across, float corners[3][3]) {
  // Left-top, right-top, right-bottom: two edges at a right angle, so the corners fix a plane as
  // long as the area has width and height.
  const float xs[3] = {s->planLeft, s->planRight, s->planRight};
  const float ys[3] = {s->planTop, s->planTop, s->planBottom};
  for (int i = 0; i < 3; ++i) {
    float* c = corners[i];
    switch (s->viewOrientation) {
      case 1: c[0] = xs[i], c[1] = ys[i], c[2] = across; break;  // front: x, y
      case 2: c[0] = xs[i], c[1] = across, c[2] = ys[i]; break;  // plan: x, z
      case 3: c[0] = across, c[1] = ys[i], c[2] = xs[i]; break;  // side: z, y
      // On an unknown orientation the corners stay unset, so a caller must stop on false.
      default: return false;
    }
  }
  return true;
}

// The reference coordinate of the view orientation's face: ref z, ref y or ref x.
float ReferenceAcross(const DesignSettings* s) {
  switch (s->viewOrientation) {
    case 1: return s->viewReference[2];
    case 2: return s->viewReference[1];
    default: return s->viewReference[0];
  }
}

}  // namespace

void ResetViewTransform() { ViewTransform = kInitialViewTransform; }

void ProjectPointToView(float* x, float* y, float* z, float cosT, float sinT, float cosR, float sinR, float ox,
                        float oy, float oz, int zoomFlag) {
  if (!x || !y || !z) return;
  // Only the point is zoomed. The origin is passed on as it is, so it has to be in zoomed units
  // already.
  if (zoomFlag) {
    const float zoom = ScreenZoom();
    *x = ScaledToScreen(*x, zoom);
    *y = ScaledToScreen(*y, zoom);
    *z = ScaledToScreen(*z, zoom);
  }
  RotateToView(x, y, z, cosT, sinT, cosR, sinR, ox, oy, oz);
}

void ApplyPerspectiveScale(float* x, float* y, float* z, float d, float ex, float ey, float ez) {
  if (!x || !y || !z) return;
  float denominator = d + *z;
  if (denominator == 0.0f) denominator = kPerspectiveFloor;
  // With z' = z / (1 - z / d), d / (d + z') equals 1 - z / d, the divisor used on the way in. For
  // d = 600 and z = 300, z' is 600 and s = 600 / 1200 = 0.5, which gives 300 again. The eye offset
  // was added before the division, so it comes off after the scaling.
  const float s = d / denominator;
  *x = *x * s - ex;
  *y = *y * s - ey;
  *z = *z * s - ez;
}

void ViewToWorld(float* x, float* y, float* z, float cosT, float sinT, float cosR, float sinR, float ox, float oy,
                 float oz) {
  if (!x || !y || !z) return;
  const float vx = *x, vy = *y, vz = *z;
  // The inverse of a rotation is its transpose, which holds only if each cosine and sine pair
  // belongs to one angle. m is the same intermediate value as in RotateToView. The zoom is not
  // undone here.
  const float m = cosT * vz + sinT * vy;
  float wx = sinR * m + cosR * vx;
  float wy = -sinT * vz + cosT * vy;
  float wz = cosR * m - sinR * vx;
  // The way in yields k * (p - o), so the division must come before the unscaled origin is added.
  // With k = 6, p = 10 and o = 4: 36 / 6 + 4 = 10. viewScale must not be 0.
  if (ViewTransform.perspective) {
    const float k = ViewTransform.viewScale;
    wx /= k, wy /= k, wz /= k;
  }
  *x = wx + ox;
  *y = wy + oy;
  *z = wz + oz;
}

void ProjectSegmentToView(float* x1, float* y1, float* z1, float* x2, float* y2, float* z2, int perspectiveFlag) {
  if (!x1 || !y1 || !z1 || !x2 || !y2 || !z2) return;
  const ViewTransformState& v = ViewTransform;
  // Both ends by the zoom taken once: the plan's symbols project their segments by the
  // hundred thousand a paint.
  const float zoom = ScreenZoom();
  *x1 = ScaledToScreen(*x1, zoom), *y1 = ScaledToScreen(*y1, zoom), *z1 = ScaledToScreen(*z1, zoom);
  RotateToView(x1, y1, z1, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1], v.origin[2]);
  *x2 = ScaledToScreen(*x2, zoom), *y2 = ScaledToScreen(*y2, zoom), *z2 = ScaledToScreen(*z2, zoom);
  RotateToView(x2, y2, z2, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1], v.origin[2]);
  if (perspectiveFlag) {
    // The profile's clip step is optional and runs on both rotated ends while their depths are
    // still undivided.
    if (const auto clip = CurrentModelProfile().viewSegmentClipStep) clip(x1, y1, z1, x2, y2, z2);
    ApplyPerspective(x1, y1, z1, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
    ApplyPerspective(x2, y2, z2, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  }
}

void ComputeViewAnglesAndPlane(float tilt, float rotation, float* cosT, float* sinT, float* cosR, float* sinR,
                               int perspectiveFlag) {
  if (!cosT || !sinT || !cosR || !sinR) return;
  const float t = tilt * kDegreesToRadians;
  const float r = rotation * kDegreesToRadians;
  *cosT = std::cos(t);
  *sinT = std::sin(t);
  *cosR = std::cos(r);
  *sinR = std::sin(r);
  // The cosines and sines are already written, so they are valid even when there is no design or
  // the orientation is unknown. In those cases viewPlane keeps its former value.
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  float corners[3][3];
  if (!FaceCorners(s, ReferenceAcross(s), corners)) return;
  ProjectFace(corners, *cosT, *sinT, *cosR, *sinR, perspectiveFlag != 0);
  float* p = ViewTransform.viewPlane;
  PlaneFromPoints(corners[0], corners[1], corners[2], &p[0], &p[1], &p[2], &p[3]);
}

void PlaneFromPoints(const float* p1, const float* p2, const float* p3, float* a, float* b, float* c, float* d) {
  if (!p1 || !p2 || !p3 || !a || !b || !c || !d) return;
  const float u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const float v[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  // The normal is the cross product of two edges and is not normalised; points on one line give
  // all zeros. For (0,0,5), (2,0,7), (0,3,5) it is (-6, 0, 6) with d = 30, that is z = x + 5. The
  // results are stored before p1 is read for d, so they must not overlap p1.
  const float na = u[1] * v[2] - u[2] * v[1];
  const float nb = u[2] * v[0] - u[0] * v[2];
  const float nc = u[0] * v[1] - u[1] * v[0];
  *a = na, *b = nb, *c = nc;
  *d = na * p1[0] + nb * p1[1] + nc * p1[2];
}

float PlaneHeightAt(float u, float v, float a, float b, float c, float d) {
  const float r = d - (a * u + b * v);
  // The length and sign of the normal cancel in the division: (-6, 0, 6, 30) at (4, 9) gives 54 /
  // 6 = 9. With c = 0 the plane is seen edge-on and has no single depth.
  return c == 0.0f ? r : r / c;
}

float ViewDepthOnPlane(float viewX, float viewY, float across) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return 0.0f;
  float corners[3][3];
  // An unknown orientation also gives 0, which can be a real depth too, so the result alone does
  // not tell failure from success.
  if (!FaceCorners(s, across, corners)) return 0.0f;
  const ViewTransformState& v = ViewTransform;
  ProjectFace(corners, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.perspective != 0);
  float a, b, c, d;
  PlaneFromPoints(corners[0], corners[1], corners[2], &a, &b, &c, &d);
  return PlaneHeightAt(viewX, viewY, a, b, c, d);
}
