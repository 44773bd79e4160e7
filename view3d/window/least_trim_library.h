// What the trim drops use of the trim library and of the component files, until those are
// written: no trim is ever chosen, so nothing is attached.
#pragma once

#include <cstdint>
#include <string>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct WallSideRecord;

// 1 while the trim library shows lower trims, 0 while it shows crowns.
extern uint8_t TrimLibraryShowsLowerTrims;

// Attaches the trim chosen in the library to the wall side (record given) or as the custom
// casing of an opening's side 1 (side1) or 2.
void LoadTrimDefinition(ObjectRecord* object, int32_t side1, WallSideRecord* record);
// The component file of the trim chosen in the library; empty when none is chosen.
std::string FindSelectedTrimPath();
// Sets mark, selectable and selected of every point of the object and its children.
void SetOutlinePointFlags(ObjectRecord* object, uint8_t mark, uint8_t selectable, uint8_t selected);
