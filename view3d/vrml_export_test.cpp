// The VRML text of render items: the header's viewpoint, one Shape per face in the item's colour,
// the vertices with y negated, the walk over holes, items and attached items, the skipped plant
// billboards.
#include "view3d/vrml_export.h"

#include "core/design.h"
#include "view3d/render_items.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

}  // namespace
