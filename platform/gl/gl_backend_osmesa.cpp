// The OSMesa backend: the context renders straight into the memory it is made current with.
#if !CASARIX_GL_EGL

#include "platform/gl/gl_backend.h"

#include <GL/osmesa.h>

struct GlBackendContext {
  // Owned: GlBackendDestroy destroys it before deleting this struct.
  OSMesaContext osmesa;
};

GlBackendContext* GlBackendCreate(GlBackendContext* share) {
  // Pairs of name and value, ended by the 0. The accumulation bits give these contexts the buffer
  // glAccum works on, which the EGL backend lacks.
  const int attribs[] = {OSMESA_FORMAT, OSMESA_BGRA,  // memory pixels read as 0xAARRGGBB
                         OSMESA_DEPTH_BITS, 24,
                         OSMESA_STENCIL_BITS, 8,
                         OSMESA_ACCUM_BITS, 16,
                         OSMESA_PROFILE, OSMESA_COMPAT_PROFILE,
                         0};
  OSMesaContext osmesa = OSMesaCreateContextAttribs(attribs, share ? share->osmesa : nullptr);
  return osmesa ? new GlBackendContext{osmesa} : nullptr;
}

void GlBackendDestroy(GlBackendContext* context) {
  if (!context) return;
  OSMesaDestroyContext(context->osmesa);
  delete context;
}

bool GlBackendMakeCurrent(GlBackendContext* context, uint32_t* pixels, int width, int height) {
  // The context must not be null. The memory is drawn into directly, so it has to stay valid and
  // keep its size while the context is current.
  return OSMesaMakeCurrent(context->osmesa, pixels, GL_UNSIGNED_BYTE, width, height) == GL_TRUE;
}

void GlBackendMakeNothingCurrent() { OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0); }

// Nothing to copy: once glFinish returns, the drawing is already in the caller's memory.
void GlBackendFinish() { glFinish(); }

int GlBackendMaxSize() {
  GLint width = 0, height = 0;
  OSMesaGetIntegerv(OSMESA_MAX_WIDTH, &width);
  OSMesaGetIntegerv(OSMESA_MAX_HEIGHT, &height);
  const int most = width < height ? width : height;
  // The smaller side counts, as the limit holds for width and height alike; 4096 stands in when a
  // query leaves its value at 0.
  return most > 0 ? most : 4096;
}

void* GlBackendProcAddress(const char* name) { return reinterpret_cast<void*>(OSMesaGetProcAddress(name)); }

unsigned GlBackendColourBuffer(unsigned mode) { return mode; }

const char* GlBackendName() { return "OSMesa"; }

#endif
