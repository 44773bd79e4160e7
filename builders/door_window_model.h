// The 3D parts of a door, window, fixture or accessory, hung under its opening data.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Rebuilds the generated parts of the opening from its opening data, by its kind and style: the
// rectangular doors and the standard window, the arched doors, each shaped window, the custom
// doors and windows, wall fixtures and accessory faces. The shaped windows (but for the octagon
// and the circle) and the accessories are then mirrored upside down when their vertical flip is 1.
// A style without a builder, or a missing design, settings record or opening data, leaves the
// old parts as they are.
void BuildDoorWindowModel(ObjectRecord* opening);

// Mirrors every part of the opening's parts list about the middle of the range the parts cover:
// with axis 0 their heights (y), so that the opening turns upside down where it stands, with
// another axis their x. Handles turn with the points; each part's view rectangle and box are made
// again. Mirroring twice gives the parts back.
void FlipOpeningPartsVertically(ObjectRecord* opening, uint8_t axis);
