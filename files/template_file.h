// Template-format files: library templates (".QTF"), 2D symbols (".QSY") and the component files
// of trims and custom attachments, read into the active design. Any design-family file reads.
#pragma once

#include <cstdint>

struct LayerRecord;

inline constexpr const char* kTemplateFormatText =
    "This template file has been damaged, or was created by a more recent version of Casarix.";
inline constexpr int16_t kTagAttachmentDefinitionEnd = 1999;
inline constexpr int16_t kSymbolLibraryKind = 12;

// The attachment-definition mode: a caller that reads a component file creates a temporary floor
// ("AttachDefLayer"), sets it here with the flag on around the read, and takes its objects
// afterwards. In that mode the tag 1999 ends the file.
extern LayerRecord* AttachmentDefinitionLayer;
extern bool AttachmentDefinitionMode;
// The library kind the file is inserted from, set by the library around the read (12: the
// 2D-symbol library, whose detail objects keep their symbol alignment); 0 otherwise.
extern int16_t TemplateLibraryKind;

// Reads the file's objects onto the working floor of the active design (or the attachment
// floor), selected, with the design's current plan; false when there is no active design, the
// file cannot be opened, or it is of another version or damaged: those two are reported with the
// file's name and nothing of the file is kept.
bool ReadTemplateFile(const char* path);
// The record loop over the loaded stream into the floor; false when the file is damaged.
bool ReadTemplateObjects(LayerRecord* floor);
// A floor record (tag 100) read into a scratch floor and freed: the objects after it go to the
// target floor, not to a floor of the file.
void ReadTemplateLayer();
