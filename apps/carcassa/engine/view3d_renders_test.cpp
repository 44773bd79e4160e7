// Carcassa's 3D view through the running program: the rebuilds the commands make, the final frame,
// the rendering styles, the sunlit, light and shadow renders with their bars and their stops, the
// golden pictures under each fixture, and the resets of the plan and of the 3D view.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// The commands that change the pieces rebuild the shown 3D view once each, and with the view
// closed only mark it stale: the next showing builds it once, with the change.
TEST_F(CarcassaTest, TheCommandsRebuildTheShownViewOnce) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_TRUE(ViewFrameWindow && IsWindowVisible(ViewFrameWindow));
    FullRebuildCount count;
    const auto drawersShown = [] {
      int n = 0;
      for (const RenderItem* i = RenderItemList; i; i = i->next) n += i->owner && i->owner->subtype == kDrawerPiece;
      return n;
    };
    struct Step {
      int command;
      bool viewShown;
      int rebuilds;
      bool drawers;
    };
    const Step steps[] = {{kCabCmdDrawers, true, 1, true},  {kCmdEditUndo, true, 1, false},
                          {kCabCmdDrawers, false, 0, false}, {kCmdWindowVivascope, true, 1, true},
                          {kCmdEditUndo, false, 0, true},    {kCmdWindowVivascope, true, 1, false}};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.command);
      if (!step.viewShown && IsWindowVisible(ViewFrameWindow)) SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
      FullRebuilds = 0;
      SendMessage(frame, WM_COMMAND, step.command, 0);
      EXPECT_EQ(FullRebuilds, step.rebuilds);
      EXPECT_EQ(Design3DRebuildPending, !step.viewShown) << "stale only while closed";
      if (step.viewShown) {
        EXPECT_EQ(drawersShown() > 0, step.drawers);
      }
    }
  });
}

// The cabinet shaded in the 3D view, plain and at final quality: the four jittered passes change
// the picture only along the edges of what the plain frame shows, and change it there.
// The whole 3D view after a redraw, plain or at final quality of four passes: the cabinet in it,
// the sky and the ground around it; every pixel, or every step-th of every step-th row.
std::vector<COLORREF> ViewPicture(bool final, int step = 1) {
  RECT rc;
  GetClientRect(View3DWindow, &rc);
  ActiveSettings()->finalQualityLevel = 4;
  FinalRenderRunning = final ? 1 : 0;
  RequestViewRedraw();
  FinalRenderRunning = 0;
  std::vector<COLORREF> p;
  HDC dc = GetDC(View3DWindow);
  for (int y = 0; y < rc.bottom; y += step)
    for (int x = 0; x < rc.right; x += step) p.push_back(GetPixel(dc, x, y));
  ReleaseDC(View3DWindow, dc);
  return p;
}

TEST_F(CarcassaTest, TheFinalFrameSmoothsOnlyTheEdges) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    const int w = rc.right, h = rc.bottom;
    ASSERT_GT(w, 100);
    const auto picture = [](bool final) { return ViewPicture(final); };
    const auto apart = [](COLORREF a, COLORREF b) {
      return std::max({std::abs(int(GetRValue(a)) - int(GetRValue(b))), std::abs(int(GetGValue(a)) - int(GetGValue(b))),
                       std::abs(int(GetBValue(a)) - int(GetBValue(b)))});
    };
    const std::vector<COLORREF> plain = picture(false), final = picture(true);
    int changed = 0, edges = 0, away = 0;
    // An edge pixel has a neighbour of another colour within two pixels (a sliver thinner than a
    // pixel that the plain frame misses shows beside the edges it joins).
    for (int y = 2; y + 2 < h; ++y)
      for (int x = 2; x + 2 < w; ++x) {
        const COLORREF here = plain[y * w + x];
        bool edge = false;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) edge |= apart(plain[(y + dy) * w + x + dx], here) > 12;
        edges += edge;
        if (apart(final[y * w + x], here) <= 12) continue;
        ++changed;
        away += !edge;
      }
    EXPECT_GT(edges, 0) << "the cabinet's edges are in the view";
    EXPECT_GT(changed, 0) << "the edges are smoothed";
    // Away from the edges only the door pulls, smaller than a pixel at this distance: a jittered
    // pass catches what the plain frame's one sample misses (a pixel or so for each).
    EXPECT_LE(away, 8) << "nothing else changes away from the edges";
    EXPECT_GT(changed, 20 * away);
  });
}

// The cabinet is drawn in every rendering style, interactive and at final quality (its pieces
// are all floors, which the line styles and Lucidra of some programs leave out), and its wood and
// tile show from the first interactive frame, without a final render before it.
TEST_F(CarcassaTest, TheCabinetShowsInEveryStyleAndTexturedAtOnce) {
  // The pieces' wood and tile pictures in the program folder, in stripes that no plain colour
  // of a piece matches.
  for (const int32_t id : {2050, 2200}) {
    char relative[kTexturePathBytes] = "";
    ASSERT_TRUE(GetTextureImagePathForCabinet(id, relative, sizeof relative));
    std::string path = std::string("TEXTURES/") + relative;
    for (char& c : path)
      if (c == '\\') c = '/';
    WriteTexturePicture(folder_.disk(path), 16, 16,
                        [id](int x, int) { return x % 4 < 2 ? (id == 2050 ? 0x2040E0u : 0xE02020u) : 0x20E040u; });
  }
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    const auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
      int n = 0;
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
      return n;
    };
    // The first frame after the cabinet was made, textured, against the same without textures,
    // counted where the cabinet covers the view (the ground takes its colour in both alike).
    s->RenderStyle = kStyleTextured;
    const std::vector<COLORREF> textured = ViewPicture(false, 3);
    s->DisplayToggles3D |= kHideTextures;
    const std::vector<COLORREF> bare = ViewPicture(false, 3);
    s->DisplayToggles3D &= ~kHideTextures;
    // The view of the current style without the cabinet's items: its sky and ground.
    const auto withoutCabinet = [] {
      RenderItem* items = RenderItemList;
      RenderItemList = nullptr;
      DeleteSceneDisplayList();
      const std::vector<COLORREF> without = ViewPicture(false, 3);
      RenderItemList = items;
      DeleteSceneDisplayList();
      return without;
    };
    {
      const std::vector<COLORREF> ground = withoutCabinet();
      int cabinet = 0, dressed = 0;
      for (size_t i = 0; i < textured.size() && i < bare.size() && i < ground.size(); ++i) {
        // A white piece can fall on white sky bare, but not textured too.
        if (bare[i] == ground[i] && textured[i] == ground[i]) continue;
        ++cabinet;
        dressed += textured[i] != bare[i];
      }
      EXPECT_GT(cabinet, int(textured.size() / 20)) << "the cabinet is in the view";
      EXPECT_GT(dressed, cabinet / 2) << "the pieces are textured at once";
    }
    for (const int16_t style :
         {kStyleWireframe, kStyleSingleColourLines, kStyleSingleColourFill, kStyleTextured, kStyleLucidra}) {
      s->RenderStyle = style;
      const std::vector<COLORREF> without = withoutCabinet();
      for (const bool final : {false, true}) {
        SCOPED_TRACE(testing::Message() << "style " << style << (final ? " final" : " interactive"));
        const std::vector<COLORREF> with = ViewPicture(final, 3);
        // Lines cover less of the view than faces: a fiftieth of it at the least.
        EXPECT_GT(differing(with, without), int(with.size() / 50)) << "the cabinet is drawn";
      }
    }
    s->RenderStyle = kStyleTextured;
  });
}

// A press during a final render used to swap the half-drawn image to the screen, and no press
// stopped the render at all: nothing polled the mouse. A button held down stops the passes, the
// view keeps the picture it had, and the next frame draws as before (the passes put back the GL
// state they changed); the same render without a press smooths the edges.
TEST_F(CarcassaTest, APressDuringTheFinalRenderLeavesThePreviousPicture) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    const std::vector<COLORREF> plain = ViewPicture(false);
    ASSERT_FALSE(plain.empty());
    casarix::ClearInjected();
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
    EXPECT_EQ(ViewPicture(true), plain) << "the previous picture stays";
    EXPECT_EQ(StatusBarShown.text, "Rendering Interrupted");
    // The press and its release go before anything else is drawn.
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
    MSG m;
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    casarix::ClearInjected();
    EXPECT_EQ(ViewPicture(false), plain) << "the next frame draws as before";
    EXPECT_NE(ViewPicture(true), plain) << "a render without a press changes the picture";
  });
}

// The light and shadow render of the cabinet in the running program wrote its time into the
// preferences file, which Carcassa never writes, and drew its bar under Casarix's Escape text in
// a status bar Carcassa does not have. The sun now lights and shades the cabinet, the frame's
// status bar shows a bare bar and then the time, and the preferences file is left as it was; a
// press once a pass is done stops the render there, with the time shown and nothing held.
TEST_F(CarcassaTest, TheSunlitRenderShadesTheCabinetAndShowsOnlyItsTime) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    const char* path = PreferencesPath();
    const std::string prefs = path ? path : "";
    const auto contents = [&] {
      if (prefs.empty()) return std::string("(none)");
      std::ifstream in(prefs, std::ios::binary);
      return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(none)");
    };
    const std::string prefsBefore = contents();
    const std::vector<COLORREF> plain = ViewPicture(false, 3);
    s->sunlightOn = 1, s->sunShadowQuality = 3, s->shadowPass = 1;
    static int barWidth = 0;
    static int ticks = 0;
    barWidth = 0, ticks = 0;
    // The program's own poll, watching the bar as the render goes.
    SetRenderEscapePoll([] {
      if (PhotoRenderActive) {
        EXPECT_EQ(StatusBarShown.text.find("ESC"), std::string::npos) << StatusBarShown.text;
        barWidth = std::max(barWidth, StatusBarShown.progressRight);
        ticks = ProgressCount;
      }
      return RenderCancelPressForCabinet();
    });
    const std::vector<COLORREF> lit = ViewPicture(false, 3);
    int changed = 0;
    for (size_t i = 0; i < plain.size() && i < lit.size(); ++i) changed += plain[i] != lit[i];
    EXPECT_GT(changed, int(plain.size() / 20)) << "the sun lights and shades the cabinet";
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_GT(barWidth, 2) << "the bar fills";
    EXPECT_GT(ProgressTotal, 1);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u);
    EXPECT_EQ(contents(), prefsBefore) << "the preferences file is neither written nor made";

    // A press once the first pass is done: the render stops there.
    const int32_t fullTicks = ProgressCount;
    static bool pressed = false;
    pressed = false;
    SetRenderEscapePoll([] {
      if (PhotoRenderActive && FinalFrameDrawing && ProgressCount > 0 && !pressed) {
        pressed = true;
        casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
      }
      ticks = ProgressCount;
      return RenderCancelPressForCabinet();
    });
    StatusBarShown.text.clear();
    ViewPicture(true, 3);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
        << "the press that stopped the render clicks nothing";
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    casarix::ClearInjected();
    SetRenderEscapePoll(RenderCancelPressForCabinet);
    EXPECT_TRUE(pressed);
    EXPECT_LT(ticks, fullTicks) << "stopped before the end";
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderActive, 0);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "nothing held after the press";
    EXPECT_EQ(contents(), prefsBefore);
    RenderInterrupted = RenderCancelled = 0;
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// A press during the light and shadow render was seen only between the light views and the sun
// test, so a click waited for a whole pass of pixels. The check is now made before every row and
// every pixel, the poll asked at every row and every 64th pixel (far more polls than the view has
// rows), and a press stops the render at the poll that sees it: no poll after it, and the render
// ends short of its ticks. While the render
// items are made again or the render window is made, no check polls at all.
TEST_F(CarcassaTest, APressStopsTheSunlitRenderAtTheNextPixel) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    const int64_t pixels = int64_t(rc.right) * rc.bottom;
    ASSERT_GT(pixels, 0);
    s->sunlightOn = 1, s->sunShadowQuality = 1, s->shadowPass = 1, s->ShadowQuality = 5;
    static int64_t polls = 0, pressAt = 0;
    SetRenderEscapePoll([] {
      if (++polls == pressAt) casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
      return RenderCancelPressForCabinet();
    });
    const auto render = [&](int64_t press) {
      polls = 0, pressAt = press;
      ViewPicture(false, 8);
      MSG m;
      if (press) casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
      while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      }
      casarix::ClearInjected();
      RenderInterrupted = RenderCancelled = 0;
      return ProgressCount;
    };
    const int32_t fullTicks = render(0);
    const int64_t fullPolls = polls;
    EXPECT_GT(fullPolls, pixels / 64) << "the sun test and the light views poll within their rows";
    const int32_t stoppedTicks = render(fullPolls / 2);
    EXPECT_EQ(polls, fullPolls / 2) << "the check that saw the press was the last that polled";
    EXPECT_LT(stoppedTicks, fullTicks);
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u);
    for (uint8_t* busy : {&AddingRenderItems, &SettingUpView3DWindow}) {
      *busy = 1;
      render(1);
      *busy = 0;
      EXPECT_EQ(polls, 0) << "no poll while busy";
    }
    SetRenderEscapePoll(RenderCancelPressForCabinet);
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// The light render's plain pictures by their own names, under Carcassa's profile, over the same
// frame: the lit one is the base one drawn brighter (brightness 2.5), the cabinet lighter and
// nothing darker.
TEST_F(CarcassaTest, TheLightRendersPicturesDrawThroughTheirNames) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(RenderContext, nullptr);
    ASSERT_LT(ActiveSettings()->AmbientBrightness, 2.5f);
    const auto drawn = [](void (*picture)()) {
      SetupRenderFrameForCabinet();
      picture();
      glFinish();
      GLint viewport[4] = {};
      glGetIntegerv(GL_VIEWPORT, viewport);
      std::vector<uint8_t> pixels(size_t(viewport[2]) * size_t(viewport[3]) * 3);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
      return pixels;
    };
    const std::vector<uint8_t> base = drawn(RenderBaseImageToBitmapForCabinet);
    const std::vector<uint8_t> lit = drawn(RenderFinalImageToBitmapForCabinet);
    ASSERT_EQ(base.size(), lit.size());
    ASSERT_FALSE(base.empty());
    size_t lighter = 0, darker = 0;
    for (size_t p = 0; p + 2 < base.size(); p += 3) {
      const int b = base[p] + base[p + 1] + base[p + 2], l = lit[p] + lit[p + 1] + lit[p + 2];
      lighter += l > b + 6;
      darker += l + 6 < b;
    }
    EXPECT_GT(lighter, base.size() / 3 / 20) << "the cabinet is drawn lighter";
    EXPECT_EQ(darker, 0u);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "no light render holds a picture";
  });
}

// A left click on the 3D view whose press and release both come within one pull of the input.
void ClickWithinOnePull() {
  casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
  casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
  casarix::FlushInjected();
}

// A click whose press and release both came between two polls of the light and shadow render (as
// a scripted click comes, within one pull of the input) went unseen: the poll read the buttons as
// the pull had left them, up again, and the render ran to its end. The poll now sees a press made
// since it last asked and stops the render there; a click made before the render began (the one
// that asked for it) does not stop it.
TEST_F(CarcassaTest, AClickBetweenTwoPollsStopsTheSunlitRender) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->sunShadowQuality = 1, s->shadowPass = 1, s->ShadowQuality = 5;
    static int64_t polls = 0, clickAt = 0;
    SetRenderEscapePoll([] {
      if (++polls == clickAt) ClickWithinOnePull();
      return RenderCancelPressForCabinet();
    });
    const auto render = [&](int64_t at, bool clickFirst) {
      polls = 0, clickAt = at;
      MSG m;
      if (clickFirst) {
        ClickWithinOnePull();
        while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
      }
      ViewPicture(false, 8);
      EXPECT_FALSE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) << "the click clicks nothing";
      while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      }
      casarix::ClearInjected();
      RenderInterrupted = RenderCancelled = 0;
      return ProgressCount;
    };
    const int32_t fullTicks = render(0, false);
    const int64_t fullPolls = polls;
    ASSERT_GT(fullPolls, 4);
    const int32_t stoppedTicks = render(fullPolls / 2, false);
    EXPECT_EQ(polls, fullPolls / 2) << "the poll after the click stopped the render";
    EXPECT_LT(stoppedTicks, fullTicks);
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u);
    EXPECT_EQ(render(0, true), fullTicks) << "the click before the render does not stop it";
    EXPECT_EQ(polls, fullPolls);
    SetRenderEscapePoll(RenderCancelPressForCabinet);
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// A lit picture that could not be allocated was left out without a word: the render showed the
// cabinet unlit as if it had finished. The memory message is now shown, once for the whole render
// however many passes it has, the render ends with its time shown and nothing held, and the next
// render lights the cabinet again.
TEST_F(CarcassaTest, ALitPictureThatCannotBeAllocatedGivesTheMemoryMessage) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->sunShadowQuality = 1, s->shadowPass = 1, s->ShadowQuality = 5;
    const std::string message =
        "A memory error occurred while attempting to save the 3D Vivascope image.  Please make sure enough memory "
        "is available to save the 3D Vivascope image.";
    const auto told = [&] {
      int n = 0;
      for (const auto& box : casarix::MessageBoxLog())
        if (box.text == message) {
          ++n;
          EXPECT_EQ(box.caption, LookupUiText(ProgramTitle));
        }
      return n;
    };
    const std::vector<COLORREF> lit = ViewPicture(true, 8);
    EXPECT_EQ(told(), 0);
    RefuseLitPictureAllocation(true);
    StatusBarShown.text.clear();
    const std::vector<COLORREF> unlit = ViewPicture(true, 8);  // four passes
    RefuseLitPictureAllocation(false);
    EXPECT_EQ(told(), 1) << "the message once for the render";
    EXPECT_NE(unlit, lit) << "the render went on without the lights' mix";
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderActive, 0);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "nothing held after the render";
    EXPECT_EQ(ViewPicture(true, 8), lit) << "the next render lights the cabinet again";
    EXPECT_EQ(told(), 1);
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// Golden pictures of the cabinet by night under one fixture of each kind, its beam on, at the
// highest shadow quality (and kind 80 also under the sun's shadows), in a small view so that each
// is quick. Shadow quality 4 gives the same picture as 5 but where it fills pixels from their
// neighbours; a kind 79 lamp counts four light views and no other, and the render ticks them all.
TEST_F(CarcassaTest, GoldenPicturesOfTheCabinetUnderEachFixtureKind) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    ASSERT_NE(ViewFrameWindow, nullptr);
    casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 160, 100);
    Pump();
    RECT client;
    GetClientRect(View3DWindow, &client);
    ASSERT_EQ(client.right, 160);
    ASSERT_EQ(client.bottom, 100);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 0, s->AmbientBrightness = 0.5f, s->ShadowQuality = 5;
    // The cabinet's middle, its pieces' boxes together.
    float box[6] = {0, 1e9f, 1e9f, 0, -1e9f, -1e9f};
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      RecomputeObjectExtents(o);
      for (int k : {1, 2}) box[k] = std::min(box[k], o->box[k]), box[k + 3] = std::max(box[k + 3], o->box[k + 3]);
    }
    ASSERT_LT(box[1], box[4]);
    const float x = (box[1] + box[4]) / 2, z = (box[2] + box[5]) / 2;
    const auto picture = [&] {
      StatusBarShown.text.clear();
      SendMessage(frame, WM_COMMAND, kCmd3DShadows, 0);
      Pump();
      // Every one is a light and shadow render, which shows its time.
      EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      return casarix::testing::WindowPixelsAsImage(pixels, w, h);
    };
    // No fixture yet: the sun casts the shadows of that render, the design's sun kept off.
    const RgbImage dark = picture();
    EXPECT_EQ(s->sunlightOn, 0);
    for (const int16_t kind : {79, 80, 81, 82, 146, 147, 148, 149, 150, 151, 152}) {
      SCOPED_TRACE(kind);
      ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr);
      ObjectRecord* light = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
      AppendOutlinePoint(CreatePointAt(x, 0, z + 20), light);
      AppendChildObject(light, group);
      group->elevation = 72;
      LightRadius(light) = 80, LightFalloff(light) = 2, LightDimmer(light) = 0;
      LightSwitchWord(light) = 0, LightAmbientSwitch(light) = 0;
      AppendObjectToLayer(group, ActiveDesign->workingFloor);
      RecomputeObjectExtents(group);
      if (kind == 79) EXPECT_EQ(CountLitFixturesForCabinet(0), 4) << "four light views";
      const RgbImage lit = picture();
      if (kind == 79) EXPECT_EQ(ProgressCount, ProgressTotal) << "every counted view ticked";
      const std::string name = "cabinet_light_" + std::to_string(kind) + ".png";
      ExpectMatchesGolden(name.c_str(), lit);
      if (kind == 80) {
        EXPECT_NE(lit.pixels, dark.pixels) << "the beam lights the cabinet";
        s->ShadowQuality = 4;
        const RgbImage four = picture();
        s->ShadowQuality = 5;
        size_t apart = 0;
        for (size_t i = 0; i < four.pixels.size(); ++i) apart += std::abs(int(four.pixels[i]) - int(lit.pixels[i])) > 3;
        EXPECT_LT(apart, four.pixels.size() / 10) << "the same up to the filled pixels";
        s->sunlightOn = 1, s->sunShadowQuality = 1, s->SunlightBrightness = 85;
        ExpectMatchesGolden("cabinet_light_80_sun.png", picture());
        s->sunlightOn = 0;
      }
      FreeObject(group);
    }
  });
}

// 3D Shadows changed no pixel in Carcassa: its designs start with the sun off and a cabinet has no
// lights, so the shadow render was the plain frame again; and the flat ground, drawn alike in the
// render's plain and lit pictures, could take no light or shadow anyway. With nothing else lit the
// sun casts the shadows of that one render (the design's sun stays off), and the ground takes
// them: the cabinet's shadow lies on the ground, darker than before, while the ground in the sun
// keeps its colour.
TEST_F(CarcassaTest, ThreeDShadowsCastsTheCabinetsShadowOnTheGround) {
  for (const bool received : {false, true}) {
    SCOPED_TRACE(received ? "a cabinet received from Casarix" : "alone, the cabinet made there");
    int asked = 0;
    std::string question;
    Answer({IDNO}, &asked, &question);
    if (received) WriteCasarixFile(12000, true);
    RunCarcassa(received ? ExchangeFile() : "E", [&](HWND frame) {
      if (!received) MakeTwoDoorBaseCabinet();
      ASSERT_NE(View3DWindow, nullptr);
      casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 160, 100);
      Pump();
      SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
      DesignSettings* s = ActiveSettings();
      ASSERT_EQ(s->sunlightOn, 0) << "as Carcassa starts a design";
      const auto shown = [] {
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
        return casarix::testing::WindowPixelsAsImage(pixels, w, h);
      };
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      Pump();
      const RgbImage plain = shown();
      StatusBarShown.text.clear();
      SendMessage(frame, WM_COMMAND, kCmd3DShadows, 0);
      Pump();
      const RgbImage shadowed = shown();
      EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << "a light and shadow render";
      EXPECT_EQ(s->sunlightOn, 0) << "the design's sun as it was";
      ExpectMatchesGolden(received ? "cabinet_received_sun_shadow.png" : "cabinet_sun_shadow.png", shadowed);
      // Below the horizon (the lower third of the view, where the ground lies about the
      // cabinet's foot): the shadow darkens a good part of it, and the ground the sun reaches is
      // as before.
      ASSERT_EQ(plain.pixels.size(), shadowed.pixels.size());
      size_t darker = 0, same = 0, ground = 0;
      for (int y = shadowed.height * 2 / 3; y < shadowed.height; ++y)
        for (int x = 0; x < shadowed.width; ++x) {
          const uint8_t* a = plain.row(y) + 3 * x;
          const uint8_t* b = shadowed.row(y) + 3 * x;
          ++ground;
          int down = 0, apart = 0;
          for (int k = 0; k < 3; ++k) down += a[k] - b[k], apart = std::max(apart, std::abs(a[k] - b[k]));
          darker += down > 3 * 8;
          same += apart <= 6;
        }
      EXPECT_GT(darker * 10, ground) << "a shadow on the ground: " << darker << " of " << ground;
      EXPECT_GT(same * 4, ground) << "the sunlit ground as before: " << same << " of " << ground;
      // Refresh (F5) draws the plain view again (the plan under the 3D view, which its paint
      // would have redrawn, is never painted: the shadows stayed).
      SendMessage(frame, WM_COMMAND, kCmdViewRefresh, 0);
      Pump();
      const RgbImage again = shown();
      size_t apart = 0;
      for (size_t i = 0; i < again.pixels.size(); ++i) apart += std::abs(int(again.pixels[i]) - int(plain.pixels[i])) > 3;
      EXPECT_EQ(apart, 0u) << "the plain view again";
      s->modified = 0;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
  }
}

// A fixture of kind 80, switched on, in a group 72 up at the plan's origin on the working floor.
ObjectRecord* AddLitFixture80() {
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  ObjectRecord* light =
      CreateObject(80, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  AppendOutlinePoint(CreatePointAt(0, 0, 0), light);
  AppendChildObject(light, group);
  group->elevation = 72;
  LightRadius(light) = 80, LightFalloff(light) = 2, LightSwitchWord(light) = 0, LightAmbientSwitch(light) = 0;
  AppendObjectToLayer(group, ActiveDesign->workingFloor);
  RecomputeObjectExtents(group);
  return group;
}

// The photo render's light and shadow passes run Carcassa's own step: a fixture's final render
// takes its light views through it, a render without a lit fixture or sun none; its flares are
// Carcassa's too.
int LightViews = 0;
TEST_F(CarcassaTest, TheLightPassesRunCarcassasOwnStep) {
  EXPECT_EQ(CarcassaProfile().view3d.lightShadowPassStep, &RenderLightShadowPassForCabinet);
  EXPECT_EQ(CarcassaProfile().view3d.lightFlareStep, &DrawLightFlareImageForCabinet);
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 120, 80);
    Pump();
    DesignSettings* s = ActiveSettings();
    ProgramProfile counting = CarcassaProfile();
    counting.view3d.lightShadowPassStep = [](DesignSettings* d, float e, float x, float z, float pitch, float heading,
                                      bool ortho, float fov, int32_t falloff, float intensity, int16_t kind) {
      ++LightViews;
      RenderLightShadowPassForCabinet(d, e, x, z, pitch, heading, ortho, fov, falloff, intensity, kind);
    };
    ScopedProgramProfile as(counting);
    const auto views = [&] {
      LightViews = 0;
      FinalRenderRunning = 1;
      s->shadowPass = 1;
      RequestViewRedraw();
      s->shadowPass = 0;
      FinalRenderRunning = 0;
      return LightViews;
    };
    s->sunlightOn = 0;
    FinalRenderQuality = s->finalQualityLevel = 4;
    EXPECT_EQ(views(), 0) << "nothing lit";
    ObjectRecord* group = AddLitFixture80();
    EXPECT_GT(CountLitFixturesForCabinet(0), 0);
    EXPECT_GT(views(), 0) << "the fixture's light views through the step";
    FreeObject(group);
  });
}

// The light and shadow render's ticks against its count: with a fixture (kind 80) in the final
// render of 4, 8, 15 and 24 passes, and under the sun's shadows at each sun map level in a single
// pass, the bar is full when the render ends, no tick short and none over.
TEST_F(CarcassaTest, TheShadowRendersBarIsFullAfterItsCountedTicks) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 120, 80);
    Pump();
    DesignSettings* s = ActiveSettings();
    ObjectRecord* group = AddLitFixture80();
    const auto ticks = [&](bool final) {
      ProgressCount = ProgressTotal = 0;
      FinalRenderRunning = final ? 1 : 0;
      s->shadowPass = 1;
      RequestViewRedraw();
      s->shadowPass = 0;
      FinalRenderRunning = 0;
      EXPECT_GT(ProgressTotal, 0);
      return std::pair{ProgressCount, ProgressTotal};
    };
    s->sunlightOn = 0;
    for (const int32_t passes : {4, 8, 15, 24}) {
      SCOPED_TRACE(testing::Message() << passes << " passes");
      FinalRenderQuality = passes;
      s->finalQualityLevel = passes;
      const auto [count, total] = ticks(true);
      EXPECT_EQ(count, total);
    }
    FreeObject(group);
    s->sunlightOn = 1;
    for (const int16_t level : {-1, 0, 2, 3, 4, 5, 6}) {
      SCOPED_TRACE(testing::Message() << "sun level " << level);
      s->sunShadowQuality = level;
      const auto [count, total] = ticks(false);
      EXPECT_EQ(count, total);
    }
    s->sunlightOn = 0;
  });
}

// The 3D View menu holds "3D Shadows": chosen with the sun's shadows on, it renders them once
// and shows the time the render took.
TEST_F(CarcassaTest, TheShadowItemOfThe3DViewMenuRendersTheShadows) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    char text[64] = "";
    ASSERT_GT(GetMenuString(GetMenu(frame), kCmd3DShadows, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "3D &Shadows");
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->sunShadowQuality = 1;
    StatusBarShown.text.clear();
    SendMessage(frame, WM_COMMAND, kCmd3DShadows, 0);
    Pump();
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(s->shadowPass, 0) << "once";
    s->sunlightOn = 0;
  });
}

// The final render's bar: the items of a pass times the passes after the first (15 passes of 10
// items fill it after 140), drawn from the left end of the frame's status bar each time; a total
// of 0 counts as 1.
TEST_F(CarcassaTest, TheFinalRendersBarFillsAfterItsCountedItems) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(StatusBarWindow, nullptr);
    RECT rc;
    GetClientRect(StatusBarWindow, &rc);
    const int full = rc.right - rc.left - 4 + 2;
    FinalRenderRunning = 1;
    FinalRenderQuality = 15;
    DrawRenderProgressForCabinet(139, 10);
    EXPECT_LT(StatusBarShown.progressRight, full);
    DrawRenderProgressForCabinet(140, 10);
    EXPECT_EQ(StatusBarShown.progressRight, full);
    DrawRenderProgressForCabinet(1, 10);
    EXPECT_LT(StatusBarShown.progressRight, 2 + full / 100) << "again from the left end";
    FinalRenderRunning = 0;
    DrawRenderProgressForCabinet(1, 0);
    EXPECT_EQ(StatusBarShown.progressRight, full) << "a total of 0 counts as 1";
    EXPECT_EQ(StatusBarShown.text.find("ESC"), std::string::npos);
  });
}

// "Reset Plan View" in Carcassa: the plan bounds, smaller than the canvas, centred in it, and
// the working elevation taken again from the working floor with the view reference height 0
// (the engine's reset zeroed the height alone and left an elevation from before).
TEST_F(CarcassaTest, ResetPlanViewCentresTheBoundsAndSyncsTheFloorElevation) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(ActivePlanCanvas, nullptr);
    DesignSettings* s = ActiveSettings();
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    s->planLeft = 100, s->planRight = 140, s->planTop = 200, s->planBottom = 230;
    s->workingElevation = 57.0f;
    s->viewReference[1] = 12.0f;
    SendMessage(frame, WM_COMMAND, kCmdViewResetPlan, 0);
    EXPECT_EQ(s->workingElevation, LayerElevation(ActiveDesign->workingFloor));
    EXPECT_EQ(s->viewReference[1], 0.0f);
    EXPECT_EQ(s->viewReference[0], 140.0f);
    EXPECT_EQ(s->viewReference[2], 200.0f);
    POINT origin{};
    HDC dc = GetDC(ActivePlanCanvas);
    GetWindowOrgEx(dc, &origin);
    ReleaseDC(ActivePlanCanvas, dc);
    EXPECT_EQ(origin.x, int(100 + (40 - rc.right) / 2.0f)) << "centred across";
    EXPECT_EQ(origin.y, int(200 + (30 - rc.bottom) / 2.0f)) << "centred down";
  });
}

// Reset 3D View puts the camera before the cabinet's front and as far off as the cabinet needs:
// it once stood at one place whatever the cabinet's size, and a received cabinet, standing turned
// where Casarix placed it, was seen from its side. The start shows it so too.
TEST_F(CarcassaTest, ResetFramesTheCabinetFromItsFront) {
  // The walker's place against the cabinet: how far it stands from the body, and whether it stands
  // on the side the doors face.
  struct Seen {
    float distance = 0;
    bool front = false;
  };
  const auto seen = [](const DesignSettings* s) {
    float body[2] = {0, 0}, doors[2] = {0, 0};
    int bodies = 0, fronts = 0;
    const auto centre = [](ObjectRecord* o, float* sum) {
      float box[6];
      ResetBox(box);
      AccumulateObjectExtents(o, false, box, false);
      sum[0] += (box[1] + box[4]) / 2, sum[1] += (box[2] + box[5]) / 2;
    };
    const std::function<void(ObjectRecord*)> visit = [&](ObjectRecord* o) {
      for (; o; o = o->next) {
        if (o->subtype == kBaseBodyPiece) centre(o, body), ++bodies;
        if (o->subtype == kLowerDoorPiece) centre(o, doors), ++fronts;
        visit(o->firstChild);
      }
    };
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) visit(l->firstObject);
    Seen out;
    if (!bodies || !fronts) return out;
    const float bx = body[0] / bodies, bz = body[1] / bodies;
    const float fx = doors[0] / fronts - bx, fz = doors[1] / fronts - bz;
    const float vx = s->walkViewerX - bx, vz = s->walkViewerZ - bz;
    out.distance = std::hypot(vx, vz);
    // Within 40 degrees of the front's normal.
    out.front = (vx * fx + vz * fz) > std::cos(40.0f * static_cast<float>(M_PI) / 180.0f) * out.distance * std::hypot(fx, fz);
    return out;
  };
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  Seen small, large;
  RunCarcassa("E", [&](HWND frame) {
    for (auto [length, out] : {std::pair<float, Seen*>{30.0f, &small}, {300.0f, &large}}) {
      CabinetRecord& r = MakeCabinet(kBaseCabinet, 2);
      SetCabinetField(r, CabinetFloat::baseLength, length);
      SetCabinetField(r, CabinetFloat::facingAngle, 90.0f);  // turned only when handed back
      RebuildCabinetPieces();
      SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
      *out = seen(ActiveSettings());
    }
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(small.front);
  EXPECT_TRUE(large.front);
  EXPECT_GT(large.distance, 3 * small.distance) << small.distance << " " << large.distance;

  for (float facing : {90.0f, 180.0f, 315.0f}) {
    SCOPED_TRACE(facing);
    WriteCasarixFile(12000, true, CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA", facing);
    Seen received;
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      ASSERT_TRUE(CabinetReceived);
      received = seen(ActiveSettings());  // as the start showed it
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(received.front);
    EXPECT_GT(received.distance, 0.0f);
    EXPECT_LT(received.distance, 4 * large.distance);
  }
}

}  // namespace
