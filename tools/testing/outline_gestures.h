// Gestures of the click-per-corner outline entry for the tool tests: clicks, double clicks and
// keys after the press and release that start the outline, as the canvas runs them.
#pragma once

#include "tools/plan_tool_drag.h"
#include "tools/testing/tool_canvas.h"

#include <functional>

namespace tool_testing {

class OutlineGestureTest : public ToolCanvasTest {
 public:
  // After a pause (never a double click with the click before), the cursor to p and a click
  // with the button; logical units.
  void ClickAt(POINT p, int button = VK_LBUTTON, unsigned pause = 1000) {
    casarix::InjectDelay(pause);
    const POINT c = Client(p);
    casarix::InjectMouseMove(canvas_, c.x, c.y);
    casarix::InjectClick(canvas_, button, c.x, c.y);
    Still(c);
  }
  // Moves that change nothing: the loop's reads of the input state each take one event, and
  // these keep the next click from being taken while this one is handled.
  void Still(POINT client) {
    for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(canvas_, client.x, client.y);
  }
  void DoubleClickAt(POINT p) {
    ClickAt(p);
    const POINT c = Client(p);
    casarix::InjectDelay(50);
    casarix::InjectClick(canvas_, VK_LBUTTON, c.x, c.y);
    Still(c);
  }
  void Key(int vk) {
    casarix::InjectDelay(1000);
    casarix::InjectKey(vk);
    Still(Client({0, 0}));
  }
  // The press and release at `start` (logical units) start the outline; `script` then injects
  // what the loop reads. The gesture runs as the canvas runs it.
  void Run(POINT start, const std::function<void()>& script) {
    const POINT s = Client(start);
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, s.x, s.y);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, s.x, s.y);
    Still(s);
    script();
    RunPlanToolDrag(GetDC(canvas_), canvas_, start.x, start.y);
  }
  POINT Logical(POINT client) const {
    HDC dc = GetDC(canvas_);
    DPtoLP(dc, &client, 1);
    ReleaseDC(canvas_, dc);
    return client;
  }
};

}  // namespace tool_testing
