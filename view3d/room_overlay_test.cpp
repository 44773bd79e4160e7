// The room overlay list: copies of the room outline and excavation items, made again on each
// rebuild and freed with the render items.
#include "view3d/room_overlay.h"

#include <gtest/gtest.h>

#include "core/records/object.h"
#include "core/testing/object_fixture.h"
#include "view3d/render_items.h"
#include "view3d/testing/render_item_fixture.h"

namespace {

int CountList(const RenderItem* item) {
  int n = 0;
  for (; item; item = item->next) ++n;
  return n;
}

class RoomOverlayTest : public ObjectTest {};

TEST_F(RoomOverlayTest, CopiesRoomAndExcavationFacesAndGoesWithTheRenderItems) {
  FreeAllRenderItems();
  ObjectRecord* owner = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 1);
  RenderItem* room = ItemWithFace(ObjectKind::RoomOutline, {{0, 0, 0}, {10, 0, 0}, {10, 0, 8}});
  RenderItem* wall = ItemWithFace(ObjectKind::Wall, {{0, 0, 0}, {10, 0, 0}, {10, -9, 0}});
  RenderItem* pit = ItemWithFace(ObjectKind::Excavation, {{20, 3, 0}, {30, 3, 0}, {30, 3, 5}, {20, 3, 5}});
  CurrentRebuildObject = owner;
  for (RenderItem* item : {room, wall, pit}) AddRenderItem(item, owner);
  CurrentRebuildObject = nullptr;
  BuildRoomOverlayItems();
  ASSERT_EQ(CountList(RoomOverlayList), 2);
  const RenderItem* first = RoomOverlayList;
  const RenderItem* second = first->next;
  EXPECT_EQ(first->kind, ObjectKind::RoomOutline);
  EXPECT_EQ(second->kind, ObjectKind::Excavation);
  EXPECT_EQ(second->prev, first);
  // The faces are copies: the same vertices in blocks of their own.
  ASSERT_NE(first->faces, nullptr);
  EXPECT_NE(first->faces->vertices, room->faces->vertices);
  EXPECT_EQ(Vertices(first).size(), 3u);
  EXPECT_EQ(Vertices(second)[2].z, 5.0f);
  EXPECT_EQ(CountList(RenderItemList), 3);  // the render items stay as they were
  BuildRoomOverlayItems();                  // made again, not added to
  EXPECT_EQ(CountList(RoomOverlayList), 2);
  FreeAllRenderItems();
  EXPECT_EQ(RoomOverlayList, nullptr);
  EXPECT_EQ(RenderItemList, nullptr);
  BuildRoomOverlayItems();  // nothing to copy
  EXPECT_EQ(RoomOverlayList, nullptr);
}

}  // namespace
