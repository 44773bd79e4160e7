// The freehand roof (kind 57): one sloped plane over the whole outline, made as a closed
// two-row surface (kind 59), and the slope arrow (kind 58) that shows the direction of fall.
#include "builders/generated_parts.h"
#include "builders/roof_fitting.h"
#include "builders/slope_arrow.h"
#include "builders/structure_builders.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/flip.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr int16_t kFreehandRoofSurfaceKind = 59;
// The surface's thickness, in inches whatever the design's unit.
constexpr float kSurfaceThicknessInches = 6.0f;
// The plane is spanned by two points this far from the origin, in plan units.
constexpr float kPlaneSpan = 100.0f;

float SlopeDirection(const ObjectRecord* roof) { return roof->kindValues[0]; }

// The surface takes the roof's looks, and every point the roof's first two materials.
void PaintSurface(ObjectRecord* surface, const ObjectRecord* roof) {
  surface->facingFlag = 1;
  surface->fillColour = roof->fillColour;
  surface->penColour = roof->penColour;
  surface->material2 = roof->material2;
  surface->material3 = roof->material3;
  surface->colour2 = roof->colour2;
  surface->colour3 = roof->colour3;
  for (int i = 0; i < 3; ++i) surface->valuePairs[i] = roof->valuePairs[i];
  surface->material4 = roof->material4;
  surface->colour4 = roof->colour4;
  for (OutlinePoint* p = surface->firstPoint; p; p = p->next) {
    p->materials[0] = roof->material2;
    p->materials[1] = roof->material3;
    p->colourA = roof->colour2;
    p->colourB = roof->colour3;
    p->valuePairs[0] = roof->valuePairs[0];
    p->valuePairs[1] = roof->valuePairs[1];
  }
}

}  // namespace

void SlopeRoofPlane(ObjectRecord* roof, ObjectRecord* surface) {
  const DesignSettings* s = ActiveSettings();
  if (!roof || !surface) return;
  const float alpha = SlopeDirection(roof) * kDegreesToRadians;
  float p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
  OffsetByPolar(alpha, kPlaneSpan, &p[0], &p[1]);
  OffsetByPolar(alpha + kHalfPi, kPlaneSpan, &q[0], &q[1]);
  p[2] = roof->width / 12.0f * kPlaneSpan;
  const float origin[3] = {0, 0, 0};
  float a = 0, b = 0, c = 0, d = 0;
  PlaneFromPoints(p, origin, q, &a, &b, &c, &d);
  const int32_t m = surface->pointCount / 2;
  if (m < 3) return;
  std::vector<OutlinePoint*> row;
  for (OutlinePoint* pt = surface->firstPoint; pt && static_cast<int32_t>(row.size()) < 2 * m; pt = pt->next)
    row.push_back(pt);
  if (static_cast<int32_t>(row.size()) < 2 * m) return;
  float lowest = -HUGE_VALF, highest = HUGE_VALF;
  for (int32_t i = 0; i < m; ++i) {
    const float y = PlaneHeightAt(row[i]->position[0], row[i]->position[2], a, b, c, d);
    row[i]->position[1] = y;
    lowest = std::max(lowest, y);
    highest = std::min(highest, y);
  }
  // With facing sign 0 the lowest point (largest y) lies at the floor's base and the rest
  // rises above it; otherwise the highest point lies there.
  const float reference = roof->facingSign != 0 ? highest : lowest;
  surface->kindValues[0] = a;
  surface->kindValues[1] = b;
  surface->kindValues[2] = c;
  surface->kindValues[3] = d;
  surface->kindValues[4] = reference;
  const float thickness = DesignToPlanPoints(ConvertInchesToDesignUnits(kSurfaceThicknessInches, s), s, 0);
  for (int32_t i = 0; i < m; ++i) {
    row[i]->position[1] -= reference;
    row[m + i]->position[1] = row[i]->position[1] - thickness;
  }
}

void RebuildFreehandRoof(ObjectRecord* roof) {
  DesignRecord* design = ActiveDesign;
  const DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s || !roof || roof->kind != ObjectKind::FreehandRoof) return;
  LayerRecord* layer = roof->layer ? roof->layer : design->workingFloor;
  if (!layer) return;
  FreeGeneratedParts(roof);
  std::vector<float> positions;
  for (const OutlinePoint* p = roof->firstPoint; p; p = p->next) {
    if (positions.size() / 3 >= static_cast<size_t>(kMaxOutlinePoints / 2)) return;
    positions.insert(positions.end(), {p->position[0], 0.0f, p->position[2]});
  }
  const int32_t n = static_cast<int32_t>(positions.size() / 3);
  if (n == 0) return;
  const std::vector<float> zero(positions.size(), 0.0f);
  ObjectRecord* surface = CreatePointListObject(positions.data(), positions.data(), zero.data(), zero.data(),
                                                zero.data(), zero.data(), n, layer, true, ObjectKind::ClosedPolygon,
                                                true, false);
  if (surface) {
    surface->kind = kFreehandRoofSurfaceKind;
    UpdateFacingSign(surface);
    ComputeOutlineBounds(surface);
    AssignRowValuesToPoints(surface);
    PaintSurface(surface, roof);
    SlopeRoofPlane(roof, surface);
    AppendGeneratedPart(roof, surface);
  }
  FitRoofAttachments(roof);
  ObjectRecord* arrow = FindSlopeArrow(roof);
  if (!arrow) arrow = AddSlopeArrow(roof, false, 0);
  if (arrow) CentreSlopeArrow(arrow, roof);
  CarryRoofTemplateId(roof);
}
