/*
 * Turns the design's topography regions and slopes into heights on the shared TerrainGrid.
 * RebuildTerrainHeightGrid supplies the zeroed grid, and FillTerrainHeightGridFromObjects then
 * walks the objects of every floor and hands each relevant one to its Add function. Those
 * functions visit every node and add to the height already there, so objects combine, and a second
 * fill without a rebuild would count them twice. Both entry points pass the same callback for
 * marking the 3D model stale.
 */
#include "apps/animator/engine/terrain_height_grid.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/engine/model_rebuild.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_vertices.h"
#include "core/kinds/terrain_grid.h"
#include "core/geometry/view_transform.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "view3d/design_model.h"
#include "view3d/terrain_grid_rebuild.h"
#include "view3d/tessellation.h"

uint8_t RebuildOnNextClick = 0;

namespace {

constexpr double kDegreesToRadiansD = 3.14159265358979323846 / 180.0;
constexpr float kSlopeReach = 1000.0f;
constexpr float kSectionHalfWidth = 12000.0f;
constexpr float kHeightLimit = 10000.0f;

void MarkAnimatorModelStale() { View3DStale() = true; }

bool GridWanted() { return TerrainGridRebuildWanted(MarkAnimatorModelStale); }

float NodeX(int32_t column, const DesignSettings* s, float cell) { return s->planLeft + float(column) * cell; }
float NodeZ(int32_t row, const DesignSettings* s, float cell) { return s->planTop + float(row) * cell; }

// Rows and columns count cells, so there is one more node than cells each way, and a row takes
// columns + 1 floats. With 3 rows and 4 columns there are 20 nodes, and row 1, column 2 is index
// 7. The height goes to the visitor by reference, to be changed in place.
template <typename Visit>
void ForEachNode(const DesignSettings* s, float cell, Visit&& visit) {
  for (int32_t r = 0; r <= TerrainGrid.rows; ++r)
    for (int32_t c = 0; c <= TerrainGrid.columns; ++c)
      visit(NodeX(c, s, cell), NodeZ(r, s, cell), TerrainGrid.heights[int64_t(r) * (TerrainGrid.columns + 1) + c]);
}

// A topography region: its height step added inside its outline (curves sampled), by the
// even-odd crossing test in plan x and z.
void AddRegion(ObjectRecord* o, const DesignSettings* s, float cell) {
  int32_t count = o->pointCount;
  OutlineVertex* v = BuildCurveOutlineVertices(o->firstPoint, &count);
  if (!v) return;
  // Copied so that the built array can be freed at once, whatever happens later.
  std::vector<OutlineVertex> plan(v, v + count);
  FreeIfSet(v);
  for (OutlineVertex& p : plan) p.y = p.z;  // the crossing test reads x and y
  // For a region the width field holds the height step; a negative one lowers the ground.
  const float step = o->width;
  ForEachNode(s, cell, [&](float x, float z, float& h) {
    if (IsPointInVertexPolygon(x, z, plan.data(), int32_t(plan.size()))) h += step;
  });
}

// The plane of a slope: falling by tan(angle) per unit from P0 towards P1, level across.
struct SlopePlane {
  float a, b, c, d;
  float direction;
};
// Builds the plane from three points: P0 at height 0, one kSlopeReach down the slope and one as
// far sideways, also at 0. At 45 degrees the second lies 1000 lower, a fall of one per unit. Only
// P0's angle counts; P1 just gives the direction. Plan z goes in as the second coordinate and
// height as the third.
SlopePlane PlaneOf(const OutlinePoint* p0, const OutlinePoint* p1) {
  SlopePlane plane{};
  float length = 0;
  plane.direction = PolarFromPoints(p0->position[0], p0->position[2], p1->position[0], p1->position[2], &length);
  const float descent = float(std::tan(double(PointSlopeAngle(p0)) * kDegreesToRadiansD) * kSlopeReach);
  float dx = 0, dz = 0, sx = 0, sz = 0;
  OffsetByPolar(plane.direction, kSlopeReach, &dx, &dz);
  OffsetByPolar(plane.direction + float(M_PI / 2), kSlopeReach, &sx, &sz);
  const float x0 = p0->position[0], z0 = p0->position[2];
  const float q0[3] = {x0, z0, 0}, q1[3] = {x0 + dx, z0 + dz, -descent}, q2[3] = {x0 + sx, z0 + sz, 0};
  PlaneFromPoints(q0, q1, q2, &plane.a, &plane.b, &plane.c, &plane.d);
  return plane;
}

// Tests one object's contribution, not the node's sum. A height that is no number fails both
// comparisons and is not added.
bool WithinLimit(float h) { return h > -kHeightLimit && h < kHeightLimit; }

// The plane has no edges here: nodes behind P0 are raised just as those ahead are lowered, by 100
// at 100 units behind for a 45 degree slope.
void AddSlopeLot(ObjectRecord* o, const DesignSettings* s, float cell) {
  const OutlinePoint* p0 = o->firstPoint;
  const OutlinePoint* p1 = p0 ? p0->next : nullptr;
  if (!p1) return;
  const SlopePlane plane = PlaneOf(p0, p1);
  ForEachNode(s, cell, [&](float x, float z, float& h) {
    const float add = PlaneHeightAt(x, z, plane.a, plane.b, plane.c, plane.d);
    if (WithinLimit(add)) h += add;
  });
}

// A slope over a section: the plane within the band between the lines through P0 and P1 square to
// the slope, the section's whole descent beyond it on P1's side.
void AddSlopeSection(ObjectRecord* o, const DesignSettings* s, float cell) {
  const OutlinePoint* p0 = o->firstPoint;
  const OutlinePoint* p1 = p0 ? p0->next : nullptr;
  if (!p1) return;
  const SlopePlane plane = PlaneOf(p0, p1);
  const float x0 = p0->position[0], z0 = p0->position[2], x1 = p1->position[0], z1 = p1->position[2];
  // Equals the plane's drop at P1, so the ground beyond the band joins it without a step.
  const float full = float(std::tan(double(PointSlopeAngle(p0)) * kDegreesToRadiansD)) * Distance2D(x0, z0, x1, z1);
  float ox = 0, oz = 0;
  OffsetByPolar(plane.direction + float(M_PI / 2), kSectionHalfWidth, &ox, &oz);
  std::vector<OutlineVertex> band(4);
  // The corners run round the band in order; swapping two would make the outline cross itself and
  // break the inside test.
  const float corners[4][2] = {{x0 + ox, z0 + oz}, {x0 - ox, z0 - oz}, {x1 - ox, z1 - oz}, {x1 + ox, z1 + oz}};
  for (int k = 0; k < 4; ++k) band[size_t(k)] = OutlineVertex{corners[k][0], corners[k][1], 0, 0, 0, 0};
  // Outside the band the nearer end decides: nodes closer to P1 drop by the full descent, the
  // others keep their height.
  ForEachNode(s, cell, [&](float x, float z, float& h) {
    if (IsPointInVertexPolygon(x, z, band.data(), 4)) {
      const float add = PlaneHeightAt(x, z, plane.a, plane.b, plane.c, plane.d);
      if (WithinLimit(add)) h += add;
    } else if (Distance2D(x, z, x1, z1) < Distance2D(x, z, x0, z0) && WithinLimit(-full)) {
      h += -full;
    }
  });
}

}  // namespace

void RebuildTerrainHeightGrid() {
  AsAnimator animator;
  RebuildTerrainGridWhenShown(MarkAnimatorModelStale);
}

void FillTerrainHeightGridFromObjects() {
  if (!GridWanted()) return;
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s || TerrainGrid.rows <= 0 || TerrainGrid.columns <= 0 || !TerrainGrid.heights) return;
  AsAnimator animator;
  float cell = s->terrainGridValue;
  // Written as a negation so that a value that is no number also becomes 72. The spacing has to
  // match the one the grid was sized with, or heights would land on the wrong nodes.
  if (!(cell > 0)) cell = 72.0f;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      // Polled between objects, so each object is either added to all nodes or not at all. The
      // caller is not told that the fill stopped early.
      if (PollEscapeKey()) return;
      switch (o->kind) {
        case ObjectKind::Topography: AddRegion(o, s, cell); break;
        case ObjectKind::SlopeLot: AddSlopeLot(o, s, cell); break;
        case ObjectKind::SlopeSection: AddSlopeSection(o, s, cell); break;
        default: break;
      }
    }
}
