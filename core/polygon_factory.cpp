/*
 * Turns flat coordinate arrays into a closed polygon on a floor. The object is created first and
 * filled row by row, and it joins the floor only once every point is in, so a failure part-way can
 * discard it without the floor having seen it.
 */
#include "core/polygon_factory.h"

#include "core/curve_rows.h"
#include "core/design.h"
#include "core/group.h"
#include "core/outline.h"

#include <cstdlib>

ObjectRecord* CreatePolygonObject(const float* positions, const float* secondPositions, const float* inHandles,
                                  const float* outHandles, const float* secondInHandles,
                                  const float* secondOutHandles, int32_t count, LayerRecord* floor, int32_t flag) {
  // Halving the bound leaves room for two rows of count points.
  if (!positions || !inHandles || !outHandles || !floor || count < 1 || count > kMaxOutlinePoints / 2) return nullptr;
  // One missing second array drops the whole second row.
  const bool twoRows = secondPositions && secondInHandles && secondOutHandles;
  DesignSettings* s = ActiveSettings();
  // Only the low byte counts: a flag of 0x100 gives the plain style.
  const bool style = (flag & 0xFF) && s;
  ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, style ? &s->ForegroundColor : nullptr,
                                 style ? &s->fillColour : nullptr, style ? s->lineWidth : 1.0f,
                                 style ? s->penStyle : 6, 0, nullptr, nullptr, nullptr, nullptr, floor, nullptr);
  if (!o) return nullptr;
  auto addRow = [&](const float* pos, const float* in, const float* out) {
    for (int32_t i = 0; i < count; ++i) {
      // Three floats per point: point 2 starts at index 6.
      OutlinePoint* p = CreateOutlinePoint(0, 0, 0, in + 3 * i, pos + 3 * i, out + 3 * i, nullptr, nullptr);
      if (!p || AppendOutlinePoint(p, o) < 0) {
        // A point that was not appended has no owner yet, so it is freed here.
        std::free(p);
        return false;
      }
    }
    return true;
  };
  if (!addRow(positions, inHandles, outHandles) ||
      (twoRows && !addRow(secondPositions, secondInHandles, secondOutHandles))) {
    FreeObject(o);
    return nullptr;
  }
  o->rows = twoRows ? 2 : 1;
  AppendObjectToLayer(o, floor);
  AssignRowValuesToPoints(o);
  RecomputeObjectExtents(o);
  return o;
}
