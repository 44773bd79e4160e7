/*
 * Checks naming, lookup, release and wrap-around on the one process-wide table. The fixture
 * empties it before and after each test, so names begin at 2 each time and no entry outlives the
 * items it points at. The items serve as distinct addresses; their values are not read.
 */
#include "platform/gl/pick_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class PickNamesTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearPickNames(); }
  void TearDown() override { ClearPickNames(); }
  int items[8] = {};
};

TEST_F(PickNamesTest, NamesAreStableDistinctAndLeaveZeroAndGround) {
  std::set<uint32_t> names;
  for (int& item : items) {
    const uint32_t name = PickNameFor(&item);
    EXPECT_NE(name, 0u);
    EXPECT_NE(name, kGroundPickName);
    EXPECT_EQ(PickNameFor(&item), name);
    EXPECT_EQ(ItemForPickName(name), &item);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), std::size(items));
  EXPECT_EQ(PickNameFor(nullptr), 0u);
  EXPECT_EQ(ItemForPickName(0), nullptr);
  EXPECT_EQ(ItemForPickName(kGroundPickName), nullptr);
  EXPECT_EQ(ItemForPickName(0xDEADBEEF), nullptr);
}

TEST_F(PickNamesTest, ReleasedAndClearedNamesNoLongerFindTheirItems) {
  const uint32_t first = PickNameFor(&items[0]);
  const uint32_t second = PickNameFor(&items[1]);
  ReleasePickName(first);
  EXPECT_EQ(ItemForPickName(first), nullptr);
  EXPECT_EQ(ItemForPickName(second), &items[1]);
  // With first = 2 and second = 3, counting has reached 4, so the released 2 is not reused yet and
  // items[0] gets 4.
  EXPECT_NE(PickNameFor(&items[0]), second);  // a new name, not one still in use
  ClearPickNames();
  EXPECT_EQ(ItemForPickName(second), nullptr);
}

TEST_F(PickNamesTest, ReleasingAnItemForgetsOnlyItsOwnName) {
  const uint32_t first = PickNameFor(&items[0]);
  const uint32_t second = PickNameFor(&items[1]);
  ReleaseItemPickName(&items[0]);
  ReleaseItemPickName(&items[2]);  // never named: nothing happens
  EXPECT_EQ(ItemForPickName(first), nullptr);
  EXPECT_EQ(ItemForPickName(second), &items[1]);
}

TEST_F(PickNamesTest, CountingWrapsPastZeroGroundAndNamesInUse) {
  SeedPickNames(2);
  const uint32_t kept = PickNameFor(&items[0]);  // 2 stays in use
  // Two names remain before the 32-bit counter overflows. After 0xFFFFFFFF it is 0, and the search
  // passes 0, 1 and the still used 2 to reach 3.
  SeedPickNames(0xFFFFFFFEu);
  EXPECT_EQ(PickNameFor(&items[1]), 0xFFFFFFFEu);
  EXPECT_EQ(PickNameFor(&items[2]), 0xFFFFFFFFu);
  const uint32_t wrapped = PickNameFor(&items[3]);
  EXPECT_EQ(kept, 2u);
  EXPECT_EQ(wrapped, 3u);
  EXPECT_EQ(ItemForPickName(0xFFFFFFFFu), &items[2]);
}

}  // namespace
