#include "core/geometry/plan_hits.h"

#include "core/testing/selection_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class PlanHitTest : public SelectionTest {
 protected:
  // Looks at the plan from above, the front or the side; (a, b) below are canvas pixels, which
  // each view maps back to design coordinates so that every view sees the same picture.
  enum View { Plan, Front, Side };
  void Look(View v) {
    view_ = v;
    settings()->viewOrientation = v == Plan ? 2 : v == Front ? 1 : 3;
    if (v == Plan) SetView(90, 0);
    if (v == Front) SetView(0, 0);
    if (v == Side) SetView(0, 90);
  }
  XYZ At(float a, float b) const {
    if (view_ == Plan) return {a, 0, b};
    if (view_ == Front) return {a, b, 0};
    return {0, b, -a};
  }
  ObjectRecord* Line(int16_t kind, float a1, float b1, float a2, float b2) {
    return Shown(kind, {At(a1, b1), At(a2, b2)});
  }
  ToolDragState Click(LONG x, LONG y, bool* hit = nullptr) { return ClickFloors(x, y, hit); }
  void TearDown() override {
    HitOrdinal = 1;
    SelectionTest::TearDown();
  }

 private:
  View view_ = Plan;
};

// What a click finds on a wall from (0, 0) to (100, 0) in canvas pixels, with the default pick
// tolerance of 5: handle squares reach 5 pixels, edge boxes 4.
struct WallClick {
  LONG x, y;
  bool hit;
  bool pointHit;
  bool edgeHit;
  int pointIndex;  // which point the first-point field holds; -1 none
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const WallClick& c, std::ostream* os) { *os << "click at " << c.x << "," << c.y; }

constexpr WallClick kWallClicks[] = {
    {50, 0, true, false, true, 0},    // on the edge
    {50, 3, true, false, true, 0},    // inside the edge margin
    {50, -4, true, false, true, 0},   // the margin's top edge belongs to it
    {50, 4, false, false, false, -1}, // its bottom edge does not
    {0, 0, true, true, false, 0},     // on the first point's handle
    {103, 1, true, true, false, 1},   // the second point's handle reaches farther than the box
    {105, 0, false, false, false, -1},
    {-5, -5, false, false, false, -1},
};

class WallClickTable : public PlanHitTest, public ::testing::WithParamInterface<std::tuple<int, WallClick>> {};

TEST_P(WallClickTable, InEveryView) {
  const auto [view, c] = GetParam();
  Look(static_cast<View>(view));
  ObjectRecord* wall = Line(ObjectKind::Wall, 0, 0, 100, 0);
  bool hit;
  const ToolDragState d = Click(c.x, c.y, &hit);
  EXPECT_EQ(hit, c.hit);
  EXPECT_EQ(d.pointHit != 0, c.pointHit);
  EXPECT_EQ(d.edgeHit != 0, c.edgeHit);
  EXPECT_EQ(d.firstPoint, c.pointIndex < 0 ? nullptr : PointAtIndex(wall, c.pointIndex));
  EXPECT_EQ(d.object, c.hit ? wall : nullptr);
  if (c.pointHit) {
    const XYZ expected = At(c.pointIndex ? 100.0f : 0.0f, 0);
    EXPECT_FLOAT_EQ(d.handlePosition[0], expected.x);
    EXPECT_FLOAT_EQ(d.handlePosition[1], expected.y);
    EXPECT_NEAR(d.handlePosition[2], expected.z, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, WallClickTable,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::ValuesIn(kWallClicks)),
                         [](const auto& info) {
                           return std::string("view") + std::to_string(std::get<0>(info.param)) + "_" +
                                  std::to_string(info.index % std::size(kWallClicks));
                         });

TEST_F(PlanHitTest, LaterObjectFirstAndTheOrdinalReachesTheOneBelow) {
  ObjectRecord* first = Line(ObjectKind::Wall, 0, 0, 100, 100);
  ObjectRecord* second = Line(ObjectKind::Wall, 0, 100, 100, 0);
  EXPECT_EQ(Click(50, 50).object, second);
  HitOrdinal = 2;
  EXPECT_EQ(Click(50, 50).object, first);
  HitOrdinal = 3;
  bool hit;
  Click(50, 50, &hit);
  EXPECT_FALSE(hit);
}

TEST_F(PlanHitTest, SelectedWholeObjectIsGrabbedByItsBoxCornersFirst) {
  Look(Front);
  ObjectRecord* plant = Shown(ObjectKind::Plant, {{0, 0, 0}, {20, 10, 0}});
  SelectPlanObject(plant, 1, false);
  ToolDragState d = Click(20, 10);
  EXPECT_EQ(d.boxHandleHit, 1);
  EXPECT_EQ(d.boxHandle, 3);  // (max x, max y, min z)
  EXPECT_FLOAT_EQ(d.handlePosition[0], 20);
  EXPECT_FLOAT_EQ(d.handlePosition[1], 10);
  d = Click(10, 5);  // the body: taken whole by any click inside
  EXPECT_EQ(d.boxHandleHit, 0);
  EXPECT_EQ(d.pointHit, 1);
  EXPECT_EQ(d.object, plant);
}

TEST_F(PlanHitTest, CurvedEdgesAndThePointEllipseTool) {
  ObjectRecord* line = Line(ObjectKind::PropertyLine, 0, 0, 100, 0);
  line->firstPoint->outHandle[2] = -100;  // bulges 25 pixels up at its middle
  line->firstPoint->next->inHandle[2] = 100;
  RecomputeObjectExtents(line);
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{200, 0, 0}, {300, 0, 0}, {300, 0, 100}});
  ToolDragState d = Click(50, -25);
  EXPECT_EQ(d.edgeHit, 1);
  EXPECT_NEAR(d.handlePosition[2], -25, 1.0);
  EXPECT_NEAR(d.hitPiece[7], 0.5, 0.051);
  bool hit;
  Click(50, 0, &hit);  // the chord is not the edge
  EXPECT_FALSE(hit);
  EXPECT_EQ(Click(250, 0).object, roof);
  ActiveToolId = 201;
  Click(50, -25, &hit);
  EXPECT_FALSE(hit);
  Click(250, 0, &hit);
  EXPECT_FALSE(hit);
}

TEST_F(PlanHitTest, ThickLinesHaveWiderEdges) {
  ObjectRecord* thin = Line(ObjectKind::PropertyLine, 0, 0, 100, 0);
  EXPECT_EQ(Click(50, 7).object, nullptr);
  thin->width = 10;  // 10 pixels at zoom 1: the edge grows by 5 on each side
  RecomputeObjectExtents(thin);
  EXPECT_EQ(Click(50, 3).object, thin);
  EXPECT_EQ(Click(50, -4).object, thin);
}

TEST_F(PlanHitTest, RefusedByTheCtrlFilterTheObjectBelowIsTried) {
  ObjectRecord* below = Line(ObjectKind::OpenPolyline, 0, 0, 100, 0);
  Line(ObjectKind::Wall, 0, 0, 100, 0);
  CtrlDown() = true;
  EXPECT_EQ(Click(50, 0).object, below);
}

TEST_F(PlanHitTest, SmallTolerancesKeepTheSmallestMargins) {
  for (int16_t tolerance : {0, 1}) {
    settings()->pickTolerance = tolerance;
    ObjectRecord* line = Line(ObjectKind::PropertyLine, 0, 0, 100, 0);
    const OutlinePoint* p = line->firstPoint;
    ToolDragState d{};
    d.clickX = -2, d.clickY = -2;
    EXPECT_TRUE(HitTestPointHandle(p, &d, 0, 0)) << tolerance;
    d.clickX = -3;
    EXPECT_FALSE(HitTestPointHandle(p, &d, 0, 0)) << tolerance;
    d.clickX = 50, d.clickY = -1;
    EXPECT_TRUE(HitTestEdgeCurve(line->firstPoint, line->firstPoint->next, &d, 0, 0)) << tolerance;
    d.clickY = -2;
    EXPECT_FALSE(HitTestEdgeCurve(line->firstPoint, line->firstPoint->next, &d, 0, 0)) << tolerance;
    FreeObject(line);
  }
}

TEST_F(PlanHitTest, RowsAreHitAlongAndAcross) {
  // Two rows of three points: along row 1 at z 0, row 2 at z 50, rungs between them.
  ObjectRecord* rows = Shown(ObjectKind::Railing, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {0, 0, 50}, {50, 0, 50}, {100, 0, 50}});
  rows->rows = 2;
  RecomputeObjectExtents(rows);
  struct {
    LONG x, y;
    int first, second;
  } cases[] = {{25, 0, 0, 1}, {75, 50, 4, 5}, {50, 25, 1, 4}, {100, 30, 2, 5}};
  for (const auto& c : cases) {
    ToolDragState d = Click(c.x, c.y);
    EXPECT_EQ(d.edgeHit, 1) << c.x << "," << c.y;
    EXPECT_EQ(d.firstPoint, PointAtIndex(rows, c.first)) << c.x << "," << c.y;
    EXPECT_EQ(d.secondPoint, PointAtIndex(rows, c.second)) << c.x << "," << c.y;
  }
  bool hit;
  Click(25, 25, &hit);  // between the rungs
  EXPECT_FALSE(hit);
}

TEST_F(PlanHitTest, DetailPolygonsAndAddOnGroups) {
  ObjectRecord* detail = Shown(ObjectKind::Detail, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  detail->subtype = 3;
  static const int32_t triangle[] = {0, 0, 100, 0, 0, 100};
  auto* polygon = static_cast<int32_t*>(std::malloc(sizeof triangle));
  std::memcpy(polygon, triangle, sizeof triangle);
  detail->buffer = polygon;
  detail->bufferSize = sizeof triangle;
  ToolDragState d = Click(20, 20);
  EXPECT_EQ(d.shapePartHit, 1);
  EXPECT_EQ(d.object, detail);
  bool hit;
  Click(80, 80, &hit);  // inside the box, outside the polygon
  EXPECT_FALSE(hit);
  detail->bufferSize = 7;  // shorter than one corner: no polygon to test
  Click(20, 20, &hit);
  EXPECT_FALSE(hit);

  ObjectRecord* group = Shown(ObjectKind::Group, {});
  group->groupId = 117;
  ObjectRecord* member = Child(group, ObjectKind::PropertyLine, {{200, 0, 0}, {300, 0, 0}});
  d = Click(200, 0);  // on a handle, yet reported as the edge
  EXPECT_EQ(d.object, member);
  EXPECT_EQ(d.pointHit, 0);
  EXPECT_EQ(d.edgeHit, 1);
  EXPECT_EQ(d.secondPoint, member->firstPoint->next);
}

// Regression: a reopened roof could be picked only at its outer edge; a click inside it or on its
// hip lines found nothing. On the tab roofs are worked on, a click over the roof takes it whole,
// what stands on it (a skylight) first; on another tab that shows it a click inside reaches
// nothing of it.
TEST_F(PlanHitTest, ARoofIsTakenByAClickOverItOnTheRoofingTab) {
  settings()->visiblePlans |= PlanRoofing;
  settings()->currentPlan = PlanRoofing;
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, 1);
  roof->planCategories = PlanRoofing;
  ObjectRecord* skylight = Child(roof, ObjectKind::Detail, {{140, 0, 40}, {170, 0, 40}, {170, 0, 60}, {140, 0, 60}});
  skylight->closed = 1;
  skylight->planCategories = PlanRoofing;
  const struct {
    LONG x, y;
    const ObjectRecord* taken;
    bool whole;
  } clicks[] = {
      {60, 50, roof, true},       // the middle
      {25, 25, roof, true},       // on the hip line from the corner
      {100, 0, roof, false},      // the eaves: its edge, as before
      {140, 50, skylight, false}, // the skylight's edge on it
      {250, 50, nullptr, false},  // beside it
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    bool hit = false;
    const ToolDragState d = Click(c.x, c.y, &hit);
    EXPECT_EQ(hit, c.taken != nullptr);
    EXPECT_EQ(d.object, c.taken);
    EXPECT_EQ(d.shapePartHit != 0, c.whole);
  }
  settings()->currentPlan = PlanFloor;
  bool hit = true;
  Click(60, 50, &hit);
  EXPECT_FALSE(hit) << "from another tab only its edges";
}

TEST_F(PlanHitTest, TopographyIsTestedAsAThinLineAndKeepsItsWidth) {
  ObjectRecord* topo = Line(ObjectKind::Topography, 0, 0, 100, 0);
  topo->width = 20;
  bool hit;
  Click(50, 7, &hit);
  EXPECT_FALSE(hit);
  EXPECT_FLOAT_EQ(topo->width, 20);
  EXPECT_EQ(Click(50, 2).object, topo);
}

TEST_F(PlanHitTest, DiscardClearsTheHitButKeepsTheSamples) {
  ToolDragState d{};
  d.hit = d.pointHit = d.edgeHit = d.boxHandleHit = 1;
  d.boxHandle = 4;
  d.hitPiece[3] = 7;
  d.handlePosition[1] = 3;
  DiscardHit(&d);
  EXPECT_EQ(d.hit + d.pointHit + d.edgeHit + d.boxHandleHit + d.boxHandle, 0);
  EXPECT_EQ(d.handlePosition[1], 0);
  EXPECT_EQ(d.hitPiece[3], 7);
}

}  // namespace
