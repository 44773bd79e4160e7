/*
 * Builds a roof by hand, cuts openings into one render item and checks two results: the hole items
 * hung on that item and the lining items in the global render-item list. A test adds openings to
 * the roof, runs a cut for the upper surface, the underside or both, and counts items by kind. The
 * counts build up over the calls of one test.
 */
#include "view3d/roof_openings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "builders/testing/wall_fixture.h"
#include "core/kinds/roof_attachment.h"
#include "view3d/testing/view3d_host_fixture.h"

namespace {

class RoofOpeningTest : public WallTest {
 protected:
  void SetUp() override {
    WallTest::SetUp();
    roof_ = Make(ObjectKind::Roof, {});
    // The roof's planes 10 to 13, all level at the height of the openings (y = -50).
    ObjectRecord** link = reinterpret_cast<ObjectRecord**>(&roof_->kindData);
    // link is the address of the slot to fill next, first the roof's kindData and then the latest
    // record's next, so plane 10 heads the chain.
    for (int32_t plane = 10; plane <= 13; ++plane) {
      ObjectRecord* surface = Make(32, {}, 0, false);
      surface->subtype = plane;
      surface->kindValues[2] = 1;
      surface->kindValues[3] = -50;
      surface->parent = roof_;
      *link = surface;
      link = &surface->next;
    }
    item_ = NewRenderItem();
    auto* v = static_cast<OutlineVertex*>(std::calloc(3, sizeof(OutlineVertex)));
    face_ = AppendRenderFace(v, 3, 0, -0.9f, 0.1f, item_);
    item_->part = static_cast<ObjectRecord*>(roof_->kindData);  // the roof plane's item
    // The cutting functions take no item as an argument: they append to CurrentRenderItem, so it
    // has to be the item whose holes are counted.
    CurrentRenderItem = item_;
    CurrentRebuildObject = CurrentHostObject = roof_;
  }
  void TearDown() override {
    FreeRenderItem(item_);
    // Dropped by hand so that the fake ends before the base class tears down; left to the member's
    // destructor, it would outlive that step.
    fake_.reset();
    WallTest::TearDown();
  }
  // A skylight or dormer on the plane, a square 10 wide at height 50, with kind data.
  ObjectRecord* Opening(int16_t kind, int32_t plane, int16_t style = 800) {
    ObjectRecord* o = Make(kind, {{0, -50, 0}, {10, -50, 0}, {10, -50, 10}, {0, -50, 10}}, 1, false);
    auto* d = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
    d->kind = kind;
    d->shape = style;
    // The plane id of a cut is matched against this value, so it decides which call cuts the
    // opening.
    d->planeSubtype = plane;
    d->trimWidth = 2;
    d->attachment = o;
    o->kindData = d;
    AppendChildObject(o, roof_);
    return o;
  }
  int Holes() const { return CountRenderItems(item_->holes); }
  // The lining faces of that kind in the render-item list.
  static int Faces(int16_t kind) {
    // A lining face is an item of its own, so items are counted here; the holes hang on item_ and
    // are counted apart.
    int n = 0;
    for (const RenderItem* t = RenderItemList; t; t = t->next) n += t->kind == kind;
    return n;
  }

  std::unique_ptr<ScopedFakeView3D> fake_ = std::make_unique<ScopedFakeView3D>();
  ObjectRecord* roof_ = nullptr;
  RenderItem* item_ = nullptr;
  RenderFace* face_ = nullptr;
};

TEST_F(RoofOpeningTest, ASkylightOnAnotherPlaneCutsNothing) {
  Opening(ObjectKind::Skylight, 11);
  CutRoofPlaneOpenings3D(roof_, face_, 10, 1);
  EXPECT_EQ(Holes(), 0);
  EXPECT_EQ(Faces(4), 0);
  CutRoofPlaneOpenings3D(roof_, face_, 11, 1);
  EXPECT_EQ(Holes(), 1);
  EXPECT_EQ(Faces(4), 8);
}

TEST_F(RoofOpeningTest, HolesLieTwelveUpOnTheUpperSurfaceAndAtTheOutlineBelow) {
  Opening(ObjectKind::Skylight, 10);
  CutRoofPlaneOpenings3D(roof_, face_, 10, 1);
  CutRoofPlaneOpenings3D(roof_, face_, 10, 0);
  ASSERT_EQ(Holes(), 2);
  const RenderItem* upper = item_->holes;
  // Holes are appended, so the first call's comes first. y falls going up: before placement the
  // upper hole is at -62, the lower at -50.
  const RenderItem* under = upper->next;
  EXPECT_EQ(upper->kind, ObjectKind::Skylight);
  EXPECT_EQ(upper->owner, roof_);
  // Placement lifts both alike by the roof's elevation; the difference is the surface's.
  EXPECT_FLOAT_EQ(under->faces->vertices[0].y - upper->faces->vertices[0].y, 12.0f);
  EXPECT_FLOAT_EQ(upper->faces->normal[1], -0.9f);
  // A square skylight lined in both passes: per pass 4 faces along its outline, 4 along its curb
  // (bands, kinds 4 above and 5 below) and 4 of the ring between (kinds 1 and 2).
  EXPECT_EQ(Faces(4), 8);
  EXPECT_EQ(Faces(1), 4);
  EXPECT_EQ(Faces(5), 8);
  EXPECT_EQ(Faces(2), 4);
  for (const RenderItem* t = RenderItemList; t; t = t->next) {
    if (t->kind != 4 && t->kind != 5) continue;
    const auto* d = static_cast<const RoofAttachmentData*>(roof_->firstChild->kindData);
    EXPECT_EQ(t->look2.materialRef, t->kind == 4 ? &d->material : &d->secondMaterial);
    EXPECT_EQ(t->host, roof_->firstChild);
  }
}

// Three linked parts give three holes; a fourth would mean that the skylight's own square had been
// cut as well.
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
  EXPECT_EQ(Faces(4), 3 * 6) << "each triangle part: 3 outline and 3 curb faces";
  EXPECT_EQ(Faces(1), 3 * 3);
  for (const RenderItem* h = item_->holes; h; h = h->next) EXPECT_EQ(h->kind, ObjectKind::Skylight);
}

// The upper pass still cuts a hole, hence two in the end, but the four lining faces, one per side
// of the square, come with the underside.
TEST_F(RoofOpeningTest, ADormerIsLinedOnlyInTheUndersidePass) {
  Opening(ObjectKind::Dormer, 12);
  CutRoofPlaneOpenings3D(roof_, face_, 12, 1);
  EXPECT_EQ(Faces(6), 0);
  CutRoofPlaneOpenings3D(roof_, face_, 12, 0);
  EXPECT_EQ(Faces(6), 4);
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
  // Only four points are linked, so a face count above 4 would mean that vertices were counted
  // from pointCount without having been written.
  for (const RenderFace* f = item_->holes->faces; f; f = f->next) {
    EXPECT_LE(f->count, 4);
    total += f->count;
  }
  EXPECT_GT(total, 0);
  sky->pointCount = 4;
}

}  // namespace
