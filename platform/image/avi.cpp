#include "platform/image/avi.h"

#include <cerrno>
#include <cstring>

namespace {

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
constexpr uint32_t kStrlListBytes = 4 + 8 + kStrhBytes + 8 + kStrfBytes;
constexpr uint32_t kHdrlListBytes = 4 + 8 + kAvihBytes + 8 + kStrlListBytes;
constexpr uint32_t kMoviListOffset = 12 + 8 + kHdrlListBytes;  // where the 'movi' list starts
constexpr uint64_t kLargestFile = 0x7FFFFFFFull;

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

size_t DibRowBytes(int width) { return (size_t(width) * 3 + 3) & ~size_t(3); }

}  // namespace

uint32_t AviCodecFourCc(AviCodec codec) { return codec == AviCodec::Dib ? FourCc("DIB ") : FourCc("MJPG"); }
const char* AviCodecName(AviCodec codec) { return codec == AviCodec::Dib ? "Full Frames (Uncompressed)" : "Motion JPEG"; }

bool AviWriter::Fail(ImgStatus* status, ImgError code, const char* message) {
  failed_ = true;
  if (status) {
    status->code = code;
    status->message = message;
  }
  return false;
}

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
  writer->file_ = std::fopen(diskPath.c_str(), "wb");
  if (!writer->file_) return bad(ImgError::OpenFailed, std::strerror(errno));
  if (!writer->WriteHeader()) return bad(ImgError::WriteFailed, std::strerror(errno));
  return writer;
}

AviWriter::~AviWriter() {
  if (file_) std::fclose(file_);
}

bool AviWriter::Put(const void* data, size_t size) {
  return !failed_ && file_ && std::fwrite(data, 1, size, file_) == size;
}

bool AviWriter::WriteHeader() {
  const AviFormat& f = format_;
  const uint32_t frames = static_cast<uint32_t>(index_.size());
  const uint32_t frameBytes = static_cast<uint32_t>(DibRowBytes(f.width) * f.height);
  const uint32_t buffer = largestChunk_ ? largestChunk_ : frameBytes;
  const uint64_t indexBytes = 8 + 16ull * frames;
  const uint64_t riffBytes = 4 + 8 + kHdrlListBytes + 8 + moviBytes_ + indexBytes;
  std::vector<uint8_t> h;
  h.reserve(kMoviListOffset + 12);
  Put32(&h, kRiff), Put32(&h, uint32_t(riffBytes)), Put32(&h, kAvi);
  Put32(&h, kList), Put32(&h, kHdrlListBytes), Put32(&h, kHdrl);
  Put32(&h, kAvih), Put32(&h, kAvihBytes);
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
  Put16(&h, 0), Put16(&h, 0), Put16(&h, uint16_t(f.width)), Put16(&h, uint16_t(f.height));
  Put32(&h, kStrf), Put32(&h, kStrfBytes);
  Put32(&h, 40), Put32(&h, uint32_t(f.width)), Put32(&h, uint32_t(f.height));
  Put16(&h, 1), Put16(&h, 24);
  Put32(&h, f.codec == AviCodec::Dib ? 0u : FourCc("MJPG"));
  Put32(&h, f.codec == AviCodec::Dib ? frameBytes : uint32_t(f.width) * f.height * 3);
  Put32(&h, kPixelsPerMetre), Put32(&h, kPixelsPerMetre), Put32(&h, 0), Put32(&h, 0);
  Put32(&h, kList), Put32(&h, uint32_t(moviBytes_)), Put32(&h, kMovi);
  return Put(h.data(), h.size());
}

bool AviWriter::WriteDibFrame(const uint8_t* bits, size_t size, ImgStatus* status) {
  if (failed_ || !file_) return Fail(status, ImgError::WriteFailed, "The video is not open.");
  const int w = format_.width, h = format_.height;
  const size_t rowBytes = DibRowBytes(w);
  if (!bits || size < rowBytes * h) return Fail(status, ImgError::BadArgument, "The frame has the wrong size.");
  const uint8_t* data = bits;
  size_t bytes = rowBytes * h;
  if (format_.codec == AviCodec::MotionJpeg) {
    RgbImage picture;
    if (!ImgAllocate(&picture, w, h, status)) return Fail(nullptr, ImgError::OutOfMemory, "");
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = bits + size_t(h - 1 - y) * rowBytes;
      uint8_t* dst = picture.row(y);
      for (int x = 0; x < w; ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
    }
    scratch_.clear();
    if (!ImgEncodeJpeg(picture, format_.jpegQuality, &scratch_, status)) return Fail(nullptr, ImgError::WriteFailed, "");
    data = scratch_.data();
    bytes = scratch_.size();
  }
  const uint64_t padded = 8 + bytes + (bytes & 1);
  if (kMoviListOffset + 8 + moviBytes_ + padded + 8 + 16ull * (index_.size() + 1) > kLargestFile)
    return Fail(status, ImgError::TooLarge, "The video would pass 2 GB.");
  uint8_t chunk[8];
  std::memcpy(chunk, &k00dc, 4);
  const uint32_t size32 = uint32_t(bytes);
  for (int i = 0; i < 4; ++i) chunk[4 + i] = uint8_t(size32 >> (8 * i));
  const uint8_t zero = 0;
  if (!Put(chunk, 8) || !Put(data, bytes) || ((bytes & 1) && !Put(&zero, 1)))
    return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  index_.push_back({uint32_t(moviBytes_), size32});
  moviBytes_ += padded;
  if (size32 > largestChunk_) largestChunk_ = size32;
  return true;
}

bool AviWriter::Finish(ImgStatus* status) {
  if (failed_ || !file_) return Fail(status, ImgError::WriteFailed, "The video is not complete.");
  std::vector<uint8_t> idx;
  idx.reserve(8 + 16 * index_.size());
  Put32(&idx, kIdx1), Put32(&idx, uint32_t(16 * index_.size()));
  for (const Entry& e : index_) Put32(&idx, k00dc), Put32(&idx, kAviifKeyFrame), Put32(&idx, e.offset), Put32(&idx, e.size);
  if (!Put(idx.data(), idx.size())) return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  if (std::fseek(file_, 0, SEEK_SET) != 0 || !WriteHeader() || std::fflush(file_) != 0)
    return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) return Fail(status, ImgError::WriteFailed, std::strerror(errno));
  return true;
}

// ---------------------------------------------------------------------------------- reading

bool ReadAviFile(const std::vector<uint8_t>& b, AviFileInfo* info, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  *info = AviFileInfo{};
  const size_t n = b.size();
  if (n < 12 || Get32(b, 0) != kRiff || Get32(b, 8) != kAvi) return fail("not a RIFF AVI file");
  const uint64_t riffEnd = 8ull + Get32(b, 4);
  if (riffEnd > n) return fail("the RIFF size passes the end of the file");
  bool haveHeader = false, haveMovi = false;
  for (uint64_t at = 12; at + 8 <= riffEnd;) {
    const uint32_t id = Get32(b, at), size = Get32(b, at + 4);
    const uint64_t end = at + 8 + size;
    if (end > riffEnd) return fail("a chunk passes the end of the RIFF list");
    if (id == kList && size >= 4 && Get32(b, at + 8) == kHdrl) {
      info->headerListSize = size;
      for (uint64_t c = at + 12; c + 8 <= end;) {
        const uint32_t cid = Get32(b, c), csize = Get32(b, c + 4);
        if (c + 8 + csize > end) return fail("a header chunk passes its list");
        if (cid == kAvih && csize >= kAvihBytes) {
          info->microSecPerFrame = Get32(b, c + 8), info->flags = Get32(b, c + 20), info->totalFrames = Get32(b, c + 24);
          info->streams = Get32(b, c + 32), info->width = Get32(b, c + 40), info->height = Get32(b, c + 44);
          haveHeader = true;
        } else if (cid == kList && csize >= 4 && Get32(b, c + 8) == kStrl) {
          for (uint64_t s = c + 12; s + 8 <= c + 8 + csize;) {
            const uint32_t sid = Get32(b, s), ssize = Get32(b, s + 4);
            if (s + 8 + ssize > c + 8 + csize) return fail("a stream chunk passes its list");
            if (sid == kStrh && ssize >= kStrhBytes) {
              info->streamType = Get32(b, s + 8), info->handler = Get32(b, s + 12), info->scale = Get32(b, s + 28);
              info->rate = Get32(b, s + 32), info->length = Get32(b, s + 40), info->suggestedBufferSize = Get32(b, s + 44);
              for (int i = 0; i < 4; ++i) info->frameRect[i] = int16_t(b[s + 56 + 2 * i] | b[s + 57 + 2 * i] << 8);
            } else if (sid == kStrf && ssize >= kStrfBytes) {
              info->bitmapWidth = int32_t(Get32(b, s + 12)), info->bitmapHeight = int32_t(Get32(b, s + 16));
              info->bitCount = uint32_t(b[s + 22] | b[s + 23] << 8);
              info->compression = Get32(b, s + 24), info->sizeImage = Get32(b, s + 28);
            }
            s += 8 + ssize + (ssize & 1);
          }
        }
        c += 8 + csize + (csize & 1);
      }
    } else if (id == kList && size >= 4 && Get32(b, at + 8) == kMovi) {
      haveMovi = true;
      info->moviListOffset = uint32_t(at + 8);
      for (uint64_t c = at + 12; c + 8 <= end;) {
        const uint32_t cid = Get32(b, c), csize = Get32(b, c + 4);
        if (c + 8 + csize > end) return fail("a frame chunk passes the 'movi' list");
        if (cid == k00dc || cid == FourCc("00db")) info->frames.push_back({cid, uint32_t(c + 8), csize});
        c += 8 + csize + (csize & 1);
      }
    } else if (id == kIdx1) {
      if (size % 16) return fail("the index is not a whole number of entries");
      for (uint64_t e = at + 8; e + 16 <= end; e += 16)
        info->index.push_back({Get32(b, e), Get32(b, e + 4), Get32(b, e + 8), Get32(b, e + 12)});
    }
    at = end + (size & 1);
  }
  if (!haveHeader) return fail("no 'avih' header");
  if (!haveMovi) return fail("no 'movi' list");
  for (const AviFileInfo::IndexEntry& e : info->index) {
    const uint64_t chunk = uint64_t(info->moviListOffset) + e.offset;
    if (e.offset < 4 || chunk + 8 + e.size > n || Get32(b, chunk) != e.id || Get32(b, chunk + 4) != e.size)
      return fail("an index entry does not point at its chunk");
  }
  return true;
}

bool DecodeAviFrame(const std::vector<uint8_t>& bytes, const AviFileInfo& info, size_t frame, RgbImage* out) {
  if (frame >= info.frames.size()) return false;
  const AviFileInfo::Chunk& c = info.frames[frame];
  const uint8_t* data = bytes.data() + c.fileOffset;
  if (info.compression == 0) {
    const int w = info.bitmapWidth, h = info.bitmapHeight;
    const size_t rowBytes = DibRowBytes(w);
    if (w < 1 || h < 1 || c.size < rowBytes * h || !ImgAllocate(out, w, h, nullptr)) return false;
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = data + size_t(h - 1 - y) * rowBytes;
      uint8_t* dst = out->row(y);
      for (int x = 0; x < w; ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
    }
    return true;
  }
  auto source = ImgSource::FromBytes(std::vector<uint8_t>(data, data + c.size));
  return ImgReadJpeg(*source, out);
}
