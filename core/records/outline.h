// Outline points: the doubly linked vertex/edge list that gives every object its shape, their
// creation, linking and freeing, the point insertion and deletion of the point-edit tools, and
// the extents (2D view rectangles and 3D boxes) over points, objects, floors and designs.
#pragma once

#include "core/records/object.h"

#include <bit>

// Extra data that a program of the suite hangs off a point (the animator's key-point fields, for
// instance); freed and copied through the two entries, copy may return null.
struct PointExtension {
  void (*free)(PointExtension* self);
  PointExtension* (*copy)(const PointExtension* self);
};

struct OutlinePoint {
  OutlinePoint* prev;
  int16_t kind;          // 10 inserted by the edit tools; 6 curve start; 9 sampled straight point
  uint8_t selected;
  uint8_t selectable;
  uint8_t mark;
  float inHandle[3];     // offset of the incoming curve handle; zero on a straight edge
  float position[3];     // x, y (vertical), z in plan units
  float outHandle[3];
  float fourth[3];
  ObjectRecord* owner;
  int32_t materials[4];  // material A, material B, then the float bits of mapping u and v
  float rowFactors[2];   // distance along the row and the row's length
  RGB16 colourA;         // no colour: the object's colour
  RGB16 colourB;
  float elevation;
  int32_t value;
  int16_t shortValues[2];
  int32_t flags;         // bit 0: deck rail post here
  void* sides[2];        // walls: the two WallSideRecords of the segment starting here (owned);
                         // other kinds: two attachment pointers (shared)
  int32_t values[6];
  int16_t value20;
  ValuePair valuePairs[2];
  int32_t pointId;
  int32_t templateId;  // the scale-model template the segment (or roof) starting here is; 0: none
  PointExtension* extension;  // owned; null in the main program
  OutlinePoint* next;
};

// The point's u and v in its object's mapping rectangle (0 to 1), kept as the float bits of
// materials 2 and 3.
inline float PointMappingU(const OutlinePoint* p) { return std::bit_cast<float>(p->materials[2]); }
inline float PointMappingV(const OutlinePoint* p) { return std::bit_cast<float>(p->materials[3]); }
inline void SetPointMapping(OutlinePoint* p, float u, float v) {
  p->materials[2] = std::bit_cast<int32_t>(u);
  p->materials[3] = std::bit_cast<int32_t>(v);
}
// A slope's angle in degrees (slopes over the lot and over lot sections), kept as the float bits
// of the point's first value.
inline float PointSlopeAngle(const OutlinePoint* p) { return std::bit_cast<float>(p->values[0]); }
inline void SetPointSlopeAngle(OutlinePoint* p, float degrees) { p->values[0] = std::bit_cast<int32_t>(degrees); }

// The trims of one side of a wall segment: the lower trim (baseboard, panelled or plain wainscot,
// or a library profile) and the crown, with the looks of their five parts. The two profiles are
// owned. The codes are a kind value plus one size bit: lower 3 baseboard (sizes 8, 0x10, 0x20,
// 0x40), 4 panelled wainscot (0x80 ... 0x400), 0x800 plain wainscot (0x1000 ... 0x8000); crown 3
// plus a size bit 8 ... 0x40; either 0x10000 for the library profile of its slot.
inline constexpr int32_t kTrimCodeLibraryProfile = 0x10000;
enum WallTrimPart : int { kTrimBaseboard = 0, kTrimCrown, kTrimRail, kTrimPanelAndStile, kTrimPlainWainscot };
struct WallSideRecord {
  int32_t lowerCode;
  int32_t crownCode;
  ObjectRecord* profiles[2];  // the lower profile, the crown profile
  int32_t materials[5];       // by WallTrimPart
  RGB16 colours[5];
  ValuePair valuePairs[5];    // texture scale percentages
};
// The finish of one of a wall side's five parts: its material, texture scales and colour. Out of
// range slots read as all zero and are not written.
struct WallFinish {
  int32_t material;
  int16_t values[2];
  uint16_t colour[3];
};
WallFinish GetWallFinish(const WallSideRecord* side, int slot);
void SetWallFinish(WallSideRecord* side, int slot, const WallFinish& finish);

// The three coordinates of a triple (handles, position, fourth triple) are passed by pointer to
// three floats; null means all zero.
OutlinePoint* CreateOutlinePoint(int16_t kind, uint8_t selected, uint8_t mark, const float* inHandle,
                                 const float* position, const float* outHandle, const float* fourth,
                                 ObjectRecord* owner);
// Shorthand: a straight point at (x, y, z).
OutlinePoint* CreatePointAt(float x, float y, float z, uint8_t selected = 0);

// Appends the point, returns the new count; -1 (nothing linked) for a missing argument or when
// the object already has kMaxOutlinePoints points.
int32_t AppendOutlinePoint(OutlinePoint* point, ObjectRecord* object);
// Inserts after `after`, or at the head when null; false when refused as above.
bool InsertOutlinePoint(OutlinePoint* point, ObjectRecord* object, OutlinePoint* after);
// Inserts like InsertOutlinePoint and copies the neighbour's values; walls are refused (null).
OutlinePoint* InsertOutlinePointLikeNeighbour(OutlinePoint* point, ObjectRecord* object, OutlinePoint* after);

void FreeOutlinePoints(ObjectRecord* object);
// Frees a point that no object holds (its extension with it); nothing for null.
void FreeUnlinkedPoint(OutlinePoint* point);
void UnlinkOutlinePoint(ObjectRecord* object, OutlinePoint* point);
void FreeWallPoint(ObjectRecord* wall, OutlinePoint* point);
void FreeWallSideRecord(WallSideRecord* side);
WallSideRecord* DuplicateWallSideRecord(const WallSideRecord* side);

// The copy's extension becomes a copy of the source's (when the source has one to copy).
void ReplacePointExtension(OutlinePoint* copy, const OutlinePoint* source);
// Appends to the target a copy of every source point moved by (dx, dz), with the given selected
// flag; on walls the side records are duplicated. Returns false when a copy could not be made
// (the points copied so far stay).
bool CopyOutlineShifted(const ObjectRecord* source, ObjectRecord* target, float dx, float dz, uint8_t selected);

// Copies the per-point values (not position, handles, links or id) from one point to another.
void CopyPointValues(OutlinePoint* to, const OutlinePoint* from);

// Position (from 0) of the point in its owner's list, -1 when it is not there.
int32_t PointIndex(const ObjectRecord* object, const OutlinePoint* point);
OutlinePoint* PointAtIndex(const ObjectRecord* object, int32_t index);
OutlinePoint* LastPoint(const ObjectRecord* object);

// True when the edge from p to q is curved: either end has a handle along it, and neither is a
// point of the kinds that take no curve (2 and 4). Inline: every extents walk asks it of every edge.
inline bool IsCurvedEdge(const OutlinePoint* p, const OutlinePoint* q) {
  if (!p || !q) return false;
  if (p->kind == 2 || p->kind == 4 || q->kind == 2 || q->kind == 4) return false;
  const auto nonZero = [](const float* v) { return v[0] != 0.0f || v[1] != 0.0f || v[2] != 0.0f; };
  return nonZero(p->outHandle) || nonZero(q->inHandle);
}

// Point-edit operations 198 and 199 of the edit tools.
// The click is a window point of the plan canvas. Both return the new point, or null when refused.
OutlinePoint* InsertPointOnEdge(ObjectRecord* object, OutlinePoint* a, bool enable, POINT click);
OutlinePoint* InsertPointAtPosition(ObjectRecord* object, OutlinePoint* a, bool enable, float x, float y, float z);
bool DeleteOutlinePoint(ObjectRecord* object, OutlinePoint* point, bool enable);
// Smallest number of points an object of this kind keeps; 0 when the kind refuses deletion.
int32_t MinimumPointCount(const ObjectRecord* object);
// Rebuilds an object by its kind after one of its points was inserted or deleted, and
// recomputes its extents.
void RebuildAfterPointEdit(ObjectRecord* object);

// ----- extents -----
inline constexpr float kExtentUnset = 32000.0f;
// View rectangle: top, left, bottom, right. 3D box: min y, min x, min z, max y, max x, max z.
void ResetViewRect(float* rect);
void ResetBox(float* box);
bool IsViewRectUnset(const float* rect);
bool IsBoxUnset(const float* box);

void GrowViewRectByPoint(float x, float y, float z, float* rect);
void GrowBoxByPoint(float x, float y, float z, float* box);
// Samples the curved edge p -> q (curve step count of the design, 10 without one).
void GrowBoxByCurveEdge(const OutlinePoint* p, const OutlinePoint* q, float* box);
void GrowViewRectByCurveEdge(const OutlinePoint* p, const OutlinePoint* q, float* rect);
int32_t CurveStepCount();
// Evaluates the curved edge p -> q at its sample positions; stores up to `capacity` samples
// (x, y, z) and returns how many there are.
int32_t SampleCurvedEdge(const OutlinePoint* p, const OutlinePoint* q, float (*samples)[3], int32_t capacity);

void GrowBoxByObjectPoints(ObjectRecord* object, bool selectedOnly, float* box, bool noCurves);
void AccumulateViewExtents(ObjectRecord* object, bool selectedOnly, float* rect, bool noCurves, bool widen);
// The extents of an object whose points were all just moved by (dx, dy, dz), as
// RecomputeObjectExtents makes them, to the bit, without measuring its points again where that
// is exact: an object of straight edges without children (not a wall, not a mesh) whose box was
// its points' takes its box moved with them (a rounded sum keeps the order of the values it
// moves, so the least and the greatest stay so), and its view rectangle, a projection, is made
// from its points in one pass. False, and nothing changed, for any other object.
bool ShiftObjectExtents(ObjectRecord* object, float dx, float dy, float dz);
void AccumulateLayerViewExtents(LayerRecord* layer, bool selectedOnly, float* rect, bool noCurves, bool widen);
void AccumulateLevelViewExtents(LayerRecord* first, bool selectedOnly, float* rect, bool noCurves, bool widen);
void AccumulateObjectExtents(ObjectRecord* object, bool selectedOnly, float* box, bool noCurves);
void AccumulateLayerExtents(LayerRecord* layer, bool selectedOnly, float* box, bool noCurves);
void AccumulateLevelExtents(LayerRecord* first, bool selectedOnly, float* box, bool noCurves);
void AccumulateObjectBuiltExtents(ObjectRecord* object, bool selectedOnly, float* box);
void AccumulateLayerBuiltExtents(LayerRecord* layer, bool selectedOnly, float* box);
void AccumulateLevelBuiltExtents(LayerRecord* first, bool selectedOnly, float* box);
void AccumulateObjectBoxExtents(ObjectRecord* object, bool selectedOnly, float* box);
void AccumulateLayerBoxExtents(LayerRecord* layer, bool selectedOnly, float* box);
void AccumulateLevelBoxExtents(LayerRecord* first, bool selectedOnly, float* box);
void AccumulateBoxViewExtents(ObjectRecord* object, bool selectedOnly, float* rect);
// A rectangle that holds what AccumulateBoxViewExtents(object, false, rect) gives, found without
// projecting the box's corners one by one (the hit tests under the pointer look at every object
// on the floor at every move of a drag). False, and `rect` untouched, where it cannot tell: an
// object with children, a box not set, a view in perspective.
bool BoundBoxViewExtents(ObjectRecord* object, float* rect);
void AccumulateLayerBoxViewExtents(LayerRecord* layer, bool selectedOnly, float* rect);
void AccumulateLevelBoxViewExtents(LayerRecord* first, bool selectedOnly, float* rect);
