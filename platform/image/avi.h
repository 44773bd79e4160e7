// Video files: AVI 1.0 (a RIFF file) with one video stream, written a frame at a time.
// The header list ('hdrl': 'avih' and one 'strl' of 'vids') comes first, then the frames in
// the 'movi' list, one '00dc' chunk each, then the 'idx1' index with every frame a key frame.
// Frames are stored either as the uncompressed 24-bit DIB rows they arrive in ("DIB ") or as
// one baseline JPEG picture each (Motion-JPEG, "MJPG"). The same files are read back, whole from
// memory or frame by frame from the disk for playing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/image.h"

enum class AviCodec { Dib, MotionJpeg };

// The four-character code of the codec ("DIB " or "MJPG") and its name for people.
uint32_t AviCodecFourCc(AviCodec codec);
const char* AviCodecName(AviCodec codec);

struct AviFormat {
  int width = 0, height = 0;  // 1..16384 each
  int framesPerSecond = 15;   // 1..120
  AviCodec codec = AviCodec::MotionJpeg;
  int jpegQuality = 75;       // 1..100
};

class AviWriter {
 public:
  // Creates (or empties) the file at the disk path and writes a provisional header. Null with
  // the status when the format is out of range or the file cannot be written.
  static std::unique_ptr<AviWriter> Create(const std::string& diskPath, const AviFormat& format,
                                           ImgStatus* status = nullptr);
  ~AviWriter();  // closes the file as it stands (an unfinished file has no index)

  // Appends a frame given as a DIB's bits: width x height pixels, rows bottom-up, blue, green,
  // red, each row padded to 4 bytes. False (and the writer refuses further frames) when the
  // bits are too few, the file would pass 2 GB or a write fails.
  bool WriteDibFrame(const uint8_t* bits, size_t size, ImgStatus* status = nullptr);
  // Writes the index and the final sizes and closes the file; true only when every byte of it
  // went to the disk. After false the file is incomplete.
  bool Finish(ImgStatus* status = nullptr);

  int framesWritten() const { return static_cast<int>(index_.size()); }
  const AviFormat& format() const { return format_; }

 private:
  AviWriter() = default;
  bool Put(const void* data, size_t size);
  bool WriteHeader();
  bool Fail(ImgStatus* status, ImgError code, const char* message);

  std::FILE* file_ = nullptr;
  AviFormat format_;
  struct Entry {
    uint32_t offset, size;
  };
  std::vector<Entry> index_;
  uint64_t moviBytes_ = 4;  // the 'movi' list type and the chunks after it
  uint32_t largestChunk_ = 0;
  bool failed_ = false;
  std::vector<uint8_t> scratch_;
};

// What our reader finds in an AVI file: the headers' main fields, the frame chunks in 'movi' and
// the index entries.
struct AviFileInfo {
  uint32_t microSecPerFrame = 0, totalFrames = 0, streams = 0, width = 0, height = 0, flags = 0;
  uint32_t streamType = 0, handler = 0, scale = 0, rate = 0, length = 0, suggestedBufferSize = 0;
  int16_t frameRect[4] = {};
  uint32_t compression = 0, bitCount = 0, sizeImage = 0;
  int32_t bitmapWidth = 0, bitmapHeight = 0;
  uint32_t headerListSize = 0;  // the size field of the 'hdrl' list
  uint32_t moviListOffset = 0;  // the file offset of the 'movi' list's type
  struct Chunk {
    uint32_t id, fileOffset, size;  // fileOffset of the chunk's data
  };
  std::vector<Chunk> frames;
  struct IndexEntry {
    uint32_t id, flags, offset, size;
  };
  std::vector<IndexEntry> index;
};
// Reads and checks every size and offset against the file's length; false with the reason when
// anything does not hold. Of several streams the first is described.
bool ReadAviFile(const std::vector<uint8_t>& bytes, AviFileInfo* info, std::string* error);
// A frame of the file as a picture (DIB frames by their rows, Motion-JPEG frames decoded).
bool DecodeAviFrame(const std::vector<uint8_t>& bytes, const AviFileInfo& info, size_t frame, RgbImage* out);

// The frames a second the stream header gives (rate / scale), else the main header's frame time;
// 15 when neither says anything sensible.
double AviFramesPerSecond(const AviFileInfo& info);
// Whether the video can be shown: a video stream of 24-bit uncompressed or Motion-JPEG frames of
// a sane size with at least one frame that is not empty; false with the reason for people.
bool CheckAviPlayable(const AviFileInfo& info, std::string* why);

namespace avidetail {
class AviBytes;
}

// A video opened for playing. Only the headers and the frame table are read when it opens; each
// frame is read from the disk when it is asked for, so a video of any length takes the memory of
// one frame.
class AviReader {
 public:
  // Null with the reason when the file cannot be opened, is not an AVI file that checks out, or
  // cannot be shown (CheckAviPlayable).
  static std::unique_ptr<AviReader> Open(const std::string& diskPath, std::string* error);
  ~AviReader();
  const AviFileInfo& info() const { return info_; }
  size_t frameCount() const { return info_.frames.size(); }
  double framesPerSecond() const { return AviFramesPerSecond(info_); }
  // Frame k (from 0) as a picture; an empty chunk repeats the frame before it. False with the
  // reason when the frame cannot be read or decoded.
  bool ReadFrame(size_t frame, RgbImage* out, std::string* error = nullptr);

 private:
  AviReader() = default;
  AviFileInfo info_;
  std::unique_ptr<avidetail::AviBytes> bytes_;
  std::vector<uint8_t> chunk_;
};
