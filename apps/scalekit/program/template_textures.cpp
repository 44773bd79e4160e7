// Draws Scalekit's template pictures into a program folder: "Textures/TEMPLATE/T1.QTX" to
// "T200.QTX", each its label number in large digits on a plain pale ground with a frame, and the
// one info file "Template.QTI" they share. Every picture is made from its number alone, so two
// runs give the same bytes.
//
// Usage: scalekit_template_textures <program folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace {

constexpr int kSize = 128;

struct Canvas {
  RgbImage image;
  void Fill(int x0, int y0, int x1, int y1, const uint8_t* c) {
    for (int y = std::max(0, y0); y < std::min(kSize, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kSize, x1); ++x)
        for (int k = 0; k < 3; ++k) image.pixels[(size_t(y) * kSize + size_t(x)) * 3 + size_t(k)] = c[k];
  }
};

// The seven segments of each digit: a b c d e f g, clockwise from the top, g the middle.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Digit(Canvas& c, int digit, int x, int y, int w, int h, int t, const uint8_t* ink) {
  const int mid = y + h / 2;
  if (digit == 1) {  // one bar in the middle of its place, not at its right
    c.Fill(x + (w - t) / 2, y, x + (w + t) / 2, y + h, ink);
    return;
  }
  const uint8_t on = kSegments[digit];
  if (on & 0x01) c.Fill(x, y, x + w, y + t, ink);                       // a
  if (on & 0x02) c.Fill(x + w - t, y, x + w, mid + t / 2, ink);          // b
  if (on & 0x04) c.Fill(x + w - t, mid - t / 2, x + w, y + h, ink);      // c
  if (on & 0x08) c.Fill(x, y + h - t, x + w, y + h, ink);                // d
  if (on & 0x10) c.Fill(x, mid - t / 2, x + t, y + h, ink);              // e
  if (on & 0x20) c.Fill(x, y, x + t, mid + t / 2, ink);                  // f
  if (on & 0x40) c.Fill(x, mid - t / 2, x + w, mid + t / 2 + t % 2, ink); // g
}

std::vector<uint8_t> Picture(int number) {
  Canvas c;
  ImgAllocate(&c.image, kSize, kSize, nullptr);
  // A pale ground of its own for each number, so that neighbouring templates tell apart.
  const uint8_t grounds[6][3] = {{236, 228, 200}, {214, 232, 214}, {214, 226, 240},
                                 {240, 220, 214}, {230, 222, 240}, {236, 236, 236}};
  const uint8_t* ground = grounds[number % 6];
  const uint8_t ink[3] = {40, 40, 48}, frame[3] = {120, 120, 128};
  c.Fill(0, 0, kSize, kSize, ground);
  c.Fill(0, 0, kSize, 3, frame);
  c.Fill(0, kSize - 3, kSize, kSize, frame);
  c.Fill(0, 0, 3, kSize, frame);
  c.Fill(kSize - 3, 0, kSize, kSize, frame);
  const std::string text = std::to_string(number);
  const int n = static_cast<int>(text.size());
  const int w = n == 1 ? 40 : n == 2 ? 36 : 28, gap = 8, h = 64, t = 8;
  const int total = n * w + (n - 1) * gap;
  int x = (kSize - total) / 2;
  for (char ch : text) {
    Digit(c, ch - '0', x, (kSize - h) / 2, w, h, t, ink);
    x += w + gap;
  }
  std::vector<uint8_t> out;
  ImgEncode(ImgFormat::Bmp, c.image, &out);
  return out;
}

bool Write(const std::filesystem::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scalekit_template_textures <program folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Textures" / "TEMPLATE";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (int number = 1; number <= 200; ++number) {
    const std::vector<uint8_t> bytes = Picture(number);
    if (bytes.empty() || !Write(folder / ("T" + std::to_string(number) + ".QTX"), bytes.data(), bytes.size())) {
      std::fprintf(stderr, "scalekit_template_textures: cannot write picture %d in %s\n", number, folder.c_str());
      return 1;
    }
  }
  // One picture spans four feet each way: a wall shows its number every four feet.
  const std::string info = "[Description]\r\nName=Template Number\r\n[Size]\r\nWidth=48\r\nHeight=48\r\n";
  if (!Write(folder / "Template.QTI", info.data(), info.size())) {
    std::fprintf(stderr, "scalekit_template_textures: cannot write the info file in %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
