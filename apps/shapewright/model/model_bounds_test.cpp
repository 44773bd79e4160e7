// The extents of the modeller's objects in the view and in model space, curved edges included;
// the texture mapping, planar and surface; the bounds of the layers; the length of a curved edge
// and the view command of the current view.
#include "apps/shapewright/model/model_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/testing/model_fixture.h"

namespace {

using ModelBoundsTest = ModelFixture;

// The mapping plane is the one across the smallest extent of the first row; u and v run from 0 to 1
// over it, a span of 0 counting as 1.
TEST_F(ModelBoundsTest, PlanarMappingByTheSmallestExtent) {
  struct Case {
    const char* what;
    std::initializer_list<ModelXYZ> points;
    int16_t plane;
    float u[3], v[3];
  };
  const Case cases[] = {
      {"floor", {{0, 5, 0}, {10, 5, 0}, {10, 5, 20}}, 2, {0, 1, 1}, {0, 0, 1}},
      {"front", {{0, 0, 7}, {10, 0, 7}, {10, 20, 7}}, 1, {0, 1, 1}, {0, 0, 1}},
      {"side", {{3, 0, 0}, {3, 0, 10}, {3, 20, 10}}, 3, {0, 1, 1}, {0, 0, 1}},
      // One u for every point: the range is 1 and every u 0.
      {"a line up", {{4, 0, 4}, {4, 10, 4}, {4, 20, 4}}, 1, {0, 0, 0}, {0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelObject* o = Make(ModelObjectKind::ClosedPath, c.points, 1);
    UpdateObjectTextureMapping(o, true);
    EXPECT_EQ(o->mappingPlane, c.plane);
    int i = 0;
    for (ModelPoint* p = o->firstPoint; p; p = p->next, ++i) {
      EXPECT_FLOAT_EQ(p->texU, c.u[i]) << i;
      EXPECT_FLOAT_EQ(p->texV, c.v[i]) << i;
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(o->mappingRectCopy.v[k], o->mappingRect.v[k]);
  }
}

// A surface-mapped square takes its coordinates from the design box: 10 by 10 at the corner of a
// 100 by 100 design gives 0 to 0.1; without the refresh the box as it stood is used.
TEST_F(ModelBoundsTest, SurfaceMappingFromTheDesignBox) {
  Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1);
  ModelObject* square = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1);
  square->mappingMode = 1;
  UpdateObjectTextureMapping(square, true);
  EXPECT_EQ(square->mappingPlane, 2);
  EXPECT_FLOAT_EQ(PointAt(square, 2)->texU, 0.1f);
  EXPECT_FLOAT_EQ(PointAt(square, 2)->texV, 0.1f);
  EXPECT_EQ(square->mappingRect.v[3], 100.0f);
  // A box left from an earlier design stands until it is recomputed.
  DesignBox.v[4] = 200.0f;
  UpdateObjectTextureMapping(square, false);
  EXPECT_FLOAT_EQ(PointAt(square, 2)->texU, 0.05f);
  RecomputeAllObjects();
  EXPECT_FLOAT_EQ(PointAt(square, 2)->texU, 0.1f);
}

// Curved edges widen the extents by their bulge; an edge that ends at a corner point (kind 2) is
// straight in the view rectangle but not in the 3D box; straight-only and selected-only walks.
TEST_F(ModelBoundsTest, CurvedEdgesAndTheirCorners) {
  Look(90, 0);  // the top view: view x is x, view y is z
  const auto edge = [&](float handle, int16_t endKind) {
    ModelObject* o = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {100, 0, 0}});
    o->firstPoint->outHandle[2] = handle;
    o->firstPoint->next->inHandle[2] = -handle;
    o->firstPoint->next->kind = endKind;
    RecomputeModelObjectExtents(o);
    return o;
  };
  ModelObject* straight = edge(0, ModelPointKind::Ordinary);
  ModelObject* bulging = edge(120, ModelPointKind::Ordinary);
  ModelObject* cornered = edge(120, ModelPointKind::Corner);
  EXPECT_EQ(straight->box3d.v[5], 0.0f);
  EXPECT_GT(bulging->box3d.v[5], 20.0f) << "the bulge toward +z";
  EXPECT_EQ(cornered->box3d.v[5], bulging->box3d.v[5]);
  EXPECT_GT(bulging->viewRect.bottom, 20.0f);
  EXPECT_NEAR(cornered->viewRect.bottom, 0.0f, 1e-3) << "straight in the view";
  // A curve that stays within its end points' box gives that box.
  ModelObject* inside = edge(0, ModelPointKind::Ordinary);
  inside->firstPoint->outHandle[0] = 10;
  inside->firstPoint->next->inHandle[0] = 10;
  RecomputeModelObjectExtents(inside);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(inside->box3d.v[k], straight->box3d.v[k], 1e-3) << k;

  ModelBox3D box;
  AddObjectToBounds3D(bulging, false, &box, true);
  EXPECT_EQ(box.v[5], 0.0f) << "straight only: the points";
  ModelBox3D selected;
  bulging->firstPoint->next->selected = 1;
  AddObjectToBounds3D(bulging, true, &selected, false);
  EXPECT_EQ(selected.v[1], 0.0f) << "the curve to the selected point starts at the first";
  EXPECT_EQ(selected.v[4], 100.0f);
  ModelViewRect boxes;
  AddObjectBoxToViewBounds(bulging, false, &boxes);
  EXPECT_EQ(boxes.right, 100.0f);
  EXPECT_EQ(boxes.bottom, bulging->box3d.v[5]);
}

// The closing edge of a closed outline is sampled too; curves belong to the kinds up to 9.
TEST_F(ModelBoundsTest, TheClosingEdgeCurves) {
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
  ModelPoint* last = PointAt(o, 2);
  last->outHandle[1] = 100;
  o->firstPoint->inHandle[1] = -100;
  ModelBox3D box;
  AddObjectToBounds3D(o, false, &box, false);
  EXPECT_NEAR(box.v[3], 25.0f, 1e-3) << "the closing edge rises by a quarter of its tangent";
  o->kind = ModelObjectKind::ClosedCurvePath;
  ModelBox3D points;
  AddObjectToBounds3D(o, false, &points, false);
  EXPECT_EQ(points.v[3], 0.0f);
}

// The extents of a large curved mesh are exactly those of its edges taken one by one, whatever
// the view: a walk that leaves out edges lying well inside what it has grown already must come to
// the very same floats. Each edge alone is a piece of two points whose second is selected (so that
// the walk takes the edge and not its first point), the first point alone a piece of one.
TEST_F(ModelBoundsTest, AMeshsExtentsAreThoseOfItsEdges) {
  constexpr int kRows = 6, kPerRow = 48;
  ModelObject* mesh = Make(ModelObjectKind::ClosedPath, {}, 1, kRows);
  for (int r = 0; r < kRows; ++r)
    for (int i = 0; i < kPerRow; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kPerRow, radius = 300.0f + 40.0f * static_cast<float>(r);
      const float at[3] = {radius * std::cos(a) - 20, -500 - radius * std::sin(a), 30.0f * static_cast<float>(r * r)};
      // Tangents along the circle, a few points straight and one row bulging in depth.
      const float t = (i % 7 == 3) ? 0.0f : radius * 6.2831853f / kPerRow;
      const float out[3] = {-t * std::sin(a), -t * std::cos(a), r == 2 ? 40.0f : 0.0f};
      const float in[3] = {out[0], out[1], r == 2 ? -40.0f : 0.0f};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, in, at, out, nullptr, mesh), mesh);
    }
  struct View {
    const char* name;
    float tilt, turn;
    uint8_t perspective;
  };
  const View views[] = {{"front", 0, 0, 0}, {"top", 90, 0, 0}, {"turned", 35, 20, 0}, {"perspective", 20, 30, 1}};
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    Look(v.tilt, v.turn, v.perspective);
    RecomputeModelObjectExtents(mesh);
    ModelViewRect rect;
    ModelBox3D box;
    const auto piece = [&](const ModelPoint* a, const ModelPoint* b) {
      ModelObject* o = Make(ModelObjectKind::OpenPath, {}, 0, 1, false);
      for (const ModelPoint* q : {a, b}) {
        if (!q) continue;
        AppendModelPoint(NewModelPoint(q->kind, q == b, 0, q->inHandle, q->position, q->outHandle, nullptr, o), o);
      }
      ModelViewRect r;
      ModelBox3D x;
      AddObjectToViewBounds(o, true, &r, false);
      AddObjectToBounds3D(o, true, &x, false);
      FreeModelObject(o);
      if (rect.left > rect.right) {
        rect = r;
      } else {
        rect.left = std::min(rect.left, r.left), rect.right = std::max(rect.right, r.right);
        rect.top = std::min(rect.top, r.top), rect.bottom = std::max(rect.bottom, r.bottom);
      }
      for (int k = 0; k < 3; ++k) box.v[k] = std::min(box.v[k], x.v[k]), box.v[k + 3] = std::max(box.v[k + 3], x.v[k + 3]);
    };
    const ModelPoint* last = nullptr;
    for (const ModelPoint* p = mesh->firstPoint; p; p = p->next) {
      piece(p->prev, p);
      last = p;
    }
    piece(last, mesh->firstPoint);
    EXPECT_EQ(mesh->viewRect.left, rect.left);
    EXPECT_EQ(mesh->viewRect.right, rect.right);
    EXPECT_EQ(mesh->viewRect.top, rect.top);
    EXPECT_EQ(mesh->viewRect.bottom, rect.bottom);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(mesh->box3d.v[k], box.v[k]) << k;
  }
}

// The layers' bounds are rounded; with nothing visible the empty box comes back as it went in.
TEST_F(ModelBoundsTest, LayerBoundsRoundedAndEmpty) {
  Make(ModelObjectKind::ClosedPath, {{0.9996f, 0, 1.23456f}, {10, -5.5f, 2}}, 1);
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  GetAllLayersBounds3D(document_->firstLayer, false, box, false);
  EXPECT_EQ(box[1], 1.0f);
  EXPECT_FLOAT_EQ(box[2], 1.234f);
  EXPECT_EQ(box[0], -5.5f);
  document_->firstLayer->visible = 0;
  float empty[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  GetAllLayersBounds3D(document_->firstLayer, false, empty, false);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(empty[k], 32000.0f);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(empty[k], -32000.0f);
}

TEST_F(ModelBoundsTest, EdgeLengthsAndRowValues) {
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(CurveEdgeLength(o->firstPoint, o->firstPoint->next), 10.0f, 1e-4);
  o->firstPoint->outHandle[2] = 20;
  o->firstPoint->next->inHandle[2] = -20;
  const float curved = CurveEdgeLength(o->firstPoint, o->firstPoint->next);
  EXPECT_GT(curved, 12.0f);
  EXPECT_EQ(CurveEdgeLength(nullptr, o->firstPoint), 0.0f);
  // A mesh row measures its curved edges by their curve.
  ModelObject* mesh = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}}, 0, 2);
  mesh->firstPoint->outHandle[2] = 20;
  mesh->firstPoint->next->inHandle[2] = -20;
  AssignModelRowValues(mesh);
  EXPECT_FLOAT_EQ(mesh->firstPoint->next->rowDistance, curved);
  EXPECT_FLOAT_EQ(PointAt(mesh, 3)->rowDistance, 10.0f);
}

// The view command of the view: each angle rounded to a whole degree (359.6 is 360, not 0), the
// perspective presets.
TEST_F(ModelBoundsTest, TheViewCommandOfTheView) {
  struct Case {
    float tilt, turn;
    uint8_t perspective;
    float preset;
    int command;
  };
  const Case cases[] = {
      {90, 0, 0, 6, 5149},   {270, 0, 0, 6, 5150}, {0, 270, 0, 6, 5151}, {0, 90, 0, 6, 5152},
      {0.4f, 0.4f, 0, 6, 5153}, {0, 180, 0, 6, 5154}, {0.4f, 359.6f, 0, 6, 5162}, {20, 330, 1, 6, 5155},
      {20, 330, 1, 1, 5179}, {20, 330, 1, 3, 0},   {90, 0, 1, 6, 5155},
  };
  const float savedTilt = ViewTiltDegrees, savedTurn = ViewTurnDegrees, savedScale = PerspectiveScale;
  const uint8_t savedPerspective = PerspectiveOn;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tilt << " " << c.turn << " " << int(c.perspective) << " " << c.preset);
    ViewTiltDegrees = c.tilt, ViewTurnDegrees = c.turn, PerspectiveOn = c.perspective, PerspectiveScale = c.preset;
    EXPECT_EQ(GetCurrentViewCommandForModeller(), c.command);
    EXPECT_EQ(IsAxisAlignedView(), c.command >= 5149 && c.command <= 5154);
  }
  ActiveModel = nullptr;
  EXPECT_EQ(GetCurrentViewCommandForModeller(), 0);
  ActiveModel = document_;
  ViewTiltDegrees = savedTilt, ViewTurnDegrees = savedTurn, PerspectiveOn = savedPerspective;
  PerspectiveScale = savedScale;
}

}  // namespace
