#include "files/topography_file.h"

#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/kinds/terrain_grid.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "files/testing/topography_writer.h"
#include "platform/base/ini.h"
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

std::filesystem::path FixtureFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "topography"; }

std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(FixtureFolder() / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The heights of a grid of 2 x 3 cells: 12 values, 10 times the index plus one.
std::vector<float> Heights() {
  std::vector<float> h;
  for (int i = 0; i < 12; ++i) h.push_back(10.0f * i + 1.0f);
  return h;
}

using Lot = TopographyLot;

class TopographyFileTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    FreeTerrainGrid();
    ResetStreamState();
    ObjectTest::TearDown();
  }

  // The file as its layout says: the magic, the lot and grid fields, the heights, the settings
  // block (8000) or the records' version (9000), then a wall, a plant and two topography
  // objects, written at `recordsVersion`, and the end tag.
  std::vector<uint8_t> Build(int32_t magic, int32_t recordsVersion, int32_t nx, int32_t nz,
                             const std::vector<float>& heights, const Lot& lot = Lot{}) {
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {120, 0, 0}});
    ObjectRecord* plant = Make(ObjectKind::Plant, {{10, 0, 10}});
    ObjectRecord* hill = Make(ObjectKind::Topography, {{0, 24, 0}, {48, 24, 0}, {48, 24, 48}}, 1);
    ObjectRecord* valley = Make(ObjectKind::Topography, {{100, -12, 100}, {140, -12, 100}});
    SetSelectedRecursive(hill, 1);
    hill->planCategories = valley->planCategories = 0x1FF;  // shown in every plan, as the add-on makes them
    std::vector<uint8_t> bytes = WriteTopographyFileBytes(magic, recordsVersion, nx, nz, heights, {wall, plant, hill, valley}, lot);
    for (ObjectRecord* o : {wall, plant, hill, valley}) FreeObject(o);
    return bytes;
  }

  // The fixture, written anew from the layout when CASARIX_WRITE_GOLDEN is set and otherwise
  // checked against it, so that the files under testing/ stay what the layout says.
  void CheckFixture(const std::string& name, const std::vector<uint8_t>& built) {
    if (std::getenv("CASARIX_WRITE_GOLDEN")) {
      std::filesystem::create_directories(FixtureFolder());
      std::ofstream(FixtureFolder() / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(built.data()), std::streamsize(built.size()));
    }
    EXPECT_EQ(ReadFixture(name), built) << name;
  }

  // Puts the fixture into the program folder and names it in the settings.
  std::string Place(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(std::filesystem::path(casarix::ResolvePath(folder_.program())) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const std::string path = folder_.program() + "\\" + name;
    std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", path.c_str());
    return path;
  }
  struct Program {
    std::string program() const { return casarix::GetProgramFolder(); }
  } folder_;
  ScopedProgramFolder programFolder_;

  std::vector<int16_t> TopographyKinds() const {
    std::vector<int16_t> kinds;
    if (!design()->topographyLayer) return kinds;
    for (ObjectRecord* o = design()->topographyLayer->firstObject; o; o = o->next) kinds.push_back(o->kind);
    return kinds;
  }
};

TEST_F(TopographyFileTest, BothVersionsFillTheLotTheGridAndALayerOfTopographyObjectsOnly) {
  const struct {
    const char* fixture;
    int32_t magic, recordsVersion;
  } cases[] = {{"topo_8000.dat", kTopographyVersion8000, 10800}, {"topo_9000_11200.dat", kTopographyVersion9000, 11200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::vector<uint8_t> bytes = Build(c.magic, c.recordsVersion, 2, 3, Heights());
    CheckFixture(c.fixture, bytes);
    Stream.readVersion = 10400;  // the stream's version is put back afterwards
    ASSERT_TRUE(ReadTopographyFile(Place(c.fixture, ReadFixture(c.fixture)).c_str()));
    EXPECT_EQ(Stream.readVersion, 10400);
    EXPECT_TRUE(casarix::MessageBoxLog().empty());
    DesignSettings* s = settings();
    EXPECT_EQ(s->terrainGridValue, 36.0f);
    EXPECT_EQ(s->lotSize[0], 300.0f);
    EXPECT_EQ(s->lotSize[1], 250.0f);
    EXPECT_EQ(s->lotSizeUnit, 2);
    // The file's top, bottom, left and right go to bytes 64, 72, 60 and 68 of the settings.
    EXPECT_EQ(s->planLeft, -1000.0f);
    EXPECT_EQ(s->planRight, 1100.0f);
    EXPECT_EQ(s->planTop, -1200.0f);
    EXPECT_EQ(s->planBottom, 1300.0f);
    ASSERT_TRUE(HasTerrainGrid());
    // Two cells along x (the grid's columns), three along z (its rows).
    EXPECT_EQ(TerrainGrid.rows, 3);
    EXPECT_EQ(TerrainGrid.columns, 2);
    EXPECT_EQ(TerrainGridHeight(2, 1), 61.0f) << "x index 1, z index 2: the 7th value, index 1 * 4 + 2";
    ASSERT_NE(design()->topographyLayer, nullptr);
    EXPECT_STREQ(design()->topographyLayer->name, "TopoLayer");
    EXPECT_TRUE(design()->topographyLayer->shown && design()->topographyLayer->active);
    EXPECT_EQ(TopographyKinds(), (std::vector<int16_t>{ObjectKind::Topography, ObjectKind::Topography}));
    for (ObjectRecord* o = design()->topographyLayer->firstObject; o; o = o->next) EXPECT_FALSE(IsObjectSelected(o));
    EXPECT_EQ(floor()->firstObject, nullptr) << "nothing reaches the design's floors";
    EXPECT_NE(LayerPosition(design()->topographyLayer), 0);
    // Read again, the layer is replaced, not added to.
    ASSERT_TRUE(ReadTopographyFile(s->topographyFile));
    EXPECT_EQ(TopographyKinds().size(), 2u);
  }
}

// Regression: the file's first count was taken as the grid's rows (along z) where it counts the
// cells along x, so every height off the diagonal came out at the wrong place. A lot from (0, 0)
// in cells of 100 with 2 x 2 cells and the height 10 x (x index) + (z index) at every point
// (the fixture the 3D model's terrain test stands on).
TEST_F(TopographyFileTest, TheHeightsGoAlongXFirstAsTheFileListsThem) {
  std::vector<float> heights;
  for (int x = 0; x <= 2; ++x)
    for (int z = 0; z <= 2; ++z) heights.push_back(10.0f * x + z);
  Lot lot;
  lot.cellSize = 100;
  lot.top = lot.left = 0;  // the file's top is the lot's left edge, its left the lot's top
  lot.bottom = lot.right = 200;
  const char* fixture = "topo_3x3_ten_x_plus_z.dat";
  CheckFixture(fixture, Build(kTopographyVersion9000, 11200, 2, 2, heights, lot));
  ASSERT_TRUE(ReadTopographyFile(Place(fixture, ReadFixture(fixture)).c_str()));
  ASSERT_EQ(TerrainGrid.rows, 2);
  ASSERT_EQ(TerrainGrid.columns, 2);
  for (int x = 0; x <= 2; ++x)
    for (int z = 0; z <= 2; ++z) EXPECT_EQ(TerrainGridHeight(z, x), 10.0f * x + z) << "x " << x << ", z " << z;
}

TEST_F(TopographyFileTest, ABadFileIsReportedOnceAndLeavesNoLayerAndAFlatGrid) {
  const std::vector<uint8_t> good = Build(kTopographyVersion9000, 11200, 2, 3, Heights());
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + long(at));
    return out;
  };
  constexpr size_t kCounts = 4 + 12 + 2 + 16;  // nx, then nz
  constexpr size_t kHeights = kCounts + 8;
  std::vector<uint8_t> truncatedRecords(good.begin(), good.end() - 9);
  const struct {
    const char* fixture;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"topo_bad_magic.dat", with(0, {0, 0, 0x1F, 0x41})},  // 8001
      {"topo_short_header.dat", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"topo_truncated_heights.dat", std::vector<uint8_t>(good.begin(), good.begin() + kCounts + 8 + 20)},
      {"topo_hostile_counts.dat", with(kCounts, {0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF})},
      {"topo_huge_counts.dat", with(kCounts, {0, 0, 0x40, 0, 0, 0, 0x40, 0})},
      {"topo_unknown_records_version.dat", with(kCounts + 8 + 48, {0x39, 0x30, 0, 0})},  // 12345 LE
      {"topo_truncated_records.dat", truncatedRecords},
      // Heights no ground can have: the grid would hand NaN or an infinity to whatever stands on it.
      {"topo_nan_height.dat", with(kHeights + 4 * 5, {0x7F, 0xC0, 0, 0})},
      {"topo_infinite_height.dat", with(kHeights, {0xFF, 0x80, 0, 0})},
      {"topo_height_beyond_coordinates.dat", with(kHeights + 4 * 11, {0x7F, 0x7F, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    CheckFixture(c.fixture, c.bytes);
    // A good read first, so that there is a layer and a grid to lose.
    ASSERT_TRUE(ReadTopographyFile(Place("good.dat", good).c_str()));
    casarix::ClearMessageBoxLog();
    const std::string path = Place(c.fixture, ReadFixture(c.fixture));
    for (int again = 0; again < 3; ++again) EXPECT_FALSE(ReadTopographyFile(path.c_str()));
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << "once, however often the design window reads it";
    EXPECT_EQ(log[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(log[0].text, kTopographyFormatText);
    EXPECT_EQ(design()->topographyLayer, nullptr) << "nothing half read";
    EXPECT_EQ(floor()->firstObject, nullptr);
    // The grid is flat and sized by the lot the good file set.
    ASSERT_TRUE(HasTerrainGrid());
    for (int64_t i = 0; i < int64_t(TerrainGrid.rows + 1) * (TerrainGrid.columns + 1); ++i)
      ASSERT_EQ(TerrainGrid.heights[i], 0.0f);
  }
}

TEST_F(TopographyFileTest, MissingFilesAndPathsGiveNoMessageAndAFileWithoutHeightsAFlatGrid) {
  ASSERT_TRUE(ReadTopographyFile(Place("good.dat", Build(kTopographyVersion8000, 10800, 2, 3, Heights())).c_str()));
  EXPECT_FALSE(TopographyFileWasMissing());
  EXPECT_FALSE(ReadTopographyFile((folder_.program() + "\\none.dat").c_str()));
  EXPECT_TRUE(TopographyFileWasMissing()) << "the openers tell of it (TellMissingTopographyFile)";
  EXPECT_FALSE(ReadTopographyFile(""));
  EXPECT_FALSE(TopographyFileWasMissing()) << "no file named";
  EXPECT_FALSE(ReadTopographyFile(nullptr));
  EXPECT_FALSE(ReadTopographyFile("\\dev\\zero")) << "only regular files";
  EXPECT_FALSE(ReadTopographyFile(folder_.program().c_str())) << "a folder";
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  EXPECT_EQ(design()->topographyLayer, nullptr);
  // Counts of 0 carry no heights: a flat grid over the lot the file gave.
  ASSERT_TRUE(ReadTopographyFile(Place("flat.dat", Build(kTopographyVersion9000, 11200, 0, 5, {})).c_str()));
  ASSERT_TRUE(HasTerrainGrid());
  EXPECT_EQ(TerrainGrid.rows, int((1300.0f - -1200.0f) / 36.0f));
  EXPECT_EQ(TopographyKinds().size(), 2u);
  // Without a design nothing is read.
  DesignRecord* d = ActiveDesign;
  ActiveDesign = nullptr;
  EXPECT_FALSE(ReadTopographyFile(settings()->topographyFile));
  ActiveDesign = d;
}

TEST_F(TopographyFileTest, AMissingFileIsTakenFromTheContentFolderAndTheSettingsPathFollows) {
  const std::vector<uint8_t> bytes = Build(kTopographyVersion8000, 10800, 2, 3, Heights());
  const std::filesystem::path content = std::filesystem::path(casarix::ResolvePath(folder_.program())) / "Content";
  std::filesystem::create_directories(content);
  std::ofstream(content / "lot.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", "\\elsewhere\\lot.dat");
  ASSERT_TRUE(ReadTopographyFile(settings()->topographyFile));
  EXPECT_EQ(std::string(settings()->topographyFile), folder_.program() + "\\Content\\lot.dat");
}

TEST_F(TopographyFileTest, ReadTerrainGridAloneAndWriteIniInt) {
  std::vector<uint8_t> fields = Build(kTopographyVersion9000, 11200, 2, 3, Heights());
  fields.erase(fields.begin(), fields.begin() + 4);
  bool read = false;
  ReadFromBytes(fields, [&] { read = ReadTerrainGrid(); });
  EXPECT_TRUE(read);
  EXPECT_EQ(TerrainGridHeight(3, 2), 111.0f) << "the last value: x index 2, z index 3";
  ReadFromBytes(std::vector<uint8_t>(fields.begin(), fields.begin() + 30), [&] { read = ReadTerrainGrid(); });
  EXPECT_FALSE(read);
  EXPECT_EQ(settings()->terrainGridValue, 36.0f) << "kept from the first read";

  const std::string ini = folder_.program() + "\\render.ini";
  EXPECT_TRUE(WriteIniInt("RenderDebug", "TotalLightPasses", -12, ini.c_str()));
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("RenderDebug", "TotalLightPasses", 0, ini.c_str())), -12);
  EXPECT_FALSE(WriteIniInt(nullptr, "k", 1, ini.c_str()));
  EXPECT_FALSE(WriteIniInt("s", nullptr, 1, ini.c_str()));
  EXPECT_FALSE(WriteIniInt("s", "k", 1, nullptr));
}

}  // namespace
