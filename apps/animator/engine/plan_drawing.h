// The animator's plan: the editor's paint, redraw and draw dispatcher under the animator's
// profile. Decks are filled but rooms are not, a redraw says "Press ESCAPE to cancel redraw" with
// the wait cursor, an animation path's overlays follow it, there is no trace image, minor grid,
// ruler or viewpoint marker, the scroll range covers the plan bounds exactly, topography is
// dotted and paths thin and black, print output is one thin black pen, floors and their cut-outs
// carry no edge dimensions and text hides with "Hide Text" unless it belongs to a group.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/program/profile/plan.h"
#include "platform/wintypes.h"

struct OutlinePoint;

struct LayerRecord;
struct ObjectRecord;
struct PlanDragTransform;
struct RGB16;

void RedrawPlanObjectsForDadaraza(HDC dc, LayerRecord* firstFloor, const RECT* clip, uint32_t flags,
                                  const PlanDragTransform* drag);
bool DrawPlanLayerForDadaraza(HDC dc, LayerRecord* floor, const RECT* clip, uint32_t flags,
                              const PlanDragTransform* drag);
void PaintPlanRectForDadaraza(const RECT* rect, uint32_t flags);
void PaintPlanViewForDadaraza(HDC dc, const RECT* rect, uint32_t flags);
void DrawPlanGridLinesForDadaraza(HDC dc, float sx, float sz, float px, float pz, const float* bounds, bool useColour,
                                  const float* reference);
void SyncPlanScrollBarsForAddOns(HWND horizontalBar, HWND verticalBar);
void DrawPlanObjectForDadaraza(HDC dc, ObjectRecord* object, const RECT* clip, uint32_t flags,
                               const PlanDragTransform* drag);
// The draw filter: every object under the draw-all flag, the selected ones under the
// selected-only flag (a selected part, HasSelectedPart); never a null object.
bool ShouldDrawSelected(const ObjectRecord* object, uint32_t flags);
// The object's outermost group is a group object (a free object is its own, and gives false).
bool IsInGroupObject(const ObjectRecord* object);
// The handle of one selected point drawn or erased in the plan canvas (self-inverting): the
// round marker under the point-marker tool, else the navy marker and the point's label by its
// owner's kind. The flag, whether the point is not a text's, does not change the drawing.
void ToggleOutlinePointHandleForDadaraza(OutlinePoint* point, bool notText);
// The navy handle marker at the design point, in the raster mode the caller set: a circle of 4
// pixels while the key points are shown, else a square reaching 4 pixels.
void DrawHandleMarkerForAddOns(HDC dc, float x, float y, float z);
bool IsObjectShownForDadaraza(const ObjectRecord* object, uint32_t visiblePlans);
// 0 (and the default colour) without a design, settings, object or result.
int GetObjectPenColorForAddOns(const ObjectRecord* object, RGB16* out);

// The animator's dimension line of its dimension objects, edge dimensions and drags: drawn
// whatever the design's dimension display says, its extension lines crossing the anchor points,
// the dimension line at `offset` from the anchor segment on the side by `side`; as feedback an XOR
// blue line in two pieces around a yellow length (DrawFeedbackLengthLabelForDadaraza). Points are
// plan (x, z) pairs; the measured segment gives the direction and whether the segment is too short
// for more than its label.
void DrawMeasuredSegmentForAddOns(HDC dc, const float* measuredStart, const float* measuredEnd,
                                  const float* anchorStart, const float* anchorEnd, bool side, float offset,
                                  bool feedback, bool singleEnd, float extensionStart, bool labelOnly,
                                  const char* suffix);
// The XOR length of a feedback dimension line between its two ends (window units), centred in a
// gap of the line (the line's two pieces too unless labelOnly), upright whichever way the line
// runs, its font growing with the zoom; false when nothing was drawn.
bool DrawFeedbackLengthLabelForDadaraza(HDC dc, const float* a, const float* b, bool labelOnly);

// The animator's fixed length of its symbols' size labels, the length taken as inches: whole
// inches with an inch mark under the English readout, else metres with two decimals and "m.".
void FormatSymbolLengthForDadaraza(float inches, char* out, size_t size);
// A wall fixture's plan symbol (a tub, spa tub or shower with its size and name, any other
// subtype its template alone), its size written in the fixed lengths above.
void DrawWallFixtureSymbolForDadaraza(HDC dc, ObjectRecord* object, const RECT* clip, uint32_t flags,
                                      const PlanDragTransform* drag, int32_t kind);
// A pier's plan symbol: its circle on the square around its centre (the pier's own outline is
// left as it is) and its diameter in the fixed lengths beside it, further off under the metric
// readout, whose text is longer.
void DrawPierSymbolForDadaraza(HDC dc, ObjectRecord* pier);

// The animator's lengths of its point labels (design units): feet and whole inches (`7"`,
// `2'-7"`, a minus before the first number) under the English readout, metres with two decimals
// and " m." under the metric one, the bare value with " m." under any other. A roof's ridge height
// (plan points) the same, but its half inches go up and down by turns: up when the shared tie flag
// is set (which clears it; the animator's dimension drawers set it before they draw), else down
// (which sets it).
void FormatPointLengthForDadaraza(float designLength, char* out, size_t size);
void FormatRidgeHeightForDadaraza(float planPoints, char* out, size_t size);
extern uint8_t FeetInchTieFlag;
// The profile's step before each dimension line: the next half inch of a ridge height goes up.
void TurnHalfInchesUp();
// A door's gap over its wall, its leaf or panels and, for the swinging styles but a custom door
// (512), its swing arc; a window's gap and glazing in the plan view.
void DrawDoorSymbolForDadaraza(HDC dc, ObjectRecord* door, const RECT* clip, uint32_t flags,
                               const PlanDragTransform* drag);
void DrawWindowSymbolForDadaraza(HDC dc, ObjectRecord* window, const RECT* clip, uint32_t flags,
                                 const PlanDragTransform* drag);
// A sprinkler's radius with " R" and its spray angle, "90\xBA Sprinkler"; a wall accessory's open
// box half its depth from the wall face.
void DrawSprinklerLabelForDadaraza(HDC dc, ObjectRecord* sprinkler);
void DrawWallAccessorySymbolForDadaraza(HDC dc, ObjectRecord* accessory, const RECT* clip, uint32_t flags,
                                        const PlanDragTransform* drag, int32_t subtype);
// The point labels: a freehand roof point's elevation, a roof point's (the roof's elevation),
// both "Elev: " and a length; a topography line's "Ascend: " or "Descend: " and its value.
void DrawElevationLabelForAddOns(HDC dc, ObjectRecord* roof, OutlinePoint* point);
void DrawRoofElevationLabelForDadaraza(HDC dc, ObjectRecord* roof, OutlinePoint* point);
void DrawAscendDescendLabel(HDC dc, ObjectRecord* topography, OutlinePoint* point);
// A roof plane's plan symbol, its ridge height in the animator's length.
void DrawRoofSymbolForDadaraza(HDC dc, ObjectRecord* roof, const RECT* clip, uint32_t flags,
                               const PlanDragTransform* drag);

// An object's outline filled as one polygon (its first row, curves as chords); a deck's with its
// curved edges sampled; a wall's generated segment filled in the plan pen colour with its edges'
// dimensions; one edge's length label or dimension; a plan shape; an outline edge and the edge
// joining two rows, with a drag's pending transform. The objects are left as they were.
void FillObjectPolygonForDadaraza(HDC dc, ObjectRecord* object, int penStyle, int penWidth, const RGB16* pen,
                                  const RGB16* fill, int fillMode);
void FillDeckPolygonForDadaraza(HDC dc, ObjectRecord* deck, int penStyle, int penWidth, const RGB16* pen,
                                const RGB16* fill, int fillMode);
void DrawWallSegmentForDadaraza(HDC dc, ObjectRecord* segment, ObjectRecord* wall);
void DrawEdgeDimensionForDadaraza(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, bool side);
void FillPlanPolygonObjectForDadaraza(HDC dc, ObjectRecord* shape, const RECT* clip, uint32_t flags,
                                      const PlanDragTransform* drag);
// One edge of a filled shape, as the fill above draws each of them.
void DrawPolygonObjectEdgeForDadaraza(HDC dc, ObjectRecord* shape, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                                      const PlanDragTransform* drag);
void DrawOutlineEdgeForDadaraza(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                                const PlanDragTransform* drag);
void DrawOutlineRowEdgeForDadaraza(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                                   const PlanDragTransform* drag);

// A plant's star in its circle and a strand's tick, line and arrow, as the editor draws them.
void DrawPlantSymbolForDadaraza(HDC dc, ObjectRecord* plant, const RECT* clip, uint32_t flags,
                                const PlanDragTransform* drag);
void DrawStrandSymbolForDadaraza(HDC dc, ObjectRecord* strand);

// The beam, duct, staircase and roof-plane pitch symbols and the pitch arrow of the roof labels,
// their labels in fixed forms: a beam's `L, 6"W, 10"D` (`L, 0.15 m.W, 0.25 m.D`), a duct's `8x12`
// (`0.20m.x0.30m.`), a staircase's `36"W` and `15R x 10.50"T` (`0.91 m.W`, `15R x 0.27 m.T`), a
// pitch's whole rise over 12 under both readouts.
void DrawBeamSymbolForDadaraza(HDC dc, ObjectRecord* beam);
void DrawDuctSymbolForDadaraza(HDC dc, ObjectRecord* duct);
void DrawStairLabelsForDadaraza(HDC dc, ObjectRecord* stair);
void DrawRoofPitchSymbolForDadaraza(HDC dc, ObjectRecord* plane);
void DrawPitchArrowForDadaraza(HDC dc, ObjectRecord* object, float tailX, float tailZ, float tipX, float tipZ);

// A custom ceiling's plan symbols: the dome's dotted outline, its curve and "Dome Ceiling"; the
// ridge and hipped ceilings' outline, hips and ridge, without the ridge's dimension or the pitch
// arrows.
void DrawDomeCeilingSymbolForDadaraza(HDC dc, ObjectRecord* ceiling, const RECT* clip, uint32_t flags,
                                      const PlanDragTransform* drag);
void DrawRidgeCeilingSymbolForDadaraza(HDC dc, ObjectRecord* ceiling, const RECT* clip, uint32_t flags,
                                       const PlanDragTransform* drag);

// The profile's step after an object of a floor is drawn: a path's overlays.
void AfterPlanObjectDrawnForDadaraza(HDC dc, ObjectRecord* object);

// The pens that replace the editor's: topography dotted, paths thin and black, floor cut-outs
// dotted only under decks.
const PlanProfile::PlanPenRow* DadarazaPlanPenRows(size_t* count);
