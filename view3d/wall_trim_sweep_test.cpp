// The library trim swept along a wall's segment sides: mitres where the neighbouring side holds a
// trim in the same slot, end caps elsewhere, v running on round the profile, and the texture
// projection plane of a face.
#include "view3d/wall_trims.h"

#include "core/records/kind_conversion.h"
#include "core/records/outline.h"
#include "core/geometry/outline_vertices.h"
#include "core/program/program_profile.h"
#include "core/testing/object_fixture.h"
#include "view3d/face_texture_axis.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A profile 4 high and 1 deep against the wall face: edge 0-1 lies on the face (not swept), then
// the top, the front and the bottom.
constexpr float kProfile[4][3] = {{0, 0, 0}, {0, -4, 0}, {0, -4, 1}, {0, 0, 1}};

class WallTrimSweepTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    face_ = NewRenderItem();
    CurrentRenderItem = face_;
  }
  void TearDown() override {
    CurrentRenderItem = nullptr;
    FreeRenderItem(face_);
    ObjectTest::TearDown();
  }
  // A wall through the points whose side A holds a library base trim (or `codes` per point).
  ObjectRecord* Wall(std::initializer_list<XYZ> points, std::vector<std::pair<int32_t, int32_t>> codes = {}) {
    ObjectRecord* wall = MakeWall(points);
    int i = 0;
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next, ++i) {
      auto* side = NewWallSide(0);
      side->lowerCode = codes.empty() ? kTrimCodeLibraryProfile : codes[size_t(i)].first;
      side->crownCode = codes.empty() ? 0 : codes[size_t(i)].second;
      p->sides[0] = side;
    }
    return wall;
  }
  static OutlinePoint* PointAt(ObjectRecord* wall, int i) {
    OutlinePoint* p = wall->firstPoint;
    while (i-- > 0 && p) p = p->next;
    return p;
  }
  // Sweeps the segment at point i of side A between its own ends.
  void Sweep(ObjectRecord* wall, int i, int16_t slot = 0) {
    OutlinePoint* p = PointAt(wall, i);
    OutlinePoint* n = p->next ? p->next : wall->firstPoint;
    const OutlineVertex s{p->position[0], 0, p->position[2], 0, 0, 0};
    const OutlineVertex e{n->position[0], 0, n->position[2], 0, 0, 0};
    SweepWallTrimSegment(static_cast<WallSideRecord*>(p->sides[0]), &s, &e, &kProfile[0][0], 4, 4, slot, p, 0);
  }
  std::vector<RenderItem*> Items() const {
    std::vector<RenderItem*> v;
    for (RenderItem* t = face_->attached; t; t = t->next) v.push_back(t);
    return v;
  }
  RenderItem* face_ = nullptr;
};

// A straight run of three segments: mitred inner joints, caps at the two outer ends only.
TEST_F(WallTrimSweepTest, AStraightRunIsMitredInsideAndCappedAtItsEnds) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
  struct Row {
    int segment;
    size_t items;  // n - 1 faces and the caps
  } rows[] = {{0, 3 + 1}, {1, 3}, {2, 3 + 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.segment);
    FreeRenderItem(face_);
    face_ = CurrentRenderItem = NewRenderItem();
    Sweep(wall, r.segment);
    const std::vector<RenderItem*> items = Items();
    EXPECT_EQ(items.size(), r.items);
    for (const RenderItem* t : items) {
      EXPECT_EQ(t->kind, 63);
      auto* side = static_cast<WallSideRecord*>(PointAt(wall, r.segment)->sides[0]);
      EXPECT_EQ(t->look2.materialRef, &side->materials[kTrimBaseboard]);
      EXPECT_EQ(t->look2.colourRef, &side->colours[kTrimBaseboard]);
      EXPECT_EQ(t->look2.scaleRef, &side->valuePairs[kTrimBaseboard].first);
    }
  }
}

// A program whose sweeps are not mitred caps every segment at both ends, and its back side runs
// from the start vertex like its front: the faces are the same for either side flag.
TEST_F(WallTrimSweepTest, WithoutMitresEverySegmentIsCappedAndRunsOneWay) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
  const auto sweep = [&](bool mitred, uint8_t back) {
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.wallTrimSweepMitred = mitred;
    ScopedProgramProfile scoped(own);
    FreeRenderItem(face_);
    face_ = CurrentRenderItem = NewRenderItem();
    OutlinePoint* p = PointAt(wall, 1);
    const OutlineVertex s{100, 0, 0, 0, 0, 0}, e{200, 0, 0, 0, 0, 0};
    SweepWallTrimSegment(static_cast<WallSideRecord*>(p->sides[0]), &s, &e, &kProfile[0][0], 4, 4, 0, p, back);
    std::vector<std::vector<float>> corners;
    for (const RenderItem* t : Items())
      for (int k = 0; k < t->faces->count; ++k)
        corners.push_back({t->faces->vertices[k].x, t->faces->vertices[k].y, t->faces->vertices[k].z});
    return corners;
  };
  EXPECT_EQ(sweep(true, 0).size(), 3u * 4u) << "both joints mitred, no caps";
  const auto front = sweep(false, 0);
  EXPECT_EQ(front.size(), 3u * 4u + 2u * 4u) << "three faces and two caps";
  EXPECT_EQ(sweep(false, 1), front);
  EXPECT_NE(sweep(true, 1), sweep(true, 0)) << "a mitred back runs the other way";
}

// A right-angle corner cuts the front edge on the 45-degree line; a crown beside a base is capped.
TEST_F(WallTrimSweepTest, ACornerIsMitredAndACrownBesideABaseIsCapped) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  Sweep(wall, 0);
  const std::vector<RenderItem*> items = Items();
  ASSERT_EQ(items.size(), 4u);  // three faces, one cap at the free start
  // The front face (profile edge 2-3): its end corners moved back 1 along x onto x + z = 100.
  const OutlineVertex* front = items[1]->faces->vertices;
  EXPECT_NEAR(front[2].x, 99, 1e-3);
  EXPECT_NEAR(front[2].z, 1, 1e-3);
  EXPECT_NEAR(front[0].x, 0, 1e-3) << "the free start is square";

  FreeRenderItem(face_);
  face_ = CurrentRenderItem = NewRenderItem();
  ObjectRecord* mixed = Wall({{0, 0, 300}, {100, 0, 300}, {100, 0, 400}},
                             {{kTrimCodeLibraryProfile, 0}, {0, kTrimCodeLibraryProfile}, {0, 0}});
  Sweep(mixed, 0);
  EXPECT_EQ(Items().size(), 5u) << "three faces and a cap at each end";
}

// v runs on round the profile: the flat top from 0 to 1, the 4-high front from 1 to 2; a
// missing neighbour, too few points or a missing record make nothing.
TEST_F(WallTrimSweepTest, VRunsOnRoundTheProfileAndBadInputMakesNothing) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}});
  Sweep(wall, 0);
  const std::vector<RenderItem*> items = Items();
  ASSERT_GE(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0]->faces->vertices[0].v, 0);
  EXPECT_FLOAT_EQ(items[0]->faces->vertices[1].v, 1);
  EXPECT_FLOAT_EQ(items[1]->faces->vertices[0].v, 1);
  EXPECT_FLOAT_EQ(items[1]->faces->vertices[1].v, 2);
  const size_t before = Items().size();
  OutlinePoint* p = wall->firstPoint;
  const OutlineVertex s{0, 0, 0, 0, 0, 0}, e{100, 0, 0, 0, 0, 0};
  SweepWallTrimSegment(static_cast<WallSideRecord*>(p->sides[0]), &s, &e, &kProfile[0][0], 2, 4, 0, p, 0);
  SweepWallTrimSegment(nullptr, &s, &e, &kProfile[0][0], 4, 4, 0, p, 0);
  SweepWallTrimSegment(static_cast<WallSideRecord*>(p->sides[0]), &s, &e, &kProfile[0][0], 4, 4, 0, p->next, 0);
  EXPECT_EQ(Items().size(), before);
}

OutlineVertex V(float x, float y, float z) { return OutlineVertex{x, y, z, 0, 0, 0}; }

TEST_F(WallTrimSweepTest, TheProjectionPlaneOfAFace) {
  struct Row {
    OutlineVertex v[4];
    int smallest, mapped;
  } rows[] = {
      {{V(0, 0, 0), V(10, 0, 0), V(10, 0, 5), V(0, 0, 5)}, 2, 2},   // horizontal
      {{V(0, 0, 3), V(10, 0, 3), V(10, -5, 3), V(0, -5, 3)}, 1, 1},  // constant z
      {{V(4, 0, 0), V(4, 0, 10), V(4, -5, 10), V(4, -5, 0)}, 3, 3},  // constant x
      {{V(0, 0, 0), V(6, 0, 6), V(6, -9, 6), V(0, -9, 0)}, 1, 1},    // equal x and z extents, some height
  };
  for (Row& r : rows) {
    EXPECT_EQ(SmallestExtentAxis(r.v, 4), r.smallest);
    RenderItem* item = NewRenderItem();
    MapFaceTextureCoordinates(item, r.v, 4, 5, 1);
    for (const OutlineVertex& v : r.v) {
      EXPECT_GE(v.u, 0);
      EXPECT_LE(v.u, 1);
      EXPECT_GE(v.v, 0);
      EXPECT_LE(v.v, 1);
    }
    FreeRenderItem(item);
  }
  // A degenerate face: widths of 0 are taken as 1.
  OutlineVertex point[3] = {V(2, 2, 2), V(2, 2, 2), V(2, 2, 2)};
  RenderItem* item = NewRenderItem();
  MapFaceTextureCoordinates(item, point, 3, 0, 1);
  EXPECT_FLOAT_EQ(point[1].u, 0);
  FreeRenderItem(item);
}

}  // namespace
