/*
 * Checks palette files and the palette block of design files against stored fixtures and against
 * bytes built by hand. The first fixture class works on one active palette and reads or writes
 * single files; the second builds three palettes and sends them through design files, undo
 * snapshots and a memory stream. Damaged input is tested for two things together: the read reports
 * failure, and the palettes present before it are still there. Message boxes are scripted, so a
 * test states which text it expects before it makes the call that shows it.
 */
#include "files/palette_file.h"

#include "core/appearance/palettes.h"
#include "core/records/settings_block.h"
#include "core/testing/object_fixture.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/palette_block.h"
#include "files/testing/be_bytes.h"
#include "files/testing/undo_fixture.h"
#include "files/undo_ring.h"
#include "platform/base/files.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using casarix::ScopedMessageBoxScript;
using casarix::TempFolder;

// The first parent_path drops the file name and the second drops its folder, which leads to the
// folder that holds materials.
std::filesystem::path FixtureFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "materials" / "testing";
}
std::string Fixture(const std::string& name) {
  std::ifstream in(FixtureFolder() / name, std::ios::binary);
  // A missing fixture is recorded as a failure with its name, and the caller goes on with an empty
  // string.
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PaletteFileTest : public ObjectTest {
 public:
  void SetUp() override {
    ObjectTest::SetUp();
    active_ = CreateDefaultPalette();
    ASSERT_NE(active_, nullptr);
    // Reading and writing go through GetActivePalette, which finds a palette by its selected byte;
    // without this line the tests would have no palette to work on.
    active_->selected = 1;
  }
  std::string Path(const std::string& name) const { return folder_.program(name); }
  // Copies a fixture into the temporary folder and reads it into the active palette.
  bool ReadFixture(const std::string& name) {
    folder_.write(name, Fixture(name));
    return ReadPaletteFile(Path(name).c_str(), active_->entries);
  }
  PaletteEntry* Entry(int32_t id) { return FindPaletteEntry(id); }
  // Marks every entry so that one left alone by a read can be told.
  void MarkEntries() {
    for (PaletteEntry* e = active_->entries; e; e = e->next) {
      e->kind = kSwatchMaterial;
      // The value carries the id, so a later check tells exactly which entry was left alone: entry
      // 4 holds 7004 and entry 150 holds 7150.
      e->material = 7000 + e->id;
    }
  }
  // What the good fixture holds.
  void ExpectGoodContents() {
    EXPECT_STREQ(active_->groupNames[0], "Walls");
    EXPECT_STREQ(active_->groupNames[14], "Group 15");
    EXPECT_EQ(active_->groupCollapsed[2], 1);
    EXPECT_EQ(active_->groupCollapsed[3], 0);
    EXPECT_EQ(Entry(3)->kind, kSwatchColour);
    EXPECT_EQ(Entry(3)->colour[1], 0);
    EXPECT_EQ(Entry(7)->material, 850);
    EXPECT_STREQ(Entry(9)->itemName, "Bricks\\Red.QTX");
    EXPECT_EQ(Entry(12)->values[0], -1);
    EXPECT_EQ(Entry(12)->values[1], 42);
    EXPECT_STREQ(Entry(12)->paintFile, "Behr.pnt");
    // After MarkEntries this entry was a material, so an empty kind here shows that the read also
    // overwrites entries the file holds as empty.
    EXPECT_EQ(Entry(1)->kind, kSwatchEmpty);
    EXPECT_EQ(Entry(1)->itemName, nullptr);
    EXPECT_EQ(Entry(150)->colour[2], 255);
    EXPECT_EQ(Entry(150)->colour[0], 0);
  }

  PaletteRecord* active_ = nullptr;
  TempFolder folder_;
};

TEST_F(PaletteFileTest, FixturesReadAsTheirFormSays) {
  struct Case {
    const char* file;
    bool read;
    const char* message;  // part of the message shown, or null for none
    std::function<void(PaletteFileTest&)> check;
  } cases[] = {
      {"good.TarvoPAL", true, nullptr, [](PaletteFileTest& t) { t.ExpectGoodContents(); }},
      {"out_of_order.TarvoPAL", true, nullptr, [](PaletteFileTest& t) { t.ExpectGoodContents(); }},
      {"fewer.TarvoPAL", true, nullptr,
       [](PaletteFileTest& t) {
         EXPECT_EQ(t.Entry(3)->kind, kSwatchColour);
         EXPECT_EQ(t.Entry(4)->material, 7004) << "entries beyond the file keep their content";
         EXPECT_EQ(t.Entry(150)->material, 7150);
       }},
      {"more.TarvoPAL", true, nullptr,
       [](PaletteFileTest& t) {
         EXPECT_EQ(t.Entry(150)->colour[2], 255) << "only 150 records are taken";
         EXPECT_EQ(t.Entry(150)->colour[1], 0);
       }},
      {"overlong.TarvoPAL", true, nullptr,
       [](PaletteFileTest& t) {
         // Texts that are too long are cut, not refused. The reader must still step over their
         // full length in the file, or the later records would be read from the wrong place.
         EXPECT_EQ(std::strlen(t.active_->groupNames[0]), 63u);
         ASSERT_NE(t.Entry(1)->itemName, nullptr);
         EXPECT_EQ(std::strlen(t.Entry(1)->itemName), 511u);
         EXPECT_EQ(t.Entry(7)->material, 850) << "the records after the long texts are read";
       }},
      {"wrong_version.TarvoPAL", false, "more recent version",
       [](PaletteFileTest& t) { EXPECT_EQ(t.Entry(7)->material, 7007); }},
      {"truncated.TarvoPAL", false, "damaged",
       [](PaletteFileTest& t) {
         EXPECT_EQ(t.Entry(3)->material, 7003) << "a damaged file leaves the palette as it was";
         EXPECT_STREQ(t.active_->groupNames[0], "Group 1");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FreeDesignPalettes();
    // The old pointer led into the list just freed, so active_ has to be set again before
    // MarkEntries and ReadFixture use it. A fresh palette also keeps one case's content out of the
    // next.
    active_ = CreateDefaultPalette();
    active_->selected = 1;
    MarkEntries();
    ScopedMessageBoxScript boxes;
    // Both refused files bring up the same text, which names damage and a more recent version;
    // each case looks for its own part of it.
    if (c.message) boxes.expect(c.message, IDOK);
    EXPECT_EQ(ReadFixture(c.file), c.read);
    if (c.message) {
      // This must stop the test when no box was shown, since the next line takes the first
      // element.
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].caption, "File Error - Unrecognized Format");
    }
    c.check(*this);
  }
}

TEST_F(PaletteFileTest, WrittenFileIsByteExact) {
  ASSERT_TRUE(ReadFixture("good.TarvoPAL"));
  ASSERT_TRUE(WritePaletteFile(Path("out.TarvoPAL").c_str()));
  // Reading and writing back gives the same bytes only if nothing in the file is dropped or
  // changed on the way through the palette.
  EXPECT_TRUE(folder_.read("out.TarvoPAL") == Fixture("good.TarvoPAL"));
  // Ids out of order come back in entry order.
  ASSERT_TRUE(ReadFixture("out_of_order.TarvoPAL"));
  ASSERT_TRUE(WritePaletteFile(Path("again.TarvoPAL").c_str()));
  EXPECT_TRUE(folder_.read("again.TarvoPAL") == Fixture("good.TarvoPAL"));
}

TEST_F(PaletteFileTest, MissingFileOrPaletteReadsNothingWithoutAMessage) {
  ScopedMessageBoxScript boxes;
  EXPECT_FALSE(ReadPaletteFile(Path("none.TarvoPAL").c_str(), active_->entries));
  // With no palette selected the writer returns before it touches the stream or creates a file,
  // which is why no message appears.
  active_->selected = 0;
  EXPECT_FALSE(WritePaletteFile(Path("x.TarvoPAL").c_str()));
  EXPECT_TRUE(boxes.shown().empty());
}

// The palette file writer did not look at its writes: a file cut short by a full disk was left
// behind and reported as written.
TEST_F(PaletteFileTest, PaletteFileWriteErrorsWentUnnoticed) {
  auto* kept = PaletteFileWrite;
  PaletteFileWrite = [](HFILE file, LPCSTR bytes, UINT count) -> UINT {
    _lwrite(file, bytes, count / 2);  // the disk is full half way
    // The writer compares this count with the size it asked for. The version alone takes four
    // bytes, so half the size can never equal the whole.
    return count / 2;
  };
  ScopedMessageBoxScript boxes;
  boxes.expect("unavailable hard disk space", IDOK);
  EXPECT_FALSE(WritePaletteFile(Path("half.TarvoPAL").c_str()));
  // The real writer is put back right after the call and before any assertion that could leave the
  // test early, so that later tests do not inherit the failing one.
  PaletteFileWrite = kept;
  EXPECT_FALSE(std::filesystem::exists(folder_.disk("half.TarvoPAL"))) << "the partial file is deleted";
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].caption, "Palette File Error");
  // A folder that does not exist: the file cannot be created.
  boxes.expect("Palette file", IDOK);
  // Here creating the file already fails, so the write function is not reached, yet the same error
  // box is shown.
  EXPECT_FALSE(WritePaletteFile(Path("no/such/folder/p.TarvoPAL").c_str()));
}

// ----- the palette block -----

class PaletteBlockTest : public UndoTest {
 protected:
  std::string Path(const char* name) const { return folder_.program(name); }
  // Three palettes, the second active, with a few swatches of their own.
  void MakeThreePalettes() {
    const char* names[3] = {"Default Palette", "Brick House", "Garden"};
    for (int i = 0; i < 3; ++i) {
      PaletteRecord* p = CreateDefaultPalette();
      std::strcpy(p->name, names[i]);
      p->selected = i == 1;
      // Each palette differs in its own place: palette i collapses group i and sets entry 10 + i
      // to material 850 + i. Palettes that were swapped or mixed up by a read would therefore be
      // noticed.
      p->groupCollapsed[i] = 1;
      std::snprintf(p->groupNames[5], sizeof p->groupNames[5], "Section %d", i);
      PaletteEntry* e = FindEntryInPalette(p, 10 + i);
      e->kind = kSwatchMaterial;
      e->material = 850 + i;
      e = FindEntryInPalette(p, 20);
      e->kind = kSwatchCustomTexture;
      e->itemName = strdup(i == 2 ? "Garden\\Moss.QTX" : "Bricks\\Red.QTX");
    }
  }
  void ExpectThreePalettes() {
    const char* names[3] = {"Default Palette", "Brick House", "Garden"};
    int i = 0;
    for (PaletteRecord* p = design()->palettes; p; p = p->next, ++i) {
      // Stops a list that is too long before names is indexed past its end; the count after the
      // loop catches one that is too short.
      ASSERT_LT(i, 3);
      EXPECT_STREQ(p->name, names[i]);
      EXPECT_EQ(p->selected, i == 1);
      EXPECT_EQ(p->groupCollapsed[i], 1);
      // The neighbouring group must be open, with the index wrapping round: for palette 2 this
      // looks at group 0.
      EXPECT_EQ(p->groupCollapsed[(i + 1) % 3], 0);
      EXPECT_EQ(p->groupNames[5], "Section " + std::to_string(i));
      EXPECT_EQ(FindEntryInPalette(p, 10 + i)->material, 850 + i);
      EXPECT_STREQ(FindEntryInPalette(p, 20)->itemName, i == 2 ? "Garden\\Moss.QTX" : "Bricks\\Red.QTX");
      if (p->next) {
        // The back links are not stored in the file, so the reader has to rebuild them while it
        // appends.
        EXPECT_EQ(p->next->previous, p);
      }
    }
    EXPECT_EQ(i, 3);
    EXPECT_STREQ(GetActivePalette()->name, "Brick House");
  }
};

TEST_F(PaletteBlockTest, BlockIsTheLastSectionByteForByte) {
  PaletteRecord* p = CreateDefaultPalette();
  p->selected = 1;
  FindEntryInPalette(p, 2)->kind = kSwatchColour;
  FindEntryInPalette(p, 2)->colour[0] = 12;
  FindEntryInPalette(p, 3)->itemName = strdup("ab");
  ASSERT_TRUE(WriteDesignFile(Path("one.qro").c_str()));
  BeBytes block;
  // The expected block starts with a count of one, the record tag 622, the selected byte and the
  // name. After the groups and entries, 621 closes the record and 623 the block.
  block.i32(1).i32(622).u8(1).text("Default Palette").i32(15);
  for (int g = 1; g <= 15; ++g) block.u8(0).text("Group " + std::to_string(g));
  block.i32(150);
  for (int id = 1; id <= 150; ++id) {
    // Only entry 2 has another kind and colour, and only entry 3 has a text; the other entries
    // show the defaults of a new palette.
    block.i32(620).i32(id).i16(id == 2 ? 4 : 0).colour(id == 2 ? 12 : 255, 255, 255).i32(0).i16(100).i16(100);
    block.i16(255).i16(255).i16(255).text(id == 3 ? "ab" : "").text("");
  }
  block.i32(621).i32(623);
  const std::string written = folder_.read("one.qro");
  // The subtraction below is unsigned and would wrap round if the file were shorter than the
  // block.
  ASSERT_GT(written.size(), block.str().size());
  EXPECT_TRUE(written.substr(written.size() - block.str().size()) == block.str());
}

TEST_F(PaletteBlockTest, ThreePalettesTravelThroughTheDesignFile) {
  MakeThreePalettes();
  ASSERT_TRUE(WriteDesignFile(Path("three.qro").c_str()));
  EXPECT_TRUE(folder_.read("three.qro") == Fixture("palettes_11200.qro")) << "the fixture is what a save gives";
  FreeDesignPalettes();
  // One plain palette stands in the design before the read, so the three can only be found if the
  // read replaces the list.
  CreateDefaultPalette()->selected = 1;
  folder_.write("fixture.qro", Fixture("palettes_11200.qro"));
  ASSERT_TRUE(ReadDesignFile(Path("fixture.qro").c_str()));
  ExpectThreePalettes();
}

TEST_F(PaletteBlockTest, OlderDesignKeepsTheWindowsOwnPalette) {
  PaletteRecord* own = CreateDefaultPalette();
  own->selected = 1;
  FindEntryInPalette(own, 5)->kind = kSwatchColour;
  folder_.write("old.qro", Fixture("palettes_10900.qro"));
  ASSERT_TRUE(ReadDesignFile(Path("old.qro").c_str()));
  // Version 10900 carries no palette block, so the reader reports success without touching the
  // list; comparing the pointer shows that it is the same palette and not an equal copy.
  EXPECT_EQ(design()->palettes, own);
  EXPECT_EQ(own->next, nullptr);
  EXPECT_EQ(FindPaletteEntry(5)->kind, kSwatchColour);
}

// The palette block reader trusted the counts and lengths of the file: a length beyond the end
// of the block is damage, and the design's palettes stay as they were.
TEST_F(PaletteBlockTest, PaletteReadersTrustedCountsAndLengths) {
  MakeThreePalettes();
  ASSERT_TRUE(WriteDesignFile(Path("good.qro").c_str()));
  const std::string good = folder_.read("good.qro");
  // Looks for the count 3 followed by the record tag, 0x026e or 622. The length 8 is given because
  // the bytes contain zeros, which would otherwise end the string.
  const size_t blockStart = good.find(std::string("\0\0\0\x03\0\0\x02\x6e", 8));
  ASSERT_NE(blockStart, std::string::npos);
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // The name length follows the count (4 bytes), the tag (4 bytes) and the selected byte, which
  // makes 9.
  const size_t nameLength = blockStart + 9;
  // The bytes 7f 00 00 00 read as 2130706432, far above the 4096 palettes accepted, and ff ff ff
  // fe reads as -2. The last cut removes just the four bytes of the closing tag 623.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a palette count beyond the block", patched(blockStart, std::string("\x7f\0\0\0", 4))},
      {"a negative palette count", patched(blockStart, std::string("\xff\xff\xff\xfe", 4))},
      {"a name longer than the file", patched(nameLength, std::string("\x7f\0\0\0", 4))},
      {"cut inside the last palette", good.substr(0, good.size() - 3000)},
      {"no end tag", good.substr(0, good.size() - 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeDesignPalettes();
    PaletteRecord* own = CreateDefaultPalette();
    own->selected = 1;
    folder_.write("bad.qro", c.bytes);
    ScopedMessageBoxScript boxes;
    boxes.expect("damaged", IDOK);
    EXPECT_FALSE(ReadDesignFile(Path("bad.qro").c_str()));
    EXPECT_EQ(design()->palettes, own);
    EXPECT_EQ(own->next, nullptr);
  }
}

TEST_F(PaletteBlockTest, OverlongNamesAndExtraGroupsAreCut) {
  BeBytes block;
  block.i32(1).i32(622).u8(1).text(std::string(200, 'n')).i32(17);
  for (int g = 1; g <= 17; ++g) block.u8(g == 16).text(g == 1 ? std::string(70, 'g') : "G" + std::to_string(g));
  // Two entries and two groups more than a palette holds. The reader must consume them all the
  // same, or it would not find the closing tags.
  block.i32(152);
  for (int id = 1; id <= 152; ++id)
    block.i32(620).i32(id).i16(5).colour(255, 255, 255).i32(900 + id).i16(100).i16(100).i16(255).i16(255).i16(255)
        .text("").text("");
  block.i32(621).i32(623);
  ResetStreamState();
  Stream.memoryMode = true;
  WriteStreamBytes(block.bytes().data(), static_cast<int32_t>(block.bytes().size()));
  // The bytes were put in by writing; now their number becomes the size to read, and the position
  // goes back to the start.
  Stream.memorySize = Stream.memoryLength;
  Stream.memoryLength = 0;
  // The result is kept until the stream is reset: an assertion here could leave the test with
  // memory mode still on.
  const bool read = ReadPaletteBlock(11200);
  ResetStreamState();
  ResetMemoryStream();
  ASSERT_TRUE(read);
  PaletteRecord* p = design()->palettes;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::strlen(p->name), 127u);
  EXPECT_EQ(std::strlen(p->groupNames[0]), 63u);
  EXPECT_STREQ(p->groupNames[14], "G15");
  // Entry 150 was given 900 + 150; a value of 1051 or 1052 would mean that a surplus entry had
  // overwritten it.
  EXPECT_EQ(FindEntryInPalette(p, 150)->material, 1050);
  EXPECT_EQ(p->next, nullptr);
}

TEST_F(PaletteBlockTest, UndoRestoresThePalettesByteForByte) {
  MakeThreePalettes();
  const std::string path = Path("snap.dat");
  ASSERT_TRUE(WriteDesignSnapshot(path.c_str()));
  const std::string first = folder_.read("snap.dat");
  MarkPaletteSelected("Garden");
  // Changes the palettes after the snapshot, so that the restore has something to undo.
  FindPaletteEntry(11)->material = 1;
  ASSERT_TRUE(ReadDesignSnapshot(path.c_str()));
  ExpectThreePalettes();
  ASSERT_TRUE(WriteDesignSnapshot(path.c_str()));
  // The restore marks the design modified in its settings; everything after them is as it was.
  const std::string second = folder_.read("snap.dat");
  const size_t sections = 6 + kSettingsBlockBytes;
  ASSERT_GT(first.size(), sections);
  // Compares the palettes along with everything else after the settings, which also covers the
  // fields ExpectThreePalettes does not look at.
  EXPECT_TRUE(second.substr(sections) == first.substr(sections));
}

}  // namespace
