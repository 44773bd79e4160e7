// Defaults that a new design receives beyond the plain settings table: the metric sizes of
// a design whose readout system is metric, and the packing of the chosen dimension format
// commands into the settings' format flags.
#pragma once

#include "core/records/design.h"

// Writes the metric default sizes into the record and into the process-wide tool values
// they belong with, and gives every floor of the active design the height 240 cm.
// Nothing when the record or the active design is missing.
void ApplyMetricDesignDefaults(DesignSettings* settings);

// Each folds one chosen command into its bit group of the format flags (offset 180),
// leaving the other bits alone; a command outside its range leaves its group empty.
void PackEndMarkChoiceBits(DesignSettings* settings);    // offset 96 -> bits 0-6
void PackReadoutChoiceBits(DesignSettings* settings);    // offset 106 -> bits 9-11
void PackPrecisionChoiceBits(DesignSettings* settings);  // offset 138 -> bits 12-18
