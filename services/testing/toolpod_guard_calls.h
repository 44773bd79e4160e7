// Test seam: how often the guards of services/peer_programs.h were asked since the counters were
// last cleared. The guards count every call; only tests read the counts.
#pragma once

extern int ToolpodGuardCalls;
extern int ContentUpdaterGuardCalls;
