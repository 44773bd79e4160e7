/*
 * Builds polylines, regular polygons, ellipse arcs and dimension objects directly from a few given
 * points. Apart from the step-by-step polyline, the routines compute their points, create a record
 * through CreateShape and add the points one at a time, freeing the record if a point cannot be
 * made. The dimension routines differ in their point lists and share MakeDimension, which needs
 * active settings and appends the result to the layer. The ellipse is the exception: it gets no
 * layer and is returned unlinked. Objects that do join a layer do so after their required points
 * exist.
 */
#include "core/kinds/shape_factory.h"

#include "core/records/design.h"
#include "core/geometry/flip.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A straight point of kind `kind` at the position, appended to the object; false when it
// cannot be made.
bool AddPoint(ObjectRecord* o, int16_t kind, uint8_t selected, float x, float y, float z,
              const float* inHandle = nullptr, const float* outHandle = nullptr) {
  const float position[3] = {x, y, z};
  OutlinePoint* p = CreateOutlinePoint(kind, selected, 0, inHandle, position, outHandle, nullptr, o);
  if (!p) return false;
  if (AppendOutlinePoint(p, o) < 0) {
    FreeUnlinkedPoint(p);
    return false;
  }
  return true;
}

// Creates the record without linking it into any list; the layer is passed on as a field of the
// record, and callers append it themselves. A missing rectangle is replaced by zeros.
ObjectRecord* CreateShape(int16_t kind, bool closed, const ObjectLook& look, const float* rect, LayerRecord* layer) {
  const float noRect[4] = {0, 0, 0, 0};
  return CreateObject(kind, closed ? 1 : 0, 1, &look.pen, &look.fill, look.width, look.penStyle, look.fillStyle,
                      rect ? rect : noRect, nullptr, nullptr, nullptr, layer, nullptr);
}

// Maps view-plane points onto the model axes by the view orientation (1 front, 2 plan, 3 side).
void MapViewPlane(ObjectRecord* o, int32_t orientation) {
  // Orientation 1 matches neither test, so the points stay as (u, v, 0).
  if (orientation == 2) SwapPointYZ(o);
  if (orientation == 3) SwapPointXZ(o);
}

// For a view-plane dimension the z member carries v, the second view coordinate.
struct PlanPoint {
  float x, z;
};

// A dimension of the kind through the points, appended to the layer: plan points (x, 0, z), or
// with `inViewPlane` (u, v, 0) mapped by the view orientation.
ObjectRecord* MakeDimension(int16_t kind, int32_t subtype, LayerRecord* layer, std::initializer_list<PlanPoint> points,
                            bool inViewPlane) {
  DesignSettings* s = ActiveSettings();
  if (!layer || !s) return nullptr;
  // Pen and fill colours come from the design, but width, pen style and fill style are fixed, so
  // the design's line defaults do not affect dimensions.
  const ObjectLook look{s->ForegroundColor, kind == 143 ? s->dimensionColour : s->fillColour, 1.0f, 6, 0};
  ObjectRecord* o = CreateShape(kind, false, look, nullptr, layer);
  if (!o) return nullptr;
  // Zero means that the caller asks for no subtype, and the value given at creation stays.
  if (subtype) o->subtype = subtype;
  o->planCategories = static_cast<int32_t>(s->currentPlan);
  for (const PlanPoint& p : points) {
    const bool made = inViewPlane ? AddPoint(o, 1, 1, p.x, p.z, 0.0f) : AddPoint(o, 1, 1, p.x, 0.0f, p.z);
    if (!made) {
      FreeObject(o);
      return nullptr;
    }
  }
  AppendObjectToLayer(o, layer);
  // The mapping comes before the extents, which would otherwise describe the unmapped points.
  if (inViewPlane) MapViewPlane(o, s->viewOrientation);
  RecomputeObjectExtents(o);
  return o;
}

// Sets the design's view orientation for the length of a scope and puts the old one back.
bool Degenerate(float ax, float az, float bx, float bz) { return ax == bx && az == bz; }

// Remembers the orientation on construction and restores it in the destructor, so each return path
// of the enclosing function is covered. The settings must outlive the scope. Copying is disabled
// because a second copy would restore the value once more, at a time of its own.
class OrientationScope {
 public:
  OrientationScope(DesignSettings* s, int16_t orientation) : settings_(s), saved_(s->viewOrientation) {
    s->viewOrientation = orientation;
  }
  ~OrientationScope() { settings_->viewOrientation = saved_; }
  OrientationScope(const OrientationScope&) = delete;
  OrientationScope& operator=(const OrientationScope&) = delete;

 private:
  DesignSettings* settings_;
  int16_t saved_;
};

}  // namespace

// The caller drives this in order: step 1 makes and appends an object with one point, step 2 adds
// a point, step 3 finishes. The returned object has to be handed back in for steps 2 and 3. A
// layer is demanded at each step, though just step 1 uses it, and an unknown step gives null.
ObjectRecord* PolylineBuilderStep(ObjectRecord* object, float x, float y, float z, LayerRecord* layer, int32_t step,
                                  bool useDesignDefaults) {
  if (!layer) return nullptr;
  switch (step) {
    case 1: {
      ObjectRecord* o = CreateShape(ObjectKind::OpenPolyline, false, ChooseObjectLook(useDesignDefaults), nullptr,
                                    layer);
      if (!o) return nullptr;
      if (!AddPoint(o, 1, 0, x, y, z)) {
        FreeObject(o);
        return nullptr;
      }
      AppendObjectToLayer(o, layer);
      o->rows = 1;
      if (DesignSettings* s = ActiveSettings()) o->planCategories = static_cast<int32_t>(s->currentPlan);
      return o;
    }
    case 2:
      if (!object) return nullptr;
      AddPoint(object, 1, 0, x, y, z);
      RecomputeObjectExtents(object);
      object->rows = 1;
      return object;
    case 3:
      if (!object) return nullptr;
      RecomputeObjectExtents(object);
      object->rows = 1;
      // The finishing step ignores the coordinates: it refreshes the extents and selects the
      // object without adding a point.
      SelectPlanObject(object, 1, false);
      return object;
    default:
      return nullptr;
  }
}

ObjectRecord* CreateMultigonObject(float centreU, float centreV, float cornerU, float cornerV, LayerRecord* layer,
                                   int32_t sides, bool useDesignDefaults, float depth) {
  // Each side adds one point, so the point bound limits the sides directly; refusing values below
  // 1 also protects the division further down.
  if (!layer || sides < 1 || sides > kMaxOutlinePoints) return nullptr;
  float radius = 0.0f;
  const float a0 = PolarFromPoints(centreU, centreV, cornerU, cornerV, &radius);
  const double stepAngle = 2.0 * kPi / sides;
  // The v values come first in each pair. Centre (50, 20) with radius 10 gives {10, 40, 30, 60}.
  const float rect[4] = {std::round(centreV - radius), std::round(centreU - radius), std::round(centreV + radius),
                         std::round(centreU + radius)};
  ObjectRecord* o = CreateShape(ObjectKind::Multigon, true, ChooseObjectLook(useDesignDefaults), rect, layer);
  if (!o) return nullptr;
  for (int32_t i = 0; i < sides; ++i) {
    // Starts one step past the given corner and ends a full turn after it. With four sides the
    // points lie at a0 plus 90, 180, 270 and 360 degrees.
    const double a = a0 + (i + 1) * stepAngle;
    if (!AddPoint(o, 1, 1, static_cast<float>(centreU + radius * std::cos(a)),
                  static_cast<float>(centreV - radius * std::sin(a)), depth)) {
      FreeObject(o);
      return nullptr;
    }
  }
  AppendObjectToLayer(o, layer);
  return o;
}

// Builds a circular arc with the larger half-axis as radius, then squeezes the shorter axis about
// the centre. It works in the u, v plane with the orientation set to 1, and exchanges the axes at
// the end for the plan and side modes.
ObjectRecord* CreateEllipseObject(float ua, float va, float ub, float vb, float start, float sweep, float depth,
                                  int32_t axisMode, float largestStep) {
  DesignSettings* s = ActiveSettings();
  if (!s) return nullptr;
  OrientationScope front(s, 1);
  if (ua == ub && va == vb) return nullptr;
  // A step of zero or less would ask for endless points; so would angles that are no numbers.
  if (!(largestStep > 0.0f) || !std::isfinite(largestStep) || !std::isfinite(start) || !std::isfinite(sweep))
    return nullptr;
  const float cu = ua + (ub - ua) / 2.0f;
  const float cv = va + (vb - va) / 2.0f;
  const float width = ub - ua;
  const float height = vb - va;
  const float radius = height < width ? width / 2.0f : height / 2.0f;
  // Enough equal segments are taken that none exceeds largestStep: a sweep of 360 with a step of
  // 100 gives ceil(3.6) = 4 segments of 90 degrees. The absolute value lets a negative sweep work
  // too.
  double segments = std::ceil(std::fabs(static_cast<double>(sweep) / largestStep));
  if (segments < 1.0) segments = 1.0;
  // n segments need n + 1 points, hence the bound less one. Limiting the value while it is still a
  // double also keeps the conversion to int32_t in range.
  if (segments > kMaxOutlinePoints - 1) segments = kMaxOutlinePoints - 1;
  const int32_t n = static_cast<int32_t>(segments);
  const double d = static_cast<double>(sweep) / n;
  const double r = d * kPi / 180.0;
  const float rect[4] = {std::round(va), std::round(ua), std::round(vb), std::round(ub)};
  const ObjectLook look = ChooseObjectLook(false);
  ObjectRecord* o = CreateShape(ObjectKind::Ellipse, false, look, rect, nullptr);
  if (!o) return nullptr;
  // A sweep of zero is no failure: the object comes back with its rectangle but without points.
  if (sweep == 0.0f) return o;
  float sx = 1.0f, sy = 1.0f;
  if (width != height) {
    // For a width of 200 and a height of 100 the radius is 100 and sy is 0.5, so the circle is
    // pressed to half its height.
    if (height < width)
      sy = height / width;
    else
      sx = width / height;
  }
  // Three times the familiar cubic Bezier control distance 4/3 * radius * tan(angle / 4), which is
  // the length of the curve's end derivative. A 90 degree segment of radius 100 gives about 165.7.
  const double handleLength = 4.0 * radius * std::tan(r / 4.0);
  for (int32_t k = 0; k <= n; ++k) {
    // Runs backwards from start + sweep to start. With start 0 and four segments of 90 the angles
    // are 360, 270, 180, 90 and 0, so a full turn ends where it began.
    const double a = (start + sweep - k * d) * kPi / 180.0;
    // (sin a, cos a) is the tangent in the direction of travel, because v decreases with the sine
    // and the angle runs backwards. Using the same vector for both handles keeps the curve smooth
    // through the point.
    const float handle[3] = {static_cast<float>(handleLength * std::sin(a)),
                             static_cast<float>(handleLength * std::cos(a)), 0.0f};
    if (!AddPoint(o, 5, 1, static_cast<float>(cu + radius * std::cos(a)), static_cast<float>(cv - radius * std::sin(a)),
                  depth, handle, handle)) {
      FreeObject(o);
      return nullptr;
    }
  }
  // Scaling has to precede the axis exchange below, since the factors belong to u and v in the
  // first two coordinates.
  if (sx != 1.0f || sy != 1.0f) {
    TransformParams t{};
    t.scale[0] = sx;
    t.scale[1] = sy;
    t.scale[2] = 1.0f;
    t.centre[0] = cu;
    t.centre[1] = cv;
    ResizeObjectOutline(o, &t);
  }
  if (axisMode == kAxisPlan) SwapPointYZ(o);
  if (axisMode == kAxisSide) SwapPointXZ(o);
  RecomputeObjectExtents(o);
  return o;
}

ObjectRecord* CreateOffsetDimensionObjectKind143(float au, float av, float bu, float bv, float cursorU,
                                                 float cursorV, LayerRecord* layer) {
  if (Degenerate(au, av, bu, bv)) return nullptr;
  float length = 0.0f;
  const float e = PolarFromPoints(au, av, bu, bv, &length);
  // Of the two perpendiculars, the one whose point 100 from A lies nearer the cursor.
  const float directions[2] = {e + static_cast<float>(kPi / 2), e - static_cast<float>(kPi / 2)};
  float reach[2];
  for (int i = 0; i < 2; ++i) {
    float du, dv;
    OffsetByPolar(directions[i], 100.0f, &du, &dv);
    reach[i] = Distance2D(au + du, av + dv, cursorU, cursorV);
  }
  // On a tie, with the cursor on the line through A and B, the second perpendicular is taken.
  const float direction = reach[0] < reach[1] ? directions[0] : directions[1];
  float footU, footV;
  ProjectPointOnLine(au, av, bu, bv, cursorU, cursorV, &footU, &footV);
  float du, dv;
  // The cursor's distance from the line becomes the offset. For A (0, 0), B (100, 0) and cursor
  // (30, 40) the foot is (30, 0) and the offset 40, so the dimension line runs from (100, 40) to
  // (0, 40).
  OffsetByPolar(direction, Distance2D(cursorU, cursorV, footU, footV), &du, &dv);
  return MakeDimension(143, 0, layer, {{bu, bv}, {bu + du, bv + dv}, {au + du, av + dv}, {au, av}}, true);
}

ObjectRecord* CreateOffsetDimensionObjectKind141(float ax, float az, float bx, float bz, float lineX, float lineZ,
                                                 LayerRecord* layer, bool alongZ) {
  if (Degenerate(ax, az, bx, bz)) return nullptr;
  // The dimension line stands at x = lineX and lineZ is ignored. A (0, 0), B (50, 100) and lineX
  // 80 give (50, 100), (80, 100), (80, 0), (0, 0).
  if (alongZ) return MakeDimension(141, 0, layer, {{bx, bz}, {lineX, bz}, {lineX, az}, {ax, az}}, false);
  // Here lineX is ignored: the same A and B with lineZ 130 give (50, 100), (50, 130), (0, 130),
  // (0, 0).
  return MakeDimension(142, 0, layer, {{bx, bz}, {bx, lineZ}, {ax, lineZ}, {ax, az}}, false);
}

ObjectRecord* CreateDiameterDimensionObject(float ax, float az, float bx, float bz, LayerRecord* layer) {
  if (Degenerate(ax, az, bx, bz)) return nullptr;
  return MakeDimension(104, 104, layer, {{ax, az}, {bx, bz}}, false);
}

ObjectRecord* CreateLeaderObject(float ax, float az, float bx, float bz, float cx, float cz, LayerRecord* layer) {
  // The first two points must differ; the third is not compared and may coincide with either.
  if (Degenerate(ax, az, bx, bz)) return nullptr;
  return MakeDimension(108, 108, layer, {{ax, az}, {bx, bz}, {cx, cz}}, false);
}

ObjectRecord* CreateDimensionObjectKind103(float ax, float az, float bx, float bz, float cx, float cz, float dx,
                                           float dz, LayerRecord* layer) {
  if (Degenerate(ax, az, bx, bz)) return nullptr;
  // The four points are stored in the order given, with none derived, and the subtype is left as
  // created.
  return MakeDimension(103, 0, layer, {{ax, az}, {bx, bz}, {cx, cz}, {dx, dz}}, false);
}
