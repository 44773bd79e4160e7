#include "files/topography_file.h"

// Terrain is not built yet: a named topography file is not read.
bool ReadTopographyFile(const char* path) { return path && path[0] && false; }
