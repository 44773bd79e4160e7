// Printing the plan in the running program: the set-up's page size, the fit factor and the scale
// tiling as the tables give them, the pages a recording printer gets (a line of known length
// measured on them), copies, a cancelled dialog and a refused document; and a print to a PDF
// file read back by poppler's pdfinfo and pdftoppm.
#include "shell/printing.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/command_ids.h"
#include "files/plan_output.h"
#include "files/text_font.h"
#include "files/undo_push.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/pdf_printer.h"
#include "services/program_services.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/testing/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using casarix::RecordingPrinter;

class PrintingTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    ProgramRunTest::TearDown();
  }
  // A black line of `length` plan points along x from the origin.
  static ObjectRecord* Line(float length) {
    const RGB16 black{0, 0, 0};
    ObjectRecord* o = CreateObject(ObjectKind::Detail, 0, 1, &black, &black, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    o->subtype = 4;
    o->rows = 1;
    AppendOutlinePoint(CreatePointAt(0, 0, 0), o);
    AppendOutlinePoint(CreatePointAt(length, 0, 0), o);
    o->planCategories = static_cast<int32_t>(ActiveSettings()->currentPlan);
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    RecomputeObjectExtents(o);
    return o;
  }
  static std::shared_ptr<RecordingPrinter> Answer(WORD copies, int width, int height) {
    auto printer = std::make_shared<RecordingPrinter>();
    casarix::CommonDialogAnswer a;
    a.printer = printer;
    a.copies = copies;
    a.printerCaps.width = width;
    a.printerCaps.height = height;
    casarix::AnswerCommonDialog(a);
    return printer;
  }
  // The widest run of dark pixels on one row of the page.
  static int LongestDarkRun(const RecordingPrinter::Page& page) {
    int best = 0;
    for (int y = 0; y < page.height; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < page.width; ++x) {
        const COLORREF c = page.at(x, y);
        if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) {
          if (first < 0) first = x;
          last = x;
        }
      }
      if (first >= 0) best = std::max(best, last - first + 1);
    }
    return best;
  }
};

TEST_F(PrintingTest, SetUpRecordsThePageInPoints) {
  InProgram([](HWND frame) {
    casarix::SetCommonDialogsScripted(true);
    Answer(1, 2400, 3150);
    EXPECT_EQ(ShowPrintSetupDialog(TheProgram().instance, frame), 0);
    EXPECT_EQ(PlanPrintState.pageWidth, 576);
    EXPECT_EQ(PlanPrintState.pageHeight, 756);
    // On the letter paper of the answer, at its top left corner.
    EXPECT_EQ(PlanPrintState.paperWidth, 612);
    EXPECT_EQ(PlanPrintState.paperHeight, 792);
    EXPECT_EQ(PlanPrintState.pageLeft, 0);
    EXPECT_EQ(PlanPrintState.pageTop, 0);
    casarix::CancelPrintDialog();
    EXPECT_EQ(ShowPrintSetupDialog(TheProgram().instance, frame), 1);
    EXPECT_EQ(PlanPrintState.pageWidth, 576) << "a cancelled set-up keeps the page";
  });
}

// The tables: the fit factor with the 72-point margin, the tiling at each scale code by readout
// system, the lot rectangle for extents that were never grown.
TEST_F(PrintingTest, FitFactorAndScaleTiling) {
  InProgram([](HWND) {
    const float extents[4] = {0, 0, 500, 1000};  // top, left, bottom, right
    EXPECT_NEAR(ComputeFitPageScale(extents, RECT{0, 0, 2400, 3150}), 2400.0f / 1144.0f, 1e-4f);
    PlanPrintState.resolutionX = PlanPrintState.resolutionY = 300;
    const float tall[4] = {0, 0, 2000, 1000};
    const struct {
      int16_t code, readout;
      int columns, rows;
      float factor;
    } rows[] = {
        {9, kReadoutEnglish, 2, 3, 300.0f / 72 * 0.75f},
        {8, kReadoutEnglish, 1, 2, 300.0f / 72 * 0.375f},
        {11, kReadoutMetric, 8, 11, 300.0f / 72 * 3.6f},
        {3, kReadoutEnglish, 2, 3, 300.0f / 72},
    };
    for (const auto& r : rows) {
      ActiveSettings()->zoomOptionValue = r.code;
      ActiveSettings()->readoutSystem = r.readout;
      int columns = 0, rowsOut = 0;
      float fx = 0, fy = 0;
      ComputeScaleTiling(tall, RECT{0, 0, 576, 756}, &columns, &rowsOut, &fx, &fy);
      EXPECT_EQ(columns, r.columns) << r.code;
      EXPECT_EQ(rowsOut, r.rows) << r.code;
      EXPECT_NEAR(fx, r.factor, 1e-4f);
      EXPECT_NEAR(fy, r.factor, 1e-4f);
    }
    // Never grown: the lot rectangle.
    const float unset[4] = {32000, 32000, -32000, -32000};
    const DesignSettings* s = ActiveSettings();
    const float lotW = s->planRight - s->planLeft + 144, lotH = s->planBottom - s->planTop + 144;
    EXPECT_NEAR(ComputeFitPageScale(unset, RECT{0, 0, 2400, 3150}), std::min(2400 / lotW, 3150 / lotH), 1e-4f);
  });
}

// To fit: one page a copy, the copies alike, the line as long as the factor makes it; to scale:
// every tile printed, the line at the scale's factor.
TEST_F(PrintingTest, PagesOfBothPrints) {
  InProgram([](HWND frame) {
    Line(288);
    casarix::SetCommonDialogsScripted(true);
    auto fit = Answer(2, 2550, 3300);
    ASSERT_EQ(PrintPlanToFitPage(TheProgram().instance, frame), 0);
    ASSERT_EQ(fit->pages.size(), 2u);
    EXPECT_EQ(fit->pages[0].pixels, fit->pages[1].pixels) << "two copies, the same page";
    const float factor = std::min(2550.0f / (288 + 144), 3300.0f / (1 + 144));
    EXPECT_NEAR(LongestDarkRun(fit->pages[0]), 288 * factor, 6.0f);
    EXPECT_EQ(PlanPrintState.printing, 0);
    EXPECT_EQ(PlanPrintState.printDC, nullptr);

    ActiveSettings()->zoomOptionValue = 9;
    auto scaled = Answer(1, 2550, 3300);
    ShowPrintSetupDialog(TheProgram().instance, frame);  // the page in points, from the same printer
    scaled = Answer(1, 2550, 3300);
    ASSERT_EQ(PrintPlanToScale(TheProgram().instance, frame), 0);
    ASSERT_EQ(scaled->pages.size(), 1u) << "a short line fits one tile at 3/4";
    EXPECT_NEAR(LongestDarkRun(scaled->pages[0]), 288 * 300.0f / 72 * 0.75f, 6.0f);

    // A cancelled dialog prints nothing; a refused document prints nothing and clears the state.
    casarix::CancelPrintDialog();
    EXPECT_EQ(PrintPlanToFitPage(TheProgram().instance, frame), 1);
    auto refusing = Answer(1, 2550, 3300);
    refusing->refuseDoc = true;
    EXPECT_EQ(PrintPlanToScale(TheProgram().instance, frame), 0);
    EXPECT_TRUE(refusing->pages.empty());
    EXPECT_EQ(PlanPrintState.printing, 0);
  });
}

// Print to scale once printed at the plan's own scale whatever the design's plan scale said: the
// scale code a new design carries (1/4" = 1') must make a 288-point line three quarters as long.
TEST_F(PrintingTest, PrintToScaleFollowsTheDesignsPlanScale) {
  InProgram([](HWND frame) {
    Line(288);
    ActiveSettings()->autoDimensioning = 0;
    ASSERT_EQ(ActiveSettings()->zoomOptionValue, 9) << "a new design's plan scale";
    ASSERT_NE(ActiveSettings()->readoutSystem, kReadoutMetric);
    casarix::SetCommonDialogsScripted(true);
    auto printer = Answer(1, 2550, 3300);
    ASSERT_EQ(PrintPlanToScale(TheProgram().instance, frame), 0);
    ASSERT_FALSE(printer->pages.empty());
    EXPECT_NEAR(LongestDarkRun(printer->pages[0]), 288 * 300.0f / 72 * 0.75f, 8.0f);
  });
}

// A print to a PDF file: poppler reads its pages, letter-sized, and finds the line at its length.
TEST_F(PrintingTest, APdfPrintReadsBack) {
  if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils is not installed";
  InProgram([this](HWND frame) {
    Line(288);
    const std::string pdf = folder_.disk("plan.pdf");
    casarix::CommonDialogAnswer a;
    a.printer = casarix::NewPdfPrinterOutput(pdf, &a.printerCaps);
    a.copies = 1;
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerCommonDialog(a);
    ActiveSettings()->zoomOptionValue = 10;
    PlanPrintState.pageWidth = 612, PlanPrintState.pageHeight = 792;
    ASSERT_EQ(PrintPlanToScale(TheProgram().instance, frame), 0);
    const std::string info = folder_.disk("info.txt");
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    std::ifstream in(info);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Pages:           1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("612 x 792 pts"), std::string::npos) << text;
    const std::string image = folder_.disk("page");
    ASSERT_EQ(std::system(("pdftoppm -r 300 -gray -singlefile '" + pdf + "' '" + image + "'").c_str()), 0);
    // The grey map: "P5", width, height, 255, then the rows.
    std::ifstream pgm(image + ".pgm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    pgm >> magic >> w >> h >> maxValue;
    pgm.get();
    ASSERT_EQ(magic, "P5");
    std::vector<unsigned char> rows(size_t(w) * size_t(h));
    pgm.read(reinterpret_cast<char*>(rows.data()), std::streamsize(rows.size()));
    int best = 0;
    for (int y = 0; y < h; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < w; ++x)
        if (rows[size_t(y) * size_t(w) + size_t(x)] < 128) {
          if (first < 0) first = x;
          last = x;
        }
      if (first >= 0) best = std::max(best, last - first + 1);
    }
    EXPECT_NEAR(best, 288 * 300.0f / 72, 8.0f) << "the line at the plan's own scale";
  });
}

// Printing floor 1 of a two-floor house put floor 2 on the paper in full black: its walls, its
// furniture and its dimension texts overprinted floor 1's. The other floor prints in the muted
// colour the plan shows it in, under the working floor, and floor 1's words are on the page.
TEST_F(PrintingTest, TheOtherFloorPrintsInItsMutedColourUnderTheWorkingFloor) {
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "poppler-utils is not installed";
  // Found from the test's source before the program moves the working folder.
  const std::string house =
      std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / "testing" / "two_floor_house.qro")
          .string();
  InProgram([&](HWND frame) {
    SendMessage(frame, WM_COMMAND, kCmdFileOpenPath, (LPARAM)house.c_str());
    casarix::testing::Pump();
    ASSERT_EQ(ActiveDesign->workingFloor, FloorAtPosition(0));
    ASSERT_NE(FloorAtPosition(1)->firstObject, nullptr);
    const RGB16 muted = ActiveSettings()->InactiveColor;
    struct Page {
      long black = 0, mutedColour = 0;
      std::string words;
    };
    // The plan printed to scale (its pixels counted over every page), and printed to fit one page
    // of a PDF, whose words are read back.
    const auto print = [&](const std::string& name) {
      Page page;
      ActiveSettings()->zoomOptionValue = 8;
      PlanPrintState.pageWidth = 612, PlanPrintState.pageHeight = 792;
      casarix::SetCommonDialogsScripted(true);
      auto printer = Answer(1, 2550, 3300);
      EXPECT_EQ(PrintPlanToScale(TheProgram().instance, frame), 0);
      EXPECT_FALSE(printer->pages.empty());
      for (const RecordingPrinter::Page& p : printer->pages)
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x) {
            const COLORREF c = p.at(x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (r < 80 && g < 80 && b < 80) ++page.black;
            if (std::abs(r - muted.red / 257) < 12 && std::abs(g - muted.green / 257) < 12 &&
                std::abs(b - muted.blue / 257) < 12)
              ++page.mutedColour;
          }
      const std::string pdf = folder_.disk(name + ".pdf");
      casarix::CommonDialogAnswer a;
      a.printer = casarix::NewPdfPrinterOutput(pdf, &a.printerCaps);
      a.copies = 1;
      casarix::AnswerCommonDialog(a);
      EXPECT_EQ(PrintPlanToFitPage(TheProgram().instance, frame), 0);
      const std::string text = folder_.disk(name + ".txt");
      EXPECT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
      std::ifstream in(text);
      page.words.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return page;
    };
    FloorAtPosition(1)->shown = 0;
    const Page alone = print("floor1");
    FloorAtPosition(1)->shown = 1;
    const Page both = print("both");
    ASSERT_GT(alone.black, 1000);
    EXPECT_LT(alone.mutedColour, 50) << "floor 1 alone has nothing in the other floor's colour";
    EXPECT_GT(both.mutedColour, 1000) << "floor 2 is on the page in its muted colour";
    EXPECT_NEAR(double(both.black), double(alone.black), 0.05 * double(alone.black))
        << "floor 2 adds nothing black to the pages";
    // Floor 1's words are all on the page (floor 2's are there too, in its colour).
    std::istringstream words(alone.words);
    int count = 0;
    for (std::string word; words >> word; ++count) EXPECT_NE(both.words.find(word), std::string::npos) << word;
    EXPECT_GT(count, 3);
  });
}

// Design > Text Font...: OK stores the chosen font as the default text font; Cancel keeps it.
TEST_F(PrintingTest, TheTextFontCommandSetsTheDefaultTextFont) {
  InProgram([](HWND frame) {
    casarix::SetCommonDialogsScripted(true);
    LOGFONT chosen{};
    chosen.lfHeight = -21;
    std::strcpy(chosen.lfFaceName, "DejaVu Sans");
    casarix::AnswerFontDialog(chosen, RGB(10, 20, 30));
    SendMessage(frame, WM_COMMAND, kCmdDesignTextFont, 0);
    EXPECT_EQ(DefaultTextFont.height, -21);
    EXPECT_STREQ(DefaultTextFont.faceName, "DejaVu Sans");
    casarix::CancelCommonDialog();
    SendMessage(frame, WM_COMMAND, kCmdDesignTextFont, 0);
    EXPECT_EQ(DefaultTextFont.height, -21);
  });
}

// Each scale code by readout system: the line on the first tile is as long as the factor makes it.
TEST_F(PrintingTest, EachScaleCodePrintsTheLineAtItsScale) {
  InProgram([](HWND frame) {
    Line(96);
    // The line alone: its length label is placed for the screen and may lie over it on paper.
    ActiveSettings()->autoDimensioning = 0;
    casarix::SetCommonDialogsScripted(true);
    const struct {
      int16_t code, readout;
      float s;
    } rows[] = {{8, kReadoutEnglish, 0.375f}, {9, kReadoutEnglish, 0.75f}, {10, kReadoutEnglish, 1.0f},
                {11, kReadoutEnglish, 1.5f},  {8, kReadoutMetric, 0.36f},  {9, kReadoutMetric, 0.72f},
                {10, kReadoutMetric, 1.8f},   {11, kReadoutMetric, 3.6f}};
    for (const auto& r : rows) {
      SCOPED_TRACE(r.code * 10 + r.readout);
      ActiveSettings()->zoomOptionValue = r.code;
      ActiveSettings()->readoutSystem = r.readout;
      PlanPrintState.pageWidth = 612, PlanPrintState.pageHeight = 792;
      auto printer = Answer(1, 2550, 3300);
      ASSERT_EQ(PrintPlanToScale(TheProgram().instance, frame), 0);
      ASSERT_FALSE(printer->pages.empty());
      // The pen is the line's width at the same scale: its ends reach half of it further.
      const float factor = 300.0f / 72 * r.s;
      EXPECT_NEAR(LongestDarkRun(printer->pages[0]), 96 * factor, 4.0f + factor);
    }
  });
}

}  // namespace
