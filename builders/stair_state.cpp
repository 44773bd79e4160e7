/*
 * Keeps one build record, an open flag and a skip count for the whole program; opening a
 * StairBuildScope resets all three.
 */
#include "builders/stair_state.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool building = false;
int32_t skipped = 0;

}  // namespace

StairBuildState& TheStairBuildState() {
  static StairBuildState state{};
  return state;
}

StairBuildScope::StairBuildScope() {
  if (building) {
    std::fputs("stair build: a rebuild began inside another one\n", stderr);
    std::abort();
  }
  building = true;
  TheStairBuildState() = StairBuildState{};
  skipped = 0;
}

// Only the flag is cleared, so the skip count can still be read until the next rebuild.
StairBuildScope::~StairBuildScope() { building = false; }

bool StairBuildInProgress() { return building; }

int32_t SkippedStairParts() { return skipped; }
void CountSkippedStairPart() { ++skipped; }
