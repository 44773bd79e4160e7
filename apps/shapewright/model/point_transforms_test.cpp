// The move, resize, skew and rotate of the selected points on each draw plane, against values
// worked out by hand: a selected point with handles, a selected but locked point, an unselected
// point, and a selected point without handles.
#include "apps/shapewright/model/point_transforms.h"

#include <gtest/gtest.h>

#include <functional>

#include "apps/shapewright/testing/model_fixture.h"

namespace {

using Triple = ModelXYZ;

class PointTransformsTest : public ModelFixture {
 protected:
  // P (10, 20, 30) with handles (1, 2, 3) / (4, 5, 6), selected; K (10, 20, 30) selected and
  // locked; F (50, 50, 50) unselected; Z (0, 10, 0) selected without handles.
  ModelObject* Build() {
    ModelObject* o = Make(ModelObjectKind::OpenPath, {{10, 20, 30}, {10, 20, 30}, {50, 50, 50}, {0, 10, 0}});
    ModelPoint* p = o->firstPoint;
    const float in[3] = {1, 2, 3}, out[3] = {4, 5, 6};
    for (int k = 0; k < 3; ++k) p->inHandle[k] = in[k], p->outHandle[k] = out[k];
    for (int k = 0; k < 3; ++k) p->next->inHandle[k] = in[k], p->next->outHandle[k] = out[k];
    p->selected = 1;
    p->next->selected = 1, p->next->locked = 1;
    PointAt(o, 3)->selected = 1;
    return o;
  }
  static void ExpectTriple(const float* v, Triple t, const char* what) {
    EXPECT_NEAR(v[0], t.x, 1e-4) << what;
    EXPECT_NEAR(v[1], t.y, 1e-4) << what;
    EXPECT_NEAR(v[2], t.z, 1e-4) << what;
  }
};

TEST_F(PointTransformsTest, EachTransformOnEachPlane) {
  using Body = void (*)(ModelObject*, const PointTransformRecord*);
  struct Case {
    const char* name;
    int16_t plane;
    Body body;
    std::function<void(PointTransformRecord&, int u, int v)> fill;
    Triple position, in, out;
    Triple zero;  // where Z (0, 10, 0) goes
  };
  const auto move = [](PointTransformRecord& t, int, int) { t.offset[0] = 5, t.offset[1] = 7, t.offset[2] = 9; };
  const auto resize = [](PointTransformRecord& t, int, int) {
    t.scale[0] = 2, t.scale[1] = 3, t.scale[2] = 4;
    t.centre[0] = t.centre[1] = t.centre[2] = 10;
  };
  // The corner (10, 10) dragged 10 further along the plane's horizontal axis about the base 0:
  // u grows by v, v stays.
  const auto skew = [](PointTransformRecord& t, int u, int) {
    t.oldCorner[0] = t.oldCorner[1] = t.oldCorner[2] = 10;
    t.newCorner[0] = t.newCorner[1] = t.newCorner[2] = 10;
    t.newCorner[u] = 20;
  };
  // A quarter turn about 0: (u, v) becomes (v, -u).
  const auto rotate = [](PointTransformRecord& t, int, int) { t.angle = 3.14159265f / 2; };
  const Case cases[] = {
      {"move front", 1, MoveSelectedModelPoints, move, {15, 27, 30}, {1, 2, 3}, {4, 5, 6}, {5, 17, 0}},
      {"move floor", 2, MoveSelectedModelPoints, move, {15, 20, 39}, {1, 2, 3}, {4, 5, 6}, {5, 10, 9}},
      {"move side", 3, MoveSelectedModelPoints, move, {10, 27, 39}, {1, 2, 3}, {4, 5, 6}, {0, 17, 9}},
      {"move, no plane", 0, MoveSelectedModelPoints, move, {10, 20, 30}, {1, 2, 3}, {4, 5, 6}, {0, 10, 0}},
      {"resize front", 1, ResizeObjectOutlineForModeller, resize, {10, 40, 30}, {2, 6, 3}, {8, 15, 6}, {-10, 10, 0}},
      {"resize floor", 2, ResizeObjectOutlineForModeller, resize, {10, 20, 90}, {2, 2, 12}, {8, 5, 24}, {-10, 10, -30}},
      {"resize side", 3, ResizeObjectOutlineForModeller, resize, {10, 40, 90}, {1, 6, 12}, {4, 15, 24}, {0, 10, -30}},
      {"skew front", 1, SkewSelectedModelPoints, skew, {30, 20, 30}, {3, 2, 3}, {9, 5, 6}, {10, 10, 0}},
      {"skew floor", 2, SkewSelectedModelPoints, skew, {40, 20, 30}, {4, 2, 3}, {10, 5, 6}, {0, 10, 0}},
      {"skew side", 3, SkewSelectedModelPoints, skew, {10, 20, 50}, {1, 2, 5}, {4, 5, 11}, {0, 10, 10}},
      {"rotate front", 1, RotateSelectedModelPoints, rotate, {20, -10, 30}, {2, -1, 3}, {5, -4, 6}, {10, 0, 0}},
      {"rotate floor", 2, RotateSelectedModelPoints, rotate, {30, 20, -10}, {3, 2, -1}, {6, 5, -4}, {0, 10, 0}},
      {"rotate side", 3, RotateSelectedModelPoints, rotate, {10, -30, 20}, {1, -3, 2}, {4, -6, 5}, {0, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.plane);
    ModelObject* o = Build();
    int u = 0, v = 1;
    ViewAxesOf(c.plane, &u, &v);
    PointTransformRecord t{};
    t.scale[0] = t.scale[1] = t.scale[2] = 1;
    c.fill(t, u, v);
    c.body(o, &t);
    ExpectTriple(o->firstPoint->position, c.position, "position");
    ExpectTriple(o->firstPoint->inHandle, c.in, "in-handle");
    ExpectTriple(o->firstPoint->outHandle, c.out, "out-handle");
    ExpectTriple(PointAt(o, 1)->position, {10, 20, 30}, "the locked point stays");
    ExpectTriple(PointAt(o, 1)->outHandle, {4, 5, 6}, "and keeps its handles");
    ExpectTriple(PointAt(o, 2)->position, {50, 50, 50}, "the unselected point stays");
    ExpectTriple(PointAt(o, 3)->position, c.zero, "the point without handles");
    ExpectTriple(PointAt(o, 3)->inHandle, {0, 0, 0}, "zero handles stay zero");
    ExpectTriple(PointAt(o, 3)->outHandle, {0, 0, 0}, "zero handles stay zero");
    FreeModelObject(o);
  }
}

// Resize by (1, 1) moves nothing but still makes the bounds and the mapping again; a skew whose
// old corner lies level with the base moves nothing along the horizontal axis.
TEST_F(PointTransformsTest, UnitResizeRecomputesAndALevelSkewStays) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 2);
  ModelObject* o = Build();
  o->box3d.v[1] = o->box3d.v[4] = 999.0f;
  o->mappingPlane = 0;
  PointTransformRecord t{};
  t.scale[0] = t.scale[1] = t.scale[2] = 1;
  t.centre[0] = 3, t.centre[2] = 4;
  ResizeObjectOutlineForModeller(o, &t);
  ExpectTriple(o->firstPoint->position, {10, 20, 30}, "unchanged");
  ExpectTriple(o->firstPoint->outHandle, {4, 5, 6}, "unchanged");
  EXPECT_FLOAT_EQ(o->box3d.v[1], 0.0f) << "the least x, from Z";
  EXPECT_FLOAT_EQ(o->box3d.v[4], 50.0f) << "the largest x, from F";
  EXPECT_NE(o->mappingPlane, 0) << "the mapping was made again";

  t = PointTransformRecord{};
  t.oldCorner[0] = 10, t.oldCorner[2] = 0;  // old.v = base.v = 0
  t.newCorner[0] = 30, t.newCorner[2] = 0;
  SkewSelectedModelPoints(o, &t);
  ExpectTriple(o->firstPoint->position, {10, 20, 30}, "no move along u");
  // Null inputs change nothing.
  MoveSelectedModelPoints(o, nullptr);
  MoveSelectedModelPoints(nullptr, &t);
  ExpectTriple(o->firstPoint->position, {10, 20, 30}, "unchanged");
}

}  // namespace
