#include "files/copy_paste_palette.h"

HWND PaletteBarWindow = nullptr;

void BuildClipboardPalette() {}
bool ClipboardPaletteExists() { return false; }
void ReplacePaletteReferences(ObjectRecord*, bool) {}
