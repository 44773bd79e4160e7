// The nested-loop hook of nested_loop.h with the helpers of the platform's own tests, which speak
// Qt's terms.
#pragma once

#include "platform/ui/testing/nested_loop.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace casarix::testing {

// A press of `button` at a screen point while the Qt menu `menu` is up.
void PressWhileMenuIsUp(QWidget* menu, POINT screen, Qt::MouseButton button);

}  // namespace casarix::testing
