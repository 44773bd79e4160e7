// The modeller's settings file: every field round trip, the bytes of a file with every text
// empty laid out field by field as the format lists them, a file of version 1000, damaged files,
// and a first metric start without a file.
#include "apps/shapewright/files/model_preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "core/program/program_profile.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

namespace {

// The settings bytes the file carries, by offset and width, in the file's order, and where the
// shell's values and the version stand (offset -1 .. -5). Fields 1 to 95 of the format.
struct Slot {
  int offset, width;  // width 0: a counted text of a 512-byte field
};
constexpr int kIncrement = -1, kWorkingOn = -2, kDisplayUnit = -3, kVersion = -4, kPerspective = -5;
std::vector<Slot> FileSlots() {
  std::vector<Slot> s;
  auto run = [&](int first, int n, int width, int step) {
    for (int i = 0; i < n; ++i) s.push_back({first + i * step, width});
  };
  run(27, 4, 1, 1), run(32, 4, 4, 4), run(48, 1, 2, 0), run(50, 1, 4, 0), run(54, 3, 2, 2), run(96, 1, 2, 0);
  run(98, 2, 4, 4), run(106, 1, 2, 0), run(108, 1, 4, 0), run(112, 14, 2, 2), run(162, 5, 2, 2), run(178, 2, 1, 1);
  run(180, 1, 4, 0), run(724, 1, 1, 0);
  s.push_back({kIncrement, 2}), s.push_back({kWorkingOn, 1}), s.push_back({kDisplayUnit, 2}), s.push_back({kVersion, 4});
  run(88, 2, 4, 4), run(680, 16, 2, 2), run(712, 1, 1, 0), run(714, 2, 4, 4), run(722, 1, 2, 0), run(732, 3, 4, 4);
  run(768, 3, 4, 4), run(780, 1, 2, 0), run(782, 3, 1, 1), run(785, 3, 0, 512), run(2322, 6, 4, 4);
  run(2346, 3, 1, 1);
  s.push_back({kPerspective, 1});
  run(336, 1, 2, 0), run(234, 1, 2, 0), run(2350, 1, 2, 0), run(2352, 1, 4, 0), run(2356, 1, 2, 0);
  return s;
}

std::string Be(uint32_t v, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
  return out;
}

class ModelPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::SetProgramFolder(folder_.program().c_str());
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    ModellerMetricUnits = false;
    ActiveModel = document_ = CreateModelDocument();
    ResetShell();
  }
  void TearDown() override {
    FreeModelDocument(document_);
    ActiveModel = nullptr;
    ModellerMetricUnits = false;
    ResetShell();
    casarix::SetMessageBoxResponder(nullptr);
    casarix::SetProgramFolder(nullptr);
  }
  // The shell's values the file carries, at their start values. The view's angles too: an axis view
  // left by an earlier test is saved as perspective, which would change what the file carries.
  static void ResetShell() {
    ElevationIncrement = kIncrementInches, MetricDisplayUnit = kDisplayCentimetres, WorkingElevationEnabled = 1;
    PerspectiveOn = 1;
    ViewTiltDegrees = 20.0f, ViewTurnDegrees = 330.0f;
    LibrarySaveTexts = RememberedTextRings{};
  }
  void Renew() {
    FreeModelDocument(document_);
    ActiveModel = document_ = CreateModelDocument();
    ResetShell();
  }
  std::string File() const { return folder_.read("ShapewrightPREFS.INI"); }
  void Write(const std::string& bytes) const {
    std::ofstream(folder_.disk("ShapewrightPREFS.INI"), std::ios::binary) << bytes;
  }

  ScopedProgramProfile profile_{ShapewrightProfile()};
  casarix::TempFolder folder_;
  ModelDocument* document_ = nullptr;
};

// The file of a new design (every text empty), laid out from the field list: 870 bytes.
TEST_F(ModelPreferencesTest, AFileWithEveryTextEmptyIsTheFieldList) {
  ASSERT_TRUE(SaveModellerPreferences());
  const ModelSettings* s = document_->settings;
  std::string expected;
  for (const Slot& slot : FileSlots()) {
    switch (slot.offset) {
      case kIncrement: expected += Be(static_cast<uint16_t>(ElevationIncrement), 2); continue;
      case kWorkingOn: expected += Be(WorkingElevationEnabled, 1); continue;
      case kDisplayUnit: expected += Be(static_cast<uint16_t>(MetricDisplayUnit), 2); continue;
      case kVersion: expected += Be(10002, 4); continue;
      case kPerspective: expected += Be(PerspectiveOn, 1); continue;
      default: break;
    }
    if (slot.width == 0) {
      expected += Be(0, 4);
      continue;
    }
    uint32_t v = 0;
    for (int i = 0; i < slot.width; ++i) v |= static_cast<uint32_t>(s->bytes[slot.offset + i]) << (8 * i);
    expected += Be(v, slot.width);
  }
  for (int i = 0; i < kModelColourCount; ++i)
    for (int c = 0; c < 3; ++c) expected += Be(s->bytes[ModelField::kColourTable + 4 * i + c], 2);
  expected += std::string(12, '\0') + std::string(48 * 4, '\0');
  EXPECT_EQ(expected.size(), 870u);
  EXPECT_EQ(File(), expected);
  EXPECT_EQ(File().substr(98, 4), Be(10002, 4)) << "the version follows the 98 bytes of fields 1 to 44";
}

// Every field, the texts and the remembered texts written and read back over a new design.
TEST_F(ModelPreferencesTest, EveryFieldComesBack) {
  ModelSettings* s = document_->settings;
  std::vector<std::pair<int, int>> touched;
  uint8_t next = 1;
  for (const Slot& slot : FileSlots()) {
    if (slot.offset < 0) continue;
    if (slot.width == 0) {
      std::string text = "C:\\trace\\view" + std::to_string(slot.offset) + ".bmp";
      std::memcpy(s->bytes + slot.offset, text.c_str(), text.size() + 1);
      touched.push_back({slot.offset, 512});
      continue;
    }
    if (slot.width == 4 && slot.offset != 180 && slot.offset != 714 && slot.offset != 718) {
      s->Set<float>(slot.offset, 1.5f + next++);  // floats stay finite
    } else {
      for (int i = 0; i < slot.width; ++i) s->bytes[slot.offset + i] = next++;
    }
    touched.push_back({slot.offset, slot.width});
  }
  for (int i = 0; i < kModelColourCount; ++i) s->Set<uint32_t>(ModelField::kColourTable + 4 * i, 0x10203 * (i + 1));
  ElevationIncrement = kIncrementFeet, WorkingElevationEnabled = 0, MetricDisplayUnit = kDisplayMetres;
  PerspectiveOn = 0;
  LibrarySaveTexts.counters[2] = 5;
  std::strcpy(LibrarySaveTexts.texts[1][15], "Armchair");
  const ModelSettings before = *s;
  ASSERT_TRUE(SaveModellerPreferences());

  Renew();
  ASSERT_TRUE(LoadModellerPreferences());
  const ModelSettings& after = *document_->settings;
  for (const auto& [offset, width] : touched) {
    // The grid positions follow the grid size; everything else is as written.
    EXPECT_EQ(std::memcmp(after.bytes + offset, before.bytes + offset, width), 0) << "offset " << offset;
  }
  for (int i = 0; i < kModelColourCount; ++i)
    EXPECT_EQ(after.Get<uint32_t>(ModelField::kColourTable + 4 * i) & 0xFFFFFF, 0x10203u * (i + 1)) << i;
  EXPECT_EQ(ElevationIncrement, kIncrementFeet);
  EXPECT_EQ(WorkingElevationEnabled, 0);
  EXPECT_EQ(MetricDisplayUnit, kDisplayMetres);
  EXPECT_EQ(PerspectiveOn, 0);
  EXPECT_EQ(LibrarySaveTexts.counters[2], 5);
  EXPECT_STREQ(LibrarySaveTexts.texts[1][15], "Armchair");
  // The side and front grids stand at half the grid's width and depth.
  const float half = ModelDesignToPoints(after.F(ModelField::kGridSize) / 2, &after);
  EXPECT_FLOAT_EQ(after.F(kDrawPlaneOriginX), half);
  EXPECT_FLOAT_EQ(after.F(ModelField::kWorkingArea + 16), half);
}

// An axis view in parallel projection is saved as perspective, so that the next run starts in it.
TEST_F(ModelPreferencesTest, AnAxisViewIsSavedAsPerspective) {
  PerspectiveOn = 0;
  ViewTiltDegrees = 90.0f, ViewTurnDegrees = 0.0f;
  ASSERT_TRUE(SaveModellerPreferences());
  EXPECT_EQ(PerspectiveOn, 0) << "the flag itself is left";
  EXPECT_EQ(File()[221], 1);
}

TEST_F(ModelPreferencesTest, OlderAndDamagedFilesGiveWhatIsSound) {
  document_->settings->Set<uint8_t>(ModelField::kGridVisible, 0);
  document_->settings->Set<int16_t>(680, 9);        // field 48
  document_->settings->Set<int16_t>(2356, 7);       // field 95
  std::strcpy(reinterpret_cast<char*>(document_->settings->bytes + 1297), "second.bmp");
  ASSERT_TRUE(SaveModellerPreferences());
  const std::string good = File();
  ModelSettings fresh;  // a new design's values
  InitModelSettings(&fresh);

  struct Case {
    const char* what;
    std::string bytes;
    bool field48, field95;
  };
  // Version 1000: fields 1 to 47 only. Another version: 1 to 44.
  std::string v1000 = good, v9 = good;
  v1000.replace(98, 4, Be(1000, 4));
  v9.replace(98, 4, Be(9, 4));
  // A text of 600 characters where the second picture path is: 511 kept, the rest skipped, the
  // fields after it read.
  std::string longText = good.substr(0, 186) + Be(600, 4) + std::string(600, 'x') + good.substr(186 + 4 + 10);
  const Case cases[] = {
      {"version 1000", v1000, false, false},
      {"another version", v9, false, false},
      {"cut inside field 60", good.substr(0, 130), true, false},
      {"long text", longText, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renew();
    Write(c.bytes);
    EXPECT_TRUE(LoadModellerPreferences());
    const ModelSettings& s = *document_->settings;
    EXPECT_EQ(s.U8(ModelField::kGridVisible), 0) << "field 3";
    EXPECT_EQ(s.I16(680), c.field48 ? 9 : fresh.I16(680));
    EXPECT_EQ(s.I16(2356), c.field95 ? 7 : fresh.I16(2356));
    if (std::string(c.what) == "long text") {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.bytes + 1297)), std::string(511, 'x'));
    }
  }
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

TEST_F(ModelPreferencesTest, AFirstMetricStartTurnsTheDesignMetric) {
  ModellerMetricUnits = true;
  ElevationIncrement = kIncrementFeet;
  document_->settings->Set<int16_t>(ModelField::kPrecisionChoice, 5064);
  EXPECT_FALSE(LoadModellerPreferences());
  EXPECT_EQ(document_->settings->I16(ModelField::kDesignUnit), 7);
  EXPECT_EQ(document_->settings->I16(ModelField::kPrecisionChoice), 5060);
  EXPECT_EQ(ElevationIncrement, kIncrementCentimetres);
}

TEST_F(ModelPreferencesTest, AFileThatCannotBeWrittenIsToldAndTheOldOneStays) {
  ASSERT_TRUE(SaveModellerPreferences());
  const std::string old = File();
  casarix::SetProgramFolder(folder_.program("missing\\folder").c_str());
  document_->settings->Set<uint8_t>(ModelField::kGridVisible, 0);
  EXPECT_FALSE(SaveModellerPreferences());
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_NE(casarix::MessageBoxLog()[0].text.find("store the Shapewright settings file"), std::string::npos);
  EXPECT_EQ(File(), old);
  EXPECT_TRUE(ModellerUndoRing.enabled) << "a settings file that cannot be written leaves undo alone";
}

}  // namespace
