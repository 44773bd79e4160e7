// The records that palette files and the design file's palette block share: the group record,
// the entry record and a palette's groups and entries, little-endian (palette files) or
// big-endian (the design file), through the current record stream.
#pragma once

#include <cstdint>

struct PaletteEntry;
struct PaletteRecord;

inline constexpr int32_t kPaletteEntryTag = 620;
inline constexpr int32_t kPaletteEntriesEnd = 621;
inline constexpr int32_t kPaletteRecordTag = 622;
inline constexpr int32_t kPaletteBlockEnd = 623;

// The longest texts the readers keep (longer ones are read and cut).
inline constexpr int32_t kPaletteTextBytes = 512;

struct PaletteCodec {
  bool little;  // true: palette file byte order

  int32_t i32() const;
  int16_t i16() const;
  uint8_t u8() const;
  void put32(int32_t v) const;
  void put16(int16_t v) const;
  void put8(uint8_t v) const;
  void putText(const char* text) const;
  // A counted text into a field of `capacity` bytes (longer texts are cut); false when its length
  // is negative or reaches past the end of the stream (the stream is then marked damaged).
  bool textInto(char* field, int32_t capacity) const;

  // The group count and the 15 group records, then the entry count, the entry records and 621.
  void writeGroupsAndEntries(const PaletteRecord* palette) const;
  // Reads the groups into `palette` (groups beyond 15 are read and dropped) and the entries into
  // the list from `first` in file order, ids ignored, at most 150, through the end tag 621.
  // `countEverySlot`: every record slot counts towards the entry count, whatever its tag (the
  // block); otherwise only entry records do (the file). False when the stream ends early or a
  // length is impossible.
  bool readGroupsAndEntries(PaletteRecord* palette, PaletteEntry* first, bool countEverySlot) const;
};
