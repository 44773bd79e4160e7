// The guards that refuse design changes while another program holds the design.
#pragma once

#include <cstdint>

// The id of the add-on tool holding the design, 0 when none.
extern int32_t ToolpodOpenId;

// True while an add-on tool or the object modeller holds the design.
bool DesignHeldByOtherProgram();

// The add-on guard: tells the user that an add-on tool or Shapewright holds the design and offers
// to force that program closed (its changes are lost). Returns non-zero when a program held it.
// Every call is counted (shell/testing/toolpod_guard_calls.h).
int CheckToolpodOpen();

// The content-updater guard: 0 when the updater does not run; otherwise asks whether to force it
// closed (Yes broadcasts the force-close message and clears the running flag). Every call is
// counted.
int CheckContentUpdaterRunning();
