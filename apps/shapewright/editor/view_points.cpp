/*
 * Works backwards from a view position to a model point: a depth is found on a plane, then
 * perspective, view transform and zoom are undone in that order. GetCursorModelPoint builds on
 * this conversion and pulls the result to the working area, while ClampDragPoint limits a dragged
 * point along the draw plane's two axes. Everything reads the active model's settings, and the
 * conversion also needs ViewTransform to match the view on screen.
 */
#include "apps/shapewright/editor/view_points.h"

#include <algorithm>
#include <cmath>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/plan_zoom.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "services/input_polling.h"
#include "platform/ui/ui.h"

uint32_t DragModifierFlags = 0;
ModelToolHitRecord ModelHit;

namespace {


// Six floats in a row, minima then maxima, each group in the order y, x, z. AreaMin and AreaMax
// turn this into the usual x, y, z axis numbers.
float Area(const ModelSettings* s, int i) { return s->F(ModelField::kWorkingArea + 4 * i); }
// The working area's bounds by axis (0 x, 1 y, 2 z).
float AreaMin(const ModelSettings* s, int axis) { return Area(s, axis == 0 ? 1 : axis == 1 ? 0 : 2); }
float AreaMax(const ModelSettings* s, int axis) { return Area(s, axis == 0 ? 4 : axis == 1 ? 3 : 5); }

// The draw plane's two axes: front x and y, floor x and z, side z and y (the floor for any other).
void PlaneAxes(const ModelSettings* s, int* u, int* v) {
  switch (s->I16(ModelField::kDrawPlane)) {
    case 1: *u = 0, *v = 1; break;
    case 3: *u = 2, *v = 1; break;
    default: *u = 0, *v = 2; break;
  }
}

// A coordinate to the nearer multiple of the step; a tie goes to the lower one.
float SnapTo(float c, float step) {
  // floor, unlike a cast, also rounds down below zero: -7 with step 5 gives low -10, and as -5 is
  // nearer, the result is -5. The step must be above 0, which SnapModelPointToGrid checks.
  const float f = std::floor(c / step);
  const float low = f * step;
  return (c - low) > (low + step - c) ? low + step : low;
}

}  // namespace

void ConvertViewPointToModel(int32_t viewX, int32_t viewY, float* x, float* y, float* z, uint8_t snap,
                             const ModelToolHitRecord* hit, uint8_t undoZoom) {
  const ModelSettings* s = ActiveModelSettings();
  // On this return the caller's values stay untouched, so callers should set them beforehand.
  if (!s || !x || !y || !z) return;
  const ViewTransformState& v = ViewTransform;
  // The incoming *z is used as the depth only when an object was hit and the draw plane is none of
  // 1 to 3; otherwise a computed depth replaces it.
  float px = static_cast<float>(viewX), py = static_cast<float>(viewY), depth = *z;
  if (hit && hit->hitObject) {
    const int16_t plane = s->I16(ModelField::kDrawPlane);
    if (plane >= 1 && plane <= 3) {
      // The plane through the hit point parallel to the draw plane.
      const float across = plane == 1 ? hit->hitPosition[2] : plane == 2 ? hit->hitPosition[1] : hit->hitPosition[0];
      float equation[4];
      DrawPlaneEquationAt(across, equation);
      depth = PlaneHeightAt(px, py, equation[0], equation[1], equation[2], equation[3]);
    }
  } else {
    depth = PlaneHeightAt(px, py, v.viewPlane[0], v.viewPlane[1], v.viewPlane[2], v.viewPlane[3]);
  }
  // The depth has to be known first, because both this step and the rotation after it work on all
  // three coordinates.
  if (v.perspective) ApplyPerspectiveScale(&px, &py, &depth, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  ViewToWorld(&px, &py, &depth, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
              v.origin[2]);
  // Comes before the snap, since the grid steps are in model units.
  if (undoZoom) px = ScaleFromScreen(px), py = ScaleFromScreen(py), depth = ScaleFromScreen(depth);
  if (snap && CurrentModelTool != kNoModelTool && CurrentModelTool != kRotateModelTool &&
      s->U8(ModelField::kSnapToGrid))
    SnapModelPointToGrid(s, &px, &py, &depth);
  *x = px, *y = py, *z = depth;
}

bool SnapModelPointToGrid(const ModelSettings* s, float* x, float* y, float* z) {
  if (!s || !x || !y || !z) return false;
  const float stepU = ModelDesignToPoints(s->F(ModelField::kSnapSpacing), s);
  const float stepV = ModelDesignToPoints(s->F(ModelField::kSnapSpacing + 4), s);
  // Written as "not above 0" so that NaN is refused too. A step of 0 would make SnapTo divide by
  // zero.
  if (!(stepU > 0.0f) || !(stepV > 0.0f) || !std::isfinite(stepU) || !std::isfinite(stepV)) return false;
  // The coordinate across the plane is left alone. For plane 3 the first spacing goes to z and the
  // second to y; for any other plane nothing moves, yet the result is still true.
  switch (s->I16(ModelField::kDrawPlane)) {
    case 1: *x = SnapTo(*x, stepU), *y = SnapTo(*y, stepV); break;
    case 2: *x = SnapTo(*x, stepU), *z = SnapTo(*z, stepV); break;
    case 3: *z = SnapTo(*z, stepU), *y = SnapTo(*y, stepV); break;
    default: break;
  }
  return true;
}

void GetDrawPlaneAxes(const ModelSettings* s, int* first, int* second) {
  int u = 0, v = 2;
  if (s) PlaneAxes(s, &u, &v);
  if (first) *first = u;
  if (second) *second = v;
}
float WorkingAreaMin(const ModelSettings* s, int axis) { return s ? AreaMin(s, axis) : 0; }
float WorkingAreaMax(const ModelSettings* s, int axis) { return s ? AreaMax(s, axis) : 0; }

void ClampDragPoint(const float anchor[3], float point[3]) {
  const ModelSettings* s = ActiveModelSettings();
  if (!s || !anchor || !point) return;
  int u, v;
  PlaneAxes(s, &u, &v);
  if (s->U8(ModelCommandField::kGridConstraint)) {
    // Clamped to the area first, so the grid test below sees the limited point.
    for (int axis : {u, v}) point[axis] = std::clamp(point[axis], AreaMin(s, axis), AreaMax(s, axis));
    // A shown grid plane stops the drag: the side grid for x, the floor grid for y, the front grid
    // for z (compared as whole numbers).
    const int shown[3] = {s->U8(ModelCommandField::kPlaneLimits + 2), s->U8(ModelCommandField::kPlaneLimits),
                          s->U8(ModelCommandField::kPlaneLimits + 1)};
    const float grid[3] = {s->F(kDrawPlaneOriginX), s->F(kDrawPlaneOriginY), s->F(kDrawPlaneOriginZ)};
    for (int axis : {u, v}) {
      if (!shown[axis]) continue;
      const long a = static_cast<long>(anchor[axis]), g = static_cast<long>(grid[axis]),
                 p = static_cast<long>(point[axis]);
      // Acts only when the grid lies strictly between anchor and point: anchor 10, grid 0 and
      // point -5 give 0. An anchor on the grid itself may be dragged to either side.
      if ((a > g && g > p) || (a < g && g < p)) point[axis] = grid[axis];
    }
  } else {
    // Without the constraint a point may go out to three times the area's bounds. On y the upper
    // limit mirrors the lower one: a minimum of -100 allows -300 to 300. std::clamp needs low not
    // above high, so this relies on a y minimum that is not positive.
    const float limits[3][2] = {{3 * AreaMin(s, 0), 3 * AreaMax(s, 0)},
                                {3 * AreaMin(s, 1), -3 * AreaMin(s, 1)},
                                {3 * AreaMin(s, 2), 3 * AreaMax(s, 2)}};
    for (int axis : {u, v}) point[axis] = std::clamp(point[axis], limits[axis][0], limits[axis][1]);
  }
}

int SampleShiftKey() {
  // Drags sample the key as it is now: their loops take no key messages that would update the
  // queue's key state.
  const bool down = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
  if (down) DragModifierFlags |= kShiftHeld;
  else DragModifierFlags &= ~kShiftHeld;
  return down ? 1 : 0;
}

bool IsInsideWorkArea(float x, float y, float z) {
  const ModelSettings* s = ActiveModelSettings();
  if (!s) return false;
  // The upper limit for y is 0.1 and not the area's own maximum, so a point on the floor at 0
  // passes in spite of small rounding errors.
  return AreaMin(s, 0) <= x && x <= AreaMax(s, 0) && AreaMin(s, 2) <= z && z <= AreaMax(s, 2) && AreaMin(s, 1) <= y &&
         y <= 0.1f;
}

void GetCursorModelPoint(float* x, float* y, float* z) {
  const ModelSettings* s = ActiveModelSettings();
  if (!s || !x || !y || !z) return;
  POINT cursor{};
  GetWindowCursorPosition(CurrentModelView, &cursor);
  // Without a hit record the depth comes from the view plane. There is no snap, and the zoom is
  // undone.
  ConvertViewPointToModel(cursor.x, cursor.y, x, y, z, 0, nullptr, 1);
  if (IsInsideWorkArea(*x, *y, *z)) return;
  constexpr float kMargin = 2.0f;
  // Reached only when some coordinate is outside. The others are then also pulled to a bound if
  // within 2 of it: with a minimum of 0, 1.5 becomes 0.
  const auto keep = [&](float* c, int axis) {
    if (*c < AreaMin(s, axis) + kMargin) *c = AreaMin(s, axis);
    else if (*c > AreaMax(s, axis) - kMargin) *c = AreaMax(s, axis);
  };
  keep(x, 0);
  keep(z, 2);
  if (*y < AreaMin(s, 1) + kMargin) *y = AreaMin(s, 1);
  if (*y > 0.1f) *y = 0.0f;
}

void CentreViewOnSelection() {
  if (!ActiveModel) return;
  ModelBox3D box;
  bool any = false;
  for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (const ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) {
        AddObjectToBounds3D(o, false, &box, false);
        any = true;
      }
  // With nothing selected the origin stays as it is, but the view is still repainted.
  if (any) {
    // The box is stored in the order y, x, z, so x uses entries 1 and 4. An extent of 10 to 30 has
    // its centre at 20, which is then zoomed as RotationOrigin requires.
    RotationOrigin[0] = ScaleToScreen(box.v[1] + (box.v[4] - box.v[1]) / 2);
    RotationOrigin[1] = ScaleToScreen(box.v[0] + (box.v[3] - box.v[0]) / 2);
    RotationOrigin[2] = ScaleToScreen(box.v[2] + (box.v[5] - box.v[2]) / 2);
  }
  InvalidateModelView();
}
