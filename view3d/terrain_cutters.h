// The basements and excavations that cut the terrain: the final ground drawer leaves out the
// cells a cutter covers and trims the cells its outline crosses. Cutters are foundation loops
// (walls of sub-kind 54 on the foundation plan alone) and excavations, at the top level of any
// floor or inside groups; one with two points or fewer never cuts. Outlines that would make
// crossing trim loops take no part: a cutter whose outline crosses itself, and of two that
// overlap the one inside the other or the smaller.
//
// Cells come as four corners in the terrain drawer's coordinates (z is the plan z negated):
// corner 1 (row i, column j - 1), corner 2 (row i + 1, column j - 1), corner 3 (row i, column j),
// corner 4 (row i + 1, column j).
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/outline_vertices.h"
#include "platform/gl/gl.h"

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

inline constexpr int16_t kTerrainCutExcluded = 5;

// Whether the object is a terrain cutter (of any point count).
bool IsTerrainCutter(const ObjectRecord* object);

// Marks 5 on the cutters that take no part in this drawing; every old mark is cleared first, so
// a drawing stopped half way leaves nothing behind for the next. Nothing without settings.
void MarkTerrainCutoutObjects();
// The marking of one object of the floor and of its children: a cutter not yet marked whose
// outline crosses itself (unless the profile keeps those), or whose edges meet a cutter of this
// floor or a later one that holds it or is larger, is marked 5; a marked one only has its
// children visited. Nothing for a null object or floor.
void MarkObjectTerrainCutout(ObjectRecord* object, LayerRecord* floor);
// Every cutter's mark back to 0.
void ClearTerrainCutoutMarks();
// Whether a cutter touches the cell; *inside becomes 1 when the cell lies wholly inside one (it
// is left as it was otherwise). False without settings.
bool AnyCutterOverlapsCell(OutlineVertex c1, OutlineVertex c2, OutlineVertex c3, OutlineVertex c4, uint8_t* inside);
// One inner trimming loop for every taking part cutter whose plan rectangle overlaps the cell
// and whose closing edge crosses no other edge, in the open surface's parameters (s along x, t
// along the plan z), turned to run clockwise.
void AddTerrainTrimCurves(GLUnurbs* renderer, OutlineVertex c1, OutlineVertex c2, OutlineVertex c3, OutlineVertex c4);

// Keeps the cell tests and trim loops across the passes of one final frame, which differ only by
// their jitter: while one lives, the first drawing of the ground marks the cutters, tests its cells
// and makes their loops, and the drawings after it take the answers it kept (a cell it did not
// meet is tested then, the cutters marked for it). One at a time; the first made is the one in
// force, and the answers go with it.
class TerrainCutsKeptForFrame {
 public:
  TerrainCutsKeptForFrame();
  ~TerrainCutsKeptForFrame();
  TerrainCutsKeptForFrame(const TerrainCutsKeptForFrame&) = delete;
  TerrainCutsKeptForFrame& operator=(const TerrainCutsKeptForFrame&) = delete;

 private:
  bool owns_;
};

// The cutter's loop as the trimming curve of the cell of corners 1, 2 and 3: a parameter pair
// (s, t) per outline point, the first repeated at the end, turned to run clockwise. Empty for an
// outline without points or a cell of no size.
std::vector<float> TerrainTrimLoop(const ObjectRecord* cutter, const OutlineVertex& c1, const OutlineVertex& c2,
                                   const OutlineVertex& c3);

// ----- plan geometry (x and z; a rectangle is x min, z min, x max, z max) -----
bool RectanglesOverlap(const float* a, const float* b);
// Segments as two plan points (x, z) each.
bool SegmentBoxesOverlap(const float* a1, const float* a2, const float* b1, const float* b2);
// Within 2 units of both segments' bounding rectangles.
bool PointNearSegments(const float* a1, const float* a2, const float* b1, const float* b2, const float* p);
// Whether the segment between two cell corners meets an edge of the object's closed outline.
bool SegmentCrossesOutline(const OutlineVertex& from, const OutlineVertex& to, const ObjectRecord* object);
bool CellInsideOutline(const OutlineVertex& c1, const OutlineVertex& c2, const OutlineVertex& c3,
                       const OutlineVertex& c4, const ObjectRecord* object);
// A's plan rectangle holds B's and every point of B lies inside A's outline; false when B has no
// points.
bool OutlineContainsOutline(const ObjectRecord* a, const ObjectRecord* b);
// Whether the edge A -> B of the object meets another of its edges away from their shared ends.
bool EdgeCrossesOutline(const OutlinePoint* a, const OutlinePoint* b, const ObjectRecord* object);
// More than three points and an edge (the closing one included) that crosses another.
bool OutlineSelfIntersects(const ObjectRecord* object);
// The closing edge meets no other edge but at shared ends; true for null, false without settings.
bool ClosingEdgeIsClear(const ObjectRecord* object);
