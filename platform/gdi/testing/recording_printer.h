// Test printer: pinned capabilities (300 dpi, US letter, no margins) and every page's image kept.
#pragma once

#include "platform/gdi/printer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace casarix {

// Counters and failure switches carry over from one document to the next; begin clears just the
// pages.
class RecordingPrinter : public PrinterOutput {
 public:
  struct Page {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, rows top-down
    std::vector<PrintedText> texts;
    // Swaps channel order: pixel 0xFF112233 gives RGB(0x11, 0x22, 0x33), stored as 0x00332211. x
    // and y must lie inside the page.
    COLORREF at(int x, int y) const {
      uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  };

  // Relies on the defaults of PrinterCaps, so changing those changes this page too.
  static PrinterCaps Letter300() { return PrinterCaps{}; }

  // A refused document still counts in begun and replaces the name, path and pages.
  bool begin(const std::string& name, const std::string& path) override {
    docName = name;
    outputPath = path;
    pages.clear();
    ++begun;
    return !refuseDoc;
  }
  bool page(const GdiSurface& image) override {
    // With failPage 2, the first page is stored and the second fails; as nothing is added, a retry
    // fails too.
    if (failPage > 0 && int(pages.size()) + 1 == failPage) return false;
    Page p;
    p.width = image.width;
    p.height = image.height;
    p.pixels.resize(size_t(image.width) * size_t(image.height));
    // Copied row by row because stride may exceed width; the kept copy is packed.
    for (int y = 0; y < image.height; ++y)
      std::copy_n(image.bits + size_t(y) * size_t(image.stride), size_t(image.width),
                  p.pixels.begin() + ptrdiff_t(size_t(y) * size_t(image.width)));
    pages.push_back(std::move(p));
    return true;
  }
  bool pageWithTexts(const GdiSurface& image, const std::vector<PrintedText>& texts) override {
    // page must succeed first, since back() needs the entry it pushed.
    if (!page(image)) return false;
    pages.back().texts = texts;
    return true;
  }
  bool end() override {
    ++ended;
    return true;
  }
  // Unlike end, drops the pages kept so far.
  void abort() override {
    ++aborted;
    pages.clear();
  }

  std::string docName, outputPath;
  std::vector<Page> pages;
  int begun = 0, ended = 0, aborted = 0;
  bool refuseDoc = false;
  int failPage = 0;  // 1-based page whose hand-over fails (0: none)
};

inline HDC CreateRecordingPrinterDC(const std::shared_ptr<RecordingPrinter>& printer,
                                    const PrinterCaps& caps = RecordingPrinter::Letter300()) {
  return GdiCreatePrinterDC(caps, printer);
}

}  // namespace casarix
