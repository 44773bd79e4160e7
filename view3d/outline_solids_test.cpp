/*
 * Builds small square or single-edge outlines and checks the render items that come out: how many,
 * in which roles, and with which looks, colours, normals and texture coordinates. The fixture
 * makes an outline row by row, a test sets its flag, kind, host or settings, and the builder then
 * fills the global RenderItemList, which the helpers copy and count by role. Two tests go below or
 * beside the outline path, one calling the quad builder on an item of its own and one building an
 * imported mesh. List, settings and the current-object pointers are shared state, so a test that
 * builds repeatedly empties the list between builds that yield items, and the current-object
 * pointers are put back to null after use.
 */
#include "view3d/outline_solids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "builders/testing/wall_fixture.h"
#include "core/testing/mesh_fixture.h"
#include "core/geometry/mesh.h"
#include "view3d/testing/view3d_host_fixture.h"

namespace {

class OutlineSolidTest : public WallTest {
 protected:
  // The fake 3D view ends first, then the loose objects are freed, and the base fixture goes last,
  // because the objects were made through it.
  void TearDown() override {
    fake_.reset();
    for (ObjectRecord* o : loose_) FreeObject(o);
    WallTest::TearDown();
  }
  // An outline of `rows` rows of the square's corners, each row 10 higher than the one before.
  ObjectRecord* Rows(int16_t kind, int rows, uint8_t closed, int columns = 4) {
    // Points go in row after row, so point c of row r is at index r * columns + c. The coordinate
    // tables have five entries, so columns may not exceed 5. Height grows towards negative y: row
    // 2 lies at y = -20.
    ObjectRecord* o = Make(kind, {}, closed, false);
    const float xs[] = {0, 10, 10, 0, -5}, zs[] = {0, 0, 10, 10, 5};
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) AppendOutlinePoint(CreatePointAt(xs[c], -10.0f * r, zs[c]), o);
    // The points alone do not tell where a row ends; the row count has to match what was appended,
    // 8 points in 2 rows giving 4 columns.
    o->rows = static_cast<int16_t>(rows);
    loose_.push_back(o);
    return o;
  }
  std::vector<RenderItem*> Items() {
    std::vector<RenderItem*> v;
    for (RenderItem* i = RenderItemList; i; i = i->next) v.push_back(i);
    return v;
  }
  static int Role(const std::vector<RenderItem*>& items, int16_t role) {
    int n = 0;
    for (const RenderItem* i : items) n += i->role == role;
    return n;
  }
  // Held by pointer so that TearDown can end the view before the objects and the base fixture go;
  // a plain member would last until after TearDown.
  std::unique_ptr<ScopedFakeView3D> fake_ = std::make_unique<ScopedFakeView3D>();
  std::vector<ObjectRecord*> loose_;
};

TEST_F(OutlineSolidTest, ASingleRowGivesOneCapOnlyWithItsCapFlag) {
  ObjectRecord* o = Rows(ObjectKind::ClosedPolygon, 1, 1);
  o->flag = 0;
  BuildOutlineSolid3D(o);
  // The empty list also lets the second build start without freeing anything, so the count of 1
  // below belongs to that build alone.
  EXPECT_EQ(RenderItemList, nullptr);
  o->flag = 1;
  BuildOutlineSolid3D(o);
  ASSERT_EQ(CountRenderItems(), 1);
  EXPECT_EQ(RenderItemList->role, RenderRole::kFlatFace);
  EXPECT_EQ(CurrentRenderItem, nullptr);
}

// Panels, closing panels and caps of the outlines with several rows: (kind, rows, closed,
// host kind) -> counts of panel items (role 0) and caps (role 6).
TEST_F(OutlineSolidTest, RowsGivePanelsClosingPanelsAndCaps) {
  // For three closed rows of four points there are two bands, each with 3 panels between
  // neighbouring columns and 1 from the last column back to the first: 2 * (3 + 1) = 8 panels,
  // plus 2 caps.
  struct Case {
    int rows;
    uint8_t closed;
    int16_t hostKind;  // 0: the outline is its own host
    int panels, caps;
  } cases[] = {
      {2, 1, 0, 3 + 1, 2},                   // n - 1 panels, one closing panel, both caps
      {2, 0, 0, 3, 1},                       // open: only the first-row cap
      {3, 1, 0, 2 * (3 + 1), 2},             // both bands, caps on the first and last rows
      {2, 1, ObjectKind::Edging, 3 + 1, 1},  // an edging's part has no first-row cap
  };
  for (const Case& c : cases) {
    ObjectRecord* o = Rows(ObjectKind::ClosedPolygon, c.rows, c.closed);
    if (c.hostKind) {
      ObjectRecord* host = Make(c.hostKind, {}, 0, false);
      loose_.push_back(host);
      o->parent = host;
    }
    BuildOutlineSolid3D(o);
    const std::vector<RenderItem*> items = Items();
    EXPECT_EQ(Role(items, RenderRole::kOrdinary), c.panels) << c.rows << int(c.closed) << c.hostKind;
    EXPECT_EQ(Role(items, RenderRole::kFlatFace), c.caps) << c.rows << int(c.closed) << c.hostKind;
    // The list carries over from case to case; without this the next case would count these items
    // too.
    FreeAllRenderItems();
  }
}

TEST_F(OutlineSolidTest, AccumulatingWallBodyPutsEachStripInOneItem) {
  // Three open rows of four points make two bands of three panels. An ordinary outline would give
  // six items; here the panels of a band share one, hence two. The cleared flag keeps caps out of
  // the count, and the items carry the subtype, 173, as their kind.
  ObjectRecord* o = Rows(ObjectKind::WallBodyClosed, 3, 0);
  o->subtype = 173;
  o->flag = 0;
  BuildOutlineSolid3D(o);
  const std::vector<RenderItem*> items = Items();
  ASSERT_EQ(items.size(), 2u);
  for (const RenderItem* i : items) EXPECT_EQ(i->kind, 173);
}

TEST_F(OutlineSolidTest, PanelLooksPointAtTheFirstRowPoint) {
  ObjectRecord* o = Rows(ObjectKind::ClosedPolygon, 2, 0);
  o->flag = 0;
  OutlinePoint* first = o->firstPoint;
  first->materials[0] = 1201;
  first->materials[1] = 1202;
  BuildOutlineSolid3D(o);
  RenderItem* panel = RenderItemList;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->look1.materialId, 1201);
  // Addresses are compared, not values: the look has to refer to the point's own field, and an
  // equal material number held elsewhere would not pass.
  EXPECT_EQ(panel->look1.materialRef, &first->materials[0]);
  EXPECT_EQ(panel->look2.materialRef, &first->materials[1]);
  EXPECT_EQ(panel->look2.colourRef, &first->colourB);
  EXPECT_EQ(panel->look1.scaleRef, &first->valuePairs[0].first);
}

TEST_F(OutlineSolidTest, CapLooksTakeTheFieldsOfTheirKind) {
  struct Case {
    int16_t kind;
    // A pointer to member, so that one loop can check a different material field for each kind;
    // pair is the index into valuePairs that supplies the texture scale.
    int32_t ObjectRecord::*material;
    int pair;
  } cases[] = {{36, &ObjectRecord::material1, 4}, {13, &ObjectRecord::material2, 0}, {47, &ObjectRecord::material3, 1}};
  for (const Case& c : cases) {
    ObjectRecord* o = Rows(c.kind, 1, 1);
    BuildOutlineSolid3D(o);
    ASSERT_NE(RenderItemList, nullptr) << c.kind;
    EXPECT_EQ(RenderItemList->look1.materialRef, &(o->*c.material)) << c.kind;
    EXPECT_EQ(RenderItemList->look1.scaleRef, &o->valuePairs[c.pair].first) << c.kind;
    FreeAllRenderItems();
  }
}

TEST_F(OutlineSolidTest, TheFirstRowCapFacesTheOtherWay) {
  ObjectRecord* o = Rows(ObjectKind::ClosedPolygon, 2, 1);
  BuildOutlineSolid3D(o);
  std::vector<const RenderItem*> caps;
  for (const RenderItem* i : Items())
    if (i->role == RenderRole::kFlatFace) caps.push_back(i);
  ASSERT_EQ(caps.size(), 2u);
  EXPECT_FLOAT_EQ(caps[0]->faces->normal[1], -caps[1]->faces->normal[1]);
  // Needed beside the comparison above, since two normals with a y of zero would count as opposite
  // too.
  EXPECT_NE(caps[0]->faces->normal[1], 0.0f);
}

TEST_F(OutlineSolidTest, CurvedPanelGivesOneRowSideItemPerStep) {
  settings()->ShapewrightObjectQuality = 5;
  ObjectRecord* o = Rows(ObjectKind::ClosedPolygon, 2, 0, 2);
  o->flag = 0;
  // Two columns in an open outline leave a single edge, and this handle on its first point makes
  // it curved, so every item counted below comes from that one panel.
  o->firstPoint->outHandle[0] = 4;
  BuildOutlineSolid3D(o);
  const std::vector<RenderItem*> items = Items();
  EXPECT_EQ(Role(items, RenderRole::kRowSides), 3);  // no rebuild object: three steps
  EXPECT_EQ(items.size(), 3u);
  FreeAllRenderItems();
  // The quality setting of 5 takes effect only when the outline is the object being rebuilt; the
  // same edge gave three steps before.
  CurrentRebuildObject = o;
  BuildOutlineSolid3D(o);
  EXPECT_EQ(Role(Items(), RenderRole::kRowSides), 5);
  CurrentRebuildObject = nullptr;
}

TEST_F(OutlineSolidTest, QuadTextureCoordinatesCountAZeroRowLengthAsOne) {
  ObjectRecord* host = Make(ObjectKind::ClosedPolygon, {}, 0, false);
  loose_.push_back(host);
  RenderItem* item = NewRenderItem();
  // The quad builder adds to whatever item is current, so the test sets one by hand and clears the
  // pointer again before the item is freed.
  CurrentRenderItem = item;
  const float c1[3] = {0, 0, 0}, c2[3] = {0, -10, 0}, c3[3] = {4, -10, 0}, c4[3] = {4, 0, 0};
  AddQuadFace3D(c1, c2, c3, c4, 0, 0, host, 2, 2, 0, 0);
  CurrentRenderItem = nullptr;
  ASSERT_NE(item->faces, nullptr);
  const OutlineVertex* v = item->faces->vertices;
  // With the row length of 0 taken as 1, the distance 2 stays 2, and the far end, 2 plus the 4
  // between c1 and c4, gives 6.
  EXPECT_FLOAT_EQ(v[0].u, 2);
  EXPECT_FLOAT_EQ(v[2].u, 6);  // d1 plus the first row's length
  EXPECT_EQ(v[0].hiddenEdge, 1);
  EXPECT_EQ(v[3].hiddenEdge, 4);
  EXPECT_FLOAT_EQ(v[3].v, 1.0f);
  FreeRenderItem(item);
}

TEST_F(OutlineSolidTest, GlassTakesTheGlassAlpha) {
  ObjectRecord* o = Rows(158, 1, 1);
  o->subtype = 17;
  BuildOutlineSolid3D(o);
  ASSERT_NE(RenderItemList, nullptr);
  // The test does not set GlassAlpha, so 100 is the value it holds already; changing that starting
  // value means changing this line.
  EXPECT_EQ(RenderItemList->alpha, 100);
}

TEST_F(OutlineSolidTest, FramingColoursOfSingleRows) {
  settings()->FramingPhase = 1;
  ObjectRecord* loose = Rows(ObjectKind::ClosedPolygon, 1, 1);
  BuildOutlineSolid3D(loose);  // on no floor: foundation grey
  ASSERT_NE(RenderItemList, nullptr);
  EXPECT_EQ(RenderItemList->colour1.red, 0xC0C0);
  FreeAllRenderItems();
  // Being on a floor takes the outline out of the foundation case. The plain-colours setting then
  // decides between off-white without any material and, once it is cleared further down, the
  // framing cap material.
  loose->layer = floor();
  settings()->PlainFramingColours = 1;
  BuildOutlineSolid3D(loose);
  ASSERT_NE(RenderItemList, nullptr);
  EXPECT_EQ(RenderItemList->colour2.green, 0xE4E4);
  EXPECT_EQ(RenderItemList->look1.materialId, 0);
  EXPECT_EQ(RenderItemList->look1.materialRef, nullptr);
  FreeAllRenderItems();
  settings()->PlainFramingColours = 0;
  BuildOutlineSolid3D(loose);
  EXPECT_EQ(RenderItemList->look2.materialId, kFramingCapMaterial);
  settings()->FramingPhase = 0;
}

TEST_F(OutlineSolidTest, MeshPartsBecomeRoleSixItemsWithScaledNormals) {
  ObjectRecord* group = Make(ObjectKind::Group, {}, 0, false);
  loose_.push_back(group);
  MeshPart* part = MakeTriangleMeshGroup(group, {0, 0, 0, 100, 0, 0, 0, 0, 100});
  if (!GetMesh(group)) GTEST_SKIP() << "meshes are kept elsewhere";
  BuildMeshRenderItems3D(group);
  ASSERT_EQ(CountRenderItems(), 1);
  EXPECT_EQ(RenderItemList->role, RenderRole::kFlatFace);
  // As with the wall body, the item's kind is the object's subtype and not its kind of 1000.
  EXPECT_EQ(RenderItemList->kind, 194);
  const float* n = part->normals;
  // The triangle lies flat in y, so a unit normal would be (0, 1, 0) or its opposite with a sum of
  // 1, which is above the bound; only a normal that has been shortened passes.
  EXPECT_LE(std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]), 0.99f + 1e-4f);
  // Normals are three floats per corner, so this compares x of the first and third corners.
  EXPECT_EQ(n[0], n[6]);
}

}  // namespace

namespace {

// A panel's face part is built with the panel as its parent: its item is still an image panel's.
TEST_F(OutlineSolidTest, ImagePanelFaceItemsTakeTheImagePanelRole) {
  ObjectRecord* panel = Make(ObjectKind::ImagePanel, {}, 0, false);
  loose_.push_back(panel);
  ObjectRecord* face = Rows(ObjectKind::ImagePanelFace, 2, 0, 2);
  face->parent = panel;
  // The panel is the object being rebuilt while its face is the current host, so the role has to
  // be found although the outline passed in is not itself the panel.
  CurrentRebuildObject = panel;
  CurrentHostObject = face;
  BuildOutlineSolid3D(face);
  CurrentRebuildObject = CurrentHostObject = nullptr;
  // The link is undone before TearDown frees the panel and the face one after the other.
  face->parent = nullptr;
  const std::vector<RenderItem*> items = Items();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(Role(items, RenderRole::kImagePanel), 1);
}

}  // namespace
