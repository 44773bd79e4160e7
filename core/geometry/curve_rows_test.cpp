#include "core/geometry/curve_rows.h"

#include "core/testing/object_fixture.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

class CurveRowsTest : public ObjectTest {};

TEST_F(CurveRowsTest, HandlesFollowTheNeighboursOnTheViewAxes) {
  ObjectRecord* o = Make(ObjectKind::PropertyLine, {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}});
  OutlinePoint* first = o->firstPoint;
  OutlinePoint* middle = first->next;
  first->outHandle[0] = 3;
  middle->inHandle[1] = middle->outHandle[1] = 7;  // across the plan: left alone
  ComputeCurveHandles(o);
  for (const float* h : {middle->inHandle, middle->outHandle}) {
    EXPECT_FLOAT_EQ(h[0], 16.0f);
    EXPECT_FLOAT_EQ(h[1], 7.0f);
    EXPECT_FLOAT_EQ(h[2], 8.0f);
  }
  EXPECT_FLOAT_EQ(first->outHandle[0], 3.0f);  // open ends keep theirs
  EXPECT_FLOAT_EQ(middle->next->inHandle[0], 0.0f);

  o->closed = 1;  // the ends now have neighbours across the closing edge
  ComputeCurveHandles(o);
  EXPECT_FLOAT_EQ(first->outHandle[0], 0.8f * (10 - 20));
  EXPECT_FLOAT_EQ(first->outHandle[2], 0.8f * (0 - 10));

  ClearSelectedPointHandles(o);  // nothing selected
  EXPECT_FLOAT_EQ(middle->inHandle[0], 16.0f);
  middle->selected = 1;
  ClearSelectedPointHandles(o);
  EXPECT_FLOAT_EQ(middle->inHandle[0], 0.0f);
  ComputeSelectedCurveHandles(o);
  EXPECT_FLOAT_EQ(middle->outHandle[2], 8.0f);
  ClearCurveHandles(o);
  EXPECT_FLOAT_EQ(first->outHandle[0], 0.0f);
}

TEST_F(CurveRowsTest, HandlesInElevationsUseTheirOwnAxes) {
  struct Case {
    int16_t orientation;
    float expected[3];  // handle of the middle point of (0,0,0), (10,4,2), (20,8,10)
  } cases[] = {{1, {16.0f, 6.4f, 0.0f}}, {3, {0.0f, 6.4f, 8.0f}}, {7, {0.0f, 0.0f, 0.0f}}};
  for (const Case& c : cases) {
    settings()->viewOrientation = c.orientation;
    ObjectRecord* o = Make(ObjectKind::Railing, {{0, 0, 0}, {10, 4, 2}, {20, 8, 10}}, 0, false);
    ComputeCurveHandles(o);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(o->firstPoint->next->outHandle[k], c.expected[k]) << c.orientation;
    FreeObject(o);
  }
}

TEST_F(CurveRowsTest, FlatteningInsertsStepCountMinusOnePoints) {
  struct Case {
    int16_t steps;
    int32_t inserted;
  } cases[] = {{10, 9}, {4, 3}, {1, 1}, {0, 1}, {-5, 1}};
  for (const Case& c : cases) {
    settings()->CurveSteps = c.steps;
    ObjectRecord* o = Make(ObjectKind::PropertyLine, {{0, 0, 0}, {100, 0, 0}}, 0, false);
    o->firstPoint->outHandle[2] = -100;
    o->firstPoint->next->inHandle[2] = 100;
    FlattenObjectCurves(o);
    EXPECT_EQ(o->pointCount, 2 + c.inserted) << c.steps;
    EXPECT_EQ(o->firstPoint->kind, 9);
    EXPECT_EQ(o->firstPoint->flags & 3, 3);
    EXPECT_FLOAT_EQ(o->firstPoint->outHandle[2], 0.0f);
    EXPECT_FLOAT_EQ(LastPoint(o)->inHandle[2], 0.0f);
    // The samples lie on the curve: its middle bulges 25 to -z.
    if (c.steps == 10) {
      const OutlinePoint* mid = PointAtIndex(o, 5);
      EXPECT_NEAR(mid->position[0], 50.0f, 1e-3);
      EXPECT_NEAR(mid->position[2], -25.0f, 1e-3);
      EXPECT_EQ(mid->kind, 9);
      EXPECT_EQ(mid->selected, 0);
    }
    FreeObject(o);
  }
}

TEST_F(CurveRowsTest, FlatteningLeavesStraightOutlinesAndMarksWhenAsked) {
  // A rectangle and an L shape have only straight edges: nothing changes.
  ObjectRecord* rect = Make(ObjectKind::Floor, {{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}}, 1);
  ObjectRecord* ell = Make(ObjectKind::Floor, {{0, 0, 0}, {20, 0, 0}, {20, 0, 10}, {10, 0, 10}, {10, 0, 20}, {0, 0, 20}}, 1);
  FlattenObjectCurves(rect);
  FlattenObjectCurves(ell);
  EXPECT_EQ(rect->pointCount, 4);
  EXPECT_EQ(ell->pointCount, 6);
  EXPECT_NE(rect->firstPoint->kind, 9);
  // A curved closing edge is flattened too, its samples after the last point.
  LastPoint(rect)->outHandle[0] = -10;
  rect->firstPoint->inHandle[0] = 10;
  MarkFlattenedObjects = 1;
  FlattenObjectCurves(rect);
  MarkFlattenedObjects = 0;
  EXPECT_EQ(rect->pointCount, 4 + 9);
  EXPECT_EQ(rect->interiorFlag, 1);
  EXPECT_EQ(PointAtIndex(rect, 3)->kind, 9);
  EXPECT_NEAR(LastPoint(rect)->position[2], 0.56f, 1e-3);  // the sample at t 0.9, near the first point
}

TEST_F(CurveRowsTest, RowValuesOfAClosedTwoRowSquare) {
  ObjectRecord* o = Make(ObjectKind::Deck, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10},
                                             {0, 5, 0}, {10, 5, 0}, {10, 5, 10}, {0, 5, 10}}, 1);
  o->rows = 2;
  AssignRowValuesToPoints(o);
  const float distances[] = {0, 10, 20, 30, 0, 10, 20, 30};
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
    EXPECT_FLOAT_EQ(p->rowFactors[1], 40.0f) << i;
    EXPECT_FLOAT_EQ(p->rowFactors[0], distances[i]) << i;
  }
  EXPECT_FLOAT_EQ(RowLength(o, false), 40.0f);
  EXPECT_FLOAT_EQ(DistanceAlongRow(o, 2, false), 20.0f);
  EXPECT_FLOAT_EQ(DistanceAlongRow(o, 4, false), 40.0f);  // with the closing edge
  EXPECT_FLOAT_EQ(DistanceAlongRow(o, 5, false), 0.0f);   // beyond the row
}

TEST_F(CurveRowsTest, LaterRowsCarryTheThirdRowsValues) {
  // Three open rows; the third is twice as long as the first.
  ObjectRecord* o = Make(ObjectKind::Railing, {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, {0, 2, 0}, {20, 2, 0}});
  o->rows = 3;
  AssignRowValuesToPoints(o);
  const float lengths[] = {10, 10, 10, 10, 20, 20};
  const float distances[] = {0, 10, 0, 10, 0, 20};
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
    EXPECT_FLOAT_EQ(p->rowFactors[1], lengths[i]) << i;
    EXPECT_FLOAT_EQ(p->rowFactors[0], distances[i]) << i;
  }
}

// Outlines of a few points are measured in arrays of their own and longer ones with lists: both
// give every point its distance along its row and the row's length, whatever the number of
// points, the rows and the closing edge.
TEST_F(CurveRowsTest, RowValuesOfFewAndManyPoints) {
  struct Case {
    int perRow, rows;
    bool closed;
  };
  const Case cases[] = {{2, 2, false}, {4, 2, true}, {16, 2, false}, {16, 2, true}, {17, 2, false},
                        {10, 3, false}, {11, 3, true}, {8, 4, false}, {40, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.perRow << " points a row, " << c.rows << " rows");
    // Each row a zigzag of edges 5 long (3 across, 4 along), the rows after the second twice as
    // far apart so that their rows are 10 long a step.
    ObjectRecord* o = Make(ObjectKind::Railing, {}, c.closed ? 1 : 0);
    for (int r = 0; r < c.rows; ++r)
      for (int k = 0; k < c.perRow; ++k) {
        const float scale = r >= 2 && c.rows == 3 ? 2.0f : 1.0f;
        AppendOutlinePoint(CreatePointAt(scale * 4 * k, float(r), scale * 3 * (k % 2)), o);
      }
    o->rows = int16_t(c.rows);
    AssignRowValuesToPoints(o);
    int i = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
      const int r = i / c.perRow, k = i % c.perRow;
      const float step = r >= 2 && c.rows == 3 ? 10.0f : 5.0f;
      const OutlinePoint* last = PointAtIndex(o, c.perRow - 1);
      const float closing = c.closed ? std::hypot(last->position[0], last->position[2]) * (step / 5.0f) : 0.0f;
      EXPECT_FLOAT_EQ(p->rowFactors[0], step * float(k)) << i;
      EXPECT_FLOAT_EQ(p->rowFactors[1], step * float(c.perRow - 1) + closing) << i;
    }
    // The lists' way gives the same values to the bit.
    std::vector<std::array<float, 2>> values;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) values.push_back({p->rowFactors[0], p->rowFactors[1]});
    AssignRowValuesToManyPoints(o);
    i = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i)
      EXPECT_EQ(std::memcmp(p->rowFactors, values[size_t(i)].data(), sizeof values[0]), 0) << i;
  }
}

TEST_F(CurveRowsTest, CurvedRowsMeasureAlongTheCurveAndOneRowIsLeftAlone) {
  ObjectRecord* o = Make(ObjectKind::Railing, {{0, 0, 0}, {100, 0, 0}, {0, 10, 0}, {100, 10, 0}});
  o->rows = 2;
  o->firstPoint->outHandle[2] = -100;
  o->firstPoint->next->inHandle[2] = 100;
  const float curved = RowLength(o, false);
  EXPECT_GT(curved, 100.0f);
  EXPECT_FLOAT_EQ(curved, PatchEdgeLength(o->firstPoint, o->firstPoint->next));

  ObjectRecord* single = Make(ObjectKind::Railing, {{0, 0, 0}, {100, 0, 0}});
  AssignRowValuesToPoints(single);
  EXPECT_FLOAT_EQ(single->firstPoint->rowFactors[0], 1.0f);
  EXPECT_FLOAT_EQ(single->firstPoint->next->rowFactors[1], 1.0f);
  EXPECT_FLOAT_EQ(RowLength(single, false), 0.0f);
}

TEST_F(CurveRowsTest, AfterEditRowKindsSmoothAndOthersAreDeselected) {
  ObjectRecord* fence = Make(ObjectKind::Edging, {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}});
  ObjectRecord* wall = Make(ObjectKind::Wall, {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}});
  SelectPoints(wall, {0, 1, 2});
  SmoothOrDeselectAfterEdit(fence);
  SmoothOrDeselectAfterEdit(wall);
  EXPECT_FLOAT_EQ(fence->firstPoint->next->outHandle[0], 16.0f);
  EXPECT_FLOAT_EQ(wall->firstPoint->next->outHandle[0], 0.0f);
  EXPECT_EQ(wall->firstPoint->selected, 0);
  StraightenOrDeselectAfterEdit(fence);
  EXPECT_FLOAT_EQ(fence->firstPoint->next->outHandle[0], 0.0f);
}

}  // namespace
