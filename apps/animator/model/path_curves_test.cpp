// The curve of a path as tables: headings of straight and curved segments, the step count at
// zooms and while the frame loop runs, the points that keep their heading, and segment lengths
// against a fine numeric integral of the same curve.
#include "apps/animator/model/path_curves.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"

namespace {

constexpr float kPi = 3.14159265f;

class PathCurvesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (ObjectRecord* o : paths_) {
      FreeOutlinePoints(o);
      FreeObject(o);
    }
    FrameLoopRunning = 0;
  }
  // A path through the plan points (x, z); handles given per point as (out x, out z, in x, in z).
  ObjectRecord* Path(std::initializer_list<std::pair<float, float>> points,
                     std::initializer_list<std::array<float, 4>> handles = {}) {
    ObjectRecord* path = CreateObject(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, 1.0f, 0, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    auto h = handles.begin();
    for (const auto& [x, z] : points) {
      OutlinePoint* p = CreatePointAt(x, 0.0f, z);
      if (h != handles.end()) {
        p->outHandle[0] = (*h)[0], p->outHandle[2] = (*h)[1];
        p->inHandle[0] = (*h)[2], p->inHandle[2] = (*h)[3];
        ++h;
      }
      AppendOutlinePoint(p, path);
      EnsureKeyPointFields(p)->followPath = 1;
    }
    paths_.push_back(path);
    return path;
  }
  static std::vector<float> Headings(ObjectRecord* path) {
    std::vector<float> out;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) out.push_back(KeyPointHeading(p));
    return out;
  }
  ScopedActiveDesign active_;
  std::vector<ObjectRecord*> paths_;
};

TEST_F(PathCurvesTest, StraightHeadingsFollowThePlanAngles) {
  struct Case {
    const char* what;
    float x, z;
    float heading;
  } cases[] = {{"due +x", 100, 0, 0}, {"due -z", 0, -100, kPi / 2}, {"due +z", 0, 100, 3 * kPi / 2},
               {"due -x", -100, 0, kPi}, {"the same place", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* path = Path({{0, 0}, {c.x, c.z}});
    ComputePathViewHeadings(path, false);
    const auto h = Headings(path);
    EXPECT_NEAR(h[0], c.heading, 1e-5) << "leaving the first";
    EXPECT_NEAR(h[1], c.heading, 1e-5) << "arriving at the last";
    EXPECT_FLOAT_EQ(CurveSegmentLengthForDadaraza(path, path->firstPoint, path->firstPoint->next),
                    std::hypot(c.x, c.z));
  }
}

// A curve leaving due +z (its out-handle) and arriving due +x (the in-handle of its end).
TEST_F(PathCurvesTest, CurvedHeadingsLeaveAndArriveAlongTheHandles) {
  ActiveSettings()->CurveSteps = 20;
  ActiveSettings()->planZoom = 1;
  ObjectRecord* path = Path({{0, 0}, {100, 100}}, {{0, 300, 0, 0}, {0, 0, 300, 0}});
  ComputePathViewHeadings(path, false);
  const auto h = Headings(path);
  EXPECT_NEAR(h[0], 3 * kPi / 2, 0.15) << "towards +z";
  EXPECT_NEAR(std::fmod(h[1] + 0.2f, 2 * kPi) - 0.2f, 0, 0.15) << "towards +x";
  // A key point that does not follow the path keeps its heading; all points take it on request.
  SetKeyPointHeading(path->firstPoint, 1.0f);
  KeyPointFieldsOf(path->firstPoint)->followPath = 0;
  ComputePathViewHeadings(path, false);
  EXPECT_FLOAT_EQ(KeyPointHeading(path->firstPoint), 1.0f);
  ComputePathViewHeadings(path, true);
  EXPECT_NEAR(KeyPointHeading(path->firstPoint), 3 * kPi / 2, 0.15);
  // Reset: nothing follows any more, every heading taken from the path.
  SetKeyPointHeading(path->firstPoint, 1.0f);
  ResetPathViewHeadings(path);
  EXPECT_EQ(KeyPointFieldsOf(path->firstPoint)->followPath, 0);
  EXPECT_NEAR(KeyPointHeading(path->firstPoint), 3 * kPi / 2, 0.15);
}

TEST_F(PathCurvesTest, StepCountsByZoomAndTheFrameLoop) {
  struct Case {
    int16_t steps;
    float zoom;
    bool playing;
    int32_t used;
  } cases[] = {{10, 1.0f, false, 10}, {10, 0.6f, false, 8}, {10, 3.0f, false, 20}, {10, 1.0f, true, 8},
               {30, 1.0f, true, 15}, {3, 1.0f, false, 8},   {1, 1.0f, true, 8}};
  for (const Case& c : cases) {
    ActiveSettings()->CurveSteps = c.steps;
    ActiveSettings()->planZoom = c.zoom;
    FrameLoopRunning = c.playing;
    EXPECT_EQ(PathSampleSteps(), c.used) << c.steps << " at " << c.zoom << (c.playing ? " playing" : "");
  }
  // t reaches 1 despite rounding: n + 1 samples, the last at the end.
  ObjectRecord* path = Path({{0, 0}, {100, 0}}, {{0, 50, 0, 50}, {0, 0, 0, 0}});
  const auto samples = SamplePathSegment(path->firstPoint, path->firstPoint->next, 7);
  ASSERT_EQ(samples.size(), 8u);
  EXPECT_NEAR(samples.back().x, 100, 1e-3);
}

// The length sums the steps of the design's unclamped count; against the curve integrated finely.
TEST_F(PathCurvesTest, SegmentLengthsAgainstAFineIntegral) {
  ObjectRecord* path = Path({{0, 0}, {200, 50}}, {{0, 200, 0, 0}, {0, 0, 200, 0}});
  const OutlinePoint *a = path->firstPoint, *b = a->next;
  double fine = 0;
  PathSample last = EvaluatePathSegment(a, b, 0);
  for (int i = 1; i <= 20000; ++i) {
    const PathSample s = EvaluatePathSegment(a, b, float(i) / 20000);
    fine += std::hypot(s.x - last.x, s.z - last.z);
    last = s;
  }
  ActiveSettings()->CurveSteps = 64;  // steps of 1/64 end exactly at 1
  EXPECT_NEAR(CurveSegmentLengthForDadaraza(path, a, b), fine, fine * 1e-3);
  ActiveSettings()->CurveSteps = 3;  // four samples: a chord short of the curve
  const float coarse = CurveSegmentLengthForDadaraza(path, a, b);
  EXPECT_LT(coarse, fine);
  EXPECT_GT(coarse, fine * 0.9);
  EXPECT_EQ(CurveSegmentLengthForDadaraza(path, nullptr, b), 0.0f);
}

}  // namespace
