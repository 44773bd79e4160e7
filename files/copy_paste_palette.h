// The palette side of copy and paste: the clipboard palette that a Copy builds from the active
// palette, and the re-linking of pasted objects' palette references. Until the palette bar keeps
// palette entries these are the least forms: no clipboard palette is built, pasted objects keep
// their colours and materials as they are, and the palette bar window does not exist.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

// The palette bar window; null while it does not exist.
extern HWND PaletteBarWindow;

void BuildClipboardPalette();
bool ClipboardPaletteExists();
// Re-links the object's palette references to the clipboard palette (relink) or resolves them to
// plain colours and materials.
void ReplacePaletteReferences(ObjectRecord* object, bool relink);
