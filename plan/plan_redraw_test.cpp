/*
 * Checks the plan drawing at two levels: direct calls that compare pens, edge lists and draw
 * decisions, and painted images whose pixels are counted or read. The painting tests build walls
 * and outlines on the fixture's floors, draw them, and look for colours taken from the same
 * settings the drawing reads. PlanPrintState and ActiveToolId are shared state that steers the
 * drawing, so the tests that change them set them again before they end.
 */
#include "plan/plan_dispatch.h"
#include "plan/plan_settings.h"
#include "core/geometry/plan_zoom.h"
#include "plan/testing/plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_testing;

namespace {

bool SameColour(const RGB16& a, const RGB16& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

TEST(PlanPens, KindTable) {
  struct Case {
    int16_t kind;
    int32_t subtype;
    int style, width;
  };
  const Case cases[] = {{ObjectKind::PropertyLine, 0, PS_DASH, 0}, {ObjectKind::Fence, 0, PS_DOT, 0},
                        {ObjectKind::Detail, 112, PS_DOT, 0},      {ObjectKind::Detail, 3, PS_SOLID, 0},
                        {ObjectKind::ImagePanel, 0, PS_SOLID, 3},  {ObjectKind::RoomOutline, 0, PS_DASH, 0},
                        {ObjectKind::ClosedPolygon, 0, PS_SOLID, 1}};
  for (const Case& c : cases) {
    ObjectRecord o{};
    o.kind = c.kind;
    o.subtype = c.subtype;
    const PlanKindPen pen = PlanPenForKind(&o);
    EXPECT_EQ(pen.style, c.style) << c.kind;
    EXPECT_EQ(pen.width, c.width) << c.kind;
  }
  // The same pen lookup depends on the print state: a zero-initialised object gets width 0 while
  // printing. The state is reset right after, since it would redirect later drawing.
  PlanPrintState.printing = 1;
  ObjectRecord plain{};
  EXPECT_EQ(PlanPenForKind(&plain).width, 0);
  PlanPrintState = PrintState{};
}

// Turns each reported edge into text that can be compared. Indices count from 0 and are printed
// from 1, and a non-zero row adds an x: from 0 to 4 with row set becomes "x1-5".
void Record(void* context, const PlanEdgeRecord& e) {
  static_cast<std::vector<std::string>*>(context)->push_back((e.row ? "x" : "") + std::to_string(e.from + 1) + "-" +
                                                              std::to_string(e.to + 1));
}

TEST(PlanOutlineEdges, RowsAndTheRoomInnerOutline) {
  ScopedActiveDesign design;
  struct Case {
    int16_t kind;
    bool closed;
    int16_t rows;
    int points;
    std::vector<std::string> edges;
  };
  // The room outline's six points form two open runs of three, so neither 3-4 nor 6-1 appears.
  // With several rows, each step gives the edge in both rows and then the x edge between them. In
  // the 3 by 3 case the third row adds only its own edges and links, so 4-5 is not drawn twice.
  const std::vector<Case> cases = {
      {ObjectKind::RoomOutline, true, 1, 6, {"1-2", "2-3", "4-5", "5-6"}},
      {ObjectKind::ClosedPolygon, true, 1, 3, {"1-2", "2-3", "3-1"}},
      {ObjectKind::OpenPolyline, false, 1, 3, {"1-2", "2-3"}},
      {ObjectKind::ClosedPolygon, true, 2, 8,
       {"1-2", "5-6", "x1-5", "2-3", "6-7", "x2-6", "3-4", "7-8", "x3-7", "4-1", "8-5", "x4-8"}},
      {ObjectKind::ClosedPolygon, true, 3, 9,
       {"1-2", "4-5", "x1-4", "2-3", "5-6", "x2-5", "3-1", "6-4", "x3-6", "7-8", "x4-7", "8-9", "x5-8", "9-7",
        "x6-9"}},
  };
  for (const Case& c : cases) {
    ObjectRecord* o = MakeOutline(c.kind, {}, c.closed, nullptr);
    for (int i = 0; i < c.points; ++i) AppendOutlinePoint(CreatePointAt(float(i), 0, float(i % 3)), o);
    // Set by hand after the points are appended, so that the same flat list of points is read as
    // the wanted number of rows.
    o->rows = c.rows;
    o->pointCount = c.points;
    std::vector<std::string> drawn;
    DrawPlanOutlineEdges(nullptr, o, kDrawAll, nullptr, Record, &drawn);
    EXPECT_EQ(drawn, c.edges) << c.kind << " rows " << c.rows;
    FreeObject(o);
  }
}

class RedrawTest : public PlanTest {
 protected:
  // At zoom 1 one plan point is one pixel, which the pixel offsets in these tests rely on.
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    ResetPlanView();
  }
  // The top byte is masked off, so only the three colour channels are compared.
  int Count(const std::vector<uint32_t>& image, uint32_t rgb) const {
    int n = 0;
    for (uint32_t p : image) n += (p & 0xFFFFFF) == rgb;
    return n;
  }
  // Divides by 257 as PlanColourRef does, so a 16-bit settings colour compares equal to the
  // painted pixel.
  static uint32_t Ref(const RGB16& c) { return Rgb(c.red / 257, c.green / 257, c.blue / 257); }
};

TEST_F(RedrawTest, HiddenFloorsDrawNothingAndThePenColourIsRestored) {
  floor(1)->shown = 0;
  MakeWall(floor(1), {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true, 8);
  const RGB16 pen = PlanPenColour(settings());
  const std::vector<uint32_t> image = Paint();
  EXPECT_EQ(Count(image, Ref(OtherFloorColour(settings()))), 0);
  EXPECT_TRUE(SameColour(PlanPenColour(settings()), pen));
  // Showing the same floor again proves that the zero count above came from the hidden floor and
  // not from a wall that never uses this colour.
  floor(1)->shown = 1;
  EXPECT_GT(Count(Paint(), Ref(OtherFloorColour(settings()))), 0);
  EXPECT_TRUE(SameColour(PlanPenColour(settings()), pen));
}

TEST_F(RedrawTest, FoundationRoomsAreHatchedInTheLightenedFoundationColour) {
  ObjectRecord* room = MakeWall(floor(0), {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, 8);
  room->planCategories = PlanFoundation | PlanFloor;
  const uint32_t hatch = Ref(LightenPlanColour(settings()->planColours[0]));
  EXPECT_EQ(Count(Paint(), hatch), 0);  // the foundation plan is not shown
  settings()->visiblePlans = PlanFoundation;
  EXPECT_GT(Count(Paint(), hatch), 20);
  // Halfway to full brightness, a tenth of the saturation.
  const RGB16 light = LightenPlanColour(RGB16{0xC0C0, 0, 0});
  EXPECT_EQ(light.red, 0xE060);
  // A tenth of the saturation leaves green a tenth below red: 57440 - 5744 = 51696. The tolerance
  // of 2 takes up the integer and float rounding.
  EXPECT_NEAR(light.green, 0xE060 - 0xE060 / 10, 2);
}

TEST_F(RedrawTest, WallToolOutlinesTheRoomsDotted) {
  MakeWall(floor(0), {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, 8);
  const uint32_t foundation = Ref(settings()->planColours[0]);
  EXPECT_EQ(Count(Paint(), foundation), 0);
  ActiveToolId = 7050;
  EXPECT_GT(Count(Paint(), foundation), 0);
  ActiveToolId = 200;
}

TEST_F(RedrawTest, DragFeedbackDrawsWallOutlinesInAWideRedPen) {
  MakeWall(floor(0), {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, 8);
  Paint();
  HDC dc = GetDC(canvas_);
  RECT all;
  GetClientRect(canvas_, &all);
  // FillRect and the redraw take logical coordinates, so the client rectangle is converted first,
  // as its two corner points.
  DPtoLP(dc, reinterpret_cast<POINT*>(&all), 2);
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // Wipes the ordinary paint, so the pixels read below can only come from the feedback.
  FillRect(dc, &all, white);
  // The address of a static merely supplies a non-null drag, which is what makes RedrawPlanObjects
  // leave out the fills.
  static int dragMarker;
  const auto* drag = reinterpret_cast<const PlanDragTransform*>(&dragMarker);
  RedrawPlanObjects(dc, design_->firstFloor, &all, kDrawAll | kDrawRedHighlight, drag);
  ReleaseDC(canvas_, dc);
  const POINT c = Centre();
  // Thickness 4 inches: 8 plan points, 8 pixels at zoom 1, centred on the centre line.
  EXPECT_EQ(Pixel(c.x, c.y - 40), Rgb(255, 0, 0));
  // The upper wall line lies 40 above the centre and its 8 pixels reach from 36 to 44. So 37 is
  // inside the band, while 30 and 50 fall outside.
  EXPECT_EQ(Pixel(c.x, c.y - 37), Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(c.x, c.y - 30), Rgb(255, 255, 255));  // no room fill under feedback
  EXPECT_EQ(Pixel(c.x, c.y - 50), Rgb(255, 255, 255));
}

}  // namespace

#include "core/kinds/roof_attachment.h"
#include "core/records/selection.h"

namespace {

TEST_F(RedrawTest, SkylightPartsAreLeftSelectedAsTheyWere) {
  ObjectRecord* wall = MakeWall(floor(0), {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, 8);
  ObjectRecord* skylight = MakeOutline(ObjectKind::Skylight, {{0, 0}, {10, 0}}, false, nullptr);
  AppendChildObject(skylight, wall);
  RoofAttachmentData data{};
  data.shape = 806;
  ObjectRecord* kept = MakeOutline(61, {{0, 0}, {5, 5}}, false, nullptr);
  ObjectRecord* plain = MakeOutline(61, {{5, 0}, {9, 5}}, false, nullptr);
  kept->next = plain;
  data.generatedParts = kept;
  skylight->kindData = &data;
  // One part is selected and the other is not. A draw that selected every part or cleared them all
  // would fail one of the two checks at the end.
  SelectPlanObject(skylight, 1, false);
  SelectPlanObject(kept, 1, false);
  ASSERT_TRUE(IsObjectSelected(skylight));
  ASSERT_TRUE(IsObjectSelected(kept));
  ASSERT_FALSE(IsObjectSelected(plain));
  static int dragMarker;
  HDC dc = GetDC(canvas_);
  DrawPlanObject(dc, wall, nullptr, kDrawAll | kDrawApplyMove, reinterpret_cast<const PlanDragTransform*>(&dragMarker));
  ReleaseDC(canvas_, dc);
  EXPECT_TRUE(IsObjectSelected(kept));
  EXPECT_FALSE(IsObjectSelected(plain));
  // The attachment data is a local variable, while the skylight hangs on a wall that outlives this
  // body, so the pointer is cleared first. The parts belong to the test and are unlinked and freed
  // one by one.
  skylight->kindData = nullptr;
  kept->next = nullptr;
  FreeObject(kept);
  FreeObject(plain);
}

}  // namespace

namespace {

TEST_F(RedrawTest, PrintingDrawsBlackOnThePrintDcAndLeavesTheCanvas) {
  MakeWall(floor(0), {{20, 20}, {100, 20}, {100, 80}, {20, 80}}, true, 8);
  MakeOutline(ObjectKind::ClosedPolygon, {{120, 20}, {160, 20}, {160, 60}, {120, 60}}, true, floor(0));
  const std::vector<uint32_t> canvas = Paint();
  HDC printer = CreateCompatibleDC(nullptr);
  // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with it would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(GdiGetScreenDC(), 400, 200);
  HGDIOBJ old = SelectObject(printer, bitmap);
  RECT all = {0, 0, 400, 200};
  FillRect(printer, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = printer;
  // Doubles every printed coordinate. The left wall side at (20, 50) lands at (40, 100), the
  // room's middle at (60, 50) at (120, 100), and the outline's top edge at (140, 20) at (280, 40).
  PlanPrintState.factorX = PlanPrintState.factorY = 2.0f;
  HDC dc = GetDC(canvas_);
  RedrawPlanObjects(dc, design_->firstFloor, &all, kDrawAll, nullptr);
  ReleaseDC(canvas_, dc);
  PlanPrintState = PrintState{};
  auto at = [&](int x, int y) { return GetPixel(printer, x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(40, 100), 0u);           // the wall body at x = 20, twice as large
  EXPECT_EQ(at(120, 100), 0xFFFFFFu);   // no room fill on paper
  EXPECT_EQ(at(280, 40), 0u);           // the outline's top edge, black
  EXPECT_EQ(casarix::CaptureWindowImage(canvas_), canvas);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(printer, old);
  DeleteObject(bitmap);
  DeleteDC(printer);
}

}  // namespace

namespace {

TEST_F(RedrawTest, SelectedOnlyFlagKeepsSelectedObjectsAndRoofsWithSelectedPoints) {
  ObjectRecord* roof = MakeOutline(ObjectKind::Roof, {{0, 0}, {10, 0}, {10, 10}}, true, floor(0));
  ObjectRecord* area = MakeOutline(ObjectKind::Area, {{0, 0}, {10, 0}, {10, 10}}, true, floor(0));
  EXPECT_FALSE(ShouldDrawObject(nullptr, kDrawAll));
  EXPECT_TRUE(ShouldDrawObject(area, kDrawAll));
  EXPECT_FALSE(ShouldDrawObject(area, kDrawSelectedOnly));
  EXPECT_FALSE(ShouldDrawObject(roof, kDrawSelectedOnly));
  EXPECT_FALSE(ShouldDrawObject(area, 0));
  // One selected point is enough for the roof, although the roof itself is not selected.
  roof->firstPoint->next->selected = 1;
  EXPECT_TRUE(ShouldDrawObject(roof, kDrawSelectedOnly));
  SelectPlanObject(area, 1, false);
  EXPECT_TRUE(ShouldDrawObject(area, kDrawSelectedOnly));
}

}  // namespace
