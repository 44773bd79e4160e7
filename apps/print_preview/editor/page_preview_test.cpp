// The print programs' preview: the kept pages shrink by whole factors as they come (each pixel the
// average of its square), the factor keeps a print of many pages within the preview's budget, the
// preview printer measures its page in points as the printer does, the pane lays its pages out in
// their grid, and the command line's file loses its blanks and quotes.
#include "apps/print_preview/program/command_line_path.h"
#include "apps/print_preview/editor/page_preview.h"

#include <gtest/gtest.h>

#include "platform/ui/app.h"
#include "platform/ui/ui.h"

namespace {

TEST(PagePreviewTest, KeptPagesShrinkByAveragingSquares) {
  // A 4 x 2 page: a black and a white column pair on the left, red on the right.
  std::vector<uint32_t> pixels = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFFFF0000u,
                                  0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFFFF0000u};
  const GdiSurface page{pixels.data(), 4, 2, 4};
  KeptPagesPrinter whole, halved(2);
  ASSERT_TRUE(whole.page(page));
  ASSERT_TRUE(halved.page(page));
  EXPECT_EQ(whole.pages()[0].pixels, pixels);
  ASSERT_EQ(halved.pages()[0].width, 2);
  ASSERT_EQ(halved.pages()[0].height, 1);
  EXPECT_EQ(halved.pages()[0].pixels, (std::vector<uint32_t>{0xFF7F7F7Fu, 0xFFFF0000u}));
  halved.abort();
  EXPECT_TRUE(halved.pages().empty()) << "a dropped document keeps no page";
}

TEST(PagePreviewTest, ThePreviewPrinterAndItsBudget) {
  const casarix::PrinterCaps caps = PreviewPrinterCaps(612, 792);
  EXPECT_EQ(caps.dpiX, 72);
  EXPECT_EQ(caps.width, 612);
  EXPECT_EQ(caps.height, 792);
  const struct {
    size_t pages;
    int shrink;
  } cases[] = {{1, 1}, {40, 1}, {60, 2}, {200, 3}, {1000, 5}};
  for (const auto& c : cases) EXPECT_EQ(PreviewShrinkFor(c.pages, 612, 792), c.shrink) << c.pages;
}

TEST(PagePreviewTest, ThePaneLaysItsPagesOutInTheirGrid) {
  casarix::PlatformInit();
  ASSERT_TRUE(RegisterPagePreviewClass(GetModuleHandle(nullptr)));
  HWND pane = CreateWindowEx(0, kPagePreviewClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
  ASSERT_NE(pane, nullptr);
  std::vector<PreviewPage> pages(3);
  for (PreviewPage& p : pages) p = PreviewPage{100, 200, std::vector<uint32_t>(20000, 0xFFFFFFFFu)};
  ShowPreviewPages(pane, pages, 2, "two across");
  EXPECT_EQ(PreviewCaptionOf(pane), "two across");
  const RECT first = PreviewPageRect(pane, 0), second = PreviewPageRect(pane, 1), third = PreviewPageRect(pane, 2);
  EXPECT_EQ(first.top, second.top);
  EXPECT_GT(second.left, first.right);
  EXPECT_EQ(third.left, first.left);
  EXPECT_GT(third.top, first.bottom);
  // Each page keeps its aspect.
  EXPECT_NEAR(double(first.bottom - first.top) / (first.right - first.left), 2.0, 0.05);
  EXPECT_EQ(PreviewPageRect(pane, 3).right, 0) << "no fourth page";
  DestroyWindow(pane);
  casarix::ResetWindowLayer();
}

TEST(PagePreviewTest, TheCommandLinesFileWithoutBlanksOrQuotes) {
  const struct {
    const char *line, *path;
  } cases[] = {{"", ""},
               {"   ", ""},
               {"\\a\\b c.qro", "\\a\\b c.qro"},
               {"  \"\\a\\b c.qro\"  ", "\\a\\b c.qro"},
               {"\"\\a\\b c.qro", "\\a\\b c.qro"}};
  for (const auto& c : cases) EXPECT_EQ(CommandLinePath(c.line), c.path) << c.line;
}

}  // namespace
