#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/records/settings_block.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_table.h"

namespace {

// A design-stream settings block: the big-endian length, then `bytes` bytes of the record
// (zero beyond it), then a trailing marker byte.
std::vector<uint8_t> Block(const DesignSettings* record, int32_t storedLength, std::size_t bytes) {
  std::vector<uint8_t> data = {uint8_t(uint32_t(storedLength) >> 24), uint8_t(uint32_t(storedLength) >> 16),
                               uint8_t(uint32_t(storedLength) >> 8), uint8_t(storedLength)};
  const auto* raw = reinterpret_cast<const uint8_t*>(record);
  for (std::size_t i = 0; i < bytes; ++i) data.push_back(i < sizeof(DesignSettings) ? raw[i] : 0);
  data.push_back(0xAB);
  return data;
}

TEST(SettingsBlockTest, EveryReadableVersionHasItsBlockSize) {
  const SettingsBlockVersion expected[] = {
      {10000, 794},  {10300, 1418}, {10350, 1444}, {10351, 1444}, {10400, 1592}, {10410, 1614},
      {10450, 1650}, {10500, 1798}, {10700, 1904}, {10701, 1904}, {10750, 1904}, {10800, 3478},
      {10900, 3650}, {11000, 3650}, {11100, 3662}, {11200, 3698}};
  for (const SettingsBlockVersion& v : expected) EXPECT_EQ(SettingsBlockSize(v.version), v.size) << v.version;
  for (int32_t version : {0, 9999, 10100, 11300, -1}) EXPECT_EQ(SettingsBlockSize(version), 0u) << version;
}

TEST(SettingsBlockTest, AnOldVersionFillsOnlyItsPrefixOverTheDefaults) {
  ScopedActiveDesign design;
  DesignSettings* file = CreateDesignSettings();
  file->planScale = 48.0f;                  // within the 794 bytes of version 10000
  file->PlantGrowthStep = 7.0f;                    // 788, still inside
  file->nextObjectId = 900;                 // 1656, beyond: must keep the default
  file->DefaultStudSpacing = 3.0f;          // 1386, beyond
  file->viewValue3D = 7.0f;                 // 1390, beyond (repaired to 1.0 anyway)
  std::vector<uint8_t> data = Block(file, 794, 794);
  FreeDesignSettings(file);

  std::size_t pos = 0;
  ASSERT_EQ(ReadActiveDesignSettings(data, &pos, 10000), SettingsReadStatus::Ok);
  EXPECT_EQ(pos, 4u + 794u);
  const DesignSettings* s = design.settings();
  EXPECT_EQ(s->planScale, 48.0f);
  EXPECT_EQ(s->PlantGrowthStep, 7.0f);
  EXPECT_EQ(s->nextObjectId, 1);
  EXPECT_EQ(s->DefaultStudSpacing, 16.0f);
  EXPECT_EQ(s->viewValue3D, 1.0f);
  EXPECT_EQ(s->stairWidth, 48.0f);  // offset 794, the first byte the version lacks

  // Every byte the version lacks is that of a new design after the same fixups.
  DesignSettings* fresh = CreateDesignSettings();
  ApplySettingsLoadFixups(fresh, 10000);
  const auto* read = reinterpret_cast<const uint8_t*>(s);
  const auto* expected = reinterpret_cast<const uint8_t*>(fresh);
  for (std::size_t i = 794; i < sizeof(DesignSettings); ++i) ASSERT_EQ(read[i], expected[i]) << "byte " << i;
  FreeDesignSettings(fresh);
}

struct FixupCase {
  int32_t version;
  float studSpacing, expectedStud;
  float viewValue, expectedView;
  uint32_t detailMask, expectedDetailMask;
  uint8_t crossHairs, expectedCrossHairs;
  int32_t modified, expectedModified;
};

// The repairs of the current version's reader hold for the older versions too: an older design
// read with a stud spacing of 2, no 3D view value or the changed mark was saved at the current
// version and came back from that file repaired, other than it had been read.
TEST(SettingsBlockTest, LoadFixupsByVersion) {
  const FixupCase cases[] = {
      {11200, 5.9f, 16.0f, -1.0f, 1.0f, 0x82, 0x182, 1, 1, 1, 0},
      {11200, 6.0f, 6.0f, 3.0f, 3.0f, 0x82, 0x182, 0, 0, 1, 0},
      {10000, 5.9f, 16.0f, 3.0f, 1.0f, 0x82, 0x182, 1, 0, 1, 0},
      {10300, 6.0f, 6.0f, 3.0f, 1.0f, 0x82, 0x182, 1, 0, 1, 0},
      {10351, 2.0f, 16.0f, 3.0f, 1.0f, 0x82, 0x182, 1, 0, 1, 0},
      {10800, 2.0f, 16.0f, -1.0f, 1.0f, 0x82, 0x182, 1, 0, 1, 0},
      {10800, 6.0f, 6.0f, 3.0f, 3.0f, 0x82, 0x182, 1, 0, 0, 0},
  };
  for (const FixupCase& c : cases) {
    DesignSettings* s = CreateDesignSettings();
    s->DefaultStudSpacing = c.studSpacing;
    s->viewValue3D = c.viewValue;
    s->planDisplayMasks[8] = c.detailMask;
    s->crossHairsShown = c.crossHairs;
    s->modified = c.modified;
    s->cutawayPosition = 5.0f;
    s->curvedWallValue = 1.0f;
    s->FramingPhase = 1;
    ApplySettingsLoadFixups(s, c.version);
    EXPECT_EQ(s->DefaultStudSpacing, c.expectedStud) << c.version;
    EXPECT_EQ(s->viewValue3D, c.expectedView) << c.version;
    EXPECT_EQ(s->planDisplayMasks[8], c.expectedDetailMask) << c.version;
    EXPECT_EQ(s->crossHairsShown, c.expectedCrossHairs) << c.version;
    EXPECT_EQ(s->modified, c.expectedModified) << c.version;
    EXPECT_EQ(s->cutawayPosition, 0.0f);
    EXPECT_EQ(s->curvedWallValue, 42.0f);
    EXPECT_EQ(s->FramingPhase, 0);
    FreeDesignSettings(s);
  }
}

TEST(SettingsBlockTest, OlderFilesDropTheSkyAndGroundColoursBehindAMaterial) {
  for (int32_t version : {10900, 11200}) {
    DesignSettings* s = CreateDesignSettings();
    s->skyColour = {1, 2, 3};
    s->groundColour = {4, 5, 6};
    s->groundMaterial = 0;
    ApplySettingsLoadFixups(s, version);
    EXPECT_EQ(s->skyColour.red, version == 11200 ? 1 : kNoColourChannel) << version;
    EXPECT_EQ(s->groundColour.red, 4) << version;  // no ground material: the colour stays
    FreeDesignSettings(s);
  }
}

struct LengthCase {
  int32_t storedLength;
  std::size_t bytes, consumed;
};

TEST(SettingsBlockTest, StoredLengthOnlyEverSkipsAnExcess) {
  const LengthCase cases[] = {
      {3698, 3698, 3698},
      {3000, 3698, 3698},  // below the version's size: not used
      {-7, 3698, 3698},
      {4000, 4000, 4000},  // an excess is skipped so that the next field lines up
  };
  for (const LengthCase& c : cases) {
    ScopedActiveDesign design;
    DesignSettings* file = CreateDesignSettings();
    file->nextPointId = 77;
    std::vector<uint8_t> data = Block(file, c.storedLength, c.bytes);
    FreeDesignSettings(file);
    std::size_t pos = 0;
    ASSERT_EQ(ReadActiveDesignSettings(data, &pos, 11200), SettingsReadStatus::Ok) << c.storedLength;
    EXPECT_EQ(pos, 4u + c.consumed) << c.storedLength;
    EXPECT_EQ(data[pos], 0xAB);
    EXPECT_EQ(design.settings()->nextPointId, 77);
    std::size_t skipped = 0;
    EXPECT_EQ(SkipSettingsBlock(data, &skipped, 11200), SettingsReadStatus::Ok);
    EXPECT_EQ(skipped, pos);
  }
}

struct RefusedCase {
  int32_t version, storedLength;
  std::size_t bytes;
  SettingsReadStatus expected;
};

TEST(SettingsBlockTest, BadBlocksAreRefusedAndLeaveTheSettingsAsTheyWere) {
  const RefusedCase cases[] = {
      {11200, 5000, 3698, SettingsReadStatus::LengthTooLarge},  // runs past the end of the data
      {11200, 3698, 3000, SettingsReadStatus::LengthTooLarge},
      {11200, 3000, 3000, SettingsReadStatus::Truncated},  // the version's bytes are not there
      {11200, 100, 200, SettingsReadStatus::Truncated},
      {11300, 3698, 3698, SettingsReadStatus::UnknownVersion},
  };
  ScopedActiveDesign design;
  design.settings()->planScale = 12.0f;
  DesignSettings* before = design.settings();
  DesignSettings* file = CreateDesignSettings();
  for (const RefusedCase& c : cases) {
    std::vector<uint8_t> data = Block(file, c.storedLength, c.bytes);
    data.pop_back();  // no trailing byte: the data ends with the block
    std::size_t pos = 0;
    EXPECT_EQ(ReadActiveDesignSettings(data, &pos, c.version), c.expected) << c.storedLength << " " << c.bytes;
    EXPECT_EQ(pos, 0u);
    EXPECT_EQ(design.settings(), before);
    EXPECT_EQ(design.settings()->planScale, 12.0f);
    EXPECT_EQ(SkipSettingsBlock(data, &pos, c.version), c.expected);
    EXPECT_EQ(pos, 0u);
  }
  const std::vector<uint8_t> tooShortForLength = {0, 0};
  std::size_t pos = 0;
  EXPECT_EQ(ReadActiveDesignSettings(tooShortForLength, &pos, 11200), SettingsReadStatus::Truncated);
  FreeDesignSettings(file);
}

// A plan scale next to nothing or beyond any drawing (5e-27 and 2e-38 in damaged designs) turned
// every length into an infinity, from which the 3D rebuild built walls and decks of corners that
// were no numbers; a curve step count of 15,587 made a curved wall of tens of thousands of
// corners, which the 3D rebuild's ear clipping did not finish. Both take their defaults.
TEST(SettingsBlockTest, UnusablePlanScaleAndCurveStepsFromAFileFallBackToTheDefaults) {
  for (float scale : {0.0f, -36.0f, NAN, INFINITY, 5.07e-27f, 2.35e-38f, 1e9f}) {
    DesignSettings* s = CreateDesignSettings();
    s->planScale = scale;
    ApplySettingsLoadFixups(s, 11200);
    EXPECT_EQ(s->planScale, 36.0f) << scale;
    FreeDesignSettings(s);
  }
  for (float scale : {0.001f, 1.0f, 48.0f, 1e6f}) {
    DesignSettings* s = CreateDesignSettings();
    s->planScale = scale;
    ApplySettingsLoadFixups(s, 11200);
    EXPECT_EQ(s->planScale, scale) << "a drawing's own scale stays";
    FreeDesignSettings(s);
  }
  const struct {
    int16_t stored, read;
  } steps[] = {{15587, 10}, {101, 10}, {0, 10}, {-3, 10}, {1, 1}, {24, 24}, {100, 100}};
  for (const auto& c : steps) {
    DesignSettings* s = CreateDesignSettings();
    s->CurveSteps = c.stored;
    ApplySettingsLoadFixups(s, 11200);
    EXPECT_EQ(s->CurveSteps, c.read) << c.stored;
    FreeDesignSettings(s);
  }
}

TEST(SettingsBlockTest, CustomMaterialsTravelByNameAndIdsSurviveTheWrite) {
  // The ground's id is a 16-bit field: the run's counter starts where Casarix's custom ids do (a
  // test before, under another program's profile, may have moved it on past that field).
  NextTextureId = kFirstCustomTextureId;
  std::vector<uint8_t> data(kSettingsBlockBytes);
  int32_t skyId;
  {
    ScopedActiveDesign design;
    skyId = RegisterTextureName("Skies\\Dusk.bmp");
    const int32_t groundId = RegisterTextureName("Ground\\Gravel.bmp");
    DesignSettings* s = design.settings();
    s->skyMaterial = skyId;
    s->groundMaterial = int16_t(groundId);
    s->nextObjectId = 321;
    s->nextPointId = 654;
    EncodeSettingsBlock(s, std::span<uint8_t, kSettingsBlockBytes>(data.data(), kSettingsBlockBytes));
    EXPECT_EQ(s->skyMaterial, skyId);
    EXPECT_EQ(s->groundMaterial, groundId);
  }
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ((data[2] << 8) | data[3], 3698);
  int32_t storedSky;
  std::memcpy(&storedSky, data.data() + 4 + 710, 4);
  EXPECT_EQ(storedSky, -1);
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data() + 4 + 1904), "Skies\\Dusk.bmp");
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data() + 4 + 2416), "Ground\\Gravel.bmp");

  ScopedActiveDesign reader;
  std::size_t pos = 0;
  ASSERT_EQ(ReadActiveDesignSettings(data, &pos, 11200), SettingsReadStatus::Ok);
  const DesignSettings* s = reader.settings();
  EXPECT_GE(s->skyMaterial, kFirstCustomTextureId);
  EXPECT_NE(s->skyMaterial, skyId);  // ids live only as long as the run: a new entry here
  EXPECT_STREQ(GetTextureName(s->skyMaterial), "Skies\\Dusk.bmp");
  EXPECT_STREQ(GetTextureName(s->groundMaterial), "Ground\\Gravel.bmp");
  EXPECT_EQ(s->nextObjectId, 321);
  EXPECT_EQ(s->nextPointId, 654);
}

TEST(SettingsBlockTest, NameFieldsAreCutToTheirRecord) {
  DesignSettings* s = CreateDesignSettings();
  std::memset(s->topographyFile, 'x', sizeof s->topographyFile);
  std::memset(s->currentViewName, 'y', sizeof s->currentViewName);
  ApplySettingsLoadFixups(s, 11200);
  EXPECT_EQ(std::strlen(s->topographyFile), sizeof s->topographyFile - 1);
  EXPECT_EQ(std::strlen(s->currentViewName), sizeof s->currentViewName - 1);
  FreeDesignSettings(s);
}

}  // namespace

namespace {

// A stored float that is no number, or beyond any size a design has, takes its default; every
// other value stays as the file gave it (a block without such values is left byte for byte).
TEST(SettingsBlockTest, MeaninglessFloatsTakeTheirDefaultsAndNothingElseChanges) {
  ScopedActiveDesign design;
  DesignSettings* defaults = CreateDesignSettings();
  DesignSettings* s = CreateDesignSettings();
  s->wallHeight = 97.5f;
  s->planScale = std::numeric_limits<float>::quiet_NaN();
  s->doorWidth = std::numeric_limits<float>::infinity();
  s->viewReference[1] = -3.0e8f;
  ReplaceMeaninglessSettings(s);
  EXPECT_EQ(s->wallHeight, 97.5f);
  EXPECT_EQ(s->planScale, defaults->planScale);
  EXPECT_EQ(s->doorWidth, defaults->doorWidth);
  EXPECT_EQ(s->viewReference[1], defaults->viewReference[1]);
  std::vector<uint8_t> before(sizeof(DesignSettings));
  std::memcpy(before.data(), s, sizeof(DesignSettings));
  ReplaceMeaninglessSettings(s);
  EXPECT_EQ(std::memcmp(before.data(), s, sizeof(DesignSettings)), 0);
  FreeDesignSettings(s);
  FreeDesignSettings(defaults);
}

}  // namespace

namespace {

// A dimension font height of 1,677,747,200 times the printer factor passed what an int holds when
// the plan was printed, and a curved panel's sample count (the object quality) of 6,553,700 took
// 86 s to build in 3D (both found by fuzzing). Each is held to what its use can take: the font
// within 65,536 either way, the qualities at the slider's highest, 10; a sound value stays.
TEST(SettingsBlockTest, AFontHeightOrACurveQualityBeyondItsUseIsHeldToItsLargest) {
  ScopedActiveDesign design;
  const struct {
    int32_t stored, height, quality;
  } cases[] = {
      {-13, -13, -13},  // as every design has it (a quality below the slider is left)
      {5, 5, 5},
      {10, 10, 10},
      {1677747200, 65536, 10},
      {6553700, 65536, 10},
      {std::numeric_limits<int32_t>::min(), -65536, std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cases) {
    DesignSettings* s = CreateDesignSettings();
    s->dimensionFont.height = c.stored;
    s->ShapewrightObjectQuality = c.stored;
    s->WindowDoorQuality = c.stored;
    ReplaceMeaninglessSettings(s);
    EXPECT_EQ(s->dimensionFont.height, c.height) << c.stored;
    EXPECT_EQ(s->ShapewrightObjectQuality, c.quality) << c.stored;
    EXPECT_EQ(s->WindowDoorQuality, c.quality) << c.stored;
    FreeDesignSettings(s);
  }
}

}  // namespace
