/*
 * Derives the cut-away's clip plane from the active design's box, direction and position.
 * ComputeCutawayRange fills the shared box and range, which ComputeCutawayClipPlane then reads, so
 * the range must be recomputed first when the design or direction changes. A new position needs
 * only the plane.
 */
#include "view3d/cutaway_plane.h"

#include <cmath>

#include "core/records/design.h"
#include "core/records/outline.h"
#include "core/program/profile/view3d.h"
#include "core/geometry/view_transform.h"
#include "view3d/render_frame.h"

float CutawayBox[6] = {0, 0, 0, 0, 0, 0};
float CutawayRange = 1.0f;
// Until a plane is computed, every point evaluates to 1, so nothing is cut.
double CutawayClipPlane[4] = {0.0, 0.0, 0.0, 1.0};

namespace {

constexpr float kBoxStart = 32000.0f;
constexpr float kMargin = 100.0f;

}  // namespace

float CutawayRangeOf(const float* box, int16_t direction) {
  float r = 0;
  switch (direction) {
    case 0: case 2: r = std::fabs(box[5] - box[2]); break;
    case 1: case 3: r = std::fabs(box[4] - box[1]); break;
    default: r = std::fabs(box[3] - box[0]); break;
  }
  return r == 0 ? 1.0f : r;
}

void CutawayPlaneFor(int16_t direction, float position, const float* box, float range, const float* mirrorHeight,
                     double plane[4]) {
  const float p = position, R = range == 0 ? 1.0f : range;
  float q = 0;
  float points[3][3] = {};
  const auto set = [&](int i, float x, float y, float z) { points[i][0] = x, points[i][1] = y, points[i][2] = z; };
  switch (direction) {
    case 0:
      // R + box[2] is max z, and q is the border negated, as in every case here: with max z 200
      // and p 250, q is 50 and the cut falls at z = -50. The order of the points decides which
      // side stays, so directions 0 and 2 list theirs in reverse of each other.
      q = p - (R + box[2]);
      set(0, 100, 100, q), set(1, 100, -100, q), set(2, -100, -100, q);
      break;
    case 1:
      q = -(p - (R - box[4]));
      set(0, q, 100, 100), set(1, q, -100, 100), set(2, q, -100, -100);
      break;
    case 2:
      q = -(p - (R - box[5]));
      set(0, -100, -100, q), set(1, 100, -100, q), set(2, 100, 100, q);
      break;
    case 3:
      q = p - (R + box[1]);
      set(0, q, -100, -100), set(1, q, -100, 100), set(2, q, 100, 100);
      break;
    default:
      // The cut moves five units per unit of position: with R 500 and p 250, q is -750 and the
      // border y = 750.
      q = mirrorHeight ? *mirrorHeight : 5.0f * (p + kMargin - R);
      set(0, -100, q, -100), set(1, 100, q, -100), set(2, 100, q, 100);
      break;
  }
  float a = 0, b = 0, c = 0, d = 0;
  PlaneFromPoints(points[0], points[1], points[2], &a, &b, &c, &d);
  plane[0] = a, plane[1] = b, plane[2] = c, plane[3] = d;
}

void ComputeCutawayRange() {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  float* box = CutawayBox;
  // Minima start high and maxima low so that the first object replaces them. An empty design keeps
  // them, giving 31900 and -31900 after the margin and a range of 63800.
  box[0] = box[1] = box[2] = kBoxStart;
  box[3] = box[4] = box[5] = -kBoxStart;
  if (s->cutawayMode == 4) AccumulateLevelBuiltExtents(ActiveDesign->firstFloor, false, box);
  else AccumulateLevelExtents(ActiveDesign->firstFloor, false, box, false);
  for (int i = 0; i < 3; ++i) box[i] -= kMargin, box[i + 3] += kMargin;
  CutawayRange = CutawayRangeOf(box, s->cutawayMode);
}

void ComputeCutawayClipPlane() {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  const float mirror = MirrorPlane;
  // Only the cut from above uses this height; the other directions ignore it.
  const bool atMirror = MirrorRenderActive && CurrentView3DProfile().cutawayAtMirrorHeight;
  CutawayPlaneFor(s->cutawayMode, s->cutawayPosition, CutawayBox, CutawayRange, atMirror ? &mirror : nullptr,
                  CutawayClipPlane);
}
