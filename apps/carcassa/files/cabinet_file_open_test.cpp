// Opening a cabinet file: a record within its writers' ranges becomes the cabinet, laid out; one
// out of them (above all a door count of millions, which once made a piece a door until memory
// ran out, and an island's doubled count that overflowed) is refused with the file's message, the
// cabinet as it was.
#include "apps/carcassa/files/cabinet_file_open.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/files/cabinet_files.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/geometry/mesh.h"
#include "core/records/outline.h"
#include "core/program/program_profile.h"
#include "core/records/settings_block.h"
#include "core/testing/design_fixture.h"
#include "files/cabinet_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/temp_folder.h"
#include "apps/casarix/program/casarix_profile.h"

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
  std::string Bytes() const { return ReadBytes(std::string(CARCASSA_TESTDATA) + "/cabinet_base_2_doors.QCA"); }
  std::string WrittenBytes(const std::string& bytes) {
    const std::string name = "cabinet" + std::to_string(++written_) + ".QCA";
    std::ofstream(folder_.disk(name), std::ios::binary | std::ios::trunc) << bytes;
    return folder_.program(name);
  }
  static std::string Int32BE(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  }
  // A two-door cabinet as a file of an older version: after the header and, when given, a settings
  // block, the record and its objects in that version's records (none before 10800: the pieces
  // are made from the record whatever objects a file holds).
  std::string OlderFile(int32_t version, const std::string& settingsBlock = std::string()) {
    carcassa_testing::MakeCabinet(kBaseCabinet, 2);
    const std::vector<uint8_t> bytes = CaptureBufferedWrite([&] {
      Stream.writeVersion = version;
      WriteInt32BE(version);
      WriteInt16BE(2);
      WriteStreamBytes(settingsBlock.data(), int32_t(settingsBlock.size()));
      WriteCabinetRecordBytes(*TheCabinetRecord, 0);
      WriteCabinetChildren(version >= 10800 ? ActiveDesign->firstFloor->firstObject : nullptr);
    });
    return WrittenBytes(std::string(bytes.begin(), bytes.end()));
  }
  // The design's settings as a block of the version (its first bytes under the version's length).
  static std::string SettingsBlockOf(int32_t version) {
    std::vector<uint8_t> block(kSettingsBlockBytes);
    EncodeSettingsBlock(ActiveDesign->settings, std::span<uint8_t, kSettingsBlockBytes>(block.data(), kSettingsBlockBytes));
    const uint32_t size = SettingsBlockSize(version);
    std::string out = Int32BE(size);
    out.append(reinterpret_cast<const char*>(block.data()) + 4, size);
    return out;
  }
  // The saved two-door file under another version number.
  std::string OfVersion(int32_t version) { return WrittenBytes(Int32BE(uint32_t(version)) + Bytes().substr(4)); }
  // A three-door cabinet stands; the file is opened; a refused one leaves it, its record and its
  // settings as they were, with the one message.
  void ExpectRefused(const std::string& path) {
    CabinetRecord& r = carcassa_testing::MakeCabinet(kBaseCabinet, 3);
    const CabinetRecord before = r;
    const DesignSettings* settings = ActiveDesign->settings;
    casarix::ClearMessageBoxLog();
    EXPECT_FALSE(LoadCabinetFile(path.c_str()));
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(std::memcmp(&before, TheCabinetRecord, sizeof before), 0) << "the record as it was";
    EXPECT_EQ(ActiveDesign->settings, settings) << "the design's settings as they were";
    EXPECT_EQ(CountPieces(kLowerDoorPiece), 3) << "the pieces as they were, none of the file's left";
    EXPECT_EQ(CountPieces(kBaseBodyPiece), 1);
  }
  void ExpectTaken(const std::string& path) {
    carcassa_testing::MakeCabinet(kBaseCabinet, 3);
    casarix::ClearMessageBoxLog();
    EXPECT_TRUE(LoadCabinetFile(path.c_str()));
    EXPECT_TRUE(casarix::MessageBoxLog().empty());
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
    EXPECT_EQ(CountPieces(kLowerDoorPiece), 2) << "laid out from the file";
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

// The versions Carcassa takes and what follows their headers. Casarix's newer cabinet files (11100,
// 11200) and 12000, the version Carcassa's own stream calls newest, are refused like any version
// Carcassa never wrote a cabinet file in.
TEST_F(CabinetFileOpenTest, TheVersionsOfTheTableAreTakenAndNoOther) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  ScopedActiveDesign design;
  ExpectTaken(OfVersion(11000));
  for (int32_t version : {10450, 10800}) {
    SCOPED_TRACE(version);
    ExpectTaken(OlderFile(version));
  }
  // The oldest files carry a settings block after the header (10410 the current design
  // version's), which replaces the design's once the file proved good.
  for (int32_t version : {10000, 10300, 10350, 10351, 10400}) {
    SCOPED_TRACE(version);
    ExpectTaken(OlderFile(version, SettingsBlockOf(version)));
  }
  ExpectTaken(OlderFile(10410, SettingsBlockOf(kCurrentDesignVersion)));
  // A settings block cut short is a damaged file: the design keeps its own settings.
  ExpectRefused(OlderFile(10410, SettingsBlockOf(kCurrentDesignVersion).substr(0, 1000)));
  for (int32_t version : {8000, 10500, 10700, 11100, 11200, 12000}) {
    SCOPED_TRACE(version);
    ExpectRefused(OfVersion(version));
  }
  // The older file kept in testing/ (10450, no palette block after the end tag).
  ExpectTaken(std::string(CARCASSA_TESTDATA) + "/cabinet_10450_old.QCA");
}

// A record length above 158 once still read 158 bytes and took the rest of the record for the
// first object, so a file with a longer record (whose extra bytes the writer meant to be passed
// over) was refused as damaged or misread. The extra bytes are passed over, within the file.
TEST_F(CabinetFileOpenTest, ALongerRecordIsPassedOverWholeAndDamagedFilesLeaveTheCabinet) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  ScopedActiveDesign design;
  const std::string bytes = Bytes();
  const std::string head = bytes.substr(0, 6), record = bytes.substr(kRecordAt, sizeof(CabinetRecord)),
                    rest = bytes.substr(kRecordAt + sizeof(CabinetRecord));
  ExpectTaken(WrittenBytes(head + Int32BE(200) + record + std::string(42, '\x7f') + rest));
  // A shorter one still gives 158 bytes.
  ExpectTaken(WrittenBytes(head + Int32BE(100) + record + rest));
  // Older files end at the tag 400, without the palette block.
  ExpectTaken(WrittenBytes(bytes.substr(0, bytes.size() - 8)));
  const struct {
    const char* what;
    std::string file;
  } damaged[] = {
      {"a record length of 2^31 - 1", head + Int32BE(0x7fffffff) + record + rest},
      {"a record length of 2^31", head + Int32BE(0x80000000u) + record + rest},
      {"a length past the file's end", head + Int32BE(158 + uint32_t(rest.size()) + 1) + record + rest},
      {"the record cut", bytes.substr(0, kRecordAt + 100)},
      {"an object cut", bytes.substr(0, kRecordAt + sizeof(CabinetRecord) + 300)},
      {"the palette block cut", bytes.substr(0, bytes.size() - 3)},
      {"a group opened before any object (the damaged file kept in testing/)", ReadBytes(std::string(CARCASSA_TESTDATA) + "/cabinet_damaged.QCA")},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.what);
    ExpectRefused(WrittenBytes(c.file));
  }
  // Every cut before the end tag: refused, nothing half-read left in the design.
  for (size_t cut = 1; cut + 8 < bytes.size(); cut += 211) {
    SCOPED_TRACE(cut);
    ExpectRefused(WrittenBytes(bytes.substr(0, cut)));
  }
}

// A mesh group's block was written only at 11200 but read at every version, so an 11000 cabinet
// file (or a snapshot, or the clipboard) holding one had the records after it read as mesh parts
// and was refused as damaged. Every version writes the block now.
TEST_F(CabinetFileOpenTest, ACabinetFileWithAMeshGroupOpensAgain) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  ScopedActiveDesign design;
  carcassa_testing::MakeCabinet(kBaseCabinet, 2);
  const RGB16 colour{};
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 0, &colour, &colour, 1, 0, 0, nullptr, nullptr, nullptr,
                                     nullptr, ActiveDesign->firstFloor, nullptr);
  ASSERT_NE(group, nullptr);
  AppendObjectToLayer(group, ActiveDesign->firstFloor);
  group->subtype = kSubtypeMeshGroup;
  auto* mesh = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
  mesh->name = strdup("oven");
  AppendMeshPart(mesh, CreateMeshPart(3));
  group->kindData = mesh;
  const std::string path = folder_.program("mesh.QCA");
  ASSERT_TRUE(WriteCabinetFile(path.c_str()));
  casarix::ClearMessageBoxLog();
  EXPECT_TRUE(LoadCabinetFile(path.c_str()));
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  EXPECT_EQ(CountPieces(kLowerDoorPiece), 2);
}


// A cabinet file Carcassa writes is the same cabinet in Casarix: its cabinet file import takes the
// record byte for byte and as many slabs as Carcassa has pieces, at the same places.
TEST_F(CabinetFileOpenTest, CasarixImportsTheCabinetFileCarcassaWrites) {
  struct Case {
    int32_t type, doors;
  };
  for (const Case& c : {Case{kBaseCabinet, 2}, Case{kBaseCabinet, 4}}) {
    SCOPED_TRACE(c.doors);
    std::vector<std::array<float, 2>> pieces;
    CabinetRecord written{};
    const std::string path = folder_.program("for_casarix.QCA");
    {
      ScopedProgramProfile carcassa(CarcassaProfile());
      ScopedActiveDesign design;
      carcassa_testing::MakeCabinet(c.type, c.doors);
      for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::Floor && o->firstPoint)
          pieces.push_back({o->firstPoint->position[0], o->firstPoint->position[2]});
      ASSERT_TRUE(WriteCabinetFile(path.c_str()));
      written = *TheCabinetRecord;
    }
    const std::string bytes = ReadBytes(folder_.disk("for_casarix.QCA"));
    ASSERT_GT(bytes.size(), kRecordAt + kCabinetRecordSize);
    EXPECT_EQ(bytes.substr(0, kRecordAt), std::string("\x00\x00\x2a\xf8\x00\x02\x00\x00\x00\x9e", kRecordAt));
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign design;
    casarix::ClearMessageBoxLog();
    CabinetRecord* record = nullptr;
    ASSERT_TRUE(ImportCabinetFile(path.c_str(), &record));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(casarix::MessageBoxLog().empty());
    EXPECT_EQ(std::memcmp(record->bytes, written.bytes, kCabinetRecordSize), 0) << "the record as Carcassa wrote it";
    std::free(record);
    std::vector<std::array<float, 2>> imported;
    for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->firstPoint) imported.push_back({o->firstPoint->position[0], o->firstPoint->position[2]});
    ASSERT_EQ(imported.size(), pieces.size()) << "a slab for each piece";
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(imported[i][0], pieces[i][0], 1e-3) << i;
      EXPECT_NEAR(imported[i][1], pieces[i][1], 1e-3) << i;
    }
  }
}

}  // namespace
