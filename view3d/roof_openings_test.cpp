#include "view3d/roof_openings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "builders/testing/wall_fixture.h"
#include "core/roof_attachment.h"
#include "view3d/least_roof_linings.h"
#include "view3d/testing/view3d_host_fixture.h"

namespace {

class RoofOpeningTest : public WallTest {
 protected:
  void SetUp() override {
    WallTest::SetUp();
    RoofLiningCallCount = {};
    roof_ = Make(ObjectKind::Roof, {});
    item_ = NewRenderItem();
    auto* v = static_cast<OutlineVertex*>(std::calloc(3, sizeof(OutlineVertex)));
    face_ = AppendRenderFace(v, 3, 0, -0.9f, 0.1f, item_);
    CurrentRenderItem = item_;
    CurrentRebuildObject = CurrentHostObject = roof_;
  }
  void TearDown() override {
    FreeRenderItem(item_);
    fake_.reset();
    WallTest::TearDown();
  }
  // A skylight or dormer on the plane, a square 10 wide at height 50, with kind data.
  ObjectRecord* Opening(int16_t kind, int32_t plane, int16_t style = 800) {
    ObjectRecord* o = Make(kind, {{0, -50, 0}, {10, -50, 0}, {10, -50, 10}, {0, -50, 10}}, 1, false);
    auto* d = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
    d->kind = kind;
    d->shape = style;
    d->planeSubtype = plane;
    o->kindData = d;
    AppendChildObject(o, roof_);
    return o;
  }
  int Holes() const { return CountRenderItems(item_->holes); }

  std::unique_ptr<ScopedFakeView3D> fake_ = std::make_unique<ScopedFakeView3D>();
  ObjectRecord* roof_ = nullptr;
  RenderItem* item_ = nullptr;
  RenderFace* face_ = nullptr;
};

TEST_F(RoofOpeningTest, ASkylightOnAnotherPlaneCutsNothing) {
  Opening(ObjectKind::Skylight, 11);
  CutRoofPlaneOpenings3D(roof_, face_, 10, 1);
  EXPECT_EQ(Holes(), 0);
  EXPECT_EQ(RoofLiningCallCount.top, 0);
  CutRoofPlaneOpenings3D(roof_, face_, 11, 1);
  EXPECT_EQ(Holes(), 1);
  EXPECT_EQ(RoofLiningCallCount.top, 1);
}

TEST_F(RoofOpeningTest, HolesLieTwelveUpOnTheUpperSurfaceAndAtTheOutlineBelow) {
  Opening(ObjectKind::Skylight, 10);
  CutRoofPlaneOpenings3D(roof_, face_, 10, 1);
  CutRoofPlaneOpenings3D(roof_, face_, 10, 0);
  ASSERT_EQ(Holes(), 2);
  const RenderItem* upper = item_->holes;
  const RenderItem* under = upper->next;
  EXPECT_EQ(upper->kind, ObjectKind::Skylight);
  EXPECT_EQ(upper->owner, roof_);
  // Placement lifts both alike by the roof's elevation; the difference is the surface's.
  EXPECT_FLOAT_EQ(under->faces->vertices[0].y - upper->faces->vertices[0].y, 12.0f);
  EXPECT_FLOAT_EQ(upper->faces->normal[1], -0.9f);
  EXPECT_EQ(RoofLiningCallCount.top, 1);
  EXPECT_EQ(RoofLiningCallCount.under, 1);
}

TEST_F(RoofOpeningTest, AMultiPartSkylightCutsOneHolePerPartAndNoneForItself) {
  ObjectRecord* sky = Opening(ObjectKind::Skylight, 10, 806);
  auto* d = static_cast<SkylightData*>(sky->kindData);
  ObjectRecord** link = &d->generatedParts;
  for (int k = 0; k < 3; ++k) {
    ObjectRecord* part = Make(61, {{0, -50, 0}, {5, -50, 0}, {5, -50, 5}}, 1, false);
    *link = part;
    link = &part->next;
  }
  CutRoofPlaneOpenings3D(roof_, face_, 10, 1);
  EXPECT_EQ(Holes(), 3);
  EXPECT_EQ(RoofLiningCallCount.partTop, 3);
  EXPECT_EQ(RoofLiningCallCount.top, 0);
  for (const RenderItem* h = item_->holes; h; h = h->next) EXPECT_EQ(h->kind, ObjectKind::Skylight);
}

TEST_F(RoofOpeningTest, ADormerIsLinedOnlyInTheUndersidePass) {
  Opening(ObjectKind::Dormer, 12);
  CutRoofPlaneOpenings3D(roof_, face_, 12, 1);
  EXPECT_EQ(RoofLiningCallCount.dormer, 0);
  CutRoofPlaneOpenings3D(roof_, face_, 12, 0);
  EXPECT_EQ(RoofLiningCallCount.dormer, 1);
  EXPECT_EQ(Holes(), 2);
  EXPECT_EQ(item_->holes->kind, ObjectKind::Dormer);
}

TEST_F(RoofOpeningTest, AFreehandSurfaceCutsEveryOpeningWhateverItsPlane) {
  Opening(ObjectKind::Skylight, 10);
  Opening(ObjectKind::Dormer, 13);
  ObjectRecord* bare = Make(ObjectKind::Skylight, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 1, false);
  AppendChildObject(bare, roof_);  // no kind data: never cut
  CutRoofOpenings3D(roof_, face_, 1);
  EXPECT_EQ(Holes(), 2);
}

TEST_F(RoofOpeningTest, AHoleCountsTheVerticesItWrote) {
  ObjectRecord* sky = Opening(ObjectKind::Skylight, 10);
  sky->pointCount = 9;  // more than are linked
  BuildRoofOpeningHole3D(sky, face_, 0, ObjectKind::Skylight);
  ASSERT_EQ(Holes(), 1);
  int32_t total = 0;
  for (const RenderFace* f = item_->holes->faces; f; f = f->next) {
    EXPECT_LE(f->count, 4);
    total += f->count;
  }
  EXPECT_GT(total, 0);
  sky->pointCount = 4;
}

}  // namespace
