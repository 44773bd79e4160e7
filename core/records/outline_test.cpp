/*
 * Checks how outline points are created, linked, inserted, deleted and copied, and how the extents
 * of objects follow from them. The fixture builds small objects whose coordinates can be worked
 * out by hand; the point edits are then judged by the links, the point count, the attachments and
 * the message boxes. The extent tests mostly hold a quick calculation against a slower one that
 * serves as the reference. Settings, the active tool and the view transform are shared globals
 * that the code under test reads, so their values must be set before the call that depends on
 * them.
 */
#include "core/records/outline.h"

#include "core/records/duplicate.h"
#include "core/records/group.h"
#include "core/testing/object_fixture.h"
#include "platform/base/testing/msgbox_script.h"
#include "core/program/tool_state.h"

#include <cmath>
#include <cstring>

using casarix::ScopedMessageBoxScript;

TEST_F(ObjectTest, PointsTakeConsecutiveIdsAndTheirDefaults) {
  // Ids are handed out from this counter: the two points take 5 and 6 and leave it at 7.
  settings()->nextPointId = 5;
  OutlinePoint* a = CreatePointAt(1, 2, 3);
  OutlinePoint* b = CreatePointAt(4, 5, 6, 1);
  EXPECT_EQ(a->pointId, 5);
  EXPECT_EQ(b->pointId, 6);
  EXPECT_EQ(settings()->nextPointId, 7);
  EXPECT_EQ(a->selectable, 1);
  EXPECT_EQ(b->selected, 1);
  // The factors are reciprocal, whatever their separate values are.
  EXPECT_FLOAT_EQ(a->rowFactors[0] * a->rowFactors[1], 1.0f);
  EXPECT_TRUE(IsNoColour(a->colourA) && IsNoColour(a->colourB));
  ObjectRecord* o = Make(ObjectKind::OpenPolyline, {});
  EXPECT_EQ(AppendOutlinePoint(b, o), 1);
  // A null neighbour puts the point at the front, so the point appended earlier becomes the second
  // one.
  EXPECT_TRUE(InsertOutlinePoint(a, o, nullptr));
  EXPECT_EQ(o->firstPoint, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  EXPECT_EQ(o->pointCount, 2);
  EXPECT_EQ(b->owner, o);

  // A full outline takes no more points.
  o->pointCount = kMaxOutlinePoints;
  // The count alone is raised to the limit while two points are linked, so the refusal must come
  // from the count and must leave the links alone.
  OutlinePoint* extra = CreatePointAt(0, 0, 0);
  EXPECT_EQ(AppendOutlinePoint(extra, o), -1);
  EXPECT_FALSE(InsertOutlinePoint(extra, o, a));
  EXPECT_EQ(a->next, b);
  o->pointCount = 2;
  // A refused point was not taken over by the outline, so it is still the test's to free.
  std::free(extra);

  DesignSettings* kept = settings();
  // Point ids come from the design settings, so no point can be made without them. They are put
  // back at once for the code that runs afterwards.
  ActiveDesign->settings = nullptr;
  EXPECT_EQ(CreatePointAt(0, 0, 0), nullptr);
  ActiveDesign->settings = kept;
}

TEST_F(ObjectTest, InsertingLikeANeighbourCopiesItsValuesExceptOnWalls) {
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, -40, 0}, {100, -40, 0}});
  OutlinePoint* second = deck->firstPoint->next;
  // The marks are set on the second point while the first is passed as neighbour, which shows that
  // the values are taken from the point that follows the one passed.
  second->materials[0] = 9;
  second->flags = 1;
  OutlinePoint* p = CreatePointAt(50, 0, 0);
  ASSERT_EQ(InsertOutlinePointLikeNeighbour(p, deck, deck->firstPoint), p);
  EXPECT_EQ(p->materials[0], 9);
  EXPECT_EQ(p->flags, 1);
  // The point was created at height 0 and takes the deck's -40.
  EXPECT_FLOAT_EQ(p->position[1], -40);
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  OutlinePoint* q = CreatePointAt(50, 0, 0);
  // A wall refuses this way of inserting. Its count stays at 2 and the point remains with the
  // caller, who frees it.
  EXPECT_EQ(InsertOutlinePointLikeNeighbour(q, wall, wall->firstPoint), nullptr);
  EXPECT_EQ(wall->pointCount, 2);
  std::free(q);
}

// A row with deleted false and no message stands for a silent refusal, one with a message for a
// refusal at the minimum.
struct DeleteCase {
  const char* name;
  int16_t kind;
  int32_t subtype;
  int points;
  bool deleted;
  const char* message;  // null: no message
};

TEST_F(ObjectTest, DeletingAPointKeepsTheMinimumOfItsKind) {
  // Walls and floors are tried at their minimum and one point above it. Detail subtype 9 and the
  // polygon have no minimum, so even five points do not make a deletion possible.
  const DeleteCase cases[] = {
      {"three-point wall", ObjectKind::Wall, 0, 3, true, nullptr},
      {"two-point wall", ObjectKind::Wall, 0, 2, false,
       "Cannot Delete Point. This object must contain at least 2 points."},
      {"three-point floor", ObjectKind::Floor, 0, 3, false,
       "Cannot Delete Point. This object must contain at least 3 points."},
      {"four-point floor", ObjectKind::Floor, 0, 4, true, nullptr},
      {"rectangle detail", ObjectKind::Detail, 1, 4, false,
       "Cannot Delete Point. This object must contain at least 4 points."},
      {"line detail", ObjectKind::Detail, 5, 3, true, nullptr},
      {"other detail", ObjectKind::Detail, 9, 5, false, nullptr},
      {"polygon", ObjectKind::ClosedPolygon, 0, 5, false, nullptr},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedMessageBoxScript boxes;
    if (c.message) boxes.expect(c.message, IDOK);
    // The outline starts closed, so a wall found open further down was opened by the deletion.
    ObjectRecord* o = Make(c.kind, {}, 1);
    o->subtype = c.subtype;
    // The z values alternate between 0 and 10, giving (0, 0), (10, 10), (20, 0) and so on, so the
    // points do not all lie on one line.
    for (int i = 0; i < c.points; ++i) AppendOutlinePoint(CreatePointAt(10.0f * i, 0, 10.0f * (i % 2)), o);
    OutlinePoint* p = o->firstPoint->next;
    // Without the selection every row would be refused before its minimum is looked at.
    p->selected = 1;
    EXPECT_EQ(DeleteOutlinePoint(o, p, true), c.deleted);
    // A refusal must leave the count as it was, with or without a message.
    EXPECT_EQ(o->pointCount, c.points - (c.deleted ? 1 : 0));
    if (c.message) {
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].type, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    }
    if (c.kind == ObjectKind::Wall && c.deleted) {
      EXPECT_EQ(o->closed, 0);  // fewer than three points
    }
    FreeObject(o);
  }
}

// Three points are one more than a wall needs, so the minimum cannot be the reason for these
// refusals.
TEST_F(ObjectTest, DeletingAPointIsRefusedSilentlyWithoutItsConditions) {
  ScopedMessageBoxScript boxes;
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  OutlinePoint* p = wall->firstPoint->next;
  EXPECT_FALSE(DeleteOutlinePoint(wall, p, true));  // not selected
  p->selected = 1;
  // The point is selected from here on, which leaves the enable flag as the reason for this
  // refusal and the null object for the next.
  EXPECT_FALSE(DeleteOutlinePoint(wall, p, false));
  EXPECT_FALSE(DeleteOutlinePoint(nullptr, p, true));
  EXPECT_EQ(wall->pointCount, 3);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ObjectTest, DeletingAPointUnderAnAttachmentAsksFirst) {
  // This is just the beginning of the text shown, which goes on to ask whether to continue.
  const char* question = "The wall segment contains one or more attached components that will be deleted.";
  // Each answer gets a wall of its own, since a yes uses the wall up.
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    ScopedMessageBoxScript boxes;
    boxes.expect(question, answer);
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    Attach(wall, ObjectKind::Door, 0, 50);  // on the segment ending at the deleted point
    // The window stands on the segment that starts at the deleted point, the door on the one
    // before. Both segments vanish with the point, so both lookups in DeleteOutlinePoint matter.
    Attach(wall, ObjectKind::Window, 1, 50);
    OutlinePoint* p = wall->firstPoint->next;
    p->selected = 1;
    EXPECT_EQ(DeleteOutlinePoint(wall, p, true), answer == IDYES);
    EXPECT_EQ(wall->pointCount, answer == IDYES ? 2 : 3);
    // A no must keep both attachments, a yes must remove both and not just the one anchored to the
    // deleted point.
    EXPECT_EQ(CountObjectList(wall->firstChild), answer == IDYES ? 0 : 2);
    // Two segments are affected, yet the user is asked once.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].type, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    FreeObject(wall);
  }
}

TEST_F(ObjectTest, InsertingOnAnEdgePlacesThePointAtTheClickDistance) {
  // The fence lies at height 5, so the height 0 expected below cannot have come from its points.
  ObjectRecord* fence = Make(ObjectKind::Fence, {{0, 5, 0}, {30, 5, 40}});
  fence->firstPoint->materials[1] = 4;
  // The click lies 25 from the first point, off the edge.
  OutlinePoint* p = InsertPointOnEdge(fence, fence->firstPoint, true, POINT{25, 0});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(fence->firstPoint->next, p);
  // The edge from (0, 0) to (30, 40) is 50 long, so a distance of 25 is half of it: x 15, z 20.
  EXPECT_FLOAT_EQ(p->position[0], 15);
  EXPECT_FLOAT_EQ(p->position[1], 0);
  EXPECT_FLOAT_EQ(p->position[2], 20);
  // The kind is the profile's insertedPointKind, not a copy of the neighbour's.
  EXPECT_EQ(p->kind, 10);
  // Materials follow the point at which the split edge starts.
  EXPECT_EQ(p->materials[1], 4);
  EXPECT_EQ(fence->pointCount, 3);
}

TEST_F(ObjectTest, InsertingOnAnEdgeIsRefusedWhereThePointHasNoPlace) {
  ObjectRecord* curved = Make(ObjectKind::Fence, {{0, 0, 0}, {30, 0, 0}});
  // A handle on the start point is enough to make the edge curved, and a curved edge takes no
  // point from a click.
  curved->firstPoint->outHandle[2] = 5;
  EXPECT_EQ(InsertPointOnEdge(curved, curved->firstPoint, true, POINT{10, 0}), nullptr);
  // This kind is not listed by InsertedPointHeight, so it is refused although its edge is
  // straight.
  ObjectRecord* polygon = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {30, 0, 0}});
  EXPECT_EQ(InsertPointOnEdge(polygon, polygon->firstPoint, true, POINT{10, 0}), nullptr);
  ObjectRecord* fence = Make(ObjectKind::Fence, {{0, 0, 0}, {30, 0, 0}});
  // The fence would take the point otherwise; here the active tool makes PointEditToolBusy refuse.
  ActiveToolId = 503;
  EXPECT_EQ(InsertPointOnEdge(fence, fence->firstPoint, true, POINT{10, 0}), nullptr);
  // The tool is reset first, so that the enable flag alone explains the last refusal.
  ActiveToolId = -1;
  EXPECT_EQ(InsertPointOnEdge(fence, fence->firstPoint, false, POINT{10, 0}), nullptr);
  for (ObjectRecord* o : {curved, polygon, fence}) EXPECT_EQ(o->pointCount, 2);
}

TEST_F(ObjectTest, InsertingIntoAWallCarriesItsDoorsAndDuplicatesSideRecords) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  // The door is centred 70 along the segment, beyond the place at 40 where the wall is about to be
  // split.
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 70);
  // Zeroed memory leaves the fields not set below empty, so the duplication finds no stray
  // pointers in them.
  auto* side = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
  side->lowerCode = 3;
  side->profiles[0] = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  wall->firstPoint->sides[0] = side;
  OutlinePoint* p = InsertPointOnEdge(wall, wall->firstPoint, true, POINT{40, 0});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Opening(door)->hostPointA, p);
  // Measured from the new point the door is at 70 - 40 = 30, so it has not moved in the plan.
  EXPECT_FLOAT_EQ(Opening(door)->centreFromA, 30);
  auto* copied = static_cast<WallSideRecord*>(p->sides[0]);
  ASSERT_NE(copied, nullptr);
  // The duplicate has to be deep: a record of its own, with a profile object of its own inside it,
  // so that the two points share neither.
  EXPECT_NE(copied, side);
  EXPECT_EQ(copied->lowerCode, 3);
  EXPECT_NE(copied->profiles[0], side->profiles[0]);
}

TEST_F(ObjectTest, GrowingAnUnsetBoxMakesItThePoint) {
  float box[6];
  ResetBox(box);
  GrowBoxByPoint(1, 2, 3, box);
  // A box holds the minimum and then the maximum, each in the order y, x, z, so the point (1, 2,
  // 3) appears as 2, 1, 3 in both halves.
  const float expected[6] = {2, 1, 3, 2, 1, 3};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(box[i], expected[i]);
  // Here x -1 lowers the minimum at index 1 and y 5 raises the maximum at index 3.
  GrowBoxByPoint(-1, 5, 3, box);
  EXPECT_FLOAT_EQ(box[1], -1);
  EXPECT_FLOAT_EQ(box[3], 5);
}

TEST_F(ObjectTest, ACurvedEdgeIsSampledCurveStepsPlusOneTimes) {
  ObjectRecord* o = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {100, 0, 0}});
  // The handle pulls the curve towards positive z, away from the straight line between the points.
  o->firstPoint->outHandle[2] = 100;
  for (int16_t steps : {10, 4}) {
    settings()->CurveSteps = steps;
    float samples[32][3];
    // Both ends are sampled, so 10 steps give 11 samples and 4 steps give 5. The last one has the
    // index of the step count.
    EXPECT_EQ(SampleCurvedEdge(o->firstPoint, o->firstPoint->next, samples, 32), steps + 1);
    EXPECT_FLOAT_EQ(samples[0][0], 0);
    EXPECT_NEAR(samples[steps][0], 100, 1e-3);
  }
  // The bulge of the curve widens the plan extent beyond the two points.
  RecomputeObjectExtents(o);
  // A view rectangle is ordered top, left, bottom, right. Both points have z 0, so a bottom above
  // 10 can come from the curve alone.
  EXPECT_GT(o->viewRect[2], 10.0f);
  EXPECT_FLOAT_EQ(o->viewRect[1], 0);
  EXPECT_FLOAT_EQ(o->viewRect[3], 100);
  float rect[4];
  ResetViewRect(rect);
  // The fourth argument leaves the curves out; the other calls here pass false and count their
  // samples.
  AccumulateViewExtents(o, false, rect, true, false);
  EXPECT_FLOAT_EQ(rect[2], 0);  // without curves only the points count
}

TEST_F(ObjectTest, ExtentsFollowTheViewAndTheSelection) {
  ObjectRecord* o = Make(ObjectKind::ClosedPolygon, {{0, -10, 5}, {40, -30, 25}, {20, 0, 60}}, 1);
  // Selecting the middle point makes the last case shrink to a rectangle without area, with top
  // and bottom at 25 and left and right at 40.
  o->firstPoint->next->selected = 1;
  struct Case {
    float tilt, zoom;
    bool selectedOnly;
    float top, left, bottom, right;
  } cases[] = {
      {90, 1, false, 5, 0, 60, 40},      // plan: x across, z down
      {0, 1, false, -30, 0, 0, 40},      // front elevation: x across, y down
      {90, 0.5f, false, 2.5f, 0, 30, 20},  // the plan zoom scales the view
      {90, 1, true, 25, 40, 25, 40},     // only the selected point
  };
  for (const Case& c : cases) {
    SetView(c.tilt, 0);
    settings()->planZoom = c.zoom;
    float rect[4];
    ResetViewRect(rect);
    AccumulateViewExtents(o, c.selectedOnly, rect, false, false);
    EXPECT_FLOAT_EQ(rect[0], c.top);
    EXPECT_FLOAT_EQ(rect[1], c.left);
    EXPECT_FLOAT_EQ(rect[2], c.bottom);
    EXPECT_FLOAT_EQ(rect[3], c.right);
  }
  float box[6];
  ResetBox(box);
  AccumulateLevelExtents(design()->firstFloor, false, box, false);
  // The level box is in y, x, z order: index 0 is the smallest y and index 5 the largest z.
  EXPECT_FLOAT_EQ(box[0], -30);
  EXPECT_FLOAT_EQ(box[5], 60);
  // A hidden floor takes no part.
  floor()->shown = 0;
  ResetBox(box);
  AccumulateLevelExtents(design()->firstFloor, false, box, false);
  EXPECT_TRUE(IsBoxUnset(box));
}

// An object's view extents read the zoom once for all its points: the same rectangle, to the
// bit, as growing it by each point on its own, in every kind of view.
TEST_F(ObjectTest, ExtentsOfAnObjectAreThoseOfItsPointsOneByOne) {
  ObjectRecord* o = Make(ObjectKind::ClosedPolygon, {{0.1f, -10.3f, 5.7f}, {40.9f, -30, 25.2f}, {20.4f, 0.6f, 60}}, 1);
  o->firstPoint->next->outHandle[0] = 9.5f;  // a curved edge: its samples count too
  struct Case {
    float tilt, rotation, zoom;
    bool perspective;
  } cases[] = {{90, 0, 1, false}, {33, 17, 0.37f, false}, {12, 250, 2.6f, false}, {40, 30, 1.3f, true}};
  // The loop changes several fields of the view, so the whole state is kept and put back at the
  // end.
  const ViewTransformState kept = ViewTransform;
  for (const Case& c : cases) {
    SetView(c.tilt, c.rotation);
    settings()->planZoom = c.zoom;
    ViewTransform.perspective = c.perspective;
    ViewTransform.perspectiveDistance = 900;
    ViewTransform.viewScale = 3;
    float rect[4], byPoint[4];
    ResetViewRect(rect);
    AccumulateViewExtents(o, false, rect, false, false);
    ResetViewRect(byPoint);
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      // An edge is handled on reaching its end point. The samples of a curved edge include that
      // point, so it needs no growing of its own; the first point has no edge before it and is
      // added directly.
      if (p->prev && IsCurvedEdge(p->prev, p))
        GrowViewRectByCurveEdge(p->prev, p, byPoint);
      else
        GrowViewRectByPoint(p->position[0], p->position[1], p->position[2], byPoint);
    }
    // The edge from the third point back to the first is not met in the loop. When it is straight
    // it adds nothing, because both its ends have been counted.
    if (IsCurvedEdge(o->firstPoint->next->next, o->firstPoint))
      GrowViewRectByCurveEdge(o->firstPoint->next->next, o->firstPoint, byPoint);
    // The comparison is exact, with no tolerance, so a calculation that rounds differently fails.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rect[k], byPoint[k]) << c.tilt << " " << c.zoom << " " << k;
  }
  ViewTransform = kept;
}

// An object moved whole takes the extents that measuring it again gives, to the bit, in every
// kind of view and by moves that round; one it cannot move so (a curved edge, a wall, children,
// no box yet) is left as it was and measured again by the caller.
TEST_F(ObjectTest, ExtentsMovedWithTheirPointsAreThoseMeasuredAgain) {
  // Tilt, rotation and zoom of the plan, a turned parallel view and a perspective one (the last).
  const float views[][3] = {{90, 0, 1}, {33, 17, 0.37f}, {40, 30, 1.3f}};
  // Values such as a third have no exact float form, so adding them to the points rounds, and the
  // shifted extents must round the same way.
  struct Move {
    float dx, dy, dz;
  } moves[] = {{0.1f, 0, -7.3f}, {1.0f / 3, 2.7f, 1e-3f}, {-1234.5678f, 0, 0.7f}};
  const ViewTransformState kept = ViewTransform;
  ViewTransform.perspectiveDistance = 900;
  for (const auto& v : views) {
    // The address of the loop's reference tells which row is in use; the third one turns
    // perspective on.
    ViewTransform.perspective = &v == &views[2];
    settings()->planZoom = v[2];
    SetView(v[0], v[1]);
    for (const Move& m : moves)
      for (uint8_t closed : {0, 1}) {
        ObjectRecord* o = Make(ObjectKind::ClosedPolygon,
                               {{0.1f, -10.3f, 5.7f}, {40.9f, -30, 25.2f}, {20.4f, 0.6f, 60}, {-3.3f, 1, 7}}, closed);
        // Shifting starts from extents that have been measured, so this has to come before the
        // points are moved.
        RecomputeObjectExtents(o);
        for (OutlinePoint* p = o->firstPoint; p; p = p->next)
          p->position[0] += m.dx, p->position[1] += m.dy, p->position[2] += m.dz;
        // The points were moved by the loop above; this call has to bring just the box and the
        // view rectangle after them.
        ASSERT_TRUE(ShiftObjectExtents(o, m.dx, m.dy, m.dz));
        float box[6], rect[4];
        // The shifted results are set aside because the new measurement writes over them.
        std::memcpy(box, o->box, sizeof box);
        std::memcpy(rect, o->viewRect, sizeof rect);
        RecomputeObjectExtents(o);
        // Comparing bytes is stricter than comparing values, since it also tells 0 from -0.
        EXPECT_EQ(std::memcmp(box, o->box, sizeof box), 0) << v[0] << " " << m.dx << " " << int(closed);
        EXPECT_EQ(std::memcmp(rect, o->viewRect, sizeof rect), 0) << v[0] << " " << m.dx << " " << int(closed);
      }
  }
  ViewTransform = kept;

  ObjectRecord* curved = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  LastPoint(curved)->outHandle[2] = 3;  // the closing edge is curved
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}});
  ObjectRecord* parent = Make(ObjectKind::Group, {{0, 0, 0}, {10, 0, 0}});
  AppendChildObject(Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 1}}, 0, false), parent);
  ObjectRecord* unmeasured = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}});
  // These three are measured, so the lack of a box cannot be why they are refused. The fourth has
  // its box reset for exactly that reason.
  for (ObjectRecord* o : {curved, wall, parent}) RecomputeObjectExtents(o);
  ResetBox(unmeasured->box);
  for (ObjectRecord* o : {curved, wall, parent, unmeasured}) {
    float box[6];
    std::memcpy(box, o->box, sizeof box);
    EXPECT_FALSE(ShiftObjectExtents(o, 1, 0, 1)) << o->kind;
    // A refusal must not leave a box shifted in part, since the caller goes on to measure the
    // object again.
    EXPECT_EQ(std::memcmp(box, o->box, sizeof box), 0) << o->kind;
  }
}

// The bound the hit tests turn far objects away with holds the box's view rectangle, corner by
// corner, in every parallel view and at every zoom, and lies within about a pixel of it (or it
// would turn nothing away); it says nothing in perspective, for an object with children or for a
// box not yet measured.
TEST_F(ObjectTest, TheBoundOfABoxInTheViewHoldsItsCornersAndLittleMore) {
  struct Case {
    float tilt, rotation, zoom;
  } cases[] = {{90, 0, 1}, {0, 0, 1}, {33, 17, 0.37f}, {12, 250, 2.6f}, {-60, 135, 40}, {90, 90, 0.01f}};
  const float boxes[][6] = {{-10.3f, 0.1f, 5.7f, 0.6f, 40.9f, 60},
                            {-1e5f, 2e5f, -3e5f, 1e5f, 2.5e5f, 3e5f},
                            {7, 7, 7, 7, 7, 7}};  // min y, min x, min z, max y, max x, max z
  const ViewTransformState kept = ViewTransform;
  ObjectRecord* o = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 1);
  for (const Case& c : cases)
    for (const auto& b : boxes) {
      SetView(c.tilt, c.rotation);
      // An origin away from zero shows whether the bound takes the shift of the view into account.
      ViewTransform.origin[0] = 13.25f, ViewTransform.origin[2] = -7.5f;
      settings()->planZoom = c.zoom;
      // The box is written directly and does not match the object's points, so both calculations
      // have to work from the box.
      std::memcpy(o->box, b, sizeof o->box);
      float exact[4], bound[4];
      ResetViewRect(exact);
      AccumulateBoxViewExtents(o, false, exact);
      ASSERT_TRUE(BoundBoxViewExtents(o, bound)) << c.tilt << " " << c.rotation;
      // Float rounding grows with the coordinates, so the allowance does too: sides whose sizes
      // add up to 1,000,000 allow 2 + 20 = 22, small ones hardly more than 2.
      const float slack = 2 + 2e-5f * (std::abs(exact[0]) + std::abs(exact[1]) + std::abs(exact[2]) + std::abs(exact[3]));
      // Indices 0 and 1 are top and left, where the bound may not be greater; two further on are
      // bottom and right, where it may not be smaller.
      for (int k : {0, 1}) {
        EXPECT_LE(bound[k], exact[k]) << c.tilt << " " << c.rotation << " " << b[4] << " " << k;
        EXPECT_GE(bound[k + 2], exact[k + 2]) << c.tilt << " " << c.rotation << " " << b[4] << " " << k;
        EXPECT_GT(bound[k], exact[k] - slack) << c.tilt << " " << c.rotation << " " << b[4] << " " << k;
        EXPECT_LT(bound[k + 2], exact[k + 2] + slack) << c.tilt << " " << c.rotation << " " << b[4] << " " << k;
      }
    }
  // The values are arbitrary marks that show whether a refused call has written to its output.
  float untouched[4] = {1, 2, 3, 4};
  ViewTransform.perspective = 1;
  EXPECT_FALSE(BoundBoxViewExtents(o, untouched));
  // Perspective goes off again so that the unset box is the sole reason for the next refusal;
  // measuring the box afterwards does the same for the child.
  ViewTransform.perspective = 0;
  ResetBox(o->box);
  EXPECT_FALSE(BoundBoxViewExtents(o, untouched));
  RecomputeObjectExtents(o);
  AppendChildObject(Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 1}}, 0, false), o);
  EXPECT_FALSE(BoundBoxViewExtents(o, untouched));
  EXPECT_EQ(untouched[0], 1);
  EXPECT_EQ(untouched[3], 4);
  ViewTransform = kept;
}

TEST_F(ObjectTest, InsertingAtAPositionTakesItAsGiven) {
  ObjectRecord* detail = Make(ObjectKind::Detail, {{0, 0, 0}, {10, 0, 0}});
  // Subtype 3 is in the range 1 to 7, for which InsertedPointHeight proposes height 0 and sets
  // kindValue to 1. The height 7 given here must win all the same.
  detail->subtype = 3;
  OutlinePoint* p = InsertPointAtPosition(detail, detail->firstPoint->next, true, 5, 7, 9);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->prev, detail->firstPoint->next);  // after the last point, on the closing edge
  EXPECT_FLOAT_EQ(p->position[1], 7);
  EXPECT_EQ(detail->kindValue, 1);  // the plan tools now work on the detail's points
  // A plant is not a kind that takes points, so a usable edge and position do not help.
  ObjectRecord* plant = Make(ObjectKind::Plant, {{0, 0, 0}, {10, 0, 0}});
  EXPECT_EQ(InsertPointAtPosition(plant, plant->firstPoint, true, 5, 0, 0), nullptr);
}

// A program's own point data follows the point through copies and frees.
struct TestPointExtension {
  // The base has to be the first member, because the code converts between a pointer to it and a
  // pointer to the whole structure.
  PointExtension base;
  float time;
};
// Goes up with every extension made or copied and down with every one freed, so 0 at the end means
// that none was leaked or freed twice.
static int pointExtensionsAlive = 0;

TEST_F(ObjectTest, PointExtensionsAreCopiedAndFreedWithTheirPoint) {
  auto make = [](float time) {
    auto* e = static_cast<TestPointExtension*>(std::malloc(sizeof(TestPointExtension)));
    e->base.free = [](PointExtension* self) {
      --pointExtensionsAlive;
      std::free(self);
    };
    e->base.copy = [](const PointExtension* self) -> PointExtension* {
      // The copy has memory of its own. Assigning the whole structure also carries over the two
      // functions, so the copy can be copied and freed in turn.
      auto* c = static_cast<TestPointExtension*>(std::malloc(sizeof(TestPointExtension)));
      *c = *reinterpret_cast<const TestPointExtension*>(self);
      ++pointExtensionsAlive;
      return &c->base;
    };
    e->time = time;
    ++pointExtensionsAlive;
    return &e->base;
  };
  ObjectRecord* path = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {10, 0, 0}});
  path->firstPoint->extension = make(2.5f);
  ObjectRecord* copy = DuplicateObject(path, nullptr, nullptr, 0, 0, true, kCopyPlain);
  ASSERT_NE(copy->firstPoint->extension, nullptr);
  EXPECT_NE(copy->firstPoint->extension, path->firstPoint->extension);
  EXPECT_FLOAT_EQ(reinterpret_cast<TestPointExtension*>(copy->firstPoint->extension)->time, 2.5f);
  // A point without an extension must not gain one by being copied.
  EXPECT_EQ(copy->firstPoint->next->extension, nullptr);
  // Both objects free an extension here; if they shared one, the count would fall below zero.
  FreeObject(path);
  FreeObject(copy);
  EXPECT_EQ(pointExtensionsAlive, 0);
  // A point no object took goes with its extension too.
  OutlinePoint* loose = CreatePointAt(1, 0, 1);
  loose->extension = make(1.0f);
  FreeUnlinkedPoint(loose);
  // A null point is accepted and changes nothing.
  FreeUnlinkedPoint(nullptr);
  EXPECT_EQ(pointExtensionsAlive, 0);
}
