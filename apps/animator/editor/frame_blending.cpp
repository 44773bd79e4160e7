/*
 * Keeps rendered frames as tightly packed RGB pictures and mixes them into new ones through the GL
 * accumulation. AllocateFrameRing has to succeed first, because reading and drawing go by its
 * width and height. ReadFrameIntoRing then fills slots, and PresentBlendedFrames sums one or two
 * weighted pictures per output frame, swaps the buffers and calls the writer.
 */
#include "apps/animator/editor/frame_blending.h"

#include <algorithm>

#include "apps/animator/engine/final_frames.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/gl.h"

bool AllocateFrameRing(FrameRing* ring, const uint8_t colour[3]) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return false;
  ring->width = viewport[2], ring->height = viewport[3];
  const size_t bytes = size_t(ring->width) * size_t(ring->height) * 3;
  // Slots start black, so one that is blended without having been read shows as black.
  ring->slots.assign(kFrameRingSize, std::vector<uint8_t>(bytes, 0));
  ring->fade.resize(bytes);
  for (size_t i = 0; i < bytes; i += 3) std::copy(colour, colour + 3, ring->fade.begin() + i);
  return true;
}

void ReadFrameIntoRing(FrameRing* ring, int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(ring->slots.size())) return;
  GLint viewport[4] = {0, 0, 0, 0}, alignment = 4, readBuffer = GL_BACK;
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] != ring->width || viewport[3] != ring->height) return;  // the view changed size: keep black
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  // Rows in a slot have no padding. With an alignment of 4, a picture 5 pixels wide would take 16
  // bytes a row instead of 15 and run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_FRONT);
  glReadPixels(viewport[0], viewport[1], ring->width, ring->height, GL_RGB, GL_UNSIGNED_BYTE, ring->slots[slot].data());
  glReadBuffer(static_cast<GLenum>(readBuffer));
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

void DrawStoredFrameWeighted(const FrameRing& ring, const uint8_t* pixels, float weight) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, ring.width, 0, ring.height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(0, 0);
  glDrawPixels(ring.width, ring.height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  GlAccumAdd(weight);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

bool PresentBlendedFrames(const FrameRing& ring, const std::vector<BlendFrame>& frames,
                          const std::function<void()>& write, const std::function<bool()>& stop) {
  // A slot outside the ring, such as the -1 of a blank frame, stands for the fade picture.
  const auto picture = [&](int32_t slot) -> const uint8_t* {
    return slot >= 0 && slot < static_cast<int32_t>(ring.slots.size()) ? ring.slots[slot].data() : ring.fade.data();
  };
  for (const BlendFrame& f : frames) {
    if (stop && stop()) return false;
    // Cleared for each output frame, so that its weights don't add to those of the frame before.
    GlAccumClear();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawStoredFrameWeighted(ring, picture(f.first), f.firstWeight);
    if (f.secondWeight != 0.0f) DrawStoredFrameWeighted(ring, picture(f.second), f.secondWeight);
    GlAccumReturn(1.0f);
    SwapRenderBuffersForDadaraza();
    write();
  }
  return true;
}
