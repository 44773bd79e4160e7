// Test helpers: an active design for the length of a test and small builders of objects,
// outlines and attachments on its working floor.
#pragma once

#include "core/kinds/opening_data.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "core/geometry/view_transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

struct XYZ {
  float x, y, z;
};

class ObjectTest : public ::testing::Test {
 protected:
  // The plan seen straight from above at zoom 1, so that view coordinates are plan x and z.
  void SetUp() override {
    active_ = std::make_unique<ScopedActiveDesign>();
    ASSERT_NE(active_->design(), nullptr);
    settings()->planZoom = 1.0f;
    SetView(90, 0);
  }
  void TearDown() override {
    active_.reset();
    ResetViewTransform();
  }
  static void SetView(float tilt, float rotation) {
    ViewTransformState& v = ViewTransform;
    v.tiltAngle = tilt;
    v.rotationAngle = rotation;
    ComputeViewAnglesAndPlane(tilt, rotation, &v.cosTilt, &v.sinTilt, &v.cosRotation, &v.sinRotation, 0);
    v.origin[0] = v.origin[1] = v.origin[2] = 0;
  }

  DesignRecord* design() const { return active_->design(); }
  DesignSettings* settings() const { return active_->settings(); }
  LayerRecord* floor() const { return design()->workingFloor; }

  // An object of the kind with the given points, appended to the working floor unless told not to.
  ObjectRecord* Make(int16_t kind, std::initializer_list<XYZ> points, uint8_t closed = 0, bool onFloor = true) {
    ObjectRecord* o = CreateObject(kind, closed, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    EXPECT_NE(o, nullptr);
    for (const XYZ& p : points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), o);
    if (onFloor) AppendObjectToLayer(o, floor());
    return o;
  }
  ObjectRecord* MakeWall(std::initializer_list<XYZ> points, uint8_t closed = 0) {
    return Make(ObjectKind::Wall, points, closed);
  }
  // A door or window on the segment starting at the wall's point `index`, `offset` from it.
  ObjectRecord* Attach(ObjectRecord* wall, int16_t kind, int32_t index, float offset) {
    ObjectRecord* o = Make(kind, {{0, 0, 0}, {1, 0, 0}}, 0, false);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = kind;
    data->hostPointA = PointAtIndex(wall, index);
    data->hostPointB = data->hostPointA->next ? data->hostPointA->next : wall->firstPoint;
    data->centreFromA = offset;
    data->width = 10;
    o->kindData = data;
    o->layer = wall->layer;
    AppendChildObject(o, wall);
    return o;
  }
  static OpeningData* Opening(const ObjectRecord* o) { return static_cast<OpeningData*>(o->kindData); }
  static std::vector<XYZ> Positions(const ObjectRecord* o) {
    std::vector<XYZ> v;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) v.push_back({p->position[0], p->position[1], p->position[2]});
    return v;
  }
  static std::vector<float> Xs(const ObjectRecord* o) {
    std::vector<float> v;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) v.push_back(p->position[0]);
    return v;
  }
  static void SelectPoints(ObjectRecord* o, std::initializer_list<int32_t> indexes) {
    for (int32_t i : indexes) PointAtIndex(o, i)->selected = 1;
  }
  int32_t CountOnFloor() const { return CountObjectList(floor()->firstObject); }
  ObjectRecord* FloorObject(int32_t index) const {
    ObjectRecord* o = floor()->firstObject;
    while (o && index-- > 0) o = o->next;
    return o;
  }

 private:
  std::unique_ptr<ScopedActiveDesign> active_;
};
