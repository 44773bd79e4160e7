// The scene face cache: everything the modeller's 3D view draws and every face a user picks or
// paints there. Each visible object is turned into flat faces whose vertices are already in the
// design view's coordinates (x right and y down in view pixels, z the depth) with texture
// coordinates: curved edges cut into straight pieces, curved mesh patches into small quads, closed
// outlines into cap polygons, and every polygon of more than four vertices cut into triangles.
//
// Two lists come from the same model: the drawing list, projected without perspective (the
// renderer applies it through the homogeneous coordinate), and the picking list (the current
// list), projected with the view's perspective so that it matches what the user sees. Any edit
// drops the cache (DiscardSceneFaceCache); the next render or pick builds it again.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"
#include "core/geometry/outline_vertices.h"

// A vertex of a scene face: x, y, z, the edge flag (0: the edge from this vertex is an outline
// edge; 1 or 10000: a cut made by splitting), u, v, one after the other without gaps: the
// engine's outline vertex, so that its tessellation cuts scene faces as they are.
using SceneVertex = OutlineVertex;

// Item kinds (0 until set): a closed outline's polygon (a cap) and a mesh patch (a side).
inline constexpr int16_t kSceneCapItem = 6, kSceneSideItem = 7;
// The OpenGL begin modes an item's faces are drawn with.
inline constexpr int16_t kScenePolygon = 9, kSceneLineLoop = 2, kSceneLineStrip = 3;

// The face side codes: cap faces and patch faces.
inline constexpr int16_t kSceneCapSide = 6;
inline constexpr int16_t kScenePatchSide = 0;
// The view mode of the settings that shows the rendered 3D view (1 is the wire-frame views).
inline constexpr int16_t kRenderedViewMode = 2;

struct SceneTexture {
  int32_t id = 0;
  float uScale = 1.0f, vScale = 1.0f;
};

struct SceneFace {
  SceneFace* prev = nullptr;
  SceneFace* next = nullptr;
  SceneVertex* vertices = nullptr;  // `vertexCount` vertices, owned (malloc)
  int32_t vertexCount = 0;
  ModelBox3D box;  // min y, min x, min z, max y, max x, max z of the vertices
  float normal[3] = {};
  float planeD = 0;
  uint8_t active = 1;
  int16_t side = 0;  // kSceneCapSide or kScenePatchSide
  ModelObject* key = nullptr;
  ModelPoint* sourcePoint = nullptr;  // the outline's first point, or point A of the patch
};

struct SceneItem {
  SceneItem* prev = nullptr;
  SceneItem* next = nullptr;
  int16_t kind = 0;
  SceneFace* firstFace = nullptr;
  ModelBox3D box;  // the union of its active faces' boxes
  ModelRGB16 colour;      // the owner's, for side items
  ModelRGB16 fillColour;  // the owner's, for cap items
  SceneTexture capTexture;
  SceneTexture sideTexture;
  uint8_t visible = 1;
  int16_t primitive = kScenePolygon;
  ModelObject* owner = nullptr;
};

struct SceneFaceCache {
  SceneItem* currentList = nullptr;  // the picking list after a build
  SceneItem* drawingList = nullptr;
  SceneItem* buildingItem = nullptr;  // the item being filled; null between objects
  // Faces the ear clipping gave up on (after its rounds of the outline) in the lists as built:
  // they keep the triangles found, so they lose area. Counted so that it is seen, not silent.
  int32_t partialFaces = 0;
  ModelDocument* model = nullptr;  // the design the lists were built from
  // The current list's last item while it is built, so that a mesh of many patches is appended to
  // in constant time (a large curved mesh gives a hundred thousand items).
  SceneItem* currentTail = nullptr;
};
extern SceneFaceCache SceneFaces;
// Set when the 3D view's scene has changed and must be drawn again; cleared by a discard.
extern uint8_t SceneChanged;

// What the build culls against: the visible part of the view in view coordinates. Faces wholly
// outside are dropped while building, except in output mode (printing, exports), which keeps all.
struct SceneVisibleRect {
  float left = -1.0e9f, top = -1.0e9f, width = 2.0e9f, height = 2.0e9f;
};
extern SceneVisibleRect SceneVisibleArea;
extern uint8_t SceneOutputMode;
// Set while the view is dragged: every curved edge is replaced by its chord.
extern uint8_t SceneDragging;
// The most vertices one face may gather; an outline beyond it (only damaged input makes one)
// stops there as if memory had run out.
extern int32_t SceneMostFaceVertices;

// Frees both lists, empties them and clears SceneChanged.
void DiscardSceneFaceCache();
// When the current list is empty: the drawing list (perspective off), then the picking list (the
// view's own perspective) of every layer of the active design. The lists are dropped first when
// the model asked for it (SceneRebuildFlag: an edit, an undo, a read, a layer shown or hidden, a
// record freed) or were built from another design. True when the cache holds lists.
bool BuildSceneFaceCache();

void TessellateModelLayer(ModelLayer* layer);
// The object's items into the current list, then its members'.
void TessellateModelObject(ModelObject* object);
// One cap polygon over the outline of `count` points from `first`.
void TessellateCapFace(ModelPoint* first, int32_t count, bool reversed, ModelObject* object);
// The faces between two rows: a = point i of row r, b = point i of row r + 1, c = point i + 1 of
// row r, d = point i + 1 of row r + 1.
void TessellatePatch(ModelPoint* a, ModelPoint* b, ModelPoint* c, ModelPoint* d, ModelObject* object);
// One quad face of four view-independent points (model units).
void AppendQuadFace(const float q0[3], const float q1[3], const float q2[3], const float q3[3], float rowLengthA,
                    float rowLengthB, ModelObject* object, ModelPoint* key, float startU, float startV, float endU,
                    float endV);
// The projected vertices of the closed outline from `first` (*count points in, vertices out),
// reversed on request; null when memory ran out.
SceneVertex* BuildOutlineVertices(ModelPoint* first, int32_t* count, bool reversed);
// The projected vertices of the edge from p to q appended; false when the array could not grow
// (it is then freed and null). *curved is set when a piece added more than one vertex.
bool AppendOutlineEdge(SceneVertex** array, const ModelPoint* p, const ModelPoint* q, int32_t* bytes, int32_t* added,
                       bool* curved);
// The projected segment s-e appended (0, 1 or 2 vertices), texture coordinates carried along from
// ts to te when asked; -1 when the array could not grow (it is then freed and null).
int32_t AppendProjectedSegment(SceneVertex** array, const float s[3], const float e[3], int32_t* bytes,
                               const float ts[2], const float te[2], bool withTexture);
// Culls, makes and appends a face to the item; frees the vertex array and answers null when the
// face is dropped.
SceneFace* AddSceneFace(SceneVertex* vertices, int32_t count, float a, float b, float c, float d, SceneItem* item,
                        bool cullToView, int16_t side, ModelObject* key, ModelPoint* sourcePoint);
// Replaces every face of more than four vertices of the polygon items by triangles.
void SplitSceneFacesToTriangles(SceneItem* first);

// A zeroed item: visible, a polygon, both texture scales 1; null when memory runs out.
SceneItem* NewSceneItem();
void FreeSceneItem(SceneItem* item);
void FreeSceneItemList(SceneItem* first);
// Appends at the tail; the head (the item itself for an empty list).
SceneItem* AppendSceneItem(SceneItem* item, SceneItem* head);
// A face taking the array, with the plane and box; null when memory runs out (the caller then
// still owns the array).
SceneFace* NewSceneFace(SceneVertex* vertices, int32_t count, float a, float b, float c, float d,
                        const ModelBox3D& box);
void FreeSceneFaceList(SceneFace* first);
void ComputeSceneItemBox(SceneItem* item);
ModelBox3D ComputeVertexBox(const SceneVertex* vertices, int32_t count);
