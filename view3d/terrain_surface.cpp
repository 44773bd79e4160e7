/*
 * Draws the ground, the soil walls and floor under it, and the sky from the active design's
 * settings, in OpenGL immediate mode and GLU NURBS patches. DrawTerrainSurface is the entry for
 * the ground and hands over to DrawFlatGround when there is no relief to show. Both choose a
 * texture and base colour by render style, shade it by daylight, and use trimmed patches where
 * cutters open holes, between marking the cutout objects and clearing the marks. The skirt relies
 * on the same test of a usable grid as the surface, so the walls meet the ground's edges.
 */
#include "view3d/terrain_surface.h"
#include "core/program/profile/view3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/appearance/palettes.h"
#include "core/appearance/render_style.h"
#include "core/kinds/terrain_grid.h"
#include "core/geometry/view_transform.h"
#include "platform/gl/gl.h"
#include "platform/gl/plain_fill.h"
#include "view3d/environment_lists.h"
#include "view3d/terrain_cutters.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_heights.h"
#include "view3d/texture_upload.h"

namespace {

constexpr int32_t kFirstCustomId = 20000;
constexpr int16_t kStyleUntextured = 11;
constexpr float kSkirtBottom = -5000.0f;
constexpr float kGridSkirtBottom = -5005.0f;
constexpr GLubyte kSoil[3] = {72, 56, 0};
constexpr float kTrimMargin = 10.0f;
constexpr float kNurbsStep = 0.1f;
// The colour wireframe's ground takes the landscape plan's colour.
constexpr int kLandscapePlanColour = 7;

// The site's extents in plan. SiteOf fills the members by position, so their order here must stay
// top, left, bottom, right; the top edge is the smaller z.
struct Site {
  float zMin, xMin, zMax, xMax;
  float width() const { return xMax - xMin; }
  float depth() const { return zMax - zMin; }
};
Site SiteOf(const DesignSettings* s) { return {s->planTop, s->planLeft, s->planBottom, s->planRight}; }

// A texture code of the settings: palette references resolved, values below 1 none.
int32_t SettingsTexture(int32_t code) {
  const int32_t t = IsPaletteReference(code) ? ResolvePaletteMaterial(code) : code;
  return t >= 1 ? t : 0;
}

// A palette reference in the material code overrides the stored colour. The factor 257 spreads 8
// bits over 16, so that 255 becomes 65535 exactly.
RGB16 PaletteOr(const RGB16& colour, int32_t code) {
  if (!IsPaletteReference(code)) return colour;
  const PaletteColour c = ResolvePaletteColor(code);
  return {uint16_t(c.red * 257), uint16_t(c.green * 257), uint16_t(c.blue * 257)};
}

HsvColour ToHsv(const RGB16& c) {
  const Colour16 rgb{c.red, c.green, c.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&rgb, &hsv);
  return hsv;
}
// Replaces the brightness and keeps hue and saturation. The clamp comes before the narrowing cast:
// 70000 ends as 65535, where a bare 16-bit cast would wrap to 4464.
RGB16 WithValue(const RGB16& c, double value) {
  HsvColour hsv = ToHsv(c);
  hsv.value = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
  Colour16 out{};
  ConvertHsvToRgb(&hsv, &out);
  return {out.red, out.green, out.blue};
}

void SendColour(const RGB16& c, uint8_t alpha) {
  glColor4ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257), alpha);
}
void ColourMapEntry(const RGB16& c, uint8_t alpha, float* out) {
  out[0] = c.red / 65535.0f, out[1] = c.green / 65535.0f, out[2] = c.blue / 65535.0f, out[3] = alpha / 255.0f;
}

// Binds a settings texture (uploaded on first use); custom textures are cut by their alpha
// unless `cutByAlpha` is off, when they are drawn as material textures are.
void BindSettingsTexture(int32_t t, bool cutByAlpha = true) {
  // Texturing is switched off rather than left alone, so a texture enabled by earlier drawing
  // can't show on untextured ground.
  if (t < 1) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  UploadTextureOnFirstUse(t);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
  // Nearest filtering goes with the alpha cut: linear filtering would blend alpha between
  // neighbouring texels and blur the line where the test at 0.5 cuts.
  const bool custom = t >= kFirstCustomId && cutByAlpha;
  const GLint filter = custom ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (custom) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
  }
}
// Must get the same arguments as the bind it ends, otherwise the alpha test stays on for later
// drawing or is switched off without having been set here.
void UnbindSettingsTexture(int32_t t, bool cutByAlpha = true) {
  if (t >= 1) glDisable(GL_TEXTURE_2D);
  if (t >= kFirstCustomId && cutByAlpha) glDisable(GL_ALPHA_TEST);
}

// The ground texture in the current style, 0 where the ground is drawn untextured.
int32_t GroundTexture(const DesignSettings* s) {
  // A return of 0 also steers the callers: they send no texture coordinates, and DrawFlatGround
  // picks another shading for it.
  const int16_t style = s->RenderStyle;
  if ((style == kStyleWireframe && !TexturedWireframeFlag) || style == kStyleSingleColourLines ||
      style == kStyleSingleColourFill || style == kStyleUntextured || (Hide3DMask(s) & kHideTextures))
    return 0;
  return SettingsTexture(s->groundMaterial);
}

RGB16 GroundBaseColour(const DesignSettings* s) {
  switch (s->RenderStyle) {
    case kStyleSingleColourLines: return s->ForegroundColor;
    case kStyleSingleColourFill: return s->BackgroundColor;
    case kStyleWireframe: return TexturedWireframeFlag ? s->groundColour : s->planColours[kLandscapePlanColour];
    default: return PaletteOr(s->groundColour, s->groundMaterial);
  }
}

// The ground texture's repeats over the site; `perScale` divides them by the scale percentages.
void GroundRepeats(const DesignSettings* s, int32_t t, float* ru, float* rv) {
  *ru = *rv = 1.0f;
  if (t < 1) return;
  const Site site = SiteOf(s);
  GetTextureRepeat(t, site.width(), site.depth(), ru, rv);
}
// A scale of 50 percent makes the texture half as large and so doubles the repeats: 4 / 0.5 = 8. A
// scale of 0 leaves the repeats unchanged instead of dividing by zero.
float PerScale(float repeat, int16_t percent) { return percent != 0 ? repeat / (percent / 100.0f) : repeat; }

// Colour writing off during the light pass, put back as it was.
class LightPassMask {
 public:
  // Only colour writing is masked, so the ground still fills the depth buffer in the light pass.
  // Callers keep the object as a local for the whole drawing, and its destructor restores the mask
  // on whichever return they take.
  LightPassMask() : active_(LightPassActive != 0) {
    if (!active_) return;
    glGetBooleanv(GL_COLOR_WRITEMASK, mask_);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  }
  ~LightPassMask() {
    if (active_) glColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
  }
  LightPassMask(const LightPassMask&) = delete;
  LightPassMask& operator=(const LightPassMask&) = delete;

 private:
  bool active_;
  GLboolean mask_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
};

// The outer trimming loop of every trimmed patch. It encloses the patch's whole parameter
// square, whatever the site's extents, so only the cutters' inner loops cut anything.
void OuterTrimLoop(GLUnurbs* renderer, const Site& site) {
  // The patch's parameters run from 0 to 1 while the site is in plan units, hence the mix of both:
  // for xMin 200 and xMax 900 the loop spans -10 to 910. It runs counterclockwise and repeats its
  // first point, since GLU keeps what lies to the left of a closed trimming curve.
  const float s0 = std::min(site.xMin, 0.0f) - kTrimMargin, s1 = std::max(site.xMax, 1.0f) + kTrimMargin;
  const float t0 = std::min(site.zMin, 0.0f) - kTrimMargin, t1 = std::max(site.zMax, 1.0f) + kTrimMargin;
  GLfloat loop[5][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}, {s0, t0}};
  gluBeginTrim(renderer);
  gluPwlCurve(renderer, 5, &loop[0][0], 2, GLU_MAP1_TRIM_2);
  gluEndTrim(renderer);
}

// Returns null when GLU can't create the object; otherwise the caller must delete it. Domain
// distance sampling counts points per unit of parameter, so a step of 0.1 on patches running from
// 0 to 1 asks for a very coarse division.
GLUnurbs* NewGroundRenderer(GLenum display) {
  GLUnurbs* renderer = gluNewNurbsRenderer();
  if (!renderer) return nullptr;
  gluNurbsProperty(renderer, GLU_DISPLAY_MODE, static_cast<GLfloat>(display));
  gluNurbsProperty(renderer, GLU_SAMPLING_METHOD, GLU_DOMAIN_DISTANCE);
  gluNurbsProperty(renderer, GLU_U_STEP, kNurbsStep);
  gluNurbsProperty(renderer, GLU_V_STEP, kNurbsStep);
  return renderer;
}

// A grid point as the drawers use it: position (GL), texture coordinates and colour.
struct GroundPoint {
  float x, y, z;
  float u, v;
  RGB16 colour;
};

// Turns the sign of z for the cutter functions. The overlap test and the trimming curves both get
// their corners through here, so they judge a cell in the same frame.
OutlineVertex CutterCorner(const GroundPoint& p) {
  OutlineVertex v{};
  v.x = p.x, v.y = p.y, v.z = -p.z;
  return v;
}

// One bilinear patch of order 2 over four corners (s 0, t 0), (s 0, t 1), (s 1, t 0), (s 1, t 1).
void GroundPatch(GLUnurbs* renderer, const GroundPoint* corners[4], bool textured, bool coloured, uint8_t alpha,
                 const Site& site, bool addCutters) {
  // Two knots at each end make an order 2 patch start and end exactly on its corners. As corners
  // are listed with t running fastest, the s stride below is two points and the t stride one: 6
  // and 3 floats for positions, 8 and 4 for colours.
  static GLfloat knots[4] = {0, 0, 1, 1};
  GLfloat vertices[4][3], uv[4][2], colours[4][4];
  for (int i = 0; i < 4; ++i) {
    vertices[i][0] = corners[i]->x, vertices[i][1] = corners[i]->y, vertices[i][2] = corners[i]->z;
    uv[i][0] = corners[i]->u, uv[i][1] = corners[i]->v;
    ColourMapEntry(corners[i]->colour, alpha, colours[i]);
  }
  gluBeginSurface(renderer);
  if (textured) gluNurbsSurface(renderer, 4, knots, 4, knots, 4, 2, &uv[0][0], 2, 2, GL_MAP2_TEXTURE_COORD_2);
  if (coloured) gluNurbsSurface(renderer, 4, knots, 4, knots, 8, 4, &colours[0][0], 2, 2, GL_MAP2_COLOR_4);
  gluNurbsSurface(renderer, 4, knots, 4, knots, 6, 3, &vertices[0][0], 2, 2, GL_MAP2_VERTEX_3);
  // GLU takes trimming curves after the surface's maps and before gluEndSurface. The outer loop
  // goes first, so that the cutters' loops have a region to cut from.
  OuterTrimLoop(renderer, site);
  if (addCutters)
    AddTerrainTrimCurves(renderer, CutterCorner(*corners[0]), CutterCorner(*corners[1]), CutterCorner(*corners[2]),
                         CutterCorner(*corners[3]));
  gluEndSurface(renderer);
}

// Whether the grid can be drawn: heights of the counts the grid claims and whole cells of at
// least one unit.
bool UsableGrid(const DesignSettings* s) {
  // The counts are multiplied in 64 bits, so large ones can't overflow before the comparison with
  // the limit. The cell test also keeps the whole cell size, which later serves as step and
  // divisor, from being zero.
  if (!HasTerrainGrid() || TerrainGrid.rows < 0 || TerrainGrid.columns < 0) return false;
  const int64_t points = (int64_t(TerrainGrid.rows) + 1) * (int64_t(TerrainGrid.columns) + 1);
  if (points > kMaxTerrainGridPoints) return false;
  return std::isfinite(s->terrainGridValue) && std::trunc(s->terrainGridValue) >= 1.0f;
}

// The order matters: IsTerrainFlat walks through as many heights as the counts claim, so
// UsableGrid has to accept those counts first. Without a topography file name the ground is flat
// whatever the grid holds.
bool GroundIsFlat(const DesignSettings* s) {
  return !s->topographyFile[0] || (Hide3DMask(s) & kHideTerrain) || !UsableGrid(s) || IsTerrainFlat();
}

// The value of a cell colour, shaded by the plane through three of its corners.
int32_t ShadedCellValue(int32_t value, const GroundPoint& a, const GroundPoint& b, const GroundPoint& c) {
  // The plane is taken with z growing toward the site's first row, as the interactive terrain does.
  const float p[3] = {a.x, a.y, -a.z}, q[3] = {b.x, b.y, -b.z}, r[3] = {c.x, c.y, -c.z};
  float na = 0, nb = 0, nc = 0, nd = 0;
  PlaneFromPoints(p, q, r, &na, &nb, &nc, &nd);
  // Scales a normal down until its largest component is 0.99, keeping its direction: (0, 100, 0)
  // becomes (0, 0.99, 0). Shorter normals pass unchanged, which also avoids dividing by a zero
  // length when the three points give no plane.
  const float m = std::max({std::fabs(na), std::fabs(nb), std::fabs(nc)});
  if (m >= 1.0f) na *= 0.99f / m, nb *= 0.99f / m, nc *= 0.99f / m;
  ShadeFaceColor(na, nb, nc, &value, 1);
  return value;
}

}  // namespace

// Keeps the index inside the jitter table in use: 4, 15 and 24 passes have tables of their own,
// other counts use the one of 8. With 8, pass 17 gives 1 and pass -1 gives 7, since the remainder
// of a negative number is negative in C++.
int32_t SkyJitterIndex(int32_t passes, int32_t pass) {
  const int32_t count = passes == 4 || passes == 15 || passes == 24 ? passes : 8;
  const int32_t index = pass % count;
  return index < 0 ? index + count : index;
}

// Goes through the grid row by row, giving each cell a shade from its own plane, then fills the
// strips the whole cells leave uncovered. If no NURBS renderer can be made, both loops are skipped
// but the marks and the texture state are still cleaned up.
void DrawTerrainSurface() {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (GroundIsFlat(s)) {
    DrawFlatGround();
    return;
  }
  const LightPassMask mask;
  const int16_t style = s->RenderStyle;
  const bool lines = style == kStyleWireframe || style == kStyleSingleColourLines;
  const bool outlined = lines && !CurrentView3DProfile().terrainPatchesAlwaysFilled;
  GLUnurbs* renderer = NewGroundRenderer(outlined ? GLU_OUTLINE_PATCH : GLU_FILL);
  const Site site = SiteOf(s);
  MarkTerrainCutoutObjects();
  const int32_t t = GroundTexture(s);
  float ru = 1, rv = 1;
  GroundRepeats(s, t, &ru, &rv);
  BindSettingsTexture(t);
  const float cell = s->terrainGridValue;
  const float c = std::trunc(cell);
  // Texture repeats per cell: on a site 1000 wide with 5 repeats, a cell of 100 takes 0.5 of the
  // texture, and at a scale of 50 percent a whole one.
  float tu = site.width() != 0 ? cell / site.width() * ru : 0.0f;
  float tv = site.depth() != 0 ? cell / site.depth() * rv : 0.0f;
  tu = PerScale(tu, s->groundMaterialValues[0]);
  tv = PerScale(tv, s->groundMaterialValues[1]);
  const RGB16 base = GroundBaseColour(s);
  // The daylight factor replaces the colour's brightness instead of multiplying it, so a dark and
  // a light ground of one hue come out alike. A factor of 0.77 gives the value 50461.
  const RGB16 lit = WithValue(base, std::trunc(DaylightBrightnessFactor(s) * 65535.0));
  const int32_t litValue = ToHsv(lit).value;
  // Lines, the untextured passes' style 11 included, show the base colour unshaded.
  const bool unshaded = lines || style == kStyleUntextured;
  const uint8_t alpha = ColourAlpha3D(s);
  const int32_t rows = TerrainGrid.rows, columns = TerrainGrid.columns;
  std::vector<RGB16> above;
  // Holds the colours of the row of cells just passed, one per grid column including the last line
  // of points.
  if (renderer) above.resize(size_t(columns) + 1);
  // The height's column hj is separate from the position's column j because the last line of
  // points needs a neighbour past the grid: it stands one cell further on but repeats the last
  // column's height.
  const auto point = [&](int32_t i, int32_t j, int32_t hj) {
    return GroundPoint{site.xMin + c * float(j), TerrainGridHeight(i, hj), site.zMin + c * float(i),
                       float(j) * tu, float(i) * tv, base};
  };
  const auto cellColour = [&](const GroundPoint& v1, const GroundPoint& v2, const GroundPoint& v3) {
    if (unshaded) return base;
    const int32_t shaded = ShadedCellValue(litValue, v1, v2, v3);
    if (style != kStyleSingleColourFill) return WithValue(lit, shaded);
    // How much of the lit value the slope has kept, used as the blend from foreground to
    // background colour. From black to white, a ratio of 0.5 gives 32767. A lit value of 0 counts
    // as 1 to avoid the division.
    double r = litValue != 0 ? double(shaded) / litValue : 1.0;
    if (r == 0.0) r = 1.0;
    const RGB16 &low = s->ForegroundColor, &high = s->BackgroundColor;
    const auto mix = [r](uint16_t a, uint16_t b) { return uint16_t(std::clamp(int32_t(a + (double(b) - a) * r), 0, 65535)); };
    return RGB16{mix(low.red, high.red), mix(low.green, high.green), mix(low.blue, high.blue)};
  };
  const auto send = [&](const GroundPoint& p) {
    SendColour(p.colour, alpha);
    if (t >= 1) glTexCoord2f(p.u, p.v);
    glVertex3f(p.x, p.y, p.z);
  };
  // A cell of corners (s 0, t 0), (s 0, t 1), (s 1, t 0), (s 1, t 1): one polygon, or the patch
  // trimmed by the cutters that reach it.
  const auto drawCell = [&](const GroundPoint& c00, const GroundPoint& c01, const GroundPoint& c10,
                            const GroundPoint& c11) {
    // A cell no cutter reaches is drawn as a cheap polygon. One reached by a cutter becomes a
    // trimmed patch, unless the test sets inside, in which case nothing is drawn for it.
    uint8_t inside = 0;
    if (!AnyCutterOverlapsCell(CutterCorner(c00), CutterCorner(c01), CutterCorner(c10), CutterCorner(c11), &inside)) {
      // The corners are sent round the cell's border; in parameter order c00, c01, c10, c11 the
      // outline would cross itself.
      glBegin(GL_POLYGON);
      send(c00);
      send(c10);
      send(c11);
      send(c01);
      glEnd();
    } else if (!inside) {
      const GroundPoint* corners[4] = {&c00, &c01, &c10, &c11};
      const bool maps = style != kStyleLucidra && style != kStyleWireframe;
      GroundPatch(renderer, corners, maps && t >= 1, maps, alpha, site, true);
    }
  };
  for (int32_t i = 0; renderer && i < rows; ++i) {
    GroundPoint prev1{}, prev3{};
    // Runs one step past the last cell, because a cell is drawn only once its right-hand points
    // are known: step j draws the cell between columns j - 1 and j, and step 0 draws none.
    for (int32_t j = 0; j <= columns; ++j) {
      GroundPoint v1 = point(i, j, j);
      const GroundPoint v2 = point(i, j + 1, j < columns ? j + 1 : j);
      GroundPoint v3 = point(i + 1, j, j);
      const RGB16 k = cellColour(v1, v2, v3);
      // The upper points reuse the colours given to the lower points of the row before, so
      // neighbouring rows meet without a seam. The entry must be read here before it is
      // overwritten with this row's colour below.
      v1.colour = i == 0 ? k : above[size_t(j)];
      v3.colour = k;
      above[size_t(j)] = k;
      if (j >= 1) drawCell(prev1, prev3, v1, v3);
      prev1 = v1;
      prev3 = v3;
    }
  }
  // The site beyond the grid's cells, flat at height 0, cut where a cutter reaches it.
  float beyond[2][4];
  const int strips = renderer ? GroundBeyondGrid(s, beyond) : 0;
  for (int k = 0; k < strips; ++k) {
    const float x0 = beyond[k][0], z0 = beyond[k][1], x1 = beyond[k][2], z1 = beyond[k][3];
    const auto corner = [&](float x, float z) {
      // Texture coordinates count in cells from the site's corner, as the grid's points do. A
      // strip starting at column 3 begins at 3 x tu, so the texture runs on across the join.
      return GroundPoint{x, 0, z, c != 0 ? (x - site.xMin) / c * tu : 0.0f, c != 0 ? (z - site.zMin) / c * tv : 0.0f,
                         base};
    };
    GroundPoint a = corner(x0, z0), b = corner(x1, z0), d = corner(x0, z1), e = corner(x1, z1);
    // The points go in as on the grid: a corner, its neighbour along x, its neighbour along z.
    // drawCell wants t, which is z, running fastest, hence a, d, b, e.
    a.colour = b.colour = d.colour = e.colour = cellColour(a, b, d);
    drawCell(a, d, b, e);
  }
  ClearTerrainCutoutMarks();
  if (renderer) gluDeleteNurbsRenderer(renderer);
  UnbindSettingsTexture(t);
  glDisable(GL_TEXTURE_2D);
}

// Draws the whole site as one quadrilateral at height 0, with colours a and b at opposite edges to
// give a gradient, or equal ones for an even ground.
void DrawFlatGround() {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  const LightPassMask mask;
  const int16_t style = s->RenderStyle;
  const Site site = SiteOf(s);
  const int32_t t = GroundTexture(s);
  float ru = 1, rv = 1;
  GroundRepeats(s, t, &ru, &rv);
  ru = PerScale(ru, s->groundMaterialValues[0]);
  rv = PerScale(rv, s->groundMaterialValues[1]);
  const RGB16 c = GroundBaseColour(s);
  const double intensity = s->AmbientIntensity;
  RGB16 a = c, b = c;
  const bool singleColour = style == kStyleSingleColourLines || style == kStyleSingleColourFill;
  // Unlit, the ground colour is the same at every corner.
  const bool lit = CurrentView3DProfile().flatGroundColourLit;
  // Untextured ground darkens from its own colour at a to b by the share that the ambient
  // intensity has of 65535: a value of 50000 at intensity 40000 falls to 19481.
  if (lit && t == 0 && style != kStyleWireframe && !singleColour) {
    const double v = ToHsv(c).value;
    b = WithValue(c, std::max(0.0, std::trunc(v - v * intensity / 65535.0)));
  } else if (lit && !singleColour) {
    // Textured ground starts from the daylight value, and b loses a third of the intensity's
    // share: at 40000 it keeps about 0.80 of a's value. In a shadow pass both edges stay equal.
    a = WithValue(c, std::trunc(DaylightBrightnessFactor(s) * 65535.0));
    b = s->shadowPass ? a : WithValue(a, std::trunc(ToHsv(a).value * (65535.0 - intensity / 3.0) / 65535.0));
  } else if (PhotoRenderActive && style != kStyleWireframe && !singleColour) {
    // The pictures of a light and shadow render take the ground colour shaded by their own
    // brightness all the same: drawn as it is in both, the ground would be the same in the plain
    // picture and the lit one, and neither the lights nor the sun (nor their shadows) would fall
    // on it.
    a = b = WithValue(c, std::min(65535.0, std::trunc(double(ToHsv(c).value) * DaylightBrightnessFactor(s))));
  }
  const uint8_t alpha = ColourAlpha3D(s);
  BindSettingsTexture(t);
  // These cases take a plain polygon, which no cutter trims. Its gradient runs along z, from a at
  // zMax to b at zMin, while the patch in the other branch runs from a at xMin to b at xMax.
  if ((Hide3DMask(s) & kHideTerrain) || style == kStyleWireframe || style == kStyleSingleColourLines) {
    const GroundPoint corners[4] = {{site.xMin, 0, site.zMax, 0, rv, a},
                                    {site.xMax, 0, site.zMax, ru, rv, a},
                                    {site.xMax, 0, site.zMin, ru, 0, b},
                                    {site.xMin, 0, site.zMin, 0, 0, b}};
    glBegin(GL_POLYGON);
    for (const GroundPoint& p : corners) {
      SendColour(p.colour, alpha);
      if (t >= 1) glTexCoord2f(p.u, p.v);
      glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
  } else if (GLUnurbs* renderer = NewGroundRenderer(GLU_FILL)) {
    const GroundPoint p00{site.xMin, 0, site.zMin, 0, 0, a}, p01{site.xMin, 0, site.zMax, 0, rv, a};
    const GroundPoint p10{site.xMax, 0, site.zMin, ru, 0, b}, p11{site.xMax, 0, site.zMax, ru, rv, b};
    const GroundPoint* corners[4] = {&p00, &p01, &p10, &p11};
    // Marks are needed only here, as this branch alone trims; they are cleared again before the
    // renderer is deleted.
    MarkTerrainCutoutObjects();
    GroundPatch(renderer, corners, t != 0, true, alpha, site, true);
    ClearTerrainCutoutMarks();
    gluDeleteNurbsRenderer(renderer);
  }
  UnbindSettingsTexture(t);
  glDisable(GL_TEXTURE_2D);
}

// Draws a floor and side walls in the soil colour, so that the ground looks like a solid block
// from the side. It leaves dithering and the depth test enabled, whatever they were before.
void DrawGroundSkirt() {
  const DesignSettings* s = ActiveSettings();
  if (LightPassActive || !s) return;
  const int16_t style = s->RenderStyle;
  if (style == kStyleWireframe || style == kStyleSingleColourLines || style == kStyleSingleColourFill ||
      style == kStyleUntextured || (Hide3DMask(s) & kHideTerrain))
    return;
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_DITHER);
  glColor3ub(kSoil[0], kSoil[1], kSoil[2]);
  const Site site = SiteOf(s);
  const auto quad = [](float x0, float y0, float z0, float x1, float y1, float z1, float bottom) {
    glBegin(GL_POLYGON);
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
    glVertex3f(x1, bottom, z1);
    glVertex3f(x0, bottom, z0);
    glEnd();
  };
  glBegin(GL_POLYGON);
  glVertex3f(site.xMin, kSkirtBottom, site.zMax);
  glVertex3f(site.xMax, kSkirtBottom, site.zMax);
  glVertex3f(site.xMax, kSkirtBottom, site.zMin);
  glVertex3f(site.xMin, kSkirtBottom, site.zMin);
  glEnd();
  // Flat walls start at height 0 and need one quad per side. A usable grid of zeros still takes
  // the segmented walls below unless the profile asks for flat ones.
  if (!s->topographyFile[0] || !UsableGrid(s) || (IsTerrainFlat() && CurrentView3DProfile().soilWallsFlatOverFlatGrid)) {
    quad(site.xMin, 0, site.zMin, site.xMax, 0, site.zMin, kSkirtBottom);
    quad(site.xMin, 0, site.zMin, site.xMin, 0, site.zMax, kSkirtBottom);
    quad(site.xMax, 0, site.zMin, site.xMax, 0, site.zMax, kSkirtBottom);
    quad(site.xMin, 0, site.zMax, site.xMax, 0, site.zMax, kSkirtBottom);
  } else {
    // Along the grid's border, each segment from its two points down below the bottom.
    const float c = std::trunc(s->terrainGridValue);
    const int32_t rows = TerrainGrid.rows, columns = TerrainGrid.columns;
    const auto x = [&](int32_t j) { return site.xMin + c * float(j); };
    const auto z = [&](int32_t i) { return site.zMin + c * float(i); };
    // Rows 0 and rows are lines of points, one more than there are cells, so both border lines
    // exist. These walls end 5 units below the floor, which leaves no gap between them.
    for (int32_t i : {0, rows})
      for (int32_t j = 0; j < columns; ++j)
        quad(x(j), TerrainGridHeight(i, j), z(i), x(j + 1), TerrainGridHeight(i, j + 1), z(i), kGridSkirtBottom);
    for (int32_t j : {0, columns})
      for (int32_t i = 0; i < rows; ++i)
        quad(x(j), TerrainGridHeight(i, j), z(i), x(j), TerrainGridHeight(i + 1, j), z(i + 1), kGridSkirtBottom);
    // The flat ground beyond a grid that covers less of the site ends on the site's edges.
    float span[4];
    for (int edge = 0; edge < 4; ++edge)
      if (SoilWallBeyondGrid(s, edge, span)) quad(span[0], 0, span[1], span[2], 0, span[3], kGridSkirtBottom);
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_DITHER);
}

// Paints the background behind the scene. It overwrites the projection and modelview matrices
// without saving them, so a caller has to set its own view before drawing anything else.
void DrawSkyBackground(int16_t jitter, int16_t pass) {
  const DesignSettings* s = ActiveSettings();
  HWND window = GlCurrentWindow();
  if (!CurrentView3DProfile().sky || LightPassActive || !window || !s) return;
  int w = 1, h = 1;
  GetGLWindowSize(window, &w, &h);
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
  float halfWidth = 100.0f, halfHeight = 100.0f;
  // Makes the quad square on screen, so the sky texture isn't stretched. In a window of 800 x 400
  // the half height is 200 where 100 fills the view: the quad measures 800 x 800 pixels and is
  // cropped above and below.
  if (w > h) halfHeight = float(w) / float(h) * 100.0f;
  if (w < h) halfWidth = float(h) / float(w) * 100.0f;
  const int16_t style = s->RenderStyle;
  const bool plainStyle =
      style == kStyleWireframe || style == kStyleSingleColourLines || style == kStyleSingleColourFill;
  const int32_t t = plainStyle || (Hide3DMask(s) & kHideTextures) ? 0 : SettingsTexture(s->skyMaterial);
  RGB16 colour = plainStyle ? s->BackgroundColor : PaletteOr(s->skyColour, s->skyMaterial);
  if (DaylightSky(s) && style == kStyleTextured) {
    // The sky takes the stronger of sun and daylight: sunlight at 90 percent against a factor of
    // 0.77 gives the value 58981.
    const double sunlight = s->sunlightOn ? s->SunlightBrightness / 100.0 : 0.0;
    colour = WithValue(colour, std::trunc(std::max(sunlight, double(DaylightBrightnessFactor(s))) * 65535.0));
  }
  const bool cutByAlpha = CurrentView3DProfile().customSkyCutByAlpha;
  BindSettingsTexture(t, cutByAlpha);
  // With the depth test off OpenGL doesn't write depth either, so later geometry draws over the
  // sky at any distance. Both ways out from here turn the test on again.
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-100, 100, -100, 100, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Shifted by less than half a pixel, the quad still covers every pixel centre of the viewport.
  bool coversViewport = true;
  if (jitter) {
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t passes = s->finalQualityLevel;
    const int32_t table = passes == 4 || passes == 15 || passes == 24 ? passes : 8;
    const JitterOffset j = JitterForPass(table, SkyJitterIndex(passes, pass));
    // The view is 200 units across, so 200 / width is one pixel: an offset of 0.25 in a viewport
    // 800 wide moves the quad by 0.0625.
    glTranslated(j.x * 200.0 / (viewport[2] > 0 ? viewport[2] : 1), j.y * 200.0 / (viewport[3] > 0 ? viewport[3] : 1),
                 0.0);
    coversViewport = std::fabs(j.x) < 0.5 && std::fabs(j.y) < 0.5;
  }
  if (MirrorRenderActive) halfHeight = -halfHeight;
  const uint8_t alpha = ColourAlpha3D(s);
  SendColour(colour, alpha);
  // A plain sky over the whole viewport is one colour: a clear draws it for much less.
  if (t < 1 && coversViewport &&
      GlFillViewportWithColour(uint8_t(colour.red / 257), uint8_t(colour.green / 257), uint8_t(colour.blue / 257),
                               alpha)) {
    // This way out needs no unbinding, as it is reached only without a texture.
    glEnable(GL_DEPTH_TEST);
    return;
  }
  // The third number is the corner's horizontal texture coordinate, not a depth. The vertical one
  // is 1 for the first two corners and 0 for the others, so it turns over with the quad in a
  // mirror pass.
  const float corners[4][3] = {{-halfWidth, halfHeight, SkyTextureOffsets[0]},
                               {halfWidth, halfHeight, SkyTextureOffsets[1]},
                               {halfWidth, -halfHeight, SkyTextureOffsets[2]},
                               {-halfWidth, -halfHeight, SkyTextureOffsets[3]}};
  glBegin(GL_POLYGON);
  for (int i = 0; i < 4; ++i) {
    if (t >= 1) glTexCoord2f(corners[i][2], i < 2 ? 1.0f : 0.0f);
    glVertex3f(corners[i][0], corners[i][1], 0.0f);
  }
  glEnd();
  glEnable(GL_DEPTH_TEST);
  UnbindSettingsTexture(t, cutByAlpha);
}
