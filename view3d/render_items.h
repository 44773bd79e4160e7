// The render items: everything the 3D view, picking and the final render draw. The 3D rebuild
// turns every design object into items, each a list of planar faces with one appearance and the
// links back to the objects it came from, kept in one process-wide list.
#pragma once

#include <cstdint>

#include "core/geometry/outline_vertices.h"
#include "core/appearance/shared_attributes.h"

struct ObjectRecord;
struct OutlinePoint;

// The vertices of a face are OutlineVertex records (core/geometry/outline_vertices.h). Heights are stored
// negated: y grows downwards and the drawers send (x, -y, z); subtracting from y raises a vertex.

// An appearance block of an item. The references point into the record the look was taken
// from (an object, a wall's outline point or a mesh part), so that the 3D view's eye-dropper and
// drop tools reach the values the item was built from; null: no source for that value.
struct SurfaceLook {
  int32_t materialId;  // 0 none; 20000 up custom textures; -1001 to -1999 palette references
  int16_t scaleU;      // texture scale percentages (100: as the texture table gives)
  int16_t scaleV;
  int16_t* scaleRef;   // the source's scale pair
  float repeatU;       // texture repeat sizes from the texture table
  float repeatV;
  int32_t* materialRef;
  RGB16* colourRef;
};

struct RenderFace {
  RenderFace* prev;
  OutlineVertex* vertices;  // `count` vertices, owned (malloc)
  int32_t count;
  float normal[3];          // no component beyond 0.99 in absolute value
  RenderFace* next;
};

// Item roles that the builders set and the passes read.
namespace RenderRole {
inline constexpr int16_t kOrdinary = 0;
inline constexpr int16_t kWall = 3;
inline constexpr int16_t kFlatFace = 6;  // the only role drawn with look1 and colour1
inline constexpr int16_t kRowSides = 7;
inline constexpr int16_t kPlantBillboard = 8;
inline constexpr int16_t kCustomPlantBillboard = 9;
inline constexpr int16_t kExtraWallQuads = 37;
inline constexpr int16_t kWallOffsetTop = 126;
inline constexpr int16_t kImagePanel = 131;
}  // namespace RenderRole

// One drawable unit: the faces of one part of one object that share one appearance. An item
// owns its faces and its hole and attached sub-items, nothing it points to otherwise.
struct RenderItem {
  RenderItem* prev;
  int16_t role;
  int16_t kind;             // the part's kind or a face-kind code of the builder
  RenderFace* faces;
  RGB16 colour2;            // used with look2
  RGB16 colour1;            // used with look1
  SurfaceLook look1;        // for role 6
  SurfaceLook look2;        // for every other role
  ObjectRecord* part;       // the object whose faces these are
  ObjectRecord* owner;      // the object being rebuilt when the item was made
  ObjectRecord* host;       // the host being built at the time
  int16_t hostKind;
  float plantHalfWidth;
  float plantHeight;
  RenderItem* holes;        // shapes cut out of this item through the stencil buffer
  RenderItem* attached;     // drawn right after this item
  float elevation;          // design units, read by the placement
  void* trimListRef;        // wall faces: the trim field of the wall side
  int16_t alpha;            // 255 opaque
  OutlinePoint* segment;    // wall faces: the wall's outline point of the side
  void* kindData;           // per-kind record (an imported mesh item's mesh part)
  // RenderItemsRevision when the item was made or last given a face: an item made where a freed
  // one was, with faces where its faces were, still reads as new.
  uint64_t revision;
  RenderItem* next;
};

// The top-level items in the order they were added.
extern RenderItem* RenderItemList;
// Set by the 3D rebuild while it builds one object: the object, and the host whose parts are
// being built (the object itself when there is none). The add operations copy them.
extern ObjectRecord* CurrentRebuildObject;
extern ObjectRecord* CurrentHostObject;
// Set by every AddRenderItem; the final drawing passes clear it.
extern bool ItemsAddedFlag;
// The 3D view's render-needed flag: set when items are freed; the render driver clears it.
extern bool RenderNeededFlag;

// A zeroed item with the creation defaults (scales 100, repeats 1, alpha 255, plant sizes 1);
// null when memory runs out.
RenderItem* NewRenderItem();
// A face taking ownership of the malloc'ed vertex array; a normal whose largest component m is
// 1.0 or more is scaled by 0.99 / m. Null for a null array or when memory runs out (the caller
// then still owns the array).
RenderFace* NewRenderFace(OutlineVertex* vertices, int32_t count, float nx, float ny, float nz);
// A face of at most four corners with a copy of the vertices in the face's own block: one
// allocation where NewRenderFace's faces take two. Null for more corners or when memory runs out.
RenderFace* NewSmallRenderFace(const OutlineVertex* vertices, int32_t count, float nx, float ny, float nz);
// A new face at the end of the item's face list; null for a null item or array or when the face
// cannot be made.
RenderFace* AppendRenderFace(OutlineVertex* vertices, int32_t count, float nx, float ny, float nz,
                             RenderItem* item);
// AppendSoundRenderFace with the normal of the plane through the face's first three vertices.
RenderFace* AppendPlanarRenderFace(OutlineVertex* vertices, int32_t count, RenderItem* item);
// AppendPlanarRenderFace for a face of at most four corners, made by NewSmallRenderFace from a copy
// of the vertices (the caller keeps them): null for more corners, a face IsSoundFace refuses, or
// when memory runs out.
RenderFace* AppendPlanarSmallRenderFace(const OutlineVertex* vertices, int32_t count, RenderItem* item);
// Farther than any design reaches, in plan points: a corner beyond it comes from a damaged value.
inline constexpr float kFarthestFaceCoordinate = 1.0e8f;
// True when the vertices make a face the 3D model can draw: at least three, every coordinate
// finite and within kFarthestFaceCoordinate, the texture coordinates finite, and the corners not
// all on one point or one line.
bool IsSoundFace(const OutlineVertex* vertices, int32_t count);
// The builders' way into an item: AppendRenderFace for a sound face, null for any other (the
// caller then still owns the array), so that no damaged or flat face reaches the tessellator,
// the drawing or the exports.
RenderFace* AppendSoundRenderFace(OutlineVertex* vertices, int32_t count, float nx, float ny, float nz,
                                  RenderItem* item);
// Unlinks from the item and frees every face that IsSoundFace refuses (a builder that moves the
// corners of a face it made may leave one without extent).
void DropUnsoundFaces(RenderItem* item);
// Frees the face and its vertices, whether made by NewRenderFace or NewSmallRenderFace or taken
// from a TrianglePool.
void FreeRenderFace(RenderFace* face);
// Frees the face and every face after it.
void FreeRenderFaceList(RenderFace* face);
// Three-vertex faces made many at a time: each block holds the faces with their vertices and is
// freed when the last of its faces goes through FreeRenderFace. A pool only hands out faces; the
// faces outlive it and are freed one by one like any other.
struct TrianglePoolBlock;
class TrianglePool {
 public:
  // Blocks are sized for `expected` triangles (at least one); more are made as needed.
  explicit TrianglePool(int32_t expected) : expected_(expected > 0 ? expected : 1) {}
  TrianglePool(const TrianglePool&) = delete;
  TrianglePool& operator=(const TrianglePool&) = delete;
  ~TrianglePool();
  // A face of three copies of the vertices with the normal scaled as NewRenderFace does; null
  // when memory runs out.
  RenderFace* NewTriangle(const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c,
                          float nx, float ny, float nz);

 private:
  TrianglePoolBlock* block_ = nullptr;
  int32_t used_ = 0;
  int32_t expected_;
};

// Sets the render-needed flag and frees the item with its faces, its hole and attached sub-items
// and its pick name. The item must be unlinked first.
void FreeRenderItem(RenderItem* item);

// Completes a top-level item for the part object and appends it to RenderItemList: links, placement,
// the busy tick, tessellation (not for plant and image panel roles or roof parts) and
// ItemsAddedFlag. Without an active design with settings the item is freed.
void AddRenderItem(RenderItem* item, ObjectRecord* part);
// Completes an attached sub-item and appends it to the parent's attached list; always tessellated.
void AddRenderSubItem(RenderItem* item, RenderItem* parent);
// Places a hole sub-item and appends it to the parent's hole list; no links, no tessellation.
void AppendRenderSubItem(RenderItem* item, RenderItem* parent);

// The vertical placement of the add operations: the item's vertices are lifted to their base
// height, draped over the terrain or set on it, by the outermost group of the rebuild object.
void PlaceRenderItem(RenderItem* item, ObjectRecord* rebuildObject);
// A property line lies on the plane of the design's first slope object, 3 above it; without one
// at y = -3.
void PlacePropertyLineItem(RenderItem* item);

// Replaces the item's faces by triangles and quads for drawing.
void TessellateRenderItemFaces(RenderItem* item);

// What every drawing pass uses of an item's two appearances.
struct RenderAppearance {
  int32_t textureId;
  float repeatU;  // the look's repeat divided by its scale fraction
  float repeatV;
  RGB16 colour;
};
// look1 for role 6, else look2; the colour from look1's source (role 6), else look2's source,
// else colour1 (role 6), else colour2. A scale of 0 or below counts as 100.
const SurfaceLook& RenderItemLook(const RenderItem* item);
RenderAppearance RenderItemAppearance(const RenderItem* item);

// Unlinks from RenderItemList every item owned by the object and frees it, and drops the
// compiled scene. True when the object owned an item: the scene must then be drawn again.
bool FreeObjectRenderItems(ObjectRecord* object);
// Whether an item of RenderItemList is owned by the object (its items were built and kept).
bool ObjectOwnsRenderItems(const ObjectRecord* object);
// Moves every vertex of the items the object owns (with their holes and attached items) by
// (dx, dy, dz) in 3D units and marks them changed, so that the compiled scene draws them again:
// an object that was only moved keeps its faces instead of being built again. False, with
// nothing moved, when the object owns no item.
bool ShiftObjectRenderItems(const ObjectRecord* object, float dx, float dy, float dz);
// An object's items built again in their own place: while the scope lasts, the first freeing of
// the object's items (FreeObjectRenderItems, as a rebuild or a refit of its parts frees them)
// takes them out of RenderItemList and keeps their memory for the items made next (a reshaped
// piece makes as many); at the scope's end the items made since stand where the old ones stood,
// in the order a rebuild of the whole model gives, and old ones left over are freed. The items
// are what the builders make after a free, to the bit: only their memory and their place in the
// list differ. Items that do not stand together in the list or own holes or attached items are
// freed as always (the new ones then end the list), and a scope begun within another does
// nothing.
class RenderItemsInPlace {
 public:
  explicit RenderItemsInPlace(ObjectRecord* object);
  ~RenderItemsInPlace();
  RenderItemsInPlace(const RenderItemsInPlace&) = delete;
  RenderItemsInPlace& operator=(const RenderItemsInPlace&) = delete;

  // While held, a free of the object's items (a refit of its parts frees them) waits instead, so
  // that a builder can work the same items out again where they stand; FreeHeld then does a free
  // that waited, for the items to be built again the usual way.
  void HoldFrees(bool hold);
  void FreeHeld();

 private:
  bool armed_ = false;
};
// The first and the last item the object owns in RenderItemList (its items stand between them);
// false when it owns none.
bool ObjectRenderItemStretch(const ObjectRecord* object, RenderItem** first, RenderItem** last);
// An item as NewRenderItem makes it, not in memory of its own (nor given a revision): what a
// builder fills before its values replace an item's in place.
RenderItem NewRenderItemValue();
// Whether the item can take a built item of one face of `count` corners (four at most, as the
// tessellation keeps such a face whole) in place: one such face, no holes or attached items.
bool RenderItemRefits(const RenderItem* item, int32_t count);
// The item, which RenderItemRefits, becomes `built` (its links, place and face memory kept) with
// its face's corners and normal as adding the built item with that face would give them: the
// corners' tags made edge flags, the normal scaled. Marked new, its pick name released.
void RefitRenderItem(RenderItem* item, const RenderItem& built, const OutlineVertex* vertices, const float normal[3]);
// The last item of RenderItemList, or null when it is empty.
RenderItem* LastRenderItem();
// Appends the item at the end of RenderItemList as it is: no placement, no tessellation.
void AppendRenderItemToList(RenderItem* item);
// Frees every item of RenderItemList, empties it and drops the compiled scene.
void FreeAllRenderItems();
// How many buckets the table of the list's item owners holds (what a large model left of it).
size_t RenderItemOwnerBuckets();
// Frees and rebuilds the object's render items when the 3D window is shown; with null it only
// refreshes the pending state (view3d/design_model.h).
void UpdateObject3D(ObjectRecord* object);
// Builds the render items of one object by its kind (its old items must be freed first).
void RebuildObject3D(ObjectRecord* object);
// Frees and rebuilds the render items of the object and, recursively, its children.
void RebuildObjectTree3D(ObjectRecord* object);

// The display list of the compiled scene, 0 when there is none.
extern uint32_t CompiledSceneList;
// Counts every change to the render items (made, freed, given faces, an object rebuilt) and to
// the GL textures they bind, so that a list kept over frames knows when it is out of date.
extern uint64_t RenderItemsRevision;
// Deletes the compiled scene's display list.
void DeleteSceneDisplayList();
