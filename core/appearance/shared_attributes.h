// The plan attributes and the elevation that the selected objects have in common. Both
// records also live inside DesignSettings, which is stored raw in the design file, so their
// byte layout is fixed (little-endian, packed).
#pragma once

#include "core/records/packed_field.h"

#include <cstddef>
#include <cstdint>

struct DesignSettings;

#pragma pack(push, 1)

// Three 16-bit colour channels; an 8-bit channel value v is stored as v * 257. All three
// channels 0xFFFF (-1) mean "no colour of its own".
struct RGB16 {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};
static_assert(sizeof(RGB16) == 6);

inline constexpr uint16_t kNoColourChannel = 0xFFFF;

// Flag/value pairs: a "same" byte that stays 1 while every merged object had the value.
struct CommonObjectProperties {
  uint8_t first;            // 1 until the first object has been merged
  uint8_t fillStyleSame;
  int16_t fillStyle;
  uint8_t penColourSame;
  uint8_t pad5;
  RGB16 penColour;
  uint8_t lineWidthSame;
  uint8_t pad13;
  int16_t lineWidth;        // whole units; -1 not applicable
  uint8_t fillColourSame;
  uint8_t pad17;
  RGB16 fillColour;
  uint8_t penStyleSame;
  uint8_t pad25;
  int16_t penStyle;         // 6 not applicable
  uint8_t optionASame;
  uint8_t pad29;
  int16_t optionA;          // bit 7 of the dimension flags
  uint8_t endMarkStyleSame;
  uint8_t pad33;
  int16_t endMarkStyle;     // command 5086-5092
  uint8_t optionBSame;
  uint8_t pad37;
  int16_t optionB;          // bit 8 of the dimension flags
  uint8_t readoutStyleSame;
  uint8_t pad41;
  int16_t readoutStyle;     // command 5053-5056
  uint8_t textAlignmentSame;
  uint8_t pad45;
  int16_t textAlignment;    // 40 right, 41 left, 42 centred
};
static_assert(sizeof(CommonObjectProperties) == 48);
static_assert(offsetof(CommonObjectProperties, penColour) == 6);
static_assert(offsetof(CommonObjectProperties, lineWidth) == 14);
static_assert(offsetof(CommonObjectProperties, fillColour) == 18);
static_assert(offsetof(CommonObjectProperties, penStyle) == 26);
static_assert(offsetof(CommonObjectProperties, endMarkStyle) == 34);
static_assert(offsetof(CommonObjectProperties, readoutStyle) == 42);
static_assert(offsetof(CommonObjectProperties, textAlignment) == 46);

struct ElevationPaneState {
  uint8_t first;     // 1 until the first object has been merged
  uint8_t same;      // 1 while every merged value was equal
  float elevation;   // the working elevation, or the shared object elevation
};
static_assert(sizeof(ElevationPaneState) == 6);

#pragma pack(pop)

// First and every same flag 1, every value the design's default. Nothing when either is null.
void CaptureDefaultObjectProperties(const DesignSettings* settings, CommonObjectProperties* record);

// first = 1, same = 1, elevation = the design's working elevation. Nothing when either is null.
void GetWorkingElevationState(const DesignSettings* settings, ElevationPaneState* state);

// One flag/value pair of the records above merged with a value: the first merge keeps it and sets
// the flag, a later one clears the flag when the value differs. The fields lie in packed records:
// read and written by value.
inline bool operator==(const RGB16& a, const RGB16& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
template <typename T>
void MergeCommonField(uint8_t first, uint8_t* same, T* value, const T& v) {
  if (first) {
    *same = 1;
    StorePacked(value, v);
  } else if (*same && !(LoadPacked(value) == v)) {
    *same = 0;
  }
}

struct ObjectRecord;

// Merges one object into the record: a "same" flag drops to 0 when the object's value differs
// from the one kept. Drawn shapes (kind 29, subtypes 1-9) give their line width, fill colour and
// pen style (closed ones also fill style and pen colour); every other object the not-applicable
// values. Nothing when enable is 0 or an argument is null.
void MergeCommonProperties(int32_t enable, CommonObjectProperties* record, const ObjectRecord* object);

// Merges the elevation of one object (its outermost group) into the state.
void MergeElevationState(ElevationPaneState* state, ObjectRecord* object);
