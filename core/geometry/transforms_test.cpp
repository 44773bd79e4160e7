#include "core/geometry/transforms.h"

#include "core/kinds/roof_attachment.h"
#include "core/kinds/skylight_outline.h"
#include "core/records/group.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/testing/inch_fixture.h"

#include <cmath>

namespace {

class TransformTest : public InchObjectTest {
 protected:
  TransformParams Params() const {
    TransformParams t{};
    t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
    return t;
  }
  static void ExpectAt(const OutlinePoint* p, XYZ want) {
    EXPECT_NEAR(p->position[0], want.x, 1e-3);
    EXPECT_NEAR(p->position[1], want.y, 1e-3);
    EXPECT_NEAR(p->position[2], want.z, 1e-3);
  }
};

// Each view moves the selected, unmarked points on its own two axes only.
TEST_F(TransformTest, MoveFollowsTheViewAxes) {
  struct Case {
    int16_t orientation;
    XYZ moved;
  } cases[] = {{1, {110, 25, 30}}, {2, {110, 20, 33}}, {3, {100, 25, 33}}, {7, {100, 20, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    settings()->viewOrientation = c.orientation;
    ObjectRecord* o = Make(ObjectKind::Detail, {{100, 20, 30}, {100, 20, 30}, {100, 20, 30}});
    SelectPoints(o, {0, 1});
    PointAtIndex(o, 1)->mark = 1;
    TransformParams t = Params();
    t.offset[0] = 10;
    t.offset[1] = 5;
    t.offset[2] = 3;
    MoveSelectedPoints(o, &t);
    ExpectAt(PointAtIndex(o, 0), c.moved);
    ExpectAt(PointAtIndex(o, 1), {100, 20, 30});
    ExpectAt(PointAtIndex(o, 2), {100, 20, 30});
    EXPECT_EQ(o->rebuild3D, 1);
  }
}

// Resize by (2, 3, 4) about (1, 1, 1), a quarter turn about the origin and a skew of the corner
// (10, 10) to (10, 20) on the view's two axes, each from the point (5, 6, 7).
TEST_F(TransformTest, ResizeRotateAndSkewInEachView) {
  struct Case {
    int16_t orientation;
    XYZ resized, turned, skewed;
  } cases[] = {
      {1, {9, 16, 7}, {6, -5, 7}, {5, 11, 7}},
      {2, {9, 6, 25}, {7, 6, -5}, {5, 6, 12}},
      {3, {5, 16, 25}, {5, -7, 6}, {5, 13, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    settings()->viewOrientation = c.orientation;
    ObjectRecord* o = Make(ObjectKind::Detail, {{5, 6, 7}});
    SelectPoints(o, {0});
    TransformParams t = Params();
    t.scale[0] = 2;
    t.scale[1] = 3;
    t.scale[2] = 4;
    t.centre[0] = t.centre[1] = t.centre[2] = 1;
    ResizeObjectOutline(o, &t);
    ExpectAt(o->firstPoint, c.resized);

    ObjectRecord* r = Make(ObjectKind::Detail, {{5, 6, 7}});
    SelectPoints(r, {0});
    t = Params();
    t.angle = 3.14159265f / 2;
    RotateObjectTree(r, &t);
    ExpectAt(r->firstPoint, c.turned);

    ObjectRecord* k = Make(ObjectKind::Detail, {{5, 6, 7}});
    SelectPoints(k, {0});
    t = Params();
    for (int i = 0; i < 3; ++i) t.oldCorner[i] = t.newCorner[i] = 10;
    int a, b;
    ASSERT_TRUE(ViewAxesOf(c.orientation, &a, &b));
    t.newCorner[b] = 20;
    SkewObjectOutline(k, &t);
    ExpectAt(k->firstPoint, c.skewed);
  }
}

TEST_F(TransformTest, RotationTurnsPointsAndFacingAngles) {
  settings()->viewOrientation = 2;
  // A quarter turn is counter-clockwise as the plan shows it (z grows downwards).
  ObjectRecord* shape = Make(ObjectKind::Detail, {{10, 0, 0}, {0, 0, 0}});
  SelectPoints(shape, {0, 1});
  TransformParams t = Params();
  t.angle = 3.14159265f / 2;
  RotateObjectTree(shape, &t);
  ExpectAt(PointAtIndex(shape, 0), {0, 0, -10});
  ExpectAt(PointAtIndex(shape, 1), {0, 0, 0});

  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* part = Make(ObjectKind::ModellerPart, {{5, 0, 5}}, 0, false);
  AppendChildObject(part, group);
  group->kindValues[4] = 300;
  ASSERT_TRUE(IsMovableMeshObject(group));
  RotateObjectTree(group, &t);
  EXPECT_NEAR(group->kindValues[4], 30.0f, 1e-3);
}

// A skylight hangs on a roof with its generated parts; a fully selected roof carries it along.
TEST_F(TransformTest, RoofsCarryTheirSkylightsAndTheirParts) {
  settings()->viewOrientation = 2;
  ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, 1);
  ObjectRecord* skylight = Make(ObjectKind::Skylight, {{10, 0, 10}, {20, 0, 10}, {20, 0, 20}, {10, 0, 20}}, 1, false);
  AppendChildObject(skylight, roof);
  auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  data->shape = kSkylightRectangleStyle;
  data->generatedParts = Make(kSkylightPartKind, {{12, 0, 12}, {18, 0, 12}, {18, 0, 18}, {12, 0, 18}}, 1, false);
  data->generatedParts->parent = skylight;
  skylight->kindData = data;
  SelectPoints(roof, {0, 1, 2, 3});

  TransformParams t = Params();
  t.offset[0] = 100;
  MoveSelectedPoints(roof, &t);
  EXPECT_EQ(roof->firstPoint->position[0], 100);
  EXPECT_EQ(skylight->firstPoint->position[0], 110);
  EXPECT_EQ(data->generatedParts->firstPoint->position[0], 112);
  EXPECT_FALSE(HasSelectedPoint(skylight));  // selected for the move only

  // A quarter turn about the roof's centre; the skylight's outline becomes its parts' rectangle.
  t = Params();
  t.angle = 3.14159265f / 2;
  t.centre[0] = 120;
  t.centre[2] = 20;
  RotateObjectTree(roof, &t);
  EXPECT_NEAR(data->angle, 90.0f, 1e-3);
  ASSERT_EQ(skylight->pointCount, 4);
  EXPECT_NEAR(skylight->box[1], 112, 1e-3);
  EXPECT_NEAR(skylight->box[4], 118, 1e-3);
  EXPECT_NEAR(skylight->box[2], 22, 1e-3);
  EXPECT_NEAR(skylight->box[5], 28, 1e-3);
}

TEST_F(TransformTest, FlipOfTheEntirePlanMirrorsAboutTheOrigin) {
  struct Case {
    int16_t orientation;
    float handleX;
  } cases[] = {{2, -3}, {1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    settings()->viewOrientation = c.orientation;
    ObjectRecord* o = Make(ObjectKind::Detail, {{40, 5, 7}});
    OutlinePoint* p = o->firstPoint;
    p->inHandle[0] = p->outHandle[0] = p->fourth[0] = 3;
    FlipPointsAboutAxis(o, kFlipPlanHorizontal);
    EXPECT_EQ(p->position[0], -40);
    EXPECT_EQ(p->position[2], 7);
    EXPECT_EQ(p->inHandle[0], c.handleX);
    EXPECT_EQ(p->outHandle[0], c.handleX);
    EXPECT_EQ(p->fourth[0], c.handleX);
  }
}

// Sizes in inches at plan scale 36: one inch is two plan units.
TEST_F(TransformTest, ResizeToSizeRaisesTinyResultsAndLeavesFlatAxes) {
  ObjectRecord* o = Make(ObjectKind::Detail, {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}});
  RecomputeObjectExtents(o);
  ResizeObjectToSize(o, true, 1, 100, 100, true, false, false);
  EXPECT_NEAR((o->box[4] - o->box[1]) / 2, 0.0625f, 1e-5);

  // The object is flat in depth and height: asking for a depth must not divide by its size 0.
  ObjectRecord* flat = Make(ObjectKind::Detail, {{0, 0, 10}, {8, 0, 10}});
  RecomputeObjectExtents(flat);
  ResizeObjectToSize(flat, false, 8, 0, 12, true, false, true);
  for (const OutlinePoint* p = flat->firstPoint; p; p = p->next)
    for (float v : p->position) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(flat->box[4] - flat->box[1], 16.0f, 1e-4);
  EXPECT_EQ(flat->box[2], 10.0f);
  EXPECT_EQ(flat->box[5], 10.0f);
}

TEST_F(TransformTest, ResizeToSizeOfATurnedObjectKeepsItsFacing) {
  // A turned model is sized in its own direction; it ends where it started when the size is kept.
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* part = Make(ObjectKind::ModellerPart, {{0, 0, 0}, {20, 0, 0}, {20, 0, 10}, {0, 0, 10}}, 1, false);
  AppendChildObject(part, group);
  group->kindValues[4] = 30;
  RecomputeObjectExtents(group);
  const std::vector<XYZ> before = Positions(part);
  float w, h, d;
  MeasureObjectSize(group, &w, &h, &d);
  ResizeObjectToSize(group, true, 100, 100, 100, true, false, true);
  const std::vector<XYZ> after = Positions(part);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-2);
    EXPECT_NEAR(after[i].z, before[i].z, 1e-2);
  }
  EXPECT_NEAR(group->kindValues[4], 30.0f, 1e-3);
}

TEST_F(TransformTest, MeasuringTurningAndBasingObjects) {
  settings()->viewOrientation = 2;
  // A model 20 wide and 10 deep, turned a quarter: 10 by 20 in the plan.
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* part = Make(ObjectKind::ModellerPart, {{0, -4, 0}, {10, -4, 0}, {10, -30, 20}, {0, -30, 20}}, 1, false);
  AppendChildObject(part, group);
  group->kindValues[4] = 90;
  RecomputeObjectExtents(group);
  SelectPlanObject(group, 1, false);
  const std::vector<XYZ> before = Positions(part);
  float w = 0, h = 0, d = 0;
  MeasureObjectSize(group, &w, &h, &d);
  EXPECT_NEAR(w, 20, 1e-3);
  EXPECT_NEAR(h, 26, 1e-3);
  EXPECT_NEAR(d, 10, 1e-3);
  const std::vector<XYZ> after = Positions(part);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
    EXPECT_NEAR(after[i].z, before[i].z, 1e-3);
  }
  EXPECT_NEAR(group->kindValues[4], 90, 1e-3);

  ShiftChildrenToBase(group, false);  // the lowest point (largest y) comes to 0
  EXPECT_EQ(PointAtIndex(part, 0)->position[1], 0);
  EXPECT_EQ(PointAtIndex(part, 2)->position[1], -26);

  RotateObjectByDegrees(group, 90);
  EXPECT_NEAR(group->box[4] - group->box[1], 20, 1e-3);
  EXPECT_NEAR(group->box[5] - group->box[2], 10, 1e-3);
  EXPECT_NEAR(group->kindValues[4], 180, 1e-3);
  RotateObjectByDegrees(group, 0);
  EXPECT_NEAR(group->kindValues[4], 180, 1e-3);
}

TEST_F(TransformTest, DragPreviewScalesAndSkewsOnePoint) {
  settings()->viewOrientation = 2;
  ObjectRecord* o = Make(ObjectKind::Detail, {{10, 0, 10}});
  OutlinePoint* p = o->firstPoint;
  PointDragTransform d{{10, 0, 10}, {20, 0, 15}, {0, 0, 10}, 0, 0};
  ScalePointInView(p, 0, &d);
  ExpectAt(p, {20, 0, 10});  // the anchor lies on the point's z: z keeps factor 1
  ScalePointInView(p, kDragConstrain, &d);
  ExpectAt(p, {40, 0, 10});  // both factors 2

  float a = 7, b = 3;
  SkewOffsets(0, 5, 9, 5, &a, &b, 0, 5);
  EXPECT_EQ(a, 7);

  PointDragTransform skew{{10, 0, 10}, {10, 0, 20}, {0, 0, 0}, 0, 0};
  ObjectRecord* s = Make(ObjectKind::Detail, {{5, 0, 0}});
  SkewPointInView(s->firstPoint, 0, &skew);
  ExpectAt(s->firstPoint, {5, 0, 5});  // halfway to the base, half the corner's movement
}

TEST_F(TransformTest, AlignToGridMovesTheSelectionOntoTheGrid) {
  // Grid of 12 inches (24 plan units).
  settings()->snapIncrement[0] = settings()->snapIncrement[1] = 12;
  settings()->snapToGrid = 0;
  ObjectRecord* o = Make(ObjectKind::Detail, {{14, 0, 14}, {34, 0, 34}});
  SelectPoints(o, {0, 1});
  AlignSelectionToGrid(kAlignCentre);  // centre (24, 24) is on the grid already
  ExpectAt(o->firstPoint, {14, 0, 14});
  AlignSelectionToGrid(kAlignTopLeft);
  ExpectAt(o->firstPoint, {24, 0, 24});
  ExpectAt(PointAtIndex(o, 1), {44, 0, 44});
  EXPECT_EQ(settings()->snapToGrid, 0);
}

TEST_F(TransformTest, PlanScaleChangeRescalesShownFloorsAboutTheReferencePoint) {
  settings()->viewReference[0] = 10;
  settings()->viewReference[2] = 10;
  ObjectRecord* here = Make(ObjectKind::Detail, {{30, 0, 50}});
  ObjectRecord* hidden = Make(ObjectKind::Detail, {{30, 0, 50}}, 0, false);
  LayerRecord* second = floor()->next;
  ASSERT_NE(second, nullptr);
  second->shown = 0;
  AppendObjectToLayer(hidden, second);
  ScaleAllObjects(36, 72);
  ExpectAt(here->firstPoint, {20, 0, 30});
  ExpectAt(hidden->firstPoint, {30, 0, 50});
  ScaleAllObjects(36, 0);  // no ratio: nothing changes
  ExpectAt(here->firstPoint, {20, 0, 30});
}

}  // namespace
