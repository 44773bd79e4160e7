// The fields of a cabinet parameter record (core/records/object.h keeps the 158 raw bytes): every reader
// and writer of a cabinet, Casarix's and the cabinet designer's, reads and writes them here, by
// name, little-endian and packed (a float may start at any byte). Lengths are inches, angles
// degrees. The bytes no field names (the fillers at 69 and 103, reserved140) are never touched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/records/object.h"

// The float fields, each named by its byte offset.
enum class CabinetFloat : uint8_t {
  facingAngle = 0,
  baseLength = 8,         // A
  baseHeight = 12,        // B
  bodyHeight = 16,        // derived
  baseDepth = 20,         // C
  bodyElevation = 24,     // derived
  topCabinetElevation = 28,  // D
  topCabinetHeight = 32,  // E
  topCabinetDepth = 36,   // F
  toeKickRecess = 40,     // derived, G / 2
  toeKick = 44,           // G
  railHeight = 48,        // I
  stileWidth = 52,        // J
  countertopThickness = 56,  // H
  reserved60 = 60,
  countertopOverhang = 64,   // O
  backsplashHeight = 70,     // L
  backsplashThickness = 74,  // T
  backsplashElevation = 78,  // derived
  doorHeight = 86,           // K
  doorElevation = 90,        // derived
  upperDoorHeight = 94,      // derived
  upperDoorElevation = 98,   // derived
  drawerHeight = 104,        // derived
  drawerElevation = 108,     // derived
  doorTrimHeight = 116,      // derived, the trim piece being placed
  doorTrimElevation = 120,
  upperDoorTrimHeight = 124,
  upperDoorTrimElevation = 128,
  drawerTrimHeight = 132,
  drawerTrimElevation = 136,
  topBodyElevation = 144,    // derived
  applianceElevation = 150,
  cabinetElevation = 154,    // above the cabinet's floor in the Casarix design
};
enum class CabinetInt : uint8_t { cabinetType = 4, doorCount = 82, trimStyle = 112 };
enum class CabinetFlag : uint8_t { hasBacksplash = 68, hasDrawers = 102 };
inline constexpr size_t kCabinetSubtypeOffset = 148;  // int16 `applianceSubtype`

float GetCabinetField(const CabinetRecord& record, CabinetFloat field);
void SetCabinetField(CabinetRecord& record, CabinetFloat field, float value);
int32_t GetCabinetField(const CabinetRecord& record, CabinetInt field);
void SetCabinetField(CabinetRecord& record, CabinetInt field, int32_t value);
bool GetCabinetField(const CabinetRecord& record, CabinetFlag field);
void SetCabinetField(CabinetRecord& record, CabinetFlag field, bool value);
int16_t GetApplianceSubtype(const CabinetRecord& record);
void SetApplianceSubtype(CabinetRecord& record, int16_t subtype);

// `CabinetType` (0: no cabinet yet).
enum CabinetType : int32_t {
  kNoCabinet = 0,
  kBaseCabinet = 4000,
  kTopCabinet = 4001,
  kFullCabinet = 4002,
  kCornerCabinet = 4003,
  kIslandCabinet = 4004,
  kRefrigeratorCabinet = 4005,
  kOvenCabinet = 4006,
};
// `ApplianceSubtype` (0: none); 4013 and 4014 are not used.
enum ApplianceSubtype : int16_t {
  kNoAppliance = 0,
  kDoubleOven = 4006,
  kSingleOven = 4007,
  kRangeOvenCombo = 4008,
  kTopMicrowave = 4009,
  kBaseOven = 4010,
  kBaseRange = 4011,
  kIslandRange = 4012,
  kStackedRefrigerator = 4015,
  kSideBySideRefrigerator = 4016,
  kBaseDishwasher = 4017,
};
// `TrimStyle`: any other value gives no trim.
enum TrimStyle : int32_t { kShakerTrim = 4043, kRaisedCenterTrim = 4044, kNoTrim = 4045 };

// The style's default dimensions, the English (inches) or the metric table (centimetres / 2.54):
// the fields the defaults own cleared first, then the style's values. A type outside 4000..4006
// leaves the cleared record.
void FillCabinetDefaults(CabinetRecord& record, int32_t type, int16_t subtype, bool metric);

// b when a > b, else a; a when a >= b, else b.
float MinFloat(float a, float b);
float MaxFloat(float a, float b);
