#include "builders/stair_state.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool building = false;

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
}

StairBuildScope::~StairBuildScope() { building = false; }

bool StairBuildInProgress() { return building; }
