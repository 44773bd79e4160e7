// Test helper: builds big-endian byte strings field by field, the way a file of the design family
// lays them out, independently of the stream's writers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Appends each value to one growing vector and returns itself, so calls chain in file order.
// Floats, text lengths and colours go through i16 and i32, which alone set the byte order. bytes()
// refers to the live vector, while str() gives a copy.
class BeBytes {
 public:
  BeBytes& u8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // Keeps the low 16 bits only: 1999 gives 07 CF, -1 gives FF FF.
  BeBytes& i16(int32_t v) {
    bytes_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
    return *this;
  }
  // The 64-bit parameter holds signed and unsigned 32-bit values alike; only the low 32 bits are
  // written.
  BeBytes& i32(int64_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
    return *this;
  }
  BeBytes& f32(float v) { return i32(std::bit_cast<uint32_t>(v)); }
  BeBytes& raw(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
    return *this;
  }
  BeBytes& zeros(size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  BeBytes& text(const std::string& s) { return i32(static_cast<int64_t>(s.size())).raw(s.data(), s.size()); }
  BeBytes& colour(int32_t r, int32_t g, int32_t b) { return i16(r).i16(g).i16(b); }
  BeBytes& append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }

 private:
  std::vector<uint8_t> bytes_;
};
