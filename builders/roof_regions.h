// Plan regions of roof surfaces, skylights and dormer cut-outs: GDI polygon regions (winding
// fill) over the x and z of outline points, each coordinate made whole by adding 0.5 and
// truncating toward zero. A shared border counts as inside; polygons that only touch along an
// edge do not overlap. Every region made here is the caller's to delete (DeleteRoofRegion).
#pragma once

#include "platform/gdi/gdi.h"

struct ObjectRecord;

// The polygon of the object's outline points (as many as its point count); null when it has
// none or memory fails.
HRGN RegionOfOutline(const ObjectRecord* object);
// The polygon of the x and z of `count` point triples; null for a count of 0 or less.
HRGN RegionOfPoints(const float (*points)[3], int count);
// One poly-polygon of every kind-61 part of the list from `first`; null when there is none.
HRGN RegionOfSkylightParts(const ObjectRecord* first);
// The region of an attachment: its kind-61 generated parts for a custom skylight, else its
// outline.
HRGN RegionOfAttachment(const ObjectRecord* attachment);

// True when `inner` lies wholly inside `outer`: their union equals `outer`.
bool RegionLiesInside(HRGN inner, HRGN outer);
// True when the two share area: `a` minus `b` differs from `a`.
bool RegionsOverlap(HRGN a, HRGN b);
// True when the plan point (made whole as the region points are) lies in the region.
bool RegionHoldsPoint(HRGN region, float x, float z);

// Deletes the region; nothing for null.
void DeleteRoofRegion(HRGN region);

// A region deleted at the end of the scope.
class ScopedRoofRegion {
 public:
  explicit ScopedRoofRegion(HRGN region = nullptr) : region_(region) {}
  ~ScopedRoofRegion() { DeleteRoofRegion(region_); }
  ScopedRoofRegion(const ScopedRoofRegion&) = delete;
  ScopedRoofRegion& operator=(const ScopedRoofRegion&) = delete;
  HRGN get() const { return region_; }
  explicit operator bool() const { return region_ != nullptr; }
  void reset(HRGN region) {
    DeleteRoofRegion(region_);
    region_ = region;
  }

 private:
  HRGN region_;
};
