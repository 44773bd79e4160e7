/*
 * Checks grouping, ungrouping, tree queries, stored extents, centring and floor moves on small
 * trees built with the ObjectTest fixture. Objects made with a last argument of false stay off the
 * floor until a test links them in. Points are given as x, height, z; a box holds x limits in
 * entries 1 and 4 and z limits in 2 and 5, while a view rectangle holds z in 0 and 2 and x in 1
 * and 3. EditedGroup and ActivePlanCanvas are globals, so a test that sets one puts it back to
 * null.
 */
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/kinds/opening_data.h"

#include "core/geometry/plan_view_state.h"
#include "core/testing/object_fixture.h"

TEST_F(ObjectTest, UngroupingPutsTheChildrenAtTheEndOfTheFloorUnselected) {
  ObjectRecord* before = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* c[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = Make(ObjectKind::ClosedPolygon, {{10.0f * i, 0, 0}, {10.0f * i + 5, 0, 5}}, 0, false);
    // Selected beforehand, so the check for 0 further down proves that ungrouping clears it.
    c[i]->firstPoint->selected = 1;
    AppendChildObject(c[i], group);
  }
  UngroupObject(group);
  // One object from before plus three children: the group itself has left the floor. The assert
  // guards the indexed reads that follow.
  ASSERT_EQ(CountOnFloor(), 4);
  EXPECT_EQ(FloorObject(0), before);
  for (int i = 0; i < 3; ++i) {
    ObjectRecord* o = FloorObject(i + 1);
    EXPECT_EQ(o, c[i]);
    EXPECT_EQ(o->parent, nullptr);
    EXPECT_EQ(o->layer, floor());
    EXPECT_EQ(o->firstPoint->selected, 0);
    // The extents are fresh after ungrouping: the third child runs from x 20 to 25, so its box
    // starts at 20.
    EXPECT_FLOAT_EQ(o->box[1], 10.0f * i);
    EXPECT_FLOAT_EQ(o->box[5], 5);
  }
  // Only groups are taken apart.
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}});
  // A door makes the wall a parent with one child, which has to survive the refused call.
  Attach(wall, ObjectKind::Door, 0, 5);
  UngroupObject(wall);
  EXPECT_EQ(CountObjectList(wall->firstChild), 1);
}

TEST_F(ObjectTest, GroupingMovesObjectsIntoTheEditedGroup) {
  ObjectRecord* a = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  // No group is being edited yet, so the call returns null and the object stays on the floor.
  EXPECT_EQ(MoveObjectIntoEditedGroup(a), nullptr);
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* b = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  EditedGroup = group;
  // The edited group is answered with itself and is not put inside itself.
  EXPECT_EQ(MoveObjectIntoEditedGroup(group), group);
  EXPECT_EQ(MoveObjectIntoEditedGroup(a), group);
  EXPECT_EQ(MoveObjectIntoEditedGroup(b), group);
  EditedGroup = nullptr;
  EXPECT_EQ(floor()->firstObject, group);
  // Both polygons have left the floor's list, and the group alone remains there.
  EXPECT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(group->firstChild, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->parent, group);
  EXPECT_EQ(b->layer, floor());
  EXPECT_EQ(FindOutermostGroup(b), group);
}

TEST_F(ObjectTest, GroupQuestionsOfTheSelectionTools) {
  ObjectRecord* outer = Make(ObjectKind::Group, {});
  ObjectRecord* inner = Make(ObjectKind::Group, {}, 0, false);
  AppendChildObject(inner, outer);
  ObjectRecord* leaf = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  AppendChildObject(leaf, inner);
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}});
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 5);
  ObjectRecord* lone = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  EXPECT_EQ(FindOutermostGroup(leaf), outer);
  EXPECT_EQ(FindOutermostGroup(lone), lone);
  EXPECT_EQ(FindOutermostGroup(nullptr), nullptr);
  struct Case {
    ObjectRecord* object;
    bool expected;
  } cases[] = {{outer, true}, {inner, true}, {leaf, true}, {wall, false}, {door, false}, {lone, false}};
  for (const Case& c : cases) EXPECT_EQ(IsGroupMemberOrGroup(c.object), c.expected) << c.object->kind;

  EXPECT_FALSE(HasLockedPoint(outer));
  EXPECT_FALSE(HasMarkedOutlinePoint(outer));
  // The leaf lies two levels below the outer group, so the answers turn true only if the search
  // goes down the whole tree.
  leaf->firstPoint->selectable = 0;
  leaf->firstPoint->mark = 1;
  EXPECT_TRUE(HasLockedPoint(outer));
  EXPECT_TRUE(HasMarkedOutlinePoint(outer));
}

TEST_F(ObjectTest, GroupExtentsAreRecomputedOnShownFloors) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  AppendChildObject(Make(ObjectKind::ClosedPolygon, {{-5, 0, 2}, {15, 0, 8}}, 0, false), group);
  RecomputeGroupExtentsOnLayers(design()->firstFloor, false, false, true);
  // Still the value from creation, since the last argument of the call above limits the work to
  // selected groups.
  EXPECT_FLOAT_EQ(group->box[4], 0.0f);  // not selected: left alone
  RecomputeGroupExtentsOnLayers(design()->firstFloor, false, false, false);
  EXPECT_FLOAT_EQ(group->box[1], -5);
  EXPECT_FLOAT_EQ(group->box[4], 15);
  // The z limits 2 and 8 of the child land in entries 0 and 2.
  EXPECT_FLOAT_EQ(group->viewRect[0], 2);
  EXPECT_FLOAT_EQ(group->viewRect[2], 8);
}

TEST_F(ObjectTest, CentringMovesTheSelectionToTheMiddleOfThePlanArea) {
  ObjectRecord* chosen = Make(ObjectKind::ClosedPolygon, {{100, 0, 40}, {300, 0, 80}});
  ObjectRecord* other = Make(ObjectKind::ClosedPolygon, {{1000, 0, 0}});
  chosen->firstPoint->selected = chosen->firstPoint->next->selected = 1;
  // Filled with ones, so the zero sum below shows that the rectangle is reset even when the call
  // gives up early.
  float rect[4] = {1, 1, 1, 1};
  CenterObjectsInCanvas(true, rect);  // no plan canvas: nothing moves
  EXPECT_EQ(Xs(chosen), (std::vector<float>{100, 300}));
  EXPECT_FLOAT_EQ(rect[1] + rect[3], 0);
  // The code tests the handle only for null before it moves anything, so a made-up value is
  // enough. It is taken back before the checks.
  ActivePlanCanvas = reinterpret_cast<HWND>(static_cast<intptr_t>(1));
  CenterObjectsInCanvas(true, rect);
  ActivePlanCanvas = nullptr;
  // The selected box has its centre at x 200, z 60 and is moved to 0, 0: x 100 and 300 become -100
  // and 100, and z 40 becomes -20. The unselected polygon keeps x 1000.
  EXPECT_EQ(Xs(chosen), (std::vector<float>{-100, 100}));
  EXPECT_FLOAT_EQ(Positions(chosen)[0].z, -20);
  EXPECT_EQ(Xs(other), std::vector<float>{1000});
  EXPECT_FLOAT_EQ(rect[1], -100);
  EXPECT_FLOAT_EQ(rect[3], 100);
}

TEST_F(ObjectTest, MovingToAnotherFloorTakesTheWholeTree) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* inner = Make(ObjectKind::Group, {}, 0, false);
  // Set by hand because the object was made off the floor; the checks at the end then show a real
  // change of floor for each level of the tree.
  inner->layer = floor();
  AppendChildObject(inner, group);
  ObjectRecord* leaf = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
  leaf->layer = floor();
  AppendChildObject(leaf, inner);
  ObjectRecord* stays = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  LayerRecord* second = floor()->next;
  MoveObjectToLayer(group, second);
  EXPECT_EQ(floor()->firstObject, stays);
  EXPECT_EQ(second->firstObject, group);
  EXPECT_EQ(group->layer, second);
  EXPECT_EQ(inner->layer, second);
  EXPECT_EQ(leaf->layer, second);
}

// The parts a wall's window keeps in its kind data (its body and a part list) go with it: a
// floor read aside and freed once its objects have moved (a template's) leaves no part naming it.
TEST_F(ObjectTest, MovingToAnotherFloorTakesTheOpeningsParts) {
  LayerRecord* aside = CreateLayer("Untitled", 1, 1, nullptr);
  ObjectRecord* wall = Make(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}}, 0, false);
  AppendObjectToLayer(wall, aside);
  ObjectRecord* window = Make(ObjectKind::Window, {{10, 0, 0}, {40, 0, 0}}, 0, false);
  window->layer = aside;
  // Zeroed, so the part pointers other than the two set below are null.
  window->kindData = std::calloc(1, sizeof(OpeningData));
  AppendChildObject(window, wall);
  auto* d = static_cast<OpeningData*>(window->kindData);
  d->kind = ObjectKind::Window;
  ObjectRecord* body = Make(900, {{0, 0, 0}}, 0, false);
  body->layer = aside;
  d->bodyParts = body;
  ObjectRecord* cut = Make(61, {{0, 0, 0}}, 0, false);
  cut->layer = aside;
  // The body and this list entry are separate places in the kind data, and a move has to visit
  // both.
  d->partLists[0] = cut;
  MoveObjectToLayer(wall, floor());
  // Freed while the wall, its window and both parts are still alive, so a layer pointer left
  // behind would now dangle.
  FreeLayer(aside);
  EXPECT_EQ(window->layer, floor());
  EXPECT_EQ(body->layer, floor());
  EXPECT_EQ(cut->layer, floor());
  FreeObject(wall);  // under the sanitizer: no part reaches the freed floor
}
