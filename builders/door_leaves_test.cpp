#include "builders/door_leaves.h"

#include "builders/door_window_styles.h"
#include "builders/opening_lining.h"
#include "builders/testing/leaf_expectations.h"
#include "builders/testing/opening_fixture.h"
#include "core/geometry/curve_rows.h"

#include <string>

namespace {

// Jambs 72 apart (36 inches) along x, off the whole numbers so that every rounding step of the
// leaf line shows; the door is 100 high, 5 above the floor, so the leaf bottom lies at
// 0 - (2 + 5) - 2 = -9.
constexpr XYZ kJ1 = {10.3f, 0, 20.6f};
constexpr XYZ kJ2 = {82.3f, 0, 20.6f};
constexpr float kLeafBottom = -9;

class DoorLeafTest : public OpeningPartsTest {
 protected:
  // Checks the parts from `first` on against the leaf's expected parts.
  static void ExpectLeafParts(const std::vector<ObjectRecord*>& parts, size_t first, const ExpectedLeaf& leaf,
                              const std::vector<ExpectedLeafPart>& want) {
    ASSERT_GE(parts.size(), first + want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("part " + std::to_string(i + 1));
      const ObjectRecord* part = parts[first + i];
      EXPECT_EQ(part->kind, want[i].kind);
      EXPECT_EQ(part->rows, 2);
      EXPECT_EQ(part->closed, 1);
      EXPECT_EQ(part->parent, parts[0]->parent);
      for (const OutlinePoint* p = part->firstPoint; p; p = p->next) {
        EXPECT_EQ(p->materials[0], kMaterial);
        EXPECT_EQ(p->materials[1], kMaterial);
        EXPECT_EQ(p->colourA.green, kFill.green);
        EXPECT_EQ(p->colourB.green, kFill.green);
        EXPECT_EQ(p->valuePairs[0].first, 55);
        EXPECT_EQ(p->valuePairs[1].second, 66);
      }
      // The row values are set: every point knows its row's length.
      EXPECT_EQ(part->firstPoint->rowFactors[1], RowLength(part, false));
      const std::vector<XYZ> expected = ExpectedPoints(leaf, want[i]);
      const std::vector<XYZ> got = Positions(part);
      ASSERT_EQ(got.size(), expected.size());
      for (size_t k = 0; k < got.size(); ++k) ExpectNear(got[k], expected[k], ("point " + std::to_string(k)).c_str());
    }
  }
  ObjectRecord* Door(int16_t style, uint8_t flip, float swing, XYZ j1 = kJ1, XYZ j2 = kJ2, float height = 100) {
    ObjectRecord* door = MakeOpening(ObjectKind::Door, style, j1, j2, height, 5);
    Opening(door)->flip = flip;
    Opening(door)->swingOrOffset = swing;
    return door;
  }
};

struct LeafCase {
  const char* name;
  int16_t style;
  uint8_t flip;
  float swing;
  ExpectedLeaf leaf;
};

TEST_F(DoorLeafTest, PanelLeafLiesOnTheRoundedLeafLine) {
  // The free and hinge ends after the rounding steps: the hinge point inset and rounded, the free
  // end's direction from the truncated offset and its offset rounded, the hinge end rounded back.
  const std::vector<LeafCase> cases = {
      {"hinged, closed, hinge at J2", kStyleHingedDoor, 0, 0, {10, 21, 82, 21, kLeafBottom, 2}},
      {"hinged, closed, hinge at J1", kStyleHingedDoor, 1, 0, {82, 21, 10, 21, kLeafBottom, 2}},
      {"hinged, swung 0.5 about J2", kStyleHingedDoor, 0, 0.5f, {19, 55, 82, 21, kLeafBottom, 2}},
      {"hinged, swung 0.5 about J1", kStyleHingedDoor, 1, 0.5f, {73, -13, 10, 21, kLeafBottom, 2}},
      {"pocket, half in the wall beyond J2", kStylePocketDoor, 0, 0.7f, {46, 21, 118, 21, kLeafBottom, 1}},
      {"pocket, half in the wall beyond J1", kStylePocketDoor, 1, 0.7f, {46, 21, -26, 21, kLeafBottom, 1}},
  };
  for (const LeafCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* door = Door(c.style, c.flip, c.swing);
    BuildStandardOpeningFrame(door);
    const std::vector<ObjectRecord*> parts = Parts(door);
    ASSERT_EQ(parts.size(), 11u);
    EXPECT_EQ(parts[0]->kind, 900);
    const double lf = c.leaf.Length();
    ExpectLeafParts(parts, 1, c.leaf, PanelledLeafParts(lf, 97, 0.14 * lf, 0.07 * lf, true));
    // 100 high: the leaf runs from 2 to 99 above the sill, its bottom rail 0.11 * 97 high.
    EXPECT_NEAR(parts[3]->firstPoint->position[1] - LastPoint(parts[3])->position[1], 10.67, 0.001);
    EXPECT_FLOAT_EQ(Opening(door)->swingOrOffset, c.style == kStylePocketDoor ? 0.0f : c.swing);
  }
}

TEST_F(DoorLeafTest, LeafRoundingWrappedBeyond16Bits) {
  // The rounded hinge point and offsets were held in 16 bits, so a door beyond x = 32767 had its
  // leaf thrown to the far side of the plan (40000 became -25536).
  ObjectRecord* door = Door(kStyleHingedDoor, 0, 0, {40000.3f, 0, 20.6f}, {40072.3f, 0, 20.6f});
  BuildPanelDoorLeafParts(door, Opening(door));
  const std::vector<ObjectRecord*> parts = Parts(door);
  ASSERT_EQ(parts.size(), 10u);
  const ExpectedLeaf leaf = {40000, 21, 40072, 21, kLeafBottom, 2};
  ExpectLeafParts(parts, 0, leaf, PanelledLeafParts(72, 97, 0.14 * 72, 0.07 * 72, true));
}

TEST_F(DoorLeafTest, SwingAndFlipTurnTheLeafWithoutChangingAHeight) {
  for (int16_t style : {kStyleHingedDoor, kStyleArchDoor, kStyleFrenchDoor, kStyleNineLightDoor}) {
    SCOPED_TRACE(style);
    auto heights = [&](uint8_t flip, float swing) {
      ObjectRecord* door = Door(style, flip, swing);
      BuildStandardOpeningFrame(door);
      BuildArchDoorLeafParts(door, Opening(door));
      std::vector<float> ys;
      for (const ObjectRecord* part : Parts(door))
        for (const XYZ& p : Positions(part)) ys.push_back(p.y);
      return ys;
    };
    const std::vector<float> closed = heights(0, 0);
    ASSERT_GE(closed.size(), 64u);  // the lining and at least the French leaf's parts
    EXPECT_EQ(heights(0, 1.2f), closed);
    EXPECT_EQ(heights(1, -0.8f), closed);
  }
}

TEST_F(DoorLeafTest, DegenerateDoorsStillGetEveryPart) {
  // A door 3 high has a leaf of height 0; jambs at one place give a leaf of length 0.
  ObjectRecord* flat = Door(kStyleHingedDoor, 0, 0, kJ1, kJ2, 3);
  BuildPanelDoorLeafParts(flat, Opening(flat));
  ASSERT_EQ(Parts(flat).size(), 10u);
  for (const ObjectRecord* part : Parts(flat))
    for (const XYZ& p : Positions(part)) EXPECT_FLOAT_EQ(p.y, kLeafBottom);

  ObjectRecord* narrow = Door(kStyleHingedDoor, 0, 0, kJ1, kJ1);
  BuildPanelDoorLeafParts(narrow, Opening(narrow));
  const std::vector<ObjectRecord*> parts = Parts(narrow);
  ASSERT_EQ(parts.size(), 10u);
  // Each solid part is a segment 4 long across the rounded hinge point (10, 21).
  for (const XYZ& p : Positions(parts[0])) {
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_NEAR(std::fabs(p.z - 21), 2, 0.001);
  }
}

TEST_F(DoorLeafTest, BifoldLeavesFoldToTheSideTheFlipChooses) {
  struct Case {
    uint8_t flip;
    ExpectedLeaf first, second;
  };
  // Hinged at J1 whatever the flip: the fold E is J1's rounded point moved a rounded half jamb
  // distance at 45 degrees; the second leaf runs from its free end K, unrounded, back to E.
  const Case cases[] = {
      {0, {35, 46, 10, 21, kLeafBottom, 2}, {60, 21, 35, 46, kLeafBottom, 2}},
      {1, {35, -4, 10, 21, kLeafBottom, 2}, {60, 21, 35, -4, kLeafBottom, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.flip));
    ObjectRecord* door = Door(kStyleBifoldDoor, c.flip, 2.0f);
    BuildStandardOpeningFrame(door);
    const std::vector<ObjectRecord*> parts = Parts(door);
    ASSERT_EQ(parts.size(), 15u);
    const double lf = c.first.Length();
    ExpectLeafParts(parts, 1, c.first, PanelledLeafParts(lf, 97, 0.2 * lf, 0, false));
    ExpectLeafParts(parts, 8, c.second, PanelledLeafParts(lf, 97, 0.2 * lf, 0, false));
    EXPECT_FLOAT_EQ(Opening(door)->swingOrOffset, 0.7853982f);
  }
}

// The arch door of 36 between jambs, 36 wide and 80 high: hinged at J2 the leaf runs from
// (7, 21) to (43, 21), 3 past J1 and 3 inside J2.
constexpr XYZ kArchJ1 = {10.3f, 0, 20.6f};
constexpr XYZ kArchJ2 = {46.3f, 0, 20.6f};

struct ArchCase {
  const char* name;
  int16_t style;
  float width;
  double spring, kIn, kOut;
};

TEST_F(DoorLeafTest, ArchLeafRisesToItsCrown) {
  const std::vector<ArchCase> cases = {
      {"semicircular head", kStyleArchDoor, 36, 59, 1, 1},
      {"elliptical head", kStyleEllipticalArchDoor, 36, 64.5, 0.5, 0.5 * 18 / 12.96},
      {"zero width: outer radius 1", kStyleArchDoor, 0, 76, 1, 1},
  };
  const ExpectedLeaf leaf = {7, 21, 43, 21, kLeafBottom, 2};
  for (const ArchCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* door = Door(c.style, 0, 0, kArchJ1, kArchJ2, 80);
    Opening(door)->width = c.width;
    BuildArchDoorLeafParts(door, Opening(door));
    const std::vector<ObjectRecord*> parts = Parts(door);
    ASSERT_EQ(parts.size(), 10u);
    const double f = c.spring, s = 0.14 * 36, ctr = 0.07 * 36, ri = 12.96, rw = c.width ? c.width / 2 : 1;
    ExpectLeafParts(parts, 0, leaf,
                    {LeafBox(s, 36 - s, 0, 0.11 * f), LeafBox(s, 36 - s, 0.40 * f, 0.49 * f),
                     LeafBox(s, 36 - s, 0.78 * f, 0.84 * f), LeafBox(s, 36 - s, 0.94 * f, f),
                     LeafBox(18 + ctr, 18 - ctr, 0.11 * f, 0.40 * f), LeafBox(18 + ctr, 18 - ctr, 0.49 * f, 0.78 * f),
                     LeafBox(18 + ctr, 18 - ctr, 0.84 * f, 0.94 * f),
                     LeafBox(18 + ctr, 18 - ctr, f, f + c.kIn * ri)});
    // The glazing piece: one closed row from E over the outer arch to H.
    const std::vector<XYZ> glass = Positions(parts[8]);
    EXPECT_EQ(parts[8]->kind, 128);
    EXPECT_EQ(parts[8]->rows, 1);
    ASSERT_EQ(glass.size(), 21u);
    ExpectNear(glass[0], leaf.At(0, 0, 0), "free end");
    ExpectNear(glass[1], leaf.At(18 - rw, 0, f), "arch at 180 degrees");
    ExpectNear(glass[10], leaf.At(18, 0, f + c.kOut * rw), "crown");
    ExpectNear(glass[19], leaf.At(18 + rw, 0, f), "arch at 0 degrees");
    ExpectNear(glass[20], leaf.At(36, 0, 0), "hinge end");
    // The frame: two rows of 42, the inner arch up and the outer arch back.
    const std::vector<XYZ> frame = Positions(parts[9]);
    EXPECT_EQ(parts[9]->kind, 20);
    EXPECT_EQ(parts[9]->rows, 2);
    ASSERT_EQ(frame.size(), 84u);
    for (int row = 0; row < 2; ++row) {
      const double d = row ? -2 : 2;
      const XYZ* p = frame.data() + 42 * row;
      ExpectNear(p[0], leaf.At(s, d, 0), "inner foot");
      ExpectNear(p[1], leaf.At(18 - ri, d, f), "inner arch at 180 degrees");
      ExpectNear(p[10], leaf.At(18, d, f + c.kIn * ri), "inner crown");
      ExpectNear(p[20], leaf.At(36 - s, d, 0), "inner foot at the hinge");
      ExpectNear(p[21], leaf.At(36, d, 0), "hinge end");
      ExpectNear(p[22], leaf.At(18 + rw, d, f), "outer arch at 0 degrees");
      ExpectNear(p[31], leaf.At(18, d, f + c.kOut * rw), "outer crown");
      ExpectNear(p[41], leaf.At(0, d, 0), "free end");
    }
  }
}

TEST_F(DoorLeafTest, ArchLeafTurnsAboutItsHinge) {
  // Swung 0.5 about J2: the free end (11, 38) after rounding, the hinge end (43, 21).
  ObjectRecord* door = Door(kStyleArchDoor, 0, 0.5f, kArchJ1, kArchJ2, 80);
  BuildArchDoorLeafParts(door, Opening(door));
  const std::vector<ObjectRecord*> parts = Parts(door);
  ASSERT_EQ(parts.size(), 10u);
  const ExpectedLeaf leaf = {11, 38, 43, 21, kLeafBottom, 2};
  const double lf = leaf.Length(), s = 0.14 * lf;
  ExpectLeafParts(parts, 0, leaf, {LeafBox(s, lf - s, 0, 0.11 * 59)});
}

std::vector<ExpectedLeafPart> FrenchParts(double lf) {
  const double f = 77, s = 0.14 * lf, g = 0.72 * lf, gb = 0.11 * f, gt = 0.94 * f;
  std::vector<ExpectedLeafPart> v = {LeafBox(lf, lf - s, 0, f), LeafBox(0, s, 0, f), LeafBox(s, lf - s, 0, gb),
                                     LeafBox(s, lf - s, gt, f)};
  for (double k : {0.33, 0.66}) v.push_back(LeafFlat(20, lf - s - (k * g - 1), lf - s - (k * g + 1), gb, gt));
  for (double k : {0.2, 0.4, 0.6, 0.8}) {
    const double hc = gb + k * (gt - gb);
    v.push_back(LeafFlat(20, lf - s, s, hc - 1, hc + 1));
  }
  return v;
}

std::vector<ExpectedLeafPart> NineLightParts(double lf) {
  const double f = 77, s = 0.14 * lf, g = 0.72 * lf, gb = 0.49 * f, gt = 0.94 * f, c = 0.07 * lf;
  std::vector<ExpectedLeafPart> v = {LeafBox(lf, lf - s, 0, f), LeafBox(0, s, 0, f), LeafBox(s, lf - s, 0, 0.11 * f),
                                     LeafBox(s, lf - s, 0.40 * f, gb), LeafBox(s, lf - s, gt, f)};
  for (double k : {0.33, 0.66}) v.push_back(LeafFlat(20, lf - s - (k * g - 1), lf - s - (k * g + 1), gb, gt));
  for (double k : {0.33, 0.66}) {
    const double hc = gb + k * (gt - gb);
    v.push_back(LeafFlat(20, lf - s, s, hc - 1, hc + 1));
  }
  v.push_back(LeafBox(lf / 2 + c, lf / 2 - c, 0.11 * f, 0.40 * f));
  v.push_back(LeafFlat(128, lf, 0, gb, 0));
  return v;
}

TEST_F(DoorLeafTest, GlazedLeavesCarryTheirMuntins) {
  // Inset 1: closed and hinged at J2 the leaf runs from (9, 21) to (45, 21).
  const std::vector<LeafCase> cases = {
      {"French, closed", kStyleFrenchDoor, 0, 0, {9, 21, 45, 21, kLeafBottom, 2}},
      {"French, hinged at J1 and swung 0.3", kStyleFrenchDoor, 1, 0.3f, {46, 11, 11, 21, kLeafBottom, 2}},
      {"nine-light, closed", kStyleNineLightDoor, 0, 0, {9, 21, 45, 21, kLeafBottom, 2}},
      {"nine-light, hinged at J1 and swung 0.3", kStyleNineLightDoor, 1, 0.3f, {46, 11, 11, 21, kLeafBottom, 2}},
  };
  for (const LeafCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* door = Door(c.style, c.flip, c.swing, kArchJ1, kArchJ2, 80);
    BuildStandardOpeningFrame(door);
    const std::vector<ObjectRecord*> parts = Parts(door);
    const bool french = c.style == kStyleFrenchDoor;
    ASSERT_EQ(parts.size(), french ? 11u : 12u);
    const double lf = c.leaf.Length();
    ExpectLeafParts(parts, 1, c.leaf, french ? FrenchParts(lf) : NineLightParts(lf));
  }
}

TEST_F(DoorLeafTest, NineLightMuntinsAreNotAtThirds) {
  // F = 77: the lock rail from 30.8 to 37.73, the horizontal muntins centred 49.1645 and 60.599
  // above the leaf bottom, the lower infill 37.73 high and 36 long.
  ObjectRecord* door = Door(kStyleNineLightDoor, 0, 0, kArchJ1, kArchJ2, 80);
  BuildNineLightDoorLeafParts(door, Opening(door));
  const std::vector<ObjectRecord*> parts = Parts(door);
  ASSERT_EQ(parts.size(), 11u);
  EXPECT_NEAR(Positions(parts[3])[0].y, kLeafBottom - 30.8, 0.001);
  EXPECT_NEAR(Positions(parts[3])[4].y, kLeafBottom - 37.73, 0.001);
  EXPECT_NEAR(Positions(parts[7])[0].y, kLeafBottom - (49.1645 - 1), 0.001);
  EXPECT_NEAR(Positions(parts[8])[2].y, kLeafBottom - (60.599 + 1), 0.001);
  const std::vector<XYZ> infill = Positions(parts[10]);
  EXPECT_EQ(parts[10]->kind, 128);
  EXPECT_NEAR(infill[2].y - infill[0].y, 37.73, 0.001);
  EXPECT_NEAR(infill[0].x - infill[1].x, 36, 0.001);
}

TEST_F(DoorLeafTest, LeafBuildersLeaveOtherStylesAndIncompleteDoorsAlone) {
  struct Builder {
    const char* name;
    void (*build)(ObjectRecord*, OpeningData*);
    int16_t style;
  };
  const Builder builders[] = {
      {"panel", BuildPanelDoorLeafParts, kStyleHingedDoor},   {"bi-fold", BuildBifoldDoorLeafParts, kStyleBifoldDoor},
      {"arch", BuildArchDoorLeafParts, kStyleArchDoor},       {"French", BuildFrenchDoorLeafParts, kStyleFrenchDoor},
      {"nine-light", BuildNineLightDoorLeafParts, kStyleNineLightDoor},
  };
  for (const Builder& b : builders) {
    SCOPED_TRACE(b.name);
    ObjectRecord* door = Door(b.style, 0, 0.25f);
    b.build(door, Opening(door));
    const std::vector<ObjectRecord*> built = Parts(door);
    ASSERT_FALSE(built.empty());

    Opening(door)->style = kStyleCasedOpening;
    b.build(door, Opening(door));
    EXPECT_EQ(Parts(door), built);
    Opening(door)->style = b.style;

    ObjectRecord* wall = door->parent;
    door->parent = nullptr;
    b.build(door, Opening(door));
    EXPECT_EQ(Parts(door), built);
    door->parent = wall;

    b.build(door, nullptr);
    b.build(nullptr, Opening(door));
    OutlinePoint* second = door->firstPoint->next;
    door->firstPoint->next = nullptr;
    b.build(door, Opening(door));
    door->firstPoint->next = second;
    EXPECT_EQ(Parts(door), built);
    // The bi-fold door stored its swing angle at the first build.
    EXPECT_FLOAT_EQ(Opening(door)->swingOrOffset, b.style == kStyleBifoldDoor ? 0.7853982f : 0.25f);
  }
}

}  // namespace
