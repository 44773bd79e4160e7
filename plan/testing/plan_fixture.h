// Test fixture of the plan: a window holding a plan canvas with its two scroll bars, the
// canvas's design active, and builders of small designs (rooms of four walls with their
// bodies, straight walls, plain outlines).
#pragma once

#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/testing/design_fixture.h"
#include "core/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_canvas.h"
#include "plan/plan_redraw.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/image/image.h"
#include "platform/ui/testing/ui_fixture.h"
#include "tools/tool_state.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace plan_testing {

inline constexpr int32_t kSubtypeRoom = 54;

// The view transform of the top plan view with no scrolling.
inline void ResetPlanTransform() {
  ResetViewTransform();
  ViewTransform.origin[1] = 0.0f;
  ViewTransformState& v = ViewTransform;
  ComputeViewAnglesAndPlane(v.tiltAngle, v.rotationAngle, &v.cosTilt, &v.sinTilt, &v.cosRotation, &v.sinRotation, 0);
  PlanScrollOffsets[0] = PlanScrollOffsets[1] = 0.0f;
}

inline ObjectRecord* MakeOutline(int16_t kind, std::initializer_list<std::pair<float, float>> points, bool closed,
                                 LayerRecord* floor) {
  const RGB16 black = {0, 0, 0};
  ObjectRecord* o = CreateObject(kind, closed ? 1 : 0, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
  if (!o) return nullptr;
  o->rows = 1;
  for (const auto& [x, z] : points) AppendOutlinePoint(CreatePointAt(x, 0.0f, z), o);
  o->planCategories = PlanFloor;
  if (floor) AppendObjectToLayer(o, floor);
  return o;
}

// A wall along the given corners with its generated body: the footprint of thickness `t`
// (plan points) around the centre line, one closed outline (a ring for a closed wall, joined
// at its first corner so that the fill leaves the inside open).
inline ObjectRecord* MakeWall(LayerRecord* floor, std::initializer_list<std::pair<float, float>> corners, bool closed,
                              float t, int32_t subtype = kSubtypeRoom) {
  ObjectRecord* wall = MakeOutline(ObjectKind::Wall, corners, closed, nullptr);
  if (!wall) return nullptr;
  wall->subtype = subtype;
  wall->width = t / 2.0f;  // inches: two plan points each at the default scale
  const float h = t / 2.0f;
  std::vector<std::pair<float, float>> c(corners);
  std::vector<std::pair<float, float>> ring;
  if (closed && c.size() == 4) {
    const float l = c[0].first, top = c[0].second, r = c[2].first, b = c[2].second;
    ring = {{l - h, top - h}, {r + h, top - h}, {r + h, b + h}, {l - h, b + h}, {l - h, top - h},
            {l + h, top + h}, {l + h, b - h}, {r - h, b - h}, {r - h, top + h}, {l + h, top + h}};
  } else {
    const float x0 = c.front().first, z0 = c.front().second, x1 = c.back().first, z1 = c.back().second;
    if (z0 == z1) ring = {{x0, z0 - h}, {x1, z0 - h}, {x1, z0 + h}, {x0, z0 + h}};
    else ring = {{x0 - h, z0}, {x0 + h, z0}, {x1 + h, z1}, {x1 - h, z1}};
  }
  const RGB16 black = {0, 0, 0};
  ObjectRecord* body = CreateObject(ObjectKind::WallBodyClosed, 1, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr);
  body->rows = 1;
  body->subtype = kSubtypeWallBody;
  for (const auto& [x, z] : ring) AppendOutlinePoint(CreatePointAt(x, 0.0f, z), body);
  body->kindPointer = wall;
  wall->kindData = body;
  AppendObjectToLayer(wall, floor);
  return wall;
}

// A top-level window with a canvas (`width` x `height` outside), two scroll bars and a new
// design made active.
class PlanTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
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

// Pixels as 0xRRGGBB.
inline uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

inline std::filesystem::path GoldenFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "golden";
}

// The client image as an RGB image, and back.
inline RgbImage ToRgbImage(const std::vector<uint32_t>& pixels, int w, int h) {
  RgbImage image;
  ImgAllocate(&image, w, h, nullptr);
  for (int i = 0; i < w * h; ++i) {
    image.pixels[3 * i] = uint8_t(pixels[i] >> 16);
    image.pixels[3 * i + 1] = uint8_t(pixels[i] >> 8);
    image.pixels[3 * i + 2] = uint8_t(pixels[i]);
  }
  return image;
}

}  // namespace plan_testing
