// Test helper: DXF-extracted entity files (".BIN") built from their layout, little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dxf_bin {

// Bytes collect in s_, and each appender returns *this, so a chain of calls spells out the layout
// in order.
class Bytes {
 public:
  Bytes& i32(int64_t v) {
    // Only the low 32 bits are kept, so -1 comes out as FF FF FF FF.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) s_.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
    return *this;
  }
  Bytes& f32(float v) {
    uint32_t u;
    // The bit pattern is copied, not the value converted: 2.0f is 0x40000000 and comes out as 00
    // 00 00 40.
    std::memcpy(&u, &v, 4);
    return i32(u);
  }
  Bytes& raw(const std::string& text) {
    s_ += text;
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

struct Entity {
  int32_t type = 100;
  int32_t fill = 0x0000FF, pen = 0x00FF00, closed = 0;
  float width = 2;
  int32_t lineStyle = 0, fillStyle = 0;
  std::vector<std::array<float, 3>> points{{10, 20, 0}, {50, 20, 0}};
  float textHeight = 12, textAngle = 0;
  std::string text;
  int32_t alignment = 0;
};

inline Bytes Header(int32_t count) { return Bytes().i32(count).i32(1).i32(0).i32(0); }

inline void Append(Bytes& b, const Entity& e) {
  b.i32(1000).i32(e.type).i32(0).i32(e.fill).i32(e.pen).i32(e.closed).f32(e.width).i32(e.lineStyle).i32(e.fillStyle);
  b.i32(static_cast<int64_t>(e.points.size()));
  for (const auto& p : e.points) b.f32(p[0]).f32(p[1]).f32(p[2]);
  // Only types 500 and 800 have a text part; the length goes before the characters, with no
  // terminator after them.
  if (e.type == 500 || e.type == 800) {
    b.f32(e.textHeight).f32(e.textAngle).i32(static_cast<int64_t>(e.text.size())).raw(e.text).i32(e.alignment).i32(0);
  }
  b.i32(-1);  // the end marker
}

inline std::string File(const std::vector<Entity>& entities, bool end = true) {
  Bytes b = Header(static_cast<int32_t>(entities.size()));
  for (const Entity& e : entities) Append(b, e);
  // With end false the file stops after its last entity, while the header still counts them all.
  if (end) b.i32(10000);
  return b.str();
}

}  // namespace dxf_bin
