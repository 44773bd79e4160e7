// The preview of the suite's print programs (the print manager and the 3D print program): the
// pages a print makes, printed onto an in-memory printer whose pages are kept as pictures, and the
// window that shows them as they lie on the sheet, so that what the user sees is what the
// printer gets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/printer.h"
#include "platform/wintypes.h"

// One page as a picture: 0xFFRRGGBB pixels, rows top-down.
struct PreviewPage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// A printer whose pages are kept, each shrunk by a whole factor as it comes (the average of each
// square of factor x factor pixels), so that a print of many pages stays small. Given the sheet
// the pages are printed on (one pixel a point), each page is kept as that sheet: white paper
// with the page's picture at the printable area's corner, so that what a page holds ends where
// the printer stops printing, as on the paper; without one, a page is its printable area alone.
class KeptPagesPrinter : public casarix::PrinterOutput {
 public:
  explicit KeptPagesPrinter(int shrink = 1) : shrink_(shrink < 1 ? 1 : shrink) {}
  bool begin(const std::string& docName, const std::string& outputPath) override;
  bool page(const GdiSurface& image) override;
  bool end() override { return true; }
  void abort() override { pages_.clear(); }
  void setShrink(int shrink) { shrink_ = shrink < 1 ? 1 : shrink; }
  void setSheet(const casarix::PrinterSheet& sheet);
  std::vector<PreviewPage>& pages() { return pages_; }

 private:
  int shrink_;
  bool onSheet_ = false;
  casarix::PrinterSheet sheet_;
  std::vector<PreviewPage> pages_;
};

// The capabilities of the preview's printer for a sheet in points: one pixel a point, so that
// the page measures in points exactly as the printer's does, on the same paper.
casarix::PrinterCaps PreviewPrinterCaps(const casarix::PrinterSheet& sheet);
// The shrink factor that keeps `pages` preview pages of that size within the preview's budget.
int PreviewShrinkFor(size_t pages, int pageWidthPoints, int pageHeightPoints);

// The preview window: "PagePreviewClass", a child that shows its pages `columns` across in rows,
// each scaled to fit with its aspect kept, apart on a grey ground, with a line of text below them.
inline constexpr const char* kPagePreviewClass = "PagePreviewClass";
bool RegisterPagePreviewClass(HINSTANCE instance);
void ShowPreviewPages(HWND pane, std::vector<PreviewPage> pages, int columns, const std::string& caption);
// What the pane shows (null for another window).
const std::vector<PreviewPage>* PreviewPagesOf(HWND pane);
std::string PreviewCaptionOf(HWND pane);
// Where page `index` lies in the pane's client area (empty when it has no such page).
RECT PreviewPageRect(HWND pane, size_t index);
