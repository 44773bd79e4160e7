// The animator's light and shadow render, mirrors and sun box against the editor's: the soft
// shadows' samples, a stopped render's brightness, the light views' falloff, the lights-off bit,
// the sun's box of the built scene, the mirrors' viewer, their depth image and the cut-away of
// the mirrored frames.
#include "apps/animator/engine/photo_render_entries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "apps/animator/testing/path_fixture.h"
#include "apps/animator/engine/render_progress.h"
#include "core/records/design.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/cutaway_plane.h"
#include "view3d/reflection_filters.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "window3d/photo_render.h"
#include "window3d/reflections.h"

namespace {

// Fewer soft-shadow samples than passes, each with the published jitter of its count.
TEST(AnimatorSoftShadowsTest, SamplesByPassCountWithTheirJitter) {
  const struct {
    int32_t passes, samples;
    double firstX, firstY;
  } cases[] = {{4, 2, 0.246490, 0.249999},
               {8, 3, -0.373411, -0.250550},
               {15, 4, -0.208147, 0.353730},
               {24, 8, -0.334818, 0.435331},
               {1, 4, -0.208147, 0.353730},
               {9, 4, -0.208147, 0.353730}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    const int32_t k = SoftShadowSampleCount(c.passes);
    EXPECT_EQ(k, c.samples);
    const JitterOffset first = SoftShadowSampleJitter(k, 0);
    EXPECT_DOUBLE_EQ(first.x, c.firstX);
    EXPECT_DOUBLE_EQ(first.y, c.firstY);
    const JitterOffset beyond = SoftShadowSampleJitter(k, k);
    EXPECT_EQ(beyond.x, 0.0);
    EXPECT_EQ(beyond.y, 0.0);
  }
  // The samples of a count spread about the light: their sum stays within a pixel of it.
  for (int32_t k : {2, 3, 4, 8}) {
    double x = 0, y = 0;
    for (int32_t i = 0; i < k; ++i) x += SoftShadowSampleJitter(k, i).x, y += SoftShadowSampleJitter(k, i).y;
    EXPECT_LT(std::fabs(x), 1.0) << k;
    EXPECT_LT(std::fabs(y), 1.0) << k;
  }
}

// Regression: a final render stopped after k of its p passes was returned at k / p brightness
// (each pass summed at 1 / p): it is returned with weight p / k, as bright as a finished one.
TEST(AnimatorStoppedRenderTest, FinishedPassesComeBackAtFullBrightness) {
  const struct {
    int32_t passes, summed;
    float weight;
  } cases[] = {{8, 2, 4.0f}, {8, 8, 1.0f}, {8, 0, 1.0f}, {4, 3, 4.0f / 3.0f}, {24, 1, 24.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.summed);
    const float weight = FinishedPassesWeight(c.passes, c.summed);
    EXPECT_FLOAT_EQ(weight, c.weight);
    // A white pixel summed over the finished passes comes back white.
    if (c.summed > 0) EXPECT_NEAR(255.0f * float(c.summed) / float(c.passes) * weight, 255.0f, 1e-3f);
  }
}

// The falloff inside a light view of a 100 x 100 window, the rectangle given by value.
TEST(AnimatorLightFalloffTest, ByModeAndExponent) {
  const RECT window{0, 0, 100, 100};
  const struct {
    float x, y;
    int32_t n;
    int16_t mode;
    float expected;
  } cases[] = {
      {50, 50, 2, 1, 0.0f},        // the centre of a spot: full light
      {75, 50, 0, 1, 0.5f},        // halfway out, linear
      {75, 50, 1, 1, 0.25f},       // squared once
      {100, 50, 1, 1, -1.0f},      // on the inscribed circle: no light
      {50, 25, 0, 2, 0.75f},       // down the window: 1 - t
      {50, 25, 1, 2, 0.5625f},     // (1 - t) squared
      {50, 25, 1, 3, 0.0625f},     // t squared
      {50, 50, 1, 4, 0.125f},      // v v / 2 from 1 - t
      {50, 50, 0, 5, 0.5f},        // t
      {50, 100, 1, 2, -1.0f},      // at the bottom: no light
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.x << "," << c.y << " n " << c.n);
    EXPECT_NEAR(LightFalloffForDadaraza(c.x, c.y, window, c.n, c.mode), c.expected, 1e-5f);
  }
}

class AnimatorLightsTest : public PathTest {
 protected:
  // A ceiling fixture of kind 80 switched on, its ambient light too, in a group on the floor.
  ObjectRecord* AddFixture() {
    ObjectRecord* group = Make(ObjectKind::Group, {{0, 0, 0}, {10, 0, 10}});
    ObjectRecord* light = Make(80, {{0, 0, 0}, {10, 0, 10}}, 0, false);
    LightSwitchWord(light) = 0;
    LightAmbientSwitch(light) = 1;
    AppendChildObject(light, group);
    return group;
  }
};

// Regression: the fixture walk is to skip every fixture when the lights-off bit is set, as the
// pass count does, so that the progress total and the picture agree. The count under the
// animator's profile is the editor's: the fixture's steps without the bit, none with it.
TEST_F(AnimatorLightsTest, TheLightsOffBitLeavesEveryFixtureOut) {
  AddFixture();
  settings()->finalQualityLevel = 4;
  settings()->sunlightOn = 0;
  settings()->DisplayToggles3D = 0;
  EXPECT_EQ(CountLightPassesForDadaraza(0), 1 + 4) << "the beam and the four ambient views";
  EXPECT_EQ(RenderProgressTotal, ProgressTotal);
  settings()->DisplayToggles3D = 0x80;
  EXPECT_EQ(CountLightPassesForDadaraza(0), 0);
  settings()->DisplayToggles3D = 0;
}

// The sun's box of the built scene leaves the animation paths (and the animator's plan-only
// kinds) out; the editor's takes a path's points as any object's. Objects that cast no shadow
// leave the box at nothing, and hidden floors count.
TEST_F(AnimatorLightsTest, TheSunBoxLeavesThePathsOut) {
  MakeWall({{0, 0, 0}, {100, 0, 40}});
  AddPath("First Floor", 3, 500);
  float box[4];
  ComputeSceneExtents3DForDadaraza(design()->firstFloor, box);
  EXPECT_FLOAT_EQ(box[1], 0);
  EXPECT_FLOAT_EQ(box[3], 100) << "the path at x 500 left out";
  EXPECT_FLOAT_EQ(box[0], 0);
  EXPECT_FLOAT_EQ(box[2], 40);
  {
    ScopedProgramProfile editor(CasarixProfile());
    ComputeSceneExtents3D(design()->firstFloor, box);
  }
  EXPECT_FLOAT_EQ(box[3], 548) << "the editor's box takes the path";
  floor()->shown = 0;
  ComputeSceneExtents3DForDadaraza(design()->firstFloor, box);
  EXPECT_FLOAT_EQ(box[3], 100) << "a hidden floor counts";
  floor()->shown = 1;
  for (ObjectRecord* o = floor()->firstObject; o; o = o->next) o->shadowFlag = 1;
  ComputeSceneExtents3DForDadaraza(design()->firstFloor, box);
  for (float v : box) EXPECT_EQ(v, 0.0f);
}

// Whether the viewer stands above a floor mirror 10 units up (stored as -10): in aerial views
// the animator asks the orbit's viewer height, as when flying around; the editor the altitude.
TEST_F(AnimatorLightsTest, TheMirrorsViewerInEveryMode) {
  DesignSettings* s = settings();
  s->flyPitch = 30, s->flyDistance = 100;  // the orbit's viewer 50 up
  s->aerialDistance = 5;                   // the aerial altitude below the mirror
  s->eyeElevation = 60;
  const struct {
    int16_t mode;
    float plane;
    bool animator, editor;
  } cases[] = {{3, -10, true, false}, {3, -70, false, false}, {2, -10, true, true},
               {1, -10, true, true},  {1, -70, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " plane " << c.plane);
    s->viewingMethod = c.mode;
    {
      ScopedProgramProfile animator(DadarazaProfile());
      EXPECT_EQ(CameraAboveMirror(s, c.plane), c.animator);
    }
    ScopedProgramProfile editor(CasarixProfile());
    EXPECT_EQ(CameraAboveMirror(s, c.plane), c.editor);
  }
  s->viewingMethod = 1;
}

// The mirror-only depth image keeps a modelled part's face by its heights: exactly at the
// mirror's in the animator, rounded to whole units in the editor.
TEST(AnimatorMirrorDepthTest, ModelledPartsAtTheMirrorsHeight) {
  const struct {
    float y, mirror;
    bool exact, rounded;
  } cases[] = {{10, 10, true, true}, {10.3f, 10, false, true}, {9.6f, 10, false, true}, {11, 10, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(AtMirrorHeight(c.y, c.mirror, true), c.exact);
    EXPECT_EQ(AtMirrorHeight(c.y, c.mirror, false), c.rounded);
  }
}

// The cut from above in a mirrored frame: at the slider's height in the animator, at the
// mirror's in the editor.
TEST_F(AnimatorLightsTest, TheMirroredFramesCutAtTheSlidersHeight) {
  MakeWall({{0, 0, 0}, {100, 0, 40}});
  DesignSettings* s = settings();
  s->cutawayMode = 4;
  s->cutawayPosition = 1;
  ComputeCutawayRange();
  MirrorPlane = 37.0f;
  MirrorRenderActive = 1;
  ComputeCutawayClipPlaneForAddOns();
  double animator[4];
  std::copy(CutawayClipPlane, CutawayClipPlane + 4, animator);
  {
    ScopedProgramProfile editor(CasarixProfile());
    ComputeCutawayClipPlane();
  }
  MirrorRenderActive = 0;
  MirrorPlane = 0;
  double expected[4];
  CutawayPlaneFor(4, 1, CutawayBox, CutawayRange, nullptr, expected);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(animator[i], expected[i]) << i;
  const float mirror = 37.0f;
  CutawayPlaneFor(4, 1, CutawayBox, CutawayRange, &mirror, expected);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(CutawayClipPlane[i], expected[i]) << i;
  s->cutawayPosition = 0;
}

}  // namespace
