// The print programs' preview: the kept pages shrink by whole factors as they come (each pixel the
// average of its square) and lie on their sheet of paper, the factor keeps a print of many pages
// within the preview's budget, the preview printer measures its page in points as the printer
// does, the pane lays its pages out in their grid, and the command line's file loses its blanks
// and quotes.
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

// The preview showed only the printable area of each page, as if the printer printed to the
// paper's edge: a plan printed to scale ran to the edge of each page in the preview and seemed
// to go on over the gap to the next page, where on paper it stops at the margin. A page is kept
// as its sheet: white paper, the printed picture at the printable area's corner.
TEST(PagePreviewTest, APageIsKeptOnItsSheetInsideTheMargins) {
  // A black printable area of 4 x 2 points at (2, 1) on a paper of 8 x 6.
  const std::vector<uint32_t> black(8, 0xFF000000u);
  const GdiSurface printed{const_cast<uint32_t*>(black.data()), 4, 2, 4};
  const casarix::PrinterSheet sheet{8, 6, 2, 1, 4, 2};
  const struct {
    int shrink;
    int width, height;
    RECT dark;
  } cases[] = {{1, 8, 6, {2, 1, 6, 3}}, {2, 4, 3, {1, 0, 3, 1}}};
  for (const auto& c : cases) {
    KeptPagesPrinter kept(c.shrink);
    kept.setSheet(sheet);
    ASSERT_TRUE(kept.page(printed));
    const PreviewPage& page = kept.pages()[0];
    ASSERT_EQ(page.width, c.width);
    ASSERT_EQ(page.height, c.height);
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        const bool inside = x >= c.dark.left && x < c.dark.right && y >= c.dark.top && y < c.dark.bottom;
        EXPECT_EQ(page.pixels[size_t(y * page.width + x)], inside ? 0xFF000000u : 0xFFFFFFFFu)
            << "shrink " << c.shrink << " at " << x << ", " << y;
      }
  }
}

TEST(PagePreviewTest, ThePreviewPrinterAndItsBudget) {
  const casarix::PrinterCaps caps = PreviewPrinterCaps(casarix::PrinterSheet{612, 792, 18, 20, 576, 750});
  EXPECT_EQ(caps.dpiX, 72);
  EXPECT_EQ(caps.width, 576);
  EXPECT_EQ(caps.height, 750);
  EXPECT_EQ(caps.paperWidth, 612);
  EXPECT_EQ(caps.offsetY, 20);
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
