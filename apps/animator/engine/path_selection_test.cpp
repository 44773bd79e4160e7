// The animator's selection and hit tests: the floors' hit test, Select All and drag rectangles
// take its paths and the groups that hold one, never the design it was given (a press of the
// select tool looks past them: AnimatorDesignObjectTest); the delete and cut edits keep the export
// order of the paths that stay.
#include "apps/animator/engine/path_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/plan_drawing.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_redraw.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/plan_hits.h"
#include "core/testing/program_folder.h"
#include "core/testing/selection_fixture.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

class PathSelectionTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    ActiveToolId = 201;  // the animator's select tool
    // A wall along the top, a path below it, a group holding a path to the right, and a path
    // whose one edge is curved; canvas pixels are plan x and z.
    wall_ = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
    path_ = Shown(ObjectKind::AnimationPath, {{0, 0, 50}, {100, 0, 50}});
    group_ = Shown(ObjectKind::Group, {});
    grouped_ = Child(group_, ObjectKind::AnimationPath, {{200, 0, 0}, {300, 0, 0}});
    RecomputeObjectExtents(group_);
    curved_ = Shown(ObjectKind::AnimationPath, {{0, 0, 150}, {100, 0, 150}});
    curved_->firstPoint->outHandle[2] = -100;  // bulges 25 pixels up at its middle
    curved_->firstPoint->next->inHandle[2] = 100;
    RecomputeObjectExtents(curved_);
  }

  ToolDragState Click(LONG x, LONG y, bool* hit = nullptr) { return ClickFloors(x, y, hit); }
  // What the plan's select tool makes of the hit.
  void SelectHit(const ToolDragState& d, uint8_t mode) {
    if (d.edgeHit) SelectEdgeForCurrentToolForDadaraza(d.firstPoint, d.secondPoint, d.object, mode, false);
    else if (d.object) SelectForCurrentToolForDadaraza(d.firstPoint, d.object, mode, false);
  }
  int32_t SelectedEverywhere() const {
    int32_t n = 0;
    for (LayerRecord* l = design()->firstFloor; l; l = l->next)
      for (ObjectRecord* o = l->firstObject; o; o = o->next) n += CountSelected(o);
    return n;
  }

  ScopedProgramFolder folder_;
  ScopedProgramProfile profile_{DadarazaProfile()};
  ObjectRecord *wall_ = nullptr, *path_ = nullptr, *group_ = nullptr, *grouped_ = nullptr, *curved_ = nullptr;
};

enum Found { Nothing, Path, Grouped, Curved, Wall };

struct PathClick {
  const char* name;
  LONG x, y;
  int32_t tool;
  Found found;
  bool pointHit, edgeHit;
  int32_t selectedAfter;  // key points selected by the click
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const PathClick& c, std::ostream* os) { *os << c.name; }

// Regression (WallEdge, WallPoint): once the select tool learned the design's objects, the
// floors' hit test took them too. It reaches the paths alone; the select tool's press looks past
// them for the design's objects (AnimatorDesignObjectTest).
constexpr PathClick kPathClicks[] = {
    {"WallEdge", 50, 0, 201, Nothing, false, false, 0},
    {"WallPoint", 0, 0, 201, Nothing, false, false, 0},
    {"PathEdge", 50, 50, 201, Path, false, true, 2},
    {"PathKeyPoint", 100, 50, 201, Path, true, false, 1},
    {"BesideThePath", 50, 60, 201, Nothing, false, false, 0},
    {"GroupedPathEdge", 250, 0, 201, Grouped, false, true, 2},  // the group is taken whole
    {"CurvedEdge", 50, 125, 201, Curved, false, true, 2},
    {"CurvedEdgeUnderTheMarkerTool", 50, 125, kAnimatorPointMarkerTool, Nothing, false, false, 0},
    {"StraightEdgeUnderTheMarkerTool", 50, 50, kAnimatorPointMarkerTool, Path, false, true, 2},
    // The marker tool reports the edge, not the handle, and never tests children.
    {"KeyPointUnderTheMarkerTool", 99, 50, kAnimatorPointMarkerTool, Path, false, true, 2},
    {"GroupUnderTheMarkerTool", 250, 0, kAnimatorPointMarkerTool, Nothing, false, false, 0},
};

class PathClickTable : public PathSelectionTest, public ::testing::WithParamInterface<PathClick> {};

TEST_P(PathClickTable, HitAndSelection) {
  const PathClick& c = GetParam();
  ActiveToolId = c.tool;
  bool hit;
  const ToolDragState d = Click(c.x, c.y, &hit);
  ObjectRecord* expected[] = {nullptr, path_, grouped_, curved_, wall_};
  EXPECT_EQ(hit, c.found != Nothing);
  EXPECT_EQ(d.object, expected[c.found]);
  EXPECT_EQ(d.pointHit != 0, c.pointHit);
  EXPECT_EQ(d.edgeHit != 0, c.edgeHit);
  SelectHit(d, 1);
  EXPECT_EQ(SelectedEverywhere(), c.selectedAfter);
  EXPECT_EQ(CountSelected(wall_), c.found == Wall ? c.selectedAfter : 0);
}

INSTANTIATE_TEST_SUITE_P(Clicks, PathClickTable, ::testing::ValuesIn(kPathClicks),
                         [](const auto& info) { return std::string(info.param.name); });

// Shift-clicks toggle: the same key point twice is selected and then clear again, and the
// selection of the other points stays as it was.
TEST_F(PathSelectionTest, ShiftClicksToggleKeyPoints) {
  SelectHit(Click(0, 50), 1);
  ASSERT_EQ(path_->firstPoint->selected, 1);
  const ToolDragState second = Click(100, 50);
  SelectHit(second, 3);
  EXPECT_EQ(CountSelected(path_), 2);
  SelectHit(second, 3);
  EXPECT_EQ(CountSelected(path_), 1);
  EXPECT_EQ(path_->firstPoint->selected, 1);
}

// A selected group holding a path is grabbed by its box corners, in the editor's order.
TEST_F(PathSelectionTest, ASelectedPathGroupReportsItsBoxCorners) {
  SelectPlanObject(group_, 1, false);
  const ToolDragState d = Click(300, 0);
  EXPECT_EQ(d.boxHandleHit, 1);
  EXPECT_EQ(d.boxHandle, 2);  // (max x, min y, min z)
  EXPECT_EQ(d.object, group_);
}

// Select All takes every path's key points, on a floor the plan does not show too, and nothing
// of the received design.
TEST_F(PathSelectionTest, SelectAllTakesThePathsOnly) {
  LayerRecord* hidden = floor()->next ? floor()->next : floor()->prev;
  ASSERT_NE(hidden, nullptr);
  ObjectRecord* elsewhere = Shown(ObjectKind::AnimationPath, {{0, 0, 0}, {10, 0, 0}}, 0, false);
  AppendObjectToLayer(elsewhere, hidden);
  hidden->shown = 0;
  ObjectRecord* plant = Shown(ObjectKind::Plant, {{400, 0, 0}, {420, 0, 20}});
  SelectAllPaths();
  EXPECT_EQ(CountSelected(path_), 2);
  EXPECT_EQ(CountSelected(curved_), 2);
  EXPECT_EQ(CountSelected(elsewhere), 2);
  EXPECT_EQ(CountSelected(wall_), 0);
  EXPECT_EQ(CountSelected(plant), 0);
  EXPECT_EQ(CountSelected(group_), 0);  // a group is not a path
  EXPECT_EQ(SelectedKeyPoints().size(), 6u);
}

// Regression: once the select tool learned the design's objects, a rectangle took walls too (one
// drawn round the house on the second floor took the first floor's walls and stairs, which are
// not drawn there, and a rotation then turned both floors in Casarix). A rectangle takes the
// paths and path groups wholly inside it, and nothing of the design.
TEST_F(PathSelectionTest, RectanglesTakeWholePathsAndNothingElse) {
  const RECT topHalf{-10, -10, 320, 60};  // the wall, the path and the group; the curve only in part
  ObjectRecord* stairs = Shown(ObjectKind::Staircase, {{20, 0, 10}, {40, 0, 10}});
  LayerRecord* upstairs = floor()->next;
  ASSERT_NE(upstairs, nullptr);
  ObjectRecord* wallUpstairs = Shown(ObjectKind::Wall, {{10, 0, 20}, {60, 0, 20}}, 0, false);
  AppendObjectToLayer(wallUpstairs, upstairs);
  SelectLayersInRect(design()->firstFloor, &topHalf, 1, false);
  EXPECT_EQ(CountSelected(wall_), 0);
  EXPECT_EQ(CountSelected(stairs), 0);
  EXPECT_EQ(CountSelected(wallUpstairs), 0);
  EXPECT_EQ(CountSelected(path_), 2);
  EXPECT_EQ(CountSelected(group_), 2);
  EXPECT_EQ(CountSelected(curved_), 0);
  // A rectangle holding half of a path takes nothing of it.
  SetListSelectionForAddOns(design()->firstFloor, 2, false);
  const RECT half{-10, -10, 50, 60};
  SelectObjectsInRectForDadaraza(floor(), &half, 1, false);
  EXPECT_EQ(SelectedEverywhere(), 0);
}

// Under the editor's profile the same rectangle takes the wall's points.
TEST_F(PathSelectionTest, TheEditorKeepsItsOwnRules) {
  ScopedProgramProfile casarix(CasarixProfile());
  const RECT topHalf{-10, -10, 320, 60};
  SelectLayersInRect(design()->firstFloor, &topHalf, 1, false);
  EXPECT_EQ(CountSelected(wall_), 2);
  bool hit;
  EXPECT_EQ(Click(50, 0, &hit).object, wall_);
}

struct Accepts {
  int16_t kind, subtype;
  int32_t protectedDesign;
  bool animator, editor;
};

// Roofs are edited whole in the animator and skylights point by point; details by their flag.
TEST_F(PathSelectionTest, WhichKindsTheToolEditsPointByPoint) {
  constexpr Accepts kCases[] = {
      {ObjectKind::AnimationPath, 0, 0, true, true}, {ObjectKind::Roof, 0, 0, false, true},
      {ObjectKind::Skylight, 0, 0, true, false},     {ObjectKind::Plant, 0, 0, false, false},
      {ObjectKind::Detail, 6, 0, true, true},        {ObjectKind::Detail, 3, 0, false, false},
      {ObjectKind::Detail, 3, 1, true, true},
  };
  for (const Accepts& c : kCases) {
    ObjectRecord* o = Shown(c.kind, {{0, 0, 0}, {1, 0, 1}});
    o->subtype = c.subtype;
    o->kindValue = c.protectedDesign;
    EXPECT_EQ(ToolAcceptsObjectForAddOns(201, o), c.animator) << c.kind << "/" << c.subtype;
    ScopedProgramProfile casarix(CasarixProfile());
    EXPECT_EQ(ToolAcceptsObject(201, o), c.editor) << c.kind << "/" << c.subtype;
  }
}

// A wall counts as selected by its own points only, not by a door's.
TEST_F(PathSelectionTest, AWallIsNotSelectedByItsDoor) {
  ObjectRecord* door = Attach(wall_, ObjectKind::Door, 0, 30);
  SelectPlanObject(door, 1, false);
  ASSERT_TRUE(HasSelectedPart(door));
  EXPECT_FALSE(HasSelectedPart(wall_));
}

// Deleting or cutting a path closed the export-order gap before it knew whether the path went:
// a marked path that stays kept its order while the others moved up. The active paths that stay
// are numbered 0..n-1 again once the path is gone, and a marked path keeps its place.
struct OrderCase {
  const char* name;
  int32_t command;
  int removed;           // which of the three paths is selected
  bool removedActive;    // whether it plays
  bool marked;           // a marked point keeps it
  std::vector<int32_t> ordersAfter;  // the others', and the kept one's, in list order
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ExportOrderAfterRemoval : public PathSelectionTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ExportOrderAfterRemoval, TheActivePathsStayNumberedFromZero) {
  const OrderCase& c = GetParam();
  // Three paths of their own, without the fixture's.
  SetListSelectionForAddOns(design()->firstFloor, 2, false);
  for (ObjectRecord* o : {path_, curved_, group_}) FreeObject(o);
  std::vector<ObjectRecord*> paths;
  for (int i = 0; i < 3; ++i) {
    ObjectRecord* p = Shown(ObjectKind::AnimationPath, {{0, 0, 40.0f * i}, {50, 0, 40.0f * i}});
    PathFieldsOf(p)->exportActive = 1;
    PathFieldsOf(p)->exportOrder = i;
    paths.push_back(p);
  }
  ObjectRecord* target = paths[c.removed];
  if (!c.removedActive) {
    PathFieldsOf(target)->exportActive = 0;
    ActivePathsInPlayOrder();
  }
  SelectPlanObject(target, 1, false);
  if (c.marked) target->firstPoint->mark = 1;
  ApplyEditToLayers(design()->firstFloor, c.command, nullptr);
  std::vector<int32_t> orders;
  for (ObjectRecord* p : AnimationPathsOfDesign()) {
    if (PathFieldsOf(p)->exportActive) orders.push_back(PathFieldsOf(p)->exportOrder);
  }
  EXPECT_EQ(orders, c.ordersAfter);
}

const OrderCase kOrderCases[] = {
    {"DeleteTheMiddleActivePath", kOperationDelete, 1, true, false, {0, 1}},
    {"CutTheFirstActivePath", kOperationCut, 0, true, false, {0, 1}},
    {"DeleteAnInactivePath", kOperationDelete, 1, false, false, {0, 1}},
    {"AMarkedPathStaysInItsPlace", kOperationDelete, 1, true, true, {0, 1, 2}},
    {"AMarkedPathStaysOnCut", kOperationCut, 0, true, true, {0, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Removals, ExportOrderAfterRemoval, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::vector<std::pair<ObjectRecord*, uint32_t>>& Changes() {
  static std::vector<std::pair<ObjectRecord*, uint32_t>> changes;
  return changes;
}

class PathOperationsTest : public PathSelectionTest {
 protected:
  void SetUp() override {
    PathSelectionTest::SetUp();
    saved_ = TheModelEvents();
    Changes().clear();
    TheModelEvents().objectsChanged = [](ObjectRecord* o, uint32_t what) { Changes().push_back({o, what}); };
  }
  void TearDown() override {
    TheModelEvents() = saved_;
    PathSelectionTest::TearDown();
  }
  bool WholeViewRebuilt() const {
    for (const auto& [o, what] : Changes())
      if (!o && (what & kChangeRebuild3D)) return true;
    return false;
  }
  ModelEvents saved_{};
};

// A nudge moves the selected key points only, by one screen pixel without snapping, and reaches
// the path inside a group; the wall, unselected, stays.
TEST_F(PathOperationsTest, NudgesMoveTheSelectedKeyPoints) {
  settings()->snapToGrid = 0;
  settings()->planZoom = 2.0f;
  SetPointSelectionForDadaraza(path_->firstPoint, 1, false);
  SelectPlanObject(group_, 1, false);
  ApplyOperationToLayers(design()->firstFloor, true, kCmdEditNudgeRight, settings());
  EXPECT_FLOAT_EQ(path_->firstPoint->position[0], 0.5f);
  EXPECT_FLOAT_EQ(path_->firstPoint->next->position[0], 100.0f);
  EXPECT_FLOAT_EQ(grouped_->firstPoint->position[0], 200.5f);
  EXPECT_FLOAT_EQ(wall_->firstPoint->position[0], 0.0f);
  EXPECT_FALSE(WholeViewRebuilt());
}

// A transform of the ground rebuilds the whole 3D view in the animator, not in the editor.
TEST_F(PathOperationsTest, TheGroundRebuildsTheWholeView) {
  ObjectRecord* ground = Shown(ObjectKind::Topography, {{0, 0, 300}, {50, 0, 300}});
  SelectPlanObject(ground, 1, false);
  ApplyOperationToLayers(design()->firstFloor, true, kCmdEditNudgeRight, settings());
  EXPECT_TRUE(WholeViewRebuilt());
  Changes().clear();
  ScopedProgramProfile casarix(CasarixProfile());
  ApplyOperationToLayers(design()->firstFloor, true, kCmdEditNudgeRight, settings());
  EXPECT_FALSE(WholeViewRebuilt());
}

}  // namespace

namespace {

// The plan's draw filter takes a roof by its own points alone, as any object, in the animator; a
// grouped path is in a group object, a free one is not.
TEST_F(PathSelectionTest, TheDrawFilterAndGroupMembership) {
  ObjectRecord* roof = Shown(ObjectKind::Roof, {{400, 0, 0}, {500, 0, 0}, {500, 0, 100}});
  Child(roof, ObjectKind::Skylight, {{420, 0, 20}, {440, 0, 40}});
  SetPointSelectionForDadaraza(roof->firstChild->firstPoint, 1, false);
  SetPointSelectionForDadaraza(path_->firstPoint, 1, false);
  EXPECT_TRUE(ShouldDrawSelected(path_, kDrawSelectedOnly));
  EXPECT_TRUE(ShouldDrawSelected(roof, kDrawSelectedOnly));  // the editor: only while a drag moved
  EXPECT_FALSE(ShouldDrawSelected(wall_, kDrawSelectedOnly));
  EXPECT_TRUE(ShouldDrawSelected(wall_, kDrawAll));
  EXPECT_FALSE(ShouldDrawSelected(nullptr, kDrawAll));
  EXPECT_TRUE(IsInGroupObject(grouped_));
  EXPECT_FALSE(IsInGroupObject(path_));
  EXPECT_FALSE(IsInGroupObject(nullptr));
  ScopedProgramProfile casarix(CasarixProfile());
  EXPECT_FALSE(ShouldDrawObject(roof, kDrawSelectedOnly));
}

}  // namespace

namespace {

// The codes where the animator's operations part from the editor's, each run on a path with both
// key points selected under both profiles.
struct OperationCase {
  const char* name;
  int32_t code;
  int16_t curveTension;
  bool handlesAnimator, handlesEditor;      // the key points have curve handles afterwards
  bool selectedAnimator, selectedEditor;    // the path is still selected
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

const OperationCase kOperationCases[] = {
    {"SmoothWithTensionCurves", kCmdEditSmooth, 5, true, true, true, true},
    {"UnsmoothStraightens", kCmdEditUnsmooth, 5, false, false, true, true},
    {"BringToFrontKeepsTheSelection", kEditBringToFront, 5, true, true, true, false},
    {"SendToBackKeepsTheSelection", kEditSendToBack, 5, true, true, true, false},
};

class PathOperationTable : public PathOperationsTest, public ::testing::WithParamInterface<OperationCase> {
 protected:
  static bool HasHandles(const ObjectRecord* o) {
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      for (int i = 0; i < 3; ++i)
        if (p->inHandle[i] != 0 || p->outHandle[i] != 0) return true;
    return false;
  }
  // A path of three key points, bent so that a smooth gives it handles, all selected, with
  // handles of its own at the start.
  ObjectRecord* BentPath() {
    ObjectRecord* p = Shown(ObjectKind::AnimationPath, {{0, 0, 400}, {50, 0, 450}, {100, 0, 400}});
    for (OutlinePoint* k = p->firstPoint; k; k = k->next) k->outHandle[0] = 10, k->inHandle[0] = -10;
    SelectPlanObject(p, 1, false);
    return p;
  }
  void Run(int32_t code, ObjectRecord* p) {
    const bool edit = code == kEditBringToFront || code == kEditSendToBack;
    if (edit) ApplyEditToObject(p, code, nullptr);
    else ApplyOperationToObject(p, true, code, settings());
  }
};

TEST_P(PathOperationTable, AnimatorAndEditor) {
  const OperationCase& c = GetParam();
  settings()->curveTension = c.curveTension;
  ObjectRecord* mine = BentPath();
  Run(c.code, mine);
  EXPECT_EQ(HasHandles(mine), c.handlesAnimator);
  EXPECT_EQ(HasSelectedPart(mine), c.selectedAnimator);
  ScopedProgramProfile casarix(CasarixProfile());
  ObjectRecord* theirs = BentPath();
  Run(c.code, theirs);
  EXPECT_EQ(HasHandles(theirs), c.handlesEditor);
  EXPECT_EQ(IsObjectSelected(theirs), c.selectedEditor);
}

INSTANTIATE_TEST_SUITE_P(Codes, PathOperationTable, ::testing::ValuesIn(kOperationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Smooth rebuilds nothing in the animator; the editor rebuilds the kinds built from their curves.
TEST_F(PathOperationsTest, SmoothRebuildsNothing) {
  ObjectRecord* edging = Shown(ObjectKind::Edging, {{0, 0, 400}, {50, 0, 450}, {100, 0, 400}});
  SelectPlanObject(edging, 1, false);
  ApplyOperationToObject(edging, true, kCmdEditSmooth, settings());
  EXPECT_TRUE(Changes().empty());
  ScopedProgramProfile casarix(CasarixProfile());
  ApplyOperationToObject(edging, true, kCmdEditSmooth, settings());
  EXPECT_FALSE(Changes().empty());
}

}  // namespace
