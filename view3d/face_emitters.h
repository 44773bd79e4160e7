// The display-list face emitters: each face-bearing render item becomes the OpenGL calls of the
// interactive view's compiled scene, textured, coloured and sun-shaded by the design's settings.
// The compiled drawing records them into one display list and replays it while the user
// navigates, so the settings they read take effect when the list is next recorded.
//
// The emitters never upload a texture (an upload inside a list would repeat at every replay):
// the compiled drawing runs UploadItemTextures over the items before it records.
#pragma once

#include <cstdint>

#include "view3d/render_items.h"

// Which emitter draws an item.
enum class FaceEmitter {
  kNone,           // plants and image panels: drawn outside the list by their own emitters
  kTrim,           // kinds 1 to 5: the swept trim faces of doors, windows and skylights
  kModelObject,    // kind 15 whose owner's model type is 1
  kItem,           // every other face-bearing item
  kMeshGenerated,  // kind 194, the owner missing or its texture mode not 1
  kMeshExplicit,   // kind 194 whose owner's texture mode is 1
};
FaceEmitter FaceEmitterFor(const RenderItem* item);

// The box that points drawn by the 3D emitters lie in (world coordinates, height up). A point that
// is not a finite number leaves it unbounded.
struct ReachBox {
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false, unbounded = false;
  void Widen(float x, float y, float z);
  void Widen(const ReachBox& other);
};
// Widens `box` by every vertex the face emitters can send for the item (its faces, or its mesh
// raised by its owner's elevation), whether or not it is drawn under the current settings.
void WidenByItemReach(const RenderItem* item, ReachBox* box);

// The emitters. The excavation flag lets excavation items (kind 134) through; the compiled
// drawing passes 0. Each leaves 2D texturing, the four texture-coordinate generators and the
// alpha test as it found them; the current colour is not restored.
void DrawTrimFacesCompiled(RenderItem* item, int16_t excavation);
void DrawModelObjectFacesCompiled(RenderItem* item, int16_t excavation);
void DrawItemFacesCompiled(RenderItem* item, int16_t excavation);
void DrawMeshFacesGeneratedUvCompiled(RenderItem* item);
void DrawMeshFacesExplicitUvCompiled(RenderItem* item);
// The item through the emitter FaceEmitterFor chooses (excavation flag 0); nothing for kNone.
void DrawItemFacesByEmitter(RenderItem* item);

// The compiled drawing records its scene list between these two: the emitters then carry the
// texture state from one item to the next instead of putting it back after every item, and leave
// out the calls that would repeat what the list has already set. The end disables what the
// recording left enabled. Outside a recording each emitter leaves the state as it found it.
//
// With `batchFaces` the plain face emitters gather their faces by drawing state and send them at
// the next flush (or at the end) as one run for each state; the caller flushes before anything
// whose order matters (stencil cuts, pick names) and can pause the gathering meanwhile.
void BeginEmitterRecording(bool batchFaces = true);
void EndEmitterRecording();
// Sends the gathered faces.
void FlushEmitterBatches();
// Turns the gathering on or off (flushing first when off); gives back whether it was on.
bool SetEmitterBatching(bool on);

// The texture an emitter binds for the item under the current settings: the look's material,
// palette references resolved, 0 when the item is skipped, when untextured by the navigation
// speed, the wireframe style or the hide bits. Sets scales of -1 to 100 as the emitters do.
int32_t EmitterTextureId(RenderItem* item);
// The pre-pass of the compiled drawing: uploads every texture that the items of the list and
// their attached sub-items will bind and that is not yet a GL texture. Nothing while a display
// list records.
void UploadItemTextures(RenderItem* list);

// The object-linear planes of generated texture coordinates for projection axis 1, 2 or 3 and
// a size pair (a size of 0 counts as 1): s and t as given back, r (0, 0, 1, 0), q (0, 0, 0, 1).
void GeneratedTexturePlanes(int axis, int32_t width, int32_t height, float sPlane[4], float tPlane[4]);
// The same planes of given s and t scales.
void PlanesOfScales(int axis, float s, float t, float sPlane[4], float tPlane[4]);
