/*
 * Turns the outline of a wall or a roof into the quads of its framing: plates, studs, headers,
 * foundation strips, rafters and trusses. BuildWallExtras3D and BuildRoofFraming3D walk the
 * outline points, work out heights and spacings in plan points and call the member builders, which
 * break each member into four-cornered faces. Those faces all end in AddFace, which makes one
 * render item per quad and hands it to AddRenderItem with the owning wall or roof. Up is towards
 * smaller y throughout, so heights are subtracted. Without active settings nothing is built.
 */
#include "view3d/wall_framing.h"

#include "builders/roof_builder.h"
#include "builders/wall_segment.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kMemberHalfWidth = 5.0f;  // plates and studs: 10 across the wall
constexpr float kMemberThickness = 2.5f;  // plates thick, studs deep along the wall
constexpr float kHeaderHalfWidth = 3.0f;  // headers and the foundation: 6 across
constexpr int32_t kFramingMaterial = 2202;
constexpr int32_t kHeaderMaterial = 2203;
constexpr int32_t kExteriorWallSubtype = 54;
constexpr int32_t kFoundationPlanBit = 1;
constexpr float kFallbackStudSpacing = 16.0f;
constexpr RGB16 kPlainFramingColour = {0xD8D8, 0xE4E4, 0xF0F0};
constexpr RGB16 kFoundationColour = {0xC0C0, 0xC0C0, 0xC0C0};

// Shifts p sideways in plan, at a right angle to the heading theta; a negative k goes to the other
// side. The height is kept.
FramePoint Across(const FramePoint& p, float theta, float k) {
  float dx = 0, dz = 0;
  OffsetByPolar(theta + kHalfPi, k, &dx, &dz);
  return {p.x + dx, p.y, p.z + dz};
}

FramePoint Along(const FramePoint& p, float theta, float k) {
  float dx = 0, dz = 0;
  OffsetByPolar(theta, k, &dx, &dz);
  return {p.x + dx, p.y, p.z + dz};
}

// A point at y = -4 raised by 10 lands at -14. A negative amount lowers the point, which
// foundations and rafters rely on when they pass BuildBox a negative lift.
FramePoint Raised(FramePoint p, float by) {
  p.y -= by;
  return p;
}

// Heading and length are taken in plan, with y left out, so a rafter's length here is its
// horizontal run and not its sloping length.
float Direction(const FramePoint& a, const FramePoint& b, float* length) {
  return PolarFromPoints(a.x, a.z, b.x, b.z, length);
}

enum class FaceLook { kFraming, kHeader, kFoundation };

// Corners must go round the quad in order, with c[0] to c[1] along the member and c[0] to c[3]
// across it. `vertical` tells a framing face that its long edge rises, so the length is measured
// in x and y; otherwise it is measured in plan.
void AddFace(const FramePoint (&c)[4], ObjectRecord* wall, FaceLook look, bool vertical) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !wall) return;
  RenderItem* item = NewRenderItem();
  if (!item) return;
  CurrentRenderItem = item;
  auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
  if (v) {
    // The framing table runs v along the c[0]-c[1] edge and the header table runs u along it. That
    // is why the two GetTextureRepeat calls below take w and d in opposite order; change a table
    // and its call together.
    static constexpr float kFramingUV[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    static constexpr float kHeaderUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const auto& uv = look == FaceLook::kFraming ? kFramingUV : kHeaderUV;
    for (int k = 0; k < 4; ++k) v[k] = {c[k].x, c[k].y, c[k].z, 0, uv[k][0], uv[k][1]};
    float w = 0, d = 0;
    if (look == FaceLook::kFraming) {
      w = vertical ? Distance2D(c[0].x, c[0].y, c[1].x, c[1].y) : Distance2D(c[0].x, c[0].z, c[1].x, c[1].z);
      d = Distance2D(c[0].x, c[0].z, c[3].x, c[3].z);
    } else {
      w = Distance2D(c[0].x, c[0].z, c[1].x, c[1].z);
      d = Distance2D(c[0].x, c[0].y, c[3].x, c[3].y);
    }
    const bool plain = s->PlainFramingColours != 0;
    // Both looks get the same values. A foundation or plain face keeps material 0 and is told
    // apart by its colour alone.
    for (SurfaceLook* l : {&item->look1, &item->look2}) {
      l->scaleRef = nullptr;
      l->materialRef = nullptr;
      l->colourRef = nullptr;
      l->materialId = 0;
      if (look != FaceLook::kFoundation && !plain) {
        l->materialId = look == FaceLook::kHeader ? kHeaderMaterial : kFramingMaterial;
        l->scaleU = l->scaleV = 100;
        if (look == FaceLook::kHeader) GetTextureRepeat(kHeaderMaterial, w, d, &l->repeatU, &l->repeatV);
        else GetTextureRepeat(kFramingMaterial, d, w, &l->repeatU, &l->repeatV);
      }
    }
    item->colour1 = item->colour2 = look == FaceLook::kFoundation ? kFoundationColour
                                    : plain                       ? kPlainFramingColour
                                                                  : kNoColour;
    item->role = RenderRole::kExtraWallQuads;
    // The plane comes from the first three corners, so the fourth has to lie in it.
    const float p1[3] = {c[0].x, c[0].y, c[0].z}, p2[3] = {c[1].x, c[1].y, c[1].z}, p3[3] = {c[2].x, c[2].y, c[2].z};
    float a = 0, b = 0, cc = 0, dd = 0;
    PlaneFromPoints(p1, p2, p3, &a, &b, &cc, &dd);
    // On a false answer the vertices still belong to this function and are freed here. The item
    // then has no faces, as when calloc fails, and is released below instead of being added.
    if (!AppendSoundRenderFace(v, 4, a, b, cc, item)) std::free(v);
  }
  if (item->faces) AddRenderItem(item, wall);
  else FreeRenderItem(item);
  // Cleared on both paths, since the item may just have been freed and the global must not go on
  // pointing at it.
  CurrentRenderItem = nullptr;
}

// The four faces of a plate-like box: across half width `half`, the top face at the points'
// heights less `lift` and the low corners `depth` further up.
void BuildBox(const FramePoint& a0, const FramePoint& b0, float half, float lift, float depth, ObjectRecord* wall,
              FaceLook look) {
  float length = 0;
  const float theta = Direction(a0, b0, &length);
  const FramePoint a = Raised(a0, lift), b = Raised(b0, lift);
  const FramePoint ap = Across(a, theta, half), am = Across(a, theta, -half);
  const FramePoint bp = Across(b, theta, half), bm = Across(b, theta, -half);
  const FramePoint apl = Raised(ap, depth), aml = Raised(am, depth), bpl = Raised(bp, depth), bml = Raised(bm, depth);
  // Two faces lie at the lift and at lift plus depth, and two close the long sides; the ends of
  // the box stay open. With lift 0 and depth 2.5 the box fills from the line to 2.5 above it, with
  // lift -10 and depth 10 from 10 below up to the line.
  const FramePoint faces[4][4] = {
      {ap, bp, bm, am}, {am, bm, bml, aml}, {ap, bp, bpl, apl}, {apl, bpl, bml, aml}};
  for (const auto& f : faces) {
    if (look == FaceLook::kHeader) AddHeaderFace3D(f[0], f[1], f[2], f[3], wall);
    else if (look == FaceLook::kFoundation) AddFoundationFace3D(f[0], f[1], f[2], f[3], wall);
    else AddFramingFace3D(f[0], f[1], f[2], f[3], wall, false);
  }
}

float StudSpacing(const ObjectRecord* wall, const DesignSettings* s) {
  // The wall's own spacing counts only from 6 design units up; a smaller one, such as 0 for unset,
  // gives way to the default from the settings. The result is converted to plan points.
  float spacing = wall->kindValues[1] >= 6.0f ? wall->kindValues[1] : s->DefaultStudSpacing;
  // A spacing of 0 or less cannot space studs.
  if (!(spacing > 0)) spacing = kFallbackStudSpacing;
  return DesignToPlanPoints(spacing, s, 0);
}

bool StandsOnFoundation(const ObjectRecord* wall) {
  return wall->subtype == kExteriorWallSubtype && (wall->planCategories & kFoundationPlanBit) != 0;
}

// One stretch of wall from point o to point s. The base lies e + f above the outline and the top c
// above the base: with y 0, e 10, f 4 and c 96 the base is at -14 and the top at -110. Elevation
// and height come from o for both ends.
struct Segment {
  const OutlinePoint* o;
  const OutlinePoint* s;
  float e, f, c;
  FramePoint Base(const OutlinePoint* p) const { return {p->position[0], p->position[1] - (e + f), p->position[2]}; }
  FramePoint Top(const OutlinePoint* p) const {
    return {p->position[0], p->position[1] - (e + f + c), p->position[2]};
  }
  float baseY() const { return o->position[1] - (e + f); }
  float topY() const { return o->position[1] - (e + f + c); }
};

Segment SegmentOf(const OutlinePoint* o, const OutlinePoint* s, float e, const DesignSettings* settings) {
  return {o, s, e, DesignToPlanPoints(o->elevation, settings, 0),
          DesignToPlanPoints(WallSegmentFloat(o, kWallBaseHeight), settings, 0)};
}

// Works along the segment from o with `cursor` at the end of the part already framed. Each opening
// adds the studs before it, the plates below it, its header and the short studs above and below;
// the rest of the segment is closed after the loop.
void FrameSegmentWithOpenings(ObjectRecord* wall, const Segment& g, const DesignSettings* settings) {
  const float G = DesignToPlanPoints(12.0f, settings, 0);
  float length = 0;
  const FramePoint origin = g.Base(g.o);
  const FramePoint end = g.Base(g.s);
  const float theta = Direction(origin, end, &length);
  std::vector<const OpeningData*> openings;
  for (const ObjectRecord* child = wall->firstChild; child; child = child->next) {
    auto* d = static_cast<const OpeningData*>(child->kindData);
    // The host is matched by address, so an opening belongs to the segment that starts at that
    // very outline point. Other kinds of children are passed over.
    if (d && d->hostPointA == g.o && (child->kind == ObjectKind::Door || child->kind == ObjectKind::Window))
      openings.push_back(d);
  }
  // The cursor only makes sense if openings come in order of distance from o; openings at equal
  // distance keep their child order.
  std::stable_sort(openings.begin(), openings.end(),
                   [](const OpeningData* x, const OpeningData* y) { return x->centreFromA < y->centreFromA; });
  FramePoint cursor = origin;
  // Studs stand on top of the bottom plate, hence its thickness is taken off.
  const float studBottom = g.baseY() - kMemberThickness;
  for (const OpeningData* d : openings) {
    // These measures are used without conversion beside values in plan points, so they have to be
    // in that unit already.
    const float m = d->centreFromA, w = d->width, h = d->height, v = d->elevation;
    const FramePoint PL = Along(origin, theta, m - w / 2);
    const FramePoint PR = Along(origin, theta, m + w / 2);
    // The last stud of this row is the near jamb of the opening. The far jamb is the first stud of
    // the next row, which starts at PR; the rows over and under the opening therefore leave out
    // both end studs.
    BuildStudRow3D(cursor, PL, studBottom, g.topY(), wall, settings, true, true);
    BuildFramingPlate3D(cursor, PR, wall);
    BuildFramingPlate3D(Raised(PL, v), Raised(PR, v), wall);
    // The height left between the opening's head and the top. With c 96, G 12 and a head at 80 the
    // gap is 16: a header 12 deep with 4 of short studs over it. With the head at 88 the gap is 8,
    // so the header takes all of it and no studs follow.
    const float gap = g.c - (v + h);
    if (gap > G) {
      BuildHeader3D(PL, PR, v + h, G, wall, settings);
      BuildStudRow3D(PL, PR, studBottom, g.baseY() - v, wall, settings, false, false);
      BuildStudRow3D(PL, PR, g.baseY() - (v + h + G), g.topY(), wall, settings, false, false);
    } else {
      BuildHeader3D(PL, PR, v + h, gap, wall, settings);
      BuildStudRow3D(PL, PR, studBottom, g.baseY() - v, wall, settings, false, false);
    }
    cursor = PR;
  }
  BuildFramingPlate3D(cursor, end, wall);
  BuildStudRow3D(cursor, end, studBottom, g.topY(), wall, settings, true, true);
  BuildFramingPlate3D(g.Top(g.o), g.Top(g.s), wall);
  // Lift -e with depth e fills the strip from e below the base up to the base.
  if (g.e > 0 && StandsOnFoundation(wall)) BuildFoundationWall3D(origin, end, -g.e, g.e, wall, settings);
}

void FramePlainSegment(ObjectRecord* wall, const Segment& g, bool closing, const DesignSettings* settings) {
  const FramePoint a = g.Base(g.o), b = g.Base(g.s);
  BuildFramingPlate3D(a, b, wall);
  BuildFramingPlate3D(g.Top(g.o), g.Top(g.s), wall);
  BuildStudRow3D(a, b, g.baseY() - kMemberThickness, g.topY(), wall, settings, true, true);
  if (!closing) {
    if (g.e + g.f > 0 && StandsOnFoundation(wall)) BuildFoundationWall3D(a, b, -g.e, g.e, wall, settings);
  } else if (g.e > 0) {
    if (StandsOnFoundation(wall)) BuildFoundationWall3D(a, b, -g.e, g.e, wall, settings);
    else BuildHeader3D(a, b, -(g.e + g.f), g.e + g.f, wall, settings);
  }
}

}  // namespace

void AddFramingFace3D(const FramePoint& c1, const FramePoint& c2, const FramePoint& c3, const FramePoint& c4,
                      ObjectRecord* wall, bool vertical) {
  AddFace({c1, c2, c3, c4}, wall, FaceLook::kFraming, vertical);
}

void AddHeaderFace3D(const FramePoint& c1, const FramePoint& c2, const FramePoint& c3, const FramePoint& c4,
                     ObjectRecord* wall) {
  AddFace({c1, c2, c3, c4}, wall, FaceLook::kHeader, false);
}

void AddFoundationFace3D(const FramePoint& c1, const FramePoint& c2, const FramePoint& c3, const FramePoint& c4,
                         ObjectRecord* wall) {
  AddFace({c1, c2, c3, c4}, wall, FaceLook::kFoundation, false);
}

// T must stand straight above B for an upright stud. The stud is centred across the wall but
// starts at its point and runs one thickness on along theta. Only its four sides are built, not
// its top or bottom.
void BuildStud3D(float theta, const FramePoint& B, const FramePoint& T, ObjectRecord* wall) {
  const FramePoint bp = Across(B, theta, kMemberHalfWidth), bm = Across(B, theta, -kMemberHalfWidth);
  const FramePoint tp = Across(T, theta, kMemberHalfWidth), tm = Across(T, theta, -kMemberHalfWidth);
  const FramePoint bpa = Along(bp, theta, kMemberThickness), bma = Along(bm, theta, kMemberThickness);
  const FramePoint tpa = Along(tp, theta, kMemberThickness), tma = Along(tm, theta, kMemberThickness);
  AddFramingFace3D(bp, tp, tm, bm, wall, true);
  AddFramingFace3D(bm, tm, tma, bma, wall, true);
  AddFramingFace3D(bp, tp, tpa, bpa, wall, true);
  AddFramingFace3D(bpa, tpa, tma, bma, wall, true);
}

void BuildStudRow3D(const FramePoint& from, const FramePoint& to, float yBottom, float yTop, ObjectRecord* wall,
                    const DesignSettings* settings, bool firstStud, bool lastStud) {
  if (!wall || !settings) return;
  float L = 0;
  const float theta = Direction(from, to, &L);
  const float S = StudSpacing(wall, settings);
  // Rounding keeps the last gap between half a spacing and one and a half. At spacing 16 a length
  // of 120 gives N = 8, studs at 16 to 112 and a gap of 8; a length of 100 gives N = 6, studs up
  // to 80 and a gap of 20. Below half a spacing only the end studs remain.
  const int N = std::max(0, static_cast<int>(L / S + 0.5f));
  auto stud = [&](const FramePoint& at) {
    BuildStud3D(theta, {at.x, yBottom, at.z}, {at.x, yTop, at.z}, wall);
  };
  if (firstStud) stud(from);
  for (int k = 1; k < N; ++k) stud(Along(from, theta, k * S));
  if (lastStud) stud(to);
}

void BuildFramingPlate3D(const FramePoint& a, const FramePoint& b, ObjectRecord* wall) {
  BuildBox(a, b, kMemberHalfWidth, 0, kMemberThickness, wall, FaceLook::kFraming);
}

void BuildHeader3D(const FramePoint& a, const FramePoint& b, float lift, float depth, ObjectRecord* wall,
                   const DesignSettings*) {
  BuildBox(a, b, kHeaderHalfWidth, lift, depth, wall, FaceLook::kHeader);
}

void BuildFoundationWall3D(const FramePoint& a, const FramePoint& b, float lift, float depth, ObjectRecord* wall,
                           const DesignSettings*) {
  BuildBox(a, b, kHeaderHalfWidth, lift, depth, wall, FaceLook::kFoundation);
}

void BuildWallExtras3D(ObjectRecord* wall) {
  const DesignSettings* s = ActiveSettings();
  if (!wall || !s || !wall->firstPoint) return;
  const float e = DesignToPlanPoints(wall->width, s, 0);
  // Any child at all, even one that is no door or window, sends every segment through the version
  // with openings; a segment without openings then gets a single stud row.
  if (wall->firstChild) {
    for (const OutlinePoint* o = wall->firstPoint; o; o = o->next) {
      const OutlinePoint* next = o->next ? o->next : (wall->closed ? wall->firstPoint : nullptr);
      // A closed wall with a single point would wrap onto itself, so it stops here.
      if (!next || next == o) break;
      FrameSegmentWithOpenings(wall, SegmentOf(o, next, e, s), s);
    }
    return;
  }
  if (!wall->firstPoint->next) return;
  for (const OutlinePoint* o = wall->firstPoint; o->next; o = o->next)
    FramePlainSegment(wall, SegmentOf(o, o->next, e, s), false, s);
  if (wall->closed) {
    const OutlinePoint* last = wall->firstPoint;
    while (last->next) last = last->next;
    FramePlainSegment(wall, SegmentOf(last, wall->firstPoint, e, s), true, s);
  }
}

// ----- the roof framing -----

namespace {

constexpr float kRoofMemberHalfWidth = 1.25f;  // every roof member 2.5 across
constexpr float kRoofMemberDepth = 10.0f;      // and 10 deep, below its line
constexpr float kTrussSpacing = 24.0f;         // design units
// A roof longer than this many truss spacings (bad data) is framed at that many.
constexpr int kMostTrusses = 2000;

FramePoint Mid(const FramePoint& a, const FramePoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }
FramePoint Lerp(const FramePoint& a, const FramePoint& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void BuildRafter3D(const FramePoint& from, const FramePoint& to, ObjectRecord* roof) {
  if (!roof) return;
  // The given line is the upper edge of the member: the box starts one depth below it and ends at
  // it.
  BuildBox(from, to, kRoofMemberHalfWidth, -kRoofMemberDepth, kRoofMemberDepth, roof, FaceLook::kFraming);
}

void BuildTrussWeb3D(const FramePoint& from, const FramePoint& to, ObjectRecord* roof) { BuildRafter3D(from, to, roof); }

void BuildRoofTruss3D(const FramePoint& eaveA, const FramePoint& ridge, const FramePoint& eaveB, ObjectRecord* roof) {
  if (!roof) return;
  BuildRafter3D(eaveA, ridge, roof);
  BuildRafter3D(eaveB, ridge, roof);
  // The bottom chord and its webs: a king post and a strut from each quarter of the chord.
  const FramePoint middle = Mid(eaveA, eaveB);
  BuildTrussWeb3D(eaveA, eaveB, roof);
  BuildTrussWeb3D(middle, ridge, roof);
  // On a chord of 240 with the ridge over its middle, the quarter point is at 60 and so is the
  // middle of the rafter, so the strut stands upright.
  BuildTrussWeb3D(Lerp(eaveA, eaveB, 0.25f), Lerp(eaveA, ridge, 0.5f), roof);
  BuildTrussWeb3D(Lerp(eaveB, eaveA, 0.25f), Lerp(eaveB, ridge, 0.5f), roof);
}

void BuildRoofFraming3D(ObjectRecord* roof) {
  const DesignSettings* s = ActiveSettings();
  // The stored count and the length of the point list are both checked, because the code below
  // indexes four corners.
  if (!roof || roof->kind != ObjectKind::Roof || !s || roof->pointCount != 4) return;
  std::vector<FramePoint> p;
  for (const OutlinePoint* q = roof->firstPoint; q; q = q->next) p.push_back({q->position[0], q->position[1], q->position[2]});
  if (p.size() != 4) return;
  // p1 -> p2 and p4 -> p3 are the eaves; the trusses span from one eave to the other, under the
  // ridge, which rises by the pitch (rise in 12) over half the span.
  float span = 0, run = 0;
  PolarFromPoints(p[0].x, p[0].z, p[3].x, p[3].z, &span);
  PolarFromPoints(p[0].x, p[0].z, p[1].x, p[1].z, &run);
  const float spacing = DesignToPlanPoints(kTrussSpacing, s, 0);
  // The negated comparisons also turn away NaN. Infinity passes them and is caught by isfinite,
  // since it could not be converted to the int truss count.
  if (!(span > 0) || !(run > 0) || !(spacing > 0) || !std::isfinite(span) || !std::isfinite(run)) return;
  // Whole spacings, then one more truss to close the last bay: a run of 250 at 24 gives 10 bays of
  // 25 and 11 trusses. At least one bay is kept so that dividing by trusses - 1 stays valid.
  const int trusses = std::min(kMostTrusses, std::max(1, static_cast<int>(run / spacing))) + 1;
  const float pitch = roof->width;
  if (roof->material1 == kRoofShed) {  // one slope from the p1-p2 eave up to the p4-p3 side
    // A shed climbs over the whole span, a gable over half of it: with span 240 and pitch 6 the
    // rise is 120 here and 60 below.
    const float rise = span * pitch / 12.0f;
    for (int k = 0; k < trusses; ++k) {
      const float t = float(k) / float(trusses - 1);
      const FramePoint low = Lerp(p[0], p[1], t), high = Raised(Lerp(p[3], p[2], t), rise);
      BuildRafter3D(low, high, roof);
      BuildTrussWeb3D(low, Lerp(p[3], p[2], t), roof);
      BuildTrussWeb3D(Lerp(p[3], p[2], t), high, roof);
    }
    return;
  }
  const float rise = span / 2 * pitch / 12.0f;
  const FramePoint overStart = Raised(Mid(p[0], p[3]), rise), overEnd = Raised(Mid(p[1], p[2]), rise);
  // The ridge's ends where the roof builder puts them: over the ends, or moved in over a hip end
  // and out over a connector's open end. In the run's fractions from the start end.
  float g[3], j[3];
  if (!RoofRidgeUnderSlab(roof, g, j)) return;
  const float ux = (p[1].x - p[0].x) / run, uz = (p[1].z - p[0].z) / run;
  // Projects the ridge end's offset from `over` onto the run's direction and divides by the run.
  // On a run of 240, a hip that moves each end in by 60 gives 0.25 and 0.75; an end pushed out
  // past the start gives a negative fraction, which Lerp extends beyond the eaves.
  auto runFraction = [&](const float* r, const FramePoint& over, float at) {
    return at + ((r[0] - over.x) * ux + (r[2] - over.z) * uz) / run;
  };
  float from = runFraction(g, overStart, 0), to = runFraction(j, overEnd, 1);
  if (from > to) from = to = (from + to) / 2;  // hip ends that meet: the ridge is a point
  const FramePoint ridgeA = Lerp(overStart, overEnd, from), ridgeB = Lerp(overStart, overEnd, to);
  constexpr float kSlack = 1e-4f;
  for (int k = 0; k < trusses; ++k) {
    const float t = float(k) / float(trusses - 1);
    // With 11 trusses and a ridge from 0.25 to 0.75, those at 0.3 to 0.7 are built. The slack
    // keeps a truss exactly at a ridge end from being lost to rounding.
    if (t < from - kSlack || t > to + kSlack) continue;  // the hips carry the ends
    BuildRoofTruss3D(Lerp(p[0], p[1], t), Lerp(overStart, overEnd, t), Lerp(p[3], p[2], t), roof);
  }
  BuildRafter3D(ridgeA, ridgeB, roof);
  // A hip, or a connector's valley, from each eave corner of an end whose ridge end moved.
  if (std::fabs(from) > kSlack) {
    BuildRafter3D(p[0], ridgeA, roof);
    BuildRafter3D(p[3], ridgeA, roof);
  }
  if (std::fabs(to - 1) > kSlack) {
    BuildRafter3D(p[1], ridgeB, roof);
    BuildRafter3D(p[2], ridgeB, roof);
  }
}
