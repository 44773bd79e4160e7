#include "view3d/environment_lists.h"

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/kinds/terrain_grid.h"
#include "core/testing/design_fixture.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_heights.h"
#include "view3d/testing/render_item_fixture.h"

namespace {

// Terrain rows stand where the height lookup puts them, also on a site that is not symmetric
// about z = 0: seen from the side (z across the picture, height up), the ground's silhouette
// follows GetTerrainHeightAt.
TEST(EnvironmentListsTest, TerrainRowsOnAsymmetricExtentsSitAtTheLookedUpHeights) {
  ScopedActiveDesign design;
  TestGlWindow window(100, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  DesignSettings* s = design.settings();
  s->RenderStyle = kStyleTextured;
  s->clickMode3D = 7;
  s->DisplayToggles3D = 0;
  s->groundMaterial = 0;
  s->groundColour = {0xFFFF, 0xFFFF, 0xFFFF};
  s->flag3D2953 = 1;
  s->planTop = 0, s->planBottom = 200, s->planLeft = 0, s->planRight = 200;
  s->terrainGridValue = 100;
  UpdateSunDirection();
  SetTerrainGrid({{0, 0, 0}, {80, 80, 80}, {0, 0, 0}});
  ASSERT_FLOAT_EQ(GetTerrainHeightAt(100, 100), -80);
  ASSERT_FLOAT_EQ(GetTerrainHeightAt(100, 50), -40);

  glViewport(0, 0, 100, 100);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 200, -100, 100, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  // Picture x = GL z, picture y = GL y + x / 10: each row of cells shows as a band from its
  // height up 20.
  const GLdouble side[16] = {0, 0.1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  glLoadMatrixd(side);
  glDisable(GL_DEPTH_TEST);
  CompileTerrainList();
  glFinish();
  // Pixel column x covers z = 2x; pixel row y covers height 2y - 100.
  struct Probe {
    int x, y;
    bool ground;
  };
  const Probe probes[] = {
      {50, 95, true},  // z 100: the band 80 to 100
      {50, 85, false},
      {25, 75, true},  // z 50: the band 40 to 60
      {25, 65, false},
      {25, 83, false},
      {75, 75, true},  // z 150: the band 40 to 60
      {75, 65, false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "pixel " << p.x << ", " << p.y);
    EXPECT_EQ(ReadGlPixel(p.x, p.y) != 0, p.ground);
  }
  DeleteTerrainList();
  FreeTerrainGrid();
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

}  // namespace
