// Test helpers for the wall builders: the design in inches at plan scale 72, so that one design
// unit is one plan point, and walls whose segments carry given tops.
#pragma once

#include "builders/wall_segment.h"
#include "core/testing/object_fixture.h"
#include "core/geometry/geometry.h"
#include "core/text/units.h"

#include <vector>

struct WallTop {
  int32_t style = 0;
  float base = 96, pitchA = 12, pitchB = 12, heightC = 120, heightD = 150;
};

class WallTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    settings()->unitKind = UnitInches;
    settings()->planScale = 72.0f;
  }
  // A wall 10 thick through the points; every segment gets the top.
  ObjectRecord* Wall(std::initializer_list<XYZ> points, uint8_t closed = 0, WallTop top = {}) {
    ObjectRecord* w = MakeWall(points, closed);
    w->width = 10;
    w->valuePairs[1] = {80, 90};
    for (OutlinePoint* p = w->firstPoint; p; p = p->next) SetTop(p, top);
    return w;
  }
  static void SetTop(OutlinePoint* p, const WallTop& top) {
    SetWallStyle(p, top.style);
    SetWallSegmentFloat(p, kWallBaseHeight, top.base);
    SetWallSegmentFloat(p, kWallPitchA, top.pitchA);
    SetWallSegmentFloat(p, kWallPitchB, top.pitchB);
    SetWallSegmentFloat(p, kWallHeightC, top.heightC);
    SetWallSegmentFloat(p, kWallHeightD, top.heightD);
  }
  // The generated parts after the body.
  static std::vector<ObjectRecord*> TopPieces(const ObjectRecord* wall) {
    std::vector<ObjectRecord*> v;
    for (auto* o = static_cast<ObjectRecord*>(wall->kindData); o; o = o->next)
      if (o->subtype == 190) v.push_back(o);
    return v;
  }
};
