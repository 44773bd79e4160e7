/*
 * Lets a DC print by giving it a job that holds the printer's caps, its output and the page in
 * progress. StartPage points the DC's surface at a white pixel buffer, drawing fills it while
 * texts are noted beside it, and EndPage hands both to the output and takes the surface away
 * again. The inDoc and inPage flags enforce the order StartDoc, StartPage, EndPage, EndDoc; a call
 * out of turn returns SP_ERROR.
 */
#include "platform/gdi/printer.h"

#include "platform/gdi/gdi_internal.h"

#include <algorithm>

namespace gdi {

struct PrinterJob {
  casarix::PrinterCaps caps;
  std::shared_ptr<casarix::PrinterOutput> output;
  std::vector<uint32_t> pixels;
  GdiSurface surface;
  std::vector<casarix::PrintedText> texts;  // of the open page
  bool inDoc = false;
  bool inPage = false;
  int jobs = 0;

  ~PrinterJob() {
    // The output must hear of an end or an abort for a document it began, even when the job goes
    // away in mid-document.
    if (inDoc) output->abort();
  }
  // surface points into pixels, so both are reset together. The DC still points at surface
  // afterwards, so callers must clear d->surface themselves.
  void closePage() {
    inPage = false;
    pixels.clear();
    pixels.shrink_to_fit();
    texts.clear();
    surface = GdiSurface{};
  }
};

int printerCaps(const PrinterJob& job, int index) {
  const casarix::PrinterCaps& c = job.caps;
  switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    // Millimetres, truncated: 2550 * 254 / (10 * 300) = 215. The 64-bit product keeps a large
    // width from overflowing.
    case HORZSIZE: return int(int64_t(c.width) * 254 / (10 * std::max(1, c.dpiX)));
    case VERTSIZE: return int(int64_t(c.height) * 254 / (10 * std::max(1, c.dpiY)));
    case HORZRES: return c.width;
    case VERTRES: return c.height;
    case LOGPIXELSX: return c.dpiX;
    case LOGPIXELSY: return c.dpiY;
    case PHYSICALWIDTH: return c.paperWidth;
    case PHYSICALHEIGHT: return c.paperHeight;
    case PHYSICALOFFSETX: return c.offsetX;
    case PHYSICALOFFSETY: return c.offsetY;
    case ASPECTX: return c.dpiX;
    case ASPECTY: return c.dpiY;
    default: return -1;  // the display's answer
  }
}

void notePrintedText(DcObj* dc, casarix::PrintedText text) {
  if (dc && dc->printer && dc->printer->inPage && !text.text.empty()) dc->printer->texts.push_back(std::move(text));
}

namespace {

PrinterJob* jobOf(HDC dc, DcObj** out = nullptr) {
  DcObj* d = getDc(dc);
  if (out) *out = d;
  return d && d->printer ? d->printer.get() : nullptr;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

namespace casarix {

HDC GdiCreatePrinterDC(const PrinterCaps& caps, std::shared_ptr<PrinterOutput> output) {
  if (!output || caps.width <= 0 || caps.height <= 0 || caps.dpiX <= 0 || caps.dpiY <= 0) return nullptr;
  HDC dc = GdiCreateSurfaceDC(nullptr, nullptr);
  DcObj* d = getDc(dc);
  d->printer = std::make_shared<PrinterJob>();
  d->printer->caps = caps;
  d->printer->output = std::move(output);
  return dc;
}

bool GdiIsPrinterDC(HDC dc) { return jobOf(dc) != nullptr; }

PrinterSheet SoundPrinterSheet(const PrinterSheet& s) {
  PrinterSheet out = s;
  out.width = std::max(1, s.width);
  out.height = std::max(1, s.height);
  // Summed in 64 bits so that a large corner plus size cannot overflow.
  const bool holds = s.left >= 0 && s.top >= 0 && int64_t(s.left) + out.width <= s.paperWidth &&
                     int64_t(s.top) + out.height <= s.paperHeight;
  if (!holds) {
    out.left = out.top = 0;
    out.paperWidth = out.width;
    out.paperHeight = out.height;
  }
  return out;
}

PrinterSheet PrinterSheetOf(HDC dc) {
  const double dpiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX)), dpiY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  const auto points = [dc](int index, double dpi) {
    // Clamped before the cast, as a double outside int's range has no defined conversion. The cast
    // truncates: 4960 pixels at 600 dpi are 595.2 points, so 595.
    return int(std::clamp(double(GetDeviceCaps(dc, index)) / dpi * 72.0, -1.0e9, 1.0e9));
  };
  PrinterSheet s;
  s.paperWidth = points(PHYSICALWIDTH, dpiX);
  s.paperHeight = points(PHYSICALHEIGHT, dpiY);
  s.left = points(PHYSICALOFFSETX, dpiX);
  s.top = points(PHYSICALOFFSETY, dpiY);
  s.width = points(HORZRES, dpiX);
  s.height = points(VERTRES, dpiY);
  return SoundPrinterSheet(s);
}

}  // namespace casarix

int StartDoc(HDC dc, const DOCINFO* info) {
  PrinterJob* job = jobOf(dc);
  if (!job || job->inDoc || !info) return SP_ERROR;
  std::string name = info->lpszDocName ? info->lpszDocName : "";
  std::string path = info->lpszOutput ? info->lpszOutput : "";
  if (!job->output->begin(name, path)) return SP_ERROR;
  job->inDoc = true;
  return ++job->jobs;
}

int StartPage(HDC dc) {
  DcObj* d = nullptr;
  PrinterJob* job = jobOf(dc, &d);
  if (!job || !job->inDoc || job->inPage) return SP_ERROR;
  const casarix::PrinterCaps& c = job->caps;
  job->pixels.assign(size_t(c.width) * size_t(c.height), 0xFFFFFFFFu);
  // Made after assign, which may move the buffer.
  job->surface = GdiSurface{job->pixels.data(), c.width, c.height, c.width};
  job->inPage = true;
  d->surface = &job->surface;
  d->clipDirty = true;
  return 1;
}

int EndPage(HDC dc) {
  DcObj* d = nullptr;
  PrinterJob* job = jobOf(dc, &d);
  if (!job || !job->inPage) return SP_ERROR;
  // Must come before closePage, which frees the pixels and texts being handed over.
  bool ok = job->output->pageWithTexts(job->surface, job->texts);
  job->closePage();
  d->surface = nullptr;
  d->clipDirty = true;
  if (!ok) {
    job->output->abort();
    job->inDoc = false;
    return SP_ERROR;
  }
  return 1;
}

int EndDoc(HDC dc) {
  PrinterJob* job = jobOf(dc);
  if (!job || !job->inDoc) return SP_ERROR;
  // A failed EndPage has already aborted the document, so end is not called.
  if (job->inPage && EndPage(dc) < 0) return SP_ERROR;
  // Cleared first, so the document counts as closed even if end fails, and the destructor won't
  // abort it.
  job->inDoc = false;
  return job->output->end() ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc) {
  DcObj* d = nullptr;
  PrinterJob* job = jobOf(dc, &d);
  if (!job || !job->inDoc) return SP_ERROR;
  job->closePage();
  d->surface = nullptr;
  d->clipDirty = true;
  job->inDoc = false;
  job->output->abort();
  return 1;
}
