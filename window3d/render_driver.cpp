// The render driver of the 3D view: the plain frame and the accumulation anti-aliased final frame,
// presented and kept for repaints.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "core/program/profile/view3d.h"
#include "core/appearance/render_style.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/gl.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/program_services.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "window3d/rendered_image.h"
#include "services/status_bar.h"
#include "services/vivascope_status_bar.h"
#include "view3d/final_render_services.h"
#include "view3d/terrain_cutters.h"
#include "view3d/terrain_surface.h"
#include "window3d/frame_capture.h"
#include "view3d/jittered_frustum.h"
#include "view3d/compiled_scene.h"
#include "view3d/environment_lists.h"
#include "view3d/face_emitters.h"
#include "view3d/final_faces.h"
#include "view3d/final_passes.h"
#include "view3d/texture_upload.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "window3d/render_window.h"
#include "services/view3d_window.h"
#include "view3d/cutaway_plane.h"
#include "window3d/photo_render.h"
#include "window3d/reflections.h"
#include "services/view_services.h"

namespace {

constexpr int16_t kStyleUntextured = 11;

DesignSettings* Settings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }

bool ParallelOn(const DesignSettings* s) { return s->orthographicView >= 1 && s->orthographicView <= 4; }

// The sky of a frame, drawn with the style 4 while the style is Lucidra or a parallel view is on.
void DrawFrameSky(DesignSettings* s, int16_t finalFrame, int16_t pass) {
  const int16_t style = s->RenderStyle;
  if (style == kStyleLucidra || ParallelOn(s)) s->RenderStyle = kStyleSingleColourFill;
  DrawSkyBackground(finalFrame, pass);
  s->RenderStyle = style;
}

void DrawItems() { DrawRenderItemsFinal(RenderItemList); }

// The items of the plain and final frames, kept in two lists over frames: the opaque part and the
// translucent part, with the plant billboards (which turn to the camera) drawn between them every
// time. They are recorded again when the items, their textures, the palette, a drawing flag or
// any setting other than the camera has changed; the camera only moves the picture.
struct KeptItemLists {
  GLuint opaque = 0, translucent = 0;
  uint64_t key = 0;
  HGLRC context = nullptr;
  // The plant billboards of the items, in their order: the items are those the lists were
  // recorded from while the key holds (it holds the items' revision, which every free moves).
  std::vector<RenderItem*> plants;
};
KeptItemLists Kept;
// Set when a recording left a texture out, so that the frame is drawn again directly.
bool ItemsLeftTextureOut = false;
bool KeptListsSuspended = false;

void DeleteKeptItemLists() {
  if (Kept.context && Kept.context == wglGetCurrentContext()) {
    if (Kept.opaque) glDeleteLists(Kept.opaque, 1);
    if (Kept.translucent) glDeleteLists(Kept.translucent, 1);
  }
  Kept = {};
}

uint64_t Hashed(uint64_t h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}
template <typename T>
uint64_t HashedValue(uint64_t h, const T& value) {
  return Hashed(h, &value, sizeof value);
}

// What the kept lists were recorded under.
uint64_t KeptListsKey(const DesignSettings* s) {
  unsigned char settings[sizeof(DesignSettings)];
  std::memcpy(settings, s, sizeof settings);
  // The camera (where the eye stands and looks, and the lens) only moves the picture.
  const auto clear = [&](size_t offset, size_t size) { std::memset(settings + offset, 0, size); };
  clear(offsetof(DesignSettings, walkHeading), sizeof s->walkHeading);
  clear(offsetof(DesignSettings, walkViewerX), sizeof s->walkViewerX);
  clear(offsetof(DesignSettings, walkViewerZ), sizeof s->walkViewerZ);
  clear(offsetof(DesignSettings, walkPitch), sizeof s->walkPitch);
  clear(offsetof(DesignSettings, flyPitch), sizeof s->flyPitch);
  clear(offsetof(DesignSettings, flyHeading), sizeof s->flyHeading);
  clear(offsetof(DesignSettings, flyDistance), sizeof s->flyDistance);
  clear(offsetof(DesignSettings, orbitCentre), sizeof s->orbitCentre);
  clear(offsetof(DesignSettings, aerialHeading), sizeof s->aerialHeading);
  clear(offsetof(DesignSettings, aerialDistance), sizeof s->aerialDistance);
  clear(offsetof(DesignSettings, lensAngles), sizeof s->lensAngles);
  clear(offsetof(DesignSettings, lensCommand), sizeof s->lensCommand);
  // The number of passes: each pass draws the same items.
  clear(offsetof(DesignSettings, finalQualityLevel), sizeof s->finalQualityLevel);
  uint64_t h = Hashed(1469598103934665603ull, settings, sizeof settings);
  h = HashedValue(h, RenderItemsRevision);
  h = HashedValue(h, RenderItemList);
  h = HashedValue(h, ActiveDesign);
  h = HashedValue(h, TexturedWireframeFlag);
  h = HashedValue(h, DimAmbientBoost);
  h = HashedValue(h, SeamColour);
  h = HashedValue(h, SeamColourOwner);
  // Palette references are resolved while the faces are sent.
  const PaletteRecord* palette = GetActivePalette();
  h = HashedValue(h, palette);
  if (palette)
    for (const PaletteEntry* e = palette->entries; e; e = e->next) {
      h = HashedValue(h, e->kind);
      h = HashedValue(h, e->material);
      h = Hashed(h, e->colour, sizeof e->colour);
    }
  return h;
}

// Whether the items may come from the kept lists: a fill style without see-through blending,
// and none of the special passes (picks, light and mirror passes, reflections).
bool KeptListsServe(const DesignSettings* s) {
  return !KeptListsSuspended && s->RenderStyle != kStyleWireframe && s->RenderStyle != kStyleLucidra &&
         !s->seeThrough && !PickPassActive && !CompilingLightScene && !LightPassActive && !PlainWhitePass &&
         !MirrorRenderActive && !ReflectionPassActive && !PhotoRenderActive && !SkipTranslucentItems;
}

// The items through the kept lists, recorded while drawn when they are out of date. A recording
// that had to leave a texture out sets ItemsLeftTextureOut and is not kept.
void DrawItemsKept(DesignSettings* s) {
  PollFinalPassEscape();
  if (RenderInterrupted) return;
  if (Kept.context != wglGetCurrentContext()) Kept = {};  // the lists went with their context
  if (Kept.opaque && Kept.key == KeptListsKey(s)) {
    glCallList(Kept.opaque);
    // Each pass of a final frame would walk every item for its few plants.
    if (PlantPassStepsEveryItem()) DrawPlantItemsFinal(RenderItemList);
    else DrawPlantItemsFinal(Kept.plants);
    glCallList(Kept.translucent);
    ItemsAddedFlag = false;
    return;
  }
  DeleteKeptItemLists();
  UploadItemTextures(RenderItemList);
  WatchTexturesLeftOut();
  KeptItemLists made{glGenLists(1), glGenLists(1), 0, wglGetCurrentContext()};
  if (made.opaque) glNewList(made.opaque, GL_COMPILE_AND_EXECUTE);
  DrawOpaqueItemsFinal(RenderItemList, false, true);
  if (made.opaque) glEndList();
  DrawPlantItemsFinal(RenderItemList);
  if (made.translucent) glNewList(made.translucent, GL_COMPILE_AND_EXECUTE);
  DrawTranslucentItemsFinal(RenderItemList);
  if (made.translucent) glEndList();
  ItemsAddedFlag = false;
  const bool whole = !TextureLeftOutOfList;
  ForgetTexturesLeftOut();
  if (!whole) ItemsLeftTextureOut = true;
  if (!whole || !made.opaque || !made.translucent) {
    Kept = made;
    DeleteKeptItemLists();
    return;
  }
  made.key = KeptListsKey(s);  // as the drawing leaves the seam colour for the next frame
  for (RenderItem* item = RenderItemList; item; item = item->next)
    if (IsPlantBillboard(item)) made.plants.push_back(item);
  Kept = std::move(made);
}

// The render items by style; QuickRedraw is kept across the draw.
void DrawItemsByStyle(DesignSettings* s, bool plainFrame) {
  const uint8_t quick = QuickRedraw;
  const int16_t style = s->RenderStyle;
  if (style == kStyleWireframe && CurrentView3DProfile().wireframeFrames) {
    if (plainFrame) glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    DrawItems();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (plainFrame) glEnable(GL_DEPTH_TEST);
  } else if (style == kStyleLucidra) {
    // The edges, then the surfaces behind their own edges.
    s->RenderStyle = kStyleSingleColourLines;
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    DrawItems();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    s->RenderStyle = kStyleSingleColourFill;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    DrawItems();
    glDisable(GL_POLYGON_OFFSET_FILL);
    s->RenderStyle = style;
  } else if (KeptListsServe(s)) {
    DrawItemsKept(s);
  } else {
    DrawItems();
  }
  QuickRedraw = quick;
}

void EnableSeeThroughBlend(const DesignSettings* s) {
  if (!s->seeThrough) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void EnableCutaway(const DesignSettings* s) {
  if (s->cutawayPosition != 0) glEnable(GL_CLIP_PLANE0);
}

// Puts the last presented picture (the kept image) back into the GL buffer, whose one picture an
// interrupted render has drawn over: what a capture reads is then what the window shows.
void RestorePresentedFrame() {
  if (!RenderedImage.dc || !RenderedImage.bitmap) return;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = viewport[2];
  info.bmiHeader.biHeight = viewport[3];
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  if (viewport[2] <= 0 || viewport[3] <= 0) return;
  std::vector<BYTE> pixels(static_cast<size_t>(DibStride(viewport[2])) * viewport[3]);
  if (GetDIBits(RenderedImage.dc, RenderedImage.bitmap, 0, viewport[3], pixels.data(), &info, DIB_RGB_COLORS) !=
      viewport[3])
    return;
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_POLYGON_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CLIP_PLANE0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glRasterPos2i(0, 0);
  glDrawPixels(viewport[2], viewport[3], GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  glFinish();
}

}  // namespace

int SwapRenderBuffers() {
  if (!View3DWindow) return 0;
  if (RenderInterrupted && !CurrentView3DProfile().interruptedFramesPresented) return 0;
  glFlush();
  HDC dc = GetDC(View3DWindow);
  if (!dc) return 0;
  SwapBuffers(dc);
  ReleaseDC(View3DWindow, dc);
  return 1;
}



void SetupRenderFrame() {
  DesignSettings* s = Settings();
  if (!View3DWindow || !s) return;
  // The scene, sky and ground are drawn through display lists that keep the settings they were
  // recorded under (style, colours, textures, window size): every frame records them afresh, and
  // the passes of a final frame replay what its first pass recorded.
  DeleteInteractiveLists();
  CurrentFieldOfView = FieldOfViewOf(s);
  RECT rc;
  GetClientRect(View3DWindow, &rc);
  const int width = rc.right - rc.left > 0 ? rc.right - rc.left : 1;
  const int height = rc.bottom - rc.top > 0 ? rc.bottom - rc.top : 1;
  glViewport(0, 0, width, height);
  const double aspect = static_cast<double>(width) / height;
  const int16_t style = s->RenderStyle;
  const bool final = FinalRenderRunning != 0;
  const View3DProfile& profile = CurrentView3DProfile();
  if (LightPassActive) {
    glClearColor(1, 1, 1, 0);
  } else if (profile.fixedViewBackground) {
    glClearColor(profile.viewBackground[0], profile.viewBackground[1], profile.viewBackground[2], 1.0f);
  } else if (style == kStyleWireframe && profile.wireframeFrames) {
    glClearColor(s->WireBackgroundColor.red / 65535.0f, s->WireBackgroundColor.green / 65535.0f,
                 s->WireBackgroundColor.blue / 65535.0f, 0);
  } else {
    glClearColor(0, 0, 0, 0);
  }
  if (final) glClearAccum(0, 0, 0, 0);
  glShadeModel(GL_SMOOTH);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DITHER);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  const bool wireframe = style == kStyleWireframe && profile.wireframeFrames;
  if (!final && style != kStyleUntextured && !wireframe) DrawFrameSky(s, 0, 0);

  const bool parallel = ParallelOn(s);
  if (parallel) {
    const ParallelWindow window = ParallelViewWindow(s->orthographicView);
    const double half = (window.right - window.left) / 2.0;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(window.left, window.right, -half * height / width, half * height / width, -30000.0, 30000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyParallelCamera(s, window);
  } else {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(CurrentFieldOfView, aspect, 1.0, 40000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyPerspectiveCamera(s);
  }
  ComputeCutawayRange();
  ComputeCutawayClipPlane();
  glClipPlane(GL_CLIP_PLANE0, CutawayClipPlane);
  glClear(GL_STENCIL_BUFFER_BIT);
  StencilRefCounter = 2;

  if (ReflectionPassActive || !profile.framesDrawTerrain) return;
  if (parallel || (Hide3DMask(s) & kHideTerrain)) {
    if (Hide3DMask(s) & kHideTerrain) {
      EnableSeeThroughBlend(s);
      DrawInRenderStyle(style, DrawTerrainSurface);
      glDisable(GL_BLEND);
    }
    return;
  }
  if (final) return;  // each pass of a final frame draws its own ground
  EnableSeeThroughBlend(s);
  if (style != kStyleLucidra) DrawGroundSkirt();
  DrawInRenderStyle(style, DrawTerrainSurface);
  glDisable(GL_BLEND);
}

void RenderAntialiasedFrame() {
  DesignSettings* s = Settings();
  if (!s) return;
  // 0 reads as 8 passes; a count the jitter tables do not have is brought to the nearest one.
  s->finalQualityLevel = NormalisedPassCount(s->finalQualityLevel);
  HCURSOR cursor = nullptr;
  if (!ReflectionPassActive) cursor = SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
  RenderStepNumber = 0;
  const bool final = FinalRenderRunning != 0;
  if (!PhotoRenderActive && !ReflectionPassActive) {
    ClearStatusBar();
    ClearVivascopeStatusBar();
    if (!final) ResetStatusBars();
  }
  Render3DBusy = 1;
  SetupRenderFrame();
  EnableCutaway(s);

  if (final) {
    glDisable(GL_CLIP_PLANE0);
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double width = viewport[2] > 0 ? viewport[2] : 1, height = viewport[3] > 0 ? viewport[3] : 1;
    GlAccumClear();
    const int32_t passes = s->finalQualityLevel;
    FinalFrameDrawing = 1;
    // The passes differ only by the jitter of their projection: the items come from the kept
    // lists, or in the line styles are drawn once into a list while the first pass shows them
    // and replayed by the later passes. Textures are uploaded before; one that still had to be
    // uploaded while a list recorded leaves the pass to be drawn again directly (which uploads
    // it), and the next pass records.
    UploadItemTextures(RenderItemList);
    // The ground's cells are tested against the cutters and trimmed once for all the passes.
    const TerrainCutsKeptForFrame keptCuts;
    GLuint items = 0;
    bool recorded = false;
    // Whether the pass shows every item as it is (false: a recording that left a texture out).
    auto drawPass = [&](int32_t pass, bool record) {
      bool whole = true;
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      StencilRefCounter = 2;
      if (s->RenderStyle != kStyleWireframe || !CurrentView3DProfile().wireframeFrames)
        DrawFrameSky(s, 1, static_cast<int16_t>(pass));
      const JitterOffset jitter = JitterForPass(passes, pass);
      if (ParallelOn(s)) {
        SetupRenderFrameCamera(CurrentFieldOfView, width / height, jitter.x, jitter.y, 1.0);
      } else {
        SetJitteredPerspective(CurrentFieldOfView, width / height, 1.0, 40000.0, jitter.x, jitter.y, 0.0, 0.0, 1.0);
      }
      EnableCutaway(s);
      if (pass == 0) FirstAccumulationPass = 1;
      EnableSeeThroughBlend(s);
      if (record && KeptListsServe(s)) {
        ItemsLeftTextureOut = false;
        DrawItemsByStyle(s, false);
        whole = !ItemsLeftTextureOut;
      } else if (recorded) {
        PollFinalPassEscape();
        if (!RenderInterrupted) glCallList(items);
      } else if (record && (items = glGenLists(1)) != 0) {
        WatchTexturesLeftOut();
        glNewList(items, GL_COMPILE_AND_EXECUTE);
        DrawItemsByStyle(s, false);
        glEndList();
        recorded = !TextureLeftOutOfList && !RenderInterrupted;
        whole = !TextureLeftOutOfList;
        ForgetTexturesLeftOut();
        if (!recorded) {
          glDeleteLists(items, 1);
          items = 0;
        }
      } else {
        DrawItemsByStyle(s, false);
      }
      glDisable(GL_CLIP_PLANE0);
      glDisable(GL_BLEND);
      if (pass == 0) FirstAccumulationPass = 0;
      return whole;
    };
    for (int32_t pass = 0; pass < passes && !RenderInterrupted; ++pass) {
      if (!drawPass(pass, passes > 1 || KeptListsServe(s)) && !RenderInterrupted) {
        KeptListsSuspended = true;
        drawPass(pass, false);
        KeptListsSuspended = false;
      }
      if (RenderInterrupted) break;
      GlAccumAdd(1.0f / static_cast<float>(passes));
      ShowFinalRenderProgress(pass + 1, passes);
    }
    FinalFrameDrawing = 0;
    if (items) glDeleteLists(items, 1);
    if (!RenderInterrupted) {
      GlAccumReturn(1.0f);
      // A program whose frame loop reads the finished frame from the back buffer presents it
      // itself.
      if (!MirrorRenderActive && CurrentView3DProfile().finalFramePresents) SwapRenderBuffers();
    }
  } else {
    ItemsLeftTextureOut = false;
    EnableSeeThroughBlend(s);
    DrawItemsByStyle(s, true);
    glDisable(GL_BLEND);
    if (ItemsLeftTextureOut && !RenderInterrupted) {
      // Drawn again directly, which uploads what the recording left out.
      KeptListsSuspended = true;
      SetupRenderFrame();
      EnableCutaway(s);
      EnableSeeThroughBlend(s);
      DrawItemsByStyle(s, true);
      glDisable(GL_BLEND);
      KeptListsSuspended = false;
    }
  }

  glDisable(GL_CLIP_PLANE0);
  RenderStepNumber = 0;
  Render3DBusy = 0;
  if (RenderInterrupted && CurrentView3DProfile().finalPassesPollEscape) {
    glFlush();
    ResetStatusBars();
    ClearStatusBar();
    SetStatusBarText(LookupUiText("Rendering Interrupted"));
  } else if (!PhotoRenderActive && !ReflectionPassActive) {
    ResetStatusBars();
    StatusHelpShown = 0;
    ShowStatusHelp(kDefaultStatusHelp);
  }
  if (cursor) SetCursor(cursor);
}

void RenderScene() {
  DesignSettings* s = Settings();
  if (!s) return;
  RenderInterrupted = 0;
  DiscardKeyboardMessages();
  // A click made before the render (the one that asked for it) does not stop it.
  ForgetMouseButtonPresses();
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
  const int16_t style = s->RenderStyle;
  const View3DProfile& profile = CurrentView3DProfile();
  if ((style == kStyleWireframe && profile.wireframeFrames) || style == kStyleLucidra) {
    RenderAntialiasedFrame();
    DrawLightGlowEffects(RenderItemList);
    SwapRenderBuffers();
  } else if (s->shadowPass) {
    RenderPhotoRealistic();
    if (RenderInterrupted && profile.stoppedPhotoRenderDrawnPlainly) {
      FinalRenderRunning = 0;
      s->shadowPass = 0;
      ReflectionsRequested = 0;
      RenderInterrupted = 0;
      SetCursor(cursor);
      RenderScene();
      return;
    }
    DrawLightGlowEffects(RenderItemList);
    RenderReflections();
    FinalRenderRunning = 0;
    SwapRenderBuffers();
  } else {
    RenderAntialiasedFrame();
    DrawLightGlowEffects(RenderItemList);
    if (ReflectionsRequested || profile.reflectionsEveryFrame) RenderReflections();
    SwapRenderBuffers();
  }
  SetCursor(cursor);
  if (RenderInterrupted) {
    // The window keeps the picture it had; so does the GL buffer that captures read.
    RestorePresentedFrame();
  } else {
    BlitRenderedImage();
    SavedRenderImageDC = RenderedImage.dc;
  }
  RenderInterrupted = 0;
}
