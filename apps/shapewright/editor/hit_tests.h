// What lies under a press of the design view: the corner handles of a selected object, a point,
// an edge (its curve sampled) or a mesh rung, or a whole object; layers are tried from the last
// (drawn on top) back to the first, each layer's objects from the last of the list back, so what
// is drawn on top wins. The points are projected exactly as the wire frame draws them, so a point
// drawn at a pixel is hit at that pixel at every zoom and angle. The 3D view picks the nearest
// face of its picking list instead.
//
// Tolerance: the settings' "Selection Sensitivity" t, in logical view units. A corner handle is
// hit inside the square of half-size t; a point inside the square of half-size t, at least 2; an
// edge piece and an object's outline box inside their rectangles grown by t - 1, at least 1.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/scene_faces.h"

// The layer walk reports the layer's n-th hit (the engine's hit ordinal, normally 1).
#include "core/geometry/plan_hits.h"

// From the last layer of the chain back to `firstLayer`: the first layer that reports a hit.
bool HitTestObjectsOnLayers(ModelLayer* firstLayer, ModelToolHitRecord* hit, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount);
// Nothing on a hidden or unselectable layer. A selected object in object-selection mode is tried
// on its corner handles first.
bool HitTestLayer(ModelLayer* layer, ModelToolHitRecord* hit, bool selectedOnly, const int16_t* kinds,
                  int32_t kindCount);
// With a kind list only objects of those kinds, with selectedOnly only selected objects; the
// outline box must hold the press, then a point or picture panel is hit whole and any other
// object edge by edge; then its members in order.
bool HitTestObjectForModeller(ModelObject* object, ModelToolHitRecord* hit, bool selectedOnly, const int16_t* kinds,
                              int32_t kindCount);
// One row: consecutive points, and the closing edge when closed. A mesh: row pair by row pair,
// column by column, the upper row's edge (first pair only), the lower row's, then the rung.
bool HitTestObjectEdgesForModeller(ModelObject* object, ModelToolHitRecord* hit);
// The edge from a to b (the curve of their handles; straight for a rung) in 200 pieces; a hit
// near an end within its handle square is a point hit on that end.
bool HitTestEdge(ModelObject* object, ModelPoint* a, ModelPoint* b, ModelToolHitRecord* hit, bool rung = false);
// Whether the press lies in the square of half-size max(t, 2) around the point's projection.
bool HitTestPointHandleForModeller(const ModelPoint* point, const ModelToolHitRecord* hit);
// Corner 1-8 of the object's box (1 min x, min y, min z; 2 max x; 3 max x, max y; 4 max y; 5-8
// the same at max z) under the press.
bool HitTestBoxCorner(ModelObject* object, int corner, ModelToolHitRecord* hit);
// Forgets a hit (the curve samples stay).
void ClearModelHit(ModelToolHitRecord* hit);

// ----- the 3D view's picking list (the scene's faces, projected with the view's perspective)
// IsPointInVertexPolygonForModeller (model/model_geometry.h) tests a point against a face.
// The face under the press with the greatest depth (the first among equals; faces of an object
// with an undetectable point are passed over); fills the face hit and the model point and writes
// the face's side. False when no face lies under the press.
bool PickFrontFaceAtPoint(SceneItem* firstItem, ModelToolHitRecord* hit, int16_t* side);
