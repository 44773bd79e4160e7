#include "apps/shapewright/files/paste_buffer.h"

int32_t PasteOffsetCount = 0;

void CopySelectionToPasteBuffer() {}
void PasteFromPasteBuffer() {}
int32_t PasteBufferItemCount() { return 0; }
