#include "core/program/command_ids.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/exchange_file.h"
#include "files/topography_file.h"
#include "core/program/program_profile.h"
#include "core/records/embedded_data.h"
#include "files/object_records.h"
#include "files/undo_ring.h"
#include "files/testing/be_bytes.h"
#include "files/testing/fuzz_findings.h"
#include "files/testing/round_trip.h"

#include "core/program/builder_steps.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/geometry/mesh.h"
#include "core/records/saved_views.h"
#include "core/records/settings_block.h"
#include "core/testing/object_fixture.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using casarix::ScopedMessageBoxScript;
using casarix::TempFolder;

class DesignFileTest : public ObjectTest {
 public:
  using ObjectTest::Attach;
  using ObjectTest::Make;
  using ObjectTest::MakeWall;

 protected:
  std::string Path(const char* name = "house.qro") const { return folder_.program(name); }
  std::string Bytes(const char* name = "house.qro") const { return folder_.read(name); }
  void Put(const std::vector<uint8_t>& bytes, const char* name = "house.qro") const {
    folder_.write(name, std::string(bytes.begin(), bytes.end()));
  }
  bool Save(const char* name = "house.qro") { return WriteDesignFile(Path(name).c_str()); }
  bool Open(const char* name = "house.qro") { return ReadDesignFile(Path(name).c_str()); }

  // Kind, ids, points and nesting of every object of the first floor, for comparisons.
  static void Describe(const ObjectRecord* o, std::ostringstream& out) {
    out << o->kind << "#" << o->objectId << "/" << o->subtype << "(" << o->pointCount;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      out << " " << p->pointId << "@" << p->position[0] << "," << p->position[2];
    out << ")";
    if (o->name) out << "'" << o->name << "'";
    if (o->firstChild) {
      out << "[";
      for (const ObjectRecord* c = o->firstChild; c; c = c->next) Describe(c, out);
      out << "]";
    }
    out << ";";
  }
  std::string FloorText() const {
    std::ostringstream out;
    for (const ObjectRecord* o = floor()->firstObject; o; o = o->next) Describe(o, out);
    return out.str();
  }

  TempFolder folder_;
};

TEST_F(DesignFileTest, SavedWallIsByteExact) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {120, 0, 0}});
  wall->objectId = 7;
  int32_t ids[2] = {31, 32};
  int i = 0;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) p->pointId = ids[i++];
  ASSERT_TRUE(Save());

  BeBytes expected;
  expected.i32(11200).i16(2);
  std::vector<uint8_t> settingsBlock(kSettingsBlockBytes);
  EncodeSettingsBlock(settings(), std::span<uint8_t, kSettingsBlockBytes>(settingsBlock.data(), kSettingsBlockBytes));
  expected.append(settingsBlock);
  for (LayerRecord* layer = design()->firstFloor; layer; layer = layer->next) {
    expected.i16(100).raw(layer->name, 256).u8(layer->shown).u8(layer->active).f32(layer->floorHeight);
    if (layer != floor()) continue;
    // The wall: header, two points, no attachments.
    expected.i16(200).i16(12).u8(0).u8(1).colour(-1, -1, -1).i16(0).i16(0).i16(0).colour(-1, -1, -1);
    expected.f32(1.0f).i16(6).i16(0).i16(1).i32(2).u8(1).i16(0).i32(0).zeros(32).i16(2).f32(wall->age);
    expected.i32(0).i32(0).i32(0).colour(wall->colour2.red, wall->colour2.green, wall->colour2.blue)
        .colour(wall->colour3.red, wall->colour3.green, wall->colour3.blue);
    expected.f32(wall->elevation).u8(0).i32(0).colour(wall->colour4.red, wall->colour4.green, wall->colour4.blue);
    expected.i32(0).colour(wall->colour5.red, wall->colour5.green, wall->colour5.blue);
    for (int k = 0; k < 10; ++k) expected.i16(100);
    expected.i32(wall->planCategories);
    for (int k = 0; k < 5; ++k) expected.f32(wall->kindValues[k]);
    expected.i32(0).i32(0).i32(0).i32(7).u8(0).f32(0).i32(-1);
    expected.i32(2);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
      expected.i16(p->kind).u8(p->selected).u8(p->selectable).u8(p->mark);
      expected.f32(0).f32(0).f32(0).f32(p->position[0]).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0);
      expected.i32(0).i32(0).f32(0).f32(0).f32(p->rowFactors[0]).f32(p->rowFactors[1]);
      expected.raw(&p->colourA, 6).raw(&p->colourB, 6);
      expected.f32(p->elevation).i32(p->value).i16(p->shortValues[0]).i16(p->shortValues[1]).i32(p->flags);
      expected.i32(0).f32(0).f32(0).i32(0).f32(0).f32(0).f32(0);
      expected.i16(p->valuePairs[0].first).i16(p->valuePairs[0].second);
      expected.i16(p->valuePairs[1].first).i16(p->valuePairs[1].second);
      expected.i32(p->pointId);
    }
    expected.i32(0);  // no attachments
  }
  expected.i16(400).i16(602).i32(0).i32(0).i32(623);
  std::string written = Bytes();
  ASSERT_EQ(written.size(), expected.str().size());
  EXPECT_EQ(written, expected.str());
  EXPECT_EQ(written.substr(0, 10 + 3698).size(), 3708u);
}

// Builds one object tree per case; the round trip must give the same description.
struct KindCase {
  const char* name;
  std::function<void(DesignFileTest&)> build;
  std::function<void(const ObjectRecord*)> check;
};

TEST_F(DesignFileTest, EveryKindSurvivesSaveAndOpen) {
  const KindCase cases[] = {
      {"wall with door, window and link blocks",
       [](DesignFileTest& t) {
         ObjectRecord* w = t.MakeWall({{0, 0, 0}, {200, 0, 0}, {200, 0, 200}});
         ObjectRecord* door = t.Attach(w, ObjectKind::Door, 1, 50);
         Opening(door)->style = 512;
         Opening(door)->sides[0].hasAttachment = 1;
         Opening(door)->sides[0].attachment = t.Make(ObjectKind::ClosedPolygon, {{1, 0, 1}, {2, 0, 2}}, 1, false);
         t.Attach(w, ObjectKind::Window, 0, 20);
         auto* side = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
         side->lowerCode = kLinkMarker;
         side->profiles[0] = t.Make(ObjectKind::OpenPolyline, {{5, 0, 5}, {6, 0, 6}}, 0, false);
         SetWallFinish(side, 2, {2213, {90, 80}, {1, 2, 3}});
         w->firstPoint->sides[0] = side;
       },
       [](const ObjectRecord* w) {
         const ObjectRecord* door = w->firstChild;
         ASSERT_NE(door, nullptr);
         EXPECT_EQ(Opening(door)->hostPointA, w->firstPoint->next);
         EXPECT_EQ(Opening(door)->centreFromA, 50);
         ASSERT_NE(Opening(door)->sides[0].attachment, nullptr);
         EXPECT_EQ(Opening(door)->sides[0].attachment->kind, ObjectKind::ClosedPolygon);
         auto* side = static_cast<WallSideRecord*>(w->firstPoint->sides[0]);
         ASSERT_NE(side, nullptr);
         ASSERT_NE(side->profiles[0], nullptr);
         EXPECT_EQ(side->profiles[0]->kind, ObjectKind::OpenPolyline);
         WallFinish f = GetWallFinish(side, 2);
         EXPECT_EQ(f.material, 2213);
         EXPECT_EQ(f.values[1], 80);
         EXPECT_EQ(f.colour[2], 3);
         EXPECT_NE(w->firstPoint->next->sides[1], nullptr) << "every wall point gets two blocks";
       }},
      {"deck with steps",
       [](DesignFileTest& t) {
         ObjectRecord* d = t.Make(ObjectKind::Deck, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
         t.Attach(d, ObjectKind::Steps, 0, 30);
       },
       [](const ObjectRecord* d) { ASSERT_NE(d->firstChild, nullptr); EXPECT_EQ(d->firstChild->kind, ObjectKind::Steps); }},
      {"roof with skylight and dormer",
       [](DesignFileTest& t) {
         ObjectRecord* r = t.Make(ObjectKind::Roof, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
         for (int16_t kind : {ObjectKind::Skylight, ObjectKind::Dormer}) {
           ObjectRecord* item = t.Make(kind, {{10, 0, 10}, {20, 0, 20}}, 1, false);
           auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
           data->kind = kind;
           data->shape = kind == ObjectKind::Skylight ? 806 : 1;
           data->width = 33;
           data->secondMaterial = 7;
           data->secondTextureWidth = 48;
           data->secondTextureHeight = 24;
           if (kind == ObjectKind::Skylight)
             data->definitionParts[1] = t.Make(61, {{1, 0, 1}, {2, 0, 1}}, 0, false);
           item->kindData = data;
           AppendChildObject(item, r);
         }
       },
       [](const ObjectRecord* r) {
         ASSERT_NE(r->firstChild, nullptr);
         auto* data = static_cast<RoofAttachmentData*>(r->firstChild->kindData);
         EXPECT_EQ(data->width, 33);
         EXPECT_EQ(data->secondMaterial, 7);
         EXPECT_EQ(data->secondTextureWidth, 48);
         EXPECT_EQ(data->secondTextureHeight, 24);
         ASSERT_NE(data->definitionParts[1], nullptr);
         EXPECT_EQ(data->definitionParts[1]->kind, 61);
       }},
      {"texts",
       [](DesignFileTest& t) {
         ObjectRecord* text = t.Make(ObjectKind::Text, {{0, 0, 0}, {40, 0, 10}}, 1);
         text->kindData = strdup("Kitchen");
         t.Make(ObjectKind::TextBlock, {{0, 0, 0}, {40, 0, 10}}, 1);
         ObjectRecord* box = t.Make(ObjectKind::TextEditor, {{0, 0, 0}, {40, 0, 10}}, 1);
         box->extraText = strdup("Pantry");  // the text a text box keeps of its edit window
         box->alignment = 2;                 // centred
         t.Make(ObjectKind::TextEditor, {{0, 0, 0}, {40, 0, 10}}, 1);
       },
       [](const ObjectRecord* text) {
         EXPECT_STREQ(static_cast<const char*>(text->kindData), "Kitchen");
         ASSERT_NE(text->next, nullptr);
         EXPECT_STREQ(static_cast<const char*>(text->next->kindData), "(empty)");
         const ObjectRecord* box = text->next->next;
         ASSERT_NE(box, nullptr);
         EXPECT_EQ(box->kind, ObjectKind::TextBlock) << "an edit text comes back as a text block";
         EXPECT_STREQ(static_cast<const char*>(box->kindData), "Pantry") << "with its text";
         EXPECT_EQ(box->alignment, 1) << "centred, as a text block says it";
         ASSERT_NE(box->next, nullptr);
         EXPECT_STREQ(static_cast<const char*>(box->next->kindData), "(empty)") << "a box without text";
       }},
      {"image panel and custom plant",
       [](DesignFileTest& t) {
         ObjectRecord* panel = t.Make(ObjectKind::ImagePanel, {{0, 0, 0}, {10, 0, 0}}, 0);
         panel->buffer = strdup("view.bmp");
         panel->bufferSize = 9;
         ObjectRecord* plant = t.Make(ObjectKind::Plant, {{5, 0, 5}}, 0);
         plant->subtype = kSubtypeLibraryPlant;
         plant->kindData = strdup("D:\\Elsewhere\\..\\..\\Windows\\rose.bmp");
       },
       [](const ObjectRecord* panel) {
         EXPECT_STREQ(static_cast<const char*>(panel->buffer), "view.bmp");
         const ObjectRecord* plant = panel->next;
         ASSERT_NE(plant, nullptr);
         std::string expected = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\rose.bmp";
         EXPECT_EQ(static_cast<const char*>(plant->kindData), expected) << "only the file name is kept";
       }},
      {"nested groups, a 102 group and a cabinet",
       [](DesignFileTest& t) {
         ObjectRecord* outer = t.Make(ObjectKind::Group, {}, 0);
         ObjectRecord* inner = t.Make(ObjectKind::Group, {}, 0, false);
         AppendChildObject(inner, outer);
         AppendChildObject(t.Make(ObjectKind::ClosedPolygon, {{1, 0, 1}, {2, 0, 2}}, 1, false), inner);
         AppendChildObject(t.Make(ObjectKind::OpenPolyline, {{3, 0, 3}, {4, 0, 4}}, 0, false), outer);
         ObjectRecord* lines = t.Make(ObjectKind::Group, {}, 0);
         ObjectRecord* line = t.Make(102, {{0, 0, 0}, {9, 0, 0}}, 0, false);
         line->subtype = 102;  // line objects are stored with their kind as subtype
         AppendChildObject(line, lines);
         ObjectRecord* cabinet = t.Make(ObjectKind::Group, {}, 0);
         cabinet->subtype = kSubtypeCabinetGroup;
         auto* record = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
         record->bytes[3] = 0x77;
         cabinet->kindData = record;
         cabinet->elevation = 36.0f;
         AppendChildObject(t.Make(ObjectKind::Slab, {{0, 0, 0}, {9, 0, 0}, {9, 0, 9}}, 1, false), cabinet);
       },
       [](const ObjectRecord* outer) {
         ASSERT_NE(outer->firstChild, nullptr);
         EXPECT_EQ(outer->firstChild->kind, ObjectKind::Group);
         ASSERT_NE(outer->firstChild->firstChild, nullptr) << "the inner group keeps its child";
         const ObjectRecord* lines = outer->next;
         ASSERT_NE(lines, nullptr);
         ASSERT_NE(lines->firstChild, nullptr);
         EXPECT_EQ(lines->firstChild->kind, 102);
         const ObjectRecord* cabinet = lines->next;
         ASSERT_NE(cabinet, nullptr);
         ASSERT_NE(cabinet->kindData, nullptr);
         EXPECT_EQ(static_cast<CabinetRecord*>(cabinet->kindData)->bytes[3], 0x77);
         EXPECT_EQ(cabinet->elevation, 36.0f);
       }},
      {"mesh group",
       [](DesignFileTest& t) {
         ObjectRecord* g = t.Make(ObjectKind::Group, {}, 0);
         g->subtype = kSubtypeMeshGroup;
         auto* mesh = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
         mesh->name = strdup("chair");
         MeshPart* part = CreateMeshPart(3);
         part->positions[4] = 2.5f;
         part->normals[8] = -1.0f;
         AppendMeshPart(mesh, part);
         g->kindData = mesh;
         AppendChildObject(t.Make(ObjectKind::ModellerPart, {{0, 0, 0}, {1, 0, 0}}, 0, false), g);
       },
       [](const ObjectRecord* g) {
         const MeshHeader* mesh = GetMesh(g);
         ASSERT_NE(mesh, nullptr);
         EXPECT_STREQ(mesh->name, "chair");
         ASSERT_NE(mesh->firstPart, nullptr);
         EXPECT_EQ(mesh->firstPart->vertexCount, 3);
         EXPECT_EQ(mesh->firstPart->positions[4], 2.5f);
         EXPECT_EQ(mesh->firstPart->normals[8], -1.0f);
       }},
      {"plain kinds",
       [](DesignFileTest& t) {
         for (int16_t kind : {ObjectKind::Floor, ObjectKind::Pathway, ObjectKind::Fence, ObjectKind::Staircase,
                              ObjectKind::Railing, ObjectKind::Excavation, ObjectKind::CustomCeiling, int16_t{105}}) {
           ObjectRecord* o = t.Make(kind, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}}, 1);
           o->name = strdup("named");
           if (kind == 105) o->subtype = kind;
         }
       },
       [](const ObjectRecord* o) { EXPECT_STREQ(o->name, "named"); }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    while (floor()->firstObject) FreeObject(floor()->firstObject);
    c.build(*this);
    // Edit texts come back as text blocks.
    std::string before = FloorText();
    for (size_t at; (at = before.find("200#")) != std::string::npos;) before.replace(at, 4, "145#");
    ASSERT_TRUE(Save());
    ScopedMessageBoxScript boxes;
    ASSERT_TRUE(Open());
    EXPECT_EQ(FloorText(), before);
    ASSERT_NE(floor()->firstObject, nullptr);
    c.check(floor()->firstObject);
    // What was read is what its save reads back, field by field (an edit text read as a text block
    // once lacked the size a text block is read with, and an empty one the font its save stores).
    const std::vector<std::string> read = DesignFieldLines(design());
    ASSERT_TRUE(Save("again.qro"));
    ASSERT_TRUE(Open("again.qro"));
    EXPECT_EQ(FirstDesignDifference(read, DesignFieldLines(design())), "");
  }
}

TEST_F(DesignFileTest, APierIsReadBackAsTheSquareOfItsDiameter) {
  // A file whose pier outline no longer matches its diameter: the reader writes the square of
  // the diameter around the outline's centre, so that drawing never has to.
  ObjectRecord* pier = Make(ObjectKind::FoundationPier, {{0, 0, 0}, {30, 0, 0}, {30, 0, 80}, {0, 0, 80}}, 1);
  pier->kindValues[0] = 12;  // 24 plan points across at the default scale
  ASSERT_TRUE(Save());
  ScopedMessageBoxScript boxes;
  ASSERT_TRUE(Open());
  const ObjectRecord* read = floor()->firstObject;
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->kind, ObjectKind::FoundationPier);
  const float want[4][2] = {{3, 28}, {27, 28}, {27, 52}, {3, 52}};
  int i = 0;
  for (const OutlinePoint* p = read->firstPoint; p && i < 4; p = p->next, ++i) {
    EXPECT_FLOAT_EQ(p->position[0], want[i][0]) << i;
    EXPECT_FLOAT_EQ(p->position[2], want[i][1]) << i;
  }
  EXPECT_EQ(i, 4);
  EXPECT_FLOAT_EQ(read->box[2], 28.0f);
  EXPECT_FLOAT_EQ(read->box[5], 52.0f);
}

TEST_F(DesignFileTest, DesignPartsBesidesObjectsSurvive) {
  std::strcpy(LayerAtPosition(1)->name, "Upstairs");
  LayerAtPosition(1)->floorHeight = 108.0f;
  StoreEmbeddedData(design(), static_cast<uint8_t*>(calloc(1, 5)), 5, 77);
  StoreEmbeddedData(design(), nullptr, 0, 78);
  SavedView* view = CreateSavedView(&design()->savedViews, settings());
  std::strcpy(view->name, "Porch");
  view->aerialDistance = 1234.0f;
  settings()->modified = 1;
  ASSERT_TRUE(Save());
  EXPECT_EQ(settings()->modified, 0);
  EXPECT_FALSE(SavePendingFlag);
  FreeSavedViews(&design()->savedViews);
  FreeEmbeddedDataList(design());
  ScopedMessageBoxScript boxes;
  ASSERT_TRUE(Open());
  EXPECT_STREQ(LayerAtPosition(1)->name, "Upstairs");
  EXPECT_EQ(LayerAtPosition(1)->floorHeight, 108.0f);
  ASSERT_NE(design()->savedViews, nullptr);
  EXPECT_STREQ(design()->savedViews->name, "Porch");
  EXPECT_EQ(design()->savedViews->aerialDistance, 1234.0f);
  ASSERT_NE(design()->embeddedData, nullptr);
  EXPECT_EQ(design()->embeddedData->length, 5);
  ASSERT_NE(design()->embeddedData->next, nullptr);
  EXPECT_EQ(design()->embeddedData->next->data, nullptr);
}

// ----- older versions, built from their layouts -----

struct OlderObject {
  int16_t kind = ObjectKind::Wall;
  int32_t subtype = 0;
  float x0 = 0;  // first point's x
  int32_t id = 4242;
  uint8_t closed = 0;
  int32_t lastPointFlags = 0;
  int32_t material1 = 1500;
  int32_t material2 = 0;  // stored plainly before 10500
  RGB16 fill = {0, 0, 0};
  ValuePair fifthPair = {100, 100};
  const OlderObject* door = nullptr;  // walls: one door attached
};

// The object header and outline points of a record of version v, without its tag.
void OlderHeaderAndPoints(BeBytes& b, int32_t v, const OlderObject& object) {
  const RGB16& f = object.fill;
  b.i16(object.kind).u8(object.closed).u8(1).colour(0, 0, 0).i16(0).i16(0).i16(0).colour(f.red, f.green, f.blue);
  b.f32(6.0f).i16(6).i16(0).i16(1).i32(2).u8(1).i16(0).i32(object.material1).zeros(32).i16(2).f32(3.0f);
  if (v >= 10300) {
    b.i32(object.subtype).i32(object.material2).i32(0).colour(0, 0, 0).colour(0, 0, 0);
    if (v >= 10400) {
      b.f32(0).u8(0).i32(0).colour(0, 0, 0);
      if (v >= 10450) {
        b.i32(0).colour(0, 0, 0);
        for (int k = 0; k < 4; ++k) b.i16(100).i16(100);
        b.i16(object.fifthPair.first).i16(object.fifthPair.second);
      }
      b.i32(2);
      for (int k = 0; k < 5; ++k) b.f32(96.0f);
    } else {
      for (int k = 0; k < 4; ++k) b.f32(96.0f);
    }
    b.i32(0).i32(0);
  }
  if (v >= 10800) b.text("old wall");
  if (v >= 10500) b.i32(object.id);
  if (v >= 11200) b.u8(0).f32(0).i32(-1);
  b.i32(2);
  for (int k = 0; k < 2; ++k) {
    b.i16(0).u8(0).u8(1).u8(0);
    for (int c = 0; c < 12; ++c) b.f32(c == 3 ? (k ? 100.0f : object.x0) : c == 4 ? 5.0f * k : 0.0f);
    b.i32(0).i32(0).f32(0).f32(0).f32(0).f32(0).colour(-1, -1, -1).colour(-1, -1, -1);
    if (v >= 10400) b.f32(0).i32(0).i16(0).i16(0);
    if (v >= 10300) b.i32(k == 1 ? object.lastPointFlags : 0).i32(0).f32(0).f32(0);
    if (v >= 10350) {
      b.i32(0).f32(0);
      if (v >= 10400) b.f32(0);
    }
    if (v >= 10400) b.f32(0);
    if (v >= 10450) b.i16(100).i16(100).i16(100).i16(100);
    if (v >= 10500) b.i32(object.id * 10 + k);
  }
}

std::vector<uint8_t> OlderRecord(int32_t v, const OlderObject& object = {}) {
  BeBytes b;
  b.i16(200);
  OlderHeaderAndPoints(b, v, object);
  int16_t kind = object.kind;
  bool counted = kind == ObjectKind::Wall || (kind == ObjectKind::Deck && (v == 10351 || v >= 10400)) ||
                 ((kind == ObjectKind::Roof || kind == ObjectKind::FreehandRoof) && v >= 10900);
  if (!counted) return b.bytes();
  if (!object.door) {
    b.i32(0);  // no attachments
    return b.bytes();
  }
  // One door on the segment from point 1 to point 0.
  b.i32(1).i16(201);
  OlderHeaderAndPoints(b, v, *object.door);
  if (v >= 10800) {
    // The opening body: kind, style, host points, placement, reserved, flip, swing, side, options,
    // trim, then the two sides (no linked object), which from this version on hold the door's own
    // texture and colour.
    b.i16(ObjectKind::Door).i16(500).i32(1).i32(0).f32(30).f32(70).f32(32).f32(80).f32(0).zeros(12);
    b.u8(0).f32(0).i16(0).i16(0).i16(0).f32(0);
    const RGB16& f = object.door->fill;
    for (int side = 0; side < 2; ++side)
      b.u8(0).i32(object.door->material1).i16(object.door->fifthPair.first).i16(object.door->fifthPair.second)
          .colour(f.red, f.green, f.blue);
    return b.bytes();
  }
  // Before, in the legacy 60-byte opening form.
  uint8_t raw[60] = {};
  int16_t kindAndStyle[2] = {ObjectKind::Door, 500};
  int32_t hosts[2] = {1, 0};
  float placement[5] = {30, 70, 32, 80, 0};
  std::memcpy(raw, kindAndStyle, 4);
  std::memcpy(raw + 4, hosts, 8);
  std::memcpy(raw + 12, placement, 20);
  b.raw(raw, 60);
  return b.bytes();
}

std::vector<uint8_t> OlderDesignFile(int32_t v, const DesignSettings* settings, const std::vector<uint8_t>& objects) {
  BeBytes b;
  uint32_t size = SettingsBlockSize(v);
  b.i32(v).i16(2).i32(size).raw(settings, size);
  const char* names[3] = {"First Floor", "Second Floor", "Third Floor"};
  for (int i = 0; i < 3; ++i) {
    char name[256] = {};
    std::strcpy(name, names[i]);
    b.i16(100).raw(name, 256).u8(1).u8(i == 0).f32(96.0f);
    if (i == 0) b.append(objects);
  }
  b.i16(400);
  if (v >= 10500) b.i16(600).i32(9).i32(2).u8('o').u8('k').i16(601).i16(602);
  if (v >= 10900) b.i32(0);
  if (v >= 11000) b.i32(0).i32(623);
  return b.bytes();
}

TEST_F(DesignFileTest, EveryOlderVersionOpensWithItsConversions) {
  for (const SettingsBlockVersion& entry : kSettingsBlockVersions) {
    int32_t v = entry.version;
    SCOPED_TRACE(v);
    // Counters above the stored ids, so that 10700 files keep them too.
    settings()->nextObjectId = 100000;
    settings()->nextPointId = 100000;
    Put(OlderDesignFile(v, settings(), OlderRecord(v)), "old.qro");
    ScopedMessageBoxScript boxes;
    ASSERT_TRUE(Open("old.qro"));
    ObjectRecord* wall = floor()->firstObject;
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->kind, ObjectKind::Wall);
    ASSERT_EQ(wall->pointCount, 2);
    EXPECT_EQ(wall->firstPoint->next->position[0], 100.0f);
    EXPECT_EQ(wall->material1, v <= 10351 ? 1700 : 1500);
    if (v <= 10351) {
      EXPECT_EQ(wall->material3, 2212);
      EXPECT_EQ(wall->firstPoint->shortValues[1], 0);
      EXPECT_EQ(wall->firstPoint->next->shortValues[1], 1);
      EXPECT_EQ(wall->planCategories, PlanFloor);
    }
    if (v == 10400 || v == 10410) {
      EXPECT_EQ(wall->material5, 850);
    }
    if (v >= 10500) {
      EXPECT_EQ(wall->objectId, 4242);
      EXPECT_EQ(wall->firstPoint->pointId, 42420);
      ASSERT_NE(design()->embeddedData, nullptr);
      EXPECT_EQ(design()->embeddedData->toolId, 9);
    }
    if (v >= 10800) {
      EXPECT_STREQ(wall->name, "old wall");
    }
    EXPECT_NE(wall->firstPoint->sides[0], nullptr);
    FreeEmbeddedDataList(design());
  }
}

// A 10400 design whose wall stored the material -1 was read with it, and its save wrote -1 where
// a material reference stands, which announces a named material: the reader of the save took the
// next field for the name's length, read on out of step, and refused the file. Materials stored
// plainly are read as the reference form can carry them: -1 and a custom id that names nothing
// are no material (the colour conversion of the version still sees what was stored), every
// other id stays; the save opens again with both walls, as read.
TEST_F(DesignFileTest, OlderPlainMaterialsReadAsTheirSaveReadsBack) {
  const int32_t named = RegisterTextureName("Cedar.bmp");
  struct Case {
    int32_t version, stored, read;
  };
  const Case cases[] = {{10400, -1, 0},          {10400, -2, -2},  {10400, 2213, 2213}, {10400, named + 500, 0},
                        {10400, named, named},   {10450, -1, 0},   {10300, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " material " + std::to_string(c.stored));
    OlderObject first, second;
    first.material1 = c.stored;
    first.material2 = c.stored;
    second.x0 = 40;
    second.id = 4243;
    std::vector<uint8_t> records = OlderRecord(c.version, first);
    const std::vector<uint8_t> more = OlderRecord(c.version, second);
    records.insert(records.end(), more.begin(), more.end());
    Put(OlderDesignFile(c.version, settings(), records), "old.qro");
    ScopedMessageBoxScript boxes;
    ASSERT_TRUE(Open("old.qro"));
    ASSERT_NE(floor()->firstObject, nullptr);
    const ObjectRecord* wall = floor()->firstObject;
    EXPECT_EQ(wall->material1, c.version <= 10351 ? 1700 : c.read);
    if (c.version > 10351) EXPECT_EQ(wall->material2, c.read);
    if (c.version < 10450 && c.version > 10351) EXPECT_EQ(IsNoColour(wall->colour2), c.stored != 0);
    const std::vector<std::string> read = DesignFieldLines(design());
    ASSERT_TRUE(Save("saved.qro"));
    ASSERT_TRUE(Open("saved.qro")) << (boxes.shown().empty() ? "" : boxes.shown().back().text);
    EXPECT_EQ(FirstDesignDifference(read, DesignFieldLines(design())), "");
    ASSERT_NE(floor()->firstObject, nullptr);
    ASSERT_NE(floor()->firstObject->next, nullptr) << "the second wall";
    EXPECT_EQ(floor()->firstObject->next->firstPoint->position[0], 40.0f);
    FreeEmbeddedDataList(design());
  }
}

TEST_F(DesignFileTest, OlderObjectsAreConvertedByKind) {
  struct Case {
    const char* name;
    int32_t version;
    OlderObject object;
    std::function<void(const ObjectRecord*)> check;
  };
  const Case cases[] = {
      {"10000 roof is a roofing object", 10000, {ObjectKind::Roof},
       [](const ObjectRecord* o) { EXPECT_EQ(o->planCategories, PlanRoofing); EXPECT_EQ(o->elevation, 0); }},
      {"10000 deck is a deck object", 10000, {ObjectKind::Deck},
       [](const ObjectRecord* o) { EXPECT_EQ(o->planCategories, PlanDeck); }},
      {"10700 light", 10700, {79},
       [](const ObjectRecord* o) { EXPECT_EQ(o->kindValues[3], 75.0f); EXPECT_EQ(o->kindValues[4], 25.0f); }},
      {"10500 light", 10500, {79},
       [](const ObjectRecord* o) {
         EXPECT_EQ(o->kindValues[1], 80.0f);
         EXPECT_EQ(o->kindValues[2], 2.0f);
         EXPECT_EQ(o->kindValue, 63);
         EXPECT_EQ(o->kindValues[3], 96.0f);
       }},
      {"11200 light", 11200, {79},
       [](const ObjectRecord* o) { EXPECT_EQ(o->kindValues[1], 96.0f); EXPECT_EQ(o->kindValues[3], 96.0f); }},
      {"11100 floor is flat", 11100, {ObjectKind::Floor},
       [](const ObjectRecord* o) { EXPECT_EQ(o->firstPoint->next->position[1], o->firstPoint->position[1]); }},
      {"11200 floor keeps its heights", 11200, {ObjectKind::Floor},
       [](const ObjectRecord* o) { EXPECT_EQ(o->firstPoint->next->position[1], 5.0f); }},
      {"10400 staircase", 10400, {ObjectKind::Staircase},
       [](const ObjectRecord* o) { EXPECT_EQ(o->penStyle, 0); }},
      {"10350 closed deck with a step on its closing edge", 10350, {ObjectKind::Deck, 0, 0, 4242, 1, 2},
       [](const ObjectRecord* o) {
         ASSERT_NE(o->firstChild, nullptr);
         EXPECT_EQ(o->firstChild->kind, ObjectKind::Steps);
         EXPECT_EQ(Opening(o->firstChild)->hostPointA, o->firstPoint->next);
         EXPECT_EQ(Opening(o->firstChild)->hostPointB, o->firstPoint);
       }},
      {"10350 deck without step flags", 10350, {ObjectKind::Deck, 0, 0, 4242, 1, 0},
       [](const ObjectRecord* o) { EXPECT_EQ(o->firstChild, nullptr); }},
      {"10900 railing posts", 10900, {ObjectKind::Railing},
       [](const ObjectRecord* o) { EXPECT_EQ(o->firstPoint->flags & 0x20, 0x20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(OlderDesignFile(c.version, settings(), OlderRecord(c.version, c.object)), "old.qro");
    ScopedMessageBoxScript boxes;
    ASSERT_TRUE(Open("old.qro"));
    ASSERT_NE(floor()->firstObject, nullptr);
    EXPECT_EQ(floor()->firstObject->kind, c.object.kind);
    c.check(floor()->firstObject);
    FreeEmbeddedDataList(design());
  }
}

// A 10700 door takes its sides from itself; from 10800 on its opening body holds them. The tests'
// writer of older files wrote the 10700 form at every version, and the reader refused those files.
TEST_F(DesignFileTest, DoorOfAnOlderWallKeepsItsSides) {
  OlderObject door{ObjectKind::Door};
  door.material1 = 2345;
  door.fill = {1, 2, 3};
  door.fifthPair = {70, 80};
  OlderObject wall;
  wall.door = &door;
  for (const int32_t v : {10700, 10800, 10900, 11000, 11100, 11200}) {
    SCOPED_TRACE(v);
    settings()->nextObjectId = 100000;
    settings()->nextPointId = 100000;
    Put(OlderDesignFile(v, settings(), OlderRecord(v, wall)), "old.qro");
    ScopedMessageBoxScript boxes;
    ASSERT_TRUE(Open("old.qro"));
    const ObjectRecord* w = floor()->firstObject;
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->firstChild, nullptr);
    const OpeningData* d = Opening(w->firstChild);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->style, 500);
    EXPECT_EQ(d->hostPointA, w->firstPoint->next);
    EXPECT_EQ(d->hostPointB, w->firstPoint);
    EXPECT_EQ(d->width, 32);
    for (const OpeningData::Side& side : d->sides) {
      EXPECT_EQ(side.material, 2345);
      EXPECT_EQ(side.colour.blue, 3);
      EXPECT_EQ(side.textureWidth, 70);
      EXPECT_EQ(side.textureHeight, 80);
    }
    FreeEmbeddedDataList(design());
  }
}

// A line object of a 10000 file with its old label record (with or without the label), then a
// wall: the label becomes a label object grouped with the line, and the wall stays on the floor.
TEST_F(DesignFileTest, OldLineLabelsAreGroupedWithTheirLine) {
  struct Case {
    const char* name;
    bool withLabel;
    bool truncated;  // the label data stops inside its font record
    const char* floorKinds;
  };
  const Case cases[] = {
      {"label record with a label", true, false, "1000[100 201 ] 12 "},
      {"label record without a label", false, false, "100 12 "},
      {"label cut short", true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeBytes b;
    b.i16(200);
    OlderObject line{100};
    OlderHeaderAndPoints(b, 10000, line);
    b.i16(c.withLabel ? 300 : 0);
    if (c.withLabel) {
      OlderObject label{ObjectKind::Label};
      label.x0 = 40;
      OlderHeaderAndPoints(b, 10000, label);
      SettingsFont font{};
      font.height = -12;
      std::strcpy(font.faceName, "Arial");
      b.i16(24).i16(-3).u8(2).raw(&font, c.truncated ? 20 : sizeof font);
    }
    if (!c.truncated) b.i32(7).f32(1.0f).f32(2.0f).append(OlderRecord(10000));
    Put(OlderDesignFile(10000, settings(), b.bytes()), "old.qro");
    ScopedMessageBoxScript boxes;
    if (!c.floorKinds) {
      // The records after the cut are out of step: the file is refused as damaged.
      boxes.expect("damaged", IDOK);
      EXPECT_FALSE(Open("old.qro"));
      continue;
    }
    ASSERT_TRUE(Open("old.qro"));
    std::ostringstream kinds;
    for (const ObjectRecord* o = floor()->firstObject; o; o = o->next) {
      kinds << o->kind;
      if (o->firstChild) {
        kinds << "[";
        for (const ObjectRecord* m = o->firstChild; m; m = m->next) kinds << m->kind << " ";
        kinds << "]";
      }
      kinds << " ";
    }
    EXPECT_EQ(kinds.str(), c.floorKinds);
    const ObjectRecord* first = floor()->firstObject;
    const ObjectRecord* lineRead = first->firstChild ? first->firstChild : first;
    EXPECT_EQ(lineRead->subtype, 100);
    EXPECT_EQ(lineRead->kindData, nullptr);
    if (c.withLabel) {
      const auto* data = static_cast<const LinkedLabelData*>(lineRead->next->kindData);
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->partner, nullptr);
      EXPECT_EQ(data->labelValue1, 24);
      EXPECT_EQ(data->labelValue2, -3);
      EXPECT_EQ(data->labelStyle, 2);
      EXPECT_EQ(data->font.height, -12);
      EXPECT_STREQ(data->font.faceName, "Arial");
      EXPECT_EQ(lineRead->next->firstPoint->position[0], 40.0f);
    }
    FreeEmbeddedDataList(design());
  }
}

TEST_F(DesignFileTest, LayerAndSectionRulesOfAVersion10900File) {
  const int32_t v = 10900;
  BeBytes b;
  b.i32(v).i16(2).i32(3000).raw(settings(), SettingsBlockSize(v));
  auto layer = [&b](const char* text, uint8_t shown) {
    char name[256] = {};
    std::strcpy(name, text);
    b.i16(100).raw(name, 256).u8(shown).u8(1).f32(96.0f);
  };
  layer("Ground", 1);
  b.append(OlderRecord(v, {ObjectKind::Wall, 0, 2000000.0f, 11}));  // beyond the plan: dropped
  b.append(OlderRecord(v, {ObjectKind::Wall, 0, 0, 12}));
  layer("Upper", 0);
  layer("Attic", 1);
  layer("X_TOP", 1);
  b.append(OlderRecord(v, {ObjectKind::Floor, 0, 0, 13}));
  b.i16(400);
  b.i16(600).i32(9).i32(1).u8('a').i16(601).i16(600).i32(9).i32(2).u8('b').u8('b').i16(601);
  b.i16(600).i32(5).i32(0).i16(601).i16(602);
  b.i32(1).text("Deck view").i16(2).u8(1);
  for (int k = 0; k < 9; ++k) b.f32(1.0f);
  b.i32(0).i16(0).i32(0).u8(0).i32(0).u8(0).i16(5).u8(0).i16(0).u8(0).i16(0).f32(1).u8(1).f32(45).f32(20).i16(85);
  b.f32(0).f32(1).u8(1);
  Put(b.bytes(), "old.qro");
  ScopedMessageBoxScript boxes;
  ASSERT_TRUE(Open("old.qro"));
  EXPECT_STREQ(LayerAtPosition(0)->name, "Ground");
  EXPECT_EQ(LayerAtPosition(1)->shown, 1) << "every floor is shown after opening";
  LayerRecord* top = LayerAtPosition(3);
  ASSERT_NE(top, nullptr);
  EXPECT_STREQ(top->name, kViewLayerTopFirst);
  EXPECT_EQ(top->firstObject, nullptr);
  EXPECT_EQ(FloorText().substr(0, 5), "12#12") << FloorText();
  ASSERT_NE(floor()->firstObject->next, nullptr) << "the view layer's objects moved to the first floor";
  EXPECT_EQ(floor()->firstObject->next->objectId, 13);
  EXPECT_EQ(floor()->firstObject->next->next, nullptr);
  ASSERT_NE(design()->embeddedData, nullptr);
  EXPECT_EQ(design()->embeddedData->length, 2) << "the later block of an id replaces the earlier";
  ASSERT_NE(design()->embeddedData->next, nullptr);
  EXPECT_EQ(design()->embeddedData->next->data, nullptr);
  ASSERT_NE(design()->savedViews, nullptr);
  EXPECT_STREQ(design()->savedViews->name, "Deck view");
  EXPECT_EQ(design()->savedViews->aerialDistance, 2400.0f);
  EXPECT_EQ(design()->savedViews->renderStyle, 5);
}

TEST_F(DesignFileTest, Version10700IdsThatAreTakenOrTooHighAreReplaced) {
  settings()->nextObjectId = 500;
  std::vector<uint8_t> objects = OlderRecord(10700, {ObjectKind::Wall, 0, 0, 40});
  for (int32_t id : {40, 900}) {
    std::vector<uint8_t> more = OlderRecord(10700, {ObjectKind::Wall, 0, 0, id});
    objects.insert(objects.end(), more.begin(), more.end());
  }
  Put(OlderDesignFile(10700, settings(), objects), "old.qro");
  ScopedMessageBoxScript boxes;
  ASSERT_TRUE(Open("old.qro"));
  const ObjectRecord* o = floor()->firstObject;
  ASSERT_NE(o, nullptr);
  ASSERT_NE(o->next, nullptr);
  ASSERT_NE(o->next->next, nullptr);
  EXPECT_EQ(o->objectId, 40);
  EXPECT_NE(o->next->objectId, 40);
  EXPECT_NE(o->next->next->objectId, 900);
  EXPECT_NE(o->next->objectId, o->next->next->objectId);
}

// ----- refused files leave the design as it was -----

TEST_F(DesignFileTest, DamagedAndHostileFilesAreRefusedAndTheDesignStays) {
  MakeWall({{0, 0, 0}, {120, 0, 0}});
  ASSERT_TRUE(Save("good.qro"));
  const std::string good = Bytes("good.qro");
  // The design that the refused files must leave alone.
  Make(ObjectKind::ClosedPolygon, {{1, 0, 1}, {2, 0, 2}, {3, 0, 1}}, 1);
  settings()->planScale = 77.0f;
  const std::string before = FloorText();

  const size_t wallAt = 10 + 3698 + 264;                // the wall's tag 200
  // In the wall's record (version 11200, no name): the name length and the outline count.
  const size_t nameLengthAt = wallAt + 2 + 182;
  const size_t pointCountAt = wallAt + 2 + 199;
  struct Case {
    const char* name;
    std::function<std::string()> make;
    const char* message;
  };
  const Case cases[] = {
      {"newer version", [&] { std::string s = good; s[2] = 0x2C; s[3] = 0x24; return s; }, "more recent version"},
      {"truncated in the settings", [&] { return good.substr(0, 2000); }, "damaged"},
      {"truncated in the wall", [&] { return good.substr(0, wallAt + 40); }, "damaged"},
      {"truncated before the palettes", [&] { return good.substr(0, good.size() - 6); }, "damaged"},
      // A file of zeros, bytes that are no design and an empty file are each told for what they are.
      {"empty", [] { return std::string(); }, "This file is empty: it holds no design."},
      {"zeros", [] { return std::string(100000, '\0'); }, "nothing but zeros"},
      {"no design", [] { return std::string("\x89PNG\r\n\x1a\n and more bytes of a picture"); },
       "is not a design file of Casarix, or it has been damaged"},
      {"version 0 with the marker", [] { return std::string("\0\0\0\0\0\x02", 6) + std::string(50, 'x'); },
       "is not a design file"},
      {"point count beyond the file",
       [&] {
         std::string s = good;
         EXPECT_EQ(s.substr(pointCountAt, 4), std::string("\x00\x00\x00\x02", 4));
         s.replace(pointCountAt, 4, std::string("\x00\x10\x00\x00", 4));
         return s;
       },
       "damaged"},
      {"name length beyond the file",
       [&] {
         std::string s = good;
         EXPECT_EQ(s.substr(nameLengthAt, 4), std::string(4, '\0'));
         s.replace(nameLengthAt, 4, std::string("\x7F\x00\x00\x00", 4));
         return s;
       },
       "damaged"},
      {"group closed that was never opened",
       [&] {
         std::string s = good;
         s.insert(wallAt, std::string("\x00\xCB", 2));
         return s;
       },
       "damaged"},
      {"cabinet record after the wall",
       [&] {
         std::string s = good;
         const size_t secondFloorAt = s.find(std::string("\x00\x64", 2) + LayerAtPosition(1)->name, wallAt);
         EXPECT_NE(secondFloorAt, std::string::npos);
         s.insert(secondFloorAt, std::string("\x00\xCE\x00\x00\x00\x9E", 6) + std::string(158, '\x11') +
                                     std::string("\x00\xCF", 2));
         return s;
       },
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.write("bad.qro", c.make());
    ScopedMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(Open("bad.qro"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "File Error - Unrecognized Format");
    EXPECT_NE(boxes.shown()[0].text.find(c.message), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(FloorText(), before);
    EXPECT_EQ(settings()->planScale, 77.0f);
    EXPECT_EQ(ActiveDesign, design());
  }
}

// A file that brought fewer than the three floors of the house replaced the open design with
// what it had read, and the open command only beeped: it is refused as damaged instead.
TEST_F(DesignFileTest, FileWithoutTheThreeFloorsIsRefusedAndTheDesignStays) {
  ASSERT_TRUE(Save("good.qro"));
  const std::string good = Bytes("good.qro");
  Make(ObjectKind::ClosedPolygon, {{1, 0, 1}, {2, 0, 2}, {3, 0, 1}}, 1);
  settings()->planScale = 77.0f;
  const std::string before = FloorText();
  // The layer records of the empty design follow the settings one after another.
  constexpr size_t kFirstLayerAt = 10 + 3698, kLayerBytes = 264;
  size_t layers = 0;
  while (good.compare(kFirstLayerAt + layers * kLayerBytes, 2, std::string("\x00\x64", 2)) == 0) ++layers;
  ASSERT_GE(layers, 3u);
  for (size_t floorsLeft : {2u, 1u, 0u}) {
    SCOPED_TRACE(floorsLeft);
    std::string bad = good;
    bad.erase(kFirstLayerAt + floorsLeft * kLayerBytes, (3 - floorsLeft) * kLayerBytes);
    folder_.write("bad.qro", bad);
    ScopedMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(Open("bad.qro"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "File Error - Unrecognized Format");
    EXPECT_NE(boxes.shown()[0].text.find("damaged"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(CountFloors(), 3);
    EXPECT_EQ(FloorText(), before);
    EXPECT_EQ(settings()->planScale, 77.0f);
    EXPECT_EQ(ActiveDesign, design());
  }
}

// A cabinet-group record (tag 206) after an object that is not a group gave that object 158 bytes
// of the file as its own kind data: freeing the design then read past them (a wall) or followed a
// pointer taken from the file (a line). Such files are refused, opened and as undo snapshots.
TEST_F(DesignFileTest, CabinetRecordAfterAnObjectThatIsNotAGroupIsRefused) {
  // Undo snapshots are read whatever the program shows; the events are put back afterwards.
  struct KeptEvents {
    ModelEvents kept = TheModelEvents();
    ~KeptEvents() { TheModelEvents() = kept; }
  } keptEvents;
  TheModelEvents().mayReplaceDesign = nullptr;
  Make(ObjectKind::ClosedPolygon, {{1, 0, 1}, {2, 0, 2}, {3, 0, 1}}, 1);
  settings()->planScale = 77.0f;
  const std::string before = FloorText();
  for (const char* name : {"design_cabinet_on_wall_hbo", "design_cabinet_on_line_segv"}) {
    SCOPED_TRACE(name);
    folder_.write("bad.qro", FuzzFinding(name));
    {
      ScopedMessageBoxScript boxes({IDOK});
      EXPECT_FALSE(Open("bad.qro"));
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].caption, "File Error - Unrecognized Format");
    }
    {
      ScopedMessageBoxScript boxes;
      boxes.allowLeftovers();
      EXPECT_FALSE(ReadDesignSnapshot(Path("bad.qro").c_str()));
    }
    EXPECT_EQ(FloorText(), before);
    EXPECT_EQ(settings()->planScale, 77.0f);
    for (LayerRecord* layer = design()->firstFloor; layer; layer = layer->next)
      ExpectKindDataOfItsKind(layer->firstObject, layer->name);
  }
}

TEST_F(DesignFileTest, RecordsNestedBeyondTheLimitAreRefused) {
  struct Case {
    const char* name;
    int depth;
    bool opens;
  };
  const Case cases[] = {{"links 20 deep", 20, true}, {"links 40 deep", 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (floor()->firstObject) FreeObject(floor()->firstObject);
    // Each wall's first point links the next wall.
    ObjectRecord* outer = MakeWall({{0, 0, 0}, {10, 0, 0}});
    ObjectRecord* host = outer;
    for (int level = 1; level < c.depth; ++level) {
      ObjectRecord* inner = Make(ObjectKind::Wall, {{0, 0, 0}, {10, 0, 0}}, 0, false);
      auto* side = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
      side->lowerCode = kLinkMarker;
      side->profiles[0] = inner;
      host->firstPoint->sides[0] = side;
      host = inner;
    }
    ASSERT_TRUE(Save());
    ScopedMessageBoxScript boxes;
    if (!c.opens) boxes.push(IDOK);
    EXPECT_EQ(Open(), c.opens);
  }
}

TEST_F(DesignFileTest, FailedSavesKeepTheOldFileAndTheDesignUnsaved) {
  MakeWall({{0, 0, 0}, {120, 0, 0}});
  ASSERT_TRUE(Save());
  const std::string old = Bytes();
  MakeWall({{0, 0, 50}, {120, 0, 50}});
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> undo;
  };
  DesignFileSink previous;
  const Case cases[] = {
      {"disk full",
       [&] {
         previous = SetDesignFileSink([](const std::string& path, std::string_view bytes) {
           // Writes what fits on a full disk: nothing, and the rename never happens.
           HFILE f = _lopen("/dev/full", OF_WRITE);
           bool ok = f != HFILE_ERROR && _lwrite(f, bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
           if (f != HFILE_ERROR) _lclose(f);
           return ok && !path.empty();
         });
       },
       [&] { SetDesignFileSink(previous); }},
      {"read-only file",
       [&] { SetFileAttributes(Path().c_str(), FILE_ATTRIBUTE_READONLY); },
       [&] { SetFileAttributes(Path().c_str(), FILE_ATTRIBUTE_NORMAL); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->modified = 1;
    c.arrange();
    ScopedMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(Save());
    c.undo();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "File Save Error");
    EXPECT_EQ(Bytes(), old);
    EXPECT_TRUE(SavePendingFlag);
    EXPECT_EQ(settings()->modified, 1);
  }
}

}  // namespace

namespace {

// A stored host point index that matched no point of the wall silently became the wall's first
// point, so the opening jumped to another segment. Such an opening is left out, and the count
// is reported once after the read.
TEST_F(DesignFileTest, OpeningWithAHostPointIndexBeyondTheWallIsDroppedWithOneReport) {
  ObjectRecord* w = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  for (int32_t i : {0, 1, 1}) Attach(w, ObjectKind::Window, i, 30);
  Opening(w->firstChild->next)->style = 0x7A5A;  // marks the record whose index is damaged below
  Opening(w->firstChild->next->next)->style = 0x7A5B;
  ASSERT_TRUE(Save());
  std::string bytes = Bytes();
  for (const char* style : {"\x7A\x5A", "\x7A\x5B"}) {
    const std::string mark = std::string("\x00\x11", 2) + style + std::string("\x00\x00\x00\x01", 4);
    const size_t at = bytes.find(mark);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 7] = '\x09';  // host point A: index 9 of a wall of three points
  }
  Put(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ScopedMessageBoxScript boxes;
  boxes.expect("were left out", IDOK);
  ASSERT_TRUE(Open());
  w = floor()->firstObject;
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->firstChild, nullptr);
  EXPECT_EQ(w->firstChild->next, nullptr);
  EXPECT_EQ(Opening(w->firstChild)->hostPointA, w->firstPoint);
  EXPECT_EQ(Opening(w->firstChild)->hostPointB, w->firstPoint->next);
  std::vector<casarix::MessageBoxRecord> shown = boxes.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("2 "), std::string::npos) << shown[0].text;
}

// Save and reload give every opening its host points by index.
TEST_F(DesignFileTest, HostPointsSurviveSaveAndOpenByIndex) {
  ObjectRecord* w = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1);
  Attach(w, ObjectKind::Door, 2, 30);
  Attach(w, ObjectKind::Window, 3, 40);
  ASSERT_TRUE(Save());
  ScopedMessageBoxScript boxes;
  ASSERT_TRUE(Open());
  w = floor()->firstObject;
  ASSERT_NE(w->firstChild, nullptr);
  ASSERT_NE(w->firstChild->next, nullptr);
  EXPECT_EQ(Opening(w->firstChild)->hostPointA, PointAtIndex(w, 2));
  EXPECT_EQ(Opening(w->firstChild)->hostPointB, PointAtIndex(w, 3));
  EXPECT_EQ(Opening(w->firstChild->next)->hostPointA, PointAtIndex(w, 3));
  EXPECT_EQ(Opening(w->firstChild->next)->hostPointB, w->firstPoint);
  EXPECT_TRUE(boxes.shown().empty());
}

// The readers rebuild a wall's parts with the restore scope in force, so that the fitting keeps
// what was stored.
TEST_F(DesignFileTest, WallsAreFittedAsStoredWhileRead) {
  MakeWall({{0, 0, 0}, {100, 0, 0}});
  ASSERT_TRUE(Save());
  static std::vector<bool> restoring;
  restoring.clear();
  BuilderSteps saved = TheBuilderSteps();
  TheBuilderSteps().fitWallAttachments = [](ObjectRecord*) {
    restoring.push_back(RestoringStoredDesign());
    return 0;
  };
  ScopedMessageBoxScript boxes;
  const bool opened = Open();
  TheBuilderSteps() = saved;
  ASSERT_TRUE(opened);
  EXPECT_EQ(restoring, std::vector<bool>({true}));
  EXPECT_FALSE(RestoringStoredDesign());
}

}  // namespace

namespace {

// A design of a wall followed by a group bracket holding a polygon was read with the polygon as
// the wall's child; a save writes a wall's children as its openings, and the reader refused the
// file that save wrote. A 10400 design whose object stored the material -1 was saved with -1 in a
// material reference, where -1 announces a named material: the reader took the next field for the
// name's length, and the file the save wrote was refused. A plant of two points, one of them not
// selectable, was stretched towards that point at every reading (456, 228, 114 ...). Whatever a
// read gives, its save opens again as the same design, field by field (floors, objects, points,
// kind data, children, settings); from then on a save of what was read gives the file read.
TEST_F(DesignFileTest, EveryKeptDesignOpensAgainAsItWasSaved) {
  const std::vector<std::filesystem::path> files = EveryKeptDesignFile();
  ASSERT_GE(files.size(), 20u);
  std::vector<std::string> named;
  for (const std::filesystem::path& path : files) {
    SCOPED_TRACE(path.string());
    const std::string name = path.filename().string();
    if (name == "design_wall_holding_a_polygon_saved_unreadable" ||
        name == "design_10400_material_minus_one_saved_unreadable_minimised" ||
        name == "design_plant_halved_at_each_save_minimised")
      named.push_back(name);
    std::ifstream in(path, std::ios::binary);
    folder_.write("kept.qro", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ScopedMessageBoxScript boxes;
    boxes.allowLeftovers();
    bool opened = false;
    const std::string difference = SaveAndReopenDifference(Path("kept.qro"), Path("first.qro"), &opened);
    if (!opened) continue;  // refused: nothing to save
    EXPECT_EQ(difference, "") << "the first save read back" << (boxes.shown().empty() ? "" : boxes.shown().back().text);
    if (!difference.empty()) continue;
    const std::vector<std::string> read = DesignFieldLines(design());
    ASSERT_TRUE(Save("second.qro"));
    ASSERT_TRUE(Open("second.qro"));
    EXPECT_EQ(FirstDesignDifference(read, DesignFieldLines(design())), "") << "the second save read back";
    ASSERT_TRUE(Save("third.qro"));
    const std::string second = Bytes("second.qro"), third = Bytes("third.qro");
    const auto differ = std::mismatch(second.begin(), second.end(), third.begin(), third.end());
    EXPECT_TRUE(differ.first == second.end() && differ.second == third.end())
        << "the save of the file read differs from it at byte " << (differ.first - second.begin()) << " (sizes "
        << second.size() << " and " << third.size() << ")";
    FreeEmbeddedDataList(design());
  }
  EXPECT_EQ(named.size(), 3u);
}

// A layer section with words that are no record of a design between its records (a file damaged
// in place) was opened without a word: the walk passed over them two bytes at a time, and what
// they had held was silently missing from the design, which a save then wrote over the file. The
// bytes are still passed over, as older files may hold such words, but the user is told how many
// once the design is open; its save holds none of them and opens without a word.
TEST_F(DesignFileTest, WordsPassedOverAmongTheFloorsAreTold) {
  MakeWall({{0, 0, 0}, {120, 0, 0}});
  ASSERT_TRUE(Save());
  std::string bytes = Bytes();
  const size_t second = bytes.find(std::string("\x00\x64Second Floor", 14));
  ASSERT_NE(second, std::string::npos);
  bytes.insert(second, std::string("\x00\x07\x7f\x00\x00\x00", 6));  // three words no reader knows
  folder_.write("house.qro", bytes);
  FreeObject(floor()->firstObject);
  {
    ScopedMessageBoxScript boxes;
    boxes.expect("holds 6 bytes among its floors that are not records of a design", IDOK);
    ASSERT_TRUE(Open());
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  ASSERT_NE(floor()->firstObject, nullptr);
  EXPECT_EQ(floor()->firstObject->kind, ObjectKind::Wall);
  EXPECT_EQ(CountFloors(), 3);
  ASSERT_TRUE(Save("again.qro"));
  ScopedMessageBoxScript boxes;
  ASSERT_TRUE(Open("again.qro"));
  EXPECT_TRUE(boxes.shown().empty());
}

// The objects of a bracket after a wall stay on the floor they were read on, beside the wall.
TEST_F(DesignFileTest, ObjectsBracketedAfterAWallStayOnTheFloor) {
  folder_.write("f.qro", FuzzFinding("design_wall_holding_a_polygon_saved_unreadable"));
  ScopedMessageBoxScript boxes;
  boxes.allowLeftovers();
  ASSERT_TRUE(Open("f.qro"));
  int walls = 0, polygons = 0;
  for (LayerRecord* layer = design()->firstFloor; layer; layer = layer->next) {
    ExpectKindDataOfItsKind(layer->firstObject, layer->name);
    for (const ObjectRecord* o = layer->firstObject; o; o = o->next) {
      walls += o->kind == ObjectKind::Wall && !o->firstChild;
      polygons += o->kind == ObjectKind::ClosedPolygon && !o->parent;
    }
  }
  EXPECT_EQ(walls, 1);
  EXPECT_EQ(polygons, 1);
}

}  // namespace

namespace {

// Regression: a design whose topography file was missing opened on flat ground without a word.
// Opening it (a design file, or an exchange file Casarix imports) tells once that the file the
// design names cannot be found, over the design shown; reading the file again for the open
// design (as its window does when activated) says nothing more, the next open tells again, a
// file that is there tells nothing, and a program that shows no ground keeps quiet.
TEST_F(DesignFileTest, AMissingTopographyFileIsToldOncePerOpen) {
  constexpr const char* kNamed = "C:\\Terrain\\gone.dat";
  const auto told = [] {
    int n = 0;
    for (const auto& box : casarix::MessageBoxLog())
      if (box.caption == "Topography File Not Found") {
        ++n;
        EXPECT_NE(box.text.find(kNamed), std::string::npos) << box.text;
      }
    return n;
  };
  struct Opener {
    const char* what;
    const char* file;
    std::function<bool(const std::string&)> write;
    std::function<bool(const std::string&)> open;
  };
  const Opener openers[] = {
      {"a design file", "house.qro", [](const std::string& p) { return WriteDesignFile(p.c_str()); },
       [](const std::string& p) { return ReadDesignFile(p.c_str()); }},
      {"an exchange file", "Data.QXF", [](const std::string& p) { return WriteExchangeFile(p.c_str(), 999, 5000, 12000); },
       [](const std::string& p) { return ReadExchangeDesign(p.c_str(), 999); }},
  };
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.what);
    std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", kNamed);
    ASSERT_TRUE(o.write(Path(o.file)));
    casarix::ClearMessageBoxLog();
    ASSERT_TRUE(o.open(Path(o.file)));
    EXPECT_EQ(told(), 1);
    EXPECT_FALSE(ReadTopographyFile(settings()->topographyFile));
    EXPECT_EQ(told(), 1) << "the open design's later reads say nothing";
    ASSERT_TRUE(o.open(Path(o.file)));
    EXPECT_EQ(told(), 2) << "each open tells";
    {
      ProgramProfile quiet = CurrentProgramProfile();
      quiet.stream.tellsMissingTopography = false;
      ScopedProgramProfile noGround(quiet);
      ASSERT_TRUE(o.open(Path(o.file)));
    }
    EXPECT_EQ(told(), 2) << "a program that shows no ground";
    folder_.write("lot.dat", "");  // there, if empty: the grid is flat, and nothing is missing
    const std::string there = Path("lot.dat");
    std::snprintf(settings()->topographyFile, sizeof settings()->topographyFile, "%s", there.c_str());
    ASSERT_TRUE(o.write(Path(o.file)));
    casarix::ClearMessageBoxLog();
    ASSERT_TRUE(o.open(Path(o.file)));
    EXPECT_EQ(told(), 0);
  }
}

}  // namespace
