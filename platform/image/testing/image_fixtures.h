// Pictures and file bytes built by the image tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace imgtest {

// A picture in which every pixel differs from its neighbours in every channel.
RgbImage Pattern(int width, int height);
// A smooth picture, for lossy round trips.
RgbImage Gradient(int width, int height);

// Largest difference of any channel of any pixel; 256 when the sizes differ.
int MaxDifference(const RgbImage& a, const RgbImage& b);

std::unique_ptr<ImgSource> Source(const std::vector<uint8_t>& bytes);

// The bytes of a fixture file under platform/image/testing/files/ (empty when it is missing).
std::vector<uint8_t> FixtureFile(const std::string& name);

// The path on disk of a fixture file under platform/image/testing/files/.
std::string FixturePath(const std::string& name);

// The fixture videos, written by the suite's AVI writer (files/README.md), and the frames ffmpeg
// decodes from them ("<name>.ffmpeg<k>.png", k from 1).
enum class VideoMatch {
  Exact,        // uncompressed frames: every byte
  Channels,     // Motion-JPEG with full colour: each channel within 3 (IDCT rounding)
  LumaAndMean,  // Motion-JPEG with halved colour: the decoders fill in the colour differently
                // (libjpeg's triangle filter, ffmpeg's scaler), so the full-resolution luma is
                // compared pixel by pixel (within 3) and each channel on average (within 8;
                // blue the most: it carries the most of the halved colour)
};
struct VideoFixture {
  const char* file;
  int width, height, frames;
  double framesPerSecond;
  VideoMatch match;
};
extern const VideoFixture kVideoFixtures[3];
// Empty when frame k (from 0) of the fixture is as ffmpeg decodes it, else what differs.
std::string DifferenceFromFfmpegFrame(const VideoFixture& video, int frame, const RgbImage& decoded);

// A fresh, empty folder for the test's files, removed by the caller when it wants.
std::string TempFolder();

// Little-endian appenders for hand-built files.
void Le16(std::vector<uint8_t>& v, unsigned x);
void Le32(std::vector<uint8_t>& v, uint32_t x);
void Be16(std::vector<uint8_t>& v, unsigned x);
void Be32(std::vector<uint8_t>& v, uint32_t x);

// The colour of palette entry i used by the hand-built palettised files.
void PaletteColour(int i, uint8_t rgb[3]);

// A BMP of the given depth holding a test picture, and the RGB the reader must produce.
// bits 1/4/8 use the palette (index = (x + 3y) mod colours); 16 is 5-5-5 with channels of 0 or
// 31; 24 and 32 hold Pattern(). A negative height in the file when topDown.
struct BmpCase {
  int bits;
  bool topDown;
};
std::vector<uint8_t> MakeBmp(int width, int height, BmpCase c, RgbImage* expected);

}  // namespace imgtest

namespace imgtest {

// Packs runs the way the RLE formats do; each returns the packed bytes.
// TGA: packets of up to 128 pixels of `bytes` bytes each.
std::vector<uint8_t> PackTga(const std::vector<uint8_t>& pixels, int bytes);
// PackBits (PSD): runs of 2..128 equal bytes as (1 - n, value), literals as (n - 1, bytes).
std::vector<uint8_t> PackBits(const uint8_t* data, size_t n);
// PCX: runs of up to 63 as (0xC0 | n, value); single bytes below 0xC0 as themselves.
std::vector<uint8_t> PackPcx(const uint8_t* data, size_t n);

// A TGA of `picture`: type 2 (24 or 32-bit), 10 (RLE 24-bit), 3 (grey, from the red channel),
// 1 or 9 (colour-mapped: the picture must use PaletteColour entries 0..255 only, as given by
// `indices`), origin at the top when top.
std::vector<uint8_t> MakeTga(const RgbImage& picture, int type, int depth, bool top,
                             const std::vector<uint8_t>* indices = nullptr);
// A PSD of `picture`: RGB with PackBits rows when rle, else raw; grey (red channel) when grey.
std::vector<uint8_t> MakePsd(const RgbImage& picture, bool rle, bool grey);
// A PCX: 24-bit (three planes) of `picture`, or 8-bit with PaletteColour from `indices`.
std::vector<uint8_t> MakePcx24(const RgbImage& picture);
std::vector<uint8_t> MakePcx8(int width, int height, const std::vector<uint8_t>& indices);
// An RLE PCX header of 128 bytes for 8-bit planes.
std::vector<uint8_t> PcxHeader(int width, int height, int planes, int bytesPerLine);
// The 256-colour table at the end of an 8-bit PCX (0x0C, then PaletteColour 0..255).
void AppendPcxPalette(std::vector<uint8_t>& v);
// A TIFF with one page per picture (RGB, 8 bits, LZW), written by libtiff.
std::vector<uint8_t> MakeTiff(const std::vector<RgbImage>& pages);
// A JPEG written by libjpeg at quality 100: components 1 (grey), 3 (RGB) or 4 (CMYK, which
// libjpeg marks as Adobe, stored inverted); `pixels` holds width x height x components bytes.
std::vector<uint8_t> MakeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int components,
                              bool progressive);
// A BMP with RLE8 data given as raw bytes after a 256-entry PaletteColour table.
std::vector<uint8_t> MakeRleBmp(int width, int height, int bits, const std::vector<uint8_t>& rle);

}  // namespace imgtest
