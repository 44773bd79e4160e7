// The renderer behind the WGL-shaped contexts of wgl.cpp. One backend is built in: OSMesa, which
// renders into the context's own memory, or EGL, whose surfaceless compatibility context renders
// into a framebuffer object (RGBA8, depth 24, stencil 8) that is read back into that memory
// whenever the picture is finished. Either way the context's pixels hold its finished picture as
// 0xAARRGGBB, rows bottom-up.
#pragma once

#include <cstdint>

struct GlBackendContext;

// Null on failure; share, when given, shares display lists and textures.
GlBackendContext* GlBackendCreate(GlBackendContext* share);
void GlBackendDestroy(GlBackendContext* context);
// Makes the context current on this thread drawing a picture of width x height into (or read
// back into) pixels.
bool GlBackendMakeCurrent(GlBackendContext* context, uint32_t* pixels, int width, int height);
void GlBackendMakeNothingCurrent();
// Waits for the current context's drawing; its pixels then hold the picture.
void GlBackendFinish();
// The largest picture side the renderer takes.
int GlBackendMaxSize();
// The renderer's own entry point of a GL function.
void* GlBackendProcAddress(const char* name);
// The buffer the current context really draws to or reads from for the mode the program asked:
// the mode itself with OSMesa, the framebuffer object's colour buffer for the front and back
// buffers with EGL.
unsigned GlBackendColourBuffer(unsigned mode);
// "OSMesa" or "EGL".
const char* GlBackendName();
