// Golden pictures of the animator's final drawers: a library plant with a small square picture
// and a plant of the user's own with a wide one, seen from the air, where the animator still
// stands them upright facing the camera; and an imported mesh textured by generated coordinates
// in the plane of each triangle's smallest extent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "apps/dadaraza/core/dadaraza_program.h"
#include "apps/dadaraza/view3d/final_frames.h"
#include "core/design.h"
#include "core/mesh.h"
#include "core/object.h"
#include "core/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/texture_catalogue.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"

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
  DesignSettings* s = active.settings();
  std::tie(s->RenderStyle, s->DisplayToggles3D, s->seeThrough, s->viewingMethod, s->AmbientBrightness) =
      std::make_tuple(kStyleTextured, 0, 0, 1, 1.0f);
  UpdateSunDirection();  // the shading's sun, from these settings whatever ran before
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

}  // namespace
