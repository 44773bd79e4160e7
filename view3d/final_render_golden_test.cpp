// Pictures of the final render's passes at 160 x 100 on the software GL, against golden PNGs:
// the sky through a door's hole in a wall, a floor with a cutout, a translucent pane before a
// wall, an image panel whose black is keyed out, and a terrain grid object's hill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/compiled_scene.h"
#include "view3d/final_passes.h"
#include "view3d/image_panel_final.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_grid_objects.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

constexpr int kWidth = 160, kHeight = 100;
// Not below kFirstCustomId (20000), so DrawImagePanelFinal uploads the picture itself whatever the
// profile says about panel ids.
constexpr int32_t kPanelTexture = 20031;

// Each test places the camera, builds a chain of items by hand, calls Draw once and compares the
// pixels read back. Items are owned through chain_ and objects through objects_, and TearDown
// frees both.
class FinalRenderGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    s = active_.settings();
    s->RenderStyle = kStyleTextured;
    s->seeThrough = 0;
    s->DisplayToggles3D = 0;
    s->viewingMethod = 1;
    s->eyeElevation = 60;
    s->drawingOptions3D = 255;
    UpdateSunDirection();
    // This counter and the failed-picture set outlive a test. They are reset so that a picture
    // does not depend on which tests ran before; an id left in the set would keep its panel from
    // loading.
    StencilRefCounter = 2;
    ForgetFailedPanelPictures();
    glViewport(0, 0, kWidth, kHeight);
    // Pixels that no pass writes keep this blue, which is what shows around the shapes.
    glClearColor(0.45f, 0.65f, 0.9f, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
  }
  void TearDown() override {
    // All links are cut before the first item is freed, so freeing one cannot reach another
    // through next. The items go before the objects they point to.
    for (RenderItem* item : chain_) item->next = nullptr;
    for (RenderItem* item : chain_) FreeRenderItem(item);
    for (ObjectRecord* o : objects_) {
      FreeOutlinePoints(o);
      std::free(o->buffer);
      std::free(o);
    }
    // Needs the context still current, so it comes before wglMakeCurrent. GL ignores a name that
    // has no texture, which is the case in the tests without a panel.
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
    ForgetFailedPanelPictures();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }
  // The camera at (x, height, z) looking at (tx, th, tz) in GL coordinates (heights up).
  static void Camera(double x, double h, double z, double tx, double th, double tz) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At distance 100 the view is about 115 units high and 185 wide, so one unit covers roughly
    // 0.87 of a pixel.
    gluPerspective(60.0, double(kWidth) / kHeight, 1.0, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(x, h, z, tx, th, tz, 0, 1, 0);
  }
  // The record is zeroed, so a test sets only the fields it needs. It comes from calloc because
  // TearDown releases it with free.
  ObjectRecord* Object(int16_t kind, int floor = 0) {
    auto* o = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    o->kind = kind;
    o->layer = FloorAtPosition(floor);
    objects_.push_back(o);
    return o;
  }
  // An item of one face of the corners (stored heights, y down), in the colour, linked last.
  RenderItem* Add(int16_t kind, ObjectRecord* owner, RGB16 colour, std::initializer_list<FaceVertex> corners,
                  float nx = 0, float ny = 0, float nz = 1) {
    RenderItem* item = Face(kind, owner, colour, corners, nx, ny, nz);
    if (!chain_.empty()) chain_.back()->next = item;
    chain_.push_back(item);
    return item;
  }
  // Makes an item without linking it, so that it can serve as another item's hole. Owner, host and
  // part are all the same object; the panel drawer returns early without a host and an owner.
  static RenderItem* Face(int16_t kind, ObjectRecord* owner, RGB16 colour, std::initializer_list<FaceVertex> corners,
                          float nx = 0, float ny = 0, float nz = 1) {
    RenderItem* item = NewRenderItem();
    item->kind = kind;
    item->owner = item->host = item->part = owner;
    item->hostKind = owner ? owner->kind : 0;
    item->colour2 = colour;
    AppendRenderFace(VertexArray(corners), int32_t(corners.size()), nx, ny, nz, item);
    return item;
  }
  // At least one item must be in the chain, since front() of an empty vector is undefined.
  // glFinish completes the drawing before the pixels are read.
  void Draw() {
    DrawRenderItemsFinal(chain_.front());
    glFinish();
  }

  DesignSettings* s = nullptr;
  std::vector<RenderItem*> chain_;

 private:
  // Members are destroyed in reverse order, after TearDown has released the context, so the window
  // outlives its context.
  ScopedActiveDesign active_;
  TestGlWindow window_{kWidth, kHeight};
  HGLRC rc_ = nullptr;
  std::vector<ObjectRecord*> objects_;
};

TEST_F(FinalRenderGoldenTest, SkyThroughADoorsHole) {
  Camera(0, 40, 0, 0, 40, -100);
  ObjectRecord* wall = Object(ObjectKind::Wall);
  RenderItem* item = Add(0, wall, {52000, 46000, 38000},
                         {{-90, 0, -100}, {90, 0, -100}, {90, -90, -100}, {-90, -90, -100}});
  // The hole lies in the wall's own plane and shares its bottom edge. At 30 by 65 units it covers
  // about 26 by 56 pixels.
  item->holes = Face(0, wall, {0, 0, 0}, {{-15, 0, -100}, {15, 0, -100}, {15, -65, -100}, {-15, -65, -100}});
  Draw();
  ExpectMatchesGolden("final_door_hole.png", ReadGlPicture(kWidth, kHeight));
}

TEST_F(FinalRenderGoldenTest, FloorWithACutout) {
  Camera(0, 90, 10, 0, 0, -100);
  ObjectRecord* floor = Object(ObjectKind::Floor);
  floor->kindValues[2] = 1;
  ObjectRecord* cutout = Object(ObjectKind::FloorCutout);
  cutout->kindValues[2] = 1;
  // Stored heights point down, so a normal of -1 in y faces up, towards the camera at height 90.
  // The cutout below lies in the same plane, so depth alone cannot tell the two apart.
  Add(ObjectKind::Floor, floor, {45000, 36000, 26000},
      {{-120, 0, -20}, {120, 0, -20}, {120, 0, -200}, {-120, 0, -200}}, 0, -1, 0);
  Add(ObjectKind::FloorCutout, cutout, {0, 0, 0}, {{-35, 0, -70}, {35, 0, -70}, {35, 0, -130}, {-35, 0, -130}}, 0,
      -1, 0);
  Draw();
  ExpectMatchesGolden("final_floor_cutout.png", ReadGlPicture(kWidth, kHeight));
}

TEST_F(FinalRenderGoldenTest, TranslucentPaneBeforeAWall) {
  Camera(0, 40, 0, 0, 40, -100);
  ObjectRecord* wall = Object(ObjectKind::Wall);
  ObjectRecord* window = Object(ObjectKind::Window);
  Add(0, wall, {50000, 12000, 10000}, {{-40, 0, -120}, {60, 0, -120}, {60, -80, -120}, {-40, -80, -120}});
  // Seen from the eye, the pane's x range of -70 to 10 at distance 80 scales by 1.5 to -105 to 15
  // at the wall. The picture therefore holds pane over background, pane over wall, and bare wall
  // from 15 to 60.
  RenderItem* pane = Add(128, window, {12000, 20000, 60000},
                         {{-70, -10, -80}, {10, -10, -80}, {10, -70, -80}, {-70, -70, -80}});
  pane->alpha = 128;
  Draw();
  ExpectMatchesGolden("final_translucent_pane.png", ReadGlPicture(kWidth, kHeight));
}

TEST_F(FinalRenderGoldenTest, ImagePanelWithItsBlackKeyedOut) {
  ScopedTextureFolder folder;
  // A coloured ring between radii 14 and 30, black inside and out, with different colours in its
  // halves so that a vertical flip would show. For example, (32, 12) gives 400 and takes the upper
  // colour, while (32, 32) gives 0 and is black.
  const std::string picture = folder.WritePicture("Pictures\\ring.bmp", 64, 64, [](int x, int y) {
    const int dx = x - 32, dy = y - 32, r2 = dx * dx + dy * dy;
    return r2 < 14 * 14 ? 0x000000u : r2 < 30 * 30 ? (y < 32 ? 0xE03020u : 0x30B040u) : 0x000000u;
  });
  Camera(0, 40, 0, 0, 40, -100);
  ObjectRecord* panel = Object(ObjectKind::ImagePanel);
  // Copied with strdup because TearDown frees the buffer. The size counts the terminator; a size
  // of 0 would read as no name, and nothing would be drawn.
  panel->buffer = strdup(picture.c_str());
  panel->bufferSize = int32_t(picture.size() + 1);
  RenderItem* item = Add(ObjectKind::ImagePanelFace, panel, {65535, 65535, 65535},
                         {{-45, 0, -100}, {45, 0, -100}, {45, -90, -100}, {-45, -90, -100}});
  item->role = RenderRole::kImagePanel;
  item->look1.materialId = kPanelTexture;
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // v runs from 0 at the bottom corners to 1 at the top. The drawer negates it for the texture
  // coordinate and also uses it to grade the brightness.
  for (int k = 0; k < 4; ++k) item->faces->vertices[k].u = uv[k][0], item->faces->vertices[k].v = uv[k][1];
  Draw();
  ExpectMatchesGolden("final_image_panel.png", ReadGlPicture(kWidth, kHeight));
}

TEST_F(FinalRenderGoldenTest, TerrainGridHill) {
  Camera(0, 110, 60, 0, 0, -90);
  constexpr int kCells = 8;
  constexpr float kCell = 20;
  ObjectRecord* grid = Object(ObjectKind::WallBodyClosed);
  grid->subtype = kSubKindTerrainGrid;
  grid->kindValue = grid->alignment = kCells;
  grid->kindValues[0] = grid->kindValues[1] = kCell;
  // The peak of 40 is at i = j = 4; at a corner the exponent is -32/5, which leaves under 0.1, so
  // the hill runs out almost flat.
  auto height = [](int i, int j) {
    const float dx = float(j) - kCells / 2.0f, dz = float(i) - kCells / 2.0f;
    return -40.0f * std::exp(-(dx * dx + dz * dz) / 5.0f);  // stored heights point down
  };
  // Centres the 160-unit grid on x = 0 and puts the peak at z = -170 + 80 = -90, where the camera
  // looks. The outline points stay relative to the grid's own corner; only the faces carry this
  // offset.
  const float x0 = -kCells * kCell / 2, z0 = -170;
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j) AppendOutlinePoint(CreatePointAt(kCell * j, height(i, j), kCell * i), grid);
  RenderItem* item = NewRenderItem();
  item->kind = 10;
  item->owner = item->host = item->part = grid;
  item->colour2 = {30000, 52000, 26000};
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const float xa = x0 + kCell * j, za = z0 + kCell * i;
      // Neighbouring cells take their shared corners from the same height function, so the 64
      // faces meet without steps. Their normals all point straight up and do not follow the slope.
      AppendRenderFace(VertexArray({{xa, height(i, j), za},
                                    {xa + kCell, height(i, j + 1), za},
                                    {xa + kCell, height(i + 1, j + 1), za + kCell},
                                    {xa, height(i + 1, j), za + kCell}}),
                       4, 0, -1, 0, item);
    }
  // Built without Add because it holds many faces, so it is put in the chain here for Draw to find
  // and TearDown to free.
  chain_.push_back(item);
  Draw();
  ExpectMatchesGolden("final_terrain_hill.png", ReadGlPicture(kWidth, kHeight));
}

}  // namespace
