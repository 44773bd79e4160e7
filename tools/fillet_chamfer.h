// Rounding and cutting one corner of an outline: the fillet (an arc tangent to both edges), the
// inverted fillet (an arc centred on the corner) and the chamfer (a straight cut). The plan
// tools drive them by a drag from a selected corner point; the fillet and chamfer dialogs call
// them with a typed size.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;

// Outline point kinds of these tools: points they add, and the temporary points of a fillet
// drag that are removed when it ends.
inline constexpr int16_t kCornerToolPoint = 1;
inline constexpr int16_t kFilletHolderPoint = 2;
inline constexpr int16_t kTemporaryPoint = 4;

// Set at the press when the corner's two edges run in the same direction; the drag then does
// nothing.
extern uint8_t FilletSkipped;

// The fillet routine, driven by phases like a tool: phase 1 checks the corner (the messages are
// shown then only) and prepares it, phase 2 shows the arc for the pointer, phase 3 applies it.
// Without radiusGiven the pointer's plan distance from the corner is the distance from the
// corner to the arc's centre; with it, the radius itself. The object and corner come from
// `drag` (its firstPoint may be replaced in phase 1 and must be passed unchanged later). The
// unnamed values are not read. A fillet that does not fit between the corner's neighbours is
// made smaller until it does; when nothing fits the outline is left as it was and the gesture
// counts as not applied (FilletApplied clear).
void ApplyFilletToCorner(float pointerX, float pointerZ, int16_t phase, float, float, float, float,
                         ToolDragState* drag, uint8_t keys, uint8_t radiusGiven);

// The chamfer routine, phases as above: the pointer's distance from the corner is the cut
// distance along each edge.
void ChamferCornerByDrag(float pointerX, float pointerZ, int16_t phase, float, float, float, float,
                         ToolDragState* drag, uint8_t keys);

// Cuts the corner c between its neighbours a and b at `distance` plan units along both edges
// (reduced in steps of 0.01 until it fits). Nothing when a point is missing, the distance is 0
// or no distance fits. True when the outline changed.
bool ApplyChamferToCorner(ObjectRecord* object, OutlinePoint* c, OutlinePoint* a, OutlinePoint* b, float distance);

// The fillet geometry of corner c (previous a, next b) for the value x (the centre distance, or
// the radius with radiusGiven): moves the corner, middle, end and centre-holder points (any may
// be null) and returns the radius, 0 when nothing fits. With a DC the feedback is drawn.
float ComputeFilletGeometry(HDC dc, const float* c, const float* a, const float* b, float x, bool radiusGiven,
                            OutlinePoint* centreHolder, OutlinePoint* corner, OutlinePoint* middle, OutlinePoint* end);
// The same for the arc centred on c of radius x.
float ComputeInvertedFilletGeometry(HDC dc, const float* c, const float* a, const float* b, float x,
                                    OutlinePoint* centreHolder, OutlinePoint* corner, OutlinePoint* middle,
                                    OutlinePoint* end);
// The "Radius: ..." label when the diameter exceeds 10 plan units, then the shorter arc from t1
// to t2 about the centre, in exclusive-or.
void DrawFilletFeedback(HDC dc, const float* corner, float radius, const float* centre, const float* t1,
                        const float* t2);
void DrawFilletArc(HDC dc, float radius, const float* centre, const float* t1, const float* t2);
// Writes the handles that make corner -> middle -> end two circular arcs about the centre.
void SetFilletArcHandles(float radius, OutlinePoint* centreHolder, OutlinePoint* cornerHolder, OutlinePoint* corner,
                         OutlinePoint* middle, OutlinePoint* end);
void SetInvertedFilletArcHandles(float radius, OutlinePoint* centreHolder, OutlinePoint* cornerHolder,
                                 OutlinePoint* corner, OutlinePoint* middle, OutlinePoint* end);
// The chamfer's feedback: the cut and its measured lengths for the largest distance up to x
// that fits; returns the cut's length, 0 when none fits.
float DrawChamferFeedback(HDC dc, const float* c, const float* a, const float* b, float x);
