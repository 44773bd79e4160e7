/*
 * Pins the packing macros: halves of a word split correctly, coordinates come back signed, and a
 * colour keeps red in its lowest byte.
 */
#include "platform/wintypes.h"

#include <gtest/gtest.h>

TEST(WinTypes, PackingMacros) {
  LPARAM lp = MAKELPARAM(-5 & 0xffff, 300);
  EXPECT_EQ(GET_X_LPARAM(lp), -5);
  EXPECT_EQ(GET_Y_LPARAM(lp), 300);
  EXPECT_EQ(LOWORD(0x12345678), 0x5678);
  EXPECT_EQ(HIWORD(0x12345678), 0x1234);
  COLORREF c = RGB(1, 2, 3);
  EXPECT_EQ(c, 0x00030201u);
  EXPECT_EQ(GetRValue(c), 1);
  EXPECT_EQ(GetGValue(c), 2);
  EXPECT_EQ(GetBValue(c), 3);
}
