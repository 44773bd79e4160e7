/*
 * Runs cabinet export and import against real files in the program folder, with slabs built on the
 * floor of a test design. Files made by a test are compared byte for byte with stored fixtures,
 * and the stored bytes are what the importer then reads. The reader options, the message box log
 * and the save-pending flag are globals shared by the tests, so the tests reset them and also
 * check what export and import leave in them.
 */
#include "files/cabinet_file.h"

#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "core/text/units.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path FixtureFolder() { return fs::path(__FILE__).parent_path() / "testing" / "cabinets"; }

// A file that cannot be opened gives an empty vector, which shows up as a failed comparison in the
// caller.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The elevation lies within the record's raw bytes, so it is copied out rather than read through a
// float pointer, which would need alignment.
float RecordElevation(const CabinetRecord* r) {
  float e = 0;
  std::memcpy(&e, r->bytes + kCabinetElevationOffset, sizeof e);
  return e;
}

class CabinetFileTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    casarix::ClearMessageBoxLog();
    ReaderOptions = DesignReaderOptions{};
  }
  void TearDown() override {
    // A test may end with the merge option on; it must not reach the next one.
    ReaderOptions = DesignReaderOptions{};
    ObjectTest::TearDown();
  }
  std::string Path(const std::string& name) const { return casarix::GetProgramFolder() + "\\" + name; }
  std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed before the path is handed out.
    std::ofstream(casarix::ResolvePath(Path(name)), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return Path(name);
  }
  std::vector<uint8_t> Bytes(const std::string& name) const { return ReadBytes(casarix::ResolvePath(Path(name))); }
  // The fixture under testing/, written anew when CASARIX_WRITE_GOLDEN is set, else checked.
  std::string Fixture(const std::string& name, const std::vector<uint8_t>& built) {
    if (std::getenv("CASARIX_WRITE_GOLDEN")) {
      fs::create_directories(FixtureFolder());
      std::ofstream(FixtureFolder() / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(built.data()), std::streamsize(built.size()));
    }
    // Read back even when just written, so the importer gets the bytes on disk. A mismatch fails
    // the test but lets it go on with the stored file.
    const std::vector<uint8_t> stored = ReadBytes(FixtureFolder() / name);
    EXPECT_EQ(stored, built) << name;
    return Put(name, stored);
  }
  std::vector<ObjectRecord*> FloorObjects() const {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* o = floor()->firstObject; o; o = o->next) out.push_back(o);
    return out;
  }
  // The head of the list is fetched anew on each turn, so the loop relies on FreeObject taking the
  // object off the floor.
  void ClearFloor() {
    while (ObjectRecord* o = floor()->firstObject) FreeObject(o);
  }
  // A cabinet group at elevation 36 of two slabs, each standing at elevation 36 too, selected.
  ObjectRecord* Cabinet() {
    ObjectRecord* g = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    for (float x : {0.0f, 40.0f}) {
      ObjectRecord* slab = Make(ObjectKind::Slab, {{x, 10, 0}, {x + 30, 10, 0}, {x + 30, 10, 20}, {x, 10, 20}}, 1, false);
      slab->elevation = 36;
      EXPECT_TRUE(AppendChildObject(slab, g));
    }
    auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
    // Each byte before the elevation holds its own index, so a shifted or lost byte shows after a
    // round trip. The elevation itself stays 0: a 36 found in the file's record can only have come
    // from the group.
    for (size_t i = 0; i < kCabinetElevationOffset; ++i) record->bytes[i] = uint8_t(i);
    g->kindData = record;
    g->subtype = kSubtypeCabinetGroup;
    g->elevation = 36;
    AppendObjectToLayer(g, floor());
    RecomputeObjectExtents(g);
    SetSelectedRecursive(g, 1);
    return g;
  }
  // A cabinet file of the version: header, record (stored length as given), the tag 400.
  static std::vector<uint8_t> BareFile(int32_t version, int32_t storedLength) {
    // The stored length is only a claim: the record written is 158 bytes in any case. The whole
    // file is 10 + 158 + 2 = 170 bytes and holds no objects.
    return CaptureBufferedWrite([&] {
      WriteInt32BE(version);
      WriteInt16BE(2);
      WriteInt32BE(storedLength);
      std::vector<uint8_t> record(sizeof(CabinetRecord), 0);
      const float e = 12;
      std::memcpy(record.data() + kCabinetElevationOffset, &e, sizeof e);
      WriteStreamBytes(record.data(), int32_t(record.size()));
      WriteInt16BE(kTagLayersEnd);
    });
  }
  ScopedProgramFolder folder_;
};

TEST_F(CabinetFileTest, AnExportedCabinetImportsBackWithItsRecordAndItsSlabsRebased) {
  Cabinet();
  ASSERT_TRUE(ExportCabinetFile(Path("kitchen.qca").c_str()));
  EXPECT_FALSE(SavePendingFlag);
  const std::vector<uint8_t> bytes = Bytes("kitchen.qca");
  const std::string path = Fixture("cabinet_11000.qca", bytes);
  // Stops the test here if the file is too short for the ten-byte range taken next.
  ASSERT_GE(bytes.size(), 10u + sizeof(CabinetRecord));
  // Big-endian header: 0x00002AF8 is version 11000, then the word 2, then 0x9E, the record length
  // 158.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10),
            (std::vector<uint8_t>{0x00, 0x00, 0x2A, 0xF8, 0x00, 0x02, 0x00, 0x00, 0x00, 0x9E}));
  ClearFloor();
  // Modifying a cabinet: the record keeps its elevation.
  CabinetRecord* record = nullptr;
  ASSERT_TRUE(ImportCabinetFile(path.c_str(), &record));
  ASSERT_NE(record, nullptr);
  EXPECT_FLOAT_EQ(RecordElevation(record), 36);
  EXPECT_EQ(record->bytes[100], 100);
  std::free(record);
  const std::vector<ObjectRecord*> slabs = FloorObjects();
  ASSERT_EQ(slabs.size(), 2u);
  // The slabs were drawn at height 10 and stood at elevation 36. After the import their elevation
  // is 0 and each point is lower by 36 converted to plan points.
  const float drop = DesignToPlanPoints(36, settings(), 0);
  for (ObjectRecord* s : slabs) {
    EXPECT_EQ(s->kind, ObjectKind::Slab);
    EXPECT_TRUE(IsObjectSelected(s));
    EXPECT_FLOAT_EQ(s->elevation, 0) << "the elevation is folded into the points";
    for (OutlinePoint* p = s->firstPoint; p; p = p->next) EXPECT_FLOAT_EQ(p->position[1], 10 - drop);
  }
  // Inserting a new cabinet (the caller's merge option on): the working elevation.
  ClearFloor();
  // Differs from the 36 in the file, so the check below tells which of the two elevations the
  // record received.
  settings()->workingElevation = 8;
  ReaderOptions.merge = true;
  ASSERT_TRUE(ImportCabinetFile(path.c_str(), &record));
  EXPECT_TRUE(ReaderOptions.merge) << "the caller's options are as they were";
  EXPECT_FALSE(ReaderOptions.cabinetImport);
  EXPECT_FLOAT_EQ(RecordElevation(record), 8);
  std::free(record);
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

TEST_F(CabinetFileTest, VersionsAndTheStoredLength) {
  // 10450 and 11200 are the ends of the accepted range. In the length_200 case the header claims
  // 200 bytes but only 158 and the two-byte tag follow, so a reader that trusted the length would
  // run past the end.
  const struct {
    const char* fixture;
    int32_t version, storedLength;
    bool accepted;
  } cases[] = {
      {"cabinet_10450.qca", 10450, 158, true},  {"cabinet_11200.qca", 11200, 158, true},
      {"length_200.qca", 11000, 200, true},     {"cabinet_10410.qca", 10410, 158, false},
      {"cabinet_8000.qca", 8000, 158, false},
  };
  // The bare files hold no objects, so after every case, accepted or refused, this polygon must be
  // the only object on the floor.
  Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);  // the design as it was
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    casarix::ClearMessageBoxLog();
    // A non-null start value: finding null after a refusal proves that the importer set it.
    CabinetRecord* record = reinterpret_cast<CabinetRecord*>(1);
    EXPECT_EQ(ImportCabinetFile(Fixture(c.fixture, BareFile(c.version, c.storedLength)).c_str(), &record), c.accepted);
    if (c.accepted) {
      ASSERT_NE(record, nullptr);
      EXPECT_FLOAT_EQ(RecordElevation(record), 12) << "158 bytes whatever the length says";
      std::free(record);
      EXPECT_TRUE(casarix::MessageBoxLog().empty());
    } else {
      EXPECT_EQ(record, nullptr);
      const auto log = casarix::MessageBoxLog();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].caption, "File Error - Unrecognized Format");
      EXPECT_EQ(log[0].text, kCabinetFormatText);
    }
    EXPECT_EQ(FloorObjects().size(), 1u);
  }
  // A cut file: reported, and the slabs it gave before the cut go again.
  Cabinet();
  ASSERT_TRUE(ExportCabinetFile(Path("whole.qca").c_str()));
  // Takes the polygon away as well, so a floor that is empty after the failed import means no slab
  // of the cut file stayed.
  ClearFloor();
  const std::vector<uint8_t> whole = Bytes("whole.qca");
  casarix::ClearMessageBoxLog();
  CabinetRecord* record = nullptr;
  // Header and record end at byte 168, so a cut at 400 falls 232 bytes into the object data, after
  // the record has been read.
  EXPECT_FALSE(ImportCabinetFile(Fixture("truncated.qca", std::vector<uint8_t>(whole.begin(), whole.begin() + 400)).c_str(), &record));
  EXPECT_EQ(record, nullptr);
  EXPECT_TRUE(FloorObjects().empty());
  EXPECT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_FALSE(ImportCabinetFile(Path("missing.qca").c_str(), &record));
  // The log was not cleared, so the one entry is still that of the cut file.
  EXPECT_EQ(casarix::MessageBoxLog().size(), 1u) << "a missing file gives no message";
}

TEST_F(CabinetFileTest, AnExportWithoutACabinetOrThatCannotBeWrittenLeavesTheOldFile) {
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const std::string path = Put("old.qca", old);
  Make(ObjectKind::Slab, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);  // a slab outside any cabinet
  // Selected, so the export fails for want of a cabinet group and not for want of a selection.
  SetSelectedRecursive(floor()->firstObject, 1);
  EXPECT_FALSE(ExportCabinetFile(path.c_str()));
  EXPECT_EQ(Bytes("old.qca"), old) << "nothing written without a cabinet";
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  ClearFloor();
  Cabinet();
  // The folder does not exist, so the file cannot be created although a valid cabinet is selected.
  EXPECT_FALSE(ExportCabinetFile((casarix::GetProgramFolder() + "\\no such folder\\c.qca").c_str()));
  const auto log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "File Save Error");
  EXPECT_TRUE(SavePendingFlag);
  // The failed save leaves this global set; it is lowered so that later tests do not start with
  // it.
  SavePendingFlag = false;
}

}  // namespace
