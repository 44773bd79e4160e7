// Installs a hook for the Qt nested loops (modal dialogs, message boxes, real menus) for the
// scope of a test: it runs inside each loop once the widget is up and the queue was dispatched.
#pragma once

#include "platform/ui/internal.h"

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

}  // namespace casarix::testing
