#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/program/content_files.h"
#include "core/program/program_profile.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "view3d/final_faces.h"
#include "view3d/plant_emitters.h"
#include "view3d/render_frame.h"
#include "view3d/terrain_heights.h"
#include "view3d/terrain_surface.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

constexpr int32_t kTreeTexture = 4;  // any built-in id with a catalogue picture

class FinalPlantsTest : public EmitterTest {
 protected:
  // A plant item with a footprint of side 20 centred on (cx, cz).
  RenderItem* PlantItem(ObjectRecord* plant, float cx, float cz, float halfWidth, float height) {
    RenderItem* item = Item(0, nullptr, plant, 0, {{cx - 10, 0, cz - 10}, {cx + 10, 0, cz - 10},
                                                   {cx + 10, 0, cz + 10}, {cx - 10, 0, cz + 10}});
    item->role = RenderRole::kPlantBillboard;
    item->look1.materialId = kTreeTexture;
    item->plantHalfWidth = halfWidth;
    item->plantHeight = height;
    return item;
  }
};

struct WindowXY {
  double x, y;
};
WindowXY Project(const std::vector<double>& v) {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  double x, y, z;
  gluProject(v[0], v[1], v[2], model, projection, viewport, &x, &y, &z);
  return {x, y};
}

TEST_F(FinalPlantsTest, BillboardStaysUprightAndScreenAlignedOverSeveralHeadings) {
  ObjectRecord* plant = Object(ObjectKind::Plant);
  plant->elevation = 0;
  RenderItem* item = PlantItem(plant, 50, -30, 15, 60);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60, 1, 1, 2000);
  glMatrixMode(GL_MODELVIEW);
  for (double heading : {0.0, 37.0, 90.0, 200.0, 315.0}) {
    for (double pitch : {0.0, 20.0}) {
      SCOPED_TRACE(testing::Message() << "heading " << heading << " pitch " << pitch);
      glLoadIdentity();
      glRotated(pitch, 1, 0, 0);
      glRotated(heading, 0, -1, 0);
      glTranslated(-50 - 300 * std::sin(heading * M_PI / 180), -40, 30 - 300 * std::cos(heading * M_PI / 180));
      GlRecorder recorder(GlRecorder::kRecordOnly);
      DrawPlantBillboards(item);
      const auto corners = ArgsOf(recorder, "glVertex3d");
      ASSERT_EQ(corners.size(), 4u);
      const WindowXY tl = Project(corners[0]), tr = Project(corners[1]), br = Project(corners[2]),
                     bl = Project(corners[3]);
      EXPECT_NEAR(tl.y, tr.y, 1e-3);  // both edges level on the screen
      EXPECT_NEAR(bl.y, br.y, 1e-3);
      EXPECT_GT(tl.y, bl.y);  // upright
      EXPECT_LT(tl.x, tr.x);
      // The bottom edge is centred on the footprint at the plant's base.
      const WindowXY base = Project({50, 0, -30});
      EXPECT_NEAR((bl.x + br.x) / 2, base.x, 1e-3);
      EXPECT_NEAR(bl.y, base.y, 1e-3);
      const double bottom = std::hypot(corners[2][0] - corners[3][0], corners[2][1] - corners[3][1],
                                       corners[2][2] - corners[3][2]);
      EXPECT_NEAR(bottom, 30, 1e-3);
    }
  }
}

TEST_F(FinalPlantsTest, PictureValueFollowsTheBrightnessAndTheBottomLosesTheAmbientIntensity) {
  ObjectRecord* plant = Object(ObjectKind::Plant);
  RenderItem* item = PlantItem(plant, 0, 0, 10, 10);
  s->AmbientBrightness = 1.12f;
  s->AmbientIntensity = 40000;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawPlantBillboards(item);
  const auto colours = ArgsOf(recorder, "glColor4ub");
  ASSERT_EQ(colours.size(), 4u);
  // 0.31 + 0.69 / 1.5 = 0.77 of white at the top; less 40000 of 65535 at the bottom.
  const double top = std::trunc(std::trunc(0.77 * 65535.0) / 257);
  EXPECT_NEAR(colours[0][0], top, 1);
  EXPECT_EQ(colours[0][3], 235);
  EXPECT_NEAR(colours[3][0], std::trunc((0.77 * 65535.0 - 40000) / 257), 1);
  // At brightness 1.0 the value is 3 x (1.0 - 0.5) / 2 = 0.75; style 11 keeps the bottom as the top.
  s->AmbientBrightness = 1.0f;
  s->RenderStyle = 11;
  recorder.Clear();
  DrawPlantBillboards(item);
  const auto flat = ArgsOf(recorder, "glColor4ub");
  EXPECT_NEAR(flat[0][0], std::trunc(0.75 * 65535.0 / 257), 1);
  EXPECT_EQ(flat[3], flat[0]);
}

TEST_F(FinalPlantsTest, WireframeFillsTheCategoryPictureAndPutsTheLineModeBack) {
  ObjectRecord* plant = Object(ObjectKind::Plant);
  RenderItem* item = PlantItem(plant, 0, 0, 10, 10);
  s->RenderStyle = kStyleWireframe;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawPlantBillboards(item);
  EXPECT_EQ(ArgsOf(recorder, "glPolygonMode"),
            (std::vector<std::vector<double>>{{GL_FRONT_AND_BACK, GL_FILL}, {GL_FRONT_AND_BACK, GL_LINE}}));
  const int32_t wire = GetWirePlantTexture(kTreeTexture);
  if (wire != 0) EXPECT_EQ(ArgsOf(recorder, "glBindTexture").back()[1], wire);
  // The see-through mode draws no plants, except in the wireframe style.
  s->seeThrough = 1;
  recorder.Clear();
  DrawPlantBillboards(item);
  EXPECT_EQ(recorder.Count("glBegin"), 1u);
  s->RenderStyle = kStyleTextured;
  recorder.Clear();
  DrawPlantBillboards(item);
  EXPECT_EQ(recorder.Count("glBegin"), 0u);
  // A footprint of other than four corners draws nothing.
  s->seeThrough = 0;
  RenderItem* triangle = Item(0, nullptr, plant, 0, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
  triangle->role = RenderRole::kPlantBillboard;
  triangle->look1.materialId = kTreeTexture;
  recorder.Clear();
  DrawPlantBillboards(triangle);
  EXPECT_EQ(recorder.Count("glBegin"), 0u);
}

// A program that reads plant pictures alone (the cabinet designer's): a built-in plant's picture
// of 64 x 32 at its own path is taken whole as a 256 x 256 texture by the final drawer, and one
// only in the content folder is not taken, by the final drawer or the interactive list's, the
// plant drawn untextured; the editor takes the copy, and the final drawer's picture at its own size.
TEST_F(FinalPlantsTest, APlantPictureReadAloneTakesNoContentCopy) {
  struct Case {
    const char* what;
    bool alone, contentCopy, compiled;
    int uploaded;  // the side of the texture uploaded, 0 for none
  };
  const Case cases[] = {
      {"editor, final", false, false, false, 64},   {"alone, final", true, false, false, 256},
      {"editor, copy, final", false, true, false, 64}, {"alone, copy, final", true, true, false, 0},
      {"editor, copy, list", false, true, true, 256},  {"alone, copy, list", true, true, true, 0},
  };
  char relative[kTexturePathBytes] = "";
  GetTextureImagePath(kTreeTexture, relative, sizeof relative);
  ASSERT_TRUE(relative[0]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTextureFolder folder;
    const std::string at = c.contentCopy ? std::string("Content\\") + FindFileNamePart(relative)
                                         : std::string("TEXTURES\\") + relative;
    folder.WritePicture(at, 64, 32, Plain(0x20C020));
    const GLuint id = GLuint(kTreeTexture);
    glDeleteTextures(1, &id);
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.plantPicturesAlone = c.alone;
    ScopedProgramProfile scoped(own);
    RenderItem* item = PlantItem(Object(ObjectKind::Plant), 0, 0, 10, 10);
    GlRecorder recorder;
    if (c.compiled) DrawPlantBillboardCompiled(item);
    else DrawPlantBillboards(item);
    const auto uploads = ArgsOf(recorder, "glTexImage2D");
    ASSERT_EQ(uploads.empty(), c.uploaded == 0);
    if (c.uploaded) EXPECT_EQ(uploads[0][3], c.uploaded);
    EXPECT_EQ(recorder.Count("glBegin"), 1u) << "the plant is drawn";
    glDeleteTextures(1, &id);
  }
}

// In the wireframe style a plant of texture 20500 has no wire picture: the editor draws it
// untextured, a program that leaves such plants out draws nothing; either way the polygon mode is
// lines again afterwards.
TEST_F(FinalPlantsTest, AWireframePlantWithoutAWirePictureIsLeftOutWhenTheProgramSaysSo) {
  s->RenderStyle = kStyleWireframe;
  for (const bool leftOut : {false, true}) {
    SCOPED_TRACE(leftOut);
    ProgramProfile own = CurrentProgramProfile();
    own.model.wirePlantTexturesAboveBuiltIn = false;
    own.view3d.wirePlantsWithoutPictureLeftOut = leftOut;
    ScopedProgramProfile scoped(own);
    RenderItem* item = PlantItem(Object(ObjectKind::Plant), 0, 0, 10, 10);
    item->look1.materialId = 20500;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawPlantBillboards(item);
    EXPECT_EQ(recorder.Count("glBegin"), leftOut ? 0u : 1u);
    const auto modes = ArgsOf(recorder, "glPolygonMode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back()[1], GL_LINE);
  }
}

TEST_F(FinalPlantsTest, TopViewPictureReplacesTheExtensionAfterTheLastDot) {
  ScopedTextureFolder folder;
  const std::string tree = folder.WritePicture("Plants\\my.tree.jpeg", 2, 2, Plain(0x00FF00));
  const std::string top = folder.WritePicture("Plants\\my.treeAV.qtx", 2, 2, Plain(0x00FF00));
  ObjectRecord* plant = Object(ObjectKind::Plant, strdup(tree.c_str()));
  plant->subtype = kSubtypeLibraryPlant;
  s->viewingMethod = kAerialCamera;
  RenderItem* item = PlantItem(plant, 0, 0, 10, 30);
  item->role = RenderRole::kCustomPlantBillboard;
  item->look1.materialId = RegisterTextureName("custom plant");
  GlRecorder recorder;
  DrawPlantBillboards(item);  // the aerial view hands the plant to the top view
  const auto binds = ArgsOf(recorder, "glBindTexture");
  ASSERT_FALSE(binds.empty());
  const char* name = GetTextureName(int32_t(binds.back()[1]));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), top);
  // The square lies at the plant's height, its corners the footprint's half width about the centre.
  const auto corners = ArgsOf(recorder, "glVertex3d");
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(corners[0], (std::vector<double>{-10, 30, -10}));
  EXPECT_EQ(corners[2], (std::vector<double>{10, 30, 10}));
}

TEST_F(FinalPlantsTest, GrowthAddsTheStepButNeverGoesBelowOneYear) {
  ObjectRecord* plant = Object(ObjectKind::Plant);
  plant->age = 3.0f;
  RenderItem* item = PlantItem(plant, 0, 0, 10, 40);
  RenderItem* saved = RenderItemList;
  RenderItemList = item;
  GrowPlantRenderItems(2.0f);
  EXPECT_FLOAT_EQ(plant->age, 5.0f);
  GrowPlantRenderItems(-10.0f);
  EXPECT_FLOAT_EQ(plant->age, 1.0f);
  // Without a plant description the grown size is the item's own.
  EXPECT_FLOAT_EQ(item->plantHalfWidth, 10.0f);
  EXPECT_FLOAT_EQ(item->plantHeight, 40.0f);
  RenderItemList = saved;
}

// A plant on the terrain stands where the drawn ground is, on a site off the origin.
TEST_F(FinalPlantsTest, PlantOnAnOffCentreHillTouchesTheDrawnGround) {
  s->planTop = 100, s->planBottom = 400, s->planLeft = -300, s->planRight = 0;
  s->terrainGridValue = 100;
  std::strcpy(s->topographyFile, "hill.topo");
  SetTerrainGrid({{0, 0, 0, 0}, {0, 0, 80, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  ObjectRecord* plant = Object(ObjectKind::Plant);
  plant->floatFlag = 1;  // stands on the terrain
  // Grid point (1, 2): x = -300 + 200, z = 100 + 100.
  RenderItem* item = PlantItem(plant, -100, 200, 10, 40);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawTerrainSurface();
  const auto ground = ArgsOf(recorder, "glVertex3f");
  EXPECT_NE(std::find(ground.begin(), ground.end(), std::vector<double>{-100, 80, 200}), ground.end());
  recorder.Clear();
  DrawPlantBillboards(item);
  const auto corners = ArgsOf(recorder, "glVertex3d");
  ASSERT_EQ(corners.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR((corners[2][i] + corners[3][i]) / 2, (std::vector<double>{-100, 80, 200})[i], 1e-3);
  FreeTerrainGrid();
}

}  // namespace
