/*
 * Fills, checks and derives the values of a design's settings record, addressing them by byte
 * offset. A new record is first written from a table of defaults, and then the fields that depend
 * on others (format flags, object properties, trace sizes, drawing scale) are worked out from it,
 * so the table has to come first. A record read from a file is compared with a freshly made
 * default one, and fields that fail are copied over from there. The length conversions rest on the
 * drawing scale and design unit held in the record, and the working area is built on those
 * conversions.
 */
#include "apps/shapewright/model/model_settings.h"

#include "core/text/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

// Read each time the defaults are written, also for the record CheckReadModelSettings falls back
// on. Changing it does not alter records that already exist.
bool ModellerMetricUnits = false;

namespace {

enum class Kind { kByte, kInt16, kInt32, kUInt32, kFloat };

// One default: a run of values of one kind from the offset on, and the metric run where it
// differs.
struct Default {
  // Values of a run lie side by side without padding: the next one is at the offset plus the width
  // of the kind.
  int offset;
  Kind kind;
  std::vector<double> imperial;
  // One list or the other is used for the whole run. A metric list therefore needs as many values
  // as the imperial one, or the tail of the run would not be written.
  std::vector<double> metric;  // empty: as imperial
};

constexpr double kTwelfth = 0.0833333;  // the snap grid, a little under 1/12

// Built at the first call and shared afterwards. The runs do not cover every byte: the seven bytes
// from offset 24 end at 30 and the next run starts at 32, so byte 31 keeps what it held, which is
// 0 in a newly created record.
const std::vector<Default>& Defaults() {
  static const std::vector<Default> table = {
      {0, Kind::kFloat, {1.0, -1.0}, {}},
      {8, Kind::kInt16, {1}, {}},
      {10, Kind::kFloat, {1080, 0, -1080}, {1800, 0, -1800}},
      {22, Kind::kInt16, {2}, {}},
      {24, Kind::kByte, {1, 0, 0, 1, 0, 1, 1}, {}},
      {32, Kind::kFloat, {1.0, 1.0, kTwelfth, kTwelfth}, {}},
      {48, Kind::kInt16, {40}, {}},
      {50, Kind::kFloat, {0.25}, {}},
      {54, Kind::kInt16, {6, 1, 10}, {}},
      {60, Kind::kFloat, {-1080, -1080, 1080, 1080}, {-1800, -1800, 1800, 1800}},
      {76, Kind::kInt16, {19, 1, 1, 1, 1, 3}, {}},
      {88, Kind::kFloat, {30, 30}, {50, 50}},
      {96, Kind::kInt16, {5086}, {}},
      {98, Kind::kFloat, {0, 0}, {}},
      {106, Kind::kInt16, {5053}, {}},
      {108, Kind::kFloat, {4.0}, {}},
      {112, Kind::kInt16, {8, 0, 0, 0, 0, 0x4040, 0x8888, 0, 0x4040, 0x8888, 0xFFFF, 0xFFFF, 0xFFFF}, {}},
      {138, Kind::kInt16, {5064, 24}, {5060, 24}},
      {142, Kind::kByte, {1}, {}},
      {144, Kind::kFloat, {12.0}, {3.937}},
      {148, Kind::kInt16, {1, 2}, {1, 7}},
      {154, Kind::kFloat, {1.0, 1.0}, {}},
      {162, Kind::kInt16, {6, 6, 50, 5, 5}, {}},
      {172, Kind::kFloat, {1.0}, {0.25}},
      {176, Kind::kInt16, {100}, {}},
      {184, Kind::kInt16, {5100}, {}},
      {234, Kind::kInt16, {6, 9}, {}},
      {238, Kind::kFloat, {5.0, 4.0}, {}},
      {246, Kind::kInt16, {0xF9F9, 0xF2F2, 0xD3D3, 500}, {}},
      {254, Kind::kFloat, {30, 80, 3}, {}},
      {266, Kind::kInt16, {0xB0B0, 0x7C7C, 0x1E1E, 600}, {}},
      {274, Kind::kInt32, {0, 1}, {}},
      {282, Kind::kFloat, {36, 36, 44, 3}, {}},
      {298, Kind::kInt16, {0xB0B0, 0x7C7C, 0x1E1E, 8}, {}},
      {306, Kind::kFloat, {2, 3}, {}},
      {314, Kind::kInt16, {0xC7C7, 0x9B9B, 0x7070, 0xEEEE, 0xD6D6, 0xA8A8, 8, 0, 0, 0, 3, 2}, {}},
      {338, Kind::kByte, {1}, {}},
      {340, Kind::kInt32, {0}, {}},
      {344, Kind::kFloat, {52, 5, 1, 90, 90, 0}, {}},
      {368, Kind::kInt16, {14}, {}},
      {370, Kind::kFloat, {1.5, 20, 330}, {}},
      {382, Kind::kInt16, {0, 5, 6}, {}},
      {676, Kind::kInt16, {4}, {}},
      {678, Kind::kByte, {1}, {}},
      {680, Kind::kInt16,
       {5, 0xA9A9, 0xB0B0, 0xC8C8, 0, 0x4040, 0x8888, 0xF4F4, 0xF4F4, 0xFFFF, 0xFFFF, 0, 0, 0, 0x4040, 0x9090}, {}},
      {712, Kind::kByte, {0}, {}},
      {714, Kind::kInt32, {8, 0}, {}},
      {722, Kind::kInt16, {128}, {}},
      {724, Kind::kByte, {1}, {}},
      {726, Kind::kInt16, {1100}, {}},
      {728, Kind::kByte, {1}, {}},
      {730, Kind::kInt16, {5268}, {}},
      {732, Kind::kFloat, {30, 15, 30}, {50, 25, 50}},
      {744, Kind::kFloat, {-1080, -1080, -1080, 0, 1080, 1080}, {-1800, -1800, -1800, 0, 1800, 1800}},
      {768, Kind::kFloat, {0.083333, 0.25, 0.5}, {}},
      {780, Kind::kInt16, {1}, {}},
      {2346, Kind::kByte, {1, 0, 0}, {}},
      {2350, Kind::kInt16, {1}, {}},
      {2352, Kind::kFloat, {4.0}, {}},
      {2356, Kind::kInt16, {5}, {}},
  };
  return table;
}

int Width(Kind k) {
  switch (k) {
    case Kind::kByte: return 1;
    case Kind::kInt16: return 2;
    default: return 4;
  }
}

void Store(ModelSettings* s, int at, Kind kind, double v) {
  switch (kind) {
    case Kind::kByte: s->Set<uint8_t>(at, static_cast<uint8_t>(v)); break;
    // The step through int32_t is needed for values such as 0xFFFF: 65535 does not fit an int16_t,
    // and converting it there directly from a double is undefined. By way of int32_t it becomes
    // -1, with the intended bits FF FF.
    case Kind::kInt16: s->Set<int16_t>(at, static_cast<int16_t>(static_cast<int32_t>(v))); break;
    case Kind::kInt32: s->Set<int32_t>(at, static_cast<int32_t>(v)); break;
    case Kind::kUInt32: s->Set<uint32_t>(at, static_cast<uint32_t>(v)); break;
    case Kind::kFloat: s->Set<float>(at, static_cast<float>(v)); break;
  }
}

// The swatches of the colour bar, 0x00BBGGRR.
constexpr uint32_t kColourTable[kModelColourCount] = {
    0x4C9B59, 0xFFFFFF, 0x696CDF, 0xD36E5D, 0x576F6A, 0x26D457, 0xB03C4C, 0x4C3DC1, 0x72A07F, 0x5C7092, 0x8A4E3E,
    0x8C847B, 0xC6D3EB, 0x85ABBB, 0x3D5DC2, 0x4537A4, 0x2EA9FF, 0x52D5E6, 0xB5BE84, 0xB1BECD, 0x7FA85B, 0x3BD8C0,
    0xFE4B28, 0xD29200, 0x0456B2, 0x9494C2, 0x26B6C0, 0x12A01F, 0x7D68C2, 0x8CDCFA, 0xE2D3E4, 0x3EB9FA, 0x14611A,
    0xC8B682, 0x00E8FF, 0x76376A, 0xBAE4EC, 0xAED7EF, 0x9FCFF0, 0x7A94BE, 0x386382, 0x57657B, 0x6B7789, 0x718FBF,
    0xB9D2E1, 0x5B82C2, 0x9CAED5, 0x3B59A2, 0x7F0000, 0x7F00FF, 0xFF7F7F, 0xFF0000, 0xFFFF00, 0x0000FF, 0x007FFF,
    0x1DE2BB, 0x00FFFF, 0xFF00FF, 0xFF7FFF, 0x3F003F, 0xFFFFFF, 0xF4F4F4, 0xE0E0E0, 0xD0D0D0, 0xC0C0C0, 0xA0A0A0,
    0x8E8E8E, 0x888888, 0x808080, 0x707070, 0x5C5C5C, 0x000000};

// The format flags: from bit 19, the measurement format (5086 bit 0 ...), the precision (5058
// bit 12 ...) and the readout (5054 bit 9, 5055 bit 10, 5056 bit 11).
uint32_t PackFormatFlags(const ModelSettings* s) {
  // Bit 19 is set whatever the choices are. With the imperial defaults 5086, 5064 and 5053 the
  // result is 0x80000 for that bit, 0x1 for the measurement and 0x1000 << 6 = 0x40000 for the
  // precision, together 0xC0001.
  uint32_t flags = 0x80000;
  const int format = s->I16(ModelField::kMeasurementChoice) - 5086;
  // A choice outside its range sets no bit; the test also keeps the shift count from being
  // negative, which would be undefined.
  if (format >= 0 && format <= 6) flags |= 1u << format;
  const int precision = s->I16(ModelField::kPrecisionChoice) - 5058;
  if (precision >= 0 && precision <= 6) flags |= 0x1000u << precision;
  const int readout = s->I16(ModelField::kReadoutChoice) - 5054;
  // The readout choice 5053 gives -1 here and so is stored as none of the three bits.
  if (readout >= 0 && readout <= 2) flags |= 0x200u << readout;
  return flags;
}

// The shared object-properties record of the defaults: each value with its "same" byte.
void StoreDefaultObjectProperties(ModelSettings* s) {
  // The colours, line width and pen style are read back from the record itself, so the table of
  // defaults must already have been written.
  const int at = ModelField::kObjectProperties;
  s->Set<uint8_t>(at, 1);         // nothing merged yet
  s->Set<uint8_t>(at + 1, 1);     // fill style
  s->Set<uint8_t>(at + 4, 1);     // pen colour: the wire-frame colour
  for (int c = 0; c < 3; ++c) s->Set<int16_t>(at + 6 + 2 * c, s->I16(ModelField::kWireColour + 2 * c));
  s->Set<uint8_t>(at + 12, 1);    // line width
  s->Set<int16_t>(at + 14, s->I16(ModelField::kLineWidth));
  s->Set<uint8_t>(at + 16, 1);    // fill colour
  for (int c = 0; c < 3; ++c) s->Set<int16_t>(at + 18 + 2 * c, s->I16(ModelField::kFillColour + 2 * c));
  s->Set<uint8_t>(at + 24, 1);    // pen style
  s->Set<int16_t>(at + 26, s->I16(ModelField::kPenStyle));
}

}  // namespace

void InitModelColorTable(ModelSettings* s, int entry, uint8_t all) {
  if (!s) return;
  // Going through all entries doubles as the range check: without `all`, an entry outside 0 to 71
  // matches nothing and nothing is written.
  for (int i = 0; i < kModelColourCount; ++i)
    if (all || i == entry) s->Set<uint32_t>(ModelField::kColourTable + 4 * i, kColourTable[i]);
}

void ComputeModelDrawingScale(ModelSettings* s) {
  if (!s) return;
  const double paper = s->F(ModelField::kPaperLength) * InchesPerUnit(s->I16(ModelField::kPaperUnit));
  const double real = s->F(ModelField::kRealLength) * InchesPerUnit(s->I16(ModelField::kDesignUnit));
  // Leaves the former scale in place when no ratio can be formed. A real length of 0 does pass and
  // stores a scale of 0, which the two length conversions treat as 1.
  if (paper == 0.0 || !std::isfinite(paper) || !std::isfinite(real)) return;
  // Both lengths are in inches by now, so units cancel out: 1 inch on paper for 12 real inches
  // gives 12. The absolute value keeps the scale from turning negative.
  s->Set<float>(ModelField::kDrawingScale, static_cast<float>(std::fabs(real / paper)));
}

// Writes over the fields it knows and does not clear the rest, so a record that was in use keeps
// its other bytes.
void InitModelSettings(ModelSettings* s) {
  if (!s) return;
  for (const Default& d : Defaults()) {
    const std::vector<double>& values = ModellerMetricUnits && !d.metric.empty() ? d.metric : d.imperial;
    int at = d.offset;
    for (double v : values) {
      Store(s, at, d.kind, v);
      at += Width(d.kind);
    }
  }
  InitModelColorTable(s, 0, 1);
  // Must follow the table, since the flags are packed from the three choices just written.
  s->Set<uint32_t>(ModelField::kFormatFlags, PackFormatFlags(s));
  StoreDefaultObjectProperties(s);
  // The image-trace sizes from the grid size: top (width, depth), front (width, height), side
  // (depth, height).
  const float w = s->F(ModelField::kGridSize), h = s->F(ModelField::kGridSize + 4), dp = s->F(ModelField::kGridSize + 8);
  // The imperial grid of 30 by 15 by 30 gives 30, 30 for the top, 30, 15 for the front and 30, 15
  // for the side.
  const float sizes[6] = {w, dp, w, h, dp, h};
  for (int i = 0; i < 6; ++i) s->Set<float>(ModelField::kTraceSizes + 4 * i, sizes[i]);
  // Replaces the scale the table stored with the one that follows from the lengths and units, so
  // that the two agree.
  ComputeModelDrawingScale(s);
}

ModelSettings* CreateDesignSettingsForModeller() {
  // The record is a plain array of bytes, so zeroed memory is a valid start. The caller owns it
  // and must hand it to FreeModelSettings, which matches calloc with free; delete would not.
  auto* s = static_cast<ModelSettings*>(std::calloc(1, sizeof(ModelSettings)));
  if (!s) return nullptr;
  InitModelSettings(s);
  return s;
}

namespace {

// What a field read from a file may hold: `count` values of its kind from `least` to `most`, or
// with `choices` one of them.
struct ReadRange {
  int offset;
  Kind kind;
  int count;
  // Ignored when there are choices, which is why the render style can carry 0 and 0.
  double least, most;
  std::vector<double> choices;
};

// A count may reach over neighbouring fields: the four floats from kGridSpacing include
// kSnapSpacing, and the two from kPaperUnit include kDesignUnit. The lower limit of 1e-6 on
// spacings and lengths shuts out zero, among them a paper length that ComputeModelDrawingScale
// could not divide by.
const std::vector<ReadRange>& ReadRanges() {
  static const std::vector<ReadRange> table = {
      {ModelField::kDrawPlaneOrigin, Kind::kFloat, 3, -1e7, 1e7, {}},
      {ModelField::kDrawPlane, Kind::kInt16, 1, 1, 3, {}},
      {ModelField::kGridSpacing, Kind::kFloat, 4, 1e-6, 500, {}},
      {ModelField::kDrawingRect, Kind::kFloat, 4, -1e7, 1e7, {}},
      {ModelField::kMeasurementChoice, Kind::kInt16, 1, 5086, 5092, {}},
      {ModelField::kReadoutChoice, Kind::kInt16, 1, 5053, 5056, {}},
      {ModelField::kPrecisionChoice, Kind::kInt16, 1, 5058, 5064, {}},
      {ModelField::kPaperUnit, Kind::kInt16, 2, 1, 8, {}},
      {ModelField::kPaperLength, Kind::kFloat, 2, 1e-6, 1e7, {}},
      {ModelField::kCurveSteps, Kind::kInt16, 1, 1, 1000, {}},
      {ModelField::kZoom, Kind::kFloat, 1, 0.05, 10, {}},
      {ModelField::kTitleMode, Kind::kInt16, 1, 5100, 5103, {}},
      {ModelField::kRenderStyle, Kind::kInt16, 1, 0, 0, {1, 2, 4, 6, 7}},
      {ModelField::kViewMode, Kind::kInt16, 1, 1, 2, {}},
      {ModelField::kGridSize, Kind::kFloat, 3, 1e-6, 1e7, {}},
      {ModelField::kWorkingArea, Kind::kFloat, 6, -1e7, 1e7, {}},
      {ModelField::kPointHandleSize, Kind::kInt16, 1, 0, 50, {}},
      {ModelField::kRotationElevation, Kind::kFloat, 1, -1e7, 1e7, {}},
  };
  return table;
}

// A double holds the value of each of these kinds exactly, so the limits and choices can be
// compared without rounding.
double Load(const ModelSettings* s, int at, Kind kind) {
  switch (kind) {
    case Kind::kByte: return s->Get<uint8_t>(at);
    case Kind::kInt16: return s->I16(at);
    case Kind::kInt32: return s->Get<int32_t>(at);
    case Kind::kUInt32: return s->Get<uint32_t>(at);
    case Kind::kFloat: return s->F(at);
  }
  return 0;
}

bool Holds(const ReadRange& r, double v) {
  if (!std::isfinite(v)) return false;
  if (r.choices.empty()) return v >= r.least && v <= r.most;
  return std::find(r.choices.begin(), r.choices.end(), v) != r.choices.end();
}

// The see-through display's two colours (RGB16 each).
constexpr int kSeeThroughBackground = 694, kSeeThroughLine = 700;

// Two colours an eye cannot tell apart on the screen: no channel differs by as much as 16 of 255.
bool Alike(const ModelSettings* s, int a, int b) {
  // Dividing by 257 brings a 16-bit channel to 0 to 255, as 65535 / 257 is 255. One channel 16 or
  // more apart is enough to tell the colours apart: 0x4040 and 0x9090 become 64 and 144. The
  // channels are read unsigned, or 0xFFFF would count as -1.
  for (int c = 0; c < 3; ++c)
    if (std::abs(s->Get<uint16_t>(a + 2 * c) / 257 - s->Get<uint16_t>(b + 2 * c) / 257) >= 16) return false;
  return true;
}

void TakeDefaultColour(ModelSettings* s, const ModelSettings* defaults, int at) {
  // Six bytes are the three 16-bit channels. Both records have the same byte layout, so they can
  // be copied as they are.
  std::memcpy(s->bytes + at, defaults->bytes + at, 6);
}

// A view whose lines are drawn in its background colour shows one colour and nothing else: where
// the wire frame cannot be told from the background, both take their defaults, and so does each
// colour drawn over the background (the grid, the point handles) that cannot be told from it;
// the see-through display's pair likewise.
void CheckViewColours(ModelSettings* s, const ModelSettings* defaults) {
  // Both colours are replaced, because the default wire colour alone might again resemble the
  // background from the file.
  if (Alike(s, ModelField::kWireColour, ModelField::kBackgroundColour)) {
    TakeDefaultColour(s, defaults, ModelField::kBackgroundColour);
    TakeDefaultColour(s, defaults, ModelField::kWireColour);
  }
  // Comes after the step above, which may have changed the background, so the grid and the handles
  // are measured against the one that will be used.
  for (int over : {ModelField::kWireColour, ModelField::kGridColour, ModelField::kPointHandleColour})
    if (Alike(s, over, ModelField::kBackgroundColour)) TakeDefaultColour(s, defaults, over);
  if (Alike(s, kSeeThroughLine, kSeeThroughBackground)) {
    TakeDefaultColour(s, defaults, kSeeThroughBackground);
    TakeDefaultColour(s, defaults, kSeeThroughLine);
  }
}

}  // namespace

void CheckReadModelSettings(ModelSettings* s) {
  if (!s) return;
  // The comparison record is temporary and is freed at the end. If it cannot be allocated, the
  // settings stay as they were read.
  ModelSettings* defaults = CreateDesignSettingsForModeller();
  if (!defaults) return;
  for (const ReadRange& r : ReadRanges()) {
    bool good = true;
    for (int i = 0; i < r.count; ++i) good = good && Holds(r, Load(s, r.offset + Width(r.kind) * i, r.kind));
    // One bad value replaces the whole run, so defaults and file values do not mix within it: a
    // grid height that is not a number brings back the width and depth as well.
    if (!good) std::memcpy(s->bytes + r.offset, defaults->bytes + r.offset, static_cast<size_t>(Width(r.kind) * r.count));
  }
  // Works on the colours only. Fields derived from the ones just replaced, such as the format
  // flags and the drawing scale, are not worked out again here.
  CheckViewColours(s, defaults);
  FreeModelSettings(defaults);
}

void FreeModelSettings(ModelSettings* settings) { std::free(settings); }

float ModelDesignToPoints(float length, const ModelSettings* s) {
  if (!s) return length;
  const float scale = s->F(ModelField::kDrawingScale);
  const float inches = static_cast<float>(length * InchesPerUnit(s->I16(ModelField::kDesignUnit)));
  // A scale that is zero, negative or not finite counts as 1. With a scale of 12, a length of 12
  // inches becomes 12 / 12 * 72 = 72 model units.
  return (scale > 0.0f && std::isfinite(scale) ? inches / scale : inches) * 72.0f;
}

float ModelPointsToDesign(float points, const ModelSettings* s) {
  if (!s) return points;
  const float scale = s->F(ModelField::kDrawingScale);
  const double perUnit = InchesPerUnit(s->I16(ModelField::kDesignUnit));
  const float inches = (points / 72.0f) * (scale > 0.0f && std::isfinite(scale) ? scale : 1.0f);
  // Falls back to plain inches when the unit has no positive size, which avoids dividing by zero.
  return perUnit > 0 ? static_cast<float>(inches / perUnit) : inches;
}

void ApplyGridSize(ModelSettings* s) {
  if (!s) return;
  // A negative size counts by its absolute value and one that is not finite as 0. The area's
  // minimum can then never exceed its maximum, as std::clamp in keep requires.
  const auto size = [&](int at) {
    const float v = std::fabs(ModelDesignToPoints(s->F(at), s));
    return std::isfinite(v) ? v : 0.0f;
  };
  const float width = size(ModelField::kGridSize), height = size(ModelField::kGridSize + 4),
              depth = size(ModelField::kGridSize + 8);
  // Height extends to negative y from a floor at 0, while width and depth are centred. Sizes of
  // 2160, 1080 and 2160 model units give -1080, -1080, -1080, 0, 1080, 1080, the same as the
  // imperial default.
  const float area[6] = {-height, -width / 2, -depth / 2, 0.0f, width / 2, depth / 2};
  for (int i = 0; i < 6; ++i) s->Set<float>(ModelField::kWorkingArea + 4 * i, area[i]);
  const auto keep = [&](int at, float low, float high) {
    const float v = s->F(at);
    // A position that is not finite goes to the low edge, since clamping would let a NaN through.
    s->Set<float>(at, std::isfinite(v) ? std::clamp(v, low, high) : low);
  };
  keep(kDrawPlaneOriginX, area[1], area[4]);
  keep(kDrawPlaneOriginY, area[0], area[3]);
  keep(kDrawPlaneOriginZ, area[2], area[5]);
}

void PackPrecisionChoiceBits(ModelSettings* s) {
  // The flags are rebuilt from nothing, so the bit of an earlier choice does not linger beside the
  // new one.
  if (s) s->Set<uint32_t>(ModelField::kFormatFlags, PackFormatFlags(s));
}
