// Rows of ellipses and rounded rectangles, exact in integers: a pixel is inside when its
// centre is strictly inside the curve.
#include <cmath>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

bool ellipseRow(int64_t l2, int64_t t2, int64_t r2, int64_t b2, int64_t y, int& x0, int& x1) {
  int64_t ww = r2 - l2, hh = b2 - t2;
  if (ww <= 0 || hh <= 0) return false;
  int64_t yy = 4 * y + 2 - (t2 + b2);  // (2*centre - (t2 + b2)) in doubled units
  if (yy <= -hh || yy >= hh) return false;
  using i128 = __int128;
  i128 rhs = i128(ww) * ww * (i128(hh) * hh - i128(yy) * yy);  // need X^2 * hh^2 < rhs
  i128 h2 = i128(hh) * hh;
  int64_t xm = int64_t(double(ww) * std::sqrt(1.0 - double(yy) * double(yy) / (double(hh) * double(hh))));
  while (xm > 0 && i128(xm) * xm * h2 >= rhs) --xm;
  while (i128(xm + 1) * (xm + 1) * h2 < rhs) ++xm;
  if (i128(xm) * xm * h2 >= rhs) return false;
  // |4x + 2 - (l2 + r2)| <= xm
  int64_t s = l2 + r2 - 2;
  auto fdiv = [](int64_t a, int64_t b) { int64_t q = a / b; return (a % b != 0 && a < 0) ? q - 1 : q; };
  int64_t lo = -fdiv(-(s - xm), 4), hi = fdiv(s + xm, 4);
  if (lo > hi) return false;
  x0 = int(lo);
  x1 = int(hi + 1);
  return true;
}

bool roundRectRow(int l, int t, int r, int b, int w, int h, int y, int& x0, int& x1) {
  if (l >= r || t >= b || y < t || y >= b) return false;
  w = std::min(std::max(w, 0), r - l);
  h = std::min(std::max(h, 0), b - t);
  if (w < 2 || h < 2) {
    x0 = l;
    x1 = r;
    return true;
  }
  int64_t cy2 = 2 * int64_t(y) + 1;
  int64_t top = 0, bot = 0;
  if (cy2 < 2 * int64_t(t) + h) { top = t; bot = int64_t(t) + h; }
  else if (cy2 > 2 * int64_t(b) - h) { top = int64_t(b) - h; bot = b; }
  else { x0 = l; x1 = r; return true; }
  int a0, a1, c0, c1;
  if (!ellipseRow(2 * int64_t(l), 2 * top, 2 * (int64_t(l) + w), 2 * bot, y, a0, a1)) return false;
  if (!ellipseRow(2 * (int64_t(r) - w), 2 * top, 2 * int64_t(r), 2 * bot, y, c0, c1)) return false;
  x0 = a0;
  x1 = c1;
  return x0 < x1;
}

}  // namespace gdi
