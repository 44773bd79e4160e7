// The plan symbols of custom ceilings (kind 185), drawn after their outline: a barrel vault's
// axis, a dome's curve, a beam's band and slope arrow, the ridge, hips, gables and slope arrows
// of the two vaults, and a tray's inset outline. Lines are model segments projected into the
// current view; lengths are plan points, angles radians counter-clockwise on screen.
#include "plan/plan_symbols.h"

#include "builders/custom_ceiling.h"
#include "core/geometry/area_measurement.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/program/profile/plan.h"
#include "core/text/units.h"
#include "files/plan_output.h"
#include "plan/edge_dimensions.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"

#include "platform/ui/ui.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Each drawer first checks its inputs with Ready and copies the outline's leading points with
// Corners, then works out the symbol from angles and distances between those points. Straight
// strokes go through Line or FlatLine, with a SymbolPen in scope where a dotted, dashed or solid
// style is wanted. The dome's curve and the tray's inset are instead built as temporary objects,
// handed to DrawPlanObject and freed again. The point order matters throughout: p0 to p1 and p0 to
// p3 are the two directions the symbols are laid out along.
constexpr float kPi = 3.14159265f;
constexpr float kThirtyDegrees = 0.5235988f;

// The plan lies in x and z; y is the height, which Flat sets to zero and Moved leaves alone.
struct P3 {
  float x, y, z;
};

P3 At(const OutlinePoint* p) { return {p->position[0], p->position[1], p->position[2]}; }
P3 Flat(P3 p) { return {p.x, 0.0f, p.z}; }
P3 Moved(P3 p, float angle, float length) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  return {p.x + dx, p.y, p.z + dz};
}
float Angle(P3 a, P3 b) {
  float length = 0;
  return PolarFromPoints(a.x, a.z, b.x, b.z, &length);
}
float Distance(P3 a, P3 b) { return Distance2D(a.x, a.z, b.x, b.z); }
P3 Mid(P3 a, P3 b) { return {(a.x + b.x) / 2, a.y, (a.z + b.z) / 2}; }
float Degrees(float radians) { return radians * 180.0f / kPi; }

void Line(HDC dc, P3 a, P3 b) { DrawProjectedLine(dc, a.x, a.y, a.z, b.x, b.y, b.z, false); }
void FlatLine(HDC dc, P3 a, P3 b) { Line(dc, Flat(a), Flat(b)); }

// The first n outline points (n up to 4); false when the ceiling has fewer.
bool Corners(const ObjectRecord* o, int n, P3* out) {
  // Points past the nth are ignored. When the outline runs out early, out is only partly filled
  // and must not be used.
  const OutlinePoint* p = o ? o->firstPoint : nullptr;
  for (int i = 0; i < n; ++i, p = p ? p->next : nullptr) {
    if (!p) return false;
    out[i] = At(p);
  }
  return true;
}

// The drawers may fetch ActiveSettings before this check, but must not read through it until this
// returns true.
bool Ready(HDC dc, const ObjectRecord* ceiling) { return dc && ceiling && ActiveDesign && ActiveSettings(); }

// A cosmetic pen of the design's pen colour (black when printing) for the scope.
class SymbolPen {
 public:
  // The pen goes into the DC that DimensionOutputDC returns, which the destructor must use too.
  // Width 0 keeps the line one pixel wide at any mapping, and GDI's dotted and dashed styles need
  // such a thin pen.
  SymbolPen(HDC dc, int style) : dc_(DimensionOutputDC(dc)) {
    const COLORREF colour = PlanInkRef(PlanPenColour(ActiveSettings()));
    pen_ = CreatePen(style, 0, colour);
    old_ = SelectObject(dc_, pen_);
  }
  ~SymbolPen() {
    // The old pen goes back first, because a pen still selected into a DC must not be deleted.
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  SymbolPen(const SymbolPen&) = delete;
  SymbolPen& operator=(const SymbolPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

void Label(HDC dc, const char* text, P3 at, float degrees) { DrawRotatedPlanLabel(dc, LookupUiText(text), at.x, at.z, degrees); }

// A label angle that never reads upside down: 90 and 270 stand, anything between turns round.
float Upright(float degrees) { return degrees > 90.0f && degrees < 270.0f ? degrees + 180.0f : degrees; }

}  // namespace

void DrawBarrelCeilingSymbol(HDC dc, ObjectRecord* ceiling) {
  P3 p[4];
  if (!Ready(dc, ceiling) || !Corners(ceiling, 4, p)) return;
  for (int i = 0; i < 4; ++i) Line(dc, p[i], p[(i + 1) % 4]);
  // A zero here runs the axis parallel to p0 p1, halfway towards p3; any other value runs it
  // parallel to p0 p3, halfway towards p1. For corners (80, -130), (200, -130), (200, -40), (80,
  // -40) and zero, d is 45 and the axis lies at z = -85.
  const bool across = ceiling->kindValues[4] == 0.0f;
  {
    SymbolPen dotted(dc, PS_DOT);
    if (across) {
      const float a = Angle(p[0], p[3]), d = Distance(p[0], p[3]) / 2;
      FlatLine(dc, Moved(p[0], a, d), Moved(p[1], a, d));
    } else {
      const float a = Angle(p[0], p[1]), d = Distance(p[0], p[1]) / 2;
      FlatLine(dc, Moved(p[0], a, d), Moved(p[3], a, d));
    }
  }
  P3 at = Moved(p[0], Angle(p[0], p[2]), Distance(p[0], p[2]) / 2);
  // From the middle of the diagonal the label moves 8 points sideways, so that it does not sit on
  // the dotted axis.
  at = Moved(at, across ? Angle(p[0], p[3]) : Angle(p[0], p[1]), 8);
  const float degrees = Degrees(across ? Angle(p[0], p[1]) : Angle(p[0], p[3]));
  Label(dc, "Barrel Ceiling", at, Upright(degrees));
}

void DrawBeamCeilingSymbol(HDC dc, ObjectRecord* ceiling) {
  DesignSettings* s = ActiveSettings();
  P3 p[2];
  if (!Ready(dc, ceiling) || !Corners(ceiling, 2, p)) return;
  // Half the band's width: the band's sides lie this far on either side of the line from p0 to p1,
  // and the arrow is sized from it as well.
  const float h = DesignToPlanPoints(ceiling->kindValues[3], s, 0) / 2;
  const float a = Angle(p[0], p[1]);
  float dx = 0, dz = 0;
  OffsetByPolar(a + kPi / 2, h, &dx, &dz);
  const P3 a1{p[0].x + dx, 0, p[0].z + dz}, b1{p[1].x + dx, 0, p[1].z + dz};
  const P3 a2{p[0].x - dx, 0, p[0].z - dz}, b2{p[1].x - dx, 0, p[1].z - dz};
  {
    SymbolPen dashed(dc, PS_DASH);
    Line(dc, a1, b1);
    Line(dc, a2, b2);
    Line(dc, a1, a2);
    Line(dc, b1, b2);
  }
  if (ceiling->kindValues[0] == 0.0f) return;
  SymbolPen solid(dc, PS_SOLID);
  const P3 tip = Flat(p[1]);
  // The direction back from the tip towards p0. With h = 6 the two barbs are 6 long, 30 degrees
  // either side of the shaft, and the shaft is 12, the full width of the band.
  const float b = Angle(p[1], p[0]);
  Line(dc, tip, Moved(tip, b + kThirtyDegrees, h));
  Line(dc, tip, Moved(tip, b - kThirtyDegrees, h));
  Line(dc, tip, Moved(tip, b, 2 * h));
}

void DrawDomeCeilingSymbol(HDC dc, ObjectRecord* ceiling, const RECT* rect, uint32_t flags,
                           const PlanDragTransform* drag) {
  DesignSettings* s = ActiveSettings();
  P3 p[4];
  if (!Ready(dc, ceiling) || !Corners(ceiling, 4, p)) return;
  {
    SymbolPen dotted(dc, PS_DOT);
    for (int i = 0; i < 4; ++i) FlatLine(dc, p[i], p[(i + 1) % 4]);
  }
  // A smooth closed curve through the four edge midpoints.
  // The temporary shapes give their ids back: drawing leaves the design as it was.
  const TemporaryObjectIds ids(s);
  const RGB16 white = {65535, 65535, 65535};
  ObjectRecord* curve = CreateObject(ObjectKind::Detail, 1, 1, &white, &white, ceiling->width, ceiling->penStyle, 0,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (curve) {
    curve->flag = 1;
    for (int i = 0; i < 4; ++i) {
      const P3 m = Moved(Flat(p[i]), Angle(p[i], p[(i + 1) % 4]), Distance(p[i], p[(i + 1) % 4]) / 2);
      const float at[3] = {m.x, 0.0f, m.z};
      OutlinePoint* point = CreateOutlinePoint(1, 0, 0, nullptr, at, nullptr, nullptr, curve);
      // A point that could not be appended does not belong to the curve, so FreeObject would not
      // release it; it is freed here.
      if (point && AppendOutlinePoint(point, curve) < 0) FreeUnlinkedPoint(point);
    }
    curve->subtype = 3;
    curve->fillStyle = 0;
    curve->rows = 1;
    curve->penStyle = 6;
    curve->facingFlag = 1;
    curve->closed = 1;
    curve->planCategories = ceiling->planCategories;
    curve->elevation = 0;
    // The tension is a setting of the design, so it is changed only while the handles are computed
    // and then put back.
    const int16_t tension = s->curveTension;
    s->curveTension = 8;
    ComputeCurveHandles(curve);
    s->curveTension = tension;
    RecomputeObjectExtents(curve);
    DrawPlanObject(dc, curve, rect, flags, drag);
    FreeObject(curve);
  }
  // The label along the first edge direction that reads nearly level.
  const int pairs[8][2] = {{0, 1}, {1, 0}, {0, 3}, {3, 0}, {1, 2}, {2, 1}, {2, 3}, {3, 2}};
  float degrees = 0;
  for (const auto& e : pairs) {
    degrees = Degrees(Angle(p[e[0]], p[e[1]]));
    // Both 45 and 315 degrees pass. With edges at 50, 230 and 320 degrees in this order, the third
    // is taken. If no direction passes, the angle of the last pair stays.
    if (degrees < 46.0f || degrees >= 315.0f) break;
  }
  Label(dc, "Dome Ceiling", Moved(p[0], Angle(p[0], p[2]), Distance(p[0], p[2]) / 2), degrees);
}

void DrawRidgeCeilingSymbol(HDC dc, ObjectRecord* ceiling, const RECT*, uint32_t, const PlanDragTransform*) {
  DesignSettings* s = ActiveSettings();
  P3 p[4];
  if (!Ready(dc, ceiling) || !Corners(ceiling, 4, p)) return;
  P3 m1 = Mid(p[0], p[3]), m2 = Mid(p[1], p[2]);
  m1.y = p[0].y, m2.y = p[1].y;
  const P3 c = Flat(Mid(m1, m2));
  // a points across the vault from p0 to p3, b along the ridge from p0 to p1, and half is the run
  // from the ridge to either long side.
  const float a = Angle(p[0], p[3]), half = Distance(p[0], p[3]) / 2, b = Angle(p[0], p[1]);
  char height[kFormatBufferSize] = "";
  // The width field serves here as the rise per 12 of run: with half = 60 and width = 6 the ridge
  // is 30 plan points high, converted to a design length for the text.
  FormatLength(PlanPointsToDesign(half * (ceiling->width / 12.0f), s, 0), height);
  char ridgeText[2 * kFormatBufferSize + 32];
  std::snprintf(ridgeText, sizeof ridgeText, LookupUiText(", RidgeHt=%s"), height);
  const bool hip = ceiling->subtype == 187;
  if (hip) {
    // Each ridge end moves in by half the vault's width. A box from (-120, -60) to (120, 60) gets
    // its ridge from (-60, 0) to (60, 0).
    m1 = Moved(m1, b, half);
    m2 = Moved(m2, b + kPi, half);
  }
  Line(dc, p[0], p[1]);
  Line(dc, p[2], p[3]);
  Line(dc, p[0], p[3]);
  Line(dc, p[1], p[2]);
  // For a hip these four lines run slanting from the corners to the shortened ridge; otherwise
  // they lie along the end edges, as m1 and m2 are still their midpoints.
  Line(dc, p[0], m1);
  Line(dc, p[3], m1);
  Line(dc, p[1], m2);
  Line(dc, p[2], m2);
  Line(dc, m1, m2);
  if (CurrentPlanProfile().planRidgeCeilingLinesOnly) return;
  // An odd alignment leaves out the ridge's dimension and its height text; the slope arrows are
  // drawn either way.
  if (ceiling->alignment % 2 == 0) {
    const float from[2] = {m1.x, m1.z}, to[2] = {m2.x, m2.z};
    DrawMeasuredSegment(DimensionOutputDC(dc), from, to, from, to, true, 5.0f, false, false, 0.0f, true, ridgeText);
  }
  // An arrow 80 long, centred on the run from ridge to edge: with half = 120 it reaches from 20 to
  // 100.
  const float near = (half - 80.0f) / 2, far = near + 80.0f;
  const auto arrow = [&](P3 from, float angle) {
    const P3 tail = Moved(Flat(from), angle, near), tip = Moved(Flat(from), angle, far);
    DrawPitchArrowSymbol(dc, ceiling, tail.x, tail.z, tip.x, tip.z);
  };
  arrow(c, a);
  arrow(c, a + kPi);
  if (hip) {
    // The hip's ends lie half beyond m1 and m2, so the same near and far centre these arrows on
    // the end slopes too.
    arrow(m1, b + kPi);
    arrow(m2, b);
  }
}

void DrawTrayInsetOutline(HDC dc, ObjectRecord* ceiling, const RECT* rect, uint32_t flags,
                          const PlanDragTransform* drag) {
  DesignSettings* s = ActiveSettings();
  if (!Ready(dc, ceiling) || !ceiling->firstPoint || drag || PlanToolDragging) return;
  float w = DesignToPlanPoints(ceiling->kindValues[2], s, 0);
  // Declared before the copy and the inset, so its destructor runs after both have been freed.
  const TemporaryObjectIds ids(s);
  ObjectRecord* copy = FlattenedCeilingCopy(ceiling);
  if (!copy) return;
  copy->alignment = 1;
  // The offset's side depends on which way the outline runs, so the sign is turned for one winding
  // to keep the inset inside for both.
  if (IsOutlineWindingPositive(ceiling)) w = -w;
  if (ObjectRecord* inset = OffsetOutline(copy, 7, w, false)) {
    inset->penStyle = 13;
    inset->kindValues[2] = 0;  // the inset has no tray of its own to draw
    DrawPlanObject(dc, inset, rect, flags, drag);
    FreeObject(inset);
  }
  FreeObject(copy);
}
