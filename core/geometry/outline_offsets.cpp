#include "core/geometry/outline_offsets.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/geometry/orientation_axes.h"
#include "core/records/outline.h"
#include "core/records/point_list.h"
#include "core/text/units.h"
#include "platform/wintypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr float kHalfTurn = 1.5707964f;  // 90 degrees in radians

// How far an edge's points move for a shift of one plan unit to one side. Any distance's shift is
// this times the distance, to the bit: an outline offset by many distances works out each edge's
// direction once.
struct UnitShift {
  float dx, dz;
};

UnitShift EdgeUnitShift(const OutlinePoint* start, const OutlinePoint* end, int sign) {
  float length;
  const float angle = PolarFromPoints(start->position[0], start->position[2], end->position[0], end->position[2], &length) +
                      static_cast<float>(sign) * kHalfTurn;
  UnitShift u;
  OffsetByPolar(angle, 1.0f, &u.dx, &u.dz);
  return u;
}

void ShiftEdge(const OutlinePoint* start, const OutlinePoint* end, UnitShift u, float distance, float* outStart,
               float* outEnd) {
  const float dx = distance * u.dx, dz = distance * u.dz;
  outStart[0] = start->position[0] + dx;
  outStart[1] = start->position[1];
  outStart[2] = start->position[2] + dz;
  outEnd[0] = end->position[0] + dx;
  outEnd[1] = start->position[1];
  outEnd[2] = end->position[2] + dz;
}

// The corner where the offset edges (a, b) and (b, c), of unit shifts ab and bc, meet; far outside
// the plan area (parallel edges) the start of the second offset edge.
void OffsetCorner(const DesignSettings* s, const OutlinePoint* a, const OutlinePoint* b, const OutlinePoint* c,
                  UnitShift ab, UnitShift bc, float d, float* out) {
  float a1[3], b1[3], b2[3], c2[3];
  ShiftEdge(a, b, ab, d, a1, b1);
  ShiftEdge(b, c, bc, d, b2, c2);
  float x, z;
  IntersectLines(a1[0], a1[2], b1[0], b1[2], b2[0], b2[2], c2[0], c2[2], &x, &z);
  const bool outside = x < s->planLeft - 100 || x > s->planRight + 100 || z < s->planTop - 100 ||
                       z > s->planBottom + 100;
  out[0] = outside ? b2[0] : x;
  out[2] = outside ? b2[2] : z;
}

// The plan's fills hold polygon corners to this far either way.
constexpr int64_t kFillLimit = int64_t{1} << 21;

// True when the pixel (px, py) is covered by the polygon filled with the non-zero winding rule,
// as the plan's fills cover it: a pixel is inside when its centre is, and a centre exactly on an
// edge belongs to the edge's right-hand side.
bool PixelInWindingFill(const std::vector<POINT>& corners, LONG px, LONG py) {
  if (py < -kFillLimit || py >= kFillLimit) return false;
  auto held = [](LONG v) { return std::clamp<int64_t>(v, -kFillLimit, kFillLimit); };
  int winding = 0;
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const POINT& from = corners[i];
    const POINT& to = corners[(i + 1) % n];
    int64_t topX = held(from.x), top = held(from.y), bottomX = held(to.x), bottom = held(to.y);
    if (top == bottom) continue;
    int direction = 1;
    if (top > bottom) {
      std::swap(topX, bottomX);
      std::swap(top, bottom);
      direction = -1;
    }
    if (py < top || py >= bottom) continue;
    // The first pixel of the row whose centre lies at or right of the edge where the edge
    // crosses the row's centre line: ceil(x - 1/2), in whole numbers.
    const int64_t rise = 2 * (bottom - top);
    const int64_t num = 2 * topX * rise + 2 * (2 * int64_t{py} + 1 - 2 * top) * (bottomX - topX) - rise;
    const int64_t den = 2 * rise;
    const int64_t first = num / den + (num % den != 0 && num > 0 ? 1 : 0);
    if (first <= px) winding += direction;
  }
  return winding != 0;
}

void AppendNewPoint(ObjectRecord* object, const float* position) {
  OutlinePoint* p = CreateOutlinePoint(1, 1, 0, nullptr, position, nullptr, nullptr, object);
  if (p && AppendOutlinePoint(p, object) < 0) FreeUnlinkedPoint(p);
}

// Relinks the points of the object in the given order.
void Relink(ObjectRecord* object, const std::vector<OutlinePoint*>& order) {
  OutlinePoint* prev = nullptr;
  for (OutlinePoint* p : order) {
    p->prev = prev;
    if (prev) prev->next = p;
    prev = p;
  }
  if (prev) prev->next = nullptr;
  object->firstPoint = order.empty() ? nullptr : order.front();
  object->pointsEnd = {};
}

void ReverseRows(ObjectRecord* object) {
  std::vector<OutlinePoint*> pts = OutlinePointsOf(object);
  if (pts.empty()) return;
  const size_t rows = object->rows > 0 ? static_cast<size_t>(object->rows) : 1;
  const size_t n = pts.size() / rows;
  if (n < 2) return;
  // Points past the last full row keep their order after it; a list longer than the bound is
  // left where it hangs.
  OutlinePoint* rest = pts.back()->next;
  for (size_t r = 0; r < rows; ++r)
    std::reverse(pts.begin() + static_cast<std::ptrdiff_t>(r * n), pts.begin() + static_cast<std::ptrdiff_t>((r + 1) * n));
  Relink(object, pts);
  if (rest) {
    pts.back()->next = rest;
    rest->prev = pts.back();
  }
}

bool ReversesRows(int16_t kind) {
  switch (kind) {
    case 3: case 8: case 9: case 10: case 11: case 12: case 18: case 19: case 158:
      return true;
    default:
      return false;
  }
}

}  // namespace

void OffsetEdge(const OutlinePoint* start, const OutlinePoint* end, int sign, float distance, float* outStart,
                float* outEnd) {
  if (!start || !end || !outStart || !outEnd) return;
  ShiftEdge(start, end, EdgeUnitShift(start, end, sign), distance, outStart, outEnd);
}

namespace {

// Point i of the outline of points p offset by the distance, each edge's unit shift given (edge
// i from point i to the next, the last one closing a closed outline).
void OffsetPosition(const DesignSettings* s, const std::vector<OutlinePoint*>& p, const std::vector<UnitShift>& shifts,
                    bool closed, size_t i, float distance, float* pos) {
  const size_t m = p.size();
  if (m == 1) {
    std::copy(p[0]->position, p[0]->position + 3, pos);
    return;
  }
  float ignored[3];
  if (i == 0) {
    if (closed)
      OffsetCorner(s, p[m - 1], p[0], p[1], shifts[m - 1], shifts[0], distance, pos);
    else
      ShiftEdge(p[0], p[1], shifts[0], distance, pos, ignored);
    pos[1] = closed ? p[m - 1]->position[1] : p[0]->position[1];
  } else if (i + 1 < m) {
    OffsetCorner(s, p[i - 1], p[i], p[i + 1], shifts[i - 1], shifts[i], distance, pos);
    pos[1] = p[i - 1]->position[1];
  } else {
    if (closed)
      OffsetCorner(s, p[m - 2], p[m - 1], p[0], shifts[m - 2], shifts[m - 1], distance, pos);
    else
      ShiftEdge(p[m - 2], p[m - 1], shifts[m - 2], distance, ignored, pos);
    pos[1] = p[m - 2]->position[1];
  }
}

// The copy of the outline of points p at the distance.
ObjectRecord* OffsetCopy(const DesignSettings* s, ObjectRecord* object, const std::vector<OutlinePoint*>& p,
                         const std::vector<UnitShift>& shifts, float distance) {
  ObjectRecord* copy = CreateObject(object->kind, object->closed, object->flag, &object->penColour,
                                    &object->fillColour, object->width, object->penStyle, object->fillStyle,
                                    object->viewRect, nullptr, nullptr, nullptr, object->layer, nullptr);
  if (!copy) return nullptr;
  for (size_t i = 0; i < p.size(); ++i) {
    float pos[3];
    OffsetPosition(s, p, shifts, object->closed != 0, i, distance, pos);
    AppendNewPoint(copy, pos);
  }
  return copy;
}

// The unit shifts of the outline's edges to the side (kSideRight, or left for any other): one from
// each point to the next, and for a closed outline one from the last point back to the first.
std::vector<UnitShift> EdgeUnitShifts(const std::vector<OutlinePoint*>& p, bool closed, int16_t side) {
  const int sign = side == kSideRight ? -1 : 1;
  std::vector<UnitShift> shifts;
  const size_t m = p.size();
  if (m < 2) return shifts;
  shifts.reserve(m);
  for (size_t i = 0; i + 1 < m; ++i) shifts.push_back(EdgeUnitShift(p[i], p[i + 1], sign));
  if (closed) shifts.push_back(EdgeUnitShift(p[m - 1], p[0], sign));
  return shifts;
}

}  // namespace

ObjectRecord* OffsetOutline(ObjectRecord* object, int16_t side, float distance, bool append) {
  const DesignSettings* s = ActiveSettings();
  if (!object || !object->firstPoint || !s) return nullptr;
  const std::vector<OutlinePoint*> p = OutlinePointsOf(object);
  ObjectRecord* copy = OffsetCopy(s, object, p, EdgeUnitShifts(p, object->closed != 0, side), distance);
  if (!copy) return nullptr;
  if (append) AppendObjectToLayer(copy, object->layer);
  RecomputeObjectExtents(copy);
  return copy;
}

void OffsetOutlines(ObjectRecord* object, int16_t side, const float* distances, int count, ObjectRecord** copies) {
  if (!copies || count <= 0) return;
  std::fill(copies, copies + count, nullptr);
  const DesignSettings* s = ActiveSettings();
  if (!object || !object->firstPoint || !s || !distances) return;
  const std::vector<OutlinePoint*> p = OutlinePointsOf(object);
  const std::vector<UnitShift> shifts = EdgeUnitShifts(p, object->closed != 0, side);
  for (int k = 0; k < count; ++k)
    if ((copies[k] = OffsetCopy(s, object, p, shifts, distances[k]))) RecomputeObjectExtents(copies[k]);
}

ObjectRecord* CreateOffsetOutlineObject(ObjectRecord* object, int16_t side, float distance) {
  return OffsetOutline(object, side, distance, true);
}

ObjectRecord* OffsetOpenOutline(ObjectRecord* object, float distance, int16_t side) {
  const DesignSettings* s = ActiveSettings();
  if (!object || object->closed || !s) return nullptr;
  return OffsetOutline(object, side, DesignToPlanPoints(distance, s, 0), true);
}

ObjectRecord* OffsetClosedOutline(ObjectRecord* object, float distance, int16_t side) {
  const DesignSettings* s = ActiveSettings();
  if (!object || !object->closed || !s) return nullptr;
  return OffsetOutline(object, side, DesignToPlanPoints(distance, s, 0), true);
}

ObjectRecord* ThickenOutline(ObjectRecord* object, float width, bool append) {
  if (!object || !ActiveDesign) return nullptr;
  const DesignSettings* s = ActiveSettings();
  if (!s) return object;
  const bool wasClosed = object->closed != 0;
  const float w = DesignToPlanPoints(width, s, 0);
  ObjectRecord* sideB = nullptr;
  switch (object->alignment) {
    case 1: sideB = OffsetOutline(object, kSideLeft, w, append); break;
    case 2: sideB = OffsetOutline(object, kSideRight, w, append); break;
    case 0:
      if (ObjectRecord* right = OffsetOutline(object, kSideRight, w / 2, append)) {
        sideB = OffsetOutline(object, kSideLeft, w / 2, append);
        FreeObject(object);
        object = right;
      }
      break;
    default: break;
  }
  if (!sideB) return object;
  if (wasClosed) {
    AppendNewPoint(object, object->firstPoint->position);
    if (sideB->firstPoint) AppendNewPoint(sideB, sideB->firstPoint->position);
  }
  // B's points join the object from B's last point back to its first.
  std::vector<OutlinePoint*> back = OutlinePointsOf(sideB);
  sideB->firstPoint = nullptr;
  sideB->pointsEnd = {};
  sideB->pointCount = 0;
  for (auto it = back.rbegin(); it != back.rend(); ++it) {
    OutlinePoint* p = *it;
    p->prev = p->next = nullptr;
    if (AppendOutlinePoint(p, object) < 0) FreeUnlinkedPoint(p);
  }
  FreeObject(sideB);
  object->closed = 1;
  object->rows = 1;
  object->pointCount = static_cast<int32_t>(OutlinePointsOf(object).size());
  RecomputeObjectExtents(object);
  return object;
}

int OutlineInsideSide(ObjectRecord* object) {
  if (!object || !ActiveDesign) return 1;
  if (!ActiveSettings()) return 0;
  int a, b;
  if (!ViewAxes(&a, &b)) return 1;
  std::vector<OutlinePoint*> pts = OutlinePointsOf(object);
  const size_t rows = object->rows > 0 ? static_cast<size_t>(object->rows) : 1;
  const size_t n = pts.size() / rows;
  if (n < 2) return 1;
  // Whole units, truncated towards zero; far coordinates are clamped, never wrapped.
  auto whole = [](float v) { return std::isfinite(v) ? static_cast<LONG>(std::clamp(v + 0.5f, -1.0e9f, 1.0e9f)) : 0; };
  std::vector<POINT> corners(n);
  for (size_t i = 0; i < n; ++i) corners[i] = POINT{whole(pts[i]->position[a]), whole(pts[i]->position[b])};
  const float* p = pts[0]->position;
  const float* q = pts[1]->position;
  float length, da, db;
  const float angle = PolarFromPoints(p[a], p[b], q[a], q[b], &length);
  OffsetByPolar(angle + kHalfTurn, 2.0f, &da, &db);
  const LONG ta = whole((p[a] + q[a]) / 2 + da);
  const LONG tb = whole((p[b] + q[b]) / 2 + db);
  return PixelInWindingFill(corners, ta, tb) ? 1 : -1;
}

bool EnsureOutlineInsideSide(ObjectRecord* object, bool reverse) {
  const int side = OutlineInsideSide(object);
  if (side == -1 && reverse) ReverseOutlineRows(object);
  return side == 1;
}

void ReverseOutlineRows(ObjectRecord* object) {
  if (object && ReversesRows(object->kind)) ReverseRows(object);
}

void ReverseOutlineDirection(ObjectRecord* object) {
  if (!object) return;
  ReverseRows(object);
  for (OutlinePoint* p = object->firstPoint; p; p = p->next)
    for (int k = 0; k < 3; ++k) {
      const float in = p->inHandle[k];
      p->inHandle[k] = -p->outHandle[k];
      p->outHandle[k] = -in;
    }
}

OutlinePoint* ReverseOutlinePoints(OutlinePoint* first, int32_t count) {
  if (!first || !first->next) return nullptr;
  if (count < 2) return first;
  OutlinePoint* p = first;
  OutlinePoint* reversed = nullptr;
  for (int32_t i = 0; i < count && p; ++i) {
    OutlinePoint* next = p->next;
    p->next = reversed;
    if (reversed) reversed->prev = p;
    reversed = p;
    p = next;
  }
  reversed->prev = nullptr;
  first->next = nullptr;
  return reversed;
}
