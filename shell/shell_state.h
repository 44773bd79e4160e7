// Process-wide state of the shell that the plan and the add-on guards read.
#pragma once

#include <cstdint>

// Set while Shapewright holds an object of the design.
extern uint8_t ModellerOpen;
// Set while the content updater runs (between its open and closing messages).
extern uint8_t ContentUpdaterRunning;
