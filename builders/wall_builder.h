// Wall geometry and the fitting of a wall's attachments.
#pragma once

struct ObjectRecord;

// Frees the wall's generated parts and rebuilds its body outline and geometry; returns the wall.
ObjectRecord* RebuildWall(ObjectRecord* wall);
// Re-fits every attachment of the wall to its geometry; returns the number removed.
int FitWallAttachments(ObjectRecord* wall);
