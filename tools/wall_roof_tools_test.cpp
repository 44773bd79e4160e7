// The four- and three-point freehand roof tools by gestures through the real plan canvas on a
// wall along x from (-100, 0) to (100, 0): the section of every top profile, the overhangs, the
// refusals, a short click, the feedback and the undo step.
#include "builders/slope_arrow.h"
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/program_identity.h"
#include "core/program/model_events.h"
#include "core/program/preferences_store.h"
#include "files/undo_ring.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/gdi/testing/canvas.h"
#include "plan/testing/plan_objects.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_dispatch.h"
#include "tools/tool_handlers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corners = std::vector<std::array<float, 3>>;

// Puts each test on the same wall and settings, which it then varies by profile, switches or drag.
// Results are found by searching the plan's objects, so a test judges what the gesture left in the
// design.
class WallRoofToolTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the settings and the design used below are reached
    // through the base class.
    ToolCanvasTest::SetUp();
    // Inches at scale 36: two plan units an inch.
    settings()->unitKind = UnitInches;
    settings()->planScale = 36.0f;
    settings()->roofPitch = 6.0f;
    settings()->roofToolValue1624 = 12.0f;  // 24 plan units
    SetOverhangs(0, 0, 0, 0);
    wall_ = plan_testing::MakeWall(design_->workingFloor, {{-100, 0}, {100, 0}}, false, 8, 0);
    ASSERT_TRUE(wall_);
    // An elevation other than zero shows that the roof adds the wall's own: a ridge at 96 gives a
    // roof at 106.
    wall_->elevation = 10;
    // Heights 96, 120 and 144 inches (192, 240, 288 plan units); pitches 12 and 6.
    SetProfile(0, 96, 120, 144, 12, 6);
  }
  // The places follow the tool's switch order, with the master first; the tool ignores the other
  // three while it is 0.
  void SetOverhangs(uint8_t master, uint8_t atStart, uint8_t atEnd, uint8_t eave) {
    uint8_t* f = settings()->roofToolFlags;
    f[0] = master, f[1] = atStart, f[2] = atEnd, f[3] = eave;
  }
  // The profile is stored on the segment's first point, where the tool looks for it. Heights are
  // in inches and pitches are the rise over a run of 12.
  void SetProfile(int32_t style, float hA, float hB, float hP, float pA, float pB) {
    OutlinePoint* a = wall_->firstPoint;
    SetWallStyle(a, style);
    SetWallSegmentFloat(a, kWallBaseHeight, hA);
    SetWallSegmentFloat(a, kWallHeightC, hB);
    SetWallSegmentFloat(a, kWallHeightD, hP);
    SetWallSegmentFloat(a, kWallPitchA, pA);
    SetWallSegmentFloat(a, kWallPitchB, pB);
  }
  std::vector<ObjectRecord*> Roofs() const {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o : Objects())
      if (o->kind == ObjectKind::FreehandRoof) v.push_back(o);
    return v;
  }
  void ClearRoofs() {
    // Roofs returns a list of its own, so freeing the objects does not disturb the loop.
    for (ObjectRecord* o : Roofs()) FreeObject(o);
  }
  // A press on the wall's middle, a drag out to (0, 120) and the release there.
  ObjectRecord* DragOut(int32_t tool, POINT to = {0, 120}) {
    // Roofs from an earlier case go first, so a single roof afterwards must come from this drag.
    ClearRoofs();
    Drag(tool, {0, 0}, {{0, 40}, {0, 80}, to});
    const auto roofs = Roofs();
    // No roof and several roofs both give null, so one assertion in the caller covers either
    // failure.
    return roofs.size() == 1 ? roofs[0] : nullptr;
  }

  ObjectRecord* wall_ = nullptr;
};

// Checks where each profile puts the ends of the ridge line. For style 4 the peak is 288 - 192 =
// 96 units above A at slope 1, so u = 96; it is 288 - 240 = 48 above B at slope 0.5, a run of 96,
// so v = 200 - 96 = 104.
TEST_F(WallRoofToolTest, EveryProfileStyleGivesItsRidgeLineAndElevation) {
  // Along the wall from A (x = -100): P1 at u, P2 at v; the ridge height in inches.
  struct Case {
    int32_t style;
    float pitchA, pitchB;
    float u, v, ridge;
  } cases[] = {
      {0, 12, 6, 0, 200, 96},     {12, 12, 6, 0, 200, 96},    {4, 12, 6, 96, 104, 144},
      {5, 12, 6, 96, 296, 144},   {6, 12, 6, -96, 104, 144},  {7, 12, 6, -96, 296, 144},
      {8, 12, 6, 0, 152, 120},    {9, 12, 6, 0, 248, 120},    {10, 12, 6, 48, 200, 120},
      {11, 12, 6, -48, 200, 120},
      // A side without slope keeps its end at A or B, and the ridge its height.
      {4, 0, 6, 0, 104, 144},     {7, 12, 0, -96, 200, 144},  {8, 0, 6, 0, 200, 120},
      {11, 0, 6, 0, 200, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " pitches " << c.pitchA << ", " << c.pitchB);
    // The heights stay the same in each case; only style and pitches change. Style 8 rises 240 -
    // 192 = 48 at slope 1, so v = 200 - 48 = 152 and the ridge is B's 120.
    SetProfile(c.style, 96, 120, 144, c.pitchA, c.pitchB);
    ObjectRecord* roof = DragOut(7307);
    ASSERT_TRUE(roof);
    // u and v count from A, which lies at x = -100; style 5 with v = 296 therefore ends at x =
    // 196, beyond the wall.
    const float x1 = -100 + c.u, x2 = -100 + c.v;
    // The far corners come first, the one at P2 leading, then the two on the wall.
    ExpectPoints(roof, Corners{{x2, 0, 120}, {x1, 0, 120}, {x1, 0, 0}, {x2, 0, 0}});
    EXPECT_FLOAT_EQ(roof->elevation, c.ridge + 10);
    EXPECT_NEAR(roof->kindValues[0], 90.0f, 1e-3f);  // from the drag point towards the wall
  }
}

// With the eave on, the near edge moves back to z = -24 while the far edge stays at the cursor:
// the drag measures 144 from there, and 144 - 24 leaves a depth of 120 from the wall. The
// three-point tool ignores the start and end switches, but its eave also widens the base by 24 at
// both ends, to -124 and 124.
TEST_F(WallRoofToolTest, TheOverhangSwitchesMoveTheSectionsEnds) {
  // Overhang 24 plan units; the eave lowers the roof by 12 x 6 / 12 = 6 inches.
  struct Case {
    int32_t tool;
    uint8_t master, atStart, atEnd, eave;
    Corners corners;
    float elevation;
  } cases[] = {
      {7307, 0, 1, 1, 1, {{100, 0, 120}, {-100, 0, 120}, {-100, 0, 0}, {100, 0, 0}}, 106},
      {7307, 1, 0, 0, 1, {{100, 0, 120}, {-100, 0, 120}, {-100, 0, -24}, {100, 0, -24}}, 100},
      {7307, 1, 1, 0, 0, {{100, 0, 120}, {-124, 0, 120}, {-124, 0, 0}, {100, 0, 0}}, 106},
      {7307, 1, 0, 1, 0, {{124, 0, 120}, {-100, 0, 120}, {-100, 0, 0}, {124, 0, 0}}, 106},
      {7308, 0, 0, 0, 0, {{0, 0, 120}, {-100, 0, 0}, {100, 0, 0}}, 106},
      {7308, 1, 1, 1, 0, {{0, 0, 120}, {-100, 0, 0}, {100, 0, 0}}, 106},
      {7308, 1, 0, 0, 1, {{0, 0, 120}, {-124, 0, -24}, {124, 0, -24}}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " " << int(c.master) << int(c.atStart) << int(c.atEnd)
                                    << int(c.eave));
    // The tool reads the switches afresh at each call, so they have to be set before the gesture
    // starts.
    SetOverhangs(c.master, c.atStart, c.atEnd, c.eave);
    ObjectRecord* roof = DragOut(c.tool);
    ASSERT_TRUE(roof);
    ExpectPoints(roof, c.corners);
    EXPECT_FLOAT_EQ(roof->elevation, c.elevation);
    EXPECT_STREQ(LastUndoLabel, c.tool == 7307 ? "Four-Point Freehand Roof Tool" : "Three-Point Freehand Roof Tool");
  }
}

// Drags to the other side of the wall, so the side test, the direction of fall and the arrow are
// all seen reversed.
TEST_F(WallRoofToolTest, TheRoofFallsTowardsTheWallWithItsArrowFirst) {
  ObjectRecord* roof = DragOut(7307, {0, -90});
  ASSERT_TRUE(roof);
  // The other side of the wall: the section reaches 90 units to -z.
  ExpectPoints(roof, Corners{{100, 0, -90}, {-100, 0, -90}, {-100, 0, 0}, {100, 0, 0}});
  // A drag to +z gives 90 for the way back to the wall, so the way back from -z gives the
  // opposite, 270.
  EXPECT_NEAR(roof->kindValues[0], 270.0f, 1e-3f);
  EXPECT_EQ(roof->kind, ObjectKind::FreehandRoof);
  EXPECT_EQ(roof->planCategories, 16);
  // The width of a freehand roof holds its pitch, here the 6 from the settings, and the arrow
  // carries the same value.
  EXPECT_FLOAT_EQ(roof->width, 6.0f);
  EXPECT_EQ(roof->facingSign, 0);
  EXPECT_EQ(roof->material2, 1255);
  EXPECT_EQ(roof->colour3.red, 57311);
  EXPECT_TRUE(IsNoColour(roof->colour4));
  ObjectRecord* arrow = roof->firstChild;
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow, FindSlopeArrow(roof));
  EXPECT_EQ(CountObjectList(roof->firstChild), 1);
  EXPECT_FLOAT_EQ(arrow->width, 6.0f);
  // The arrow runs from the far edge to the wall, the way the roof falls, and stops 5 units short
  // of both: 85 and 5 out of 90.
  ExpectPoints(arrow, Corners{{0, 0, -85}, {0, 0, -5}});
  // The surface: the wall side at y = 0, the far side 90 x 6 / 12 = 45 higher.
  const auto* surface = static_cast<ObjectRecord*>(roof->kindData);
  ASSERT_TRUE(surface);
  const auto p = Points(surface);
  ASSERT_EQ(p.size(), 8u);
  // Up is negative y here, so the raised far corners read -45. The surface's first four points
  // keep the outline's order, far side first.
  EXPECT_NEAR(p[0][1], -45, 1e-3f);
  EXPECT_NEAR(p[1][1], -45, 1e-3f);
  EXPECT_NEAR(p[2][1], 0, 1e-3f);
  EXPECT_NEAR(p[3][1], 0, 1e-3f);
  EXPECT_EQ(PlanMouseCaptured, 0);
}

TEST_F(WallRoofToolTest, RefusedPressesSayWhyAndTheDragMakesNothing) {
  // This floor puts an edge that is not a wall under the press at (0, 100), while the press at (0,
  // -100) meets empty plan. Both must give the same message.
  plan_testing::MakeOutline(ObjectKind::Floor, {{-100, 100}, {100, 100}, {100, 130}}, false,
                            design_->workingFloor);
  struct Case {
    int32_t tool;
    int32_t style;
    POINT press;
    const char* text;
  } cases[] = {
      {7307, 0, {0, -100}, "Please click-and-drag outward on a wall segment, to create this roof section."},
      {7308, 0, {0, 100}, "Please click-and-drag outward on a wall segment, to create this roof section."},
      {7307, 2, {0, 0}, "This is a gable-style wall segment and does not support the Four-Point Roof tool."},
      {7307, 1, {0, 0}, "This is a gable-style wall segment and does not support the Four-Point Roof tool."},
      {7308, 3, {0, 0}, "This is a gable-style wall segment and does not support the Three-Point Roof tool."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetProfile(c.style, 96, 120, 144, 12, 6);
    // Counted after the floor is made, so an equal number later means that the drag added nothing.
    const size_t objects = Objects().size();
    casarix::ScopedMessageBoxScript boxes({IDOK});
    Drag(c.tool, c.press, {{c.press.x + 20, c.press.y}, {c.press.x + 40, c.press.y + 10}});
    // Moves and a release follow the press, yet one box is expected: the refusal disarms the tool
    // until the next press.
    ASSERT_EQ(boxes.shown().size(), 1u);
    const casarix::MessageBoxRecord box = boxes.shown()[0];
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, ProgramTitle);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_TRUE(box.type & MB_TASKMODAL);
    EXPECT_EQ(Objects().size(), objects);
    // The image is taken before Paint redraws the plan, so a feedback line left behind would show
    // as a difference.
    const std::vector<uint32_t> after = casarix::CaptureWindowImage(canvas_);
    EXPECT_TRUE(after == Paint());
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

// The canvas as the release left it, before anything repaints it.
std::vector<uint32_t> CanvasAtRelease;

// Takes the place of the normal handler: it runs the tool and, once the release (phase 3) has been
// handled, copies the canvas before a repaint can hide leftovers.
void CaptureAfterRelease(const ToolEvent& e) {
  auto handler = e.tool == 7307 ? FourPointRoofTool : ThreePointRoofTool;
  handler(e.windowX, e.windowY, e.x, e.y, e.z, e.phase);
  if (e.phase == 3) CanvasAtRelease = casarix::CaptureWindowImage(ActivePlanCanvas);
}

TEST_F(WallRoofToolTest, AShortDragMakesNothingLeavesNoTrailAndGoesBackToSelect) {
  ToolEventHandler = CaptureAfterRelease;
  for (int32_t tool : {7307, 7308}) {
    SCOPED_TRACE(tool);
    const std::vector<uint32_t> before = Paint();
    // Emptied for each tool, so that an image from the previous round cannot pass for this one.
    CanvasAtRelease.clear();
    Drag(tool, {0, 0}, {{4, 6}, {8, 12}, {10, 15}});
    EXPECT_TRUE(Roofs().empty());
    EXPECT_EQ(ActiveToolId, 200);
    EXPECT_EQ(PlanMouseCaptured, 0);
    // Every drawing of the section was drawn twice: nothing of it is left.
    EXPECT_FALSE(CanvasAtRelease.empty());
    EXPECT_TRUE(CanvasAtRelease == before);
  }
  // The handler is program-wide and would otherwise stay in force for later tests.
  ToolEventHandler = nullptr;
}

// Calls the tools directly with phases 1 and 2 only, so feedback is drawn but no roof is made.
TEST_F(WallRoofToolTest, TheFeedbackOfEveryStyleTakesItselfAway) {
  for (int32_t tool : {7307, 7308})
    for (int32_t style : {0, 4, 7, 9, 11}) {
      SCOPED_TRACE(testing::Message() << tool << " style " << style);
      SetProfile(style, 96, 120, 144, 12, 6);
      SetOverhangs(1, 1, 1, 1);
      const std::vector<uint32_t> before = Paint();
      // No press goes through the canvas here, so the hit that the tool reads is filled in by
      // hand.
      PlanToolDrag = ToolDragState{};
      PlanToolDrag.hit = 1, PlanToolDrag.edgeHit = 1, PlanToolDrag.object = wall_;
      PlanToolDrag.firstPoint = wall_->firstPoint, PlanToolDrag.secondPoint = wall_->firstPoint->next;
      HDC dc = GetDC(canvas_);
      // In this mode a line drawn a second time brings back the pixels under it.
      SetROP2(dc, R2_NOTXORPEN);
      auto handler = tool == 7307 ? FourPointRoofTool : ThreePointRoofTool;
      // The cursor is on the segment's middle. The eave shifts the start back by 24, so the drag
      // length is 24, the depth 24 - 24 = 0, and just the overhang strip is drawn.
      handler(0, 0, 0, 0, 0, 1);
      handler(0, 0, 30, 0, 140, 2);
      const std::vector<uint32_t> drawn = casarix::CaptureWindowImage(canvas_);
      // These two calls repeat the two sections above, so each has now been drawn twice. The order
      // does not matter in this drawing mode.
      handler(0, 0, 30, 0, 140, 2);
      handler(0, 0, 0, 0, 0, 2);
      SetROP2(dc, R2_COPYPEN);
      ReleaseDC(canvas_, dc);
      // Without this check a tool that draws nothing would pass the next one.
      EXPECT_TRUE(drawn != before);
      EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
    }
}

TEST_F(WallRoofToolTest, OneUndoStepTakesTheRoofAndItsArrowAway) {
  // Snapshots in a folder of the test's own, read back by the model alone.
  casarix::TempFolder folder;
  folder.mkdir("Data");
  SetUndoSnapshotFolder(folder.program().c_str());
  SetPreferencesLocation(folder.program().c_str());
  // An empty ring makes the state pushed as Start the one that a single undo returns to.
  ActiveUndoRing = UndoRing{};
  // The whole set of events is copied before one is cleared, so that it can be put back at the
  // end.
  const ModelEvents saved = TheModelEvents();
  TheModelEvents().mayReplaceDesign = nullptr;
  PushUndoState("Start");
  ASSERT_TRUE(DragOut(7307));
  // Roof and arrow are two objects but must share one step.
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
  EXPECT_STREQ(LastUndoLabel, "Four-Point Freehand Roof Tool");
  UndoLastAction();
  casarix::testing::Pump();
  EXPECT_TRUE(Roofs().empty());
  size_t walls = 0;
  // The objects are listed anew, since the undo reads the design back from a snapshot and wall_
  // need not point into it.
  for (ObjectRecord* o : Objects()) {
    walls += o->kind == ObjectKind::Wall;
    EXPECT_NE(o->kind, ObjectKind::RoofPlane);
  }
  EXPECT_EQ(walls, 1u);
  // Program-wide state is put back while the folder object still exists, so neither location
  // refers to it after the test.
  TheModelEvents() = saved;
  ActiveUndoRing = UndoRing{};
  SetPreferencesLocation(nullptr);
  SetUndoSnapshotFolder(nullptr);
}

}  // namespace
