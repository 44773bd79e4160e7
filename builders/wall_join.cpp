#include "builders/wall_join.h"

// No wall ends are looked for yet: the wall stays as it is.
ObjectRecord* JoinWallAtEnd(ObjectRecord* wall, OutlinePoint*) { return wall; }
