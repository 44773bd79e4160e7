#include "view3d/environment_lists.h"
#include "core/program/profile/view3d.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/appearance/palettes.h"
#include "core/appearance/render_style.h"
#include "core/kinds/terrain_grid.h"
#include "core/geometry/view_transform.h"
#include "platform/gl/gl.h"
#include "platform/gl/plain_fill.h"
#include "view3d/compiled_scene.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_heights.h"
#include "view3d/texture_upload.h"

float SkyTextureOffsets[4] = {0, 0, 0, 0};
uint32_t TerrainList = 0;
uint32_t FlatGroundList = 0;
uint32_t GroundSkirtList = 0;
uint32_t SkyList = 0;
uint8_t SoilFacesDrawn = 0;
SkyCache SkyListCache{100, 100, 0, 0, 0, 0};

namespace {

constexpr uint8_t kSoil[3] = {72, 56, 0};
constexpr uint8_t kDefaultGround[3] = {64, 120, 48};
constexpr int32_t kFirstCustomTexture = 20000;

void DeleteList(uint32_t* list) {
  if (*list && wglGetCurrentContext()) glDeleteLists(*list, 1);
  *list = 0;
}

// Replays the list when it exists (true); otherwise starts recording it while drawing when a
// name can be had (none: the caller draws directly).
bool ReplayOrRecord(uint32_t* list) {
  if (*list) {
    glCallList(*list);
    return true;
  }
  *list = glGenLists(1);
  if (*list) glNewList(*list, GL_COMPILE_AND_EXECUTE);
  return false;
}
void EndRecording(uint32_t list) {
  if (list) glEndList();
}

void DepthTestByStyle(const DesignSettings* s) {
  if (s->RenderStyle == kStyleWireframe) glDisable(GL_DEPTH_TEST);
  else glEnable(GL_DEPTH_TEST);
}

// A material id of the settings: palette references resolved, 0 below 1. The texture is uploaded
// before any list records (an upload inside a list would repeat at every replay).
int32_t SettingsTexture(int32_t material) {
  int32_t t = IsPaletteReference(material) ? ResolvePaletteMaterial(material) : material;
  if (t < 1) return 0;
  if (!DisplayListRecording()) UploadTextureOnFirstUse(t);
  return t;
}

// The settings colour, or the palette colour (times 257) for a palette reference.
RGB16 SettingsColour(const RGB16& colour, int32_t material) {
  if (!IsPaletteReference(material)) return colour;
  const PaletteColour c = ResolvePaletteColor(material);
  return {uint16_t(c.red * 257), uint16_t(c.green * 257), uint16_t(c.blue * 257)};
}

RGB16 WithValue(const RGB16& colour, double value) {
  const Colour16 rgb{colour.red, colour.green, colour.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&rgb, &hsv);
  hsv.value = static_cast<uint16_t>(value < 0 ? 0 : value > 65535 ? 65535 : value);
  Colour16 out{};
  ConvertHsvToRgb(&hsv, &out);
  return {out.red, out.green, out.blue};
}

void SendColour(const RGB16& c) { glColor3ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257)); }

// Texturing of the ground by the navigation speed; custom textures are cut by their alpha.
void BindGroundTexture(int32_t t, int16_t speed) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
  const bool custom = t >= kFirstCustomTexture;
  const GLint filter = speed < 8 && !custom ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, speed < 9 ? GL_MODULATE : GL_REPLACE);
  if (custom) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
  }
}
void UnbindTexture(int32_t t) {
  glDisable(GL_TEXTURE_2D);
  if (t >= kFirstCustomTexture) glDisable(GL_ALPHA_TEST);
}

// The ground material, 0 where it is not drawn textured.
int32_t GroundTexture(const DesignSettings* s, bool edge) {
  if (edge) return 0;
  return SettingsTexture(s->groundMaterial);
}

// The repeats across the site divided by the scale fractions of the ground's value pair.
void ScaledRepeats(int32_t t, const DesignSettings* s, float width, float depth, float* ru, float* rv) {
  *ru = *rv = 1.0f;
  GetTextureRepeat(t, width, depth, ru, rv);
  if (s->groundMaterialValues[0] != 0) *ru /= s->groundMaterialValues[0] / 100.0f;
  if (s->groundMaterialValues[1] != 0) *rv /= s->groundMaterialValues[1] / 100.0f;
}

// Grid geometry: the site's extents and the cell size in whole units.
struct Site {
  float top, left, bottom, right;
  float n;
};
Site SiteOf(const DesignSettings* s) {
  return {s->planTop, s->planLeft, s->planBottom, s->planRight, std::trunc(s->terrainGridValue)};
}


// The shading of the cell face through three grid points (x, height, z) of the row layout.
RGB16 CellColour(const RGB16& base, const float p[3], const float q[3], const float r[3]) {
  float a = 0, b = 0, c = 0, d = 0;
  PlaneFromPoints(p, q, r, &a, &b, &c, &d);
  const float m = std::fmax(std::fabs(a), std::fmax(std::fabs(b), std::fabs(c)));
  if (m >= 1.0f) {
    a *= 0.99f / m;
    b *= 0.99f / m;
    c *= 0.99f / m;
  }
  const Colour16 rgb{base.red, base.green, base.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&rgb, &hsv);
  int32_t value = hsv.value;
  ShadeFaceColor(a, b, c, &value, 1);
  hsv.value = static_cast<uint16_t>(value < 0 ? 0 : value > 65535 ? 65535 : value);
  Colour16 out{};
  ConvertHsvToRgb(&hsv, &out);
  return {out.red, out.green, out.blue};
}

// The terrain grid as quads. Row i lies at z = top + n·i, where the height lookup puts it; each
// vertex takes the shading of the cell face at the vertex above it (row 0: its own), and the
// last column repeats the shading of the one before.
void DrawTerrainGrid(const DesignSettings* s, const Site& site) {
  const int16_t style = s->RenderStyle;
  const int16_t speed = NavigationSpeed(s);
  const bool edge = style == kStyleWireframe || style == kStyleSingleColourLines || style == kStyleSingleColourFill ||
                    style == kStyleLucidra;
  int32_t t = 0;
  if (!edge && (!(Hide3DMask(s) & kHideTextures) || TexturedWireframeFlag)) t = GroundTexture(s, false);
  if (speed > 8) t = 0;
  const int32_t rows = TerrainGrid.rows, columns = TerrainGrid.columns;
  const float width = site.right - site.left, depth = site.bottom - site.top;
  float du = 0, dv = 0;
  if (t >= 1) {
    float ru = 1, rv = 1;
    GetTextureRepeat(t, width, depth, &ru, &rv);
    const float cell = s->terrainGridValue;
    du = cell != 0 && width != 0 ? ru / (width / cell) : 0;
    dv = cell != 0 && depth != 0 ? rv / (depth / cell) : 0;
    if (s->groundMaterialValues[0] != 0) du /= s->groundMaterialValues[0] / 100.0f;
    if (s->groundMaterialValues[1] != 0) dv /= s->groundMaterialValues[1] / 100.0f;
    BindGroundTexture(t, speed);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  const RGB16 base = speed < 9 ? SettingsColour(s->groundColour, s->groundMaterial)
                               : RGB16{uint16_t(kDefaultGround[0] * 257), uint16_t(kDefaultGround[1] * 257),
                                       uint16_t(kDefaultGround[2] * 257)};
  auto* buffer = static_cast<RGB16*>(std::calloc(size_t(columns) + 1, sizeof(RGB16)));
  if (buffer) {
    const float n = site.n;
    auto x = [&](int32_t j) { return site.left + n * float(j); };
    auto z = [&](int32_t i) { return site.top + n * float(i); };
    auto vertex = [&](const RGB16& colour, float u, float v, float px, float h, float pz) {
      if (!edge) SendColour(colour);
      if (t >= 1) glTexCoord2f(u, v);
      glVertex3f(px, h, pz);
    };
    glBegin(GL_QUADS);
    for (int32_t i = 0; i < rows; ++i) {
      RGB16 prevTop{}, prevK{}, k{};
      for (int32_t j = 0; j <= columns; ++j) {
        const float hp = TerrainGridHeight(i, j), hs = TerrainGridHeight(i + 1, j);
        if (!edge) {
          if (j < columns) {
            // The plane is taken in the row layout's own orientation (z growing toward the top).
            const float p[3] = {x(j), hp, -z(i)};
            const float q[3] = {x(j + 1), TerrainGridHeight(i, j + 1), -z(i)};
            const float r[3] = {x(j), hs, -z(i + 1)};
            k = CellColour(base, p, q, r);
          } else if (j == 0) {
            k = base;
          }  // j == columns: the colour of column j - 1 stays
        }
        const RGB16 top = i == 0 ? k : buffer[j];
        if (j > 0) {
          vertex(prevTop, float(j - 1) * du, float(i) * dv, x(j - 1), TerrainGridHeight(i, j - 1), z(i));
          vertex(top, float(j) * du, float(i) * dv, x(j), hp, z(i));
          vertex(k, float(j) * du, float(i + 1) * dv, x(j), hs, z(i + 1));
          vertex(prevK, float(j - 1) * du, float(i + 1) * dv, x(j - 1), TerrainGridHeight(i + 1, j - 1), z(i + 1));
        }
        prevTop = top;
        prevK = k;
        buffer[j] = k;
      }
    }
    // The site beyond the grid's cells, flat at height 0.
    float beyond[2][4];
    const int strips = GroundBeyondGrid(s, beyond);
    if (strips > 0) {
      const float p[3] = {0, 0, 0}, q[3] = {1, 0, 0}, r[3] = {0, 0, -1};
      const RGB16 flat = edge ? base : CellColour(base, p, q, r);
      const auto u = [&](float px) { return n != 0 ? (px - site.left) / n * du : 0.0f; };
      const auto v = [&](float pz) { return n != 0 ? (pz - site.top) / n * dv : 0.0f; };
      for (int k = 0; k < strips; ++k) {
        const float* b = beyond[k];
        vertex(flat, u(b[0]), v(b[1]), b[0], 0, b[1]);
        vertex(flat, u(b[2]), v(b[1]), b[2], 0, b[1]);
        vertex(flat, u(b[2]), v(b[3]), b[2], 0, b[3]);
        vertex(flat, u(b[0]), v(b[3]), b[0], 0, b[3]);
      }
    }
    glEnd();
    std::free(buffer);
  }
  UnbindTexture(t);
  glDisable(GL_TEXTURE_2D);
}

void SoilQuad(const float a[3], const float b[3], const float c[3], const float d[3]) {
  glColor3ub(kSoil[0], kSoil[1], kSoil[2]);
  glBegin(GL_QUADS);
  for (const float* p : {a, b, c, d}) glVertex3f(p[0], p[1], p[2]);
  glEnd();
}
// A wall from (x0, h0, z0)–(x1, h1, z1) down to the soil depth.
void SoilWall(float x0, float h0, float z0, float x1, float h1, float z1) {
  const float a[3] = {x0, h0, z0}, b[3] = {x1, h1, z1}, c[3] = {x1, kSoilDepth, z1}, d[3] = {x0, kSoilDepth, z0};
  SoilQuad(a, b, c, d);
}

}  // namespace

void CompileTerrainList() {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  DepthTestByStyle(s);
  const bool flatAtTopSpeed = NavigationSpeed(s) > 9 && CurrentView3DProfile().terrainListFlatAtTopSpeed;
  if (!TerrainOn(s) || (Hide3DMask(s) & kHideTerrain) || flatAtTopSpeed) {
    // With the topography hidden the flat ground stands in for it in every style, as in the
    // final render; without it style 4 draws no ground.
    if (s->RenderStyle != kStyleSingleColourFill || (Hide3DMask(s) & kHideTerrain)) CompileFlatGroundList();
    return;
  }
  if (IsTerrainFlat()) {
    CompileFlatGroundList();
    return;
  }
  if (!TerrainList) SettingsTexture(s->groundMaterial);  // uploads before the list records
  if (ReplayOrRecord(&TerrainList)) return;
  DrawTerrainGrid(s, SiteOf(s));
  EndRecording(TerrainList);
}

void CompileFlatGroundList() {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  const int16_t style = s->RenderStyle, speed = NavigationSpeed(s);
  const bool edge = style == kStyleWireframe || style == kStyleSingleColourLines || style == kStyleSingleColourFill;
  int32_t t = FlatGroundList ? 0 : GroundTexture(s, edge);  // uploads before the list records
  if (ReplayOrRecord(&FlatGroundList)) return;
  if (speed > 8 || (Hide3DMask(s) & kHideTextures)) t = 0;
  const Site site = SiteOf(s);
  float ru = 1, rv = 1;
  if (t >= 1) {
    ScaledRepeats(t, s, site.right - site.left, site.bottom - site.top, &ru, &rv);
    BindGroundTexture(t, speed);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  if (!PickPassActive && speed != 6) glDisable(GL_DEPTH_TEST);
  if (!edge) {
    const RGB16 ground = SettingsColour(s->groundColour, s->groundMaterial);
    if (speed >= 9)
      glColor3ub(kDefaultGround[0], kDefaultGround[1], kDefaultGround[2]);
    else if (CurrentView3DProfile().flatGroundColourLit)
      SendColour(WithValue(ground, std::trunc(DaylightBrightnessFactor(s) * 65535.0)));
    else
      SendColour(ground);
  }
  glBegin(GL_QUADS);
  if (t >= 1) glTexCoord2f(0, rv);
  glVertex3f(site.left, 0, site.bottom);
  if (t >= 1) glTexCoord2f(ru, rv);
  glVertex3f(site.right, 0, site.bottom);
  if (t >= 1) glTexCoord2f(ru, 0);
  glVertex3f(site.right, 0, site.top);
  if (t >= 1) glTexCoord2f(0, 0);
  glVertex3f(site.left, 0, site.top);
  glEnd();
  DepthTestByStyle(s);
  UnbindTexture(t);
  EndRecording(FlatGroundList);
}

namespace {

// The soil's faces, each its own list from GroundSkirtList on: the bottom, then the walls along
// the site's top, left, right and bottom edges (or along the grid's border).
constexpr int kSoilFaces = 5;
constexpr uint8_t kAllSoilFaces = 0x1F;

// Over a grid at height 0 the walls follow the design extents, or the grid's border where the
// program keeps the block to the grid's size.
bool SoilWallsFlat() { return CurrentView3DProfile().soilWallsFlatOverFlatGrid || !HasTerrainGrid(); }

void DrawSoilFace(const DesignSettings* s, int k) {
  const Site site = SiteOf(s);
  if (k == 0) {
    const float a[3] = {site.left, kSoilDepth, site.bottom}, b[3] = {site.right, kSoilDepth, site.bottom},
                c[3] = {site.right, kSoilDepth, site.top}, d[3] = {site.left, kSoilDepth, site.top};
    SoilQuad(a, b, c, d);
  } else if (!TerrainOn(s) || (IsTerrainFlat() && SoilWallsFlat())) {
    switch (k) {
      case 1: SoilWall(site.left, 0, site.top, site.right, 0, site.top); break;
      case 2: SoilWall(site.left, 0, site.top, site.left, 0, site.bottom); break;
      case 3: SoilWall(site.right, 0, site.top, site.right, 0, site.bottom); break;
      default: SoilWall(site.left, 0, site.bottom, site.right, 0, site.bottom); break;
    }
  } else if (HasTerrainGrid()) {
    // Along the grid's border, its rows where the terrain draws them.
    const int32_t R = TerrainGrid.rows, C = TerrainGrid.columns;
    const float xE = site.left + site.n * float(C), zE = site.top + site.n * float(R);
    const float h00 = TerrainGridHeight(0, 0), h0C = TerrainGridHeight(0, C);
    const float hR0 = TerrainGridHeight(R, 0), hRC = TerrainGridHeight(R, C);
    switch (k) {
      case 1: SoilWall(site.left, h00, site.top, xE, h0C, site.top); break;
      case 2: SoilWall(site.left, h00, site.top, site.left, hR0, zE); break;
      case 3: SoilWall(site.left, hR0, zE, xE, hRC, zE); break;
      default: SoilWall(xE, h0C, site.top, xE, hRC, zE); break;
    }
    // The flat ground beyond a grid that covers less of the site ends on the site's edges: the
    // top and left walls go on along them, the bottom and right ones stand on them.
    static constexpr int kEdgeOfFace[5] = {-1, 0, 1, 2, 3};
    float span[4];
    if (SoilWallBeyondGrid(s, kEdgeOfFace[k], span)) SoilWall(span[0], 0, span[1], span[2], 0, span[3]);
  }
}

// The eye of the current camera, the view's near and far distances and the cosine of the widest
// angle a pixel's ray makes with the view axis; false unless the projection is a centred
// perspective and the camera only turns and moves.
struct EyeView {
  double eye[3];
  double nearZ, farZ, cosWidest;
};
bool CurrentEyeView(EyeView* v) {
  GLdouble p[16], m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  for (int k : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15})
    if (p[k] != 0.0) return false;
  if (p[11] != -1.0 || !(p[0] > 0.0) || !(p[5] > 0.0)) return false;
  v->nearZ = p[14] / (p[10] - 1.0);
  v->farZ = p[14] / (p[10] + 1.0);
  if (!(v->nearZ > 0.0) || !(v->farZ > v->nearZ) || !std::isfinite(v->farZ)) return false;
  const double tx = 1.0 / p[0], ty = 1.0 / p[5];
  v->cosWidest = 1.0 / std::sqrt(1.0 + tx * tx + ty * ty);
  // Column-major: the rotation's columns are m[0..2], m[4..6], m[8..10]; they must be unit and
  // square to each other, and the eye is then minus the rotation's transpose times the move.
  const double* c[3] = {m, m + 4, m + 8};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double d = c[i][0] * c[j][0] + c[i][1] * c[j][1] + c[i][2] * c[j][2];
      if (std::fabs(d - (i == j ? 1.0 : 0.0)) > 1e-4) return false;
    }
  if (m[3] != 0.0 || m[7] != 0.0 || m[11] != 0.0 || m[15] != 1.0) return false;
  for (int i = 0; i < 3; ++i) v->eye[i] = -(c[i][0] * m[12] + c[i][1] * m[13] + c[i][2] * m[14]);
  return std::isfinite(v->eye[0]) && std::isfinite(v->eye[1]) && std::isfinite(v->eye[2]);
}

int DepthBits() {
  GLint bits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &bits);
  return bits > 0 && bits <= 32 ? bits : 16;
}

// Which soil faces the frame draws. From above and outside the site, every ray that meets the
// bottom or a wall whose inside faces the eye first meets the ground or a wall the eye is
// outside of; the frame draws the ground over them afterwards, opaque and without depth test,
// and their depth only stops what lies beyond them. When the scene that follows keeps away from
// their planes by more than the depth buffer tells apart, they change no pixel and are left out.
uint8_t SoilFacesToDraw(const DesignSettings* s, const RenderItem* sceneAfter) {
  if (!sceneAfter || PickPassActive || ElevationView(s) != 0 || LucidraOn(s)) return kAllSoilFaces;
  if (TerrainOn(s) && !(IsTerrainFlat() && SoilWallsFlat())) return kAllSoilFaces;
  // A custom ground texture is cut by its alpha and shows the soil through.
  const int32_t m = s->groundMaterial;
  const int32_t t = IsPaletteReference(m) ? ResolvePaletteMaterial(m) : m;
  if (t >= kFirstCustomTexture && NavigationSpeed(s) <= 8 && !(Hide3DMask(s) & kHideTextures)) return kAllSoilFaces;
  const Site site = SiteOf(s);
  if (!(site.left < site.right) || !(site.top < site.bottom)) return kAllSoilFaces;
  ReachBox low;
  if (!SceneLowReach(sceneAfter, &low)) return kAllSoilFaces;
  EyeView v{};
  if (!CurrentEyeView(&v)) return kAllSoilFaces;
  const double* e = v.eye;
  // The ground and the near walls are met beyond the near plane.
  const double clear = 2.0 * v.nearZ / v.cosWidest;
  if (e[1] < clear) return kAllSoilFaces;
  for (double d : {e[0] - site.left, e[0] - site.right, e[2] - site.top, e[2] - site.bottom})
    if (std::fabs(d) < clear) return kAllSoilFaces;
  // The least distance from the soil's planes at which depths still differ by 16 steps, where
  // they are coarsest: at the farthest corner of the soil within the far plane.
  double farthest = 0;
  for (float x : {site.left, site.right})
    for (float y : {0.0f, kSoilDepth})
      for (float z : {site.top, site.bottom}) {
        const double dx = x - e[0], dy = y - e[1], dz = z - e[2];
        farthest = std::fmax(farthest, std::sqrt(dx * dx + dy * dy + dz * dz));
      }
  const double z = std::fmin(farthest, v.farZ);
  const double step = z * z * (v.farZ - v.nearZ) / (v.farZ * v.nearZ) * std::ldexp(1.0, -DepthBits());
  const double margin = 16.0 * step / v.cosWidest + 1.0;
  if (!(margin < kSceneReachHeight)) return kAllSoilFaces;
  if (low.any && (low.lo[0] < site.left + margin || low.hi[0] > site.right - margin ||
                  low.lo[2] < site.top + margin || low.hi[2] > site.bottom - margin ||
                  low.lo[1] < kSoilDepth + margin))
    return kAllSoilFaces;
  // The walls the eye is outside of.
  uint8_t faces = 0;
  if (e[2] < site.top) faces |= 0x2;
  if (e[0] < site.left) faces |= 0x4;
  if (e[0] > site.right) faces |= 0x8;
  if (e[2] > site.bottom) faces |= 0x10;
  return faces;
}

}  // namespace

void CompileGroundSkirtList(const RenderItem* sceneAfter) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  const int16_t style = s->RenderStyle;
  if (style == kStyleWireframe || style == kStyleSingleColourLines || style == kStyleSingleColourFill) return;
  if (Hide3DMask(s) & kHideTerrain) return;
  glDisable(GL_TEXTURE_2D);
  DepthTestByStyle(s);
  glDisable(GL_DITHER);
  if (!GroundSkirtList) {
    GroundSkirtList = glGenLists(kSoilFaces);
    for (int k = 0; GroundSkirtList && k < kSoilFaces; ++k) {
      glNewList(GroundSkirtList + uint32_t(k), GL_COMPILE);
      DrawSoilFace(s, k);
      glEndList();
    }
  }
  const uint8_t faces = SoilFacesToDraw(s, sceneAfter);
  SoilFacesDrawn = faces;
  for (int k = 0; k < kSoilFaces; ++k) {
    if (!(faces & (1u << k))) continue;
    // Without list names the faces are drawn as they are.
    if (GroundSkirtList) glCallList(GroundSkirtList + uint32_t(k));
    else DrawSoilFace(s, k);
  }
  DepthTestByStyle(s);
}

void CompileSkyList() {
  const DesignSettings* s = ActiveSettings();
  HWND window = GlCurrentWindow();
  if (!CurrentView3DProfile().sky || !s || !window) return;
  SkyCache& cache = SkyListCache;
  if (SkyList) {
    glCallList(SkyList);
  } else {
    int w = 1, h = 1;
    GetGLWindowSize(window, &w, &h);
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    cache.halfWidth = w < h ? float(h) / float(w) * 100.0f : 100.0f;
    cache.halfHeight = w > h ? float(w) / float(h) * 100.0f : 100.0f;
    const View3DProfile& profile = CurrentView3DProfile();
    // uploads before the list records
    cache.textureId = IsPaletteReference(s->skyMaterial) && !profile.skyListTakesPaletteTexture
                          ? 0
                          : SettingsTexture(s->skyMaterial);
    const int32_t t = cache.textureId;
    RGB16 colour = SettingsColour(s->skyColour, s->skyMaterial);
    if (DaylightSky(s) && s->RenderStyle == kStyleTextured) {
      const double light = s->sunlightOn ? s->SunlightBrightness / 100.0 : 0.0;
      const double g = DaylightBrightnessFactor(s);
      colour = WithValue(colour, std::trunc(std::fmax(light, g) * 65535.0));
    }
    cache.red = uint8_t(colour.red / 257);
    cache.green = uint8_t(colour.green / 257);
    cache.blue = uint8_t(colour.blue / 257);
    SkyList = glGenLists(1);
    if (SkyList) glNewList(SkyList, GL_COMPILE_AND_EXECUTE);
    auto filters = [&] {
      if (t < 1) {
        glDisable(GL_TEXTURE_2D);
        return;
      }
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, NavigationSpeed(s) < 9 ? GL_MODULATE : GL_REPLACE);
      if (t >= kFirstCustomTexture && profile.customSkyCutByAlpha) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
      }
    };
    filters();
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -100, 100, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    filters();
    if (SkyList) glEndList();
  }
  const int32_t t = cache.textureId;
  const float hw = cache.halfWidth, hh = cache.halfHeight;
  glColor3ub(cache.red, cache.green, cache.blue);
  const auto depthAfter = [s] {
    if (CurrentView3DProfile().skyListDepthByStyle) DepthTestByStyle(s);
    else glEnable(GL_DEPTH_TEST);
  };
  // A plain sky covers the viewport in one colour: a clear draws it for much less.
  if (t < 1 && GlFillViewportWithColour(cache.red, cache.green, cache.blue, 255)) {
    depthAfter();
    return;
  }
  glBegin(GL_QUADS);
  if (t >= 1) glTexCoord2f(SkyTextureOffsets[0], 1);
  glVertex3f(-hw, hh, 0);
  if (t >= 1) glTexCoord2f(SkyTextureOffsets[1], 1);
  glVertex3f(hw, hh, 0);
  if (t >= 1) glTexCoord2f(SkyTextureOffsets[2], 0);
  glVertex3f(hw, -hh, 0);
  if (t >= 1) glTexCoord2f(SkyTextureOffsets[3], 0);
  glVertex3f(-hw, -hh, 0);
  glEnd();
  depthAfter();
  if (t >= 1) UnbindTexture(t);
}

void DeleteTerrainList() { DeleteList(&TerrainList); }
void DeleteFlatGroundList() { DeleteList(&FlatGroundList); }
void DeleteGroundSkirtList() {
  if (GroundSkirtList && wglGetCurrentContext()) glDeleteLists(GroundSkirtList, kSoilFaces);
  GroundSkirtList = 0;
}
void DeleteSkyList() { DeleteList(&SkyList); }
