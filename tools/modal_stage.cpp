#include "tools/modal_stage.h"

#include "core/geometry/plan_view_state.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_cleanup.h"

#include <climits>
#include <vector>

namespace {

// The press's point in the canvas's logical units.
POINT PressPoint(const MSG& m) {
  POINT at = m.pt;
  ScreenToClient(ActivePlanCanvas, &at);
  HDC dc = GetDC(ActivePlanCanvas);
  DPtoLP(dc, &at, 1);
  ReleaseDC(ActivePlanCanvas, dc);
  return at;
}

}  // namespace

bool RunPointerStage(const PointerStage& stage) {
  std::vector<MSG> kept;
  POINT last{INT32_MIN, INT32_MIN};
  bool force = false;
  bool confirmed = false;
  for (;;) {
    POINT at{};
    if (force) {
      // A redraw asked for by a key happens before anything else waiting is looked at.
      force = false;
      GetPlanCursorPosition(&at);
      last = at;
      if (stage.track) stage.track(at);
      continue;
    }
    MSG m{};
    if (PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
      // The capture gives the canvas every press: one made over another window (a menu's title,
      // a pane's button, the 3D view) is meant for that window, which gets it, and it gives up
      // the stage as Escape does.
      if (HandOverPressElsewhere(ActivePlanCanvas, m)) break;
      if (stage.track) stage.track(PressPoint(m));
      confirmed = true;
      break;
    }
    if (PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
      if (m.wParam == VK_ESCAPE) break;
      if (m.wParam == VK_TAB && stage.tabCyclesSnap) {
        SnapTabAllowed = 1;
        CycleSnapMode();
        SnapTabAllowed = 0;
        force = true;
      } else {
        kept.push_back(m);
      }
      continue;
    }
    GetPlanCursorPosition(&at);
    if (at.x == last.x && at.y == last.y && !ConstraintKeysChanged()) continue;
    last = at;
    if (stage.track) stage.track(at);
  }
  for (const MSG& m : kept) PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
  return confirmed;
}
