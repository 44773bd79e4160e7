/*
 * Turns an opening in a wall into generated parts held in the list on its data record. A builder
 * first fills OpeningInputs, which fixes the local frame; profile points go through that frame
 * into plan points, become outline points of a new part, and the part gets its extents before it
 * is linked. Until then it belongs to the function building it, which frees it when a point fails.
 * Parts are appended one at a time, or the sweep replaces the whole list at once.
 */
#include "builders/opening_parts.h"

#include "builders/wall_segment.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/text/units.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kNewPartRect[4] = {0, 0, 100, 100};

void CopyPoint3(const float* from, float* to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

void CopyPosition(const OutlinePoint* p, float* out) {
  out[0] = p->position[0];
  out[1] = p->position[1];
  out[2] = p->position[2];
}

// Casting a double outside the int32_t range is undefined, so both ends are tested before the
// cast. NaN fails every comparison and would reach the cast, which is why it is handled first and
// gives 0. For example, 1e20 returns the largest int32_t.
int32_t ClampToInt32(double value) {
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= kLow) return std::numeric_limits<int32_t>::min();
  if (value >= kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

// The rounding happens in double, which holds any float exactly, so the cast in ClampToInt32 has
// no fraction left to cut off: 2.5 becomes 3 and -2.5 becomes -3.
int32_t RoundToWhole(float value) { return ClampToInt32(std::round(static_cast<double>(value))); }

int32_t TruncateToWhole(float value) { return ClampToInt32(std::trunc(static_cast<double>(value))); }

// Every check comes before the first write, so a false return leaves `in` as the caller passed it.
// The lengths are converted with the active design's settings, which is why a missing design ends
// the read.
bool ReadOpeningInputs(ObjectRecord* opening, OpeningData* data, OpeningNeeds needs, OpeningInputs* in) {
  if (!opening || !data || !in) return false;
  ObjectRecord* wall = opening->parent;
  const OutlinePoint* first = opening->firstPoint;
  const OutlinePoint* second = first ? first->next : nullptr;
  if (!wall || !second) return false;
  if (!ActiveDesign || !ActiveDesign->settings) return false;
  if (needs == OpeningNeeds::kDesignAndFloor && !ActiveDesign->workingFloor) return false;
  const DesignSettings* s = ActiveDesign->settings;
  in->opening = opening;
  in->data = data;
  in->wall = wall;
  in->settings = s;
  CopyPosition(first, in->j1);
  CopyPosition(second, in->j2);
  in->thickness = DesignToPlanPoints(wall->width, s, 0);
  in->baseHeight = DesignToPlanPoints(wall->kindValues[kWallAutoFlooringDepth], s, 0);
  in->angle = PolarFromPoints(in->j1[0], in->j1[2], in->j2[0], in->j2[2], &in->length);
  return true;
}

// Because y grows downward, raising the sill means subtracting: a jamb at y 0 with base height 6
// and elevation 10 gives -16. The elevation is added unconverted, while baseHeight was already
// converted by ReadOpeningInputs.
float OpeningSillY(const OpeningInputs& in, float jambY) { return jambY - (in.baseHeight + in.data->elevation); }

void OpeningLocalPoint(const OpeningInputs& in, float u, float v, float w, float sillY, float* out) {
  float ax, az, cx, cz;
  OffsetByPolar(in.angle, u, &ax, &az);
  OffsetByPolar(in.angle + kHalfPi, w, &cx, &cz);
  out[0] = in.j1[0] + ax + cx;
  // The height comes from sillY alone and J1's own y is not used, so the caller chooses the jamb
  // whose sill counts. With sillY -16 and v 80 the point lies at y -96.
  out[1] = sillY - v;
  out[2] = in.j1[2] + az + cz;
}

OpeningPointLook OpeningMaterialLook(const ObjectRecord* opening) {
  OpeningPointLook look;
  look.material = opening->material1;
  look.colour = opening->fillColour;
  look.setPairs = true;
  look.pairFirst = opening->valuePairs[4].first;
  look.pairSecond = opening->valuePairs[4].second;
  return look;
}

// The returned part is in no list yet, so the caller must link it or free it.
ObjectRecord* CreateOpeningPart(ObjectRecord* opening, int16_t kind, int16_t rows, uint8_t closed, uint8_t filled) {
  ObjectRecord* part = CreateObject(kind, closed, 1, &opening->penColour, &opening->fillColour, 1.0f, 6, 0,
                                    kNewPartRect, nullptr, nullptr, opening, opening->layer, nullptr);
  if (!part) return nullptr;
  part->rows = rows;
  part->facingFlag = filled;
  return part;
}

void ApplyOpeningPointLook(OutlinePoint* point, const OpeningPointLook& look) {
  point->materials[0] = point->materials[1] = look.material;
  point->colourA = point->colourB = look.colour;
  if (look.setPairs) point->valuePairs[0] = point->valuePairs[1] = {look.pairFirst, look.pairSecond};
}

bool AppendOpeningPartPoint(ObjectRecord* part, ObjectRecord* opening, const float* position,
                            const OpeningPointLook& look) {
  OutlinePoint* p = CreateOutlinePoint(1, 1, 0, nullptr, position, nullptr, nullptr, opening);
  if (!p) return false;
  ApplyOpeningPointLook(p, look);
  // A negative result means the point was not linked, so it still belongs to this function and has
  // to be freed here.
  if (AppendOutlinePoint(p, part) < 0) {
    std::free(p);
    return false;
  }
  return true;
}

// Call this once the points are final. Both extents are reset before they are accumulated, since
// anything left in them would widen the result.
void FinishOpeningPart(ObjectRecord* part, bool mapping) {
  ResetViewRect(part->viewRect);
  AccumulateViewExtents(part, false, part->viewRect, false, false);
  ResetBox(part->box);
  AccumulateObjectExtents(part, false, part->box, false);
  if (mapping) {
    ComputeOutlineBounds(part);
    AssignRowValuesToPoints(part);
  }
}

// The part must not be in a list already, because its links are overwritten. The last part is
// found by walking from the head, so the cost grows with the list.
void AppendOpeningPartToList(OpeningData* data, ObjectRecord* part) {
  part->next = nullptr;
  if (!data->bodyParts) {
    part->prev = nullptr;
    data->bodyParts = part;
    return;
  }
  ObjectRecord* last = data->bodyParts;
  while (last->next) last = last->next;
  last->next = part;
  part->prev = last;
}

void ReplaceOpeningParts(OpeningData* data, ObjectRecord* part) {
  ObjectRecord* old = data->bodyParts;
  // The list is detached before it is freed, so the data record does not point at freed parts
  // meanwhile. The new part must not belong to the old list, or it would be freed with it.
  data->bodyParts = nullptr;
  FreeObjectList(old);
  if (part) {
    part->prev = part->next = nullptr;
    data->bodyParts = part;
  }
}

OpeningPartResult AddOpeningPart(ObjectRecord* opening, OpeningData* data, int16_t kind, int16_t rows,
                                 const float (*points)[3], int32_t count, const OpeningPointLook& look) {
  ObjectRecord* part = CreateOpeningPart(opening, kind, rows);
  if (!part) return OpeningPartResult::kSkipped;
  for (int32_t i = 0; i < count; ++i) {
    if (!AppendOpeningPartPoint(part, opening, points[i], look)) {
      // The unfinished part was never linked, so freeing it leaves the parts appended earlier in
      // place.
      FreeObject(part);
      return OpeningPartResult::kOutOfPoints;
    }
  }
  FinishOpeningPart(part, true);
  AppendOpeningPartToList(data, part);
  return OpeningPartResult::kAppended;
}

// A height of 80 with a rise of 20 gives 60, and 20 with 30 gives 1. Equal values take the
// subtraction and give 0.
float HeadSpringHeight(float height, float rise) { return rise > height ? 1.0f : height - rise; }

bool SweepOpeningProfile(const OpeningInputs& in, const OpeningProfilePoint* profile, int32_t count, float proud,
                         bool fromSecondJamb, const OpeningPointLook& look) {
  // A copy is turned round so that the caller's inputs stay as they were. Swapping the jambs
  // reverses the angle, which also flips the side that +w points to; `atSecondJamb` then means the
  // second jamb of the turned frame.
  OpeningInputs frame = in;
  if (fromSecondJamb) {
    CopyPoint3(in.j2, frame.j1);
    CopyPoint3(in.j1, frame.j2);
    frame.angle = PolarFromPoints(frame.j1[0], frame.j1[2], frame.j2[0], frame.j2[2], &frame.length);
  }
  const float sill1 = OpeningSillY(frame, frame.j1[1]);
  const float sill2 = OpeningSillY(frame, frame.j2[1]);
  ObjectRecord* outline = CreateOpeningPart(in.opening, kOpeningFramePiece, 1);
  if (!outline) return false;
  const OpeningPointLook plain;
  for (int32_t i = 0; i < count; ++i) {
    const OpeningProfilePoint& q = profile[i];
    float p[3];
    OpeningLocalPoint(frame, q.u, q.v, proud, q.atSecondJamb ? sill2 : sill1, p);
    if (!AppendOpeningPartPoint(outline, in.opening, p, plain)) {
      FreeObject(outline);
      return false;
    }
  }
  float fx, fz;
  OffsetByPolar(frame.angle + kHalfPi, proud, &fx, &fz);
  // The offset is twice `proud` long, so a profile laid 3 from the wall line is swept through 6.
  // If the sweep fails, the outline still belongs here and is freed.
  ObjectRecord* swept = ExtrudeObjectByOffset(outline, 2 * fx, 2 * fz);
  if (swept) {
    for (OutlinePoint* p = swept->firstPoint; p; p = p->next) ApplyOpeningPointLook(p, look);
    FinishOpeningPart(swept, false);
  } else {
    FreeObject(outline);
  }
  // The old parts are dropped only at this point, after every profile point was made, which is
  // what lets the earlier false returns keep them.
  ReplaceOpeningParts(in.data, swept);
  return true;
}
