// The ground under the cabinet: the height grid Carcassa's render window makes (its size from the
// cell size, none for a cell that makes no whole cells), and how Carcassa's ground drawing differs
// from the editor's, seen in the pixels of small off-screen frames and in a golden picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/program/program_profile.h"
#include "core/appearance/render_style.h"
#include "core/kinds/terrain_grid.h"
#include "core/testing/object_fixture.h"
#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/design_model.h"
#include "view3d/environment_lists.h"
#include "view3d/render_state.h"
#include "view3d/terrain_cutters.h"
#include "view3d/terrain_heights.h"
#include "view3d/terrain_surface.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"

namespace {

bool g_shown = true;
constexpr int kSize = 48;

class CabinetGroundTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    host_ = CurrentView3DHost();
    View3DHost host{};
    host.windowsExist = [] { return true; };
    host.renderWindowVisible = [] { return g_shown; };
    SetView3DHost(host);
    g_shown = true;
    DesignSettings* s = settings();
    s->planLeft = 0, s->planTop = 0, s->planRight = 720, s->planBottom = 720;
    s->terrainGridValue = 72;
    s->RenderStyle = kStyleTextured;
    s->DisplayToggles3D = 0;
    s->groundMaterial = 0;
    s->groundColour = {0, 40000, 0};
    s->AmbientIntensity = 30000;
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    glViewport(0, 0, kSize, kSize);
  }
  void TearDown() override {
    DeleteTerrainList();
    DeleteFlatGroundList();
    DeleteGroundSkirtList();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
    FreeTerrainGrid();
    Design3DRebuildPending = false;
    SetView3DHost(host_);
    ObjectTest::TearDown();
  }
  // The site seen from straight above, plan z up the picture.
  static void TopDown() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 720, 0, 720, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    const GLdouble topDown[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    glLoadMatrixd(topDown);
    glDisable(GL_DEPTH_TEST);
  }
  static int LitPixels() {
    glFinish();
    const RgbImage image = ReadGlPicture(kSize, kSize);
    int n = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 3)
      n += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2] > 0;
    return n;
  }
  // A hill over the 720 x 720 site: a 10 x 10 grid with one raised point in the middle.
  void UseHill() {
    std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", "hill.topo");
    settings()->flag3D2953 = 1;
    ASSERT_TRUE(ResizeTerrainGrid(10, 10));
    TerrainGrid.heights[5 * 11 + 5] = 60;
  }
  // An excavation square that cuts into cells without covering any whole.
  ObjectRecord* Excavation(float x0, float z0, float x1, float z1) {
    ObjectRecord* o = Make(ObjectKind::Excavation, {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
    RecomputeObjectExtents(o);
    return o;
  }

  TestGlWindow window_{kSize, kSize};
  HGLRC rc_ = nullptr;
  View3DHost host_{};
};

// The grid Carcassa's render window makes: (rows + 1) x (columns + 1) heights over the plan
// extents at the cell size; a cell of 0 or less, below one unit or no number, or counts beyond the
// grid's bound leave no grid (nothing divides by the cell), and the ground is then flat.
TEST_F(CabinetGroundTest, TheGridFollowsTheCellSizeAndABadCellGivesFlatGround) {
  struct Case {
    const char* what;
    float cell, bottom;
    int32_t rows, columns;  // -1: no grid
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"cell 72", 72, 720, 10, 10},          {"cell 36", 36, 720, 20, 20},  {"cell 0", 0, 720, -1, -1},
      {"cell -5", -5, 720, -1, -1},          {"cell below one", 0.5f, 720, -1, -1},
      {"cell no number", nan, 720, -1, -1},  {"too many points", 1, 2e9f, -1, -1},
  };
  ScopedProgramProfile cabinet(CarcassaProfile());
  ASSERT_EQ(CurrentProgramProfile().view3d.renderWindowCreated, RebuildTerrainHeightGridForCabinet);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings()->terrainGridValue = c.cell;
    settings()->planBottom = c.bottom;
    ASSERT_TRUE(ResizeTerrainGrid(1, 1));  // an old grid the rebuild must free
    RebuildTerrainHeightGridForCabinet();
    EXPECT_EQ(HasTerrainGrid(), c.rows >= 0);
    if (c.rows >= 0) {
      EXPECT_EQ(TerrainGrid.rows, c.rows);
      EXPECT_EQ(TerrainGrid.columns, c.columns);
    } else {
      EXPECT_EQ(TerrainGrid.rows, 0);
      EXPECT_EQ(TerrainGrid.columns, 0);
    }
    EXPECT_TRUE(IsTerrainFlat());
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawTerrainSurfaceForCabinet();
    for (const auto& v : ArgsOf(recorder, "glVertex3f")) EXPECT_EQ(v[1], 0) << "flat ground at height 0";
  }
}

// While the 3D view is hidden the rebuild only marks the model stale; the grid stays as it was.
TEST_F(CabinetGroundTest, AHiddenViewOnlyMarksTheModelStale) {
  ASSERT_TRUE(ResizeTerrainGrid(2, 3));
  g_shown = false;
  Design3DRebuildPending = false;
  RebuildTerrainHeightGridForCabinet();
  EXPECT_TRUE(Design3DRebuildPending);
  EXPECT_EQ(TerrainGrid.rows, 2);
  EXPECT_EQ(TerrainGrid.columns, 3);
  g_shown = true;
  RebuildTerrainHeightGridForCabinet();
  EXPECT_EQ(TerrainGrid.rows, 10);
}

// Carcassa's ground against the editor's, each case one difference of its profile.
TEST_F(CabinetGroundTest, CarcassasGroundDiffersOnlyWhereItsProfileSays) {
  // In the line styles the editor outlines the terrain patches that a cutter trims; Carcassa
  // fills them, so the trimmed cells cover more of the picture.
  UseHill();
  Excavation(300, 300, 380, 380);
  const auto litUnder = [&](const ProgramProfile& p, int16_t style) {
    ScopedProgramProfile profile(p);
    settings()->RenderStyle = style;
    TopDown();
    DrawTerrainSurface();
    return LitPixels();
  };
  for (const int16_t style : {kStyleWireframe, kStyleSingleColourLines}) {
    SCOPED_TRACE(style);
    EXPECT_GT(litUnder(CarcassaProfile(), style), litUnder(CasarixProfile(), style));
  }
  // In the textured style both fill them alike.
  EXPECT_EQ(litUnder(CarcassaProfile(), kStyleTextured), litUnder(CasarixProfile(), kStyleTextured));

  // At movement speed 10 the editor's interactive ground falls back to the flat ground; Carcassa
  // keeps the relief (a vertex above 0).
  settings()->RenderStyle = kStyleTextured;
  settings()->clickMode3D = 10;  // the top movement speed
  const auto raised = [&](const ProgramProfile& p) {
    ScopedProgramProfile profile(p);
    DeleteTerrainList();
    DeleteFlatGroundList();
    GlRecorder recorder(GlRecorder::kRecordOnly);
    CompileTerrainList();
    for (const auto& v : ArgsOf(recorder, "glVertex3f"))
      if (v[1] != 0) return true;
    return false;
  };
  EXPECT_TRUE(raised(CarcassaProfile()));
  EXPECT_FALSE(raised(CasarixProfile()));
}

// The flat ground's colour: the editor lights it (darker towards the back with more ambient
// light, the daylight's brightness on a textured ground and in the interactive list); Carcassa
// takes the ground colour as it is, at every corner and in the list, whatever the light.
TEST_F(CabinetGroundTest, TheFlatGroundTakesTheGroundColourAsItIs) {
  struct Case {
    int16_t material;  // 0: untextured
    double ambient;
    float brightness;
  };
  const Case cases[] = {{0, 0, 0.5f}, {0, 30000, 0.5f}, {0, 65535, 1.0f}, {2050, 30000, 0.9f}, {2050, 0, 0.2f}};
  const std::vector<double> ground = {0, double(40000 / 257), 0};
  const auto coloursOf = [](const GlRecorder& recorder, const char* call) {
    std::vector<std::vector<double>> colours;
    for (std::vector<double> c : ArgsOf(recorder, call)) colours.push_back({c[0], c[1], c[2]});
    return colours;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.material << " " << c.ambient << " " << c.brightness);
    settings()->groundMaterial = c.material;
    settings()->AmbientIntensity = c.ambient;
    settings()->AmbientBrightness = c.brightness;
    // Drawn as one polygon (the terrain hidden), so that its corners' colours are calls of their
    // own rather than a patch's colour map.
    const auto drawn = [&](const ProgramProfile& p) {
      ScopedProgramProfile profile(p);
      settings()->DisplayToggles3D = kHideTerrain;
      GlRecorder recorder(GlRecorder::kRecordOnly);
      TopDown();
      DrawFlatGround();
      settings()->DisplayToggles3D = 0;
      return coloursOf(recorder, "glColor4ub");
    };
    const auto listed = [&](const ProgramProfile& p) {
      ScopedProgramProfile profile(p);
      DeleteFlatGroundList();
      GlRecorder recorder(GlRecorder::kRecordOnly);
      CompileFlatGroundList();
      return coloursOf(recorder, "glColor3ub");
    };
    const std::vector<std::vector<double>> carcassa = drawn(CarcassaProfile());
    ASSERT_FALSE(carcassa.empty());
    for (const std::vector<double>& colour : carcassa) EXPECT_EQ(colour, ground);
    const std::vector<std::vector<double>> list = listed(CarcassaProfile());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], ground);
    // The editor's differs wherever its light says so.
    const bool lit = c.material != 0 || c.ambient > 0;
    EXPECT_EQ(drawn(CasarixProfile()) != carcassa, lit);
    EXPECT_NE(listed(CasarixProfile()), list) << "the daylight's brightness";
  }
}

// Over a grid of all zero heights the editor's soil walls run flat along the site (4 walls);
// Carcassa's run along the grid's border, cell by cell (40 walls), and both have the bottom.
TEST_F(CabinetGroundTest, TheSoilFollowsTheGridWheneverThereIsOne) {
  UseHill();
  TerrainGrid.heights[5 * 11 + 5] = 0;
  const auto faces = [](const ProgramProfile& p) {
    ScopedProgramProfile profile(p);
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawGroundSkirt();
    return recorder.Count("glBegin");
  };
  EXPECT_EQ(faces(CasarixProfile()), 1u + 4u);
  EXPECT_EQ(faces(CarcassaProfile()), 1u + 40u);
}

// A foundation wall inside a group keeps its terrain-cut mark after a ground drawing in Carcassa;
// the editor clears it too. Top-level cutters are cleared by both.
TEST_F(CabinetGroundTest, TheMarksOfCuttersInGroupsStay) {
  ObjectRecord* top = Excavation(100, 100, 200, 200);
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* inner = Make(ObjectKind::Excavation, {{400, 0, 400}, {500, 0, 400}, {500, 0, 500}}, 0, false);
  group->firstChild = inner;
  inner->parent = group;
  for (const bool cabinet : {true, false}) {
    SCOPED_TRACE(cabinet ? "Carcassa" : "editor");
    top->terrainCutMark = 5;
    inner->terrainCutMark = 5;
    if (cabinet) {
      ClearTerrainCutoutMarksForCabinet();
    } else {
      ScopedProgramProfile editor(CasarixProfile());
      ClearTerrainCutoutMarks();
    }
    EXPECT_EQ(top->terrainCutMark, 0);
    EXPECT_EQ(inner->terrainCutMark, cabinet ? 5 : 0);
  }
  group->firstChild = nullptr;
  inner->parent = nullptr;
}

// The two cut-out tests against the editor's, as a table of outlines (plan x, z).
TEST_F(CabinetGroundTest, TheCutoutTestsTakeCarcassasRules) {
  const auto wall = [&](std::initializer_list<XYZ> points) {
    ObjectRecord* o = Make(ObjectKind::Wall, points);
    o->subtype = 54, o->planCategories = 1;  // a foundation loop
    RecomputeObjectExtents(o);
    return o;
  };
  struct Case {
    const char* what;
    std::initializer_list<XYZ> points;
    bool clearInCarcassa, clearInEditor;
  };
  const Case closing[] = {
      {"a square", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true, true},
      {"the closing edge crossed mid-outline",
       {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {-50, 0, 50}, {-50, 0, 80}, {0, 0, 100}}, false, false},
      // Crossed at x 0.44, z 40.1: away from every point, but on the column of the first point
      // and of the crossing edge's start in whole units.
      {"a crossing on the ends' whole-unit column",
       {{0.2f, 0, 0}, {50, 0, 0}, {0.7f, 0, 40}, {-50, 0, 60}, {0.8f, 0, 100}}, true, false},
  };
  for (const Case& c : closing) {
    SCOPED_TRACE(c.what);
    ObjectRecord* o = wall(c.points);
    EXPECT_EQ(IsOutlineClosingEdgeClearForCabinet(o), c.clearInCarcassa);
    ScopedProgramProfile editor(CasarixProfile());
    EXPECT_EQ(ClosingEdgeIsClear(o), c.clearInEditor);
  }
  // A basement wall whose outline crosses itself (a bow tie) alone on the floor: the editor
  // leaves it out (mark 5), Carcassa tests it like any other and it stays in.
  ObjectRecord* bow = wall({{500, 0, 0}, {600, 0, 100}, {600, 0, 0}, {500, 0, 100}});
  MarkObjectTerrainCutoutForCabinet(bow, floor());
  EXPECT_EQ(bow->terrainCutMark, 0);
  {
    ScopedProgramProfile editor(CasarixProfile());
    MarkObjectTerrainCutout(bow, floor());
    EXPECT_EQ(bow->terrainCutMark, 5);
  }
  bow->terrainCutMark = 0;
  // An excavation already marked 5 tests nothing: the smaller one it holds keeps mark 0; unmarked,
  // it leaves the one it holds out.
  ObjectRecord* big = Excavation(1000, 1000, 1400, 1400);
  ObjectRecord* small = Excavation(1100, 1100, 1200, 1200);
  big->terrainCutMark = 5;
  MarkObjectTerrainCutoutForCabinet(big, floor());
  EXPECT_EQ(small->terrainCutMark, 0);
  big->terrainCutMark = 0;
  MarkObjectTerrainCutoutForCabinet(big, floor());
  EXPECT_EQ(small->terrainCutMark, 5);
  // Null objects and floors are passed over.
  MarkObjectTerrainCutoutForCabinet(nullptr, floor());
  MarkObjectTerrainCutoutForCabinet(big, nullptr);
  EXPECT_TRUE(IsOutlineClosingEdgeClearForCabinet(nullptr));
}

// The ground and its soil block as a user looks at them past the site's near edge, in Carcassa's
// textured style: green ground above, the soil's brown below.
TEST_F(CabinetGroundTest, TheFlatGroundAndItsSoilInAPicture) {
  RebuildTerrainHeightGridForCabinet();
  glClearColor(0.5f, 0.6f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 1, 10, 40000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(360, 300, 1400, 360, -100, 360, 0, 1, 0);
  glEnable(GL_DEPTH_TEST);
  DrawGroundSkirtForCabinet();
  DrawTerrainSurfaceForCabinet();
  glFinish();
  const RgbImage picture = ReadGlPicture(kSize, kSize);
  const auto at = [&](int x, int y) { return picture.row(y) + size_t(x) * 3; };
  const uint8_t* ground = at(kSize / 2, kSize / 3);
  EXPECT_GT(ground[1], ground[0]);
  const uint8_t* soil = at(kSize / 2, kSize - 4);
  EXPECT_EQ(soil[0], 72);
  EXPECT_EQ(soil[1], 56);
  EXPECT_EQ(soil[2], 0);
  ExpectMatchesGoldenIn(std::filesystem::path(CARCASSA_TESTDATA) / "golden", "cabinet_flat_ground.png", picture);
}

}  // namespace
