#include "files/object_exchange_file.h"

#include "core/geometry/curve_rows.h"
#include "core/records/layer.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "files/text_font.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path FixtureFolder() { return fs::path(__FILE__).parent_path() / "testing" / "object_files"; }

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One object record as the modeller writes it: the reduced header, the points (coordinates as
// stored, that is three times the design's) and, for older writers' kinds, a body.
struct Shape {
  int16_t kind = ObjectKind::ClosedPolygon;
  int16_t fillStyle = 0;
  std::vector<std::array<float, 3>> points;  // positions as stored
  std::function<void()> body;
};

void WriteShape(const Shape& s, int32_t version) {
  WriteInt16BE(kTagObject);
  WriteInt16BE(s.kind);
  WriteUInt8(1);  // closed
  WriteUInt8(1);
  for (int i = 0; i < 9; ++i) WriteInt16BE(int16_t(i == 0 ? 1000 : 0));
  WriteFloatBE(1.0f);
  WriteInt16BE(6);
  WriteInt16BE(s.fillStyle);
  WriteInt16BE(0);
  WriteInt32BE(int32_t(s.points.size()));
  WriteUInt8(0);
  WriteInt16BE(1);
  WriteInt32BE(0);  // material
  const uint8_t block[16] = {};
  WriteStreamBytes(block, 16);
  WriteStreamBytes(block, 16);
  WriteInt16BE(1);
  if (version == 10002) {
    WriteUInt8(0);
    WriteFloatBE(0.0f);
  }
  WriteInt32BE(int32_t(s.points.size()));
  for (const auto& p : s.points) {
    WriteInt16BE(0);
    WriteUInt8(0);
    WriteUInt8(1);
    WriteUInt8(0);
    for (int t = 0; t < 4; ++t)
      for (int k = 0; k < 3; ++k) WriteFloatBE(t == 1 ? p[size_t(k)] : 0.0f);
    WriteInt32BE(0);
    WriteInt32BE(0);
    for (int k = 0; k < 4; ++k) WriteFloatBE(0.0f);
  }
  if (s.body) s.body();
}

// A whole file: the header, the settings block the modeller writes for its version (or none),
// one floor, the shapes, and the end tag unless left off.
std::vector<uint8_t> ShapewrightFile(int32_t version, int32_t settingsBytes, const std::vector<Shape>& shapes,
                                     bool endTag = true) {
  return CaptureBufferedWrite([&] {
    WriteInt32BE(version);
    WriteInt16BE(2);
    WriteInt32BE(settingsBytes);
    const std::vector<uint8_t> settings(size_t(settingsBytes), 7);
    if (settingsBytes) WriteStreamBytes(settings.data(), settingsBytes);
    WriteInt16BE(kTagLayer);
    char name[256] = "First Floor";
    WriteStreamBytes(name, 256);
    WriteUInt8(1);
    WriteUInt8(1);
    WriteFloatBE(96.0f);
    for (const Shape& s : shapes) WriteShape(s, version);
    if (endTag) WriteInt16BE(kTagLayersEnd);
  });
}

Shape Square(float side = 30.0f) { return Shape{ObjectKind::ClosedPolygon, 0, {{0, 0, 0}, {side, 0, 0}, {side, 0, side}}, {}}; }

class ObjectExchangeFileTest : public ObjectTest {
 public:
  using ObjectTest::Attach;
  using ObjectTest::Make;
  using ObjectTest::MakeWall;
  using ObjectTest::Opening;

 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    casarix::ClearMessageBoxLog();
  }
  std::string Path(const std::string& name) const { return casarix::GetProgramFolder() + "\\" + name; }
  std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(casarix::ResolvePath(Path(name)), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return Path(name);
  }
  // The fixture under testing/, written anew when CASARIX_WRITE_GOLDEN is set, else checked.
  std::string Fixture(const std::string& name, const std::vector<uint8_t>& built) {
    if (std::getenv("CASARIX_WRITE_GOLDEN")) {
      fs::create_directories(FixtureFolder());
      std::ofstream(FixtureFolder() / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(built.data()), std::streamsize(built.size()));
    }
    const std::vector<uint8_t> stored = ReadBytes(FixtureFolder() / name);
    EXPECT_EQ(stored, built) << name;
    return Put(name, stored);
  }
  std::vector<ObjectRecord*> FloorObjects() const {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* o = floor()->firstObject; o; o = o->next) out.push_back(o);
    return out;
  }
  void ClearFloor() {
    while (ObjectRecord* o = floor()->firstObject) FreeObject(o);
  }
  ScopedProgramFolder folder_;
};

TEST_F(ObjectExchangeFileTest, EveryVersionOfTheModellersFilesReadsItsShapesAsSelectedParts) {
  const struct {
    const char* fixture;
    int32_t version, settings;
  } cases[] = {{"shapewright_10000.qob", 10000, 680},
               {"shapewright_10001.qob", 10001, 680},
               {"shapewright_10002.qob", 10002, 2358},
               {"casarix_10002.qob", 10002, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    ClearFloor();
    Shape translucent = Square(60.0f);
    translucent.kind = int16_t(kSubtypeTranslucentPart);
    translucent.fillStyle = 128;
    const std::string path = Fixture(c.fixture, ShapewrightFile(c.version, c.settings, {Square(), translucent}));
    settings()->currentPlan = 0x40;
    ASSERT_TRUE(ReadObjectExchangeFile(path.c_str()));
    EXPECT_TRUE(casarix::MessageBoxLog().empty());
    const std::vector<ObjectRecord*> read = FloorObjects();
    ASSERT_EQ(read.size(), 2u);
    for (ObjectRecord* o : read) {
      EXPECT_EQ(o->kind, ObjectKind::ModellerPart);
      EXPECT_TRUE(IsObjectSelected(o));
      EXPECT_EQ(o->planCategories, 0x40) << "the design's current plan";
    }
    EXPECT_EQ(read[0]->firstPoint->next->position[0], 10.0f) << "stored 30, a third of it";
    EXPECT_EQ(read[1]->subtype, kSubtypeTranslucentPart);
    EXPECT_EQ(read[1]->kindValue, 128) << "the opacity";
  }
}

TEST_F(ObjectExchangeFileTest, WritingSendsTheSelectionAtThreeTimesItsSizeAndChangesNothing) {
  ObjectRecord* part = Make(ObjectKind::ModellerPart, {{1, 0, 0}, {5, 0, 0}, {5, 0, 4}}, 1);
  part->fillColour = {100, 200, 300};
  part->firstPoint->colourA = {7, 8, 9};
  ObjectRecord* other = Make(ObjectKind::ModellerPart, {{50, 0, 0}, {60, 0, 0}});
  ObjectRecord* translucent = Make(ObjectKind::ModellerPart, {{0, 0, 9}, {2, 0, 9}, {2, 0, 11}}, 1);
  translucent->subtype = kSubtypeTranslucentPart;
  translucent->fillStyle = 90;
  SetSelectedRecursive(part, 1);
  SetSelectedRecursive(translucent, 1);
  ASSERT_TRUE(WriteObjectExchangeFile(Path("out.qob").c_str()));
  EXPECT_EQ(part->fillColour.red, 100) << "the object keeps its own colours";
  const std::vector<uint8_t> bytes = ReadBytes(casarix::ResolvePath(Path("out.qob")));
  // The header, no settings, then a layer record per floor and the two selected objects.
  ReadFromBytes(bytes, [&] {
    EXPECT_EQ(NextInt32BE(), kObjectFileVersion);
    EXPECT_EQ(NextInt16BE(), 2);
    EXPECT_EQ(NextInt32BE(), 0);
    std::vector<int16_t> tags, kinds;
    while (StreamBytesLeft() > 0) {
      const int16_t tag = NextInt16BE();
      tags.push_back(tag);
      if (tag == kTagLayer) SkipStreamBytes(262);
      if (tag != kTagObject) continue;
      ObjectRecord* scratch = CreateObject(ObjectKind::ModellerPart, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr);
      Stream.readVersion = kObjectFileVersion;
      const size_t kindAt = size_t(Stream.bufferPos);
      kinds.push_back(int16_t(Stream.buffer[kindAt] << 8 | Stream.buffer[kindAt + 1]));
      ReadObjectFileObjectHeader(scratch, nullptr);
      const int32_t count = NextInt32BE();
      EXPECT_GT(count, 0);
      // The first point's position x, after its kind, flags and in-handle.
      SkipStreamBytes(2 + 3 + 12);
      if (kinds.size() == 1) EXPECT_EQ(NextFloatBE(), 3.0f) << "a point at x 1 goes out as 3";
      else NextFloatBE();
      SkipStreamBytes(8 + 12 + 12 + 8 + 16);
      SkipStreamBytes((count - 1) * (2 + 3 + 48 + 8 + 16));
      FreeObject(scratch);
    }
    const int floors = CountLayers();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), kTagLayer), floors);
    EXPECT_EQ(kinds, (std::vector<int16_t>{ObjectKind::ClosedPolygon, int16_t(kSubtypeTranslucentPart)}));
    EXPECT_EQ(tags.back(), kTagLayersEnd);
  });
  // Read back: the same places, the translucent part with its opacity; written again, the same file.
  ClearFloor();
  ASSERT_TRUE(ReadObjectExchangeFile(Path("out.qob").c_str()));
  const std::vector<ObjectRecord*> read = FloorObjects();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->firstPoint->position[0], 1.0f);
  EXPECT_EQ(read[1]->subtype, kSubtypeTranslucentPart);
  EXPECT_EQ(read[1]->kindValue, 90);
  (void)other;
  // Without a design nothing is written; a folder that does not exist cannot take the file.
  EXPECT_FALSE(WriteObjectExchangeFile(Path("none\\out.qob").c_str()));
}

TEST_F(ObjectExchangeFileTest, GroupsComeBackAsTheirMembersAndUnusableObjectsAreDropped) {
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 0, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  for (int k = 0; k < 3; ++k) {
    ObjectRecord* part = Make(ObjectKind::ModellerPart, {{float(10 * k), 0, 0}, {float(10 * k + 5), 0, 0}, {0, 0, 5}}, 1, false);
    AppendChildObject(part, group);
    part->layer = floor();
  }
  AppendObjectToLayer(group, floor());
  SetSelectedRecursive(group, 1);
  ASSERT_TRUE(WriteObjectExchangeFile(Path("group.qob").c_str()));
  ClearFloor();
  ASSERT_TRUE(ReadObjectExchangeFile(Path("group.qob").c_str()));
  std::vector<ObjectRecord*> read = FloorObjects();
  ASSERT_EQ(read.size(), 3u);
  for (ObjectRecord* o : read) EXPECT_EQ(o->kind, ObjectKind::ModellerPart);

  ClearFloor();
  Shape far = Square();
  far.points[1][0] = 6000000.0f;  // 2,000,000 in the design
  Shape none = Square();
  none.points.clear();
  const std::string path = Fixture("unusable.qob", ShapewrightFile(10002, 0, {far, none, Square()}));
  ASSERT_TRUE(ReadObjectExchangeFile(path.c_str()));
  EXPECT_EQ(FloorObjects().size(), 1u) << "only the usable square";
}

TEST_F(ObjectExchangeFileTest, TheSideFileMakesTwoDObjects) {
  const std::string path = Put("flat.qob", ShapewrightFile(10002, 0, {Square(), Square(12)}));
  std::ofstream(casarix::ResolvePath(Path("flat.OBD"))) << "[Style]\nObject2D=1\n";
  ASSERT_TRUE(ReadObjectExchangeFile(path.c_str()));
  for (ObjectRecord* o : FloorObjects()) EXPECT_EQ(o->kind, ObjectKind::FlatObject2D);
  ClearFloor();
  fs::remove(casarix::ResolvePath(Path("flat.OBD")));
  ASSERT_TRUE(ReadObjectExchangeFile(path.c_str()));
  for (ObjectRecord* o : FloorObjects()) EXPECT_EQ(o->kind, ObjectKind::ModellerPart);
}

TEST_F(ObjectExchangeFileTest, OlderWritersBodiesAreReadPastSoTheRecordsAfterThemStayInStep) {
  Shape wall = Square();
  wall.kind = ObjectKind::Wall;
  // The child is written through the same shape writer, without its own tag.
  wall.body = [] {
    WriteInt32BE(1);
    WriteInt16BE(ObjectKind::Label);
    const size_t before = size_t(Stream.bufferPos);
    WriteShape(Square(3), 10002);
    // WriteShape began with the object tag; the child carries none: take the two bytes out.
    std::memmove(Stream.buffer + before, Stream.buffer + before + 2, size_t(Stream.bufferPos) - before - 2);
    Stream.bufferPos -= 2;
    const uint8_t data[128] = {};
    WriteStreamBytes(data, 128);
  };
  Shape text = Square();
  text.kind = ObjectKind::Text;
  text.body = [] {
    WriteCountedString("Porch");
    const uint8_t font[60] = {};
    WriteStreamBytes(font, 60);
  };
  Shape line = Square();
  line.kind = 104;
  line.body = [] {
    WriteInt16BE(301);
    WriteInt32BE(1);
    WriteFloatBE(2);
    WriteFloatBE(3);
  };
  Shape editor = Square();
  editor.kind = ObjectKind::TextEditor;
  editor.body = [] {
    WriteInt32BE(4);
    WriteStreamBytes("abc", 4);
    WriteInt32BE(0);
    WriteInt16BE(0);
    const uint8_t font[60] = {};
    WriteStreamBytes(font, 60);
  };
  const std::string path =
      Fixture("older_bodies.qob", ShapewrightFile(10002, 0, {wall, Square(), text, Square(), line, editor, Square()}));
  ASSERT_TRUE(ReadObjectExchangeFile(path.c_str()));
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  EXPECT_EQ(FloorObjects().size(), 7u) << "every record read in step";
}

// Regression: the writer put no kind body after a wall, a labelled line, a text or a text box, so
// such an object came back as a bare modeller part and lost its openings, label or text. Each
// kind that carries a body goes out and comes back as itself: read and written again, the file
// is the same byte for byte.
TEST_F(ObjectExchangeFileTest, EveryKindWithABodyComesBackAsItselfByteForByte) {
  auto font = [](const char* face) {
    auto* f = static_cast<TextFontRecord*>(std::calloc(1, sizeof(TextFontRecord)));
    f->height = -14;
    std::strcpy(f->faceName, face);
    return f;
  };
  auto link = [](ObjectRecord* partner) {
    auto* l = static_cast<LinkedLabelData*>(std::calloc(1, sizeof(LinkedLabelData)));
    l->partner = partner;
    return l;
  };
  const struct {
    const char* what;
    std::function<ObjectRecord*(ObjectExchangeFileTest&)> make;  // the object to send, on the floor
    std::vector<int16_t> kinds;                                     // of the floor read back
  } cases[] = {
      {"a wall with a door and a window",
       [](ObjectExchangeFileTest& t) {
         ObjectRecord* wall = t.MakeWall({{0, 0, 0}, {120, 0, 0}, {120, 0, 90}});
         t.Opening(t.Attach(wall, ObjectKind::Door, 0, 40))->style = 3;
         ObjectRecord* window = t.Attach(wall, ObjectKind::Window, 1, 30);
         t.Opening(window)->height = 48;
         t.Opening(window)->flip = 1;
         return wall;
       },
       {ObjectKind::Wall}},
      {"a line with its label",
       [&](ObjectExchangeFileTest& t) {
         ObjectRecord* line = t.Make(104, {{0, 0, 0}, {60, 0, 0}});
         ObjectRecord* label = t.Make(ObjectKind::Label, {{20, 0, -6}, {40, 0, -6}});
         auto* own = link(line);
         own->labelValue1 = 7;
         own->labelValue2 = -2;
         own->labelStyle = 3;
         std::strcpy(own->font.faceName, "Serif");
         label->kindData = own;
         auto* lineLink = link(label);
         lineLink->values[0] = 0x41;
         lineLink->values[1] = int32_t(std::bit_cast<uint32_t>(2.5f));
         line->kindData = lineLink;
         line->subtype = 0;
         return line;
       },
       {104, ObjectKind::Label}},
      {"a line whose link names no label",
       [&](ObjectExchangeFileTest& t) {
         ObjectRecord* line = t.Make(105, {{0, 0, 0}, {60, 0, 0}});
         line->kindData = link(nullptr);
         static_cast<LinkedLabelData*>(line->kindData)->values[2] = 9;
         line->subtype = 0;
         return line;
       },
       {105}},
      {"a line without a link", [](ObjectExchangeFileTest& t) { return t.Make(106, {{0, 0, 0}, {60, 0, 0}}); }, {106}},
      {"a text in its own font",
       [&](ObjectExchangeFileTest& t) {
         ObjectRecord* text = t.Make(ObjectKind::Text, {{0, 0, 0}, {40, 0, 0}, {40, 0, 10}, {0, 0, 10}}, 1);
         text->kindData = strdup("Porch");
         text->buffer = font("Serif");
         text->bufferSize = sizeof(TextFontRecord);
         return text;
       },
       {ObjectKind::Text}},
      {"a text block without a font",
       [](ObjectExchangeFileTest& t) {
         ObjectRecord* text = t.Make(ObjectKind::TextBlock, {{0, 0, 0}, {40, 0, 0}, {40, 0, 10}, {0, 0, 10}}, 1);
         text->kindData = strdup("Two\nlines");
         return text;
       },
       {ObjectKind::TextBlock}},
      {"a text box",
       [&](ObjectExchangeFileTest& t) {
         ObjectRecord* box = t.Make(ObjectKind::TextEditor, {{0, 0, 0}, {40, 0, 0}, {40, 0, 10}, {0, 0, 10}}, 1);
         box->extraText = strdup("Pantry");
         box->alignment = 1;  // right
         box->buffer = font("Sans");
         box->bufferSize = sizeof(TextFontRecord);
         return box;
       },
       {ObjectKind::TextEditor}},
  };
  // An object as the program holds it: its outline bounds and row values worked out.
  auto settled = [](ObjectRecord* o) {
    for (ObjectRecord* c = o->firstChild; c; c = c->next) {
      ComputeOutlineBounds(c);
      AssignRowValuesToPoints(c);
    }
    ComputeOutlineBounds(o);
    AssignRowValuesToPoints(o);
    return o;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloor();
    c.make(*this);
    // Everything selected, as what was read is (a line's label with it).
    for (ObjectRecord* o = floor()->firstObject; o; o = o->next) SetSelectedRecursive(settled(o), 1);
    ASSERT_TRUE(WriteObjectExchangeFile(Path("sent.qob").c_str()));
    const std::vector<uint8_t> sent = ReadBytes(casarix::ResolvePath(Path("sent.qob")));
    ClearFloor();
    ASSERT_TRUE(ReadObjectExchangeFile(Path("sent.qob").c_str()));
    std::vector<int16_t> kinds;
    for (ObjectRecord* o : FloorObjects()) kinds.push_back(o->kind);
    EXPECT_EQ(kinds, c.kinds);
    ASSERT_TRUE(WriteObjectExchangeFile(Path("back.qob").c_str()));
    const std::vector<uint8_t> back = ReadBytes(casarix::ResolvePath(Path("back.qob")));
    const auto differ = std::mismatch(sent.begin(), sent.end(), back.begin(), back.end());
    EXPECT_TRUE(differ.first == sent.end() && differ.second == back.end())
        << "the same file, byte for byte; first difference at " << (differ.first - sent.begin()) << " of "
        << sent.size() << " and " << back.size();
  }
  // What the read objects hold: the wall's openings on their segments, the label linked with its
  // line, the box's text and alignment.
  auto sentAndRead = [&](size_t index) {
    ClearFloor();
    cases[index].make(*this);
    for (ObjectRecord* o = floor()->firstObject; o; o = o->next) SetSelectedRecursive(o, 1);
    EXPECT_TRUE(WriteObjectExchangeFile(Path("one.qob").c_str()));
    ClearFloor();
    EXPECT_TRUE(ReadObjectExchangeFile(Path("one.qob").c_str()));
    return floor()->firstObject;
  };
  const ObjectRecord* wall = sentAndRead(0);
  ASSERT_EQ(CountObjectList(wall->firstChild), 2);
  const ObjectRecord* window = wall->firstChild->next;
  EXPECT_EQ(window->kind, ObjectKind::Window);
  EXPECT_EQ(Opening(window)->hostPointA, wall->firstPoint->next);
  EXPECT_EQ(Opening(window)->centreFromA, 30.0f);
  EXPECT_EQ(Opening(window)->height, 48.0f);
  EXPECT_EQ(Opening(wall->firstChild)->style, 3);
  const ObjectRecord* line = sentAndRead(1);
  const auto* lineLink = static_cast<const LinkedLabelData*>(line->kindData);
  ASSERT_NE(lineLink, nullptr);
  ASSERT_EQ(lineLink->partner, line->next);
  const auto* labelLink = static_cast<const LinkedLabelData*>(line->next->kindData);
  EXPECT_EQ(labelLink->partner, line);
  EXPECT_EQ(labelLink->labelValue1, 7);
  EXPECT_STREQ(labelLink->font.faceName, "Serif");
  const ObjectRecord* box = sentAndRead(6);
  EXPECT_STREQ(box->extraText, "Pantry");
  EXPECT_EQ(box->alignment, 1);
}

TEST_F(ObjectExchangeFileTest, ABadFileIsReportedAndAddsNothing) {
  const std::vector<uint8_t> good = ShapewrightFile(10002, 0, {Square(), Square()});
  std::vector<uint8_t> hostile = good;
  // The first object's point count (after tag, header of 2+2+18+4+4+2+4+1+2+4+32+2+5 bytes).
  const size_t countAt = 4 + 2 + 4 + 2 + 262 + 2 + 82;
  for (size_t i = 0; i < 4; ++i) hostile[countAt + i] = 0x7F;
  const struct {
    const char* fixture;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"version_9999.qob", ShapewrightFile(9999, 0, {Square()})},
      {"truncated.qob", std::vector<uint8_t>(good.begin(), good.end() - 40)},
      {"settings_cut.qob", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"hostile_point_count.qob", hostile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    casarix::ClearMessageBoxLog();
    EXPECT_FALSE(ReadObjectExchangeFile(Fixture(c.fixture, c.bytes).c_str()));
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(log[0].text, kObjectFileFormatText);
    EXPECT_TRUE(FloorObjects().empty()) << "nothing half read";
  }
  // A file without its end tag but whole reads (the records end with the file).
  EXPECT_TRUE(ReadObjectExchangeFile(Put("no_end.qob", ShapewrightFile(10002, 0, {Square()}, false)).c_str()));
  EXPECT_FALSE(ReadObjectExchangeFile(Path("missing.qob").c_str()));
  EXPECT_EQ(casarix::MessageBoxLog().size(), 1u) << "a missing file gives no message";
}

// An object whose header counts other points than follow it was once taken with the points and
// the header's count (-1 for 0xFFFFFFFF), without a word, and writing it again carried the wrong
// count into the new file. Such a file is damaged: the add-ons' reader (the animator's 2D
// objects, the cabinet designer's appliance symbols) and the main reader refuse it whole, with
// the message, so that no object carries a count its points do not have.
TEST_F(ObjectExchangeFileTest, AHeaderCountingOtherPointsThanFollowIsRefused) {
  const std::vector<uint8_t> four = ShapewrightFile(
      10000, 0, {Shape{ObjectKind::ClosedPolygon, 0, {{0, 0, 0}, {30, 0, 0}, {30, 0, 30}, {0, 0, 30}}, {}}});
  const std::string fixture = Fixture("four_points_10000.qob", four);
  // The header's count: after the file header, the empty settings, the floor and the tag, at
  // kind 2 + flags 2 + colours and flags 18 + width 4 + styles 4 + rows 2.
  const size_t countAt = 4 + 2 + 4 + 2 + 262 + 2 + 2 + 2 + 18 + 4 + 4 + 2;
  ASSERT_EQ(four[countAt + 3], 4);
  const struct {
    uint32_t count;
    bool taken;
  } cases[] = {{0, false}, {3, false}, {4, true}, {5, false}, {0xFFFFFFFFu, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    for (const bool addOns : {true, false}) {
      SCOPED_TRACE(addOns ? "the add-ons' reader" : "the main reader");
      ClearFloor();
      casarix::ClearMessageBoxLog();
      std::vector<uint8_t> bytes = ReadBytes(casarix::ResolvePath(fixture));
      for (size_t i = 0; i < 4; ++i) bytes[countAt + i] = uint8_t(c.count >> (24 - 8 * i));
      const std::string path = Put("counted.qob", bytes);
      EXPECT_EQ(addOns ? InsertObjectFileForAddOns(path.c_str()) : ReadObjectExchangeFile(path.c_str()), c.taken);
      const std::vector<ObjectRecord*> read = FloorObjects();
      if (c.taken) {
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->pointCount, 4);
        EXPECT_TRUE(casarix::MessageBoxLog().empty());
        continue;
      }
      EXPECT_TRUE(read.empty()) << "nothing of the damaged file";
      const auto log = casarix::MessageBoxLog();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].caption, "File Error - Unrecognized Format");
      EXPECT_EQ(log[0].text, kObjectFileFormatText);
    }
  }
  // The object taken is written again with the count of its points, and read back whole.
  ClearFloor();
  ASSERT_TRUE(InsertObjectFileForAddOns(fixture.c_str()));
  SetSelectedRecursive(FloorObjects()[0], 1);
  ASSERT_TRUE(WriteObjectExchangeFile(Path("written.qob").c_str(), kOldestObjectFileVersion));
  ClearFloor();
  casarix::ClearMessageBoxLog();
  ASSERT_TRUE(InsertObjectFileForAddOns(Path("written.qob").c_str()));
  ASSERT_EQ(FloorObjects().size(), 1u);
  EXPECT_EQ(FloorObjects()[0]->pointCount, 4);
}

}  // namespace
