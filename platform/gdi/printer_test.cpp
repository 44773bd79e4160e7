/*
 * Prints through a DC whose output is a RecordingPrinter, then inspects what that output received:
 * document name, page pixels, texts and the counts of ended and aborted documents. The tests cover
 * the device capabilities and the sheet derived from them, the placing of words and tiles when the
 * window origin moves, and the order the document calls must keep. The recorder is held by
 * shared_ptr, so its records can still be read after DeleteDC.
 */
#include "platform/gdi/printer.h"
#include "platform/gdi/testing/recording_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace casarix;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

void Fill(HDC dc, int l, int t, int r, int b, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  RECT rc{l, t, r, b};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

TEST(PrinterTest, CapabilitiesComeFromThePrinter) {
  auto printer = std::make_shared<RecordingPrinter>();
  // In order: resolution, paper size, printable corner, printable size.
  PrinterCaps a4{600, 600, 4960, 7016, 100, 120, 4760, 6776};
  HDC letter = CreateRecordingPrinterDC(printer);
  HDC other = CreateRecordingPrinterDC(printer, a4);
  struct Case {
    HDC dc;
    int index;
    int value;
  } cases[] = {
      {letter, HORZRES, 2550},        {letter, VERTRES, 3300},       {letter, LOGPIXELSX, 300},
      {letter, LOGPIXELSY, 300},      {letter, PHYSICALWIDTH, 2550}, {letter, PHYSICALHEIGHT, 3300},
      {letter, PHYSICALOFFSETX, 0},   {letter, TECHNOLOGY, DT_RASPRINTER}, {letter, HORZSIZE, 215},
      {letter, BITSPIXEL, 32},        {other, HORZRES, 4760},        {other, VERTRES, 6776},
      {other, LOGPIXELSX, 600},       {other, PHYSICALOFFSETX, 100}, {other, PHYSICALOFFSETY, 120},
      {other, PHYSICALHEIGHT, 7016},  {GdiGetScreenDC(), TECHNOLOGY, DT_RASDISPLAY},
  };
  // BITSPIXEL is not among the printer's own answers: printerCaps gives -1 for it, and the
  // display's 32 is expected.
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(c.dc, c.index), c.value) << c.index;
  EXPECT_TRUE(GdiIsPrinterDC(letter));
  EXPECT_FALSE(GdiIsPrinterDC(GdiGetScreenDC()));
  // A zero dpiX is refused, and so is a missing output below.
  EXPECT_EQ(GdiCreatePrinterDC(PrinterCaps{0, 300}, printer), nullptr);
  EXPECT_EQ(GdiCreatePrinterDC(PrinterCaps{}, nullptr), nullptr);
  DeleteDC(letter);
  DeleteDC(other);
}

// The sheet in points: the paper, the printable area's corner and its size; a paper that cannot
// hold its printable area (a printer that tells none) is the printable area alone.
TEST(PrinterTest, TheSheetInPoints) {
  auto printer = std::make_shared<RecordingPrinter>();
  const struct {
    PrinterCaps caps;
    PrinterSheet sheet;
  } cases[] = {
      {PrinterCaps{}, PrinterSheet{612, 792, 0, 0, 612, 792}},
      {PrinterCaps{600, 600, 4960, 7016, 100, 120, 4760, 6776}, PrinterSheet{595, 841, 12, 14, 571, 813}},
      {PrinterCaps{300, 300, 0, 0, 0, 0, 2400, 3150}, PrinterSheet{576, 756, 0, 0, 576, 756}},
      {PrinterCaps{300, 300, 2550, 3300, 300, 0, 2400, 3150}, PrinterSheet{576, 756, 0, 0, 576, 756}},
  };
  for (const auto& c : cases) {
    HDC dc = CreateRecordingPrinterDC(printer, c.caps);
    // In the second case 7016 / 600 * 72 = 841.92 truncates to 841. In the third the paper is 0 x
    // 0 and cannot hold the area. In the fourth the corner at 72 points plus a width of 576 makes
    // 648, more than the paper's 612, so the sheet becomes 576 x 756 with no margin.
    const PrinterSheet s = PrinterSheetOf(dc);
    EXPECT_EQ(std::vector<int>({s.paperWidth, s.paperHeight, s.left, s.top, s.width, s.height}),
              std::vector<int>({c.sheet.paperWidth, c.sheet.paperHeight, c.sheet.left, c.sheet.top, c.sheet.width,
                                c.sheet.height}))
        << c.caps.paperWidth << " x " << c.caps.paperHeight;
    DeleteDC(dc);
  }
}

// A page keeps its words besides their picture, where they fall on it: a label on the page is
// kept with its place and font; one on the next tile (off this page) is not.
TEST(PrinterTest, APageKeepsTheWordsDrawnOnIt) {
  auto printer = std::make_shared<RecordingPrinter>();
  HDC dc = CreateRecordingPrinterDC(printer);
  DOCINFO info{sizeof(DOCINFO), "Scalekit", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  HFONT font = CreateFont(-38, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0x34, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SetWindowOrgEx(dc, 100, 0, nullptr);
  TextOut(dc, 400, 1000, "TEMPLATE #2 (FIRST FLOOR)", 25);
  // Logical x = 2950 less the origin of 100 lands at 2850, beyond the 2550-pixel page, so this
  // text must not be kept.
  TextOut(dc, 100 + 2550 + 300, 1000, "NEXT PAGE", 9);
  SelectObject(dc, old);
  DeleteObject(font);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  ASSERT_EQ(printer->pages.size(), 1u);
  const auto& texts = printer->pages[0].texts;
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "TEMPLATE #2 (FIRST FLOOR)");
  // 400 less the window origin of 100: texts are placed in device pixels, not logical ones.
  EXPECT_EQ(texts[0].x, 300);
  EXPECT_GT(texts[0].y, 1000) << "the baseline below the top of the cell";
  EXPECT_EQ(texts[0].angle, 0.0);
  // A negative CreateFont height asks for the character height itself, so -38 means 38 pixels.
  EXPECT_EQ(texts[0].pixelSize, 38);
  EXPECT_TRUE(texts[0].bold);
  EXPECT_GT(texts[0].width, 0);
  DeleteDC(dc);
}

// A drawing two pages wide and two high, printed one tile per page by moving the window
// origin, with each page clipped short of its right edge.
TEST(PrinterTest, ATwoByTwoGridOfTilesLandsOnFourPages) {
  auto printer = std::make_shared<RecordingPrinter>();
  HDC dc = CreateRecordingPrinterDC(printer);
  const int w = GetDeviceCaps(dc, HORZRES), h = GetDeviceCaps(dc, VERTRES);

  HDC rec = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  Fill(rec, 0, 0, 40, 40, kBlue);
  HENHMETAFILE picture = CloseEnhMetaFile(rec);
  ASSERT_NE(picture, nullptr);

  DOCINFO info{sizeof(DOCINFO), "Scalekit", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  for (int tile = 0; tile < 4; ++tile) {
    ASSERT_GT(StartPage(dc), 0);
    // A clip region is in device pixels, so moving the window origin below doesn't shift it:
    // columns 2500 to 2549 stay blank on each page.
    HRGN clip = CreateRectRgn(0, 0, w - 50, h);
    SelectClipRgn(dc, clip);
    // SelectClipRgn works from a copy, so the region can go at once.
    DeleteObject(clip);
    // Tiles run left to right, then down: tile 2 gets origin (0, 3300) and tile 3 gets (2550,
    // 3300).
    SetWindowOrgEx(dc, (tile % 2) * w, (tile / 2) * h, nullptr);
    Fill(dc, 2400, 100, 2700, 200, kRed);      // across the top two tiles
    Fill(dc, 100, 3400, 200, 3500, kGreen);    // bottom left
    RECT where{3000, 3600, 3100, 3700};        // bottom right
    PlayEnhMetaFile(dc, picture, &where);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteEnhMetaFile(picture);
  DeleteDC(dc);

  EXPECT_EQ(printer->docName, "Scalekit");
  EXPECT_EQ(printer->ended, 1);
  ASSERT_EQ(printer->pages.size(), 4u);
  struct Case {
    int page, x, y;
    COLORREF color;
  } cases[] = {
      {0, 2450, 150, kRed},   {0, 2399, 150, kWhite}, {0, 2520, 150, kWhite},  // clipped
      {1, 100, 150, kRed},    {1, 150, 150, kWhite},  {1, 100, 250, kWhite},
      {2, 150, 150, kGreen},  {2, 2450, 150, kWhite}, {2, 99, 150, kWhite},
      {3, 500, 350, kBlue},   {3, 449, 350, kWhite},  {3, 551, 351, kWhite},
      {3, 150, 150, kWhite},  {0, 150, 150, kWhite},
  };
  // On page 0 red spans columns 2400 to 2499 after clipping; page 1 shows the part from 2550 on,
  // as columns 0 to 149. The picture lands on page 3 at 3000 - 2550 = 450 and 3600 - 3300 = 300,
  // so column 449 is just outside it.
  for (const Case& c : cases) {
    const RecordingPrinter::Page& p = printer->pages[size_t(c.page)];
    ASSERT_EQ(p.width, 2550);
    ASSERT_EQ(p.height, 3300);
    EXPECT_EQ(p.at(c.x, c.y), c.color) << "page " << c.page << " at " << c.x << "," << c.y;
  }
}

TEST(PrinterTest, DocumentCallsOutOfOrderFail) {
  auto printer = std::make_shared<RecordingPrinter>();
  HDC dc = CreateRecordingPrinterDC(printer);
  DOCINFO info{sizeof(DOCINFO), "plan", nullptr, nullptr, 0};
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "no document";
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(AbortDoc(dc), SP_ERROR);
  EXPECT_EQ(StartDoc(GdiGetScreenDC(), &info), SP_ERROR) << "not a printer";
  EXPECT_EQ(StartDoc(dc, nullptr), SP_ERROR);
  // StartPage is what gives the DC a page surface, so there is nothing to draw on yet.
  Fill(dc, 0, 0, 10, 10, kRed);  // outside a page: goes nowhere
  ASSERT_GT(StartDoc(dc, &info), 0);
  EXPECT_EQ(StartDoc(dc, &info), SP_ERROR) << "already printing";
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "page already started";
  EXPECT_GT(EndDoc(dc), 0) << "ends the open page too";
  EXPECT_EQ(printer->pages.size(), 1u);

  // A page the output cannot take aborts the document.
  printer->failPage = 2;
  ASSERT_GT(StartDoc(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  // With failPage at 2 the first page goes through and the second fails. EndPage then aborts and
  // clears inDoc, which is why StartPage fails below.
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_EQ(printer->aborted, 1);
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "the document is gone";

  // AbortDoc, and DeleteDC with a document open, discard it.
  printer->failPage = 0;
  ASSERT_GT(StartDoc(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_EQ(printer->aborted, 2);
  ASSERT_GT(StartDoc(dc, &info), 0);
  // No page is open here: the PrinterJob destructor aborts on inDoc alone.
  DeleteDC(dc);
  EXPECT_EQ(printer->aborted, 3);
  EXPECT_TRUE(printer->pages.empty());

  printer->refuseDoc = true;
  HDC again = CreateRecordingPrinterDC(printer);
  // A refused begin leaves inDoc unset, so deleting this DC aborts nothing.
  EXPECT_EQ(StartDoc(again, &info), SP_ERROR);
  DeleteDC(again);
}

}  // namespace
