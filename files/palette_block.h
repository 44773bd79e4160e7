// The palettes of a design in the design file: the last section of a design file.
#pragma once

#include <cstdint>

// Writes the active design's palettes for versions 11000 to 11200 (nothing for others).
void WritePaletteBlock(int32_t version);
// Reads the block back for versions 11000 to 11200; false when the block is damaged.
bool ReadPaletteBlock(int32_t version);
