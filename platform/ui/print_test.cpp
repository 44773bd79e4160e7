#include "platform/base/testing/temp_folder.h"
#include "platform/gdi/printer.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/pdf_printer.h"
#include "platform/ui/testing/ui_fixture.h"

#include <cstdlib>
#include <fstream>

namespace casarix::testing {
namespace {

class PrintDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ClearCommonDialogScript();
  }
  void TearDown() override {
    ClearCommonDialogScript();
    UiTest::TearDown();
  }
  PRINTDLG Dialog(DWORD flags) {
    PRINTDLG pd{};
    pd.lStructSize = 66;
    pd.Flags = flags;
    pd.nMinPage = 1;
    pd.nMaxPage = 9;
    pd.nCopies = 1;
    return pd;
  }
};

TEST_F(PrintDialogTest, TheChosenPrinterComesBackAsADCWithTheUsersChoices) {
  auto printer = AnswerPrintDialog(2, true, 3, 4);
  PRINTDLG pd = Dialog(PD_RETURNDC | PD_NOSELECTION);
  ASSERT_TRUE(PrintDlg(&pd));
  ASSERT_NE(pd.hDC, nullptr);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 2550);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSY), 300);
  EXPECT_EQ(pd.nCopies, 2);
  EXPECT_EQ(pd.Flags & (PD_COLLATE | PD_PAGENUMS), PD_COLLATE | PD_PAGENUMS);
  EXPECT_EQ(pd.nFromPage, 3);
  EXPECT_EQ(pd.nToPage, 4);
  ASSERT_EQ(CommonDialogLog().size(), 1u);
  EXPECT_EQ(CommonDialogLog()[0].kind, CommonDialogKind::Print);
  EXPECT_EQ(CommonDialogLog()[0].maxPage, 9);

  DOCINFO info{sizeof(DOCINFO), "Scalekit", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(pd.hDC, &info), 0);
  ASSERT_GT(StartPage(pd.hDC), 0);
  Rectangle(pd.hDC, 100, 100, 200, 200);
  ASSERT_GT(EndPage(pd.hDC), 0);
  ASSERT_GT(EndDoc(pd.hDC), 0);
  DeleteDC(pd.hDC);
  ASSERT_EQ(printer->pages.size(), 1u);
  EXPECT_EQ(printer->pages[0].at(100, 150), RGB(0, 0, 0));
  EXPECT_EQ(printer->pages[0].at(150, 150), RGB(255, 255, 255));
}

TEST_F(PrintDialogTest, CancelledUnansweredAndMalformedCallsFail) {
  struct Case {
    DWORD flags;
    DWORD size;
    bool answer, cancel;
    DWORD error;
    CommonDialogKind kind;
  } cases[] = {
      {PD_RETURNDC, 66, true, true, 0, CommonDialogKind::Print},
      {PD_PRINTSETUP, 66, true, true, 0, CommonDialogKind::PrintSetup},
      {PD_RETURNDC, 66, false, false, 0, CommonDialogKind::Print},
      {PD_RETURNDEFAULT | PD_RETURNDC, 66, false, false, PDERR_NODEFAULTPRN, CommonDialogKind::Print},
      {PD_RETURNDC, 60, true, false, CDERR_STRUCTSIZE, CommonDialogKind::Print},
  };
  for (const Case& c : cases) {
    ClearCommonDialogScript();
    SetCommonDialogsScripted(true);
    if (c.answer && c.cancel) CancelPrintDialog();
    else if (c.answer) AnswerPrintDialog();
    PRINTDLG pd = Dialog(c.flags);
    pd.lStructSize = c.size;
    EXPECT_FALSE(PrintDlg(&pd)) << c.flags;
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.flags;
    EXPECT_EQ(pd.hDC, nullptr);
    if (c.error == CDERR_STRUCTSIZE) continue;
    ASSERT_EQ(CommonDialogLog().size(), 1u);
    EXPECT_EQ(CommonDialogLog()[0].kind, c.kind);
    EXPECT_EQ(CommonDialogLog()[0].unanswered, !c.answer);
  }
}

TEST_F(PrintDialogTest, PrintSetupKeepsTheCopiesAndReturnsTheDC) {
  AnswerPrintDialog(5);
  PRINTDLG pd = Dialog(PD_PRINTSETUP | PD_RETURNDC);
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(pd.nCopies, 1);
  EXPECT_TRUE(GdiIsPrinterDC(pd.hDC));
  DeleteDC(pd.hDC);
}

// Without a script the machine's printers are used; the default one needs no dialog, and a
// document with an output path becomes a PDF file there.
TEST_F(PrintDialogTest, TheDefaultPrinterWritesAPdfFile) {
  TempFolder tf;
  PRINTDLG pd = Dialog(PD_RETURNDEFAULT | PD_RETURNDC);
  ASSERT_TRUE(PrintDlg(&pd)) << CommDlgExtendedError();
  ASSERT_TRUE(GdiIsPrinterDC(pd.hDC));
  EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 300);
  EXPECT_GT(GetDeviceCaps(pd.hDC, HORZRES), 1000);
  EXPECT_GE(GetDeviceCaps(pd.hDC, PHYSICALWIDTH), GetDeviceCaps(pd.hDC, HORZRES));
  std::string out = tf.disk("plan.pdf");
  DOCINFO info{sizeof(DOCINFO), "plan", out.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(pd.hDC, &info), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(pd.hDC), 0);
    Ellipse(pd.hDC, 100, 100, 900, 600);
    ASSERT_GT(EndPage(pd.hDC), 0);
  }
  ASSERT_GT(EndDoc(pd.hDC), 0);
  DeleteDC(pd.hDC);
  EXPECT_EQ(tf.read("plan.pdf").substr(0, 5), "%PDF-");
}

// Pagedesk forgot its page set-up between starts: the choice is a line a program keeps, and given
// back it makes the default page landscape with its margins again; a damaged line changes nothing.
TEST_F(PrintDialogTest, ThePrinterChoiceComesBackFromTheLineItWasSavedAs) {
  ASSERT_TRUE(RestorePrinterChoice(""));
  EXPECT_EQ(SavePrinterChoice(), "");
  const std::string line = "printer=|paper=612x792|orientation=landscape|margins=36,18,36,18";
  ASSERT_TRUE(RestorePrinterChoice(line));
  EXPECT_EQ(SavePrinterChoice(), line);
  for (const char* bad : {"paper=0x0|orientation=landscape", "nothing", "paper=612xNaN"}) {
    EXPECT_FALSE(RestorePrinterChoice(bad)) << bad;
    EXPECT_EQ(SavePrinterChoice(), line) << bad;
  }
  PRINTDLG pd = Dialog(PD_RETURNDEFAULT | PD_RETURNDC);
  ASSERT_TRUE(PrintDlg(&pd)) << CommDlgExtendedError();
  // Letter turned, at 300 dpi, less half an inch across and a quarter down.
  EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 3300 - 300);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, VERTRES), 2550 - 150);
  DeleteDC(pd.hDC);
  RestorePrinterChoice("");
}

// Several documents after one print to a file: the first takes the chosen name, the later ones
// numbered names beside it, stepping over a file that is already there.
TEST_F(PrintDialogTest, LaterDocumentsToAChosenFileGetNumberedFilesBesideIt) {
  TempFolder tf;
  { std::ofstream(tf.disk("walls-2.pdf")) << "kept"; }
  PrinterCaps caps;
  HDC dc = GdiCreatePrinterDC(caps, NewPdfPrinterOutput(tf.disk("walls.pdf"), &caps));
  for (int doc = 0; doc < 3; ++doc) {
    DOCINFO info{sizeof(DOCINFO), "Scalekit", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    Rectangle(dc, 100, 100, 400, 300);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
  }
  DeleteDC(dc);
  EXPECT_EQ(tf.read("walls.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(tf.read("walls-2.pdf"), "kept");
  EXPECT_EQ(tf.read("walls-3.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(tf.read("walls-4.pdf").substr(0, 5), "%PDF-");
}

// The words of a page printed to a file can be read from it (and searched in it), not only seen in
// its picture, and they do not show a second time over it: a page of a blank picture with a word
// reads as that word and prints white. Read back with poppler's pdftotext and pdftoppm.
TEST_F(PrintDialogTest, APageToAFileKeepsItsWordsReadable) {
  if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "poppler-utils is not installed";
  TempFolder tf;
  PrinterCaps caps;
  std::shared_ptr<PrinterOutput> output = NewPdfPrinterOutput(tf.disk("walls.pdf"), &caps);
  std::vector<uint32_t> white(size_t(caps.width) * size_t(caps.height), 0xFFFFFFFFu);
  const GdiSurface blank{white.data(), caps.width, caps.height, caps.width};
  PrintedText label;
  label.text = "TEMPLATE #2 (FIRST FLOOR) - PAGE 1 OF 1";
  label.x = 300, label.y = 3000, label.width = 900, label.family = "Liberation Sans", label.pixelSize = 38;
  ASSERT_TRUE(output->begin("Scalekit", ""));
  ASSERT_TRUE(output->pageWithTexts(blank, {label}));
  ASSERT_TRUE(output->end());
  output.reset();
  const std::string pdf = tf.disk("walls.pdf");
  ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + tf.disk("walls.txt") + "'").c_str()), 0);
  EXPECT_NE(tf.read("walls.txt").find(label.text), std::string::npos);
  ASSERT_EQ(std::system(("pdftoppm -r 30 -gray -singlefile '" + pdf + "' '" + tf.disk("walls") + "'").c_str()), 0);
  const std::string pgm = tf.read("walls.pgm");  // "P5\n255 330\n255\n" and the pixels
  ASSERT_GT(pgm.size(), 255u * 330u);
  int dark = 0;
  for (size_t i = pgm.size() - 255u * 330u; i < pgm.size(); ++i) dark += static_cast<unsigned char>(pgm[i]) < 200;
  EXPECT_EQ(dark, 0) << "nothing shows";
}

}  // namespace
}  // namespace casarix::testing
