// The 3D view's settings dialogs driven as a user drives them: the lighting dialog's scroll bars,
// conversions and pictures, the rendering qualities' sliders, and the screen colours with the
// colour dialog scripted; Cancel in each leaves the design byte for byte as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/records/design.h"
#include "library/library_entry_window.h"
#include "pages/lighting_dialog.h"
#include "pages/rendering_options_dialog.h"
#include "pages/screen_colors_dialog.h"
#include "pages/testing/dialog_fixture.h"
#include "pages/testing/page_layout.h"
#include "plan/plan_lines.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/commdlg_script.h"
#include "services/program_services.h"

namespace {

using casarix::testing::DialogDriver;

class View3DDialogsTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    frame_ = CreateWindowEx(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    TheProgram().frame = frame_;
    casarix::SetCommonDialogsScripted(true);
  }
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    TheProgram().frame = nullptr;
    DestroyWindow(frame_);
    EngineDialogTest::TearDown();
  }
  std::vector<unsigned char> Bytes() const {
    const auto* p = reinterpret_cast<const unsigned char*>(settings());
    return {p, p + sizeof(DesignSettings)};
  }
  // A click on a horizontal scroll bar's right arrow (or a vertical one's lower arrow).
  static void ArrowClick(DialogDriver& d, int id, bool last) {
    RECT r{};
    GetClientRect(d.Item(id), &r);
    const bool vertical = r.bottom - r.top > r.right - r.left;
    if (vertical) d.ClickAt(id, r.right / 2, last ? r.bottom - 3 : 2);
    else d.ClickAt(id, last ? r.right - 3 : 2, r.bottom / 2);
  }
  static void Thumb(DialogDriver& d, int id, int position) {
    SendMessage(d.dialog(), (GetWindowLongPtr(d.Item(id), GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(d.Item(id)));
  }
  HWND frame_ = nullptr;
};

// ----- 3D Lighting -----

TEST_F(View3DDialogsTest, AmbientPositionsConvertBothWays) {
  struct Case {
    float brightness;
    int32_t position;
    float stored;
  } const brightness[] = {{0.4f, 1, 0.52f}, {3.0f, 100, 2.5f}, {1.12f, 31, 1.12f}, {0.51f, 1, 0.52f}};
  for (const Case& c : brightness) {
    EXPECT_EQ(AmbientBrightnessPosition(c.brightness), c.position) << c.brightness;
    EXPECT_NEAR(AmbientBrightnessOf(c.position), c.stored, 1e-5f);
  }
  EXPECT_FLOAT_EQ(AmbientIntensityOf(100), 0.0f);
  EXPECT_NEAR(AmbientIntensityOf(1), 64879.65f, 0.01f);
  EXPECT_EQ(AmbientIntensityPosition(40000.0f), 39);
  EXPECT_EQ(AmbientIntensityPosition(65535.0f), 1) << "position 0 is outside the bar";
}

TEST_F(View3DDialogsTest, LightingControlsKeepTheirRangesAndOnlyOkWrites) {
  DesignSettings* s = settings();
  s->sunlightOn = 1;
  s->SunLotAngle = 45, s->OverheadAngle = 20, s->SunlightBrightness = 85, s->sunShadowQuality = 3;
  s->AmbientBrightness = 1.12f, s->AmbientIntensity = 40000, s->AdjustBkgLighting = 1;
  const std::vector<unsigned char> before = Bytes();
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    casarix::testing::RunModal([s] { return (INT_PTR)ShowLightingDialog(s); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(51), "45");
      EXPECT_EQ(d.Text(81), "85");
      ArrowClick(d, 50, true);  // direction 46
      Thumb(d, 60, 120);        // the elevation stays within 5..90
      EXPECT_EQ(d.Text(61), "90");
      ArrowClick(d, 80, false);  // the upper arrow brightens
      EXPECT_EQ(d.Text(81), "86");
      d.Click(9);  // optimal quality on, then off: quality 1
      EXPECT_FALSE(IsWindowEnabled(d.Item(90)));
      d.Click(9);
      EXPECT_TRUE(IsWindowEnabled(d.Item(90)));
      EXPECT_EQ(d.Text(91), "1");
      ArrowClick(d, 15, true);
      ArrowClick(d, 31, false);
      d.Click(70);
      d.Click(10);
      d.Click(ok ? IDOK : IDCANCEL);
    });
    if (!ok) {
      EXPECT_EQ(Bytes(), before) << "Cancel changes nothing";
      continue;
    }
    EXPECT_EQ(s->sunlightOn, 0);
    EXPECT_FLOAT_EQ(s->SunLotAngle, 46.0f);
    EXPECT_FLOAT_EQ(s->OverheadAngle, 90.0f);
    EXPECT_EQ(s->SunlightBrightness, 86);
    EXPECT_EQ(s->sunShadowQuality, 1);
    EXPECT_NEAR(s->AmbientBrightness, 1.14f, 1e-5f);
    EXPECT_NEAR(s->AmbientIntensity, AmbientIntensityOf(38), 0.01f);
    EXPECT_EQ(s->AdjustBkgLighting, 0);
  }
  EXPECT_FALSE(ShowLightingDialog(nullptr));
}

// Regression: the dialog cut its "Sun Shadow" group's title to "Sun Shad..." and its "Optimal
// Quality" box to what fitted of it. Every text shows whole and clear of its neighbours.
TEST_F(View3DDialogsTest, LightingDialogShowsEveryTextWhole) {
  casarix::testing::RunModal([this] { return (INT_PTR)ShowLightingDialog(settings()); }, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(9), "Optimal Quality");
    for (const std::string& finding : page_layout::Crowding(d.dialog())) ADD_FAILURE() << finding;
    d.Click(IDCANCEL);
  });
}

TEST_F(View3DDialogsTest, TheSunStandsWhereItsDirectionSays) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 128, 119);
  HGDIOBJ old = SelectObject(dc, bitmap);
  struct Case {
    int direction;
    POINT sun;  // the sun icon's centre
  } const cases[] = {{0, {64, 9}}, {90, {114, 59}}, {180, {64, 109}}, {270, {14, 59}}};
  for (const Case& c : cases) {
    DrawSunDirectionPicture(dc, c.direction);
    const COLORREF p = GetPixel(dc, c.sun.x, c.sun.y);
    EXPECT_GT(GetRValue(p), 200) << c.direction;
    EXPECT_GT(GetGValue(p), 180) << c.direction;
    EXPECT_LT(GetBValue(p), 80) << c.direction << " the sun's yellow at its place";
    // Nowhere else of the four places.
    for (const Case& other : cases) {
      if (other.direction != c.direction) {
        EXPECT_NE(GetPixel(dc, other.sun.x, other.sun.y), p) << c.direction;
      }
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// ----- Rendering Options -----

TEST_F(View3DDialogsTest, QualitiesAreTwoToTen) {
  DesignSettings* s = settings();
  s->WindowDoorQuality = 0, s->roofCutoutQuality = 8, s->BaseTrimQuality = 12, s->ShapewrightObjectQuality = 5;
  const std::vector<unsigned char> before = Bytes();
  casarix::testing::RunModal([] { return (INT_PTR)ShowRenderingOptionsDialog(); }, [](DialogDriver& d) {
    EXPECT_EQ(SendMessage(d.Item(100), TBM_GETPOS, 0, 0), 2);
    EXPECT_EQ(SendMessage(d.Item(300), TBM_GETPOS, 0, 0), 10);
    SetFocus(d.Item(500));
    d.Key(VK_RIGHT);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(Bytes(), before);
  casarix::testing::RunModal([] { return (INT_PTR)ShowRenderingOptionsDialog(); }, [](DialogDriver& d) {
    SetFocus(d.Item(500));
    d.Key(VK_RIGHT);
    d.Click(IDOK);
  });
  EXPECT_EQ(s->WindowDoorQuality, 2);
  EXPECT_EQ(s->roofCutoutQuality, 8);
  EXPECT_EQ(s->BaseTrimQuality, 10);
  EXPECT_EQ(s->ShapewrightObjectQuality, 6);
}

// ----- Screen Colors -----

TEST_F(View3DDialogsTest, ScreenColoursPreviewAndCancelPutsEveryColourBack) {
  DesignSettings* s = settings();
  const RGB16 crossHair = PlanCrossHairColour;
  const std::vector<unsigned char> before = Bytes();
  // Picks: the background pure red, then the crosshair and the grid.
  casarix::AnswerColorDialog(RGB(255, 0, 0));
  casarix::AnswerColorDialog(RGB(0, 0, 255));
  casarix::AnswerColorDialog(RGB(10, 20, 30));
  RGB16 previewed{};
  casarix::testing::RunModal([s] { return (INT_PTR)ShowScreenColorsDialog(s); }, [&](DialogDriver& d) {
    d.Click(111);
    previewed = s->BackgroundColor;
    d.Click(118);
    d.Click(116);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(previewed.red, 65535);
  EXPECT_EQ(previewed.green, 0);
  EXPECT_EQ(previewed.blue, 0);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(std::memcmp(&PlanCrossHairColour, &crossHair, sizeof crossHair), 0);
  casarix::AnswerColorDialog(RGB(255, 0, 0));
  casarix::testing::RunModal([s] { return (INT_PTR)ShowScreenColorsDialog(s); }, [&](DialogDriver& d) {
    d.Click(111);
    d.Click(IDOK);
  });
  EXPECT_EQ(s->BackgroundColor.red, 65535);
  EXPECT_EQ(ShowScreenColorsDialog(nullptr), 0);
}

// The colour dialog beside a swatch near the bottom of the work area opens with its bottom on the
// work area's bottom edge and its right edge on the swatch's left.
TEST_F(View3DDialogsTest, TheColourDialogIsPlacedBesideItsSwatch) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  HWND dialog = CreateWindowEx(0, "STATIC", "colour", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  POINT anchor{work.right - 50, work.bottom - 20};
  CHOOSECOLOR cc{};
  cc.lCustData = reinterpret_cast<LPARAM>(&anchor);
  ColorDialogPlacementHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&cc));
  RECT r{};
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.right, anchor.x);
  EXPECT_EQ(r.bottom, work.bottom);
  DestroyWindow(dialog);
}

}  // namespace
