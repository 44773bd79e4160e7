// The palettes of a design in the design file: the last section of design files, undo and rescue
// snapshots and cabinet files of versions 11000 to 11200, big-endian.
#pragma once

#include <cstdint>

struct PaletteCodec;

// True for the versions whose files carry the palette block (11000, 11100, 11200).
bool CarriesPaletteBlock(int32_t version);
// Writes every palette of the active design, in list order with names and the selected byte, for
// the versions that carry the block (nothing for others or without design settings).
void WritePaletteBlock(int32_t version);
// Reads the block back for the versions that carry it and replaces the active design's palettes
// by those read. False when the block is damaged (a count or length beyond its end, a missing end
// tag): the design's palettes stay as they were.
bool ReadPaletteBlock(int32_t version);

// The same section in the given byte order, whatever the version: the exchange file carries it
// little-endian from its version 10000 on.
void WritePaletteSection(const PaletteCodec& codec);
bool ReadPaletteSection(const PaletteCodec& codec);
