/*
 * Turns a roof of four corners, a pitch and a style into closed polygon parts owned by the roof.
 * RebuildRoof drops the old parts, BuildRoofPlanes works out the ridge and the winding once and
 * keeps them in a RoofBuild, and the end and slope steps hand point lists to AddPart. AddPart
 * creates the polygon, moves it from the floor into the roof's part list, then gives it its
 * finishes and, for a surface, its plane. Heights are y values that grow downward, so up is minus.
 */
#include "builders/roof_builder.h"

#include "builders/generated_parts.h"
#include "builders/roof_fitting.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/linked_list.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/geometry/view_transform.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr float kReversedTurn = 3.1415927f;

struct Point3 {
  float x, y, z;
};

Point3 Raised(Point3 p) { return {p.x, p.y - kRoofSlabThickness, p.z}; }
Point3 Lowered(Point3 p) { return {p.x, p.y + kRoofSlabThickness, p.z}; }

// What every part of one build shares.
struct RoofBuild {
  ObjectRecord* roof;
  LayerRecord* floor;
  const OutlinePoint* first;  // p1, whose finishes the surfaces and bands take
  bool reversed;
  // The corners lie on the underside of the slab while g and j, the ridge ends, lie on its top;
  // hence corners are raised for a surface and ridge ends lowered for an underside.
  Point3 p1, p2, p3, p4, g, j;
};

// False means the part is not in the roof: a part that could not be appended has been freed here,
// so the caller must not touch it again.
bool AppendRoofPart(ObjectRecord* part, ObjectRecord* roof) {
  if (!part || !roof) return false;
  part->closed = 1;
  part->parent = roof;
  ComputeOutlineBounds(part);
  AssignRowValuesToPoints(part);
  UnlinkObject(part);
  part->parent = roof;
  // kindData is used as the head of the part list; the reference lets a new head be written
  // straight into the roof.
  auto*& head = reinterpret_cast<ObjectRecord*&>(roof->kindData);
  if (AppendOwnedPart(roof, head, part)) return true;
  FreeObject(part);
  return false;
}

// The plane through three of the surface's points (x, z, y): the first three, unless they
// (nearly) stand on one plan line, as on a hip roof over a square whose ridge has no length;
// then the three that span the widest triangle.
void SetSurfacePlane(ObjectRecord* part, const float (*points)[3], int count) {
  // Twice the triangle's area in plan, from the cross product of two sides: (0,0), (4,0), (0,3)
  // gives 12.
  const auto planArea = [&](int a, int b, int c) {
    return std::fabs((points[b][0] - points[a][0]) * (points[c][1] - points[a][1]) -
                     (points[b][1] - points[a][1]) * (points[c][0] - points[a][0]));
  };
  constexpr float kThinTriangle = 1e-3f;
  int chosen[3] = {0, 1, 2}, widest[3] = {0, 1, 2};
  float best = 0;
  for (int a = 0; a < count; ++a)
    for (int b = a + 1; b < count; ++b)
      for (int c = b + 1; c < count; ++c)
        if (const float area = planArea(a, b, c); area > best) {
          best = area;
          widest[0] = a, widest[1] = b, widest[2] = c;
        }
  // The test is relative to the widest triangle, so it does not depend on the roof's size. On a
  // hip over a 100 by 100 square both ridge ends fall on one point; the first three points of the
  // p4-p3 slope then give 0 against a best of 5000, and the widest three are taken. When every
  // area is 0 the comparison fails and the first three stay.
  if (planArea(0, 1, 2) < kThinTriangle * best) std::copy(widest, widest + 3, chosen);
  float* k = part->kindValues;
  PlaneFromPoints(points[chosen[0]], points[chosen[1]], points[chosen[2]], &k[0], &k[1], &k[2], &k[3]);
  k[4] = -kRoofSlabThickness;
}

// Surfaces take the first corner's finishes, with its first value pair in both places; edge faces
// take its second colour and no material; undersides take the finishes kept on the roof itself.
// The part's kind has to be set before this runs.
void PaintPart(ObjectRecord* part, const RoofBuild& b) {
  const ObjectRecord* roof = b.roof;
  const OutlinePoint* p1 = b.first;
  for (OutlinePoint* q = part->firstPoint; q; q = q->next) {
    if (part->kind == kRoofSurfaceKind) {
      q->materials[0] = p1->materials[0];
      q->materials[1] = 0;
      q->colourA = p1->colourA;
      q->colourB = p1->colourB;
      q->valuePairs[0] = q->valuePairs[1] = p1->valuePairs[0];
    } else if (part->kind == kRoofEdgeFaceKind) {
      q->materials[0] = q->materials[1] = 0;
      q->colourA = q->colourB = p1->colourB;
    } else {
      q->materials[0] = q->materials[1] = roof->material2;
      q->colourA = q->colourB = roof->colour2;
      q->valuePairs[0] = q->valuePairs[1] = roof->valuePairs[0];
    }
  }
}

// One part from its points as listed for an outline that is not reversed; a reversed outline
// keeps the first point and lists the rest backwards.
void AddPart(const RoofBuild& b, int16_t kind, int32_t subtype, std::initializer_list<Point3> listed) {
  constexpr int kMost = 4;
  const int n = std::min(int(listed.size()), kMost);
  float points[kMost][3];
  int i = 0;
  for (const Point3& p : listed) {
    if (i == n) break;
    // With four points a reversed outline stores A B C D as A D C B: index 1 goes to 3, 2 stays
    // and 3 goes to 1.
    const int at = b.reversed && i > 0 ? n - i : i;
    points[at][0] = p.x, points[at][1] = p.y, points[at][2] = p.z;
    ++i;
  }
  const float zero[3 * kMost] = {};
  ObjectRecord* part = CreatePolygonObject(&points[0][0], nullptr, zero, zero, nullptr, nullptr, n, b.floor, true);
  if (!part) return;
  part->kind = kind;
  if (!AppendRoofPart(part, b.roof)) return;
  if (kind != kRoofEdgeFaceKind) part->subtype = subtype;
  if (kind == kRoofSurfaceKind) {
    float plan[kMost][3];
    // SetSurfacePlane wants the height last, so y and z change places.
    for (int k = 0; k < n; ++k) plan[k][0] = points[k][0], plan[k][1] = points[k][2], plan[k][2] = points[k][1];
    SetSurfacePlane(part, plan, n);
  }
  PaintPart(part, b);
}

void BuildHipEndAtStart(const RoofBuild& b) {
  AddPart(b, kRoofSurfaceKind, kRoofHipAtStart, {Raised(b.p1), b.g, Raised(b.p4)});
  AddPart(b, kRoofEdgeFaceKind, 0, {b.p1, Raised(b.p1), Raised(b.p4), b.p4});
  AddPart(b, kRoofUndersideKind, kRoofHipAtStart, {b.p1, Lowered(b.g), b.p4});
}

void BuildHipEndAtEnd(const RoofBuild& b) {
  AddPart(b, kRoofSurfaceKind, kRoofHipAtEnd, {Raised(b.p2), Raised(b.p3), b.j});
  AddPart(b, kRoofEdgeFaceKind, 0, {b.p2, b.p3, Raised(b.p3), Raised(b.p2)});
  AddPart(b, kRoofUndersideKind, kRoofHipAtEnd, {b.p2, b.p3, Lowered(b.j)});
}

// A gable end has no slope, just two rake bands from the corners up to the ridge, which share the
// upright edge between g and its lowered point.
void BuildGableEndAtStart(const RoofBuild& b) {
  AddPart(b, kRoofEdgeFaceKind, 0, {Raised(b.p1), b.p1, Lowered(b.g), b.g});
  AddPart(b, kRoofEdgeFaceKind, 0, {b.g, Raised(b.p4), b.p4, Lowered(b.g)});
}

void BuildGableEndAtEnd(const RoofBuild& b) {
  AddPart(b, kRoofEdgeFaceKind, 0, {Raised(b.p2), b.p2, Lowered(b.j), b.j});
  AddPart(b, kRoofEdgeFaceKind, 0, {b.j, Lowered(b.j), b.p3, Raised(b.p3)});
}

Point3 At(const OutlinePoint* p) { return {p->position[0], p->position[1], p->position[2]}; }

void Move(Point3* p, float angle, float distance) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, distance, &dx, &dz);
  p->x += dx, p->z += dz;
}

// Tells the winding from the corners' plan positions. Corners (0,0), (200,0), (200,100), (0,100)
// meet the first condition, since p3 exceeds p1 in x and z and p4 exceeds it in z; with x negated
// none of the four conditions holds.
bool CountsAsReversed(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) {
  return (p3.x > p1.x && p3.z > p1.z && p4.z > p1.z) || (p4.x > p2.x && p4.z > p2.z && p4.x > p1.x) ||
         (p3.x < p1.x && p3.z < p1.z && p4.z < p1.z) || (p4.x < p2.x && p4.z < p2.z && p4.x < p1.x);
}

// The four corners of a roof; false when it has fewer.
bool RoofCorners(const ObjectRecord* roof, const OutlinePoint* (&corner)[4]) {
  const OutlinePoint* q = roof ? roof->firstPoint : nullptr;
  for (int i = 0; i < 4; ++i, q = q->next) {
    if (!q) return false;
    corner[i] = q;
  }
  return true;
}

// The ridge's two ends `rise` above the middles of the start and far ends, each moved along the
// eaves as the style places it: half the span inwards over a hip end, outwards over a connector's
// open end.
void PlaceRidge(int32_t style, const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4, float rise,
                Point3* g, Point3* j) {
  // Measured across the start end and used for both ridge ends, even where the far end is wider or
  // narrower.
  const float halfSpan = Distance2D(p1.x, p1.z, p4.x, p4.z) / 2.0f;
  *g = {(p1.x + p4.x) / 2.0f, p1.y - rise, (p1.z + p4.z) / 2.0f};
  *j = {(p2.x + p3.x) / 2.0f, p2.y - rise, (p2.z + p3.z) / 2.0f};
  float length = 0;
  const float along = PolarFromPoints(p1.x, p1.z, p2.x, p2.z, &length);
  const float against = along + kReversedTurn;
  switch (style) {
    // On eaves of 200 and a span of 100 both ends move in by 50 and leave a ridge of 100; on eaves
    // shorter than the span they pass each other.
    case kRoofHip: Move(g, along, halfSpan), Move(j, against, halfSpan); break;
    case kRoofHipGable: Move(g, along, halfSpan); break;
    case kRoofGableConnector: Move(g, against, halfSpan); break;
    case kRoofHipConnector: Move(g, against, halfSpan), Move(j, against, halfSpan); break;
    case kRoofCrossConnector: Move(g, against, halfSpan), Move(j, along, halfSpan); break;
    default: break;
  }
}

float HalfSpanRise(const ObjectRecord* roof, const Point3& p1, const Point3& p4) {
  // width holds the pitch as rise per 12 of run: 10 over a span of 100 gives 10 / 12 * 50, about
  // 41.7.
  return roof->width / 12.0f * Distance2D(p1.x, p1.z, p4.x, p4.z) / 2.0f;
}

}  // namespace

void AddRoofPart(ObjectRecord* part, ObjectRecord* roof) { AppendRoofPart(part, roof); }

bool RoofRidgeUnderSlab(const ObjectRecord* roof, float start[3], float end[3]) {
  const OutlinePoint* corner[4] = {};
  if (!start || !end || !RoofCorners(roof, corner)) return false;
  const Point3 p1 = At(corner[0]), p4 = At(corner[3]);
  Point3 g, j;
  // Without the slab thickness in the rise, the ridge comes out 12 lower than the one
  // BuildRoofPlanes uses.
  PlaceRidge(roof->material1, p1, At(corner[1]), At(corner[2]), p4, HalfSpanRise(roof, p1, p4), &g, &j);
  start[0] = g.x, start[1] = g.y, start[2] = g.z;
  end[0] = j.x, end[1] = j.y, end[2] = j.z;
  return true;
}

void BuildRoofPlanes(ObjectRecord* roof) {
  if (!roof || !ActiveDesign || !ActiveSettings()) return;
  LayerRecord* floor = roof->layer ? roof->layer : ActiveDesign->workingFloor;
  if (!floor) return;
  const OutlinePoint* corner[4] = {};
  if (!RoofCorners(roof, corner)) return;
  RoofBuild b{roof, floor, corner[0], false, At(corner[0]), At(corner[1]), At(corner[2]), At(corner[3]), {}, {}};
  PlaceRidge(roof->material1, b.p1, b.p2, b.p3, b.p4, HalfSpanRise(roof, b.p1, b.p4) + kRoofSlabThickness, &b.g,
             &b.j);
  b.reversed = CountsAsReversed(b.p1, b.p2, b.p3, b.p4);

  switch (roof->material1) {
    case kRoofHip: BuildHipEndAtStart(b), BuildHipEndAtEnd(b); break;
    case kRoofGable: BuildGableEndAtStart(b), BuildGableEndAtEnd(b); break;
    case kRoofHipGable: BuildHipEndAtStart(b), BuildGableEndAtEnd(b); break;
    case kRoofGableConnector: BuildGableEndAtEnd(b); break;
    case kRoofHipConnector: BuildHipEndAtEnd(b); break;
    // The shed, the cross connector and unknown styles get no end parts.
    default: break;
  }

  AddPart(b, kRoofSurfaceKind, kRoofSideP4P3, {Raised(b.p4), b.g, b.j, Raised(b.p3)});
  AddPart(b, kRoofEdgeFaceKind, 0, {b.p4, Raised(b.p4), Raised(b.p3), b.p3});
  AddPart(b, kRoofSurfaceKind, kRoofSideP1P2, {Raised(b.p1), Raised(b.p2), b.j, b.g});
  AddPart(b, kRoofEdgeFaceKind, 0, {b.p1, b.p2, Raised(b.p2), Raised(b.p1)});
  AddPart(b, kRoofUndersideKind, kRoofSideP4P3, {b.p4, Lowered(b.g), Lowered(b.j), b.p3});
  AddPart(b, kRoofUndersideKind, kRoofSideP1P2, {b.p1, b.p2, Lowered(b.j), Lowered(b.g)});
}

void RebuildRoof(ObjectRecord* roof) {
  if (!roof || roof->kind != ObjectKind::Roof) return;
  // The old parts go first because building appends to the list; a roof with fewer than four
  // corners is therefore left with none.
  FreeGeneratedParts(roof);
  BuildRoofPlanes(roof);
  FitRoofAttachments(roof);
  CarryRoofTemplateId(roof);
}

void RebuildRoofsOfLevel(LayerRecord* floor) {
  // A hidden floor's roofs keep the parts they had.
  if (!floor || !floor->shown) return;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) RebuildRoof(o);
}

void RebuildRoofsOfAllLevels(LayerRecord* first) {
  for (LayerRecord* floor = first; floor; floor = floor->next) RebuildRoofsOfLevel(floor);
}
