// The bulk roads write the bytes they always wrote: a design of walls with a door and a window
// each, wall-spacing dimensions on some and a group is saved, opened and saved again, moved whole and saved, and read back from its
// first file as an undo reads a snapshot; every file is compared byte for byte with a fixture
// under builders/testing/bulk_roads/. The fixtures were written by the code before the model's
// lists kept their ends; CASARIX_REMAKE_BULK_FIXTURES=1 writes them anew.
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/testing/design_fixture.h"
#include "core/geometry/transforms.h"
#include "files/design_file.h"
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path FixtureFolder() { return fs::path(__FILE__).parent_path() / "testing" / "bulk_roads"; }

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ExpectFixture(const std::string& bytes, const char* name) {
  const fs::path path = FixtureFolder() / name;
  if (std::getenv("CASARIX_REMAKE_BULK_FIXTURES")) {
    fs::create_directories(FixtureFolder());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  const std::string expected = ReadBytes(path);
  ASSERT_FALSE(expected.empty()) << path;
  EXPECT_EQ(bytes.size(), expected.size()) << name;
  EXPECT_TRUE(bytes == expected) << name << " differs from its fixture";
}

ObjectRecord* TwoPointObject(int16_t kind, float width, float x0, float x1, float z) {
  ObjectRecord* o =
      CreateObject(kind, 0, 1, nullptr, nullptr, width, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  AppendOutlinePoint(CreatePointAt(x0, 0, z), o);
  AppendOutlinePoint(CreatePointAt(x1, 0, z), o);
  return o;
}

class BulkRoadBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = (fs::temp_directory_path() / "casarix-bulk-bytes").string();
    fs::create_directories(folder_);
    LayerRecord* floor = active_.design()->workingFloor;
    for (int i = 0; i < 12; ++i) {
      const float x = static_cast<float>(i % 4) * 300.0f, z = static_cast<float>(i / 4) * 48.0f;
      ObjectRecord* wall = TwoPointObject(ObjectKind::Wall, 6.0f, x, x + 240, z);
      for (int16_t kind : {ObjectKind::Door, ObjectKind::Window}) {
        ObjectRecord* o = TwoPointObject(kind, 1.0f, x, x + 30, z);
        auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
        data->kind = kind;
        data->hostPointA = wall->firstPoint;
        data->hostPointB = wall->firstPoint->next;
        data->centreFromA = kind == ObjectKind::Door ? 60.0f : 180.0f;
        data->width = 32;
        o->kindData = data;
        AppendChildObject(o, wall);
      }
      if (i % 3 == 0) {
        // A wall-spacing dimension measuring towards the next row of walls.
        ObjectRecord* d = TwoPointObject(ObjectKind::WallFixture, 1.0f, x + 110, x + 130, z);
        AppendOutlinePoint(CreatePointAt(x + 120, 0, z + 20), d);
        d->subtype = 138;
        auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
        data->kind = ObjectKind::WallFixture;
        data->hostPointA = wall->firstPoint;
        data->hostPointB = wall->firstPoint->next;
        data->centreFromA = 120.0f;
        data->width = 20;
        data->height = 20;
        data->flip = 1;
        d->kindData = data;
        AppendChildObject(d, wall);
      }
      AppendObjectToLayer(wall, floor);
    }
    ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 0, nullptr, nullptr, 0.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    for (int k = 0; k < 2; ++k) {
      ObjectRecord* part = TwoPointObject(ObjectKind::OpenPolyline, 1.0f, 0, 100, 500.0f + 20.0f * k);
      AppendChildObject(part, group);
      part->layer = floor;
    }
    AppendObjectToLayer(group, floor);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const char* name) const { return casarix::ToProgramPath(folder_ + "/" + name); }
  // Saves the active design under the name and returns what was written.
  std::string Save(const char* name) {
    EXPECT_TRUE(WriteDesignFile(Path(name).c_str())) << name;
    return ReadBytes(fs::path(folder_) / name);
  }

  ScopedActiveDesign active_;
  std::string folder_;
};

TEST_F(BulkRoadBytesTest, OpenMoveAndRestoreWriteTheBytesTheyAlwaysWrote) {
  const std::string made = Save("made.qro");
  ExpectFixture(made, "made.qro");

  ReadDesignFile(Path("made.qro").c_str());
  const std::string reopened = Save("reopened.qro");
  ExpectFixture(reopened, "reopened.qro");

  LayerRecord* first = ActiveDesign->firstFloor;
  SelectAllShownObjects(first, 1, false);
  TransformParams move{};
  move.offset[0] = 12.0f;
  move.offset[2] = -6.0f;
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  ApplyOperationToLayers(first, true, kOperationMove, &move);
  ExpectFixture(Save("moved.qro"), "moved.qro");

  // Back to the first file, as an undo reads its snapshot: the same bytes as after the first open.
  ReadDesignFile(Path("made.qro").c_str());
  EXPECT_TRUE(Save("restored.qro") == reopened);
}

}  // namespace
