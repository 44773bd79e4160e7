/*
 * Draws the animator's plan view with the editor's plan routines and formats the lengths written
 * on it. The drawing entries mostly forward their arguments, either through AsAnimatorCall or with
 * an AsAnimator object held for the length of the call. The code of its own is the pen table, the
 * fallback pen colour, the hook that adds animation paths after an object is drawn, and the three
 * length formatters. The formatters take the readout system from the active design's settings, and
 * ridge heights also depend on FeetInchTieFlag, which carries over from one label to the next.
 */
#include "apps/animator/engine/plan_drawing.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/engine/path_drawing.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/appearance/object_pen_colour.h"
#include "core/records/object_visibility.h"
#include "core/records/design.h"
#include "core/text/units.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "plan/plan_paint.h"
#include "plan/plan_redraw.h"
#include "plan/plan_symbols.h"
#include "plan/plan_view.h"
#include "plan/selection_marks.h"
#include "core/records/group.h"
#include "platform/gdi/gdi.h"

#include <cmath>
#include <cstdio>

namespace {

// FloorCutout has two rows, dotted for 51 and solid for -1. The 51 row stands first, so a search
// from the front meets it before the general one; keep that order when adding rows.
constexpr PlanProfile::PlanPenRow kPens[] = {
    {ObjectKind::Topography, -1, PS_DOT, 0, false},
    {ObjectKind::AnimationPath, -1, PS_SOLID, 0, true},
    {ObjectKind::FloorCutout, 51, PS_DOT, 0, false},
    {ObjectKind::FloorCutout, -1, PS_SOLID, 0, false},
};

}  // namespace

// The count must not be null, as it is written without a check. The rows are static: the pointer
// stays valid for the whole run and is not the caller's to free. The count comes from the array
// itself, so a new row needs no change here.
const PlanProfile::PlanPenRow* DadarazaPlanPenRows(size_t* count) {
  *count = sizeof kPens / sizeof kPens[0];
  return kPens;
}

void RedrawPlanObjectsForDadaraza(HDC dc, LayerRecord* firstFloor, const RECT* clip, uint32_t flags,
                                  const PlanDragTransform* drag) {
  // The object needs a name: it then lives to the closing brace and covers the call below, while
  // an unnamed temporary would be gone before the drawing began. The same holds for the other
  // entries written this way.
  AsAnimator animator;
  RedrawPlanObjects(dc, firstFloor, clip, flags, drag);
}

bool DrawPlanLayerForDadaraza(HDC dc, LayerRecord* floor, const RECT* clip, uint32_t flags,
                              const PlanDragTransform* drag) {
  AsAnimator animator;
  // The result is worked out while the AsAnimator object still lives; it is destroyed only after
  // that.
  return DrawPlanLayer(dc, floor, clip, flags, drag);
}

void PaintPlanRectForDadaraza(const RECT* rect, uint32_t flags) {
  AsAnimator animator;
  PaintPlanRect(rect, flags);
}

void PaintPlanViewForDadaraza(HDC dc, const RECT* rect, uint32_t flags) {
  AsAnimator animator;
  PaintPlanView(dc, rect, flags);
}

void DrawPlanGridLinesForDadaraza(HDC dc, float sx, float sz, float px, float pz, const float* bounds, bool useColour,
                                  const float* reference) {
  AsAnimator animator;
  // The last argument is fixed at false here, so callers of this entry have no say in it.
  DrawPlanGridLines(dc, sx, sz, px, pz, bounds, useColour, reference, false);
}

void SyncPlanScrollBarsForAddOns(HWND horizontalBar, HWND verticalBar) {
  AsAnimator animator;
  SyncPlanScrollBars(horizontalBar, verticalBar);
}

void DrawPlanObjectForDadaraza(HDC dc, ObjectRecord* object, const RECT* clip, uint32_t flags,
                               const PlanDragTransform* drag) {
  AsAnimator animator;
  DrawPlanObject(dc, object, clip, flags, drag);
}

// Freehand roofs and other roofs have separate label routines with the same parameters. The
// compiler won't notice if this entry and the next are swapped.
void DrawElevationLabelForAddOns(HDC dc, ObjectRecord* roof, OutlinePoint* point) {
  AsAnimatorCall(DrawFreehandRoofPointElevation, dc, roof, point);
}
void DrawRoofElevationLabelForDadaraza(HDC dc, ObjectRecord* roof, OutlinePoint* point) {
  AsAnimatorCall(DrawRoofPointElevation, dc, roof, point);
}
void DrawAscendDescendLabel(HDC dc, ObjectRecord* topography, OutlinePoint* point) {
  AsAnimatorCall(DrawTopographyPointElevation, dc, topography, point);
}
void DrawRoofSymbolForDadaraza(HDC dc, ObjectRecord* roof, const RECT* clip, uint32_t flags,
                               const PlanDragTransform* drag) {
  AsAnimatorCall(DrawRoofSymbol, dc, roof, clip, flags, drag);
}

// Makes the next half inch in FormatRidgeHeightForDadaraza go up. Without this call the rounding
// of a label would hang on how many ties were formatted before it. The setting lasts for one tie
// only, since that tie turns the flag over.
void TurnHalfInchesUp() { FeetInchTieFlag = 1; }

// The opening and fixture symbols.
void DrawDoorSymbolForDadaraza(HDC dc, ObjectRecord* door, const RECT* clip, uint32_t flags,
                               const PlanDragTransform* drag) {
  AsAnimatorCall(DrawDoorSymbol, dc, door, clip, flags, drag);
}
void DrawSprinklerLabelForDadaraza(HDC dc, ObjectRecord* sprinkler) { AsAnimatorCall(DrawSprinklerLabel, dc, sprinkler); }
void DrawWindowSymbolForDadaraza(HDC dc, ObjectRecord* window, const RECT* clip, uint32_t flags,
                                 const PlanDragTransform* drag) {
  AsAnimatorCall(DrawWindowSymbol, dc, window, clip, flags, drag);
}
void DrawWallAccessorySymbolForDadaraza(HDC dc, ObjectRecord* accessory, const RECT* clip, uint32_t flags,
                                        const PlanDragTransform* drag, int32_t subtype) {
  // The subtype is passed beside the object, so the caller chooses it and this entry doesn't look
  // it up.
  AsAnimatorCall(DrawWallAccessorySymbol, dc, accessory, clip, flags, drag, subtype);
}

// Polygon fills, wall segments, edge dimensions and outline edges: the editor's, whose DXF hooks
// never run here (the animator exports no DXF) and which leave the object as it was (a deck's
// curves are sampled into the fill, not into the deck).
void FillObjectPolygonForDadaraza(HDC dc, ObjectRecord* object, int penStyle, int penWidth, const RGB16* pen,
                                  const RGB16* fill, int fillMode) {
  AsAnimatorCall(FillObjectPolygon, dc, object, penStyle, penWidth, pen, fill, fillMode);
}
// Both records have the same type, so the order matters and isn't checked by the compiler: the
// segment first, then the wall.
void DrawWallSegmentForDadaraza(HDC dc, ObjectRecord* segment, ObjectRecord* wall) {
  AsAnimatorCall(DrawWallBodyAndDimensions, dc, segment, wall);
}
void FillDeckPolygonForDadaraza(HDC dc, ObjectRecord* deck, int penStyle, int penWidth, const RGB16* pen,
                                const RGB16* fill, int fillMode) {
  AsAnimatorCall(FillCurvedObjectPolygon, dc, deck, penStyle, penWidth, pen, fill, fillMode);
}
void DrawEdgeDimensionForDadaraza(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, bool side) {
  AsAnimatorCall(DrawObjectEdgeDimension, dc, object, a, b, side);
}
void FillPlanPolygonObjectForDadaraza(HDC dc, ObjectRecord* shape, const RECT* clip, uint32_t flags,
                                      const PlanDragTransform* drag) {
  AsAnimatorCall(FillPlanPolygonObject, dc, shape, clip, flags, drag);
}
// The edge runs from a to b, and both points are handed on as the caller's own records, not as
// copies.
void DrawPolygonObjectEdgeForDadaraza(HDC dc, ObjectRecord* shape, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                                      const PlanDragTransform* drag) {
  AsAnimatorCall(DrawPolygonFillEdge, dc, shape, a, b, flags, drag);
}
void DrawOutlineEdgeForDadaraza(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                                const PlanDragTransform* drag) {
  AsAnimatorCall(DrawOutlineEdge, dc, object, a, b, flags, drag);
}
// Takes the same arguments as DrawOutlineEdgeForDadaraza but reaches a different routine, so a
// mix-up of the two would still compile.
void DrawOutlineRowEdgeForDadaraza(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                                   const PlanDragTransform* drag) {
  AsAnimatorCall(DrawOutlineRowEdge, dc, object, a, b, flags, drag);
}

// The landscape and foundation symbols, as the editor draws them.
void DrawPlantSymbolForDadaraza(HDC dc, ObjectRecord* plant, const RECT* clip, uint32_t flags,
                                const PlanDragTransform* drag) {
  AsAnimatorCall(DrawPlantSymbol, dc, plant, clip, flags, drag);
}
void DrawStrandSymbolForDadaraza(HDC dc, ObjectRecord* strand) { AsAnimatorCall(DrawStrandSymbol, dc, strand); }

// The structure symbols, their labels in the fixed forms.
void DrawBeamSymbolForDadaraza(HDC dc, ObjectRecord* beam) { AsAnimatorCall(DrawBeamSymbol, dc, beam); }
void DrawDuctSymbolForDadaraza(HDC dc, ObjectRecord* duct) { AsAnimatorCall(DrawDuctSymbol, dc, duct); }
// Goes to the routine for the staircase symbol, not to one for labels alone.
void DrawStairLabelsForDadaraza(HDC dc, ObjectRecord* stair) { AsAnimatorCall(DrawStaircaseSymbol, dc, stair); }
void DrawRoofPitchSymbolForDadaraza(HDC dc, ObjectRecord* plane) { AsAnimatorCall(DrawRoofPlanePitchSymbol, dc, plane); }
void DrawPitchArrowForDadaraza(HDC dc, ObjectRecord* object, float tailX, float tailZ, float tipX, float tipZ) {
  AsAnimatorCall(DrawPitchArrowSymbol, dc, object, tailX, tailZ, tipX, tipZ);
}

void DrawDomeCeilingSymbolForDadaraza(HDC dc, ObjectRecord* ceiling, const RECT* clip, uint32_t flags,
                                      const PlanDragTransform* drag) {
  AsAnimatorCall(DrawDomeCeilingSymbol, dc, ceiling, clip, flags, drag);
}
void DrawRidgeCeilingSymbolForDadaraza(HDC dc, ObjectRecord* ceiling, const RECT* clip, uint32_t flags,
                                       const PlanDragTransform* drag) {
  AsAnimatorCall(DrawRidgeCeilingSymbol, dc, ceiling, clip, flags, drag);
}

// Asks the shared test directly, without an AsAnimator object, so it answers under whichever
// profile is in force at the time.
bool IsObjectShownForDadaraza(const ObjectRecord* object, uint32_t visiblePlans) {
  return IsObjectShown(object, visiblePlans);
}

// Returns 1 when the colour was looked up for the object and 0 when it was not. On 0 with a
// non-null out, the caller still has the fallback colour to draw with.
int GetObjectPenColorForAddOns(const ObjectRecord* object, RGB16* out) {
  if (!out) return 0;
  *out = RGB16{0, 0x4040, 0x8888};
  // The fallback is already written at this point, so leaving early doesn't hand back an unset
  // colour. The lookup below is reached only with an object and a design that has settings.
  if (!object || !ActiveDesign || !ActiveDesign->settings) return 0;
  GetObjectPenColor(object, out);
  return 1;
}

// Adds the path drawing for animation paths and does nothing for other kinds or a null object. It
// works on the DC it is given and sets up no profile itself.
void AfterPlanObjectDrawnForDadaraza(HDC dc, ObjectRecord* object) {
  if (object && object->kind == ObjectKind::AnimationPath) DrawAnimationPaths(dc, object);
}

bool ShouldDrawSelected(const ObjectRecord* object, uint32_t flags) {
  AsAnimator animator;
  return ShouldDrawObject(object, flags);
}

bool IsInGroupObject(const ObjectRecord* object) {
  // The cast is there because FindOutermostGroup takes a non-const pointer; nothing is written
  // through it here. A null object gives a null outer and so the answer false.
  const ObjectRecord* outer = object ? FindOutermostGroup(const_cast<ObjectRecord*>(object)) : nullptr;
  // Finding an outermost object isn't enough: it must itself be of kind Group, or the answer is
  // false.
  return outer && outer->kind == ObjectKind::Group;
}

void ToggleOutlinePointHandleForDadaraza(OutlinePoint* point, bool) {
  AsAnimator animator;
  ToggleHandleOnCanvas(point);
}

void DrawHandleMarkerForAddOns(HDC dc, float x, float y, float z) {
  AsAnimator animator;
  DrawHandleMarker(dc, x, y, z);
}

void DrawMeasuredSegmentForAddOns(HDC dc, const float* measuredStart, const float* measuredEnd,
                                  const float* anchorStart, const float* anchorEnd, bool side, float offset,
                                  bool feedback, bool singleEnd, float extensionStart, bool labelOnly,
                                  const char* suffix) {
  AsAnimator animator;
  DrawDimensionLineFeedback(dc, measuredStart, measuredEnd, anchorStart, anchorEnd, side, offset, feedback, singleEnd,
                            extensionStart, labelOnly, suffix);
}

bool DrawFeedbackLengthLabelForDadaraza(HDC dc, const float* a, const float* b, bool labelOnly) {
  AsAnimator animator;
  return DrawDimensionLabelFeedback(dc, a, b, labelOnly);
}

// Says which way the next half inch goes in FormatRidgeHeightForDadaraza: 0 down, anything else
// up. It is one flag for the whole program, not one for each label, so the order in which labels
// are formatted affects their text.
uint8_t FeetInchTieFlag = 0;

namespace {

// Feet and whole inches: `7"`, `2'-7"`, with the sign before the first number written.
void FeetAndInches(long feet, long inches, bool negative, char* out, size_t size) {
  // Rounding can bring the inches to 12, which is carried into the feet: 23.6 inches arrive as 1
  // foot 12 and are written 2'-0". One carry is enough, because the callers split off the whole
  // feet before they round.
  if (inches >= 12) ++feet, inches = 0;
  // A value that rounds to nothing gets no sign, so -0.3 inches reads 0" and not -0".
  const char* sign = negative && (feet != 0 || inches != 0) ? "-" : "";
  if (feet != 0) std::snprintf(out, size, "%s%ld'-%ld\"", sign, feet, inches);
  else std::snprintf(out, size, "%s%ld\"", sign, inches);
}

}  // namespace

// Writes a signed length in the design's readout system. A null or zero-sized buffer is left
// alone, and otherwise some text is written, with or without an active design.
void FormatPointLengthForDadaraza(float designLength, char* out, size_t size) {
  if (!out || size == 0) return;
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  const int16_t readout = s ? s->readoutSystem : kReadoutEnglish;
  // Feet and inches need the settings for their conversion. Without a design the readout defaults
  // to English, but this test then fails and the last branch prints the number unconverted.
  if (readout == kReadoutEnglish && s) {
    // The split works on the absolute value, so that lengths of either sign round alike, and the
    // sign is passed on separately: -31.5 inches become 2 feet 8 and are written -2'-8".
    const double i = ConvertDesignUnitsToInches(std::fabs(designLength), s);
    const long feet = long(std::trunc(i / 12.0));
    // Adding 0.5 before the cut rounds to the nearest inch, with a half going up each time.
    // FeetInchTieFlag plays no part here, unlike in the ridge heights.
    const long inches = long(std::trunc((i / 12.0 - double(feet)) * 12.0 + 0.5));
    FeetAndInches(feet, inches, designLength < 0, out, size);
  } else if (readout == kReadoutMetric) {
    std::snprintf(out, size, "%0.2f m.", double(InchesToMetres(designLength)));
  } else {
    std::snprintf(out, size, "%0.2f m.", double(designLength));
  }
}

// Writes a ridge height given in plan points, converting it to design units first. Readouts other
// than English are written in metres with two decimals.
void FormatRidgeHeightForDadaraza(float planPoints, char* out, size_t size) {
  if (!out || size == 0) return;
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  // With no settings there is no scale to convert by, and the buffer keeps what it held. A caller
  // that prints it regardless must fill it beforehand.
  if (!s) return;
  const float design = PlanPointsToDesign(planPoints, s, 0);
  if (s->readoutSystem != kReadoutEnglish) {
    std::snprintf(out, size, "%0.2f m.", double(InchesToMetres(design)));
    return;
  }
  const double i = ConvertDesignUnitsToInches(design, s);
  const long feet = long(std::trunc(i / 12.0));
  const double x = i - 12.0 * double(feet);
  long whole = long(std::trunc(x));
  // The part of an inch left over decides the rounding. A height of 31.5 inches gives 2 feet, x
  // 7.5, whole 7 and a fraction of 0.5.
  const double fraction = x - double(whole);
  bool up = fraction > 0.51;
  // A band and not an exact 0.5, because the conversions leave small errors in the fraction. Above
  // the band the inch goes up and below it down, and in both cases the flag stays as it is.
  if (fraction >= 0.49 && fraction <= 0.51) {
    // A half inch goes up and down by turns, the dimension drawers putting the turn to up.
    up = FeetInchTieFlag != 0;
    // Turning the flag over makes ties alternate: with the flag at 1, 31.5 inches first read 2'-8"
    // and, formatted again, 2'-7".
    FeetInchTieFlag = up ? 0 : 1;
  }
  // This may give 12 inches, as for a remainder of 11.6; FeetAndInches turns that into a further
  // foot.
  if (up) ++whole;
  FeetAndInches(feet, whole, false, out, size);
}

// Writes inches alone, without splitting off feet: 31 inches read 31" and not 2'-7". Without
// settings it falls to metres, whereas the ridge heights then write nothing. The metre form has no
// space before the unit, unlike the other two formatters.
void FormatSymbolLengthForDadaraza(float inches, char* out, size_t size) {
  if (!out || size == 0) return;
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (s && s->readoutSystem == kReadoutEnglish) std::snprintf(out, size, "%0.0f\"", double(inches));
  else std::snprintf(out, size, "%0.2fm.", double(InchesToMetres(inches)));
}

// The kind is handed on as the caller gives it and is not compared with the object's own.
void DrawWallFixtureSymbolForDadaraza(HDC dc, ObjectRecord* object, const RECT* clip, uint32_t flags,
                                      const PlanDragTransform* drag, int32_t kind) {
  AsAnimator animator;
  DrawWallFixtureSymbol(dc, object, clip, flags, drag, kind);
}

void DrawPierSymbolForDadaraza(HDC dc, ObjectRecord* pier) {
  AsAnimator animator;
  DrawPierSymbol(dc, pier);
}
