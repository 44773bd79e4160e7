// The site, landscape, foundation and duct tools by injected input on a virtual clock through
// the plan canvas: the outline tools' objects, the slope arrows, gates on fences, the foundation
// perimeter, the two-point tools and piers. Each gesture that makes something is one undo step.
#include "core/records/design.h"
#include "core/kinds/derived_parts.h"
#include "core/records/layer.h"
#include "core/geometry/outline_offsets.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "tools/plan_tool_drag.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/msgbox_script.h"
#include "tools/testing/outline_gestures.h"
#include "tools/testing/wall_gestures.h"
#include "plan/symbol_sets.h"
#include "tools/ceiling_fixture_tool.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_dispatch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Corners = std::vector<POINT>;

// Centred on the origin, so each corner has the same absolute x and z; the perimeter test relies
// on that. It also walks the corners backwards to get the other winding.
const Corners kSquare = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};

// The point stores the float's bits in an integer field, so they are reinterpreted, not converted:
// 12.5 is held as 0x41480000. A plain cast would give a huge number instead.
float PointFloat(const OutlinePoint* p) { return std::bit_cast<float>(p->values[0]); }

// Fixture for tools that draw an outline or take a single drag. Both gesture helpers note the undo
// count first, so Steps() tells how many steps the latest gesture added.
class SiteToolTest : public tool_testing::OutlineGestureTest {
 protected:
  void SetUp() override {
    OutlineGestureTest::SetUp();
    // The drag state is a global, so it is emptied here and no test continues a gesture of the one
    // before.
    PlanToolDrag = ToolDragState{};
    clock_.setAutoStep(10);
    // The test for two-corner outlines expects a log size of 0, which holds only if earlier tests'
    // boxes are gone.
    casarix::ClearMessageBoxLog();
  }
  // The tool, a press and release on the first corner, a click on every other and Enter.
  void DrawOutline(int32_t tool, const Corners& corners) {
    ActiveToolId = tool;
    undoBefore_ = UndoStepCount;
    Run(corners[0], [&] {
      // Starts at 1 because Run already presses and releases on the first corner.
      for (size_t i = 1; i < corners.size(); ++i) ClickAt(corners[i]);
      Key(VK_RETURN);
    });
  }
  // A drag of the tool from `from` to `to` with the keys held; logical units.
  void DragTool(int32_t tool, POINT from, POINT to, const std::vector<int>& keys = {}) {
    undoBefore_ = UndoStepCount;
    Drag(tool, from, {to}, keys);
  }
  // Null for no object and also for more than one, so asserting the result checks that nothing
  // extra was made.
  ObjectRecord* Only() const {
    const auto all = Objects();
    return all.size() == 1 ? all[0] : nullptr;
  }
  int Steps() const { return UndoStepCount - undoBefore_; }
  // The angle of the object's first edge in whole degrees (0 to 359, plan x to z).
  static int EdgeDegrees(const ObjectRecord* o) {
    const OutlinePoint* a = o->firstPoint;
    const OutlinePoint* b = a->next;
    const double d = std::atan2(b->position[2] - a->position[2], b->position[0] - a->position[0]) * 180.0 / M_PI;
    // The remainder keeps the sign of a negative angle, so a full turn is added before the second
    // one: -90 becomes 270, and 360 becomes 0.
    return (int(std::lround(d)) % 360 + 360) % 360;
  }
  int undoBefore_ = 0;
};

TEST_F(SiteToolTest, EachOutlineToolMakesItsObjectInOneUndoStep) {
  // Set before the table is built; the fence row expects this style as the object's main material.
  settings()->fenceStyle = 703;
  struct Case {
    int32_t tool;
    int16_t kind;
    int32_t material1;
    int32_t pointMaterial;
    float lift;
    uint8_t floats;
    uint8_t closed;
    const char* label;
  } cases[] = {
      {7500, ObjectKind::PropertyLine, 1151, 1150, 1.0f, 1, 1, "Property Line Tool"},
      {7501, ObjectKind::Area, settings()->fillToolValue, 1115, 2.0f, 1, 1, "Ground Fill Region Tool"},
      {7502, ObjectKind::Pathway, settings()->pathwayToolValue, 1103, 0.0f, 1, 0, "Pathway/Driveway Tool"},
      {7504, ObjectKind::Edging, 0, 2202, 0.0f, 1, 0, "Edging Tool"},
      {7505, ObjectKind::Fence, 703, 2212, 0.0f, 1, 0, "Fence Tool"},
      {7511, ObjectKind::Topography, 0, 0, 0.0f, 0, 1, "Curved Topography Tool"},
      {7512, ObjectKind::Topography, 0, 0, 0.0f, 0, 1, "Straight-Edge Topography Tool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ClearWorkingFloor();
    DrawOutline(c.tool, kSquare);
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->planCategories, 128);
    EXPECT_EQ(o->closed, c.closed);
    EXPECT_EQ(o->floatFlag, c.floats);
    EXPECT_EQ(o->pointCount, 4);
    // Topography is checked by its elevation instead, which the object keeps in width. The zero
    // materials and lift in its two rows are therefore not compared.
    if (c.kind != ObjectKind::Topography) {
      EXPECT_EQ(o->material1, c.material1);
      for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
        EXPECT_EQ(p->materials[0], c.pointMaterial);
        EXPECT_EQ(p->materials[1], c.pointMaterial);
        // The height of each point: 1 for property lines, 2 for the fill region and 0 for the open
        // outlines.
        EXPECT_NEAR(p->position[1], c.lift, 0.01f);
      }
    } else {
      EXPECT_FLOAT_EQ(o->width, settings()->topographyElevation);
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_STREQ(LastUndoLabel, c.label);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

// Two corners are enough for these open outlines. A non-null kindData is the sign that the builder
// ran after the outline was finished, and the settings for span and gate height must have been
// copied into the fence by then.
TEST_F(SiteToolTest, TheBuildersOfPathwaysEdgingAndFencesRun) {
  DrawOutline(7505, {{-200, 0}, {200, 0}});
  ObjectRecord* fence = Only();
  ASSERT_TRUE(fence);
  EXPECT_TRUE(fence->kindData) << "a fence has its sections";
  EXPECT_FLOAT_EQ(fence->kindValues[0], settings()->fenceSpanLength);
  EXPECT_FLOAT_EQ(fence->kindValues[4], settings()->fenceGateHeight);
  EXPECT_EQ(fence->material4, 2200);
  ClearWorkingFloor();
  DrawOutline(7504, {{-200, 0}, {200, 0}});
  ASSERT_TRUE(Only());
  EXPECT_TRUE(Only()->kindData) << "edging has its parts";
}

TEST_F(SiteToolTest, AnOrnamentalIronFenceTakesItsTexture) {
  // Style 703 gives the points material 2212 in the table test above; this style gives them a
  // texture number from 20000 up, and both ends must carry the same one.
  settings()->fenceStyle = 704;
  DrawOutline(7505, {{-200, 0}, {200, 0}});
  ObjectRecord* fence = Only();
  ASSERT_TRUE(fence);
  EXPECT_GE(fence->firstPoint->materials[0], 20000);
  EXPECT_EQ(fence->firstPoint->materials[0], fence->firstPoint->next->materials[0]);
}

TEST_F(SiteToolTest, TheStraightPathwaySettingGivesStraightEdgesAndItsFlag) {
  for (int16_t straight : {int16_t(0), int16_t(1)}) {
    SCOPED_TRACE(straight);
    ClearWorkingFloor();
    // Go by the effect here: 0 gives edges with curve handles, 1 gives straight edges without
    // them. The object keeps the value in kindValue.
    settings()->pathwayCurved = straight;
    // The middle corner puts a bend in the path, so that it has something to curve around.
    DrawOutline(7502, {{-200, 0}, {0, 100}, {200, 0}});
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kindValue, straight);
    bool handles = false;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      handles |= p->outHandle[0] != 0 || p->outHandle[2] != 0 || p->inHandle[0] != 0 || p->inHandle[2] != 0;
    EXPECT_EQ(handles, straight == 0);
  }
}

// Two corners enclose no area, so the outline is dropped without a word. The foundation perimeter
// differs: it shows its help text in the same situation.
TEST_F(SiteToolTest, ClosedOutlinesOfTwoCornersLeaveNothing) {
  for (int32_t tool : {7500, 7501}) {
    SCOPED_TRACE(tool);
    ClearWorkingFloor();
    DrawOutline(tool, {{-100, -100}, {100, -100}});
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
  }
}

TEST_F(SiteToolTest, TheFillIsDrawnAsAnOval) {
  // An ordinary drag with unequal sides. The result is an outline of four points, and the 5 by 5
  // drag further down is too short to make one.
  DragTool(7503, {0, 0}, {80, 50});
  ObjectRecord* o = Only();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->kind, ObjectKind::GroundFill);
  EXPECT_EQ(o->planCategories, 128);
  EXPECT_EQ(o->pointCount, 4);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->materials[0], 1115);
  EXPECT_EQ(Steps(), 1);
  ClearWorkingFloor();
  DragTool(7503, {0, 0}, {5, 5});
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(ActiveToolId, 200);
}

// The slope arrows turn onto 15-degree steps unless Shift is held.
TEST_F(SiteToolTest, SlopeArrowsStepBy15DegreesUnlessShiftIsHeld) {
  const double r = 200.0;
  auto at = [&](double degrees) {
    // Rounding to whole units shifts the angle slightly, but at radius 200 the error stays under
    // the half degree that EdgeDegrees rounds away: 22 degrees becomes (185, 75), which is 22.07.
    return POINT{LONG(std::lround(r * std::cos(degrees * M_PI / 180.0))),
                 LONG(std::lround(r * std::sin(degrees * M_PI / 180.0)))};
  };
  struct Case {
    double drawn;
    bool shift;
    int want;
  } cases[] = {{22, false, 15}, {23, false, 30}, {22, true, 22}, {7, false, 0}, {8, false, 15}};
  for (int32_t tool : {7510, 7515}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << tool << " at " << c.drawn << (c.shift ? " with Shift" : ""));
      ClearWorkingFloor();
      DragTool(tool, {0, 0}, at(c.drawn), c.shift ? std::vector<int>{VK_SHIFT} : std::vector<int>{});
      ObjectRecord* o = Only();
      ASSERT_TRUE(o);
      EXPECT_EQ(o->kind, tool == 7510 ? ObjectKind::SlopeSection : ObjectKind::SlopeLot);
      EXPECT_EQ(o->planCategories, 128);
      EXPECT_EQ(o->pointCount, 2);
      EXPECT_EQ(EdgeDegrees(o), c.want);
      EXPECT_EQ(Steps(), 1);
    }
  }
}

TEST_F(SiteToolTest, ASecondSlopeLotReplacesTheFirstAndKeepsItsAngle) {
  DragTool(7515, {0, 0}, {200, 0});
  ObjectRecord* first = Only();
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(PointFloat(first->firstPoint), settings()->topographySlope);
  // Gives the lot an angle that differs from the old setting and from the 3 set next, so the value
  // found on the second lot shows where it came from.
  for (OutlinePoint* p = first->firstPoint; p; p = p->next) p->values[0] = std::bit_cast<int32_t>(12.5f);
  settings()->topographySlope = 3.0f;
  // The first lot is replaced by this drag, so its pointer is not used afterwards.
  DragTool(7515, {0, 50}, {0, 250});
  ObjectRecord* second = Only();
  ASSERT_TRUE(second) << "one slope lot in the design";
  EXPECT_FLOAT_EQ(PointFloat(second->firstPoint), 12.5f);
  // Taking away the old lot and adding the new one must be undone together.
  EXPECT_EQ(Steps(), 1);
  // Sections are drawn any number of times and take the topography slope angle.
  DragTool(7510, {0, 0}, {200, 0});
  DragTool(7510, {0, 0}, {0, 200});
  // The one remaining lot and the two sections.
  EXPECT_EQ(Objects().size(), 3u);
  EXPECT_FLOAT_EQ(PointFloat(Objects().back()->firstPoint), 3.0f);
}

// The two-point foundation tools and the duct tool follow the same rule as the slope arrows: a
// drag this short adds no object and no undo step, and releases the mouse.
TEST_F(SiteToolTest, AShortSlopeDragMakesNothingAndRevertsToSelect) {
  for (int32_t tool : {7510, 7515, 7001, 7003, 7004, 7400}) {
    SCOPED_TRACE(tool);
    ClearWorkingFloor();
    DragTool(tool, {0, 0}, {5, 5});
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(ActiveToolId, 200);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

// ----- gates -----

class GateToolTest : public tool_testing::WallGestureTest {
 protected:
  void SetUp() override {
    WallGestureTest::SetUp();
    // Fences belong to plan category 128, so that bit is added while the other visible plans stay
    // as they were.
    settings()->visiblePlans |= 128;
  }
  void DragTool(int32_t tool, POINT from, POINT to) {
    undoBefore_ = UndoStepCount;
    Gesture(tool, from, {to});
  }
  int Steps() const { return UndoStepCount - undoBefore_; }
  int undoBefore_ = 0;
  // Starts from a wall outline and turns it into a fence. The kind and the point materials are set
  // before the parts are rebuilt, and the extents are taken last, from the finished object.
  ObjectRecord* Fence(std::initializer_list<std::pair<float, float>> corners) {
    ObjectRecord* fence = plan_testing::MakeWall(floor(0), corners, false, 4.0f);
    fence->kind = ObjectKind::Fence;
    fence->planCategories = 128;
    for (OutlinePoint* p = fence->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = 2212;
    RebuildFenceParts(fence);
    RecomputeObjectExtents(fence);
    return fence;
  }
  // The fence's fields and points, as bytes to compare.
  static std::vector<uint8_t> Bytes(const ObjectRecord* o) {
    std::vector<uint8_t> v(reinterpret_cast<const uint8_t*>(&o->width),
                           reinterpret_cast<const uint8_t*>(&o->width) + sizeof o->width);
    v.insert(v.end(), reinterpret_cast<const uint8_t*>(&o->fillColour),
             reinterpret_cast<const uint8_t*>(&o->fillColour) + sizeof o->fillColour);
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      v.insert(v.end(), reinterpret_cast<const uint8_t*>(&p->kind),
               reinterpret_cast<const uint8_t*>(&p->kind) + sizeof p->kind);
      v.insert(v.end(), reinterpret_cast<const uint8_t*>(p->position),
               reinterpret_cast<const uint8_t*>(p->position) + sizeof p->position);
    }
    return v;
  }
};

TEST_F(GateToolTest, AGateGoesIntoTheFenceSectionItWasDraggedOn) {
  settings()->gateToolValue = 36.0f;
  settings()->gateColour = {1000, 2000, 3000};
  ObjectRecord* fence = Fence({{-200, 0}, {200, 0}});
  // The drag lies inside a single section 400 long. The gate splits it by adding two points, so
  // the fence goes from two points to four.
  DragTool(7506, {-100, 0}, {-60, 0});
  std::vector<const OutlinePoint*> points;
  for (const OutlinePoint* p = fence->firstPoint; p; p = p->next) points.push_back(p);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1]->kind, 6) << "the gate's start";
  EXPECT_NE(points[2]->kind, 6);
  // The width comes from the setting converted to plan points, not from the 40 units of the drag.
  const float width = DesignToPlanPoints(36.0f, settings(), 0);
  EXPECT_NEAR(std::fabs(points[2]->position[0] - points[1]->position[0]), width, 0.5f);
  EXPECT_EQ(points[1]->materials[0], 2212);
  // The fence records the gate's width and colour in its own width and fillColour, which is why
  // the test of refused gates compares those two fields.
  EXPECT_FLOAT_EQ(fence->width, 36.0f);
  EXPECT_EQ(fence->fillColour.red, 1000);
  EXPECT_EQ(Steps(), 1);
}

TEST_F(GateToolTest, RefusedGatesLeaveTheFenceAsItWas) {
  settings()->gateToolValue = 36.0f;
  settings()->gateColour = {1000, 2000, 3000};
  // One case for each reason to refuse: a press 50 away from the fence, a section shorter than the
  // gate, and a section whose first point already has the gate kind.
  struct Case {
    const char* what;
    POINT press;
    const char* message;
  } cases[] = {
      {"beside the fence", {0, 50}, "Please click-and-drag on a fence section to place this gate."},
      {"a section too short", {190, 0}, "The fence section is not wide enough for this gate."},
      {"a section that starts a gate", {-100, 0}, "A gate already exists on this section of the fence."},
  };
  ObjectRecord* fence = Fence({{-200, 0}, {-100, 0}, {180, 0}, {200, 0}});
  fence->firstPoint->next->kind = 0;
  // The middle section already starts a gate; the last is 20 long.
  fence->firstPoint->next->kind = 6;
  // Differs from the gate setting of 36, so a refused gate that still stored its width would show
  // up in the bytes.
  fence->width = 7.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect(c.message, IDOK);
    // Taken after the fence has been prepared and just before the drag, so that only the drag's
    // effect is compared.
    const std::vector<uint8_t> before = Bytes(fence);
    DragTool(7506, c.press, {c.press.x + 20, c.press.y});
    EXPECT_EQ(Bytes(fence), before);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
  // A press on a wall shows the hint and leaves the wall's width as it was.
  ObjectRecord* wall = BuiltWall({{-200, 80}, {200, 80}});
  // A wall's thickness is held in the same field that takes the gate width on a fence, so writing
  // it before checking the kind would change the wall.
  const float width = wall->width;
  casarix::ScopedMessageBoxScript boxes;
  boxes.expect("Please click-and-drag on a fence section to place this gate.", IDOK);
  DragTool(7506, {0, 80}, {20, 80});
  EXPECT_FLOAT_EQ(wall->width, width);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

// ----- the foundation -----

TEST_F(SiteToolTest, APerimeterDrawnEitherWayHasItsOuterFacesOnTheClickedCorners) {
  // Settings are in design units while the points are in plan units, so half the thickness is
  // converted before it is compared.
  const float half = DesignToPlanPoints(settings()->wallThickness / 2.0f, settings(), 0);
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise ? "one way" : "the other way");
    ClearWorkingFloor();
    Corners corners = kSquare;
    // Keeps the same first corner and reverses the rest. The outer side then lies on the other
    // hand of the drawing direction, and the tool still has to move the centre line inwards.
    if (!clockwise) corners = {kSquare[0], kSquare[3], kSquare[2], kSquare[1]};
    DrawOutline(7000, corners);
    ObjectRecord* w = Only();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->kind, ObjectKind::Wall);
    EXPECT_EQ(w->subtype, 54);
    EXPECT_EQ(w->planCategories, 1);
    EXPECT_EQ(w->closed, 1);
    EXPECT_EQ(w->material1, 1700);
    EXPECT_EQ(w->material2, 2213);
    EXPECT_FLOAT_EQ(w->width, settings()->wallThickness);
    // The centre line lies half the thickness inside the clicked square.
    for (const OutlinePoint* p = w->firstPoint; p; p = p->next) {
      // The absolute value lets one expression cover the four corners of a square centred on the
      // origin.
      EXPECT_NEAR(std::fabs(p->position[0]), 100.0f - half, 0.01f);
      EXPECT_NEAR(std::fabs(p->position[2]), 100.0f - half, 0.01f);
      // Adds up the two tests for a record, so a point with none or with both fails.
      const int withSide = (p->sides[0] != nullptr) + (p->sides[1] != nullptr);
      EXPECT_EQ(withSide, 1) << "one side record, on the outer side";
      EXPECT_EQ(p->shortValues[0], 1);
    }
    EXPECT_TRUE(w->kindData) << "the wall builder ran";
    EXPECT_EQ(Steps(), 1);
  }
}

TEST_F(SiteToolTest, APerimeterOfTwoCornersIsRefusedWithItsHelp) {
  casarix::ScopedMessageBoxScript boxes;
  // Only the opening of the help text is given here.
  boxes.expect("The Foundation Perimeter tool is used to define the entire perimeter of a foundation plan.\n\nClick",
               IDOK);
  DrawOutline(7000, {{-100, -100}, {100, -100}});
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(SiteToolTest, TwoPointToolsTakeTheirSettings) {
  // The four sizes differ from each other, so a value stored in the wrong slot is noticed. For the
  // beam the third value is the depth of 14 and the fourth the width of 10.
  settings()->beamWidth = 10.0f;
  settings()->beamDepth = 14.0f;
  settings()->ductSize[0] = 16.0f;
  settings()->ductSize[1] = 22.0f;
  struct Case {
    int32_t tool;
    int16_t kind;
    int32_t plan;
    float third, fourth;
  } cases[] = {
      {7001, ObjectKind::FoundationBeam, 1, 14.0f, 10.0f},
      {7003, ObjectKind::PostTensionStrand, 1, 0, 0},
      {7004, ObjectKind::FoundationSlope, 1, 0, 0},
      {7400, ObjectKind::HvacDuct, 32, 16.0f, 22.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ClearWorkingFloor();
    DragTool(c.tool, {0, 0}, {200, 26});  // 7.4 degrees: straightened to 0
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->planCategories, c.plan);
    EXPECT_EQ(o->pointCount, 2);
    EXPECT_EQ(EdgeDegrees(o), 0);
    EXPECT_FLOAT_EQ(o->kindValues[2], c.third);
    EXPECT_FLOAT_EQ(o->kindValues[3], c.fourth);
    EXPECT_EQ(Steps(), 1);
  }
}

TEST_F(SiteToolTest, APierIsCentredOnTheClickAndTheSnapModeReturnsToNone) {
  settings()->pierDiameter = 12.0f;
  // The radius is half the diameter of 12, converted to plan points.
  const float r = DesignToPlanPoints(6.0f, settings(), 0);
  for (uint8_t sticky : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(sticky);
    ClearWorkingFloor();
    ActiveSnapMode = 501;
    SnapModeSticky = sticky;
    // Press and release are the same point. The two-point tools refuse such a short gesture, but a
    // pier is placed by a click and takes its size from the setting.
    DragTool(7002, {40, 30}, {40, 30});
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, ObjectKind::FoundationPier);
    EXPECT_EQ(o->pointCount, 4);
    EXPECT_FLOAT_EQ(o->kindValues[0], 12.0f);
    float cx = 0, cz = 0;
    // The mean of the four outline points is the centre; the division by 4 relies on the point
    // count checked above.
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) cx += p->position[0] / 4, cz += p->position[2] / 4;
    EXPECT_NEAR(cx, 40.0f, 0.01f);
    EXPECT_NEAR(cz, 30.0f, 0.01f);
    EXPECT_NEAR(std::fabs(o->firstPoint->position[0] - 40.0f), r, 0.01f);
    // Placing the pier must not change the sticky choice, whichever way it was set.
    EXPECT_EQ(SnapModeSticky, sticky);
    EXPECT_EQ(Steps(), 1);
  }
}

// ----- click-placed fixtures -----

// Without a frame to answer it, the Group command groups nothing: the copies of the symbol are
// taken away again, so that nothing loose stays on the floor.
TEST_F(SiteToolTest, AFixtureWhoseGroupingIsRefusedLeavesNoCopies) {
  // Drops whatever symbol sets an earlier test loaded, so that the holder built below is the one
  // in use.
  FreeSymbolSets();
  ObjectRecord* holder = CreateObject(119, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  ASSERT_TRUE(holder);
  holder->kind = 119;
  ObjectRecord* part = plan_testing::MakeOutline(8, {{-10, -10}, {10, -10}, {10, 10}}, true, nullptr);
  // Linked in both directions, so the part is reached from the holder through firstChild and leads
  // back through parent.
  part->parent = holder;
  holder->firstChild = part;
  SymbolSet2D = holder;
  // The null result alone does not prove the clean-up, so the floor is checked for leftover copies
  // as well.
  EXPECT_EQ(PlaceFixtureSymbolGroup(40, 30, 119), nullptr);
  EXPECT_TRUE(Objects().empty());
  // The holder was put into a global, so the sets are freed again and later tests do not find it
  // there.
  FreeSymbolSets();
}

}  // namespace
