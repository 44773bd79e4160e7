/*
 * Draws the active design with OpenGL in a separate render window and hands the picture to the
 * design view. RenderModelScene runs one frame, either a single interactive pass or a sum of
 * jittered passes, and goes through BeginRenderFrame, DrawModelOnce, DrawModelScene and
 * DrawSceneItem. Two globals are shared: ModelRender holds the window, the context and the flags
 * that steer a render, and ViewBitmap holds the picture read back. With readBack set,
 * BlitRenderedImageForModeller must fill ViewBitmap before CopyRenderedImageToView can show it.
 * RenderFinalQuality wraps these steps and afterwards restores the selection and the companion
 * setting it cleared.
 */
#include "apps/shapewright/editor/model_render.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "apps/shapewright/editor/light_shading.h"
#include "apps/shapewright/editor/scene_textures.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/gl.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "view3d/render_frame.h"
#include "view3d/sun_shading.h"
#include "view3d/texture_upload.h"
#include "window3d/frame_capture.h"
#include "window3d/render_window.h"

ModelRenderState ModelRender;
ModelViewBitmap ViewBitmap;

namespace {

// Settings fields the renderer reads (offsets of the settings block).
constexpr int kBackgroundTexture = 340;        // int32: 1..13999 built in, 0 none
constexpr int kSeeThroughBackground = 694;     // RGB16
constexpr int kSeeThroughLine = 700;           // RGB16
constexpr int kSeeThroughAlpha = 722;          // int16
constexpr int kPassCompanion = 718;            // int32, cleared for the length of a final render
// Texture scales other than +1 and -1 are in texture units of this many model units.
constexpr float kTextureUnitScale = 12.0f;
// A vertex value falls by this share of itself along the v coordinate of a flat face.
constexpr float kVerticalDarkening = 40000.0f / 65535.0f;
// Ids from 14000 to 49999 belong to neither range, and ItemTexture treats them as no texture.
constexpr int32_t kFirstCustom = 50000;
constexpr int32_t kLastBuiltIn = 13999;

ModelSettings* Settings() { return ActiveModel ? ActiveModel->settings : nullptr; }
// This byte is separate from the render style: DrawModelOnce goes by the style to draw lines and
// fill, while this one turns on blending and makes DrawSceneItemList draw every visible item in
// one pass.
bool SeeThrough() { return Settings() && Settings()->U8(ModelCommandField::kSeeThrough); }

ModelRGB16 ColourAt(int at) {
  const ModelSettings* s = Settings();
  return s ? ModelRGB16{s->Get<uint16_t>(at), s->Get<uint16_t>(at + 2), s->Get<uint16_t>(at + 4)} : ModelRGB16{};
}
Colour16 ToColour(ModelRGB16 c) { return {c.red, c.green, c.blue}; }
ModelRGB16 ToModel(Colour16 c) { return {c.red, c.green, c.blue}; }

RECT ClientOf(HWND window) {
  RECT r{};
  if (window) GetClientRect(window, &r);
  return r;
}
float Distance() { return ViewTransform.perspectiveDistance; }

// The design's selection, point by point, kept across a render that deselects everything.
void GatherSelection(ModelObject* o, std::vector<ModelPoint*>* out) {
  // Walks siblings in the loop and members by recursion. The list holds bare pointers, so no point
  // may be freed between gathering and restoring.
  for (; o; o = o->next) {
    for (ModelPoint* p = o->firstPoint; p; p = p->next)
      if (p->selected) out->push_back(p);
    GatherSelection(o->firstMember, out);
  }
}

void SendColour(ModelRGB16 c, int alpha, bool withAlpha) {
  // Dividing by 257 maps 16 bits to 8 exactly: 65535 gives 255 and 32896 gives 128. Without alpha,
  // glColor3ub makes the colour fully opaque.
  if (withAlpha)
    glColor4ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257), GLubyte(std::clamp(alpha, 0, 255)));
  else
    glColor3ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257));
}

// The item's texture: the cap block for caps, the side block for the rest; none in the flat styles.
SceneTexture ItemTexture(const SceneItem* item, int16_t style) {
  if (style == kStyleWireFrame || style == kStyleOutline || style == kStyleSeeThroughFill) return {};
  SceneTexture t = item->kind == kSceneCapItem ? item->capTexture : item->sideTexture;
  if (t.id <= 0 || (t.id > kLastBuiltIn && t.id < kFirstCustom)) return {};
  // A scale of 2 becomes 24, so a vertex with u of 0.5 gets texture coordinate 12; +1 and -1 pass
  // through, -1 mirroring the picture.
  if (t.uScale != 1.0f && t.uScale != -1.0f) t.uScale *= kTextureUnitScale;
  if (t.vScale != 1.0f && t.vScale != -1.0f) t.vScale *= kTextureUnitScale;
  return t;
}

bool EnsureTexture(int32_t id) {
  // The texture id serves directly as the OpenGL texture name, so a texture is loaded once per
  // context. The question is asked again after loading, because a failed load must make the caller
  // fall back to plain colour.
  if (glIsTexture(GLuint(id))) return true;
  if (id < kFirstCustom) {
    UploadMaterialTextureForModeller(id);
  } else if (const char* name = FindCustomTextureName(id)) {
    LoadCustomTexture(id, name);
  }
  return glIsTexture(GLuint(id));
}

void DrawModelOnce(bool finalPass) {
  ModelSettings* s = Settings();
  ModelLayer* first = ActiveModel->firstLayer;
  // DrawSceneItem and ItemTexture read the style from the settings, so the style is switched there
  // for each half and must be put back before returning.
  if (s->I16(ModelField::kRenderStyle) == kStyleSeeThrough) {
    // Outlines first, then the fill pushed behind them so that the lines stay in front.
    s->Set<int16_t>(ModelField::kRenderStyle, kStyleOutline);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    DrawModelScene(nullptr, first, 0, 1);
    s->Set<int16_t>(ModelField::kRenderStyle, kStyleSeeThroughFill);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    // The last argument is 0 because the first call already put the view translation on the
    // modelview matrix; applying it again would shift the fill away from its outlines.
    DrawModelScene(nullptr, first, 0, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    s->Set<int16_t>(ModelField::kRenderStyle, kStyleSeeThrough);
    return;
  }
  if (finalPass) DiscardSceneFaceCache();
  DrawModelScene(nullptr, first, 0, 1);
}

// One unit a pixel over the render window, depth within the margin beyond the eye distance.
void LoadPixelProjection(double margin) {
  const RECT client = ClientOf(ModelRender.renderWindow);
  const int hw = client.right / 2, hh = client.bottom / 2;
  const double depth = Distance() + margin;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-hw, hw, -hh, hh, -depth, depth);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// The background quad's own square space, -100 to 100 each way, whatever the frame's projection.
void LoadSquareSpace() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-100, 100, -100, 100, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void UseTexture(int32_t id, GLint filter) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, GLuint(id));
  // The minifying filter must be set, as OpenGL's default one expects mipmaps and a texture
  // without them would not be drawn. GL_MODULATE multiplies the texture by the vertex colour,
  // which is how shading reaches textured faces.
  for (GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) glTexParameteri(GL_TEXTURE_2D, which, filter);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void BlendOn() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

bool ModellerHasRenderView() { return ModelRender.glContext != nullptr; }

void FreeModelRenderCustomTextures() {
  // Texture names belong to a context, so the render context has to be current before they are
  // deleted; if it can't be made current, nothing is deleted.
  if (ModelRender.glContext && MakeOffscreenGLContextCurrent(ModelRender.glContext)) DeleteCustomTextures();
}

void ReleaseViewBitmap() {
  if (ViewBitmap.dc) {
    // GDI does not delete a bitmap that is still selected into a device context, so the former one
    // goes back in first. Clearing the struct at the end makes a second call harmless.
    SelectObject(ViewBitmap.dc, ViewBitmap.replaced);
    if (ViewBitmap.bitmap) DeleteObject(ViewBitmap.bitmap);
    DeleteDC(ViewBitmap.dc);
  }
  ViewBitmap = {};
}

// ----- the window

namespace modeller {

LRESULT RenderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      LoadLightDirection();
      ModelRender.renderWindow = window;
      ModelRender.glContext = CreateRenderWindowContext(window);
      return 0;
    case WM_DESTROY:
      if (ModelRender.glContext) DeleteOffscreenGLContext(ModelRender.glContext);
      ReleaseViewBitmap();
      ModelRender.glContext = nullptr;
      ModelRender.renderWindow = nullptr;
      return 0;
    case WM_PAINT: {
      RECT update{};
      // The update area is read before BeginPaint, which validates it; afterwards there would be
      // nothing left to ask for.
      if (!GetUpdateRect(window, &update, FALSE)) return 0;
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      RenderModelScene(window, &update, 1);
      if (ModelRender.readBack) CopyRenderedImageToView();
      EndPaint(window, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      HandleModelKeyDown(static_cast<int>(wParam));
      break;
    case WM_LBUTTONDOWN:
      return 0;
    case WM_RBUTTONDOWN:
      // Only at the unzoomed scale does the picture match the view pixel for pixel.
      // (Drawn here rather than through a paint: the window stays hidden, and a hidden window
      // is sent no paint.)
      if (ScaleToScreen(1.0f) == 1.0f) {
        RenderModelScene(window, nullptr, 1);
        if (ModelRender.readBack) CopyRenderedImageToView();
      }
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace modeller

// ----- rendering

void FitWindowToModelView(HWND window) {
  if (!window || !Settings() || !CurrentModelView) return;
  const RECT client = ClientOf(CurrentModelView);
  // No repaint: the caller is about to draw into it, and the window's pixels are never shown.
  SetWindowPos(window, nullptr, 0, 0, std::max(1L, long(client.right)), std::max(1L, long(client.bottom)),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Needs the render window, its context and a design view; without one of them no picture is made.
// ModelRender.finalQuality chooses between the summed passes and the single one, and a nonzero
// hideAfter moves the window out of sight at the end. Callers show the result themselves through
// CopyRenderedImageToView.
void RenderModelScene(HWND window, const RECT*, int hideAfter) {
  ModelSettings* s = Settings();
  if (!s) return;
  HCURSOR previous = nullptr;
  if (window && ModelRender.glContext && CurrentModelView) {
    previous = SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
    FitWindowToModelView(window);
    // The context's picture the size the window now has (and the context current, should another
    // context have been made current since).
    const RECT fitted = ClientOf(window);
    ResizeOffscreenGLContext(ModelRender.glContext, std::max(1L, long(fitted.right)), std::max(1L, long(fitted.bottom)));
    ModelRender.glLineMode = 1;
    ModelRender.facesDrawn = 0;
    ModelRender.passesRun = 0;
    // Comes after the resizing, since the viewport and the projection are taken from the window's
    // client size.
    BeginRenderFrame();
    if (ModelRender.finalQuality) {
      SetListSelectionForModeller(ActiveModel->firstLayer, 2, false);
      int32_t passes = s->I32(ModelCommandField::kPassCount);
      // A count of 0 is stored as 8 and not just used, because DrawRenderBackground reads the
      // count from the settings for its own jitter.
      if (passes == 0) {
        passes = 8;
        s->Set<int32_t>(ModelCommandField::kPassCount, 8);
      }
      // A count read from a file may be any number: the passes run over the nearest table.
      passes = NormalisedPassCount(passes);
      const RECT client = ClientOf(window);
      GlAccumClear();
      // Escape is not looked at before the first pass, so at least one pass is drawn and passesRun
      // is 1 or more even for a stopped render.
      for (int32_t i = 0; i < passes; ++i) {
        // The user may stop a long render between two passes; other keys wait their turn.
        if (i > 0 && ModelRender.escapeStops && TakeEscapeKeyDown()) {
          ModelRender.cancelled = 1;
          break;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The background loads a projection of its own, so it has to come before
        // SetJitteredPixelProjection, which replaces it with the scene's.
        DrawRenderBackground(1, i);
        const JitterOffset j = JitterForPass(passes, i);
        SetJitteredPixelProjection(0, float(client.right) / std::max(1L, long(client.bottom)), 0, 0, float(j.x),
                                   float(j.y), 0, 0, 0);
        if (SeeThrough()) BlendOn();
        DrawModelOnce(true);
        glDisable(GL_CLIP_PLANE0);
        if (SeeThrough()) glDisable(GL_BLEND);
        // Equal shares add up to the full picture: with 8 passes each adds 0.125, and
        // GlAccumReturn can then use a factor of 1.
        GlAccumAdd(1.0f / float(passes));
        ++ModelRender.passesRun;
        // When readBack is off, this shows the first pass while the others run. The sum lives in
        // the accumulation buffer, so the swap does not disturb it.
        if (i == 0) SwapModelRenderBuffers();
      }
      if (!ModelRender.cancelled) {
        GlAccumReturn(1.0f);
        SwapModelRenderBuffers();
      }
    } else {
      if (SeeThrough()) BlendOn();
      DrawModelOnce(false);
      glDisable(GL_BLEND);
      ModelRender.passesRun = 1;
      SwapModelRenderBuffers();
    }
    ModelRender.glLineMode = 0;
    if (ModelRender.readBack) BlitRenderedImageForModeller();
    if (hideAfter) {
      // Parked off the view at its size, so that the next render need not grow its buffers again.
      SetWindowPos(window, nullptr, 10000, 10000, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOSIZE);
    }
  }
  glDisable(GL_CLIP_PLANE0);
  ModelRender.glLineMode = 0;
  if (previous) SetCursor(previous);
}

bool RenderFinalQuality() {
  ModelSettings* s = Settings();
  HWND window = ModelRender.renderWindow;
  // Wire frame has no final render. The function also returns true for a render the user stopped,
  // so true means that a picture was shown, not that all passes ran.
  if (!s || !window || !ModelRender.glContext || s->I16(ModelField::kRenderStyle) == kStyleWireFrame) return false;
  std::vector<ModelPoint*> selected;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) GatherSelection(l->firstObject, &selected);
  const int32_t companion = s->I32(kPassCompanion);
  s->Set<int32_t>(kPassCompanion, 0);
  // An ordinary interactive frame is drawn first, with finalQuality still 0 and the window left in
  // place. The flags are set only after it, and cleared again before the redraw that follows a
  // stop, or that redraw would run all the passes again.
  RenderModelScene(window, nullptr, 0);
  ModelRender.finalQuality = 1;
  ModelRender.escapeStops = 1;
  ModelRender.cancelled = 0;
  RenderModelScene(window, nullptr, 1);
  ModelRender.escapeStops = 0;
  ModelRender.finalQuality = 0;
  // Stopped: the picture is the interactive frame again, not the passes summed so far.
  if (ModelRender.cancelled) {
    const int32_t ran = ModelRender.passesRun;  // still telling the passes summed before the stop
    RenderModelScene(window, nullptr, 1);
    ModelRender.passesRun = ran;
  }
  s->Set<int32_t>(kPassCompanion, companion);
  // The render deselected everything so that no selection mark is drawn into the picture; the
  // user's selection comes back as it was.
  for (ModelPoint* p : selected) p->selected = 1;
  // The picture has to be copied before the marks are drawn, as the copy covers the whole client
  // area of the view.
  if (ModelRender.readBack) CopyRenderedImageToView();
  // The selection marks over the picture, as the design view's paint draws them.
  DrawSelectionOnLayers(ActiveModel->firstLayer, nullptr);
  return true;
}

// Uses the two jitter values alone. A unit is a pixel here, so a jx of 0.25 moves the scene a
// quarter pixel to the left. LoadPixelProjection resets the matrices first, so offsets do not add
// up from pass to pass.
void SetJitteredPixelProjection(float, float, float, float, float jx, float jy, float, float, float) {
  LoadPixelProjection(3000.0);
  glEnable(GL_DEPTH_TEST);
  glTranslatef(-jx, -jy, 0.0f);
}

void SetSceneViewTransform() {
  ModelRender.drawScale = 1.0f;
  POINT origin{0, 0};
  if (CurrentModelView) {
    if (HDC dc = GetDC(CurrentModelView)) {
      GetWindowOrgEx(dc, &origin);
      ReleaseDC(CurrentModelView, dc);
    }
  }
  const RECT client = ClientOf(ModelRender.renderWindow);
  const int hw = client.right / 2, hh = client.bottom / 2;
  // Puts the view's window origin at the top left of the picture. With an origin of (-200, -150)
  // and a client area of 400 by 300 both shifts are 0, so model zero lies in the middle. The
  // halves are rounded down as in LoadPixelProjection and must stay equal to those.
  const float tx = float(-origin.x - hw), ty = float(-origin.y - hh);
  glTranslatef(tx, -ty, 0.0f);
}

namespace {

// The plane grids drawn into the picture as the design view's paint draws them. The grid's lines
// come as model points with y turned up (x, -y, z); the modelview takes them where the faces'
// points lie (zoomed, turned about the view origin, y up, with the faces' perspective divide).
void DrawSceneGrids() {
  const ViewTransformState& v = ViewTransform;
  const float k = v.perspective && v.viewScale > 0.0f ? v.viewScale : 1.0f;
  const float c = k * ScreenZoom();
  const float cT = v.cosTilt, sT = v.sinTilt, cR = v.cosRotation, sR = v.sinRotation;
  // Rotation about the vertical axis followed by the tilt. With both angles zero it is the
  // identity, and the matrix below only scales and moves by the view origin.
  const float rot[3][3] = {{cR, 0, -sR}, {sT * sR, cT, sT * cR}, {cT * sR, -sT, cT * cR}};
  float origin[3];
  for (int i = 0; i < 3; ++i) origin[i] = rot[i][0] * k * v.origin[0] + rot[i][1] * k * v.origin[1] + rot[i][2] * k * v.origin[2];
  // Rows of the affine part: (view x, view y turned up, view z) from (x, -y, z).
  float rows[3][4];
  for (int i = 0; i < 3; ++i) {
    const float sign = i == 1 ? -1.0f : 1.0f;
    rows[i][0] = sign * c * rot[i][0];
    // The extra minus undoes the turned-up y of the incoming points, so the rotation sees the
    // model's own y.
    rows[i][1] = -sign * c * rot[i][1];
    rows[i][2] = sign * c * rot[i][2];
    rows[i][3] = -sign * origin[i];
  }
  const float d = Distance();
  const bool divide = v.perspective && d != 0.0f;
  float m[16];
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 3; ++row) m[col * 4 + row] = rows[row][col];
    // OpenGL stores matrices by column, so this fills the bottom row. With the 1 added below it
    // yields w = 1 - z / d, the same divide DrawSceneItem applies to faces; a different formula
    // would let the grid drift off the model in perspective.
    m[col * 4 + 3] = divide ? -rows[2][col] / d : 0.0f;
  }
  if (divide) m[15] += 1.0f;
  else m[15] = 1.0f;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Multiplies onto the view translation already in place, so that grid points are turned first
  // and moved into the window last.
  glMultMatrixf(m);
  glDisable(GL_TEXTURE_2D);
  GlLineMode = 1;
  ModellerDrawScale = 1.0f;
  PaintDesignGrids(nullptr, true);
  GlLineMode = 0;
  glPopMatrix();
}

}  // namespace

void DrawModelScene(HDC, ModelLayer*, int, int applyViewTransform) {
  if (!CurrentModelView || !Settings() || !ModelRender.glContext) return;
  // Forgets the last face of the previous scene, so that its colour cannot run into the first face
  // of this one.
  ModelRender.lastFaceKey = nullptr;
  ModelRender.lastFaceColour = {};
  if (applyViewTransform) SetSceneViewTransform();
  if (!BuildSceneFaceCache()) return;
  DrawSceneItemList(nullptr, SceneFaces.drawingList);
  if (Settings()->U8(ModelField::kGridVisible)) DrawSceneGrids();
  // Blending mixes with what is already in the picture, so opaque items and the grids come first
  // and show through the translucent ones drawn now. In see-through mode the first call has drawn
  // everything, and a second would blend it twice.
  if (!SeeThrough()) {
    ModelRender.translucentPass = 1;
    BlendOn();
    DrawSceneItemList(nullptr, SceneFaces.drawingList);
    glDisable(GL_BLEND);
    ModelRender.translucentPass = 0;
  }
}

void DrawSceneItemList(HDC dc, SceneItem* first) {
  const bool seeThrough = SeeThrough();
  for (SceneItem* item = first; item; item = item->next) {
    if (!item->visible) continue;
    const ModelObject* o = item->owner;
    // An object of opacity 255 is drawn in the first pass and one of 254 in the translucent pass,
    // so each object's items appear once.
    const bool draw = seeThrough || !o || (o->opacity == 255 && !ModelRender.translucentPass) ||
                      (o->opacity != 255 && ModelRender.translucentPass);
    if (!draw) continue;
    modeller::DrawSceneItem(dc, item, item->firstFace, item->kind == kSceneCapItem ? item->fillColour : item->colour);
  }
}

namespace modeller {

void DrawSceneItem(HDC, SceneItem* item, SceneFace* faces, ModelRGB16 colour) {
  ModelSettings* s = Settings();
  if (!item || !s) return;
  const int16_t style = s->I16(ModelField::kRenderStyle);
  const SceneTexture t = ItemTexture(item, style);
  const bool textured = t.id != 0 && EnsureTexture(t.id);
  const ModelObject* owner = item->owner;
  ModelRGB16 base = colour;
  // White leaves the texture's own colours unchanged under GL_MODULATE, so the shading below only
  // darkens them; the item's colour would tint them. A texture that failed to load keeps the
  // item's colour.
  if (style == kStyleShaded && textured) base = {65535, 65535, 65535};
  else if (style == kStyleSeeThroughFill) base = ColourAt(kSeeThroughBackground);
  else if (style == kStyleOutline) base = ColourAt(kSeeThroughLine);
  const int alpha = style == kStyleSeeThroughFill ? s->I16(kSeeThroughAlpha) : owner ? owner->opacity : 255;
  const bool flat = style == kStyleWireFrame || style == kStyleOutline || item->primitive != kScenePolygon;
  const bool shade = style != kStyleOutline && style != kStyleSeeThroughFill;
  const bool grey = style == kStyleGrey || (style == kStyleShaded && textured);

  // The shaded colour of the item, from its first face's normal.
  ModelRGB16 shaded = base;
  HsvColour hsv{};
  const Colour16 in = ToColour(base);
  ConvertRgbToHsv(&in, &hsv);
  // One normal stands for the whole item: the first face's shade is used for all its faces, so
  // faces that need different shades must be in separate items.
  if (shade && faces) {
    int32_t value = hsv.value, highlight = hsv.saturation;
    ShadeByLight(1.0f, faces->normal[0], faces->normal[1], faces->normal[2], &highlight, &value, false,
                 style == kStyleShaded && textured ? 2 : 1);
    hsv.value = uint16_t(std::clamp(value, 0, 65535));
    Colour16 out{};
    ConvertHsvToRgb(&hsv, &out);
    if (grey) ConvertColorToGrey(&out, &out);
    shaded = ToModel(out);
    // The vertex darkening below starts from the shaded colour, so hsv is taken again from it,
    // greyed or not.
    ConvertRgbToHsv(&out, &hsv);
  }

  const bool custom = textured && t.id >= kFirstCustom;
  if (textured) {
    UseTexture(t.id, custom ? GL_NEAREST : GL_LINEAR);
    if (custom) {
      glEnable(GL_ALPHA_TEST);
      // The tested alpha is the texture's times the object's. At opacity 64 a solid texel has
      // about 0.25 and would vanish under a limit of 0.5, so translucent objects get a low one.
      glAlphaFunc(GL_GREATER, owner && owner->opacity != 255 ? 0.05f : 0.5f);
    }
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  const float d = Distance();
  const bool perspective = ViewTransform.perspective != 0;
  const float scale = ModelRender.drawScale;
  const bool darkenAlongV = owner && !owner->smooth && owner->mappingMode != 1;
  for (SceneFace* f = faces; f; f = f->next) {
    if (!f->active || !f->vertices || f->vertexCount <= 0) continue;
    glBegin(GLenum(item->primitive));
    glNormal3f(f->normal[0], f->normal[1], f->normal[2]);
    // Neighbouring side faces with the same key are blended into a curve: the first two vertices
    // take the previous face's colour and the others their own, and GL_SMOOTH fades between them.
    // The last key and colour are in ModelRender, so this works across items and depends on the
    // order of the list.
    const bool sharesEdge = item->kind == kSceneSideItem && f->key && f->key == ModelRender.lastFaceKey;
    for (int32_t i = 0; i < f->vertexCount; ++i) {
      const SceneVertex& v = f->vertices[i];
      ModelRGB16 c = shaded;
      if (flat) {
        c = base;
      } else if (style == kStyleSeeThroughFill) {
        c = ColourAt(kSeeThroughBackground);
      } else if (item->kind == kSceneSideItem) {
        if (sharesEdge && i < 2) c = ModelRender.lastFaceColour;
      } else if (f->vertexCount > 3 && darkenAlongV) {
        HsvColour h = hsv;
        const float value = float(h.value);
        // At full value, 65535, v of 0.5 leaves 45535 and v of 1 leaves 25535. A tiled v may lie
        // outside 0 to 1, so the result is clamped: v of 2 would give a negative value and becomes
        // 0.
        h.value = uint16_t(std::clamp(int32_t(value - value * kVerticalDarkening * v.v), 0, 65535));
        Colour16 out{};
        ConvertHsvToRgb(&h, &out);
        c = ToModel(out);
      }
      SendColour(c, alpha, owner != nullptr);
      if (textured) glTexCoord2f(t.uScale * v.u, t.vScale * v.v);
      if (style == kStyleWireFrame || style == kStyleOutline) glEdgeFlag(v.hiddenEdge ? GL_FALSE : GL_TRUE);
      float w = 1.0f;
      if (perspective && d != 0.0f) {
        // Points nearer the eye have a larger z and so a smaller w: with d of 1000 and z of 500, w
        // is 0.5 and the point is drawn twice as far from model zero. A w of exactly 0 is
        // replaced, as it would put the point at infinity.
        w = 1.0f - v.z / d;
        if (w == 0.0f) w = 0.0001f;
      }
      glVertex4f(scale * v.x, -scale * v.y, scale * v.z, w);
      // The edge flag stays in force until changed, so it is set back after each vertex.
      glEdgeFlag(GL_TRUE);
    }
    glEnd();
    ModelRender.lastFaceColour = shaded;
    ModelRender.lastFaceKey = f->key;
    ++ModelRender.facesDrawn;
  }
  if (textured) glDisable(GL_TEXTURE_2D);
  if (custom) glDisable(GL_ALPHA_TEST);
}

}  // namespace modeller

// ----- the frame

void BeginRenderFrame() {
  HWND window = ModelRender.renderWindow;
  if (!window || !Settings()) return;
  const RECT client = ClientOf(window);
  glViewport(0, 0, client.right, std::max(1L, long(client.bottom)));
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  if (ModelRender.finalQuality) glClearAccum(0.0f, 0.0f, 0.0f, 0.0f);
  glShadeModel(GL_SMOOTH);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DITHER);
  // A final render draws its background in each pass, shifted with that pass, so it is left out
  // here.
  if (!ModelRender.finalQuality) DrawRenderBackground(0, 0);
  LoadPixelProjection(10000.0);
  glEnable(GL_DEPTH_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
}

void DrawRenderBackground(uint8_t jittered, int pass) {
  ModelSettings* s = Settings();
  HWND window = ModelRender.renderWindow;
  if (!window || !s) return;
  // The see-through display draws its background as its fill pass does.
  int16_t style = s->I16(ModelField::kRenderStyle);
  if (style == kStyleSeeThrough) style = kStyleSeeThroughFill;
  const RECT client = ClientOf(window);
  const float w = float(std::max(1L, long(client.right))), h = float(std::max(1L, long(client.bottom)));
  float X = 100.0f, Y = 100.0f;
  // Makes the quad a square in pixels with the longer side of the window as its edge, and the
  // excess is cut off. At 800 by 400, Y is 200 and the quad covers 800 pixels each way.
  if (w > h) Y = 100.0f * w / h;
  else if (w < h) X = 100.0f * h / w;
  int32_t texture = s->I32(kBackgroundTexture);
  if (style == kStyleWireFrame || style == kStyleOutline || style == kStyleSeeThroughFill || texture < 1 ||
      texture > kLastBuiltIn)
    texture = 0;
  float su = 1.0f, sv = 1.0f;
  if (texture && !EnsureTexture(texture)) texture = 0;
  if (texture) {
    TextureRepeatScale(texture, 18.0f * w, 18.0f * h, &su, &sv);
    UseTexture(texture, GL_LINEAR);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  const ModelRGB16 colour = texture ? ModelRGB16{65535, 65535, 65535}
                            : SeeThrough() ? ColourAt(kSeeThroughBackground)
                                           : ColourAt(ModelField::kBackgroundColour);
  // Switching the depth test off also stops depth writes, so the background can never hide a part
  // of the scene.
  glDisable(GL_DEPTH_TEST);
  LoadSquareSpace();
  if (jittered) {
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const JitterOffset j = JitterForPass(s->I32(ModelCommandField::kPassCount), pass);
    // The square space is 200 units across the viewport, so a pixel is 200 divided by its width:
    // 0.25 units at 800 pixels.
    glTranslatef(float(j.x * 200.0 / std::max(1, viewport[2])), float(j.y * 200.0 / std::max(1, viewport[3])), 0.0f);
  }
  const float corners[4][2] = {{-X, Y}, {X, Y}, {X, -Y}, {-X, -Y}};
  const float uv[4][2] = {{0, 0}, {su, 0}, {su, sv}, {0, sv}};
  glBegin(GL_POLYGON);
  for (int i = 0; i < 4; ++i) {
    SendColour(colour, 255, false);
    if (texture) glTexCoord2f(uv[i][0], uv[i][1]);
    glVertex2f(corners[i][0], corners[i][1]);
  }
  glEnd();
  glEnable(GL_DEPTH_TEST);
  if (texture) glDisable(GL_TEXTURE_2D);
}

void SwapModelRenderBuffers() {
  if (!ModelRender.renderWindow) return;
  glFlush();
  // With readBack set there is no swap, so the finished frame stays in the buffer it was drawn
  // into until it is read.
  if (!ModelRender.readBack) {
    if (HDC dc = GetDC(ModelRender.renderWindow)) {
      SwapBuffers(dc);
      ReleaseDC(ModelRender.renderWindow, dc);
    }
  }
}

void UploadMaterialTextureForModeller(int32_t id) { UploadMaterialTexture(id); }

BYTE* ReadGlFrameBuffer(BITMAPINFOHEADER** header) { return CaptureFrameToDib(header); }

void BlitRenderedImageForModeller() {
  HWND window = ModelRender.renderWindow;
  if (!Settings() || !window) return;
  ReleaseViewBitmap();
  const RECT client = ClientOf(window);
  const int width = std::max(1L, long(client.right)), height = std::max(1L, long(client.bottom));
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  // On failure ViewBitmap stays empty, since the old one has been released, and DrawViewBitmapInto
  // then draws nothing.
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    return;
  }
  ViewBitmap = {dc, bitmap, static_cast<HBITMAP>(SelectObject(dc, bitmap)), width, height};
  BITMAPINFOHEADER* header = nullptr;
  BYTE* pixels = ReadGlFrameBuffer(&header);
  if (pixels && header) {
    SetDIBitsToDevice(dc, 0, 0, DWORD(header->biWidth), DWORD(header->biHeight), 0, 0, 0, UINT(header->biHeight),
                      pixels, reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
  }
  // The pixels and the header are two separate heap blocks owned by this function; free accepts
  // null, so a failed capture needs no branch of its own.
  std::free(pixels);
  std::free(header);
}

void DrawViewBitmapInto(HDC dc) {
  if (!dc || !ViewBitmap.dc || !CurrentModelView) return;
  const RECT client = ClientOf(CurrentModelView);
  POINT corner{client.left, client.top};
  // BitBlt takes its target in logical units, so the client's corner is converted first. In a view
  // whose window origin is (-200, -150) at one unit a pixel, the corner becomes (-200, -150).
  DPtoLP(dc, &corner, 1);
  BitBlt(dc, corner.x, corner.y, client.right - client.left, client.bottom - client.top, ViewBitmap.dc, 0, 0,
         SRCCOPY);
}

// Draws outside a paint, so the picture lasts only until the view next repaints. The result is 0
// when there is nothing to draw on, otherwise what ReleaseDC returns.
int CopyRenderedImageToView() {
  HWND view = CurrentModelView;
  if (!Settings() || !ModelRender.renderWindow || !view) return 0;
  HDC dc = GetDC(view);
  if (!dc) return 0;
  DrawViewBitmapInto(dc);
  return ReleaseDC(view, dc);
}
