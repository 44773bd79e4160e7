/*
 * Copies the frame buffer's colours or depths to memory, draws a picture back over the window and
 * words a render's time; all but the last need a current OpenGL context.
 */
#include "window3d/frame_images.h"

#include <cstdio>

#include "core/text/localisation.h"
#include "platform/gl/gl.h"

void ReadFrameColour(std::vector<uint8_t>& into, int width, int height) {
  if (into.empty()) return;
  // Packs rows without padding, so `into` must hold 3 * width * height bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, into.data());
}

void ReadFrameDepth(std::vector<float>& into, int width, int height) {
  if (into.empty()) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, into.data());
}

void DrawPictureOverWindow(const std::vector<uint8_t>& picture, int width, int height) {
  if (picture.empty()) return;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, width, 0, height);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Only the matrices are restored below: depth testing and depth writes stay off for the caller.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(0, 0);
  glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

const char* RenderTimeText(double seconds, char* out, int size) {
  // Exactly 60 still reads as 60.00 seconds; 90 becomes 1.50 minutes.
  if (seconds > 60) std::snprintf(out, size_t(size), "%0.2f%s", seconds / 60, LookupUiText(" Minutes To Render"));
  else std::snprintf(out, size_t(size), "%0.2f%s", seconds, LookupUiText(" Seconds To Render"));
  return out;
}
