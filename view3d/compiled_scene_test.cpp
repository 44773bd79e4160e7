#include "view3d/compiled_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/records/layer.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/kinds/opening_data.h"
#include "view3d/face_emitters.h"
#include "view3d/texture_upload.h"
#include "view3d/testing/texture_folder.h"
#include "view3d/testing/emitter_fixture.h"

namespace {

class CompiledSceneTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    DeleteSceneDisplayList();
    StencilRefCounter = 2;
    wall_ = Object(ObjectKind::Wall);
    wall_->layer = FloorAtPosition(0);
  }
  void TearDown() override {
    DeleteSceneDisplayList();
    PickPassActive = 0;
    EmitterTest::TearDown();
  }
  // An item of the kind owned by the wall, one face at x = `at`, linked after `prev`.
  RenderItem* Linked(int16_t kind, float at, RenderItem* prev = nullptr, ObjectRecord* owner = nullptr) {
    RenderItem* item = Item(kind, wall_, owner ? owner : wall_, 0, {{at, 0, 0}, {at + 1, 0, 0}, {at + 1, -1, 0}});
    if (prev) prev->next = item;
    return item;
  }
  // The x of the first vertex of every glVertex3f call.
  static std::set<double> DrawnXs(const GlRecorder& recorder) {
    std::set<double> xs;
    for (const GlCall& call : recorder.CallsNamed("glVertex3f")) xs.insert(call.args[0]);
    return xs;
  }
  // Unlinks the chain so that the fixture frees each item once.
  static void Unlink(std::initializer_list<RenderItem*> items) {
    for (RenderItem* item : items) item->next = nullptr;
  }
  ObjectRecord* wall_ = nullptr;
};

TEST_F(CompiledSceneTest, FirstCallRecordsAndTheSecondOnlyReplays) {
  RenderItem* a = Linked(0, 1);
  RenderItem* b = Linked(0, 5, a);
  {
    GlRecorder recorder;
    DrawRenderItemsCompiled(a);
    ASSERT_EQ(recorder.Count("glNewList"), 1u);
    EXPECT_EQ(recorder.CallsNamed("glNewList")[0].args[1], GL_COMPILE_AND_EXECUTE);
    EXPECT_EQ(recorder.Count("glEndList"), 1u);
    EXPECT_EQ(DrawnXs(recorder), (std::set<double>{1, 2, 5, 6}));
  }
  ASSERT_NE(CompiledSceneList, 0u);
  {
    GlRecorder recorder;
    DrawRenderItemsCompiled(a);
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].name, "glCallList");
    EXPECT_EQ(recorder.calls()[0].args[0], CompiledSceneList);
  }
  Unlink({a, b});
}

TEST_F(CompiledSceneTest, WireframeIsDrawnItemByItemEveryTime) {
  s->RenderStyle = kStyleWireframe;
  RenderItem* a = Linked(0, 1);
  for (int call = 0; call < 2; ++call) {
    GlRecorder recorder;
    DrawRenderItemsCompiled(a);
    EXPECT_EQ(recorder.Count("glNewList"), 0u);
    EXPECT_EQ(recorder.Count("glCallList"), 0u);
    EXPECT_EQ(DrawnXs(recorder), (std::set<double>{1, 2}));
  }
  EXPECT_EQ(CompiledSceneList, 0u);
}

// The stencil function calls (function, reference) in order.
std::vector<std::pair<double, double>> StencilFunctions(const GlRecorder& recorder) {
  std::vector<std::pair<double, double>> all;
  for (const GlCall& call : recorder.CallsNamed("glStencilFunc")) all.push_back({call.args[0], call.args[1]});
  return all;
}

TEST_F(CompiledSceneTest, HolesAreCutThroughTheStencilWithTheirOwnReference) {
  RenderItem* wall = Linked(0, 1);
  RenderItem* hole = NewRenderItem();
  hole->kind = 0;
  hole->host = wall_;
  AppendRenderFace(VertexArray({{3, 0, 0}, {4, 0, 0}, {4, -1, 0}}), 3, 0, 1, 0, hole);
  wall->holes = hole;
  GlRecorder recorder;
  DrawRenderItemsCompiled(wall);
  EXPECT_EQ(StencilFunctions(recorder),
            (std::vector<std::pair<double, double>>{{GL_ALWAYS, 2}, {GL_NOTEQUAL, 2}}));
  const auto ops = ArgsOf(recorder, "glStencilOp");
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0], (std::vector<double>{GL_REPLACE, GL_REPLACE, GL_REPLACE}));
  EXPECT_EQ(ops[1], (std::vector<double>{GL_KEEP, GL_KEEP, GL_KEEP}));
  // The hole is drawn before the wall, with colour writes off.
  const auto& calls = recorder.calls();
  size_t colourOff = calls.size(), holeVertex = calls.size(), wallVertex = calls.size();
  for (size_t k = 0; k < calls.size(); ++k) {
    if (calls[k].name == "glColorMask" && calls[k].args[0] == 0 && colourOff == calls.size()) colourOff = k;
    if (calls[k].name == "glVertex3f" && calls[k].args[0] == 3 && holeVertex == calls.size()) holeVertex = k;
    if (calls[k].name == "glVertex3f" && calls[k].args[0] == 1 && wallVertex == calls.size()) wallVertex = k;
  }
  EXPECT_LT(colourOff, holeVertex);
  EXPECT_LT(holeVertex, wallVertex);
  EXPECT_EQ(StencilRefCounter, 3);
}

// Regression: the counter grew without bound, and from 255 on an 8-bit stencil every cut shared
// one value, so the holes of earlier items cut later ones.
TEST_F(CompiledSceneTest, StencilReferenceWrapsAt255WithAClear) {
  s->RenderStyle = kStyleWireframe;  // drawn directly: the same sequence as inside the list
  RenderItem* first = Linked(0, 1);
  RenderItem* second = Linked(0, 5, first);
  for (RenderItem* item : {first, second}) {
    RenderItem* hole = NewRenderItem();
    hole->host = wall_;
    AppendRenderFace(VertexArray({{0, 0, 0}, {1, 0, 0}, {1, -1, 0}}), 3, 0, 1, 0, hole);
    item->holes = hole;
  }
  StencilRefCounter = 254;
  GlRecorder recorder;
  DrawRenderItemsCompiled(first);
  EXPECT_EQ(StencilFunctions(recorder), (std::vector<std::pair<double, double>>{
                                            {GL_ALWAYS, 254}, {GL_NOTEQUAL, 254}, {GL_ALWAYS, 2}, {GL_NOTEQUAL, 2}}));
  bool stencilCleared = false;
  for (const GlCall& call : recorder.CallsNamed("glClear")) stencilCleared |= call.args[0] == GL_STENCIL_BUFFER_BIT;
  EXPECT_TRUE(stencilCleared);
  EXPECT_EQ(StencilRefCounter, 3);
  Unlink({first, second});
}

TEST_F(CompiledSceneTest, PickPassNamesItemsDrawsFramePiecesAndLeavesOutMaskedSurfaces) {
  ObjectRecord* frame = Object(900);
  RenderItem* wall = Linked(0, 1);
  RenderItem* piece = Linked(0, 10, wall);
  piece->part = frame;
  RenderItem* mask = Linked(171, 20, piece);
  RenderItem* masked = Linked(173, 30, mask);
  {
    // Outside a pick the frame piece is left out and the masked surface shows.
    GlRecorder recorder;
    DrawRenderItemsCompiled(wall);
    const std::set<double> xs = DrawnXs(recorder);
    EXPECT_EQ(xs.count(10), 0u);
    EXPECT_EQ(xs.count(30), 1u);
    EXPECT_EQ(recorder.Count("glLoadName"), 0u);
  }
  DeleteSceneDisplayList();
  PickPassActive = 1;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawRenderItemsCompiled(wall);
  const std::set<double> xs = DrawnXs(recorder);
  EXPECT_EQ(xs.count(10), 1u);
  EXPECT_EQ(xs.count(30), 0u);
  std::set<double> names;
  for (const GlCall& call : recorder.CallsNamed("glLoadName")) names.insert(call.args[0]);
  EXPECT_EQ(names.count(PickNameFor(wall)), 1u);
  EXPECT_EQ(names.count(PickNameFor(piece)), 1u);
  for (double name : names) EXPECT_LE(name, double(0xFFFFFFFFu));
  Unlink({wall, piece, mask, masked});
}

// Regression: the floor passes visited only the floors named "First Floor", "Second Floor" and
// "Third Floor", so renamed, translated and fourth floors lost their floors and decks.
TEST_F(CompiledSceneTest, EveryFloorIsVisitedWhateverItsName) {
  const char* names[] = {"Erdgeschoss", "Etage", "Dachboden"};
  for (int k = 0; k < 3; ++k) std::snprintf(FloorAtPosition(k)->name, sizeof FloorAtPosition(k)->name, "%s", names[k]);
  AppendLayer(CreateLayer("Fourth Floor", 1, 1, nullptr));
  ASSERT_EQ(CountFloors(), 4);
  RenderItem* head = nullptr;
  RenderItem* last = nullptr;
  std::vector<RenderItem*> all;
  for (int k = 0; k < 4; ++k) {
    ObjectRecord* floor = Object(ObjectKind::Floor);
    floor->layer = FloorAtPosition(k);
    for (int16_t kind : {int16_t(13), int16_t(51)}) {
      RenderItem* item = Linked(kind, float(10 * k + (kind == 51 ? 5 : 0)), last, floor);
      if (!head) head = item;
      last = item;
      all.push_back(item);
    }
  }
  GlRecorder recorder;
  DrawRenderItemsCompiled(head);
  const std::set<double> xs = DrawnXs(recorder);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(xs.count(10 * k), 1u) << "floor " << k;
    EXPECT_EQ(xs.count(10 * k + 5), 1u) << "deck " << k;
  }
  for (RenderItem* item : all) item->next = nullptr;
}

TEST_F(CompiledSceneTest, HideMaskTable) {
  struct Case {
    const char* what;
    int16_t kind;
    int16_t hostKind;
    int32_t hostSubtype;
    int32_t mask;
    bool hidden;
  };
  const Case cases[] = {
      {"door part", 20, ObjectKind::Door, 0, 0x1, true},
      {"skylight glazing under 0x1", 128, 160, 0, 0x1, false},
      {"skylight glazing under 0x8", 128, 160, 0, 0x8, true},
      {"model object", 15, ObjectKind::Wall, 0, 0x2, true},
      {"roof", 14, ObjectKind::Roof, 0, 0x8, true},
      {"dormer trim", 3, 166, 0, 0x8, true},
      {"door trim under 0x8", 3, ObjectKind::Door, 0, 0x8, false},
      {"symbol of kind 146", 111, 146, 0, 0x80, true},
      {"symbol of sub-kind 109", 111, 56, 109, 0x100, true},
      {"symbol of sub-kind 124", 111, 56, 124, 0x200, true},
      {"symbol of sub-kind 124 under 0x80", 111, 56, 124, 0x80, false},
      {"wall face, every bit", 0, ObjectKind::Wall, 0, 0x38F, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* host = Object(c.hostKind);
    host->subtype = c.hostSubtype;
    RenderItem* item = Item(c.kind, host, host, 0, Square());
    EXPECT_EQ(HiddenBy3DMask(item, c.mask), c.hidden);
  }
}

// The scene list gathers the faces of its uncut items by texture: the same picture as drawing
// item by item (two textures, with given and with generated coordinates, untextured, a polygon, a wall
// cut by a hole and an item beside it), with each texture bound once for the uncut items.
TEST_F(CompiledSceneTest, GatheredFacesDrawTheSamePictureWithOneBindATexture) {
  constexpr int32_t kWood = 4, kOther = 5;  // built-in materials
  ScopedTextureFolder folder;
  for (int32_t material : {kWood, kOther}) {
    char relative[kTexturePathBytes] = "";
    GetTextureImagePath(material, relative, sizeof relative);
    const uint32_t light = material == kWood ? 0xC08040u : 0x40C080u;
    folder.WritePicture(std::string("TEXTURES\\") + relative, 8, 8,
                        [light](int x, int y) { return ((x / 2 + y / 2) % 2) ? light : 0x304080u; });
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  ObjectRecord* window = Object(ObjectKind::Window, Data<OpeningData>());
  // Interleaved: textured, untextured, textured by the trim's planes, a pentagon, textured again.
  RenderItem* a = Item(0, wall_, wall_, kWood, {{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}});
  for (int k = 0; k < 4; ++k) a->faces->vertices[k].u = k == 1 || k == 2, a->faces->vertices[k].v = k >= 2;
  RenderItem* b = Item(0, wall_, wall_, 0, {{10, 0, 0}, {20, 0, 0}, {20, -10, 0}, {10, -10, 0}});
  RenderItem* c = Item(1, window, window, kOther, {{20, 0, 0}, {32, 0, 0}, {32, -10, 0}, {20, -10, 0}});
  RenderItem* d = Item(0, wall_, wall_, 0, {{0, -10, 0}, {8, -10, 0}, {12, -15, 0}, {8, -20, 0}, {0, -20, 0}});
  d->colour2 = {60000, 20000, 10000};
  RenderItem* e = Item(1, window, window, kOther, {{12, -10, 0}, {32, -10, 0}, {32, -20, 0}, {12, -20, 0}});
  RenderItem* wall = Item(0, wall_, wall_, kWood, {{0, -20, 0}, {20, -20, 0}, {20, -32, 0}, {0, -32, 0}});
  RenderItem* hole = NewRenderItem();
  hole->host = wall_;
  AppendRenderFace(VertexArray({{4, -23, 0}, {12, -23, 0}, {12, -29, 0}, {4, -29, 0}}), 4, 0, 0, 1, hole);
  wall->holes = hole;
  RenderItem* over = Item(0, wall_, wall_, 0, {{20, -20, 0}, {32, -20, 0}, {32, -32, 0}, {20, -32, 0}});
  const std::vector<RenderItem*> chain = {a, b, c, wall, d, e, over};
  for (size_t k = 0; k + 1 < chain.size(); ++k) chain[k]->next = chain[k + 1];
  UploadItemTextures(a);

  auto picture = [&](bool gathered, size_t* binds, size_t* begins) {
    BatchSceneFaces = gathered;
    DeleteSceneDisplayList();
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    GlRecorder recorder;
    DrawRenderItemsCompiled(a);
    glFinish();
    *binds = recorder.Count("glBindTexture");
    *begins = recorder.Count("glBegin");
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(ReadGlPixel(x, y));
    return pixels;
  };
  size_t bindsApart = 0, beginsApart = 0, bindsGathered = 0, beginsGathered = 0;
  const std::vector<uint32_t> apart = picture(false, &bindsApart, &beginsApart);
  const std::vector<uint32_t> gathered = picture(true, &bindsGathered, &beginsGathered);
  BatchSceneFaces = true;
  EXPECT_EQ(bindsApart, 4u);  // wood, the other, wood, the other
  EXPECT_EQ(bindsGathered, 3u);  // each once for the uncut items, and the cut wall's own
  EXPECT_LT(beginsGathered, beginsApart);
  ASSERT_EQ(apart.size(), gathered.size());
  size_t differing = 0;
  for (size_t k = 0; k < apart.size(); ++k) differing += apart[k] != gathered[k];
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(gathered[size_t(26) * kSize + 8], 0u) << "the hole shows the background";
  EXPECT_NE(gathered[size_t(26) * kSize + 26], 0u) << "the item beside the hole is not cut";
  std::set<uint32_t> colours(gathered.begin(), gathered.end());
  EXPECT_GT(colours.size(), 4u) << "textured and plain faces";
  for (RenderItem* item : chain) item->next = nullptr;
  glDisable(GL_DEPTH_TEST);
  glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kWood));
  glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kOther));
}

}  // namespace

namespace {

// A wall with a hole over an empty background: the background shows through the hole, and an
// item drawn later over the same place is not cut by it.
TEST_F(CompiledSceneTest, BackgroundShowsThroughAWallsHole) {
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  RenderItem* wall = Item(0, wall_, wall_, 0, {{0, 0, 0}, {16, 0, 0}, {16, -kSize, 0}, {0, -kSize, 0}});
  RenderItem* hole = NewRenderItem();
  hole->host = wall_;
  AppendRenderFace(VertexArray({{4, -4, 0}, {12, -4, 0}, {12, -12, 0}, {4, -12, 0}}), 4, 0, 0, 1, hole);
  wall->holes = hole;
  RenderItem* later = Item(0, wall_, wall_, 0, {{16, 0, 0}, {kSize, 0, 0}, {kSize, -kSize, 0}, {16, -kSize, 0}});
  wall->next = later;
  DrawRenderItemsCompiled(wall);
  glFinish();
  EXPECT_EQ(ReadGlPixel(8, 8), 0u);   // inside the hole
  EXPECT_NE(ReadGlPixel(2, 20), 0u);  // the wall
  EXPECT_NE(ReadGlPixel(24, 8), 0u);  // the later item
  wall->next = nullptr;
}

}  // namespace

namespace {

// A scene of more owners than a block holds keeps its uncut faces in blocks. After the items of
// one object change (its item goes, a new object's item comes at the end), the next frame
// records again only the block that held the old item and the block that takes the new one, and
// draws what a fresh recording of the whole scene draws.
TEST_F(CompiledSceneTest, ALargeSceneRecordsAgainOnlyTheBlocksOfTheChangedItems) {
  const int owners = int(kOwnersPerSceneBlock) * 2 + 10;  // three blocks
  auto square = [&](int cell) {
    ObjectRecord* owner = Object(ObjectKind::Wall);
    owner->layer = FloorAtPosition(0);
    const float x = float(cell % 16) * 2, y = float(cell / 16) * 2;
    RenderItem* item =
        Item(0, owner, owner, 0, {{x, -y, 0}, {x + 1.5f, -y, 0}, {x + 1.5f, -y - 1.5f, 0}, {x, -y - 1.5f, 0}});
    item->colour2 = {uint16_t(2000 + cell * 400), 30000, 50000};
    return item;
  };
  std::vector<RenderItem*> chain;
  for (int k = 0; k < owners; ++k) chain.push_back(square(k));
  auto link = [&] {
    for (size_t k = 0; k + 1 < chain.size(); ++k) chain[k]->next = chain[k + 1];
    chain.back()->next = nullptr;
  };
  link();
  auto picture = [&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawRenderItemsCompiled(chain.front());
    glFinish();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(ReadGlPixel(x, y));
    return pixels;
  };
  DeleteSceneDisplayList();
  {
    GlRecorder recorder;
    picture();
    EXPECT_EQ(SceneBlocksRecorded, 3);
    EXPECT_EQ(recorder.Count("glNewList"), 4u);  // the three blocks and the list calling them
  }
  {
    GlRecorder recorder;
    picture();
    EXPECT_EQ(recorder.Count("glNewList"), 0u);
  }
  // The item of the sixth object goes; a new object's comes at the end, at cell 200.
  RenderItem* gone = chain[5];
  chain.erase(chain.begin() + 5);
  gone->next = nullptr;
  chain.push_back(square(200));
  link();
  NoteSceneItemsChanged();
  std::vector<uint32_t> changed;
  {
    GlRecorder recorder;
    changed = picture();
    EXPECT_EQ(SceneBlocksRecorded, 2);
    EXPECT_EQ(recorder.Count("glNewList"), 3u);
  }
  DeleteSceneDisplayList();
  const std::vector<uint32_t> fresh = picture();
  EXPECT_EQ(changed, fresh);
  auto at = [&](const std::vector<uint32_t>& pixels, int cell) {
    const int x = (cell % 16) * 2, y = (cell / 16) * 2;
    return pixels[size_t(y) * kSize + x] & 0xFFFFFF;
  };
  EXPECT_EQ(at(changed, 5), 0u) << "the old item is gone";
  EXPECT_NE(at(changed, 200), 0u) << "the new one is drawn";
  EXPECT_NE(at(changed, 6), 0u);
  for (RenderItem* item : chain) item->next = nullptr;
}

// Once a large scene's blocks went, every object freed afterwards (each working shape a rebuild
// frees goes through the scene's change note) cleared the table of the owners' blocks at the size
// that scene had grown it to: the flat ceilings' rebuild read 1.4x as long after the benchmarks
// that had drawn large designs. Letting the blocks go lets the grown table go too.
TEST_F(CompiledSceneTest, LettingALargeScenesBlocksGoLetsItsOwnerTableGo) {
  const int owners = int(kOwnersPerSceneBlock) * 4 + 10;
  std::vector<RenderItem*> chain;
  for (int k = 0; k < owners; ++k) {
    ObjectRecord* owner = Object(ObjectKind::Wall);
    owner->layer = FloorAtPosition(0);
    const float x = float(k % 64), y = float(k / 64);
    chain.push_back(Item(0, owner, owner, 0, {{x, -y, 0}, {x + 0.5f, -y, 0}, {x + 0.5f, -y - 0.5f, 0}}));
    if (k > 0) chain[size_t(k) - 1]->next = chain.back();
  }
  DeleteSceneDisplayList();
  DrawRenderItemsCompiled(chain.front());
  EXPECT_EQ(SceneBlocksRecorded, 5);
  EXPECT_GT(SceneBlockOwnerBuckets(), size_t(owners));
  DeleteSceneDisplayList();
  EXPECT_LE(SceneBlockOwnerBuckets(), 1024u);
  NoteSceneItemsChanged();  // an object freed with no blocks left
  EXPECT_LE(SceneBlockOwnerBuckets(), 1024u);
  for (RenderItem* item : chain) item->next = nullptr;
}

}  // namespace
