// Helpers shared by the image readers and writers: bounded byte reading, status setting.
#pragma once

#include <cstring>
#include <vector>

#include "platform/image/image.h"

namespace imgdetail {

// Sets the status (when given) and returns false, so readers can `return Fail(...)`.
bool Fail(ImgStatus* status, ImgError code, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool Succeed(ImgStatus* status);
// Fail, and also empties the output image.
bool FailImage(RgbImage* out, ImgStatus* status, ImgError code, const char* what);

// Reads little- and big-endian values from a byte range. Reading past the end yields zeros
// and clears ok(); callers check ok() once after a group of reads.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t size() const { return size_; }
  size_t pos() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }
  bool ok() const { return ok_; }
  bool has(size_t n) const { return n <= size_ - pos_; }
  const uint8_t* here() const { return data_ + pos_; }
  bool seek(size_t pos) {
    if (pos > size_) return ok_ = false;
    pos_ = pos;
    return true;
  }
  bool skip(size_t n) {
    if (!has(n)) {
      pos_ = size_;
      return ok_ = false;
    }
    pos_ += n;
    return true;
  }
  uint8_t u8() { return has(1) ? data_[pos_++] : bad(); }
  uint16_t u16le() {
    if (!has(2)) return bad();
    uint16_t v = uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  uint16_t u16be() {
    if (!has(2)) return bad();
    uint16_t v = uint16_t(data_[pos_] << 8 | data_[pos_ + 1]);
    pos_ += 2;
    return v;
  }
  uint32_t u32le() {
    uint32_t lo = u16le();
    return lo | uint32_t(u16le()) << 16;
  }
  uint32_t u32be() {
    uint32_t hi = u16be();
    return hi << 16 | u16be();
  }

 private:
  uint8_t bad() {
    pos_ = size_;
    ok_ = false;
    return 0;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Appends little- and big-endian values to a byte vector.
inline void Put8(std::vector<uint8_t>& v, unsigned x) { v.push_back(uint8_t(x)); }
inline void Put16le(std::vector<uint8_t>& v, unsigned x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void Put32le(std::vector<uint8_t>& v, uint32_t x) {
  Put16le(v, x & 0xffff);
  Put16le(v, x >> 16);
}
inline void Put16be(std::vector<uint8_t>& v, unsigned x) {
  v.push_back(uint8_t(x >> 8));
  v.push_back(uint8_t(x));
}
inline void Put32be(std::vector<uint8_t>& v, uint32_t x) {
  Put16be(v, x >> 16);
  Put16be(v, x & 0xffff);
}

// Checks a size read from a header against the limits: Corrupt when not positive, TooLarge
// beyond kImgMaxDimension or kImgMaxPixels.
bool CheckSize(int64_t width, int64_t height, ImgStatus* status);

// Checks an image given to a writer: positive size and a pixel block of the right length.
bool CheckWritable(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status);

// A palette of up to 256 RGB entries; indices beyond the count read as black.
struct Palette {
  uint8_t rgb[256][3] = {};
  int count = 0;
  const uint8_t* at(unsigned index) const {
    static const uint8_t kBlack[3] = {0, 0, 0};
    return index < unsigned(count) ? rgb[index] : kBlack;
  }
};

// Vertical flip of a packed RGB image in place.
void FlipRows(RgbImage* image);

}  // namespace imgdetail
