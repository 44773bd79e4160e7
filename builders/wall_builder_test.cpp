/*
 * Rebuilds small walls and compares the generated parts with corners worked out by hand. The tests
 * make a wall with the fixture's Wall helper, set a style, depth or subtype, rebuild, and then
 * read the results off the wall: the body at the head of kindData, the top pieces through
 * TopPieces, the footing in secondChild. Heights appear as negative y, so a top 96 high lies at y
 * -96. A changed value shows in the parts only after another rebuild.
 */
#include "builders/wall_builder.h"

#include "builders/testing/wall_fixture.h"

#include <cmath>
#include <set>

namespace {

constexpr float kTolerance = 1e-4f;

// A straight wall from (0, 0) to (100, 0): side 1 lies at z = -5, side 2 at z = 5. With heights
// H 96, C 120, D 150 and both pitches 1 (12 per 12) the Part's formulas give these corners.
struct StyleCase {
  // Selects how the top is split and sloped; 12 and -1 both stand in the table as styles that give
  // no piece.
  int32_t style;
  float pitchA, pitchB;
  // Expected number of top pieces for the single segment. With 0 the test stops after the count,
  // so the corner fields of such a case are only fillers.
  size_t pieces;
  size_t piece, corner;  // one corner to check
  float x, y, z;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const StyleCase& c, std::ostream* os) {
  *os << "style " << c.style << " pitches " << c.pitchA << "," << c.pitchB << " corner " << c.piece << "." << c.corner;
}

class WallStyleTest : public WallTest, public ::testing::WithParamInterface<StyleCase> {};

// Corners come in the order side 1 start, side 1 end, side 2 end, side 2 start, so corner 1 is
// expected at z -5 and corner 2 at z 5. For style 4 the slopes reach D after 150 - 96 = 54 from
// the start and 150 - 120 = 30 from the end; the middle piece therefore ends at x 70, y -150.
TEST_P(WallStyleTest, PiecesAndCornersFollowTheStyleTable) {
  const StyleCase& c = GetParam();
  WallTop top;
  top.style = c.style;
  top.pitchA = c.pitchA;
  top.pitchB = c.pitchB;
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}}, 0, top);
  ASSERT_EQ(RebuildWall(wall), wall);
  std::vector<ObjectRecord*> pieces = TopPieces(wall);
  ASSERT_EQ(pieces.size(), c.pieces);
  // Must come before the lookup below, which would index an empty vector.
  if (c.pieces == 0) return;
  const OutlinePoint* p = PointAtIndex(pieces[c.piece], static_cast<int32_t>(c.corner));
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->position[0], c.x, kTolerance);
  EXPECT_NEAR(p->position[1], c.y, kTolerance);
  EXPECT_NEAR(p->position[2], c.z, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, WallStyleTest,
    ::testing::Values(StyleCase{0, 12, 12, 1, 0, 2, 100, -96, 5},
                      StyleCase{1, 12, 12, 2, 0, 1, 62, -158, -5},     // apex where 96 + s = 120 + (100 - s)
                      StyleCase{2, 12, 12, 1, 0, 1, 100, -196, -5},
                      StyleCase{3, 12, 12, 1, 0, 0, 0, -196, -5},
                      StyleCase{4, 12, 12, 3, 1, 1, 70, -150, -5},     // a = 54, b = 100 - 30
                      StyleCase{5, 12, 12, 3, 1, 1, 130, -150, -5},    // b = 100 + 30
                      StyleCase{6, 12, 12, 3, 1, 1, -54, -150, -5},    // from the end: a = 30, b = 154
                      StyleCase{7, 12, 12, 3, 0, 1, -54, -150, -5},    // a = -54
                      StyleCase{8, 12, 12, 2, 0, 1, 76, -120, -5},     // r = 100 - 24
                      StyleCase{9, 12, 12, 2, 0, 1, 124, -120, -5},
                      StyleCase{10, 12, 12, 2, 0, 1, 24, -120, -5},
                      StyleCase{11, 12, 12, 2, 0, 1, -24, -120, -5},
                      StyleCase{12, 12, 12, 0, 0, 0, 0, 0, 0},
                      StyleCase{-1, 12, 12, 0, 0, 0, 0, 0, 0},
                      // Zero pitches and parallel gable slopes build the segment flat.
                      StyleCase{1, 0, 0, 1, 0, 1, 100, -96, -5},
                      StyleCase{4, 0, 12, 1, 0, 1, 100, -96, -5},
                      StyleCase{6, 12, 0, 1, 0, 1, 100, -96, -5},
                      StyleCase{9, 0, 12, 1, 0, 1, 100, -96, -5}));

// Styles 4 to 11 divided by pitch A or B, so a pitch of 0 gave corners at infinity; style 1 with
// parallel slopes took the parallel marker for its apex.
TEST_F(WallTest, ZeroPitchOrParallelGableGivesFiniteFlatTop) {
  // Styles 0, 2 and 3 are left out: they neither divide by a pitch nor look for an apex. For style
  // 1 two zero pitches are the parallel case.
  for (int32_t style : {1, 4, 5, 6, 7, 8, 9, 10, 11}) {
    WallTop top;
    top.style = style;
    top.pitchA = top.pitchB = 0;
    ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}}, 0, top);
    RebuildWall(wall);
    // An infinite or NaN coordinate fails the comparison below, since neither is less than 1000,
    // while the corners of a flat top on this wall stay within about 100.
    for (ObjectRecord* piece : TopPieces(wall))
      for (const OutlinePoint* p = piece->firstPoint; p; p = p->next)
        for (float v : p->position) EXPECT_LT(std::fabs(v), 1000.0f) << "style " << style;
    EXPECT_EQ(TopPieces(wall).size(), 1u) << "style " << style;
  }
}

// The piece is detached from any layer, yet it still names the wall as parent and the start point
// of its segment in kindPointer. That second link is how a piece can be traced back to its
// segment.
TEST_F(WallTest, TopPieceCarriesItsSettingsAndLinks) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}});
  RebuildWall(wall);
  std::vector<ObjectRecord*> pieces = TopPieces(wall);
  ASSERT_EQ(pieces.size(), 1u);
  const ObjectRecord* piece = pieces[0];
  EXPECT_EQ(piece->kind, 190);
  EXPECT_EQ(piece->penStyle, 13);
  EXPECT_EQ(piece->rows, 1);
  EXPECT_EQ(piece->closed, 1);
  EXPECT_EQ(piece->layer, nullptr);
  EXPECT_EQ(piece->parent, wall);
  EXPECT_EQ(piece->kindPointer, wall->firstPoint);
  EXPECT_EQ(piece->planCategories, static_cast<int32_t>(settings()->currentPlan));
  EXPECT_TRUE(IsNoColour(piece->penColour));
  EXPECT_TRUE(IsNoColour(piece->fillColour));
  int n = 0;
  for (const OutlinePoint* p = piece->firstPoint; p; p = p->next, ++n) {
    EXPECT_EQ(p->kind, 1);
    EXPECT_TRUE(IsNoColour(p->colourA));
    EXPECT_EQ(p->valuePairs[0].first, 80);
    EXPECT_EQ(p->valuePairs[1].second, 90);
  }
  EXPECT_EQ(n, 4);
}

// Runs both depths with an open and a closed outline, because the closed flag selects the body's
// kind while the subtype and the two rows stay the same.
TEST_F(WallTest, BodyIsTwoRowsUnderTheAutoFlooringDepth) {
  for (float depth : {0.0f, 6.0f}) {
    for (uint8_t closed : {0, 1}) {
      ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, closed);
      wall->kindValues[2] = depth;
      RebuildWall(wall);
      // The body is the first record of the part chain, and the top pieces follow it.
      auto* body = static_cast<ObjectRecord*>(wall->kindData);
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->kind, closed ? ObjectKind::WallBodyClosed : ObjectKind::WallBodyOpen);
      EXPECT_EQ(body->subtype, 140);
      EXPECT_EQ(body->rows, 2);
      EXPECT_EQ(body->parent, wall);
      EXPECT_EQ(body->layer, nullptr);
      std::vector<XYZ> points = Positions(body);
      ASSERT_EQ(points.size() % 2, 0u);
      // With two equal rows, the second half of the points is the second row. Its y is the negated
      // depth, so a depth of 6 gives -6.
      for (size_t i = points.size() / 2; i < points.size(); ++i) EXPECT_FLOAT_EQ(points[i].y, -depth);
      // The 3D box is taken from the body: it reaches the wall's faces.
      EXPECT_FLOAT_EQ(wall->box[2], -5.0f);
    }
  }
}

TEST_F(WallTest, ClosedSquareMitresEveryCorner) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1);
  RebuildWall(wall);
  std::vector<ObjectRecord*> pieces = TopPieces(wall);
  ASSERT_EQ(pieces.size(), 4u);
  // Offsetting the lines at 0 and 100 by 5 to both sides leaves only these four values for x and
  // z.
  const std::set<float> corners = {-5, 5, 95, 105};
  for (ObjectRecord* piece : pieces) {
    std::vector<XYZ> points = Positions(piece);
    for (const XYZ& p : points) {
      // The set finds exact values only, so coordinates are rounded to thousandths first; a mitre
      // at 104.99999 still counts as 105.
      EXPECT_TRUE(corners.count(std::round(p.x * 1000) / 1000)) << p.x;
      EXPECT_TRUE(corners.count(std::round(p.z * 1000) / 1000)) << p.z;
    }
    // The outer face is longer than the inner one.
    const float side1 = Distance2D(points[0].x, points[0].z, points[1].x, points[1].z);
    const float side2 = Distance2D(points[3].x, points[3].z, points[2].x, points[2].z);
    // The outer edge runs from -5 to 105, which is 110, and the inner from 5 to 95, which is 90.
    // The absolute value lets either side be the outer one.
    EXPECT_NEAR(std::fabs(side1 - side2), 20.0f, 1e-3f);
  }
}

// The face lines of two segments in one direction are parallel and have no single crossing point
// to mitre at, so the shared corners must lie straight across the joint at x 50.
TEST_F(WallTest, CollinearSegmentsKeepSquareCorners) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  RebuildWall(wall);
  std::vector<ObjectRecord*> pieces = TopPieces(wall);
  ASSERT_EQ(pieces.size(), 2u);
  std::vector<XYZ> first = Positions(pieces[0]);
  EXPECT_NEAR(first[1].x, 50.0f, kTolerance);
  EXPECT_NEAR(first[2].x, 50.0f, kTolerance);
  EXPECT_NEAR(first[1].z, -5.0f, kTolerance);
  EXPECT_NEAR(first[2].z, 5.0f, kTolerance);
}

// The style is stored on the point that starts a segment, so setting it on the first point affects
// the first segment alone. The remaining piece belongs to the second one, and the body is still
// built.
TEST_F(WallTest, StyleTwelveLeavesItsSegmentWithoutPiece) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  SetWallStyle(wall->firstPoint, 12);
  RebuildWall(wall);
  std::vector<ObjectRecord*> pieces = TopPieces(wall);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->kindPointer, wall->firstPoint->next);
  EXPECT_EQ(static_cast<ObjectRecord*>(wall->kindData)->subtype, 140);
}

TEST_F(WallTest, FootingComesWithExteriorSubtypeAndGoesWithout) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}});
  // This value is the full width of the footing: 20 gives a band from z -10 to 10, centred on the
  // wall line and wider than the wall's own 5 to each side.
  wall->kindValues[3] = 20;
  wall->subtype = kSubtypeExteriorWall;
  RebuildWall(wall);
  ASSERT_NE(wall->secondChild, nullptr);
  EXPECT_EQ(wall->secondChild->kind, ObjectKind::RoomOutline);
  EXPECT_EQ(wall->secondChild->layer, nullptr);
  float minZ = 1e9f, maxZ = -1e9f;
  for (const XYZ& p : Positions(wall->secondChild)) {
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  EXPECT_NEAR(minZ, -10.0f, kTolerance);
  EXPECT_NEAR(maxZ, 10.0f, kTolerance);
  // Taking away the exterior subtype must also clear the link on the next rebuild, or secondChild
  // would keep a footing the wall no longer has.
  wall->subtype = 0;
  RebuildWall(wall);
  EXPECT_EQ(wall->secondChild, nullptr);
}

TEST_F(WallTest, RebuildReplacesThePartsAndLeavesOtherKindsAlone) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}});
  RebuildWall(wall);
  RebuildWall(wall);
  // One body and one top piece. Parts appended without freeing the earlier ones would make this 4.
  EXPECT_EQ(CountObjectList(static_cast<ObjectRecord*>(wall->kindData)), 2);
  ObjectRecord* shape = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  const float before = shape->box[0];
  EXPECT_EQ(RebuildWall(shape), shape);
  EXPECT_EQ(shape->kindData, nullptr);
  EXPECT_EQ(shape->box[0], before);
  EXPECT_EQ(RebuildWall(nullptr), nullptr);
}

// The wall has no parts until its floor is shown, so a null kindData proves that the hidden floor
// was skipped, and the second pass that the same wall is otherwise built.
TEST_F(WallTest, RebuildOfLevelsSkipsHiddenFloors) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}});
  floor()->shown = 0;
  RebuildWallsOfAllLevels(design()->firstFloor);
  EXPECT_EQ(wall->kindData, nullptr);
  floor()->shown = 1;
  RebuildWallsOfAllLevels(design()->firstFloor);
  EXPECT_NE(wall->kindData, nullptr);
}

}  // namespace
