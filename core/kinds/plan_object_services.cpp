/*
 * Resizes the four-point outlines of text boxes and piers, and edits the end-mark bits of
 * line-like objects. The outline functions check for four points before writing, and recompute the
 * extents after moving any, since the stored extents would otherwise be stale. RefitPierOutline
 * takes its centre and size from PierSquare; SetDimensionEndStyle reaches its word through
 * LineStyleWord.
 */
#include "core/kinds/plan_object_services.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>

namespace {

// The first four outline points, or false when the object has fewer.
bool FourPoints(ObjectRecord* o, OutlinePoint** p) {
  p[0] = o ? o->firstPoint : nullptr;
  // A null carries forward, so a short outline leaves p[3] null without reading past its end.
  for (int i = 1; i < 4; ++i) p[i] = p[i - 1] ? p[i - 1]->next : nullptr;
  return p[3] != nullptr;
}

}  // namespace

void EnforceTextBoxMinimumSize(ObjectRecord* textBox) {
  OutlinePoint* p[4];
  if (!textBox || !FourPoints(textBox, p)) return;
  const float minimumWidth = textBox->kindValues[1], minimumHeight = textBox->kindValues[2];
  // Written as negated comparisons so that NaN is refused as well.
  if (!(minimumWidth >= 1.0f) || !(minimumHeight >= 1.0f)) return;
  // Points 0 and 2 are opposite corners. Min and max allow for a mirrored box: x from 50 to 30
  // with a minimum of 40 becomes 30 to 70.
  const float x0 = std::min(p[0]->position[0], p[2]->position[0]);
  const float x1 = std::max(p[0]->position[0], p[2]->position[0]);
  const float z0 = std::min(p[0]->position[2], p[2]->position[2]);
  const float z1 = std::max(p[0]->position[2], p[2]->position[2]);
  // The left and top edges stay where they are.
  if (x1 - x0 < minimumWidth) {
    p[0]->position[0] = p[3]->position[0] = x0;
    p[1]->position[0] = p[2]->position[0] = x0 + minimumWidth;
  }
  if (z1 - z0 < minimumHeight) {
    p[0]->position[2] = p[1]->position[2] = z0;
    p[2]->position[2] = p[3]->position[2] = z0 + minimumHeight;
  }
  RecomputeObjectExtents(textBox);
}

bool PierSquare(const ObjectRecord* pier, float* centreX, float* centreZ, float* halfSize) {
  if (!pier || pier->kind != ObjectKind::FoundationPier) return false;
  const OutlinePoint* a = pier->firstPoint;
  const OutlinePoint* c = a && a->next ? a->next->next : nullptr;
  if (!c || !c->next) return false;
  const float r = DesignToPlanPoints(pier->kindValues[0] / 2.0f, ActiveSettings(), 0);
  // Stops a non-finite size before it reaches the outline; the outputs stay untouched on every
  // false return.
  if (!std::isfinite(r)) return false;
  *centreX = (a->position[0] + c->position[0]) / 2.0f;
  *centreZ = (a->position[2] + c->position[2]) / 2.0f;
  *halfSize = r;
  return true;
}

void RefitPierOutline(ObjectRecord* pier) {
  float cx = 0, cz = 0, r = 0;
  OutlinePoint* p[4];
  if (!PierSquare(pier, &cx, &cz, &r) || !FourPoints(pier, p)) return;
  // The corners lie evenly about the centre, so their midpoint stays put and refitting again does
  // not shift the pier.
  static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    p[i]->position[0] = cx + kCorner[i][0] * r;
    p[i]->position[2] = cz + kCorner[i][1] * r;
  }
  RecomputeObjectExtents(pier);
}

int32_t* LineStyleWord(ObjectRecord* object) {
  if (!object || !object->kindData || object->kind < ObjectKind::FirstLineLike ||
      object->kind > ObjectKind::LastLineLike)
    return nullptr;
  return &static_cast<LinkedLabelData*>(object->kindData)->values[0];
}

void SetDimensionEndStyle(ObjectRecord* object, int32_t command) {
  int32_t* style = LineStyleWord(object);
  if (!style) return;
  // Bits 0-6 hold the end mark alone; the higher bits are other line options.
  *style &= ~0x7F;
  // Command 5088 sets 1 << 2 = 4. A command outside the range leaves the end mark cleared.
  if (command >= kCmdDesignEndFilledArrow && command <= kCmdDesignEndCircle)
    *style |= 1 << (command - kCmdDesignEndFilledArrow);
}
