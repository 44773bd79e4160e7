/*
 * Keeps two tables, contexts by HGLRC and window states by HWND, and moves finished pictures
 * between them. A window must get its format from SetPixelFormat before wglCreateContext, and
 * wglMakeCurrent then links window and context and sizes the buffer through Bind. Bind finishes
 * the outgoing context first, so a context that is not current has a complete picture in its
 * pixels, which the swap and read-back functions copy without rebinding it. Off-screen contexts
 * share the same table but are refused by wglMakeCurrent. glViewport, glDrawBuffer and
 * glReadBuffer are defined here and forward to the renderer's own.
 */
#include "platform/gl/wgl.h"

#include "platform/gl/gl_backend.h"
#include "platform/gl/viewport_observer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

// Formats are numbered from 1 because 0 means "no format" in ChoosePixelFormat, GetPixelFormat and
// WindowState.
constexpr int kWindowFormat = 1;
constexpr int kBitmapFormat = 2;
constexpr int kFormatCount = 2;

// Any number but kWindowFormat is described as the bitmap format, so callers check the range
// first.
PIXELFORMATDESCRIPTOR DescribeFormat(int format) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = format == kWindowFormat
                    ? PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SWAP_COPY
                    : PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cRedBits = 8;
  // The shifts match the 0xAARRGGBB layout of Context::pixels: red at bit 16, green at 8, blue at
  // 0, alpha at 24.
  pfd.cRedShift = 16;
  pfd.cGreenBits = 8;
  pfd.cGreenShift = 8;
  pfd.cBlueBits = 8;
  pfd.cBlueShift = 0;
  pfd.cAlphaBits = 8;
  pfd.cAlphaShift = 24;
  pfd.cAccumBits = 64;
  pfd.cAccumRedBits = 16;
  pfd.cAccumGreenBits = 16;
  pfd.cAccumBlueBits = 16;
  pfd.cAccumAlphaBits = 16;
  pfd.cDepthBits = 24;
  pfd.cStencilBits = 8;
  pfd.cAuxBuffers = 0;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

// Whether a format offers what the request needs. Depths are "at least what we have":
// a deeper request is served with the deepest buffer available, as drivers do.
bool FormatServes(int format, const PIXELFORMATDESCRIPTOR& want) {
  const PIXELFORMATDESCRIPTOR have = DescribeFormat(format);
  if (want.iPixelType != PFD_TYPE_RGBA) return false;
  if (want.iLayerType != PFD_MAIN_PLANE) return false;
  if (want.cAuxBuffers > 0) return false;
  if ((want.dwFlags & PFD_STEREO) && !(want.dwFlags & PFD_STEREO_DONTCARE)) return false;
  // Just these four capabilities must be matched; other flags do not decide. A request for window
  // and bitmap together needs 0x4 | 0x8 = 0xC, and as neither format has both bits, it fails on
  // each.
  const DWORD needed = want.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI |
                                       PFD_SUPPORT_OPENGL);
  if ((have.dwFlags & needed) != needed) return false;
  // A bitmap format has one buffer; a window format is the one to ask for double buffering.
  if (!(want.dwFlags & PFD_DOUBLEBUFFER_DONTCARE)) {
    // The test runs one way: a single-buffered request is still served by the double-buffered
    // window format.
    if ((want.dwFlags & PFD_DOUBLEBUFFER) && !(have.dwFlags & PFD_DOUBLEBUFFER)) return false;
  }
  return true;
}

// The backend draws straight into pixels, so replacing that storage calls for a new
// GlBackendMakeCurrent, which Bind does. The destructor body runs before the members are
// destroyed, so the backend goes while its buffer still exists.
struct Context {
  GlBackendContext* backend = nullptr;
  bool offscreen = false;
  HWND window = nullptr;  // window contexts: the window last made current on
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows bottom-up, filled when GL finishes
  int width = 0;
  int height = 0;
  ~Context() {
    if (backend) GlBackendDestroy(backend);
  }
};

// Pairs with Context::window: the window names its context and the context names its window, both
// by handle. wglMakeCurrent and wglDeleteContext keep the two in step.
struct WindowState {
  int format = 0;
  HGLRC context = nullptr;  // the context last made current on the window
};

std::map<HGLRC, std::unique_ptr<Context>>& Contexts() {
  static std::map<HGLRC, std::unique_ptr<Context>> contexts;
  return contexts;
}
// Only SetPixelFormat inserts here; the others look up through FindWindowState, so a query about
// an unknown window leaves no entry behind. Pointers to the entries stay valid when the table
// grows.
std::unordered_map<HWND, WindowState>& Windows() {
  static std::unordered_map<HWND, WindowState> windows;
  return windows;
}
// Starts at 1 because 0 would be the null handle. Numbers are not handed out again, so a stale
// handle finds nothing instead of a newer context.
uintptr_t g_nextContextId = 1;
thread_local HGLRC t_current = nullptr;
// Null while an off-screen context is current, as that has no window.
thread_local HDC t_currentDc = nullptr;

Context* Find(HGLRC rc) {
  auto it = Contexts().find(rc);
  return it == Contexts().end() ? nullptr : it->second.get();
}

WindowState* FindWindowState(HWND hwnd) {
  auto it = Windows().find(hwnd);
  return it == Windows().end() ? nullptr : &it->second;
}

bool SizeAllowed(int width, int height) {
  const int most = GlBackendMaxSize();
  return width > 0 && height > 0 && width <= most && height <= most;
}

bool g_contextsRefused = false;

// Creates the backend context before taking a handle, so a failure leaves no table entry. A
// shareWith handle that is not known fails the call rather than giving a context that shares
// nothing. The picture size is left at 0 x 0 for the caller or the first Bind to set.
HGLRC NewContext(bool offscreen, HGLRC shareWith) {
  if (g_contextsRefused) return nullptr;
  Context* share = shareWith ? Find(shareWith) : nullptr;
  if (shareWith && !share) return nullptr;
  auto context = std::make_unique<Context>();
  context->backend = GlBackendCreate(share ? share->backend : nullptr);
  if (!context->backend) return nullptr;
  context->offscreen = offscreen;
  HGLRC rc = reinterpret_cast<HGLRC>(g_nextContextId++);
  Contexts()[rc] = std::move(context);
  return rc;
}

// Finishes the current context's picture before it is rebound, so that its pixels stay
// readable while it is not current and no rendering lands in a buffer about to be freed.
void FinishCurrent() {
  if (t_current) GlBackendFinish();
}

// Binds the context to its buffer on this thread, first giving the buffer the size asked.
bool Bind(Context& context, int width, int height) {
  FinishCurrent();
  // A window context starts with an empty buffer and gets its first one here. With an unchanged
  // size the old buffer is kept, so a context made current again still shows its earlier picture.
  if (width != context.width || height != context.height || context.pixels.empty()) {
    if (!SizeAllowed(width, height)) return false;
    // Allocated apart from the context, so that when memory runs out the context keeps its old
    // buffer and size.
    std::vector<uint32_t> pixels;
    try {
      pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    } catch (const std::bad_alloc&) {
      return false;
    }
    // After the swap the local vector holds the old buffer and frees it at the end of this block,
    // before the new one is bound. That is why the current context had to be finished above.
    context.pixels.swap(pixels);
    context.width = width;
    context.height = height;
  }
  return GlBackendMakeCurrent(context.backend, context.pixels.data(), context.width, context.height);
}

// The client size a window context should have: its backing surface's, or what it has when
// the window shows no surface (a minimal buffer before the first one is known).
void WindowSize(HWND hwnd, const Context& context, int* width, int* height) {
  const WindowSurfaceServices& services = GetWindowSurfaceServices();
  GdiSurface* surface = services.surfaceOf ? services.surfaceOf(hwnd) : nullptr;
  // A window hidden after drawing at 64 x 48 keeps 64 x 48. A context first made current on a
  // hidden window starts at 1 x 1 and grows at a later size check, once a surface is there.
  if (surface && surface->width > 0 && surface->height > 0) {
    *width = surface->width;
    *height = surface->height;
  } else if (context.width > 0) {
    *width = context.width;
    *height = context.height;
  } else {
    *width = 1;
    *height = 1;
  }
}

// Waits for the current context's rendering so that its pixels hold the picture.
void FinishIfCurrent(HGLRC rc) {
  // A context that is not current was already finished when it was unbound, so there is nothing to
  // wait for.
  if (rc == t_current) GlBackendFinish();
}

// Copies a bottom-up 0xAARRGGBB picture into a top-down surface, top-left aligned and
// clipped; returns the copied size.
SIZE CopyToSurface(const Context& context, GdiSurface& target) {
  const int width = std::min(context.width, target.width);
  const int height = std::min(context.height, target.height);
  if (width <= 0 || height <= 0 || !target.bits) return SIZE{0, 0};
  for (int y = 0; y < height; ++y) {
    // Turns the rows over: with a 48-row picture, target row 0 reads row 47. Counting from the
    // context's height, not the clipped one, keeps the top of the picture when the target is
    // shorter.
    const uint32_t* from = context.pixels.data() + static_cast<size_t>(context.height - 1 - y) * context.width;
    uint32_t* to = target.bits + static_cast<size_t>(y) * target.stride;
    // Alpha is forced to opaque whatever the drawing left in it.
    for (int x = 0; x < width; ++x) to[x] = from[x] | 0xFF000000u;
  }
  return SIZE{width, height};
}

// The finish has to come first, while the context is still bound.
void MakeNothingCurrent() {
  FinishCurrent();
  GlBackendMakeNothingCurrent();
  t_current = nullptr;
  t_currentDc = nullptr;
}

Context* Offscreen(HGLRC rc) {
  Context* context = Find(rc);
  return context && context->offscreen ? context : nullptr;
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
  if (!dc || !pfd) return 0;
  // The first match wins, so a request that names neither window nor bitmap gets the window format
  // if the rest fits.
  for (int format = 1; format <= kFormatCount; ++format) {
    if (FormatServes(format, *pfd)) return format;
  }
  return 0;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  HWND hwnd = dc ? WindowFromDC(dc) : nullptr;
  // Refused before the lookup below, whose operator[] would otherwise create an entry for the
  // window.
  if (!hwnd || format != kWindowFormat) return FALSE;  // bitmap formats do not draw to windows
  WindowState& state = Windows()[hwnd];
  if (state.format != 0) return state.format == format;
  state.format = format;
  return TRUE;
}

int GetPixelFormat(HDC dc) {
  HWND hwnd = dc ? WindowFromDC(dc) : nullptr;
  WindowState* state = hwnd ? FindWindowState(hwnd) : nullptr;
  return state ? state->format : 0;
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR pfd) {
  if (!dc) return 0;
  // Without a descriptor to fill, the call just asks for the count, and the format number is not
  // looked at.
  if (!pfd) return kFormatCount;
  if (format < 1 || format > kFormatCount) return 0;
  const PIXELFORMATDESCRIPTOR described = DescribeFormat(format);
  // A caller with a shorter structure gets the leading bytes only; a longer one has its tail left
  // as it was.
  std::memcpy(pfd, &described, std::min<size_t>(bytes, sizeof described));
  return kFormatCount;
}

// The new context shares with no other and has no buffer yet; wglMakeCurrent gives it one.
HGLRC wglCreateContext(HDC dc) {
  HWND hwnd = dc ? WindowFromDC(dc) : nullptr;
  WindowState* state = hwnd ? FindWindowState(hwnd) : nullptr;
  if (!state || state->format != kWindowFormat) return nullptr;
  return NewContext(false, nullptr);
}

BOOL wglDeleteContext(HGLRC rc) {
  auto it = Contexts().find(rc);
  if (it == Contexts().end()) return FALSE;
  // Must come before the erase, which destroys the backend context and its buffer: rendering is
  // finished and the context unbound while both still exist.
  if (rc == t_current) MakeNothingCurrent();
  for (auto& [hwnd, state] : Windows()) {
    if (state.context == rc) state.context = nullptr;
  }
  Contexts().erase(it);
  return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
  if (!rc) {
    MakeNothingCurrent();
    return TRUE;
  }
  Context* context = Find(rc);
  HWND hwnd = dc ? WindowFromDC(dc) : nullptr;
  WindowState* state = hwnd ? FindWindowState(hwnd) : nullptr;
  // These checks come before Bind, so a wrong handle, an off-screen context or a window without a
  // format leaves the current context as it was.
  if (!context || context->offscreen || !state || state->format != kWindowFormat) return FALSE;
  int width = 0, height = 0;
  WindowSize(hwnd, *context, &width, &height);
  if (!Bind(*context, width, height)) return FALSE;
  if (context->window && context->window != hwnd) {
    // The context moves from one window to another. The old window lets go of it, so that a swap
    // there returns FALSE instead of presenting the other window's picture; if that window has
    // since taken another context, its link is left alone.
    if (WindowState* old = FindWindowState(context->window); old && old->context == rc) old->context = nullptr;
  }
  context->window = hwnd;
  state->context = rc;
  t_current = rc;
  t_currentDc = dc;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return t_current; }

HDC wglGetCurrentDC() { return t_currentDc; }

// Works on the context last made current on this window, which need not be the current one.
BOOL SwapBuffers(HDC dc) {
  HWND hwnd = dc ? WindowFromDC(dc) : nullptr;
  WindowState* state = hwnd ? FindWindowState(hwnd) : nullptr;
  Context* context = state ? Find(state->context) : nullptr;
  if (!context) return FALSE;
  FinishIfCurrent(state->context);
  const WindowSurfaceServices& services = GetWindowSurfaceServices();
  GdiSurface* surface = services.surfaceOf ? services.surfaceOf(hwnd) : nullptr;
  // A hidden window has no surface: nothing is copied or reported, yet the swap succeeds and the
  // picture can still be read back.
  if (surface) {
    const SIZE copied = CopyToSurface(*context, *surface);
    if (copied.cx > 0 && services.surfaceChanged) {
      const RECT changed{0, 0, copied.cx, copied.cy};
      services.surfaceChanged(hwnd, &changed);
    }
  }
  // Comes after the copy because a change of size replaces the buffer with a black one, and the
  // finished frame would be lost.
  GlCheckWindowSize(hwnd);
  return TRUE;
}

void GlCheckWindowSize(HWND hwnd) {
  WindowState* state = FindWindowState(hwnd);
  Context* context = state ? Find(state->context) : nullptr;
  // A context that is not current gets its size when it is next made current.
  if (!context || state->context != t_current) return;
  int width = 0, height = 0;
  WindowSize(hwnd, *context, &width, &height);
  // The new buffer starts opaque black, so the picture so far is dropped; the backend context
  // stays the same.
  if (width != context->width || height != context->height) Bind(*context, width, height);
}

// Both pointers must be valid, as they are written without a check; on a null return they are
// untouched.
const uint32_t* FinishCurrentGLPicture(int* width, int* height) {
  Context* context = t_current ? Find(t_current) : nullptr;
  if (!context || context->pixels.empty()) return nullptr;
  GlBackendFinish();
  *width = context->width;
  *height = context->height;
  return context->pixels.data();
}

BOOL GetPresentedGLPicture(HWND hwnd, uint32_t* target, int width, int height, int stride) {
  WindowState* state = hwnd ? FindWindowState(hwnd) : nullptr;
  Context* context = state ? Find(state->context) : nullptr;
  // The size must match exactly, with no clipping, so a caller that has just resized gets FALSE
  // until a frame of the new size exists.
  if (!context || !target || width != context->width || height != context->height || context->pixels.empty() ||
      stride < width)
    return FALSE;
  for (int y = 0; y < height; ++y) {
    const uint32_t* from = context->pixels.data() + static_cast<size_t>(height - 1 - y) * width;
    uint32_t* to = target + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) to[x] = from[x] | 0xFF000000u;
  }
  return TRUE;
}

HWND GlCurrentWindow() {
  Context* context = t_current ? Find(t_current) : nullptr;
  return context && !context->offscreen ? context->window : nullptr;
}

BOOL GetGLWindowSize(HWND hwnd, int* width, int* height) {
  WindowState* state = hwnd ? FindWindowState(hwnd) : nullptr;
  Context* context = state ? Find(state->context) : nullptr;
  if (!context) return FALSE;
  GlCheckWindowSize(hwnd);
  int w = context->width, h = context->height;
  // A context that is not current keeps its buffer; the size reported is the one wglMakeCurrent
  // would give it now.
  if (state->context != t_current) WindowSize(hwnd, *context, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
  return TRUE;
}

// Unlike a window context, this one gets its buffer at once, so its size and a black picture can
// be read before it is first made current. It is not made current here.
HGLRC CreateOffscreenGLContext(int width, int height, HGLRC shareWith) {
  if (!SizeAllowed(width, height)) return nullptr;
  HGLRC rc = NewContext(true, shareWith);
  if (!rc) return nullptr;
  Context* context = Find(rc);
  context->width = width;
  context->height = height;
  try {
    context->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  } catch (const std::bad_alloc&) {
    // Dropping the entry also destroys the backend context through ~Context.
    Contexts().erase(rc);
    return nullptr;
  }
  return rc;
}

void RefuseNewGLContexts(bool refused) { g_contextsRefused = refused; }

BOOL ResizeOffscreenGLContext(HGLRC rc, int width, int height) {
  Context* context = Offscreen(rc);
  // The size is tested before Bind, so a refused size does not disturb the current context. Asking
  // for the present size keeps the picture.
  if (!context || !SizeAllowed(width, height) || !Bind(*context, width, height)) return FALSE;
  t_current = rc;
  t_currentDc = nullptr;
  return TRUE;
}

BOOL MakeOffscreenGLContextCurrent(HGLRC rc) {
  Context* context = Offscreen(rc);
  // Passing the context's own size means Bind keeps the buffer and its contents.
  if (!context || !Bind(*context, context->width, context->height)) return FALSE;
  t_current = rc;
  t_currentDc = nullptr;
  return TRUE;
}

BOOL GetOffscreenGLSize(HGLRC rc, int* width, int* height) {
  Context* context = Offscreen(rc);
  if (!context) return FALSE;
  if (width) *width = context->width;
  if (height) *height = context->height;
  return TRUE;
}

BOOL ReadOffscreenGLRGB(HGLRC rc, BYTE* rgb, size_t bytes) {
  Context* context = Offscreen(rc);
  if (!context || !rgb) return FALSE;
  const size_t width = context->width, height = context->height;
  // Dividing avoids overflow in width * height * 3, and width is above 0 for any off-screen
  // context. For 301 x 7, 6321 bytes give 2107 pixels and 7 rows; 6320 bytes give 2106 pixels and
  // 6 rows, which is refused.
  if (bytes / 3 / width < height) return FALSE;
  FinishIfCurrent(rc);
  for (size_t y = 0; y < height; ++y) {
    const uint32_t* from = context->pixels.data() + (height - 1 - y) * width;
    BYTE* to = rgb + y * width * 3;
    for (size_t x = 0; x < width; ++x) {
      // The casts keep the low byte: 0xFF102030 becomes 0x10, 0x20, 0x30.
      to[3 * x] = static_cast<BYTE>(from[x] >> 16);
      to[3 * x + 1] = static_cast<BYTE>(from[x] >> 8);
      to[3 * x + 2] = static_cast<BYTE>(from[x]);
    }
  }
  return TRUE;
}

BOOL ReadOffscreenGLPixels(HGLRC rc, GdiSurface* target) {
  Context* context = Offscreen(rc);
  if (!context || !target) return FALSE;
  FinishIfCurrent(rc);
  CopyToSurface(*context, *target);
  return TRUE;
}

// A window context's handle is refused here, although wglDeleteContext would take it.
BOOL DeleteOffscreenGLContext(HGLRC rc) { return Offscreen(rc) ? wglDeleteContext(rc) : FALSE; }

namespace {
GlViewportObserver g_viewportObserver = nullptr;
}

void SetGlViewportObserver(GlViewportObserver observer) { g_viewportObserver = observer; }

// The 3D views set their viewport from the client area at the start of every frame, after a
// resize too, so this is where a window context takes the window's new size before drawing.
extern "C" void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  // A refusal by the observer also skips the size check below, so the window's context keeps its
  // old buffer.
  if (g_viewportObserver && !g_viewportObserver(x, y, width, height)) return;
  if (Context* context = Find(t_current); context && !context->offscreen && context->window) {
    GlCheckWindowSize(context->window);
  }
  using Viewport = void (*)(GLint, GLint, GLsizei, GLsizei);
  // Looked up by name because this function has taken the name glViewport; a plain call would come
  // back here. The lookup is done once.
  static const auto mesaViewport = reinterpret_cast<Viewport>(GlBackendProcAddress("glViewport"));
  if (mesaViewport) mesaViewport(x, y, width, height);
}

namespace {
GlBufferObserver g_bufferObserver = nullptr;

void SelectBuffer(const char* name, GLenum mode) {
  // The observer hears the mode as the program gave it; the renderer gets what
  // GlBackendColourBuffer makes of it.
  if (g_bufferObserver && !g_bufferObserver(name, mode)) return;
  using Select = void (*)(GLenum);
  static const auto drawBuffer = reinterpret_cast<Select>(GlBackendProcAddress("glDrawBuffer"));
  static const auto readBuffer = reinterpret_cast<Select>(GlBackendProcAddress("glReadBuffer"));
  // The third letter tells the two names apart: "glDrawBuffer" has 'D' there, "glReadBuffer" has
  // 'R'.
  const Select select = name[2] == 'D' ? drawBuffer : readBuffer;
  if (select) select(static_cast<GLenum>(GlBackendColourBuffer(mode)));
}
}  // namespace

void SetGlBufferObserver(GlBufferObserver observer) { g_bufferObserver = observer; }

extern "C" void glDrawBuffer(GLenum mode) { SelectBuffer("glDrawBuffer", mode); }
extern "C" void glReadBuffer(GLenum mode) { SelectBuffer("glReadBuffer", mode); }
