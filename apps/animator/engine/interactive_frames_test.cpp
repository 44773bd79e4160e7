// The animator's interactive frames through the GL recorder: the field of view and camera of the
// walk-through and the fly-around (the aerial mode flies around), the three elevation views (over
// the plan extents when nothing is shown), the see-through double pass, the wireframe without the
// editor's own handling, the sky offsets, and a golden picture of a small house in walk mode.
#include "apps/animator/engine/interactive_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/final_frames.h"
#include "core/program/content_files.h"
#include "core/records/design.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/appearance/palettes.h"
#include "core/program/program_profile.h"
#include "core/appearance/render_style.h"
#include "core/kinds/terrain_grid.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_catalogue.h"
#include "core/text/units.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/compiled_scene.h"
#include "view3d/environment_lists.h"
#include "view3d/face_emitters.h"
#include "view3d/interactive_frame.h"
#include "view3d/light_glows.h"
#include "view3d/plant_emitters.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_surface.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"
#include "services/view_services.h"

namespace {

constexpr int kWidth = 160, kHeight = 100;

class AnimatorFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = CurrentProgramProfile();
    SetProgramProfile(DadarazaProfile());
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    s = active_.settings();
    s->RenderStyle = kStyleTextured;
    s->clickMode3D = 7;
    s->DisplayToggles3D = 0;
    s->seeThrough = 0;
    s->viewingMethod = kWalkCamera;
    s->orthographicView = 0;
    s->skyMaterial = 0;
    s->groundMaterial = 0;
    s->skyColour = {0x2000, 0x4000, 0xC000};
    s->groundColour = {0x4000, 0x8000, 0x4000};
    s->walkViewerX = 100, s->walkViewerZ = 400, s->walkHeading = 0, s->eyeElevation = 60;
    s->flyPitch = 20, s->flyHeading = 30, s->flyDistance = 500;
    s->planLeft = -200, s->planTop = -100, s->planRight = 600, s->planBottom = 500;
    s->drawingOptions3D = 255;
    UpdateSunDirection();
    FlyAroundFieldOfView = 38, WalkThroughFieldOfView = 45, WalkViewTilt = 0;
    FreeTerrainGrid();
  }
  void TearDown() override {
    DeleteInteractiveLists();
    for (RenderItem* item : items_) FreeRenderItem(item);
    std::free(host_);
    FreeTerrainGrid();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
    SetProgramProfile(kept_);
  }
  // A face of the given corners and colour, of a wall.
  RenderItem* Face(std::initializer_list<FaceVertex> corners, RGB16 colour) {
    if (!host_) {
      host_ = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
      host_->kind = ObjectKind::Wall;
    }
    RenderItem* item = ItemWithFace(0, corners);
    item->host = item->owner = host_;
    item->hostKind = host_->kind;
    item->colour2 = colour;
    if (!items_.empty()) items_.back()->next = item, item->prev = items_.back();
    items_.push_back(item);
    return item;
  }
  static std::vector<std::vector<double>> Args(const GlRecorder& r, const char* name) {
    std::vector<std::vector<double>> out;
    for (const GlCall& c : r.CallsNamed(name)) out.push_back(c.args);
    return out;
  }
  void Frame() {
    SetupNavigationFrameForDadaraza();
    DrawSceneForNavigationForDadaraza(s);
    if (!items_.empty()) SetRenderItemsViewModeForDadaraza(items_.front());
  }

  DesignSettings* s = nullptr;
  std::vector<RenderItem*> items_;

 private:
  ProgramProfile kept_;
  ScopedActiveDesign active_;
  TestGlWindow window_{kWidth, kHeight};
  HGLRC rc_ = nullptr;
  ObjectRecord* host_ = nullptr;
};

// Walking: the walk-through field of view and tilt, the heading about -y, the eye position; flying
// and the aerial mode: the fly-around field of view and the orbit.
TEST_F(AnimatorFrameTest, FieldOfViewAndCameraOfEachMode) {
  WalkViewTilt = 7;
  for (int16_t mode : {kWalkCamera, kFlyAroundCamera, kAerialCamera}) {
    SCOPED_TRACE(mode);
    s->viewingMethod = mode;
    GlRecorder recorder;
    Frame();
    const bool walk = mode == kWalkCamera;
    EXPECT_FLOAT_EQ(FieldOfView, mode == kFlyAroundCamera ? 38.0f : 45.0f) << "fly-around's in its mode only";
    const auto turns = Args(recorder, "glRotatef");
    ASSERT_GE(turns.size(), 2u);
    if (walk) {
      EXPECT_EQ(turns[0], (std::vector<double>{7, 1, 0, 0}));
      EXPECT_EQ(turns[1], (std::vector<double>{0, 0, -1, 0}));
      const auto moves = Args(recorder, "glTranslatef");
      ASSERT_FALSE(moves.empty());
      EXPECT_EQ(moves[0], (std::vector<double>{-100, -60, -400}));
    } else {
      EXPECT_EQ(turns[0], (std::vector<double>{20, 1, 0, 0})) << "the fly-around pitch, not the aerial view";
      EXPECT_EQ(turns[1], (std::vector<double>{120, 0, 1, 0}));
    }
    DeleteInteractiveLists();
  }
  // The editor's own field of view comes back with its profile.
  SetProgramProfile(CasarixProfile());
  s->viewingMethod = kFlyAroundCamera;
  SetupNavigationFrame();
  EXPECT_FLOAT_EQ(FieldOfView, FieldOfViewOf(s));
}

// The elevation views over nothing take the plan extents, turned for their side.
TEST_F(AnimatorFrameTest, ElevationViewsOverThePlanExtentsWhenNothingIsShown) {
  struct Case {
    int16_t view;
    double left, right, turn;
  };
  for (const Case& c : {Case{1, -200, 600, 0}, Case{2, -100, 500, 270}, Case{3, -600, 200, 180}}) {
    SCOPED_TRACE(c.view);
    s->orthographicView = c.view;
    GlRecorder recorder;
    Frame();
    const auto ortho = Args(recorder, "glOrtho");
    ASSERT_EQ(ortho.size(), 1u);
    EXPECT_DOUBLE_EQ(ortho[0][0], c.left);
    EXPECT_DOUBLE_EQ(ortho[0][1], c.right);
    EXPECT_DOUBLE_EQ(ortho[0][3], -ortho[0][2]);
    EXPECT_GT(ortho[0][3], 0) << "a window of some height";
    bool turned = false;
    for (const auto& r : Args(recorder, "glRotatef")) turned = turned || r == std::vector<double>{c.turn, 0, -1, 0};
    EXPECT_TRUE(turned);
    EXPECT_EQ(recorder.Count("gluPerspective") + Args(recorder, "glFrustum").size(), 0u) << "no perspective";
    DeleteInteractiveLists();
  }
}

// See-through: the items once as lines and once filled behind a polygon offset, the fill 87 % of
// the way from the line colour to the background.
TEST_F(AnimatorFrameTest, SeeThroughDrawsTheItemsTwice) {
  Face({{0, 0, 0}, {50, 0, 0}, {50, -50, 0}, {0, -50, 0}}, {60000, 20000, 10000});
  s->RenderStyle = kStyleLucidra;
  SetupNavigationFrameForDadaraza();
  DrawSceneForNavigationForDadaraza(s);
  GlRecorder recorder;
  SetRenderItemsViewModeForDadaraza(items_.front());
  const auto modes = Args(recorder, "glPolygonMode");
  ASSERT_GE(modes.size(), 2u);
  EXPECT_EQ(modes[0][1], GL_LINE);
  EXPECT_EQ(modes[1][1], GL_FILL);
  const auto offsets = Args(recorder, "glPolygonOffset");
  ASSERT_EQ(offsets.size(), 1u);
  EXPECT_EQ(offsets[0], (std::vector<double>{1, 1}));
  EXPECT_EQ(recorder.Count("glCallList") + recorder.Count("glBegin") >= 2, true) << "two passes";
}

// The wireframe style keeps the depth test and the frame's own clear colour in the animator; the
// editor turns the test off and clears to the wireframe background.
TEST_F(AnimatorFrameTest, NoWireframeHandlingOfItsOwn) {
  s->RenderStyle = kStyleWireframe;
  s->WireBackgroundColor = {0, 0, 0xFFFF};
  Face({{0, 0, 0}, {50, 0, 0}, {50, -50, 0}}, {60000, 20000, 10000});
  for (bool animator : {true, false}) {
    SCOPED_TRACE(animator ? "animator" : "editor");
    SetProgramProfile(animator ? DadarazaProfile() : CasarixProfile());
    GlRecorder recorder;
    SetupNavigationFrame();
    DrawNavigationEnvironment(s);
    const auto clear = Args(recorder, "glClearColor");
    recorder.Clear();
    DrawRenderItemsInStyle(items_.front());
    bool depthOff = false;
    for (const auto& d : Args(recorder, "glDisable")) depthOff = depthOff || d[0] == GL_DEPTH_TEST;
    EXPECT_EQ(depthOff, !animator) << "the items' pass";
    ASSERT_FALSE(clear.empty());
    EXPECT_EQ(clear[0][2] == 1.0, !animator);
    DeleteInteractiveLists();
  }
}

// The sky scrolls with the fly-around heading in fly-around mode only; the aerial mode walks.
TEST_F(AnimatorFrameTest, SkyOffsetsFollowTheHeadingOfTheMode) {
  s->walkHeading = 90, s->flyHeading = 180;
  s->viewingMethod = kFlyAroundCamera;
  SetSkyOffsetsFromHeading(s);
  EXPECT_FLOAT_EQ(SkyTextureOffsets[0], -2);
  EXPECT_FLOAT_EQ(SkyTextureOffsets[1], -3);
  s->viewingMethod = kAerialCamera;
  SetSkyOffsetsFromHeading(s);
  EXPECT_FLOAT_EQ(SkyTextureOffsets[0], -1);
  EXPECT_FLOAT_EQ(SkyTextureOffsets[1], 0);
  s->DisplayToggles3D = 0x40;  // frozen
  s->walkHeading = 0;
  SetSkyOffsetsFromHeading(s);
  EXPECT_FLOAT_EQ(SkyTextureOffsets[0], -1);
}

// A small house seen walking up to it: two walls and a roof over the ground under the sky.
TEST_F(AnimatorFrameTest, GoldenHouseInWalkMode) {
  s->walkViewerX = 60, s->walkViewerZ = 300, s->walkHeading = 0, s->eyeElevation = 60;
  Face({{0, 0, 0}, {120, 0, 0}, {120, -96, 0}, {0, -96, 0}}, {52000, 46000, 36000});
  Face({{120, 0, 0}, {120, 0, -100}, {120, -96, -100}, {120, -96, 0}}, {44000, 38000, 30000});
  Face({{-10, -96, 10}, {130, -96, 10}, {130, -150, -50}, {-10, -150, -50}}, {40000, 12000, 10000});
  Frame();
  glFinish();
  ExpectMatchesGolden("animator_house_walk.png", ReadGlPicture(kWidth, kHeight));
}

}  // namespace

namespace {

// The ground a user sees first in the animator's walk: at the top navigation speed the hill is
// still drawn (the editor puts its flat ground there), and under a grid lying at height 0 the
// soil's walls stand on the grid's border, which here stops short of the design extents, and on
// the extents where the flat ground beyond it ends (the editor's walls keep to the extents
// alone). The editor's profile keeps the editor's ground.
TEST_F(AnimatorFrameTest, GroundAtTopSpeedAndSoilWallsOverAFlatGridFollowTheProfile) {
  s->flag3D2953 = 1;
  s->planLeft = 0, s->planTop = 0, s->planRight = 250, s->planBottom = 250;
  s->terrainGridValue = 100;
  struct Case {
    bool animator;
    bool hillAtTopSpeed;  // a vertex of the terrain list off height 0 at speed 10
    bool gridBorderWall;  // a soil vertex on the grid's border (x 200) over a flat grid
  };
  const Case cases[] = {{true, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator ? "animator" : "editor");
    SetProgramProfile(CasarixProfile());  // the animator's entries bring their own
    s->clickMode3D = 10;
    SetTerrainGrid({{0, 0, 0}, {0, 90, 0}, {0, 0, 0}});
    DeleteInteractiveLists();
    bool hill = false;
    {
      GlRecorder recorder;
      if (c.animator) CompileTerrainListForDadaraza();
      else CompileTerrainList();
      for (const auto& v : Args(recorder, "glVertex3f"))
        if (v.size() == 3 && v[1] != 0) hill = true;
    }
    EXPECT_EQ(hill, c.hillAtTopSpeed);

    s->clickMode3D = 7;
    SetTerrainGrid({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    DeleteInteractiveLists();
    float reach = -1;
    bool border = false;
    {
      GlRecorder recorder;
      if (c.animator) CompileGroundSkirtListForDadaraza();
      else CompileGroundSkirtList();
      for (const auto& v : Args(recorder, "glVertex3f"))
        if (v.size() == 3 && v[1] > -5000) {
          reach = std::fmax(reach, float(v[0]));  // the walls' tops
          border = border || v[0] == 200;
        }
    }
    EXPECT_FLOAT_EQ(reach, 250) << "the soil closes the site's edges";
    EXPECT_EQ(border, c.gridBorderWall);
  }
}

// The render passes: over a grid at height 0 the soil's walls stand on the grid's border, per
// cell down below the bottom, as under a rising grid, and on the extents beyond the grid (the
// top and left edges past its corner, the bottom and right edges whole: four more walls); the
// editor's keep to the extents and stop at the bottom; a custom
// sky picture is drawn as a material texture, not cut by its alpha (the editor cuts it).
TEST_F(AnimatorFrameTest, RenderPassSoilWallsAndCustomSkyFollowTheProfile) {
  s->flag3D2953 = 1;
  std::snprintf(s->topographyFile, sizeof s->topographyFile, "%s", "hill.top");
  s->planLeft = 0, s->planTop = 0, s->planRight = 250, s->planBottom = 250;
  s->terrainGridValue = 100;
  s->skyMaterial = 20000;
  SetTerrainGrid({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  struct Case {
    bool animator;
    float wallsReachX;  // the farthest x of the soil's wall tops
    size_t wallBottoms;  // vertices below the soil's bottom: the grid's per-cell walls and the edges'
    bool skyCutByAlpha;
  };
  const Case cases[] = {{true, 250, 16 + 8, false}, {false, 250, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator ? "animator" : "editor");
    SetProgramProfile(CasarixProfile());  // the animator's entries bring their own
    GlRecorder recorder;
    if (c.animator) DrawGroundSkirtForDadaraza();
    else DrawGroundSkirt();
    float reach = -1;
    size_t below = 0;
    for (const auto& v : Args(recorder, "glVertex3f")) {
      if (v.size() != 3) continue;
      if (v[1] > -5000) reach = std::fmax(reach, float(v[0]));
      if (v[1] < -5000) ++below;
    }
    EXPECT_FLOAT_EQ(reach, c.wallsReachX);
    EXPECT_EQ(below, c.wallBottoms);
    recorder.Clear();
    if (c.animator) DrawSkyBackgroundForDadaraza(0, 0);
    else DrawSkyBackground(0, 0);
    bool alphaTest = false;
    for (const auto& v : Args(recorder, "glEnable"))
      if (!v.empty() && v[0] == GL_ALPHA_TEST) alphaTest = true;
    EXPECT_EQ(alphaTest, c.skyCutByAlpha);
    EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), GL_FALSE) << "left off after the sky";
  }
}

}  // namespace

namespace {

bool Enables(const GlRecorder& r, GLenum cap) {
  for (const GlCall& c : r.CallsNamed("glEnable"))
    if (!c.args.empty() && c.args[0] == cap) return true;
  return false;
}

// The interactive sky's list: a sky given by a palette entry standing for a material is drawn
// untextured (coloured by the entry), a custom sky picture is not cut by its alpha, and the depth
// test is on after the sky in the wireframe too; the editor's list keeps its own rules.
TEST_F(AnimatorFrameTest, InteractiveSkyListFollowsTheProfile) {
  PaletteRecord* palette = CreateDefaultPalette();
  palette->selected = 1;
  PaletteEntry* entry = FindEntryInPalette(palette, 3);
  entry->kind = kSwatchMaterial, entry->material = 5;  // entry 3 stands for material 5
  struct Case {
    const char* what;
    bool animator;
    int32_t sky;
    int16_t style;
    bool textured, alphaTest, depthAfter;
  };
  const Case cases[] = {
      {"animator, palette sky", true, PaletteReference(3), kStyleTextured, false, false, true},
      {"editor, palette sky", false, PaletteReference(3), kStyleTextured, true, false, true},
      {"animator, custom sky", true, 20000, kStyleTextured, true, false, true},
      {"editor, custom sky", false, 20000, kStyleTextured, true, true, true},
      {"animator, wireframe", true, 20000, kStyleWireframe, true, false, true},
      {"editor, wireframe", false, 20000, kStyleWireframe, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetProgramProfile(CasarixProfile());  // the animator's entry brings its own
    s->skyMaterial = c.sky;
    s->RenderStyle = c.style;
    DeleteInteractiveLists();
    GlRecorder recorder;
    if (c.animator) CompileSkyBackgroundListForDadaraza();
    else CompileSkyList();
    EXPECT_EQ(Enables(recorder, GL_TEXTURE_2D), c.textured);
    EXPECT_EQ(Enables(recorder, GL_ALPHA_TEST), c.alphaTest);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, c.depthAfter);
    EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), GL_FALSE);
  }
  s->skyMaterial = 0;
  s->RenderStyle = kStyleTextured;
  FreeDesignPalettes();
}

// In the coloured wireframe the animator draws a general item as the filled styles are: its
// shaded colour on every face and no edge flags (the editor's edge mode sends the flags and one
// pen colour); in the hidden-line style both draw edges.
TEST_F(AnimatorFrameTest, GeneralItemsInTheWireframeAreDrawnFilled) {
  RenderItem* wall = Face({{0, 0, 0}, {120, 0, 0}, {120, -96, 0}, {0, -96, 0}}, {52000, 46000, 36000});
  // Edges in every case but the animator's wireframe.
  for (const auto [animator, style] : {std::pair{true, kStyleWireframe}, {false, kStyleWireframe},
                                       {true, kStyleLucidra}, {false, kStyleLucidra}}) {
    SCOPED_TRACE(testing::Message() << (animator ? "animator " : "editor ") << style);
    SetProgramProfile(CasarixProfile());
    s->RenderStyle = style;
    GlRecorder recorder;
    if (animator) DrawItemFacesCompiledForDadaraza(wall, 0);
    else DrawItemFacesCompiled(wall, 0);
    EXPECT_EQ(recorder.Count("glEdgeFlag") > 0, !(animator && style == kStyleWireframe));
    EXPECT_EQ(recorder.Count("glVertex3f"), 4u);
  }
  s->RenderStyle = kStyleTextured;
}

}  // namespace

namespace {

// The animator's plane factors: a door's, window's or skylight's size grows the tiles up to 18 and
// shrinks them above (its default size 1 gives 1/18), other sizes shrink them as the editor's do,
// and a size of 0 leaves the factor at 1.
TEST(AnimatorTexturePlaneFactorTest, SizesOfTrimsAndOfTextures) {
  struct Case {
    int32_t size;
    bool trim;
    float factor;
  };
  const Case cases[] = {{12, true, 12.0f / 18}, {36, true, 0.5f},  {1, true, 1.0f / 18}, {18, true, 1.0f},
                        {0, true, 1.0f},        {12, false, 1.5f}, {36, false, 0.5f},    {0, false, 1.0f},
                        {-1, true, 0.18f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AnimatorTexturePlaneFactor(c.size, c.trim), c.factor) << c.size << (c.trim ? " trim" : "");
}


// In the hidden-line style the animator leaves a floor out (the editor draws its edges); in the
// depth-image style it leaves out a built-in texture but keeps a custom one (the editor draws
// both).
TEST_F(AnimatorFrameTest, FloorsInTheHiddenLineStyleAndTexturesInTheDepthStyle) {
  RenderItem* floor = Face({{0, 0, 0}, {120, 0, 0}, {120, 0, -100}, {0, 0, -100}}, {40000, 40000, 40000});
  floor->kind = 13;
  RenderItem* wall = Face({{0, 0, 0}, {120, 0, 0}, {120, -96, 0}, {0, -96, 0}}, {52000, 46000, 36000});
  struct Case {
    const char* what;
    bool animator;
    int16_t style;
    RenderItem* item;
    int32_t texture;
    size_t vertices;
    bool textured;
  };
  const Case cases[] = {
      {"animator, floor seen through", true, kStyleLucidra, floor, 0, 0, false},
      {"editor, floor seen through", false, kStyleLucidra, floor, 0, 4, false},
      {"animator, depth style, built-in", true, 11, wall, 4, 4, false},
      {"editor, depth style, built-in", false, 11, wall, 4, 4, true},
      {"animator, depth style, custom", true, 11, wall, 20000, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetProgramProfile(CasarixProfile());
    s->RenderStyle = c.style;
    c.item->look1.materialId = c.item->look2.materialId = c.texture;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    if (c.animator) DrawItemFacesCompiledForDadaraza(c.item, 0);
    else DrawItemFacesCompiled(c.item, 0);
    EXPECT_EQ(recorder.Count("glVertex3f"), c.vertices);
    EXPECT_EQ(Enables(recorder, GL_TEXTURE_2D), c.textured);
  }
  s->RenderStyle = kStyleTextured;
}

}  // namespace

namespace {

// The farthest x and z of the recorded vertices at or above the given height.
std::pair<double, double> Reach(const GlRecorder& r, double above) {
  double x = -1e9, z = -1e9;
  for (const GlCall& c : r.CallsNamed("glVertex3f"))
    if (c.args.size() == 3 && c.args[1] >= above) x = std::fmax(x, c.args[0]), z = std::fmax(z, c.args[2]);
  return {x, z};
}

// A topography file's grid may cover only a corner of its lot (the fixture's: 2 by 3 cells of 36
// over a lot of 2100 by 2500). The animator drew only the grid's cells, and the Vivascope then
// showed no ground at all: the sky (or, without the sky's picture, white) wherever one looked.
// The ground now reaches the site's edges, flat beyond the grid, in the walk's list and in the
// render passes; the soil's walls stay on the grid's border, and the soil beyond it (which showed
// as a gap to the sky where the flat ground ended) is closed by walls on the site's edges.
TEST_F(AnimatorFrameTest, GroundReachesTheSiteBeyondAGridThatCoversACorner) {
  s->flag3D2953 = 1;
  std::snprintf(s->topographyFile, sizeof s->topographyFile, "%s", "corner.top");
  s->planLeft = -1000, s->planTop = -1200, s->planRight = 1100, s->planBottom = 1300;
  s->terrainGridValue = 36;
  SetTerrainGrid({{1, 41, 81}, {11, 51, 91}, {21, 61, 101}, {31, 71, 111}});
  struct Road {
    const char* what;
    void (*ground)();
    void (*soil)();
  };
  const Road roads[] = {
      {"walk", [] { CompileTerrainListForDadaraza(); }, [] { CompileGroundSkirtListForDadaraza(); }},
      {"render pass", DrawTerrainSurfaceForDadaraza, DrawGroundSkirtForDadaraza},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    DeleteInteractiveLists();
    {
      GlRecorder recorder;
      road.ground();
      const auto [x, z] = Reach(recorder, -1);
      EXPECT_DOUBLE_EQ(x, 1100);
      EXPECT_DOUBLE_EQ(z, 1300);
    }
    {
      GlRecorder recorder;
      road.soil();
      // The soil's faces in the order drawn, four vertices each: a wall's first two are its top.
      const auto vertices = recorder.CallsNamed("glVertex3f");
      ASSERT_EQ(vertices.size() % 4, 0u);
      const auto hasWall = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
        for (size_t k = 0; k + 4 <= vertices.size(); k += 4) {
          const auto& a = vertices[k].args;
          const auto& b = vertices[k + 1].args;
          if (a == std::vector<double>{x0, y0, z0} && b == std::vector<double>{x1, y1, z1}) return true;
        }
        return false;
      };
      // The grid's own border walls stay, at its heights (row 0 runs 1, 41, 81).
      const float gridRight = -1000 + 2 * 36, gridBottom = -1200 + 3 * 36;
      EXPECT_TRUE(hasWall(gridRight - 36, 41, -1200, gridRight, 81, -1200) ||
                  hasWall(-1000, 1, -1200, gridRight, 81, -1200));
      // The flat ground beyond ends in walls on the site's four edges, at height 0.
      EXPECT_TRUE(hasWall(gridRight, 0, -1200, 1100, 0, -1200)) << "top edge beyond the grid";
      EXPECT_TRUE(hasWall(-1000, 0, gridBottom, -1000, 0, 1300)) << "left edge beyond the grid";
      EXPECT_TRUE(hasWall(-1000, 0, 1300, 1100, 0, 1300)) << "bottom edge";
      EXPECT_TRUE(hasWall(1100, 0, -1200, 1100, 0, 1300)) << "right edge";
      const auto [x, z] = Reach(recorder, -1);
      EXPECT_DOUBLE_EQ(x, 1100);
      EXPECT_DOUBLE_EQ(z, 1300);
    }
  }
  // A grid that reaches the site's right edge leaves only the stretch of it below its corner.
  s->planRight = -1000 + 2 * 36;
  {
    GlRecorder recorder;
    DrawGroundSkirtForDadaraza();
    const auto vertices = recorder.CallsNamed("glVertex3f");
    size_t rightEdge = 0;
    for (size_t k = 0; k + 4 <= vertices.size(); k += 4)
      if (vertices[k].args == std::vector<double>{-928, 0, -1092} &&
          vertices[k + 1].args == std::vector<double>{-928, 0, 1300})
        ++rightEdge;
    EXPECT_EQ(rightEdge, 1u);
  }
  s->planRight = 1100;
  // The editor keeps to the grid's cells.
  SetProgramProfile(CasarixProfile());
  DeleteInteractiveLists();
  GlRecorder recorder;
  CompileTerrainList();
  EXPECT_DOUBLE_EQ(Reach(recorder, -1).first, -1000 + 2 * 36);
  SetProgramProfile(DadarazaProfile());
}

}  // namespace

namespace {

// The walk-through a user sees first on a design with topography: a hill over part of the site
// (the ground flat beyond it), a small house on the flat, the sky behind, and a lamp glowing in
// front of the house.
TEST_F(AnimatorFrameTest, GoldenHillHouseAndLampInWalkMode) {
  ScopedTextureFolder folder;
  char flare[kTexturePathBytes] = "";
  GetTextureImagePath(kFlareTexture, flare, sizeof flare);
  ASSERT_TRUE(flare[0]);
  // A warm disc on black, brighter toward its middle.
  folder.WritePicture(std::string("TEXTURES\\") + flare, 16, 16, [](int x, int y) {
    const int fade = std::max(0, 64 - (x - 8) * (x - 8) - (y - 8) * (y - 8)) * 4;
    return uint32_t(std::min(255, fade)) * 0x010100u + uint32_t(std::min(255, fade / 2));
  });
  s->flag3D2953 = 1;
  std::snprintf(s->topographyFile, sizeof s->topographyFile, "%s", "hill.top");
  s->terrainGridValue = 100;
  SetTerrainGrid({{0, 0, 0, 0, 0}, {0, 30, 60, 30, 0}, {0, 60, 120, 60, 0}, {0, 30, 60, 30, 0}, {0, 0, 0, 0, 0}});
  s->walkViewerX = 260, s->walkViewerZ = 480, s->walkHeading = 20, s->eyeElevation = 60;
  Face({{250, 0, 300}, {370, 0, 300}, {370, -96, 300}, {250, -96, 300}}, {52000, 46000, 36000});
  Face({{370, 0, 300}, {370, 0, 200}, {370, -96, 200}, {370, -96, 300}}, {44000, 38000, 30000});
  Face({{240, -96, 310}, {380, -96, 310}, {380, -150, 250}, {240, -150, 250}}, {40000, 12000, 10000});
  auto* lamp = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
  lamp->kind = 79;
  lamp->box[1] = lamp->box[4] = 200, lamp->box[2] = lamp->box[5] = 380;
  lamp->elevation = PlanPointsToDesign(70.0f, s, 0);
  LightGlowValue(lamp) = 0, LightGlowDimmer(lamp) = 255, LightGlowSize(lamp) = 4;
  RenderItem* glow = NewRenderItem();
  glow->kind = 111;
  glow->host = glow->owner = glow->part = lamp;
  items_.back()->next = glow;
  items_.push_back(glow);
  RenderQuadric = gluNewQuadric();
  Frame();
  DrawLightGlowEffectsForAddOns(items_.front());
  glFinish();
  ExpectMatchesGolden("animator_hill_house_lamp.png", ReadGlPicture(kWidth, kHeight));
  gluDeleteQuadric(RenderQuadric);
  RenderQuadric = nullptr;
  glow->host = glow->owner = glow->part = nullptr;
  std::free(lamp);
}

}  // namespace

namespace {

// A plant's library picture is read from its own path alone: one found only as a copy in the
// content folder leaves the animator's panel untextured (nothing uploaded), where the editor
// takes the copy.
TEST_F(AnimatorFrameTest, APlantPictureIsReadFromItsOwnPathAlone) {
  constexpr int32_t kShrub = 300;
  ScopedTextureFolder folder;
  char picture[kTexturePathBytes] = "";
  GetTextureImagePath(kShrub, picture, sizeof picture);
  ASSERT_TRUE(picture[0]);
  folder.WritePicture(std::string("Content\\") + FindFileNamePart(picture), 4, 4, [](int, int) { return 0x30A030u; });
  auto* plant = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
  plant->kind = ObjectKind::Plant;
  RenderItem* item = ItemWithFace(ObjectKind::Plant, {{96, 0, 296}, {104, 0, 296}, {104, 0, 304}, {96, 0, 304}});
  item->host = item->owner = plant;
  item->role = RenderRole::kPlantBillboard;
  item->look1.materialId = kShrub;
  item->plantHalfWidth = 4, item->plantHeight = 10;
  for (const auto [animator, uploads] : {std::pair{true, size_t(0)}, {false, size_t(1)}}) {
    SCOPED_TRACE(animator ? "animator" : "editor");
    SetProgramProfile(CasarixProfile());
    const GLuint t = kShrub;
    glDeleteTextures(1, &t);
    GlRecorder recorder;
    if (animator) DrawPlantBillboardCompiledForDadaraza(item);
    else DrawPlantBillboardCompiled(item);
    EXPECT_EQ(recorder.Count("glTexImage2D"), uploads);
    EXPECT_EQ(recorder.Count("glBegin"), 1u) << "the panel is drawn either way";
  }
  const GLuint t = kShrub;
  glDeleteTextures(1, &t);
  FreeRenderItem(item);
  std::free(plant);
}

}  // namespace
