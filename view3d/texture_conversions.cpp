/*
 * Turns RGB texture pixels into RGBA and edits RGBA pixels in memory. The conversion fills a new
 * buffer, while the other functions change colour or alpha in place. The fixed-size and square
 * variants only pass their dimensions on. Rows are taken as tightly packed, and a null buffer or a
 * size below 1 leaves nothing to do.
 */
#include "view3d/texture_conversions.h"

#include <cstdlib>
#include <cstring>

#include "core/appearance/shared_attributes.h"

namespace {

constexpr int32_t kSide256 = 256;

// Truncates rather than rounds: 0.5 gives 127.5 and so 127. Opacity must lie in 0 to 1 to fit the
// byte.
uint8_t AlphaByte(float opacity) { return uint8_t(int(opacity * 255.0f)); }

// The number of texels, or 0 when the size is no image.
size_t TexelCount(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return 0;
  return size_t(width) * size_t(height);
}

}  // namespace

// The result is malloc'ed and the caller's to free; null input, an empty size or a failed
// allocation returns null.
uint8_t* ConvertRgbToRgba(const uint8_t* rgb, float opacity, int32_t width, int32_t height) {
  const size_t texels = TexelCount(width, height);
  if (!rgb || !texels) return nullptr;
  auto* rgba = static_cast<uint8_t*>(std::malloc(texels * 4));
  if (!rgba) return nullptr;
  const uint8_t alpha = AlphaByte(opacity);
  for (size_t k = 0; k < texels; ++k) {
    std::memcpy(rgba + k * 4, rgb + k * 3, 3);
    rgba[k * 4 + 3] = alpha;
  }
  return rgba;
}

uint8_t* AddAlphaToRgbTexture256(const uint8_t* rgb, float opacity) {
  return ConvertRgbToRgba(rgb, opacity, kSide256, kSide256);
}

uint8_t* ConvertRgbToRgbaSquare(const uint8_t* rgb, float opacity, int32_t n) {
  return ConvertRgbToRgba(rgb, opacity, n, n);
}

void SetBlackTexelAlpha(uint8_t* rgba, float opacity, int32_t width, int32_t height) {
  const size_t texels = TexelCount(width, height);
  if (!rgba) return;
  const uint8_t alpha = AlphaByte(opacity);
  for (size_t k = 0; k < texels; ++k) {
    uint8_t* t = rgba + k * 4;
    if (t[0] == 0 && t[1] == 0 && t[2] == 0) t[3] = alpha;
  }
}

void SetBlackTexelAlpha256(uint8_t* rgba, float opacity) { SetBlackTexelAlpha(rgba, opacity, kSide256, kSide256); }

void TintOpaqueTexels(uint8_t* rgba, const RGB16* colour, int32_t width, int32_t height) {
  const size_t texels = TexelCount(width, height);
  if (!rgba || !colour) return;
  const uint8_t tint[3] = {uint8_t(colour->red & 0xFF), uint8_t(colour->green & 0xFF), uint8_t(colour->blue & 0xFF)};
  for (size_t k = 0; k < texels; ++k) {
    uint8_t* t = rgba + k * 4;
    // Exact black alone keeps its colour; alpha is untouched either way.
    if (t[0] != 0 || t[1] != 0 || t[2] != 0) std::memcpy(t, tint, 3);
  }
}

void TintOpaqueTexels256(uint8_t* rgba, const RGB16* colour) { TintOpaqueTexels(rgba, colour, kSide256, kSide256); }

void SetAlphaFromLuminance(uint8_t* rgba, int32_t n) {
  const size_t texels = TexelCount(n, n);
  if (!rgba) return;
  for (size_t k = 0; k < texels; ++k) {
    uint8_t* t = rgba + k * 4;
    const int luminance = int(0.30 * t[0] + 0.59 * t[1] + 0.11 * t[2] + 0.5);
    // Ramps over the brightest quarter: 191 gives -1 and so 0, 192 gives 3, 255 gives 255.
    const int alpha = 4 * luminance - 765;
    t[3] = alpha > 0 ? uint8_t(alpha) : 0;
  }
}

void ClearImageBorder(uint8_t* rgba, int32_t width, int32_t height) {
  // Past this check width is at least 1, so row - 4 below cannot wrap under zero.
  if (!rgba || !TexelCount(width, height)) return;
  const size_t row = size_t(width) * 4;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* line = rgba + size_t(y) * row;
    if (y == 0 || y == height - 1) {
      std::memset(line, 0, row);
    } else {
      std::memset(line, 0, 4);
      std::memset(line + row - 4, 0, 4);
    }
  }
}
