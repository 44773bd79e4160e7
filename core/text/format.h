// Lengths, angles and roof pitches as text, in a design's measurement system.
//
// English lengths are feet, inches and binary fractions of an inch (or decimal inches);
// metric lengths are metres, centimetres or millimetres; angles are decimal degrees; pitches
// are the rise per 12 (English) or per 10 (metric). Lengths are passed in inches. Every text
// is written into a caller buffer of at least kFormatBufferSize bytes. When the user's
// decimal separator is not ".", every "." of a finished text becomes ",".
//
// The routines with a settings argument read that design's format words; those without it
// read the active design's and do nothing (or give 0) without one.
#pragma once

#include <cstdint>

#include "core/records/design.h"

constexpr int kFormatBufferSize = 256;

// Imperial format word bits.
enum ImperialFormatBits : int16_t {
  kImperialWhole = 1,
  kImperialHalves = 2,
  kImperialQuarters = 4,
  kImperialEighths = 8,
  kImperialSixteenths = 16,
  kImperialFeetInches = 0x20,
  kImperialFractions = 0x40,
};
// Metric format word bits: metres, else centimetres, else millimetres.
enum MetricFormatBits : int16_t { kMetricMetres = 1, kMetricCentimetres = 2, kMetricMillimetres = 4 };

// The imperial word condensed to 0..17: 0 feet and whole inches, 1-4 feet, inches and halves
// to sixteenths, 5 whole inches, 6-9 inches and fractions, 10-13 feet and decimal inches,
// 14-17 decimal inches. 17 without settings.
int16_t ImperialFormatCodeOf(const DesignSettings* settings);
// 0 metres, 1 centimetres, 2 millimetres (also without settings).
int16_t MetricFormatCodeOf(const DesignSettings* settings);
// The denominator of the English precision: 1 (whole inches), 2, 4, 8 or 16.
int32_t InchPrecisionDenominator(int16_t imperialWord);

// The size of a value as the formatters count it: NaN counts as 0 and anything beyond
// kLargestFormattedValue as that value, so that whole parts always fit their integers.
constexpr double kLargestFormattedValue = 2.0e9;
double FormattableMagnitude(double value);

// True when the user's decimal separator is not "." (then texts show ",").
bool LocaleUsesDecimalComma();
// Replaces every "." by "," when the user's decimal separator is not ".".
void ApplyDecimalSeparator(char* text);

void FormatImperialLength(float inches, char* buffer, int16_t code);
void FormatMetricLength(float inches, char* buffer, int16_t code);
void FormatLengthFor(float inches, char* buffer, const DesignSettings* settings);
// A value with the angle format's decimals and the locale's decimal separator, no mark.
void FormatAngleFor(float value, char* buffer, const DesignSettings* settings);
// Decimal degrees with the angle format's decimals and the byte 0xBA appended.
void FormatAngleDegreesFor(float degrees, char* buffer, const DesignSettings* settings);
void FormatImperialPitch(float risePer12, char* buffer, int16_t code);
void FormatMetricPitch(float risePer12, char* buffer);
void FormatPitchFor(float risePer12, char* buffer, const DesignSettings* settings);
// "12.500" -> "12.5", "3.000" -> "3"; a text without "." stays.
void StripTrailingZeros(char* text);

void FormatLength(float inches, char* buffer);
void FormatAngleDegrees(float degrees, char* buffer);
void FormatAngle(float value, char* buffer);
void FormatPitch(float risePer12, char* buffer);
int16_t ImperialFormatCode();
int16_t MetricFormatCode();

// Rounds a fraction of an inch (0 <= f < 1) to steps of 1/denominator, halves up, and
// normalises: a full step count carries into *whole, even fractions are reduced (8/16 ->
// 1/2). A numerator of 0 is left with the given denominator.
void RoundInchFraction(double fraction, int32_t denominator, int32_t* whole, int32_t* numerator,
                       int32_t* outDenominator);
void RoundToHalves(double fraction, int32_t* whole, int32_t* numerator, int32_t* denominator);
void RoundToQuarters(double fraction, int32_t* whole, int32_t* numerator, int32_t* denominator);
void RoundToEighths(double fraction, int32_t* whole, int32_t* numerator, int32_t* denominator);
void RoundToSixteenths(double fraction, int32_t* whole, int32_t* numerator, int32_t* denominator);
void NormaliseFraction(int32_t* whole, int32_t* numerator, int32_t* denominator);
// n / d for d of 1, 2, 4, 8 or 16; 0 for any other denominator.
float FractionToDecimal(int32_t numerator, int32_t denominator);

// Rounds in place to the design's English precision; returns its argument.
float* RoundToInchPrecisionFor(float* inches, const DesignSettings* settings);
float* RoundToInchPrecision(float* inches);
// Brings a value below low or above high into the range, in whole precision steps (English)
// or to the bound itself (metric). Nothing when low >= high or high < 1.
void ClampLengthToRangeFor(float* length, float low, float high, const DesignSettings* settings);
void ClampLengthToRange(float* length, float low, float high);
// Roof angle in degrees to rise per 12 (0 outside 0..89.3125) and back (0 outside 0..1000).
float AngleToPitchFor(float degrees, const DesignSettings* settings);
float AngleToPitch(float degrees);
float PitchToDegrees(float risePer12);

// The [MeasurementEngine] defaults for new designs, read at start-up and written when the
// Measurement Units dialog is confirmed. Nothing before the preferences folder is known.
void ReadUnitSettings();
void WriteMeasurementEngineSettings();
