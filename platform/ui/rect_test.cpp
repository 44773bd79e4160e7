/*
 * Checks MulDiv and the rectangle functions against small worked cases, kept in tables where
 * several share one form. The second test uses one output rectangle throughout, so each result is
 * checked before the next call overwrites it.
 */
#include "platform/ui/rect.h"

#include <gtest/gtest.h>

namespace {

TEST(RectTest, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  } cases[] = {
      {7, 4, 8, 4},    {5, 1, 2, 3},         {-5, 1, 2, -3},   {6, 8, 13, 4},
      {100, 3, -7, -43}, {1, 1, 0, -1},      {0x7FFFFFFF, 2, 1, -1},  // overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected) << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(RectTest, IntersectUnionAndSubtract) {
  RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, apart{20, 20, 30, 30}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  RECT expected{5, 5, 10, 10};
  EXPECT_TRUE(EqualRect(&out, &expected));
  EXPECT_FALSE(IntersectRect(&out, &a, &apart));
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &apart));
  // The union spans the gap too: it runs from 0 to 30 although neither rectangle covers 10 to 20.
  EXPECT_EQ(out.right, 30);
  struct Cut {
    RECT minus;
    RECT expected;
  } cuts[] = {
      {{0, 0, 4, 10}, {4, 0, 10, 10}},   // the whole left side
      {{0, 6, 10, 12}, {0, 0, 10, 6}},   // the whole bottom
      {{2, 2, 4, 4}, {0, 0, 10, 10}},    // a hole leaves the rectangle whole
  };
  for (const Cut& c : cuts) {
    SubtractRect(&out, &a, &c.minus);
    EXPECT_TRUE(EqualRect(&out, &c.expected)) << c.minus.left << "," << c.minus.top;
  }
  // With a's right side at 10, x = 9 is the last column inside.
  POINT inside{9, 9}, edge{10, 5};
  EXPECT_TRUE(PtInRect(&a, inside));
  EXPECT_FALSE(PtInRect(&a, edge)) << "right and bottom edges are outside";
}

}  // namespace
