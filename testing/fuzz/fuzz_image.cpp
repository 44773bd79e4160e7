// Fuzz target: the image readers. The first byte chooses the reader (or detection by content),
// the rest is the file.
#include "platform/image/image.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const ImgFormat kFormats[] = {ImgFormat::Unknown, ImgFormat::Bmp,  ImgFormat::Pcx,
                                       ImgFormat::Png,     ImgFormat::Jpeg, ImgFormat::Tiff,
                                       ImgFormat::Tga,     ImgFormat::Psd,  ImgFormat::Wbmp,
                                       ImgFormat::Wmf};
  ImgFormat format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
  std::unique_ptr<ImgSource> source = ImgSource::FromBytes(std::vector<uint8_t>(data + 1, data + size));
  RgbImage image;
  ImgStatus status;
  bool read = ImgRead(*source, format, &image, &status);
  // A picture read is whole; a refused one is empty.
  if (read ? image.empty() || image.pixels.size() != image.rowBytes() * size_t(image.height) : !image.empty())
    std::abort();
  if (format == ImgFormat::Tiff) {
    int pages = ImgTiffPageCount(*source);
    for (int page = 1; page < pages && page < 4; ++page) ImgReadTiff(*source, &image, &status, page);
  }
  return 0;
}
