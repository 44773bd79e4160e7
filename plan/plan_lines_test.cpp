/*
 * Checks the line primitives and the crosshair by the pixels and DXF entities they leave. Plain
 * strokes go to a throwaway memory DC, while export and crosshair tests compare captured images of
 * the fixture's canvas. Both fixtures set zoom 1 and reset the transform before drawing, so that
 * expected positions can be worked out by hand.
 */
#include "files/design_stream.h"
#include "plan/plan_fills.h"
#include "plan/plan_lines.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace plan_testing;

namespace {

// A white memory DC of the given size, logical = device.
struct MemoryDC {
  // The bitmap is made compatible with the screen because a new memory DC is monochrome, and a
  // bitmap made from it would be too.
  MemoryDC(int w, int h) : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(GdiGetScreenDC(), w, h)) {
    old = SelectObject(dc, bitmap);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~MemoryDC() {
    // The bitmap must be deselected before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Outside the bitmap GetPixel returns CLR_INVALID, which masks to white, so such a point counts
  // as not inked.
  bool Inked(int x, int y) const { return (GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF; }
  bool AnyInked(int w, int h) const {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Inked(x, y)) return true;
    return false;
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// At zoom 1 with the transform reset, plan point (x, z) lands on pixel (x, z) of a memory DC.
class PlanLinesTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    ResetPlanTransform();
  }
};

TEST_F(PlanLinesTest, ProjectedLinesBeyondTheLimitAreDroppedWhole) {
  struct Case {
    float x1, z1;
    bool drawn;
  };
  // Each segment ends at (5, 10); its other end decides.
  const Case cases[] = {{30000.0f, 10, false}, {29999.9f, 10, true}, {40000.0f, 10, false}, {-30000.0f, 10, false},
                        {-29999.0f, 10, true},  {20, 30000.0f, false}, {20, 29999.0f, true}};
  // Each case gets a fresh DC, so ink from an earlier line can't count. 29999.9 is drawn although
  // it rounds to device 30000, because the limit is tested on the float.
  for (const Case& c : cases) {
    MemoryDC m(60, 40);
    DrawProjectedLine(m.dc, c.x1, 0, c.z1, 5, 0, 10, false);
    EXPECT_EQ(m.AnyInked(60, 40), c.drawn) << c.x1 << ", " << c.z1;
  }
  EXPECT_FALSE(IsInsidePlanClip(0, 0, 0, 30000.0f));
  // Floats near 30000 lie about 0.002 apart, so 29999.99 is still distinct from the limit.
  EXPECT_TRUE(IsInsidePlanClip(-29999.99f, 0, 0, 29999.99f));
}

TEST_F(PlanLinesTest, EndsRoundByAddingAHalfAndTruncating) {
  // -2.7 + 0.5 = -2.2 truncates to -2, where rounding to nearest would give -3.
  EXPECT_EQ(RoundToDevice(-2.7f), -2);
  EXPECT_EQ(RoundToDevice(2.5f), 3);
  EXPECT_EQ(RoundToDevice(-0.4f), 0);
  MemoryDC m(60, 40);
  // 10.4 becomes 10, 30.5 becomes 31 and 20.6 becomes 21, so the ink runs from 10 to 30 in row 21.
  DrawProjectedLine(m.dc, 10.4f, 0, 20.6f, 30.5f, 0, 20.6f, false);
  EXPECT_FALSE(m.Inked(9, 21));
  EXPECT_TRUE(m.Inked(10, 21));
  EXPECT_TRUE(m.Inked(30, 21));
  EXPECT_FALSE(m.Inked(31, 21));  // LineTo leaves out its end (31)
}

TEST_F(PlanLinesTest, PrintingScalesByThePrinterFactors) {
  MemoryDC printer(500, 120), canvas(500, 120);
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = printer.dc;
  PlanPrintState.factorX = PlanPrintState.factorY = 4.1667f;
  // With factor 4.1667, x 10 gives 41.67 and rounds to 42, x 100 gives 416.67 and rounds to 417,
  // which is left out, and z 20 gives row 83. The canvas DC passed in must stay blank.
  DrawProjectedLine(canvas.dc, 10, 0, 20, 100, 0, 20, true);
  EXPECT_FALSE(canvas.Inked(100, 20));
  EXPECT_FALSE(printer.Inked(41, 83));
  EXPECT_TRUE(printer.Inked(42, 83));
  EXPECT_TRUE(printer.Inked(416, 83));
  EXPECT_FALSE(printer.Inked(417, 83));
}

// Reads the LINE entities of a DXF text: each as its six numbers (10, 20, 30, 11, 21, 31).
std::vector<std::vector<float>> DxfLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    // The file is read in binary, so carriage returns are still there and would spoil the
    // comparisons.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  std::vector<std::vector<float>> out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != "0" || lines[i + 1] != "LINE") continue;
    std::vector<float> v;
    // DXF alternates a group code line with a value line, hence the step of 2. Values are kept in
    // file order, not sorted by code, and reading stops after six so that it doesn't run into the
    // next entity.
    for (size_t k = i + 2; k + 1 < lines.size() && v.size() < 6; k += 2)
      if (lines[k].size() == 2 && (lines[k][0] == '1' || lines[k][0] == '2' || lines[k][0] == '3') &&
          (lines[k][1] == '0' || lines[k][1] == '1'))
        v.push_back(std::stof(lines[k + 1]));
    out.push_back(v);
  }
  return out;
}

TEST_F(PlanLinesTest, DxfExportWritesEachStrokeAsALineEntity) {
  // The process id keeps test processes running at the same time from sharing a file.
  const std::string path = ::testing::TempDir() + "plan_square_" + std::to_string(getpid()) + ".dxf";
  ResetStreamState();
  HFILE file = _lcreat(path.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  PlanDxfExportState.export2D = 1;
  PlanDxfExportState.formatCode = kExportFormatDxf;
  PlanDxfExportState.file = file;
  HDC dc = GetDC(canvas_);
  const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_);
  // A square drawn edge by edge, then the same square as a filled outline (closing edge included).
  const float square[5][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
  for (int i = 0; i < 4; ++i) DrawProjectedLine(dc, square[i][0], 0, square[i][1], square[i + 1][0], 0, square[i + 1][1], false);
  ObjectRecord* outline = MakeOutline(ObjectKind::ClosedPolygon, {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true, nullptr);
  PlanDxfExportState.export2D = 0;
  PlanDxfExportState.export3D = 0;
  // Taken after the four edges but before the fill, so the comparison with the first image covers
  // the edges only.
  const std::vector<uint32_t> drawnNothing = casarix::CaptureWindowImage(canvas_);
  PlanDxfExportState.export2D = 1;
  const RGB16 black = {0, 0, 0};
  FillObjectPolygon(dc, outline, PS_NULL, 0, &black, &black, -1);
  ReleaseDC(canvas_, dc);
  FreeObject(outline);
  // Closed before the file is opened again for reading.
  _lclose(file);
  EXPECT_EQ(before, drawnNothing);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  const auto lines = DxfLines(text.str());
  // Four edges drawn singly plus four from the filled outline, whose closing edge is included.
  ASSERT_EQ(lines.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const int k = i % 4;
    // Plan z grows down the screen and DXF y grows up, hence the minus: the edge from (40, 0) to
    // (40, 40) is written as 40, 0, 0 to 40, -40, 0. A -0 compares equal to 0.
    const std::vector<float> want = {square[k][0], -square[k][1], 0, square[k + 1][0], -square[k + 1][1], 0};
    EXPECT_EQ(lines[i], want) << "line " << i;
  }
}

class CrossHairTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    settings()->crossHairsShown = 1;
    ResetPlanTransform();
    // The painted canvas without a crosshair, which later captures are compared with.
    image_ = Paint(&w_, &h_);
  }
  std::vector<uint32_t> image_;
  int w_ = 0, h_ = 0;
};

TEST_F(CrossHairTest, DrawnTwiceInXorTheCanvasIsAsBefore) {
  HDC dc = GetDC(canvas_);
  // The mode is set on this DC, yet DrawCrossHairs calls GetDC itself; the test relies on both
  // getting the same DC state. Inverting the same pixels a second time restores them.
  const int old = SetROP2(dc, R2_NOTXORPEN);
  DrawCrossHairs(10, 0, -5);
  const std::vector<uint32_t> once = casarix::CaptureWindowImage(canvas_);
  DrawCrossHairs(10, 0, -5);
  SetROP2(dc, old);
  ReleaseDC(canvas_, dc);
  EXPECT_NE(once, image_);
  EXPECT_EQ(casarix::CaptureWindowImage(canvas_), image_);
}

TEST_F(CrossHairTest, LongLinesLeaveAGapAroundTheCentre) {
  HDC dc = GetDC(canvas_);
  // Copy mode shows the pens' own colours, which an inverting mode would mix with the background.
  const int old = SetROP2(dc, R2_COPYPEN);
  DrawCrossHairs(0, 0, 0);
  SetROP2(dc, old);
  ReleaseDC(canvas_, dc);
  const POINT c = Centre();
  const uint32_t red = Rgb(255, 0, 0), black = 0;
  // Red ends 27 pixels from the centre and black begins at 23, so 24 to 26 keep the background on
  // either side.
  EXPECT_EQ(Pixel(c.x - 27, c.y), red);
  EXPECT_EQ(Pixel(c.x - 26, c.y), Rgb(248, 248, 255));
  EXPECT_EQ(Pixel(c.x - 24, c.y), Rgb(248, 248, 255));
  EXPECT_EQ(Pixel(c.x - 23, c.y), black);
  EXPECT_EQ(Pixel(c.x + 23, c.y), black);
  EXPECT_EQ(Pixel(c.x + 26, c.y), Rgb(248, 248, 255));
  EXPECT_EQ(Pixel(c.x + 27, c.y), red);
  EXPECT_EQ(Pixel(c.x, c.y - 27), red);
  EXPECT_EQ(Pixel(c.x, c.y + 27), red);
  EXPECT_EQ(Pixel(c.x - 3, c.y - 3), black);  // a corner bracket
  EXPECT_EQ(Pixel(0, c.y), red);
}

TEST_F(CrossHairTest, MouseMovesKeepExactlyOneCrossHairAndEraseRemovesIt) {
  SendMessage(canvas_, WM_MOUSEMOVE, 0, MAKELPARAM(50, 40));
  const std::vector<uint32_t> first = casarix::CaptureWindowImage(canvas_);
  EXPECT_NE(first, image_);
  // A repeated move to the same point must leave one crosshair showing; a lone inverting draw
  // would wipe it out.
  SendMessage(canvas_, WM_MOUSEMOVE, 0, MAKELPARAM(50, 40));
  EXPECT_EQ(casarix::CaptureWindowImage(canvas_), first);
  // If the crosshair at the old point were not removed on this move, it would survive the erase
  // and the image would differ.
  SendMessage(canvas_, WM_MOUSEMOVE, 0, MAKELPARAM(90, 70));
  EraseCrossHairs();
  EXPECT_EQ(casarix::CaptureWindowImage(canvas_), image_);
  EXPECT_EQ(CrossHairPoint[0], kNoCrossHair);
  // Losing the focus with no crosshair showing must not invert one onto the canvas.
  SendMessage(canvas_, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(casarix::CaptureWindowImage(canvas_), image_);
}

TEST_F(CrossHairTest, WithTheCrossHairOffMovesDrawNothing) {
  // Switched off after SetUp has painted, so the move itself has to respect the setting and leave
  // the stored point empty.
  settings()->crossHairsShown = 0;
  SendMessage(canvas_, WM_MOUSEMOVE, 0, MAKELPARAM(50, 40));
  EXPECT_EQ(casarix::CaptureWindowImage(canvas_), image_);
  EXPECT_EQ(CrossHairPoint[0], kNoCrossHair);
}

}  // namespace
