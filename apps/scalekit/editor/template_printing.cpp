// The floor's base template and one template by its label number.
#include "apps/scalekit/editor/template_printing.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "apps/scalekit/files/design_handover.h"
#include "apps/scalekit/model/model_scale.h"
#include "apps/scalekit/editor/roof_templates.h"
#include "apps/scalekit/editor/template_paging.h"
#include "apps/scalekit/editor/wall_templates.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_redraw.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"
#include "shell/printing.h"
#include "view3d/render_items.h"

// Prints the numbered plan of one floor, and one wall segment or roof picked by its label number.
// The floor command takes its floor from TemplateFloor, sets zoom, view and scale, measures, then
// hands a page drawer and a label drawer to the shared print job. The number command works in two
// steps: the dialog leaves an id in RequestedTemplateId, and the print call looks that id up and
// passes the hit to the wall or roof printer. Both commands own the printer DC once the print
// dialog returns it, and delete it before they return.
LayerRecord* TemplateFloor = nullptr;
int32_t RequestedTemplateId = kNoRequestedTemplate;

namespace {

// Rounds half up in 64 bits, then clamps, because converting an out-of-range value straight to int
// would be undefined. The inputs are whole-template pixels, which can be very large.
int Rnd32(double v) {
  return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, RoundPagePoint(v))));
}

// A negative height asks GDI for the character height without internal leading. The fraction is
// cut off, so -37.5 gives -37. The caller deletes the font.
HFONT ArialOf(double height) {
  return CreateFont(static_cast<int>(height), 0, 0, 0, 0, 0, 0, 0, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, 52, "Arial");
}

// The floor's plan is a plan: a design shown in a front or side view, tilted or in perspective,
// is put in the plan view first, as the View menu's plan command does.
void EnsurePlanView(HWND frame) {
  const DesignSettings* s = ActiveSettings();
  const ViewTransformState& v = ViewTransform;
  // SendMessage returns only after the command has been handled, so what the caller measures next
  // already sees the changed view.
  if (s && frame && (s->viewOrientation != 2 || v.tiltAngle != 90.0f || v.perspective))
    SendMessage(frame, WM_COMMAND, kCmdViewPlan, 0);
}

// The middle of a wall segment in the view the plan is drawn in, at height 0.
void SegmentMiddle(const OutlinePoint* p, const OutlinePoint* e, float* mx, float* my) {
  const ViewTransformState& v = ViewTransform;
  // Works on copies, since the projection overwrites its arguments and the outline's own points
  // must stay in design coordinates.
  float a[3] = {p->position[0], 0, p->position[2]}, b[3] = {e->position[0], 0, e->position[2]};
  for (float* q : {a, b})
    ProjectPointToView(&q[0], &q[1], &q[2], v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0],
                       v.origin[1], v.origin[2], 0);
  *mx = (a[0] + b[0]) / 2;
  *my = (a[1] + b[1]) / 2;
}

// The largest label handed out by the reads so far.
int32_t LastLabelNumber() { return NextTemplateId - 1 - kTemplateLabelOffset; }

}  // namespace

// Reads ActiveDesign unchecked, so callers must have a design. The id kNoRequestedTemplate falls
// below the first id and comes back empty.
FoundTemplate FindTemplate(int32_t id) {
  FoundTemplate found;
  if (id < kFirstTemplateId) return found;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind == ObjectKind::Wall) {
        // The last point of an open wall starts no segment and is passed over; on a closed wall it
        // starts the one back to the first point.
        for (OutlinePoint* p = o->firstPoint; p && (p->next || o->closed); p = p->next)
          if (p->templateId == id) return {floor, nullptr, p};
      } else if ((o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof) && o->firstPoint &&
                 o->firstPoint->templateId == id) {
        return {floor, o, nullptr};
      }
    }
  return found;
}

bool RequestedTemplateExists() {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->firstFloor) return true;  // no floor: nothing printed, nothing said
  const FoundTemplate t = FindTemplate(RequestedTemplateId);
  if (t.segment || t.roof) return true;
  ShowNotATemplateNumber();
  return false;
}

std::string FloorTemplateHeader(int32_t page, int32_t pageCount, const LayerRecord* floor) {
  char tail[96];
  std::snprintf(tail, sizeof tail, LookupUiText(" - Page %ld of %ld"), long(page), long(pageCount));
  std::string text = LookupUiText("Base Template (");
  // The name may fill its buffer without a terminator, so the length is bounded by the buffer.
  if (floor) text.append(floor->name, strnlen(floor->name, sizeof floor->name));
  text += ")";
  text += tail;
  // The cast to unsigned char matters: toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void DrawFloorTemplateHeader(HDC dc, const RECT* page, int32_t pageNumber, int32_t pageCount, const LayerRecord* floor) {
  if (!dc || !page) return;
  HFONT font = ArialOf(-9 * TemplatePointFactorY);
  HGDIOBJ previous = nullptr;
  if (font) {
    previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  const std::string text = FloorTemplateHeader(pageNumber, pageCount, floor);
  SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
  // At 300 dpi the vertical factor is about 4.17, so on a page with its bottom at 3300 the text's
  // foot sits at 3279.
  TextOut(dc, (page->left + page->right) / 2, static_cast<int>(page->bottom - 5 * TemplatePointFactorY), text.c_str(),
          static_cast<int>(text.size()));
  if (font) {
    // The old font goes back first, because a font still selected into a DC must not be deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
  }
}

void DrawFloorTemplate(HDC dc) {
  if (!dc || !ActiveDesign || !TemplateFloor) return;
  // These scales are written by ComputeTemplatePaging, so paging must come before drawing.
  // Coordinates here are whole-template pixels, and the caller's window origin moves them onto the
  // page.
  const double kx = PlanPrintState.factorX, ky = PlanPrintState.factorY;
  HFONT font = ArialOf(-11 * ky);
  HGDIOBJ previousFont = nullptr;
  if (font) {
    previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  for (ObjectRecord* wall = TemplateFloor->firstObject; wall; wall = wall->next) {
    if (wall->kind != ObjectKind::Wall) continue;
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
      // Pairs points as FindTemplate does, so each circle drawn has a segment that can be asked
      // for by its number.
      const OutlinePoint* e = p->next ? p->next : (wall->closed ? wall->firstPoint : nullptr);
      if (!e) break;
      float mx = 0, my = 0;
      SegmentMiddle(p, e, &mx, &my);
      HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
      HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
      // The circle has a radius of 10 design units: a middle at 100 with scale 2 spans 180 to 220.
      // Its white fill covers the wall line beneath, so the plan must be drawn first.
      Ellipse(dc, Rnd32((mx - 10) * kx), Rnd32((my - 10) * ky), Rnd32((mx + 10) * kx), Rnd32((my + 10) * ky));
      SelectObject(dc, brush);
      SelectObject(dc, pen);
      char label[24];
      std::snprintf(label, sizeof label, "%ld", long(p->templateId - kTemplateLabelOffset));
      SetTextAlign(dc, TA_CENTER | TA_TOP);
      TextOut(dc, Rnd32(mx * kx), Rnd32((my - 4) * ky), label, static_cast<int>(std::strlen(label)));
    }
  }
  if (font) {
    SelectObject(dc, previousFont);
    DeleteObject(font);
  }
}

int PrintFloorTemplate(HINSTANCE, HWND frame) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s) return 1;
  HDC dc = ShowTemplatePrintDialog(frame);
  if (!dc) return 1;
  // Zoom, view and model scale are settled before anything is measured, as the extents and print
  // scales are taken from the state they leave.
  if (s->planZoom != 1.0f && frame) SendMessage(frame, WM_COMMAND, kCmdViewZoomOne, 0);
  EnsurePlanView(frame);
  ApplyModelScale();
  const TemplatePageMetrics page = MeasureTemplatePage(dc);
  LayerRecord* floor = TemplateFloor;
  // Starts inside out so that the first measured point replaces all four values. If nothing is
  // measured, the paging falls back on the plan bounds.
  float extents[4] = {kUnmeasuredLow, kUnmeasuredLow, kUnmeasuredHigh, kUnmeasuredHigh};
  if (floor) AccumulateLayerViewExtents(floor, false, extents, false, false);
  const bool no = false;
  int16_t across = 0, down = 0;
  ComputeTemplatePaging(extents, page.points, &across, &down, &PlanPrintState.factorX, &PlanPrintState.factorY, &no,
                        &no);
  const auto drawPage = [&](HDC pageDc) {
    // The engine's plan drawers draw in whole-template pixels: the page's origin moves them.
    SetWindowOrgEx(pageDc, static_cast<int>(CurrentTemplatePage.originX), static_cast<int>(CurrentTemplatePage.originY),
                   nullptr);
    const RECT bounds{static_cast<int16_t>(RoundPagePoint(s->planLeft)), static_cast<int16_t>(RoundPagePoint(s->planTop)),
                      static_cast<int16_t>(RoundPagePoint(s->planRight)),
                      static_cast<int16_t>(RoundPagePoint(s->planBottom))};
    if (floor) DrawPlanLayer(pageDc, floor, &bounds, 1, nullptr);
    DrawFloorTemplate(pageDc);
  };
  const auto label = [&](HDC pageDc, const RECT& rect, int32_t number, int32_t count) {
    DrawFloorTemplateHeader(pageDc, &rect, number, count, floor);
  };
  const bool whole = RunTemplatePrintJob(dc, extents, across, down, page, drawPage, label);
  // Cleared only after the job, since DrawFloorTemplate reads it on every page.
  TemplateFloor = nullptr;
  DeleteDC(dc);
  // The dialog record must not keep a handle to the deleted DC.
  PrintDialogRecord.hDC = nullptr;
  if (!whole) {
    MessageBox(nullptr, LookupUiText("The base template was not printed completely: the printer refused a document or a page."),
               LookupUiText(ProgramTitle), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return 1;
  }
  return 0;
}

void ShowNotATemplateNumber() {
  MessageBox(nullptr, LookupUiText("The Template Label Number you specified was not a valid template number."),
             LookupUiText(ProgramTitle), MB_OK | MB_TASKMODAL);
}

int32_t ParseTemplateLabelNumber(const char* text) {
  if (!text) return kNoRequestedTemplate;
  const char* c = text;
  while (*c == ' ' || *c == '\t') ++c;
  bool negative = false;
  // Takes one sign at most: "+-3" fails the digit test that follows.
  if (*c == '+' || *c == '-') negative = *c++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*c))) return kNoRequestedTemplate;
  // Digits beyond the last label can only name nothing: stop counting once past it.
  const int64_t last = LastLabelNumber();
  int64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
    value = value * 10 + (*c - '0');
    // Checking after each digit also keeps the 64-bit value from overflowing. With 12 labels
    // "99999" stops at 99, and "4294967306", which would wrap to 10 in 32 bits, is refused.
    if (value > last) return kNoRequestedTemplate;
  }
  if (negative || value < 1) return kNoRequestedTemplate;
  return static_cast<int32_t>(value + kTemplateLabelOffset);
}

INT_PTR CALLBACK PrintTemplateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ActiveDesign || !ActiveDesign->settings) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      RECT r{};
      GetWindowRect(dialog, &r);
      const int w = r.right - r.left, h = r.bottom - r.top;
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
                   0, SWP_NOSIZE | SWP_NOZORDER);
      SetDialogInteger(dialog, kTemplateNumberField, 1, 1);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[256] = {};
        GetDlgItemText(dialog, kTemplateNumberField, text, 255);
        RequestedTemplateId = ParseTemplateLabelNumber(text);
        // Closes with 1 even when the text named no label; RequestedTemplateId is then
        // kNoRequestedTemplate, and the print command reports it.
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        // RequestedTemplateId keeps its earlier value on cancel.
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR ShowPrintTemplateDialog() {
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kPrintTemplateDialogId), TheProgram().frame,
                        PrintTemplateDialogProc, 0);
}

int PrintNumberedTemplate(HINSTANCE, HWND frame) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return 1;
  // The user has already been told, so this counts as handled and returns 0.
  if (!RequestedTemplateExists()) return 0;
  HDC dc = ShowTemplatePrintDialog(frame);
  if (!dc) return 1;
  TemplatePrintReport report;
  bool found = !design->firstFloor;  // no floor: nothing printed, nothing said
  if (design->firstFloor) {
    ApplyModelScale();
    const TemplatePageMetrics page = MeasureTemplatePage(dc);
    // Looks the id up afresh, because the check before the dialog kept no pointers.
    const FoundTemplate t = FindTemplate(RequestedTemplateId);
    if (t.segment) {
      found = true;
      // Only wall segments need the index of render items, so it is built in this branch alone and
      // lives until the segment is printed.
      const TemplateItemIndex index(RenderItemList);
      PrintWallSegmentTemplate(dc, page, index, t.floor, t.segment, &report);
    } else if (t.roof) {
      found = true;
      PrintRoofTemplate(dc, page, t.floor, t.roof, &report);
    }
  }
  DeleteDC(dc);
  PrintDialogRecord.hDC = nullptr;
  if (!found) {
    ShowNotATemplateNumber();
    return 0;
  }
  // Anything noted in the report is shown once, after the DC is released, and makes the result 1.
  return report.Show() ? 1 : 0;
}
