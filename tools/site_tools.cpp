// The site and landscape tools: the property line, ground fill regions and round fills,
// pathways, edging, fences and their gates, topography areas, the slope lot and slope lot
// sections. Every object they make lies in the landscape plan.
#include "builders/structure_builders.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/program/command_ids.h"
#include "core/geometry/curve_rows.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/tool_ids.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/kinds/polygon_factory.h"
#include "core/appearance/texture_table.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/ui/cursor.h"
#include "services/view3d_window.h"
#include "tools/drag_tool.h"
#include "tools/outline_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/site_tools.h"
#include "tools/tool_handlers.h"
#include "tools/dimension_tools.h"
#include "tools/wall_placement.h"
#include "tools/wall_slide.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

// Takes the phases of a mouse gesture and, once a shape is complete, writes the design's current
// settings into the new record before its parts and 3D model are built. The outline tools pass the
// gesture to a shared drawing routine and do nothing more until it returns an object. Both slope
// tools run through one routine that draws an arrow on each call and stores a two-point line at
// phase 3. The gate tool makes no object of its own: it splits a section of an existing fence with
// two new points, all within phase 1. The anchor of the drag, the press's hit and the active
// design are shared globals.
constexpr int32_t kLandscapePlan = 128;
constexpr ValuePair kNeutralPair = {100, 100};
constexpr int16_t kPlanOrientation = 2;
constexpr int16_t kGateStartPoint = 6;
constexpr int16_t kOrnamentalIronFence = 704;
constexpr float kBarbTurn = 0.5235988f;  // 30 degrees
constexpr float kPi = 3.14159265358979f;

// ActiveDesign is tested before ActiveSettings is called; the tools here return on null before
// they read any setting.
DesignSettings* Settings() { return ActiveDesign ? ActiveSettings() : nullptr; }

// Every point's materials A and B, no colours, neutral pairs; its y moved by `lift`.
void PointLooks(ObjectRecord* o, int32_t material, float lift) {
  // The lift is added to y, so a second call on the same object would move it again. For outlines
  // drawn at y 0 the property line ends at 1, a fill region at 2 and a round fill at 3, which
  // keeps overlapping ones out of one plane.
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = material;
    p->colourA = p->colourB = kNoColour;
    p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
    p->position[1] += lift;
  }
}

// Reads the points' positions, so it has to run after PointLooks has moved them; otherwise the
// bounds would describe the outline before its lift.
void BoundsAndRows(ObjectRecord* o) {
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
}

// A closed outline of fewer than three corners is freed; else its 3D model is built.
void KeepIfClosedEnough(ObjectRecord* o) {
  // The object may be gone when this returns, so callers make it their last step and do not touch
  // o afterwards.
  if (o->pointCount < 3) {
    FreeObject(o);
    InvalidatePlanView();
    return;
  }
  RebuildObject3D(o);
}

// P turned onto the nearest 15-degree direction from A at the same distance, unless Shift is held.
void StepUnlessShift(const float* a, float* x, float* z) {
  // Changes x and z in place, so the arrow on the screen and the line stored at the release use
  // the same stepped point.
  if (!(PlanConstraintKeys & 4)) StepDirectionBy15(a[0], a[2], x, z);
}

void PlanLine(HDC dc, float x1, float z1, float x2, float z2) { DrawProjectedLine(dc, x1, 0, z1, x2, 0, z2, false); }

// The slope arrow of the two slope tools, with the section's cross bars through P and A.
void DrawSlopeFeedback(const float* a, float px, float pz, bool section) {
  PlanCanvasDC canvas;
  if (!canvas.dc) return;
  DrawBarbedArrow(canvas.dc, a, 0.0f, px, pz, kBarbTurn, section ? 75.0f : 150.0f);
  if (!section) return;
  float length = 0;
  const float back = PolarFromPoints(px, pz, a[0], a[2], &length);
  float dx = 0, dz = 0;
  // A quarter turn from the arrow's direction gives the cross bar, 100 to each side. With P at
  // (300, 0) and A at (0, 0), the bar through P joins (300, 100) and (300, -100), and the one
  // through A is parallel to it.
  OffsetByPolar(back + kPi / 2.0f, 100.0f, &dx, &dz);
  // The null entry stands for P, which arrives as two floats and not as an array like A.
  for (const float* q : {static_cast<const float*>(nullptr), a}) {
    const float qx = q ? q[0] : px, qz = q ? q[2] : pz;
    PlanLine(canvas.dc, qx + dx, qz + dz, qx - dx, qz - dz);
  }
}

// The design's slope lot taken away (unlinked, its 3D items gone with it); its first point's
// slope angle, or the topography slope angle when there was none.
float RemoveSlopeLot(const DesignSettings* s) {
  // Stops at the first slope lot found and returns straight after freeing it, so the loop never
  // reads the next pointer of a freed object. The angle has to be read before the free for the
  // same reason.
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind != ObjectKind::SlopeLot) continue;
      const float angle = o->firstPoint ? PointSlopeAngle(o->firstPoint) : s->topographySlope;
      FreeObject(o);
      return angle;
    }
  return s->topographySlope;
}

// Each phase steps the end point and draws the arrow; phase 3 also decides the result. A drag that
// stayed under the threshold counts as a click and goes back to the select tool, and without a
// working floor nothing is made. These release paths all meet at EndToolDrag.
void SlopeTool(float x, float z, int16_t phase, bool section) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = Settings();
  if (!s) return;
  const float* a = TheDragContext.anchorPoint;
  StepUnlessShift(a, &x, &z);
  DrawSlopeFeedback(a, x, z, section);
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (design->workingFloor) {
    // One zeroed block holds three runs of six floats, three for each of the two points. The first
    // run takes the positions; the runs at offsets 6 and 12 stay zero.
    float* arrays = static_cast<float*>(std::calloc(3 * 6, sizeof(float)));
    if (arrays) {
      // Both ends take the anchor's y, so the stored line is level. The slope is kept as an angle
      // on the points and not as a difference in height.
      const float positions[6] = {a[0], a[1], a[2], x, a[1], z};
      for (int i = 0; i < 6; ++i) arrays[i] = positions[i];
      // A new slope lot replaces the old one but keeps its angle: if the old lot had 12 and the
      // topography setting is 5, the new lot gets 12. A section leaves the lot alone and takes the
      // setting, here 5.
      const float angle = section ? s->topographySlope : RemoveSlopeLot(s);
      if (ObjectRecord* o = CreatePolylineObject(arrays, nullptr, arrays + 6, arrays + 12, nullptr, nullptr, 2,
                                                 design->workingFloor, true)) {
        o->kind = section ? ObjectKind::SlopeSection : ObjectKind::SlopeLot;
        o->planCategories = kLandscapePlan;
        // The angle goes on both points, though RemoveSlopeLot later reads it back from the first.
        for (OutlinePoint* p = o->firstPoint; p; p = p->next) SetPointSlopeAngle(p, angle);
      }
      std::free(arrays);
      RebuildDesign3D();
      RequestViewRedraw();
      InvalidatePlanView();
    }
  }
  EndToolDrag();
}

}  // namespace

void PropertyLineTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  if (!Settings()) return;
  // The two numbers after the phase choose a curved outline (1) or a straight one (0), then a
  // closed outline (1) or an open one (0). The other outline tools pass them in the same order.
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, 0, 1, ObjectKind::PropertyLine);
  if (!o) return;
  o->kind = ObjectKind::PropertyLine;
  o->planCategories = kLandscapePlan;
  o->floatFlag = 1;
  o->penColour = o->fillColour = kNoColour;
  o->material1 = 1151;
  PointLooks(o, 1150, 1.0f);
  // The order matters here: the points are lifted first, then measured, and only then may the
  // object be built or freed.
  BoundsAndRows(o);
  KeepIfClosedEnough(o);
}

void GroundFillRegionTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignSettings* s = Settings();
  if (!s) return;
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, 0, 1, ObjectKind::Area);
  if (!o) return;
  o->kind = ObjectKind::Area;
  o->planCategories = kLandscapePlan;
  o->penColour = o->fillColour = {0, 0, 0};
  // The round fill tool reads this same setting, so changing it affects the next object of either
  // tool.
  o->material1 = s->fillToolValue;
  o->floatFlag = 1;
  o->fillStyle = 0;
  PointLooks(o, 1115, 2.0f);
  BoundsAndRows(o);
  KeepIfClosedEnough(o);
}

void PathwayTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignSettings* s = Settings();
  if (!s) return;
  const bool straight = s->pathwayCurved != 0;  // the straight-pathway setting: 1 straight
  // The setting is inverted for the drawing routine: 1 gives straight and passes 0, while 0 passes
  // 1 and draws a curve.
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, straight ? 0 : 1, 0, ObjectKind::Pathway);
  if (!o) return;
  o->kind = ObjectKind::Pathway;
  o->planCategories = kLandscapePlan;
  o->width = s->pathwayWidth;
  o->penColour = o->fillColour = {0, 0, 0};
  o->material1 = s->pathwayToolValue;
  o->floatFlag = 1;
  o->alignment = 0;
  // Stored as the setting has it, without the inversion above, so 1 in the record means a straight
  // pathway.
  o->kindValue = s->pathwayCurved;
  o->fillStyle = 0;
  PointLooks(o, 1103, 0.0f);
  // Width, style and point materials are in place before the pathway is rebuilt, and the 3D model
  // comes after that.
  RebuildPathway(o);
  RebuildObject3D(o);
}

void FillTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignSettings* s = Settings();
  if (!s) return;
  ObjectRecord* o = CircleOvalToolMaking(windowX, windowY, x, y, z, phase);
  if (!o) return;
  o->kind = ObjectKind::GroundFill;
  o->subtype = 0;
  o->planCategories = kLandscapePlan;
  o->penColour = o->fillColour = {0, 0, 0};
  o->material1 = s->fillToolValue;
  o->floatFlag = 1;
  o->fillStyle = 0;
  PointLooks(o, 1115, 3.0f);
  RebuildObject3D(o);
}

void EdgingTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignSettings* s = Settings();
  if (!s) return;
  // Style 1 is drawn straight and any other value curved. The same value goes into the record
  // below, so the record agrees with how the outline was drawn.
  const bool straight = EdgingStyleDefault == 1;
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, straight ? 0 : 1, 0, ObjectKind::OpenPolyline);
  if (!o) return;
  // The outline was drawn as a plain open polyline; it becomes edging here, before the rebuild
  // that makes edging parts.
  o->kind = ObjectKind::Edging;
  o->planCategories = kLandscapePlan;
  o->penColour = o->fillColour = s->groundFillColour;
  o->floatFlag = 1;
  o->kindValue = EdgingStyleDefault;
  PointLooks(o, 2202, 0.0f);
  RebuildEdgingParts(o);
  RebuildObject3D(o);
}

void FenceTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignSettings* s = Settings();
  if (!s) return;
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, 0, 0, ObjectKind::OpenPolyline);
  if (!o) return;
  o->kind = ObjectKind::Fence;
  o->planCategories = kLandscapePlan;
  o->penColour = o->fillColour = s->fenceColour;
  o->material1 = s->fenceStyle;
  o->floatFlag = 1;
  // The five sizes are told apart by index alone, so their order must match whatever reads
  // kindValues.
  o->kindValues[0] = s->fenceSpanLength;
  o->kindValues[1] = s->fenceSpanHeight;
  o->kindValues[2] = s->fencePostHeight;
  o->kindValues[3] = s->fencePostWidth;
  o->kindValues[4] = s->fenceGateHeight;
  o->material2 = o->material3 = 850;
  o->material4 = 2200;
  o->colour2 = o->colour3 = o->colour4 = kNoColour;
  o->valuePairs[0] = o->valuePairs[1] = o->valuePairs[2] = kNeutralPair;
  // The ornamental iron style uses a named texture, and the number its registration returns serves
  // as the points' material. The other styles share 2212.
  const int32_t material = s->fenceStyle == kOrnamentalIronFence
                               ? RegisterTextureName("Custom Fences\\Iron Ornamental\\orna3.QTX")
                               : 2212;
  PointLooks(o, material, 0.0f);
  RebuildFenceParts(o);
  RebuildObject3D(o);
}

void TopographyTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignSettings* s = Settings();
  if (!s) return;
  // Curved or straight comes from which of the tools is active, not from a setting as it does for
  // pathways.
  const bool curved = ActiveToolId == kToolLandTopographyCurved;
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, curved ? 1 : 0, 1, ObjectKind::Topography);
  if (!o) return;
  o->kind = ObjectKind::Topography;
  o->planCategories = kLandscapePlan;
  // For a topography area the width field carries the elevation.
  o->width = s->topographyElevation;
  // The whole design is rebuilt here, as after a slope lot, where the other outline tools rebuild
  // just their own object.
  RebuildDesign3D();
  RequestViewRedraw();
}

void SlopeLotSectionTool(int32_t, int32_t, float x, float, float z, int16_t phase) { SlopeTool(x, z, phase, true); }

void SlopeLotTool(int32_t, int32_t, float x, float, float z, int16_t phase) { SlopeTool(x, z, phase, false); }

void GateTool(float x, float y, float z, int16_t phase) {
  DesignSettings* s = Settings();
  if (!s) return;
  // A copy, so the press's hit stays the same for the whole call even if the global changes while
  // the gate is being slid.
  const ToolDragState drag = PlanToolDrag;
  // In plan points for the fitting and tracking, and a variable because it is passed by reference.
  // What the fence keeps is the setting itself, in design units.
  float width = DesignToPlanPoints(s->gateToolValue, s, 0);
  ObjectRecord* fence = PlaceGateOnFence(x, y, z, phase, drag, PlanConstraintKeys, width);
  // The gate's width goes into the fence only once the gate is in it: a refused gate leaves the
  // fence as it was.
  if (fence) fence->width = s->gateToolValue;
  if (drag.object) UpdateObject3D(drag.object);
  InvalidatePlanView();
  // The placing follows the mouse until the release from inside the press, so the drag ends here
  // without waiting for phase 3.
  EndToolDrag();
}

// Splits the section from a to b into three by inserting two points after a. On a section from 0
// to 200 with a 40 wide gate at 80, the points become 0, 80, 120 and 200, and the part from 80 to
// 120 is the gate. A width of zero or less, or a phase other than the press, returns null without
// a hint.
ObjectRecord* PlaceGateOnFence(float, float, float, int16_t phase, const ToolDragState& drag, uint8_t,
                               float& gateWidth) {
  DesignSettings* s = Settings();
  if (phase != 1 || !s || gateWidth <= 0.0f) return nullptr;
  ObjectRecord* fence = drag.object;
  OutlinePoint* a = drag.firstPoint;
  OutlinePoint* b = drag.secondPoint;
  if (!PressHitEdge(drag) || fence->kind != ObjectKind::Fence) {
    ShowToolInformation(GetCurrentViewCommand() == kCmdViewPlan
                        ? "Please click-and-drag on a fence section to place this gate."
                        : "Please click-and-drag on the bottom base of a fence section to place the gate.");
    return nullptr;
  }
  if (!fence->firstPoint || s->viewOrientation != kPlanOrientation) return nullptr;
  // A point's kind describes the section that starts at it, so looking at a is enough to know
  // whether this section is a gate.
  if (a->kind == kGateStartPoint) {
    ShowToolInformation("A gate already exists on this section of the fence.  Please click-and-drag on another "
                    "section of the fence to add the gate.");
    return nullptr;
  }
  float available = 0, length = 0;
  if (!WallSectionFits(drag, gateWidth,
                       "The fence section is not wide enough for this gate.  Please click-and-drag on a longer "
                       "fence section to place this gate.",
                       &available, &length))
    return nullptr;
  const float size[2] = {gateWidth, 0.0f};
  float jamb1[2] = {0, 0}, jamb2[2] = {0, 0};
  // Fills the two jambs as x and z pairs, using the free space and section length measured by the
  // fit check just before.
  TrackAttachmentOnWall(fence, a, b, size, available, 0.0f, length, drag.clickX, drag.clickY, jamb1, jamb2, 0, 0,
                        ObjectKind::Fence, nullptr, nullptr, nullptr);
  // Every check has passed: the fence takes the gate's colour and its two points.
  fence->fillColour = s->gateColour;
  // The jambs have no height, so both new points take the y of the drag's anchor.
  const float y = TheDragContext.anchorPoint[1];
  const OutlinePoint* first = fence->firstPoint;
  const float start[3] = {jamb1[0], y, jamb1[1]}, end[3] = {jamb2[0], y, jamb2[1]};
  // Both points are created before either is linked, so a failed creation leaves the fence's
  // outline as it was.
  OutlinePoint* gateStart =
      CreateOutlinePoint(kGateStartPoint, a->selected, a->mark, nullptr, start, nullptr, nullptr, fence);
  // The end point repeats a's kind and not the gate's, so the rest of the section is ordinary
  // fence and can take a gate of its own.
  OutlinePoint* gateEnd = CreateOutlinePoint(a->kind, a->selected, a->mark, nullptr, end, nullptr, nullptr, fence);
  if (!gateStart || !gateEnd) {
    FreeUnlinkedPoint(gateStart);
    FreeUnlinkedPoint(gateEnd);
    return nullptr;
  }
  // The looks come from the fence's first point, whichever section was hit.
  for (OutlinePoint* p : {gateStart, gateEnd}) {
    p->materials[0] = first->materials[0];
    p->materials[1] = first->materials[1];
    p->colourA = first->colourA;
    p->colourB = first->colourB;
    p->valuePairs[0] = first->valuePairs[0];
    p->valuePairs[1] = first->valuePairs[1];
  }
  if (!InsertOutlinePoint(gateStart, fence, a)) {
    FreeUnlinkedPoint(gateStart);
    FreeUnlinkedPoint(gateEnd);
    return nullptr;
  }
  // Goes in after gateStart, giving the order a, start, end, b. If it fails, the start is taken
  // out again, since a start without its end would turn the whole rest of the section into a gate.
  if (!InsertOutlinePoint(gateEnd, fence, gateStart)) {
    UnlinkOutlinePoint(fence, gateStart);  // frees it
    FreeUnlinkedPoint(gateEnd);
    return nullptr;
  }
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  RebuildFenceParts(fence);
  SetCursor(cursor);
  if (ActivePlanCanvas) {
    float corners[4] = {ScaleToScreen(jamb1[0]), ScaleToScreen(jamb1[1]), ScaleToScreen(jamb2[0]),
                        ScaleToScreen(jamb2[1])};
    // The jambs can come in either order along the section, so the smaller and larger coordinates
    // are sorted out for the rectangle.
    POINT p[2] = {{LONG(std::lround(std::fmin(corners[0], corners[2]))), LONG(std::lround(std::fmin(corners[1], corners[3])))},
                  {LONG(std::lround(std::fmax(corners[0], corners[2]))), LONG(std::lround(std::fmax(corners[1], corners[3])))}};
    HDC dc = GetDC(ActivePlanCanvas);
    if (dc) {
      // InvalidateRect expects client pixels, so the logical coordinates are converted first.
      LPtoDP(dc, p, 2);
      ReleaseDC(ActivePlanCanvas, dc);
    }
    // On a fence parallel to an axis the two corners share a coordinate and the rectangle would be
    // empty; the 5 pixel margin gives it an area. Corners (80, 40) and (120, 40) become 75, 35 to
    // 125, 45.
    const RECT r{p[0].x - 5, p[0].y - 5, p[1].x + 5, p[1].y + 5};
    InvalidateRect(ActivePlanCanvas, &r, TRUE);
  }
  return fence;
}

void DrawBarbedArrow(HDC dc, const float* a, float y, float px, float pz, float turn, float barb) {
  DrawProjectedLine(dc, px, y, pz, a[0], y, a[2], false);
  float length = 0;
  // The direction is taken from P to A, so the barbs fold back along the shaft. With P at (300,
  // 0), A at (0, 0), a turn of 30 degrees and a barb of 150, they end near (170, 75) and (170,
  // -75). The shaft's length is not used, so a short arrow has barbs of the same size.
  const float back = PolarFromPoints(px, pz, a[0], a[2], &length);
  for (float t : {turn, -turn}) {
    float dx = 0, dz = 0;
    OffsetByPolar(back + t, barb, &dx, &dz);
    DrawProjectedLine(dc, px, y, pz, px + dx, y, pz + dz, false);
  }
}
