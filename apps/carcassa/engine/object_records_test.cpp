// Carcassa's forms of the engine's object routines against the engine's own, under both
// programs' profiles: where a new object stands and its link id, and how many copies a sweep of
// an outline makes.
#include "apps/carcassa/engine/object_records.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "apps/carcassa/shell/carcassa_program.h"
#include "core/design.h"
#include "core/duplicate.h"
#include "core/layer.h"
#include "core/cabinet_record.h"
#include "core/flip.h"
#include "core/group.h"
#include "core/outline.h"
#include "core/testing/design_fixture.h"
#include "core/transforms.h"
#include "shell/casarix_profile.h"

namespace {

TEST(CabinetObjectRecordsTest, NewObjectsStandAtZeroWithoutALink) {
  ScopedActiveDesign design;
  ActiveSettings()->workingElevation = 24.0f;
  ScopedProgramProfile casarix(CasarixProfile());
  ObjectRecord* engine = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, ActiveDesign->workingFloor, nullptr);
  ObjectRecord* cabinet = CreateObjectForCabinet(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr,
                                                 nullptr, nullptr, nullptr, ActiveDesign->workingFloor, nullptr);
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(cabinet, nullptr);
  EXPECT_EQ(engine->elevation, 24.0f);
  EXPECT_EQ(engine->linkId, -1);
  EXPECT_EQ(cabinet->elevation, 0.0f);
  EXPECT_EQ(cabinet->linkId, 0);
  EXPECT_EQ(cabinet->objectId, engine->objectId + 1) << "the ids go on as the engine's";
  FreeObject(engine);
  FreeObject(cabinet);
}

// One copy of the first row per started quarter turn in Carcassa, four in the engine.
TEST(CabinetObjectRecordsTest, ASweepMakesOneCopyPerStartedQuarterTurn) {
  ScopedActiveDesign design;
  ActiveSettings()->viewOrientation = 2;
  ScopedProgramProfile casarix(CasarixProfile());
  struct Case {
    float degrees;
    int16_t cabinetRows, engineRows;
  };
  for (const Case& c : {Case{90, 2, 5}, Case{100, 3, 9}, Case{-270, 4, 13}, Case{360, 5, 17}}) {
    SCOPED_TRACE(c.degrees);
    for (bool cabinet : {true, false}) {
      ObjectRecord* o = CreateObject(ObjectKind::Detail, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, ActiveDesign->workingFloor, nullptr);
      const float a[3] = {10, 0, 0}, b[3] = {20, 0, 0};
      AppendOutlinePoint(CreatePointAt(a[0], a[1], a[2], 1), o);
      AppendOutlinePoint(CreatePointAt(b[0], b[1], b[2], 1), o);
      struct {
        PointDragTransform drag;
        float sweep;
      } arg{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0}, c.degrees / 57.2957795f};
      if (cabinet) SweepOutlineCopiesForCabinet(o, &arg.drag);
      else SweepOutlineCopies(o, &arg.drag);
      EXPECT_EQ(o->rows, cabinet ? c.cabinetRows : c.engineRows);
      EXPECT_NEAR(arg.drag.currentAngle * 57.2957795f, c.degrees, 1e-2);
      FreeObject(o);
    }
  }
}

// An add-on tool's group is never copied in Carcassa; the engine copies it while a group is
// edited. A cabinet group copies its record.
TEST(CabinetObjectRecordsTest, DuplicationRefusesToolGroupsAlways) {
  ScopedActiveDesign design;
  ScopedProgramProfile casarix(CasarixProfile());
  const auto group = [](int32_t groupId, int32_t subtype) {
    ObjectRecord* g = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, ActiveDesign->workingFloor, nullptr);
    g->groupId = groupId;
    g->subtype = subtype;
    AppendObjectToLayer(g, ActiveDesign->workingFloor);
    ObjectRecord* member = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, ActiveDesign->workingFloor, nullptr);
    AppendOutlinePoint(CreatePointAt(1, 0, 1, 1), member);
    AppendChildObject(member, g);
    return g;
  };
  ObjectRecord* tool = group(7, 0);
  struct Case {
    bool editing, cabinet, copied;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, false},
                        Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << (c.cabinet ? "Carcassa" : "engine") << (c.editing ? ", editing" : ""));
    GroupEditingMode = c.editing;
    for (ObjectRecord* o : {tool, tool->firstChild}) {
      ObjectRecord* copy = c.cabinet ? DuplicateObjectForCabinet(o, nullptr, nullptr, 0, 0, false, 5006)
                                     : DuplicateObject(o, nullptr, nullptr, 0, 0, false, 5006);
      EXPECT_EQ(copy != nullptr, c.copied);
      if (copy) FreeObject(copy);
    }
  }
  GroupEditingMode = 0;
  ObjectRecord* cabinet = group(0, kSubtypeCabinetGroup);
  auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
  SetCabinetField(*record, CabinetFloat::baseLength, 36);
  cabinet->kindData = record;
  ObjectRecord* copy = DuplicateObjectForCabinet(cabinet, nullptr, nullptr, 0, 0, false, 5006);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->kindData, nullptr);
  EXPECT_NE(copy->kindData, cabinet->kindData);
  EXPECT_EQ(GetCabinetField(*static_cast<CabinetRecord*>(copy->kindData), CabinetFloat::baseLength), 36.0f);
  FreeObject(copy);
}

// Details inside a 2D-symbol tool's group take the line width and fill style in Carcassa; the
// engine leaves them out.
TEST(CabinetObjectRecordsTest, DetailStylesReachIntoToolGroups) {
  ScopedActiveDesign design;
  ScopedProgramProfile casarix(CasarixProfile());
  ActiveSettings()->lineWidth = 3;
  for (bool cabinet : {false, true}) {
    SCOPED_TRACE(cabinet ? "Carcassa" : "engine");
    ObjectRecord* g = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, ActiveDesign->workingFloor, nullptr);
    g->groupId = 123;  // the 2D-symbol tool
    AppendObjectToLayer(g, ActiveDesign->workingFloor);
    ObjectRecord* detail = CreateObject(ObjectKind::Detail, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                        nullptr, ActiveDesign->workingFloor, nullptr);
    detail->subtype = 2;
    AppendChildObject(detail, g);
    if (cabinet) {
      ApplyDefaultLineWidthForCabinet(detail);
      SetDetailFillStyleForCabinet(detail, 5);
    } else {
      ApplyDefaultLineWidth(detail);
      SetShapeFillStyle(detail, 5);
    }
    EXPECT_EQ(detail->width, cabinet ? 3.0f : 1.0f);
    EXPECT_EQ(detail->fillStyle, cabinet ? 5 : 0);
    FreeObject(g);
  }
}

}  // namespace
