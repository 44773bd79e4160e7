/*
 * Sends the time reads and sleeps below through one atomically replaceable clock pointer, with a
 * monotonic clock standing in while it is null.
 */
#include "platform/base/clock.h"

#include <atomic>
#include <ctime>
#include <thread>

namespace casarix {
namespace {

class RealClock : public Clock {
 public:
  uint64_t nowMs() override {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole milliseconds, fraction cut: 2 s and 3999999 ns give 2003.
    return uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  }
  void sleepMs(DWORD ms) override {
    if (ms == 0)
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

RealClock& realClock() {
  // Built on first use, so static initialisers elsewhere can already read time.
  static RealClock c;
  return c;
}

std::atomic<Clock*> installed{nullptr};

}  // namespace

Clock& CurrentClock() {
  Clock* c = installed.load();
  return c ? *c : realClock();
}

Clock* SetClock(Clock* clock) { return installed.exchange(clock); }

uint64_t ClockNowMs() { return CurrentClock().nowMs(); }

}  // namespace casarix

// The cast keeps the low 32 bits: 4294967301 reads as 5.
DWORD GetTickCount() { return DWORD(casarix::CurrentClock().tick()); }

DWORD timeGetTime() { return DWORD(casarix::CurrentClock().tick()); }

void Sleep(DWORD ms) { casarix::CurrentClock().sleepMs(ms); }
