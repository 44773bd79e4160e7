// The readout strip of the design window: the ruler, readout, floor and zoom buttons.
#pragma once

// Redraws the active design's readout strip (its floor button follows the working floor).
void RedrawReadoutStrip();
