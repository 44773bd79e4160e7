// A golden picture of the animator's plant billboards: a library plant with a small square
// picture and a plant of the user's own with a wide one, seen from the air, where the animator
// still stands them upright facing the camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "apps/dadaraza/core/dadaraza_program.h"
#include "apps/dadaraza/view3d/final_frames.h"
#include "core/design.h"
#include "core/object.h"
#include "core/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/texture_catalogue.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

TEST(AnimatorPlantGoldenTest, TwoPlantsOfOddPictureSizesFromTheAir) {
  ScopedActiveDesign active;
  ScopedTextureFolder folder;
  DesignSettings* s = active.settings();
  std::tie(s->RenderStyle, s->DisplayToggles3D, s->seeThrough, s->viewingMethod, s->AmbientBrightness) =
      std::make_tuple(kStyleTextured, 0, 0, kAerialCamera, 1.0f);
  TestGlWindow window(160, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  // A round crown on a trunk, on black, drawn at each picture's own size.
  const auto crown = [](int width, int height) {
    return [width, height](int x, int y) -> uint32_t {
      const int dx = (x * 32) / width - 16, dy = (y * 32) / height - 12;
      if (dx * dx + dy * dy < 100) return 0x20A020u;
      if (dx >= -2 && dx < 2 && dy >= 8) return 0x804020u;
      return 0x000000u;
    };
  };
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
    RenderItem* item = ItemWithFace(0, {{p.cx - 10, 0, -10}, {p.cx + 10, 0, -10}, {p.cx + 10, 0, 10}, {p.cx - 10, 0, 10}});
    item->role = RenderRole::kPlantBillboard;
    item->owner = item->host = plant;
    item->look1.materialId = p.id;
    item->plantHalfWidth = 30;
    item->plantHeight = 70;
    items.push_back(item);
  }
  glViewport(0, 0, 160, 100);
  glClearColor(0.2f, 0.4f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50, 1.6, 1, 5000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 120, 220, 0, 30, 0, 0, 1, 0);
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

}  // namespace
