/*
 * Makes floor slabs from a wall's outline. PickCeilingFloorRoom takes the chosen wall and starting
 * values from the selection. The build functions then offset the wall's centre line, either using
 * the offset outline itself as a slab or joining points of two offset outlines into soffit strips.
 * Both ways give the slab its fields first and then pass it to FinishSlab, which builds its faces
 * and reports it.
 */
#include "builders/ceiling_floor_builder.h"

#include "builders/structure_builders.h"
#include "builders/wall_segment.h"
#include "core/geometry/area_measurement.h"
#include "core/kinds/ceiling_floor_values.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/kinds/polygon_factory.h"
#include "core/records/selection.h"
#include "core/records/group.h"
#include "core/text/units.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kFloorPlan = 2;
constexpr int32_t kFloorMaterial = 1700;
constexpr ValuePair kNeutralPair = {100, 100};
// Starting value for the searches for a minimum or maximum; a minimum still at this value means
// that nothing was found.
constexpr float kUnsetExtent = 32000.0f;
constexpr int kThicknessValue = 2;  // the floor builder's thickness among the kind's floats

// Makes the sign of the extension mean outwards or inwards whichever way the wall was drawn.
// Positive winding with extension 5 gives the left side, as does negative winding with -5; the two
// mixed cases give the right. An extension of 0 counts as positive.
int16_t SideFor(const ObjectRecord* wall, float extension) {
  const bool positive = IsOutlineWindingPositive(wall);
  return (positive && extension >= 0) || (!positive && extension < 0) ? kSideLeft : kSideRight;
}

// The fields every built slab shares; `pointMaterial` on every point.
void GiveSlabFields(ObjectRecord* slab, float elevation, float thickness, int32_t secondMaterial,
                    int32_t pointMaterial) {
  slab->kind = ObjectKind::Floor;
  slab->closed = 1;
  slab->planCategories = kFloorPlan;
  slab->penColour = slab->fillColour = kNoColour;
  slab->material1 = 0;
  slab->material2 = secondMaterial;
  slab->colour2 = kNoColour;
  slab->material3 = 0;
  slab->colour3 = kNoColour;
  slab->elevation = elevation;
  slab->kindValues[kThicknessValue] = thickness;
  slab->valuePairs[0] = slab->valuePairs[1] = kNeutralPair;
  ComputeOutlineBounds(slab);
  AssignRowValuesToPoints(slab);
  // Written after AssignRowValuesToPoints, so these values are the ones that stay on the points.
  for (OutlinePoint* p = slab->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = pointMaterial;
    p->colourA = p->colourB = kNoColour;
    p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
  }
}

// The faces are rebuilt before the change is raised, so whoever handles the event finds the
// finished slab.
void FinishSlab(ObjectRecord* slab) {
  RebuildFloor(slab);
  RaiseObjectsChanged(slab, kChangeUpdate3D | kChangeRepaintPlan);
}

// A soffit through the plan points (x, z pairs), on the floor; null when it cannot be made.
ObjectRecord* SoffitThrough(LayerRecord* floor, const std::vector<float>& xz, float elevation, float thickness) {
  const size_t n = xz.size() / 2;
  // Fewer than three points enclose no area.
  if (n < 3 || !floor) return nullptr;
  // Filled with zeros: the loop below sets only x and z, so y stays 0, and the one handle array
  // serves for both handle arguments.
  std::vector<float> positions(3 * n, 0.0f), handles(3 * n, 0.0f);
  for (size_t i = 0; i < n; ++i) positions[3 * i] = xz[2 * i], positions[3 * i + 2] = xz[2 * i + 1];
  ObjectRecord* slab = CreatePolygonObject(positions.data(), nullptr, handles.data(), handles.data(), nullptr, nullptr,
                                           static_cast<int32_t>(n), floor, true);
  if (!slab) return nullptr;
  GiveSlabFields(slab, elevation, thickness, 0, 0);
  // A new soffit is left unselected, unlike the floor and ceiling slabs, which are selected once
  // built.
  for (OutlinePoint* p = slab->firstPoint; p; p = p->next) p->selected = 0;
  RecomputeObjectExtents(slab);
  FinishSlab(slab);
  return slab;
}

void Add(std::vector<float>& xz, const OutlinePoint* p) {
  xz.push_back(p->position[0]);
  xz.push_back(p->position[2]);
}

std::vector<OutlinePoint*> PointsOf(const ObjectRecord* o) {
  std::vector<OutlinePoint*> v;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) v.push_back(p);
  return v;
}

}  // namespace

bool PickCeilingFloorRoom() {
  DesignRecord* design = ActiveDesign;
  const DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s || !design->workingFloor) return false;
  ObjectRecord* chosen = nullptr;
  for (ObjectRecord* o = design->workingFloor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Wall || !IsObjectSelected(o)) continue;
    // A second selected wall ends the search before any builder value is written, so the earlier
    // values stay as they were.
    if (chosen) return false;
    chosen = o;
  }
  if (!chosen) return false;
  CeilingFloorBuilderValueSet& v = CeilingFloorBuilderValues;
  v.chosenWall = chosen;
  v.floorElevation = chosen->elevation;
  // Negative means inwards: a wall 6 wide gives -3, which brings the slab's edge from the centre
  // line to the wall's inner face.
  v.floorExtension = v.ceilingExtension = -chosen->width / 2;
  // The lowest base height of the selected segments; with none selected, of all of them.
  float lowestSelected = kUnsetExtent, lowest = kUnsetExtent;
  for (OutlinePoint* p = chosen->firstPoint; p; p = p->next) {
    // The last point has a segment only on a closed wall, back to the first point; the test
    // against firstPoint keeps a single point from forming a segment with itself.
    OutlinePoint* q = p->next ? p->next : (chosen->closed && p != chosen->firstPoint ? chosen->firstPoint : nullptr);
    if (!q) continue;
    const float base = WallSegmentFloat(p, kWallBaseHeight);
    lowest = std::fmin(lowest, base);
    if (p->selected && q->selected) lowestSelected = std::fmin(lowestSelected, base);
  }
  // With base heights 96 and 90 and only the first segment selected this gives 96; with none
  // selected it gives 90, and for a wall without segments 0.
  float ceiling = lowestSelected < kUnsetExtent ? lowestSelected : lowest < kUnsetExtent ? lowest : 0.0f;
  if (chosen->interiorFlag == 0) ceiling += chosen->kindValues[kWallAutoFlooringDepth];
  v.ceilingElevation = v.soffitElevation = ceiling + chosen->elevation;
  return true;
}

int BuildRoomFloorAndCeiling(ObjectRecord* wall, uint8_t buildFloor, float floorThickness, float floorElevation,
                             float floorExtension, uint8_t buildCeiling, float ceilingThickness,
                             float ceilingElevation, float ceilingExtension) {
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s || !wall || !wall->firstPoint) return 0;
  const struct {
    bool wanted;
    float thickness, elevation, extension;
  } slabs[2] = {{buildFloor != 0, floorThickness, floorElevation, floorExtension},
                {buildCeiling != 0, ceilingThickness, ceilingElevation, ceilingExtension}};
  std::vector<ObjectRecord*> made;
  for (const auto& want : slabs) {
    if (!want.wanted) continue;
    // The offset distance carries no sign; the direction is already in the side that SideFor
    // picks.
    const float distance = DesignToPlanPoints(std::fabs(want.extension), s, 0);
    ObjectRecord* slab = OffsetOutline(wall, SideFor(wall, want.extension), distance, true);
    // A slab whose outline cannot be offset is passed over, so the count returned can be lower
    // than the number asked for.
    if (!slab) continue;
    GiveSlabFields(slab, want.elevation, want.thickness, kFloorMaterial, kFloorMaterial);
    // Starts inside out, minimum above maximum, so that the first point taken in replaces both;
    // the box below does the same in three dimensions.
    float rect[4] = {kUnsetExtent, kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
    AccumulateViewExtents(slab, false, rect, false, false);
    for (int i = 0; i < 4; ++i) slab->viewRect[i] = rect[i];
    float box[6] = {kUnsetExtent, kUnsetExtent, kUnsetExtent, -kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
    AccumulateObjectExtents(slab, false, box, false);
    for (int i = 0; i < 6; ++i) slab->box[i] = box[i];
    made.push_back(slab);
  }
  // Finishing raises events and changes the selection, so it waits until all wanted outlines have
  // been made from the wall.
  for (ObjectRecord* slab : made) {
    FinishSlab(slab);
    SelectPlanObject(slab, 1, false);
  }
  return static_cast<int>(made.size());
}

ObjectRecord* BuildSoffitSlab(LayerRecord* floor, const OutlinePoint* innerA, const OutlinePoint* outerA,
                              const OutlinePoint* outerB, const OutlinePoint* innerB, float elevation,
                              float thickness) {
  if (!innerA || !outerA || !outerB || !innerB) return nullptr;
  std::vector<float> xz;
  for (const OutlinePoint* p : {innerA, outerA, outerB, innerB}) Add(xz, p);
  return SoffitThrough(floor, xz, elevation, thickness);
}

int BuildRoomSoffits(ObjectRecord* wall, float thickness, float elevation, float extension, int16_t joinMode) {
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  // An extension of 0 would put the inner and outer lines on top of each other.
  if (!s || !wall || !wall->firstPoint || extension == 0) return 0;
  const int16_t side = SideFor(wall, extension);
  // Both offsets are measured from the centre line: for a wall 6 wide and an extension of 12 the
  // inner line lies at 3 and the outer at 15, in the design's unit.
  const float half = DesignToPlanPoints(wall->width / 2, s, 0);
  const float e = DesignToPlanPoints(std::fabs(extension), s, 0);
  ObjectRecord* inner = OffsetOutline(wall, side, half, false);
  ObjectRecord* outer = OffsetOutline(wall, side, half + e, false);
  int made = 0;
  // The three outlines are paired by point index below, so an offset that gained or lost points
  // cannot be used and no soffit is made.
  if (inner && outer && inner->pointCount == wall->pointCount && outer->pointCount == wall->pointCount) {
    const std::vector<OutlinePoint*> p = PointsOf(wall), in = PointsOf(inner), out = PointsOf(outer);
    const size_t n = p.size();
    // Segment k runs from point k to point k + 1; a closed wall's last one back to point 0.
    const size_t segments = wall->closed ? n : n - 1;
    // A segment counts as selected only when both its ends are; the modulo leads a closed wall's
    // last segment back to point 0.
    const auto selected = [&](size_t k) { return p[k]->selected && p[(k + 1) % n]->selected; };
    if (joinMode == 0) {
      for (size_t k = 0; k < segments; ++k) {
        const size_t j = (k + 1) % n;
        if (selected(k) && BuildSoffitSlab(wall->layer, in[k], out[k], out[j], in[j], elevation, thickness)) ++made;
      }
    } else {
      // The header has no step because each branch moves k on itself, by one past an unselected
      // segment or to the end of a run.
      for (size_t k = 0; k < segments;) {
        if (!selected(k)) {
          ++k;
          continue;
        }
        const size_t start = k;
        while (k < segments && selected(k)) ++k;
        // The run covers segments start to k - 1: along the inner line, back along the outer.
        std::vector<float> xz;
        // With segments 1 and 2 selected, start is 1 and k ends at 3, giving inner points 1, 2, 3
        // and then outer 3, 2, 1. On a closed wall k can reach n, which the modulo turns into
        // point 0.
        for (size_t i = start; i <= k; ++i) Add(xz, in[i % n]);
        // Compares before it decrements, so the body sees k down to start and the unsigned index
        // is not used after wrapping when start is 0.
        for (size_t i = k + 1; i-- > start;) Add(xz, out[i % n]);
        if (SoffitThrough(wall->layer, xz, elevation, thickness)) ++made;
      }
    }
  }
  // The two offset outlines only supply points, which are copied into the soffits, so they are
  // freed whether or not any soffit was made.
  FreeObject(inner);
  FreeObject(outer);
  return made;
}
