// The DesignSettings block of the design file: an int32 length (big-endian, like every
// number of the design stream) followed by the raw little-endian bytes of the record. Each
// readable file version carries a prefix of the current record of a fixed size; the fields
// behind it keep the defaults of a new design.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/records/design.h"

struct SettingsBlockVersion {
  int32_t version;
  uint32_t size;  // bytes of the block in that version
};

inline constexpr std::array<SettingsBlockVersion, 16> kSettingsBlockVersions = {{
    {10000, 794},  {10300, 1418}, {10350, 1444}, {10351, 1444}, {10400, 1592}, {10410, 1614},
    {10450, 1650}, {10500, 1798}, {10700, 1904}, {10701, 1904}, {10750, 1904}, {10800, 3478},
    {10900, 3650}, {11000, 3650}, {11100, 3662}, {11200, 3698},
}};

inline constexpr int32_t kCurrentDesignVersion = 11200;
inline constexpr std::size_t kSettingsBlockBytes = 4 + kDesignSettingsSize;

// The block size of a file version; 0 for a version that cannot be read.
uint32_t SettingsBlockSize(int32_t version);

// Resets the run-time fields and repairs the values of a record just read from a block of
// the version, in the order the readers have always applied them. A plan scale that no
// conversion could divide by falls back to the default scale.
// Every float field of the record that is no number or beyond 1e7 either way takes its default.
// The dimension font's height is held within kLargestSettingsFontHeight either way, and the
// sample counts of curved panels (the object and the custom door and window qualities) at most
// kHighestCurveQuality, the most their slider offers.
inline constexpr int32_t kLargestSettingsFontHeight = 1 << 16;
inline constexpr int32_t kHighestCurveQuality = 10;
void ReplaceMeaninglessSettings(DesignSettings* settings);
void ApplySettingsLoadFixups(DesignSettings* settings, int32_t version);

enum class SettingsReadStatus {
  Ok,
  UnknownVersion,  // not one of the sixteen readable versions
  Truncated,       // the data ends before the version's block does
  LengthTooLarge,  // the stored length runs past the end of the data
  NoMemory,
  NoDesign,        // there is no active design to take the settings
};

// Reads the settings block of the version at data[*pos]: a record with the defaults of a
// new design, overwritten by exactly the version's number of bytes. A stored length below
// the version's size is not used; a stored length above it has its excess skipped, and one
// that runs past the end of the data is refused. On success *pos is past the block and the
// new record, without the load fixups, is returned; otherwise null, *pos unchanged.
DesignSettings* ReadSettingsBlock(std::span<const uint8_t> data, std::size_t* pos, int32_t version,
                                  SettingsReadStatus* status);

// Steps over the settings block of the version by the same rules, reading nothing (the
// readers of templates and symbols do not use the stored settings).
SettingsReadStatus SkipSettingsBlock(std::span<const uint8_t> data, std::size_t* pos, int32_t version);

// ReadSettingsBlock, then the active design's old settings are freed, the load fixups are
// applied and the new record becomes the active design's settings. Nothing changes when it
// fails or when there is no active design.
SettingsReadStatus ReadActiveDesignSettings(std::span<const uint8_t> data, std::size_t* pos,
                                            int32_t version);

// Encodes the record as the current version writes it: int32 3698 (big-endian) and the
// 3698 bytes, with a custom sky or ground material (id 20000 or more) written as -1 and its
// texture name copied into the record's name field. The ids in memory are kept.
void EncodeSettingsBlock(DesignSettings* settings, std::span<uint8_t, kSettingsBlockBytes> out);
