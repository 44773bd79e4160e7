// Carcassa's forms of the engine's object routines against the engine's own, under both
// programs' profiles: where a new object stands and its link id, how many copies a sweep of an
// outline makes, what copies refuse and carry, which segment openings go, how curved edges are
// made straight, and which plane the texture mapping takes.
#include "apps/carcassa/engine/object_records.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "apps/carcassa/program/carcassa_program.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/layer.h"
#include "core/kinds/cabinet_record.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/derived_parts.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/mesh.h"
#include "core/testing/object_fixture.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "core/geometry/transforms.h"
#include "apps/casarix/program/casarix_profile.h"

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

using CabinetRecordsTest = ObjectTest;

// A wall's door goes with its segment in both programs; a deck's step only in the engine.
TEST_F(CabinetRecordsTest, SegmentOpeningsGoFromWallsOnly) {
  ScopedProgramProfile casarix(CasarixProfile());
  for (int16_t hostKind : {ObjectKind::Wall, ObjectKind::Deck}) {
    for (bool cabinet : {false, true}) {
      SCOPED_TRACE(testing::Message() << "host " << hostKind << (cabinet ? ", Carcassa" : ", engine"));
      ObjectRecord* host = Make(hostKind, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
      Attach(host, hostKind == ObjectKind::Wall ? ObjectKind::Door : ObjectKind::Steps, 1, 20);
      OutlinePoint* a = PointAtIndex(host, 1);
      // Named by its end points in either order.
      if (cabinet) RemoveSegmentOpeningsForCabinet(host, a->next, a);
      else RemoveSegmentOpenings(host, a, a->next);
      const bool gone = hostKind == ObjectKind::Wall || !cabinet;
      EXPECT_EQ(host->firstChild == nullptr, gone);
      // Another segment's points take nothing.
      if (!gone) {
        RemoveSegmentOpeningsForCabinet(host, host->firstPoint, a);
        EXPECT_NE(host->firstChild, nullptr);
      }
      FreeObject(host);
    }
  }
}

// A curved edge becomes curve-steps - 1 straight points; a deck's new points keep the start point's
// flags and height in Carcassa, and a builder's flattening marks the object interior only in the
// engine.
TEST_F(CabinetRecordsTest, FlatteningACurvedEdge) {
  ScopedProgramProfile casarix(CasarixProfile());
  settings()->CurveSteps = 10;
  constexpr int32_t kStartFlags = 0x10;
  const float height = 7.5f;
  for (int16_t kind : {ObjectKind::Floor, ObjectKind::Deck}) {
    for (bool cabinet : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (cabinet ? ", Carcassa" : ", engine"));
      ObjectRecord* o = Make(kind, {{0, 0, 0}, {100, 0, 0}});
      OutlinePoint* a = o->firstPoint;
      OutlinePoint* b = a->next;
      // A straight edge is left alone.
      if (cabinet) FlattenCurvedSegmentForCabinet(o, a, b); else FlattenCurvedEdge(o, a, b);
      EXPECT_EQ(o->pointCount, 2);
      a->flags = kStartFlags;
      a->values[0] = std::bit_cast<int32_t>(height);
      a->outHandle[2] = 40.0f;
      b->inHandle[2] = -40.0f;
      MarkFlattenedObjects = 1;
      if (cabinet) FlattenCurvedSegmentForCabinet(o, a, b); else FlattenCurvedEdge(o, a, b);
      MarkFlattenedObjects = 0;
      EXPECT_EQ(o->pointCount, 11);
      EXPECT_EQ(o->interiorFlag, cabinet ? 0 : 1);
      const bool keeps = cabinet && kind == ObjectKind::Deck;
      EXPECT_EQ(a->flags, keeps ? kStartFlags : kStartFlags | 3);
      EXPECT_EQ(a->kind, 9);
      EXPECT_EQ(a->outHandle[2], 0.0f);
      EXPECT_EQ(b->inHandle[2], 0.0f);
      for (OutlinePoint* p = a->next; p != b; p = p->next) {
        EXPECT_EQ(p->kind, 9);
        EXPECT_EQ(p->flags, keeps ? kStartFlags : 3);
        EXPECT_EQ(std::bit_cast<float>(p->values[0]), keeps ? height : 0.0f);
      }
      FreeObject(o);
    }
  }
}

// The mapping plane: the general rule for every kind in Carcassa; the engine's own rules for kind
// 43 (turned to its first edge, mapped on the plan) and for slopes standing for a thin shape.
TEST_F(CabinetRecordsTest, MappingPlanesByProgram) {
  ScopedProgramProfile casarix(CasarixProfile());
  struct Case {
    int16_t kind;
    std::initializer_list<XYZ> points;
    int16_t enginePlane, cabinetPlane;
  };
  const Case cases[] = {
      {ObjectKind::Floor, {{0, 0, 0}, {50, 0, 0}, {50, 0, 30}}, 2, 2},     // flat: the plan
      {ObjectKind::Floor, {{0, 0, 0}, {40, 0, 40}, {40, 30, 40}}, 1, 1},   // dx = dz: the front
      {ObjectKind::Floor, {{0, 0, 0}, {0, 20, 0}, {0, 20, 60}}, 3, 3},     // the side
      {43, {{0, 0, 0}, {50, 0, 0}, {50, 40, 0}}, 2, 1},                  // the engine's own rule
  };
  for (const Case& c : cases) {
    for (bool cabinet : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << (cabinet ? ", Carcassa" : ", engine"));
      ObjectRecord* o = Make(c.kind, c.points);
      if (cabinet) ComputeOutlineBoundsForCabinet(o); else ComputeOutlineBounds(o);
      EXPECT_EQ(o->mappingPlane, cabinet ? c.cabinetPlane : c.enginePlane);
      FreeObject(o);
    }
  }
}

// A mesh group's copy carries the mesh in the engine, none in Carcassa; both free what they own.
TEST_F(CabinetRecordsTest, AMeshGroupCopyHasNoMeshInCarcassa) {
  ScopedProgramProfile casarix(CasarixProfile());
  ObjectRecord* mesh = Make(ObjectKind::Group, {});
  mesh->subtype = kSubtypeMeshGroup;
  auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
  header->angle = 30.0f;
  mesh->kindData = header;
  for (bool cabinet : {false, true}) {
    SCOPED_TRACE(cabinet ? "Carcassa" : "engine");
    ObjectRecord* copy = Make(ObjectKind::Group, {}, 0, false);
    copy->subtype = kSubtypeMeshGroup;
    if (cabinet) CopyObjectAttachmentForCabinet(mesh, copy); else DuplicateKindData(mesh, copy);
    EXPECT_EQ(copy->kindData != nullptr, !cabinet);
    if (copy->kindData) {
      EXPECT_EQ(static_cast<MeshHeader*>(copy->kindData)->angle, 30.0f);
    }
    FreeObjectAttachmentForCabinet(copy);
    EXPECT_EQ(copy->kindData, nullptr);
    FreeObject(copy);
  }
  // A cabinet group's record is freed and cleared.
  ObjectRecord* cabinet = Make(ObjectKind::Group, {});
  cabinet->subtype = kSubtypeCabinetGroup;
  cabinet->kindData = std::calloc(1, sizeof(CabinetRecord));
  FreeObjectAttachmentForCabinet(cabinet);
  EXPECT_EQ(cabinet->kindData, nullptr);
}

// Curved edgings are placed at four chords per curve step in Carcassa, seven in the engine: on a
// tight curve the shorter chords of the engine give the parts a longer path.
TEST_F(CabinetRecordsTest, EdgingChordsPerCurveStep) {
  ScopedProgramProfile casarix(CasarixProfile());
  settings()->CurveSteps = 2;
  ObjectRecord* edging = Make(ObjectKind::Edging, {{0, 0, 0}, {100, 0, 0}});
  edging->firstPoint->outHandle[2] = 300.0f;
  edging->firstPoint->next->inHandle[2] = -300.0f;
  float carried[2];
  for (bool cabinet : {false, true}) {
    EdgingPlacement parts{1.0e6f, 0.0f};  // no part placed: the path length is carried
    if (cabinet) PlaceEdgingPartsAlongCurveForCabinet(edging, edging->firstPoint, edging->firstPoint->next, &parts);
    else PlaceEdgingAlongEdge(edging, edging->firstPoint, edging->firstPoint->next, &parts);
    carried[cabinet] = parts.carried;
  }
  EXPECT_GT(carried[0], carried[1]);
  EXPECT_GT(carried[1], 100.0f);
}

}  // namespace
