// Installs a hook for the Qt nested loops (modal dialogs, message boxes, real menus) for the
// scope of a test: it runs inside each loop once the widget is up and the queue was dispatched.
// The shown widget reaches the hook as an opaque handle, and the helpers below act on it, so
// that tests above the platform drive it without Qt's headers (nested_loop_qt.h adds the
// platform's own tests' helpers in Qt's terms).
#pragma once

#include "platform/ui/internal.h"
#include "platform/ui/window.h"
#include "platform/wintypes.h"

#include <utility>

class QWidget;

namespace casarix::testing {

class ScopedNestedLoopHook {
 public:
  explicit ScopedNestedLoopHook(ui::NestedLoopHook hook) : previous_(ui::SetNestedLoopHook(std::move(hook))) {}
  ~ScopedNestedLoopHook() { ui::SetNestedLoopHook(std::move(previous_)); }
  ScopedNestedLoopHook(const ScopedNestedLoopHook&) = delete;
  ScopedNestedLoopHook& operator=(const ScopedNestedLoopHook&) = delete;

 private:
  ui::NestedLoopHook previous_;
};

// A press of the left button at a screen point while the menu `menu` is up, as the user's click
// there reaches it (a real menu takes every press while it is open). For a ScopedNestedLoopHook.
void PressWhileMenuIsUp(QWidget* menu, POINT screen);

// Whether the shown widget's place on the screen meets the rectangle `screen`.
bool ShownMeets(QWidget* shown, const RECT& screen);

// Closes the shown widget.
void CloseShown(QWidget* shown);
// When the shown widget is a dialog, rejects it, as its Cancel does.
void RejectIfDialog(QWidget* shown);

// Activates each shortcut of the shown widget whose key is `keys` (as a menu writes it: "F1"),
// as the key does; the number activated.
int ActivateShortcutsOf(QWidget* shown, const char* keys);

// The middle of a window, in screen coordinates.
inline POINT ScreenCentreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace casarix::testing
