// The modeller's Grid Patch dialog: a new mesh of cells, a number across and up and a size each,
// built on the active layer about the draw plane's origin. Its entries are kept for the next
// opening while the program runs.
#pragma once

#include <cstdint>

struct ModelSettings;

extern int32_t GridPatchColumns;
extern int32_t GridPatchRows;
extern float GridPatchSpacing[2];  // horizontal, vertical; design units

// True when the patch was built; false without settings or on Cancel. A count or size of 0 or
// less, or a count past 1000, is refused with a message and the dialog stays open.
bool ShowGridPatchDialog(ModelSettings* settings);
