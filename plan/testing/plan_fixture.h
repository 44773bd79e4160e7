// Test fixture of the plan: a window holding a plan canvas with its two scroll bars, the
// canvas's design active, and builders of small designs (rooms of four walls with their
// bodies, straight walls, plain outlines).
#pragma once

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_canvas.h"
#include "plan/plan_paint.h"
#include "plan/plan_redraw.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/image/image.h"
#include "plan/testing/plan_objects.h"
#include "tools/plan_buttons.h"
#include "window3d/camera_drags.h"
#include "platform/ui/testing/ui_fixture.h"
#include "core/program/tool_state.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/window_golden.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace plan_testing {

// A top-level window with a canvas (`width` x `height` outside), two scroll bars and a new
// design made active.
class PlanTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The cursor starts away from every window, whatever earlier tests did with it, so that no
    // paint ends with a crosshair at the cursor.
    SetCursorPos(3000, 3000);
    casarix::testing::RegisterTestClass("PlanTestFrame");
    frame_ = CreateWindowEx(0, "PlanTestFrame", "plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 560, nullptr,
                            nullptr, nullptr, nullptr);
    design_ = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design_;
    ResetPlanTransform();
    canvas_ = CreatePlanCanvas(frame_, design_, 0, 0, width_, height_);
    design_->horizontalScrollBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, height_,
                                                  width_, 16, frame_, nullptr, nullptr, nullptr);
    design_->verticalScrollBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, width_, 0, 16,
                                                height_, frame_, nullptr, nullptr, nullptr);
    ActivePlanCanvas = canvas_;
    ActiveToolId = 200;
    // The canvas hands its presses to the tools' press handler, as a program's start-up has it
    // (the companions' test programs start no program before their plan tests).
    PlanPressHandler = HandlePlanMouseDown;
    PlanCameraMarkerDrag = DragCameraMarkerInPlan;
    // Trace images are converted into a scratch file of the test, never the program folder's.
    TraceConversionFile = (std::filesystem::temp_directory_path() / ("plan_trace_" + std::to_string(getpid()) + ".bmp")).string();
    LastConvertedTracePath.clear();
    ResetPlanView();
    casarix::testing::Pump();
  }
  void TearDown() override {
    // The canvas frees only the record and its settings: the floors go with the design here.
    SetWindowLongPtr(canvas_, 0, 0);
    ActiveDesign = design_;
    FreeDesignRecord(design_);
    ActiveDesign = nullptr;
    ActivePlanCanvas = nullptr;
    std::filesystem::remove(TraceConversionFile);
    TraceConversionFile.clear();
    LastConvertedTracePath.clear();
    PlanPrintState = PrintState{};
    PlanDxfExportState = DxfExportState{};
    ResetPlanTransform();
    UiTest::TearDown();
  }
  DesignSettings* settings() const { return design_->settings; }
  LayerRecord* floor(int n) const {
    LayerRecord* l = design_->firstFloor;
    for (int i = 0; i < n && l; ++i) l = l->next;
    return l;
  }
  // Paints the whole canvas now and returns its client image.
  std::vector<uint32_t> Paint(int* w = nullptr, int* h = nullptr) {
    InvalidateRect(canvas_, nullptr, TRUE);
    UpdateWindow(canvas_);
    return casarix::CaptureWindowImage(canvas_, w, h);
  }
  // Compares a client image with the PNG of that name in the golden folder (written first when
  // CASARIX_WRITE_GOLDEN is set).
  static void ExpectGoldenImage(const char* name, const std::vector<uint32_t>& image, int w, int h);
  uint32_t Pixel(int x, int y) const { return casarix::WindowPixel(canvas_, x, y) & 0xFFFFFF; }
  // The client centre in client pixels (logical 0, 0 after ResetPlanView).
  POINT Centre() const {
    RECT r;
    GetClientRect(canvas_, &r);
    return {r.right / 2, r.bottom / 2};
  }

  int width_ = 420, height_ = 300;
  HWND frame_ = nullptr;
  HWND canvas_ = nullptr;
  DesignRecord* design_ = nullptr;
};

// An off-screen label bitmap of the plan's XOR labels, as the frame makes it for the program.
struct LabelBitmap {
  LabelBitmap() : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(GdiGetScreenDC(), 500, 500)) {
    old = SelectObject(dc, bitmap);
  }
  ~LabelBitmap() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  LabelBitmap(const LabelBitmap&) = delete;
  LabelBitmap& operator=(const LabelBitmap&) = delete;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// Pixels as 0xRRGGBB.
inline uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

inline std::filesystem::path GoldenFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "golden";
}

inline void PlanTest::ExpectGoldenImage(const char* name, const std::vector<uint32_t>& image, int w, int h) {
  casarix::testing::ExpectWindowPicture(GoldenFolder(), name, image, w, h);
}

}  // namespace plan_testing
