/*
 * Measures the footprint parts of a skylight and turns a 3D box into a four-point outline. The two
 * functions share only the box layout, so the result of the first can be passed to the second.
 */
#include "core/kinds/skylight_outline.h"

#include "core/kinds/roof_attachment.h"
#include "core/records/group.h"
#include "core/records/outline.h"

#include <algorithm>
#include <cstdlib>

bool MeasureSkylightPartBounds(const ObjectRecord* skylight, float* viewRect, float* box) {
  if (!skylight || skylight->kind != ObjectKind::Skylight || !skylight->kindData) return false;
  const auto* d = static_cast<const RoofAttachmentData*>(skylight->kindData);
  float b[6], rect[4];
  ResetBox(b);
  ResetViewRect(rect);
  int32_t n = 0;
  // Parts of other kinds count towards the limit too, so the walk ends even on a list linked in a
  // circle.
  for (ObjectRecord* p = d->generatedParts; p && n < kMaxChildObjects; p = p->next, ++n) {
    if (p->kind != kSkylightPartKind) continue;
    AccumulateObjectExtents(p, false, b, false);
    AccumulateViewExtents(p, false, rect, false, false);
  }
  if (IsBoxUnset(b)) return false;
  if (box) std::copy(b, b + 6, box);
  if (viewRect) std::copy(rect, rect + 4, viewRect);
  return true;
}

void SetRectangleOutline(ObjectRecord* object, const float* b) {
  if (!object || !b) return;
  const float corners[4][3] = {{b[1], 0, b[2]}, {b[4], 0, b[2]}, {b[4], 0, b[5]}, {b[1], 0, b[5]}};
  OutlinePoint* made[4] = {};
  // All four points are made before the old outline is freed, so a failure leaves the object as it
  // was.
  for (int i = 0; i < 4; ++i) {
    made[i] = CreateOutlinePoint(0, 0, 0, nullptr, corners[i], nullptr, nullptr, nullptr);
    if (!made[i]) {
      for (OutlinePoint* p : made) FreeUnlinkedPoint(p);
      return;
    }
  }
  FreeOutlinePoints(object);
  for (OutlinePoint* p : made) AppendOutlinePoint(p, object);
  object->closed = 1;
  RecomputeObjectExtents(object);
}
