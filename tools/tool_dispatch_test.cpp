// The dispatcher: which handler each tool and hit reaches, with which arguments; and its own
// point tools, inserting and removing outline points, one undo step each, and nothing (no step,
// no modified mark) when the press changes nothing.
#include "library/library_state.h"
#include "tools/tool_dispatch.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "files/undo_push.h"
#include "library/library_navigator.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/testing/msgbox_script.h"
#include "tools/plan_drag_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using plan_testing::MakeOutline;
using plan_testing::PlanTest;

// Drives the dispatcher's own point tools on a real outline in the fixture's design. No recorder
// is installed here, so the outline, the undo count and the modified mark show what a press did.
class PointToolTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    // WindowPointOf reads the global view transform, so it has to start from a known state before
    // any click point is computed.
    plan_testing::ResetPlanTransform();
    // The points run in order round the square, so the edge from the first point to the next lies
    // on z = 0 from x = 0 to x = 100. The insertion test relies on that.
    square_ = MakeOutline(ObjectKind::Floor, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, design_->workingFloor);
    // Cleared after the square is made, so a 1 found later can only come from the press under
    // test.
    settings()->modified = 0;
    PlanToolDrag = ToolDragState{};
    // The label is global. Emptying it keeps a label left by an earlier test from satisfying the
    // comparison.
    std::strcpy(LastUndoLabel, "");
  }
  // The hit record and the active tool are globals that outlive the fixture. The record holds raw
  // pointers into this test's outlines, so it is emptied before the base class tears down.
  void TearDown() override {
    PlanToolDrag = ToolDragState{};
    ActiveToolId = -1;
    PlanTest::TearDown();
  }
  // The canvas point of a design point.
  POINT WindowPointOf(float x, float z) {
    // The projection works in place: a, b and c go in as the design point and come back as view
    // coordinates. The height goes in as 0, the level of the plan.
    float a = x, b = 0.0f, c = z;
    const ViewTransformState& v = ViewTransform;
    ProjectPointToView(&a, &b, &c, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    // Rounding to whole units can move the click up to half a unit from the exact spot, which is
    // why the insertion test compares x with a tolerance.
    return {static_cast<LONG>(std::lround(a)), static_cast<LONG>(std::lround(b))};
  }
  // One press of the tool with the hit record the canvas would have filled.
  int Press(int32_t tool, const ToolDragState& hit) {
    // The tool and hit record must be set before the first phase, because DispatchToolEvent takes
    // neither as an argument.
    ActiveToolId = tool;
    PlanToolDrag = hit;
    const int before = UndoStepCount;
    // Sends a whole gesture: down, drag, up. The design point is 0, 0, 0 in each phase, so the
    // click position reaches the tool just through the window point and the hit record. Counting
    // steps over all three phases also catches a drag or release that records a second one.
    for (int16_t phase = 1; phase <= 3; ++phase) DispatchToolEvent(hit.clickX, hit.clickY, 0, 0, 0, phase);
    return UndoStepCount - before;
  }
  ObjectRecord* square_ = nullptr;
};

TEST_F(PointToolTest, InsertingAPointIsOneStepAndSelectsIt) {
  // A spot 40 units along the first edge, away from both ends, so that the new point cannot be
  // confused with an existing corner.
  const POINT click = WindowPointOf(40.0f, 0.0f);
  ToolDragState hit{};
  hit.hit = 1, hit.edgeHit = 1, hit.object = square_;
  // An edge is given by its two end points in outline order. The new point is expected between
  // them.
  hit.firstPoint = square_->firstPoint, hit.secondPoint = square_->firstPoint->next;
  hit.clickX = click.x, hit.clickY = click.y;
  EXPECT_EQ(Press(7900, hit), 1);
  EXPECT_STREQ(LastUndoLabel, "Insert Point");
  ASSERT_EQ(square_->pointCount, 5);
  // The first point keeps its place, so its successor is now the new point instead of the corner
  // at x = 100.
  const OutlinePoint* inserted = square_->firstPoint->next;
  EXPECT_NEAR(inserted->position[0], 40.0f, 1.0f);
  EXPECT_FLOAT_EQ(inserted->position[2], 0.0f);
  EXPECT_EQ(inserted->selected, 1);
  EXPECT_EQ(settings()->modified, 1);
}

TEST_F(PointToolTest, RemovingAPointIsOneStep) {
  ToolDragState hit{};
  OutlinePoint* second = square_->firstPoint->next;
  // The point to remove is marked selected as well as named in the hit record.
  second->selected = 1;
  hit.hit = 1, hit.pointHit = 1, hit.object = square_, hit.firstPoint = second;
  EXPECT_EQ(Press(7901, hit), 1);
  EXPECT_STREQ(LastUndoLabel, "Remove Point");
  // Four points less one leaves three, exactly the minimum for this object, so the removal still
  // goes through without a message.
  EXPECT_EQ(square_->pointCount, 3);
  EXPECT_EQ(settings()->modified, 1);
}

TEST_F(PointToolTest, PressesThatChangeNothingRecordNothing) {
  // A triangle keeps its three points (the model says so in a message, answered here).
  ObjectRecord* triangle = MakeOutline(ObjectKind::Floor, {{200, 0}, {300, 0}, {250, 80}}, true,
                                       design_->workingFloor);
  triangle->firstPoint->selected = 1;
  ToolDragState keepsMinimum{};
  keepsMinimum.hit = 1, keepsMinimum.pointHit = 1, keepsMinimum.object = triangle;
  keepsMinimum.firstPoint = triangle->firstPoint;
  // Names an object and a point but sets neither edgeHit nor pointHit. One record therefore serves
  // both tools: 7900 lacks its edge and 7901 lacks its point.
  ToolDragState noEdge{};
  noEdge.hit = 1, noEdge.object = square_, noEdge.firstPoint = square_->firstPoint;
  ToolDragState nothing{};
  const struct {
    const char* name;
    int32_t tool;
    const ToolDragState* hit;
  } cases[] = {
      {"remove below the minimum", 7901, &keepsMinimum},
      {"insert without an edge", 7900, &noEdge},
      {"remove without a point", 7901, &noEdge},
      {"insert on nothing", 7900, &nothing},
      {"another tool's click", 7700, &nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new script for each case, so the answer prepared for the triangle does not carry over to
    // the cases that expect no message.
    casarix::ScopedMessageBoxScript boxes;
    if (c.hit == &keepsMinimum) boxes.expect("Cannot Delete Point. This object must contain at least 3 points.", IDOK);
    EXPECT_EQ(Press(c.tool, *c.hit), 0);
    // The mark is not reset between cases, so a press that sets it fails its own case and the ones
    // after it.
    EXPECT_EQ(settings()->modified, 0);
  }
  // The counts are checked once at the end: an insertion or removal slipping through in a case
  // above would leave a total other than 3 or 4.
  EXPECT_EQ(triangle->pointCount, 3);
  EXPECT_EQ(square_->pointCount, 4);
}

// What the handler seam saw, with the fillet flag as the handler found it.
struct Seen {
  ToolEvent event;
  // Copied during the call, because the global can change before the test looks at it. A release
  // of 7911, for example, ends with the flag at 0.
  uint8_t filletInverted;
};
// One list shared by all tests in the program, built on first use. It keeps its contents between
// tests, so SetUp and Dispatch clear it.
std::vector<Seen>& SeenEvents() {
  static std::vector<Seen> seen;
  return seen;
}
// The seam is a plain function pointer, which cannot carry a fixture object. The events therefore
// go to the shared list.
void Record(const ToolEvent& e) { SeenEvents().push_back({e, FilletInverted}); }

// Checks the choice of handler without running one: the recorder stands in for the tools, so bare
// records are enough as hit objects.
class DispatchTableTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    SeenEvents().clear();
    ToolEventHandler = Record;
    PlanToolDrag = ToolDragState{};
  }
  void TearDown() override {
    // Left in place, the recorder would go on swallowing phases that later tests mean for the real
    // handlers.
    ToolEventHandler = nullptr;
    PlanToolDrag = ToolDragState{};
    ActiveToolId = -1;
    FilletInverted = 0;
    LibraryKind = 0;
    PlanTest::TearDown();
  }
  // The event of one phase of the tool with the hit record.
  ToolEvent Dispatch(int32_t tool, const ToolDragState& hit, int16_t phase = 1) {
    ActiveToolId = tool;
    PlanToolDrag = hit;
    // Emptied before each phase, so the size check below means one event per dispatched phase, not
    // per test.
    SeenEvents().clear();
    // The five coordinates all differ, so a mixed-up argument shows in the recorded event.
    DispatchToolEvent(11, 22, 1.0f, 2.0f, 3.0f, phase);
    EXPECT_EQ(SeenEvents().size(), 1u);
    // EXPECT_EQ does not stop the function, and back() on an empty vector is undefined. A missing
    // event therefore yields an empty one and the test fails by its checks.
    return SeenEvents().empty() ? ToolEvent{} : SeenEvents().back().event;
  }
};

// Loose objects, members of groups and the objects the select tool keeps for itself.
struct Objects {
  // The records below point at each other inside this struct, so it must outlive the dispatches
  // that use them, and a copy would still point into the original.
  OutlinePoint point{};
  ObjectRecord polygon{}, numberedGroup{}, memberOfNumbered{}, plainGroup{}, memberOfPlain{};
  ObjectRecord cabinet{}, cabinetPart{}, mesh{}, meshPart{}, plant{}, pier{}, sprinkler{}, subtype89{};
  ObjectRecord roof{}, emptyGroup{};
  Objects() {
    polygon.kind = memberOfNumbered.kind = memberOfPlain.kind = cabinetPart.kind = meshPart.kind = subtype89.kind =
        ObjectKind::ClosedPolygon;
    numberedGroup.kind = plainGroup.kind = cabinet.kind = mesh.kind = emptyGroup.kind = ObjectKind::Group;
    // A group number other than zero makes this a numbered group. plainGroup gets none, and that
    // is the difference the select cases test.
    numberedGroup.groupId = 7;
    // Linked both ways. The member is an ordinary polygon itself, so select can refuse to stretch
    // it only by looking at its parent.
    memberOfNumbered.parent = &numberedGroup, numberedGroup.firstChild = &memberOfNumbered;
    memberOfPlain.parent = &plainGroup, plainGroup.firstChild = &memberOfPlain;
    // Cabinet and mesh groups are told by subtype. Neither is given a group number here, so the
    // number cannot be the reason they are left to the select tool.
    cabinet.subtype = kSubtypeCabinetGroup, cabinet.firstChild = &cabinetPart, cabinetPart.parent = &cabinet;
    mesh.subtype = kSubtypeMeshGroup, mesh.firstChild = &meshPart, meshPart.parent = &mesh;
    plant.kind = ObjectKind::Plant, pier.kind = ObjectKind::FoundationPier, sprinkler.kind = ObjectKind::Sprinkler;
    subtype89.subtype = 89;
    roof.kind = ObjectKind::Roof, roof.firstPoint = &point;
  }
};

ToolDragState BoxHandle(ObjectRecord* o) {
  ToolDragState d{};
  d.hit = 1, d.boxHandleHit = 1, d.boxHandle = 3, d.object = o;
  return d;
}
// Takes the object's first point as the hit one, so the object needs an outline. Among these
// records the roof alone has one.
ToolDragState PointOf(ObjectRecord* o) {
  ToolDragState d{};
  d.hit = 1, d.pointHit = 1, d.object = o, d.firstPoint = o->firstPoint;
  return d;
}

// Cases come in contrasts: the same hit with another tool, or the same tool on another object, so
// that each condition for the switch to 215 is tested separately.
TEST_F(DispatchTableTest, SelectTurnsIntoStretchOnBoxHandlesAndRoofPoints) {
  Objects o;
  ToolDragState edgeOfPolygon{};
  edgeOfPolygon.hit = 1, edgeOfPolygon.edgeHit = 1, edgeOfPolygon.object = &o.polygon;
  ToolDragState roofEdge{};
  roofEdge.hit = 1, roofEdge.edgeHit = 1, roofEdge.object = &o.roof;
  const struct {
    const char* name;
    int32_t tool;
    ToolDragState hit;
    int32_t dispatched;
    const char* handler;
    ToolArgs args;
  } cases[] = {
      {"box handle of a loose polygon", 200, BoxHandle(&o.polygon), 215, "StretchSelectionTool", ToolArgs::XY},
      {"box handle of a member of a plain group", 200, BoxHandle(&o.memberOfPlain), 215, "StretchSelectionTool",
       ToolArgs::XY},
      {"box handle of a plain group", 200, BoxHandle(&o.plainGroup), 215, "StretchSelectionTool", ToolArgs::XY},
      {"box handle of a childless group", 200, BoxHandle(&o.emptyGroup), 215, "StretchSelectionTool", ToolArgs::XY},
      {"box handle of a member of a numbered group", 200, BoxHandle(&o.memberOfNumbered), 200, "SelectMoveTool",
       ToolArgs::D},
      {"box handle of a numbered group", 200, BoxHandle(&o.numberedGroup), 200, "SelectMoveTool", ToolArgs::D},
      {"box handle of a cabinet", 200, BoxHandle(&o.cabinet), 200, "SelectMoveTool", ToolArgs::D},
      {"box handle of a mesh group", 200, BoxHandle(&o.mesh), 200, "SelectMoveTool", ToolArgs::D},
      {"box handle of a plant", 200, BoxHandle(&o.plant), 200, "SelectMoveTool", ToolArgs::D},
      {"box handle of a pier", 200, BoxHandle(&o.pier), 200, "SelectMoveTool", ToolArgs::D},
      {"box handle of a sprinkler", 200, BoxHandle(&o.sprinkler), 200, "SelectMoveTool", ToolArgs::D},
      {"box handle of subtype 89", 200, BoxHandle(&o.subtype89), 200, "SelectMoveTool", ToolArgs::D},
      {"edge of a loose polygon", 200, edgeOfPolygon, 200, "SelectMoveTool", ToolArgs::D},
      {"rotate on a box handle", 202, BoxHandle(&o.polygon), 202, "RotateTool", ToolArgs::D},
      {"select with points on a box handle", 216, BoxHandle(&o.polygon), 216, "SelectMoveTool", ToolArgs::D},
      {"roof point with select", 200, PointOf(&o.roof), 215, "StretchSelectionTool", ToolArgs::XY},
      {"roof point with the viewpoint tool", 205, PointOf(&o.roof), 215, "StretchSelectionTool", ToolArgs::XY},
      {"roof point with rotate", 202, PointOf(&o.roof), 202, "RotateTool", ToolArgs::D},
      {"roof point with select and points", 216, PointOf(&o.roof), 216, "SelectMoveTool", ToolArgs::D},
      {"roof edge with select", 200, roofEdge, 200, "SelectMoveTool", ToolArgs::D},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolEvent e = Dispatch(c.tool, c.hit);
    EXPECT_EQ(e.tool, c.dispatched);
    EXPECT_STREQ(e.handler, c.handler);
    EXPECT_EQ(e.args, c.args);
    // The switch holds for the dispatched event alone: a box handle with tool 200 reports 215
    // while ActiveToolId still reads 200.
    EXPECT_EQ(ActiveToolId, c.tool);  // the active tool stays
  }
}

// The first rows are tools that need a hit and get none, so the marquee replaces them. With a hit,
// 3550, 7910 and 7912 reach their own handlers. Later rows need no hit.
TEST_F(DispatchTableTest, HandlersArgumentListsAndTheMarquee) {
  Objects o;
  const ToolDragState nothing{}, roofPoint = PointOf(&o.roof), handle = BoxHandle(&o.polygon);
  const struct {
    int32_t tool;
    const ToolDragState* hit;
    const char* handler;
    ToolArgs args;
  } cases[] = {
      {200, &nothing, "SelectionMarqueeTool", ToolArgs::W},
      {202, &nothing, "SelectionMarqueeTool", ToolArgs::W},
      {215, &nothing, "SelectionMarqueeTool", ToolArgs::W},
      {216, &nothing, "SelectionMarqueeTool", ToolArgs::W},
      {3550, &nothing, "SelectionMarqueeTool", ToolArgs::W},
      {7910, &nothing, "SelectionMarqueeTool", ToolArgs::W},
      {7912, &nothing, "SelectionMarqueeTool", ToolArgs::W},
      {3550, &roofPoint, "SelectMoveTool", ToolArgs::D},
      {7910, &handle, "FilletToolEntry", ToolArgs::XZ},
      {7912, &handle, "ChamferToolEntry", ToolArgs::XZ},
      {205, &nothing, "ViewPointTool", ToolArgs::W},
      {206, &nothing, "TextTool", ToolArgs::D},
      {208, &nothing, "WallFixtureTool", ToolArgs::DT},
      {209, &nothing, "ZeroOffsetDimensionTool", ToolArgs::W},
      {7051, &nothing, "WallTool", ToolArgs::W},
      {7055, &nothing, "BayTool", ToolArgs::D},
      {7067, &nothing, "DoorTool", ToolArgs::D},
      {7101, &nothing, "WallFixtureTool", ToolArgs::DT},
      {7104, &nothing, "CeilingFixtureTool", ToolArgs::DT},
      {7211, &nothing, "CeilingFixtureTool", ToolArgs::DT},
      {7407, &nothing, "WallFixtureTool", ToolArgs::DT},
      {7506, &nothing, "GateTool", ToolArgs::D},
      {7507, &nothing, "WallTool", ToolArgs::W},
      {7512, &nothing, "TopographyTool", ToolArgs::W},
      {7604, &nothing, "StraightStairwayTool", ToolArgs::W},
      {7704, &nothing, "ArcTool", ToolArgs::WT},
      {7707, &nothing, "PolygonCurveTool", ToolArgs::W},
      {214, &nothing, nullptr, ToolArgs::None},
      {7066, &nothing, nullptr, ToolArgs::None},
      {7513, &nothing, nullptr, ToolArgs::None},
      {9999, &nothing, nullptr, ToolArgs::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    const ToolEvent e = Dispatch(c.tool, *c.hit);
    // A tool without a handler reports a null name. Presence is compared first, and the names only
    // when both exist.
    EXPECT_EQ(e.handler == nullptr, c.handler == nullptr);
    if (c.handler && e.handler) EXPECT_STREQ(e.handler, c.handler);
    EXPECT_EQ(e.args, c.args);
    EXPECT_EQ(e.windowX, 11);
    EXPECT_FLOAT_EQ(e.z, 3.0f);
  }
}

TEST_F(DispatchTableTest, RoofToolsStoreTheirRoofStyleFirst) {
  const struct {
    int32_t tool;
    int16_t style;
  } cases[] = {{7300, 2}, {7301, 1}, {7302, 3}, {7303, 4}, {7304, 5}, {7305, 6}, {7311, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    settings()->roofToolValue = 0;
    for (int16_t phase : {1, 2, 3}) {
      EXPECT_STREQ(Dispatch(c.tool, ToolDragState{}, phase).handler, "RoofTool");
      EXPECT_EQ(settings()->roofToolValue, c.style);
      // Wiped after each phase, so the drag and the release must store the style again themselves.
      // A value left from the press would not pass.
      settings()->roofToolValue = 0;
    }
  }
  // 9 is none of the styles in the table above, so finding it unchanged proves that 7306 stored
  // nothing.
  settings()->roofToolValue = 9;
  Dispatch(7306, ToolDragState{});  // the freehand roof draws no style
  EXPECT_EQ(settings()->roofToolValue, 9);
}

TEST_F(DispatchTableTest, SkylightToolFollowsTheLibrarysCategory) {
  // The same tool id leads to two handlers, so the choice depends on the library's category at the
  // moment of the dispatch, not on the tool alone.
  LibraryKind = kCmdLibraryWindows;
  EXPECT_STREQ(Dispatch(7310, ToolDragState{}).handler, "CustomSkylightTool");
  LibraryKind = 0;
  EXPECT_STREQ(Dispatch(7310, ToolDragState{}).handler, "SkylightTool");
}

TEST_F(DispatchTableTest, InvertedFilletLastsOneDragOnly) {
  Objects o;
  Dispatch(7911, BoxHandle(&o.polygon), 1);
  EXPECT_EQ(SeenEvents().back().filletInverted, 1);
  // The flag is read from the global here, after the dispatch has returned, because it is the
  // state left behind by the release that counts.
  Dispatch(7911, BoxHandle(&o.polygon), 3);
  EXPECT_EQ(FilletInverted, 0);
  // An inverted drag that hit nothing leaves the next plain fillet plain.
  Dispatch(7911, ToolDragState{}, 1);
  // No release was sent for the 7911 press before this, so the plain fillet's own press has to
  // bring the flag to 0.
  Dispatch(7910, BoxHandle(&o.polygon), 1);
  EXPECT_EQ(SeenEvents().back().filletInverted, 0);
}

TEST_F(DispatchTableTest, ToolsWithoutAHandlerOnlyGiveUpTheMouseOnRelease) {
  // Takes out the recorder that SetUp installed, so the dispatcher's own path for a tool without a
  // handler runs.
  ToolEventHandler = nullptr;
  for (int32_t tool : {214, 7066, 7514, 7050, 9999}) {
    SCOPED_TRACE(tool);
    ActiveToolId = tool;
    // Set again for each tool, since the release at the end of the previous round cleared it.
    PlanMouseCaptured = 1;
    // Releases are counted from here, so the total from earlier tools does not matter. Press and
    // drag must add none, and the release exactly one.
    const int32_t before = PlanCaptureReleases;
    DispatchToolEvent(0, 0, 0, 0, 0, 1);
    DispatchToolEvent(0, 0, 0, 0, 0, 2);
    EXPECT_EQ(PlanCaptureReleases, before);
    DispatchToolEvent(0, 0, 0, 0, 0, 3);
    EXPECT_EQ(PlanCaptureReleases, before + 1);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

}  // namespace
