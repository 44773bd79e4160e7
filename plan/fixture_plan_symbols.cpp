/*
 * Draws the plan symbols of fixtures and accessories that stand against a wall. A fixture is first
 * located on its wall, then the symbol set's template for its kind is moved, scaled and turned so
 * that its origin lies on the wall face, and its edges go out as projected lines or short chords
 * of curves. Kinds with a nominal size are stretched to the real one and labelled. An accessory
 * has no template: its box is computed from the wall face and drawn directly. The print state
 * picks the output at each drawing step, so it must be set before a symbol is drawn.
 */
#include "plan/fixture_plan_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/profile/plan.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/symbol_sets.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_symbols.h"
#include "platform/ui/ui.h"

namespace {

constexpr float kQuarterTurn = 1.5707963f;
constexpr float kPi = 3.14159265f;

struct Pt {
  float x, z;
};

Pt Polar(float angle, float length) {
  Pt d{};
  OffsetByPolar(angle, length, &d.x, &d.z);
  return d;
}
Pt Plus(Pt a, Pt b) { return {a.x + b.x, a.z + b.z}; }

// The size a template is drawn at, in design units. Only kinds listed in the table are stretched
// and labelled.
struct Nominal {
  int32_t kind;
  float length, depth;
  const char* label;
};
constexpr Nominal kTubs[] = {{95, 60, 30, "Tub/Shower"}, {96, 60, 42, "Spa Tub"}, {97, 48, 36, "Shower"}};

const Nominal* TubOf(int32_t kind) {
  for (const Nominal& n : kTubs)
    if (n.kind == kind) return &n;
  return nullptr;
}

bool Printing() { return PlanPrintState.printing != 0; }

bool IsZero(const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// A template point on the wall: moved to the origin, scaled, turned; heights as stored.
struct Placed {
  float position[3], in[3], out[3];
};

// Handles are offsets from their point, so they are scaled and turned about zero and never moved
// to the origin. A zero handle stays zero, which lets callers test the stored handles for
// straightness.
Placed Place(const OutlinePoint* p, float angle, const float* origin, float xScale, float depthScale) {
  Placed q{};
  for (int k = 0; k < 3; ++k) q.position[k] = p->position[k], q.in[k] = p->inHandle[k], q.out[k] = p->outHandle[k];
  q.position[0] += origin[0];
  q.position[2] += origin[1];
  if (xScale != 1.0f || depthScale != 1.0f) {
    // Scaling comes before the turn so that the factors act along the template's own width and
    // depth. After the turn they would stretch along the plan axes and skew a symbol on a slanted
    // wall.
    ScalePointAbout(&q.position[0], &q.position[2], origin[0], origin[1], xScale, depthScale);
    for (float* h : {q.in, q.out})
      if (h[0] != 0 || h[2] != 0) ScalePointAbout(&h[0], &h[2], 0, 0, xScale, depthScale);
  }
  const float turn = AngleDifference(0, angle);
  RotatePointAboutCenter(&q.position[0], &q.position[2], origin[0], origin[1], turn);
  for (float* h : {q.in, q.out})
    if (h[0] != 0 || h[2] != 0) RotatePointAboutCenter(&h[0], &h[2], 0, 0, turn);
  return q;
}

void Segment(HDC dc, const float* a, const float* b) {
  if (Printing())
    DrawProjectedPrintLine(a[0], a[1], a[2], b[0], b[1], b[2]);
  else
    DrawProjectedLine(dc, a[0], a[1], a[2], b[0], b[1], b[2], false);
}

// The fixture's place on its wall: the wall's points, the face's side and half the thickness.
struct OnWall {
  // The other members may be used only when valid is true, since PlaceOnWall returns early with
  // them partly unset.
  const OpeningData* data = nullptr;
  Pt p1{}, p2{};
  float wallAngle = 0, side = 0, half = 0;
  bool valid = false;
};

// A device context is required here even while printing. The direction comes from the host points
// of the wall segment, while p1 and p2 are the opening's own two ends.
OnWall PlaceOnWall(HDC dc, ObjectRecord* o) {
  OnWall w;
  const DesignSettings* s = ActiveSettings();
  if (!dc || !o || !ActiveDesign || !s) return w;
  const auto* d = static_cast<const OpeningData*>(o->kindData);
  const ObjectRecord* wall = o->parent;
  const OutlinePoint* a = o->firstPoint;
  const OutlinePoint* b = a ? a->next : nullptr;
  if (!d || !wall || !b || !d->hostPointA || !d->hostPointB) return w;
  float length = 0;
  w.data = d;
  w.p1 = {a->position[0], a->position[2]};
  w.p2 = {b->position[0], b->position[2]};
  w.wallAngle = PolarFromPoints(d->hostPointA->position[0], d->hostPointA->position[2], d->hostPointB->position[0],
                                d->hostPointB->position[2], &length);
  // The direction from the centre line out to the face carrying the fixture, square to the wall;
  // flip selects the opposite face.
  w.side = d->flip ? w.wallAngle + kQuarterTurn : w.wallAngle - kQuarterTurn;
  w.half = DesignToPlanPoints(wall->width, s, 0) / 2.0f;
  w.valid = true;
  return w;
}

std::string LengthText(float planPoints) {
  char text[64] = "";
  const float length = PlanPointsToDesign(planPoints, ActiveSettings(), 0);
  if (auto fixed = CurrentPlanProfile().planSymbolLengthText) fixed(length, text, sizeof text);
  else FormatLength(length, text);
  return text;
}

}  // namespace

bool IsSymbolTemplateKind(int32_t k) {
  for (int32_t t : {55, 65, 66, 67, 70, 73, 74, 75, 76, 77, 78, 83, 84, 85, 86, 87, 90, 91, 92, 93, 94, 95, 96, 97,
                    99, 109, 124})
    if (t == k) return true;
  return false;
}

// Width and depth are in plan points. A kind 95 twice as wide as its nominal 60 and exactly 30
// deep gives 2 and 1. Kinds without a nominal size, or missing settings, leave both factors at 1.
void TubSymbolScale(int32_t kind, float width, float depth, const DesignSettings* s, float* xScale, float* depthScale) {
  *xScale = *depthScale = 1.0f;
  const Nominal* n = TubOf(kind);
  if (!n || !s) return;
  *xScale = width / DesignToPlanPoints(n->length, s, 0);
  *depthScale = depth / DesignToPlanPoints(n->depth, s, 0);
}

// The screen gets a third of the steps used in print: a setting of 30 becomes 10 before the zoom
// scaling. The result stays within 8 to 20 however small or large the zoom.
int TemplateCurveSegments() {
  const DesignSettings* s = ActiveSettings();
  int n = s ? s->CurveSteps : 10;
  if (!Printing()) n = std::max(1, n / 3);
  return std::clamp(ScaleToScreenInt(n), 8, 20);
}

void DrawTemplateEdge(HDC dc, const ObjectRecord*, const OutlinePoint* point, const OutlinePoint* next, uint32_t,
                      const PlanDragTransform*, float angle, const float* origin, float xScale, float depthScale) {
  if (!point || !next || !origin) return;
  const Placed a = Place(point, angle, origin, xScale, depthScale);
  const Placed b = Place(next, angle, origin, xScale, depthScale);
  // One nonzero handle is enough to make the edge a curve.
  if (IsZero(point->outHandle) && IsZero(next->inHandle)) {
    Segment(dc, a.position, b.position);
    return;
  }
  const int n = TemplateCurveSegments();
  float coefficients[3][4];
  // Height is interpolated like the two plan axes, because the projection of each chord takes all
  // three.
  for (int k = 0; k < 3; ++k)
    HermiteCoefficients(a.position[k], a.out[k], b.position[k], b.in[k], &coefficients[k][0], &coefficients[k][1],
                        &coefficients[k][2], &coefficients[k][3]);
  float previous[3] = {a.position[0], a.position[1], a.position[2]};
  for (int i = 1; i <= n; ++i) {
    const float t = float(i) / float(n);
    if (t > 1.01f) break;
    float at[3];
    for (int k = 0; k < 3; ++k)
      at[k] = EvaluateCubic(coefficients[k][0], coefficients[k][1], coefficients[k][2], coefficients[k][3], t, t * t,
                            t * t * t);
    Segment(dc, previous, at);
    std::copy(at, at + 3, previous);
  }
}

// An open outline of n points gives n - 1 edges, a closed one also the edge back to its start. A
// single point draws nothing.
void DrawTemplateObjectEdges(HDC dc, const ObjectRecord* part, uint32_t flags, const PlanDragTransform* drag,
                             float angle, const float* origin, float xScale, float depthScale) {
  if (!part || part->rows != 1 || !part->firstPoint) return;
  const OutlinePoint* p = part->firstPoint;
  for (; p->next; p = p->next) DrawTemplateEdge(dc, part, p, p->next, flags, drag, angle, origin, xScale, depthScale);
  if (part->closed && p != part->firstPoint)
    DrawTemplateEdge(dc, part, p, part->firstPoint, flags, drag, angle, origin, xScale, depthScale);
}

// The context may be null while printing, since the print lines do not use it. Parts and their
// direct children are drawn; anything nested deeper is not.
void DrawKindSymbolTemplate(HDC dc, uint32_t flags, const PlanDragTransform* drag, float angle, const float* origin,
                            int32_t kind, float xScale, float depthScale) {
  if ((!dc && !Printing()) || !origin || !IsSymbolTemplateKind(kind)) return;
  const ObjectRecord* holder = FindSymbolHolder(SymbolSet2D, kind);
  if (!holder) return;
  for (const ObjectRecord* part = holder->firstChild; part; part = part->next) {
    DrawTemplateObjectEdges(dc, part, flags, drag, angle, origin, xScale, depthScale);
    for (const ObjectRecord* child = part->firstChild; child; child = child->next)
      DrawTemplateObjectEdges(dc, child, flags, drag, angle, origin, xScale, depthScale);
  }
}

void DrawWallFixtureSymbol(HDC dc, ObjectRecord* o, const RECT*, uint32_t flags, const PlanDragTransform* drag,
                           int32_t kind) {
  const OnWall w = PlaceOnWall(dc, o);
  if (!w.valid) return;
  const Pt c{(w.p1.x + w.p2.x) / 2, (w.p1.z + w.p2.z) / 2};
  const Pt base = Plus(c, Polar(w.side, w.half));
  float xScale = 1, depthScale = 1;
  TubSymbolScale(kind, w.data->width, w.data->height, ActiveSettings(), &xScale, &depthScale);
  const float origin[2] = {base.x, base.z};
  // Side plus a quarter turn is the wall angle on the unflipped face and the wall angle plus a
  // half turn on the flipped one, so the template's depth points away from the wall on both.
  DrawKindSymbolTemplate(dc, flags, drag, w.side + kQuarterTurn, origin, kind, xScale, depthScale);
  const Nominal* tub = TubOf(kind);
  if (!tub) return;
  const float depth = w.data->height;
  const float degrees = w.wallAngle / kDegreesToRadians;
  char sizes[160];
  // The translated format must keep exactly two string fields, length first.
  std::snprintf(sizes, sizeof sizes, LookupUiText("%sLx%sW"), LengthText(w.data->width).c_str(),
                LengthText(depth).c_str());
  // The two labels lie 16 plan points apart around the middle of the depth: at depth 60 the sizes
  // sit 22 from the face and the name 38.
  const Pt sizesAt = Plus(base, Polar(w.side, depth / 2 - 8));
  const Pt nameAt = Plus(base, Polar(w.side, depth / 2 + 8));
  DrawRotatedPlanLabel(dc, sizes, sizesAt.x, sizesAt.z, degrees);
  DrawRotatedPlanLabel(dc, LookupUiText(tub->label), nameAt.x, nameAt.z, degrees);
}

void DrawWallAccessorySymbol(HDC dc, ObjectRecord* o, const RECT*, uint32_t, const PlanDragTransform*, int32_t) {
  const OnWall w = PlaceOnWall(dc, o);
  if (!w.valid) return;
  const Pt onFace = Polar(w.side, w.half);
  const Pt f1 = Plus(w.p1, onFace), f2 = Plus(w.p2, onFace);
  const bool openBox = CurrentPlanProfile().planWallAccessoryOpenBox;
  const float given = DesignToPlanPoints(w.data->swingOrOffset, ActiveSettings(), 0);
  // A stored offset worth 4 plan points gives an open box 2 deep, but a full box 6 deep, its
  // minimum.
  const float depth = openBox ? given / 2 : std::max(6.0f, given);
  const Pt d = Polar(w.side, depth);
  const Pt outer1 = Plus(f1, d), outer2 = Plus(f2, d);
  const Pt middle{(outer1.x + outer2.x) / 2, (outer1.z + outer2.z) / 2};
  // Straight to the canvas or the printer: the box is no line of a DXF export.
  const Pt path[] = {f1, outer1, outer2, f2, middle, f1};
  // Four points draw three sides and leave the wall side open. Six continue from the second face
  // corner to the middle of the outer edge and back to the start, adding a V inside the box.
  const int corners = openBox ? 4 : 6;
  const bool printing = Printing();
  HDC target = printing ? PlanPrintState.printDC : dc;
  if (!target) return;
  POINT device[6];
  for (int i = 0; i < corners; ++i) {
    float x1 = path[i].x, y1 = 0, z1 = path[i].z, x2 = x1, y2 = 0, z2 = z1;
    ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
    // The printer factors apply before rounding, so corners are rounded to printer dots and not to
    // coarser screen pixels.
    if (printing) x1 *= PlanPrintState.factorX, y1 *= PlanPrintState.factorY;
    device[i] = {RoundToDevice(x1), RoundToDevice(y1)};
  }
  MoveToEx(target, device[0].x, device[0].y, nullptr);
  for (int i = 1; i < corners; ++i) LineTo(target, device[i].x, device[i].y);
}
