// Test helper: replies of an add-on tool in the exchange file's little-endian layout, built field
// by field from the format's tables, independently of the program's own writer, and a small
// reader of a full exchange file's header and record tags, as an add-on would read them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class LeBytes {
 public:
  LeBytes& u8(uint8_t v) {
    bytes_.push_back(static_cast<char>(v));
    return *this;
  }
  LeBytes& i16(int32_t v) {
    for (int shift = 0; shift < 16; shift += 8) bytes_.push_back(static_cast<char>((v >> shift) & 0xFF));
    return *this;
  }
  LeBytes& i32(int64_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((v >> shift) & 0xFF));
    return *this;
  }
  LeBytes& f32(float v) { return i32(std::bit_cast<uint32_t>(v)); }
  LeBytes& zeros(size_t n) {
    bytes_.append(n, '\0');
    return *this;
  }
  LeBytes& text(const std::string& s) {
    i32(static_cast<int64_t>(s.size()));
    bytes_ += s;
    return *this;
  }
  LeBytes& raw(const std::string& s) {
    bytes_ += s;
    return *this;
  }
  LeBytes& raw(const std::vector<uint8_t>& v) {
    bytes_.append(reinterpret_cast<const char*>(v.data()), v.size());
    return *this;
  }
  // A text in a fixed field of `field` bytes, padded with NULs.
  LeBytes& field(const std::string& s, size_t field) {
    std::string padded = s;
    padded.resize(field, '\0');
    bytes_ += padded;
    return *this;
  }
  // The big-endian numbers some sections carry inside the little-endian file.
  LeBytes& be16(int32_t v) {
    for (int shift = 8; shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>((v >> shift) & 0xFF));
    return *this;
  }
  LeBytes& be32(int64_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>((v >> shift) & 0xFF));
    return *this;
  }
  LeBytes& beF32(float v) { return be32(std::bit_cast<uint32_t>(v)); }
  const std::string& str() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

// One object as a tool sends it back.
struct ReplyObject {
  uint32_t id = 0;
  int16_t kind = 8;  // a closed polygon
  int32_t subtype = 0;
  int32_t material1 = 0;
  int32_t groupId = 0;
  float elevation = 0;
  std::string name;
  std::vector<std::array<float, 3>> points{{0, 0, 0}, {40, 0, 0}, {40, 0, 40}};
  uint32_t firstPointId = 0;  // 0: every point 0
  float kindValues[5] = {};
  int32_t kindValue = 0;
  std::string body;  // the kind's body, already laid out
};

// A material as `version` carries it: an int32 id (custom textures are not used here).
inline void ReplyMaterial(LeBytes& b, int32_t id) { b.i32(id); }

// Tag 300, the object header, the point list and the body, at `version`; `recentring` adds the
// extra value of version 8000 that only the recentring tool sends.
inline void AppendReplyObject(LeBytes& b, int32_t version, const ReplyObject& o, bool recentring = false) {
  b.i16(300).i32(o.id).i16(o.kind).i32(o.subtype).u8(1);
  if (version >= 9000) b.u8(1);
  for (int i = 0; i < 9; ++i) b.i16(i < 3 ? 100 : 0);
  b.f32(1.0f).i16(6).i16(0).i16(0).i32(static_cast<int64_t>(o.points.size())).u8(0).i16(1);
  ReplyMaterial(b, o.material1);
  b.i16(100).i16(100).zeros(32).i16(1).f32(1.0f);
  for (int m = 0; m < 4; ++m) {
    ReplyMaterial(b, 0);
    b.i16(100).i16(100).i16(-1).i16(-1).i16(-1);
  }
  b.f32(o.elevation).u8(0).i32(2);
  for (float v : o.kindValues) b.f32(v);
  b.i32(0).i32(o.kindValue);
  if (version >= 8000) b.text(o.name);
  if (version == 8000 && recentring) b.i32(0);
  if (version >= 9000) b.i32(o.groupId);
  if (version >= 12000) b.u8(0).f32(0).i32(0);
  b.i32(static_cast<int64_t>(o.points.size()));
  uint32_t pointId = o.firstPointId;
  for (const auto& p : o.points) {
    b.i32(pointId).i16(0).i32(0).u8(0);
    if (pointId) ++pointId;
    for (int t = 0; t < 4; ++t)
      for (int k = 0; k < 3; ++k) b.f32(t == 1 ? p[static_cast<size_t>(k)] : 0.0f);
    for (int m = 0; m < 2; ++m) {
      ReplyMaterial(b, 0);
      b.i16(100).i16(100).i16(-1).i16(-1).i16(-1);
    }
    for (int k = 0; k < 4; ++k) b.f32(0);
    b.f32(0).i16(0).i16(0);
    for (int k = 0; k < 5; ++k) b.f32(0);
    b.i32(0);
    if (o.kind == 12 && version >= 8000) {
      b.i16(208);
      for (int s = 0; s < 2; ++s) {
        b.i32(0).i32(0);
        if (version >= 9000)
          for (int f = 0; f < 5; ++f) b.i32(0).zeros(10);
      }
      b.i16(209);
    } else {
      b.i32(0).i32(0);
    }
  }
  b.raw(o.body);
}

// The reply header: sender id, version and the header word.
inline LeBytes ReplyHeader(int32_t sender, int32_t version) {
  LeBytes b;
  b.i32(sender).i32(version).i16(2);
  return b;
}

// What an add-on reads first from the file the program wrote: the header and, skipping the
// settings, nothing more; the tag after the header must be the settings record's 100.
struct ExchangeFileHead {
  bool ok = false;
  uint32_t connection = 0;
  int32_t version = 0;
  std::string programFolder, textureFolder;
  int16_t firstTag = 0;
};

inline ExchangeFileHead ReadExchangeFileHead(const std::string& bytes) {
  ExchangeFileHead h;
  size_t at = 0;
  auto take = [&](void* out, size_t n) {
    if (at + n > bytes.size()) return false;
    std::memcpy(out, bytes.data() + at, n);
    at += n;
    return true;
  };
  auto text = [&](std::string& out) {
    int32_t n = 0;
    if (!take(&n, 4) || n < 0 || at + static_cast<size_t>(n) > bytes.size()) return false;
    out.assign(bytes.data() + at, static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    return true;
  };
  int16_t word = 0;
  h.ok = take(&h.connection, 4) && take(&h.version, 4) && take(&word, 2) && word == 2 && text(h.programFolder) &&
         text(h.textureFolder) && take(&h.firstTag, 2);
  return h;
}
