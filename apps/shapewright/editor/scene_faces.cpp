/*
 * Turns the active model's layers and objects into projected faces in view coordinates and caches
 * them for drawing. BuildSceneFaceCache walks layers and objects; caps and patches append
 * projected edges to a vertex array and hand it to AddSceneFace, which hangs the face on
 * SceneFaces.buildingItem. FinishBuildingItem boxes that item and links it into
 * SceneFaces.currentList, and the finished list then has its larger polygons cut into triangles.
 * The building slot, the list and its tail are global state, so only one build can run at a time.
 * Vertices, faces and items are malloc'd and must be released with the free functions here.
 */
#include "apps/shapewright/editor/scene_faces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/scene_textures.h"
#include "core/geometry/geometry.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "view3d/tessellation.h"

SceneFaceCache SceneFaces;
uint8_t SceneChanged = 0;
SceneVisibleRect SceneVisibleArea;
uint8_t SceneOutputMode = 0;
uint8_t SceneDragging = 0;
// The ceiling for the vertices of one face, 1048576; Append treats reaching it like running out of
// memory.
int32_t SceneMostFaceVertices = 1 << 20;

namespace {

// Scene faces are in view coordinates already: the ear clipping works on their x and y as they
// are, five times enlarged, and tests the middle of each diagonal and the point halfway from the
// ear's corner to it.
constexpr EarClipOptions kSceneEarClip = {5.0f, 50, false, 0.5f, 0.5f, false};
constexpr int kDefaultPatchSteps = 5;
constexpr int kMostPatchSteps = 64;
// The patch geometry of a mesh's rows: handles along them, fourth triples across.
constexpr int kRowPatch = 1;
// The mesh object kind, built like the paths.
constexpr int16_t kMeshObjectKind = 15;

const ModelSettings* Settings() { return ActiveModel ? ActiveModel->settings : nullptr; }

bool RenderedViewMode() {
  const ModelSettings* s = Settings();
  return s && s->I16(ModelField::kViewMode) == kRenderedViewMode;
}

// The pieces a curved edge or patch is cut into: the settings' steps, 5 when they hold no
// sensible count (a damaged file).
int PatchSteps() {
  const ModelSettings* s = Settings();
  const int n = s ? s->I16(ModelField::kCurveSteps) : 0;
  // A count outside the range falls back to 5 and is not clamped: 64 steps are used as they are,
  // while 65 give 5.
  return n >= 1 && n <= kMostPatchSteps ? n : kDefaultPatchSteps;
}

bool IsZero3(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

// The order of the three indices decides which way the normal faces, so callers pass them reversed
// for an outline that was reversed.
void Plane(const SceneVertex* v, int i, int j, int k, float* a, float* b, float* c, float* d) {
  const float p[3][3] = {{v[i].x, v[i].y, v[i].z}, {v[j].x, v[j].y, v[j].z}, {v[k].x, v[k].y, v[k].z}};
  PlaneFromPoints(p[0], p[1], p[2], a, b, c, d);
}

// Drops a vertex array that could not grow, and says so.
int32_t GrowthFailed(SceneVertex** array) {
  // The caller's pointer is nulled along with the free, so a caller that sees the failure must
  // neither free nor read the array. Its byte count is left as it was and no longer describes
  // anything.
  std::free(*array);
  *array = nullptr;
  return -1;
}

// Adds one vertex and keeps the array's size in *bytes, from which the vertex count is derived by
// division. On failure the whole array is gone, including the vertices added earlier.
bool Append(SceneVertex** array, const float p[3], int32_t* bytes, float u, float v) {
  if (*bytes / int32_t(sizeof(SceneVertex)) >= SceneMostFaceVertices ||
      !AppendOutlineVertex(array, p[0], p[1], p[2], bytes, 0, u, v)) {
    GrowthFailed(array);
    return false;
  }
  return true;
}

// The texture coordinates of a model point of a curved edge from the owner's mapping rectangle
// (minV, minU, maxV, maxU) by its mapping plane.
void MappedCoordinates(const ModelObject* owner, const float p[3], float t[2]) {
  // Stays 0, 0 for a point without an owner.
  t[0] = t[1] = 0.0f;
  if (!owner) return;
  const float* r = owner->mappingRectCopy.v;
  float du = r[3] - r[1], dv = r[2] - r[0];
  // A rectangle without extent would divide by zero, so 1 stands in. Otherwise the result is the
  // point's share of the rectangle: with U running from 10 to 30, a point at 15 gives (15 - 10) /
  // 20 = 0.25.
  if (du == 0.0f) du = 1.0f;
  if (dv == 0.0f) dv = 1.0f;
  float a = p[0], b = p[1];
  // Plane 2 maps by x and z, plane 3 by z and y, and any other value by x and y.
  if (owner->mappingPlane == 2) a = p[0], b = p[2];
  else if (owner->mappingPlane == 3) a = p[2], b = p[1];
  t[0] = (a - r[1]) / du;
  t[1] = (b - r[0]) / dv;
}

void CopyOwnerColours(SceneItem* item, const ModelObject* o) {
  item->colour = o->colour;
  item->fillColour = o->fillColour;
}

// Returns the item that is already open, or opens one. The owner is set only on a new item, and
// the result is null when memory runs out.
SceneItem* BuildingItem(ModelObject* o) {
  if (!SceneFaces.buildingItem) {
    SceneFaces.buildingItem = NewSceneItem();
    if (SceneFaces.buildingItem) SceneFaces.buildingItem->owner = o;
  }
  return SceneFaces.buildingItem;
}

// The building item done: its colours, then freed when it has no face, else boxed and appended.
void FinishBuildingItem(ModelObject* o) {
  SceneItem* item = SceneFaces.buildingItem;
  // The slot is emptied before anything else, so the next BuildingItem call starts a fresh item
  // and DiscardSceneFaceCache cannot free this one a second time through the slot.
  SceneFaces.buildingItem = nullptr;
  if (!item) return;
  CopyOwnerColours(item, o);
  if (!item->firstFace) {
    FreeSceneItem(item);
    return;
  }
  ComputeSceneItemBox(item);
  SceneItem* tail = SceneFaces.currentTail;
  // The remembered tail saves walking the list for each new item. It is trusted only while it
  // really is the last element of an existing list; otherwise AppendSceneItem finds the end from
  // the head.
  if (SceneFaces.currentList && tail && !tail->next) {
    tail->next = item;
    item->prev = tail;
    item->next = nullptr;
  } else {
    SceneFaces.currentList = AppendSceneItem(item, SceneFaces.currentList);
  }
  SceneFaces.currentTail = item;
}

void SetTexture(SceneTexture& texture, int32_t id, float width, float height) {
  texture.id = id;
  // Id 0 means no texture, and the scales then keep the values they had.
  if (id != 0) TextureRepeatScale(id, width, height, &texture.uScale, &texture.vScale);
}

// In the rendered view mode the item takes the point's two materials, scaled over a face of the
// given size.
void SetPatchTextures(SceneItem* item, const ModelPoint* a, float width, float height) {
  if (!item || !RenderedViewMode()) return;
  SetTexture(item->capTexture, a->materialA, width, height);
  SetTexture(item->sideTexture, a->materialB, width, height);
}

void FreeFace(SceneFace* face) {
  std::free(face->vertices);
  std::free(face);
}

// The triangles of one scene face, gathered into a new face list.
struct TriangleList {
  SceneFace* head = nullptr;
  SceneFace* tail = nullptr;
  // The face being cut: CopyFace takes the normal, plane, box, side, key and source point of each
  // triangle from it, so it must be set before a tessellator runs and must outlive the run.
  const SceneFace* source = nullptr;
  bool failed = false;
};

void LinkFace(TriangleList& list, SceneFace* face) {
  face->prev = list.tail;
  face->next = nullptr;
  if (list.tail) list.tail->next = face;
  else list.head = face;
  list.tail = face;
}

// A copy of the source face with the given vertices (malloc'd, taken over).
SceneFace* CopyFace(const SceneFace* source, SceneVertex* vertices, int32_t count) {
  // The new face gets the box of the whole source polygon, not one fitted to its own vertices. The
  // vertices are freed here on failure, so callers must not free them again.
  SceneFace* face = NewSceneFace(vertices, count, source->normal[0], source->normal[1], source->normal[2],
                                 source->planeD, source->box);
  if (!face) {
    std::free(vertices);
    return nullptr;
  }
  face->side = source->side;
  face->key = source->key;
  face->sourcePoint = source->sourcePoint;
  return face;
}

void AppendSceneTriangle(void* context, const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c) {
  auto* list = static_cast<TriangleList*>(context);
  auto* v = static_cast<SceneVertex*>(std::malloc(3 * sizeof(SceneVertex)));
  if (!v) {
    list->failed = true;
    return;
  }
  v[0] = a, v[1] = b, v[2] = c;
  if (SceneFace* face = CopyFace(list->source, v, 3)) LinkFace(*list, face);
  else list->failed = true;
}

// A face copied whole, its split tags turned into hidden-edge flags.
void CopyWhole(TriangleList& list, const SceneFace* face) {
  auto* v = static_cast<SceneVertex*>(std::malloc(size_t(face->vertexCount) * sizeof(SceneVertex)));
  if (!v) {
    list.failed = true;
    return;
  }
  for (int32_t i = 0; i < face->vertexCount; ++i) {
    v[i] = face->vertices[i];
    // Any value other than the split tag becomes 0.
    v[i].hiddenEdge = face->vertices[i].hiddenEdge == kHiddenEdgeTag ? 1 : 0;
  }
  if (SceneFace* copy = CopyFace(face, v, face->vertexCount)) LinkFace(list, copy);
}

void BuildLists() {
  for (ModelLayer* layer = ActiveModel ? ActiveModel->firstLayer : nullptr; layer; layer = layer->next)
    TessellateModelLayer(layer);
  // Runs once after the last layer, because it works over the complete list that the layers have
  // been appending to.
  SplitSceneFacesToTriangles(SceneFaces.currentList);
}

}  // namespace

// ===================================================================== items, faces and boxes
SceneItem* NewSceneItem() {
  auto* item = static_cast<SceneItem*>(std::malloc(sizeof(SceneItem)));
  if (!item) return nullptr;
  // Placement new on malloc'd memory gives the members their defaults while FreeSceneItem can
  // still use free. No destructor runs, so a member that owns memory would have to be released
  // there by hand.
  new (item) SceneItem();
  return item;
}

namespace {
// Frees a chain of records from `first` on, each by `release`.
template <typename Record, typename Release>
void FreeChain(Record* first, Release release) {
  // The link is read before the release, since the record that holds it is gone afterwards.
  for (Record* next = nullptr; first; first = next) next = first->next, release(first);
}
}  // namespace

void FreeSceneFaceList(SceneFace* face) { FreeChain(face, FreeFace); }

// Frees the item and its faces without unlinking it, so it must be out of any list or be part of a
// list that is being freed whole.
void FreeSceneItem(SceneItem* item) {
  if (!item) return;
  FreeSceneFaceList(item->firstFace);
  std::free(item);
}

void FreeSceneItemList(SceneItem* item) { FreeChain(item, FreeSceneItem); }

// Returns the head, which is the item itself when the list was empty, so the caller has to store
// the result.
SceneItem* AppendSceneItem(SceneItem* item, SceneItem* head) {
  if (!item) return head;
  item->next = nullptr;
  if (!head) {
    item->prev = nullptr;
    return item;
  }
  SceneItem* last = head;
  while (last->next) last = last->next;
  last->next = item;
  item->prev = last;
  return head;
}

// Takes over the vertices only when it succeeds. On null they still belong to the caller, which is
// why CopyFace and AddSceneFace free them then.
SceneFace* NewSceneFace(SceneVertex* vertices, int32_t count, float a, float b, float c, float d,
                        const ModelBox3D& box) {
  if (!vertices) return nullptr;
  auto* face = static_cast<SceneFace*>(std::malloc(sizeof(SceneFace)));
  if (!face) return nullptr;
  new (face) SceneFace();
  face->vertices = vertices;
  face->vertexCount = count;
  face->box = box;
  face->normal[0] = a, face->normal[1] = b, face->normal[2] = c;
  face->planeD = d;
  face->active = 1;
  return face;
}

ModelBox3D ComputeVertexBox(const SceneVertex* v, int32_t count) {
  ModelBox3D box;
  if (!v || count < 1) return box;
  // The box holds y before x: min y, min x, min z, then the maxima in the same order. Vertices (2,
  // 5, 0) and (8, 1, 3) give 1, 2, 0, 5, 8, 3.
  box.v[0] = box.v[3] = v[0].y;
  box.v[1] = box.v[4] = v[0].x;
  box.v[2] = box.v[5] = v[0].z;
  for (int32_t i = 1; i < count; ++i) {
    box.v[0] = std::min(box.v[0], v[i].y), box.v[3] = std::max(box.v[3], v[i].y);
    box.v[1] = std::min(box.v[1], v[i].x), box.v[4] = std::max(box.v[4], v[i].x);
    box.v[2] = std::min(box.v[2], v[i].z), box.v[5] = std::max(box.v[5], v[i].z);
  }
  return box;
}

void ComputeSceneItemBox(SceneItem* item) {
  if (!item) return;
  bool first = true;
  for (const SceneFace* f = item->firstFace; f; f = f->next) {
    // Inactive faces do not widen the box. If no face is active the item's box stays as it was.
    if (!f->active) continue;
    if (first) {
      item->box = f->box;
      first = false;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      item->box.v[k] = std::min(item->box.v[k], f->box.v[k]);
      item->box.v[k + 3] = std::max(item->box.v[k + 3], f->box.v[k + 3]);
    }
  }
}

// Takes over the vertices whatever happens: they end up in the new face or are freed here, so a
// caller must not touch them after the call. A null result means the face was culled, there was no
// item, or memory ran out.
SceneFace* AddSceneFace(SceneVertex* vertices, int32_t count, float a, float b, float c, float d, SceneItem* item,
                        bool cullToView, int16_t side, ModelObject* key, ModelPoint* sourcePoint) {
  if (!vertices) return nullptr;
  const ModelBox3D box = ComputeVertexBox(vertices, count);
  const SceneVisibleRect& r = SceneVisibleArea;
  // Touching edges count as visible: with left 0 and width 100, a face spanning x 100 to 120 is
  // kept and one spanning 101 to 120 is not. Box entries 4 and 1 are the x limits, 3 and 0 the y
  // limits.
  const bool visible = r.left <= box.v[4] && r.top <= box.v[3] && r.left + r.width >= box.v[1] &&
                       r.top + r.height >= box.v[0];
  SceneFace* face = nullptr;
  // Culling needs both the caller's request and SceneOutputMode off; in output mode faces outside
  // the visible area are kept too.
  if (item && (visible || !cullToView || SceneOutputMode)) face = NewSceneFace(vertices, count, a, b, c, d, box);
  if (!face) {
    std::free(vertices);
    return nullptr;
  }
  face->side = side;
  face->key = key;
  face->sourcePoint = sourcePoint;
  SceneFace** link = &item->firstFace;
  SceneFace* last = nullptr;
  while (*link) last = *link, link = &last->next;
  face->prev = last;
  *link = face;
  return face;
}

// ===================================================================== vertices of edges and outlines
int32_t AppendProjectedSegment(SceneVertex** array, const float s[3], const float e[3], int32_t* bytes,
                               const float ts[2], const float te[2], bool withTexture) {
  // Normally adds just the segment's end, since its start was added as the end of the segment
  // before. The result is the number of vertices added: 1 as a rule, 2 when the start was clipped,
  // 0 when both ends were, and -1 after a failure that has freed the array.
  if (!array || !s || !e || !bytes) return 0;
  // The projection moves the points in place, so it works on copies; the originals are needed
  // below for the true length.
  float p[2][3] = {{s[0], s[1], s[2]}, {e[0], e[1], e[2]}};
  const ViewTransformState& view = ViewTransform;
  // The clip flags are globals that report on the last projection, so they are cleared first to
  // keep an earlier segment's result from being read here.
  SegmentStartClipped = SegmentClipped = 0;
  ProjectSegmentToView(&p[0][0], &p[0][1], &p[0][2], &p[1][0], &p[1][1], &p[1][2], view.perspective);
  const bool startClipped = view.perspective && SegmentStartClipped;
  const bool endClipped = view.perspective && SegmentClipped;
  if (startClipped && endClipped) return 0;
  float uv[2][2] = {{0, 0}, {0, 0}};
  if (withTexture && ts && te) {
    const float length = ScaleToScreen(Distance3D(s[0], s[1], s[2], e[0], e[1], e[2]));
    float q[2][3] = {{p[0][0], p[0][1], p[0][2]}, {p[1][0], p[1][1], p[1][2]}};
    if (view.perspective)
      for (auto& c : q) ApplyPerspectiveScale(&c[0], &c[1], &c[2], view.perspectiveDistance, 0.0f, 0.0f, 0.0f);
    const float scale = view.perspective && view.viewScale > 0.0f ? view.viewScale : 1.0f;
    const float shown = Distance3D(q[0][0], q[0][1], q[0][2], q[1][0], q[1][1], q[1][2]) / scale;
    // The share of the segment left after clipping. With a true length of 200 and 50 shown, r is
    // 0.25: if u runs from 0 to 1, a clipped end gets u 0.25 and a clipped start u 0.75. A segment
    // without length uses 1 to avoid dividing by zero.
    const float r = length > 0.0f ? shown / length : 1.0f;
    // The share of the texture run the visible part of the segment covers, from the end that is
    // in front of the eye.
    const float* from = startClipped ? te : ts;
    const float* to = startClipped ? ts : te;
    const float end[2] = {startClipped ? te[0] : from[0] + (to[0] - from[0]) * r,
                          startClipped ? te[1] : from[1] + (to[1] - from[1]) * r};
    uv[1][0] = end[0], uv[1][1] = end[1];
    if (startClipped) uv[0][0] = te[0] + (ts[0] - te[0]) * r, uv[0][1] = te[1] + (ts[1] - te[1]) * r;
  }
  int32_t added = 0;
  // A clipped start lies where the preceding segment did not end, so it needs a vertex of its own
  // or the outline would cut the corner.
  if (startClipped) {
    if (!Append(array, p[0], bytes, uv[0][0], uv[0][1])) return -1;
    ++added;
  }
  if (!Append(array, p[1], bytes, uv[1][0], uv[1][1])) return -1;
  return added + 1;
}

// False means the array could not grow and has already been freed; missing arguments count as
// success with nothing added.
bool AppendOutlineEdge(SceneVertex** array, const ModelPoint* p, const ModelPoint* q, int32_t* bytes, int32_t* added,
                       bool* curved) {
  if (added) *added = 0;
  if (!array || !p || !q || !bytes) return true;
  const bool texture = RenderedViewMode();
  const auto note = [&](int32_t n) {
    if (n < 0) return false;
    if (added) *added += n;
    if (curved && n > 1) *curved = true;
    return true;
  };
  // Only the two handles that face this edge matter. While dragging, curved edges are also drawn
  // as a single chord between their points.
  if ((IsZero3(p->outHandle) && IsZero3(q->inHandle)) || SceneDragging) {
    const float ts[2] = {p->texU, p->texV}, te[2] = {q->texU, q->texV};
    return note(AppendProjectedSegment(array, p->position, q->position, bytes, ts, te, texture));
  }
  const int k = PatchSteps();
  // With 5 steps the curve is cut at t = 0, 0.2, 0.4, 0.6, 0.8 and 1, giving five segments of
  // which each adds its end.
  const float step = 1.0f / static_cast<float>(k);
  float c[3][4];
  for (int a = 0; a < 3; ++a)
    HermiteCoefficients(p->position[a], p->outHandle[a], q->position[a], q->inHandle[a], &c[a][0], &c[a][1], &c[a][2],
                        &c[a][3]);
  const auto at = [&](float t, float out[3]) {
    for (int a = 0; a < 3; ++a) out[a] = EvaluateCubic(c[a][0], c[a][1], c[a][2], c[a][3], t, t * t, t * t * t);
  };
  for (int i = 0; i < k; ++i) {
    const float t = static_cast<float>(i) * step;
    float s[3], e[3], ts[2] = {0, 0}, te[2] = {0, 0};
    at(t, s), at(t + step, e);
    // The pieces of a curve take their coordinates from the owner's mapping rectangle, whereas a
    // straight edge uses the texU and texV stored in its points.
    if (texture) MappedCoordinates(p->owner, s, ts), MappedCoordinates(p->owner, e, te);
    if (!note(AppendProjectedSegment(array, s, e, bytes, ts, te, texture))) return false;
  }
  return true;
}

// *count goes in as the number of points and comes back as the number of vertices, which differ
// once edges are curved or clipped. The caller owns the returned array and frees it, or passes it
// to AddSceneFace.
SceneVertex* BuildOutlineVertices(ModelPoint* first, int32_t* count, bool reversed) {
  if (!first || !count || *count < 1) return nullptr;
  SceneVertex* array = nullptr;
  int32_t bytes = 0;
  ModelPoint* p = first;
  for (int32_t i = 0; i < *count - 1 && p->next; ++i, p = p->next)
    if (!AppendOutlineEdge(&array, p, p->next, &bytes, nullptr, nullptr)) break;
  // The closing edge runs from the last point back to the first. Because edges add their ends, an
  // unclipped outline starts at the second point and ends with the first. After a failed growth
  // the array is null while the byte count is stale, so nothing more may be appended.
  if (array && !AppendOutlineEdge(&array, p, first, &bytes, nullptr, nullptr)) array = nullptr;
  if (!array) {
    *count = 0;
    return nullptr;
  }
  const int32_t n = bytes / int32_t(sizeof(SceneVertex));
  if (reversed) std::reverse(array, array + n);
  *count = n;
  return array;
}

// ===================================================================== faces of an object
void AppendQuadFace(const float q0[3], const float q1[3], const float q2[3], const float q3[3], float rowLengthA,
                    float, ModelObject* object, ModelPoint* key, float startU, float, float endU, float endV) {
  float uA = 1.0f, uB = 1.0f;
  const bool texture = RenderedViewMode();
  if (texture) {
    // The row length is the divisor that turns distances along the row into u, so 0 is replaced by
    // 1.
    if (rowLengthA == 0.0f) rowLengthA = 1.0f;
    uA = startU / rowLengthA;
    // Two zero end distances mean that the end is not known, so it is measured from the quad
    // itself. With startU 20, a row length of 80 and corners 20 apart, u runs from 20 / 80 = 0.25
    // to 40 / 80 = 0.5.
    if (endU == 0.0f && endV == 0.0f) endU = startU + Distance3D(q3[0], q3[1], q3[2], q0[0], q0[1], q0[2]);
    uB = endU / rowLengthA;
  }
  // The ring begins with q3 because a segment adds only its end: the four edges then yield q0, q1,
  // q2, q3 in that order. The uv rows must stay in step with it.
  const float* corners[5] = {q3, q0, q1, q2, q3};
  const float uv[5][2] = {{uB, 1.0f}, {uA, 1.0f}, {uA, 0.0f}, {uB, 0.0f}, {uB, 1.0f}};
  SceneVertex* array = nullptr;
  int32_t bytes = 0;
  for (int i = 0; i < 4; ++i)
    if (AppendProjectedSegment(&array, corners[i], corners[i + 1], &bytes, uv[i], uv[i + 1], texture) < 0) return;
  const int32_t n = bytes / int32_t(sizeof(SceneVertex));
  // Perspective clipping can leave fewer than three vertices, which span no face.
  if (!array || n < 3) {
    std::free(array);
    return;
  }
  float a, b, c, d;
  Plane(array, 0, 1, 2, &a, &b, &c, &d);
  AddSceneFace(array, n, a, b, c, d, SceneFaces.buildingItem, true, kScenePatchSide, object, key);
}

void TessellateCapFace(ModelPoint* first, int32_t count, bool reversed, ModelObject* object) {
  if (!first || !object) return;
  // A copy, because BuildOutlineVertices overwrites the point count with the vertex count.
  int32_t n = count;
  SceneVertex* v = BuildOutlineVertices(first, &n, reversed);
  // Two vertices are accepted although they have no plane, since the outline may be drawn as a
  // line; its normal then stays zero.
  if (!v || n < 2) {
    std::free(v);
    return;
  }
  // An open path's outline ends with its closing edge: its last vertex is where it begins.
  if (!object->closed && object->rows <= 1) std::rotate(v, v + n - 1, v + n);
  float a = 0, b = 0, c = 0, d = 0;
  if (n >= 3) {
    // Reading the first three vertices backwards undoes the reversal, so the plane is taken in the
    // outline's own direction.
    if (reversed) Plane(v, 2, 1, 0, &a, &b, &c, &d);
    else Plane(v, 0, 1, 2, &a, &b, &c, &d);
  }
  SceneItem* item = SceneFaces.buildingItem;
  // A cap never opens an item itself; the caller must have one open, and without it the vertices
  // are released.
  if (!item) {
    std::free(v);
    return;
  }
  item->kind = kSceneCapItem;
  if (RenderedViewMode()) {
    const float* r = object->mappingRect.v;
    SetTexture(item->capTexture, first->materialA, r[3] - r[1], r[2] - r[0]);
    SetTexture(item->sideTexture, first->materialB, r[3] - r[1], r[2] - r[0]);
  }
  AddSceneFace(v, n, a, b, c, d, item, true, kSceneCapSide, object, first);
}

void TessellatePatch(ModelPoint* A, ModelPoint* B, ModelPoint* C, ModelPoint* D, ModelObject* o) {
  if (!A || !B || !C || !D || !o) return;
  // A line has no surface between its points (as the wire frame draws it).
  if (o->kind == ModelObjectKind::Line) return;
  const bool texture = RenderedViewMode();
  const float rowA = texture ? A->rowLength : 1.0f, rowB = texture ? B->rowLength : 1.0f;
  float startU = texture ? A->rowDistance : 1.0f, startV = texture ? B->rowDistance : 1.0f;
  // Only the in- and out-handles are tested. A patch whose fourth triples alone are set is
  // therefore still drawn as a single quad.
  const bool flat = IsZero3(A->inHandle) && IsZero3(A->outHandle) && IsZero3(B->inHandle) && IsZero3(B->outHandle) &&
                    IsZero3(C->inHandle) && IsZero3(C->outHandle) && IsZero3(D->inHandle) && IsZero3(D->outHandle);
  if (flat) {
    // With items of their own per face, the quad makes one and finishes it.
    const bool ownItem = !SceneFaces.buildingItem;
    SceneItem* item = BuildingItem(o);
    // The corners go round the quad as A, B, D, C, so its q3 to q0 side lies along the row, as the
    // measuring of u in AppendQuadFace expects.
    AppendQuadFace(A->position, B->position, D->position, C->position, rowA, rowB, o, A, startU, startV,
                   texture ? C->rowDistance : 1.0f, texture ? D->rowDistance : 1.0f);
    const float* a = A->position;
    const float* b = B->position;
    SetPatchTextures(item, A, A->rowLength, Distance3D(a[0], a[1], a[2], b[0], b[1], b[2]));
    // An item that was open before the call stays open, so that the object's further faces can
    // join it.
    if (ownItem && item) {
      item->kind = kSceneSideItem;
      FinishBuildingItem(o);
    }
    return;
  }
  const int us = PatchSteps();
  const float ds = 1.0f / static_cast<float>(us);
  const auto corner = [](const ModelPoint* p) {
    return PatchCorner{p->position, p->inHandle, p->outHandle, p->fourthTriple};
  };
  // A and C follow each other along a row, B and D along the next one: the tangents along the
  // rows are the points' handles (A's and B's out-handles, C's and D's in-handles, as the edges
  // run) and those across the rows their fourth triples, as the wire frame draws the rungs. The
  // other geometry reads the four points as one outline A, B, D, C, which a mesh's rows are not:
  // it turned the handles across the rows and the in-handles backwards, and the faces spiked.
  HermitePatch patch(corner(A), corner(B), corner(C), corner(D), kRowPatch);
  for (int i = 0; i < us; ++i) {
    const float s = static_cast<float>(i) * ds;
    float q[4][3];
    // The first parameter runs along the row and the second across it. The patch is cut only along
    // the row: with 5 steps the second strip covers 0.2 to 0.4 and spans the full width from A's
    // row to B's.
    const float st[4][2] = {{s, 0.0f}, {s, 1.0f}, {s + ds, 1.0f}, {s + ds, 0.0f}};
    for (int k = 0; k < 4; ++k) patch.At(st[k][0], st[k][1], q[k]);
    SceneItem* item = BuildingItem(o);
    if (!item) return;
    const float e = texture ? Distance3D(q[0][0], q[0][1], q[0][2], q[1][0], q[1][1], q[1][2]) : 0.0f;
    const float f = texture ? Distance3D(q[0][0], q[0][1], q[0][2], q[3][0], q[3][1], q[3][2]) : 0.0f;
    AppendQuadFace(q[0], q[1], q[2], q[3], rowA, rowB, o, A, startU, startV, startU + f, startV + f);
    // The distances are carried from strip to strip, so the texture continues where the previous
    // strip ended.
    startU += f, startV += f;
    SetPatchTextures(item, A, A->rowLength, e);
    item->kind = kSceneSideItem;
    // Closing the item in each pass makes the next strip open a new one.
    FinishBuildingItem(o);
  }
}

void TessellateModelObject(ModelObject* o) {
  if (!o || !Settings()) return;
  const bool curveKind = o->kind == ModelObjectKind::ClosedCurvePath || o->kind == ModelObjectKind::OpenCurvePath;
  // Per-object item: every face of the object in one; otherwise each face gets an item of its own.
  const bool perObject = !curveKind && !RenderedViewMode();
  // The slot must be empty here, or the faces of this object would land in an item that belongs to
  // another.
  SceneFaces.buildingItem = nullptr;
  if (perObject) BuildingItem(o);
  const bool path = (o->kind >= ModelObjectKind::ClosedPath && o->kind <= ModelObjectKind::OpenCurvePath) ||
                    o->kind == kMeshObjectKind;
  const int32_t rows = o->rows;
  if (path && o->firstPoint && rows <= 1) {
    if (perObject) {
      if (o->capped && o->closed) TessellateCapFace(o->firstPoint, o->pointCount, false, o);
    } else if (SceneItem* item = BuildingItem(o)) {
      TessellateCapFace(o->firstPoint, o->pointCount, false, o);
      // An outline that is not both capped and closed is drawn as a line; the other primitive
      // keeps SplitSceneFacesToTriangles from cutting it up.
      if (!o->capped || !o->closed) item->primitive = o->closed ? kSceneLineLoop : kSceneLineStrip;
      FinishBuildingItem(o);
    }
  } else if (path && o->firstPoint && rows > 1) {
    // Points lie row after row in one chain: 12 points in 3 rows give 4 per row. The division is
    // safe from zero because this branch needs more than one row.
    const int32_t per = o->pointCount / rows;
    const auto cap = [&](ModelPoint* first, bool reversed) {
      if (perObject) {
        TessellateCapFace(first, per, reversed, o);
      } else if (BuildingItem(o)) {
        TessellateCapFace(first, per, reversed, o);
        FinishBuildingItem(o);
      }
    };
    ModelPoint* rowStart = o->firstPoint;
    for (int32_t r = 0; r + 1 < rows && rowStart && per >= 1; ++r) {
      ModelPoint* nextRow = rowStart;
      // The start of the next row is found by stepping one row's length along the chain; a chain
      // that ends too early stops the loop.
      for (int32_t k = 0; k < per && nextRow; ++k) nextRow = nextRow->next;
      if (!nextRow) break;
      ModelPoint* a = rowStart;
      ModelPoint* b = nextRow;
      // Four points per row make three patches here. The loop leaves a and b on the last points of
      // their rows, which the closing patch below relies on to join them to the first ones.
      for (int32_t i = 0; i + 1 < per && a && b && a->next && b->next; ++i, a = a->next, b = b->next)
        TessellatePatch(a, b, a->next, b->next, o);
      if (o->closed && a && b) {
        TessellatePatch(a, b, rowStart, nextRow, o);
        // With one item for the object each row gets a cap; with separate items only the first row
        // does here, and the last row gets its cap after the loop.
        if (o->capped && (perObject || r == 0)) cap(rowStart, false);
      }
      rowStart = nextRow;
    }
    // The loop has moved rowStart on to the last row it reached. With separate items this cap's
    // outline is reversed, so it runs opposite to the first row's cap.
    if (o->closed && o->capped && rowStart) cap(rowStart, !perObject);
  }
  if (perObject) FinishBuildingItem(o);
  // Cleared before the recursion so that the members' faces go into items of their own.
  SceneFaces.buildingItem = nullptr;
  for (ModelObject* m = o->firstMember; m; m = m->next) TessellateModelObject(m);
}

void TessellateModelLayer(ModelLayer* layer) {
  if (!layer || !layer->visible) return;
  for (ModelObject* o = layer->firstObject; o; o = o->next) TessellateModelObject(o);
}

// ===================================================================== triangles
void SplitSceneFacesToTriangles(SceneItem* first) {
  VertexPolygonTessellator tessellator;
  for (SceneItem* item = first; item; item = item->next) {
    TriangleList list;
    for (const SceneFace* face = item->firstFace; face; face = face->next) {
      list.source = face;
      // Faces of up to four vertices stay whole, so quads survive the split. Line primitives are
      // also copied as they are, and so is everything when the tessellator is not ready.
      if (face->vertexCount <= 4 || item->primitive != kScenePolygon || !tessellator.Ready()) {
        CopyWhole(list, face);
        continue;
      }
      if (tessellator.Tessellate(face->vertices, face->vertexCount, &AppendSceneTriangle, &list)) continue;
      // The outline crosses itself: the ear clipping cuts the rest (on a copy, since it numbers
      // the corners in their edge flags while it works).
      auto* copy = static_cast<SceneVertex*>(std::malloc(size_t(face->vertexCount) * sizeof(SceneVertex)));
      if (!copy) continue;
      std::memcpy(copy, face->vertices, size_t(face->vertexCount) * sizeof(SceneVertex));
      // A false result is only counted in partialFaces; triangles already handed over stay in the
      // list.
      if (!TriangulateVerticesByEars(copy, face->vertexCount, face->normal, kSceneEarClip, &AppendSceneTriangle,
                                     &list))
        ++SceneFaces.partialFaces;
      std::free(copy);
    }
    // The old faces are freed only now, since the copies were made from them. If nothing was
    // gathered, the item keeps its original faces. Its box needs no update because the copies
    // carry the source faces' boxes.
    if (list.head) {
      FreeSceneFaceList(item->firstFace);
      item->firstFace = list.head;
    }
  }
}

// ===================================================================== the cache
void DiscardSceneFaceCache() {
  FreeSceneItemList(SceneFaces.currentList);
  FreeSceneItemList(SceneFaces.drawingList);
  FreeSceneItem(SceneFaces.buildingItem);
  // Also forgets the model and the count of partial faces, so the next build starts from the
  // defaults.
  SceneFaces = {};
  SceneChanged = 0;
}

bool BuildSceneFaceCache() {
  // The cache is stale once a rebuild has been asked for or another model has become active; the
  // flag is cleared as soon as it has been acted on.
  if (SceneRebuildFlag || SceneFaces.model != ActiveModel) {
    DiscardSceneFaceCache();
    SceneRebuildFlag = 0;
  }
  if (SceneFaces.currentList) return true;
  if (!ActiveModel || !Settings()) return false;
  // A drawing list can exist while the current list is empty; it has to be freed before the build
  // below overwrites its pointer.
  DiscardSceneFaceCache();
  SceneFaces.model = ActiveModel;
  const uint8_t perspective = ViewTransform.perspective;
  // The model is built twice: first with perspective off for the drawing list, then with the
  // view's own setting for the current list. The setting is global and must be restored before the
  // second pass.
  ViewTransform.perspective = 0;
  BuildLists();
  SceneFaces.drawingList = SceneFaces.currentList;
  // The finished list now belongs to drawingList. Without clearing both pointers the second pass
  // would append its items to that same list, and discarding the cache would free it twice.
  SceneFaces.currentList = SceneFaces.currentTail = nullptr;
  ViewTransform.perspective = perspective;
  BuildLists();
  SceneFaces.currentTail = nullptr;
  return SceneFaces.currentList || SceneFaces.drawingList;
}
