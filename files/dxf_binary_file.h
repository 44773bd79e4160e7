// The entity file (".BIN") an outside converter extracts from a DXF drawing: a header, then
// entities (lines, polylines, circles, arcs, texts) as little-endian records, ended by the tag
// 10000. This reads it into plain records; the editor turns them into plan objects.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t kDxfEntityTag = 1000;
inline constexpr int32_t kDxfEndTag = 10000;

struct DxfBinaryEntity {
  int32_t type = 0;
  int32_t fillColour = 0;  // red in bits 0-7, green 8-15, blue 16-23
  int32_t penColour = 0;
  int32_t closed = 0;
  float width = 0;
  int32_t lineStyle = 0;
  int32_t fillStyle = 0;
  std::vector<std::array<float, 3>> points;  // x, y, z as the file has them
  // Texts (types 500 and 800).
  float textHeight = 0, textAngle = 0;
  std::string text;
  int32_t textAlignment = 0;
};

struct DxfBinaryFile {
  int32_t entityCount = 0;  // what the header says, for the progress display
  int32_t version[3] = {};
  std::vector<DxfBinaryEntity> entities;
};

// Reads the whole file's bytes. False, with nothing in `out`, for a file shorter than its header,
// or an entity whose counts or lengths reach beyond the bytes left (a damaged or cut file): no
// half of such a file is taken. A file that ends between records without its end tag keeps the
// entities read so far. Other values than the entity tag between records are passed over.
bool ReadDxfBinaryFile(std::string_view bytes, DxfBinaryFile* out);
// Whether an entity type is a text (500, 800): its record carries the text fields.
bool IsDxfTextEntity(int32_t type);
// Whether a design can take the entity: it has a point, and every coordinate, its width and a
// text's height and angle are numbers within the design's coordinate limit (which also keeps a
// text's height within what a font can be). The importers leave out, and count, every other.
bool IsUsableDxfEntity(const DxfBinaryEntity& entity);
