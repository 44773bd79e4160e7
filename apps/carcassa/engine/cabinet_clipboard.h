// Carcassa's Cut, Copy and Paste: the engine's copy buffer under Carcassa's values in its program
// profile (version 10700, no clipboard palette or palette-link question, pastes centred and then
// 36 units on in x and z, on the floor they were copied from).
#pragma once

#include <cstdint>

inline constexpr int32_t kCabinetCopyBufferVersion = 10700;

// The selection of every floor into the copy buffer; the paste step starts again.
void CopySelectionToClipboardForCabinet();
// The copy buffer as new, selected objects; empty groups left on the working floor are freed.
void PasteFromStreamForCabinet();
