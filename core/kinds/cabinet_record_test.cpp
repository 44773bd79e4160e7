// The cabinet record's fields at their bytes, a record through the accessors byte for byte, and
// the default tables of every style in English and metric, through the record's image.
#include "core/kinds/cabinet_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Byte i holds i * 7 + 3 modulo 256: 3 at 0, 10 at 1, 255 at 36, 6 at 37. Since 7 shares no factor
// with 256, no two of the 158 bytes are equal, so a byte that is moved, swapped or wiped shows up
// in a comparison.
CabinetRecord Patterned() {
  CabinetRecord r;
  for (size_t i = 0; i < kCabinetRecordSize; ++i) r.bytes[i] = static_cast<BYTE>(i * 7 + 3);
  return r;
}

// The writes pick values whose bytes differ, so a wrong order shows: 1.0f is stored as 00 00 80 3F
// from byte 70, and 0x01020304 puts 04 at 82 and 01 at 85. 36.0f is 0x42100000, whose high byte
// 0x42 must land on byte 157, the last of the record.
TEST(CabinetRecordTest, FieldsLieAtTheirBytesLittleEndianAndPacked) {
  CabinetRecord r{};
  SetCabinetField(r, CabinetFloat::backsplashHeight, 1.0f);  // 0x3F800000 at 70, not a multiple of 4
  EXPECT_EQ(r.bytes[70], 0x00);
  EXPECT_EQ(r.bytes[72], 0x80);
  EXPECT_EQ(r.bytes[73], 0x3F);
  SetCabinetField(r, CabinetInt::doorCount, 0x01020304);
  EXPECT_EQ(r.bytes[82], 0x04);
  EXPECT_EQ(r.bytes[85], 0x01);
  SetApplianceSubtype(r, kBaseDishwasher);  // 4017 = 0x0FB1
  EXPECT_EQ(r.bytes[148], 0xB1);
  EXPECT_EQ(r.bytes[149], 0x0F);
  SetCabinetField(r, CabinetFlag::hasDrawers, true);
  EXPECT_EQ(r.bytes[102], 1);
  SetCabinetField(r, CabinetFloat::cabinetElevation, 36.0f);
  EXPECT_FLOAT_EQ(GetCabinetField(r, CabinetFloat::cabinetElevation), 36.0f);
  EXPECT_EQ(r.bytes[157], 0x42) << "the last field ends at byte 157";
}

// 158 bytes in, every field read and written back, 158 bytes out: the fillers and reserved140
// untouched.
TEST(CabinetRecordTest, ARoundTripThroughTheAccessorsKeepsEveryByte) {
  const CabinetRecord in = Patterned();
  CabinetRecord out = Patterned();
  // With the angle's four bytes cleared, the comparison at the end holds only if the setter
  // restores them from the value the getter read.
  std::memset(out.bytes, 0, 4);  // written back below
  // The list gives raw byte offsets that are cast to the enum, so a float field added to the
  // header has to be added here by hand.
  for (uint8_t offset : {0, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 70, 74, 78, 86, 90, 94, 98,
                         104, 108, 116, 120, 124, 128, 132, 136, 144, 150, 154}) {
    const auto field = static_cast<CabinetFloat>(offset);
    SetCabinetField(out, field, GetCabinetField(in, field));
  }
  // The flags are left out of this copy. They pass through bool, which cannot carry a patterned
  // byte such as the 223 at offset 68, so they get a record of their own below, where bytes 68 and
  // 102 are excepted from the comparison.
  for (CabinetInt f : {CabinetInt::cabinetType, CabinetInt::doorCount, CabinetInt::trimStyle})
    SetCabinetField(out, f, GetCabinetField(in, f));
  SetApplianceSubtype(out, GetApplianceSubtype(in));
  EXPECT_EQ(std::memcmp(in.bytes, out.bytes, kCabinetRecordSize), 0);
  CabinetRecord flags = Patterned();
  SetCabinetField(flags, CabinetFlag::hasBacksplash, true);
  SetCabinetField(flags, CabinetFlag::hasDrawers, false);
  for (size_t i = 0; i < kCabinetRecordSize; ++i)
    if (i != 68 && i != 102) EXPECT_EQ(flags.bytes[i], in.bytes[i]) << i;
}

// The defaults as the record's image: the values of the tables (metric as centimetres / 2.54 in
// single precision), the trim style, the fields the defaults do not own left as they were.
TEST(CabinetRecordTest, TheDefaultTablesInEnglishAndMetric) {
  // The letters are the dimension letters of the header's float fields: a to f are the base and
  // top cabinet sizes, g the toe kick, h the countertop thickness and k the door height. The
  // checks below pair each with its field.
  struct Case {
    const char* style;
    int32_t type;
    int16_t subtype;
    bool metric;
    float a, b, c, d, e, f, g, h, k;
    int32_t doors;
    bool backsplash, drawers;
    float topBody;
  } cases[] = {
      {"Base Cabinet", 4000, 0, false, 30, 35, 24, 0, 0, 0, 4, 1, 22, 2, true, true, 0},
      {"Base Cabinet, metric", 4000, 0, true, 75 / 2.54f, 90 / 2.54f, 60 / 2.54f, 0, 0, 0, 10 / 2.54f, 5 / 2.54f,
       50 / 2.54f, 2, true, true, 0},
      {"Base Cabinet with Oven", 4000, 4010, false, 30, 35, 24, 0, 0, 0, 4, 1, 0, 0, true, false, 0},
      {"Base Cabinet with Oven, metric", 4000, 4010, true, 75 / 2.54f, 90 / 2.54f, 90 / 2.54f, 0, 0, 0, 10 / 2.54f,
       5 / 2.54f, 0, 0, true, false, 0},
      {"Base Cabinet with Dishwasher, metric", 4000, 4017, true, 85 / 2.54f, 90 / 2.54f, 60 / 2.54f, 0, 0, 0,
       5 / 2.54f, 5 / 2.54f, 0, 0, true, false, 0},
      {"Base Cabinet with Range, metric", 4000, 4011, true, 75 / 2.54f, 90 / 2.54f, 65 / 2.54f, 0, 0, 0, 10 / 2.54f,
       5 / 2.54f, 50 / 2.54f, 2, true, true, 0},
      {"a base subtype of no row: the common columns only", 4000, 4012, false, 0, 0, 0, 0, 0, 0, 4, 1, 0, 0, true,
       false, 0},
      {"Top Cabinet", 4001, 0, false, 30, 0, 0, 54, 30, 12, 0, 0, 0, 2, false, false, 54},
      {"Top Cabinet with Microwave, metric", 4001, 4009, true, 60 / 2.54f, 0, 0, 135 / 2.54f, 75 / 2.54f, 30 / 2.54f,
       0, 0, 0, 2, false, false, 135 / 2.54f},
      {"Full Cabinet", 4002, 4011, false, 30, 35, 24, 18, 30, 12, 4, 1, 22, 2, true, true, 0},
      {"Corner Cabinet", 4003, 0, false, 24, 35, 24, 0, 0, 0, 4, 1, 0, 0, true, false, 0},
      {"Island Cabinet, metric", 4004, 4012, true, 120 / 2.54f, 90 / 2.54f, 65 / 2.54f, 0, 0, 0, 10 / 2.54f,
       5 / 2.54f, 50 / 2.54f, 3, false, true, 0},
      {"Refrigerator Cabinet", 4005, 4016, false, 36, 84, 28, 0, 0, 0, 0, 0, 0, 2, false, false, 0},
      {"Single-Oven Cabinet", 4006, 4007, false, 30, 84, 24, 0, 0, 0, 4, 0, 26, 2, false, false, 0},
      {"Double-Oven Cabinet, metric", 4006, 4006, true, 75 / 2.54f, 215 / 2.54f, 60 / 2.54f, 0, 0, 0, 10 / 2.54f, 0,
       35 / 2.54f, 2, false, false, 0},
      {"no style", 3999, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
  };
  // Every style starts from a patterned record, so a zero expected in a field the defaults own
  // proves that the field was cleared, not that it was zero to begin with.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CabinetRecord r = Patterned();
    const CabinetRecord before = r;
    FillCabinetDefaults(r, c.type, c.subtype, c.metric);
    using F = CabinetFloat;
    // The comparison is exact, without a tolerance: the expected metric values are divided by
    // 2.54f in float, and the tables must round the same way. The cast prints the field's byte
    // offset on failure.
    const auto same = [&](F field, float want) { EXPECT_EQ(GetCabinetField(r, field), want) << int(field); };
    same(F::baseLength, c.a), same(F::baseHeight, c.b), same(F::baseDepth, c.c);
    same(F::topCabinetElevation, c.d), same(F::topCabinetHeight, c.e), same(F::topCabinetDepth, c.f);
    same(F::toeKick, c.g), same(F::countertopThickness, c.h), same(F::doorHeight, c.k);
    same(F::topBodyElevation, c.topBody);
    // These four fields are zero for every style, the unknown type 3999 included.
    same(F::toeKickRecess, 0), same(F::reserved60, 0), same(F::applianceElevation, 0), same(F::bodyElevation, 0);
    EXPECT_EQ(GetCabinetField(r, CabinetInt::doorCount), c.doors);
    EXPECT_EQ(GetCabinetField(r, CabinetFlag::hasBacksplash), c.backsplash);
    EXPECT_EQ(GetCabinetField(r, CabinetFlag::hasDrawers), c.drawers);
    // Cleared does not mean 0 for the trim style: even type 3999 must end with kNoTrim, which is
    // 4045.
    EXPECT_EQ(GetCabinetField(r, CabinetInt::trimStyle), kNoTrim);
    // Not the defaults' own: the angle, the type, the body height, the subtype, the cabinet's
    // elevation, the derived fields from 94 to 111 and 116 to 143, the fillers.
    for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 69, 103, 140, 141, 142, 143, 148, 149, 154, 157})
      EXPECT_EQ(r.bytes[i], before.bytes[i]) << "byte " << i;
    // The unchanged bytes are checked in two runs because 102 between them is the hasDrawers flag,
    // which the defaults write. Byte 103 is in the list above, and the second run stops before the
    // trim style at 112.
    for (size_t i = 94; i < 102; ++i) EXPECT_EQ(r.bytes[i], before.bytes[i]) << "byte " << i;
    for (size_t i = 104; i < 112; ++i) EXPECT_EQ(r.bytes[i], before.bytes[i]) << "byte " << i;
  }
  // Ties the expected values to a known number: 75 centimetres are 29.52756 inches.
  EXPECT_FLOAT_EQ(75 / 2.54f, 29.52756f);
}

// The equal pair 3 and 3 covers the boundary of the comparison. In the clamp, MinFloat(999, 1200)
// gives 999 and MaxFloat(999, 0) keeps it; a negative entry would come out as 0.
TEST(CabinetRecordTest, MinAndMaxFloat) {
  EXPECT_EQ(MinFloat(3, 2), 2);
  EXPECT_EQ(MinFloat(2, 3), 2);
  EXPECT_EQ(MaxFloat(2, 3), 3);
  EXPECT_EQ(MaxFloat(3, 3), 3);
  EXPECT_EQ(MaxFloat(MinFloat(999, 1200), 0), 999) << "the dialogs' clamp";
}

}  // namespace
