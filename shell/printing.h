// Printing the plan: the print dialog's defaults, the printer set-up with the page size it
// records, and the plan on paper either fitted to one page or to the design's plan scale over a
// grid of pages. Casarix hands its prints to the print manager (Pagedesk), which prints through
// these routines; the same pages drawn on an in-memory printer are its preview.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/commdlg.h"
#include "platform/wintypes.h"

struct DesignSettings;

// The shared print dialog record.
extern PRINTDLG PrintDialogRecord;

// Record size 66; a printer DC returned, copies collated, no selection; pages 1 to 1; one copy.
void InitPrintDialogDefaults();
// The Print Setup dialog; records the printable page in points (72 an inch) from the printer it
// chose, with the paper it lies on and its corner there. 1 when cancelled, else 0.
int ShowPrintSetupDialog(HINSTANCE instance, HWND owner);
// The page of the printer the next print dialog offers (the one chosen last, else the desktop's
// default printer) recorded in points as the set-up dialog records it, without a dialog. False
// when there is no printer to ask.
bool RecordCurrentPrinterPage();

// The page arithmetic of every print, on a region (top, left, bottom, right) that `fallback`
// replaces when its bounds were never grown past 30000 (null: none), with `margin` round it: the
// factor (printer pixels per region unit) that fits it on a page of the given size in pixels; and
// the pages across and down it needs at `multiplier` times one unit a point on pages of the given
// size in points, with the printer factors of that scale (from the recorded printer resolution).
// Counts of pages across or down are held at kMostPlanPageCount.
float FitExtentsToPage(const float* extents, const float* fallback, float margin, const RECT& pagePixels);
void TileExtentsOverPages(const float* extents, const float* fallback, float margin, float multiplier,
                          const RECT& pagePoints, int* columns, int* rows, float* factorX, float* factorY);
// The factor (printer pixels per plan point) that fits the plan extents (top, left, bottom,
// right; the lot rectangle when they are unset), with 72 points of margin round them, on a page of
// the given size in pixels.
float ComputeFitPageScale(const float* extents, const RECT& pagePixels);
// The pages across and down that the plan extents need at the design's print scale (the scale
// code of its settings, by its readout system) on pages of the given size in points, and the
// printer factors of that scale.
void ComputeScaleTiling(const float* extents, const RECT& pagePoints, int* columns, int* rows, float* factorX,
                        float* factorY);
// The multiplier of the plan's own scale that the design's scale code prints at.
float PrintScaleMultiplier(const DesignSettings* settings);

// The most pages one copy of a print to scale lays out; a plan that needs more is refused.
constexpr int kMostPlanPrintPages = 1000;
constexpr int kMostPlanPageCount = 1 << 20;

// The two ways the plan goes onto paper: fitted to one page, or to scale over every page of the
// grid it needs.
enum class PlanPrintMode { kFitPage, kToScale };

// The pages of one copy of a plan print: the printer factors, the grid of pages (1 x 1 to fit)
// and the window origin of each page in printer pixels, in printing order (row by row).
struct PlanPrintPages {
  float factorX = 1.0f, factorY = 1.0f;
  int columns = 1, rows = 1;
  int pageWidth = 0, pageHeight = 0;  // printer pixels
  std::vector<POINT> origins;
  bool tooManyPages = false;  // the grid passes kMostPlanPrintPages; nothing was laid out
};

// Measures the active design's plan for the printer (its resolution, the plan at zoom 1.0, the
// extents, the page size in points) and lays out the pages of the mode. False without a design,
// and when the grid of pages to scale passes kMostPlanPrintPages (`tooManyPages` then tells it).
bool LayOutPlanPrint(HDC printer, PlanPrintMode mode, PlanPrintPages* pages);
// Prints the pages `copies` times as one document; the print state is clear again afterwards.
// False when the document was refused or a page failed (the printer then drops the document).
bool PrintPlanPages(HDC printer, const PlanPrintPages& pages, int copies);

// Print the plan after the Print dialog: to fit one page (each copy one page), or to scale over
// every tile of the grid of pages. 1 without a design or when the dialog is cancelled, else 0.
int PrintPlan(HINSTANCE instance, HWND owner, PlanPrintMode mode);
int PrintPlanToFitPage(HINSTANCE instance, HWND owner);
int PrintPlanToScale(HINSTANCE instance, HWND owner);
