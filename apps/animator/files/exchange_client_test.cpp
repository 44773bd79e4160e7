// The animator's side of the exchange file: its block written and read back, the block through
// Casarix's own reader and writer, the older block layouts, and damaged files.
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/files/handed_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "apps/animator/testing/path_fixture.h"
#include "builders/builder_steps.h"
#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "files/addon_exchange.h"
#include "core/records/embedded_data.h"
#include "files/exchange_file.h"
#include "files/design_stream.h"
#include "files/toolpod_exchange.h"
#include "files/topography_file.h"
#include "files/testing/topography_writer.h"
#include "apps/animator/engine/model_rebuild.h"
#include "builders/wall_segment.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "view3d/terrain_grid_rebuild.h"
#include "core/kinds/terrain_grid.h"
#include "core/text/units.h"
#include "platform/base/bus.h"
#include "platform/base/paths.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/program/program_profile.h"
#include "platform/base/testing/msgbox_script.h"

namespace {

using casarix::ScopedMessageBoxScript;

class ExchangeClientTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    // A bus of the test's own: the holds of Casarix's connections that other programs take are
    // not seen here.
    bus_ = casarix::GetProgramFolder() + "\\bus";
    std::filesystem::create_directories(casarix::ResolvePath(bus_));
    std::filesystem::permissions(casarix::ResolvePath(bus_), std::filesystem::perms::owner_all);
    casarix::SetBusFolder(casarix::ResolvePath(bus_));
    LastAddOnExchangeHeader = {};
    AddOnExchangeHeldDesign.clear();
  }
  void TearDown() override {
    ForgetHandedDesign();
    ReleaseToolpodConnection();
    casarix::SetBusFolder("");
    PathTest::TearDown();
  }

  std::string Path(const char* name = "Data.QXF") const { return casarix::GetProgramFolder() + "\\" + name; }
  std::string Disk(const char* name = "Data.QXF") const { return casarix::ResolvePath(Path(name)); }
  std::string Read(const char* name = "Data.QXF") const {
    std::ifstream in(Disk(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& bytes, const char* name = "Data.QXF") const {
    std::ofstream(Disk(name), std::ios::binary) << bytes;
  }

  std::string bus_;

  // The reply's block: the bytes between its length and its 601.
  std::string ReplyBlock() {
    EXPECT_TRUE(WriteExchangeReply(Path("Reply.QXF").c_str()));
    const std::string reply = Read("Reply.QXF");
    int32_t length = 0;
    std::memcpy(&length, reply.data() + 14, 4);
    return reply.substr(18, static_cast<size_t>(length));
  }

  // Casarix's exchange file for the animator at `version`, carrying `block` as the animator's
  // kept data, as Casarix writes it after an earlier run.
  void WriteCasarixFile(const std::string& block, int32_t version = 12000) {
    ScopedProgramProfile casarix(CasarixProfile());
    if (!block.empty()) {
      auto* data = static_cast<uint8_t*>(std::malloc(block.size()));
      std::memcpy(data, block.data(), block.size());
      StoreEmbeddedData(design(), data, static_cast<int32_t>(block.size()), kDadarazaToolId);
    }
    ConnectionNumber = 4242;
    ASSERT_TRUE(WriteExchangeFile(Path().c_str(), kDadarazaToolId, 5000, version));
    // Casarix waits for the animator it started on the file.
    HoldToolpodConnection();
  }

  // Takes the paths out of the design (they go to the file only as the block).
  void RemovePaths() {
    for (ObjectRecord* p : Paths(design())) FreeObject(p);
  }

  // An old block: the settings section without the version mark and one path, its record in the
  // 418-byte layout or the current one, its key points with their sun directions.
  std::string OldBlock(bool oldRecords, const ObjectRecord* path) {
    LeBytes b;
    b.i16(100).be32(194).zeros(512).u8(0).u8(1).beF32(1.5f).i32(12).be32(8).be16(1).be16(320).be16(240);
    b.zeros(6).be16(1).be16(2).be16(3).i32(5).zeros(4).beF32(48.0f).zeros(12).be32(60).zeros(8);
    std::vector<uint8_t> record = Encoded(path);
    b.i16(300).field("First Floor", 256);
    if (oldRecords) {
      std::vector<uint8_t> old(kOldAnimationPathRecordSize);
      std::memcpy(old.data(), record.data(), 282);
      std::memcpy(old.data() + 282, record.data() + 286, 128);
      std::memcpy(old.data() + 410, record.data() + 414, 8);
      b.raw(old);
    } else {
      b.raw(record);
    }
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) b.raw(Encoded(p));
    return b.str();
  }
};

// The reply: sender 113, the read version and header word, no objects, and the block whose
// length counts 594 for the settings and 690 plus 196 per key point for every path.
TEST_F(ExchangeClientTest, TheReplyCarriesTheBlockWithItsComputedLength) {
  AddPath("First Floor", 3);
  AddPath("Second Floor", 5, 500);
  AnimatorSettings.framesPerSecond = 0x01020304;
  AnimatorSettings.blankFrames = 0x0A0B0C0D;
  AnimatorSettings.customVideoWidth = 640;
  DefaultPathElevation = 66.0f;
  LastAddOnExchangeHeader.version = 7500;
  LastAddOnExchangeHeader.headerWord = 7;
  ASSERT_EQ(ComputeDadarazaBlockLength(), 594 + 2 * 690 + 8 * 196);
  ASSERT_TRUE(WriteExchangeReply(Path().c_str()));
  EXPECT_FALSE(AddOnReplyWriteFailed);
  const std::string r = Read();
  LeBytes head;
  head.i32(113).i32(7500).i16(7).i16(500).i16(600).i32(3542);
  EXPECT_EQ(r.substr(0, 18), head.str());
  ASSERT_EQ(r.size(), 18u + 3542u + 2u);
  EXPECT_EQ(r.substr(18 + 3542), LeBytes().i16(601).str());
  // The settings section: big-endian but for its two raw fields.
  const std::string s = r.substr(18, 594);
  EXPECT_EQ(s.substr(0, 14), LeBytes().i16(100).be32(-1).be32(9000).be32(int32_t(settings()->visiblePlans)).str());
  const size_t fps = 14 + 512 + 2 + 4;
  EXPECT_EQ(s.substr(fps, 4), LeBytes().i32(0x01020304).str()) << "frames per second in memory order";
  EXPECT_EQ(s.substr(fps + 8 + 2, 2), LeBytes().be16(640).str());
  const size_t blank = fps + 8 + 6 + 2 + 4 + 6;
  EXPECT_EQ(s.substr(blank, 4), LeBytes().i32(0x0A0B0C0D).str()) << "blank frames in memory order";
  EXPECT_EQ(s.substr(blank + 8, 4), LeBytes().beF32(66.0f).str());
  // Each path: its floor's name field, its record and its key points.
  const std::string first = r.substr(18 + 594, 690 + 3 * 196);
  EXPECT_EQ(first.substr(0, 2), LeBytes().i16(300).str());
  EXPECT_EQ(first.substr(2, 256), LeBytes().field("First Floor", 256).str());
  EXPECT_EQ(StoredKeyPointCount(reinterpret_cast<const uint8_t*>(first.data() + 258)), 3);
  EXPECT_EQ(r.substr(18 + 594 + 690 + 3 * 196, 2), LeBytes().i16(300).str());
}

// A longer file at the reply's place leaves nothing behind; a reply that cannot be written says
// so and keeps the old file.
TEST_F(ExchangeClientTest, TheReplyReplacesTheFileWholeOrNotAtAll) {
  Write(std::string(20000, 'x'));
  ASSERT_TRUE(WriteExchangeReply(Path().c_str()));
  EXPECT_EQ(Read().size(), 18u + 594u + 2u);
  std::filesystem::create_directories(Disk("Locked"));
  const std::string kept = Read();
  const std::string locked = Path("Locked") + "\\Data.QXF";
  std::filesystem::create_directories(casarix::ResolvePath(locked));  // a folder where the file should be
  ScopedMessageBoxScript boxes;
  boxes.expect("Plug-In Exchange file", IDOK);
  EXPECT_FALSE(WriteExchangeReply(locked.c_str()));
  EXPECT_TRUE(AddOnReplyWriteFailed);
  EXPECT_EQ(boxes.shown().at(0).caption, "Plug-In File Error");
  EXPECT_EQ(Read(), kept);
}

// Both ends of one codec: the animator's block goes back to Casarix, which keeps it and writes it
// into the next exchange file at every version; the animator reads the same paths from it.
TEST_F(ExchangeClientTest, PathsComeBackThroughCasarixAtEveryVersion) {
  MakeWall({{0, 0, 0}, {240, 0, 0}});
  ObjectRecord* a = AddPath("First Floor", 3);
  ObjectRecord* b = AddPath("Second Floor", 5, 300);
  std::snprintf(PathFieldsOf(b)->pathName, kPathNameBytes, "%s", "Garden walk");
  PathFieldsOf(b)->exportActive = 0;
  RecomputeObjectExtents(a);
  RecomputeObjectExtents(b);
  const std::vector<uint8_t> wantA = Encoded(a), wantB = Encoded(b);
  std::vector<std::vector<uint8_t>> wantKeys;
  for (ObjectRecord* p : {a, b})
    for (OutlinePoint* k = p->firstPoint; k; k = k->next) wantKeys.push_back(Encoded(k));
  AnimatorSettings.previewSpeed = 2.5f;
  const std::string block = ReplyBlock();
  RemovePaths();
  for (int32_t version : kExchangeVersions) {
    SCOPED_TRACE(version);
    WriteCasarixFile(block, version);
    AnimatorSettings = DadarazaSettings{};
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
    EXPECT_EQ(LastAddOnExchangeHeader.connection, 4242u);
    EXPECT_EQ(LastAddOnExchangeHeader.version, version);
    EXPECT_EQ(LastBlockRead.version, kBlockVersionCurrent);
    EXPECT_TRUE(LastBlockRead.settingsRead);
    EXPECT_FLOAT_EQ(AnimatorSettings.previewSpeed, 2.5f);
    const std::vector<ObjectRecord*> read = Paths(design());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_STREQ(read[1]->layer->name, "Second Floor");
    EXPECT_EQ(Encoded(read[0]), wantA) << "every stored field, sun directions unchanged";
    EXPECT_EQ(Encoded(read[1]), wantB);
    size_t k = 0;
    for (ObjectRecord* p : read)
      for (OutlinePoint* point = p->firstPoint; point; point = point->next) EXPECT_EQ(Encoded(point), wantKeys.at(k++));
    EXPECT_EQ(k, wantKeys.size());
    // The reply of a file of this version carries the version back.
    EXPECT_EQ(ReplyBlock(), block);
    EXPECT_EQ(Read("Reply.QXF").substr(4, 4), LeBytes().i32(version).str());
    RemovePaths();
  }
}

// A wall-spacing dimension of the design Casarix hands over is measured the animator's way as
// the design is read: to the facing surface of the wall opposite, plus its own wall's half
// thickness without the surfaces flag (Casarix measures between the centre lines).
TEST_F(ExchangeClientTest, AWallDimensionIsMeasuredTheAnimatorsWayAsTheDesignIsRead) {
  ObjectRecord* near = MakeWall({{0, 0, 0}, {200, 0, 0}});
  ObjectRecord* far = MakeWall({{0, 0, 100}, {200, 0, 100}});
  near->width = 4;
  far->width = 6;
  ObjectRecord* d = Attach(near, ObjectKind::WallFixture, 0, 100);
  d->subtype = 138;
  AppendOutlinePoint(CreatePointAt(0, 0, 0), d);
  Opening(d)->height = 77;
  WriteCasarixFile("");
  // The builders the program installs at its start.
  const BuilderSteps kept = TheBuilderSteps();
  InstallBuilderSteps();
  const bool opened = ReadExchangeDesignForDadaraza(Path().c_str());
  TheBuilderSteps() = kept;
  ASSERT_TRUE(opened);
  const ObjectRecord* read = nullptr;
  for (const ObjectRecord* o = design()->firstFloor->firstObject; o; o = o->next)
    for (const ObjectRecord* c = o->kind == ObjectKind::Wall ? o->firstChild : nullptr; c; c = c->next)
      if (c->subtype == 138) read = c;
  ASSERT_NE(read, nullptr);
  const float half = DesignToPlanPoints(1, settings(), 0);  // a unit of thickness is half as long
  EXPECT_NEAR(Opening(read)->height, 100 - 3 * half + 2 * half, 1e-3f);
}

// A file without the animator's block: the design, the working floor and the defaults of a first
// run; a metric design gets the metric eye height only then.
TEST_F(ExchangeClientTest, AFileWithoutTheBlockGivesTheFirstRunDefaults) {
  MakeWall({{0, 0, 0}, {240, 0, 0}});
  struct Case {
    int16_t readout;
    bool withBlock;
    float elevation;
  };
  for (Case c : {Case{3, false, 60.0f}, Case{4, false, 59.055118f}, Case{4, true, 48.0f}}) {
    SCOPED_TRACE(testing::Message() << c.readout << " " << c.withBlock);
    settings()->readoutSystem = c.readout;
    FreeEmbeddedDataList(design());
    const std::string block = c.withBlock ? OldBlock(false, AddPath("First Floor", 0)) : "";
    RemovePaths();
    WriteCasarixFile(block);
    DefaultPathElevation = 60.0f;
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
    EXPECT_FLOAT_EQ(DefaultPathElevation, c.elevation);
    EXPECT_EQ(LastBlockRead.settingsRead, c.withBlock);
    EXPECT_STREQ(design()->workingFloor->name, "First Floor");
    EXPECT_NE(design()->workingFloor->firstObject, nullptr) << "the wall came over";
    if (!c.withBlock) {
      EXPECT_EQ(settings()->visiblePlans, 194u);
      EXPECT_EQ(settings()->RenderStyle, 5);
      EXPECT_FLOAT_EQ(settings()->reserved1366[0], 45.0f);
      EXPECT_EQ(settings()->reserved1406, 75);
    }
    EXPECT_EQ(settings()->ShadowQuality, 5);
    EXPECT_EQ(settings()->viewingMethod, 1);
    EXPECT_FLOAT_EQ(settings()->terrainGridValue, 72.0f);
  }
}

// Older blocks: without the version mark, with the current records or with the 418-byte ones
// (found out at the first key point and read again); their sun directions turn by -90 degrees.
TEST_F(ExchangeClientTest, OlderBlocksAreReadInTheirLayout) {
  ObjectRecord* path = AddPath("First Floor", 2);
  KeyPointFieldsOf(path->firstPoint)->sunDirection = 30.0f;
  KeyPointFieldsOf(path->firstPoint->next)->sunDirection = 120.0f;
  for (OutlinePoint* k = path->firstPoint; k; k = k->next) k->inHandle[1] = 2.0f;  // a curved path
  std::snprintf(PathFieldsOf(path)->pathName, kPathNameBytes, "%s", "Old path");
  const std::string current = OldBlock(false, path), old = OldBlock(true, path);
  RemovePaths();
  struct Case {
    const std::string* block;
    int32_t version;
  };
  for (Case c : {Case{&current, kBlockVersionUnmarked}, Case{&old, kBlockVersionOldPaths}}) {
    SCOPED_TRACE(c.version);
    FreeEmbeddedDataList(design());
    WriteCasarixFile(*c.block);
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
    EXPECT_EQ(LastBlockRead.version, c.version);
    EXPECT_EQ(LastBlockRead.pathsRead, 1);
    const std::vector<ObjectRecord*> read = Paths(design());
    ASSERT_EQ(read.size(), 1u) << "the paths of a first reading are not kept twice";
    EXPECT_STREQ(PathFieldsOf(read[0])->pathName, "Old path");
    ASSERT_EQ(read[0]->pointCount, 2);
    EXPECT_FLOAT_EQ(read[0]->firstPoint->inHandle[1], 2.0f);
    EXPECT_FLOAT_EQ(KeyPointFieldsOf(read[0]->firstPoint)->sunDirection, 300.0f);
    EXPECT_FLOAT_EQ(KeyPointFieldsOf(read[0]->firstPoint->next)->sunDirection, 30.0f);
    EXPECT_FLOAT_EQ(AnimatorSettings.previewSpeed, 1.5f);
    EXPECT_EQ(AnimatorSettings.framesPerSecond, 12);
    EXPECT_FLOAT_EQ(DefaultPathElevation, 48.0f);
    RemovePaths();
  }
}

// Damaged files: the message where the Part gives one, the design as it was, nothing read.
TEST_F(ExchangeClientTest, DamagedFilesLeaveTheDesignAsItWas) {
  MakeWall({{0, 0, 0}, {240, 0, 0}});
  const std::string oldBlock = OldBlock(false, AddPath("First Floor", 4));
  RemovePaths();
  WriteCasarixFile(oldBlock);
  const std::string good = Read();
  // Where the block lies in the good file: its 600 is the last one before the block's settings.
  const size_t block = good.rfind(LeBytes().i16(600).str());
  ASSERT_NE(block, std::string::npos);
  constexpr size_t kOldSettings = 2 + 584;  // without the version mark
  const size_t record = block + 6 + kOldSettings + 2 + 256;
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    bool message;
  };
  auto patched = [&](size_t at, const std::string& with) {
    std::string s = good;
    s.replace(at, with.size(), with);
    return s;
  };
  std::string unknownFloor = patched(block + 6 + kOldSettings + 2, LeBytes().field("Fourth Floor", 256).str());
  std::string noThirdFloor = good;
  const size_t third = noThirdFloor.find("Third Floor");
  noThirdFloor.replace(third, 11, "Third Flour");
  const Case cases[] = {
      {"truncated header", good.substr(0, 9), false, true},
      {"unknown version", patched(4, LeBytes().i32(11200).str()), false, true},
      {"block length past the end", patched(block + 2, LeBytes().i32(1 << 20).str()), false, true},
      {"key-point count too large", patched(record + kPathPointCountOffset, LeBytes().i32(1000).str()), false, true},
      {"key-point count negative", patched(record + kPathPointCountOffset, LeBytes().i32(-3).str()), false, true},
      {"block cut short", good.substr(0, block + 6 + 100), false, true},
      {"path on an unknown floor", unknownFloor, true, false},
      {"a floor missing", noThirdFloor, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bytes);
    ScopedMessageBoxScript boxes;
    if (c.message) boxes.expect("damaged", IDOK);
    const int objects = [&] {
      int n = 0;
      for (ObjectRecord* o = design()->workingFloor->firstObject; o; o = o->next) ++n;
      return n;
    }();
    EXPECT_EQ(ReadExchangeDesignForDadaraza(Path().c_str()), c.read);
    if (c.message) EXPECT_EQ(boxes.shown().at(0).caption, "File Error - Unrecognized Format");
    EXPECT_TRUE(Paths(design()).empty());
    if (!c.read) {
      int now = 0;
      for (ObjectRecord* o = design()->workingFloor->firstObject; o; o = o->next) ++now;
      EXPECT_EQ(now, objects) << "the design as it was";
    } else {
      EXPECT_EQ(LastBlockRead.pathsDropped, 1);
    }
  }
  // A file that is not there: false, no message.
  ScopedMessageBoxScript none;
  EXPECT_FALSE(ReadExchangeDesignForDadaraza(Path("Missing.QXF").c_str()));
}

// Files written by Casarix's writer for the animator, kept as they were: one carrying the block of
// a current animator, one at 8000 with a block of the old layout.
TEST_F(ExchangeClientTest, KeptFixturesAreRead) {
  struct Case {
    const char* file;
    int32_t version, blockVersion;
    int paths;
    float firstSun;
  };
  for (Case c : {Case{"paths_12000.QXF", 12000, kBlockVersionCurrent, 2, 30.0f},
                 Case{"old_paths_8000.QXF", 8000, kBlockVersionOldPaths, 1, 300.0f}}) {
    SCOPED_TRACE(c.file);
    const std::string path = casarix::ToProgramPath(std::string(DAVUREZI_TESTDATA) + "/" + c.file);
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(path.c_str()));
    EXPECT_EQ(LastAddOnExchangeHeader.version, c.version);
    EXPECT_EQ(LastBlockRead.version, c.blockVersion);
    const std::vector<ObjectRecord*> read = Paths(design());
    ASSERT_EQ(static_cast<int>(read.size()), c.paths);
    EXPECT_FLOAT_EQ(KeyPointFieldsOf(read[0]->firstPoint)->sunDirection, c.firstSun);
    EXPECT_NE(design()->workingFloor->firstObject, nullptr);
    RemovePaths();
  }
}

// ----- the file written back, alone and through Casarix -----

// Every exchange file kept as a fixture in the source tree.
std::vector<std::filesystem::path> ExchangeFixtures() {
  std::vector<std::filesystem::path> found;
  const std::filesystem::path root(DAVUREZI_SOURCE_DIR);
  for (const char* folder : {"apps", "files/testing", "shell/testing", "testing"}) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      std::string ext = it->path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // A tool's reply (named "..._reply.QXF") is not a file an add-on is started on.
      const bool reply = it->path().stem().string().ends_with("_reply");
      if (it->is_regular_file() && ext == ".QXF" && !reply) found.push_back(it->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The active design's floors and objects (the paths left out: Casarix keeps them in the block).
std::string DesignSummary() {
  std::string out;
  std::function<void(const ObjectRecord*, int)> objects = [&](const ObjectRecord* o, int depth) {
    for (; o; o = o->next) {
      if (o->kind == ObjectKind::AnimationPath) continue;
      char line[160];
      const float* at = o->firstPoint ? o->firstPoint->position : nullptr;
      std::snprintf(line, sizeof line, "%d %d %d %.2f %.2f\n", depth, o->kind, o->pointCount, at ? at[0] : 0.0f,
                    at ? at[2] : 0.0f);
      out += line;
      objects(o->firstChild, depth + 1);
    }
  };
  for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) {
    out += std::string("floor ") + l->name + "\n";
    objects(l->firstObject, 0);
  }
  return out;
}

std::string KeptBlock(int32_t toolId) {
  for (const EmbeddedDataBlock* b = ActiveDesign->embeddedData; b; b = b->next)
    if (b->toolId == toolId) return std::string(reinterpret_cast<const char*>(b->data), static_cast<size_t>(b->length));
  return "";
}

// The animator's block as it stands: the bytes between its length and its 601.
std::string CurrentBlock() {
  ResetStreamState();
  BeginBufferedWrite();
  WriteDadarazaBlock();
  const std::string block(reinterpret_cast<const char*>(Stream.buffer) + 6, static_cast<size_t>(Stream.bufferPos) - 8);
  ReleaseFileBuffer();
  ResetStreamState();
  return block;
}

// Another design active for a scope, under a program's profile.
struct InDesign {
  InDesign(DesignRecord* d, const ProgramProfile& p) : profile(p), previous(ActiveDesign) { ActiveDesign = d; }
  ~InDesign() { ActiveDesign = previous; }
  ScopedProgramProfile profile;
  DesignRecord* previous;
};

// Regression: started alone on an exchange file (a copy of paths_12000.QXF), the animator wrote
// its reply over it on Yes, its block and no design: the file shrank from 4,890 to 1,696 bytes and
// the next start refused it as damaged. Alone it now writes back the full form the file held with
// its block in place of the old one; started by Casarix, which holds the connection while it
// waits, it still writes the reply. Both ways the animator and Casarix read the result: the design
// as it came, the paths with the animator's change.
TEST_F(ExchangeClientTest, EveryFixtureComesBackWholeAloneAndThroughCasarix) {
  const std::vector<std::filesystem::path> fixtures = ExchangeFixtures();
  ASSERT_GE(fixtures.size(), 2u);
  // The topography files the fixtures name, where the program looks for them (missing, each read
  // would say so).
  const std::filesystem::path content = casarix::ResolvePath(casarix::GetProgramFolder() + "\\Content");
  std::filesystem::create_directories(content);
  for (const std::string& file : {std::string(DAVUREZI_SOURCE_DIR) + "/files/testing/topography/topo_8000.dat",
                                  std::string(DAVUREZI_TESTDATA) + "/hill.top"})
    std::filesystem::copy_file(file, content / std::filesystem::path(file).filename(),
                               std::filesystem::copy_options::overwrite_existing);
  uint32_t connection = 5000;
  for (const std::filesystem::path& fixture : fixtures) {
    SCOPED_TRACE(fixture.string());
    const std::string original = [&] {
      std::ifstream in(fixture, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::string fixturePath = casarix::ToProgramPath(fixture.string());
    // What Casarix makes of the fixture itself.
    DesignRecord* hub = CreateDesignRecord(nullptr, nullptr);
    std::string hubDesign;
    {
      InDesign casarix(hub, CasarixProfile());
      ASSERT_TRUE(ReadExchangeDesign(fixturePath.c_str(), kDadarazaToolId));
      hubDesign = DesignSummary();
    }
    // The animator's change: its last path deleted, a setting of the video changed.
    auto change = [&] {
      const std::vector<ObjectRecord*> paths = Paths(design());
      if (!paths.empty()) FreeObject(paths.back());
      AnimatorSettings.framesPerSecond = 24;
      return CurrentBlock();
    };

    // Alone on a copy: the file keeps its design, the block is the changed one.
    Write(original, "Alone.QXF");
    AnimatorSettings = DadarazaSettings{};
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path("Alone.QXF").c_str()));
    const size_t paths = Paths(design()).size();
    const std::string block = change();
    EXPECT_EQ(AddOnExchangeAnswerForm(DadarazaExchangeOptions()), AddOnAnswerForm::kFullForm);
    ASSERT_TRUE(WriteExchangeReply(Path("Alone.QXF").c_str()));
    const std::string alone = Read("Alone.QXF");
    const size_t held = AddOnExchangeHeldDesign.size();
    ASSERT_GT(held, 18u);
    EXPECT_TRUE(alone.size() > held && alone.compare(0, held, original, 0, held) == 0)
        << "the design as the file held it";
    EXPECT_EQ(alone.substr(alone.size() - block.size() - 2), block + LeBytes().i16(601).str());
    AnimatorSettings = DadarazaSettings{};
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path("Alone.QXF").c_str())) << "the next start reads it";
    EXPECT_EQ(Paths(design()).size(), paths == 0 ? 0 : paths - 1);
    EXPECT_EQ(AnimatorSettings.framesPerSecond, 24);
    EXPECT_EQ(CurrentBlock(), block);
    {
      ScopedActiveDesign other;
      InDesign casarix(other.design(), CasarixProfile());
      ASSERT_TRUE(ReadExchangeDesign(Path("Alone.QXF").c_str(), kExportToolId)) << "Casarix opens it";
      EXPECT_EQ(DesignSummary(), hubDesign);
      EXPECT_EQ(KeptBlock(kExportToolId), block);
    }

    // Through Casarix: its file for the animator, the reply while it waits, merged as the design
    // it has with the block kept; its next file brings the change back to the animator.
    {
      InDesign casarix(hub, CasarixProfile());
      ConnectionNumber = ++connection;
      ASSERT_TRUE(WriteExchangeFile(Path().c_str(), kDadarazaToolId, 5000, 12000));
      HoldToolpodConnection();
    }
    AnimatorSettings = DadarazaSettings{};
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
    EXPECT_EQ(Paths(design()).size(), paths);
    const std::string handed = change();
    EXPECT_EQ(AddOnExchangeAnswerForm(DadarazaExchangeOptions()), AddOnAnswerForm::kReply);
    ASSERT_TRUE(WriteExchangeReply(Path().c_str()));
    EXPECT_EQ(Read().substr(0, 4), LeBytes().i32(kDadarazaToolId).str()) << "a reply";
    {
      InDesign casarix(hub, CasarixProfile());
      ASSERT_TRUE(ReadExchangeFile(Path().c_str()));
      ReleaseToolpodConnection();
      EXPECT_EQ(DesignSummary(), hubDesign) << "no objects merged";
      EXPECT_EQ(KeptBlock(kDadarazaToolId), handed);
      ASSERT_TRUE(WriteExchangeFile(Path().c_str(), kDadarazaToolId, 5000, 12000));
    }
    AnimatorSettings = DadarazaSettings{};
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
    EXPECT_EQ(CurrentBlock(), handed);
    {
      InDesign casarix(hub, CasarixProfile());
      FreeDesignRecord(hub);
    }
  }
}

// Where two byte strings first differ (the shorter one's length when one begins the other).
size_t FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

// The design objects of the active design, floor by floor (the paths left out): kind, every
// point's x and z, and the kinds of the children.
std::string DesignObjects() {
  std::string out;
  for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) {
    out += std::string("floor ") + l->name + "\n";
    for (const ObjectRecord* o = l->firstObject; o; o = o->next) {
      if (o->kind == ObjectKind::AnimationPath) continue;
      char line[64];
      std::snprintf(line, sizeof line, "%d:", o->kind);
      out += line;
      for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
        std::snprintf(line, sizeof line, " %.2f,%.2f", p->position[0], p->position[2]);
        out += line;
      }
      for (const ObjectRecord* c = o->firstChild; c; c = c->next) out += " child " + std::to_string(c->kind);
      out += "\n";
    }
  }
  return out;
}

// Regression: started alone on an exchange file, the animator wrote the file back on Yes with the
// design as the file had brought it: a wall the user had moved and a door deleted were back as
// they came when the file was opened again, and the blocks of other tools after the animator's
// were gone. Alone the file now keeps the user's changes to the design (a wall moved, a door
// deleted from its wall, a fence deleted, a wall copied onto the second floor) as a reply hands
// them to Casarix, and all else it held as it was: its header, settings, views and palettes, the
// objects not changed, and the other tools' blocks; both programs read the design the user left.
TEST_F(ExchangeClientTest, AloneTheFileKeepsTheDesignAsTheUserLeftIt) {
  ObjectRecord* room = MakeWall({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}}, 1);
  ObjectRecord* door = Attach(room, ObjectKind::Door, 0, 120);
  AppendOutlinePoint(CreatePointAt(110, 0, 0), door);
  AppendOutlinePoint(CreatePointAt(130, 0, 0), door);
  ObjectRecord* kept = MakeWall({{400, 0, 0}, {400, 0, 200}});
  ObjectRecord* fence = Make(ObjectKind::Fence, {{-50, 0, -50}, {300, 0, -50}});
  const int32_t roomId = room->objectId, keptId = kept->objectId, fenceId = fence->objectId;
  AddPath("First Floor", 3);
  const std::string block = ReplyBlock();
  RemovePaths();
  WriteCasarixFile(block);
  ReleaseToolpodConnection();  // nobody waits: the animator runs alone on the file
  const std::string others =
      LeBytes().i16(600).i32(5).raw("other").i16(600).i32(3).raw("two").i16(601).str();
  Write(Read() + others);
  const std::string original = Read();

  ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
  ASSERT_EQ(AddOnExchangeAnswerForm(DadarazaExchangeOptions()), AddOnAnswerForm::kFullForm);
  const std::vector<AddOnHeldRecord> held = AddOnExchangeHeldRecords;
  ASSERT_FALSE(held.empty());
  std::string keptRecord;  // the bytes of the wall left as it came
  for (size_t i = 0; i + 1 < held.size(); ++i)
    if (held[i].objectId == keptId) keptRecord = original.substr(held[i].offset, held[i + 1].offset - held[i].offset);
  ASSERT_FALSE(keptRecord.empty());
  // The user's changes.
  ObjectRecord* fenceRead = nullptr;
  ObjectRecord* keptRead = nullptr;
  for (ObjectRecord* o = design()->firstFloor->firstObject; o; o = o->next) {
    if (o->objectId == roomId) {
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->position[0] += 30, p->position[2] += 20;
      ASSERT_NE(o->firstChild, nullptr);
      FreeObject(o->firstChild);
    }
    if (o->objectId == fenceId) fenceRead = o;
    if (o->objectId == keptId) keptRead = o;
  }
  ASSERT_TRUE(fenceRead && keptRead);
  FreeObject(fenceRead);
  LayerRecord* second = FindLayerByName("Second Floor");
  ObjectRecord* copy = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr);
  for (const OutlinePoint* p = keptRead->firstPoint; p; p = p->next)
    AppendOutlinePoint(CreatePointAt(p->position[0], 0, p->position[2] + 500), copy);
  AppendObjectToLayer(copy, second);
  RecomputeObjectExtents(AddPath("Second Floor", 4));
  const std::string left = DesignObjects();
  const std::string leftBlock = CurrentBlock();
  EXPECT_NE(left.find("floor Second Floor\n12: 400.00,500.00 400.00,700.00\n"), std::string::npos);
  EXPECT_NE(left.find("12: 30.00,20.00 270.00,20.00 270.00,260.00 30.00,260.00\n"), std::string::npos)
      << "the room moved, without its door";
  ASSERT_TRUE(WriteExchangeReply(Path().c_str()));
  const std::string written = Read();

  // All but the design's changes as the file held it.
  EXPECT_TRUE(written.compare(0, held.front().offset, original, 0, held.front().offset) == 0)
      << "the header, the settings, the views and the palettes differ from byte "
      << FirstDifference(written, original);
  EXPECT_NE(written.find(keptRecord), std::string::npos) << "the wall not changed, byte for byte";
  ASSERT_GT(written.size(), others.size());
  EXPECT_TRUE(written.compare(written.size() - others.size(), others.size(), others) == 0)
      << "the other tools' blocks";
  EXPECT_TRUE(written.compare(written.size() - others.size() - leftBlock.size() - 2, leftBlock.size() + 2,
                              leftBlock + LeBytes().i16(601).str()) == 0)
      << "the animator's block";
  // Casarix imports the file: the design the user left, the animator's block kept.
  {
    ScopedActiveDesign hub;
    InDesign casarix(hub.design(), CasarixProfile());
    ASSERT_TRUE(ReadExchangeDesign(Path().c_str(), kExportToolId));
    EXPECT_EQ(DesignObjects(), left);
    EXPECT_EQ(KeptBlock(kExportToolId), leftBlock);
  }
  // The animator started on it again: the same design and paths; written back unchanged, the file
  // stays as it is.
  AnimatorSettings = DadarazaSettings{};
  ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
  EXPECT_EQ(DesignObjects(), left);
  EXPECT_EQ(Paths(design()).size(), 2u);
  EXPECT_EQ(CurrentBlock(), leftBlock);
  ASSERT_TRUE(WriteExchangeReply(Path().c_str()));
  const std::string again = Read();
  EXPECT_TRUE(again == written) << "differs from byte " << FirstDifference(again, written) << " of " << written.size();
}

}  // namespace

// A received design that names a topography file: the animator's ground is the file's grid (its
// objects stay unread, so the animator has no topography floor). A file of another format, or
// whose counts exceed its length, is told, and the ground is flat over the lot at the default
// cell; the design still comes over.
TEST_F(ExchangeClientTest, ANamedTopographyFileGivesTheGroundItsGridOrAFlatOne) {
  // A wall 96 high: the fixture written below is a design a user may open, and a wall whose
  // segments have no height is drawn as none.
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {240, 0, 0}});
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
  struct Case {
    const char* file;
    bool read;
  };
  for (Case c : {Case{"topo_8000.dat", true}, Case{"topo_9000_11200.dat", true}, Case{"topo_bad_magic.dat", false},
                 Case{"topo_hostile_counts.dat", false}, Case{"topo_truncated_heights.dat", false}}) {
    SCOPED_TRACE(c.file);
    casarix::ScopedMessageBoxScript boxes;
    if (!c.read) boxes.expect(kTopographyFormatText, IDOK);
    const std::string topography = casarix::ToProgramPath(std::string(DAVUREZI_SOURCE_DIR) + "/files/testing/topography/" + c.file);
    std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", topography.c_str());
    settings()->terrainGridValue = 500.0f;
    RemovePaths();
    WriteCasarixFile("");
    FreeTerrainGrid();
    ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
    EXPECT_NE(design()->workingFloor->firstObject, nullptr) << "the wall came over";
    EXPECT_EQ(design()->topographyLayer, nullptr);
    ASSERT_NE(TerrainGrid.heights, nullptr);
    if (c.read) {
      EXPECT_STREQ(settings()->topographyFile, topography.c_str());
      EXPECT_FLOAT_EQ(settings()->terrainGridValue, 36.0f);
      ASSERT_EQ(TerrainGrid.rows, 3);
      ASSERT_EQ(TerrainGrid.columns, 2);
      // The file holds the heights along z for each x in turn: value x * 4 + z is 10 times it, plus 1.
      for (int z = 0; z <= 3; ++z)
        for (int x = 0; x <= 2; ++x) EXPECT_FLOAT_EQ(TerrainGridHeight(z, x), 10.0f * (x * 4 + z) + 1.0f) << z << x;
    } else {
      EXPECT_STREQ(settings()->topographyFile, "") << "the file that cannot be read is named no more";
      EXPECT_FLOAT_EQ(settings()->terrainGridValue, 72.0f);
      const int64_t points = int64_t(TerrainGrid.rows + 1) * (TerrainGrid.columns + 1);
      EXPECT_LT(points, int64_t(1) << 20) << "sized by the lot, not by the file's counts";
      for (int64_t i = 0; i < points; ++i) ASSERT_EQ(TerrainGrid.heights[i], 0.0f) << "flat";
    }
  }
  // The fixture of a design from another machine: its topography file is found by its name in the
  // program's "Content" folder, and the settings then name the file found.
  std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", "C:\\Terrain\\topo_8000.dat");
  WriteCasarixFile("");
  const std::string fixture = std::string(DAVUREZI_TESTDATA) + "/topography_8000.QXF";
  if (std::getenv("CASARIX_WRITE_GOLDEN")) std::filesystem::copy_file(Disk(), fixture, std::filesystem::copy_options::overwrite_existing);
  const std::string content = casarix::GetProgramFolder() + "\\Content\\topo_8000.dat";
  std::filesystem::create_directories(std::filesystem::path(casarix::ResolvePath(content)).parent_path());
  std::filesystem::copy_file(std::string(DAVUREZI_SOURCE_DIR) + "/files/testing/topography/topo_8000.dat",
                             casarix::ResolvePath(content), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(fixture, Disk("Fixture.QXF"), std::filesystem::copy_options::overwrite_existing);
  FreeTerrainGrid();
  ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path("Fixture.QXF").c_str()));
  EXPECT_EQ(TerrainGrid.rows, 3);
  EXPECT_FLOAT_EQ(TerrainGridHeight(2, 1), 61.0f);
  ASSERT_NE(design()->workingFloor->firstObject, nullptr);
  EXPECT_FLOAT_EQ(WallSegmentFloat(design()->workingFloor->firstObject->firstPoint, kWallBaseHeight), 96.0f)
      << "the fixture's wall stands";
  EXPECT_EQ(casarix::ResolvePath(settings()->topographyFile), casarix::ResolvePath(content));
  FreeTerrainGrid();
}

// Regression: a received design whose topography file was not there (nor in the program's
// "Content" folder) came up on flat ground without a word. The read notes the file the design
// names for the program to tell (the program's test sees it told), the ground is flat over the
// lot and the design still comes over; a file that is there notes nothing.
TEST_F(ExchangeClientTest, AMissingTopographyFileIsNotedAndTheGroundIsFlat) {
  MakeWall({{0, 0, 0}, {240, 0, 0}});
  std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", "C:\\Terrain\\gone.dat");
  WriteCasarixFile("");
  casarix::ClearMessageBoxLog();
  ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
  EXPECT_EQ(TopographyFileNotFound, "C:\\Terrain\\gone.dat");
  EXPECT_TRUE(casarix::MessageBoxLog().empty()) << "told by the program, once the design is shown";
  EXPECT_NE(design()->workingFloor->firstObject, nullptr) << "the wall came over";
  EXPECT_STREQ(settings()->topographyFile, "");
  EXPECT_FLOAT_EQ(settings()->terrainGridValue, 72.0f);
  ASSERT_NE(TerrainGrid.heights, nullptr);
  for (int64_t i = 0; i < int64_t(TerrainGrid.rows + 1) * (TerrainGrid.columns + 1); ++i)
    ASSERT_EQ(TerrainGrid.heights[i], 0.0f) << "flat";
  settings()->topographyFile[0] = 0;
  WriteCasarixFile("");
  ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path().c_str()));
  EXPECT_EQ(TopographyFileNotFound, "") << "none named";
  FreeTerrainGrid();
}

namespace {

// The hill of the fixture's topography file: 10 by 10 cells of 120 units over the lot from -600
// to 600 each way, 240 high at the node (3, 3) and falling to 0 three cells from it.
float HillHeight(int i, int j) {
  const float d = 120.0f * std::sqrt(float((i - 3) * (i - 3) + (j - 3) * (j - 3)));
  return std::round(240.0f * std::max(0.0f, 1.0f - d / 360.0f));
}

std::vector<uint8_t> HillFile() {
  std::vector<float> heights;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) heights.push_back(HillHeight(i, j));
  TopographyLot lot;
  lot.cellSize = 120, lot.width = 100, lot.depth = 100, lot.unit = 1;
  lot.top = -600, lot.bottom = 600, lot.left = -600, lot.right = 600;
  return WriteTopographyFileBytes(kTopographyVersion9000, 11200, 10, 10, heights, {}, lot);
}

bool g_renderWindowShown = true;

}  // namespace

// A house beside a hill, as Casarix hands it over: a closed wall of four 96-high segments and the
// topography file "hill.top", found by its name in the program's "Content" folder. The animator
// read the file's grid, but showing its 3D view (the render window's creation and the model's
// rebuild) reallocated the grid flat: the ground came up as flat grass. The grid the file gave
// stays through both, and the walls are built.
TEST_F(ExchangeClientTest, TheReliefOfATopographyFileOutlivesShowingThe3DView) {
  const std::string fixture = std::string(DAVUREZI_TESTDATA) + "/house_on_hill.QXF";
  const std::string hill = std::string(DAVUREZI_TESTDATA) + "/hill.top";
  if (std::getenv("CASARIX_WRITE_GOLDEN")) {
    const std::vector<uint8_t> bytes = HillFile();
    std::ofstream(hill, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ObjectRecord* wall = MakeWall({{120, 0, 120}, {360, 0, 120}, {360, 0, 360}, {120, 0, 360}}, 1);
    wall->width = 6;
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", "hill.top");
    WriteCasarixFile("");
    ReleaseToolpodConnection();
    std::filesystem::copy_file(Disk(), fixture, std::filesystem::copy_options::overwrite_existing);
  }
  {
    std::ifstream in(hill, std::ios::binary);
    const std::vector<uint8_t> bytes = HillFile();
    ASSERT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(bytes.begin(), bytes.end()))
        << "the fixture's topography file is the hill written here";
  }
  const std::string content = casarix::GetProgramFolder() + "\\Content\\hill.top";
  std::filesystem::create_directories(std::filesystem::path(casarix::ResolvePath(content)).parent_path());
  std::filesystem::copy_file(hill, casarix::ResolvePath(content), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(fixture, Disk("Fixture.QXF"), std::filesystem::copy_options::overwrite_existing);

  const View3DHost kept = CurrentView3DHost();
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return g_renderWindowShown; };
  SetView3DHost(host);
  const auto relief = [] {
    std::vector<float> h;
    for (int j = 0; j <= 10; ++j)
      for (int i = 0; i <= 10; ++i) h.push_back(TerrainGridHeight(j, i));
    return h;
  };
  std::vector<float> expected;
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i) expected.push_back(HillHeight(i, j));
  FreeTerrainGrid();
  ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path("Fixture.QXF").c_str()));
  ASSERT_EQ(TerrainGrid.rows, 10);
  ASSERT_EQ(TerrainGrid.columns, 10);
  EXPECT_EQ(relief(), expected) << "as read";
  struct Step {
    const char* what;
    void (*run)();
  } steps[] = {
      {"the render window made", [] { if (CurrentProgramProfile().view3d.renderWindowCreated) CurrentProgramProfile().view3d.renderWindowCreated(); }},
      {"the model rebuilt", [] { RebuildView3DIfVisible(); }},
      {"the model rebuilt on the view's show", [] { g_renderWindowShown = false; RebuildView3DIfVisible(); g_renderWindowShown = true; RebuildView3DIfVisible(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    ASSERT_EQ(TerrainGrid.rows, 10);
    ASSERT_EQ(TerrainGrid.columns, 10);
    EXPECT_EQ(relief(), expected);
  }
  ObjectRecord* wall = design()->workingFloor ? design()->workingFloor->firstObject : nullptr;
  for (; wall && wall->kind != ObjectKind::Wall; wall = wall->next) {
  }
  ASSERT_NE(wall, nullptr) << "the wall came over";
  EXPECT_EQ(wall->pointCount, 4);
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) EXPECT_FLOAT_EQ(WallSegmentFloat(p, kWallBaseHeight), 96.0f);
  EXPECT_TRUE(ObjectOwnsRenderItems(wall)) << "the walls are in the 3D model";

  // A design whose topography file is gone has the flat ground the view makes.
  std::filesystem::remove(casarix::ResolvePath(content));
  FreeTerrainGrid();
  ASSERT_TRUE(ReadExchangeDesignForDadaraza(Path("Fixture.QXF").c_str()));
  RebuildView3DIfVisible();
  ASSERT_NE(TerrainGrid.heights, nullptr);
  const int64_t points = int64_t(TerrainGrid.rows + 1) * (TerrainGrid.columns + 1);
  for (int64_t i = 0; i < points; ++i) ASSERT_EQ(TerrainGrid.heights[i], 0.0f) << "flat";
  FreeAllRenderItems();
  FreeTerrainGrid();
  TerrainGridSupplied = 0;
  Design3DRebuildPending = false;
  SetView3DHost(kept);
}
