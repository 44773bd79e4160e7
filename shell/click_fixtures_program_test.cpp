// The fixtures placed by a click, in the running program with the built-in symbol sets: each
// tool's kind, plan and elevation in English and metric designs, the group with its plan and 3D
// symbol parts at the release point, a kind without a symbol leaving nothing, and the light
// fields of fixture lights and flood lights carried through duplicates, the copy buffer and undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/appearance/texture_catalogue.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "plan/symbol_sets.h"
#include "materials/content_maker.h"
#include "core/records/group.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/base/paths.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/frame_command_table.h"
#include "services/view3d_window.h"
#include "shell/testing/plan_gestures.h"
#include "tools/ceiling_fixture_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"
#include "view3d/design_model.h"
#include "view3d/light_glows.h"
#include "view3d/render_items.h"

namespace {

class ClickFixturesProgramTest : public casarix::testing::PlanGestureTest {
 protected:
  void SetUp() override {
    PlanGestureTest::SetUp();
    FreeSymbolSets();
    ASSERT_TRUE(WriteContentFiles(casarix::ResolvePath(casarix::GetProgramFolder()), MakeContentFiles("symbols")));
  }
  void TearDown() override {
    FreeSymbolSets();
    PlanGestureTest::TearDown();
  }
  // A press of the tool at `from` and the release at `to` (logical units).
  static void Click(int32_t tool, POINT from, POINT to) {
    casarix::testing::Pump();
    ActiveToolId = tool;
    const POINT a = Client(from), b = Client(to);
    casarix::InjectDelay(2000);
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, a.x, a.y);
    for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(ActivePlanCanvas, b.x, b.y);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, b.x, b.y);
    casarix::testing::Pump();
  }
  // Everything deleted as a user deletes it: on the tab of each plan the fixtures belong to,
  // Select All, then Delete; then back to the floor plan with every plan shown.
  static void Clear() {
    HWND frame = FindWindow("FrameClass", nullptr);
    for (int plan : {kCmdDesignWorkOnElectrical, kCmdDesignWorkOnPlumbing, kCmdDesignWorkOnHvac}) {
      SendFrameCommand(frame, plan);
      SendFrameCommand(frame, kCmdEditSelectAll);
      SendFrameCommand(frame, kCmdEditDelete);
    }
    SendFrameCommand(frame, kCmdDesignWorkOnFloor);
    ActiveDesign->settings->visiblePlans = 0xFF;
    casarix::testing::Pump();
    ASSERT_TRUE(Objects().empty());
    PushUndoState("Set-up");
  }
};

TEST_F(ClickFixturesProgramTest, EachToolPlacesItsKindInItsPlanAtItsElevation) {
  InProgram([](HWND) {
    Prepare();
    DesignSettings* s = ActiveDesign->settings;
    const float h = ActiveDesign->workingFloor->floorHeight;
    struct Case {
      int32_t tool;
      int16_t readout;
      int32_t light;  // the light kind setting
      int16_t kind;
      int32_t category;
      float elevation;  // above the working elevation
    } cases[] = {
        {7102, 3, 80, 68, 4, 1.0f},
        {7102, 4, 80, 68, 4, 0.984252f},
        {7104, 3, 80, 71, 4, 1.0f},
        {7109, 3, 80, 80, 4, h - 0.5f},
        {7109, 3, 148, 148, 4, h - 0.5f - 3.0f},
        {7109, 4, 148, 148, 4, h - 0.5f - 3.149606f},
        {7109, 3, 152, 152, 4, (h - 0.5f) / 2},
        {7109, 3, 146, 146, 4, 0.5f},
        {7109, 3, 999, 79, 4, h - 0.5f},
        {7111, 3, 80, 88, 4, h - 0.5f},
        {7202, 3, 80, 110, 8, 1.0f},
        {7401, 4, 80, 118, 32, 0.787402f},
        {7402, 3, 80, 119, 32, h - 0.5f},
        {7404, 3, 80, 121, 32, 0.5f},
        {7404, 4, 80, 121, 32, 0.0f},
    };
    s->workingElevation = 10.0f;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.tool << " readout " << c.readout << " light " << c.light);
      Clear();
      s->readoutSystem = c.readout;
      s->lightToolValues[0] = c.light;
      const int before = UndoStepCount;
      Click(c.tool, {0, 0}, {60, 40});
      const auto all = Objects();
      ASSERT_EQ(all.size(), 1u);
      ObjectRecord* g = all[0];
      EXPECT_EQ(g->kind, ObjectKind::Group);
      EXPECT_EQ(g->material1, c.kind);
      EXPECT_EQ(g->planCategories, c.category);
      EXPECT_NEAR(g->elevation, 10.0f + c.elevation, 0.0001f);
      EXPECT_EQ(g->shadowFlag, c.kind >= 150 && c.kind <= 152 ? 1 : 0);
      ASSERT_TRUE(g->firstChild);
      for (ObjectRecord* part = g->firstChild; part; part = part->next) {
        EXPECT_EQ(part->subtype, 89);
        if (c.tool != 7109) EXPECT_EQ(part->material1, c.kind);
      }
      ASSERT_TRUE(g->firstChild->secondChild) << "the 3D symbol's parts";
      EXPECT_EQ(g->firstChild->secondChild->kind, 111);
      EXPECT_EQ(UndoStepCount - before, 1);
    }
  });
}

// A fixture the tool hangs from the ceiling shows its 3D symbol just under that ceiling, where its
// glow is drawn (at its group's elevation). The symbols' heights were measured from the floor as
// well as the group being lifted to the ceiling, so a ceiling light hung a storey above its room
// and its glow shone in the air below it.
TEST_F(ClickFixturesProgramTest, ACeilingFixtureHangsUnderTheCeilingOfItsRoom) {
  InProgram([](HWND frame) {
    Prepare();
    DesignSettings* s = ActiveDesign->settings;
    s->workingElevation = 10.0f;
    s->readoutSystem = 3;
    const float ceiling = 10.0f + ActiveDesign->workingFloor->floorHeight;
    struct Case {
      int32_t tool;
      int32_t light;
      float drop;  // how far below the ceiling its lowest point hangs, inches
    } cases[] = {{7109, 80, 0.5f}, {7109, 79, 6.0f}, {7109, 82, 12.0f}, {7111, 80, 12.0f}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.tool << " light " << c.light);
      Clear();
      s->lightToolValues[0] = c.light;
      Click(c.tool, {0, 0}, {60, 40});
      const auto all = Objects();
      ASSERT_EQ(all.size(), 1u);
      SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
      RebuildDesign3D();
      float top = 1e9f, bottom = -1e9f;
      for (RenderItem* item = RenderItemList; item; item = item->next) {
        if (item->kind != 111 || !item->host || FindOutermostGroup(item->host) != all[0]) continue;
        for (RenderFace* f = item->faces; f; f = f->next)
          for (int32_t i = 0; i < f->count; ++i) top = std::min(top, f->vertices[i].y), bottom = std::max(bottom, f->vertices[i].y);
      }
      ASSERT_LT(top, 1e9f) << "the symbol is built";
      // Up is negative y.
      EXPECT_NEAR(top, -DesignToPlanPoints(ceiling, s, 0), 0.01f);
      EXPECT_NEAR(bottom, -DesignToPlanPoints(ceiling - c.drop, s, 0), 0.01f);
      EXPECT_NEAR(all[0]->elevation, ceiling - 0.5f, 1e-4f) << "the glow's height";
    }
  });
}

TEST_F(ClickFixturesProgramTest, TheFixtureStandsWhereTheButtonWasReleased) {
  InProgram([](HWND) {
    Prepare();
    Click(7111, {-80, -60}, {90, 50});
    const auto all = Objects();
    ASSERT_EQ(all.size(), 1u);
    // The fan's symbol is centred on its holder's origin, so its group is centred on the release.
    ObjectRecord* g = all[0];
    RecomputeObjectExtents(g);
    const float cx = (g->box[1] + g->box[4]) / 2, cz = (g->box[2] + g->box[5]) / 2;
    EXPECT_NEAR(cx, 90.0f, 2.0f);
    EXPECT_NEAR(cz, 50.0f, 2.0f);
  });
}

TEST_F(ClickFixturesProgramTest, AKindWithoutASymbolLeavesNothing) {
  InProgram([](HWND) {
    Prepare();
    FreeSymbolSets();  // the sets the program loaded go: no kind has a symbol now
    const int before = UndoStepCount;
    Click(7402, {0, 0}, {0, 0});
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(UndoStepCount - before, 0);
  });
}

// The light fields: switch word, glow value, dimmer, radius, falloff, glow dimmer, glow size.
struct Lights {
  int32_t switchWord;
  float glowValue;
  int32_t dimmer;
  float radius, falloff, glowDimmer, glowSize;
  bool operator==(const Lights&) const = default;
};
Lights LightsOf(ObjectRecord* o) {
  return {LightSwitchWord(o), LightGlowValue(o), LightDimmer(o), LightRadius(o),
          LightFalloff(o), LightGlowDimmer(o), LightGlowSize(o)};
}
void PrintTo(const Lights& l, std::ostream* os) {
  *os << l.switchWord << "/" << l.glowValue << "/" << l.dimmer << "/" << l.radius << "/" << l.falloff << "/"
      << l.glowDimmer << "/" << l.glowSize;
}

TEST_F(ClickFixturesProgramTest, LightsCarryTheirToolsSettingsThroughDuplicatesCopiesAndUndo) {
  InProgram([](HWND frame) {
    Prepare();
    DesignSettings* s = ActiveDesign->settings;
    struct Case {
      const char* what;
      bool beam, glow, ambient;
      Lights want;
    } cases[] = {
        {"beam and glow", true, true, false, {0, 0.0f, 40, 120.0f, 3.0f, 60.0f, 30.0f}},
        {"neither, ambient", false, false, true, {1, 1.0f, 40, 120.0f, 3.0f, 60.0f, 30.0f}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Clear();
      // An undo puts a new settings record in place.
      s = ActiveDesign->settings;
      s->lightToolValues[0] = 80;
      s->lightToolValues[1] = 40;
      s->lightToolValues[2] = 120;
      s->lightToolValues[3] = 3;
      s->lightToolFlags[0] = c.ambient ? 1 : 0;
      s->lightToolFlags[1] = c.beam ? 1 : 0;
      s->switchGlow = c.glow ? 1 : 0;
      s->lightToolFloats[0] = 60.0f;
      s->lightToolFloats[1] = 30.0f;
      Click(7109, {0, 0}, {0, 0});
      ASSERT_EQ(Objects().size(), 1u);
      ObjectRecord* light = Objects()[0];
      EXPECT_EQ(LightsOf(light), c.want);
      for (ObjectRecord* part = light->firstChild; part; part = part->next) {
        EXPECT_EQ(LightsOf(part), c.want);
        EXPECT_EQ(part->material1, c.ambient ? 1 : 0);
      }
      // A duplicate.
      ObjectRecord* copy = DuplicateObject(light, nullptr, nullptr, 50, 0, true, kCopyPlain);
      ASSERT_TRUE(copy);
      EXPECT_EQ(LightsOf(copy), c.want);
      FreeObject(copy);
      // The copy buffer.
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      SelectPlanObject(light, 1, false);
      SendFrameCommand(frame, kCmdEditCopy);
      SendFrameCommand(frame, kCmdEditPaste);
      casarix::testing::Pump();
      const auto pasted = Objects();
      ASSERT_EQ(pasted.size(), 2u);
      EXPECT_EQ(LightsOf(pasted[1]), c.want);
      // Undo of the paste, then redo: the lights come back from the snapshots.
      SendFrameCommand(frame, kCmdEditUndo);
      ASSERT_EQ(Objects().size(), 1u);
      EXPECT_EQ(LightsOf(Objects()[0]), c.want);
      SendFrameCommand(frame, kCmdEditRedo);
      ASSERT_EQ(Objects().size(), 2u);
      for (ObjectRecord* o : Objects()) EXPECT_EQ(LightsOf(o), c.want);
    }
  });
}

TEST_F(ClickFixturesProgramTest, AFloodLightTakesTheLightToolsSettings) {
  InProgram([](HWND frame) {
    Prepare();
    DesignSettings* s = ActiveDesign->settings;
    s->lightToolValues[1] = 50;
    s->lightToolValues[2] = 90;
    s->lightToolValues[3] = 4;
    s->lightToolFlags[1] = 0;  // Beam clear
    s->switchGlow = 1;
    s->lightToolFloats[0] = 70.0f;
    s->lightToolFloats[1] = 20.0f;
    // A straight wall drawn with the wall tool, then the flood light dragged onto it.
    Click(7051, {-150, 0}, {150, 0});
    ASSERT_FALSE(Objects().empty());
    ObjectRecord* w = Objects()[0];
    Click(7110, {0, 0}, {20, 0});
    ObjectRecord* flood = nullptr;
    for (ObjectRecord* c = w->firstChild; c; c = c->next)
      if (c->kind == ObjectKind::WallFixture) flood = c;
    ASSERT_TRUE(flood);
    const Lights want{1, 0.0f, 50, 90.0f, 4.0f, 70.0f, 20.0f};
    EXPECT_EQ(LightsOf(flood), want);
    SendFrameCommand(frame, kCmdEditUndo);
    SendFrameCommand(frame, kCmdEditRedo);
    w = Objects()[0];
    flood = nullptr;
    for (ObjectRecord* c = w->firstChild; c; c = c->next)
      if (c->kind == ObjectKind::WallFixture) flood = c;
    ASSERT_TRUE(flood);
    EXPECT_EQ(LightsOf(flood), want);
  });
}

// A lamp placed by its tool glows in the final render where nothing hides it, and not once its
// glow is switched off.
TEST_F(ClickFixturesProgramTest, APlacedLampGlowsInTheFinalRender) {
  // The flare is drawn from its catalogue texture: that entry's files are the content the test
  // needs.
  char image[kTexturePathBytes] = {};
  GetTextureImagePath(kFlareTexture, image);
  std::string entry = std::string("Textures/") + image;
  std::replace(entry.begin(), entry.end(), '\\', '/');
  entry.resize(entry.rfind('.'));
  const std::vector<ContentFile> flare = MakeContentFiles(entry);
  ASSERT_FALSE(flare.empty()) << entry;
  ASSERT_TRUE(WriteContentFiles(casarix::ResolvePath(casarix::GetProgramFolder()), flare));
  InProgram([](HWND frame) {
    Prepare();
    DesignSettings* s = ActiveDesign->settings;
    s->lightToolValues[0] = 149;  // a sphere lamp
    s->switchGlow = 1;
    s->lightToolFloats[0] = 255.0f;
    s->lightToolFloats[1] = 50.0f;
    Click(7109, {0, 0}, {0, 0});
    ASSERT_EQ(Objects().size(), 1u);
    ObjectRecord* light = Objects()[0];
    // The final picture, every second pixel of every second row.
    const auto picture = [&] {
      SendFrameCommand(frame, kCmdWindow3DFull);
      SendFrameCommand(frame, kCmd3DFlyAround);
      SendFrameCommand(frame, kCmd3DReset);
      SendFrameCommand(frame, kCmd3DRenderFinal);
      casarix::testing::Pump();
      RECT rc;
      GetClientRect(View3DWindow, &rc);
      HDC dc = GetDC(View3DWindow);
      std::vector<COLORREF> pixels;
      for (int y = 0; y < rc.bottom; y += 2)
        for (int x = 0; x < rc.right; x += 2) pixels.push_back(GetPixel(dc, x, y));
      ReleaseDC(View3DWindow, dc);
      return pixels;
    };
    const std::vector<COLORREF> glowing = picture();
    LightGlowValue(light) = 1.0f;
    for (ObjectRecord* part = light->firstChild; part; part = part->next) LightGlowValue(part) = 1.0f;
    const std::vector<COLORREF> off = picture();
    ASSERT_EQ(glowing.size(), off.size());
    int changed = 0;
    for (size_t i = 0; i < off.size(); ++i) {
      const COLORREF a = glowing[i], b = off[i];
      changed += std::abs(int(GetRValue(a)) - int(GetRValue(b))) + std::abs(int(GetGValue(a)) - int(GetGValue(b))) +
                     std::abs(int(GetBValue(a)) - int(GetBValue(b))) >
                 30;
    }
    EXPECT_GT(changed, 15) << "the flare shows over the lamp";
  });
}

}  // namespace
