#include "view3d/render_frame.h"

#include "core/program/profile/view3d.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdlib>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "platform/gl/gl.h"
#include "view3d/final_render_services.h"
#include "view3d/terrain_surface.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"

GLUquadric* RenderQuadric = nullptr;
uint8_t QuickRedraw = 0;
uint8_t SkyEnabled = 1;
uint8_t RenderInterrupted = 0;
uint8_t RenderCancelled = 0;
uint8_t RenderWithoutEscape = 0;
uint8_t FirstAccumulationPass = 0;
uint8_t Render3DBusy = 0;
uint8_t PhotoRenderActive = 0;
uint8_t ReflectionPassActive = 0;
uint8_t MirrorRenderActive = 0;
uint8_t LightPassActive = 0;
uint8_t DimAmbientBoost = 0;
uint8_t SteepSun = 0;
uint8_t SceneWithoutMirrorPass = 0;
float MirrorPlane = 0.0f;
uint8_t ReflectionsRequested = 0;
uint8_t CompilingLightScene = 0;
uint8_t SkipTranslucentItems = 0;
uint8_t PlainWhitePass = 0;
float CurrentFieldOfView = 60.0f;

namespace {

constexpr double kPi = 3.14159265358979323846;
double Radians(double degrees) { return degrees * kPi / 180.0; }

// The sub-pixel tables of the accumulation-buffer anti-aliasing of the OpenGL Programming Guide.
constexpr JitterOffset kJitter4[] = {
    {-0.208147, 0.353730}, {0.203849, -0.353780}, {-0.292626, -0.149945}, {0.296924, 0.149994}};
constexpr JitterOffset kJitter8[] = {
    {-0.334818, 0.435331}, {0.286438, -0.393495}, {0.459462, 0.141540},  {-0.414498, -0.192829},
    {-0.183790, 0.082102}, {-0.079263, -0.317383}, {0.102254, 0.299133}, {0.164216, -0.054399}};
constexpr JitterOffset kJitter15[] = {
    {0.285561, 0.188437},   {0.360176, -0.065688},  {-0.111751, 0.275019}, {-0.055918, -0.215197},
    {-0.080231, -0.470965}, {0.138721, 0.409168},   {0.384120, 0.458500},  {-0.454968, 0.134088},
    {0.179271, -0.331196},  {-0.307049, -0.364927}, {0.105354, -0.010099}, {-0.154180, 0.021794},
    {-0.370135, -0.116425}, {0.451636, -0.300013},  {-0.370610, 0.387504}};
constexpr JitterOffset kJitter24[] = {
    {0.030245, 0.136384},   {0.018865, -0.348867},  {-0.350114, -0.472309}, {0.222181, 0.149524},
    {-0.393670, -0.266873}, {0.404568, 0.230436},   {0.098381, 0.465337},   {0.462671, 0.442116},
    {0.400373, -0.212720},  {-0.409988, 0.263345},  {-0.115878, -0.001981}, {0.348425, -0.009237},
    {-0.464016, 0.066467},  {-0.138674, -0.468006}, {0.144932, -0.022780},  {-0.250195, 0.150161},
    {-0.181400, -0.264219}, {0.196097, -0.234139},  {-0.311082, -0.078815}, {0.268379, 0.366778},
    {-0.040601, 0.327109},  {-0.234392, 0.354659},  {-0.003102, -0.154402}, {0.297997, -0.417965}};

}  // namespace

float FieldOfViewOf(const DesignSettings* s) { return FieldOfViewOfMode(s, CameraMode(s)); }

float FieldOfViewOfMode(const DesignSettings* s, int16_t mode) {
  const View3DProfile& profile = CurrentView3DProfile();
  if (profile.flyAroundFieldOfView && profile.walkFieldOfView)
    return mode == kFlyAroundCamera ? *profile.flyAroundFieldOfView : *profile.walkFieldOfView;
  return mode == kWalkCamera ? WalkFieldOfView(s) : OtherFieldOfView(s);
}

namespace {

// How far from the point it looks at (`at`, in the view's coordinates) a camera turned as the
// view's camera turns (`pitch` about the x axis after `turn` about the y axis, degrees) stands
// for every corner of the box (low x, y, z, then high x, y, z) to lie inside its field of view,
// up and down and across at `aspect`, with a tenth of the field to spare at each edge.
double FitDistance(const double* box, const double* at, double pitch, double turn, double fieldOfView,
                   double aspect) {
  const double up = std::tan(Radians(std::clamp(fieldOfView, 1.0, 170.0)) / 2.0) * 0.9;
  const double across = up * aspect;
  const double ct = std::cos(Radians(turn)), st = std::sin(Radians(turn));
  const double cp = std::cos(Radians(pitch)), sp = std::sin(Radians(pitch));
  double distance = 1.0;
  for (double cx : {box[0], box[3]})
    for (double cy : {box[1], box[4]})
      for (double cz : {box[2], box[5]}) {
        const double x = cx - at[0], y = cy - at[1], z = cz - at[2];
        // The corner in the camera's axes: right, up and towards the camera.
        const double right = x * ct + z * st, turnedZ = -x * st + z * ct;
        const double high = y * cp - turnedZ * sp, toward = y * sp + turnedZ * cp;
        distance = std::max({distance, toward + std::fabs(right) / across, toward + std::fabs(high) / up});
      }
  return distance;
}

// The box of every vertex of the render items, in the view's coordinates (a stored height is
// drawn negated). False when there is none.
bool RenderItemsBox(double* box) {
  box[0] = box[1] = box[2] = HUGE_VAL;
  box[3] = box[4] = box[5] = -HUGE_VAL;
  for (const RenderItem* item = RenderItemList; item; item = item->next)
    for (const RenderFace* face = item->faces; face; face = face->next)
      for (int32_t k = 0; face->vertices && k < face->count; ++k) {
        const OutlineVertex& v = face->vertices[k];
        const double p[3] = {v.x, -v.y, v.z};
        for (int i = 0; i < 3; ++i) {
          box[i] = std::min(box[i], p[i]);
          box[i + 3] = std::max(box[i + 3], p[i]);
        }
      }
  return box[0] <= box[3];
}

}  // namespace

bool FrameCamerasOnDesign(DesignSettings* s, double aspect) {
  double box[6];
  if (!s || !RenderItemsBox(box)) return false;
  if (!(aspect > 0.0)) aspect = 1.0;
  // The fly-around and the aerial view circle the middle of the design on the ground.
  const double ground[3] = {(box[0] + box[3]) / 2.0, 0.0, (box[2] + box[5]) / 2.0};
  s->orbitCentre[0] = static_cast<float>(ground[0]);
  s->orbitCentre[1] = static_cast<float>(ground[2]);
  const double fly = FitDistance(box, ground, s->flyPitch, s->flyHeading + 90.0,
                                 FieldOfViewOfMode(s, kFlyAroundCamera), aspect);
  s->flyDistance = static_cast<float>(std::min(kFramedDistanceLimit, fly));
  const double aerial = FitDistance(box, ground, 90.0, s->aerialHeading + 90.0,
                                    FieldOfViewOfMode(s, kAerialCamera), aspect);
  s->aerialDistance = static_cast<float>(std::min(kFramedDistanceLimit, aerial));
  // The walker looks level along its heading at the middle of the design, at its eye height.
  const double eye[3] = {ground[0], s->eyeElevation, ground[2]};
  const double walk = std::min(kFramedDistanceLimit, FitDistance(box, eye, 0.0, -s->walkHeading,
                                                                 FieldOfViewOfMode(s, kWalkCamera), aspect));
  const double heading = Radians(s->walkHeading);
  s->walkViewerX = static_cast<float>(eye[0] + walk * std::sin(heading));
  s->walkViewerZ = static_cast<float>(eye[2] + walk * std::cos(heading));
  return true;
}

int32_t NormalisedPassCount(int32_t stored) {
  if (stored == 0) return 8;
  // A program that offers 1 and 2 passes keeps them (the 8-sample table's first entries) and
  // takes any count it does not offer as 8.
  if (!CurrentView3DProfile().passCountsToTables) {
    for (int32_t offered : {1, 2, 4, 8, 15, 24})
      if (stored == offered) return stored;
    return 8;
  }
  static constexpr int32_t kCounts[] = {4, 8, 15, 24};
  int32_t best = kCounts[0];
  for (int32_t count : kCounts) {
    if (std::llabs(static_cast<long long>(stored) - count) < std::llabs(static_cast<long long>(stored) - best))
      best = count;
  }
  return best;
}

int32_t SoftShadowSampleCount(int32_t passes) {
  switch (passes) {
    case 4: return 2;
    case 8: return 3;
    case 15: return 4;
    case 24: return 8;
    default: return 4;
  }
}

JitterOffset SoftShadowSampleJitter(int32_t samples, int32_t sample) {
  static constexpr JitterOffset kJitter2[] = {{0.246490, 0.249999}, {-0.246490, -0.249999}};
  static constexpr JitterOffset kJitter3[] = {{-0.373411, -0.250550}, {0.256263, 0.368119}, {0.117148, -0.117570}};
  if (sample < 0 || sample >= samples) return JitterOffset{0, 0};
  switch (samples) {
    case 2: return kJitter2[sample];
    case 3: return kJitter3[sample];
    case 4: return kJitter4[sample];
    case 8: return kJitter8[sample];
    default: return JitterOffset{0, 0};
  }
}

JitterOffset JitterForPass(int32_t passes, int32_t pass) {
  const JitterOffset* table = kJitter8;
  switch (NormalisedPassCount(passes)) {
    case 4: table = kJitter4; break;
    case 15: table = kJitter15; break;
    case 24: table = kJitter24; break;
    default: break;
  }
  const int32_t n = NormalisedPassCount(passes);
  if (pass < 0 || pass >= n) return JitterOffset{0, 0};
  return table[pass];
}

ParallelWindow ParallelViewWindow(int16_t view) {
  float box[6] = {kExtentUnset, kExtentUnset, kExtentUnset, -kExtentUnset, -kExtentUnset, -kExtentUnset};
  if (ActiveDesign) AccumulateLevelBuiltExtents(ActiveDesign->firstFloor, false, box);
  const bool grew = box[0] != kExtentUnset || box[1] != kExtentUnset || box[2] != kExtentUnset ||
                    box[3] != -kExtentUnset || box[4] != -kExtentUnset || box[5] != -kExtentUnset;
  if (!grew || box[3] < box[0] || box[4] < box[1] || box[5] < box[2])
    return ParallelWindow{-kEmptyParallelHalfSpan, kEmptyParallelHalfSpan, 0.0};
  const double minY = box[0], minX = box[1], minZ = box[2], maxY = box[3], maxX = box[4], maxZ = box[5];
  ParallelWindow w{};
  switch (view) {
    case 2: w.left = minZ; w.right = maxZ; break;
    case 3: w.left = -maxX; w.right = -minX; break;
    case 4: w.left = -maxZ; w.right = -minZ; break;
    default: w.left = minX; w.right = maxX; break;
  }
  // A design only a line wide along the view still gets a window.
  if (w.right - w.left < 1.0) {
    const double centre = (w.left + w.right) / 2.0;
    w.left = centre - kEmptyParallelHalfSpan;
    w.right = centre + kEmptyParallelHalfSpan;
  }
  w.shift = -(maxY - minY) / 2.0;
  return w;
}

void ApplyParallelCamera(DesignSettings* s, const ParallelWindow& window) {
  static constexpr double kTurns[] = {0.0, 270.0, 180.0, 90.0};
  const int16_t view = s->orthographicView;
  glRotated(kTurns[(view >= 1 && view <= 4 ? view : 1) - 1], 0.0, -1.0, 0.0);
  glTranslated(0.0, window.shift, 0.0);
  if (!(s->viewValue3D > 0.0f)) s->viewValue3D = 1.0f;
  if (s->viewValue3D != 1.0f) glScaled(s->viewValue3D, s->viewValue3D, s->viewValue3D);
}

void RecomputeEyeHeight(DesignSettings* s, const LayerRecord* floor) {
  if (!s || !floor) return;
  s->eyeElevation =
      DesignToPlanPoints(LayerElevation(floor), s, 0) + DesignToPlanPoints(floor->floorHeight, s, 0) * 0.5f;
}

bool FrameWalkCameraOnDesign(DesignSettings* s, const LayerRecord* workingFloor) {
  if (!s || !ActiveDesign) return false;
  // The plan box of what the view shows, and its heights. The model's points measure height
  // towards -y, a roof's from the top of the walls it stands on, and a wall's height is not in its
  // points at all: so each floor that holds something reaches up to its ceiling and above it by
  // the highest of its points.
  float plan[6];
  ResetBox(plan);
  double top = 0, bottom = 0;
  bool any = false;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next) {
    if (!floor->shown) continue;
    float box[6];
    ResetBox(box);
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (o->kind != ObjectKind::AnimationPath) AccumulateObjectBuiltExtents(o, false, box);
    if (IsBoxUnset(box) || box[3] < box[0]) continue;
    const double base = DesignToPlanPoints(LayerElevation(floor), s, 0);
    const double ceiling = base + DesignToPlanPoints(floor->floorHeight, s, 0);
    const double high = ceiling + std::max(0.0f, -box[0]), low = std::min(base, base - box[3]);
    top = any ? std::max(top, high) : high;
    bottom = any ? std::min(bottom, low) : low;
    any = true;
    for (int i : {1, 2}) plan[i] = std::min(plan[i], box[i]), plan[i + 3] = std::max(plan[i + 3], box[i + 3]);
  }
  if (!any || plan[4] < plan[1] || plan[5] < plan[2]) return false;
  RecomputeEyeHeight(s, workingFloor);
  // The nearest face is the widest in the picture: the distance to it takes the half width and
  // the reach above and below the eye within half the (vertical) field of view, with a margin.
  const double reach = std::tan(Radians(FieldOfViewOf(s) / 2.0));
  const double halfWidth = (plan[4] - plan[1]) / 2.0;
  const double above = top - s->eyeElevation, below = s->eyeElevation - bottom;
  const double distance = 1.15 * std::max({halfWidth, above, below, 12.0}) / (reach > 0.01 ? reach : 0.01);
  s->walkViewerX = (plan[1] + plan[4]) / 2.0f;
  s->walkViewerZ = static_cast<float>(plan[5] + distance);
  s->walkHeading = 0;
  s->walkPitch = 0;
  return true;
}

void ApplyPerspectiveCamera(const DesignSettings* s) {
  if (CameraMode(s) == 1) {
    glRotated(ArrowKeyNavigation(s) ? s->walkPitch : 0.0, 1.0, 0.0, 0.0);
    glRotated(s->walkHeading, 0.0, -1.0, 0.0);
    glTranslated(-s->walkViewerX, -s->eyeElevation, -s->walkViewerZ);
    return;
  }
  const bool aerial = CameraMode(s) == kAerialCamera;
  const double p = aerial ? 90.0 : s->flyPitch;
  const double h = aerial ? s->aerialHeading : s->flyHeading;
  const double r = aerial ? s->aerialDistance : s->flyDistance;
  const double a = r * std::cos(Radians(p));
  const double v = -r * std::sin(Radians(p));
  glRotated(p, 1.0, 0.0, 0.0);
  glRotated(h + 90.0, 0.0, 1.0, 0.0);
  glTranslated(a * std::cos(Radians(h)), v, a * std::sin(Radians(h)));
  const auto orbitHeight = CurrentView3DProfile().orbitHeightStep;
  glTranslated(-s->orbitCentre[0], orbitHeight ? -orbitHeight() : 0.0, -s->orbitCentre[1]);
}

void DrawInRenderStyle(int16_t style, void (*draw)()) {
  if (style == kStyleWireframe) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    draw();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    return;
  }
  if (style == kStyleLucidra) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    draw();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    return;
  }
  draw();
}

void SetupRenderFrameCamera(double, double, double jitterX, double jitterY, double) {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s) return;
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double width = viewport[2] > 0 ? viewport[2] : 1, height = viewport[3] > 0 ? viewport[3] : 1;
  const bool parallel = s->orthographicView >= 1 && s->orthographicView <= 4;
  if (parallel) {
    const ParallelWindow window = ParallelViewWindow(s->orthographicView);
    const double half = (window.right - window.left) / 2.0;
    // The jitter moves the window by its fraction of one pixel of the window's own scale.
    const double pixel = (window.right - window.left) / width;
    const double dx = -jitterX * pixel, dy = -jitterY * pixel;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(window.left + dx, window.right + dx, -half * height / width + dy, half * height / width + dy, -30000.0,
            30000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    ApplyParallelCamera(s, window);
  } else {
    glMatrixMode(GL_MODELVIEW);
    ApplyPerspectiveCamera(s);
  }
  if (ReflectionPassActive) return;
  const int16_t style = s->RenderStyle;
  if (parallel || (Hide3DMask(s) & kHideTerrain)) {
    if (Hide3DMask(s) & kHideTerrain) DrawInRenderStyle(style, DrawTerrainSurface);
    return;
  }
  if (LucidraOn(s)) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (style != kStyleLucidra) {
    glDisable(GL_STENCIL_TEST);
    DrawGroundSkirt();
  }
  DrawInRenderStyle(style, DrawTerrainSurface);
  glDisable(GL_BLEND);
}
