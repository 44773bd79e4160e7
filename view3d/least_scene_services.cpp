/*
 * Draws a render item list in the active design's style and presents the frame. The list reaches
 * the style drawer's callback through a file-level pointer that is set only for the duration of
 * the call.
 */
#include "view3d/least_scene_services.h"

#include "core/design.h"
#include "platform/gl/gl.h"
#include "view3d/face_emitters.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"

int32_t StencilRefCounter = 2;

namespace {

RenderItem* g_drawList = nullptr;

void DrawListItems() {
  for (RenderItem* item = g_drawList; item; item = item->next) {
    DrawItemFacesByEmitter(item);
    // Attached items are followed one level deep, right after their owner.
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
  // With no current context there is no device context, and the swap is skipped.
  if (HDC dc = wglGetCurrentDC()) SwapBuffers(dc);
}
