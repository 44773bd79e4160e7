/*
 * Acts on two kinds of plan gesture: a text is placed or edited on the release alone, while the
 * walk camera is aimed on each phase. Both read the points kept in TheDragContext and end through
 * EndToolDrag. A text release goes from a hit test either to an editor for the text found or
 * through a dialog whose result becomes a new four-cornered object. The camera path writes the
 * design's settings and draws a 3D frame after each write.
 */
#include "tools/text_viewpoint_tools.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/geometry/plan_hits.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/profile/view3d.h"
#include "core/program/profile/tools.h"
#include "core/kinds/polygon_factory.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "plan/text_edit_dialogs.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_paint.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/status_readouts.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"
#include "view3d/design_model.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "services/view3d_window.h"
#include "services/view_services.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265f;

// The text object of the tool's own kind under the release, or none.
ObjectRecord* TextUnderRelease(DesignRecord* design, int16_t kind) {
  ToolDragState hit{};
  hit.clickX = TheDragContext.upWindowPoint[0];
  hit.clickY = TheDragContext.upWindowPoint[1];
  const int16_t kinds[1] = {kind};
  if (!HitTestObjectsOnLayers(design->firstFloor, &hit, false, kinds, 1) || !hit.object) return nullptr;
  return hit.object->kind == kind ? hit.object : nullptr;
}

// A new text object from the dialog's result at the release; null when nothing can be made.
ObjectRecord* CreateTextObject(DesignRecord* design, const DesignSettings* s, bool rotated) {
  TextDialogResult& r = TheTextDialogResult;
  if (!design->workingFloor || !r.text || !r.text[0]) return nullptr;
  // The object gets its own copy of the font, because TheTextDialogResult is shared and is filled
  // again for the next text. Until the object exists nothing owns the copy, so the failure path
  // below frees it.
  void* font = std::malloc(sizeof(TextFontRecord));
  if (!font) return nullptr;
  std::memcpy(font, &r.font, sizeof(TextFontRecord));
  const float w = float(r.rect.right - r.rect.left), h = float(r.rect.bottom - r.rect.top);
  const float* u = TheDragContext.upPoint;
  // The box starts at the release and grows toward positive x and z at one height: from (-40, 0,
  // -30), a box of 90 by 20 ends at (50, 0, -10).
  const float corners[12] = {u[0], u[1], u[2],     u[0] + w, u[1], u[2],
                             u[0] + w, u[1], u[2] + h, u[0], u[1], u[2] + h};
  const float zero[12] = {};
  ObjectRecord* o = CreatePolygonObject(corners, nullptr, zero, zero, nullptr, nullptr, 4, design->workingFloor, true);
  if (!o) {
    std::free(font);
    return nullptr;
  }
  o->kind = rotated ? ObjectKind::Text : ObjectKind::TextBlock;
  o->kindValues[0] = rotated ? float(r.angle) : 0.0f;
  o->kindValues[1] = w;
  o->kindValues[2] = h;
  o->alignment = rotated ? int32_t(w) : s->textAlignment;
  std::free(o->buffer);
  o->buffer = font;
  o->bufferSize = sizeof(TextFontRecord);
  std::free(o->kindData);
  // The object takes over the dialog's text itself, not a copy. Setting r.text to null keeps the
  // ClearTextDialogText that follows in TextTool away from it.
  o->kindData = r.text;
  r.text = nullptr;
  o->planCategories = int32_t(s->currentPlan);
  return o;
}

}  // namespace

void TextTool(float, float, float, int16_t phase) {
  if (phase != 3) return;
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const bool rotated = ActiveToolId == kToolTextRotated;
  // The canvas gives up the mouse before a dialog opens: the dialog's own clicks are not the
  // gesture's.
  EndToolDrag();
  if (ObjectRecord* text = TextUnderRelease(design, rotated ? ObjectKind::Text : ObjectKind::TextBlock)) {
    SelectPlanObject(text, 1, true);
    if (rotated) EditRotatedText(text);
    else EditMultiLineText(text);
    EndToolDrag();
    return;
  }
  // The result record outlives a dialog, so it is emptied and given the default font before a new
  // text is typed.
  ClearTextDialogText();
  TheTextDialogResult.font = DefaultTextFont;
  const int ok = rotated ? ShowRotatedTextDialog() : ShowEditTextDialog();
  if (ok && CreateTextObject(design, s, rotated)) InvalidatePlanView();
  ClearTextDialogText();
  EndToolDrag();
}

void DrawViewpointFrame() {
  DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s || !View3DWindow) return;
  if (SkyEnabled) UpdateSkyTextureOffsets(s);
  DrawNavigationEnvironment(s, RenderItemList);
  DrawRenderItemsInStyle(RenderItemList);
  PresentViewFrame();
}

void (*ViewpointFrameDrawer)() = DrawViewpointFrame;

namespace {

// Writes the camera between two drawings of the plan's marker and redraws the 3D view.
template <typename Write>
void MoveCamera(HDC dc, DesignSettings* s, Write write) {
  // A plan without the camera marker shows only the view triangle.
  const bool marker = CurrentView3DProfile().planViewpointMarker;
  // The first drawing belongs to the old camera and the second to the new one, so a camera change
  // has to happen inside write.
  if (marker) DrawViewpointMarker(dc);
  write(s);
  if (marker) DrawViewpointMarker(dc);
  if (ViewpointFrameDrawer) ViewpointFrameDrawer();
}

POINT Whole(float x, float y) { return {LONG(int16_t(int32_t(x + 0.5f))), LONG(int16_t(int32_t(y + 0.5f)))}; }

// The view triangle: apex at A, base across P, drawn inverting in yellow.
void DrawViewTriangle(HDC dc, float ax, float ay, float px, float py, float t, float length) {
  float dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
  // Each base corner lies 0.6 of the length to one side of P, square to the axis: a drag of 100
  // units gives a base 120 across.
  OffsetByPolar(t + kPi / 2, 0.6f * length, &dx1, &dy1);
  OffsetByPolar(t - kPi / 2, 0.6f * length, &dx2, &dy2);
  const POINT corners[3] = {Whole(ax, ay), Whole(px + dx1, py + dy1), Whole(px + dx2, py + dy2)};
  DrawInvertedTriangle(dc, corners, RGB(255, 255, 0));
}

}  // namespace

void DrawInvertedTriangle(HDC dc, const POINT corners[3], COLORREF colour) {
  if (!dc) return;
  // This mode yields NOT (screen XOR brush): yellow over white comes out yellow, and the same
  // drawing again brings back the white.
  const int mode = SetROP2(dc, R2_NOTXORPEN);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  Polygon(dc, corners, 3);
  if (oldBrush) SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  if (brush) DeleteObject(brush);
  SetROP2(dc, mode);
}

void ViewPointTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const float* a = TheDragContext.anchorPoint;
  // Shift holds the direction to the axis the drag is nearer to.
  if (CurrentToolsProfile().viewpointShiftConstrains && (PlanConstraintKeys & 4)) {
    // A drag 30 across and 10 deep keeps its x and puts z back on the press; equal distances keep
    // z.
    if (std::fabs(x - a[0]) > std::fabs(z - a[2])) z = a[2];
    else x = a[0];
  }
  ShowViewDistanceInStatusBar(PlanPointsToDesign(Distance2D(a[0], a[2], x, z), s, 0));
  PlanCanvasDC canvas;
  if (phase == 1 && canvas.dc) {
    PlanDragInProgress = 1;
    SetupNavigationFrame();
    MoveCamera(canvas.dc, s, [&](DesignSettings* d) {
      d->walkViewerX = a[0];
      d->walkViewerZ = a[2];
    });
  }
  float ax = 0, ay = 0, px = 0, py = 0;
  ProjectPlanPoint(a[0], a[1], a[2], &ax, &ay);
  ProjectPlanPoint(x, a[1], z, &px, &py);
  float length = 0;
  // The angle is taken from the pointer back to the press, and the heading adds a quarter turn: a
  // drag straight to the right gives 180 degrees and a heading of 270. Before any movement t is 0
  // and the heading 90.
  const float t = PolarFromPoints(px, py, ax, ay, &length);
  if (canvas.dc) {
    DrawViewTriangle(canvas.dc, ax, ay, px, py, t, length);
    MoveCamera(canvas.dc, s, [&](DesignSettings* d) { d->walkHeading = std::fmod(t * 180.0f / kPi + 90.0f, 360.0f); });
  }
  if (phase != 3) return;
  // From x 20 to 23 the drag is 3 units long and the select tool comes back; to 25 it is exactly 5
  // and the viewpoint tool stays. The camera keeps the pressed position either way.
  if (length < kViewpointClickLength) {
    RevertToSelectTool(1);
    if (View3DWindow) InvalidateRect(View3DWindow, nullptr, FALSE);
  }
  ShowViewDistanceInStatusBar(0.0f);
  PlanDragInProgress = 0;
  EndToolDrag();
  SceneRenderPending = 1;
  InvalidatePlanView();
}
