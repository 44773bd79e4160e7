// What the template print tests share: a printer output that keeps every document of a
// command, dark-pixel probes of its pages, a design of its own for arithmetic that needs only
// settings, and Scalekit run in-process on a design handed over the way start-up hands it over.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/scalekit/program/scalekit_program.h"
#include "apps/scalekit/model/model_scale.h"
#include "apps/scalekit/editor/template_paging.h"
#include "apps/scalekit/editor/wall_templates.h"
#include "builders/wall_segment.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "files/design_file.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/ui/testing/commdlg_script.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "shell/testing/program_run.h"

namespace template_print_testing {

using casarix::PrinterCaps;
using Page = casarix::RecordingPrinter::Page;

// A printer output that keeps every document of a command, each with its pages.
class DocumentsPrinter : public casarix::PrinterOutput {
 public:
  struct Document {
    std::string name;
    std::vector<Page> pages;
    bool ended = false;
  };
  bool begin(const std::string& name, const std::string&) override {
    if (refuseDoc) return false;
    docs.push_back({name, {}, false});
    return true;
  }
  bool page(const GdiSurface& image) override {
    if (failPages) return false;
    Page p;
    p.width = image.width;
    p.height = image.height;
    p.pixels.resize(size_t(image.width) * size_t(image.height));
    for (int y = 0; y < image.height; ++y)
      std::memcpy(p.pixels.data() + size_t(y) * size_t(image.width), image.bits + size_t(y) * size_t(image.stride),
                  size_t(image.width) * 4);
    docs.back().pages.push_back(std::move(p));
    return true;
  }
  bool end() override {
    docs.back().ended = true;
    return true;
  }
  void abort() override {}
  std::vector<Document> docs;
  bool refuseDoc = false;
  bool failPages = false;
};

inline bool Dark(const Page& page, int x, int y) {
  const COLORREF c = page.at(x, y);
  return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
}

inline int DarkIn(const Page& page, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(page.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(page.width, x1); ++x) n += Dark(page, x, y);
  return n;
}

// The box of the dark pixels above the label (the page's last 60 rows are left out).
inline RECT DarkBox(const Page& page) {
  RECT r{page.width, page.height, -1, -1};
  for (int y = 0; y < page.height - 60; ++y)
    for (int x = 0; x < page.width; ++x)
      if (Dark(page, x, y)) {
        r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x), r.bottom = std::max<LONG>(r.bottom, y);
      }
  return r;
}

// A design of its own for the arithmetic that needs only settings.
class DesignScope {
 public:
  DesignScope() : kept_(ActiveDesign), design_(CreateDesignRecord(nullptr, nullptr)) { ActiveDesign = design_; }
  ~DesignScope() {
    FreeDesignRecord(design_);
    ActiveDesign = kept_;
  }
  DesignSettings* settings() { return design_->settings; }

 private:
  DesignRecord* kept_;
  DesignRecord* design_;
};

class TemplatePrintTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    casarix::SetMessageBoxResponder(nullptr);
    ProgramRunTest::TearDown();
    MaterialThickness = 18.0f;
    SetProgramProfile(CasarixProfile());
  }
  void InScalekit(std::function<void(HWND)> body) {
    SetStartupObserver([&](HWND frame) {
      body(frame);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    RunTemplatePrinterProgram(GetModuleHandle(nullptr), nullptr, "", SW_SHOW);
  }
  // The active design written and opened again as start-up opens a handed-over design.
  void HandOver(HWND frame) {
    const std::string path = folder_.program() + "\\walls.qro";
    ASSERT_TRUE(WriteDesignFile(path.c_str()));
    std::snprintf(StartupCommandLine, sizeof StartupCommandLine, "%s", path.c_str());
    SendMessage(frame, WM_COMMAND, kCmdFileOpenStartupDesign, 0);
  }
  // Walls 96 high (in inches, the design's unit).
  static ObjectRecord* Tall(ObjectRecord* w) {
    for (OutlinePoint* p = w->firstPoint; p; p = p->next) {
      SetWallStyle(p, 0);
      SetWallSegmentFloat(p, kWallBaseHeight, 96);
    }
    return w;
  }
  static ObjectRecord* Wall(LayerRecord* floor, float x0, float z0, float x1, float z1) {
    return Tall(plan_testing::MakeOutline(ObjectKind::Wall, {{x0, z0}, {x1, z1}}, false, floor));
  }
  // A door (style 500, 32 by 80) or a window (style 504, 32 by 40 at 30) centred along the wall's
  // first segment, or the segment that starts at its point `segment`.
  static void Opening(ObjectRecord* wall, int16_t kind, float centre, int segment = 0) {
    OutlinePoint* start = wall->firstPoint;
    for (int i = 0; i < segment && start->next; ++i) start = start->next;
    ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = kind;
    d->style = kind == ObjectKind::Door ? 500 : 504;
    d->hostPointA = start;
    d->hostPointB = start->next ? start->next : wall->firstPoint;
    d->centreFromA = centre;
    d->width = 32;
    d->height = kind == ObjectKind::Door ? 80 : 40;
    d->elevation = kind == ObjectKind::Door ? 0 : 30;
    o->kindData = d;
    AppendChildObject(o, wall);
  }
  static std::shared_ptr<DocumentsPrinter> Answer(WORD copies = 1) {
    auto printer = std::make_shared<DocumentsPrinter>();
    casarix::CommonDialogAnswer a;
    a.printer = printer;
    a.copies = copies;
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerCommonDialog(a);
    return printer;
  }
  // The segment's measured extents, from the model the print used.
  static void Measured(OutlinePoint* p, float* e) {
    bool a = false, b = false;
    MeasureWallTemplate(p->owner->layer, p->owner, p, e, a, b);
  }
  static float Scale() { return 300.0f / 72 * TemplatePageFactor(); }
};


}  // namespace template_print_testing
