// Pagedesk, the print manager: its command line as Casarix's print commands write it, and the
// program in-process on a print file of the test house, to fit one page and to scale over a grid
// of pages: the preview shows the pages the printer gets, and a print to a PDF file is read back
// by poppler (pdfinfo for the pages and their size, pdftoppm for a wall line at its place). A
// print file that is missing or damaged is told and ends the program.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/pagedesk/program/pagedesk_program.h"
#include "apps/pagedesk/files/print_request.h"
#include "apps/print_preview/editor/page_preview.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "files/design_file.h"
#include "files/plan_output.h"
#include "platform/base/msgbox.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/help_book_fixture.h"
#include "platform/ui/help_viewer.h"
#include "platform/base/help.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/pdf_printer.h"
#include "platform/ui/testing/window_golden.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/printing.h"
#include "shell/startup.h"
#include "shell/testing/program_run.h"

namespace {

std::string House() { return casarix::ToProgramPath(PAGEDESK_HOUSE_FIXTURE); }

bool HavePoppler() { return std::system("pdfinfo -v >/dev/null 2>&1") == 0; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An input that once failed the print, as Casarix writes it to the print file.
std::string Finding(const std::string& name) { return ReadAll(std::string(PAGEDESK_FINDINGS) + "/" + name); }

// A page of a PDF file drawn by poppler at 300 dpi, in grey.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  bool DarkNear(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < width && py < height && pixels[size_t(py) * size_t(width) + size_t(px)] < 100)
          return true;
      }
    return false;
  }
};

GreyPage RenderPdfPage(const std::string& pdf, int page, const std::string& stem) {
  GreyPage out;
  const std::string command = "pdftoppm -r 300 -gray -singlefile -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " '" + pdf + "' '" + stem + "'";
  if (std::system(command.c_str()) != 0) return out;
  std::ifstream pgm(stem + ".pgm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  pgm >> magic >> out.width >> out.height >> maxValue;
  pgm.get();
  if (magic != "P5") return GreyPage{};
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  pgm.read(reinterpret_cast<char*>(out.pixels.data()), std::streamsize(out.pixels.size()));
  return out;
}

// Where a plan point lands: the page of the print and the pixel on it.
struct PrintedPoint {
  size_t page = 0;
  int x = 0, y = 0;
};

PrintedPoint Locate(const PlanPrintPages& pages, float x, float z) {
  const int dx = int(x * pages.factorX), dy = int(z * pages.factorY);
  for (size_t i = 0; i < pages.origins.size(); ++i) {
    const POINT o = pages.origins[i];
    if (dx >= o.x && dx < o.x + pages.pageWidth && dy >= o.y && dy < o.y + pages.pageHeight)
      return PrintedPoint{i, dx - o.x, dy - o.y};
  }
  return PrintedPoint{pages.origins.size(), 0, 0};
}

TEST(PrintRequestTest, TheLinesCasarixAndAUserGive) {
  const std::string folder = "\\home\\ann\\My Programs\\Casarix";
  const struct {
    std::string tail;
    std::string file;
    PlanPrintMode mode;
  } cases[] = {
      // Print to Fit Page and Print to Scale: the mode character right behind the name.
      {folder + "\\PRINT.TMP\x02", folder + "\\PRINT.TMP", PlanPrintMode::kFitPage},
      {folder + "\\PRINT.TMP\x03", folder + "\\PRINT.TMP", PlanPrintMode::kToScale},
      // Started by hand: a file named without a mode character, in quotes or not, or nothing.
      {"\\plans\\house.qro", "\\plans\\house.qro", PlanPrintMode::kFitPage},
      {"  \"\\plans\\my house.qro\"  ", "\\plans\\my house.qro", PlanPrintMode::kFitPage},
      {"\"\\plans\\my house.qro", "\\plans\\my house.qro", PlanPrintMode::kFitPage},
      {"", folder + "\\PRINT.TMP", PlanPrintMode::kFitPage},
      {"\x03", folder + "\\PRINT.TMP", PlanPrintMode::kToScale},
      // Another control character fits the page too.
      {"\\plans\\house.qro\x01", "\\plans\\house.qro", PlanPrintMode::kFitPage},
  };
  for (const auto& c : cases) {
    const PrintRequest r = ParsePrintRequest(c.tail, folder);
    EXPECT_EQ(r.file, c.file) << c.tail;
    EXPECT_EQ(r.mode, c.mode) << c.tail;
  }
}

class PagedeskTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    ProgramRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }
  int RunPagedesk(const std::string& tail, std::function<void(HWND)> observer) {
    SetStartupObserver(std::move(observer));
    return RunPrintManagerProgram(GetModuleHandle(nullptr), tail.c_str());
  }
  std::string PrintFile() const { return casarix::GetProgramFolder() + "\\PRINT.TMP"; }
  // Pagedesk started on a print file of these bytes in the mode ("\x02" fit, "\x03" to scale),
  // the start-up page answered and no box shown yet; `check` is given the pages it shows, then it
  // closes. False when it never showed its frame.
  bool ShowPrintFile(const std::string& bytes, const char* mode, std::function<void(const std::vector<PreviewPage>&)> check) {
    folder_.write("PRINT.TMP", bytes);
    AnswerStartUpPage();
    casarix::ClearMessageBoxLog();
    bool ran = false;
    RunPagedesk(PrintFile() + mode, [&](HWND frame) {
      ran = true;
      const std::vector<PreviewPage>* shown = PreviewPagesOf(PrintPreviewPane());
      if (shown) check(*shown);
      else ADD_FAILURE() << "no preview";
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    return ran;
  }
  // The print file as Casarix writes it for the test house, with the plan scale given.
  void WritePrintFile(int16_t scaleCode) {
    ScopedProgramProfile casarix(CasarixProfile());
    DesignRecord* kept = ActiveDesign;
    DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    ASSERT_TRUE(ReadDesignFile(House().c_str()));
    design->settings->zoomOptionValue = scaleCode;
    ASSERT_TRUE(WriteDesignFile(PrintFile().c_str()));
    FreeDesignRecord(design);
    ActiveDesign = kept;
  }
  // Script the print dialogs: the page the start-up asks for, US letter at 300 dpi.
  static void AnswerStartUpPage() {
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerPrintDialog();
  }
  // The print to a PDF file of US letter at 300 dpi (with a margin of that many points on every
  // side), and the same pages laid out for it.
  PlanPrintPages PrintToPdf(HWND frame, const std::string& pdf, int marginPoints = 0) {
    casarix::CommonDialogAnswer a;
    a.printer = casarix::NewPdfPrinterOutput(pdf, &a.printerCaps, marginPoints);
    a.copies = 1;
    casarix::AnswerCommonDialog(a);
    SendMessage(frame, WM_COMMAND, kPrintCmdPrint, 0);
    PlanPrintPages pages;
    HDC dc = casarix::CreateRecordingPrinterDC(std::make_shared<casarix::RecordingPrinter>(), a.printerCaps);
    EXPECT_TRUE(LayOutPlanPrint(dc, PrintManagerMode(), &pages));
    DeleteDC(dc);
    return pages;
  }
  std::string PdfInfo(const std::string& pdf) {
    const std::string info = folder_.disk("info.txt");
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()) != 0) return "";
    return ReadAll(info);
  }
  // The wall of the first floor along its top edge, away from its door, and a point inside the
  // room where nothing is drawn.
  static constexpr float kWallX = -300.0f, kWallZ = -458.0f, kRoomX = -300.0f, kRoomZ = -250.0f;

  // The preview's page of the print and a pixel on it, at the preview's 72 dpi of 300.
  static bool PreviewDarkNear(const PreviewPage& page, const PrintedPoint& at) {
    const int x = at.x * 72 / 300, y = at.y * 72 / 300;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
        const uint32_t c = page.pixels[size_t(py) * size_t(page.width) + size_t(px)];
        if (((c >> 16) & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && (c & 0xFF) < 100) return true;
      }
    return false;
  }
};

TEST_F(PagedeskTest, FitsThePlanOnOnePageShowsItAndPrintsItToAPdf) {
  std::filesystem::copy_file(casarix::ResolvePath(House()), folder_.disk("PRINT.TMP"));
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  AnswerStartUpPage();
  bool ran = false;
  const int code = RunPagedesk(PrintFile() + "\x02", [&](HWND frame) {
    ran = true;
    char title[128] = "";
    GetWindowText(frame, title, sizeof title);
    EXPECT_STREQ(title, "Tarvo Pagedesk - Print to Fit Page");
    const std::vector<PreviewPage>* shown = PreviewPagesOf(PrintPreviewPane());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->size(), 1u) << "the plan on one page";
    EXPECT_EQ((*shown)[0].width, 612);
    EXPECT_EQ((*shown)[0].height, 792);
    EXPECT_NE(PreviewCaptionOf(PrintPreviewPane()).find("one page"), std::string::npos);
    // The menus are the print manager's own; none lists the design window kept off screen.
    HMENU bar = GetMenu(frame);
    ASSERT_EQ(GetMenuItemCount(bar), 3);  // File, View and Help
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 0)), 4);

    // A cancelled print dialog prints nothing.
    const std::string pdf = folder_.disk("fit.pdf");
    casarix::CancelPrintDialog();
    SendMessage(frame, WM_COMMAND, kPrintCmdPrint, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    const PlanPrintPages pages = PrintToPdf(frame, pdf);
    const std::string info = PdfInfo(pdf);
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const PrintedPoint wall = Locate(pages, kWallX, kWallZ), room = Locate(pages, kRoomX, kRoomZ);
    ASSERT_EQ(wall.page, 0u);
    const GreyPage page = RenderPdfPage(pdf, 1, folder_.disk("fit"));
    ASSERT_EQ(page.width, 2550);
    EXPECT_TRUE(page.DarkNear(wall.x, wall.y, int(pages.factorX * 3))) << "the wall at its place";
    EXPECT_FALSE(page.DarkNear(room.x, room.y, 6)) << "nothing inside the room";
    // The preview shows the page the printer got.
    shown = PreviewPagesOf(PrintPreviewPane());
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_TRUE(PreviewDarkNear((*shown)[0], wall));
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::filesystem::exists(folder_.disk("PRINT.TMP"))) << "the print file is Casarix's";
  // Casarix's preferences are read, never written; no undo snapshot is kept.
  EXPECT_FALSE(std::filesystem::exists(folder_.disk("TarvoPREFS.INI")));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.disk("Data")));
}

TEST_F(PagedeskTest, PrintsToTheDesignsPlanScaleOverTheGridOfPages) {
  WritePrintFile(11);  // 1/2" = 1': the house needs two pages across and two down on letter
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  AnswerStartUpPage();
  bool ran = false;
  RunPagedesk(PrintFile() + "\x03", [&](HWND frame) {
    ran = true;
    EXPECT_EQ(PrintManagerMode(), PlanPrintMode::kToScale);
    const std::string pdf = folder_.disk("scale.pdf");
    const PlanPrintPages pages = PrintToPdf(frame, pdf);
    EXPECT_EQ(pages.columns, 2);
    EXPECT_EQ(pages.rows, 2);
    EXPECT_NEAR(pages.factorX, 300.0f / 72 * 1.5f, 1e-3f);
    const std::string info = PdfInfo(pdf);
    EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const PrintedPoint wall = Locate(pages, kWallX, kWallZ), room = Locate(pages, kRoomX, kRoomZ);
    ASSERT_LT(wall.page, 4u);
    ASSERT_LT(room.page, 4u);
    const GreyPage page = RenderPdfPage(pdf, int(wall.page) + 1, folder_.disk("scale"));
    EXPECT_TRUE(page.DarkNear(wall.x, wall.y, int(pages.factorX * 3))) << "the wall at its place on page " << wall.page;
    const GreyPage inside = RenderPdfPage(pdf, int(room.page) + 1, folder_.disk("inside"));
    EXPECT_FALSE(inside.DarkNear(room.x, room.y, 6));
    // The preview holds the same four pages in their grid, the wall on its page.
    const std::vector<PreviewPage>* shown = PreviewPagesOf(PrintPreviewPane());
    ASSERT_EQ(shown->size(), 4u);
    EXPECT_TRUE(PreviewDarkNear((*shown)[wall.page], wall));
    EXPECT_NE(PreviewCaptionOf(PrintPreviewPane()).find("1/2\" = 1': 2 across, 2 down, 4 pages"), std::string::npos)
        << PreviewCaptionOf(PrintPreviewPane());
    // Fit to Page from the View menu: one page again.
    SendMessage(frame, WM_COMMAND, kPrintCmdFitPage, 0);
    EXPECT_EQ(PreviewPagesOf(PrintPreviewPane())->size(), 1u);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(ran);
}

// Where a page holds ink: the box (right and bottom past it) of its pixels darker than a light
// grey; empty when it holds none.
RECT InkBox(int width, int height, const std::function<int(int, int)>& grey) {
  RECT box{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (grey(x, y) < 200) {
        box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box.right > 0 ? box : RECT{};
}

// The preview showed each page as its printable area alone, as if the printer printed to the
// paper's edge: the plan printed to scale ran to the edge of every page and seemed to go on over
// the grey gap into the next, where the printed sheets stop it at their margins. Each page is
// shown on its sheet of paper: the margins blank, the page's own tile inside them, the next
// page's tile going on where it ends, as the PDF of the same print has them.
TEST_F(PagedeskTest, APrintToScaleShowsEachPageOnItsSheetAsThePrintedPagesHaveIt) {
  WritePrintFile(11);  // 1/2" = 1': two pages across and two down
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  // The desktop's printer prints on letter inside half an inch of margin.
  casarix::SetCommonDialogsScripted(true);
  casarix::CommonDialogAnswer desktop;
  desktop.printer = casarix::NewPdfPrinterOutput(folder_.disk("unused.pdf"), &desktop.printerCaps, 36);
  casarix::AnswerCommonDialog(desktop);
  bool ran = false;
  RunPagedesk(PrintFile() + "\x03", [&](HWND frame) {
    ran = true;
    PostMessage(frame, WM_CLOSE, 0, 0);  // taken once the checks are done, failed or not
    const casarix::PrinterSheet sheet = PrintManagerSheet();
    EXPECT_EQ(std::vector<int>({sheet.paperWidth, sheet.paperHeight, sheet.left, sheet.top, sheet.width, sheet.height}),
              std::vector<int>({612, 792, 36, 36, 540, 720}));
    const std::string pdf = folder_.disk("sheets.pdf");
    const PlanPrintPages pages = PrintToPdf(frame, pdf, 36);
    ASSERT_EQ(pages.columns, 2);
    ASSERT_EQ(pages.rows, 2);
    const std::vector<PreviewPage>& shown = *PreviewPagesOf(PrintPreviewPane());
    ASSERT_EQ(shown.size(), 4u);
    const RECT printable{36, 36, 576, 756};
    std::vector<RECT> ink;
    for (size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const PreviewPage& page = shown[i];
      ASSERT_EQ(page.width, 612);
      ASSERT_EQ(page.height, 792);
      const RECT seen = InkBox(page.width, page.height, [&](int x, int y) {
        const uint32_t c = page.pixels[size_t(y) * size_t(page.width) + size_t(x)];
        return int(std::min({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}));
      });
      // The printed page at 300 dpi, its ink in points.
      const GreyPage paper = RenderPdfPage(pdf, int(i) + 1, folder_.disk("sheet"));
      ASSERT_EQ(paper.width, 2550);
      RECT printed = InkBox(paper.width, paper.height, [&](int x, int y) {
        return int(paper.pixels[size_t(y) * size_t(paper.width) + size_t(x)]);
      });
      printed = RECT{printed.left * 72 / 300, printed.top * 72 / 300, (printed.right * 72 + 299) / 300,
                     (printed.bottom * 72 + 299) / 300};
      ink.push_back(seen);
      ASSERT_GT(seen.right, 0) << "the house lies on every page";
      // Nothing in the margins, and the ink where the printed page has it.
      RECT within{};
      IntersectRect(&within, &seen, &printable);
      EXPECT_TRUE(EqualRect(&within, &seen)) << seen.left << ", " << seen.top << ", " << seen.right << ", " << seen.bottom;
      EXPECT_NEAR(seen.left, printed.left, 2);
      EXPECT_NEAR(seen.top, printed.top, 2);
      EXPECT_NEAR(seen.right, printed.right, 2);
      EXPECT_NEAR(seen.bottom, printed.bottom, 2);
    }
    // The house crosses from the first page to the second: its tile is cut at the first page's
    // printable edge and goes on at the second's.
    EXPECT_EQ(ink[0].right, printable.right);
    EXPECT_EQ(ink[1].left, printable.left);
    // As the user sees them: four sheets apart on the grey ground.
    casarix::testing::SizeWindowForClient(frame, PrintPreviewPane(), 720, 560);
    RedrawWindow(PrintPreviewPane(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> picture = casarix::CaptureWindowImage(PrintPreviewPane(), &w, &h);
    ASSERT_EQ(w, 720);
    ASSERT_EQ(h, 560);
    casarix::testing::ExpectWindowPicture(std::filesystem::path(PAGEDESK_TESTDATA) / "golden", "to_scale_sheets.png",
                                          picture, w, h);
  });
  EXPECT_TRUE(ran);
}

// A print to scale that fits one page said "1 across, 1 down, 1 pages"; it says the one page.
TEST_F(PagedeskTest, APrintToScaleOnOnePageSaysSo) {
  WritePrintFile(9);  // 1/4" = 1': the house fits a letter page
  AnswerStartUpPage();
  bool ran = false;
  RunPagedesk(PrintFile() + "\x03", [&](HWND frame) {
    ran = true;
    EXPECT_EQ(PreviewPagesOf(PrintPreviewPane())->size(), 1u);
    EXPECT_EQ(PreviewCaptionOf(PrintPreviewPane()), "Print to Scale 1/4\" = 1': the plan on one page of 8.5 x 11.0 in");
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(ran);
}

TEST_F(PagedeskTest, APrintToScaleOfTooManyPagesIsRefusedWithAMessageBeforeAnythingIsLaidOut) {
  // A lot of 2e7 x 2e7, which the reader accepts, asked the print to scale for 24,510 x 24,510
  // pages: laying them out ran out of memory. Past the most pages a print takes it is refused
  // with a message, and the preview holds no page.
  const struct {
    const char* fixture;
    bool refused;
    int columns, rows;
    std::string bytes;
  } cases[] = {
      // On US letter, 612 x 792 points.
      {"print_lot_2e7_square_pages", true, 24510, 18940, Finding("print_lot_2e7_square_pages")},
      {"print_lot_2e7_wide_pages", true, 24510, 5, Finding("print_lot_2e7_wide_pages")},
      {"print_lot_baseline", false, 7, 5, Finding("print_lot_baseline")},
  };
  for (const auto& c : cases) {
    const bool ran = ShowPrintFile(c.bytes, "\x03", [&](const std::vector<PreviewPage>& shown) {
      const std::string caption = PreviewCaptionOf(PrintPreviewPane());
      const auto log = casarix::MessageBoxLog();
      if (c.refused) {
        EXPECT_TRUE(shown.empty()) << c.fixture;
        const std::string needs = std::to_string(c.columns) + " pages across and " + std::to_string(c.rows) + " down";
        EXPECT_NE(caption.find(needs), std::string::npos) << caption;
        ASSERT_EQ(log.size(), 1u) << c.fixture;
        EXPECT_EQ(log[0].text, caption);
        EXPECT_EQ(log[0].caption, "Print to Scale");
      } else {
        EXPECT_EQ(shown.size(), size_t(c.columns * c.rows)) << caption;
        EXPECT_TRUE(log.empty()) << log[0].text;
      }
    });
    EXPECT_TRUE(ran) << c.fixture;
  }
}

// A door whose two points read as no number, a window whose first point does, and a dimension
// font 1,677,747,200 high: the door leaf's and window band's corners and the font height times the
// printer factor were turned into ints when the plan was printed (found by fuzzing the print).
// Each prints its page, the damaged opening left out, the font held to a height a font can have.
TEST_F(PagedeskTest, DesignsWithDamagedOpeningsOrFontHeightPrintTheirPage) {
  for (const char* name : {"print_door_leaf_nan_points", "print_window_band_nan_point",
                           "print_dimension_font_height_beyond_int"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ShowPrintFile(Finding(name), "\x02", [](const std::vector<PreviewPage>& shown) {
      EXPECT_EQ(shown.size(), 1u);
      // Nothing is said of the damage but, for the fuzzed file that holds them, that words among its
      // floors were passed over. (The fuzzed settings of the font's finding name a topography file,
      // "B\xC0", which is not there: that too is told, as for any design.)
      for (const casarix::MessageBoxRecord& box : casarix::MessageBoxLog())
        if (box.caption != "Topography File Not Found")
          EXPECT_NE(box.text.find("that are not records of a design, which were passed over"), std::string::npos)
              << box.text;
      EXPECT_LE(std::abs(ActiveSettings()->dimensionFont.height), 1 << 16);
    }));
  }
}

// Pagedesk forgot its page set-up between starts: landscape was back to portrait. The page of
// the set-up, on its paper, is kept in its own settings (Casarix's preferences stay unwritten) and
// the next start lays the pages out on it.
TEST_F(PagedeskTest, ThePageSetUpIsKeptForTheNextStart) {
  WritePrintFile(9);
  AnswerStartUpPage();
  bool ran = false;
  const auto sheetOf = [](const casarix::PrinterSheet& s) {
    return std::vector<int>({s.paperWidth, s.paperHeight, s.left, s.top, s.width, s.height});
  };
  // Letter on its side, a quarter of an inch of margin round it.
  const std::vector<int> landscapeSheet{792, 612, 18, 18, 756, 576};
  casarix::CommonDialogAnswer landscapeAnswer;
  landscapeAnswer.printer = std::make_shared<casarix::RecordingPrinter>();
  landscapeAnswer.printerCaps.paperWidth = 3300;
  landscapeAnswer.printerCaps.paperHeight = 2550;
  landscapeAnswer.printerCaps.offsetX = landscapeAnswer.printerCaps.offsetY = 75;
  landscapeAnswer.printerCaps.width = 3150;
  landscapeAnswer.printerCaps.height = 2400;
  RunPagedesk(PrintFile() + "\x02", [&](HWND frame) {
    ran = true;
    casarix::AnswerCommonDialog(landscapeAnswer);
    SendMessage(frame, WM_COMMAND, kPrintCmdPageSetup, 0);
    EXPECT_EQ(PrintManagerPage().cx, 756);
    EXPECT_EQ(sheetOf(PrintManagerSheet()), landscapeSheet);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  ASSERT_TRUE(ran);
  EXPECT_FALSE(std::filesystem::exists(folder_.disk("TarvoPREFS.INI")));
  // The next start: the desktop's default page (letter, upright) is not what the pages take.
  AnswerStartUpPage();
  ran = false;
  RunPagedesk(PrintFile() + "\x02", [&](HWND frame) {
    ran = true;
    EXPECT_EQ(PrintManagerPage().cx, 756);
    EXPECT_EQ(PrintManagerPage().cy, 576);
    EXPECT_EQ(sheetOf(PrintManagerSheet()), landscapeSheet);
    const std::vector<PreviewPage>* shown = PreviewPagesOf(PrintPreviewPane());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ((*shown)[0].width, 792) << "the page on its sheet";
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(ran);
  // A set-up kept before the paper was (the page alone) takes the paper of the printer when it
  // gives the same page, else it is the page on a paper of its own size.
  const struct {
    bool samePage;
    std::vector<int> sheet;
  } older[] = {{true, landscapeSheet}, {false, {756, 576, 0, 0, 756, 576}}};
  for (const auto& c : older) {
    const std::string settings = casarix::GetProgramFolder() + "\\PagedeskPREFS.INI";
    for (const char* key : {"PaperWidth", "PaperHeight", "Left", "Top"})
      WritePrivateProfileString("PageSetup", key, nullptr, settings.c_str());
    casarix::ClearCommonDialogScript();  // the answer the last start did not need
    if (c.samePage) {
      casarix::SetCommonDialogsScripted(true);
      casarix::AnswerCommonDialog(landscapeAnswer);
    } else {
      AnswerStartUpPage();
    }
    ran = false;
    RunPagedesk(PrintFile() + "\x02", [&](HWND frame) {
      ran = true;
      EXPECT_EQ(sheetOf(PrintManagerSheet()), c.sheet) << c.samePage;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(ran);
  }
}

// One Ctrl+P in Casarix with a Pagedesk open started a second Pagedesk. A second start on
// Casarix's print file hands the file and its mode to the running one, which shows the new pages,
// and ends at once.
TEST_F(PagedeskTest, ASecondStartOnThePrintFileShowsItInTheRunningPagedesk) {
  WritePrintFile(11);  // two pages across and two down to scale
  AnswerStartUpPage();
  int started = 0;
  RunPagedesk(PrintFile() + "\x02", [&](HWND frame) {
    if (++started > 1) {
      ADD_FAILURE() << "a second Pagedesk started";
      PostMessage(frame, WM_CLOSE, 0, 0);
      return;
    }
    ASSERT_EQ(PreviewPagesOf(PrintPreviewPane())->size(), 1u);
    EXPECT_EQ(RunPrintManagerProgram(GetModuleHandle(nullptr), (PrintFile() + "\x03").c_str()), 0);
    MSG m;
    for (int n = 0; n < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    EXPECT_EQ(PrintManagerMode(), PlanPrintMode::kToScale);
    EXPECT_EQ(PreviewPagesOf(PrintPreviewPane())->size(), 4u);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(started, 1);
}

// F1 did nothing in Pagedesk. It opens Pagedesk's page of the suite's help, from the key and from
// the Help menu.
TEST_F(PagedeskTest, F1OpensPagedesksPageOfTheHelp) {
  folder_.write("Casarix.chm", casarix::testing::HelpFileWithPage("pagedesk.html", "Pagedesk, the print manager"));
  std::filesystem::copy_file(casarix::ResolvePath(House()), folder_.disk("PRINT.TMP"));
  AnswerStartUpPage();
  bool ran = false;
  RunPagedesk(PrintFile() + "\x02", [&](HWND frame) {
    ran = true;
    SetForegroundWindow(frame);
    SetFocus(frame);
    casarix::InjectKey(VK_F1);
    MSG m;
    for (int n = 0; n < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
      if (TranslateAccelerator(frame, MainAccelerators, &m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), "pagedesk.html");
    HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
    SendMessage(frame, WM_COMMAND, kPrintCmdHelp, 0);  // the menu item
    EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), "pagedesk.html");
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(ran);
}

TEST_F(PagedeskTest, AMissingOrDamagedPrintFileIsToldAndEndsTheProgram) {
  const std::string house = ReadAll(casarix::ResolvePath(House()));
  const struct {
    bool present;
    const char* caption;
  } cases[] = {{false, "Tarvo Pagedesk"}, {true, "File Error - Unrecognized Format"}};
  for (const auto& c : cases) {
    std::filesystem::remove(folder_.disk("PRINT.TMP"));
    if (c.present) folder_.write("PRINT.TMP", house.substr(0, 3000));
    casarix::ClearMessageBoxLog();
    const int code = RunPagedesk(PrintFile() + "\x02", [](HWND) {});
    EXPECT_EQ(code, 1) << c.caption;
    const auto log = casarix::MessageBoxLog();
    ASSERT_FALSE(log.empty()) << c.caption;
    EXPECT_EQ(log[0].caption, c.caption);
    EXPECT_EQ(c.present, std::filesystem::exists(folder_.disk("PRINT.TMP"))) << "the file is left as it was";
  }
}

}  // namespace
