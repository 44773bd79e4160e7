// Golden pictures of the final render's face, plant, ground and sky drawers on the software GL: a textured, sun-shaded room,
// a plant picture with its black background keyed away, a terrain hill with its soil skirt and
// the sky in a window twice as wide as high.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/records/object.h"
#include "core/appearance/render_style.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/environment_lists.h"
#include "view3d/final_faces.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_cutters.h"
#include "view3d/terrain_surface.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

// The material id the textured tests draw with. Each of them writes its own picture at this id's
// catalogue path, so the golden pictures rest on texels defined in the test.
constexpr int32_t kWood = 4;

// Each test calls Open first: until then `s` is null and no GL context is current, and Camera
// takes its aspect from the size Open stored. Quad and Object hand out items and records that the
// fixture keeps and TearDown frees.
class FinalDrawingGoldenTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    width_ = width, height_ = height;
    window_ = new TestGlWindow(width, height);
    rc_ = window_->CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    s = active_.settings();
    s->RenderStyle = kStyleTextured;
    s->DisplayToggles3D = 0;
    s->seeThrough = 0;
    s->viewingMethod = 1;
    TexturedWireframeFlag = 0;
    UpdateSunDirection();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Fragments at equal depth pass, so of two coplanar faces the later one shows.
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
  }
  void Camera(double ex, double ey, double ez, double cx, double cy, double cz) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The cast keeps the aspect fractional: 160 by 100 gives 1.6, where integer division would
    // give 1 and stretch the picture.
    gluPerspective(50, double(width_) / height_, 1, 5000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(ex, ey, ez, cx, cy, cz, 0, 1, 0);
  }
  // Items point at the object records, so they go first. The context is made non-current before it
  // is deleted, and the window it was created from goes last.
  void TearDown() override {
    for (RenderItem* item : items_) FreeRenderItem(item);
    for (ObjectRecord* o : objects_) {
      std::free(o->kindData);
      std::free(o);
    }
    FreeTerrainGrid();
    wglMakeCurrent(nullptr, nullptr);
    if (rc_) wglDeleteContext(rc_);
    delete window_;
  }
  // The record is zeroed and stands in no layer. Its null `layer` makes GradientOf treat the
  // source as off the main floor, which selects the gradient branch in FaceGradientValue. TearDown
  // releases it with std::free, so a `kindData` set by a test must come from malloc or calloc.
  ObjectRecord* Object(int16_t kind) {
    auto* o = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    o->kind = kind;
    objects_.push_back(o);
    return o;
  }
  // A quad item: corners with their texture coordinates, heights stored negated.
  RenderItem* Quad(ObjectRecord* host, std::initializer_list<FaceVertex> corners, float nx, float ny, float nz) {
    RenderItem* item = ItemWithFace(host->kind, corners);
    item->faces->normal[0] = nx, item->faces->normal[1] = ny, item->faces->normal[2] = nz;
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Needs exactly four corners, the two lower ones first: v is then 0 at the foot of a wall and
    // 1 at its top, which both the texture and the vertical gradient read.
    for (int k = 0; k < 4; ++k) item->faces->vertices[k].u = kUv[k][0], item->faces->vertices[k].v = kUv[k][1];
    // The general drawer skips an item without a host, and the gradient reads the owner's subtype.
    // `hostKind` is what reaches the gradient as its source kind.
    item->host = item->owner = item->part = host;
    item->hostKind = host->kind;
    items_.push_back(item);
    return item;
  }
  std::string CataloguePicture(int32_t id) {
    char relative[kTexturePathBytes] = "";
    GetTextureImagePath(id, relative, sizeof relative);
    return std::string("TEXTURES\\") + relative;
  }

  ScopedActiveDesign active_;
  ScopedTextureFolder folder_;
  DesignSettings* s = nullptr;
  TestGlWindow* window_ = nullptr;
  HGLRC rc_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<RenderItem*> items_;
  std::vector<ObjectRecord*> objects_;
};

TEST_F(FinalDrawingGoldenTest, TexturedShadedRoom) {
  Open(160, 100);
  // Squares of four texels: (5, 2) gives 1 + 0, odd, so white; (5, 6) gives 1 + 1, even, so the
  // brown. The picture has to be in place before the first draw, because Prepare uploads a texture
  // when it is first used.
  folder_.WritePicture(CataloguePicture(kWood), 16, 16,
                       [](int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xFFFFFFu : 0xC06040u; });
  ObjectRecord* wall = Object(ObjectKind::Wall);
  ObjectRecord* floor = Object(ObjectKind::Floor);
  // Heights are negated, so -100 is the top of the wall. The three walls' normals point into the
  // room: +z for the back, +x for the left, -x for the right.
  Quad(wall, {{-100, 0, -100}, {100, 0, -100}, {100, -100, -100}, {-100, -100, -100}}, 0, 0, 0.99f);
  Quad(wall, {{-100, 0, 0}, {-100, 0, -100}, {-100, -100, -100}, {-100, -100, 0}}, 0.99f, 0, 0);
  Quad(wall, {{100, 0, -100}, {100, 0, 0}, {100, -100, 0}, {100, -100, -100}}, -0.99f, 0, 0);
  RenderItem* ground = Quad(floor, {{-100, 0, 0}, {100, 0, 0}, {100, 0, -100}, {-100, 0, -100}}, 0, 0.99f, 0);
  for (RenderItem* item : items_) {
    item->look2.materialId = kWood;
    // Prepare divides the repeat by the look's percentage: at 100 the factor is 2 / 1 = 2 and the
    // picture runs twice across the wall, while a percentage of 0 leaves the factor at 1.
    item->look2.repeatU = item->look2.repeatV = 2;
    item->colour2 = {60000, 56000, 48000};
  }
  // Undoes the loop's material for the floor alone, so one picture covers both the textured and
  // the untextured path.
  ground->look2.materialId = 0;
  ground->colour2 = {30000, 40000, 50000};
  Camera(0, 60, 160, 0, 40, -50);
  // No gathering is open here, so the faces go to GL at once instead of waiting for
  // EndFinalFaceGathering.
  for (RenderItem* item : items_) DrawItemFacesImmediate(item, 0);
  ExpectGoldenPicture("room_textured_shaded.png", 160, 100);
}

TEST_F(FinalDrawingGoldenTest, PlantPictureWithItsBlackKeyedAway) {
  Open(160, 100);
  // A green crown on a brown trunk, on black.
  folder_.WritePicture(CataloguePicture(kWood), 32, 32, [](int x, int y) {
    const int dx = x - 16, dy = y - 12;
    // The crown is tested before the trunk: (16, 21) is 9 below the centre, 81 < 100, and stays
    // green, while (16, 22) gives 100 and is trunk.
    if (dx * dx + dy * dy < 100) return 0x20A020u;
    if (x >= 14 && x < 18 && y >= 20) return 0x804020u;
    return 0x000000u;
  });
  // Open cleared to black, against which a black texel left in the picture would not show. The
  // second clear is needed because glClearColor affects later clears only.
  glClearColor(0.2f, 0.4f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ObjectRecord* plant = Object(ObjectKind::Plant);
  RenderItem* item = ItemWithFace(0, {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}});
  item->role = RenderRole::kPlantBillboard;
  item->owner = item->host = plant;
  item->look1.materialId = kWood;
  item->plantHalfWidth = 40;
  item->plantHeight = 80;
  // Made without Quad, so it is handed to TearDown here.
  items_.push_back(item);
  Camera(30, 50, 200, 0, 40, 0);
  DrawPlantBillboards(item);
  ExpectGoldenPicture("plant_keyed.png", 160, 100);
}

TEST_F(FinalDrawingGoldenTest, TerrainHillWithItsSkirt) {
  Open(160, 100);
  // 600 by 400 at a step of 100 makes 6 by 4 cells, hence the five rows of seven heights below; a
  // change to the bounds or the step needs a grid to match.
  s->planLeft = -300, s->planRight = 300, s->planTop = -200, s->planBottom = 200;
  s->terrainGridValue = 100;
  s->groundMaterial = 0;
  // A factor of 257 widens 8 bits to 16: 64 becomes 16448, and dividing by 257 gives 64 back.
  s->groundColour = {64 * 257, 140 * 257, 48 * 257};
  std::strcpy(s->topographyFile, "hill.topo");
  SetTerrainGrid({{0, 0, 0, 0, 0, 0, 0},
                  {0, 20, 60, 80, 40, 10, 0},
                  {0, 40, 120, 160, 90, 30, 0},
                  {0, 10, 50, 70, 40, 10, 0},
                  {0, 0, 0, 0, 0, 0, 0}});
  Camera(200, 450, 800, 0, -100, 0);
  DrawGroundSkirt();
  DrawTerrainSurface();
  ExpectGoldenPicture("terrain_hill_skirt.png", 160, 100);
}

// The same hill opened over a basement's foundation loop and an excavation beside it: the cells
// inside the loop are left out, the crossed ones trimmed along the outlines.
TEST_F(FinalDrawingGoldenTest, TerrainHillOpensOverABasementAndAnExcavation) {
  Open(160, 100);
  s->planLeft = -300, s->planRight = 300, s->planTop = -200, s->planBottom = 200;
  s->terrainGridValue = 100;
  s->groundMaterial = 0;
  s->groundColour = {64 * 257, 140 * 257, 48 * 257};
  std::strcpy(s->topographyFile, "hill.topo");
  SetTerrainGrid({{0, 0, 0, 0, 0, 0, 0},
                  {0, 20, 60, 80, 40, 10, 0},
                  {0, 40, 120, 160, 90, 30, 0},
                  {0, 10, 50, 70, 40, 10, 0},
                  {0, 0, 0, 0, 0, 0, 0}});
  LayerRecord* floor = active_.design()->firstFloor;
  // The extents are recomputed after the points are appended, since they depend on the outline.
  const auto cutter = [&](int16_t kind, std::initializer_list<std::pair<float, float>> points) {
    ObjectRecord* o = CreateObject(kind, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    for (const auto& [x, z] : points) AppendOutlinePoint(CreatePointAt(x, 0, z), o);
    if (kind == ObjectKind::Wall) o->subtype = 54, o->planCategories = 1;
    AppendObjectToLayer(o, floor);
    RecomputeObjectExtents(o);
    return o;
  };
  // The edges miss the grid lines, which lie at multiples of 100. Four cells, x from -200 to 0 and
  // z from -100 to 100, are wholly inside, and the ring around them is crossed.
  ObjectRecord* basement = cutter(ObjectKind::Wall, {{-230, -130}, {30, -130}, {30, 120}, {-230, 120}});
  ObjectRecord* pit = cutter(ObjectKind::Excavation, {{90, -60}, {190, -90}, {230, 40}, {120, 60}});
  Camera(200, 450, 800, 0, -100, 0);
  DrawGroundSkirt();
  DrawTerrainSurface();
  ExpectGoldenPicture("terrain_hill_cut.png", 160, 100);
  EXPECT_EQ(basement->terrainCutMark, 0);
  // The later passes of a final frame draw the same ground from what its first pass kept.
  {
    const TerrainCutsKeptForFrame frame;
    for (int pass = 0; pass < 3; ++pass) {
      // Clearing in each pass leaves the third pass alone in the picture, so matching the same
      // golden file shows that the kept cuts draw what the fresh ones did.
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      DrawGroundSkirt();
      DrawTerrainSurface();
    }
    ExpectGoldenPicture("terrain_hill_cut.png", 160, 100);
  }
  // The cutters come from CreateObject and are not in `objects_`, so TearDown does not free them.
  FreeObject(basement);
  FreeObject(pit);
}

// One cutter inside one cell: that cell alone becomes a trimmed patch, with the site's loop
// around it and the cutter's loop, in the cell's parameters, closed and running the other way.
TEST_F(FinalDrawingGoldenTest, OneCrossedCellGetsItsCuttersTrimmingLoop) {
  Open(160, 100);
  s->planLeft = -300, s->planRight = 300, s->planTop = -200, s->planBottom = 200;
  s->terrainGridValue = 100;
  std::strcpy(s->topographyFile, "hill.topo");
  SetTerrainGrid({{0, 0, 0, 0, 0, 0, 0},
                  {0, 20, 60, 80, 40, 10, 0},
                  {0, 40, 120, 160, 90, 30, 0},
                  {0, 10, 50, 70, 40, 10, 0},
                  {0, 0, 0, 0, 0, 0, 0}});
  ObjectRecord* pit = CreateObject(ObjectKind::Excavation, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
  for (const auto& [x, z] : {std::pair{-60.0f, -60.0f}, {-40.0f, -60.0f}, {-40.0f, -40.0f}, {-60.0f, -40.0f}})
    AppendOutlinePoint(CreatePointAt(x, 0, z), pit);
  AppendObjectToLayer(pit, active_.design()->firstFloor);
  RecomputeObjectExtents(pit);
  Camera(200, 450, 800, 0, -100, 0);
  // Created after Open and Camera, so that it sees the calls of the surface alone.
  GlRecorder recorder;
  DrawTerrainSurface();
  EXPECT_EQ(recorder.Count("gluBeginTrim"), 2u);
  EXPECT_EQ(recorder.Count("gluEndTrim"), 2u);
  const auto curves = recorder.CallsNamed("gluPwlCurve");
  // Stops the test here on a mismatch, as both curves are indexed below.
  ASSERT_EQ(curves.size(), 2u);
  // Shoelace sum over the (u, v) pairs, which start at index 3 after the three leading arguments.
  // Its sign tells the direction. No closing segment is added, so the last point must repeat the
  // first.
  const auto signedArea = [](const std::vector<double>& a) {
    double area = 0;
    for (size_t i = 3; i + 3 < a.size(); i += 2) area += a[i] * a[i + 3] - a[i + 2] * a[i + 1];
    return area / 2;
  };
  const std::vector<double>& outer = curves[0].args;
  const std::vector<double>& inner = curves[1].args;
  // Four corners and the first one repeated: the points fill indices 3 to 12, so the pair at 11
  // and 12 must equal the pair at 3 and 4.
  EXPECT_EQ(inner[0], 5);
  EXPECT_EQ(inner[2], GLU_MAP1_TRIM_2);
  EXPECT_EQ(inner[3], inner[11]);
  EXPECT_EQ(inner[4], inner[12]);
  // The cell runs from -100 to 0 both ways, so -60 maps to 40 / 100 = 0.4 and -40 to 0.6; the
  // bounds leave 0.01 for rounding.
  for (size_t i = 3; i < inner.size(); ++i) {
    EXPECT_GT(inner[i], 0.39);
    EXPECT_LT(inner[i], 0.61);
  }
  // The square's side is 0.2 in the cell's parameters, so its area is 0.2 * 0.2 = 0.04.
  EXPECT_NEAR(std::fabs(signedArea(inner)), 0.04, 1e-4);
  // GLU keeps the region to the left of a trimming curve, so a hole must run against the loop
  // around it. A negative product means opposite directions, whichever way the outer one goes.
  EXPECT_LT(signedArea(inner) * signedArea(outer), 0) << "the hole runs against the site's loop";
  FreeObject(pit);
}

TEST_F(FinalDrawingGoldenTest, SkyInATwoToOneWindow) {
  Open(160, 80);
  folder_.WritePicture(CataloguePicture(kWood), 8, 8, [](int x, int y) {
    // At x = y = 7 the channels reach 200, 225 and 249, so none spills into its neighbour.
    return (uint32_t(60 + 20 * y) << 16) | (uint32_t(120 + 15 * y) << 8) | uint32_t(200 + 7 * x);
  });
  s->skyMaterial = kWood;
  s->skyColour = {65535, 65535, 65535};
  s->AdjustBkgLighting = 0;
  const float offsets[4] = {0.25f, 1.25f, 1.25f, 0.25f};
  std::copy(offsets, offsets + 4, SkyTextureOffsets);
  DrawSkyBackground(0, 0);
  // The offsets are global and outlive the fixture, so they go back to 0 for whatever draws a sky
  // next.
  std::fill(SkyTextureOffsets, SkyTextureOffsets + 4, 0.0f);
  ExpectGoldenPicture("sky_two_to_one.png", 160, 80);
}

}  // namespace
