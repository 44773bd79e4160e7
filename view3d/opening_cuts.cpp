/*
 * Cuts door and window openings into a wall face of the 3D view and gives them a frame or trim.
 * BuildOpeningCutShape3D picks a builder by style code; the fixed styles list their corners as
 * positions along the face and heights above the sill, and MakeCut turns these into a hole item
 * under CurrentRenderItem and a shape object for the opening. The frame and trim steps then sweep
 * a profile along the shapes in partLists[0], so they run after the builder and before the shape
 * object is freed. Custom models bring their own shapes, stretched to the opening's size.
 */
#include "view3d/opening_cuts.h"
#include "core/program/profile/view3d.h"

#include "builders/custom_components.h"

#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/trim_profiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kDegToRad = 0.017453292519943295;

// Door and window style codes asked about here.
bool IsCustomModelStyle(int16_t style) { return style == 512 || style == 626; }
// The parallelograms and the circle get the plain frame on the second face even under a trim.
bool FramesUnderSecondTrim(int16_t style) { return style == 620 || style == 621 || style == 623; }

struct CutArgs {
  RenderFace* face;
  float angle;
  float faceLength;
  const float* corner;
  OpeningData* d;
  uint8_t side;
  float offset;
  float floorOffset;
};

struct CutPoint {
  float along;   // position along the face
  float height;  // above the sill
};

// The second face is measured from its other end, so the distance is taken from faceLength. With
// faceLength 300, offset 5 and centreFromA 100 the centre is at 105 on side 0 and at 195 on the
// other.
float CentrePosition(const CutArgs& a) {
  const float pos = a.offset + a.d->centreFromA;
  return a.side != 0 ? a.faceLength - pos : pos;
}

// +1 when the effective side is not 0; the flippable styles take the reversed flag into account.
float Sigma(const CutArgs& a, bool flips) {
  // Side 0 gives -1; a flipped opening of a flippable style gives +1 there, which swaps its left
  // and right.
  bool side = a.side != 0;
  if (flips && a.d->flip) side = !side;
  return side ? 1.0f : -1.0f;
}

void PointAt(const CutArgs& a, float along, float* x, float* z) {
  float dx = 0, dz = 0;
  OffsetByPolar(a.angle, along, &dx, &dz);
  *x = a.corner[0] + dx;
  *z = a.corner[2] + dz;
}

// Makes the hole item of the outline, links it into the current item's holes and keeps the
// outline as the opening's shape object.
void MakeCut(const CutArgs& a, const std::vector<CutPoint>& points, bool upsideDownMirrors) {
  RenderItem* holder = CurrentRenderItem;
  if (!a.face || !a.corner || !a.d || !holder) return;
  RenderItem* item = NewRenderItem();
  if (!item) return;
  if (a.d->hostPointA) item->elevation = a.d->hostPointA->elevation;
  const int n = static_cast<int>(points.size());
  // The array is ours until AppendSoundRenderFace succeeds; from then on the face uses it, so it
  // must not be freed here.
  auto* v = static_cast<OutlineVertex*>(std::calloc(n, sizeof(OutlineVertex)));
  if (!v) {
    FreeRenderItem(item);
    return;
  }
  for (int k = 0; k < n; ++k) {
    // The vertex record is packed: its floats are written whole, never through a float pointer.
    float x = 0, z = 0;
    PointAt(a, points[k].along, &x, &z);
    v[k].x = x;
    v[k].z = z;
    // y falls as height grows: with corner y 0, floorOffset 10, elevation 90 and height 120 the
    // vertex lies at y -220.
    v[k].y = a.corner[1] - (a.floorOffset + a.d->elevation + points[k].height);
    v[k].u = v[k].v = 1.0f;
    v[k].hiddenEdge = 0;
  }
  RenderFace* face = AppendSoundRenderFace(v, n, a.face->normal[0], a.face->normal[1], a.face->normal[2], item);
  if (!face) {
    std::free(v);
    FreeRenderItem(item);
    return;
  }
  // Must come before CreateProfileShapeObject below, which takes its outline from the face, so
  // that the frame follows the mirrored hole.
  if (upsideDownMirrors && a.d->swingSideOrVFlip == 1) MirrorRenderFaceVertices(face, false);
  item->part = item->owner = item->host = CurrentRebuildObject;
  item->kind = kOpeningCutOwnerKind;
  AppendRenderSubItem(item, holder);
  float centre[3] = {0, a.corner[1], 0};
  PointAt(a, CentrePosition(a), &centre[0], &centre[2]);
  CreateProfileShapeObject(a.d, face->vertices, face->count, a.angle, a.floorOffset, centre, a.side);
}

CutArgs Args(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d, uint8_t side,
             float offset, float floorOffset) {
  return {face, angle, faceLength, corner, d, side, offset, floorOffset};
}

// The start every style builder shares: the arguments, the centre position and sigma.
struct StyleCut {
  CutArgs args;
  float pos;
  float sigma;
  float at(float x) const { return pos + sigma * x; }  // the along-position d(x)
};
bool StartCut(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d, uint8_t side,
              float offset, float floorOffset, bool flips, StyleCut* cut) {
  // Checked first, since CentrePosition and Sigma read d. On false the cut is not filled in, and
  // the builders return at once.
  if (!face || !corner || !d || !CurrentRenderItem) return false;
  cut->args = Args(face, angle, faceLength, corner, d, side, offset, floorOffset);
  cut->pos = CentrePosition(cut->args);
  cut->sigma = Sigma(cut->args, flips);
  return true;
}

// Replaces an exact zero and nothing else: with fallback 1, 0 becomes 1 while 0.4 stays 0.4.
float AtLeast(float value, float fallback) { return value == 0 ? fallback : value; }

float Deg(int degrees) { return static_cast<float>(degrees * kDegToRad); }

// The style builder of a style, null for the styles that build nothing.
OpeningCutBuilder BuilderOf(int16_t style) {
  if ((style >= 500 && style <= 503) || (style >= 508 && style <= 511) || style == 600)
    return BuildOpeningShape3DFor500;
  if ((style >= 504 && style <= 507) || (style >= 601 && style <= 604)) return BuildOpeningShape3DFor504;
  if ((style >= 605 && style <= 610) || style == 624 || style == 625) return BuildOpeningShape3DFor605;
  if (style >= 611 && style <= 613) return BuildOpeningShape3DFor611;
  if (style >= 614 && style <= 617) return BuildOpeningShape3DFor614;
  if (style == 618 || style == 619) return BuildOpeningShape3DFor618;
  if (style == 620 || style == 621) return BuildOpeningShape3DFor620;
  if (style == 622) return BuildOpeningShape3DFor622;
  if (style == 623) return BuildOpeningShape3DFor623;
  if (IsCustomModelStyle(style)) return BuildCustomOpeningCutShape3D;
  return nullptr;
}

// The wall facts the frames and custom cuts share.
struct WallFrame {
  float angle;
  float centre[3];
  float halfThickness;  // plan units
};
bool WallFrameOf(const OpeningData* d, const DesignSettings* s, WallFrame* f) {
  const OutlinePoint* a = d->hostPointA;
  const OutlinePoint* b = d->hostPointB;
  // The frame needs both host points and A's owner, whose width is taken as the wall's thickness.
  if (!a || !b || !a->owner) return false;
  float length = 0;
  f->angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  float dx = 0, dz = 0;
  OffsetByPolar(f->angle, d->centreFromA, &dx, &dz);
  f->centre[0] = a->position[0] + dx;
  f->centre[1] = a->position[1];
  f->centre[2] = a->position[2] + dz;
  f->halfThickness = DesignToPlanPoints(a->owner->width, s, 0) / 2;
  return true;
}

// The scale that stretches the custom model to the opening's size; 1 for a model without extent.
void ModelScale(const OpeningData* d, float* sx, float* sy) {
  float pw = 0, ph = 0;
  MeasureProfileExtent(d, &pw, &ph);
  *sx = pw != 0 ? d->width / pw : 1.0f;
  *sy = ph != 0 ? d->height / ph : 1.0f;
}

// A flattened working copy of a part (or trim), stretched in the front view when asked.
ObjectRecord* WorkingCopy(ObjectRecord* part, DesignSettings* s, bool stretch, float sx, float sy) {
  // The caller owns the copy and must release it with FreeObject; null means that the duplicate
  // failed.
  ObjectRecord* copy = DuplicateObject(part, nullptr, nullptr, 0, 0, false, kCopyPlain);
  if (!copy) return nullptr;
  FlattenObjectCurves(copy);
  // The copy is tied to the part and its layer just while it is resized; both links are cleared
  // before it is handed out.
  copy->parent = part;
  copy->layer = part->layer;
  if (stretch) {
    SelectPlanObject(copy, 1, false);
    // The orientation is a shared setting, so it is put back straight after the resize; left at 1,
    // it would affect code that runs later.
    const int16_t savedOrientation = s->viewOrientation;
    s->viewOrientation = 1;
    TransformParams params{};
    params.scale[0] = sx;
    params.scale[1] = sy;
    params.scale[2] = 1.0f;
    ResizeObjectOutline(copy, &params);
    s->viewOrientation = savedOrientation;
  }
  copy->parent = nullptr;
  copy->layer = nullptr;
  return copy;
}

}  // namespace

void MirrorRenderFaceVertices(RenderFace* face, bool horizontal) {
  if (!face || !face->vertices) return;
  // Coordinates must lie between -30000 and 30000 for low and high to become the true extent.
  float low = 30000, high = -30000;
  for (int k = 0; k < face->count; ++k) {
    const float c = horizontal ? face->vertices[k].x : face->vertices[k].y;
    low = std::min(low, c);
    high = std::max(high, c);
  }
  // Reflecting about the middle keeps the extent in place: with low 10 and high 30, m is 20 and a
  // vertex at 10 goes to 30.
  const float m = (low + high) / 2;
  // The vertex record is packed: its floats are read and written whole, never through a reference.
  for (int k = 0; k < face->count; ++k) {
    OutlineVertex& v = face->vertices[k];
    if (horizontal) v.x = 2 * m - v.x;
    else v.y = 2 * m - v.y;
  }
}

void BuildOpeningShape3DFor500(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, false, &cut)) return;
  const CutArgs& a = cut.args;
  // The rectangle reaches 1 past the opening on both sides and 1 below the sill, but ends at its
  // exact height. A width of 80 centred at 100 spans 59 to 141.
  const float pos = cut.pos, w1 = d->width / 2 + 1, h = d->height;
  MakeCut(a, {{pos - w1, -1}, {pos - w1, h}, {pos + w1, h}, {pos + w1, -1}}, false);
}

void BuildOpeningShape3DFor504(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, true, &cut)) return;
  const CutArgs& a = cut.args;
  const float W = d->width, H = d->height, R = W / 2 + 1;
  // r is the arch's rise as a share of R, and L the height where the arch starts. Style 504 with
  // width 80 and height 200 gives R 41 and L 160, so the top is at 201; style 505 gives L 180 and
  // a flatter arch up to 200.5.
  float r = 1.0f, L = 0;
  bool legs = true;
  switch (d->style) {
    case 504:
    case 506: L = H - W / 2; break;
    case 505:
    case 507: r = 0.5f; L = H - W / 4; break;
    case 601: legs = false; break;
    case 602: r = 0.5f; legs = false; break;
    case 603: r = 0.5f; L = W / 4 > H ? 1.0f : H - W / 4; break;
    default: L = W / 2 > H ? 1.0f : H - W / 2; break;  // 604
  }
  auto at = [&cut](float x) { return cut.at(x); };
  std::vector<CutPoint> p;
  if (legs) p.push_back({at(R), -1});
  // The cosine loses its sign to fabs, so the sign in front of R picks the side: this loop covers
  // one half, the second loop the other. The top is added between them, which makes 19 arch
  // points.
  for (int deg = 180; deg >= 100; deg -= 10)
    p.push_back({at(R * std::fabs(std::cos(Deg(deg)))), L + r * R * std::fabs(std::sin(Deg(deg)))});
  p.push_back({at(0), L + r * R});
  for (int deg = 80; deg >= 0; deg -= 10)
    p.push_back({at(-R * std::fabs(std::cos(Deg(deg)))), L + r * R * std::fabs(std::sin(Deg(deg)))});
  if (legs) p.push_back({at(-R), -1});
  MakeCut(a, p, true);
}

void BuildOpeningShape3DFor605(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, true, &cut)) return;
  const CutArgs& a = cut.args;
  // Half an arch: the curve is centred at -w1, on one side of the opening, and reaches across its
  // width. With width 80, R is 81 and w1 41, so it runs from 40 at its foot to -41 at its top.
  const float W = d->width, H = d->height, w1 = W / 2 + 1, R = W + 1;
  float r = 1.0f, L = 0;
  bool legs = true;
  // For styles 605 and 606, width 80 and height 200 give L 120 and the top at 120 + 81 = 201. The
  // 1 keeps L positive when the width exceeds the height.
  switch (d->style) {
    case 605:
    case 606: L = W > H ? 1.0f : H - W; break;
    case 607:
    case 608: r = 0.5f; L = W / 2 > H ? 1.0f : H - W / 2; break;
    case 609:
    case 610: legs = false; break;
    default: r = 0.5f; legs = false; break;  // 624, 625
  }
  auto at = [&cut](float x) { return cut.at(x); };
  std::vector<CutPoint> p;
  if (legs) p.push_back({at(w1), -1});
  for (int deg = 180; deg >= 100; deg -= 10)
    p.push_back({at(R * std::fabs(std::cos(Deg(deg))) - w1), L + r * R * std::fabs(std::sin(Deg(deg)))});
  p.push_back({at(-w1), L + r * R});
  p.push_back({at(-w1), 0});
  MakeCut(a, p, true);
}

void BuildOpeningShape3DFor611(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, true, &cut)) return;
  const CutArgs& a = cut.args;
  const float W = d->width, half = W / 2;
  const bool both = d->style == 613;
  // c is the size of the corner cut in both directions, which makes a 45 degree slant. Style 613
  // cuts both upper corners by a quarter of the width, the others one corner by half.
  const float c = AtLeast(both ? W * 0.25f : W * 0.5f, 1.0f);
  // Keeps the slant above the sill: in style 611, width 80 and height 30 give c 40, so T becomes
  // 41 and the slant starts at 1.
  const float T = d->height < c ? c + 1 : d->height;
  auto at = [&cut](float x) { return cut.at(x); };
  if (both)
    MakeCut(a, {{at(half), 0}, {at(half), T - c}, {at(half - c), T}, {at(-half + c), T}, {at(-half), T - c},
                {at(-half), 0}},
            true);
  else
    MakeCut(a, {{at(half), 0}, {at(half), T - c}, {at(half - c), T}, {at(-half), T}, {at(-half), 0}}, true);
}

void BuildOpeningShape3DFor614(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, true, &cut)) return;
  const CutArgs& a = cut.args;
  const float W = d->width, half = W / 2;
  // The slanted top falls by W over the width W, so T - W must not be negative: width 80 and
  // height 50 give T 81 and a low side of 1.
  const float T = d->height < W ? W + 1 : d->height;
  auto at = [&cut](float x) { return cut.at(x); };
  // Styles 614 and 615 have an upright below the low end of the slant; 616 and 617 are a right
  // triangle as high as it is wide, whatever the opening's height.
  if (d->style == 614 || d->style == 615)
    MakeCut(a, {{at(half), 0}, {at(half), T - W}, {at(-half), T}, {at(-half), 0}}, true);
  else
    MakeCut(a, {{at(half), 0}, {at(-half), W}, {at(-half), 0}}, true);
}

void BuildOpeningShape3DFor618(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, false, &cut)) return;
  const CutArgs& a = cut.args;
  const float half = d->width / 2;
  // T is the peak of style 619. Width 80 and height 200 put its shoulders at 160 and the peak at
  // 200; height 30 gives T 41 and shoulders at 1.
  const float T = half > d->height ? half + 1 : d->height;
  auto at = [&cut](float x) { return cut.at(x); };
  if (d->style == 618)
    MakeCut(a, {{at(half), 0}, {at(0), half}, {at(-half), 0}}, true);
  else
    MakeCut(a, {{at(half), 0}, {at(half), T - half}, {at(0), T}, {at(-half), T - half}, {at(-half), 0}}, true);
}

void BuildOpeningShape3DFor620(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, true, &cut)) return;
  const CutArgs& a = cut.args;
  // The shape is as high as the width, and the opening's height isn't read. With width 80, s is
  // 20: the lower edge spans 40 to -20 and the upper 20 to -40, both 60 long.
  const float W = d->width, half = W / 2, s = AtLeast(W * 0.25f, 1.0f);
  auto at = [&cut](float x) { return cut.at(x); };
  MakeCut(a, {{at(half), 0}, {at(half - s), W}, {at(-half), W}, {at(-half + s), 0}}, true);
}

void BuildOpeningShape3DFor622(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, false, &cut)) return;
  const CutArgs& a = cut.args;
  // An octagon inside a square of side W. With width 100 the corners are cut by 30, which leaves
  // straight edges of 40 and slants of about 42.4.
  const float W = d->width, half = W / 2, c = AtLeast(W * 0.3f, 1.0f);
  auto at = [&cut](float x) { return cut.at(x); };
  MakeCut(a,
          {{at(half - c), 0}, {at(half), c}, {at(half), W - c}, {at(half - c), W}, {at(-half + c), W},
           {at(-half), W - c}, {at(-half), c}, {at(-half + c), 0}},
          false);
}

void BuildOpeningShape3DFor623(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                               uint8_t side, float offset, float, float floorOffset) {
  StyleCut cut;
  if (!StartCut(face, angle, faceLength, corner, d, side, offset, floorOffset, false, &cut)) return;
  const CutArgs& a = cut.args;
  const float R = d->width / 2;
  auto at = [&cut](float x) { return cut.at(x); };
  auto cs = [](int deg) { return std::fabs(std::cos(Deg(deg))); };
  auto sn = [](int deg) { return std::fabs(std::sin(Deg(deg))); };
  std::vector<CutPoint> p;
  // Four quarters of 9 points walk once round the circle, 36 points in steps of 10 degrees with
  // none repeated. The centre lies R above the sill, so the circle rests on it.
  for (int deg = 180; deg >= 100; deg -= 10) p.push_back({at(R * cs(deg)), R + R * sn(deg)});
  for (int deg = 90; deg >= 10; deg -= 10) p.push_back({at(-R * cs(deg)), R + R * sn(deg)});
  for (int deg = 360; deg >= 280; deg -= 10) p.push_back({at(-R * cs(deg)), R - R * sn(deg)});
  for (int deg = 270; deg >= 190; deg -= 10) p.push_back({at(R * cs(deg)), R - R * sn(deg)});
  MakeCut(a, p, false);
}

void BuildCustomOpeningCutShape3D(RenderFace* face, float, float, const float* corner, OpeningData* d, uint8_t side,
                                  float, float, float floorOffset) {
  DesignSettings* s = ActiveSettings();
  RenderItem* holder = CurrentRenderItem;
  if (!face || !corner || !d || !holder || !s || !ActiveDesign || !ActiveDesign->firstFloor) return;
  WallFrame f{};
  if (!WallFrameOf(d, s, &f)) return;
  // One unit more than half the wall's thickness, so the outline lies just outside the wall face;
  // side picks the direction.
  const float T = f.halfThickness + 1;
  const float lift = floorOffset + d->elevation;
  float sx = 1, sy = 1;
  ModelScale(d, &sx, &sy);
  TemporaryObjectIds ids(s);
  for (ObjectRecord* part = d->partLists[0]; part; part = part->next) {
    ObjectRecord* copy = WorkingCopy(part, s, true, sx, sy);
    if (!copy) continue;
    std::vector<OutlineVertex> vertices;
    for (const OutlinePoint* p = copy->firstPoint; p; p = p->next) {
      float x = p->position[0];
      float z = p->position[2] + (side != 0 ? -T : T);
      // Turned about the origin first, then moved to the opening's centre; the other order would
      // swing the outline around the plan's origin.
      RotatePointAboutCenter(&x, &z, 0, 0, f.angle);
      vertices.push_back({x + f.centre[0], p->position[1] - lift, z + f.centre[2], 0, 1.0f, 1.0f});
    }
    FreeObject(copy);
    if (vertices.size() < 3) continue;
    RenderItem* item = NewRenderItem();
    auto* v = static_cast<OutlineVertex*>(std::calloc(vertices.size(), sizeof(OutlineVertex)));
    // free accepts null, so v needs no test. Returning ends the loop, but holes made for earlier
    // parts stay linked to the holder.
    if (!item || !v) {
      std::free(v);
      if (item) FreeRenderItem(item);
      return;
    }
    std::copy(vertices.begin(), vertices.end(), v);
    if (d->hostPointA) item->elevation = d->hostPointA->elevation;
    if (!AppendSoundRenderFace(v, static_cast<int32_t>(vertices.size()), face->normal[0], face->normal[1],
                          face->normal[2], item)) {
      std::free(v);
      FreeRenderItem(item);
      return;
    }
    TessellateRenderItemFaces(item);
    item->part = item->owner = item->host = CurrentRebuildObject;
    item->kind = kOpeningCutOwnerKind;
    AppendRenderSubItem(item, holder);
  }
}

void BuildOpeningFrame3D(float angle, OpeningData* d, uint8_t side, int mode, float floorOffset) {
  DesignSettings* s = ActiveSettings();
  if (!d || !s) return;
  WallFrame f{};
  if (!WallFrameOf(d, s, &f)) return;
  (void)angle;
  float lift = floorOffset + d->elevation;
  // hostPointA can't be null here, as WallFrameOf has checked it.
  if (IsCustomModelStyle(d->style)) lift += DesignToPlanPoints(d->hostPointA->elevation, s, 0);
  // The default casing: as wide as the opening's trim width, 1.5 off the wall face.
  const float width = DesignToPlanPoints(d->trimWidth, s, 0);
  if (width <= 0) return;
  constexpr float kDepth = 1.5f;
  // Four x, y, z corners of a rectangle, kDepth by width; the sweep below is given their count, 4.
  const float profile[12] = {0, 0, 0, kDepth, 0, 0, kDepth, 0, width, 0, 0, width};
  float sx = 1, sy = 1;
  // In mode 0 the shape was built from the opening's own measures, so it is not stretched; custom
  // parts are.
  if (mode == 1) ModelScale(d, &sx, &sy);
  TemporaryObjectIds ids(s);
  for (ObjectRecord* part = d->partLists[0]; part; part = part->next) {
    ObjectRecord* copy = WorkingCopy(part, s, mode == 1, sx, sy);
    if (!copy) continue;
    BuildOpeningTrimSweep(d, copy, profile, 4, f.angle, f.centre[0], f.centre[1], f.centre[2], f.halfThickness, lift,
                          side != 0);
    FreeObject(copy);
  }
}

void BuildOpeningTrimFrame3D(ObjectRecord* trim, float angle, OpeningData* d, uint8_t side, int mode,
                             float floorOffset) {
  DesignSettings* s = ActiveSettings();
  if (!CurrentView3DProfile().trims || !s || !CurrentRenderItem || !d || !trim) return;
  WallFrame f{};
  if (!WallFrameOf(d, s, &f)) return;
  (void)angle;
  float lift = floorOffset + d->elevation;
  if (IsCustomModelStyle(d->style)) lift += DesignToPlanPoints(d->hostPointA->elevation, s, 0);
  float ext = 0;
  // The extent sets the trim's depth scale, which fits it to the wall's thickness: halfThickness 6
  // and an extent of 4 give zs 3.
  MeasureAttachmentPartExtent(d, side, &ext);
  // A trim without depth keeps its own depth.
  const float zs = ext != 0 ? 2 * f.halfThickness / ext : 1.0f;
  float sx = 1, sy = 1;
  if (mode == 1) ModelScale(d, &sx, &sy);
  TemporaryObjectIds ids(s);
  // The trim is copied once, unstretched, and read into x, y, z triples that the sweeps of all
  // parts share.
  ObjectRecord* trimCopy = WorkingCopy(trim, s, false, 1, 1);
  if (!trimCopy) return;
  std::vector<float> profile;
  for (const OutlinePoint* p = trimCopy->firstPoint; p; p = p->next)
    profile.insert(profile.end(), {p->position[0], p->position[1], p->position[2] * zs});
  const int count = static_cast<int>(profile.size() / 3);
  for (ObjectRecord* part = d->partLists[0]; part; part = part->next) {
    ObjectRecord* copy = WorkingCopy(part, s, true, sx, sy);
    if (!copy) break;
    BuildOpeningTrimSweep(d, copy, profile.data(), count, f.angle, f.centre[0], f.centre[1], f.centre[2],
                          f.halfThickness, lift, side != 0);
    FreeObject(copy);
  }
  FreeObject(trimCopy);
}

void BuildOpeningCutShape3D(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* d,
                            uint8_t side, float offset, float spare, float floorOffset) {
  if (!face || !corner || !d || d->style < 500 || d->style > 626) return;
  OpeningCutBuilder builder = BuilderOf(d->style);
  if (!builder) return;
  // Runs first, because MakeCut leaves the shape object that the frame and trim below follow. The
  // builders take spare but don't read it.
  builder(face, angle, faceLength, corner, d, side, offset, spare, floorOffset);
  const int mode = IsCustomModelStyle(d->style) ? 1 : 0;
  const OpeningData::Side& trimSide = d->sides[side == 0 ? 0 : 1];
  const bool trimmed = trimSide.hasAttachment && trimSide.attachment;
  // Built from side 0 alone, so calling this once for each face adds the reveals once.
  if (side == 0) {
    WallFrame f{};
    if (WallFrameOf(d, ActiveSettings(), &f)) BuildOpeningRevealFaces(d, f.angle, floorOffset, mode == 1);
  }
  // On the second face styles 620, 621 and 623 get the plain frame and also their trim, if they
  // have one; elsewhere a trim replaces the frame.
  if (side != 0 && FramesUnderSecondTrim(d->style)) {
    BuildOpeningFrame3D(angle, d, side, mode, floorOffset);
    if (trimmed) BuildOpeningTrimFrame3D(trimSide.attachment, angle, d, side, mode, floorOffset);
  } else if (trimmed) {
    BuildOpeningTrimFrame3D(trimSide.attachment, angle, d, side, mode, floorOffset);
  } else {
    BuildOpeningFrame3D(angle, d, side, mode, floorOffset);
  }
  // The shape object served this face's frame and trim; the custom models keep their parts.
  FreeProfileShapeObject(d);
}
