/*
 * Writes AVI videos frame by frame and reads them back, either from memory or piece by piece from
 * disk. On the writing side, AviWriter::Create puts down a provisional header, WriteDibFrame
 * appends one chunk per frame while noting its place in index_, and Finish adds the index and
 * rewrites the header with the final counts. A failure sets failed_, after which the writer
 * refuses further work. On the reading side, ParseAvi fills an AviFileInfo through the AviBytes
 * interface, and DecodeFrameData turns one frame's bytes into an RgbImage for both DecodeAviFrame
 * and AviReader::ReadFrame.
 */
#include "platform/image/avi.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Packs four characters with the first in the lowest byte, so Put32 writes them in reading order:
// "RIFF" becomes 0x46464952. The array length of 5 makes the compiler reject a code that is not
// four characters long.
constexpr uint32_t FourCc(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

constexpr uint32_t kRiff = FourCc("RIFF"), kAvi = FourCc("AVI "), kList = FourCc("LIST"), kHdrl = FourCc("hdrl");
constexpr uint32_t kAvih = FourCc("avih"), kStrl = FourCc("strl"), kStrh = FourCc("strh"), kStrf = FourCc("strf");
constexpr uint32_t kMovi = FourCc("movi"), kIdx1 = FourCc("idx1"), kVids = FourCc("vids"), k00dc = FourCc("00dc");
constexpr uint32_t kAvifHasIndex = 0x10, kAviifKeyFrame = 0x10;
constexpr uint32_t kPixelsPerMetre = 2952;

// The header part of the file is always the same size: RIFF, 'hdrl' with 'avih' and one 'strl'
// of 'strh' and 'strf', then the 'movi' list's header.
constexpr uint32_t kAvihBytes = 56, kStrhBytes = 56, kStrfBytes = 40;
// 116 bytes: the 'strl' type word, then 'strh' and 'strf', each with its 8-byte chunk header.
constexpr uint32_t kStrlListBytes = 4 + 8 + kStrhBytes + 8 + kStrfBytes;
// 192 bytes: the 'hdrl' type word, 'avih' with its header, and the 'strl' list with its own.
constexpr uint32_t kHdrlListBytes = 4 + 8 + kAvihBytes + 8 + kStrlListBytes;
// 212. The list's id, size and 'movi' word take 12 more, so the first frame chunk starts at byte
// 224. These sums must match what WriteHeader puts out, field for field.
constexpr uint32_t kMoviListOffset = 12 + 8 + kHdrlListBytes;  // where the 'movi' list starts
// The largest signed 32-bit value. Staying below it keeps sizes and offsets within their 32-bit
// fields, and within reach of FileBytes where long has 32 bits.
constexpr uint64_t kLargestFile = 0x7FFFFFFFull;

// Appends the value lowest byte first, the order AVI uses, whatever the machine's own order.
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}

// Bytes in one 24-bit row, rounded up to a multiple of 4 as DIB rows require: a width of 5 gives
// 15 bytes of pixels and a row of 16.
size_t DibRowBytes(int width) { return (size_t(width) * 3 + 3) & ~size_t(3); }

}  // namespace

uint32_t AviCodecFourCc(AviCodec codec) { return codec == AviCodec::Dib ? FourCc("DIB ") : FourCc("MJPG"); }
const char* AviCodecName(AviCodec codec) { return codec == AviCodec::Dib ? "Full Frames (Uncompressed)" : "Motion JPEG"; }

// Records the error and makes it permanent, since Put and the public calls test failed_ first.
// Passing a null status marks the writer as failed without overwriting details that a helper has
// already stored. Returns false so that callers can return its result directly.
bool AviWriter::Fail(ImgStatus* status, ImgError code, const char* message) {
  failed_ = true;
  if (status) {
    status->code = code;
    status->message = message;
  }
  return false;
}

// Opens the file and writes a header for zero frames, which reserves the space that Finish later
// fills in. An existing file at the path is emptied, but not before the format has passed its
// checks.
std::unique_ptr<AviWriter> AviWriter::Create(const std::string& diskPath, const AviFormat& format, ImgStatus* status) {
  auto bad = [&](ImgError code, const char* message) -> std::unique_ptr<AviWriter> {
    if (status) {
      status->code = code;
      status->message = message;
    }
    return nullptr;
  };
  if (format.width < 1 || format.height < 1 || format.width > 16384 || format.height > 16384 ||
      format.framesPerSecond < 1 || format.framesPerSecond > 120 || format.jpegQuality < 1 || format.jpegQuality > 100)
    return bad(ImgError::BadArgument, "The video's size or frame rate is out of range.");
  std::unique_ptr<AviWriter> writer(new AviWriter);
  writer->format_ = format;
  // The writer owns the file from here on, so a failed header write closes it through the
  // destructor.
  writer->file_ = std::fopen(diskPath.c_str(), "wb");
  if (!writer->file_) return bad(ImgError::OpenFailed, std::strerror(errno));
  if (!writer->WriteHeader()) return bad(ImgError::WriteFailed, std::strerror(errno));
  return writer;
}

// Closes a file that Finish did not close. Nothing is completed here: without Finish the video has
// no index and keeps its provisional header.
AviWriter::~AviWriter() {
  if (file_) std::fclose(file_);
}

// A short write counts as failure. This does not set failed_ itself; callers do so through Fail.
bool AviWriter::Put(const void* data, size_t size) {
  return !failed_ && file_ && std::fwrite(data, 1, size, file_) == size;
}

// Runs twice: from Create with no frames, and from Finish after seeking back to the start. Both
// runs must produce the same number of bytes, or the second would overwrite the first frame or
// leave a gap.
bool AviWriter::WriteHeader() {
  const AviFormat& f = format_;
  const uint32_t frames = static_cast<uint32_t>(index_.size());
  const uint32_t frameBytes = static_cast<uint32_t>(DibRowBytes(f.width) * f.height);
  // Until a frame has been written, the size of an uncompressed picture stands in for the largest
  // chunk.
  const uint32_t buffer = largestChunk_ ? largestChunk_ : frameBytes;
  const uint64_t indexBytes = 8 + 16ull * frames;
  // The RIFF size leaves out the file's first 8 bytes. The fixed part is 4 + 8 + 192 + 8 = 212;
  // moviBytes_ counts the 'movi' word as well as the chunks, because it doubles as that list's
  // size.
  const uint64_t riffBytes = 4 + 8 + kHdrlListBytes + 8 + moviBytes_ + indexBytes;
  std::vector<uint8_t> h;
  h.reserve(kMoviListOffset + 12);
  Put32(&h, kRiff), Put32(&h, uint32_t(riffBytes)), Put32(&h, kAvi);
  Put32(&h, kList), Put32(&h, kHdrlListBytes), Put32(&h, kHdrl);
  Put32(&h, kAvih), Put32(&h, kAvihBytes);
  // Microseconds per frame, rounded down: 30 frames per second gives 33333. The exact rate is in
  // the stream header below, which AviFramesPerSecond prefers.
  Put32(&h, 1000000u / uint32_t(f.framesPerSecond));
  Put32(&h, buffer * uint32_t(f.framesPerSecond));  // largest bytes per second
  Put32(&h, 0);                                     // padding granularity
  Put32(&h, kAvifHasIndex);
  Put32(&h, frames);
  Put32(&h, 0);  // initial frames
  Put32(&h, 1);  // streams
  Put32(&h, buffer);
  Put32(&h, uint32_t(f.width)), Put32(&h, uint32_t(f.height));
  for (int i = 0; i < 4; ++i) Put32(&h, 0);
  Put32(&h, kList), Put32(&h, kStrlListBytes), Put32(&h, kStrl);
  Put32(&h, kStrh), Put32(&h, kStrhBytes);
  Put32(&h, kVids), Put32(&h, AviCodecFourCc(f.codec));
  Put32(&h, 0);                  // flags
  Put16(&h, 0), Put16(&h, 0);    // priority, language
  Put32(&h, 0);                  // initial frames
  Put32(&h, 1), Put32(&h, uint32_t(f.framesPerSecond));  // scale, rate
  Put32(&h, 0), Put32(&h, frames);                       // start, length
  Put32(&h, buffer);
  Put32(&h, 0xFFFFFFFFu);  // quality: the codec's default
  Put32(&h, 0);            // sample size: frames vary
  // The frame rectangle: left, top, right, bottom. Create's limit of 16384 keeps both sides within
  // the signed 16-bit values that the parser reads.
  Put16(&h, 0), Put16(&h, 0), Put16(&h, uint16_t(f.width)), Put16(&h, uint16_t(f.height));
  Put32(&h, kStrf), Put32(&h, kStrfBytes);
  // A positive height declares the rows bottom-up, which matches the order WriteDibFrame receives
  // them in.
  Put32(&h, 40), Put32(&h, uint32_t(f.width)), Put32(&h, uint32_t(f.height));
  Put16(&h, 1), Put16(&h, 24);
  // Uncompressed frames are marked by 0 here, not by the "DIB " code of the stream header; the
  // decoder goes by this field.
  Put32(&h, f.codec == AviCodec::Dib ? 0u : FourCc("MJPG"));
  Put32(&h, f.codec == AviCodec::Dib ? frameBytes : uint32_t(f.width) * f.height * 3);
  Put32(&h, kPixelsPerMetre), Put32(&h, kPixelsPerMetre), Put32(&h, 0), Put32(&h, 0);
  Put32(&h, kList), Put32(&h, uint32_t(moviBytes_)), Put32(&h, kMovi);
  return Put(h.data(), h.size());
}

// Takes bottom-up, blue-green-red rows padded to DibRowBytes, whichever codec is in use. Bytes
// beyond the last row are ignored. Any failure, even a wrong frame size, ends the video: later
// frames and Finish are refused.
bool AviWriter::WriteDibFrame(const uint8_t* bits, size_t size, ImgStatus* status) {
  if (failed_ || !file_) return Fail(status, ImgError::WriteFailed, "The video is not open.");
  const int w = format_.width, h = format_.height;
  const size_t rowBytes = DibRowBytes(w);
  if (!bits || size < rowBytes * h) return Fail(status, ImgError::BadArgument, "The frame has the wrong size.");
  const uint8_t* data = bits;
  size_t bytes = rowBytes * h;
  if (format_.codec == AviCodec::MotionJpeg) {
    RgbImage picture;
    // ImgAllocate has been given status to fill, so Fail gets null and only marks the writer.
    if (!ImgAllocate(&picture, w, h, status)) return Fail(nullptr, ImgError::OutOfMemory, "");
    for (int y = 0; y < h; ++y) {
      // The JPEG encoder is given top-down RGB, so rows are taken from the last one backwards and
      // the first and third bytes of each pixel trade places.
      const uint8_t* src = bits + size_t(h - 1 - y) * rowBytes;
      uint8_t* dst = picture.row(y);
      for (int x = 0; x < w; ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
    }
    scratch_.clear();
    if (!ImgEncodeJpeg(picture, format_.jpegQuality, &scratch_, status)) return Fail(nullptr, ImgError::WriteFailed, "");
    data = scratch_.data();
    bytes = scratch_.size();
  }
  // Chunks start on even offsets, so odd data gets a zero byte after it: 5 bytes of data take 8 +
  // 5 + 1 = 14.
  const uint64_t padded = 8 + bytes + (bytes & 1);
  // Tested before anything of this frame is written, and counts the index Finish has yet to add,
  // including this frame's 16-byte entry.
  if (kMoviListOffset + 8 + moviBytes_ + padded + 8 + 16ull * (index_.size() + 1) > kLargestFile)
    return Fail(status, ImgError::TooLarge, "The video would pass 2 GB.");
  uint8_t chunk[8];
  std::memcpy(chunk, &k00dc, 4);
  const uint32_t size32 = uint32_t(bytes);
  for (int i = 0; i < 4; ++i) chunk[4 + i] = uint8_t(size32 >> (8 * i));
  const uint8_t zero = 0;
  if (!Put(chunk, 8) || !Put(data, bytes) || ((bytes & 1) && !Put(&zero, 1)))
    return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  // The offset must be taken before moviBytes_ advances. It leads from the 'movi' word to the
  // chunk's header, and the size leaves out the padding byte, as in the chunk itself.
  index_.push_back({uint32_t(moviBytes_), size32});
  moviBytes_ += padded;
  if (size32 > largestChunk_) largestChunk_ = size32;
  return true;
}

// Must be called after the last frame, while the file position is still at the end of the 'movi'
// list, because the index goes right there. A second call fails, as the file is closed by then.
bool AviWriter::Finish(ImgStatus* status) {
  if (failed_ || !file_) return Fail(status, ImgError::WriteFailed, "The video is not complete.");
  std::vector<uint8_t> idx;
  idx.reserve(8 + 16 * index_.size());
  Put32(&idx, kIdx1), Put32(&idx, uint32_t(16 * index_.size()));
  // Each frame is flagged as a key frame, since both codecs store complete pictures that depend on
  // no other.
  for (const Entry& e : index_) Put32(&idx, k00dc), Put32(&idx, kAviifKeyFrame), Put32(&idx, e.offset), Put32(&idx, e.size);
  if (!Put(idx.data(), idx.size())) return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  // The header comes last because its frame count, list sizes and largest chunk are known only
  // now.
  if (std::fseek(file_, 0, SEEK_SET) != 0 || !WriteHeader() || std::fflush(file_) != 0)
    return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  const int closed = std::fclose(file_);
  // Cleared before the result is tested: after fclose the handle is gone even on failure, and the
  // destructor must not close it again.
  file_ = nullptr;
  if (closed != 0) return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  return true;
}

// ---------------------------------------------------------------------------------- reading
// One parser for a file held in memory (the tests and the animator's checks) and for a file read
// piece by piece from the disk (the player, whose videos can be far larger than it should hold):
// both answer "these bytes at this offset", and every size read from the file is checked against
// the bytes that are there before anything is taken from it.

namespace avidetail {

// Random access to a file's bytes, so that ParseAvi need not know where they come from.
// Implementations must do the bounds check in read, which get32 and the parser rely on.
class AviBytes {
 public:
  virtual ~AviBytes() = default;
  virtual uint64_t size() const = 0;
  // False when the range is not wholly inside the file or cannot be read.
  virtual bool read(uint64_t at, void* out, size_t n) = 0;
  bool get32(uint64_t at, uint32_t* v) {
    uint8_t b[4];
    if (!read(at, b, 4)) return false;
    *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  }
};

}  // namespace avidetail

namespace {

using avidetail::AviBytes;

class MemoryBytes : public AviBytes {
 public:
  // Keeps a reference, not a copy, so the vector must outlive this object.
  explicit MemoryBytes(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  bool read(uint64_t at, void* out, size_t n) override {
    // Subtracting instead of adding at + n keeps a huge offset from wrapping round and passing the
    // test.
    if (at > bytes_.size() || n > bytes_.size() - at) return false;
    if (n) std::memcpy(out, bytes_.data() + at, n);
    return true;
  }

 private:
  const std::vector<uint8_t>& bytes_;
};

class FileBytes : public AviBytes {
 public:
  // Takes over the open file and closes it on destruction. The size is the one measured at opening
  // and is not refreshed.
  FileBytes(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
  ~FileBytes() override { std::fclose(file_); }
  uint64_t size() const override { return size_; }
  bool read(uint64_t at, void* out, size_t n) override {
    // fseek takes a long, so an offset beyond its range is refused instead of being cut short.
    if (at > size_ || n > size_ - at || at > uint64_t(std::numeric_limits<long>::max())) return false;
    if (n == 0) return true;
    return std::fseek(file_, long(at), SEEK_SET) == 0 && std::fread(out, 1, n, file_) == n;
  }

 private:
  std::FILE* file_;
  uint64_t size_;
};

// The few header fields of 'strh' and 'strf' taken from a buffer already read whole.
uint32_t At32(const uint8_t* b) { return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24; }
uint16_t At16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }

// A list's chunks are read one header at a time; a header list larger than this is not an AVI
// file of any writer.
constexpr uint32_t kLargestHeaderList = 1u << 20;

// Calls each(id, data, size) for the chunks of a list held in memory, from offset `first` to
// `end`; false with *why when one passes the end, or when `each` says so.
template <class Each>
bool EachChunk(const uint8_t* list, uint64_t first, uint64_t end, const char* passes, const char** why, Each each) {
  // Stops quietly when fewer than 8 bytes remain, too few for a chunk header. The 64-bit position
  // cannot wrap when a 32-bit size is added.
  for (uint64_t c = first; c + 8 <= end;) {
    const uint32_t id = At32(list + c), size = At32(list + c + 4);
    if (c + 8 + size > end) return *why = passes, false;
    if (!each(id, list + c + 8, size)) return false;
    // Skips the padding byte after odd data: a 5-byte chunk at offset 4 is followed by one at 4 +
    // 8 + 5 + 1 = 18.
    c += 8 + size + (size & 1);
  }
  return true;
}

// Here `at` is the offset of the LIST chunk's header, and size counts from the type word after it.
// The caller has made sure that size is at least 4, so the chunks begin at offset 4 of the buffer.
bool ParseHeaderList(AviBytes& b, uint64_t at, uint32_t size, AviFileInfo* info, bool* haveHeader, const char** why) {
  // Checked before the buffer is allocated, as the size comes straight from the file.
  if (size > kLargestHeaderList) return *why = "the header list is too large", false;
  std::vector<uint8_t> list(size);
  if (!b.read(at + 8, list.data(), size)) return *why = "the header list passes the end of the file", false;
  auto stream = [&](uint32_t id, const uint8_t* e, uint32_t n) {
    if (id == kStrh && n >= kStrhBytes) {
      info->streamType = At32(e), info->handler = At32(e + 4), info->scale = At32(e + 20);
      info->rate = At32(e + 24), info->length = At32(e + 32), info->suggestedBufferSize = At32(e + 36);
      for (int i = 0; i < 4; ++i) info->frameRect[i] = int16_t(At16(e + 48 + 2 * i));
    } else if (id == kStrf && n >= kStrfBytes) {
      info->bitmapWidth = int32_t(At32(e + 4)), info->bitmapHeight = int32_t(At32(e + 8));
      info->bitCount = At16(e + 14);
      info->compression = At32(e + 16), info->sizeImage = At32(e + 20);
    }
    return true;
  };
  auto header = [&](uint32_t id, const uint8_t* d, uint32_t n) {
    if (id == kAvih && n >= kAvihBytes) {
      info->microSecPerFrame = At32(d), info->flags = At32(d + 12), info->totalFrames = At32(d + 16);
      info->streams = At32(d + 24), info->width = At32(d + 32), info->height = At32(d + 36);
      *haveHeader = true;
    } else if (id == kList && n >= 4 && At32(d) == kStrl && info->streamType == 0) {
      // The first stream is the one played; the suite's videos have only that one.
      return EachChunk(d, 4, n, "a stream chunk passes its list", why, stream);
    }
    return true;
  };
  // Nested lists go through the same walk: `header` calls EachChunk again for a 'strl' list, and a
  // failure there has already set *why.
  return EachChunk(list.data(), 4, size, "a header chunk passes its list", why, header);
}

// Checks the whole structure and collects frames by walking the 'movi' list; the index is optional
// and merely verified. On failure info may be partly filled.
bool ParseAvi(AviBytes& b, AviFileInfo* info, std::string* error) {
  const char* why = nullptr;
  auto fail = [&](const char* reason) {
    if (error) *error = reason;
    return false;
  };
  *info = AviFileInfo{};
  const uint64_t n = b.size();
  uint32_t riff = 0, riffSize = 0, form = 0;
  if (n < 12 || !b.get32(0, &riff) || !b.get32(4, &riffSize) || !b.get32(8, &form) || riff != kRiff || form != kAvi)
    return fail("not a RIFF AVI file");
  // Chunks are looked for up to this point; bytes after the RIFF list are ignored.
  const uint64_t riffEnd = 8ull + riffSize;
  if (riffEnd > n) return fail("the RIFF size passes the end of the file");
  bool haveHeader = false, haveMovi = false;
  for (uint64_t at = 12; at + 8 <= riffEnd;) {
    uint32_t id = 0, size = 0, type = 0;
    if (!b.get32(at, &id) || !b.get32(at + 4, &size)) return fail("the file cannot be read");
    const uint64_t end = at + 8 + size;
    if (end > riffEnd) return fail("a chunk passes the end of the RIFF list");
    // The type word is read only for a list large enough to hold one.
    const bool list = id == kList && size >= 4 && b.get32(at + 8, &type);
    if (list && type == kHdrl) {
      info->headerListSize = size;
      if (!ParseHeaderList(b, at, size, info, &haveHeader, &why)) return fail(why);
    } else if (list && type == kMovi && !haveMovi) {
      haveMovi = true;
      // The position of the 'movi' word, from which index offsets are counted. In AviWriter's
      // files that is 212 + 8 = 220, so an entry with offset 4 leads to byte 224, the first frame
      // chunk.
      info->moviListOffset = uint32_t(at + 8);
      for (uint64_t c = at + 12; c + 8 <= end;) {
        uint32_t cid = 0, csize = 0;
        if (!b.get32(c, &cid) || !b.get32(c + 4, &csize)) return fail("the file cannot be read");
        if (c + 8 + csize > end) return fail("a frame chunk passes the 'movi' list");
        // Keeps the video chunks of stream 00 and steps over everything else, nested lists
        // included. The stored offset points past the 8-byte header, at the data.
        if (cid == k00dc || cid == FourCc("00db")) info->frames.push_back({cid, uint32_t(c + 8), csize});
        c += 8 + csize + (csize & 1);
      }
    } else if (id == kIdx1) {
      if (size % 16) return fail("the index is not a whole number of entries");
      // The chunk has been found to end inside the file, so this allocation cannot exceed the
      // file's size.
      std::vector<uint8_t> entries(size);
      if (!b.read(at + 8, entries.data(), size)) return fail("the file cannot be read");
      info->index.reserve(size / 16);
      for (size_t e = 0; e + 16 <= size; e += 16)
        info->index.push_back({At32(&entries[e]), At32(&entries[e + 4]), At32(&entries[e + 8]), At32(&entries[e + 12])});
    }
    at = end + (size & 1);
  }
  if (!haveHeader) return fail("no 'avih' header");
  if (!haveMovi) return fail("no 'movi' list");
  // Done after the walk because it needs moviListOffset. Each entry must lead to a chunk header
  // with the same id and size; an offset below 4 would fall on the 'movi' word itself.
  for (const AviFileInfo::IndexEntry& e : info->index) {
    const uint64_t chunk = uint64_t(info->moviListOffset) + e.offset;
    uint32_t id = 0, size = 0;
    if (e.offset < 4 || chunk + 8 + e.size > n || !b.get32(chunk, &id) || !b.get32(chunk + 4, &size) || id != e.id ||
        size != e.size)
      return fail("an index entry does not point at its chunk");
  }
  return true;
}

// Compares without regard to case, so "mjpg" is accepted like "MJPG". Letters are raised by hand,
// which keeps the locale out of it.
bool IsMotionJpeg(uint32_t fourCc) {
  uint32_t upper = 0;
  for (int i = 0; i < 4; ++i) {
    char c = char(fourCc >> (8 * i));
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    upper |= uint32_t(uint8_t(c)) << (8 * i);
  }
  return upper == FourCc("MJPG");
}

// Stores the reason if the caller wants one, and returns false for use in a return statement.
bool Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// A frame from its chunk's bytes: DIB rows (bottom-up, or top-down for a negative height) or one
// JPEG picture.
bool DecodeFrameData(const AviFileInfo& info, const uint8_t* data, size_t size, RgbImage* out, std::string* why) {
  if (info.compression == 0) {
    const int w = info.bitmapWidth, h = info.bitmapHeight < 0 ? -info.bitmapHeight : info.bitmapHeight;
    const size_t rowBytes = DibRowBytes(w);
    if (w < 1 || h < 1 || info.bitCount != 24) return Refuse(why, "the frames are not 24-bit pictures");
    if (size < rowBytes * size_t(h)) return Refuse(why, "a frame is shorter than its picture");
    ImgStatus status;
    if (!ImgAllocate(out, w, h, &status)) return Refuse(why, status.message);
    const bool bottomUp = info.bitmapHeight > 0;
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = data + size_t(bottomUp ? h - 1 - y : y) * rowBytes;
      uint8_t* dst = out->row(y);
      for (int x = 0; x < w; ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
    }
    return true;
  }
  if (!IsMotionJpeg(info.compression)) return Refuse(why, "the frames are compressed in a way that is not read here");
  // The JPEG reader gets its own copy of the bytes. Its rows are used as they come, so the sign of
  // the header's height plays no part for these frames.
  auto source = ImgSource::FromBytes(std::vector<uint8_t>(data, data + size));
  ImgStatus status;
  if (!ImgReadJpeg(*source, out, &status)) return Refuse(why, "a frame's picture is damaged (" + status.message + ")");
  return true;
}

}  // namespace

bool ReadAviFile(const std::vector<uint8_t>& bytes, AviFileInfo* info, std::string* error) {
  MemoryBytes source(bytes);
  return ParseAvi(source, info, error);
}

// Unlike AviReader::ReadFrame, does not replace an empty chunk with a neighbouring frame, and
// gives no reason for a failure.
bool DecodeAviFrame(const std::vector<uint8_t>& bytes, const AviFileInfo& info, size_t frame, RgbImage* out) {
  if (frame >= info.frames.size()) return false;
  const AviFileInfo::Chunk& c = info.frames[frame];
  // Checked again because info is passed separately and need not have been parsed from these
  // bytes.
  if (uint64_t(c.fileOffset) + c.size > bytes.size()) return false;
  return DecodeFrameData(info, bytes.data() + c.fileOffset, c.size, out, nullptr);
}

double AviFramesPerSecond(const AviFileInfo& info) {
  double fps = 0;
  // The stream's own rate comes first since it can be fractional: 30000 / 1001 gives about 29.97.
  if (info.scale > 0 && info.rate > 0) fps = double(info.rate) / double(info.scale);
  else if (info.microSecPerFrame > 0) fps = 1e6 / double(info.microSecPerFrame);
  if (!(fps >= 0.1 && fps <= 1000)) fps = 15;  // a rate no writer means: the suite's default
  return fps;
}

// Decides from the parsed headers alone, without decoding a frame, so a damaged picture shows up
// later, in ReadFrame. A stream type of 0, meaning none was given, is let through.
bool CheckAviPlayable(const AviFileInfo& info, std::string* why) {
  if (info.streamType != 0 && info.streamType != kVids) return Refuse(why, "its first stream is not a video");
  // Widened to 64 bits before negating and multiplying, so neither can overflow.
  const int64_t w = info.bitmapWidth, h = info.bitmapHeight < 0 ? -int64_t(info.bitmapHeight) : info.bitmapHeight;
  if (w < 1 || h < 1 || w > 16384 || h > 16384 || w * h > kImgMaxPixels)
    return Refuse(why, "its picture size is out of range");
  if (info.compression == 0) {
    if (info.bitCount != 24) return Refuse(why, "its frames are " + std::to_string(info.bitCount) + "-bit pictures, not 24-bit ones");
  } else if (!IsMotionJpeg(info.compression)) {
    std::string code;
    for (int i = 0; i < 4; ++i) {
      const char c = char(info.compression >> (8 * i));
      // Unprintable bytes become '?' to keep the message readable.
      code += c >= 32 && c < 127 ? c : '?';
    }
    return Refuse(why, "its frames are compressed as \"" + code + "\"; only uncompressed and Motion-JPEG videos play");
  }
  if (info.frames.empty()) return Refuse(why, "it holds no frames");
  // One frame with data is enough, as ReadFrame shows it in place of the empty ones.
  for (const AviFileInfo::Chunk& c : info.frames)
    if (c.size > 0) return true;
  return Refuse(why, "every frame of it is empty");
}

std::unique_ptr<AviReader> AviReader::Open(const std::string& diskPath, std::string* error) {
  std::FILE* file = std::fopen(diskPath.c_str(), "rb");
  if (!file) {
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  uint64_t size = 0;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long end = std::ftell(file);
    // If the size cannot be found it stays 0, and ParseAvi then rejects the file as too short.
    size = end > 0 ? uint64_t(end) : 0;
  }
  std::unique_ptr<AviReader> reader(new AviReader);
  // From here FileBytes owns the file, so the failing return below closes it along with the
  // reader.
  reader->bytes_ = std::make_unique<FileBytes>(file, size);
  if (!ParseAvi(*reader->bytes_, &reader->info_, error) || !CheckAviPlayable(reader->info_, error)) return nullptr;
  return reader;
}

// Defined where AviBytes is a complete type; destroying bytes_ closes the file.
AviReader::~AviReader() = default;

// Moves the shared file position and reuses chunk_, so calls on one reader must not overlap.
// Frames may be asked for in any order.
bool AviReader::ReadFrame(size_t frame, RgbImage* out, std::string* error) {
  if (frame >= info_.frames.size()) return Refuse(error, "no such frame");
  // An empty chunk is a frame that repeats the one before it.
  size_t k = frame;
  while (k > 0 && info_.frames[k].size == 0) --k;
  while (k < info_.frames.size() && info_.frames[k].size == 0) ++k;
  // The search goes back first, then forward if the video opens with empty chunks. With sizes 0,
  // 0, 500, 0, frame 3 steps back to 2, while frame 1 goes back to 0 and then forward to 2.
  if (k >= info_.frames.size()) return Refuse(error, "every frame is empty");
  const AviFileInfo::Chunk& c = info_.frames[k];
  // A Motion-JPEG frame is never larger than its picture uncompressed with room to spare.
  const uint64_t largest = uint64_t(DibRowBytes(info_.bitmapWidth)) * uint64_t(std::abs(int64_t(info_.bitmapHeight))) * 2 + 65536;
  // Bounds the buffer before it is sized from the file's number: a 640 by 480 video allows 1920 *
  // 480 * 2 + 65536 = 1908736 bytes.
  if (c.size > largest) return Refuse(error, "a frame is larger than its picture can be");
  chunk_.resize(c.size);
  if (!bytes_->read(c.fileOffset, chunk_.data(), c.size)) return Refuse(error, "the file cannot be read");
  return DecodeFrameData(info_, chunk_.data(), chunk_.size(), out, error);
}
