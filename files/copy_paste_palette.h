// The palette side of copy and paste. Every Copy takes a snapshot of the active palette, the
// clipboard palette; a Paste into another design replaces each palette reference of the pasted
// objects by the colour, material and value pair it had in the snapshot and, when the user
// agrees, links the values again to matching swatches of the target's active palette.
#pragma once

#include <cstdint>

#include "core/appearance/palettes.h"
#include "platform/wintypes.h"

struct ObjectRecord;

// The palette bar window; null while it does not exist.
extern HWND PaletteBarWindow;

// Replaces the clipboard palette by a copy of the active palette ("ClipBoard Palette"); without
// an active palette there is none until the next Copy.
void BuildClipboardPalette();
bool ClipboardPaletteExists();
// Frees the clipboard palette.
void FreeClipboardPalette();

// The resolvers of the active palette applied to the clipboard palette, with the same fall-backs.
PaletteColour ResolveClipboardColor(int32_t code);
PalettePercentPair ResolveClipboardPercentPair(int32_t code);
int32_t ResolveClipboardMaterial(int32_t code);

// The id of the first swatch of the active palette that holds the material (a material or custom
// texture swatch) or, for material 0, the colour (object scale); empty swatches are passed over.
// 0 when none matches or there is no active palette.
int32_t FindPaletteEntryForMaterial(int32_t material, const RGB16& colour);

// Replaces every palette reference of a pasted top-level object and of its children, then
// rebuilds each of them that is not a group. With `relink` each replaced value refers again to a
// matching swatch of the active palette where one exists.
void ReplacePaletteReferences(ObjectRecord* object, bool relink);
