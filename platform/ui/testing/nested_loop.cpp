/*
 * Drives a widget shown by a nested loop with direct Qt calls, a sent event or an emitted signal,
 * bypassing the input queue.
 */
#include "platform/ui/testing/nested_loop_qt.h"

#include <QDialog>
#include <QKeySequence>
#include <QRect>
#include <QShortcut>
#include <QString>

namespace casarix::testing {

void PressWhileMenuIsUp(QWidget* menu, POINT screen, Qt::MouseButton button) {
  const QPoint global(screen.x, screen.y);
  QMouseEvent press(QEvent::MouseButtonPress, menu->mapFromGlobal(global), global, button, button, Qt::NoModifier);
  // Sent, not posted: the press is handled before this returns, so the event can live on the
  // stack.
  QCoreApplication::sendEvent(menu, &press);
}

void PressWhileMenuIsUp(QWidget* menu, POINT screen) { PressWhileMenuIsUp(menu, screen, Qt::LeftButton); }

bool ShownMeets(QWidget* shown, const RECT& screen) {
  // Right is exclusive: 0 to 10 covers pixels 0 to 9, so a widget starting at 10 misses it.
  return shown->geometry().intersects(QRect(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top));
}

void CloseShown(QWidget* shown) { shown->close(); }

void RejectIfDialog(QWidget* shown) {
  if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
}

int ActivateShortcutsOf(QWidget* shown, const char* keys) {
  const QKeySequence wanted(QString::fromUtf8(keys));
  int activated = 0;
  for (QShortcut* shortcut : shown->findChildren<QShortcut*>())
    if (shortcut->key() == wanted) {
      ++activated;
      // Emitting directly skips Qt's own key dispatch, so even a disabled shortcut fires and
      // counts.
      emit shortcut->activated();
    }
  return activated;
}

}  // namespace casarix::testing
