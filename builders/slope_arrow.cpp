/*
 * Finds, creates and places the two-point line that marks a roof's fall. AddSlopeArrow links a new
 * roof plane object into the roof's children but leaves its points unplaced, so CentreSlopeArrow
 * has to run afterwards to give it positions and bounds. Lookup goes through FindFirstRoofPlane,
 * so the arrow is recognised by its kind and place among the children, with no mark of its own.
 */
#include "builders/slope_arrow.h"

#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/roof_planes.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
// The arrow reaches this far from the roof's middle on either side, in plan units.
constexpr float kArrowHalfLength = 40.0f;
constexpr int16_t kArrowPointKind = 1;
constexpr int16_t kArrowPenStyle = 6;

}  // namespace

// The plan's press handler knows the arrow by the model's name for it.
ObjectRecord* FindSlopeArrow(ObjectRecord* roof) { return FindFirstRoofPlane(roof); }

bool HasSlopeArrowChild(ObjectRecord* roof) { return FindSlopeArrow(roof) != nullptr; }

ObjectRecord* AddSlopeArrow(ObjectRecord* roof, bool firstChild, uint8_t selected) {
  if (!roof) return nullptr;
  const RGB16 black{0, 0, 0};
  ObjectRecord* arrow = CreateObject(ObjectKind::RoofPlane, 0, 1, &kNoColour, &black, roof->width, kArrowPenStyle, 0,
                                     nullptr, nullptr, nullptr, roof, roof->layer, nullptr);
  if (!arrow) return nullptr;
  arrow->rows = 1;
  for (int i = 0; i < 2; ++i) {
    OutlinePoint* p = CreateOutlinePoint(kArrowPointKind, selected, 0, nullptr, nullptr, nullptr, nullptr, arrow);
    // A point that was not appended still belongs to this function and is freed by itself;
    // std::free accepts null, so both failures share this path.
    if (!p || AppendOutlinePoint(p, arrow) < 0) {
      std::free(p);
      FreeObject(arrow);
      return nullptr;
    }
  }
  if (firstChild) {
    PrependLinked(roof->firstChild, roof->childrenEnd, arrow);
  } else if (!AppendChildObject(arrow, roof)) {
    FreeObject(arrow);
    return nullptr;
  }
  return arrow;
}

void CentreSlopeArrow(ObjectRecord* arrow, const ObjectRecord* roof) {
  OutlinePoint* first = arrow && roof ? arrow->firstPoint : nullptr;
  OutlinePoint* second = first ? first->next : nullptr;
  if (!second) return;
  const float cx = (roof->box[1] + roof->box[4]) / 2, cz = (roof->box[2] + roof->box[5]) / 2;
  float dx = 0, dz = 0;
  OffsetByPolar(roof->kindValues[0] * kDegreesToRadians, kArrowHalfLength, &dx, &dz);
  first->position[0] = cx - dx, first->position[1] = 0, first->position[2] = cz - dz;
  second->position[0] = cx + dx, second->position[1] = 0, second->position[2] = cz + dz;
  // The points must already be in place here, because both bounds are gathered from them. Each
  // target is first reset, the box to the roof's own, so that no extent of an earlier position
  // survives.
  ResetViewRect(arrow->viewRect);
  AccumulateViewExtents(arrow, false, arrow->viewRect, false, false);
  std::copy(roof->box, roof->box + 6, arrow->box);
  AccumulateObjectExtents(arrow, false, arrow->box, false);
}
