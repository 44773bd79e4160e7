/*
 * Paints a design view and works out the view geometry its tools share. A paint runs from
 * PaintDesignView into PaintDesignScene, which fills ViewTransform from the view angles before
 * anything is drawn, then lays down the background and either the rendered picture or the grids
 * and wire frame; the origin cross and the selection handles go on top. Working area, draw plane
 * and styles come from the active model's settings, and painting and placing stop early without
 * them. The placing functions change RotationOrigin or the view's window origin, which later
 * paints and the scroll bars build on.
 */
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/image_trace.h"

#include <algorithm>
#include <cmath>

#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/design_window.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "apps/shapewright/editor/light_shading.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_view.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"

// Results of the last ClipSegmentToEyePlane call, telling which end was moved: only the start
// gives 1 and 0, only the far end 0 and 1, a segment wholly behind the eye 1 and 1. The next call
// overwrites them.
uint8_t SegmentStartClipped = 0, SegmentClipped = 0;
uint8_t KeepViewOffsets = 0;

namespace {

ModelSettings* Settings() { return ActiveModel ? ActiveModel->settings : nullptr; }

// The working area is six consecutive floats with y before x: 0 to 2 are the least y, x and z, 3
// to 5 the greatest.
float Area(const ModelSettings* s, int i) { return s->F(ModelField::kWorkingArea + 4 * i); }

}  // namespace

// The trigonometry, origin and perspective fields must be stored before the last line, because
// DrawPlaneEquationAt reads them back from ViewTransform. The four result pointers may each be
// null.
void ProjectViewPointToDrawPlane(float tilt, float turn, float* cosTilt, float* sinTilt, float* cosTurn,
                                 float* sinTurn, uint8_t perspective) {
  ViewTransformState& v = ViewTransform;
  v.tiltAngle = tilt;
  v.rotationAngle = turn;
  v.cosTilt = std::cos(tilt * kDegreesToRadians);
  v.sinTilt = std::sin(tilt * kDegreesToRadians);
  v.cosRotation = std::cos(turn * kDegreesToRadians);
  v.sinRotation = std::sin(turn * kDegreesToRadians);
  std::copy(RotationOrigin, RotationOrigin + 3, v.origin);
  v.perspective = perspective;
  v.viewScale = 1.0f;
  const float zoom = ScaleToScreen(1.0f);
  // The plane's corners are multiplied by the same zoom before perspective is applied, so the eye
  // distance has to be scaled with them.
  v.perspectiveDistance = PerspectiveDistance * zoom;
  if (cosTilt) *cosTilt = v.cosTilt;
  if (sinTilt) *sinTilt = v.sinTilt;
  if (cosTurn) *cosTurn = v.cosRotation;
  if (sinTurn) *sinTurn = v.sinRotation;
  DrawPlaneEquationAt(DrawPlaneOrigin(), v.viewPlane);
}

float DrawPlaneOrigin() {
  const ModelSettings* s = Settings();
  if (!s) return 0.0f;
  switch (s->I16(ModelField::kDrawPlane)) {
    case 1: return s->F(kDrawPlaneOriginZ);
    case 3: return s->F(kDrawPlaneOriginX);
    default: return s->F(kDrawPlaneOriginY);
  }
}

// Takes three corners of the working area's rectangle at `across`, carries them through zoom,
// rotation and perspective, and fits the plane through the results. ViewTransform must already
// hold the current view. Without settings `plane` is left as it was, so a caller cannot count on
// it being filled.
void DrawPlaneEquationAt(float across, float plane[4]) {
  const ModelSettings* s = Settings();
  if (!s || !plane) return;
  const ViewTransformState& v = ViewTransform;
  const float zoom = ScaleToScreen(1.0f);
  const float minY = Area(s, 0), minX = Area(s, 1), minZ = Area(s, 2), maxY = Area(s, 3), maxX = Area(s, 4),
              maxZ = Area(s, 5);
  float c[3][3];
  switch (s->I16(ModelField::kDrawPlane)) {
    case 1:
      c[0][0] = minX, c[0][1] = minY, c[0][2] = across;
      c[1][0] = maxX, c[1][1] = minY, c[1][2] = across;
      c[2][0] = maxX, c[2][1] = maxY, c[2][2] = across;
      break;
    case 3:
      c[0][0] = across, c[0][1] = minY, c[0][2] = minZ;
      c[1][0] = across, c[1][1] = minY, c[1][2] = maxZ;
      c[2][0] = across, c[2][1] = maxY, c[2][2] = maxZ;
      break;
    default:  // the floor, also for a plane number a damaged settings block holds
      c[0][0] = minX, c[0][1] = across, c[0][2] = minZ;
      c[1][0] = maxX, c[1][1] = across, c[1][2] = minZ;
      c[2][0] = maxX, c[2][1] = across, c[2][2] = maxZ;
      break;
  }
  for (auto& p : c) {
    for (float& x : p) x *= zoom;
    RotateToView(&p[0], &p[1], &p[2], v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                 v.origin[2]);
    if (v.perspective) ApplyPerspective(&p[0], &p[1], &p[2], v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  }
  PlaneFromPoints(c[0], c[1], c[2], &plane[0], &plane[1], &plane[2], &plane[3]);
}

// An end counts as behind the eye when its z exceeds the eye distance less 1; it is slid along the
// segment to that limit. With a distance of 1000 the limit is 999: ends at z 1499 and 499 give t =
// 500 / 1000 = 0.5, so the first end moves to the midpoint.
void ClipSegmentToEyePlane(float* x1, float* y1, float* z1, float* x2, float* y2, float* z2) {
  if (!x1 || !y1 || !z1 || !x2 || !y2 || !z2) return;
  SegmentStartClipped = SegmentClipped = 0;
  const int view = GetCurrentViewCommandForModeller();
  // In any other view the segment comes back untouched, without the clamp at the end either, and
  // both flags read 0.
  if (view != 0 && view != 5155 && view != 5162 && view != 5179) return;
  const float e = PerspectiveDistance - 1.0f;
  const auto moveTo = [e](float* ax, float* ay, float* az, float bx, float by, float bz) {
    // The moved end lies beyond the limit and the other does not, so the divisor is above zero.
    const float t = (e - bz) / (*az - bz);
    *ax = bx + t * (*ax - bx), *ay = by + t * (*ay - by), *az = bz + t * (*az - bz);
  };
  if (*z1 > e) {
    SegmentStartClipped = 1;
    if (*z2 > e) {
      *x1 = *y1 = *z1 = *x2 = *y2 = *z2 = 0.0f;
      SegmentClipped = 1;
    } else {
      moveTo(x1, y1, z1, *x2, *y2, *z2);
    }
  } else if (*z2 > e) {
    SegmentClipped = 1;
    moveTo(x2, y2, z2, *x1, *y1, *z1);
  }
  for (float* c : {x1, y1, x2, y2}) *c = std::clamp(*c, -32000.0f, 32000.0f);
}

void DrawSelectionOnLayers(ModelLayer* first, const RECT*) {
  for (ModelLayer* l = first; l; l = l->next) {
    if (!l->visible) continue;
    for (ModelObject* o = l->firstObject; o; o = o->next) DrawSelectedObjectHandles(o, 1);
  }
}

void PaintDesignScene(HDC dc, const RECT* rect, int32_t flags) {
  ModelSettings* s = Settings();
  if (!dc || !rect || !s) return;
  LoadLightDirection();
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  if (flags != kPaintKeepBackground) FillViewBackground(dc, rect);
  if (s->I16(ModelField::kRenderStyle) == 1 && !ZoomRestorePending) DrawImageTraceBackground(CurrentModelView, dc);
  // Any view mode but 1 ends here, so no grid is drawn over the rendered picture. The scene is
  // rendered in the 3D render window first and its bitmap then copied into this DC.
  if (s->I16(ModelField::kViewMode) != 1) {
    if (ModellerHasRenderView() && s->I16(ModelField::kRenderStyle) != 1) {
      RenderModelScene(ModelRender.renderWindow, rect, 1);
      DrawViewBitmapInto(dc);
    }
    return;
  }
  PaintDesignGrids(dc, true);
  if (s->I16(ModelField::kRenderStyle) == 1) DrawModelLayers(dc, ActiveModel->firstLayer, rect, kDrawAll);
}

namespace {

void DrawDesignGrids(HDC dc, bool gridColour) {
  const ModelSettings* s = Settings();
  // A null DC is accepted only while GlLineMode is on.
  if ((!dc && !GlLineMode) || !s || !s->U8(ModelField::kGridVisible)) return;
  const float grid[2] = {ModelDesignToPoints(s->F(ModelField::kGridSpacing), s),
                         ModelDesignToPoints(s->F(ModelField::kGridSpacing + 4), s)};
  const float snap[2] = {ModelDesignToPoints(s->F(ModelField::kSnapSpacing), s),
                         ModelDesignToPoints(s->F(ModelField::kSnapSpacing + 4), s)};
  float area[6];
  for (int i = 0; i < 6; ++i) area[i] = Area(s, i);
  const int active = s->I16(ModelField::kDrawPlane);
  for (int plane : {2, 1, 3}) {
    const float* step = plane == active ? snap : grid;
    DrawPlaneGrid(dc, step[0], step[1], area, gridColour, plane);
  }
}

}  // namespace

// A paint that comes while a page is printed draws no grid there: the grids go to paper only
// through PrintDesignGrids.
void PaintDesignGrids(HDC dc, bool gridColour) {
  if (!PlanPrintState.printing) DrawDesignGrids(dc, gridColour);
}

void PrintDesignGrids(HDC printerDc) {
  if (PlanPrintState.printing) DrawDesignGrids(printerDc, true);
}

void PaintDesignView(const RECT* rect, int32_t flags) {
  HWND view = CurrentModelView;
  if (!view || !Settings()) return;
  // The handles are drawn after this DC is released, since DrawSelectionOnLayers is not given one.
  HDC dc = GetDC(view);
  if (!dc) return;
  RECT area{};
  if (rect) {
    area = *rect;
  } else {
    GetClientRect(view, &area);
    // The client rectangle is in device units while the scene is drawn in logical ones shifted by
    // scrolling; the RECT is converted as its two corner points.
    DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  }
  PaintDesignScene(dc, &area, flags);
  DrawOriginCross(dc);
  ReleaseDC(view, dc);
  DrawSelectionOnLayers(ActiveModel->firstLayer, &area);
}

// The origin must be set before the scroll bars are updated, as UpdateViewScrollBars derives their
// positions from it.
void CenterViewOnWorkArea() {
  ModelSettings* s = Settings();
  HWND view = CurrentModelView;
  if (!s || !view) return;
  SceneRebuildFlag = 1;
  if (!KeepViewOffsets) RotationOrigin[0] = RotationOrigin[2] = 0.0f;
  RECT client;
  GetClientRect(view, &client);
  const float minX = ScaleToScreen(Area(s, 1)), maxX = ScaleToScreen(Area(s, 4));
  const float minZ = ScaleToScreen(Area(s, 2)), maxZ = ScaleToScreen(Area(s, 5));
  if (HDC dc = GetDC(view)) {
    // The spare space is split evenly: an area from 0 to 1000 in a client 400 wide gives 0 + (1000
    // - 400) / 2 = 300, so 300 to 700 is shown. An area smaller than the client gives an origin
    // before its edge. The code counts on the view's DC keeping this origin after release.
    SetWindowOrgEx(dc, static_cast<int>(minX + (maxX - minX - client.right) / 2),
                   static_cast<int>(minZ + (maxZ - minZ - client.bottom) / 2), nullptr);
    ReleaseDC(view, dc);
  }
  if (ActiveModel) UpdateViewScrollBars(ActiveModel->horizontalScrollBar, ActiveModel->verticalScrollBar);
  InvalidateModelView();
}

void ApplyRotationElevationOffset() {
  ModelSettings* s = Settings();
  if (!s || !CurrentModelView || !ActiveModel->activeLayer) return;
  RotationOrigin[1] = -ModelDesignToPoints(s->F(ModelField::kRotationElevation), s);
}

void SetModelViewOrigin(const ModelSettings* s, float x, float y, bool centre) {
  if (!s || !ActiveModel || !CurrentModelView) return;
  float bounds[4];
  for (int i = 0; i < 4; ++i) bounds[i] = s->F(ModelField::kDrawingRect + 4 * i);
  SetViewOriginInBounds(CurrentModelView, bounds, x, y, centre);
  if (ActiveModel->sizeBox) InvalidateRect(ActiveModel->sizeBox, nullptr, FALSE);
}

