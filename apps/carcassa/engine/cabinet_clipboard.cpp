#include "apps/carcassa/engine/cabinet_clipboard.h"

#include "files/copy_paste.h"

// Carcassa's profile carries its copy-buffer values, so these are the engine's routines as they
// run in Carcassa.
void CopySelectionToClipboardForCabinet() { CopySelectionToStream(); }

void PasteFromStreamForCabinet() { PasteFromStream(); }
