/*
 * Builds what a wall is drawn from out of its centre line and its per-segment top settings.
 * RebuildWall frees the old parts, then makes the body, the top pieces and, for an exterior wall,
 * the footing outline, and last measures the box over the result. The body heads the list in
 * kindData and the top pieces are appended behind it; the footing hangs on secondChild. Body and
 * footing come from a thickened copy of the centre line, while top pieces are worked out corner by
 * corner. Parts belong to the wall and are taken off the floor's own lists.
 */
#include "builders/wall_builder.h"

#include "builders/wall_segment.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/kinds/polygon_factory.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int16_t kWallTopPieceKind = 190;
constexpr int16_t kWallTopPiecePenStyle = 13;
constexpr float kHalfPi = 1.5707964f;
// IntersectLines leaves this value in both results when the lines do not cross; it is compared
// exactly.
constexpr float kParallel = 32000.0f;

// A wall not yet on a layer is built with the working floor; null when there is no design either.
LayerRecord* WorkFloor(const ObjectRecord* wall) {
  if (wall->layer) return wall->layer;
  return ActiveDesign ? ActiveDesign->workingFloor : nullptr;
}

// An unshifted copy of the wall's outline, without its children, linked nowhere.
ObjectRecord* CopyOfCentreLine(ObjectRecord* wall) {
  // The children are taken off during the copy and put back before the null test, so a failed copy
  // cannot lose them.
  ObjectRecord* children = wall->firstChild;
  wall->firstChild = nullptr;
  ObjectRecord* copy = DuplicateObject(wall, nullptr, nullptr, 0, 0, false, kCopyWithoutChildren);
  wall->firstChild = children;
  if (!copy) return nullptr;
  copy->parent = nullptr;
  // Counted from the list, so the count matches the points the copy really has.
  int32_t n = 0;
  for (OutlinePoint* p = copy->firstPoint; p; p = p->next) ++n;
  copy->pointCount = n;
  return copy;
}

// Flat arrays with three floats a point, as the object factories take them; count is in points,
// not floats.
struct Band {
  std::vector<float> positions, inHandles, outHandles;
  int32_t count = 0;
};

Band BandPoints(const ObjectRecord* band) {
  Band b;
  for (const OutlinePoint* p = band->firstPoint; p; p = p->next) {
    b.positions.insert(b.positions.end(), p->position, p->position + 3);
    b.inHandles.insert(b.inHandles.end(), p->inHandle, p->inHandle + 3);
    b.outHandles.insert(b.outHandles.end(), p->outHandle, p->outHandle + 3);
    ++b.count;
  }
  return b;
}

// Thickens a copy of the wall's centre line by `width` (design units) and hands the band to
// `make`, which builds the part from it; the band is freed afterwards.
template <typename Make>
ObjectRecord* FromBand(ObjectRecord* wall, float width, bool centred, Make make) {
  if (!ActiveDesign || !ActiveSettings() || !ActiveDesign->firstFloor) return nullptr;
  LayerRecord* floor = WorkFloor(wall);
  if (!floor) return nullptr;
  ObjectRecord* copy = CopyOfCentreLine(wall);
  if (!copy) return nullptr;
  // Set on the copy, so the wall keeps its own alignment.
  if (centred) copy->alignment = 0;
  ObjectRecord* band = ThickenOutline(copy, width, false);
  if (!band) return nullptr;
  // A centre line whose corners cannot be offset (points on one spot, a damaged value) gives
  // corners that are no numbers: the wall gets no such part rather than one the 3D model and the
  // plan cannot draw.
  const Band points = BandPoints(band);
  const bool finite = std::all_of(points.positions.begin(), points.positions.end(), [](float v) { return std::isfinite(v); });
  ObjectRecord* part = band->firstPoint && finite ? make(points, floor) : nullptr;
  FreeObject(band);
  if (!part) return nullptr;
  // The factory was given the floor, but the part is owned by the wall: it must not stay in the
  // floor's list or it would be reached twice.
  UnlinkObject(part);
  part->layer = nullptr;
  part->penColour = wall->penColour;
  part->fillColour = wall->fillColour;
  return part;
}

void AppendPart(ObjectRecord* wall, ObjectRecord* part) {
  // kindData is treated as the first link, so an empty list and a filled one are handled by the
  // same loop.
  ObjectRecord** link = reinterpret_cast<ObjectRecord**>(&wall->kindData);
  ObjectRecord* last = nullptr;
  while (*link) {
    last = *link;
    link = &(*link)->next;
  }
  part->prev = last;
  part->next = nullptr;
  *link = part;
}

struct Vec {
  float x, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.z - b.z}; }

Vec At(const OutlinePoint* p) { return {p->position[0], p->position[2]}; }
Vec Polar(float angle, float length) {
  Vec v;
  OffsetByPolar(angle, length, &v.x, &v.z);
  return v;
}
float Angle(Vec from, Vec to) {
  float length;
  return PolarFromPoints(from.x, from.z, to.x, to.z, &length);
}
// The crossing of the lines a1-a2 and b1-b2, or `keep` when they are parallel.
Vec Crossing(Vec a1, Vec a2, Vec b1, Vec b2, Vec keep) {
  Vec r;
  IntersectLines(a1.x, a1.z, a2.x, a2.z, b1.x, b1.z, b2.x, b2.z, &r.x, &r.z);
  // Neighbours in one straight line give parallel edges; the square corner passed as `keep` is
  // then already right.
  if (r.x == kParallel && r.z == kParallel) return keep;
  return r;
}

// The corners of one segment's footprint and what its top pieces are measured from.
struct Segment {
  ObjectRecord* wall;
  OutlinePoint* start;
  // Index 0 is the side at theta plus a quarter turn, index 1 the opposite one; s holds the start
  // corners and e the end corners.
  Vec s[2], e[2];
  // Kept per side because mitred corners make one side longer than the other.
  float length[2];
  float theta;
  float lift;  // Z: the segment elevation plus the auto-flooring depth

  void Corner(Vec at, float height, float* out) const {
    out[0] = at.x;
    // Up is negative y: height 96 with a lift of 4 gives -100.
    out[1] = -(height + lift);
    out[2] = at.z;
  }
  // Both helpers measure inwards from the side's own corner, FromStart along theta and FromEnd
  // against it.
  Vec FromStart(int side, float s) const { return this->s[side] + Polar(theta, s); }
  Vec FromEnd(int side, float s) const { return e[side] - Polar(theta, s); }
  // The corners go round the quad in order, a to d; crossing them over would twist the piece.
  void Piece(Vec a, float ha, Vec b, float hb, Vec c, float hc, Vec d, float hd) const {
    float c1[3], c2[3], c3[3], c4[3];
    Corner(a, ha, c1);
    Corner(b, hb, c2);
    Corner(c, hc, c3);
    Corner(d, hd, c4);
    AddWallSegmentPart(wall, start, c1, c2, c3, c4);
  }
};

// Styles whose corners divide by a pitch fall back to a flat top when that pitch is 0.
void BuildSegmentTop(const Segment& g, int32_t style, float H, float C, float D, float pA, float pB) {
  // Style 1 is left out because it multiplies by its pitches, and 2 and 3 do too.
  const bool usesA = style >= 4 && style <= 11;
  const bool usesB = style >= 4 && style <= 7;
  if ((usesA && pA == 0.0f) || (usesB && pB == 0.0f)) style = 0;
  Vec apex[2];
  float apexHeight[2];
  if (style == 1) {
    for (int k = 0; k < 2 && style == 1; ++k) {
      const float L = g.length[k];
      float s, h;
      // Works in distance along the side and height: one line climbs from H at the start, the
      // other from C at the end. With L 20, H and C 8 and both pitches 0.5 they meet at distance
      // 10, height 13. It is done per side, as the lengths may differ.
      IntersectLines(0.0f, H, 100.0f, H + 100.0f * pA, L, C, L - 100.0f, C + 100.0f * pB, &s, &h);
      if (s == kParallel && h == kParallel) {
        // Slopes that never meet have no ridge, so both sides fall back to the flat top.
        style = 0;
        break;
      }
      apex[k] = g.FromStart(k, std::fabs(s));
      apexHeight[k] = std::fabs(h);
    }
  }
  const Vec* S = g.s;
  const Vec* E = g.e;
  const float* L = g.length;
  switch (style) {
    case 0: g.Piece(S[0], H, E[0], H, E[1], H, S[1], H); break;
    case 1:
      g.Piece(S[0], H, apex[0], apexHeight[0], apex[1], apexHeight[1], S[1], H);
      g.Piece(E[0], C, apex[0], apexHeight[0], apex[1], apexHeight[1], E[1], C);
      break;
    // The rise follows each side's own length: 20 at pitch 0.25 gives 5 above H.
    case 2: g.Piece(S[0], H, E[0], H + L[0] * pA, E[1], H + L[1] * pA, S[1], H); break;
    case 3: g.Piece(S[0], H + L[0] * pA, E[0], H, E[1], H, S[1], H + L[1] * pA); break;
    case 4: case 5: case 7: {
      // a is where the first slope reaches D, b where the last one leaves it. In style 4, H and C
      // 8, D 12, pitches 0.5 and L 40 give a = 8 and b = 32. The signs differ so that the
      // distances stay inside the segment when D lies below an end: style 7 with D 4 gives 8 and
      // 32 again.
      const float a = style == 7 ? -(D - H) / pA : (D - H) / pA;
      const float sign = style == 4 ? -1.0f : 1.0f;
      const float b[2] = {L[0] + sign * (D - C) / pB, L[1] + sign * (D - C) / pB};
      g.Piece(S[0], H, g.FromStart(0, a), D, g.FromStart(1, a), D, S[1], H);
      g.Piece(g.FromStart(0, a), D, g.FromStart(0, b[0]), D, g.FromStart(1, b[1]), D, g.FromStart(1, a), D);
      g.Piece(g.FromStart(0, b[0]), D, E[0], C, E[1], C, g.FromStart(1, b[1]), D);
      break;
    }
    case 6: {
      // Style 5 turned round: a and b are measured from the end, so the slope by pB comes first
      // and the one by pA runs to the start.
      const float a = (D - C) / pB;
      const float b[2] = {L[0] + (D - H) / pA, L[1] + (D - H) / pA};
      g.Piece(E[0], C, g.FromEnd(0, a), D, g.FromEnd(1, a), D, E[1], C);
      g.Piece(g.FromEnd(0, a), D, g.FromEnd(0, b[0]), D, g.FromEnd(1, b[1]), D, g.FromEnd(1, a), D);
      g.Piece(g.FromEnd(0, b[0]), D, S[0], H, S[1], H, g.FromEnd(1, b[1]), D);
      break;
    }
    case 8: case 9: case 10: case 11: {
      // 10 and 11 are 8 and 9 measured from the end.
      const bool fromEnd = style >= 10;
      const float sign = style == 8 || style == 10 ? -1.0f : 1.0f;
      // r is the length of the level part at C, the rest slopes to H. In style 8, L 40, C 12, H 8
      // and pitch 0.5 give 32; style 9 adds instead, so C 4 also gives 32.
      const float r[2] = {L[0] + sign * (C - H) / pA, L[1] + sign * (C - H) / pA};
      const Vec* near = fromEnd ? E : S;
      const Vec* far = fromEnd ? S : E;
      auto at = [&](int k) { return fromEnd ? g.FromEnd(k, r[k]) : g.FromStart(k, r[k]); };
      g.Piece(near[0], C, at(0), C, at(1), C, near[1], C);
      g.Piece(at(0), C, far[0], H, far[1], H, at(1), C);
      break;
    }
    // A style outside 0 to 11 builds no top for the segment.
    default: break;
  }
}

}  // namespace

ObjectRecord* BuildWallBody(ObjectRecord* wall) {
  const DesignSettings* s = ActiveSettings();
  const float depth = s ? DesignToPlanPoints(wall->kindValues[kWallAutoFlooringDepth], s, 0) : 0.0f;
  const bool closed = wall->closed != 0;
  ObjectRecord* body = FromBand(wall, wall->width, false, [&](const Band& b, LayerRecord* floor) {
    std::vector<float> second(b.positions);
    // The second row of the body lies at the raise that the top pieces get through their lift, so
    // the two must use the same depth. The curve handles are shared by both rows.
    for (int32_t i = 0; i < b.count; ++i) second[i * 3 + 1] = -depth;
    ObjectRecord* o =
        closed ? CreatePolygonObject(b.positions.data(), second.data(), b.inHandles.data(), b.outHandles.data(),
                                     b.inHandles.data(), b.outHandles.data(), b.count, floor, true)
               : CreatePolylineObject(b.positions.data(), second.data(), b.inHandles.data(), b.outHandles.data(),
                                      b.inHandles.data(), b.outHandles.data(), b.count, floor, true);
    if (!o) return o;
    // The factory makes a plain polygon or polyline; the kind is changed once the outline is
    // complete.
    o->kind = closed ? ObjectKind::WallBodyClosed : ObjectKind::WallBodyOpen;
    if (closed) o->facingFlag = 0;
    return o;
  });
  if (!body) return nullptr;
  body->parent = wall;
  body->subtype = kSubtypeWallBody;
  return body;
}

ObjectRecord* BuildWallFootingOutline(ObjectRecord* wall) {
  // Centred whatever the wall's alignment, and one row of points, as no second positions are
  // given.
  return FromBand(wall, wall->kindValues[kWallFootingWidth], true, [](const Band& b, LayerRecord* floor) {
    ObjectRecord* o = CreatePointListObject(b.positions.data(), nullptr, b.inHandles.data(), b.outHandles.data(),
                                            nullptr, nullptr, b.count, floor, true, ObjectKind::ClosedPolygon,
                                            true, true);
    if (o) o->kind = ObjectKind::RoomOutline;
    return o;
  });
}

ObjectRecord* AddWallSegmentPart(ObjectRecord* wall, OutlinePoint* start, const float* c1, const float* c2,
                                 const float* c3, const float* c4) {
  const DesignSettings* s = ActiveSettings();
  if (!wall || !s) return nullptr;
  // Tested before anything is created, so a bad corner leaves nothing to free.
  for (const float* c : {c1, c2, c3, c4})
    if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2])) return nullptr;
  ObjectRecord* piece = CreateObject(ObjectKind::WallBodyClosed, 1, 1, &kNoColour, &kNoColour, s->lineWidth,
                                     s->penStyle, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!piece) return nullptr;
  for (const float* c : {c1, c2, c3, c4}) {
    OutlinePoint* p = CreateOutlinePoint(1, 0, 0, nullptr, c, nullptr, nullptr, piece);
    if (!p || AppendOutlinePoint(p, piece) < 0) {
      // The point is not in the outline yet, so it is freed by itself; it may be null, which free
      // accepts. FreeObject then takes the piece with the points already appended.
      std::free(p);
      FreeObject(piece);
      return nullptr;
    }
    p->materials[0] = p->materials[1] = 0;
    p->colourA = p->colourB = kNoColour;
    p->valuePairs[0] = p->valuePairs[1] = wall->valuePairs[1];
  }
  piece->kind = kWallTopPieceKind;
  piece->subtype = kWallTopPieceKind;
  piece->rows = 1;
  piece->penStyle = kWallTopPiecePenStyle;
  piece->facingFlag = 1;
  piece->planCategories = static_cast<int32_t>(s->currentPlan);
  piece->interiorFlag = 0;
  piece->elevation = 0;
  piece->penColour = piece->fillColour = kNoColour;
  RecomputeObjectExtents(piece);
  UnlinkObject(piece);
  piece->layer = nullptr;
  piece->parent = wall;
  // Ties the piece to the outline point that starts its segment.
  piece->kindPointer = start;
  // The mapping of a top piece is taken through its kind buffer: here its own corners. The
  // buffer is owned by whatever it holds, so it is cleared again at once.
  piece->buffer = piece;
  ComputeOutlineBounds(piece);
  piece->buffer = nullptr;
  AssignRowValuesToPoints(piece);
  // Appended last, so a piece that failed on the way never enters the wall's list.
  AppendPart(wall, piece);
  return piece;
}

// Adds to the parts already in kindData, so the old ones must have been removed, as RebuildWall
// does.
void BuildWallGeometry(ObjectRecord* wall) {
  const DesignSettings* st = ActiveSettings();
  if (!st || !WorkFloor(wall) || !wall->firstPoint) return;
  const float depth = DesignToPlanPoints(wall->kindValues[kWallAutoFlooringDepth], st, 0);
  const float t = DesignToPlanPoints(wall->width / 2.0f, st, 0);
  const bool closed = wall->closed != 0;
  OutlinePoint* first = wall->firstPoint;
  OutlinePoint* last = LastPoint(wall);
  auto offsetOf = [t](Vec a, Vec b) { return Polar(Angle(a, b) + kHalfPi, t); };
  for (OutlinePoint* p = first; p; p = p->next) {
    // A closed wall has one more segment, from the last point back to the first; on an open wall
    // the last point starts none.
    OutlinePoint* q = p->next ? p->next : (closed ? first : nullptr);
    if (!q || q == p) break;
    // The neighbours r and n are null at the free ends of an open wall, where the corners stay
    // square.
    OutlinePoint* r = p->prev ? p->prev : (closed ? last : nullptr);
    OutlinePoint* n = q->next ? q->next : (closed ? first : nullptr);
    const Vec P = At(p), Q = At(q);
    // A segment of no length has no top to build (its angle and corners would be guesses).
    if (P.x == Q.x && P.z == Q.z) {
      if (q == first) break;
      continue;
    }
    Segment g{wall, p, {}, {}, {}, Angle(P, Q), 0};
    const Vec o = Polar(g.theta + kHalfPi, t);
    g.s[0] = P + o;
    g.s[1] = P - o;
    g.e[0] = Q + o;
    g.e[1] = Q - o;
    // In a closed outline of two points the previous point is also the next one, and there is no
    // corner to mitre. Otherwise the edges of both segments are crossed: with t 5, a segment
    // running along x from the origin after one running along z starts at x = 5 on one side and x
    // = -5 on the other.
    if (r && r != q) {
      const Vec R = At(r), oR = offsetOf(R, P);
      g.s[0] = Crossing(R + oR, P + oR, P + o, Q + o, g.s[0]);
      g.s[1] = Crossing(R - oR, P - oR, P - o, Q - o, g.s[1]);
    }
    if (n && n != p) {
      const Vec N = At(n), oN = offsetOf(Q, N);
      g.e[0] = Crossing(P + o, Q + o, Q + oN, N + oN, g.e[0]);
      g.e[1] = Crossing(P - o, Q - o, Q - oN, N - oN, g.e[1]);
    }
    // Measured after the mitres, since slopes and ridges are laid out on the real edges.
    for (int k = 0; k < 2; ++k) g.length[k] = Distance2D(g.s[k].x, g.s[k].z, g.e[k].x, g.e[k].z);
    auto plan = [st](float v) { return DesignToPlanPoints(v, st, 0); };
    g.lift = plan(p->elevation) + depth;
    const WallTopProfile top = WallTopProfileOf(p);
    // Pitches are stored as rise over a run of 12: 6 becomes a slope of 0.5.
    BuildSegmentTop(g, top.style, plan(top.heightA), plan(top.heightB), plan(top.peakHeight), top.pitchA / 12.0f,
                    top.pitchB / 12.0f);
    if (q == first) break;
  }
}

ObjectRecord* RebuildWall(ObjectRecord* wall) {
  if (!wall || wall->kind != ObjectKind::Wall) return wall;
  // The wall's 3D items name its old parts: they go first.
  RaiseObjectFreeing(wall);
  FreeObjectList(static_cast<ObjectRecord*>(wall->kindData));
  // Cleared before building: AppendPart walks this list and would follow freed parts.
  wall->kindData = nullptr;
  if (ObjectRecord* body = BuildWallBody(wall)) {
    body->subtype = kSubtypeWallBody;
    // Set before BuildWallGeometry, which keeps the body at the head. Without a body the first top
    // piece starts the list.
    wall->kindData = body;
  }
  BuildWallGeometry(wall);
  // Done for any subtype, so a wall that is no longer exterior loses its footing.
  FreeObjectList(wall->secondChild);
  wall->secondChild = nullptr;
  if (wall->subtype == kSubtypeExteriorWall) {
    if (ObjectRecord* footing = BuildWallFootingOutline(wall)) {
      footing->parent = wall;
      wall->secondChild = footing;
    }
  }
  // Starts inside out, lows at the largest value and highs at the smallest, so the first extent
  // measured replaces both.
  float box[6] = {kExtentUnset, kExtentUnset, kExtentUnset, -kExtentUnset, -kExtentUnset, -kExtentUnset};
  AccumulateObjectExtents(wall, false, box, false);
  for (int i = 0; i < 6; ++i) wall->box[i] = box[i];
  return wall;
}

void RebuildWallsOfLevel(LayerRecord* floor) {
  // RebuildWall returns at once for other kinds, so the objects need no sorting out here.
  ForEachObjectOfShownFloor(floor, [](ObjectRecord* o) { RebuildWall(o); });
}

void RebuildWallsOfAllLevels(LayerRecord* first) {
  for (LayerRecord* floor = first; floor; floor = floor->next) RebuildWallsOfLevel(floor);
}
