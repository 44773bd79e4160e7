// Carcassa's reading of a topography file into the design's "TopoLayer": both versions and their
// record layouts, only topography objects kept and none selected, and a file that cannot be read
// (missing, of another format, cut short) keeping the layer the design had.
#include "apps/carcassa/engine/topography_layer_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/carcassa/program/carcassa_program.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "core/kinds/terrain_grid.h"
#include "core/program/program_profile.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/design_stream.h"
#include "files/testing/topography_writer.h"
#include "files/topography_file.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/ui.h"

namespace {

// The engine's topography fixtures, small files its own reader is tested with.
std::filesystem::path Fixtures() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "files" /
         "testing" / "topography";
}

std::vector<uint8_t> Fixture(const std::string& name) {
  std::ifstream in(Fixtures() / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CabinetTopographyTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    static const bool platform = [] { return casarix::PlatformInit(), true; }();
    (void)platform;
    plan_ = CreateWindowEx(0, "STATIC", "plan", WS_OVERLAPPEDWINDOW, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    keptPlan_ = ActivePlanCanvas;
    ActivePlanCanvas = plan_;
  }
  void TearDown() override {
    ActivePlanCanvas = keptPlan_;
    if (plan_) DestroyWindow(plan_);
    FreeTerrainGrid();
    TerrainGridPresent = 0;
    ResetStreamState();
    ObjectTest::TearDown();
  }
  // The bytes as a file of the program folder, by its program path.
  std::string Place(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(std::filesystem::path(casarix::ResolvePath(casarix::GetProgramFolder())) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return casarix::GetProgramFolder() + "\\" + name;
  }
  // A file of a wall, a plant and two topography objects (one selected) at the records' version,
  // over a grid of 2 x 3 cells whose heights are 10 times their index plus one.
  std::vector<uint8_t> Written(int32_t magic, int32_t recordsVersion) {
    std::vector<float> heights;
    for (int i = 0; i < 12; ++i) heights.push_back(10.0f * i + 1.0f);
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {120, 0, 0}});
    ObjectRecord* plant = Make(ObjectKind::Plant, {{10, 0, 10}});
    ObjectRecord* hill = Make(ObjectKind::Topography, {{0, 24, 0}, {48, 24, 0}, {48, 24, 48}}, 1);
    ObjectRecord* valley = Make(ObjectKind::Topography, {{100, -12, 100}, {140, -12, 100}});
    SetSelectedRecursive(hill, 1);
    std::vector<uint8_t> bytes = WriteTopographyFileBytes(magic, recordsVersion, 2, 3, heights, {wall, plant, hill, valley});
    for (ObjectRecord* o : {wall, plant, hill, valley}) FreeObject(o);
    return bytes;
  }
  std::vector<int16_t> Kinds() const {
    std::vector<int16_t> kinds;
    if (!design()->topographyLayer) return kinds;
    for (ObjectRecord* o = design()->topographyLayer->firstObject; o; o = o->next) kinds.push_back(o->kind);
    return kinds;
  }
  ScopedProgramFolder programFolder_;
  HWND plan_ = nullptr, keptPlan_ = nullptr;
};

// Regression: Carcassa's record stream names its newest version 12000 and knows no 11200, so the
// records of a version-9000 file that holds them at 11200 (as the terrain add-on writes them for
// the editor) were read in an older layout, and the file was reported damaged. Every version the
// add-on writes is read in its own layout.
TEST_F(CabinetTopographyTest, BothVersionsAndEveryRecordLayoutGiveALayerOfTopographyObjects) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{"topo_8000.dat", Fixture("topo_8000.dat")},
                        {"topo_9000_11200.dat", Fixture("topo_9000_11200.dat")},
                        {"topo_9000_10900.dat", Written(kTopographyVersion9000, 10900)},
                        {"topo_8000_written.dat", Written(kTopographyVersion8000, 10800)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stream.readVersion = 10400;  // the stream's version is given back, and the profile in force
    const int32_t newest = CurrentProgramProfile().stream.newestStreamVersion;
    casarix::ScopedMessageBoxScript boxes;  // none is shown
    ASSERT_TRUE(ReadTopographyLayerFileForCabinet(Place(c.name, c.bytes).c_str()));
    EXPECT_EQ(Stream.readVersion, 10400);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_NE(design()->topographyLayer, nullptr);
    EXPECT_STREQ(design()->topographyLayer->name, "TopoLayer");
    EXPECT_TRUE(design()->topographyLayer->shown && design()->topographyLayer->active);
    EXPECT_EQ(Kinds(), (std::vector<int16_t>{ObjectKind::Topography, ObjectKind::Topography})) << "the wall and plant go";
    for (ObjectRecord* o = design()->topographyLayer->firstObject; o; o = o->next) EXPECT_FALSE(IsObjectSelected(o));
    EXPECT_EQ(floor()->firstObject, nullptr) << "nothing reaches the design's floors";
    ASSERT_TRUE(HasTerrainGrid());
    EXPECT_EQ(TerrainGrid.rows, 3);
    EXPECT_EQ(TerrainGrid.columns, 2);
    EXPECT_EQ(TerrainGridHeight(2, 1), 61.0f) << "x index 1, z index 2";
    EXPECT_EQ(CurrentProgramProfile().stream.newestStreamVersion, newest);
  }
}

// A file that cannot be read keeps the layer the design had (the editor's reader lets it go): a
// missing file or empty path silently, a file of another format, with impossible counts or cut
// short with the damaged-file message. The design then has no terrain of its own and a flat grid.
TEST_F(CabinetTopographyTest, AFileThatCannotBeReadKeepsTheOldLayer) {
  struct Case {
    const char* name;
    bool present, told;
  };
  const Case cases[] = {{"topo_bad_magic.dat", true, true},
                        {"topo_truncated_records.dat", true, true},
                        {"topo_hostile_counts.dat", true, true},
                        {"topo_truncated_heights.dat", true, true},
                        {"topo_unknown_records_version.dat", true, true},
                        {"none.dat", false, false},
                        {"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ReadTopographyLayerFileForCabinet(Place("good.dat", Fixture("topo_9000_11200.dat")).c_str()));
    const LayerRecord* layer = design()->topographyLayer;
    ASSERT_TRUE(TerrainGridPresent);
    casarix::ScopedMessageBoxScript boxes;
    if (c.told) boxes.expect(kTopographyFormatText, IDOK);
    const std::string path = !c.name[0] ? std::string() : c.present ? Place(c.name, Fixture(c.name))
                                                                      : casarix::GetProgramFolder() + "\\" + c.name;
    EXPECT_FALSE(ReadTopographyLayerFileForCabinet(path.c_str()));
    const auto shown = boxes.shown();
    ASSERT_EQ(shown.size(), c.told ? 1u : 0u);
    if (c.told) EXPECT_EQ(shown[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(design()->topographyLayer, layer) << "the old layer stays";
    EXPECT_EQ(Kinds().size(), 2u);
    EXPECT_FALSE(TerrainGridPresent) << "no terrain of the file";
    EXPECT_EQ(Stream.file, -1);
  }
  // Without a design window or a path nothing is read or changed.
  const LayerRecord* layer = design()->topographyLayer;
  ActivePlanCanvas = nullptr;
  EXPECT_FALSE(ReadTopographyLayerFileForCabinet(Place("good.dat", Fixture("topo_8000.dat")).c_str()));
  ActivePlanCanvas = plan_;
  EXPECT_FALSE(ReadTopographyLayerFileForCabinet(nullptr));
  EXPECT_EQ(design()->topographyLayer, layer);
}

}  // namespace
