// Carcassa's two per-object dispatchers against the engine's: the facing angle a rotation gives a
// cabinet group, which children an operation reaches, what a delete rebuilds, the fill colour
// operation, the relative elevation edit, and the 3D rebuild after a terrain transform.
#include "apps/carcassa/engine/object_operations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "apps/carcassa/program/carcassa_program.h"
#include "core/program/builder_steps.h"
#include "core/kinds/cabinet_record.h"
#include "core/geometry/flip.h"
#include "core/program/model_events.h"
#include "core/records/operation_dispatch.h"
#include "core/program/program_profile.h"
#include "core/testing/object_fixture.h"
#include "core/geometry/transforms.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

class CabinetOperationsTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    settings()->viewOrientation = 2;
    events_ = TheModelEvents();
    TheModelEvents().objectsChanged = [](ObjectRecord* o, uint32_t what) { Changes().push_back({o, what}); };
    Changes().clear();
  }
  void TearDown() override {
    TheModelEvents() = events_;
    ObjectTest::TearDown();
  }
  struct Change {
    ObjectRecord* object;
    uint32_t what;
  };
  static std::vector<Change>& Changes() {
    static std::vector<Change> changes;
    return changes;
  }
  static void Operate(bool cabinet, ObjectRecord* o, int32_t operation, const void* operand) {
    if (cabinet) ApplyOperationToObjectForCabinet(o, true, operation, operand);
    else ApplyOperationToObject(o, true, operation, operand);
  }
  static void SelectAll(ObjectRecord* o) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->selected = 1;
  }
  ScopedProgramProfile casarix_{CasarixProfile()};
  ModelEvents events_{};
};

// Each rotation adds its angle; only a result above 360 or below 0 is brought back, by one turn.
TEST_F(CabinetOperationsTest, RotationsTurnTheFacingAngle) {
  struct Case {
    float start;
    std::vector<float> turns;
    float facing;
  };
  const Case cases[] = {
      {315, {90, 90}, 135}, {270, {90}, 360}, {10, {-20}, 350}, {350, {5, 5, 5}, 5}, {0, {-90, -90}, 180},
  };
  for (const Case& c : cases) {
    for (bool cabinet : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.start << (cabinet ? ", Carcassa" : ", engine"));
      ObjectRecord* group = Make(ObjectKind::Group, {});
      group->subtype = kSubtypeCabinetGroup;
      auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
      SetCabinetField(*record, CabinetFloat::facingAngle, c.start);
      group->kindData = record;
      for (float degrees : c.turns) {
        TransformParams turn{};
        turn.scale[0] = turn.scale[1] = turn.scale[2] = 1;
        turn.angle = degrees / 57.2957795f;
        Operate(cabinet, group, kOperationRotate, &turn);
      }
      EXPECT_NEAR(GetCabinetField(*record, CabinetFloat::facingAngle), c.facing, 1e-3);
      FreeObject(group);
    }
  }
}

// A flip reaches the members of a group of subtype 170 in Carcassa; the engine leaves them.
TEST_F(CabinetOperationsTest, OperationsReachEveryChild) {
  FlipCentre[0] = FlipCentre[1] = 0;
  for (bool cabinet : {false, true}) {
    SCOPED_TRACE(cabinet ? "Carcassa" : "engine");
    ObjectRecord* group = Make(ObjectKind::Group, {});
    group->subtype = 170;
    ObjectRecord* member = Make(ObjectKind::Detail, {{10, 0, 5}, {20, 0, 5}}, 0, false);
    member->layer = floor();
    AppendChildObject(member, group);
    SelectAll(member);
    Operate(cabinet, group, kFlipHorizontal, nullptr);
    EXPECT_EQ(member->firstPoint->position[0], cabinet ? -10.0f : 10.0f);
    FreeObject(group);
  }
}

// Deleting a wall's selected door rebuilds the wall in the engine; Carcassa only refreshes the
// wall's 3D model.
TEST_F(CabinetOperationsTest, ADeletedDoorLeavesItsWallUnbuilt) {
  static int rebuilds = 0;
  BuilderSteps saved = TheBuilderSteps();
  TheBuilderSteps().rebuildWall = [](ObjectRecord* wall) {
    ++rebuilds;
    return wall;
  };
  for (bool cabinet : {false, true}) {
    SCOPED_TRACE(cabinet ? "Carcassa" : "engine");
    rebuilds = 0;
    Changes().clear();
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
    ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 50);
    SelectAll(door);
    Operate(cabinet, wall, kOperationDelete, nullptr);
    EXPECT_EQ(wall->firstChild, nullptr);
    EXPECT_EQ(rebuilds, cabinet ? 0 : 1);
    bool refreshed = false;
    for (const Change& c : Changes()) refreshed |= c.object == wall && (c.what & kChangeUpdate3D);
    EXPECT_TRUE(refreshed);
    FreeObject(wall);
  }
  TheBuilderSteps() = saved;
}

// Operation 5134 gives a selected object and a door's parts the settings' fill colour in Carcassa;
// the engine has no such operation.
TEST_F(CabinetOperationsTest, FillColourOperation) {
  settings()->fillColour = RGB16{100, 200, 300};
  for (bool cabinet : {false, true}) {
    SCOPED_TRACE(cabinet ? "Carcassa" : "engine");
    ObjectRecord* detail = Make(ObjectKind::Detail, {{0, 0, 0}, {10, 0, 0}});
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
    ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 50);
    ObjectRecord* part = Make(ObjectKind::Floor, {{0, 0, 0}}, 0, false);
    Opening(door)->bodyParts = part;
    ObjectRecord* unselected = Make(ObjectKind::Detail, {{0, 0, 0}});
    for (ObjectRecord* o : {detail, door, part, unselected}) o->fillColour = RGB16{0, 0, 0};
    SelectAll(detail);
    SelectAll(door);
    for (ObjectRecord* o : {detail, door, unselected}) Operate(cabinet, o, kOperationFillColour, settings());
    const uint16_t expected = cabinet ? 100 : 0;
    EXPECT_EQ(detail->fillColour.red, expected);
    EXPECT_EQ(door->fillColour.red, expected);
    EXPECT_EQ(part->fillColour.red, expected);
    EXPECT_EQ(part->fillColour.blue, cabinet ? 300 : 0);
    EXPECT_EQ(unselected->fillColour.red, 0);
    FreeObject(detail);
    FreeObject(wall);
    FreeObject(unselected);
  }
}

// The relative elevation edit (5431) is the engine's alone; setting the elevation (5324) is shared.
TEST_F(CabinetOperationsTest, RelativeElevationEditIsAbsent) {
  EnteredElevation = 1.0f;  // feet
  for (bool cabinet : {false, true}) {
    SCOPED_TRACE(cabinet ? "Carcassa" : "engine");
    ObjectRecord* o = Make(ObjectKind::Detail, {{0, 0, 0}, {10, 0, 0}});
    o->elevation = 5.0f;
    SelectAll(o);
    if (cabinet) EXPECT_EQ(ApplyEditToObjectForCabinet(o, kEditChangeElevation, nullptr), 1);
    else ApplyEditToObject(o, kEditChangeElevation, nullptr);
    EXPECT_EQ(o->elevation, cabinet ? 5.0f : 17.0f);
    if (cabinet) ApplyEditToObjectForCabinet(o, kEditSetElevation, nullptr);
    else ApplyEditToObject(o, kEditSetElevation, nullptr);
    EXPECT_EQ(o->elevation, 12.0f);
    FreeObject(o);
  }
  EXPECT_EQ(ApplyEditToObjectForCabinet(nullptr, kEditSetElevation, nullptr), 0);
  EnteredElevation = 0.0f;
}

// Moving terrain, a sloped lot or a lot section rebuilds the whole 3D model in Carcassa; other
// kinds, and every kind in the engine, refresh the object alone.
TEST_F(CabinetOperationsTest, TerrainTransformsRebuildTheModel) {
  TransformParams move{};
  move.offset[0] = 5;
  move.scale[0] = move.scale[1] = move.scale[2] = 1;
  for (int16_t kind : {ObjectKind::Topography, ObjectKind::SlopeLot, ObjectKind::SlopeSection, ObjectKind::Detail}) {
    for (bool cabinet : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (cabinet ? ", Carcassa" : ", engine"));
      Changes().clear();
      ObjectRecord* o = Make(kind, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
      SelectAll(o);
      Operate(cabinet, o, kOperationMove, &move);
      EXPECT_EQ(o->firstPoint->position[0], 5.0f);
      bool whole = false;
      for (const Change& c : Changes()) whole |= !c.object && (c.what & kChangeRebuild3D);
      EXPECT_EQ(whole, cabinet && kind != ObjectKind::Detail);
      FreeObject(o);
    }
  }
}

}  // namespace
