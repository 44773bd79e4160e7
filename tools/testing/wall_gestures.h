// Fixture of the wall placement tests: walls with their bodies on the working floor, and a
// press-slide-release gesture through the plan canvas that may go on with what the tool's own
// loops read after the release (the door's swing click, Escape).
#pragma once

#include "core/kinds/accessory_offset.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/kinds/opening_data.h"
#include "core/records/selection.h"
#include "pages/testing/alert_capture.h"
#include "pages/wall_family_values.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/msgbox.h"
#include "services/preferences.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_cleanup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tool_testing {

class WallGestureTest : public ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    DesignSettings* s = settings();
    s->planLeft = -2000, s->planRight = 2000, s->planTop = -2000, s->planBottom = 2000;
    s->visiblePlans |= PlanFloor | PlanElectrical | PlanPlumbing | PlanHVAC;
    for (uint8_t& guide : s->referenceLineFlags) guide = 0;
    for (bool& alert : Prefs().alerts) alert = true;
    ActiveSnapMode = kNoSnapMode;
    AccessoryDefaults() = {};
    AccessoryWallOffset = 2.0f;
    BayDefaults() = {};
    casarix::ClearMessageBoxLog();
    previousResponder_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    Alerts() = std::make_unique<AlertCapture>();
  }
  void TearDown() override {
    Alerts().reset();
    casarix::SetMessageBoxResponder(std::move(previousResponder_));
    ActiveSnapMode = kNoSnapMode;
    AccessoryDefaults() = {};
    AccessoryWallOffset = 2.0f;
    BayDefaults() = {};
    ToolCanvasTest::TearDown();
  }
  ObjectRecord* Wall(std::initializer_list<std::pair<float, float>> corners, bool closed = false,
                     float thickness = 8.0f) {
    return BuiltWall(corners, closed, thickness);
  }
  // The tool, a press at `from`, moves through `path` and the release at its last point, then
  // what `after` injects; all taken as the canvas and the tool's loops read them.
  void Gesture(int32_t tool, POINT from, const std::vector<POINT>& path, const std::function<void()>& after = {}) {
    Drag(tool, from, path, {}, after);
  }
  // A click at p after the moves that bring the pointer there.
  void ClickAt(POINT p) {
    const POINT c = Client(p);
    casarix::InjectDelay(1000);
    for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
    casarix::InjectClick(canvas_, VK_LBUTTON, c.x, c.y);
  }
  void MoveTo(POINT p) {
    const POINT c = Client(p);
    for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
  }
  static std::vector<ObjectRecord*> Children(const ObjectRecord* wall, int16_t kind) {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* c = wall->firstChild; c; c = c->next)
      if (c->kind == kind) v.push_back(c);
    return v;
  }
  static OpeningData* Data(const ObjectRecord* o) { return static_cast<OpeningData*>(o->kindData); }
  casarix::MessageBoxAnswerer previousResponder_;
  // The message boxes shown, then the placement notes.
  static std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    if (Alerts()) texts.insert(texts.end(), Alerts()->texts.begin(), Alerts()->texts.end());
    return texts;
  }
  static void ClearMessages() {
    casarix::ClearMessageBoxLog();
    if (Alerts()) Alerts()->texts.clear();
  }
  static std::unique_ptr<AlertCapture>& Alerts() {
    static std::unique_ptr<AlertCapture> capture;
    return capture;
  }
};

}  // namespace tool_testing
