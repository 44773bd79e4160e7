/*
 * Spreads a template over as many printer pages as it needs and labels each page. The dialog
 * stores the printer's resolution, the page measurement derives the page size and point factors
 * from it, and the paging turns extents into page counts and print scales. The print job then
 * walks the grid row by row, sets CurrentTemplatePage and calls the drawing for the whole
 * template, while TemplatePagePoint shifts the coordinates to that page. These steps share
 * PlanPrintState and have to run in this order. Failures gather in a report that is shown as one
 * message.
 */
#include "apps/scalekit/editor/template_paging.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "apps/scalekit/files/design_handover.h"
#include "apps/scalekit/model/model_scale.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/text/units.h"
#include "files/plan_output.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "shell/printing.h"

// Printer pixels per point, 1 until MeasureTemplatePage sets them; at 600 dpi they are about 8.33.
// They turn sizes that do not follow the model scale, such as label text and material thickness,
// into pixels.
float TemplatePointFactorX = 1.0f;
float TemplatePointFactorY = 1.0f;
// Where the page being printed starts within the template, in printer pixels. RunTemplatePrintJob
// sets it before each drawing and resets it at the end.
TemplatePage CurrentTemplatePage;

namespace {

// Extents past this are taken as the marks of a measurement that met no points, not as a size.
constexpr float kUnmeasuredLimit = 30000.0f;
// Page-local coordinates are kept within what the drawing layer's fixed-point rasteriser
// takes; a vertex this far off the page is only ever the end of a line crossing it.
constexpr int64_t kDrawingLimit = int64_t(1) << 24;

// The ceiling the paging uses: a whole quotient gives no extra page, and the count is an int16.
int16_t PageCeiling(double value) {
  // Written this way round so that a NaN gives no pages either, as zero and negative sizes do.
  // Otherwise 2.0 gives 2 pages and 2.01 gives 3.
  if (!(value > 0)) return 0;
  double whole = 0;
  const double fraction = std::modf(value, &whole);
  if (fraction != 0) whole += 1;
  return static_cast<int16_t>(std::min<double>(whole, 32767));
}

}  // namespace

bool TemplateExtentsUnmeasured(const float* e) {
  // Tests only the side on which a minimum or maximum stays when it meets no points. A right edge
  // of 40000 still counts as measured.
  return e[kExtentTop] > kUnmeasuredLimit || e[kExtentLeft] > kUnmeasuredLimit ||
         e[kExtentBottom] < -kUnmeasuredLimit || e[kExtentRight] < -kUnmeasuredLimit;
}

// Null without a design or after a cancelled dialog. Otherwise the caller owns the device context
// and has to delete it and clear it from the shared record.
HDC ShowTemplatePrintDialog(HWND frame) {
  if (!ActiveDesign || !ActiveDesign->settings) return nullptr;
  PRINTDLG& pd = PrintDialogRecord;
  pd.lStructSize = 66;
  pd.hwndOwner = frame;
  // The record is shared with other printing, and with this flag left on the printer setup would
  // open instead of the print dialog.
  pd.Flags &= ~PD_PRINTSETUP;
  // Cleared so that a handle from an earlier run cannot pass for a new one.
  pd.hDC = nullptr;
  if (!PrintDlg(&pd) || !pd.hDC) return nullptr;
  HDC dc = pd.hDC;
  PlanPrintState.resolutionX = GetDeviceCaps(dc, LOGPIXELSX);
  PlanPrintState.resolutionY = GetDeviceCaps(dc, LOGPIXELSY);
  return dc;
}

// Needs the resolution that ShowTemplatePrintDialog stored, since the point factors are worked out
// from it and not from the device context.
TemplatePageMetrics MeasureTemplatePage(HDC dc) {
  TemplatePageMetrics m;
  m.widthPixels = GetDeviceCaps(dc, HORZRES);
  m.heightPixels = GetDeviceCaps(dc, VERTRES);
  // At least 1, as both values are divisors below.
  const int dpiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX)), dpiY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  // In floating point: 5100 pixels at 600 dpi are 8.5 inches, 612 points.
  PlanPrintState.pageWidth = static_cast<int16_t>(std::min(32767.0, double(m.widthPixels) / dpiX * 72.0));
  // Cut down to whole points: 595.3 becomes 595. The page count thus errs towards one page more
  // rather than one too few.
  PlanPrintState.pageHeight = static_cast<int16_t>(std::min(32767.0, double(m.heightPixels) / dpiY * 72.0));
  m.points[kExtentBottom] = PlanPrintState.pageHeight;
  m.points[kExtentRight] = PlanPrintState.pageWidth;
  TemplatePointFactorX = float(PlanPrintState.resolutionX) / 72.0f;
  TemplatePointFactorY = float(PlanPrintState.resolutionY) / 72.0f;
  return m;
}

float TemplatePageFactor() {
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s) return 1.0f;
  // Plan units are points at the plan scale: a unit is planScale / 72 inches of the house, and
  // 1 / divisor of that in the model.
  const float planScale = IsValidPlanScale(s->planScale) ? s->planScale : kDefaultPlanScale;
  // Points on paper per plan unit. At a plan scale of 36 and a divisor of 12 this is 3: a foot of
  // the house is 24 units and prints 72 points, or one inch, long.
  return planScale / ModelScaleDivisor(s->zoomOptionValue);
}

// Leaves its results untouched when an argument or the settings are missing, so callers give the
// counts a start value. The scales it writes are printer pixels per plan unit: a factor of 3 at
// 600 dpi gives 25.
void ComputeTemplatePaging(float* extents, const float* pagePoints, int16_t* across, int16_t* down, float* scaleX,
                           float* scaleY, const bool* firstAllowance, const bool* secondAllowance) {
  if (!extents || !pagePoints || !across || !down || !scaleX || !scaleY || !firstAllowance || !secondAllowance)
    return;
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s) return;
  const float pageWidth = pagePoints[kExtentRight] - pagePoints[kExtentLeft];
  const float pageHeight = pagePoints[kExtentBottom] - pagePoints[kExtentTop];
  // Extents that were never measured are replaced by those of the whole plan, and the caller's
  // array is changed.
  if (TemplateExtentsUnmeasured(extents)) {
    extents[kExtentTop] = s->planTop;
    extents[kExtentLeft] = s->planLeft;
    extents[kExtentBottom] = s->planBottom;
    extents[kExtentRight] = s->planRight;
  }
  const float f = TemplatePageFactor();
  // In points, and added after the scaling, because the material is as thick at any model scale.
  // It widens the template but does not make it taller.
  const float allowance = (*firstAllowance ? MaterialThickness : 0.0f) + (*secondAllowance ? MaterialThickness : 0.0f);
  const double width = double(extents[kExtentRight]) - extents[kExtentLeft];
  const double height = double(extents[kExtentBottom]) - extents[kExtentTop];
  *across = pageWidth > 0 ? PageCeiling((width * f + allowance) / pageWidth) : 0;
  *down = pageHeight > 0 ? PageCeiling(height * f / pageHeight) : 0;
  *scaleX = float(PlanPrintState.resolutionX) / 72.0f * f;
  *scaleY = float(PlanPrintState.resolutionY) / 72.0f * f;
  extents[kExtentRight] += allowance;
}

POINT TemplatePagePoint(int64_t x, int64_t y) {
  // Subtracted and limited in 64 bits before the narrowing to LONG. With the second page starting
  // at 5100, a point at 6000 lands on 900.
  const int64_t px = std::clamp(x - CurrentTemplatePage.originX, -kDrawingLimit, kDrawingLimit);
  const int64_t py = std::clamp(y - CurrentTemplatePage.originY, -kDrawingLimit, kDrawingLimit);
  return POINT{static_cast<LONG>(px), static_cast<LONG>(py)};
}

std::string TemplateLabel(int32_t templateId, const LayerRecord* floor, const std::string& tail) {
  char head[64];
  // The translated text serves as the format, so a translation has to keep its %ld. The number
  // shown is the id less the label offset, as in the report, so that the two can be matched.
  std::snprintf(head, sizeof head, LookupUiText("Template #%ld ("), long(templateId - kTemplateLabelOffset));
  std::string text = head;
  // The name is a fixed array that may be full to the end without a terminator, so its length is
  // bounded. Without a floor the brackets stay empty.
  if (floor) text.append(floor->name, strnlen(floor->name, sizeof floor->name));
  text += ")";
  text += tail;
  // toupper is undefined for negative values, which accented letters can have as plain char; hence
  // the detour through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string TemplatePageLabel(int32_t templateId, int32_t page, int32_t pageCount, const LayerRecord* floor) {
  char tail[96];
  // A translation has to keep both numbers in this order, the page and then the count.
  std::snprintf(tail, sizeof tail, LookupUiText(" - Page %ld of %ld"), long(page), long(pageCount));
  return TemplateLabel(templateId, floor, tail);
}

// Text mode, colour and font mode are left changed for the caller; in a print job RestoreDC undoes
// them after the page.
void DrawTemplateLabel(HDC dc, const RECT* page, const std::string& text, bool onWhite) {
  if (!dc || !page) return;
  // A negative height asks for the size of the characters themselves: 9 points, or 75 pixels at
  // 600 dpi. If no font can be had, the label is drawn in the current one.
  HFONT font = CreateFont(-static_cast<int>(9 * TemplatePointFactorY), 0, 0, 0, 0, 0, 0, 0, 0, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x34, "Arial");
  HGDIOBJ previous = nullptr;
  if (font) {
    previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  const int x = (page->left + page->right) / 2;
  // The lower edge of the text, 5 points above the bottom of the page; with the alignment set
  // below, x and y name its bottom centre.
  const int y = static_cast<int>(page->bottom - 5 * TemplatePointFactorY);
  if (onWhite) {
    // Over a picture the label needs its own ground to be read.
    SIZE size{};
    // Measured after the font is selected, since the band has to fit the text as it will be drawn.
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    const int margin = static_cast<int>(3 * TemplatePointFactorY);
    const RECT band{x - size.cx / 2 - margin, y - size.cy - margin, x + size.cx / 2 + margin, y + margin};
    FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  const UINT align = SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SetTextAlign(dc, align);
  if (font) {
    SelectObject(dc, previous);
    DeleteObject(font);
  }
}

void DrawTemplatePageHeader(HDC dc, const RECT* page, int32_t templateId, int32_t pageNumber, int32_t pageCount,
                            const LayerRecord* floor) {
  DrawTemplateLabel(dc, page, TemplatePageLabel(templateId, pageNumber, pageCount, floor), false);
}

bool RunTemplatePrintJob(HDC dc, const float* extents, int16_t across, int16_t down, const TemplatePageMetrics& page,
                         int32_t templateId, const LayerRecord* floor, const std::function<void(HDC)>& drawTemplate) {
  return RunTemplatePrintJob(dc, extents, across, down, page, drawTemplate,
                             [&](HDC pageDc, const RECT& rect, int32_t number, int32_t count) {
                               DrawTemplatePageHeader(pageDc, &rect, templateId, number, count, floor);
                             });
}

// One document holding all copies. False means that something was refused, though some pages may
// have come out.
bool RunTemplatePrintJob(HDC dc, const float* extents, int16_t across, int16_t down, const TemplatePageMetrics& page,
                         const std::function<void(HDC)>& drawTemplate, const TemplateLabelDrawer& drawLabel) {
  // An empty template is no failure, and no empty document is opened for it.
  if (across <= 0 || down <= 0) return true;
  const std::string name = LookupUiText(ProgramPrintDocumentName());
  DOCINFO doc{};
  doc.cbSize = 20;
  doc.lpszDocName = name.c_str();
  if (StartDoc(dc, &doc) <= 0) return false;
  PrintState& state = PlanPrintState;
  bool whole = true;
  // Multiplied as 32-bit numbers: 300 by 200 pages would overflow an int16.
  const int32_t pageCount = int32_t(std::max<int16_t>(across, 0)) * std::max<int16_t>(down, 0);
  // The copies are made here by repeating the whole set, so each comes out in page order with its
  // numbering starting again at 1.
  const uint16_t copies = std::max<uint16_t>(1, PrintDialogRecord.nCopies);
  for (uint32_t copy = 0; copy < copies; ++copy) {
    // Origins in 64 bits: a template wider than 32767 printer pixels still pages.
    const int64_t x0 = static_cast<int64_t>(double(extents[kExtentLeft]) * state.factorX + 0.5);
    int64_t y = static_cast<int64_t>(double(extents[kExtentTop]) * state.factorY + 0.5);
    int32_t number = 0;
    for (int row = 0; row < down; ++row) {
      int64_t x = x0;
      for (int column = 0; column < across; ++column) {
        ++number;
        if (StartPage(dc) <= 0) {
          whole = false;
          break;
        }
        state.printing = 1;
        state.printDC = dc;
        // Whatever pens, brushes, modes or clipping the callbacks leave behind is undone by the
        // matching RestoreDC, so each page starts from the same state.
        const int saved = SaveDC(dc);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        // The callback draws the complete template each time; this cuts it to the part that
        // belongs on the page.
        IntersectClipRect(dc, 0, 0, page.widthPixels, page.heightPixels);
        // Has to be set before the callback runs, because TemplatePagePoint subtracts this origin.
        CurrentTemplatePage = TemplatePage{x, y, page.widthPixels, page.heightPixels};
        if (drawTemplate) drawTemplate(dc);
        // The label is placed in page coordinates, so an origin the callback may have moved is put
        // back first.
        SetWindowOrgEx(dc, 0, 0, nullptr);
        const RECT local{0, 0, page.widthPixels, page.heightPixels};
        if (drawLabel) drawLabel(dc, local, number, pageCount);
        RestoreDC(dc, saved);
        state.printDC = nullptr;
        state.printing = 0;
        if (EndPage(dc) < 0) {
          whole = false;
          break;
        }
        // Moves on by exactly the printable width, so neighbouring pages join without overlap: at
        // 5100 pixels they start at 0, 5100 and 10200.
        x += page.widthPixels;
      }
      y += page.heightPixels;
    }
  }
  CurrentTemplatePage = TemplatePage{};
  state.printing = 0;
  state.printDC = nullptr;
  // A spooler that fails at the end also makes the job incomplete, even if all its pages were
  // accepted.
  if (EndDoc(dc) <= 0) whole = false;
  return whole;
}

// True between pages as well as after a job, since the job clears both fields after each drawing.
bool TemplatePrintStateCleared() { return PlanPrintState.printing == 0 && PlanPrintState.printDC == nullptr; }

// One paragraph for each kind of failure that occurred, parted by blank lines; empty when nothing
// failed.
std::string TemplatePrintReport::Message() const {
  if (!failed()) return {};
  // The templates by their label numbers, a long list cut short.
  const auto list = [](const std::vector<int32_t>& ids) {
    std::string out;
    // Keeps the message box to a readable size: of 25 templates it names 20 and adds "and 5 more".
    const size_t shown = std::min<size_t>(ids.size(), 20);
    for (size_t k = 0; k < shown; ++k) {
      if (k) out += ", ";
      out += "#" + std::to_string(ids[k] - kTemplateLabelOffset);
    }
    if (ids.size() > shown) {
      char more[64];
      std::snprintf(more, sizeof more, LookupUiText(" and %ld more"), long(ids.size() - shown));
      out += more;
    }
    return out;
  };
  std::string text;
  if (!notPrinted_.empty()) {
    text += LookupUiText("These templates were not printed completely (the printer refused a document or a page):");
    text += " " + list(notPrinted_) + ".";
  }
  if (!skipped_.empty()) {
    if (!text.empty()) text += "\n\n";
    text += LookupUiText(
        "These templates were skipped: there is nothing of them to print (a wall's floor is hidden or its 3D model is "
        "not built, or a roof lacks its corners):");
    text += " " + list(skipped_) + ".";
  }
  if (!unsupported_.empty()) {
    if (!text.empty()) text += "\n\n";
    text += LookupUiText("These roofs have a style that Scalekit cannot unfold into a template:");
    text += " " + list(unsupported_) + ".";
  }
  if (!colourInstead_.empty()) {
    if (!text.empty()) text += "\n\n";
    text += LookupUiText(
        "The texture of a surface of these templates could not be found (a missing picture, a palette entry that is "
        "gone or a custom texture without a usable file name); its colour was printed instead:");
    text += " " + list(colourInstead_) + ".";
  }
  return text;
}

// The text is looked up here, so callers pass it untranslated.
void ShowNothingToPrint(const char* text) {
  // With no owner window given, MB_TASKMODAL is what blocks the program's other windows until the
  // message is answered.
  MessageBox(nullptr, LookupUiText(text), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

// The result tells whether a message was shown, which PrintAllRoofTemplates turns into its return
// value of 1.
bool TemplatePrintReport::Show() const {
  if (!failed()) return false;
  const std::string text = Message();
  MessageBox(nullptr, text.c_str(), LookupUiText(ProgramTitle), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return true;
}
