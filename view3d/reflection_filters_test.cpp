/*
 * Checks the mirror table, the channel blend and the drawing filters on small hand-built records.
 * The first fixture converts expected planes through its own Dtp, so they follow the scale of the
 * settings in use. The filter fixture sets the global pass flags, MirrorObject, MirrorPart and
 * MirrorPlane directly and asks the filters about bare render items, with no drawing involved. Its
 * teardown puts the flags and pointers back before the base class cleans up.
 */
#include "view3d/reflection_filters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/records/group.h"
#include "core/geometry/mesh.h"
#include "core/testing/object_fixture.h"
#include "core/text/units.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"

namespace {

class MirrorTableTest : public ObjectTest {
 protected:
  float Dtp(float v) const { return DesignToPlanPoints(v, settings(), 0); }
  ObjectRecord* Flat(int16_t kind, float reflectivity) {
    ObjectRecord* o = Make(kind, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
    SetObjectReflectivity(o, reflectivity);
    return o;
  }
};

TEST_F(MirrorTableTest, WallsFloorsAndDecks) {
  MirrorSpec m;
  ObjectRecord* wall = Flat(ObjectKind::Wall, 100);
  wall->elevation = 10;
  wall->kindValues[2] = 12;
  ASSERT_TRUE(ObjectMirror(wall, settings(), &m));
  EXPECT_FLOAT_EQ(m.plane, -Dtp(22));
  EXPECT_FLOAT_EQ(m.blend, 0.5f) << "a reflectivity of 100 blends half";
  wall->interiorFlag = 1;
  EXPECT_FALSE(ObjectMirror(wall, settings(), &m)) << "an interior wall";
  // The flag is cleared first so that the missing depth alone causes the refusal.
  wall->interiorFlag = 0, wall->kindValues[2] = 0;
  EXPECT_FALSE(ObjectMirror(wall, settings(), &m)) << "a wall without floor depth";

  ObjectRecord* floor = Flat(ObjectKind::Floor, 40);
  // No elevation is set, so the plane comes from this value alone; the blend is 40 / 200 = 0.2.
  floor->kindValues[2] = 6;
  ASSERT_TRUE(ObjectMirror(floor, settings(), &m));
  EXPECT_FLOAT_EQ(m.plane, -Dtp(6));
  EXPECT_FLOAT_EQ(m.blend, 0.2f);
  floor->firstPoint->position[1] = -1;
  ASSERT_TRUE(ObjectMirror(floor, settings(), &m));
  EXPECT_FLOAT_EQ(m.plane, -Dtp(6) + 1) << "a first point at exactly -1 moves the plane by 1";
  SetObjectReflectivity(floor, 0);
  EXPECT_FALSE(ObjectMirror(floor, settings(), &m));

  ObjectRecord* deck = Flat(ObjectKind::Deck, 60);
  deck->elevation = 4, deck->kindValues[0] = 30;
  ASSERT_TRUE(ObjectMirror(deck, settings(), &m));
  EXPECT_FLOAT_EQ(m.plane, -Dtp(34));
  EXPECT_FALSE(ObjectMirror(Flat(ObjectKind::Roof, 100), settings(), &m)) << "not a mirror kind";
}

TEST_F(MirrorTableTest, ModelledPartsSlabsAndMeshParts) {
  MirrorSpec m;
  // A capped, closed part of two rows: the top row lies flat at its lowest height.
  ObjectRecord* part = Make(ObjectKind::ModellerPart, {{0, -40, 0}, {50, -40, 0}, {50, -40, 50},
                                                       {0, 0, 0}, {50, -3, 0}, {50, 0, 50}}, 1);
  // Six points in two rows make three per row. The lowest stored height is -40, which the first
  // row holds throughout, so the uneven second row is not tested for flatness.
  part->rows = 2;
  SetObjectReflectivity(part, 100);
  part->facingFlag = 0;
  EXPECT_FALSE(ObjectMirror(part, settings(), &m)) << "without its cap flag";
  part->facingFlag = 1;
  part->elevation = 8;
  ASSERT_TRUE(ObjectMirror(part, settings(), &m));
  EXPECT_FLOAT_EQ(m.plane, -40 - Dtp(8)) << "its own elevation, outside any group";
  // The minimum becomes -45 but the rest of that row stays at -40, and the second row is near 0,
  // so neither row is level with it.
  part->firstPoint->next->position[1] = -45;
  EXPECT_FALSE(ObjectMirror(part, settings(), &m)) << "no row lies flat at the lowest height";

  ObjectRecord* group = Make(ObjectKind::Group, {}, 0);
  ObjectRecord* slab = Make(ObjectKind::Slab, {{0, -2, 0}, {10, -2, 0}, {10, -2, 10}}, 1, false);
  AppendChildObject(slab, group);
  slab->subtype = 4023;
  slab->kindValues[2] = 4;
  group->elevation = 20;
  EXPECT_FALSE(ObjectMirror(slab, settings(), &m)) << "the group does not reflect";
  SetObjectReflectivity(group, 50);
  ASSERT_TRUE(ObjectMirror(slab, settings(), &m));
  // Three heights add up: minus the converted 4, the first point's -2 as stored, and minus the
  // group's converted 20.
  EXPECT_FLOAT_EQ(m.plane, -Dtp(4) - 2 - Dtp(20));
  EXPECT_FLOAT_EQ(m.blend, 0.25f);

  ObjectRecord* mesh = Make(ObjectKind::Group, {}, 0);
  mesh->subtype = 194;
  mesh->elevation = 12;
  MeshPart* flat = CreateMeshPart(3);
  for (int i = 0; i < 3; ++i) flat->positions[3 * i + 1] = -30;
  SetMeshPartReflectivity(flat, 100);
  ASSERT_TRUE(MeshPartMirror(mesh, flat, settings(), &m));
  EXPECT_FLOAT_EQ(m.plane, -30 - Dtp(12));
  // Index 7 is the y of the third vertex, 3 * 2 + 1.
  flat->positions[7] = -31;
  EXPECT_FALSE(MeshPartMirror(mesh, flat, settings(), &m)) << "one vertex at another height";
  MeshPart* none = CreateMeshPart(0);
  SetMeshPartReflectivity(none, 100);
  EXPECT_FALSE(MeshPartMirror(mesh, none, settings(), &m)) << "no vertex";
  FreeMeshPart(flat);
  FreeMeshPart(none);
}

TEST(ReflectionBlend, TruncatesWithinTheChannel) {
  EXPECT_EQ(BlendReflectionChannel(100, 200, 0.5f), 150);
  // 0.5 * 200 + 0.5 * 101 is 150.5, which rounding half up would have made 151.
  EXPECT_EQ(BlendReflectionChannel(101, 200, 0.5f), 150) << "truncated";
  EXPECT_EQ(BlendReflectionChannel(255, 255, 0.5f), 255);
  EXPECT_EQ(BlendReflectionChannel(40, 250, 0.0f), 40);
  EXPECT_EQ(BlendReflectionChannel(40, 250, 1.0f), 250);
}

// The filters over the passes: what each of a mirror's three drawings takes of the mirror's own
// items and of everything else, and which faces lie above the plane.
class ReflectionFilterTest : public ObjectTest {
 protected:
  // The flags and pointers are globals, so a value left behind would steer the filters in later
  // tests, and MirrorObject would still point at a record of this test.
  void TearDown() override {
    ReflectionPassActive = MirrorRenderActive = MirrorOnlyDepthPass = SceneWithoutMirrorPass = 0;
    MirrorObject = nullptr;
    MirrorPart = nullptr;
    for (RenderItem* item : items_) std::free(item);
    ObjectTest::TearDown();
  }
  // calloc zeroes the item, so members not named here start as 0 or null. It must be given back
  // with free, which TearDown does.
  RenderItem* Item(ObjectRecord* owner, int16_t kind, int16_t hostKind = 0) {
    auto* item = static_cast<RenderItem*>(std::calloc(1, sizeof(RenderItem)));
    item->owner = owner, item->kind = kind, item->hostKind = hostKind;
    items_.push_back(item);
    return item;
  }
  enum Pass { kNone, kMirrored, kMirrorOnly, kScene };
  // Sets at most one drawing flag and always turns the reflection pass on, so kNone means a pass
  // with no drawing chosen, not the absence of a pass.
  static void Set(Pass p) {
    ReflectionPassActive = 1;
    MirrorRenderActive = p == kMirrored;
    MirrorOnlyDepthPass = p == kMirrorOnly;
    SceneWithoutMirrorPass = p == kScene;
  }
  std::vector<RenderItem*> items_;
};

TEST_F(ReflectionFilterTest, ItemsByPassAndMirrorKind) {
  ObjectRecord* wall = Make(ObjectKind::Wall, {{0, 0, 0}, {10, 0, 0}});
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {10, 0, 0}});
  ObjectRecord* floor = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}});
  ObjectRecord* other = Make(ObjectKind::Wall, {{0, 0, 50}, {10, 0, 50}});
  struct Case {
    ObjectRecord* mirror;
    Pass pass;
    ObjectRecord* owner;
    int16_t kind;
    bool drawn;
  };
  // The wall's kind 36 item is drawn for the mirror's depth and left out of the scene, and its
  // kind 12 item the other way round. The deck keeps its kind 39 item in both the mirrored drawing
  // and the scene. kNone answers as kScene does for the floor, since neither sets a flag the item
  // filter reads.
  const Case cases[] = {
      {wall, kMirrored, other, 12, true},     {wall, kMirrored, wall, 12, true},
      {floor, kMirrored, floor, 13, false},   {deck, kMirrored, deck, 39, true},
      {deck, kMirrored, deck, 51, false},     {wall, kMirrorOnly, other, 36, false},
      {wall, kMirrorOnly, wall, 36, true},    {wall, kMirrorOnly, wall, 12, false},
      {floor, kMirrorOnly, floor, 13, true},  {wall, kScene, wall, 36, false},
      {wall, kScene, wall, 12, true},         {deck, kScene, deck, 39, true},
      {deck, kScene, deck, 52, false},        {floor, kScene, floor, 13, false},
      {floor, kScene, other, 12, true},       {floor, kNone, floor, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mirror " << c.mirror->kind << " pass " << c.pass << " kind " << c.kind);
    Set(c.pass);
    MirrorObject = c.mirror;
    EXPECT_EQ(ShouldDrawItemInReflection(Item(c.owner, c.kind)), c.drawn);
  }
  Set(kMirrorOnly);
  ObjectRecord* slab = Make(ObjectKind::Slab, {{0, 0, 0}, {10, 0, 0}});
  MirrorObject = slab;
  EXPECT_TRUE(ShouldDrawItemInReflection(Item(slab, 136)));
  EXPECT_FALSE(ShouldDrawItemInReflection(Item(slab, 136, 139))) << "host kind 139";
  ReflectionPassActive = 0;
  // The inactive pass is checked before the item, so null is accepted here but refused once a pass
  // runs.
  EXPECT_TRUE(ShouldDrawItemInReflection(nullptr)) << "no pass: everything";
  Set(kScene);
  EXPECT_FALSE(ShouldDrawItemInReflection(nullptr));
  EXPECT_FALSE(ShouldDrawItemInReflection(Item(nullptr, 12))) << "no owning object";
}

TEST_F(ReflectionFilterTest, FacesAndMeshTrianglesAgainstThePlane) {
  ObjectRecord* owner = Make(ObjectKind::ModellerPart, {{0, 0, 0}, {10, 0, 0}});
  std::vector<OutlineVertex> v(3);
  RenderFace face{};
  face.vertices = v.data();
  face.count = 3;
  const auto heights = [&](float a, float b, float c) { v[0].y = a, v[1].y = b, v[2].y = c; };
  // Heights are negative upwards, so -25 is above this plane and -10 below it.
  MirrorPlane = -20;
  RenderItem* part = Item(owner, ObjectKind::ModellerPart);
  RenderItem* deck = Item(owner, ObjectKind::Deck);
  Set(kMirrored);
  // -20.0005 + 0.001 is -19.9995, which is not less than -20.
  heights(-10, -15, -20.0005f);
  EXPECT_FALSE(IsFaceInReflectionRange(part, &face)) << "nothing above the plane by more than 0.001";
  heights(-10, -25, -10);
  EXPECT_TRUE(IsFaceInReflectionRange(part, &face));
  Set(kMirrorOnly);
  // -20.3 and -19.8 both round to -20, so this relies on the profile not asking for exact heights.
  heights(-20.3f, -19.8f, -20);
  EXPECT_TRUE(IsFaceInReflectionRange(part, &face)) << "a modelled part's face at the plane, rounded";
  heights(-20, -21, -20);
  EXPECT_FALSE(IsFaceInReflectionRange(part, &face));
  heights(-30, -25, -20);
  EXPECT_TRUE(IsFaceInReflectionRange(deck, &face)) << "a deck's face at or above the plane";
  heights(-30, -10, -20);
  EXPECT_FALSE(IsFaceInReflectionRange(deck, &face));
  Set(kScene);
  EXPECT_TRUE(IsFaceInReflectionRange(deck, &face));

  ObjectRecord* group = Make(ObjectKind::Group, {}, 0);
  MeshPart* mesh = CreateMeshPart(3);
  // The group's elevation is left unset, so the stored y values are compared with the plane as
  // they are.
  RenderItem* meshItem = Item(group, 194);
  for (int i = 0; i < 3; ++i) mesh->positions[3 * i + 1] = -20;
  Set(kMirrorOnly);
  EXPECT_TRUE(IsMeshTriangleInReflectionRange(meshItem, mesh, 0));
  // Index 4 is the second vertex's y. One unit off fails the exact depth match, yet -21 + 0.001 is
  // less than -20, so the same triangle is reflected below.
  mesh->positions[4] = -21;
  EXPECT_FALSE(IsMeshTriangleInReflectionRange(meshItem, mesh, 0));
  Set(kMirrored);
  EXPECT_TRUE(IsMeshTriangleInReflectionRange(meshItem, mesh, 0)) << "one vertex above";
  mesh->positions[4] = -20;
  EXPECT_FALSE(IsMeshTriangleInReflectionRange(meshItem, mesh, 0));
  // From here whole parts are filtered by identity with MirrorPart; heights play no role.
  MirrorPart = mesh;
  EXPECT_FALSE(ShouldDrawMeshPartInReflection(mesh));
  Set(kMirrorOnly);
  EXPECT_TRUE(ShouldDrawMeshPartInReflection(mesh));
  MeshPart* another = CreateMeshPart(3);
  EXPECT_FALSE(ShouldDrawMeshPartInReflection(another));
  ReflectionPassActive = 0;
  EXPECT_TRUE(ShouldDrawMeshPartInReflection(another));
  FreeMeshPart(mesh);
  FreeMeshPart(another);
}

}  // namespace
