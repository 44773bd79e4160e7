#include "builders/wall_links.h"

// Least form: the wall dimensions' re-measuring comes with the fixture symbols and wall dimensions;
// until then every dimension stays where it is.
void UpdateWallLinksOfLevel(LayerRecord*) {}

// Least form until the wall-dimension search lands: no wall is ever met.
float FindNearestWallSegment(const float*, float*, LayerRecord*, const OutlinePoint*, const OutlinePoint*) { return 0.0f; }
