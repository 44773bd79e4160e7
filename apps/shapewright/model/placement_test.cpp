// Centring in the working volume, centring pasted objects, dropping onto the floor and the two
// facing routines, against moves worked out by hand.
#include "apps/shapewright/model/placement.h"

#include <gtest/gtest.h>

#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/testing/model_fixture.h"

namespace {

class PlacementTest : public ModelFixture {
 protected:
  // A selected path whose box spans x 0..10, y 2..12 and z 0..20, and an unselected one.
  void Build() {
    Look(20, 330);
    placed_ = Make(ModelObjectKind::OpenPath, {{0, 2, 0}, {10, 12, 20}});
    for (ModelPoint* p = placed_->firstPoint; p; p = p->next) p->selected = 1;
    other_ = Make(ModelObjectKind::OpenPath, {{100, 0, 100}, {110, 0, 110}});
    RecomputeModelObjectExtents(placed_);
    RecomputeModelObjectExtents(other_);
  }
  void SetWorkingX(float low, float high) {
    settings()->Set<float>(ModelField::kWorkingArea + 4, low);
    settings()->Set<float>(ModelField::kWorkingArea + 16, high);
  }
  // How far the placed object's first point moved.
  void ExpectMoved(float dx, float dy, float dz) const {
    EXPECT_FLOAT_EQ(placed_->firstPoint->position[0], dx);
    EXPECT_FLOAT_EQ(placed_->firstPoint->position[1], 2 + dy);
    EXPECT_FLOAT_EQ(placed_->firstPoint->position[2], dz);
    EXPECT_FLOAT_EQ(other_->firstPoint->position[0], 100.0f) << "the unselected object stays";
  }
  ModelObject* placed_ = nullptr;
  ModelObject* other_ = nullptr;
};

TEST_F(PlacementTest, CentringInTheWorkingVolume) {
  struct Case {
    const char* name;
    int16_t plane;
    float low, high;  // the working x range
    float dx, dz;
  };
  const Case cases[] = {
      {"floor", 2, -1080, 1080, -5, -10},
      {"front: only x", 1, -1080, 1080, -5, 0},
      {"side: only z", 3, -1080, 1080, 0, -10},
      // The bounds -1079 and 1000: centre -40.
      {"uneven range", 2, -1080, 1000, -45, -10},
      // The bounds -1080 and 1080: centre 0.
      {"range past a half", 2, -1081, 1080, -5, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.plane);
    SetWorkingX(c.low, c.high);
    ModelViewRect rect{1, 1, 1, 1};
    CenterObjectsInWorkArea(1, &rect);
    ExpectMoved(c.dx, 0, c.dz);
    EXPECT_LT(rect.left, rect.right) << "the moved objects' view box";
    FreeModelObject(placed_), FreeModelObject(other_);
  }
}

// Pasted objects: the working volume's centre plus the view origin over the zoom, on the draw
// plane's two axes; the vertical centre is 0.
TEST_F(PlacementTest, CentringPastedObjectsByPlane) {
  struct Case {
    int16_t plane;
    float dx, dy, dz;
  };
  // mid x 5, mid y 7, mid z 10; origin (20, 40, 60) at zoom 2 adds (10, 20, 30).
  const Case cases[] = {{1, 5, 13, 0}, {2, 5, 0, 20}, {3, 0, 13, 20}};
  settings()->Set<float>(ModelField::kZoom, 2.0f);
  RotationOrigin[0] = 20, RotationOrigin[1] = 40, RotationOrigin[2] = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    Build();
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.plane);
    ModelViewRect rect;
    CenterPastedObjects(1, &rect);
    ExpectMoved(c.dx, c.dy, c.dz);
    FreeModelObject(placed_), FreeModelObject(other_);
  }
}

// Dropping moves by minus the largest y whatever the draw plane, which comes back unchanged.
TEST_F(PlacementTest, DroppingOntoTheFloor) {
  for (int16_t plane : {1, 2, 3}) {
    SCOPED_TRACE(plane);
    Build();
    settings()->Set<int16_t>(ModelField::kDrawPlane, plane);
    ModelViewRect rect;
    DropObjectsToFloor(1, &rect);
    ExpectMoved(0, -12, 0);
    EXPECT_EQ(settings()->I16(ModelField::kDrawPlane), plane);
    FreeModelObject(placed_), FreeModelObject(other_);
  }
  // Without a design nothing moves and the box is cleared.
  Build();
  ActiveModel = nullptr;
  ModelViewRect rect{1, 2, 3, 4};
  DropObjectsToFloor(1, &rect);
  ActiveModel = document_;
  EXPECT_EQ(rect.right, 0);
  ExpectMoved(0, 0, 0);
}

TEST_F(PlacementTest, FacingFromTheFirstPoints) {
  // Counter-clockwise in x-y: the normal's z is positive.
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1);
  o->facing = 0;
  EXPECT_FALSE(SetFacingFromFirstPoints(o, 0));
  EXPECT_EQ(o->facing, 0) << "not stored";
  EXPECT_FALSE(SetFacingFromFirstPoints(o, 1));
  EXPECT_EQ(o->facing, -1);
  ModelObject* turned = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, 1);
  EXPECT_TRUE(SetFacingFromFirstPoints(turned, 0));
  EXPECT_EQ(turned->facing, 1) << "+1 whatever store says";
  ModelObject* line = Make(ModelObjectKind::Line, {{0, 0, 0}, {1, 0, 0}});
  line->facing = 5;
  EXPECT_TRUE(SetFacingFromFirstPoints(line, 1));
  EXPECT_EQ(line->facing, 5);
}

// Only a capped, closed mesh takes its facing from the view; the members are visited anyway.
TEST_F(PlacementTest, FacingInTheView) {
  Look(0, 0);
  ModelObject* group = Make(ModelObjectKind::Group, {}, 0, 0);
  ModelObject* mesh = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 1, 2, false);
  AppendModelMember(mesh, group);
  mesh->capped = 1;
  ModelObject* open = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 0, 2);
  open->capped = 1;
  ModelObject* flat = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1, 1);
  flat->capped = 1;
  mesh->facing = open->facing = flat->facing = 3;
  UpdateObjectFacing(group);
  UpdateObjectFacing(open);
  UpdateObjectFacing(flat);
  EXPECT_TRUE(mesh->facing == 1 || mesh->facing == -1) << "the member was reached";
  EXPECT_EQ(open->facing, 3);
  EXPECT_EQ(flat->facing, 3);
}

}  // namespace

namespace {

// A group standing at a height is moved whole so that its lowest point, member or not, is at the
// elevation (a height in feet: 72 units each at the default scale); the handles stay as they were.
TEST_F(PlacementTest, SetObjectElevationMovesTheTreeToItsLowestPoint) {
  struct Case {
    const char* name;
    float elevation;
    float lowestY;  // the largest y afterwards
  };
  const Case cases[] = {{"onto the floor", 0, 0}, {"ten feet up", 10, -720}, {"below the floor", -1, 72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelObject* group = Make(ModelObjectKind::OpenPath, {{0, -30, 0}, {10, -40, 0}});
    ModelObject* member = Make(ModelObjectKind::OpenPath, {{0, -12, 5}, {0, -50, 5}});
    UnlinkModelObject(member);
    AppendModelMember(member, group);
    member->firstPoint->outHandle[1] = 3;
    RecomputeModelObjectExtents(group);
    SetObjectElevation(c.elevation, group, settings());
    EXPECT_FLOAT_EQ(member->firstPoint->position[1], c.lowestY) << "the member held the lowest point";
    EXPECT_FLOAT_EQ(group->firstPoint->position[1], c.lowestY - 18);
    EXPECT_FLOAT_EQ(member->firstPoint->outHandle[1], 3);
    EXPECT_FLOAT_EQ(group->box3d.v[3], c.lowestY) << "the extents follow";
    FreeModelObject(group);
  }
}

}  // namespace
