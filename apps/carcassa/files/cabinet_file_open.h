// Opening a cabinet file: its record becomes the cabinet's and the pieces are made from it. A
// record is a file's bytes like any other, so it is taken only when every field Carcassa reads lies
// within the ranges its writers keep: a door count of millions would make a piece a door until
// memory runs out.
#pragma once

#include "core/records/object.h"
#include "files/cabinet_file.h"

// Whether every field of the record Carcassa reads lies within what its writers (the dialogs, the
// wizard and the layout) can leave there: a cabinet type 4000..4006 or none (0), an appliance of
// the style table or none, 0..100 doors, the two switches 0 or 1, the lengths the user sets 0..999
// inches (the base height, the door height and the appliance's elevation, which the layout makes
// the sum of the parts below and above them, up to kCabinetLayoutLengthLimit), and every other
// length and the facing angle finite, the lengths within +/- kCabinetLayoutLengthLimit. The two
// reserved fields and the filler bytes are never read and not looked at.
bool CabinetRecordInRange(const CabinetRecord& record);
inline constexpr float kCabinetLengthLimit = 999.0f;
inline constexpr float kCabinetLayoutLengthLimit = 10000.0f;

// What follows the header of each cabinet file version Carcassa takes: the old versions' settings
// blocks (10000 to 10400 their own, 10410 the current design version's), nothing for 10450, 10800
// and 11000; every other version is refused.
CabinetHeaderBlock CabinetHeaderBlockOf(int32_t version);

// Reads the cabinet file: a record of a cabinet within the ranges becomes the cabinet's record,
// the pieces are made from it (the file's own pieces give way to them). False, the cabinet as it
// was, when there is no design, the file cannot be opened or is not a cabinet file (the file's
// message), or its record is out of range or names no cabinet (the same message: the file is
// damaged).
bool LoadCabinetFile(const char* path);
