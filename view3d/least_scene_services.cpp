#include "view3d/least_scene_services.h"

#include <cstdlib>

#include "core/design.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/gl.h"
#include "view3d/face_emitters.h"
#include "view3d/frame_capture.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"

RenderedImageRecord RenderedImage = {nullptr, nullptr, nullptr};
int32_t StencilRefCounter = 2;

namespace {

RenderItem* g_drawList = nullptr;

void DrawListItems() {
  for (RenderItem* item = g_drawList; item; item = item->next) {
    DrawItemFacesByEmitter(item);
    for (RenderItem* sub = item->attached; sub; sub = sub->next) DrawItemFacesByEmitter(sub);
  }
}

}  // namespace

void DrawRenderItemsInStyle(RenderItem* list) {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s) return;
  UploadItemTextures(list);
  g_drawList = list;
  DrawInRenderStyle(s->RenderStyle, DrawListItems);
  g_drawList = nullptr;
}

// The environment lists are not drawn yet.
void CompileTerrainList() {}
void CompileFlatGroundList() {}
void CompileGroundSkirtList() {}
void CompileSkyList() {}

void PresentViewFrame() {
  glFlush();
  if (HDC dc = wglGetCurrentDC()) SwapBuffers(dc);
}

void FreeRenderedImage() {
  if (RenderedImage.dc && RenderedImage.bitmap) {
    SelectObject(RenderedImage.dc, RenderedImage.oldBitmap);
    DeleteObject(RenderedImage.bitmap);
    DeleteDC(RenderedImage.dc);
  }
  RenderedImage = {nullptr, nullptr, nullptr};
}

void BlitRenderedImage() {
  if (!ActiveDesign || !ActiveDesign->settings || !wglGetCurrentContext()) return;
  FreeRenderedImage();
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(dc, viewport[2], viewport[3]) : nullptr;
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    return;
  }
  RenderedImage = {dc, bitmap, static_cast<HBITMAP>(SelectObject(dc, bitmap))};
  BITMAPINFOHEADER* header = nullptr;
  BYTE* pixels = CaptureFrameToDib(&header);
  if (!pixels) return;
  SetDIBitsToDevice(dc, 0, 0, header->biWidth, header->biHeight, 0, 0, 0, header->biHeight, pixels,
                    reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
  std::free(pixels);
  std::free(header);
}
