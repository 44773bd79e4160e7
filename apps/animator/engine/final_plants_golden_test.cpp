// Golden pictures of the animator's final drawers: a library plant with a small square picture
// and a plant of the user's own with a wide one, seen from the air, where the animator still
// stands them upright facing the camera; and an imported mesh textured by generated coordinates
// in the plane of each triangle's smallest extent; image panels of a PNG and a JPEG picture; a
// dome ceiling built and drawn by the animator; a cased window whose casing takes generated texture
// coordinates.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/engine/opening_and_ceiling_builds.h"
#include "builders/door_window_styles.h"
#include "builders/testing/cased_window.h"
#include "builders/testing/opening_fixture.h"
#include "builders/custom_ceiling.h"
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"
#include "files/design_file.h"
#include "builders/builder_steps.h"
#include "core/program/builder_steps.h"
#include "view3d/design_model.h"
#include "apps/animator/engine/final_frames.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/base/paths.h"
#include "platform/gl/testing/gl_test_window.h"
#include "platform/image/image.h"
#include "view3d/render_items.h"
#include "view3d/image_panel_final.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"
#include "view3d/testing/view3d_host_fixture.h"

namespace {

// A sky-blue 160 x 100 picture with its depth cleared, seen from the eye toward the centre.
void SkyAndCamera(double ex, double ey, double ez, double cx, double cy, double cz) {
  glViewport(0, 0, 160, 100);
  glClearColor(0.2f, 0.4f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50, 1.6, 1, 5000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(ex, ey, ez, cx, cy, cz, 0, 1, 0);
}

// A round crown on a trunk, on black, drawn at each picture's own size.
std::function<uint32_t(int, int)> crown(int width, int height) {
  return [width, height](int x, int y) -> uint32_t {
    const int dx = (x * 32) / width - 16, dy = (y * 32) / height - 12;
    if (dx * dx + dy * dy < 100) return 0x20A020u;
    if (dx >= -2 && dx < 2 && dy >= 8) return 0x804020u;
    return 0x000000u;
  };
}

// A plant's item on a footprint of 20 units round (cx, 0), its picture texture t.
RenderItem* PlantItem(ObjectRecord* plant, int32_t t, float cx, float halfWidth, float height) {
  RenderItem* item = ItemWithFace(0, {{cx - 10, 0, -10}, {cx + 10, 0, -10}, {cx + 10, 0, 10}, {cx - 10, 0, 10}});
  item->role = RenderRole::kPlantBillboard;
  item->owner = item->host = plant;
  item->look1.materialId = t;
  item->plantHalfWidth = halfWidth;
  item->plantHeight = height;
  return item;
}

// The walk camera in the textured style at the daylight's middle brightness, with the shading's
// sun taken from these settings whatever ran before.
DesignSettings* WalkInTheTexturedStyle(DesignSettings* s, int32_t displayToggles) {
  std::tie(s->RenderStyle, s->DisplayToggles3D, s->seeThrough, s->viewingMethod, s->AmbientBrightness) =
      std::make_tuple(kStyleTextured, displayToggles, 0, 1, 1.0f);
  UpdateSunDirection();
  return s;
}

TEST(AnimatorPlantGoldenTest, TwoPlantsOfOddPictureSizesFromTheAir) {
  ScopedActiveDesign active;
  ScopedTextureFolder folder;
  DesignSettings* s = active.settings();
  std::tie(s->RenderStyle, s->DisplayToggles3D, s->seeThrough, s->viewingMethod, s->AmbientBrightness) =
      std::make_tuple(kStyleTextured, 0, 0, kAerialCamera, 1.0f);
  TestGlWindow window(160, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  // A library plant with a small square picture, and a plant of the user's own with a wide one.
  struct Picture {
    int32_t id;
    int width, height;
    float cx;
    bool own;
  } pictures[] = {{4, 64, 64, -50, false}, {15001, 300, 200, 50, true}};
  std::vector<ObjectRecord*> plants;
  std::vector<RenderItem*> items;
  for (const Picture& p : pictures) {
    char relative[kTexturePathBytes] = "PLANTS\\wide.bmp";
    if (!p.own) GetTextureImagePath(p.id, relative, sizeof relative);
    const std::string path =
        folder.WritePicture(std::string("TEXTURES\\") + relative, p.width, p.height, crown(p.width, p.height));
    auto* plant = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    plant->kind = ObjectKind::Plant;
    if (p.own) {
      plant->subtype = kSubtypeLibraryPlant;
      plant->kindData = strdup(path.c_str());
    }
    plants.push_back(plant);
    items.push_back(PlantItem(plant, p.id, p.cx, 30, 70));
  }
  SkyAndCamera(0, 120, 220, 0, 30, 0);
  for (RenderItem* item : items) DrawPlantBillboardsForAddOns(item);
  ExpectGoldenPicture("animator_plants_from_the_air.png", 160, 100);
  for (RenderItem* item : items) FreeRenderItem(item);
  for (ObjectRecord* plant : plants) {
    std::free(plant->kindData);
    std::free(plant);
  }
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

TEST(AnimatorMeshGoldenTest, AMeshTexturedByEachTrianglesSmallestExtent) {
  ScopedActiveDesign active;
  ScopedTextureFolder folder;
  WalkInTheTexturedStyle(active.settings(), 0);
  TestGlWindow window(160, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  char relative[kTexturePathBytes] = "";
  GetTextureImagePath(4, relative, sizeof relative);
  folder.WritePicture(std::string("TEXTURES\\") + relative, 16, 16,
                      [](int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xFFFFFFu : 0xC06040u; });
  auto* owner = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
  owner->kind = ObjectKind::Group;
  owner->subtype = kSubtypeMeshGroup;
  // A floor square, an upright wall and a long sliver leaning out of a wall (heights stored
  // negated): the sliver takes the floor's plane, where the largest normal component would give
  // it the wall's.
  const float positions[] = {-80, 0, 0,    80, 0, 0,    80, 0, -80,    -80, 0, 0,    80, 0, -80,  -80, 0, -80,
                             -80, 0, -80,  80, 0, -80,  80, -60, -80,  -60, 0, -20,  60, 0, -10,  -60, -6, -20};
  constexpr int32_t kVertices = int32_t(sizeof positions / sizeof positions[0] / 3);
  MeshPart* mesh = CreateMeshPart(kVertices);
  std::copy(positions, positions + 3 * kVertices, mesh->positions);
  for (int32_t k = 0; k < kVertices; ++k) mesh->normals[3 * k + (k >= 6 && k < 9 ? 2 : 1)] = 1;
  RenderItem* item = ItemWithFace(194, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
  item->owner = item->host = owner;
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    look->materialId = 4;
    look->scaleU = look->scaleV = 100;
  }
  item->colour1 = item->colour2 = {60000, 56000, 48000};
  item->kindData = mesh;
  SkyAndCamera(0, 90, 140, 0, 10, -40);
  DrawMeshFacesGeneratedUvForDadaraza(item);
  ExpectGoldenPicture("animator_mesh_generated_planes.png", 160, 100);
  item->kindData = nullptr;
  FreeMeshPart(mesh);
  FreeRenderItem(item);
  std::free(owner);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

// A picture of four quarters (red, green, blue, white) with a dark cross through them, put down as
// a PNG and as a JPEG, on a panel standing on the floor seen a little from the side: both goldens
// show the four quarters and the cross, the JPEG's as the PNG's within its compression.
TEST(AnimatorImagePanelGoldenTest, PngAndJpegPanelsShowTheirPictures) {
  ScopedActiveDesign active;
  ScopedTextureFolder folder;
  WalkInTheTexturedStyle(active.settings(), 0)->drawingOptions3D = 255;  // opaque faces
  TestGlWindow window(160, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  RgbImage image;
  image.width = 96, image.height = 64;
  image.pixels.resize(size_t(96) * 64 * 3);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      static constexpr uint8_t kQuarters[4][3] = {{220, 30, 30}, {30, 200, 30}, {30, 30, 220}, {240, 240, 240}};
      const uint8_t* q = kQuarters[(y < 32 ? 0 : 2) + (x < 48 ? 0 : 1)];
      const bool cross = std::abs(x - 48) < 3 || std::abs(y - 32) < 3;
      uint8_t* p = image.row(y) + 3 * x;
      for (int k = 0; k < 3; ++k) p[k] = cross ? 40 : q[k];
    }
  struct Case {
    const char* name;
    ImgFormat format;
    const char* golden;
  } cases[] = {{"Pictures\\quarters.png", ImgFormat::Png, "animator_image_panel_png.png"},
               {"Pictures\\quarters.jpg", ImgFormat::Jpeg, "animator_image_panel_jpeg.png"}};
  constexpr int32_t kPanelTexture = 20032;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = casarix::GetProgramFolder() + "\\" + c.name;
    const std::string disk = casarix::ResolvePath(picture);
    std::filesystem::create_directories(std::filesystem::path(disk).parent_path());
    ASSERT_TRUE(ImgWriteFile(disk.c_str(), c.format, image));
    ForgetFailedPanelPictures();
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
    auto* panel = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    panel->kind = ObjectKind::ImagePanel;
    panel->layer = FloorAtPosition(0);
    panel->buffer = strdup(picture.c_str());
    panel->bufferSize = int32_t(picture.size() + 1);
    // Upright across z, 120 wide and 80 high (heights stored negated).
    RenderItem* item = ItemWithFace(ObjectKind::ImagePanelFace, {{-60, 0, 0}, {60, 0, 0}, {60, -80, 0}, {-60, -80, 0}});
    std::tie(item->faces->normal[0], item->faces->normal[1], item->faces->normal[2]) = std::make_tuple(0.0f, 0.0f, 1.0f);
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) std::tie(item->faces->vertices[k].u, item->faces->vertices[k].v) = std::tie(kUv[k][0], kUv[k][1]);
    item->role = RenderRole::kImagePanel;
    item->owner = item->host = panel;
    item->look1.materialId = kPanelTexture;
    SkyAndCamera(40, 40, 150, 0, 40, 0);
    DrawImageItemImmediateForDadaraza(item);
    ExpectGoldenPicture(c.golden, 160, 100);
    FreeRenderItem(item);
    std::free(panel->buffer);
    std::free(panel);
  }
  glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
  ForgetFailedPanelPictures();
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

// A current GL context of 160 x 100 and a shown 3D view (which the rebuild builds items for), in the
// textured walk style with textures hidden and faces opaque, for ceilings the animator builds.
class AnimatorCeilingGoldenTest : public testing::Test {
 protected:
  void SetUp() override {
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    Style();
  }
  void TearDown() override {
    FreeAllRenderItemsForAddOns();
    view_.reset();
    SetView3DHost(kept_);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }
  static DesignSettings* Style() {
    DesignSettings* s = WalkInTheTexturedStyle(ActiveSettings(), kHideTextures);
    s->drawingOptions3D = 255;
    return s;
  }
  // The ceiling's items built by the animator's rebuild and drawn by its final drawers from the eye
  // toward the centre, against the golden.
  static void ExpectCeilingGolden(ObjectRecord* ceiling, const std::array<double, 6>& eyeAndCentre, const char* golden) {
    RebuildObject3DForDadaraza(ceiling);
    ASSERT_NE(RenderItemList, nullptr);
    const auto& [ex, ey, ez, cx, cy, cz] = eyeAndCentre;
    SkyAndCamera(ex, ey, ez, cx, cy, cz);
    DrawRenderItemsFinalForDadaraza(RenderItemList);
    ExpectGoldenPicture(golden, 160, 100);
  }
  ScopedActiveDesign active_;
  TestGlWindow window_{160, 100};
  HGLRC rc_ = nullptr;
  const View3DHost kept_ = CurrentView3DHost();
  std::optional<ScopedFakeView3D> view_{std::in_place};
};

// A dome ceiling over a square room of 200 units at 96, seen from below and outside the room: the
// animator's rebuild gives the dome's round shell, hollow from below, drawn by its final drawers.
TEST_F(AnimatorCeilingGoldenTest, ADomeCeilingSeenFromBelow) {
  AsAnimator animator;
  ObjectRecord* dome = CreateObject(ObjectKind::CustomCeiling, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr);
  for (const auto& [px, pz] : {std::pair{0.0f, 0.0f}, {200.0f, 0.0f}, {200.0f, 200.0f}, {0.0f, 200.0f}})
    AppendOutlinePoint(CreatePointAt(px, 0, pz), dome);
  dome->subtype = 181;
  dome->elevation = 96;
  dome->kindValues[2] = 36;
  dome->colour2 = {56000, 52000, 44000}, dome->colour3 = {50000, 40000, 30000};
  dome->colour4 = {40000, 44000, 52000}, dome->colour5 = {44000, 50000, 40000};
  dome->planCategories = static_cast<int32_t>(ActiveSettings()->currentPlan);
  AppendObjectToLayer(dome, ActiveDesign->workingFloor);
  RebuildCustomCeiling(dome);
  ExpectCeilingGolden(dome, {60, 60, 420, 100, 170, 100}, "animator_dome_ceiling.png");
}

// The dome of the custom ceilings' test design (200 units square at 96, in the materials' own
// colours), the design opened by the animator, which builds the dome's shell as it reads it, and
// the dome rebuilt by its rebuild, seen from below and outside its room: the golden shows the
// round shell, hollow from below, as Casarix's design has it.
TEST_F(AnimatorCeilingGoldenTest, TheDomeOfTheCustomCeilingsDesign) {
  AsAnimator animator;
  const std::string design = std::string(DAVUREZI_SOURCE_DIR) + "/shell/testing/custom_ceilings.qro";
  // The builders the program installs at its start.
  const BuilderSteps steps = TheBuilderSteps();
  InstallBuilderSteps();
  const bool read = ReadDesignFile(casarix::ToProgramPath(design).c_str());
  TheBuilderSteps() = steps;
  ASSERT_TRUE(read);
  Style();
  ObjectRecord* dome = nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::CustomCeiling && o->subtype == 181) dome = o;
  ASSERT_NE(dome, nullptr);
  ASSERT_NE(dome->kindData, nullptr) << "the dome's shell, built when the design was read";
  ExpectCeilingGolden(dome, {360, 60, 660, 400, 170, 340}, "animator_custom_ceilings_dome.png");
}

// Two library plants of one 300 x 200 picture (scaled to the square texture) on a green ground, each with its shadow
// cast by a low sun behind the camera on the right onto the ground through the animator's ground projection: the
// shadows are the crowns' and trunks' silhouettes, darkening the ground once where they overlap,
// with the plants' black backgrounds left out.
TEST(AnimatorPlantGoldenTest, TwoPlantsWithTheirShadows) {
  ScopedActiveDesign active;
  ScopedTextureFolder folder;
  WalkInTheTexturedStyle(active.settings(), 0)->drawingOptions3D = 255;
  TestGlWindow window(160, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  char relative[kTexturePathBytes] = "";
  GetTextureImagePath(4, relative, sizeof relative);
  folder.WritePicture(std::string("TEXTURES\\") + relative, 300, 200, crown(300, 200));
  auto* plant = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
  plant->kind = ObjectKind::Plant;
  std::vector<RenderItem*> items;
  for (float cx : {-45.0f, 35.0f}) items.push_back(PlantItem(plant, 4, cx, 25, 60));
  SkyAndCamera(0, 70, 200, 0, 20, 0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glColor3ub(60, 140, 60);
  glBegin(GL_QUADS);  // the ground a little below the shadows' plane
  glVertex3f(-400, -0.5f, -400), glVertex3f(400, -0.5f, -400), glVertex3f(400, -0.5f, 400), glVertex3f(-400, -0.5f, 400);
  glEnd();
  // Onto the plane y = 0 along the sun's direction (lx, ly, lz): the columns of ly I - L (0 1 0 0).
  const double lx = 0.6, ly = 0.5, lz = 0.9;
  const double ground[16] = {ly, 0, 0, 0, -lx, 0, -lz, 0, 0, 0, ly, 0, 0, 0, 0, ly};
  // Without a projection (nothing of the animator puts one in) no shadow is drawn.
  const std::vector<uint8_t> bare = ReadGlPicture(160, 100).pixels;
  for (RenderItem* item : items) DrawPlantShadowBillboard(item);
  EXPECT_EQ(ReadGlPicture(160, 100).pixels, bare);
  std::copy(ground, ground + 16, GroundShadowMatrix);
  for (RenderItem* item : items) DrawPlantShadowBillboard(item);
  std::fill(GroundShadowMatrix, GroundShadowMatrix + 16, 0.0);
  for (RenderItem* item : items) DrawPlantBillboardsForAddOns(item);
  ExpectGoldenPicture("animator_plants_with_shadows.png", 160, 100);
  for (RenderItem* item : items) FreeRenderItem(item);
  std::free(plant);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

// Plant pictures of 64 x 64, 256 x 256 and 300 x 200, a library plant's and one of the user's own,
// drawn by the animator at an ambient brightness of 3.0 (above the lighting dialog's 2.5): a
// library picture is scaled to the 256 x 256 texture, a picture of the user's own keeps its size,
// and either way the texture holds the whole picture and no more (its corners are the picture's
// corners, the black one transparent); the billboard's grey stops at white, so the crown shows in
// the picture's own green.
class AnimatorPlantPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    WalkInTheTexturedStyle(active_.settings(), 0)->AmbientBrightness = 3.0f;
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
  }
  void TearDown() override {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }
  ScopedActiveDesign active_;
  ScopedTextureFolder folder_;
  TestGlWindow window_{160, 100};
  HGLRC rc_ = nullptr;
};
TEST_F(AnimatorPlantPictureTest, EverySizeFillsItsTextureAndTheGreyStopsAtWhite) {
  constexpr uint32_t kGreen = 0x20A020u, kRed = 0xE02020u, kBlue = 0x2020E0u;
  struct Case {
    int width, height;
    bool own;
    int textureWidth, textureHeight;
  } cases[] = {{64, 64, false, 256, 256},  {256, 256, false, 256, 256}, {300, 200, false, 256, 256},
               {64, 64, true, 64, 64},     {256, 256, true, 256, 256},  {300, 200, true, 300, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.own ? ", the user's own" : ", library"));
    // Green with a red block at the top left, a blue one at the bottom right and a black one at the
    // top right, each an eighth of the picture across.
    const int bw = c.width / 8, bh = c.height / 8;
    const auto picture = [&](int x, int y) -> uint32_t {
      if (x < bw && y < bh) return kRed;
      if (x >= c.width - bw && y >= c.height - bh) return kBlue;
      if (x >= c.width - bw && y < bh) return 0;
      return kGreen;
    };
    constexpr int32_t kOwnTexture = 15001;
    const int32_t t = c.own ? kOwnTexture : 4;
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&t));
    char relative[kTexturePathBytes] = "PLANTS\\own.bmp";
    if (!c.own) GetTextureImagePath(t, relative, sizeof relative);
    const std::string path = folder_.WritePicture(std::string("TEXTURES\\") + relative, c.width, c.height, picture);
    auto* plant = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    plant->kind = ObjectKind::Plant;
    if (c.own) {
      plant->subtype = kSubtypeLibraryPlant;
      plant->kindData = strdup(path.c_str());
    }
    RenderItem* item = PlantItem(plant, t, 0, 40, 60);
    SkyAndCamera(0, 30, 90, 0, 30, 0);
    DrawPlantBillboardsForAddOns(item);
    glFinish();
    const RgbImage drawn = ReadGlPicture(160, 100);
    // Under the billboard's top edge, where its grey is the ambient brightness's (its foot darkens).
    int row = 0;
    while (row < 99 && drawn.row(row)[3 * 80 + 2] > 150) ++row;  // the sky's blue above it
    const uint8_t* top = drawn.row(row + 1) + 3 * 80;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(top[k], (kGreen >> (16 - 8 * k)) & 0xFF, 3) << "channel " << k;
    // The texture as it was uploaded.
    ASSERT_TRUE(glIsTexture(GLuint(t)));
    glBindTexture(GL_TEXTURE_2D, GLuint(t));
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_EQ(w, c.textureWidth);
    ASSERT_EQ(h, c.textureHeight);
    std::vector<uint8_t> texels(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The texture's first row is the picture's bottom one; each corner looked at a 32nd of the
    // texture in, inside its block, where a scaling blends nothing in from the edge.
    const auto texel = [&](int x, int y) {
      x = x ? w - 1 - w / 32 : w / 32, y = y ? h - 1 - h / 32 : h / 32;
      return texels.data() + (size_t(h - 1 - y) * w + x) * 4;
    };
    struct Corner {
      int x, y;
      uint32_t colour;
      uint8_t alpha;
    } corners[] = {{0, 0, kRed, 255}, {1, 1, kBlue, 255}, {1, 0, 0, 0}, {0, 1, kGreen, 255}};
    for (const Corner& corner : corners) {
      SCOPED_TRACE(testing::Message() << "texel " << corner.x << ", " << corner.y);
      const uint8_t* p = texel(corner.x, corner.y);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], (corner.colour >> (16 - 8 * k)) & 0xFF, 2) << "channel " << k;
      EXPECT_EQ(p[3], corner.alpha);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&t));
    FreeRenderItem(item);
    std::free(plant->kindData);
    std::free(plant);
  }
}

// The glazed leaf of style 508, closed in its opening of 72 by 80, its parts (stiles, rails and
// muntins round the glass) built by the animator and drawn by its final drawers, seen from the
// front: the golden shows the leaf's frame, dark in the fixture's material, and its three by five
// lights.
using AnimatorDoorGoldenTest = OpeningPartsTest;
TEST_F(AnimatorDoorGoldenTest, TheGlazedLeafOfStyle508) {
  DesignSettings* s = WalkInTheTexturedStyle(ActiveSettings(), kHideTextures);
  s->drawingOptions3D = 255;
  TestGlWindow window(160, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  const View3DHost kept = CurrentView3DHost();
  {
    ScopedFakeView3D view;
    ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleFrenchDoor, {0, 0, 0}, {72, 0, 0}, 80);
    OpeningData* data = Opening(door);
    data->flip = 1;
    ASSERT_TRUE(BuildDoorModelFor508ForDadaraza(door, data));
    for (ObjectRecord* part = data->bodyParts; part; part = part->next) {
      part->layer = door->layer;
      BuildOutlineObject3DForDadaraza(part);
    }
    ASSERT_NE(RenderItemList, nullptr);
    SkyAndCamera(36, 45, 130, 36, 40, 0);
    // Built alone, the parts' items are given the door as their owner, as the door's rebuild gives them.
    for (RenderItem* item = RenderItemList; item; item = item->next) {
      item->owner = item->host = door;
      DrawItemFacesImmediateForDadaraza(item, 0);
    }
    ExpectGoldenPicture("animator_door_508.png", 160, 100);
    FreeAllRenderItemsForAddOns();
  }
  SetView3DHost(kept);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

// A window of 36 by 48 cased 3 wide on the face of a wall, rebuilt by the animator and drawn by its
// final drawers, seen from a little above and to the side: the casing's faces take a checked
// texture whose coordinates are generated in each face's plane at the size the window's side
// gives (12 by 12 units), so the golden shows the checks running along the head and jambs and
// turning onto the casing's edges, the wall plain beside it.
class AnimatorWindowGoldenTest : public InchObjectTest {};
TEST_F(AnimatorWindowGoldenTest, ACasedWindowWithGeneratedTextureCoordinates) {
  ScopedTextureFolder folder;
  DesignSettings* s = WalkInTheTexturedStyle(settings(), 0);
  s->drawingOptions3D = 255;
  s->planScale = 72.0f;
  char relative[kTexturePathBytes] = "";
  GetTextureImagePath(4, relative, sizeof relative);
  folder.WritePicture(std::string("TEXTURES\\") + relative, 16, 16,
                      [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xF0E8D0u : 0x704020u; });
  TestGlWindow window(160, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  const View3DHost kept = CurrentView3DHost();
  {
    ScopedFakeView3D view;
    AsAnimator animator;
    ObjectRecord* wall = MakeWall({{-120, 0, 0}, {120, 0, 0}});
    wall->width = 6;
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    const float w = DesignToPlanPoints(36, s, 0);
    ObjectRecord* opening = Make(ObjectKind::Window, {{-w / 2, 0, 0}, {w / 2, 0, 0}}, 0, false);
    OpeningData* d = CasedWindowData(wall, 240, 120, w, DesignToPlanPoints(48, s, 0), DesignToPlanPoints(24, s, 0),
                                     3, RGB16{0xFFFF, 0xFFFF, 0xFFFF});
    for (OpeningData::Side& side : d->sides) {
      side.material = 4;
      side.textureWidth = side.textureHeight = 12;
    }
    opening->kindData = d;
    opening->layer = floor();
    AppendChildObject(opening, wall);
    RebuildWall(wall);
    FitWallAttachments(wall);
    RebuildDesign3D();
    ASSERT_NE(RenderItemList, nullptr);
    SkyAndCamera(-35, 55, -105, 0, 45, 0);
    DrawRenderItemsFinalForDadaraza(RenderItemList);
    ExpectGoldenPicture("animator_window_texgen.png", 160, 100);
    FreeAllRenderItemsForAddOns();
  }
  SetView3DHost(kept);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

}  // namespace
