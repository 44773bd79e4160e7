// The Ceiling/Floor Builder: which selections open it, the values it proposes for the chosen
// wall, the floor, ceiling and soffit slabs that OK builds (one undo step), and Cancel.
#include "pages/ceiling_floor_dialog.h"

#include "builders/ceiling_floor_builder.h"
#include "builders/wall_segment.h"
#include "core/kinds/ceiling_floor_values.h"
#include "core/records/design.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/testing/plan_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using casarix::testing::DialogDriver;

// Gives each test a wall or two on the working floor, a scripted run of the builder and the list
// of slabs that came out. The builder's values are global and outlive a dialog, so they are put
// back to their defaults before and after each test; a thickness kept by one OK would otherwise be
// the next test's proposal.
class CeilingFloorTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    CeilingFloorBuilderValues = CeilingFloorBuilderValueSet{};
  }
  void TearDown() override {
    CeilingFloorBuilderValues = CeilingFloorBuilderValueSet{};
    EngineDialogTest::TearDown();
  }
  LayerRecord* floor() const { return ActiveDesign->workingFloor; }
  // A wall of thickness 6 (12 plan points) through the corners; segment k's base height is
  // 96 + 12 k.
  ObjectRecord* Wall(std::initializer_list<std::pair<float, float>> corners, bool closed) {
    ObjectRecord* w = plan_testing::MakeOutline(ObjectKind::Wall, corners, closed, floor());
    w->width = 6.0f;
    int k = 0;
    // A segment is addressed by the point it starts from. On a square the heights are 96, 108, 120
    // and 132, all different, so an expected elevation shows which segment it was taken from.
    for (OutlinePoint* p = w->firstPoint; p; p = p->next, ++k) SetWallSegmentFloat(p, kWallBaseHeight, 96.0f + 12 * k);
    return w;
  }
  static void Select(ObjectRecord* w, std::initializer_list<int> points) {
    // Selection is kept on points: the tests treat a segment as selected when both its ends are,
    // so {0, 1} selects the first segment and {2} alone selects none.
    for (int i : points) PointAtIndex(w, i)->selected = 1;
  }
  std::vector<ObjectRecord*> Slabs() const {
    std::vector<ObjectRecord*> v;
    // Keeps the order of the floor's object list, which the tests rely on when they tell the floor
    // slab from the ceiling.
    for (ObjectRecord* o = floor()->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Floor) v.push_back(o);
    return v;
  }
  // Runs the builder; `script` is given the dialog when it opens. The number of dialogs opened.
  int Run(const std::function<void(DialogDriver&)>& script, INT_PTR* result = nullptr) {
    // Tells a dialog that never opened from one that was cancelled, since both give the result 0.
    int opened = 0;
    const INT_PTR r = casarix::testing::RunModal([] { return ShowCeilingFloorBuilder(1); },
                                                 [&](DialogDriver& d) {
                                                   ++opened;
                                                   script(d);
                                                 });
    if (result) *result = r;
    return opened;
  }
};

// In plan points, of which there are 2 to the inch (a wall 6 inches thick is 12 points), so a side
// is 100 inches. The centre lies at (100, 100), which the checks on the inner faces measure from.
const auto kSquare = {std::pair<float, float>{0, 0}, {200, 0}, {200, 200}, {0, 200}};

TEST_F(CeilingFloorTest, OpensOnlyForExactlyOneSelectedWall) {
  ObjectRecord* a = Wall(kSquare, true);
  ObjectRecord* b = Wall({{300, 0}, {400, 0}}, false);
  // Starts at a value the builder does not return here, so a 0 afterwards shows that it was really
  // written.
  INT_PTR result = -1;
  EXPECT_EQ(Run([](DialogDriver& d) { d.Click(IDCANCEL); }, &result), 0);
  EXPECT_EQ(result, 0);
  // One selected point on each of two walls is enough to make the selection ambiguous, and nothing
  // opens.
  Select(a, {0});
  Select(b, {1});
  EXPECT_EQ(Run([](DialogDriver& d) { d.Click(IDCANCEL); }), 0);
  // With b's point cleared only a is left, and the same call now opens the dialog.
  b->firstPoint->next->selected = 0;
  EXPECT_EQ(Run([](DialogDriver& d) { d.Click(IDCANCEL); }, &result), 1);
  EXPECT_EQ(result, 0);
  // Cancel does not clear the chosen wall; the next ShowCeilingFloorBuilder does.
  EXPECT_EQ(CeilingFloorBuilderValues.chosenWall, a);
}

TEST_F(CeilingFloorTest, TheElevationsComeFromTheLowestBaseHeightOfTheSelectedSegments) {
  ObjectRecord* w = Wall(kSquare, true);
  w->elevation = 10.0f;
  // The ceiling is the lowest base height of the selected segments, plus the flooring depth unless
  // noFlooring is set, plus the wall's elevation of 10. Points 1, 2 and 3 select the heights 108
  // and 120: the lower gives 118, or 118.5 with the depth of 0.5. Points 3 and 0 select the
  // closing segment, 132 + 10 = 142.
  const struct {
    std::vector<int> selected;
    int16_t noFlooring;
    float depth, ceiling;
  } cases[] = {
      {{1, 2, 3}, 1, 0.5f, 108.0f + 10},  // segments 1-2 and 2-3
      {{1, 2, 3}, 0, 0.5f, 108.5f + 10},  // the auto-flooring depth on top
      {{3, 0}, 1, 0.0f, 132.0f + 10},     // the closing segment
      {{2}, 1, 0.0f, 96.0f + 10},         // no segment selected: the lowest of all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ceiling);
    // The cases share one wall, so the selection of the case before has to be cleared first.
    for (OutlinePoint* p = w->firstPoint; p; p = p->next) p->selected = 0;
    for (int i : c.selected) PointAtIndex(w, i)->selected = 1;
    w->interiorFlag = c.noFlooring;
    w->kindValues[kWallAutoFlooringDepth] = c.depth;
    // Called directly, as the proposed values are in place before a dialog opens.
    ASSERT_TRUE(PickCeilingFloorRoom());
    const CeilingFloorBuilderValueSet& v = CeilingFloorBuilderValues;
    EXPECT_FLOAT_EQ(v.ceilingElevation, c.ceiling);
    EXPECT_FLOAT_EQ(v.soffitElevation, c.ceiling);
    // The floor lies at the wall's own elevation, whatever the segments' base heights are.
    EXPECT_FLOAT_EQ(v.floorElevation, 10.0f);
    // Minus half the wall's thickness of 6: the slab's edge is drawn in from the centre line to
    // the inner face.
    EXPECT_FLOAT_EQ(v.floorExtension, -3.0f);
    EXPECT_FLOAT_EQ(v.ceilingExtension, -3.0f);
  }
}

TEST_F(CeilingFloorTest, EachGroupIsEnabledByItsBox) {
  Select(Wall(kSquare, true), {0, 1});
  Run([](DialogDriver& d) {
    // The default values are 12 inches for the floor's thickness and 18 for the soffit's
    // extension. The ceiling's 96 inches come from the selected first segment.
    EXPECT_EQ(d.Text(kFloorThicknessField), "1'-0\"");
    EXPECT_EQ(d.Text(kSoffitExtensionField), "1'-6\"");
    EXPECT_EQ(d.Text(kCeilingElevationField), "8'-0\"");
    EXPECT_EQ(d.Checked(kSeparateSoffitsButton), (UINT)BST_CHECKED);
    for (int box : {100, 200, 300}) {
      EXPECT_EQ(d.Checked(box), (UINT)BST_UNCHECKED);
      for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(d.State(box + i).enabled);
        // The labels have ids of their own, ten times the box's plus 1 to 3, so 2001 to 2003 for
        // the ceiling.
        EXPECT_FALSE(d.State(box * 10 + i).enabled);
      }
    }
    EXPECT_FALSE(d.State(kJoinSoffitsButton).enabled);
    d.Click(kBuildCeilingBox);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(d.State(200 + i).enabled);
      EXPECT_TRUE(d.State(2000 + i).enabled);
      EXPECT_FALSE(d.State(100 + i).enabled);
    }
    // The two soffit modes follow the soffit box alone; checking the ceiling must not enable them.
    EXPECT_FALSE(d.State(kJoinSoffitsButton).enabled);
    d.Click(kBuildSoffitsBox);
    EXPECT_TRUE(d.State(kJoinSoffitsButton).enabled);
    EXPECT_TRUE(d.State(kSoffitThicknessField).enabled);
    // A second click clears the box again and disables its own group, while the ceiling's group
    // stays open.
    d.Click(kBuildSoffitsBox);
    EXPECT_FALSE(d.State(kJoinSoffitsButton).enabled);
    EXPECT_TRUE(d.State(kCeilingThicknessField).enabled);
    d.Click(IDCANCEL);
  });
}

TEST_F(CeilingFloorTest, OkBuildsTheFloorAndCeilingOverTheWholeOutlineInOneUndoStep) {
  ObjectRecord* w = Wall(kSquare, true);
  Select(w, {0, 1});
  const int steps = UndoStepCount;
  INT_PTR result = -1;
  Run(
      [](DialogDriver& d) {
        d.Click(kBuildFloorBox);
        // A bare number is read as inches.
        d.SetText(kFloorThicknessField, "6");
        d.SetText(kFloorElevationField, "2");
        d.SetText(kFloorExtensionField, "0");
        d.Click(kBuildCeilingBox);
        // Only the thickness is typed here, so the ceiling's elevation of 96 and its extension of
        // -3 are the proposed ones.
        d.SetText(kCeilingThicknessField, "4");
        d.Click(IDOK);
      },
      &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(UndoStepCount - steps, 1);
  EXPECT_STREQ(LastUndoLabel, "Build Ceiling/Floor");
  const auto slabs = Slabs();
  ASSERT_EQ(slabs.size(), 2u);
  // The floor is made before the ceiling, so it comes first in the list.
  ObjectRecord* floorSlab = slabs[0];
  ObjectRecord* ceiling = slabs[1];
  for (ObjectRecord* slab : slabs) {
    EXPECT_EQ(slab->closed, 1);
    EXPECT_EQ(slab->planCategories, 2);
    EXPECT_EQ(slab->material2, 1700);
    EXPECT_EQ(slab->pointCount, 4);
    EXPECT_EQ(slab->layer, w->layer);
    EXPECT_TRUE(IsObjectSelected(slab));
    for (const OutlinePoint* p = slab->firstPoint; p; p = p->next) EXPECT_EQ(p->materials[0], 1700);
  }
  // Index 2 of a slab's kind values holds its thickness.
  EXPECT_FLOAT_EQ(floorSlab->kindValues[2], 6.0f);
  EXPECT_FLOAT_EQ(floorSlab->elevation, 2.0f);
  EXPECT_FLOAT_EQ(ceiling->kindValues[2], 4.0f);
  EXPECT_FLOAT_EQ(ceiling->elevation, 96.0f);
  // Extension 0 is the centre line; the ceiling's default reaches the walls' inner faces.
  for (int i = 0; i < 4; ++i) {
    const OutlinePoint* c = PointAtIndex(w, i);
    // The slab's corners follow the wall's in the same order, so they can be compared index by
    // index.
    EXPECT_NEAR(PointAtIndex(floorSlab, i)->position[0], c->position[0], 0.01f);
    EXPECT_NEAR(PointAtIndex(floorSlab, i)->position[2], c->position[2], 0.01f);
    const OutlinePoint* q = PointAtIndex(ceiling, i);
    // An extension of -3 inches is 6 plan points, so each corner lies 100 - 6 = 94 from the centre
    // on both axes. The absolute value lets one check serve all four corners.
    EXPECT_NEAR(std::fabs(q->position[0] - 100), 94.0f, 0.01f);
    EXPECT_NEAR(std::fabs(q->position[2] - 100), 94.0f, 0.01f);
  }
  // The selection has moved from the wall to the new slabs.
  EXPECT_EQ(w->firstPoint->selected, 0);
  // The thicknesses stay for the next time.
  EXPECT_FLOAT_EQ(CeilingFloorBuilderValues.floorThickness, 6.0f);
}

TEST_F(CeilingFloorTest, AnOpenWallStillGetsAClosedFloor) {
  ObjectRecord* w = Wall({{0, 0}, {200, 0}, {200, 200}}, false);
  // A single selected point is enough to pick the wall; no whole segment is needed for a floor.
  Select(w, {0});
  Run([](DialogDriver& d) {
    d.Click(kBuildFloorBox);
    d.Click(IDOK);
  });
  ASSERT_EQ(Slabs().size(), 1u);
  EXPECT_EQ(Slabs()[0]->closed, 1);
  EXPECT_EQ(Slabs()[0]->pointCount, 3);
}

// A seven-point open wall with the segments 0-1, 3-4 and 4-5 selected.
TEST_F(CeilingFloorTest, SoffitsAreSeparateOrJoinedIntoStripsAlongTheSelectedSegments) {
  // Separate soffits are one four-cornered slab per segment, three in all. Joined, segment 0-1
  // stands alone with 4 points, while 3-4 and 4-5 share a strip with three points on each side, 6
  // in all.
  const struct {
    int button;
    std::vector<int32_t> points;
  } cases[] = {{kSeparateSoffitsButton, {4, 4, 4}}, {kJoinSoffitsButton, {4, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    FreeObjectList(floor()->firstObject);
    // The freed list's head has to be cleared as well, or the next wall would be added to freed
    // objects.
    floor()->firstObject = nullptr;
    ObjectRecord* w = Wall({{0, 0}, {100, 0}, {150, 50}, {150, 150}, {100, 200}, {0, 200}, {-50, 150}}, false);
    // Point 2 stays unselected, so segments 1-2 and 2-3 are left out and the selection falls into
    // two runs.
    Select(w, {0, 1, 3, 4, 5});
    const int steps = UndoStepCount;
    Run([&](DialogDriver& d) {
      d.Click(kBuildSoffitsBox);
      d.Click(c.button);
      d.SetText(kSoffitThicknessField, "2");
      d.Click(IDOK);
    });
    EXPECT_EQ(UndoStepCount - steps, 1);
    const auto slabs = Slabs();
    ASSERT_EQ(slabs.size(), c.points.size());
    for (size_t i = 0; i < slabs.size(); ++i) {
      EXPECT_EQ(slabs[i]->pointCount, c.points[i]);
      EXPECT_EQ(slabs[i]->material2, 0);
      EXPECT_FLOAT_EQ(slabs[i]->kindValues[2], 2.0f);
      EXPECT_FLOAT_EQ(slabs[i]->elevation, 96.0f);
      // Unlike the floor and ceiling slabs, soffits are not left selected.
      EXPECT_FALSE(IsObjectSelected(slabs[i]));
      // From the wall's face (6 from the centre line) out to 6 + 36.
      for (const OutlinePoint* p = slabs[i]->firstPoint; p; p = p->next) EXPECT_EQ(p->position[1], 0.0f);
    }
    // Along the inner line, back along the outer one: the first point is inner, the one after
    // it (separate) or the last one (strips) outer.
    const OutlinePoint* inner = slabs[0]->firstPoint;
    const OutlinePoint* outer = c.button == kSeparateSoffitsButton ? inner->next : LastPoint(slabs[0]);
    // The first segment runs along z = 0, so |z| is the distance from the centre line: 6 is half
    // the 12 point wall, and 42 adds the default extension of 18 inches, 36 points.
    EXPECT_NEAR(std::fabs(inner->position[2]), 6.0f, 0.01f);
    EXPECT_NEAR(std::fabs(outer->position[2]), 42.0f, 0.01f);
    // OK keeps the mode, so the next opening proposes it again.
    EXPECT_EQ(CeilingFloorBuilderValues.soffitJoinMode, c.button == kJoinSoffitsButton ? 1 : 0);
  }
}

TEST_F(CeilingFloorTest, NoSoffitsWithoutExtensionOrOnATwoPointWall) {
  // Two different reasons for making nothing: Build does not ask for soffits on a wall of two
  // points, and on the square an extension of 0 yields no slab.
  for (bool twoPoints : {false, true}) {
    FreeObjectList(floor()->firstObject);
    floor()->firstObject = nullptr;
    ObjectRecord* w = twoPoints ? Wall({{0, 0}, {200, 0}}, false) : Wall(kSquare, true);
    Select(w, {0, 1});
    const int steps = UndoStepCount;
    Run([&](DialogDriver& d) {
      d.Click(kBuildSoffitsBox);
      if (!twoPoints) d.SetText(kSoffitExtensionField, "0");
      d.Click(IDOK);
    });
    EXPECT_TRUE(Slabs().empty());
    // With a count of 0 slabs Build pushes no undo step.
    EXPECT_EQ(UndoStepCount, steps);
  }
}

TEST_F(CeilingFloorTest, CancelBuildsNothingAndKeepsTheValues) {
  Select(Wall(kSquare, true), {0, 1});
  const int steps = UndoStepCount;
  Run([](DialogDriver& d) {
    // Both a typed value and a mode button are changed, because Build alone copies either into the
    // value set, and Cancel does not call it.
    d.Click(kBuildFloorBox);
    d.SetText(kFloorThicknessField, "30");
    d.Click(kBuildSoffitsBox);
    d.Click(kJoinSoffitsButton);
    d.Click(IDCANCEL);
  });
  EXPECT_TRUE(Slabs().empty());
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_FLOAT_EQ(CeilingFloorBuilderValues.floorThickness, 12.0f);
  EXPECT_EQ(CeilingFloorBuilderValues.soffitJoinMode, 0);
}

TEST_F(CeilingFloorTest, EverythingOneOkBuildsIsOneUndoStep) {
  Select(Wall(kSquare, true), {0, 1, 2});
  const int steps = UndoStepCount;
  Run([](DialogDriver& d) {
    for (int box : {100, 200, 300}) d.Click(box);
    d.Click(IDOK);
  });
  // A floor, a ceiling and two soffits: points 0, 1 and 2 select two segments, and the default
  // mode keeps their soffits separate.
  EXPECT_EQ(Slabs().size(), 4u);
  EXPECT_EQ(UndoStepCount - steps, 1);
}

}  // namespace
