// The VRML text of render items: the header's viewpoint, one Shape per face in the item's colour,
// the vertices with y negated, the walk over holes, items and attached items, the plants as
// billboards.
#include "view3d/vrml_export.h"

#include "builders/builder_steps.h"
#include "core/records/design.h"
#include "core/testing/design_fixture.h"
#include "files/design_file.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/image/image.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "view3d/plant_emitters.h"
#include "view3d/render_items.h"
#include "view3d/testing/texture_folder.h"
#include "view3d/testing/view3d_host_fixture.h"
#include "view3d/texture_upload.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// An item with one face per vertex triple given.
RenderItem* Item(int16_t role, RGB16 colour, std::initializer_list<std::initializer_list<float>> faces) {
  RenderItem* item = NewRenderItem();
  item->role = role;
  item->colour2 = colour;
  item->colour1 = {1, 2, 3};
  for (const auto& f : faces) {
    const int32_t n = static_cast<int32_t>(f.size() / 3);
    auto* v = static_cast<OutlineVertex*>(std::calloc(n, sizeof(OutlineVertex)));
    const float* p = f.begin();
    for (int32_t i = 0; i < n; ++i) v[i].x = p[3 * i], v[i].y = p[3 * i + 1], v[i].z = p[3 * i + 2];
    AppendRenderFace(v, n, 0, 1, 0, item);
  }
  return item;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(VrmlExportTest, HeaderHasTheViewpointAtTheCameraHeightAndTheLotsEdge) {
  DesignSettings s{};
  s.eyeElevation = 96.0f;
  s.planRight = 2400.0f;
  std::string text;
  WriteVrmlHeader(text, s);
  EXPECT_EQ(text, "#VRML V2.0 utf8\nViewpoint {position 0 96 2400}\n");
}

TEST(VrmlExportTest, ATriangleIsOneShape) {
  RenderItem* item = Item(1, {65535, 32768, 0}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}});
  std::string text;
  WriteVrmlPolygon(text, item);
  EXPECT_EQ(text,
            "Shape {\nappearance Appearance {\nmaterial Material {\nambientIntensity .35\n"
            "diffuseColor 1.00 0.50 0.00\n}\n}\ngeometry IndexedFaceSet {\ncoord Coordinate {\n"
            "point [0.00 -1.00 2.00,\n3.00 -4.00 5.00,\n6.00 -7.00 8.00]\n}\n"
            "coordIndex [0 1 2 ]\nconvex FALSE\nsolid FALSE\n}\n}\n");
  FreeRenderItem(item);
}

// The colour as the 3D view draws it: a flat face's own colour (or its colour reference), else
// the other colour reference, else the item's colour.
TEST(VrmlExportTest, TheColourFollowsTheItemsRoleAndReferences) {
  RGB16 a{65535, 0, 0}, b{0, 65535, 0};
  const struct {
    int16_t role;
    RGB16* ref1;
    RGB16* ref2;
    const char* want;
  } rows[] = {
      {6, &a, &b, "diffuseColor 1.00 0.00 0.00"}, {6, nullptr, &b, "diffuseColor 0.00 1.00 0.00"},
      {1, &a, &b, "diffuseColor 0.00 1.00 0.00"}, {6, nullptr, nullptr, "diffuseColor 0.00 0.00 0.00"},
      {1, &a, nullptr, "diffuseColor 0.00 0.00 1.00"},
  };
  for (const auto& r : rows) {
    RenderItem* item = Item(r.role, {0, 0, 65535}, {{0, 0, 0, 1, 0, 0, 1, 0, 1}});
    item->look1.colourRef = r.ref1;
    item->look2.colourRef = r.ref2;
    std::string text;
    WriteVrmlPolygon(text, item);
    EXPECT_NE(text.find(r.want), std::string::npos) << r.role << " " << text;
    FreeRenderItem(item);
  }
}

// Holes first, then the item, then what is attached; plant billboards (8, 131) are left out, but
// not as holes or attachments; every face is its own Shape.
TEST(VrmlExportTest, TheWalkWritesHolesItemsAndAttachments) {
  RenderItem* wall = Item(3, {100, 100, 100}, {{0, 0, 0, 9, 0, 0, 9, 9, 0}, {0, 0, 1, 9, 0, 1, 9, 9, 1}});
  wall->holes = Item(8, {200, 200, 200}, {{1, 1, 1, 2, 1, 1, 2, 2, 1}});
  wall->attached = Item(131, {300, 300, 300}, {{5, 5, 5, 6, 5, 5, 6, 6, 5}});
  RenderItem* plant = Item(8, {400, 400, 400}, {{7, 7, 7, 8, 7, 7, 8, 8, 7}});
  RenderItem* tree = Item(131, {400, 400, 400}, {{7, 7, 7, 8, 7, 7, 8, 8, 7}});
  wall->next = plant;
  plant->next = tree;
  std::string text;
  WriteVrmlObjects(text, wall);
  EXPECT_EQ(Count(text, "Shape {"), 4u);
  const size_t hole = text.find("point [1.00"), first = text.find("point [0.00 0.00 0.00"),
               attached = text.find("point [5.00");
  ASSERT_NE(hole, std::string::npos);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(attached, std::string::npos);
  EXPECT_LT(hole, first);
  EXPECT_LT(first, attached);
  EXPECT_EQ(text.find("point [7.00"), std::string::npos) << "the billboards are left out";
  wall->next = nullptr;
  plant->next = nullptr;
  FreeRenderItem(wall);
  FreeRenderItem(plant);
  FreeRenderItem(tree);
}

// A texel colour of each texture id, unlike white, grey and every other id's.
uint32_t TextureColour(int32_t id) {
  const uint32_t h = uint32_t(id) * 2654435761u;
  return 0x200000u | ((h >> 8) & 0x9F9F9Fu);
}

// The faces of a textured house came out diffuse white or grey, without their textures (a green
// shingle roof grey): each face now carries what the 3D view draws it with. The house is opened
// and built in 3D with every texture it uses written as a picture of one colour; every textured
// item's faces reference a PNG file beside the .WRL holding that picture, with the texture's
// colour as their diffuse colour, and an untextured item keeps its own colour; a VRML reader
// that is not ours takes the file with its textures.
TEST(VrmlExportTest, EveryFaceCarriesTheColourAndTextureTheViewDraws) {
  ScopedTextureFolder folder;
  ScopedActiveDesign active;
  InstallBuilderSteps();
  ScopedFakeView3D view;
  const std::filesystem::path house =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "shell" / "testing" / "two_floor_house.qro";
  const std::string copy = casarix::GetProgramFolder() + "\\house.qro";
  std::filesystem::copy_file(house, casarix::ResolvePath(copy));
  casarix::ScopedMessageBoxScript boxes;
  boxes.allowLeftovers();
  ASSERT_TRUE(ReadDesignFile(copy.c_str()));
  ASSERT_EQ(RebuildDesign3D(), 1);

  std::set<int32_t> used;
  std::vector<const RenderItem*> items;
  for (const RenderItem* item = RenderItemList; item; item = item->next) {
    if (item->role == 8 || item->role == 131) continue;
    for (const RenderItem* hole = item->holes; hole; hole = hole->next) items.push_back(hole);
    items.push_back(item);
    for (const RenderItem* sub = item->attached; sub; sub = sub->next) items.push_back(sub);
  }
  for (const RenderItem* item : items) {
    const int32_t t = RenderItemAppearance(item).textureId;
    if (t <= 0 || TextureImagePath(t).empty()) continue;
    used.insert(t);
    const std::string path = TextureImagePath(t);
    const std::string relative = path.substr(casarix::GetProgramFolder().size() + 1);
    folder.WritePicture(relative, 4, 4, Plain(TextureColour(t)));
  }
  ASSERT_GE(used.size(), 2u) << "the house's walls and roof are textured";

  const std::string wrl = casarix::GetProgramFolder() + "\\house.wrl";
  VrmlTextures textures(wrl);
  int texturedItems = 0;
  for (const RenderItem* item : items) {
    std::string text;
    WriteVrmlPolygon(text, item, &textures);
    const RenderAppearance look = RenderItemAppearance(item);
    if (!used.count(look.textureId)) {
      if (look.textureId == 0 && look.colour.red != 0xFFFF) {
        char want[64];
        std::snprintf(want, sizeof want, "diffuseColor %.2f ", look.colour.red / 65535.0);
        EXPECT_NE(text.find(want), std::string::npos) << "an untextured item keeps its colour: " << text;
      }
      continue;
    }
    ++texturedItems;
    const std::string url = "house_" + std::to_string(look.textureId) + ".png";
    EXPECT_EQ(Count(text, "Shape {"), Count(text, "texture ImageTexture {url \"" + url + "\"}"))
        << "every face of a textured item carries its texture";
    EXPECT_EQ(Count(text, "texCoord TextureCoordinate {"), Count(text, "Shape {"));
    const uint32_t c = TextureColour(look.textureId);
    const RGB16 base = look.colour;
    char want[64];
    std::snprintf(want, sizeof want, "diffuseColor %.2f", double((c >> 16) & 0xFF) * 257 * base.red / 65535.0 / 65535.0);
    EXPECT_NE(text.find(want), std::string::npos) << "the texture's colour as the view modulates it: " << text;
  }
  EXPECT_GT(texturedItems, 10);
  for (int32_t t : used) {
    RgbImage image;
    const std::string png = casarix::ResolvePath(casarix::GetProgramFolder() + "\\house_" + std::to_string(t) + ".png");
    ASSERT_TRUE(ImgReadFile(png.c_str(), &image)) << png;
    const uint32_t c = TextureColour(t);
    EXPECT_EQ(image.pixels[0], uint8_t(c >> 16));
    EXPECT_EQ(image.pixels[1], uint8_t(c >> 8));
    EXPECT_EQ(image.pixels[2], uint8_t(c));
  }

  std::string text;
  WriteVrmlObjects(text, RenderItemList, &textures);
  std::ofstream(casarix::ResolvePath(wrl), std::ios::binary) << "#VRML V2.0 utf8\n" << text;
  if (std::system("tovrmlx3d --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "tovrmlx3d (view3dscene) is not installed; ./setup.sh test installs it";
  const std::string out = casarix::ResolvePath(casarix::GetProgramFolder() + "\\house.x3dv");
  const std::string err = casarix::ResolvePath(casarix::GetProgramFolder() + "\\err.txt");
  ASSERT_EQ(std::system(("tovrmlx3d '" + casarix::ResolvePath(wrl) + "' > '" + out + "' 2> '" + err + "'").c_str()), 0);
  std::ifstream errors(err);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>()), "")
      << "no warning from the reader: every texture file is there";
  std::ifstream converted(out);
  const std::string x3d((std::istreambuf_iterator<char>(converted)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Count(x3d, "ImageTexture"), Count(text, "ImageTexture"));
}

}  // namespace

namespace {

// The VRML export left out the plants that the 3D view, the final render and the image export
// show. Each plant is a Billboard turning about the vertical at its base, its picture on a quad of
// its grown width and height with the picture's black texels clear, and plants of one picture
// share it.
TEST(VrmlExportTest, PlantsAreBillboardsWithTheirPictures) {
  ScopedTextureFolder folder;
  ScopedActiveDesign active;
  InstallBuilderSteps();
  ScopedFakeView3D view;
  for (float x : {100.0f, 300.0f}) {
    ObjectRecord* plant = CreateObject(ObjectKind::Plant, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    for (const auto& [dx, dz] : {std::pair{0.0f, 0.0f}, {60.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 60.0f}})
      AppendOutlinePoint(CreatePointAt(x + dx, 0, dz), plant);
    plant->closed = 1;
    plant->material1 = 4;  // a built-in id with a catalogue picture
    for (OutlinePoint* p = plant->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = 4;
    AppendObjectToLayer(plant, ActiveDesign->workingFloor);
  }
  ASSERT_EQ(RebuildDesign3D(), 1);
  std::vector<const RenderItem*> plants;
  for (const RenderItem* item = RenderItemList; item; item = item->next)
    if (item->role == RenderRole::kPlantBillboard) plants.push_back(item);
  ASSERT_EQ(plants.size(), 2u);
  const std::string picture = PlantPicturePath(plants[0]);
  ASSERT_FALSE(picture.empty());
  // The picture: green leaves on black, which the view cuts away.
  folder.WritePicture(picture.substr(casarix::GetProgramFolder().size() + 1), 8, 8,
                      [](int x, int) { return x < 4 ? 0x00A000u : 0x000000u; });
  std::string text;
  WriteVrmlObjects(text, RenderItemList);
  EXPECT_EQ(Count(text, "Billboard {\naxisOfRotation 0 1 0"), 2u);
  EXPECT_EQ(Count(text, "texture DEF Plant1 PixelTexture {\nimage 64 64 4"), 1u);
  EXPECT_EQ(Count(text, "texture USE Plant1"), 1u) << "the second plant shares the picture";
  EXPECT_NE(text.find(" 0x00A000FF"), std::string::npos) << "a leaf texel, opaque";
  EXPECT_NE(text.find(" 0x00000000"), std::string::npos) << "a black texel, clear";
  // At the footprints' centres, on a quad of the plant's size.
  double cx = 0, cz = 0, y0 = 0;
  ASSERT_TRUE(PlantBillboardBase(plants[1], &cx, &cz, &y0));
  char place[96];
  std::snprintf(place, sizeof place, "translation %.2f %.2f %.2f", cx, 0.0 - y0, cz);
  EXPECT_NE(text.find(place), std::string::npos) << text.substr(0, 400);
  std::snprintf(place, sizeof place, "%.2f %.2f 0.00]", -plants[1]->plantHalfWidth, plants[1]->plantHeight);
  EXPECT_NE(text.find(place), std::string::npos);
  EXPECT_GT(plants[1]->plantHeight, 0.0f);
  if (std::system("tovrmlx3d --version >/dev/null 2>&1") == 0) {
    const std::string wrl = casarix::ResolvePath(casarix::GetProgramFolder() + "\\plants.wrl");
    std::string whole;
    WriteVrmlHeader(whole, *ActiveDesign->settings);
    std::ofstream(wrl) << whole + text;
    EXPECT_EQ(std::system(("tovrmlx3d '" + wrl + "' > /dev/null 2> '" + wrl + ".err'").c_str()), 0);
    std::ifstream err(wrl + ".err");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()), "")
        << "no warning from the reader";
  }
}

}  // namespace
