// The recorder takes the place of OSMesa's entry points: a program's definition of a gl*
// function comes first in the symbol scope, for the program and for libGLU alike, and the
// real function is found behind it with RTLD_NEXT.
#include "platform/gl/testing/gl_recorder.h"

#include "platform/gl/viewport_observer.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>

#include <algorithm>

namespace {

// True from the end of GlRecorder's constructor until its destructor. While it is false the
// wrappers below log nothing and pass the call on.
bool g_recording = false;
// Read through Forwarding() and by the two observers. It affects the wrappers only during a
// recording, and goes back to true when the recorder ends.
bool g_drawing = true;
// One log for the process, in call order, filled by the wrappers and the observers alike. A second
// GlRecorder made while another lives would empty it and, on ending, stop the recording for both,
// so recorders must not overlap.
std::vector<GlCall> g_calls;

template <class... Args>
std::vector<double> Doubles(Args... args) {
  // The cast is required, as braces reject a narrowing conversion from int to double. A double
  // holds each 32-bit integer and float exactly, so glColor4ub(255, 0, 0, 128) logs just those
  // numbers, while 0.1f logs as about 0.10000000149 and does not equal the double 0.1.
  return std::vector<double>{static_cast<double>(args)...};
}

// Appends without looking at g_recording: the wrappers test it first, and the observers are
// installed only while a recorder lives.
void Record(const char* name, std::vector<double> args) { g_calls.push_back(GlCall{name, std::move(args)}); }

// Puts the scalars and the pointed-to values into one flat list, scalars first.
// glLightfv(GL_LIGHT0, GL_POSITION, p) therefore logs six numbers: the light, the parameter name
// and p[0] to p[3].
template <class T>
void RecordArray(const char* name, std::vector<double> leading, const T* values, size_t count) {
  // A null pointer logs the scalars alone. The wrappers for images and the selection buffer rely
  // on this, passing a typed null because T cannot be deduced from a bare nullptr.
  if (values) {
    for (size_t i = 0; i < count; ++i) leading.push_back(static_cast<double>(values[i]));
  }
  g_calls.push_back(GlCall{name, std::move(leading)});
}

// False in one case only: a recording made without drawing. With no recorder alive the answer is
// true whatever g_drawing holds.
bool Forwarding() { return !g_recording || g_drawing; }

template <class F>
F Real(const char* name) {
  // Null if no later library defines the name, so callers test the pointer before they call it. F
  // has to be the exact function type, as the cast checks nothing.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// How many values a light, material, fog or texture-generation vector holds.
size_t ParamCount(GLenum pname) {
  // The count decides how far RecordArray reads the caller's array, so a name listed with too many
  // values would read past its end. Names not listed, such as GL_SHININESS or GL_FOG_DENSITY,
  // count as one value; a new vector parameter needs its own case or its log stops after the first
  // number.
  switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_FOG_COLOR:
    case GL_OBJECT_PLANE:
    case GL_EYE_PLANE:
    case GL_TEXTURE_ENV_COLOR:
    case GL_TEXTURE_BORDER_COLOR:
      return 4;
    case GL_SPOT_DIRECTION:
    case GL_COLOR_INDEXES:
      return 3;
    default:
      return 1;
  }
}

// glViewport has no wrapper below and reaches the log through this observer, under its GL name so
// that CallsNamed("glViewport") finds it. The result is g_drawing, which equals Forwarding()
// during a recording.
bool ObserveViewport(int x, int y, int width, int height) {
  Record("glViewport", Doubles(x, y, width, height));
  return g_drawing;
}

// The name to log comes from the caller, with the mode as its single argument. As for the
// viewport, the result tells whether this recording draws.
bool ObserveBuffer(const char* name, unsigned mode) {
  Record(name, Doubles(mode));
  return g_drawing;
}

}  // namespace

// Each recording starts from an empty log. g_recording is set last, when the observers, the log
// and the drawing mode are ready for the first wrapped call.
GlRecorder::GlRecorder(Mode mode) {
  SetGlViewportObserver(ObserveViewport);
  SetGlBufferObserver(ObserveBuffer);
  g_calls.clear();
  g_drawing = mode == kRecordAndDraw;
  g_recording = true;
}

// Undoes the constructor and empties the log, so a reference obtained from calls() finds nothing
// afterwards; copy the calls that must outlive the recorder.
GlRecorder::~GlRecorder() {
  SetGlViewportObserver(nullptr);
  SetGlBufferObserver(nullptr);
  g_recording = false;
  g_drawing = true;
  g_calls.clear();
}

// This is the live log, not a snapshot. Recorded calls made later append to it and may move its
// storage, which invalidates iterators and references to single entries; CallsNamed() returns
// copies instead.
const std::vector<GlCall>& GlRecorder::calls() const { return g_calls; }

std::vector<GlCall> GlRecorder::CallsNamed(const std::string& name) const {
  std::vector<GlCall> named;
  // Names match in full and the order of calls is kept, so "glVertex3f" does not pick up
  // "glVertex3fv".
  std::copy_if(g_calls.begin(), g_calls.end(), std::back_inserter(named),
               [&](const GlCall& call) { return call.name == name; });
  return named;
}

size_t GlRecorder::Count(const std::string& name) const {
  return std::count_if(g_calls.begin(), g_calls.end(), [&](const GlCall& call) { return call.name == name; });
}

// Recording goes on, so a test can drop the calls of its setup and look at what follows.
void GlRecorder::Clear() { g_calls.clear(); }

// The args parameter brings its own parentheses, so "real args" expands to a complete call. The
// static pointer is local to each wrapper and looked up once, on the first call that is forwarded;
// a call held back by a recording without drawing does not reach the lookup.
#define CASARIX_FORWARD(name, args)                                \
  if (Forwarding()) {                                              \
    static const auto real = Real<decltype(&name)>(#name);         \
    if (real) real args;                                           \
  }
// A call with scalar arguments, logged as they are.
#define GL_WRAP(name, params, args)                                \
  extern "C" void name params {                                    \
    if (g_recording) Record(#name, Doubles args);            \
    CASARIX_FORWARD(name, args)                                    \
  }
// A function without arguments is logged with an empty list, so glEnd or glPopMatrix still holds
// its place in the sequence. As in the other wrappers, logging comes before forwarding, which
// keeps the log in the order the calls were made.
#define GL_WRAP0(name)                                             \
  extern "C" void name() {                                         \
    if (g_recording) Record(#name, {});                                \
    CASARIX_FORWARD(name, ())                                      \
  }
// A call whose last argument points at count values, logged after the scalars before it.
#define GL_WRAP_ARRAY(name, params, scalars, values, count, args)  \
  extern "C" void name params {                                    \
    if (g_recording) RecordArray(#name, Doubles scalars, values, count); \
    CASARIX_FORWARD(name, args)                                    \
  }

// Primitives and vertex attributes.
GL_WRAP(glBegin, (GLenum mode), (mode))
GL_WRAP0(glEnd)
GL_WRAP(glVertex2i, (GLint x, GLint y), (x, y))
GL_WRAP(glVertex2f, (GLfloat x, GLfloat y), (x, y))
GL_WRAP(glVertex2d, (GLdouble x, GLdouble y), (x, y))
GL_WRAP(glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
GL_WRAP(glVertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))
GL_WRAP(glVertex4f, (GLfloat x, GLfloat y, GLfloat z, GLfloat w), (x, y, z, w))
GL_WRAP_ARRAY(glVertex3fv, (const GLfloat* v), (), v, 3, (v))
GL_WRAP_ARRAY(glVertex3dv, (const GLdouble* v), (), v, 3, (v))
GL_WRAP(glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
GL_WRAP(glNormal3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))
GL_WRAP_ARRAY(glNormal3fv, (const GLfloat* v), (), v, 3, (v))
GL_WRAP_ARRAY(glNormal3dv, (const GLdouble* v), (), v, 3, (v))
GL_WRAP(glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))
GL_WRAP(glColor3d, (GLdouble r, GLdouble g, GLdouble b), (r, g, b))
GL_WRAP(glColor3ub, (GLubyte r, GLubyte g, GLubyte b), (r, g, b))
GL_WRAP(glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
GL_WRAP(glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))
GL_WRAP_ARRAY(glColor3fv, (const GLfloat* v), (), v, 3, (v))
GL_WRAP_ARRAY(glColor4fv, (const GLfloat* v), (), v, 4, (v))
GL_WRAP(glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
GL_WRAP(glTexCoord2d, (GLdouble s, GLdouble t), (s, t))
GL_WRAP_ARRAY(glTexCoord2fv, (const GLfloat* v), (), v, 2, (v))
GL_WRAP(glEdgeFlag, (GLboolean flag), (flag))
GL_WRAP(glRasterPos2i, (GLint x, GLint y), (x, y))

// Capabilities and fragment state.
GL_WRAP(glEnable, (GLenum cap), (cap))
GL_WRAP(glDisable, (GLenum cap), (cap))
GL_WRAP(glAlphaFunc, (GLenum func, GLclampf ref), (func, ref))
GL_WRAP(glBlendFunc, (GLenum source, GLenum destination), (source, destination))
GL_WRAP(glDepthFunc, (GLenum func), (func))
GL_WRAP(glDepthMask, (GLboolean flag), (flag))
GL_WRAP(glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))
GL_WRAP(glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))
GL_WRAP(glStencilMask, (GLuint mask), (mask))
GL_WRAP(glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))
GL_WRAP(glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
GL_WRAP(glPolygonMode, (GLenum face, GLenum mode), (face, mode))
GL_WRAP(glCullFace, (GLenum mode), (mode))
GL_WRAP(glFrontFace, (GLenum mode), (mode))
GL_WRAP(glShadeModel, (GLenum mode), (mode))
GL_WRAP(glLineWidth, (GLfloat width), (width))
GL_WRAP(glPointSize, (GLfloat size), (size))
GL_WRAP(glLineStipple, (GLint factor, GLushort pattern), (factor, pattern))
GL_WRAP(glHint, (GLenum target, GLenum mode), (target, mode))
GL_WRAP_ARRAY(glClipPlane, (GLenum plane, const GLdouble* equation), (plane), equation, 4, (plane, equation))

// Lighting, materials, fog.
GL_WRAP(glLightf, (GLenum light, GLenum pname, GLfloat param), (light, pname, param))
GL_WRAP_ARRAY(glLightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname), params,
              ParamCount(pname), (light, pname, params))
GL_WRAP(glLightModeli, (GLenum pname, GLint param), (pname, param))
GL_WRAP_ARRAY(glLightModelfv, (GLenum pname, const GLfloat* params), (pname), params, ParamCount(pname),
              (pname, params))
GL_WRAP(glMaterialf, (GLenum face, GLenum pname, GLfloat param), (face, pname, param))
GL_WRAP_ARRAY(glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname), params,
              ParamCount(pname), (face, pname, params))
GL_WRAP(glColorMaterial, (GLenum face, GLenum mode), (face, mode))
GL_WRAP(glFogf, (GLenum pname, GLfloat param), (pname, param))
GL_WRAP(glFogi, (GLenum pname, GLint param), (pname, param))
GL_WRAP_ARRAY(glFogfv, (GLenum pname, const GLfloat* params), (pname), params, ParamCount(pname), (pname, params))

// Textures.
GL_WRAP(glBindTexture, (GLenum target, GLuint texture), (target, texture))
GL_WRAP(glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
GL_WRAP(glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
GL_WRAP(glTexEnvf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))
GL_WRAP(glTexGeni, (GLenum coord, GLenum pname, GLint param), (coord, pname, param))
GL_WRAP_ARRAY(glTexGenfv, (GLenum coord, GLenum pname, const GLfloat* params), (coord, pname), params,
              ParamCount(pname), (coord, pname, params))
GL_WRAP_ARRAY(glTexGendv, (GLenum coord, GLenum pname, const GLdouble* params), (coord, pname), params,
              ParamCount(pname), (coord, pname, params))
// The pixels are not logged, only the image's shape.
GL_WRAP_ARRAY(glTexImage2D,
              (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
               GLenum format, GLenum type, const GLvoid* pixels),
              (target, level, internalFormat, width, height, border, format, type), static_cast<const char*>(nullptr),
              0, (target, level, internalFormat, width, height, border, format, type, pixels))

// Matrices and the viewport.
GL_WRAP(glMatrixMode, (GLenum mode), (mode))
GL_WRAP0(glLoadIdentity)
GL_WRAP0(glPushMatrix)
GL_WRAP0(glPopMatrix)
GL_WRAP(glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
GL_WRAP(glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))
GL_WRAP(glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))
GL_WRAP(glRotated, (GLdouble angle, GLdouble x, GLdouble y, GLdouble z), (angle, x, y, z))
GL_WRAP(glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
GL_WRAP(glScaled, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))
GL_WRAP_ARRAY(glMultMatrixf, (const GLfloat* m), (), m, 16, (m))
GL_WRAP_ARRAY(glMultMatrixd, (const GLdouble* m), (), m, 16, (m))
GL_WRAP_ARRAY(glLoadMatrixf, (const GLfloat* m), (), m, 16, (m))
GL_WRAP_ARRAY(glLoadMatrixd, (const GLdouble* m), (), m, 16, (m))
GL_WRAP(glOrtho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f), (l, r, b, t, n, f))
GL_WRAP(glFrustum, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f), (l, r, b, t, n, f))

// Buffers, accumulation, lists, pixels.
GL_WRAP(glClear, (GLbitfield mask), (mask))
GL_WRAP(glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))
GL_WRAP(glClearDepth, (GLclampd depth), (depth))
GL_WRAP(glClearStencil, (GLint s), (s))
GL_WRAP(glClearAccum, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
GL_WRAP(glAccum, (GLenum op, GLfloat value), (op, value))
GL_WRAP(glNewList, (GLuint list, GLenum mode), (list, mode))
GL_WRAP0(glEndList)
GL_WRAP(glCallList, (GLuint list), (list))
GL_WRAP(glDeleteLists, (GLuint list, GLsizei range), (list, range))
GL_WRAP(glPixelStorei, (GLenum pname, GLint param), (pname, param))
GL_WRAP_ARRAY(glDrawPixels, (GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels),
              (width, height, format, type), static_cast<const char*>(nullptr), 0, (width, height, format, type, pixels))
GL_WRAP_ARRAY(glReadPixels,
              (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels),
              (x, y, width, height, format, type), static_cast<const char*>(nullptr), 0,
              (x, y, width, height, format, type, pixels))
GL_WRAP0(glFlush)
GL_WRAP0(glFinish)

// Selection.
GL_WRAP_ARRAY(glSelectBuffer, (GLsizei size, GLuint* buffer), (size), static_cast<const char*>(nullptr), 0,
              (size, buffer))
GL_WRAP0(glInitNames)
GL_WRAP(glPushName, (GLuint name), (name))
GL_WRAP0(glPopName)
GL_WRAP(glLoadName, (GLuint name), (name))

extern "C" GLint glRenderMode(GLenum mode) {
  if (g_recording) Record("glRenderMode", Doubles(mode));
  // The macros make functions that return nothing, so this one is written out to give a result. A
  // recording without drawing answers 0, which on leaving selection mode reads as no hits.
  if (!Forwarding()) return 0;
  static const auto real = Real<decltype(&glRenderMode)>("glRenderMode");
  return real ? real(mode) : 0;
}

extern "C" GLuint glGenLists(GLsizei range) {
  if (g_recording) Record("glGenLists", Doubles(range));
  // With nothing forwarded no list exists, and 0 is also GL's own answer when it cannot provide
  // lists.
  if (!Forwarding()) return 0;
  static const auto real = Real<decltype(&glGenLists)>("glGenLists");
  return real ? real(range) : 0;
}

// GLU's trimming curves and quadrics, logged without the renderer or quadric they draw with.
// They always reach GLU, so a renderer's begin and end stay paired; what GLU then sends to GL
// is recorded, and drawn or not, like the program's own calls.
#define GLU_FORWARD(name, args)                                    \
  {                                                                \
    static const auto real = Real<decltype(&name)>(#name);         \
    if (real) real args;                                           \
  }
// Logged values and passed arguments are separate parameters because the renderer or quadric
// pointer cannot be converted to a double. gluSphere(q, 2, 16, 8) logs 2, 16, 8, and the wrapped
// GL calls that GLU makes for it come after, since the entry is written before GLU runs.
#define GLU_WRAP(name, params, logged, args)                       \
  extern "C" void name params {                                    \
    if (g_recording) Record(#name, Doubles logged);                \
    GLU_FORWARD(name, args)                                        \
  }
GLU_WRAP(gluBeginTrim, (GLUnurbs * renderer), (), (renderer))
GLU_WRAP(gluEndTrim, (GLUnurbs * renderer), (), (renderer))
GLU_WRAP(gluSphere, (GLUquadric * quadric, GLdouble radius, GLint slices, GLint stacks), (radius, slices, stacks),
         (quadric, radius, slices, stacks))
GLU_WRAP(gluCylinder,
         (GLUquadric * quadric, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks),
         (base, top, height, slices, stacks), (quadric, base, top, height, slices, stacks))

extern "C" void gluPwlCurve(GLUnurbs* renderer, GLint count, GLfloat* data, GLint stride, GLenum type) {
  // The points lie in a strided array, which RecordArray cannot walk, so they are gathered by
  // hand.
  if (g_recording) {
    std::vector<double> args = Doubles(count, stride, type);
    // Point i starts at data[i * stride], with the stride counted in floats, and its first two
    // coordinates are logged whatever the type. Count 3 and stride 2 read data[0] to data[5] and
    // give 3 + 6 = 9 numbers; with stride 3, point 1 is data[3] and data[4]. Null data leaves just
    // count, stride and type.
    for (GLint i = 0; data && i < count; ++i)
      for (GLint k = 0; k < 2; ++k) args.push_back(data[i * stride + k]);
    Record("gluPwlCurve", std::move(args));
  }
  GLU_FORWARD(gluPwlCurve, (renderer, count, data, stride, type))
}
