/*
 * Turns outline points into GDI polygon regions in plan and answers containment, overlap and point
 * queries on them. The region makers and the point query share one rounding, so points and
 * polygons land on the same integer grid. Null stands for a region that could not be made, and the
 * queries answer false for it, so a maker's result can be passed straight on.
 */
#include "builders/roof_regions.h"

#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/roof_attachment.h"

#include <vector>

namespace {

constexpr int16_t kSkylightFootprintKind = 61;
constexpr int16_t kCustomSkylightShape = 806;

// Truncation makes the rounding uneven below zero: 1.6 gives 2, but -1.6 gives -1 and -1.4 gives
// 0.
LONG Whole(float v) { return static_cast<LONG>(v + 0.5f); }

void AppendOutline(const ObjectRecord* object, std::vector<POINT>* points) {
  int32_t n = 0;
  for (const OutlinePoint* p = object->firstPoint; p && n < object->pointCount; p = p->next, ++n)
    points->push_back({Whole(p->position[0]), Whole(p->position[2])});
}

}  // namespace

HRGN RegionOfOutline(const ObjectRecord* object) {
  if (!object || !object->firstPoint || object->pointCount <= 0) return nullptr;
  std::vector<POINT> points;
  AppendOutline(object, &points);
  return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
}

HRGN RegionOfPoints(const float (*points)[3], int count) {
  if (!points || count <= 0) return nullptr;
  std::vector<POINT> whole;
  whole.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) whole.push_back({Whole(points[i][0]), Whole(points[i][2])});
  return CreatePolygonRgn(whole.data(), count, WINDING);
}

HRGN RegionOfSkylightParts(const ObjectRecord* first) {
  std::vector<POINT> points;
  std::vector<INT> counts;
  int32_t seen = 0;
  // The cap on parts seen ends the walk even if the list loops.
  for (const ObjectRecord* part = first; part && seen < kMaxChildObjects; part = part->next, ++seen) {
    if (part->kind != kSkylightFootprintKind || !part->firstPoint || part->pointCount <= 0) continue;
    const size_t before = points.size();
    AppendOutline(part, &points);
    // Counting what was really appended keeps the counts in step with the points when a list is
    // shorter than its point count.
    counts.push_back(static_cast<INT>(points.size() - before));
  }
  if (counts.empty()) return nullptr;
  return CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING);
}

HRGN RegionOfAttachment(const ObjectRecord* attachment) {
  if (!attachment) return nullptr;
  const auto* d = static_cast<const RoofAttachmentData*>(attachment->kindData);
  // A custom skylight without footprint parts yields null, not its outline, and so lies inside
  // nothing.
  if (d && attachment->kind == ObjectKind::Skylight && d->shape == kCustomSkylightShape)
    return RegionOfSkylightParts(d->generatedParts);
  return RegionOfOutline(attachment);
}

bool RegionLiesInside(HRGN inner, HRGN outer) {
  if (!inner || !outer) return false;
  // CombineRgn needs a destination region that already exists, hence the empty one.
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  if (!both) return false;
  const bool inside = CombineRgn(both, inner, outer, RGN_OR) != ERROR && EqualRgn(both, outer);
  DeleteObject(both);
  return inside;
}

bool RegionsOverlap(HRGN a, HRGN b) {
  if (!a || !b) return false;
  HRGN rest = CreateRectRgn(0, 0, 0, 0);
  if (!rest) return false;
  const bool overlap = CombineRgn(rest, a, b, RGN_DIFF) != ERROR && !EqualRgn(rest, a);
  DeleteObject(rest);
  return overlap;
}

bool RegionHoldsPoint(HRGN region, float x, float z) {
  return region && PtInRegion(region, Whole(x), Whole(z));
}

void DeleteRoofRegion(HRGN region) {
  if (region) DeleteObject(region);
}
