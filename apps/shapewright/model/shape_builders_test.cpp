// The shape builders against shapes worked out by hand: paths of one and two rows, the regular
// polygon, the arc outlines on each draw plane.
#include "apps/shapewright/model/shape_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apps/shapewright/testing/model_fixture.h"

namespace {

class ShapeBuildersTest : public ModelFixture {};

int CountPoints(const ModelObject* o) {
  int n = 0;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) ++n;
  return n;
}

TEST_F(ShapeBuildersTest, PathsOfOneAndTwoRows) {
  const ModelTriple base[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}};
  const ModelTriple top[4] = {{0, -30, 0}, {10, -30, 0}, {10, -30, 20}, {0, -30, 20}};
  const ModelTriple zero[4] = {};
  struct Case {
    const char* name;
    bool closed, second;
    int16_t kind, rows;
    int points;
  };
  const Case cases[] = {
      {"closed, one row", true, false, ModelObjectKind::ClosedPath, 1, 4},
      {"closed prism", true, true, ModelObjectKind::ClosedPath, 2, 8},
      {"open, one row", false, false, ModelObjectKind::OpenPath, 1, 4},
      {"open plane", false, true, ModelObjectKind::OpenPath, 2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto build = c.closed ? BuildClosedPath : BuildOpenPath;
    ModelObject* o = build(base, c.second ? top : nullptr, zero, zero, c.second ? zero : nullptr,
                           c.second ? zero : nullptr, 4, document_->activeLayer, settings());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->closed, c.closed ? 1 : 0);
    EXPECT_EQ(o->rows, c.rows);
    EXPECT_EQ(CountPoints(o), c.points);
    EXPECT_EQ(o->layer, document_->activeLayer);
    for (const ModelPoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->selected, 1);
    // The box of the points: min y, x, z then max y, x, z.
    EXPECT_FLOAT_EQ(o->box3d.v[1], 0);
    EXPECT_FLOAT_EQ(o->box3d.v[4], 10);
    EXPECT_FLOAT_EQ(o->box3d.v[5], 20);
    EXPECT_FLOAT_EQ(o->box3d.v[0], c.second ? -30 : 0);
    // The settings' fill colour on both colours.
    EXPECT_EQ(o->fillColour.blue, settings()->Get<uint16_t>(ModelField::kFillColour + 4));
    EXPECT_EQ(o->colour.green, o->fillColour.green);
    FreeModelObject(o);
  }
  EXPECT_EQ(BuildClosedPath(nullptr, nullptr, zero, zero, nullptr, nullptr, 4, document_->activeLayer, settings()),
            nullptr);
  EXPECT_EQ(BuildOpenPath(base, nullptr, zero, zero, nullptr, nullptr, 4, nullptr, settings()), nullptr);
}

// The hexagon through (10, 0) about the origin: the first corner at 60 degrees, the last on the
// point. A side count of 0 or less divided by zero: it is a triangle.
TEST_F(ShapeBuildersTest, RegularPolygon) {
  struct Case {
    int sides;
    int points;
    float firstX, firstY;
  };
  const Case cases[] = {{6, 6, 5.0f, -8.660254f}, {0, 3, -5.0f, -8.660254f}, {-3, 3, -5.0f, -8.660254f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sides);
    ModelObject* o = BuildRegularPolygon(0, 0, 10, 0, document_->activeLayer, c.sides, settings(), 7);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, ModelObjectKind::RegularPolygon);
    EXPECT_EQ(CountPoints(o), c.points);
    EXPECT_NEAR(o->firstPoint->position[0], c.firstX, 1e-4);
    EXPECT_NEAR(o->firstPoint->position[1], c.firstY, 1e-4);
    EXPECT_FLOAT_EQ(o->firstPoint->position[2], 7);
    const ModelPoint* last = PointAt(o, c.points - 1);
    EXPECT_FLOAT_EQ(last->position[0], 10);
    EXPECT_FLOAT_EQ(last->position[1], 0);
    EXPECT_FLOAT_EQ(o->viewRect.left, -10);
    EXPECT_FLOAT_EQ(o->viewRect.bottom, 10);
    FreeModelObject(o);
  }
  EXPECT_EQ(BuildRegularPolygon(0, 0, 10, 0, nullptr, 6, settings(), 0), nullptr);
}

// Arcs of the circle of radius 10 (and the 40 x 20 ellipse): the points from the end angle down
// to the start, tangents 4 r tan(step / 4) along the circle toward the next point.
TEST_F(ShapeBuildersTest, ArcOutlines) {
  struct Case {
    const char* name;
    float rect[4];  // left, top, right, bottom
    float start, sweep;
    int16_t plane;
    int points;
    ModelXYZ first;  // in model space
    float tangent;   // length of the first point's tangent
    ModelXYZ firstTangent;
  };
  const float t90 = 4 * 10 * std::tan(3.14159265f / 8);  // 16.57
  const float t50 = 4 * 10 * std::tan(50 * 3.14159265f / 180 / 4);
  const Case cases[] = {
      {"90 degrees, front", {-10, -10, 10, 10}, 0, 90, 1, 2, {0, -10, 3}, t90, {t90, 0, 0}},
      {"90 degrees, floor", {-10, -10, 10, 10}, 0, 90, 2, 2, {0, 3, -10}, t90, {t90, 0, 0}},
      {"90 degrees, side", {-10, -10, 10, 10}, 0, 90, 3, 2, {3, -10, 0}, t90, {0, 0, t90}},
      {"100 degrees", {-10, -10, 10, 10}, 0, 100, 1, 3, {-1.736482f, -9.848078f, 3}, t50,
       {t50 * 0.9848078f, -t50 * 0.1736482f, 0}},
      {"180 degrees", {-10, -10, 10, 10}, 0, 180, 1, 3, {-10, 0, 3}, t90, {0, -t90, 0}},
      // The circle of radius 20 squeezed to half its height.
      {"40 x 20", {-20, -10, 20, 10}, 0, 90, 1, 2, {0, -10, 3}, t90 * 2, {t90 * 2, 0, 0}},
      {"zero sweep", {-10, -10, 10, 10}, 0, 0, 1, 0, {0, 0, 0}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelObject* o = BuildArcOutline(c.rect[0], c.rect[1], c.rect[2], c.rect[3], c.start, c.sweep, 3, c.plane);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, ModelObjectKind::Arc);
    EXPECT_EQ(o->layer, nullptr);
    EXPECT_EQ(CountPoints(o), c.points);
    if (c.points > 0) {
      const ModelPoint* p = o->firstPoint;
      EXPECT_NEAR(p->position[0], c.first.x, 1e-3);
      EXPECT_NEAR(p->position[1], c.first.y, 1e-3);
      EXPECT_NEAR(p->position[2], c.first.z, 1e-3);
      EXPECT_NEAR(p->outHandle[0], c.firstTangent.x, 1e-3);
      EXPECT_NEAR(p->outHandle[1], c.firstTangent.y, 1e-3);
      EXPECT_NEAR(p->outHandle[2], c.firstTangent.z, 1e-3);
      for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(p->inHandle[k], p->outHandle[k]);
      // The last point lies at the start angle: (r, 0) before the plane turn.
      const ModelPoint* last = PointAt(o, c.points - 1);
      const float along = c.plane == 3 ? last->position[2] : last->position[0];
      EXPECT_NEAR(along, c.rect[2], 1e-3);
    }
    FreeModelObject(o);
  }
  EXPECT_EQ(BuildArcOutline(5, 5, 5, 5, 0, 90, 0, 1), nullptr) << "an empty rectangle";
  EXPECT_GT(t90, 16.56f);
  EXPECT_LT(t90, 16.58f);
}

}  // namespace

namespace {

// A path clicked point by point: open, unselected while built, selected when finished; the
// curve comes back smoothed (its tangents no longer zero) on every plane.
TEST_F(ShapeBuildersTest, PointByPointPaths) {
  ModelLayer* layer = document_->activeLayer;
  for (int16_t plane : {1, 2, 3}) {
    SCOPED_TRACE(plane);
    for (bool curve : {false, true}) {
      const auto step = [&](ModelObject* o, float x, float z, int16_t n) {
        return curve ? BuildCurveStep(o, x, 0, z, layer, n, settings(), plane)
                     : BuildPolylineStep(o, x, 0, z, layer, n, settings());
      };
      ModelObject* o = step(nullptr, 0, 0, 1);
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->kind, ModelObjectKind::OpenPath);
      EXPECT_EQ(o->firstPoint->selected, 0);
      EXPECT_EQ(step(o, 10, 0, 2), o);
      EXPECT_EQ(step(o, 10, 10, 2), o);
      EXPECT_EQ(step(o, 10, 10, 3), o);
      EXPECT_EQ(CountPoints(o), 3);
      EXPECT_EQ(o->rows, 1);
      EXPECT_TRUE(IsModelObjectSelected(o));
      const ModelPoint* middle = PointAt(o, 1);
      const float tangent = std::fabs(middle->outHandle[0]) + std::fabs(middle->outHandle[2]);
      if (curve) EXPECT_GT(tangent, 0.1f);
      else EXPECT_EQ(tangent, 0.0f);
      FreeModelObject(o);
    }
  }
  EXPECT_EQ(BuildPolylineStep(nullptr, 0, 0, 0, nullptr, 1, settings()), nullptr);
  EXPECT_EQ(BuildPolylineStep(nullptr, 0, 0, 0, layer, 2, settings()), nullptr);
}

// The 2 x 1 patch of 12 x 12 display-unit cells: two rows of three points centred on the origin,
// on the draw plane; counts of none are refused.
TEST_F(ShapeBuildersTest, GridPatch) {
  struct Case {
    int16_t plane;
    int across, down;  // the axes the patch's u and v run along
  };
  const Case cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 2, 1}};
  const float w = ModelDesignToPoints(12, settings());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.plane);
    ModelObject* o = BuildGridPatchObject(2, 1, 12, 12);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, ModelObjectKind::OpenPath);
    EXPECT_EQ(o->rows, 2);
    EXPECT_EQ(CountPoints(o), 6);
    EXPECT_NEAR(o->firstPoint->position[c.across], -w, 1e-3);
    EXPECT_NEAR(o->firstPoint->position[c.down], -w / 2, 1e-3);
    const ModelPoint* last = PointAt(o, 5);
    EXPECT_NEAR(last->position[c.across], w, 1e-3);
    EXPECT_NEAR(last->position[c.down], w / 2, 1e-3);
    EXPECT_FLOAT_EQ(last->position[3 - c.across - c.down], 0);
    FreeModelObject(o);
  }
  EXPECT_EQ(BuildGridPatchObject(0, 1, 12, 12), nullptr);
  EXPECT_EQ(BuildGridPatchObject(2, -1, 12, 12), nullptr);
}

}  // namespace
