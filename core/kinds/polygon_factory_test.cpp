/*
 * Checks the point-list makers against a floor supplied by the fixture: what kind, rows, order,
 * look and list membership a new object gets, and what remains when a call fails. Small coordinate
 * rows feed the makers, and the resulting point lists are compared with written-out expectations.
 * Two tests make a chosen allocation fail, one position after another, to show that no partial
 * object reaches the floor and that an extrusion's source survives. Objects that were not appended
 * are freed by the test that made them.
 */
#include "core/kinds/polygon_factory.h"

#include "core/appearance/fill_style.h"
#include "core/geometry/outline_offsets.h"
#include "core/testing/failing_allocation.h"
#include "core/testing/object_fixture.h"

#include <vector>

namespace {

// Coordinate arrays of one row: positions and the two handle arrays.
struct Row {
  std::vector<float> positions, in, out;
  explicit Row(std::initializer_list<XYZ> points, float handle = 0.0f) {
    for (const XYZ& p : points) {
      positions.insert(positions.end(), {p.x, p.y, p.z});
      // In-handles get the value in x and out-handles in z, so an exchange of the two arrays would
      // show. A handle of 3 gives (3, 0, 0) and (0, 0, 3).
      in.insert(in.end(), {handle, 0, 0});
      out.insert(out.end(), {0, 0, handle});
    }
  }
  // Three floats make one point, so four points store 12 floats and give 4.
  int32_t count() const { return static_cast<int32_t>(positions.size() / 3); }
};

// Shares two matching outlines and the comparison helpers between the tests. lifted_ repeats
// square_ point for point at y = 50, which makes the pair usable as row 1 and row 2 of one object.
class PolygonFactoryTest : public ObjectTest {
 protected:
  const Row square_{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
  const Row lifted_{{0, 50, 0}, {100, 50, 0}, {100, 50, 100}, {0, 50, 100}};

  // Checks the values the factory gives its points, and that each point names the object whose
  // list it is in. An object without points passes unnoticed, so callers check the positions as
  // well.
  static void ExpectNewPoints(const ObjectRecord* o) {
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      EXPECT_EQ(p->kind, 1);
      EXPECT_EQ(p->selected, 1);
      EXPECT_EQ(p->mark, 0);
      EXPECT_EQ(p->owner, o);
    }
  }
  // Compares exactly and in order, without a tolerance. That suits the small whole coordinates
  // used here, and a reversed or rotated outline counts as different.
  static bool Same(const std::vector<XYZ>& a, const std::vector<XYZ>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    return true;
  }
  // Searches by address, so it tells whether this very record is linked into the floor's list; the
  // record's layer field is not consulted.
  bool OnFloor(const ObjectRecord* o) const {
    for (const ObjectRecord* f = floor()->firstObject; f; f = f->next)
      if (f == o) return true;
    return false;
  }
};

TEST_F(PolygonFactoryTest, MakersGiveKindRowsOrderAndPlace) {
  // One row of the table describes both the call and its expected result. For the polygon and
  // polyline makers, kind, closed and append are not passed on but state what the maker has to
  // choose itself.
  struct Case {
    const char* name;
    int which;  // 0 point list, 1 polygon, 2 polyline
    bool twoRows;
    int16_t kind;
    bool closed;
    bool append;
  };
  const Case cases[] = {
      {"open one-row point list, not appended", 0, false, ObjectKind::OpenPolyline, false, false},
      {"closed two-row point list, not appended", 0, true, ObjectKind::ClosedPolygon, true, false},
      {"a kind of its own, appended", 0, false, ObjectKind::Detail, true, true},
      {"polygon of one row", 1, false, ObjectKind::ClosedPolygon, true, true},
      {"polygon of two rows", 1, true, ObjectKind::ClosedPolygon, true, true},
      {"polyline of one row", 2, false, ObjectKind::OpenPolyline, false, true},
      {"polyline of two rows", 2, true, ObjectKind::OpenPolyline, false, true},
  };
  // Counter-clockwise in the plan, so that no maker turns it round.
  const Row a{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, b{{0, 9, 0}, {0, 9, 100}, {100, 9, 100}, {100, 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three second-row pointers are given or withheld together, so a case has either a
    // complete second row or none.
    const float* p2 = c.twoRows ? b.positions.data() : nullptr;
    const float* i2 = c.twoRows ? b.in.data() : nullptr;
    const float* o2 = c.twoRows ? b.out.data() : nullptr;
    ObjectRecord* o =
        c.which == 0 ? CreatePointListObject(a.positions.data(), p2, a.in.data(), a.out.data(), i2, o2, 4, floor(),
                                             true, c.kind, c.closed, c.append)
        : c.which == 1 ? CreatePolygonObject(a.positions.data(), p2, a.in.data(), a.out.data(), i2, o2, 4, floor(), true)
                       : CreatePolylineObject(a.positions.data(), p2, a.in.data(), a.out.data(), i2, o2, 4, floor(), true);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->closed, c.closed ? 1 : 0);
    EXPECT_EQ(o->flag, 1);
    EXPECT_EQ(o->rows, c.twoRows ? 2 : 1);
    EXPECT_EQ(o->layer, floor());
    // The layer is expected to be the floor in all cases, while membership of the floor's list
    // depends on append: owner and list link are separate things.
    EXPECT_EQ(OnFloor(o), c.append);
    EXPECT_EQ(o->kindData, nullptr);
    EXPECT_EQ(o->parent, nullptr);
    EXPECT_EQ(o->firstChild, nullptr);
    std::vector<XYZ> want{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}};
    // Row 2 follows the whole of row 1, so with four points per row the point opposite index 1 is
    // at index 5.
    if (c.twoRows) want.insert(want.end(), {{0, 9, 0}, {0, 9, 100}, {100, 9, 100}, {100, 9, 0}});
    EXPECT_TRUE(Same(Positions(o), want));
    ExpectNewPoints(o);
    EXPECT_EQ(o->box[1], 0.0f);  // the 3D box: min y, min x, min z, max y, max x, max z
    // Row 2 lies at y = 9, so the greatest y shows whether the extents took in both rows.
    EXPECT_EQ(o->box[3], c.twoRows ? 9.0f : 0.0f);
    EXPECT_EQ(o->box[4], 100.0f);
    EXPECT_FALSE(IsViewRectUnset(o->viewRect));
    // An object outside the floor's list belongs to the test and is released here; the appended
    // ones stay on the floor.
    if (!c.append) FreeObject(o);
  }
}

// Row 1 has zero handles and row 2 handles of 3, so mixed-up rows would be noticed. With three
// points per row, index 0 is the first of row 1, index 3 the first of row 2 and index 5 the last.
TEST_F(PolygonFactoryTest, HandlesAreCopiedIntoEveryPoint) {
  const Row r{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  const Row s({{0, 5, 0}, {10, 5, 0}, {10, 5, 10}}, 3.0f);
  ObjectRecord* o = CreatePolylineObject(r.positions.data(), s.positions.data(), r.in.data(), r.out.data(),
                                         s.in.data(), s.out.data(), 3, floor(), false);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(PointAtIndex(o, 0)->inHandle[0], 0.0f);
  EXPECT_EQ(PointAtIndex(o, 3)->inHandle[0], 3.0f);
  EXPECT_EQ(PointAtIndex(o, 5)->outHandle[2], 3.0f);
  EXPECT_EQ(PointAtIndex(o, 5)->fourth[0], 0.0f);
}

TEST_F(PolygonFactoryTest, LookIsTheDesignsOnlyWhenAskedAndPossible) {
  // The fill style is a global rather than a field of the fixture's settings, so its old value is
  // kept and put back at the end.
  const int16_t savedFill = CurrentFillStyle;
  CurrentFillStyle = 5;
  // The values set here differ from the neutral look in each field compared below, so the two
  // cases cannot pass with the wrong look.
  settings()->ForegroundColor = {1, 2, 3};
  settings()->fillColour = {4, 5, 6};
  settings()->lineWidth = 3;
  settings()->penStyle = 2;
  struct Case {
    bool designLook;
    RGB16 pen, fill;
    float width;
    int16_t penStyle, fillStyle;
  };
  const Case cases[] = {
      {true, {1, 2, 3}, {4, 5, 6}, 3.0f, 2, 5},
      {false, {65535, 65535, 65535}, {0, 0, 0}, 1.0f, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designLook);
    ObjectRecord* o = CreatePolygonObject(square_.positions.data(), nullptr, square_.in.data(), square_.out.data(),
                                          nullptr, nullptr, 4, floor(), c.designLook);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->penColour.red, c.pen.red);
    EXPECT_EQ(o->penColour.blue, c.pen.blue);
    EXPECT_EQ(o->fillColour.green, c.fill.green);
    EXPECT_EQ(o->width, c.width);
    EXPECT_EQ(o->penStyle, c.penStyle);
    EXPECT_EQ(o->fillStyle, c.fillStyle);
  }
  CurrentFillStyle = savedFill;
}

// Each of the first four calls leaves out one required argument: the layer, the positions, the
// in-handles, then the out-handles. The fifth gives a count of 0. The final count shows that none
// of them left an object on the floor.
TEST_F(PolygonFactoryTest, MissingArgumentsMakeNothing) {
  const float* p = square_.positions.data();
  const float* in = square_.in.data();
  const float* out = square_.out.data();
  EXPECT_EQ(CreatePolygonObject(p, nullptr, in, out, nullptr, nullptr, 4, nullptr, true), nullptr);
  EXPECT_EQ(CreatePolygonObject(nullptr, nullptr, in, out, nullptr, nullptr, 4, floor(), true), nullptr);
  EXPECT_EQ(CreatePolygonObject(p, nullptr, nullptr, out, nullptr, nullptr, 4, floor(), true), nullptr);
  EXPECT_EQ(CreatePolylineObject(p, nullptr, in, nullptr, nullptr, nullptr, 4, floor(), true), nullptr);
  EXPECT_EQ(CreatePolylineObject(p, nullptr, in, out, nullptr, nullptr, 0, floor(), true), nullptr);
  EXPECT_EQ(CountOnFloor(), 0);
}

TEST_F(PolygonFactoryTest, InsideTurnsLeftOnlyWhenAppended) {
  // The square runs clockwise in the plan: its inside lies to the right.
  for (bool append : {false, true}) {
    SCOPED_TRACE(append);
    ObjectRecord* o = CreatePointListObject(square_.positions.data(), lifted_.positions.data(), square_.in.data(),
                                            square_.out.data(), lifted_.in.data(), lifted_.out.data(), 4, floor(),
                                            true, ObjectKind::ClosedPolygon, true, append);
    ASSERT_NE(o, nullptr);
    // Side -1 is the direction of the arrays as given; 1 means that the outline was turned on
    // joining the layer. The comparison of positions below confirms that the unappended object
    // kept its order.
    EXPECT_EQ(OutlineInsideSide(o), append ? 1 : -1);
    EXPECT_EQ(Same(Positions(o), {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100},
                                  {0, 50, 0}, {100, 50, 0}, {100, 50, 100}, {0, 50, 100}}),
              !append);
    if (!append) FreeObject(o);
  }
  // One row or open: the order of the arrays stays, appended or not.
  ObjectRecord* flat = CreatePointListObject(square_.positions.data(), nullptr, square_.in.data(), square_.out.data(),
                                             nullptr, nullptr, 4, floor(), true, ObjectKind::ClosedPolygon, true, true);
  ASSERT_NE(flat, nullptr);
  // This object is closed and appended but has one row, so it fails the rows > 1 condition and
  // keeps side -1.
  EXPECT_EQ(OutlineInsideSide(flat), -1);
}

TEST_F(PolygonFactoryTest, PolygonFacingSignComesFromTwoRows) {
  // This object does not come from the polygon maker; it supplies the facing sign of a record
  // before any update, as a reference for the flat polygon.
  ObjectRecord* one = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 1, false);
  const int16_t fresh = one->facingSign;
  FreeObject(one);
  ObjectRecord* flat = CreatePolygonObject(square_.positions.data(), nullptr, square_.in.data(), square_.out.data(),
                                           nullptr, nullptr, 4, floor(), true);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->facingSign, fresh);
  ObjectRecord* solid = CreatePolygonObject(square_.positions.data(), lifted_.positions.data(), square_.in.data(),
                                            square_.out.data(), lifted_.in.data(), lifted_.out.data(), 4, floor(), true);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(fresh, 0);
  // Just a non-zero sign is demanded, so the test does not depend on which way the solid faces.
  EXPECT_NE(solid->facingSign, 0);
}

TEST_F(PolygonFactoryTest, ExtrudeGivesDepthAndKeepsKindAndParent) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    ObjectRecord* group = Make(ObjectKind::Group, {}, 0, false);
    ObjectRecord* source = Make(ObjectKind::OpeningPartA, {{0, 0, 0}, {10, 5, 0}, {10, 5, 20}}, closed ? 1 : 0);
    source->parent = group;
    // The flag is set to the opposite of the expected result, so that merely copying it from the
    // source would fail: closed goes from 0 to 1, open from 1 to 0.
    source->facingFlag = closed ? 0 : 1;
    // Counted while the source is still on the floor; the loss of exactly one object then proves
    // that the source left and the new one did not join.
    const int32_t before = CountOnFloor();
    ObjectRecord* o = ExtrudeObjectByOffset(source, 2.0f, -3.0f);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(CountOnFloor(), before - 1);  // the source is gone, the new part is linked nowhere
    EXPECT_FALSE(OnFloor(o));
    EXPECT_EQ(o->layer, floor());
    EXPECT_EQ(o->kind, ObjectKind::OpeningPartA);
    EXPECT_EQ(o->closed, closed ? 1 : 0);
    EXPECT_EQ(o->facingFlag, closed ? 1 : 0);
    EXPECT_EQ(o->parent, group);
    EXPECT_EQ(o->rows, 2);
    EXPECT_EQ(o->penStyle, 6);
    EXPECT_EQ(o->width, 1.0f);
    // Row 2 is row 1 minus (2, 0, -3): (0, 0, 0) becomes (-2, 0, 3) and (10, 5, 20) becomes (8, 5,
    // 23).
    EXPECT_TRUE(Same(Positions(o), {{0, 0, 0}, {10, 5, 0}, {10, 5, 20}, {-2, 0, 3}, {8, 5, 3}, {8, 5, 23}}));
    ExpectNewPoints(o);
    FreeObject(o);
    FreeObject(group);
  }
}

TEST_F(PolygonFactoryTest, ExtrudeUsesTheWorkingFloorForAnUnownedSource) {
  // The last argument keeps the source off the floor, so the extrusion has to find a layer
  // elsewhere.
  ObjectRecord* source = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1, false);
  ObjectRecord* o = ExtrudeObjectByOffset(source, 1.0f, 1.0f);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->layer, design()->workingFloor);
  FreeObject(o);
  EXPECT_EQ(ExtrudeObjectByOffset(nullptr, 1.0f, 1.0f), nullptr);
}

TEST_F(PolygonFactoryTest, PointFailureSlidRowTwoAgainstRowOne) {
  // A point that could not be made was left out and the object made with the others, so every
  // later point of row 2 stood opposite the wrong point of row 1. Now nothing is made.
  int32_t requests = 0;
  {
    ScopedFailingAllocation counting(-1);
    ObjectRecord* o = CreatePolygonObject(square_.positions.data(), lifted_.positions.data(), square_.in.data(),
                                          square_.out.data(), lifted_.in.data(), lifted_.out.data(), 4, floor(), true);
    ASSERT_NE(o, nullptr);
    // Read inside the scope of the counter. The run with -1 lets the polygon succeed and supplies
    // the number of failure positions for the loop below.
    requests = ScopedFailingAllocation::Requests();
    FreeObject(o);
  }
  // One request for the object record and one for each point of two rows of four.
  EXPECT_EQ(requests, 1 + 8);
  // Position 0 hits the object record, 1 to 4 the points of row 1, and 5 to 8 those of row 2, so
  // failures with a half-built second row are covered too.
  for (int32_t failAt = 0; failAt < requests; ++failAt) {
    SCOPED_TRACE(failAt);
    ScopedFailingAllocation failing(failAt);
    EXPECT_EQ(CreatePolygonObject(square_.positions.data(), lifted_.positions.data(), square_.in.data(),
                                  square_.out.data(), lifted_.in.data(), lifted_.out.data(), 4, floor(), true),
              nullptr);
    EXPECT_EQ(CountOnFloor(), 0);
  }
}

TEST_F(PolygonFactoryTest, ExtrudeFreedItsSourceWhenTheNewObjectFailed) {
  // The source was freed once its coordinates were copied, also when the new object could not
  // be made: the caller got null and had lost its part. Now the source stays, untouched.
  ObjectRecord* source = Make(ObjectKind::OpeningPartB, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  const std::vector<XYZ> before = Positions(source);
  // The bound is one object record plus two rows of three points.
  for (int32_t failAt = 0; failAt < 1 + 6; ++failAt) {
    SCOPED_TRACE(failAt);
    ScopedFailingAllocation failing(failAt);
    EXPECT_EQ(ExtrudeObjectByOffset(source, 1.0f, 1.0f), nullptr);
    // The same record must still be first on the floor; its kind and positions are then compared
    // to show that the failed attempt changed neither.
    EXPECT_EQ(FloorObject(0), source);
    EXPECT_EQ(source->kind, ObjectKind::OpeningPartB);
    EXPECT_TRUE(Same(Positions(source), before));
  }
}

}  // namespace
