// The animator's operation and edit codes: what each does to a path with one of its two key
// points selected (and to the walls, stairs and groups it reaches), beside what the editor's own
// codes do to the same object; the rebuild by kind that follows each operation.
#include "apps/animator/engine/object_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/model/path_records.h"
#include "core/program/builder_steps.h"
#include "core/geometry/flip.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/kinds/opening_data.h"
#include "core/records/operation_dispatch.h"
#include "core/records/selection.h"
#include "core/testing/program_folder.h"
#include "core/testing/selection_fixture.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

// What the case makes under the animator's profile and then under the editor's.
template <typename Run>
auto UnderBothPrograms(Run run) {
  std::pair<decltype(run()), decltype(run())> made;
  {
    AsAnimator animator;
    made.first = run();
  }
  ScopedProgramProfile casarix(CasarixProfile());
  made.second = run();
  return made;
}

enum class Arg { None, Settings, Offset, Material, Short, Resize, Turn };

struct OperationCase {
  const char* name;
  int32_t code;
  bool edit;
  int16_t kind;
  Arg arg;
  float (*probe)(const ObjectRecord*);
  float animator;  // the probe after the animator's operation
  float editor;    // and after the editor's
  int32_t subtype = 0;
  int32_t groupId = 0;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

float FirstX(const ObjectRecord* o) { return o->firstPoint->position[0]; }
float SecondX(const ObjectRecord* o) { return o->firstPoint->next->position[0]; }
float FirstZ(const ObjectRecord* o) { return o->firstPoint->position[2]; }
float FirstMaterial(const ObjectRecord* o) { return float(o->firstPoint->materials[0]); }
float SecondMaterial(const ObjectRecord* o) { return float(o->firstPoint->materials[1]); }
float FirstHandle(const ObjectRecord* o) { return o->firstPoint->outHandle[0]; }
float PlanCategories(const ObjectRecord* o) { return float(o->planCategories); }
float Follows(const ObjectRecord* o) { return float(o->floatFlag); }
float FirstElevation(const ObjectRecord* o) { return o->firstPoint->elevation; }
float Elevation(const ObjectRecord* o) { return o->elevation; }
float FillStyle(const ObjectRecord* o) { return float(o->fillStyle); }
float PenRed(const ObjectRecord* o) { return float(o->penColour.red); }
float FillRed(const ObjectRecord* o) { return float(o->fillColour.red); }
float PenStyle(const ObjectRecord* o) { return float(o->penStyle); }
float Width(const ObjectRecord* o) { return o->width; }
float Selected(const ObjectRecord* o) { return float(o->firstPoint->selected); }
float Angle(const ObjectRecord* o) { return o->kindValues[0]; }
float SymbolAngle(const ObjectRecord* o) { return o->kindValues[4]; }

constexpr int16_t kPath = ObjectKind::AnimationPath;
constexpr int16_t kLightFixture = 146;

// The path runs from (10, 0, 20), selected, to (110, 0, 20); the flip centre is (50, 50), a
// screen pixel is half a plan point, the pen colour's red 1000 and the fill colour's 2000, and
// the elevation pane says 2 (24 inches); a resize doubles about the origin and a turn is a quarter
// about the origin.
constexpr OperationCase kOperationCases[] = {
    {"NudgeRightMovesTheSelectedKeyPoint", kCmdEditNudgeRight, false, kPath, Arg::Settings, FirstX, 10.5f, 10.5f},
    {"NudgeLeft", kCmdEditNudgeLeft, false, kPath, Arg::Settings, FirstX, 9.5f, 9.5f},
    {"NudgeUp", kCmdEditNudgeUp, false, kPath, Arg::Settings, FirstZ, 19.5f, 19.5f},
    {"NudgeDown", kCmdEditNudgeDown, false, kPath, Arg::Settings, FirstZ, 20.5f, 20.5f},
    {"NudgeLeavesTheOtherKeyPoint", kCmdEditNudgeRight, false, kPath, Arg::Settings, SecondX, 110, 110},
    // The animator mirrors the selected points alone; the editor flips the whole object.
    {"MirrorTheSelectedKeyPoint", kFlipHorizontal, false, kPath, Arg::None, FirstX, 90, 90},
    {"MirrorLeavesTheOtherKeyPoint", kFlipHorizontal, false, kPath, Arg::None, SecondX, 110, 110},
    {"MirrorADoorsSelectedPoint", kFlipHorizontal, false, ObjectKind::Door, Arg::None, FirstX, 90, 10},
    {"MirrorVerticallyLeavesTheOtherKeyPoint", kFlipVertical, false, kPath, Arg::None, SecondX, 110, 110},
    {"MoveTheSelectedKeyPoint", kOperationMove, false, kPath, Arg::Offset, FirstX, 15, 15},
    {"MoveLeavesTheOtherKeyPoint", kOperationMove, false, kPath, Arg::Offset, SecondX, 110, 110},
    {"MoveTheEntirePlan", kOperationMovePlan, false, kPath, Arg::Offset, SecondX, 115, 115},
    {"FlipTheEntirePlan", kFlipPlanHorizontal, false, kPath, Arg::None, SecondX, -110, -110},
    {"FirstMaterial", 5224, false, kPath, Arg::Material, FirstMaterial, 7, 7},
    {"SecondMaterial", 5225, false, kPath, Arg::Material, SecondMaterial, 7, 7},
    {"ClearCurveHandles", kCmdEditClearCurveHandles, false, kPath, Arg::None, FirstHandle, 0, 0},
    {"UnsmoothTheSelectedKeyPoint", kCmdEditUnsmooth, false, kPath, Arg::None, FirstHandle, 0, 0},
    {"PenStyleOfADetail", 5065, false, ObjectKind::Detail, Arg::Settings, PenStyle, 2, 2, 1},
    {"PenColour", kOperationPenColour, false, kPath, Arg::Settings, PenRed, 1000, 1000},
    // The editor has no fill colour operation; the animator has.
    {"FillColour", kOperationFillColour, false, kPath, Arg::Settings, FillRed, 2000, 65535},
    // The editor's line weight (5066) is not one of the animator's codes.
    {"NoLineWeight", kCmdDesignLineWeight, false, ObjectKind::Detail, Arg::Settings, Width, 0, 3, 1},
    {"SelectObject", 8001, false, kPath, Arg::None, [](const ObjectRecord* o) { return float(o->firstPoint->next->selected); }, 1, 1},
    // Edits.
    {"MoveToPlanFoundation", kCmdEditMoveToFoundation, true, kPath, Arg::None, PlanCategories, 1, 1},
    {"MoveToPlanLandscape", kCmdEditMoveToLandscape, true, kPath, Arg::None, PlanCategories, 128, 128},
    {"MoveToPlanElectrical", kCmdEditMoveToElectrical, true, kPath, Arg::None, PlanCategories, 4, 4},
    {"MoveToPlanDetail", kCmdEditMoveToDetail, true, kPath, Arg::None, PlanCategories, 256, 256},
    // The animator's selected key points take the elevation; the editor's path takes it whole.
    {"SetElevationOfTheSelectedKeyPoints", kEditSetElevation, true, kPath, Arg::None, FirstElevation, 24, 0},
    {"SetElevationLeavesThePath", kEditSetElevation, true, kPath, Arg::None, Elevation, 0, 24},
    // The relative elevation change is the editor's alone.
    {"NoRelativeElevation", kEditChangeElevation, true, kPath, Arg::None, Elevation, 0, 24},
    {"APathFollowsTheTerrain", kEditFloat, true, kPath, Arg::None, Follows, 1, 1},
    // Only walls and cabinet groups refuse to follow the terrain in the animator.
    {"AStaircaseFollowsTheTerrain", kEditFloat, true, ObjectKind::Staircase, Arg::None, Follows, 1, 0},
    {"AWallNeverFollowsTheTerrain", kEditFloat, true, ObjectKind::Wall, Arg::None, Follows, 0, 0},
    {"BringToFrontKeepsTheSelection", kEditBringToFront, true, kPath, Arg::None, Selected, 1, 0},
    {"SendToBackKeepsTheSelection", kEditSendToBack, true, kPath, Arg::None, Selected, 1, 0},
    // The animator resizes wall accessories and the members of symbol groups; the editor leaves
    // them to their wall and their symbol.
    {"ResizeAWallAccessory", kOperationResize, false, ObjectKind::WallAccessory, Arg::Resize, FirstX, 20, 10},
    {"ResizeASymbolGroup", kOperationResize, false, ObjectKind::Group, Arg::Resize, FirstX, 20, 10, 0, 7},
    {"ResizeAPath", kOperationResize, false, kPath, Arg::Resize, FirstX, 20, 20},
    {"NoResizeOfAPlant", kOperationResize, false, ObjectKind::Plant, Arg::Resize, FirstX, 10, 10},
    {"NoResizeOfAPlanText", kOperationResize, false, ObjectKind::Text, Arg::Resize, FirstX, 10, 10},
    {"NoResizeOfADoor", kOperationResize, false, ObjectKind::Door, Arg::Resize, FirstX, 10, 10},
    {"NoResizeOfAPier", kOperationResize, false, ObjectKind::FoundationPier, Arg::Resize, FirstX, 10, 10},
    // Wall accessories move and flip with the plan as any object in the animator.
    {"MoveAWallAccessory", kOperationMove, false, ObjectKind::WallAccessory, Arg::Offset, FirstX, 15, 10},
    {"NoMoveOfAWallFixture", kOperationMove, false, ObjectKind::WallFixture, Arg::Offset, FirstX, 10, 10},
    {"FlipThePlanWithAWallAccessory", kFlipPlanHorizontal, false, ObjectKind::WallAccessory, Arg::None, SecondX, -110, 110},
    {"FlipThePlanLeavesAWindow", kFlipPlanHorizontal, false, ObjectKind::Window, Arg::None, SecondX, 110, 110},
    // A turn adds its angle to a fixture's in both; a symbol group keeps its own in the animator.
    {"TurnALightFixture", kOperationRotate, false, kLightFixture, Arg::Turn, Angle, 90, 90},
    {"TurnASymbolGroup", kOperationRotate, false, ObjectKind::Group, Arg::Turn, SymbolAngle, 0, 90, 0, 7},
    {"TurnTheEntirePlanWithALightFixture", kOperationRotatePlan, false, kLightFixture, Arg::Turn, Angle, 90, 90},
    // A code of neither program does nothing.
    {"AnUnknownCode", 4999, false, kPath, Arg::Settings, FirstX, 10, 10},
};

class AnimatorOperationCodes : public SelectionTest, public ::testing::WithParamInterface<OperationCase> {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    settings()->snapToGrid = 0;
    settings()->planZoom = 2.0f;
    settings()->ForegroundColor = {1000, 0, 0};
    settings()->fillColour = {2000, 0, 0};
    FlipCentre[0] = FlipCentre[1] = 50.0f;
    EnteredElevation = 2.0f;
    FloatRefused = 0;
  }
  void TearDown() override {
    FlipCentre[0] = FlipCentre[1] = 0.0f;
    EnteredElevation = 0.0f;
    FloatRefused = 0;
    SelectionTest::TearDown();
  }

  float Run(const OperationCase& c) {
    ObjectRecord* o = Shown(c.kind, {{10, 0, 20}, {110, 0, 20}});
    o->subtype = c.subtype;
    o->groupId = c.groupId;
    o->width = 0.0f;
    o->firstPoint->outHandle[0] = 4.0f;
    settings()->penStyle = 2;
    settings()->lineWidth = 3.0f;
    o->firstPoint->selected = 1;
    TransformParams offset{};
    offset.offset[0] = 5.0f;
    offset.scale[0] = offset.scale[1] = offset.scale[2] = 1.0f;
    TransformParams resize = offset, turn = offset;
    resize.offset[0] = turn.offset[0] = 0.0f;
    resize.scale[0] = resize.scale[2] = 2.0f;
    turn.angle = 3.14159265f / 2;
    const int32_t material = 7;
    const int16_t style = 3;
    const void* argument = nullptr;
    switch (c.arg) {
      case Arg::Settings: argument = settings(); break;
      case Arg::Offset: argument = &offset; break;
      case Arg::Material: argument = &material; break;
      case Arg::Short: argument = &style; break;
      case Arg::Resize: argument = &resize; break;
      case Arg::Turn: argument = &turn; break;
      case Arg::None: break;
    }
    if (c.edit) ApplyEditToLayers(design()->firstFloor, c.code, argument);
    else ApplyOperationToLayers(design()->firstFloor, true, c.code, argument);
    const float value = c.probe(o);
    FreeObject(o);
    return value;
  }

  ScopedProgramFolder folder_;
};

TEST_P(AnimatorOperationCodes, ChangeTheObjectAsEachProgramDoes) {
  const OperationCase& c = GetParam();
  const auto [animator, editor] = UnderBothPrograms([&] { return Run(c); });
  EXPECT_NEAR(animator, c.animator, 1e-3f) << "the animator";
  EXPECT_NEAR(editor, c.editor, 1e-3f) << "the editor";
}

INSTANTIATE_TEST_SUITE_P(Codes, AnimatorOperationCodes, ::testing::ValuesIn(kOperationCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string& Built() {
  static std::string built;
  return built;
}

struct RebuildCase {
  const char* name;
  int16_t kind;
  int32_t code;
  const char* animator;  // the builders run, and "view" for a rebuild of the whole 3D view
  const char* editor;
  int16_t child = 0;  // a child of that kind hangs on the object
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }

// A move of points (6000), a nudge (5039), a snap (5015) and a resize (6001) of a selected object.
constexpr RebuildCase kRebuildCases[] = {
    {"WallMoved", ObjectKind::Wall, kOperationMove, "wall fit ", "wall fit "},
    {"FloorNudged", ObjectKind::Floor, kCmdEditNudgeRight, "floor ", "floor "},
    {"SlabSnapped", ObjectKind::Slab, kOperationSnapToGrid, "floor ", "floor "},
    {"RoofMoved", ObjectKind::Roof, kOperationMove, "roof ", "roof "},
    {"StaircaseNudged", ObjectKind::Staircase, kCmdEditNudgeRight, "stairs ", "stairs "},
    {"DeckResized", ObjectKind::Deck, kOperationResize, "deck ", "deck "},
    {"ExcavationMoved", ObjectKind::Excavation, kOperationMove, "excavation ", "excavation "},
    // Snapping and resizing never reshape the ground: excavations and the ground are left alone.
    {"ExcavationSnapped", ObjectKind::Excavation, kOperationSnapToGrid, "", "excavation "},
    {"ExcavationResized", ObjectKind::Excavation, kOperationResize, "", "excavation "},
    {"GroundNudged", ObjectKind::Topography, kCmdEditNudgeRight, "view ", ""},
    {"SlopeLotMoved", ObjectKind::SlopeLot, kOperationMove, "view ", ""},
    {"GroundSnapped", ObjectKind::Topography, kOperationSnapToGrid, "", ""},
    // Custom ceilings are rebuilt after a move of points alone in the animator, after any
    // operation in the editor.
    {"CustomCeilingMoved", ObjectKind::CustomCeiling, kOperationMove, "ceiling ", "ceiling "},
    {"CustomCeilingNudged", ObjectKind::CustomCeiling, kCmdEditNudgeRight, "", "ceiling "},
    {"PathNudged", ObjectKind::AnimationPath, kCmdEditNudgeRight, "", ""},
    // A door on a deck turned by a flip of the entire plan: the deck is rebuilt once for its
    // own flip; the editor rebuilds it again for the door.
    {"DeckWithADoorFlippedWithThePlan", ObjectKind::Deck, kFlipPlanHorizontal, "deck ", "deck deck ",
     ObjectKind::Door},
    // A door on a wall refits the wall in both.
    {"WallWithADoorFlippedWithThePlan", ObjectKind::Wall, kFlipPlanHorizontal, "wall fit fit ", "wall fit fit ",
     ObjectKind::Door},
};

class AnimatorRebuildRows : public SelectionTest, public ::testing::WithParamInterface<RebuildCase> {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    saved_ = TheBuilderSteps();
    savedEvents_ = TheModelEvents();
    BuilderSteps& b = TheBuilderSteps();
    b.rebuildWall = [](ObjectRecord* w) { Built() += "wall "; return w; };
    b.fitWallAttachments = [](ObjectRecord*) { Built() += "fit "; return 0; };
    b.rebuildFloor = [](ObjectRecord*) { Built() += "floor "; };
    b.rebuildRoof = [](ObjectRecord*) { Built() += "roof "; };
    b.rebuildStaircase = [](ObjectRecord*) { Built() += "stairs "; };
    b.rebuildDeck = [](ObjectRecord*) { Built() += "deck "; };
    b.rebuildExcavation = [](ObjectRecord*) { Built() += "excavation "; };
    b.rebuildCustomCeiling = [](ObjectRecord*) { Built() += "ceiling "; };
    TheModelEvents().objectsChanged = [](ObjectRecord* o, uint32_t what) {
      if (!o && (what & kChangeRebuild3D)) Built() += "view ";
    };
    settings()->snapToGrid = 0;
    settings()->planZoom = 1.0f;
  }
  void TearDown() override {
    TheBuilderSteps() = saved_;
    TheModelEvents() = savedEvents_;
    SelectionTest::TearDown();
  }
  std::string Run(const RebuildCase& c) {
    ObjectRecord* o = Shown(c.kind, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
    if (c.child) Child(o, c.child, {{10, 0, 0}, {20, 0, 0}});
    SelectPlanObject(o, 1, false);
    TransformParams t{};
    t.offset[0] = 5.0f;
    t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
    t.newCorner[0] = t.newCorner[2] = 200.0f;
    t.oldCorner[0] = t.oldCorner[2] = 100.0f;
    const bool transform = c.code == kOperationMove || c.code == kOperationResize;
    Built().clear();
    ApplyOperationToLayers(design()->firstFloor, true, c.code, transform ? static_cast<const void*>(&t) : settings());
    FreeObject(o);
    return Built();
  }

  ScopedProgramFolder folder_;
  BuilderSteps saved_{};
  ModelEvents savedEvents_{};
};

TEST_P(AnimatorRebuildRows, RebuildTheKindAsEachProgramDoes) {
  const RebuildCase& c = GetParam();
  const auto [animator, editor] = UnderBothPrograms([&] { return Run(c); });
  EXPECT_EQ(animator, c.animator) << "the animator";
  EXPECT_EQ(editor, c.editor) << "the editor";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnimatorRebuildRows, ::testing::ValuesIn(kRebuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A design read rebuilds each object as it is read (a plain rebuild, no operation). The animator's
// rows kept custom ceilings for a move of points alone, so the ceilings of a received design or of
// a design file it opened stayed without their planes and shells and never showed in its 3D view:
// read, they are built in both programs; the ground is still left to the rebuild after reading.
class AnimatorPlainRebuild : public AnimatorRebuildRows {};
TEST_F(AnimatorPlainRebuild, ADesignReadBuildsItsCustomCeilings) {
  struct Case {
    int16_t kind;
    const char *animator, *editor;
  } cases[] = {
      {ObjectKind::CustomCeiling, "ceiling ", "ceiling "},
      {ObjectKind::Excavation, "excavation ", "excavation "},
      {ObjectKind::Topography, "", ""},
      {ObjectKind::AnimationPath, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto [animator, editor] = UnderBothPrograms([&] {
      ObjectRecord* o = Shown(c.kind, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
      Built().clear();
      RebuildGeneratedParts(o);
      FreeObject(o);
      return Built();
    });
    EXPECT_EQ(animator, c.animator) << "the animator";
    EXPECT_EQ(editor, c.editor) << "the editor";
  }
}

class AnimatorEdits : public SelectionTest {
 protected:
  void TearDown() override {
    GroupBeingBuilt = nullptr;
    GroupCounter = 0;
    TooManyGroups = 0;
    EnteredElevation = 0.0f;
    SelectionTest::TearDown();
  }
  ScopedProgramFolder folder_;
  AsAnimator animator_;
};

// Groups nested 26 deep under one top-level object reach the limit; 25 under each of two
// top-level objects do not, as the count starts again at each.
TEST_F(AnimatorEdits, TheGroupLimitCountsEachTopLevelObjectAlone) {
  auto nest = [&](int depth) {
    ObjectRecord* g = Shown(ObjectKind::Group, {});
    for (int i = 1; i < depth; ++i) g = Child(g, ObjectKind::Group, {});
  };
  nest(25);
  nest(25);
  ApplyOperationToLayers(design()->firstFloor, false, kOperationCountGroups, nullptr);
  EXPECT_EQ(TooManyGroups, 0);
  EXPECT_EQ(GroupCounter, 25);
  nest(26);
  ApplyOperationToLayers(design()->firstFloor, false, kOperationCountGroups, nullptr);
  EXPECT_EQ(TooManyGroups, 1);
}

// The group that Group makes belongs to the plans the design shows (the editor's: the current
// plan alone), so that a grouped path stays in sight.
TEST_F(AnimatorEdits, TheNewGroupTakesTheVisiblePlans) {
  settings()->visiblePlans = PlanFloor | PlanElectrical;
  settings()->currentPlan = PlanElectrical;
  ObjectRecord* path = Shown(ObjectKind::AnimationPath, {{0, 0, 0}, {100, 0, 0}});
  SelectPlanObject(path, 1, false);
  ApplyEditToLayers(design()->firstFloor, kEditGroup, nullptr);
  ASSERT_NE(GroupBeingBuilt, nullptr);
  EXPECT_EQ(path->parent, GroupBeingBuilt);
  EXPECT_EQ(GroupBeingBuilt->planCategories, int32_t(PlanFloor | PlanElectrical));
}

// A plant grown by a step repaints the plan in the animator (the editor's waits for the next
// repaint), never below its smallest size.
TEST_F(AnimatorEdits, GrowingAPlantRepaintsThePlan) {
  ModelEvents kept = TheModelEvents();
  static int repaints;
  repaints = 0;
  TheModelEvents().objectsChanged = [](ObjectRecord*, uint32_t what) { repaints += (what & kChangeRepaintPlan) != 0; };
  ObjectRecord* plant = Shown(ObjectKind::Plant, {{0, 0, 0}});
  plant->age = 2.0f;
  SelectPlanObject(plant, 1, false);
  const int32_t steps = -5;
  ApplyOperationToLayers(design()->firstFloor, true, 5261, &steps);
  EXPECT_FLOAT_EQ(plant->age, 1.0f);
  EXPECT_EQ(repaints, 1);
  {
    ScopedProgramProfile casarix(CasarixProfile());
    ApplyOperationToLayers(design()->firstFloor, true, 5261, &steps);
  }
  EXPECT_EQ(repaints, 1);
  TheModelEvents() = kept;
}

// A nudge of a key point shows its new view: the camera stands at the moved point with the key
// point's pitch, eye height, sun and style, and the path's followed heading is recomputed. The
// editor's nudge leaves the view alone.
TEST_F(AnimatorEdits, ANudgeShowsTheKeyPointsView) {
  settings()->snapToGrid = 0;
  settings()->planZoom = 1.0f;
  ObjectRecord* path = Shown(ObjectKind::AnimationPath, {{10, 0, 20}, {110, 0, 20}});
  OutlinePoint* key = path->firstPoint->next;
  KeyPointFields* k = KeyPointFieldsOf(key);
  ASSERT_NE(k, nullptr);
  k->viewPitch = 12;
  k->sunAngle = 40.0f;
  k->renderStyle = 6;
  k->followPath = 1;
  key->elevation = 60.0f;
  key->selected = 1;
  SetKeyPointHeading(key, 1.0f);
  ApplyOperationToLayers(design()->firstFloor, true, kCmdEditNudgeRight, settings());
  EXPECT_FLOAT_EQ(settings()->walkViewerX, 111.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerZ, 20.0f);
  EXPECT_FLOAT_EQ(settings()->walkPitch, -12.0f);
  EXPECT_FLOAT_EQ(settings()->OverheadAngle, 40.0f);
  EXPECT_EQ(settings()->RenderStyle, 6);
  EXPECT_EQ(settings()->seeThrough, 1);
  EXPECT_FLOAT_EQ(settings()->eyeElevation, DesignToPlanPoints(60.0f, settings(), 0));
  EXPECT_NE(KeyPointHeading(key), 1.0f);
  EXPECT_NEAR(settings()->walkHeading, KeyPointHeading(key) * 180.0f / 3.14159265f - 90.0f, 1e-3f);
  ScopedProgramProfile casarix(CasarixProfile());
  settings()->walkViewerX = 0.0f;
  ApplyOperationToLayers(design()->firstFloor, true, kCmdEditNudgeRight, settings());
  EXPECT_FLOAT_EQ(key->position[0], 112.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerX, 0.0f);
}

// Setting the elevation of a wall's selected segment gives it to a wholly selected door on the
// neighbouring segment too (in plan points); the editor's door keeps its own.
TEST_F(AnimatorEdits, SetElevationReachesTheWallsDoor) {
  for (bool animator : {true, false}) {
    ScopedProgramProfile program(animator ? DadarazaProfile() : CasarixProfile());
    ObjectRecord* wall = Shown(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    ObjectRecord* door = Child(wall, ObjectKind::Door, {{10, 0, 0}, {20, 0, 0}});
    auto* d = NewOpeningData(ObjectKind::Door, 0, 100.0f, 0, 0);
    ASSERT_NE(d, nullptr);
    d->hostPointA = wall->firstPoint;
    d->hostPointB = wall->firstPoint->next;
    door->kindData = d;
    for (OutlinePoint* p = door->firstPoint; p; p = p->next) p->selected = 1;
    wall->firstPoint->next->selected = 1;
    wall->firstPoint->next->next->selected = 1;
    EnteredElevation = 2.0f;
    ApplyEditToLayers(design()->firstFloor, kEditSetElevation, nullptr);
    EXPECT_FLOAT_EQ(wall->firstPoint->next->elevation, 24.0f);
    EXPECT_FLOAT_EQ(d->elevation, animator ? DesignToPlanPoints(24.0f, settings(), 0) : 0.0f)
        << (animator ? "the animator" : "the editor");
    FreeObject(wall);
  }
}

}  // namespace
