/*
 * Draws the 3D view with shadows from fixtures and the sun, in one pass or, for a final render, as
 * a weighted sum of jittered passes. RenderPhotoRealistic runs RenderLightPasses per pass: it
 * takes the camera's matrices, a base picture, an overbright picture and the depth, lets the sun
 * and fixtures raise one light value per pixel, then mixes the two pictures by that value. A light
 * is tested by drawing the scene's depth from its place and projecting camera pixels into that
 * view. The passes share g_render, whose empty buffers mean that step is skipped. Escape is polled
 * throughout and unwinds through early returns.
 */
#include "window3d/photo_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/preferences_store.h"
#include "core/program/program_identity.h"
#include "core/program/profile/view3d.h"
#include "core/text/units.h"
#include "files/topography_file.h"
#include "plan/symbol_sets.h"
#include "plan/plan_canvas.h"
#include "platform/base/clock.h"
#include "platform/base/ini.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/gl.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "services/vivascope_status_bar.h"
#include "view3d/compiled_scene.h"
#include "view3d/cutaway_plane.h"
#include "view3d/final_passes.h"
#include "view3d/final_render_services.h"
#include "view3d/jittered_frustum.h"
#include "view3d/light_fixtures.h"
#include "view3d/offset_vector.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/terrain_surface.h"
#include "window3d/frame_images.h"
#include "window3d/render_window.h"

// Steps shown so far and steps expected. CountLightPasses sets both at the start and again once
// the sun map's tile count is known; ShowRenderProgress advances the count and turns the ratio
// into the bar's width.
int32_t ProgressCount = 0;
int32_t ProgressTotal = 0;

namespace {

// One light's view of the scene, through the program's own step where it has one.
void LightShadowPass(DesignSettings* s, float elevation, float x, float z, float pitch, float heading, bool ortho,
                     float fov, int32_t falloffCount, float intensity, int16_t kind) {
  // A profile may supply its own step with the same arguments. The sun's tiles, the beams, the
  // ambient views and the wall lights come through here, so a replacement step takes over for them
  // all.
  if (const auto step = CurrentView3DProfile().lightShadowPassStep)
    step(s, elevation, x, z, pitch, heading, ortho, fov, falloffCount, intensity, kind);
  else
    RenderLightShadowPass(s, elevation, x, z, pitch, heading, ortho, fov, falloffCount, intensity, kind);
}

// The ambient brightness of the second picture, the upper end of the mix in ComposeLitChannel. A
// design whose own ambient brightness is under the limit below also gets DimAmbientBoost while
// that picture is drawn.
constexpr float kBrightBrightness = 2.5f;
constexpr float kDimBoostBelow = 1.2f;
constexpr int16_t kStyleDepthOnly = 11;
constexpr int16_t kSunKind = 1;
constexpr int16_t kAmbientKind = 79;
constexpr int16_t kWallLightKind = 83;
// A bit of Hide3DMask: when it is set RenderLightPasses leaves out the whole fixture walk, while
// the sun still lights the picture.
constexpr int32_t kFixturesTakeNoPart = 0x80;
constexpr float kSunElevation = 1000.0f;
// The largest sun map, 67,108,864 floats, which is 256 MiB at four bytes each. SunMapTiles lowers
// the tile count until the map fits.
constexpr size_t kMaxSunMapFloats = size_t(1) << 26;
constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// The camera or a light: its viewport and the product of projection and model view, with its
// inverse for unprojecting.
struct View {
  // Left, bottom, width and height in window pixels, as GL returns them. For the sun it is the
  // window of one tile, though points are projected far beyond it on purpose.
  GLint viewport[4] = {0, 0, 0, 0};
  double matrix[16] = {};   // projection x model view, column-major
  double inverse[16] = {};  // its inverse
  bool invertible = false;

  // Takes whatever matrices and viewport GL holds at the moment, so it has to be called while the
  // wanted view is still loaded: the camera's before any light view, a light's straight after its
  // set-up.
  void Read() {
    GLdouble m[16], p[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        double sum = 0;
        // Element (r, c) of a column-major matrix is at c * 4 + r, so this is projection times
        // model view: a world point goes through the model view first.
        for (int k = 0; k < 4; ++k) sum += p[k * 4 + r] * m[c * 4 + k];
        matrix[c * 4 + r] = sum;
      }
    invertible = Invert(matrix, inverse);
  }
  // Window coordinates of a world point; false behind the eye.
  bool Project(const float* world, double* wx, double* wy, double* wz) const {
    double clip[4];
    for (int r = 0; r < 4; ++r)
      clip[r] = matrix[r] * world[0] + matrix[4 + r] * world[1] + matrix[8 + r] * world[2] + matrix[12 + r];
    // Only a w of exactly 0 is refused here. A point behind a perspective eye has a negative w and
    // comes out with a depth above 1, which the callers drop with their own test for a depth
    // between 0 and 1.
    if (clip[3] == 0) return false;
    // The division gives coordinates from -1 to 1, which are then scaled to the viewport: with a
    // width of 800 and left edge 0, x = 0 lands at 400, and x = 3 at 1600, outside the window but
    // still meaningful to the sun map.
    const double x = clip[0] / clip[3], y = clip[1] / clip[3], z = clip[2] / clip[3];
    *wx = viewport[0] + (x + 1) * viewport[2] / 2;
    *wy = viewport[1] + (y + 1) * viewport[3] / 2;
    *wz = (z + 1) / 2;
    return true;
  }
  bool Unproject(double wx, double wy, double wz, float* world) const {
    // Fails for a matrix that could not be inverted and for an empty viewport, by which the next
    // step would divide. On failure the output point is left as it was.
    if (!invertible || viewport[2] == 0 || viewport[3] == 0) return false;
    const double in[4] = {(wx - viewport[0]) / viewport[2] * 2 - 1, (wy - viewport[1]) / viewport[3] * 2 - 1,
                          2 * wz - 1, 1};
    double out[4];
    for (int r = 0; r < 4; ++r)
      out[r] = inverse[r] * in[0] + inverse[4 + r] * in[1] + inverse[8 + r] * in[2] + inverse[12 + r] * in[3];
    if (out[3] == 0) return false;
    for (int k = 0; k < 3; ++k) world[k] = float(out[k] / out[3]);
    return true;
  }
  // Inverse by cofactors: the transposed cofactor matrix divided by the determinant. The work is
  // done in a local array, so inv keeps its former contents when the matrix is singular or its
  // determinant is not finite, and the caller must go by the result.
  static bool Invert(const double* m, double* inv) {
    double a[16];
    a[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    a[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    a[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    a[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    a[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    a[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    a[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    a[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    a[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    a[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    a[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    a[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    a[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    a[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    a[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    a[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The cofactors already computed give the determinant by expansion along the first four
    // elements, without further products of three.
    const double det = m[0] * a[0] + m[1] * a[4] + m[2] * a[8] + m[3] * a[12];
    if (det == 0 || !std::isfinite(det)) return false;
    for (int i = 0; i < 16; ++i) inv[i] = a[i] / det;
    return true;
  }
};

// The working images of one light render, and the two that outlive it (the world points and the
// sun map, kept over the passes of one photo render).
struct Buffers {
  // The size of the camera's window. Pictures hold three bytes a pixel and world points three
  // floats; pixel (row i, column j) is at i * width + j, rows counted from the bottom as GL reads
  // them.
  int width = 0, height = 0;
  std::vector<uint8_t> mask, base, bright;
  std::vector<float> cameraDepth, worldPoints, lightDepth, lightMap, soft, ambient, sunImage;
  // Sun depths for all tiles side by side, 1 where nothing was drawn. It is built in the first
  // pass that needs it and kept, so the later passes of a final render only look it up.
  std::vector<float> sunMap;
  int sunMapWidth = 0, sunMapHeight = 0;
  View camera, light, sun;
  // Set once every needed tile has been drawn and the matrices in sun are valid. A map whose
  // drawing was stopped stays allocated but is not used, because ApplySunShadowTest asks for this
  // flag.
  bool sunMatrices = false;
  size_t Pixels() const { return size_t(width) * size_t(height); }
  // Room for slightly more than the pixels: 800 x 600 gives 804 x 601 = 483,204 elements for
  // 480,000 pixels. The indexing stays packed by width, so the spare ones lie at the end.
  size_t Elements() const { return size_t(width + 4) * size_t(height + 1); }
};
constexpr const char* kLitPictureMemoryError =
    "A memory error occurred while attempting to save the 3D Vivascope image.  Please make sure enough memory is "
    "available to save the 3D Vivascope image.";
// The sun view: orthographic extents, lift and the scene-centre offset.
struct SunView {
  // The orthographic window of the sun view now being drawn. BuildSunShadowMap first sets it to
  // the whole scene and then narrows it to one tile at a time, and SetupLightViewFrame reads it
  // for each drawing.
  double left = -500, right = 500, bottom = -500, top = 500;
  float lift = 0;
  float centreX = 0, centreZ = 0;
};

// Everything the photo render keeps between its passes; one instance, reached by the routines of
// this file alone (callers go through the functions of photo_render.h).
struct PhotoRenderState {
  Buffers photo;
  // Light view state.
  uint8_t drawLightScene = 1;
  // Set when the camera has changed, at the start of each jittered pass. While it is set
  // PixelLightAmount unprojects the camera pixels it tests and stores the points; once a light has
  // been tested over the pixels it is cleared and later lights reuse them.
  uint8_t worldPointsStale = 0;
  // The passes running: the sun map's tiles, the walk over the light fixtures, a beam's upward view.
  uint8_t sunMapTiling = 0, fixtureWalk = 0, upperBeamPass = 0;
  // The ambient views being drawn.
  uint8_t ambientDown = 0, ambientUp = 0, ambientBoth = 0, lowerViewSet = 0;
  // The scene's items as a GL list, recorded by the first light view and replayed by the others.
  // It lives for one photo render, being deleted at its start and its end, so the items must not
  // change in between.
  GLuint lightSceneList = 0;
  // The plant billboards of the items the light scene list was recorded from, in their order.
  std::vector<RenderItem*> lightScenePlants;
  bool escapeSeen = false;
  // The lit picture's allocation refused as if memory had run out (a test sets it), and whether
  // this render told of a failed one already.
  bool litPictureRefused = false;
  bool memoryMessageShown = false;
  // Set while a light render runs, between its pictures' allocation and their release.
  bool inLightRender = false;
  SunView sunView;
  // The shares of the render's time and the clock they are read from, when a meter is set.
  PhotoRenderShares* shares = nullptr;
  // Non-null whenever shares is set, which SetPhotoRenderMeter ensures; Metered calls it without a
  // further check.
  double (*meterClock)() = nullptr;
};
PhotoRenderState g_render;

// Drops the list together with the plants gathered while it was recorded, since the two describe
// the same items and are of use only as a pair.
void DeleteLightSceneList() {
  if (g_render.lightSceneList) glDeleteLists(g_render.lightSceneList, 1);
  g_render.lightSceneList = 0;
  g_render.lightScenePlants.clear();
}

// The GL matrix pushed for the scope and popped when it is left, by whichever return.
class MatrixScope {
 public:
  MatrixScope() { glPushMatrix(); }
  ~MatrixScope() { glPopMatrix(); }
  MatrixScope(const MatrixScope&) = delete;
  MatrixScope& operator=(const MatrixScope&) = delete;
};

// Adds the time of its scope to one of the shares, when a meter is set.
class Metered {
 public:
  explicit Metered(double PhotoRenderShares::*share) : share_(share), start_(g_render.shares ? g_render.meterClock() : 0) {}
  // GL queues its commands, so glFinish waits until the drawing of this scope is really done and
  // its time falls to the right share. Without a meter the wait is left out and the render keeps
  // its speed.
  ~Metered() {
    if (!g_render.shares) return;
    glFinish();
    g_render.shares->*share_ += g_render.meterClock() - start_;
  }
  Metered(const Metered&) = delete;
  Metered& operator=(const Metered&) = delete;

 private:
  double PhotoRenderShares::*share_;
  double start_;
};

void ReadColour(std::vector<uint8_t>& into) {
  Metered m(&PhotoRenderShares::readBacks);
  ReadFrameColour(into, g_render.photo.width, g_render.photo.height);
}
void ReadDepth(std::vector<float>& into, int width, int height) {
  Metered m(&PhotoRenderShares::readBacks);
  ReadFrameDepth(into, width, height);
}

float Dtp(float v, const DesignSettings* s) { return DesignToPlanPoints(v, s, 0); }

// The base render (and, with `bright`, the bright one): the items and the terrain over the frame
// as it stands, with no Escape poll unless a final render runs.
void DrawBaseRender(bool bright) {
  // The early return comes before any global is touched. From there on the final flag, the quick
  // flag and the ambient brightness are changed for the drawing and put back at the end, so
  // nothing in between may return.
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !View3DWindow || !RenderContext) return;
  Metered m(&PhotoRenderShares::sceneDraws);
  const uint8_t finalRequested = FinalRenderRunning, quick = QuickRedraw;
  const float brightness = s->AmbientBrightness;
  FinalRenderRunning = 0;
  // QuickRedraw makes CheckRenderEscape answer false at once, which is what keeps an ordinary
  // render from polling while this picture is drawn.
  if (!finalRequested) QuickRedraw = 1;
  if (bright) {
    if (brightness < kDimBoostBelow) DimAmbientBoost = 1;
    s->AmbientBrightness = kBrightBrightness;
  }
  // Only depth is cleared: the colours already in the frame, such as the sky, stay as the
  // background of the picture.
  glClear(GL_DEPTH_BUFFER_BIT);
  // The profile chooses whether the ground goes before or after the items. In both orders it is
  // drawn while the cutaway plane is off, so the cutaway cuts the items but not the terrain.
  const bool groundFirst = CurrentView3DProfile().photoBaseGroundFirst;
  if (groundFirst) DrawTerrainSurface();
  if (s->cutawayPosition != 0) {
    glEnable(GL_CLIP_PLANE0);
    ComputeCutawayRange();
    ComputeCutawayClipPlane();
    glClipPlane(GL_CLIP_PLANE0, CutawayClipPlane);
  }
  // The stencil buffer and its counter start afresh together; a counter running on over a cleared
  // buffer, or the reverse, would no longer agree with it.
  glClear(GL_STENCIL_BUFFER_BIT);
  StencilRefCounter = 2;
  DrawRenderItemsFinal(RenderItemList);
  glDisable(GL_CLIP_PLANE0);
  if (!groundFirst) DrawTerrainSurface();
  s->AmbientBrightness = brightness;
  DimAmbientBoost = 0;
  FinalRenderRunning = finalRequested;
  QuickRedraw = quick;
}

void DrawImageOverWindow(const std::vector<uint8_t>& image) {
  DrawPictureOverWindow(image, g_render.photo.width, g_render.photo.height);
}

// Adds an amount of light to a light value: v + a x (1 - v).
inline void AddLight(float& v, float a) { v = v + a * (1 - v); }

// True where all three channels of the mask picture are below 255. Such pixels count as lit by the
// sun and by high-quality views even where the depth test puts them in shadow. Without a mask no
// pixel is exempt.
bool Exempt(size_t k) {
  const std::vector<uint8_t>& m = g_render.photo.mask;
  return !m.empty() && m[3 * k] < 255 && m[3 * k + 1] < 255 && m[3 * k + 2] < 255;
}

// The falloff shape for the view being drawn: 1 for a beam, 2 for ambient light sent down only, 3
// for up only, and for both ways 5 during the downward views and 4 during the upward ones.
int FalloffType() {
  if (g_render.ambientBoth) return g_render.lowerViewSet ? 4 : 5;
  if (g_render.ambientUp || g_render.ambientDown) return g_render.lowerViewSet ? 3 : 2;
  return 1;
}
bool InAmbientView() { return g_render.ambientDown || g_render.ambientUp || g_render.ambientBoth; }

// The amount a camera pixel gets from the current light view (0 when it gets none).
float PixelLightAmount(size_t k, int i, int j, int32_t falloffCount, bool highBranch) {
  // The camera pixel is taken back to its world point, projected into the light's window and its
  // depth there compared with the one the light recorded. A miss at any stage gives 0, so callers
  // need only test for an amount above 0.
  Buffers& b = g_render.photo;
  const float c = b.cameraDepth[k];
  // A depth of 1 is background where nothing was drawn and has no surface to light. Written as a
  // negated range, the test also turns away a NaN.
  if (!(c > 0 && c < 1)) return 0;
  float* world = &b.worldPoints[3 * k];
  if (g_render.worldPointsStale && !b.camera.Unproject(j, i, c, world)) return 0;
  double wx, wy, wz;
  if (!b.light.Project(world, &wx, &wy, &wz)) return 0;
  const int lw = b.light.viewport[2], lh = b.light.viewport[3];
  // The point must lie between the light's near and far planes and inside its window; this also
  // guards the index into the depth image below.
  if (!(wz > 0 && wz < 1) || !(wx >= 0 && wx < lw) || !(wy >= 0 && wy < lh)) return 0;
  const float d = b.lightDepth[size_t(int(wy)) * size_t(lw) + size_t(int(wx))];
  if (!(d > 0 && d < 1)) return 0;
  // Strictly nearer than the recorded depth means lit. A surface would meet its own depth here, so
  // DrawDepthImageFrom records depths pushed slightly back, which leaves the surface itself on the
  // lit side.
  const bool lit = wz < d || (highBranch && Exempt(k));
  if (!lit) return 0;
  const RECT rect{0, 0, lw, lh};
  // GL counts rows from the bottom and the rectangle from the top, hence lh - wy. A result of -1
  // or less means no light; otherwise the amount is what the falloff leaves of 1.
  const float f = LightFalloff(float(wx), float(lh - wy), &rect, falloffCount, FalloffType());
  if (f <= -1) return 0;
  return 1 - f;
}

// Runs `test` (pixel index, row, column) on the camera pixels of one light view, every one or a
// checkerboard of them, checking for a cancel before every row and every pixel when `eachPixel`;
// false when a cancel stopped it. Before a pixel the interrupt flag is read every time and the
// program's poll asked every kPixelsPerPoll pixels: the poll is a chain of calls down to the
// input layer, which pulls the input only now and then anyway; asked at every pixel it cost
// half as much again as the pixel test, and at every 64th a press is still seen within 64
// pixels of its being read.
constexpr int kPixelsPerPoll = 64;

template <class Test>
bool ForEachTestedPixel(int W, int H, bool checkerboard, bool eachPixel, Test test) {
  for (int i = 0; i < H; ++i) {
    if (eachPixel && CheckRenderEscape()) return false;
    int toPoll = kPixelsPerPoll;
    // On a checkerboard row 0 takes columns 0, 2, 4 and row 1 takes 1, 3, 5, that is, the cells
    // whose row and column add up to an even number. FillCheckerboardGaps relies on this parity.
    for (int j = checkerboard ? i % 2 : 0; j < W; j += checkerboard ? 2 : 1) {
      // The counter starts at 64 in each row, so the 64th tested pixel is the first to poll. A
      // shorter row polls only at its start, unless the interrupt flag is already up.
      if (eachPixel && (RenderInterrupted || --toPoll == 0)) {
        toPoll = kPixelsPerPoll;
        if (CheckRenderEscape()) return false;
      }
      test(size_t(i) * size_t(W) + size_t(j), i, j);
    }
  }
  return true;
}

// The soft-shadow samples of a fixture in a final render: one per pass, each from the fixture's
// place moved by that pass's jitter, or (the table's program) fewer, each moved on from the last.
struct SoftSamples {
  int32_t count = 1;
  bool fromTable = false;
  // Moves a starting place to that of sample k, so callers hand in the fixture's own x and z
  // afresh for each sample. Jitter is scaled by three plan units.
  void Move(int32_t k, float* x, float* z) const {
    if (!fromTable) {
      const JitterOffset j = JitterForPass(count, k);
      *x += 3 * float(j.x), *z += 3 * float(j.y);
      return;
    }
    // Table offsets build on one another: sample 2 is the fixture's place plus offsets 0, 1 and 2.
    // The sum is worked out anew each time, so the samples may be asked for in any order.
    for (int32_t i = 0; i <= k; ++i) {
      const JitterOffset j = SoftShadowSampleJitter(count, i);
      *x += 3 * float(j.x), *z += 3 * float(j.y);
    }
  }
};
SoftSamples SoftSamplesOf(const DesignSettings* s) {
  SoftSamples samples;
  samples.fromTable = CurrentView3DProfile().softShadowSamplesFromTable;
  samples.count = samples.fromTable ? SoftShadowSampleCount(s->finalQualityLevel)
                                    : NormalisedPassCount(s->finalQualityLevel);
  return samples;
}

void DrawDepthImageFrom(bool ortho, float x, float z, float heading, float pitch, float elevation, float fov,
                        int16_t kind) {
  // Polygon offset pushes the recorded depths away from the light, so that lit surfaces do not
  // shade themselves in speckles. Colour writes go off here and stay off; RenderLightPasses turns
  // them on again before it shows the mixed picture.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  float dx = 0, dy = 0, dz = 0;
  // The depth image is drawn from an eye moved a little off the light, while the matrices read
  // below are those of the light's own place. The small difference between the two adds to the
  // polygon offset in the depth comparison.
  ComputeLightEyePoint(x, z, pitch, heading, kind, &dx, &dy, &dz);
  DrawSceneFromLight(ortho, x + dx, z + dz, heading, pitch, elevation + dy, fov);
  glDisable(GL_POLYGON_OFFSET_FILL);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  Buffers& b = g_render.photo;
  const size_t need = size_t(vp[2] + 4) * size_t(vp[3] + 1);
  if (b.lightDepth.size() < need) TryAllocate(b.lightDepth, need);
  ReadDepth(b.lightDepth, vp[2], vp[3]);
  // With this flag down the second call only loads matrices: nothing is cleared or drawn. It has
  // to go up again afterwards, or the next light view would keep the old depths.
  g_render.drawLightScene = 0;
  DrawSceneFromLight(ortho, x, z, heading, pitch, elevation, fov);
  b.light.Read();
  g_render.drawLightScene = 1;
}

}  // namespace

// How far a fixture has been turned on the plan, in degrees: the angle of its first outline edge
// less that of the same symbol's first edge in the 2D set. An edge at a quarter turn against one
// at 0 gives 90. Missing symbols, missing points or an edge without length give 0.
float FixturePlanRotation(const ObjectRecord* light) {
  const ObjectRecord* holder = light ? FindSymbolHolder(SymbolSet2D, light->kind) : nullptr;
  const ObjectRecord* symbol = holder ? holder->firstChild : nullptr;
  const auto edge = [](const ObjectRecord* o, float* theta) {
    const OutlinePoint* a = o ? o->firstPoint : nullptr;
    const OutlinePoint* b = a ? a->next : nullptr;
    if (!b) return false;
    float length = 0;
    *theta = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
    return length > 0;
  };
  float now = 0, built = 0;
  if (!light || !edge(light, &now) || !edge(symbol, &built)) return 0;
  return float((now - built) * 180.0 / kPi);
}

namespace {

// Leaves the same state as the normal end of RenderLightPasses, which returns right after this:
// the pictures released, depth testing and depth writing on.
void FixtureWalkEscaped() {
  FreePhotoRenderBuffers();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// The fixture walk of one light render; false when Escape ended it.
bool RenderFixtures(DesignSettings* s) {
  // The flag is lowered by the destructor, so FixturePassesRunning answers correctly whether the
  // walk ends or is cancelled half-way.
  struct Walking {
    Walking() { g_render.fixtureWalk = 1; }
    ~Walking() { g_render.fixtureWalk = 0; }
  } walking;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next) {
    if (CheckRenderEscape()) return false;
    if (!floor->shown) continue;
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind == ObjectKind::Group) {
        ObjectRecord* light = FixtureLightPart(o);
        if (light) {
          const bool beam = LightBeamOn(light);
          const bool ambient = LightAmbientSwitch(light) == 1;
          g_render.ambientDown = g_render.ambientUp = g_render.ambientBoth = 0;
          if (beam || ambient) {
            const int16_t kind = light->kind;
            // A dimmer of 0 gives full intensity and 255 none; 51 gives 204 / 255 = 0.8. The
            // falloff count below is rounded to the nearest whole number, so 2.5 becomes 3.
            const float I = std::clamp((255 - LightDimmer(light)) / 255.0f, 0.0f, 1.0f);
            const int32_t c = int32_t(std::trunc(LightFalloff(light) + 0.5f));
            const float S = LightRadius(light);
            float x = (light->box[1] + light->box[4]) / 2, z = (light->box[2] + light->box[5]) / 2;
            // Ambient light has half the fixture's intensity on its own and a quarter when the
            // fixture also throws a beam.
            const float ambientI = I * (beam ? 0.25f : 0.5f);
            // The offset is in design units, added to the group's elevation before the conversion
            // to plan points. It puts the eye just above or below the fixture.
            const auto E = [&](float offset) { return Dtp(o->elevation + offset, s); };
            const auto beamView = [&](float e, float pitch, float fov, float heading = 0) {
              LightShadowPass(s, e, x, z, pitch, heading, false, fov, c, I, kind);
            };
            // Each kind has its own eye height, view angle and set of views. A pitch of 90 looks
            // straight down and -90 straight up; kinds not listed here are drawn without giving
            // light.
            switch (kind) {
              case 79:
                // Here the beam switch turns on downward ambient views at full intensity; this
                // kind has no beam view, and its ambient switch alone gives no light.
                if (beam) RenderAmbientLightViews(s, E(-10), x, z, I, false, true);
                break;
              case 80: case 81: case 82:
                if (beam) beamView(E(-8), 90, S);
                if (ambient) RenderAmbientLightViews(s, E(-8), x, z, ambientI, false, true);
                break;
              case 146:
                if (beam) beamView(E(1.5f), -90, S - 20);
                if (ambient) RenderAmbientLightViews(s, E(1.5f), x, z, ambientI, true, false);
                break;
              case 147: case 148: {
                if (!beam) break;
                // These two kinds are directional: the eye is moved out from the centre at a right
                // angle to the fixture's rotation and the view takes that rotation as its heading.
                // Pitch 315 is 45 degrees upward, pitch 45 the same downward.
                const float rotation = FixturePlanRotation(light);
                float mx = 0, mz = 0;
                OffsetByPolar(float(Radians(rotation + 90)), kind == 147 ? 10.0f : 16.0f, &mx, &mz);
                x += mx, z += mz;
                beamView(E(kind == 147 ? 12 : -8), kind == 147 ? 315 : 45, S - 20, rotation);
                break;
              }
              case 149:
                if (beam) beamView(E(30), 90, S + 30);
                break;
              case 150:
                if (beam) beamView(E(2), -90, S);
                if (ambient) RenderAmbientLightViews(s, E(2), x, z, ambientI, true, false);
                break;
              case 151:
                if (beam) beamView(E(-0.5f), 90, S);
                if (ambient) RenderAmbientLightViews(s, E(-0.5f), x, z, ambientI, false, true);
                break;
              case 152:
                if (beam) {
                  // Two beams, from 5 plan points above the fixture looking down and from 5 below
                  // looking up. The flag is set for the first alone, since ComputeLightEyePoint
                  // shifts the eye differently for the two.
                  g_render.upperBeamPass = 1;
                  beamView(E(0) + 5, 90, S);
                  g_render.upperBeamPass = 0;
                  beamView(E(0) - 5, -90, S);
                }
                if (ambient) RenderAmbientLightViews(s, E(0), x, z, ambientI, true, true);
                break;
              default: break;
            }
          }
        }
      } else if (o->kind == ObjectKind::Wall) {
        // Wall lights are children of their wall, not groups, and give light only through their
        // beam switch. The wall is passed along because the light's place is measured from it.
        for (ObjectRecord* child = o->firstChild; child; child = child->next)
          if (IsWallLight(child) && LightBeamOn(child)) RenderWallLightPass(o, child);
      }
      if (CheckRenderEscape()) return false;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- pure pieces

float FinishedPassesWeight(int32_t passes, int32_t summed) {
  // Every pass is added with weight 1 / passes, so a stopped sum is too dark by summed / passes.
  // With 5 of 8 passes done the sum holds 5/8 of the brightness and the weight 1.6 makes it whole.
  // A complete sum, or none at all, gets 1.
  return summed > 0 && summed < passes ? float(passes) / float(summed) : 1.0f;
}

// Moves from the base value towards the bright one by the share of light: base 100, bright 200 and
// light 0.5 give 150. Where the bright picture is darker than the base the difference counts as 0,
// so light cannot darken a pixel.
uint8_t ComposeLitChannel(uint8_t base, uint8_t bright, float light) {
  const int d = std::max(0, int(bright) - int(base));
  const double v = std::trunc(double(base) + double(d) * light);
  return uint8_t(std::clamp(v, 0.0, 255.0));
}

// Gives each untested cell, where row plus column is odd, the average of the tested cells beside,
// above and below it. Only neighbours inside the picture count, so cell (0, 1) of a 3 x 3 picture
// divides by three. Dark neighbours do count: 0.6, 0 and 0.3 give 0.3, which softens the shadow's
// edge.
void FillCheckerboardGaps(const float* tested, int32_t W, int32_t H, float* lightMap) {
  for (int32_t i = 0; i < H; ++i)
    for (int32_t j = 1 - i % 2; j < W; j += 2) {
      float sum = 0;
      int count = 0;
      const auto take = [&](int32_t ii, int32_t jj) {
        if (ii < 0 || jj < 0 || ii >= H || jj >= W) return;
        sum += tested[size_t(ii) * size_t(W) + size_t(jj)];
        ++count;
      };
      take(i, j - 1), take(i, j + 1), take(i - 1, j), take(i + 1, j);
      const float average = count ? sum / float(count) : 0.0f;
      if (average > 0) AddLight(lightMap[size_t(i) * size_t(W) + size_t(j)], average);
    }
}

// Adds the ambient light gathered by one group of views to the light map and empties it for the
// next group. In a final render each sample brings its share: with 4 samples an amount of 0.4 goes
// in as 0.1 four times, which adds up to about 0.34 from dark.
void MergeAmbientLight(float* ambient, float* lightMap, size_t pixels, int32_t passes) {
  for (size_t p = 0; p < pixels; ++p) {
    const float m = ambient[p];
    if (m > 0) {
      AddLight(lightMap[p], passes > 1 ? m / float(passes) : m);
      ambient[p] = 0;
    }
  }
}

// Tiles along one side of the sun map. Quality -1 chooses a level from the scene's half width;
// levels 2 to 6 give 2, 4, 6, 8 and 10 tiles, anything lower one and anything higher two. For a
// 1920 x 1080 window level 6 starts at 10, is over the limit at 10, 8 and 6, and ends at 4.
int32_t SunMapTiles(int32_t q, float hw, int32_t w, int32_t h) {
  if (q == -1) q = hw > 3000 ? 6 : hw > 2000 ? 5 : hw > 1000 ? 4 : hw > 0 ? 3 : 3;
  if (q < 2) return 1;
  int32_t t = (q >= 2 && q <= 6) ? 2 * (q - 1) : 2;
  // A map of t x t windows must fit: lower t until it does.
  while (t > 1 && size_t(t) * size_t(w) * size_t(t) * size_t(h) > kMaxSunMapFloats) t -= t > 2 ? 2 : 1;
  return t;
}

// ---------------------------------------------------------------- progress and Escape

int32_t CountLightPasses(int32_t sunTiles) {
  // Sets the bar's total and starts its count again, and returns the number of fixture light
  // steps. A light pass shows progress twice, hence the factors of 2: a final render with 8
  // passes, 3 steps and 4 x 4 sun tiles expects 32 + 8 + 48 + 16 = 104.
  ClearStatusBar();
  ClearVivascopeStatusBar();
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return 0;
  const bool final = FinalRenderRunning != 0;
  const int32_t n = final ? NormalisedPassCount(s->finalQualityLevel) : 1;
  const int32_t L = FixtureLightSteps(ActiveDesign->firstFloor, s, n);
  const bool items = RenderItemList != nullptr;
  int32_t sun = 0;
  if (s->sunlightOn) sun = (items ? sunTiles * sunTiles * 2 : sunTiles) + (final ? n : 1);
  ProgressTotal = final ? sun + n * 2 * L + (items ? 2 * n : 0) : sun + 2 * L + 1;
  ProgressCount = 0;
  return L;
}

void ShowRenderProgress() {
  // A profile's own tick replaces the status bar entirely, and ProgressCount then stays where it
  // is.
  if (void (*tick)() = CurrentView3DProfile().photoRenderProgressTick) {
    tick();
    return;
  }
  if (!StatusBarWindow || !ActiveSettings() || !VivascopeStatusBarWindow) return;
  ShowAnimatedStatusText(LookupUiText(FinalRenderRunning ? "Rendering Final (Press ESC Key To Cancel)"
                                                         : "Rendering Shadows (Press ESC Key To Cancel)"));
  ++ProgressCount;
  if (ProgressTotal < 1) ProgressTotal = 1;
  RECT rc;
  GetClientRect(VivascopeStatusBarWindow, &rc);
  // The filled width is count / total of the bar plus 2 pixels: 26 of 104 steps on a 200-pixel bar
  // give 52. The product is taken in 64 bits, so that a long render cannot overflow it.
  rc.right = rc.left + int(int64_t(rc.right - rc.left) * ProgressCount / ProgressTotal + 2);
  if (HDC dc = GetDC(VivascopeStatusBarWindow)) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    // When no brush can be made the black stock brush fills the bar. Only a brush made here is
    // deleted, as stock objects belong to the system.
    FillRect(dc, &rc, brush ? brush : (HBRUSH)GetStockObject(BLACK_BRUSH));
    if (brush) DeleteObject(brush);
    ReleaseDC(VivascopeStatusBarWindow, dc);
  }
}

// The one place where the render decides to stop. Once a press has been seen RenderInterrupted
// stays up, so the loops around the caller get the same answer and unwind in turn. Besides
// answering, a true result discards waiting key messages and has the plan redrawn.
bool CheckRenderEscape() {
  // For profiles that ask for it, a cancel is put off while items are being added or the 3D window
  // set up; a flag already raised is not lost but answered later.
  if ((AddingRenderItems || SettingUpView3DWindow) && CurrentView3DProfile().renderCancelWaitsWhileBusy) return false;
  if (RenderInterrupted && !QuickRedraw && !RenderWithoutEscape) {
    DiscardKeyboardMessages();
    InvalidatePlanView();
    return true;
  }
  // Quick redraws and renders meant to run through are not polled at all, and a flag raised
  // earlier does not stop them either.
  if (QuickRedraw || RenderWithoutEscape) return false;
  if (PollRenderEscape()) {
    DiscardKeyboardMessages();
    g_render.escapeSeen = true;
    RenderInterrupted = RenderCancelled = 1;
    InvalidatePlanView();
    return true;
  }
  return false;
}

void PrepareSquareLightFrame(int width, int height) {
  // Builds a frame without any drawing, so that the pixel test can run on known numbers: both
  // depths are constant, 0.5 for the camera and 0.75 for the light. Whether a pixel is lit then
  // rests on the light's falloff alone.
  FreeSquareLightFrame();
  if (width <= 0 || height <= 0) return;
  Buffers& b = g_render.photo;
  b.width = width, b.height = height;
  // Camera and light the identity over the same viewport: a pixel's world point projects back
  // onto it, nearer than the light's depth there.
  for (View* v : {&b.camera, &b.light}) {
    *v = View{};
    v->viewport[2] = width, v->viewport[3] = height;
    // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix; the rest stays 0 from the fresh
    // View.
    for (int k = 0; k < 4; ++k) v->matrix[5 * k] = v->inverse[5 * k] = 1;
    v->invertible = true;
  }
  b.cameraDepth.assign(b.Pixels(), 0.5f);
  b.lightDepth.assign(b.Pixels(), 0.75f);
  b.lightMap.assign(b.Pixels(), 0.0f);
  b.worldPoints.assign(3 * b.Pixels(), 0.0f);
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) b.camera.Unproject(j, i, 0.5, &b.worldPoints[3 * (size_t(i) * size_t(width) + j)]);
  g_render.worldPointsStale = 0;
}

// Returns how many pixels got light, 0 when no frame has been prepared and -1 when a cancel
// stopped the walk. Light goes into the frame's light map, so a second call adds to the first.
int32_t TestLightPixelsOfSquareFrame(bool eachPixel) {
  Buffers& b = g_render.photo;
  if (b.Pixels() == 0 || b.worldPoints.size() < 3 * b.Pixels()) return 0;
  int32_t lit = 0;
  const bool whole = ForEachTestedPixel(b.width, b.height, false, eachPixel, [&](size_t p, int i, int j) {
    const float a = PixelLightAmount(p, i, j, 2, true);
    if (a > 0) AddLight(b.lightMap[p], a), ++lit;
  });
  return whole ? lit : -1;
}

void FreeSquareLightFrame() {
  Buffers& b = g_render.photo;
  FreePhotoRenderBuffers();
  // FreePhotoRenderBuffers leaves the world points alone, so this frame has to release its own.
  std::vector<float>().swap(b.worldPoints);
  b.width = b.height = 0;
}

// ---------------------------------------------------------------- light views

void ComputeLightEyePoint(float x, float z, float pitch, float heading, int16_t kind, float* dx, float* dy,
                          float* dz) {
  *dx = *dy = *dz = 0;
  // The offsets are already 0 when this returns without settings, so callers can add them
  // unchecked. They depend on the light's kind and on how far the viewer is, since a shift that is
  // enough close up would be too small from afar.
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (kind == kSunKind) x = g_render.sunView.centreX, z = g_render.sunView.centreZ;
  float cx = 0, cz = 0;
  // The viewer stands at the walk position or, in orbit, at flyDistance from the orbit centre. The
  // profile decides whether only the fly-around camera counts as orbiting or every camera but the
  // walking one.
  const bool fromCamera = CurrentView3DProfile().lightViewerOrbitOnlyFlying ? CameraMode(s) != kFlyAroundCamera
                                                                              : CameraMode(s) == kWalkCamera;
  if (fromCamera) {
    cx = s->walkViewerX, cz = s->walkViewerZ;
  } else {
    float ox = 0, oz = 0;
    OffsetByPolar(float(Radians(s->flyHeading)), s->flyDistance, &ox, &oz);
    cx = s->orbitCentre[0] - ox, cz = s->orbitCentre[1] - oz;
  }
  float D = 0;
  const float theta = PolarFromPoints(cx, cz, x, z, &D);
  // Shifts grow with distance from 600 units on: 1.0 below it, 1.002 at 600 and about 2 at 1200,
  // so there is hardly a jump at the limit.
  const float scale600 = D >= 600 ? 0.00167f * D : 1.0f;
  switch (kind) {
    case kSunKind: {
      // The sun's eye is only raised, by the viewer's distance in widths of the sun window plus 1:
      // 500 units away with a window of 1000 gives 1.5. A window without width gives 1.
      const double span = g_render.sunView.right - g_render.sunView.left;
      *dy = float(span != 0 ? D / span + 1 : 1);
      return;
    }
    case 79: {
      float vx, vy, vz;
      AnglesToOffsetVector(D >= 1000 ? 0.001f * D : 1.0f, heading, pitch, &vx, &vy, &vz);
      *dx = -vx - 1.5f * std::cos(theta), *dy = vy, *dz = -vz + 1.5f * std::sin(theta);
      return;
    }
    // These lights look along a slant, so their shift follows the view's own heading and pitch
    // instead of the direction to the viewer.
    case kWallLightKind: case 147: case 148: {
      float vx, vy, vz;
      AnglesToOffsetVector(scale600, heading, pitch, &vx, &vy, &vz);
      *dx = -vx, *dy = vy, *dz = -vz;
      return;
    }
    case 80: case 81: case 82: case 149: case 151:
      *dx = -1.5f * std::cos(theta), *dy = 2.5f * scale600, *dz = 1.5f * std::sin(theta);
      return;
    case 152:
      // The downward half is raised like the other downward lights; the upward half drops to the
      // default, which shifts sideways only.
      if (g_render.upperBeamPass) {
        *dx = -1.5f * std::cos(theta), *dy = 2.5f * scale600, *dz = 1.5f * std::sin(theta);
        return;
      }
      [[fallthrough]];
    default:
      *dx = -std::cos(theta), *dz = std::sin(theta);
      return;
  }
}

void SetupLightViewFrame(bool ortho, float x, float z, float heading, float pitch, float elevation, float fov) {
  DesignSettings* s = ActiveSettings();
  if (!View3DWindow || !s) return;
  RECT rc{0, 0, 0, 0};
  GetClientRect(View3DWindow, &rc);
  // A window without height counts as one pixel high, because the aspect ratio divides by it.
  const int w = rc.right - rc.left, h = rc.bottom - rc.top > 0 ? rc.bottom - rc.top : 1;
  glViewport(0, 0, w, h);
  // Clearing belongs to a view that will draw. When only the matrices are wanted, the depth buffer
  // must keep what it holds.
  if (g_render.drawLightScene) {
    glClearColor(0, 0, 0, 1);
    glShadeModel(GL_SMOOTH);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DITHER);
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (ortho) {
    // The near and far planes reach 30000 to either side of the eye, so the sun's nominal height
    // of 1000 cuts nothing off. The lift then slides the scene up or down in the window according
    // to the sun's pitch.
    glOrtho(g_render.sunView.left, g_render.sunView.right, g_render.sunView.bottom, g_render.sunView.top, -30000, 30000);
    glTranslatef(0, g_render.sunView.lift, 0);
  } else {
    gluPerspective(fov, double(w) / h, 1, 40000);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  if (!ortho) {
    glRotatef(pitch, 1, 0, 0);
    glRotatef(heading, 0, -1, 0);
    glTranslatef(-x, -elevation, -z);
  } else {
    float hd = 0, vd = 0, a = 0, b = 0;
    // For the sun x and z are ignored: the eye is set by its distance along the sun's direction,
    // split by pitch into a level and an upright part and by heading into x and z.
    OffsetByPolar(float(Radians(pitch)), elevation, &hd, &vd);
    OffsetByPolar(float(Radians(-heading)), hd, &a, &b);
    glRotatef(pitch, 1, 0, 0);
    glRotatef(heading + 90, 0, 1, 0);
    glTranslatef(a, vd, b);
    // With a low sun, extra height would mostly shift the eye along its level direction, so below
    // a pitch of 25 it is applied as a straight vertical move instead: an elevation of 1001.5
    // moves the scene down by 1.5.
    if (elevation == kSunElevation || pitch >= 25) glTranslatef(g_render.sunView.centreX, 0, g_render.sunView.centreZ);
    else glTranslatef(g_render.sunView.centreX, -(elevation - kSunElevation), g_render.sunView.centreZ);
  }
  if (s->cutawayPosition != 0) {
    ComputeCutawayRange();
    ComputeCutawayClipPlane();
    // GL transforms a clip plane by the model view in force when it is set, so the plane is given
    // again for each light view, after the view's matrices are loaded.
    glClipPlane(GL_CLIP_PLANE0, CutawayClipPlane);
  }
  if (g_render.drawLightScene) {
    glClear(GL_STENCIL_BUFFER_BIT);
    StencilRefCounter = 2;
  }
}

// Draws the scene's depth from a light, or with drawLightScene down just loads the light's
// matrices. The render style is switched for the time of the call and restored on the way out,
// including after an interruption.
void DrawSceneFromLight(bool ortho, float x, float z, float heading, float pitch, float elevation, float fov) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  Metered m(&PhotoRenderShares::sceneDraws);
  Render3DBusy = 1;
  SetupLightViewFrame(ortho, x, z, heading, pitch, elevation, fov);
  const int16_t style = s->RenderStyle;
  s->RenderStyle = kStyleDepthOnly;
  if (s->cutawayPosition != 0) glEnable(GL_CLIP_PLANE0);
  if (g_render.drawLightScene) {
    // Every light view of a render would walk every item for its few plants.
    if (g_render.lightSceneList && !PlantPassStepsEveryItem()) DrawPlantItemsFinal(g_render.lightScenePlants);
    else DrawPlantItemsFinal(RenderItemList);
    if (g_render.lightSceneList) {
      // A later light view replays the recorded items under its own matrices. Plants are drawn
      // separately above, outside the list.
      glCallList(g_render.lightSceneList);
    } else {
      g_render.lightScenePlants.clear();
      for (RenderItem* item = RenderItemList; item; item = item->next)
        if (IsPlantBillboard(item)) g_render.lightScenePlants.push_back(item);
      g_render.lightSceneList = glGenLists(1);
      // The first view records and draws in one go, so its depth image is complete too. If GL has
      // no list to give, the items are simply drawn, and the next view goes through them again.
      if (g_render.lightSceneList) glNewList(g_render.lightSceneList, GL_COMPILE_AND_EXECUTE);
      CompilingLightScene = 1;
      DrawRenderItemsFinal(RenderItemList);
      CompilingLightScene = 0;
      if (g_render.lightSceneList) glEndList();
    }
    // The ground is drawn afresh for every light view: compiled into the list in one view (the
    // sun's first tile), its trimmed patches came back from others with cells missing, which
    // lit nothing under a fixture and let its ambient light through the walls.
    glDisable(GL_CLIP_PLANE0);
    DrawTerrainSurface();
  }
  glDisable(GL_CLIP_PLANE0);
  Render3DBusy = 0;
  if (RenderInterrupted) {
    glFlush();
    ResetStatusBars();
    SetStatusBarText(LookupUiText("Rendering Interrupted"));
  }
  s->RenderStyle = style;
}

// One view from one light. It draws the light's depth image, then works out which camera pixels it
// reaches, in one of three ways: several jittered samples for beams in a final render, every pixel
// at shadow quality 5, or a checkerboard with filled gaps. A cancel returns at once, with the
// light map partly updated.
void RenderLightShadowPass(DesignSettings* s, float elevation, float x, float z, float pitch, float heading,
                           bool ortho, float fov, int32_t falloffCount, float intensity, int16_t kind) {
  if (!s || !View3DWindow) return;
  const MatrixScope matrix;
  ShowRenderProgress();
  Buffers& b = g_render.photo;
  const SoftSamples samples = SoftSamplesOf(s);
  const int32_t n = samples.count;
  if (CheckRenderEscape()) {
    return;
  }
  // Ambient views in a final render are not sampled here, because RenderAmbientLightViews already
  // moves the light from sample to sample; sampling in both places would multiply the number of
  // views.
  const bool soft = FinalRenderRunning && !ortho && !InAmbientView();
  const bool high = !soft && s->ShadowQuality == 5;
  // Without its buffers a pass still draws but lights nothing. The sun's tiles also stop after the
  // depth image: BuildSunShadowMap copies it from lightDepth into the map, and the pixels are
  // tested later against the whole map.
  const bool perPixel = !b.lightDepth.empty() && !b.cameraDepth.empty() && !b.lightMap.empty() && !g_render.sunMapTiling &&
                        b.worldPoints.size() >= 3 * b.Pixels();
  const int W = b.width, H = b.height;
  // A press stops the pass at the next pixel where the program's poll is cheap enough to ask
  // before every one; elsewhere only the light views check.
  const bool eachPixel = CurrentView3DProfile().photoRenderPollsEachPixel;
  const auto amountInto = [&](size_t k, float amount, bool beamOnly) {
    if (InAmbientView()) {
      if (b.ambient.empty()) return;
      const float v = intensity * amount;
      // Neighbouring ambient views overlap, so a pixel may be reached by several. The smallest
      // positive amount is kept rather than the sum, or the overlaps would show as brighter bands:
      // 0.3 followed by 0.2 leaves 0.2.
      if (!(b.ambient[k] > 0) || v < b.ambient[k]) b.ambient[k] = v;
    } else if (beamOnly) {
      AddLight(b.lightMap[k], intensity * amount);
    }
  };
  if (soft) {
    // A cancelled pass or an earlier light may have left amounts here, which would otherwise be
    // counted for this one.
    if (!b.soft.empty()) std::fill(b.soft.begin(), b.soft.end(), 0.0f);
    for (int32_t k = 0; k < n; ++k) {
      if (CheckRenderEscape()) {
        return;
      }
      if (RenderInterrupted) continue;
      float px = x, pz = z;
      samples.Move(k, &px, &pz);
      DrawDepthImageFrom(ortho, px, pz, heading, pitch, elevation, fov, kind);
      Metered m(&PhotoRenderShares::pixelWork);
      if (perPixel && !b.soft.empty() &&
          !ForEachTestedPixel(W, H, false, eachPixel, [&](size_t p, int i, int jj) {
            const float a = PixelLightAmount(p, i, jj, falloffCount, false);
            // Each sample gives its n-th part: with 4 samples, intensity 1 and an amount of 0.8, a
            // pixel lit from two of them gets 0.4, which makes the half-shadow.
            if (a > 0) b.soft[p] += intensity * a / float(n);
          })) {
        return;
      }
      // The first sample has stored the world point of the pixels it tested, so the remaining
      // samples and the lights after them skip the unprojection.
      if (perPixel) g_render.worldPointsStale = 0;
    }
    if (perPixel && !b.soft.empty())
      for (size_t p = 0; p < b.Pixels(); ++p)
        if (b.soft[p] > 0) {
          // The samples are summed first and then added as one light. Emptying the cell leaves the
          // buffer ready for the next light.
          AddLight(b.lightMap[p], b.soft[p]);
          b.soft[p] = 0;
        }
  } else {
    DrawDepthImageFrom(ortho, x, z, heading, pitch, elevation, fov, kind);
    if (high && CheckRenderEscape()) {
      return;
    }
    if (perPixel) {
      Metered m(&PhotoRenderShares::pixelWork);
      if (high) {
        if (!ForEachTestedPixel(W, H, false, eachPixel, [&](size_t p, int i, int j) {
              const float a = PixelLightAmount(p, i, j, falloffCount, true);
              if (a > 0) amountInto(p, a, true);
            })) {
          return;
        }
      } else {
        // A checkerboard of pixels tested, the others filled from their tested neighbours.
        const bool keepSoft = !b.soft.empty();
        if (!ForEachTestedPixel(W, H, true, eachPixel, [&](size_t p, int i, int j) {
              const float a = PixelLightAmount(p, i, j, falloffCount, false);
              if (!(a > 0)) return;
              amountInto(p, a, true);
              // The tested amounts are kept apart from the light map, which already holds other
              // lights, so that the gaps are averaged from this light alone.
              if (!InAmbientView() && keepSoft) b.soft[p] = intensity * a;
            })) {
          return;
        }
        if (keepSoft && !(g_render.ambientDown && g_render.ambientUp && g_render.ambientBoth)) {
          if (!InAmbientView()) FillCheckerboardGaps(b.soft.data(), W, H, b.lightMap.data());
          std::fill(b.soft.begin(), b.soft.end(), 0.0f);
        }
      }
    }
    // The world points are fresh only where the pixels were tested: the sun map's tiles test
    // none, and the fixtures after them must still find the points of this camera.
    if (perPixel) g_render.worldPointsStale = 0;
  }
  // The second tick of a completed pass, matching the two steps per pass that CountLightPasses
  // expects.
  ShowRenderProgress();
}

// Ambient light is made of four views a quarter turn apart, tilted 52 degrees up or down, or eight
// for both. Their angle of 105 degrees makes neighbours overlap. The flags set around them choose
// the falloff shape and send the amounts to the ambient buffer, which is merged after each group.
void RenderAmbientLightViews(DesignSettings* s, float E, float x, float z, float intensity, bool up, bool down) {
  if (!s || (!up && !down)) return;
  Buffers& b = g_render.photo;
  const bool final = FinalRenderRunning != 0;
  const SoftSamples samples = SoftSamplesOf(s);
  const int32_t n = final ? samples.count : 1;
  const auto views = [&](float px, float pz) {
    const auto four = [&](float pitch) {
      for (float heading : {0.0f, 90.0f, 180.0f, 270.0f})
        LightShadowPass(s, E, px, pz, pitch, heading, false, 105, 3, intensity, kAmbientKind);
    };
    if (down && !up) {
      g_render.ambientDown = 1;
      four(52);
    } else if (up && !down) {
      g_render.ambientUp = g_render.lowerViewSet = 1;
      four(-52);
    } else {
      g_render.ambientBoth = 1;
      four(52);
      g_render.lowerViewSet = 1;
      four(-52);
    }
    // The flags must be down before the next beam, whose light would otherwise be gathered as
    // ambient and not reach the light map.
    g_render.ambientDown = g_render.ambientUp = g_render.ambientBoth = g_render.lowerViewSet = 0;
    if (b.ambient.empty() || b.lightMap.empty()) return;
    MergeAmbientLight(b.ambient.data(), b.lightMap.data(), b.Pixels(), final ? n : 1);
  };
  if (!final) {
    views(x, z);
    return;
  }
  for (int32_t k = 0; k < n; ++k) {
    if (CheckRenderEscape()) return;
    if (RenderInterrupted) continue;
    float px = x, pz = z;
    // A final render repeats the whole group from each jittered place, and the merge divides by
    // the number of samples.
    samples.Move(k, &px, &pz);
    views(px, pz);
  }
}

void RenderWallLightPass(ObjectRecord* wall, ObjectRecord* fixture) {
  DesignSettings* s = ActiveSettings();
  const auto* d = fixture ? static_cast<const OpeningData*>(fixture->kindData) : nullptr;
  // The place of a wall light is measured between the two wall points it hangs on, so without both
  // there is nothing to draw.
  if (!s || !wall || !d || !d->hostPointA || !d->hostPointB) return;
  const OutlinePoint* A = d->hostPointA;
  const OutlinePoint* B = d->hostPointB;
  const float E = d->elevation + Dtp(A->elevation, s) + Dtp(WallSegmentFloat(A, kWallBaseHeight), s);
  float length = 0;
  const float theta = PolarFromPoints(A->position[0], A->position[2], B->position[0], B->position[2], &length);
  float dx = 0, dz = 0;
  // From point A along the wall to the fixture's centre, then at a right angle out of the wall by
  // its width. The flip flag picks the side of the wall.
  OffsetByPolar(theta, d->centreFromA, &dx, &dz);
  float P[2] = {A->position[0] + dx, A->position[2] + dz};
  const float phi = d->flip ? theta + float(kPi / 2) : theta - float(kPi / 2);
  OffsetByPolar(phi, Dtp(wall->width, s), &dx, &dz);
  P[0] += dx, P[1] += dz;
  const float h = float(theta * 180.0 / kPi) + (d->flip ? 90.0f : -90.0f);
  const float I = std::clamp((255 - LightDimmer(fixture)) / 255.0f, 0.0f, 1.0f);
  const int32_t c = int32_t(std::trunc(LightFalloff(fixture) + 0.5f));
  const float fov = LightRadius(fixture) - 40;
  constexpr float kLampAngle = 0.9948377f;
  // Two views share the fixture's light, their eyes 9 units out at equal angles to either side of
  // the wall's normal. Their headings, 48 and 132, lie 42 degrees to either side of h + 90.
  for (int side = 0; side < 2; ++side) {
    OffsetByPolar(phi + (side == 0 ? kLampAngle : -kLampAngle), 9.0f, &dx, &dz);
    LightShadowPass(s, E, P[0] + dx, P[1] + dz, 130, h + (side == 0 ? 48.0f : 132.0f), false, fov, c, I,
                          kWallLightKind);
  }
}

// ---------------------------------------------------------------- the sun

void ComputeSceneExtents3D(LayerRecord* first, float box[4]) {
  // The box holds least z, least x, greatest z, greatest x, in that order. It starts inside out,
  // so that the first point sets all four.
  box[0] = box[1] = 32000, box[2] = box[3] = -32000;
  bool any = false;
  bool (*const leftOut)(int16_t) = CurrentView3DProfile().sceneExtentsLeaveOut;
  const auto excluded = [leftOut](int16_t k) {
    return (k >= 1 && k <= 7) || k == 21 || k == 29 || (k >= 100 && k <= 104) || (k >= 106 && k <= 108) ||
           (k >= 114 && k <= 117) || k == 125 || k == 144 || k == 145 || (leftOut && leftOut(k));
  };
  // An explicit stack walks an object and everything below it. The kinds left out are tested on
  // the floor's own objects only; children of an accepted object count whatever their kind.
  std::vector<ObjectRecord*> stack;
  for (LayerRecord* floor = first; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (excluded(o->kind)) continue;
      ObjectRecord* g = FindOutermostGroup(o);
      if (!g || g->shadowFlag) continue;
      stack.assign(1, o);
      while (!stack.empty()) {
        ObjectRecord* t = stack.back();
        stack.pop_back();
        for (OutlinePoint* p = t->firstPoint; p; p = p->next) {
          box[1] = std::min(box[1], p->position[0]), box[3] = std::max(box[3], p->position[0]);
          box[0] = std::min(box[0], p->position[2]), box[2] = std::max(box[2], p->position[2]);
          any = true;
        }
        for (ObjectRecord* c = t->firstChild; c; c = c->next) stack.push_back(c);
      }
    }
  // A design without any point to measure gives a box of zeros instead of the inside-out start
  // values.
  if (!any) box[0] = box[1] = box[2] = box[3] = 0;
}

// The extents, in the same order, of what the camera really sees: the terrain is added to the
// depth buffer and each pixel holding a surface is taken back to its world point. It relies on the
// camera's matrices read at the start of the light render.
void ReadSceneDepthWorldPoints(float box[4]) {
  box[0] = box[1] = 32000, box[2] = box[3] = -32000;
  DesignSettings* s = ActiveSettings();
  Buffers& b = g_render.photo;
  if (!ActiveDesign || !s || b.Pixels() == 0) return;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  const uint8_t finalRequested = FinalRenderRunning;
  const int16_t style = s->RenderStyle;
  FinalRenderRunning = 0, s->RenderStyle = kStyleDepthOnly;
  {
    Metered m(&PhotoRenderShares::sceneDraws);
    DrawTerrainSurface();
  }
  FinalRenderRunning = finalRequested, s->RenderStyle = style;
  std::vector<float> depth;
  if (!TryAllocate(depth, b.Elements())) return;
  ReadDepth(depth, b.width, b.height);
  Metered m(&PhotoRenderShares::pixelWork);
  for (int i = 0; i < b.height; ++i)
    for (int j = 0; j < b.width; ++j) {
      const float c = depth[size_t(i) * size_t(b.width) + size_t(j)];
      if (!(c > 0 && c < 1)) continue;
      float w[3];
      if (!b.camera.Unproject(j, i, c, w)) continue;
      box[1] = std::min(box[1], w[0]), box[3] = std::max(box[3], w[0]);
      box[0] = std::min(box[0], w[2]), box[2] = std::max(box[2], w[2]);
    }
}

namespace {

// The lowest vertex of the items, but not above 0: a scene entirely above ground gives 0.
float FindSceneMinimumHeight() {
  float low = 0;
  for (RenderItem* item = RenderItemList; item; item = item->next)
    for (RenderFace* f = item->faces; f; f = f->next)
      for (int32_t i = 0; i < f->count; ++i) low = std::min(low, f->vertices[i].y);
  return low;
}

struct SunParams {
  float pitch, heading, intensity;
};
SunParams SunOf(const DesignSettings* s) {
  // The pitch is limited to straight overhead, and the brightness is a percentage: 80 becomes 0.8.
  return {std::min(s->OverheadAngle, 90.0f), s->SunLotAngle + 90, s->SunlightBrightness / 100.0f};
}

}  // namespace

// Draws the sun's depth image of the scene in tiles, each the size of the window, giving a map
// finer than one window could hold. The sun window is fitted to the scene first, then a quick
// whole view shows which tiles hold anything.
void BuildSunShadowMap() {
  DesignSettings* s = ActiveSettings();
  Buffers& b = g_render.photo;
  if (!ActiveDesign || !s || !ActiveDesign->firstFloor || b.Pixels() == 0) return;
  const SunParams sun = SunOf(s);
  float built[4], seen[4];
  ComputeSceneExtents3D(ActiveDesign->firstFloor, built);
  ReadSceneDepthWorldPoints(seen);
  // The overlap of the built and the visible extents: the larger of the lower bounds and the
  // smaller of the upper ones. Leaving out what the camera cannot see spends the map's pixels on
  // what shows.
  const float box[4] = {std::max(built[0], seen[0]), std::max(built[1], seen[1]), std::min(built[2], seen[2]),
                        std::min(built[3], seen[3])};
  // Negated because it is used as a translation that brings the scene's centre to the origin.
  g_render.sunView.centreX = -(box[1] + box[3]) / 2;
  g_render.sunView.centreZ = -(box[0] + box[2]) / 2;
  const float d = std::hypot(box[3] - box[1], box[2] - box[0]);
  // Half the diagonal plus a sixth as margin, and at least 500: a diagonal of 1200 gives 600 + 100
  // = 700. Using the diagonal keeps the scene inside whatever the sun's heading.
  const float hw = std::max(500.0f, d / 2 + (d / 2) / 6);
  float hh = -FindSceneMinimumHeight();
  if (!(hh > 0) || hh < hw) hh = hw;
  // Nothing with the sun overhead and more the lower it stands: at a pitch of 30 with hh at 700 it
  // is -(350 x 2/3), about -233.
  g_render.sunView.lift = -(hh / 2 * (1 - sun.pitch / 90));
  g_render.sunView.left = -hw, g_render.sunView.right = hw, g_render.sunView.bottom = -hh, g_render.sunView.top = hh;
  // The probe: where the scene lies in the sun's whole window.
  DrawSceneFromLight(true, 0, 0, sun.heading, sun.pitch, kSunElevation, 100);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const int W = vp[2], H = vp[3];
  std::vector<float> probe;
  if (!TryAllocate(probe, size_t(W + 4) * size_t(H + 1))) return;
  ReadDepth(probe, W, H);
  if (CheckRenderEscape()) return;
  const int32_t T = SunMapTiles(s->sunShadowQuality, hw, W, H);
  // Only now is the number of tiles known, so the progress total is worked out again and the bar
  // starts over.
  CountLightPasses(T);
  // Filled as empty sky first: the tiles that hold no geometry are never drawn.
  if (!TryAllocate(b.sunMap, size_t(T) * size_t(W) * size_t(T) * size_t(H), 1.0f)) {
    b.sunMapWidth = b.sunMapHeight = 0;
    return;
  }
  b.sunMapWidth = T * W, b.sunMapHeight = T * H;
  // While this is up the light passes leave their depth image and test no camera pixels. No return
  // lies between here and the place where it is lowered.
  g_render.sunMapTiling = 1;
  SteepSun = sun.pitch >= 80 ? 1 : 0;
  const auto pass = [&](int32_t column, int32_t row) {
    LightShadowPass(s, kSunElevation, 0, 0, sun.pitch, sun.heading, true, 100, 0, sun.intensity, kSunKind);
    // Places the tile just drawn at its pixel offset in the map, before the next tile overwrites
    // lightDepth.
    CopyPixelBlock(b.sunMap.data(), b.sunMapWidth, b.lightDepth.data(), column, row, W, H);
  };
  bool stopped = false;
  if (T == 1) {
    pass(0, 0);
  } else {
    // The whole window is 2 hw wide, so a tile is 2 hw / T: with hw at 700 and 4 tiles, 350.
    const double tileW = hw / (T / 2.0), tileH = hh / (T / 2.0);
    for (int32_t row = 1; row <= T && !stopped; ++row) {
      if (CheckRenderEscape()) stopped = true;
      for (int32_t col = 1; col <= T && !stopped; ++col) {
        if (CheckRenderEscape()) {
          stopped = true;
          break;
        }
        // The bottom left tile is put off to the end. It starts at the map's origin, and being
        // drawn last its matrices are the ones left in the light view afterwards.
        if (row == T && col == 1) continue;
        // The part of the probe that shows this tile. Rows run from the top here and from the
        // bottom in GL, hence T - row: for 800 x 600, 4 tiles, row 1 and column 2 it is columns
        // 200 to 400 and rows 450 to 600.
        const int32_t c0 = W / T * (col - 1), c1 = W / T * col, r0 = H / T * (T - row), r1 = H / T * (T - row + 1);
        if (AnyValueBelowOne(W, c0, c1, r0, r1, probe.data())) {
          g_render.sunView.left = -hw + tileW * (col - 1), g_render.sunView.right = g_render.sunView.left + tileW;
          g_render.sunView.top = hh - tileH * (row - 1), g_render.sunView.bottom = g_render.sunView.top - tileH;
          pass((col - 1) * W, (T - row) * H);
        } else {
          // A tile without geometry keeps its empty sky, but its two steps were counted in the
          // total and have to be shown as well.
          ShowRenderProgress();
          ShowRenderProgress();
        }
      }
    }
    if (!stopped) {
      g_render.sunView.left = -hw, g_render.sunView.right = -hw + tileW;
      g_render.sunView.bottom = -hh, g_render.sunView.top = -hh + tileH;
      pass(0, 0);
    }
  }
  if (!stopped) {
    // These are the matrices of the tile at the origin, or of the whole window when there is one
    // tile. They are kept only for a finished map, and sunMatrices tells the two cases apart.
    b.sun = b.light;
    b.sunMatrices = true;
  }
  g_render.sunMapTiling = 0;
  SteepSun = 0;
}

// Turns the sun image into 0 where something stands between the pixel and the sun. The image was
// filled with full sunlight beforehand, so pixels outside the map or over its empty parts simply
// keep it.
void ApplySunShadowTest() {
  DesignSettings* s = ActiveSettings();
  Buffers& b = g_render.photo;
  if (!View3DWindow || !s || b.sunMap.empty() || b.sunImage.empty() || !b.sunMatrices) return;
  if (CheckRenderEscape()) return;
  Metered m(&PhotoRenderShares::pixelWork);
  const float bright = s->SunlightBrightness / 100.0f;
  // The tile at the origin's window coordinates run on over the whole map.
  View sunMap = b.sun;
  const bool eachPixel = CurrentView3DProfile().photoRenderPollsEachPixel;
  if (!ForEachTestedPixel(b.width, b.height, false, eachPixel, [&](size_t k, int i, int j) {
        const float c = b.cameraDepth.empty() ? 1.0f : b.cameraDepth[k];
        if (!(c > 0 && c < 1)) return;
        float w[3];
        if (!b.camera.Unproject(j, i, c, w)) return;
        double sx, sy, sz;
        // Projecting with the origin tile's matrices gives coordinates beyond its window for the
        // other tiles, and these are their pixels in the map: with 800-pixel tiles, 1700 lies in
        // the third column.
        if (!sunMap.Project(w, &sx, &sy, &sz)) return;
        if (!(sz > 0 && sz < 1) || !(sx >= 0 && sx < b.sunMapWidth) || !(sy >= 0 && sy < b.sunMapHeight)) return;
        const float d = b.sunMap[size_t(int(sy)) * size_t(b.sunMapWidth) + size_t(int(sx))];
        if (!(d > 0 && d < 1)) return;
        b.sunImage[k] = (sz < d || Exempt(k)) ? bright : 0.0f;
      }))
    return;
  ShowRenderProgress();
}

// ---------------------------------------------------------------- the render

void FreePhotoRenderBuffers() {
  // Swapping with an empty vector gives the memory back, which clear would not. The world points
  // and the sun map are spared, as the next pass of a final render uses them; RenderPhotoRealistic
  // releases them at its end.
  Buffers& b = g_render.photo;
  std::vector<uint8_t>().swap(b.mask);
  std::vector<uint8_t>().swap(b.base);
  std::vector<uint8_t>().swap(b.bright);
  for (std::vector<float>* v : {&b.cameraDepth, &b.lightDepth, &b.lightMap, &b.soft, &b.ambient, &b.sunImage})
    std::vector<float>().swap(*v);
}

void RenderBaseImageToBitmap() { DrawBaseRender(false); }

void RenderFinalImageToBitmap() {
  Buffers& b = g_render.photo;
  DrawBaseRender(true);
  // The picture is the light render's: drawn on its own, nothing is kept.
  if (!g_render.inLightRender || b.Pixels() == 0) return;
  // A refused or failed allocation leaves the picture empty, which RenderLightPasses takes as the
  // sign to show the base picture without the mix.
  if (!g_render.litPictureRefused && TryAllocate(b.bright, 3 * b.Elements())) {
    ReadColour(b.bright);
    return;
  }
  std::vector<uint8_t>().swap(b.bright);
  // The render goes on without the lights' mix (its passes show the base picture); the message is
  // given once a render, not once for each of its passes.
  if (g_render.memoryMessageShown) return;
  // Set before the box is shown; RenderPhotoRealistic lowers it again for the next render.
  g_render.memoryMessageShown = true;
  const char* text = CurrentView3DProfile().litPictureMemoryText;
  MessageBox(nullptr, LookupUiText(text ? text : kLitPictureMemoryError), LookupUiText(ProgramTitle),
             MB_OK | MB_TASKMODAL);
}

void RenderMaskImage() {
  Buffers& b = g_render.photo;
  // The mask is allocated only for profiles that want one, so an empty one means there is nothing
  // to draw for.
  if (b.mask.empty()) return;
  LightPassActive = 1;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  const uint8_t finalRequested = FinalRenderRunning;
  FinalRenderRunning = 0;
  {
    Metered m(&PhotoRenderShares::sceneDraws);
    RenderAntialiasedFrame();
  }
  FinalRenderRunning = finalRequested;
  LightPassActive = 0;
  // Read straight after the drawing, while the frame still holds the mask picture. From then on
  // Exempt finds its pixels.
  ReadColour(b.mask);
}

void RefuseLitPictureAllocation(bool refuse) { g_render.litPictureRefused = refuse; }

void RenderLightPasses(int32_t) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !ViewFrameWindow || !View3DWindow) return;
  Buffers& b = g_render.photo;
  // Has to come first: the light views below load matrices of their own, and each later step
  // depends on knowing the camera's.
  b.camera.Read();
  b.width = std::max(0, int(b.camera.viewport[2]));
  b.height = std::max(0, int(b.camera.viewport[3]));
  if (b.Pixels() == 0) return;
  const size_t e = b.Elements();
  struct Running {
    Running() { g_render.inLightRender = true; }
    ~Running() { g_render.inLightRender = false; }
  } running;
  if (CurrentView3DProfile().photoRenderMaskPicture) TryAllocate(b.mask, 3 * e);
  RenderBaseImageToBitmap();
  if (TryAllocate(b.base, 3 * e)) ReadColour(b.base);
  // The scene is drawn a second time without translucent items, for its depth only. The first
  // drawing gave the colours with them; the light is worked out for the surfaces behind.
  SkipTranslucentItems = 1;
  RenderBaseImageToBitmap();
  SkipTranslucentItems = 0;
  if (TryAllocate(b.cameraDepth, e)) ReadDepth(b.cameraDepth, b.width, b.height);
  // Kept from pass to pass and allocated again only when the window has outgrown it. If that fails
  // it is emptied, and the size test in RenderLightShadowPass then turns the pixel work off.
  if (b.worldPoints.size() < 3 * e && !TryAllocate(b.worldPoints, 3 * e)) std::vector<float>().swap(b.worldPoints);
  TryAllocate(b.lightDepth, e);
  TryAllocate(b.lightMap, e);
  TryAllocate(b.soft, e);
  TryAllocate(b.ambient, e);
  RenderFinalImageToBitmap();
  RenderMaskImage();
  if (s->sunlightOn && TryAllocate(b.sunImage, e))
    std::fill(b.sunImage.begin(), b.sunImage.begin() + long(b.Pixels()), s->SunlightBrightness / 100.0f);
  if (!CheckRenderEscape()) {
    if (s->sunlightOn && !b.sunImage.empty()) {
      // An existing map is reused, so only the first pass of a final render pays for the tiles.
      // The sun goes into the light map before the fixtures do.
      if (b.sunMap.empty()) BuildSunShadowMap();
      ApplySunShadowTest();
      if (!b.lightMap.empty())
        for (size_t p = 0; p < b.Pixels(); ++p)
          if (b.sunImage[p] > 0) AddLight(b.lightMap[p], b.sunImage[p]);
    }
    if (!(Hide3DMask(s) & kFixturesTakeNoPart) && !RenderFixtures(s)) {
      FixtureWalkEscaped();
      return;
    }
    // Needs all three pictures; when one could not be allocated the base picture is shown unmixed.
    // The mix is written over the base.
    if (!b.base.empty() && !b.bright.empty() && !b.lightMap.empty()) {
      Metered m(&PhotoRenderShares::pixelWork);
      for (size_t p = 0; p < b.Pixels(); ++p)
        for (size_t c = 0; c < 3; ++c) b.base[3 * p + c] = ComposeLitChannel(b.base[3 * p + c], b.bright[3 * p + c], b.lightMap[p]);
    }
    // The depth buffer again for what draws after (glows, reflections), then the mixed picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const uint8_t finalRequested = FinalRenderRunning;
    const int16_t style = s->RenderStyle;
    // The final flag and the style are changed for this depth-only drawing alone and put back
    // right after it.
    FinalRenderRunning = 0, s->RenderStyle = kStyleDepthOnly;
    {
      Metered m(&PhotoRenderShares::sceneDraws);
      RenderAntialiasedFrame();
    }
    FinalRenderRunning = finalRequested, s->RenderStyle = style;
    ShowRenderProgress();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    DrawImageOverWindow(b.base);
  }
  FreePhotoRenderBuffers();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Entry for the whole render. It resets the interrupt state, runs one light render or a series of
// jittered ones summed in the accumulation buffer, then releases everything kept between passes
// and reports the time. The final flag on entry decides between the two.
void RenderPhotoRealistic() {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  const View3DProfile& profile = CurrentView3DProfile();
  if (profile.photoRenderDiscardsKeys) DiscardKeyboardMessages();
  ForgetMouseButtonPresses();
  RenderInterrupted = 0;
  g_render.escapeSeen = false;
  g_render.memoryMessageShown = false;
  const uint32_t start = GetTickCount();
  ProgressTotal = 0;
  const int32_t count = CountLightPasses(0);
  // With neither fixtures to light nor the sun on there are no shadows to draw, and the ordinary
  // frame is enough.
  if (count == 0 && !s->sunlightOn) {
    RenderAntialiasedFrame();
    return;
  }
  PhotoRenderActive = 1;
  // The items may have changed since a list was last recorded, so each render starts without one.
  DeleteLightSceneList();
  Buffers& b = g_render.photo;
  if (FinalRenderRunning) {
    // One plain frame is drawn before the passes, with the final flag down so that it is not taken
    // for a final render itself.
    FinalRenderRunning = 0;
    RenderAntialiasedFrame();
    FinalRenderRunning = 1;
    FinalFrameDrawing = 1;
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double aspect = double(viewport[2] > 0 ? viewport[2] : 1) / (viewport[3] > 0 ? viewport[3] : 1);
    GlAccumClear();
    const int32_t n = NormalisedPassCount(s->finalQualityLevel);
    int32_t summed = 0;
    for (int32_t p = 0; p < n; ++p) {
      // Each pass shifts the camera slightly, so the world points of the pass before no longer
      // match its pixels.
      g_render.worldPointsStale = 1;
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glClear(GL_STENCIL_BUFFER_BIT);
      StencilRefCounter = 2;
      DrawSkyBackground(1, int16_t(p));
      const JitterOffset j = JitterForPass(n, p);
      SetJitteredPerspective(CurrentFieldOfView, aspect, 1.0, 40000.0, j.x, j.y, 0, 0, 1.0);
      if (RenderItemList) RenderLightPasses(count);
      ShowRenderProgress();
      // Leaves before the sum, so that a pass broken off half-way does not spoil the picture.
      // FinishedPassesWeight later makes up for the passes that are absent.
      if (CheckRenderEscape()) break;
      GlAccumAdd(1.0f / float(n));
      ++summed;
      if (profile.photoRenderShowsPasses) {
        GlAccumReturn(1.0f);
        SwapRenderBuffers();
      }
    }
    FinalFrameDrawing = 0;
    // A stopped render shows the passes it finished at the brightness of a whole one; stopped in
    // its first pass it has none, and shows the plain frame.
    if (summed > 0) {
      GlAccumReturn(FinishedPassesWeight(n, summed));
    } else {
      FinalRenderRunning = 0;
      RenderAntialiasedFrame();
      FinalRenderRunning = 1;
    }
    if (profile.photoRenderShowsPasses) SwapRenderBuffers();
    // The caller presents what was summed, stopped or not (its own cancel flags tell its loop).
    else RenderInterrupted = 0;
  } else {
    // A single pass: the world points left in the buffer, if any, belong to an earlier camera and
    // have to be found anew.
    g_render.worldPointsStale = 1;
    RenderAntialiasedFrame();
    if (RenderItemList) RenderLightPasses(count);
  }
  PhotoRenderActive = 0;
  FreePhotoRenderBuffers();
  DeleteLightSceneList();
  std::vector<float>().swap(b.sunMap);
  std::vector<float>().swap(b.worldPoints);
  b.sunMapWidth = b.sunMapHeight = 0;
  b.sunMatrices = false;
  ResetStatusBars();
  StatusHelpShown = 0;
  ShowStatusHelp(kDefaultStatusHelp);
  char text[64];
  // The subtraction is unsigned, so the elapsed time stays right even if the tick counter wraps
  // round once during the render.
  RenderTimeText(double(GetTickCount() - start) / 1000.0, text, sizeof text);
  ClearStatusBar();
  ClearVivascopeStatusBar();
  SetStatusBarText(text);
  const char* prefs = CurrentView3DProfile().photoRenderTimingToPreferences ? WritablePreferencesPath() : nullptr;
  if (prefs) {
    WritePrivateProfileString("RenderDebug", "TotalTime", text, prefs);
    WriteIniInt("RenderDebug", "TotalLightPasses", ProgressCount, prefs);
  }
  // An interrupted render may have left colour writes off or a flag up at the point where it
  // stopped; the drawing that follows needs them in their normal state.
  if (RenderInterrupted) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    LightPassActive = 0;
    FinalRenderRunning = 0;
    FinalFrameDrawing = 0;
  }
}

bool SunMapBeingDrawn() { return g_render.sunMapTiling != 0; }
bool FixturePassesRunning() { return g_render.fixtureWalk != 0; }

// Counts capacity rather than size, so a cleared but still reserved buffer shows up. The light
// scene list adds 1, as its real size is not known here, so that 0 means nothing is held at all.
size_t PhotoRenderBytesHeld() {
  const Buffers& b = g_render.photo;
  size_t bytes = b.mask.capacity() + b.base.capacity() + b.bright.capacity();
  for (const std::vector<float>* v :
       {&b.cameraDepth, &b.worldPoints, &b.lightDepth, &b.lightMap, &b.soft, &b.ambient, &b.sunImage, &b.sunMap})
    bytes += v->capacity() * sizeof(float);
  return bytes + (g_render.lightSceneList ? 1 : 0);
}

void SetPhotoRenderMeter(PhotoRenderShares* shares, double (*nowSeconds)()) {
  // Without a clock the shares are dropped too, which keeps the rule that Metered relies on.
  // Passing no shares turns the meter off.
  g_render.shares = nowSeconds ? shares : nullptr;
  g_render.meterClock = nowSeconds;
}
