// Rectangle and point helpers.
#pragma once

#include "platform/wintypes.h"

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* dest, const RECT* src);
BOOL IsRectEmpty(const RECT* rect);
// Points on the left and top edges count as inside.
BOOL PtInRect(const RECT* rect, POINT pt);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);  // FALSE and empty when apart
// An empty input is ignored, so its coordinates cannot stretch the result.
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);
// FALSE and empty when b covers a; dest may be a or b.
BOOL SubtractRect(RECT* dest, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
int MulDiv(int number, int numerator, int denominator);  // rounded; -1 when denominator is 0
