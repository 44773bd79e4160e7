// The cabinet the designer works on: the one parameter record of the process and what the
// hand-over remembers of the cabinet it received.
#pragma once

#include <cstdint>

#include "core/records/object.h"

// The one cabinet record of the process, all zero until a cabinet is read or made; made with the
// frame and kept for the process's life.
extern CabinetRecord* TheCabinetRecord;
CabinetRecord* EnsureCabinetRecord();

// The wizard's scratch copy of the record, made on first use (the cabinet commands own it).
extern CabinetRecord* WizardScratchRecord;
CabinetRecord* EnsureScratchCabinetRecord();
// Clears the scratch record's dimensions and fills in the style's defaults, English or metric by
// the design's readout system; nothing without a scratch record or a design with settings.
void LoadCabinetDefaults(int32_t type, int16_t subtype);

// What the hand-over keeps of the cabinet Casarix sent.
struct KeptCabinet {
  int32_t objectId = 0;      // the object the reply replaces; 0 when none was received
  float elevation = 0.0f;    // from the record
  uint32_t planCategories = 0;
  float centre[2] = {0.0f, 0.0f};
};
extern KeptCabinet ReceivedCabinet;

// The countertop's reflectivity, 0 to 100 (25 until a received cabinet or the reflectivity dialog
// sets it): handed over in the cabinet group's reflectivity.
extern float CountertopReflectivity;
// The step of the side panel's arrows, in inches: 1, or a centimetre with a metric readout.
extern float PieceIncrement;

// Set when the exchange file held a cabinet to change (the close question names it).
extern bool CabinetReceived;
// Started by Casarix's cabinet command with a unit letter alone, not on an exchange file: the
// close hands the cabinet back in "\Carcassa.TMP" of the program folder.
extern bool CabinetDirectStart;
extern char CabinetDirectUnit;  // 'M' metric or 'E' English

// Keeps the record and place of the first cabinet group with a selected part and frees every
// object of the design (that group and later cabinets too): the cabinet is then made from its
// record, and its pieces take the looks the received ones had.
void KeepReceivedCabinet();
// The cabinet group the design holds (the first on any floor); null when the pieces are not in a
// group.
ObjectRecord* FindCabinetGroup();
