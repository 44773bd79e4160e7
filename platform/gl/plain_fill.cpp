/*
 * Replaces a flat full-viewport quad with a scissored clear, provided that queries of the GL state
 * show no setting that would make the two differ. The fill runs that check first, saves what it is
 * about to change, clears, then restores it. Both functions need a current GL context.
 */
#include "platform/gl/plain_fill.h"

#include <GL/gl.h>

bool GlFlatQuadIsAClear() {
  static const GLenum kCaps[] = {GL_LIGHTING,       GL_BLEND,          GL_FOG,          GL_STENCIL_TEST,
                                 GL_ALPHA_TEST,     GL_SCISSOR_TEST,   GL_TEXTURE_1D,   GL_TEXTURE_2D,
                                 GL_CULL_FACE,      GL_POLYGON_STIPPLE, GL_COLOR_LOGIC_OP, GL_INDEX_LOGIC_OP,
                                 GL_CLIP_PLANE0,    GL_CLIP_PLANE1,    GL_CLIP_PLANE2,  GL_CLIP_PLANE3,
                                 GL_CLIP_PLANE4,    GL_CLIP_PLANE5,    GL_DEPTH_TEST};
  for (GLenum cap : kCaps)
    if (glIsEnabled(cap)) return false;
  GLint value[2] = {0, 0};
  glGetIntegerv(GL_RENDER_MODE, value);
  if (value[0] != GL_RENDER) return false;
  // GL_LIST_INDEX is the list under construction, or 0 when there is none.
  glGetIntegerv(GL_LIST_INDEX, value);
  if (value[0] != 0) return false;
  glGetIntegerv(GL_POLYGON_MODE, value);
  if (value[0] != GL_FILL || value[1] != GL_FILL) return false;
  return true;
}

bool GlFillViewportWithColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  if (!GlFlatQuadIsAClear()) return false;
  GLint viewport[4] = {0, 0, 0, 0}, scissor[4] = {0, 0, 0, 0};
  GLfloat clear[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_SCISSOR_BOX, scissor);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  // glClear ignores the viewport but obeys the scissor box, so the box takes on the viewport's
  // rectangle.
  glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Off is the state to restore, because the check refuses when the scissor test is on.
  glDisable(GL_SCISSOR_TEST);
  glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  return true;
}
