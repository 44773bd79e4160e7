/*
 * Adds reflections to a frame that already stands in the GL buffer. RenderReflections copies its
 * colours, then walks the floors and objects; each mirror found renders over that same buffer and
 * adds its share to the copy, which goes back on screen at the end. One set of buffers serves the
 * whole pass, and the mirror being drawn is handed to the drawing code through globals, so mirrors
 * are handled strictly one after another. Settings and render flags are borrowed from the design
 * and the program for a while and put back before the pass ends.
 */
#include "window3d/reflections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/program/profile/view3d.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/program/preferences_store.h"
#include "platform/base/clock.h"
#include "platform/base/ini.h"
#include "platform/gl/gl.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/frame_panes.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "view3d/compiled_scene.h"
#include "view3d/cutaway_plane.h"
#include "view3d/final_passes.h"
#include "view3d/reflection_filters.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/terrain_surface.h"
#include "window3d/frame_images.h"
#include "window3d/photo_render.h"
#include "window3d/render_window.h"

namespace {

constexpr const char* kApplyingText = "Applying Reflections (Press ESC Key To Cancel)";
// The number render_driver.cpp names kStyleUntextured. DrawSceneForMirror puts it in because its
// drawings are read for depth, not colour.
constexpr int16_t kStyleMirrorDepth = 11;
// Stands in for the design's AmbientBrightness while a mirrored frame renders.
constexpr float kMirrorBrightness = 1.15f;
constexpr int kBusyFrames = 15;
constexpr uint32_t kProgressInterval = 100;

// The images of one pass, (W + 4) x (H + 1) elements each for a viewport of W x H: the saved
// frame for the whole pass, the other three from the first mirror on.
struct Buffers {
  int width = 0, height = 0;
  std::vector<uint8_t> saved, reflection;
  std::vector<float> mirrorDepth, sceneDepth;
  // Larger than the picture itself: 160 x 100 gives 164 x 101 = 16564 elements, while the loops
  // below walk the first 16000. Colour images take three bytes per element.
  size_t Elements() const { return size_t(width + 4) * size_t(height + 1); }
};
Buffers g_buffers;

struct Busy {
  uint32_t tick = 0;
  int frame = 0;
  bool on = false;
} g_busy;
uint32_t g_lastProgress = 0;
bool g_progressShown = false;
// A mirrored frame was drawn over the frame: the saved frame goes back whatever was blended.
bool g_frameDrawnOver = false;

// Elements the read does not reach stay 0, so nothing is left over from the previous mirror, whose
// vector is reused.
void ReadDepth(std::vector<float>& into) {
  std::fill(into.begin(), into.end(), 0.0f);
  ReadFrameDepth(into, g_buffers.width, g_buffers.height);
}

void ReadColour(std::vector<uint8_t>& into) { ReadFrameColour(into, g_buffers.width, g_buffers.height); }

// The mirror's depth image in front of the scene's somewhere.
bool MirrorVisible() {
  const Buffers& b = g_buffers;
  // A missing depth image counts as a hidden mirror, which spares the mirrored frame and keeps the
  // loop from indexing an empty vector.
  if (b.mirrorDepth.empty() || b.sceneDepth.empty()) return false;
  const size_t n = size_t(b.width) * size_t(b.height);
  for (size_t i = 0; i < n; ++i)
    if (b.mirrorDepth[i] < b.sceneDepth[i]) return true;
  return false;
}

// Works on the saved copy, so a later mirror blends over what earlier ones left there.
void BlendIntoSaved(float a) {
  Buffers& b = g_buffers;
  const size_t n = size_t(b.width) * size_t(b.height);
  for (size_t i = 0; i < n; ++i) {
    // The same strict test as MirrorVisible: depth 0.4 against a scene at 0.5 is blended, 0.5
    // against 0.5 is left alone.
    if (!(b.mirrorDepth[i] < b.sceneDepth[i])) continue;
    for (size_t c = 0; c < 3; ++c) b.saved[3 * i + c] = BlendReflectionChannel(b.saved[3 * i + c], b.reflection[3 * i + c], a);
  }
}

void DrawSavedFrameBack() { DrawPictureOverWindow(g_buffers.saved, g_buffers.width, g_buffers.height); }

// Without a writable preferences path nothing is recorded. The unsigned tick difference stays
// right when the counter wraps during the pass.
void WriteTiming(uint32_t startTick) {
  const char* prefs = WritablePreferencesPath();
  if (!prefs) return;
  char text[64];
  RenderTimeText(double(GetTickCount() - startTick) / 1000.0, text, sizeof text);
  WritePrivateProfileString("RenderDebug", "Reflections", text, prefs);
}

void ProgressTick() { UpdateReflectionProgress(); }

// Whether the object or one of its children (or one part of an imported mesh) reflects.
bool AnyMirrorIn(ObjectRecord* o, const DesignSettings* s) {
  MirrorSpec spec;
  // A group with a mesh is judged by its parts alone; a group without one is asked as an ordinary
  // object. RenderObjectReflections makes the same choice, and the two must agree or the pass
  // would start for nothing or miss a mirror.
  if (MeshHeader* mesh = o->kind == ObjectKind::Group ? GetMesh(o) : nullptr) {
    for (MeshPart* part = mesh->firstPart; part; part = part->next)
      if (MeshPartMirror(o, part, s, &spec)) return true;
  } else if (ObjectMirror(o, s, &spec)) {
    return true;
  }
  for (ObjectRecord* child = o->firstChild; child; child = child->next)
    if (AnyMirrorIn(child, s)) return true;
  return false;
}

// Asks neither where the camera is nor what hides the mirror, so a design whose mirrors are all
// out of sight still runs the pass.
bool DesignHasMirrors(const DesignSettings* s) {
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (AnyMirrorIn(o, s)) return true;
  return false;
}

}  // namespace

bool CameraAboveMirror(const DesignSettings* s, float plane) {
  if (!s) return false;
  switch (CameraMode(s)) {
    // Strict, so an eye exactly in the plane sees no reflection: with the eye at 60, plane -59
    // gives 59 < 60, true, and plane -60 gives 60 < 60, false.
    case kWalkCamera: return -plane < s->eyeElevation;
    case kAerialCamera:
      if (!CurrentView3DProfile().mirrorViewerAerialAsOrbit) return -plane < s->aerialDistance;
      [[fallthrough]];
    default: {
      const double pitch = s->flyPitch * 3.14159265358979 / 180.0;
      // Compared as stored heights, where up is negative: distance 1000 at pitch 30 puts the
      // camera at -500, above a plane at -400 but below one at -600.
      return -double(s->flyDistance) * std::sin(pitch) < plane;
    }
  }
}

int32_t MirroredPassCount(int32_t stored) { return stored == 24 ? 8 : 4; }

// Swapping with an empty set releases the memory, which clear() would not. It is needed between
// passes: RenderMirrorReflection reuses any vector that is not empty without checking its size,
// and the window may have changed.
void FreeReflectionBuffers() {
  Buffers empty;
  std::swap(g_buffers, empty);
}

void UpdateReflectionProgress() {
  if (!StatusBarWindow) return;
  const uint32_t now = GetTickCount();
  // The first call of a pass gets through whatever the clock says, because RenderReflections
  // lowers g_progressShown. After that the interval holds the rate down for callers that report
  // often.
  if (g_progressShown && now - g_lastProgress <= kProgressInterval) return;
  g_progressShown = true;
  g_lastProgress = now;
  const uint8_t active = ReflectionPassActive;
  // The flag is down only while the text is shown, then returns to the value it had, not simply to
  // 1.
  ReflectionPassActive = 0;
  if (CurrentView3DProfile().reflectionStatusText) ShowAnimatedStatusText(LookupUiText(kApplyingText));
  ReflectionPassActive = active;
  if (g_busy.on) {
    g_busy.tick = now;
    char name[16];
    std::snprintf(name, sizeof name, "BUSY%d", g_busy.frame + 1);
    if (HCURSOR cursor = FindProgramCursor(name)) SetCursor(cursor);
    // Runs through BUSY1 to BUSY15 and starts over; a cursor that is not found leaves the current
    // one but still uses up its turn.
    g_busy.frame = g_busy.frame >= kBusyFrames - 1 ? 0 : g_busy.frame + 1;
  }
}

// Clears depth and stencil but not colour. Both depth images go through this same camera, which is
// what makes them comparable pixel by pixel.
void SetupMirrorViewFrame() {
  DesignSettings* s = ActiveSettings();
  if (!s || !View3DWindow) return;
  CurrentFieldOfView = FieldOfViewOf(s);
  RECT rc{0, 0, 0, 0};
  GetClientRect(View3DWindow, &rc);
  // A height of at least 1 keeps the aspect ratio below from dividing by zero.
  const int width = rc.right - rc.left, height = rc.bottom - rc.top > 0 ? rc.bottom - rc.top : 1;
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glShadeModel(GL_SMOOTH);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DITHER);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(CurrentFieldOfView, double(width) / height, 1.0, 40000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  ApplyPerspectiveCamera(s);
  ComputeCutawayRange();
  ComputeCutawayClipPlane();
  // GL transforms the plane by the modelview matrix current at this call, so the camera must
  // already be applied.
  glClipPlane(GL_CLIP_PLANE0, CutawayClipPlane);
  glClear(GL_STENCIL_BUFFER_BIT);
  StencilRefCounter = 2;
}

void DrawSceneForMirror(bool withTerrain) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  Render3DBusy = 1;
  SetupMirrorViewFrame();
  const int16_t style = s->RenderStyle;
  s->RenderStyle = kStyleMirrorDepth;
  if (s->cutawayPosition != 0) glEnable(GL_CLIP_PLANE0);
  DrawRenderItemsFinal(RenderItemList);
  // Off before the terrain, which is therefore drawn uncut.
  glDisable(GL_CLIP_PLANE0);
  if (withTerrain) DrawTerrainSurface();
  Render3DBusy = 0;
  if (RenderInterrupted) {
    glFlush();
    ResetStatusBars();
    SetStatusBarText(LookupUiText("Rendering Interrupted"));
  }
  s->RenderStyle = style;
}

bool RenderMirrorReflection(ObjectRecord* mirror, MeshPart* part, float a, float m) {
  DesignSettings* s = ActiveSettings();
  if (!s) return false;
  MirrorObject = mirror;
  MirrorPart = part;
  MirrorPlane = m;
  // Tested before anything is allocated or drawn, so a mirror seen from below costs nothing.
  if (!CameraAboveMirror(s, m)) return false;

  Buffers& b = g_buffers;
  const bool haveDepths = !b.mirrorDepth.empty() || (TryAllocate(b.mirrorDepth, b.Elements()));
  const bool haveScene = !b.sceneDepth.empty() || (TryAllocate(b.sceneDepth, b.Elements()));
  const uint8_t finalRequested = FinalRenderRunning;
  // The depth drawings are not final frames. The flag returns before the mirrored frame, where
  // RenderAntialiasedFrame reads it to choose between accumulation passes and a plain frame.
  FinalRenderRunning = 0;
  UpdateReflectionProgress();
  {
    const PassFlagScope pass(MirrorOnlyDepthPass);
    // With the colour mask closed, only depth and stencil change and the frame's colours survive.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawSceneForMirror(false);
  }
  if (haveDepths) ReadDepth(b.mirrorDepth);
  UpdateReflectionProgress();
  {
    const PassFlagScope pass(SceneWithoutMirrorPass);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawSceneForMirror(true);
  }
  if (haveScene) ReadDepth(b.sceneDepth);
  FinalRenderRunning = finalRequested;
  if (!MirrorVisible()) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return false;
  }

  const float brightness = s->AmbientBrightness;
  const float position = s->cutawayPosition;
  const int16_t direction = s->cutawayMode;
  s->AmbientBrightness = kMirrorBrightness;
  // Any position other than 0 makes EnableCutaway switch the clip plane on. The design's own
  // cut-away is set aside with its mode and returns after the render; no return may come in
  // between, or the design would keep these values.
  s->cutawayPosition = 1;
  s->cutawayMode = 4;
  // Must be open before the render, since clearing and drawing colours both obey the mask.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Keeps RenderAntialiasedFrame from presenting the mirrored frame in the window, and from using
  // the item lists kept for ordinary frames.
  MirrorRenderActive = 1;
  g_frameDrawnOver = true;
  UpdateReflectionProgress();
  RenderAntialiasedFrame();
  UpdateReflectionProgress();
  s->cutawayPosition = position;
  s->cutawayMode = direction;
  MirrorRenderActive = 0;
  s->AmbientBrightness = brightness;

  const bool haveReflection = !b.reflection.empty() || TryAllocate(b.reflection, 3 * b.Elements());
  if (haveReflection) {
    std::fill(b.reflection.begin(), b.reflection.end(), uint8_t(0));
    ReadColour(b.reflection);
  }
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // After Escape the mirrored frame may be half drawn, so it is not blended. RenderReflections
  // still puts the saved frame back, because g_frameDrawnOver is set.
  if (!haveReflection || b.saved.empty() || RenderInterrupted) return false;
  BlendIntoSaved(a);
  return true;
}

bool RenderObjectReflections(ObjectRecord* o) {
  DesignSettings* s = ActiveSettings();
  // Asked before every object: a program whose mirrored frames draw in one plain pass polls
  // nowhere else while the mirrors are drawn.
  if (!s || !o || RenderInterrupted || CheckRenderEscape()) return false;
  MirrorObject = nullptr;
  MirrorPart = nullptr;
  bool any = false;
  if (MeshHeader* mesh = o->kind == ObjectKind::Group ? GetMesh(o) : nullptr) {
    for (MeshPart* part = mesh->firstPart; part && !RenderInterrupted; part = part->next) {
      MirrorSpec spec;
      // The |= does not short-circuit, so later parts are still drawn after one has succeeded;
      // writing any = any || ... would stop at the first mirror.
      if (MeshPartMirror(o, part, s, &spec)) any |= RenderMirrorReflection(o, part, spec.blend, spec.plane);
    }
  } else {
    MirrorSpec spec;
    if (ObjectMirror(o, s, &spec)) any |= RenderMirrorReflection(o, nullptr, spec.blend, spec.plane);
  }
  for (ObjectRecord* child = o->firstChild; child && !RenderInterrupted; child = child->next)
    any |= RenderObjectReflections(child);
  return any;
}

bool RenderReflections() {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !ViewFrameWindow || !View3DWindow || !RenderItemList) return false;
  if (RenderInterrupted) return false;
  // Without a mirror there is nothing to do, and the status bar keeps what the render put there
  // (the light and shadow render's time).
  if (!DesignHasMirrors(s)) return true;
  const uint32_t start = GetTickCount();
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const View3DProfile& profile = CurrentView3DProfile();
  if (profile.reflectionStatusText) ShowAnimatedStatusText(LookupUiText(kApplyingText));
  ReflectionPassActive = 1;
  // The earlier routine is kept and put back at the end, so ProgressTick is not called once the
  // pass is over.
  void (*const previousTick)() = ReflectionProgressRoutine;
  ReflectionProgressRoutine = ProgressTick;
  g_busy = Busy{};
  g_busy.on = true;
  g_progressShown = false;
  g_frameDrawnOver = false;
  // Taken before the change below and before RenderAntialiasedFrame, which also writes a
  // normalised count into the setting. A design at 15 passes renders its mirrors with 4 and has 15
  // again afterwards.
  const int32_t passes = s->finalQualityLevel;
  const uint8_t finalRequested = FinalRenderRunning;
  // The mirrored frames in one plain pass, or in fewer final passes than the frame's.
  if (profile.mirrorFramesOnePass) FinalRenderRunning = 0;
  else s->finalQualityLevel = MirroredPassCount(passes);

  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // A viewport without area leaves the saved image empty, and MirrorVisible then finds no pixel to
  // compare, so no mirrored frame is drawn.
  g_buffers.width = viewport[2] > 0 ? viewport[2] : 0;
  g_buffers.height = viewport[3] > 0 ? viewport[3] : 0;
  if (g_buffers.width > 0 && g_buffers.height > 0 && TryAllocate(g_buffers.saved, 3 * g_buffers.Elements()))
    ReadColour(g_buffers.saved);

  bool any = false;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor && !RenderInterrupted; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o && !RenderInterrupted; o = o->next) any |= RenderObjectReflections(o);
  MirrorObject = nullptr;
  MirrorPart = nullptr;
  if (any || g_frameDrawnOver) DrawSavedFrameBack();

  FinalRenderRunning = finalRequested;
  s->finalQualityLevel = passes;
  FreeReflectionBuffers();
  // The last mirror may have left the colour mask closed; the next frame could not draw its
  // colours if it stayed so.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  ReflectionPassActive = 0;
  ReflectionProgressRoutine = previousTick;
  g_busy.on = false;
  SetCursor(previous);
  ClearStatusBar();
  // Reached after Escape too, so a stopped pass also records its time and returns true; callers
  // learn of the stop from RenderInterrupted.
  WriteTiming(start);
  return true;
}
