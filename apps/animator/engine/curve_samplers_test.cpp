// The animator's curved staircase and railing edges: sampled at 6 and 8 times the design's curve
// steps, each part standing on the chords of exactly that many
// samples, and the outline they were given left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/photo_render_entries.h"
#include "builders/railing_builder.h"
#include "builders/structure_builders.h"
#include "builders/stair_state.h"
#include "builders/staircase_builder.h"
#include "builders/testing/stair_fixture.h"
#include "core/geometry/geometry.h"
#include "core/program/program_profile.h"

namespace {

using namespace stair_testing;

class AnimatorCurveSamplersTest : public StairTestBase {
 protected:
  // A quarter arc of the plan points (0, 0) to (1000, -1000): wide enough that its chords of n
  // and of 2n samples lie clearly apart.
  template <typename Make>
  ObjectRecord* QuarterArc(Make make) {
    ObjectRecord* o = make();
    o->firstPoint->outHandle[0] = 1500;
    o->firstPoint->next->inHandle[2] = -1500;
    return o;
  }

  // The distance in x and z from (x, z) to the chords of the edge p -> q sampled n times.
  static float DistanceToChords(const OutlinePoint* p, const OutlinePoint* q, int32_t n, float x, float z) {
    float a[3], b[3], c[3], d[3];
    for (int k = 0; k < 3; ++k)
      HermiteCoefficients(p->position[k], p->outHandle[k], q->position[k], q->inHandle[k], &a[k], &b[k], &c[k], &d[k]);
    auto at = [&](int32_t i, int k) {
      const float t = float(i) / float(n);
      return EvaluateCubic(a[k], b[k], c[k], d[k], t, t * t, t * t * t);
    };
    float best = 1e30f;
    for (int32_t i = 0; i < n; ++i) {
      const float x0 = at(i, 0), z0 = at(i, 2), x1 = at(i + 1, 0), z1 = at(i + 1, 2);
      const float dx = x1 - x0, dz = z1 - z0, len2 = dx * dx + dz * dz;
      const float s = len2 > 0 ? std::clamp(((x - x0) * dx + (z - z0) * dz) / len2, 0.0f, 1.0f) : 0.0f;
      best = std::min(best, std::hypot(x - (x0 + s * dx), z - (z0 + s * dz)));
    }
    return best;
  }

  // True when every point lies on the chords of n samples.
  static bool AllOnChords(const OutlinePoint* p, const OutlinePoint* q, int32_t n,
                          const std::vector<std::pair<float, float>>& points) {
    for (const auto& [x, z] : points)
      if (DistanceToChords(p, q, n, x, z) > 2e-3f) return false;
    return true;
  }

  void UseCurveSteps(int32_t steps) { settings()->CurveSteps = steps; }

  struct Case {
    int32_t curveSteps;
    int32_t stairSamples, railingSamples;
  };
  static constexpr Case kCases[] = {{1, 6, 8}, {3, 18, 24}, {10, 60, 80}};
};

TEST_F(AnimatorCurveSamplersTest, RailingBalustersStandOnTheChordsOfItsSamples) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.curveSteps);
    ObjectRecord* r = QuarterArc([&] { return Railing({{0, 0, 0}, {1000, 0, -1000}}, 3); });
    const OutlinePoint before[2] = {*r->firstPoint, *r->firstPoint->next};
    UseCurveSteps(c.curveSteps);
    {
      StairBuildScope build;
      SetRailingDefaultPart(&TheStairBuildState().spacingWalk, r);
      TheStairBuildState().firstBaluster = 1;
      SampleRailingCurveForDadaraza(r, r->firstPoint, r->firstPoint->next);
    }
    std::vector<std::pair<float, float>> centres;
    for (ObjectRecord* b : PartsOf(r, StairPartKind::Post)) {
      float x, z;
      Centre(b, &x, &z);
      // The part that closes the run stands on the last point, on every sampling.
      if (std::hypot(x - 1000, z + 1000) > 1e-2f) centres.emplace_back(x, z);
    }
    ASSERT_GT(centres.size(), 20u);
    EXPECT_TRUE(AllOnChords(r->firstPoint, r->firstPoint->next, c.railingSamples, centres));
    EXPECT_FALSE(AllOnChords(r->firstPoint, r->firstPoint->next, 2 * c.railingSamples, centres));
    EXPECT_FALSE(AllOnChords(r->firstPoint, r->firstPoint->next, c.railingSamples / 2, centres));
    EXPECT_EQ(std::memcmp(r->firstPoint->position, before[0].position, sizeof before[0].position), 0);
    EXPECT_EQ(std::memcmp(r->firstPoint->next->inHandle, before[1].inHandle, sizeof before[1].inHandle), 0);
    TearDown();
    SetUp();
  }
}

// Regression: a railing edge sampled without design settings never ended: its baluster walk,
// never set from a spacing, stood still on the first chord.
TEST_F(AnimatorCurveSamplersTest, RailingEdgeWithoutSettingsEnds) {
  ObjectRecord* r = QuarterArc([&] { return Railing({{0, 0, 0}, {1000, 0, -1000}}, 3); });
  DesignSettings* kept = design()->settings;
  design()->settings = nullptr;
  {
    StairBuildScope build;
    TheStairBuildState().spacingWalk = SpacingWalk{};
    SampleRailingCurveForDadaraza(r, r->firstPoint, r->firstPoint->next);
  }
  design()->settings = kept;
  EXPECT_TRUE(PartsOf(r, StairPartKind::Post).empty());
}

TEST_F(AnimatorCurveSamplersTest, StairStepsStandOnTheChordsOfItsSamples) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.curveSteps);
    ObjectRecord* s = QuarterArc([&] { return Stair({{0, 0, 0}, {1000, 0, -1000}}, 801); });
    s->kindValues[2] = 4;  // short treads: many step lines along the arc
    s->alignment = s->kindValue = 0;
    UseCurveSteps(c.curveSteps);
    {
      StairBuildScope build;
      StaircaseFieldScope fields(s);
      BeginPathStairWalk(s);
      SampleStairCurveForDadaraza(s, s->firstPoint, s->firstPoint->next, &TheStairBuildState().stepWalk, 1e6f);
    }
    // Each tread's far step line, its third and fourth corners' middle.
    std::vector<std::pair<float, float>> lines;
    for (ObjectRecord* t : PartsOf(s, StairPartKind::Tread)) {
      const OutlinePoint* p3 = t->firstPoint->next->next;
      const OutlinePoint* p4 = p3->next;
      lines.emplace_back((p3->position[0] + p4->position[0]) / 2, (p3->position[2] + p4->position[2]) / 2);
    }
    ASSERT_GT(lines.size(), 20u);
    EXPECT_TRUE(AllOnChords(s->firstPoint, s->firstPoint->next, c.stairSamples, lines));
    EXPECT_FALSE(AllOnChords(s->firstPoint, s->firstPoint->next, 2 * c.stairSamples, lines));
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace {

int SamplerCalls = 0;

// The animator's builds of a curved staircase and a curved railing sample each edge through its
// own entries (the profile's samplers), not the editor's directly.
TEST_F(AnimatorCurveSamplersTest, TheAnimatorsBuildsSampleThroughItsEntries) {
  ProgramProfile counting = DadarazaProfile();
  ASSERT_EQ(counting.builders.stairEdgeSampler, &SampleStairCurveForDadaraza);
  ASSERT_EQ(counting.builders.railingEdgeSampler, &SampleRailingCurveForDadaraza);
  counting.builders.stairEdgeSampler = [](ObjectRecord* s, const OutlinePoint* p, const OutlinePoint* q, StepWalk* w,
                                 float total) {
    ++SamplerCalls;
    SampleStairCurveForDadaraza(s, p, q, w, total);
  };
  counting.builders.railingEdgeSampler = [](ObjectRecord* r, const OutlinePoint* p, const OutlinePoint* q) {
    ++SamplerCalls;
    SampleRailingCurveForDadaraza(r, p, q);
  };
  ScopedProgramProfile animator(counting);
  ObjectRecord* s = QuarterArc([&] { return Stair({{0, 0, 0}, {1000, 0, -1000}}, 801); });
  SamplerCalls = 0;
  RebuildStaircase(s);
  EXPECT_EQ(SamplerCalls, 1) << "one curved edge";
  EXPECT_FALSE(PartsOf(s, StairPartKind::Tread).empty());
  ObjectRecord* r = QuarterArc([&] { return Railing({{0, 0, 0}, {1000, 0, -1000}}, 3); });
  SamplerCalls = 0;
  RebuildRailing(r);
  EXPECT_EQ(SamplerCalls, 1) << "one curved edge";
  EXPECT_FALSE(PartsOf(r, StairPartKind::Post).empty());
}

}  // namespace
