/*
 * Runs numbered commands through the operation and edit dispatchers and checks what they leave in
 * objects, floors and settings. A fixture builds a small plan of selected and unselected shapes; a
 * test then changes the selection, sends a command from the first floor on or straight to one
 * object, and reads the records back. Several results come back in globals such as
 * OperationChangedFlag, TooManyGroups and MovedToFloor, so these are cleared before the command
 * whose effect is read. Tests that run a table of cases either rebuild the whole fixture or reset
 * the records in use between cases, so that one case's result does not feed the next.
 */
#include "core/records/operation_dispatch.h"

#include "core/kinds/opening_data.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/testing/inch_fixture.h"
#include "core/geometry/transforms.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// A selection spread over the first two floors: a selected shape on each, and an unselected
// shape on the first that nothing may touch. The floors carry names of the user's choosing.
class OperationTest : public InchObjectTest {
 protected:
  // The base SetUp comes first because the lines below write through settings() and design(). This
  // method is also called by hand inside some tests, so everything a case may change has to be set
  // here, the globals included: they outlive the fixture object, and a value from an earlier test
  // would otherwise be read as this one's result.
  void SetUp() override {
    InchObjectTest::SetUp();
    settings()->viewOrientation = 2;
    std::strcpy(design()->firstFloor->name, "Basement");
    std::strcpy(design()->firstFloor->next->name, "Ground");
    upper_ = design()->firstFloor->next;
    upper_->active = 1;
    lower_ = Shape(floor(), {{10, 0, 10}, {20, 0, 10}}, true);
    above_ = Shape(upper_, {{30, 0, 30}, {40, 0, 30}}, true);
    idle_ = Shape(floor(), {{50, 0, 50}, {60, 0, 50}}, false);
    OperationChangedFlag = 0;
    TooManyGroups = 0;
    GroupBeingBuilt = nullptr;
    FloatRefused = 0;
  }
  // The shape is put on its layer before it is selected, and the rebuild flag is cleared last,
  // after the steps that work on the object. ElevationMergeTestsTheRebuildFlag shows that a set
  // flag alone makes elevations count as different, so a shape left with it would upset the merge
  // tests.
  ObjectRecord* Shape(LayerRecord* layer, std::initializer_list<XYZ> points, bool selected) {
    ObjectRecord* o = Make(ObjectKind::Detail, points, 0, false);
    o->subtype = 1;
    AppendObjectToLayer(o, layer);
    if (selected) SelectPlanObject(o, 1, false);
    RecomputeObjectExtents(o);
    o->rebuild3D = 0;  // as after its 3D model was built
    return o;
  }
  // Only the first floor's record is handed over; reaching the second floor is the dispatcher's
  // work, and that is what the checks on above_ prove.
  void Apply(int32_t command, const void* argument) {
    ApplyOperationToLayers(design()->firstFloor, true, command, argument);
  }
  LayerRecord* upper_ = nullptr;
  ObjectRecord* lower_ = nullptr;
  ObjectRecord* above_ = nullptr;
  ObjectRecord* idle_ = nullptr;
};

// Value initialisation leaves the angle and the vertical offset at 0. It would leave the scales at
// 0 too, which is why they are set to 1 here. Move(0, 0) is therefore the neutral transform that
// the rotation cases add an angle to.
TransformParams Move(float dx, float dz) {
  TransformParams t{};
  t.offset[0] = dx;
  t.offset[2] = dz;
  t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
  return t;
}

TEST_F(OperationTest, EachOperationActsOnTheSelectionOfEveryFloor) {
  struct Case {
    const char* name;
    int32_t command;
    // A function and not a plain pointer, because some cases must write settings or FlipCentre
    // first, and that has to happen after the fixture was rebuilt for the case.
    std::function<const void*()> argument;
    XYZ lowerFirst;  // first point of the selected shape on the first floor afterwards
    XYZ aboveFirst;  // and on the second floor
  };
  // Static, so that the lambdas without captures can name these two and the pointers they return
  // stay valid while the command runs.
  static TransformParams move = Move(10, 3);
  static TransformParams quarter = [] {
    TransformParams t = Move(0, 0);
    // A quarter turn about the origin takes (x, z) to (z, -x): (10, 10) becomes (10, -10) and (30,
    // 30) becomes (30, -30).
    t.angle = 3.14159265f / 2;
    return t;
  }();
  const Case cases[] = {
      {"move", kOperationMove, [] { return &move; }, {20, 0, 13}, {40, 0, 33}},
      {"rotate", kOperationRotate, [] { return &quarter; }, {10, 0, -10}, {30, 0, -30}},
      {"nudge up, snap off, zoom 0.5",
       5036,
       [this] {
         // With snapping off the step depends on the zoom: at 0.5 the shape moves 2 plan units,
         // from z 10 to 8 and from 30 to 28.
         settings()->snapToGrid = 0;
         settings()->planZoom = 0.5f;
         return static_cast<const void*>(settings());
       },
       {10, 0, 8},
       {30, 0, 28}},
      {"nudge right, snap on, 1 inch",
       5039,
       [this] {
         // With snapping on the step is the snap increment. An inch is 2 plan units, so x goes
         // from 10 to 12 and from 30 to 32.
         settings()->snapToGrid = 1;
         settings()->snapIncrement[0] = 1;
         return static_cast<const void*>(settings());
       },
       {12, 0, 10},
       {32, 0, 30}},
      {"flip horizontal about 50",
       kFlipHorizontal,
       [] {
         // The flip takes its axis from this global and needs no argument. Mirroring gives 2 * 50
         // - x: 10 becomes 90, 30 becomes 70, and z stays.
         FlipCentre[0] = 50;
         return static_cast<const void*>(nullptr);
       },
       {90, 0, 10},
       {70, 0, 30}},
      {"snap to grid of 6 inches",
       kOperationSnapToGrid,
       [this] {
         // 6 inches are 12 plan units, so 10 goes to the nearest multiple, 12.
         settings()->snapToGrid = 1;
         settings()->snapIncrement[0] = settings()->snapIncrement[1] = 6;
         return static_cast<const void*>(nullptr);
       },
       {12, 0, 12},
       {24, 0, 24}},  // 30 is half-way between 24 and 36: the lower multiple
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already called SetUp once and will call TearDown once more at the
    // end, so this order keeps the calls paired. Each case gets fresh shapes at their starting
    // points, and lower_, above_ and idle_ point to the new ones.
    TearDown();
    SetUp();
    Apply(c.command, c.argument());
    const XYZ l = Positions(lower_)[0], a = Positions(above_)[0], i = Positions(idle_)[0];
    EXPECT_NEAR(l.x, c.lowerFirst.x, 1e-3);
    EXPECT_NEAR(l.z, c.lowerFirst.z, 1e-3);
    EXPECT_NEAR(a.x, c.aboveFirst.x, 1e-3);
    EXPECT_NEAR(a.z, c.aboveFirst.z, 1e-3);
    // Compared exactly, unlike the moved points: a coordinate that nothing wrote to has not even a
    // rounding error.
    EXPECT_EQ(i.x, 50);
    EXPECT_EQ(i.z, 50);
  }
}

TEST_F(OperationTest, AttributeAndMergeOperations) {
  const int32_t material = 2300;
  Apply(5224, &material);
  EXPECT_EQ(lower_->firstPoint->materials[0], 2300);
  EXPECT_EQ(above_->firstPoint->materials[0], 2300);
  EXPECT_EQ(idle_->firstPoint->materials[0], 0);

  // The first shape's 1.4 reads back as a line width of 1, and the 1.6 upstairs is enough to clear
  // the "same" mark. The pen styles were left alone and still agree.
  lower_->width = 1.4f;
  above_->width = 1.6f;
  CaptureDefaultObjectProperties(settings(), &settings()->defaultProperties);
  Apply(kOperationMergeProperties, settings());
  const CommonObjectProperties& r = settings()->defaultProperties;
  EXPECT_EQ(r.penStyleSame, 1);
  EXPECT_EQ(r.lineWidthSame, 0);
  EXPECT_EQ(r.lineWidth, 1);

  lower_->elevation = 48;
  above_->elevation = 96;
  GetWorkingElevationState(settings(), &settings()->elevationPane);
  Apply(kOperationMergeElevation, settings());
  EXPECT_EQ(settings()->elevationPane.same, 0);
  EXPECT_EQ(settings()->elevationPane.elevation, 48);  // the first merged value
  above_->elevation = 48;
  // The pane state is taken afresh before the second merge, so the outcome of the first, where 48
  // met 96, does not carry over into this comparison.
  GetWorkingElevationState(settings(), &settings()->elevationPane);
  Apply(kOperationMergeElevation, settings());
  EXPECT_EQ(settings()->elevationPane.same, 1);
}

// A text dimension and its label name each other; the label fields and the font reach the
// label through either of them, and neither partner reference is touched.
TEST_F(OperationTest, LabelFieldsAndFontLandInTheLabel) {
  // The label data is allocated zeroed, so any field that is not 0 later was written by a command.
  // The objects start unselected here; each case below selects the one it is about.
  auto linked = [this](int16_t kind, bool selected) {
    ObjectRecord* o = Make(kind, {{0, 0, 0}, {10, 0, 0}}, 0, false);
    o->kindData = std::calloc(1, sizeof(LinkedLabelData));
    AppendObjectToLayer(o, floor());
    if (selected) SelectPlanObject(o, 1, false);
    return o;
  };
  auto data = [](ObjectRecord* o) { return static_cast<LinkedLabelData*>(o->kindData); };
  ObjectRecord* dimension = linked(kKindTextDimension, false);
  ObjectRecord* label = linked(ObjectKind::Label, false);
  // A label without a partner that is never selected. It shows that a command follows the partner
  // reference and does not simply write to the labels on the floor.
  ObjectRecord* other = linked(ObjectKind::Label, false);
  data(dimension)->partner = label;
  data(label)->partner = dimension;
  SettingsFont font{};
  font.height = -14;
  font.weight = 700;
  std::strcpy(font.faceName, "Arial");
  // The commands receive these through const void*, so the compiler cannot check the types: the
  // two values must be two bytes wide and the style one byte.
  const int16_t first = 120, second = -7;
  const uint8_t style = 3;
  struct Case {
    const char* name;
    ObjectRecord* selected;
    int32_t command;
    const void* argument;
    // Always given the label's data, even when the dimension is the selected object, since the
    // label is where the fields must arrive.
    std::function<bool(const LinkedLabelData&)> took;
  };
  const Case cases[] = {
      {"first value", label, kOperationLabelValue1, &first,
       [](const LinkedLabelData& d) { return d.labelValue1 == 120; }},
      {"second value", label, kOperationLabelValue2, &second,
       [](const LinkedLabelData& d) { return d.labelValue2 == -7; }},
      {"style byte", label, kOperationLabelStyle, &style, [](const LinkedLabelData& d) { return d.labelStyle == 3; }},
      {"font on the label", label, kOperationTextFont, &font,
       [](const LinkedLabelData& d) { return d.font.height == -14 && std::strcmp(d.font.faceName, "Arial") == 0; }},
      {"font through the dimension", dimension, kOperationTextFont, &font,
       [](const LinkedLabelData& d) { return d.font.weight == 700; }},
      {"label value on the dimension is ignored", dimension, kOperationLabelValue1, &first,
       [](const LinkedLabelData& d) { return d.labelValue1 == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *data(label) = LinkedLabelData{dimension, {}, 0, 0, 0, {}};
    *data(dimension) = LinkedLabelData{label, {}, 0, 0, 0, {}};
    SelectPlanObject(c.selected, 1, false);
    Apply(c.command, c.argument);
    // Deselected again so that the next case reaches the label only through the object it names.
    // The last case depends on this: with the label still selected, its value would be written
    // after all.
    SelectPlanObject(c.selected, 2, false);
    EXPECT_TRUE(c.took(*data(label)));
    EXPECT_EQ(data(label)->partner, dimension);
    EXPECT_EQ(data(dimension)->partner, label);
    EXPECT_EQ(data(dimension)->labelValue1, 0);
    EXPECT_EQ(data(dimension)->font.height, 0);
    EXPECT_EQ(data(other)->labelValue1, 0);
    EXPECT_EQ(data(other)->font.weight, 0);
  }
}

TEST_F(OperationTest, ElevationMergeTestsTheRebuildFlag) {
  // Floating above the topography says nothing about the elevation; a pending rebuild does.
  struct Case {
    // The second case has equal elevations and still ends with same 0, because the pending rebuild
    // alone decides it.
    uint8_t floatFlag, rebuild;
    uint8_t same;
  } cases[] = {{1, 0, 1}, {0, 1, 0}};
  for (const Case& c : cases) {
    ElevationPaneState state;
    GetWorkingElevationState(settings(), &state);
    // State and shape both get elevation 0, so a difference in the result can come only from the
    // two flags.
    state.elevation = 0;
    lower_->floatFlag = c.floatFlag;
    lower_->rebuild3D = c.rebuild;
    lower_->elevation = 0;
    MergeElevationState(&state, lower_);
    EXPECT_EQ(state.same, c.same);
    EXPECT_EQ(state.first, 0);
  }
}

TEST_F(OperationTest, DoorsFlipTheirSwingAndCabinetsTurnWithinACircle) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  struct Case {
    // The swing is stored in radians; 57.2957795 is the number of degrees in one. A flip negates
    // it without wrapping, so 200 becomes -200 and not 160, and the larger swing also sets the
    // side value to 4 where 30 degrees leaves 0.
    float degrees, after;
    int16_t side;
  } cases[] = {{30, -30, 0}, {200, -200, 4}};
  for (const Case& c : cases) {
    ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 30);
    Opening(door)->swingOrOffset = c.degrees / 57.2957795f;
    ApplyOperationToObject(door, false, kFlipHorizontal, nullptr);
    EXPECT_NEAR(Opening(door)->swingOrOffset * 57.2957795f, c.after, 1e-3);
    EXPECT_EQ(Opening(door)->swingSideOrVFlip, c.side);
    EXPECT_EQ(OperationChangedFlag, 1);
  }

  ObjectRecord* cabinet = Make(ObjectKind::Group, {});
  cabinet->subtype = kSubtypeCabinetGroup;
  cabinet->kindData = std::calloc(1, sizeof(CabinetRecord));
  // The record's first float is the cabinet's angle in degrees, while the transform's angle is in
  // radians. 350 + 20 gives 370, which must come back as 10.
  const float angle = 350;
  std::memcpy(cabinet->kindData, &angle, sizeof angle);
  TransformParams t = Move(0, 0);
  t.angle = 20 / 57.2957795f;
  ApplyOperationToObject(cabinet, false, kOperationRotate, &t);
  float after;
  std::memcpy(&after, cabinet->kindData, sizeof after);
  EXPECT_NEAR(after, 10, 1e-3);

  // A plant moves round the centre but its outline is not turned.
  ObjectRecord* plant = Make(ObjectKind::Plant, {{18, 0, 0}, {22, 0, 0}, {22, 0, 4}, {18, 0, 4}}, 1);
  RecomputeObjectExtents(plant);
  SelectPlanObject(plant, 1, false);
  t.angle = 3.14159265f / 2;
  ApplyOperationToObject(plant, false, kOperationRotate, &t);
  const std::vector<XYZ> p = Positions(plant);
  // The middle of the outline, (20, 2), turns to (2, -20). The first corner keeps its offset of
  // (-2, -2) from it and lands on (0, -22). Had the corner itself been turned, it would be at (0,
  // -18).
  EXPECT_NEAR(p[0].x, 0, 1e-3);
  EXPECT_NEAR(p[0].z, -22, 1e-3);
  EXPECT_NEAR(p[2].x - p[0].x, 4, 1e-3);
  EXPECT_NEAR(p[2].z - p[0].z, 4, 1e-3);
}

TEST_F(OperationTest, GroupCountStopsAfterTwentyFiveNestedGroups) {
  ObjectRecord* top = Make(ObjectKind::Group, {});
  ObjectRecord* inner = top;
  // Adds 25 groups inside the top one, 26 in all, which is one more than the limit and so enough
  // to raise TooManyGroups.
  for (int i = 1; i < 26; ++i) {
    ObjectRecord* g = Make(ObjectKind::Group, {}, 0, false);
    AppendChildObject(g, inner);
    inner = g;
  }
  ObjectRecord* leaf = Make(ObjectKind::Detail, {{0, 0, 0}}, 0, false);
  AppendChildObject(leaf, inner);
  SelectPlanObject(top, 1, false);
  SelectPlanObject(above_, 2, false);
  Apply(kOperationCountGroups, nullptr);
  EXPECT_EQ(GroupCounter, 26);
  EXPECT_EQ(TooManyGroups, 1);
}

TEST_F(OperationTest, EditCommandsOverEveryFloor) {
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"move to the floor plan", 5336,
       [this] {
         EXPECT_EQ(lower_->planCategories, 2);
         EXPECT_EQ(above_->planCategories, 2);
         EXPECT_NE(idle_->planCategories, 2);
       }},
      {"set elevation of 2 feet", kEditSetElevation,
       [this] {
         // The elevation is entered in feet and stored in inches: 2 * 12 = 24.
         EXPECT_EQ(lower_->elevation, 24);
         EXPECT_EQ(above_->elevation, 24);
         EXPECT_EQ(idle_->elevation, 0);
       }},
      {"change elevation by 2 feet", kEditChangeElevation,
       [this] {
         // Here the entry is added to the 5 that the loop sets beforehand: 5 + 24 = 29.
         EXPECT_EQ(lower_->elevation, 29);
         EXPECT_EQ(above_->elevation, 29);
       }},
      {"float above the topography", kEditFloat,
       [this] {
         EXPECT_EQ(lower_->floatFlag, 1);
         EXPECT_EQ(above_->floatFlag, 1);
         EXPECT_EQ(FloatRefused, 0);
       }},
      {"group", kEditGroup,
       [this] {
         // SetUp cleared the pointer, so a group found here was made by this case. It holds the
         // selected shapes of both floors, and the first floor's count stays 2 because the group
         // takes the place of lower_.
         ASSERT_NE(GroupBeingBuilt, nullptr);
         EXPECT_EQ(CountObjectList(GroupBeingBuilt->firstChild), 2);
         EXPECT_EQ(CountOnFloor(), 2);  // the idle shape and the new group
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    EnteredElevation = 2;
    lower_->elevation = above_->elevation = 5;
    if (c.command == kEditSetElevation) lower_->elevation = above_->elevation = 0;
    ApplyEditToLayers(design()->firstFloor, c.command, nullptr);
    c.check();
  }
}

TEST_F(OperationTest, DuplicatesAreMadeOneFromAnotherAndNotCopiedAgain) {
  SelectPlanObject(above_, 2, false);
  SelectPlanObject(idle_, 2, false);
  DuplicateArgument a{6, 0, 3};  // 6 inches: 12 plan units
  ApplyEditToLayers(design()->firstFloor, kEditDuplicate, &a);
  // The two original shapes and three copies. If the walk over the floor also duplicated the
  // copies it had just appended, there would be more.
  ASSERT_EQ(CountOnFloor(), 5);
  // The copies follow lower_ and idle_ in the list, at indexes 2 to 4. Each is 12 units on from
  // the one before, so their first points are at x = 22, 34 and 46.
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(FloorObject(1 + i)->firstPoint->position[0], 10 + 12 * i, 1e-3);
}

TEST_F(OperationTest, WallsMoveToTheFloorAboveByPlace) {
  SelectPlanObject(lower_, 2, false);
  SelectPlanObject(above_, 2, false);
  floor()->floorHeight = 108;
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  wall->planCategories = 1;
  SelectPlanObject(wall, 1, false);
  ApplyEditToLayers(design()->firstFloor, kEditMoveToFloorAbove, nullptr);
  EXPECT_EQ(wall->layer, upper_);
  EXPECT_EQ(wall->planCategories, 2);
  // The wall gets the height of the floor it left as its elevation. It also loses its selection,
  // which is why it is selected again before the second transfer below.
  EXPECT_EQ(wall->elevation, 108);
  EXPECT_FALSE(IsObjectSelected(wall));

  // From the top floor there is no floor above: the wall stays.
  design()->workingFloor = upper_;
  // Finds the last floor of the list; when nothing follows upper_, the working floor set above
  // stands.
  for (LayerRecord* l = upper_->next; l; l = l->next) {
    if (l->next) continue;
    design()->workingFloor = l;
  }
  LayerRecord* top = design()->workingFloor;
  MoveObjectToLayer(wall, top);
  SelectPlanObject(wall, 1, false);
  TransferObjectToFloor(wall, kEditMoveToFloorAbove);
  EXPECT_EQ(wall->layer, top);
}

// The caller brings back the select tool and refreshes the properties pane after a floor move
// only when an object moved or was copied.
TEST_F(OperationTest, FloorMovesTellTheCallerWhetherAnObjectMoved) {
  design()->workingFloor = floor();
  struct Case {
    // The order matters: moving the selected shape takes it off this floor, so that case has to be
    // last.
    int32_t command;
    bool selected;
    uint8_t moved;
  } cases[] = {{kEditMoveToFloorAbove, false, 0}, {kEditCopyToFloorAbove, false, 0},
               {kEditCopyToFloorAbove, true, 1}, {kEditMoveToFloorAbove, true, 1}};
  for (const Case& c : cases) {
    SelectPlanObject(lower_, c.selected ? 1 : 2, false);
    // Cleared for each case, as a 1 left from the case before would hide a command that reports
    // nothing.
    MovedToFloor = 0;
    ApplyEditToLayer(floor(), c.command, nullptr);
    EXPECT_EQ(MovedToFloor, c.moved) << c.command << (c.selected ? " selected" : "");
  }
  EXPECT_EQ(lower_->layer, upper_);
  MovedToFloor = 0;
}

}  // namespace
