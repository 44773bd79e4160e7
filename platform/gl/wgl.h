// OpenGL rendering contexts for windows and for off-screen images, in the shape of WGL.
//
// Every context renders with Mesa's software rasteriser into a buffer of its own. A window
// context's buffer has the size of the window's client area, checked by wglMakeCurrent,
// SwapBuffers, GlCheckWindowSize and glViewport (which the 3D views call at the start of
// every frame, so the first frame after a resize is drawn at the new size). SwapBuffers
// copies the finished picture into the window's backing surface (WindowSurfaceServices)
// and reports the change. The buffer is single: GL_FRONT and GL_BACK both read the one
// current picture, which after a swap is the presented frame. Reading back therefore works
// for hidden and covered windows too.
//
// Contexts are used on the thread that made them current (the UI thread).
#pragma once

#include "platform/gdi/surface.h"
#include "platform/wintypes.h"

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR is 40 bytes");

// dwFlags
#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_NEED_PALETTE 0x00000080
#define PFD_NEED_SYSTEM_PALETTE 0x00000100
#define PFD_SWAP_EXCHANGE 0x00000200
#define PFD_SWAP_COPY 0x00000400
#define PFD_SWAP_LAYER_BUFFERS 0x00000800
#define PFD_GENERIC_ACCELERATED 0x00001000
#define PFD_DEPTH_DONTCARE 0x20000000
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000
#define PFD_STEREO_DONTCARE 0x80000000
// iPixelType
#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
// iLayerType
#define PFD_MAIN_PLANE 0
#define PFD_OVERLAY_PLANE 1
#define PFD_UNDERLAY_PLANE (-1)

// Pixel formats. Two are offered: 1 draws to windows (double-buffered as far as the
// program can tell), 2 describes drawing to bitmaps with GDI support (such contexts come
// from CreateOffscreenGLContext; a window takes only format 1). Both are RGBA with 8 bits per
// channel, 24 depth, 8 stencil and 16 bits per accumulation channel; deeper requests get
// these depths. ChoosePixelFormat returns 0 for what no format offers (colour index,
// stereo, overlays, window and bitmap together).
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
// Sets the window's format once; setting the same format again succeeds, another fails.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);
int GetPixelFormat(HDC dc);
// Returns the number of formats (0 when the format is out of range); fills up to bytes
// of *pfd when it is given.
int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR pfd);

// A context for the DC's window, which must have a pixel format. Null on failure.
HGLRC wglCreateContext(HDC dc);
// Makes every later context creation (window and off-screen) fail, as a system without OpenGL
// does (tests of the programs' fallbacks); false lets them succeed again.
void RefuseNewGLContexts(bool refused);
// Deletes the context; a current context stops being current first.
BOOL wglDeleteContext(HGLRC rc);
// Makes the context current on the DC's window (resizing its buffer to the client area);
// a null rc makes no context current. The context stays current after the DC is released.
BOOL wglMakeCurrent(HDC dc, HGLRC rc);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Finishes the picture of the window's context and copies it into the window's backing
// surface, then reports the changed rectangle. FALSE when the window has no context.
BOOL SwapBuffers(HDC dc);
// Gives the window's context a buffer of the window's current client size when it differs
// (the window layer may call this after a resize; display lists and textures stay).
void GlCheckWindowSize(HWND hwnd);
// The window whose context is current on this thread, or null (none, or an off-screen one).
HWND GlCurrentWindow();
// The picture the window's context last finished (SwapBuffers finishes it), copied into
// `target` as width x height pixels 0xFFRRGGBB, rows top-down `stride` pixels apart; the
// context's size must be the one given. The copy the presentation read back serves: nothing is
// read from GL again. FALSE for a window without a context or another size.
BOOL GetPresentedGLPicture(HWND hwnd, uint32_t* target, int width, int height, int stride);
// Finishes the current context's drawing and gives its picture: width x height pixels
// 0xAARRGGBB, rows bottom-up, good until the context draws, resizes or changes. Null when no
// context is current.
const uint32_t* FinishCurrentGLPicture(int* width, int* height);
// The size of the picture a window context draws: the window's client area (brought up to date
// first when the context is current). FALSE for a window without a context.
BOOL GetGLWindowSize(HWND hwnd, int* width, int* height);

// Off-screen contexts of any size, for image capture and shadow maps. The new context
// shares display lists and textures with shareWith when it is given. Null on failure
// (size not positive or above the renderer's limit, out of memory).
HGLRC CreateOffscreenGLContext(int width, int height, HGLRC shareWith = nullptr);
// Makes an off-screen context current (wglMakeCurrent puts a window context back).
BOOL MakeOffscreenGLContextCurrent(HGLRC rc);
// Gives an off-screen context a picture of the new size (display lists and textures stay) and
// makes it current. FALSE for another context or a size the renderer refuses.
BOOL ResizeOffscreenGLContext(HGLRC rc, int width, int height);
BOOL GetOffscreenGLSize(HGLRC rc, int* width, int* height);
// Reads the finished picture, rows top-down: 3 bytes R, G, B per pixel without padding
// (bytes must hold width * height * 3), or into a surface as 0xFFRRGGBB (clipped to it).
BOOL ReadOffscreenGLRGB(HGLRC rc, BYTE* rgb, size_t bytes);
BOOL ReadOffscreenGLPixels(HGLRC rc, GdiSurface* target);
// Deletes an off-screen context (the same as wglDeleteContext).
BOOL DeleteOffscreenGLContext(HGLRC rc);
