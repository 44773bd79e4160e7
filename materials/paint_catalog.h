// The paint catalogue the Colors group shows as its third library.
#pragma once

// Loads the paint colours of the catalogue for the library bar; every call is counted.
void LoadPaintCatalog();
extern int PaintCatalogLoads;
