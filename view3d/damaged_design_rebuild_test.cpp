// Damaged designs opened and built in 3D, as a user who opens them with the 3D view shown has
// them: each input once crashed or stalled the rebuild. Whatever the file holds, every face that
// reaches the 3D model has finite coordinates within the design's reach and an extent, and the
// rebuild makes no more vertices than its parts may have.
#include "view3d/design_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "builders/builder_steps.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/testing/design_fixture.h"
#include "files/design_file.h"
#include "files/testing/fuzz_findings.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "view3d/render_items.h"
#include "view3d/testing/view3d_host_fixture.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct FaceWalk {
  int64_t holes = 0;  // the cut-outs of doors, windows and skylights
  int64_t faces = 0;
  int64_t vertices = 0;
  int64_t nonFinite = 0;
  int64_t withoutExtent = 0;
};

// A face has an extent when its corners do not all lie on one point or one line.
bool HasExtent(const RenderFace* f) {
  double ax = 0, ay = 0, az = 0;
  for (int32_t k = 1; k + 1 < f->count; ++k) {
    const OutlineVertex& o = f->vertices[0];
    const OutlineVertex& p = f->vertices[k];
    const OutlineVertex& q = f->vertices[k + 1];
    const double ux = double(p.x) - o.x, uy = double(p.y) - o.y, uz = double(p.z) - o.z;
    const double vx = double(q.x) - o.x, vy = double(q.y) - o.y, vz = double(q.z) - o.z;
    ax += uy * vz - uz * vy, ay += uz * vx - ux * vz, az += ux * vy - uy * vx;
  }
  return f->count >= 3 && std::sqrt(ax * ax + ay * ay + az * az) > 0;
}

void WalkFaces(const RenderItem* item, FaceWalk* walk) {
  for (; item; item = item->next) {
    for (const RenderFace* f = item->faces; f; f = f->next) {
      ++walk->faces;
      walk->vertices += f->count;
      for (int32_t k = 0; k < f->count; ++k) {
        const OutlineVertex& v = f->vertices[k];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.u) ||
            !std::isfinite(v.v))
          ++walk->nonFinite;
      }
      if (!HasExtent(f)) ++walk->withoutExtent;
    }
    for (const RenderItem* hole = item->holes; hole; hole = hole->next) ++walk->holes;
    WalkFaces(item->holes, walk);
    WalkFaces(item->attached, walk);
  }
}

class DamagedDesignRebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallBuilderSteps();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / ("casarix-damaged-3d-" + std::to_string(getpid()) + "-" + test->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return casarix::ToProgramPath(path.string());
  }
  FaceWalk OpenAndRebuild(const std::string& name, const std::string& bytes) {
    casarix::ScopedMessageBoxScript boxes;
    boxes.allowLeftovers();
    const std::string path = Write(name, bytes);
    ReadDesignFile(path.c_str());
    EXPECT_EQ(RebuildDesign3D(), 1);
    FaceWalk walk;
    WalkFaces(RenderItemList, &walk);
    return walk;
  }
  ScopedActiveDesign active_;
  ScopedFakeView3D view_;
  fs::path folder_;
};

// A wall of three coincident points got a body and cap of NaN and infinite corners, which went
// into GLU's tessellator and crashed it; a deck of three points got parts of 200,003 mostly
// non-finite points, each vertex grown by its own realloc, and the rebuild did not end; a curved
// wall of a design whose curve step count was 15,587 got a room outline of tens of thousands of
// corners, which the ear clipping did not finish (found by the fuzzing of the test run).
TEST_F(DamagedDesignRebuildTest, DamagedWallsAndDecksBuildOnlyFiniteFacesWithExtent) {
  for (const char* name :
       {"design_3d_wall_cap_nan_glu_segv", "design_3d_deck_part_200003_points_slow", "design_3d_curve_steps_slow"}) {
    SCOPED_TRACE(name);
    const FaceWalk walk = OpenAndRebuild(name, FuzzFinding(name));
    EXPECT_EQ(walk.nonFinite, 0);
    EXPECT_EQ(walk.withoutExtent, 0);
    EXPECT_LE(walk.vertices, 200000);
  }
}

// A curved wall's panel took the settings' object quality as its sample count, unbounded: 100,000
// took seconds to build and 6,553,700 a minute and a half (found by fuzzing the design built in
// 3D). The quality is held at the most its slider offers when the design is read.
TEST_F(DamagedDesignRebuildTest, ACurvedWallsObjectQualityIsHeldToTheSlidersMost) {
  const struct {
    const char* name;
    int32_t quality;
  } cases[] = {{"design_3d_object_quality_baseline", 5},
               {"design_3d_object_quality_100000_slow", 10},
               {"design_3d_object_quality_6553700_slow", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FaceWalk walk = OpenAndRebuild(c.name, FuzzFinding(c.name));
    EXPECT_EQ(ActiveSettings()->ShapewrightObjectQuality, c.quality);
    EXPECT_EQ(walk.nonFinite, 0);
  }
}

// The doors and windows of a sound design were cut with a float stored through a pointer into the
// packed vertex record, and the trims read a packed settings member through a reference: the
// sanitizer build, which checks the 3D model's alignment, stopped at them. The house builds with
// its cut-outs, every face sound.
TEST_F(DamagedDesignRebuildTest, ADesignWithDoorsAndWindowsBuildsWithoutMisalignedAccess) {
  const fs::path house = fs::path(__FILE__).parent_path().parent_path() / "shell" / "testing" / "two_floor_house.qro";
  std::ifstream in(house, std::ios::binary);
  ASSERT_TRUE(in.good()) << house;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const FaceWalk walk = OpenAndRebuild("two_floor_house.qro", bytes);
  EXPECT_GT(walk.faces, 100);
  EXPECT_GE(walk.holes, 2) << "the door's and the window's cut-outs";
  EXPECT_EQ(walk.nonFinite, 0);
  EXPECT_EQ(walk.withoutExtent, 0);
}

}  // namespace
