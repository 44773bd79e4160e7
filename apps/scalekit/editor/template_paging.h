// What every template print shares: the print dialog and the page metrics, the paging (pages
// across and down, and printer pixels per design unit at the model scale), the print job that
// walks copies, rows and columns of pages, the label at the foot of every page, and the report
// of the templates a command could not print whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

struct LayerRecord;

// Template extents: four floats in design coordinates, top, left, bottom, right. A measurer
// that found nothing leaves top and left at +32000 and bottom and right at -32000.
inline constexpr int kExtentTop = 0, kExtentLeft = 1, kExtentBottom = 2, kExtentRight = 3;
inline constexpr float kUnmeasuredLow = 32000.0f;
inline constexpr float kUnmeasuredHigh = -32000.0f;
// Unmeasured: top or left above 30000, or bottom or right below -30000.
bool TemplateExtentsUnmeasured(const float* extents);

// Printer pixels per point (resolution / 72), set by the page set-up; the page label uses the
// vertical one.
extern float TemplatePointFactorX;
extern float TemplatePointFactorY;

// The printable page the set-up found: its size in printer pixels, and the page rectangle in
// points (top 0, left 0, bottom, right), computed in floating point and truncated to whole points.
struct TemplatePageMetrics {
  int32_t widthPixels = 0;
  int32_t heightPixels = 0;
  float points[4] = {0, 0, 0, 0};
};

// The page set-up's first steps: the print dialog (not the set-up dialog) owned by the frame,
// and the printer's resolution kept in the print state. The printer DC, or null when there is no
// design or the user cancelled.
HDC ShowTemplatePrintDialog(HWND frame);
// The last steps: the printable page in pixels and points and the point factors.
TemplatePageMetrics MeasureTemplatePage(HDC dc);

// Pages across and down for the extents (read, and widened on the right by the allowance) on
// the page rectangle in points, and the print scales (printer pixels per design unit). Writes
// nothing without every pointer or an active design with settings. Unmeasured extents are
// replaced by the design's plan bounds first.
void ComputeTemplatePaging(float* extents, const float* pagePoints, int16_t* across, int16_t* down, float* scaleX,
                           float* scaleY, const bool* firstAllowance, const bool* secondAllowance);
// Printed points per design unit at the design's model scale: the plan scale over the model
// scale's divisor (1.0 at the plan's own scale of 36 and model scale id 10).
float TemplatePageFactor();

// The page being drawn, in printer pixels of the whole template: a drawer draws in page-local
// coordinates (the template pixel less the page's origin), so that a template far wider than a
// 16- or 32-bit drawing origin reaches still lands on its pages.
struct TemplatePage {
  int64_t originX = 0, originY = 0;
  int32_t width = 0, height = 0;
};
extern TemplatePage CurrentTemplatePage;
// A template pixel in the page's own coordinates, held within what the drawing layer takes.
POINT TemplatePagePoint(int64_t x, int64_t y);
// A page coordinate rounded half up, in 64 bits (a plan scaled to printer points can exceed 32).
inline int64_t RoundPagePoint(double v) { return static_cast<int64_t>(v + 0.5); }

// "TEMPLATE #n (FLOOR)" and the tail, upper-cased, the floor's name taken only up to its end or
// its buffer's.
std::string TemplateLabel(int32_t templateId, const LayerRecord* floor, const std::string& tail);
// "TEMPLATE #n (FLOOR) - PAGE i OF k": the label of a page.
std::string TemplatePageLabel(int32_t templateId, int32_t page, int32_t pageCount, const LayerRecord* floor);
// A label in 9-point Arial, anchored at its bottom centre 5 points above the page's foot; on a
// white band of its own where it lies over a picture.
void DrawTemplateLabel(HDC dc, const RECT* page, const std::string& text, bool onWhite);
// The label in 9-point Arial, anchored at its bottom centre 5 points above the page's foot.
void DrawTemplatePageHeader(HDC dc, const RECT* page, int32_t templateId, int32_t pageNumber, int32_t pageCount,
                            const LayerRecord* floor);

// One template's print document: for each copy, each row and each column a page with the
// template drawn under it and its label. False when the document could not start or a page
// could not be started or ended (the rest of that row is then left), so the template was not
// printed whole. A template of no pages starts no document (a printer would give a blank page):
// true, and the caller tells it as skipped.
bool RunTemplatePrintJob(HDC dc, const float* extents, int16_t across, int16_t down,
                         const TemplatePageMetrics& page, int32_t templateId, const LayerRecord* floor,
                         const std::function<void(HDC)>& drawTemplate);
// The same with a label of the caller's (the floor's base template has its own): it is given the
// page rectangle, the page number and the page count.
using TemplateLabelDrawer = std::function<void(HDC, const RECT&, int32_t, int32_t)>;
bool RunTemplatePrintJob(HDC dc, const float* extents, int16_t across, int16_t down,
                         const TemplatePageMetrics& page, const std::function<void(HDC)>& drawTemplate,
                         const TemplateLabelDrawer& drawLabel);
// Prints nothing; true when the print state is as a job leaves it (not printing, no DC).
bool TemplatePrintStateCleared();

// The print commands' word when a design holds nothing of what they print (the print dialog has
// been answered): an information box over no window.
inline constexpr const char* kNoWallTemplatesText = "This design has no walls: there are no wall templates to print.";
inline constexpr const char* kNoRoofTemplatesText = "This design has no roofs: there are no roof templates to print.";
void ShowNothingToPrint(const char* text);

// What one print command could not do, told once at its end: the templates the printer did not
// take whole, those that had nothing to print (no 3D faces: a hidden floor, a model not built; a
// roof without its corners) and roofs of a style that has no net.
class TemplatePrintReport {
 public:
  void NotPrinted(int32_t templateId) { notPrinted_.push_back(templateId); }
  void Skipped(int32_t templateId) { skipped_.push_back(templateId); }
  void Unsupported(int32_t templateId) { unsupported_.push_back(templateId); }
  // A surface whose texture could not be had: its colour sheet was printed in its place.
  void ColourInstead(int32_t templateId) { colourInstead_.push_back(templateId); }
  bool failed() const {
    return !notPrinted_.empty() || !skipped_.empty() || !unsupported_.empty() || !colourInstead_.empty();
  }
  // The message, empty when nothing failed.
  std::string Message() const;
  // Shows the message when something failed; true when it did.
  bool Show() const;

 private:
  std::vector<int32_t> notPrinted_, skipped_, unsupported_, colourInstead_;
};
