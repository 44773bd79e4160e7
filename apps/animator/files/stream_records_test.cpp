// The animator's dialect of the design stream: the 10500 records with the path and key-point rows
// (a golden stream), their round trip, the snapshots and the copy buffer's paste offsets.
#include "apps/animator/files/stream_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/animator/files/animator_stream.h"
#include "apps/animator/testing/path_fixture.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/selection.h"
#include "files/copy_paste.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace {

class StreamRecordsTest : public PathTest {
 protected:
  // The design of the golden stream: a path of three key points, a wall with a door, a group of
  // two lines and a cabinet with one part.
  void BuildDesign() {
    ObjectRecord* path = AddPath("First Floor", 3);
    KeyPointFieldsOf(path->firstPoint)->segmentSeconds = 9;
    KeyPointFieldsOf(path->firstPoint->next)->viewPitch = -12;
    KeyPointFieldsOf(LastPoint(path))->hiddenContent = 0x41;
    PathFieldsOf(path)->fadeOut = 0;
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {240, 0, 0}, {240, 0, 120}});
    wall->kindValues[0] = 96.0f;  // height and thickness as the wall tool gives them
    wall->kindValues[1] = 6.0f;
    Attach(wall, ObjectKind::Door, 1, 60);
    ObjectRecord* group = Make(ObjectKind::Group, {});
    AppendChildObject(Make(ObjectKind::OpenPolyline, {{0, 0, 200}, {50, 0, 200}}, 0, false), group);
    AppendChildObject(Make(ObjectKind::OpenPolyline, {{0, 0, 220}, {50, 0, 220}}, 0, false), group);
    ObjectRecord* cabinet = Make(ObjectKind::Group, {});
    cabinet->subtype = kSubtypeCabinetGroup;
    auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
    record->bytes[10] = 0x33;
    cabinet->kindData = record;
    cabinet->elevation = 36.0f;
    AppendChildObject(Make(ObjectKind::ClosedPolygon, {{300, 0, 0}, {330, 0, 0}, {330, 0, 24}}, 1, false), cabinet);
    // Objects as the editor hands them over: each on a plan.
    for (ObjectRecord* o : {wall, wall->firstChild, group, group->firstChild, group->firstChild->next, cabinet,
                            cabinet->firstChild})
      o->planCategories = PlanFloor;
  }

  // The floors and objects of the active design in the dialect.
  static std::string Written(bool pathsOnly) {
    ResetStreamState();
    BeginBufferedWrite();
    Stream.writeVersion = kAnimatorStreamVersion;
    WriteFloorsAndObjectsInDialect(pathsOnly);
    std::string bytes(reinterpret_cast<const char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos));
    ReleaseFileBuffer();
    ResetStreamState();
    Stream.writeVersion = kDesignFileVersion;
    return bytes;
  }

  // Reads the bytes back onto the design's floors of their names.
  static bool ReadBack(const std::string& bytes) {
    ResetStreamState();
    ResetMemoryStream();
    Stream.memory = static_cast<uint8_t*>(std::malloc(bytes.size()));
    std::memcpy(Stream.memory, bytes.data(), bytes.size());
    Stream.memorySize = Stream.memoryCapacity = static_cast<int32_t>(bytes.size());
    Stream.memoryLength = 0;
    Stream.memoryMode = true;
    Stream.readVersion = kAnimatorStreamVersion;
    Stream.programDialect = true;
    ReaderOptions = DesignReaderOptions{};
    ReaderOptions.floorsByName = true;
    // Records read in memory mode go to the floors they name all the same.
    Stream.memoryMode = false;
    Stream.buffered = true;
    Stream.buffer = Stream.memory;
    Stream.bufferSize = Stream.memorySize;
    Stream.bufferPos = 0;
    Stream.memory = nullptr;
    const bool read = ReadDesignLayers();
    ReaderOptions = DesignReaderOptions{};
    ResetStreamState();
    return read;
  }

  void FreeEveryObject() {
    for (LayerRecord* l = design()->firstFloor; l; l = l->next)
      while (l->firstObject) FreeObject(l->firstObject);
  }
};

std::string Fixture(const char* name) { return std::string(DAVUREZI_TESTDATA) + "/" + name; }

std::string ReadFixture(const char* name) {
  std::ifstream in(Fixture(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is frozen by its golden file; read back and written again it is the same bytes, so
// that every field of every record, the path and key-point rows included, comes back.
TEST_F(StreamRecordsTest, TheDialectIsItsGoldenStreamAndReadsBackWhole) {
  BuildDesign();
  const std::string written = Written(false);
  if (std::getenv("CASARIX_WRITE_GOLDEN")) std::ofstream(Fixture("animator_stream_10500.bin"), std::ios::binary) << written;
  EXPECT_EQ(written, ReadFixture("animator_stream_10500.bin")) << "the dialect's bytes changed";
  FreeEveryObject();
  ASSERT_TRUE(ReadBack(written));
  const std::string again = Written(false);
  const auto differ = std::mismatch(again.begin(), again.end(), written.begin(), written.end());
  EXPECT_EQ(again.size(), written.size());
  EXPECT_EQ(differ.first - again.begin(), static_cast<std::ptrdiff_t>(std::min(again.size(), written.size())))
      << "read back and written again, the stream differs from here";
  ObjectRecord* path = nullptr;
  for (ObjectRecord* o = FindLayerByName("First Floor")->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::AnimationPath) path = o;
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(PathFieldsOf(path)->pathName, "Animation Path #1");
  EXPECT_EQ(PathFieldsOf(path)->fadeOut, 0);
  EXPECT_EQ(KeyPointFieldsOf(path->firstPoint)->segmentSeconds, 9);
  EXPECT_EQ(KeyPointFieldsOf(path->firstPoint->next)->viewPitch, -12);
  EXPECT_EQ(KeyPointFieldsOf(LastPoint(path))->hiddenContent, 0x41);
}

TEST_F(StreamRecordsTest, RowsTakeTheirFixedBytes) {
  ObjectRecord* path = AddPath("First Floor", 1);
  ResetStreamState();
  BeginBufferedWrite();
  WritePathRowsForDadaraza(path);
  EXPECT_EQ(Stream.bufferPos, kPathRowBytes);
  WriteKeyPointRowsForDadaraza(path->firstPoint);
  EXPECT_EQ(Stream.bufferPos, kPathRowBytes + kKeyPointRowBytes);
  ReleaseFileBuffer();
  ResetStreamState();
  // With the paths-only filter every floor record is written, and the paths alone.
  const std::string alone = Written(true);
  const size_t floorRecord = 2 + 256 + 2 + 4;
  EXPECT_EQ(alone.substr(floorRecord, 2), std::string("\x00\xC8", 2)) << "the path after the first floor";
  EXPECT_EQ(alone.substr(alone.size() - 2), std::string("\x01\x90", 2));
  MakeWall({{0, 0, 0}, {100, 0, 0}});
  EXPECT_EQ(Written(true), alone);
  EXPECT_GT(Written(false).size(), alone.size());
}

// A snapshot keeps the paths and the animator's settings; restored, each path is back on its own
// floor. A damaged snapshot changes nothing.
TEST_F(StreamRecordsTest, SnapshotsRestorePathsAndSettingsOrNothing) {
  AddPath("First Floor", 2);
  ObjectRecord* upstairs = AddPath("Second Floor", 3, 100);
  const std::string file = std::string(casarix::GetProgramFolder()) + "\\snapshot.dat";
  std::snprintf(AnimatorSettings.tempFolder, sizeof AnimatorSettings.tempFolder, "%s", "C:\\Videos");
  settings()->reserved1366[0] = 123.0f;
  ASSERT_TRUE(WriteSnapshotFile(file.c_str()));
  if (std::getenv("CASARIX_WRITE_GOLDEN")) {
    std::string bytes;
    casarix::ReadWholeFile(file.c_str(), bytes);
    std::ofstream(Fixture("../../../testing/fuzz/corpus/fuzz_animator_snapshot/two_paths.dat"), std::ios::binary) << bytes;
  }
  // The edits after the snapshot.
  FreeObject(upstairs);
  AnimatorSettings.tempFolder[0] = 0;
  settings()->reserved1366[0] = 5.0f;
  AddPath("Third Floor", 4);
  ASSERT_TRUE(ReadSnapshotFile(file.c_str()));
  std::vector<std::pair<std::string, int>> paths;
  for (ObjectRecord* p : Paths(design())) paths.push_back({p->layer->name, p->pointCount});
  EXPECT_EQ(paths, (std::vector<std::pair<std::string, int>>{{"First Floor", 2}, {"Second Floor", 3}}));
  EXPECT_STREQ(AnimatorSettings.tempFolder, "C:\\Videos");
  EXPECT_FLOAT_EQ(settings()->reserved1366[0], 123.0f);
  EXPECT_EQ(settings()->modified, 1);
  for (ObjectRecord* p : Paths(design())) EXPECT_EQ(p->firstPoint->selected, 1);

  // Cut short in its paths: nothing changes.
  std::string bytes;
  ASSERT_TRUE(casarix::ReadWholeFile(file.c_str(), bytes));
  const std::string damaged = std::string(casarix::GetProgramFolder()) + "\\damaged.dat";
  std::ofstream(casarix::ResolvePath(damaged), std::ios::binary) << bytes.substr(0, bytes.size() - 40);
  AnimatorSettings.tempFolder[0] = 0;
  const int before = static_cast<int>(Paths(design()).size());
  EXPECT_FALSE(ReadSnapshotFile(damaged.c_str()));
  EXPECT_EQ(static_cast<int>(Paths(design()).size()), before);
  EXPECT_STREQ(AnimatorSettings.tempFolder, "") << "the settings as they were";
}

// Paste after paste: the first in place, each further one 36 further on.
TEST_F(StreamRecordsTest, PastesMoveOnByThirtySix) {
  ObjectRecord* path = AddPath("First Floor", 2);
  design()->workingFloor = path->layer;
  SetObjectPointsSelection(path, 1);
  const float x = path->firstPoint->position[0];
  CopySelectionToClipboard();
  std::vector<float> xs;
  for (int i = 0; i < 2; ++i) {
    PasteFromClipboardForDadaraza();
    for (ObjectRecord* p : Paths(design()))
      if (p != path && IsObjectSelected(p)) xs.push_back(p->firstPoint->position[0] - x);
  }
  EXPECT_EQ(xs, (std::vector<float>{0.0f, 36.0f}));
  for (ObjectRecord* p : Paths(design())) EXPECT_EQ(KeyPointFieldsOf(p->firstPoint)->segmentSeconds, 2);
  ResetCopyBuffer();
}

}  // namespace
