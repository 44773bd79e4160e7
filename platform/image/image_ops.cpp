/*
 * Resizes, turns, fills, flips and reorders the channels of packed 24-bit RGB pictures. The
 * operations that make a new picture check the source and output first, then allocate the output,
 * then write all its pixels, so a refused argument leaves the output as it was. The in-place ones
 * return quietly on a null or empty image. ImgRotate passes whole quarter turns to
 * ImgRotateQuarter, which copies pixels without any sampling.
 */
#include "platform/image/image_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

// The callers read src while they write *out, so the two must be different objects. The length
// check also catches a hand-filled RgbImage whose pixel block doesn't match its size; the loops
// index rows without further checks.
bool CheckSource(const RgbImage& src, RgbImage* out, ImgStatus* status) {
  if (!out || out == &src) return Fail(status, ImgError::BadArgument, "output must be another image");
  if (src.empty() || src.pixels.size() != src.rowBytes() * src.height)
    return Fail(status, ImgError::BadArgument, "empty or inconsistent source image");
  return true;
}

// Source sample positions for one axis of a bilinear resize: index pairs and weights.
struct Taps {
  std::vector<int> lo, hi;
  std::vector<float> t;
  Taps(int from, int to) : lo(size_t(to)), hi(size_t(to)), t(size_t(to)) {
    for (int i = 0; i < to; ++i) {
      // Maps the centre of target pixel i to the source axis. Going from 4 to 2, the positions are
      // 0.5 and 2.5, so target 0 mixes pixels 0 and 1 half and half.
      double s = (i + 0.5) * from / to - 0.5;
      s = std::clamp(s, 0.0, double(from - 1));
      // The clamp has made s non-negative, so the cast rounds down and t stays within 0..1.
      lo[size_t(i)] = int(s);
      // At the last source pixel lo and hi are the same index, which keeps the read inside the
      // row.
      hi[size_t(i)] = std::min(lo[size_t(i)] + 1, from - 1);
      t[size_t(i)] = float(s - lo[size_t(i)]);
    }
  }
};

}  // namespace

bool ImgResize(const RgbImage& src, int width, int height, ImgResample mode, RgbImage* out,
               ImgStatus* status) {
  if (!CheckSource(src, out, status)) return false;
  if (width <= 0 || height <= 0 || width > kImgMaxDimension || height > kImgMaxDimension)
    return Fail(status, ImgError::BadArgument, "target size %d x %d", width, height);
  if (!ImgAllocate(out, width, height, status)) return false;
  if (mode == ImgResample::Nearest) {
    std::vector<int> xs(static_cast<size_t>(width));
    // Integer form of the centre rule: going from 2 to 4, x = 1 gives 3 * 2 / 8 = 0 and x = 2
    // gives 5 * 2 / 8 = 1. The result stays below src.width because 2x + 1 is less than 2 * width;
    // the 64-bit product can't overflow.
    for (int x = 0; x < width; ++x) xs[size_t(x)] = int((int64_t(x) * 2 + 1) * src.width / (int64_t(width) * 2));
    for (int y = 0; y < height; ++y) {
      const uint8_t* s = src.row(int((int64_t(y) * 2 + 1) * src.height / (int64_t(height) * 2)));
      uint8_t* d = out->row(y);
      for (int x = 0; x < width; ++x, d += 3) std::memcpy(d, s + 3 * xs[size_t(x)], 3);
    }
    return Succeed(status);
  }
  const Taps tx(src.width, width), ty(src.height, height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* r0 = src.row(ty.lo[size_t(y)]);
    const uint8_t* r1 = src.row(ty.hi[size_t(y)]);
    const float fy = ty.t[size_t(y)];
    uint8_t* d = out->row(y);
    for (int x = 0; x < width; ++x) {
      const int a = 3 * tx.lo[size_t(x)], b = 3 * tx.hi[size_t(x)];
      const float fx = tx.t[size_t(x)];
      for (int c = 0; c < 3; ++c) {
        // The bytes promote to int, so a falling edge gives a negative difference. Blends stay
        // between their two ends, so the rounded result fits a byte.
        float top = r0[a + c] + (r0[b + c] - r0[a + c]) * fx;
        float bottom = r1[a + c] + (r1[b + c] - r1[a + c]) * fx;
        *d++ = uint8_t(std::lround(top + (bottom - top) * fy));
      }
    }
  }
  return Succeed(status);
}

bool ImgRotateQuarter(const RgbImage& src, int quarterTurns, RgbImage* out, ImgStatus* status) {
  if (!CheckSource(src, out, status)) return false;
  // The remainder keeps the sign in C++: -1 % 4 is -1, and adding 4 before the second remainder
  // gives 3.
  const int turns = ((quarterTurns % 4) + 4) % 4;
  const int w = src.width, h = src.height;
  if (!ImgAllocate(out, turns & 1 ? h : w, turns & 1 ? w : h, status)) return false;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src.row(y);
    for (int x = 0; x < w; ++x, s += 3) {
      int dx = x, dy = y;
      // With h = 2, source pixel (2, 0) lands at (1, 2): the top row becomes the right-hand
      // column.
      if (turns == 1) dx = h - 1 - y, dy = x;
      else if (turns == 2) dx = w - 1 - x, dy = h - 1 - y;
      else if (turns == 3) dx = y, dy = w - 1 - x;
      std::memcpy(out->row(dy) + 3 * size_t(dx), s, 3);
    }
  }
  return Succeed(status);
}

bool ImgRotate(const RgbImage& src, double degrees, ImgColor fill, RgbImage* out, ImgStatus* status) {
  if (!CheckSource(src, out, status)) return false;
  if (!std::isfinite(degrees)) return Fail(status, ImgError::BadArgument, "rotation angle is not finite");
  double quarters = degrees / 90.0;
  // fmod brings the count within -3..3 before the cast to int; the sign is left to
  // ImgRotateQuarter.
  if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e9)
    return ImgRotateQuarter(src, int(std::fmod(quarters, 4.0)), out, status);
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  const double w = src.width, h = src.height;
  // The canvas holds the turned picture; a hair of tolerance keeps exact fits exact.
  const double cw = std::fabs(w * c) + std::fabs(h * s), ch = std::fabs(w * s) + std::fabs(h * c);
  // A sum of 10.0000001 gives 10 columns, not 11, while 14.14 gives 15. The lower bound of 1 keeps
  // the canvas from being empty.
  const int64_t W = std::max<int64_t>(1, int64_t(std::ceil(cw - 1e-6)));
  const int64_t H = std::max<int64_t>(1, int64_t(std::ceil(ch - 1e-6)));
  if (!ImgAllocate(out, W, H, status)) return false;
  for (int64_t y = 0; y < H; ++y) {
    uint8_t* d = out->row(int(y));
    const double Y = y + 0.5 - H / 2.0;
    for (int64_t x = 0; x < W; ++x, d += 3) {
      const double X = x + 0.5 - W / 2.0;
      // Inverse of a clockwise turn (y grows downwards).
      const double sx = std::floor(X * c + Y * s + w / 2.0), sy = std::floor(-X * s + Y * c + h / 2.0);
      // Floor turns -0.3 into -1, which is rejected here; a plain cast would make it 0 and smear
      // the edge.
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
        std::memcpy(d, src.row(int(sy)) + 3 * size_t(sx), 3);
      } else {
        d[0] = fill.r, d[1] = fill.g, d[2] = fill.b;
      }
    }
  }
  return Succeed(status);
}

// A rectangle that is inverted or wholly outside the image ends with left >= right or top >=
// bottom, so nothing is written.
void ImgFillRect(RgbImage* image, int left, int top, int right, int bottom, ImgColor color) {
  if (!image || image->empty()) return;
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, image->width), bottom = std::min(bottom, image->height);
  for (int y = top; y < bottom; ++y) {
    uint8_t* d = image->row(y) + 3 * size_t(left);
    for (int x = left; x < right; ++x, d += 3) d[0] = color.r, d[1] = color.g, d[2] = color.b;
  }
}

void ImgFlipVertical(RgbImage* image) {
  if (image && !image->empty()) FlipRows(image);
}

// Swaps whole pixels from both ends inwards, so the channel order survives and the middle column
// of an odd width stays put.
void ImgFlipHorizontal(RgbImage* image) {
  if (!image || image->empty()) return;
  for (int y = 0; y < image->height; ++y) {
    uint8_t* row = image->row(y);
    for (int a = 0, b = image->width - 1; a < b; ++a, --b)
      std::swap_ranges(row + 3 * a, row + 3 * a + 3, row + 3 * b);
  }
}

// The count is in pixels, so the buffer must hold three times as many bytes, with no padding
// between rows.
void ImgSwapRedBlue(uint8_t* pixels, size_t pixelCount) {
  if (!pixels) return;
  for (size_t i = 0; i < pixelCount; ++i, pixels += 3) std::swap(pixels[0], pixels[2]);
}
