// Test helper: for the length of a scope, object and point records fail to allocate from the
// n-th on (counted from 0), so that a test can walk a failure through every allocation of an
// operation and check that nothing leaks and nothing is left half made.
#pragma once

#include "core/records/record_allocation.h"

#include <cstdint>
#include <cstdlib>

class ScopedFailingAllocation {
 public:
  // Allocation number `failFrom` and every later one return null; -1 lets all succeed (and
  // only counts them).
  explicit ScopedFailingAllocation(int32_t failFrom) : previous_(SetRecordAllocator(Allocate)) {
    State() = {failFrom, 0};
  }
  ~ScopedFailingAllocation() { SetRecordAllocator(previous_); }
  ScopedFailingAllocation(const ScopedFailingAllocation&) = delete;
  ScopedFailingAllocation& operator=(const ScopedFailingAllocation&) = delete;

  // How many records were asked for so far (failed ones included).
  static int32_t Requests() { return State().requests; }

 private:
  struct Counter {
    int32_t failFrom;
    int32_t requests;
  };
  static Counter& State() {
    static Counter counter{-1, 0};
    return counter;
  }
  static void* Allocate(std::size_t size) {
    Counter& c = State();
    const int32_t n = c.requests++;
    if (c.failFrom >= 0 && n >= c.failFrom) return nullptr;
    return std::calloc(1, size);
  }

  RecordAllocator previous_;
};
