// The animator's 3D view as a user works it on the design Casarix hands over: walking and flying
// by a drag, the view framed on the design, the field-of-view strip, the final frames, the preview,
// the print and the zoom tool, and the final renders with their light, shadows and mirrors.
#include <gtest/gtest.h>

#include "apps/animator/testing/animator_run_fixture.h"

namespace {

TEST_F(AnimatorWalkTest, WalkingAndFlyingTakeTheAnimatorsSteps) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1, s->clickMode3D = 8, s->ArrowKeyMode = 0;
    s->walkHeading = 0, s->walkViewerX = s->walkViewerZ = 0;
    Drag(100, 100, 100, 60, 12);
    // Level 8: the offset of 40 halved to 20, a whole step of 20 each pass.
    EXPECT_NEAR(s->walkViewerX, 0, 1e-3);
    const float steps = -s->walkViewerZ / 20.0f;
    EXPECT_GE(steps, 2.0f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3);
    // The field-of-view commands set the animator's two angles.
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView1, 0);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 28.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 35.0f);
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView1 + 4, 0);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 48.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 55.0f);
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView1 + 2, 0);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Regression: the 3D view started with the camera the file brought, which may look away from
// the model (here Casarix's looks out over the empty lot): only sky and ground showed. It starts
// framed on the design: in front of it, looking at its middle, far enough off to take it whole.
// Render 3D Final Quality once drew a blank view in the animator (it ran the editor's light and
// shadow render over a forced rebuild): it is the multi-pass frame of the final quality now, of
// the scene as it stands, and the settings it puts aside come back; a 3D Final Quality item
// chooses its passes and renders at once.
TEST_F(AnimatorWalkTest, RenderFinalQualityDrawsTheSceneInItsPasses) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    Show3DView();
    const auto colours = [] {
      const std::vector<uint32_t> image = casarix::CaptureWindowImage(View3DWindow);
      std::vector<uint32_t> seen;
      for (uint32_t p : image)
        if (std::find(seen.begin(), seen.end(), p & 0xFFFFFF) == seen.end() && seen.size() < 64)
          seen.push_back(p & 0xFFFFFF);
      return seen.size();
    };
    s->finalRenderValue = 1;
    s->shadowPass = 0;
    for (int id : {kCmd3DRenderFinal, kCmd3DQualityUltra}) {
      SCOPED_TRACE(id);
      SendMessage(frame, WM_COMMAND, id, 0);
      Pump();
      EXPECT_GT(colours(), 3u) << "the sky, the ground and the wall";
      EXPECT_EQ(s->finalRenderValue, 1) << "put back";
      EXPECT_EQ(s->shadowPass, 0);
      EXPECT_EQ(FinalRenderRunning, 0);
    }
    EXPECT_EQ(s->finalQualityLevel, 15);
    // The Vivascope command (no menu item) shows the view and brings it up; a second leaves it.
    ShowWindow(ViewFrameWindow, SW_HIDE);
    for (int i = 0; i < 2; ++i) {
      SendMessage(frame, WM_COMMAND, kCmdWindowVivascope, 0);
      EXPECT_TRUE(IsWindowVisible(ViewFrameWindow)) << i;
    }
  });
}

TEST_F(AnimatorWalkTest, TheViewStartsFramedOnTheDesign) {
  {
    // Casarix's file of the test house, its camera turned away from the house.
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign active;
    ASSERT_TRUE(ReadDesignFile(casarix::ToProgramPath(DAVUREZI_HOUSE_FIXTURE).c_str()));
    DesignSettings* s = ActiveSettings();
    s->viewingMethod = 1;
    s->walkViewerX = 0, s->walkViewerZ = 3000, s->walkHeading = 180;
    ConnectionNumber = connection_;
    ASSERT_TRUE(WriteExchangeFile(ExchangeFile().c_str(), kDadarazaToolId, 5000, 12000));
    HoldToolpodConnection();
  }
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    EXPECT_EQ(s->viewingMethod, 1);
    EXPECT_FLOAT_EQ(s->walkHeading, 0) << "looking along -z, at the house";
    const float framedX = s->walkViewerX, framedZ = s->walkViewerZ;
    Show3DView();
    s->DisplayToggles3D = kHideTextures;
    s->skyMaterial = 0;
    s->groundMaterial = 0;
    s->shadowPass = 0;
    // What the view shows of the design: the pixels that change when its floors are hidden.
    auto shown = [&] {
      auto picture = [&] {
        RebuildDesign3D();
        RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return casarix::CaptureWindowImage(View3DWindow);
      };
      const std::vector<uint32_t> with = picture();
      std::vector<uint8_t> kept;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) kept.push_back(l->shown), l->shown = 0;
      const std::vector<uint32_t> without = picture();
      size_t k = 0;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) l->shown = kept[k++];
      size_t changed = 0;
      for (size_t i = 0; i < with.size() && i < without.size(); ++i) changed += with[i] != without[i];
      return with.empty() ? 0.0 : double(changed) / double(with.size());
    };
    EXPECT_GT(shown(), 0.1) << "the house fills a good part of the picture";
    s->walkViewerX = 0, s->walkViewerZ = 3000, s->walkHeading = 180;
    EXPECT_LT(shown(), 0.001) << "the camera the file brought sees none of it";
    s->walkViewerX = framedX, s->walkViewerZ = framedZ, s->walkHeading = 0;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

TEST_F(AnimatorWalkTest, WithTheSelectToolTheDragTurnsTheSelectedKeyPoint) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1, s->clickMode3D = 8, s->ArrowKeyMode = 0;
    s->walkHeading = 0, s->walkViewerX = 50, s->walkViewerZ = 70;
    OutlinePoint* key = nullptr;
    for (LayerRecord* l = ActiveDesign->firstFloor; l && !key; l = l->next)
      for (ObjectRecord* o = l->firstObject; o && !key; o = o->next)
        if (o->kind == ObjectKind::AnimationPath) key = o->firstPoint;
    ASSERT_NE(key, nullptr);
    key->selected = 1;
    const int32_t tool = ActiveToolId;
    ActiveToolId = kAnimatorSelectTool;
    Drag(100, 100, 140, 60, 10);
    ActiveToolId = tool;
    EXPECT_FLOAT_EQ(s->walkViewerX, 50) << "the camera stays";
    EXPECT_FLOAT_EQ(s->walkViewerZ, 70);
    EXPECT_NE(s->walkHeading, 0) << "the heading turned";
    EXPECT_NEAR(KeyPointHeading(key), (s->walkHeading + 90) * M_PI / 180, 1e-4);
    key->selected = 0;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The 3D view holds the render window over the field-of-view strip alone: Narrow and Widen step
// the view within 5316..5320 and set the two angles, their help shows on hover, and the close
// only hides the view.
TEST_F(AnimatorWalkTest, TheFieldOfViewStripNarrowsAndWidensTheView) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    ASSERT_NE(View3DWindow, nullptr);
    EXPECT_EQ(GetParent(View3DWindow), ViewFrameWindow);
    int children = 0;
    for (HWND c = GetWindow(ViewFrameWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, 1) << "no tool strips, panes or palette";
    RECT client, render;
    GetClientRect(ViewFrameWindow, &client);
    GetWindowRect(View3DWindow, &render);
    POINT corner{render.left, render.top};
    ScreenToClient(ViewFrameWindow, &corner);
    EXPECT_EQ(corner.x, 1);
    EXPECT_EQ(corner.y, 2);
    EXPECT_EQ(render.right - render.left, client.right - 1);
    EXPECT_EQ(render.bottom - render.top, client.bottom - 25);

    const auto press = [&](int x) {
      const int y = client.bottom - 7;
      casarix::InjectMouseDown(ViewFrameWindow, VK_LBUTTON, x, y);
      casarix::InjectMouseUp(ViewFrameWindow, VK_LBUTTON, x, y);
      Pump();
    };
    constexpr int kNarrow = 4, kWiden = 48;
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView3);
    press(kNarrow);
    press(kNarrow + 10);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView1);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 28.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 35.0f);
    for (int i = 0; i < 3; ++i) press(kNarrow);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView1) << "the end of the range";
    press(kNarrow + 11);  // the right edge is outside the button
    press(kWiden - 1);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView1);
    for (int i = 0; i < 6; ++i) press(kWiden);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView5);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 48.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 55.0f);
    EXPECT_EQ(InterruptChecksSuspended, 0) << "set around the redraw only";

    casarix::InjectMouseMove(ViewFrameWindow, kNarrow + 2, client.bottom - 5);
    Pump();
    char help[256] = {};
    GetStatusTextMinus4(help, sizeof help);
    EXPECT_STREQ(help, "Narrow the walk-through and fly-around field of view in the Vivascope window");

    SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow));
    EXPECT_EQ(SendMessage(ViewFrameWindow, WM_QUERYENDSESSION, 0, 0), 0) << "refused";
    ASSERT_TRUE(IsWindow(ViewFrameWindow));
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView3, 0);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView3);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// A small house of three faces in the received design's place: two walls and a roof.
class HouseItems {
 public:
  HouseItems() {
    wall_ = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    wall_->kind = ObjectKind::Wall;
    wall_->layer = ActiveDesign->firstFloor;
    Add({{0, 0, 0}, {120, 0, 0}, {120, -96, 0}, {0, -96, 0}}, {52000, 46000, 36000}, 0, 0, 1);
    Add({{120, 0, 0}, {120, 0, -100}, {120, -96, -100}, {120, -96, 0}}, {44000, 38000, 30000}, 1, 0, 0);
    Add({{-10, -96, 10}, {130, -96, 10}, {130, -150, -50}, {-10, -150, -50}}, {40000, 12000, 10000}, 0, 0.7f, 0.7f);
    kept_ = RenderItemList;
    RenderItemList = items_.front();
  }
  ~HouseItems() {
    RenderItemList = kept_;
    for (RenderItem* item : items_) item->next = nullptr, FreeRenderItem(item);
    std::free(wall_);
  }

 private:
  void Add(std::initializer_list<FaceVertex> corners, RGB16 colour, float nx, float ny, float nz) {
    RenderItem* item = NewRenderItem();
    item->host = item->owner = item->part = wall_;
    item->hostKind = wall_->kind;
    item->colour2 = colour;
    AppendRenderFace(VertexArray(corners), int32_t(corners.size()), nx, ny, nz, item);
    if (!items_.empty()) items_.back()->next = item;
    items_.push_back(item);
  }
  ObjectRecord* wall_ = nullptr;
  std::vector<RenderItem*> items_;
  RenderItem* kept_ = nullptr;
};

// The render window's final frames at 160 x 100: one pass, four passes anti-aliased and the
// see-through style, each the picture the window shows after a repaint.
TEST_F(AnimatorWalkTest, FinalFramesMatchTheirGoldens) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    ASSERT_TRUE(SizeRenderWindow(160, 100));
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1;
    s->walkViewerX = 60, s->walkViewerZ = 300, s->walkHeading = 0, s->eyeElevation = 60;
    s->orthographicView = 0;
    s->shadowPass = 0;
    s->DisplayToggles3D = kHideTextures;
    s->skyMaterial = 0;
    s->skyColour = {0x2020, 0x4040, 0xC0C0};
    s->groundMaterial = 0;
    s->groundColour = {0x4000, 0x8000, 0x4000};
    s->AdjustBkgLighting = 0;
    s->drawingOptions3D = 255;
    WalkViewTilt = 0;
    HouseItems house;
    const struct {
      const char* golden;
      int16_t style;
      int32_t passes;
      bool final;
    } cases[] = {{"animator_final_1.png", kStyleTextured, 1, false},
                 {"animator_final_4.png", kStyleTextured, 4, true},
                 {"animator_final_see_through.png", kStyleLucidra, 1, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.golden);
      s->RenderStyle = c.style;
      s->seeThrough = c.style == kStyleLucidra;
      s->finalQualityLevel = c.passes;
      FinalRenderRunning = c.final ? 1 : 0;
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      FinalRenderRunning = 0;
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      ExpectMatchesGolden(c.golden, casarix::testing::WindowPixelsAsImage(pixels, w, h));
    }
    s->seeThrough = 0;
    s->RenderStyle = kStyleTextured;

    // The progress bar: a total of 0 is taken as 1, so the first step fills the bar.
    RenderProgressTotal = 0;
    RenderProgressDone = 0;
    ASSERT_EQ(ShowRenderProgressForAddOns(), 1);
    EXPECT_EQ(RenderProgressTotal, 1);
    {
      RECT bar;
      GetClientRect(StatusBarWindow, &bar);
      HDC dc = GetDC(StatusBarWindow);
      const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
      int filled = 0;
      for (int x = 2; x < bar.right - 2; ++x) filled += GetPixel(dc, x, 3) == highlight;
      ReleaseDC(StatusBarWindow, dc);
      EXPECT_GT(filled, (bar.right - 4) * 9 / 10);
    }
    RenderProgressTotal = RenderProgressDone = 0;

    // A mouse button held during an eight-pass light and shadow render stops it (Escape does
    // the same, but the render takes the keys already waiting): the final quality is off, the
    // progress gone, and the next repaint is the plain frame.
    s->finalQualityLevel = 8;
    s->shadowPass = 1;
    FinalRenderRunning = 1;
    RenderCancelled = 0;
    casarix::InjectMouseDown(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    casarix::InjectMouseUp(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    Pump();
    EXPECT_EQ(RenderCancelled, 1) << "the render stopped at the poll";
    RenderCancelled = 0;
    EXPECT_EQ(FinalRenderRunning, 0);
    EXPECT_EQ(RenderInterrupted, 0) << "cleared for the next render";
    EXPECT_EQ(RenderStepNumber, 0);
    s->shadowPass = 0;
    s->finalQualityLevel = 1;
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
    ExpectMatchesGolden("animator_final_1.png", casarix::testing::WindowPixelsAsImage(pixels, w, h));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The preview walks the received path: a frame at its first key point, then every 5 plan units
// along its two 40-unit segments; the camera comes back afterwards, and a held mouse button
// stops it before its first frame.
TEST_F(AnimatorWalkTest, ThePreviewWalksThePathAndPutsTheCameraBack) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->walkViewerX = 11, s->walkViewerZ = 22, s->walkHeading = 33;
    const int16_t style = s->RenderStyle;
    for (ObjectRecord* path : AnimationPathsOfDesign()) EnsurePathFields(path)->exportActive = 1;
    AnimatorSettings.previewSpeed = 15;
    EXPECT_EQ(PlayOrExportAnimation(false, false), 1 + 8 + 8);
    // From the selected second key point on: its segment alone, starting from its own view.
    ObjectRecord* path = AnimationPathsOfDesign().front();
    path->firstPoint->next->selected = 1;
    SendMessage(frame, WM_COMMAND, kAnimCmdPreviewSelected, 0);
    EXPECT_EQ(path->firstPoint->next->next->selected, 1) << "the key points after it selected";
    EXPECT_EQ(PlayOrExportAnimation(false, true), 1 + 8);
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) p->selected = 0;
    EXPECT_FLOAT_EQ(s->walkViewerX, 11);
    EXPECT_FLOAT_EQ(s->walkViewerZ, 22);
    EXPECT_FLOAT_EQ(s->walkHeading, 33);
    EXPECT_EQ(s->RenderStyle, style);
    EXPECT_EQ(AnimationRunning, 0);
    EXPECT_EQ(FrameLoopRunning, 0);
    casarix::InjectMouseDown(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    EXPECT_EQ(PlayOrExportAnimation(false, false), 0);
    casarix::InjectMouseUp(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    Pump();
    EXPECT_FLOAT_EQ(s->walkViewerX, 11);
    RenderInterrupted = 0;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The print of the 3D view: the view at 5 x 3 rendered again with the design's shadows as they
// are, "PRINT3D.BMP" in the program folder byte for byte (the 54 header bytes, three rows of 15
// bytes padded to 16), then the print program; where the bitmap cannot be written, no print
// program.
TEST_F(AnimatorWalkTest, ThePrintWritesPrint3dBmpAndStartsThePrintProgram) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    AnimatorSettings.videoSizePreset = 6;
    AnimatorSettings.customVideoWidth = 5, AnimatorSettings.customVideoHeight = 3;
    DesignSettings* s = ActiveDesign->settings;
    s->shadowPass = 0;
    const int32_t passes = s->finalQualityLevel;
    folder_.write("Platewise", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Platewise"), std::filesystem::perms::owner_all);
    {
      casarix::SpawnRecorder spawns;
      SendMessage(frame, WM_COMMAND, kCmd3DImageFullSize2, 0);
      ASSERT_EQ(spawns.requests().size(), 1u);
      EXPECT_NE(spawns.requests()[0].program.find("Platewise"), std::string::npos);
    }
    EXPECT_EQ(s->shadowPass, 0) << "the animator leaves the shadows as they are";
    EXPECT_EQ(s->finalQualityLevel, passes);
    EXPECT_EQ(ImageCaptureActive, 0);
    std::ifstream in(folder_.disk("PRINT3D.BMP"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::vector<uint8_t> header = {
        'B', 'M', 102, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                     // file header
        40, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,       // size, 5 x 3, 24 bits
        48, 0, 0, 0, 0x88, 0x0B, 0, 0, 0x88, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 48 bytes, 2952 a metre
    ASSERT_EQ(bytes.size(), 102u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 54), header);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(bytes[54 + row * 16 + 15], 0) << "row padding";
    // The same picture saved under a path of the caller's.
    ASSERT_TRUE(SaveViewImageRerenderedForDadaraza(folder_.program("view.bmp").c_str()));
    EXPECT_EQ(std::filesystem::file_size(folder_.disk("view.bmp")), 102u);
    EXPECT_EQ(s->shadowPass, 0);
    // A folder where the bitmap would go: the file message, and no print program.
    std::filesystem::remove(folder_.disk("PRINT3D.BMP"));
    std::filesystem::create_directories(folder_.disk("PRINT3D.BMP"));
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("A file error occurred", IDOK);
    casarix::SpawnRecorder spawns;
    SendMessage(frame, WM_COMMAND, kCmd3DImageHalfSize, 0);
    EXPECT_TRUE(spawns.requests().empty());
    std::filesystem::remove_all(folder_.disk("PRINT3D.BMP"));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The zoom tool's drag in the animator's plan takes the animator's drag: the zoom follows the
// vertical movement as in the editor.
TEST_F(AnimatorWalkTest, TheZoomToolZoomsThePlan) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ASSERT_NE(ActivePlanCanvas, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    s->planZoom = 1.0f;
    const int32_t tool = ActiveToolId;
    ActiveToolId = 203;
    RECT r;
    GetClientRect(ActivePlanCanvas, &r);
    const int cx = r.right / 2, cy = r.bottom / 2;
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, cx, cy);
    for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(ActivePlanCanvas, cx, cy);
    for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(ActivePlanCanvas, cx, cy - 100);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, cx, cy - 100);
    Pump();
    ActiveToolId = tool;
    EXPECT_NEAR(s->planZoom, 1.5f, 1e-4f);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The animator's steps one pass at a time: whole walking steps of a sixth of the offset outside
// the speed levels, turns by a quarter walking and a third flying, the pitch within 5 and 25.
TEST(AnimatorWalkStepsTest, SpeedsAndPasses) {
  ScopedProgramProfile animator(DadarazaProfile());
  MouseDragSpeeds slow{}, fast{}, fly{};
  ASSERT_TRUE(AnimatorMouseDragSpeeds(3, false, &slow));
  ASSERT_TRUE(AnimatorMouseDragSpeeds(8, false, &fast));
  ASSERT_TRUE(AnimatorMouseDragSpeeds(8, true, &fly));
  EXPECT_EQ(slow.divisor, 6);
  EXPECT_EQ(slow.forward, 3);
  EXPECT_EQ(fast.divisor, 2);
  EXPECT_EQ(fast.forward, 1);
  EXPECT_EQ(fly.divisor, 2);
  EXPECT_FLOAT_EQ(fly.distanceStep, 30);
  EXPECT_FLOAT_EQ(slow.eyeStep, 2);
  MouseDragCamera c{0, 0, 0, 20, 0, 500, 60};
  // An offset of -10 after the divisor: three whole steps of 3... -10 / 3 is -3.
  ApplyMouseDragPass(&c, false, 0, -10, false, false, slow);
  EXPECT_FLOAT_EQ(c.z, -3);
  ApplyMouseDragPass(&c, false, 8, 0, false, false, slow);
  EXPECT_FLOAT_EQ(c.heading, 358) << "a quarter of the offset";
  for (int k = 0; k < 20; ++k) ApplyMouseDragPass(&c, true, 0, -30, false, false, fly);
  EXPECT_FLOAT_EQ(c.pitch, 25);
  ApplyMouseDragPass(&c, true, 9, 0, false, false, fly);
  EXPECT_FLOAT_EQ(c.orbit, 357) << "a third of the offset";
  for (int k = 0; k < 40; ++k) ApplyMouseDragPass(&c, true, 0, 0, true, false, fly);
  EXPECT_GT(c.distance, 0) << "never shrunk to a step or below";
  EXPECT_LE(c.distance, 500);
}

}  // namespace

// Regression: Render 3D Final Quality put the path panel's shadow switch aside and drew the
// frame without shadows (before that it forced the editor's light and shadow render over a
// rebuild, which left the view white). On the design Casarix hands over, its wall raised to 8
// feet, with the switch on it is the light and shadow render at the final quality: the wall and
// its shadow on the sunlit ground, the golden picture; the switch is still on afterwards. (The
// wall as handed over has no height: in the sun the frame is then the sky over the ground's lit
// picture, white on white.)
TEST_F(AnimatorWalkTest, RenderFinalQualityWithShadowsDrawsTheWallAndItsShadow) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
    Pump();
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
    ExpectMatchesGolden("animator_final_shadows.png", casarix::testing::WindowPixelsAsImage(pixels, w, h));
    EXPECT_EQ(s->shadowPass, 1);
    EXPECT_EQ(FinalRenderRunning, 0);
  });
}

namespace {
// A poll of the render that cancels at its n-th call from now (0: never), counting its calls.
int g_pollsToCancel = 0;
int g_pollsCounted = 0;
bool CancelAtCountedPoll() {
  ++g_pollsCounted;
  return g_pollsToCancel > 0 && g_pollsCounted == g_pollsToCancel;
}
}  // namespace

// Regression: a final-quality light and shadow render stopped after some of its passes came back
// at that share of the brightness (each pass summed at 1 / passes): stopped halfway through the
// polls of an eight-pass render, the picture is as bright as the finished one.
TEST_F(AnimatorWalkTest, AStoppedFinalRenderIsAsBrightAsAFinishedOne) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    s->finalQualityLevel = 8;
    s->shadowPass = 1;
    SetRenderEscapePoll(CancelAtCountedPoll);
    const auto render = [&](int cancelAt) {
      g_pollsToCancel = cancelAt;
      g_pollsCounted = 0;
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      int w = 0, h = 0;
      double sum = 0;
      for (uint32_t p : casarix::CaptureWindowImage(View3DWindow, &w, &h))
        sum += double((p >> 16) & 0xFF) + double((p >> 8) & 0xFF) + double(p & 0xFF);
      return sum / (3.0 * std::max(1, w * h));
    };
    const double finished = render(0);
    const int polls = g_pollsCounted;
    ASSERT_GT(polls, 8);
    const double stopped = render(polls / 2);
    SetRenderEscapePoll(PollEscapeKey);
    g_pollsToCancel = 0;
    EXPECT_GT(finished, 100.0);
    EXPECT_NEAR(stopped, finished, finished * 0.03) << "as bright as the finished render";
    EXPECT_EQ(s->shadowPass, 1);
    EXPECT_EQ(FinalRenderRunning, 0);
    EXPECT_EQ(RenderInterrupted, 0);
  });
}

// A closed room whose floor reflects, in the sun with the shadow switch on: Render 3D Final
// Quality draws the room lit, its shadows, and the walls mirrored in its floor, the golden
// picture; a floor that does not reflect shows no mirrored walls there.
TEST_F(AnimatorWalkTest, TheLitRoomIsMirroredInItsFloor) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    ObjectRecord* room = AddTheRoom(s, 100);
    RebuildView3DIfVisible();
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    const auto render = [&] {
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      return std::make_tuple(pixels, w, h);
    };
    const auto [mirrored, w, h] = render();
    ExpectMatchesGolden("animator_final_mirror.png", casarix::testing::WindowPixelsAsImage(mirrored, w, h));
    SetObjectReflectivity(room, 0);
    const auto [plain, pw, ph] = render();
    size_t differ = 0;
    for (size_t i = 0; i < mirrored.size() && i < plain.size(); ++i) differ += mirrored[i] != plain[i];
    EXPECT_GT(differ, mirrored.size() / 50) << "the mirrored walls in the floor";
    s->viewingMethod = 1;
  });
}

namespace {
// The stages of the light and shadow render a cancel can come in.
enum class LightRenderStage { None, BaseImage, SunMap, LightPass, Mirror };
LightRenderStage CurrentLightRenderStage() {
  if (ReflectionPassActive || MirrorRenderActive) return LightRenderStage::Mirror;
  if (SunMapBeingDrawn()) return LightRenderStage::SunMap;
  if (FixturePassesRunning() || LightPassActive) return LightRenderStage::LightPass;
  if (PhotoRenderActive) return LightRenderStage::BaseImage;
  return LightRenderStage::None;
}
// The poll of the render: the real key poll of the program, with Escape pressed through the
// injected input at the poll of the stage asked for that falls midway through the stage's polls
// of a finished render; the polls of each stage are counted.
LightRenderStage g_escapeStage = LightRenderStage::None;
bool g_escapePressed = false;
std::map<LightRenderStage, int> g_stagePolls, g_finishedStagePolls;
bool PressEscapeInStage() {
  const LightRenderStage stage = CurrentLightRenderStage();
  const int n = ++g_stagePolls[stage];
  if (!g_escapePressed && g_escapeStage != LightRenderStage::None && stage == g_escapeStage &&
      n == g_finishedStagePolls[stage] / 2 + 1) {
    g_escapePressed = true;
    casarix::InjectKeyDown(VK_ESCAPE);
    casarix::FlushInjected();
  }
  return PollEscapeKey();
}
}  // namespace

// Regression (the mirrors could not be stopped: their one plain pass polled nowhere): Escape
// pressed in each stage of a final-quality light and shadow render of a room in the sun, lit by
// a ceiling light and mirrored in its floor (the base image, the sun's map, the fixtures' light
// passes, the mirror): the render stops, every flag and setting is as it was and no working
// image is held.
TEST_F(AnimatorWalkTest, EscapeInEachStageOfTheLightRenderLeavesNothingBehind) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    AddTheRoom(s, 100);
    AddTheCeilingLight();
    s->sunShadowQuality = 3;
    RebuildView3DIfVisible();
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    SetRenderEscapePoll(PressEscapeInStage);
    const auto render = [&](LightRenderStage stage) {
      g_escapeStage = stage;
      g_escapePressed = false;
      g_stagePolls.clear();
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      casarix::InjectKeyUp(VK_ESCAPE);
      casarix::FlushInjected();
      MSG msg;
      while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
      }
      Pump();
    };
    render(LightRenderStage::None);
    g_finishedStagePolls = g_stagePolls;
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + sizeof *s);
    for (const LightRenderStage stage :
         {LightRenderStage::BaseImage, LightRenderStage::SunMap, LightRenderStage::LightPass, LightRenderStage::Mirror}) {
      SCOPED_TRACE(int(stage));
      ASSERT_GT(g_finishedStagePolls[stage], 0) << "the finished render polls in this stage";
      render(stage);
      EXPECT_TRUE(g_escapePressed);
      EXPECT_EQ(CurrentLightRenderStage(), LightRenderStage::None);
      EXPECT_EQ(SkipTranslucentItems, 0);
      EXPECT_EQ(DimAmbientBoost, 0);
      EXPECT_EQ(SceneWithoutMirrorPass, 0);
      EXPECT_EQ(FinalFrameDrawing, 0);
      EXPECT_EQ(FinalRenderRunning, 0);
      EXPECT_EQ(RenderInterrupted, 0) << "the stop is cleared for the next frame";
      EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "the working images are freed";
      EXPECT_EQ(std::memcmp(before.data(), s, sizeof *s), 0) << "the settings are as they were";
    }
    SetRenderEscapePoll(PollEscapeKey);
    g_escapeStage = LightRenderStage::None;
    s->viewingMethod = 1;
  });
}

namespace {
// Regression (the golden picture of the ceiling light had its pool at the end of the raised wall,
// outside the room: the light was built without its own box, so the passes found it at the plan's
// origin): at night the brightest pixel of the picture lies on the floor under the ceiling light,
// its plan point (120, 320) projected through the camera of the 3D view.
void ExpectBrightestPixelUnderTheLight(const DesignSettings* s, const std::vector<uint32_t>& pixels, int w, int h) {
  ASSERT_EQ(pixels.size(), size_t(w) * size_t(h));
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(CurrentFieldOfView, double(w) / h, 1.0, 40000.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  ApplyPerspectiveCamera(s);
  const WindowPoint under = WindowProjection().ToWindow({120, 0, 320});
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const auto brightness = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  uint32_t best = 0;
  for (uint32_t p : pixels) best = std::max(best, brightness(p));
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (brightness(pixels[size_t(y) * w + x]) == best) sx += x, sy += y, ++n;
  ASSERT_GT(n, 0);
  // The picture's rows run top down, the window's y up.
  EXPECT_NEAR(sx / n, under.x, 12) << "the brightest pixels lie under the light";
  EXPECT_NEAR(sy / n, h - 1 - under.y, 12) << "the brightest pixels lie under the light";
}
}  // namespace

// Golden pictures at 160 x 100 of Render 3D Final Quality in the animator: the room and the
// raised wall in the sun with their shadows, the room at night lit by its ceiling light, and the
// room at night mirrored in its floor.
TEST_F(AnimatorWalkTest, LightShadowAndMirrorGoldens) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(SizeRenderWindow(160, 100));
    ObjectRecord* room = AddTheRoom(s, 0);
    ObjectRecord* light = AddTheCeilingLight();
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    s->sunShadowQuality = 3;
    const struct {
      const char* golden;
      uint8_t sun;
      int32_t lightSwitch;
      int reflectivity;
    } cases[] = {{"animator_light_sun_shadow.png", 1, 1, 0},
                 {"animator_light_ceiling.png", 0, 0, 0},
                 {"animator_light_mirror.png", 0, 1, 100}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.golden);
      s->sunlightOn = c.sun;
      LightSwitchWord(light) = c.lightSwitch;
      SetObjectReflectivity(room, c.reflectivity);
      RebuildView3DIfVisible();
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      ExpectMatchesGolden(c.golden, casarix::testing::WindowPixelsAsImage(pixels, w, h));
      if (!c.sun) ExpectBrightestPixelUnderTheLight(s, pixels, w, h);
    }
    s->viewingMethod = 1;
  });
}
