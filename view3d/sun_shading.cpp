/*
 * Darkens a colour value by how squarely a face meets a fixed light direction, converts 16-bit
 * colours between RGB and HSV, and blurs packed images in place. UpdateSunDirection has to run
 * before ShadeFaceColor, which reads the light vector from the shared SunShading: while that is
 * all zero, the cosine is 0 and the shade is as dark as it can get.
 */
#include "view3d/sun_shading.h"

#include <algorithm>
#include <cmath>

#include "core/records/design.h"
#include "platform/base/msgbox.h"

SunShadingState SunShading = {};

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr float kShadingAngles[3] = {90.0f, 150.0f, 0.0f};
constexpr double kHueStepsPerDegree = 182.04166666666666;
constexpr double kDegreesPerHueStep = 0.005493247882810712;

// Takes 0 to 1 and rounds to nearest; 1 gives 65535.5, which truncates to 65535 and still fits.
uint16_t Channel(double fraction) { return static_cast<uint16_t>(fraction * 65535.0 + 0.5); }
}  // namespace

void UpdateSunDirection() {
  for (int i = 0; i < 3; ++i) {
    SunShading.angles[i] = kShadingAngles[i];
    SunShading.light[i] = std::cos(static_cast<float>(kShadingAngles[i] * kRadiansPerDegree));
  }
}

bool AbsoluteLightCosine(float nx, float ny, float nz, const float light[3], float* cosine) {
  if (!light || !cosine) return false;
  const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // Written as a negation so that a NaN length is turned away too.
  if (!(length > 0.0f)) return false;
  const float n[3] = {nx / length, ny / length, nz / length};
  float d = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // The light vector is about 1.32 long, so the sum can exceed 1; ShadeFaceColor caps its result
    // for that reason.
    const float product = n[i] * light[i];
    d += product;
  }
  *cosine = d < 0.0f ? -d : d;
  return true;
}

void ShadeFaceColor(float nx, float ny, float nz, int32_t* value, uint8_t noFloor) {
  if (!value) return;
  const DesignSettings* settings = ActiveSettings();
  if (!settings) return;
  float d = 0.0f;
  if (!AbsoluteLightCosine(nx, ny, nz, SunShading.light, &d)) return;
  const int32_t c = *value;
  int32_t shaded = static_cast<int32_t>(c * d + 0.5);
  if (!noFloor) {
    const int32_t floor = static_cast<int32_t>(c * 0.6 + 0.5);
    shaded = std::max(shaded, floor);
    const double b = settings->AmbientBrightness;
    const double s = (b - 0.5) / 2.0;
    // The factor is b itself from brightness 1.3 up and b / 2 below 0.9. At 1.12, s is 0.31 and
    // the factor 1.12 x 0.775 = 0.868, so a floor of 36000 ends near 31248.
    const double factor = s >= 0.4 ? b : b * std::max(0.5, s / 0.4);
    shaded = static_cast<int32_t>(shaded * factor);
  }
  *value = std::min(c, shaded);
}

void ConvertRgbToHsv(const Colour16* rgb, HsvColour* hsv) {
  if (!rgb || !hsv) return;
  const double r = rgb->red, g = rgb->green, b = rgb->blue;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double delta = max - min;
  hsv->value = static_cast<uint16_t>(max);
  hsv->saturation = max == 0.0 ? 0 : static_cast<uint16_t>(delta / max * 65535.0 + 0.5);
  // Even a delta of 1 in 65535 rounds to saturation 1, so this catches exactly delta 0 and guards
  // the divisions below.
  if (hsv->saturation == 0) {
    hsv->hue = kGreyHue;
    return;
  }
  const double rc = (max - r) / delta, gc = (max - g) / delta, bc = (max - b) / delta;
  double h;
  if (r == max)
    h = bc - gc;
  else if (g == max)
    h = 2.0 + rc - bc;
  else
    h = 4.0 + gc - rc;
  h *= 60.0;
  // Negative when red is largest and blue exceeds green: magenta gives -60, which becomes 300
  // degrees.
  if (h < 0.0) h += 360.0;
  hsv->hue = static_cast<uint16_t>(h * kHueStepsPerDegree + 0.5);
}

void ConvertHsvToRgb(const HsvColour* hsv, Colour16* rgb) {
  if (!hsv || !rgb) return;
  const uint16_t value = hsv->value;
  // Grey is told by saturation, not by kGreyHue, because a hue just short of 360 degrees can also
  // round to 65535.
  if (hsv->saturation == 0) {
    rgb->red = rgb->green = rgb->blue = value;
    return;
  }
  int32_t degrees = static_cast<int32_t>(hsv->hue * kDegreesPerHueStep + 0.5);
  // Left at 360, the sector would be 6 with f 0, and the default case would turn pure red into
  // magenta.
  if (degrees == 360) degrees = 0;
  const double h = degrees / 60.0;
  const int32_t sector = static_cast<int32_t>(h);
  const double f = h - sector;
  const double s = hsv->saturation / 65535.0, v = value / 65535.0;
  // p is the smallest channel, q falls and t rises across a sector. At 90 degrees and full
  // saturation, sector 1 with f 0.5 gives (32768, 65535, 0).
  const uint16_t p = Channel(v * (1.0 - s));
  const uint16_t q = Channel(v * (1.0 - s * f));
  const uint16_t t = Channel(v * (1.0 - s * (1.0 - f)));
  switch (sector) {
    case 0: *rgb = {value, t, p}; break;
    case 1: *rgb = {q, value, p}; break;
    case 2: *rgb = {p, value, t}; break;
    case 3: *rgb = {p, q, value}; break;
    case 4: *rgb = {t, p, value}; break;
    default: *rgb = {value, p, q}; break;
  }
}

void ConvertColorToGrey(const Colour16* in, Colour16* out) {
  if (!in || !out) return;
  const auto grey = static_cast<uint16_t>(0.30 * in->red + 0.59 * in->green + 0.11 * in->blue);
  *out = {grey, grey, grey};
}

float DaylightBrightnessFactor(const DesignSettings* settings) {
  const float e = (settings->AmbientBrightness - 0.5f) / 2.0f;
  // Both branches give 0.75 at brightness 1.0, so the level does not jump there.
  return e > 0.25f ? e + (1.0f - e) / 1.5f : 3.0f * e;
}

namespace {

constexpr double kNinth = 0.11111111;  // a little under a ninth: an even field loses one

// The smoothed value of the 3 x 3 sums; `at(x, y, c)` reads channel c of the pixel at (x, y).
template <typename Read, typename Write>
void SmoothInPlace(int width, int height, Read at, Write put) {
  for (int y = 1; y < height - 1; ++y)
    for (int x = 1; x < width - 1; ++x) {
      int result[3];
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) sum += at(x + dx, y + dy, c);
        result[c] = static_cast<int>(static_cast<double>(sum) * kNinth);
      }
      put(x, y, result);
    }
}

}  // namespace

void SmoothImageBox(uint8_t** rows, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  MessageBeep(0);
  // The box gives only the size; rows is read from index 0, not from top and left.
  SmoothPackedRows(rows, right - left, bottom - top);
}

void SmoothPackedRows(uint8_t** rows, int32_t width, int32_t height) {
  if (!rows || width < 3 || height < 3) return;
  SmoothInPlace(
      width, height, [rows](int x, int y, int c) { return int(rows[y][3 * x + c]); },
      [rows](int x, int y, const int* v) {
        for (int c = 0; c < 3; ++c) rows[y][3 * x + c] = static_cast<uint8_t>(v[c]);
      });
}
