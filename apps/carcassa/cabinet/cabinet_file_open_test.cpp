// Opening a cabinet file: a record within its writers' ranges becomes the cabinet, laid out; one
// out of them (above all a door count of millions, which once made a piece a door until memory
// ran out, and an island's doubled count that overflowed) is refused with the file's message, the
// cabinet as it was.
#include "apps/carcassa/cabinet/cabinet_file_open.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "apps/carcassa/cabinet/cabinet_pieces.h"
#include "apps/carcassa/cabinet/cabinet_state.h"
#include "apps/carcassa/shell/carcassa_program.h"
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "core/cabinet_record.h"
#include "core/design.h"
#include "core/layer.h"
#include "core/outline.h"
#include "core/program_profile.h"
#include "core/testing/design_fixture.h"
#include "files/cabinet_file.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/temp_folder.h"

namespace {

// The record starts after the version, the header word and the record's length.
constexpr size_t kRecordAt = 10;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int CountPieces(int32_t kind) {
  int n = 0;
  for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) n += o->subtype == kind;
  return n;
}

class CabinetFileOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = *EnsureCabinetRecord();
    ReceivedCabinet = {};
    CabinetReceived = false;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    *TheCabinetRecord = saved_;
    casarix::SetMessageBoxResponder(nullptr);
    casarix::ClearMessageBoxLog();
  }
  // The base cabinet of two doors with one field of its record changed.
  template <typename T>
  std::string Written(size_t field, T value) {
    std::string bytes = ReadBytes(std::string(CARCASSA_TESTDATA) + "/cabinet_base_2_doors.QCA");
    std::memcpy(&bytes[kRecordAt + field], &value, sizeof value);
    const std::string name = "cabinet" + std::to_string(++written_) + ".QCA";
    std::ofstream(folder_.disk(name), std::ios::binary | std::ios::trunc) << bytes;
    return folder_.program(name);
  }
  int written_ = 0;
  CabinetRecord saved_{};
  casarix::TempFolder folder_;
};

TEST_F(CabinetFileOpenTest, RecordsOutOfTheirRangesAreRefused) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  ScopedActiveDesign design;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  constexpr size_t kType = 4, kDoors = 82, kSubtype = 148;
  struct Case {
    const char* what;
    std::string path;
    bool taken;
  };
  const Case cases[] = {
      {"the file as Carcassa wrote it", Written<int32_t>(kDoors, 2), true},
      {"a hundred doors", Written<int32_t>(kDoors, 100), true},
      {"no door", Written<int32_t>(kDoors, 0), true},
      {"an oven cabinet's height, the sum of its parts", Written<float>(12, 3000.0f), true},
      {"a typed angle of any size", Written<float>(0, 7200.0f), true},
      {"three million doors (one piece a door filled the memory)", Written<int32_t>(kDoors, 3000000), false},
      {"a hundred and one doors", Written<int32_t>(kDoors, 101), false},
      {"a negative door count", Written<int32_t>(kDoors, -1), false},
      {"a count whose trim bars (four a door) overflowed", Written<int32_t>(kDoors, 0x40000001), false},
      {"no cabinet type", Written<int32_t>(kType, 0), false},
      {"a type of no cabinet", Written<int32_t>(kType, 4007), false},
      {"an appliance of no style", Written<int16_t>(kSubtype, 4013), false},
      {"a switch that is neither on nor off", Written<uint8_t>(68, 2), false},
      {"a base length beyond the dialogs' 999", Written<float>(8, 1500.0f), false},
      {"a negative depth", Written<float>(20, -4.0f), false},
      {"a base length that is not a number", Written<float>(8, nan), false},
      {"a height beyond any layout", Written<float>(12, 20000.0f), false},
      {"an endless elevation", Written<float>(154, inf), false},
      {"a derived height that is not a number", Written<float>(16, nan), false},
      {"an angle that is not a number", Written<float>(0, nan), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A cabinet of three doors stands before the file is opened.
    CabinetRecord& r = carcassa_testing::MakeCabinet(kBaseCabinet, 3);
    const CabinetRecord before = r;
    casarix::ClearMessageBoxLog();
    EXPECT_EQ(LoadCabinetFile(c.path.c_str()), c.taken);
    if (c.taken) {
      EXPECT_TRUE(casarix::MessageBoxLog().empty());
      EXPECT_EQ(CountPieces(kLowerDoorPiece), GetCabinetField(r, CabinetInt::doorCount)) << "laid out from the file";
      continue;
    }
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, kCabinetFormatText);
    EXPECT_EQ(std::memcmp(&before, TheCabinetRecord, sizeof before), 0) << "the record as it was";
    EXPECT_EQ(CountPieces(kLowerDoorPiece), 3) << "the pieces as they were, none of the file's left";
    EXPECT_EQ(CountPieces(kBaseBodyPiece), 1);
  }
}

// A hundred doors on both faces of an island, with drawers and four trim bars each: every piece
// of the layout finds its own object, in creation order, however many of its kind there are. A
// record that holds more (an undo snapshot's, a received one) is made with the hundred its
// writers allow: three million once made a piece a door, and the island's doubled count overflowed.
TEST_F(CabinetFileOpenTest, AHundredDoorIslandIsLaidOutPieceByPiece) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  ScopedActiveDesign design;
  for (int32_t doors : {100, 3000000, 0x40000001}) {
    SCOPED_TRACE(doors);
    CabinetRecord& r = *TheCabinetRecord;
    r = CabinetRecord{};
    FillCabinetDefaults(r, kIslandCabinet, 0, false);
    SetCabinetField(r, CabinetInt::cabinetType, kIslandCabinet);
    SetCabinetField(r, CabinetInt::doorCount, doors);
    SetCabinetField(r, CabinetFloat::baseLength, 900.0f);
    SetCabinetField(r, CabinetInt::trimStyle, kShakerTrim);
    SetCabinetField(r, CabinetFlag::hasDrawers, true);
    BuildCabinetPieces();
    RebuildCabinetPieces();
    EXPECT_EQ(CountPieces(kLowerDoorPiece), 200);
    EXPECT_EQ(CountPieces(kLowerDoorTrimPiece), 800);
    EXPECT_EQ(CountPieces(kDrawerTrimPiece), 800);
    ASSERT_EQ(LastCabinetPieces.size(), 3u + 200 + 800 + 200 + 800);
    // The objects of each kind in list order against the pieces of that kind in index order.
    for (int32_t kind : {kLowerDoorPiece, kLowerDoorTrimPiece, kDrawerPiece, kDrawerTrimPiece}) {
      SCOPED_TRACE(kind);
      std::vector<const CabinetPiece*> pieces(CountPieces(kind), nullptr);
      for (const CabinetPiece& p : LastCabinetPieces)
        if (p.kind == kind && p.index >= 0 && p.index < static_cast<int32_t>(pieces.size())) pieces[p.index] = &p;
      size_t i = 0;
      for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
        if (o->subtype != kind) continue;
        ASSERT_NE(pieces[i], nullptr) << i;
        EXPECT_FLOAT_EQ(o->firstPoint->position[0], pieces[i]->points[0][0]) << i;
        EXPECT_FLOAT_EQ(o->firstPoint->position[2], pieces[i]->points[0][1]) << i;
        EXPECT_FLOAT_EQ(o->elevation, pieces[i]->elevation) << i;
        ++i;
      }
    }
  }
}

}  // namespace
