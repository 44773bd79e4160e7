/*
 * Checks how render items are made, linked, freed and given an appearance, working on the same
 * process-wide list and flags that the 3D rebuild uses. Tests of single records build an item or
 * face, inspect it and free it themselves. Tests of the list run in a fixture that holds an active
 * design, set the current rebuild object before each add, and have the list emptied afterwards.
 * Frees are observed indirectly, through the render-needed flag, a released pick name or the links
 * of the items that remain, because a freed item can no longer be read.
 */
#include "view3d/render_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/testing/design_fixture.h"
#include "platform/gl/pick_names.h"
#include "view3d/testing/render_item_fixture.h"

namespace {

class RenderItemTest : public ::testing::Test {
 protected:
  // Runs before the destructor, so the items go while the objects they point to still exist. The
  // flags are cleared last because freeing items sets the render-needed flag again.
  void TearDown() override {
    FreeAllRenderItems();
    CurrentRebuildObject = CurrentHostObject = nullptr;
    ItemsAddedFlag = RenderNeededFlag = false;
  }
  // The fixture keeps the object and frees it in its destructor, so a test must not free it
  // itself.
  ObjectRecord* Object(int16_t kind) {
    ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    objects_.push_back(o);
    return o;
  }
  ~RenderItemTest() override {
    for (ObjectRecord* o : objects_) FreeObject(o);
  }
  // Lets AddRenderItem link items instead of freeing them. As the first member it is destroyed
  // last, after the destructor body has freed the objects.
  ScopedActiveDesign active_;
  std::vector<ObjectRecord*> objects_;
};

// Follows only the next links, so holes and attached items are not counted; null gives 0.
int ListLength(const RenderItem* item) {
  int n = 0;
  for (; item; item = item->next) ++n;
  return n;
}

TEST(RenderItemRecordTest, NewItemHasItsCreationDefaults) {
  RenderItem* item = NewRenderItem();
  ASSERT_NE(item, nullptr);
  for (const SurfaceLook* look : {&item->look1, &item->look2}) {
    EXPECT_EQ(look->scaleU, 100);
    EXPECT_EQ(look->scaleV, 100);
    EXPECT_EQ(look->repeatU, 1.0f);
    EXPECT_EQ(look->repeatV, 1.0f);
    EXPECT_EQ(look->materialId, 0);
    EXPECT_EQ(look->colourRef, nullptr);
  }
  EXPECT_EQ(item->alpha, 255);
  EXPECT_EQ(item->plantHalfWidth, 1.0f);
  EXPECT_EQ(item->plantHeight, 1.0f);
  EXPECT_EQ(item->role, 0);
  EXPECT_EQ(item->faces, nullptr);
  EXPECT_EQ(item->next, nullptr);
  FreeRenderItem(item);
}

TEST(RenderItemRecordTest, FaceNormalsAreKeptBelowOne) {
  struct Case {
    float in[3], out[3];
  };
  // The first row has largest component 2, so the factor is 0.99 / 2 = 0.495 and y becomes 0.495.
  // The second stays as it is, since 0.7 is below 1. The third shows that exactly 1 is already
  // scaled, and the fourth that size is judged without the sign, which is kept: the factor is 0.99
  // / 4 = 0.2475.
  const Case cases[] = {
      {{2, 1, 0}, {0.99f, 0.495f, 0}},
      {{0.5f, 0.5f, 0.7f}, {0.5f, 0.5f, 0.7f}},
      {{0, -1, 0}, {0, -0.99f, 0}},
      {{-4, 2, 1}, {-0.99f, 0.495f, 0.2475f}},
  };
  for (const Case& c : cases) {
    // One vertex is enough here, as NewRenderFace does not test the shape; the face owns the
    // array, so freeing the face frees both.
    RenderFace* face = NewRenderFace(VertexArray({{0, 0, 0}}), 1, c.in[0], c.in[1], c.in[2]);
    ASSERT_NE(face, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(face->normal[k], c.out[k]) << c.in[0] << " " << k;
    FreeRenderFace(face);
  }
  EXPECT_EQ(NewRenderFace(nullptr, 3, 0, 1, 0), nullptr);
}

TEST(RenderItemRecordTest, PooledTrianglesAreFreedOneByOneInAnyOrder) {
  // More triangles than the pool expected, so they span blocks; each face freed on its own, some
  // after the pool has gone, and a list mixing pooled and ordinary faces.
  const int kOrders[][5] = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
  for (const auto& order : kOrders) {
    RenderFace* faces[5] = {};
    {
      // The inner scope ends the pool while four of its faces are still in use; the checks below
      // read them afterwards.
      TrianglePool pool(2);
      for (int i = 0; i < 5; ++i) {
        // For i = 0 the three corners coincide, which the pool accepts: soundness is tested by the
        // AppendSound functions, not here. The other values differ by corner, so a mixed-up copy
        // would show.
        const OutlineVertex a = {float(i), 0, 0, 0, 0, 0}, b = {0, float(i), 0, 10000, 0, 0},
                            c = {0, 0, float(i), 0, 0.5f, 0.25f};
        faces[i] = pool.NewTriangle(a, b, c, 2, 1, 0);
        ASSERT_NE(faces[i], nullptr);
      }
      FreeRenderFace(faces[order[0]]);
      // Makes the loop below skip the face that has just been freed.
      faces[order[0]] = nullptr;
    }
    for (int i = 0; i < 5; ++i) {
      if (!faces[i]) continue;
      ASSERT_EQ(faces[i]->count, 3);
      EXPECT_EQ(faces[i]->vertices[0].x, float(i));
      EXPECT_EQ(faces[i]->vertices[1].hiddenEdge, 10000);
      EXPECT_EQ(faces[i]->vertices[2].v, 0.25f);
      EXPECT_FLOAT_EQ(faces[i]->normal[0], 0.99f);
      EXPECT_FLOAT_EQ(faces[i]->normal[1], 0.495f);
      EXPECT_EQ(faces[i]->prev, nullptr);
      EXPECT_EQ(faces[i]->next, nullptr);
    }
    RenderItem* item = NewRenderItem();
    AppendRenderFace(VertexArray({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}}), 5, 0, 0, 1, item);
    RenderFace* tail = item->faces;
    // The middle three faces of the order are linked by hand behind an ordinary five-corner face,
    // in both directions, so that freeing the item walks a mixed list. The last face stays out and
    // is freed alone, after the others.
    for (int k = 1; k < 4; ++k) {
      RenderFace* f = faces[order[k]];
      if (!f) continue;
      f->prev = tail;
      tail->next = f;
      tail = f;
    }
    FreeRenderItem(item);
    FreeRenderFace(faces[order[4]]);
  }
}

TEST(RenderItemRecordTest, FacesAppendInOrder) {
  RenderItem* item = NewRenderItem();
  RenderFace* first = AppendRenderFace(VertexArray({{0, 0, 0}}), 1, 0, 1, 0, item);
  RenderFace* second = AppendRenderFace(VertexArray({{1, 0, 0}}), 1, 0, 1, 0, item);
  EXPECT_EQ(item->faces, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(second->prev, first);
  EXPECT_EQ(AppendRenderFace(nullptr, 1, 0, 1, 0, item), nullptr);
  // With a null item the array stays with the caller, so it is freed here by hand.
  OutlineVertex* kept = VertexArray({{0, 0, 0}});
  EXPECT_EQ(AppendRenderFace(kept, 1, 0, 1, 0, nullptr), nullptr);
  std::free(kept);
  FreeRenderItem(item);
}

// Run under LeakSanitizer: the holes, the attached items, their faces and vertex arrays all go.
TEST(RenderItemRecordTest, FreeingAnItemFreesItsSubItemsAndFaces) {
  RenderItem* item = ItemWithFace(10, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
  AppendRenderFace(VertexArray({{0, 0, 0}, {0, 1, 0}}), 2, 0, 0, 1, item);
  for (int k = 0; k < 2; ++k) {
    RenderItem* hole = ItemWithFace(61, {{0, 0, 0}});
    // Gives the hole a sub-item of its own, so the free has to descend two levels; two rounds also
    // give each list a second entry to follow.
    hole->attached = ItemWithFace(1, {{0, 0, 0}});
    AppendRenderSubItem(hole, item);
    AddRenderSubItem(ItemWithFace(2, {{0, 0, 0}}), item);
  }
  RenderNeededFlag = false;
  FreeRenderItem(item);
  EXPECT_TRUE(RenderNeededFlag);
}

TEST(RenderItemRecordTest, FreeingAnItemReleasesItsPickName) {
  RenderItem* item = NewRenderItem();
  const uint32_t name = PickNameFor(item);
  // Confirms the name is registered first; otherwise the null lookup after the free would prove
  // nothing.
  ASSERT_EQ(ItemForPickName(name), item);
  FreeRenderItem(item);
  EXPECT_EQ(ItemForPickName(name), nullptr);
}

// Without an active design the item was neither linked nor freed, and its builder never touched
// it again: it leaked.
TEST(RenderItemRecordTest, ItemAddedWithoutDesignLeaked) {
  ASSERT_EQ(ActiveDesign, nullptr);
  ObjectRecord part{};
  part.kind = 13;
  RenderItem* item = ItemWithFace(13, {{0, 0, 0}});
  // Cleared so that a true value below can come only from the free inside AddRenderItem; the item
  // pointer itself must not be read after that call.
  RenderNeededFlag = false;
  ItemsAddedFlag = false;  // whatever an earlier test added
  AddRenderItem(item, &part);
  EXPECT_EQ(RenderItemList, nullptr);
  EXPECT_FALSE(ItemsAddedFlag);
  EXPECT_TRUE(RenderNeededFlag);  // freed
  RenderNeededFlag = false;
}

TEST_F(RenderItemTest, AddedItemsLinkToTheirObjectsInOrder) {
  ObjectRecord* rebuilt = Object(ObjectKind::Door);
  ObjectRecord* host = Object(ObjectKind::Window);
  ObjectRecord* part = Object(ObjectKind::OpeningPartA);
  // Rebuilt object, host and part are three different objects, so each link checked below shows
  // which one it was taken from.
  CurrentRebuildObject = rebuilt;
  CurrentHostObject = host;
  RenderItem* first = ItemWithFace(1, {{0, 0, 0}});
  RenderItem* second = ItemWithFace(2, {{0, 0, 0}});
  // Static because a lambda without captures cannot reach an ordinary local; set to zero
  // separately since it keeps its value if the test runs again.
  static int ticks;
  ticks = 0;
  TheModelEvents().busyTick = [] { ++ticks; };
  AddRenderItem(first, part);
  AddRenderItem(second, part);
  ResetModelEvents();
  EXPECT_EQ(ticks, 2);  // the busy animation moves once an item
  EXPECT_TRUE(ItemsAddedFlag);
  ASSERT_EQ(RenderItemList, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(second->prev, first);
  EXPECT_EQ(first->part, part);
  EXPECT_EQ(first->owner, rebuilt);
  EXPECT_EQ(first->host, host);
  EXPECT_EQ(first->hostKind, ObjectKind::Window);

  // An attached item takes the rebuilt object as part and owner, and its kind as host kind; a hole
  // takes no links at all.
  RenderItem* attached = ItemWithFace(3, {{0, 0, 0}});
  AddRenderSubItem(attached, first);
  EXPECT_EQ(first->attached, attached);
  EXPECT_EQ(attached->part, rebuilt);
  EXPECT_EQ(attached->owner, rebuilt);
  EXPECT_EQ(attached->host, host);
  EXPECT_EQ(attached->hostKind, ObjectKind::Door);
  RenderItem* hole = ItemWithFace(61, {{0, 0, 0}});
  AppendRenderSubItem(hole, first);
  EXPECT_EQ(first->holes, hole);
  EXPECT_EQ(hole->part, nullptr);
  EXPECT_EQ(hole->owner, nullptr);
  EXPECT_EQ(hole->hostKind, 0);
  // Still 2: the attached item and the hole hang from their parent and never enter the top-level
  // list.
  EXPECT_EQ(ListLength(RenderItemList), 2);
}

TEST_F(RenderItemTest, FreeingAnObjectsItemsLeavesTheOthersLinked) {
  ObjectRecord* a = Object(ObjectKind::Floor);
  ObjectRecord* b = Object(ObjectKind::Floor);
  RenderItem* items[5];
  // This order makes the free remove the head (0) and two neighbours (2 and 3), leaving 1 and 4 to
  // be joined to each other.
  ObjectRecord* owners[5] = {a, b, a, a, b};
  for (int k = 0; k < 5; ++k) {
    CurrentRebuildObject = owners[k];
    items[k] = ItemWithFace(13, {{0, 0, 0}});
    AddRenderItem(items[k], owners[k]);
  }
  FreeObjectRenderItems(a);
  ASSERT_EQ(RenderItemList, items[1]);
  EXPECT_EQ(items[1]->prev, nullptr);
  EXPECT_EQ(items[1]->next, items[4]);
  EXPECT_EQ(items[4]->prev, items[1]);
  EXPECT_EQ(items[4]->next, nullptr);
  FreeAllRenderItems();
  EXPECT_EQ(RenderItemList, nullptr);
}

// Once a large design's 3D model was freed, every object freed afterwards (the working shapes
// of every wall a read or an undo rebuilds) cleared the owners' table at the size the large
// model had grown it to: an undo of 2,000 objects took 5x the time it takes in a fresh program.
// Freeing the list lets the grown table go, and freeing an owner of no item keeps it small.
TEST_F(RenderItemTest, FreeingALargeModelLetsItsOwnerTableGo) {
  // Sized once, so the addresses used as owners stay put. Every item gets a different owner
  // because the table holds owners: many items of one object would not grow it.
  std::vector<ObjectRecord> owners(20000);
  for (ObjectRecord& owner : owners) {
    CurrentRebuildObject = &owner;
    AddRenderItem(ItemWithFace(13, {{0, 0, 0}}), &owner);
  }
  CurrentRebuildObject = nullptr;
  EXPECT_GT(RenderItemOwnerBuckets(), 20000u);
  // Must come before the vector goes out of scope, as the items point into it.
  FreeAllRenderItems();
  EXPECT_LE(RenderItemOwnerBuckets(), 1024u);
  ObjectRecord workingShape{};
  EXPECT_FALSE(FreeObjectRenderItems(&workingShape));
  EXPECT_LE(RenderItemOwnerBuckets(), 1024u);
}

TEST(RenderAppearanceTest, RoleSixUsesTheFirstLookAndSourcesComeFirst) {
  RGB16 source1{1, 1, 1}, source2{2, 2, 2};
  struct Case {
    int16_t role;
    bool ref1, ref2;
    int32_t texture;
    uint16_t red;
  };
  // Colours 1 and 2 come from the sources, 10 and 20 from the item, so the red value tells which
  // was chosen. The choice is not symmetrical: role 6 falls back on look2's source, while role 3
  // in the fifth row ignores look1's source and takes colour2.
  const Case cases[] = {
      {6, true, true, 11, 1},   // look1's source
      {6, false, true, 11, 2},  // look2's source, whatever the role
      {6, false, false, 11, 10},
      {3, true, true, 22, 2},
      {3, true, false, 22, 20},
      {0, false, false, 22, 20},
  };
  for (const Case& c : cases) {
    RenderItem item{};
    item.role = c.role;
    item.look1 = {11, 50, 200, nullptr, 2.0f, 4.0f, nullptr, c.ref1 ? &source1 : nullptr};
    item.look2 = {22, 100, 100, nullptr, 3.0f, 5.0f, nullptr, c.ref2 ? &source2 : nullptr};
    item.colour1 = {10, 10, 10};
    item.colour2 = {20, 20, 20};
    const RenderAppearance a = RenderItemAppearance(&item);
    EXPECT_EQ(a.textureId, c.texture) << c.role;
    EXPECT_EQ(a.colour.red, c.red) << c.role << c.ref1 << c.ref2;
    if (c.role == 6) {
      EXPECT_FLOAT_EQ(a.repeatU, 4.0f);  // 2 / (50 / 100)
      EXPECT_FLOAT_EQ(a.repeatV, 2.0f);  // 4 / (200 / 100)
    } else {
      // Look2 has scale 100, so its repeat of 3 is divided by 1.
      EXPECT_FLOAT_EQ(a.repeatU, 3.0f);
    }
  }
}

}  // namespace
