/*
 * Builds small source objects, copies them with DuplicateObject and checks what the copy shares,
 * owns or leaves out. The cases cover openings on walls, tool-made groups, the command variants,
 * linking, texture ids, kind data and wall side records. Pointer inequality together with equal
 * contents is the usual sign of a deep copy. Some tests change global state such as
 * GroupEditingMode and FlipCentre, and texture ids are compared with the counter's value at the
 * start of the test.
 */
#include "core/records/duplicate.h"

#include "core/kinds/roof_attachment.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/testing/object_fixture.h"
#include "core/kinds/plant_info.h"
#include "core/appearance/texture_table.h"

#include <cstring>

TEST_F(ObjectTest, ACopiedWallKeepsItsOpeningsOnTheCopiedPoints) {
  // Three points give two wall segments, so the door on the first and the window on the second
  // must land on different copied points.
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 30);
  Attach(wall, ObjectKind::Window, 1, 40);
  OpeningData* d = Opening(door);
  d->style = 503;
  d->height = 80;
  d->bodyParts = Make(ObjectKind::OpeningPartA, {{0, 0, 0}}, 0, false);
  // Two linked parts, rather than one, show that the copied list keeps its order and its back
  // links.
  d->partLists[2] = Make(ObjectKind::OpeningPartB, {{1, 0, 0}}, 0, false);
  d->partLists[2]->next = Make(ObjectKind::OpeningPartC, {{3, 0, 0}}, 0, false);
  d->partLists[2]->next->prev = d->partLists[2];
  d->sides[0].attachment = Make(ObjectKind::ClosedPolygon, {{4, 0, 0}}, 0, false);
  d->sides[0].material = 2218;
  // A stand-alone record plays the chain neighbour, to show that the copy does not take over the
  // link.
  OpeningData other{};
  d->chainNext = &other;

  ObjectRecord* copy = DuplicateObject(wall, nullptr, nullptr, 10, 20, true, kCopyPlain);
  ASSERT_NE(copy, nullptr);
  // With append set and no sibling or parent, the copy goes to the end of the floor's list, right
  // after the wall.
  EXPECT_EQ(floor()->firstObject->next, copy);
  EXPECT_NE(copy->objectId, wall->objectId);
  // The second point moves from x 100, z 0 to x 110, z 20.
  EXPECT_EQ(Positions(copy)[1].x, 110);
  EXPECT_EQ(Positions(copy)[1].z, 20);
  ObjectRecord* doorCopy = copy->firstChild;
  ASSERT_NE(doorCopy, nullptr);
  ObjectRecord* windowCopy = doorCopy->next;
  ASSERT_NE(windowCopy, nullptr);
  EXPECT_EQ(doorCopy->kind, ObjectKind::Door);
  EXPECT_EQ(windowCopy->kind, ObjectKind::Window);
  EXPECT_EQ(doorCopy->parent, copy);
  EXPECT_EQ(windowCopy->prev, doorCopy);
  OpeningData* dc = Opening(doorCopy);
  // The door sits between the first and second points of its host, and the window starts at the
  // second. Pointers into the source wall would fail here.
  EXPECT_EQ(dc->hostPointA, copy->firstPoint);
  EXPECT_EQ(dc->hostPointB, copy->firstPoint->next);
  EXPECT_EQ(Opening(windowCopy)->hostPointA, copy->firstPoint->next);
  EXPECT_EQ(dc->style, 503);
  EXPECT_FLOAT_EQ(dc->height, 80);
  EXPECT_EQ(dc->chainNext, nullptr);
  // Body parts are left out on purpose by the copy, unlike the part lists checked below.
  EXPECT_EQ(dc->bodyParts, nullptr);
  // Generated parts are copied in order, name the copy as parent and stay out of its children.
  ASSERT_NE(dc->partLists[2], nullptr);
  EXPECT_NE(dc->partLists[2], d->partLists[2]);
  EXPECT_EQ(dc->partLists[2]->parent, doorCopy);
  ASSERT_NE(dc->partLists[2]->next, nullptr);
  EXPECT_EQ(dc->partLists[2]->next->kind, ObjectKind::OpeningPartC);
  EXPECT_EQ(dc->partLists[2]->next->prev, dc->partLists[2]);
  EXPECT_EQ(doorCopy->firstChild, nullptr);
  ASSERT_NE(dc->sides[0].attachment, nullptr);
  EXPECT_NE(dc->sides[0].attachment, d->sides[0].attachment);
  // Plain values in the side records come over with the struct copy, while the attachment beside
  // them is a new object.
  EXPECT_EQ(dc->sides[0].material, 2218);
  // The box is recomputed for the copy.
  EXPECT_FLOAT_EQ(copy->box[1], 10);
  EXPECT_FLOAT_EQ(copy->box[5], 120);
  // The neighbour lives on this test's stack, and freeing the door writes through chainNext, so
  // the link is cut before the neighbour goes out of scope.
  d->chainNext = nullptr;
}

TEST_F(ObjectTest, MembersOfToolMadeGroupsAreCopiedOnlyWhileEditingTheGroup) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  // A group id other than 0 is what marks the group as tool-made.
  group->groupId = 123;
  ObjectRecord* member = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  AppendChildObject(member, group);
  EXPECT_EQ(DuplicateObject(member, nullptr, nullptr, 0, 0, false, kCopyPlain), nullptr);
  // The group itself is refused as well as its member, so the search for the outermost group has
  // to count the object it starts from.
  EXPECT_EQ(DuplicateObject(group, nullptr, nullptr, 0, 0, false, kCopyPlain), nullptr);
  GroupEditingMode = 1;
  ObjectRecord* copy = DuplicateObject(member, nullptr, nullptr, 0, 0, false, kCopyPlain);
  // The mode is reset before the assertion, which would leave the test early on failure and pass
  // the setting on to later tests.
  GroupEditingMode = 0;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->groupId, 0);
  // Without sibling, parent or append the copy is in no list, so the caller has to free it.
  FreeObject(copy);
}

TEST_F(ObjectTest, CopyVariantsSelectMirrorOrDropChildren) {
  struct Case {
    int32_t command;
    uint8_t selected;
    std::vector<float> xs;
    int children;
  } cases[] = {
      {kCopyPlain, 0, {10, 30}, 1},
      {kCopyMirrorFirstAxis, 1, {90, 70}, 1},
      {kCopyWithoutChildren, 1, {10, 30}, 0},
  };
  // Mirroring about x = 50 maps x to 100 - x: the points 10 and 30 become 90 and 70, and the
  // child's 20 becomes 80.
  FlipCentre[0] = 50;
  FlipCentre[1] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ObjectRecord* group = Make(ObjectKind::Group, {{10, 0, 5}, {30, 0, 5}});
    AppendChildObject(Make(ObjectKind::ClosedPolygon, {{20, 0, 5}}, 0, false), group);
    ObjectRecord* copy = DuplicateObject(group, nullptr, nullptr, 0, 0, false, c.command);
    ASSERT_NE(copy, nullptr);
    // The copy knows its floor even though it is not in the floor's list.
    EXPECT_EQ(copy->layer, floor());
    EXPECT_EQ(copy->prev, nullptr);
    EXPECT_EQ(Xs(copy), c.xs);
    for (OutlinePoint* p = copy->firstPoint; p; p = p->next) EXPECT_EQ(p->selected, c.selected);
    EXPECT_EQ(CountObjectList(copy->firstChild), c.children);
    if (c.command == kCopyMirrorFirstAxis) {
      // The child must be mirrored exactly once. A second flip along with its parent would bring
      // it back to 20.
      EXPECT_EQ(Xs(copy->firstChild), std::vector<float>{80});
    }
    FreeObject(copy);
    FreeObject(group);
  }
}

TEST_F(ObjectTest, CopiesAreLinkedAfterASiblingOrFirstUnderAParent) {
  ObjectRecord* host = Make(ObjectKind::Group, {});
  ObjectRecord* existing = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  AppendChildObject(existing, host);
  ObjectRecord* source = Make(ObjectKind::ClosedPolygon, {{5, 0, 0}});
  // Under a parent without a sibling the copy becomes the first child, ahead of the existing one.
  ObjectRecord* first = DuplicateObject(source, host, nullptr, 0, 0, false, kCopyPlain);
  EXPECT_EQ(host->firstChild, first);
  EXPECT_EQ(first->next, existing);
  EXPECT_EQ(existing->prev, first);
  // No parent is passed: the copy takes it from the sibling and lands between the two children.
  ObjectRecord* after = DuplicateObject(source, nullptr, first, 0, 0, false, kCopyPlain);
  EXPECT_EQ(first->next, after);
  EXPECT_EQ(after->next, existing);
  EXPECT_EQ(after->parent, host);
  // Only the host and the source are on the floor; the copies went into the host's child list.
  EXPECT_EQ(CountOnFloor(), 2);
}

TEST_F(ObjectTest, ImageBasedCopiesTakeANewTextureId) {
  // The counter is global and may have moved in earlier tests, so the expected ids are relative to
  // this value.
  int32_t next = NextTextureId;
  ObjectRecord* plant = Make(ObjectKind::Plant, {{0, 0, 0}, {1, 0, 0}});
  plant->subtype = kSubtypeLibraryPlant;
  plant->kindData = strdup("trees\\oak.bmp");
  plant->plantInfo = static_cast<PlantInfo*>(std::calloc(1, sizeof(PlantInfo)));
  std::strcpy(plant->plantInfo->CommonName, "Oak");
  plant->name = strdup("Oak");
  plant->material2 = 5;
  ObjectRecord* copy = DuplicateObject(plant, nullptr, nullptr, 0, 0, true, kCopyPlain);
  ASSERT_NE(copy->kindData, nullptr);
  EXPECT_NE(copy->kindData, plant->kindData);
  EXPECT_STREQ(static_cast<char*>(copy->kindData), "trees\\oak.bmp");
  EXPECT_EQ(copy->material2, next);
  EXPECT_EQ(copy->material4, next);
  // The last material of the last point is checked to show that the id reaches the whole outline.
  EXPECT_EQ(copy->firstPoint->next->materials[1], next);
  EXPECT_EQ(NextTextureId, next + 1);
  ASSERT_NE(copy->plantInfo, nullptr);
  EXPECT_NE(copy->plantInfo, plant->plantInfo);
  EXPECT_STREQ(copy->plantInfo->CommonName, "Oak");
  EXPECT_STREQ(copy->name, "Oak");

  ObjectRecord* panel = Make(ObjectKind::ImagePanel, {{0, 0, 0}});
  panel->buffer = strdup("photo.bmp");
  // The size counts the terminator: nine characters and one more byte.
  panel->bufferSize = 10;
  panel->name = strdup("");
  ObjectRecord* panelCopy = DuplicateObject(panel, nullptr, nullptr, 0, 0, true, kCopyPlain);
  EXPECT_STREQ(static_cast<char*>(panelCopy->buffer), "photo.bmp");
  EXPECT_EQ(panelCopy->material3, next + 1);
  // An empty name is copied as null, not as an empty string.
  EXPECT_EQ(panelCopy->name, nullptr);

  // Other plants and empty names take no new id.
  ObjectRecord* shrub = Make(ObjectKind::Plant, {{0, 0, 0}});
  // Without the library subtype the text is not copied and the material stays 5.
  shrub->kindData = strdup("shrub.bmp");
  shrub->material2 = 5;
  ObjectRecord* shrubCopy = DuplicateObject(shrub, nullptr, nullptr, 0, 0, true, kCopyPlain);
  EXPECT_EQ(shrubCopy->kindData, nullptr);
  EXPECT_EQ(shrubCopy->material2, 5);
  // Two ids were used, one for the library plant and one for the panel.
  EXPECT_EQ(NextTextureId, next + 2);
}

TEST_F(ObjectTest, KindDataIsCopiedOrLeftOutByKind) {
  ObjectRecord* text = Make(ObjectKind::Text, {{0, 0, 0}});
  text->kindData = strdup("Living room");
  text->extraText = strdup("font block");
  ObjectRecord* textCopy = DuplicateObject(text, nullptr, nullptr, 0, 0, true, kCopyPlain);
  EXPECT_STREQ(static_cast<char*>(textCopy->kindData), "Living room");
  EXPECT_STREQ(textCopy->extraText, "font block");
  EXPECT_NE(textCopy->extraText, text->extraText);

  ObjectRecord* line = Make(ObjectKind::FirstLineLike, {{0, 0, 0}});
  // The record links a line to its label. A copied link would name a partner that does not point
  // back at the copy.
  line->kindData = std::calloc(1, sizeof(LinkedLabelData));
  EXPECT_EQ(DuplicateObject(line, nullptr, nullptr, 0, 0, true, kCopyPlain)->kindData, nullptr);

  ObjectRecord* cabinet = Make(ObjectKind::Group, {});
  cabinet->subtype = kSubtypeCabinetGroup;
  auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
  // Two marked bytes far apart let the comparison catch a copy that stops early.
  record->bytes[0] = 7;
  record->bytes[157] = 9;
  cabinet->kindData = record;
  auto* cabinetCopy = static_cast<CabinetRecord*>(
      DuplicateObject(cabinet, nullptr, nullptr, 0, 0, true, kCopyPlain)->kindData);
  ASSERT_NE(cabinetCopy, nullptr);
  EXPECT_EQ(std::memcmp(cabinetCopy, record, sizeof(CabinetRecord)), 0);

  ObjectRecord* skylight = Make(ObjectKind::Skylight, {{0, 0, 0}});
  auto* cut = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  cut->shape = 801;
  // The record points back at its own skylight, so the copy's record must name the new one
  // instead.
  cut->attachment = skylight;
  cut->generatedParts = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  skylight->kindData = cut;
  ObjectRecord* skylightCopy = DuplicateObject(skylight, nullptr, nullptr, 0, 0, true, kCopyPlain);
  auto* cutCopy = static_cast<RoofAttachmentData*>(skylightCopy->kindData);
  EXPECT_EQ(cutCopy->shape, 801);
  EXPECT_EQ(cutCopy->attachment, skylightCopy);
  ASSERT_NE(cutCopy->generatedParts, nullptr);
  EXPECT_NE(cutCopy->generatedParts, cut->generatedParts);
  EXPECT_EQ(cutCopy->generatedParts->parent, skylightCopy);

  // A wall's generated body is its builder's business: the copy starts without one.
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}});
  wall->kindData = Make(ObjectKind::WallBodyOpen, {{0, 0, 0}}, 0, false);
  EXPECT_EQ(DuplicateObject(wall, nullptr, nullptr, 0, 0, true, kCopyPlain)->kindData, nullptr);
}

// Side records hang on the outline points, so they are copied along with the outline and not with
// the kind data.
TEST_F(ObjectTest, WallCopiesOwnTheirSideRecords) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}});
  auto* side = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
  // An object inside the record shows that the copy goes one level deeper than the record itself.
  side->profiles[1] = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  side->colours[4].red = 6;
  wall->firstPoint->sides[1] = side;
  ObjectRecord* copy = DuplicateObject(wall, nullptr, nullptr, 0, 0, true, kCopyPlain);
  auto* copied = static_cast<WallSideRecord*>(copy->firstPoint->sides[1]);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, side);
  EXPECT_EQ(copied->colours[4].red, 6);
  ASSERT_NE(copied->profiles[1], nullptr);
  EXPECT_NE(copied->profiles[1], side->profiles[1]);
  // A shape shares its link pointers instead.
  ObjectRecord* shape = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  int marker = 0;
  // The marker is no side record. The test only compares its address, which must come through
  // unchanged for a kind that does not own what the pointer refers to.
  shape->firstPoint->sides[0] = &marker;
  EXPECT_EQ(DuplicateObject(shape, nullptr, nullptr, 0, 0, true, kCopyPlain)->firstPoint->sides[0], &marker);
}
