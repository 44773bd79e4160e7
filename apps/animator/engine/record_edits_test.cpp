// The animator's edits on its records: the editor's routines under the animator's profile make
// and keep the path and key-point fields, and take the animator's switches.
#include "apps/animator/engine/record_edits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/animator/testing/path_fixture.h"
#include "core/records/design.h"
#include "core/appearance/texture_table.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/geometry/mapping_bounds.h"
#include "core/kinds/opening_data.h"
#include "core/geometry/outline_offsets.h"
#include "platform/base/testing/msgbox_script.h"
#include "apps/casarix/program/casarix_profile.h"

using casarix::ScopedMessageBoxScript;

namespace {

// Key points are compared here through their encoded bytes rather than field by field, so any
// stored field that a copy loses shows up as a difference.
class RecordEditsTest : public PathTest {
 protected:
  // A key point's stored bytes without its position and id, which a copy takes anew.
  static std::vector<uint8_t> ViewBytes(const OutlinePoint* p) {
    // The bytes are a separate buffer, so blanking them leaves the point itself untouched. The
    // record must run to at least 160 bytes, since the id ends there.
    std::vector<uint8_t> bytes = Encoded(p);
    std::memset(bytes.data() + 22, 0, 12);   // position
    std::memset(bytes.data() + 156, 0, 4);   // point id
    return bytes;
  }
  // Reads kindData as the head of a part list, which holds for fences and edgings only among the
  // kinds used here; a text keeps a string in the same field and a cabinet its record.
  static int CountParts(const ObjectRecord* owner) {
    return CountObjectList(static_cast<const ObjectRecord*>(owner->kindData));
  }
};

TEST_F(RecordEditsTest, EveryRecordTheEngineMakesCarriesTheAnimatorFields) {
  // Read before the object is made, because making it takes this id and advances the counter.
  const int32_t next = settings()->nextObjectId;
  ObjectRecord* o = CreateObjectForDadaraza(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 0, 0, nullptr, nullptr,
                                            nullptr, nullptr, floor(), nullptr);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->objectId, next);
  EXPECT_EQ(settings()->nextObjectId, next + 1);
  EXPECT_EQ(o->linkId, -1);
  for (const ValuePair& v : o->valuePairs) EXPECT_EQ(v.first + v.second, 200);
  EXPECT_NE(PathFieldsOf(o), nullptr);
  // Made without an owner, so the point belongs to nobody until it is inserted. After that the
  // object frees it, and the test must not free it separately.
  OutlinePoint* p = CreateOutlinePointForAddOns(1, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(InsertOutlinePointForDadaraza(p, o, nullptr));
  EXPECT_EQ(o->firstPoint, p);
  EXPECT_EQ(o->pointCount, 1);
  EXPECT_NE(KeyPointFieldsOf(p), nullptr);
  FreeObjectForAddOns(o);

  // The editor's builders make the animator's records too: a fence's posts and sections.
  ObjectRecord* fence = Make(ObjectKind::Fence, {{0, 0, 0}, {400, 0, 0}});
  fence->material1 = kCustomFenceStyle;
  const float sizes[4] = {72, 48, 54, 4};
  std::memcpy(fence->kindValues, sizes, sizeof sizes);
  RebuildFenceParts(fence);
  ASSERT_GT(CountParts(fence), 2);
  for (ObjectRecord* part = static_cast<ObjectRecord*>(fence->kindData); part; part = part->next) {
    EXPECT_NE(PathFieldsOf(part), nullptr);
    EXPECT_NE(KeyPointFieldsOf(part->firstPoint), nullptr);
  }

  // The same routines under the editor's profile make plain records.
  ScopedProgramProfile casarix(CasarixProfile());
  // The editor's profile stays in force to the end of the test, so both the object and its points
  // are made without the extension block.
  ObjectRecord* plain = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {10, 0, 0}});
  EXPECT_EQ(plain->extension, nullptr);
  EXPECT_EQ(plain->firstPoint->extension, nullptr);
}

// A copied path keeps its key points with their views and timings, moved by the offset; it is a
// new path: no name, inactive, first in the order. The copy's records encode the same bytes.
TEST_F(RecordEditsTest, ADuplicatedPathKeepsItsKeyPointsAndTheirViews) {
  ObjectRecord* path = AddPath("First Floor", 3);
  KeyPointFieldsOf(path->firstPoint)->segmentSeconds = 9;
  KeyPointFieldsOf(path->firstPoint->next)->viewPitch = -12;
  // Zero lies below the permitted range. The copy raises it to 1, so this last point cannot take
  // part in the byte comparison below.
  KeyPointFieldsOf(path->firstPoint->next->next)->segmentSeconds = 0;  // as an old file may hold
  // The offset is 30 in x and -5 in z, so a key point at (x, z) must land at (x + 30, z - 5).
  ObjectRecord* copy = DuplicateObjectForDadaraza(path, nullptr, nullptr, 30.0f, -5.0f, true, kCopyPlain);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->pointCount, 3);
  EXPECT_EQ(copy->layer, path->layer);
  const AnimationPathFields* f = PathFieldsOf(copy);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->pathName, "");
  EXPECT_EQ(f->exportActive, 0);
  EXPECT_EQ(f->exportOrder, 0);
  const OutlinePoint* s = path->firstPoint;
  // Both lists are walked in step. This relies on the copy having the same number of points, which
  // is asserted above; with more, s would run out first.
  for (const OutlinePoint* c = copy->firstPoint; c; c = c->next, s = s->next) {
    EXPECT_FLOAT_EQ(c->position[0], s->position[0] + 30.0f);
    EXPECT_FLOAT_EQ(c->position[2], s->position[2] - 5.0f);
    // The last point is left out because its seconds differ on purpose, 0 in the source and 1 in
    // the copy.
    if (s->next) EXPECT_EQ(ViewBytes(c), ViewBytes(s)) << "every key-point field";
  }
  EXPECT_EQ(KeyPointFieldsOf(copy->firstPoint)->segmentSeconds, 9);
  EXPECT_EQ(KeyPointFieldsOf(copy->firstPoint->next)->viewPitch, -12);
  EXPECT_EQ(KeyPointFieldsOf(LastPoint(copy))->segmentSeconds, 1) << "a segment lasts a second at least";
  EXPECT_FLOAT_EQ(KeyPointHeading(copy->firstPoint->next), KeyPointHeading(path->firstPoint->next));

  // Stored and read back, the copy keeps every field.
  const std::vector<uint8_t> stored = Encoded(copy);
  // Made on no layer and without points, purely as a target for decoding; no floor holds it, so
  // the test frees it itself.
  ObjectRecord* back = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1.0f, 0, 0,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(DecodeAnimationPathRecord(stored.data(), back));
  // No points are linked to this object, so the count is borrowed from the copy to make the two
  // encodings comparable.
  back->pointCount = copy->pointCount;
  EXPECT_EQ(Encoded(back), stored);
  // Back to zero before freeing, so that the count agrees with the empty point list.
  back->pointCount = 0;
  FreeObjectForAddOns(back);

  // Key points read from a file keep their seconds within a minute.
  std::vector<uint8_t> key = Encoded(path->firstPoint);
  // Written over the two bytes of the seconds in an otherwise valid record. Decoding must accept
  // the record and bring 600 down to the maximum rather than fail.
  const int16_t tooLong = 600;
  std::memcpy(key.data() + 176, &tooLong, sizeof tooLong);
  // This point never joins an object, which is why it is released as an unlinked point.
  OutlinePoint* read = CreateOutlinePointForAddOns(1, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(DecodeKeyPointRecord(key.data(), read));
  EXPECT_EQ(KeyPointFieldsOf(read)->segmentSeconds, kMaxSegmentSeconds);
  FreeUnlinkedPoint(read);
}

TEST_F(RecordEditsTest, DuplicatesCopyTreesAndKindData) {
  // A group of three members keeps their order; 5329 copies the group alone.
  ObjectRecord* group = Make(ObjectKind::Group, {{0, 0, 0}});
  // The members' first x values, 10, 20 and 30, serve as labels by which the copy's order is
  // checked.
  for (float x : {10.0f, 20.0f, 30.0f}) AppendChildObject(Make(ObjectKind::OpenPolyline, {{x, 0, 0}, {x + 5, 0, 0}}, 0, false), group);
  group->groupId = 4;  // a tool-made group: the animator copies it also without group editing
  // Only z is shifted, so the copied members keep the x values they are recognised by.
  ObjectRecord* copy = DuplicateObjectForDadaraza(group, nullptr, nullptr, 0, 100, true, kCopyPlain);
  ASSERT_NE(copy, nullptr);
  std::vector<float> xs;
  for (ObjectRecord* c = copy->firstChild; c; c = c->next) xs.push_back(c->firstPoint->position[0]);
  EXPECT_EQ(xs, (std::vector<float>{10, 20, 30}));
  // Not appended anywhere, so the test frees this copy itself.
  ObjectRecord* alone = DuplicateObjectForDadaraza(group, nullptr, nullptr, 0, 0, false, kCopyWithoutChildren);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->firstChild, nullptr);
  FreeObjectForAddOns(alone);
  {
    ScopedProgramProfile casarix(CasarixProfile());
    EXPECT_EQ(DuplicateObject(group->firstChild, nullptr, nullptr, 0, 0, false, kCopyPlain), nullptr)
        << "the editor keeps a tool-made group's members while group editing is off";
  }

  // A cabinet's record goes with its copy.
  ObjectRecord* cabinet = Make(ObjectKind::Group, {{0, 0, 0}});
  cabinet->subtype = kSubtypeCabinetGroup;
  // The cabinet takes over this block and frees it with its kind data. It starts zeroed, so the
  // one marked byte tells a true copy from a freshly cleared record.
  auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
  record->bytes[20] = 0x5a;
  cabinet->kindData = record;
  ObjectRecord* cabinetCopy = DuplicateObjectForDadaraza(cabinet, nullptr, nullptr, 0, 0, true, kCopyPlain);
  ASSERT_NE(cabinetCopy->kindData, nullptr);
  // The copy needs a block of its own; with a shared one, freeing both cabinets would release it
  // twice.
  EXPECT_NE(cabinetCopy->kindData, cabinet->kindData);
  EXPECT_EQ(static_cast<CabinetRecord*>(cabinetCopy->kindData)->bytes[20], 0x5a);

  // A copied wall's door stands on the same points of the copied outline.
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  // The door goes on the second segment, between the points with index 1 and 2, so that a copy
  // which simply took the first segment would be noticed.
  Attach(wall, ObjectKind::Door, 1, 40);
  ObjectRecord* wallCopy = DuplicateObjectForDadaraza(wall, nullptr, nullptr, 0, 0, true, kCopyPlain);
  ASSERT_NE(wallCopy->firstChild, nullptr);
  // The host pointers must be translated to the copy's own points. Left on the source's points,
  // they would dangle once the source wall was freed.
  EXPECT_EQ(Opening(wallCopy->firstChild)->hostPointA, wallCopy->firstPoint->next);
  EXPECT_EQ(Opening(wallCopy->firstChild)->hostPointB, wallCopy->firstPoint->next->next);
  EXPECT_NE(PathFieldsOf(wallCopy->firstChild), nullptr);
}

TEST_F(RecordEditsTest, MirrorAndAxisMovesWorkInThePlaneOfTheView) {
  settings()->viewOrientation = 2;  // plan
  ObjectRecord* o = Make(ObjectKind::OpenPolyline, {{4, 0, 1}, {8, 0, 2}});
  o->firstPoint->selected = 1;
  o->firstPoint->inHandle[0] = 3;
  o->firstPoint->outHandle[0] = -2;
  // A point at x reflects to 2 * 10 - x, so 4 becomes 16. Handles are offsets from their point, so
  // they only change sign: 3 becomes -3 and -2 becomes 2.
  MirrorCentre[0] = 10;
  MirrorCentre[1] = 0;
  EXPECT_EQ(MirrorSelectedPointsInView(o, true), 1);
  EXPECT_FLOAT_EQ(o->firstPoint->position[0], 16);
  EXPECT_FLOAT_EQ(o->firstPoint->inHandle[0], -3);
  EXPECT_FLOAT_EQ(o->firstPoint->outHandle[0], 2);
  EXPECT_FLOAT_EQ(o->firstPoint->next->position[0], 8) << "unselected points stay";
  // The fourth value is the largest x. It was 8 before, and the reflected point at 16 now sets it.
  EXPECT_FLOAT_EQ(o->viewRect[3], 16) << "the extents follow";

  // The point starts at z = 1, and 5 up gives 1 - 5 = -4.
  MoveSelectedPointsAlongAxis(o, 5, 0);
  EXPECT_FLOAT_EQ(o->firstPoint->position[2], -4) << "up in plan is less z";
  settings()->viewOrientation = 3;  // side
  // The same point moves on from z = -4, so 5 to the right gives 1 again.
  MoveSelectedPointsAlongAxis(o, 5, 3);
  EXPECT_FLOAT_EQ(o->firstPoint->position[2], 1) << "right in the side view is more z";
  // Directions run from 0 to 3; a value outside them must leave the points where they are.
  MoveSelectedPointsAlongAxis(o, 5, 7);
  EXPECT_FLOAT_EQ(o->firstPoint->position[2], 1) << "no such direction";
  settings()->viewOrientation = 2;

  // A mirrored copy: the animator mirrors the copy's points about the centre, the editor flips
  // the copy about the view's axis.
  ObjectRecord* source = Make(ObjectKind::OpenPolyline, {{4, 0, 0}, {6, 0, 0}});
  // Still uses the centre at x = 10 set above. The points keep their order, so 4 and 6 become 16
  // and 14 and the outline now runs towards smaller x.
  ObjectRecord* mirrored = DuplicateObjectForDadaraza(source, nullptr, nullptr, 0, 0, true, kCopyMirrorFirstAxis);
  EXPECT_EQ(Xs(mirrored), (std::vector<float>{16, 14}));
  EXPECT_NE(KeyPointFieldsOf(mirrored->firstPoint), nullptr);
}

TEST_F(RecordEditsTest, MovesToFloorsOffsetsAndFlattenedCurvesKeepTheFields) {
  ObjectRecord* path = AddPath("First Floor", 2);
  KeyPointFieldsOf(path->firstPoint)->segmentSeconds = 12;
  // Kept so that it can be put back once the floor moves are done.
  LayerRecord* working = design()->workingFloor;
  design()->workingFloor = path->layer;  // the floors above and below are the working floor's
  TransferObjectToFloorForDadaraza(path, kCmdEditMoveToFloorAbove);
  EXPECT_EQ(path->layer, FindLayerByName("Second Floor"));
  EXPECT_EQ(KeyPointFieldsOf(path->firstPoint)->segmentSeconds, 12);
  EXPECT_STREQ(PathFieldsOf(path)->pathName, "Animation Path #1");
  // The last floor in the list is the top one. The path and the working floor are both put there,
  // so a further move up has no target.
  LayerRecord* top = design()->firstFloor;
  while (top->next) top = top->next;
  MoveObjectToLayer(path, top);
  design()->workingFloor = top;
  TransferObjectToFloorForDadaraza(path, kCmdEditMoveToFloorAbove);
  EXPECT_EQ(path->layer, top) << "there is no floor above the top one";
  design()->workingFloor = working;

  ObjectRecord* shape = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  ObjectRecord* offset = OffsetOutlineForAddOns(shape, 7, 10, true);
  ASSERT_NE(offset, nullptr);
  ASSERT_EQ(offset->pointCount, 3);
  EXPECT_NE(PathFieldsOf(offset), nullptr);
  for (OutlinePoint* p = offset->firstPoint; p; p = p->next) EXPECT_NE(KeyPointFieldsOf(p), nullptr);

  // Four steps divide the edge at three inner points, so the outline grows from 3 points to 6.
  settings()->CurveSteps = 4;
  // A handle that is not zero makes the first edge a curve; the other edge stays straight.
  shape->firstPoint->outHandle[2] = 40;
  FlattenCurveEdgeForDadaraza(shape, shape->firstPoint, shape->firstPoint->next);
  EXPECT_EQ(shape->pointCount, 6) << "three points between the ends";
  // Runs over the points that follow the start for as long as they have the kind flattening gives
  // them. The count checked above ensures that there are new points to visit.
  for (OutlinePoint* p = shape->firstPoint->next; p != nullptr && p->kind == 9; p = p->next)
    EXPECT_NE(KeyPointFieldsOf(p), nullptr);
  EXPECT_EQ(shape->firstPoint->kind, 9);
}

// Deleting with a partial wall selection: the animator cuts one segment or nothing.
struct CutCase {
  const char* name;
  int points;
  uint8_t closed;
  // Indices into the wall's points, counted from 0.
  std::vector<int32_t> selected;
  std::vector<std::vector<float>> walls;  // the walls left, by their points' x
  // One entry for each wall in walls, in the same order.
  std::vector<uint8_t> closedAfter;
};

TEST_F(RecordEditsTest, WallCutsTakeOneSegmentOrNothing) {
  // Points stand at x = 10 times their index. Cutting 2-3 of six leaves 0..20 and 30..50. Cutting
  // 0-1 of three leaves only 10 and 20, because a single point makes no wall. A closed wall stays
  // one wall but opens at the cut: without 1-2 it starts at 20 and runs round to 10. Points 0 and
  // 3 of four are neighbours only when the wall is closed. With both points of a two-point wall
  // selected, the whole wall goes.
  const CutCase cases[] = {
      {"middle of an open wall", 6, 0, {2, 3}, {{0, 10, 20}, {30, 40, 50}}, {0, 0}},
      {"first of an open wall", 3, 0, {0, 1}, {{10, 20}}, {0}},
      {"closing segment of a closed wall", 4, 1, {0, 3}, {{0, 10, 20, 30}}, {0}},
      {"inside a closed wall", 4, 1, {1, 2}, {{20, 30, 0, 10}}, {0}},
      {"two points apart", 5, 0, {1, 3}, {{0, 10, 20, 30, 40}}, {0}},
      {"first and last of an open wall", 4, 0, {0, 3}, {{0, 10, 20, 30}}, {0}},
      {"last and one before it apart, closed", 5, 1, {1, 4}, {{0, 10, 20, 30, 40}}, {1}},
      {"one point", 3, 0, {1}, {{0, 10, 20}}, {0}},
      {"three points", 4, 0, {0, 1, 2}, {{0, 10, 20, 30}}, {0}},
      {"every point", 2, 0, {0, 1}, {}, {}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* wall = MakeWall({}, c.closed);
    for (int i = 0; i < c.points; ++i) AppendOutlinePoint(CreatePointAt(10.0f * i, 0, 0), wall);
    for (int32_t i : c.selected) PointAtIndex(wall, i)->selected = 1;
    // This may free the wall, so from here on the results are read from the floor and not through
    // the pointer.
    DeleteObjectOrSegmentsForAddOns(wall);
    ASSERT_EQ(CountOnFloor(), static_cast<int32_t>(c.walls.size()));
    for (size_t w = 0; w < c.walls.size(); ++w) {
      // Pieces are matched by their order on the floor, so the part before the cut must come ahead
      // of the part after it.
      ObjectRecord* o = FloorObject(static_cast<int32_t>(w));
      EXPECT_EQ(Xs(o), c.walls[w]);
      EXPECT_EQ(o->pointCount, static_cast<int32_t>(c.walls[w].size()));
      EXPECT_EQ(o->closed, c.closedAfter[w]);
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_NE(KeyPointFieldsOf(p), nullptr);
    }
    while (floor()->firstObject) FreeObjectForAddOns(floor()->firstObject);
  }
}

TEST_F(RecordEditsTest, ASegmentWithAnAttachmentIsNotCut) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1);
  // Stands on the segment between points 1 and 2, the very one selected below.
  Attach(wall, ObjectKind::Window, 1, 50);
  EXPECT_TRUE(SegmentHasAttachmentForDadaraza(wall, wall->firstPoint->next, wall->firstPoint->next->next));
  EXPECT_FALSE(SegmentHasAttachmentForDadaraza(wall, wall->firstPoint, wall->firstPoint->next));
  SelectPoints(wall, {1, 2});
  {
    ScopedMessageBoxScript boxes;
    boxes.expect("Please remove these components before deleting the wall segment.", IDOK);
    DeleteObjectOrSegmentsForAddOns(wall);
  }
  EXPECT_EQ(wall->closed, 1);
  EXPECT_EQ(wall->pointCount, 4);
  EXPECT_EQ(CountObjectList(wall->firstChild), 1);
  // Both start as real points, so finding them null afterwards shows that the refused cut cleared
  // them.
  OutlinePoint* a = wall->firstPoint;
  OutlinePoint* b = a;
  {
    ScopedMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(CutSelectedWallSegmentForDadaraza(wall, &a, &b));
  }
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  // The editor takes the window with the segment.
  ScopedProgramProfile casarix(CasarixProfile());
  // The same wall and selection as before, with only the profile changed: the segment goes, the
  // closed wall opens and the window is freed.
  DeleteObjectOrSegments(wall);
  EXPECT_EQ(wall->closed, 0);
  EXPECT_EQ(wall->firstChild, nullptr);
}

TEST_F(RecordEditsTest, BoundsExtentsAndEdgingsTakeTheAnimatorSwitches) {
  // A sliver: the editor takes spans of at most 0.005 as flat, the animator as they are.
  ObjectRecord* sliver = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {0.003f, 0.004f, 50}, {0, 0, 50}}, 1);
  ComputeOutlineBoundsForDadaraza(sliver);
  EXPECT_EQ(sliver->mappingPlane, 3);
  {
    ScopedProgramProfile casarix(CasarixProfile());
    ComputeOutlineBounds(sliver);
    EXPECT_EQ(sliver->mappingPlane, 2);
  }

  // A roof's children count in the animator's view extents.
  ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  // Placed far outside the roof, whose largest x is 10, so the right edge of the extents tells
  // whether children were counted: 510 with them, 10 without.
  AppendChildObject(Make(ObjectKind::Skylight, {{500, 0, 0}, {510, 0, 0}}, 0, false), roof);
  float rect[4];
  ResetViewRect(rect);
  AccumulateObjectViewExtentsForDadaraza(roof, false, rect, false, false);
  EXPECT_FLOAT_EQ(rect[3], 510);
  {
    ScopedProgramProfile casarix(CasarixProfile());
    // Extents accumulate into the rectangle, so the 510 from the first run would otherwise hide
    // the editor's 10.
    ResetViewRect(rect);
    AccumulateViewExtents(roof, false, rect, false, false);
    EXPECT_FLOAT_EQ(rect[3], 10);
  }

  // Curved edgings: four steps per curve step in the animator, seven in the editor.
  settings()->CurveSteps = 10;
  EXPECT_EQ(EdgingCurveSteps(), 40);
  {
    ScopedProgramProfile casarix(CasarixProfile());
    EXPECT_EQ(EdgingCurveSteps(), 70);
  }
  ObjectRecord* edging = Make(ObjectKind::Edging, {{0, 0, 0}, {300, 0, 0}});
  edging->firstPoint->outHandle[2] = 100;
  EdgingPlacement state{20.0f, 20.0f};
  BuildCurvedEdgingEdgeForDadaraza(edging, edging->firstPoint, edging->firstPoint->next, &state);
  // The ends are 300 apart and the curve between them is longer, so a spacing of 20 gives at least
  // 300 / 20 = 15 blocks.
  EXPECT_GE(CountParts(edging), 15) << "a block every 20 along the curve";
}

// A style-704 fence drawn in the animator gets the posts and sections the editor gives it.
TEST_F(RecordEditsTest, FenceEdgesAreTheEditorsOnAnimatorRecords) {
  const float sizes[4] = {72, 48, 54, 4};
  // Builds the same two edges on a fresh fence each time, either through the animator's entry
  // points or through the editor's routines under the editor's profile.
  auto parts = [&](bool animator) {
    ObjectRecord* fence = Make(ObjectKind::Fence, {{0, 0, 0}, {300, 0, 0}, {300, 0, 200}});
    fence->material1 = kCustomFenceStyle;
    std::memcpy(fence->kindValues, sizes, sizeof sizes);
    // The corner shared by both edges is a gate point, so each builder has to deal with a gate at
    // one of its ends.
    fence->firstPoint->next->kind = kFenceGatePointKind;
    OutlinePoint* a = fence->firstPoint;
    if (animator) {
      BuildStyle704StraightFenceEdgeForDadaraza(fence, a, a->next);
      BuildStyle704CurvedFenceEdgeForDadaraza(fence, a->next, a->next->next);
    } else {
      ScopedProgramProfile casarix(CasarixProfile());
      BuildStraightFenceEdge(fence, a, a->next);
      BuildCurvedFenceEdge(fence, a->next, a->next->next);
    }
    // Each part is reduced to its subtype and the x and z of its first point, in list order, so
    // the order of building is compared as well as the positions.
    std::vector<std::vector<float>> out;
    for (ObjectRecord* part = static_cast<ObjectRecord*>(fence->kindData); part; part = part->next)
      out.push_back({static_cast<float>(part->subtype), part->firstPoint->position[0], part->firstPoint->position[2]});
    return out;
  };
  const auto animator = parts(true);
  // Without this, two empty results would count as equal.
  EXPECT_GT(animator.size(), 4u);
  EXPECT_EQ(animator, parts(false));
}

// Every kind with data of its own is made, copied and freed without a leak (the sanitizer build
// watches).
TEST_F(RecordEditsTest, KindDataIsCopiedAndFreedWithItsObject) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  Attach(wall, ObjectKind::Door, 0, 40);
  ObjectRecord* text = Make(ObjectKind::Text, {{0, 0, 0}});
  // The object takes ownership of these strings and frees them, so they have to be heap copies and
  // not literals.
  text->kindData = strdup("Porch");
  text->extraText = strdup("font");
  ObjectRecord* plant = Make(ObjectKind::Plant, {{0, 0, 0}});
  plant->subtype = kSubtypeLibraryPlant;
  plant->kindData = strdup("Oak.qtx");
  ObjectRecord* panel = Make(ObjectKind::ImagePanel, {{0, 0, 0}, {10, 0, 0}});
  panel->buffer = strdup("Sign.png");
  // Eight characters and the closing zero.
  panel->bufferSize = 9;
  // Read before any copying. The plant and the panel each take a new texture id for their copy,
  // while the wall and the text take none, hence the 2 below.
  const int32_t textureIds = NextTextureId;
  std::vector<ObjectRecord*> sources = {wall, text, plant, panel};
  for (ObjectRecord* o : sources) {
    ObjectRecord* copy = DuplicateObjectForDadaraza(o, nullptr, nullptr, 5, 5, false, kCopyPlain);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(PathFieldsOf(copy), nullptr);
    FreeObjectForAddOns(copy);
  }
  EXPECT_EQ(NextTextureId, textureIds + 2) << "the plant's and the panel's copies";
  // Clears the pointer as well as freeing the string, so that freeing the whole text object later
  // does not release it a second time.
  FreeObjectKindDataForDadaraza(text);
  EXPECT_EQ(text->kindData, nullptr);
  for (ObjectRecord* o : sources) FreeObjectForAddOns(o);
  EXPECT_EQ(floor()->firstObject, nullptr);
}

}  // namespace
