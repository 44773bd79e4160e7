/*
 * Checks the interactive frame on small test windows by its recorded GL calls, its pixels and the
 * names a pick returns. The frame tests start from one known set of settings and vary style,
 * speed, sky and hidden parts. The soil tests draw the same scene with and without the soil faces
 * judged invisible and expect equal pixels. Display lists carry over from one frame to the next,
 * so tests delete them, often through SetupNavigationFrame, where they need the drawing calls
 * recorded afresh.
 */
#include "view3d/interactive_frame.h"
#include "view3d/render_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <set>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/appearance/render_style.h"
#include "core/kinds/terrain_grid.h"
#include "core/testing/design_fixture.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/compiled_scene.h"
#include "view3d/environment_lists.h"
#include "view3d/render_state.h"
#include "view3d/terrain_heights.h"
#include "view3d/testing/render_item_fixture.h"

namespace {

// Puts the settings and the globals that steer a frame into one known state: textured style,
// fly-around camera, no terrain grid and no pick. Tests change only what they are about.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    s = active_.settings();
    s->RenderStyle = kStyleTextured;
    // Speed 7 is neither 6 nor above 9, so the sky is drawn and the ground goes through its
    // compiled lists.
    s->clickMode3D = 7;
    s->DisplayToggles3D = 0;
    s->seeThrough = 0;
    s->viewingMethod = kFlyAroundCamera;
    s->orthographicView = 0;
    s->skyMaterial = 0;
    s->groundMaterial = 0;
    s->skyColour = {0x2000, 0x4000, 0xC000};
    s->groundColour = {0x4000, 0x8000, 0x4000};
    s->flag3D2953 = 1;
    PickPassActive = 0;
    TexturedWireframeFlag = 0;
    FreeTerrainGrid();
  }
  void TearDown() override {
    // The lists go while the context is still current; after wglMakeCurrent(nullptr, nullptr) only
    // their numbers could be forgotten.
    DeleteInteractiveLists();
    FreeTerrainGrid();
    PickPassActive = 0;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }
  // Every glVertex3f of the recording.
  static std::vector<std::vector<double>> Vertices(const GlRecorder& r) {
    std::vector<std::vector<double>> all;
    for (const GlCall& c : r.CallsNamed("glVertex3f")) all.push_back(c.args);
    return all;
  }

  DesignSettings* s = nullptr;
  ScopedActiveDesign active_;
  // Twice as wide as high, so ViewAspect is 2. The sky quad and pick region tests rely on this
  // size.
  TestGlWindow window_{64, 32};
  HGLRC rc_ = nullptr;
};

TEST_F(FrameTest, ClearColourByStyleSpeedAndSky) {
  // White and blue differ from the sky colour and from black, so each expected colour points to
  // one source.
  s->BackgroundColor = {0xFFFF, 0xFFFF, 0xFFFF};
  s->WireBackgroundColor = {0, 0, 0xFFFF};
  struct Case {
    const char* what;
    int16_t style, speed, elevation;
    int32_t hide;
    float expected[3];
  };
  // The wireframe case also has speed 10, which alone would give the sky colour, so it shows that
  // the wireframe colour takes precedence.
  const Case cases[] = {
      {"textured", kStyleTextured, 7, 0, 0, {0, 0, 0}},
      {"speed 10 shows the sky colour", kStyleTextured, 10, 0, 0, {0x2000 / 65535.f, 0x4000 / 65535.f, 0xC000 / 65535.f}},
      {"textures off", kStyleTextured, 7, 0, kHideTextures, {0x2000 / 65535.f, 0x4000 / 65535.f, 0xC000 / 65535.f}},
      {"Lucidra", kStyleLucidra, 7, 0, 0, {1, 1, 1}},
      {"elevation", kStyleTextured, 7, 2, 0, {1, 1, 1}},
      {"wireframe", kStyleWireframe, 10, 0, 0, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->RenderStyle = c.style;
    s->clickMode3D = c.speed;
    s->orthographicView = c.elevation;
    s->DisplayToggles3D = c.hide;
    // A recorder for each case, so that the single glClearColor expected below is this set-up's
    // own.
    GlRecorder recorder;
    SetupNavigationFrame();
    const auto clear = recorder.CallsNamed("glClearColor");
    ASSERT_EQ(clear.size(), 1u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(clear[0].args[k], c.expected[k], 1e-4);
  }
}

TEST_F(FrameTest, ClearsColourOnlyWhereTheSkyDoesNotCover) {
  struct Case {
    const char* what;
    int16_t style, speed;
    int32_t sky;
    bool colour;
  };
  const Case cases[] = {
      {"textured with a built-in sky", kStyleTextured, 7, 0, false},
      {"speed 10", kStyleTextured, 10, 0, true},
      {"custom sky", kStyleTextured, 7, 20001, true},
      {"wireframe", kStyleWireframe, 7, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->RenderStyle = c.style;
    s->clickMode3D = c.speed;
    s->skyMaterial = c.sky;
    SetupNavigationFrame();
    // 77 is an arbitrary value other than 2, so the check at the end of the loop proves that the
    // frame reset the counter.
    StencilRefCounter = 77;
    GlRecorder recorder;
    DrawNavigationEnvironment(s);
    const auto clears = recorder.CallsNamed("glClear");
    // A plain sky adds a clear of its own, so there may be several. The first is the frame's, and
    // the one examined here.
    ASSERT_GE(clears.size(), 1u);
    EXPECT_EQ((int(clears[0].args[0]) & GL_COLOR_BUFFER_BIT) != 0, c.colour);
    // Both bits are required in every case: even where the sky saves the colour clear, depth and
    // stencil start afresh.
    EXPECT_EQ(int(clears[0].args[0]) & (GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT),
              GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    EXPECT_EQ(StencilRefCounter, 2);
  }
}

TEST_F(FrameTest, LucidraDrawsLinesThenOffsetFill) {
  s->RenderStyle = kStyleLucidra;
  s->seeThrough = 1;
  // This value comes back as the fourth argument, the alpha, of both colours below.
  s->drawingOptions3D = 235;
  s->ForegroundColor = {0, 0x4040, 0x8888};
  s->BackgroundColor = {0xF8F8, 0xF8F8, 0xFFFF};
  RenderItem* item = ItemWithFace(0, {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}});
  ObjectRecord host{};
  host.kind = ObjectKind::Wall;
  item->host = &host;
  item->owner = &host;
  SetupNavigationFrame();
  GlRecorder recorder;
  DrawRenderItemsInStyle(item);
  const auto colours = recorder.CallsNamed("glColor4ub");
  ASSERT_GE(colours.size(), 2u);
  // 0x4040 / 257 = 0x40 and 0x8888 / 257 = 0x88. In the fill, red is 63736 * 0.87 = 55450, / 257 =
  // 215; blue is 34952 + 30583 * 0.87 = 61559, / 257 = 239.
  EXPECT_EQ(colours[0].args, (std::vector<double>{0, 0x40, 0x88, 235}));
  // Green: 0x4040 + (0xF8F8 - 0x4040) * 0.87 = 57588 (truncated), / 257 = 224.
  EXPECT_EQ(colours[1].args, (std::vector<double>{215, 224, 239, 235}));
  // Lines have to come before the fill: the fill is offset backwards in depth and so leaves the
  // lines in view.
  const auto modes = recorder.CallsNamed("glPolygonMode");
  ASSERT_GE(modes.size(), 2u);
  EXPECT_EQ(modes[0].args[1], GL_LINE);
  EXPECT_EQ(modes[1].args[1], GL_FILL);
  EXPECT_EQ(recorder.CallsNamed("glPolygonOffset")[0].args, (std::vector<double>{1, 1}));
  // The second pass replays what the first recorded.
  EXPECT_EQ(recorder.Count("glNewList"), 1u);
  EXPECT_EQ(recorder.Count("glCallList"), 1u);
  FreeRenderItem(item);
}

TEST_F(FrameTest, SkyQuadOfAViewTwiceAsWideAsHigh) {
  s->skyMaterial = 3;  // a textured sky is drawn as its quad
  SetupNavigationFrame();
  GlRecorder recorder;
  CompileSkyList();
  const auto v = Vertices(recorder);
  ASSERT_EQ(v.size(), 4u);
  // The projection spans -100 to 100 both ways. The quad's half height is that 100 times the
  // aspect ratio 64 / 32, so it reaches past the window above and below.
  EXPECT_EQ(v[0], (std::vector<double>{-100, 200, 0}));
  EXPECT_EQ(v[2], (std::vector<double>{100, -200, 0}));
  EXPECT_EQ(recorder.CallsNamed("glOrtho")[0].args, (std::vector<double>{-100, 100, -100, 100, -100, 100}));
  // A replay draws the quad again outside the list.
  GlRecorder again;
  CompileSkyList();
  EXPECT_EQ(again.Count("glCallList"), 1u);
  EXPECT_EQ(Vertices(again).size(), 4u);
}

TEST_F(FrameTest, PlainSkyIsAClearOfTheViewportInItsColour) {
  SetupNavigationFrame();
  GlRecorder recorder;
  CompileSkyList();
  EXPECT_TRUE(Vertices(recorder).empty());
  const auto clears = recorder.CallsNamed("glClear");
  ASSERT_EQ(clears.size(), 1u);
  // The colour bit alone: a clear of depth or stencil here would be a second one after the frame's
  // own.
  EXPECT_EQ(int(clears[0].args[0]), GL_COLOR_BUFFER_BIT);
  // Completes the drawing before the pixel is read back.
  glFinish();
  GLubyte pixel[4] = {0, 0, 0, 0};
  glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(std::vector<int>(pixel, pixel + 3),
            (std::vector<int>{SkyListCache.red, SkyListCache.green, SkyListCache.blue}));
  // Rules out that the comparison above held only because both sides were black.
  EXPECT_NE(SkyListCache.blue, 0);
  // The clear colour of the frame stays the navigation one.
  GLfloat clear[4];
  // Reads the clear value back from GL, since the sky has to change it for its own clear and put
  // it back afterwards.
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  float rgb[3];
  NavigationClearColour(s, rgb);
  EXPECT_EQ(std::vector<float>(clear, clear + 3), std::vector<float>(rgb, rgb + 3));
}

TEST_F(FrameTest, AllZeroTerrainGivesTheFlatGroundAndFlatSkirt) {
  s->planTop = -100, s->planLeft = -200, s->planBottom = 100, s->planRight = 200;
  s->terrainGridValue = 100;
  // Three rows of five heights: at a spacing of 100 they cover the plan, 400 wide and 200 deep.
  SetTerrainGrid({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  GlRecorder recorder;
  CompileGroundSkirtList();
  CompileTerrainList();
  const auto v = Vertices(recorder);
  // The skirt: bottom and four walls from 0 to -5000; then the flat ground at 0.
  ASSERT_EQ(v.size(), 24u);
  std::set<double> heights;
  for (const auto& p : v) heights.insert(p[1]);
  EXPECT_EQ(heights, (std::set<double>{0, -5000}));
  // The skirt's five faces take vertices 0 to 19, so 20 to 23 are the flat ground. Its corners are
  // the plan's left and right in x and its top and bottom in z, at height 0.
  EXPECT_EQ(v[20], (std::vector<double>{-200, 0, 100}));
  EXPECT_EQ(v[23], (std::vector<double>{-200, 0, -100}));
}

TEST_F(FrameTest, TerrainHiddenSpeedAndStyleChooseTheGround) {
  s->planTop = 0, s->planLeft = 0, s->planBottom = 200, s->planRight = 200;
  s->terrainGridValue = 100;
  // The heights that are not zero make this real terrain; a grid of zeros would be drawn as the
  // flat ground. 3 x 3 points give 2 x 2 cells of 4 vertices each.
  SetTerrainGrid({{0, 10, 0}, {0, 30, 0}, {0, 0, 0}});
  struct Case {
    const char* what;
    int16_t style, speed;
    int32_t hide;
    size_t groundVertices;  // 4 flat, 16 the terrain's 2 x 2 cells, 0 none
    size_t skirtVertices;
  };
  // Speeds 9 and 10 stand on either side of the limit from which the terrain is flattened. The
  // skirt also depends on style and on the hidden terrain, so its count is given separately.
  const Case cases[] = {
      {"terrain", kStyleTextured, 7, 0, 16, 20},
      {"speed 9 keeps the terrain", kStyleTextured, 9, 0, 16, 20},
      {"speed 10 flattens it", kStyleTextured, 10, 0, 4, 20},
      {"hidden terrain: flat ground, no skirt", kStyleTextured, 7, kHideTerrain, 4, 0},
      {"style 4 with the terrain hidden: flat ground", kStyleSingleColourFill, 7, kHideTerrain, 4, 0},
      {"style 4 at speed 10: nothing", kStyleSingleColourFill, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A ground or skirt list left from the case before could be replayed, and the counts would
    // then be that case's.
    DeleteInteractiveLists();
    s->RenderStyle = c.style;
    s->clickMode3D = c.speed;
    s->DisplayToggles3D = c.hide;
    {
      // This recorder ends with the inner block, so the skirt's vertices are not mixed with the
      // ground's.
      GlRecorder recorder;
      CompileGroundSkirtList();
      EXPECT_EQ(Vertices(recorder).size(), c.skirtVertices);
    }
    GlRecorder recorder;
    CompileTerrainList();
    EXPECT_EQ(Vertices(recorder).size(), c.groundVertices);
    if (c.speed == 9 && c.groundVertices == 16) {
      // From speed 9 the ground takes the default green (shaded, so never brighter).
      for (const GlCall& colour : recorder.CallsNamed("glColor3ub")) {
        // The design's own ground colour has a green of 0x8000 / 257 = 127, so unshaded it would
        // break the limit of 120.
        EXPECT_LE(colour.args[0], 64);
        EXPECT_LE(colour.args[1], 120);
      }
    }
  }
}

TEST_F(FrameTest, FlatGroundDepthTestOffExceptAtSpeed6OrInAPick) {
  struct Case {
    int16_t speed;
    uint8_t pick;
    bool depthOff;
  };
  for (const Case& c : {Case{7, 0, true}, Case{6, 0, false}, Case{7, 1, false}}) {
    // The list of the case before would be replayed and hide the choice made under the new speed
    // and pick flag.
    DeleteFlatGroundList();
    s->clickMode3D = c.speed;
    PickPassActive = c.pick;
    GlRecorder recorder;
    CompileFlatGroundList();
    bool off = false;
    // glDisable is called for other switches as well, so each call is looked through for the depth
    // test.
    for (const GlCall& call : recorder.CallsNamed("glDisable")) off |= call.args[0] == GL_DEPTH_TEST;
    EXPECT_EQ(off, c.depthOff) << "speed " << c.speed << " pick " << int(c.pick);
  }
}

// Regression: an elevation view of an empty design called glOrtho with a zero height.
TEST_F(FrameTest, EmptyElevationViewLeavesNoGlError) {
  s->orthographicView = 1;
  // glGetError hands out one stored error a call. Emptying the store first makes the check below
  // speak of this frame alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  SetupNavigationFrame();
  DrawNavigationEnvironment(s);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The interactive frames look through the same lens as the full render: the pair's second angle
// when walking, its first in the other camera modes.
TEST_F(FrameTest, FramesTakeTheFieldOfViewOfTheFullRender) {
  // Two different angles, so that taking the wrong one of the pair shows.
  s->lensAngles[0] = 38, s->lensAngles[1] = 45;
  for (int16_t mode : {int16_t(1), int16_t(2), int16_t(3)}) {
    s->viewingMethod = mode;
    SetupNavigationFrame();
    EXPECT_EQ(FieldOfView, mode == 1 ? 45.0f : 38.0f) << mode;
    EXPECT_EQ(FieldOfView, FieldOfViewOf(s)) << mode;
  }
}

TEST_F(FrameTest, PickRegionIsTwoByTwoAtTheFlippedPoint) {
  PickPassActive = 1;
  PickPointX = 10;
  PickPointY = 5;
  // SetupNavigationFrame overwrites this value, which is why the expected matrix below takes its
  // angle from the settings.
  FieldOfView = 60;
  SetupNavigationFrame();
  double got[16];
  // Read before the expected matrix is built, since that happens on the same projection matrix.
  glGetDoublev(GL_PROJECTION_MATRIX, got);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  GLint viewport[4] = {0, 0, 64, 32};
  // 32 - 5 = 27 turns the row counted from the top into GL's, counted from the bottom. The 2.0 in
  // the next call is the aspect ratio 64 / 32.
  gluPickMatrix(10, 32 - 5, 2, 2, viewport);
  gluPerspective(OtherFieldOfView(s), 2.0, 1.0, 40000.0);
  double want[16];
  glGetDoublev(GL_PROJECTION_MATRIX, want);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
}

}  // namespace

namespace {

// The names a selection-mode pick at the window point records.
std::set<GLuint> PickedNames(DesignSettings* s, RenderItem* list, int x, int y) {
  // If the hits do not fit, glRenderMode(GL_RENDER) returns -1. The loop below then does not run
  // and the set stays empty.
  GLuint buffer[256] = {};
  // GL wants the buffer before the switch to selection mode, otherwise the switch is an error.
  glSelectBuffer(256, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  // glLoadName replaces the top of the name stack and is an error on an empty one, so one entry
  // has to be there before the frame loads its names.
  glPushName(0);
  // Set before the set-up and the drawing, because the projection is narrowed to the pick region
  // only while this flag is on.
  PickPassActive = 1;
  PickPointX = x;
  PickPointY = y;
  SetupNavigationFrame();
  DrawNavigationEnvironment(s);
  DrawRenderItemsCompiled(list);
  const GLint hits = glRenderMode(GL_RENDER);
  // Cleared at once, so that the frames after this draw with the full projection and the sky
  // again.
  PickPassActive = 0;
  std::set<GLuint> names;
  // A hit record is the count of names, the nearest and farthest depth, then the names. They start
  // at k + 3, and the next record follows 3 + count entries on: with one name each, the records
  // start at 0, 4, 8.
  for (GLint h = 0, k = 0; h < hits; ++h) {
    const GLuint count = buffer[k];
    for (GLuint n = 0; n < count; ++n) names.insert(buffer[k + 3 + n]);
    k += 3 + int(count);
  }
  return names;
}

TEST_F(FrameTest, PickAnswersWithTheItemUnderThePointAndTheGround) {
  s->viewingMethod = kWalkCamera;
  // The eye stands 50 above the ground and looks along -z towards the panel at z = 0. With
  // ArrowKeyMode 0 the walking pitch is meant to stay out of the view.
  s->walkViewerX = 0, s->walkViewerZ = 200, s->eyeElevation = 50, s->walkHeading = 0, s->ArrowKeyMode = 0;
  ObjectRecord host{};
  host.kind = ObjectKind::Wall;
  // A panel across the view from 40 to 100 high, 200 in front of the eye.
  RenderItem* panel = ItemWithFace(0, {{-50, -40, 0}, {50, -40, 0}, {50, -100, 0}, {-50, -100, 0}});
  panel->host = panel->owner = &host;
  // The middle of the 64 x 32 window looks level at height 50, which lies between the panel's 40
  // and 100.
  const std::set<GLuint> centre = PickedNames(s, panel, 32, 16);
  EXPECT_EQ(centre.count(PickNameFor(panel)), 1u);
  // Row 31 is the lowest. It looks down under the panel's lower edge and meets the ground instead.
  const std::set<GLuint> bottom = PickedNames(s, panel, 32, 31);
  EXPECT_EQ(bottom.count(kGroundPickName), 1u);
  EXPECT_EQ(bottom.count(PickNameFor(panel)), 0u);
  FreeRenderItem(panel);
}

// The soil under the site is left out where the ground and the scene hide it from every pixel,
// and only then: each frame through the frame's scene against the same frame drawn whole.
class SoilFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    s = active_.settings();
    s->RenderStyle = kStyleTextured;
    s->clickMode3D = 7;
    s->DisplayToggles3D = 0;
    s->seeThrough = 0;
    s->orthographicView = 0;
    s->skyMaterial = 0;
    s->groundMaterial = 0;
    s->skyColour = {0x2000, 0x4000, 0xC000};
    s->groundColour = {0x4000, 0x8000, 0x4000};
    s->flag3D2953 = 0;
    // The site runs from -400 to 400 both ways. The soil cases place their panels and eyes against
    // these edges.
    s->planTop = -400, s->planLeft = -400, s->planBottom = 400, s->planRight = 400;
    PickPassActive = 0;
    FreeTerrainGrid();
  }
  void TearDown() override {
    DeleteInteractiveLists();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }
  // The second frame of a navigation (the first records the scene), as the user sees it.
  std::vector<uint32_t> Frame(RenderItem* list, bool giveScene) {
    // Drops the recorded lists, so that the pictures with and without the scene start alike and
    // neither uses the other's recordings.
    SetupNavigationFrame();
    for (int frame = 0; frame < 2; ++frame) {
      DrawNavigationEnvironment(s, giveScene ? list : nullptr);
      DrawRenderItemsInStyle(list);
    }
    int w = 0, h = 0;
    const uint32_t* pixels = FinishCurrentGLPicture(&w, &h);
    // Copied, so that two pictures can be compared after the second is drawn. No picture gives an
    // empty vector, which the caller tests for.
    return pixels ? std::vector<uint32_t>(pixels, pixels + size_t(w) * size_t(h)) : std::vector<uint32_t>{};
  }

  DesignSettings* s = nullptr;
  ScopedActiveDesign active_;
  TestGlWindow window_{160, 100};
  HGLRC rc_ = nullptr;
};

TEST_F(SoilFacesTest, LeftOutOnlyWhereNoPixelChanges) {
  struct Camera {
    int16_t mode;
    float a, b, c;  // walk: x, z, eye height; fly: pitch, heading, distance
  };
  struct Case {
    const char* what;
    Camera camera;
    FaceVertex from, to;  // the panel's opposite corners (x, height, z), upright or level
    // One bit for each of the skirt's five faces: 0x1F is all of them, 0x00 none.
    uint8_t faces;        // what the frame draws of the soil
  };
  const Camera above{kFlyAroundCamera, 30, 270, 1200};  // outside the site's far edge from 0
  // At z = 300 the eye is inside the site, 100 short of its edge at 400, and 66 above the ground.
  const Camera inside{kWalkCamera, 0, 300, 66};
  const Camera steep{kFlyAroundCamera, 80, 270, 1200};  // over the site, looking down
  // Several cases sit right at a limit: a panel at z = -399 is one unit inside the edge, one at
  // -410 ten units outside, and an eye at z = 400 lies in the plane of a wall. Where hiding is in
  // doubt all five faces are expected, as a face too many costs only time and one too few would
  // change the picture.
  const Case cases[] = {
      {"from above, a wall well inside", above, {-100, 0, 0}, {100, 96, 0}, 0x10},
      {"walking inside, a basement well inside", inside, {-100, -300, 0}, {100, -100, 0}, 0x00},
      {"from above, a basement well inside", above, {-100, -300, 0}, {100, -100, 0}, 0x10},
      {"looking down, a basement well inside", steep, {-100, -300, -100}, {100, -300, 100}, 0x00},
      {"something below the soil shows through without its bottom", steep, {-100, -6000, -100}, {100, -6000, 100}, 0x1F},
      {"below ground outside the site, behind a far wall", above, {-100, -300, -600}, {100, -100, -600}, 0x1F},
      {"below ground at the site's edge", inside, {-100, -300, -399}, {100, -100, -399}, 0x1F},
      {"at the ground across the site's edge", above, {-100, 0, -410}, {100, 50, -410}, 0x1F},
      {"high above the site's edge", above, {-100, 1200, -410}, {100, 1300, -410}, 0x10},
      {"walking by the site's edge, looking along it", {kWalkCamera, 380, 300, 66}, {-100, 0, 0}, {100, 96, 0}, 0x00},
      {"from outside a corner", {kFlyAroundCamera, 20, 225, 1400}, {-100, 0, 0}, {100, 96, 0}, 0x18},
      {"the eye at the ground", {kWalkCamera, 0, 300, 0.5f}, {-100, 0, 0}, {100, 96, 0}, 0x1F},
      {"the eye below the ground", {kWalkCamera, 0, 300, -50}, {-100, -300, 0}, {100, -100, 0}, 0x1F},
      {"the eye at the plane of a wall", {kWalkCamera, 0, 400, 66}, {-100, 0, 0}, {100, 96, 0}, 0x1F},
  };
  ObjectRecord host{};
  host.kind = ObjectKind::Wall;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->viewingMethod = c.camera.mode;
    s->ArrowKeyMode = 0;
    s->walkHeading = 0;
    // The three numbers are written as both a walking and a flying viewpoint; viewingMethod
    // decides which set the camera reads.
    s->walkViewerX = c.camera.a, s->walkViewerZ = c.camera.b, s->eyeElevation = c.camera.c;
    s->flyPitch = c.camera.a, s->flyHeading = c.camera.b, s->flyDistance = c.camera.c;
    s->orbitCentre[0] = s->orbitCentre[1] = 0;
    const FaceVertex a = c.from, b = c.to;
    // Item vertices have heights as negative y, hence the signs. Equal z in both corners gives an
    // upright panel, equal heights a level one.
    RenderItem* panel = ItemWithFace(0, {{a.x, -a.y, a.z}, {b.x, -a.y, a.z}, {b.x, -b.y, b.z}, {a.x, -b.y, b.z}});
    panel->host = panel->owner = &host;
    // Without a scene to judge by, no face may be left out, so this is the reference picture.
    const std::vector<uint32_t> whole = Frame(panel, false);
    EXPECT_EQ(SoilFacesDrawn, 0x1F);
    const std::vector<uint32_t> lean = Frame(panel, true);
    EXPECT_EQ(int(SoilFacesDrawn), int(c.faces));
    ASSERT_FALSE(whole.empty());
    // Compared as a truth value, so a mismatch does not print two lists of 16000 pixels.
    EXPECT_TRUE(whole == lean);
    FreeRenderItem(panel);
  }
}

TEST_F(SoilFacesTest, AllDrawnForAPickAChangedSceneACustomGroundOrTheSeeThroughStyle) {
  s->viewingMethod = kWalkCamera;
  s->walkViewerX = 0, s->walkViewerZ = 300, s->eyeElevation = 66, s->walkHeading = 0;
  ObjectRecord host{};
  host.kind = ObjectKind::Wall;
  RenderItem* panel = ItemWithFace(0, {{-100, 0, 0}, {100, 0, 0}, {100, -96, 0}, {-100, -96, 0}});
  // Like `panel` but 50 nearer to the eye. It is only named as the coming scene and not drawn, so
  // it differs from what was recorded.
  RenderItem* other = ItemWithFace(0, {{-100, 0, 50}, {100, 0, 50}, {100, -96, 50}, {-100, -96, 50}});
  panel->host = panel->owner = other->host = other->owner = &host;
  SetupNavigationFrame();
  DrawNavigationEnvironment(s, panel);
  DrawRenderItemsInStyle(panel);
  // The second frame can judge by the scene recorded in the first. The 0 expected next is the
  // starting point of each case: any face drawn later is due to that case's change.
  DrawNavigationEnvironment(s, panel);
  EXPECT_EQ(SoilFacesDrawn, 0);
  struct Case {
    const char* what;
    std::function<void()> change, undo;
    const RenderItem* scene;
  };
  // Some cases have nothing to undo, because drawing the panel again after the check records its
  // scene anew.
  const Case cases[] = {
      {"pick", [] { PickPassActive = 1; }, [] { PickPassActive = 0; }, panel},
      {"items changed", [] { NoteSceneItemsChanged(); }, [] {}, panel},
      {"custom ground", [this] { s->groundMaterial = 20001; }, [this] { s->groundMaterial = 0; }, panel},
      {"see-through", [this] { s->seeThrough = 1; }, [this] { s->seeThrough = 0; }, panel},
      {"another scene than the one recorded", [] {}, [] {}, other},
      {"no scene given", [] {}, [] {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    DrawNavigationEnvironment(s, c.scene);
    EXPECT_EQ(SoilFacesDrawn, 0x1F);
    c.undo();
    // Drawn again before the next frame, since a changed scene must be recorded before it can hide
    // anything. The return to 0 shows that the change alone brought the faces back.
    DrawRenderItemsInStyle(panel);
    DrawNavigationEnvironment(s, panel);
    EXPECT_EQ(SoilFacesDrawn, 0);
  }
  // A plant turns towards the camera: the ball it turns in reaches over the site's edge.
  ObjectRecord tree{};
  tree.kind = ObjectKind::Plant;
  // As it stands the item ends at x = 350, 50 short of the site's edge, so it is the turning that
  // takes it past.
  RenderItem* plant = ItemWithFace(0, {{330, 0, -20}, {350, 0, -20}, {350, 0, 20}, {330, 0, 20}});
  plant->role = RenderRole::kPlantBillboard;
  plant->owner = plant->host = &tree;
  plant->plantHalfWidth = 10, plant->plantHeight = 60;
  panel->next = plant, plant->prev = panel;
  // The panel was already recorded without the plant, so the change of the list has to be
  // announced before it is drawn again.
  NoteSceneItemsChanged();
  DrawRenderItemsInStyle(panel);
  DrawNavigationEnvironment(s, panel);
  EXPECT_EQ(SoilFacesDrawn, 0x1F);
  // Taken apart again, so that each item is freed as a single one.
  panel->next = nullptr, plant->prev = nullptr;
  FreeRenderItem(plant);
  FreeRenderItem(panel);
  FreeRenderItem(other);
}

}  // namespace
