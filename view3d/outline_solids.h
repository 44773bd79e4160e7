// The outline-solid builder: one design object, and recursively its children, as render items:
// flat caps over its outline rows, side panels between consecutive rows and the closing panel of
// closed outlines, each with its materials, colours, texture repeats, alpha and role; and the
// render items of imported meshes. The wall face, opening cut, trim and roof opening builders work
// on the item it is filling.
//
// Fields of the object it reads besides the plain ones: the object flag (`flag`) is the cap flag
// (caps are built while it is set); the parent is the host of a generated part (the object
// itself when there is none); the width is the thickness; the view rectangle (top, left, bottom,
// right) holds the bounds of the first-row points; the per-kind integer value is the part alpha
// (1 to 255; any other value is opaque).
#pragma once

#include <cstdint>

#include "core/appearance/shared_attributes.h"

struct ObjectRecord;
struct OutlinePoint;
struct RenderItem;

// The item that the outline-solid builder is filling; null between builds.
extern RenderItem* CurrentRenderItem;
// The alpha of glass parts (kind 158 of subtype 17).
extern uint8_t GlassAlpha;

// The colours of the framing phase: the foundation's grey and the off-white of plain framing.
inline constexpr RGB16 kFoundationGrey = {0xC0C0, 0xC0C0, 0xC0C0};
inline constexpr RGB16 kPlainFramingOffWhite = {0xD8D8, 0xE4E4, 0xF0F0};
inline constexpr int32_t kFramingSideMaterial = 2202;
inline constexpr int32_t kFramingCapMaterial = 2203;

// Builds the object's render items, then each child's in order. Nothing without the 3D view and
// an open design with settings.
void BuildOutlineSolid3D(ObjectRecord* object);
// One item per mesh part of an imported mesh group (kind 1000 of subtype 194).
void BuildMeshRenderItems3D(ObjectRecord* group);
// Appends one flat face over the closed row of `count` points to CurrentRenderItem and sets its
// appearances; a non-zero firstRow reverses the face.
void BuildOutlineCapFace3D(OutlinePoint* first, int32_t count, const RGB16& colour, int firstRow, ObjectRecord* object);
// The panel between column (prevA, prevB) and column (a, b); prevA and a lie in the first row.
// Flat panels are one quad in CurrentRenderItem; curved ones one role-7 item per sample quad.
void BuildSidePanel3D(OutlinePoint* prevA, OutlinePoint* prevB, OutlinePoint* a, OutlinePoint* b, int uSteps,
                      int vSteps, int patchFlag, const RGB16& colour, ObjectRecord* host);
// Appends a four-corner face to CurrentRenderItem: c1 and c4 in the first row, c2 and c3 in the
// second; d1..d4 are the distances along the rows that give the texture coordinates.
void AddQuadFace3D(const float* c1, const float* c2, const float* c3, const float* c4, float rowLength1,
                   float rowLength2, ObjectRecord* object, float d1, float d2, float d3, float d4);

// The item a build of a floor's cap (its top, or the pass of its underside) or of one of its edge
// faces makes, worked out again in the place of the item it made before, to the bit: for a
// floor's outline and an edge face of four points with straight edges, with the objects being
// built set as a build sets them. False, the item as it was, for anything else (the caller then
// builds the object again): other kinds, curved edges, the framing phase, a face without extent,
// an item that does not hold one face of four corners.
bool RefitFlatCapItem3D(RenderItem* item, ObjectRecord* object);
bool RefitFlatPanelItem3D(RenderItem* item, ObjectRecord* part);
// While it lasts, the builders look each texture repeat up once for a texture and face size: the
// items of one object share their textures and sizes (a cap's two looks, a panel's two sides,
// opposite edges), and a look-up reads the texture's size and the design's units again. For a
// span over which neither the textures nor the units change, such as the refit of one object's
// items; one begun within another adds nothing.
class KeptTextureRepeats {
 public:
  KeptTextureRepeats();
  ~KeptTextureRepeats();
  KeptTextureRepeats(const KeptTextureRepeats&) = delete;
  KeptTextureRepeats& operator=(const KeptTextureRepeats&) = delete;

 private:
  bool owner_ = false;
};
