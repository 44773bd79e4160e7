// Colours, materials, custom textures and palette swatches dropped on the 3D view: the surface
// under the drop point takes the dropped appearance, with the extras each kind of object asks
// for (its other surfaces, the whole group with Ctrl, all like parts with Shift, the rebuild of
// derived parts); the ground and the background take it over the terrain and over nothing.
// Each handler answers true when the drop reached the background, the ground or an object (the
// caller then records an undo step).
#pragma once

#include <cstdint>

#include "core/records/object.h"
#include "platform/wintypes.h"

// A built-in material id; a negative one is refused.
bool DropMaterialIn3DView(int x, int y, int32_t materialId);
// A content-library texture: its file name (registered in the design's texture table) and its
// info file (for accessories, the "Name" of its "Description" section).
bool DropCustomMaterialIn3DView(int x, int y, const char* textureFile, const char* infoPath);
// A colour 0x00BBGGRR; a paint colour stores -1 and the paint id as its value pair.
bool DropColorIn3DView(int x, int y, COLORREF colour, bool paint, int16_t paintId);
// A palette reference code (-1000 - entry id); false without that entry in the active palette.
bool DropPaletteEntryIn3DView(int x, int y, int32_t code);

// Gives the material, value pair and colour to every piece of the owning object's cabinet whose
// piece code (4020..4027, 4040..4042) equals `pieceCode`.
void ApplyAppearanceToCabinetParts(int32_t pieceCode, int32_t material, const ValuePair& values,
                                   const RGB16& colour, ObjectRecord* owner);
