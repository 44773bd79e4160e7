// The extents of the modeller's objects: the view rectangle of an object as the current design
// view shows it and its box in model space, both with curved edges sampled; the bounds of layers
// and of the whole design; the planar and surface texture mapping; and the length of a curved
// edge. The projection and the curve maths are the engine's.
#pragma once

#include "apps/shapewright/model/model_records.h"

// The extent of every object of every layer of the active design, visible or not, as the last
// RecomputeDesignBox left it; surface mapping reads it (after RecomputeAllObjects of a design
// without a surface-mapped object, it is made again when surface mapping first needs it).
extern ModelBox3D DesignBox;

// The most pieces a curved edge is drawn or measured in (the smoothness dialog's limit).
inline constexpr int kMaxCurvePieces = 10;

// Grows the rectangle by the object and its members (selected points only with `selectedOnly`;
// every edge straight with `straightOnly`).
void AddObjectToViewBounds(const ModelObject* object, bool selectedOnly, ModelViewRect* rect, bool straightOnly);
// Grows the rectangle by the eight corners of the 3D boxes of the object (not a group) and its
// members.
void AddObjectBoxToViewBounds(const ModelObject* object, bool selectedOnly, ModelViewRect* rect);
void AddObjectToBounds3D(const ModelObject* object, bool selectedOnly, ModelBox3D* box, bool straightOnly);
// Both of the above over all points, curves sampled, in one walk (each curve sampled once).
void AddObjectToBothBounds(const ModelObject* object, ModelViewRect* rect, ModelBox3D* box);
void AddObjectBoxCornersToBounds(const ModelObject* object, bool selectedOnly, ModelBox3D* box);
// Every top-level object of each visible layer from `first` on into the box, then each value
// rounded (RoundModelValue). A box passed in unset stays at its unset values when nothing is
// visible.
void GetAllLayersBounds3D(ModelLayer* first, bool selectedOnly, float box[6], bool straightOnly);
void AccumulateLayerExtents(const ModelLayer* layer, bool selectedOnly, ModelBox3D* box, bool straightOnly);

// The object's mapping rectangles, plane and every point's u and v: planar from the first row,
// or (mapping mode 1) from the design box, recomputed first with `refreshDesignBox`.
void UpdateObjectTextureMapping(ModelObject* object, bool refreshDesignBox);
void RecomputeDesignBox();
// The design box once, then the mapping of every object that is not a group, members included.
void RecomputeAllObjects();

// The length of the curved edge from a to b in 20 straight pieces; 0 without a design.
float CurveEdgeLength(const ModelPoint* a, const ModelPoint* b);
