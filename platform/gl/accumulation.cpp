#include "platform/gl/accumulation.h"

#include <GL/gl.h>

#include <algorithm>
#include <new>
#include <vector>

namespace {

bool g_forced = false;

struct FloatAccumulation {
  GLint viewport[4] = {0, 0, 0, 0};
  std::vector<float> sum;   // RGB per pixel, rows bottom-up
  std::vector<float> pass;  // the read-back of one pass
};
FloatAccumulation g_buffer;

bool ContextHasAccumulation() {
  GLint red = 0;
  glGetIntegerv(GL_ACCUM_RED_BITS, &red);
  return red > 0;
}

size_t ViewportValues(const GLint* viewport) {
  if (viewport[2] <= 0 || viewport[3] <= 0) return 0;
  return static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) * 3;
}

// Reads the pixel-storage state the float transfers change, and puts it back after.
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

}  // namespace

void SetGlAccumFallbackForced(bool forced) { g_forced = forced; }

bool GlAccumUsesFallback() { return g_forced || !ContextHasAccumulation(); }

void GlAccumClear() {
  if (!GlAccumUsesFallback()) {
    glClearAccum(0, 0, 0, 0);
    glClear(GL_ACCUM_BUFFER_BIT);
    return;
  }
  glGetIntegerv(GL_VIEWPORT, g_buffer.viewport);
  const size_t values = ViewportValues(g_buffer.viewport);
  try {
    g_buffer.sum.assign(values, 0.0f);
    g_buffer.pass.resize(values);
  } catch (const std::bad_alloc&) {
    g_buffer.sum.clear();
    g_buffer.pass.clear();
  }
}

void GlAccumAdd(float weight) {
  if (!GlAccumUsesFallback()) {
    glAccum(GL_ACCUM, weight);
    return;
  }
  const GLint* v = g_buffer.viewport;
  const size_t values = ViewportValues(v);
  if (values == 0 || g_buffer.sum.size() != values) return;
  PixelStoreScope store;
  glReadPixels(v[0], v[1], v[2], v[3], GL_RGB, GL_FLOAT, g_buffer.pass.data());
  for (size_t i = 0; i < values; ++i) g_buffer.sum[i] += weight * g_buffer.pass[i];
}

void GlAccumReturn(float scale) {
  if (!GlAccumUsesFallback()) {
    glAccum(GL_RETURN, scale);
    return;
  }
  const GLint* v = g_buffer.viewport;
  const size_t values = ViewportValues(v);
  if (values == 0 || g_buffer.sum.size() != values) return;
  for (size_t i = 0; i < values; ++i) g_buffer.pass[i] = std::clamp(g_buffer.sum[i] * scale, 0.0f, 1.0f);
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
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, v[2], 0, v[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2i(0, 0);
  glDrawPixels(v[2], v[3], GL_RGB, GL_FLOAT, g_buffer.pass.data());
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}
