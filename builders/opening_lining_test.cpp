/*
 * Checks the lining and the style parts behind it by building openings on the fixture's wall and
 * comparing part counts, kinds and point positions. The expected coordinates are worked out by
 * hand from the opening's size, with y falling towards the head. Tests that take away an input put
 * it back before the next call, so that each refusal has a single cause.
 */
#include "builders/opening_lining.h"

#include "builders/door_window_styles.h"
#include "builders/testing/opening_fixture.h"

#include <string>

namespace {

// Gives these tests a suite name of their own; the helpers and the design come from the shared
// fixture.
class OpeningLiningTest : public OpeningPartsTest {};

TEST_F(OpeningLiningTest, LiningBoxFillsTheOpeningThroughTheWall) {
  // 72 wide and 80 high, 4 above the floor; the wall is 12 thick, so the lining stands 8.1 out of
  // the centre line on each side. J2 sits 10 lower than J1: its sill and head follow it.
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleCasedOpening, {0, 0, 0}, {72, -10, 0}, 80, 4);
  BuildStandardOpeningFrame(door);
  const std::vector<ObjectRecord*> parts = Parts(door);
  ASSERT_EQ(parts.size(), 1u);
  const ObjectRecord* lining = parts[0];
  EXPECT_EQ(lining->kind, 900);
  EXPECT_EQ(lining->rows, 2);
  EXPECT_EQ(lining->closed, 1);
  EXPECT_EQ(lining->flag, 1);
  EXPECT_EQ(lining->facingFlag, 1);
  EXPECT_EQ(lining->width, 1.0f);
  EXPECT_EQ(lining->penStyle, 6);
  EXPECT_EQ(lining->fillStyle, 0);
  EXPECT_EQ(lining->parent, door);
  EXPECT_EQ(lining->layer, door->layer);
  EXPECT_EQ(lining->penColour.green, kPen.green);
  EXPECT_EQ(lining->fillColour.blue, kFill.blue);
  EXPECT_EQ(lining->kindData, nullptr);
  EXPECT_EQ(lining->prev, nullptr);
  // The row at w = +8.1 comes first, which on a wall along x is z = -8.1. At J1 the sill is -6 and
  // the head -6 - 80 = -86; at J2 both are 10 less, -16 and -96.
  const std::vector<XYZ> want = {{72, -16, -8.1f}, {72, -96, -8.1f}, {0, -86, -8.1f}, {0, -6, -8.1f},
                                 {72, -16, 8.1f},  {72, -96, 8.1f},  {0, -86, 8.1f},  {0, -6, 8.1f}};
  const std::vector<XYZ> got = Positions(lining);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) ExpectNear(got[i], want[i], ("point " + std::to_string(i)).c_str());
  for (const OutlinePoint* p = lining->firstPoint; p; p = p->next) {
    EXPECT_EQ(p->kind, 1);
    EXPECT_EQ(p->selected, 1);
    EXPECT_EQ(p->mark, 0);
    EXPECT_EQ(p->owner, lining);
    // The lining carries no material, just its own grey, unlike the grill bars, which take the
    // opening's look.
    EXPECT_EQ(p->materials[0], 0);
    EXPECT_EQ(p->materials[1], 0);
    EXPECT_EQ(p->colourA.red, 0xD0D0);
    EXPECT_EQ(p->colourB.blue, 0xD0D0);
    EXPECT_EQ(p->valuePairs[0].first, 100);
  }
  // Extents from the points: x 0 to 72, y -96 to -6, z -8.1 to 8.1.
  EXPECT_FLOAT_EQ(lining->box[0], -96);
  // The box lists y before x: entries 0 to 2 are the least y, x and z, and 3 and 4 the greatest y
  // and x.
  EXPECT_NEAR(lining->box[1], 0, 0.001);
  EXPECT_NEAR(lining->box[2], -8.1, 0.001);
  EXPECT_FLOAT_EQ(lining->box[3], -6);
  EXPECT_FLOAT_EQ(lining->box[4], 72);
  EXPECT_FALSE(IsViewRectUnset(lining->viewRect));
}

TEST_F(OpeningLiningTest, LiningOfAThinWallStillStandsProud) {
  // A wall of thickness 0 along z: the lining is 4.2 thick, across the wall in x.
  ObjectRecord* window = MakeOpening(ObjectKind::Window, kStyleStandardWindow, {0, 0, 0}, {0, 0, 72}, 60);
  // With no thickness the half width is the 2.1 of standing proud alone, which leaves the two rows
  // 4.2 apart.
  wall()->width = 0;
  // Without this the window would also get a vertical grill bar, and the count below would be two.
  Opening(window)->optionA = 0;
  BuildStandardOpeningFrame(window);
  const std::vector<ObjectRecord*> parts = Parts(window);
  ASSERT_EQ(parts.size(), 1u);
  const std::vector<XYZ> got = Positions(parts[0]);
  // Point 0 is the sill at the second jamb, z = 72; point 4 is the same corner in the second row.
  // On a wall along z the side w = +2.1 lies at x = +2.1.
  ExpectNear(got[0], {2.1f, -2, 72}, "first row");
  ExpectNear(got[4], {-2.1f, -2, 72}, "second row");
}

TEST_F(OpeningLiningTest, RebuildReplacesThePartsAndKeepsThemWithoutInputs) {
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleHingedDoor, {0, 0, 0}, {72, 0, 0}, 80);
  BuildStandardOpeningFrame(door);
  // The lining and ten leaf parts. The second build must give 11 again, not 21, which shows that
  // the old list was replaced and not extended.
  ASSERT_EQ(Parts(door).size(), 11u);
  BuildStandardOpeningFrame(door);
  const std::vector<ObjectRecord*> built = Parts(door);
  ASSERT_EQ(built.size(), 11u);
  EXPECT_EQ(built[0]->kind, 900);

  ObjectRecord* wall = door->parent;
  // From here one input at a time is missing: the wall, the second outline point, the working
  // floor, the opening's data and at last the opening itself.
  door->parent = nullptr;
  BuildStandardOpeningFrame(door);
  door->parent = wall;
  OutlinePoint* second = door->firstPoint->next;
  // Cuts the outline down to one point, which leaves the opening without a second jamb.
  door->firstPoint->next = nullptr;
  BuildStandardOpeningFrame(door);
  door->firstPoint->next = second;
  LayerRecord* working = design()->workingFloor;
  design()->workingFloor = nullptr;
  BuildStandardOpeningFrame(door);
  design()->workingFloor = working;
  void* data = door->kindData;
  door->kindData = nullptr;
  BuildStandardOpeningFrame(door);
  door->kindData = data;
  BuildStandardOpeningFrame(nullptr);
  // Compares pointers, so the parts must be the very same objects in the same order, not equal
  // ones made anew.
  EXPECT_EQ(Parts(door), built);
}

// A style and the part kinds expected for it, in list order.
struct DispatchCase {
  int16_t style;
  std::vector<int16_t> kinds;  // after the lining
};

TEST_F(OpeningLiningTest, EachStyleAppendsItsPartsBehindTheLining) {
  const std::vector<int16_t> panel = {20, 20, 20, 20, 20, 20, 20, 20, 20, 128};
  // The parts of one folding leaf; the bi-fold door has two such runs, one after the other.
  const std::vector<int16_t> fold = {20, 20, 20, 20, 20, 20, 128};
  std::vector<int16_t> bifold = fold;
  // The added range is read from fold, since a vector must not be given a range of its own
  // elements to insert.
  bifold.insert(bifold.end(), fold.begin(), fold.end());
  // The window and the sliding glass door show a single 19 because the fixture's default counts
  // ask for one vertical bar. The garage door is 96 / 24 = 4 by 84 / 21 = 4 panels: three inner
  // stiles, three inner rails and four edge pieces make ten parts of kind 20, followed by the
  // panel, 128.
  const std::vector<DispatchCase> cases = {
      {kStyleCasedOpening, {}},
      {kStyleHingedDoor, panel},
      {kStylePocketDoor, panel},
      {kStyleSlidingGlassDoor, {19}},
      {kStyleGarageDoor, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 128}},
      {kStyleFrenchDoor, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
      {kStyleNineLightDoor, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 128}},
      {kStyleBifoldDoor, bifold},
      {kStyleStandardWindow, {19}},
      // Arched styles have a builder of their own; here they get the lining alone.
      {kStyleArchedOpening, {}},
      {kStyleArchDoor, {}},
      {kStyleCustomDoors, {}},
      {kStyleCustomWindows, {}},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.style);
    // 96 by 84 inches.
    ObjectRecord* o = MakeOpening(IsWindowStyle(c.style) ? ObjectKind::Window : ObjectKind::Door, c.style, {0, 0, 0},
                              {192, 0, 0}, 168);
    BuildStandardOpeningFrame(o);
    std::vector<int16_t> want = {900};
    want.insert(want.end(), c.kinds.begin(), c.kinds.end());
    // Compares the whole sequence, so a part out of order fails as well as a missing one.
    EXPECT_EQ(Kinds(o), want);
  }
}

struct GrillCase {
  const char* name;
  int16_t style;
  // The vertical count goes into optionA and the horizontal one into optionB.
  int16_t vertical, horizontal;
  std::vector<std::vector<XYZ>> bars;  // each in its final (reversed) order
};

// One horizontal bar is centred at -2 - 30 = -32 and reaches 2 to each side, so -30 to -34. Two
// vertical bars are centred at 24 and 48. The sliding door's single bar is centred at 36 with a
// half width of 3, so 33 to 39.
TEST_F(OpeningLiningTest, GrillBarsDivideTheOpening) {
  // 72 wide and 60 high on a wall along x: the sill at -2, the head at -62; the vertical bars
  // stand 0.5 out of the centre plane, towards -z.
  const std::vector<GrillCase> cases = {
      {"no bars", kStyleStandardWindow, 0, 0, {}},
      {"one vertical bar, 4 wide", kStyleStandardWindow, 1, 0,
       {{{38, -2, -0.5f}, {38, -62, -0.5f}, {34, -62, -0.5f}, {34, -2, -0.5f}}}},
      {"double hung: one horizontal bar, 4 high", kStyleStandardWindow, 0, 1,
       {{{72, -30, 0}, {72, -34, 0}, {0, -34, 0}, {0, -30, 0}}}},
      {"two vertical and one horizontal, 2 wide, horizontal first", kStyleStandardWindow, 2, 1,
       {{{72, -31, 0}, {72, -33, 0}, {0, -33, 0}, {0, -31, 0}},
        {{25, -2, -0.5f}, {25, -62, -0.5f}, {23, -62, -0.5f}, {23, -2, -0.5f}},
        {{49, -2, -0.5f}, {49, -62, -0.5f}, {47, -62, -0.5f}, {47, -2, -0.5f}}}},
      {"sliding glass door: one bar 6 wide", kStyleSlidingGlassDoor, 1, 0,
       {{{39, -2, -0.5f}, {39, -62, -0.5f}, {33, -62, -0.5f}, {33, -2, -0.5f}}}},
  };
  for (const GrillCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* o = MakeOpening(c.style == kStyleStandardWindow ? ObjectKind::Window : ObjectKind::Door, c.style,
                              {0, 0, 0}, {72, 0, 0}, 60);
    // Both counts are set for each case, so the fixture's defaults play no part.
    Opening(o)->optionA = c.vertical;
    Opening(o)->optionB = c.horizontal;
    BuildStandardOpeningFrame(o);
    const std::vector<ObjectRecord*> parts = Parts(o);
    ASSERT_EQ(parts.size(), 1 + c.bars.size());
    for (size_t b = 0; b < c.bars.size(); ++b) {
      // Part 0 is the lining, so the bars start at index 1.
      const ObjectRecord* bar = parts[1 + b];
      EXPECT_EQ(bar->kind, 19);
      EXPECT_EQ(bar->rows, 1);
      EXPECT_EQ(bar->closed, 1);
      // Material, colour and value pair are those of the opening, which shows that its look
      // reached the bar's points.
      EXPECT_EQ(bar->firstPoint->materials[0], kMaterial);
      EXPECT_EQ(bar->firstPoint->colourB.red, kFill.red);
      EXPECT_EQ(bar->firstPoint->valuePairs[1].second, 66);
      const std::vector<XYZ> got = Positions(bar);
      ASSERT_EQ(got.size(), 4u);
      for (size_t k = 0; k < 4; ++k) ExpectNear(got[k], c.bars[b][k], ("bar point " + std::to_string(k)).c_str());
    }
  }
}

TEST_F(OpeningLiningTest, VerticalGrillBarsSlidAlongAWallRunningAlongZ) {
  // The vertical bars were moved -0.5 in model z whatever the wall's direction: on a wall along z
  // they slid 0.5 along the wall instead of standing out of its centre plane.
  ObjectRecord* window = MakeOpening(ObjectKind::Window, kStyleStandardWindow, {0, 0, 0}, {0, 0, 72}, 60);
  BuildStandardOpeningFrame(window);
  const std::vector<ObjectRecord*> parts = Parts(window);
  ASSERT_EQ(parts.size(), 2u);
  // The bar is centred at z = 36 and is 4 wide, so 34 to 38; the half unit shows up in x, the
  // direction across this wall.
  const std::vector<XYZ> want = {{0.5f, -2, 38}, {0.5f, -62, 38}, {0.5f, -62, 34}, {0.5f, -2, 34}};
  const std::vector<XYZ> got = Positions(parts[1]);
  ASSERT_EQ(got.size(), 4u);
  for (size_t k = 0; k < 4; ++k) ExpectNear(got[k], want[k], ("bar point " + std::to_string(k)).c_str());
}

TEST_F(OpeningLiningTest, GrillBarsNeedAllTheirInputs) {
  ObjectRecord* window = MakeOpening(ObjectKind::Window, kStyleStandardWindow, {0, 0, 0}, {72, 0, 0}, 60);
  // The corners go round the opening: first jamb sill and head, then second jamb head and sill.
  const float a[3] = {0, -2, 0}, b[3] = {0, -62, 0}, c[3] = {72, -62, 0}, d[3] = {72, -2, 0};
  // Each of the four calls lacks one thing: a corner, the opening, its data or its parent wall.
  BuildOpeningGrillBars(window, Opening(window), a, b, c, nullptr);
  BuildOpeningGrillBars(nullptr, Opening(window), a, b, c, d);
  BuildOpeningGrillBars(window, nullptr, a, b, c, d);
  window->parent = nullptr;
  BuildOpeningGrillBars(window, Opening(window), a, b, c, d);
  window->parent = wall();
  EXPECT_TRUE(Parts(window).empty());
  // The same arguments with the wall back in place do add a bar, so the empty list above came from
  // the missing inputs. No lining appears, as this call appends bars alone.
  BuildOpeningGrillBars(window, Opening(window), a, b, c, d);
  EXPECT_EQ(Kinds(window), std::vector<int16_t>{19});
}

}  // namespace
