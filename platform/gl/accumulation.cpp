#include "platform/gl/accumulation.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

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

// Reads the pixel-storage state the transfers change, and puts it back after.
struct PixelStoreScope {
  GLint packAlignment = 4, unpackAlignment = 4, packRowLength = 0, unpackRowLength = 0;
  PixelStoreScope() {
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &packRowLength);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpackRowLength);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  ~PixelStoreScope() {
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, packRowLength);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength);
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
      // value x factor rounded, in 16.16: at most 65535 x 65535 + 32768, inside 32 bits.
      const uint32_t f = uint32_t(factor * 65536.0f + 0.5f);
      const uint16_t* sum = g_sums.plain.data();
      size_t i = 0;
      const auto one = [&](size_t k) {
        const uint32_t x = (uint32_t(sum[k]) * f + 32768u) >> 16;
        out[k] = uint8_t(x > 255u ? 255u : x);
      };
      for (; i + 16 <= values; i += 16)
        for (size_t k = 0; k < 16; ++k) one(i + k);
      for (; i < values; ++i) one(i);
    } else {
      for (size_t i = 0; i < values; ++i)
        out[i] = static_cast<uint8_t>(std::clamp(float(g_sums.plain[i]) * factor + 0.5f, 0.0f, 255.0f));
    }
  }
  PixelStoreScope store;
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
  glRasterPos2i(0, 0);
  glDrawPixels(v[2], v[3], GL_BGRA, GL_UNSIGNED_BYTE, out);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}
