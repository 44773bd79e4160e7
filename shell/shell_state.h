// Process-wide state of the shell that the plan and the add-on guards read.
#pragma once

#include <cstdint>

// Set while Shapewright holds an object of the design.
extern uint8_t ModellerOpen;
// Set while the content updater runs (between its open and closing messages).
extern uint8_t ContentUpdaterRunning;

// The dispatcher's counters: the number appended to "Untitled" for the next new design window
// (from 1), the number of the next proposed "Design%d" file name (1 to 99) and the offset step
// of the next new design window (0 to 4).
extern int32_t UntitledCounter;
extern int32_t SaveAsCounter;
extern int32_t CascadeIndex;
// Set when the user cancels a save dialog or a save fails; the design window's close question
// reads it and keeps the window.
extern uint8_t SaveCancelled;
