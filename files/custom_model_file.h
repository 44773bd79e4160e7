// Custom model files (".KSP"): design objects of the modeller's professional format, read into the
// working floor. Only the name test is in place; the reader of the format is still to come.
#pragma once

inline constexpr const char* kCustomModelNotReadText =
    "This custom model file cannot be opened: this version reads only object files (.QOB).";

// True when the path names a custom model file (its extension ".KSP", in any case).
bool IsCustomModelFileName(const char* path);
// Reads the file into the working floor as the selection; false when it was not read. Until the
// format's reader lands, nothing is read and the user is told so.
bool ReadCustomModelFile(const char* path);
