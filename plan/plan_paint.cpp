/*
 * Draws one frame of the plan canvas, back to front, in a caller's DC or in one taken from the
 * active canvas. PaintPlanRect gets the DC and the area, and PaintPlanView refreshes the view
 * angles in ViewTransform and then runs the painters, which project plan points through that
 * state. The painters therefore rely on a refreshed ViewTransform and on the active design's
 * settings. While PlanPrintState.printing is set, grid and boundary coordinates are also scaled by
 * the printer factors. The grid, boundary and marker painters put back the pens, brushes and
 * raster operation they change.
 */
#include "core/program/profile/view3d.h"
#include "core/program/profile/plan.h"
#include "files/image_files.h"
#include "plan/plan_paint.h"

#include "plan/plan_labels.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "services/frame_link.h"
#include "files/plan_output.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_redraw.h"
#include "plan/plan_settings.h"
#include "plan/plan_symbols.h"
#include "core/records/selection_marks.h"
#include "plan/plan_view.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/program_identity.h"
#include "plan/snap.h"
#include "core/program/tool_state.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"
#include "view3d/content_path.h"
#include "services/view3d_window.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

std::string TraceConversionFile;
// One BMP serves all designs, so this names the source whose picture it was last made from.
// Painting two designs with different images in turn converts again at each switch.
std::string LastConvertedTracePath;

const std::string& TraceBmpFile() {
  // Filled on the first call, so that GetProgramFolder does not run during static initialisation.
  if (TraceConversionFile.empty())
    TraceConversionFile = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\imageTrace.bmp";
  return TraceConversionFile;
}

namespace {

// This text is itself the argument to LookupUiText, so editing it also changes what is looked up.
const char kTraceMissing[] =
    "The Sketchlift image file associated with this design was not found.  The file was either deleted or has "
    "been moved to a different directory location.  Would you like to load a new Sketchlift image file?";

// The client area of the active canvas in the DC's logical units.
RECT LogicalClip(HDC dc) {
  // Without a canvas both corners stay at one point. The rectangle is then empty and PtInRect
  // accepts nothing, so no screen dots are drawn.
  RECT r{};
  if (ActivePlanCanvas) GetClientRect(ActivePlanCanvas, &r);
  DPtoLP(dc, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Takes the point by value because ProjectPointToView writes its result over its arguments; the
// projected z is dropped. The sines and cosines are the stored ones, so ComputeViewAnglesAndPlane
// must have run for the current angles.
void ProjectFlat(float x, float y, float z, float* vx, float* vy) {
  const ViewTransformState& v = ViewTransform;
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  *vx = x;
  *vy = y;
}

// A projected grid segment, times the printer factors while printing.
void GridSegment(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2) {
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  // The factors are applied before rounding, so that the rounding error is not magnified: 10.4
  // times 4 gives 42, while rounding first would give 40.
  if (PlanPrintState.printing) {
    x1 *= PlanPrintState.factorX, x2 *= PlanPrintState.factorX;
    y1 *= PlanPrintState.factorY, y2 *= PlanPrintState.factorY;
  }
  MoveToEx(dc, RoundToDevice(x1), RoundToDevice(y1), nullptr);
  LineTo(dc, RoundToDevice(x2), RoundToDevice(y2));
}

// One axis below the limit is enough to drop the whole grid. At zoom 1 a spacing of 5 plan points
// is hidden and one of 6 is drawn.
bool GridTooFine(float sx, float sz) { return ScaleToScreen(sz) < 6.0f || ScaleToScreen(sx) < 6.0f; }



// Converts the trace image to the trace BMP once per path and draws that BMP. A conversion that
// fails removes the trace BMP, so that an older picture is not shown for this design.
void PaintTraceImage(HDC dc, DesignSettings* s) {
  if (LastConvertedTracePath != s->traceImageFile) {
    ResolveContentPath(s->traceImageFile, sizeof s->traceImageFile);
    if (!ConvertImageToBmp(s->traceImageFile, TraceBmpFile().c_str())) {
      // The error_code overload keeps a failed removal, such as of a locked file, from throwing
      // out of a paint.
      std::error_code error;
      std::filesystem::remove(casarix::ResolvePathForWriting(TraceBmpFile()), error);
    }
    // Set after a failure too, so that a bad image is not converted again at each paint. It is
    // read after ResolveContentPath, which may have rewritten the path, so the next comparison
    // matches.
    LastConvertedTracePath = s->traceImageFile;
  }
  char bmp[sizeof s->traceImageFile];
  std::snprintf(bmp, sizeof bmp, "%s", TraceBmpFile().c_str());
  ResolveContentPath(bmp, sizeof bmp);
  DrawTraceImage(dc, bmp);
}

}  // namespace

float GridPhase(float span, float spacing) {
  if (spacing == 0.0f) return 0.0f;
  // Makes a line pass through the middle of the span. For span 250 and spacing 100 there are 1.25
  // spacings in each half, so the phase is 25 and lines fall at 25, 125 (the centre) and 225.
  const float halves = (span / spacing) / 2.0f;
  return (halves - std::trunc(halves)) * spacing;
}

void FillPlanBackground(HDC dc, const RECT& rect) {
  const DesignSettings* s = ActiveSettings();
  COLORREF colour = RGB(255, 255, 255);
  if (s && !NavigationFlag) colour = PlanColourRef(s->BackgroundColor);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void PaintPlanRect(const RECT* rect, uint32_t flags) {
  if (!ActivePlanCanvas || !ActiveSettings()) return;
  HDC dc = GetDC(ActivePlanCanvas);
  if (!dc) return;
  RECT area{};
  if (rect) {
    area = *rect;
  } else {
    // The client rectangle comes in device pixels and needs converting; a rectangle from the
    // caller is already logical.
    GetClientRect(ActivePlanCanvas, &area);
    DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  }
  if (CurrentPlanProfile().planHalftone) SetStretchBltMode(dc, HALFTONE);
  PaintPlanView(dc, &area, flags);
  ReleaseDC(ActivePlanCanvas, dc);
  PlanOffscreenTarget = nullptr;
  DrawSelectionOnLayers(ActiveDesign->firstFloor, &area);
}

void PaintPlanView(HDC dc, const RECT* rect, uint32_t flags) {
  if (!dc || !rect || !ActiveDesign) return;
  ViewTransformState& v = ViewTransform;
  // Must come before any painter, since ProjectFlat reads these sines and cosines.
  ComputeViewAnglesAndPlane(v.tiltAngle, v.rotationAngle, &v.cosTilt, &v.sinTilt, &v.cosRotation, &v.sinRotation,
                            v.perspective);
  // The flag is compared as a whole value, so the background is kept only when it is passed alone.
  // The fill precedes the settings check, so a design without settings still gets a white area.
  if (flags != kDrawKeepBackground) FillPlanBackground(dc, *rect);
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (!CurrentPlanProfile().planDrawsDesign) {
    // The design is seen in the 3D view: every plan paint repaints it.
    if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE);
    return;
  }
  const PlanProfile& plan = CurrentPlanProfile();
  // Never read, but its scope marks one paint: length texts kept for reuse must not reach the next
  // paint, where the units may differ. It has to stay a named local, as a temporary would be
  // destroyed on this line.
  const PlanLabelPass labels;
  // Drawn first so that the topography, grid and objects lie over it. The call can clear
  // traceImageFile, in which case this condition is false at the next paint.
  if (plan.planTraceImage && s->traceImageVisible && s->traceImageFile[0]) PaintTraceImage(dc, s);
  if (ActiveDesign->topographyLayer && s->showTopographyLines)
    DrawPlanLayer(dc, ActiveDesign->topographyLayer, rect, flags, nullptr);
  DrawPlanGridAndBoundary(dc, s);
  RedrawPlanObjects(dc, ActiveDesign->firstFloor, rect, flags, nullptr);
  if (plan.planRuler) DrawMeasurix(dc);
  if (CurrentView3DProfile().planViewpointMarker) DrawViewpointMarker(dc);
  // Only marks the 3D window as invalid; its own paint message does the drawing later.
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE);
}

void DrawPlanGridAndBoundary(HDC dc, DesignSettings* s) {
  if (!dc || !s) return;
  // The order is top, left, bottom, right, unlike a RECT, and the painters index it that way.
  const float bounds[4] = {s->planTop, s->planLeft, s->planBottom, s->planRight};
  const float width = s->planRight - s->planLeft, depth = s->planBottom - s->planTop;
  const bool gridOn = s->gridVisible && GridSwitch(s);
  // Minor lines follow the snap increments and are left out when these equal the grid spacing on
  // both axes. They are drawn before the boundary and the main grid, which then cover them where
  // they coincide.
  if ((s->snapIncrement[0] != s->gridSpacing[0] || s->snapIncrement[1] != s->gridSpacing[1]) &&
      ShowMinorGridLines(s) == 1 && gridOn && s->gridStyle == 1 && CurrentPlanProfile().planMinorGrid) {
    const float sx = DesignToPlanPoints(s->snapIncrement[0], s, 0), sz = DesignToPlanPoints(s->snapIncrement[1], s, 0);
    DrawPlanGridLines(dc, sx, sz, GridPhase(width, sx), GridPhase(depth, sz), bounds, true, s->viewReference, true);
  }
  const float gx = DesignToPlanPoints(s->gridSpacing[0], s, 0), gz = DesignToPlanPoints(s->gridSpacing[1], s, 0);
  // Drawn whether or not the grid is on, and before the main grid, whose edge lines may paint over
  // it.
  DrawPlanBoundary(dc, bounds);
  if (gridOn) {
    if (s->gridStyle == 1)
      DrawPlanGridLines(dc, gx, gz, GridPhase(width, gx), GridPhase(depth, gz), bounds, true, s->viewReference, false);
    else
      DrawPlanGridDots(dc, gx, gz, GridPhase(width, gx), GridPhase(depth, gz), bounds, true);
  }
}

// The raster operation is put back afterwards: the canvas DC keeps it between paints.
void DrawPlanGridLines(HDC dc, float sx, float sz, float px, float pz, const float* b, bool useColour,
                       const float* reference, bool minor) {
  DesignSettings* s = ActiveSettings();
  if (!b || !dc || !s) return;
  // The loops below advance by sx and sz, so a zero or negative spacing would never reach the far
  // edge.
  if (GridTooFine(sx, sz) || sx <= 0.0f || sz <= 0.0f) return;
  // The DC may arrive with another raster operation, such as R2_NOTXORPEN, which would mix the
  // grid colour with what is beneath.
  const int oldRop = SetROP2(dc, R2_COPYPEN);
  const COLORREF colour = !useColour ? RGB(0, 0, 0) : PlanColourRef(minor ? s->MinorGridColor : s->GridColor);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, pen);
  const float y = reference ? reference[1] : 0.0f;
  const float top = b[0], left = b[1], bottom = b[2], right = b[3];
  for (float z = top + pz; z <= bottom; z += sz) GridSegment(dc, left, y, z, right, y, z);
  // With a phase of zero the first and last lines already lie on the edges. Otherwise the edges
  // need their own: bounds of -120 to 120 with spacing 80 have phase 40, giving lines at -80, 0
  // and 80, and this adds -120 and 120.
  if (pz > 0.5f || pz < -0.5f) {
    GridSegment(dc, left, y, top, right, y, top);
    GridSegment(dc, left, y, bottom, right, y, bottom);
  }
  for (float x = left + px; x <= right; x += sx) GridSegment(dc, x, y, top, x, y, bottom);
  if (px > 0.5f || px < -0.5f) {
    GridSegment(dc, left, y, top, left, y, bottom);
    GridSegment(dc, right, y, top, right, y, bottom);
  }
  // The pen has to leave the DC first, because DeleteObject fails on a selected pen.
  SelectObject(dc, old);
  DeleteObject(pen);
  SetROP2(dc, oldRop);
}

void DrawPlanGridDots(HDC dc, float sx, float sz, float px, float pz, const float* b, bool useColour) {
  DesignSettings* s = ActiveSettings();
  if (!b || !dc || !s) return;
  if (GridTooFine(sx, sz) || sx <= 0.0f || sz <= 0.0f) return;
  const int oldRop = SetROP2(dc, R2_COPYPEN);
  const COLORREF colour = useColour ? PlanColourRef(s->GridColor) : RGB(0, 0, 0);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, pen);
  const bool printing = PlanPrintState.printing != 0;
  const RECT clip = LogicalClip(dc);
  for (float z = b[0] + pz; z <= b[2]; z += sz) {
    for (float x = b[1] + px; x <= b[3]; x += sx) {
      float vx, vy;
      ProjectFlat(x, 0.0f, z, &vx, &vy);
      // The clip is the canvas's client area, so it applies only on screen. In print each dot is
      // two pen strokes one logical unit long, to the right and down.
      if (!printing) {
        const POINT p = {RoundToDevice(vx), RoundToDevice(vy)};
        if (PtInRect(&clip, p)) SetPixel(dc, p.x, p.y, colour);
      } else {
        const int ax = RoundToDevice(vx * PlanPrintState.factorX), ay = RoundToDevice(vy * PlanPrintState.factorY);
        MoveToEx(dc, ax, ay, nullptr);
        LineTo(dc, ax + 1, ay);
        MoveToEx(dc, ax, ay, nullptr);
        LineTo(dc, ax, ay + 1);
      }
    }
  }
  SelectObject(dc, old);
  DeleteObject(pen);
  SetROP2(dc, oldRop);
}

void DrawPlanBoundary(HDC dc, const float* b) {
  DesignSettings* s = ActiveSettings();
  if (!b || !dc || !s) return;
  const bool printing = PlanPrintState.printing != 0;
  const RECT clip = printing ? RECT{} : LogicalClip(dc);
  const int m = ScaleToScreenInt(150);
  HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  HPEN pen = CreatePen(PS_SOLID, 1, PlanColourRef(PlanPenColour(s)));
  HGDIOBJ old = SelectObject(dc, pen);
  const float top = b[0], left = b[1], bottom = b[2], right = b[3];
  struct Edge {
    float x1, z1, x2, z2;
  };
  // The order matters: the switch below picks the shaded side by index, as top, bottom, left,
  // right.
  const Edge edges[4] = {{left, top, right, top}, {left, bottom, right, bottom}, {left, top, left, bottom},
                         {right, top, right, bottom}};
  for (int i = 0; i < 4; ++i) {
    float x1 = edges[i].x1, y1 = 0.0f, z1 = edges[i].z1, x2 = edges[i].x2, y2 = 0.0f, z2 = edges[i].z2;
    ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
    if (printing) {
      x1 *= PlanPrintState.factorX, x2 *= PlanPrintState.factorX;
      y1 *= PlanPrintState.factorY, y2 *= PlanPrintState.factorY;
    }
    const int ax = RoundToDevice(x1), ay = RoundToDevice(y1), bx = RoundToDevice(x2), by = RoundToDevice(y2);
    MoveToEx(dc, ax, ay, nullptr);
    LineTo(dc, bx, by);
    // Paper gets the outline only, without shading.
    if (printing) continue;
    RECT fill{};
    bool any = false;
    // The shading starts m beyond the edge and runs to the client border. With a left edge at
    // -200, m of 150 and clip.left at -400, it covers -400 up to but not including -350. The top
    // and bottom strips span only the plan and its margins; the side strips take the full height
    // and so fill the corners. The added 1 steps past the boundary line's own pixel.
    switch (i) {
      case 0: any = ay > clip.top, fill = {ax - m, clip.top, bx + m + 1, ay - m}; break;
      case 1: any = ay + 1 < clip.bottom, fill = {ax - m, ay + 1 + m, bx + m + 1, clip.bottom}; break;
      case 2: any = ax > clip.left, fill = {clip.left, clip.top, ax - m, clip.bottom}; break;
      default: any = ax + 1 < clip.right, fill = {ax + m + 1, clip.top, clip.right, clip.bottom}; break;
    }
    if (any) FillRect(dc, &fill, shadow);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
  DeleteObject(shadow);
}

void DrawViewpointMarker(HDC dc) {
  const DesignSettings* s = ActiveSettings();
  if (!dc || !s) return;
  // R2_NOT inverts the pixels whatever the pen or brush colour, so a second identical call
  // restores the picture.
  const int oldRop = SetROP2(dc, R2_NOT);
  const bool eye = CameraMode(s) == 1;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(eye ? NULL_PEN : BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  float px, py;
  if (eye) {
    ProjectFlat(EyePointX(s), 0.0f, EyePointZ(s), &px, &py);
    const float a = ViewDirectionAngle(s);
    // A triangle pointing along a + 90 degrees: its tip is 20 units from the eye point, and the
    // two base corners are 10 units away, 40 degrees to either side.
    const float offsets[3][2] = {{a + 90.0f, 20.0f}, {a + 130.0f, 10.0f}, {a + 50.0f, 10.0f}};
    POINT corners[4];
    corners[0] = {static_cast<int>(px), static_cast<int>(py)};
    for (int i = 0; i < 3; ++i) {
      float dx = 0, dz = 0;
      OffsetByPolar(offsets[i][0] * kDegreesToRadians, offsets[i][1], &dx, &dz);
      corners[i + 1] = {static_cast<int>(px + dx), static_cast<int>(py + dz)};
    }
    // The eye point in corners[0] is skipped; only the three offset corners form the shape.
    Polygon(dc, corners + 1, 3);
  } else {
    ProjectFlat(LookAtPointX(s), 0.0f, LookAtPointZ(s), &px, &py);
  }
  const int cx = static_cast<int>(px), cy = static_cast<int>(py);
  Ellipse(dc, cx - 5, cy - 5, cx + 5, cy + 5);
  if (!eye) {
    MoveToEx(dc, cx, cy - 20, nullptr);
    LineTo(dc, cx, cy + 20);
    MoveToEx(dc, cx - 20, cy, nullptr);
    LineTo(dc, cx + 20, cy);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
}

void DrawTraceImage(HDC dc, const char* path) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !s) return;
  if (!LoadBitmapFile(path)) {
    SharedBitmapBuffer().clear();
    // The settings are cleared before the message box, because its modal loop can dispatch another
    // paint, which would otherwise find the same path and ask again.
    s->traceImageFile[0] = 0;
    s->traceImageVisible = 0;
    s->traceImageValues[0] = s->traceImageValues[1] = 1.0f;
    // The command is posted, not sent, so it is handled after this paint has returned.
    if (MessageBox(nullptr, LookupUiText(kTraceMissing), ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES)
      if (HWND frame = FindFrameWindow()) PostMessage(frame, WM_COMMAND, kCmdDesignSketchliftProperties, 0);
    return;
  }
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(SharedBitmapBuffer().data());
  const float w = static_cast<float>(header->biWidth) * s->traceImageValues[0];
  // A negative biHeight marks a top-down bitmap; only its size matters here.
  const float h = static_cast<float>(header->biHeight < 0 ? -header->biHeight : header->biHeight) * s->traceImageValues[1];
  const int hw = RoundToDevice(ScaleToScreen(w / 2.0f)), hh = RoundToDevice(ScaleToScreen(h / 2.0f));
  const int32_t tool = ActiveToolId;
  // SnapPoint runs with the select tool in force, so that the image's place does not depend on the
  // tool in use, which is put back straight after.
  ActiveToolId = kToolSelect;
  float x = 0, y = 0, z = 0;
  SnapPoint(hw, hh, &x, &y, &z, 0, nullptr, 0);
  ActiveToolId = tool;
  // The negated half-size point is the top-left corner, which centres the image on the origin. A 2
  // x 2 picture scaled by 10 is 20 wide at zoom 1 and starts at (-10, -10).
  DrawDibStretched(dc, RoundToDevice(ScaleToScreen(w)), RoundToDevice(ScaleToScreen(h)), -RoundToDevice(x),
                   -RoundToDevice(z));
  // The header pointer refers into this buffer, so it can be emptied only after the drawing.
  SharedBitmapBuffer().clear();
}
