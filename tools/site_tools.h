// The site and landscape tools' own steps besides their handlers (tools/tool_handlers.h).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;
struct ToolDragState;

// Places a gate of `gateWidth` (plan points) on the fence section the press hit, on the press
// only: the hints when the press hit no fence section, the refusals of a section that starts a
// gate already or is too short; else the gate slides along the section until the release, the
// fence takes the gate colour and the gate's two points (a gate start, kind 6, and its end) and
// is built again. Returns the fence when the gate went in; the fence is unchanged otherwise.
ObjectRecord* PlaceGateOnFence(float x, float y, float z, int16_t phase, const ToolDragState& drag, uint8_t keys,
                               float& gateWidth);

// The slope arrows' feedback (XOR, in the current view at height y): the line from P to the
// anchor A and two barbs at P, `turn` radians either side of the way back to A, `barb` long.
void DrawBarbedArrow(HDC dc, const float* a, float y, float px, float pz, float turn, float barb);
