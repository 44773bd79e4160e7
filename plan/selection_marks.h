// The plan's drawing of the selection marks (core/records/selection_marks.h walks the selection and
// calls these through the drawers installed here), the drag-feedback edge drawers of the
// outlines and the live wall clearance dimensions. Every mark is drawn in a self-inverting mode:
// drawing it again removes it.
#pragma once

#include "platform/wintypes.h"

#include <array>
#include <cstdint>
#include <vector>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct PlanDragTransform;

// Installs the canvas drawers of the selection marks.
void InstallPlanSelectionMarks();

// Inverts the 7 x 7 pixel square centred on the projected point.
void InvertHandleSquare(HDC dc, float x, float y, float z);
// The handle marker of a selected point at the design point, in the program's look (the
// inverted square in the editor's): a self-inverting mark in the raster mode the caller set.
void DrawHandleMarker(HDC dc, float x, float y, float z);
// The round marker of the point-marker tool (the editor's Resize Segment tool): red for a state of
// 1 or more, else green; the state is kept in the point.
void DrawPointHandleEllipse(OutlinePoint* point, int16_t state);
// The colour toggle of the point-marker tool's markers (1 at start, negated after each).
extern int16_t PointHandleColourToggle;
// The dotted box (min y, min x, min z, max y, max x, max z), or its one rectangle that the view
// or a flat axis asks for, in NOT-XOR mode.
void DrawExtentsBoxXor(HDC dc, const float* box);
// The handle squares and dotted box of a selected object, on the active canvas.
void DrawSelectionFrameOnCanvas(ObjectRecord* object);
// The XOR outline of a selected door, window, steps, staircase or roof plane (wide, with an
// arrowhead, for a roof plane), on the active canvas.
void DrawSelectedOutlineOnCanvas(ObjectRecord* object);
// Toggles one selected point's mark on the active canvas.
void ToggleHandleOnCanvas(OutlinePoint* point);

// Value labels at a selected point.
void DrawTopographyPointElevation(HDC dc, ObjectRecord* object, OutlinePoint* point);
void DrawFreehandRoofPointElevation(HDC dc, ObjectRecord* object, OutlinePoint* point);
void DrawRoofPointElevation(HDC dc, ObjectRecord* object, OutlinePoint* point);
void DrawPointDescentLabel(HDC dc, ObjectRecord* object, OutlinePoint* point);

// The live wall clearance dimensions: from the point on the segment A-B under (x, y) to the
// nearest wall on each side; erased by drawing them again.
void DrawWallPositionDimensionsOnCanvas(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, int32_t x, int32_t y);
void EraseWallPositionDimensionsOnCanvas();
// The ray from the foot point (x, z) across the segment, to the left (angle + 90 degrees) or the
// right: where it meets the nearest other wall (32000 points away when it meets none). Angles
// are radians. False without a wall, its points or an active design.
bool FindWallSideHit(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, const float* foot, float* outHit,
                     bool leftSide, float* outAngle, float segmentAngle);
// The two slots of the drawn live dimensions (start x, z, end x, z; -32000 when empty).
extern float WallPositionDimensionSlots[2][4];
// The wall search the live dimensions use (FindNearestWallSegment); tests may replace it.
extern float (*NearestWallSearch)(const float* start, float* end, LayerRecord* floor, const OutlinePoint* skipA,
                                  const OutlinePoint* skipB);

// The pending drag transform of the flags on a copy of an outline point, as the outline edges
// apply it (texts are neither skewed nor turned).
void ApplyOutlineDrag(OutlinePoint* point, const ObjectRecord* object, uint32_t flags,
                      const PlanDragTransform* drag);
// Outline edges, with the pending drag transform of an edit tool applied and curved spans
// sampled; the row edge joins corresponding points of two rows.
void DrawOutlineEdge(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                     const PlanDragTransform* drag);
void DrawOutlineRowEdge(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                        const PlanDragTransform* drag);
// The edges through `count` points (positions and curve handles) as DrawOutlineEdge draws an
// undragged outline's edges, in the pen selected, which is solid and thin: on screen each run of
// joined pieces is one polyline, printed or exported every piece goes as DrawOutlineEdge sends it.
void DrawOutlineChain(HDC dc, const float (*position)[3], const float (*inHandle)[3], const float (*outHandle)[3],
                      int32_t count);
// The screen pixels of one chain as DrawOutlineChain put them down (its polylines), with the
// numbers of the view they were projected in: the zoom, the view's turn and origin and the curve
// steps. Its owner keeps it beside the chain's points and forgets it when they change.
struct KeptChainPixels {
  std::array<uint32_t, 9> view{};
  bool valid = false;
  std::vector<POINT> points;
  std::vector<uint16_t> runEnds;  // where each polyline of `points` ends
  void Forget() {
    valid = false;
    points.clear();
    runEnds.clear();
  }
};
// DrawOutlineChain for a chain drawn paint after paint: on screen in a flat view, the pixels kept
// in `kept` are put down again while the view's numbers are those they were made in; otherwise
// the chain is drawn and, on screen in a flat view, its pixels kept for the next paint.
void DrawKeptOutlineChain(HDC dc, const float (*position)[3], const float (*inHandle)[3],
                          const float (*outHandle)[3], int32_t count, KeptChainPixels& kept);
// The pieces a curved edge of DrawOutlineEdge is drawn in: the curve-steps setting, halved while
// navigating, zoom-scaled and kept to 8..20.
int32_t OutlineEdgeCurveSteps();
