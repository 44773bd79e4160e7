/*
 * Works out an exported walk-through frame by frame, as plain numbers and without drawing
 * anything. One chain places the frames: FrameLoopPolyline gives a segment's samples,
 * ExportFrameStep tries ever smaller steps by calling WalkSegment on them, and the leftover
 * distance passes from one walk to the next. The other chain decides what is written:
 * ResetFrameState fits the transition lengths, CaptureFrame then takes the frames in rising order,
 * and WriteFadeFrames turns each blend it announces into weights. CaptureState must outlive a
 * segment, because a cross transition mixes pictures held at the end of one with the start of the
 * next.
 */
#include "apps/animator/model/frame_plan.h"

#include <algorithm>
#include <cmath>

#include "apps/animator/model/path_records.h"
#include "core/records/design.h"
#include "core/geometry/plan_zoom.h"

namespace {

// A segment that crosses at both ends pays for the transition length twice.
int32_t Sum(const SegmentTransitions& w, const TransitionLengths& l) {
  return (w.fadeIn ? l.fadeIn : 0) + (w.fadeOut ? l.fadeOut : 0) + (w.out ? l.transition : 0) +
         (w.in ? l.transition : 0);
}

// Ends the shortening loop: the lengths stop at 2, so without this test a segment too short for
// them would loop for ever.
bool AtMinimum(const TransitionLengths& l) { return l.fadeIn <= 2 && l.fadeOut <= 2 && l.transition <= 2; }

}  // namespace

SegmentTransitions ResetFrameState(int32_t frames, SegmentTransitions wanted, TransitionLengths* lengths) {
  if (frames < 1) return SegmentTransitions{};
  TransitionLengths& l = *lengths;
  // For 30 frames with both fades, 20 + 20 + 1 is too many; six rounds bring the fades to 14, and
  // 14 + 14 + 1 = 29 fits. Lengths the segment does not use shrink along with the others, so here
  // the transition also ends at 7.
  for (int round = 0; Sum(wanted, l) + 1 > frames && !AtMinimum(l); ++round) {
    l.fadeIn = std::max(2, l.fadeIn - 1);
    l.fadeOut = std::max(2, l.fadeOut - 1);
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
  // A tiny negative angle plus 360 can round to exactly 360 in float, which must come out as 0.
  return d >= 360.0f ? 0.0f : d;
}

float HeadingTurn(float startDegrees, float endDegrees) {
  const float start = NormalisedDegrees(startDegrees), end = NormalisedDegrees(endDegrees);
  float turn = end - start;
  if (turn > 180.0f) turn -= 360.0f;
  else if (turn < -180.0f) turn += 360.0f;
  // Both signs are the same half turn, so the start heading settles the direction: 0 to 180 gives
  // -180, 200 to 20 gives 180.
  if (turn == 180.0f || turn == -180.0f) turn = start < 180.0f ? -180.0f : 180.0f;
  return turn;
}

std::vector<FramePosition> WalkSegment(const std::vector<PathSample>& polyline, float step, float* leftover,
                                       bool rendering, bool straight) {
  std::vector<FramePosition> positions;
  // A step of zero would never advance the walk; on this return the leftover stays as the caller
  // passed it.
  if (polyline.size() < 2 || !(step > 0.0f)) return positions;
  const float bound = straight ? -1.0f : -3.0f;
  // A leftover larger than the step makes this negative: step 10 after a leftover of 12 starts at
  // -2. On a rendered curve that becomes a frame at 0.01, on a straight segment the first frame
  // stands at 8.
  float next = step - *leftover;  // from the start of the current sample step
  float lastStepRemainder = 0.0f;
  for (size_t k = 0; k + 1 < polyline.size(); ++k) {
    const PathSample& a = polyline[k];
    const PathSample& b = polyline[k + 1];
    const float dx = b.x - a.x, dz = b.z - a.z, length = std::hypot(dx, dz);
    bool fell = false;
    float last = 0.0f;
    // The end of a sample step belongs to it: a frame exactly there is taken here, and the next
    // one lies a full step into the following sample step.
    while (next <= length) {
      if (next <= 0.0f) {
        if (rendering && next > bound) {
          next = 0.01f;
        } else {
          next += step;  // no frame here
          continue;
        }
      }
      // Two samples in the same place have length 0, hence the guard against dividing by it.
      const float f = length > 0.0f ? next / length : 0.0f;
      positions.push_back({a.x + dx * f, a.z + dz * f});
      fell = true;
      last = next;
      next += step;
    }
    // Rebases the distance onto the next sample step, so the spacing runs on across the joint:
    // with step 30 over 50 + 50, the frame due at 60 is 10 into the second.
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
  const int32_t n = std::clamp<int32_t>(ScaleToScreenInt(s ? s->CurveSteps : 10), 8, 20);
  return SamplePathSegment(a, b, n);
}

float ExportFrameStep(const std::vector<PathSample>& polyline, float length, int32_t frames, bool straight,
                      float startLeftover, int32_t* counted) {
  *counted = 0;
  if (length < 1.0f || frames < 1) return 0.0f;
  // Starts above the even spacing, where the walk normally finds too few positions, and shrinks
  // from there. Length 100 with 5 frames starts near 21, which gives 4 positions, and stops near
  // 20, where the fifth reaches the end.
  float step = length / static_cast<float>(frames) + 1.0f;
  for (bool last = false; !last;) {
    step -= 0.001f;
    if (step < 0.001f) step = 0.001f, last = true;
    // Each round walks with its own copy, since WalkSegment overwrites the leftover it is given.
    float leftover = startLeftover;
    *counted = static_cast<int32_t>(WalkSegment(polyline, step, &leftover, true, straight).size());
    if (*counted >= frames) break;
  }
  return step;
}

bool KeyPointLooksDiffer(const OutlinePoint* a, const OutlinePoint* b) {
  const KeyPointFields* f = KeyPointFieldsOf(a);
  const KeyPointFields* g = KeyPointFieldsOf(b);
  return f && g && (f->renderStyle != g->renderStyle || f->hiddenContent != g->hiddenContent);
}

std::vector<ObjectRecord*> ActivePathsInPlayOrder() {
  std::vector<ObjectRecord*> paths;
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    const AnimationPathFields* f = PathFieldsOf(path);
    if (f && f->exportActive) paths.push_back(path);
  }
  // Being stable, the sort keeps paths with equal export orders as the design lists them. The
  // filter above admitted only paths with fields, so the comparison can dereference them.
  std::stable_sort(paths.begin(), paths.end(), [](const ObjectRecord* a, const ObjectRecord* b) {
    return PathFieldsOf(a)->exportOrder < PathFieldsOf(b)->exportOrder;
  });
  // Writes into the design's records, not just into the result; inactive paths keep their old
  // numbers.
  for (size_t i = 0; i < paths.size(); ++i) PathFieldsOf(paths[i])->exportOrder = static_cast<int32_t>(i);
  return paths;
}

CaptureStep CaptureFrame(int32_t i, int32_t a, CaptureState* state) {
  CaptureStep step;
  SegmentTransitions& t = state->transitions;
  const TransitionLengths& l = state->lengths;
  const auto store = [&](int32_t slot) {
    step.held = true;
    // A frame that finds no slot in the ring is still held, with its slot left at -1.
    if (slot >= 0 && slot < kFrameRingSize) {
      step.slot = slot;
      state->ringCount = slot + 1;
    }
  };
  const auto blend = [&](RingBlend kind, int32_t length) {
    step.blend = kind;
    step.blendLength = length;
    // The length arrives by value, so a cross transition can pass the ring count itself and still
    // report it after this reset.
    state->ringCount = 0;
  };
  if (t.fadeIn) {
    if (i >= l.fadeIn) return step;
    store(i);
    if (i + 1 == l.fadeIn) {
      blend(RingBlend::FadeIn, l.fadeIn);
      // Clearing the flag lets the later frames of the segment reach the other transitions, which
      // a pending fade-in keeps out.
      t.fadeIn = false;
    }
    return step;
  }
  if (t.out) {
    if (i + 1 == a) {
      step.held = true;  // the last frame of a segment that crosses into the next is dropped
      return step;
    }
    // With 30 frames and a transition of 10, frames 19 to 28 are held and frame 29 has already
    // been dropped above.
    if (i > a - l.transition - 2) {
      store(state->ringCount);
      return step;
    }
  }
  if (t.in && i < l.transition) {
    store(state->ringCount);
    if (i + 1 == l.transition) blend(RingBlend::Cross, state->ringCount);
    return step;
  }
  if (t.fadeOut && i > a - l.fadeOut) {
    step.held = true;
    if (state->ringCount < kFrameRingSize) store(state->ringCount);
    // The blend falls on the last frame but one. With 30 frames and a fade of 14, frames 17 to 28
    // are then in the ring: 12 pictures, as many as WriteFadeFrames reads for that length.
    if (a == i + 2) blend(RingBlend::FadeOut, l.fadeOut);
    return step;
  }
  return step;
}

std::vector<BlendFrame> WriteFadeFrames(RingBlend blend, int32_t length) {
  std::vector<BlendFrame> frames;
  if (length < 1) return frames;
  const float c = length == 1 ? 0.5f : 1.0f / static_cast<float>(length);
  switch (blend) {
    case RingBlend::FadeIn:
      for (int32_t k = 0; k < length && k < kFrameRingSize; ++k)
        frames.push_back({-1, 1.0f - (k + 1) * c, k, (k + 1) * c});
      break;
    case RingBlend::FadeOut:
      for (int32_t k = 0; k <= length - 3 && k < kFrameRingSize; ++k)
        frames.push_back({-1, (k + 1) * c, k, 1.0f - (k + 1) * c});
      break;
    case RingBlend::Cross: {
      // Picture k of the older half is paired with picture k of the newer half. Of 20 held frames,
      // slot 0 goes with slot 10 at a weight of about 0.95, and slot 9 with slot 19 at about 0.03.
      // With an odd count the last picture is not used.
      const int32_t half = length / 2;
      for (int32_t k = 0; k < half; ++k) {
        const float w = 1.0f - (2.0f * k + 1.0f) / (static_cast<float>(length) - 0.5f);
        frames.push_back({k, w, k + half, 1.0f - w});
      }
      break;
    }
    case RingBlend::None:
      break;
  }
  return frames;
}
