// Walls read back from an undo snapshot, with the real builders in force.
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "core/records/layer.h"
#include "core/text/units.h"
#include "files/testing/undo_fixture.h"
#include "platform/base/testing/msgbox_script.h"

namespace {

class WallUndoTest : public UndoTest {};

// Undo read the snapshot and fitted the walls again, deleting the openings that did not fit as
// they were stored; the user lost a window that an undo should have brought back.
TEST_F(WallUndoTest, UndoKeepsAnOpeningThatDoesNotFitAsStored) {
  settings()->unitKind = UnitInches;
  settings()->planScale = 72.0f;
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {30, 0, 0}});
  ObjectRecord* window = Attach(wall, ObjectKind::Window, 0, 20);
  Opening(window)->width = 36;  // reaches 8.0 past B: more than the margin
  casarix::ScopedMessageBoxScript boxes;
  ResetUndoRing();
  AddBox(100);
  PushUndoState("Box");
  UndoLastAction();
  ASSERT_EQ(CountOnFloor(), 1);  // the box is undone
  ObjectRecord* restored = floor()->firstObject;
  ASSERT_NE(restored, nullptr);
  ASSERT_EQ(restored->kind, ObjectKind::Wall);
  ASSERT_NE(restored->firstChild, nullptr);
  EXPECT_FLOAT_EQ(Opening(restored->firstChild)->centreFromA, 20);
  EXPECT_NE(restored->kindData, nullptr);  // the wall was rebuilt on the way
  EXPECT_TRUE(boxes.shown().empty());
  // An edit of the wall afterwards does delete it, with the message.
  boxes.expect("not long enough", IDOK);
  EXPECT_EQ(FitWallAttachments(restored), 1);
}

}  // namespace
