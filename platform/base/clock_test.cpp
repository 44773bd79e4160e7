/*
 * Runs GetTickCount, timeGetTime, Sleep and ClockNowMs against a ScopedVirtualClock, then checks
 * that real time is back once that object has left its scope.
 */
#include "platform/base/clock.h"

#include <gtest/gtest.h>

using namespace casarix;

namespace {

TEST(Clock, VirtualClockDrivesTickCountSleepAndWraps) {
  ScopedVirtualClock clock(1000);
  EXPECT_EQ(GetTickCount(), 1000u);
  Sleep(250);
  EXPECT_EQ(GetTickCount(), 1250u);
  EXPECT_EQ(timeGetTime(), 1250u);
  clock.advance(50);
  EXPECT_EQ(ClockNowMs(), 1300u);
  // The counter wraps at 2^32; differences stay right in unsigned arithmetic.
  clock.set(0xFFFFFFF0ull);
  DWORD before = GetTickCount();
  clock.advance(0x20);
  DWORD after = GetTickCount();
  // 0xFFFFFFF0 + 0x20 is 0x100000010, of which a DWORD keeps 0x10.
  EXPECT_EQ(after, 0x10u);
  EXPECT_EQ(DWORD(after - before), 0x20u);
}

TEST(Clock, AutoStepEndsBusyWait) {
  ScopedVirtualClock clock(0, 5);
  DWORD start = GetTickCount();
  int reads = 0;
  while (GetTickCount() - start < 1000) ++reads;
  // The k-th read in the loop is 5k past start, so 199 pass and the 200th, at 1000, ends it; with
  // the read for start that makes 201 steps of 5, hence 1005 below.
  EXPECT_EQ(reads, 199);
  EXPECT_EQ(ClockNowMs(), 1005u);  // reading the time without ticking does not step
  EXPECT_EQ(ClockNowMs(), 1005u);
}

TEST(Clock, RealClockIsBackAfterScope) {
  {
    ScopedVirtualClock clock(5);
    EXPECT_TRUE(CurrentClock().isVirtual());
  }
  EXPECT_FALSE(CurrentClock().isVirtual());
  DWORD a = GetTickCount();
  Sleep(2);
  EXPECT_GE(DWORD(GetTickCount() - a), 2u);
}

}  // namespace
