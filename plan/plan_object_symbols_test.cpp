#include "core/kinds/plan_object_services.h"
#include "core/geometry/transforms.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_settings.h"
#include "plan/plan_symbols.h"
#include "plan/testing/plan_fixture.h"

#include <gtest/gtest.h>

#include "plan/testing/printed_texts.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

using namespace plan_testing;

namespace {

const uint32_t kBackground = Rgb(248, 248, 255);
const uint32_t kPen = Rgb(0, 64, 136);

class ObjectSymbolsTest : public PlanTest {
 public:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->autoDimensioning = 1;
    settings()->planZoom = 1.0f;
    ResetPlanView();
  }
  ObjectRecord* Make(int16_t kind, std::initializer_list<std::pair<float, float>> points, bool closed = false) {
    ObjectRecord* o = MakeOutline(kind, points, closed, floor(0));
    o->penColour = PlanPenColour(settings());
    return o;
  }
  ObjectRecord* Roof(int32_t style, float x = 0, float z = 0) {
    // 240 x 120: P0-P1 and P2-P3 are the long sides.
    ObjectRecord* r = Make(ObjectKind::Roof, {{x - 120, z - 60}, {x + 120, z - 60}, {x + 120, z + 60}, {x - 120, z + 60}},
                           true);
    r->material1 = style;
    r->width = 6;
    return r;
  }
  ObjectRecord* Shape(std::initializer_list<std::pair<float, float>> points, bool closed, int16_t fill,
                      int16_t lineStyle) {
    ObjectRecord* s = Make(ObjectKind::Detail, points, closed);
    s->subtype = 1;
    s->fillStyle = fill;
    s->penStyle = lineStyle;
    return s;
  }
  ObjectRecord* TwoPoint(int16_t kind, float x1, float z1, float x2, float z2) {
    return Make(kind, {{x1, z1}, {x2, z2}});
  }
  ObjectRecord* Text(const char* text, float x, float z, float degrees) {
    ObjectRecord* t = Make(ObjectKind::Text, {{x - 1, z - 1}, {x + 1, z - 1}, {x + 1, z + 1}, {x - 1, z + 1}}, true);
    t->kindData = strdup(text);
    t->kindValues[0] = degrees;
    return t;
  }
  ObjectRecord* Block(const char* text, float left, float top, float right, float bottom, int32_t alignment) {
    ObjectRecord* t = Make(ObjectKind::TextBlock, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true);
    t->kindData = strdup(text);
    t->alignment = alignment;
    return t;
  }
  void ClearFloor() {
    while (ObjectRecord* o = floor(0)->firstObject) {
      FreeObject(o);
    }
  }
  DesignSettings* Settings() const { return settings(); }
  LayerRecord* Floor() const { return floor(0); }
  uint32_t PlanPixel(float x, float z) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    const POINT c = Centre();
    return Pixel(c.x + RoundToDevice(px), c.y + RoundToDevice(py));
  }
  bool InkedNear(float x, float z, int reach = 1) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    const POINT c = Centre();
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (Pixel(c.x + RoundToDevice(px) + dx, c.y + RoundToDevice(py) + dy) != kBackground) return true;
    return false;
  }
};

// ---- Goldens of every symbol ----

struct Scene {
  const char* name;
  bool autoDimensioning;
  std::function<void(ObjectSymbolsTest&)> build;
};

ObjectRecord* Wall(LayerRecord* floor, float thickness) {
  return MakeWall(floor, {{-150, 0}, {150, 0}}, false, thickness);
}

TEST_F(ObjectSymbolsTest, GoldenOfEverySymbolKind) {
  const Scene scenes[] = {
      {"roof_style_1.png", true, [](ObjectSymbolsTest& t) { t.Roof(1); }},
      {"roof_style_2.png", true, [](ObjectSymbolsTest& t) { t.Roof(2); }},
      {"roof_style_2_no_dimensions.png", false, [](ObjectSymbolsTest& t) { t.Roof(2); }},
      {"roof_style_3.png", true, [](ObjectSymbolsTest& t) { t.Roof(3); }},
      {"roof_style_4.png", true, [](ObjectSymbolsTest& t) { t.Roof(4); }},
      {"roof_style_5.png", true, [](ObjectSymbolsTest& t) { t.Roof(5); }},
      {"roof_style_6.png", true, [](ObjectSymbolsTest& t) { t.Roof(6); }},
      {"detail_fill_styles.png", false,
       [](ObjectSymbolsTest& t) {
         // Fill styles 0 to 8 in a row of closed squares, solid; below them dashed and open.
         for (int16_t f = 0; f <= 8; ++f) {
           const float x = -190 + 42 * f;
           t.Shape({{x, -100}, {x + 34, -100}, {x + 34, -66}, {x, -66}}, true, f, 6);
         }
         t.Shape({{-190, -20}, {-100, -20}, {-100, 40}, {-190, 40}}, true, 3, 8);
         t.Shape({{-60, -20}, {30, -20}, {30, 40}, {-60, 40}}, true, 0, 8);
         t.Shape({{70, -20}, {160, -20}, {160, 40}, {70, 40}}, false, 5, 6);
         t.Shape({{-190, 80}, {-100, 80}, {-100, 130}}, false, 0, 10);
       }},
      {"wall_spacing.png", true,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* wall = Wall(t.Floor(), 12);
         ObjectRecord* centre = MakeOpening(wall, wall->firstPoint, {ObjectKind::WallFixture, 0, 100, 10, 10});
         centre->subtype = 138;
         static_cast<OpeningData*>(centre->kindData)->height = 80;
         ObjectRecord* face = MakeOpening(wall, wall->firstPoint, {ObjectKind::WallFixture, 0, 200, 10, 10, 1});
         face->subtype = 138;
         static_cast<OpeningData*>(face->kindData)->height = 80;
         face->firstPoint->shortValues[0] = 1;
         // One that has met no wall shows nothing.
         ObjectRecord* none = MakeOpening(wall, wall->firstPoint, {ObjectKind::WallFixture, 0, 300, 10, 10});
         none->subtype = 138;
         static_cast<OpeningData*>(none->kindData)->height = 0;
       }},
      {"roof_plane_metric.png", false,
       [](ObjectSymbolsTest& t) {
         t.TwoPoint(ObjectKind::RoofPlane, -100, 50, 100, -50)->width = 6;
       }},
      {"roof_plane_english.png", false,
       [](ObjectSymbolsTest& t) {
         t.Settings()->readoutSystem = kReadoutEnglish;
         t.TwoPoint(ObjectKind::RoofPlane, -100, 50, 100, -50)->width = 6;
       }},
      {"lot_slope.png", true,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* s = t.TwoPoint(ObjectKind::SlopeLot, -120, 0, 120, 0);
         s->firstPoint->values[0] = std::bit_cast<int32_t>(12.6f);
       }},
      {"lot_section_slope.png", true,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* s = t.TwoPoint(ObjectKind::SlopeSection, -120, 0, 120, 0);
         s->firstPoint->values[0] = std::bit_cast<int32_t>(8.0f);
       }},
      {"lot_section_slope_no_dimensions.png", false,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* s = t.TwoPoint(ObjectKind::SlopeSection, -120, 0, 120, 0);
         s->firstPoint->values[0] = std::bit_cast<int32_t>(8.0f);
       }},
      {"foundation_slope_and_plant.png", true,
       [](ObjectSymbolsTest& t) {
         t.TwoPoint(ObjectKind::FoundationSlope, -150, -60, 0, -60);
         // Not square: the radius from the width, the centre's depth from P2 and P3.
         t.Make(ObjectKind::Plant, {{60, -40}, {160, -40}, {160, 40}, {60, 40}}, true);
       }},
      {"foundation_parts.png", true,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* beam = t.TwoPoint(ObjectKind::FoundationBeam, -180, -90, 60, -90);
         beam->kindValues[2] = 24, beam->kindValues[3] = 12;
         ObjectRecord* pier = t.Make(ObjectKind::FoundationPier, {{80, -110}, {120, -110}, {120, -70}, {80, -70}}, true);
         pier->kindValues[0] = 24;
         t.TwoPoint(ObjectKind::PostTensionStrand, -180, -20, 60, -20);
         ObjectRecord* duct = t.TwoPoint(ObjectKind::HvacDuct, -180, 60, 60, 60);
         duct->kindValues[2] = 10, duct->kindValues[3] = 8;
       }},
      {"foundation_parts_no_dimensions.png", false,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* beam = t.TwoPoint(ObjectKind::FoundationBeam, -180, -90, 60, -90);
         beam->kindValues[2] = 24, beam->kindValues[3] = 12;
         ObjectRecord* duct = t.TwoPoint(ObjectKind::HvacDuct, -180, 60, 60, 60);
         duct->kindValues[2] = 10, duct->kindValues[3] = 8;
       }},
      {"staircases.png", true,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* straight = t.TwoPoint(ObjectKind::Staircase, -120, 100, -120, -100);
         straight->kindValues[0] = 36, straight->kindValues[1] = 7.75f, straight->kindValues[2] = 10,
         straight->kindValues[4] = 109;
         ObjectRecord* curved = t.TwoPoint(ObjectKind::Staircase, 60, 100, 140, -100);
         curved->subtype = 801;
         curved->kindValues[0] = 36, curved->kindValues[1] = 7, curved->kindValues[2] = 11,
         curved->kindValues[4] = 100;
         curved->firstPoint->outHandle[0] = 300;
         curved->firstPoint->next->inHandle[2] = -300;
       }},
      {"staircases_no_dimensions.png", false,
       [](ObjectSymbolsTest& t) {
         ObjectRecord* straight = t.TwoPoint(ObjectKind::Staircase, -120, 100, -120, -100);
         straight->kindValues[0] = 36, straight->kindValues[1] = 7.75f, straight->kindValues[4] = 109;
       }},
      {"rotated_texts.png", false,
       [](ObjectSymbolsTest& t) {
         t.Text("Zero", -120, -80, 0);
         t.Text("Thirty", 0, -80, 30);
         t.Text("Upright", 120, -40, 90);
         t.Text("Turned", -60, 60, 180);
         t.Text("Down", 60, 60, 270);
       }},
      {"text_blocks.png", false,
       [](ObjectSymbolsTest& t) {
         const char* text = "One line of words that wraps\nand a second";
         t.Block(text, -200, -100, -80, 100, 0);
         t.Block(text, -60, -100, 60, 100, 1);
         t.Block(text, 80, -100, 200, 100, 2);
       }},
  };
  for (const Scene& scene : scenes) {
    settings()->autoDimensioning = scene.autoDimensioning;
    settings()->readoutSystem = 4;
    scene.build(*this);
    int w = 0, h = 0;
    const std::vector<uint32_t> image = Paint(&w, &h);
    ExpectGoldenImage(scene.name, image, w, h);
    ClearFloor();
  }
}

// ---- Roofs ----

TEST_F(ObjectSymbolsTest, RoofRidgesByStyle) {
  settings()->autoDimensioning = 0;
  struct Case {
    int32_t style;
    float ridgeEnd;  // x of the ridge's left end: the hips run from the corners to it
    bool endEdge;    // the left end edge P3-P0 drawn
  };
  const Case cases[] = {{1, -60, true}, {2, -120, true}, {3, -60, true}, {4, -180, false}, {6, -180, false}};
  for (const Case& c : cases) {
    Roof(c.style);
    Paint();
    EXPECT_TRUE(InkedNear(c.ridgeEnd + 4, 0, 0)) << c.style;
    // The hip from P0 (-120, -60) to the ridge end, at a third of its way.
    const float hx = -120 + (c.ridgeEnd + 120) / 3, hz = -40;
    EXPECT_TRUE(InkedNear(hx, hz, 1)) << c.style;
    EXPECT_EQ(InkedNear(-120, 30, 0), c.endEdge) << c.style;
    ClearFloor();
  }
}

TEST_F(ObjectSymbolsTest, GableRoofArrowsAndRidgeLabel) {
  settings()->autoDimensioning = 0;
  Roof(2);
  Paint();
  // r = -10, s = 70: the arrows run from 10 beyond the ridge to 70 off it, across the ridge.
  EXPECT_TRUE(InkedNear(0, -40, 0));
  EXPECT_TRUE(InkedNear(0, 40, 0));
  EXPECT_FALSE(InkedNear(0, -80, 0));
  ClearFloor();
  settings()->autoDimensioning = 1;
  Roof(2);
  const std::vector<uint32_t> with = Paint();
  ClearFloor();
  settings()->autoDimensioning = 0;
  Roof(2);
  EXPECT_NE(Paint(), with);  // the dimensions come and go with the setting
}

TEST_F(ObjectSymbolsTest, RoofLinesGoToPaperAndNotToADxf) {
  Roof(2);
  const std::string path = ::testing::TempDir() + "plan_roof_" + std::to_string(getpid()) + ".dxf";
  ResetStreamState();
  HFILE file = _lcreat(path.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  PlanDxfExportState.export2D = 1;
  PlanDxfExportState.formatCode = kExportFormatDxf;
  PlanDxfExportState.file = file;
  settings()->autoDimensioning = 0;
  Paint();
  PlanDxfExportState = DxfExportState{};
  _lclose(file);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  // The pitch arrows are plan lines and exported; the roof's own nine lines are not.
  int lines = 0;
  for (size_t at = text.find("LINE"); at != std::string::npos; at = text.find("LINE", at + 1)) ++lines;
  EXPECT_EQ(lines, 6);
}

// ---- Filled shapes ----

TEST_F(ObjectSymbolsTest, FilledShapesKeepTheUsersLineStyleAndTheirPolygon) {
  settings()->autoDimensioning = 0;
  ObjectRecord* filled = Shape({{-100, -50}, {0, -50}, {0, 50}, {-100, 50}}, true, 2, 8);
  ObjectRecord* open = Shape({{40, -50}, {140, -50}, {140, 50}, {40, 50}}, false, 2, 6);
  Paint();
  EXPECT_EQ(filled->penStyle, 8);  // drawn solid, stored as the user chose
  int32_t n = 0;
  const POINT* polygon = CachedFillPolygon(filled, &n);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(polygon[0].x, 0);  // from the second point: the edges end where they collect
  EXPECT_EQ(PlanPixel(-50, 0), kPen);
  EXPECT_TRUE(InkedNear(-50, -50, 0));
  // The open shape is outlined, not filled, and keeps no polygon.
  EXPECT_EQ(PlanPixel(90, 0), kBackground);
  EXPECT_TRUE(InkedNear(140, 0, 0));
  EXPECT_EQ(CachedFillPolygon(open, &n), nullptr);
  EXPECT_EQ(n, 0);
}

TEST_F(ObjectSymbolsTest, PointsOfKindTwoAndFourArePassedOver) {
  settings()->autoDimensioning = 0;
  ObjectRecord* s = Shape({{-100, -50}, {0, -50}, {-50, 100}, {0, 50}, {-100, 50}}, true, 0, 6);
  s->firstPoint->next->next->kind = 2;
  Paint();
  EXPECT_TRUE(InkedNear(0, 0, 0));          // the edge from (0, -50) straight to (0, 50)
  EXPECT_FALSE(InkedNear(-40, 80, 1));      // nothing towards the passed-over point
}

struct Surface {
  Surface(int width, int height, COLORREF fill) : w(width), h(height) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT r = {0, 0, w, h};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SetWindowOrgEx(dc, -w / 2, -h / 2, nullptr);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  uint32_t AtPlan(float x, float z) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    return GetPixel(dc, RoundToDevice(px * PlanPrintState.factorX), RoundToDevice(py * PlanPrintState.factorY)) &
           0xFFFFFF;
  }
  std::set<uint32_t> Colours() const {
    std::set<uint32_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.insert(GetPixel(dc, x - w / 2, y - h / 2) & 0xFFFFFF);
    return out;
  }
  int w, h;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST_F(ObjectSymbolsTest, ZeroWidthFillsWithoutOutlineAndADragOutlinesOnePixel) {
  settings()->autoDimensioning = 0;
  settings()->BackgroundColor = {65535, 65535, 65535};
  ObjectRecord* s = Shape({{-100, -50}, {0, -50}, {0, 50}, {-100, 50}}, true, 1, 6);
  s->width = -0.05f;
  Paint();
  EXPECT_EQ(PlanPixel(-100, 0), Rgb(255, 255, 255));  // background-filled, no outline
  Surface surface(420, 300, RGB(255, 255, 255));
  PointDragTransform none{};  // no move flag: the points stay, the drag only widens the pen
  FillPlanPolygonObject(surface.dc, s, nullptr, kDrawAll, reinterpret_cast<const PlanDragTransform*>(&none));
  EXPECT_EQ(surface.AtPlan(-100, 0), uint32_t(RGB(0, 64, 136)));
  EXPECT_EQ(surface.AtPlan(-99, 0), 0xFFFFFFu);  // one pixel wide, and not filled during the drag
}

TEST_F(ObjectSymbolsTest, PrintedFillsAreBlackOrWhiteOverWhatLiesBeneath) {
  settings()->autoDimensioning = 0;
  ObjectRecord* black = Shape({{-100, -40}, {-20, -40}, {-20, 40}, {-100, 40}}, true, 2, 6);
  ObjectRecord* white = Shape({{20, -40}, {100, -40}, {100, 40}, {20, 40}}, true, 1, 6);
  ObjectRecord* hatched = Shape({{-40, 50}, {40, 50}, {40, 90}, {-40, 90}}, true, 5, 6);
  Surface printer(500, 300, RGB(128, 128, 128)), canvas(100, 100, RGB(128, 128, 128));
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = printer.dc;
  PlanPrintState.factorX = PlanPrintState.factorY = 2.0f;
  for (ObjectRecord* s : {black, white, hatched}) FillPlanPolygonObject(canvas.dc, s, nullptr, kDrawAll, nullptr);
  EXPECT_EQ(canvas.Colours(), std::set<uint32_t>{0x808080});
  EXPECT_EQ(printer.AtPlan(-60, 0), 0x000000u);
  EXPECT_EQ(printer.AtPlan(60, 0), 0xFFFFFFu);
  EXPECT_EQ(printer.AtPlan(0, 0), 0x808080u);
  EXPECT_EQ(printer.Colours(), (std::set<uint32_t>{0x000000, 0x808080, 0xFFFFFF}));
  PlanPrintState = PrintState{};
  // Printing left the screen polygons as the last screen paint made them.
  int32_t n = 0;
  EXPECT_EQ(CachedFillPolygon(black, &n), nullptr);
}

// ---- Spacing, slopes, plants, foundation parts and stairs ----

TEST_F(ObjectSymbolsTest, RoofsAndFoundationPartsPrintBlack) {
  settings()->ForegroundColor = {65535, 0, 0};
  ObjectRecord* roof = Roof(2);
  ObjectRecord* beam = Make(ObjectKind::FoundationBeam, {{-100, 90}, {100, 90}});
  beam->kindValues[3] = 10;
  Surface printer(500, 300, RGB(128, 128, 128)), canvas(100, 100, RGB(128, 128, 128));
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = printer.dc;
  PlanPrintState.factorX = PlanPrintState.factorY = 1.0f;
  DrawPlanObject(canvas.dc, roof, nullptr, kDrawAll, nullptr);
  DrawPlanObject(canvas.dc, beam, nullptr, kDrawAll, nullptr);
  PlanPrintState = PrintState{};
  EXPECT_EQ(canvas.Colours(), std::set<uint32_t>{0x808080});
  EXPECT_EQ(printer.AtPlan(40, -60), 0x000000u);  // the long side P0-P1
  EXPECT_EQ(printer.AtPlan(-120, -30), 0x000000u);  // P0 to the end edge's midpoint M03
  EXPECT_EQ(printer.AtPlan(0, 80), 0x000000u);   // the beam's side, 10 off its line
  EXPECT_EQ(printer.Colours().count(0x0000FF), 0u);  // no red of the screen
}

// Regression: the pitch figures were turned with their arrows, so on a hip roof those of the
// arrow pointing right read upside down and those of the arrows pointing up and down sideways.
// Printed (the page keeps its words with their angles), each arrow's figures stand upright, its
// pitch over the 12, the pair centred on one another.
TEST_F(ObjectSymbolsTest, PitchFiguresReadUprightWhicheverWayTheirArrowsPoint) {
  settings()->autoDimensioning = 0;
  ObjectRecord* roof = Roof(1);  // hip: an arrow to each side
  Surface canvas(100, 100, RGB(128, 128, 128));
  const std::vector<casarix::PrintedText> texts =
      PrintedTexts([&] { DrawPlanObject(canvas.dc, roof, nullptr, kDrawAll, nullptr); });
  std::vector<casarix::PrintedText> pitches, bases;
  for (const casarix::PrintedText& t : texts) (t.text == "12" ? bases : pitches).push_back(t);
  ASSERT_EQ(pitches.size(), 4u);
  ASSERT_EQ(bases.size(), 4u);
  for (const casarix::PrintedText& pitch : pitches) {
    SCOPED_TRACE(testing::Message() << pitch.text << " at " << pitch.x << ", " << pitch.y);
    EXPECT_NEAR(pitch.angle, 0.0, 0.5);  // a printed right angle is nudged by a tenth of a degree
    const casarix::PrintedText* under = nullptr;
    for (const casarix::PrintedText& base : bases)
      if (std::abs((base.x + base.width / 2) - (pitch.x + pitch.width / 2)) <= 2 && base.y > pitch.y &&
          base.y - pitch.y < 3 * std::abs(base.pixelSize) + 4)
        under = &base;
    ASSERT_NE(under, nullptr) << "no 12 under the pitch";
    EXPECT_NEAR(under->angle, 0.0, 0.5);
  }
}

TEST_F(ObjectSymbolsTest, WallSpacingMeasuresFromTheCentreLineOrTheFace) {
  settings()->autoDimensioning = 0;
  for (int16_t face : {0, 1}) {
    ObjectRecord* wall = Wall(floor(0), 20);
    ObjectRecord* f = MakeOpening(wall, wall->firstPoint, {ObjectKind::WallFixture, 0, 150, 10, 10});
    f->subtype = 138;
    static_cast<OpeningData*>(f->kindData)->height = 80;
    f->firstPoint->shortValues[0] = face;
    FreeObject(static_cast<ObjectRecord*>(wall->kindData));
    wall->kindData = nullptr;  // no body: only the dimension is drawn near the wall
    Paint();
    // Side flag clear: the dimension runs to -90 degrees on screen, that is towards +z.
    EXPECT_TRUE(InkedNear(0, 40, 2)) << face;
    EXPECT_EQ(InkedNear(0, 5, 0), face == 0) << face;
    ClearFloor();
  }
}

// The LINE entities of a DXF text, each as (x1, y1, x2, y2).
std::vector<std::vector<float>> DxfLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  std::vector<std::vector<float>> out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != "0" || lines[i + 1] != "LINE") continue;
    std::vector<float> v;
    for (size_t k = i + 2; k + 1 < lines.size() && v.size() < 4; k += 2)
      if (lines[k] == "10" || lines[k] == "20" || lines[k] == "11" || lines[k] == "21")
        v.push_back(std::stof(lines[k + 1]));
    out.push_back(v);
  }
  return out;
}

// The strokes of the line primitives go to the file as lines; a plant's circle is drawn on the
// export's DC, which catches it as a circle (it was left out, and the export lost the plants'
// outer circles).
TEST_F(ObjectSymbolsTest, A2dDxfGetsSpokesDiagonalsAndShaftsAsLines) {
  settings()->autoDimensioning = 0;
  struct Case {
    const char* what;
    std::function<void(ObjectSymbolsTest&, HDC)> draw;
    std::vector<std::vector<float>> want;  // DXF y is negated
    bool labelled = false;                 // a text or a circle is drawn on the canvas as well
  };
  const Case cases[] = {
      {"plant",
       [](ObjectSymbolsTest& t, HDC dc) {
         DrawPlantSymbol(dc, t.Make(ObjectKind::Plant, {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, true), nullptr, 0,
                         nullptr);
       },
       {{20, 0, -20, 0},
        {15.588f, 9, -15.588f, -9},
        {10, 17.32f, -10, -17.32f},
        {0, 18, 0, -18},
        {-10, 17.32f, 10, -17.32f},
        {-15.588f, 9, 15.588f, -9}},
       true},
      {"pier",
       [](ObjectSymbolsTest& t, HDC dc) {
         ObjectRecord* pier = t.Make(ObjectKind::FoundationPier, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, true);
         pier->kindValues[0] = 20;  // 40 plan points across
         DrawPierSymbol(dc, pier);
       },
       {{-20, 20, 20, -20}, {20, 20, -20, -20}},
       true},
      {"strand",
       [](ObjectSymbolsTest& t, HDC dc) { DrawStrandSymbol(dc, t.Make(ObjectKind::PostTensionStrand, {{0, 0}, {100, 0}})); },
       {{0, 5, 0, -5}, {0, 0, 100, 0}}},
      {"staircase",
       [](ObjectSymbolsTest& t, HDC dc) {
         t.Settings()->autoDimensioning = 1;
         ObjectRecord* stair = t.Make(ObjectKind::Staircase, {{0, 100}, {0, -100}});
         stair->kindValues[1] = 7, stair->kindValues[4] = 100;
         DrawStaircaseSymbol(dc, stair);
         t.Settings()->autoDimensioning = 0;
       },
       {{0, -73, 0, -46}},  // the arrow's shaft up the run, 27 to 54 from P1; no head
       true},
  };
  for (const Case& c : cases) {
    const std::string path = ::testing::TempDir() + "plan_symbols_" + std::to_string(getpid()) + ".dxf";
    ResetStreamState();
    HFILE file = _lcreat(path.c_str(), 0);
    ASSERT_NE(file, HFILE_ERROR);
    Paint();
    const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_);
    PlanDxfExportState.export2D = 1;
    PlanDxfExportState.formatCode = kExportFormatDxf;
    PlanDxfExportState.file = file;
    HDC dc = GetDC(canvas_);
    c.draw(*this, dc);
    ReleaseDC(canvas_, dc);
    PlanDxfExportState = DxfExportState{};
    _lclose(file);
    if (!c.labelled) EXPECT_EQ(casarix::CaptureWindowImage(canvas_), before) << c.what;
    const auto lines = DxfLines(path);
    std::remove(path.c_str());
    ASSERT_EQ(lines.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(lines[i][k], c.want[i][k], 0.01f) << c.what << " line " << i;
    ClearFloor();
  }
}

TEST_F(ObjectSymbolsTest, StairRiserCounts) {
  struct Case {
    float rise, riser;
    int32_t risers;
  };
  const Case cases[] = {{109, 7.75f, 14}, {5, 7, 1}, {100, 0, 1}, {100, -2, 1}, {NAN, 7, 1}, {1e30f, 1e-30f, 1},
                        {84, 7, 12}};
  for (const Case& c : cases) {
    ObjectRecord* s = Make(ObjectKind::Staircase, {{0, 0}, {0, 100}});
    s->kindValues[4] = c.rise, s->kindValues[1] = c.riser;
    EXPECT_EQ(StaircaseRiserCount(s), c.risers) << c.rise << " / " << c.riser;
  }
  ObjectRecord* flat = Make(ObjectKind::Staircase, {{0, 100}, {0, -100}});
  flat->kindValues[1] = 0, flat->kindValues[4] = 100;
  Paint();  // labels one riser; no division by zero
  EXPECT_TRUE(InkedNear(0, 40, 3));  // the direction arrow up the run, 27 to 54 from P1
}

TEST_F(ObjectSymbolsTest, ADuctArrowIsOpenOnScreenAndFilledOnPaper) {
  settings()->autoDimensioning = 0;
  ObjectRecord* duct = Make(ObjectKind::HvacDuct, {{-100, 0}, {100, 0}});
  duct->kindValues[2] = 40;  // 80 plan points wide at the default scale
  Paint();
  // The arrow head at P2, 12 long and 15 degrees to each side: 12 back from the tip and 1 off
  // the shaft lies inside it, clear on the screen, filled on paper.
  EXPECT_EQ(PlanPixel(88, 1), kBackground);
  EXPECT_TRUE(InkedNear(88, 3, 1));
  Surface printer(500, 300, RGB(128, 128, 128));
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = printer.dc;
  PlanPrintState.factorX = PlanPrintState.factorY = 1.0f;
  HDC dc = GetDC(canvas_);
  DrawDuctSymbol(dc, duct);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(printer.AtPlan(88, 1), 0x000000u);
  PlanPrintState = PrintState{};
}

// ---- Painting leaves the design as it was ----

std::string DesignBytes(const std::string& path) {
  EXPECT_TRUE(WriteDesignFile(path.c_str()));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return bytes;
}

TEST_F(ObjectSymbolsTest, PaintingTwiceLeavesTheDesignsBytes) {
  Roof(1, 0, -60);
  Shape({{-200, 40}, {-120, 40}, {-120, 120}, {-200, 120}}, true, 3, 8);
  ObjectRecord* pier = Make(ObjectKind::FoundationPier, {{-90, 50}, {-60, 50}, {-60, 130}, {-90, 130}}, true);
  pier->kindValues[0] = 12;
  ObjectRecord* stair = TwoPoint(ObjectKind::Staircase, 0, 130, 0, 40);
  stair->kindValues[1] = 0, stair->kindValues[4] = 100;
  TwoPoint(ObjectKind::HvacDuct, 40, 60, 180, 60)->kindValues[2] = 10;
  Block("A text\nin two lines", 60, 80, 180, 130, 1);
  const std::string path = ::testing::TempDir() + "plan_paint_twice_" + std::to_string(getpid()) + ".qro";
  const std::string before = DesignBytes(path);
  Paint();
  Paint();
  EXPECT_EQ(DesignBytes(path), before);
  EXPECT_EQ(pier->firstPoint->position[0], -90.0f);  // drawn from its square, not rewritten
  // A rotated text fits its outline at its first paint; later paints keep it.
  Text("Fitted", 100, -120, 30);
  Paint();
  const std::string fitted = DesignBytes(path);
  Paint();
  EXPECT_EQ(DesignBytes(path), fitted);
}

TEST_F(ObjectSymbolsTest, RefitPierOutlineWritesTheSquareOfTheDiameter) {
  ObjectRecord* pier = Make(ObjectKind::FoundationPier, {{-90, 50}, {-60, 50}, {-60, 130}, {-90, 130}}, true);
  pier->kindValues[0] = 12;  // 24 plan points: half-size 12 around (-75, 90)
  RefitPierOutline(pier);
  const float want[4][2] = {{-87, 78}, {-63, 78}, {-63, 102}, {-87, 102}};
  int i = 0;
  for (OutlinePoint* p = pier->firstPoint; p; p = p->next, ++i) {
    EXPECT_FLOAT_EQ(p->position[0], want[i][0]);
    EXPECT_FLOAT_EQ(p->position[2], want[i][1]);
  }
  EXPECT_FLOAT_EQ(pier->box[1], -87.0f);
  EXPECT_FLOAT_EQ(pier->box[5], 102.0f);
  EXPECT_FLOAT_EQ(pier->viewRect[1], -87.0f);
}

}  // namespace
