// The tests that drag in the real design view of the program started in this process: a drag
// scripted through model points on the front plane (or pixels from the press), and the check
// that what the view shows equals a fresh paint (inverted feedback left nothing behind).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "platform/ui/input_inject.h"

struct Step {
  float x, y;  // model point on the front plane
  bool pixels = false;  // x, y: the view's pixels from the press instead
  float z = 0;  // the model point's z
};

class DesignViewDragTest : public ModellerRunTest {
 protected:
  // Press at the first step, move through the others, release at the last; Shift held after the press
  // or Escape pressed before the last move. `afterRelease` scripts what follows the release
  // before any of it is carried out (a drawing tool's depth drag).
  static void Drag(const std::vector<Step>& path, bool shift, bool escape, int button = VK_LBUTTON,
                   const std::function<void()>& afterRelease = {}) {
    casarix::InjectDelay(2000);
    const POINT from = ViewClientPointOf(path.front().x, path.front().y, path.front().z);
    casarix::InjectMouseDown(CurrentModelView, button, from.x, from.y);
    casarix::InjectMouseMove(CurrentModelView, from.x, from.y);
    // Shift goes down once the drag runs (at the press it would toggle the selection).
    if (shift) casarix::InjectKeyDown(VK_SHIFT);
    const auto at = [&](const Step& s) {
      return s.pixels ? POINT{from.x + static_cast<LONG>(s.x), from.y + static_cast<LONG>(s.y)}
                      : ViewClientPointOf(s.x, s.y, s.z);
    };
    for (size_t i = 1; i < path.size(); ++i) {
      if (escape && i + 1 == path.size()) casarix::InjectKeyDown(VK_ESCAPE);
      const POINT p = at(path[i]);
      casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
      casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
    }
    const POINT to = at(path.back());
    casarix::InjectMouseUp(CurrentModelView, button, to.x, to.y);
    if (escape) casarix::InjectKeyUp(VK_ESCAPE);
    if (afterRelease) afterRelease();
    Pump();
    if (shift) casarix::InjectKeyUp(VK_SHIFT);
    Pump();
  }
  // What the view shows now equals what a fresh paint shows.
  static void ExpectNothingLeftBehind() {
    Pump();
    int w = 0, h = 0;
    const std::vector<uint32_t> shown = casarix::CaptureWindowImage(CurrentModelView, &w, &h);
    InvalidateRect(CurrentModelView, nullptr, TRUE);
    UpdateWindow(CurrentModelView);
    const std::vector<uint32_t> fresh = casarix::CaptureWindowImage(CurrentModelView);
    ASSERT_EQ(shown.size(), fresh.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != fresh[i];
    EXPECT_EQ(differing, 0u) << "of " << w << 'x' << h;
  }
};
