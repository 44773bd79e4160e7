// The image panel command's panel and the excavate-topography tool (7509, in the dispatcher's
// table).
#pragma once

struct ObjectRecord;

// A new image panel on the working floor: a line 1440 plan units long along x, centred on the
// snapped design point under the canvas's logical origin, standing 360 inches high, in the
// current plan, its picture's texture id the next custom id (material slots 2, 3 and 4 and
// both materials of its points), its face built. Null without an active design with settings,
// a working floor or memory.
ObjectRecord* CreateImagePanel();
