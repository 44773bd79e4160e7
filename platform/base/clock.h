// Time: GetTickCount, timeGetTime and Sleep all read one clock. The real clock is monotonic
// milliseconds; tests install a virtual clock they set and advance, optionally stepping it on
// every GetTickCount call so that busy waits end.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <mutex>

DWORD GetTickCount();  // milliseconds, wraps after 2^32
DWORD timeGetTime();   // same clock as GetTickCount
void Sleep(DWORD ms);

namespace casarix {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start, never decreasing.
  virtual uint64_t nowMs() = 0;
  // Called for each GetTickCount/timeGetTime read; a virtual clock may step here.
  virtual uint64_t tick() { return nowMs(); }
  virtual void sleepMs(DWORD ms) = 0;
  virtual bool isVirtual() const { return false; }
};

// A clock that moves only when told: set, advance, Sleep (advances at once) and an optional
// step added after each tick() read.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(uint64_t startMs = 0, uint64_t autoStepMs = 0) : now_(startMs), step_(autoStepMs) {}
  uint64_t nowMs() override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  uint64_t tick() override {
    std::lock_guard lock(mutex_);
    uint64_t t = now_;
    now_ += step_;
    return t;
  }
  void sleepMs(DWORD ms) override { advance(ms); }
  bool isVirtual() const override { return true; }

  void set(uint64_t ms) {
    std::lock_guard lock(mutex_);
    now_ = ms;
  }
  void advance(uint64_t ms) {
    std::lock_guard lock(mutex_);
    now_ += ms;
  }
  void setAutoStep(uint64_t ms) {
    std::lock_guard lock(mutex_);
    step_ = ms;
  }

 private:
  std::mutex mutex_;
  uint64_t now_;
  uint64_t step_;
};

// The clock in use (never null; the real clock unless one was installed).
Clock& CurrentClock();
// Installs a clock (not owned); nullptr puts back the real clock. Returns the previous one
// (nullptr when it was the real clock).
Clock* SetClock(Clock* clock);
// Current time in milliseconds without stepping a virtual clock (for timers and waits).
uint64_t ClockNowMs();

// Installs a virtual clock for the scope of a test.
class ScopedVirtualClock : public VirtualClock {
 public:
  explicit ScopedVirtualClock(uint64_t startMs = 0, uint64_t autoStepMs = 0)
      : VirtualClock(startMs, autoStepMs), previous_(SetClock(this)) {}
  ~ScopedVirtualClock() override { SetClock(previous_); }
  ScopedVirtualClock(const ScopedVirtualClock&) = delete;
  ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace casarix
