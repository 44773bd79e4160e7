// Platewise, the 3D print program: its command line, the picture's place on the page, and the
// program on a 3D image in the program folder: the preview shows the page, a print to a PDF file is
// read back by poppler (pdfinfo for the page and its size, pdftoppm for the picture's colours at
// their places and white paper round it), copies print as pages, and a missing or damaged picture
// is told and prints nothing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/platewise/program/platewise_program.h"
#include "apps/print_preview/editor/page_preview.h"
#include "core/program/command_ids.h"
#include "platform/base/msgbox.h"
#include "platform/base/help.h"
#include "platform/base/paths.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/testing/help_book_fixture.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/image/image.h"
#include "platform/ui/app.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/pdf_printer.h"
#include "platform/ui/ui.h"

namespace {

constexpr uint32_t kRed = 0xD02020, kBlue = 0x2040C0;

// A 3D image as Casarix writes it for printing: 200 x 100, its left half red, its right half blue.
RgbImage TwoColourPicture() {
  RgbImage image;
  ImgAllocate(&image, 200, 100, nullptr);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint32_t c = x < 100 ? kRed : kBlue;
      uint8_t* p = image.row(y) + size_t(x) * 3;
      p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
    }
  return image;
}

bool Near(uint32_t a, uint32_t b, int tolerance = 40) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

TEST(PlatewiseCommandLineTest, TheLinesCasarixAndAUserGive) {
  const std::string folder = "\\home\\ann\\My Programs\\Casarix";
  const struct {
    std::string tail, path;
  } cases[] = {
      {"", folder + "\\PRINT3D.BMP"},  // Print 3D Vivascope starts it without an argument
      {"   ", folder + "\\PRINT3D.BMP"},
      {"\\pictures\\view.bmp", "\\pictures\\view.bmp"},
      {"\"\\pictures\\front view.png\"", "\\pictures\\front view.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePicturePath(c.tail, folder), c.path) << c.tail;
}

TEST(PlatewiseCommandLineTest, ThePictureFillsThePageWithItsAspectKept) {
  const struct {
    int pageW, pageH, picW, picH;
    RECT at;
  } cases[] = {
      {2550, 3300, 200, 100, {0, 1012, 2550, 2287}},  // wide: across the page, centred down it
      {2550, 3300, 100, 400, {862, 0, 1687, 3300}},   // tall: down the page, centred across
      {612, 792, 612, 792, {0, 0, 612, 792}},
      {612, 792, 0, 10, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const RECT r = FitPictureOnPage(c.pageW, c.pageH, c.picW, c.picH);
    EXPECT_EQ(r.left, c.at.left) << c.picW << "x" << c.picH;
    EXPECT_EQ(r.top, c.at.top) << c.picW << "x" << c.picH;
    EXPECT_EQ(r.right, c.at.right) << c.picW << "x" << c.picH;
    EXPECT_EQ(r.bottom, c.at.bottom) << c.picW << "x" << c.picH;
  }
}

class PlatewiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::PlatformInit();
    casarix::SetProgramFolder(folder_.program().c_str());
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    casarix::SetCommonDialogsScripted(true);
  }
  void TearDown() override {
    ClosePlatewise();
    casarix::ClearCommonDialogScript();
    casarix::SetMessageBoxResponder(nullptr);
    casarix::SetProgramFolder(nullptr);
    casarix::ResetWindowLayer();
  }
  void WritePicture() {
    ASSERT_TRUE(ImgWriteFile(folder_.disk("PRINT3D.BMP").c_str(), ImgFormat::Bmp, TwoColourPicture()));
  }
  // The print dialog answered with a PDF file of US letter at 300 dpi, `copies` times.
  void PrintToPdf(const std::string& pdf, WORD copies) {
    casarix::CommonDialogAnswer a;
    a.printer = casarix::NewPdfPrinterOutput(pdf, &a.printerCaps);
    a.copies = copies;
    casarix::AnswerCommonDialog(a);
    SendMessage(PlatewiseFrame(), WM_COMMAND, kPrintCmdPrint, 0);
  }
  casarix::TempFolder folder_;
};

TEST_F(PlatewiseTest, ShowsThePictureOnThePageAndPrintsItFittedToAPdf) {
  if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils is not installed";
  WritePicture();
  casarix::AnswerPrintDialog();  // the page the start asks for: US letter
  ASSERT_TRUE(OpenPlatewise(GetModuleHandle(nullptr), ""));
  EXPECT_EQ(PlatewisePage().cx, 612);
  EXPECT_EQ(PlatewisePage().cy, 792);
  // The preview: one page of 612 x 792 points, the picture across it, centred down it.
  const std::vector<PreviewPage>* shown = PreviewPagesOf(PlatewisePreviewPane());
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->size(), 1u);
  const PreviewPage& page = (*shown)[0];
  ASSERT_EQ(page.width, 612);
  const auto at = [&](int x, int y) { return page.pixels[size_t(y) * size_t(page.width) + size_t(x)] & 0xFFFFFF; };
  EXPECT_TRUE(Near(at(153, 396), kRed));
  EXPECT_TRUE(Near(at(459, 396), kBlue));
  EXPECT_EQ(at(306, 150), 0xFFFFFFu) << "white above the picture";

  const std::string pdf = folder_.disk("view.pdf");
  PrintToPdf(pdf, 1);
  const std::string info = folder_.disk("info.txt");
  ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
  std::ifstream in(info);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("Pages:           1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("612 x 792 pts"), std::string::npos) << text;
  const std::string stem = folder_.disk("view");
  ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + stem + "'").c_str()), 0);
  RgbImage printed;
  ASSERT_TRUE(ImgReadFile((stem + ".png").c_str(), &printed)) << "poppler's page";
  ASSERT_EQ(printed.width, 850);
  ASSERT_EQ(printed.height, 1100);
  const auto pixel = [&](int x, int y) {
    const uint8_t* p = printed.row(y) + size_t(x) * 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  // At 100 dpi the picture spans the page's width, from 337 to 762 down it.
  EXPECT_TRUE(Near(pixel(212, 550), kRed));
  EXPECT_TRUE(Near(pixel(637, 550), kBlue));
  EXPECT_TRUE(Near(pixel(425, 330), 0xFFFFFF, 8)) << "white just above it";
  EXPECT_TRUE(Near(pixel(425, 770), 0xFFFFFF, 8)) << "white just below it";
  EXPECT_TRUE(Near(pixel(400, 343), kRed)) << "its top edge";
  EXPECT_TRUE(Near(pixel(450, 756), kBlue)) << "its bottom edge";
}

// The preview showed the printable area as the whole page: the picture ran to the page's edges
// where the printer leaves its margins blank. The page is shown on its paper, the picture inside
// the margins.
TEST_F(PlatewiseTest, ThePageIsShownOnItsPaperInsideTheMargins) {
  WritePicture();
  // Letter with half an inch of margin round it, at 300 dpi.
  casarix::CommonDialogAnswer margins;
  margins.printer = std::make_shared<casarix::RecordingPrinter>();
  margins.printerCaps.offsetX = margins.printerCaps.offsetY = 150;
  margins.printerCaps.width = 2250;
  margins.printerCaps.height = 3000;
  casarix::AnswerCommonDialog(margins);
  ASSERT_TRUE(OpenPlatewise(GetModuleHandle(nullptr), ""));
  EXPECT_EQ(PlatewisePage().cx, 540);
  const PreviewPage& page = PreviewPagesOf(PlatewisePreviewPane())->at(0);
  ASSERT_EQ(page.width, 612);
  ASSERT_EQ(page.height, 792);
  const auto at = [&](int x, int y) { return page.pixels[size_t(y) * size_t(page.width) + size_t(x)] & 0xFFFFFF; };
  // The picture, 540 points wide, across the printable area and centred down it.
  EXPECT_EQ(at(20, 396), 0xFFFFFFu) << "the left margin";
  EXPECT_TRUE(Near(at(40, 396), kRed));
  EXPECT_TRUE(Near(at(572, 396), kBlue));
  EXPECT_EQ(at(592, 396), 0xFFFFFFu) << "the right margin";
}

TEST_F(PlatewiseTest, CopiesPrintAsPagesAndACancelledDialogPrintsNothing) {
  WritePicture();
  casarix::AnswerPrintDialog();
  ASSERT_TRUE(OpenPlatewise(GetModuleHandle(nullptr), ""));
  casarix::CancelPrintDialog();
  SendMessage(PlatewiseFrame(), WM_COMMAND, kPrintCmdPrint, 0);
  // A printer of 75 dpi: the pages are compared, not measured.
  auto printer = std::make_shared<casarix::RecordingPrinter>();
  casarix::CommonDialogAnswer a;
  a.printer = printer;
  a.copies = 2;
  a.printerCaps.dpiX = a.printerCaps.dpiY = 75;
  a.printerCaps.width = a.printerCaps.paperWidth = 637;
  a.printerCaps.height = a.printerCaps.paperHeight = 825;
  casarix::AnswerCommonDialog(a);
  SendMessage(PlatewiseFrame(), WM_COMMAND, kPrintCmdPrint, 0);
  ASSERT_EQ(printer->pages.size(), 2u);
  EXPECT_EQ(printer->pages[0].pixels, printer->pages[1].pixels);
  EXPECT_EQ(printer->docName, "3D Vivascope Image");
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
}

// F1 did nothing in Platewise: it opens Platewise's page of the suite's help.
TEST_F(PlatewiseTest, F1OpensPlatewisesPageOfTheHelp) {
  WritePicture();
  folder_.write("Casarix.chm", casarix::testing::HelpFileWithPage("platewise.html", "Platewise"));
  ASSERT_TRUE(OpenPlatewise(GetModuleHandle(nullptr), ""));
  SendMessage(PlatewiseFrame(), WM_COMMAND, kPrintCmdHelp, 0);
  EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), "platewise.html");
  HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
}

TEST_F(PlatewiseTest, AMissingOrDamagedPictureIsToldAndNothingPrints) {
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(ImgEncodeBmp(TwoColourPicture(), &bmp));
  const struct {
    const char* name;
    std::string bytes;  // none: no file
    bool present;
    const char* says;
  } cases[] = {
      {"missing", "", false, "was not found"},
      {"cut short", std::string(bmp.begin(), bmp.begin() + 2000), true, "cannot be printed"},
      {"no picture", std::string(3000, 'x'), true, "cannot be printed"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder_.disk("PRINT3D.BMP"));
    if (c.present) folder_.write("PRINT3D.BMP", c.bytes);
    casarix::ClearMessageBoxLog();
    EXPECT_FALSE(OpenPlatewise(GetModuleHandle(nullptr), "")) << c.name;
    EXPECT_EQ(PlatewiseFrame(), nullptr) << c.name;
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << c.name;
    EXPECT_EQ(log[0].caption, "Tarvo Platewise");
    EXPECT_NE(log[0].text.find(c.says), std::string::npos) << log[0].text;
    EXPECT_NE(log[0].text.find("PRINT3D.BMP"), std::string::npos) << log[0].text;
  }
  EXPECT_EQ(RunPlatewiseProgram(GetModuleHandle(nullptr), ""), 1);
}

// "PRINT3D.BMP" stayed in the program folder after every print, and the messages named it with
// backslashes ("\\tmp\\...\\PRINT3D.BMP"). The handed-over picture is removed once read (Platewise
// holds it), a picture named on the command line stays, and a message names the file as the
// system writes its path.
TEST_F(PlatewiseTest, TheHandedOverPictureIsNotLeftBehindAndPathsAreTheSystems) {
  const struct {
    const char* name;
    std::string line, file;
    bool stays;
  } cases[] = {{"handed over", "", "PRINT3D.BMP", false}, {"named", "\"" + folder_.disk("mine.bmp") + "\"", "mine.bmp", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ImgWriteFile(folder_.disk(c.file).c_str(), ImgFormat::Bmp, TwoColourPicture()));
    casarix::AnswerPrintDialog();
    ASSERT_TRUE(OpenPlatewise(GetModuleHandle(nullptr), c.line.c_str()));
    EXPECT_EQ(folder_.exists(c.file), c.stays);
    ClosePlatewise();
    std::filesystem::remove(folder_.disk(c.file));
  }
  casarix::ClearMessageBoxLog();
  EXPECT_FALSE(OpenPlatewise(GetModuleHandle(nullptr), ""));
  ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
  const std::string said = casarix::MessageBoxLog()[0].text;
  EXPECT_NE(said.find("\"" + folder_.disk("PRINT3D.BMP") + "\""), std::string::npos) << said;
  EXPECT_EQ(said.find('\\'), std::string::npos) << said;
}

}  // namespace
