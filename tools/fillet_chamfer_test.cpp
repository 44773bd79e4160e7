// Fillets and chamfers dragged on a selected corner through the plan canvas: the refusals, the
// sizes the drag gives, the shrink to fit, the corners left alone, the preview during the drag
// and the undo steps.
#include "tools/fillet_chamfer.h"

#include "builders/stair_parts.h"
#include "builders/structure_builders.h"
#include "core/kinds/deck_steps.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/testing/msgbox_script.h"
#include "tools/testing/tool_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Corners = std::vector<std::array<float, 3>>;

// Fixture for gestures on one corner of an outline. A test builds and selects an outline, sends a
// press and moves through the canvas with Gesture, then compares the resulting points and undo
// steps, so the tool routines run from the drag and are not called directly.
class FilletChamferTest : public tool_testing::ToolCanvasTest {
 protected:
  // A closed square of the kind from -100 to 100, every point selected.
  ObjectRecord* Square(int16_t kind, bool closed = true) {
    // The point order matters to the tests: the corner they press, (100, -100), is the second
    // point, reached as firstPoint->next, with (-100, -100) before it and (100, 100) after it.
    // Each edge is 200 long.
    ObjectRecord* o =
        plan_testing::MakeOutline(kind, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, closed, floor(0));
    Select(o);
    return o;
  }
  void Select(ObjectRecord* o) {
    RecomputeObjectExtents(o);
    SetListSelection(design_->firstFloor, 1, false);
    // The tools work from a selected corner point, so marking all of them lets a test press
    // whichever corner it likes.
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->selected = 1;
  }
  void Gesture(int32_t tool, POINT corner, std::vector<POINT> path) {
    // The drag state is global and carries the object and corner between phases. Clearing it keeps
    // a gesture from starting with points of an earlier one, which matters in the loops below that
    // free the outline between cases.
    PlanToolDrag = ToolDragState{};
    Drag(tool, corner, path);
  }
};

TEST_F(FilletChamferTest, AFilletDragged100FromARightCornerHasRadius70) {
  ObjectRecord* o = Square(ObjectKind::Floor);
  Gesture(7910, {100, -100}, {{50, -100}, {0, -100}});
  // The last pointer position is 100 from the corner, which is the distance to the arc's centre.
  // At a right angle the radius is 100 * sin 45 = 70.71, and the arc touches each edge 70.71 from
  // the corner, at t = 29.29. Its middle is 100 - 70.71 = 29.29 from the corner along the
  // diagonal, or 20.71 on each axis, giving (79.29, -79.29).
  const float r = 100.0f * std::sqrt(0.5f), t = 100.0f - r;
  ExpectPoints(o, {{-100, 0, -100}, {t, 0, -100}, {100 - (100 - r) * std::sqrt(0.5f), 0, -100 + (100 - r) * std::sqrt(0.5f)},
                   {100, 0, -t}, {100, 0, 100}, {-100, 0, 100}});
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
  EXPECT_STREQ(LastUndoLabel, "Fillet Tool");
  // The two new edges are the halves of the arc: their middle lies on the circle.
  const OutlinePoint* corner = o->firstPoint->next;
  float mid[3];
  EvaluateHermiteEdge(corner->position, corner->outHandle, corner->next->position, corner->next->inHandle, 0.5f, mid);
  // The centre lies one radius inside both edges, at (29.29, -29.29).
  const float cx = 100 - 100 * std::sqrt(0.5f), cz = -100 + 100 * std::sqrt(0.5f);
  EXPECT_NEAR(std::hypot(mid[0] - cx, mid[2] - cz), r, 0.5f);
  // The preview copy, its object id and the mouse capture are global, so the end of the drag must
  // put all three back.
  EXPECT_EQ(FilletPreviewCopy, nullptr);
  EXPECT_EQ(FilletPreviewObjectId, -1);
  EXPECT_EQ(PlanMouseCaptured, 0);
}

TEST_F(FilletChamferTest, TheInvertedFilletIsCentredOnTheCorner) {
  ObjectRecord* o = Square(ObjectKind::Floor);
  Gesture(7911, {100, -100}, {{50, -100}, {0, -100}});
  // Here the pointer's distance is the radius itself: the arc of radius 100 about (100, -100) ends
  // at (0, -100) and (100, 0), and its middle is 70.71 in on each axis, at (29.29, -29.29).
  const float m = 100.0f * std::sqrt(0.5f);
  ExpectPoints(o, {{-100, 0, -100}, {0, 0, -100}, {100 - m, 0, -100 + m}, {100, 0, 0}, {100, 0, 100}, {-100, 0, 100}});
  EXPECT_STREQ(LastUndoLabel, "Inverted Fillet Tool");
}

TEST_F(FilletChamferTest, AFilletTooLargeShrinksToTwoInsideTheEdges) {
  ObjectRecord* o = Square(ObjectKind::Floor);
  // The pointer ends 300 from the corner, which asks for a radius of about 212, more than the 200
  // long edges can hold.
  Gesture(7910, {100, -100}, {{-100, -100}, {-200, -100}});
  ASSERT_EQ(o->pointCount, 6);
  const OutlinePoint* start = o->firstPoint->next;
  // Distance left between the previous point at x = -100 and the start of the arc.
  const float inside = start->position[0] - -100.0f;
  EXPECT_GT(inside, 2.0f);
  EXPECT_LT(inside, 3.0f);
}

TEST_F(FilletChamferTest, A50ChamferCuts70) {
  ObjectRecord* o = Square(ObjectKind::Deck);
  Gesture(7912, {100, -100}, {{70, -100}, {50, -100}});
  // The pointer ends 50 from the corner, so both edges are cut 50 back and the corner becomes two
  // points. The cut between them is 50 * sqrt 2 = 70.7 long.
  ExpectPoints(o, {{-100, 0, -100}, {50, 0, -100}, {100, 0, -50}, {100, 0, 100}, {-100, 0, 100}});
  EXPECT_STREQ(LastUndoLabel, "Chamfer Tool");
}

TEST_F(FilletChamferTest, CornersLeftAloneRecordNoStep) {
  struct Case {
    const char* name;
    int32_t tool;
    std::vector<std::pair<float, float>> points;
    bool closed;
    POINT corner;
    std::vector<POINT> path;
  } cases[] = {
      {"a click", 7910, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true, {100, -100}, {}},
      {"a chamfer click", 7912, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true, {100, -100}, {}},
      {"a straight run", 7910, {{-100, -100}, {0, -100}, {100, -100}, {100, 100}, {-100, 100}}, true, {0, -100},
       {{0, -50}, {0, -20}}},
      {"the start of an open line", 7910, {{-100, -100}, {100, -100}, {100, 100}}, false, {-100, -100},
       {{-80, -80}, {-60, -60}}},
      {"the end of an open line", 7912, {{-100, -100}, {100, -100}, {100, 100}}, false, {100, 100},
       {{80, 80}, {60, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one floor, so the list is emptied first. The head must be cleared too, or
    // the floor would keep pointing at freed records.
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::PropertyLine, {}, c.closed, floor(0));
    for (const auto& [x, z] : c.points) AppendOutlinePoint(CreatePointAt(x, 0, z), o);
    Select(o);
    const auto before = Points(o);
    // No answer is scripted because these corners must be passed over silently, unlike the
    // refusals in the next test.
    casarix::ScopedMessageBoxScript boxes;
    Gesture(c.tool, c.corner, c.path);
    EXPECT_EQ(Points(o), before);
    EXPECT_EQ(UndoStepsOfLastDrag(), 0);
    EXPECT_TRUE(boxes.shown().empty());
  }
}

TEST_F(FilletChamferTest, EachRefusalIsShownOnceOnThePress) {
  struct Case {
    const char* name;
    int32_t tool;
    int16_t kind;
    std::function<void(ObjectRecord*)> prepare;
    const char* message;
  } cases[] = {
      {"an edging", 7910, ObjectKind::Edging, nullptr, "You cannot apply Fillets to this type of object."},
      {"a wall", 7912, ObjectKind::Wall, nullptr, "Chamfers cannot be applied to this object type."},
      {"a deck corner with steps", 7912, ObjectKind::Deck,
       [](ObjectRecord* o) { AddDeckStepOnEdge(o, o->firstPoint->next, o->firstPoint->next->next); },
       "Chamfers cannot be applied to deck segments containing steps."},
      {"a deck edge before with steps", 7910, ObjectKind::Deck,
       [](ObjectRecord* o) { AddDeckStepOnEdge(o, o->firstPoint, o->firstPoint->next); },
       "You cannot apply Fillets to deck segments that contain steps."},
      {"a locked detail", 7910, ObjectKind::Detail, [](ObjectRecord* o) { o->subtype = 1; },
       "Set object to Point-Level Editing before using this tool, then click and drag a selected point."},
      {"a detail of another subtype", 7912, ObjectKind::Detail, [](ObjectRecord* o) { o->subtype = 6; },
       "Chamfers cannot be applied to this object type."},
      {"a curved corner", 7910, ObjectKind::Floor, [](ObjectRecord* o) { o->firstPoint->next->outHandle[0] = 5; },
       "You cannot apply Fillets to curved segments."},
      {"a curved edge before", 7912, ObjectKind::Floor, [](ObjectRecord* o) { o->firstPoint->outHandle[0] = 5; },
       "Chamfers cannot be applied to curved segments."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    ObjectRecord* o = Square(c.kind);
    // The cases with nullptr hold an empty function, and calling that would throw.
    if (c.prepare) c.prepare(o);
    const auto before = Points(o);
    casarix::ScopedMessageBoxScript boxes({IDOK});
    Gesture(c.tool, {100, -100}, {{60, -100}, {40, -100}});
    // The gesture goes on with two moves after the press, so a count of one also shows that the
    // later phases do not repeat the message. It is an ASSERT because the next line reads the
    // first entry.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, c.message);
    EXPECT_EQ(Points(o), before);
    EXPECT_EQ(UndoStepsOfLastDrag(), 0);
  }
}

TEST_F(FilletChamferTest, ARepaintDuringTheDragShowsTheOutlineWithoutItsTemporaryPoints) {
  ObjectRecord* o = Square(ObjectKind::Floor);
  // Static locals can be used in the observer without a capture. They outlive the test, so they
  // are reset before each run.
  static int seenCopyPoints, seenId, objectId;
  seenCopyPoints = seenId = 0;
  objectId = o->objectId;
  PlanDragObserver = [](const PlanDragCall& call) {
    // Only calls made while the drag is showing its arc count, and only once the preview copy
    // exists.
    if (call.phase != 2 || !FilletPreviewCopy) return;
    seenCopyPoints = FilletPreviewCopy->pointCount;
    seenId = FilletPreviewObjectId == objectId;
  };
  Gesture(7910, {100, -100}, {{50, -100}, {0, -100}});
  // The observer is global and would otherwise stay in place for later tests.
  PlanDragObserver = nullptr;
  // The copy keeps the square's own four points, although the drag adds temporary ones to the
  // outline.
  EXPECT_EQ(seenCopyPoints, 4);
  EXPECT_EQ(seenId, 1);
}

TEST_F(FilletChamferTest, ARailingsBalustersFollowTheArc) {
  ObjectRecord* o = Square(ObjectKind::Railing, false);
  o->subtype = kSubtypeStraightRailing;
  o->kindValues[0] = 36;
  o->kindValues[1] = 6;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->flags = 0x20;
  // The railing's parts are built for the square corner first, so the drag has to lay them out
  // again along the arc.
  RebuildRailing(o);
  Gesture(7910, {100, -100}, {{50, -100}, {0, -100}});
  // The open outline also goes from four points to six, as the corner is replaced by the arc's
  // start, middle and end.
  ASSERT_EQ(o->pointCount, 6);
  // Some part stands on the arc, away from both straight edges it replaced.
  const float r = 100.0f * std::sqrt(0.5f);
  int onArc = 0;
  for (auto* p = static_cast<ObjectRecord*>(o->kindData); p; p = p->next) {
    float x = 0, z = 0;
    int n = 0;
    for (const OutlinePoint* q = p->firstPoint; q; q = q->next, ++n) x += q->position[0], z += q->position[2];
    // A part without points has no average position, and dividing by n would fail.
    if (n == 0) continue;
    x /= float(n), z /= float(n);
    const float d = std::hypot(x - (100 - r), z - (-100 + r));
    // The part's average point must lie more than 5 past the centre (29.29, -29.29) towards the
    // corner on both axes, which leaves out parts centred on the remaining straight stretches, and
    // within 6 of the radius 70.71.
    if (x > 100 - r + 5 && z < -100 + r - 5 && std::fabs(d - r) < 6) ++onArc;
  }
  EXPECT_GT(onArc, 0);
}

}  // namespace
