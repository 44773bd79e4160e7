// The modeller's paste buffer: Cut and Copy keep the selection, Paste adds it back offset a
// little further each time. Not built yet: the buffer stays empty and pasting adds nothing.
#pragma once

#include <cstdint>

void CopySelectionToPasteBuffer();
void PasteFromPasteBuffer();
int32_t PasteBufferItemCount();
// The number of pastes since the last copy (each is offset one step further).
extern int32_t PasteOffsetCount;
