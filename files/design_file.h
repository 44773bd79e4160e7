// The design file: header, settings block, floors with their objects, add-on data, saved views
// and palettes. Saving builds the whole file in memory and puts it in place only when it is
// complete (the old file stays otherwise); opening reads the file into a fresh design and replaces
// the open design's content only when the whole file was good.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct DesignRecord;
struct LayerRecord;

inline constexpr int32_t kDesignFileVersion = 11200;
inline constexpr int16_t kTagEmbeddedData = 600;
inline constexpr int16_t kTagEmbeddedDataEnd = 601;
inline constexpr int16_t kTagEmbeddedSectionEnd = 602;

// Set by every writer of the design family when it starts and cleared after a complete write.
extern bool SavePendingFlag;

// Where a finished file goes: (disk path, bytes) -> success. Replaceable for tests; by default
// the bytes replace the file atomically (temporary file in the same folder, then a rename).
using DesignFileSink = std::function<bool(const std::string&, std::string_view)>;
DesignFileSink SetDesignFileSink(DesignFileSink sink);

bool WriteDesignFile(const char* path);
void WriteDesignHeader();
void WriteSettingsBlock();
void WriteDesignLayers();
void WriteLayerRecord(const LayerRecord* layer);
void WriteEmbeddedDataSection();
void WriteSavedViewsSection();

bool ReadDesignFile(const char* path);
void ReadDesignHeader();
// The layer section up to its end tag 400. False when the section is damaged (overrun, a group
// bracket that does not match, no end tag).
bool ReadDesignLayers();
LayerRecord* ReadLayerRecord();
bool ReadEmbeddedDataSection();
bool ReadSavedViewsSection();
void MoveViewLayerObjectsToFloors();
