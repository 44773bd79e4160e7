#include "view3d/terrain_grid_objects.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/program/program_profile.h"
#include "view3d/render_frame.h"
#include "view3d/testing/emitter_fixture.h"

namespace {

class TerrainGridObjectTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    UpdateSunDirection();
  }
  // A terrain grid object of the given lines of heights (rows + 1 lines of columns + 1), cells 10
  // by 10, and its item with one four-vertex face per cell.
  RenderItem* Grid(std::initializer_list<std::initializer_list<float>> lines) {
    grid_ = Object(ObjectKind::WallBodyClosed);
    grid_->subtype = kSubKindTerrainGrid;
    const int32_t rows = int32_t(lines.size()) - 1, columns = int32_t(lines.begin()->size()) - 1;
    grid_->kindValue = columns;
    grid_->alignment = rows;
    grid_->kindValues[0] = grid_->kindValues[1] = 10;
    int32_t i = 0;
    for (const auto& line : lines) {
      int32_t j = 0;
      for (float h : line) AppendOutlinePoint(CreatePointAt(10.0f * j++, h, 10.0f * i), grid_);
      ++i;
    }
    RenderItem* item = Item(10, grid_, grid_, 0, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    for (int32_t k = 1; k < rows * columns; ++k) {
      const float x = 10.0f * (k % columns), z = 10.0f * (k / columns);
      AppendRenderFace(VertexArray({{x, 0, z}, {x + 10, 0, z}, {x + 10, 0, z + 10}, {x, 0, z + 10}}), 4, 0, -1, 0,
                       item);
    }
    item->colour2 = {40000, 40000, 40000};
    return item;
  }
  std::vector<Colour16> Shade(const Colour16& base) {
    const int32_t c = TerrainGridColumns(grid_), r = TerrainGridRows(grid_);
    std::vector<Colour16> colours(size_t((c + 1) * (r + 1)), Colour16{0, 0, 0});
    ShadeTerrainGridColours(colours.data(), base, c, r, 10, 10, grid_);
    return colours;
  }
  ObjectRecord* grid_ = nullptr;
};

TEST_F(TerrainGridObjectTest, LevelGridGetsThePlainShadedBaseColourEverywhere) {
  ASSERT_FLOAT_EQ(s->AmbientBrightness, 1.12f);
  ASSERT_FLOAT_EQ(s->AmbientIntensity, 40000.0f);
  Grid({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
  const std::vector<Colour16> colours = Shade({40000, 40000, 40000});
  // Value 40000 lit by a level face (0.866), above the contrast's middle so unchanged, times the
  // daylight factor 0.77 at brightness 1.12: 26673, which is 103 in 8 bits.
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < 2; ++j) {
      const Colour16& c = colours[size_t(i * 3 + j)];
      EXPECT_EQ(c.red, 103 * 257) << i << "," << j;
      EXPECT_EQ(c.green, 103 * 257);
      EXPECT_EQ(c.blue, 103 * 257);
    }
  // The last row and column are not shaded.
  EXPECT_EQ(colours[2].red, 0);
  EXPECT_EQ(colours[6].red, 0);
}

TEST_F(TerrainGridObjectTest, SmoothingAveragesTheNeighbourhoodInsideTheGrid) {
  // The first cell level, the second sloping: alone they shade differently; smoothed, both
  // vertices of the one row average over both.
  Grid({{0, 0, 8}, {0, 0, 8}});
  const std::vector<Colour16> colours = Shade({40000, 30000, 20000});
  EXPECT_EQ(colours[0].red, colours[1].red);
  EXPECT_EQ(colours[0].green, colours[1].green);
  EXPECT_EQ(colours[0].red % 257, 0);
  Grid({{0, 0}, {0, 0}});
  const Colour16 level = Shade({40000, 30000, 20000})[0];
  EXPECT_NE(colours[0].red, level.red);
}

TEST_F(TerrainGridObjectTest, SingleColourFillStyleBlendsBetweenTheTwoColours) {
  s->RenderStyle = kStyleSingleColourFill;
  s->ForegroundColor = {0, 0, 0};
  s->BackgroundColor = {65535, 65535, 65535};
  Grid({{1, 1}, {1, 1}});
  const Colour16 c = Shade({40000, 40000, 40000})[0];
  // f = 34641 / 40000 of the way from black to white, in 8 bits.
  EXPECT_EQ(c.red, 220 * 257);
}

TEST_F(TerrainGridObjectTest, PointCountOtherThanTheGridsLeavesTheColoursBlack) {
  Grid({{0, 0, 0}, {0, 0, 0}});
  grid_->alignment = 2;  // rows no longer match the points
  std::vector<Colour16> colours(9, Colour16{0, 0, 0});
  ShadeTerrainGridColours(colours.data(), {40000, 40000, 40000}, 2, 2, 10, 10, grid_);
  for (const Colour16& c : colours) EXPECT_EQ(c.red, 0);
}

TEST_F(TerrainGridObjectTest, PlaneFactorOfATextureSize) {
  struct Case {
    float size, factor;
  } cases[] = {{0, 1}, {-3, 1}, {9, 0.5f}, {18, 1}, {36, 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(TerrainPlaneFactor(c.size), c.factor) << c.size;
}

TEST_F(TerrainGridObjectTest, AtMostOneFacePerCellIsDrawn) {
  RenderItem* item = Grid({{0, 0, 0}, {0, 0, 0}});
  AppendRenderFace(VertexArray({{50, 0, 0}, {60, 0, 0}, {60, 0, 10}, {50, 0, 10}}), 4, 0, -1, 0, item);
  GlRecorder recorder;
  DrawTerrainMesh(item, 0);
  EXPECT_EQ(recorder.Count("glBegin"), 2u);
  EXPECT_EQ(recorder.Count("glVertex3f"), 8u);
}

TEST_F(TerrainGridObjectTest, WireframeVerticesTakeTheLookColourNotBlack) {
  s->RenderStyle = kStyleWireframe;
  RenderItem* item = Grid({{0, 0}, {0, 0}});
  GlRecorder recorder;
  DrawTerrainMesh(item, 0);
  const auto colours = ArgsOf(recorder, "glColor4ub");
  ASSERT_EQ(colours.size(), 4u);
  for (const auto& c : colours) EXPECT_EQ(c[0], 40000 / 257);
  EXPECT_EQ(recorder.Count("glEdgeFlag"), 5u);
}

// In a mirror pass the editor mirrors the mesh about the mirror's height; a program that keeps the
// mesh unmirrored draws it at its own heights (the face's y negated) in every pass.
TEST_F(TerrainGridObjectTest, AMirrorPassMirrorsTheMeshUnlessTheProgramKeepsIt) {
  RenderItem* item = Grid({{0, 0}, {0, 0}});
  for (OutlineVertex* v = item->faces->vertices; v < item->faces->vertices + 4; ++v) v->y = -30;
  MirrorRenderActive = 1;
  MirrorPlane = 100;
  for (const auto [mirrored, height] : {std::pair{true, -230.0}, {false, 30.0}}) {
    SCOPED_TRACE(mirrored);
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.terrainMeshMirrored = mirrored;
    ScopedProgramProfile scoped(own);
    GlRecorder recorder;
    DrawTerrainMesh(item, 0);
    const auto vertices = ArgsOf(recorder, "glVertex3f");
    ASSERT_EQ(vertices.size(), 4u);
    for (const auto& v : vertices) EXPECT_DOUBLE_EQ(v[1], height);
  }
  MirrorRenderActive = 0;
  MirrorPlane = 0;
}

TEST_F(TerrainGridObjectTest, OtherObjectsAreNotDrawn) {
  RenderItem* item = Grid({{0, 0}, {0, 0}});
  grid_->subtype = 170;
  GlRecorder recorder;
  DrawTerrainMesh(item, 0);
  EXPECT_EQ(recorder.Count("glBegin"), 0u);
}

}  // namespace
