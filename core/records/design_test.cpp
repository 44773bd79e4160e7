#include <gtest/gtest.h>

#include <cstring>
#include <variant>
#include <vector>

#include "core/kinds/accessory_offset.h"
#include "core/kinds/ceiling_floor_values.h"
#include "core/records/design.h"
#include "core/records/design_defaults.h"
#include "core/appearance/fill_style.h"
#include "core/records/layer.h"
#include "core/text/measurement_defaults.h"
#include "core/testing/design_fixture.h"

namespace {

using Value = std::variant<uint8_t, int16_t, uint16_t, int32_t, uint32_t, float>;

struct StoredValue {
  std::size_t offset;
  Value value;
};

void ExpectStored(const DesignSettings* s, const StoredValue& row) {
  std::visit(
      [&](auto expected) {
        using T = decltype(expected);
        EXPECT_EQ(SettingsValueAt<T>(s, row.offset), expected) << "at byte " << row.offset;
      },
      row.value);
}

// Values of a new English design, by byte offset of the stored block.
const StoredValue kNewDesignValues[] = {
    {0, 0.5f},           {10, 2400.0f},        {18, -2400.0f},        {22, int16_t(2)},
    {24, uint8_t(1)},    {30, uint8_t(1)},     {32, 12.0f},           {40, 1.0f},
    {48, int16_t(50)},   {56, int16_t(1)},     {60, -2400.0f},        {72, 2400.0f},
    {76, int16_t(19)},   {86, int16_t(1)},     {92, 200.0f},          {96, int16_t(5089)},
    {106, int16_t(5053)}, {114, uint16_t(0xFFFF)}, {128, uint16_t(0x4040)}, {136, uint16_t(0xFFFF)},
    {138, int16_t(5064)}, {142, uint8_t(1)},   {144, 36.0f},          {150, int16_t(1)},
    {158, 1.0f / 36.0f}, {162, int16_t(10)},   {168, int16_t(5)},     {172, 0.6f},
    {180, uint32_t(0x80000 | 0x40000 | 0x8)},  {184, int16_t(5100)},  {234, int16_t(5)},
    {242, 4.0f},         {246, 96.0f},         {264, int16_t(501)},   {284, int16_t(600)},
    {318, 10.0f},        {342, int16_t(3)},    {362, 2275.0f},        {366, 100000.0f},
    {374, int32_t(30)},  {390, 50000.0f},      {396, int16_t(8)},     {410, int16_t(1)},
    {416, 330.0f},       {422, uint32_t(0x004C9B59)}, {706, uint32_t(0)}, {710, int32_t(1550)},
    {748, int16_t(703)}, {786, int16_t(1158)}, {788, 18.0f},          {794, 48.0f},
    {1344, uint8_t(1)},  {1354, uint16_t(0xD0D0)}, {1378, int32_t(8)}, {1382, 40000.0f},
    {1386, 16.0f},       {1390, 1.0f},         {1406, int32_t(5)},    {1444, uint32_t(0x10E)},
    {1448, uint32_t(0x101)}, {1480, uint32_t(0x182)}, {1484, uint32_t(2)}, {1488, int16_t(235)},
    {1498, uint8_t(1)},  {1499, uint8_t(1)},   {1500, 0.0f},          {1506, int16_t(5)},
    {1592, int32_t(65535)}, {1638, 42.0f},     {1650, uint16_t(0xF2F2)}, {1654, uint16_t(0xFFFF)},
    {1656, int32_t(1)},  {1660, int32_t(1)},   {1664, int32_t(-13)},  {1684, uint8_t(1)},
    {1691, uint8_t(0x34)}, {1692, uint8_t('A')}, {1724, 2000.0f},     {1728, 96.0f},
    {1740, uint16_t(0xC0C0)}, {1790, uint16_t(0x4040)}, {1804, 120.0f}, {1808, 168.0f},
    {1830, int32_t(1)},  {1892, int16_t(-1)},  {1894, int16_t(85)},   {1900, 1.12f},
    {2928, 72.0f},       {2936, 24.0f},        {2948, 72.0f},         {2953, uint8_t(1)},
    {3466, int32_t(8)},  {3474, int32_t(8)},   {3480, int16_t(800)},  {3494, int32_t(5)},
    {3500, uint16_t(0xC1C1)}, {3506, int16_t(112)}, {3508, int16_t(1)}, {3510, int16_t(2)},
    {3516, uint8_t(1)},  {3656, uint16_t(0xCACA)}, {3666, uint16_t(0xF1F1)}, {3668, 75.0f},
    {3676, int32_t(5318)}, {3680, 38.0f},      {3684, 45.0f},         {3688, 270.0f},
    {3692, 2400.0f},     {3696, uint8_t(1)},
    // The default plan attributes (186) and their flags.
    {186, uint8_t(1)},   {187, uint8_t(1)},    {194, uint16_t(0x4040)}, {200, int16_t(1)},
    {212, int16_t(6)},   {216, int16_t(0)},    {220, int16_t(5089)},  {228, int16_t(5053)},
    {230, uint8_t(1)},   {232, int16_t(41)},
};

TEST(DesignSettingsTest, NewDesignStoresEveryDefaultAtItsOffset) {
  ScopedActiveDesign design;
  for (const StoredValue& row : kNewDesignValues) ExpectStored(design.settings(), row);
  EXPECT_STREQ(design.settings()->dimensionFont.faceName, "Arial");
}

// Every new design filled the arrays of its packed settings record through references of the
// arrays' own types (float[2] and the like at odd offsets): undefined behaviour that the
// sanitizer's alignment check stops. The record is filled by value, wherever it lies.
TEST(DesignSettingsTest, DefaultsFillARecordAtAnyByteWithoutMisalignedAccess) {
  ScopedActiveDesign design;
  std::vector<unsigned char> bytes(sizeof(DesignSettings) + 1);
  auto* shifted = reinterpret_cast<DesignSettings*>(bytes.data() + 1);
  FillDesignSettingsDefaults(shifted);
  EXPECT_EQ(std::memcmp(shifted, design.settings(), sizeof(DesignSettings)), 0);
}

TEST(DesignSettingsTest, ReadoutSystemAndFormatsFollowTheMeasurementDefaults) {
  const int16_t savedImperial = ImperialFormat, savedAngle = AngleFormat;
  ImperialFormat = 0x48;
  AngleFormat = 4;
  {
    ScopedActiveDesign metric(0);
    EXPECT_EQ(SettingsValueAt<int16_t>(metric.settings(), 342), 4);
    EXPECT_EQ(SettingsValueAt<int16_t>(metric.settings(), 3506), 0x48);
    EXPECT_EQ(SettingsValueAt<int16_t>(metric.settings(), 3510), 4);
  }
  ImperialFormat = savedImperial;
  AngleFormat = savedAngle;
}

TEST(DesignSettingsTest, FillingDefaultsLeavesTheActiveDesignAlone) {
  ScopedActiveDesign design;
  design.settings()->planZoom = 2.0f;
  DesignSettings* other = CreateDesignSettings();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->planZoom, 0.6f);
  EXPECT_EQ(design.settings()->planZoom, 2.0f);
  FreeDesignSettings(other);
}

struct PackCase {
  int16_t endMark, readout, precision;
  uint32_t expected;  // with bit 19 kept from the defaults
};

TEST(DesignSettingsTest, PackersFoldTheChosenCommandsIntoTheFormatFlags) {
  const PackCase cases[] = {
      {5086, 5053, 5058, 0x80000 | 0x1 | 0x1000},
      {5092, 5054, 5064, 0x80000 | 0x40 | 0x200 | 0x40000},
      {5089, 5056, 5061, 0x80000 | 0x8 | 0x800 | 0x8000},
      {5093, 5057, 5065, 0x80000},  // out of range: the groups stay empty
      {5085, 5052, 5057, 0x80000},
  };
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  for (const PackCase& c : cases) {
    s->formatFlags = 0x80000 | 0x7F | 0xE00 | 0x7F000;  // every group full before packing
    s->endMarkStyle = c.endMark;
    s->readoutChoice = c.readout;
    s->precisionChoice = c.precision;
    PackEndMarkChoiceBits(s);
    PackReadoutChoiceBits(s);
    PackPrecisionChoiceBits(s);
    EXPECT_EQ(s->formatFlags, c.expected) << c.endMark << " " << c.readout << " " << c.precision;
  }
  PackEndMarkChoiceBits(nullptr);
}

struct Range {
  std::size_t offset, width;
};

// The ranges the metric defaults write; everything else must keep its bytes.
const Range kMetricRanges[] = {
    {32, 16},  {236, 2},  {238, 12},  {266, 12},  {290, 16},  {312, 2},   {318, 4},  {724, 4},
    {772, 4},  {794, 16}, {812, 8},   {1386, 4},  {1418, 4},  {1424, 8},  {1436, 8}, {1508, 20},
    {1548, 32}, {1624, 4}, {1638, 4}, {1724, 8},  {1794, 8},  {1804, 16}, {1838, 4}, {2928, 20},
    {3482, 12},
};

TEST(DesignSettingsTest, MetricDefaultsWriteTheirSizesAndNothingElse) {
  ScopedActiveDesign design(0);
  DesignSettings* s = design.settings();
  std::vector<unsigned char> before(sizeof(DesignSettings));
  std::memcpy(before.data(), s, before.size());
  ApplyMetricDesignDefaults(s);

  const unsigned char* after = reinterpret_cast<const unsigned char*>(s);
  std::vector<bool> written(sizeof(DesignSettings), false);
  for (const Range& r : kMetricRanges)
    for (std::size_t i = 0; i < r.width; ++i) written[r.offset + i] = true;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!written[i]) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i << " changed";
    }
  }

  const StoredValue metricValues[] = {
      {32, float(50 / 2.54)},   {44, float(5 / 2.54)},     {242, 3.937f},          {246, float(240 / 2.54)},
      {270, float(201.5 / 2.54)}, {312, int16_t(11)},      {318, 9.6f},            {806, float(90 / 2.54)},
      {1386, float(40 / 2.54)}, {1576, float(50 / 2.54)},  {1724, 1999.9990234375f}, {1808, float(430 / 2.54)},
      {1816, 9.6f},             {2936, float(60 / 2.54)},  {3490, float(7 / 2.54)},
  };
  for (const StoredValue& row : metricValues) ExpectStored(s, row);

  EXPECT_EQ(AccessoryWallOffset, float(5 / 2.54));
  EXPECT_EQ(CeilingFloorBuilderValues.ceilingThickness, float(30 / 2.54));
  EXPECT_EQ(CeilingFloorBuilderValues.floorThickness, float(30 / 2.54));
  EXPECT_EQ(CeilingFloorBuilderValues.soffitThickness, float(8 / 2.54));
  EXPECT_EQ(CeilingFloorBuilderValues.soffitExtension, float(45 / 2.54));
  int floors = 0;
  for (LayerRecord* layer = design.design()->firstFloor; layer; layer = layer->next, ++floors)
    { EXPECT_EQ(layer->floorHeight, float(240 / 2.54)); EXPECT_NEAR(layer->floorHeight, 94.488f, 1e-3f); }
  EXPECT_EQ(floors, 3);
}

TEST(DesignSettingsTest, MetricDefaultsNeedARecordAndAnActiveDesign) {
  DesignSettings* s = CreateDesignSettings();
  ASSERT_NE(s, nullptr);
  DesignRecord* saved = ActiveDesign;
  ActiveDesign = nullptr;
  ApplyMetricDesignDefaults(s);
  ActiveDesign = saved;
  EXPECT_EQ(s->wallThickness, 4.0f);
  ApplyMetricDesignDefaults(nullptr);
  FreeDesignSettings(s);
}

TEST(DesignRecordTest, NewDesignHasThreeFloorsTheFirstWorking) {
  ScopedActiveDesign scoped;
  DesignRecord* d = scoped.design();
  ASSERT_EQ(CountLayers(), 3);
  const uint8_t expectedActive[3] = {1, 0, 0};
  for (int i = 0; i < 3; ++i) {
    LayerRecord* floor = LayerAtPosition(i);
    ASSERT_NE(floor, nullptr);
    EXPECT_STREQ(floor->name, kDefaultFloorNames[i]);
    EXPECT_EQ(floor->shown, 1);
    EXPECT_EQ(floor->active, expectedActive[i]);
    EXPECT_EQ(floor->floorHeight, 96.0f);
    EXPECT_EQ(floor->prev, i == 0 ? nullptr : LayerAtPosition(i - 1));
  }
  EXPECT_EQ(d->workingFloor, d->firstFloor);
  EXPECT_EQ(d->viewLayer, nullptr);
  EXPECT_EQ(d->pendingTool, -1);
  EXPECT_EQ(d->rulerEnds[0], -144.0f);
  EXPECT_EQ(d->rulerEnds[2], 144.0f);
  ASSERT_NE(d->addOnCategories, nullptr);
  EXPECT_STREQ(d->addOnCategories->name, "General");
  EXPECT_EQ(d->settings->nextObjectId, 1);
}

}  // namespace

namespace {

TEST(SharedAttributesTest, DefaultsComeFromTheSettingsAndTheCurrentFillStyle) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  const int16_t savedFill = CurrentFillStyle;
  CurrentFillStyle = 4;
  s->formatFlags |= 0x180;  // options A and B
  s->lineWidth = 3;
  s->penStyle = 2;
  s->fillColour = {1, 2, 3};
  s->workingElevation = 24.0f;
  CommonObjectProperties record = {};
  CaptureDefaultObjectProperties(s, &record);
  ElevationPaneState state = {};
  GetWorkingElevationState(s, &state);
  CurrentFillStyle = savedFill;

  EXPECT_EQ(record.first, 1);
  EXPECT_EQ(record.fillStyle, 4);
  EXPECT_EQ(record.lineWidth, 3);
  EXPECT_EQ(record.penStyle, 2);
  EXPECT_EQ(record.fillColour.blue, 3);
  EXPECT_EQ(record.optionA, 1);
  EXPECT_EQ(record.optionB, 1);
  EXPECT_EQ(record.textAlignment, 41);
  EXPECT_EQ(record.lineWidthSame + record.penStyleSame + record.optionBSame + record.textAlignmentSame, 4);
  EXPECT_EQ(state.first, 1);
  EXPECT_EQ(state.same, 1);
  EXPECT_EQ(state.elevation, 24.0f);

  CommonObjectProperties untouched = {};
  CaptureDefaultObjectProperties(nullptr, &untouched);
  EXPECT_EQ(untouched.first, 0);
  GetWorkingElevationState(s, nullptr);
}

}  // namespace
