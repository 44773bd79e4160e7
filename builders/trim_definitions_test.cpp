// Trim definitions from a fixture trim library: base and crown trims on one wall side (each keeps
// the other), the crown mirrored upside down, the name from the item info file or the object's
// own, a missing entry or an empty file changing nothing, a door's two casing sides.
#include "builders/trim_definitions.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/settings_block.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<int32_t, std::string>& Entries() {
  static std::map<int32_t, std::string> entries;
  return entries;
}
std::string EntryPath(int32_t entry) {
  auto it = Entries().find(entry);
  return it == Entries().end() ? std::string() : it->second;
}

class TrimDefinitionsTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    saved_ = TheLibraryBarChoice();
    TheLibraryBarChoice() = LibraryBarChoice{};
    TheLibraryBarChoice().entryDataPath = EntryPath;
    Entries().clear();
  }
  void TearDown() override {
    TheLibraryBarChoice() = saved_;
    Entries().clear();
    ObjectTest::TearDown();
  }
  // A component file of the profile (a triangle taller than wide, its tip up at the origin's
  // side) under "Components\Trim\<category>", its library entry, and an item info file when a name
  // is given.
  void Component(int32_t entry, const std::string& file, const char* trimName, bool empty = false) {
    if (!empty) Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {4, 0, 0}, {0, 0, 10}}, 1);
    const std::vector<uint8_t> bytes = CaptureBufferedWrite([] {
      Stream.writeVersion = kCurrentDesignVersion;
      WriteDesignHeader();
      WriteSettingsBlock();
      WriteDesignLayers();
    });
    while (ObjectRecord* o = floor()->firstObject) FreeObject(o);
    const std::string relative = "Base\\" + file;
    const std::string path = casarix::GetProgramFolder() + "\\Components\\Trim\\" + relative;
    std::filesystem::create_directories(std::filesystem::path(casarix::ResolvePath(path)).parent_path());
    std::ofstream(casarix::ResolvePath(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (trimName) {
      const std::string info = path.substr(0, path.size() - 4) + ".qti";
      std::ofstream(casarix::ResolvePath(info)) << "[Description]\nTrimName=" << trimName << "\n";
    }
    Entries()[entry] = relative;
  }
  static float Top(const ObjectRecord* o) {
    float z = -1e9f;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) z = std::max(z, p->position[2]);
    return z;
  }
  // The z of the profile's widest end: 0 as drawn, 10 turned upside down.
  static float WideEnd(const ObjectRecord* o) {
    int atBottom = 0;
    float bottom = 1e9f;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) bottom = std::min(bottom, p->position[2]);
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) atBottom += p->position[2] == bottom;
    return atBottom == 2 ? bottom : Top(o);
  }
  ScopedProgramFolder folder_;
  LibraryBarChoice saved_;
};

TEST_F(TrimDefinitionsTest, BaseAndCrownOnOneWallSide) {
  Component(7, "ogee.qtf", "Ogee Base");
  Component(8, "cove.qtf", nullptr);
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  WallSideRecord side{};
  TheLibraryBarChoice().trimEntry = 7;
  TheLibraryBarChoice().baseTrims = true;
  LoadTrimDefinition(wall, 0, &side);
  ASSERT_NE(side.profiles[0], nullptr);
  EXPECT_EQ(side.lowerCode, kTrimCodeLibraryProfile);
  EXPECT_STREQ(side.profiles[0]->name, "Ogee Base");
  EXPECT_FLOAT_EQ(WideEnd(side.profiles[0]), 0.0f) << "a base trim as drawn";
  for (const OutlinePoint* p = side.profiles[0]->firstPoint; p; p = p->next) {
    EXPECT_EQ(p->selectable, 1);
    EXPECT_EQ(p->mark, 0);
  }
  ObjectRecord* base = side.profiles[0];

  TheLibraryBarChoice().trimEntry = 8;
  TheLibraryBarChoice().baseTrims = false;
  LoadTrimDefinition(wall, 0, &side);
  ASSERT_NE(side.profiles[1], nullptr);
  EXPECT_EQ(side.crownCode, kTrimCodeLibraryProfile);
  EXPECT_EQ(side.profiles[0], base) << "the crown keeps the base trim";
  EXPECT_EQ(side.profiles[1]->name, nullptr) << "no item info: the object's own name";
  EXPECT_FLOAT_EQ(WideEnd(side.profiles[1]), 10.0f) << "a crown trim upside down about its centre";
  EXPECT_FLOAT_EQ(Top(side.profiles[1]), 10.0f);

  // Again a base trim: the profile is replaced, the crown stays.
  ObjectRecord* crown = side.profiles[1];
  TheLibraryBarChoice().trimEntry = 7;
  TheLibraryBarChoice().baseTrims = true;
  LoadTrimDefinition(wall, 0, &side);
  EXPECT_NE(side.profiles[0], nullptr);
  EXPECT_EQ(side.profiles[1], crown);
  FreeObject(side.profiles[0]);
  FreeObject(side.profiles[1]);
}

// No chosen trim, an entry the library does not hold, an empty component file or a missing file:
// the slot keeps what it had.
TEST_F(TrimDefinitionsTest, NothingFoundKeepsTheSlot) {
  Component(3, "empty.qtf", "Empty", true);
  Entries()[4] = "Base\\missing.qtf";
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  WallSideRecord side{};
  ObjectRecord* old = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 1, false);
  side.profiles[0] = old;
  side.lowerCode = kTrimCodeLibraryProfile;
  for (int32_t entry : {0, 99, 3, 4}) {
    TheLibraryBarChoice().trimEntry = entry;
    LoadTrimDefinition(wall, 0, &side);
    EXPECT_EQ(side.profiles[0], old) << entry;
    EXPECT_EQ(side.lowerCode, kTrimCodeLibraryProfile);
  }
  std::string path;
  TheLibraryBarChoice().trimEntry = 4;
  ASSERT_TRUE(FindSelectedTrimPath(&path));
  EXPECT_EQ(path, casarix::GetProgramFolder() + "\\Components\\Trim\\Base\\missing.qtf");
  TheLibraryBarChoice().entryDataPath = nullptr;
  EXPECT_FALSE(FindSelectedTrimPath(&path)) << "no library to ask";
  FreeObject(old);
}

// A door's casing on side 1 or side 2, each keeping the other; a wall without its side record
// and other kinds get nothing.
TEST_F(TrimDefinitionsTest, AnOpeningsTwoSides) {
  Component(5, "casing.qtf", "Casing");
  TheLibraryBarChoice().trimEntry = 5;
  ObjectRecord* door = Make(ObjectKind::Door, {{0, 0, 0}, {36, 0, 0}}, 0);
  auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  data->kind = ObjectKind::Door;
  door->kindData = data;
  LoadTrimDefinition(door, 1, nullptr);
  ASSERT_NE(data->sides[0].attachment, nullptr);
  EXPECT_EQ(data->sides[0].hasAttachment, 1);
  EXPECT_EQ(data->sides[1].attachment, nullptr);
  ObjectRecord* first = data->sides[0].attachment;
  LoadTrimDefinition(door, 0, nullptr);
  ASSERT_NE(data->sides[1].attachment, nullptr);
  EXPECT_EQ(data->sides[0].attachment, first);
  EXPECT_STREQ(data->sides[1].attachment->name, "Casing");

  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  LoadTrimDefinition(wall, 1, nullptr);  // no side record: nothing to change
  ObjectRecord* shape = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 1);
  LoadTrimDefinition(shape, 1, nullptr);
  EXPECT_EQ(shape->kindData, nullptr);
  LoadTrimDefinition(nullptr, 1, nullptr);
}

}  // namespace
