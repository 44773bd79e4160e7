// The segment-length tool (201): a press on a selected segment resizes it.
#pragma once

#include <cstdint>

// Least form: the segment-length dialog is not built yet, so the press changes nothing.
void ResizeSegmentTool(int32_t x, int32_t y);
