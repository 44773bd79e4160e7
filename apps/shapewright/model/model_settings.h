// The modeller's per-design settings: a 2358-byte record that object files carry as it is (the
// first 680 bytes in versions 10000 and 10001), so its bytes are a file format. It is kept as that
// little-endian image and read and written field by field through its offsets, never as a
// struct's memory layout.
#pragma once

#include <cstdint>
#include <cstring>

inline constexpr int kModelSettingsBytes = 2358;
inline constexpr int kShortModelSettingsBytes = 680;

// The offsets of the fields the modeller reads.
namespace ModelField {
inline constexpr int kDuplicateOffset = 0;       // 2 floats
inline constexpr int kDuplicateCount = 8;        // int16
inline constexpr int kDrawPlaneOrigin = 10;      // 3 floats
inline constexpr int kDrawPlane = 22;            // int16: 1 front, 2 floor, 3 side
inline constexpr int kPlaneLocks = 24;           // 3 bytes
inline constexpr int kGridVisible = 29;
inline constexpr int kSnapToGrid = 30;
inline constexpr int kGridSpacing = 32;          // 2 floats
inline constexpr int kSnapSpacing = 40;          // 2 floats
inline constexpr int kScrollLineStep = 48;       // int16
inline constexpr int kNudgeDistance = 50;        // float
inline constexpr int kPenStyle = 54;             // int16
inline constexpr int kLineWidth = 56;            // int16
inline constexpr int kDrawingRect = 60;          // 4 floats
inline constexpr int kMeasurementChoice = 96;    // int16
inline constexpr int kReadoutChoice = 106;       // int16
inline constexpr int kFillColour = 120;          // RGB16
inline constexpr int kWireColour = 126;          // RGB16
inline constexpr int kBackgroundColour = 132;    // RGB16
inline constexpr int kPrecisionChoice = 138;     // int16
inline constexpr int kToolBarRedraw = 142;       // byte
inline constexpr int kDrawingScale = 144;        // float
inline constexpr int kPaperUnit = 148;           // int16
inline constexpr int kDesignUnit = 150;          // int16
inline constexpr int kPaperLength = 154;         // float
inline constexpr int kRealLength = 158;          // float
inline constexpr int kCurveSteps = 162;          // int16: curve pieces per edge in the design views
inline constexpr int kSnapPercentage = 166;     // int16: the percentage snap's percent along a segment
inline constexpr int kCurveTension = 170;        // int16: the smoothing tension times ten
inline constexpr int kZoom = 172;                // float
inline constexpr int kFormatFlags = 180;         // uint32
inline constexpr int kTitleMode = 184;           // int16
inline constexpr int kObjectProperties = 186;    // 48 bytes
inline constexpr int kRenderStyle = 234;         // int16
inline constexpr int kViewMode = 336;            // int16
inline constexpr int kSeeThroughDisplay = 712;   // byte: the see-through (Lucidra) display
inline constexpr int kColourTable = 388;         // 72 uint32
inline constexpr int kSelectionSensitivity = 680;
inline constexpr int kGridColour = 682;          // RGB16
inline constexpr int kPointHandleColour = 706;   // RGB16
inline constexpr int kGridSize = 732;            // 3 floats
inline constexpr int kWorkingArea = 744;         // 6 floats
inline constexpr int kTraceSizes = 2322;         // 6 floats
inline constexpr int kPointSelection = 2347;      // byte
inline constexpr int kPointHandleSize = 2350;     // int16: 0 off, else the radius less 1
inline constexpr int kRotationElevation = 2352;   // float, the design's unit
}  // namespace ModelField

inline constexpr int kModelColourCount = 72;

struct ModelSettings {
  uint8_t bytes[kModelSettingsBytes] = {};

  template <typename T>
  T Get(int at) const {
    T v{};
    if (at >= 0 && at + static_cast<int>(sizeof v) <= kModelSettingsBytes) {
      uint8_t le[sizeof(T)];
      std::memcpy(le, bytes + at, sizeof v);
      uint64_t raw = 0;
      for (size_t i = 0; i < sizeof(T); ++i) raw |= static_cast<uint64_t>(le[i]) << (8 * i);
      std::memcpy(&v, &raw, sizeof v);
    }
    return v;
  }
  template <typename T>
  void Set(int at, T v) {
    if (at < 0 || at + static_cast<int>(sizeof v) > kModelSettingsBytes) return;
    uint64_t raw = 0;
    std::memcpy(&raw, &v, sizeof v);
    for (size_t i = 0; i < sizeof(T); ++i) bytes[at + i] = static_cast<uint8_t>(raw >> (8 * i));
  }
  float F(int at) const { return Get<float>(at); }
  int16_t I16(int at) const { return Get<int16_t>(at); }
  int32_t I32(int at) const { return Get<int32_t>(at); }
  uint8_t U8(int at) const { return at >= 0 && at < kModelSettingsBytes ? bytes[at] : 0; }
};

// Metric start-up: the defaults' metric values.
extern bool ModellerMetricUnits;

// A new record of 2358 zero bytes with every default; null without memory.
ModelSettings* CreateDesignSettingsForModeller();
void FreeModelSettings(ModelSettings* settings);
void InitModelSettings(ModelSettings* settings);
// Settings read from a file, checked before the design takes them: a choice that is none of its
// choices, or a number that is not finite or lies outside its range, takes the default value, so
// that a damaged block cannot leave the view without its style, its zoom or its title; a wire
// frame, grid or point-handle colour that cannot be told from the background takes its default
// (with the background, for the wire frame), so that the view never shows one colour alone.
void CheckReadModelSettings(ModelSettings* settings);
// The default colour of one entry of the colour table, or of all 72 when `all` is set.
void InitModelColorTable(ModelSettings* settings, int entry, uint8_t all);
// The drawing scale (offset 144) from the paper and real lengths and their units.
void ComputeModelDrawingScale(ModelSettings* settings);

// A length in the design's unit as model units: converted to inches, divided by the drawing
// scale, times 72.
float ModelDesignToPoints(float length, const ModelSettings* settings);
// The inverse: model units as a length in the design's unit.
float ModelPointsToDesign(float points, const ModelSettings* settings);
// The draw-plane origin (offset 10: the side plane at x, the floor plane at y, the front plane at
// z) and the working area (offset 744: min y, min x, min z, max y, max x, max z).
inline constexpr int kDrawPlaneOriginX = ModelField::kDrawPlaneOrigin;
inline constexpr int kDrawPlaneOriginY = ModelField::kDrawPlaneOrigin + 4;
inline constexpr int kDrawPlaneOriginZ = ModelField::kDrawPlaneOrigin + 8;
// Recomputes the working area from the grid width, height and depth (offset 732): y from minus
// the height to 0, x and z from minus half to plus half the width and depth; the three grid
// positions are kept inside it.
void ApplyGridSize(ModelSettings* settings);
// Packs the precision, measurement and readout choices into the format flags (offset 180).
void PackPrecisionChoiceBits(ModelSettings* settings);

// The settings fields the commands read and set, by their offsets in the settings record.
namespace ModelCommandField {
inline constexpr int kDrawPlane = 22;         // int16: 1 front, 2 floor, 3 side
inline constexpr int kPlaneLimits = 24;       // 3 bytes: floor, front, side
inline constexpr int kGridVisible = 29;
inline constexpr int kSnapToGrid = 30;
inline constexpr int kPrecision = 138;        // int16 5058..5064
inline constexpr int kToolBarRedraw = 142;    // byte
inline constexpr int kDrawFromCentre = 178;   // byte
inline constexpr int kTitleMode = 184;        // int16 5100..5103
inline constexpr int kRenderStyle = 234;      // int16 1..7
inline constexpr int kViewMode = 336;         // int16 1 drawing, 2 render
inline constexpr int kViewAngles = 374;       // 2 floats: tilt, turn
inline constexpr int kGridDisplay = 382;      // int16 0, 1, 2
inline constexpr int kOption678 = 678;        // byte
inline constexpr int kSeeThrough = 712;       // byte
inline constexpr int kPassCount = 714;        // int32
inline constexpr int kGridConstraint = 724;   // byte
inline constexpr int kStartInWireFrame = 2348;  // byte: "Start in WireFrame Mode"
}  // namespace ModelCommandField
