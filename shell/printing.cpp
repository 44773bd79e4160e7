#include "shell/printing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/text/units.h"
#include "files/plan_output.h"
#include "files/text_font.h"
#include "pages/zoom_dialogs.h"
#include "plan/plan_canvas.h"
#include "plan/plan_paint.h"
#include "plan/plan_redraw.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

PRINTDLG PrintDialogRecord{};

namespace {

constexpr float kMargin = 72.0f;   // plan points round the plan on the page
constexpr float kUnset = 30000.0f;

// The extents, or the fallback when they were never grown, with the margin round them.
void GrownExtents(const float* extents, const float* fallback, float margin, float* out) {
  const bool unset = std::fabs(extents[0]) > kUnset || std::fabs(extents[1]) > kUnset ||
                     std::fabs(extents[2]) > kUnset || std::fabs(extents[3]) > kUnset;
  std::copy(unset && fallback ? fallback : extents, (unset && fallback ? fallback : extents) + 4, out);
  out[0] -= margin, out[1] -= margin, out[2] += margin, out[3] += margin;
}

void LotOf(const DesignSettings* s, float* lot) {
  lot[0] = s ? s->planTop : 0.0f, lot[1] = s ? s->planLeft : 0.0f;
  lot[2] = s ? s->planBottom : 0.0f, lot[3] = s ? s->planRight : 0.0f;
}

// The plan extents, or the lot rectangle when they were never grown, with the margin round them.
void PageExtents(const float* extents, float* out) {
  float lot[4];
  LotOf(ActiveSettings(), lot);
  GrownExtents(extents, ActiveSettings() ? lot : nullptr, kMargin, out);
}

// The printable page in points, and the paper it lies on with its corner there.
void RecordPageSize(HDC dc) {
  PrintState& p = PlanPrintState;
  const casarix::PrinterSheet sheet = casarix::PrinterSheetOf(dc);
  p.pageWidth = static_cast<int16_t>(sheet.width);
  p.pageHeight = static_cast<int16_t>(sheet.height);
  p.paperWidth = static_cast<int16_t>(sheet.paperWidth);
  p.paperHeight = static_cast<int16_t>(sheet.paperHeight);
  p.pageLeft = static_cast<int16_t>(sheet.left);
  p.pageTop = static_cast<int16_t>(sheet.top);
}

void SendFrame(int command) {
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// The Print dialog: the printer DC chosen, or null without a design or when it was cancelled.
HDC ChoosePrinter(HINSTANCE instance, HWND owner) {
  if (!ActiveDesign || !ActiveSettings()) return nullptr;
  PRINTDLG& pd = PrintDialogRecord;
  pd.Flags &= ~PD_PRINTSETUP;
  pd.hwndOwner = owner;
  pd.hInstance = instance;
  pd.hDC = nullptr;
  if (!PrintDlg(&pd) || !pd.hDC) return nullptr;
  HDC dc = pd.hDC;
  pd.hDC = nullptr;
  return dc;
}

// What every print needs of the printer and the design: the printer's resolution, the plan at
// zoom 1.0 and its extents, and the page size in points.
bool MeasurePlan(HDC dc, float* extents) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s || !dc) return false;
  PlanPrintState.resolutionX = GetDeviceCaps(dc, LOGPIXELSX);
  PlanPrintState.resolutionY = GetDeviceCaps(dc, LOGPIXELSY);
  if (s->planZoom != 1.0f) SendFrame(kCmdViewZoomOne);
  extents[0] = extents[1] = 32000.0f;
  extents[2] = extents[3] = -32000.0f;
  PlanPrintState.printing = 1;
  AccumulateLevelViewExtents(design->firstFloor, false, extents, false, false);
  if (s->showTopographyLines && design->topographyLayer)
    AccumulateLevelViewExtents(design->topographyLayer, false, extents, false, false);
  PlanPrintState.printing = 0;
  RecordPageSize(dc);
  return true;
}

// One page with its window origin at (x0, y0) printer pixels: the topography, the grid, the plan.
bool DrawPage(HDC dc, int x0, int y0) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s || StartPage(dc) <= 0) return false;
  PrintState& p = PlanPrintState;
  p.printDC = dc;
  p.printing = 1;
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  SetWindowOrgEx(dc, x0, y0, nullptr);
  const RECT update{static_cast<LONG>(s->planLeft + 0.5f), static_cast<LONG>(s->planTop + 0.5f),
                    static_cast<LONG>(s->planRight + 0.5f), static_cast<LONG>(s->planBottom + 0.5f)};
  if (s->showTopographyLines && design->topographyLayer) DrawPlanLayer(dc, design->topographyLayer, &update, 1, nullptr);
  if (s->gridVisible) {
    const float sx = DesignToPlanPoints(s->gridSpacing[0], s, 0), sz = DesignToPlanPoints(s->gridSpacing[1], s, 0);
    if (sx > 0 && sz > 0) {
      const float lot[4] = {s->planTop, s->planLeft, s->planBottom, s->planRight};
      const auto phase = [](float size, float spacing) {
        const float v = (size / 2.0f) / spacing;
        return (v - std::floor(v)) * spacing;
      };
      const float px = phase(s->planRight - s->planLeft, sx), pz = phase(s->planBottom - s->planTop, sz);
      if (s->gridStyle == 1) DrawPlanGridLines(dc, sx, sz, px, pz, lot, true, nullptr, false);
      else DrawPlanGridDots(dc, sx, sz, px, pz, lot, true);
    }
  }
  RedrawPlanObjects(dc, design->firstFloor, &update, 1, nullptr);
  p.printDC = nullptr;
  p.printing = 0;
  return EndPage(dc) > 0;
}

int StartDocument(HDC dc) {
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = PlanPrintState.documentName ? PlanPrintState.documentName : ProgramPrintDocumentName();
  return StartDoc(dc, &doc);
}

int Copies() { return std::max<int>(1, PrintDialogRecord.nCopies); }

}  // namespace

void InitPrintDialogDefaults() {
  PRINTDLG& pd = PrintDialogRecord;
  pd = PRINTDLG{};
  pd.lStructSize = 66;
  pd.Flags = PD_RETURNDC | PD_COLLATE | PD_NOSELECTION;
  pd.nFromPage = pd.nToPage = pd.nMinPage = pd.nMaxPage = 1;
  pd.nCopies = 1;
}

int ShowPrintSetupDialog(HINSTANCE instance, HWND owner) {
  PRINTDLG& pd = PrintDialogRecord;
  pd.hwndOwner = owner;
  pd.hInstance = instance;
  pd.Flags |= PD_PRINTSETUP;
  pd.hDC = nullptr;
  const BOOL chosen = PrintDlg(&pd);
  pd.Flags &= ~PD_PRINTSETUP;
  if (!chosen) return 1;
  if (pd.hDC) {
    RecordPageSize(pd.hDC);
    DeleteDC(pd.hDC);
    pd.hDC = nullptr;
  }
  return 0;
}

bool RecordCurrentPrinterPage() {
  // A record of its own: asking changes nothing of what the Print dialog offers next.
  PRINTDLG pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!PrintDlg(&pd) || !pd.hDC) return false;
  RecordPageSize(pd.hDC);
  DeleteDC(pd.hDC);
  return true;
}

float PrintScaleMultiplier(const DesignSettings* s) {
  // The plan scale's own zoom is the print's multiplier; a code the dialog never sets prints at
  // the plan's own scale.
  const int16_t code = s ? s->zoomOptionValue : 0;
  return code >= 8 && code <= 11 ? static_cast<float>(NominalZoom(s, code)) : 1.0f;
}

float FitExtentsToPage(const float* extents, const float* fallback, float margin, const RECT& pagePixels) {
  float e[4];
  GrownExtents(extents, fallback, margin, e);
  const float w = e[3] - e[1], h = e[2] - e[0];
  if (!(w > 0) || !(h > 0)) return 1.0f;
  return std::min(float(pagePixels.right - pagePixels.left) / w, float(pagePixels.bottom - pagePixels.top) / h);
}

void TileExtentsOverPages(const float* extents, const float* fallback, float margin, float multiplier,
                          const RECT& pagePoints, int* columns, int* rows, float* factorX, float* factorY) {
  float e[4];
  GrownExtents(extents, fallback, margin, e);
  const float s = multiplier;
  const float pw = float(std::max<LONG>(1, pagePoints.right - pagePoints.left));
  const float ph = float(std::max<LONG>(1, pagePoints.bottom - pagePoints.top));
  // Counted in double and held below what an int keeps: a lot read from a file may span millions.
  const auto count = [](double span) {
    const double n = std::ceil(span);
    return n >= 1.0 ? int(std::min(n, double(kMostPlanPageCount))) : 1;
  };
  if (columns) *columns = count(double(e[3] - e[1]) * s / pw);
  if (rows) *rows = count(double(e[2] - e[0]) * s / ph);
  if (factorX) *factorX = float(PlanPrintState.resolutionX) / 72.0f * s;
  if (factorY) *factorY = float(PlanPrintState.resolutionY) / 72.0f * s;
}

float ComputeFitPageScale(const float* extents, const RECT& pagePixels) {
  float lot[4];
  LotOf(ActiveSettings(), lot);
  return FitExtentsToPage(extents, ActiveSettings() ? lot : nullptr, kMargin, pagePixels);
}

void ComputeScaleTiling(const float* extents, const RECT& pagePoints, int* columns, int* rows, float* factorX,
                        float* factorY) {
  float lot[4];
  LotOf(ActiveSettings(), lot);
  TileExtentsOverPages(extents, ActiveSettings() ? lot : nullptr, kMargin, PrintScaleMultiplier(ActiveSettings()),
                       pagePoints, columns, rows, factorX, factorY);
}

bool LayOutPlanPrint(HDC dc, PlanPrintMode mode, PlanPrintPages* pages) {
  float extents[4];
  if (!pages || !MeasurePlan(dc, extents)) return false;
  PlanPrintPages& out = *pages;
  out = PlanPrintPages{};
  out.pageWidth = GetDeviceCaps(dc, HORZRES);
  out.pageHeight = GetDeviceCaps(dc, VERTRES);
  float e[4];
  PageExtents(extents, e);
  if (mode == PlanPrintMode::kFitPage) {
    const RECT page{0, 0, out.pageWidth, out.pageHeight};
    out.factorX = out.factorY = ComputeFitPageScale(extents, page);
    const float f = out.factorX;
    // The page is centred on the drawing; it is printed when the two meet.
    const RECT drawing{static_cast<LONG>(e[1] * f + 0.5f), static_cast<LONG>(e[0] * f + 0.5f),
                       static_cast<LONG>(e[3] * f + 0.5f), static_cast<LONG>(e[2] * f + 0.5f)};
    const float cx = (e[1] + e[3]) / 2 * f, cy = (e[0] + e[2]) / 2 * f;
    const int x0 = -static_cast<int>(page.right / 2.0f - cx + 0.5f), y0 = -static_cast<int>(page.bottom / 2.0f - cy + 0.5f);
    const RECT at{x0, y0, x0 + page.right, y0 + page.bottom};
    RECT meet{};
    if (IntersectRect(&meet, &at, &drawing)) out.origins.push_back(POINT{x0, y0});
    return true;
  }
  const RECT points{0, 0, PlanPrintState.pageWidth, PlanPrintState.pageHeight};
  ComputeScaleTiling(extents, points, &out.columns, &out.rows, &out.factorX, &out.factorY);
  if (double(out.columns) * double(out.rows) > kMostPlanPrintPages) {
    out.tooManyPages = true;
    return false;
  }
  // Every tile is printed, an empty one too.
  int y0 = static_cast<int>(e[0] * out.factorY + 0.5f);
  for (int row = 0; row < out.rows; ++row, y0 += out.pageHeight) {
    int x0 = static_cast<int>(e[1] * out.factorX + 0.5f);
    for (int column = 0; column < out.columns; ++column, x0 += out.pageWidth) out.origins.push_back(POINT{x0, y0});
  }
  return true;
}

bool PrintPlanPages(HDC dc, const PlanPrintPages& pages, int copies) {
  PlanPrintState.factorX = pages.factorX;
  PlanPrintState.factorY = pages.factorY;
  bool ok = StartDocument(dc) > 0;
  if (ok) {
    for (int copy = 0; copy < std::max(1, copies) && ok; ++copy)
      for (size_t i = 0; i < pages.origins.size() && ok; ++i) ok = DrawPage(dc, pages.origins[i].x, pages.origins[i].y);
    // Only a whole document is handed over; a failed page drops it.
    if (ok) ok = EndDoc(dc) > 0;
    else AbortDoc(dc);
  }
  PlanPrintState.printing = 0;
  PlanPrintState.printDC = nullptr;
  return ok;
}

int PrintPlan(HINSTANCE instance, HWND owner, PlanPrintMode mode) {
  HDC dc = ChoosePrinter(instance, owner);
  if (!dc) return 1;
  PlanPrintPages pages;
  if (LayOutPlanPrint(dc, mode, &pages)) PrintPlanPages(dc, pages, Copies());
  // Both prints end alike: the plan view reset, the DC gone.
  SendFrame(kCmdViewResetPlan);
  DeleteDC(dc);
  return 0;
}

int PrintPlanToFitPage(HINSTANCE instance, HWND owner) { return PrintPlan(instance, owner, PlanPrintMode::kFitPage); }

int PrintPlanToScale(HINSTANCE instance, HWND owner) { return PrintPlan(instance, owner, PlanPrintMode::kToScale); }
