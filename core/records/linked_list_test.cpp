#include "core/records/linked_list.h"

#include "core/records/duplicate.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/object_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// What a walk of the list finds: its records in order.
template <typename T>
std::vector<T*> Walk(T* head) {
  std::vector<T*> out;
  for (T* r = head; r; r = r->next) out.push_back(r);
  return out;
}

// The end is true when it names the list's last record and counts no fewer records than the list
// holds (exactly as many where only the helpers changed it).
template <typename T>
void ExpectEndTrue(T* head, const ListEnd<T>& end, const std::string& step) {
  std::vector<T*> walked = Walk(head);
  EXPECT_EQ(end.last, walked.empty() ? nullptr : walked.back()) << step;
  EXPECT_EQ(end.count, static_cast<int32_t>(walked.size())) << step;
  for (size_t i = 0; i < walked.size(); ++i)
    EXPECT_EQ(walked[i]->prev, i == 0 ? nullptr : walked[i - 1]) << step << " at " << i;
}

struct Node {
  Node* prev = nullptr;
  Node* next = nullptr;
  int id = 0;
};

}  // namespace

// Appends, prepends, inserts and unlinks at the head, the middle and the tail, each followed by a
// check of the end against a walk.
TEST(ListEndTest, EveryLinkAndUnlinkKeepsTheEndTrue) {
  std::vector<Node> nodes(12);
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i].id = static_cast<int>(i);
  Node* head = nullptr;
  ListEnd<Node> end;
  auto any = [](const Node*) { return true; };
  // Nodes linked among themselves, as a builder links what it makes before it joins it whole.
  auto chain = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) nodes[i].next = &nodes[i + 1], nodes[i + 1].prev = &nodes[i];
    AppendLinkedChain(head, end, &nodes[from], &nodes[to], static_cast<int32_t>(to - from + 1), any);
  };
  auto unlink = [&](Node* n) {
    ForgetListEnd(end, n, true);
    if (n->prev)
      n->prev->next = n->next;
    else
      head = n->next;
    if (n->next) n->next->prev = n->prev;
    n->prev = n->next = nullptr;
  };
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"append to empty", [&] { AppendLinked(head, end, &nodes[0], 100, any); }},
      {"append", [&] { AppendLinked(head, end, &nodes[1], 100, any); }},
      {"append", [&] { AppendLinked(head, end, &nodes[2], 100, any); }},
      {"prepend", [&] { PrependLinked(head, end, &nodes[3]); }},
      {"insert in the middle", [&] { InsertLinkedAfter(end, &nodes[0], &nodes[4]); }},
      {"insert after the tail", [&] { InsertLinkedAfter(end, &nodes[2], &nodes[5]); }},
      {"unlink the head", [&] { unlink(&nodes[3]); }},
      {"unlink the middle", [&] { unlink(&nodes[1]); }},
      {"unlink the tail", [&] { unlink(&nodes[5]); }},
      {"append after the tail went", [&] { AppendLinked(head, end, &nodes[6], 100, any); }},
      {"append a chain", [&] { chain(8, 10); }},
      {"unlink all", [&] {
         while (head) unlink(head);
       }},
      {"a chain of one to empty", [&] { chain(11, 11); }},
      {"unlink it", [&] { unlink(&nodes[11]); }},
      {"prepend to empty", [&] { PrependLinked(head, end, &nodes[7]); }},
  };
  for (const Step& s : steps) {
    s.run();
    ExpectEndTrue(head, end, s.what);
  }
}

// Records linked behind the remembered end by hand are found and counted; an end whose record
// left the list, or a list emptied by hand, is found again by a walk.
TEST(ListEndTest, AnEndLeftBehindByHandIsFoundAgain) {
  std::vector<Node> nodes(6);
  Node* head = nullptr;
  ListEnd<Node> end;
  auto any = [](const Node*) { return true; };
  // Nodes linked among themselves, as a builder links what it makes before it joins it whole.
  auto chain = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) nodes[i].next = &nodes[i + 1], nodes[i + 1].prev = &nodes[i];
    AppendLinkedChain(head, end, &nodes[from], &nodes[to], static_cast<int32_t>(to - from + 1), any);
  };
  AppendLinked(head, end, &nodes[0], 100, any);
  AppendLinked(head, end, &nodes[1], 100, any);
  nodes[1].next = &nodes[2];  // by hand
  nodes[2].prev = &nodes[1];
  nodes[2].next = &nodes[3];
  nodes[3].prev = &nodes[2];
  AppendLinked(head, end, &nodes[4], 100, any);
  ExpectEndTrue(head, end, "behind the end by hand");

  // The remembered record no longer belongs: the list is walked from its head.
  auto member = [&](const Node* n) { return n != &nodes[4]; };
  nodes[3].next = nullptr;
  nodes[4].prev = nullptr;
  AppendLinked(head, end, &nodes[5], 100, member);
  EXPECT_EQ(Walk(head).size(), 5u);
  ExpectEndTrue(head, end, "end left the list");

  head = nullptr;  // emptied by hand
  AppendLinked(head, end, &nodes[4], 100, any);
  ExpectEndTrue(head, end, "emptied by hand");
}

TEST(ListEndTest, AFullListRefusesAndACountAboveTheListIsTakenBackFirst) {
  std::vector<Node> nodes(5);
  Node* head = nullptr;
  ListEnd<Node> end;
  auto any = [](const Node*) { return true; };
  // Nodes linked among themselves, as a builder links what it makes before it joins it whole.
  auto chain = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) nodes[i].next = &nodes[i + 1], nodes[i + 1].prev = &nodes[i];
    AppendLinkedChain(head, end, &nodes[from], &nodes[to], static_cast<int32_t>(to - from + 1), any);
  };
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(AppendLinked(head, end, &nodes[i], 3, any));
  EXPECT_FALSE(AppendLinked(head, end, &nodes[3], 3, any));
  EXPECT_EQ(Walk(head).size(), 3u);
  EXPECT_EQ(nodes[3].prev, nullptr);

  // An unlink the end could not place leaves the count above the list: the append still goes in.
  nodes[0].next->prev = nullptr;
  head = nodes[0].next;
  nodes[0].next = nullptr;
  EXPECT_EQ(end.count, 3);
  EXPECT_TRUE(AppendLinked(head, end, &nodes[3], 3, any));
  ExpectEndTrue(head, end, "after the recount");
  EXPECT_FALSE(AppendLinked(head, end, &nodes[4], 3, any));
}

// The model's own lists: a floor's objects, an object's children and its outline points, through
// the model's routines, which free and move records too.
TEST_F(ObjectTest, FloorChildAndPointListsKeepTheirEndsTrue) {
  LayerRecord* f = floor();
  std::vector<ObjectRecord*> made;
  for (int i = 0; i < 5; ++i) made.push_back(Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
  ExpectEndTrue(f->firstObject, f->objectsEnd, "five appended");
  FreeObject(made[4]);  // the tail
  ExpectEndTrue(f->firstObject, f->objectsEnd, "tail freed");
  FreeObject(made[0]);  // the head
  ExpectEndTrue(f->firstObject, f->objectsEnd, "head freed");
  FreeObject(made[2]);  // the middle
  ExpectEndTrue(f->firstObject, f->objectsEnd, "middle freed");
  Make(ObjectKind::ClosedPolygon, {{0, 0, 0}});
  ExpectEndTrue(f->firstObject, f->objectsEnd, "appended after the frees");

  // Children: appended, moved into a group and out again.
  ObjectRecord* parent = made[1];
  std::vector<ObjectRecord*> children;
  for (int i = 0; i < 4; ++i) {
    ObjectRecord* c = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false);
    ASSERT_TRUE(AppendChildObject(c, parent));
    children.push_back(c);
  }
  ExpectEndTrue(parent->firstChild, parent->childrenEnd, "four children");
  FreeObject(children[3]);
  ExpectEndTrue(parent->firstChild, parent->childrenEnd, "last child freed");
  UnlinkObject(children[1]);
  children[1]->parent = nullptr;
  AppendObjectToLayer(children[1], f);
  ExpectEndTrue(parent->firstChild, parent->childrenEnd, "middle child moved to the floor");
  ExpectEndTrue(f->firstObject, f->objectsEnd, "floor after the move");
  EXPECT_EQ(Walk(f->firstObject).back(), children[1]);
  EXPECT_EQ(Walk(f->firstObject).size(), 4u);

  // Points: appended, inserted at the head and after the tail, unlinked and freed.
  ObjectRecord* o = made[3];
  ExpectEndTrue(o->firstPoint, o->pointsEnd, "three points");
  InsertOutlinePoint(CreatePointAt(1, 0, 1), o, nullptr);
  ExpectEndTrue(o->firstPoint, o->pointsEnd, "inserted at the head");
  OutlinePoint* last = o->firstPoint;
  while (last->next) last = last->next;
  InsertOutlinePoint(CreatePointAt(2, 0, 2), o, last);
  ExpectEndTrue(o->firstPoint, o->pointsEnd, "inserted after the tail");
  last = last->next;
  UnlinkOutlinePoint(o, last);
  ExpectEndTrue(o->firstPoint, o->pointsEnd, "tail unlinked");
  EXPECT_EQ(AppendOutlinePoint(CreatePointAt(3, 0, 3), o), 5);
  ExpectEndTrue(o->firstPoint, o->pointsEnd, "appended after the unlink");
  FreeOutlinePoints(o);
  ExpectEndTrue(o->firstPoint, o->pointsEnd, "all freed");
}

// A copy keeps none of its source's ends: what is appended to it goes into the copy.
TEST_F(ObjectTest, ACopyStartsWithEndsOfItsOwn) {
  ObjectRecord* source = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  ASSERT_TRUE(AppendChildObject(Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false), source));
  ObjectRecord* copy = DuplicateObject(source, nullptr, nullptr, 5, 5, true, kCopyPlain);
  ASSERT_NE(copy, nullptr);
  ExpectEndTrue(copy->firstPoint, copy->pointsEnd, "copy's points");
  ExpectEndTrue(copy->firstChild, copy->childrenEnd, "copy's children");
  AppendOutlinePoint(CreatePointAt(1, 0, 1), copy);
  ASSERT_TRUE(AppendChildObject(Make(ObjectKind::ClosedPolygon, {{0, 0, 0}}, 0, false), copy));
  EXPECT_EQ(Walk(source->firstPoint).size(), 3u);
  EXPECT_EQ(Walk(source->firstChild).size(), 1u);
  ExpectEndTrue(copy->firstPoint, copy->pointsEnd, "copy's points after an append");
  ExpectEndTrue(copy->firstChild, copy->childrenEnd, "copy's children after an append");
  ExpectEndTrue(floor()->firstObject, floor()->objectsEnd, "floor with the copy");
}
