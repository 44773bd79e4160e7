// Sun shading of face colours and the 16-bit RGB and HSV conversions the 3D drawers and the
// plan's object colouring use. A face is shaded on the value channel of its colour in HSV form,
// so hue and saturation stay as they are.
#pragma once

#include <cstdint>

// 16-bit channels, 0 to 65535 (a colour byte b is b x 257).
struct Colour16 {
  uint16_t red, green, blue;
};
// Hue 0 to 65535 for 0 to 360 degrees, 65535 also meaning grey (no hue); saturation and value
// 0 to 65535.
struct HsvColour {
  uint16_t hue, saturation, value;
};

inline constexpr uint16_t kGreyHue = 65535;

// The fixed shading direction: three angles in degrees and the cosines that shading uses as its
// light vector (not normalised).
struct SunShadingState {
  float angles[3];
  float light[3];
};
extern SunShadingState SunShading;

// Sets the shading angles (90, 150, 0) and their cosines as the light vector.
void UpdateSunDirection();

// |cos| of the angle between the normal (any length) and the light vector, as the shading steps
// use it; false for a normal of length 0, which has no direction to shade by.
bool AbsoluteLightCosine(float nx, float ny, float nz, const float light[3], float* cosine);

// Darkens *value by the angle between the face normal and the light vector: never below 60%
// of it before the active design's ambient-brightness factor unless noFloor is set, and never
// above the value handed in. Without an active design with settings, or for a normal of length
// 0, the value is left as it is.
void ShadeFaceColor(float nx, float ny, float nz, int32_t* value, uint8_t noFloor);

// Both pointers required; otherwise nothing is written.
void ConvertRgbToHsv(const Colour16* rgb, HsvColour* hsv);
void ConvertHsvToRgb(const HsvColour* hsv, Colour16* rgb);
// 0.30 red + 0.59 green + 0.11 blue into all three channels.
void ConvertColorToGrey(const Colour16* in, Colour16* out);

// Smoothing filters: every pixel but the outermost rows and columns becomes the sum of its 3 x 3
// neighbourhood, channel by channel, times 0.11111111, truncated; rows are done from the top and
// each row from the left, each result written at once, so that the neighbours above and to the
// left that take part are already smoothed. Both sound the default beep first.
// `rows` holds the rows of a packed 3-bytes-a-pixel image (right - left) wide and (bottom - top)
// high.
void SmoothImageBox(uint8_t** rows, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The filter itself, without the beep (SmoothWindowPixels, in the 3D window's code, uses it too).
void SmoothPackedRows(uint8_t** rows, int32_t width, int32_t height);

struct DesignSettings;
// The grey level of daylight that plants and the ground follow: with b the settings' ambient
// brightness and e = (b - 0.5) / 2, e + (1 - e) / 1.5 when e > 0.25, else 3e (0.77 at the
// default 1.12).
float DaylightBrightnessFactor(const DesignSettings* settings);
