#include "builders/wall_builder.h"

// The geometry is not built yet: the wall keeps its outline and its attachments stay as placed.
ObjectRecord* RebuildWall(ObjectRecord* wall) { return wall; }

int FitWallAttachments(ObjectRecord*) { return 0; }
