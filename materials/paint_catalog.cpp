#include "materials/paint_catalog.h"

int PaintCatalogLoads = 0;

// The catalogue files are not read yet: only the request is counted.
void LoadPaintCatalog() { ++PaintCatalogLoads; }
