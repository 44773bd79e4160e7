#include "core/geometry/mapping_bounds.h"

#include "core/testing/object_fixture.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

class MappingBoundsTest : public ObjectTest {};

struct UV {
  float u, v;
};

struct MappingCase {
  const char* what;
  int16_t kind;
  std::vector<XYZ> points;
  int16_t plane;
  float rect[4];  // min v, min u, max v, max u
  std::vector<UV> uv;
};

TEST_F(MappingBoundsTest, PlaneRectangleAndCoordinates) {
  const MappingCase cases[] = {
      {"floor", ObjectKind::Floor, {{0, 5, 0}, {10, 5, 0}, {10, 5, 10}, {0, 5, 10}}, 2, {0, 0, 10, 10},
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"upright panel in x-y", ObjectKind::ClosedPolygon, {{0, 0, 3}, {20, 0, 3}, {20, 10, 3}, {0, 10, 3}}, 1,
       {0, 0, 10, 20}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"upright panel in z-y", ObjectKind::ClosedPolygon, {{4, 0, 0}, {4, 0, 30}, {4, 10, 30}}, 3, {0, 0, 10, 30},
       {{0, 0}, {1, 0}, {1, 1}}},
      {"face at 45 degrees", ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 10}, {10, 8, 10}, {0, 8, 0}}, 1,
       {0, 0, 8, 10}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"one point", ObjectKind::Plant, {{7, 7, 7}}, 2, {7, 7, 7, 7}, {{0, 0}}},
      {"wall on the plan", ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}}, 2, {0, 0, 0, 100}, {{0, 0}, {1, 0}}},
      {"sloped roof plane", ObjectKind::RoofPlane, {{0, 0, 0}, {100, 0, 0}, {100, 50, 50}, {0, 50, 50}}, 2,
       {0, 0, 50, 100}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"sliver counts as flat", ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0.004f, 0}, {10, 0, 10}}, 2,
       {0, 0, 10, 10}, {{0, 0}, {1, 0}, {1, 1}}},
  };
  for (const MappingCase& c : cases) {
    ObjectRecord* o = Make(c.kind, {}, 1);
    for (const XYZ& p : c.points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), o);
    ComputeOutlineBounds(o);
    EXPECT_EQ(o->mappingPlane, c.plane) << c.what;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(o->mappingRects[0][i], c.rect[i]) << c.what << " " << i;
      EXPECT_FLOAT_EQ(o->mappingRects[1][i], c.rect[i]) << c.what << " " << i;
    }
    size_t i = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
      ASSERT_LT(i, c.uv.size()) << c.what;
      EXPECT_NEAR(PointMappingU(p), c.uv[i].u, 1e-3) << c.what << " point " << i;
      EXPECT_NEAR(PointMappingV(p), c.uv[i].v, 1e-3) << c.what << " point " << i;
    }
  }
}

TEST_F(MappingBoundsTest, OnlyTheFirstRowDefinesTheBoundsAndLaterRowsAreClamped) {
  ObjectRecord* o = Make(ObjectKind::Railing, {{0, 0, 0}, {10, 0, 0}, {-5, 20, 0}, {20, 20, 0}});
  o->rows = 2;
  ComputeOutlineBounds(o);
  EXPECT_EQ(o->mappingPlane, 2);
  EXPECT_FLOAT_EQ(o->mappingRects[0][3], 10);
  EXPECT_FLOAT_EQ(PointMappingU(PointAtIndex(o, 2)), 0);
  EXPECT_FLOAT_EQ(PointMappingU(PointAtIndex(o, 3)), 1);
  o->rows = 0;
  o->mappingPlane = 9;
  ComputeOutlineBounds(o);
  EXPECT_EQ(o->mappingPlane, 9);
}

TEST_F(MappingBoundsTest, EdgeTurnedKindIsMeasuredAlongItsFirstEdgeAndTurnedBack) {
  // A rectangle 40 long and 10 deep whose first edge runs at 30 degrees in the plan.
  const float a = 30.0f * 3.14159265f / 180.0f;
  const float ux = std::cos(a), uz = -std::sin(a);  // along the edge
  const float nx = std::sin(a), nz = std::cos(a);   // across it
  ObjectRecord* o = Make(43, {{0, 0, 0}, {40 * ux, 0, 40 * uz}, {40 * ux + 10 * nx, 0, 40 * uz + 10 * nz},
                              {10 * nx, 0, 10 * nz}}, 1);
  const std::vector<XYZ> before = Positions(o);
  ComputeOutlineBounds(o);
  EXPECT_EQ(o->mappingPlane, 2);
  EXPECT_NEAR(o->mappingRects[0][3] - o->mappingRects[0][1], 40, 1e-3);  // u along the edge
  EXPECT_NEAR(o->mappingRects[0][2] - o->mappingRects[0][0], 10, 1e-3);
  const UV uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
    EXPECT_NEAR(PointMappingU(p), uv[i].u, 1e-4) << i;
    EXPECT_NEAR(PointMappingV(p), uv[i].v, 1e-4) << i;
  }
  const std::vector<XYZ> after = Positions(o);
  for (size_t k = 0; k < before.size(); ++k) {
    EXPECT_NEAR(after[k].x, before[k].x, 1e-3);
    EXPECT_NEAR(after[k].z, before[k].z, 1e-3);
  }
}

TEST_F(MappingBoundsTest, SkippedSubtypeWithoutOwnRuleGivesAZeroRectangle) {
  ObjectRecord* o = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  o->subtype = 187;  // measured only on wall bodies; a floor keeps no bounds
  ComputeOutlineBounds(o);
  EXPECT_EQ(o->mappingPlane, 2);
  for (float v : o->mappingRects[0]) EXPECT_FLOAT_EQ(v, 0);
  EXPECT_FLOAT_EQ(PointMappingU(PointAtIndex(o, 1)), 1);  // clamped: (10 - 0) / 1
}

// A referring shape (subtype 190) is measured on the object its kind buffer stands for; a buffer
// the object owns (a text's font, read from a file that gives a text this subtype) is bytes, not
// an object, and leaves the bounds as they were.
TEST_F(MappingBoundsTest, ReferringShapeIsMeasuredOnItsObjectButNeverOnAnOwnedBuffer) {
  ObjectRecord* referred = Make(ObjectKind::Floor, {{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}}, 1);
  ObjectRecord* o = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1);
  o->subtype = 190;
  o->buffer = referred;  // lent for one measure, as the builders do
  ComputeOutlineBounds(o);
  EXPECT_FLOAT_EQ(o->mappingRects[0][3], 40);
  o->buffer = nullptr;

  ObjectRecord* text = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  text->subtype = 190;
  text->mappingPlane = 5;
  text->buffer = std::calloc(1, 60);  // owned: freed with the object
  text->bufferSize = 60;
  ComputeOutlineBounds(text);
  EXPECT_EQ(text->mappingPlane, 5);
}

}  // namespace
