/*
 * Fills plan outlines as polygons and adds the lengths and labels of walls, pathways, sprinklers
 * and decks. A fill projects the first row of an outline into lists that are kept between calls,
 * then writes the edges to an export, paints the polygon, or does both. Wall bodies and rooms use
 * that same path and differ in pen, colours and mode. The highlight band builds its own four
 * corners instead, and the move of a wall segment to its face only computes coordinates and draws
 * nothing.
 */
#include "plan/plan_fills.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/program/profile/plan.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "core/records/object_visibility.h"
#include "plan/edge_dimensions.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"
#include "plan/plan_symbols.h"
#include "core/program/tool_state.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int32_t kSubtypeRoom = kSubtypeExteriorWall;

// Projected outline in window units (times the printer factors while printing), with the
// view depth of each point for a 3D export.
struct Projected {
  std::vector<POINT> points;
  std::vector<float> x, y, depth;
};

void AddProjected(Projected& out, float px, float pz) {
  const ViewTransformState& v = ViewTransform;
  float x = px, y = 0.0f, z = pz;
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  // The depth is left unscaled, since the printer factors apply to the two paper directions only.
  // The unrounded x and y are kept beside the device point so that an export does not inherit the
  // rounding.
  if (PlanPrintState.printing) x *= PlanPrintState.factorX, y *= PlanPrintState.factorY;
  out.x.push_back(x);
  out.y.push_back(y);
  out.depth.push_back(z);
  out.points.push_back({RoundToDevice(x), RoundToDevice(y)});
}

// The first row of the outline; with `curves` each curved edge adds its samples.
void ProjectOutline(ObjectRecord* o, bool curves, Projected& out) {
  const int32_t n = o->rows < 1 ? 0 : o->pointCount / o->rows;
  // One array of n + 5 points for the outline and its closing point; curved edges grow it.
  const size_t room = size_t(std::clamp<int32_t>(n, 0, 1 << 16)) + 5;
  out.points.reserve(room), out.x.reserve(room), out.y.reserve(room), out.depth.reserve(room);
  OutlinePoint* p = o->firstPoint;
  for (int32_t i = 0; i < n && p; ++i, p = p->next) {
    AddProjected(out, p->position[0], p->position[2]);
    if (!curves) continue;
    // The last point pairs with the first, so the closing edge can be curved as well. With a
    // single point q equals p, and there is no edge to sample.
    OutlinePoint* q = (i + 1 < n && p->next) ? p->next : o->firstPoint;
    if (q == p || !IsCurvedEdge(p, q)) continue;
    float samples[64][3];
    // The count is limited to the buffer, so the loop below cannot read past the 64 samples
    // whatever number comes back.
    const int32_t count = std::min<int32_t>(SampleCurvedEdge(p, q, samples, 64), 64);
    for (int32_t k = 0; k < count; ++k) AddProjected(out, samples[k][0], samples[k][2]);
  }
}

void FillProjected(HDC dc, Projected& shape, int penStyle, int penWidth, const RGB16* penColour,
                   const RGB16* fillColour, int fillMode) {
  const size_t n = shape.points.size();
  if (n == 0) return;
  const DxfExportState& dxf = PlanDxfExportState;
  // The edges are written before the closing point is added: the modulo already joins the last
  // point to the first, and a repeated point would add an edge of no length. If both export
  // switches are on, the 2D form is the one written.
  if (dxf.export2D || dxf.export3D) {
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      if (dxf.export2D)
        EmitDxfLine2D(shape.x[i], shape.y[i], shape.x[j], shape.y[j], dxf.formatCode, dxf.file);
      else
        EmitDxfLine3D(shape.x[i], shape.y[i], shape.depth[i], shape.x[j], shape.y[j], shape.depth[j], dxf.formatCode,
                      dxf.file);
    }
    // The outline is in the file, exact and with its depths; drawn on the export's DC as well, it
    // would be caught and written a second time, rounded to the screen's pixels and flat.
    if (dxf.formatCode == kExportFormatDxf && !PlanPrintState.printing) return;
  }
  shape.points.push_back(shape.points.front());
  HDC target = PlanPrintState.printing && PlanPrintState.printDC ? PlanPrintState.printDC : dc;
  const COLORREF fill = PlanColourRef(*fillColour);
  // Mode -1 leaves the inside untouched, 1 and 2 hatch it along one diagonal or the other, and
  // other values fill it solid.
  HBRUSH brush;
  switch (fillMode) {
    case -1: brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); break;
    case 1: brush = CreateHatchBrush(HS_BDIAGONAL, fill); break;
    case 2: brush = CreateHatchBrush(HS_FDIAGONAL, fill); break;
    default: brush = CreateSolidBrush(fill); break;
  }
  HPEN pen = CreatePen(penStyle, penWidth, PlanColourRef(*penColour));
  // WINDING fills the parts where an outline overlaps itself in the same direction, which the
  // alternate mode would leave as holes.
  const int oldMode = SetPolyFillMode(target, WINDING);
  HGDIOBJ oldPen = SelectObject(target, pen);
  HGDIOBJ oldBrush = SelectObject(target, brush);
  Polygon(target, shape.points.data(), static_cast<int>(shape.points.size()));
  // Both old objects go back before the deletes, since GDI keeps an object that is still selected.
  // The null brush is a stock object and is not deleted.
  SelectObject(target, oldBrush);
  SelectObject(target, oldPen);
  SetPolyFillMode(target, oldMode);
  DeleteObject(pen);
  if (fillMode != -1) DeleteObject(brush);
}

void Fill(HDC dc, ObjectRecord* object, bool curves, int penStyle, int penWidth, const RGB16* penColour,
          const RGB16* fillColour, int fillMode) {
  if (!dc || !object || !ActiveSettings() || !penColour || !fillColour) return;
  // One outline's lists serve every fill: a plan fills each wall body, room and shape, and four
  // lists made and freed for each cost a good part of filling a small one.
  static Projected shape;
  // Clearing empties the lists but keeps their memory. As all calls share them, Fill must not be
  // entered again, or run on another thread, before it has finished.
  shape.points.clear(), shape.x.clear(), shape.y.clear(), shape.depth.clear();
  ProjectOutline(object, curves, shape);
  FillProjected(dc, shape, penStyle, penWidth, penColour, fillColour, fillMode);
}

// A room here is a Wall object with the exterior wall subtype that is also shown in the given
// plans.
bool IsShownRoom(const ObjectRecord* o, uint32_t visible) {
  return o->kind == ObjectKind::Wall && o->subtype == kSubtypeRoom && IsObjectShown(o, visible);
}

}  // namespace

void FillObjectPolygon(HDC dc, ObjectRecord* object, int penStyle, int penWidth, const RGB16* penColour,
                       const RGB16* fillColour, int fillMode) {
  Fill(dc, object, false, penStyle, penWidth, penColour, fillColour, fillMode);
}

// The curves are sampled straight into the point array: the object itself is not touched.
void FillCurvedObjectPolygon(HDC dc, ObjectRecord* object, int penStyle, int penWidth, const RGB16* penColour,
                             const RGB16* fillColour, int fillMode) {
  Fill(dc, object, true, penStyle, penWidth, penColour, fillColour, fillMode);
}

void FillObjectPlanArea(HDC dc, LayerRecord* floor) {
  DesignSettings* s = ActiveSettings();
  if (!floor || !s || PlanPrintState.printing || !ActiveDesign->workingFloor) return;
  const RGB16 black = {0, 0, 0};
  // PS_NULL draws no border, so black never shows; it is passed because Fill does nothing without
  // a pen colour. The rooms are those of the working floor, and nothing is filled on paper.
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (IsShownRoom(o, s->visiblePlans)) FillObjectPolygon(dc, o, PS_NULL, 0, &black, &RoomFillColour(s), 0);
}

void OutlineRoomsForWallTool(HDC dc, LayerRecord* firstFloor) {
  DesignSettings* s = ActiveSettings();
  if (!firstFloor || !s || PlanPrintState.printing || !ActiveDesign->workingFloor) return;
  // The dotted outlines belong to the two exterior wall tools. They are drawn with mode -1, so
  // whatever lies inside a room stays visible and the fill colour has no effect.
  if (ActiveToolId != kToolWallExterior && ActiveToolId != kToolWallExteriorLength) return;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (IsShownRoom(o, s->visiblePlans)) FillObjectPolygon(dc, o, PS_DOT, 1, &s->planColours[0], &s->planColours[0], -1);
}

void DrawWallBodyAndDimensions(HDC dc, ObjectRecord* body, ObjectRecord* wall) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !body || !wall || !s) return;
  const bool printing = PlanPrintState.printing != 0;
  // The ink is copied by value here, so the fill and the print pen get the same colour even if the
  // shared plan colour changes in between.
  const RGB16 colour = PlanInk(PlanPenColour(s));
  if (IsObjectShown(wall, s->visiblePlans)) FillObjectPolygon(dc, body, PS_SOLID, 1, &colour, &colour, 0);
  HPEN printPen = nullptr;
  HGDIOBJ oldPen = nullptr;
  // The edge dimensions below are drawn with the pen selected in the print DC, so a thin one in
  // the wall's ink is put in for the length of the loop.
  if (printing && PlanPrintState.printDC) {
    printPen = CreatePen(PS_SOLID, 0, PlanColourRef(colour));
    oldPen = SelectObject(PlanPrintState.printDC, printPen);
  }
  if (wall->pointCount > 1) {
    // Fewer than three points enclose nothing, so the side is fixed as true. Otherwise it follows
    // from where the inside of the outline lies, and it is the same for every edge of the wall.
    const bool side = wall->pointCount < 3 || OutlineInsideSide(wall) == -1;
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
      // The last point pairs with the first only on a closed wall. The test against firstPoint
      // keeps a lone point from being measured against itself.
      OutlinePoint* q = p->next ? p->next : (wall->closed && p != wall->firstPoint ? wall->firstPoint : nullptr);
      if (!q) break;
      // An edge is skipped only when both low bits are set on its start point; either bit alone
      // still gets a dimension.
      if ((p->flags & 3) != 3) DrawObjectEdgeDimension(dc, wall, p, q, side);
    }
  }
  if (printPen) {
    SelectObject(PlanPrintState.printDC, oldPen);
    DeleteObject(printPen);
  }
}

void DrawDeckLabel(HDC dc, ObjectRecord* deck) {
  if (!dc || !deck) return;
  // This is the centre of the deck's box, not of its outline: x from 100 to 300 gives 200. On an
  // L-shaped deck the label can fall outside the shape.
  const float x = (deck->box[1] + deck->box[4]) / 2.0f, z = (deck->box[2] + deck->box[5]) / 2.0f;
  DrawRotatedPlanLabel(dc, LookupUiText("DECK"), x, z, 0.0f);
}

void DrawPathwayLengthDimension(HDC dc, ObjectRecord* pathway) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !pathway || !s || !s->autoDimensioning) return;
  // The length comes from the outline of the part in kindData, in a straight line from its first
  // point to its last, so bends between them do not count. With labelOnly set only the text
  // appears, 5 + 10 = 15 zoomed plan points beside that line.
  auto* part = static_cast<ObjectRecord*>(pathway->kindData);
  if (!part) return;
  OutlinePoint* first = part->firstPoint;
  OutlinePoint* last = LastPoint(part);
  if (!first || !last) return;
  const float f[2] = {first->position[0], first->position[2]}, l[2] = {last->position[0], last->position[2]};
  DrawMeasuredSegment(DimensionOutputDC(dc), f, l, f, l, true, 5.0f, false, false, 0.0f, true, nullptr);
}

void DrawSprinklerLabel(HDC dc, ObjectRecord* sprinkler) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !sprinkler || !s || !s->autoDimensioning) return;
  OutlinePoint* first = sprinkler->firstPoint;
  OutlinePoint* last = LastPoint(sprinkler);
  if (!first || !last) return;
  const float f[2] = {first->position[0], first->position[2]}, l[2] = {last->position[0], last->position[2]};
  DrawMeasuredSegment(DimensionOutputDC(dc), f, l, f, l, true, 5.0f, false, false, 0.0f, true, LookupUiText(" R"));
  char label[160];
  if (CurrentPlanProfile().planSprinklerAngleLabel) {
    // 0xBA is the degree mark of the code page the labels are written in.
    std::snprintf(label, sizeof label, LookupUiText("%0.0f\xBA Sprinkler"), static_cast<double>(sprinkler->kindValues[0]));
  } else {
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(sprinkler->kindValues[0]));
    StripTrailingZeros(number);
    ApplyDecimalSeparator(number);
    std::snprintf(label, sizeof label, "%s%s", number, LookupUiText(" Sprinkler"));
  }
  // The label stands 15 units lower in z than the last point, away from the radius text, which is
  // placed along the line.
  DrawRotatedPlanLabel(dc, label, last->position[0], last->position[2] - 15.0f, 0.0f);
}

// The points are (x, y, z) triples, of which x and z are used. The band is filled in red first and
// the dimension follows as feedback over it.
void DrawSegmentHighlightBand(HDC dc, const float* start, const float* end, float width, bool side) {
  if (!dc || !start || !end) return;
  // The z difference is negated because OffsetByPolar returns minus the sine; the two signs
  // cancel, and the offset comes out square to the segment.
  const float a1 = std::atan2(-(end[2] - start[2]), end[0] - start[0]);
  const float a2 = std::atan2(-(start[2] - end[2]), start[0] - end[0]);
  const float h = width / 2.0f, quarter = 1.5707964f;
  const struct {
    const float* at;
    // a2 is a1 turned by 180 degrees, so a2 - 90 lies on the same side as a1 + 90, and the corners
    // run round the band without crossing. From (0, 0) to (100, 0) with width 10 they are (0, -5),
    // (100, -5), (100, 5), (0, 5).
    float angle;
  } corners[4] = {{start, a1 + quarter}, {end, a2 - quarter}, {end, a2 + quarter}, {start, a1 - quarter}};
  POINT polygon[4];
  for (int i = 0; i < 4; ++i) {
    float dx = 0, dz = 0;
    OffsetByPolar(corners[i].angle, h, &dx, &dz);
    float x = corners[i].at[0] + dx, y = 0.0f, z = corners[i].at[2] + dz;
    // The projection takes a segment, so each corner is passed as both of its ends and the second
    // result is dropped.
    float x2 = x, y2 = y, z2 = z;
    ProjectSegmentToView(&x, &y, &z, &x2, &y2, &z2, ViewTransform.perspective);
    polygon[i] = {RoundToDevice(x), RoundToDevice(y)};
  }
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, polygon, 4);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  const float a[2] = {start[0], start[2]}, b[2] = {end[0], end[2]};
  DrawMeasuredSegment(dc, a, b, a, b, side, 5.0f, true, false, 5.0f, false, nullptr);
}

// Moves the ends along the segment, not across it, by half the wall width, so that its length runs
// to the faces of the adjoining walls. The outputs are set to the plain points first; an object
// that is not a wall, or a start point with a zero first short value, leaves them so.
void OffsetWallSegmentToFace(const ObjectRecord* wall, const OutlinePoint* a, const OutlinePoint* b, float* ax,
                             float* az, float* bx, float* bz) {
  if (!a || !b || !ax || !az || !bx || !bz) return;
  *ax = a->position[0];
  *az = a->position[2];
  *bx = b->position[0];
  *bz = b->position[2];
  if (!wall || wall->kind != ObjectKind::Wall || a->shortValues[0] == 0) return;
  const float h = DesignToPlanPoints(wall->width, ActiveSettings(), 0) / 2.0f;
  const float mx = (a->position[0] + b->position[0]) / 2.0f, mz = (a->position[2] + b->position[2]) / 2.0f;
  float length = 0;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  const float quarter = 1.5707964f;
  float dx = 0, dz = 0;
  // The two probes lie at equal distances on either side of the middle, so the nearer one tells on
  // which side of the segment a point lies. The distance of 100 does not affect the answer.
  OffsetByPolar(angle - quarter, 100.0f, &dx, &dz);
  const float lx = mx + dx, lz = mz + dz;
  OffsetByPolar(angle + quarter, 100.0f, &dx, &dz);
  const float rx = mx + dx, rz = mz + dz;
  // True when the neighbour lies on the side of angle + 90 degrees.
  auto toLeft = [&](const OutlinePoint* n) {
    return Distance2D(rx, rz, n->position[0], n->position[2]) < Distance2D(lx, lz, n->position[0], n->position[2]);
  };
  // The flag swaps the two sides for both ends at once, turning each shortening into a lengthening
  // and the reverse.
  const bool flipped = a->shortValues[1] != 0;
  OffsetByPolar(angle, h, &dx, &dz);
  const OutlinePoint* before = a->prev ? a->prev : (wall->closed ? LastPoint(wall) : nullptr);
  if (before && before != a) {
    // At the start, a plus sign moves forwards and shortens the segment; at the end below, the
    // signs are opposite for the same effect. A segment of 100 in a wall 6 wide, with both
    // neighbours on the +90 side and no flip, becomes 94, and with the flip 106.
    const float sign = (toLeft(before) != flipped) ? 1.0f : -1.0f;
    *ax += sign * dx;
    *az += sign * dz;
  }
  // The end of an open wall has no neighbour and stays where it is, so a single free-standing
  // segment keeps its full length.
  const OutlinePoint* after = b->next ? b->next : (wall->closed ? wall->firstPoint : nullptr);
  if (after && after != b) {
    const float sign = (toLeft(after) != flipped) ? -1.0f : 1.0f;
    *bx += sign * dx;
    *bz += sign * dz;
  }
}
