/*
 * Exercises the image converter on real files: each test writes encoded pictures into a scratch
 * folder, converts them, then checks the return value, the global LastImageConversion and the
 * bytes on disk. The fixture creates and removes that folder and resets the global, because each
 * conversion is judged by what it leaves there. Sources and targets are chosen by file name, so
 * several cases pair a name with bytes of another format to show which of the two decides. Written
 * pictures are read back by the program's own decoder and, where Pillow is present, by that as
 * well. The later tests cover what must not change on disk when a conversion is refused.
 */
#include "files/image_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/image/testing/image_fixtures.h"

namespace {

namespace fs = std::filesystem;

class ImageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    // Tests within one process share the name, which is why the folder is emptied before it is
    // made.
    folder_ = fs::temp_directory_path() / ("casarix_image_files_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // This state is global and would otherwise carry over from the test before.
    LastImageConversion = ImageFileState{};
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = folder_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is handed out.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // A file that cannot be opened gives an empty vector, not an error, so callers compare with
  // known content or check the size.
  static std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<uint8_t> Encoded(ImgFormat format, const RgbImage& picture) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ImgEncode(format, picture, &bytes));
    return bytes;
  }
  // A wireless bitmap of type 0: every pixel set (white).
  static std::vector<uint8_t> Wbmp(int width, int height) {
    // Width and height go out as one byte each, which holds only below 128: from there the
    // format's high bit announces a further byte. Rows are padded to whole bytes, so 7 by 5 gives
    // 4 + 5 * 1 = 9 bytes.
    std::vector<uint8_t> bytes = {0, 0, uint8_t(width), uint8_t(height)};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < (width + 7) / 8; ++x) bytes.push_back(0xFF);
    return bytes;
  }
  // An enhanced metafile that draws nothing: a 100 mm frame and its last record.
  static std::vector<uint8_t> BlankEmf() {
    std::vector<uint8_t> v;
    // Appends a value with its lowest byte first: 88 becomes 58 00 00 00 in hex.
    auto put = [&](uint32_t x) {
      for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
    };
    // The sizes inside must agree with the list. The first 22 values are the header record of 88
    // bytes, the last 5 the closing record of 20, together the 108 bytes the header states. Adding
    // a value means changing these too.
    for (uint32_t x : {1u, 88u, 0u, 0u, 999u, 999u, 0u, 0u, 10000u, 10000u, 0x464D4520u, 0x10000u, 108u, 2u, 1u, 0u,
                       0u, 0u, 1000u, 1000u, 100u, 100u, 14u, 20u, 0u, 16u, 20u})
      put(x);
    return v;
  }
  fs::path folder_;
};

TEST_F(ImageFilesTest, EachSourceFormatIsReadByItsExtension) {
  const RgbImage picture = imgtest::Pattern(7, 5);
  // Smaller than the first picture on purpose: in the three-page TIFF the expected 7 by 5 shows
  // that the first page was taken.
  RgbImage second = imgtest::Gradient(3, 2);
  // A tolerance of 0 or more is the largest channel difference allowed, and -1 asks only that the
  // first pixel be white. `unsupported` separates a name the converter does not take (anim.gif
  // holds good PNG bytes) from a known name with unreadable content (broken.png).
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool converted, unsupported;
    int width, height, tolerance;
  } cases[] = {
      {"upper.JPG", Encoded(ImgFormat::Jpeg, picture), true, false, 7, 5, 40},
      {"lower.jpg", Encoded(ImgFormat::Jpeg, picture), true, false, 7, 5, 40},
      {"long.jpeg", Encoded(ImgFormat::Jpeg, picture), false, true, 0, 0, 0},
      {"plan.png", Encoded(ImgFormat::Png, picture), true, false, 7, 5, 0},
      {"plan.tga", Encoded(ImgFormat::Tga, picture), true, false, 7, 5, 0},
      {"pages.tif", imgtest::MakeTiff({picture, second, second}), true, false, 7, 5, 0},
      {"brick.qtx", Encoded(ImgFormat::Bmp, picture), true, false, 7, 5, 0},
      {"brick.BMP", Encoded(ImgFormat::Bmp, picture), true, false, 7, 5, 0},
      {"phone.wbmp", Wbmp(7, 5), true, false, 7, 5, -1},
      {"scan.pcx", imgtest::MakePcx24(picture), true, false, 7, 5, 0},
      {"layers.psd", imgtest::MakePsd(picture, true, false), true, false, 7, 5, 0},
      {"drawing.wmf", Encoded(ImgFormat::Wmf, picture), true, false, 100, 100, 255},
      {"chart.EMF", BlankEmf(), true, false, 100, 100, 255},
      {"anim.gif", Encoded(ImgFormat::Png, picture), false, true, 0, 0, 0},
      {"a.pn", Encoded(ImgFormat::Png, picture), false, true, 0, 0, 0},
      {"broken.png", {0x89, 'P', 'N', 'G', 13, 10}, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Encoded has already reported an encoder that failed.
    if (c.bytes.empty()) continue;
    const std::string source = Write(c.name, c.bytes);
    const std::string bmp = Path(std::string(c.name) + ".out.bmp");
    EXPECT_EQ(ConvertImageToBmp(source.c_str(), bmp.c_str()), c.converted);
    EXPECT_EQ(LastImageConversion.unsupported, c.unsupported);
    EXPECT_EQ(LastImageConversion.width, c.width);
    EXPECT_EQ(LastImageConversion.height, c.height);
    EXPECT_EQ(fs::exists(bmp), c.converted);
    if (!c.converted) continue;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetBmpImageSize(bmp.c_str(), &w, &h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    RgbImage back;
    ASSERT_TRUE(ImgReadFile(bmp.c_str(), &back));
    // The metafiles come out 100 by 100 and cannot be compared with the 7 by 5 picture, so their
    // tolerance is not used.
    if (c.tolerance >= 0 && c.width == 7) EXPECT_LE(imgtest::MaxDifference(back, picture), c.tolerance);
    if (c.tolerance < 0) EXPECT_EQ(back.row(0)[0], 255) << "a set bit is white";
  }
  // Missing files read nothing.
  EXPECT_FALSE(ConvertImageToBmp(Path("none.png").c_str(), Path("none.bmp").c_str()));
  EXPECT_FALSE(LastImageConversion.unsupported);
  EXPECT_FALSE(ConvertImageToBmp(nullptr, Path("none.bmp").c_str()));
}

TEST_F(ImageFilesTest, EveryTargetIsWrittenInTheFormatItsNameAsksFor) {
  const RgbImage picture = imgtest::Gradient(9, 6);
  const std::string source = Write("source.png", Encoded(ImgFormat::Png, picture));
  struct Case {
    const char* target;
    ImgFormat format;
    int tolerance;
  } cases[] = {{"out.JPG", ImgFormat::Jpeg, 6}, {"out.png", ImgFormat::Png, 0}, {"out.tga", ImgFormat::Tga, 0},
               {"out.bmp", ImgFormat::Bmp, 0},  {"out.psd", ImgFormat::Psd, 0}, {"out.wmf", ImgFormat::Wmf, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ASSERT_TRUE(ConvertImageFile(source.c_str(), Path(c.target).c_str()));
    const std::vector<uint8_t> bytes = Bytes(Path(c.target));
    // The format is found from the content, so a file with the right name and the wrong encoding
    // fails here.
    EXPECT_EQ(ImgDetectFormat(bytes.data(), bytes.size()), c.format);
    if (c.format == ImgFormat::Wmf) continue;
    RgbImage back;
    ASSERT_TRUE(ImgReadFile(Path(c.target).c_str(), &back));
    EXPECT_LE(imgtest::MaxDifference(back, picture), c.tolerance);
  }
  // The JPEG is of quality 100: every entry of its quantisation tables is 1.
  const std::vector<uint8_t> jpeg = Bytes(Path("out.JPG"));
  int tables = 0;
  // Looks for the marker FF DB. In compressed JPEG data an FF byte is followed by a stuffed zero,
  // so picture data does not imitate it.
  for (size_t i = 0; i + 4 < jpeg.size(); ++i) {
    if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xDB) continue;
    // The length is big-endian and counts its own two bytes but not the marker: one table gives 2
    // + 65 = 67, two give 132.
    const size_t length = size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
    ASSERT_LE(i + 2 + length, jpeg.size());
    // A table is one byte of precision and number, then 64 entries. The step of 65 is right only
    // for 8-bit entries, hence the assertion on the high four bits before the entries are read.
    for (size_t at = i + 4; at + 65 <= i + 2 + length; at += 65, ++tables) {
      ASSERT_EQ(jpeg[at] >> 4, 0) << "8-bit entries";
      for (size_t k = 1; k <= 64; ++k) EXPECT_EQ(jpeg[at + k], 1);
    }
  }
  // Without this a scan that found no table would pass.
  EXPECT_GE(tables, 1);
  // The PNG is 8-bit RGB: bit depth and colour type of its header.
  const std::vector<uint8_t> png = Bytes(Path("out.png"));
  // Before the bit depth stand 8 bytes of signature, 4 of chunk length, 4 of chunk type and 8 of
  // width and height, which puts it at 24 and the colour type at 25.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
}

// Every target the converter writes, read by a decoder that is not ours (Debian's Pillow, which
// the test set-up installs): the same pixels, the JPEG within the tolerance of its quality.
TEST_F(ImageFilesTest, AnIndependentDecoderReadsEveryTarget) {
  const char* python = "/usr/bin/python3";
  if (std::system((std::string(python) + " -c 'import PIL' >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "Pillow (python3-pil) is not installed; ./setup.sh test installs it";
  const RgbImage picture = imgtest::Gradient(37, 23);
  const std::string source = Write("source.png", Encoded(ImgFormat::Png, picture));
  // The script writes each picture as width, height (4 bytes each, little-endian) and RGB rows.
  const std::string script = Path("dump.py");
  std::ofstream(script) << "import struct, sys\n"
                           "from PIL import Image\n"
                           "im = Image.open(sys.argv[1]).convert('RGB')\n"
                           "open(sys.argv[2], 'wb').write(struct.pack('<II', *im.size) + im.tobytes())\n";
  struct Case {
    const char* target;
    const char* pillowFormat;
    int tolerance;
  } cases[] = {{"out.JPG", "JPEG", 6}, {"out.png", "PNG", 0}, {"out.tga", "TGA", 0}, {"out.bmp", "BMP", 0},
               {"out.psd", "PSD", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ASSERT_TRUE(ConvertImageFile(source.c_str(), Path(c.target).c_str()));
    const std::string dump = Path(std::string(c.target) + ".rgb");
    const std::string command = std::string(python) + " '" + script + "' '" + Path(c.target) + "' '" + dump + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<uint8_t> bytes = Bytes(dump);
    ASSERT_GE(bytes.size(), 8u);
    // The top byte is widened first, since shifting it by 24 as an int could reach the sign bit.
    const uint32_t w = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    const uint32_t h = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24;
    ASSERT_EQ(int(w), picture.width);
    ASSERT_EQ(int(h), picture.height);
    // Keeps the loop below within the dump: 37 by 23 must give 8 + 2553 = 2561 bytes.
    ASSERT_EQ(bytes.size(), 8 + size_t(w) * h * 3);
    int worst = 0;
    for (size_t i = 0; i < size_t(w) * h * 3; ++i) worst = std::max(worst, std::abs(int(bytes[8 + i]) - int(picture.pixels[i])));
    EXPECT_LE(worst, c.tolerance);
    // Pillow names the format it found.
    const std::string format = Path(std::string(c.target) + ".format");
    ASSERT_EQ(std::system((std::string(python) + " -c \"import sys; from PIL import Image; open(sys.argv[2], 'w').write("
                           "Image.open(sys.argv[1]).format)\" '" + Path(c.target) + "' '" + format + "'")
                              .c_str()),
              0);
    const std::vector<uint8_t> name = Bytes(format);
    EXPECT_EQ(std::string(name.begin(), name.end()), c.pillowFormat);
  }
}

// An unreadable source or an unknown target writes nothing: the old target stays byte for byte.
TEST_F(ImageFilesTest, AFailedConversionLeavesTheOldTarget) {
  const std::vector<uint8_t> old = Encoded(ImgFormat::Bmp, imgtest::Pattern(4, 4));
  const std::string target = Write("tmpMat.bmp", old);
  const std::string good = Write("good.png", Encoded(ImgFormat::Png, imgtest::Pattern(5, 5)));
  const std::vector<uint8_t> whole = Bytes(good);
  // The signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves a file that still
  // looks like a PNG but ends inside its next chunk.
  const std::string truncated = Write("cut.png", std::vector<uint8_t>(whole.begin(), whole.begin() + 40));
  // The content is a good BMP, so only the name can be the reason for refusal.
  const std::string gif = Write("old.gif", old);
  for (const std::string& source : {truncated, Path("missing.jpg"), gif}) {
    EXPECT_FALSE(ConvertImageToBmp(source.c_str(), target.c_str())) << source;
    EXPECT_EQ(Bytes(target), old) << source;
  }
  EXPECT_FALSE(ConvertImageFile(good.c_str(), Write("picture.gif", old).c_str()));
  EXPECT_TRUE(LastImageConversion.unsupported);
  EXPECT_EQ(Bytes(Path("picture.gif")), old);
  EXPECT_FALSE(ConvertImageToBmp(good.c_str(), (folder_ / "no such folder" / "x.bmp").string().c_str()));
  // The -1 shows that a failed size query leaves the caller's width untouched.
  int32_t w = -1, h = -1;
  EXPECT_FALSE(GetBmpImageSize(good.c_str(), &w, &h));
  EXPECT_EQ(w, -1);
}

// A BMP made new is written only where nothing stands: a file there, or a link (to a file or to
// nowhere), is left as it was and not followed; the result says the name was taken.
TEST_F(ImageFilesTest, ANewBmpIsMadeOnlyWhereNothingStands) {
  const std::string good = Write("good.png", Encoded(ImgFormat::Png, imgtest::Pattern(5, 5)));
  const std::vector<uint8_t> kept = {'k', 'e', 'p', 't'};
  const std::string victim = Write("victim.txt", kept);
  Write("file.bmp", kept);
  fs::create_symlink(victim, folder_ / "link.bmp");
  fs::create_symlink(folder_ / "nowhere.txt", folder_ / "dangling.bmp");
  for (const char* name : {"file.bmp", "link.bmp", "dangling.bmp"}) {
    SCOPED_TRACE(name);
    // Each pass expects the same error code, so without clearing it one left by the pass before
    // would satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(ConvertImageToNewBmp(good.c_str(), Path(name).c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  }
  EXPECT_EQ(Bytes(victim), kept);
  EXPECT_EQ(Bytes(Path("file.bmp")), kept);
  // The dangling link itself remains; what is tested is its destination, which a write through the
  // link would have created.
  EXPECT_FALSE(fs::exists(folder_ / "nowhere.txt")) << "no file made where the link points";
  ASSERT_TRUE(ConvertImageToNewBmp(good.c_str(), Path("new.bmp").c_str()));
  RgbImage back;
  ASSERT_TRUE(ReadImageFile(Path("new.bmp").c_str(), &back));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 5);
  // A source it cannot read makes no file.
  EXPECT_FALSE(ConvertImageToNewBmp(Path("missing.png").c_str(), Path("none.bmp").c_str()));
  EXPECT_FALSE(fs::exists(folder_ / "none.bmp"));
}

}  // namespace
