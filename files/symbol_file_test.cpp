/*
 * Feeds symbol files to the reader and checks the holders that come back. Most inputs are made by
 * drawing objects on the design's floor, capturing what the design writer makes of them and
 * emptying the floor again; the damaged ones are edited copies of such bytes, and a few come from
 * fuzz findings. The bytes go through Fixture, which compares them with a stored file, or straight
 * to Put, and both give the path that ReadSymbolFile opens. The once-per-load report flag lives
 * outside the test class, so each set-up resets it together with the message log.
 */
#include "files/symbol_file.h"

#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/settings_block.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/fuzz_findings.h"
#include "files/testing/stream_capture.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Built from the path the compiler saw, so the source tree must still be there when the tests run.
fs::path FixtureFolder() { return fs::path(__FILE__).parent_path() / "testing" / "symbols"; }

// A file that cannot be opened gives an empty vector, which Fixture then shows as a mismatch.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SymbolFileTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    casarix::ClearMessageBoxLog();
    BeginSymbolLoad();
  }
  // Holders are put on no floor list, so they are freed here. They go before the base class tears
  // down, because their parts still name the design's floor as their layer.
  void TearDown() override {
    for (ObjectRecord* h : holders_) FreeObject(h);
    ObjectTest::TearDown();
  }
  ObjectRecord* Holder(int16_t kind) {
    ObjectRecord* h = CreateObject(kind, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    // Set again after creation, so the holder has the asked kind whatever CreateObject made of it;
    // the parts copy this value.
    h->kind = kind;
    holders_.push_back(h);
    return h;
  }
  // The design's floors as a symbol file (the objects are taken off the floor again).
  std::vector<uint8_t> FileOfFloor() {
    // The writer works on the global Stream, so the version is set inside the captured call. The
    // order is the one the reader expects: header, settings block, then floors with their objects.
    std::vector<uint8_t> bytes = CaptureBufferedWrite([] {
      Stream.writeVersion = kCurrentDesignVersion;
      WriteDesignHeader();
      WriteSettingsBlock();
      WriteDesignLayers();
    });
    while (ObjectRecord* o = floor()->firstObject) FreeObject(o);
    return bytes;
  }
  // The returned path is the unresolved one with a backslash: the reader gets it in that form and
  // the damage message must quote it unchanged.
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
    // A mismatch fails the test but does not stop it, and the stored bytes, not the built ones,
    // are what the reader is given.
    const std::vector<uint8_t> stored = ReadBytes(FixtureFolder() / name);
    EXPECT_EQ(stored, built) << name;
    return Put(name, stored);
  }
  static std::vector<ObjectRecord*> Parts(const ObjectRecord* holder) {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* p = holder->firstChild; p; p = p->next) out.push_back(p);
    return out;
  }
  // min x, max x, min z, max z and min y, max y over the holder's parts.
  static std::vector<float> Extent(const ObjectRecord* holder) {
    // The limits start inside out, so the first point sets all six; a holder without points keeps
    // 1e9 and -1e9.
    std::vector<float> e = {1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (const ObjectRecord* p = holder->firstChild; p; p = p->next)
      for (const OutlinePoint* q = p->firstPoint; q; q = q->next) {
        e[0] = std::min(e[0], q->position[0]), e[1] = std::max(e[1], q->position[0]);
        e[2] = std::min(e[2], q->position[2]), e[3] = std::max(e[3], q->position[2]);
        e[4] = std::min(e[4], q->position[1]), e[5] = std::max(e[5], q->position[1]);
      }
    return e;
  }
  // Two parts spanning x 2 to 6, z -1 to 3, at height 5.
  std::vector<uint8_t> TwoParts() {
    Make(ObjectKind::ClosedPolygon, {{2, 5, -1}, {4, 5, -1}, {4, 5, 1}}, 1);
    Make(ObjectKind::OpenPolyline, {{3, 5, 0}, {6, 5, 3}});
    return FileOfFloor();
  }
  ScopedProgramFolder folder_;
  std::vector<ObjectRecord*> holders_;
};

TEST_F(SymbolFileTest, PartsTakeTheHoldersKindAndSitOnTheOriginByTheKindsMounting) {
  const std::string path = Fixture("two_parts.qtm", TwoParts());
  // The drawn parts span z -1 to 3. A centred kind moves them by -(-1 + 3) / 2 = -1, to -2 and 2;
  // a wall-hung kind moves them by 1, to 0 and 4. In x the span 2 to 6 moves by -4 for every kind,
  // to -2 and 2.
  const struct {
    int16_t kind;
    float minZ, maxZ;
  } cases[] = {{55, 0, 4}, {88, -2, 2}, {124, 0, 4}, {152, -2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ObjectRecord* holder = Holder(c.kind);
    ASSERT_TRUE(ReadSymbolFile(path.c_str(), holder)) << (casarix::MessageBoxLog().empty() ? "" : casarix::MessageBoxLog()[0].text);
    const std::vector<ObjectRecord*> parts = Parts(holder);
    ASSERT_EQ(parts.size(), 2u);
    for (ObjectRecord* p : parts) {
      EXPECT_EQ(p->kind, c.kind);
      EXPECT_EQ(p->parent, holder);
      EXPECT_EQ(p->layer, floor()) << "a part names the floor it was read on";
      for (OutlinePoint* q = p->firstPoint; q; q = q->next) EXPECT_TRUE(q->selected);
    }
    EXPECT_EQ(parts[0]->closed, 1);
    const std::vector<float> e = Extent(holder);
    EXPECT_FLOAT_EQ(e[0], -2);
    EXPECT_FLOAT_EQ(e[1], 2);
    EXPECT_FLOAT_EQ(e[2], c.minZ);
    EXPECT_FLOAT_EQ(e[3], c.maxZ);
    EXPECT_FLOAT_EQ(e[4], 5) << "heights stay";
    EXPECT_FLOAT_EQ(e[5], 5);
  }
  // FileOfFloor left the floor empty, so an object found here could only have been linked by the
  // reader.
  EXPECT_EQ(floor()->firstObject, nullptr) << "parts are linked into no floor";
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

// The group's own record is dropped and its bracket tags are passed over, so two members and the
// loose polyline make three parts.
TEST_F(SymbolFileTest, AGroupGivesItsMembersAsParts) {
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  for (float x : {0.0f, 10.0f}) {
    ObjectRecord* member = Make(ObjectKind::ClosedPolygon, {{x, 0, 0}, {x + 4, 0, 0}, {x + 4, 0, 4}}, 1, false);
    ASSERT_TRUE(AppendChildObject(member, group));
  }
  AppendObjectToLayer(group, floor());
  RecomputeObjectExtents(group);
  Make(ObjectKind::OpenPolyline, {{0, 0, 8}, {14, 0, 8}});
  ObjectRecord* holder = Holder(90);
  ASSERT_TRUE(ReadSymbolFile(Fixture("group.qtm", FileOfFloor()).c_str(), holder));
  const std::vector<ObjectRecord*> parts = Parts(holder);
  ASSERT_EQ(parts.size(), 3u);
  for (ObjectRecord* p : parts) EXPECT_EQ(p->kind, 90);
  // The polyline was written after the group, and its two points tell it from the three-point
  // members: file order is kept and reading goes on past the closing bracket.
  EXPECT_EQ(parts[2]->pointCount, 2);
}

// A part whose own kind kept something (an edging's generated blocks) gives it up when it takes the
// holder's kind: nothing is left for the new kind to misread (here a wall fixture, whose kind data
// is opening data) or to leak; the input the fuzzing found reads the same way.
TEST_F(SymbolFileTest, APartTakingTheHoldersKindKeepsNoKindDataOfItsOwn) {
  Make(ObjectKind::Edging, {{0, 0, 0}, {120, 0, 0}});
  ObjectRecord* holder = Holder(ObjectKind::WallFixture);
  ASSERT_TRUE(ReadSymbolFile(Put("edging.qtm", FileOfFloor()).c_str(), holder));
  const std::vector<ObjectRecord*> parts = Parts(holder);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->kind, ObjectKind::WallFixture);
  EXPECT_EQ(parts[0]->kindData, nullptr);
  const std::string finding = FuzzFinding("symbol_edging_parts_leak");
  ObjectRecord* fan = Holder(88);
  // The result is left open on purpose of the check below: a refused file leaves this new holder
  // empty, and an accepted one must give parts without kind data.
  ReadSymbolFile(Put("finding.qtm", std::vector<uint8_t>(finding.begin(), finding.end())).c_str(), fan);
  for (ObjectRecord* p : Parts(fan)) EXPECT_EQ(p->kindData, nullptr);
}

// A wall part's points carry wall-side blocks (96 bytes each), which only a wall frees: when the
// part took the holder's kind they leaked (found by fuzzing, in a current file and in an older one
// whose points got them when converted). The part lets them go as it takes the holder's kind.
TEST_F(SymbolFileTest, AWallPartLetsItsPointsWallSidesGoWhenItTakesTheHoldersKind) {
  Make(ObjectKind::Wall, {{0, 0, 0}, {120, 0, 0}});
  // The three cases are a wall written now and the two stored findings, one of them from an older
  // version.
  const std::string current = FuzzFinding("symbol_wall_side_leak"), older = FuzzFinding("symbol_older_wall_finishes_leak");
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"wall.qtm", FileOfFloor()},
               {"finding.qtm", std::vector<uint8_t>(current.begin(), current.end())},
               {"older.qtm", std::vector<uint8_t>(older.begin(), older.end())}};
  for (const auto& c : cases) {
    ObjectRecord* holder = Holder(ObjectKind::WallFixture);
    ReadSymbolFile(Put(c.name, c.bytes).c_str(), holder);
    int points = 0;
    for (ObjectRecord* part : Parts(holder)) {
      EXPECT_EQ(part->kind, ObjectKind::WallFixture) << c.name;
      for (OutlinePoint* p = part->firstPoint; p; p = p->next, ++points) {
        EXPECT_EQ(p->sides[0], nullptr) << c.name;
        EXPECT_EQ(p->sides[1], nullptr) << c.name;
      }
    }
    // Without this the test would pass on a file that gave no parts, since the checks above would
    // never run.
    EXPECT_GT(points, 0) << c.name;
  }
}

TEST_F(SymbolFileTest, ABadFileIsReportedOncePerLoadByNameAndTheHolderKeepsWhatItHad) {
  const std::vector<uint8_t> good = TwoParts();
  ObjectRecord* holder = Holder(55);
  ASSERT_TRUE(ReadSymbolFile(Put("good.qtm", good).c_str(), holder));
  std::vector<uint8_t> newer = good;
  // The version is stored high byte first in bytes 2 and 3: 0x2C25 is 11301.
  newer[2] = 0x2C, newer[3] = 0x25;  // 11301
  std::vector<uint8_t> hostile = good;
  // The first object's row count (1) and point count (3) in its header, after the file's header,
  // the settings block, the floor record and the object's tag.
  const std::vector<uint8_t> counts = {0, 1, 0, 0, 0, 3};
  // The search starts 3974 bytes in, just behind the first object's tag, so equal bytes in the
  // settings block or the floor record cannot match. The 262 is the floor record: 256 + 1 + 1 + 4.
  const auto at = std::search(hostile.begin() + 4 + 2 + 4 + 3698 + 2 + 262 + 2, hostile.end(), counts.begin(), counts.end());
  ASSERT_NE(at, hostile.end());
  // Only the four bytes of the point count change, from 3 to 0x7F7F7F7F; the row count before them
  // stays 1.
  for (int i = 2; i < 6; ++i) at[i] = 0x7F;
  // And the count that leads its points.
  const std::vector<uint8_t> three = {0, 0, 0, 3};
  // Starts behind the six bytes just handled. The second count gets the same value, so the two
  // still agree and a difference between them is not what the reader trips on.
  const auto points = std::search(at + 6, hostile.end(), three.begin(), three.end());
  ASSERT_NE(points, hostile.end());
  for (int i = 0; i < 4; ++i) points[i] = 0x7F;
  // The truncated file loses the two-byte end tag and 28 bytes before it. The 100-byte file stops
  // inside the settings block: 6 bytes of header, 4 of stored length, then 90 of 3698.
  const struct {
    const char* fixture;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"version_11301.qtm", newer},
      {"truncated.qtm", std::vector<uint8_t>(good.begin(), good.end() - 30)},
      {"settings_cut.qtm", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
      {"hostile_point_count.qtm", hostile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    casarix::ClearMessageBoxLog();
    BeginSymbolLoad();
    const std::string path = Fixture(c.fixture, c.bytes);
    EXPECT_FALSE(ReadSymbolFile(path.c_str(), holder));
    // The second read must fail as well but stay silent, because the first has set the report
    // flag.
    EXPECT_FALSE(ReadSymbolFile(path.c_str(), holder));
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << "once per load";
    EXPECT_EQ(log[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(log[0].text, std::string(kSymbolFormatText) + "\n\n" + path);
    // The two parts are those of the good file read at the start; parts read from a bad file
    // before its damage are freed with the scratch holder.
    EXPECT_EQ(Parts(holder).size(), 2u) << "nothing of the bad file kept";
  }
  // A missing file: false, no message, nothing changed.
  casarix::ClearMessageBoxLog();
  // Clears the flag left by the last bad file; otherwise the silence checked below would prove
  // nothing.
  BeginSymbolLoad();
  ObjectRecord* empty = Holder(73);
  EXPECT_FALSE(ReadSymbolFile((casarix::GetProgramFolder() + "\\missing.qtm").c_str(), empty));
  EXPECT_EQ(empty->firstChild, nullptr);
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  // A file that ends after a whole record without its end tag is read to its end.
  ASSERT_EQ(good[good.size() - 2], 0x01);
  // The last two bytes are 0x0190, the tag 400 that ends the floors; the next read leaves out just
  // these.
  ASSERT_EQ(good[good.size() - 1], 0x90);
  // With fewer than two bytes left the record loop stops before asking for a tag, so nothing
  // overruns and the file counts as sound.
  EXPECT_TRUE(ReadSymbolFile(Put("no_end.qtm", std::vector<uint8_t>(good.begin(), good.end() - 2)).c_str(), empty));
  EXPECT_EQ(Parts(empty).size(), 2u);
}

TEST_F(SymbolFileTest, APlanSymbolPartJoinsTheEndOfTheSecondListButAGroupDoesNot) {
  ObjectRecord* owner = Make(ObjectKind::WallFixture, {{0, 0, 0}, {4, 0, 0}});
  ObjectRecord* a = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 1, false);
  ObjectRecord* b = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 1, false);
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  EXPECT_TRUE(AppendPlanSymbolPart(a, owner));
  EXPECT_TRUE(AppendPlanSymbolPart(b, owner));
  EXPECT_FALSE(AppendPlanSymbolPart(group, owner));
  EXPECT_FALSE(AppendPlanSymbolPart(nullptr, owner));
  EXPECT_EQ(group->parent, nullptr);
  EXPECT_EQ(owner->secondChild, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(b->parent, owner);
  // The refused group was given no parent and joined no list, so the test has to free it itself.
  FreeObject(group);
}

}  // namespace
