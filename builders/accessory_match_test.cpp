#include "builders/accessory_match.h"

#include <gtest/gtest.h>

#include "builders/testing/wall_fixture.h"
#include "core/text/units.h"

namespace {

class AccessoryMatchTest : public WallTest {};

// A window 36 x 48 at 30 with a trim of 3.5: each selected accessory becomes 47 wide, 58.5 high
// and sits at 82.5; unselected accessories, and accessories of other floors, keep their size.
TEST_F(AccessoryMatchTest, SelectedAccessoriesTakeTheOpeningWithItsTrim) {
  const auto points = [this](float v) { return DesignToPlanPoints(v, settings(), 0); };
  ObjectRecord* wall = Wall({{0, 0, 0}, {400, 0, 0}});
  ObjectRecord* window = Attach(wall, ObjectKind::Window, 0, 100);
  Opening(window)->width = points(36);
  Opening(window)->height = points(48);
  Opening(window)->elevation = points(30);
  Opening(window)->trimWidth = 3.5f;
  ObjectRecord* other = Wall({{0, 100, 0}, {400, 100, 0}});
  ObjectRecord* chosen = Attach(other, ObjectKind::WallAccessory, 0, 200);
  chosen->firstPoint->selected = 1;
  ObjectRecord* idle = Attach(other, ObjectKind::WallAccessory, 0, 300);
  ASSERT_TRUE(MatchAccessoriesToOpening(window));
  EXPECT_FLOAT_EQ(PlanPointsToDesign(Opening(chosen)->width, settings(), 0), 47.0f);
  EXPECT_FLOAT_EQ(PlanPointsToDesign(Opening(chosen)->height, settings(), 0), 58.5f);
  EXPECT_FLOAT_EQ(PlanPointsToDesign(Opening(chosen)->elevation, settings(), 0), 82.5f);
  EXPECT_EQ(Opening(idle)->width, 10.0f);
  // Fitted again on its wall, the accessory's face takes the new size: 47 along the wall, from
  // 82.5 up to 141 (one plan unit an inch, the wall's floor depth 0).
  const ObjectRecord* face = Opening(chosen)->bodyParts;
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->kind, 18);
  EXPECT_NEAR(face->box[4] - face->box[1], 47.0f, 0.001);
  EXPECT_NEAR(face->box[0], -141.0f, 0.001);
  EXPECT_NEAR(face->box[3], -82.5f, 0.001);
}

TEST_F(AccessoryMatchTest, NothingSelectedOrNoOpeningChangesNothing) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {400, 0, 0}});
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 100);
  ObjectRecord* accessory = Attach(wall, ObjectKind::WallAccessory, 0, 300);
  EXPECT_FALSE(MatchAccessoriesToOpening(door));
  accessory->firstPoint->selected = 1;
  EXPECT_FALSE(MatchAccessoriesToOpening(nullptr));
  EXPECT_FALSE(MatchAccessoriesToOpening(accessory));
  EXPECT_EQ(Opening(accessory)->width, 10.0f);
  EXPECT_TRUE(MatchAccessoriesToOpening(door));
}

}  // namespace
