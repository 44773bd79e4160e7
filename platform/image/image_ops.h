// Operations on 24-bit RGB images: resizing, rotating, filling, flipping and channel order.
#pragma once

#include "platform/image/image.h"

struct ImgColor {
  uint8_t r = 0, g = 0, b = 0;
};

enum class ImgResample {
  Nearest,   // each target pixel takes the source pixel under its centre
  Bilinear,  // each target pixel mixes the four source pixels around its centre
};

// Scales src to width x height into *out (which may not be src). False with BadArgument for
// an empty source or a size outside 1..kImgMaxDimension; TooLarge beyond the pixel limit.
bool ImgResize(const RgbImage& src, int width, int height, ImgResample mode, RgbImage* out,
               ImgStatus* status = nullptr);

// Turns the picture clockwise by quarterTurns x 90 degrees (any integer; negative turns
// counter-clockwise). A quarter or three-quarter turn swaps width and height.
bool ImgRotateQuarter(const RgbImage& src, int quarterTurns, RgbImage* out,
                      ImgStatus* status = nullptr);

// Turns the picture clockwise by `degrees` about its centre into a canvas just large enough to
// hold the turned picture; corners not covered are `fill`. Nearest-pixel sampling; exact
// multiples of 90 degrees give the same result as ImgRotateQuarter.
bool ImgRotate(const RgbImage& src, double degrees, ImgColor fill, RgbImage* out,
               ImgStatus* status = nullptr);

// Fills the rectangle [left, right) x [top, bottom), clipped to the image.
void ImgFillRect(RgbImage* image, int left, int top, int right, int bottom, ImgColor color);

void ImgFlipVertical(RgbImage* image);
void ImgFlipHorizontal(RgbImage* image);

// Swaps the first and third byte of every pixel: RGB to BGR and back.
void ImgSwapRedBlue(uint8_t* pixels, size_t pixelCount);
inline void ImgSwapRedBlue(RgbImage* image) {
  ImgSwapRedBlue(image->pixels.data(), image->pixels.size() / 3);
}
