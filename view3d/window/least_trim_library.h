// What the trim drops use of the trim library and of the component files, until those are
// written: no trim is ever chosen, so nothing is attached or read.
#pragma once

#include <cstdint>
#include <string>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct WallSideRecord;

// The layer that component files are read into while a trim definition is loaded; null otherwise.
extern LayerRecord* AttachmentDefinitionLayer;
// 1 while the trim library shows lower trims, 0 while it shows crowns.
extern uint8_t TrimLibraryShowsLowerTrims;

// Attaches the trim chosen in the library to the wall side (record given) or as the custom
// casing of an opening's side 1 (side1) or 2.
void LoadTrimDefinition(ObjectRecord* object, int32_t side1, WallSideRecord* record);
// The component file of the trim chosen in the library; empty when none is chosen.
std::string FindSelectedTrimPath();
// Reads a component file into the attachment-definition layer (intoAttachmentLayer); false
// when it cannot be read.
bool ReadTemplateFile(const char* path, bool intoAttachmentLayer);
// Sets mark, selectable and selected of every point of the object and its children.
void SetOutlinePointFlags(ObjectRecord* object, uint8_t mark, uint8_t selectable, uint8_t selected);
