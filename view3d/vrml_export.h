// The 3D model as VRML 2.0 text: a header with one viewpoint, then one Shape with its own
// diffuse colour and IndexedFaceSet for every face of every render item. Lines end with LF.
#pragma once

#include <string>

struct DesignSettings;
struct RenderItem;

// "#VRML V2.0 utf8" and the viewpoint at the 3D camera height and the lot's right edge.
void WriteVrmlHeader(std::string& out, const DesignSettings& settings);
// Every item of the list from `first` (but the plant billboards of roles 8 and 131): its hole
// sub-items, the item, its attached sub-items.
void WriteVrmlObjects(std::string& out, const RenderItem* first);
// One Shape per face of the item, in the item's colour as the 3D view draws it.
void WriteVrmlPolygon(std::string& out, const RenderItem* item);
