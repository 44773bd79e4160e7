// What the tests that press and drag in the real design view share: a closed square on the front
// plane and the view's client point that shows a model point.
#pragma once

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/view_drags.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"

// A closed square on the front plane (z 0) with its lower left corner at (x, y).
inline ModelObject* FrontSquare(float x, float y, float size, ModelLayer* layer) {
  ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                  nullptr, nullptr, layer, nullptr);
  const float corners[4][2] = {{0, 0}, {size, 0}, {size, -size}, {0, -size}};
  for (const auto& c : corners) {
    const float at[3] = {x + c[0], y + c[1], 0};
    AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
  }
  o->rows = 1;
  AppendObjectToModelLayer(o, layer);
  RecomputeModelObjectExtents(o);
  return o;
}

// The design view's client point that shows the model point.
inline POINT ViewClientPointOf(float x, float y, float z) {
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  const float m[3] = {x, y, z};
  float v[3];
  ProjectModelPointToView(m, v);
  POINT p{static_cast<LONG>(v[0] + (v[0] < 0 ? -0.5f : 0.5f)), static_cast<LONG>(v[1] + (v[1] < 0 ? -0.5f : 0.5f))};
  HDC dc = GetDC(CurrentModelView);
  LPtoDP(dc, &p, 1);
  ReleaseDC(CurrentModelView, dc);
  return p;
}
