#include "tools/segment_length.h"

// Least form: nothing to resize with yet.
void ResizeSegmentTool(int32_t, int32_t) {}
