#include "plan/opening_symbols.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/profile/plan.h"
#include "core/kinds/shape_factory.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"
#include "plan/plan_symbols.h"
#include "plan/plan_view.h"

#include "platform/ui/ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kQuarter = kPi / 2.0f;
constexpr int16_t kSwingPositive = 4;
constexpr int16_t kStyleCustomDoor = 512;
constexpr float kLargestPlanCoordinate = 1.0e7f;

struct Pt {
  float x, z;
};

Pt Offset(Pt p, float angle, float length) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  return {p.x + dx, p.z + dz};
}
Pt Left(Pt p, float w, float length) { return Offset(p, w + kQuarter, length); }
Pt Right(Pt p, float w, float length) { return Offset(p, w - kQuarter, length); }

float Direction(Pt a, Pt b, float* length = nullptr) {
  float l = 0;
  const float angle = PolarFromPoints(a.x, a.z, b.x, b.z, &l);
  if (length) *length = l;
  return angle;
}

bool Printing() { return PlanPrintState.printing && PlanPrintState.printDC; }
HDC Target(HDC dc) { return Printing() ? PlanPrintState.printDC : dc; }

// A plan point (height 0) in window units.
void Project(Pt p, float* x, float* y) {
  float px = p.x, py = 0, pz = p.z, qx = p.x, qy = 0, qz = p.z;
  ProjectSegmentToView(&px, &py, &pz, &qx, &qy, &qz, ViewTransform.perspective);
  *x = px, *y = py;
}

// What the symbol drawers need of a door or window: its jambs, its data and its wall's half
// thickness. Null members mean there is nothing to draw.
struct Opening {
  DesignSettings* settings = nullptr;
  const OpeningData* data = nullptr;
  Pt p1{}, p2{};
  float halfThickness = 0;
  bool valid = false;
};

Opening OpeningOf(HDC dc, ObjectRecord* o) {
  Opening out;
  if (!dc || !o || !ActiveDesign) return out;
  DesignSettings* s = ActiveSettings();
  const auto* data = static_cast<const OpeningData*>(o->kindData);
  const ObjectRecord* wall = o->parent;
  const OutlinePoint* a = o->firstPoint;
  const OutlinePoint* b = a ? a->next : nullptr;
  if (!s || !data || !wall || !b) return out;
  // A point that is no number or lies beyond any design (a damaged file) leaves the symbol
  // undrawn: every corner of it would be turned into a device integer.
  const auto usable = [](const OutlinePoint* p) {
    return std::isfinite(p->position[0]) && std::isfinite(p->position[2]) &&
           std::fabs(p->position[0]) <= kLargestPlanCoordinate && std::fabs(p->position[2]) <= kLargestPlanCoordinate;
  };
  if (!usable(a) || !usable(b)) return out;
  out.settings = s;
  out.data = data;
  out.p1 = {a->position[0], a->position[2]};
  out.p2 = {b->position[0], b->position[2]};
  out.halfThickness = DesignToPlanPoints(wall->width, s, 0) / 2.0f;
  out.valid = true;
  return out;
}

COLORREF PenColour(DesignSettings* s) { return PlanInkRef(PlanPenColour(s)); }
COLORREF Background(DesignSettings* s) {
  return PlanPrintState.printing ? RGB(255, 255, 255) : PlanColourRef(s->BackgroundColor);
}

// A pen (and optionally a brush) selected into the output DC for the scope.
class ScopedPen {
 public:
  ScopedPen(HDC dc, int style, COLORREF colour, const COLORREF* brushColour = nullptr) : dc_(Target(dc)) {
    pen_ = CreatePen(style, 1, colour);
    oldPen_ = SelectObject(dc_, pen_);
    if (brushColour) {
      brush_ = CreateSolidBrush(*brushColour);
      oldBrush_ = SelectObject(dc_, brush_);
    }
  }
  ~ScopedPen() {
    if (brush_) {
      SelectObject(dc_, oldBrush_);
      DeleteObject(brush_);
    }
    SelectObject(dc_, oldPen_);
    DeleteObject(pen_);
  }
  ScopedPen(const ScopedPen&) = delete;
  ScopedPen& operator=(const ScopedPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr;
};

// The band across the opening from `from` to `to`, `reach` to each side, filled with the DC's
// brush and outlined with its pen; during an export its two long sides become lines as well.
void FillOpeningBand(HDC dc, Pt from, Pt to, float w, float reach) {
  const Pt corners[4] = {Left(from, w, reach), Left(to, w, reach), Right(to, w, reach), Right(from, w, reach)};
  float x[4], y[4];
  POINT polygon[4];
  for (int i = 0; i < 4; ++i) {
    Project(corners[i], &x[i], &y[i]);
    float px = x[i], py = y[i];
    if (PlanPrintState.printing) px *= PlanPrintState.factorX, py *= PlanPrintState.factorY;
    polygon[i] = {RoundToDevice(px), RoundToDevice(py)};
  }
  const DxfExportState& dxf = PlanDxfExportState;
  for (int side = 0; side < 2; ++side) {
    const int i = side * 2, j = i + 1;  // from-left to to-left, to-right to from-right
    if (dxf.export2D) EmitDxfLine2D(x[i], y[i], x[j], y[j], dxf.formatCode, dxf.file);
    else if (dxf.export3D) EmitDxfLine3D(x[i], y[i], 0.0f, x[j], y[j], 0.0f, dxf.formatCode, dxf.file);
  }
  Polygon(Target(dc), polygon, 4);
}

bool IsHingedStyle(int16_t style) {
  switch (style) {
    case 501: case 506: case 507: case 508: case 509: case 512: return true;
    default: return false;
  }
}

float ToDegrees360(float radians) {
  float d = radians / kDegreesToRadians;
  if (d < 0) d += 360.0f;
  return d;
}

// The points of a swing's arc: where each piece starts and ends and its curve handles, as the
// plan's ellipse factory samples them in steps of at most 90 degrees: a swing drawn sweeps at
// most 180 degrees, two pieces.
struct SwingArc {
  static constexpr int kMostPoints = 3;
  static constexpr int kNothingKept = -1, kTooManyPoints = -2;
  uint32_t key[6] = {};  // the bits of the square's corners and the angles it was sampled for
  int count = kNothingKept;
  uint32_t used = 0;  // when the table last gave it out
  // The arc on screen in the view it was last drawn in: beside the key, as a paint in that view
  // reads only these.
  KeptChainPixels pixels;
  float position[kMostPoints][3] = {}, inHandle[kMostPoints][3] = {}, outHandle[kMostPoints][3] = {};
};

// The arcs of the doors drawn lately, by the bits of the square and angles they were sampled for:
// a few places for each, found from those bits, a new arc taking the place of the one there given
// out longest ago. With one place for each, a plan of a few thousand doors had some hundreds
// whose places fell together, and those were sampled again every paint. A door's arc changes
// only with its door or wall, which changes those numbers, so an arc found under equal numbers
// is the one the factory would give: no event need tell the table of a change. Its pixels are
// kept with the numbers of the view they were projected in, and drawn again only in that view.
class SwingArcTable {
 public:
  void Clear() { std::fill(arcs_.begin(), arcs_.end(), SwingArc{}); }
  // The arc kept under the key, or the place to sample it into (its count then says nothing is
  // kept there, or its key is another's).
  SwingArc& Place(const uint32_t (&key)[6]) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : key) h = (h ^ v) * 1099511628211ull;
    SwingArc* set = &arcs_[(size_t(h ^ (h >> 29)) & (kSets - 1)) * kWays];
    ++clock_;
    SwingArc* victim = nullptr;
    for (size_t way = 0; way < kWays; ++way) {
      SwingArc& arc = set[way];
      const bool kept = arc.count != SwingArc::kNothingKept;
      if (kept && std::equal(std::begin(key), std::end(key), arc.key)) {
        arc.used = clock_;
        return arc;
      }
      if (!victim || (!kept && victim->count != SwingArc::kNothingKept) ||
          (kept && victim->count != SwingArc::kNothingKept && arc.used < victim->used))
        victim = &arc;
    }
    victim->used = clock_;
    victim->count = SwingArc::kNothingKept;
    return *victim;
  }

 private:
  static constexpr size_t kWays = 4, kSets = 1 << 12;
  uint32_t clock_ = 0;
  std::vector<SwingArc> arcs_ = std::vector<SwingArc>(kSets * kWays);
};

SwingArcTable& SwingArcs() {
  static SwingArcTable table;
  return table;
}

// The factory's arc over the square from `lo` to `hi`: a temporary object, whose ids go back to
// the design (a repaint leaves the design's id counters as they were), freed by the caller.
ObjectRecord* MakeSwingArcObject(Pt lo, Pt hi, float startDegrees, float sweepDegrees) {
  const TemporaryObjectIds ids(ActiveSettings());
  return CreateEllipseObject(lo.x, lo.z, hi.x, hi.z, startDegrees, sweepDegrees, 0.0f, kAxisPlan, 90.0f);
}

// The arc of the swing, sampled once for its numbers and kept: its points, none when the factory
// makes no arc, or kTooManyPoints when it makes more than a swing has (the caller then draws the
// factory's object itself).
SwingArc& SampleSwingArc(Pt lo, Pt hi, float startDegrees, float sweepDegrees) {
  const float numbers[6] = {lo.x, lo.z, hi.x, hi.z, startDegrees, sweepDegrees};
  uint32_t key[6];
  std::memcpy(key, numbers, sizeof key);
  SwingArc& arc = SwingArcs().Place(key);
  if (arc.count != SwingArc::kNothingKept && std::equal(std::begin(key), std::end(key), arc.key)) return arc;
  std::copy(std::begin(key), std::end(key), arc.key);
  arc.count = 0;
  arc.pixels.Forget();
  if (ObjectRecord* o = MakeSwingArcObject(lo, hi, startDegrees, sweepDegrees)) {
    int n = 0;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next, ++n) {
      if (n == SwingArc::kMostPoints) {
        n = SwingArc::kTooManyPoints;
        break;
      }
      std::copy(p->position, p->position + 3, arc.position[n]);
      std::copy(p->inHandle, p->inHandle + 3, arc.inHandle[n]);
      std::copy(p->outHandle, p->outHandle + 3, arc.outHandle[n]);
    }
    arc.count = n;
    FreeObject(o);
  }
  return arc;
}

void DrawLeafLine(HDC dc, Pt a, Pt b) { DrawPlanRoadSegment(dc, a.x, a.z, b.x, b.z); }

}  // namespace

void ForgetKeptSwingArcs() { SwingArcs().Clear(); }

void DrawPlanRoadSegment(HDC dc, float ax, float az, float bx, float bz) {
  float x1, y1, x2, y2;
  Project({ax, az}, &x1, &y1);
  Project({bx, bz}, &x2, &y2);
  if (PlanPrintState.printing) {
    if (!PlanPrintState.printDC) return;
    MoveToEx(PlanPrintState.printDC, RoundToDevice(x1 * PlanPrintState.factorX),
             RoundToDevice(y1 * PlanPrintState.factorY), nullptr);
    LineTo(PlanPrintState.printDC, RoundToDevice(x2 * PlanPrintState.factorX),
           RoundToDevice(y2 * PlanPrintState.factorY));
  } else if (PlanDxfExportState.export2D) {
    EmitDxfLine2D(x1, y1, x2, y2, PlanDxfExportState.formatCode, PlanDxfExportState.file);
  } else if (dc) {
    MoveToEx(dc, RoundToDevice(x1), RoundToDevice(y1), nullptr);
    LineTo(dc, RoundToDevice(x2), RoundToDevice(y2));
  }
}

void EmitSymbolSegment(HDC dc, float ax, float az, float bx, float bz) {
  float x1 = ax, y1 = 0, z1 = az, x2 = bx, y2 = 0, z2 = bz;
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  const DxfExportState& dxf = PlanDxfExportState;
  if (PlanPrintState.printing) {
    if (PlanPrintState.printDC) {
      HDC p = PlanPrintState.printDC;
      MoveToEx(p, RoundToDevice(x1 * PlanPrintState.factorX), RoundToDevice(y1 * PlanPrintState.factorY), nullptr);
      LineTo(p, RoundToDevice(x2 * PlanPrintState.factorX), RoundToDevice(y2 * PlanPrintState.factorY));
    }
  } else if (dxf.export2D) {
    EmitDxfLine2D(x1, y1, x2, y2, dxf.formatCode, dxf.file);
  } else if (dc) {
    MoveToEx(dc, RoundToDevice(x1), RoundToDevice(y1), nullptr);
    LineTo(dc, RoundToDevice(x2), RoundToDevice(y2));
  }
  if (dxf.export3D) EmitDxfLine3D(x1, y1, 0.0f, x2, y2, 0.0f, dxf.formatCode, dxf.file);
}

float DoorSwingSweep(float leafAngle, float wallAngle, int16_t swingFlags) {
  if (leafAngle > kPi) leafAngle -= 2.0f * kPi;
  if (wallAngle > kPi) wallAngle -= 2.0f * kPi;
  float sweep = (leafAngle - wallAngle) / kDegreesToRadians;
  if (sweep < 0) sweep += 360.0f;
  if (!(swingFlags & kSwingPositive)) sweep -= 360.0f;
  return sweep;
}

bool IsDoorSwingDrawn(float sweep) {
  const int rounded = static_cast<int>(sweep + 0.5f);
  return rounded >= -179 && rounded <= 180 && (rounded < -2 || rounded > 2);
}

void DrawDoorSwingArc(HDC dc, const float* hinge, const float* farJamb, const float* leafEnd, float wallAngle,
                      float width, int16_t swingFlags, COLORREF colour) {
  if (!dc || !hinge || !farJamb || !leafEnd) return;
  const Pt h = {hinge[0], hinge[1]}, f = {leafEnd[0], leafEnd[1]};
  const float r = width - 3.0f;
  const Pt lo = {h.x - r, h.z - r}, hi = {h.x + r, h.z + r};
  const float start = ToDegrees360(wallAngle);
  const float a = Direction(h, f);
  float dx = 0, dz = 0;
  OffsetByPolar(a, width + 5.0f, &dx, &dz);
  const Pt m1 = {h.x + float(RoundToDevice(dx)), h.z + float(RoundToDevice(dz))};
  float back = 0;
  const float toHinge = Direction(m1, h, &back);
  OffsetByPolar(toHinge, back - 5.0f, &dx, &dz);
  const Pt m2 = {m1.x + float(RoundToDevice(dx)), m1.z + float(RoundToDevice(dz))};
  const float sweep = DoorSwingSweep(a, wallAngle, swingFlags);
  if (!IsDoorSwingDrawn(sweep)) return;
  ScopedPen pen(dc, PS_SOLID, colour);
  const float degrees = float(static_cast<int>(sweep + 0.5f));
  SwingArc& arc = SampleSwingArc(lo, hi, start, degrees);
  if (arc.count == SwingArc::kTooManyPoints) {
    if (ObjectRecord* o = MakeSwingArcObject(lo, hi, start, degrees)) {
      for (OutlinePoint* p = o->firstPoint; p && p->next; p = p->next) DrawOutlineEdge(dc, o, p, p->next, 0, nullptr);
      FreeObject(o);
    }
  }
  // Drawn as the plan draws the edges of an arc object: curves by their handles.
  DrawKeptOutlineChain(dc, arc.position, arc.inHandle, arc.outHandle, arc.count, arc.pixels);
  DrawLeafLine(dc, m2, m1);
}

void DrawDoorLeafSymbol(HDC dc, ObjectRecord* door) {
  const Opening o = OpeningOf(dc, door);
  if (!o.valid) return;
  const Pt h = o.data->flip ? o.p1 : o.p2, e = o.data->flip ? o.p2 : o.p1;
  const Pt hr = {float(RoundToDevice(h.x)), float(RoundToDevice(h.z))};
  const Pt er = {float(RoundToDevice(e.x)), float(RoundToDevice(e.z))};
  float length = 0;
  const float w = Direction(h, e, &length);
  const float half = o.halfThickness;
  const int16_t style = o.data->style;
  const bool hinged =
      IsHingedStyle(style) && (style != kStyleCustomDoor || CurrentPlanProfile().planCustomDoorsSwing);
  Pt f = hr;
  if (hinged) {
    float dx = 0, dz = 0;
    OffsetByPolar(w + o.data->swingOrOffset, length, &dx, &dz);
    f = {hr.x + std::trunc(dx), hr.z + std::trunc(dz)};
  }
  const COLORREF background = Background(o.settings), pen = PenColour(o.settings);
  {
    ScopedPen gap(dc, PS_SOLID, background, &background);
    FillOpeningBand(dc, h, e, w, half + 3.0f);
  }
  {
    ScopedPen dotted(dc, PS_DOT, pen);
    switch (style) {
      case 500: case 504: case 505:
        for (Pt (*side)(Pt, float, float) : {Left, Right}) {
          const Pt a = side(h, w, half), b = side(e, w, half);
          EmitSymbolSegment(dc, a.x, a.z, b.x, b.z);
        }
        break;
      case 502: case 510: case 511: break;
      default: EmitSymbolSegment(dc, h.x, h.z, e.x, e.z); break;
    }
  }
  if (hinged) {
    const float hinge[2] = {hr.x, hr.z}, far[2] = {er.x, er.z}, leaf[2] = {f.x, f.z};
    DrawDoorSwingArc(dc, hinge, far, leaf, w, length, o.data->swingSideOrVFlip, pen);
  }
}

void DrawSlidingDoorSymbol(HDC dc, ObjectRecord* door) {
  const Opening o = OpeningOf(dc, door);
  if (!o.valid) return;
  const Pt a = o.data->flip ? o.p2 : o.p1, b = o.data->flip ? o.p1 : o.p2;
  float length = 0;
  const float w = Direction(a, b, &length);
  const float half = o.halfThickness;
  ScopedPen pen(dc, PS_SOLID, PenColour(o.settings));
  auto line = [dc](Pt p, Pt q) { EmitSymbolSegment(dc, p.x, p.z, q.x, q.z); };
  const Pt m = Offset(a, w, length / 2.0f), ml = Left(m, w, half), al = Left(a, w, half);
  line(ml, m), line(ml, al), line(m, a), line(al, a);
  const Pt q1 = Offset(a, w, length / 4.0f), q3 = Offset(a, w, 3.0f * length / 4.0f);
  const Pt r1 = Right(q1, w, half), r3 = Right(q3, w, half);
  line(r1, q1), line(r1, r3), line(q1, q3), line(r3, q3);
}

void DrawOverheadDoorSymbol(HDC dc, ObjectRecord* door) {
  const Opening o = OpeningOf(dc, door);
  if (!o.valid) return;
  const float w = Direction(o.p1, o.p2);
  float dx = 0, dz = 0;
  OffsetByPolar(o.data->flip ? w + kQuarter : w - kQuarter, o.data->height, &dx, &dz);
  const Pt d1 = {o.p1.x + dx, o.p1.z + dz}, d2 = {o.p2.x + dx, o.p2.z + dz};
  ScopedPen pen(dc, PS_DASH, PenColour(o.settings));
  EmitSymbolSegment(dc, o.p1.x, o.p1.z, d1.x, d1.z);
  EmitSymbolSegment(dc, o.p2.x, o.p2.z, d2.x, d2.z);
  EmitSymbolSegment(dc, d1.x, d1.z, d2.x, d2.z);
}

void DrawPocketDoorSymbol(HDC dc, ObjectRecord* door) {
  const Opening o = OpeningOf(dc, door);
  if (!o.valid) return;
  const Pt a = o.data->flip ? o.p1 : o.p2, b = o.data->flip ? o.p2 : o.p1;
  float length = 0;
  const float w = Direction(a, b, &length);
  const float q = o.halfThickness / 2.0f;
  const Pt k = Offset(a, w, -length / 2.0f), m = Offset(a, w, length / 2.0f);
  // The end across at `end`, and the two sides from there back to the jamb.
  auto box = [&](Pt end) {
    const Pt el = Left(end, w, q), er = Right(end, w, q), al = Left(a, w, q), ar = Right(a, w, q);
    EmitSymbolSegment(dc, el.x, el.z, er.x, er.z);
    EmitSymbolSegment(dc, el.x, el.z, al.x, al.z);
    EmitSymbolSegment(dc, er.x, er.z, ar.x, ar.z);
  };
  {
    ScopedPen pocket(dc, PS_SOLID, Background(o.settings));
    box(k);
  }
  ScopedPen panel(dc, PS_SOLID, PenColour(o.settings));
  box(m);
}

void DrawBifoldDoorSymbol(HDC dc, ObjectRecord* door) {
  const Opening o = OpeningOf(dc, door);
  if (!o.valid) return;
  float length = 0;
  const float w = Direction(o.p1, o.p2, &length);
  const Pt a = o.p1, f = Offset(a, w, 0.8f * length), mid = Offset(a, w, 0.4f * length);
  const Pt k = o.data->flip ? Left(mid, w, 0.2f * length) : Right(mid, w, 0.2f * length);
  ScopedPen pen(dc, PS_SOLID, PenColour(o.settings));
  EmitSymbolSegment(dc, a.x, a.z, k.x, k.z);
  EmitSymbolSegment(dc, k.x, k.z, f.x, f.z);
}

void DrawDoorSymbol(HDC dc, ObjectRecord* door, const RECT*, uint32_t, const PlanDragTransform*) {
  const Opening o = OpeningOf(dc, door);
  if (!o.valid) return;
  DrawDoorLeafSymbol(dc, door);
  switch (o.data->style) {
    case 502: DrawSlidingDoorSymbol(dc, door); break;
    case 503: DrawOverheadDoorSymbol(dc, door); break;
    case 510: DrawPocketDoorSymbol(dc, door); break;
    case 511: DrawBifoldDoorSymbol(dc, door); break;
    default: break;
  }
}

void DrawWindowSymbol(HDC dc, ObjectRecord* window, const RECT*, uint32_t, const PlanDragTransform*) {
  const Opening o = OpeningOf(dc, window);
  if (!o.valid || GetCurrentViewCommand() != kCmdViewPlan || ViewTransform.perspective) return;
  const Pt a = o.p2, b = o.p1;
  const float w = Direction(a, b);
  const COLORREF background = Background(o.settings);
  ScopedPen frame(dc, PS_SOLID, PenColour(o.settings), &background);
  FillOpeningBand(dc, a, b, w, o.halfThickness + 4.0f);
}
