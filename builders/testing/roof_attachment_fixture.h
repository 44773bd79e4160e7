// Test helpers for skylights and dormer cut-outs: rectangle roofs built on the working floor, a
// freehand roof carrying its own plane, skylights placed as the skylight tool places them, and
// the user's messages caught.
#pragma once

#include "builders/roof_builder.h"
#include "builders/roof_cutouts.h"
#include "builders/roof_fitting.h"
#include "builders/skylight_outline.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/roof_attachment.h"
#include "core/geometry/view_transform.h"
#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace roof_testing {

using Point = std::array<float, 3>;

inline std::vector<std::string>& Messages() {
  static std::vector<std::string> m;
  return m;
}

// The user's messages go to Messages() for the length of a scope.
class CaughtMessages {
 public:
  CaughtMessages() : saved_(TheModelEvents()) {
    Messages().clear();
    TheModelEvents().message = [](const char*, const char* text, UINT) {
      Messages().push_back(text);
      return IDOK;
    };
  }
  ~CaughtMessages() { TheModelEvents() = saved_; }
  CaughtMessages(const CaughtMessages&) = delete;
  CaughtMessages& operator=(const CaughtMessages&) = delete;

 private:
  ModelEvents saved_;
};

inline ObjectRecord* PartsOf(const ObjectRecord* o) { return static_cast<ObjectRecord*>(o->kindData); }
inline RoofAttachmentData* DataOf(const ObjectRecord* o) { return static_cast<RoofAttachmentData*>(o->kindData); }

// A rectangle roof of the style and pitch over the four corners, built, on the working floor.
inline ObjectRecord* RectangleRoof(std::initializer_list<Point> corners, int32_t style, float pitch) {
  ObjectRecord* roof = CreateObject(ObjectKind::Roof, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr);
  for (const Point& p : corners) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), roof);
  roof->material1 = style;
  roof->width = pitch;
  AppendObjectToLayer(roof, ActiveDesign->workingFloor);
  RebuildRoof(roof);
  return roof;
}

inline ObjectRecord* Surface(const ObjectRecord* roof, int32_t subtype) {
  for (ObjectRecord* p = PartsOf(roof); p; p = p->next)
    if (p->kind == kRoofSurfaceKind && p->subtype == subtype) return p;
  return nullptr;
}

// A freehand roof over the outline whose first generated part carries the plane y = a x + b z +
// d (through PlaneFromPoints) with the slab offset -12.
inline ObjectRecord* FreehandRoof(std::initializer_list<Point> outline, const Point& p1, const Point& p2,
                                  const Point& p3) {
  ObjectRecord* roof = CreateObject(ObjectKind::FreehandRoof, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr);
  for (const Point& p : outline) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), roof);
  AppendObjectToLayer(roof, ActiveDesign->workingFloor);
  ObjectRecord* plane = CreateObject(kRoofSurfaceKind, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                     nullptr, nullptr, roof->layer, nullptr);
  // PlaneFromPoints takes (x, z, y).
  const float a[3] = {p1[0], p1[2], p1[1]}, b[3] = {p2[0], p2[2], p2[1]}, c[3] = {p3[0], p3[2], p3[1]};
  float* k = plane->kindValues;
  PlaneFromPoints(a, b, c, &k[0], &k[1], &k[2], &k[3]);
  k[4] = -kRoofSlabThickness;
  plane->parent = roof;
  roof->kindData = plane;
  return roof;
}

inline float HeightOn(const ObjectRecord* surface, float x, float z) {
  const float* k = surface->kindValues;
  return PlaneHeightAt(x, z, k[0], k[1], k[2], k[3]);
}

// A skylight of the shape (800, 801, 802) and size centred on (cx, cz) on the roof's surface
// (null on a freehand roof), as the skylight tool makes it: outline at the underside, kind data,
// the two cut-outs, a child of the roof.
inline ObjectRecord* PlaceSkylight(ObjectRecord* roof, ObjectRecord* surface, int16_t shape, float cx, float cz,
                                   float w, float d, float angle = 90.0f) {
  ObjectRecord* sky = CreateObject(ObjectKind::Skylight, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, roof->layer, nullptr);
  auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  data->kind = ObjectKind::Skylight;
  data->shape = shape;
  data->width = w;
  data->depth = d;
  data->angle = angle;
  data->attachment = sky;
  data->planeSubtype = surface ? surface->subtype : 0;
  sky->kindData = data;
  float points[kSkylightMostShapePoints][3] = {};
  const int n = SkylightShapePoints(shape, cx, cz, points, true, data);
  SetSkylightOutlineOnPlane(sky, surface ? surface : roof, points, n, cx, cz, angle);
  ResetViewRect(sky->viewRect);
  AccumulateViewExtents(sky, false, sky->viewRect, false, false);
  ResetBox(sky->box);
  AccumulateObjectExtents(sky, false, sky->box, false);
  CreateCutoutOutlineObject(sky, 1);
  CreateCutoutOutlineObject(sky, 0);
  AppendChildObject(sky, roof);
  return sky;
}

inline std::vector<ObjectRecord*> Children(const ObjectRecord* roof, int16_t kind) {
  std::vector<ObjectRecord*> v;
  for (ObjectRecord* c = roof->firstChild; c; c = c->next)
    if (c->kind == kind) v.push_back(c);
  return v;
}

inline std::vector<ObjectRecord*> Cutouts(const ObjectRecord* attachment) {
  std::vector<ObjectRecord*> v;
  for (ObjectRecord* p = DataOf(attachment)->generatedParts; p; p = p->next)
    if (p->kind == ObjectKind::OpeningGroup) v.push_back(p);
  return v;
}

// Every point of the object at the surface's height plus `below` (y grows downward).
inline void ExpectOnSurface(const ObjectRecord* o, const ObjectRecord* surface, float below) {
  ASSERT_TRUE(o);
  ASSERT_TRUE(surface);
  ASSERT_TRUE(o->firstPoint);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    EXPECT_NEAR(p->position[1], HeightOn(surface, p->position[0], p->position[2]) + below, 1e-3f)
        << "at " << p->position[0] << ", " << p->position[2];
}

// The skylight's outline at the underside, the top cut-out 4 above the surface, the bottom one
// 2 below the underside.
inline void ExpectSkylightOn(const ObjectRecord* sky, const ObjectRecord* surface) {
  ExpectOnSurface(sky, surface, 12.0f);
  const std::vector<ObjectRecord*> cuts = Cutouts(sky);
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0]->subtype, 1);
  EXPECT_EQ(cuts[1]->subtype, 0);
  ExpectOnSurface(cuts[0], surface, -4.0f);
  ExpectOnSurface(cuts[1], surface, 14.0f);
}

}  // namespace roof_testing
