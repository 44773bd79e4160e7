// The modeller's settings file "\ShapewrightPREFS.INI" in the program folder (an INI by name
// only): a big-endian record stream of 100 fields, chosen settings of the active design and the
// shell's display choices, in a fixed order. Version 10002 is written; a file of version 1000
// holds the first 47 fields, any other version the first 44.
#pragma once

#include <cstdint>

struct ModelSettings;

inline constexpr const char* kModellerPreferencesName = "\\ShapewrightPREFS.INI";
inline constexpr int32_t kModellerPreferencesVersion = 10002;
inline constexpr int32_t kModellerPreferencesOldVersion = 1000;

// Writes the file from the active design; needs a design with settings and a program folder.
// The file is written whole beside its place and moved there: when that fails the user is told
// and the previous file stays. False when nothing was written.
bool SaveModellerPreferences();
// Reads the file over the active design's settings and the shell's values. False when there is
// no design or folder, or no file (a metric start then still turns the design metric). A file that
// ends early or holds an impossible text length gives what was read before the fault; the rest
// keeps its values.
bool LoadModellerPreferences();
// The 72 colour-bar entries as red, green and blue, each an int16.
void WriteModelColorPalette(const ModelSettings* settings);
// Each entry from three int16, the low byte of each kept. False when the stream ended first (the
// entries read until then are kept).
bool ReadModelColorPalette(ModelSettings* settings);
