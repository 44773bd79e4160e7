// The object file that carries 3D objects to and from the object modeller Shapewright (its own
// ".QOB" format): a header, the modeller's settings block (none from us), floor layer records and
// object records with a reduced object header, up to the end tag 400.
#pragma once

#include <cstdint>
#include <vector>

struct LayerRecord;
struct ObjectRecord;

// The version this program writes; it reads 10000 to 10002.
inline constexpr int32_t kObjectFileVersion = 10002;
inline constexpr int32_t kOldestObjectFileVersion = 10000;
inline constexpr int16_t kTagObjectFileGroupOpen = 202;
inline constexpr int16_t kTagObjectFileGroupClose = 203;
// A translucent part: its fill-style value holds its opacity (0 to 255).
inline constexpr int32_t kSubtypeTranslucentPart = 158;
inline constexpr const char* kObjectFileFormatText =
    "This file has been damaged, or was not created by Tarvo Shapewright.";

// Writes the selected objects of the active design: every floor's layer record, each selected
// top-level object with its members. Modeller parts, details and 2D objects go out as closed (8)
// or open (9) shapes, translucent parts as 158; coordinates times 3. The file is written whole
// to a temporary file and put in place only when complete; the design is never changed. False
// without an active design or when the file cannot be written (the old file then stays). An older
// `version` (10000 or 10001) leaves out what later versions added to the object header.
bool WriteObjectExchangeFile(const char* path, int32_t version = kObjectFileVersion);

// Reads an object file onto the working floor: every object becomes a modeller part (a 2D
// object when the side file "<name>.OBD" says [Style] Object2D=1), selected, but for the kinds
// that come with a body in this program's own files (walls with their openings, lines with their
// labels, texts and text boxes), which keep their kinds; groups are not rebuilt, their members come as parts of their
// own; objects with unusable coordinates are dropped. A file of another version, or one that ends inside a record, is reported ("File
// Error - Unrecognized Format") and adds nothing. False also when the file cannot be opened or
// the design has no working floor (no message: the callers give their own).
bool ReadObjectExchangeFile(const char* path);
// The same for the symbols the add-ons load (a companion's appliance symbols): version 10000
// only, the objects made handed back in `made` in the order read; a file of another version is
// reported with `formatText` when given.
bool InsertObjectFileForAddOns(const char* path, std::vector<ObjectRecord*>* made = nullptr,
                               const char* formatText = nullptr);
// The plan mask the read objects take; 0 takes the design's current plan. The frame sets it to
// that of the object handed to the modeller while it reads the modeller's answer.
extern int32_t ObjectFilePlanMask;

// The writer's and the reader's steps, one per row of the file's layout.
void WriteObjectFileHeader();
void WriteEmptySettingsBlock();
void WriteSelectedObjectLayers();
void WriteObjectFileLayer(const LayerRecord* layer);
void WriteObjectFileRecord(ObjectRecord* object);
void WriteObjectFileObjectHeader(const ObjectRecord* object);
void WriteObjectFilePoints(const ObjectRecord* object);
// The bodies of the kinds that carry more than their points: a wall's attached openings (each
// with its opening record in 128 bytes), a line's label (kinds 100 to 108 whose subtype is not
// their kind), a text's characters and font (144, 145) and a text box's text, alignment and font
// (200). The reader takes them back, and those objects keep their kinds.
void WriteObjectFileBody(ObjectRecord* object);
// Only this program's writer puts kind bodies after its records, and it writes no settings block
// (a length of 0); the modeller's files carry its settings and no bodies, and their objects come
// in as parts whatever kind they were stored as.
inline bool ObjectFileCarriesBodies(int32_t settingsLength) { return settingsLength <= 0; }
// Passes over the body the writer puts after an object of the stored kind, for a reader that keeps
// none of it (the modeller's); `skipCarried` passes over a carried object's header and points in
// that reader's own form. False (the stream marked damaged) when the body is cut short.
bool SkipObjectFileBody(int16_t storedKind, bool (*skipCarried)());
bool ReadObjectFileHeader();
bool SkipObjectFileSettings();
bool ReadObjectFileRecords(LayerRecord* floor);
ObjectRecord* ReadObjectFileObject(LayerRecord* floor);
bool ReadObjectFileObjectHeader(ObjectRecord* object, int16_t* storedKind);
bool ReadObjectFilePoints(ObjectRecord* object);
// The body of an object of the stored kind (a wall's openings, a line's label, a text's characters
// and font, a text box's text): such an object takes its stored kind back; a line's label is
// handed out in *label. False (the stream marked damaged) when the body is cut short.
bool ReadObjectFileBody(ObjectRecord* object, int16_t storedKind, LayerRecord* floor, ObjectRecord** label);
