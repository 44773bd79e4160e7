// The light and shadow render in the running program: nothing lit gives the plain frame and no
// timing; the sun lights and shades a room, with the time in the status bar and the preferences
// file; Escape stops it with every flag put back; and the render's pure pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/preferences_store.h"
#include "core/program/tool_ids.h"
#include "core/geometry/transforms.h"
#include "plan/symbol_sets.h"
#include "materials/content_maker.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/gl/gl.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "shell/testing/program_run.h"
#include "tools/ceiling_fixture_tool.h"
#include "tools/tool_handlers.h"
#include "view3d/design_model.h"
#include "view3d/final_render_services.h"
#include "view3d/render_frame.h"
#include "window3d/frame_images.h"
#include "window3d/photo_render.h"
#include "view3d/light_fixtures.h"
#include "view3d/testing/golden_image.h"
#include "core/kinds/light_fields.h"
#include "core/testing/design_fixture.h"

namespace {

using casarix::testing::ProgramRunTest;

TEST(PhotoRenderPieces, CompositionTimingAndSunTiles) {
  EXPECT_EQ(ComposeLitChannel(100, 200, 0.0f), 100) << "no light: the base";
  EXPECT_EQ(ComposeLitChannel(100, 200, 1.0f), 200) << "full light: the bright picture";
  EXPECT_EQ(ComposeLitChannel(100, 201, 0.5f), 150) << "truncated";
  EXPECT_EQ(ComposeLitChannel(180, 120, 1.0f), 180) << "a darker bright picture keeps the base";
  char text[64];
  EXPECT_STREQ(RenderTimeText(60.0, text, sizeof text), "60.00 Seconds To Render");
  EXPECT_STREQ(RenderTimeText(61.0, text, sizeof text), "1.02 Minutes To Render");
  struct Case {
    int32_t quality;
    float halfWidth;
    int32_t tiles;
  } cases[] = {{1, 800, 1}, {2, 800, 2}, {3, 800, 4}, {6, 800, 10}, {7, 800, 2},
               {-1, 1000, 4}, {-1, 1000.5f, 6}, {-1, 2500, 8}, {-1, 3500, 10}};
  for (const Case& c : cases) EXPECT_EQ(SunMapTiles(c.quality, c.halfWidth, 100, 80), c.tiles) << c.quality;
  // 10 x 10 windows of 1920 x 1080 would be 207 million floats: fewer tiles until 2^26 fit.
  const int32_t t = SunMapTiles(6, 800, 1920, 1080);
  EXPECT_LE(size_t(t) * t * 1920 * 1080, size_t(1) << 26);
  EXPECT_GE(t, 2);
}

// The low-quality fill: the untested pixels of a 4 x 3 window take the mean of their tested
// neighbours; corner and edge pixels have two or three.
TEST(PhotoRenderPieces, CheckerboardFillAtTheEdges) {
  constexpr int W = 4, H = 3;
  // Tested pixels (row i from column i mod 2) carry a value, the others none.
  float tested[W * H] = {};
  for (int i = 0; i < H; ++i)
    for (int j = i % 2; j < W; j += 2) tested[i * W + j] = 0.1f * float(1 + i * W + j);
  float light[W * H] = {};
  FillCheckerboardGaps(tested, W, H, light);
  const auto at = [&](int i, int j) { return tested[i * W + j]; };
  struct Case {
    int i, j;
    float expected;
  } cases[] = {
      {0, 1, (at(0, 0) + at(0, 2) + at(1, 1)) / 3},               // the top edge: three neighbours
      {0, 3, (at(0, 2) + at(1, 3)) / 2},                          // the top right corner: two
      {1, 0, (at(1, 1) + at(0, 0) + at(2, 0)) / 3},               // the left edge
      {1, 2, (at(1, 1) + at(1, 3) + at(0, 2) + at(2, 2)) / 4},    // inside: four
      {2, 1, (at(2, 0) + at(2, 2) + at(1, 1)) / 3},               // the bottom edge
      {2, 3, (at(2, 2) + at(1, 3)) / 2},                          // the bottom right corner
  };
  for (const Case& c : cases) EXPECT_NEAR(light[c.i * W + c.j], c.expected, 1e-6) << c.i << "," << c.j;
  for (int i = 0; i < H; ++i)
    for (int j = i % 2; j < W; j += 2) EXPECT_EQ(light[i * W + j], 0.0f) << "tested pixels are left to the test";
  // Light already there is added to, not replaced: l + a (1 - l).
  float lit[W * H];
  std::fill(std::begin(lit), std::end(lit), 0.5f);
  FillCheckerboardGaps(tested, W, H, lit);
  EXPECT_NEAR(lit[0 * W + 3], 0.5f + (at(0, 2) + at(1, 3)) / 2 * 0.5f, 1e-6);
  // Nothing tested lit: nothing filled.
  float dark[W * H] = {}, none[W * H] = {};
  FillCheckerboardGaps(dark, W, H, none);
  for (float v : none) EXPECT_EQ(v, 0.0f);
}

// The ambient views' merge: only pixels the views reached, shared over a final render's passes,
// and the ambient buffer cleared where it was taken.
TEST(PhotoRenderPieces, AmbientMergeByPasses) {
  struct Case {
    int32_t passes;
    float expected[3];
  } cases[] = {{1, {0.2f + 0.4f * 0.8f, 0.5f, 1.0f}}, {8, {0.2f + 0.05f * 0.8f, 0.5f, 1.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passes);
    float ambient[3] = {0.4f, 0.0f, 0.3f};
    float light[3] = {0.2f, 0.5f, 1.0f};
    MergeAmbientLight(ambient, light, 3, c.passes);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(light[k], c.expected[k], 1e-6) << k;
    EXPECT_EQ(ambient[0], 0.0f);
    EXPECT_EQ(ambient[2], 0.0f) << "a fully lit pixel still takes its ambient value";
  }
}

// Where the depth image of a light is drawn from, against the light's place, seen from a camera
// walking at the origin with the light 1000 units along x.
TEST(PhotoRenderPieces, LightEyePointsByKind) {
  ScopedActiveDesign active;
  DesignSettings* s = active.settings();
  s->viewingMethod = 1;
  s->walkViewerX = s->walkViewerZ = 0;
  struct Case {
    int16_t kind;
    float pitch, heading;
    float dx, dy, dz;
  } cases[] = {
      {80, 90, 0, -1.5f, 2.5f * 1.67f, 0},  // beside the lamp, raised with the distance
      {146, -90, 0, -1, 0, 0},
      {150, -90, 0, -1, 0, 0},
      {79, 90, 0, -1.5f, 1, 0},               // 0.001 D straight up, and beside
      {147, 0, 90, 1.67f, 0, 0},              // back along the view, 0.00167 D
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    float dx = 0, dy = 0, dz = 0;
    ComputeLightEyePoint(1000, 0, c.pitch, c.heading, c.kind, &dx, &dy, &dz);
    EXPECT_NEAR(dx, c.dx, 1e-3);
    EXPECT_NEAR(dy, c.dy, 1e-3);
    EXPECT_NEAR(dz, c.dz, 1e-3);
  }
  float dx = 0, dy = 0, dz = 0;
  ComputeLightEyePoint(200, 0, 90, 0, 80, &dx, &dy, &dz);
  EXPECT_NEAR(dy, 2.5f, 1e-4) << "below 600 units the rise is not scaled";
}

class PhotoRenderTest : public ProgramRunTest {
 protected:
  static void BuildRoom(HWND frame) {
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 1, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    for (const auto& [x, z] : {std::pair{-300.0f, -200.0f}, {300.0f, -200.0f}, {300.0f, 200.0f}, {-300.0f, 200.0f}})
      AppendOutlinePoint(CreatePointAt(x, 0, z), wall);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    RebuildWall(wall);
    RecomputeObjectExtents(wall);
    ShowWindow(ViewFrameWindow, SW_SHOW);
    MoveWindow(ViewFrameWindow, 0, 0, 300, 240, TRUE);
    SendMessage(frame, WM_COMMAND, kCmd3DFlyAround, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    ActiveSettings()->flyPitch = 35;
    RebuildDesign3D();
    casarix::testing::Pump();
  }
  static std::vector<uint32_t> Render(HWND frame, bool shadows) {
    if (shadows) {
      SendMessage(frame, WM_COMMAND, kCmd3DShadows, 0);
    } else {
      SceneChanged = 1;
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    casarix::testing::Pump();
    return casarix::CaptureWindowImage(View3DWindow);
  }
  // A light fixture of `kind` (its group at `elevation`) at (x, z) in the room, beam and ambient
  // switched as asked; returns its light part.
  static ObjectRecord* AddFixture(int16_t kind, float elevation, float x, float z, bool beam, bool ambient) {
    ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    ObjectRecord* light = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(x, 0, z), light);
    AppendChildObject(light, group);
    group->elevation = elevation;
    LightRadius(light) = 80, LightFalloff(light) = 2, LightDimmer(light) = 0;
    LightSwitchWord(light) = beam ? 0 : 1, LightAmbientSwitch(light) = ambient ? 1 : 0;
    AppendObjectToLayer(group, ActiveDesign->workingFloor);
    RecomputeObjectExtents(group);
    return light;
  }
  static ObjectRecord* AddCeilingLight(HWND, bool beam, bool ambient) { return AddFixture(80, 90, 0, 0, beam, ambient); }
  static std::string Pref(const char* key) {
    char text[128] = "";
    if (const char* prefs = PreferencesPath()) GetPrivateProfileString("RenderDebug", key, "", text, sizeof text, prefs);
    return text;
  }
  static size_t Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }

  // The Escape tests' render: by day with a lit ceiling light (beam and ambient), Escape pressed
  // at a chosen poll; `onFirstPoll` runs at the first poll of each render.
  static inline int EscapePolls = 0, EscapeAt = 0;
  static inline void (*OnFirstEscapePoll)() = nullptr;
  static DesignSettings* BuildLitRoomForEscape(HWND frame, void (*onFirstPoll)() = nullptr) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->sunShadowQuality = 3, s->ShadowQuality = 5;
    AddCeilingLight(frame, true, true);
    Render(frame, false);
    OnFirstEscapePoll = onFirstPoll;
    SetRenderEscapePoll([] {
      if (++EscapePolls == 1 && OnFirstEscapePoll) OnFirstEscapePoll();
      return EscapePolls == EscapeAt;
    });
    return s;
  }
  // One photo render, plain or in final quality, stopped by Escape at poll `at` (not at all for
  // 0): the polls it made.
  static int RenderEscapedAt(DesignSettings* s, uint8_t final, int at) {
    EscapePolls = 0, EscapeAt = at;
    s->shadowPass = 1;
    FinalRenderRunning = final;
    RenderPhotoRealistic();
    s->shadowPass = 0;
    FinalRenderRunning = 0;
    RenderInterrupted = RenderCancelled = 0;
    return EscapePolls;
  }
};

TEST_F(PhotoRenderTest, NothingLitGivesThePlainFrameAndNoTiming) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    ActiveSettings()->sunlightOn = 0;
    WritePrivateProfileString("RenderDebug", "TotalTime", "", PreferencesPath());
    ProgressCount = 0;
    EXPECT_FALSE(Render(frame, true).empty());
    EXPECT_EQ(ProgressCount, 0) << "no light render ran";
    EXPECT_EQ(Pref("TotalTime"), "");
  });
}

// The sun shades the room: the picture changes, the settings do not, and the time is written.
TEST_F(PhotoRenderTest, TheSunLightsTheRoomAndTheTimeIsWritten) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1;
    s->SunlightBrightness = 85;
    s->OverheadAngle = 45;
    s->SunLotAngle = 45;
    s->ShadowQuality = 5;
    s->sunShadowQuality = 1;
    const std::vector<uint32_t> plain = Render(frame, false);
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + sizeof *s);
    const std::vector<uint32_t> lit = Render(frame, true);
    EXPECT_GT(Changed(plain, lit), plain.size() / 20) << "light and shadow";
    EXPECT_EQ(std::memcmp(before.data(), s, sizeof *s), 0) << "the design's settings are as they were";
    EXPECT_NE(Pref("TotalTime").find(" Seconds To Render"), std::string::npos);
    EXPECT_EQ(StatusBarShown.text, Pref("TotalTime")) << "the time stays in the status bar";
    EXPECT_NE(Pref("TotalLightPasses"), "");
    EXPECT_EQ(PhotoRenderActive, 0);
    EXPECT_EQ(LightPassActive, 0);
  });
}

// Escape at the first poll: the render stops, every pass flag is down and the settings are as they
// were; the time is still written.
TEST_F(PhotoRenderTest, EscapeStopsTheRenderAndPutsEverythingBack) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1;
    s->sunShadowQuality = 3;
    Render(frame, false);
    WritePrivateProfileString("RenderDebug", "TotalTime", "", PreferencesPath());
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + sizeof *s);
    SetRenderEscapePoll([] { return PhotoRenderActive != 0; });
    Render(frame, true);
    SetRenderEscapePoll(nullptr);
    EXPECT_EQ(PhotoRenderActive, 0);
    EXPECT_EQ(LightPassActive, 0);
    EXPECT_EQ(SkipTranslucentItems, 0);
    EXPECT_EQ(DimAmbientBoost, 0);
    EXPECT_EQ(std::memcmp(before.data(), s, sizeof *s), 0);
    EXPECT_NE(Pref("TotalTime"), "");
  });
}

// Escape at every stage, in a render by day with a lit ceiling light (beam and ambient), plain and
// in final quality: the render ends, every flag and setting is as it was, nothing is held.
TEST_F(PhotoRenderTest, EscapeAtEachStageLeavesNothingBehind) {
  InProgram([](HWND frame) {
    DesignSettings* s = BuildLitRoomForEscape(frame);
    for (const uint8_t final : {uint8_t(0), uint8_t(1)}) {
      SCOPED_TRACE(final ? "final quality" : "plain");
      const auto run = [&](int at) { return RenderEscapedAt(s, final, at); };
      const int total = run(0);
      ASSERT_GT(total, 10) << "the render polls all along";
      std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + sizeof *s);
      for (int at : {1, 2, 3, total / 8, total / 4, total / 2, 3 * total / 4, total - 2, total}) {
        SCOPED_TRACE(at);
        run(at);
        EXPECT_LE(EscapePolls, at + 8) << "the render stopped at the Escape (a pass in progress may still look)";
        EXPECT_EQ(PhotoRenderActive, 0);
        EXPECT_EQ(LightPassActive, 0);
        EXPECT_EQ(SkipTranslucentItems, 0);
        EXPECT_EQ(DimAmbientBoost, 0);
        EXPECT_EQ(FinalFrameDrawing, 0);
        EXPECT_EQ(PhotoRenderBytesHeld(), 0u);
        EXPECT_EQ(std::memcmp(before.data(), s, sizeof *s), 0) << "brightness, style and passes as they were";
      }
    }
    SetRenderEscapePoll(nullptr);
  });
}

// An Escape in any pass, the light and shadow passes among them, pops every matrix the pass
// pushed: the render after it starts with the matrix stacks as deep as a render after none.
TEST_F(PhotoRenderTest, EscapeInAnyPassLeavesTheMatrixStacksAsDeep) {
  InProgram([](HWND frame) {
    static GLint firstDepths[2] = {-1, -1};
    DesignSettings* s = BuildLitRoomForEscape(frame, [] {
      glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &firstDepths[0]);
      glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &firstDepths[1]);
    });
    for (const uint8_t final : {uint8_t(0), uint8_t(1)}) {
      SCOPED_TRACE(final ? "final quality" : "plain");
      const int total = RenderEscapedAt(s, final, 0);
      ASSERT_GT(total, 10) << "the render polls all along";
      const GLint modelView = firstDepths[0], projection = firstDepths[1];
      ASSERT_GT(modelView, 0);
      for (int at : {1, 2, 3, total / 8, total / 4, total / 2, 3 * total / 4, total - 2, total}) {
        SCOPED_TRACE(at);
        RenderEscapedAt(s, final, at);
        RenderEscapedAt(s, final, 0);
        EXPECT_EQ(firstDepths[0], modelView);
        EXPECT_EQ(firstDepths[1], projection);
      }
    }
    SetRenderEscapePoll(nullptr);
  });
}

// A ceiling light lights the same pool with the sun on as without it: the sun's map, drawn
// first, leaves the camera's world points and the ground of the later light views as a fixture
// needs them (the pool was lost, and the ambient light went through the walls).
TEST_F(PhotoRenderTest, FixturesLightTheSameUnderTheSun) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    s->AmbientBrightness = 0.62f, s->SunlightBrightness = 10, s->OverheadAngle = 40, s->SunLotAngle = 30;
    ObjectRecord* light = AddCeilingLight(frame, false, false);
    const auto litBy = [&](bool sun) {
      s->sunlightOn = sun;
      LightSwitchWord(light) = 1, LightAmbientSwitch(light) = 0;
      const std::vector<uint32_t> dark = Render(frame, true);
      LightSwitchWord(light) = 0, LightAmbientSwitch(light) = 1;
      const std::vector<uint32_t> lit = Render(frame, true);
      std::vector<bool> changed(lit.size());
      for (size_t i = 0; i < lit.size() && i < dark.size(); ++i) changed[i] = lit[i] != dark[i];
      return changed;
    };
    const std::vector<bool> alone = litBy(false), withSun = litBy(true);
    size_t a = 0, b = 0, both = 0;
    for (size_t i = 0; i < alone.size() && i < withSun.size(); ++i)
      a += alone[i], b += withSun[i], both += alone[i] && withSun[i];
    EXPECT_GT(a, alone.size() / 50);
    EXPECT_GT(both, a * 8 / 10) << "the pool is there under the sun";
    EXPECT_LT(b - both, a / 5) << "and nothing more is lit";
  });
}

// A down-angled wall fixture (kind 148) placed from its plan symbol faces the plan's 0 degrees;
// turned with the group, its rotation follows, and the pool its beam casts on the ground moves.
TEST_F(PhotoRenderTest, TurnedFixturesAimTheirBeams) {
  FreeSymbolSets();
  ASSERT_TRUE(WriteContentFiles(casarix::ResolvePath(casarix::GetProgramFolder()), MakeContentFiles("symbols")));
  InProgram([](HWND frame) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 0;
    s->lightToolValues[0] = 148;
    CeilingFixtureTool(0, 0, 0, 3, kToolElecLightFixture);
    ObjectRecord* group = ActiveDesign->workingFloor->firstObject;
    while (group && group->kind != ObjectKind::Group) group = group->next;
    ASSERT_NE(group, nullptr);
    ObjectRecord* light = FixtureLightPart(group);
    ASSERT_NE(light, nullptr);
    EXPECT_NEAR(FixturePlanRotation(light), 0, 1e-3);
    group->elevation = 60;
    LightSwitchWord(light) = 1, LightRadius(light) = 90, LightFalloff(light) = 1, LightDimmer(light) = 0;
    const std::vector<uint32_t> dark = Render(frame, true);
    LightSwitchWord(light) = 0;
    const auto lit = [&] {
      const std::vector<uint32_t> picture = Render(frame, true);
      std::vector<bool> pool(picture.size());
      for (size_t i = 0; i < picture.size() && i < dark.size(); ++i) pool[i] = picture[i] != dark[i];
      return pool;
    };
    const std::vector<bool> facing = lit();
    RotateObjectByDegrees(group, -90);
    EXPECT_NEAR(std::fabs(FixturePlanRotation(light)), 90, 1e-2);
    const std::vector<bool> turned = lit();
    size_t a = 0, b = 0, both = 0;
    for (size_t i = 0; i < facing.size() && i < turned.size(); ++i)
      a += facing[i], b += turned[i], both += facing[i] && turned[i];
    EXPECT_GT(a, 100u);
    EXPECT_GT(b, 100u);
    EXPECT_LT(both, std::min(a, b) / 3) << "the pool of light moved with the fixture";
    EXPECT_EQ(FixturePlanRotation(nullptr), 0.0f);
  });
  FreeSymbolSets();
}

// Golden pictures at 160 x 100 on the software GL: the room's sun shadow with high shadows in one
// tile, low shadows, and high shadows in 4 x 4 tiles; and by night a ceiling light with its beam,
// then with its ambient light alone.
TEST_F(PhotoRenderTest, GoldenSunShadowsAndFixtures) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    RECT outer, client;
    GetWindowRect(ViewFrameWindow, &outer);
    GetClientRect(ViewFrameWindow, &client);
    MoveWindow(ViewFrameWindow, 0, 0, (outer.right - outer.left) - client.right + 175,
               (outer.bottom - outer.top) - client.bottom + 163, TRUE);
    casarix::testing::Pump();
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->SunlightBrightness = 85, s->OverheadAngle = 40, s->SunLotAngle = 30;
    const struct {
      const char* name;
      int16_t shadows, sunQuality;
    } suns[] = {{"shadow_sun_high.png", 5, 1}, {"shadow_sun_low.png", 0, 1}, {"shadow_sun_tiled.png", 5, 3}};
    for (const auto& sun : suns) {
      SCOPED_TRACE(sun.name);
      s->ShadowQuality = sun.shadows, s->sunShadowQuality = sun.sunQuality;
      Render(frame, true);
      ExpectMatchesGolden(sun.name, ReadGlPicture(160, 100));
    }
    // Night: a ceiling light (kind 80) in the room.
    s->sunlightOn = 0;
    s->AmbientBrightness = 0.62f;
    ObjectRecord* light = AddCeilingLight(frame, true, false);
    s->ShadowQuality = 5;
    Render(frame, true);
    ExpectMatchesGolden("light_ceiling_beam.png", ReadGlPicture(160, 100));
    LightSwitchWord(light) = 1, LightAmbientSwitch(light) = 1;
    Render(frame, true);
    ExpectMatchesGolden("light_ceiling_ambient.png", ReadGlPicture(160, 100));
    LightSwitchWord(light) = 1, LightAmbientSwitch(light) = 0;
    // A sconce on the room's wall at z = -200, facing into the room, 60 up.
    ObjectRecord* wall = ActiveDesign->workingFloor->firstObject;
    ObjectRecord* sconce = CreateObject(ObjectKind::WallFixture, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    sconce->subtype = 83;
    auto* d = NewOpeningData(ObjectKind::WallFixture, 83, 0.0f, 100, 100);
    ASSERT_NE(d, nullptr);
    d->hostPointA = wall->firstPoint, d->hostPointB = wall->firstPoint->next;
    d->centreFromA = 300, d->elevation = 60, d->flip = 0;
    sconce->kindData = d;
    LightSwitchWord(sconce) = 0, LightRadius(sconce) = 120, LightFalloff(sconce) = 1, LightDimmer(sconce) = 0;
    AppendChildObject(sconce, wall);
    Render(frame, true);
    ExpectMatchesGolden("light_sconce.png", ReadGlPicture(160, 100));
    LightSwitchWord(sconce) = 1;
    // Kind 152 half way up the room: a beam up and a beam down, and ambient light both ways.
    AddFixture(152, 48, 100, 0, true, true);
    Render(frame, true);
    ExpectMatchesGolden("light_kind152.png", ReadGlPicture(160, 100));
  });
}

}  // namespace

