// A picture drawn into a device context the way the suite's small programs show one (a video's
// frame, a texture): whole, its shape kept, in the middle of a box. The picture is kept as the
// rows of a bottom-up 24-bit DIB, the form StretchDIBits draws from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/image/image.h"

struct FittedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> dibRows;  // blue, green, red; rows bottom-up, each padded to 4 bytes
  bool empty() const { return width <= 0 || height <= 0; }
};
FittedPicture ImgToFittedPicture(const RgbImage& image);

// Draws the picture stretched into the box with the stretch mode (COLORONCOLOR, HALFTONE),
// its shape kept, in the middle; nothing for an empty picture or box.
void ImgDrawFitted(HDC dc, const RECT& box, const FittedPicture& picture, int stretchMode);
