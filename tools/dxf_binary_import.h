// The import of a DXF-extracted entity file (".BIN") into the working floor: lines, polylines,
// circles and arcs become detail objects, texts become text boxes on the view layer; the imported
// objects come centred in the plan canvas and unselected.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct DxfBinaryEntity;
struct ObjectRecord;
struct LayerRecord;

// Imports the file. False, with the design as it was, without an active design, design window or
// path, when the file cannot be read, or when it is damaged (cut inside an entity, or counts
// beyond its bytes). One undo step "Import" when something came in.
bool ImportDxfBinaryFile(const char* path);

// The object of one entity on the floor (a text box on the design's view layer), appended and
// selected; circles and arcs built as the ellipse or arc through their box (the entity's object
// only ever replaced by a finished one); null for a dropped entity (type 700) or when it cannot
// be made.
ObjectRecord* ReadDxfBinaryEntity(const DxfBinaryEntity& entity, LayerRecord* floor);
// The width in pixels of the text in the plan canvas's current font, plus 2.
int MeasureDxfText(const char* text);

// Command 5097: the Open dialog ("Open DXF-Extracted Binary file", "*.BIN"), then the import;
// "An error was encountered while attempting to read the file." when it fails.
void RunDxfBinaryImportCommand();
