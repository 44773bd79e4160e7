// The guards that refuse design changes while another program holds the design.
#pragma once

#include <cstdint>

// The id of the add-on tool holding the design, 0 when none.
extern int32_t ToolpodOpenId;

// True while an add-on tool or the object modeller holds the design.
bool DesignHeldByOtherProgram();

// The add-on guard: tells the user and may close the program that holds the design. Returns
// non-zero when a program held it. The talk to the add-on tools is not built yet: the call is
// counted and the holder is reported.
int CheckToolpodOpen();
extern int ToolpodGuardCalls;

// The content-updater guard: returns the running flag (0 when the updater does not run). The
// question and the force-close broadcast are not built yet: the call is counted.
int CheckContentUpdaterRunning();
extern int ContentUpdaterGuardCalls;
