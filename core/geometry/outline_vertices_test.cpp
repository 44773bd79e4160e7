/*
 * Checks the outline sampler, the growing vertex array, the area measurement and the line end
 * styles against numbers worked by hand. Many cases start from one 72-point square whose points
 * carry known mappings, change a setting or a handle, and compare what comes back. The sampler's
 * count argument runs both ways, points in and vertices out, and the array it returns is a malloc
 * block for the test to free. NavigationFlag is a global that changes the vertex counts, so the
 * fixture clears it after each test.
 */
#include "core/geometry/outline_vertices.h"

#include "core/geometry/area_measurement.h"
#include "core/kinds/plan_object_services.h"
#include "core/geometry/plan_view_state.h"
#include "core/testing/object_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <cstring>

namespace {

class OutlineVertexTest : public ObjectTest {
 protected:
  // A failed ASSERT leaves the test body before any reset written there, so the flag is cleared
  // here; left set, it would cut later curved spans to one vertex each.
  void TearDown() override {
    NavigationFlag = 0;
    ObjectTest::TearDown();
  }
  // A closed square of side 72 from (0, 0); curved gives every point equal, non-zero handles.
  ObjectRecord* Square(bool curved, bool reversed = false) {
    ObjectRecord* o = reversed ? Make(ObjectKind::Area, {{0, 0, 0}, {0, 0, 72}, {72, 0, 72}, {72, 0, 0}}, 1)
                               : Make(ObjectKind::Area, {{0, 0, 0}, {72, 0, 0}, {72, 0, 72}, {0, 0, 72}}, 1);
    int i = 0;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
      // Point i gets u = 0.25i and v = 1 - 0.25i, which differ at all four points, so a mapping
      // taken from the wrong point shows.
      SetPointMapping(p, 0.25f * float(i), 1.0f - 0.25f * float(i));
      if (curved) {
        p->inHandle[0] = p->outHandle[0] = 10.0f;
        p->inHandle[2] = p->outHandle[2] = -10.0f;
      }
    }
    // Plane 2 takes u from x and v from z; with the rectangle below, x = 36 gives u = 0.5.
    o->mappingPlane = 2;
    const float rect[4] = {0, 0, 72, 72};  // v min, u min, v max, u max
    std::memcpy(o->mappingRects[1], rect, sizeof rect);
    return o;
  }
};

// 12 bytes of position, 2 of tag and 8 of mapping make 22. With natural alignment u would move to
// offset 16 and break the stride.
TEST_F(OutlineVertexTest, TheRecordIsPackedIn22Bytes) {
  EXPECT_EQ(sizeof(OutlineVertex), 22u);
  EXPECT_EQ(offsetof(OutlineVertex, hiddenEdge), 12u);
  EXPECT_EQ(offsetof(OutlineVertex, u), 14u);
  EXPECT_EQ(offsetof(OutlineVertex, v), 18u);
}

TEST_F(OutlineVertexTest, VertexCountsBySpanKindStepsAndNavigation) {
  struct Case {
    bool curved;
    int16_t steps;
    bool navigating;
    int32_t vertices;
  };
  // The square has four spans: curved ones give 4 * 10 = 40 vertices at 10 steps and 12 at 3. A
  // step count of 0 is expected to sample like 10, not to give an empty array.
  const Case cases[] = {{false, 10, false, 4}, {true, 10, false, 40}, {true, 10, true, 4},
                        {true, 1, false, 4},   {true, 3, false, 12},  {true, 0, false, 40}};
  for (const Case& c : cases) {
    ObjectRecord* o = Square(c.curved);
    settings()->CurveSteps = c.steps;
    NavigationFlag = c.navigating;
    // Reloaded for each case because the call overwrites it: a leftover 40 would claim more points
    // than the list holds.
    int32_t count = o->pointCount;
    OutlineVertex* v = BuildCurveOutlineVertices(o->firstPoint, &count);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(count, c.vertices) << c.steps << " " << c.curved << " " << c.navigating;
    FreeIfSet(v);
    NavigationFlag = 0;
  }
}

TEST_F(OutlineVertexTest, StraightSpansKeepEachPointsOwnMapping) {
  ObjectRecord* o = Square(false);
  int32_t count = o->pointCount;
  OutlineVertex* v = BuildCurveOutlineVertices(o->firstPoint, &count);
  ASSERT_EQ(count, 4);
  // Columns are x, z, u, v. The mapping plane must not be used here: at (72, 0) it would give u =
  // 1, while the point's own value is 0.25.
  const float expected[4][4] = {{0, 0, 0, 1}, {72, 0, 0.25f, 0.75f}, {72, 72, 0.5f, 0.5f}, {0, 72, 0.75f, 0.25f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, expected[i][0]);
    EXPECT_EQ(v[i].z, expected[i][1]);
    EXPECT_EQ(v[i].hiddenEdge, 0);
    EXPECT_EQ(v[i].u, expected[i][2]);
    EXPECT_EQ(v[i].v, expected[i][3]);
  }
  FreeIfSet(v);
}

// The reverse of the straight case: the first point's own v is 1, yet its curved sample must have
// the plane's v, 0.
TEST_F(OutlineVertexTest, CurvedSamplesAtThirdsAreMappedByThePlane) {
  ObjectRecord* o = Square(true);
  settings()->CurveSteps = 3;
  struct Plane {
    int16_t plane;
    float umin, width;  // the mapping rectangle's u minimum and width (0: treated as 1)
  };
  const Plane planes[] = {{2, 0, 72}, {2, 6, 0}, {3, 0, 72}, {1, 0, 72}, {7, 0, 72}};
  for (const Plane& p : planes) {
    o->mappingPlane = p.plane;
    const float rect[4] = {0, p.umin, 72, p.umin + p.width};
    std::memcpy(o->mappingRects[1], rect, sizeof rect);
    int32_t count = o->pointCount;
    OutlineVertex* v = BuildCurveOutlineVertices(o->firstPoint, &count);
    ASSERT_EQ(count, 12);
    // The first span from (0, 0, 0) to (72, 0, 0) with tangents (10, 0, -10) at both ends.
    const float ts[3] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f};
    for (int i = 0; i < 3; ++i) {
      float t = 0.0f;
      for (int k = 0; k < i; ++k) t += 1.0f / 3.0f;
      const float h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t, h01 = -2 * t * t * t + 3 * t * t,
                  h11 = t * t * t - t * t;
      // Cubic Hermite blend; equal tangents at both ends let h10 and h11 share one factor. At t =
      // 1/3, h01 = 7/27 and h10 + h11 = 2/27, so x = 18.67 + 0.74 = 19.41 and z = -0.74.
      const float x = 72 * h01 + 10 * (h10 + h11);
      const float z = -10 * (h10 + h11);
      EXPECT_NEAR(v[i].x, x, 1e-3) << ts[i];
      EXPECT_NEAR(v[i].z, z, 1e-3) << ts[i];
      // A rectangle of zero width divides by 1: with u minimum 6, x = 19.41 maps to u = 13.41.
      const float du = p.width == 0 ? 1.0f : p.width;
      switch (p.plane) {
        case 2: EXPECT_NEAR(v[i].u, (x - p.umin) / du, 1e-5); EXPECT_NEAR(v[i].v, z / 72, 1e-5); break;
        case 3: EXPECT_NEAR(v[i].u, z / du, 1e-5); EXPECT_NEAR(v[i].v, 0.0f, 1e-5); break;
        case 1: EXPECT_NEAR(v[i].u, x / du, 1e-5); EXPECT_NEAR(v[i].v, 0.0f, 1e-5); break;
        default: EXPECT_EQ(v[i].u, 0.0f); EXPECT_EQ(v[i].v, 0.0f); break;  // no plane: 0, 0 throughout
      }
    }
    FreeIfSet(v);
  }
}

// The count still reads 2 after a refusal, so a caller has to test the pointer, not the count,
// before reading vertices.
TEST_F(OutlineVertexTest, TwoPointsGiveNoArrayAndKeepTheCount) {
  ObjectRecord* o = Make(ObjectKind::Area, {{0, 0, 0}, {10, 0, 0}});
  int32_t count = 2;
  EXPECT_EQ(BuildCurveOutlineVertices(o->firstPoint, &count), nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(BuildCurveOutlineVertices(nullptr, &count), nullptr);
  EXPECT_EQ(count, 2);
}

TEST_F(OutlineVertexTest, AnOutHandleAloneMakesTheSpanCurved) {
  ObjectRecord* o = Make(ObjectKind::Area, {{0, 0, 0}, {72, 0, 0}, {72, 0, 72}}, 1);
  // Only the span leaving this point uses its out handle; the closing span arrives through the in
  // handle and stays straight, hence 10 + 1 + 1.
  o->firstPoint->outHandle[2] = 5.0f;
  int32_t count = 3;
  OutlineVertex* v = BuildCurveOutlineVertices(o->firstPoint, &count);
  EXPECT_EQ(count, 10 + 1 + 1);
  FreeIfSet(v);
}

TEST_F(OutlineVertexTest, AppendGrowsByExactly22BytesAVertex) {
  OutlineVertex* v = nullptr;
  int32_t used = 0;
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(AppendOutlineVertex(&v, float(i), 0, 0, &used, int16_t(i), 0, 0));
    // The byte count measures vertices written, not room in the block: after five it is 110,
    // although the block has grown for eight.
    EXPECT_EQ(used, 22 * i);
    EXPECT_EQ(v[i - 1].hiddenEdge, i);
  }
  EXPECT_FALSE(AppendOutlineVertex(&v, 0, 0, 0, nullptr, 0, 0, 0));
  FreeIfSet(v);
  FreeIfSet(nullptr);
}

// The array grew by one reallocation a vertex, so that a damaged design whose parts had hundreds
// of thousands of points took minutes to build in 3D: the block now grows ahead of the count, to
// the next power of two, and keeps its room while the count fills it.
TEST_F(OutlineVertexTest, AppendGrowsTheBlockAheadOfTheCount) {
  OutlineVertex* v = nullptr;
  int32_t used = 0;
  for (int i = 0; i < 513; ++i) ASSERT_TRUE(AppendOutlineVertex(&v, float(i), 0, 0, &used, 0, 0, 0));
  // The 513th vertex passes 512, so there must be room for 1024, or 22528 bytes. The allocator may
  // round a request up, hence "at least".
  EXPECT_GE(malloc_usable_size(v), 1024 * sizeof(OutlineVertex));
  OutlineVertex* const block = v;
  for (int i = 513; i < 1024; ++i) ASSERT_TRUE(AppendOutlineVertex(&v, float(i), 0, 0, &used, 0, 0, 0));
  EXPECT_EQ(v, block);
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(v[i].x, float(i));
  EXPECT_EQ(used, 1024 * 22);
  FreeIfSet(v);
}

class AreaTest : public OutlineVertexTest {};

// The 72-point square in both orders, by readout, unit and plan scale. A plan-point area becomes
// square inches by (plan scale / 72) squared whatever the design's unit.
TEST_F(AreaTest, SquareAreasByReadoutUnitAndScale) {
  struct Case {
    int16_t readout;
    int16_t unit;
    float scale;
    float area;
  };
  // At scale 72 the square is 72 * 72 = 5184 square inches, which is 36 square feet or 3.3445
  // square metres. Scale 144 multiplies that by 4, and scale 36 divides it by 4.
  const Case cases[] = {
      {kReadoutEnglish, UnitInches, 72, 36.0f},        {kReadoutMetric, UnitInches, 72, 3.3445f},
      {kReadoutEnglish, UnitFeet, 72, 36.0f},          {kReadoutMetric, UnitFeet, 72, 3.3445f},
      {kReadoutEnglish, UnitMetres, 72, 36.0f},        {kReadoutMetric, UnitMillimetres, 72, 3.3445f},
      {kReadoutEnglish, UnitInches, 144, 144.0f},      {kReadoutMetric, UnitFeet, 144, 4 * 3.3445f},
      {kReadoutEnglish, UnitFeet, 36, 9.0f},
  };
  // The area must come out positive and equal in both point orders.
  for (bool reversed : {false, true}) {
    ObjectRecord* o = Square(false, reversed);
    for (const Case& c : cases) {
      settings()->readoutSystem = c.readout;
      settings()->unitKind = c.unit;
      settings()->planScale = c.scale;
      EXPECT_NEAR(ComputeStraightOutlineArea(o), c.area, c.area * 1e-4) << c.unit << " " << c.scale;
      EXPECT_NEAR(ComputeObjectArea(o), c.area, c.area * 1e-4) << c.unit << " " << c.scale;
    }
  }
}

TEST_F(AreaTest, WindingDependsOnTheOrder) {
  EXPECT_NE(IsOutlineWindingPositive(Square(false)), IsOutlineWindingPositive(Square(false, true)));
  // Points on one line enclose no area, and that tie counts as positive; a null object does not.
  EXPECT_TRUE(IsOutlineWindingPositive(Make(ObjectKind::Area, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}})));
  EXPECT_FALSE(IsOutlineWindingPositive(nullptr));
}

TEST_F(AreaTest, FloorSumsCountRoomsDecksAsChordsAndTheKindOnly) {
  settings()->readoutSystem = kReadoutEnglish;
  settings()->unitKind = UnitInches;
  settings()->planScale = 72;
  ObjectRecord* room = Make(ObjectKind::Wall, {{0, 0, 0}, {72, 0, 0}, {72, 0, 72}, {0, 0, 72}}, 1);
  // With the last argument 1, subtype 54 is summed and subtype 3 is not: the larger wall would add
  // 144 square feet to the 36.
  room->subtype = 54;
  ObjectRecord* wall = Make(ObjectKind::Wall, {{0, 0, 0}, {144, 0, 0}, {144, 0, 144}, {0, 0, 144}}, 1);
  wall->subtype = 3;
  EXPECT_NEAR(SumObjectAreas(floor(), ObjectKind::Wall, 1), 36.0f, 1e-3);
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {72, 0, 0}, {72, 0, 72}, {0, 0, 72}}, 1);
  deck->firstPoint->outHandle[2] = -40.0f;  // a curved edge measured as its chord
  EXPECT_NEAR(SumObjectAreas(floor(), ObjectKind::Deck), 36.0f, 1e-3);
  EXPECT_EQ(SumObjectAreas(floor(), ObjectKind::Roof), 0.0f);
  EXPECT_EQ(SumObjectAreas(nullptr, ObjectKind::Wall), 0.0f);
  // Two points enclose nothing, so the area is 0.
  EXPECT_EQ(ComputeObjectArea(Make(ObjectKind::Area, {{0, 0, 0}, {72, 0, 0}})), 0.0f);
}

TEST_F(AreaTest, EndStyleCommandsSetOneBitAndKeepTheHigherOnes) {
  ObjectRecord* line = Make(100, {{0, 0, 0}, {10, 0, 0}});
  line->kindData = std::calloc(1, sizeof(LinkedLabelData));
  int32_t* style = LineStyleWord(line);
  ASSERT_NE(style, nullptr);
  const struct {
    int32_t command;
    int32_t bits;
  } cases[] = {{5086, 1}, {5087, 2}, {5088, 4}, {5089, 8}, {5090, 16}, {5091, 32}, {5092, 64}, {5093, 0}, {5085, 0}};
  // Commands 5086 to 5092 select bit (command - 5086), so 5089 gives 8; the neighbours on either
  // side leave all seven bits clear. Each round starts with those seven bits set, so one that was
  // not cleared would show, and 0x300 must survive.
  for (const auto& c : cases) {
    *style = 0x300 | 0x7F;
    SetDimensionEndStyle(line, c.command);
    EXPECT_EQ(*style, 0x300 | c.bits) << c.command;
  }
  SetDimensionEndStyle(nullptr, 5086);
}

}  // namespace
