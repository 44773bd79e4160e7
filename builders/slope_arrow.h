// The slope arrow of a freehand roof: the roof-plane child (kind 58) that shows the direction and
// pitch of the roof's slope.
#pragma once

struct ObjectRecord;

// True when the roof has a child of kind 58.
bool HasSlopeArrowChild(ObjectRecord* roof);
// The roof's first child of kind 58, or null.
ObjectRecord* FindSlopeArrow(ObjectRecord* roof);
