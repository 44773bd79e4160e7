// Test helper: a program folder of its own in which a test writes small pictures at the paths
// the texture uploads read, made the program folder for the length of the test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/testing/program_folder.h"
#include "platform/image/image.h"

// Writes a BMP picture of width x height at the disk path, making its folders, each texel
// coloured by colour(x, y) as 0xRRGGBB with y counted from the top.
inline void WriteTexturePicture(const std::filesystem::path& path, int width, int height,
                                const std::function<uint32_t(int, int)>& colour) {
  std::filesystem::create_directories(path.parent_path());
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t c = colour(x, y);
      uint8_t* p = image.row(y) + 3 * x;
      p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
    }
  std::vector<uint8_t> bytes;
  ImgEncodeBmp(image, &bytes);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class ScopedTextureFolder : public ScopedProgramFolder {
 public:
  // Writes a picture (as WriteTexturePicture) at the relative path ('\' separated) of the
  // folder. The program form of the picture's path.
  std::string WritePicture(const std::string& relative, int width, int height,
                           const std::function<uint32_t(int, int)>& colour) {
    std::string diskRelative = relative;
    for (char& c : diskRelative)
      if (c == '\\') c = '/';
    WriteTexturePicture(root_ / diskRelative, width, height, colour);
    return casarix::GetProgramFolder() + "\\" + relative;
  }
};

// A whole picture of one colour.
inline std::function<uint32_t(int, int)> Plain(uint32_t colour) {
  return [colour](int, int) { return colour; };
}
