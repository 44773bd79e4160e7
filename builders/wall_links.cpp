#include "builders/wall_links.h"

// Least form: the wall dimensions' re-measuring comes with the fixture symbols and wall dimensions;
// until then every dimension stays where it is.
void UpdateWallLinksOfLevel(LayerRecord*) {}
