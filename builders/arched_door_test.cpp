/*
 * Builds doors on a straight wall with BuildArchedDoorModel and checks the parts it leaves: the
 * lining's points and look, the order of the leaf parts, and the cases that must change nothing.
 * Heights grow towards negative y, so a point h above the sill is expected at kSill - h.
 */
#include "builders/arched_door.h"

#include "builders/door_window_styles.h"
#include "builders/testing/opening_fixture.h"

#include <vector>

namespace {

// Doors on a wall along x, J1 at the origin; the wall is 12 thick and its floor 2 deep, so the
// sill lies at y = -(2 + elevation) and the lining's first face 8.1 out, at z = -8.1.
class ArchedDoorTest : public OpeningPartsTest {
 protected:
  static constexpr float kElevation = 4;
  static constexpr float kSill = -(2 + kElevation);

  ObjectRecord* Door(int16_t style, float width, float height) {
    return MakeOpening(ObjectKind::Door, style, {0, 0, 0}, {width, 0, 0}, height, kElevation);
  }
};

TEST_F(ArchedDoorTest, TheLiningSweepsTheArchedOutline) {
  // The elliptical head rises a quarter of the width, 36 / 4 = 9, and so springs at 80 - 9 = 71.
  const struct {
    int16_t style;
    float spring;
  } cases[] = {{kStyleArchedOpening, 62}, {kStyleEllipticalOpening, 71}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ObjectRecord* door = Door(c.style, 36, 80);
    BuildArchedDoorModel(door, c.style);
    const std::vector<ObjectRecord*> parts = Parts(door);
    ASSERT_EQ(parts.size(), 1u);
    const ObjectRecord* lining = parts[0];
    EXPECT_EQ(lining->kind, 900);
    EXPECT_EQ(lining->rows, 2);
    EXPECT_EQ(lining->closed, 1);
    const std::vector<XYZ> p = Positions(lining);
    // Two rows of 21 points: sill, 19 arc points, sill. Index 10 is the crown because index 1
    // stands at 180 degrees and each step takes off 10.
    ASSERT_EQ(p.size(), 42u);
    ExpectNear(p[0], {0, kSill, -8.1f}, "sill at J1");
    ExpectNear(p[1], {0, kSill - c.spring, -8.1f}, "spring");
    ExpectNear(p[10], {18, kSill - 80, -8.1f}, "crown");
    ExpectNear(p[20], {36, kSill, -8.1f}, "sill at J2");
    // The sweep changes only z, from -8.1 to 8.1: half the wall's 12 plus the 2.1 the lining
    // stands proud.
    for (int i = 0; i < 21; ++i) ExpectNear(p[21 + i], {p[i].x, p[i].y, 8.1f}, "second row");
    for (const OutlinePoint* q = lining->firstPoint; q; q = q->next) {
      EXPECT_EQ(q->materials[0], 0);
      EXPECT_EQ(q->colourA.red, 0xD0D0);
      EXPECT_EQ(q->colourB.green, 0xD0D0);
      EXPECT_EQ(q->valuePairs[0].first, 100);
    }
  }
}

TEST_F(ArchedDoorTest, ArchDoorsAddTheirLeafBehindTheLining) {
  for (int16_t style : {kStyleArchDoor, kStyleEllipticalArchDoor}) {
    ObjectRecord* door = Door(style, 36, 80);
    BuildArchedDoorModel(door, style);
    // The vectors compare in order, so the lining (900) has to come before the leaf parts.
    const std::vector<int16_t> want = {900, 20, 20, 20, 20, 20, 20, 20, 20, 128, 20};
    EXPECT_EQ(Kinds(door), want) << style;
  }
}

TEST_F(ArchedDoorTest, FlippingLeavesTheLiningAlone) {
  ObjectRecord* plain = Door(kStyleArchedOpening, 36, 80);
  ObjectRecord* flipped = Door(kStyleArchedOpening, 36, 80);
  Opening(flipped)->flip = 1;
  BuildArchedDoorModel(plain, kStyleArchedOpening);
  BuildArchedDoorModel(flipped, kStyleArchedOpening);
  const std::vector<XYZ> a = Positions(Parts(plain)[0]);
  const std::vector<XYZ> b = Positions(Parts(flipped)[0]);
  // Stops the test on unequal sizes, since the loop below indexes both vectors with one counter.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ExpectNear(b[i], a[i], "point");
}

TEST_F(ArchedDoorTest, ADoorWiderThanTwiceItsHeightKeepsItsHeadAboveTheSill) {
  // 100 wide and 30 high: the round arch springs 1 above the sill (the elliptical one, 25 high,
  // still fits and springs at 5), and the leaf's spring line stays on the leaf bottom, 2 above
  // the sill.
  const struct {
    // The round arch would spring at 30 - 50 = -20 and is raised to 1, which puts its crown 51
    // above the sill, higher than the door's own 30.
    int16_t style;
    float spring;
  } cases[] = {{kStyleArchedOpening, 1}, {kStyleEllipticalOpening, 5}, {kStyleArchDoor, 1}, {kStyleEllipticalArchDoor, 5}};
  for (const auto& [style, spring] : cases) {
    SCOPED_TRACE(style);
    ObjectRecord* door = Door(style, 100, 30);
    BuildArchedDoorModel(door, style);
    const std::vector<ObjectRecord*> parts = Parts(door);
    ASSERT_FALSE(parts.empty());
    const std::vector<XYZ> lining = Positions(parts[0]);
    EXPECT_NEAR(lining[1].y, kSill - spring, 0.001);
    // As y grows downwards, "not below the sill" means y at most kSill; 0.001 allows for float
    // rounding.
    for (const XYZ& p : lining) EXPECT_LE(p.y, kSill + 0.001);
    // Part 0 is the lining, so the leaf parts start at 1; the two styles without a leaf give this
    // loop nothing to check.
    for (size_t i = 1; i < parts.size(); ++i)
      for (const XYZ& p : Positions(parts[i])) EXPECT_LE(p.y, kSill - 2 + 0.001) << "leaf part " << i;
  }
}

TEST_F(ArchedDoorTest, OtherStylesAndMissingInputsKeepTheOldParts) {
  ObjectRecord* door = Door(kStyleArchDoor, 36, 80);
  BuildArchedDoorModel(door, kStyleArchDoor);
  // These are pointers, so the comparison at the end asks for the very same part objects, not for
  // rebuilt ones that look alike.
  const std::vector<ObjectRecord*> built = Parts(door);
  BuildArchedDoorModel(door, kStyleHingedDoor);
  OutlinePoint* second = door->firstPoint->next;
  // Leaves the door with a single point, so it has no second end to measure to; the list is joined
  // again before the parts are compared.
  door->firstPoint->next = nullptr;
  BuildArchedDoorModel(door, kStyleArchDoor);
  door->firstPoint->next = second;
  BuildArchedDoorModel(nullptr, kStyleArchDoor);
  EXPECT_EQ(Parts(door), built);
}

}  // namespace
