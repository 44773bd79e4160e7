// Animation path files: the floors of a design with their paths, saved and imported into the same
// or another design, replacing or joining its paths; a damaged or foreign file changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "apps/animator/files/animator_stream.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/files/stream_records.h"
#include "apps/animator/testing/path_fixture.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

namespace {

std::string Fixture(const char* name) { return std::string(DAVUREZI_TESTDATA) + "/" + name; }

std::string ReadDisk(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PathFileTest : public PathTest {
 protected:
  std::string File(const char* name) const { return std::string(casarix::GetProgramFolder()) + "\\" + name; }
  static std::string Disk(const std::string& file) { return casarix::ResolvePath(file); }

  // Two paths downstairs, one upstairs, each with its own name and export order.
  void DrawPaths() {
    ObjectRecord* a = AddPath("First Floor", 3);
    ObjectRecord* b = AddPath("First Floor", 2, 200);
    ObjectRecord* c = AddPath("Second Floor", 4, 100);
    KeyPointFieldsOf(c->firstPoint->next)->segmentSeconds = 7;
    PathFieldsOf(b)->fadeIn = 0;
    std::snprintf(PathFieldsOf(c)->pathName, kPathNameBytes, "%s", "Up the stairs");
    (void)a;
  }

  // What the design's paths are: floor, name, export order and key points, in chain order.
  struct Seen {
    std::string floor, name;
    int32_t order;
    int32_t points;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> Look() const {
    std::vector<Seen> out;
    for (ObjectRecord* p : Paths(design()))
      out.push_back({p->layer->name, PathFieldsOf(p)->pathName, PathFieldsOf(p)->exportOrder, p->pointCount});
    return out;
  }
};

// The file is frozen by its golden bytes: every floor record (also the floors without paths), the
// paths of each floor and the end tag; no header and no settings.
TEST_F(PathFileTest, SavedPathsAreTheGoldenFileAndImportInPlaceOfTheDesignsPaths) {
  DrawPaths();
  const std::vector<Seen> drawn = Look();
  const std::string file = File("walk.QAP");
  ASSERT_TRUE(WritePathStreamFile(file.c_str()));
  const std::string bytes = ReadDisk(Disk(file));
  if (std::getenv("CASARIX_WRITE_GOLDEN")) {
    std::ofstream(Fixture("two_floor_paths.QAP"), std::ios::binary) << bytes;
    std::ofstream(Fixture("../../../testing/fuzz/corpus/fuzz_animator_path_file/two_floor_paths.QAP"),
                  std::ios::binary) << bytes;
  }
  EXPECT_EQ(bytes, ReadDisk(Fixture("two_floor_paths.QAP"))) << "the path file's bytes changed";
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\0\x64", 2)) << "a path file starts with its first floor record";
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x01\x90", 2)) << "and ends with the end tag";

  // Replaced: the design's paths go, the file's come back as they were drawn, selected.
  AddPath("Third Floor", 2);
  ASSERT_EQ(ReadPathStreamFile(file.c_str(), true), DialectFileRead::Read);
  EXPECT_EQ(Look(), drawn);
  for (ObjectRecord* p : Paths(design())) EXPECT_EQ(p->firstPoint->selected, 1);
  EXPECT_EQ(KeyPointFieldsOf(Paths(design())[2]->firstPoint->next)->segmentSeconds, 7);
  EXPECT_EQ(PathFieldsOf(Paths(design())[1])->fadeIn, 0);
}

// A design without paths writes its floor records and the end tag alone: the older, smaller file
// of three empty floors.
TEST_F(PathFileTest, ADesignWithoutPathsWritesItsFloorsOnly) {
  const std::string file = File("empty.QAP");
  ASSERT_TRUE(WritePathStreamFile(file.c_str()));
  const std::string bytes = ReadDisk(Disk(file));
  if (std::getenv("CASARIX_WRITE_GOLDEN")) std::ofstream(Fixture("empty_floors.QAP"), std::ios::binary) << bytes;
  EXPECT_EQ(bytes, ReadDisk(Fixture("empty_floors.QAP")));
  int floors = 0;
  for (LayerRecord* l = design()->firstFloor; l; l = l->next) ++floors;
  EXPECT_EQ(bytes.size(), static_cast<size_t>(floors) * (2 + 256 + 1 + 1 + 4) + 2);
  ASSERT_EQ(ReadPathStreamFile(file.c_str(), false), DialectFileRead::Read);
  EXPECT_TRUE(Paths(design()).empty());
}

// Joining used to keep the file's export orders, which collided with the design's own: the joined
// paths now play after the design's, numbered on without gaps.
TEST_F(PathFileTest, JoinedPathsPlayAfterTheDesignsOwnWithoutCollidingOrders) {
  DrawPaths();
  const std::string file = File("walk.QAP");
  ASSERT_TRUE(WritePathStreamFile(file.c_str()));
  ASSERT_EQ(ReadPathStreamFile(file.c_str(), false), DialectFileRead::Read);
  ASSERT_EQ(Paths(design()).size(), 6u);
  int selected = 0;
  for (ObjectRecord* p : Paths(design())) selected += p->firstPoint->selected;
  EXPECT_EQ(selected, 3) << "the joined paths alone are selected";
  const std::vector<ObjectRecord*> played = ActivePathsInPlayOrder();
  std::vector<int32_t> orders;
  for (ObjectRecord* p : played) orders.push_back(PathFieldsOf(p)->exportOrder);
  std::vector<int32_t> expected;
  for (int i = 0; i < static_cast<int>(played.size()); ++i) expected.push_back(i);
  EXPECT_EQ(orders, expected);
  // The design's own paths (not selected) come first in play order.
  for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i]->firstPoint->selected, i < played.size() / 2 ? 0 : 1) << i;
}

// A joined file's export orders were added to the design's highest in 32 bits: orders near the top
// of the range (a file's are any number it holds) overflowed, and the joined paths played first.
TEST_F(PathFileTest, JoinedPathsWithFarOrdersStillPlayAfterTheDesignsOwn) {
  DrawPaths();
  const std::vector<ObjectRecord*> own = Paths(design());
  for (const int32_t far : {INT32_MAX / 2 + 1, INT32_MAX - 1, INT32_MAX}) {
    SCOPED_TRACE(far);
    for (size_t i = 0; i < own.size(); ++i) PathFieldsOf(own[i])->exportOrder = far - int32_t(i);
    const std::string file = File("far.QAP");
    ASSERT_TRUE(WritePathStreamFile(file.c_str()));
    ASSERT_EQ(ReadPathStreamFile(file.c_str(), false), DialectFileRead::Read);
    const std::vector<ObjectRecord*> played = ActivePathsInPlayOrder();
    ASSERT_EQ(played.size(), 2 * own.size());
    for (size_t i = 0; i < played.size(); ++i)
      EXPECT_EQ(played[i]->firstPoint->selected, i < own.size() ? 0 : 1) << i << ": the design's own paths first";
    // The joined paths go again for the next case.
    for (ObjectRecord* p : Paths(design()))
      if (std::find(own.begin(), own.end(), p) == own.end()) FreeObject(p);
  }
}

// A file cut anywhere (inside a key point among others), a foreign file and an empty one change
// nothing: the design keeps its paths and their selection.
TEST_F(PathFileTest, DamagedOrForeignFilesChangeNothing) {
  DrawPaths();
  const std::string good = ReadDisk(Fixture("two_floor_paths.QAP"));
  ASSERT_GT(good.size(), 100u);
  const std::vector<Seen> drawn = Look();
  std::string design;  // a design's floors with a wall: not a path file
  {
    MakeWall({{0, 0, 0}, {240, 0, 0}});
    ResetStreamState();
    BeginBufferedWrite();
    Stream.writeVersion = kAnimatorStreamVersion;
    WriteFloorsAndObjectsInDialect(false);
    design.assign(reinterpret_cast<const char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos));
    ReleaseFileBuffer();
    ResetStreamState();
    Stream.writeVersion = kDesignFileVersion;
  }
  const std::pair<const char*, std::string> cases[] = {
      {"ends inside a key point", good.substr(0, good.size() - 2 - kKeyPointRowBytes / 2)},
      {"ends before its end tag", good.substr(0, good.size() - 2)},
      {"cut after the first floor", good.substr(0, 300)},
      {"a design's objects", design},
      {"empty", std::string()},
      {"text", std::string("not a path file at all")},
  };
  const std::vector<Seen> before = Look();
  for (const auto& [what, bytes] : cases) {
    const std::string file = File("bad.QAP");
    std::ofstream(Disk(file), std::ios::binary | std::ios::trunc) << bytes;
    for (bool replace : {true, false}) {
      EXPECT_EQ(ReadPathStreamFile(file.c_str(), replace), DialectFileRead::Damaged) << what;
      EXPECT_EQ(Look(), before) << what;
    }
  }
  EXPECT_EQ(ReadPathStreamFile(File("missing.QAP").c_str(), true), DialectFileRead::NotOpened);
  EXPECT_EQ(Look(), before);
  (void)drawn;
}

// Writing used to leave the old file's tail behind a shorter one: a file written over a longer
// one is now exactly the new bytes.
TEST_F(PathFileTest, AShorterFileWrittenOverALongerOneKeepsNoOldTail) {
  DrawPaths();
  const std::string file = File("walk.QAP");
  ASSERT_TRUE(WritePathStreamFile(file.c_str()));
  const size_t longer = ReadDisk(Disk(file)).size();
  for (ObjectRecord* p : Paths(design())) FreeObject(p);
  ASSERT_TRUE(WritePathStreamFile(file.c_str()));
  const std::string shorter = ReadDisk(Disk(file));
  EXPECT_LT(shorter.size(), longer);
  EXPECT_EQ(shorter, ReadDisk(Fixture("empty_floors.QAP")));
}


// A file that cannot be written is told under "File Save Error", and the text no longer sends the
// user to a Save As menu option the animator does not have; nothing is written.
TEST_F(PathFileTest, AFileThatCannotBeWrittenIsToldWithoutASaveAsToPointTo) {
  DrawPaths();
  casarix::ScopedMessageBoxScript boxes;
  casarix::ClearMessageBoxLog();
  const std::string file = File("no such folder\\walk.QAP");
  boxes.expect(
      "An error was encountered while attempting to save this file.  Make sure this file's attributes are not set "
      "to Read Only, and that the file location is not located on a Read Only device.\n\nSave the animation paths "
      "again under another name or in a different location.",
      IDOK);
  EXPECT_FALSE(WritePathFile(file.c_str()));
  const std::vector<casarix::MessageBoxRecord> log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "File Save Error");
  EXPECT_EQ(log[0].text.find("Save As"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Disk(file)));
}

// ----- the sample paths of the bundle

// The sample paths are drawn here on the test house and frozen as the bundle's files: a walk
// around the house on its first floor, and one across each of its two floors. Each imports into
// the house onto the floors it names.
class SamplePathsTest : public PathFileTest {
 protected:
  // The extent of a floor's objects in plan units: x from, x to, z from, z to.
  static std::array<float, 4> Extent(const LayerRecord* floor) {
    std::array<float, 4> e = {1e9f, -1e9f, 1e9f, -1e9f};
    for (const ObjectRecord* o = floor->firstObject; o; o = o->next)
      for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
        e[0] = std::min(e[0], p->position[0]), e[1] = std::max(e[1], p->position[0]);
        e[2] = std::min(e[2], p->position[2]), e[3] = std::max(e[3], p->position[2]);
      }
    return e;
  }

  // A path on the floor through the points (x, z), named.
  ObjectRecord* Walk(LayerRecord* floor, const char* name, std::initializer_list<std::array<float, 2>> at) {
    ObjectRecord* path = AddPath(floor->name, static_cast<int>(at.size()));
    OutlinePoint* p = path->firstPoint;
    for (const auto& xz : at) {
      p->position[0] = xz[0], p->position[2] = xz[1];
      p = p->next;
    }
    std::snprintf(PathFieldsOf(path)->pathName, kPathNameBytes, "%s", name);
    return path;
  }

  std::string Sample(const char* name) const {
    return std::string(DAVUREZI_SOURCE_DIR) + "/resources/toolpods/Davurezi/SamplePaths/" + name;
  }
};

TEST_F(SamplePathsTest, TheBundlesSamplesAreDrawnOnTheTestHouseAndImportOntoItsFloors) {
  ASSERT_TRUE(ReadDesignFile(casarix::ToProgramPath(DAVUREZI_HOUSE_FIXTURE).c_str()));
  LayerRecord* ground = FindLayerByName("First Floor");
  ASSERT_NE(ground, nullptr);
  LayerRecord* upper = FindLayerByName("Second Floor");
  ASSERT_NE(upper, nullptr);
  const std::array<float, 4> e = Extent(ground);
  ASSERT_LT(e[0], e[1]);
  const float out = 120, midX = (e[0] + e[1]) / 2, midZ = (e[2] + e[3]) / 2;
  struct SampleFile {
    const char* name;
    std::vector<std::pair<std::string, int>> paths;  // floor, key points
  };
  const SampleFile samples[] = {
      {"Around the House.QAP", {{"First Floor", 5}}},
      {"Across Both Floors.QAP", {{"First Floor", 3}, {"Second Floor", 3}}},
  };
  for (const SampleFile& sample : samples) {
    for (ObjectRecord* p : Paths(design())) FreeObject(p);
    if (sample.paths.size() == 1) {
      Walk(ground, "Around the House",
           {{e[0] - out, e[2] - out}, {e[1] + out, e[2] - out}, {e[1] + out, e[3] + out}, {e[0] - out, e[3] + out},
            {e[0] - out, e[2] - out}});
    } else {
      Walk(ground, "Across the First Floor", {{e[0] - out, midZ}, {midX, midZ}, {e[1] + out, midZ}});
      Walk(upper, "Across the Second Floor", {{midX, e[2] - out}, {midX, midZ}, {midX, e[3] + out}});
    }
    const std::string file = File(sample.name);
    ASSERT_TRUE(WritePathStreamFile(file.c_str()));
    const std::string bytes = ReadDisk(Disk(file));
    if (std::getenv("CASARIX_WRITE_GOLDEN")) {
      std::filesystem::create_directories(std::filesystem::path(Sample(sample.name)).parent_path());
      std::ofstream(Sample(sample.name), std::ios::binary) << bytes;
    }
    EXPECT_EQ(bytes, ReadDisk(Sample(sample.name))) << sample.name << " is no longer what the test draws";
    // Imported into the house in place of its paths, from the bundle's own file.
    AddPath("First Floor", 2);
    ASSERT_EQ(ReadPathStreamFile(casarix::ToProgramPath(Sample(sample.name)).c_str(), true), DialectFileRead::Read)
        << sample.name;
    std::vector<std::pair<std::string, int>> seen;
    for (ObjectRecord* p : Paths(design())) seen.push_back({p->layer->name, p->pointCount});
    EXPECT_EQ(seen, sample.paths) << sample.name;
  }
}

}  // namespace
