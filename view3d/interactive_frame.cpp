/*
 * Draws the quick 3D view: it clears the buffers, lays down sky and ground, sets projection and
 * camera, and draws the scene's items in the current style. SetupNavigationFrame fixes the field
 * of view, aspect ratio and clear colour and drops the display lists, so it has to run before the
 * per-frame calls. The first frame records the projection in CameraList and later frames replay
 * it, so a new window size or elevation zoom shows only after the list is deleted. The ground's
 * passes change the render style in the shared settings for a while and put it back.
 */
#include "view3d/interactive_frame.h"

#include <algorithm>

#include "core/program/profile/view3d.h"

#include <cmath>

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/outline.h"
#include "platform/gl/gl.h"
#include "view3d/compiled_scene.h"
#include "view3d/cutaway_plane.h"
#include "view3d/environment_lists.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"
#include "view3d/terrain_surface.h"

float FieldOfView = 60.0f;
float ViewAspect = 1.0f;
// 0 means not recorded; the next DrawNavigationEnvironment then records it.
uint32_t CameraList = 0;

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// The styles drawn as lines over a plain background (the wireframe only where the program has
// frames of its own for it).
bool LineStyle(const DesignSettings* s) {
  return (s->RenderStyle == kStyleWireframe && CurrentView3DProfile().wireframeFrames) ||
         s->RenderStyle == kStyleLucidra;
}

// Wireframe frames run without the depth test, so lines behind others stay visible. The test is
// switched on explicitly otherwise, since GL keeps the state of the frame before.
void DepthTestByStyle(const DesignSettings* s) {
  if (s->RenderStyle == kStyleWireframe && CurrentView3DProfile().wireframeFrames) glDisable(GL_DEPTH_TEST);
  else glEnable(GL_DEPTH_TEST);
}

// The client size of the 3D window, height at least 1.
bool ClientSize(int* width, int* height) {
  // Callers preset both sizes, since nothing is written here when no GL window is current.
  HWND window = GlCurrentWindow();
  if (!window || !GetGLWindowSize(window, width, height)) return false;
  // ViewAspect divides by the height, so a window of height 0 has to count as 1.
  if (*height <= 0) *height = 1;
  if (*width < 0) *width = 0;
  return true;
}

void SetViewport() {
  int w = 0, h = 1;
  if (!ClientSize(&w, &h)) return;
  glViewport(0, 0, w, h);
}

// Projection identity, the pick region during a pick, the perspective of the field of view.
void PerspectiveProjection(const DesignSettings* s) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (PickPassActive) {
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL counts rows from the bottom and the pick point from the top: in a viewport 32 high, y = 5
    // becomes 27. The pick matrix must be multiplied in before the perspective to narrow it to
    // these 2 x 2 pixels.
    gluPickMatrix(PickPointX, viewport[3] - PickPointY, 2.0, 2.0, viewport);
  }
  gluPerspective(FieldOfView, ViewAspect, 1.0, 40000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  DepthTestByStyle(s);
}

// The fixed transform of an elevation view from side v (1 to 4) over the design's built objects.
void ElevationProjection(DesignSettings* s, int16_t v) {
  // The lows come first, then the highs, each as height, left-right, top-bottom. The box starts
  // inside out, so an untouched one shows that no object was found.
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  if (ActiveDesign) AccumulateLevelBuiltExtents(ActiveDesign->firstFloor, false, box);
  bool changed = box[0] != 32000 || box[1] != 32000 || box[2] != 32000 || box[3] != -32000 ||
                 box[4] != -32000 || box[5] != -32000;
  // Nothing shown: the design's plan extents, at the ground.
  if (!changed && CurrentView3DProfile().elevationOfNothingOverPlan) {
    box[0] = box[3] = 0;
    box[1] = s->planLeft, box[2] = s->planTop, box[4] = s->planRight, box[5] = s->planBottom;
    changed = true;
  }
  double left = -1, right = 1, ty = 0;
  if (changed) {
    // Sides 3 and 4 see the spans of 1 and 2 from behind, so these are negated and their ends
    // swapped: 100 to 300 becomes -300 to -100.
    switch (v) {
      case 1: left = box[1], right = box[4]; break;
      case 2: left = box[2], right = box[5]; break;
      case 3: left = -box[4], right = -box[1]; break;
      default: left = -box[5], right = -box[2]; break;
    }
    // Half the height, downwards: objects from 0 to 200 give -100, which puts their middle at the
    // window's centre.
    ty = -(box[3] - box[0]) / 2.0;
  }
  // An empty design, or one without width, still gets a window of some size.
  double half = std::fabs(right - left) / 2.0;
  if (half < 1.0) {
    // For example, left = right = 50 becomes 49 to 51.
    const double centre = (left + right) / 2.0;
    half = 1.0;
    left = centre - half;
    right = centre + half;
  }
  int w = 1, h = 1;
  ClientSize(&w, &h);
  if (w <= 0) w = 1;
  // Keeps one scale in both directions: a half width of 200 in a 160 x 100 window gives 100 / 160
  // * 200 = 125.
  const double vertical = double(h) / double(w) * half;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, -vertical, vertical, -30000.0, 30000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  DepthTestByStyle(s);
  // Indexed by side; entry 0 is a filler, as the caller passes 1 to 4.
  static const float kTurn[5] = {0, 0, 270, 180, 90};
  // GL applies the last call first: a vertex is scaled, then shifted by ty, then turned to the
  // side.
  glRotatef(kTurn[v], 0, -1, 0);
  glTranslatef(0, float(ty), 0);
  // Written as a negation so that NaN is caught together with zero and negative values. The 1 is
  // stored back in the settings.
  if (!(s->viewValue3D > 0.0f)) s->viewValue3D = 1.0f;
  if (s->viewValue3D != 1.0f) glScalef(s->viewValue3D, s->viewValue3D, s->viewValue3D);
}

// The polar steps are chained: the first resolves the distance by the pitch, and its result `a` is
// the radius that the second resolves by the heading. The last translation brings orbitCentre to
// the origin before the rest applies.
void OrbitCamera(float pitch, float heading, float distance, const DesignSettings* s) {
  float a = 0, b = 0, c = 0, e = 0;
  OffsetByPolar(float(pitch * kDegreesToRadians), distance, &a, &b);
  OffsetByPolar(float(-heading * kDegreesToRadians), a, &c, &e);
  glRotatef(pitch, 1, 0, 0);
  glRotatef(heading + 90.0f, 0, 1, 0);
  glTranslatef(c, b, e);
  const auto orbitHeight = CurrentView3DProfile().orbitHeightStep;
  glTranslatef(-s->orbitCentre[0], orbitHeight ? -orbitHeight() : 0.0f, -s->orbitCentre[1]);
}

void Camera(const DesignSettings* s) {
  const View3DProfile& profile = CurrentView3DProfile();
  int16_t mode = CameraMode(s);
  // Without an aerial camera every mode but walking becomes the fly-around one.
  if (!profile.aerialCamera && mode != kWalkCamera) mode = kFlyAroundCamera;
  switch (mode) {
    case kWalkCamera:
      // A tilt given by the profile wins; otherwise walkPitch counts only with arrow-key
      // navigation, and the view is level without it.
      glRotatef(profile.walkViewTilt ? *profile.walkViewTilt : (ArrowKeyNavigation(s) ? s->walkPitch : 0.0f), 1, 0, 0);
      glRotatef(s->walkHeading, 0, -1, 0);
      glTranslatef(-s->walkViewerX, -s->eyeElevation, -s->walkViewerZ);
      break;
    case kFlyAroundCamera:
      OrbitCamera(s->flyPitch, s->flyHeading, s->flyDistance, s);
      break;
    default:
      OrbitCamera(90.0f, s->aerialHeading, s->aerialDistance, s);
      break;
  }
}

void SendColour(const RGB16& c, uint8_t alpha) {
  // 257 maps 16 bits onto 8 exactly at both ends: 65535 / 257 = 255, and 0x4040 / 257 = 0x40.
  glColor4ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257), alpha);
}

// The Lucidra fill: 87 % of the way from the first single-colour-style colour to the second.
RGB16 LucidraFill(const DesignSettings* s) {
  const RGB16& a = SingleColourStyleColour1(s);
  const RGB16& b = SingleColourStyleColour2(s);
  // From 0 to 65535 this gives 57015.45, cut to 57015, which SendColour turns into 221.
  auto mix = [](uint16_t x, uint16_t y) { return uint16_t(int32_t(x + (int32_t(y) - int32_t(x)) * 0.87)); };
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

// The ground of the frame by speed and style.
void DrawGround(DesignSettings* s, const RenderItem* sceneAfter) {
  const int16_t style = s->RenderStyle;
  if (NavigationSpeed(s) == 6 && !PickPassActive && !(Hide3DMask(s) & kHideTerrain)) {
    DepthTestByStyle(s);
    if (style == kStyleWireframe) {
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      DrawTerrainSurface();
    } else if (style == kStyleLucidra) {
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      // The shared style tells the terrain drawing which pass it is in, lines first and then fill.
      // It must be restored before leaving this branch, or the design would stay in the fill
      // style.
      s->RenderStyle = kStyleSingleColourLines;
      DrawTerrainSurface();
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      s->RenderStyle = kStyleSingleColourFill;
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pushes the fill back a little in depth, so that the lines drawn at the same place stay
      // visible.
      glPolygonOffset(1, 1);
      DrawTerrainSurface();
      glDisable(GL_POLYGON_OFFSET_FILL);
      s->RenderStyle = style;
    } else {
      CompileGroundSkirtList(sceneAfter);
      CompileTerrainList();
    }
    return;
  }
  // Stands after the speed 6 branch, so an elevation view still gets its terrain at that speed.
  if (ElevationView(s) != 0) return;
  if (style == kStyleWireframe) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    SendColour(WireframeTerrainColour(s), ColourAlpha3D(s));
    CompileTerrainList();
  } else if (style == kStyleLucidra) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    s->RenderStyle = kStyleSingleColourLines;
    SendColour(SingleColourStyleColour1(s), ColourAlpha3D(s));
    CompileTerrainList();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    s->RenderStyle = kStyleSingleColourFill;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    SendColour(SingleColourStyleColour2(s), ColourAlpha3D(s));
    CompileTerrainList();
    glDisable(GL_POLYGON_OFFSET_FILL);
    s->RenderStyle = style;
  } else {
    CompileGroundSkirtList(sceneAfter);
    CompileTerrainList();
  }
}

}  // namespace

void NavigationClearColour(const DesignSettings* s, float rgb[3]) {
  const View3DProfile& profile = CurrentView3DProfile();
  if (profile.fixedViewBackground) {
    std::copy(profile.viewBackground, profile.viewBackground + 3, rgb);
    return;
  }
  RGB16 c{0, 0, 0};
  // Black remains for the frames whose sky is drawn over the view. The wireframe colour comes last
  // and so overrides the other choices.
  if (LineStyle(s) || ElevationView(s) != 0) c = SingleColourStyleColour2(s);
  else if (NavigationSpeed(s) > 9 || (Hide3DMask(s) & kHideTextures)) c = s->skyColour;
  if (s->RenderStyle == kStyleWireframe && profile.wireframeFrames) c = s->WireBackgroundColor;
  rgb[0] = c.red / 65535.0f;
  rgb[1] = c.green / 65535.0f;
  rgb[2] = c.blue / 65535.0f;
}

void DeleteCameraList() {
  // Deleting needs a current context; without one only the number is forgotten, and the next frame
  // records a new list.
  if (CameraList && wglGetCurrentContext()) glDeleteLists(CameraList, 1);
  CameraList = 0;
}

void DeleteInteractiveLists() {
  DeleteSceneDisplayList();
  DeleteCameraList();
  DeleteSkyList();
  DeleteTerrainList();
  DeleteFlatGroundList();
  DeleteGroundSkirtList();
}

void SetupNavigationFrame() {
  DesignSettings* s = ActiveSettings();
  int w = 0, h = 1;
  if (!s || !ClientSize(&w, &h)) return;
  // NaN fails both comparisons below and so ends up as 60 too.
  const float fov = FieldOfViewOf(s);
  // A field of view read from a file may be anything; a perspective needs one inside (0, 180).
  FieldOfView = fov > 0.0f && fov < 180.0f ? fov : 60.0f;
  // The old lists hold the former projection and surroundings and would be replayed unchanged.
  DeleteInteractiveLists();
  glViewport(0, 0, w, h);
  ViewAspect = float(w) / float(h);
  float rgb[3];
  NavigationClearColour(s, rgb);
  glClearColor(rgb[0], rgb[1], rgb[2], 1.0f);
  glShadeModel(GL_FLAT);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  PerspectiveProjection(s);
  if (const auto step = CurrentView3DProfile().afterNavigationSetup) step();
}

void DrawNavigationEnvironment(DesignSettings* s, const RenderItem* sceneAfter) {
  if (!s) return;
  RenderNeededFlag = true;
  const bool lines = LineStyle(s);
  const int16_t speed = NavigationSpeed(s);
  const int16_t elevation = ElevationView(s);
  const bool terrain = CurrentView3DProfile().framesDrawTerrain;
  const bool customSky = s->skyMaterial >= 20000 && CurrentView3DProfile().customSkyClearsColour;
  const bool fullClear = !terrain || speed > 9 || lines || elevation != 0 || (Hide3DMask(s) & kHideTextures) ||
                         customSky;
  // The stencil buffer is cleared with the depth buffer: they share one buffer, and a clear of
  // the stencil alone would have to keep the depth values.
  glClear((fullClear ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Goes with the stencil clear above: the marks of the last frame are gone, so counting starts
  // again.
  StencilRefCounter = 2;
  if (speed < 10 && !lines && !PickPassActive && elevation == 0 && !(Hide3DMask(s) & kHideTextures))
    CompileSkyList();
  if (elevation != 0) SetViewport();
  if (CameraList) {
    glCallList(CameraList);
  } else {
    // glGenLists returns 0 on failure. The projection is then sent directly, and the next frame
    // tries again.
    CameraList = glGenLists(1);
    if (CameraList) glNewList(CameraList, GL_COMPILE_AND_EXECUTE);
    if (elevation >= 1 && elevation <= 4) ElevationProjection(s, elevation);
    else PerspectiveProjection(s);
    if (CameraList) glEndList();
  }
  // Kept out of the list because the viewpoint moves between frames. Elevation views have their
  // fixed transform in the list instead.
  if (elevation == 0) Camera(s);
  if (PickPassActive) glLoadName(kGroundPickName);
  ComputeCutawayRange();
  ComputeCutawayClipPlane();
  // GL transforms the plane by the modelview matrix of this moment, so the call has to follow
  // Camera.
  glClipPlane(GL_CLIP_PLANE0, CutawayClipPlane);
  if (LucidraOn(s)) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (terrain) DrawGround(s, sceneAfter);
  // The line styles may leave GL_LINE set, which would turn the next faces into outlines.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (LucidraOn(s)) glDisable(GL_BLEND);
}

void DrawRenderItemsInStyle(RenderItem* list) {
  const DesignSettings* s = ActiveSettings();
  if (!list || !s) return;
  if (CutawayOn(s)) glEnable(GL_CLIP_PLANE0);
  DepthTestByStyle(s);
  if (LucidraOn(s)) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (s->RenderStyle == kStyleWireframe && CurrentView3DProfile().wireframeFrames) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    DrawRenderItemsCompiled(list);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  } else if (s->RenderStyle == kStyleLucidra) {
    // The same items are drawn twice, as lines in the first colour and then as an offset fill in
    // the mixed one, so the outlines stay on top.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    SendColour(SingleColourStyleColour1(s), ColourAlpha3D(s));
    DrawRenderItemsCompiled(list);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    SendColour(LucidraFill(s), ColourAlpha3D(s));
    DrawRenderItemsCompiled(list);
    glDisable(GL_POLYGON_OFFSET_FILL);
  } else {
    DrawRenderItemsCompiled(list);
  }
  if (LucidraOn(s)) glDisable(GL_BLEND);
  glDisable(GL_CLIP_PLANE0);
}

void PresentViewFrame() {
  if (!GlCurrentWindow()) return;
  glFlush();
  SwapBuffers(wglGetCurrentDC());
}
