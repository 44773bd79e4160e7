#include "builders/wall_fixtures.h"

#include "builders/door_window_model.h"
#include "builders/fixture_symbols.h"
#include "builders/opening_parts.h"
#include "builders/testing/opening_fixture.h"
#include "core/program/model_events.h"
#include "core/kinds/symbol_templates.h"

#include <cmath>
#include <vector>

namespace {

constexpr int16_t kBasin = 90;

// Symbol templates made for the test: a holder per sub-kind whose first part is a rectangle from
// x -30 to 30 and z 0 to 30 at floor height (a bath 60 long and 30 deep, its back edge on z = 0),
// with a child part along the back edge, 10 higher.
class WallFixtureTest : public OpeningPartsTest {
 protected:
  void TearDown() override {
    ClearSymbolTemplates();
    for (ObjectRecord* holder : holders_) FreeObject(holder);
    OpeningPartsTest::TearDown();
  }
  ObjectRecord* Template(int16_t key) {
    ObjectRecord* holder = Make(ObjectKind::Group, {}, 0, false);
    ObjectRecord* part = Make(ObjectKind::ClosedPolygon, {{-30, 0, 0}, {30, 0, 0}, {30, 0, 30}, {-30, 0, 30}}, 1, false);
    part->material1 = 5;
    // The child's handles lie at its open ends, where they bend no edge (and so leave the extents).
    ObjectRecord* child = Make(ObjectKind::OpenPolyline, {{-30, -10, 0}, {30, -10, 0}}, 0, false);
    child->firstPoint->inHandle[0] = 1;
    child->firstPoint->next->outHandle[2] = 2;
    AppendChildObject(child, part);
    AppendChildObject(part, holder);
    RegisterSymbolTemplate(key, holder);
    holders_.push_back(holder);
    return holder;
  }
  ObjectRecord* Fixture(int32_t subKind, uint8_t flip = 0) { return MakeWallFixture(subKind, flip); }
  static std::vector<ObjectRecord*> SymbolParts(const ObjectRecord* f) {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* p = f->secondChild; p; p = p->next) v.push_back(p);
    return v;
  }

 private:
  std::vector<ObjectRecord*> holders_;
};

TEST_F(WallFixtureTest, SymbolPartsAreFlatCopiesMovedByTheOffset) {
  Template(kBasin);
  ObjectRecord* f = Fixture(kBasin);
  int repaints = 0;
  static int* counter;
  counter = &repaints;
  TheModelEvents().objectsChanged = [](ObjectRecord*, uint32_t what) {
    if (what & kChangeRepaintPlan) ++*counter;
  };
  const float offset[2] = {5, 7};
  AddFixtureSymbolParts(f, kBasin, offset);
  AddFixtureSymbolParts(f, 91, offset);   // no template: nothing added
  AddFixtureSymbolParts(f, kBasin, nullptr);
  ResetModelEvents();
  EXPECT_EQ(repaints, 2);
  const std::vector<ObjectRecord*> parts = SymbolParts(f);
  ASSERT_EQ(parts.size(), 2u);
  for (const ObjectRecord* p : parts) {
    EXPECT_EQ(p->kind, 111);
    EXPECT_EQ(p->parent, f);
    EXPECT_EQ(p->firstChild, nullptr);
    for (const OutlinePoint* q = p->firstPoint; q; q = q->next) EXPECT_EQ(q->selected, 0);
  }
  ExpectNear(Positions(parts[0])[2], {35, 0, 37}, "part");
  ExpectNear(Positions(parts[1])[0], {-25, -10, 7}, "part child");
  EXPECT_EQ(parts[0]->material1, 5);
}

TEST_F(WallFixtureTest, ABathIsStretchedTurnedAndSetAgainstTheWallFace) {
  // The wall runs along +z; the fixture's own side is -x. The wall is 12 thick, so the bath's
  // back stands 6.1 off the wall line; it is lowered by the floor depth 2 and its elevation 10.
  Template(ObjectKind::Bath);
  for (uint8_t flip : {0, 1}) {
    SCOPED_TRACE(flip);
    ObjectRecord* f = Fixture(ObjectKind::Bath, flip);
    BuildDoorWindowModel(f);
    const std::vector<ObjectRecord*> parts = SymbolParts(f);
    ASSERT_EQ(parts.size(), 2u);
    // Template (x, z) becomes 1.2 times as large, its x along the wall, its z away from it.
    const float side = flip ? 1.0f : -1.0f;
    auto placed = [&](float x, float y, float z) {
      return XYZ{side * (6.1f + 1.2f * z), y - 12, 100 - side * 1.2f * x};
    };
    const std::vector<XYZ> body = Positions(parts[0]);
    ExpectNear(body[0], placed(-30, 0, 0), "first corner");
    ExpectNear(body[2], placed(30, 0, 30), "far corner");
    ExpectNear(Positions(parts[1])[1], placed(30, -10, 0), "child");
    // Handles are stretched and turned too: in (1, 0, 0) and out (0, 0, 2).
    const OutlinePoint* p = parts[1]->firstPoint;
    EXPECT_NEAR(p->inHandle[0], 0, 0.001);
    EXPECT_NEAR(p->inHandle[2], -side * 1.2f, 0.001);
    EXPECT_NEAR(p->next->outHandle[0], side * 2.4f, 0.001);
    EXPECT_NEAR(p->next->outHandle[2], 0, 0.001);
    EXPECT_NEAR(parts[0]->box[0], -12, 0.001);
  }
}

TEST_F(WallFixtureTest, PlacingAgainKeepsTheLooksAndGivesTheSameParts) {
  Template(ObjectKind::Bath);
  ObjectRecord* f = Fixture(ObjectKind::Bath);
  BuildDoorWindowModel(f);
  ObjectRecord* first = SymbolParts(f)[0];
  first->material1 = 777;
  first->material5 = 778;
  first->fillColour = {1, 2, 3};
  first->colour4 = {4, 5, 6};
  first->valuePairs[4] = {44, 45};
  first->firstPoint->materials[1] = 888;
  first->firstPoint->colourA = {7, 8, 9};
  first->firstPoint->valuePairs[1] = {31, 32};
  const std::vector<XYZ> before = Positions(first);
  BuildDoorWindowModel(f);
  const std::vector<ObjectRecord*> parts = SymbolParts(f);
  ASSERT_EQ(parts.size(), 2u);
  const ObjectRecord* again = parts[0];
  EXPECT_EQ(again->material1, 777);
  EXPECT_EQ(again->material5, 778);
  EXPECT_EQ(again->fillColour.blue, 3);
  EXPECT_EQ(again->colour4.red, 4);
  EXPECT_EQ(again->valuePairs[4].second, 45);
  EXPECT_EQ(again->firstPoint->materials[1], 888);
  EXPECT_EQ(again->firstPoint->colourA.green, 8);
  EXPECT_EQ(again->firstPoint->valuePairs[1].first, 31);
  EXPECT_EQ(again->firstPoint->next->materials[1], 0);
  const std::vector<XYZ> after = Positions(again);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) ExpectNear(after[i], before[i], "point");
}

TEST_F(WallFixtureTest, OnlyBathsSpasAndShowersAreStretched) {
  Template(kBasin);
  ObjectRecord* f = Fixture(kBasin);
  BuildDoorWindowModel(f);
  // 60 along the wall whatever the width: from z 70 to 130, 30 out from the face.
  const std::vector<XYZ> body = Positions(SymbolParts(f)[0]);
  ExpectNear(body[0], {-6.1f, -12, 70}, "first corner");
  ExpectNear(body[2], {-36.1f, -12, 130}, "far corner");
}

TEST_F(WallFixtureTest, WithoutWallPointsOrParentTheTemplateKeepsItsPlace) {
  Template(kBasin);
  ObjectRecord* f = Fixture(kBasin);
  Opening(f)->hostPointB = nullptr;
  BuildDoorWindowModel(f);
  // Only lowered by the floor depth and the elevation.
  ExpectNear(Positions(SymbolParts(f)[0])[2], {30, -12, 30}, "heights only");
  ObjectRecord* loose = Fixture(kBasin);
  UnlinkObject(loose);
  loose->parent = nullptr;
  BuildDoorWindowModel(loose);
  ExpectNear(Positions(SymbolParts(loose)[0])[2], {30, 0, 30}, "as the template");
  FreeObject(loose);
}

TEST_F(WallFixtureTest, AFlatTemplateOfABathStaysFinite) {
  ObjectRecord* holder = Make(ObjectKind::Group, {}, 0, false);
  ObjectRecord* line = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {0, 0, 0}}, 0, false);
  AppendChildObject(line, holder);
  RegisterSymbolTemplate(ObjectKind::Shower, holder);
  ObjectRecord* f = Fixture(ObjectKind::Shower);
  BuildDoorWindowModel(f);
  for (const XYZ& p : Positions(SymbolParts(f)[0])) {
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.z));
  }
  ClearSymbolTemplates();
  FreeObject(holder);
}

TEST_F(WallFixtureTest, AWallDimensionKeepsItsParts) {
  Template(138);
  ObjectRecord* f = Fixture(138);
  f->secondChild = CreateOpeningPart(f, 111, 1);
  ObjectRecord* kept = f->secondChild;
  BuildDoorWindowModel(f);
  EXPECT_EQ(f->secondChild, kept);
  EXPECT_EQ(kept->next, nullptr);
}

// The accessory on a wall along x: 36 wide, 48 high at 30, hung 3 (6 plan units) off the face of
// a wall 12 thick, so 12 out of the wall line.
class AccessoryFaceTest : public OpeningPartsTest {
 protected:
  ObjectRecord* Accessory(uint8_t flip) {
    ObjectRecord* a = MakeOpening(ObjectKind::WallAccessory, 0, {0, 0, 0}, {36, 0, 0}, 48, 30);
    Opening(a)->swingOrOffset = 3;
    Opening(a)->flip = flip;
    a->material2 = 4321;
    a->colour2 = {11, 12, 13};
    a->valuePairs[0] = {70, 80};
    return a;
  }
};

TEST_F(AccessoryFaceTest, TheFaceHangsOffTheWallOnItsSide) {
  const float sill = -32, head = -80;
  const struct {
    uint8_t flip;
    std::vector<XYZ> points;
  } cases[] = {{0, {{36, sill, 12}, {0, sill, 12}, {36, head, 12}, {0, head, 12}}},
               {1, {{0, sill, -12}, {36, sill, -12}, {0, head, -12}, {36, head, -12}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flip);
    ObjectRecord* a = Accessory(c.flip);
    BuildDoorWindowModel(a);
    const std::vector<ObjectRecord*> parts = Parts(a);
    ASSERT_EQ(parts.size(), 1u);
    const ObjectRecord* face = parts[0];
    EXPECT_EQ(face->kind, 18);
    EXPECT_EQ(face->closed, 0);
    EXPECT_EQ(face->rows, 2);
    EXPECT_EQ(face->facingFlag, 0);
    EXPECT_EQ(face->material2, 4321);
    EXPECT_EQ(face->material3, 4321);
    EXPECT_EQ(face->colour3.blue, 13);
    EXPECT_EQ(face->valuePairs[1].first, 70);
    const std::vector<XYZ> got = Positions(face);
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i) ExpectNear(got[i], c.points[i], "corner");
    for (const OutlinePoint* q = face->firstPoint; q; q = q->next) {
      EXPECT_EQ(q->materials[0], 4321);
      EXPECT_EQ(q->materials[1], 4321);
      EXPECT_EQ(q->colourB.red, 11);
      EXPECT_EQ(q->valuePairs[0].second, 80);
    }
  }
}

TEST_F(AccessoryFaceTest, AnUpsideDownAccessoryStaysWhereItHangs) {
  ObjectRecord* a = Accessory(0);
  Opening(a)->swingSideOrVFlip = 1;
  BuildDoorWindowModel(a);
  const std::vector<XYZ> got = Positions(Parts(a)[0]);
  ExpectNear(got[0], {36, -80, 12}, "sill edge now at the head");
  ExpectNear(got[3], {0, -32, 12}, "head edge now at the sill");
}

}  // namespace
