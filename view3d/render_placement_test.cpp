/*
 * Checks the y that PlaceRenderItem and PlacePropertyLineItem leave on an item's vertices. The
 * fixture lays a small terrain grid; a test then makes an object, builds an item, places it and
 * compares the vertices. y decreases upwards, so a lift shows as a smaller y, and ground 30 high
 * reads as -30. A set floatFlag on the object makes items follow the terrain, except property
 * lines; otherwise the base height is subtracted. Placing does not take the item over, so the
 * tests free it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "core/testing/object_fixture.h"
#include "core/text/units.h"
#include "view3d/render_items.h"
#include "view3d/terrain_heights.h"
#include "view3d/testing/render_item_fixture.h"

namespace {

class PlacementTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    DesignSettings* s = settings();
    // The extent and spacing come before the allocation: 20 across at a spacing of 10 gives grid
    // points at 0, 10 and 20 on both axes, which the three rows of three heights fill.
    s->planTop = s->planLeft = 0.0f;
    s->planBottom = s->planRight = 20.0f;
    s->terrainGridValue = 10.0f;
    ASSERT_TRUE(AllocateTerrainGrid());
    // The heights are symmetric about the diagonal, so a point reads the same whichever axis the
    // rows run along.
    SetTerrainGrid({{0, 10, 20}, {10, 30, 40}, {20, 40, 60}});
  }
  void TearDown() override {
    // The grid goes before the base fixture takes down the design it was made for.
    FreeTerrainGrid();
    ObjectTest::TearDown();
  }
  float ToPlan(float v) const { return DesignToPlanPoints(v, settings(), 0); }
  // An item of the kind with vertices spread over the terrain's cells, all at y = -2.
  RenderItem* SpreadItem(int16_t kind) {
    return ItemWithFace(kind, {{2, -2, 3}, {15, -2, 5}, {10, -2, 10}, {18, -2, 17}});
  }
};

TEST_F(PlacementTest, PathwayIsDrapedSixAboveTheGroundAtEveryVertex) {
  ObjectRecord* path = Make(ObjectKind::Pathway, {{0, 0, 0}, {10, 0, 0}});
  path->floatFlag = 1;
  RenderItem* item = SpreadItem(ObjectKind::Pathway);
  PlaceRenderItem(item, path);
  for (const OutlineVertex& v : Vertices(item)) EXPECT_FLOAT_EQ(v.y, GetTerrainHeightAt(v.x, v.z) - 6) << v.x;
  // The ground here reads as -30, and the drape takes off 6 more. The vertex's own y of -2 is
  // overwritten, not added to.
  EXPECT_FLOAT_EQ(Vertices(item)[2].y, -36.0f);  // on grid point (1, 1), 30 high
  FreeRenderItem(item);
}

TEST_F(PlacementTest, TerrainFollowingItemsByKind) {
  // One plant object serves all the items: with floatFlag set, the branch is chosen by the item's
  // kind, not the object's.
  ObjectRecord* lot = Make(ObjectKind::Plant, {{0, 0, 0}});
  lot->floatFlag = 1;
  // Kinds kept as built.
  for (int16_t kind : {ObjectKind::ModellerPart, ObjectKind::Edging, ObjectKind::Slab}) {
    RenderItem* item = SpreadItem(kind);
    PlaceRenderItem(item, lot);
    for (const OutlineVertex& v : Vertices(item)) EXPECT_EQ(v.y, -2.0f) << kind;
    FreeRenderItem(item);
  }
  // Others stand on the highest ground point under them: (18, 17) is the highest, at about 52.
  RenderItem* item = SpreadItem(ObjectKind::Plant);
  PlaceRenderItem(item, lot);
  const float highest = GetTerrainHeightAt(18, 17);
  // The whole item moves by one amount, so its own shape is kept: the -2 stays in the sum, unlike
  // with a draped pathway.
  for (const OutlineVertex& v : Vertices(item)) EXPECT_FLOAT_EQ(v.y, -2.0f + highest);
  FreeRenderItem(item);
}

TEST_F(PlacementTest, ItemsOffTheTerrainAreLiftedByTheirBaseHeight) {
  ObjectRecord* floorSlab = Make(ObjectKind::Floor, {{0, 0, 0}});
  floorSlab->elevation = 12.0f;
  RenderItem* item = SpreadItem(ObjectKind::Floor);
  PlaceRenderItem(item, floorSlab);
  // Without floatFlag the terrain is not read; the elevation is converted to plan units and
  // subtracted from each y.
  for (const OutlineVertex& v : Vertices(item)) EXPECT_FLOAT_EQ(v.y, -2.0f - ToPlan(12.0f));
  FreeRenderItem(item);
}

TEST_F(PlacementTest, WallItemsByTheirHost) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  // The wall's 5 differs from the item's 3 so that the cases show which elevation was used: only
  // the offset top on a wall body host adds the wall's own.
  wall->elevation = 5.0f;
  ObjectRecord* accessory = Make(ObjectKind::WallAccessory, {}, 0, false);
  auto* opening = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  opening->height = 7.0f;
  accessory->kindData = opening;
  ObjectRecord* other = Make(ObjectKind::WallBodyClosed, {}, 0, false);
  struct Case {
    const char* what;
    ObjectRecord* host;
    int16_t role, kind;
    float base;
  };
  // The opening's height of 7 is taken off as it stands, without conversion to plan units. The
  // third case has the offset-top role but no host, so it falls back to the item's elevation
  // alone.
  const Case cases[] = {
      {"accessory host", accessory, 0, 1, ToPlan(3.0f) - 7.0f},
      {"offset top of a wall body", other, RenderRole::kWallOffsetTop, ObjectKind::WallBodyClosed, ToPlan(3.0f + 5.0f)},
      {"offset top without host", nullptr, RenderRole::kWallOffsetTop, ObjectKind::WallBodyClosed, ToPlan(3.0f)},
      {"other host", other, 0, 1, ToPlan(3.0f)},
  };
  for (const Case& c : cases) {
    RenderItem* item = ItemWithFace(c.kind, {{1, 0, 1}});
    item->role = c.role;
    item->host = c.host;
    item->elevation = 3.0f;
    PlaceRenderItem(item, wall);
    // The vertex starts at y = 0, so what is left is the base height negated.
    EXPECT_FLOAT_EQ(item->faces->vertices[0].y, -c.base) << c.what;
    FreeRenderItem(item);
  }
  FreeObject(accessory);
  FreeObject(other);
}

TEST_F(PlacementTest, MembersOfHostLiftedGroupsAddTheirHostsElevation) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  group->subtype = 170;
  group->elevation = 2.0f;
  ObjectRecord* member = Make(ObjectKind::Floor, {}, 0, false);
  // The items are placed through the member, but the outermost group supplies the subtype and the
  // elevation of 2.
  AppendChildObject(member, group);
  ObjectRecord* host = Make(ObjectKind::Floor, {}, 0, false);
  host->elevation = 4.0f;
  struct Case {
    int16_t kind;
    int32_t subtype;
    float base;
  };
  // Most hosts here add their 4 to the group's 2. A closed wall body does so for subtype 174,
  // which is within 173 to 176, but not for 140. An excavation replaces the group's height instead
  // of adding to it, and a roof contributes nothing.
  const Case cases[] = {
      {ObjectKind::Floor, 0, ToPlan(2.0f) + ToPlan(4.0f)},
      {ObjectKind::DeckEdgeFace, 0, ToPlan(2.0f) + ToPlan(4.0f)},
      {ObjectKind::WallBodyClosed, 174, ToPlan(2.0f) + ToPlan(4.0f)},
      {ObjectKind::WallBodyClosed, 140, ToPlan(2.0f)},
      {ObjectKind::Excavation, 0, ToPlan(4.0f)},
      {ObjectKind::Roof, 0, ToPlan(2.0f)},
  };
  for (const Case& c : cases) {
    host->kind = c.kind;
    host->subtype = c.subtype;
    RenderItem* item = ItemWithFace(1, {{1, 0, 1}});
    item->host = host;
    PlaceRenderItem(item, member);
    EXPECT_FLOAT_EQ(item->faces->vertices[0].y, -c.base) << c.kind << "/" << c.subtype;
    FreeRenderItem(item);
  }
  // The last case left the host a roof; it gets back the kind it was made with before it is freed.
  host->kind = ObjectKind::Floor;
  FreeObject(host);

  // A custom-ceiling group adds the elevation of the object its part refers to.
  group->subtype = 185;
  ObjectRecord* linked = Make(ObjectKind::Floor, {}, 0, false);
  linked->elevation = 9.0f;
  ObjectRecord* part = Make(ObjectKind::Floor, {}, 0, false);
  part->kindPointer = linked;
  RenderItem* item = ItemWithFace(1, {{1, 0, 1}});
  item->host = part;
  PlaceRenderItem(item, member);
  EXPECT_FLOAT_EQ(item->faces->vertices[0].y, -(ToPlan(2.0f) + ToPlan(9.0f)));
  FreeRenderItem(item);
  // The link is cleared first, so the part no longer refers to the linked object, which has its
  // own free below.
  part->kindPointer = nullptr;
  FreeObject(part);
  FreeObject(linked);
}

TEST_F(PlacementTest, PropertyLineWithoutSlopeObjectLiesAtMinusThree) {
  ObjectRecord* line = Make(ObjectKind::PropertyLine, {{0, 0, 0}});
  line->floatFlag = 1;  // property lines ignore the terrain
  RenderItem* item = SpreadItem(ObjectKind::PropertyLine);
  PlaceRenderItem(item, line);
  for (const OutlineVertex& v : Vertices(item)) EXPECT_EQ(v.y, -3.0f);
  FreeRenderItem(item);
}

TEST_F(PlacementTest, PropertyLineLiesOnThePlaneOfTheFirstSlopeObject) {
  // A slope falling along +x at 45 degrees from (0, 0).
  ObjectRecord* slope = Make(ObjectKind::SlopeLot, {{0, 0, 0}, {100, 0, 0}});
  // The angle is in degrees, kept as the bits of a float in an integer field.
  slope->firstPoint->values[0] = std::bit_cast<int32_t>(45.0f);
  // At 45 degrees the plane's height is -x. So x = 10 gives -10 and y = 7, x = -20 gives 20 and y
  // = -23, and z has no effect. At x = 20000 the height is out of range and the vertex is left
  // alone.
  RenderItem* item = ItemWithFace(ObjectKind::PropertyLine, {{0, 0, 0}, {10, 0, 7}, {-20, 0, 0}, {20000, 5, 0}});
  PlacePropertyLineItem(item);
  const std::vector<OutlineVertex> v = Vertices(item);
  EXPECT_NEAR(v[0].y, -3.0f, 1e-3);
  EXPECT_NEAR(v[1].y, -(-10.0f + 3.0f), 1e-2);  // 10 along the fall: 10 lower
  EXPECT_NEAR(v[2].y, -(20.0f + 3.0f), 1e-2);
  EXPECT_EQ(v[3].y, 5.0f);  // beyond the strict bound of 10000: kept
  FreeRenderItem(item);
}

}  // namespace
