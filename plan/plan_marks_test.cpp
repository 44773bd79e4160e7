#include "builders/wall_links.h"
#include "core/records/group.h"
#include "core/records/selection.h"
#include "core/records/selection_marks.h"
#include "core/kinds/shape_factory.h"
#include "plan/measurix.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_labels.h"
#include "plan/plan_settings.h"
#include "plan/selection_marks.h"
#include "plan/testing/plan_fixture.h"
#include "core/geometry/plan_zoom.h"
#include "services/program_services.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace plan_testing;

namespace {

class MarksTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    savedLabelDC_ = TheProgram().labelDC;
    TheProgram().labelDC = nullptr;
    settings()->planZoom = 1.0f;
    ResetPlanView();
    room_ = MakeWall(floor(0), {{-100, -80}, {100, -80}, {100, 80}, {-100, 80}}, true, 8);
  }
  void TearDown() override {
    TheProgram().labelDC = savedLabelDC_;
    NearestWallSearch = FindNearestWallSegment;
    LiveDimensionFlag = 0;
    PlanTest::TearDown();
  }
  std::vector<uint32_t> Image(int* w = nullptr, int* h = nullptr) const {
    return casarix::CaptureWindowImage(canvas_, w, h);
  }
  // Draws on a painted plan once (which must change the picture) and again (which must put it
  // back exactly).
  void ExpectSelfInverting(const std::string& what, const std::function<void(HDC)>& draw) {
    Paint();
    const std::vector<uint32_t> before = Image();
    HDC dc = GetDC(canvas_);
    draw(dc);
    const std::vector<uint32_t> shown = Image();
    draw(dc);
    ReleaseDC(canvas_, dc);
    EXPECT_NE(shown, before) << what << ": the first drawing shows nothing";
    EXPECT_EQ(Image(), before) << what << ": the second drawing does not remove the first";
  }
  // The client pixel of the window point (logical units, 0, 0 at the client centre).
  uint32_t At(float x, float y) const {
    const POINT c = Centre();
    return Pixel(c.x + int(std::lround(x)), c.y + int(std::lround(y)));
  }
  // True when some pixel within one of the window point differs from `bg`.
  bool InkedNear(float x, float y, uint32_t bg) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(x + float(dx), y + float(dy)) != bg) return true;
    return false;
  }
  HDC savedLabelDC_ = nullptr;
  ObjectRecord* room_ = nullptr;
};

TEST_F(MarksTest, EveryMarkAndFeedbackIsSelfInverting) {
  ObjectRecord* square = MakeOutline(ObjectKind::ClosedPolygon, {{-40, -30}, {40, -30}, {40, 30}, {-40, 30}}, true,
                                     floor(0));
  RecomputeObjectExtents(square);
  square->box[3] = 50.0f;  // a box flat along no axis
  ObjectRecord* roofPlane = MakeOutline(ObjectKind::RoofPlane, {{-60, 20}, {60, 20}, {60, 60}}, true, floor(0));
  OutlinePoint* point = square->firstPoint->next;
  point->selected = 1;
  ExpectSelfInverting("handle", [&](HDC) { ToggleOutlinePointHandle(point, 1); });
  ExpectSelfInverting("frame", [&](HDC) { DrawSelectionFrame(square); });
  ExpectSelfInverting("roof plane outline", [&](HDC) { DrawSelectedOutlineXor(roofPlane); });
  ExpectSelfInverting("extents box", [&](HDC dc) { DrawExtentsBoxXor(dc, square->box); });
  for (float zoom : {1.0f, 2.0f}) {
    settings()->planZoom = zoom;
    ResetPlanView();
    for (float degrees : {0.0f, 45.0f, 100.0f, 270.0f}) {
      const float a = degrees * kDegreesToRadians;
      const float from[2] = {0, 0}, to[2] = {90 * std::cos(a), -90 * std::sin(a)};
      const std::string at = std::to_string(int(degrees)) + " at zoom " + std::to_string(zoom);
      ExpectSelfInverting("feedback dimension " + at, [&](HDC dc) {
        DrawDimensionLineFeedback(dc, from, to, from, to, true, 0, true, false, 0, false, nullptr);
      });
      ExpectSelfInverting("measured feedback " + at, [&](HDC dc) {
        DrawMeasuredSegment(dc, from, to, from, to, false, 5, true, false, 5, false, nullptr);
      });
    }
  }
  settings()->planZoom = 1.0f;
  ResetPlanView();
  LabelBitmap bitmap;
  for (HDC label : {static_cast<HDC>(nullptr), bitmap.dc}) {
    TheProgram().labelDC = label;
    const std::string how = label ? " through the label bitmap" : " as a path";
    ExpectSelfInverting("projected label" + how, [](HDC dc) { DrawProjectedLabel(dc, "Elev: 8'", 10, 10, 30); });
    ExpectSelfInverting("feedback label" + how, [](HDC dc) {
      const float a[2] = {-50, 40}, b[2] = {60, -20};
      DrawDimensionLabelFeedback(dc, a, b, false);
    });
  }
  TheProgram().labelDC = nullptr;
  design_->measurixShown = 1;
  ExpectSelfInverting("ruler drag feedback", [](HDC dc) { DrawMeasurixEnds(dc); });
}

// A wall search that meets a wall 100 points away on the left side and nothing on the right.
float WallAHundredToTheLeft(const float* start, float* end, LayerRecord*, const OutlinePoint*, const OutlinePoint*) {
  if (end[1] < start[1]) {
    end[0] = start[0];
    end[1] = start[1] - 100.0f;
    return 4.0f;
  }
  return 0.0f;
}

TEST_F(MarksTest, LiveWallDimensionsShowOnTheSideFacingAWallAndEraseCleanly) {
  ObjectRecord* wall = MakeWall(floor(0), {{-150, 100}, {150, 100}}, false, 6, 0);
  OutlinePoint* a = wall->firstPoint;
  OutlinePoint* b = a->next;
  a->selected = b->selected = 1;
  NearestWallSearch = WallAHundredToTheLeft;
  Paint();
  const std::vector<uint32_t> before = Image();
  DrawWallPositionDimensions(wall, a, b, 0, 100);
  EXPECT_FLOAT_EQ(WallPositionDimensionSlots[0][1], 100.0f);  // from the foot point ...
  EXPECT_FLOAT_EQ(WallPositionDimensionSlots[0][3], 0.0f);    // ... to the wall met
  EXPECT_EQ(WallPositionDimensionSlots[1][0], -32000.0f);     // the open side: nothing drawn
  EXPECT_NE(Image(), before);
  // Drawn in the red live pen: the dimension line lies on the measured segment.
  EXPECT_NE(At(0, 20), At(20, 20));
  EraseWallPositionDimensions();
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(WallPositionDimensionSlots[0][0], -32000.0f);
  EraseWallPositionDimensions();  // both slots empty: nothing drawn
  EXPECT_EQ(Image(), before);
}

TEST_F(MarksTest, ResizeSegmentMarkersAlternateRedAndGreen) {
  ActiveToolId = 201;
  PointHandleColourToggle = 1;
  ObjectRecord* line = MakeOutline(ObjectKind::OpenPolyline, {{-60, 0}, {0, 0}, {60, 0}}, false, floor(0));
  Paint();
  const uint32_t expected[3] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(255, 0, 0)};
  int i = 0;
  for (OutlinePoint* p = line->firstPoint; p; p = p->next, ++i) {
    ToggleOutlinePointHandle(p, 1);
    EXPECT_EQ(At(p->position[0], p->position[2]), expected[i]) << i;
    EXPECT_EQ(p->value20, i == 1 ? -1 : 1);
  }
  ActiveToolId = 200;
}

TEST_F(MarksTest, FrameHandlesFollowTheViewAndTheFlatAxes) {
  ObjectRecord* flat = MakeOutline(ObjectKind::ClosedPolygon, {{-40, -30}, {40, -30}, {40, 30}, {-40, 30}}, true,
                                   floor(0));
  RecomputeObjectExtents(flat);
  Paint();
  const std::vector<uint32_t> before = Image();
  DrawSelectionFrame(flat);
  // The four corners of the lower rectangle carry inverted 7 x 7 squares, centred on the corner.
  for (auto [x, z] : {std::pair{-40, -30}, {40, -30}, {40, 30}, {-40, 30}}) {
    EXPECT_NE(At(x + 3, z + 3), before[0]) << x << ", " << z;
    EXPECT_EQ(At(x + 5, z + 5), Pixel(Centre().x + x + 5, Centre().y + z + 5));
  }
  DrawSelectionFrame(flat);
  EXPECT_EQ(Image(), before);
  // A text box flat along no axis gets neither box nor handles.
  ObjectRecord* text = MakeOutline(ObjectKind::TextEditor, {{-20, -10}, {20, 10}}, false, floor(0));
  RecomputeObjectExtents(text);
  text->box[3] = 20;
  Paint();
  const std::vector<uint32_t> plain = Image();
  DrawSelectionFrame(text);
  EXPECT_EQ(Image(), plain);
}

// The end marks at zoom 1 and 2: each drawn at the left end of a horizontal dimension line, so
// that the mark points right into the line.
TEST_F(MarksTest, EndMarkGeometryByStyleAndZoom) {
  for (float zoom : {1.0f, 2.0f}) {
    settings()->planZoom = zoom;
    ResetPlanView();
    for (int16_t style = 5086; style <= 5092; ++style) {
      Paint();
      const uint32_t bg = At(0, -40);  // the room fill, as under every probe before drawing
      HDC dc = GetDC(canvas_);
      const float t[2] = {0, 0}, o[2] = {100, 0};
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      DrawDimensionEndMark(dc, t, o, style);
      SelectObject(dc, oldPen);
      ReleaseDC(canvas_, dc);
      const float z = zoom;
      switch (style) {
        case 5086:  // filled arrow, 12 long at 15 degrees: filled in the plan pen colour
          EXPECT_TRUE(InkedNear(8 * z, 0, bg));
          EXPECT_FALSE(InkedNear(14 * z, 0, bg));
          break;
        case 5088:  // open arrow: the barbs, nothing on the axis inside them
          EXPECT_TRUE(InkedNear(8 * z, -2.14f * z, bg));
          EXPECT_TRUE(InkedNear(8 * z, 2.14f * z, bg));
          break;
        case 5089:  // slash: 9 along +45 degrees (up and right), 9 along -135 degrees
          EXPECT_TRUE(InkedNear(6 * z, -6 * z, bg));
          EXPECT_TRUE(InkedNear(-4 * z, 4 * z, bg));
          EXPECT_FALSE(InkedNear(-6 * z, -6 * z, bg));
          EXPECT_FALSE(InkedNear(8 * z, -8 * z, bg));
          break;
        case 5090:  // backslash
          EXPECT_TRUE(InkedNear(-6 * z, -6 * z, bg));
          EXPECT_FALSE(InkedNear(6 * z, -6 * z, bg));
          break;
        case 5092:  // circle of radius 6: its rim, not its centre
          EXPECT_FALSE(InkedNear(0, 0, bg));
          EXPECT_TRUE(InkedNear(6 * z, 0, bg));
          break;
        default: EXPECT_TRUE(InkedNear(0, 0, bg)) << style; break;
      }
      int w = 0, h = 0;
      const std::vector<uint32_t> image = Image(&w, &h);
      ExpectGoldenImage(("end_mark_" + std::to_string(style) + "_zoom_" + std::to_string(int(zoom)) + ".png").c_str(),
                        image, w, h);
    }
  }
}

TEST_F(MarksTest, ShortReferencesGetTheirTextOnly) {
  settings()->autoDimensioning = 1;
  for (float length : {71.0f, 72.0f}) {
    Paint();
    const std::vector<uint32_t> before = Image();
    HDC dc = GetDC(canvas_);
    const float a[2] = {-length / 2, 0}, b[2] = {length / 2, 0};
    DrawMeasuredSegment(dc, a, b, a, b, false, 5, false, false, 5, false, nullptr);
    ReleaseDC(canvas_, dc);
    // Side false: the perpendicular points down the screen; the extension lines run from 8 to 27
    // points below the ends, the dimension line at 20; a text alone sits at 15.
    const bool full = length >= 72;
    // (x -35 in both: -36 and -35.5 become device -35 by adding 0.5 and truncating toward zero.)
    EXPECT_EQ(At(-35, 25) != At(-35, -25), full) << length;
  }
  settings()->autoDimensioning = 0;
  Paint();
  const std::vector<uint32_t> off = Image();
  HDC dc = GetDC(canvas_);
  const float a[2] = {-60, 0}, b[2] = {60, 0};
  DrawMeasuredSegment(dc, a, b, a, b, false, 5, false, false, 5, false, nullptr);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(Image(), off);
}

TEST_F(MarksTest, ReadableAngleAndPrintRules) {
  struct Case {
    float in, out;
    bool flipped;
  };
  const Case cases[] = {{90, 90, false}, {100, 280, true}, {270, 450, true}, {271, 271, false}, {0, 0, false}};
  for (const Case& c : cases) {
    float a = c.in;
    EXPECT_EQ(FlipToReadableAngle(&a), c.flipped) << c.in;
    EXPECT_EQ(a, c.out);
  }
  EXPECT_EQ(PrintLabelAngle(0), 0.0f);
  PlanPrintState.printing = 1;
  EXPECT_FLOAT_EQ(PrintLabelAngle(0), 0.1f);
  EXPECT_FLOAT_EQ(PrintLabelAngle(450), 450.1f);
  EXPECT_FLOAT_EQ(PrintLabelAngle(45), 45.0f);
  PlanPrintState.printing = 0;
  settings()->planZoom = 0.4f;
  EXPECT_EQ(ScaleLabelFontHeight(-1), -1);
  settings()->planZoom = 2.0f;
  EXPECT_EQ(ScaleLabelFontHeight(-13), -26);
}

// A printed dimension label once laid its white box and its text out by sizes measured in printer
// pixels and then multiplied by the printer factors once more: at a 300 dpi printer's factor the
// box grew to many times its text and wiped out the walls round the dimension. The box now grows
// with the print exactly as the text does, and stays on the line's midpoint.
TEST_F(MarksTest, PrintedDimensionLabelsGrowWithThePrintAndNoMore) {
  struct Box {
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
  };
  const int w = 1600, h = 1000;
  const auto printedBox = [&](float factor) {
    HDC printer = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(GdiGetScreenDC(), w, h);
    HGDIOBJ old = SelectObject(printer, bitmap);
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    const RECT all{0, 0, w, h};
    FillRect(printer, &all, grey);
    DeleteObject(grey);
    SetViewportOrgEx(printer, w / 2, h / 2, nullptr);
    PlanPrintState.printing = 1;
    PlanPrintState.printDC = printer;
    PlanPrintState.factorX = PlanPrintState.factorY = factor;
    const float a[2] = {-60, 0}, b[2] = {60, 0};
    HDC dc = GetDC(canvas_);
    DrawDimensionLabel(dc, a, b, a, b, nullptr);
    ReleaseDC(canvas_, dc);
    PlanPrintState = PrintState{};
    Box box;
    for (int y = -h / 2; y < h / 2; ++y)
      for (int x = -w / 2; x < w / 2; ++x)
        if ((GetPixel(printer, x, y) & 0xFFFFFF) == 0xFFFFFF) {
          box.left = std::min(box.left, x), box.right = std::max(box.right, x);
          box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    SelectObject(printer, old);
    DeleteObject(bitmap);
    DeleteDC(printer);
    return box;
  };
  const Box one = printedBox(1.0f), four = printedBox(4.0f);
  ASSERT_GT(one.width(), 10);
  ASSERT_GT(four.width(), 10);
  EXPECT_NEAR(double(four.width()) / one.width(), 4.0, 0.6);
  EXPECT_NEAR(double(four.height()) / one.height(), 4.0, 0.8);
  // Centred on the midpoint of the printed line, (0, 0).
  EXPECT_LE(std::abs(four.left + four.right), 6);
  EXPECT_LE(std::abs(four.top + four.bottom), 6);
}

TEST_F(MarksTest, RulerHitPartsAndGeometry) {
  design_->measurixShown = 1;
  Paint();
  int16_t part = -1;
  struct Case {
    int x, y;
    bool hit;
    int16_t part;
  };
  const Case cases[] = {{0, 0, true, 1}, {-142, 0, true, 2}, {142, 2, true, 3}, {0, 6, false, 0},
                        {-144, -6, false, 0}};
  for (const Case& c : cases) {
    part = -1;
    EXPECT_EQ(HitTestMeasurix(c.x, c.y, &part), c.hit) << c.x << ", " << c.y;
    if (c.hit) EXPECT_EQ(part, c.part) << c.x;
  }
  settings()->planZoom = 2.0f;
  POINT corners[4];
  GetMeasurixHandlePolygon(corners);
  // The band is 20 pixels wide at zoom 2: its edges at -10 and 10, rounded by adding 0.5 and
  // truncating toward zero.
  EXPECT_EQ(corners[0].y, -9);
  EXPECT_EQ(corners[3].y, 10);
  RECT r;
  GetMeasurixStartRect(&r);
  EXPECT_EQ(r.right - r.left, 12);  // the end circles are 12 pixels across after the first drawing
  design_->measurixShown = 0;
  EXPECT_FALSE(HitTestMeasurix(0, 0, &part));
}

class RulerDragTest : public MarksTest {
 protected:
  void TearDown() override {
    casarix::ClearInjected();
    MarksTest::TearDown();
  }
  // Presses at the client point, scripts the moves and the release and drags that part.
  void Drag(int16_t part, POINT press, const std::vector<POINT>& moves) {
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, press.x, press.y);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, canvas_, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    // The snapping polls the keys too, and every poll takes one scripted event: each position
    // is held for a few polls.
    for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(canvas_, press.x, press.y);
    for (POINT p : moves)
      for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(canvas_, p.x, p.y);
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, moves.back().x, moves.back().y);
    HDC dc = GetDC(canvas_);
    DragMeasurix(dc, canvas_, part);
    ReleaseDC(canvas_, dc);
  }
  float Length() const {
    const float* e = design_->rulerEnds;
    return std::hypot(e[2] - e[0], e[3] - e[1]);
  }
};

TEST_F(RulerDragTest, BodyDragKeepsTheLengthAndEndDragsKeepTheMinimum) {
  settings()->snapToGrid = 0;
  design_->measurixShown = 1;
  Paint();
  const POINT c = Centre();
  const std::vector<uint32_t> before = Image();
  Drag(kMeasurixBody, c, {{c.x + 10, c.y + 5}, {c.x + 30, c.y + 20}});
  EXPECT_NEAR(Length(), 288.0f, 1e-3);
  EXPECT_NEAR(design_->rulerEnds[0], -144.0f + 30.0f, 1.0f);
  EXPECT_NEAR(design_->rulerEnds[3], 20.0f, 1.0f);
  Drag(kMeasurixEnd, {c.x + 174, c.y + 20}, {{c.x - 80, c.y + 20}, {c.x - 100, c.y + 30}});
  // Released 14 points from the start: put 24 points from it, towards the release point.
  EXPECT_NEAR(Length(), 24.0f, 1e-3);
  EXPECT_GT(design_->rulerEnds[3], design_->rulerEnds[1]);
}

}  // namespace

namespace {

// A chain of outline edges drawn on screen as polylines (runs of joined pieces) puts down the
// same pixels as the same edges drawn one by one, curved or straight, at any zoom, in a copy and
// in an inverting mode (where a pixel drawn twice would show).
TEST_F(MarksTest, AChainOfEdgesDrawsAsTheEdgesOneByOne) {
  struct Case {
    float start, sweep, zoom;
    int rop;
  };
  const Case cases[] = {
      {0, 90, 1, R2_COPYPEN},    {30, 180, 1, R2_COPYPEN}, {200, -120, 2.5f, R2_COPYPEN},
      {90, -90, 1, R2_NOTXORPEN}, {10, 170, 3, R2_NOTXORPEN}, {0, 0, 1, R2_NOTXORPEN},
  };
  for (const Case& c : cases) {
    settings()->planZoom = c.zoom;
    ResetPlanView();
    // An arc through the ellipse factory, or with no sweep a straight three-point outline.
    ObjectRecord* arc = c.sweep != 0 ? CreateEllipseObject(-60, -50, 40, 50, c.start, c.sweep, 0, kAxisPlan, 90)
                                     : MakeOutline(ObjectKind::Detail, {{-70, -40}, {10, 30}, {60, -20}}, false, nullptr);
    ASSERT_NE(arc, nullptr);
    std::vector<std::array<float, 3>> at, in, out;
    for (OutlinePoint* p = arc->firstPoint; p; p = p->next) {
      at.push_back({p->position[0], p->position[1], p->position[2]});
      in.push_back({p->inHandle[0], p->inHandle[1], p->inHandle[2]});
      out.push_back({p->outHandle[0], p->outHandle[1], p->outHandle[2]});
    }
    const auto drawn = [&](const std::function<void(HDC)>& draw) {
      Paint();
      HDC dc = GetDC(canvas_);
      HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 30, 30));
      HGDIOBJ old = SelectObject(dc, pen);
      const int rop = SetROP2(dc, c.rop);
      draw(dc);
      SetROP2(dc, rop);
      SelectObject(dc, old);
      DeleteObject(pen);
      ReleaseDC(canvas_, dc);
      return Image();
    };
    const std::vector<uint32_t> plain = drawn([](HDC) {});
    const std::vector<uint32_t> edges = drawn([&](HDC dc) {
      for (OutlinePoint* p = arc->firstPoint; p && p->next; p = p->next) DrawOutlineEdge(dc, arc, p, p->next, 0, nullptr);
    });
    const std::vector<uint32_t> chain = drawn([&](HDC dc) {
      DrawOutlineChain(dc, reinterpret_cast<const float(*)[3]>(at.data()), reinterpret_cast<const float(*)[3]>(in.data()),
                       reinterpret_cast<const float(*)[3]>(out.data()), int32_t(at.size()));
    });
    const std::string what = "start " + std::to_string(c.start) + " sweep " + std::to_string(c.sweep) + " zoom " +
                             std::to_string(c.zoom) + " rop " + std::to_string(c.rop);
    EXPECT_NE(edges, plain) << what << ": the edges drew nothing";
    EXPECT_EQ(chain, edges) << what;
    FreeObject(arc);
  }
}

}  // namespace
