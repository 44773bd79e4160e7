// The rectangle and circle/oval tools through the real canvas, and the arc sampler and the
// rubber-band corners they share with other tools.
#include "tools/drag_tool.h"

#include "core/records/design.h"
#include "core/program/tool_ids.h"
#include "pages/detail_page.h"
#include "platform/gdi/testing/canvas.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_handlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tool_testing::ToolCanvasTest;
using Corners = std::vector<std::array<float, 3>>;

// Runs the tools on a canvas with the shape options at zero, so a test states only the option it
// is about.
class DragToolTest : public ToolCanvasTest {
 protected:
  // The base goes first because settings() is written afterwards. The three settings are distinct
  // from what a bare object need hold, and ExpectShape looks for them on the finished shape.
  void SetUp() override {
    ToolCanvasTest::SetUp();
    RectangleSquareOption = OvalCircleOption = 0;
    RectangleFromCentreOption = OvalFromCentreOption = 0;
    settings()->currentPlan = 256;
    settings()->objectAutoDimensions = 1;
    settings()->objectEditLevel = 1;
  }
  // The options are globals that outlive the fixture, so they are cleared here too, even when an
  // assertion has ended the test early.
  void TearDown() override {
    RectangleSquareOption = OvalCircleOption = 0;
    RectangleFromCentreOption = OvalFromCentreOption = 0;
    ToolCanvasTest::TearDown();
  }
  // Null for an empty floor and also for two or more objects, so a stray extra shape fails the
  // caller's ASSERT_TRUE as well.
  ObjectRecord* Only() {
    const auto all = Objects();
    return all.size() == 1 ? all[0] : nullptr;
  }
  // Category 256 and the two ones are the settings from SetUp; kind, subtype and width are what
  // SetDetailShapeFields writes by itself.
  static void ExpectShape(const ObjectRecord* o, int32_t subtype) {
    EXPECT_EQ(o->kind, ObjectKind::Detail);
    EXPECT_EQ(o->subtype, subtype);
    EXPECT_EQ(o->closed, 1);
    EXPECT_FLOAT_EQ(o->width, -1.0f);
    EXPECT_EQ(o->planCategories, 256);
    EXPECT_EQ(o->alignment, 1);
    EXPECT_EQ(o->kindValue, 1);
  }
  // Changed pixels of the client image within the logical x range, whole height.
  int ChangedInColumns(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int left,
                       int right) const {
    // This capture only supplies the image size; the comparison is between the two images passed
    // in, which must both have that size. The logical limits are converted to client pixels and
    // then clamped to the image, with the right one excluded.
    int w = 0, h = 0;
    casarix::CaptureWindowImage(canvas_, &w, &h);
    const int l = Client({left, 0}).x, r = Client({right, 0}).x;
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = std::max(0, l); x < std::min(w, r); ++x) n += before[y * w + x] != after[y * w + x];
    return n;
  }
};

// The distance is taken in window units, so zoom must change the size of the rectangle but not the
// decision between click and drag.
TEST_F(DragToolTest, AReleaseUnderTheThresholdIsAClickAtEveryZoom) {
  // 19.2 and exactly 20 window units from the press, at two zooms.
  struct Case {
    float zoom;
    POINT release;
    bool made;
  } cases[] = {{1.0f, {12, 15}, false}, {1.0f, {12, 16}, true}, {2.5f, {12, 15}, false}, {2.5f, {12, 16}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " " << c.release.y);
    // The list head has to be cleared after the free, or the floor would still point at released
    // objects. Starting empty also lets Only() find the single new one.
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    SetZoom(c.zoom);
    Drag(7700, {0, 0}, {{6, 8}, c.release});
    EXPECT_EQ(!Objects().empty(), c.made);
    // A click ends with tool 200 active and no undo step; a finished rectangle keeps 7700 active
    // and adds one step.
    EXPECT_EQ(ActiveToolId, c.made ? 7700 : 200);
    EXPECT_EQ(UndoStepsOfLastDrag(), c.made ? 1 : 0);
    // Checked for both outcomes, because the click path must let go of the mouse just as the drag
    // path does.
    EXPECT_EQ(PlanMouseCaptured, 0);
    if (!c.made) continue;
    EXPECT_STREQ(LastUndoLabel, "Rectangle Tool");
    // Window units become plan units through the zoom: at 2.5 the release at 12, 16 lies at 4.8,
    // 6.4.
    const float x = 12 / c.zoom, z = 16 / c.zoom;
    ExpectPoints(Only(), Corners{{x, 0, z}, {x, 0, 0}, {0, 0, 0}, {0, 0, z}});
  }
}

TEST_F(DragToolTest, SquareOptionAndShiftChooseTheShapeAndTheDepthDimension) {
  // All four combinations of option and Shift: the figure is square exactly when the two differ,
  // so Shift turns a square option back into a free rectangle.
  struct Case {
    uint8_t option;
    bool shift;
    bool square;
  } cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.option) << c.shift);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    RectangleSquareOption = c.option;
    Drag(7700, {0, 0}, {{30, 20}, {60, 30}}, c.shift ? std::vector<int>{VK_SHIFT} : std::vector<int>{});
    ASSERT_TRUE(Only());
    // The release is at 60, 30. When square, the horizontal run of 60 also sets the depth, so z
    // becomes 60 in place of 30.
    const float z = c.square ? 60.0f : 30.0f;
    ExpectPoints(Only(), Corners{{60, 0, z}, {60, 0, 0}, {0, 0, 0}, {0, 0, z}});
    ExpectShape(Only(), 1);

    // The feedback of one call: the width dimension always, the depth dimension 25 points left
    // of the anchor only while the figure is free.
    const std::vector<uint32_t> before = Paint();
    // The handler is called directly from here on, without the drag protocol, so the anchor and
    // the key word have to be set by hand.
    TheDragContext.anchorPoint[0] = TheDragContext.anchorPoint[1] = TheDragContext.anchorPoint[2] = 0;
    PlanConstraintKeys = c.shift ? kShiftKeyBit : 0;
    HDC dc = GetDC(canvas_);
    // In this mode drawing the same thing twice restores the pixels. The handler fetches a DC of
    // its own, so the test relies on the canvas handing out one whose mode is set here.
    SetROP2(dc, R2_NOTXORPEN);
    RectangleTool(0, 0, 60, 0, z, 2);
    const std::vector<uint32_t> after = casarix::CaptureWindowImage(canvas_);
    // Same arguments and same key word as the first call; any difference would leave pixels behind
    // and fail the comparison with `before`.
    RectangleTool(0, 0, 60, 0, z, 2);
    SetROP2(dc, R2_COPYPEN);
    ReleaseDC(canvas_, dc);
    // With the anchor at 0 and the point at 60, the depth line stands at 0 - 25 = -25, inside the
    // columns -40 to -12, where neither the outline nor the width line reaches.
    EXPECT_EQ(ChangedInColumns(before, after, -40, -12) > 0, !c.square);
    EXPECT_GT(ChangedInColumns(before, after, 20, 40), 0);
    EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
    PlanConstraintKeys = 0;
  }
}

// The method chosen on the tool's page: a rectangle from its centre.
TEST_F(DragToolTest, FromCentreTheReleaseIsACorner) {
  // The second choice of method stands before ASSERT_TRUE, which would leave the test on failure
  // and skip it.
  ASSERT_TRUE(ChooseDrawingToolMethod(kToolCadRectangle, 11301));
  Drag(7700, {10, 10}, {{30, 20}, {50, 40}});
  ChooseDrawingToolMethod(kToolCadRectangle, 11300);
  ASSERT_TRUE(Only());
  // The press at 10, 10 is the middle. The corner opposite the release at 50, 40 is 2 * 10 - 50 =
  // -30 and 2 * 10 - 40 = -20.
  ExpectPoints(Only(), Corners{{50, 0, 40}, {50, 0, -20}, {-30, 0, -20}, {-30, 0, 40}});
  // The anchor is mirrored only during a handler call; afterwards it must hold the press again.
  EXPECT_FLOAT_EQ(TheDragContext.anchorPoint[0], 10.0f);
}

TEST_F(DragToolTest, AnOvalHasFourPointsAtItsAxisEndsWithHandles) {
  Drag(7701, {0, 0}, {{40, 20}, {80, 40}});
  ObjectRecord* o = Only();
  ASSERT_TRUE(o);
  ExpectShape(o, 2);
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
  EXPECT_STREQ(LastUndoLabel, "Circle/Oval Tool");
  // The box runs from 0 to 80 and 0 to 40, so its centre is 40, 20 and the points are the middles
  // of its sides, starting at the largest x and going on to the largest z.
  const Corners want{{80, 0, 20}, {40, 0, 40}, {0, 0, 20}, {40, 0, 0}};
  const Corners got = Points(o);
  ASSERT_EQ(got.size(), 4u);
  int i = 0;
  // Walks the list and the copied points in step; the size check above keeps `i` within `got`.
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[i][a], want[i][a], 0.01f) << i;
    // The handle runs along the ellipse, across the axis the point ends.
    const bool onX = i % 2 == 0;
    // Points 0 and 2 end the x axis, so their handles have no x part; points 1 and 3 end the z
    // axis and have no z part. The next check rules out handles of no length, which would pass
    // this one.
    EXPECT_NEAR(onX ? p->outHandle[0] : p->outHandle[2], 0.0f, 0.01f) << i;
    EXPECT_GT(std::fabs(onX ? p->outHandle[2] : p->outHandle[0]), 1.0f) << i;
  }
}

TEST_F(DragToolTest, ElevationRectanglesTakeTheirCornersInTheirOwnPlane) {
  struct Case {
    int16_t orientation;
    Corners corners;
  } cases[] = {
      {1, {{40, -30, 5}, {40, 0, 5}, {0, 0, 5}, {0, -30, 5}}},
      {3, {{0, -30, 60}, {0, 0, 60}, {0, 0, 5}, {0, -30, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    settings()->viewOrientation = c.orientation;
    // Fills in what the protocol would supply. The window points lie sqrt(40 * 40 + 30 * 30) = 50
    // apart, enough to count as a drag.
    PlanDragContext& d = TheDragContext;
    d.downWindowPoint[0] = d.downWindowPoint[1] = 0;
    d.upWindowPoint[0] = 40, d.upWindowPoint[1] = 30;
    // All three coordinates differ between press and release, so the expected corners show which
    // one is ignored: orientation 1 keeps the anchor's z of 5 and orientation 3 its x of 0.
    const float a[3] = {0, 0, 5}, u[3] = {40, -30, 60};
    std::copy(a, a + 3, d.anchorPoint);
    std::copy(u, u + 3, d.upPoint);
    RectangleTool(40, 30, u[0], u[1], u[2], 3);
    ASSERT_TRUE(Only());
    ExpectPoints(Only(), c.corners);
  }
  settings()->viewOrientation = 2;
}

TEST_F(DragToolTest, FrontViewOvalsAreCirclesUnlessShiftIsHeld) {
  settings()->viewOrientation = 1;
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    PlanDragContext& d = TheDragContext;
    d.downWindowPoint[0] = d.downWindowPoint[1] = 0;
    d.upWindowPoint[0] = 80, d.upWindowPoint[1] = 40;
    // The run is 80 across but only 40 in height. Without Shift the height copies the 80; with
    // Shift it stays 40.
    const float a[3] = {0, 0, 5}, u[3] = {80, -40, 5};
    std::copy(a, a + 3, d.anchorPoint);
    std::copy(u, u + 3, d.upPoint);
    // The key word is global and read during the call, so it is cleared straight afterwards,
    // before an assertion can end the test.
    PlanConstraintKeys = shift ? kShiftKeyBit : 0;
    CircleOvalTool(80, 40, u[0], u[1], u[2], 3);
    PlanConstraintKeys = 0;
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    // The limits start inside out, so the first point replaces both. The four points lie at the
    // axis ends, which makes their extent that of the whole ellipse.
    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
    for (const auto& p : Points(o))
      for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], p[i]), high[i] = std::max(high[i], p[i]);
    EXPECT_NEAR(high[0] - low[0], 80.0f, 0.01f);
    EXPECT_NEAR(high[1] - low[1], shift ? 40.0f : 80.0f, 0.01f) << "a circle unless Shift is held";
    EXPECT_NEAR(low[2], 5.0f, 0.01f);
    EXPECT_NEAR(high[2], 5.0f, 0.01f);
  }
  settings()->viewOrientation = 2;
}

// With spans of 90 degrees a full turn has 4 spans and 5 points, a quarter 1 span and 2 points. A
// sweep of 0 or 0.000005 is taken as one degree: 2 points, or 1 with the last dropped.
TEST_F(DragToolTest, SampleArcPointsCountsAndPoints) {
  Canvas canvas(64, 64);
  struct Case {
    const char* name;
    float rect[4];
    float sweep;
    bool dropLast;
    int32_t count;
  } cases[] = {
      {"full ellipse, drop last", {0, 0, 40, 80}, 360, true, 4},
      {"full ellipse, every point", {0, 0, 40, 80}, 360, false, 5},
      {"zero sweep samples one degree", {0, 0, 40, 80}, 0.0f, false, 2},
      {"within the zero band", {0, 0, 40, 80}, 0.000005f, true, 1},
      {"quarter", {0, 0, 40, 80}, 90, false, 2},
      {"equal corners", {10, 10, 10, 10}, 360, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float positions[5 * 3] = {}, in[5 * 3] = {}, out[5 * 3] = {};
    // Starts at -1 so that a count of 0, expected for equal corners, is seen to have been written.
    int32_t count = -1;
    SampleArcPoints(canvas.dc, c.rect, 0, c.sweep, 2, 7.0f, positions, in, out, false, &count, c.dropLast, 90);
    EXPECT_EQ(count, c.count);
    // In orientation 2 the ellipse lies in x and z, so the depth of 7 must appear as y in each
    // point.
    for (int i = 0; i < count; ++i) EXPECT_FLOAT_EQ(positions[3 * i + 1], 7.0f) << "the third coordinate";
  }
  // Nothing is drawn for equal corners; the full ellipse is, on the plan canvas.
  const std::vector<uint32_t> before = Paint();
  const float point[4] = {10, 10, 10, 10}, ellipse[4] = {-40, -60, 40, 60};
  int32_t count = -1;
  HDC dc = GetDC(canvas_);
  // Equal corners must leave the image untouched, so this call comes before the ellipse that
  // changes it.
  SampleArcPoints(dc, point, 0, 360, 2, 0, nullptr, nullptr, nullptr, true, &count, true, 90);
  EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
  SampleArcPoints(dc, ellipse, 0, 360, 2, 0, nullptr, nullptr, nullptr, true, &count, true, 90);
  ReleaseDC(canvas_, dc);
  EXPECT_FALSE(casarix::CaptureWindowImage(canvas_) == before);
  // Without a DC, rectangle or count nothing happens.
  count = -1;
  // The missing DC is refused before the count is reset, so -1 survives; a rectangle without
  // extent would have given 0.
  SampleArcPoints(nullptr, ellipse, 0, 360, 2, 0, nullptr, nullptr, nullptr, false, &count, true, 90);
  EXPECT_EQ(count, -1);
}

// Needs no canvas fixture: scaling is off in every call, so the zoom plays no part and the results
// follow from the arguments alone.
TEST(OrderRubberBandCorners, OrdersRoundsAndCentres) {
  // Some rows worked out: centred, 10 with 30 gives 10 - 20 = -10 on the left. Beyond 16 bits,
  // 40000 wraps to 40000 - 65536 = -25536 in the window rectangle while the float one keeps it.
  // Square and upward, the side of 30 takes the top to 20 - 30 = -10, and adding 0.5 and
  // truncating makes that -9.
  struct Case {
    const char* name;
    float ha, va, hb, vb;
    bool centred;
    uint8_t keys;
    bool square;
    float rect[4];  // top, left, bottom, right
    RECT window;
  } cases[] = {
      {"in order", 10, 20, 30.4f, 50.6f, false, 0, false, {20, 10, 50.6f, 30.4f}, {10, 20, 30, 51}},
      {"swapped", 30.4f, 50.6f, 10, 20, false, 0, false, {20, 10, 50.6f, 30.4f}, {10, 20, 30, 51}},
      {"centred", 10, 20, 30, 50, true, 0, false, {-10, -10, 50, 30}, {-10, -10, 30, 50}},
      {"centred, swapped", 30, 50, 10, 20, true, 0, false, {20, 10, 80, 50}, {10, 20, 50, 80}},
      {"degenerate", 5, 5, 5, 5, false, 0, false, {5, 5, 5, 5}, {5, 5, 5, 5}},
      {"beyond 16 bits", 0, 0, 40000, 10, false, 0, false, {0, 0, 10, 40000}, {0, 0, -25536, 10}},
      {"square, upward (rounded toward zero)", 10, 20, 40, 0, false, kShiftKeyBit, true, {-10, 10, 20, 40}, {10, -9, 40, 20}},
      {"square without Shift", 10, 20, 40, 0, false, kCtrlKeyBit, true, {0, 10, 20, 40}, {10, 0, 40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float rect[4] = {};
    RECT window{};
    // The row with Ctrl goes through the square form as well, to show that only the Shift bit
    // changes the corner.
    if (c.square)
      OrderRubberBandCornersSquare(c.keys, c.ha, c.va, c.hb, c.vb, rect, &window, false, c.centred);
    else
      OrderRubberBandCorners(c.ha, c.va, c.hb, c.vb, rect, &window, false, c.centred);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rect[i], c.rect[i]) << i;
    EXPECT_EQ(window.left, c.window.left);
    EXPECT_EQ(window.top, c.window.top);
    EXPECT_EQ(window.right, c.window.right);
    EXPECT_EQ(window.bottom, c.window.bottom);
  }
  // Filled with ones so that any write would show: with the window rectangle missing, the float
  // one must be left alone too.
  float rect[4] = {1, 1, 1, 1};
  OrderRubberBandCorners(0, 0, 5, 5, rect, nullptr, false, false);
  EXPECT_EQ(rect[0], 1.0f) << "nothing without both outputs";
}

}  // namespace
