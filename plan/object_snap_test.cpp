// The object snaps on small designs through the real hit tests: which point each snap mode
// finds for what lies under the pointer, and when none is found.
#include "plan/object_snap.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/geometry/plan_hits.h"
#include "core/testing/selection_fixture.h"
#include "core/text/units.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"

namespace {

// Where the pieces of the scene lie (plan points; the plan is seen from above at zoom 1, so a
// window point is the plan point):
//   a segment S from (0, 0) to (100, 0);
//   crossing walls from (200, 0) to (300, 100) and from (200, 100) to (300, 0);
//   parallel walls from (0, 200) to (100, 200) and from (0, 203) to (100, 203);
//   a room's floor from (800, 0) to (840, 40);
//   a group of a square (600, 0)-(640, 40) and a segment (700, 100)-(760, 100), inside an outer
//   group that also holds a segment (600, 300)-(900, 300);
//   a curved edge from (0, 400) to (100, 400) bulging up to z 375;
//   a wall from (400, 0) to (500, 0) with a later wall starting on it at (452, 0), and a wall
//   from (400, 600) to (500, 600) under an earlier one starting at (452, 600).
class ObjectSnapTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    savedMode_ = ActiveSnapMode;
    savedDrag_ = PlanToolDrag;
    TheSnapContext = SnapContext{};
    segment_ = Shown(ObjectKind::PropertyLine, {{0, 0, 0}, {100, 0, 0}});
    Shown(ObjectKind::Wall, {{200, 0, 0}, {300, 0, 100}});
    Shown(ObjectKind::Wall, {{200, 0, 100}, {300, 0, 0}});
    Shown(ObjectKind::Wall, {{0, 0, 200}, {100, 0, 200}});
    Shown(ObjectKind::Wall, {{0, 0, 203}, {100, 0, 203}});
    Shown(ObjectKind::Floor, {{800, 0, 0}, {840, 0, 0}, {840, 0, 40}, {800, 0, 40}}, 1);
    ObjectRecord* outer = Shown(ObjectKind::Group, {});
    Child(outer, ObjectKind::PropertyLine, {{600, 0, 300}, {900, 0, 300}});
    inner_ = Shown(ObjectKind::Group, {}, 0, false);
    inner_->layer = outer->layer;
    AppendChildObject(inner_, outer);
    Child(inner_, ObjectKind::ClosedPolygon, {{600, 0, 0}, {640, 0, 0}, {640, 0, 40}, {600, 0, 40}})->closed = 1;
    Child(inner_, ObjectKind::PropertyLine, {{700, 0, 100}, {760, 0, 100}});
    RecomputeObjectExtents(inner_);
    RecomputeObjectExtents(outer);
    curve_ = Shown(ObjectKind::PropertyLine, {{0, 0, 400}, {100, 0, 400}});
    curve_->firstPoint->outHandle[2] = -100;
    curve_->firstPoint->next->inHandle[2] = 100;
    RecomputeObjectExtents(curve_);
    Shown(ObjectKind::Wall, {{400, 0, 0}, {500, 0, 0}});
    Shown(ObjectKind::Wall, {{452, 0, 0}, {452, 0, 100}});
    Shown(ObjectKind::Wall, {{452, 0, 600}, {452, 0, 700}});
    Shown(ObjectKind::Wall, {{400, 0, 600}, {500, 0, 600}});
    settings()->segmentOffsetDistance = 10.0f;
    offset_ = DesignToPlanPoints(10.0f, settings(), 0);
  }
  void TearDown() override {
    ActiveSnapMode = savedMode_;
    PlanToolDrag = savedDrag_;
    TheSnapContext = SnapContext{};
    SecondSnapHit = ToolDragState{};
    SelectionTest::TearDown();
  }

  // The point ApplyObjectSnap builds from a starting point of (-1, -1, -1), or none when it
  // left the point as it was.
  std::optional<std::pair<float, float>> Snap(int32_t mode, int32_t x, int32_t y, bool allowSnap = true,
                                              const ToolDragState* drag = nullptr) {
    ActiveSnapMode = mode;
    float px = -1.0f, py = -1.0f, pz = -1.0f;
    ApplyObjectSnap(x, y, &px, &py, &pz, allowSnap, drag, true);
    if (px == -1.0f && py == -1.0f && pz == -1.0f) return std::nullopt;
    return std::make_pair(px, pz);
  }

  ObjectRecord* segment_ = nullptr;
  ObjectRecord* curve_ = nullptr;
  ObjectRecord* inner_ = nullptr;
  float offset_ = 0.0f;

 private:
  int32_t savedMode_ = kNoSnapMode;
  ToolDragState savedDrag_{};
};

struct SnapCase {
  const char* what;
  int32_t mode;
  int32_t x, y;             // the pointer
  int32_t tool;             // the active ToolId
  bool found;
  float expectX, expectZ;   // the point found; for 507 in units of the offset from these
  float offsetX, offsetZ;   // how many offsets (507) are added to the expected point
};

constexpr float kNone = 0.0f;

const SnapCase kSnapCases[] = {
    // 501: the hit point, else the nearer end, a tie taking the second.
    {"end point on a point", 501, 1, 1, 200, true, 0, 0, 0, 0},
    {"end point, nearer the first end", 501, 30, 0, 200, true, 0, 0, 0, 0},
    {"end point, nearer the second end", 501, 70, 2, 200, true, 100, 0, 0, 0},
    {"end point half-way takes the second", 501, 50, 0, 200, true, 100, 0, 0, 0},
    {"end point half-way on a curve takes the second", 501, 50, 375, 200, true, 100, 400, 0, 0},
    {"end point over nothing", 501, 50, 50, 200, false, kNone, kNone, 0, 0},
    // 502: the middle of the segment, curves included; not for a point.
    {"segment centre", 502, 20, 1, 200, true, 50, 0, 0, 0},
    {"segment centre of a curved edge", 502, 50, 376, 200, true, 50, 375, 0, 0},
    {"segment centre refuses a point", 502, 0, 0, 200, false, kNone, kNone, 0, 0},
    // 503: the centre of the object's box, or of its direct parent group.
    {"object centre of a floor", 503, 810, 0, 200, true, 820, 20, 0, 0},
    {"object centre of the direct group", 503, 620, 0, 200, true, 680, 50, 0, 0},
    // 504: the corner on the pointer's side of the centre; on the centre row or column the
    // smallest x or z.
    {"object corner right and above", 504, 830, 0, 200, true, 840, 0, 0, 0},
    {"object corner below on the centre column", 504, 820, 40, 200, true, 800, 40, 0, 0},
    {"object corner on the centre row", 504, 800, 20, 200, true, 800, 0, 0, 0},
    {"object corner right and below", 504, 840, 30, 200, true, 840, 40, 0, 0},
    // 505: the crossing of two segments; a point of either record; parallel lines none.
    {"intersection of crossing walls", 505, 250, 50, 200, true, 250, 50, 0, 0},
    {"intersection beside the crossing", 505, 252, 51, 200, true, 250, 50, 0, 0},
    {"intersection over parallel walls", 505, 50, 201, 200, false, kNone, kNone, 0, 0},
    {"intersection with one segment only", 505, 30, 0, 200, false, kNone, kNone, 0, 0},
    {"intersection, the first record's point", 505, 450, 0, 200, true, 452, 0, 0, 0},
    {"intersection, only the second record's point", 505, 450, 600, 200, true, 452, 600, 0, 0},
    // 506 finds no point.
    {"perpendicular", 506, 30, 0, 200, false, kNone, kNone, 0, 0},
    // 507: the offset from the nearer end; a tie from the second; none on a curve or a point.
    {"segment offset from the first end", 507, 30, 0, 200, true, 0, 0, 1, 0},
    {"segment offset from the second end", 507, 70, 0, 200, true, 100, 0, -1, 0},
    {"segment offset half-way from the second end", 507, 50, 0, 200, true, 100, 0, -1, 0},
    {"segment offset on a curved edge", 507, 50, 375, 200, false, kNone, kNone, 0, 0},
    {"segment offset refuses a point", 507, 0, 0, 200, false, kNone, kNone, 0, 0},
    // The fixture tools move the point 100 off the segment towards the pointer; on the
    // segment itself the side at minus a quarter turn (+z here).
    {"fixture tool, pointer above", 507, 30, -3, 7100, true, 0, -100, 1, 0},
    {"fixture tool, pointer below", 507, 30, 3, 7210, true, 0, 100, 1, 0},
    {"fixture tool, pointer on the segment", 507, 30, 0, 208, true, 0, 100, 1, 0},
    {"not a fixture tool", 507, 30, 3, 7102, true, 0, 0, 1, 0},
    // 508: the hit point, or onto the segment at the pointer's distance from the nearer end
    // of the hit piece (the short run of the sampled edge under the pointer).
    {"on segment, a point", 508, 1, 1, 200, true, 0, 0, 0, 0},
    {"on segment, on it", 508, 26, 0, 200, true, 26, 0, 0, 0},
    {"on segment, over nothing", 508, 50, 50, 200, false, kNone, kNone, 0, 0},
};

TEST_F(ObjectSnapTest, EachModeFindsItsPointOrNone) {
  for (const SnapCase& c : kSnapCases) {
    ActiveToolId = c.tool;
    TheSnapContext = SnapContext{};
    const auto found = Snap(c.mode, c.x, c.y);
    ASSERT_EQ(found.has_value(), c.found) << c.what;
    if (!found) continue;
    EXPECT_NEAR(found->first, c.expectX + c.offsetX * offset_, 1e-3f) << c.what;
    EXPECT_NEAR(found->second, c.expectZ + c.offsetZ * offset_, 1e-3f) << c.what;
  }
}

TEST_F(ObjectSnapTest, OnSegmentGoesFromTheNearerEndOfTheHitPiece) {
  // Beside the segment the point goes from the nearer end of the piece under the pointer
  // towards its other end by the pointer's distance from that end.
  ActiveToolId = 200;
  ToolDragState hit{};
  hit.clickX = 26, hit.clickY = 3;
  ASSERT_TRUE(HitTestObjectsOnLayers(design()->firstFloor, &hit, false, nullptr, 0));
  const float start = hit.hitPiece[0], end = hit.hitPiece[3];
  ASSERT_LT(start, 26.0f);
  ASSERT_GT(end, 26.0f);
  ASSERT_LT(end - 26.0f, 26.0f - start);  // the piece's end is the nearer one
  const auto found = Snap(508, 26, 3);
  ASSERT_TRUE(found.has_value());
  EXPECT_NEAR(found->first, end - std::hypot(end - 26.0f, 3.0f), 1e-3f);
  EXPECT_NEAR(found->second, 0.0f, 1e-4f);
}

TEST_F(ObjectSnapTest, ABoxHandleGivesItsCornerOfTheViewRectangle) {
  ObjectRecord* plant = Shown(ObjectKind::Plant, {{0, 0, 0}});
  plant->viewRect[0] = 10, plant->viewRect[1] = 20, plant->viewRect[2] = 30, plant->viewRect[3] = 40;
  ToolDragState hit{};
  hit.hit = 1;
  hit.boxHandleHit = 1;
  hit.object = plant;
  const struct {
    int16_t handle;
    bool found;
    float x, z;
  } cases[] = {{1, true, 20, 10}, {2, true, 40, 10}, {3, true, 40, 30}, {4, true, 20, 30}, {5, false, 0, 0}};
  for (const auto& c : cases) {
    hit.boxHandle = c.handle;
    float x = -1, z = -1;
    ASSERT_EQ(FindSnapPoint(&hit, 0, 0, 501, design()->firstFloor, &x, &z), c.found) << c.handle;
    if (!c.found) continue;
    EXPECT_EQ(x, c.x) << c.handle;
    EXPECT_EQ(z, c.z) << c.handle;
  }
}

TEST_F(ObjectSnapTest, TheSelectToolMovesOnlyFixturesOffTheSegment) {
  ActiveToolId = 200;
  ObjectRecord* dragged = Make(ObjectKind::WallFixture, {{0, 0, 0}}, 0, false);
  PlanToolDrag = ToolDragState{};
  PlanToolDrag.object = dragged;
  for (int32_t subtype : {55, 66, 75, 93, 303, 54, 68, 304}) {
    dragged->subtype = subtype;
    const bool fixture = subtype != 54 && subtype != 68 && subtype != 304;
    const auto found = Snap(507, 30, 3);
    ASSERT_TRUE(found.has_value()) << subtype;
    EXPECT_NEAR(found->first, offset_, 1e-3f) << subtype;
    EXPECT_NEAR(found->second, fixture ? 100.0f : 0.0f, 1e-3f) << subtype;
  }
  PlanToolDrag = ToolDragState{};
  FreeObject(dragged);
}

TEST_F(ObjectSnapTest, AZeroOffsetGivesTheNearerEndItself) {
  ActiveToolId = 200;
  settings()->segmentOffsetDistance = 0.0f;
  for (int32_t x : {30, 70}) {
    const auto found = Snap(507, x, 0);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->first, x < 50 ? 0.0f : 100.0f, 1e-4f);
    EXPECT_NEAR(found->second, 0.0f, 1e-4f);
  }
}

TEST_F(ObjectSnapTest, RefusalsLeaveThePointAsItWas) {
  ActiveToolId = 200;
  for (int32_t mode = 501; mode <= 508; ++mode) EXPECT_FALSE(Snap(mode, 1, 1, false).has_value()) << mode;
  EXPECT_FALSE(Snap(kNoSnapMode, 1, 1).has_value());
  EXPECT_FALSE(Snap(-1, 1, 1).has_value());
  ActiveToolId = -1;
  EXPECT_FALSE(Snap(501, 1, 1).has_value());
  ActiveToolId = 200;
  EXPECT_TRUE(Snap(501, 1, 1).has_value());
  // FindSnapPoint refuses a missing part, a record without a hit and a mode without a finder.
  ToolDragState hit{};
  hit.clickX = hit.clickY = 1;
  hit.hit = HitTestObjectsOnLayers(design()->firstFloor, &hit, false, nullptr, 0) ? 1 : 0;
  ASSERT_EQ(hit.hit, 1);
  float x = 0, z = 0;
  EXPECT_TRUE(FindSnapPoint(&hit, 1, 1, 501, design()->firstFloor, &x, &z));
  EXPECT_FALSE(FindSnapPoint(&hit, 1, 1, 501, nullptr, &x, &z));
  EXPECT_FALSE(FindSnapPoint(&hit, 1, 1, 501, design()->firstFloor, nullptr, &z));
  EXPECT_FALSE(FindSnapPoint(nullptr, 1, 1, 501, design()->firstFloor, &x, &z));
  for (int32_t mode : {500, 509, 510, -1}) EXPECT_FALSE(FindSnapPoint(&hit, 1, 1, mode, design()->firstFloor, &x, &z));
  hit.hit = 0;
  EXPECT_FALSE(FindSnapPoint(&hit, 1, 1, 501, design()->firstFloor, &x, &z));
}

TEST_F(ObjectSnapTest, TheGivenDragRecordComesBackByteForByte) {
  ActiveToolId = 200;
  ToolDragState drag;
  std::memset(&drag, 0x5A, sizeof drag);
  ToolDragState before;
  std::memcpy(&before, &drag, sizeof drag);
  for (int32_t mode = 501; mode <= 508; ++mode) {
    Snap(mode, 250, 50, true, &drag);
    Snap(mode, 30, 0, true, &drag);
    EXPECT_EQ(std::memcmp(&drag, &before, sizeof drag), 0) << mode;
  }
}

TEST_F(ObjectSnapTest, TheIntersectionModeAloneAsksForTheSecondObject) {
  ActiveToolId = 200;
  SecondSnapHit = ToolDragState{};
  Snap(501, 250, 50);
  EXPECT_EQ(SecondSnapHit.hit, 0);
  Snap(505, 250, 50);
  EXPECT_EQ(SecondSnapHit.hit, 1);
  EXPECT_NE(SecondSnapHit.object, nullptr);
  EXPECT_EQ(HitOrdinal, 1);
}

TEST_F(ObjectSnapTest, PerpendicularFillsTheReferenceOncePerDrag) {
  ActiveToolId = 200;
  OutlinePoint* p0 = segment_->firstPoint;
  OutlinePoint* p1 = p0->next;
  OutlinePoint** reference = TheSnapContext.perpendicularReference;
  struct Case {
    const char* what;
    int32_t x, y;
    OutlinePoint* first;
    OutlinePoint* second;
  } cases[] = {
      {"a segment", 30, 0, p0, p1},
      {"a first point stands for the segment to its next", 1, 1, p0, p1},
      {"a later point stands for the segment to its previous", 99, 1, p1, p0},
      {"a curved point stands for itself", 1, 401, curve_->firstPoint, curve_->firstPoint},
  };
  for (const Case& c : cases) {
    TheSnapContext = SnapContext{};  // the drag protocol empties it before each press
    EXPECT_FALSE(Snap(506, c.x, c.y).has_value()) << c.what;
    EXPECT_EQ(reference[0], c.first) << c.what;
    EXPECT_EQ(reference[1], c.second) << c.what;
    // Later moves of the same drag over another segment leave it as it is.
    Snap(506, 250, 50);
    Snap(506, 50, 376);
    EXPECT_EQ(reference[0], c.first) << c.what;
    EXPECT_EQ(reference[1], c.second) << c.what;
  }
  TheSnapContext = SnapContext{};
  Snap(506, 50, 50);  // nothing under the pointer
  EXPECT_EQ(reference[0], nullptr);
  EXPECT_EQ(reference[1], nullptr);
}

}  // namespace
