/*
 * Checks how object records are created, linked, copied, cut and freed, and how wall attachments,
 * program extensions and view extents follow them. The fixture's helpers build records either on
 * the current floor or, with a last argument of false, loose, so that a test can hang them on a
 * parent or owner itself. Most checks then read the floor's object list, the child lists and the
 * point lists directly. Kind data set by hand is heap memory that FreeObject takes over with the
 * record. Some tests replace shared state such as ActiveDesign, its settings or the model events,
 * and must put it back before they end.
 */
#include "core/records/object.h"

#include "core/kinds/roof_attachment.h"
#include "core/records/duplicate.h"
#include "core/geometry/mesh.h"
#include "core/program/model_events.h"
#include "core/testing/object_fixture.h"
#include "core/kinds/plant_info.h"
#include "core/program/program_profile.h"
#include "platform/base/testing/msgbox_script.h"

#include <cstring>
#include <vector>

using casarix::ScopedMessageBoxScript;

// The id is taken from the settings and then advanced, so two objects starting at 41 get 41 and 42
// and leave 43 for the next. The elevation comes from the working elevation set here.
TEST_F(ObjectTest, CreatedObjectsTakeConsecutiveIdsAndTheirDefaults) {
  settings()->nextObjectId = 41;
  settings()->workingElevation = 7.5f;
  ObjectRecord* a = Make(ObjectKind::ClosedPolygon, {});
  ObjectRecord* b = Make(ObjectKind::ClosedPolygon, {});
  EXPECT_EQ(a->objectId, 41);
  EXPECT_EQ(b->objectId, 42);
  EXPECT_EQ(settings()->nextObjectId, 43);
  EXPECT_EQ(a->rows, 1);
  EXPECT_EQ(a->linkId, -1);
  EXPECT_EQ(a->mappingPlane, 2);
  EXPECT_EQ(a->rebuild3D, 1);
  EXPECT_EQ(a->facingFlag, 1);
  EXPECT_FLOAT_EQ(a->age, 18.0f);
  EXPECT_FLOAT_EQ(a->elevation, 7.5f);
  // Only the sum of each pair is checked, not how it is divided.
  for (const ValuePair& v : a->valuePairs) EXPECT_EQ(v.first + v.second, 200);
}

TEST_F(ObjectTest, NoObjectIsCreatedForAnUninitializedDocument) {
  DesignSettings* kept = settings();
  // The design stays in place but loses its settings, which is the case that reports to the user.
  // The pointer is kept aside because the rest of the fixture still needs it.
  ActiveDesign->settings = nullptr;
  {
    // The inner block ends the script before the second case, where there is no design at all and
    // no message is scripted.
    ScopedMessageBoxScript boxes;
    boxes.expect("Cannot create the object - this document is not initialized.", IDOK);
    EXPECT_EQ(CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
              nullptr);
  }
  ActiveDesign->settings = kept;
  DesignRecord* design = ActiveDesign;
  ActiveDesign = nullptr;
  EXPECT_EQ(CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr),
            nullptr);
  ActiveDesign = design;
}

// The same call must work for the head and tail of a child list and for the head of the floor's
// list, fixing the neighbours' links each time.
TEST_F(ObjectTest, UnlinkingTakesTheObjectOutOfWhicheverListHoldsIt) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* c[3];
  for (ObjectRecord*& o : c) {
    o = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
    AppendChildObject(o, group);
  }
  UnlinkObject(c[0]);
  EXPECT_EQ(group->firstChild, c[1]);
  EXPECT_EQ(c[1]->prev, nullptr);
  // Unlinking from a group leaves the parent pointer set, so a parent alone does not prove that an
  // object is in that parent's child list.
  EXPECT_EQ(c[0]->parent, group);
  UnlinkObject(c[2]);
  EXPECT_EQ(c[1]->next, nullptr);
  // Unlinked objects are in no list that would free them later, so the test frees them itself.
  FreeObject(c[0]);
  FreeObject(c[2]);

  // A generated part whose parent names its owner must not disturb the owner's children.
  ObjectRecord* part = Make(ObjectKind::ClosedPolygon, {}, 0, false);
  // The part names the group as parent but was never added to its children. Freeing it must
  // therefore go by real membership, or the group's first child would be lost.
  part->parent = group;
  FreeObject(part);
  EXPECT_EQ(group->firstChild, c[1]);

  ObjectRecord* first = floor()->firstObject;
  EXPECT_EQ(first, group);
  ObjectRecord* other = Make(ObjectKind::ClosedPolygon, {});
  UnlinkObject(group);
  EXPECT_EQ(floor()->firstObject, other);
  // Unlike the parent pointer above, the layer is cleared when an object leaves the floor.
  EXPECT_EQ(group->layer, nullptr);
  FreeObject(group);
}

// The group stands between two other objects, so that freeing it has to join its neighbours to
// each other.
TEST_F(ObjectTest, FreeingAGroupFreesBothChildListsAndLeavesTheFloor) {
  ObjectRecord* keep = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  ObjectRecord* group = Make(ObjectKind::Group, {});
  for (int i = 0; i < 2; ++i) AppendChildObject(Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false), group);
  ObjectRecord* second = Make(ObjectKind::ClosedPolygon, {{1, 0, 1}}, 0, false);
  // The second list is linked by hand, so this child can be reached only through secondChild and
  // its own parent pointer.
  second->parent = group;
  group->secondChild = second;
  ObjectRecord* after = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  // Freeing the current object must also clear the global, which would otherwise point to freed
  // memory.
  CurrentObject = group;
  FreeObject(group);
  EXPECT_EQ(CurrentObject, nullptr);
  EXPECT_EQ(keep->next, after);
  EXPECT_EQ(after->prev, keep);
  EXPECT_EQ(CountOnFloor(), 2);
}

// Every kind with kind data the model owns is freed without leaks (checked under LeakSanitizer).
TEST_F(ObjectTest, FreeingReleasesTheKindDataOfEveryKind) {
  // Strings must be heap copies, because the object frees them; a literal could not be released.
  auto text = [](const char* s) { return strdup(s); };
  // Openings with generated parts in every list.
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  for (int16_t kind : {ObjectKind::Door, ObjectKind::Window, ObjectKind::WallFixture, ObjectKind::WallAccessory}) {
    OpeningData* d = Opening(Attach(wall, kind, 0, 50));
    // The generated parts are made off the floor, so the opening's data is their only owner. A
    // list that freeing forgets shows up as a leak and not as an object left on the floor.
    d->bodyParts = Make(ObjectKind::OpeningPartA, {{0, 0, 0}}, 0, false);
    for (ObjectRecord*& list : d->partLists) list = Make(ObjectKind::OpeningPartB, {{0, 0, 0}}, 0, false);
    d->sides[1].attachment = Make(ObjectKind::OpeningPartC, {{0, 0, 0}}, 0, false);
  }
  // Wall side records with their two objects, and the wall's generated body.
  auto* side = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
  side->profiles[0] = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  wall->firstPoint->sides[0] = side;
  // For a wall, kindData holds another object and not a plain record, so freeing the wall has to
  // free a whole object here.
  wall->kindData = Make(ObjectKind::WallBodyClosed, {{0, 0, 0}}, 0, false);

  ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}});
  for (int16_t kind : {ObjectKind::Skylight, ObjectKind::Dormer}) {
    ObjectRecord* a = Make(kind, {{0, 0, 0}}, 0, false);
    auto* cut = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
    // The dormer keeps its zeroed record, which covers freeing a roof attachment that has no
    // parts.
    if (kind == ObjectKind::Skylight) {
      cut->generatedParts = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
      cut->definitionParts[4] = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
    }
    a->kindData = cut;
    AppendChildObject(a, roof);
  }
  ObjectRecord* t = Make(ObjectKind::Text, {});
  t->kindData = text("Kitchen");
  t->extraText = text("extra");
  ObjectRecord* plant = Make(ObjectKind::Plant, {});
  plant->kindData = text("oak.bmp");
  plant->plantInfo = static_cast<PlantInfo*>(std::calloc(1, sizeof(PlantInfo)));
  plant->name = text("Oak");
  ObjectRecord* panel = Make(ObjectKind::ImagePanel, {});
  panel->buffer = text("photo.bmp");
  // The nine characters of the name and its terminator make 10.
  panel->bufferSize = 10;
  panel->kindPointer = std::calloc(1, 32);
  ObjectRecord* picture = Make(ObjectKind::Picture, {});
  picture->kindData = std::calloc(1, sizeof(PictureRecord));
  ObjectRecord* cabinet = Make(ObjectKind::Group, {});
  cabinet->subtype = kSubtypeCabinetGroup;
  cabinet->kindData = std::calloc(1, sizeof(CabinetRecord));
  ObjectRecord* mesh = Make(ObjectKind::Group, {});
  mesh->subtype = kSubtypeMeshGroup;
  // The mesh is nested three deep: the group owns the header, and the header owns its name and its
  // parts.
  auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
  header->name = text("chair");
  AppendMeshPart(header, CreateMeshPart(3));
  mesh->kindData = header;
  // A dimension and its label name each other; freeing one clears the other's reference.
  ObjectRecord* line = Make(ObjectKind::FirstLineLike, {{0, 0, 0}});
  ObjectRecord* label = Make(ObjectKind::Label, {{0, 0, 0}});
  auto* lineLink = static_cast<LinkedLabelData*>(std::calloc(1, sizeof(LinkedLabelData)));
  auto* labelLink = static_cast<LinkedLabelData*>(std::calloc(1, sizeof(LinkedLabelData)));
  lineLink->partner = label;
  labelLink->partner = line;
  line->kindData = lineLink;
  label->kindData = labelLink;
  // The line goes first while its label lives on. Without the cleared reference, freeing the label
  // later would reach into the freed line.
  FreeObject(line);
  EXPECT_EQ(labelLink->partner, nullptr);

  // Openings, skylight and dormer are not listed, since they go with their wall and roof. The line
  // was freed above and must not appear again.
  for (ObjectRecord* o : {wall, roof, t, plant, panel, picture, cabinet, mesh, label}) FreeObject(o);
  EXPECT_EQ(floor()->firstObject, nullptr);
}

// One row of the table. The lists walls and closedAfter run in parallel, one entry for each wall
// left on the floor in list order; when both are empty the wall must be gone.
struct SegmentCase {
  const char* name;
  int points;
  uint8_t closed;
  std::initializer_list<int32_t> selected;
  // Expected walls on the floor afterwards, each as the x positions of its points; closed flag.
  std::vector<std::vector<float>> walls;
  std::vector<uint8_t> closedAfter;
};

TEST_F(ObjectTest, DeletingASegmentFollowsTheWallTable) {
  // Point i lies at x = 10 i.
  const SegmentCase cases[] = {
      {"middle of open four-point wall", 4, 0, {1, 2}, {{0, 10}, {20, 30}}, {0, 0}},
      {"first of closed triangle", 3, 1, {0, 1}, {{10, 20, 0}}, {0}},
      {"middle of closed square", 4, 1, {1, 2}, {{20, 30, 0, 10}}, {0}},
      {"first of open wall", 3, 0, {0, 1}, {{10, 20}}, {0}},
      {"last of open wall", 3, 0, {1, 2}, {{0, 10}}, {0}},
      {"closing segment of closed wall", 4, 1, {0, 3}, {{0, 10, 20, 30}}, {0}},
      // Two points that bound no segment cut nothing.
      {"first and last of open wall", 4, 0, {0, 3}, {{0, 10, 20, 30}}, {0}},
      {"two points apart", 5, 0, {1, 3}, {{0, 10, 20, 30, 40}}, {0}},
      {"every point", 2, 0, {0, 1}, {}, {}},
      {"one point", 3, 0, {1}, {}, {}},
  };
  // Two rows traced: the closed triangle cut between 0 and 1 is turned to start at point 1, which
  // gives 10, 20, 0. The open wall of four points cut between 1 and 2 becomes two walls, with the
  // copy after the original. A single selected point removes the whole wall, because the default
  // profile does not keep walls that cannot be cut.
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* wall = MakeWall({}, c.closed);
    for (int i = 0; i < c.points; ++i) AppendOutlinePoint(CreatePointAt(10.0f * i, 0, 0), wall);
    SelectPoints(wall, c.selected);
    // The wall may be freed here, so the checks below fetch the walls from the floor and do not
    // use this pointer again.
    DeleteObjectOrSegments(wall);
    // Stops the test when the count differs, because the loop below reads that many walls from the
    // floor.
    ASSERT_EQ(CountOnFloor(), static_cast<int32_t>(c.walls.size()));
    for (size_t w = 0; w < c.walls.size(); ++w) {
      ObjectRecord* o = FloorObject(static_cast<int32_t>(w));
      EXPECT_EQ(Xs(o), c.walls[w]);
      // The cut adjusts the count by hand as it frees points, so it is checked apart from the list
      // itself.
      EXPECT_EQ(o->pointCount, static_cast<int32_t>(c.walls[w].size()));
      EXPECT_EQ(o->closed, c.closedAfter[w]);
    }
    while (floor()->firstObject) FreeObject(floor()->firstObject);
  }
}

// Three attachments, one to a segment, with the cut in the middle. The middle one is freed before
// the wall is duplicated. Both walls then briefly hold the other two, and pruning drops from each
// the one whose start point it lost.
TEST_F(ObjectTest, SplittingAWallKeepsEachAttachmentOnItsOwnWall) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
  Attach(wall, ObjectKind::Door, 0, 50);
  Attach(wall, ObjectKind::Window, 1, 50);  // on the deleted segment
  Attach(wall, ObjectKind::Window, 2, 30);
  SelectPoints(wall, {1, 2});
  DeleteObjectOrSegments(wall);
  ASSERT_EQ(CountOnFloor(), 2);
  ObjectRecord* first = FloorObject(0);
  ObjectRecord* second = FloorObject(1);
  ASSERT_EQ(CountObjectList(first->firstChild), 1);
  EXPECT_EQ(first->firstChild->kind, ObjectKind::Door);
  // Compared by pointer with this wall's own points, so an attachment still tied to the other
  // wall's outline would fail.
  EXPECT_EQ(Opening(first->firstChild)->hostPointA, first->firstPoint);
  EXPECT_EQ(Opening(first->firstChild)->hostPointB, first->firstPoint->next);
  ASSERT_EQ(CountObjectList(second->firstChild), 1);
  EXPECT_EQ(Opening(second->firstChild)->hostPointA, second->firstPoint);
  // The distance is measured from the start of the segment, so it stays 30 although that point is
  // now the first of a new wall.
  EXPECT_FLOAT_EQ(Opening(second->firstChild)->centreFromA, 30);
}

TEST_F(ObjectTest, ReanchoringMovesAttachmentsAcrossTheNewPoint) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* nearDoor = Attach(wall, ObjectKind::Door, 0, 20);
  ObjectRecord* farDoor = Attach(wall, ObjectKind::Door, 0, 70);
  OutlinePoint* a = wall->firstPoint;
  OutlinePoint* mid = CreatePointAt(40, 0, 0);
  // The point is inserted before the attachments are moved, because fitting them at the end needs
  // the finished outline.
  InsertOutlinePoint(mid, wall, a);
  ReanchorAttachments(wall, a, mid);
  // The new point lies 40 from the old one. The door at 20 is before it and keeps its start, with
  // 40 - 20 = 20 left to the new end. The door at 70 is beyond it and starts there, at 70 - 40 =
  // 30.
  EXPECT_EQ(Opening(nearDoor)->hostPointA, a);
  EXPECT_EQ(Opening(nearDoor)->hostPointB, mid);
  EXPECT_FLOAT_EQ(Opening(nearDoor)->centreToB, 20);
  EXPECT_EQ(Opening(farDoor)->hostPointA, mid);
  EXPECT_FLOAT_EQ(Opening(farDoor)->centreFromA, 30);
}

TEST_F(ObjectTest, PruningDropsAttachmentsThatLostTheirPoint) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  Attach(wall, ObjectKind::Door, 0, 20);
  // The window sits on point 2, the last one. This pointer is dead after the first pruning and is
  // set again below.
  ObjectRecord* onLast = Attach(wall, ObjectKind::Window, 2, 20);
  PruneWallAttachments(wall);  // the last point of an open wall starts no segment
  EXPECT_EQ(CountObjectList(wall->firstChild), 1);
  // Closing the wall gives the last point a segment back to the first, so the same kind of
  // attachment is now valid.
  wall->closed = 1;
  onLast = Attach(wall, ObjectKind::Window, 2, 20);
  // Cleared so that the value checked below can only come from pruning.
  Opening(onLast)->hostPointB = nullptr;
  PruneWallAttachments(wall);
  EXPECT_EQ(Opening(onLast)->hostPointB, wall->firstPoint);
}

TEST_F(ObjectTest, ConvertingWallsSetsSubtypeAndKeepsAnyMaskButFoundationAlone) {
  struct Case {
    bool interior;
    int32_t mask, maskAfter, subtype;
    int16_t interiorFlag;
  } cases[] = {{true, 3, 3, 0, 1}, {true, 1, 2, 0, 1}, {false, 1, 1, 54, 0}};
  for (const Case& c : cases) {
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
    wall->planCategories = c.mask;
    // Selected beforehand, so that the check below proves that conversion clears the selection.
    wall->firstPoint->selected = 1;
    c.interior ? ConvertWallToInterior(wall) : ConvertWallToExterior(wall);
    EXPECT_EQ(wall->planCategories, c.maskAfter);
    EXPECT_EQ(wall->subtype, c.subtype);
    EXPECT_EQ(wall->interiorFlag, c.interiorFlag);
    EXPECT_FLOAT_EQ(wall->kindValues[2], 0.5f);
    EXPECT_EQ(wall->firstPoint->selected, 0);
    FreeObject(wall);
  }
}

// The number counts from 1 and runs on from one floor to the next. The unselected object between
// the two is skipped, and a number past the last selected object gives null.
TEST_F(ObjectTest, NthSelectedObjectCountsOverAllFloors) {
  ObjectRecord* a = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  ObjectRecord* b = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  // Placed on the second floor, so finding it as number 2 shows that the count does not start
  // again there.
  AppendObjectToLayer(b, floor()->next);
  a->firstPoint->selected = b->firstPoint->selected = 1;
  EXPECT_EQ(NthSelectedObject(1), a);
  EXPECT_EQ(NthSelectedObject(2), b);
  EXPECT_EQ(NthSelectedObject(3), nullptr);
}

// A program's own data hangs off the object and follows it through copies and frees.
struct TestExtension {
  // Must stay the first member: the model holds a pointer to base, and the casts back to the whole
  // record rely on both having the same address.
  ObjectExtension base;
  int value;
};
// Raised wherever a test makes or copies an extension and lowered in the free hook. Zero at the
// end means that each one was freed exactly once.
static int extensionsAlive = 0;
static void FreeTestExtension(ObjectExtension* e) {
  --extensionsAlive;
  std::free(e);
}
// The whole record is copied, including the two hooks in base, so the copy can itself be copied
// and freed.
static ObjectExtension* CopyTestExtension(const ObjectExtension* e, ObjectRecord*) {
  auto* copy = static_cast<TestExtension*>(std::malloc(sizeof(TestExtension)));
  *copy = *reinterpret_cast<const TestExtension*>(e);
  ++extensionsAlive;
  return &copy->base;
}

TEST_F(ObjectTest, ExtensionsAreCopiedAndFreedWithTheirObject) {
  ObjectRecord* o = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  auto* e = static_cast<TestExtension*>(std::malloc(sizeof(TestExtension)));
  *e = {{FreeTestExtension, CopyTestExtension}, 7};
  ++extensionsAlive;
  o->extension = &e->base;
  ObjectRecord* copy = DuplicateObject(o, nullptr, nullptr, 0, 0, true, kCopyPlain);
  ASSERT_NE(copy->extension, nullptr);
  // Each object needs its own extension. A shared one would be released twice by the two frees
  // below.
  EXPECT_NE(copy->extension, o->extension);
  EXPECT_EQ(reinterpret_cast<TestExtension*>(copy->extension)->value, 7);
  FreeObject(o);
  FreeObject(copy);
  EXPECT_EQ(extensionsAlive, 0);
}

// A program whose profile makes extensions gets them on every object and point the model makes,
// through tools, builders, copies and edits, and loses none of them.
struct TestPointExtension {
  // First for the same reason as in TestExtension: the hooks get a pointer to base and treat it as
  // the whole record.
  PointExtension base;
  int value;
};
static int pointExtensionsAlive = 0;
static void FreeTestPointExtension(PointExtension* e) {
  --pointExtensionsAlive;
  std::free(e);
}
static PointExtension* CopyTestPointExtension(const PointExtension* e) {
  auto* copy = static_cast<TestPointExtension*>(std::malloc(sizeof(TestPointExtension)));
  *copy = *reinterpret_cast<const TestPointExtension*>(e);
  ++pointExtensionsAlive;
  return &copy->base;
}
// New extensions start with value 0, so any other value found later must have come through the
// copy hook.
static ObjectExtension* NewTestExtension() {
  auto* e = static_cast<TestExtension*>(std::malloc(sizeof(TestExtension)));
  *e = {{FreeTestExtension, CopyTestExtension}, 0};
  ++extensionsAlive;
  return &e->base;
}
static PointExtension* NewTestPointExtension() {
  auto* e = static_cast<TestPointExtension*>(std::malloc(sizeof(TestPointExtension)));
  *e = {{FreeTestPointExtension, CopyTestPointExtension}, 0};
  ++pointExtensionsAlive;
  return &e->base;
}

TEST_F(ObjectTest, AProgramsExtensionsComeWithEveryRecordAndGoWithIt) {
  ProgramProfile profile;
  // The profile has to be active before the first record is made, since the hooks are used at
  // creation.
  profile.model.newObjectExtension = NewTestExtension;
  profile.model.newPointExtension = NewTestPointExtension;
  ScopedProgramProfile program(profile);
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
  Attach(wall, ObjectKind::Door, 1, 40);
  ASSERT_NE(wall->extension, nullptr);
  ASSERT_NE(wall->firstPoint->extension, nullptr);
  // Marks this one point with a value that a newly made extension would not have.
  reinterpret_cast<TestPointExtension*>(wall->firstPoint->extension)->value = 5;
  ObjectRecord* copy = DuplicateObject(wall, nullptr, nullptr, 10, 0, true, kCopyPlain);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(reinterpret_cast<TestPointExtension*>(copy->firstPoint->extension)->value, 5) << "copied, not made anew";
  ASSERT_NE(copy->firstChild, nullptr);
  EXPECT_NE(copy->firstChild->extension, nullptr);
  // A segment cut splits the copy in two; every record of both halves has its own extension.
  SelectPoints(copy, {1, 2});
  // Splitting duplicates the copy once more, then frees points from both halves and the door on
  // the cut segment. That exercises extensions of objects, points and children in a single call.
  DeleteObjectOrSegments(copy);
  // The original wall and the two halves of its copy.
  EXPECT_EQ(CountOnFloor(), 3);
  while (floor()->firstObject) FreeObject(floor()->firstObject);
  EXPECT_EQ(extensionsAlive, 0);
  EXPECT_EQ(pointExtensionsAlive, 0);
}

TEST_F(ObjectTest, TheProgramIsToldOfAFreedObjectWhileItIsStillWhole) {
  // Each freed object of the tree is announced once, with its kind and its points still there.
  struct Told {
    ObjectRecord* object;
    int16_t kind;
    bool hasPoints;
  };
  // Static because the hook below is a lambda without captures, which cannot use an ordinary
  // local. It is cleared first, since its contents would outlast a repeated run.
  static std::vector<Told> told;
  told.clear();
  // The whole set of events is kept and put back, so that later tests do not call this recorder.
  ModelEvents kept = TheModelEvents();
  // Kind and points are noted during the call, as the object cannot be read once it is freed.
  // Afterwards only the pointer value is compared.
  TheModelEvents().objectFreeing = [](ObjectRecord* o) { told.push_back({o, o->kind, o->firstPoint != nullptr}); };
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* child = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}}, 0, false);
  AppendChildObject(child, group);
  ObjectRecord* text = Make(ObjectKind::TextEditor, {{0, 0, 0}});
  FreeObject(text);
  FreeObject(group);
  TheModelEvents() = kept;
  // A group is announced before its children go.
  ASSERT_EQ(told.size(), 3u);
  // The text was freed first, so it leads. The group has no points of its own, hence false, and
  // its child follows it.
  const Told expected[] = {{text, ObjectKind::TextEditor, true}, {group, ObjectKind::Group, false},
                           {child, ObjectKind::ClosedPolygon, true}};
  for (size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i].object, expected[i].object) << i;
    EXPECT_EQ(told[i].kind, expected[i].kind) << i;
    EXPECT_EQ(told[i].hasPoints, expected[i].hasPoints) << i;
  }
}

TEST_F(ObjectTest, ACustomTextureSizeReachesOpeningsAndSkylightsUsingIt) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  OpeningData* door = Opening(Attach(wall, ObjectKind::Door, 0, 50));
  door->sides[1].material = 20001;
  // The other side uses a different material, so its width has to stay 0 while side 1 of the same
  // door is changed.
  door->sides[0].material = 20002;
  ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}});
  ObjectRecord* skylight = Make(ObjectKind::Skylight, {{0, 0, 0}}, 0, false);
  auto* cut = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  cut->material = 20001;
  skylight->kindData = cut;
  AppendChildObject(skylight, roof);
  // One call has to reach both owners, the door through its wall and the skylight through its
  // roof.
  RefreshCustomTextureSize(20001);
  EXPECT_EQ(door->sides[1].textureWidth, 12);
  EXPECT_EQ(door->sides[1].textureHeight, 12);
  EXPECT_EQ(door->sides[0].textureWidth, 0);
  EXPECT_EQ(cut->textureWidth, 12);
  RefreshCustomTextureSize(2218);  // a built-in material is left alone
}

TEST_F(ObjectTest, TheViewCentreIsTheMiddleOfTheViewExtent) {
  ObjectRecord* o = Make(ObjectKind::ClosedPolygon, {{-10, 0, 4}, {30, 0, 20}}, 1);
  float x = 0, y = 0;
  ObjectViewCentre(o, &x, &y);
  // The centre of -10 and 30 is 10, and the view's y comes from z here: the centre of 4 and 20 is
  // 12.
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 12);
  // Wide lines widen the extent by half their width on each side.
  o->width = 6;
  float rect[4];
  // The extents are accumulated into the rectangle, so it must be reset first or its unset values
  // would mix in.
  ResetViewRect(rect);
  AccumulateViewExtents(o, false, rect, false, true);
  // Half of the width 6 is 3, so the left edge moves from -10 to -13 and the largest z from 20 to
  // 23.
  EXPECT_FLOAT_EQ(rect[1], -13);
  EXPECT_FLOAT_EQ(rect[2], 23);
}
