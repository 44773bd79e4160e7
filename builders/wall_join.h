// Joining the end of a wall to a nearby wall end of the working floor.
#pragma once

struct ObjectRecord;
struct OutlinePoint;

// Returns the resulting wall (the given wall when nothing was joined).
ObjectRecord* JoinWallAtEnd(ObjectRecord* wall, OutlinePoint* end);
