// The words a plan drawing puts on paper: `draw` runs while the plan prints to a recording
// printer at twice the window's scale, and the page's texts come back with their places, sizes
// and angles (a printed page keeps its words beside its picture).
#pragma once

#include "files/plan_output.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/ui/ui.h"

#include <functional>
#include <memory>
#include <vector>

namespace plan_testing {

inline std::vector<casarix::PrintedText> PrintedTexts(const std::function<void()>& draw) {
  auto printer = std::make_shared<casarix::RecordingPrinter>();
  HDC dc = casarix::CreateRecordingPrinterDC(printer);
  DOCINFO info{sizeof(DOCINFO), "plan", nullptr, nullptr, 0};
  if (!dc || StartDoc(dc, &info) <= 0 || StartPage(dc) <= 0) return {};
  SetViewportOrgEx(dc, 1200, 1600, nullptr);  // the plan's origin well inside the page
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = dc;
  PlanPrintState.factorX = PlanPrintState.factorY = 2.0f;
  draw();
  PlanPrintState = PrintState{};
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  return printer->pages.size() == 1 ? printer->pages[0].texts : std::vector<casarix::PrintedText>{};
}

}  // namespace plan_testing
