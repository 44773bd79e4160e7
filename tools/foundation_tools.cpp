// The foundation tools (the perimeter laid corner by corner, stiffener beams, piers,
// post-tension strands and slope arrows) and the HVAC pane's air duct, drawn as a beam is.
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/kind_conversion.h"
#include "core/records/layer.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_lines.h"
#include "tools/dimension_tools.h"
#include "tools/drag_tool.h"
#include "tools/outline_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_cleanup.h"
#include "tools/site_tools.h"
#include "tools/tool_handlers.h"
#include "tools/wall_placement.h"
#include "view3d/render_items.h"

#include <cmath>

namespace {

constexpr int32_t kFoundationPlan = 1;
constexpr int32_t kHvacPlan = 32;
constexpr float kPi = 3.14159265358979f;
constexpr float kDefaultFloorHeight = 96.0f;
constexpr ValuePair kNeutralPair = {100, 100};

// Null without an active design, so a tool that finds settings here may use ActiveDesign without a
// test of its own.
DesignSettings* Settings() { return ActiveDesign ? ActiveSettings() : nullptr; }

// Reads the design without a null test, so the caller must have got settings first. With no
// working floor the height is 96.
float FloorHeight(const DesignRecord* design) {
  return design->workingFloor ? design->workingFloor->floorHeight : kDefaultFloorHeight;
}

// P turned onto the nearest 15-degree direction from A at the same distance, unless Shift is held.
void StepUnlessShift(const float* a, float* x, float* z) {
  // The point is changed in place, so whatever the caller does afterwards, drawing or creating,
  // uses the stepped one. With bit 4 set the pointer's own point stays.
  if (!(PlanConstraintKeys & 4)) StepDirectionBy15(a[0], a[2], x, z);
}

// Both ends share one y, which keeps a preview level at the height its caller passes.
void Line(HDC dc, float x1, float y, float z1, float x2, float z2) { DrawProjectedLine(dc, x1, y, z1, x2, y, z2, false); }

// The point at `length` from (x, z) in the direction `angle`.
void Towards(float x, float z, float angle, float length, float* ox, float* oz) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  *ox = x + dx;
  *oz = z + dz;
}

// The band of half `half` plan points either side of A to P, in a pen of its own (XOR).
void Band(HDC dc, const float* a, float px, float pz, float half, int penStyle) {
  // The band follows the direction from A to P, and its corners lie a quarter turn to either side
  // of it. A half of 5 gives a band 10 wide.
  float length = 0;
  const float d = PolarFromPoints(a[0], a[2], px, pz, &length);
  float c[4][2];
  // The corners run round the band: A on one side, P on that side, P on the other, A on the other.
  // Another order would draw the diagonals in place of two sides.
  Towards(a[0], a[2], d + kPi / 2, half, &c[0][0], &c[0][1]);
  Towards(px, pz, d + kPi / 2, half, &c[1][0], &c[1][1]);
  Towards(px, pz, d - kPi / 2, half, &c[2][0], &c[2][1]);
  Towards(a[0], a[2], d - kPi / 2, half, &c[3][0], &c[3][1]);
  HPEN pen = CreatePen(penStyle, 1, RGB(255, 0, 0));
  // If no pen could be made, the band is drawn with the pen already in the device context.
  HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
  // The remainder by 4 joins corner 3 back to corner 0 and closes the band.
  for (int k = 0; k < 4; ++k) Line(dc, c[k][0], a[1], c[k][1], c[(k + 1) % 4][0], c[(k + 1) % 4][1]);
  // The old pen goes back first, because GDI must not be asked to delete a pen that is still
  // selected.
  if (old) SelectObject(dc, old);
  if (pen) DeleteObject(pen);
}

void LengthLabel(HDC dc, const float* a, float px, float pz, float offset) {
  // Plan points are x and z here, so the height of A is dropped. The same pair serves as both
  // segments of the call.
  const float from[2] = {a[0], a[2]}, to[2] = {px, pz};
  DrawMeasuredSegment(dc, from, to, from, to, true, offset, true, false, 0.0f, true, nullptr);
}

// The window point of a plan point.
void Window(float x, float y, float z, float* out) {
  // The projection works on a segment, so the point is passed as both ends and the second result
  // is thrown away.
  float x2 = x, y2 = y, z2 = z;
  ProjectSegmentToView(&x, &y, &z, &x2, &y2, &z2, 0);
  // The projected point comes back in x and z. Adding a half before the cut to an integer takes
  // 10.6 to 11 and 10.4 to 10.
  out[0] = float(int32_t(x + 0.5f));
  out[1] = float(int32_t(z + 0.5f));
}

// Draws the preview from A to P for the tool in hand. The object itself is made separately, so a
// size shown here has to come from the same setting as the one stored in MakeTwoPointObject.
void Feedback(int32_t tool, const DesignSettings* s, const float* a, float px, float pz) {
  PlanCanvasDC canvas;
  HDC dc = canvas.dc;
  if (!dc) return;
  if (tool == kToolFoundationBeam) {
    // The setting is a full width in the design's units. It is halved for each side of the centre
    // line and converted to plan points for drawing.
    Band(dc, a, px, pz, DesignToPlanPoints(s->beamWidth / 2.0f, s, 0), PS_DASH);
    Line(dc, a[0], a[1], a[2], px, pz);
    LengthLabel(dc, a, px, pz, 17.0f);
  } else if (tool == kToolHvacDuct) {
    // The first duct size is the one seen in plan; the second is stored with the object but has no
    // part in the preview.
    Band(dc, a, px, pz, DesignToPlanPoints(s->ductSize[0] / 2.0f, s, 0), PS_DOT);
    Line(dc, a[0], a[1], a[2], px, pz);
    float from[2];
    Window(a[0], a[1], a[2], from);
    // Marks stand at each quarter of the run and at P. On a duct from x 0 to x 100 they fall at
    // 25, 50, 75 and 100.
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
      float to[2];
      Window(a[0] + (px - a[0]) * f, a[1], a[2] + (pz - a[2]) * f, to);
      DrawDimensionEnds(dc, to, from, 4);
    }
    LengthLabel(dc, a, px, pz, 17.0f);
  } else if (tool == kToolFoundationTension) {
    float length = 0;
    // Measured from P back to A, because the cross tick belongs at A. A quarter turn either way at
    // 5 points makes a tick 10 long, centred on A.
    const float back = PolarFromPoints(px, pz, a[0], a[2], &length);
    float t1x = 0, t1z = 0, t2x = 0, t2z = 0;
    Towards(a[0], a[2], back + kPi / 2, 5.0f, &t1x, &t1z);
    Towards(a[0], a[2], back - kPi / 2, 5.0f, &t2x, &t2z);
    Line(dc, t1x, a[1], t1z, t2x, t2z);
    DrawBarbedArrow(dc, a, a[1], px, pz, 0.2617994f, 12.0f);
    LengthLabel(dc, a, px, pz, 5.0f);
  } else {
    // The slope tool comes here as the case left over, with an arrow and no length label.
    DrawBarbedArrow(dc, a, a[1], px, pz, 0.5235988f, 50.0f);
  }
}

// The two-point object of the tool on the working floor, from A to P at A's height.
void MakeTwoPointObject(int32_t tool, DesignRecord* design, const DesignSettings* s, const float* a, float px,
                        float pz) {
  // Without a working floor there is no list to put the object on. The caller still ends the drag.
  if (!design->workingFloor) return;
  // P takes the height of A, so the object is level wherever the pointer was snapped.
  const float positions[6] = {a[0], a[1], a[2], px, a[1], pz};
  const float zero[6] = {};
  ObjectRecord* o =
      CreatePolylineObject(positions, nullptr, zero, zero, nullptr, nullptr, 2, design->workingFloor, true);
  if (!o) return;
  // The foundation plan is the default for the four tools; the duct replaces it below.
  o->planCategories = kFoundationPlan;
  if (tool == kToolFoundationBeam) {
    o->kind = ObjectKind::FoundationBeam;
    // Sizes are stored in the design's units, without the conversion to plan points that the
    // preview needs.
    o->kindValues[2] = s->beamDepth;
    o->kindValues[3] = s->beamWidth;
  } else if (tool == kToolHvacDuct) {
    o->kind = ObjectKind::HvacDuct;
    o->planCategories = kHvacPlan;
    // Slot 2 holds the size that Feedback draws across the duct. Exchanging the two slots would
    // make the object disagree with its preview.
    o->kindValues[2] = s->ductSize[0];
    o->kindValues[3] = s->ductSize[1];
  } else if (tool == kToolFoundationTension) {
    o->kind = ObjectKind::PostTensionStrand;
  } else {
    o->kind = ObjectKind::FoundationSlope;
  }
  InvalidatePlanView();
}

// Shared by the four two-point tools and called for each phase of the drag. Every call steps the
// end point and draws the preview; phase 3 also creates the object and closes the drag.
void TwoPointTool(int32_t tool, float x, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = Settings();
  if (!s) return;
  const float* a = TheDragContext.anchorPoint;
  // Done before both the preview and the creation, so the object ends exactly where the preview
  // showed it.
  StepUnlessShift(a, &x, &z);
  Feedback(tool, s, a, x, z);
  if (phase != 3) return;
  // A press released without real movement has no direction or length, so it makes nothing and
  // goes back to the select tool.
  if (DragPassedThreshold()) MakeTwoPointObject(tool, design, s, a, x, z);
  else RevertToSelectTool(1);
  // Comes last because the anchor is still read through a pointer into the drag context while the
  // object is made.
  EndToolDrag();
}

// The perimeter's wall fields and point values.
bool MakePerimeterWall(ObjectRecord* w, bool insideLeft, const DesignRecord* design, const DesignSettings* s) {
  const float base = FloorHeight(design);
  w->kind = ObjectKind::Wall;
  w->subtype = kSubtypeExteriorWall;
  w->planCategories = kFoundationPlan;
  w->rows = 1;
  w->alignment = 0;
  w->width = s->wallThickness;
  w->penColour = s->wallColour;
  w->fillColour = s->wallColour;
  w->kindValues[0] = base;
  w->kindValues[1] = s->DefaultStudSpacing;
  w->kindValues[kWallAutoFlooringDepth] = s->readoutSystem == 3 ? 12.0f : 11.811024f;
  w->kindValues[kWallFootingWidth] = s->footingWidth;
  w->material1 = 1700;
  w->interiorFlag = 0;
  w->material2 = 2213;
  w->colour2 = kNoColour;
  w->valuePairs[0] = kNeutralPair;
  w->facingFlag = 0;
  for (OutlinePoint* p = w->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = 0;
    p->colourA = p->colourB = s->wallColour;
    p->flags = 0;
    SetWallStyle(p, 0);
    p->shortValues[0] = 1;
    // Records the same choice as the side slot below, so the two must change together.
    p->shortValues[1] = insideLeft ? 1 : 0;
    p->elevation = s->workingElevation;
    SetWallSegmentFloat(p, kWallBaseHeight, base);
    SetWallSegmentFloat(p, kWallPitchA, 10.0f);
    SetWallSegmentFloat(p, kWallPitchB, 10.0f);
    // The two further heights are proportions of the floor height: a base of 96 gives 120 here and
    // 168 on the next line.
    SetWallSegmentFloat(p, kWallHeightC, 1.25f * base);
    SetWallSegmentFloat(p, kWallHeightD, 1.75f * base);
    p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
    // Both slots are cleared before the allocation, so a failure leaves nulls in this point rather
    // than old pointers.
    p->sides[0] = p->sides[1] = nullptr;
    WallSideRecord* side = NewWallSide(3);
    if (!side) return false;
    // One side record is made for each point, on the inner face: slot 1 when the inside is on the
    // left, slot 0 otherwise.
    p->sides[insideLeft ? 1 : 0] = side;
  }
  return true;
}

constexpr const char* kPerimeterHelp =
    "The Foundation Perimeter tool is used to define the entire perimeter of a foundation plan.\n\nClick & "
    "Release the Left mouse button to define each corner of the perimeter.  Click & Release the Right mouse "
    "button after the final corner has been defined.\n\nThe closing wall will automatically be created from the "
    "final corner to the starting corner to close the perimeter.";

}  // namespace

// Lets the outline tool collect the corners, then turns the finished outline into an exterior
// wall. Calls made while the outline is still being drawn get null back and end early.
void FoundationPerimeterTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = Settings();
  if (!s) return;
  // A returned outline belongs to this function, which frees it on each path below.
  ObjectRecord* drawn = OutlineDrawingTool(windowX, windowY, x, y, z, phase, 0, 1, kSubtypeExteriorWall);
  if (!drawn) return;
  // Two corners enclose no area, so there is no inside towards which to offset the wall.
  if (drawn->pointCount < 3) {
    FreeObject(drawn);
    InvalidatePlanView();
    ShowToolInformation(kPerimeterHelp);
    return;
  }
  // The drawn corners are the perimeter's outer faces: the wall's centre line lies half its
  // thickness inside them.
  const bool insideLeft = OutlineInsideSide(drawn) == 1;
  ObjectRecord* wall = OffsetClosedOutline(drawn, s->wallThickness / 2.0f, insideLeft ? kSideLeft : kSideRight);
  // Freed before the result is tested, since neither outcome needs the drawn outline again.
  FreeObject(drawn);
  if (!wall) {
    InvalidatePlanView();
    return;
  }
  if (!MakePerimeterWall(wall, insideLeft, design, s)) {
    FreeObject(wall);
    InvalidatePlanView();
    return;
  }
  // The bounds and row values are worked out from the filled points before the wall is rebuilt,
  // and the 3D object follows the finished wall.
  ComputeOutlineBounds(wall);
  AssignRowValuesToPoints(wall);
  RebuildWall(wall);
  RebuildObject3D(wall);
  InvalidatePlanView();
}

// The window point and y are dropped, because TwoPointTool takes the height from the drag's
// anchor.
void StiffenerBeamTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  TwoPointTool(kToolFoundationBeam, x, z, phase);
}

void PostTensionStrandTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  TwoPointTool(kToolFoundationTension, x, z, phase);
}

// The slope has no branch of its own in the shared code: it is the final else there, so another id
// passed to TwoPointTool would also make a slope.
void FoundationSlopeTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  TwoPointTool(kToolFoundationSlope, x, z, phase);
}

void AirDuctTool(int32_t, int32_t, float x, float, float z, int16_t phase) { TwoPointTool(kToolHvacDuct, x, z, phase); }

namespace {
// Kept outside the tool because the press and the release arrive as separate calls.
uint8_t HeldBeforePier = 0;
}  // namespace

void FoundationPierTool(int32_t, int32_t, float, float, float, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = Settings();
  if (!s) return;
  // The snap mode chosen for the click lasts through the drag.
  if (phase == 1) {
    // Saved before it is overwritten, so the release can put back whatever the user had.
    HeldBeforePier = SnapModeSticky;
    SnapModeSticky = 1;
  }
  if (phase != 3) return;
  // Restored before ClearSnapMode, which therefore runs with the flag as it was before the press
  // and not with the forced 1.
  SnapModeSticky = HeldBeforePier;
  ClearSnapMode();
  // Half the diameter in plan points. The pier is a square about the release point: an r of 9 puts
  // its corners 9 away on each axis and makes it 18 across.
  const float r = DesignToPlanPoints(s->pierDiameter / 2.0f, s, 0);
  const float* u = TheDragContext.upPoint;
  const float positions[12] = {u[0] - r, u[1], u[2] - r, u[0] + r, u[1], u[2] - r,
                               u[0] + r, u[1], u[2] + r, u[0] - r, u[1], u[2] + r};
  const float zero[12] = {};
  if (design->workingFloor) {
    if (ObjectRecord* o =
            CreatePolylineObject(positions, nullptr, zero, zero, nullptr, nullptr, 4, design->workingFloor, true)) {
      o->kind = ObjectKind::FoundationPier;
      o->planCategories = kFoundationPlan;
      // The full diameter is stored, in the design's units, while r served only to place the
      // corners.
      o->kindValues[0] = s->pierDiameter;
      InvalidatePlanView();
    }
  }
  EndToolDrag();
}
