/*
 * Checks edge lengths, points on edges and patch surfaces on outlines built from real object
 * records. Each test opens a ScopedActiveDesign before it calls MakeOutline, which puts the new
 * object on the active design's working floor. The expected values follow from simple coordinates.
 */
#include <gtest/gtest.h>

#include "core/records/object.h"
#include "core/geometry/outline_geometry.h"
#include "core/testing/design_fixture.h"

namespace {

struct P {
  float x, y, z;
};

// An object of the kind on the working floor with straight points at the positions.
ObjectRecord* MakeOutline(int16_t kind, uint8_t closed, std::initializer_list<P> points) {
  ObjectRecord* object = CreateObject(kind, closed, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, ActiveDesign->workingFloor, nullptr);
  // Points are appended in list order, which gives the edges their direction.
  for (const P& p : points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), object);
  AppendObjectToLayer(object, ActiveDesign->workingFloor);
  return object;
}

struct LengthCase {
  int16_t kind;
  uint8_t closed;
  float length;
};

TEST(OutlineGeometryTest, OutlineLengthOfTheKindsThatHaveOne) {
  const LengthCase cases[] = {
      {ObjectKind::Wall, 1, 40.0f},     {ObjectKind::Wall, 0, 30.0f},    {ObjectKind::Fence, 0, 30.0f},
      {ObjectKind::Railing, 1, 40.0f},  {ObjectKind::Staircase, 0, 30.0f}, {ObjectKind::Detail, 1, 0.0f},
      {ObjectKind::Floor, 1, 0.0f},
  };
  ScopedActiveDesign design;
  for (const LengthCase& c : cases) {
    // Plan edges are 10 each: three make 30 when open, and the closing edge makes 40. The second
    // point's height of 5 must not count.
    ObjectRecord* o = MakeOutline(c.kind, c.closed, {{0, 0, 0}, {10, 5, 0}, {10, 0, 10}, {0, 0, 10}});
    EXPECT_FLOAT_EQ(OutlineLength(o), c.length) << c.kind << " " << int(c.closed);
    o->rows = 2;
    EXPECT_EQ(OutlineLength(o), 0.0f) << "only one-row outlines";
  }
  EXPECT_EQ(OutlineLength(nullptr), 0.0f);
}

TEST(OutlineGeometryTest, EdgesOfOutlinePointsFollowTheirHandles) {
  ScopedActiveDesign design;
  // Plan offsets of 3 and 4 give a length of 5.
  ObjectRecord* o = MakeOutline(ObjectKind::Wall, 0, {{0, 0, 0}, {3, 7, 4}});
  OutlinePoint* p = o->firstPoint;
  OutlinePoint* q = p->next;
  EXPECT_EQ(CurveSegmentLength(o, p, q), 5.0f);  // straight: y does not count
  EXPECT_EQ(CurveSegmentLength(o, p, nullptr), 0.0f);

  float x = 0, y = 0;
  EvaluateCurveEdge(p, q, 0.5f, &x, &y, nullptr);
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, 3.5f);

  // Curved now; 12 is beyond its end: out stays, the rest is left for the next edge.
  p->outHandle[0] = 3.0f;
  q->inHandle[0] = 3.0f;
  const float length = CurveSegmentLength(o, p, q);
  EXPECT_GT(length, 5.0f);
  float out[2] = {-1, -1};
  // Cleared first, so that the value checked below can only come from the next call.
  EdgeLeftoverDistance = 0.0f;
  EXPECT_FALSE(PointAtDistanceOnEdge(p, q, out, 12.0f));
  EXPECT_EQ(out[0], -1.0f);
  EXPECT_NEAR(EdgeLeftoverDistance, 12.0f - length, 0.05f);
  // Distance 2 lies within the curve, which is longer than 5, so a point is found.
  EXPECT_TRUE(PointAtDistanceOnEdge(p, q, out, 2.0f));
}

TEST(OutlineGeometryTest, PatchOverFourOutlinePoints) {
  ScopedActiveDesign design;
  ObjectRecord* o = MakeOutline(ObjectKind::Detail, 1, {{0, 0, 0}, {10, 1, 0}, {10, 3, 10}, {0, 2, 10}});
  OutlinePoint* a = o->firstPoint;
  OutlinePoint* b = a->next;
  // The outline runs around the square, but the patch takes its corners row by row, so the third
  // point is d and the fourth is c.
  OutlinePoint* d = b->next;
  OutlinePoint* c = d->next;
  float m[16], mt[16], gx[16], gy[16], gz[16], scratch[16], cx[16], cy[16], cz[16];
  InitHermiteBasis(m);
  InitHermiteBasisTransposed(mt);
  BuildPatchCoefficients(gx, gy, gz, m, mt, scratch, cx, cy, cz, a, b, c, d, 0);
  float uRow[4], vRow[4], x, y, z;
  // Parameters 1 and 1 reach the corner opposite a, which is d.
  ApplyPatchBasis(cx, cy, cz, uRow, vRow, 1.0f, 1.0f, &x, &y, &z);
  EXPECT_NEAR(x, d->position[0], 1e-4f);
  EXPECT_NEAR(y, d->position[1], 1e-4f);
  EXPECT_NEAR(z, d->position[2], 1e-4f);
  ApplyPatchBasis(cx, cy, cz, uRow, vRow, 0.5f, 0.5f, &x, &y, &z);
  EXPECT_NEAR(x, 5.0f, 1e-4f);  // a flat, handle-free patch is bilinear
  // The mean of the corner heights 0, 1, 3 and 2 is 6 / 4 = 1.5.
  EXPECT_NEAR(y, 1.5f, 1e-4f);
  EXPECT_NEAR(z, 5.0f, 1e-4f);
}

}  // namespace
