/*
 * Works out where the frames of a path segment fall, how the camera turns between headings and how
 * fades and transitions fit into a segment. FrameLoopPolyline turns two key points into samples,
 * and WalkSegment steps along them, handing the distance left at the end to the next segment
 * through its leftover. ExportFrameStep repeats that walk with ever smaller steps until enough
 * frames fall. ActivePathsInPlayOrder also writes to the paths, renumbering them as it sorts.
 */
#include "apps/dadaraza/core/frame_plan.h"

#include <algorithm>
#include <cmath>

#include "apps/dadaraza/core/path_records.h"
#include "core/design.h"
#include "core/plan_zoom.h"

namespace {

int32_t Sum(const SegmentTransitions& w, const TransitionLengths& l) {
  return (w.fadeIn ? l.fadeIn : 0) + (w.fadeOut ? l.fadeOut : 0) + (w.out ? l.transition : 0) +
         (w.in ? l.transition : 0);
}

bool AtMinimum(const TransitionLengths& l) { return l.fadeIn <= 2 && l.fadeOut <= 2 && l.transition <= 2; }

}  // namespace

// Shortens the caller's lengths in place, then drops effects until at least one frame stays free
// of them. For 10 frames with both fades of 4 and one transition of 3, the need is 12; one round
// makes the fades 3 and the need 10, which fits.
SegmentTransitions ResetFrameState(int32_t frames, SegmentTransitions wanted, TransitionLengths* lengths) {
  if (frames < 1) return SegmentTransitions{};
  TransitionLengths& l = *lengths;
  for (int round = 0; Sum(wanted, l) + 1 > frames && !AtMinimum(l); ++round) {
    l.fadeIn = std::max(2, l.fadeIn - 1);
    l.fadeOut = std::max(2, l.fadeOut - 1);
    // Transitions shrink only every second round, so they give way at half the pace of the fades.
    if (round % 2 == 1) l.transition = std::max(2, l.transition - 1);
  }
  // What still does not fit is left out, the cross transitions first.
  for (bool* drop : {&wanted.out, &wanted.in, &wanted.fadeOut, &wanted.fadeIn})
    if (Sum(wanted, l) + 1 > frames) *drop = false;
  return wanted;
}

float NormalisedDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which would break the range
  // of 0 up to but not including 360.
  return d >= 360.0f ? 0.0f : d;
}

// Gives the shorter way round: from 350 to 10 the difference of -340 becomes 20. A half turn has
// no shorter way, so the start decides: from 0 to 180 gives -180, from 270 to 90 gives 180.
float HeadingTurn(float startDegrees, float endDegrees) {
  const float start = NormalisedDegrees(startDegrees), end = NormalisedDegrees(endDegrees);
  float turn = end - start;
  if (turn > 180.0f) turn -= 360.0f;
  else if (turn < -180.0f) turn += 360.0f;
  if (turn == 180.0f || turn == -180.0f) turn = start < 180.0f ? -180.0f : 180.0f;
  return turn;
}

std::vector<FramePosition> WalkSegment(const std::vector<PathSample>& polyline, float step, float* leftover,
                                       bool rendering, bool straight) {
  std::vector<FramePosition> positions;
  // A step of zero would never leave the inner loop; the test written this way also refuses NaN.
  // The leftover stays untouched.
  if (polyline.size() < 2 || !(step > 0.0f)) return positions;
  const float bound = straight ? -1.0f : -3.0f;
  // On a straight line of 12 with step 5 and no leftover, frames fall at 5 and 10 and 2 is left,
  // so the next segment's first frame falls at 3.
  float next = step - *leftover;  // from the start of the current sample step
  float lastStepRemainder = 0.0f;
  for (size_t k = 0; k + 1 < polyline.size(); ++k) {
    const PathSample& a = polyline[k];
    const PathSample& b = polyline[k + 1];
    const float dx = b.x - a.x, dz = b.z - a.z, length = std::hypot(dx, dz);
    bool fell = false;
    float last = 0.0f;
    while (next <= length) {
      if (next <= 0.0f) {
        // With step 5 on a straight segment, -0.5 becomes a frame at 0.01 when rendering, but
        // moves on to 4.5 when counting.
        if (rendering && next > bound) {
          next = 0.01f;
        } else {
          next += step;  // no frame here
          continue;
        }
      }
      const float f = length > 0.0f ? next / length : 0.0f;
      positions.push_back({a.x + dx * f, a.z + dz * f});
      fell = true;
      last = next;
      next += step;
    }
    next -= length;
    lastStepRemainder = fell ? length - last : length;
  }
  *leftover = lastStepRemainder;
  return positions;
}

std::vector<PathSample> FrameLoopPolyline(const OutlinePoint* a, const OutlinePoint* b) {
  if (!a || !b) return {};
  if (IsStraightPathSegment(a, b))
    return {PathSample{a->position[0], a->position[1], a->position[2]},
            PathSample{b->position[0], b->position[1], b->position[2]}};
  const DesignSettings* s = ActiveSettings();
  // The curve steps follow the plan zoom but stay within 8 to 20.
  const int32_t n = std::clamp<int32_t>(ScaleToScreenInt(s ? s->CurveSteps : 10), 8, 20);
  return SamplePathSegment(a, b, n);
}

float ExportFrameStep(const std::vector<PathSample>& polyline, float length, int32_t frames, bool straight,
                      float* countingLeftover, int32_t* counted) {
  *counted = 0;
  if (length < 1.0f || frames < 1) return 0.0f;
  float step = length / static_cast<float>(frames) + 1.0f;
  for (bool last = false; !last;) {
    step -= 0.001f;
    // The floor keeps the step positive and makes this the last try, so the loop ends even if the
    // count is never reached.
    if (step < 0.001f) step = 0.001f, last = true;
    *counted = static_cast<int32_t>(WalkSegment(polyline, step, countingLeftover, false, straight).size());
    if (*counted >= frames) break;
  }
  return step;
}

std::vector<ObjectRecord*> ActivePathsInPlayOrder() {
  std::vector<ObjectRecord*> paths;
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    const AnimationPathFields* f = PathFieldsOf(path);
    if (f && f->exportActive) paths.push_back(path);
  }
  // Paths of equal order keep the design's order: 5, 2, 2 plays the two 2s first, and they are
  // then numbered 0, 1 and the 5 becomes 2.
  std::stable_sort(paths.begin(), paths.end(), [](const ObjectRecord* a, const ObjectRecord* b) {
    return PathFieldsOf(a)->exportOrder < PathFieldsOf(b)->exportOrder;
  });
  for (size_t i = 0; i < paths.size(); ++i) PathFieldsOf(paths[i])->exportOrder = static_cast<int32_t>(i);
  return paths;
}
