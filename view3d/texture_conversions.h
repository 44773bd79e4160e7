// Pixel routines for texture uploads: RGB images (three bytes a texel, rows without padding) to
// RGBA copies with a uniform opacity, black texels made transparent, alpha from brightness for
// light flares, and the one-texel border cleared before rescaling. The alpha byte made from an
// opacity (0 to 1) is the integer part of opacity x 255. The new images are malloc'ed and owned
// by the caller; every routine does nothing (or gives null) for a null image.
#pragma once

#include <cstdint>

struct RGB16;

// A 256 x 256 RGB image to RGBA.
uint8_t* AddAlphaToRgbTexture256(const uint8_t* rgb, float opacity);
// An n x n RGB image to RGBA.
uint8_t* ConvertRgbToRgbaSquare(const uint8_t* rgb, float opacity, int32_t n);
// A width x height RGB image to RGBA; null also for a size below 1.
uint8_t* ConvertRgbToRgba(const uint8_t* rgb, float opacity, int32_t width, int32_t height);
// Texels whose three colour bytes are all 0 get the opacity's alpha; the others stay.
void SetBlackTexelAlpha256(uint8_t* rgba, float opacity);
void SetBlackTexelAlpha(uint8_t* rgba, float opacity, int32_t width, int32_t height);
// Texels with any colour byte above 0 take the low byte of each of the colour's channels as their
// red, green and blue (a shadow's silhouette: the colour (0, 0, 0) turns a keyed picture black);
// alpha bytes and pure black texels stay. Nothing happens without an image or a colour.
void TintOpaqueTexels(uint8_t* rgba, const RGB16* colour, int32_t width, int32_t height);
void TintOpaqueTexels256(uint8_t* rgba, const RGB16* colour);
// Alpha from brightness over an n x n image: L = (int)(0.30 r + 0.59 g + 0.11 b + 0.5), alpha =
// 4 L - 765 when positive, else 0, so that only the brightest texels stay visible.
void SetAlphaFromLuminance(uint8_t* rgba, int32_t n);
// Zeroes (all four bytes) the first and last rows and the first and last texel of every other row.
void ClearImageBorder(uint8_t* rgba, int32_t width, int32_t height);
