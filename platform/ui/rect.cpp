/*
 * Integer rectangle arithmetic on half-open rectangles: left and top belong to the area, right and
 * bottom do not. IsRectEmpty is the common test with which intersecting, uniting and subtracting
 * decide between a result and an all-zero rectangle with FALSE. Null pointers make the functions
 * return FALSE, except that IsRectEmpty counts null as empty. MulDiv stands apart and works in 64
 * bits.
 */
#include "platform/ui/rect.h"

#include <algorithm>
#include <cstdint>

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dest, const RECT* src) {
  if (!dest || !src) return FALSE;
  *dest = *src;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL PtInRect(const RECT* rect, POINT pt) {
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  // Each side moves by dx, so the width changes by twice dx; negative values shrink.
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // Built in a local first, so dest may be the same rectangle as a or b.
  RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dest = {0, 0, 0, 0};
    return FALSE;
  }
  *dest = r;
  return TRUE;
}

BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *dest = {0, 0, 0, 0};
    return FALSE;
  }
  if (ea) {
    *dest = *b;
  } else if (eb) {
    *dest = *a;
  } else {
    *dest = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
             std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

BOOL SubtractRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  RECT r = *a;
  RECT i;
  // When b covers all of a, i equals a, r.left moves to a->right, and the empty result ends as
  // zeros and FALSE.
  if (IntersectRect(&i, a, b)) {
    // Only a cut through a whole side changes the result.
    if (i.top == a->top && i.bottom == a->bottom) {
      if (i.left == a->left) r.left = i.right;
      else if (i.right == a->right) r.right = i.left;
    } else if (i.left == a->left && i.right == a->right) {
      if (i.top == a->top) r.top = i.bottom;
      else if (i.bottom == a->bottom) r.bottom = i.top;
    }
  }
  *dest = r;
  if (IsRectEmpty(&r)) {
    *dest = {0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t p = (int64_t)number * numerator;
  // Adding half the divisor before the truncating division rounds halves up in absolute value:
  // 7*4/8 is (28+4)/8 = 4, and -5*1/2 is (5+1)/2 = 3, negated afterwards.
  int64_t half = std::abs((int64_t)denominator) / 2;
  bool negative = (p < 0) != (denominator < 0);
  int64_t q = (std::abs(p) + half) / std::abs((int64_t)denominator);
  if (negative) q = -q;
  // A true quotient of -1 looks the same to the caller as this overflow result.
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return (int)q;
}
