#include "core/skylight_outline.h"

#include "core/roof_attachment.h"
#include "core/group.h"
#include "core/outline.h"

#include <algorithm>
#include <cstdlib>

bool MeasureSkylightPartBounds(const ObjectRecord* skylight, float* viewBounds, float* planBounds) {
  if (!skylight || skylight->kind != ObjectKind::Skylight || !skylight->kindData || !planBounds) return false;
  const auto* d = static_cast<const RoofAttachmentData*>(skylight->kindData);
  float box[6], rect[4];
  ResetBox(box);
  ResetViewRect(rect);
  int32_t n = 0;
  for (ObjectRecord* p = d->generatedParts; p && n < kMaxChildObjects; p = p->next, ++n) {
    if (p->kind != kSkylightPartKind) continue;
    AccumulateObjectExtents(p, false, box, false);
    AccumulateViewExtents(p, false, rect, false, false);
  }
  if (IsBoxUnset(box)) return false;
  planBounds[0] = box[1];
  planBounds[1] = box[2];
  planBounds[2] = box[4];
  planBounds[3] = box[5];
  if (viewBounds) std::copy(rect, rect + 4, viewBounds);
  return true;
}

void SetRectangleOutline(ObjectRecord* skylight, const float* b) {
  if (!skylight || !b) return;
  const float y = skylight->firstPoint ? skylight->firstPoint->position[1] : 0.0f;
  const float corners[4][3] = {{b[0], y, b[1]}, {b[2], y, b[1]}, {b[2], y, b[3]}, {b[0], y, b[3]}};
  OutlinePoint* made[4] = {};
  for (int i = 0; i < 4; ++i) {
    made[i] = CreateOutlinePoint(0, 0, 0, nullptr, corners[i], nullptr, nullptr, nullptr);
    if (!made[i]) {
      for (OutlinePoint* p : made) std::free(p);
      return;
    }
  }
  FreeOutlinePoints(skylight);
  for (OutlinePoint* p : made) AppendOutlinePoint(p, skylight);
  skylight->closed = 1;
  RecomputeObjectExtents(skylight);
}
