// Custom model files (".KSP"): design objects (as a rule one group of mesh parts) in the record
// layout of the add-on exchange file, read into the working floor of the active design.
#pragma once

inline constexpr const char* kCustomModelVersionText =
    "The Custom file has been damaged, or was created by a Toolpod which was intended for use by a more recent "
    "version of Casarix.";
inline constexpr const char* kCustomModelDamagedText =
    "The Toolpod Exchange file has been damaged, or was created by a Toolpod which was intended for use by a more "
    "recent version of Casarix.";

// True when the path names a custom model file: longer than four characters, ending in ".ksp" in
// any letter case.
bool IsCustomModelFileName(const char* path);
// Reads the file into the working floor: its objects come selected, the id counters are raised
// and the 3D model is rebuilt. False without an active design and plan canvas, when the file
// cannot be opened, for a version other than 8000 and 12000, or for a damaged file (after
// "File Error - Unrecognized Format"); a damaged file adds nothing.
bool ReadCustomModelFile(const char* path);
// The object section from the stream: tags 300 (an object), 302 and 303 (a group's members), 308
// (a floor name, not used), 309 (an int32, not used), ended by 500 or the end of the data; any
// other tag marks the stream damaged.
void ReadCustomModelObjects();
// The private section: tag 600 with a length and as many bytes (passed over), ended by 601 or the
// end of the data; a length beyond the bytes left marks the stream damaged.
void SkipCustomModelPrivateBlocks();
