// The rectangle roof builder: the parts of every style in both windings, their planes and
// finishes, and roofs whose corners stand at different heights.
#include "builders/roof_builder.h"

#include "core/testing/inch_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The points a part may list: the corners, the corners raised by the slab, the ridge ends and
// the ridge ends lowered by the slab.
enum Label { P1, P2, P3, P4, P1u, P2u, P3u, P4u, G, J, Gd, Jd };

// One expected part. The points are listed as for an outline that is not reversed; the test turns
// them round for the other winding.
struct PartRow {
  int16_t kind;
  int32_t subtype;  // not checked for edge faces
  std::vector<Label> points;
};

// Kinds and subtypes are written as numbers here, not taken from the builder's constants, so a
// changed constant makes the test fail.
const std::vector<PartRow> kHipAtStart = {
    {32, 12, {P1u, G, P4u}}, {35, 0, {P1, P1u, P4u, P4}}, {41, 12, {P1, Gd, P4}}};
const std::vector<PartRow> kHipAtEnd = {
    {32, 13, {P2u, P3u, J}}, {35, 0, {P2, P3, P3u, P2u}}, {41, 13, {P2, P3, Jd}}};
const std::vector<PartRow> kGableAtStart = {{35, 0, {P1u, P1, Gd, G}}, {35, 0, {G, P4u, P4, Gd}}};
const std::vector<PartRow> kGableAtEnd = {{35, 0, {P2u, P2, Jd, J}}, {35, 0, {J, Jd, P3, P3u}}};
// The six parts that come last whatever the style: two slopes with an eave band after each, then
// the two undersides.
const std::vector<PartRow> kMain = {{32, 10, {P4u, G, J, P3u}}, {35, 0, {P4, P4u, P3u, P3}},
                                    {32, 11, {P1u, P2u, J, G}}, {35, 0, {P1, P2, P2u, P1u}},
                                    {41, 10, {P4, Gd, Jd, P3}}, {41, 11, {P1, P2, Jd, Gd}}};

// The end rows come before kMain because the parts are compared by position; an empty list leaves
// the six common ones.
std::vector<PartRow> Joined(std::initializer_list<const std::vector<PartRow>*> lists) {
  std::vector<PartRow> all;
  for (const auto* l : lists) all.insert(all.end(), l->begin(), l->end());
  all.insert(all.end(), kMain.begin(), kMain.end());
  return all;
}

using Point = std::array<float, 3>;

class RoofBuilderTest : public InchObjectTest {
 protected:
  ObjectRecord* Roof(std::initializer_list<XYZ> corners, int32_t style, float pitch) {
    ObjectRecord* roof = Make(ObjectKind::Roof, corners, 1);
    roof->material1 = style;
    roof->width = pitch;
    return roof;
  }
  static std::vector<ObjectRecord*> Parts(const ObjectRecord* roof) {
    std::vector<ObjectRecord*> v;
    for (auto* p = static_cast<ObjectRecord*>(roof->kindData); p; p = p->next) v.push_back(p);
    return v;
  }
  static std::vector<Point> PointsOf(const ObjectRecord* o) {
    std::vector<Point> v;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) v.push_back({p->position[0], p->position[1], p->position[2]});
    return v;
  }
  // The labelled points of a rectangle roof, worked out from the corners: the ridge ends at the
  // middles of the ends, pitch / 12 times the half span plus 12 above p1 and p2, moved by the
  // half span along p1 -> p2 (+1) or against it (-1).
  static std::array<Point, 12> Labelled(const std::vector<Point>& c, float pitch, int startMove, int endMove) {
    // The points are computed with hypot and a unit vector instead of the builder's polar helpers,
    // so a mistake in those cannot cancel out.
    std::array<Point, 12> l{};
    for (int i = 0; i < 4; ++i) {
      // Relies on P1 to P4 and P1u to P4u standing in unbroken runs in Label.
      l[P1 + i] = c[i];
      l[P1u + i] = {c[i][0], c[i][1] - 12, c[i][2]};
    }
    const float w = std::hypot(c[3][0] - c[0][0], c[3][2] - c[0][2]) / 2;
    const float len = std::hypot(c[1][0] - c[0][0], c[1][2] - c[0][2]);
    // Unit vector along p1 -> p2; the two points must differ, or the division is by zero.
    const float ux = (c[1][0] - c[0][0]) / len, uz = (c[1][2] - c[0][2]) / len;
    // Pitch 10 over a span of 100: 10 / 12 * 50 + 12 is about 53.7, so eaves at y = -30 put the
    // ridge at about -83.7.
    const float rise = pitch / 12 * w + 12;
    l[G] = {(c[0][0] + c[3][0]) / 2 + startMove * w * ux, c[0][1] - rise, (c[0][2] + c[3][2]) / 2 + startMove * w * uz};
    l[J] = {(c[1][0] + c[2][0]) / 2 + endMove * w * ux, c[1][1] - rise, (c[1][2] + c[2][2]) / 2 + endMove * w * uz};
    l[Gd] = {l[G][0], l[G][1] + 12, l[G][2]};
    l[Jd] = {l[J][0], l[J][1] + 12, l[J][2]};
    return l;
  }
  // A plane comes from three points, so testing it at every point of a part also shows that a
  // four-point slope is flat.
  static void ExpectSurfacePlanes(const ObjectRecord* roof) {
    for (const ObjectRecord* part : Parts(roof)) {
      if (part->kind != 32) continue;
      const float* k = part->kindValues;
      EXPECT_FLOAT_EQ(k[4], -12.0f);
      for (const Point& p : PointsOf(part))
        EXPECT_NEAR(PlaneHeightAt(p[0], p[2], k[0], k[1], k[2], k[3]), p[1], 1e-3f)
            << "subtype " << part->subtype << " at " << p[0] << ", " << p[2];
    }
  }
};

struct StyleCase {
  int32_t style;
  // +1 carries a ridge end along p1 -> p2 and -1 back against it, so a hip at both ends is +1 and
  // -1.
  int startMove, endMove;
  std::vector<PartRow> parts;
};

// Runs the seven styles, and two values outside the enum (0 and 12), over one rectangle in two
// windings and compares the parts' kind, subtype, owner and points by position.
TEST_F(RoofBuilderTest, EveryStyleInBothWindingsBuildsItsPartsInOrder) {
  const StyleCase cases[] = {
      {1, +1, -1, Joined({&kHipAtStart, &kHipAtEnd})}, {2, 0, 0, Joined({&kGableAtStart, &kGableAtEnd})},
      {3, +1, 0, Joined({&kHipAtStart, &kGableAtEnd})}, {4, -1, 0, Joined({&kGableAtEnd})},
      {5, -1, -1, Joined({&kHipAtEnd})},                {6, -1, +1, Joined({})},
      {7, 0, 0, Joined({})},                            {0, 0, 0, Joined({})},
      {12, 0, 0, Joined({})}};
  // In the order of cases: six common parts plus three for each hip end and two for each gable
  // end, so hip/gable is 6 + 3 + 2 = 11.
  const std::vector<size_t> counts = {12, 10, 11, 8, 9, 6, 6, 6, 6};
  // The same rectangle in both windings: mirrored in x it counts as reversed.
  const std::vector<Point> plain = {{0, -30, 0}, {-200, -30, 0}, {-200, -30, 100}, {0, -30, 100}};
  // x grows from p1 to p2 here, which swaps the winding while spans, lengths and heights stay the
  // same.
  const std::vector<Point> mirrored = {{0, -30, 0}, {200, -30, 0}, {200, -30, 100}, {0, -30, 100}};
  int i = 0;
  for (const StyleCase& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "style " << c.style << (reversed ? " reversed" : ""));
      const std::vector<Point>& corners = reversed ? mirrored : plain;
      ObjectRecord* roof = Make(ObjectKind::Roof, {}, 1);
      for (const Point& p : corners) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), roof);
      roof->material1 = c.style;
      roof->width = 10;
      RebuildRoof(roof);
      const std::vector<ObjectRecord*> parts = Parts(roof);
      EXPECT_EQ(parts.size(), counts[i]);
      ASSERT_EQ(parts.size(), c.parts.size());
      const auto l = Labelled(corners, 10, c.startMove, c.endMove);
      for (size_t n = 0; n < parts.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "part " << n);
        const ObjectRecord* part = parts[n];
        const PartRow& row = c.parts[n];
        EXPECT_EQ(part->kind, row.kind);
        if (row.kind != 35) {
          EXPECT_EQ(part->subtype, row.subtype);
        }
        EXPECT_EQ(part->closed, 1);
        EXPECT_EQ(part->parent, roof);
        // Taken off the floor, a part has no layer of its own and is reached through its parent.
        EXPECT_EQ(part->layer, nullptr);
        std::vector<Label> order = row.points;
        // The first point stays and the rest turn round: P4u, G, J, P3u becomes P4u, P3u, J, G.
        if (reversed) std::reverse(order.begin() + 1, order.end());
        const std::vector<Point> got = PointsOf(part);
        ASSERT_EQ(got.size(), order.size());
        for (size_t k = 0; k < got.size(); ++k)
          for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[k][a], l[order[k]][a], 1e-3f) << "point " << k << " axis " << a;
      }
      ExpectSurfacePlanes(roof);
      // The parts hang from the roof only: the floor holds the roof alone.
      EXPECT_EQ(floor()->firstObject, roof);
      EXPECT_EQ(roof->next, nullptr);
      // Freed on each pass, because the next one expects its own roof to be the sole object on the
      // floor.
      FreeObject(roof);
    }
    ++i;
  }
}

// Some cases have ridges that shrink or cross. In the square hip both ends move 60 and meet at
// (60, 60), so the first three points of one slope span no plan area; in the next, eaves of 100
// with a half span of 100 make the ends change places.
TEST_F(RoofBuilderTest, SurfacePlanesGiveTheHeightOfEveryPoint) {
  struct Case {
    const char* what;
    std::vector<Point> corners;
    int32_t style;
    float pitch;
  } cases[] = {
      {"flat hip", {{0, 0, 0}, {-200, 0, 0}, {-200, 0, 100}, {0, 0, 100}}, 1, 0},
      {"hip", {{0, 0, 0}, {-200, 0, 0}, {-200, 0, 100}, {0, 0, 100}}, 1, 10},
      {"square hip", {{0, 0, 0}, {0, 0, 120}, {120, 0, 120}, {120, 0, 0}}, 1, 10},
      {"insets passing", {{0, 0, 0}, {-100, 0, 0}, {-100, 0, 200}, {0, 0, 200}}, 1, 10},
      {"hip/gable", {{10, 5, 20}, {10, 5, 300}, {150, 5, 300}, {150, 5, 20}}, 3, 6},
      {"cross connector", {{10, 5, 20}, {300, 5, 20}, {300, 5, 150}, {10, 5, 150}}, 6, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* roof = Make(ObjectKind::Roof, {}, 1);
    for (const Point& p : c.corners) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), roof);
    roof->material1 = c.style;
    roof->width = c.pitch;
    RebuildRoof(roof);
    EXPECT_FALSE(Parts(roof).empty());
    ExpectSurfacePlanes(roof);
    // Without pitch the ridge rises by the slab thickness alone, the same 12 as the raised eaves,
    // so the slopes are level.
    if (c.pitch == 0)
      for (const ObjectRecord* part : Parts(roof)) {
        if (part->kind != 32) continue;
        for (const Point& p : PointsOf(part)) EXPECT_FLOAT_EQ(p[1], -12.0f);
      }
    FreeObject(roof);
  }
}

TEST_F(RoofBuilderTest, RidgeEndsFollowP1AndP2AndEavePointsKeepTheirOwnHeights) {
  // p2 and p3 stand 24 higher (y grows downward).
  ObjectRecord* roof = Roof({{0, 0, 0}, {0, -24, 200}, {100, -24, 200}, {100, 0, 0}}, kRoofGable, 12);
  RebuildRoof(roof);
  const std::vector<ObjectRecord*> parts = Parts(roof);
  // Four rake bands come first for a gable, so index 4 is the first slope.
  ASSERT_EQ(parts.size(), 10u);
  // The first main surface: p4 raised, G, J, p3 raised (this outline is not reversed).
  const std::vector<Point> s = PointsOf(parts[4]);
  ASSERT_EQ(s.size(), 4u);
  // Pitch 12 climbs as far as it runs: 50 over half the span, plus the slab's 12, is 62. G is at
  // -62 and J, measured from p2 at -24, at -86.
  const float rise = 12.0f / 12 * 50 + 12;
  EXPECT_FLOAT_EQ(s[0][1], -12.0f);
  EXPECT_FLOAT_EQ(s[1][1], 0 - rise);
  EXPECT_FLOAT_EQ(s[2][1], -24 - rise);
  EXPECT_FLOAT_EQ(s[3][1], -36.0f);
}

// The finishes differ from one another so that a field copied from the wrong source shows.
TEST_F(RoofBuilderTest, PartsTakeTheFinishesOfTheirKind) {
  ObjectRecord* roof = Roof({{0, 0, 0}, {-200, 0, 0}, {-200, 0, 100}, {0, 0, 100}}, kRoofHip, 10);
  OutlinePoint* p1 = roof->firstPoint;
  p1->materials[0] = 1255;
  p1->materials[1] = 77;
  p1->colourA = {1, 2, 3};
  p1->colourB = {57311, 52685, 46517};
  p1->valuePairs[0] = {120, 80};
  // This second pair must not turn up on a surface, which carries 120 and 80 in both places.
  p1->valuePairs[1] = {30, 40};
  roof->material2 = 901;
  roof->colour2 = {7, 8, 9};
  roof->valuePairs[0] = {55, 66};
  RebuildRoof(roof);
  for (const ObjectRecord* part : Parts(roof)) {
    SCOPED_TRACE(testing::Message() << "kind " << part->kind << " subtype " << part->subtype);
    for (const OutlinePoint* q = part->firstPoint; q; q = q->next) {
      if (part->kind == 32) {
        EXPECT_EQ(q->materials[0], 1255);
        EXPECT_EQ(q->materials[1], 0);
        EXPECT_EQ(q->colourA.blue, 3);
        EXPECT_EQ(q->colourB.red, 57311);
        EXPECT_EQ(q->valuePairs[0].first, 120);
        EXPECT_EQ(q->valuePairs[1].second, 80);
      } else if (part->kind == 35) {
        EXPECT_EQ(q->materials[0], 0);
        EXPECT_EQ(q->materials[1], 0);
        EXPECT_EQ(q->colourA.green, 52685);
        EXPECT_EQ(q->colourB.blue, 46517);
      } else {
        EXPECT_EQ(part->kind, 41);
        EXPECT_EQ(q->materials[0], 901);
        EXPECT_EQ(q->materials[1], 901);
        EXPECT_EQ(q->colourA.green, 8);
        EXPECT_EQ(q->colourB.blue, 9);
        EXPECT_EQ(q->valuePairs[0].first, 55);
        EXPECT_EQ(q->valuePairs[1].second, 66);
      }
    }
  }
}

TEST_F(RoofBuilderTest, AConnectorOverALowerWingRunsItsRidgeTwelveBelowTheMainSurface) {
  // The main gable along x over z 0..120; the connector's open end on its z = 120 eave, its
  // corners 12 lower.
  ObjectRecord* main = Roof({{-180, 0, 0}, {180, 0, 0}, {180, 0, 120}, {-180, 0, 120}}, kRoofGable, 10);
  // p1 -> p2 runs along +z, so the open start end lies on z = 120 and G moves 50 back to z = 70.
  // Its y is 12 - 41.67 - 12 = -41.67. The main slope climbs 50 over 60 from -12 at the eave,
  // giving -53.67 at z = 70, which is 12 higher.
  ObjectRecord* wing = Roof({{-40, 12, 120}, {-40, 12, 240}, {60, 12, 240}, {60, 12, 120}}, kRoofGableConnector, 10);
  RebuildRoof(main);
  RebuildRoof(wing);
  const ObjectRecord* surface = nullptr;
  for (const ObjectRecord* part : Parts(main))
    if (part->kind == 32 && part->subtype == kRoofSideP4P3) surface = part;
  ASSERT_TRUE(surface);
  // The connector's carried-out ridge point is G, the second point of its first main surface.
  const std::vector<ObjectRecord*> parts = Parts(wing);
  // Two rake bands precede the slopes; the outline is not reversed, so G keeps second place in
  // parts[2].
  ASSERT_EQ(parts.size(), 8u);
  const Point g = PointsOf(parts[2])[1];
  EXPECT_NEAR(g[2], 70.0f, 1e-3f);
  const float* k = surface->kindValues;
  EXPECT_NEAR(g[1] - PlaneHeightAt(g[0], g[2], k[0], k[1], k[2], k[3]), 12.0f, 1e-3f);
}

TEST_F(RoofBuilderTest, RebuildsReplaceTheParts) {
  ObjectRecord* roof = Roof({{0, 0, 0}, {-200, 0, 0}, {-200, 0, 100}, {0, 0, 100}}, kRoofHip, 10);
  RebuildRoof(roof);
  RebuildRoof(roof);
  // Still 12 and not 24, since a rebuild frees the old parts before it builds.
  EXPECT_EQ(Parts(roof).size(), 12u);
  roof->material1 = kRoofShed;
  RebuildRoof(roof);
  EXPECT_EQ(Parts(roof).size(), 6u);

  // Three corners build nothing; another kind is left alone.
  ObjectRecord* three = Roof({{0, 0, 0}, {-200, 0, 0}, {-200, 0, 100}}, kRoofHip, 10);
  RebuildRoof(three);
  EXPECT_TRUE(Parts(three).empty());
  roof->kind = ObjectKind::ClosedPolygon;
  RebuildRoof(roof);
  // The six parts of the last rebuild are untouched.
  EXPECT_EQ(Parts(roof).size(), 6u);
  roof->kind = ObjectKind::Roof;
  RebuildRoof(nullptr);
}

TEST_F(RoofBuilderTest, LevelRebuildsReachRoofsOfShownFloorsOnly) {
  ObjectRecord* roof = Roof({{0, 0, 0}, {-200, 0, 0}, {-200, 0, 100}, {0, 0, 100}}, kRoofGable, 10);
  // The roof has not been built yet, so an empty list shows that the hidden floor was passed over.
  floor()->shown = 0;
  RebuildRoofsOfAllLevels(design()->firstFloor);
  EXPECT_TRUE(Parts(roof).empty());
  floor()->shown = 1;
  RebuildRoofsOfAllLevels(design()->firstFloor);
  EXPECT_EQ(Parts(roof).size(), 10u);
  RebuildRoofsOfLevel(nullptr);
}

}  // namespace
