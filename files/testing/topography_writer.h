// Test helper: a topography file as its layout says (the magic, the lot and grid fields, the
// heights, the settings block of an 8000 file or the records' version of a 9000 one, then the
// objects given, written at the records' version, and the end tag).
#pragma once

#include "core/records/object.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "files/topography_file.h"

#include <cstdint>
#include <vector>

// The lot fields as a topography file orders them: cell size, width, depth, unit, then its top,
// bottom, left and right.
struct TopographyLot {
  float cellSize = 36, width = 300, depth = 250;
  int16_t unit = 2;
  float top = -1000, bottom = 1100, left = -1200, right = 1300;
};

inline std::vector<uint8_t> WriteTopographyFileBytes(int32_t magic, int32_t recordsVersion, int32_t nx, int32_t nz,
                                                     const std::vector<float>& heights,
                                                     const std::vector<ObjectRecord*>& objects,
                                                     const TopographyLot& lot = TopographyLot{}) {
  return CaptureBufferedWrite([&] {
    WriteInt32BE(magic);
    for (float f : {lot.cellSize, lot.width, lot.depth}) WriteFloatBE(f);
    WriteInt16BE(lot.unit);
    for (float f : {lot.top, lot.bottom, lot.left, lot.right}) WriteFloatBE(f);
    WriteInt32BE(nx);
    WriteInt32BE(nz);
    for (float h : heights) WriteFloatBE(h);
    if (magic == kTopographyVersion8000) {
      WriteInt32BE(3478);
      const std::vector<uint8_t> block(3478, 0);
      WriteStreamBytes(block.data(), 3478);
    } else {
      WriteInt32LE(recordsVersion);
    }
    Stream.writeVersion = recordsVersion;
    for (ObjectRecord* o : objects) WriteObjectRecord(o);
    WriteInt16BE(kTagLayersEnd);
  });
}
