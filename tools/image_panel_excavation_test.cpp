// The image panel the picture command makes, the excavate-topography tool by injected clicks
// and the Resize Segment tool by presses through the plan canvas.
#include "tools/image_panel_excavation.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/selection.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/dialog.h"
#include "plan/snap.h"
#include "tools/testing/outline_gestures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Starts each test from a cleared drag state and a fixed unit and scale, so the plan sizes
// expected below can be written as plain numbers.
class StructureCommandTest : public tool_testing::OutlineGestureTest {
 protected:
  void SetUp() override {
    OutlineGestureTest::SetUp();
    PlanToolDrag = ToolDragState{};
    clock_.setAutoStep(10);
    settings()->unitKind = UnitInches;
    // At this scale in inches the panel's 360 inches come to 720 plan units, two for each inch.
    settings()->planScale = 36.0f;
  }
  void ClearFloor() {
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
  }
  // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A
  // missing part therefore comes back as null, and the callers assert on it before reading it.
  static const ObjectRecord* OnlyPart(const ObjectRecord* o) {
    auto* part = static_cast<const ObjectRecord*>(o->kindData);
    EXPECT_TRUE(part && !part->next);
    return part;
  }
};

TEST_F(StructureCommandTest, AnImagePanelStandsOnTheSnappedPointWithTheNextTextureId) {
  settings()->currentPlan = 4;
  float x = 0, y = 0, z = 0;
  // The same snap call as the command makes, so the expected centre follows the view instead of
  // being a fixed number.
  SnapPoint(0, 0, &x, &y, &z, 1, nullptr, 1);
  // Read before either panel is made: the first must get this id and the second the one after it.
  const int32_t id = NextTextureId;
  ObjectRecord* first = CreateImagePanel();
  ObjectRecord* second = CreateImagePanel();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Objects().size(), 2u);
  EXPECT_EQ(first->layer, design_->workingFloor);
  EXPECT_EQ(first->kind, ObjectKind::ImagePanel);
  EXPECT_EQ(first->closed, 0);
  EXPECT_EQ(first->planCategories, 4);
  ExpectPoints(first, {{x - 720, y, z}, {x + 720, y, z}});
  // Checks every slot that carries the id, on the object and on both points, since a slot left out
  // would show another picture.
  for (auto [panel, want] : {std::pair{first, id}, std::pair{second, id + 1}}) {
    EXPECT_EQ(panel->material2, want);
    EXPECT_EQ(panel->material3, want);
    EXPECT_EQ(panel->material4, want);
    for (const OutlinePoint* p = panel->firstPoint; p; p = p->next) {
      EXPECT_EQ(p->materials[0], want);
      EXPECT_EQ(p->materials[1], want);
    }
  }
  EXPECT_EQ(NextTextureId, id + 2);
  // 360 inches high: 720 plan units, its face built.
  EXPECT_FLOAT_EQ(first->kindValues[0], 720.0f);
  const ObjectRecord* face = OnlyPart(first);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->kind, ObjectKind::ImagePanelFace);
  const auto p = Points(face);
  ASSERT_EQ(p.size(), 4u);
  // Up is negative y, so the upper edge of the face lies 720 below the base in number.
  EXPECT_FLOAT_EQ(p[2][1], y - 720.0f);
}

TEST_F(StructureCommandTest, AnImagePanelIs360InchesHighInAMetreDesign) {
  settings()->unitKind = UnitMetres;
  ObjectRecord* panel = CreateImagePanel();
  ASSERT_TRUE(panel);
  // The height passes through metres on its way to plan units, so a small rounding difference is
  // allowed.
  EXPECT_NEAR(panel->kindValues[0], 720.0f, 1e-2f);
  const auto p = Points(panel);
  // The length is fixed in plan units, so the change of unit must not touch it.
  EXPECT_FLOAT_EQ(p[1][0] - p[0][0], 1440.0f);
}

TEST_F(StructureCommandTest, NoImagePanelWithoutAWorkingFloor) {
  LayerRecord* floor = design_->workingFloor;
  design_->workingFloor = nullptr;
  const int32_t id = NextTextureId;
  EXPECT_EQ(CreateImagePanel(), nullptr);
  // A refused call must not use up a texture id.
  EXPECT_EQ(NextTextureId, id);
  // Reached even when a check above fails, because EXPECT lets the test run on, so the fixture
  // gets its floor back.
  design_->workingFloor = floor;
}

TEST_F(StructureCommandTest, AnExcavationDrawnByClicksSinksByTheDefaultDepth) {
  settings()->excavationToolValue = 36.0f;
  ActiveToolId = 7509;
  // The undo check compares the difference, so steps counted before this drag do not matter.
  const int undoBefore = UndoStepCount;
  // The gesture starts at the first corner, three clicks add the others and Return finishes the
  // outline.
  Run({-100, -100}, [&] {
    for (POINT p : {POINT{100, -100}, POINT{100, 100}, POINT{-100, 100}}) ClickAt(p);
    Key(VK_RETURN);
  });
  ASSERT_EQ(Objects().size(), 1u);
  ObjectRecord* o = Objects()[0];
  EXPECT_EQ(o->kind, ObjectKind::Excavation);
  EXPECT_EQ(o->subtype, ObjectKind::Excavation);
  EXPECT_EQ(o->planCategories, 128);
  EXPECT_FLOAT_EQ(o->kindValues[2], 36.0f);
  // Drawn at height 0 and sunk by the depth of 36. The points themselves move by 1 only, which is
  // checked separately below.
  EXPECT_FLOAT_EQ(o->elevation, -36.0f);
  EXPECT_TRUE(IsNoColour(o->penColour) && IsNoColour(o->fillColour));
  EXPECT_TRUE(IsNoColour(o->colour2) && IsNoColour(o->colour3));
  EXPECT_EQ(o->material1, 0);
  EXPECT_EQ(o->material2, 0);
  EXPECT_EQ(o->material3, 0);
  // Every point 1 above where it was drawn, in the excavation's look.
  ExpectPoints(o, {{-100, -1, -100}, {100, -1, -100}, {100, -1, 100}, {-100, -1, 100}});
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    EXPECT_EQ(p->materials[0], 1115);
    EXPECT_EQ(p->materials[1], 1115);
    EXPECT_TRUE(IsNoColour(p->colourA) && IsNoColour(p->colourB));
    EXPECT_EQ(p->valuePairs[0].first, 100);
  }
  const ObjectRecord* band = OnlyPart(o);
  ASSERT_TRUE(band);
  EXPECT_EQ(band->kind, ObjectKind::Excavation);
  EXPECT_EQ(ToolCreatedObject, o);
  EXPECT_EQ(ToolCreatedFlag, 1);
  // Four corners and the finishing key together make a single undo step.
  EXPECT_EQ(UndoStepCount - undoBefore, 1);
  EXPECT_STREQ(LastUndoLabel, "Excavate Topography Tool");
  EXPECT_EQ(PlanMouseCaptured, 0);
}

TEST_F(StructureCommandTest, AnExcavationOfTwoCornersIsDiscarded) {
  ActiveToolId = 7509;
  // Cleared first, so an object left by an earlier test cannot be mistaken for one made here.
  ToolCreatedObject = nullptr;
  Run({-100, -100}, [&] {
    ClickAt({100, -100});
    Key(VK_RETURN);
  });
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(ToolCreatedObject, nullptr);
}

TEST_F(StructureCommandTest, ResizeSegmentOpensTheLengthDialogOnceForTheHitSegment) {
  ObjectRecord* wall = plan_testing::MakeWall(design_->workingFloor, {{-100, 0}, {100, 0}}, false, 8, 0);
  ASSERT_TRUE(wall);
  int openings = 0;
  std::string caption;
  // The hook answers the modal dialog, which would otherwise wait for a user. The caption is read
  // before the dialog is closed, while its window still exists.
  casarix::SetModalDialogHook({[&](HWND dialog) {
                                 ++openings;
                                 char text[128] = "";
                                 GetWindowText(dialog, text, sizeof text);
                                 caption = text;
                                 EndDialog(dialog, IDCANCEL);
                               },
                               nullptr});
  // The wall runs from x -100 to 100 at z 0. A press at (0, 0) lies on it and opens the dialog;
  // one at (0, -150) is well clear and opens nothing.
  struct Case {
    POINT press;
    int openings;
  } cases[] = {{{0, 0}, 1}, {{0, -150}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press.y);
    openings = 0;
    // Set again for each case, so the cleared selection seen after a hit is the work of that
    // press.
    wall->firstPoint->selected = 1;
    Drag(201, c.press, {c.press});
    EXPECT_EQ(openings, c.openings);
    EXPECT_EQ(PlanMouseCaptured, 0);
    // The dialog is cancelled, so even the press that hits must leave no undo step.
    EXPECT_EQ(UndoStepsOfLastDrag(), 0);
    if (c.openings) {
      EXPECT_EQ(caption, "Change Segment Length");
      EXPECT_FALSE(wall->firstPoint->selected);
      EXPECT_FALSE(wall->firstPoint->next->selected);
    }
  }
  // The hook refers to local variables of this test, so it has to be removed before they go out of
  // scope.
  casarix::SetModalDialogHook({});
  ActiveToolId = 200;
}

}  // namespace
