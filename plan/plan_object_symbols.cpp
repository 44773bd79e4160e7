// The plan symbols of roofs, wall spacings, pitches, slopes, plants, foundation parts, ducts and
// staircases: lines between the object's first outline points with a few sizes written beside
// them. Lengths are plan points, angles radians counter-clockwise on screen.
#include "plan/plan_symbols.h"

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/kinds/plan_object_services.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/plan.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/edge_dimensions.h"
#include "plan/opening_symbols.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"

#include "platform/ui/ui.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kQuarter = kPi / 2.0f;
constexpr float kEighth = kPi / 4.0f;
constexpr float kThirtyDegrees = kPi / 6.0f;

struct Pt {
  float x, z;
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.z + b.z}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.z - b.z}; }
Pt operator*(float k, Pt a) { return {k * a.x, k * a.z}; }

// The offset starts from a zero point, so the result is a displacement to add to a point;
// subtracting it equals turning the angle by half a turn.
Pt Polar(float angle, float length) {
  Pt d{};
  OffsetByPolar(angle, length, &d.x, &d.z);
  return d;
}
// The angle points from a towards b, so a + Polar(angle, length) lands on b again. Swapping the
// arguments turns the angle by kPi, which the arrow code relies on to lay barbs back along a
// shaft.
float Direction(Pt a, Pt b, float* length = nullptr) {
  float l = 0;
  const float angle = PolarFromPoints(a.x, a.z, b.x, b.z, &l);
  if (length) *length = l;
  return angle;
}
Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2.0f, (a.z + b.z) / 2.0f}; }
float Degrees(float radians) { return radians / kDegreesToRadians; }

// Drops position[1], the height, since the symbols work in the x-z plane.
Pt At(const OutlinePoint* p) { return {p->position[0], p->position[2]}; }

// The first n outline points (n up to 4); false when the object has fewer.
bool Points(const ObjectRecord* o, int n, const OutlinePoint** out) {
  // A null object is handled as one without points, so callers may pass it straight in. On false,
  // out may be partly filled and must not be read.
  const OutlinePoint* p = o ? o->firstPoint : nullptr;
  for (int i = 0; i < n; ++i, p = p ? p->next : nullptr) {
    if (!p) return false;
    out[i] = p;
  }
  return true;
}

// Needs both the printing flag and a print DC; with either missing, Target keeps the DC the caller
// passed.
bool Printing() { return PlanPrintState.printing && PlanPrintState.printDC; }
HDC Target(HDC dc) { return Printing() ? PlanPrintState.printDC : dc; }

// A line of the slope symbols: projected at height 0 through the line primitive.
void Line(HDC dc, Pt a, Pt b) { DrawProjectedLine(dc, a.x, 0.0f, a.z, b.x, 0.0f, b.z, false); }
// A line of the foundation, duct and stair symbols (no 3D export).
void Road(HDC dc, Pt a, Pt b) { DrawPlanRoadSegment(dc, a.x, a.z, b.x, b.z); }

// Takes radians like the rest of these helpers and converts here, because the label routine wants
// degrees.
void Label(HDC dc, const std::string& text, Pt at, float angle) {
  DrawRotatedPlanLabel(dc, text.c_str(), at.x, at.z, Degrees(angle));
}

std::string Length(float designLength) {
  char text[kFormatBufferSize] = "";
  FormatLength(designLength, text);
  return text;
}

std::string Format(const char* format, const std::string& a, const std::string& b = std::string()) {
  // Sized for two formatted lengths plus 32 characters of fixed wording; snprintf cuts off
  // anything longer. A format with one %s simply ignores b.
  char text[2 * kFormatBufferSize + 32];
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
  return text;
}

// The fixed forms of the symbol labels, by the readout: English takes inches, metric metres.
struct FixedLabel {
  const char* english;
  const char* metric;
};
// These strings are both the lookup keys of LookupUiText and printf formats. A translation must
// keep the same conversions in the same order: width then depth here, a long and then a double for
// the treads.
constexpr FixedLabel kBeamLabel = {"L, %0.0f\"W, %0.0f\"D", "L, %0.2f m.W, %0.2f m.D"};
constexpr FixedLabel kDuctLabel = {"%0.0fx%0.0f", "%0.2fm.x%0.2fm."};
constexpr FixedLabel kTreadLabel = {"%ldR x %0.2f\"T", "%ldR x %0.2f m.T"};

bool FixedLabels() { return CurrentPlanProfile().planFixedSymbolLabels; }
bool English(const DesignSettings* s) { return s->readoutSystem == kReadoutEnglish; }
// The input is in inches whatever the readout; 36 stays 36 for English and becomes 0.9144 for
// metric, printed as 0.91.
double InLabelUnits(float inches, const DesignSettings* s) {
  return English(s) ? double(inches) : double(InchesToMetres(inches));
}
// Two lengths in the fixed form of the label.
std::string Fixed(const FixedLabel& label, float a, float b, const DesignSettings* s) {
  char text[128];
  std::snprintf(text, sizeof text, LookupUiText(English(s) ? label.english : label.metric), InLabelUnits(a, s),
                InLabelUnits(b, s));
  return text;
}

// The window point of a plan point (height 0).
void Window(Pt p, float* out) { ProjectPlanPoint(p.x, 0.0f, p.z, &out[0], &out[1]); }

// An arrow head of the end-mark style bits at `tip`, turned away from `from`; not in a 2D DXF.
void ArrowHead(HDC dc, Pt tip, Pt from, int32_t style) {
  if (PlanDxfExportState.export2D) return;
  // The end marks are drawn in window coordinates, so both points are projected first.
  float a[2], b[2];
  Window(tip, a);
  Window(from, b);
  DrawDimensionEnds(dc, a, b, style);
}

// The length of the segment as a text beside it, without extension or dimension lines.
void LengthText(HDC dc, Pt a, Pt b, bool side, float offset, float extensionStart, const char* suffix) {
  const float p1[2] = {a.x, a.z}, p2[2] = {b.x, b.z};
  DrawMeasuredSegment(DimensionOutputDC(dc), p1, p2, p1, p2, side, offset, false, false, extensionStart, true, suffix);
}

// The two sides of a band of half-width hw along P1 P2 and its two ends.
void Band(HDC dc, Pt p1, Pt p2, float hw) {
  // s is a quarter turn off the axis and hw long, so adding and subtracting it gives the two
  // sides. P1 (0,0), P2 (100,0) and hw 10 put the long sides at z = 10 and z = -10; callers
  // therefore pass half the width.
  const Pt s = Polar(Direction(p1, p2) + kQuarter, hw);
  Road(dc, p1 + s, p2 + s);
  Road(dc, p1 - s, p2 - s);
  Road(dc, p1 + s, p1 - s);
  Road(dc, p2 + s, p2 - s);
}

// The arrow of a slope: the shaft from P2 to P1, barbs of `barb` at P2 30 degrees off it, a
// cross bar of 400 through P1 and the two texts.
void SlopeArrow(HDC dc, const ObjectRecord* o, Pt p1, Pt p2, float barb) {
  float length = 0;
  // Runs from P2 back to P1, so the barbs added at P2 lie along the shaft and make P2 the head.
  const float a = Direction(p2, p1, &length);
  Line(dc, p2, p1);
  Line(dc, p2, p2 + Polar(a + kThirtyDegrees, barb));
  Line(dc, p2, p2 + Polar(a - kThirtyDegrees, barb));
  // Half of the cross bar; it is laid off to both sides of P1.
  const Pt bar = Polar(a + kQuarter, 200);
  Line(dc, p1 - bar, p1 + bar);
  Label(dc, LookupUiText("Elevation=0"), p1 + Polar(a, 15), a + kQuarter);
  // The slot holds the bits of a float, so they are reinterpreted; a numeric conversion would give
  // an unrelated number. firstPoint is not tested here: callers must have passed Points first.
  const float angle = std::bit_cast<float>(o->firstPoint->values[0]);
  char descent[64];
  std::snprintf(descent, sizeof descent, "%0.0f\xBA", double(angle));
  // Goes halfway along the shaft, then 15 to the side so that the text clears the line.
  Label(dc, std::string(LookupUiText("Descent: ")) + descent, p2 + Polar(a, length / 2) + Polar(a - kQuarter, 15),
        Direction(p1, p2));
}

// A roof line on the given output, neither clipped nor exported.
void RoofLine(HDC dc, const float* a, const float* b) {
  // Copies, because the projection rewrites its arguments in place and the inputs can be the
  // roof's own outline positions.
  float x1 = a[0], y1 = a[1], z1 = a[2], x2 = b[0], y2 = b[1], z2 = b[2];
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  // The printer factors apply to projected coordinates, so they come after the projection and
  // before rounding.
  if (PlanPrintState.printing) x1 *= PlanPrintState.factorX, y1 *= PlanPrintState.factorY,
                               x2 *= PlanPrintState.factorX, y2 *= PlanPrintState.factorY;
  HDC target = Target(dc);
  MoveToEx(target, RoundToDevice(x1), RoundToDevice(y1), nullptr);
  LineTo(target, RoundToDevice(x2), RoundToDevice(y2));
}

}  // namespace

// ---- Roofs ----

void DrawRoofSymbol(HDC dc, ObjectRecord* roof, const RECT*, uint32_t, const PlanDragTransform*) {
  DesignSettings* s = ActiveSettings();
  const OutlinePoint* p[4];
  if (!dc || !roof || !ActiveDesign || !s || !Points(roof, 4, p)) return;
  // These point into the outline itself, whereas m03 and m12 below are local copies that can be
  // shifted without changing the roof.
  const float* P[4] = {p[0]->position, p[1]->position, p[2]->position, p[3]->position};
  // The ridge ends start as the midpoints of the edges P0 P3 and P1 P2, with the height of the
  // first corner of the edge.
  float m03[3] = {(P[0][0] + P[3][0]) / 2, P[0][1], (P[0][2] + P[3][2]) / 2};
  float m12[3] = {(P[1][0] + P[2][0]) / 2, P[1][1], (P[1][2] + P[2][2]) / 2};
  // Taken before the ridge ends are moved, so the two main pitch arrows start from the middle of
  // the outline in any style.
  const Pt c = Mid({m03[0], m03[2]}, {m12[0], m12[2]});
  float h = 0;
  const float a03 = Direction(At(p[0]), At(p[3]), &h);
  // From here on h is half the span, the run from the eave to the ridge.
  h /= 2.0f;
  const float a01 = Direction(At(p[0]), At(p[1]));
  char ridge[3 * kFormatBufferSize];
  char height[kFormatBufferSize] = "";
  // The roof's width field serves as its pitch, the rise for 12 of run: with h = 120 and a pitch
  // of 6 the ridge height is 60 plan points. The profile's own formatter gets plan points;
  // otherwise they are converted to a design length first.
  if (const auto own = CurrentPlanProfile().planRidgeHeightText) own(h * roof->width / 12.0f, height, sizeof height);
  else std::snprintf(height, sizeof height, "%s", Length(PlanPointsToDesign(h * roof->width / 12.0f, s, 0)).c_str());
  std::snprintf(ridge, sizeof ridge, LookupUiText(", RidgeHt=%s"), height);

  const int32_t style = roof->material1;
  // Shifts a ridge end by half the span along the ridge, which puts the hip lines of a rectangular
  // roof at 45 degrees in plan.
  auto move = [h](float* m, float angle) {
    const Pt d = Polar(angle, h);
    m[0] += d.x, m[2] += d.z;
  };
  // For m03, a01 leads into the roof and a01 + kPi out of it; for m12 it is the reverse. A 400 by
  // 200 roof has h = 100, so style 1 pulls both ends in and leaves a ridge of 200, while style 6
  // pushes both out for a ridge of 600. Other values leave the midpoints as they are.
  switch (style) {
    case 1: move(m03, a01), move(m12, a01 + kPi); break;
    case 3: move(m03, a01); break;
    case 4: move(m03, a01 + kPi); break;
    case 5: move(m03, a01 + kPi), move(m12, a01 + kPi); break;
    case 6: move(m03, a01 + kPi), move(m12, a01); break;
    default: break;
  }
  struct RoofLineRow {
    // a and b point at the corner and ridge arrays, so those must outlive the table.
    const float* a;
    const float* b;
    bool drawn;
    bool dimensioned;
    bool side;
    const char* suffix;
  };
  // An end edge is left out where its ridge end was pushed outward: P0 P3 for styles 4 to 6, P1 P2
  // for style 6. It gets a dimension where the ridge end was pulled inward. The ridge row carries
  // the height text as its suffix, so that text must be complete before the rows are drawn.
  const RoofLineRow rows[] = {
      {P[0], P[1], true, true, false, nullptr},
      {P[2], P[3], true, true, false, nullptr},
      {P[0], P[3], style >= 1 && style <= 3, style == 1 || style == 3, true, nullptr},
      {P[1], P[2], style >= 1 && style <= 5, style == 1 || style == 5, false, nullptr},
      {P[0], m03, true, true, true, nullptr},
      {P[3], m03, true, true, false, nullptr},
      {P[1], m12, true, true, false, nullptr},
      {P[2], m12, true, true, true, nullptr},
      {m03, m12, true, true, true, ridge},
  };
  for (const RoofLineRow& row : rows) {
    if (!row.drawn) continue;
    RoofLine(dc, row.a, row.b);
    // Lines are drawn even with automatic dimensions off; only the measurements depend on the
    // setting.
    if (!s->autoDimensioning || !row.dimensioned) continue;
    const float a[2] = {row.a[0], row.a[2]}, b[2] = {row.b[0], row.b[2]};
    DrawMeasuredSegment(DimensionOutputDC(dc), a, b, a, b, row.side, 5.0f, false, false, 0.0f, false, row.suffix);
  }

  if (style < 1 || style > 6) return;
  // Centres an arrow 80 long in the run h: for h = 200 it starts 60 from the ridge and ends at
  // 140, leaving 60 to the eave.
  const float r = (h - 80.0f) / 2.0f, sLength = r + 80.0f;
  auto arrow = [&](Pt from, float angle) {
    const Pt tail = from + Polar(angle, r), tip = from + Polar(angle, sLength);
    DrawPitchArrowSymbol(dc, roof, tail.x, tail.z, tip.x, tip.z);
  };
  // One arrow for either side of the ridge, pointing away from it towards P0 P1 and P2 P3.
  arrow(c, a03);
  arrow(c, a03 + kPi);
  const Pt end03 = {m03[0], m03[2]}, end12 = {m12[0], m12[2]};
  // An end whose ridge point was pulled in has a sloping face of its own and gets an arrow from
  // that point outward. The run there is h again, so the same spacing fits.
  if (style == 1 || style == 3) arrow(end03, a01 + kPi);
  if (style == 1 || style == 5) arrow(end12, a01);
}

// Builds the dimension from the host points of the fixture's data: along the wall to the fixture's
// centre, then square to the wall by the stored length. The fixture must have a wall as its
// parent.
void DrawWallSpacingDimension(HDC dc, ObjectRecord* fixture) {
  const ObjectRecord* wall = fixture ? fixture->parent : nullptr;
  DesignSettings* s = ActiveSettings();
  const auto* data = fixture ? static_cast<const OpeningData*>(fixture->kindData) : nullptr;
  if (!dc || !wall || wall->kind != ObjectKind::Wall || !s || !data || !data->hostPointA || !data->hostPointB) return;
  // The measured length is kept where the wall links put it; a dimension that has met no wall
  // has none and shows nothing.
  if (!(data->height > 0.0f)) return;
  // With A at (0,0), B at (300,0), centreFromA 100 and a height of 50, the dimension starts at x =
  // 100 and runs 50 square to the wall; flip picks the side.
  const Pt a = At(data->hostPointA), b = At(data->hostPointB);
  const float along = Direction(a, b);
  Pt start = a + Polar(along, data->centreFromA);
  const float across = data->flip ? along + kQuarter : along - kQuarter;
  // Between the surfaces the length runs from this wall's face.
  if (fixture->firstPoint && fixture->firstPoint->shortValues[0] != 0)
    start = start + Polar(across, DesignToPlanPoints(wall->width, s, 0) / 2.0f);
  // height holds the measured distance here, already in plan points, unlike the wall's width
  // above, which needs converting.
  const Pt end = start + Polar(across, data->height);
  const float p[2] = {start.x, start.z}, q[2] = {end.x, end.z};
  DrawDimensionLineFeedback(DimensionOutputDC(dc), p, q, p, q, false, 0.0f, false, false, 0.0f, false, nullptr);
}

// ---- Pitches, slopes and plants ----

void DrawPitchArrowSymbol(HDC dc, ObjectRecord* object, float tailX, float tailZ, float tipX, float tipZ) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !object || !ActiveDesign || !s) return;
  const Pt tail = {tailX, tailZ}, tip = {tipX, tipZ};
  // Points from the tip back to the tail, so the barbs 45 degrees either side of it trail behind
  // the tip.
  const float a = Direction(tip, tail);
  Line(dc, tail, tip);
  Line(dc, tip + Polar(a + kEighth, 30), tip);
  Line(dc, tip + Polar(a - kEighth, 30), tip);
  char pitch[kFormatBufferSize] = "";
  if (FixedLabels()) std::snprintf(pitch, sizeof pitch, "%0.0f", double(object->width));
  else FormatAngle(object->width, pitch);
  // Upright whichever way the arrow points: turned with it, the figures of an arrow pointing
  // right read upside down and those of one pointing up or down sideways.
  const char* run = FixedLabels() || s->readoutSystem == kReadoutEnglish ? "12" : "10";
  DrawFractionBesideLine(dc, pitch, run, tail.x, tail.z, tip.x, tip.z);
}

// The first outline point is the tail and the second the tip, so the order of the points sets
// which way the arrow points. DrawPitchArrowSymbol checks the DC and settings.
void DrawRoofPlanePitchSymbol(HDC dc, ObjectRecord* plane) {
  const OutlinePoint* p[2];
  if (!Points(plane, 2, p)) return;
  DrawPitchArrowSymbol(dc, plane, p[0]->position[0], p[0]->position[2], p[1]->position[0], p[1]->position[2]);
}

void DrawLotSlopeSymbol(HDC dc, ObjectRecord* slope) {
  const OutlinePoint* p[2];
  if (!dc || !Points(slope, 2, p)) return;
  SlopeArrow(dc, slope, At(p[0]), At(p[1]), 150);
}

void DrawLotSectionSlopeSymbol(HDC dc, ObjectRecord* slope) {
  DesignSettings* s = ActiveSettings();
  const OutlinePoint* p[2];
  if (!dc || !ActiveDesign || !s || !Points(slope, 2, p)) return;
  const Pt p1 = At(p[0]), p2 = At(p[1]);
  SlopeArrow(dc, slope, p1, p2, 75);
  // Adds a second cross bar, 200 long in all, at the head; SlopeArrow draws only the one at P1.
  const Pt bar = Polar(Direction(p2, p1) + kQuarter, 100);
  Line(dc, p2 + bar, p2 - bar);
  if (s->autoDimensioning) LengthText(dc, p1, p2, false, 5.0f, 5.0f, nullptr);
}

void DrawFoundationSlopeSymbol(HDC dc, ObjectRecord* slope) {
  const OutlinePoint* p[2];
  if (!dc || !Points(slope, 2, p)) return;
  const Pt p1 = At(p[0]), p2 = At(p[1]);
  float length = 0;
  // Same geometry as SlopeArrow, with P2 as the head, but with short barbs, no cross bar and a
  // fixed word in place of the angle.
  const float a = Direction(p2, p1, &length);
  Line(dc, p2, p1);
  Line(dc, p2, p2 + Polar(a + kThirtyDegrees, 50));
  Line(dc, p2, p2 + Polar(a - kThirtyDegrees, 50));
  Label(dc, LookupUiText("Slope"), p2 + Polar(a, length / 2) + Polar(a - kQuarter, 15), Direction(p1, p2));
}

void DrawPlantSymbol(HDC dc, ObjectRecord* plant, const RECT*, uint32_t, const PlanDragTransform*) {
  const OutlinePoint* p[3];
  if (!dc || !Points(plant, 3, p)) return;
  // Three corners of an upright box are enough: x comes from the first two points, z from the
  // second and third. Corners (0,0), (100,0) and (100,80) give the centre (50,40) and r = 50, as
  // the radius follows the x extent alone.
  const Pt c = {(p[0]->position[0] + p[1]->position[0]) / 2, (p[1]->position[2] + p[2]->position[2]) / 2};
  const float r = (p[1]->position[0] - p[0]->position[0]) / 2;
  // A line spans both sides of the centre, so six steps of 30 degrees give twelve spokes,
  // alternately r and 0.9 r long.
  for (int i = 0; i < 6; ++i) {
    const Pt d = Polar(float(i) * kThirtyDegrees, i % 2 == 0 ? r : 0.9f * r);
    Road(dc, c + d, c - d);
  }
  // Its circle too, in a DXF export as well (the export catches it as a circle).
  float x = c.x, y = 0, z = c.z;
  const ViewTransformState& v = ViewTransform;
  // Overwrites x, y and z with the projected centre, which is why they are separate from c.
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  // At 0.8 r the circle stays inside the spoke ends, so even the shorter spokes stick out.
  const float radius = ScaleToScreen(0.8f * r);
  float box[4] = {x - radius, y - radius, x + radius, y + radius};
  if (PlanPrintState.printing) {
    if (!PlanPrintState.printDC) return;
    box[0] *= PlanPrintState.factorX, box[2] *= PlanPrintState.factorX;
    box[1] *= PlanPrintState.factorY, box[3] *= PlanPrintState.factorY;
  }
  HDC target = Target(dc);
  // Without the hollow brush the ellipse would be filled and cover the spokes already drawn. Stock
  // brushes need no deleting, but the old one must be put back.
  HGDIOBJ oldBrush = SelectObject(target, GetStockObject(NULL_BRUSH));
  Ellipse(target, RoundToDevice(box[0]), RoundToDevice(box[1]), RoundToDevice(box[2]), RoundToDevice(box[3]));
  SelectObject(target, oldBrush);
}

// ---- Foundation parts, ducts and staircases ----

void DrawBeamSymbol(HDC dc, ObjectRecord* beam) {
  DesignSettings* s = ActiveSettings();
  const OutlinePoint* p[2];
  if (!dc || !beam || !ActiveDesign || !s || !Points(beam, 2, p)) return;
  const Pt p1 = At(p[0]), p2 = At(p[1]);
  // The beam keeps depth in slot 2 and width in slot 3, while a duct keeps its width in slot 2.
  const float width = beam->kindValues[3], depth = beam->kindValues[2];
  // Only the width is drawn to scale; the depth appears just in the label.
  Band(dc, p1, p2, DesignToPlanPoints(width, s, 0) / 2.0f);
  if (!s->autoDimensioning) return;
  const std::string text =
      FixedLabels() ? Fixed(kBeamLabel, width, depth, s) : Format("L, %s W, %s D", Length(width), Length(depth));
  LengthText(dc, p1, p2, true, -9.0f, 0.0f, text.c_str());
}

void DrawPierSymbol(HDC dc, ObjectRecord* pier) {
  DesignSettings* s = ActiveSettings();
  float cx = 0, cz = 0, r = 0;
  // PierSquare supplies the centre and half the side; if it fails, nothing is drawn.
  if (!dc || !ActiveDesign || !s || !PierSquare(pier, &cx, &cz, &r)) return;
  float lo[2], hi[2];
  Window({cx - r, cz - r}, lo);
  Window({cx + r, cz + r}, hi);
  const bool printing = PlanPrintState.printing != 0;
  // A 2D export gets the two diagonals of the square in place of the circle. Printing takes
  // precedence when both states are set.
  if (!printing && PlanDxfExportState.export2D) {
    const DxfExportState& dxf = PlanDxfExportState;
    EmitDxfLine2D(lo[0], lo[1], hi[0], hi[1], dxf.formatCode, dxf.file);
    EmitDxfLine2D(hi[0], lo[1], lo[0], hi[1], dxf.formatCode, dxf.file);
  } else if (!printing || PlanPrintState.printDC) {
    // The scaling changes lo and hi in place; the label further down is placed from the plan
    // values cx, cz and r, so it is unaffected.
    if (printing) {
      lo[0] *= PlanPrintState.factorX, hi[0] *= PlanPrintState.factorX;
      lo[1] *= PlanPrintState.factorY, hi[1] *= PlanPrintState.factorY;
    }
    HDC target = Target(dc);
    HGDIOBJ oldBrush = SelectObject(target, GetStockObject(NULL_BRUSH));
    Ellipse(target, RoundToDevice(lo[0]), RoundToDevice(lo[1]), RoundToDevice(hi[0]), RoundToDevice(hi[1]));
    SelectObject(target, oldBrush);
  }
  const PlanProfile& profile = CurrentPlanProfile();
  std::string diameter = Length(pier->kindValues[0]);
  // A profile with its own length formatter replaces the default text completely, even if it
  // leaves the buffer empty.
  if (profile.planSymbolLengthText) {
    char text[kFormatBufferSize] = "";
    profile.planSymbolLengthText(pier->kindValues[0], text, sizeof text);
    diameter = text;
  }
  // Measured from the rim, since r is added too, so the label clears piers of different sizes
  // equally.
  const float gap = s->readoutSystem == kReadoutEnglish ? 33.0f : profile.planMetricPierLabelGap;
  Label(dc, Format("%s DIA", diameter), {cx + r + gap, cz}, 0.0f);
}

void DrawStrandSymbol(HDC dc, ObjectRecord* strand) {
  const OutlinePoint* p[2];
  if (!dc || !strand || !ActiveDesign || !ActiveSettings() || !Points(strand, 2, p)) return;
  const Pt p1 = At(p[0]), p2 = At(p[1]);
  // A tick of 5 either side marks the start; the arrow head marks the other end.
  const Pt t = Polar(Direction(p1, p2) + kQuarter, 5);
  Road(dc, p1 + t, p1 - t);
  Road(dc, p1, p2);
  ArrowHead(dc, p2, p1, 1);
}

void DrawDuctSymbol(HDC dc, ObjectRecord* duct) {
  DesignSettings* s = ActiveSettings();
  const OutlinePoint* p[2];
  if (!dc || !duct || !ActiveDesign || !s || !Points(duct, 2, p)) return;
  const Pt p1 = At(p[0]), p2 = At(p[1]);
  const float a = Direction(p1, p2);
  const float width = duct->kindValues[2], height = duct->kindValues[3];
  Band(dc, p1, p2, DesignToPlanPoints(width, s, 0) / 2.0f);
  const bool printing = PlanPrintState.printing != 0;
  HDC target = Target(dc);
  // The pen must go on the same DC that it is taken off below, hence target is fetched once and
  // used for both.
  HPEN pen = CreatePen(PS_SOLID, 0, PlanInkRef(PlanPenColour(s)));
  HGDIOBJ oldPen = SelectObject(target, pen);
  const Pt v = Polar(a, s->readoutSystem == kReadoutEnglish ? 25.0f : 55.0f);
  // The shaft is two thirds of v and ends at P2: about 16.7 for the English 25 and 36.7 for the
  // other 55.
  const Pt from = p2 - (1.0f / 1.5f) * v;
  Road(dc, from, p2);
  ArrowHead(dc, p2, from, printing ? 1 : 4);
  // The old pen goes back first, because GDI must not be asked to delete a pen that is still
  // selected.
  SelectObject(target, oldPen);
  DeleteObject(pen);
  if (!s->autoDimensioning) return;
  Label(dc, FixedLabels() ? Fixed(kDuctLabel, width, height, s) : Format("%sx%s", Length(width), Length(height)),
        Mid(p1, p2), a);
  LengthText(dc, p1, p2, true, width + 5.0f, 0.0f, nullptr);
}

int32_t StaircaseRiserCount(const ObjectRecord* stair) {
  const float riser = stair ? stair->kindValues[1] : 0.0f;
  // Written as a negation so that NaN is caught along with zero and negative risers; a null stair
  // gets here as 0.
  if (!(riser > 0.0f)) return 1;
  // Whole risers only, with any remainder dropped: 108 over 7.5 is 14.4 and counts as 14.
  const double n = std::trunc(double(stair->kindValues[4]) / double(riser));
  // The range is tested before the cast because converting a double that does not fit an int32_t
  // is undefined. The count is thus at least 1.
  if (!std::isfinite(n) || n < 1.0 || n > 2147483647.0) return 1;
  return static_cast<int32_t>(n);
}

void DrawStaircaseSymbol(HDC dc, ObjectRecord* stair) {
  DesignSettings* s = ActiveSettings();
  const OutlinePoint* p[2];
  // The whole symbol is annotation, so with automatic dimensions off nothing at all is drawn.
  if (!dc || !stair || !ActiveDesign || !s || !Points(stair, 2, p) || !s->autoDimensioning) return;
  const Pt p1 = At(p[0]), p2 = At(p[1]);
  // At P1 this points away from the stair: adding along it leaves the stair, subtracting goes in
  // towards P2.
  float a = Direction(p2, p1);
  if (stair->subtype == 801) {
    // For this subtype the edge is a curve, so its direction at P1 is taken from a very short
    // chord. With the fallback of 10 steps the sample lies at 1/60 of the curve. The fallback also
    // keeps the division from meeting zero.
    const int32_t steps = s->CurveSteps > 0 ? s->CurveSteps : 10;
    float at[3];
    EvaluateHermiteEdge(p[0]->position, p[0]->outHandle, p[1]->position, p[1]->inHandle,
                        1.0f / (6.0f * float(steps)), at);
    a = Direction({at[0], at[2]}, p1);
  }
  const float across = a + kQuarter;
  char width[kFormatBufferSize + 8];
  char risers[3 * kFormatBufferSize];
  const long n = long(StaircaseRiserCount(stair));
  if (FixedLabels() && English(s)) {
    // Adding 0.5 and truncating rounds halves up, so 36.5 prints as 37, where %0.0f would normally
    // give 36.
    std::snprintf(width, sizeof width, "%ld\"W", long(std::trunc(double(stair->kindValues[0]) + 0.5)));
  } else if (FixedLabels()) {
    std::snprintf(width, sizeof width, LookupUiText("%0.2f m.W"), InLabelUnits(stair->kindValues[0], s));
  } else {
    std::snprintf(width, sizeof width, "%sW", Length(stair->kindValues[0]).c_str());
  }
  if (FixedLabels()) {
    std::snprintf(risers, sizeof risers, LookupUiText(English(s) ? kTreadLabel.english : kTreadLabel.metric), n,
                  InLabelUnits(stair->kindValues[2], s));
  } else {
    std::snprintf(risers, sizeof risers, "%ldR x %sT", n, Length(stair->kindValues[2]).c_str());
  }
  // The two texts sit outside the stair, 10 and 27 beyond P1, and are turned to read across it.
  Label(dc, width, p1 + Polar(a, 10), across);
  Label(dc, risers, p1 + Polar(a, 27), across);
  const Pt step = Polar(a, 27);
  Label(dc, LookupUiText("Up"), p1 - 0.75f * step, across);
  // The arrow lies inside the stair, from 27 to 54 past P1 towards P2, with its head at the far
  // end; the word before it sits at 20.25.
  const Pt from = p1 - step, to = p1 - 2.0f * step;
  Road(dc, from, to);
  ArrowHead(dc, to, from, 1);
}
