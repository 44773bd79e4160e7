#include "files/exchange_file.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/saved_views.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/addon_exchange.h"
#include "core/geometry/plan_zoom.h"
#include "files/testing/stream_capture.h"
#include "core/records/embedded_data.h"
#include "files/testing/exchange_reply.h"
#include "files/testing/fuzz_findings.h"
#include "files/text_font.h"
#include "files/toolpod_exchange.h"
#include "platform/base/errors.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using casarix::ScopedMessageBoxScript;
using casarix::TempFolder;

constexpr int32_t kVersions[] = {5000, 7500, 8000, 9000, 10000, 12000};

// The fixtures under testing/exchange/, written anew from the layout when CASARIX_WRITE_GOLDEN
// is set and otherwise checked against it.
std::string ExchangeFixture(const std::string& name, const LeBytes& built) {
  const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "testing" / "exchange";
  if (std::getenv("CASARIX_WRITE_GOLDEN")) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << built.str();
  }
  std::ifstream in(folder / name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, built.str()) << name;
  return bytes;
}


class ExchangeFileTest : public ObjectTest {
 protected:
  std::string Path(const char* name = "Data.QXF") const { return folder_.program(name); }
  std::string Bytes(const char* name = "Data.QXF") const { return folder_.read(name); }

  ObjectRecord* Polygon(float x, bool onFloor = true, int16_t kind = ObjectKind::ClosedPolygon) {
    return Make(kind, {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 0, 10}}, 1, onFloor);
  }
  ObjectRecord* Group(int32_t subtype, std::initializer_list<ObjectRecord*> children) {
    ObjectRecord* g = Make(ObjectKind::Group, {}, 0);
    g->subtype = subtype;
    for (ObjectRecord* c : children) {
      AppendChildObject(c, g);
      c->layer = floor();
    }
    return g;
  }
  static void AddPart(ObjectRecord*& list, ObjectRecord* part, ObjectRecord* owner) {
    part->parent = owner;
    part->next = list;
    list = part;
  }

  // One object of every kind and body form the file carries, on the working floor.
  void BuildEveryKind() {
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {200, 0, 0}, {200, 0, 150}});
    wall->kindValues[0] = 96;
    wall->kindValues[1] = 8;
    wall->name = strdup("North wall");
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next)
      for (void*& side : p->sides) side = std::calloc(1, sizeof(WallSideRecord));
    auto* side = static_cast<WallSideRecord*>(wall->firstPoint->sides[0]);
    side->materials[0] = 1234;
    side->valuePairs[0] = {100, 100};
    side->lowerCode = kTrimCodeLibraryProfile;
    side->profiles[0] = Polygon(500, false);
    Opening(Attach(wall, ObjectKind::Door, 0, 40))->style = 0;
    Opening(Attach(wall, ObjectKind::Window, 0, 120))->style = 0;
    ObjectRecord* custom = Attach(wall, ObjectKind::Window, 1, 60);
    Opening(custom)->style = 626;
    AddPart(Opening(custom)->partLists[0], Polygon(600, false, 61), custom);
    ObjectRecord* customDoor = Attach(wall, ObjectKind::Door, 1, 100);
    Opening(customDoor)->style = 512;
    Opening(customDoor)->sides[0].hasAttachment = 1;
    Opening(customDoor)->sides[0].attachment = Polygon(700, false);

    ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 300}, {100, 0, 300}, {100, 0, 400}}, 1);
    Attach(deck, ObjectKind::Steps, 0, 20);

    ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}, {200, 0, 0}, {200, 0, 150}}, 1);
    for (auto [kind, shape] : {std::pair{ObjectKind::Skylight, 800}, {ObjectKind::Dormer, 0}, {ObjectKind::Skylight, 806}}) {
      ObjectRecord* item = Polygon(50, false, kind);
      auto* d = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
      d->kind = kind;
      d->shape = static_cast<int16_t>(shape);
      d->width = 20;
      d->material = 40;
      if (shape == 806) AddPart(d->definitionParts[0], Polygon(60, false, 61), item);
      item->kindData = d;
      AppendChildObject(item, roof);
      item->layer = floor();
    }

    ObjectRecord* inner = Group(7, {Polygon(40, false)});
    UnlinkObject(inner);
    Group(5, {Polygon(20, false), Polygon(30, false), inner});

    ObjectRecord* cabinet = Group(kSubtypeCabinetGroup, {Polygon(80, false, ObjectKind::Slab)});
    auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
    std::memset(record->bytes, 0x11, sizeof record->bytes);
    cabinet->kindData = record;
    cabinet->elevation = 3;
    Group(kSubtypeCabinetGroup, {Polygon(90, false)});  // a cabinet whose record was lost

    ObjectRecord* mesh = Group(kSubtypeMeshGroup, {});
    auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
    header->name = strdup("chair");
    AppendMeshPart(header, CreateMeshPart(3));
    mesh->kindData = header;
    Group(191, {Polygon(110, false)});
    Group(170, {Polygon(120, false)});
    Group(9, {Polygon(130, false)})->material1 = ObjectKind::CustomCeiling;

    Polygon(140, true, ObjectKind::FloorCutout)->subtype = 51;
    ObjectRecord* plant = Polygon(150, true, ObjectKind::Plant);
    plant->subtype = kSubtypeLibraryPlant;
    plant->kindData = strdup("rose.png");
    ObjectRecord* panel = Polygon(160, true, ObjectKind::ImagePanel);
    panel->buffer = strdup("view.png");
    panel->bufferSize = 9;

    ObjectRecord* label = Polygon(170, true, ObjectKind::Text);
    label->kindData = strdup("Kitchen");
    label->buffer = std::calloc(1, sizeof(TextFontRecord));
    label->bufferSize = sizeof(TextFontRecord);
    std::strcpy(static_cast<TextFontRecord*>(label->buffer)->faceName, "Serif");
    Polygon(175, true, ObjectKind::TextBlock)->kindData = strdup("Notes");
    Polygon(180, true, ObjectKind::TextEditor)->extraText = strdup("Pantry");

    // A palette whose entry 3 stands for material 777.
    PaletteRecord* palette = CreateDefaultPalette();
    palette->selected = 1;
    PaletteEntry* entry = FindEntryInPalette(palette, 3);
    entry->kind = kSwatchMaterial;
    entry->material = 777;
    entry->colour[0] = 10;
    Polygon(190)->material1 = PaletteReference(3);

    SavedView* view = CreateSavedView(&design()->savedViews, settings());
    SetSavedViewName(view, "Porch");
    auto* data = static_cast<uint8_t*>(std::malloc(3));
    std::memcpy(data, "abc", 3);
    StoreEmbeddedData(design(), data, 3, kExportToolId);
  }

  // Kinds, subtypes, names, point counts, the forms of the bodies and the nesting, for comparisons.
  static void Describe(const ObjectRecord* o, std::ostringstream& out) {
    out << o->kind << "/" << o->subtype << "(" << o->pointCount << ")";
    if (o->name) out << "'" << o->name << "'";
    if (IsOpeningKind(o->kind) && o->kindData) {
      const auto* d = static_cast<const OpeningData*>(o->kindData);
      int parts = 0;
      for (ObjectRecord* list : d->partLists) parts += CountObjectList(list);
      out << "{style " << d->style << " parts " << parts << (d->sides[0].attachment ? " linked" : "") << "}";
    }
    if ((o->kind == ObjectKind::Skylight || o->kind == ObjectKind::Dormer) && o->kindData) {
      const auto* d = static_cast<const RoofAttachmentData*>(o->kindData);
      out << "{shape " << d->shape << " parts " << CountObjectList(d->definitionParts[0]) << "}";
    }
    if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup) out << (o->kindData ? "{record}" : "{none}");
    if (o->firstChild) {
      out << "[";
      for (const ObjectRecord* c = o->firstChild; c; c = c->next) Describe(c, out);
      out << "]";
    }
    out << ";";
  }
  // The working floor of the active design (the one read into, where a test reads a design).
  static LayerRecord* Working() { return ActiveDesign->workingFloor; }
  static std::string FloorText() {
    std::ostringstream out;
    for (const ObjectRecord* o = Working()->firstObject; o; o = o->next) Describe(o, out);
    return out.str();
  }
  static ObjectRecord* Find(int16_t kind, int32_t subtype = -1) {
    for (ObjectRecord* o = Working()->firstObject; o; o = o->next)
      if (o->kind == kind && (subtype < 0 || o->subtype == subtype)) return o;
    return nullptr;
  }

  // The design as the design file stores it, to show that writing an exchange file changed nothing.
  std::string DesignBytes() {
    static int n = 0;
    const std::string name = "design" + std::to_string(++n) + ".qro";
    EXPECT_TRUE(StoreDesignFile(Path(name.c_str()).c_str()));
    return Bytes(name.c_str());
  }

  ScopedProgramFolder program_;
  TempFolder folder_;
};

// FileVersion 13000 and 6000 both give 12000; every version is its own.
TEST_F(ExchangeFileTest, TheWriteVersionIsTheToolsVersionOr12000) {
  const std::pair<int32_t, int32_t> cases[] = {{13000, 12000}, {6000, 12000}, {0, 12000}, {4999, 12000},
                                               {5000, 5000},   {7500, 7500},  {8000, 8000}, {9000, 9000},
                                               {10000, 10000}, {12000, 12000}};
  for (auto [asked, written] : cases) {
    ASSERT_TRUE(WriteExchangeFile(Path().c_str(), 117, 0, asked));
    EXPECT_EQ(ReadExchangeFileHead(Bytes()).version, written) << asked;
  }
}

// Every kind written at every version and read back as a whole design: what each version carries
// survives, what its gate refuses is left out, and the design written is left exactly as it was.
TEST_F(ExchangeFileTest, EveryKindRoundTripsAtEveryVersion) {
  BuildEveryKind();
  const std::string before = DesignBytes();
  const std::string original = FloorText();
  struct Expect {
    const char* what;
    int32_t from;  // the first version that brings it back
    std::function<bool(const ExchangeFileTest&)> present;
  };
  const Expect expectations[] = {
      {"the plant of the library", 7500, [](auto& t) { return t.Find(ObjectKind::Plant) != nullptr; }},
      {"the floor cutout", 10000, [](auto& t) { return t.Find(ObjectKind::FloorCutout) != nullptr; }},
      {"group 170", 10000, [](auto& t) { return t.Find(ObjectKind::Group, 170) != nullptr; }},
      {"group 191", 12000, [](auto& t) { return t.Find(ObjectKind::Group, 191) != nullptr; }},
      {"the imported mesh", 12000,
       [](auto& t) { ObjectRecord* g = t.Find(ObjectKind::Group, kSubtypeMeshGroup); return g && GetMesh(g); }},
      {"the ceiling group", 12000, [](auto& t) { return t.Find(ObjectKind::Group, 9) != nullptr; }},
      {"object names", 8000,
       [](auto& t) { const ObjectRecord* w = t.Find(ObjectKind::Wall); return w->name && std::string(w->name) == "North wall"; }},
      {"the custom window with its parts", 8000,
       [](auto& t) { return t.FloorText().find("17/0(2){style 626 parts 1}") != std::string::npos; }},
      {"the custom door's linked side object", 8000,
       [](auto& t) { return t.FloorText().find("{style 512 parts 0 linked}") != std::string::npos; }},
      {"the wall point's linked profile", 8000,
       [](auto& t) { return static_cast<WallSideRecord*>(t.Find(ObjectKind::Wall)->firstPoint->sides[0])->profiles[0] != nullptr; }},
      {"the wall point's finishes", 9000,
       [](auto& t) { return static_cast<WallSideRecord*>(t.Find(ObjectKind::Wall)->firstPoint->sides[0])->materials[0] == 1234; }},
      {"skylights and dormers", 9000,
       [](auto& t) { return t.FloorText().find("{shape 806 parts 1}") != std::string::npos; }},
      {"the saved view", 10000,
       [](auto&) { return ActiveDesign->savedViews && std::string(ActiveDesign->savedViews->name) == "Porch"; }},
      {"the palettes", 10000, [](auto&) { return FindPaletteEntry(3) && FindPaletteEntry(3)->material == 777; }},
  };
  for (int32_t version : kVersions) {
    SCOPED_TRACE(version);
    ASSERT_TRUE(WriteExchangeFile(Path().c_str(), kExportToolId, 0, version));
    EXPECT_EQ(DesignBytes(), before);
    EXPECT_EQ(FloorText(), original);
    ScopedActiveDesign opened;
    {
      ScopedMessageBoxScript boxes;
      ASSERT_TRUE(ReadExchangeDesign(Path().c_str(), kExportToolId));
    }
    for (const Expect& e : expectations) EXPECT_EQ(e.present(*this), version >= e.from) << e.what;
    // What every version carries.
    const std::string text = FloorText();
    EXPECT_NE(text.find("17/0(2){style 0 parts 0}"), std::string::npos) << text;
    EXPECT_NE(text.find("53/0(2)"), std::string::npos) << "the deck's step";
    EXPECT_NE(text.find("1000/5(0)[8/0(3);8/0(3);1000/7(0)[8/0(3);];]"), std::string::npos)
        << "a nested group comes back inside its group, with its own member: " << text;
    EXPECT_NE(text.find("1000/136(0){record}[136/0(3);]"), std::string::npos) << text;
    EXPECT_NE(text.find("1000/136(0){none}[8/0(3);]"), std::string::npos) << "a cabinet without its record";
    const ObjectRecord* label = Find(ObjectKind::Text);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(static_cast<const char*>(label->kindData), "Kitchen");
    ASSERT_EQ(label->bufferSize, static_cast<int32_t>(sizeof(TextFontRecord)));
    EXPECT_STREQ(static_cast<const TextFontRecord*>(label->buffer)->faceName, "Serif");
    EXPECT_EQ(Find(ObjectKind::TextBlock)->buffer, nullptr) << "a text without a font of its own";
    bool pantry = false;
    for (ObjectRecord* o = Working()->firstObject; o; o = o->next)
      pantry = pantry || (o->kind == ObjectKind::TextBlock && o->kindData && std::string(static_cast<char*>(o->kindData)) == "Pantry");
    EXPECT_TRUE(pantry) << "a text box comes as a text block with its text";
    ObjectRecord* wall = Find(ObjectKind::Wall);
    EXPECT_EQ(wall->kindValues[0], 96);
    EXPECT_EQ(CountObjectList(wall->firstChild), version >= 8000 ? 4 : 2);
    const OpeningData* door = Opening(wall->firstChild);
    EXPECT_EQ(door->hostPointA, wall->firstPoint);
    EXPECT_EQ(door->centreFromA, 40);
    // Below 8000 the id is written as held, at 8000 and 9000 resolved, from 10000 kept as held.
    EXPECT_EQ(Find(ObjectKind::ClosedPolygon)->material1, version == 8000 || version == 9000 ? 777 : PaletteReference(3));
    ASSERT_NE(ActiveDesign->embeddedData, nullptr) << "the private block";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ActiveDesign->embeddedData->data), 3), "abc");
  }
}

// The file's tail: the tool's block, for tool 102 that of 101 after it, nothing without a block.
TEST_F(ExchangeFileTest, PrivateBlocksEndTheFile) {
  auto block = [this](int32_t tool, const char* text) {
    auto* data = static_cast<uint8_t*>(std::malloc(std::strlen(text)));
    std::memcpy(data, text, std::strlen(text));
    StoreEmbeddedData(design(), data, static_cast<int32_t>(std::strlen(text)), tool);
  };
  block(102, "one");
  block(101, "two!");
  const std::string end = LeBytes().i16(500).str();
  const std::string tail102 = LeBytes().i16(600).i32(3).raw("one").i16(601).i16(600).i32(4).raw("two!").i16(601).str();
  ASSERT_TRUE(WriteExchangeFile(Path().c_str(), 102, 0, 12000));
  EXPECT_EQ(Bytes().substr(Bytes().size() - tail102.size()), tail102);
  EXPECT_EQ(Bytes().substr(Bytes().size() - tail102.size() - 2, 2), end);
  ASSERT_TRUE(WriteExchangeFile(Path().c_str(), 117, 0, 12000));
  EXPECT_EQ(Bytes().substr(Bytes().size() - 2), end);
}

// For the recentring tool only the selected objects go, each header with its extra value at 8000;
// the 3DS form holds the floors alone.
TEST_F(ExchangeFileTest, RecentringToolGetsTheSelectionAndThe3dsFormTheFloors) {
  ObjectRecord* chosen = Polygon(0);
  Polygon(50);
  SelectPlanObject(chosen, 0, false);
  ExchangeRecentringFlag = true;
  ASSERT_TRUE(WriteExchangeFile(Path().c_str(), kRecentringToolId, 0, 8000));
  {
    ScopedActiveDesign opened;
    ScopedMessageBoxScript boxes;
    ASSERT_TRUE(ReadExchangeDesign(Path().c_str(), kRecentringToolId));
    EXPECT_EQ(CountObjectList(Working()->firstObject), 1);
  }
  ExchangeRecentringFlag = false;
  ASSERT_TRUE(Write3dsExchangeFile(Path("model.QXF").c_str()));
  const std::string bytes = Bytes("model.QXF");
  EXPECT_EQ(bytes.substr(0, 6), LeBytes().i32(8000).i16(200).str());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), LeBytes().i16(500).str());
}

// The head an add-on reads: the connection, the version, the folders and the settings record;
// the unit formats go to lptsupp.ini beside them.
TEST_F(ExchangeFileTest, HeaderAndUnitFormatsAreWhatATooReads) {
  ConnectionNumber = 0xFFFFFF00u;
  settings()->angleFormat = 2;
  settings()->metricFormat = 5;
  ASSERT_TRUE(WriteExchangeFile(Path().c_str(), 117, 0, 9000));
  const ExchangeFileHead head = ReadExchangeFileHead(Bytes());
  ASSERT_TRUE(head.ok);
  EXPECT_EQ(head.connection, 0xFFFFFF00u);
  EXPECT_EQ(head.programFolder, casarix::GetProgramFolder());
  EXPECT_EQ(head.textureFolder, casarix::GetProgramFolder() + "\\TEXTURES");
  EXPECT_EQ(head.firstTag, 100);
  const std::string ini = casarix::GetProgramFolder() + "\\lptsupp.ini";
  EXPECT_EQ(GetPrivateProfileInt("LPTSupport", "AngleFormat", -1, ini.c_str()), 2);
  EXPECT_EQ(GetPrivateProfileInt("LPTSupport", "MetricFormat", -1, ini.c_str()), 5);
  ConnectionNumber = 0;
}

// The settings record at each version: its length grows by the groups of 8000, 9000 and 12000, a
// font height is written positive, and reading it back restores the fields.
TEST_F(ExchangeFileTest, SettingsRecordByVersion) {
  settings()->dimensionFont.height = -13;
  std::strcpy(settings()->dimensionFont.faceName, "Sans");
  std::strcpy(settings()->topographyFile, "C:\\lot.qtp");
  SetSettingsValueAt<float>(settings(), 2940, 42.0f);
  SetSettingsValueAt<int16_t>(settings(), 3650, 7);
  size_t previous = 0;
  float defaultFence = 0;
  {
    ScopedActiveDesign blank;
    defaultFence = SettingsValueAt<float>(blank.settings(), 2940);
  }
  for (int32_t version : kVersions) {
    SCOPED_TRACE(version);
    ResetStreamState();
    Stream.writeVersion = version;
    BeginBufferedWrite();
    WriteExchangeSettingsRecord();
    const std::string bytes(reinterpret_cast<char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos));
    ReleaseFileBuffer();
    ResetStreamState();
    EXPECT_GE(bytes.size(), previous);
    previous = bytes.size();
    int32_t height = 0;
    // Tag, two bytes, four floats, pen style, line width, four floats, seven int16, 27 int16,
    // six int16: the font's height follows.
    std::memcpy(&height, bytes.data() + 2 + 2 + 16 + 2 + 4 + 16 + 2 + 6 + 54 + 12, 4);
    EXPECT_EQ(height, 13);
    ScopedActiveDesign other;
    ResetStreamState();
    Stream.buffer = reinterpret_cast<uint8_t*>(std::malloc(bytes.size()));
    std::memcpy(Stream.buffer, bytes.data(), bytes.size());
    Stream.buffered = true;
    Stream.bufferSize = static_cast<int32_t>(bytes.size());
    Stream.readVersion = version;
    ASSERT_TRUE(ReadExchangeSettingsRecord());
    EXPECT_EQ(Stream.bufferPos, Stream.bufferSize) << "the reader reads exactly what was written";
    ReleaseFileBuffer();
    ResetStreamState();
    const DesignSettings* read = other.settings();
    EXPECT_EQ(read->dimensionFont.height, -13);
    EXPECT_STREQ(read->dimensionFont.faceName, "Sans");
    EXPECT_STREQ(read->topographyFile, version >= 8000 ? "C:\\lot.qtp" : "");
    EXPECT_EQ(SettingsValueAt<float>(read, 2940), version >= 9000 ? 42.0f : defaultFence);
    EXPECT_EQ(SettingsValueAt<int16_t>(read, 3650), version >= 12000 ? 7 : 0);
  }
}

// Regression: a zoom of 0, below 0, NaN or infinity in a tool's settings record was taken (the
// clamp limited only the largest zoom), and the plan could then not be drawn or zoomed. The
// fixture is a settings record of a new design at 12000 whose zoom is NaN; the others are it with
// the zoom's four bytes changed. Each comes in within the range the zoom dialog allows (a value
// that is no number is read as 0, as every float of the record is).
TEST_F(ExchangeFileTest, AZoomOutsideTheDialogsRangeIsKeptWithinIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::string record;
  {
    ScopedActiveDesign blank;
    blank.settings()->planZoom = nan;
    ResetStreamState();
    Stream.writeVersion = 12000;
    record = [] {
      BeginBufferedWrite();
      WriteExchangeSettingsRecord();
      std::string bytes(reinterpret_cast<char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos));
      ReleaseFileBuffer();
      ResetStreamState();
      return bytes;
    }();
  }
  record = ExchangeFixture("settings_zoom_nan.bin", LeBytes().raw(record));
  const std::string nanBytes = LeBytes().f32(nan).str();
  const size_t zoomAt = record.find(nanBytes);
  ASSERT_NE(zoomAt, std::string::npos);
  ASSERT_EQ(record.find(nanBytes, zoomAt + 1), std::string::npos) << "the zoom is the record's only NaN";
  enum Expect { kLeast, kMost, kAsRead };
  const struct {
    float zoom;
    Expect expect;
  } cases[] = {{nan, kLeast}, {0.0f, kLeast}, {-2.0f, kLeast}, {std::numeric_limits<float>::infinity(), kLeast},
               {1e30f, kMost}, {0.5f, kAsRead}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    std::string bytes = record;
    bytes.replace(zoomAt, 4, LeBytes().f32(c.zoom).str());
    ScopedActiveDesign other;
    ReadFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), [] {
      Stream.readVersion = 12000;
      EXPECT_TRUE(ReadExchangeSettingsRecord());
    });
    const DesignSettings* s = other.settings();
    const float expected = c.expect == kLeast ? MinViewZoomOf(s) : c.expect == kMost ? MaxViewZoomOf(s) : c.zoom;
    EXPECT_EQ(s->planZoom, expected);
    EXPECT_GT(MinViewZoomOf(s), 0.0f);
  }
}

// A file that cannot be put down is reported, and no part of it is left.
TEST_F(ExchangeFileTest, AWriteThatFailsLeavesNoFile) {
  ScopedMessageBoxScript boxes;
  boxes.expect(kToolpodFileErrorText, IDOK);
  EXPECT_FALSE(WriteExchangeFile(folder_.program("missing\\Data.QXF").c_str(), 117, 0, 12000));
  EXPECT_FALSE(folder_.exists("missing/Data.QXF"));
  EXPECT_TRUE(SavePendingFlag);
  SavePendingFlag = false;
}

// ===================================================================== replies
class ExchangeReplyTest : public ExchangeFileTest {
 protected:
  bool Merge(const LeBytes& reply) {
    folder_.write("reply.QXF", reply.str());
    return ReadExchangeFile(Path("reply.QXF").c_str());
  }
  static LeBytes Reply(int32_t sender, int32_t version, const std::vector<ReplyObject>& objects,
                       const std::string& before = std::string(), const std::string& after = LeBytes().i16(500).str()) {
    LeBytes b = ReplyHeader(sender, version);
    b.raw(before);
    for (const ReplyObject& o : objects) AppendReplyObject(b, version, o, sender == kRecentringToolId);
    b.raw(after);
    return b;
  }
  LayerRecord* SecondFloor() const { return design()->firstFloor->next; }
};

// The same object sent back at every version lands on the working floor, selected, with its id.
TEST_F(ExchangeReplyTest, AReplyObjectMergesAtEveryVersion) {
  for (int32_t version : kVersions) {
    SCOPED_TRACE(version);
    ReplyObject o;
    o.id = 500;
    o.name = "From the tool";
    o.firstPointId = 900;
    ASSERT_TRUE(Merge(Reply(117, version, {o})));
    ObjectRecord* read = floor()->firstObject;
    while (read && read->next) read = read->next;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kind, ObjectKind::ClosedPolygon);
    EXPECT_EQ(read->pointCount, 3);
    EXPECT_EQ(Xs(read), (std::vector<float>{0, 40, 40}));
    EXPECT_TRUE(IsObjectSelected(read));
    if (version >= 8000) EXPECT_STREQ(read->name, "From the tool");
    EXPECT_GT(settings()->nextObjectId, read->objectId);
    FreeObject(read);
  }
}

// The records of a reply: floors by name, replacement, brackets and the group id of the sender.
TEST_F(ExchangeReplyTest, RecordsOfAReply) {
  const int32_t oldId = Polygon(0)->objectId;
  ReplyObject replacement;
  replacement.id = static_cast<uint32_t>(oldId);
  // 309: the object of that id goes, its replacement takes its floor (and keeps its id).
  ASSERT_TRUE(Merge(Reply(117, 12000, {replacement}, LeBytes().i16(309).i32(oldId).str())));
  ASSERT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(floor()->firstObject->objectId, oldId);
  EXPECT_NE(floor()->firstObject, nullptr);
  // 308: to the floor of that name.
  ASSERT_TRUE(Merge(Reply(117, 12000, {ReplyObject{}}, LeBytes().i16(308).text(SecondFloor()->name).str())));
  EXPECT_EQ(CountObjectList(SecondFloor()->firstObject), 1);
  // 309 with an id no object has: the object goes to the working floor.
  ASSERT_TRUE(Merge(Reply(117, 12000, {ReplyObject{}}, LeBytes().i16(309).i32(4242).str())));
  EXPECT_EQ(CountOnFloor(), 2);
}

// A group bracket: stamped with the sender's id unless the sender is 103 or 133; an empty bracket
// frees its group, an empty cabinet bracket keeps its group.
TEST_F(ExchangeReplyTest, GroupBracketsAndStamping) {
  ReplyObject group;
  group.kind = ObjectKind::Group;
  group.subtype = 5;
  group.points.clear();
  struct Case {
    int32_t sender;
    int32_t groupId;
  };
  for (Case c : {Case{117, 117}, Case{103, 0}, Case{kRecentringToolId, 0}}) {
    SCOPED_TRACE(c.sender);
    LeBytes after;
    after.i16(302);
    AppendReplyObject(after, 12000, ReplyObject{}, c.sender == kRecentringToolId);
    after.i16(303).i16(500);
    ASSERT_TRUE(Merge(Reply(c.sender, 12000, {group}, "", after.str())));
    ObjectRecord* g = floor()->firstObject;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind, ObjectKind::Group);
    EXPECT_EQ(g->groupId, c.groupId);
    EXPECT_EQ(CountObjectList(g->firstChild), 1);
    EXPECT_EQ(g->firstChild->parent, g);
    FreeObject(g);
  }
  ASSERT_TRUE(Merge(Reply(117, 12000, {group}, "", LeBytes().i16(302).i16(303).i16(500).str())));
  EXPECT_EQ(CountOnFloor(), 0) << "an empty group is freed";
  LeBytes cabinet;
  cabinet.i16(306).i32(158).zeros(158).i16(307).i16(500);
  ASSERT_TRUE(Merge(Reply(117, 12000, {group}, "", cabinet.str())));
  ASSERT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(floor()->firstObject->subtype, kSubtypeCabinetGroup);
  EXPECT_NE(floor()->firstObject->kindData, nullptr);
}

// Ids: a reply object whose id another object has gets a fresh one, as do its points; the counters
// end above every id in use, and an empty reply raises them too.
TEST_F(ExchangeReplyTest, IdsStayUnique) {
  ObjectRecord* mine = Polygon(0);
  ReplyObject clash;
  clash.id = static_cast<uint32_t>(mine->objectId);
  clash.firstPointId = static_cast<uint32_t>(mine->firstPoint->pointId);
  ASSERT_TRUE(Merge(Reply(117, 12000, {clash})));
  ObjectRecord* read = mine->next;
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read->objectId, mine->objectId);
  EXPECT_NE(read->firstPoint->pointId, mine->firstPoint->pointId);
  ReplyObject high;
  high.id = 9000;
  high.firstPointId = 7000;
  settings()->nextObjectId = 50000;  // an id below the counter that no object has is kept
  ASSERT_TRUE(Merge(Reply(117, 12000, {high})));
  settings()->nextObjectId = 2;
  settings()->nextPointId = 2;
  ASSERT_TRUE(Merge(ReplyHeader(117, 12000).i16(500)));
  int32_t largest = 0;
  for (ObjectRecord* o = floor()->firstObject; o; o = o->next) largest = std::max(largest, o->objectId);
  EXPECT_EQ(settings()->nextObjectId, largest + 1);
}

// An empty reply keeps the design's block for the tool; a reply's block replaces it.
TEST_F(ExchangeReplyTest, PrivateBlocksOfAReply) {
  auto* data = static_cast<uint8_t*>(std::malloc(3));
  std::memcpy(data, "old", 3);
  StoreEmbeddedData(design(), data, 3, 117);
  ASSERT_TRUE(Merge(ReplyHeader(117, 12000).i16(500)));
  ASSERT_NE(design()->embeddedData, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(design()->embeddedData->data), 3), "old");
  ASSERT_TRUE(Merge(ReplyHeader(117, 12000).i16(500).i16(600).i32(4).raw("new!").i16(601)));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(design()->embeddedData->data), 4), "new!");
}

// A replaced object whose replacement cannot be built stays in the design; a second 309 before
// the first one's object puts the first back.
TEST_F(ExchangeReplyTest, AReplacedObjectIsFreedOnlyOnceItsReplacementIsBuilt) {
  ObjectRecord* a = Polygon(0);
  ObjectRecord* b = Polygon(20);
  const int32_t idA = a->objectId, idB = b->objectId;
  ReplyObject pointless;
  pointless.points.clear();  // an object without points is dropped
  ASSERT_TRUE(Merge(Reply(117, 12000, {pointless}, LeBytes().i16(309).i32(idA).str())));
  EXPECT_EQ(CountOnFloor(), 2);
  ASSERT_TRUE(Merge(Reply(117, 12000, {ReplyObject{}}, LeBytes().i16(309).i32(idA).i16(309).i32(idB).str())));
  EXPECT_EQ(CountOnFloor(), 2) << "a took back, b replaced";
  bool hasA = false;
  for (ObjectRecord* o = floor()->firstObject; o; o = o->next) hasA |= o->objectId == idA;
  EXPECT_TRUE(hasA);
}

// Objects an add-on's user deleted were put back: the reply names them by a run of 309 and 310
// records that ends the objects, and they are gone from the design; a run that anything else
// follows (an object, a floor) puts its objects back.
TEST_F(ExchangeReplyTest, ARunOfReplacementsThatEndsTheObjectsRemovesThem) {
  struct Case {
    const char* name;
    std::string records;  // after the header, {a, b, c} standing for the three ids
    std::vector<int> left;  // the ones that stay
  };
  ObjectRecord* a = Polygon(0);
  ObjectRecord* b = Polygon(20);
  ObjectRecord* c = Polygon(40);
  const int32_t ids[] = {a->objectId, b->objectId, c->objectId};
  const auto tag = [&](int16_t t, int i) { return LeBytes().i16(t).i32(ids[i]).str(); };
  const std::string end = LeBytes().i16(500).str();
  const Case cases[] = {
      {"two deleted", tag(309, 0) + tag(309, 2) + end, {1}},
      {"every one, either tag", tag(310, 0) + tag(309, 1) + tag(310, 2) + end, {}},
      {"an unknown id in the run", tag(309, 1) + LeBytes().i16(309).i32(99999).str() + end, {0, 2}},
      {"a floor after the run", tag(309, 0) + tag(309, 1) + LeBytes().i16(308).text("First Floor").str() + end,
       {0, 1, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts from the three objects.
    for (int i = 0; i < 3; ++i) {
      bool here = false;
      for (ObjectRecord* o = floor()->firstObject; o; o = o->next) here |= o->objectId == ids[i];
      if (!here) {
        ObjectRecord* o = Polygon(20 * i);
        o->objectId = ids[i];
      }
    }
    ASSERT_EQ(CountOnFloor(), 3);
    ASSERT_TRUE(Merge(ReplyHeader(117, 12000).raw(k.records)));
    std::vector<int> left;
    for (int i = 0; i < 3; ++i)
      for (ObjectRecord* o = floor()->firstObject; o; o = o->next)
        if (o->objectId == ids[i]) left.push_back(i);
    EXPECT_EQ(left, k.left);
    EXPECT_EQ(CountOnFloor(), int(k.left.size()));
  }
  // A run that an object follows replaces the last of the run and puts the others back.
  ASSERT_TRUE(Merge(Reply(117, 12000, {ReplyObject{}}, tag(309, 0) + tag(309, 1))));
  EXPECT_EQ(CountOnFloor(), 3);
  bool hasA = false, hasB = false;
  for (ObjectRecord* o = floor()->firstObject; o; o = o->next) {
    hasA |= o->objectId == ids[0];
    hasB |= o != b && o->objectId == ids[1] && o->kind == ObjectKind::ClosedPolygon && o->firstPoint &&
            o->firstPoint->position[0] == 20.0f;
  }
  EXPECT_TRUE(hasA);
  EXPECT_FALSE(hasB) << "b was replaced";
}

// An add-on's reply with its floors: each floor by name with its objects in the add-on's writer
// form (cabinet pieces as cabinet parts, no version gate but the image plants of 5000), the object
// it replaces after them, 500 and its block; the main program's reader takes it back.
TEST_F(ExchangeReplyTest, AnAddOnReplyCarriesItsFloorsInItsWriterForm) {
  CabinetRecord record{};
  record.bytes[0] = 7;
  // The record's two filler bytes travel as they came (they were written as 0, so a cabinet
  // handed back was not the record it was).
  record.bytes[69] = 0x5A;
  record.bytes[103] = 0xA5;
  ObjectRecord* piece = Polygon(0, false, ObjectKind::Floor);
  ObjectRecord* cabinet = Group(kSubtypeCabinetGroup, {piece});
  cabinet->kindData = std::malloc(sizeof record);
  std::memcpy(cabinet->kindData, &record, sizeof record);
  ObjectRecord* cutout = Polygon(50, true, ObjectKind::FloorCutout);
  cutout->subtype = 51;  // the main program sends these from 10000 on
  AddOnExchangeOptions options;
  options.senderId = 131;
  options.replyWithFloors = true;
  static int32_t replaced = 0;
  replaced = 4242;
  options.replacedObjectId = [] { return replaced; };
  options.writerForm.resolvePalettes = false;
  options.writerForm.versionGates = false;
  options.writerForm.cabinetPiecesAsParts = true;
  LastAddOnExchangeHeader = {};
  LastAddOnExchangeHeader.version = 9000;
  ASSERT_TRUE(WriteAddOnExchangeReply(Path("reply.QXF").c_str(), options));
  const std::string reply = folder_.read("reply.QXF");
  EXPECT_EQ(reply.substr(0, 10), LeBytes().i32(131).i32(9000).i16(2).str());
  EXPECT_EQ(reply.substr(10, 2 + 4 + 11), LeBytes().i16(308).text("First Floor").str());
  EXPECT_NE(reply.find(LeBytes().i16(310).i32(4242).i16(500).str()), std::string::npos);
  EXPECT_EQ(piece->kind, ObjectKind::Slab) << "the piece went as a cabinet part";
  const size_t cabinetAt = reply.find(LeBytes().i16(306).i32(158).str());
  ASSERT_NE(cabinetAt, std::string::npos);
  EXPECT_EQ(reply.substr(cabinetAt + 6, 158), std::string(reinterpret_cast<const char*>(record.bytes), 158))
      << "the record byte for byte, its elevation (0) as it was";
  // Into a fresh design of the main program: the cabinet with its part, and the cut-out.
  ScopedActiveDesign hub;
  ASSERT_TRUE(ReadExchangeFile(Path("reply.QXF").c_str()));
  int groups = 0, cutouts = 0;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    if (o->kind == ObjectKind::Group) {
      ++groups;
      ASSERT_NE(o->firstChild, nullptr);
      EXPECT_EQ(o->firstChild->kind, ObjectKind::Slab);
      ASSERT_NE(o->kindData, nullptr);
      EXPECT_EQ(static_cast<CabinetRecord*>(o->kindData)->bytes[0], 7);
      EXPECT_EQ(static_cast<CabinetRecord*>(o->kindData)->bytes[69], 0x5A);
      EXPECT_EQ(static_cast<CabinetRecord*>(o->kindData)->bytes[103], 0xA5);
    }
    cutouts += o->kind == ObjectKind::FloorCutout;
  }
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(cutouts, 1);
}

// A replacement named after its objects (the cabinet designer sends its floors first, then the
// object they replace): the objects are in, the replaced object goes.
TEST_F(ExchangeReplyTest, AReplacementNamedAfterItsObjectsTakesTheOldOneOut) {
  ObjectRecord* old = Polygon(0);
  const int32_t oldId = old->objectId;
  ReplyObject back;
  back.points = {{100, 0, 0}, {140, 0, 0}, {140, 0, 40}};
  const std::string floors = LeBytes().i16(308).text("First Floor").str();
  ASSERT_TRUE(Merge(Reply(131, 12000, {back}, floors, LeBytes().i16(310).i32(oldId).i16(500).str())));
  EXPECT_EQ(CountOnFloor(), 1);
  for (ObjectRecord* o = floor()->firstObject; o; o = o->next) EXPECT_NE(o->objectId, oldId);
  EXPECT_EQ(Xs(floor()->firstObject), (std::vector<float>{100, 140, 140}));
}

// A cabinet record of another length than 158 is passed over whole: the group comes without one.
TEST_F(ExchangeReplyTest, ACabinetRecordOfAnotherLengthIsPassedOver) {
  ReplyObject group;
  group.kind = ObjectKind::Group;
  group.points.clear();
  LeBytes b = ReplyHeader(131, 12000);
  AppendReplyObject(b, 12000, group);
  b.i16(306).i32(200).zeros(200);
  AppendReplyObject(b, 12000, ReplyObject{});
  b.i16(307).i16(500);
  ASSERT_TRUE(Merge(b));
  ObjectRecord* read = floor()->firstObject;
  while (read && read->kind != ObjectKind::Group) read = read->next;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->kindData, nullptr);
  EXPECT_NE(read->firstChild, nullptr) << "the bracket's object is its child";
}

// Regression: a group inside a group came back empty, its member moved into the outer group, and
// the empty group stayed in the design. The brackets nest: each group's members come back inside
// it. The older writers' form (a nested group's members after it in the outer bracket) gives the
// members to the outer group and drops the group left without any, as it drops a group record
// that no bracket follows.
TEST_F(ExchangeReplyTest, NestedGroupsComeBackNestedAndNoGroupIsLeftEmpty) {
  ReplyObject outer;
  outer.kind = ObjectKind::Group;
  outer.subtype = 5;
  outer.points.clear();
  ReplyObject inner = outer;
  inner.subtype = 7;
  const ReplyObject part;
  // The records: a group of subtype 5 or 7, a part (0), or a bracket tag.
  enum Record : int32_t { kPart = 0, kOuter = 5, kInner = 7, kOpen = 302, kClose = 303 };
  auto reply = [&](std::initializer_list<Record> records) {
    LeBytes b = ReplyHeader(117, 12000);
    for (Record r : records) {
      if (r == kOpen || r == kClose)
        b.i16(r);
      else
        AppendReplyObject(b, 12000, r == kOuter ? outer : r == kInner ? inner : part);
    }
    b.i16(500);
    return b;
  };
  const struct {
    const char* fixture;
    LeBytes bytes;
    const char* floor;
  } cases[] = {
      {"nested_groups_reply.QXF", reply({kOuter, kOpen, kPart, kInner, kOpen, kPart, kClose, kClose}),
       "1000/5(0)[8/0(3);1000/7(0)[8/0(3);];];"},
      // The inner group's member after it in the outer bracket, and then a group no bracket follows.
      {"nested_group_members_after_it_reply.QXF", reply({kOuter, kOpen, kInner, kPart, kClose, kInner}),
       "1000/5(0)[8/0(3);];"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string bytes = ExchangeFixture(c.fixture, c.bytes);
    folder_.write("reply.QXF", bytes);
    ASSERT_TRUE(ReadExchangeFile(Path("reply.QXF").c_str()));
    EXPECT_EQ(FloorText(), c.floor);
    while (floor()->firstObject) FreeObject(floor()->firstObject);
  }
}

// Replies below 10000 carry resolved materials: where the new value is still what the old
// reference stood for, the reference comes back.
TEST_F(ExchangeReplyTest, PaletteLinksComeBackBelow10000) {
  PaletteRecord* palette = CreateDefaultPalette();
  palette->selected = 1;
  PaletteEntry* entry = FindEntryInPalette(palette, 3);
  entry->kind = kSwatchMaterial;
  entry->material = 777;
  for (int32_t version : {9000, 10000}) {
    ObjectRecord* old = Polygon(0);
    old->material1 = PaletteReference(3);
    ReplyObject back;
    back.id = static_cast<uint32_t>(old->objectId);
    back.material1 = 777;
    ASSERT_TRUE(Merge(Reply(117, version, {back}, LeBytes().i16(309).i32(old->objectId).str())));
    ASSERT_EQ(CountOnFloor(), 1);
    EXPECT_EQ(floor()->firstObject->material1, version < 10000 ? PaletteReference(3) : 777) << version;
    FreeObject(floor()->firstObject);
  }
}

// The extra value of version 8000 is sent by the recentring tool only.
TEST_F(ExchangeReplyTest, TheExtraValueOf8000BelongsToTool133) {
  ReplyObject o;
  o.name = "x";
  LeBytes withExtra = ReplyHeader(kRecentringToolId, 8000);
  AppendReplyObject(withExtra, 8000, o, true);
  withExtra.i16(500);
  ASSERT_TRUE(Merge(withExtra));
  EXPECT_TRUE(ExchangePlaceNewObjects);
  EXPECT_EQ(CountOnFloor(), 1);
  LeBytes fromAnother = ReplyHeader(117, 8000);
  AppendReplyObject(fromAnother, 8000, o, true);
  fromAnother.i16(500);
  ScopedMessageBoxScript boxes;
  boxes.expect(kReplyDamagedText, IDOK);
  EXPECT_FALSE(Merge(fromAnother));
  EXPECT_FALSE(ExchangePlaceNewObjects);
}

// Damaged and hostile replies: refused with the message, once, and no crash, wherever they are cut.
TEST_F(ExchangeReplyTest, DamagedRepliesAreRefused) {
  ReplyObject wall;
  wall.kind = ObjectKind::Wall;
  wall.body = LeBytes().i32(0).str();
  ReplyObject named;
  named.name = "name";
  const LeBytes good = Reply(117, 12000, {wall, named}, "", LeBytes().i16(500).i16(600).i32(2).raw("ok").i16(601).str());
  const std::string huge = LeBytes().i32(0x7FFFFFF0).str();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"unknown version", ReplyHeader(117, 11000).i16(500).str()},
      {"unknown tag", ReplyHeader(117, 12000).i16(305).i16(500).str()},
      {"no end", ReplyHeader(117, 12000).str()},
      {"empty", ""},
      {"floor name beyond the file", ReplyHeader(117, 12000).i16(308).raw(huge).str()},
      {"private block beyond the file", ReplyHeader(117, 12000).i16(500).i16(600).raw(huge).str()},
  };
  LeBytes negative = ReplyHeader(117, 12000);
  AppendReplyObject(negative, 12000, named);
  std::string n = negative.str();
  // The point count sits right before the three points of 143 bytes each: make it -1.
  const size_t count = n.size() - 3 * 143 - 4;
  const int32_t minusOne = -1;
  std::memcpy(n.data() + count, &minusOne, 4);
  cases.push_back({"negative point count", n + LeBytes().i16(500).str()});
  // Cut anywhere before the end of the objects (a reply may end right after its 500).
  const size_t objectsEnd = good.size() - 14;
  for (size_t cut = 10; cut < objectsEnd; cut += 7) cases.push_back({"cut", good.str().substr(0, cut)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedMessageBoxScript boxes;
    boxes.expect(kReplyDamagedText, IDOK);
    folder_.write("reply.QXF", c.bytes);
    EXPECT_FALSE(ReadExchangeFile(Path("reply.QXF").c_str()));
    for (ObjectRecord* o = floor()->firstObject; o;) {
      ObjectRecord* next = o->next;
      FreeObject(o);
      o = next;
    }
  }
  ScopedMessageBoxScript none;
  EXPECT_FALSE(ReadExchangeFile(Path("absent.QXF").c_str())) << "a file that is not there is no reply";
  EXPECT_TRUE(Merge(good));
}

// A full file that is damaged leaves the open design as it was.
TEST_F(ExchangeFileTest, ADamagedDesignFileLeavesTheDesign) {
  BuildEveryKind();
  ASSERT_TRUE(WriteExchangeFile(Path().c_str(), kExportToolId, 0, 12000));
  const std::string whole = Bytes();
  ScopedActiveDesign other;
  AppendObjectToLayer(Polygon(5, false), Working());
  const std::string before = FloorText();
  // Anywhere before the private block at the end.
  for (size_t cut = 30; cut < whole.size() - 20; cut += whole.size() / 23) {
    SCOPED_TRACE(cut);
    folder_.write("cut.QXF", whole.substr(0, cut));
    ScopedMessageBoxScript boxes;
    boxes.expect(kExchangeDesignDamagedText, IDOK);
    EXPECT_FALSE(ReadExchangeDesign(Path("cut.QXF").c_str(), kExportToolId));
    EXPECT_EQ(FloorText(), before);
  }
}

// Inputs that once failed a reader (files/testing/fuzz-findings/exchange_*) are read as a reply and
// as a whole design; a settings font height of the least int32 is kept within what a font can be.
TEST_F(ExchangeFileTest, InputsThatOnceFailedAreRead) {
  for (const char* name : {"exchange_font_height_beyond_int"}) {
    SCOPED_TRACE(name);
    folder_.write("finding.QXF", FuzzFinding(name));
    ScopedMessageBoxScript boxes;
    boxes.allowLeftovers();
    ReadExchangeFile(Path("finding.QXF").c_str());
    ScopedActiveDesign other;
    if (ReadExchangeDesign(Path("finding.QXF").c_str(), kExportToolId)) {
      EXPECT_LE(std::abs(ActiveSettings()->dimensionFont.height), 1 << 16);
      EXPECT_LE(std::abs(DefaultTextFont.height), 1 << 16);
    }
  }
}

}  // namespace

namespace {

// Regression: an add-on's reply that could not be written was always blamed on the disk's room
// ("This could be caused by unavailable hard disk space."), also for a folder the user may not
// write or one that is not there. The message says what stopped the write, names the file as the
// system writes it and ends with what the add-on does with its work; the old file stays.
TEST_F(ExchangeReplyTest, AReplyThatCannotBeWrittenSaysWhatStoppedIt) {
  std::filesystem::create_directories(folder_.disk("Folder/Data.QXF"));  // a folder in the file's place
  AddOnExchangeOptions options;
  options.senderId = 113;
  options.keptWorkAdvice = [] { return "The work stays open."; };
  LastAddOnExchangeHeader = {};
  LastAddOnExchangeHeader.version = 12000;
  const struct {
    const char* what;
    std::string path;
    const char* said;
  } cases[] = {
      {"a folder in the file's place", Path("Folder\\Data.QXF"), "may not be written"},
      {"a folder that is not there", Path("Gone\\Data.QXF"), "cannot be found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedMessageBoxScript boxes;
    boxes.expect("Plug-In Exchange file", IDOK);
    EXPECT_FALSE(WriteAddOnExchangeReply(c.path.c_str(), options));
    EXPECT_TRUE(AddOnReplyWriteFailed);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string text = boxes.shown()[0].text;  // shown() hands back a copy
    EXPECT_EQ(boxes.shown()[0].caption, "Plug-In File Error");
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    EXPECT_EQ(text.find("disk"), std::string::npos) << text;
    EXPECT_NE(text.find("\"" + casarix::ResolvePath(c.path) + "\""), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - std::strlen("The work stays open.")), "The work stays open.");
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_.disk("Folder/Data.QXF")));
  // A full disk is told as the lack of room it is.
  const std::string full = PlugInFileErrorText(ERROR_DISK_FULL, "/home/ann/Data.QXF", nullptr);
  EXPECT_NE(full.find("not enough room on the disk"), std::string::npos) << full;
  EXPECT_NE(full.find("\"/home/ann/Data.QXF\""), std::string::npos) << full;
}

}  // namespace
