// The 3D view in the running program: the Vivascope frame's children, layout and bottom strip,
// the render window's frames in every style, the anti-aliased final frame and its interruption,
// and the image commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "builders/roof_cutouts.h"
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "materials/palette_bar.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/image/image.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/plan_shell_services.h"
#include "shell/program_messages.h"
#include "services/status_bar.h"
#include "shell/testing/program_run.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_model.h"
#include "view3d/final_render_services.h"
#include "window3d/frame_capture.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/testing/render_item_fixture.h"
#include "window3d/image_capture.h"
#include "window3d/render_window.h"
#include "services/view3d_window.h"
#include "services/view_services.h"
#include "window3d/vivascope_frame.h"

namespace {

using casarix::testing::ProgramRunTest;

class VivascopeViewTest : public ProgramRunTest {
 protected:
  void TearDown() override {
    SetRenderEscapePoll(nullptr);
    SetGlAccumBufferForced(false);
    ProgramRunTest::TearDown();
  }

  // The frame shown at a known client size.
  static void ShowFrame(int width, int height) {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    RECT client{0, 0, width, height};
    RECT outer;
    GetWindowRect(ViewFrameWindow, &outer);
    RECT now;
    GetClientRect(ViewFrameWindow, &now);
    MoveWindow(ViewFrameWindow, 0, 0, (outer.right - outer.left) - now.right + client.right,
               (outer.bottom - outer.top) - now.bottom + client.bottom, TRUE);
  }
  static LRESULT Click(int x, int y) {
    return SendMessage(ViewFrameWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  static RECT ChildRect(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(ViewFrameWindow, &a);
    ScreenToClient(ViewFrameWindow, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
};

TEST_F(VivascopeViewTest, FrameMakesItsChildrenAndLaysThemOut) {
  InProgram([](HWND) {
    ASSERT_NE(ViewFrameWindow, nullptr);
    EXPECT_EQ(VivascopeWindow, ViewFrameWindow);
    ASSERT_NE(View3DWindow, nullptr);
    EXPECT_EQ(VivascopeRenderWindow, View3DWindow);
    EXPECT_NE(RenderContext, nullptr);
    EXPECT_EQ(GetDlgItem(ViewFrameWindow, 3), View3DWindow);
    for (int id : {1, 2, 4, 5, 6, 7, 9, 12, 134}) EXPECT_NE(GetDlgItem(ViewFrameWindow, id), nullptr) << id;

    const struct {
      int width, height;
    } sizes[] = {{640, 480}, {500, 300}};
    for (const auto& size : sizes) {
      ShowFrame(size.width, size.height);
      RECT client;
      GetClientRect(ViewFrameWindow, &client);
      const int W = client.right, H = client.bottom;
      const RECT render = ChildRect(View3DWindow);
      EXPECT_EQ(render.left, 15);
      EXPECT_EQ(render.top, 28);
      EXPECT_EQ(render.right, W);  // the palette bar is hidden
      EXPECT_EQ(render.bottom, 28 + H - 63);
      const RECT status = ChildRect(VivascopeStatusBarWindow);
      EXPECT_EQ(status.top, H - 10);
      EXPECT_EQ(status.right, W);
      const RECT views = ChildRect(VivascopeSavedViewsButton);
      EXPECT_EQ(views.left, 184);
      EXPECT_EQ(views.top, H - 35);
      const RECT cutaway = ChildRect(GetDlgItem(ViewFrameWindow, 6));
      EXPECT_EQ(cutaway.top, 59);
      EXPECT_EQ(cutaway.bottom, 59 + H - 94);
    }
    // Closing only hides the frame.
    SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(ViewFrameWindow));
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow));
  });
}

TEST_F(VivascopeViewTest, BottomStripStepsItsValuesAndStopsAtTheLimits) {
  InProgram([](HWND) {
    ShowFrame(640, 480);
    DesignSettings* s = ActiveDesign->settings;
    RECT client;
    GetClientRect(ViewFrameWindow, &client);
    const int B = client.bottom;
    struct Case {
      const char* what;
      int x, y;
      std::function<void()> before;
      std::function<void()> check;
    };
    const Case cases[] = {
        {"slower from 8", 8, B - 20, [&] { s->clickMode3D = 8; SkyEnabled = 0; },
         [&] { EXPECT_EQ(s->clickMode3D, 7); EXPECT_EQ(SkyEnabled, 1); }},
        {"slower at 6", 8, B - 20, [&] { s->clickMode3D = 6; SkyEnabled = 0; },
         [&] { EXPECT_EQ(s->clickMode3D, 6); EXPECT_EQ(SkyEnabled, 0); }},
        {"faster from 9", 52, B - 20, [&] { s->clickMode3D = 9; SkyEnabled = 1; },
         [&] { EXPECT_EQ(s->clickMode3D, 10); EXPECT_EQ(SkyEnabled, 0); }},
        {"faster at 10", 52, B - 20, [&] { s->clickMode3D = 10; SkyEnabled = 1; },
         [&] { EXPECT_EQ(s->clickMode3D, 10); EXPECT_EQ(SkyEnabled, 1); }},
        {"narrower from 5318", 80, B - 20, [&] { s->lensCommand = 5318; },
         [&] { EXPECT_EQ(s->lensCommand, 5317); EXPECT_FLOAT_EQ(s->lensAngles[0], 33.0f); }},
        {"narrower at 5316", 80, B - 20, [&] { s->lensCommand = 5316; s->lensAngles[0] = 1; },
         [&] { EXPECT_EQ(s->lensCommand, 5316); EXPECT_FLOAT_EQ(s->lensAngles[0], 1.0f); }},
        {"wider at 5320", 125, B - 20, [&] { s->lensCommand = 5320; s->lensAngles[0] = 1; },
         [&] { EXPECT_EQ(s->lensCommand, 5320); EXPECT_FLOAT_EQ(s->lensAngles[0], 1.0f); }},
        {"more transparent without see-through", 192, B - 20, [&] { s->seeThrough = 0; s->drawingOptions3D = 255; },
         [&] { EXPECT_EQ(s->drawingOptions3D, 255); }},
        {"more transparent from 255", 192, B - 20, [&] { s->seeThrough = 1; s->drawingOptions3D = 255; },
         [&] { EXPECT_EQ(s->drawingOptions3D, 235); }},
        {"more transparent at 175", 192, B - 20, [&] { s->seeThrough = 1; s->drawingOptions3D = 175; },
         [&] { EXPECT_EQ(s->drawingOptions3D, 175); }},
        {"less transparent at 255", 236, B - 20, [&] { s->seeThrough = 1; s->drawingOptions3D = 255; },
         [&] { EXPECT_EQ(s->drawingOptions3D, 255); }},
        {"cut-away direction up from 4", 5, 30, [&] { s->cutawayMode = 4; s->cutawayPosition = 50; },
         [&] { EXPECT_EQ(s->cutawayMode, 0); EXPECT_EQ(s->cutawayPosition, 0.0f); }},
        {"cut-away direction down from 0", 5, 53, [&] { s->cutawayMode = 0; },
         [&] { EXPECT_EQ(s->cutawayMode, 4); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      c.before();
      Click(c.x, c.y);
      c.check();
    }
    s->seeThrough = 0;
    // The viewpoint buttons send their commands to the main frame.
    const struct {
      int x, y, command;
    } views[] = {{150, B - 22, 5151}, {166, B - 22, 5152}, {158, B - 30, 5153}, {158, B - 16, 5154}};
    for (const auto& v : views) {
      casarix::testing::FrameCommandRecord().clear();
      Click(v.x, v.y);
      const std::vector<int>& heard = casarix::testing::FrameCommandRecord();
      EXPECT_NE(std::find(heard.begin(), heard.end(), v.command), heard.end()) << v.command;
    }
  });
}

// The strip shows each value by its picture: the speed gauge's bars fill up to the level, the
// opacity pictures are there only in the see-through style, and a clicked button is left raised.
TEST_F(VivascopeViewTest, StripPicturesFollowTheirValuesAndClickedButtonsAreLeftRaised) {
  InProgram([](HWND) {
    ShowFrame(640, 480);
    DesignSettings* s = ActiveDesign->settings;
    RECT client;
    GetClientRect(ViewFrameWindow, &client);
    const int B = client.bottom;
    auto repaint = [] {
      InvalidateRect(ViewFrameWindow, nullptr, TRUE);
      UpdateWindow(ViewFrameWindow);
    };
    auto yellow = [](uint32_t p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 170 && (p & 0xFF) < 120; };
    // The gauge's last bar (the fastest level) sits at (L + 3 + 17 + 4 * 5 + 2, B - 33 + 18).
    const struct {
      int16_t speed;
      bool lastBarLit;
    } speeds[] = {{6, false}, {9, false}, {10, true}, {3, false}};
    for (const auto& c : speeds) {
      s->clickMode3D = c.speed;
      repaint();
      EXPECT_EQ(yellow(casarix::WindowPixel(ViewFrameWindow, 42, B - 15)), c.lastBarLit) << c.speed;
    }
    s->clickMode3D = 6;
    repaint();
    EXPECT_TRUE(yellow(casarix::WindowPixel(ViewFrameWindow, 22, B - 15))) << "the first bar is always lit";

    // The opacity picture's pane (at L + 187 + 22, B - 35 + 16) only in the see-through style.
    const uint32_t face = casarix::WindowPixel(ViewFrameWindow, 300, B - 20);
    s->seeThrough = 0;
    repaint();
    EXPECT_EQ(casarix::WindowPixel(ViewFrameWindow, 209, B - 19), face);
    s->seeThrough = 1;
    s->drawingOptions3D = 175;
    repaint();
    const uint32_t clearest = casarix::WindowPixel(ViewFrameWindow, 209, B - 19);
    EXPECT_NE(clearest, face);
    s->drawingOptions3D = 255;
    repaint();
    EXPECT_NE(casarix::WindowPixel(ViewFrameWindow, 209, B - 19), clearest);

    // After a click the button is drawn raised: its top-left corner in the highlight colour, its
    // bottom-right corner in the shadow colour.
    auto screen = [](COLORREF c) {
      return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    };
    s->clickMode3D = 8;
    Click(8, B - 20);
    EXPECT_EQ(s->clickMode3D, 7);
    EXPECT_EQ(casarix::WindowPixel(ViewFrameWindow, 4, B - 24), screen(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(casarix::WindowPixel(ViewFrameWindow, 15, B - 14), screen(GetSysColor(COLOR_BTNSHADOW)));
    // A step onto the limit leaves it flat.
    s->lensCommand = 5317;
    Click(80, B - 20);
    EXPECT_EQ(s->lensCommand, 5316);
    EXPECT_NE(casarix::WindowPixel(ViewFrameWindow, 77, B - 24), screen(GetSysColor(COLOR_BTNHIGHLIGHT)));
    s->seeThrough = 0;
  });
}

// The palette name button opens the palette menu with the design's palettes (the active one
// checked) and the palette commands; choosing another palette makes it the active one.
TEST_F(VivascopeViewTest, PaletteNameButtonOpensThePaletteMenu) {
  InProgram([](HWND) {
    ShowFrame(640, 480);
    ASSERT_NE(GetActivePalette(), nullptr);
    PaletteRecord* second = CreateDefaultPalette();
    ASSERT_NE(second, nullptr);
    std::snprintf(second->name, sizeof second->name, "%s", "Stone");
    casarix::ClearMenuScript();
    casarix::ScriptMenuChoice(kPaletteMenuFirst + 1);
    const RECT hit = PaletteNameButtonHitRect(ViewFrameWindow);
    Click(hit.left + 5, hit.top + 5);
    ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
    const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog()[0];
    std::vector<std::string> texts;
    for (const casarix::MenuItemSeen& item : shown.items) texts.push_back(item.text);
    const std::vector<std::string> expected = {"Default Palette", "Stone", "",
                                               "Save Palette As...", "", "Import Palette...",
                                               "Export Palette...", "", "Organize Palettes..."};
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(shown.items[0].state & MF_CHECKED);
    EXPECT_FALSE(shown.items[1].state & MF_CHECKED);
    EXPECT_EQ(GetActivePalette(), second);
    EXPECT_EQ(PaletteNameButtonPressed, 0);
    // Choosing the active palette again changes nothing; cancelling neither.
    casarix::ScriptMenuChoice(kPaletteMenuFirst + 1);
    Click(hit.left + 5, hit.top + 5);
    EXPECT_EQ(GetActivePalette(), second);
    casarix::ScriptMenuChoice(0);
    Click(hit.left + 5, hit.top + 5);
    EXPECT_EQ(GetActivePalette(), second);
    casarix::ClearMenuScript();
  });
}

TEST_F(VivascopeViewTest, HoverOverAStripButtonShowsItsHelp) {
  InProgram([](HWND) {
    ShowFrame(640, 480);
    RECT client;
    GetClientRect(ViewFrameWindow, &client);
    const int B = client.bottom;
    const struct {
      int x, y;
      const char* text;
    } cases[] = {
        {8, B - 20, "Slow the walk-through and fly-around speed, and improve the rendering quality in the Vivascope window"},
        {125, B - 20, "Widen the walk-through and fly-around field of view in the Vivascope window"},
        {150, B - 22, "Set the viewpoint direction from the left-edge of the lot"},
        {5, 30, "Change the cross-section cutaway direction in the Vivascope window"},
    };
    for (const auto& c : cases) {
      SendMessage(ViewFrameWindow, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
      char text[256] = "";
      GetStatusTextMinus4(text, sizeof text);
      EXPECT_STREQ(text, c.text);
    }
    EXPECT_EQ(StripButtonHelp(StripButton::kNone), nullptr);
  });
}

// A white four-sided shape with slanting edges in front of the walk-through camera, filling the
// middle of the view.
class SceneFixture {
 public:
  SceneFixture() {
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1;
    s->walkHeading = 0;
    s->walkViewerX = s->walkViewerZ = 0;
    s->eyeElevation = 0;
    s->ArrowKeyMode = 0;
    s->orthographicView = 0;
    s->lensAngles[0] = s->lensAngles[1] = 45;
    s->shadowPass = 0;
    s->seeThrough = 0;
    s->DisplayToggles3D = kHideTextures;
    s->WireBackgroundColor = {0, 0, 65535};
    s->drawingOptions3D = 255;
    // A plain sky of one colour.
    s->skyMaterial = 0;
    s->skyColour = {0x2020, 0x4040, 0xC0C0};
    s->AdjustBkgLighting = 0;
    host_ = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    host_->kind = ObjectKind::Wall;
    item_ = ItemWithFace(ObjectKind::Wall,
                         {{-200, 150, -1000}, {220, 120, -1000}, {180, -150, -1000}, {-190, -130, -1000}});
    item_->host = item_->owner = host_;
    item_->hostKind = host_->kind;
    item_->colour2 = {65535, 65535, 65535};
    kept_ = RenderItemList;
    RenderItemList = item_;
  }
  ~SceneFixture() {
    RenderItemList = kept_;
    FreeRenderItem(item_);
    std::free(host_);
  }
  RenderItem* item() { return item_; }
  // Takes the shape out of the scene (the sky and ground stay) or puts it back.
  void Show(bool shown) { RenderItemList = shown ? item_ : nullptr; }

 private:
  ObjectRecord* host_ = nullptr;
  RenderItem* item_ = nullptr;
  RenderItem* kept_ = nullptr;
};

// The render window's picture, as the window shows it (0xRRGGBB).
uint32_t WindowPixel(int x, int y) {
  HDC dc = GetDC(View3DWindow);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(View3DWindow, dc);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture WindowPicture() {
  RECT rc;
  GetClientRect(View3DWindow, &rc);
  Picture p;
  p.width = rc.right;
  p.height = rc.bottom;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.pixels.push_back(WindowPixel(x, y));
  return p;
}

void Render(bool final, int passes = 4) {
  ActiveDesign->settings->finalQualityLevel = passes;
  FinalRenderRunning = final ? 1 : 0;
  RequestViewRedraw();
  FinalRenderRunning = 0;
}

TEST_F(VivascopeViewTest, EachStyleDrawsTheSceneItsWay) {
  InProgram([](HWND) {
    ShowFrame(200, 160);
    SceneFixture scene;
    DesignSettings* s = ActiveDesign->settings;
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    // Inside the shape, clear of the horizon of the ground (the camera stands at its height).
    const int cx = rc.right / 2, cy = rc.bottom / 2 - 10;
    const struct {
      int16_t style;
      bool filled;
    } styles[] = {{kStyleTextured, true}, {kStyleWireframe, false}, {kStyleLucidra, true},
                  {kStyleSingleColourFill, true}};
    for (const auto& c : styles) {
      SCOPED_TRACE(c.style);
      s->RenderStyle = c.style;
      s->seeThrough = c.style == kStyleLucidra;
      s->drawingOptions3D = 255;
      // The sky and ground of the style without the shape, then with it.
      scene.Show(false);
      Render(false);
      std::vector<uint32_t> empty;
      for (int x = 0; x < rc.right; ++x) empty.push_back(WindowPixel(x, cy));
      const uint32_t emptyCorner = WindowPixel(2, 2);
      scene.Show(true);
      Render(false);
      EXPECT_EQ(WindowPixel(2, 2), emptyCorner) << std::hex << WindowPixel(2, 2);
      // The wireframe draws no sky: its background colour.
      if (c.style == kStyleWireframe) EXPECT_EQ(emptyCorner, 0x0000FFu) << std::hex << emptyCorner;
      if (c.filled) {
        EXPECT_NE(WindowPixel(cx, cy), empty[cx]);
      } else {
        EXPECT_EQ(WindowPixel(cx, cy), empty[cx]);
        // The shape's outline crosses the row.
        bool edge = false;
        for (int x = 0; x < rc.right; ++x) edge = edge || WindowPixel(x, cy) != empty[x];
        EXPECT_TRUE(edge);
      }
    }
    s->seeThrough = 0;
  });
}

// A changed setting shows in the next frame: nothing is replayed from an earlier one.
TEST_F(VivascopeViewTest, TheNextFrameDrawsTheSkyOfTheSettings) {
  InProgram([](HWND) {
    ShowFrame(200, 160);
    SceneFixture scene;
    DesignSettings* s = ActiveDesign->settings;
    s->RenderStyle = kStyleTextured;
    Render(false);
    EXPECT_EQ(WindowPixel(2, 2), 0x2040C0u) << std::hex << WindowPixel(2, 2);
    s->skyColour = {0xC0C0, 0x8080, 0x2020};
    Render(false);
    EXPECT_EQ(WindowPixel(2, 2), 0xC08020u) << std::hex << WindowPixel(2, 2);
  });
}

class VivascopeFinalFrameTest : public VivascopeViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VivascopeFinalFrameTest, FourPassesDifferFromOnePassOnlyAtTheEdges) {
  InProgram([](HWND) {
    SetGlAccumBufferForced(!GetParam());
    ShowFrame(200, 160);
    SceneFixture scene;
    ActiveDesign->settings->RenderStyle = kStyleTextured;
    // The sky and ground alone, in one pass and in four: the horizon has edges of its own.
    scene.Show(false);
    Render(false);
    const Picture emptyPlain = WindowPicture();
    Render(true, 4);
    const Picture emptySmooth = WindowPicture();
    scene.Show(true);
    Render(false);
    const Picture plain = WindowPicture();
    Render(true, 4);
    const Picture smooth = WindowPicture();
    ASSERT_EQ(plain.pixels.size(), smooth.pixels.size());
    ASSERT_EQ(plain.pixels.size(), emptySmooth.pixels.size());
    const auto shape = [&](int x, int y) { return plain.at(x, y) != emptyPlain.at(x, y); };
    int differing = 0;
    for (int y = 0; y < plain.height; ++y) {
      for (int x = 0; x < plain.width; ++x) {
        if (plain.at(x, y) == smooth.at(x, y)) continue;
        // Away from the shape, a pixel changes as the sky and ground alone change.
        if (!shape(x, y) && smooth.at(x, y) == emptySmooth.at(x, y)) continue;
        ++differing;
        // Otherwise it lies next to the shape's outline: its neighbourhood holds both.
        bool inside = false, outside = false;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const int nx = std::clamp(x + dx, 0, plain.width - 1), ny = std::clamp(y + dy, 0, plain.height - 1);
            (shape(nx, ny) ? inside : outside) = true;
          }
        EXPECT_TRUE(inside && outside) << x << "," << y;
      }
    }
    EXPECT_GT(differing, 0);
  });
}

TEST_P(VivascopeFinalFrameTest, EscapeDuringAFinalRenderKeepsThePictureItHad) {
  InProgram([](HWND) {
    SetGlAccumBufferForced(!GetParam());
    ShowFrame(200, 160);
    SceneFixture scene;
    ActiveDesign->settings->RenderStyle = kStyleTextured;
    Render(false);
    const Picture before = WindowPicture();
    BITMAPINFOHEADER* header = nullptr;
    BYTE* kept = CaptureFrameToDib(&header);
    ASSERT_NE(kept, nullptr);
    const std::vector<BYTE> keptPixels(kept, kept + header->biSizeImage);
    std::free(kept);
    std::free(header);

    // The square turns red, and Escape arrives while the second pass draws.
    scene.item()->colour2 = {65535, 0, 0};
    static int polls = 0;
    polls = 0;
    SetRenderEscapePoll([] { return ++polls == 2; });
    Render(true, 8);
    SetRenderEscapePoll(nullptr);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(RenderCancelled, 1);
    RenderCancelled = 0;
    EXPECT_EQ(WindowPicture().pixels, before.pixels);
    // What a capture reads is the presented picture too.
    BYTE* again = CaptureFrameToDib(&header);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::vector<BYTE>(again, again + header->biSizeImage), keptPixels);
    std::free(again);
    std::free(header);
  });
}

INSTANTIATE_TEST_SUITE_P(BothAccumulations, VivascopeFinalFrameTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReadBack" : "AccumBuffer"; });

// A wall with a door, built by the wall builder and the 3D rebuild, at final quality: the sky
// shows through the door's hole, the wall round it; an image panel before the wall shows its
// picture.
TEST_F(VivascopeViewTest, FinalFrameCutsTheDoorOutOfItsWallAndShowsAnImagePanel) {
  InProgram([](HWND) {
    ShowFrame(200, 160);
    DesignSettings* s = ActiveDesign->settings;
    SceneFixture scene;  // the camera, sky and ground of the other frames
    scene.Show(false);
    s->RenderStyle = kStyleTextured;
    s->eyeElevation = 40;
    Render(true, 4);
    const Picture empty = WindowPicture();

    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wall, nullptr);
    AppendOutlinePoint(CreatePointAt(-150, 0, -300), wall);
    AppendOutlinePoint(CreatePointAt(150, 0, -300), wall);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    ObjectRecord* door = CreateObject(ObjectKind::Door, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = ObjectKind::Door;
    d->style = 500;
    d->hostPointA = wall->firstPoint;
    d->hostPointB = wall->firstPoint->next;
    d->centreFromA = 100;
    d->width = 40;
    d->height = 80;
    door->kindData = d;
    AppendChildObject(door, wall);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    RebuildWall(wall);
    // The panel stands before the wall right of the middle: a red picture whose left half is
    // black.
    const std::string picture = casarix::GetProgramFolder() + "\\panel_picture.bmp";
    RgbImage image;
    ASSERT_TRUE(ImgAllocate(&image, 64, 64, nullptr));
    for (int y = 0; y < 64; ++y)
      for (int x = 32; x < 64; ++x) image.row(y)[3 * x] = 0xE0;
    ASSERT_TRUE(ImgWriteFile(casarix::ResolvePath(picture).c_str(), ImgFormat::Bmp, image));
    ObjectRecord* panel = CreateObject(ObjectKind::ImagePanel, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(20, 0, -280), panel);
    AppendOutlinePoint(CreatePointAt(120, 0, -280), panel);
    panel->firstPoint->materials[0] = panel->firstPoint->materials[1] = 20050;
    panel->kindValues[0] = 70;
    panel->buffer = strdup(picture.c_str());
    panel->bufferSize = int32_t(picture.size() + 1);
    AppendObjectToLayer(panel, ActiveDesign->workingFloor);
    RebuildImagePanel(panel);
    RebuildDesign3D();
    ASSERT_NE(RenderItemList, nullptr);
    Render(true, 4);
    const Picture walled = WindowPicture();
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    // The door lies left of the middle (100 along a wall from x = -150), the eye at its middle.
    int doorX = -1;
    const int row = rc.bottom / 2 + 5;  // a little below the eye: in the door and on the panel
    for (int x = 0; x < rc.right && doorX < 0; ++x)
      if (walled.at(x, row) == empty.at(x, row) && x > 10 && walled.at(x - 10, row) != empty.at(x - 10, row))
        doorX = x;
    ASSERT_GT(doorX, 0) << "no opening in the wall";
    EXPECT_LT(doorX, rc.right / 2);
    // Along the row right of the middle: the wall, the panel's black half keyed out (the wall
    // again), then its red half.
    int red = 0;
    for (int x = rc.right / 2; x < rc.right; ++x) {
      const uint32_t c = walled.at(x, row);
      if (((c >> 16) & 0xFF) > 120 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60) ++red;
    }
    EXPECT_GT(red, 5) << "no picture";
    FreeAllRenderItems();
    std::remove(casarix::ResolvePath(picture).c_str());
  });
}

// The items are recorded into lists once and replayed by the passes of a final frame and by
// later frames while only the camera moves; a change to the items records them again, and the
// next frame shows it. A plain frame is read back from GL once at most.
TEST_F(VivascopeViewTest, ItemsAreRecordedOnceAndReplayedWhileOnlyTheCameraMoves) {
  InProgram([](HWND) {
    ShowFrame(200, 160);
    SceneFixture scene;
    DesignSettings* s = ActiveDesign->settings;
    s->RenderStyle = kStyleTextured;
    std::set<double> lists;  // every list the frames recorded
    struct Step {
      const char* what;
      std::function<void()> change;
      bool final;
      int passes;
      size_t recorded, replays;
    };
    const Step steps[] = {
        {"first final frame", [] {}, true, 4, 2, 6},  // opaque and translucent, replayed by 3 passes
        {"the camera turned", [s] { s->walkHeading += 20; }, true, 8, 0, 16},
        {"a plain frame", [] {}, false, 1, 0, 2},
        {"a face added to the item",
         [&scene] {
           AppendRenderFace(VertexArray({{300, 150, -1000}, {500, 150, -1000}, {500, -150, -1000}, {300, -150, -1000}}),
                            4, 0, 0, 1, scene.item());
         },
         false, 1, 2, 0},
    };
    Picture before = WindowPicture();
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change();
      GlRecorder recorder;
      Render(step.final, step.passes);
      size_t recorded = 0, replays = 0;
      for (const GlCall& call : recorder.CallsNamed("glNewList"))
        if (call.args[1] == GL_COMPILE_AND_EXECUTE) ++recorded, lists.insert(call.args[0]);
      for (const GlCall& call : recorder.CallsNamed("glCallList")) replays += lists.count(call.args[0]);
      EXPECT_EQ(recorded, step.recorded);
      EXPECT_EQ(replays, step.replays);
      // A plain frame's kept picture takes the presented copy: at most the presentation reads GL
      // back. (A final frame without an accumulation buffer reads every pass back to sum it.)
      if (!step.final) {
        EXPECT_LE(recorder.Count("glReadPixels"), 1u);
      }
      const Picture after = WindowPicture();
      EXPECT_NE(after.pixels, before.pixels) << "the frame shows the change";
      before = after;
    }
  });
}

// "Render 3D Final Quality" renders the anti-aliased frame: the slanted edges get mixed colours.
TEST_F(VivascopeViewTest, FinalQualityCommandRendersTheAntialiasedFrame) {
  InProgram([](HWND frame) {
    ShowFrame(200, 160);
    SceneFixture scene;
    ActiveDesign->settings->RenderStyle = kStyleTextured;
    ActiveDesign->settings->finalQualityLevel = 4;
    // Each frame also without the shape, to tell the shape from the sky and ground.
    scene.Show(false);
    Render(false);
    const Picture emptyPlain = WindowPicture();
    SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
    const Picture emptyFinal = WindowPicture();
    scene.Show(true);
    Render(false);
    const Picture plain = WindowPicture();
    // The plain frame shows the shape in one colour over the sky and ground.
    std::vector<uint32_t> shapeColours;
    for (size_t i = 0; i < plain.pixels.size(); ++i)
      if (plain.pixels[i] != emptyPlain.pixels[i]) shapeColours.push_back(plain.pixels[i]);
    ASSERT_FALSE(shapeColours.empty());
    std::sort(shapeColours.begin(), shapeColours.end());
    EXPECT_EQ(std::unique(shapeColours.begin(), shapeColours.end()) - shapeColours.begin(), 1);
    SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
    EXPECT_EQ(FinalRenderRunning, 0);
    // The final frame mixes the shape's edges: colours neither the shape's nor the surroundings'.
    const Picture finished = WindowPicture();
    int mixed = 0;
    for (size_t i = 0; i < finished.pixels.size(); ++i)
      mixed += finished.pixels[i] != plain.pixels[i] && finished.pixels[i] != emptyFinal.pixels[i];
    EXPECT_GT(mixed, 0);
  });
}

TEST_F(VivascopeViewTest, PassCountsOutsideTheTablesAreStoredAsTheNearest) {
  InProgram([](HWND) {
    ShowFrame(120, 100);
    SceneFixture scene;
    const struct {
      int32_t stored, used;
    } cases[] = {{0, 8}, {5, 4}, {40, 24}};
    for (const auto& c : cases) {
      Render(true, c.stored);
      EXPECT_EQ(ActiveDesign->settings->finalQualityLevel, c.used) << c.stored;
    }
  });
}

TEST_F(VivascopeViewTest, PrintStartsThePrintProgramOnlyAfterAGoodWrite) {
  InProgram([this](HWND) {
    ShowFrame(120, 100);
    SceneFixture scene;
    folder_.write("Platewise", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Platewise"), std::filesystem::perms::owner_all);
    {
      // PRINT3D.BMP cannot be created where a folder of that name stands.
      std::filesystem::create_directories(folder_.disk("PRINT3D.BMP"));
      casarix::ClearMessageBoxLog();
      casarix::SpawnRecorder spawns;
      Print3DViewImage(kCmd3DImageFullSize1);
      EXPECT_TRUE(spawns.requests().empty());
      const auto log = casarix::MessageBoxLog();
      ASSERT_FALSE(log.empty());
      EXPECT_EQ(log.back().text, "A file error occurred while attempting to create the 3D Vivascope image file.");
      std::filesystem::remove_all(folder_.disk("PRINT3D.BMP"));
    }
    casarix::SpawnRecorder spawns;
    EXPECT_GT(Print3DViewImage(kCmd3DImageFullSize2), 31u);
    ASSERT_EQ(spawns.requests().size(), 1u);
    EXPECT_NE(spawns.requests()[0].program.find("Platewise"), std::string::npos);
    RgbImage image;
    ASSERT_TRUE(ImgReadFile(folder_.disk("PRINT3D.BMP").c_str(), &image));
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    EXPECT_EQ(image.width, rc.right);
    EXPECT_EQ(image.height, rc.bottom);
  });
}

// The screen copy renders at final quality through the frame, then writes what the window shows;
// a file that cannot be made gives a beep and nothing.
TEST_F(VivascopeViewTest, RenderWindowBitmapIsTheFinalPictureOnScreen) {
  InProgram([this](HWND) {
    ShowFrame(101, 80);
    SceneFixture scene;
    const std::string path = folder_.program("screen.bmp");
    ASSERT_TRUE(SaveRenderWindowBitmap(path.c_str()));
    const Picture shown = WindowPicture();
    RgbImage image;
    ASSERT_TRUE(ImgReadFile(folder_.disk("screen.bmp").c_str(), &image));
    ASSERT_EQ(image.width, shown.width);
    ASSERT_EQ(image.height, shown.height);
    int differing = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.row(y) + 3 * x;
        differing += ((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]) != shown.at(x, y);
      }
    EXPECT_EQ(differing, 0);
    casarix::ClearBeepLog();
    std::filesystem::create_directories(folder_.disk("taken.bmp"));  // a folder where the file would go
    EXPECT_FALSE(SaveRenderWindowBitmap(folder_.program("taken.bmp").c_str()));
    EXPECT_EQ(casarix::BeepLog().size(), 1u);
    EXPECT_FALSE(SaveRenderWindowBitmap(nullptr));
  });
}

TEST_F(VivascopeViewTest, SavedImageIsThePictureOnScreen) {
  InProgram([this](HWND) {
    ShowFrame(101, 80);  // an odd width: padded rows
    SceneFixture scene;
    Render(false);
    const Picture shown = WindowPicture();
    const std::string path = folder_.program("view.bmp");
    ASSERT_TRUE(SaveViewImage(path.c_str()));
    RgbImage image;
    ASSERT_TRUE(ImgReadFile(folder_.disk("view.bmp").c_str(), &image));
    ASSERT_EQ(image.width, shown.width);
    ASSERT_EQ(image.height, shown.height);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.row(y) + 3 * x;
        ASSERT_EQ((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2], shown.at(x, y)) << x << "," << y;
      }
    // Escape during the fresh render writes nothing.
    SetRenderEscapePoll([] { return true; });
    const std::string second = folder_.program("second.bmp");
    EXPECT_FALSE(SaveViewImageRerendered(second.c_str()));
    SetRenderEscapePoll(nullptr);
    EXPECT_EQ(RenderCancelled, 1);
    RenderCancelled = 0;
    EXPECT_FALSE(folder_.exists("second.bmp"));
  });
}

// The message file against the fields it sets: a key the file does not name keeps the field's
// value (the sun angles and the background byte take their defaults), a value out of its range
// is brought into it, and text that is no number counts as absent.
TEST_F(VivascopeViewTest, LightingMessageValuesAreReadAndClamped) {
  struct Case {
    const char* what;
    const char* file;  // null: no file
    float overhead, sunLot;
    int background, sunlight;
    float intensity, brightness;
  };
  const Case cases[] = {
      {"no file", nullptr, 45, 180, 0, 57, 40000, 1.25f},
      {"every key absent", "[GSPData]\n", 45, 180, 0, 57, 40000, 1.25f},
      {"every key", "[GSPData]\nOverheadAngle=30.5\nSunLotAngle=270\nAdjustBkgLighting=1\nSunlightBrightness=80\n"
                    "AmbientIntensity=20000\nAmbientBrightness=2\n",
       30.5f, 270, 1, 80, 20000, 2},
      {"only the angles", "[GSPData]\nOverheadAngle=62.5\nSunLotAngle=90\n", 62.5f, 90, 0, 57, 40000, 1.25f},
      {"above the ranges", "[GSPData]\nOverheadAngle=120\nSunLotAngle=400\nAdjustBkgLighting=300\n"
                           "SunlightBrightness=250\nAmbientIntensity=90000\nAmbientBrightness=7.5\n",
       90, 360, 100, 100, 65535, 2.5f},
      {"below the ranges", "[GSPData]\nOverheadAngle=1\nSunLotAngle=-5\nAdjustBkgLighting=-3\n"
                           "SunlightBrightness=-9\nAmbientIntensity=-1\nAmbientBrightness=0.1\n",
       5, 0, 0, 0, 0, 0.5f},
      {"no numbers", "[GSPData]\nOverheadAngle=nan\nSunLotAngle=inf\nAmbientIntensity=nan\nAmbientBrightness=x\n", 45,
       180, 0, 57, 40000, 1.25f},
  };
  InProgram([&](HWND) {
    DesignSettings* s = ActiveDesign->settings;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      s->OverheadAngle = s->SunLotAngle = 7.0f;
      s->AdjustBkgLighting = 9;
      s->SunlightBrightness = 57;
      s->AmbientIntensity = 40000.0f;
      s->AmbientBrightness = 1.25f;
      std::filesystem::remove(folder_.disk("TarvoMsgData.dat"));
      if (c.file) folder_.write("TarvoMsgData.dat", c.file);
      ReadLightingMessageData();
      EXPECT_FLOAT_EQ(s->OverheadAngle, c.overhead);
      EXPECT_FLOAT_EQ(s->SunLotAngle, c.sunLot);
      EXPECT_EQ(s->AdjustBkgLighting, c.background);
      EXPECT_EQ(s->SunlightBrightness, c.sunlight);
      EXPECT_FLOAT_EQ(s->AmbientIntensity, c.intensity);
      EXPECT_FLOAT_EQ(s->AmbientBrightness, c.brightness);
    }
  });
}

// An add-on that changed the lighting tells the frame with the notify code 2000; other codes
// leave the lighting alone.
TEST_F(VivascopeViewTest, TheAddOnNotifyCode2000ReReadsTheLighting) {
  InProgram([this](HWND frame) {
    ASSERT_TRUE(ProgramMessagesRegistered);
    DesignSettings* s = ActiveDesign->settings;
    folder_.write("TarvoMsgData.dat", "[GSPData]\nOverheadAngle=62.5\nSunLotAngle=90\n");
    s->OverheadAngle = 10.0f;
    SendMessage(frame, ProgramMessages.pluginTarvoNotify, 0, 3000);
    EXPECT_FLOAT_EQ(s->OverheadAngle, 10.0f);
    SendMessage(frame, ProgramMessages.pluginTarvoNotify, 0, 2000);
    EXPECT_FLOAT_EQ(s->OverheadAngle, 62.5f);
    EXPECT_FLOAT_EQ(s->SunLotAngle, 90.0f);
  });
}

}  // namespace
