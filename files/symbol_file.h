// Symbol files (".QTM"): the built-in plan symbols and 3D parts of the click-placed fixtures, in
// the design file's layout. Each file is read into a holder: an object whose kind is the fixture
// kind it serves and whose children are the symbol's parts, in file order. Nothing writes them
// but the program that makes the built-in content.
#pragma once

#include <cstdint>
#include <string>

struct LayerRecord;
struct ObjectRecord;

inline constexpr const char* kSymbolFormatText =
    "A symbol file has been damaged, or was created by a more recent version of Casarix.";

// One row of the symbol table: the fixture kind and its two file names.
struct SymbolFileName {
  int16_t kind;
  const char* file2D;  // under "\OBJECTS\SYMBOL2D\"
  const char* file3D;  // under "\OBJECTS\SYMBOL3D\"
};
inline constexpr int kSymbolKindCount = 51;
// The table in the order the 2D set is built.
extern const SymbolFileName kSymbolFiles[kSymbolKindCount];

// Kinds whose symbols are centred in depth (floor and ceiling fixtures, lights, HVAC units);
// every other kind hangs on a wall with its front edge at depth 0.
bool IsCentredSymbolKind(int16_t kind);

// Reads the symbol file into the holder; false when there is no active design, no holder, the
// file cannot be opened, its version is not a readable design-family version, or it is damaged
// (a record cut short or impossible). A damaged file or one of another version is reported with
// the file's name (once between two calls of BeginSymbolLoad) and leaves the holder as it was.
bool ReadSymbolFile(const char* path, ObjectRecord* holder);
// The settings block behind a symbol file's header of the version, in bytes: the running program's
// table (ProgramProfile::symbolSettingsSizes) or the design file's; 0 for a version it refuses.
uint32_t SymbolSettingsBlockSize(int32_t version);
// Starts a load of symbol files: the next damaged one is reported again.
void BeginSymbolLoad();
// The record loop of a symbol file over the loaded stream; false when the file is damaged.
bool ReadSymbolObjects(ObjectRecord* holder);
// One object record (its tag consumed) as a part of the holder; null when the record gave no
// part (a group, an object dropped by the reader, or a damaged record).
ObjectRecord* ReadSymbolPart(LayerRecord* floor, bool append, ObjectRecord* holder);
// The part takes the holder's kind and joins the end of its part list; a group does not.
void AppendSymbolChild(ObjectRecord* part, ObjectRecord* holder);
// Moves the parts so that the symbol sits on the origin: centred in x, and in depth for the
// centred kinds, else with its front edge at depth 0; heights stay.
void CenterSymbolAtOrigin(ObjectRecord* holder);
// Appends the object at the end of the owner's plan-symbol part list (its second child list) and
// makes the owner its parent; false, with nothing linked, for a group or when the list is full. The
// fixture placement appends the copies of a 3D symbol's parts through it.
bool AppendPlanSymbolPart(ObjectRecord* part, ObjectRecord* owner);
