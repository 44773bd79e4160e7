// The smoothing filter over a window's pixels, through a memory context the window's size.
#include <gtest/gtest.h>

#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/testing/ui_fixture.h"
#include "window3d/window_smoothing.h"

namespace {

class WindowSmoothingTest : public casarix::testing::UiTest {};

TEST_F(WindowSmoothingTest, WindowPixelsAreSmoothedInPlaceInsideTheBorder) {
  casarix::testing::RegisterTestClass("SmoothedWindow");
  HWND window = CreateWindowEx(0, "SmoothedWindow", "", WS_POPUP, 0, 0, 4, 3, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(GdiGetScreenDC(), 8, 8);
  HGDIOBJ kept = SelectObject(dc, bitmap);
  const uint8_t red[3][4] = {{9, 9, 9, 9}, {9, 90, 0, 9}, {9, 9, 9, 9}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(dc, x, y, RGB(red[y][x], 255, 30));
  SetPixel(dc, 5, 1, RGB(1, 2, 3));  // outside the window's area
  casarix::ClearBeepLog();
  SmoothWindowPixels(dc, window);
  EXPECT_EQ(casarix::BeepLog().size(), 1u);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(16, 254, 29));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(8, 254, 29));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(9, 255, 30));  // the border stays
  EXPECT_EQ(GetPixel(dc, 5, 1), RGB(1, 2, 3));
  SelectObject(dc, kept);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DestroyWindow(window);
}

}  // namespace
