// A long step of the model (regenerating a path's many parts, say) tells the program that it is
// busy, so that the program can show it: the editor shows the wait cursor until the step ends.
// Until a program installs its own steps nothing is shown, so the model runs on its own.
#pragma once

#include <cstdint>

struct BusySteps {
  // The program shows that it is busy; the value returned is what `end` puts back.
  intptr_t (*begin)();
  // The step is over: what `begin` returned is shown again.
  void (*end)(intptr_t previous);
};

// The record in force; programs fill it at start-up, tests may replace a step and reset it.
BusySteps& TheBusySteps();
// Both steps back to doing nothing.
void ResetBusySteps();

// Shows the program busy from its construction to its end.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  intptr_t previous_;
};
