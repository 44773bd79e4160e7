/*
 * Draws the ground, the skirt and the sky while a GlRecorder listens, then compares the recorded
 * vertices, colours and state calls with worked values. The result depends on shared state (the
 * active design's settings, the terrain grid, the light and mirror pass flags), so a test sets
 * these before it draws and clears the recorder between drawings. A kRecordOnly recorder serves
 * where only the calls are read; where GL state or pixels are read back, a plain recorder, or
 * none, lets the calls reach the current context.
 */
#include "view3d/terrain_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "view3d/environment_lists.h"
#include "view3d/render_frame.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_heights.h"
#include "view3d/testing/emitter_fixture.h"

namespace {

class TerrainSurfaceTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    // A site of 300 by 300, x from -300 to 0 and z from 100 to 400. With cells of 100 that makes 3
    // by 3 cells, which need the 4 by 4 heights of UseHill; change one and the other must follow.
    s->planTop = 100, s->planBottom = 400, s->planLeft = -300, s->planRight = 0;
    s->terrainGridValue = 100;
    s->groundMaterial = 0;
    s->skyMaterial = 0;
    UpdateSunDirection();
  }
  void TearDown() override {
    // The grid and the two pass flags are globals that outlive the fixture. They are reset here
    // rather than in the tests, so that a failed ASSERT cannot carry them into the next test.
    FreeTerrainGrid();
    LightPassActive = 0;
    MirrorRenderActive = 0;
    EmitterTest::TearDown();
  }
  void UseHill() {
    std::strcpy(s->topographyFile, "hill.topo");
    s->flag3D2953 = 1;  // the interactive view's terrain on
    // Each inner list is a row along x from -300, and the rows follow z from 100: the 10 stands at
    // (-200, 100), the 80 at (-100, 200).
    SetTerrainGrid({{0, 10, 0, 0}, {0, 0, 80, 0}, {0, 0, 40, 0}, {5, 0, 0, 0}});
  }
};

TEST_F(TerrainSurfaceTest, TerrainAgreesWithTheHeightLookupAndTheInteractiveTerrain) {
  UseHill();
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawTerrainSurface();
  const auto drawn = ArgsOf(recorder, "glVertex3f");
  ASSERT_EQ(drawn.size(), 3u * 3u * 4u);  // one polygon a cell
  EXPECT_EQ(recorder.Count("glBegin"), 9u);
  // The lookup has the opposite sign to the drawn y: where the grid holds 10, y is 10 and the
  // lookup gives -10.
  for (const auto& v : drawn) EXPECT_FLOAT_EQ(-GetTerrainHeightAt(float(v[0]), float(v[2])), float(v[1]));
  recorder.Clear();
  CompileTerrainList();
  DeleteTerrainList();
  const auto interactive = ArgsOf(recorder, "glVertex3f");
  // Sets compare which corners are drawn, not their order or number: a corner inside the grid is
  // sent once by each of the four cells around it, and the interactive list may share corners
  // differently.
  EXPECT_EQ(std::set<std::vector<double>>(drawn.begin(), drawn.end()),
            std::set<std::vector<double>>(interactive.begin(), interactive.end()));
}

TEST_F(TerrainSurfaceTest, FlatCasesDrawTheFlatGround) {
  struct Case {
    const char* name;
    bool file, hill;
    int32_t toggles;
    float cell;
  };
  const Case cases[] = {
      {"no topography file", false, true, 0, 100},
      {"topography hidden", true, true, kHideTerrain, 100},
      {"all heights 0", true, false, 0, 100},
      {"cells below one unit", true, true, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the file name and the heights the previous case may have spoiled, so that each case
    // differs from a drawable hill in one condition only.
    UseHill();
    if (!c.file) s->topographyFile[0] = 0;
    if (!c.hill) SetTerrainGrid({{0, 0}, {0, 0}});
    s->DisplayToggles3D = c.toggles;
    s->terrainGridValue = c.cell;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawTerrainSurface();
    // The flat ground at height 0 (a polygon, or a patch that GLU evaluates), no grid cells.
    EXPECT_NE(recorder.Count("glBegin"), 9u);
    for (const auto& v : ArgsOf(recorder, "glVertex3f")) EXPECT_EQ(v[1], 0);
  }
}

TEST_F(TerrainSurfaceTest, LinesAndUntexturedPassesShowTheBaseColourUnshaded) {
  UseHill();
  s->groundColour = {40000, 20000, 10000};
  for (int16_t style : {int16_t(1), int16_t(2), int16_t(11), int16_t(5)}) {
    SCOPED_TRACE(style);
    s->RenderStyle = style;
    TexturedWireframeFlag = 1;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawTerrainSurface();
    const auto colours = ArgsOf(recorder, "glColor4ub");
    ASSERT_FALSE(colours.empty());
    const RGB16 base = style == 2 ? s->ForegroundColor : s->groundColour;
    // Dividing by 257 takes 0..65535 onto 0..255, so the ground colour 40000, 20000, 10000 is
    // expected as 155, 77, 38.
    const std::vector<double> plain = {double(base.red / 257), double(base.green / 257), double(base.blue / 257), 235};
    const bool allPlain = std::all_of(colours.begin(), colours.end(), [&](const auto& c) { return c == plain; });
    // Style 5 is the counter-check: there the slopes of the hill must change at least one colour,
    // which shows that the hill would be shaded if the other styles allowed it.
    EXPECT_EQ(allPlain, style != 5);
  }
}

TEST_F(TerrainSurfaceTest, LightPassDrawsTheGroundIntoDepthOnlyAndPutsTheMaskBack) {
  UseHill();
  LightPassActive = 1;
  // Green alone is off, so a mask that is really put back can be told from one merely set to all
  // true.
  glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
  GlRecorder recorder;
  DrawTerrainSurface();
  EXPECT_EQ(ArgsOf(recorder, "glColorMask").front(), (std::vector<double>{0, 0, 0, 0}));
  GLboolean mask[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_TRUE(mask[0] && !mask[1] && mask[2] && mask[3]);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Neither skirt nor sky in the light pass.
  recorder.Clear();
  DrawGroundSkirt();
  DrawSkyBackground(0, 0);
  EXPECT_EQ(recorder.Count("glBegin"), 0u);
}

TEST_F(TerrainSurfaceTest, SkirtRunsAlongTheSiteOrTheGridBorderBelowTheBottom) {
  GlRecorder recorder;
  DrawGroundSkirt();
  EXPECT_EQ(recorder.Count("glBegin"), 5u);  // the bottom and four walls
  const auto flat = ArgsOf(recorder, "glVertex3f");
  EXPECT_EQ(flat[0], (std::vector<double>{-300, -5000, 400}));
  EXPECT_EQ(flat[4], (std::vector<double>{-300, 0, 100}));  // the z-min wall first
  EXPECT_EQ(ArgsOf(recorder, "glColor3ub")[0], (std::vector<double>{72, 56, 0}));
  UseHill();
  recorder.Clear();
  DrawGroundSkirt();
  EXPECT_EQ(recorder.Count("glBegin"), 1u + 3 + 3 + 3 + 3);  // one polygon a border segment
  const auto border = ArgsOf(recorder, "glVertex3f");
  EXPECT_EQ(border[4], (std::vector<double>{-300, 0, 100}));
  EXPECT_EQ(border[5], (std::vector<double>{-200, 10, 100}));
  // The foot of the wall is at -5005, 5 beyond the bottom face's -5000, and is not measured from
  // the corner's own height, which would give 10 - 5000 = -4990.
  EXPECT_EQ(border[6], (std::vector<double>{-200, -5005, 100}));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_DITHER));
  for (int16_t style : {int16_t(1), int16_t(2), int16_t(4), int16_t(11)}) {
    s->RenderStyle = style;
    recorder.Clear();
    DrawGroundSkirt();
    EXPECT_EQ(recorder.Count("glBegin"), 0u) << style;
  }
}

TEST(SkyJitterIndexTest, CountsOutsideTheTablesUseTheEightPassTableWrapped) {
  EXPECT_EQ(SkyJitterIndex(15, 14), 14);
  EXPECT_EQ(SkyJitterIndex(24, 23), 23);
  EXPECT_EQ(SkyJitterIndex(4, 5), 1);
  // 16 has no table of its own, so the pass wraps at 8: 9 becomes 1.
  EXPECT_EQ(SkyJitterIndex(16, 9), 1);
  EXPECT_EQ(SkyJitterIndex(3, 7), 7);
  // A negative pass wraps upwards to the last entry, where the plain % operator would give -1.
  EXPECT_EQ(SkyJitterIndex(8, -1), 7);
}

TEST(SkyBackgroundTest, TwoToOneWindowGetsHalfSizesOneAndTwoHundredMirroredInAMirrorPass) {
  ScopedActiveDesign design;
  TestGlWindow window(160, 80);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  DesignSettings* s = design.settings();
  s->skyMaterial = 3;  // a textured sky is drawn as its quad
  s->RenderStyle = kStyleTextured;
  glViewport(0, 0, 160, 80);
  GlRecorder recorder;
  DrawSkyBackground(0, 0);
  // The window is twice as wide as high, and the quad's half height is 200, twice the box's 100,
  // so its top and bottom lie outside the projection.
  EXPECT_EQ(ArgsOf(recorder, "glVertex3f"),
            (std::vector<std::vector<double>>{{-100, 200, 0}, {100, 200, 0}, {100, -200, 0}, {-100, -200, 0}}));
  EXPECT_EQ(ArgsOf(recorder, "glOrtho")[0], (std::vector<double>{-100, 100, -100, 100, -100, 100}));
  MirrorRenderActive = 1;
  recorder.Clear();
  DrawSkyBackground(0, 0);
  // Reset at once: the drawing below expects an unmirrored quad, and this test has no fixture to
  // clear the flag.
  MirrorRenderActive = 0;
  EXPECT_EQ(ArgsOf(recorder, "glVertex3f")[0], (std::vector<double>{-100, -200, 0}));
  // With the jitter flag the quad moves by the pass's jitter, 200 units over the viewport.
  s->finalQualityLevel = 15;
  recorder.Clear();
  DrawSkyBackground(1, 14);
  const JitterOffset j = JitterForPass(15, 14);
  const auto moves = ArgsOf(recorder, "glTranslated");
  ASSERT_EQ(moves.size(), 1u);
  // The jitter is in pixels and the box is 200 units across, so one pixel is 200 / 160 = 1.25
  // units sideways and 200 / 80 = 2.5 upwards.
  EXPECT_NEAR(moves[0][0], j.x * 200 / 160, 1e-9);
  EXPECT_NEAR(moves[0][1], j.y * 200 / 80, 1e-9);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

TEST_F(TerrainSurfaceTest, SkyValueFollowsTheDaylightInTheTexturedStyle) {
  s->skyColour = {0, 0, 65535};
  s->AdjustBkgLighting = 1;
  s->sunlightOn = 1;
  s->SunlightBrightness = 90;
  s->AmbientBrightness = 1.12f;  // daylight 0.77, below the sunlight's 0.9
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawSkyBackground(0, 0);
  // The stronger light sets the value: 65535 * 0.9 gives 58981, and 58981 / 257 gives 229.
  EXPECT_EQ(ArgsOf(recorder, "glColor4ub")[0], (std::vector<double>{0, 0, double(int(0.9 * 65535) / 257), 235}));
  s->RenderStyle = kStyleSingleColourFill;  // the second drawing colour
  recorder.Clear();
  DrawSkyBackground(0, 0);
  const RGB16 b = s->BackgroundColor;
  // The light settings are still in force, yet this style takes the colour undimmed.
  EXPECT_EQ(ArgsOf(recorder, "glColor4ub")[0],
            (std::vector<double>{double(b.red / 257), double(b.green / 257), double(b.blue / 257), 235}));
}

TEST_F(TerrainSurfaceTest, FlatGroundPolygonTakesItsTwoColoursAlongZ) {
  // With the hide bit the ground is a plain polygon, whose vertices and colours can be recorded.
  s->DisplayToggles3D = kHideTerrain;
  s->groundColour = {0, 40000, 0};
  s->AmbientIntensity = 30000;
  {
    // The block ends this recorder before the second half, which needs its calls to reach GL
    // because it reads a pixel.
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawFlatGround();
    const auto vertices = ArgsOf(recorder, "glVertex3f");
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0], (std::vector<double>{-300, 0, 400}));
    const auto colours = ArgsOf(recorder, "glColor4ub");
    // Untextured: the far side (z max) in the base colour, the near side darker by the intensity.
    EXPECT_EQ(colours[0][1], 40000 / 257);
    // 40000 * 30000 / 65535 is about 18311, which leaves 21689, or 84 as a byte against the far
    // side's 155.
    EXPECT_EQ(colours[2][1], int(40000 - 40000 * 30000 / 65535.0) / 257);
  }
  // Without the hide bit the flat ground is a filled patch and shows.
  s->DisplayToggles3D = 0;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-300, 0, 100, 400, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  // Columns are stored one after another: x stays, y becomes depth and z becomes the picture's
  // height. The site's centre (-150, 0, 250) so lands in the middle, where the pixel is read.
  const GLdouble topDown[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};  // z up the picture
  glLoadMatrixd(topDown);
  glDisable(GL_DEPTH_TEST);
  DrawFlatGround();
  glFinish();
  EXPECT_NE(ReadGlPixel(kSize / 2, kSize / 2) & 0x00FF00, 0u);
}

}  // namespace

namespace {

// The final frame's plain sky is a clear of the viewport; shifted by each pass's jitter the quad
// it stands for still covers every pixel, so both give the same picture.
TEST(SkyBackgroundTest, PlainSkyClearGivesTheJitteredQuadsPixelsInEveryPass) {
  ScopedActiveDesign design;
  constexpr int kW = 37, kH = 23;
  TestGlWindow window(kW, kH);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  DesignSettings* s = design.settings();
  s->skyMaterial = 0;
  s->skyColour = {0x3000, 0x9000, 0xE000};
  s->RenderStyle = kStyleTextured;
  glViewport(0, 0, kW, kH);
  // The pictures are compared byte for byte, and dithering could vary one colour from pixel to
  // pixel.
  glDisable(GL_DITHER);
  const auto picture = [&](bool quad, int16_t pass) {
    // Red marks the pixels that the sky fails to cover.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A scissor box over the whole window changes no pixel but leaves the sky to its quad.
    if (quad) {
      glScissor(0, 0, kW, kH);
      glEnable(GL_SCISSOR_TEST);
    }
    GlRecorder recorder;
    DrawSkyBackground(1, pass);
    glDisable(GL_SCISSOR_TEST);
    // Makes sure the two pictures really come from different routes; otherwise their equality
    // would prove nothing.
    EXPECT_EQ(recorder.Count("glVertex3f"), quad ? 4u : 0u);
    glFinish();
    std::vector<uint8_t> p(size_t(kW) * kH * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  };
  // The lengths of the four jitter tables, so the passes below go through each table once from end
  // to end.
  for (int32_t passes : {4, 8, 15, 24}) {
    s->finalQualityLevel = passes;
    for (int16_t pass = 0; pass < passes; ++pass) {
      SCOPED_TRACE(testing::Message() << passes << " passes, pass " << pass);
      const auto cleared = picture(false, pass);
      EXPECT_EQ(cleared, picture(true, pass));
      // Every pixel is the sky's, none the red background.
      for (size_t i = 4; i < cleared.size(); i += 4)
        ASSERT_TRUE(std::equal(cleared.begin(), cleared.begin() + 4, cleared.begin() + i)) << i / 4;
      // The loop has shown all pixels equal to the first, so its red byte speaks for the whole
      // picture: the background has 255, the sky colour at most 0x3000 / 257 = 47.
      EXPECT_NE(cleared[0], 255);
    }
  }
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

}  // namespace
