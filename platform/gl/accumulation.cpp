#include "platform/gl/accumulation.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gl/wgl.h"

namespace {

bool g_bufferForced = false;

// The read-back sum, four channels (B, G, R, A as the pictures keep them) per pixel of the
// viewport, rows bottom-up. While every add has the same weight, as the program's passes do,
// the sums are of the channel values themselves in 16 bits and the weight is applied once at
// the return; an add of another weight, or a 258th add, moves them to sums of value times
// weight in 16.16 fixed point.
struct PictureSums {
  GLint viewport[4] = {0, 0, 0, 0};
  size_t values = 0;
  int adds = 0;
  float weight = 0;
  bool weighted = false;
  std::vector<uint16_t> plain;
  std::vector<int32_t> scaled;
  std::vector<uint8_t> pass;  // a pass read through GL, and the returned picture
};
PictureSums g_sums;

constexpr int kPlainAddsMost = 257;  // 257 x 255 still fits in 16 bits

bool ContextHasAccumulation() {
  GLint red = 0;
  glGetIntegerv(GL_ACCUM_RED_BITS, &red);
  return red > 0;
}

size_t ViewportValues(const GLint* viewport) {
  if (viewport[2] <= 0 || viewport[3] <= 0) return 0;
  return static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) * 4;
}

int32_t Fixed(float weight) {
  const double fixed = std::clamp(double(weight), -8.0, 8.0) * 65536.0;
  return static_cast<int32_t>(fixed < 0 ? fixed - 0.5 : fixed + 0.5);
}

// The loops run in blocks of 16 so that the compiler makes vector code of them.
void StorePlain(uint16_t* __restrict sum, const uint8_t* __restrict row, size_t n) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (size_t k = 0; k < 16; ++k) sum[i + k] = row[i + k];
  for (; i < n; ++i) sum[i] = row[i];
}
void AddPlain(uint16_t* __restrict sum, const uint8_t* __restrict row, size_t n) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (size_t k = 0; k < 16; ++k) sum[i + k] = uint16_t(sum[i + k] + row[i + k]);
  for (; i < n; ++i) sum[i] = uint16_t(sum[i] + row[i]);
}
void AddScaled(int32_t* __restrict sum, const uint8_t* __restrict row, size_t n, int32_t w) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (size_t k = 0; k < 16; ++k) sum[i + k] += w * int32_t(row[i + k]);
  for (; i < n; ++i) sum[i] += w * int32_t(row[i]);
}

// The plain sums times f / 65536, rounded and clamped to 255.
void ScalePlain(uint8_t* __restrict out, const uint16_t* __restrict sum, size_t n, uint32_t f) {
  size_t i = 0;
#if defined(__SSE2__)
  // In 16 bits: the high half of sum x f, plus one where the low half reaches a half.
  if (f < 65536u) {
    const __m128i factor = _mm_set1_epi16(static_cast<int16_t>(f)), top = _mm_set1_epi16(255);
    for (; i + 16 <= n; i += 16) {
      __m128i scaled[2];
      for (int h = 0; h < 2; ++h) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + i + 8 * h));
        const __m128i x = _mm_add_epi16(_mm_mulhi_epu16(a, factor), _mm_srli_epi16(_mm_mullo_epi16(a, factor), 15));
        scaled[h] = _mm_sub_epi16(x, _mm_subs_epu16(x, top));  // at most 255
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(scaled[0], scaled[1]));
    }
  }
#endif
  for (; i < n; ++i) {
    // At most 65535 x 65536 + 32768: inside 32 bits.
    const uint32_t x = (uint32_t(sum[i]) * f + 32768u) >> 16;
    out[i] = uint8_t(x > 255u ? 255u : x);
  }
}

// Moves the plain sums to weighted ones.
bool Weigh() {
  if (g_sums.weighted) return true;
  try {
    g_sums.scaled.resize(g_sums.values);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int32_t w = Fixed(g_sums.weight);
  for (size_t i = 0; i < g_sums.values; ++i) g_sums.scaled[i] = w * int32_t(g_sums.plain[i]);
  g_sums.weighted = true;
  return true;
}

// Adds `rows` rows of the viewport's width, `stride` bytes apart, to the sums.
void AddRows(const uint8_t* rowsFrom, size_t stride, float weight) {
  const size_t width = size_t(g_sums.viewport[2]) * 4, rows = size_t(g_sums.viewport[3]);
  if (!g_sums.weighted && g_sums.adds > 0 && (weight != g_sums.weight || g_sums.adds >= kPlainAddsMost) &&
      !Weigh())
    return;
  // The first add stores its pass: the clear leaves the sums as they were.
  const bool first = g_sums.adds == 0;
  if (first) g_sums.weight = weight;
  ++g_sums.adds;
  const int32_t w = Fixed(weight);
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* row = rowsFrom + y * stride;
    if (g_sums.weighted) AddScaled(g_sums.scaled.data() + y * width, row, width, w);
    else if (first) StorePlain(g_sums.plain.data() + y * width, row, width);
    else AddPlain(g_sums.plain.data() + y * width, row, width);
  }
}

// A part of the viewport, in pixels from its lower-left corner.
struct PixelRect {
  int x, y, width, height;
};

// The parts of the viewport where `out` differs from `now`, the colour buffer's picture of the
// viewport (both four bytes a pixel, rows bottom-up, `nowStride` bytes apart in `now`): in bands
// of 16 rows, each from its first to its last block of 16 pixels that differs, bands of the same
// columns joined. Elsewhere the buffer shows the returned picture already.
std::vector<PixelRect> ChangedParts(const uint8_t* out, int width, int height, const uint8_t* now, size_t nowStride) {
  constexpr int kBand = 16, kBlock = 16;
  const int blocks = (width + kBlock - 1) / kBlock;
  const size_t rowBytes = size_t(width) * 4;
  const auto differs = [&](const uint8_t* a, const uint8_t* b, int block) {
    const size_t from = size_t(block) * kBlock * 4;
    return std::memcmp(a + from, b + from, std::min(size_t(kBlock) * 4, rowBytes - from)) != 0;
  };
  std::vector<PixelRect> parts;
  for (int y0 = 0; y0 < height; y0 += kBand) {
    const int rows = std::min(kBand, height - y0);
    int lo = blocks, hi = -1;
    for (int y = y0; y < y0 + rows; ++y) {
      const uint8_t* a = out + size_t(y) * rowBytes;
      const uint8_t* b = now + size_t(y) * nowStride;
      // Only the blocks outside the columns found so far can widen them.
      for (int c = 0; c < lo; ++c)
        if (differs(a, b, c)) {
          lo = c;
          break;
        }
      for (int c = blocks - 1; c > hi && c >= lo; --c)
        if (differs(a, b, c)) {
          hi = c;
          break;
        }
    }
    if (hi < lo) continue;
    const int x = lo * kBlock, w = std::min(width, (hi + 1) * kBlock) - x;
    PixelRect* last = parts.empty() ? nullptr : &parts.back();
    if (last && last->x == x && last->width == w && last->y + last->height == y0) last->height += rows;
    else parts.push_back({x, y0, w, rows});
  }
  return parts;
}

// Reads the pixel-storage state the transfers change, and puts it back after.
struct PixelStoreScope {
  static constexpr GLenum kNames[] = {GL_PACK_ALIGNMENT,   GL_UNPACK_ALIGNMENT,   GL_PACK_ROW_LENGTH,
                                      GL_UNPACK_ROW_LENGTH, GL_PACK_SKIP_ROWS,     GL_UNPACK_SKIP_ROWS,
                                      GL_PACK_SKIP_PIXELS,  GL_UNPACK_SKIP_PIXELS};
  GLint values[std::size(kNames)] = {};
  PixelStoreScope() {
    for (size_t k = 0; k < std::size(kNames); ++k) {
      glGetIntegerv(kNames[k], &values[k]);
      glPixelStorei(kNames[k], k < 2 ? 4 : 0);
    }
  }
  ~PixelStoreScope() {
    for (size_t k = 0; k < std::size(kNames); ++k) glPixelStorei(kNames[k], values[k]);
  }
};

// Whether the pass is read from the buffer it was drawn into, which the context finishes into.
bool ReadsTheFinishedPicture() {
  GLint read = 0, draw = 0;
  glGetIntegerv(GL_READ_BUFFER, &read);
  glGetIntegerv(GL_DRAW_BUFFER, &draw);
  return read == draw;
}

}  // namespace

void SetGlAccumBufferForced(bool forced) { g_bufferForced = forced; }

bool GlAccumUsesReadBack() { return !g_bufferForced || !ContextHasAccumulation(); }

void GlAccumClear() {
  if (!GlAccumUsesReadBack()) {
    glClearAccum(0, 0, 0, 0);
    glClear(GL_ACCUM_BUFFER_BIT);
    return;
  }
  glGetIntegerv(GL_VIEWPORT, g_sums.viewport);
  g_sums.values = ViewportValues(g_sums.viewport);
  g_sums.adds = 0;
  g_sums.weighted = false;
  try {
    g_sums.plain.resize(g_sums.values);
    g_sums.scaled.clear();
    g_sums.pass.resize(g_sums.values);
  } catch (const std::bad_alloc&) {
    g_sums.plain.clear();
    g_sums.pass.clear();
    g_sums.values = 0;
  }
}

void GlAccumAdd(float weight) {
  if (!GlAccumUsesReadBack()) {
    glAccum(GL_ACCUM, weight);
    return;
  }
  const GLint* v = g_sums.viewport;
  if (g_sums.values == 0 || g_sums.plain.size() != g_sums.values) return;
  // The finished picture is in memory already (the presentation reads the same): sum the
  // viewport's part of it where it lies inside, else read the pass through GL.
  int width = 0, height = 0;
  const uint32_t* picture = ReadsTheFinishedPicture() ? FinishCurrentGLPicture(&width, &height) : nullptr;
  if (picture && v[0] >= 0 && v[1] >= 0 && v[0] + v[2] <= width && v[1] + v[3] <= height) {
    const auto* first = reinterpret_cast<const uint8_t*>(picture + size_t(v[1]) * size_t(width) + size_t(v[0]));
    AddRows(first, size_t(width) * 4, weight);
    return;
  }
  PixelStoreScope store;
  glReadPixels(v[0], v[1], v[2], v[3], GL_BGRA, GL_UNSIGNED_BYTE, g_sums.pass.data());
  AddRows(g_sums.pass.data(), size_t(v[2]) * 4, weight);
}

void GlAccumReturn(float scale) {
  if (!GlAccumUsesReadBack()) {
    glAccum(GL_RETURN, scale);
    return;
  }
  const GLint* v = g_sums.viewport;
  const size_t values = g_sums.values;
  if (values == 0 || g_sums.plain.size() != values) return;
  uint8_t* out = g_sums.pass.data();
  if (g_sums.adds == 0) {
    std::memset(out, 0, values);
  } else if (g_sums.weighted) {
    const float factor = scale / 65536.0f;
    for (size_t i = 0; i < values; ++i)
      out[i] = static_cast<uint8_t>(std::clamp(float(g_sums.scaled[i]) * factor + 0.5f, 0.0f, 255.0f));
  } else {
    const float factor = g_sums.weight * scale;
    if (factor >= 0.0f && factor < 1.0f) {
      // value x factor rounded, in 16.16.
      ScalePlain(out, g_sums.plain.data(), values, uint32_t(factor * 65536.0f + 0.5f));
    } else {
      for (size_t i = 0; i < values; ++i)
        out[i] = static_cast<uint8_t>(std::clamp(float(g_sums.plain[i]) * factor + 0.5f, 0.0f, 255.0f));
    }
  }
  // Only where the colour buffer does not show the picture already.
  std::vector<PixelRect> parts{{0, 0, v[2], v[3]}};
  int width = 0, height = 0;
  const uint32_t* picture = ReadsTheFinishedPicture() ? FinishCurrentGLPicture(&width, &height) : nullptr;
  if (picture && v[0] >= 0 && v[1] >= 0 && v[0] + v[2] <= width && v[1] + v[3] <= height) {
    const auto* now = reinterpret_cast<const uint8_t*>(picture + size_t(v[1]) * size_t(width) + size_t(v[0]));
    parts = ChangedParts(out, v[2], v[3], now, size_t(width) * 4);
    if (parts.empty()) return;
  }
  PixelStoreScope store;
  glPixelStorei(GL_UNPACK_ROW_LENGTH, v[2]);
  // Drawn as an image over the viewport, untouched by the drawing state of the last pass.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glDisable(GL_DITHER);
  // A user clip plane left on would clip the raster position, and with it the whole image.
  GLint planes = 6;
  glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
  for (GLint k = 0; k < planes; ++k) glDisable(GLenum(GL_CLIP_PLANE0 + k));
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, v[2], 0, v[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  for (const PixelRect& r : parts) {
    glRasterPos2i(r.x, r.y);
    glDrawPixels(r.width, r.height, GL_BGRA, GL_UNSIGNED_BYTE, out + (size_t(r.y) * size_t(v[2]) + size_t(r.x)) * 4);
  }
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}
