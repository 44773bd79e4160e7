// Process-wide state of the shell: the dispatcher's counters and the save question's answer.
#pragma once

#include <cstdint>

#include "services/peer_programs.h"  // what the companions hold


// The dispatcher's counters: the number appended to "Untitled" for the next new design window
// (from 1), the number of the next proposed "Design%d" file name (1 to 99) and the offset step
// of the next new design window (0 to 4).
extern int32_t UntitledCounter;
extern int32_t SaveAsCounter;
extern int32_t CascadeIndex;
// Set when the user cancels a save dialog or a save fails; the design window's close question
// reads it and keeps the window.
extern uint8_t SaveCancelled;
