/*
 * Answers both guards from shared global flags and counts each call, whatever the answer turns out
 * to be.
 */
#include "files/toolpod_guard.h"

#include "shell/shell_state.h"

int32_t ToolpodOpenId = 0;
int ToolpodGuardCalls = 0;
int ContentUpdaterGuardCalls = 0;

bool DesignHeldByOtherProgram() { return ToolpodOpenId != 0 || ModellerOpen != 0; }

int CheckToolpodOpen() {
  ++ToolpodGuardCalls;
  return DesignHeldByOtherProgram() ? 1 : 0;
}

int CheckContentUpdaterRunning() {
  ++ContentUpdaterGuardCalls;
  return ContentUpdaterRunning;
}
