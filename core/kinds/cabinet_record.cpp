/*
 * Reads and writes typed fields inside a cabinet record's raw bytes, and fills a record with
 * default sizes. Each field enum value is the byte offset of its field, and multi-byte values are
 * stored low byte first. FillCabinetDefaults clears the size fields, lets RowOf pick a table row
 * by type, subtype and unit system, then writes that row through the same setters. Metric rows are
 * converted on the way, so the record holds inches in both systems.
 */
#include "core/kinds/cabinet_record.h"

#include <cstring>
#include <initializer_list>

namespace {

// Joining single bytes makes the result independent of the machine's byte order and of alignment.
// Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. The offset must leave four bytes within the record.
uint32_t Read32(const CabinetRecord& r, size_t at) {
  const BYTE* b = r.bytes + at;
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
void Write32(CabinetRecord& r, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) r.bytes[at + i] = BYTE(v >> (8 * i));
}

// One row of the defaults: A B C D E F G H I J O L T, doors, K, backsplash, drawers (0: blank).
struct DefaultRow {
  // The tables fill these members by position, so a new or moved column has to change in all rows
  // of both tables.
  float a, b, c, d, e, f, g, h, i, j, o, l, t;
  int32_t doors;
  float k;
  bool backsplash, drawers;
};

// RowOf returns positions in this table, so rows must not be reordered. Rows 0 to 9 serve the same
// types in both tables; the metric one goes on to row 12.
constexpr DefaultRow kEnglish[] = {
    /* 0  4000 subtype 0, 4011 */ {30, 35, 24, 0, 0, 0, 4, 1, 1, 1, 1, 4, 1, 2, 22, true, true},
    /* 1  4000 4008/4010/4017 */ {30, 35, 24, 0, 0, 0, 4, 1, 0, 0, 1, 4, 1, 0, 0, true, false},
    /* 2  4001 */ {30, 0, 0, 54, 30, 12, 0, 0, 1, 1, 0, 0, 0, 2, 0, false, false},
    /* 3  4001 4009 */ {24, 0, 0, 54, 30, 12, 0, 0, 1, 1, 0, 0, 0, 2, 0, false, false},
    /* 4  4002 */ {30, 35, 24, 18, 30, 12, 4, 1, 1, 1, 1, 4, 1, 2, 22, true, true},
    /* 5  4003 */ {24, 35, 24, 0, 0, 0, 4, 1, 0, 0, 1, 4, 1, 0, 0, true, false},
    /* 6  4004 */ {48, 35, 24, 0, 0, 0, 4, 1, 1, 1, 5, 0, 0, 3, 22, false, true},
    /* 7  4005 */ {36, 84, 28, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 2, 0, false, false},
    /* 8  4006 4007 */ {30, 84, 24, 0, 0, 0, 4, 0, 1, 1, 0, 0, 0, 2, 26, false, false},
    /* 9  4006 other */ {30, 84, 24, 0, 0, 0, 4, 0, 1, 1, 0, 0, 0, 2, 14, false, false},
};

// Centimetres; stored divided by 2.54.
constexpr DefaultRow kMetric[] = {
    /* 0  4000 subtype 0 */ {75, 90, 60, 0, 0, 0, 10, 5, 5, 5, 5, 10, 5, 2, 50, true, true},
    /* 1  4000 4008 */ {75, 90, 65, 0, 0, 0, 10, 5, 0, 0, 5, 10, 5, 0, 0, true, false},
    /* 2  4001 */ {75, 0, 0, 135, 75, 30, 0, 0, 5, 5, 0, 0, 0, 2, 0, false, false},
    /* 3  4001 4009 */ {60, 0, 0, 135, 75, 30, 0, 0, 5, 5, 0, 0, 0, 2, 0, false, false},
    /* 4  4002 */ {75, 90, 60, 45, 75, 30, 10, 5, 5, 5, 5, 10, 5, 2, 50, true, true},
    /* 5  4003 */ {60, 90, 60, 0, 0, 0, 10, 5, 0, 0, 5, 10, 5, 0, 0, true, false},
    /* 6  4004 */ {120, 90, 65, 0, 0, 0, 10, 5, 5, 5, 10, 0, 0, 3, 50, false, true},
    /* 7  4005 */ {95, 215, 70, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 2, 0, false, false},
    /* 8  4006 4007 */ {75, 215, 60, 0, 0, 0, 10, 0, 5, 5, 0, 0, 0, 2, 65, false, false},
    /* 9  4006 other */ {75, 215, 60, 0, 0, 0, 10, 0, 5, 5, 0, 0, 0, 2, 35, false, false},
    /* 10 4000 4010 */ {75, 90, 90, 0, 0, 0, 10, 5, 0, 0, 5, 10, 5, 0, 0, true, false},
    /* 11 4000 4017 */ {85, 90, 60, 0, 0, 0, 5, 5, 0, 0, 5, 10, 5, 0, 0, true, false},
    /* 12 4000 4011 */ {75, 90, 65, 0, 0, 0, 10, 5, 5, 5, 5, 10, 5, 2, 50, true, true},
};

// The row of a style; -1 for a type without defaults. A base cabinet of another subtype takes
// only the columns common to its rows (`commonOnly`).
int RowOf(int32_t type, int16_t subtype, bool metric, bool* commonOnly) {
  *commonOnly = false;
  switch (type) {
    case kBaseCabinet:
      if (subtype == kNoAppliance) return 0;
      // Rows 10 to 12 exist only in the metric table, so they may be returned only when metric is
      // set. The English table uses row 0 or 1 for these subtypes.
      if (subtype == kBaseRange) return metric ? 12 : 0;
      if (subtype == kRangeOvenCombo) return 1;
      if (subtype == kBaseOven) return metric ? 10 : 1;
      if (subtype == kBaseDishwasher) return metric ? 11 : 1;
      *commonOnly = true;
      return 0;
    case kTopCabinet: return subtype == kTopMicrowave ? 3 : 2;
    case kFullCabinet: return 4;
    case kCornerCabinet: return 5;
    case kIslandCabinet: return 6;
    case kRefrigeratorCabinet: return 7;
    case kOvenCabinet: return subtype == kSingleOven ? 8 : 9;
    default: return -1;
  }
}

}  // namespace

float GetCabinetField(const CabinetRecord& r, CabinetFloat field) {
  const uint32_t bits = Read32(r, static_cast<size_t>(field));
  float v;
  // Copying the bits turns the integer into a float without breaking the aliasing rules, as a
  // pointer cast would.
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
void SetCabinetField(CabinetRecord& r, CabinetFloat field, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Write32(r, static_cast<size_t>(field), bits);
}
int32_t GetCabinetField(const CabinetRecord& r, CabinetInt field) {
  return static_cast<int32_t>(Read32(r, static_cast<size_t>(field)));
}
void SetCabinetField(CabinetRecord& r, CabinetInt field, int32_t value) {
  Write32(r, static_cast<size_t>(field), static_cast<uint32_t>(value));
}
// Any non-zero byte reads as true, while the setter stores exactly 1 or 0.
bool GetCabinetField(const CabinetRecord& r, CabinetFlag field) { return r.bytes[static_cast<size_t>(field)] != 0; }
void SetCabinetField(CabinetRecord& r, CabinetFlag field, bool value) {
  r.bytes[static_cast<size_t>(field)] = value ? 1 : 0;
}
int16_t GetApplianceSubtype(const CabinetRecord& r) {
  // The cast restores the sign: bytes FF FF join to 65535 and become -1.
  return static_cast<int16_t>(r.bytes[kCabinetSubtypeOffset] | r.bytes[kCabinetSubtypeOffset + 1] << 8);
}
void SetApplianceSubtype(CabinetRecord& r, int16_t subtype) {
  // Going through uint16_t gives a negative subtype well-defined bytes, so -1 is stored as FF FF
  // and reads back as -1.
  r.bytes[kCabinetSubtypeOffset] = BYTE(uint16_t(subtype));
  r.bytes[kCabinetSubtypeOffset + 1] = BYTE(uint16_t(subtype) >> 8);
}

// Neither the type nor the subtype is written to the record here; storing them is left to the
// caller.
void FillCabinetDefaults(CabinetRecord& r, int32_t type, int16_t subtype, bool metric) {
  using F = CabinetFloat;
  // Clearing has to come first, because blank columns are skipped later and would otherwise leave
  // values from an earlier type. Some fields, such as toeKickRecess and doorElevation, have no
  // column and stay 0.
  for (F f : {F::applianceElevation, F::baseLength, F::baseHeight, F::baseDepth, F::bodyElevation,
              F::topCabinetElevation, F::topBodyElevation, F::topCabinetHeight, F::topCabinetDepth, F::toeKickRecess,
              F::toeKick, F::railHeight, F::stileWidth, F::countertopThickness, F::reserved60, F::countertopOverhang,
              F::backsplashHeight, F::backsplashThickness, F::backsplashElevation, F::doorHeight, F::doorElevation})
    SetCabinetField(r, f, 0.0f);
  SetCabinetField(r, CabinetInt::doorCount, 0);
  SetCabinetField(r, CabinetFlag::hasBacksplash, false);
  SetCabinetField(r, CabinetFlag::hasDrawers, false);
  SetCabinetField(r, CabinetInt::trimStyle, kNoTrim);
  bool commonOnly = false;
  const int row = RowOf(type, subtype, metric, &commonOnly);
  // A type without defaults ends here with its sizes and door count at 0, its flags off and no
  // trim.
  if (row < 0) return;
  const DefaultRow& d = (metric ? kMetric : kEnglish)[row];
  // A metric length of 75 cm is stored as 75 / 2.54, about 29.53 inches.
  const auto length = [metric](float value) { return metric ? value / 2.54f : value; };
  const auto set = [&](F field, float value) {
    if (value != 0.0f) SetCabinetField(r, field, length(value));
  };
  set(F::toeKick, d.g);
  set(F::countertopThickness, d.h);
  set(F::countertopOverhang, d.o);
  set(F::backsplashHeight, d.l);
  set(F::backsplashThickness, d.t);
  SetCabinetField(r, CabinetFlag::hasBacksplash, d.backsplash);
  // A base cabinet of an unlisted subtype has its toe kick, countertop and backsplash by now. Its
  // length, height, depth and door count stay 0 and it gets no drawers.
  if (commonOnly) return;
  set(F::baseLength, d.a);
  set(F::baseHeight, d.b);
  set(F::baseDepth, d.c);
  set(F::topCabinetElevation, d.d);
  set(F::topCabinetHeight, d.e);
  set(F::topCabinetDepth, d.f);
  set(F::railHeight, d.i);
  set(F::stileWidth, d.j);
  set(F::doorHeight, d.k);
  SetCabinetField(r, CabinetInt::doorCount, d.doors);
  SetCabinetField(r, CabinetFlag::hasDrawers, d.drawers);
  // Only top cabinets get a body elevation, equal to the cabinet elevation (54 in the English
  // rows). The kFullCabinet row has a value in that column too, but its body elevation stays 0.
  if (type == kTopCabinet) set(F::topBodyElevation, d.d);
}

// A comparison with NaN is false, so MinFloat then returns a and MaxFloat returns b. The order of
// the arguments therefore decides whether a NaN gets through: MinFloat(1, NaN) is 1, but
// MinFloat(NaN, 1) is NaN.
float MinFloat(float a, float b) { return a > b ? b : a; }
float MaxFloat(float a, float b) { return a >= b ? a : b; }
