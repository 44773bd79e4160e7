// Carcassa's Cut, Copy and Paste: the engine's copy buffer under Carcassa's values in its program
// profile (version 10700, no clipboard palette or palette-link question, pastes centred and then
// 36 units on in x and z, on the floor they were copied from). A 10700 stream carries no pen and
// fill style of a staircase (its reader sets both to 0, so a pasted staircase gets the notched
// stringers) and only the first handrail word of a deck step: pasted copies are rebuilt without.
#pragma once

#include <cstdint>

inline constexpr int32_t kCabinetCopyBufferVersion = 10700;

// The selection of every floor into the copy buffer; the paste step starts again.
void CopySelectionToClipboardForCabinet();
// The copy buffer as new, selected objects; empty groups left on the working floor are freed.
void PasteFromStreamForCabinet();
