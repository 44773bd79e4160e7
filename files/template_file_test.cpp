/*
 * Writes designs to byte vectors with the program's own writers, changes some of those bytes, and
 * reads the files back through ReadTemplateFile to check the floor, the selection and the message
 * log. Bytes go from FileOfFloor, which empties the floor, to Fixture, which compares them with a
 * stored copy, and to Put, which writes the file that is read. The tests share the active design's
 * floor and the three template globals, so what is on the floor before a read counts in the totals
 * checked after it.
 */
#include "files/template_file.h"

#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/records/settings_block.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Found from this source file's own path, so the tests need the source tree in place when they
// run.
fs::path FixtureFolder() { return fs::path(__FILE__).parent_path() / "testing" / "templates"; }

// A file that cannot be opened gives an empty vector, not an error; in Fixture that shows as a
// mismatch with the built bytes.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Inserts the two bytes, high byte first, and overwrites nothing: 1999 goes in as 07 CF and
// everything from `at` on moves two bytes up.
void WriteTag(std::vector<uint8_t>& bytes, size_t at, int16_t tag) {
  const uint8_t be[2] = {uint8_t(uint16_t(tag) >> 8), uint8_t(tag & 0xFF)};
  bytes.insert(bytes.begin() + std::ptrdiff_t(at), be, be + 2);
}

class TemplateFileTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    casarix::ClearMessageBoxLog();
  }
  // An ASSERT that fails leaves the test body at once, so the globals are put back here too;
  // otherwise the next test could read in attachment mode or with a library kind set.
  void TearDown() override {
    AttachmentDefinitionMode = false;
    AttachmentDefinitionLayer = nullptr;
    TemplateLibraryKind = 0;
    ObjectTest::TearDown();
  }
  // The design's floors as a template file (the objects are taken off the floor again).
  std::vector<uint8_t> FileOfFloor() {
    // The order is the file's layout: version header, settings block, then the floors with their
    // objects.
    std::vector<uint8_t> bytes = CaptureBufferedWrite([] {
      Stream.writeVersion = kCurrentDesignVersion;
      WriteDesignHeader();
      WriteSettingsBlock();
      WriteDesignLayers();
    });
    // Frees the objects just written, so pointers a test took from Square or Group are dead after
    // this call.
    ClearFloor();
    return bytes;
  }
  // Takes the first object again each time round, so it ends because FreeObject unlinks what it
  // frees.
  void ClearFloor() {
    while (ObjectRecord* o = floor()->firstObject) FreeObject(o);
  }
  // Writes to the resolved path but returns the unresolved one, since the error message is
  // compared with the path exactly as it was passed in.
  std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = casarix::GetProgramFolder() + "\\" + name;
    std::ofstream(casarix::ResolvePath(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  // The fixture under testing/, written anew when CASARIX_WRITE_GOLDEN is set, else checked.
  std::string Fixture(const std::string& name, const std::vector<uint8_t>& built) {
    if (std::getenv("CASARIX_WRITE_GOLDEN")) {
      fs::create_directories(FixtureFolder());
      std::ofstream(FixtureFolder() / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(built.data()), std::streamsize(built.size()));
    }
    // Reads the stored file back even after writing it, and the test goes on with these bytes, not
    // with the built ones.
    const std::vector<uint8_t> stored = ReadBytes(FixtureFolder() / name);
    EXPECT_EQ(stored, built) << name;
    return Put(name, stored);
  }
  std::vector<ObjectRecord*> FloorObjects(LayerRecord* layer = nullptr) const {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* o = (layer ? layer : floor())->firstObject; o; o = o->next) out.push_back(o);
    return out;
  }
  // Members must not be on the floor already: children and floor objects are both chained through
  // `next`, so an object can be in one list only. The extents are computed last, once the members
  // are in.
  ObjectRecord* Group(std::initializer_list<ObjectRecord*> members) {
    ObjectRecord* g = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    for (ObjectRecord* m : members) EXPECT_TRUE(AppendChildObject(m, g));
    AppendObjectToLayer(g, floor());
    RecomputeObjectExtents(g);
    return g;
  }
  // Three corners: Square(20) gives (20,0,0), (30,0,0) and (30,0,10). The bad-file test looks for
  // this count of 3 in the bytes.
  ObjectRecord* Square(float x, int16_t kind = ObjectKind::ClosedPolygon, bool onFloor = true) {
    return Make(kind, {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 0, 10}}, 1, onFloor);
  }
  ScopedProgramFolder folder_;
};

TEST_F(TemplateFileTest, ObjectsComeToTheWorkingFloorSelectedWithTheCurrentPlanAndGroupsStay) {
  Square(0);
  ObjectRecord* addOn = Group({Square(20, ObjectKind::ClosedPolygon, false), Square(40, ObjectKind::ClosedPolygon, false)});
  addOn->groupId = 77;  // made by an add-on tool
  Square(60, ObjectKind::Detail);
  const std::string path = Fixture("objects_and_groups.qtf", FileOfFloor());
  // Set after the file's bytes are built, so the 4 expected below is the design's plan at the time
  // of reading.
  settings()->currentPlan = 4;
  const struct {
    int16_t libraryKind;
    int32_t detailAlignment;
  } cases[] = {{0, 0}, {kSymbolLibraryKind, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.libraryKind);
    // Without this the second pass would find six objects instead of three.
    ClearFloor();
    TemplateLibraryKind = c.libraryKind;
    ASSERT_TRUE(ReadTemplateFile(path.c_str()));
    const std::vector<ObjectRecord*> objects = FloorObjects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1]->kind, ObjectKind::Group) << "an add-on's group is kept with its members";
    EXPECT_EQ(objects[1]->groupId, 77);
    ASSERT_NE(objects[1]->firstChild, nullptr);
    EXPECT_NE(objects[1]->firstChild->next, nullptr);
    for (ObjectRecord* m = objects[1]->firstChild; m; m = m->next) {
      EXPECT_EQ(m->parent, objects[1]);
      EXPECT_EQ(m->layer, floor());
      EXPECT_EQ(m->planCategories, 4);
    }
    for (ObjectRecord* o : objects) {
      EXPECT_EQ(o->layer, floor());
      EXPECT_TRUE(IsObjectSelected(o));
      EXPECT_EQ(o->planCategories, 4);
    }
    // Only the lowest alignment bit is compared: 1 when read for library kind 12, 0 otherwise.
    EXPECT_EQ(objects[2]->alignment & 1, c.detailAlignment);
  }
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

TEST_F(TemplateFileTest, TheTag1999EndsOnlyAComponentFileReadIntoTheAttachmentFloor) {
  Square(0);
  Square(20);
  std::vector<uint8_t> bytes = FileOfFloor();
  // The tag goes between the two objects: before the second object's tag 200.
  const std::vector<uint8_t> objectTag = {0x00, 0xC8};
  // Starts at byte 3708, past the version (4), the settings tag (2), the block length (4) and the
  // 3698-byte block, so a chance 00 C8 in the settings is not taken for an object.
  auto first = std::search(bytes.begin() + 4 + 2 + 4 + 3698, bytes.end(), objectTag.begin(), objectTag.end());
  ASSERT_NE(first, bytes.end());
  // The second object record starts where the first one's points end: found as its tag after
  // the first record's header (which holds no 0x00C8 of its own here).
  auto second = std::search(first + 2 + 82, bytes.end(), objectTag.begin(), objectTag.end());
  ASSERT_NE(second, bytes.end());
  // Passed as an offset because the insertion invalidates both iterators.
  WriteTag(bytes, size_t(second - bytes.begin()), kTagAttachmentDefinitionEnd);
  const std::string path = Fixture("attachment_end.qtf", bytes);
  ASSERT_TRUE(ReadTemplateFile(path.c_str()));
  EXPECT_EQ(FloorObjects().size(), 2u) << "read for the library the tag is passed over";
  ClearFloor();
  LayerRecord* attach = CreateLayer("AttachDefLayer", 0, 0, nullptr);
  AttachmentDefinitionLayer = attach;
  // The flag and the floor are set together around the read and cleared before FreeLayer, so the
  // global never points at a freed floor.
  AttachmentDefinitionMode = true;
  ASSERT_TRUE(ReadTemplateFile(path.c_str()));
  AttachmentDefinitionMode = false;
  AttachmentDefinitionLayer = nullptr;
  EXPECT_TRUE(FloorObjects().empty());
  EXPECT_EQ(FloorObjects(attach).size(), 1u) << "a component file ends at the tag";
  FreeLayer(attach);
}

TEST_F(TemplateFileTest, OlderVersionsSkipTheirSettingsAndACabinetGroupTakesItsRecord) {
  // A 10450 file: its 1650-byte settings block, a floor record, the end.
  std::vector<uint8_t> older = CaptureBufferedWrite([] {
    WriteInt32BE(10450);
    WriteInt16BE(2);
    WriteInt32BE(1650);
    // A filler that would show in planZoom if the old block were decoded into the design's
    // settings.
    std::vector<uint8_t> block(1650, 0xAB);
    WriteStreamBytes(block.data(), int32_t(block.size()));
    WriteInt16BE(kTagLayer);
    char name[256] = "Another Floor";
    WriteStreamBytes(name, 256);
    WriteUInt8(1);
    WriteUInt8(1);
    WriteFloatBE(96);
    WriteInt16BE(kTagLayersEnd);
  });
  const float zoom = settings()->planZoom;
  ASSERT_TRUE(ReadTemplateFile(Fixture("settings_10450.qtf", older).c_str()));
  EXPECT_EQ(settings()->planZoom, zoom) << "the design's own settings are untouched";
  EXPECT_TRUE(FloorObjects().empty());
  // A cabinet group: subtype 136, its record, the elevation the record holds.
  ObjectRecord* cabinet = Group({Square(0, 136, false), Square(30, 136, false)});
  auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
  const float elevation = 36;
  std::memcpy(record->bytes + kCabinetElevationOffset, &elevation, sizeof elevation);
  cabinet->kindData = record;
  cabinet->subtype = kSubtypeCabinetGroup;
  cabinet->elevation = elevation;
  // Building the argument empties the floor before the read starts, so the one object found
  // afterwards comes from the file.
  ASSERT_TRUE(ReadTemplateFile(Fixture("cabinet_group.qtf", FileOfFloor()).c_str()));
  const std::vector<ObjectRecord*> objects = FloorObjects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->subtype, kSubtypeCabinetGroup);
  ASSERT_NE(objects[0]->kindData, nullptr);
  EXPECT_FLOAT_EQ(objects[0]->elevation, 36);
}

TEST_F(TemplateFileTest, ABadFileIsReportedByNameAndLeavesTheDesignAsItWas) {
  Square(0);
  Square(20);
  const std::vector<uint8_t> good = FileOfFloor();
  std::vector<uint8_t> newer = good;
  // The low half of the big-endian version: 0x2C25 is 11301.
  newer[2] = 0x2C, newer[3] = 0x25;  // 11301
  std::vector<uint8_t> hostile = good;
  // A 16-bit 1 followed by a 32-bit 3, the point count of the first object.
  const std::vector<uint8_t> counts = {0, 1, 0, 0, 0, 3};
  auto at = std::search(hostile.begin() + 4 + 2 + 4 + 3698, hostile.end(), counts.begin(), counts.end());
  ASSERT_NE(at, hostile.end());
  const std::vector<uint8_t> three = {0, 0, 0, 3};
  auto points = std::search(at + 6, hostile.end(), three.begin(), three.end());
  ASSERT_NE(points, hostile.end());
  // Turns the next 32-bit 3 into 0x7F7F7F7F, a count of 2139062143 with only a few bytes behind
  // it.
  for (int i = 0; i < 4; ++i) points[i] = 0x7F;
  const struct {
    const char* fixture;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"version_11301.qtf", newer},
      {"truncated.qtf", std::vector<uint8_t>(good.begin(), good.end() - 30)},
      {"settings_cut.qtf", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
      {"hostile_point_count.qtf", hostile},
  };
  Square(100);  // what the design holds already
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Cleared for each case, so that exactly one message belongs to this read.
    casarix::ClearMessageBoxLog();
    const std::string path = Fixture(c.fixture, c.bytes);
    EXPECT_FALSE(ReadTemplateFile(path.c_str()));
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(log[0].text, std::string(kTemplateFormatText) + "\n\n" + path);
    EXPECT_EQ(FloorObjects().size(), 1u) << "nothing half read";
  }
  casarix::ClearMessageBoxLog();
  EXPECT_FALSE(ReadTemplateFile((casarix::GetProgramFolder() + "\\missing.qtf").c_str()));
  EXPECT_TRUE(casarix::MessageBoxLog().empty()) << "a missing file gives no message";
  // A whole file without its end tag reads to its end.
  EXPECT_TRUE(ReadTemplateFile(Put("no_end.qtf", std::vector<uint8_t>(good.begin(), good.end() - 2)).c_str()));
  // The object held before plus the two from the file; the bad files added none.
  EXPECT_EQ(FloorObjects().size(), 3u);
}

}  // namespace
