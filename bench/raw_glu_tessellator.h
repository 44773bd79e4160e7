// The baseline the tessellation benchmarks measure against: a GLU tessellator with the six
// callbacks the engine registers, every one but the vertex callback doing nothing.
#pragma once

#include "platform/gl/gl.h"

namespace raw_glu {
inline void Begin(GLenum) {}
inline void End() {}
inline void Combine(GLdouble[3], void*[4], GLfloat[4], void** out) { *out = nullptr; }
inline void Error(GLenum) {}
inline void EdgeFlag(GLboolean) {}
}  // namespace raw_glu

inline GLUtesselator* NewRawGluTessellator(void (*vertex)(void*)) {
  using Callback = void (*)();
  GLUtesselator* tess = gluNewTess();
  if (!tess) return nullptr;
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<Callback>(vertex));
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Callback>(&raw_glu::Begin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Callback>(&raw_glu::End));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<Callback>(&raw_glu::Combine));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<Callback>(&raw_glu::Error));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<Callback>(&raw_glu::EdgeFlag));
  gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, 0);
  return tess;
}
