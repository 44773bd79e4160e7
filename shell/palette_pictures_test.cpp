// Pictures of the palette bar as the running program shows it: sections collapsed and open with
// their swatches, and the name button with a name too long for it, compared with golden PNGs
// under shell/testing/golden (CASARIX_WRITE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/appearance/palettes.h"
#include "materials/palette_bar.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/window_golden.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "shell/testing/program_run.h"

namespace {

std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "golden"; }

class PalettePicturesTest : public casarix::testing::ProgramRunTest {};

// The part of what the screen shows of the 3D view's frame inside `r` (frame client coordinates).
void ExpectPicture(const std::string& name, RECT r) {
  int fw = 0, fh = 0;
  const std::vector<uint32_t> screen = casarix::CaptureScreenImage(ViewFrameWindow, &fw, &fh);
  const RECT all{0, 0, fw, fh};
  IntersectRect(&r, &r, &all);
  const int w = r.right - r.left, h = r.bottom - r.top;
  ASSERT_GT(w * h, 0) << name;
  std::vector<uint32_t> cut(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cut[size_t(y) * w + x] = screen[size_t(r.top + y) * fw + r.left + x];
  casarix::testing::ExpectWindowPicture(GoldenFolder(), name + ".png", cut, w, h);
}

// Shows the palette bar with some swatches filled, sections named and collapsed and a long
// palette name, and compares the bar and its name button with their goldens.
void ExpectTheBarAsItsGolden() {
  ShowWindow(ViewFrameWindow, SW_SHOW);
  RECT outer, now;
  GetWindowRect(ViewFrameWindow, &outer);
  GetClientRect(ViewFrameWindow, &now);
  MoveWindow(ViewFrameWindow, 0, 0, (outer.right - outer.left) - now.right + 640,
             (outer.bottom - outer.top) - now.bottom + 480, TRUE);
  PaletteRecord* palette = GetActivePalette();
  ASSERT_NE(palette, nullptr);
  struct Swatch {
    int id, r, g, b;
  } colours[] = {{1, 200, 40, 30}, {4, 30, 60, 200}, {5, 240, 220, 80}, {22, 20, 150, 60}, {23, 90, 90, 90}};
  for (const Swatch& s : colours) {
    PaletteEntry* e = FindPaletteEntry(s.id);
    e->kind = kSwatchColour;
    e->colour[0] = int16_t(s.r), e->colour[1] = int16_t(s.g), e->colour[2] = int16_t(s.b);
  }
  std::snprintf(palette->groupNames[0], kPaletteGroupNameBytes, "%s", "Brick walls");
  palette->groupCollapsed[1] = 1;
  palette->groupCollapsed[3] = 1;
  std::snprintf(palette->name, sizeof palette->name, "%s", "Colours of the garden house and its long porch");
  LayoutPaletteBar(1);
  RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

  RECT bar;
  GetWindowRect(ViewPaletteBarWindow, &bar);
  POINT a{bar.left, bar.top}, b{bar.right, bar.bottom};
  ScreenToClient(ViewFrameWindow, &a);
  ScreenToClient(ViewFrameWindow, &b);
  ExpectPicture("palette_bar", RECT{a.x, a.y, b.x, b.y});
  ExpectPicture("palette_name_button", PaletteNameButtonRect(ViewFrameWindow));
}

TEST_F(PalettePicturesTest, TheBarAndItsNameButtonLookAsTheirGoldens) { InProgram([](HWND) { ExpectTheBarAsItsGolden(); }); }

// What went wrong: the swatch an earlier program run of the process had made current stayed
// current in the next run, whose palette bar framed it: the bar's picture followed the tests run
// before it.
TEST_F(PalettePicturesTest, TheBarOfARunAfterOneThatChoseASwatchLooksAsItsGolden) {
  InProgram([](HWND) {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    LayoutPaletteBar(1);
    HWND swatch = FindPaletteEntryWindow(5);
    ASSERT_NE(swatch, nullptr);
    casarix::InjectClick(swatch, VK_LBUTTON, 10, 10);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    ASSERT_EQ(CurrentPaletteEntryId, 5);
  });
  InProgram([](HWND) { ExpectTheBarAsItsGolden(); });
}

}  // namespace
