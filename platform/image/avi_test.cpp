/*
 * Exercises the AVI writer and reader against each other, and against the ffmpeg programs where
 * they are installed. Helpers build flat-coloured DIB frames, pass them through Create,
 * WriteDibFrame and Finish, and hand back the path of the finished file, which the tests then read
 * whole or through AviReader. The header and player tests run once per codec from a table of
 * cases. Other tests force failures: a file size limit, wrong arguments, and bytes or fields
 * changed in a good file. Tests remove the files they write at their end, or as soon as the bytes
 * are in memory.
 */
#include "platform/image/avi.h"
#include "platform/image/testing/image_fixtures.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The process id keeps two test programs running at once from writing to the same file; inside one
// program the name alone tells files apart.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("avi_test_") + std::to_string(getpid()) + name)).string();
}

// Frame k of the test videos: one colour over the frame, a DIB's bottom-up BGR rows padded to 4.
constexpr uint8_t kColours[3][3] = {{200, 30, 40}, {20, 180, 60}, {50, 70, 220}};  // red, green, blue
// Rows are rounded up to a multiple of 4 bytes: 5 pixels take 15 bytes and occupy 16, while 8
// pixels fill their 24 exactly. The colours repeat after three frames, so frame 4 looks like frame
// 1.
std::vector<uint8_t> FrameBits(int w, int h, int k) {
  const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
  std::vector<uint8_t> bits(row * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = bits.data() + y * row + x * 3;
      p[0] = kColours[k % 3][2], p[1] = kColours[k % 3][1], p[2] = kColours[k % 3][0];
    }
  return bits;
}

// Returns the path even when creating failed, having recorded the failure, so callers go on to
// their own checks and remove the file themselves. The frame rate of 12 is what the header and
// ffprobe checks expect.
std::string WriteVideo(AviCodec codec, int w, int h, int frames, const char* name) {
  const std::string path = TempPath(name);
  AviFormat format;
  format.width = w, format.height = h, format.framesPerSecond = 12, format.codec = codec, format.jpegQuality = 90;
  auto writer = AviWriter::Create(path, format);
  EXPECT_NE(writer, nullptr);
  if (!writer) return path;
  for (int k = 0; k < frames; ++k) {
    const std::vector<uint8_t> bits = FrameBits(w, h, k);
    EXPECT_TRUE(writer->WriteDibFrame(bits.data(), bits.size()));
  }
  EXPECT_TRUE(writer->Finish());
  return path;
}

bool HasProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Collects what the command prints to its standard output until the pipe closes. Error output is
// missing unless the command redirects it, and a pipe that cannot be opened gives an empty string.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

struct CodecCase {
  AviCodec codec;
  uint32_t compression;
  const char* ffprobeName;
  int tolerance;  // per channel, against the colour written
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.ffprobeName; }
const CodecCase kCodecs[] = {
    {AviCodec::Dib, 0, "rawvideo", 0},
    {AviCodec::MotionJpeg, 0x47504A4D /* MJPG */, "mjpeg", 12},
};

class AviCodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(AviCodecTest, AThreeFrameVideoHasItsHeadersIndexAndColours) {
  const CodecCase& c = GetParam();
  const std::string path = WriteVideo(c.codec, 8, 6, 3, "three.avi");
  const std::vector<uint8_t> bytes = ReadAll(path);
  AviFileInfo info;
  std::string error;
  ASSERT_TRUE(ReadAviFile(bytes, &info, &error)) << error;
  // Whole microseconds: 1000000 / 12 is cut to 83333, so the exact rate has to come from rate /
  // scale below.
  EXPECT_EQ(info.microSecPerFrame, 1000000u / 12);
  EXPECT_EQ(info.totalFrames, 3u);
  EXPECT_EQ(info.streams, 1u);
  EXPECT_EQ(info.width, 8u);
  EXPECT_EQ(info.height, 6u);
  EXPECT_EQ(info.flags & 0x10, 0x10u) << "the file has an index";
  EXPECT_EQ(info.streamType, 0x73646976u) << "vids";
  EXPECT_EQ(info.handler, AviCodecFourCc(c.codec));
  EXPECT_EQ(info.scale, 1u);
  EXPECT_EQ(info.rate, 12u);
  EXPECT_EQ(info.length, 3u);
  EXPECT_EQ(info.frameRect[2], 8);
  EXPECT_EQ(info.frameRect[3], 6);
  EXPECT_EQ(info.compression, c.compression);
  EXPECT_EQ(info.bitCount, 24u);
  // 192 is the list type (4), 'avih' (8 + 56), the 'strl' list header (12), 'strh' (8 + 56) and
  // 'strf' (8 + 40).
  EXPECT_EQ(info.headerListSize, 192u);
  // 12 bytes of RIFF header, 8 of list header and the 192 above make 212; another 8 for the 'movi'
  // list header reach its type at 220.
  EXPECT_EQ(info.moviListOffset, 220u);
  ASSERT_EQ(info.frames.size(), 3u);
  ASSERT_EQ(info.index.size(), 3u);
  uint32_t largest = 0;
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(info.index[k].flags, 0x10u) << "every frame is a key frame";
    EXPECT_EQ(info.index[k].size, info.frames[k].size);
    // Index offsets count from the 'movi' type and point at a chunk's 8-byte header, while
    // fileOffset points at its data. For the first frame that is 220 + 4 + 8 = 232.
    EXPECT_EQ(info.moviListOffset + info.index[k].offset + 8, info.frames[k].fileOffset);
    largest = std::max(largest, info.frames[k].size);
    if (c.codec == AviCodec::Dib) {
      EXPECT_EQ(info.frames[k].size, 24u * 6) << "rows of 8 pixels are 24 bytes";
    }
  }
  EXPECT_EQ(info.index[0].offset, 4u) << "the first chunk right after the list type";
  EXPECT_EQ(info.suggestedBufferSize, largest);
  for (size_t k = 0; k < 3; ++k) {
    RgbImage frame;
    ASSERT_TRUE(DecodeAviFrame(bytes, info, k, &frame));
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(frame.row(3)[4 * 3 + ch], kColours[k][ch], c.tolerance) << "frame " << k << " channel " << ch;
  }
  std::remove(path.c_str());
}

TEST_P(AviCodecTest, AnOrdinaryPlayerReadsEveryFrame) {
  const CodecCase& c = GetParam();
  if (!HasProgram("ffprobe") || !HasProgram("ffmpeg")) GTEST_SKIP() << "ffprobe and ffmpeg (package ffmpeg) are not installed";
  const std::string path = WriteVideo(c.codec, 64, 48, 10, "player.avi");
  const std::string probe =
      Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
             "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 '" + path + "'");
  EXPECT_NE(probe.find(std::string("codec_name=") + c.ffprobeName), std::string::npos) << probe;
  EXPECT_NE(probe.find("width=64"), std::string::npos) << probe;
  EXPECT_NE(probe.find("height=48"), std::string::npos) << probe;
  EXPECT_NE(probe.find("r_frame_rate=12/1"), std::string::npos) << probe;
  EXPECT_NE(probe.find("nb_read_frames=10"), std::string::npos) << probe;
  // The order of the redirections matters: error output goes to the pipe first, then the picture
  // data to /dev/null. Swapped, both would be discarded.
  const std::string decoded = Output("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 - 2>&1 >/dev/null");
  EXPECT_EQ(decoded, "") << "ffmpeg decodes every frame without error";
  if (c.codec == AviCodec::Dib) {
    const std::string raw = Output("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 -");
    // rgb24 output has no row padding: a frame is 64 * 48 * 3 = 9216 bytes and ten are 92160. The
    // size is asserted first because the loop indexes straight into the string.
    ASSERT_EQ(raw.size(), size_t(64 * 48 * 3 * 10));
    for (int k = 0; k < 10; ++k)
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(uint8_t(raw[size_t(k) * 64 * 48 * 3 + (20 * 64 + 30) * 3 + ch]), kColours[k % 3][ch]) << k;
  }
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Codecs, AviCodecTest, ::testing::ValuesIn(kCodecs),
                         [](const auto& info) { return info.param.codec == AviCodec::Dib ? "Dib" : "MotionJpeg"; });

TEST(AviWriterTest, AFullDiskFailsTheFrameOrTheFinishAndNeverReportsSuccess) {
  const std::string path = TempPath("full.avi");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Passing the limit raises SIGXFSZ, which would end the test program by default; ignored, the
  // write just fails with an error.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // A frame here is 96 * 16 = 1536 bytes plus an 8-byte chunk header, so ten need 15440 bytes.
  // Lowering the soft limit alone allows it to be raised again afterwards.
  small.rlim_cur = 4096;  // room for the header and a frame or two, not for ten
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  AviFormat format;
  format.width = 32, format.height = 16, format.codec = AviCodec::Dib;
  auto writer = AviWriter::Create(path, format);
  bool allWritten = writer != nullptr;
  for (int k = 0; allWritten && k < 10; ++k) {
    const std::vector<uint8_t> bits = FrameBits(32, 16, k);
    allWritten = writer->WriteDibFrame(bits.data(), bits.size());
  }
  // Finish is called even after a failed frame. Buffered output may hide the full disk until the
  // file is flushed, so the failure can show up in a frame or as late as here.
  ImgStatus status;
  const bool finished = writer && writer->Finish(&status);
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(allWritten && finished) << "a write beyond the limit is a failure";
  if (writer) {
    EXPECT_FALSE(finished);
    EXPECT_FALSE(status.ok());
  }
  std::remove(path.c_str());
}

TEST(AviWriterTest, RefusesFramesOfTheWrongSizeAndFormatsOutOfRange) {
  const std::string path = TempPath("wrong.avi");
  AviFormat format;
  format.width = 0, format.height = 6;
  EXPECT_EQ(AviWriter::Create(path, format), nullptr);
  format.width = 8, format.framesPerSecond = 0;
  EXPECT_EQ(AviWriter::Create(path, format), nullptr);
  format.framesPerSecond = 15;
  auto writer = AviWriter::Create(path, format);
  ASSERT_NE(writer, nullptr);
  std::vector<uint8_t> few(10);
  EXPECT_FALSE(writer->WriteDibFrame(few.data(), few.size()));
  EXPECT_FALSE(writer->Finish()) << "after a failed frame the video is not complete";
  EXPECT_EQ(writer->framesWritten(), 0);
  std::remove(path.c_str());
}

TEST(AviReaderTest, DamagedFilesAreRefusedWithTheirReason) {
  const std::string path = WriteVideo(AviCodec::Dib, 8, 6, 2, "damaged.avi");
  const std::vector<uint8_t> good = ReadAll(path);
  std::remove(path.c_str());
  struct Damage {
    const char* what;
    size_t at;
    uint8_t value;
    size_t keep;  // bytes kept (0: all)
  };
  // Byte 7 is the top byte of the little-endian RIFF size, so 0x7F claims about 2 GB. The cut at
  // 300 falls within the first frame's data (232 to 375). The last row alters the second byte of
  // the last index entry's offset, turning 156 (0x009C) into 16540 (0x409C).
  const Damage kDamages[] = {
      {"not RIFF", 0, 'X', 0},
      {"RIFF size past the end", 7, 0x7F, 0},
      {"cut short", 0, 'R', 300},
      {"index offset past its chunk", good.size() - 16 + 8 + 1, 0x40, 0},
  };
  for (const Damage& d : kDamages) {
    std::vector<uint8_t> bytes = good;
    bytes[d.at] = d.value;
    if (d.keep) bytes.resize(d.keep);
    AviFileInfo info;
    std::string error;
    EXPECT_FALSE(ReadAviFile(bytes, &info, &error)) << d.what;
    EXPECT_FALSE(error.empty()) << d.what;
  }
}

// The player's reader: the fixture videos of each kind the suite writes, opened from the disk and
// read frame by frame, give the frames ffmpeg decodes from the same files.
TEST(AviReaderTest, ReadsEachFixtureVideoFrameByFrameAsFfmpegDecodesIt) {
  for (const imgtest::VideoFixture& video : imgtest::kVideoFixtures) {
    SCOPED_TRACE(video.file);
    std::string error;
    auto reader = AviReader::Open(imgtest::FixturePath(video.file), &error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->frameCount(), size_t(video.frames));
    EXPECT_DOUBLE_EQ(reader->framesPerSecond(), video.framesPerSecond);
    // Backwards, so that no frame is right only because the one before it was read.
    for (int k = video.frames - 1; k >= 0; --k) {
      RgbImage frame;
      ASSERT_TRUE(reader->ReadFrame(size_t(k), &frame, &error)) << error;
      EXPECT_EQ(imgtest::DifferenceFromFfmpegFrame(video, k, frame), "") << "frame " << k;
    }
    // A frame of one video is not another's: the check itself tells frames apart.
    RgbImage first;
    ASSERT_TRUE(reader->ReadFrame(0, &first));
    EXPECT_NE(imgtest::DifferenceFromFfmpegFrame(video, 1, first), "");
    EXPECT_FALSE(reader->ReadFrame(size_t(video.frames), &first, &error));
  }
}

// What cannot be played is refused when it opens, with a reason a person can read; an empty
// frame chunk (a writer's dropped frame) repeats the frame before it.
TEST(AviReaderTest, RefusesWhatCannotBePlayedAndRepeatsTheFrameBeforeAnEmptyOne) {
  const std::vector<uint8_t> good = imgtest::FixtureFile("video_dib_30x20.avi");
  ASSERT_FALSE(good.empty());
  AviFileInfo info;
  std::string error;
  ASSERT_TRUE(ReadAviFile(good, &info, &error)) << error;
  const std::string folder = imgtest::TempFolder();
  auto write = [&](const std::vector<uint8_t>& bytes) {
    const std::string path = folder + "/video.avi";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  };
  // Takes the bytes by value and returns the changed copy, so good stays intact for the next case.
  // The value is stored low byte first.
  auto patch32 = [](std::vector<uint8_t> bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
    return bytes;
  };
  // 'strf' follows 'strh' (8 + 56 bytes) in the stream list, which starts 12 bytes into 'hdrl'.
  const size_t strf = 12 + 12 + 8 + 56 + 12 + 8 + 56 + 8;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"no file at all", {}, "No such file"},
      {"a picture, not a video", std::vector<uint8_t>(good.begin(), good.begin() + 11), "not a RIFF AVI file"},
      {"frames of another codec", patch32(good, strf + 16, 0x64697663 /* cvid */), "\"cvid\""},
      {"16-bit frames", patch32(good, strf + 12, 0x00100001), "16-bit"},
      {"a picture too large", patch32(good, strf + 4, 100000), "size is out of range"},
  };
  for (const Case& c : cases) {
    const std::string path = c.bytes.empty() ? folder + "/missing.avi" : write(c.bytes);
    EXPECT_EQ(AviReader::Open(path, &error), nullptr) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // The second frame's chunk emptied: its size 0 in 'movi' and in the index.
  std::vector<uint8_t> dropped = good;
  const AviFileInfo::Chunk second = info.frames[1];
  // Patched before the erase, while the offset still holds; the size field is the 4 bytes before
  // the chunk's data.
  dropped = patch32(dropped, second.fileOffset - 4, 0);
  const uint32_t pad = second.size + (second.size & 1);
  dropped.erase(dropped.begin() + second.fileOffset, dropped.begin() + second.fileOffset + pad);
  // The index closes the file: an 8-byte chunk header and 16 bytes per entry, counted back from
  // the new end.
  const size_t idx1 = dropped.size() - 8 - 16 * info.index.size();
  dropped = patch32(dropped, idx1 + 8 + 16 + 12, 0);
  // Entries after the emptied chunk point at data that has moved towards the start by pad bytes.
  for (size_t k = 2; k < info.index.size(); ++k)
    dropped = patch32(dropped, idx1 + 8 + 16 * k + 8, info.index[k].offset - pad);
  // The RIFF size leaves out its own 8-byte header; the 'movi' size below runs from the list type
  // to the index.
  dropped = patch32(dropped, 4, uint32_t(dropped.size() - 8));
  dropped = patch32(dropped, info.moviListOffset - 4, uint32_t(idx1 - info.moviListOffset));
  auto reader = AviReader::Open(write(dropped), &error);
  ASSERT_NE(reader, nullptr) << error;
  RgbImage repeated;
  ASSERT_TRUE(reader->ReadFrame(1, &repeated, &error)) << error;
  EXPECT_EQ(imgtest::DifferenceFromFfmpegFrame(imgtest::kVideoFixtures[0], 0, repeated), "");
  RgbImage third;
  ASSERT_TRUE(reader->ReadFrame(2, &third, &error)) << error;
  EXPECT_EQ(imgtest::DifferenceFromFfmpegFrame(imgtest::kVideoFixtures[0], 2, third), "");
  std::filesystem::remove_all(folder);
}

}  // namespace
