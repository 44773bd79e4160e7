/*
 * Turns a scale id and a sheet thickness in points into a wall width, and puts that width on the
 * walls of the active design. One dialog stores the scale id in the design settings, the other
 * stores the sheet thickness in MaterialThickness. Both keep the user's choice in a working
 * variable until OK, so Cancel changes nothing. Neither dialog touches the walls: ApplyModelScale
 * must run afterwards to combine the two values and rebuild.
 */
#include "apps/scalekit/model/model_scale.h"

#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/text/units.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

// Rows are found by id, not by position, and two ids may share a divisor, as 9 and 13 do. A
// changed divisor needs its page factor changed with it: 36 / 22.5 = 1.6.
const ModelScale kModelScales[kModelScaleCount] = {
    {8, 96.0f, 0.375f},   {9, 48.0f, 0.75f},    {10, 36.0f, 1.0f},     {11, 24.0f, 1.5f},
    {12, 22.5f, 1.6f},    {13, 48.0f, 0.75f},   {14, 64.0f, 0.5625f},  {15, 87.0f, 36.0f / 87.0f},
    {16, 100.0f, 0.36f},  {17, 50.0f, 0.72f},   {18, 20.0f, 1.8f},     {19, 10.0f, 3.6f},
};

const ThicknessButton kThicknessButtons[kThicknessButtonCount] = {
    {200, 9}, {201, 18}, {202, 27}, {203, 36}, {204, 45}, {205, 8}, {206, 17}, {207, 28}, {208, 34}, {209, 45},
};

float MaterialThickness = 18.0f;

namespace {

// Returns a pointer into the static table, or null for an id it lacks; the callers then fall back
// to 36 and 1, the values of id 10.
const ModelScale* Find(int16_t id) {
  for (const ModelScale& s : kModelScales)
    if (s.id == id) return &s;
  return nullptr;
}

// The radio buttons' control ids are the scale ids themselves, so a clicked id is stored without
// translation. They must stay consecutive, because CheckRadioButton works on a range.
constexpr int kFirstScaleButton = 8, kLastScaleButton = 19;
constexpr int kPreviewButton = 29, kThicknessBar = 26;
constexpr int kThicknessBarMax = 72;

int16_t g_pendingScale;
int g_workingThickness;

// Looked up again for each message; on null both dialog procedures return FALSE and handle
// nothing.
DesignSettings* DialogSettings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }

void DrawPreview(const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
  FrameRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
  // The second frame, one pixel further in, makes the border two pixels thick.
  InflateRect(&r, -1, -1);
  FrameRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
  // One pixel stands for one point.
  const int centre = (r.right - r.left) / 2 + 1;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  // Half the thickness goes to each side of the centre: 18 points run from centre - 9 to centre +
  // 9.
  Rectangle(dc, r.left + centre - g_workingThickness / 2, r.top + 2, r.left + centre + g_workingThickness / 2,
            r.bottom - 2);
  // The old pen and brush go back first, since GDI objects must not be deleted while selected into
  // a device context.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void ShowThickness(HWND dialog) {
  SetScrollPos(GetDlgItem(dialog, kThicknessBar), SB_CTL, g_workingThickness, TRUE);
  // No background erase is needed, because DrawPreview fills the whole rectangle itself.
  InvalidateRect(GetDlgItem(dialog, kPreviewButton), nullptr, FALSE);
}

void ScrollThickness(HWND dialog, WPARAM wParam) {
  HWND bar = GetDlgItem(dialog, kThicknessBar);
  int value = g_workingThickness;
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: case SB_PAGELEFT: value -= 2; break;
    case SB_LINERIGHT: case SB_PAGERIGHT: value += 2; break;
    // Only the released thumb counts; tracking messages during a drag fall to the default case and
    // change nothing.
    case SB_THUMBPOSITION: value = static_cast<int16_t>(HIWORD(wParam)); break;
    default: return;
  }
  // The bar's range clamps the value; the preview must show it whole.
  SetScrollPos(bar, SB_CTL, value, FALSE);
  // Reading the position back gives the clamped value: a step right from 72 asks for 74 and gets
  // 72.
  value = GetScrollPos(bar, SB_CTL);
  // Below 2 the preview's half width would be 0 in integer division.
  if (value < 2) value = 2;
  RECT preview{};
  GetClientRect(GetDlgItem(dialog, kPreviewButton), &preview);
  // In a preview 60 pixels wide, 72 becomes 58.
  if (value > preview.right - preview.left) value = preview.right - preview.left - 2;
  g_workingThickness = value;
  ShowThickness(dialog);
}

}  // namespace

float ModelScaleDivisor(int16_t id) {
  const ModelScale* s = Find(id);
  return s ? s->divisor : 36.0f;
}

float ModelPageFactor(int16_t id) {
  const ModelScale* s = Find(id);
  return s ? s->pageFactor : 1.0f;
}

// With 18 points and id 10 the sheet is 0.25 inch, times 36 gives a wall of 9 inches, which is
// then converted to the design's unit. Null settings give 0.
float ModelWallThickness(const DesignSettings* settings) {
  if (!settings) return 0.0f;
  // The sheet is measured in points; a wall's width is kept in the design's length unit.
  const float inches = MaterialThickness / 72.0f * ModelScaleDivisor(settings->zoomOptionValue);
  return ConvertInchesToDesignUnits(inches, settings);
}

void ApplyModelScale() {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return;
  const float width = ModelWallThickness(design->settings);
  int rebuilt = 0;
  // Every wall of every floor, shown or hidden, takes the thickness and is built again with it;
  // a wall already built at that thickness (the hand-over reads walls at it) stays as it is.
  for (LayerRecord* floor = design->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      // A wall without kindData is built even when its width already matches.
      if (o->kind != ObjectKind::Wall || (o->width == width && o->kindData)) continue;
      o->width = width;
      ++rebuilt;
      // RebuildWall receives only the object, so the new width must already be stored in it; the
      // attachments are fitted after the wall is rebuilt.
      RebuildWall(o);
      FitWallAttachments(o);
    }
  // The 3D model is built again when a wall changed or the view waits for a build; a design read
  // at the model's thickness was built as it was read.
  if (rebuilt || Design3DRebuildPending || !RenderItemList) RebuildDesign3D();
}

INT_PTR ShowScaleDialog(DesignSettings* settings) {
  if (!settings) return 0;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kScaleDialogId), TheProgram().frame, ScaleDialogProc,
                        0);
}

INT_PTR ShowConstructionMaterialDialog() {
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kConstructionMaterialDialogId), TheProgram().frame,
                        ConstructionMaterialDialogProc, 0);
}

INT_PTR CALLBACK ScaleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings();
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      g_pendingScale = s->zoomOptionValue;
      // The settings may hold an id outside this range. No button is checked then, and OK without
      // a choice keeps that id.
      if (g_pendingScale >= kFirstScaleButton && g_pendingScale <= kLastScaleButton)
        CheckRadioButton(dialog, kFirstScaleButton, kLastScaleButton, g_pendingScale);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kFirstScaleButton && id <= kLastScaleButton) {
        g_pendingScale = static_cast<int16_t>(id);
        CheckRadioButton(dialog, kFirstScaleButton, kLastScaleButton, id);
        return TRUE;
      }
      if (id == IDOK) {
        // The plan keeps its size on screen: its zoom values follow the divisor.
        const float ratio = ModelScaleDivisor(s->zoomOptionValue) / ModelScaleDivisor(g_pendingScale);
        // The ratio is taken before this line because it needs the old id. Going from id 10 to id
        // 9 gives 36 / 48 = 0.75, so a planZoom of 1.0 becomes 0.75.
        s->zoomOptionValue = g_pendingScale;
        s->zoomValueA *= ratio;
        s->zoomValueB *= ratio;
        s->planZoom *= ratio;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK ConstructionMaterialDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!DialogSettings()) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      g_workingThickness = static_cast<int>(MaterialThickness + 0.5f);
      // The range is set before the position, since SetScrollPos clamps to the range in force.
      SetScrollRange(GetDlgItem(dialog, kThicknessBar), SB_CTL, 0, kThicknessBarMax, FALSE);
      SetScrollPos(GetDlgItem(dialog, kThicknessBar), SB_CTL, g_workingThickness, TRUE);
      return TRUE;
    case WM_DRAWITEM:
      if (wParam != kPreviewButton) return FALSE;
      DrawPreview(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_HSCROLL:
      if ((HWND)lParam != GetDlgItem(dialog, kThicknessBar)) return FALSE;
      ScrollThickness(dialog, wParam);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const ThicknessButton& b : kThicknessButtons)
        if (b.id == id) {
          // A button changes only the working value, exactly as scrolling does.
          g_workingThickness = b.points;
          ShowThickness(dialog);
          return TRUE;
        }
      if (id == IDOK) {
        MaterialThickness = static_cast<float>(g_workingThickness);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}
