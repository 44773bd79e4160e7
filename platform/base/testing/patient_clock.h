// A clock for tests that wait on another program: it really waits at every Sleep but counts only a
// hundredth of it, so five seconds of a program's wait are eight minutes of real time, far beyond
// what a started program needs however loaded the machine is. It stands in for the clock while it
// lives.
#pragma once

#include <chrono>
#include <thread>

#include "platform/base/clock.h"

namespace casarix::testing {

class PatientClock : public casarix::VirtualClock {
 public:
  PatientClock() : previous_(casarix::SetClock(this)) {}
  ~PatientClock() override { casarix::SetClock(previous_); }
  PatientClock(const PatientClock&) = delete;
  PatientClock& operator=(const PatientClock&) = delete;
  void sleepMs(DWORD ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    advance(ms / 100 + 1);
  }

 private:
  casarix::Clock* previous_;
};

}  // namespace casarix::testing
