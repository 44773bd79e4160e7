// The walk-through's frame plan as tables: the fitting of fades and cross transitions (the
// lengths that cannot fit included), the shortest turn of headings with the exact half turn,
// frame positions along a segment with the leftover carried to the next, the step of an
// exported segment, and the play order of disordered paths.
#include "apps/animator/model/frame_plan.h"

#include <gtest/gtest.h>

#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/model/path_records.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"

namespace {

// Each case starts from the default lengths 20, 20 and 10, and checks the lengths of unused
// transitions too, since they shrink together. Both transitions in 5 frames take 16 rounds to get
// from 10 to 2, by which time the unused fades are at 4. A single fade in 2 frames needs 2 + 1
// even at its minimum and is dropped, while a segment without frames returns before its lengths
// are touched.
TEST(FramePlanTest, FadesAndTransitionsFitTheirSegment) {
  struct Case {
    const char* what;
    int32_t frames;
    SegmentTransitions wanted, kept;
    TransitionLengths lengths;
  } cases[] = {
      {"room to spare", 100, {true, true, false, false}, {true, true, false, false}, {20, 20, 10}},
      {"two fades in 2 s at 15 fps", 30, {true, true, false, false}, {true, true, false, false}, {14, 14, 7}},
      {"both transitions in 1 s at 5 fps", 5, {false, false, true, true}, {false, false, true, true}, {4, 4, 2}},
      {"three in 5 frames: the cross transition out goes", 5, {true, false, true, true}, {true, false, false, true},
       {2, 2, 2}},
      {"a fade in 2 frames", 2, {true, false, false, false}, {}, {2, 2, 2}},
      {"no frames", 0, {true, true, true, true}, {}, {20, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransitionLengths lengths;
    const SegmentTransitions kept = ResetFrameState(c.frames, c.wanted, &lengths);
    EXPECT_EQ(kept.fadeIn, c.kept.fadeIn);
    EXPECT_EQ(kept.fadeOut, c.kept.fadeOut);
    EXPECT_EQ(kept.out, c.kept.out);
    EXPECT_EQ(kept.in, c.kept.in);
    EXPECT_EQ(lengths.fadeIn, c.lengths.fadeIn);
    EXPECT_EQ(lengths.fadeOut, c.lengths.fadeOut);
    EXPECT_EQ(lengths.transition, c.lengths.transition);
  }
}

// The pairs cross 0 in both directions, give the exact half turn from below and from above 180,
// and include headings outside 0..360: -30 counts as 330, so the turn to 30 is 60.
TEST(FramePlanTest, HeadingsTurnTheShorterWay) {
  struct Case {
    float start, end, turn;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, -180}, {200, 20, 180}, {90, 270, -180},
               {360, 10, 10},  {-30, 30, 60},  {45, 45, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HeadingTurn(c.start, c.end), c.turn) << c.start << " to " << c.end;
  EXPECT_FLOAT_EQ(NormalisedDegrees(360), 0);
  EXPECT_FLOAT_EQ(NormalisedDegrees(-90), 270);
}

// A line along x from 0, so that the x of a position is also the distance walked to it.
std::vector<PathSample> Along(std::initializer_list<float> xs) {
  std::vector<PathSample> line;
  for (float x : xs) line.push_back({x, 0, 0});
  return line;
}
std::vector<float> Xs(const std::vector<FramePosition>& positions) {
  std::vector<float> xs;
  for (const FramePosition& p : positions) xs.push_back(p.x);
  return xs;
}

// The expected leftover is measured on the last sample step alone. With step 30 over 0, 95 and 100
// the last frame stands at 90, yet 5 is left, because no frame falls on the final step. The last
// two cases start at the same -2 and differ only in the straight flag: the first frame is at 8 or
// at 0.01.
TEST(FramePlanTest, FramesStandEveryStepWithTheLeftoverCarried) {
  struct Case {
    const char* what;
    std::vector<PathSample> line;
    float step, leftover;
    bool rendering, straight;
    std::vector<float> xs;
    float leftoverAfter;
  } cases[] = {
      {"straight, from the start", Along({0, 100}), 25, 0, false, true, {25, 50, 75, 100}, 0},
      {"the leftover of the segment before", Along({0, 100}), 30, 4, false, true, {26, 56, 86}, 14},
      {"over two steps", Along({0, 50, 100}), 30, 0, false, false, {30, 60, 90}, 10},
      {"none on the last step: the whole step is left", Along({0, 95, 100}), 30, 0, false, false, {30, 60, 90}, 5},
      {"a little past the start, straight: no frame there", Along({0, 100}), 10, 12, true, true,
       {8, 18, 28, 38, 48, 58, 68, 78, 88, 98}, 2},
      {"a little past the start on a curve: taken at once", Along({0, 30}), 10, 12, true, false, {0.01f, 10.01f, 20.01f},
       9.99f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float leftover = c.leftover;
    const std::vector<float> xs = Xs(WalkSegment(c.line, c.step, &leftover, c.rendering, c.straight));
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(xs.size(), c.xs.size());
    // The positions are sums of float steps, so they are compared within a tolerance.
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3) << i;
    EXPECT_NEAR(leftover, c.leftoverAfter, 1e-3);
  }
}

// The exported segment gets its frames whatever its length, and a segment too short none.
TEST(FramePlanTest, TheExportStepGivesEachSegmentItsFrames) {
  // The three lengths of 40 differ only in the leftover they start with. At 3.5 the five frames
  // need a step of at most about 8.7, against 8 without a leftover; at 7.9 the first step tried,
  // just under 9, already gives five.
  struct Case {
    float length;
    int32_t frames;
    float leftover;
  } cases[] = {{100, 30, 0}, {100, 5, 0}, {2000, 60, 0}, {1, 24, 0}, {40, 5, 0}, {40, 5, 3.5f}, {40, 5, 7.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    int32_t counted = 0;
    const float step = ExportFrameStep(Along({0, c.length}), c.length, c.frames, true, c.leftover, &counted);
    EXPECT_GT(step, 0.0f);
    EXPECT_GE(counted, c.frames);
    // The step shrinks in jumps of 0.001, so the count is allowed to pass the wanted one by a
    // single position.
    EXPECT_LE(counted, c.frames + 1);
    // The same starting leftover has to be used again, or the second walk would place its frames
    // elsewhere.
    float leftover = c.leftover;
    EXPECT_EQ(static_cast<int32_t>(WalkSegment(Along({0, c.length}), step, &leftover, true, true).size()), counted)
        << "the rendering walk finds the positions counted";
  }
  // A value other than 0 beforehand shows that the early return sets the count too.
  int32_t counted = 7;
  EXPECT_EQ(ExportFrameStep(Along({0, 0.5f}), 0.5f, 10, true, 0, &counted), 0.0f);
  EXPECT_EQ(counted, 0);
}

// Active paths numbered 3, 3 and 0 (and an inactive one numbered 1) play 0, then the two 3s in
// their places, renumbered 0, 1 and 2.
TEST(FramePlanTest, DisorderedPathsPlayInOrderAndAreRenumbered) {
  // Declared before the design, so the animator's profile is in force while the design is made and
  // until after it is gone.
  ScopedProgramProfile animator(DadarazaProfile());
  ScopedActiveDesign active;
  std::vector<ObjectRecord*> made;
  // The list order is the order in the design: made[0] and made[2] share number 3, made[1] is the
  // inactive path and made[3] comes first in play.
  for (int32_t order : {3, 1, 3, 0}) {
    ObjectRecord* path = CreateObject(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, 1.0f, 0, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    AnimationPathFields* f = EnsurePathFields(path);
    f->exportOrder = order;
    f->exportActive = order != 1;
    // All four paths go on one floor, so only their order in the layer can separate the two with
    // number 3.
    AppendObjectToLayer(path, ActiveDesign->firstFloor);
    made.push_back(path);
  }
  const std::vector<ObjectRecord*> order = ActivePathsInPlayOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], made[3]);
  EXPECT_EQ(order[1], made[0]);
  EXPECT_EQ(order[2], made[2]);
  // Reads the records again, to show that the new numbers were stored in the paths themselves.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PathFieldsOf(order[i])->exportOrder, i);
}

// The export's captures over whole segments: how many frames each writes as rendered, which go
// through the ring, and the blends written in their place.
TEST(FramePlanTest, ExportsHoldBlendAndWriteTheirFrames) {
  // The counts follow from the fitted lengths. In 30 frames with both fades, frames 0 to 13 fade
  // in, 14 to 16 are written as rendered, and 17 to 29 are held, giving 12 blended frames. In the
  // 5-frame case the first segment holds 4 frames and the second adds 2, so 6 held frames give 3
  // blends; the second then holds 2 more, which join 4 from the third for another 3.
  struct Segment {
    int32_t frames;
    SegmentTransitions wanted;
  };
  struct Case {
    const char* what;
    std::vector<Segment> segments;
    int32_t writtenAsRendered, blended;
    std::vector<RingBlend> blends;
  } cases[] = {
      {"no transitions", {{30, {}}}, 30, 0, {}},
      {"2 s at 15 fps, fading in and out: the last frame is not written",
       {{30, {true, true, false, false}}}, 3, 14 + 12, {RingBlend::FadeIn, RingBlend::FadeOut}},
      {"a cross transition between two segments: 10 + 10 held, 10 blended, the last of the first dropped",
       {{30, {false, false, true, false}}, {30, {false, false, false, true}}}, 19 + 20, 10, {RingBlend::Cross}},
      {"1 s at 5 fps with both transitions: each segment fits its own length (4, 2, 4), and the loop ends",
       {{5, {false, false, true, false}}, {5, {false, false, true, true}}, {5, {false, false, false, true}}}, 1,
       3 + 3, {RingBlend::Cross, RingBlend::Cross}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives across the segments of a case: the frames held at the end of one must still be counted
    // when the next begins.
    CaptureState state;
    int32_t written = 0, blended = 0;
    std::vector<RingBlend> blends;
    for (const Segment& s : c.segments) {
      // ResetFrameState shortens the lengths in place, so each segment has to start again from the
      // defaults, or it would inherit the fit of the one before.
      state.lengths = TransitionLengths{};
      state.transitions = ResetFrameState(s.frames, s.wanted, &state.lengths);
      for (int32_t i = 0; i < s.frames; ++i) {
        const CaptureStep step = CaptureFrame(i, s.frames, &state);
        if (!step.held) ++written;
        // Frames that are not stored carry slot -1 and pass this check as well.
        EXPECT_LT(step.slot, kFrameRingSize);
        if (step.blend == RingBlend::None) continue;
        blends.push_back(step.blend);
        blended += static_cast<int32_t>(WriteFadeFrames(step.blend, step.blendLength).size());
        // The ring must be empty as soon as a blend is announced, or the next held frames would
        // start at the wrong slot.
        EXPECT_EQ(state.ringCount, 0);
      }
    }
    EXPECT_EQ(written, c.writtenAsRendered);
    EXPECT_EQ(blended, c.blended);
    EXPECT_EQ(blends, c.blends);
  }
}

// The blends' weights: a fade-in from the fade picture, a fade-out to it (two frames short), a
// cross transition pairing the first half of the held frames with the second.
TEST(FramePlanTest, FadeAndCrossWeights) {
  // With length 4 the picture gains a quarter a frame, from 0.25 up to 1, so the fade-in ends on
  // the unmixed picture.
  const std::vector<BlendFrame> in = WriteFadeFrames(RingBlend::FadeIn, 4);
  ASSERT_EQ(in.size(), 4u);
  EXPECT_EQ(in[0].first, -1);
  EXPECT_FLOAT_EQ(in[0].firstWeight, 0.75f);
  EXPECT_EQ(in[0].second, 0);
  EXPECT_FLOAT_EQ(in[0].secondWeight, 0.25f);
  EXPECT_FLOAT_EQ(in[3].secondWeight, 1.0f);
  EXPECT_FLOAT_EQ(WriteFadeFrames(RingBlend::FadeIn, 1)[0].secondWeight, 0.5f) << "a fade of one frame is half way";
  // The fade-out leaves off two steps early: of the weights 0.25, 0.5, 0.75 and 1 for the fade
  // picture only the first two occur.
  const std::vector<BlendFrame> out = WriteFadeFrames(RingBlend::FadeOut, 4);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FLOAT_EQ(out[0].firstWeight, 0.25f);
  EXPECT_FLOAT_EQ(out[1].firstWeight, 0.5f);
  EXPECT_FLOAT_EQ(out[1].secondWeight, 0.5f);
  const std::vector<BlendFrame> cross = WriteFadeFrames(RingBlend::Cross, 4);
  ASSERT_EQ(cross.size(), 2u);
  EXPECT_EQ(cross[1].first, 1);
  EXPECT_EQ(cross[1].second, 3);
  // For 4 held frames the divisor is 3.5, so the older picture weighs about 0.71 and then 0.14,
  // never quite 1 or 0.
  EXPECT_FLOAT_EQ(cross[0].firstWeight, 1.0f - 1.0f / 3.5f);
  EXPECT_FLOAT_EQ(cross[1].firstWeight, 1.0f - 3.0f / 3.5f);
  EXPECT_FLOAT_EQ(cross[1].firstWeight + cross[1].secondWeight, 1.0f);
  // A fade-out of 2, the shortest the fitting leaves, has no frame to blend.
  EXPECT_TRUE(WriteFadeFrames(RingBlend::FadeOut, 2).empty());
}

}  // namespace
