#include "view3d/face_emitters.h"

#include "core/program/profile/view3d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/appearance/object_pen_colour.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/appearance/render_style.h"
#include "core/kinds/roof_attachment.h"
#include "core/text/units.h"
#include "platform/gl/gl.h"
#include "view3d/face_batches.h"
#include "view3d/face_texture_axis.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/texture_span.h"
#include "view3d/texture_upload.h"

namespace {

// The plane coefficient of generated coordinates: c x 18 over the texture's size.
constexpr float kPlaneCoefficient = 0.028f;
constexpr float kPlaneScale = kPlaneCoefficient * 18.0f;
constexpr int32_t kFirstCustomId = 20000;
constexpr float kDefaultGlazingFactor = 0.9f;

// Render-item kinds the emitters look at.
constexpr int16_t kKindTrimFront = 1;
constexpr int16_t kKindTrimBack = 2;
constexpr int16_t kKindTrimReveal = 3;
constexpr int16_t kKindSkylightBandA = 4;
constexpr int16_t kKindSkylightBandB = 5;
constexpr int16_t kKindModelPart = 15;
constexpr int16_t kKindWallTrim = 63;
constexpr int16_t kKindGlazing = 128;
constexpr int16_t kKindExcavation = 134;
constexpr int16_t kKindTerrainPart = 135;
constexpr int16_t kKindTrim159 = 159;
constexpr int16_t kKindMesh = 194;
constexpr int16_t kKindFloor = 13;
constexpr int16_t kKindFifty = 50;
constexpr int16_t kStyleDepthImage = 11;

bool IsFaceEmitter(FaceEmitter e) {
  return e == FaceEmitter::kTrim || e == FaceEmitter::kModelObject || e == FaceEmitter::kItem;
}
bool IsMeshEmitter(FaceEmitter e) { return e == FaceEmitter::kMeshGenerated || e == FaceEmitter::kMeshExplicit; }

// Step 2: the items an emitter leaves out.
bool Skipped(const RenderItem* item, FaceEmitter e, int16_t excavation, const DesignSettings* s) {
  if (IsMeshEmitter(e)) return false;
  const int32_t hide = Hide3DMask(s);
  if (item->kind == kKindExcavation && !excavation) return true;
  if (item->kind == kKindTerrainPart && (hide & kHideTerrain)) return true;
  if (e == FaceEmitter::kModelObject || !(hide & kHideTrims)) return false;
  const int16_t k = item->kind;
  if (k != kKindTrimFront && k != kKindTrimBack && k != kKindWallTrim && k != kKindTrim159) return false;
  const ObjectRecord* owner = item->owner;
  return owner && owner->kind != ObjectKind::Roof && owner->kind != ObjectKind::FreehandRoof;
}

// What steps 1 to 7 settle for an item.
struct Preparation {
  const DesignSettings* s = nullptr;
  int16_t style = 0;
  bool edge = false;        // style 1 or 6: edge flags around every vertex
  bool sendColour = true;   // not in edge mode without the textured-wireframe flag
  int16_t speed = 0;
  uint8_t alpha = 255;
  int32_t t = 0;
  bool hasPalette = false;
  RGB16 palette{};
  float normal[3] = {1, 1, 1};
};

bool Prepare(RenderItem* item, FaceEmitter e, int16_t excavation, Preparation* p) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s) return false;
  if (Skipped(item, e, excavation, s)) return false;
  if (IsFaceEmitter(e) && !item->host) return false;
  if (IsMeshEmitter(e) && (!item->owner || !item->kindData)) return false;
  p->s = s;
  p->style = s->RenderStyle;
  // A program may draw its general items in the wireframe as in the filled styles.
  const bool wireEdges = e != FaceEmitter::kItem || CurrentView3DProfile().faceEdgeModeInWireframe;
  p->edge = (p->style == kStyleWireframe && wireEdges) || p->style == kStyleLucidra;
  p->sendColour = !(p->edge && !TexturedWireframeFlag);
  const View3DProfile& profile = CurrentView3DProfile();
  const bool floorLike = item->kind == kKindFloor || item->kind == kKindFifty;
  if (p->edge && floorLike && profile.edgeModeLeavesOutFloors &&
      (e == FaceEmitter::kItem || e == FaceEmitter::kModelObject))
    return false;
  p->speed = NavigationSpeed(s);
  p->alpha = ColourAlpha3D(s);
  if (item->faces) std::copy(item->faces->normal, item->faces->normal + 3, p->normal);
  for (SurfaceLook* look : {&item->look1, &item->look2})
    if (look->scaleU == -1) look->scaleU = look->scaleV = 100;
  int32_t t = RenderItemLook(item).materialId;
  if (IsPaletteReference(t)) {
    const PaletteColour c = ResolvePaletteColor(t);
    p->hasPalette = true;
    p->palette = {uint16_t(c.red * 257), uint16_t(c.green * 257), uint16_t(c.blue * 257)};
    t = ResolvePaletteMaterial(t);
  }
  const int32_t limit = profile.textureIdLimit;
  if (IsFaceEmitter(e) && limit > 0 && t > limit) t = 0;
  if (p->speed > 9 || (p->edge && !TexturedWireframeFlag) || (Hide3DMask(s) & kHideTextures)) t = 0;
  if (e == FaceEmitter::kItem && p->style == kStyleDepthImage && profile.depthStyleCustomTexturesOnly &&
      t < kFirstCustomId)
    t = 0;
  p->t = t;
  return true;
}

void SendColour(const RGB16& c, uint8_t alpha) {
  glColor4ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257), alpha);
}

// Step 9: the base colour; in plain wireframe the pen colour is sent at once.
RGB16 BaseColour(const RenderItem* item, FaceEmitter e, const Preparation& p) {
  const RGB16 look = RenderItemAppearance(item).colour;
  RGB16 base = look;
  if (p.style == kStyleWireframe && p.edge && !TexturedWireframeFlag) {
    const ObjectRecord* from = nullptr;
    const ObjectRecord* host = item->host;
    const bool hostColoured = host && (host->kind == ObjectKind::Door || host->kind == ObjectKind::Window ||
                                       host->kind == ObjectKind::WallFixture || host->kind == ObjectKind::WallAccessory);
    if ((e == FaceEmitter::kTrim || e == FaceEmitter::kItem) && hostColoured) from = host;
    else if (item->owner) from = FindOutermostGroup(item->owner);
    if (from) {
      GetObjectPenColor(from, &base);
      SendColour(base, p.alpha);
    }
  }
  // A program's own base colours come before the palette's colour, which a palette-entry
  // material keeps in every style but the wireframe.
  const View3DProfile& profile = CurrentView3DProfile();
  if (IsFaceEmitter(e) && profile.faceBaseColours) {
    const uint16_t* c = p.t == 0 ? profile.untexturedBaseColour
                                 : (e == FaceEmitter::kItem ? profile.texturedItemBaseColour : nullptr);
    if (c) base = {c[0], c[1], c[2]};
  }
  if (p.hasPalette) {
    const bool allowed = IsMeshEmitter(e) ? p.style != kStyleWireframe && p.style != kStyleSingleColourLines &&
                                                p.style != kStyleSingleColourFill
                                          : p.style != kStyleWireframe;
    if (allowed) base = p.palette;
  }
  if (IsMeshEmitter(e) && p.style == kStyleWireframe && TexturedWireframeFlag) base = look;
  return base;
}

// The colour's value shaded by the normal (and multiplied by `factor` when it is above 0).
RGB16 Shaded(const RGB16& c, const float n[3], float factor = 0.0f) {
  const Colour16 rgb{c.red, c.green, c.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&rgb, &hsv);
  int32_t value = hsv.value;
  ShadeFaceColor(n[0], n[1], n[2], &value, 0);
  if (factor > 0.0f) value = static_cast<int32_t>(value * factor);
  hsv.value = static_cast<uint16_t>(std::clamp(value, 0, 65535));
  Colour16 out{};
  ConvertHsvToRgb(&hsv, &out);
  return {out.red, out.green, out.blue};
}

// The texture state that the emitters set, as the list being recorded leaves it between items
// (while a scene recording runs): each cap on, off or not yet known, the bound texture with the
// filters set on each texture, the environment mode, the alpha reference and the generators'
// mode. A call that would repeat what the list has already set is left out.
struct RecordedTextureState {
  static constexpr int kUnknown = -1;
  std::map<GLenum, int> caps;
  GLuint bound = 0;
  bool boundKnown = false;
  std::map<GLuint, GLint> filters;
  GLint envMode = kUnknown;
  float alphaRef = -1.0f;
  bool objectLinear = false;
  float planes[2][4] = {};
  bool planesKnown = false;
};
RecordedTextureState* Recording = nullptr;

// While a scene recording gathers its faces (FaceBatches), the plain emitters add their faces to
// the batch of their texture state instead of drawing them, and generated texture coordinates
// are worked out from the same object planes, so the generators stay off. Faces in edge mode and
// meshes are never gathered, and the recording does not gather while its faces blend (the
// Lucidra style).
struct Gathering {
  bool on = false;
  FaceBatches batches;
};
Gathering* Batching = nullptr;

constexpr GLenum kTextureCaps[] = {GL_TEXTURE_2D, GL_ALPHA_TEST, GL_TEXTURE_GEN_S,
                                   GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};

// The texture state one emitter call changes. Outside a scene recording it is put back as the
// call found it; during one it carries over to the next item.
class TextureState {
 public:
  TextureState() {
    if (Recording) return;
    for (int i = 0; i < kCaps; ++i) was_[i] = glIsEnabled(kTextureCaps[i]) == GL_TRUE;
  }
  ~TextureState() {
    if (Recording) return;
    for (int i = 0; i < kCaps; ++i)
      if (changed_[i]) was_[i] ? glEnable(kTextureCaps[i]) : glDisable(kTextureCaps[i]);
  }
  TextureState(const TextureState&) = delete;
  TextureState& operator=(const TextureState&) = delete;

  void Set(GLenum cap, bool on) {
    if (Recording) {
      int& known = Recording->caps.try_emplace(cap, RecordedTextureState::kUnknown).first->second;
      if (known == int(on)) return;
      known = int(on);
    } else {
      for (int i = 0; i < kCaps; ++i)
        if (kTextureCaps[i] == cap) changed_[i] = true;
    }
    on ? glEnable(cap) : glDisable(cap);
  }
  void Bind(GLuint t) {
    if (Recording) {
      if (Recording->boundKnown && Recording->bound == t) return;
      Recording->bound = t, Recording->boundKnown = true;
    }
    glBindTexture(GL_TEXTURE_2D, t);
  }
  // Both filters of the bound texture.
  void Filters(GLuint t, GLint filter) {
    if (Recording) {
      auto [it, added] = Recording->filters.try_emplace(t, filter);
      if (!added && it->second == filter) return;
      it->second = filter;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  void Environment(GLint mode) {
    if (Recording) {
      if (Recording->envMode == mode) return;
      Recording->envMode = mode;
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
  }
  void AlphaReference(float reference) {
    if (Recording) {
      if (Recording->alphaRef == reference) return;
      Recording->alphaRef = reference;
    }
    glAlphaFunc(GL_GREATER, reference);
  }
  void ObjectLinear() {
    if (Recording) {
      if (Recording->objectLinear) return;
      Recording->objectLinear = true;
    }
    for (GLenum coord : {GL_S, GL_T, GL_R, GL_Q}) glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  }
  // Whether the s and t object planes differ from those last set.
  bool PlanesDiffer(const float sPlane[4], const float tPlane[4]) {
    const auto [planes, known] = PlaneStore();
    return !*known || !std::equal(sPlane, sPlane + 4, planes[0]) || !std::equal(tPlane, tPlane + 4, planes[1]);
  }
  // Sets the s and t planes (r and q are fixed).
  void Planes(const float sPlane[4], const float tPlane[4]) {
    const auto [planes, known] = PlaneStore();
    std::copy(sPlane, sPlane + 4, planes[0]);
    std::copy(tPlane, tPlane + 4, planes[1]);
    *known = true;
    static constexpr float kRPlane[4] = {0, 0, 1, 0};
    static constexpr float kQPlane[4] = {0, 0, 0, 1};
    glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
    glTexGenfv(GL_R, GL_OBJECT_PLANE, kRPlane);
    glTexGenfv(GL_Q, GL_OBJECT_PLANE, kQPlane);
  }

 private:
  static constexpr int kCaps = 6;
  bool was_[kCaps] = {};
  bool changed_[kCaps] = {};
  std::pair<float (*)[4], bool*> PlaneStore() {
    if (Recording) return {Recording->planes, &Recording->planesKnown};
    return {planes_, &planesKnown_};
  }
  float planes_[2][4] = {};
  bool planesKnown_ = false;
};

// Step 11.
void BindTexture(const RenderItem* item, FaceEmitter e, const Preparation& p, TextureState& state) {
  if (!p.t) {
    state.Set(GL_TEXTURE_2D, false);
    // Within a recording the previous item's alpha test would carry over; outside one the
    // emitter leaves it as it found it.
    if (Recording) state.Set(GL_ALPHA_TEST, false);
    return;
  }
  state.Set(GL_TEXTURE_2D, true);
  const auto t = static_cast<GLuint>(p.t);
  state.Bind(t);
  const bool custom = p.t >= kFirstCustomId;
  GLint filter = p.speed < 8 ? GL_LINEAR : GL_NEAREST;
  GLint mode = p.speed < 9 ? GL_MODULATE : GL_REPLACE;
  float alphaRef = 0.5f;
  if (e == FaceEmitter::kMeshExplicit) {
    mode = GL_MODULATE;
    filter = custom ? GL_NEAREST : GL_LINEAR;
    if (custom) alphaRef = item->alpha > 254 ? 0.5f : 0.01f;
  }
  state.Filters(t, filter);
  state.Environment(mode);
  state.Set(GL_ALPHA_TEST, custom);
  if (custom) state.AlphaReference(alphaRef);
}

// The generators on or off for the item. Within a recording an untextured item leaves them as
// they are: with 2D texturing off they have no effect, and a switch would only split the list.
void UseGenerators(TextureState& state, bool on, int32_t t) {
  if (Recording && t == 0) return;
  if (on) state.ObjectLinear();
  for (GLenum cap : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) state.Set(cap, on);
}

GLenum PrimitiveFor(int32_t count) { return count == 3 ? GL_TRIANGLES : count == 4 ? GL_QUADS : GL_POLYGON; }

// The size pair of a trim face from its host's opening or skylight data.
void TrimSizes(const RenderItem* item, int32_t* width, int32_t* height) {
  *width = *height = 1;
  const ObjectRecord* host = item->host;
  if (!host || !host->kindData) return;
  const int16_t k = item->kind;
  if (host->kind == ObjectKind::Door || host->kind == ObjectKind::Window) {
    const auto* d = static_cast<const OpeningData*>(host->kindData);
    const OpeningData::Side* side = nullptr;
    if (k == kKindTrimFront) side = &d->sides[0];
    else if (k == kKindTrimBack) side = &d->sides[1];
    else if (k == kKindTrimReveal)
      side = d->sides[1].hasAttachment && d->sides[1].attachment && !d->sides[0].hasAttachment ? &d->sides[1] : &d->sides[0];
    if (side) *width = side->textureWidth, *height = side->textureHeight;
  } else if (host->kind == ObjectKind::Skylight) {
    const auto* d = static_cast<const RoofAttachmentData*>(host->kindData);
    if (k == kKindTrimFront || k == kKindSkylightBandA) *width = d->textureWidth, *height = d->textureHeight;
    else if (k == kKindTrimBack || k == kKindSkylightBandB) *width = d->secondTextureWidth, *height = d->secondTextureHeight;
  }
}

void SendVertex(const OutlineVertex& v, bool edge) {
  if (edge) glEdgeFlag(v.hiddenEdge == 0 ? GL_TRUE : GL_FALSE);
  glVertex3f(v.x, -v.y, v.z);
  if (edge) glEdgeFlag(GL_TRUE);
}

// The open primitive of an emitter: consecutive faces of three or of four vertices go into one
// primitive of independent triangles or quads (the same picture as one primitive a face);
// a polygon, a change of mode or new texture planes close it.
class Primitives {
 public:
  ~Primitives() { Close(); }
  void Open(GLenum mode) {
    if (mode == open_ && mode != GL_POLYGON) return;
    Close();
    glBegin(mode);
    open_ = mode;
  }
  void Close() {
    if (open_ == kNone) return;
    glEnd();
    open_ = kNone;
  }

 private:
  static constexpr GLenum kNone = 0xFFFFFFFFu;
  GLenum open_ = kNone;
};

// The planes of the interactive emitters, by a program's own factors of the sizes where it has
// them; `trim` for sizes from a door's, window's or skylight's data.
void CompiledTexturePlanes(int axis, int32_t width, int32_t height, bool trim, float sPlane[4], float tPlane[4]) {
  const auto factor = CurrentView3DProfile().texturePlaneFactor;
  if (!factor) {
    GeneratedTexturePlanes(axis, width, height, sPlane, tPlane);
    return;
  }
  PlanesOfScales(axis, kPlaneCoefficient * factor(width, trim), kPlaneCoefficient * factor(height, trim), sPlane,
                 tPlane);
}

// Sets the object planes of an axis and size pair, closing the open primitive when they change.
void SetPlanes(TextureState& state, Primitives& primitives, int axis, int32_t width, int32_t height) {
  float sPlane[4], tPlane[4];
  CompiledTexturePlanes(axis, width, height, false, sPlane, tPlane);
  if (!state.PlanesDiffer(sPlane, tPlane)) return;
  primitives.Close();
  state.Planes(sPlane, tPlane);
}

// The state an unbatched emitter call would set for a textured item (BindTexture's choices).
FaceBatchKey BatchKeyFor(const Preparation& p) {
  FaceBatchKey key;
  if (!p.t) return key;
  key.texture = static_cast<GLuint>(p.t);
  key.filter = p.speed < 8 ? GL_LINEAR : GL_NEAREST;
  key.environment = p.speed < 9 ? GL_MODULATE : GL_REPLACE;
  key.alphaTest = p.t >= kFirstCustomId;
  key.alphaReference = key.alphaTest ? 0.5f : 0.0f;
  return key;
}

// The three face emitters share everything but the texture coordinates and the shading factor.
void DrawFaces(RenderItem* item, int16_t excavation, FaceEmitter e) {
  Preparation p;
  if (!Prepare(item, e, excavation, &p)) return;
  RGB16 colour = BaseColour(item, e, p);
  if (!p.edge) {
    float factor = 0.0f;
    if (e == FaceEmitter::kItem && item->hostKind == ObjectKind::Door && item->kind == kKindGlazing) {
      const float glazing = item->part ? item->part->kindValues[4] : 0.0f;
      factor = glazing > 0.0f ? glazing : kDefaultGlazingFactor;
    }
    colour = Shaded(colour, p.normal, factor);
  }
  const bool generated = p.t && e != FaceEmitter::kItem;
  const bool skylightTrim = e == FaceEmitter::kTrim && item->host->kind == ObjectKind::Skylight &&
                            (item->kind == kKindTrimFront || item->kind == kKindTrimBack);
  int32_t trimW = 1, trimH = 1;
  if (e == FaceEmitter::kTrim) TrimSizes(item, &trimW, &trimH);
  TextureSpan sizes(p.t, e == FaceEmitter::kModelObject ? FindOutermostGroup(item->host) : nullptr, p.s);
  const RenderAppearance look = RenderItemAppearance(item);
  // The planes of a face's generated coordinates.
  auto planesFor = [&](const RenderFace* face, float sPlane[4], float tPlane[4]) {
    const int axis = skylightTrim ? 2 : SmallestExtentAxis(face->vertices, face->count);
    int32_t w = trimW, h = trimH;
    if (e == FaceEmitter::kModelObject) sizes.For(axis, &w, &h);
    CompiledTexturePlanes(axis, w, h, e == FaceEmitter::kTrim, sPlane, tPlane);
  };

  if (Batching && Batching->on && !p.edge) {
    const FaceBatchKey key = BatchKeyFor(p);
    for (const RenderFace* face = item->faces; face; face = face->next) {
      if (!face->vertices) continue;
      float sPlane[4] = {0, 0, 0, 0}, tPlane[4] = {0, 0, 0, 0};
      if (generated && face->count >= 3) planesFor(face, sPlane, tPlane);
      Batching->batches.AddFan(key, size_t(std::max(face->count, 0)), [&](size_t k) {
        const OutlineVertex& v = face->vertices[k];
        FaceBatchVertex b{v.x, -v.y, v.z, 0, 0, {0, 0, 0},
                          {GLubyte(colour.red / 257), GLubyte(colour.green / 257), GLubyte(colour.blue / 257), p.alpha}};
        if (e == FaceEmitter::kItem && p.t) {
          b.s = v.u * look.repeatU, b.t = v.v * look.repeatV;
        } else {
          b.s = sPlane[0] * b.x + sPlane[1] * b.y + sPlane[2] * b.z + sPlane[3];
          b.t = tPlane[0] * b.x + tPlane[1] * b.y + tPlane[2] * b.z + tPlane[3];
        }
        return b;
      });
    }
    return;
  }

  TextureState state;
  BindTexture(item, e, p, state);
  UseGenerators(state, generated, p.t);
  Primitives primitives;
  for (const RenderFace* face = item->faces; face; face = face->next) {
    if (!face->vertices || face->count < 1) continue;
    if (generated) {
      float sPlane[4], tPlane[4];
      planesFor(face, sPlane, tPlane);
      if (state.PlanesDiffer(sPlane, tPlane)) {
        primitives.Close();
        state.Planes(sPlane, tPlane);
      }
    }
    primitives.Open(PrimitiveFor(face->count));
    if (p.sendColour) SendColour(colour, p.alpha);
    for (int32_t k = 0; k < face->count; ++k) {
      const OutlineVertex& v = face->vertices[k];
      if (e == FaceEmitter::kItem && p.t) glTexCoord2f(v.u * look.repeatU, v.v * look.repeatV);
      SendVertex(v, p.edge);
    }
  }
}

// The plane across a mesh triangle's thinnest extent (1 xy, 2 xz, 3 yz), from its three points.
int ThinnestTriangleAxis(const float* v) {
  return TriangleProjectionCode(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

void DrawMesh(RenderItem* item, FaceEmitter e) {
  Preparation p;
  if (!Prepare(item, e, 0, &p)) return;
  const auto* mesh = static_cast<const MeshPart*>(item->kindData);
  if (!mesh->positions || !mesh->normals || (e == FaceEmitter::kMeshExplicit && !mesh->texCoords)) return;
  TextureState state;
  const RGB16 base = BaseColour(item, e, p);
  BindTexture(item, e, p, state);
  const bool generated = p.t && e == FaceEmitter::kMeshGenerated;
  UseGenerators(state, generated, p.t);
  // The mesh stands raised by its owner's elevation; the stored heights stay as they are.
  const float lift = item->owner->elevation != 0.0f ? DesignToPlanPoints(item->owner->elevation, p.s, 0) : 0.0f;
  TextureSpan sizes(p.t, item->owner, p.s);
  const bool meshAxisByExtent = CurrentView3DProfile().meshAxisByThinnestExtent;
  Primitives primitives;
  for (int32_t i = 0; i + 2 < mesh->vertexCount; i += 3) {
    const float* v0 = mesh->positions + 3 * i;
    if (generated) {
      const int axis = meshAxisByExtent ? ThinnestTriangleAxis(v0) : DominantNormalAxis(v0, v0 + 3, v0 + 6);
      int32_t w, h;
      sizes.For(axis, &w, &h);
      SetPlanes(state, primitives, axis, w, h);
    }
    primitives.Open(GL_TRIANGLES);
    const float* n0 = mesh->normals + 3 * i;
    glNormal3f(n0[0], n0[1], n0[2]);
    for (int32_t k = i; k < i + 3; ++k) {
      const float* n = mesh->normals + 3 * k;
      if (p.sendColour) SendColour(p.edge ? base : Shaded(base, n), p.alpha);
      if (e == FaceEmitter::kMeshExplicit && p.t) glTexCoord2f(mesh->texCoords[2 * k], mesh->texCoords[2 * k + 1]);
      const float* v = mesh->positions + 3 * k;
      glVertex3f(v[0], -(v[1] - lift), v[2]);
    }
  }
}

void UploadTree(RenderItem* item) {
  for (; item; item = item->next) {
    const int32_t t = EmitterTextureId(item);
    if (t) UploadTextureOnFirstUse(t);
    UploadTree(item->attached);
  }
}

}  // namespace

void ReachBox::Widen(float x, float y, float z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    unbounded = true;
    return;
  }
  const float p[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    if (!any || p[k] < lo[k]) lo[k] = p[k];
    if (!any || p[k] > hi[k]) hi[k] = p[k];
  }
  any = true;
}

void ReachBox::Widen(const ReachBox& other) {
  unbounded = unbounded || other.unbounded;
  if (!other.any) return;
  Widen(other.lo[0], other.lo[1], other.lo[2]);
  Widen(other.hi[0], other.hi[1], other.hi[2]);
}

void WidenByItemReach(const RenderItem* item, ReachBox* box) {
  if (!item || !box) return;
  for (const RenderFace* face = item->faces; face; face = face->next) {
    if (!face->vertices) continue;
    for (int32_t k = 0; k < face->count; ++k) {
      const OutlineVertex& v = face->vertices[k];
      box->Widen(v.x, -v.y, v.z);
    }
  }
  const DesignSettings* s = ActiveSettings();
  if (IsMeshEmitter(FaceEmitterFor(item)) && item->owner && item->kindData && s) {
    const auto* mesh = static_cast<const MeshPart*>(item->kindData);
    if (!mesh->positions) return;
    const float lift = item->owner->elevation != 0.0f ? DesignToPlanPoints(item->owner->elevation, s, 0) : 0.0f;
    for (int32_t k = 0; k < mesh->vertexCount; ++k) {
      const float* v = mesh->positions + 3 * k;
      box->Widen(v[0], -(v[1] - lift), v[2]);
    }
  }
}

FaceEmitter FaceEmitterFor(const RenderItem* item) {
  if (!item) return FaceEmitter::kNone;
  if (item->role == RenderRole::kPlantBillboard || item->role == RenderRole::kCustomPlantBillboard ||
      item->role == RenderRole::kImagePanel)
    return FaceEmitter::kNone;
  const ObjectRecord* owner = item->owner;
  switch (item->kind) {
    case kKindTrimFront:
    case kKindTrimBack:
    case kKindTrimReveal:
    case kKindSkylightBandA:
    case kKindSkylightBandB:
      return FaceEmitter::kTrim;
    case kKindModelPart:
      // The first flag word of a model object is its model type.
      return owner && owner->interiorFlag == 1 ? FaceEmitter::kModelObject : FaceEmitter::kItem;
    case kKindMesh:
      // An imported mesh's texture mode is its fourth kind value, truncated.
      return owner && static_cast<int32_t>(owner->kindValues[3]) == 1 ? FaceEmitter::kMeshExplicit
                                                                       : FaceEmitter::kMeshGenerated;
    default:
      return FaceEmitter::kItem;
  }
}

void DrawTrimFacesCompiled(RenderItem* item, int16_t excavation) { DrawFaces(item, excavation, FaceEmitter::kTrim); }
void DrawModelObjectFacesCompiled(RenderItem* item, int16_t excavation) {
  DrawFaces(item, excavation, FaceEmitter::kModelObject);
}
void DrawItemFacesCompiled(RenderItem* item, int16_t excavation) { DrawFaces(item, excavation, FaceEmitter::kItem); }
void DrawMeshFacesGeneratedUvCompiled(RenderItem* item) { DrawMesh(item, FaceEmitter::kMeshGenerated); }
void DrawMeshFacesExplicitUvCompiled(RenderItem* item) { DrawMesh(item, FaceEmitter::kMeshExplicit); }

void DrawItemFacesByEmitter(RenderItem* item) {
  switch (FaceEmitterFor(item)) {
    case FaceEmitter::kTrim: DrawTrimFacesCompiled(item, 0); break;
    case FaceEmitter::kModelObject: DrawModelObjectFacesCompiled(item, 0); break;
    case FaceEmitter::kItem: DrawItemFacesCompiled(item, 0); break;
    case FaceEmitter::kMeshGenerated: DrawMeshFacesGeneratedUvCompiled(item); break;
    case FaceEmitter::kMeshExplicit: DrawMeshFacesExplicitUvCompiled(item); break;
    case FaceEmitter::kNone: break;
  }
}

int32_t EmitterTextureId(RenderItem* item) {
  const FaceEmitter e = FaceEmitterFor(item);
  if (e == FaceEmitter::kNone) return 0;
  Preparation p;
  return Prepare(item, e, 0, &p) ? p.t : 0;
}

void BeginEmitterRecording(bool batchFaces) {
  delete Recording;
  Recording = new RecordedTextureState;
  delete Batching;
  Batching = new Gathering;
  Batching->on = batchFaces;
}

bool SetEmitterBatching(bool on) {
  if (!Batching) return false;
  const bool was = Batching->on;
  if (!on) FlushEmitterBatches();
  Batching->on = on;
  return was;
}

void FlushEmitterBatches() {
  if (!Batching || !Recording || Batching->batches.empty()) return;
  TextureState state;
  Batching->batches.Send(
      [&](const FaceBatchKey& key) {
        const bool textured = key.texture != 0;
        state.Set(GL_TEXTURE_2D, textured);
        if (textured) {
          state.Bind(key.texture);
          state.Filters(key.texture, key.filter);
          state.Environment(key.environment);
          state.Set(GL_ALPHA_TEST, key.alphaTest);
          if (key.alphaTest) state.AlphaReference(key.alphaReference);
          // The coordinates come with the vertices.
          for (GLenum cap : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) state.Set(cap, false);
        } else {
          state.Set(GL_ALPHA_TEST, false);
        }
      },
      false);
}

void EndEmitterRecording() {
  FlushEmitterBatches();
  delete Batching;
  Batching = nullptr;
  if (!Recording) return;
  for (const auto& [cap, on] : Recording->caps)
    if (on == 1) glDisable(cap);
  delete Recording;
  Recording = nullptr;
}

void UploadItemTextures(RenderItem* list) {
  if (DisplayListRecording()) return;
  UploadTree(list);
}

void GeneratedTexturePlanes(int axis, int32_t width, int32_t height, float sPlane[4], float tPlane[4]) {
  // A size of 0 (an unsized or degenerate texture) would divide by zero; a negative one (a custom
  // texture read without its size, -1) mirrored the texture in tiny tiles: it counts as 100.
  const auto side = [](int32_t size) { return static_cast<float>(size > 0 ? size : size < 0 ? 100 : 1); };
  PlanesOfScales(axis, kPlaneScale / side(width), kPlaneScale / side(height), sPlane, tPlane);
}

void PlanesOfScales(int axis, float s, float t, float sPlane[4], float tPlane[4]) {
  for (int i = 0; i < 4; ++i) sPlane[i] = tPlane[i] = 0.0f;
  switch (axis) {
    case 2: sPlane[0] = s, tPlane[2] = t; break;
    case 3: sPlane[2] = s, tPlane[1] = t; break;
    default: sPlane[0] = s, tPlane[1] = t; break;
  }
}
