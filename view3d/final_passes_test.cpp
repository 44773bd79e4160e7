/*
 * Tests the final passes mainly by recording the GL calls they make and checking which shapes were
 * drawn, in what order and under which stencil state. The fixture links items into a chain and
 * gives each shape its own starting x, so a recording can be read as a list of short lines naming
 * shapes by that x. Where calls alone do not settle the matter, the tests read back GL state or
 * pixels, or count progress ticks. The passes are steered by global flags, so the fixture and the
 * tests put these back before the next test runs.
 */
#include "view3d/final_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <set>

#include "core/records/layer.h"
#include "core/program/program_profile.h"
#include "core/kinds/opening_data.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "view3d/compiled_scene.h"
#include "view3d/render_frame.h"
#include "view3d/face_emitters.h"
#include "view3d/render_progress.h"
#include "view3d/texture_upload.h"
#include "view3d/testing/texture_folder.h"
#include "view3d/testing/emitter_fixture.h"

namespace {

// The stencil, mask and draw calls of a recording, one line each: "draw x" for a polygon whose
// first vertex lies at x.
std::vector<std::string> StateLines(const GlRecorder& recorder) {
  // Turns a recording into lines that can be compared as text. Calls of other kinds are dropped,
  // so a test does not depend on texture or colour calls between the ones it checks.
  std::vector<std::string> lines;
  const auto& calls = recorder.calls();
  for (size_t i = 0; i < calls.size(); ++i) {
    const GlCall& c = calls[i];
    // Arguments are cut to whole numbers, so shapes must start at whole x values to be told apart.
    auto arg = [&](size_t k) { return std::to_string(static_cast<long long>(c.args[k])); };
    if (c.name == "glBegin") {
      // Looks ahead from glBegin to the first vertex and stops there, which gives one line for a
      // primitive however many vertices it has. A primitive without vertices gives no line.
      for (size_t j = i + 1; j < calls.size() && calls[j].name != "glEnd"; ++j)
        if (calls[j].name == "glVertex3f") {
          lines.push_back("draw " + std::to_string(static_cast<long long>(calls[j].args[0])));
          break;
        }
    } else if (c.name == "glStencilFunc") {
      const char* f = c.args[0] == GL_ALWAYS ? "ALWAYS" : c.args[0] == GL_NOTEQUAL ? "NOTEQUAL" : c.args[0] == GL_EQUAL ? "EQUAL" : "?";
      lines.push_back(std::string("func ") + f + " " + arg(1) + " " + arg(2));
    } else if (c.name == "glStencilOp") {
      const bool replace = c.args[0] == GL_REPLACE && c.args[1] == GL_REPLACE && c.args[2] == GL_REPLACE;
      const bool keep = c.args[0] == GL_KEEP && c.args[1] == GL_KEEP && c.args[2] == GL_KEEP;
      lines.push_back(replace ? "op REPLACE" : keep ? "op KEEP" : "op ?");
    } else if (c.name == "glColorMask") {
      // The first channel stands for all four, as the passes switch them together.
      lines.push_back("colour " + arg(0));
    } else if (c.name == "glDepthMask") {
      lines.push_back("depth " + arg(0));
    } else if ((c.name == "glEnable" || c.name == "glDisable") && c.args[0] == GL_STENCIL_TEST) {
      lines.push_back(c.name == "glEnable" ? "stencil on" : "stencil off");
    } else if (c.name == "glEnable" && c.args[0] == GL_BLEND) {
      // Switching blending off gives no line, so a test that cares about it has to ask GL.
      lines.push_back("blend on");
    } else if (c.name == "glClear" && (static_cast<long long>(c.args[0]) & GL_STENCIL_BUFFER_BIT)) {
      // The bit is tested rather than the whole mask, so a clear of several buffers at once counts
      // as well.
      lines.push_back("clear stencil");
    }
  }
  return lines;
}

// The lines up to the first stencil clear (the per-floor passes begin with one).
std::vector<std::string> MainLoopLines(const GlRecorder& recorder) {
  std::vector<std::string> lines = StateLines(recorder), prefix;
  for (const std::string& line : lines) {
    // A recording without a stencil clear is returned whole.
    if (line == "clear stencil") break;
    prefix.push_back(line);
  }
  return prefix;
}

// The drawers tick the render's progress for every item they go on to draw.
int g_progressTicks = 0;

bool Drew(const GlRecorder& recorder, int x) {
  for (const std::string& line : StateLines(recorder))
    if (line == "draw " + std::to_string(x)) return true;
  return false;
}

// Builds the chain of items that the tests hand to the passes. Add links a new item to the end,
// Sub makes a loose one for `holes` or `attached`, and list() gives the head, or null for an empty
// chain.
class FinalPassesTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    // A known start makes the first item with holes use reference 2, which the expected lines rely
    // on.
    StencilRefCounter = 2;
    wall_ = Object(ObjectKind::Wall);
    // The wall sits on the first floor, so items that name no owner of their own belong to that
    // floor.
    wall_->layer = FloorAtPosition(0);
  }
  void TearDown() override {
    // The links are undone first, so no item still points at another when the base fixture tears
    // down.
    for (RenderItem* item : chain_) item->next = nullptr;
    PickPassActive = 0;
    MirrorRenderActive = 0;
    MirrorPlane = 0;
    // These flags are global and would otherwise change what the next test draws.
    CompilingLightScene = LightPassActive = PlainWhitePass = SkipTranslucentItems = 0;
    EmitterTest::TearDown();
  }
  // An item with one face starting at x = `at`, owned by `owner` (the wall when null), appended
  // to the chain the test draws.
  RenderItem* Add(int16_t kind, float at, ObjectRecord* owner = nullptr, ObjectRecord* host = nullptr) {
    // The wall stands in for a missing host or owner. The face is a triangle from `at` to `at` +
    // 1, so shapes ten apart do not touch.
    RenderItem* item = Item(kind, host ? host : wall_, owner ? owner : wall_, 0,
                            {{at, 0, 0}, {at + 1, 0, 0}, {at + 1, -1, 0}});
    if (!chain_.empty()) chain_.back()->next = item;
    chain_.push_back(item);
    return item;
  }
  // A sub-item of one face at x = `at`, freed with its parent.
  RenderItem* Sub(float at) const {
    RenderItem* item = ItemWithFace(0, {{at, 0, 0}, {at + 1, 0, 0}, {at + 1, -1, 0}});
    // The sub-item needs an owner, host and part of its own, since it goes through the same
    // drawers as a listed item.
    item->owner = item->host = item->part = wall_;
    return item;
  }
  RenderItem* list() const { return chain_.empty() ? nullptr : chain_.front(); }
  // A new chain for the next case of a table.
  void Restart() {
    // Unlinks the items without freeing them; the next case then starts from an empty chain.
    for (RenderItem* item : chain_) item->next = nullptr;
    chain_.clear();
  }
  ObjectRecord* wall_ = nullptr;
  std::vector<RenderItem*> chain_;
};

TEST_F(FinalPassesTest, HoledItemCutsItsHolesThroughTheStencilThenDrawsItsAttachedItems) {
  RenderItem* wall = Add(0, 10);
  wall->holes = Sub(20);
  wall->attached = Sub(30);
  GlRecorder recorder;
  DrawRenderItemsFinal(list());
  // The hole at 20 is written first with colour and depth off, then the wall at 10 is drawn where
  // the stencil is not 2. The attached item at 30 comes before the test is switched off, so it is
  // cut as well.
  const std::vector<std::string> want = {
      "stencil on", "func ALWAYS 2 65535", "op REPLACE", "colour 0", "depth 0", "draw 20",
      "colour 1",   "depth 1",             "func NOTEQUAL 2 65535", "op KEEP", "draw 10", "draw 30",
      "stencil off"};
  EXPECT_EQ(MainLoopLines(recorder), want);
  // One item with holes uses up one reference, 2 to 3.
  EXPECT_EQ(StencilRefCounter, 3);
}

TEST_F(FinalPassesTest, StencilReferenceWrapsAt255ToAClearedBufferAndTwo) {
  // The first cut uses 254 and moves the counter to 255. The second cannot use that, so it gets a
  // cleared buffer and reference 2, and the counter ends at 3.
  StencilRefCounter = 254;
  Add(0, 10)->holes = Sub(20);
  Add(0, 40)->holes = Sub(50);
  GlRecorder recorder;
  DrawRenderItemsFinal(list());
  const std::vector<std::string> lines = MainLoopLines(recorder);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "func ALWAYS 254 65535");
  // The second cut begins after the stencil buffer was cleared for the wrap.
  const std::vector<std::string> all = StateLines(recorder);
  std::vector<std::string> funcs;
  // The full recording is filtered here because MainLoopLines would stop at the clear made for the
  // wrap, before the second cut.
  for (const std::string& l : all)
    if (l.rfind("func ALWAYS", 0) == 0 || l == "clear stencil") funcs.push_back(l);
  ASSERT_GE(funcs.size(), 3u);
  EXPECT_EQ(funcs[0], "func ALWAYS 254 65535");
  EXPECT_EQ(funcs[1], "clear stencil");
  EXPECT_EQ(funcs[2], "func ALWAYS 2 65535");
  EXPECT_EQ(StencilRefCounter, 3);
}

TEST_F(FinalPassesTest, TranslucentHoledItemIsDrawnWholeAndBlendedAfterTheOpaqueOnes) {
  // The pane comes first in the list, so finding it last in the recording shows that alpha decides
  // the order and not the position.
  RenderItem* pane = Add(0, 10);
  pane->alpha = 128;
  pane->holes = Sub(20);
  Add(0, 40);
  GlRecorder recorder;
  DrawRenderItemsFinal(list());
  const std::vector<std::string> lines = StateLines(recorder);
  EXPECT_FALSE(Drew(recorder, 20));
  // No reference is written, so the pane's hole was not cut.
  for (const std::string& l : lines) EXPECT_NE(l, "func ALWAYS 2 65535");
  // The opaque item first, the pane last and blended.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "draw 40");
  EXPECT_EQ(lines[lines.size() - 2], "blend on");
  EXPECT_EQ(lines.back(), "draw 10");
  // The counter has not moved, as translucent items take no reference.
  EXPECT_EQ(StencilRefCounter, 2);
}

TEST_F(FinalPassesTest, TranslucentItemsAreLeftOutOfDepthMaskAndWhitePasses) {
  Add(0, 10)->alpha = 100;
  // One flag is raised at a time, so each has to keep the item out by itself.
  for (uint8_t* flag : {&CompilingLightScene, &LightPassActive, &PlainWhitePass, &SkipTranslucentItems}) {
    PassFlagScope pass(*flag);
    GlRecorder recorder;
    DrawRenderItemsFinal(list());
    EXPECT_FALSE(Drew(recorder, 10));
  }
  // The same item is drawn once the flags are down, which shows that the flags kept it out and not
  // its setup.
  GlRecorder recorder;
  DrawRenderItemsFinal(list());
  EXPECT_TRUE(Drew(recorder, 10));
}

TEST_F(FinalPassesTest, HideBitsAndKindsDecideWhatTheOpaqueLoopDraws) {
  ObjectRecord* skylight = Object(ObjectKind::Skylight);
  ObjectRecord* door = Object(ObjectKind::Door);
  ObjectRecord* light = Object(68);
  ObjectRecord* room = Object(ObjectKind::Floor);
  room->subtype = 170;
  room->layer = FloorAtPosition(0);
  ObjectRecord* loose = Object(ObjectKind::Floor);  // on no floor: the floor pass leaves it out too
  ObjectRecord* plant = Object(ObjectKind::Plant);
  // Each row gives an item, a hide mask and whether the item should appear. The host matters as
  // well as the kind: kind 20 disappears under 0x1 when a door hosts it, but under 0x8 when a
  // skylight does.
  struct Case {
    int16_t kind;
    int16_t role;
    ObjectRecord* host;
    ObjectRecord* owner;
    int32_t mask;
    bool drawn;
  } cases[] = {
      {20, 0, door, nullptr, 0x1, false},   {20, 0, skylight, nullptr, 0x1, true},
      {20, 0, skylight, nullptr, 0x8, false}, {128, 0, door, nullptr, 0x8, true},
      {1, 0, skylight, nullptr, 0x8, false},  {1, 0, door, nullptr, 0x8, true},
      {14, 0, nullptr, nullptr, 0x8, false},  {14, 0, nullptr, nullptr, 0x1, true},
      {15, 0, nullptr, nullptr, 0x2, false},  {111, 0, light, nullptr, 0x80, false},
      {111, 0, light, nullptr, 0x100, true},  {0, RenderRole::kPlantBillboard, nullptr, nullptr, 0x4, false},
      {0, RenderRole::kPlantBillboard, nullptr, nullptr, 0, true}, {36, 0, nullptr, loose, 0, false},
      {173, 0, nullptr, nullptr, 0, false},   {13, 0, nullptr, room, 0, true},
      {900, 0, nullptr, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh chain holds just this row's item, so an item left from an earlier row cannot pass
    // for it.
    Restart();
    RenderItem* item = Add(c.kind, 10, c.owner, c.host);
    item->role = c.role;
    if (c.role == RenderRole::kPlantBillboard) {
      item->owner = plant;
      item->look1.materialId = 4;
      item->plantHalfWidth = 10, item->plantHeight = 20;
    }
    s->DisplayToggles3D = c.mask;
    // The count starts again for each row; otherwise a plant drawn earlier would make a hidden one
    // look drawn.
    g_progressTicks = 0;
    SetRenderProgressTick([] { ++g_progressTicks; });
    GlRecorder recorder;
    DrawRenderItemsFinal(list());
    // The tick is a global hook, so it is taken out before the next row.
    SetRenderProgressTick(nullptr);
    // Kind 13 of a room's own floor is drawn by the opaque loop, not by the floor pass. A plant's
    // picture faces the camera wherever its footprint lies: its drawer's progress tick tells.
    const bool drawn = c.role == RenderRole::kPlantBillboard ? g_progressTicks > 0 : Drew(recorder, 10);
    EXPECT_EQ(drawn, c.drawn) << "kind " << c.kind << " role " << c.role << " mask " << c.mask;
  }
  Restart();
  Add(900, 10);
  // Kind 900 is expected to be missing in the table above and to appear here, as it is drawn
  // during a pick alone.
  PickPassActive = 1;
  GlRecorder recorder;
  DrawRenderItemsFinal(list());
  EXPECT_TRUE(Drew(recorder, 10));
}

// A floor of thickness 1 at elevation 0 on the first floor, and cutouts against it.
TEST_F(FinalPassesTest, FloorCutTable) {
  // The surface spans heights 0 to 1 in every row. A cutout from 1 to 3 touches it at 1 and one
  // from -2 to 0 touches it at 0, and both cut. One from 1.5 to 3.5 misses it. The mask rows put
  // the cutter at 9 to show that height does not matter for kind 171.
  struct Case {
    const char* what;
    int16_t surfaceKind;
    int16_t cutKind;
    int32_t cutSub;
    float cutElevation;
    float cutThickness;
    int cutFloor;
    bool walkEyeBelow;
    bool mirror;
    bool cuts;
  } cases[] = {
      {"overlapping cutout", 13, 48, 0, 0.5f, 2, 0, false, false, true},
      {"touching from above", 13, 48, 0, 1.0f, 2, 0, false, false, true},
      {"touching from below", 13, 48, 0, -2.0f, 2, 0, false, false, true},
      {"disjoint", 13, 48, 0, 1.5f, 2, 0, false, false, false},
      {"other floor", 13, 48, 0, 0.5f, 2, 1, false, false, false},
      {"deck cutout on a floor", 13, 48, 51, 0.5f, 2, 0, false, false, false},
      {"deck cutout on a deck", 51, 48, 51, 0.5f, 2, 0, false, false, true},
      {"floor cutout on a deck", 51, 48, 0, 0.5f, 2, 0, false, false, false},
      {"eye below, cutout from above", 13, 48, 0, 0.5f, 2, 0, true, false, false},
      {"eye below, cutout from below", 13, 127, 0, 0.5f, 2, 0, true, false, true},
      {"eye above, cutout from below", 13, 127, 0, 0.5f, 2, 0, false, false, false},
      {"mask", 13, 171, 0, 9, 0, 0, false, false, true},
      {"mask in the mirror image", 13, 171, 0, 9, 0, 0, false, true, false},
  };
  for (const Case& c : cases) {
    Restart();
    ObjectRecord* floor = Object(c.surfaceKind);
    floor->layer = FloorAtPosition(0);
    // Both slots are filled because the pass reads a different one for a deck than for a floor.
    floor->kindValues[0] = 1;  // a deck's height
    floor->kindValues[2] = 1;  // a floor's thickness
    ObjectRecord* cutout = Object(48);
    cutout->layer = FloorAtPosition(c.cutFloor);
    cutout->subtype = c.cutSub;
    cutout->elevation = c.cutElevation;
    cutout->kindValues[2] = c.cutThickness;
    // The surface is added before its cutter, so the pass has to look ahead in the list to cut it.
    Add(c.surfaceKind, 10, floor);
    Add(c.cutKind, 20, cutout);
    s->viewingMethod = 1;
    // An eye at -5 is below the cutout and one at 50 is above it.
    s->eyeElevation = c.walkEyeBelow ? -5.0f : 50.0f;  // the cutout's first vertex is at height 0
    MirrorRenderActive = c.mirror;
    GlRecorder recorder;
    DrawFloorsWithCutouts(list());
    // A cutter is drawn for the stencil and for nothing else, so whether its shape appears tells
    // whether it cut.
    EXPECT_EQ(Drew(recorder, 20), c.cuts) << c.what;
    // The surface itself must be drawn in every row, cut or not.
    EXPECT_TRUE(Drew(recorder, 10)) << c.what;
    bool wrote = false;
    // Reference 1 is the one used for floor cuts, so this line appears exactly when a cut was
    // begun.
    for (const std::string& l : StateLines(recorder)) wrote = wrote || l == "func ALWAYS 1 65535";
    EXPECT_EQ(wrote, c.cuts) << c.what;
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << c.what;
  }
}

TEST_F(FinalPassesTest, CutoutIsRaisedInTheMirrorImageAndPutBackExactly) {
  ObjectRecord* floor = Object(13);
  floor->layer = FloorAtPosition(0);
  floor->kindValues[2] = 1;
  ObjectRecord* cutout = Object(48);
  cutout->layer = FloorAtPosition(0);
  cutout->kindValues[2] = 1;
  Add(13, 10, floor);
  RenderItem* cut = Add(48, 20, cutout);
  // A float cannot hold -1.1 exactly, so a height worked back by adding 0.25 again might differ in
  // its last bits.
  cut->faces->vertices[2].y = -1.1f;
  const std::vector<OutlineVertex> before = Vertices(cut);
  MirrorRenderActive = 1;
  MirrorPlane = -3;
  GlRecorder recorder;
  DrawFloorsWithCutouts(list());
  // Drawn at y - 0.25 - 2m, the depth written with it.
  bool seen = false;
  // The second and third vertices both lie at x = 21, so y picks out the third: -1.1 - 0.25 + 6 =
  // 4.65, where 6 is -2 times the plane at -3.
  for (const auto& v : ArgsOf(recorder, "glVertex3f"))
    if (v[0] == 21 && std::fabs(v[1] - (-1.1 - 0.25 + 6)) < 1e-5) seen = true;
  EXPECT_TRUE(seen);
  const std::vector<std::string> lines = StateLines(recorder);
  const auto write = std::find(lines.begin(), lines.end(), "func ALWAYS 1 65535");
  ASSERT_NE(write, lines.end());
  EXPECT_NE(std::find(write, lines.end(), "depth 1"), lines.end());
  const std::vector<OutlineVertex> after = Vertices(cut);
  ASSERT_EQ(after.size(), before.size());
  // Comparing the bytes is stricter than comparing floats, which would accept 0 for -0.
  for (size_t k = 0; k < after.size(); ++k) EXPECT_EQ(std::memcmp(&after[k].y, &before[k].y, sizeof(float)), 0);
}

TEST_F(FinalPassesTest, EveryFloorIsVisitedWhateverItIsCalled) {
  std::vector<LayerRecord*> floors;
  const char* names[] = {"Basement", "Ground", "Loft"};
  for (int i = 0; i < 3; ++i) {
    floors.push_back(FloorAtPosition(i));
    ASSERT_NE(floors.back(), nullptr);
    std::strncpy(floors.back()->name, names[i], 255);
  }
  LayerRecord* fourth = CreateLayer("Tower", 1, 0, nullptr);
  ASSERT_NE(fourth, nullptr);
  // The fourth floor goes before the view layers, with the other floors.
  LayerRecord* last = floors.back();
  // The chain is linked both ways, so four links are set. Reading last->next has to come before it
  // is overwritten.
  fourth->next = last->next;
  if (last->next) last->next->prev = fourth;
  last->next = fourth;
  fourth->prev = last;
  floors.push_back(fourth);
  // Confirms that the new layer counts as a floor before the test relies on it.
  ASSERT_EQ(CountFloors(), 4);
  for (int i = 0; i < 4; ++i) {
    ObjectRecord* floor = Object(13);
    floor->layer = floors[i];
    // Floors start at 10, 20, 30 and 40 and ceilings at 100, 110, 120 and 130, so a missing one
    // can be named by its x.
    Add(13, float(10 * (i + 1)), floor);
    ObjectRecord* ceilingHost = Object(10);
    // Subtype 183 on the host is what makes the item a ceiling surface, while the floor it belongs
    // to comes from its owner's layer.
    ceilingHost->subtype = 183;
    ObjectRecord* ceilingOwner = Object(185);
    ceilingOwner->layer = floors[i];
    Add(10, float(100 + 10 * i), ceilingOwner, ceilingHost);
  }
  GlRecorder recorder;
  DrawRenderItemsFinal(list());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Drew(recorder, 10 * (i + 1))) << "floor " << i;
    EXPECT_TRUE(Drew(recorder, 100 + 10 * i)) << "ceiling " << i;
  }
}

TEST_F(FinalPassesTest, CeilingOpeningsCutOnlyAtExactlyTheCeilingsHeight) {
  ObjectRecord* room = Object(185);
  room->layer = FloorAtPosition(0);
  // The room's 8 is added to each host's elevation. The ceiling and the level opening both come to
  // 9, the higher opening to 9.5.
  room->elevation = 8;
  ObjectRecord* surface = Object(10);
  surface->subtype = 183;
  surface->elevation = 1;
  ObjectRecord* level = Object(10);
  level->subtype = 184;
  level->elevation = 1;
  ObjectRecord* higher = Object(10);
  higher->subtype = 184;
  higher->elevation = 1.5f;
  Add(10, 10, room, surface);
  Add(10, 20, room, level);
  Add(10, 30, room, higher);
  GlRecorder recorder;
  DrawCustomCeilings(list(), 0);
  EXPECT_TRUE(Drew(recorder, 10));
  EXPECT_TRUE(Drew(recorder, 20));
  // Openings are drawn only as cutters, so one at another height does not appear at all.
  EXPECT_FALSE(Drew(recorder, 30));
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(FinalPassesTest, InterruptedRenderStopsBeforeTheNextFloor) {
  ObjectRecord* floor = Object(13);
  floor->layer = FloorAtPosition(1);
  Add(13, 10, floor);
  // The flag is already up when the pass starts, so the loop over the floors ends before it draws
  // anything.
  RenderInterrupted = 1;
  GlRecorder recorder;
  DrawFloorsWithCutouts(list());
  // Lowered before the check, since a flag left up would stop the passes of later tests.
  RenderInterrupted = 0;
  EXPECT_FALSE(Drew(recorder, 10));
}

TEST_F(FinalPassesTest, PassesLeaveStencilAndBlendingOffAndWritesOn) {
  // A wall with a hole, a translucent item and a floor take the three paths that change stencil,
  // blending and write masks.
  RenderItem* wall = Add(0, 10);
  wall->holes = Sub(20);
  Add(0, 30)->alpha = 128;
  ObjectRecord* floor = Object(13);
  floor->layer = FloorAtPosition(0);
  Add(13, 40, floor);
  DrawRenderItemsFinal(list());
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // The masks start at zero, so the checks below cannot pass on values that GL did not fill in.
  GLboolean colour[4] = {0, 0, 0, 0}, depth = 0;
  glGetBooleanv(GL_COLOR_WRITEMASK, colour);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
  EXPECT_TRUE(colour[0] && colour[1] && colour[2] && colour[3]);
  EXPECT_TRUE(depth);
  EXPECT_FALSE(ItemsAddedFlag);
}

// The opaque half of a final pass, as the kept lists record it, gathers the faces of its uncut
// items by texture: the same picture as drawing item by item (two textures, with given and with
// generated coordinates, untextured, a pentagon, a wall cut by a hole and an item beside it), each
// texture bound once for the uncut items, and the state left as a pass leaves it.
TEST_F(FinalPassesTest, GatheredFacesDrawTheSamePictureWithOneBindATexture) {
  constexpr int32_t kWood = 4, kOther = 5;  // built-in materials
  ScopedTextureFolder folder;
  for (int32_t material : {kWood, kOther}) {
    char relative[kTexturePathBytes] = "";
    GetTextureImagePath(material, relative, sizeof relative);
    // The two materials get different pictures, so a face drawn with the wrong one changes the
    // pixels.
    const uint32_t light = material == kWood ? 0xC08040u : 0x40C080u;
    folder.WritePicture(std::string("TEXTURES\\") + relative, 8, 8,
                        [light](int x, int y) { return ((x / 2 + y / 2) % 2) ? light : 0x304080u; });
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  ObjectRecord* window = Object(ObjectKind::Window, Data<OpeningData>());
  // Unlike the fixture's Add, this takes the corners and the material, and uses one object as both
  // host and owner.
  auto add = [&](int16_t kind, ObjectRecord* host, int32_t material, std::initializer_list<FaceVertex> corners) {
    RenderItem* item = Item(kind, host, host, material, corners);
    if (!chain_.empty()) chain_.back()->next = item;
    chain_.push_back(item);
    return item;
  };
  RenderItem* a = add(0, wall_, kWood, {{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}});
  // Gives the corners the coordinates (0, 0), (1, 0), (1, 1) and (0, 1), so the picture covers the
  // face once.
  for (int k = 0; k < 4; ++k) a->faces->vertices[k].u = k == 1 || k == 2, a->faces->vertices[k].v = k >= 2;
  add(0, wall_, 0, {{10, 0, 0}, {20, 0, 0}, {20, -10, 0}, {10, -10, 0}});
  add(1, window, kOther, {{20, 0, 0}, {32, 0, 0}, {32, -10, 0}, {20, -10, 0}});
  RenderItem* wall = add(0, wall_, kWood, {{0, -20, 0}, {20, -20, 0}, {20, -32, 0}, {0, -32, 0}});
  RenderItem* hole = NewRenderItem();
  hole->host = wall_;
  AppendRenderFace(VertexArray({{4, -23, 0}, {12, -23, 0}, {12, -29, 0}, {4, -29, 0}}), 4, 0, 0, 1, hole);
  // This wall is the single item with a hole, so it is the one the gathered run has to hold back
  // and draw by itself.
  wall->holes = hole;
  add(0, wall_, 0, {{0, -10, 0}, {8, -10, 0}, {12, -15, 0}, {8, -20, 0}, {0, -20, 0}})->colour2 = {60000, 20000, 10000};
  add(1, window, kOther, {{12, -10, 0}, {32, -10, 0}, {32, -20, 0}, {12, -20, 0}});
  add(0, wall_, 0, {{20, -20, 0}, {32, -20, 0}, {32, -32, 0}, {20, -32, 0}});
  // The textures are uploaded before any recording starts, so binds made while uploading are not
  // counted.
  UploadItemTextures(list());

  // Draws the scene from cleared buffers, counts binds and primitives, and returns the pixels row
  // by row. Both runs go through it, so they differ in the `gathered` argument alone.
  auto picture = [&](bool gathered, size_t* binds, size_t* begins) {
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    GlRecorder recorder;
    DrawOpaqueItemsFinal(list(), false, gathered);
    glFinish();
    *binds = recorder.Count("glBindTexture");
    *begins = recorder.Count("glBegin");
    // Checked inside the helper so that both ways of drawing must leave the same state behind.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(ReadGlPixel(x, y));
    return pixels;
  };
  size_t bindsApart = 0, beginsApart = 0, bindsGathered = 0, beginsGathered = 0;
  const std::vector<uint32_t> apart = picture(false, &bindsApart, &beginsApart);
  const std::vector<uint32_t> gathered = picture(true, &bindsGathered, &beginsGathered);
  EXPECT_EQ(bindsApart, 4u);     // wood, the other, wood (the cut wall), the other
  EXPECT_EQ(bindsGathered, 3u);  // each once for the uncut items, and the cut wall's own
  // Faces that share a texture state are sent together, so fewer primitives are begun.
  EXPECT_LT(beginsGathered, beginsApart);
  ASSERT_EQ(apart.size(), gathered.size());
  size_t differing = 0;
  for (size_t k = 0; k < apart.size(); ++k) differing += apart[k] != gathered[k];
  // Not one pixel may differ: gathering changes the order of drawing but must not change the
  // picture.
  EXPECT_EQ(differing, 0u);
  // Row 26, column 8 lies inside the hole, which spans 4 to 12 across and 23 to 29 down. Column 26
  // of the same row lies in the plain face next to the wall.
  EXPECT_EQ(gathered[size_t(26) * kSize + 8], 0u) << "the hole shows the background";
  EXPECT_NE(gathered[size_t(26) * kSize + 26], 0u) << "the item beside the hole is not cut";
  // Two blank pictures would also be equal, so this makes sure that there is something to compare.
  std::set<uint32_t> colours(gathered.begin(), gathered.end());
  EXPECT_GT(colours.size(), 4u) << "textured and plain faces";
  glDisable(GL_DEPTH_TEST);
  // The textures are deleted by their material ids, which serve as their GL names.
  glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kWood));
  glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kOther));
}

}  // namespace

// A final frame's passes replay the kept lists and take the plants found when the lists were
// recorded, in place of walking every item for them: the pass over those plants draws what the
// pass over the whole list draws, in its order and with its progress, and a program whose pass
// takes a step at every item (Escape polled before each) keeps the walk.
TEST_F(FinalPassesTest, PlantPassOverThePlantsFoundBeforeDrawsWhatThePassOverTheListDraws) {
  ObjectRecord* plant = Object(ObjectKind::Plant);
  std::vector<RenderItem*> plants;
  for (int k = 0; k < 7; ++k) {
    // Items 1 and 4 are ordinary ones between the plants. That leaves five plants: 0, 3 and 6 with
    // the custom role, 2 and 5 with the plain one.
    if (k % 3 == 1) {
      Add(0, 10.0f * k);
      continue;
    }
    const float cx = 30.0f * k;
    RenderItem* item = Item(0, nullptr, plant, 0, {{cx - 10, 0, -10}, {cx + 10, 0, -10}, {cx + 10, 0, 10}, {cx - 10, 0, 10}});
    item->role = k % 3 ? RenderRole::kPlantBillboard : RenderRole::kCustomPlantBillboard;
    item->look1.materialId = 4;  // a built-in id with a catalogue picture
    // The width grows with k, so no two plants give the same calls and a change of order would
    // show.
    item->plantHalfWidth = 10.0f + k, item->plantHeight = 20;
    if (!chain_.empty()) chain_.back()->next = item;
    chain_.push_back(item);
    plants.push_back(item);
  }
  // Runs one way of drawing and returns its calls with all their arguments, together with the
  // number of progress ticks.
  auto pass = [](auto draw, int* ticks) {
    g_progressTicks = 0;
    SetRenderProgressTick([] { ++g_progressTicks; });
    GlRecorder recorder(GlRecorder::kRecordOnly);
    draw();
    SetRenderProgressTick(nullptr);
    *ticks = g_progressTicks;
    std::vector<std::string> lines;
    for (const GlCall& c : recorder.calls()) {
      std::string line = c.name;
      for (double a : c.args) line += " " + std::to_string(a);
      lines.push_back(line);
    }
    return lines;
  };
  int wholeTicks = 0, keptTicks = 0;
  const std::vector<std::string> whole = pass([&] { DrawPlantItemsFinal(list()); }, &wholeTicks);
  // Raised again by hand, because the first pass has cleared it and the second has to be seen
  // clearing it too.
  ItemsAddedFlag = true;
  const std::vector<std::string> kept = pass([&] { DrawPlantItemsFinal(plants); }, &keptTicks);
  EXPECT_FALSE(ItemsAddedFlag);
  EXPECT_EQ(plants.size(), 5u);
  EXPECT_GE(wholeTicks, 5);
  // Equal ticks mean that leaving out the ordinary items does not change the progress shown.
  EXPECT_EQ(keptTicks, wholeTicks);
  // Two empty recordings would compare as equal, so the first must hold something.
  EXPECT_FALSE(whole.empty());
  EXPECT_EQ(kept, whole);

  EXPECT_FALSE(PlantPassStepsEveryItem());
  // A copy of the current profile with one field changed, so this setting alone can account for
  // the new answer.
  ProgramProfile polled = CurrentProgramProfile();
  polled.view3d.finalPassesPollEachItem = true;
  {
    ScopedProgramProfile scope(polled);
    EXPECT_TRUE(PlantPassStepsEveryItem());
  }
  ProgramProfile stepped = CurrentProgramProfile();
  // The callback never stops the pass, yet having one is enough: the program then expects a step
  // at every item.
  stepped.view3d.plantPassStops = [] { return false; };
  ScopedProgramProfile scope(stepped);
  EXPECT_TRUE(PlantPassStepsEveryItem());
}
