// Shapes and dimensions made from plain coordinates: the generic outline tool's polyline, the
// multigon, the sampled elliptic arc and the dimension objects of the dimension tools.
//
// The multigon, ellipse and aligned-dimension factories work in a view plane (u, v) with a depth
// w, stored as a point's x, y and z. Angles in that plane run with the second axis growing
// downwards: the point at angle a and distance R from (cu, cv) is (cu + R cos a, cv - R sin a).
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// The generic outline tool's steps on an open outline (kind 9) of unselected points:
// 1 starts a new one at (x, y, z) on the layer, in the chosen look (see ChooseObjectLook), with
// the design's current plan; 2 adds a point and recomputes the extents; 3 recomputes the extents
// and selects the object. Returns the object (the new one for step 1); null without a layer, for
// another step value, for steps 2 and 3 without an object, or when step 1 cannot make it.
// A point that cannot be made in step 2 leaves the outline as it was.
ObjectRecord* PolylineBuilderStep(ObjectRecord* object, float x, float y, float z, LayerRecord* layer, int32_t step,
                                  bool useDesignDefaults);

// A regular polygon (kind 4) of `sides` corners about the centre, appended to the layer: the
// corner given is its last point, the first lies one step past it. Null without a layer, for
// fewer than one or more sides than an outline holds, or when memory runs out.
ObjectRecord* CreateMultigonObject(float centreU, float centreV, float cornerU, float cornerV, LayerRecord* layer,
                                   int32_t sides, bool useDesignDefaults, float depth);

// View-plane axes of the ellipse's points.
inline constexpr int32_t kAxisFront = 1;  // (u, v, w) as (x, y, z)
inline constexpr int32_t kAxisPlan = 2;   // as (x, z, y)
inline constexpr int32_t kAxisSide = 3;   // as (z, y, x)

// An elliptic arc (kind 5, open, neutral look) filling the rectangle with corners (ua, va) and
// (ub, vb), from `start` through `sweep` degrees, sampled in equal steps of at most `largestStep`
// degrees: its points (kind 5, with curve handles) run from the end angle back to the start.
// The object belongs to no floor; the caller frees it. A sweep of 0 gives an object without
// points. Null without an active design with settings, for a rectangle of one point, a largest
// step that is not a positive number, an angle that is not finite, or when memory runs out. The
// design's view orientation is the same afterwards on every path.
ObjectRecord* CreateEllipseObject(float ua, float va, float ub, float vb, float start, float sweep, float depth,
                                  int32_t axisMode, float largestStep);

// Dimension objects, appended to the layer with the design's current plan, in the dimension
// look: the settings' default pen colour, width 1, pen style 6, fill style 0, and as fill the
// design's dimension colour (kind 143) or the settings' default fill colour (the others). Each is
// null without a layer or an active design with settings, when its first two points are equal,
// or when memory runs out.
//
// Aligned (kind 143), in the view plane: B, then B and A moved perpendicular to AB towards the
// cursor by the cursor's distance from the line, then A; mapped onto the model axes by the
// design's view orientation.
ObjectRecord* CreateOffsetDimensionObjectKind143(float au, float av, float bu, float bv, float cursorU,
                                                 float cursorV, LayerRecord* layer);
// Along one plan axis: with `alongZ` kind 141, its line at x = lineX; else kind 142, its line at
// z = lineZ.
ObjectRecord* CreateOffsetDimensionObjectKind141(float ax, float az, float bx, float bz, float lineX, float lineZ,
                                                 LayerRecord* layer, bool alongZ);
// Kind 104 (sub-kind 104) through two plan points.
ObjectRecord* CreateDiameterDimensionObject(float ax, float az, float bx, float bz, LayerRecord* layer);
// Kind 108 (sub-kind 108) through three plan points.
ObjectRecord* CreateLeaderObject(float ax, float az, float bx, float bz, float cx, float cz, LayerRecord* layer);
// Kind 103 through four plan points.
ObjectRecord* CreateDimensionObjectKind103(float ax, float az, float bx, float bz, float cx, float cz, float dx,
                                           float dz, LayerRecord* layer);
