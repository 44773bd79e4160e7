// The hit tests of a press: a point drawn at a pixel is hit at that pixel at every zoom and angle,
// curved edges by their curve, mesh rows and rungs, the handle squares before the edges, the one
// on top among overlapping objects, undetectable points, kind lists, and the 3D view's face pick.
#include "apps/shapewright/editor/hit_tests.h"

#include <gtest/gtest.h>

#include <cmath>

#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "core/geometry/geometry.h"
#include "core/geometry/view_transform.h"

namespace {

class HitTestsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    settings()->Set<int16_t>(ModelField::kSelectionSensitivity, 4);
  }
  // A press at the pixel where the model point is drawn.
  static ModelToolHitRecord PressAt(const float m[3], int dx = 0, int dy = 0) {
    float v[3];
    ProjectModelPointToView(m, v);
    ModelToolHitRecord hit;
    hit.viewX = RoundToViewUnit(v[0]) + dx;
    hit.viewY = RoundToViewUnit(v[1]) + dy;
    return hit;
  }
  bool Hit(ModelToolHitRecord* hit) {
    return HitTestObjectsOnLayers(document_->firstLayer, hit, false, nullptr, 0);
  }
};

// The middle of a curved edge, at every zoom and angle, in parallel and perspective: the edge is
// hit where its curve is drawn, not where its chord lies; a press beyond the tolerance misses.
TEST_F(HitTestsTest, ACurvedEdgeIsHitWhereItIsDrawn) {
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{0, -40, 0}, {80, -40, 0}});
  // Handles that bow the edge up by 30 at its middle (a Hermite edge bulges by 3/4 of them).
  ModelPoint* a = PointAt(o, 0);
  ModelPoint* b = PointAt(o, 1);
  a->outHandle[1] = -80, b->inHandle[1] = 80;
  RecomputeModelObjectExtents(o);
  float middle[3];
  EvaluateHermiteEdge(a->position, a->outHandle, b->position, b->inHandle, 0.5f, middle);
  ASSERT_LT(middle[1], -55.0f) << "the curve lies well off its chord";
  const float chord[3] = {40, -40, 0};
  struct Case {
    float zoom, tilt, turn;
    uint8_t perspective;
  };
  const Case cases[] = {{0.25f, 0, 0, 0}, {1, 0, 0, 0}, {4, 0, 0, 0}, {1, 30, 320, 0}, {4, 20, 40, 1}, {1, 20, 330, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " view " << c.tilt << "/" << c.turn << " p" << int(c.perspective));
    settings()->Set<float>(ModelField::kZoom, c.zoom);
    Look(c.tilt, c.turn, c.perspective);
    ModelToolHitRecord hit = PressAt(middle);
    ASSERT_TRUE(Hit(&hit));
    EXPECT_EQ(hit.edgeHit, 1) << hit.pointHit << " " << hit.viewX << "," << hit.viewY;
    EXPECT_EQ(hit.hitPoint, a);
    EXPECT_EQ(hit.hitPoint2, b);
    EXPECT_EQ(hit.hitObject, o);
    EXPECT_LT(hit.segmentT[0], hit.segmentT[1]);
    EXPECT_NEAR(hit.segmentT[1], 0.5f, 0.1f);
    if (c.zoom >= 1 && c.tilt == 0) {
      ModelToolHitRecord onChord = PressAt(chord);
      EXPECT_FALSE(Hit(&onChord)) << "the chord is not the edge";
    }
  }
}

// Near an end of an edge, within the point's square, a point hit; an undetectable end makes the
// edge fail there; the handle squares of a selected object come before its edges.
TEST_F(HitTestsTest, PointsHandlesAndUndetectableEnds) {
  Look(0, 0);
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {60, 0, 0}, {60, -60, 0}, {0, -60, 0}}, 1);
  RecomputeModelObjectExtents(o);
  const float nearEnd[3] = {2, 0, 0}, middle[3] = {30, 0, 0}, corner[3] = {60, -60, 0};
  ModelToolHitRecord hit = PressAt(nearEnd);
  ASSERT_TRUE(Hit(&hit));
  EXPECT_EQ(hit.pointHit, 1);
  EXPECT_EQ(hit.hitPoint, PointAt(o, 0));
  EXPECT_FLOAT_EQ(hit.hitPosition[0], 0.0f);
  // The closing edge from the last point comes after the first edges.
  const float closing[3] = {0, -30, 0};
  hit = PressAt(closing);
  ASSERT_TRUE(Hit(&hit));
  EXPECT_EQ(hit.edgeHit, 1);
  EXPECT_EQ(hit.hitPoint, PointAt(o, 3));
  EXPECT_EQ(hit.hitPoint2, PointAt(o, 0));

  PointAt(o, 0)->detectable = 0;
  hit = PressAt(nearEnd);
  EXPECT_FALSE(HitTestEdge(o, PointAt(o, 0), PointAt(o, 1), &hit)) << "an undetectable end fails the edge there";
  hit = PressAt(middle);
  EXPECT_TRUE(HitTestEdge(o, PointAt(o, 0), PointAt(o, 1), &hit)) << "one detectable end keeps the edge";
  PointAt(o, 0)->detectable = 1;

  ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 1; });
  hit = PressAt(corner);
  ASSERT_TRUE(Hit(&hit));
  EXPECT_EQ(hit.handleHit, 1);
  EXPECT_EQ(hit.handleIndex, 2) << "max x, min y (up), min z";
  EXPECT_EQ(hit.edgeHit, 0);
  EXPECT_EQ(hit.pointHit, 0) << "the handle, though a point lies under it";
}

// A mesh of two rows: its row edges and its rungs are hit; the later of two overlapping objects
// wins; a kind list and a hidden layer keep objects out.
TEST_F(HitTestsTest, MeshRungsOverlapsKindsAndLayers) {
  Look(0, 0);
  ModelObject* mesh = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {0, -50, 0}, {40, -50, 0}, {80, -50, 0}}, 0, 2);
  RecomputeModelObjectExtents(mesh);
  const float rung[3] = {40, -25, 0}, lowerRow[3] = {60, -50, 0};
  ModelToolHitRecord hit = PressAt(rung);
  ASSERT_TRUE(Hit(&hit));
  EXPECT_EQ(hit.edgeHit, 1);
  EXPECT_EQ(hit.hitPoint, PointAt(mesh, 1));
  EXPECT_EQ(hit.hitPoint2, PointAt(mesh, 4));
  hit = PressAt(lowerRow);
  ASSERT_TRUE(Hit(&hit));
  EXPECT_EQ(hit.hitPoint, PointAt(mesh, 4));
  EXPECT_EQ(hit.hitPoint2, PointAt(mesh, 5));

  ModelObject* over = Make(ModelObjectKind::OpenPath, {{60, -50, 0}, {100, -50, 0}});
  RecomputeModelObjectExtents(over);
  const float shared[3] = {70, -50, 0};
  hit = PressAt(shared);
  ASSERT_TRUE(Hit(&hit));
  EXPECT_EQ(hit.hitObject, over) << "the later in the list is drawn on top";
  const int16_t kinds[] = {ModelObjectKind::ClosedPath};
  hit = PressAt(shared);
  EXPECT_FALSE(HitTestObjectsOnLayers(document_->firstLayer, &hit, false, kinds, 1));
  document_->firstLayer->visible = 0;
  hit = PressAt(shared);
  EXPECT_FALSE(Hit(&hit));
}

// A member of a group is hit as itself; the hit ordinal reports the layer's n-th hit.
TEST_F(HitTestsTest, MembersAndTheHitOrdinal) {
  Look(0, 0);
  ModelObject* group = Make(ModelObjectKind::Group, {});
  ModelObject* member = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {50, 0, 0}}, 0, 1, false);
  AppendModelMember(member, group);
  ModelObject* other = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {50, 0, 0}});
  RecomputeModelObjectExtents(member);
  RecomputeModelObjectExtents(group);
  RecomputeModelObjectExtents(other);
  const float at[3] = {25, 0, 0};
  ModelToolHitRecord hit = PressAt(at);
  ASSERT_TRUE(Hit(&hit));
  EXPECT_EQ(hit.hitObject, other);
  HitOrdinal = 2;
  hit = PressAt(at);
  const bool second = Hit(&hit);
  HitOrdinal = 1;
  ASSERT_TRUE(second);
  EXPECT_EQ(hit.hitObject, member) << "the object under the top one, as itself, not its group";
}

// The face pick takes the face of greatest depth under the press, skips objects with an
// undetectable point, and turns the press and depth back into the model point.
TEST_F(HitTestsTest, TheFacePickTakesTheNearestFace) {
  Look(0, 0);
  ModelObject* back = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}});
  ModelObject* front = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}});
  SceneVertex square[2][4];
  SceneFace faces[2];
  const float depths[2] = {-10, 25};
  ModelObject* keys[2] = {back, front};
  for (int i = 0; i < 2; ++i) {
    const float corners[4][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    for (int k = 0; k < 4; ++k) square[i][k] = SceneVertex{corners[k][0], corners[k][1], depths[i], 0, 0};
    faces[i].vertices = square[i];
    faces[i].vertexCount = 4;
    faces[i].box.v[0] = 0, faces[i].box.v[1] = 0, faces[i].box.v[3] = 40, faces[i].box.v[4] = 40;
    // The plane z = depth (a x + b y + c z = d).
    faces[i].normal[2] = 1, faces[i].planeD = depths[i];
    faces[i].side = static_cast<int16_t>(i == 1 ? 6 : 0);
    faces[i].key = keys[i];
  }
  faces[0].next = &faces[1];
  SceneItem item;
  item.firstFace = &faces[0];
  ModelToolHitRecord hit;
  hit.viewX = 20, hit.viewY = 20;
  int16_t side = -1;
  ASSERT_TRUE(PickFrontFaceAtPoint(&item, &hit, &side));
  EXPECT_EQ(hit.hitObject, front);
  EXPECT_EQ(hit.faceHit, 1);
  EXPECT_EQ(side, 6);
  float expect[3] = {20, 20, 25};
  ViewToWorld(&expect[0], &expect[1], &expect[2], ViewTransform.cosTilt, ViewTransform.sinTilt,
              ViewTransform.cosRotation, ViewTransform.sinRotation, ViewTransform.origin[0], ViewTransform.origin[1],
              ViewTransform.origin[2]);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(hit.hitPosition[k], expect[k], 1e-3);

  front->firstPoint->detectable = 0;
  ClearModelHit(&hit);
  ASSERT_TRUE(PickFrontFaceAtPoint(&item, &hit, &side));
  EXPECT_EQ(hit.hitObject, back) << "an object with a hidden point is passed over";
  hit.viewX = 60;
  ClearModelHit(&hit);
  EXPECT_FALSE(PickFrontFaceAtPoint(&item, &hit, &side));
}

}  // namespace
