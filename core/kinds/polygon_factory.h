// Point-list objects: closed polygons (kind 8) and open polylines (kind 9) of one or two rows,
// made from arrays of coordinates. Most generated parts of the program (door and window faces,
// deck fascias, fence and railing parts, ceilings) and several plan tools are made here.
#pragma once

#include "core/appearance/shared_attributes.h"

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// The look a new object takes: with `useDesignDefaults` and an active design with settings, the
// settings' default pen colour, fill colour, line width and pen style and the fill style chosen
// in the pattern pane; otherwise the neutral look (pen 65535 x 3, fill 0, width 1, pen style 6,
// fill style 0).
struct ObjectLook {
  RGB16 pen;
  RGB16 fill;
  float width;
  int16_t penStyle;
  int16_t fillStyle;
};
ObjectLook ChooseObjectLook(bool useDesignDefaults);

// Each array holds `count` triples (x, y, z) in plan units. The row-1 arrays are required; the
// second row is made only when its positions and both its handle arrays are given, and its
// points follow all of row 1 (point i of row 2 lies opposite point i of row 1). Every point is
// of kind 1, selected, mark 0. With `append` the object joins the end of the layer's list (and
// a closed two-row object is turned so that its inside lies to the left of its edges);
// otherwise it is linked nowhere but keeps the layer as its owner. Extents and row count are
// set. Null for a missing layer or row-1 array, a count outside 1 .. half the point bound, or
// when a record cannot be allocated (nothing is left behind then).
ObjectRecord* CreatePointListObject(const float* positions, const float* secondPositions, const float* inHandles,
                                    const float* outHandles, const float* secondInHandles,
                                    const float* secondOutHandles, int32_t count, LayerRecord* layer,
                                    bool useDesignDefaults, int16_t kind, bool closed, bool append);

// A closed polygon (kind 8) appended to the layer, with its facing sign, mapping bounds and row
// values set.
ObjectRecord* CreatePolygonObject(const float* positions, const float* secondPositions, const float* inHandles,
                                  const float* outHandles, const float* secondInHandles,
                                  const float* secondOutHandles, int32_t count, LayerRecord* layer,
                                  bool useDesignDefaults);
// An open polyline (kind 9) appended to the layer, with its row values set.
ObjectRecord* CreatePolylineObject(const float* positions, const float* secondPositions, const float* inHandles,
                                   const float* outHandles, const float* secondInHandles,
                                   const float* secondOutHandles, int32_t count, LayerRecord* layer,
                                   bool useDesignDefaults);

// Gives a flat one-row object depth: a new two-row object whose second row is the first moved
// by (-dx, 0, -dz), in the neutral look, with the source's kind and parent link, filled when
// the source is closed. It is linked into no list. On success the source is freed; on failure
// (no design or settings, no layer, memory) null is returned and the source stays, untouched,
// with the caller.
ObjectRecord* ExtrudeObjectByOffset(ObjectRecord* source, float dx, float dz);
