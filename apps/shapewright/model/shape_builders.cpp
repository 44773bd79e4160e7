/*
 * Turns coordinates into model objects: each builder makes an empty object, appends its points in
 * list order, records the number of point rows and measures the result. Apart from the arc
 * outline, which belongs to no layer, the new object is also linked into a layer. The closed and
 * open path builders share one routine that adds mapping and row values after the points are in
 * place. The click-by-click builders keep no state here: the caller hands the same object back at
 * each step. The grid patch alone takes its settings, layer and draw plane from the active design.
 */
#include "apps/shapewright/model/shape_builders.h"

#include <algorithm>
#include <cmath>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/model/smoothing.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/geometry.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The defaults serve two cases: LookOf without settings, and the arc outline, which never reads
// settings.
struct ObjectLook {
  ModelRGB16 colour{65535, 65535, 65535}, fill{0, 0, 0};
  float lineWidth = 1.0f;
  int16_t penStyle = 6;
};

ObjectLook LookOf(const ModelSettings* s) {
  ObjectLook look;
  if (!s) return look;
  // The colour is stored as three consecutive 16-bit channels, so green and blue lie 2 and 4 bytes
  // past the field.
  const ModelRGB16 c{s->Get<uint16_t>(ModelField::kFillColour), s->Get<uint16_t>(ModelField::kFillColour + 2),
                     s->Get<uint16_t>(ModelField::kFillColour + 4)};
  look.colour = look.fill = c;
  look.lineWidth = static_cast<float>(s->I16(ModelField::kLineWidth));
  look.penStyle = s->I16(ModelField::kPenStyle);
  return look;
}

// The layer is only passed to the new object here; linking it in is a separate
// AppendObjectToModelLayer call, which the arc outline leaves out.
ModelObject* NewShape(int16_t kind, uint8_t closed, const ObjectLook& look, ModelLayer* layer) {
  const ModelViewRect empty;
  return NewModelObject(kind, closed, 1, &look.colour, &look.fill, look.lineWidth, look.penStyle, 0, &empty, nullptr,
                        nullptr, nullptr, layer, nullptr);
}

// Points arrive selected and in array order. A point that cannot be created is skipped, so the
// object may end up with fewer than count.
void AppendRow(ModelObject* o, const ModelTriple* positions, const ModelTriple* in, const ModelTriple* out,
               int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 1, 0, in[i], positions[i], out[i], nullptr, o))
      AppendModelPoint(p, o);
}

// Both bounds are reset first, so that a repeated call, as in the point-by-point builders,
// measures the present points and not the earlier extents as well.
void ComputeExtents(ModelObject* o) {
  o->viewRect = ModelViewRect{};
  AddObjectToViewBounds(o, false, &o->viewRect, false);
  o->box3d = ModelBox3D{};
  AddObjectToBounds3D(o, false, &o->box3d, false);
}

}  // namespace

ModelObject* BuildObjectFromPoints(const ModelTriple* positions1, const ModelTriple* positions2,
                                   const ModelTriple* inHandles1, const ModelTriple* outHandles1,
                                   const ModelTriple* inHandles2, const ModelTriple* outHandles2, int32_t count,
                                   ModelLayer* layer, const ModelSettings* settings, int16_t kind, uint8_t closed) {
  // Only the first row's arrays are required. A count of zero is accepted and gives an object
  // without points.
  if (!layer || !positions1 || !inHandles1 || !outHandles1 || count < 0) return nullptr;
  ModelObject* o = NewShape(kind, closed, LookOf(settings), layer);
  if (!o) return nullptr;
  AppendRow(o, positions1, inHandles1, outHandles1, count);
  // The second row needs all three of its arrays; with one missing, the object silently has a
  // single row. The count is per row, so a prism on a four-point base has 8 points.
  const bool second = positions2 && inHandles2 && outHandles2;
  if (second) AppendRow(o, positions2, inHandles2, outHandles2, count);
  AppendObjectToModelLayer(o, layer);
  o->rows = second ? 2 : 1;
  ComputeExtents(o);
  if (closed && o->rows > 1) SetFacingFromFirstPoints(o, 1);
  return o;
}

namespace {
// A path, then its facing (closed paths only), mapping and row values.
ModelObject* BuildPath(const ModelTriple* positions1, const ModelTriple* positions2, const ModelTriple* inHandles1,
                       const ModelTriple* outHandles1, const ModelTriple* inHandles2, const ModelTriple* outHandles2,
                       int32_t count, ModelLayer* layer, const ModelSettings* settings, bool closed) {
  ModelObject* o = BuildObjectFromPoints(positions1, positions2, inHandles1, outHandles1, inHandles2, outHandles2,
                                         count, layer, settings,
                                         closed ? ModelObjectKind::ClosedPath : ModelObjectKind::OpenPath, closed);
  if (!o) return nullptr;
  if (closed) UpdateObjectFacing(o);
  UpdateObjectTextureMapping(o, true);
  AssignModelRowValues(o);
  return o;
}
}  // namespace

ModelObject* BuildClosedPath(const ModelTriple* positions1, const ModelTriple* positions2,
                             const ModelTriple* inHandles1, const ModelTriple* outHandles1,
                             const ModelTriple* inHandles2, const ModelTriple* outHandles2, int32_t count,
                             ModelLayer* layer, const ModelSettings* settings) {
  return BuildPath(positions1, positions2, inHandles1, outHandles1, inHandles2, outHandles2, count, layer, settings,
                   true);
}

ModelObject* BuildOpenPath(const ModelTriple* positions1, const ModelTriple* positions2,
                           const ModelTriple* inHandles1, const ModelTriple* outHandles1,
                           const ModelTriple* inHandles2, const ModelTriple* outHandles2, int32_t count,
                           ModelLayer* layer, const ModelSettings* settings) {
  return BuildPath(positions1, positions2, inHandles1, outHandles1, inHandles2, outHandles2, count, layer, settings,
                   false);
}

ModelObject* BuildRegularPolygon(float cx, float cy, float px, float py, ModelLayer* layer, int32_t sides,
                                 const ModelSettings* settings, float depth) {
  if (!layer) return nullptr;
  // A count typed as 0 or less would divide by zero and allocate nothing sensible: a polygon has
  // at least three sides.
  sides = std::max<int32_t>(3, sides);
  ModelObject* o = NewShape(ModelObjectKind::RegularPolygon, 1, LookOf(settings), layer);
  if (!o) return nullptr;
  float r = 0;
  // The angle of the given point is the starting direction and its distance the radius. Corners
  // begin one step past it: a hexagon about the origin through (10, 0) starts at (5, -8.66) and
  // closes on (10, 0).
  const float a0 = PolarFromPoints(cx, cy, px, py, &r);
  const float step = 2 * kPi / static_cast<float>(sides);
  for (int32_t i = 0; i < sides; ++i) {
    float dx = 0, dy = 0;
    OffsetByPolar(a0 + static_cast<float>(i + 1) * step, r, &dx, &dy);
    // The last point is the one passed in, not the sum of the steps' rounding.
    const float at[3] = {i + 1 == sides ? px : cx + dx, i + 1 == sides ? py : cy + dy, depth};
    if (ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 1, 0, nullptr, at, nullptr, nullptr, o))
      AppendModelPoint(p, o);
  }
  AppendObjectToModelLayer(o, layer);
  // This is the rounded square around the circle, in the order top, left, bottom, right, not the
  // tighter box of the corners. A triangle about the origin through (10, 0) reaches only x = -5,
  // yet its left edge is -10.
  o->viewRect = ModelViewRect{std::round(cy - r), std::round(cx - r), std::round(cy + r), std::round(cx + r)};
  return o;
}

ModelObject* BuildArcOutline(float left, float top, float right, float bottom, float startAngle, float sweepAngle,
                             float depth, int16_t plane) {
  // Rounding comes before the empty test, so a tiny rectangle can collapse to nothing. One that is
  // flat in a single direction passes, and the ratios below then divide by its longer side, which
  // is not zero.
  left = std::round(left), top = std::round(top), right = std::round(right), bottom = std::round(bottom);
  if (left == right && top == bottom) return nullptr;
  const float l = std::min(left, right), r_ = std::max(left, right), t = std::min(top, bottom),
              b = std::max(top, bottom);
  const float cx = l + (r_ - l) / 2, cy = t + (b - t) / 2;
  const float width = r_ - l, height = b - t;
  const float r = std::max(width / 2, height / 2);
  // One segment for each started 90 degrees: a sweep of 100 gives two segments of 50 and so three
  // points. The minimum of 1 keeps the division below valid for a zero sweep.
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepAngle) / 90.0f)));
  const float step = sweepAngle / static_cast<float>(n);
  ObjectLook look;
  ModelObject* o = NewShape(ModelObjectKind::Arc, 0, look, nullptr);
  if (!o) return nullptr;
  // This rectangle remains only for a zero sweep; otherwise ComputeExtents replaces it at the end.
  o->viewRect = ModelViewRect{t, l, b, r_};
  if (sweepAngle == 0) return o;
  // The ellipse is the circle scaled on its shorter axis.
  const float sx = height < width ? 1.0f : width / height, sy = height < width ? height / width : 1.0f;
  const float stepRad = step * kPi / 180.0f;
  // Three times the usual Bezier control distance of 4/3 r tan(step / 4), so the handles are full
  // tangent vectors: 16.57 for a quarter of a circle of radius 10.
  const float length = 4 * r * std::tan(std::fabs(stepRad) / 4);
  // A positive sweep walks the angles downward and a negative one upward, so the tangent flips
  // with the sign.
  const float sign = step < 0 ? -1.0f : 1.0f;
  for (int i = 0; i <= n; ++i) {
    const float a = (startAngle + sweepAngle - static_cast<float>(i) * step) * kPi / 180.0f;
    // Toward the next point of the list, whose angle is one step less.
    float pos[3] = {cx + r * std::cos(a) * sx, cy - r * std::sin(a) * sy, depth};
    float tangent[3] = {sign * length * std::sin(a) * sx, sign * length * std::cos(a) * sy, 0};
    // The swap moves the depth onto the axis the plane does not draw on: (0, -10, 3) becomes (0,
    // 3, -10) on the floor and (3, -10, 0) on the side. The tangents must turn along with the
    // positions.
    if (plane == 2) std::swap(pos[1], pos[2]), std::swap(tangent[1], tangent[2]);
    else if (plane == 3) std::swap(pos[0], pos[2]), std::swap(tangent[0], tangent[2]);
    if (ModelPoint* p = NewModelPoint(ModelPointKind::ArcPoint, 1, 0, tangent, pos, tangent, nullptr, o))
      AppendModelPoint(p, o);
  }
  o->rows = 1;
  ComputeExtents(o);
  return o;
}

namespace {
ModelPoint* AppendPlainPoint(ModelObject* o, float x, float y, float z, uint8_t selected) {
  const float at[3] = {x, y, z};
  ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, selected, 0, nullptr, at, nullptr, nullptr, o);
  if (p) AppendModelPoint(p, o);
  return p;
}

// The swap is its own inverse, so a second call restores the object. The handles are swapped too,
// to stay in the same frame as their points.
void SwapXZ(ModelObject* o) {
  for (ModelPoint* p = o->firstPoint; p; p = p->next)
    for (float* t : {p->inHandle, p->position, p->outHandle}) std::swap(t[0], t[2]);
}
}  // namespace

ModelObject* BuildPolylineStep(ModelObject* object, float x, float y, float z, ModelLayer* layer, int16_t step,
                               const ModelSettings* settings) {
  if (!layer) return nullptr;
  // Step 1 ignores any object passed in and returns a new one, which the caller must hand to the
  // later steps.
  if (step == 1) {
    ModelObject* o = NewShape(ModelObjectKind::OpenPath, 0, LookOf(settings), layer);
    if (!o) return nullptr;
    AppendPlainPoint(o, x, y, z, 0);
    AppendObjectToModelLayer(o, layer);
    o->rows = 1;
    return o;
  }
  if (!object) return nullptr;
  if (step == 2) {
    AppendPlainPoint(object, x, y, z, 0);
    ComputeExtents(object);
    object->rows = 1;
  } else if (step == 3) {
    // Finishing adds no point and ignores the coordinates; it measures the path and selects the
    // points, which were unselected while drawing. Any other step number returns the object
    // unchanged.
    ComputeExtents(object);
    SetObjectSelection(object, 1);
  }
  return object;
}

ModelObject* BuildCurveStep(ModelObject* object, float x, float y, float z, ModelLayer* layer, int16_t step,
                            const ModelSettings* settings, int16_t plane) {
  ModelObject* o = BuildPolylineStep(object, x, y, z, layer, step, settings);
  if (!o || step != 3) return o;
  // The smoothing works in the front and floor planes' frames: a side-plane curve is smoothed
  // with x and z swapped and swapped back.
  if (plane == 3) SwapXZ(o);
  SmoothModelObject(o);
  if (plane == 3) SwapXZ(o);
  // Step 3 measured the path before smoothing changed its handles, so the extents are taken again,
  // and only after x and z are back in place.
  ComputeExtents(o);
  o->rows = 1;
  return o;
}

ModelObject* BuildGridPatchObject(int32_t columns, int32_t rows, float cellWidth, float cellHeight) {
  ModelDocument* doc = ActiveModel;
  if (!doc || !doc->settings || !doc->activeLayer) return nullptr;
  // A count from a dialog: a patch of no cells or of millions of points is refused.
  if (columns < 1 || rows < 1 || columns > 1000 || rows > 1000) return nullptr;
  const ModelSettings* s = doc->settings;
  const float w = ModelDesignToPoints(cellWidth, s), h = ModelDesignToPoints(cellHeight, s);
  // Checked before anything is created, so a size that converts to infinity or NaN leaves no
  // object behind.
  if (!std::isfinite(w) || !std::isfinite(h)) return nullptr;
  ModelObject* o = NewShape(ModelObjectKind::OpenPath, 0, LookOf(s), doc->activeLayer);
  if (!o) return nullptr;
  // Half the total size on each side of zero: 2 columns of width w run from -w to w, and 1 row of
  // height h from -h/2 to h/2.
  const float uStart = -(static_cast<float>(columns) * w / 2), vStart = -(static_cast<float>(rows) * h / 2);
  const int16_t plane = s->I16(ModelField::kDrawPlane);
  // Both loops include their upper bound, since a line of n cells has n + 1 points: 2 by 1 cells
  // make 6. Points go in row by row, matching the row count set below.
  for (int32_t j = 0; j <= rows; ++j)
    for (int32_t i = 0; i <= columns; ++i) {
      const float u = uStart + static_cast<float>(i) * w, v = vStart + static_cast<float>(j) * h;
      // On the side plane the columns run along z and the rows along y. Any plane value other than
      // 1 or 3 is laid out on the floor.
      if (plane == 1) AppendPlainPoint(o, u, v, 0, 1);
      else if (plane == 3) AppendPlainPoint(o, 0, v, u, 1);
      else AppendPlainPoint(o, u, 0, v, 1);
    }
  AppendObjectToModelLayer(o, doc->activeLayer);
  // The limit of 1000 cells keeps this at 1001 or less, well within 16 bits.
  o->rows = static_cast<int16_t>(rows + 1);
  ComputeExtents(o);
  UpdateObjectFacing(o);
  UpdateObjectTextureMapping(o, true);
  AssignModelRowValues(o);
  return o;
}
