// Printer device contexts: each page is drawn into a white image at the printer's resolution
// with the whole GDI, and handed to the printer's output at EndPage.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

struct DOCINFO {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;    // nullptr: where the printer was set to print
  LPCSTR lpszDatatype;  // ignored
  DWORD fwType;         // ignored
};
#define DOCINFOA DOCINFO
#define SP_ERROR (-1)
#define DT_RASPRINTER 2

// A positive job number, or SP_ERROR (no printer DC, a document already open, the output
// refused it).
int StartDoc(HDC dc, const DOCINFO* info);
#define StartDocA StartDoc
// > 0, or SP_ERROR outside a document or inside a page.
int StartPage(HDC dc);
// Hands the page to the output: > 0, or SP_ERROR (no page started, the output failed; the
// document is then aborted).
int EndPage(HDC dc);
// Ends the document (a page still open is ended first): > 0, or SP_ERROR.
int EndDoc(HDC dc);
// Drops the document: the output discards what it had. > 0, or SP_ERROR with no document.
int AbortDoc(HDC dc);

namespace casarix {

// What a printer offers, in device pixels at its resolution.
struct PrinterCaps {
  int dpiX = 300, dpiY = 300;
  int paperWidth = 2550, paperHeight = 3300;  // PHYSICALWIDTH, PHYSICALHEIGHT
  int offsetX = 0, offsetY = 0;               // PHYSICALOFFSETX/Y: the printable area's corner
  int width = 2550, height = 3300;            // HORZRES, VERTRES: the printable area
};

// A text drawn on a printer page, kept beside the page's picture so that a print to a file can be
// searched and its words read: the text (UTF-8), the start of its baseline in device pixels, its
// advance, the angle of the baseline (degrees, counter-clockwise) and the font it was drawn in.
struct PrintedText {
  std::string text;
  int x = 0, y = 0, width = 0;
  double angle = 0.0;
  std::string family;
  int pixelSize = 0;
  bool bold = false, italic = false;
};

// Where a printer DC's pages go. Pages come as images of the printable area, and with the texts
// drawn on them; an output that has no use for the texts takes the image alone.
class PrinterOutput {
 public:
  virtual ~PrinterOutput() = default;
  virtual bool begin(const std::string& docName, const std::string& outputPath) = 0;
  virtual bool page(const GdiSurface& image) = 0;
  virtual bool pageWithTexts(const GdiSurface& image, const std::vector<PrintedText>& texts) {
    (void)texts;
    return page(image);
  }
  virtual bool end() = 0;
  virtual void abort() = 0;
};

// A DC that prints through `output`. DeleteDC aborts a document still open.
HDC GdiCreatePrinterDC(const PrinterCaps& caps, std::shared_ptr<PrinterOutput> output);
bool GdiIsPrinterDC(HDC dc);

// The sheet a printer prints on, in points (72 an inch): the paper, and on it the printable
// area's corner and size. The printer draws only inside the printable area; the rest of the
// paper is its margin and stays blank.
struct PrinterSheet {
  int paperWidth = 612, paperHeight = 792;
  int left = 0, top = 0;
  int width = 612, height = 792;
};
// The sheet as given when its paper holds the printable area at its corner; else the printable
// area (at least a point a side) taken as the whole paper, with no margin.
PrinterSheet SoundPrinterSheet(const PrinterSheet& sheet);
// A printer DC's sheet, each length turned into points and truncated (the printable area as
// HORZRES / LOGPIXELSX x 72), made sound as above.
PrinterSheet PrinterSheetOf(HDC dc);

}  // namespace casarix
