/*
 * Takes one block per flag combination through allocating, locking, growing and freeing, then
 * tries two arguments that are not blocks.
 */
#include "platform/base/globalmem.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, BlocksKeepSizeZeroAndContent) {
  const UINT flags[] = {GMEM_MOVEABLE, GHND, GPTR, GMEM_FIXED};
  for (UINT f : flags) {
    HGLOBAL h = GlobalAlloc(f, 1064);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 1064u);
    unsigned char* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    if (f & GMEM_ZEROINIT) {
      EXPECT_EQ(p[0], 0);
      // The first and last bytes stand for the whole range.
      EXPECT_EQ(p[1063], 0);
    }
    p[0] = 7;
    p[1063] = 9;
    // The single lock is released here, so the count is 0 and the result FALSE.
    EXPECT_FALSE(GlobalUnlock(h));
    h = GlobalReAlloc(h, 4000, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_NE(h, nullptr);
    p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[1063], 9);
    EXPECT_EQ(p[3999], 0);
    EXPECT_EQ(GlobalSize(h), 4000u);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
  }
  alignas(16) char notABlock[128] = {};
  // Index 64 leaves room for the header check to read inside the array, where it finds zeros
  // instead of the live mark.
  EXPECT_EQ(GlobalSize(&notABlock[64]), 0u);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

}  // namespace
