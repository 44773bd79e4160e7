// Records the GL calls of a test: the program's own and those made by GLU. While a recorder
// lives, each call of the common drawing, state, matrix, list, pixel and selection entry
// points is logged with its arguments (vectors and matrices spelled out) and, unless the
// recorder was made silent, still reaches OSMesa, so state queries and pixels stay real.
// Calls executed from inside a display list are not seen; glCallList is.
//
// Link platform_gl_recorder into a test program to use it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct GlCall {
  std::string name;
  std::vector<double> args;
};

class GlRecorder {
 public:
  enum Mode { kRecordAndDraw, kRecordOnly };
  explicit GlRecorder(Mode mode = kRecordAndDraw);
  ~GlRecorder();
  GlRecorder(const GlRecorder&) = delete;
  GlRecorder& operator=(const GlRecorder&) = delete;

  const std::vector<GlCall>& calls() const;
  std::vector<GlCall> CallsNamed(const std::string& name) const;
  size_t Count(const std::string& name) const;
  void Clear();
};
