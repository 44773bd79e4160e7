// The topography file that a design's settings name.
#pragma once

// Reads the topography file into the active design's topography layer and terrain. False when
// there is none or it cannot be read (the design then has no terrain from it).
bool ReadTopographyFile(const char* path);
