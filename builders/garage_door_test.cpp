#include "builders/garage_door.h"

#include "builders/door_window_styles.h"
#include "builders/opening_lining.h"
#include "builders/testing/opening_fixture.h"
#include "core/text/units.h"

#include <string>

namespace {

class GarageDoorTest : public OpeningPartsTest {};

TEST_F(GarageDoorTest, PanelGridFollowsTheDoorSize) {
  struct Case {
    float width, height;  // inches
    size_t parts;         // behind the lining
  };
  // 96 by 84: four by four panels, three inner stiles and rails, four edge pieces and the panel;
  // 12 by 10: one panel, the edge pieces alone.
  const Case cases[] = {{96, 84, 11}, {12, 10, 5}, {36, 30, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ObjectRecord* door =
        MakeOpening(ObjectKind::Door, kStyleGarageDoor, {0, 0, 0}, {2 * c.width, 0, 0}, 2 * c.height);
    BuildStandardOpeningFrame(door);
    EXPECT_EQ(Parts(door).size(), 1 + c.parts);
  }
}

TEST_F(GarageDoorTest, StilesRailsAndPanelInTheirOrder) {
  // 96 by 84 inches, 192 by 168 plan units, 4 above the floor: the sill at -6. Stiles 8 wide,
  // rails 16 high.
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleGarageDoor, {0, 0, 0}, {192, 0, 0}, 168, 4);
  BuildGarageDoorParts(door, Opening(door));
  const std::vector<ObjectRecord*> parts = Parts(door);
  ASSERT_EQ(parts.size(), 11u);
  struct Piece {
    float ua, ub, va, vb;
  };
  const Piece pieces[] = {
      {44, 52, 0, 168},    {92, 100, 0, 168}, {140, 148, 0, 168},                       // inner stiles
      {0, 192, 34, 50},    {0, 192, 76, 92},  {0, 192, 118, 134},                       // inner rails
      {0, 4, 0, 168},      {188, 192, 0, 168},                                          // edge stiles
      {0, 192, 0, 8},      {0, 192, 160, 168},                                          // bottom, top rail
  };
  for (size_t i = 0; i < std::size(pieces); ++i) {
    SCOPED_TRACE(i);
    const Piece& p = pieces[i];
    EXPECT_EQ(parts[i]->kind, 20);
    EXPECT_EQ(parts[i]->rows, 2);
    const std::vector<XYZ> got = Positions(parts[i]);
    ASSERT_EQ(got.size(), 8u);
    // u along x; w = +2 is z = -2.
    const std::vector<XYZ> want = {{p.ua, -6 - p.va, -2}, {p.ua, -6 - p.va, 2}, {p.ub, -6 - p.va, 2},
                                   {p.ub, -6 - p.va, -2}, {p.ua, -6 - p.vb, -2}, {p.ua, -6 - p.vb, 2},
                                   {p.ub, -6 - p.vb, 2},  {p.ub, -6 - p.vb, -2}};
    for (size_t k = 0; k < 8; ++k) ExpectNear(got[k], want[k], ("point " + std::to_string(k)).c_str());
    EXPECT_EQ(parts[i]->firstPoint->materials[1], kMaterial);
  }
  EXPECT_EQ(parts[10]->kind, 128);
  const std::vector<XYZ> panel = Positions(parts[10]);
  ASSERT_EQ(panel.size(), 4u);
  ExpectNear(panel[0], {0, -174, 0}, "head at J1");
  ExpectNear(panel[1], {192, -174, 0}, "head at J2");
  ExpectNear(panel[2], {0, -6, 0}, "sill at J1");
  ExpectNear(panel[3], {192, -6, 0}, "sill at J2");
}

TEST_F(GarageDoorTest, PanelGridWasTakenInInchesWhateverTheDesignsUnit) {
  // The 24 by 21 panels, 4 wide stiles and 8 high rails were taken as inches in every design, so a
  // door 240 by 210 in a centimetre design got four by four panels (11 parts) where it has ten by
  // ten of 24 by 21 cm (23 parts). The sizes are lengths in the design's own unit.
  struct Case {
    int16_t unit;
    float width, height;  // in the design's unit
    size_t parts;         // behind the lining
  } const cases[] = {{UnitInches, 96, 84, 11}, {UnitCentimetres, 240, 210, 23}, {UnitCentimetres, 96, 84, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", " << c.width << " by " << c.height);
    settings()->unitKind = c.unit;
    const float width = DesignToPlanPoints(c.width, settings(), 0);
    const float height = DesignToPlanPoints(c.height, settings(), 0);
    ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleGarageDoor, {0, 0, 0}, {width, 0, 0}, height);
    BuildGarageDoorParts(door, Opening(door));
    const std::vector<ObjectRecord*> parts = Parts(door);
    ASSERT_EQ(parts.size(), c.parts);
    // An inner stile is 4 of the unit wide, the first edge stile half of it.
    const std::vector<XYZ> inner = Positions(parts[0]);
    EXPECT_NEAR(inner[2].x - inner[0].x, DesignToPlanPoints(4, settings(), 0), 0.001);
    const std::vector<XYZ> edge = Positions(parts[c.parts - 5]);
    EXPECT_NEAR(edge[2].x - edge[0].x, DesignToPlanPoints(2, settings(), 0), 0.001);
  }
}

TEST_F(GarageDoorTest, OtherStylesAndIncompleteDoorsGetNothing) {
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleHingedDoor, {0, 0, 0}, {192, 0, 0}, 168);
  BuildGarageDoorParts(door, Opening(door));
  Opening(door)->style = kStyleGarageDoor;
  BuildGarageDoorParts(door, nullptr);
  door->parent = nullptr;
  BuildGarageDoorParts(door, Opening(door));
  EXPECT_TRUE(Parts(door).empty());
}

}  // namespace
