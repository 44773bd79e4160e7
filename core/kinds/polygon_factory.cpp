/*
 * Turns coordinate arrays into outline objects through one shared builder, CreatePointListObject;
 * the polygon, polyline and extrusion routines supply its arrays and finish what it returns. The
 * builder picks a look, creates the record, fills row 1 and then the optional row 2, and joins the
 * layer's list once the points exist. Extents, facing and row values are worked out last because
 * they depend on the finished outline. The extrusion copies its source into a temporary buffer,
 * builds from that, and frees the source as its final step.
 */
#include "core/kinds/polygon_factory.h"

#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/appearance/fill_style.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"

#include <cstdlib>
#include <memory>
#include <new>

ObjectLook ChooseObjectLook(bool useDesignDefaults) {
  DesignSettings* s = ActiveSettings();
  if (useDesignDefaults && s)
    return {s->ForegroundColor, s->fillColour, static_cast<float>(s->lineWidth), s->penStyle, CurrentFillStyle};
  return {{65535, 65535, 65535}, {0, 0, 0}, 1.0f, 6, 0};
}

namespace {

// Appends `count` points of one row; false (the points made so far stay with the object) when
// a point cannot be allocated.
bool AppendRow(ObjectRecord* o, const float* positions, const float* inHandles, const float* outHandles,
               int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    OutlinePoint* p = CreateOutlinePoint(1, 1, 0, inHandles + 3 * i, positions + 3 * i, outHandles + 3 * i,
                                         nullptr, o);
    if (!p) return false;
    if (AppendOutlinePoint(p, o) < 0) {
      // The point never joined the object's list, so it has to be released by itself here.
      FreeUnlinkedPoint(p);
      return false;
    }
  }
  return true;
}

}  // namespace

ObjectRecord* CreatePointListObject(const float* positions, const float* secondPositions, const float* inHandles,
                                    const float* outHandles, const float* secondInHandles,
                                    const float* secondOutHandles, int32_t count, LayerRecord* layer,
                                    bool useDesignDefaults, int16_t kind, bool closed, bool append) {
  if (!layer || !positions || !inHandles || !outHandles) return nullptr;
  // Halving the bound leaves room for two rows: the largest accepted count still gives no more
  // than kMaxOutlinePoints points. The same limit applies to one-row objects.
  if (count < 1 || count > kMaxOutlinePoints / 2) return nullptr;
  const ObjectLook look = ChooseObjectLook(useDesignDefaults);
  const float noRect[4] = {0, 0, 0, 0};
  ObjectRecord* o = CreateObject(kind, closed ? 1 : 0, 1, &look.pen, &look.fill, look.width, look.penStyle,
                                 look.fillStyle, noRect, nullptr, nullptr, nullptr, layer, nullptr);
  if (!o) return nullptr;
  const bool twoRows = secondPositions && secondInHandles && secondOutHandles;
  // A point that cannot be made would shift every later point against its opposite in the
  // other row, so the whole object is given up instead.
  if (!AppendRow(o, positions, inHandles, outHandles, count) ||
      (twoRows && !AppendRow(o, secondPositions, secondInHandles, secondOutHandles, count))) {
    // The object is not yet in the layer's list at this point, so giving it up leaves the layer as
    // it was.
    FreeObject(o);
    return nullptr;
  }
  if (append) AppendObjectToLayer(o, layer);
  o->rows = secondPositions ? 2 : 1;
  RecomputeObjectExtents(o);
  // Must follow the assignment of rows, which the condition reads. Turning can change the point
  // order, so callers may not assume that an appended closed two-row object still follows their
  // arrays.
  if (closed && append && o->rows > 1) EnsureOutlineInsideSide(o, true);
  return o;
}

ObjectRecord* CreatePolygonObject(const float* positions, const float* secondPositions, const float* inHandles,
                                  const float* outHandles, const float* secondInHandles,
                                  const float* secondOutHandles, int32_t count, LayerRecord* layer,
                                  bool useDesignDefaults) {
  ObjectRecord* o = CreatePointListObject(positions, secondPositions, inHandles, outHandles, secondInHandles,
                                          secondOutHandles, count, layer, useDesignDefaults,
                                          ObjectKind::ClosedPolygon, true, true);
  if (!o) return nullptr;
  // These run after the shared builder has settled the point order, so they see the outline in its
  // final direction.
  UpdateFacingSign(o);
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
  return o;
}

ObjectRecord* CreatePolylineObject(const float* positions, const float* secondPositions, const float* inHandles,
                                   const float* outHandles, const float* secondInHandles,
                                   const float* secondOutHandles, int32_t count, LayerRecord* layer,
                                   bool useDesignDefaults) {
  ObjectRecord* o = CreatePointListObject(positions, secondPositions, inHandles, outHandles, secondInHandles,
                                          secondOutHandles, count, layer, useDesignDefaults,
                                          ObjectKind::OpenPolyline, false, true);
  if (o) AssignRowValuesToPoints(o);
  return o;
}

ObjectRecord* ExtrudeObjectByOffset(ObjectRecord* source, float dx, float dz) {
  if (!ActiveSettings() || !source) return nullptr;
  LayerRecord* layer = source->layer ? source->layer : ActiveDesign->workingFloor;
  if (!layer) return nullptr;
  const int32_t n = source->pointCount;
  // Repeats the builder's own limit before anything is allocated; it also keeps the size and the
  // pointer offsets below within a known range.
  if (n < 1 || n > kMaxOutlinePoints / 2) return nullptr;
  // Row 1 then row 2 of positions, in-handles and out-handles, 3 floats per point each.
  std::unique_ptr<float[]> rows(new (std::nothrow) float[static_cast<size_t>(n) * 18]);
  if (!rows) return nullptr;
  float* pos1 = rows.get();
  float* pos2 = pos1 + 3 * n;
  float* in1 = pos2 + 3 * n;
  float* out1 = in1 + 3 * n;
  float* in2 = out1 + 3 * n;
  float* out2 = in2 + 3 * n;
  int32_t i = 0;
  // Both tests matter: i < n keeps the writes inside the buffer, and a null p ends the walk when
  // the list is shorter than the count.
  for (const OutlinePoint* p = source->firstPoint; p && i < n; p = p->next, ++i) {
    for (int k = 0; k < 3; ++k) {
      pos1[3 * i + k] = p->position[k];
      in1[3 * i + k] = in2[3 * i + k] = p->inHandle[k];
      out1[3 * i + k] = out2[3 * i + k] = p->outHandle[k];
    }
    // The offset is subtracted and y is kept: (10, 5, 20) with dx = 2 and dz = -3 gives (8, 5,
    // 23).
    pos2[3 * i] = p->position[0] - dx;
    pos2[3 * i + 1] = p->position[1];
    pos2[3 * i + 2] = p->position[2] - dz;
  }
  if (i != n) return nullptr;  // a count that does not match the list
  const bool closed = source->closed != 0;
  // Passing false for append leaves the object out of the list and also skips the turning, so row
  // 1 keeps the source's point order.
  ObjectRecord* o = CreatePointListObject(pos1, pos2, in1, out1, in2, out2, n, layer, false,
                                          closed ? ObjectKind::ClosedPolygon : ObjectKind::OpenPolyline, closed,
                                          false);
  // Without the new object the caller keeps its source: freeing it here would leave the caller
  // with neither.
  if (!o) return nullptr;
  if (closed) ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
  // The builder was given a plain polygon or polyline kind; the source's own kind replaces it
  // after the outline values have been computed.
  o->kind = source->kind;
  o->facingFlag = closed ? 1 : 0;
  o->parent = source->parent;
  // Has to stay last, since kind and parent are read from the source just above.
  FreeObject(source);
  return o;
}
