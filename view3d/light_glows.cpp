/*
 * Walks the frame's render items and gives each glowing fixture its flares in two stages. With
 * colour and depth writes off, a volume opening from the lamp is drawn against the finished depth
 * buffer and marks the stencil where it is visible; then the stencil pixel at the lamp's window
 * point decides whether a blended quad is drawn there. Lamps pass through DrawLightGlowSpheres and
 * DrawLightFlareImage, sconces through DrawLightGlowCones, which calls DrawSconceFlareImage
 * itself. The steps hand over to each other through GL state and the stencil, so their order
 * matters, and the matrices read at the start must still be the current ones whenever a quad is
 * drawn.
 */
#include "view3d/light_glows.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/profile/view3d.h"
#include "core/appearance/texture_catalogue.h"
#include "core/text/units.h"
#include "platform/base/paths.h"
#include "platform/image/texture_bitmap.h"
#include "view3d/content_path.h"
#include "view3d/final_render_services.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/texture_conversions.h"
#include "view3d/texture_upload.h"

namespace {

constexpr float kPi = 3.14159265358979f;
namespace K = ObjectKind;

constexpr int16_t kLightItemKind = 111;
constexpr int32_t kSubtypeSconce = 83;
constexpr int32_t kHideElectrical = 0x80;
// 57 degrees in radians, taken to either side of the direction pointing out of the wall.
constexpr float kSconceLampAngle = 0.9948377f;

// The range tests rely on the numeric order of the kinds. A sconce does not match here; the walk
// recognises it afterwards by its subtype.
bool IsLampKind(int16_t k) {
  if ((k == K::LightLandscapeUp || k == K::LightLandscapeDown) && CurrentView3DProfile().flaresOfKinds147And148)
    return true;
  return (k >= K::LightFixture && k <= K::LightVl) || k == K::LightRecessedUp ||
         (k >= K::LightLandscapePath && k <= K::LightPoint);
}
// These kinds skip the stencil test in DrawLightFlareImage, so their flare shows even through a
// wall.
bool AlwaysVisible(int16_t k) { return k >= K::LightPointUp && k <= K::LightPoint; }
// The value is stored inverted: 0 is on, so a zero-filled record glows.
bool GlowOn(ObjectRecord* light) { return LightGlowValue(light) == 0.0f; }

// The height the lamps of the fixture stand at: its outermost group's elevation.
float BaseHeight(ObjectRecord* light, const DesignSettings* s) {
  const ObjectRecord* group = FindOutermostGroup(light);
  return DesignToPlanPoints(group ? group->elevation : light->elevation, s, 0);
}

bool Project(float x, float y, float z, const GLdouble* m, const GLdouble* p, const GLint* v, GLdouble* out) {
  return gluProject(x, y, z, m, p, v, &out[0], &out[1], &out[2]) == GL_TRUE;
}

// Whether the stencil holds the glow volume at the window point: read just below it, a read
// outside the viewport counting as hidden.
bool StencilSet(const GLdouble* window, const GLint* viewport) {
  // The rounding and the step down by one must stay the same as in StencilReadScissor, or the
  // pixel read here could lie outside the few that were drawn.
  const GLint x = GLint(std::lround(window[0])), y = GLint(std::lround(window[1])) - 1;
  if (x < viewport[0] || y < viewport[1] || x >= viewport[0] + viewport[2] || y >= viewport[1] + viewport[3])
    return false;
  // Any non-zero stencil value counts as set, including the all-ones value GL_INVERT makes of 0.
  // If the read fails the value stays 0 and the lamp counts as hidden.
  GLfloat value = 0;
  glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_FLOAT, &value);
  return value > 0.5f;
}

// The flare quad of W by H (model units) about the window point of (x, y, z), facing the camera.
void DrawFlareQuad(float x, float y, float z, float W, float H, uint8_t alpha, const GLdouble* m, const GLdouble* p,
                   const GLint* v) {
  GLdouble c[3], across[3], up[3];
  // Both sizes are measured in window pixels along the vertical axis, so turning the camera
  // sideways does not narrow the flare. W is the half width but H the full height: where one unit
  // spans half a pixel, W = 40 and H = 30 give 20 and 7.5 pixels from the centre, a quad of 40 by
  // 15.
  if (!Project(x, y, z, m, p, v, c) || !Project(x, y + W, z, m, p, v, across) || !Project(x, y + H / 2, z, m, p, v, up))
    return;
  const auto distance = [&](const GLdouble* q) {
    return std::sqrt((q[0] - c[0]) * (q[0] - c[0]) + (q[1] - c[1]) * (q[1] - c[1]) + (q[2] - c[2]) * (q[2] - c[2]));
  };
  const GLdouble w = distance(across), h = distance(up);
  GLdouble corners[4][3];
  const GLdouble window[4][2] = {{c[0] - w, c[1] + h}, {c[0] + w, c[1] + h}, {c[0] + w, c[1] - h}, {c[0] - w, c[1] - h}};
  // All corners go back to model space at the centre's depth, which keeps the quad parallel to the
  // screen. It lands on the intended pixels only while m and p are the matrices GL is using.
  for (int i = 0; i < 4; ++i)
    if (gluUnProject(window[i][0], window[i][1], c[2], m, p, v, &corners[i][0], &corners[i][1], &corners[i][2]) !=
        GL_TRUE)
      return;
  static constexpr GLfloat kUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // The flare spreads over the fixture and the surfaces around it, which would cut into it with
  // the depth test on.
  glDisable(GL_DEPTH_TEST);
  glColor4ub(255, 255, 255, alpha);
  glBegin(GL_POLYGON);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2fv(kUv[i]);
    glVertex3dv(corners[i]);
  }
  glEnd();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_STENCIL_TEST);
}

// The flare texture bound for a panel; false when no panel is drawn (the picture cannot be read
// and the program draws none without it).
bool BindFlare() {
  if (MakeFlareTexture()) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(kFlareTexture));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Modulating with the white vertex colour keeps the picture's colours, while the vertex alpha
    // dims the whole panel.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else if (CurrentView3DProfile().flareUntexturedWhenMissing) {
    glDisable(GL_TEXTURE_2D);
  } else {
    return false;
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The stencil was filled only in a few pixels about the read point, so a flare drawn with the
  // test on could be cut down to those.
  glDisable(GL_STENCIL_TEST);
  return true;
}

// Clamping before the cast keeps the conversion in range: 300 becomes 255 and -5 becomes 0.
// Infinity and NaN both give 0, a fully transparent flare.
uint8_t AlphaOf(ObjectRecord* light) {
  const float a = std::round(LightGlowDimmer(light));
  return uint8_t(std::isfinite(a) ? std::fmin(std::fmax(a, 0.0f), 255.0f) : 0.0f);
}

// The size is a percentage: 25 with a factor of 3 gives 0.75. A size that is not finite gives 0,
// which collapses the quad to a point.
float GlowScale(ObjectRecord* light, float factor) {
  const float size = LightGlowSize(light);
  return std::isfinite(size) ? size / 100.0f * factor : 0.0f;
}

// Where a lamp's flare stands, and where its stencil is read.
void FlareCentre(ObjectRecord* light, const DesignSettings* s, float* x, float* h, float* z) {
  *x = (light->box[1] + light->box[4]) / 2, *z = (light->box[2] + light->box[5]) / 2;
  *h = BaseHeight(light, s);
  // Where a kind has a vertical shift and a cone, the shift goes the way the cone opens, so the
  // tested point lies inside the volume and not at its narrow start. The 19 for LightLandscapePath
  // is repeated in DrawLightGlowSpheres and has to match it, since that sphere is centred on the
  // flare.
  switch (light->kind) {
    case K::LightFixture: *h -= 2; break;
    case K::LightHvl:
    case K::LightVl: *h -= 5, *z += 7; break;
    case K::LightRecessedUp: *h += 2; break;
    case K::LightLandscapePath: *h += 19; break;
    default: break;
  }
}

// While one lives, stencil work touches only the few pixels about the window point of (x, y, z)
// where the stencil is read: the glow volumes are large, and only that pixel of them counts.
class StencilReadScissor {
 public:
  StencilReadScissor(float x, float y, float z, const GLdouble* m, const GLdouble* p, const GLint* v) {
    GLdouble w[3];
    // Without a usable window point no scissor is set, and the volume is simply drawn in full.
    if (!Project(x, y, z, m, p, v, w) || !std::isfinite(w[0]) || !std::isfinite(w[1])) return;
    const double px = std::lround(w[0]), py = std::lround(w[1]) - 1;
    // Keeps the casts to GLint below within range for points projected far off the screen.
    if (std::fabs(px) > 1e6 || std::fabs(py) > 1e6) return;
    // Window point (100.4, 60.6) is read at pixel (100, 60), so the box starts at (99, 59) and
    // covers one pixel on every side of it.
    glScissor(GLint(px) - 1, GLint(py) - 1, 3, 3);
    glEnable(GL_SCISSOR_TEST);
    on_ = true;
  }
  ~StencilReadScissor() {
    if (on_) glDisable(GL_SCISSOR_TEST);
  }
  // A copy would switch the scissor test off when it died, while the first object still needed it.
  StencilReadScissor(const StencilReadScissor&) = delete;
  StencilReadScissor& operator=(const StencilReadScissor&) = delete;

 private:
  bool on_ = false;
};

// The poll is made only during a final frame or a photo render, and not while items are being
// added or escape is ruled out.
bool Escaped() {
  if (ItemsAddedFlag || RenderWithoutEscape) return false;
  if (!FinalFrameDrawing && !PhotoRenderActive) return false;
  return PollRenderEscape();
}

}  // namespace

bool MakeFlareTexture() {
  // A new GL context does not know the texture name, so the picture is loaded again there;
  // otherwise this is the quick way out on later calls.
  if (glIsTexture(GLuint(kFlareTexture))) return true;
  const std::string path = CatalogueImagePath(kFlareTexture);
  AUX_RGBImageRec* image = path.empty()                                   ? nullptr
                           : CurrentView3DProfile().flarePictureAlone ? LoadTextureImageAlone(path.c_str())
                                                                       : LoadTextureImage(path.c_str());
  if (!image) return false;
  const int32_t n = image->sizeX;
  // The luminance alpha works on a square picture.
  uint8_t* rgba = n > 0 && image->sizeY == n ? ConvertRgbToRgbaSquare(image->data, 1.0f, n) : nullptr;
  FreeRgbImageRec(image);
  if (!rgba) return false;
  SetAlphaFromLuminance(rgba, n);
  DefineRgbaTexture(kFlareTexture, rgba, n, n);
  std::free(rgba);
  return true;
}

void DrawLightGlowSpheres(const RenderItem*, ObjectRecord* light, const GLdouble*, const GLdouble*, const GLint*) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !light || !RenderQuadric) return;
  const float x = (light->box[1] + light->box[4]) / 2, z = (light->box[2] + light->box[5]) / 2;
  float h = BaseHeight(light, s);
  if (light->kind == K::LightLandscapePath) h += 19;
  glPushMatrix();
  glTranslatef(x, h, z);
  glColor3ub(255, 255, 255);
  // Turns the quadric's own z axis to point straight down, so cylinders open downwards from the
  // lamp. The up-lights add a half turn below to open upwards.
  glRotatef(90, 1, 0, 0);
  switch (light->kind) {
    case K::LightFixture:
    case K::LightHvl:
    case K::LightVl:
    // The cylinder is really a cone: its radius grows from 10 at the lamp to 1600 at a distance of
    // 1600.
    case K::LightPointDown: gluCylinder(RenderQuadric, 10, 1600, 1600, 15, 1); break;
    case K::LightRecessedUp:
    case K::LightPointUp:
      glRotatef(180, 1, 0, 0);
      gluCylinder(RenderQuadric, 10, 1800, 1600, 30, 1);
      break;
    case K::LightLandscapePath:
    case K::LightPoint: gluSphere(RenderQuadric, 10, 30, 30); break;
    default: gluCylinder(RenderQuadric, 10, 1400, 1600, 15, 1); break;
  }
  glPopMatrix();
}

void DrawLightFlareImage(const RenderItem*, ObjectRecord* light, const GLdouble* m, const GLdouble* p, const GLint* v) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !light) return;
  float x = 0, h = 0, z = 0;
  FlareCentre(light, s, &x, &h, &z);
  GLdouble window[3];
  if (!Project(x, h, z, m, p, v, window)) return;
  // Reads what DrawLightGlowSpheres left for this same lamp, so it has to run before the stencil
  // is cleared or drawn into again.
  if (!AlwaysVisible(light->kind) && !StencilSet(window, v)) return;
  if (!BindFlare()) return;
  if (const auto look = CurrentView3DProfile().lampFlareLook) {
    const View3DProfile::FlareLook l = look(light);
    DrawFlareQuad(x, h, z, l.across, l.upright, l.alpha, m, p, v);
  } else {
    // A glow size of 25 gives k = 0.75, so H = 195 and W = 165, which DrawFlareQuad turns into a
    // panel 330 wide and 195 high.
    const float k = GlowScale(light, 3.0f);
    float H = 260 * k, W = 220 * k;
    if (light->kind == K::LightLandscapePath) H = 180 * k, W = 120 * k;
    if (light->kind == K::LightPoint) H = 260 * k, W = 130 * k;
    DrawFlareQuad(x, h, z, W, H, AlphaOf(light), m, p, v);
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

void DrawLightGlowCones(const RenderItem*, ObjectRecord* sconce, const GLdouble* m, const GLdouble* p, const GLint* v) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !sconce || !RenderQuadric) return;
  ObjectRecord* wall = FindOutermostGroup(sconce);
  const auto* d = static_cast<const OpeningData*>(sconce->kindData);
  // The sconce is placed from the two end points of its wall side, so without a wall or either
  // point nothing is drawn.
  if (!wall || wall->kind != ObjectKind::Wall || !d || !d->hostPointA || !d->hostPointB) return;
  const OutlinePoint* A = d->hostPointA;
  const OutlinePoint* B = d->hostPointB;
  const float e = d->elevation + DesignToPlanPoints(A->elevation, s, 0) + DesignToPlanPoints(wall->elevation, s, 0);
  float length = 0;
  const float a = PolarFromPoints(A->position[0], A->position[2], B->position[0], B->position[2], &length);
  // A quarter turn from the wall's direction A to B gives the side the sconce faces; flip picks
  // which one.
  const float o = d->flip ? a + kPi / 2 : a - kPi / 2;
  float dx = 0, dz = 0;
  OffsetByPolar(a, d->centreFromA, &dx, &dz);
  // First along the wall from A, then out by the wall's width. With A at x = -100, B at x = 100
  // and centreFromA 100, the first step reaches x = 0.
  float P[2] = {A->position[0] + dx, A->position[2] + dz};
  OffsetByPolar(o, DesignToPlanPoints(wall->width, s, 0), &dx, &dz);
  P[0] += dx, P[1] += dz;
  float lamps[2][2];
  bool visible[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    const float sign = i == 0 ? 1.0f : -1.0f;
    OffsetByPolar(o + sign * kSconceLampAngle, 9, &dx, &dz);
    lamps[i][0] = P[0] + dx, lamps[i][1] = P[1] + dz;
    // Visibility is tested in the same direction as the lamp but 21 units out instead of 9, and 17
    // units below the point where the cone starts.
    OffsetByPolar(o + sign * kSconceLampAngle, 21, &dx, &dz);
    const float test[2] = {P[0] + dx, P[1] + dz};
    // Lives to the end of the loop body, so it limits all the cone passes of this lamp and is gone
    // before the next lamp sets its own.
    const StencilReadScissor scissor(test[0], e - 12, test[1], m, p, v);
    glPushMatrix();
    glTranslatef(lamps[i][0], e + 5, lamps[i][1]);
    glRotatef(90, 1, 0, 0);
    // The axis is vertical after the first turn, so this swings the cone round in plan; the next
    // turn tilts it 38 degrees off the vertical.
    glRotatef(a * 180.0f / kPi + sign * 38, 0, 0, -1);
    glRotatef(d->flip ? 38.0f : -38.0f, 1, 0, 0);
    const auto cone = [] {
      glStencilFunc(GL_ALWAYS, 1, 0xFFFF);
      glColor3ub(255, 255, 255);
      gluCylinder(RenderQuadric, 4, 600, 1600, 40, 1);
    };
    glEnable(GL_DEPTH_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    cone();
    GLdouble window[3];
    // Must come between the first cone, which writes 1 where it is visible, and the second, which
    // zeroes every pixel it covers whatever the depth.
    visible[i] = Project(test[0], e - 12, test[1], m, p, v, window) && StencilSet(window, v);
    glDisable(GL_DEPTH_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    cone();
    glEnable(GL_DEPTH_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    cone();
    // The inverting pass can leave non-zero values where the cone is visible. Clearing them keeps
    // this lamp's marks from being read as the other lamp's when the two lie within a few pixels.
    if (visible[i]) {
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glDisable(GL_BLEND);
      glDisable(GL_DEPTH_TEST);
      glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
      cone();
      glEnable(GL_DEPTH_TEST);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    glPopMatrix();
  }
  // Both lamps are tested before either flare is drawn, so colour writes stay off through all the
  // cones and are switched on just once.
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DITHER);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  for (int i = 0; i < 2; ++i)
    if (visible[i]) DrawSconceFlareImage(sconce, lamps[i][0], e + 5, lamps[i][1], m, p, v);
  // Returns to the state in which the walk in DrawLightGlowEffects expects to start the next
  // fixture.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFFFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void DrawSconceFlareImage(ObjectRecord* sconce, float x, float y, float z, const GLdouble* m, const GLdouble* p,
                          const GLint* v) {
  if (!ActiveDesign || !ActiveSettings() || !sconce || !m || !p || !v) return;
  if (!BindFlare()) return;
  if (const auto look = CurrentView3DProfile().wallLightFlareLook) {
    const View3DProfile::FlareLook l = look(sconce);
    DrawFlareQuad(x, y, z, l.across, l.upright, l.alpha, m, p, v);
  } else {
    // A glow size of 25 gives k = 0.5, so W = 47.5 and H = 75: a panel 95 wide and 75 high.
    const float k = GlowScale(sconce, 2.0f);
    DrawFlareQuad(x, y, z, 95 * k, 150 * k, AlphaOf(sconce), m, p, v);
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_STENCIL_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

void DrawLightGlowEffects(RenderItem* list) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !list) return;
  const View3DProfile& profile = CurrentView3DProfile();
  if ((Hide3DMask(s) & kHideElectrical) || LucidraOn(s)) return;
  if (s->RenderStyle == kStyleWireframe && !profile.glowsInWireframe) return;
  GLdouble modelview[16], projection[16];
  GLint viewport[4];
  // Read once for the whole walk. This holds because each volume puts its own transforms between a
  // push and a pop.
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Whatever the frame left switched on that would change a flare's colour, coordinates or
  // coverage is off while the glows draw, and back on after them.
  glPushAttrib(GL_ENABLE_BIT);
  for (GLenum cap : {GLenum(GL_LIGHTING), GLenum(GL_CULL_FACE), GLenum(GL_ALPHA_TEST), GLenum(GL_FOG),
                     GLenum(GL_TEXTURE_GEN_S), GLenum(GL_TEXTURE_GEN_T), GLenum(GL_TEXTURE_GEN_R),
                     GLenum(GL_TEXTURE_GEN_Q), GLenum(GL_CLIP_PLANE0), GLenum(GL_COLOR_MATERIAL)})
    glDisable(cap);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFFFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // The volumes are tested against the frame's depth but must not add to it, or one lamp's volume
  // could hide the next lamp's.
  glDepthMask(GL_FALSE);
  // Each fixture once, however its items lie in the list.
  std::unordered_set<const ObjectRecord*> handled;
  for (RenderItem* item = list; item; item = item->next) {
    // A program's own poll replaces Escaped and leaves the interrupted flags alone. Both ways
    // break out of the loop and do not return, so the state is still restored below.
    if (profile.glowEscapePoll) {
      if (profile.glowEscapePoll()) break;
    } else if (Escaped()) {
      RenderInterrupted = RenderCancelled = 1;
      break;
    }
    ObjectRecord* light = item->host;
    if (item->kind != kLightItemKind || !light || !GlowOn(light)) continue;
    if (profile.glowsObeyLightSwitch && LightSwitchWord(light) != 0) continue;
    // A second pass over the same fixture would blend its flare on top of the first and make it
    // brighter.
    if (handled.count(light)) continue;
    if (IsLampKind(light->kind)) {
      handled.insert(light);
      {
        float x = 0, h = 0, z = 0;
        FlareCentre(light, s, &x, &h, &z);
        // The braces end the scissor before the flare is drawn, which would otherwise be clipped
        // to 3 by 3 pixels. The clear below obeys the scissor too, so it touches just those
        // pixels.
        const StencilReadScissor scissor(x, h, z, modelview, projection, viewport);
        glClear(GL_STENCIL_BUFFER_BIT);
        DrawLightGlowSpheres(item, light, modelview, projection, viewport);
      }
      glDepthMask(GL_FALSE);
      glDisable(GL_DEPTH_TEST);
      glShadeModel(GL_SMOOTH);
      glEnable(GL_DITHER);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glEnable(GL_BLEND);
      glStencilFunc(GL_EQUAL, 1, 0xFFFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      // A profile's step takes over the whole flare of a lamp, including the decision whether it
      // is hidden.
      if (const auto flare = CurrentView3DProfile().lightFlareStep) flare(item, light, modelview, projection, viewport);
      else DrawLightFlareImage(item, light, modelview, projection, viewport);
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_STENCIL_TEST);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glDisable(GL_BLEND);
      glStencilFunc(GL_ALWAYS, 1, 0xFFFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else if (light->subtype == kSubtypeSconce) {
      handled.insert(light);
      // No scissor is active yet, so the entire stencil is cleared, covering the read points of
      // both lamps.
      glClear(GL_STENCIL_BUFFER_BIT);
      DrawLightGlowCones(item, light, modelview, projection, viewport);
    }
  }
  glPopAttrib();
  // The attribute pop brings back enable switches only; the shade model and the write masks are
  // not among them and have to be set by hand.
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DITHER);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
}
