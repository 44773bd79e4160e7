// The EGL backend, for Mesa builds without OSMesa: a surfaceless compatibility-profile context
// drawing into a framebuffer object of its own (RGBA8 colour, 24-bit depth with 8-bit stencil).
// The framebuffer is read back into the context's memory whenever the picture is finished, so
// the window layer sees the same pixels as with OSMesa. A framebuffer object has no accumulation
// buffer: platform/gl/accumulation.h sums the passes itself then.
#if CASARIX_GL_EGL

#include "platform/gl/gl_backend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// Filled at run time by LoadFramebufferCalls and shared by every context; GlBackendMakeCurrent
// goes no further until all nine pointers are there.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  bool loaded = false;
};
FramebufferCalls g_fb;

// The first call opens the display and the static keeps the outcome, a failure too: later calls
// then return EGL_NO_DISPLAY without trying again.
EGLDisplay Display() {
  static EGLDisplay display = [] {
    EGLDisplay d = EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The surfaceless platform needs no window system. Without the extension's entry point d stays
    // EGL_NO_DISPLAY, which the test below turns into a failure.
    if (getPlatformDisplay) d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) return EGL_NO_DISPLAY;
    // EGL starts with OpenGL ES as its API; desktop OpenGL has to be bound before GlBackendCreate
    // asks for a compatibility profile.
    if (!eglBindAPI(EGL_OPENGL_API)) return EGL_NO_DISPLAY;
    return d;
  }();
  return display;
}

template <class F>
void Load(F& f, const char* name) {
  f = reinterpret_cast<F>(eglGetProcAddress(name));
}

bool LoadFramebufferCalls() {
  if (g_fb.loaded) return true;
  Load(g_fb.genFramebuffers, "glGenFramebuffers");
  Load(g_fb.deleteFramebuffers, "glDeleteFramebuffers");
  Load(g_fb.bindFramebuffer, "glBindFramebuffer");
  Load(g_fb.genRenderbuffers, "glGenRenderbuffers");
  Load(g_fb.deleteRenderbuffers, "glDeleteRenderbuffers");
  Load(g_fb.bindRenderbuffer, "glBindRenderbuffer");
  Load(g_fb.renderbufferStorage, "glRenderbufferStorage");
  Load(g_fb.framebufferRenderbuffer, "glFramebufferRenderbuffer");
  Load(g_fb.checkFramebufferStatus, "glCheckFramebufferStatus");
  // A single missing function leaves this false, so the next GlBackendMakeCurrent looks them all
  // up again rather than calling through a null pointer.
  g_fb.loaded = g_fb.genFramebuffers && g_fb.deleteFramebuffers && g_fb.bindFramebuffer && g_fb.genRenderbuffers &&
                g_fb.deleteRenderbuffers && g_fb.bindRenderbuffer && g_fb.renderbufferStorage &&
                g_fb.framebufferRenderbuffer && g_fb.checkFramebufferStatus;
  return g_fb.loaded;
}

// What the current context draws into and reads back to.
struct Binding {
  // Null while this backend has nothing current on the thread; GlBackendFinish then has nowhere to
  // read back to.
  GlBackendContext* context = nullptr;
  // Borrowed from the caller and not freed here. It must hold width x height pixels for as long as
  // the binding lasts, since each GlBackendFinish writes all of them.
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};
// One per thread, as EGL's current context is.
thread_local Binding t_bound;

}  // namespace

struct GlBackendContext {
  EGLContext egl = EGL_NO_CONTEXT;
  // This name and the two below stay 0 until the first GlBackendMakeCurrent, as generating them
  // needs the context current. A context never made current therefore has nothing to free but
  // itself.
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depthStencil = 0;
  // The size the renderbuffers were last given, not the size asked for. 0 x 0 means no usable
  // storage, which makes the next GlBackendMakeCurrent with a real size allocate it.
  int width = 0;
  int height = 0;
};

GlBackendContext* GlBackendCreate(GlBackendContext* share) {
  EGLDisplay display = Display();
  if (display == EGL_NO_DISPLAY) return nullptr;
  const EGLint attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  // No config is needed because the context is never given an EGL surface: its format comes from
  // the renderbuffers instead.
  EGLContext egl = eglCreateContext(display, EGL_NO_CONFIG_KHR, share ? share->egl : EGL_NO_CONTEXT, attribs);
  if (egl == EGL_NO_CONTEXT) return nullptr;
  auto* context = new GlBackendContext;
  context->egl = egl;
  return context;
}

void GlBackendDestroy(GlBackendContext* context) {
  if (!context) return;
  EGLDisplay display = Display();
  // The binding is dropped before the context is deleted; otherwise t_bound would keep a dangling
  // pointer and a later GlBackendFinish would still read back for it.
  if (t_bound.context == context) GlBackendMakeNothingCurrent();
  // The framebuffer's names belong to the context: it is made current once more to free them.
  if (context->framebuffer && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->egl)) {
    g_fb.deleteFramebuffers(1, &context->framebuffer);
    g_fb.deleteRenderbuffers(1, &context->colour);
    g_fb.deleteRenderbuffers(1, &context->depthStencil);
    // EGL puts off destroying a context that is still current, so it is released before
    // eglDestroyContext.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglDestroyContext(display, context->egl);
  delete context;
}

bool GlBackendMakeCurrent(GlBackendContext* context, uint32_t* pixels, int width, int height) {
  EGLDisplay display = Display();
  if (!context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->egl)) return false;
  // Comes after eglMakeCurrent and before the first use of g_fb.
  if (!LoadFramebufferCalls()) return false;
  // Made once per context and kept across size changes. Framebuffer objects are not shared between
  // contexts, even those that share textures and display lists.
  if (!context->framebuffer) {
    g_fb.genFramebuffers(1, &context->framebuffer);
    g_fb.genRenderbuffers(1, &context->colour);
    g_fb.genRenderbuffers(1, &context->depthStencil);
  }
  g_fb.bindFramebuffer(GL_FRAMEBUFFER, context->framebuffer);
  // Storage is replaced only when the size changes. Making the context current again at the same
  // size, even with other memory, keeps the picture, depth and stencil it had; a new size loses
  // them.
  if (width != context->width || height != context->height) {
    g_fb.bindRenderbuffer(GL_RENDERBUFFER, context->colour);
    g_fb.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    g_fb.bindRenderbuffer(GL_RENDERBUFFER, context->depthStencil);
    g_fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    g_fb.bindRenderbuffer(GL_RENDERBUFFER, 0);
    g_fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, context->colour);
    g_fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, context->depthStencil);
    const bool complete = g_fb.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
      // Forgetting the size makes the next call allocate and check again, instead of taking the
      // incomplete framebuffer for a finished one of that size.
      context->width = context->height = 0;
      return false;
    }
    // A new buffer starts as the memory does (cleared), so the two agree before the first frame.
    context->width = width;
    context->height = height;
    // The draw and read buffer choices are stored in the framebuffer object, so they are set with
    // new storage and not on every call.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
  }
  // Recorded last, so that GlBackendFinish reads back only for a framebuffer that passed the steps
  // above.
  t_bound = Binding{context, pixels, width, height};
  return true;
}

void GlBackendMakeNothingCurrent() {
  eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  t_bound = Binding{};
}

void GlBackendFinish() {
  if (!t_bound.context || !t_bound.pixels) {
    glFinish();
    return;
  }
  // The read-back leaves the program's pixel-storage and read-buffer state as it found it.
  GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0, readBuffer = GL_COLOR_ATTACHMENT0;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
  glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  // Pixels of 4 bytes keep rows tightly packed at this alignment: 11 pixels take 44 bytes, with no
  // padding. A row length or skip left by the program would put the picture in the wrong place in
  // the memory.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // Bytes in the order B, G, R, A read as 0xAARRGGBB on a little-endian machine. glReadPixels
  // returns only when the pixels are written, so no glFinish is needed before it.
  glReadPixels(0, 0, t_bound.width, t_bound.height, GL_BGRA, GL_UNSIGNED_BYTE, t_bound.pixels);
  glReadBuffer(static_cast<GLenum>(readBuffer));
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
  glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
}

int GlBackendMaxSize() { return 8192; }

void* GlBackendProcAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// A framebuffer object has no front or back buffer, and naming one to glDrawBuffer or glReadBuffer
// is a GL error. GL_BACK therefore becomes GL_COLOR_ATTACHMENT0, while a mode such as GL_NONE
// passes through.
unsigned GlBackendColourBuffer(unsigned mode) {
  if (!t_bound.context) return mode;
  switch (mode) {
    case GL_FRONT:
    case GL_BACK:
    case GL_FRONT_LEFT:
    case GL_BACK_LEFT:
    case GL_LEFT:
    case GL_FRONT_AND_BACK:
      return GL_COLOR_ATTACHMENT0;
    default:
      return mode;
  }
}

const char* GlBackendName() { return "EGL"; }

#endif
