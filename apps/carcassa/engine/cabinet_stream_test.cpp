// Carcassa's design stream: the engine's readers and writers under Carcassa's stream values, side
// by side with Casarix's. What Carcassa writes it reads back byte for byte; its version tests know
// 12000 where the engine's know 11100 and 11200; its roof items carry no flip bytes; its reader
// keeps what older files stored; its symbol files are skipped by its own table.
#include "apps/carcassa/engine/cabinet_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/carcassa/program/carcassa_program.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/layer.h"
#include "core/appearance/palettes.h"
#include "core/program/program_profile.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/saved_views.h"
#include "core/records/settings_block.h"
#include "core/testing/object_fixture.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_exchange_file.h"
#include "files/object_records.h"
#include "files/palette_block.h"
#include "files/symbol_file.h"
#include "files/testing/be_bytes.h"
#include "files/undo_ring.h"
#include "files/testing/stream_capture.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

const ProgramProfile& Carcassa() { return CarcassaProfile(); }
const ProgramProfile& Casarix() { return CasarixProfile(); }

class CabinetStreamTest : public ObjectTest {
 protected:
  // Every top-level object of the working floor as the record stream writes it, then the end tag.
  std::vector<uint8_t> WriteFloor(int32_t version) {
    return CaptureBufferedWrite([&] {
      Stream.writeVersion = version;
      for (ObjectRecord* o = floor()->firstObject; o; o = o->next) WriteObjectRecord(o);
      WriteInt16BE(kTagLayersEnd);
    });
  }
  // The floor's objects freed and read again from the bytes (onto the working floor), through
  // Carcassa's reader of floors and objects or the engine's.
  void ReadFloor(const std::vector<uint8_t>& bytes, int32_t version, bool cabinet) {
    while (ObjectRecord* o = floor()->firstObject) FreeObject(o);
    ReadFromBytes(bytes, [&] {
      Stream.readVersion = version;
      EXPECT_TRUE(cabinet ? ReadFloorsAndObjectsForCabinet() : ReadDesignLayers());
      EXPECT_FALSE(Stream.overrun);
    });
  }

  // A sub-item of the kind and shape on the roof, on roof plane 4; a skylight of shape 806 carries
  // a generated part.
  RoofAttachmentData* AddRoofItem(ObjectRecord* roof, int16_t kind, int16_t shape) {
    auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
    if (shape == 806) data->definitionParts[1] = Make(61, {{1, 0, 1}, {2, 0, 1}}, 0, false);
    data->planeSubtype = 4;
    data->kind = kind;
    data->shape = shape;
    ObjectRecord* item = Make(kind, {{10, 0, 10}, {20, 0, 20}}, 1, false);
    item->kindData = data;
    AppendChildObject(item, roof);
    return data;
  }

  // A wall with a door and a window, a deck with steps, a roof with a skylight that carries a
  // generated part and a dormer, a text, a floor whose points lie at two heights, a cabinet group
  // with its record and a slab, a railing at an elevation, and an object whose colours refer to
  // palette entries.
  void BuildEveryKind() {
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {200, 0, 0}, {200, 0, 200}});
    Attach(wall, ObjectKind::Door, 1, 50);
    Attach(wall, ObjectKind::Window, 0, 20);
    ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
    Attach(deck, ObjectKind::Steps, 0, 30);
    ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
    AddRoofItem(roof, ObjectKind::Skylight, 806);
    AddRoofItem(roof, ObjectKind::Dormer, 1);
    ObjectRecord* text = Make(ObjectKind::Text, {{0, 0, 0}, {40, 0, 10}}, 1);
    text->kindData = strdup("Pantry");
    Make(ObjectKind::Floor, {{0, 0, 0}, {50, -12, 0}, {50, -24, 50}}, 1);
    ObjectRecord* cabinet = Make(ObjectKind::Group, {}, 0);
    cabinet->subtype = kSubtypeCabinetGroup;
    auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
    record->bytes[3] = 0x77;
    cabinet->kindData = record;
    AppendChildObject(Make(ObjectKind::Slab, {{0, 0, 0}, {9, 0, 0}, {9, 0, 9}}, 1, false), cabinet);
    ObjectRecord* railing = Make(ObjectKind::Railing, {{0, 0, 0}, {60, 0, 0}}, 0);
    railing->elevation = 24.0f;
    ObjectRecord* tinted = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {5, 0, 5}}, 1);
    tinted->material2 = PaletteReference(1);
    tinted->material3 = PaletteReference(2);
    tinted->firstPoint->materials[0] = PaletteReference(3);
  }
  static int32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
                                b[at + 3]);
  }
};

TEST_F(CabinetStreamTest, VersionTestsNameTwelveThousandWhereTheEnginesNameItsNewest) {
  struct Case {
    bool cabinet;
    int32_t named, version;
  };
  const Case named[] = {{true, 11100, 12000}, {true, 11200, 12000}, {true, 11000, 11000}, {true, 10700, 10700},
                        {false, 11100, 11100}, {false, 11200, 11200}, {false, 11000, 11000}};
  for (const Case& c : named) {
    ScopedProgramProfile profile(c.cabinet ? Carcassa() : Casarix());
    EXPECT_EQ(StreamVersionNamed(c.named), c.version) << c.cabinet << " " << c.named;
  }
  // Only the newest version carries the header's trailing fields (a byte, a float, an int32).
  struct Trailing {
    bool cabinet;
    int32_t version;
    bool carried;
  };
  const Trailing rows[] = {{true, 11000, false}, {true, 11200, false}, {true, 12000, true},
                           {false, 11000, false}, {false, 11200, true}};
  Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {5, 0, 5}}, 1);
  const size_t plain = [&] {
    ScopedProgramProfile profile(Casarix());
    return WriteFloor(11000).size();
  }();
  for (const Trailing& r : rows) {
    ScopedProgramProfile profile(r.cabinet ? Carcassa() : Casarix());
    EXPECT_EQ(WriteFloor(r.version).size(), plain + (r.carried ? 9u : 0u)) << r.cabinet << " " << r.version;
  }
}

// What Carcassa writes at its two versions (and at the newest it knows) it reads back into the same
// objects: written again, the bytes are the same. The engine's own stream does the same at its own
// newest version.
TEST_F(CabinetStreamTest, EveryKindComesBackByteForByteAtEachVersionWritten) {
  struct Case {
    bool cabinet;
    int32_t version;
  };
  for (const Case& c : {Case{true, 10700}, Case{true, 11000}, Case{true, 12000}, Case{false, 11200}}) {
    SCOPED_TRACE(std::to_string(c.cabinet) + " " + std::to_string(c.version));
    while (ObjectRecord* o = floor()->firstObject) FreeObject(o);
    BuildEveryKind();
    ScopedProgramProfile profile(c.cabinet ? Carcassa() : Casarix());
    // Read once, the objects are made whole (a wall's openings get their generated parts): from
    // then on what is written is what is read.
    ReadFloor(WriteFloor(c.version), c.version, c.cabinet);
    const std::vector<uint8_t> first = WriteFloor(c.version);
    ReadFloor(first, c.version, c.cabinet);
    EXPECT_EQ(CountOnFloor(), 8);
    const std::vector<uint8_t> again = WriteFloor(c.version);
    size_t same = 0;
    while (same < std::min(again.size(), first.size()) && again[same] == first[same]) ++same;
    EXPECT_EQ(again.size(), first.size());
    EXPECT_EQ(same, first.size()) << "the first difference";
    // Palette references stay references.
    // A railing read from a file of the version keeps its elevation (the engine's reader once
    // moved it into the points on every read before its newest version, so each undo of
    // Carcassa's lost it).
    if (c.cabinet || c.version >= 11200) EXPECT_FLOAT_EQ(FloorObject(6)->elevation, 24.0f);
    const ObjectRecord* tinted = FloorObject(7);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->material2, PaletteReference(1));
    EXPECT_EQ(tinted->material3, PaletteReference(2));
    EXPECT_EQ(tinted->firstPoint->materials[0], PaletteReference(3));
    // The skylight with its generated part (the copy buffer's 10700 keeps no roof items).
    const ObjectRecord* roof = FloorObject(2);
    ASSERT_NE(roof, nullptr);
    if (c.version < 10900) {
      EXPECT_EQ(roof->firstChild, nullptr);
      continue;
    }
    ASSERT_NE(roof->firstChild, nullptr);
    const auto* sky = static_cast<const RoofAttachmentData*>(roof->firstChild->kindData);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shape, 806);
    EXPECT_EQ(sky->planeSubtype, 4);
    ASSERT_NE(sky->definitionParts[1], nullptr);
    EXPECT_EQ(sky->definitionParts[1]->kind, 61);
  }
}

// Carcassa's roof item goes from the roof plane straight on to the two zero words; the engine's
// has the two flip bytes between.
TEST_F(CabinetStreamTest, RoofItemsCarryNoFlipBytes) {
  ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
  RoofAttachmentData* data = AddRoofItem(roof, ObjectKind::Skylight, 800);
  data->planeSubtype = 0x01020304;
  data->flipX = data->flipZ = 1;
  ObjectRecord* item = roof->firstChild;
  auto bytesOf = [&](const ProgramProfile& p) {
    ScopedProgramProfile profile(p);
    return CaptureBufferedWrite([&] {
      Stream.writeVersion = 11000;
      WriteRoofItemRecordForCabinet(item);
    });
  };
  const std::vector<uint8_t> cabinet = CaptureBufferedWrite([&] {
    Stream.writeVersion = 11000;
    WriteRoofItemRecordForCabinet(item);
  });
  std::vector<uint8_t> engine;
  {
    ScopedProgramProfile profile(Casarix());
    engine = CaptureBufferedWrite([&] {
      Stream.writeVersion = 11000;
      WriteRoofItemRecord(item);
    });
  }
  EXPECT_EQ(bytesOf(Carcassa()), cabinet) << "the entry runs under Carcassa's values whatever runs";
  ASSERT_EQ(engine.size(), cabinet.size() + 2);
  EXPECT_EQ(Be32(cabinet, 20), 0x01020304);
  EXPECT_EQ(Be32(cabinet, 24), 0) << "the zero words follow the roof plane";
  EXPECT_EQ(engine[24], 1);
  EXPECT_EQ(engine[25], 1);
  // Read back as written, the flips as Carcassa keeps them: not at all.
  RoofAttachmentData back{};
  ReadFromBytes(cabinet, [&] {
    Stream.readVersion = 11000;
    ReadRoofItemRecordForCabinet(&back, nullptr, floor());
    EXPECT_FALSE(Stream.overrun);
    EXPECT_EQ(StreamBytesLeft(), 0);
  });
  EXPECT_EQ(back.planeSubtype, 0x01020304);
  EXPECT_EQ(back.flipX, 0);
}

// Saved views: written for 10900, 11000 and 12000 (their tail for 12000 only), read for those
// and for 11100. Palettes: the block for 11000 and 12000 only, where the engine's has 11000 to 11200.
TEST_F(CabinetStreamTest, SavedViewsAndPalettesGoWithCarcassasVersions) {
  for (int i = 0; i < 2; ++i) {
    SavedView* v = CreateSavedView(&design()->savedViews, settings());
    ASSERT_NE(v, nullptr);
    std::snprintf(v->name, sizeof v->name, "View %d", i);
  }
  auto views = [&](int32_t version) {
    return CaptureBufferedWrite([&] {
      Stream.writeVersion = version;
      WriteSavedViewsSectionForCabinet();
    });
  };
  const size_t plain = views(11000).size();
  ASSERT_GT(plain, 4u);
  struct Row {
    int32_t version;
    size_t bytes;
  };
  for (const Row& r : {Row{10800, 0}, Row{10900, plain}, Row{11000, plain}, Row{11100, 0}, Row{11200, 0},
                       Row{12000, plain + 2 * 21}})
    EXPECT_EQ(views(r.version).size(), r.bytes) << r.version;
  // An 11100 section (as 11000 lays it out) is read.
  const std::vector<uint8_t> written = views(11000);
  FreeSavedViews(&design()->savedViews);
  ReadFromBytes(written, [&] {
    Stream.readVersion = 11100;
    EXPECT_TRUE(ReadSavedViewsSectionForCabinet());
    EXPECT_EQ(StreamBytesLeft(), 0);
  });
  EXPECT_EQ(CountSavedViews(design()->savedViews), 2);

  struct Palette {
    bool cabinet;
    int32_t version;
    bool written;
  };
  for (const Palette& p : {Palette{true, 10900, false}, Palette{true, 11000, true}, Palette{true, 11100, false},
                           Palette{true, 11200, false}, Palette{true, 12000, true}, Palette{false, 11100, true},
                           Palette{false, 11200, true}, Palette{false, 12000, false}}) {
    ScopedProgramProfile profile(p.cabinet ? Carcassa() : Casarix());
    const auto bytes = CaptureBufferedWrite([&] {
      Stream.writeVersion = p.version;
      if (p.cabinet)
        WritePaletteBlockForCabinet(p.version);
      else
        WritePaletteBlock(p.version);
    });
    EXPECT_EQ(!bytes.empty(), p.written) << p.cabinet << " " << p.version;
  }
}

// A floor whose points lie at two heights, from a file older than the newest version: the engine
// levels them to the first point's height, Carcassa keeps each as stored.
TEST_F(CabinetStreamTest, OlderFilesKeepWhatTheyStoredInCarcassa) {
  Make(ObjectKind::Floor, {{0, 0, 0}, {50, -12, 0}, {50, -24, 50}}, 1);
  ObjectRecord* group = Make(ObjectKind::Group, {}, 0);
  AppendChildObject(Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {5, 0, 5}}, 1, false), group);
  group->groupId = 103;
  for (bool cabinet : {true, false}) {
    SCOPED_TRACE(cabinet);
    ScopedProgramProfile profile(cabinet ? Carcassa() : Casarix());
    ObjectRecord* f = floor()->firstObject;
    f->firstPoint->next->position[1] = -12;
    f->firstPoint->next->next->position[1] = -24;
    floor()->firstObject->next->groupId = 103;
    ReadFloor(WriteFloor(11000), 11000, cabinet);
    ASSERT_EQ(CountOnFloor(), 2);
    const std::vector<XYZ> at = Positions(FloorObject(0));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_FLOAT_EQ(at[2].y, cabinet ? -24.0f : 0.0f);
    EXPECT_EQ(FloorObject(1)->groupId, cabinet ? 103 : 0);
  }
}

// A part read inside another object's body (a skylight's generated part) is mapped from its
// outline like every object Carcassa reads; the engine's reader keeps the stored mapping.
TEST_F(CabinetStreamTest, EveryObjectCarcassaReadsIsMappedFromItsOutline) {
  ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
  AddRoofItem(roof, ObjectKind::Skylight, 806);
  for (bool cabinet : {true, false}) {
    SCOPED_TRACE(cabinet);
    ScopedProgramProfile profile(cabinet ? Carcassa() : Casarix());
    ReadFloor(WriteFloor(11000), 11000, cabinet);
    ASSERT_NE(floor()->firstObject, nullptr);
    ASSERT_NE(floor()->firstObject->firstChild, nullptr);
    const auto* sky = static_cast<const RoofAttachmentData*>(floor()->firstObject->firstChild->kindData);
    ASSERT_NE(sky, nullptr);
    ObjectRecord* part = sky->definitionParts[1];
    ASSERT_NE(part, nullptr);
    float rect[8];
    std::memcpy(rect, part->mappingRects, sizeof rect);
    // The part runs from x 1 to 2 at z 1, flat: on the plan plane its u range is the x range.
    EXPECT_EQ(rect[1] == 1.0f && rect[3] == 2.0f, cabinet) << rect[1] << " " << rect[3];
    // Stored again unmapped for the next row.
    std::memset(part->mappingRects, 0, sizeof part->mappingRects);
  }
}

// The current settings block as Carcassa reads it turns the crosshairs off, as the readers of older
// blocks do; the engine's reader of the current block keeps them.
TEST_F(CabinetStreamTest, TheCurrentSettingsBlockReadTurnsTheCrosshairsOff) {
  settings()->crossHairsShown = 1;
  std::vector<uint8_t> block(kSettingsBlockBytes);
  EncodeSettingsBlock(settings(), std::span<uint8_t, kSettingsBlockBytes>(block.data(), kSettingsBlockBytes));
  for (bool cabinet : {true, false}) {
    DesignSettings* read = nullptr;
    ScopedProgramProfile profile(Casarix());
    ReadFromBytes(block, [&] { read = cabinet ? ReadSettingsBlock11200ForCabinet() : ReadSettingsBlock11200(); });
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->crossHairsShown, cabinet ? 0 : 1) << cabinet;
    FreeDesignSettings(read);
  }
}

// Carcassa's undo snapshot: a design file of version 11000 without the add-ons' data section
// (the engine's file of the same version carries the section, empty: its end tag alone).
TEST_F(CabinetStreamTest, TheUndoSnapshotIsOfVersion11000WithoutAddOnData) {
  Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {5, 0, 5}}, 1);
  casarix::TempFolder folder;
  std::string cabinet, engine;
  {
    ScopedProgramProfile profile(Carcassa());
    ASSERT_TRUE(WriteDesignSnapshot(folder.program("cabinet.dat").c_str()));
    cabinet = folder.read("cabinet.dat");
  }
  {
    ScopedProgramProfile profile(Casarix());
    ASSERT_TRUE(StoreDesignFileAtVersion(folder.program("engine.dat").c_str(), 11000));
    engine = folder.read("engine.dat");
  }
  ASSERT_GT(cabinet.size(), 6u);
  EXPECT_EQ(cabinet.substr(0, 6), std::string("\x00\x00\x2a\xf8\x00\x02", 6));
  EXPECT_EQ(engine.size(), cabinet.size() + 2);
  ScopedProgramProfile profile(Carcassa());
  EXPECT_TRUE(ReadDesignSnapshot(folder.program("cabinet.dat").c_str()));
  ASSERT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(FloorObject(0)->pointCount, 2);
}

// The engine's last test of a read object stays in Carcassa's reader: a point beyond +-1,000,000,
// or an object that is no group and has no points, is dropped and the records after it are read.
TEST_F(CabinetStreamTest, ObjectsOutOfTheDesignAreDroppedInCarcassasReaderToo) {
  Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {2.0e6f, 0, 5}}, 1);
  Make(ObjectKind::ClosedPolygon, {}, 1);
  Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {-1.5e6f, 0, 5}}, 1);
  Make(ObjectKind::OpenPolyline, {{1, 0, 1}, {2, 0, 2}}, 0);
  ScopedProgramProfile profile(Carcassa());
  ReadFloor(WriteFloor(11000), 11000, true);
  ASSERT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(FloorObject(0)->kind, ObjectKind::OpenPolyline);
}

// The object file's readers under Carcassa's names: each piece of the exported cabinet becomes a
// modeller part of eight points; a record read without the link joins no floor.
TEST_F(CabinetStreamTest, TheObjectFileReadersTakeTheExportedPieces) {
  std::ifstream in(CARCASSA_TESTDATA "/base_cabinet_24_pieces.QOB", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  std::vector<ObjectRecord*> read;
  ReadFromBytes(bytes, [&] {
    ASSERT_TRUE(ReadObjectFileHeader());
    ASSERT_TRUE(SkipObjectFileSettings());
    for (int16_t tag = NextInt16BE(); !Stream.overrun && tag != kTagLayersEnd; tag = NextInt16BE()) {
      if (tag == kTagLayer) {
        ASSERT_TRUE(SkipStreamBytes(256 + 1 + 1 + 4));
      } else {
        ASSERT_EQ(tag, kTagObject);
        read.push_back(ReadObjectFileRecordForCabinet(floor(), false));
      }
    }
    EXPECT_FALSE(Stream.overrun);
  });
  ASSERT_EQ(read.size(), 24u);
  for (ObjectRecord* o : read) {
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, ObjectKind::ModellerPart);
    EXPECT_EQ(o->pointCount, 8);
    FreeObject(o);
  }
  EXPECT_EQ(CountOnFloor(), 0) << "none joined the floor";
}

// Symbol files: the settings block skipped by Carcassa's table, 12000 among its versions; 11100
// and 11200, which the engine's table holds, are refused with the symbol file's message.
class CabinetSymbolFileTest : public ObjectTest {
 protected:
  // A symbol file of the version: its header, a settings block of `settings` bytes and the end tag.
  std::string Put(int32_t version, uint32_t settings) {
    BeBytes b;
    b.i32(version).i16(2).i32(static_cast<int32_t>(settings)).zeros(settings).i16(kTagLayersEnd);
    const std::string name = "symbol_" + std::to_string(version) + ".qtm";
    folder_.write(name.c_str(), b.str());
    return folder_.program(name.c_str());
  }
  ObjectRecord* Holder() {
    ObjectRecord* holder = Make(55, {}, 0, false);
    holder->kind = 55;
    return holder;
  }
  casarix::TempFolder folder_;
};

TEST_F(CabinetSymbolFileTest, EachVersionOfCarcassasTableLoadsAndNoOther) {
  ObjectRecord* holder = Holder();
  // The library's symbols, written at the suite's newest version, read as Carcassa's newest.
  casarix::ClearMessageBoxLog();
  BeginSymbolLoad();
  EXPECT_TRUE(ReadSymbolFileForCabinet(Put(11200, 3698).c_str(), holder));
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  for (int i = 0; i < kCabinetSymbolSettingsSizeCount; ++i) {
    const SettingsBlockVersion& v = kCabinetSymbolSettingsSizes[i];
    casarix::ClearMessageBoxLog();
    BeginSymbolLoad();
    EXPECT_TRUE(ReadSymbolFileForCabinet(Put(v.version, v.size).c_str(), holder)) << v.version;
    EXPECT_TRUE(casarix::MessageBoxLog().empty()) << v.version;
  }
  struct Refused {
    bool cabinet;
    int32_t version;
    uint32_t size;
  };
  for (const Refused& r : {Refused{true, 11100, 3662}, Refused{false, 12000, 3698}}) {
    SCOPED_TRACE(r.version);
    casarix::ScopedMessageBoxScript script({IDOK});
    casarix::ClearMessageBoxLog();
    BeginSymbolLoad();
    const std::string path = Put(r.version, r.size);
    ScopedProgramProfile profile(Casarix());
    EXPECT_FALSE(r.cabinet ? ReadSymbolFileForCabinet(path.c_str(), holder) : ReadSymbolFile(path.c_str(), holder));
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "File Error - Unrecognized Format");
  }
  // The engine's own table still takes its newest version.
  ScopedProgramProfile profile(Casarix());
  EXPECT_TRUE(ReadSymbolFile(Put(11200, 3698).c_str(), holder));
  FreeObject(holder);
}

// The kept fixtures: a 12000 symbol file with a part, which Carcassa reads as the engine reads an
// 11200 one; the same file as the suite's library writes it, stamped 11200, which Carcassa reads as
// its own 12000 (it once refused every symbol of the library with the damaged-file message at each
// start); and the same stamped 11100, which Carcassa refuses and leaves the holder as it was.
TEST_F(CabinetSymbolFileTest, TheKeptFixturesOfAVersionAndAFault) {
  casarix::ScopedMessageBoxScript script({IDOK});
  for (const char* kept : {CARCASSA_TESTDATA "/symbol_12000.qtm", CARCASSA_TESTDATA "/symbol_11200_library.qtm"}) {
    SCOPED_TRACE(kept);
    casarix::ClearMessageBoxLog();
    BeginSymbolLoad();
    ObjectRecord* holder = Holder();
    EXPECT_TRUE(ReadSymbolFileForCabinet(kept, holder));
    EXPECT_TRUE(casarix::MessageBoxLog().empty());
    ASSERT_NE(holder->firstChild, nullptr);
    EXPECT_EQ(holder->firstChild->next, nullptr) << "one part";
    EXPECT_EQ(holder->firstChild->pointCount, 4);
    FreeObject(holder);
  }
  ObjectRecord* holder = Holder();
  ASSERT_TRUE(ReadSymbolFileForCabinet(CARCASSA_TESTDATA "/symbol_12000.qtm", holder));
  const ObjectRecord* part = holder->firstChild;
  BeginSymbolLoad();
  EXPECT_FALSE(ReadSymbolFileForCabinet(CARCASSA_TESTDATA "/symbol_11100_refused.qtm", holder));
  EXPECT_EQ(holder->firstChild, part) << "the holder keeps its parts";
  std::ifstream in(CARCASSA_TESTDATA "/symbol_11100_refused.qtm", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().substr(0, 4), std::string("\x00\x00\x2b\x5c", 4)) << "the file as it was given";
  FreeObject(holder);
}

}  // namespace
