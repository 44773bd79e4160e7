// The Resize Segment tool (201): a press on a segment asks for its new length.
#pragma once

#include <cstdint>

// Opens "Change Segment Length" for the segment the press hit (the plan's drag record), then
// clears the selection and redraws the plan; a press on nothing does nothing.
void ResizeSegmentTool(int32_t x, int32_t y);
