// The modeller's paste buffer: Cut and Copy write the selected objects through the object
// writer's memory mode (the records alone, no layers); Paste reads them back into the active
// layer of whatever design is active then, so the buffer outlives the design it came from and
// serves every design window of the program. The clipboard of the desktop is not used.
#pragma once

#include <cstdint>

// Replaces the buffer with the selected objects of the active design (nothing without one, or
// without settings) and starts the paste offset again at 0.
void CopySelectionToPasteBuffer();
// Adds the buffer's objects to the active layer, selected and alone in the selection, centred on
// the working volume and moved by the paste offset along the draw plane's two axes; the offset
// then grows by 12 model units. False (nothing changed) without a buffer, a design with
// settings, or an active layer, or when the buffer's records cannot be read.
bool PasteFromPasteBuffer();
// The objects the buffer holds at its top level (0 before the first copy).
int32_t PasteBufferItemCount();
// The number of pastes since the last copy (each is offset one step further).
extern int32_t PasteOffsetCount;
inline constexpr float kPasteOffsetStep = 12.0f;
// Empties the buffer (the program's end, and tests that start afresh).
void ClearPasteBuffer();
