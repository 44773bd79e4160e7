/*
 * Draws a terrain grid object as one GL polygon per cell. DrawTerrainMesh settles the texture and
 * base colour from the render style, has ShadeTerrainGridColours fill a colour array from the
 * heights of the owner's outline points, then walks the item's faces and looks up four colours for
 * each by its place in the list. So the faces must come row by row, in the same order as the
 * cells, and the array, the heights and the lookups all share the row stride of columns + 1.
 */
#include "view3d/terrain_grid_objects.h"

#include "core/program/profile/view3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/render_style.h"
#include "core/geometry/view_transform.h"
#include "platform/gl/gl.h"
#include "view3d/face_texture_axis.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"
#include "view3d/texture_upload.h"

namespace {

constexpr int16_t kStyleDepthOnly = 11;
constexpr int32_t kFirstCustomId = 20000;
constexpr float kPlaneConstant = 0.028f;
constexpr Colour16 kWhite = {65535, 65535, 65535};

uint16_t Clamp16(double v) { return static_cast<uint16_t>(v < 0 ? 0 : v > 65535 ? 65535 : v); }
// Row or column before n, held at 0, so cells on the first row and column reuse their own colour.
int32_t Previous(int32_t n) { return n >= 1 ? n - 1 : 0; }

// The grid's point count as the grid needs it; 0 for sizes no grid can have.
int64_t GridPoints(int32_t columns, int32_t rows) {
  // A grid of 3 columns and 2 rows has 4 * 3 = 12 points. The product is taken in 64 bits, so
  // large sizes reach the limit test without wrapping.
  if (columns < 1 || rows < 1) return 0;
  const int64_t n = int64_t(columns + 1) * int64_t(rows + 1);
  return n <= kMaxOutlinePoints ? n : 0;
}

bool LightPass() { return LightPassActive || PlainWhitePass; }

void SendColour(const Colour16& c, uint8_t alpha) {
  // 65535 / 257 is exactly 255, so the full 16-bit range maps onto the full byte range.
  glColor4ub(static_cast<GLubyte>(c.red / 257), static_cast<GLubyte>(c.green / 257),
             static_cast<GLubyte>(c.blue / 257), alpha);
}

void SendVertex(const OutlineVertex& v) {
  const bool mirrored = MirrorRenderActive && CurrentView3DProfile().terrainMeshMirrored;
  // The mirrored height is the drawn height -v.y reflected about -MirrorPlane: a vertex with v.y
  // equal to MirrorPlane lands at -MirrorPlane in both cases.
  glVertex3f(v.x, mirrored ? v.y - 2.0f * MirrorPlane : -v.y, v.z);
}

// Projects the texture along the axis in which the face is thinnest: axis 2 maps s to x and t to
// z, axis 3 maps s to z and t to y, the rest s to x and t to y. A texture width of 36 gives a
// factor of 0.5, so s grows by 0.014 per unit.
void SetObjectPlanes(const RenderFace* face, float width, float height) {
  const int axis = SmallestExtentAxis(face->vertices, face->count);
  const float s = kPlaneConstant * TerrainPlaneFactor(width), t = kPlaneConstant * TerrainPlaneFactor(height);
  float sPlane[4] = {0, 0, 0, 0}, tPlane[4] = {0, 0, 0, 0};
  switch (axis) {
    case 2: sPlane[0] = s, tPlane[2] = t; break;
    case 3: sPlane[2] = s, tPlane[1] = t; break;
    default: sPlane[0] = s, tPlane[1] = t; break;
  }
  // q takes the vertex's w, which is 1 here; a zero q would break the division of s and t by it.
  static const float rPlane[4] = {0, 0, 1, 0}, qPlane[4] = {0, 0, 0, 1};
  glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
  glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
  glTexGenfv(GL_R, GL_OBJECT_PLANE, rPlane);
  glTexGenfv(GL_Q, GL_OBJECT_PLANE, qPlane);
}

void Generators(bool on) {
  for (GLenum g : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
    if (on) glEnable(g);
    else glDisable(g);
  }
}

}  // namespace

int32_t TerrainGridColumns(const ObjectRecord* grid) { return grid ? grid->kindValue : 0; }
int32_t TerrainGridRows(const ObjectRecord* grid) { return grid ? grid->alignment : 0; }
bool IsTerrainGridObject(const ObjectRecord* o) {
  return o && o->kind == ObjectKind::WallBodyClosed && o->subtype == kSubKindTerrainGrid;
}

// Peaks at 1 for n = 18 and falls off both ways: 9 and 36 both give 0.5. The negated test also
// sends a NaN to 1.
float TerrainPlaneFactor(float n) {
  if (!(n > 0.0f)) return 1.0f;
  return n <= 18.0f ? n / 18.0f : 18.0f / n;
}

// Lights each cell by its slope, then blurs the result into grid. Only the first r rows and c
// columns are written; the last row and column keep what the caller put there, and so does the
// whole array when the outline does not have exactly the grid's points.
void ShadeTerrainGridColours(Colour16* grid, const Colour16& base, int32_t c, int32_t r, float w, float d,
                             const ObjectRecord* object) {
  const DesignSettings* s = ActiveSettings();
  const int64_t points = GridPoints(c, r);
  if (!s || !object || !grid || points == 0 || object->pointCount != points) return;
  std::vector<float> heights;
  heights.reserve(size_t(points));
  for (const OutlinePoint* p = object->firstPoint; p && int64_t(heights.size()) < points; p = p->next)
    heights.push_back(p->position[1]);
  // The stored count alone is not enough: a shorter list would make y() read past the heights.
  if (int64_t(heights.size()) != points) return;
  const auto y = [&](int32_t i, int32_t j) { return heights[size_t(i) * (c + 1) + j]; };
  std::vector<Colour16> shaded(size_t(points), Colour16{0, 0, 0});
  HsvColour hsv0{};
  ConvertRgbToHsv(&base, &hsv0);
  const double q = s->AmbientIntensity;
  const RGB16& s1 = SingleColourStyleColour1(s);
  const RGB16& s2 = SingleColourStyleColour2(s);
  const double brightness = DaylightBrightnessFactor(s);
  for (int32_t i = 0; i < r; ++i) {
    for (int32_t j = 0; j < c; ++j) {
      // The normal comes from three corners; the fourth, at (i + 1, j + 1), has no say in this
      // cell's shade. Only differences matter, so the grid may start at 0.
      const float p0[3] = {w * j, y(i, j), d * i};
      const float p1[3] = {w * (j + 1), y(i, j + 1), d * i};
      const float p2[3] = {w * j, y(i + 1, j), d * (i + 1)};
      float n[3] = {0, 0, 0}, plane = 0;
      PlaneFromPoints(p0, p1, p2, &n[0], &n[1], &n[2], &plane);
      const float m = std::max({std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])});
      // Brings the largest component down to 0.99: (0, 1, 0) becomes (0, 0.99, 0).
      if (m >= 1.0f)
        for (float& v : n) v *= 0.99f / m;
      int32_t value = hsv0.value;
      ShadeFaceColor(n[0], n[1], n[2], &value, 1);
      double v = value;
      // A high ambient darkens the dark half and a low one brightens the bright half. At q = 65535
      // a v of 20000 falls to 0; at q = 0 a v of 40000 doubles to 80000 and is clamped to 65535.
      // At the midpoint v is unchanged.
      if (q >= 32767.5 && v < 32767.5) v = v - v * (1.0 - (65535.0 - q) / 32767.5);
      else if (q < 32767.5 && v > 32767.5) v = v + v * (1.0 - q / 32767.5);
      v = Clamp16(std::trunc(v));
      Colour16& out = shaded[size_t(i) * (c + 1) + j];
      if (s->RenderStyle == kStyleSingleColourFill) {
        // The ratio of lit to unlit value places the colour between the two style colours: 0.5
        // between 10000 and 30000 gives 20000. A zero on either side counts as 1, the second
        // colour in full.
        double f = hsv0.value != 0 ? v / hsv0.value : 1.0;
        if (f == 0.0) f = 1.0;
        out.red = static_cast<uint16_t>(s1.red + (s2.red - s1.red) * f);
        out.green = static_cast<uint16_t>(s1.green + (s2.green - s1.green) * f);
        out.blue = static_cast<uint16_t>(s1.blue + (s2.blue - s1.blue) * f);
      } else {
        const HsvColour lit{hsv0.hue, hsv0.saturation, Clamp16(std::trunc(v * brightness))};
        ConvertHsvToRgb(&lit, &out);
      }
    }
  }
  // Averages up to 5 by 5 cells, fewer at the borders: a corner cell of a large grid has 9. The
  // cell itself is always counted, so count is never 0. Reading from shaded and writing to grid
  // keeps blurred cells out of their neighbours' sums.
  for (int32_t i = 0; i < r; ++i) {
    for (int32_t j = 0; j < c; ++j) {
      int32_t sum[3] = {0, 0, 0}, count = 0;
      for (int32_t di = -2; di <= 2; ++di)
        for (int32_t dj = -2; dj <= 2; ++dj) {
          const int32_t a = i + di, b = j + dj;
          if (a < 0 || a >= r || b < 0 || b >= c) continue;
          const Colour16& n = shaded[size_t(a) * (c + 1) + b];
          sum[0] += n.red / 257, sum[1] += n.green / 257, sum[2] += n.blue / 257;
          ++count;
        }
      Colour16& out = grid[size_t(i) * (c + 1) + j];
      // The sums are of byte levels, so 257 brings the mean back to 16 bits: 25 cells of level 200
      // give 200 * 257 = 51400.
      out.red = static_cast<uint16_t>(sum[0] / count * 257);
      out.green = static_cast<uint16_t>(sum[1] / count * 257);
      out.blue = static_cast<uint16_t>(sum[2] / count * 257);
    }
  }
}

void DrawTerrainMesh(RenderItem* item, int32_t) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s || !IsTerrainGridObject(item->owner)) return;
  const ObjectRecord* owner = item->owner;
  const int32_t c = TerrainGridColumns(owner), r = TerrainGridRows(owner);
  const int64_t points = GridPoints(c, r);
  if (points == 0) return;
  // Zeroed, so cells come out black if the shading returns without writing. Freed at the end of
  // the function; a return added in between must free it too.
  auto* grid = static_cast<Colour16*>(std::calloc(size_t(points), sizeof(Colour16)));
  if (!grid) return;
  const int16_t style = s->RenderStyle;
  const bool light = LightPass();
  const RenderAppearance look = RenderItemAppearance(item);
  int32_t t = look.textureId;
  const View3DProfile& profile = CurrentView3DProfile();
  if (profile.textureIdLimit > 0 && t > profile.textureIdLimit) t = 0;
  // The depth-only style drops ordinary textures but keeps those from kFirstCustomId up, whose
  // alpha test below still cuts holes in the surface.
  if ((style == kStyleWireframe && !TexturedWireframeFlag) || style == kStyleSingleColourLines ||
      style == kStyleSingleColourFill || (Hide3DMask(s) & kHideTextures) || light ||
      (style == kStyleDepthOnly && t < kFirstCustomId))
    t = 0;
  if (t != 0) UploadTextureOnFirstUse(t);

  Colour16 base{look.colour.red, look.colour.green, look.colour.blue};
  if (style == kStyleSingleColourLines) base = {SingleColourStyleColour1(s).red, SingleColourStyleColour1(s).green,
                                                SingleColourStyleColour1(s).blue};
  else if (style == kStyleSingleColourFill) base = {SingleColourStyleColour2(s).red, SingleColourStyleColour2(s).green,
                                                    SingleColourStyleColour2(s).blue};
  if (style == kStyleDepthOnly || light) base = kWhite;
  // Comes last, so for untextured terrain outside a light pass it replaces the single-colour
  // choices and the depth-only white too.
  if (profile.faceBaseColours && !light && t == 0)
    base = {profile.untexturedBaseColour[0], profile.untexturedBaseColour[1], profile.untexturedBaseColour[2]};

  float width = 0, height = 0;
  if (t != 0) {
    if (t >= kFirstCustomId) {
      ReadCustomTextureSize(t, &width, &height);
    } else {
      int32_t wi = 0, hi = 0;
      ReadMaterialTextureSize(t, &wi, &hi);
      width = float(wi), height = float(hi);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
    const GLint filter = t >= kFirstCustomId ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The texel is multiplied by the vertex colour, which lets the shading show through the
    // texture; the alpha test then sees the product of both alphas.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (GLenum g : {GL_S, GL_T, GL_R, GL_Q}) glTexGeni(g, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    Generators(true);
    if (t >= kFirstCustomId) {
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0.5f);
    }
  } else {
    glDisable(GL_TEXTURE_2D);
  }

  const bool flat = style == kStyleDepthOnly || light;
  if (style == kStyleWireframe) {
    // No shading in the wireframe: every vertex in the look's colour, not black.
    for (int64_t k = 0; k < points; ++k) grid[k] = base;
  } else if (!flat) {
    ShadeTerrainGridColours(grid, base, c, r, owner->kindValues[0], owner->kindValues[1], owner);
  }

  const uint8_t alpha = ColourAlpha3D(s);
  const bool edges = style == kStyleWireframe || style == kStyleSingleColourLines;
  const int64_t cells = int64_t(c) * r;
  int64_t k = 0;
  // k advances for skipped faces too, otherwise every later face would take the colours of the
  // wrong cell.
  for (const RenderFace* face = item->faces; face && k < cells; face = face->next, ++k) {
    if (face->count != 4 || !face->vertices) continue;
    // Must stay ahead of glBegin: glTexGen is not allowed between glBegin and glEnd. Set per face,
    // since the thinnest axis can differ between cells.
    if (t != 0) SetObjectPlanes(face, width, height);
    glBegin(GL_POLYGON);
    glNormal3f(face->normal[0], face->normal[1], face->normal[2]);
    if (flat) {
      for (int32_t n = 0; n < 4; ++n) {
        SendColour(base, alpha);
        SendVertex(face->vertices[n]);
      }
    } else {
      const int32_t gi = int32_t(k / c), gj = int32_t(k % c);
      // Follows the face's vertex order. With 4 columns, face 6 is row 1, column 2, and takes the
      // colours of (0, 2), (1, 2), (1, 1) and (0, 1); adjoining faces share entries, which blends
      // the shading across them.
      const int32_t corners[4][2] = {{Previous(gi), gj}, {gi, gj}, {gi, Previous(gj)}, {Previous(gi), Previous(gj)}};
      for (int32_t n = 0; n < 4; ++n) {
        const OutlineVertex& v = face->vertices[n];
        // The flag governs the edge that starts at the next vertex sent, so it has to precede
        // SendVertex.
        if (edges) glEdgeFlag(v.hiddenEdge == 0 ? GL_TRUE : GL_FALSE);
        SendColour(grid[size_t(corners[n][0]) * (c + 1) + corners[n][1]], alpha);
        SendVertex(v);
      }
      // The edge flag outlives glEnd; left false, it would hide edges of whatever is drawn next.
      if (edges) glEdgeFlag(GL_TRUE);
    }
    glEnd();
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  Generators(false);
  std::free(grid);
}
