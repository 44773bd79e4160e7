// Cabinet files: one cabinet of the cabinet designer, its parameter record and the objects of its
// body. "\Carcassa.TMP" in the program folder carries a cabinet back from the designer; ".QCA"
// files are imported by the user.
#pragma once

#include <cstdint>

struct CabinetRecord;
struct ObjectRecord;

inline constexpr int32_t kCabinetFileVersion = 11000;
inline constexpr const char* kCabinetFormatText =
    "This file has been damaged, or was created by a more recent version of Tarvo Carcassa.";
// The message of a cabinet file that is not one the reader takes ("File Error - Unrecognized
// Format"): also shown by a program that refuses what the file holds once it is read.
void ReportCabinetFileFormat();

// Reads the cabinet's objects onto the working floor of the active design, selected (every piece
// a slab, with the plan of the cabinet being modified or the design's current plan), and hands its
// record back (allocated; the caller owns it). When the caller has the design reader's merge option
// on (inserting a new cabinet), the record's elevation becomes the design's working elevation.
// False, with *record null, when there is no design, the file cannot be opened, or it is of another
// version or damaged (those two reported, nothing of the file kept).
bool ImportCabinetFile(const char* path, CabinetRecord** record);
// What a program's cabinet reader takes: for each version, what follows the file's header, and how
// the record's stored length is treated. Casarix's reader (ImportCabinetFile) takes 10450 to
// 11200 with nothing after the header and reads 158 bytes whatever the length says; a companion
// passes its own table.
enum class CabinetHeaderBlock {
  Refused,          // not a cabinet file of this program: the unrecognised-format message
  None,             // the record follows the header
  SettingsBlock,    // the version's own design settings block, which replaces the design's
  CurrentSettings,  // the current design version's settings block (11200's), likewise
};
struct CabinetFileReading {
  CabinetHeaderBlock (*blockOf)(int32_t version) = nullptr;
  // A stored record length above 158 is passed over whole (bounded by the bytes left, a longer
  // one is a damaged file) rather than read as the start of the objects.
  bool skipsRecordExcess = false;
  // The palette block is read after the end tag for the versions that carry one, when the file
  // has bytes left (older files end at the tag).
  bool readsPaletteBlock = false;
};
// ImportCabinetFile under the given table: the same merge onto the working floor, the same
// result and the same rule that nothing of a bad file is kept (a settings block read from it is
// put back by the design's own).
bool ReadCabinetFileWith(const char* path, const CabinetFileReading& how, CabinetRecord** record);
// The elevation of each selected slab directly on a floor is folded into its points' heights.
void RebaseCabinetElevation();
// Writes the first selected slab's cabinet (its outermost group) as a cabinet file: the record
// with the group's elevation, the group's children, the design's palettes. The selection is
// checked before anything is written, and the file is replaced whole or not at all. False when no
// cabinet is selected, and (after the save-error message) when the file cannot be written.
bool ExportCabinetFile(const char* path);
// The same file of a record, the elevation it is written with and the pieces from `firstPiece`
// (following the next links): the writer of a program whose pieces are not in a group.
bool WriteCabinetFileOf(const char* path, const CabinetRecord& record, float elevation, ObjectRecord* firstPiece);
// Every object of the list (following the next links) as an object record, then the tag 400.
void WriteCabinetChildren(ObjectRecord* first);
