// The frame's status bar: the readout texts and the busy dots of long operations.
#pragma once

#include <cstdint>

// The busy dots: how many are shown and when the last one was added (tick count).
extern int32_t StatusDotsCount;
extern uint32_t StatusLastDotsTime;

// Fills the bar's client area with the button-face colour.
void ClearStatusBar();
// Clears the bar and forgets the busy dots; every long operation ends with it.
void ResetStatusBars();
