// Installs a hook for the Qt nested loops (modal dialogs, message boxes, real menus) for the
// scope of a test: it runs inside each loop once the widget is up and the queue was dispatched.
#pragma once

#include "platform/ui/internal.h"
#include "platform/ui/window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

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

// A press of `button` at a screen point while the Qt menu `menu` is up, as the user's click there
// reaches it (a real menu takes every press while it is open). For a ScopedNestedLoopHook.
inline void PressWhileMenuIsUp(QWidget* menu, POINT screen, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint global(screen.x, screen.y);
  QMouseEvent press(QEvent::MouseButtonPress, menu->mapFromGlobal(global), global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(menu, &press);
}

// The middle of a window, in screen coordinates.
inline POINT ScreenCentreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace casarix::testing
