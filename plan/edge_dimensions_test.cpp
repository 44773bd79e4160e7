#include "plan/edge_dimensions.h"
#include "services/program_services.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "plan/plan_symbols.h"
#include "plan/testing/plan_fixture.h"

#include <gtest/gtest.h>

#include "plan/testing/printed_texts.h"

#include <string>
#include <vector>

using namespace plan_testing;

namespace {

const uint32_t kBackground = Rgb(248, 248, 255);

class EdgeDimensionsTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    savedLabelDC_ = TheProgram().labelDC;
    TheProgram().labelDC = nullptr;
    Zoom(1.0f);
  }
  void TearDown() override {
    TheProgram().labelDC = savedLabelDC_;
    PlanTest::TearDown();
  }
  void Zoom(float zoom) {
    settings()->planZoom = zoom;
    ResetPlanView();
  }
  std::vector<uint32_t> Image() const { return casarix::CaptureWindowImage(canvas_); }
  // Paints the plan at zoom 1 and 2 and compares each with its golden `name`_zoom_N.png.
  void ExpectGoldens(const std::string& name) {
    for (float zoom : {1.0f, 2.0f}) {
      Zoom(zoom);
      int w = 0, h = 0;
      const std::vector<uint32_t> image = Paint(&w, &h);
      ExpectGoldenImage((name + "_zoom_" + std::to_string(int(zoom)) + ".png").c_str(), image, w, h);
    }
    Zoom(1.0f);
  }
  // Inked pixels of the plan box (x0, z0) - (x1, z1) at the current zoom.
  int InkIn(float x0, float z0, float x1, float z1) const {
    float ax = 0, ay = 0, bx = 0, by = 0;
    ProjectPlanPoint(x0, 0, z0, &ax, &ay);
    ProjectPlanPoint(x1, 0, z1, &bx, &by);
    const POINT c = Centre();
    int n = 0;
    for (int y = RoundToDevice(ay); y <= RoundToDevice(by); ++y)
      for (int x = RoundToDevice(ax); x <= RoundToDevice(bx); ++x) n += Pixel(c.x + x, c.y + y) != kBackground;
    return n;
  }
  // A wall from (-90, 0) to (90, 0), 12 plan points thick (6 inches), with openings 24 wide
  // centred at the given distances from its start.
  ObjectRecord* WallWithOpenings(std::initializer_list<float> distances) {
    ObjectRecord* wall = MakeWall(floor(0), {{-90, 0}, {90, 0}}, false, 12);
    int16_t kind = ObjectKind::Door;
    for (float d : distances) {
      MakeOpening(wall, wall->firstPoint, {kind, 501, d, 24, 40});
      kind = kind == ObjectKind::Door ? ObjectKind::Window : ObjectKind::Door;
    }
    return wall;
  }
  HDC savedLabelDC_ = nullptr;
};

TEST_F(EdgeDimensionsTest, WallSegmentsWithNoneToThreeCrowdedOpenings) {
  const std::vector<std::vector<float>> cases = {{}, {90}, {50, 130}, {50, 90, 130}};
  for (size_t n = 0; n < cases.size(); ++n) {
    ObjectRecord* wall = MakeWall(floor(0), {{-90, 0}, {90, 0}}, false, 12);
    int16_t kind = ObjectKind::Door;
    for (float d : cases[n]) {
      MakeOpening(wall, wall->firstPoint, {kind, 501, d, 24, 40});
      kind = kind == ObjectKind::Door ? ObjectKind::Window : ObjectKind::Door;
    }
    ExpectGoldens("wall_openings_" + std::to_string(n));
    FreeObject(wall);
  }
}

TEST_F(EdgeDimensionsTest, OverallLengthOnlyWithTwoOpeningsTwentyFurtherOut) {
  // The chain's dimension line lies t + 5 + 15 = 22 above the centre line (t = 6 - 4), the
  // overall one 20 further out; each shows its length text on a box of the background.
  settings()->openingCallouts = 0;
  struct Case {
    std::initializer_list<float> distances;
    bool overall;
  };
  for (const Case& c : {Case{{90}, false}, Case{{50, 130}, true}}) {
    ObjectRecord* wall = WallWithOpenings(c.distances);
    Paint();
    EXPECT_GT(InkIn(-80, -23, -60, -21), 0);
    EXPECT_EQ(InkIn(-80, -43, -60, -41) > 0, c.overall);
    FreeObject(wall);
  }
}

TEST_F(EdgeDimensionsTest, CrowdedCalloutsMoveToTheDimensionSideAndBack) {
  // Dimensions off: only the callouts show. They sit below the wall (away from the dimension
  // side above it) unless one follows its neighbour closer than 48.
  settings()->autoDimensioning = 0;
  ObjectRecord* wall = WallWithOpenings({50, 90, 130});
  for (float zoom : {1.0f, 2.0f}) {
    Zoom(zoom);
    Paint();
    SCOPED_TRACE(zoom);
    const float xs[3] = {-40, 0, 40};
    const bool above[3] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(InkIn(xs[i] - 4, -30, xs[i] + 4, -12) > 0, above[i]) << i;
      EXPECT_EQ(InkIn(xs[i] - 4, 12, xs[i] + 4, 30) > 0, !above[i]) << i;
    }
  }
  // Callouts off as well: only the wall and its openings.
  settings()->openingCallouts = 0;
  Zoom(1.0f);
  Paint();
  EXPECT_EQ(InkIn(-60, -40, 60, -12) + InkIn(-60, 12, 60, 40), 0);
  // The segment's own switches: bit 0 no dimensions, bit 1 no callouts.
  settings()->autoDimensioning = 1;
  settings()->openingCallouts = 1;
  wall->firstPoint->flags = 1;
  Paint();
  EXPECT_EQ(InkIn(-80, -23, -70, -21), 0);
  EXPECT_GT(InkIn(-44, 12, -36, 30), 0);
  wall->firstPoint->flags = 2;
  Paint();
  EXPECT_GT(InkIn(-80, -23, -70, -21), 0);
  EXPECT_EQ(InkIn(-44, 12, -36, 30), 0);
}

// Regression: door and window callouts were drawn at half the label font, about 3 pixels high at
// the usual zoom, where the dimension texts beside them read well. Printed (the page keeps its
// words with their sizes), a callout is as tall as the dimension texts.
TEST_F(EdgeDimensionsTest, CalloutsAreAsTallAsTheDimensionTexts) {
  ObjectRecord* wall = WallWithOpenings({50, 130});
  const std::vector<casarix::PrintedText> texts = PrintedTexts([&] {
    HDC screen = GetDC(canvas_);
    DrawObjectEdgeDimension(screen, wall, wall->firstPoint, wall->firstPoint->next, false);
    ReleaseDC(canvas_, screen);
  });
  int callouts = 0, lengths = 0, calloutSize = 0, lengthSize = 0;
  for (const casarix::PrintedText& t : texts) {
    const bool callout = t.text.find(" x ") != std::string::npos;
    (callout ? callouts : lengths) += 1;
    (callout ? calloutSize : lengthSize) = std::abs(t.pixelSize);
  }
  EXPECT_EQ(callouts, 2);
  EXPECT_GE(lengths, 3);
  EXPECT_GT(lengthSize, 0);
  EXPECT_EQ(calloutSize, lengthSize);
  FreeObject(wall);
}

TEST_F(EdgeDimensionsTest, OpeningsSortByDistanceKeepingTheOrderOfEqualOnes) {
  ObjectRecord* wall = MakeWall(floor(0), {{-90, 0}, {90, 0}, {90, 90}}, false, 12);
  OutlinePoint* a = wall->firstPoint;
  const float distances[] = {120, 40, 80, 40, 120, 10};
  std::vector<OpeningData*> data;
  for (float d : distances) data.push_back(static_cast<OpeningData*>(MakeOpening(wall, a, {ObjectKind::Door, 501, d})->kindData));
  MakeOpening(wall, a->next, {ObjectKind::Window, 600, 30});  // on the other segment
  ObjectRecord* fixture = MakeOpening(wall, a, {ObjectKind::WallFixture, 0, 60});
  int32_t count = 0;
  std::vector<OpeningData*> order;
  OpeningData* last = nullptr;
  for (OpeningData* d = SortSegmentOpenings(wall, a, false, nullptr, &count); d; d = d->chainNext) {
    EXPECT_EQ(d->chainPrev, last);
    order.push_back(d);
    last = d;
  }
  EXPECT_EQ(count, 6);
  EXPECT_EQ(order, (std::vector<OpeningData*>{data[5], data[1], data[3], data[2], data[0], data[4]}));
  // The live filter takes every opening kind but the one being placed.
  SortSegmentOpenings(wall, a, true, wall->firstChild, &count);
  EXPECT_EQ(count, 6);
  fixture->subtype = 138;
  SortSegmentOpenings(wall, a, true, nullptr, &count);
  EXPECT_EQ(count, 6);
}

TEST_F(EdgeDimensionsTest, FaceMeasuredSegmentsFollowTheCorner) {
  struct Case {
    float nextZ;       // the third corner: below (away from the dimensions) or above
    int16_t side;      // the segment's side switch
    float endX;        // where the measured segment ends
  };
  const Case cases[] = {{60, 0, 66}, {-160, 0, 54}, {60, 1, 54}, {-160, 1, 66}};
  for (const Case& c : cases) {
    ObjectRecord* wall = MakeWall(floor(0), {{-80, -50}, {60, -50}, {60, c.nextZ}}, false, 12);
    OutlinePoint* a = wall->firstPoint;
    a->shortValues[1] = c.side;
    float x1, z1, x2, z2;
    OffsetWallSegmentToFace(wall, a, a->next, &x1, &z1, &x2, &z2);
    EXPECT_EQ(x2, 60) << "centre line unless measured at the face";
    a->shortValues[0] = 1;
    OffsetWallSegmentToFace(wall, a, a->next, &x1, &z1, &x2, &z2);
    EXPECT_FLOAT_EQ(x1, -80);  // no neighbour before A
    EXPECT_FLOAT_EQ(x2, c.endX) << c.nextZ << " side " << c.side;
    EXPECT_FLOAT_EQ(z2, -50);
    FreeObject(wall);
  }
  // A closed wall's first segment takes the last corner as the neighbour before A.
  ObjectRecord* room = MakeWall(floor(0), {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, 12);
  room->firstPoint->shortValues[0] = 1;
  float x1, z1, x2, z2;
  OffsetWallSegmentToFace(room, room->firstPoint, room->firstPoint->next, &x1, &z1, &x2, &z2);
  EXPECT_FLOAT_EQ(x1, -66);
  EXPECT_FLOAT_EQ(x2, 66);
  FreeObject(room);
  // The corner's body as the wall builder makes it: an L of the wall's thickness.
  ObjectRecord* corner = MakeWall(floor(0), {{-80, -50}, {60, -50}, {60, 60}}, false, 12, 0);
  FreeObject(static_cast<ObjectRecord*>(corner->kindData));
  ObjectRecord* body = MakeOutline(ObjectKind::WallBodyClosed,
                                   {{-80, -56}, {66, -56}, {66, 60}, {54, 60}, {54, -44}, {-80, -44}}, true, nullptr);
  body->subtype = kSubtypeWallBody;
  body->kindPointer = corner;
  corner->kindData = body;
  corner->firstPoint->shortValues[0] = 1;
  ExpectGoldens("wall_face_corner");
}

TEST_F(EdgeDimensionsTest, ARoomWithTheFloorPlanHiddenMeasuresBeyondItsOpenings) {
  // A room's segment with a door: with the Floor plan shown the chain and its callout; hidden,
  // one plain length pushed out by half the room's fourth value (10 inches: 20 plan points),
  // and no callout.
  ObjectRecord* room = MakeWall(floor(0), {{-90, 0}, {90, 0}}, false, 12, kSubtypeRoom);
  MakeOpening(room, room->firstPoint, {ObjectKind::Door, 501, 60, 24, 40});
  room->kindValues[3] = 20;
  UnlinkObject(room);
  struct Case {
    bool floorShown;
    float lineZ;  // the dimension line: t + offset + 15 above the centre line
    bool callout;
  };
  for (const Case& c : {Case{true, -22, true}, Case{false, -42, false}}) {
    if (c.floorShown) settings()->visiblePlans |= PlanFloor;
    else settings()->visiblePlans &= ~PlanFloor;
    Paint();
    HDC dc = GetDC(canvas_);
    DrawObjectEdgeDimension(dc, room, room->firstPoint, room->firstPoint->next, true);
    ReleaseDC(canvas_, dc);
    EXPECT_GT(InkIn(70, c.lineZ - 1, 80, c.lineZ + 1), 0) << c.floorShown;
    EXPECT_EQ(InkIn(70, -64 - c.lineZ - 1, 80, -64 - c.lineZ + 1), 0) << c.floorShown;
    EXPECT_EQ(InkIn(-34, 12, -26, 30) > 0, c.callout) << c.floorShown;
  }
  settings()->visiblePlans |= PlanFloor;
  FreeObject(room);
}

TEST_F(EdgeDimensionsTest, MetricWallsStartTheirDimensionsOutsideTheWall) {
  settings()->unitKind = 8;  // metres
  ObjectRecord* wall = MakeWall(floor(0), {{-90, 0}, {90, 0}}, false, 12);
  wall->width = 0.2f;
  EXPECT_NEAR(WallDimensionBase(wall), 0.2f * 39.370079f - 4.0f, 0.001f);
  settings()->unitKind = 1;
  wall->width = 6.0f;
  EXPECT_FLOAT_EQ(WallDimensionBase(wall), 2.0f);
}

TEST_F(EdgeDimensionsTest, LiveDimensionsDrawnTwiceLeaveTheCanvasAsItWas) {
  ObjectRecord* empty = MakeWall(floor(0), {{-90, -30}, {90, -30}}, false, 12);
  ObjectRecord* wall = WallWithOpenings({50});
  ObjectRecord* door = MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 501, 120, 24, 40});
  Paint();
  const std::vector<uint32_t> before = Image();
  HDC dc = GetDC(canvas_);
  struct Case {
    ObjectRecord* wall;
    const ObjectRecord* placed;
    float offset;
  };
  // Along the empty wall 25 out; beside a window with the door being placed, 45.
  for (const Case& c : {Case{empty, nullptr, 25}, Case{wall, door, 45}}) {
    const float position[2] = {30, c.wall->firstPoint->position[2]};
    DrawWallOpeningDimensions(dc, c.wall, c.wall->firstPoint, c.wall->firstPoint->next, position, c.placed);
    const std::vector<uint32_t> shown = Image();
    EXPECT_NE(shown, before);
    const float z = position[1] - c.offset;
    EXPECT_GT(InkIn(-10, z - 1, 10, z + 1), 0) << c.offset;
    DrawWallOpeningDimensions(dc, c.wall, c.wall->firstPoint, c.wall->firstPoint->next, position, c.placed);
    EXPECT_EQ(Image(), before) << c.offset;
  }
  ReleaseDC(canvas_, dc);
}

TEST_F(EdgeDimensionsTest, EachEdgeDimensionKind) {
  struct Case {
    int16_t kind;
    int32_t alignment;
    const char* name;
  };
  const Case cases[] = {{ObjectKind::Area, 0, "area"},        {ObjectKind::Floor, 1, "floor"},
                        {ObjectKind::PropertyLine, 0, "property_line"}, {ObjectKind::Fence, 0, "fence"},
                        {ObjectKind::Detail, 0, "detail"},    {ObjectKind::Railing, 0, "railing"},
                        {ObjectKind::Deck, 1, "deck"},        {ObjectKind::ImagePanel, 0, "image_panel"},
                        {137, 0, "zero_offset"}};
  for (const Case& c : cases) {
    ObjectRecord* o = MakeOutline(c.kind, {{-80, 40}, {-80, -40}, {80, -40}}, false, floor(0));
    o->alignment = c.alignment;
    o->firstPoint->next->kind = 6;   // a fence's gate starts here
    o->firstPoint->next->flags = 1;  // a deck's railing starts here
    ExpectGoldens(std::string("edges_") + c.name);
    FreeObject(o);
  }
}

TEST_F(EdgeDimensionsTest, EdgeLengthConditions) {
  struct Case {
    int16_t kind;
    int32_t alignment;
    bool curved;
    bool automatic;
    bool drawn;
  };
  const Case cases[] = {
      {ObjectKind::Floor, 1, false, true, true},  {ObjectKind::Floor, 0, false, true, false},
      {ObjectKind::Floor, 1, true, true, false},  {ObjectKind::Fence, 0, true, true, true},
      {ObjectKind::Deck, 0, false, true, false},  {ObjectKind::Deck, 1, false, true, true},
      {ObjectKind::Detail, 1, false, true, false}, {ObjectKind::Detail, 0, false, true, true},
      {ObjectKind::Area, 0, false, false, false}, {137, 0, false, false, true},
      {ObjectKind::Wall, 0, false, false, false},
  };
  for (const Case& c : cases) {
    ObjectRecord* o = MakeOutline(c.kind, {{-80, 0}, {80, 0}}, false, nullptr);
    o->alignment = c.alignment;
    if (c.curved) o->firstPoint->outHandle[2] = -40;
    settings()->autoDimensioning = c.automatic;
    Paint();
    const std::vector<uint32_t> before = Image();
    HDC dc = GetDC(canvas_);
    DrawObjectEdgeDimension(dc, o, o->firstPoint, o->firstPoint->next, true);
    ReleaseDC(canvas_, dc);
    EXPECT_EQ(Image() != before, c.drawn) << c.kind << " alignment " << c.alignment << " curved " << c.curved;
    FreeObject(o);
  }
}

TEST_F(EdgeDimensionsTest, APropertyLineTakesTheOtherSide) {
  for (int16_t kind : {ObjectKind::Area, ObjectKind::PropertyLine}) {
    ObjectRecord* o = MakeOutline(kind, {{-80, 0}, {80, 0}}, false, floor(0));
    Paint();
    const bool above = InkIn(-30, -30, 30, -4) > 0, below = InkIn(-30, 4, 30, 30) > 0;
    EXPECT_NE(above, below) << kind;
    EXPECT_EQ(above, kind == ObjectKind::Area) << kind;
    FreeObject(o);
  }
}

TEST_F(EdgeDimensionsTest, EachDimensionObject) {
  struct Case {
    int16_t kind;
    std::initializer_list<std::pair<float, float>> points;
  };
  const Case cases[] = {{104, {{-80, 20}, {80, 20}}},
                        {106, {{-60, -40}, {60, 40}}},
                        {108, {{-70, 40}, {-20, -30}, {60, -30}}},
                        {141, {{-80, 40}, {-80, -30}, {80, -30}, {80, 10}}},
                        {142, {{-80, 40}, {-80, -20}, {60, -20}, {60, 30}}},
                        {143, {{-70, 40}, {-40, -30}, {70, 10}, {60, 50}}}};
  settings()->autoDimensioning = 0;  // dimension objects show regardless
  for (const Case& c : cases) {
    ObjectRecord* o = MakeOutline(c.kind, c.points, false, floor(0));
    ExpectGoldens("dimension_object_" + std::to_string(c.kind));
    FreeObject(o);
  }
}

}  // namespace
