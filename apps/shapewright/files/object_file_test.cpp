// The modeller's object files: the bytes of a new model, round trips at every version in both
// unit systems, merging, Casarix's object file both ways, and damaged files.
#include "apps/shapewright/files/object_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/testing/design_fixture.h"
#include "files/design_stream.h"
#include "files/object_exchange_file.h"
#include "files/testing/exchange_reply.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

class ObjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::SetProgramFolder(folder_.program().c_str());
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    ModellerMetricUnits = false;
    ActiveFileVersion = kModelFileVersionCurrent;
    MergeReadFlag = false;
    ClearModelCustomTextureNames();
    ActiveModel = document_ = CreateModelDocument();
  }
  void TearDown() override {
    ActiveModel = document_;
    FreeModelDocument(document_);
    ActiveModel = nullptr;
    casarix::SetMessageBoxResponder(nullptr);
    casarix::SetProgramFolder(nullptr);
    ModellerMetricUnits = false;
    ActiveFileVersion = kModelFileVersionCurrent;
  }
  std::string Path(const char* name) const { return folder_.program(name); }
  ModelLayer* Active() const { return document_->activeLayer; }

  // A closed shape of `n` points on the active layer (or in a group).
  ModelObject* Shape(int n, float x, ModelObject* group = nullptr) {
    const ModelRGB16 blue{0, 0x4040, 0x8888};
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, &blue, &blue, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, Active(), nullptr);
    for (int i = 0; i < n; ++i) {
      const float at[3] = {x + 10.0f * i, -5.0f * (i % 2), 3.25f * i};
      const float out[3] = {0.5f, 0, 0};
      ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 0, i == 0, nullptr, at, out, nullptr, o);
      p->detectable = i == 1 ? 0 : 1;
      p->materialA = 12;
      p->texU = 0.25f;
      p->rowDistance = 2.5f;
      AppendModelPoint(p, o);
    }
    o->rows = 1;
    if (group)
      AppendModelMember(o, group);
    else
      AppendObjectToModelLayer(o, Active());
    return o;
  }
  ModelObject* Group(ModelObject* parent = nullptr) {
    ModelObject* g = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, Active(), nullptr);
    if (parent)
      AppendModelMember(g, parent);
    else
      AppendObjectToModelLayer(g, Active());
    return g;
  }
  std::string Save(const char* name = "model.QOB") {
    EXPECT_TRUE(WriteModelObjectFile(Path(name).c_str()));
    return folder_.read(name);
  }
  bool Reopen(const char* name = "model.QOB") {
    FreeModelDocument(document_);
    ActiveModel = document_ = CreateModelDocument();
    return ReadModelObjectFile(Path(name).c_str());
  }
  bool SaidFormat(const char* caption) const {
    for (const auto& box : casarix::MessageBoxLog())
      if (box.caption == caption) return true;
    return false;
  }

  casarix::TempFolder folder_;
  ModelDocument* document_ = nullptr;
};

std::string Be32(int32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string Be16(int16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A new model saved as 10002: the header, the whole settings record, one layer, the end tag; the
// same bytes on every run.
TEST_F(ObjectFileTest, ANewModelIsItsKnownBytes) {
  const std::string bytes = Save();
  ASSERT_EQ(bytes.size(), 2634u);
  EXPECT_EQ(bytes.substr(0, 10), Be32(10002) + Be16(2) + Be32(2358));
  EXPECT_EQ(std::memcmp(bytes.data() + 10, document_->settings->bytes, 2358), 0);
  std::string name(256, '\0');
  std::memcpy(name.data(), "Untitled Layer", 14);
  EXPECT_EQ(bytes.substr(2368), Be16(100) + name + "\x01\x01" + Be32(0x42C00000) + Be16(400));
  EXPECT_EQ(Save("again.QOB"), bytes);
}

// Every version and both unit systems bring the model back as the format keeps it: opacity from
// 10001 on (as a closed or open shape), custom materials by name from 10001 on, smoothing from
// 10002 on, points detectable and unlocked, one level of groups.
TEST_F(ObjectFileTest, RoundTripsAtEveryVersion) {
  for (int32_t version : {kModelFileVersionOldest, kModelFileVersionMaterials, kModelFileVersionCurrent}) {
    for (bool metric : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (metric ? " metric" : " imperial"));
      FreeModelDocument(document_);
      ModellerMetricUnits = metric;
      ActiveModel = document_ = CreateModelDocument();
      ActiveFileVersion = version;
      ModelObject* plain = Shape(3, 0);
      plain->materialId = RegisterModelTextureName("Oak Grain");
      plain->smooth = 1;
      plain->reflectivity = 0.5f;
      ModelObject* glass = Shape(4, 100);
      glass->kind = ModelObjectKind::RegularPolygon;
      glass->opacity = 128;
      ModelObject* outer = Group();
      Shape(3, 200, outer);
      ModelObject* inner = Group(outer);
      Shape(3, 300, inner);
      Save();
      ASSERT_TRUE(Reopen());
      ModelObject* o = Active()->firstObject;
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->pointCount, 3);
      EXPECT_NEAR(o->firstPoint->next->position[0], 10.0f, 1e-3);
      EXPECT_NEAR(o->firstPoint->next->next->position[2], 6.5f, 1e-3);
      EXPECT_FLOAT_EQ(o->firstPoint->rowDistance, 2.5f) << "row values are never scaled";
      // The mapping is made again from the outline read: the first point lies at the start of u.
      EXPECT_FLOAT_EQ(o->firstPoint->texU, 0.0f);
      EXPECT_FLOAT_EQ(o->firstPoint->next->next->texU, 1.0f);
      EXPECT_EQ(o->firstPoint->next->detectable, 1) << "object files keep no detection state";
      EXPECT_EQ(o->firstPoint->locked, 0);
      const char* material = FindModelCustomTextureName(o->materialId);
      if (version == kModelFileVersionOldest) {
        EXPECT_EQ(o->materialId, 0);
      } else {
        ASSERT_NE(material, nullptr);
        EXPECT_STREQ(material, "Oak Grain");
      }
      EXPECT_EQ(o->smooth, version == kModelFileVersionCurrent ? 1 : 0);
      ModelObject* g = o->next;
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->opacity, version == kModelFileVersionOldest ? 255 : 128);
      EXPECT_EQ(g->kind, version == kModelFileVersionOldest ? ModelObjectKind::RegularPolygon
                                                            : ModelObjectKind::ClosedPath);
      ModelObject* group = g->next;
      ASSERT_NE(group, nullptr);
      ASSERT_EQ(group->kind, ModelObjectKind::Group);
      // The nested group comes back flat: an empty member, then its former members, all members
      // of the top-level group.
      int members = 0;
      for (ModelObject* m = group->firstMember; m; m = m->next) {
        ++members;
        EXPECT_EQ(m->layer, Active());
        EXPECT_EQ(m->parentGroup, group);
      }
      EXPECT_EQ(members, 3);
      EXPECT_EQ(group->next, nullptr);
    }
  }
}

// The points of built-in materials go out a chunk at a time and a point of a custom material by
// its name between them: in a shape of more points than a chunk holds, with custom materials in
// the middle of a chunk and right after a full one, every point comes back in its place with its
// material, and the file is the same bytes at every save.
TEST_F(ObjectFileTest, PointsOfCustomMaterialsKeepTheirPlaceAmongTheChunks) {
  ModelObject* o = Shape(150, 0);
  const int32_t oak = RegisterModelTextureName("Oak Grain");
  int i = 0;
  for (ModelPoint* p = o->firstPoint; p; p = p->next, ++i)
    if (i == 30 || i == 64 || i == 65 || i == 149) p->materialB = oak;
  const std::string bytes = Save();
  EXPECT_EQ(Save("again.QOB"), bytes);
  ASSERT_TRUE(Reopen());
  o = Active()->firstObject;
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->pointCount, 150);
  i = 0;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next, ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p->position[0], 10.0f * i, 1e-3);
    EXPECT_NEAR(p->position[2], 3.25f * i, 1e-3);
    EXPECT_EQ(p->materialA, 12);
    const bool custom = i == 30 || i == 64 || i == 65 || i == 149;
    const char* name = custom ? FindModelCustomTextureName(p->materialB) : nullptr;
    if (custom) {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, "Oak Grain");
    } else {
      EXPECT_EQ(p->materialB, 0);
    }
  }
}

// A merging read puts the file's objects on the active layer, selected, and leaves the layers and
// settings alone.
TEST_F(ObjectFileTest, MergingAddsToTheActiveLayer) {
  Shape(3, 0);
  document_->settings->Set<float>(ModelField::kZoom, 3.0f);
  Save();
  ModelLayer* second = CreateLayerForModeller("Second", 1, 1, nullptr);
  AppendModelLayer(document_, second);
  document_->activeLayer = second;
  document_->settings->Set<float>(ModelField::kZoom, 0.5f);
  MergeReadFlag = true;
  ASSERT_TRUE(ReadModelObjectFile(Path("model.QOB").c_str()));
  MergeReadFlag = false;
  EXPECT_EQ(CountModelLayers(), 2);
  ASSERT_NE(second->firstObject, nullptr);
  EXPECT_TRUE(IsModelObjectSelected(second->firstObject));
  EXPECT_FLOAT_EQ(document_->settings->F(ModelField::kZoom), 0.5f);
}

// Casarix's object file for the modeller reads in merge mode, and the modeller's answer reads back
// into Casarix's design.
TEST_F(ObjectFileTest, CasarixsObjectFileBothWays) {
  {
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign hub;
    ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) AppendOutlinePoint(CreatePointAt(10.0f * i, 0, 5.0f * (i % 2), 1), o);
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    ASSERT_TRUE(WriteObjectExchangeFile(Path("Shapewright.TMP").c_str()));
  }
  MergeReadFlag = true;
  ASSERT_TRUE(ReadModelObjectFile(Path("Shapewright.TMP").c_str()));
  MergeReadFlag = false;
  ASSERT_NE(Active()->firstObject, nullptr);
  ModelObject* o = Active()->firstObject;
  EXPECT_EQ(o->pointCount, 4);
  // A change, and the answer.
  o->firstPoint->position[1] = -12.0f;
  ASSERT_TRUE(WriteModelObjectFile(Path("Shapewright.TMP").c_str()));
  ScopedProgramProfile casarix(CasarixProfile());
  ScopedActiveDesign hub;
  ASSERT_TRUE(ReadObjectExchangeFile(Path("Shapewright.TMP").c_str()));
  int objects = 0;
  for (ObjectRecord* r = ActiveDesign->workingFloor->firstObject; r; r = r->next) {
    ++objects;
    EXPECT_EQ(r->pointCount, 4);
  }
  EXPECT_EQ(objects, 1);
}

// The main program's object file carries bodies after walls, texts and text boxes, which the
// modeller keeps none of: it reads past them, and the records after them come in as they are.
TEST_F(ObjectFileTest, CasarixsBodiesAreReadPast) {
  {
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign hub;
    auto make = [](int16_t kind, int points) {
      ObjectRecord* o = CreateObject(kind, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr);
      for (int i = 0; i < points; ++i) AppendOutlinePoint(CreatePointAt(10.0f * i, 0, 5.0f * (i % 2), 1), o);
      AppendObjectToLayer(o, ActiveDesign->workingFloor);
      return o;
    };
    ObjectRecord* wall = make(ObjectKind::Wall, 2);
    ObjectRecord* door = CreateObject(ObjectKind::Door, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(2, 0, 0, 1), door);
    AppendOutlinePoint(CreatePointAt(6, 0, 0, 1), door);
    door->kindData = std::calloc(1, sizeof(OpeningData));
    AppendChildObject(door, wall);
    make(ObjectKind::Text, 4)->kindData = strdup("Porch");
    make(ObjectKind::TextEditor, 4)->extraText = strdup("Pantry");
    make(ObjectKind::ClosedPolygon, 3);
    ASSERT_TRUE(WriteObjectExchangeFile(Path("Shapewright.TMP").c_str()));
  }
  MergeReadFlag = true;
  ASSERT_TRUE(ReadModelObjectFile(Path("Shapewright.TMP").c_str()));
  MergeReadFlag = false;
  std::vector<int32_t> points;
  for (ModelObject* o = Active()->firstObject; o; o = o->next) points.push_back(o->pointCount);
  EXPECT_EQ(points, (std::vector<int32_t>{2, 4, 4, 3})) << "every record in step, the last the polygon";
}

// One object of every kind the modeller can hold (its own shapes, what the main program hands it,
// a picture panel, a translucent shape, a group of two), each with header and point fields apart
// from their defaults.
struct HeldKind {
  int16_t kind;
  uint8_t closed;
  int16_t opacity;  // not 255: the format brings it back as a closed or open path
};
const HeldKind kHeldKinds[] = {
    {ModelObjectKind::RegularPolygon, 1, 255},
    {ModelObjectKind::Arc, 0, 255},
    {ModelObjectKind::Line, 0, 255},
    {ModelObjectKind::ClosedPath, 1, 255},
    {ModelObjectKind::OpenPath, 0, 255},
    {ModelObjectKind::ClosedCurvePath, 1, 255},
    {ModelObjectKind::OpenCurvePath, 0, 255},
    {12, 1, 255},    // a wall handed over by the main program
    {15, 1, 255},    // a part of it
    {104, 0, 255},  // a line of it
    {144, 1, 255},  // its texts
    {145, 1, 255},
    {200, 1, 255},  // its text box
    {301, 1, 255},
    {ModelObjectKind::PicturePanel, 1, 255},
    {ModelObjectKind::RegularPolygon, 1, 128},  // translucent
    {ModelObjectKind::OpenCurvePath, 0, 64},
};

void AddHeldObject(const HeldKind& k, int index, ModelLayer* layer, ModelObject* group) {
  const ModelRGB16 pen{uint16_t(100 * index), 0x4040, 0x8888}, fill{0x1111, uint16_t(200 * index), 0x2222};
  ModelObject* o = NewModelObject(k.kind, k.closed, uint8_t(index % 2), &pen, &fill, 0.5f + index, int16_t(index % 5),
                                  0, nullptr, nullptr, nullptr, nullptr, layer, nullptr);
  o->opacity = k.opacity;
  o->mappingMode = int16_t(index);
  o->spareWord1 = int16_t(3 * index);
  o->spareWord2 = int16_t(-index);
  o->capped = uint8_t(index % 2);
  o->facing = int16_t(index % 3 - 1);
  o->materialId = 7 + index;
  o->smooth = uint8_t((index + 1) % 2);
  o->reflectivity = 0.125f * (index % 4);
  const int n = 3 + index % 3;
  for (int i = 0; i < n; ++i) {
    const float at[3] = {10.0f * i + index, -5.0f * (i % 2), 3.25f * i}, in[3] = {-0.5f, 0.25f, 0};
    const float out[3] = {0.5f, 0, 0.75f}, fourth[3] = {1, 2, float(index)};
    ModelPoint* p = NewModelPoint(i == n - 1 ? ModelPointKind::Corner : ModelPointKind::Ordinary, uint8_t(i == 0), 0,
                                  in, at, out, fourth, o);
    p->materialA = index;
    p->materialB = 40 + i;
    AppendModelPoint(p, o);
  }
  o->rows = 1;
  if (group)
    AppendModelMember(o, group);
  else
    AppendObjectToModelLayer(o, layer);
}

// Every kind above, then a group holding a closed path and a wall.
void AddEveryHeldKind(ModelLayer* layer) {
  int index = 0;
  for (const HeldKind& k : kHeldKinds) AddHeldObject(k, ++index, layer, nullptr);
  ModelObject* g = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                  nullptr, nullptr, layer, nullptr);
  AppendObjectToModelLayer(g, layer);
  AddHeldObject(kHeldKinds[3], ++index, layer, g);
  AddHeldObject(kHeldKinds[7], ++index, layer, g);
}

// The fields the file keeps, one line per object (members after their group, indented); the
// values the reader makes again (mapping, row values, extents) and the detection state a saved
// file resets are left out.
std::vector<std::string> StoredFields(const ModelDocument* doc) {
  std::vector<std::string> lines;
  auto add = [&lines](const ModelObject* o, const char* indent, auto& self) -> void {
    char b[512];
    std::snprintf(b, sizeof b, "%skind %d closed %d spare %d pen %d,%d,%d mapping %d words %d,%d fill %d,%d,%d "
                  "width %g style %d opacity %d rows %d points %d capped %d facing %d material %d smooth %d "
                  "reflect %g", indent, o->kind, o->closed, o->spareFlag, o->colour.red, o->colour.green,
                  o->colour.blue, o->mappingMode, o->spareWord1, o->spareWord2, o->fillColour.red,
                  o->fillColour.green, o->fillColour.blue, o->lineWidth, o->penStyle, o->opacity, o->rows,
                  o->pointCount, o->capped, o->facing, o->materialId, o->smooth, o->reflectivity);
    lines.push_back(b);
    for (const ModelPoint* p = o->firstPoint; p; p = p->next) {
      std::snprintf(b, sizeof b, "%s  point %d sel %d in %g,%g,%g at %g,%g,%g out %g,%g,%g fourth %g,%g,%g "
                    "materials %d,%d", indent, p->kind, p->selected, p->inHandle[0], p->inHandle[1], p->inHandle[2],
                    p->position[0], p->position[1], p->position[2], p->outHandle[0], p->outHandle[1],
                    p->outHandle[2], p->fourthTriple[0], p->fourthTriple[1], p->fourthTriple[2], p->materialA,
                    p->materialB);
      lines.push_back(b);
    }
    for (const ModelObject* m = o->firstMember; m; m = m->next) self(m, "    ", self);
  };
  for (const ModelLayer* l = doc->firstLayer; l; l = l->next)
    for (const ModelObject* o = l->firstObject; o; o = o->next) add(o, "", add);
  return lines;
}

// What the format brings back of the model above: the translucent shapes as closed or open paths.
std::vector<std::string> ExpectedAfterReadBack(std::vector<std::string> lines) {
  const std::string translucent[] = {"kind 4 closed 1 ", "kind 11 closed 0 "};
  const std::string as[] = {"kind 8 closed 1 ", "kind 9 closed 0 "};
  for (std::string& line : lines)
    for (int i = 0; i < 2; ++i)
      if (line.rfind(translucent[i], 0) == 0 && line.find("opacity 255") == std::string::npos)
        line.replace(0, translucent[i].size(), as[i]);
  return lines;
}

// Regression: the reader passed over a body after every wall, text and text box (kinds 12, 144,
// 145, 200) that only the main program writes, so a model holding one that the modeller saved
// itself was refused as damaged. Every kind it can hold comes back field by field from its own
// file and from an undo step.
TEST_F(ObjectFileTest, EveryHeldKindComesBackFromItsOwnFileAndFromAnUndoStep) {
  AddEveryHeldKind(Active());
  const std::vector<std::string> expected = ExpectedAfterReadBack(StoredFields(document_));
  size_t points = 0;
  for (int i = 1; i <= 19; ++i) points += 3 + i % 3;
  ASSERT_EQ(expected.size(), 20 + points) << "17 objects, a group and its two members";
  Save();
  ASSERT_TRUE(Reopen());
  EXPECT_TRUE(casarix::MessageBoxLog().empty()) << casarix::MessageBoxLog().front().caption;
  EXPECT_EQ(StoredFields(document_), expected);

  // An undo step of the same model: recorded, the model cleared and recorded again, undone.
  ScopedProgramProfile shapewright(ShapewrightProfile());
  ModellerUndoRing.enabled = true;
  ModellerUndoRing.capacity = kMaxUndoCapacity;
  ResetUndoRing(ModellerUndoRing);
  PushUndoStateForModeller("Every kind");
  while (Active()->firstObject) FreeModelObject(Active()->firstObject);
  PushUndoStateForModeller("Cleared");
  UndoLastActionForModeller();
  EXPECT_TRUE(ModellerUndoRing.enabled) << "the snapshot was refused";
  EXPECT_EQ(StoredFields(document_), expected);
  RemoveModellerUndoSnapshots();
  ModellerUndoRing.first = ModellerUndoRing.last = ModellerUndoRing.current = -1;
}

// A file of every held kind kept from an earlier build of the writer opens with every field, and
// the writer still puts down the same records after its settings.
TEST_F(ObjectFileTest, AnEarlierFileOfEveryHeldKindOpens) {
  AddEveryHeldKind(Active());
  const std::vector<std::string> expected = ExpectedAfterReadBack(StoredFields(document_));
  const std::string written = Save();
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/every_kind.QOB", folder_.disk("kept.QOB"));
  const std::string kept = folder_.read("kept.QOB");
  const size_t records = 10 + 2358;
  ASSERT_GT(kept.size(), records);
  EXPECT_EQ(written.substr(records), kept.substr(records));
  ASSERT_TRUE(Reopen("kept.QOB"));
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  EXPECT_EQ(StoredFields(document_), expected);
}

// The model the modeller hands back to the main program: every object arrives, a group's members
// on their own, each with its points (at a third of the modeller's coordinates).
TEST_F(ObjectFileTest, EveryHeldKindReachesTheMainProgram) {
  AddEveryHeldKind(Active());
  std::vector<std::vector<float>> expected;
  for (ModelObject* o = Active()->firstObject; o; o = o->next)
    for (ModelObject* part : o->firstMember ? std::vector<ModelObject*>{o->firstMember, o->firstMember->next}
                                            : std::vector<ModelObject*>{o}) {
      expected.emplace_back();
      for (ModelPoint* p = part->firstPoint; p; p = p->next) expected.back().push_back(p->position[0] / 3);
    }
  ASSERT_TRUE(WriteModelObjectFile(Path("Shapewright.TMP").c_str()));
  ScopedProgramProfile casarix(CasarixProfile());
  ScopedActiveDesign hub;
  ASSERT_TRUE(ReadObjectExchangeFile(Path("Shapewright.TMP").c_str()));
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  std::vector<std::vector<float>> arrived;
  for (ObjectRecord* r = ActiveDesign->workingFloor->firstObject; r; r = r->next) {
    EXPECT_EQ(r->kind, ObjectKind::ModellerPart);
    arrived.emplace_back();
    for (OutlinePoint* p = r->firstPoint; p; p = p->next) arrived.back().push_back(p->position[0]);
  }
  ASSERT_EQ(arrived.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    for (size_t j = 0; j < expected[i].size() && j < arrived[i].size(); ++j)
      EXPECT_NEAR(arrived[i][j], expected[i][j], 1e-4) << "object " << i << " point " << j;
}

// Damaged and foreign files: the message, the model as it was.
TEST_F(ObjectFileTest, DamagedFilesLeaveTheModel) {
  Shape(3, 0);
  const std::string good = Save();
  const size_t firstObject = 2368 + 2 + 256 + 2 + 4;  // after the layer record
  struct Case {
    const char* what;
    std::string bytes;
    const char* caption;  // null: refused without a message
  };
  auto with = [&](size_t at, const std::string& patch) {
    std::string b = good;
    b.replace(at, patch.size(), patch);
    return b;
  };
  // The object header's point count and the points block's count lie after tag 200 and the header.
  const size_t pointsBlock = firstObject + 2 + 82;
  const std::vector<Case> cases = {
      {"version 9999", with(0, Be32(9999)), kModelFormatCaption},
      {"version 10003", with(0, Be32(10003)), kModelVersionCaption},
      {"version 30999", with(0, Be32(30999)), kModelVersionCaption},
      {"version 31000", with(0, Be32(31000)), kModelFormatCaption},
      {"version 40000", with(0, Be32(40000)), kModelFormatCaption},
      {"a truncated header", good.substr(0, 5), kModelFormatCaption},
      {"a point count past the end", with(pointsBlock, Be32(1000000)), kModelFormatCaption},
      {"a material name of 2^31 bytes", with(firstObject + 2 + 39, Be32(-1) + Be32(0x7fffffff)), kModelFormatCaption},
      {"an object before any layer", good.substr(0, 2368) + good.substr(firstObject), kModelFormatCaption},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    casarix::ClearMessageBoxLog();
    folder_.write("bad.QOB", c.bytes);
    document_->settings->Set<float>(ModelField::kZoom, 2.0f);
    EXPECT_FALSE(ReadModelObjectFile(Path("bad.QOB").c_str()));
    EXPECT_TRUE(SaidFormat(c.caption));
    EXPECT_EQ(CountModelObjects(), 1) << "the model as it was";
    EXPECT_FLOAT_EQ(document_->settings->F(ModelField::kZoom), 2.0f);
  }
  // A write that cannot be made keeps the old file.
  folder_.write("kept.QOB", "old");
  EXPECT_FALSE(WriteModelObjectFile((Path("kept.QOB") + "\\inside").c_str()));
  EXPECT_EQ(folder_.read("kept.QOB"), "old");
}

// The copy buffer: the selected objects alone, without layers, pasted onto the active layer
// with their detection and lock bytes.
TEST_F(ObjectFileTest, TheMemoryStreamCarriesTheSelection) {
  ModelObject* picked = Shape(3, 0);
  Shape(3, 50);
  SetObjectSelection(picked, 1);
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  Stream.writeVersion = Stream.readVersion = ActiveFileVersion;
  Stream.memoryMode = true;
  WriteModelRecords();
  Stream.memoryLength = 0;
  ModelLayer* second = CreateLayerForModeller("Pasted", 1, 1, nullptr);
  AppendModelLayer(document_, second);
  document_->activeLayer = second;
  EXPECT_TRUE(ReadModelRecords());
  std::free(Stream.memory);
  Stream = saved;
  ASSERT_NE(second->firstObject, nullptr);
  EXPECT_EQ(second->firstObject->next, nullptr) << "the selected object alone";
  EXPECT_EQ(second->firstObject->firstPoint->next->detectable, 0) << "the copy keeps the detection state";
  EXPECT_EQ(CountModelLayers(), 2);
}

// A layer name that fills its field comes back cut at 255 characters.
TEST_F(ObjectFileTest, ALayerNameIsCutAt255) {
  std::memset(Active()->name, 'n', sizeof Active()->name);
  std::string bytes = Save();
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(std::strlen(Active()->name), 255u);
}


// The cabinet designer's export (a base cabinet of 24 pieces, kept in its testing folder as it
// writes it) opens in the modeller with one object per piece: a prism of two rings of four points,
// the top ring above the bottom one (heights negative, higher more negative).
TEST_F(ObjectFileTest, TheCabinetDesignersExportOpensWithAnObjectPerPiece) {
  ASSERT_TRUE(ReadModelObjectFile(SHAPEWRIGHT_TESTDATA "/../../carcassa/testing/base_cabinet_24_pieces.QOB"));
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  int objects = 0;
  for (ModelLayer* layer = document_->firstLayer; layer; layer = layer->next)
    for (ModelObject* o = layer->firstObject; o; o = o->next) {
      SCOPED_TRACE(objects);
      ++objects;
      EXPECT_EQ(o->pointCount, 8);
      EXPECT_EQ(o->rows, 2);
      std::vector<float> heights;
      for (ModelPoint* p = o->firstPoint; p; p = p->next) heights.push_back(p->position[1]);
      ASSERT_EQ(heights.size(), 8u);
      for (int i = 0; i < 4; ++i) {
        EXPECT_LE(heights[i], 0.0f);
        EXPECT_LT(heights[4 + i], heights[i]) << "the top ring above the bottom one";
      }
    }
  EXPECT_EQ(objects, 24);
}

}  // namespace

// A file the modeller wrote, opened and saved again without an edit, came out different in the
// last bits of some floats (a second round trip was then stable): the reader measured each row of
// a revolved or extruded object on its own, where the modeller had given every row the first
// row's values, and in metric units the scaling on reading and back on writing does not undo
// itself exactly. Each stored float is kept as read: the fixtures written in a modeller session
// (both unit systems) come back byte for byte; a fixture that holds no texture mapping gets it
// on its first save, and is then stable.
TEST_F(ObjectFileTest, OpeningAndSavingWithoutAnEditGivesTheSameBytes) {
  const std::string here = SHAPEWRIGHT_TESTDATA;
  // The session: a revolved outline, an extruded square, a group of two and a custom material,
  // at coordinates no unit divides evenly.
  const auto session = [this](bool metric) {
    FreeModelDocument(document_);
    ModellerMetricUnits = metric;
    ActiveModel = document_ = CreateModelDocument();
    document_->settings->Set<int16_t>(ModelField::kDrawPlane, 1);
    ModelObject* vase = Shape(3, 13.37f);
    vase->kind = ModelObjectKind::OpenPath;
    vase->closed = 0;
    ModelRevolveRecord record{};
    record.sweep = 300 * 3.14159265f / 180;
    RevolveModelObject(vase, &record);
    ModelObject* bar = Shape(4, 101.3f);
    bar->materialId = RegisterModelTextureName("Oak Grain");
    ExtrudeModelObject(bar, 17.3f, 3);
    ModelObject* group = Group();
    Shape(3, 200.7f, group);
    Shape(5, 310.9f, group);
    RecomputeAllObjects();
  };
  struct Case {
    const char* file;
    bool metric;
    bool written;  // by the modeller in a session: the same bytes at the first save, in either unit
  };
  const Case cases[] = {{"session_imperial.QOB", false, true},
                        {"session_metric.QOB", true, true},
                        {"metric_other_writer.QOB", true, true},
                        {"cube.QOB", false, false},
                        {"cube.QOB", true, false},
                        {"every_kind.QOB", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.metric ? " metric" : " imperial"));
    if (c.written && std::getenv("CASARIX_WRITE_GOLDEN")) {
      session(c.metric);
      // Another writer's metric file: its coordinates are not the modeller's own rounding of
      // the unit (each a step of the float above it), which the modeller's writer would not
      // give back.
      if (std::string(c.file) == "metric_other_writer.QOB") {
        ModellerMetricUnits = false;
        for (ModelObject* o = Active()->firstObject; o; o = o->next)
          for (ModelObject* m = o; m; m = m == o ? o->firstMember : m->next)
            for (ModelPoint* p = m->firstPoint; p; p = p->next)
              for (float* triple : {p->inHandle, p->position, p->outHandle, p->fourthTriple})
                for (int i = 0; i < 3; ++i)
                  triple[i] = std::nextafter(static_cast<float>(triple[i] * 0.32808333333333334), 1e9f);
      }
      ASSERT_TRUE(WriteModelObjectFile((here + "/" + c.file).c_str()));
    }
    ModellerMetricUnits = c.metric;
    ClearModelCustomTextureNames();
    std::filesystem::remove(folder_.disk("in.QOB"));
    std::filesystem::copy_file(here + "/" + c.file, folder_.disk("in.QOB"));
    const std::string stored = folder_.read("in.QOB");
    ASSERT_TRUE(Reopen("in.QOB"));
    const std::string first = Save("first.QOB");
    if (c.written) EXPECT_TRUE(first == stored) << "the first save changed the file";
    ASSERT_TRUE(Reopen("first.QOB"));
    EXPECT_TRUE(Save("second.QOB") == first) << "the second save changed the file";
  }
}
