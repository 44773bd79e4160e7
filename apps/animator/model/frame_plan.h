// The plan of a walk-through's frames, worked out without drawing: where along a segment of a
// path each frame stands, how the heading turns between two key points, how long the fades and
// cross transitions of a segment may be, the step that gives an exported segment its frames, and
// the order the active paths play in. The frame loop draws what this plans.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/animator/model/path_curves.h"

struct ObjectRecord;
struct OutlinePoint;

// The lengths, in frames, a segment's fades and cross transition start with.
struct TransitionLengths {
  int32_t fadeIn = 20, fadeOut = 20, transition = 10;
};
// Which of them a segment has.
struct SegmentTransitions {
  bool fadeIn = false, fadeOut = false, out = false, in = false;
};

// Shortens the lengths until those that apply fit the segment's frames with one to spare: the
// fades by one a round, the transition every second round, none below 2. When even that does not
// fit, the cross transitions are dropped (out, then in), then the fades (out, then in); a segment
// without frames keeps none. Returns those that remain.
SegmentTransitions ResetFrameState(int32_t frames, SegmentTransitions wanted, TransitionLengths* lengths);

// Degrees brought into 0..360 (360 itself is 0), and the turn from one heading to another the
// shorter way round, -180..180; an exact half turn is -180 from below 180 and +180 otherwise.
float NormalisedDegrees(float degrees);
float HeadingTurn(float startDegrees, float endDegrees);

// The frame positions along the polyline of a segment's samples, every `step` plan units; the
// first at step - *leftover from its start. *leftover becomes the part of the last sample step
// beyond the last position on it (the whole step when none fell on it). While rendering, a
// distance to the next position a little below 0 (down to -3 on a curve, -1 on a straight
// segment) is taken as 0.01.
struct FramePosition {
  float x, z;
};
std::vector<FramePosition> WalkSegment(const std::vector<PathSample>& polyline, float step, float* leftover,
                                       bool rendering, bool straight);
// The polyline of a segment as the frame loop walks it: the design's curve steps zoomed and held
// within 8..20 (not halved), one step when straight.
std::vector<PathSample> FrameLoopPolyline(const OutlinePoint* a, const OutlinePoint* b);

// The step that gives an exported segment of plan length `length` its `frames` positions: from
// length / frames + 1 down by 0.001 (never below 0.001) until the walk counts them, every round
// counted from the leftover the segment starts with, so that the rendering walk finds the same
// positions; the count of the last round in *counted. 0 for a length below 1 ("One or more
// segments are too short!").
float ExportFrameStep(const std::vector<PathSample>& polyline, float length, int32_t frames, bool straight,
                      float startLeftover, int32_t* counted);

// The active paths of the design in play order: by export order, then by their place floor by
// floor; their export orders are renumbered 0..n-1 in that order.
std::vector<ObjectRecord*> ActivePathsInPlayOrder();

// Whether the look (rendering style or hidden content) changes from one key point to the next,
// which gives the segment between them a cross transition. A point without key fields changes
// nothing.
bool KeyPointLooksDiffer(const OutlinePoint* a, const OutlinePoint* b);

// ----- the frames an export holds back, blends and writes

// The held frames of a segment go into a ring of this many pictures.
inline constexpr int32_t kFrameRingSize = 20;

// What an export does with the frame it has just rendered: written as it is, or held back
// (not written), stored into a slot of the ring and, once the ring holds what a fade or cross
// transition needs, the blended frames of `blend` written in its place and the ring emptied.
enum class RingBlend { None, FadeIn, FadeOut, Cross };
struct CaptureStep {
  bool held = false;
  int32_t slot = -1;  // the ring slot the frame goes into; -1: not stored
  RingBlend blend = RingBlend::None;
  int32_t blendLength = 0;  // the fade's length or the frames held for a cross transition
};
// The state of one segment's capture: its transitions (the fade-in pending until written), the
// fitted lengths and the frames the ring holds.
struct CaptureState {
  SegmentTransitions transitions;
  TransitionLengths lengths;
  int32_t ringCount = 0;
};
// Frame i of a segment of `frames` frames. A fade-in stores its first frames and writes them
// faded from the fade colour; a cross transition out holds the segment's last frames but drops
// its very last one, and the next segment's first frames are blended pairwise with them; a fade
// out holds the last frames, writes them faded to the fade colour before the last one, and the
// last is not written.
CaptureStep CaptureFrame(int32_t i, int32_t frames, CaptureState* state);

// One frame written by a blend: the weighted sum of two pictures, each a ring slot or the fade
// picture (-1).
struct BlendFrame {
  int32_t first;
  float firstWeight;
  int32_t second;
  float secondWeight;
};
std::vector<BlendFrame> WriteFadeFrames(RingBlend blend, int32_t length);
