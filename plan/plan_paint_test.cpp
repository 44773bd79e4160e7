#include "core/text/units.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_paint.h"
#include "plan/plan_settings.h"
#include "plan/plan_view.h"
#include "core/records/layer.h"
#include "core/geometry/plan_zoom.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace plan_testing;

namespace {

constexpr uint32_t kBackground = 0xF8F8FF;
constexpr uint32_t kRoomFill = 0xF2F2FF;
constexpr uint32_t kWall = 0x004088;   // the Floor plan colour
constexpr uint32_t kGhost = 0xD0E8FF;  // the other-floor colour

// A room of four walls on the working floor, a wall and a square on the floor above (shown,
// ghosted).
class FixtureDesignTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    floor(1)->shown = 1;
    MakeWall(floor(0), {{-100, -80}, {100, -80}, {100, 80}, {-100, 80}}, true, 8);
    MakeWall(floor(1), {{-150, 0}, {150, 0}}, false, 6, 0);
    MakeOutline(ObjectKind::ClosedPolygon, {{120, -70}, {170, -70}, {170, -30}, {120, -30}}, true, floor(1));
  }
  // The client pixel of a plan point (logical 0, 0 is the client centre after the reset).
  uint32_t PlanPixel(float x, float z) const {
    const POINT c = Centre();
    return Pixel(c.x + RoundToDevice(ScaleToScreen(x)), c.y + RoundToDevice(ScaleToScreen(z)));
  }
  void ExpectGolden(const char* name) {
    int w = 0, h = 0;
    const std::vector<uint32_t> image = Paint(&w, &h);
    ExpectGoldenImage(name, image, w, h);
  }
};

TEST_F(FixtureDesignTest, MatchesTheGoldenImageAtFullZoom) {
  settings()->planZoom = 1.0f;
  ResetPlanView();
  ExpectGolden("fixture_zoom_1.png");
  // The picture follows the geometry.
  EXPECT_EQ(PlanPixel(50, 40), kRoomFill);
  EXPECT_EQ(PlanPixel(-100, 40), kWall);
  EXPECT_EQ(PlanPixel(-103, 40), kWall);
  EXPECT_EQ(PlanPixel(-106, 40), kBackground);
  EXPECT_EQ(PlanPixel(-130, 0), kGhost);  // the other floor's wall outside the room
  EXPECT_EQ(PlanPixel(50, 0), kGhost);    // and over the room fill
  EXPECT_EQ(PlanPixel(100, 0), kWall);    // under the working floor's wall
  EXPECT_EQ(PlanPixel(145, -70), kGhost); // the square's top edge
  EXPECT_EQ(PlanPixel(145, -50), kBackground);
}

TEST_F(FixtureDesignTest, MatchesTheGoldenImageZoomedOut) {
  settings()->planZoom = 0.05f;
  ResetPlanView();
  ExpectGolden("fixture_zoom_005.png");
  // Beyond the bounds and their 150-point margin the plan is shaded.
  const uint32_t shadow = GetSysColor(COLOR_BTNSHADOW);
  const uint32_t shadowRgb = Rgb(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow));
  EXPECT_EQ(PlanPixel(2400 + 200, 0), shadowRgb);
  EXPECT_EQ(PlanPixel(2400 + 100, 0), kBackground);
  EXPECT_EQ(PlanPixel(2400, 0), kWall);  // the boundary line in the plan pen colour
}

// Every byte of an object, its points and its children, and of the settings.
std::string Snapshot(const ObjectRecord* o) {
  std::string s(reinterpret_cast<const char*>(o), sizeof *o);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) s.append(reinterpret_cast<const char*>(p), sizeof *p);
  for (const ObjectRecord* c = o->firstChild; c; c = c->next) s += Snapshot(c);
  if (o->kind == ObjectKind::Wall && o->kindData) s += Snapshot(static_cast<const ObjectRecord*>(o->kindData));
  return s;
}

std::string DesignSnapshot(const DesignRecord* d) {
  std::string s(reinterpret_cast<const char*>(d->settings), sizeof *d->settings);
  for (const LayerRecord* l = d->firstFloor; l; l = l->next)
    for (const ObjectRecord* o = l->firstObject; o; o = o->next) s += Snapshot(o);
  return s;
}

TEST_F(FixtureDesignTest, PaintingLeavesTheDesignAndTheCanvasDcAsTheyWere) {
  settings()->gridVisible = 1;
  settings()->planZoom = 1.0f;
  ResetPlanView();
  const std::string before = DesignSnapshot(design_);
  HDC dc = GetDC(canvas_);
  SetROP2(dc, R2_NOTXORPEN);
  Paint();
  EXPECT_EQ(GetROP2(dc), R2_NOTXORPEN);
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(DesignSnapshot(design_), before);
}

class PaintFrameTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    ResetPlanView();
  }
  int Count(const std::vector<uint32_t>& image, uint32_t rgb) {
    int n = 0;
    for (uint32_t p : image) n += (p & 0xFFFFFF) == rgb;
    return n;
  }
};

TEST_F(PaintFrameTest, GridNeedsSixPixelsOfSpacing) {
  const uint32_t grid = Rgb(0xCA, 0xCF, 0xDD), minor = Rgb(0xDE, 0xE3, 0xF1);
  struct Case {
    float spacing;  // inches: two plan points each
    int16_t style;
    bool drawn;
  };
  const Case cases[] = {{2.5f, 1, false}, {3.0f, 1, true}, {2.5f, 2, false}, {3.0f, 2, true}};
  settings()->gridVisible = 1;
  for (const Case& c : cases) {
    settings()->gridSpacing[0] = settings()->gridSpacing[1] = c.spacing;
    settings()->snapIncrement[0] = settings()->snapIncrement[1] = c.spacing;
    settings()->gridStyle = c.style;
    const std::vector<uint32_t> image = Paint();
    EXPECT_EQ(Count(image, grid) > 0, c.drawn) << c.spacing << " style " << c.style;
    EXPECT_EQ(Count(image, minor), 0);
  }
  // Minor lines at the snap spacing, only for the line style and with the switch on.
  settings()->gridSpacing[0] = settings()->gridSpacing[1] = 12.0f;
  settings()->snapIncrement[0] = settings()->snapIncrement[1] = 3.0f;
  settings()->gridStyle = 1;
  EXPECT_GT(Count(Paint(), minor), 0);
  ShowMinorGridLines(settings()) = 0;
  EXPECT_EQ(Count(Paint(), minor), 0);
  ShowMinorGridLines(settings()) = 1;
  settings()->gridStyle = 2;
  EXPECT_EQ(Count(Paint(), minor), 0);
}

// The quick plan of the live redraws: the topography unless a program leaves it out, the grid
// only when asked, the boundary always.
TEST_F(PaintFrameTest, TheReducedPlanDrawsTheTopographyAndTheGridAsAsked) {
  const uint32_t grid = Rgb(0xCA, 0xCF, 0xDD);
  settings()->gridVisible = 1;
  settings()->gridStyle = 1;
  settings()->gridSpacing[0] = settings()->gridSpacing[1] = 12.0f;
  settings()->snapIncrement[0] = settings()->snapIncrement[1] = 12.0f;
  settings()->showTopographyLines = 1;
  design_->topographyLayer = CreateLayer("Topography", 1, 1, nullptr);
  ASSERT_NE(design_->topographyLayer, nullptr);
  MakeOutline(ObjectKind::ClosedPolygon, {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, design_->topographyLayer);
  auto draw = [&](ReducedPlanParts parts) {
    HDC dc = GetDC(canvas_);
    RECT area{};
    GetClientRect(canvas_, &area);
    DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
    FillPlanBackground(dc, area);
    DrawReducedPlan(dc, &area, parts);
    ReleaseDC(canvas_, dc);
    return casarix::CaptureWindowImage(canvas_, nullptr, nullptr);
  };
  const std::vector<uint32_t> editor = draw({}), animator = draw({false, true});
  // The region's outline: what is neither background nor grid.
  const auto region = [&](const std::vector<uint32_t>& image) {
    return int(image.size()) - Count(image, kBackground) - Count(image, grid);
  };
  EXPECT_GT(region(editor), 200);
  EXPECT_EQ(region(animator), 0);
  EXPECT_EQ(Count(editor, grid), 0);
  EXPECT_GT(Count(animator, grid), 100);
  FreeLayer(design_->topographyLayer);
  design_->topographyLayer = nullptr;
}

TEST_F(PaintFrameTest, DotsAndLinesMarkTheSamePlaces) {
  settings()->gridVisible = 1;
  settings()->gridSpacing[0] = settings()->gridSpacing[1] = 12.0f;  // 24 plan points
  settings()->snapIncrement[0] = settings()->snapIncrement[1] = 12.0f;
  const uint32_t grid = Rgb(0xCA, 0xCF, 0xDD);
  settings()->gridStyle = 2;
  int w = 0, h = 0;
  const std::vector<uint32_t> dots = Paint(&w, &h);
  settings()->gridStyle = 1;
  const std::vector<uint32_t> lines = Paint();
  int dotCount = 0;
  for (int i = 0; i < w * h; ++i) {
    if ((dots[i] & 0xFFFFFF) != grid) continue;
    ++dotCount;
    EXPECT_EQ(lines[i] & 0xFFFFFF, grid) << i % w << ", " << i / w;
  }
  EXPECT_GT(dotCount, 10);
  // 4800 / 24 is even: a line passes through the centre of the bounds.
  EXPECT_EQ(Pixel(Centre().x, Centre().y), grid);
}

TEST_F(PaintFrameTest, KeepBackgroundFlagLeavesTheBackground) {
  HDC dc = GetDC(canvas_);
  RECT all;
  GetClientRect(canvas_, &all);
  DPtoLP(dc, reinterpret_cast<POINT*>(&all), 2);
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  FillRect(dc, &all, green);
  DeleteObject(green);
  PaintPlanView(dc, &all, kDrawKeepBackground);
  EXPECT_EQ(Pixel(5, 5), Rgb(0, 200, 0));
  PaintPlanView(dc, &all, kDrawAll);
  EXPECT_EQ(Pixel(5, 5), kBackground);
  ReleaseDC(canvas_, dc);
}

TEST_F(PaintFrameTest, MissingTraceImageIsDroppedAfterOneQuestion) {
  std::strcpy(settings()->traceImageFile, "/nonexistent/trace.bmp");
  settings()->traceImageVisible = 1;
  casarix::ClearMessageBoxLog();
  auto previous = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
  Paint();
  Paint();
  casarix::SetMessageBoxResponder(previous);
  ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
  EXPECT_NE(casarix::MessageBoxLog()[0].text.find("Sketchlift image file"), std::string::npos);
  EXPECT_EQ(casarix::MessageBoxLog()[0].type, UINT(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
  EXPECT_EQ(settings()->traceImageFile[0], 0);
  EXPECT_EQ(settings()->traceImageVisible, 0);
  EXPECT_EQ(settings()->traceImageValues[0], 1.0f);
}

TEST_F(PaintFrameTest, ViewpointMarkerDrawnTwiceDisappears) {
  settings()->walkViewerX = 20.0f;
  settings()->walkViewerZ = 30.0f;
  const std::vector<uint32_t> before = Paint();
  for (int16_t mode : {1, 3}) {
    settings()->viewingMethod = mode;
    HDC dc = GetDC(canvas_);
    DrawViewpointMarker(dc);
    EXPECT_NE(casarix::CaptureWindowImage(canvas_), before) << mode;
    DrawViewpointMarker(dc);
    ReleaseDC(canvas_, dc);
    EXPECT_EQ(casarix::CaptureWindowImage(canvas_), before) << mode;
  }
}

// ----- bitmap files -----

struct BmpShape {
  int width = 3, height = 2, bits = 24;
  uint32_t headerSize = 40, colours = 0;
  int truncate = 0;  // bytes cut off the end
  bool badSignature = false;
};

std::vector<uint8_t> MakeBmp(const BmpShape& b, const std::vector<uint8_t>& pixels = {}) {
  const uint32_t rowBytes = (uint32_t(b.bits) * b.width + 31) / 32 * 4;
  const uint32_t table = b.bits <= 8 ? 4 * (b.colours ? b.colours : (1u << b.bits)) : 0;
  const uint32_t imageBytes = rowBytes * uint32_t(b.height < 0 ? -b.height : b.height);
  std::vector<uint8_t> f(14 + b.headerSize + table + imageBytes, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&f[at], &v, 2); };
  f[0] = b.badSignature ? 'X' : 'B';
  f[1] = 'M';
  put32(2, uint32_t(f.size()));
  put32(10, 14 + b.headerSize + table);
  put32(14, b.headerSize);
  put32(18, uint32_t(b.width));
  put32(22, uint32_t(b.height));
  put16(26, 1);
  put16(28, uint16_t(b.bits));
  put32(46, b.colours);
  for (uint32_t i = 0; i < table / 4; ++i) f[14 + b.headerSize + 4 * i] = uint8_t(i);
  for (size_t i = 0; i < pixels.size() && i < imageBytes; ++i) f[14 + b.headerSize + table + i] = pixels[i];
  f.resize(f.size() - size_t(b.truncate));
  return f;
}

std::string WriteTemp(const std::vector<uint8_t>& bytes, const char* name) {
  const std::string path = ::testing::TempDir() + name + std::to_string(getpid()) + ".bmp";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

TEST(PlanBitmap, LoaderRefusesWhatIsNotASoundBmp) {
  struct Case {
    const char* name;
    BmpShape shape;
    bool loads;
    size_t bufferSize;
  };
  BmpShape good, core, shortBits, wide, colours, eightBit, signature, zero, countBeyondTable;
  core.headerSize = 12;
  shortBits.truncate = 3;
  wide.width = 1 << 20;
  colours.bits = 8, colours.colours = 300;
  eightBit.bits = 8;
  signature.badSignature = true;
  zero.height = 0;
  // A colour count in a picture without a table (found by fuzzing): the palette was made from
  // that many entries that were never read.
  countBeyondTable.bits = 16, countBeyondTable.colours = 0x06000000;
  const Case cases[] = {
      {"good", good, true, 40 + 2 * 12},      {"core header", core, false, 0},
      {"short bits", shortBits, false, 0},    {"too wide", wide, false, 0},
      {"too many colours", colours, false, 0}, {"8 bit", eightBit, true, 40 + 1024 + 2 * 4},
      {"signature", signature, false, 0},     {"no rows", zero, false, 0},
      {"colour count without a table", countBeyondTable, true, 40 + 2 * 8},
  };
  for (const Case& c : cases) {
    const std::string path = WriteTemp(MakeBmp(c.shape), "plan_bmp_");
    EXPECT_EQ(LoadBitmapFile(path.c_str()), c.loads) << c.name;
    EXPECT_EQ(SharedBitmapBuffer().size(), c.bufferSize) << c.name;
    if (c.loads) {
      // The header counts the colour table that the buffer holds.
      const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(SharedBitmapBuffer().data());
      EXPECT_EQ(SharedBitmapBuffer().size(), 40 + 4 * size_t(h->biClrUsed) + h->biSizeImage) << c.name;
    }
    std::remove(path.c_str());
  }
  EXPECT_FALSE(LoadBitmapFile("/nonexistent/file.bmp"));
  SharedBitmapBuffer().clear();
}

// A 2 x 3 image whose rows (bottom-up in the file) are red, green and blue from the top.
std::vector<uint8_t> RowsImage() {
  const uint8_t bgr[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};  // file rows 0..2 (bottom first)
  std::vector<uint8_t> px;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c) px.insert(px.end(), bgr[r], bgr[r] + 3);
    px.insert(px.end(), {0, 0});  // padding to 8 bytes
  }
  return px;
}

class BitmapDrawTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(GdiGetScreenDC(), 20, 20);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    UiTest::TearDown();
  }
  uint32_t At(int x, int y) const {
    const COLORREF c = GetPixel(dc_, x, y);
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
  }
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(BitmapDrawTest, FlippedShowsTheImageUpsideDownFromItsOwnRows) {
  BmpShape shape;
  shape.width = 2, shape.height = 3;
  const std::string path = WriteTemp(MakeBmp(shape, RowsImage()), "plan_rows_");
  DrawBitmapFileStretched(dc_, path.c_str(), 2, 3, 0, 0);
  EXPECT_EQ(At(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(At(0, 2), Rgb(0, 0, 255));
  DrawBitmapFileFlipped(dc_, path.c_str(), 2, 3, 4, 0);
  EXPECT_EQ(At(4, 0), Rgb(0, 0, 255));
  EXPECT_EQ(At(4, 1), Rgb(0, 255, 0));
  EXPECT_EQ(At(5, 2), Rgb(255, 0, 0));
  DrawBitmapFileFlipped(dc_, path.c_str(), 0, 0, 8, 0);  // own size: upright
  EXPECT_EQ(At(8, 0), Rgb(255, 0, 0));
  EXPECT_TRUE(SharedBitmapBuffer().empty());
  std::remove(path.c_str());
}

TEST_F(BitmapDrawTest, KeyedTurnsEveryBlackPixelOfEveryRow) {
  BmpShape shape;
  shape.width = 3, shape.height = 2;  // 9 bytes of pixels, 3 of padding per row
  std::vector<uint8_t> px(24, 0);
  px[3] = px[4] = px[5] = 200;  // one grey pixel in the bottom row
  const std::string path = WriteTemp(MakeBmp(shape, px), "plan_keyed_");
  DrawBitmapFileKeyed(dc_, path.c_str(), 3, 2, 0, 0);
  const uint32_t key = Rgb(157, 172, 193);
  EXPECT_EQ(At(0, 0), key);
  EXPECT_EQ(At(2, 0), key);  // the last pixel of a row
  EXPECT_EQ(At(0, 1), key);
  EXPECT_EQ(At(1, 1), Rgb(200, 200, 200));
  EXPECT_EQ(At(2, 1), key);
  std::remove(path.c_str());
}

}  // namespace

namespace {

TEST_F(PaintFrameTest, TraceImageIsStretchedByItsScalesAroundTheCentre) {
  BmpShape shape;
  shape.width = 2, shape.height = 2;
  std::vector<uint8_t> px(16, 0);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) px[size_t(8 * r + 3 * c + 2)] = 255;  // red, bottom-up rows of 8 bytes
  const std::string path = WriteTemp(MakeBmp(shape, px), "plan_trace_");
  std::strcpy(settings()->traceImageFile, path.c_str());
  settings()->traceImageVisible = 1;
  settings()->traceImageValues[0] = settings()->traceImageValues[1] = 10.0f;
  Paint();
  std::remove(path.c_str());
  // 20 x 20 plan points at zoom 1, its top-left corner at (-10, -10).
  const POINT c = Centre();
  EXPECT_EQ(Pixel(c.x - 10, c.y - 10), Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(c.x + 9, c.y + 9), Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(c.x + 10, c.y), kBackground);
  EXPECT_EQ(Pixel(c.x - 11, c.y), kBackground);
  EXPECT_TRUE(SharedBitmapBuffer().empty());
}

TEST_F(PaintFrameTest, DestroyingACanvasFreesItsRecordAndForgetsIt) {
  auto* record = static_cast<DesignRecord*>(std::calloc(1, sizeof(DesignRecord)));
  record->settings = CreateDesignSettings();
  HWND other = CreatePlanCanvas(frame_, record, 0, 330, 100, 80);
  ActiveDesign = record;
  ActivePlanCanvas = other;
  DestroyWindow(other);
  EXPECT_EQ(ActiveDesign, nullptr);
  EXPECT_EQ(ActivePlanCanvas, nullptr);
  ActiveDesign = design_;
  ActivePlanCanvas = canvas_;
}

}  // namespace

namespace {

TEST(PlanGrid, PhasePutsALineThroughTheCentreOfTheBounds) {
  struct Case {
    float span, spacing, phase;
  };
  const Case cases[] = {{4800, 24, 0}, {4800, 1600, 800}, {240, 80, 40}, {250, 100, 25}, {100, 0, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GridPhase(c.span, c.spacing), c.phase) << c.span << " / " << c.spacing;
}

TEST_F(PaintFrameTest, OddMultiplesOfTheSpacingAlsoDrawTheEdgeLines) {
  const uint32_t grid = Rgb(0xCA, 0xCF, 0xDD);
  DesignSettings* s = settings();
  s->planTop = s->planLeft = -120.0f;
  s->planBottom = s->planRight = 120.0f;
  s->gridVisible = 1;
  s->gridSpacing[0] = s->gridSpacing[1] = 40.0f;  // 80 plan points: 240 / 80 = 3
  s->snapIncrement[0] = s->snapIncrement[1] = 40.0f;
  Paint();
  const POINT c = Centre();
  auto row = [&](float z) { return c.y + RoundToDevice(z); };  // -80 + 0.5 truncates to -79
  EXPECT_EQ(Pixel(c.x + 10, row(-80)), grid);
  EXPECT_EQ(Pixel(c.x + 10, row(0)), grid);
  EXPECT_EQ(Pixel(c.x + 10, row(80)), grid);
  EXPECT_EQ(Pixel(c.x + 10, row(-120)), grid);  // the edge lines, over the boundary
  EXPECT_EQ(Pixel(c.x + 10, row(120)), grid);
  EXPECT_EQ(Pixel(c.x + 10, row(-100)), kBackground);
  // Grid visible off still draws the boundary (in the plan pen colour) and its shadow.
  s->gridVisible = 0;
  Paint();
  EXPECT_EQ(Pixel(c.x + 10, row(-120)), kWall);
  EXPECT_EQ(Pixel(c.x + 10, row(-80)), kBackground);
}

// A paint keeps the length texts it made for the lengths it meets again; what one paint kept
// must not reach the next: after the units change between two paints, every label is the new
// units' text, and back in the first units the labels are the first paint's again.
TEST_F(FixtureDesignTest, LabelTextsFollowAChangeOfUnitsBetweenPaints) {
  const auto texts = [&] {
    std::vector<std::string> drawn;
    HDC dc = CreateCaptureDC([&](const CapturedFigure& f) {
      if (f.kind == CapturedFigure::Kind::Text) drawn.push_back(f.text);
    });
    RECT area{};
    GetClientRect(canvas_, &area);
    HDC canvas = GetDC(canvas_);
    DPtoLP(canvas, reinterpret_cast<POINT*>(&area), 2);
    ReleaseDC(canvas_, canvas);
    PaintPlanView(dc, &area, 1);
    DeleteDC(dc);
    return drawn;
  };
  DesignSettings* s = settings();
  s->readoutSystem = kReadoutEnglish;
  const std::vector<std::string> english = texts();
  ASSERT_GE(english.size(), 4u);  // the room's four walls are measured
  for (const std::string& t : english) EXPECT_NE(t.find('"'), std::string::npos) << t;
  s->readoutSystem = kReadoutMetric;
  const std::vector<std::string> metric = texts();
  ASSERT_EQ(metric.size(), english.size());
  for (const std::string& t : metric) {
    EXPECT_EQ(t.find('"'), std::string::npos) << t;
    EXPECT_NE(t.find('m'), std::string::npos) << t;
  }
  s->readoutSystem = kReadoutEnglish;
  EXPECT_EQ(texts(), english);
}

}  // namespace
