#include "view3d/final_faces.h"

#include "core/program/profile/view3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/appearance/object_pen_colour.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/appearance/render_style.h"
#include "core/kinds/roof_attachment.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "platform/gl/gl.h"
#include "view3d/face_batches.h"
#include "view3d/face_emitters.h"
#include "view3d/face_texture_axis.h"
#include "view3d/reflection_filters.h"
#include "view3d/terrain_grid_objects.h"
#include "view3d/texture_span.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_progress.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/texture_upload.h"

RGB16 SeamColour = kSeamColourUnset;
ObjectRecord* SeamColourOwner = nullptr;

namespace {

constexpr int32_t kFirstCustomId = 20000;
constexpr int16_t kStyleUntextured = 11;
constexpr float kBoostedBrightness = 1.2f;
constexpr double kDefaultGlazingShade = 0.9;
constexpr int32_t kStretchedWidth = 12;

// Owner kinds the drawers look at.
constexpr int16_t kKindTrimFront = 1;
constexpr int16_t kKindTrimBack = 2;
constexpr int16_t kKindTrimReveal = 3;
constexpr int16_t kKindSkylightBandA = 4;
constexpr int16_t kKindSkylightBandB = 5;
constexpr int16_t kKindCurvedSegment = 7;
constexpr int16_t kKindModelPart = 15;
constexpr int16_t kKindDoorLeaf = 20;
constexpr int16_t kKindWallTrim = 63;
constexpr int16_t kKindPanelledWainscot = 64;
constexpr int16_t kKindGlazing = 128;
constexpr int16_t kKindPlainWainscot = 132;
constexpr int16_t kKindExcavation = 134;
constexpr int16_t kKindCrown = 159;
constexpr int16_t kKindOpeningGroup = 900;
constexpr int16_t kKindFloorItem = 13;
constexpr int16_t kKindSourceUngraded = 158;

enum class Drawer { kGeneral, kOutline, kModel, kMeshGenerated, kMeshExplicit };
bool IsMesh(Drawer d) { return d == Drawer::kMeshGenerated || d == Drawer::kMeshExplicit; }

bool SameColour(const RGB16& a, const RGB16& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

HsvColour ToHsv(const RGB16& c) {
  const Colour16 rgb{c.red, c.green, c.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&rgb, &hsv);
  return hsv;
}
RGB16 FromHsv(HsvColour hsv, int32_t value) {
  hsv.value = static_cast<uint16_t>(std::clamp(value, 0, 65535));
  Colour16 out{};
  ConvertHsvToRgb(&hsv, &out);
  return {out.red, out.green, out.blue};
}

// The value shaded by the normal; with `boost` while DimAmbientBoost is set the brightness is
// 1.2 for the call and put back after it.
int32_t ShadedValue(int32_t value, const float n[3], DesignSettings* s, bool boost) {
  const float brightness = s->AmbientBrightness;
  if (boost && DimAmbientBoost) s->AmbientBrightness = kBoostedBrightness;
  ShadeFaceColor(n[0], n[1], n[2], &value, 0);
  s->AmbientBrightness = brightness;
  return value;
}

// What the preparation settles for an item.
struct Prepared {
  DesignSettings* s = nullptr;
  int16_t style = 0;
  int32_t t = 0;
  bool custom = false;
  bool opaque = true;
  bool shaded = false;  // the colour was shaded by the face normal
  bool boost = false;   // the DimAmbientBoost rule applies to the item
  RGB16 colour{};
  HsvColour hsv{};
  float normal[3] = {0, 0, 0};
  float scaleU = 1.0f, scaleV = 1.0f;
  uint8_t surfaceAlpha = 255;
};

bool DoorOrWindowLike(const ObjectRecord* o) {
  return o && (o->kind == ObjectKind::Door || o->kind == ObjectKind::Window || o->kind == ObjectKind::WallFixture ||
               o->kind == ObjectKind::WallAccessory);
}

// The colour of the styles other than 1, 2 and 4: the look's colour, or the palette colour.
RGB16 LookColour(const RenderItem* item, bool hasPalette, const RGB16& palette) {
  return hasPalette ? palette : RenderItemAppearance(item).colour;
}

// A program without a wireframe of its own draws style 1 as the single-colour lines.
bool OwnWireframe() { return CurrentView3DProfile().wireframeFrames; }

bool Untextured(const DesignSettings* s, int16_t style, int32_t t) {
  return (style == kStyleWireframe && (!TexturedWireframeFlag || !OwnWireframe())) || style == kStyleSingleColourLines ||
         style == kStyleSingleColourFill || (Hide3DMask(s) & kHideTextures) || LightPassActive ||
         (style == kStyleUntextured && t < kFirstCustomId);
}

// The texture state of a prepared item: its texture (0 untextured), filter, environment and the
// alpha test of custom textures.
FaceBatchKey TextureStateOf(const Prepared& p, Drawer d) {
  FaceBatchKey key;
  if (!p.t) return key;
  key.texture = static_cast<GLuint>(p.t);
  key.filter = p.custom ? GL_NEAREST : GL_LINEAR;
  key.environment = GL_MODULATE;
  key.alphaTest = p.custom;
  key.alphaReference = p.custom ? (p.opaque || d == Drawer::kOutline ? 0.5f : 0.01f) : 0.0f;
  return key;
}

// Sets the state; an untextured one switches texturing off (and the alpha test with `alphaOff`).
void SetTextureState(const FaceBatchKey& key, bool alphaOff) {
  if (!key.texture) {
    glDisable(GL_TEXTURE_2D);
    if (alphaOff) glDisable(GL_ALPHA_TEST);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, key.texture);
  if (key.alphaTest) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, key.alphaReference);
  } else if (alphaOff) {
    glDisable(GL_ALPHA_TEST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, key.filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, key.filter);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, key.environment);
}

void BindPrepared(const Prepared& p, Drawer d) { SetTextureState(TextureStateOf(p, d), false); }

void UnbindPrepared(const Prepared& p) {
  if (!p.t) return;
  glDisable(GL_TEXTURE_2D);
  if (p.custom) glDisable(GL_ALPHA_TEST);
}

// Steps 1 to 13 of every drawer; false when the item is not drawn.
bool Prepare(RenderItem* item, Drawer d, Prepared* p) {
  DesignSettings* s = ActiveSettings();
  if (!item || !s || item->kind == kKindExcavation) return false;
  const View3DProfile& profile = CurrentView3DProfile();
  if (IsMesh(d)) {
    if (!item->owner || !item->kindData) return false;
    if (!ShouldDrawMeshPartInReflection(static_cast<MeshPart*>(item->kindData))) return false;
  } else if (!item->host) {
    return false;
  }
  if (d == Drawer::kGeneral || d == Drawer::kOutline) {
    const int16_t k = item->kind;
    const bool limited = k == kKindTrimFront || k == kKindTrimBack || k == kKindWallTrim || k == kKindCrown;
    const ObjectRecord* owner = item->owner;
    if (limited && profile.trimFilter && (Hide3DMask(s) & kHideTrims) && owner && owner->kind != ObjectKind::Roof &&
        owner->kind != ObjectKind::FreehandRoof)
      return false;
  }
  if ((d == Drawer::kGeneral || d == Drawer::kModel) && !ShouldDrawItemInReflection(item)) return false;
  if (!profile.floorsInLineStyles && !IsMesh(d) && (item->kind == kKindFloorItem || item->kind == 50) &&
      (s->RenderStyle == kStyleWireframe || s->RenderStyle == kStyleSingleColourLines ||
       s->RenderStyle == kStyleSingleColourFill))
    return false;
  if (profile.faceProgressTicks) AdvanceRenderProgress();
  if (d == Drawer::kGeneral && IsTerrainGridObject(item->owner)) {
    DrawTerrainMesh(item, 0);
    return false;
  }
  p->s = s;
  p->style = s->RenderStyle;
  p->opaque = item->alpha >= 255;
  p->surfaceAlpha = ColourAlpha3D(s);
  if (item->faces) std::copy(item->faces->normal, item->faces->normal + 3, p->normal);
  for (SurfaceLook* look : {&item->look1, &item->look2})
    if (look->scaleU == -1) look->scaleU = look->scaleV = 100;
  const SurfaceLook& look = RenderItemLook(item);
  if (d == Drawer::kGeneral) {
    // A percentage of 0 leaves the scale at 1; a negative one (a block stored with -1 in its
    // second percentage only, or read so from a file) counts as 100 rather than mirror and
    // shrink the texture.
    const auto scale = [](float repeat, int16_t percentage) {
      return percentage > 0 ? repeat / (percentage / 100.0f) : percentage < 0 ? repeat : 1.0f;
    };
    p->scaleU = scale(look.repeatU, look.scaleU);
    p->scaleV = scale(look.repeatV, look.scaleV);
  }
  int32_t t = look.materialId;
  bool hasPalette = false;
  RGB16 palette{};
  if (IsPaletteReference(t)) {
    const PaletteColour c = ResolvePaletteColor(t);
    palette = {uint16_t(c.red * 257), uint16_t(c.green * 257), uint16_t(c.blue * 257)};
    hasPalette = true;
    t = ResolvePaletteMaterial(t);
  }
  if (!IsMesh(d) && profile.textureIdLimit > 0 && t > profile.textureIdLimit) t = 0;
  if (Untextured(s, p->style, t)) t = 0;
  if (t != 0) UploadTextureOnFirstUse(t);
  p->t = t;
  p->custom = t >= kFirstCustomId;

  const int16_t style = p->style;
  if (style == kStyleWireframe && OwnWireframe()) {
    const ObjectRecord* from = DoorOrWindowLike(item->host) ? item->host : FindOutermostGroup(item->owner);
    RGB16 pen = RenderItemAppearance(item).colour;
    if (from) GetObjectPenColor(from, &pen);
    p->colour = TexturedWireframeFlag ? RenderItemAppearance(item).colour : pen;
  } else if (style == kStyleSingleColourLines || style == kStyleWireframe) {
    p->colour = s->ForegroundColor;
  } else if (style == kStyleSingleColourFill) {
    p->colour = s->BackgroundColor;
  } else {
    p->colour = LookColour(item, hasPalette, palette);
  }
  if (style == kStyleUntextured || LightPassActive) p->colour = {65535, 65535, 65535};
  // A program's own base colours come last, over the palette's and the plain styles' white; the
  // light render's white pass keeps its white for its masks.
  if (!IsMesh(d) && profile.faceBaseColours && !LightPassActive) {
    const uint16_t* c = t == 0 ? profile.untexturedBaseColour
                               : (d == Drawer::kGeneral ? profile.texturedItemBaseColour : nullptr);
    if (c) p->colour = {c[0], c[1], c[2]};
  }
  p->hsv = ToHsv(p->colour);

  const int16_t k = item->kind;
  p->boost = d != Drawer::kGeneral || k == kKindTrimFront || k == kKindTrimBack || k == kKindTrimReveal ||
             k == kKindModelPart || k == kKindWallTrim || k == kKindCrown;
  const bool flatStyle = style == kStyleWireframe || style == kStyleSingleColourLines ||
                         style == kStyleSingleColourFill || style == kStyleUntextured || LightPassActive;
  if (!flatStyle && !IsMesh(d)) {
    p->hsv.value = static_cast<uint16_t>(std::clamp(ShadedValue(p->hsv.value, p->normal, s, p->boost), 0, 65535));
    p->colour = FromHsv(p->hsv, p->hsv.value);
    p->shaded = true;
  }
  return true;
}

// While the kept lists of the plain and final frames record, the faces of the opaque items that
// no hole cuts are gathered by the texture state BindPrepared would set, and sent batch by batch
// when the main loop ends (EndFinalFaceGathering): one texture bind and one run of triangles a
// state instead of one an item.
FaceBatches* Gathered = nullptr;


void SendColour(const RGB16& c, uint8_t alpha) {
  glColor4ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257), alpha);
}

// The two-colour blend of style 4 at the ratio of the graded value to the prepared one.
RGB16 SingleColourBlend(const DesignSettings* s, int32_t graded, int32_t value) {
  double r = value != 0 ? double(graded) / double(value) : 1.0;
  if (r == 0.0) r = 1.0;
  const RGB16& low = s->ForegroundColor;
  const RGB16& high = s->BackgroundColor;
  const auto mix = [r](uint16_t a, uint16_t b) {
    return uint16_t(std::clamp(int32_t(a + (double(b) - double(a)) * r), 0, 65535));
  };
  return {mix(low.red, high.red), mix(low.green, high.green), mix(low.blue, high.blue)};
}

// The gradient fields of an item that are the same for every vertex.
FaceGradient GradientOf(const RenderItem* item, const Prepared& p, Drawer d) {
  FaceGradient g{};
  g.value = p.hsv.value;
  g.ambientIntensity = p.s->AmbientIntensity;
  g.sourceKind = item->hostKind;
  g.ownerKind = item->kind;
  g.opaque = p.opaque;
  g.generalDrawer = d == Drawer::kGeneral;
  g.fixturesByKindAlone = !CurrentView3DProfile().gradientByFixtureSubtype;
  const LayerRecord* floor = item->host ? item->host->layer : nullptr;
  const int position = floor ? LayerPosition(floor) : -1;
  g.sourceOnMainFloor = position == 0 || position == 2;
  g.hasOwner = item->owner != nullptr;
  g.ownerSubtype = item->owner ? item->owner->subtype : 0;
  g.ownerNoGradient = item->owner && item->owner->flag53 != 0;
  g.partFactor = item->part ? item->part->kindValues[4] : 0.0f;
  // A floor without a height (0 from a file) grades as one of the default height.
  const float height = floor && floor->floorHeight > 0 ? floor->floorHeight : kDefaultFloorHeight;
  g.floorHeight = DesignToPlanPoints(height, p.s, 0);
  return g;
}

// The texture size of an outline face's material: the opening's or skylight's stored pair.
void OutlineTextureSize(const RenderItem* item, int32_t* width, int32_t* height) {
  *width = *height = 1;
  ObjectRecord* host = item->host;
  if (!host || !host->kindData) return;
  const int16_t k = item->kind;
  if (host->kind == ObjectKind::Door || host->kind == ObjectKind::Window) {
    auto* data = static_cast<OpeningData*>(host->kindData);
    OpeningData::Side* side = nullptr;
    if (k == kKindTrimFront) side = &data->sides[0];
    else if (k == kKindTrimBack) side = &data->sides[1];
    else if (k == kKindTrimReveal)
      side = data->sides[1].hasAttachment && data->sides[1].attachment && !data->sides[0].hasAttachment
                 ? &data->sides[1]
                 : &data->sides[0];
    if (!side) return;
    const int32_t material = RenderItemLook(item).materialId;
    if (IsPaletteReference(material)) {
      // A palette texture's own size replaces what the side stored.
      const int32_t t = ResolvePaletteMaterial(material);
      int32_t w = side->textureWidth, h = side->textureHeight;
      if (t >= kFirstCustomId) ReadCustomTextureSize(t, &w, &h);
      else ReadMaterialTextureSize(t, &w, &h);
      side->textureWidth = int16_t(w);
      side->textureHeight = int16_t(h);
    }
    *width = side->textureWidth;
    *height = side->textureHeight;
  } else if (host->kind == ObjectKind::Skylight) {
    const auto* data = static_cast<const RoofAttachmentData*>(host->kindData);
    if (k == kKindTrimFront || k == kKindSkylightBandA) *width = data->textureWidth, *height = data->textureHeight;
    if (k == kKindTrimBack || k == kKindSkylightBandB)
      *width = data->secondTextureWidth, *height = data->secondTextureHeight;
  }
}

void SetTexturePlanes(int axis, int32_t width, int32_t height) {
  float sPlane[4], tPlane[4];
  GeneratedTexturePlanes(axis, width, height, sPlane, tPlane);
  static constexpr float kRPlane[4] = {0, 0, 1, 0};
  static constexpr float kQPlane[4] = {0, 0, 0, 1};
  glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
  glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
  glTexGenfv(GL_R, GL_OBJECT_PLANE, kRPlane);
  glTexGenfv(GL_Q, GL_OBJECT_PLANE, kQPlane);
}

constexpr GLenum kGenerators[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
void Generators(bool on) {
  if (on)
    for (GLenum coord : {GL_S, GL_T, GL_R, GL_Q}) glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  for (GLenum cap : kGenerators) on ? glEnable(cap) : glDisable(cap);
}

bool SeamSetter(const RenderItem* item) {
  return item->kind == kKindCurvedSegment || item->role == RenderRole::kRowSides;
}

// The colour of vertex k shared with the previous item of the part, or null.
bool TakesSeamColour(const RenderItem* item, int32_t k) {
  if (SeamColourOwner != item->part || !item->part) return false;
  if (item->kind == kKindCurvedSegment) return k == 2 || k == 3;
  if (item->role == RenderRole::kRowSides) return k == 0 || k == 1;
  return false;
}

// The faces of the general, outline and model-object drawers.
void DrawFaces(RenderItem* item, Drawer d) {
  Prepared p;
  if (!Prepare(item, d, &p)) return;
  const DesignSettings* s = p.s;
  const int16_t style = p.style;
  const bool generated = d != Drawer::kGeneral;
  const bool flat = (style == kStyleUntextured && p.t < kFirstCustomId) || LightPassActive;
  const bool edges = style == kStyleWireframe || style == kStyleSingleColourLines;
  // A textured face sent flat keeps whatever texture coordinates were current: drawn as it comes.
  const bool gathered = Gathered && !edges && p.opaque && !(flat && p.t);
  if (!gathered) BindPrepared(p, d);
  // Outside the line styles the faces of the item go out as one run of triangles, each face as
  // the fan round its first vertex (the same pixels as a polygon a face), and generated texture
  // coordinates are worked out from the same object planes instead of by the generators: one
  // draw an item instead of one a face. The line styles keep a polygon a face for its edge flags.
  const bool merged = !edges;
  // A gathered face sends nothing now: the generators are off when the batches go out.
  if (generated && !gathered) Generators(!merged);
  const bool graded = d != Drawer::kModel && style != kStyleWireframe && style != kStyleSingleColourLines;
  const FaceGradient base = GradientOf(item, p, d);
  int32_t outlineW = 1, outlineH = 1;
  if (d == Drawer::kOutline) OutlineTextureSize(item, &outlineW, &outlineH);
  const bool skylightFace = d == Drawer::kOutline && item->host->kind == ObjectKind::Skylight &&
                            (item->kind == kKindTrimFront || item->kind == kKindTrimBack);
  TextureSpan spanning(p.t, d == Drawer::kModel ? FindOutermostGroup(item->host) : nullptr, s, kStretchedWidth);
  uint8_t alpha = p.opaque ? p.surfaceAlpha : uint8_t(std::clamp<int>(item->alpha, 0, 255));
  RGB16 opaqueColourOverride{};
  bool overrideColour = false;
  if (p.opaque && item->kind == kKindOpeningGroup) {
    overrideColour = true;
    if (style == kStyleSingleColourFill) opaqueColourOverride = s->ForegroundColor, alpha = 128;
    else opaqueColourOverride = {0, 0, 0}, alpha = 0;
  }
  // One corner of a face as it is sent.
  struct Corner {
    RGB16 colour;
    uint8_t alpha;
    bool texCoord;
    float s, t;
    float x, y, z;
  };
  std::vector<Corner> corners;
  bool open = false;
  for (RenderFace* face = item->faces; face; face = face->next) {
    if (!face->vertices || face->count < 1) continue;
    if (!IsFaceInReflectionRange(item, face)) continue;
    float sPlane[4] = {0, 0, 0, 0}, tPlane[4] = {0, 0, 0, 0};
    if (generated && p.t) {
      const int axis = skylightFace ? 2 : SmallestExtentAxis(face->vertices, face->count);
      int32_t w = outlineW, h = outlineH;
      if (d == Drawer::kModel) spanning.For(axis, &w, &h);
      if (merged) GeneratedTexturePlanes(axis, w, h, sPlane, tPlane);
      else SetTexturePlanes(axis, w, h);
    }
    if (!merged) {
      glBegin(GL_POLYGON);
      glNormal3f(face->normal[0], face->normal[1], face->normal[2]);
    }
    corners.clear();
    for (int32_t k = 0; k < face->count; ++k) {
      const OutlineVertex& v = face->vertices[k];
      Corner c{p.colour, p.surfaceAlpha, false, 0, 0, v.x, MirrorRenderActive ? v.y - 2.0f * MirrorPlane : -v.y, v.z};
      if (!flat) {
        RGB16 colour = p.colour;
        if (SeamSetter(item)) {
          if (TakesSeamColour(item, k)) {
            if (SameColour(SeamColour, kSeamColourUnset)) SeamColour = p.colour;
            colour = SeamColour;
          }
        } else if (graded) {
          FaceGradient g = base;
          g.u = v.u, g.v = v.v;
          g.faceTopY = face->vertices[0].y;
          g.vertexY = v.y;
          const int32_t x = FaceGradientValue(g);
          colour = style == kStyleSingleColourFill ? SingleColourBlend(s, x, p.hsv.value) : FromHsv(p.hsv, x);
        }
        c.colour = overrideColour ? opaqueColourOverride : colour;
        c.alpha = alpha;
        if (p.t && d == Drawer::kGeneral) c.texCoord = true, c.s = p.scaleU * v.u, c.t = p.scaleV * v.v;
      }
      if (merged && generated && p.t) {
        c.texCoord = true;
        c.s = sPlane[0] * c.x + sPlane[1] * c.y + sPlane[2] * c.z + sPlane[3];
        c.t = tPlane[0] * c.x + tPlane[1] * c.y + tPlane[2] * c.z + tPlane[3];
      }
      if (merged) {
        corners.push_back(c);
        continue;
      }
      SendColour(c.colour, c.alpha);
      if (c.texCoord) glTexCoord2f(c.s, c.t);
      const bool edge = edges && !flat;
      if (edge) glEdgeFlag(v.hiddenEdge == 0 ? GL_TRUE : GL_FALSE);
      glVertex3f(c.x, c.y, c.z);
      if (edge) glEdgeFlag(GL_TRUE);
    }
    if (!merged) {
      glEnd();
      continue;
    }
    if (corners.size() < 3) continue;  // a polygon of fewer than three corners draws nothing
    if (gathered) {
      Gathered->AddFan(TextureStateOf(p, d), corners.size(), [&](size_t n) {
        const Corner& c = corners[n];
        return FaceBatchVertex{c.x, c.y, c.z, c.s, c.t, {face->normal[0], face->normal[1], face->normal[2]},
                               {GLubyte(c.colour.red / 257), GLubyte(c.colour.green / 257),
                                GLubyte(c.colour.blue / 257), c.alpha}};
      });
      continue;
    }
    if (!open) glBegin(GL_TRIANGLES);
    open = true;
    for (size_t k = 1; k + 1 < corners.size(); ++k)
      for (size_t n : {size_t(0), k, k + 1}) {
        const Corner& c = corners[n];
        glNormal3f(face->normal[0], face->normal[1], face->normal[2]);
        SendColour(c.colour, c.alpha);
        if (c.texCoord) glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
      }
  }
  if (open) glEnd();
  const int16_t k = item->kind;
  if (k != kKindWallTrim && k != kKindPanelledWainscot && k != kKindPlainWainscot) {
    if (SeamSetter(item)) {
      SeamColourOwner = item->part;
      SeamColour = p.colour;
    } else {
      SeamColour = kSeamColourUnset;
    }
  }
  if (generated && !gathered) Generators(false);
  if (!gathered) UnbindPrepared(p);
}

void DrawMesh(RenderItem* item, Drawer d) {
  Prepared p;
  if (!Prepare(item, d, &p)) return;
  BindPrepared(p, d);
  auto* mesh = static_cast<MeshPart*>(item->kindData);
  const bool explicitUv = d == Drawer::kMeshExplicit;
  if (!mesh->positions || !mesh->normals || (explicitUv && !mesh->texCoords)) {
    UnbindPrepared(p);
    return;
  }
  DesignSettings* s = p.s;
  const int16_t style = p.style;
  const bool generated = d == Drawer::kMeshGenerated && p.t;
  if (generated) Generators(true);
  // The mesh stands raised by its owner's elevation while it is sent; its stored heights stay.
  const ObjectRecord* owner = item->owner;
  const float lift = owner->elevation != 0.0f ? DesignToPlanPoints(owner->elevation, s, 0) : 0.0f;
  const uint8_t alpha = p.opaque ? p.surfaceAlpha : uint8_t(std::clamp<int>(item->alpha, 0, 255));
  const bool plain = style == kStyleWireframe || style == kStyleSingleColourLines || style == kStyleUntextured ||
                     LightPassActive;
  const double w = s->AmbientIntensity / 65535.0 * p.hsv.value;
  TextureSpan spanning(p.t, item->owner, s, kStretchedWidth);
  for (int32_t i = 0; i + 2 < mesh->vertexCount; i += 3) {
    if (!IsMeshTriangleInReflectionRange(item, mesh, i)) continue;
    const float* v0 = mesh->positions + 3 * i;
    if (generated) {
      const int axis = CurrentView3DProfile().meshAxisByNormal ? DominantNormalAxis(v0, v0 + 3, v0 + 6)
                                                                : SmallestExtentAxisOfPoints(v0, 3);
      int32_t tw, th;
      spanning.For(axis, &tw, &th);
      SetTexturePlanes(axis, tw, th);
    }
    glBegin(GL_TRIANGLES);
    const float* n0 = mesh->normals + 3 * i;
    glNormal3f(n0[0], n0[1], n0[2]);
    for (int32_t k = i; k < i + 3; ++k) {
      RGB16 colour = p.colour;
      if (plain) {
      } else if (style == kStyleSingleColourFill) {
        const float vt = mesh->texCoords ? mesh->texCoords[2 * k + 1] : 0.0f;
        const int32_t x = std::clamp(int32_t(p.hsv.value - w * vt), 0, 65535);
        colour = SingleColourBlend(s, x, p.hsv.value);
      } else {
        colour = FromHsv(p.hsv, ShadedValue(p.hsv.value, mesh->normals + 3 * k, s, true));
      }
      SendColour(colour, alpha);
      if (explicitUv && p.t) glTexCoord2f(mesh->texCoords[2 * k], mesh->texCoords[2 * k + 1]);
      const float* v = mesh->positions + 3 * k;
      const float y = v[1] - lift;
      glVertex3f(v[0], MirrorRenderActive ? y - 2.0f * MirrorPlane : -y, v[2]);
    }
    glEnd();
  }
  if (generated) Generators(false);
  UnbindPrepared(p);
}

}  // namespace

void BeginFinalFaceGathering() {
  delete Gathered;
  Gathered = new FaceBatches;
}

void EndFinalFaceGathering() {
  if (!Gathered) return;
  // The batches carry their own texture coordinates, and their colours are shaded already (no
  // pass of a final frame lights its faces): the generators go off once, and no normal is sent,
  // as the interactive scene's batches send none. A list that kept both would replay a generator
  // switch an item and a normal a corner in every pass.
  Generators(false);
  Gathered->Send([](const FaceBatchKey& key) { SetTextureState(key, true); }, false);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  delete Gathered;
  Gathered = nullptr;
}

int32_t FaceGradientValue(const FaceGradient& g) {
  const double value = g.value;
  double x = value;
  if (g.opaque) {
    const double w = g.ambientIntensity / 65535.0 * value;
    int16_t y = g.sourceKind;
    if (g.generalDrawer && !g.sourceOnMainFloor) {
      const bool keep = y == ObjectKind::Roof || y == 15 || y == ObjectKind::Door || (y >= 32 && y <= 35) ||
                        y == 41 || y == 42 || y == 44 || (y == ObjectKind::Wall && g.ownerKind == kKindWallTrim);
      if (!keep) y = 0;
    }
    const auto bySubtype = [&](double otherwise) {
      switch (g.ownerSubtype) {
        case 30000: return value - w * g.v;
        case 30001: return value - w * (1.0 - g.v);
        case 30002: return value - w * g.u;
        case 30003: return value - w * (1.0 - g.u);
        default: return otherwise;
      }
    };
    if (g.fixturesByKindAlone && (y == 0 || y == 33 || y == ObjectKind::WallFixture))
      return std::clamp(static_cast<int32_t>(value - w * (1.0 - g.v)), 0, 65535);
    if (g.fixturesByKindAlone && y == kKindSourceUngraded) return std::clamp(static_cast<int32_t>(value), 0, 65535);
    switch (y) {
      case 0:
      case 33:
      case ObjectKind::WallFixture:
      case ObjectKind::WallAccessory:
        if (g.fixturesByKindAlone) {  // an accessory as any other source
          x = !g.hasOwner ? value - w * g.v
              : (g.generalDrawer && g.ownerNoGradient && (g.ownerSubtype < 30000 || g.ownerSubtype > 30003))
                  ? value
                  : bySubtype(value - w * g.v);
          break;
        }
        x = g.hasOwner ? bySubtype(value - w * (1.0 - g.v)) : value - w * (1.0 - g.v);
        break;
      case ObjectKind::Door:
        if (g.ownerKind == kKindDoorLeaf) x = value;
        else if (g.ownerKind == kKindGlazing) x = value * (g.partFactor > 0.0f ? double(g.partFactor) : kDefaultGlazingShade);
        else x = value - w * g.v;
        break;
      case 42: {
        const double d = double(g.faceTopY) - double(g.vertexY);
        x = g.floorHeight != 0.0f ? value - w * (1.0 - d / g.floorHeight) : value - w;
        break;
      }
      case 44:
        x = value;
        break;
      default:
        if (!g.hasOwner) x = value - w * g.v;
        else if (g.generalDrawer && g.ownerNoGradient && (g.ownerSubtype < 30000 || g.ownerSubtype > 30003))
          x = value;
        else x = bySubtype(value - w * g.v);
        if (y == ObjectKind::Wall && g.ownerKind == kKindWallTrim) x = value;
        break;
    }
  }
  return std::clamp(static_cast<int32_t>(x), 0, 65535);
}

void DrawItemFacesImmediate(RenderItem* item, int16_t) { DrawFaces(item, Drawer::kGeneral); }
void DrawOutlineFacesImmediate(RenderItem* item, int16_t) { DrawFaces(item, Drawer::kOutline); }
void DrawModelObjectFacesImmediate(RenderItem* item, int16_t) { DrawFaces(item, Drawer::kModel); }
void DrawMeshFacesGeneratedUv(RenderItem* item) { DrawMesh(item, Drawer::kMeshGenerated); }
void DrawMeshFacesExplicitUv(RenderItem* item) { DrawMesh(item, Drawer::kMeshExplicit); }
