// The modeller's rendered 3D view: the design view in its render view mode shows the model drawn
// by OpenGL from the scene face cache. The context lives in a hidden child window of class
// "RenderClass" (the render window), made through the engine's render-window context; a render
// fits that window to the design view, draws the scene once (or as the sum of jittered passes),
// reads the frame back into a memory bitmap (the view bitmap) and copies it into the design view.
// The window's own pixels are never shown.
//
// The scene is not lit by OpenGL: each face's colour is shaded here from its normal and the
// design's light angles, and perspective comes from each vertex's homogeneous coordinate, so the
// faces land on the pixels where the wire frame draws them.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/wgl.h"
#include "platform/wintypes.h"

// The rendering styles of the settings (offset 234).
inline constexpr int16_t kStyleWireFrame = 1, kStyleOutline = 2, kStyleGrey = 3, kStyleSeeThroughFill = 4,
                         kStyleTinted = 5, kStyleShaded = 6, kStyleSeeThrough = 7;

struct ModelRenderState {
  HWND renderWindow = nullptr;
  HGLRC glContext = nullptr;  // null when the context could not be made: no render ever runs
  uint8_t finalQuality = 0;   // set while the accumulated final render runs
  uint8_t glLineMode = 0;     // set while a render runs
  uint8_t translucentPass = 0;
  uint8_t readBack = 1;  // the frame stays in the back buffer and is read into the view bitmap
  // Set by the final-render command: Escape between two passes stops the render (printing and
  // the image exports, which need the whole picture, run without it).
  uint8_t escapeStops = 0;
  uint8_t cancelled = 0;  // the last final render was stopped by Escape
  float drawScale = 1.0f;
  ModelObject* lastFaceKey = nullptr;
  ModelRGB16 lastFaceColour;
  // Counts of what the last render drew (tests read them): faces, and the passes summed.
  int32_t facesDrawn = 0;
  int32_t passesRun = 0;
};
extern ModelRenderState ModelRender;

// The last frame read back, in a memory device context; null when there is none.
struct ModelViewBitmap {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP replaced = nullptr;
  int32_t width = 0, height = 0;
};
extern ModelViewBitmap ViewBitmap;
void ReleaseViewBitmap();

// Whether the shaded styles can be drawn: the render window made its context. Without it the
// design stays in its wire frame and the 3D commands are greyed.
bool ModellerHasRenderView();
// The custom materials' textures of the render context freed; each loads again when it is next
// drawn. Nothing without a render context.
void FreeModelRenderCustomTextures();

namespace modeller {
// The window procedure of "RenderClass".
LRESULT RenderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Draws the faces of one item with the colour given (the item's own for sides, its fill for caps).
void DrawSceneItem(HDC dc, SceneItem* item, SceneFace* faces, ModelRGB16 colour);
}  // namespace modeller

// Renders the scene into the render window and reads the frame back into the view bitmap; with
// hideAfter the window is parked off the view again. Nothing without a window, a context, the
// design view or an active design with settings.
void RenderModelScene(HWND window, const RECT* rect, int hideAfter);
// Command 5285: in any style but the wire frame, the accumulated render of the settings' number of
// passes (0 read as 8 and stored as 8), the selection as it was afterwards, and the picture copied
// into the design view. Escape between two passes stops it: the interactive frame is drawn again
// and `cancelled` is set. False when nothing was rendered.
bool RenderFinalQuality();
// The window at (0, 0) with the size of the design view's client area.
void FitWindowToModelView(HWND window);
// Both passes of the whole model: opaque items, then translucent ones blended (unless the see-
// through display draws everything blended at once).
void DrawModelScene(HDC dc, ModelLayer* first, int unused, int applyViewTransform);
// The visible items of the list that belong to the current pass.
void DrawSceneItemList(HDC dc, SceneItem* first);
// The projection of one final pass: one unit a pixel, shifted by the pixel offsets (jx, jy).
void SetJitteredPixelProjection(float fieldOfView, float aspect, float nearPlane, float farPlane, float jx, float jy,
                                float eyeDx, float eyeDy, float focus);
// The model-view translation that lines the render up with the design view's window origin.
void SetSceneViewTransform();

// ----- the frame: set-up, background, read-back, copy
void BeginRenderFrame();
void DrawRenderBackground(uint8_t jittered, int pass);
void SwapModelRenderBuffers();
// The built-in texture `id` (1 to 13999) as GL texture `id`: the engine's upload.
void UploadMaterialTextureForModeller(int32_t id);
// The frame over the viewport as a bottom-up 24-bit BGR image, rows padded to 4 bytes: *header
// and the returned pixels are the caller's to free; null when memory runs out.
BYTE* ReadGlFrameBuffer(BITMAPINFOHEADER** header);
void BlitRenderedImageForModeller();
// Copies the view bitmap to the design view's client area; the ReleaseDC result, or 0.
int CopyRenderedImageToView();
// The view bitmap onto a device context of the design view at its client area's top-left corner.
void DrawViewBitmapInto(HDC dc);
