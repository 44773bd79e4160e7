#include "core/records/selection.h"

#include <algorithm>
#include <vector>

#include "core/records/layer.h"
#include "core/program/program_profile.h"
#include "core/records/selection_filter.h"
#include "core/testing/selection_fixture.h"

namespace {

// A sequence of whole-object requests on a three-point wall (taken whole by the tool), with the
// selected point count and the number of selection frames drawn after each step.
struct ModeStep {
  uint8_t mode;
  int32_t selectedAfter;
  size_t framesAfter;
};

TEST_F(SelectionTest, ModesOnAWholeObject) {
  ActiveToolId = 7000;
  ObjectRecord* group = Shown(ObjectKind::Group, {});
  Child(group, ObjectKind::Plant, {{0, 0, 0}});
  Child(group, ObjectKind::Plant, {{5, 0, 5}});
  const ModeStep steps[] = {
      {1, 2, 1},  // select: every point, one frame
      {1, 2, 1},  // again: nothing changes, nothing drawn
      {3, 0, 2},  // toggle: deselects
      {3, 2, 3},  // toggle: selects
      {6, 2, 3},  // no-op mode
      {2, 0, 4},  // deselect
      {2, 0, 4},  // deselect again: nothing
  };
  for (const ModeStep& s : steps) {
    SelectPlanObject(group, s.mode, true);
    EXPECT_EQ(CountSelected(group), s.selectedAfter) << int(s.mode);
    EXPECT_EQ(Marks().size(), s.framesAfter) << int(s.mode);
  }
}

TEST_F(SelectionTest, UnselectablePointBlocksTheWholeButNotItsNeighbours) {
  ActiveToolId = 7000;
  ObjectRecord* group = Shown(ObjectKind::Group, {});
  ObjectRecord* a = Child(group, ObjectKind::Plant, {{0, 0, 0}});
  ObjectRecord* b = Child(group, ObjectKind::Plant, {{5, 0, 5}});
  b->firstPoint->selectable = 0;
  EXPECT_FALSE(SetObjectPointsSelection(group, 1));
  EXPECT_EQ(CountSelected(group), 0);
  SetPointSelection(a->firstPoint, 1, true);
  SetPointSelection(b->firstPoint, 1, true);
  EXPECT_EQ(a->firstPoint->selected, 1);
  EXPECT_EQ(b->firstPoint->selected, 0);
  // Selected in part, the group counts as selected: selecting it again changes nothing.
  EXPECT_FALSE(SetObjectPointsSelection(group, 1));
  // Mode 4 makes the whole tree selectable again.
  EXPECT_FALSE(SetObjectPointsSelection(group, 4));
  EXPECT_TRUE(SetObjectPointsSelection(group, 2));
  EXPECT_TRUE(SetObjectPointsSelection(group, 1));
  EXPECT_TRUE(IsObjectFullySelected(group));
}

TEST_F(SelectionTest, PointModesLockAndMark) {
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  OutlinePoint* p = wall->firstPoint;
  SetPointSelection(p, 7, true);  // unselected: no mark
  EXPECT_EQ(p->mark, 0);
  EXPECT_TRUE(Marks().empty());
  SetPointSelection(p, 1, true);
  SetPointSelection(p, 7, true);  // erased and drawn anew
  EXPECT_EQ(p->mark, 1);
  EXPECT_EQ(p->selected, 1);
  EXPECT_EQ(Marks().size(), 3u);
  SetPointSelection(p, 5, true);  // deselected and locked
  EXPECT_EQ(p->selected, 0);
  EXPECT_EQ(p->selectable, 0);
  SetPointSelection(p, 1, true);
  EXPECT_EQ(p->selected, 0);
  SetPointSelection(p, 4, false);
  SetPointSelection(p, 3, false);
  EXPECT_EQ(p->selected, 1);
}

TEST_F(SelectionTest, MarkModesActOnlyOnSelectedObjects) {
  ActiveToolId = 7000;
  ObjectRecord* plant = Shown(ObjectKind::Plant, {{0, 0, 0}});
  EXPECT_FALSE(SetObjectPointsSelection(plant, 7));
  EXPECT_EQ(plant->firstPoint->mark, 0);
  SelectPlanObject(plant, 1, false);
  EXPECT_TRUE(SetObjectPointsSelection(plant, 7));
  EXPECT_EQ(plant->firstPoint->mark, 1);
  EXPECT_TRUE(SetObjectPointsSelection(plant, 8));
  EXPECT_EQ(plant->firstPoint->mark, 0);
}

TEST_F(SelectionTest, DerivedSelectionOfTrees) {
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* door = Child(wall, ObjectKind::Door, {{10, 0, 0}, {40, 0, 0}});
  ObjectRecord* group = Shown(ObjectKind::Group, {});
  ObjectRecord* member = Child(group, ObjectKind::Plant, {{0, 0, 0}});
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}});
  ObjectRecord* skylight = Child(roof, ObjectKind::Skylight, {{10, 0, 10}, {20, 0, 20}});
  door->firstPoint->selected = 1;
  member->firstPoint->selected = 1;
  skylight->firstPoint->selected = 1;
  EXPECT_FALSE(IsObjectSelected(wall));
  EXPECT_TRUE(HasSelectedChildPoint(wall));
  EXPECT_TRUE(IsObjectSelected(group));
  EXPECT_FALSE(IsObjectSelected(roof));
  PlanDragMoved = 1;
  EXPECT_TRUE(IsObjectSelected(roof));
  EXPECT_TRUE(FindSelectedPart(wall));
  EXPECT_EQ(LastSelectedPart, door);
  EXPECT_FALSE(IsObjectFullySelected(group) && IsObjectFullySelected(wall));
}

TEST_F(SelectionTest, RoofKeepsSkylightsWhenSelectedAndClearsThemWhenDeselected) {
  ActiveToolId = 7000;
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}});
  ObjectRecord* kept = Child(roof, ObjectKind::Skylight, {{10, 0, 10}, {20, 0, 20}});
  ObjectRecord* other = Child(roof, ObjectKind::Skylight, {{30, 0, 30}, {40, 0, 40}});
  SelectPlanObject(kept, 1, false);
  SelectPlanObject(roof, 1, true);
  EXPECT_TRUE(AllPointsSelected(roof));
  EXPECT_TRUE(AllPointsSelected(kept));
  EXPECT_FALSE(HasSelectedPoint(other));
  SelectPlanObject(roof, 2, true);
  EXPECT_EQ(CountSelected(roof), 0);
}

TEST_F(SelectionTest, DoorsResetTheRememberedStyleAndRedrawTheirOutline) {
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* door = Child(wall, ObjectKind::Door, {{10, 0, 0}, {40, 0, 0}});
  RememberedOpeningStyle[0] = RememberedOpeningStyle[1] = 3;
  SelectObjectPoints(door, 1, true);
  EXPECT_EQ(RememberedOpeningStyle[0], -1);
  EXPECT_EQ(RememberedOpeningStyle[1], -1);
  ASSERT_FALSE(Marks().empty());
  EXPECT_EQ(Marks().back(), door);  // two handles, then the outline
  EXPECT_EQ(Marks().size(), 3u);
}

TEST_F(SelectionTest, ListSelectionSkipsHiddenOrInactiveFloorsAndDeselectsAll) {
  ObjectRecord* a = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  LayerRecord* second = floor()->next;
  ASSERT_NE(second, nullptr);
  ObjectRecord* b = Make(ObjectKind::Wall, {{0, 0, 0}, {10, 0, 0}}, 0, false);
  AppendObjectToLayer(b, second);
  second->shown = 1;
  second->active = 0;
  SetListSelection(design()->firstFloor, 1, true);
  EXPECT_TRUE(AllPointsSelected(a));
  EXPECT_FALSE(HasSelectedPoint(b));
  SetListSelection(design()->firstFloor, 2, true);
  EXPECT_FALSE(HasSelectedPoint(a));
}

TEST_F(SelectionTest, MarqueeTakesWallPointsInsideAndWholeObjectsOnly) {
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  ObjectRecord* plant = Shown(ObjectKind::Plant, {{150, 0, 0}, {170, 0, 20}});
  ObjectRecord* text = Shown(ObjectKind::Multigon, {{10, 0, 40}, {20, 0, 50}});
  const RECT half{-10, -10, 160, 60};  // over the first two wall points and half the plant
  SelectLayersInRect(design()->firstFloor, &half, 1, false);
  EXPECT_EQ(CountSelected(wall), 2);
  EXPECT_EQ(PointAtIndex(wall, 2)->selected, 0);
  EXPECT_FALSE(IsObjectSelected(plant));
  EXPECT_TRUE(IsObjectSelected(text));
}

TEST_F(SelectionTest, ClickSelectionFollowsTheTool) {
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  ObjectRecord* group = Shown(ObjectKind::Group, {});
  ObjectRecord* member = Child(group, ObjectKind::Multigon, {{0, 0, 0}, {5, 0, 5}});
  ActiveToolId = 200;
  SelectForCurrentTool(wall->firstPoint, wall, 1, true);
  EXPECT_EQ(CountSelected(wall), 1);  // the clicked point alone
  SelectForCurrentTool(member->firstPoint, member, 1, true);
  EXPECT_TRUE(IsObjectFullySelected(group));  // members go through their group
  SelectEdgeForCurrentTool(PointAtIndex(wall, 1), PointAtIndex(wall, 2), wall, 1, true);
  EXPECT_EQ(CountSelected(wall), 3);
  ActiveToolId = -1;
  SelectForCurrentTool(wall->firstPoint, wall, 2, true);
  EXPECT_EQ(CountSelected(wall), 3);
}

TEST_F(SelectionTest, ToolAcceptsPointsByKind) {
  struct Case {
    int16_t kind;
    int32_t subtype;
    int32_t kindValue;
    bool accepts;
  } cases[] = {
      {ObjectKind::Wall, 0, 0, true},     {ObjectKind::Roof, 0, 0, true},   {ObjectKind::Dormer, 0, 0, true},
      {ObjectKind::Plant, 0, 0, false},   {ObjectKind::Group, 0, 0, false}, {ObjectKind::Skylight, 0, 0, false},
      {ObjectKind::Detail, 3, 0, false},  {ObjectKind::Detail, 3, 1, true}, {ObjectKind::Detail, 6, 0, true},
  };
  for (const Case& c : cases) {
    ObjectRecord* o = Make(c.kind, {{0, 0, 0}}, 0, false);
    o->subtype = c.subtype;
    o->kindValue = c.kindValue;
    EXPECT_EQ(ToolAcceptsObject(200, o), c.accepts) << c.kind << "/" << c.subtype;
    EXPECT_TRUE(ToolAcceptsObject(0, o));
    FreeObject(o);
  }
}

TEST_F(SelectionTest, FindMatchingSelectedObject) {
  ObjectRecord* a = Shown(ObjectKind::Wall, {{0, 0, 0}, {10, 0, 0}}, 0);
  ObjectRecord* b = Shown(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  b->material1 = 7;
  SetSelectedRecursive(a, 1);
  SetSelectedRecursive(b, 1);
  EXPECT_EQ(FindMatchingSelectedObject(-1, -1, -1, b), a);
  EXPECT_EQ(FindMatchingSelectedObject(-1, -1, -1, a), b);
  EXPECT_EQ(FindMatchingSelectedObject(ObjectKind::Floor, -1, 8, a), nullptr);
  EXPECT_EQ(FindMatchingSelectedObject(ObjectKind::Floor, -1, 7, a), b);
  EXPECT_EQ(FindMatchingSelectedObject(-1, -1, -1, nullptr), nullptr);
}

// ----- the Ctrl filter -----

struct FilterCase {
  const char* what;
  bool ctrl;
  int32_t tickedBox;  // 0: none ticked
  int32_t tool;
  int16_t kind;
  int32_t subtype;
  bool passes;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.what; }

class SelectionFilterTable : public SelectionTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SelectionFilterTable, Predicate) {
  const FilterCase& c = GetParam();
  CtrlDown() = c.ctrl;
  if (c.tickedBox) *SelectionFilterFlag(c.tickedBox) = 1;
  ActiveToolId = c.tool;
  ObjectRecord* o = Shown(c.kind, {{0, 0, 0}, {10, 0, 0}});
  o->subtype = c.subtype;
  EXPECT_EQ(ObjectPassesSelectionFilter(o), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionFilterTable,
    ::testing::Values(FilterCase{"wall, nothing ticked", true, 0, 200, ObjectKind::Wall, 0, false},
                      FilterCase{"unnamed kind passes", true, 0, 200, ObjectKind::OpenPolyline, 0, true},
                      FilterCase{"without Ctrl", false, 0, 200, ObjectKind::Wall, 0, true},
                      FilterCase{"walls ticked", true, 100, 200, ObjectKind::Wall, 0, true},
                      FilterCase{"another tool", true, 0, 7000, ObjectKind::Wall, 0, true},
                      FilterCase{"deck cutout is a deck", true, 136, 200, ObjectKind::FloorCutout, 51, true},
                      FilterCase{"floor cutout", true, 136, 200, ObjectKind::FloorCutout, 0, false},
                      FilterCase{"fixture by subtype", true, 129, 200, ObjectKind::WallFixture, 90, true},
                      FilterCase{"unlisted fixture", true, 0, 200, ObjectKind::WallFixture, 5, true}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SelectionTest, FilterJudgesAttachmentsByThemselvesAndTheRestByTheirOutermostGroup) {
  CtrlDown() = true;
  *SelectionFilterFlag(124) = 1;  // roofs
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}});
  ObjectRecord* skylight = Child(roof, ObjectKind::Skylight, {{10, 0, 10}, {20, 0, 20}});
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* door = Child(wall, ObjectKind::Door, {{10, 0, 0}, {40, 0, 0}});
  EXPECT_TRUE(ObjectPassesSelectionFilter(skylight));
  EXPECT_FALSE(ObjectPassesSelectionFilter(door));
  SelectionFilterBypass = 1;
  EXPECT_TRUE(ObjectPassesSelectionFilter(door));
  SelectionFilterBypass = 0;
  // A shown-object selection asks the filter.
  SelectShownObject(wall, 1, false, PlanFloor);
  EXPECT_FALSE(HasSelectedPoint(wall));
  SelectShownObject(roof, 1, false, PlanFloor);
  EXPECT_TRUE(HasSelectedPoint(roof));
}

TEST_F(SelectionTest, SelectAllUnderTheBypassTakesEveryShownObjectDespiteCtrl) {
  ActiveToolId = 200;
  CtrlDown() = true;
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* hidden = Shown(ObjectKind::Plant, {{0, 0, 0}});
  hidden->planCategories = PlanLandscape;  // not among the visible plans
  SelectionFilterBypass = 1;
  SelectAllShownObjects(design()->firstFloor, 1, false);
  SelectionFilterBypass = 0;
  EXPECT_TRUE(AllPointsSelected(wall));
  EXPECT_FALSE(HasSelectedPoint(hidden));
}

// Select All on the roofing plan took the walls the plan shows under its roofs (with their
// doors and windows), so that Delete removed them with the roof. It takes what the current plan
// works on: the roofing plan its roofs and skylights, the electrical plan the fixtures in a wall
// but not the wall, the floor plan the walls (an exterior wall of the first floor carries the
// foundation's bit) and their openings but not a retaining wall of the landscape plan.
TEST_F(SelectionTest, SelectAllTakesWhatTheCurrentPlanWorksOn) {
  ActiveToolId = 200;
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* exterior = Shown(ObjectKind::Wall, {{0, 0, 50}, {100, 0, 50}});
  exterior->planCategories = PlanFoundation;
  exterior->subtype = kSubtypeExteriorWall;
  ObjectRecord* retaining = Shown(ObjectKind::Wall, {{0, 0, 90}, {100, 0, 90}});
  retaining->planCategories = PlanLandscape;
  ObjectRecord* window = Child(wall, ObjectKind::Window, {{10, 0, 0}, {30, 0, 0}});
  ObjectRecord* receptacle = Child(wall, ObjectKind::WallFixture, {{50, 0, 0}, {52, 0, 0}});
  receptacle->planCategories = PlanElectrical;
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{-10, 0, -10}, {110, 0, -10}, {110, 0, 110}, {-10, 0, 110}}, 1);
  roof->planCategories = PlanRoofing;
  ObjectRecord* skylight = Child(roof, ObjectKind::Skylight, {{20, 0, 20}, {40, 0, 40}});
  skylight->planCategories = PlanRoofing;
  ObjectRecord* stairs = Shown(ObjectKind::Staircase, {{60, 0, 20}, {60, 0, 80}});
  const std::vector<ObjectRecord*> all = {wall, exterior, retaining, window, receptacle, roof, skylight, stairs};
  struct Case {
    const char* plan;
    uint32_t visible, current;
    std::vector<ObjectRecord*> taken;
  } cases[] = {
      {"roofing", 0x112, PlanRoofing, {roof, skylight}},
      {"floor", 0x10E, PlanFloor, {wall, exterior, window, receptacle, stairs}},
      {"electrical", 0x106, PlanElectrical, {receptacle}},
      {"foundation", 0x101, PlanFoundation, {exterior}},
      {"landscape", 0x182, PlanLandscape, {retaining}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    settings()->visiblePlans = c.visible;
    settings()->currentPlan = c.current;
    SelectAllCurrentPlanObjects(design()->firstFloor, 1, false);
    for (ObjectRecord* o : all) {
      const bool taken = std::find(c.taken.begin(), c.taken.end(), o) != c.taken.end();
      EXPECT_EQ(HasSelectedPoint(o), taken) << "kind " << o->kind;
    }
    SetListSelection(design()->firstFloor, 2, false);
  }
}

// A restored snapshot or another floor chosen could leave selected what the plan does not show or
// a floor that is not worked on, and the next Delete removed it unseen.
TEST_F(SelectionTest, WhatIsNotShownIsDeselected) {
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* receptacle = Child(wall, ObjectKind::WallFixture, {{50, 0, 0}, {52, 0, 0}});
  receptacle->planCategories = PlanElectrical;
  ObjectRecord* plant = Shown(ObjectKind::Plant, {{0, 0, 0}});
  plant->planCategories = PlanLandscape;
  LayerRecord* other = CreateLayer("Second Floor", 1, 0, nullptr);
  AppendLayer(other);
  ObjectRecord* upstairs = Make(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}}, 0, false);
  upstairs->planCategories = PlanFloor;
  AppendObjectToLayer(upstairs, other);
  settings()->visiblePlans = 0x112;  // the roofing plan: walls shown, fixtures and plants not
  for (ObjectRecord* o : {wall, receptacle, plant, upstairs}) SetSelectedRecursive(o, 1);
  DeselectWhatIsNotShown();
  EXPECT_TRUE(AllPointsSelected(wall));
  EXPECT_FALSE(HasSelectedPoint(receptacle));
  EXPECT_FALSE(HasSelectedPoint(plant));
  EXPECT_FALSE(HasSelectedPoint(upstairs));
}

TEST_F(SelectionTest, MarqueeOverPartOfARoofTakesOnlyTheSkylightsWhollyInside) {
  ActiveToolId = 7000;
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{0, 0, 0}, {200, 0, 0}, {200, 0, 200}, {0, 0, 200}}, 1);
  ObjectRecord* inside = Child(roof, ObjectKind::Skylight, {{20, 0, 20}, {40, 0, 40}});
  ObjectRecord* across = Child(roof, ObjectKind::Skylight, {{90, 0, 20}, {130, 0, 40}});
  const RECT part{0, 0, 100, 100};
  SelectLayersInRect(design()->firstFloor, &part, 1, false);
  EXPECT_FALSE(HasSelectedPoint(roof));
  EXPECT_TRUE(AllPointsSelected(inside));
  EXPECT_FALSE(HasSelectedPoint(across));
  const RECT all{-10, -10, 300, 300};
  SelectLayersInRect(design()->firstFloor, &all, 1, false);
  EXPECT_TRUE(AllPointsSelected(roof));
}

TEST_F(SelectionTest, FilterBoxesAreThe49DialogBoxes) {
  EXPECT_EQ(SelectionFilterFlag(116), nullptr);
  EXPECT_EQ(SelectionFilterFlag(117), nullptr);
  EXPECT_EQ(SelectionFilterFlag(151), nullptr);
  EXPECT_EQ(SelectionFilterFlag(100), &SelectionFilterFlags[0]);
  EXPECT_EQ(SelectionFilterFlag(118), &SelectionFilterFlags[16]);
  EXPECT_EQ(SelectionFilterFlag(150), &SelectionFilterFlags[kFilterBoxCount - 1]);
}

TEST_F(SelectionTest, FilterDialogStoresTheTickedBoxesAndIsPlacedOverTheAnchor) {
  ASSERT_EQ(kSelectionFilterBoxes[16].id, 118);
  for (const SelectionFilterBox& box : kSelectionFilterBoxes) ASSERT_NE(SelectionFilterFlag(box.id), nullptr);
  StoreSelectionFilterChoice([](int32_t id, void*) { return id == 100 || id == 124; }, nullptr);
  int32_t on = 0;
  for (uint8_t f : SelectionFilterFlags) on += f;
  EXPECT_EQ(on, 2);
  EXPECT_EQ(*SelectionFilterFlag(124), 1);
  StoreSelectionFilterChoice(nullptr, nullptr);  // nothing to read: nothing changes
  EXPECT_EQ(*SelectionFilterFlag(100), 1);
  const POINT anchored = SelectionFilterDialogOrigin(RECT{40, 500, 200, 520}, SIZE{300, 200}, SIZE{1000, 800});
  EXPECT_EQ(anchored.x, 40);
  EXPECT_EQ(anchored.y, 300);
  const POINT centred = SelectionFilterDialogOrigin(RECT{}, SIZE{300, 200}, SIZE{1000, 800});
  EXPECT_EQ(centred.x, 350);
  EXPECT_EQ(centred.y, 300);
}

}  // namespace

// A walk over every object of a floor asks the key once, and judges as a query per object does.
TEST_F(SelectionTest, AWalkAsksTheKeyOnceAndJudgesAsBefore) {
  static int queries = 0;
  queries = 0;
  SelectionFilterKeyDown = [] {
    ++queries;
    return CtrlDown();
  };
  CtrlDown() = true;
  ActiveToolId = 200;
  *SelectionFilterFlag(100) = 1;  // walls pass, floors do not
  std::vector<ObjectRecord*> walls, floors;
  for (int i = 0; i < 20; ++i) {
    walls.push_back(Shown(ObjectKind::Wall, {{0, 0, float(i)}, {10, 0, float(i)}}, 0));
    floors.push_back(Shown(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
  }
  SelectShownLayerObjects(design()->workingFloor, 1, false);
  EXPECT_EQ(queries, 1);
  for (size_t i = 0; i < walls.size(); ++i) {
    EXPECT_TRUE(walls[i]->firstPoint->selected) << i;
    EXPECT_FALSE(floors[i]->firstPoint->selected) << i;
  }
  // Outside a walk the key is asked each time.
  EXPECT_FALSE(ObjectPassesSelectionFilter(floors[0]));
  EXPECT_FALSE(ObjectPassesSelectionFilter(floors[1]));
  EXPECT_EQ(queries, 3);
}

// A hit test's walk under the wall tool, whose hits the key never decides, does not ask it: every
// ask lets the program's input in, and a wall drag's moves asked it twice each.
TEST_F(SelectionTest, AWalkWhoseObjectsTheKeyDoesNotDecideDoesNotAskIt) {
  static int asked;
  SelectionFilterKeyDown = [] { return ++asked < 0; };
  for (int i = 0; i < 20; ++i) Shown(ObjectKind::Wall, {{0, 0, 10.0f * i}, {100, 0, 10.0f * i}}, 0);
  struct Case {
    int32_t tool;
    int asks;
  };
  for (const Case& c : {Case{7050, 0}, Case{200, 1}}) {
    ActiveToolId = c.tool;
    asked = 0;
    bool hit = false;
    ClickFloors(50, 50, &hit);
    EXPECT_TRUE(hit) << c.tool;
    EXPECT_EQ(asked, c.asks) << c.tool;
  }
}

namespace {

// What the plan reaches, for select-all, a click and a band, under the whole-design reach and
// under the deck plan's reach.
struct ReachCase {
  const char* name;
  int16_t kind;
  int32_t subtype;
  uint32_t plans;
  bool wholeDesign;
  bool deckPlan;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class PlanReachTable : public SelectionTest, public ::testing::WithParamInterface<std::tuple<ReachCase, bool>> {};

TEST_P(PlanReachTable, SelectAllClickAndBand) {
  const auto& [c, deckReach] = GetParam();
  ProgramProfile profile = CurrentProgramProfile();
  profile.model.planReach = deckReach ? IsDeckPlanObject : nullptr;
  ScopedProgramProfile scoped(profile);
  settings()->visiblePlans = PlanFloor | PlanDeck;
  // A cabinet-like group of pieces beside the object under test, so every case also shows the
  // pieces are left alone by the deck plan's reach.
  ObjectRecord* cabinet = Shown(ObjectKind::Group, {});
  Child(cabinet, ObjectKind::Plant, {{500, 0, 500}});
  ObjectRecord* o = Shown(c.kind, {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, 1);
  o->subtype = c.subtype;
  o->planCategories = c.plans;
  const bool expected = deckReach ? c.deckPlan : c.wholeDesign;

  SelectionFilterBypass = 1;  // as Select All does
  SelectAllShownObjects(design()->firstFloor, 1, false);
  SelectionFilterBypass = 0;
  EXPECT_EQ(HasSelectedPoint(o), expected) << c.name;
  EXPECT_EQ(CountSelected(cabinet) > 0, !deckReach) << c.name;

  // Deselecting everything clears whatever was selected, reached or not.
  SelectPlanObject(cabinet, 1, false);
  SetListSelection(design()->firstFloor, 2, false);
  EXPECT_EQ(CountSelected(o) + CountSelected(cabinet), 0) << c.name;

  EXPECT_EQ(ObjectPassesSelectionFilter(o), expected) << c.name;
  // The snap's all-objects flag lets every object through.
  PlanReachAllObjects = true;
  EXPECT_TRUE(ObjectPassesSelectionFilter(o)) << c.name;
  PlanReachAllObjects = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanReachTable,
    ::testing::Combine(
        ::testing::Values(ReachCase{"wall", ObjectKind::Wall, 0, PlanFloor, true, false},
                          ReachCase{"deck", ObjectKind::Deck, 0, PlanDeck, true, true},
                          ReachCase{"steps", ObjectKind::Steps, 0, PlanDeck, true, true},
                          ReachCase{"deck cut-out", ObjectKind::FloorCutout, 51, PlanDeck, true, true},
                          ReachCase{"floor cut-out", ObjectKind::FloorCutout, 0, PlanFloor, true, false},
                          ReachCase{"deck-plan stair", ObjectKind::Staircase, 0, PlanDeck, true, true},
                          ReachCase{"floor-plan stair", ObjectKind::Staircase, 0, PlanFloor, true, false},
                          ReachCase{"deck-plan railing", ObjectKind::Railing, 0, PlanDeck, true, true},
                          ReachCase{"railing of two plans", ObjectKind::Railing, 0, PlanDeck | PlanFloor, true,
                                    false}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ReachCase, bool>>& info) {
      return "case" + std::to_string(info.index);
    });

}  // namespace
