// Test helpers for the door and window part builders: an inch design (one inch is two plan
// units), a wall 6 inches thick whose floor depth under its openings is 1 inch (2 plan units), an
// opening on it between two jamb points, and a record allocator that fails chosen records.
#pragma once

#include "builders/wall_segment.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/record_allocation.h"
#include "core/testing/inch_fixture.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <vector>

// Counts record requests and tells objects from points; fails the request numbered `failOnly`
// alone, or every request from `failFrom` on (-1: none). It keeps nothing on the heap, so that a
// test can measure the heap around a build.
class ScopedRecordProbe {
 public:
  enum Record : uint8_t { kObject, kPoint };
  static constexpr int32_t kMostRequests = 4096;
  explicit ScopedRecordProbe(int32_t failOnly = -1, int32_t failFrom = -1)
      : previous_(SetRecordAllocator(Allocate)) {
    State().failOnly = failOnly;
    State().failFrom = failFrom;
    State().count = 0;
  }
  ~ScopedRecordProbe() { SetRecordAllocator(previous_); }
  ScopedRecordProbe(const ScopedRecordProbe&) = delete;
  ScopedRecordProbe& operator=(const ScopedRecordProbe&) = delete;
  static int32_t Count() { return State().count; }
  static Record At(int32_t n) { return State().records[n]; }

 private:
  struct Counter {
    int32_t failOnly = -1, failFrom = -1, count = 0;
    Record records[kMostRequests] = {};
  };
  static Counter& State() {
    static Counter counter;
    return counter;
  }
  static void* Allocate(std::size_t size) {
    Counter& c = State();
    const int32_t n = c.count++;
    if (n < kMostRequests) c.records[n] = size == sizeof(ObjectRecord) ? kObject : kPoint;
    if (n == c.failOnly || (c.failFrom >= 0 && n >= c.failFrom)) return nullptr;
    return std::calloc(1, size);
  }
  RecordAllocator previous_;
};

// Bytes in use on the heap, to see that a build and the freeing of its parts leave nothing behind.
inline size_t HeapInUse() { return mallinfo2().uordblks; }

class OpeningPartsTest : public InchObjectTest {
 protected:
  static constexpr RGB16 kPen = {1000, 2000, 3000};
  static constexpr RGB16 kFill = {4000, 5000, 6000};
  static constexpr int32_t kMaterial = 1234;

  // An opening of the kind and style between the jamb points, `height` high and `elevation` above
  // the floor (plan points).
  ObjectRecord* MakeOpening(int16_t kind, int16_t style, XYZ j1, XYZ j2, float height, float elevation = 0) {
    wall_ = MakeWall({j1, j2});
    wall_->width = 6;
    wall_->kindValues[kWallAutoFlooringDepth] = 1;
    ObjectRecord* o = Make(kind, {j1, j2}, 0, false);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = kind;
    data->style = style;
    data->width = std::hypot(j2.x - j1.x, j2.z - j1.z);
    data->height = height;
    data->elevation = elevation;
    data->optionA = 1;
    o->kindData = data;
    o->layer = wall_->layer;
    o->penColour = kPen;
    o->fillColour = kFill;
    o->material1 = kMaterial;
    o->valuePairs[4] = {55, 66};
    AppendChildObject(o, wall_);
    return o;
  }
  ObjectRecord* wall() const { return wall_; }
  // A wall fixture of the sub-kind on a wall along z from the origin, 100 from its start, 72 wide,
  // 36 deep and 10 up, on the side the flip flag chooses.
  ObjectRecord* MakeWallFixture(int32_t subKind, uint8_t flip) {
    ObjectRecord* f = MakeOpening(ObjectKind::WallFixture, 0, {0, 0, 0}, {0, 0, 200}, 36, 10);
    f->subtype = subKind;
    OpeningData* d = Opening(f);
    d->hostPointA = wall_->firstPoint;
    d->hostPointB = wall_->firstPoint->next;
    d->centreFromA = 100;
    d->width = 72;
    d->flip = flip;
    return f;
  }

  static std::vector<ObjectRecord*> Parts(const ObjectRecord* o) {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* p = Opening(o)->bodyParts; p; p = p->next) v.push_back(p);
    return v;
  }
  static std::vector<int16_t> Kinds(const ObjectRecord* o) {
    std::vector<int16_t> v;
    for (const ObjectRecord* p : Parts(o)) v.push_back(p->kind);
    return v;
  }
  static void FreeParts(ObjectRecord* o) {
    FreeObjectList(Opening(o)->bodyParts);
    Opening(o)->bodyParts = nullptr;
  }
  static void ExpectNear(const XYZ& got, const XYZ& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.001) << what;
    EXPECT_NEAR(got.y, want.y, 0.001) << what;
    EXPECT_NEAR(got.z, want.z, 0.001) << what;
  }

 private:
  ObjectRecord* wall_ = nullptr;
};
