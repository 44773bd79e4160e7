#include "shell/readout_strip.h"

// The design window does not create its strip yet: there is nothing to redraw.
void RedrawReadoutStrip() {}
