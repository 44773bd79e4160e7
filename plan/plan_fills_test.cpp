#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "plan/plan_settings.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "plan/testing/plan_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plan_testing;

namespace {

const uint32_t kBackground = Rgb(248, 248, 255);

class PlanFillsTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    ResetPlanView();
  }
  uint32_t At(float x, float z) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    const POINT c = Centre();
    return Pixel(c.x + RoundToDevice(px), c.y + RoundToDevice(py));
  }
  int InkIn(float x0, float z0, float x1, float z1) const {
    int n = 0;
    for (float z = z0; z <= z1; ++z)
      for (float x = x0; x <= x1; ++x) n += At(x, z) != kBackground;
    return n;
  }
  // Runs `draw` on the canvas DC over a freshly painted plan; true when it changed the picture.
  template <typename F>
  bool Changes(F draw) {
    Paint();
    const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_);
    HDC dc = GetDC(canvas_);
    draw(dc);
    ReleaseDC(canvas_, dc);
    return casarix::CaptureWindowImage(canvas_) != before;
  }
};

TEST_F(PlanFillsTest, RoomsOfTheWorkingFloorAreFilledAndOutlinedForTheWallTools) {
  ObjectRecord* room = MakeWall(floor(0), {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, 8);
  ASSERT_EQ(design_->workingFloor, floor(0));
  Paint();
  EXPECT_EQ(At(0, 0), Rgb(242, 242, 255));  // the room fill colour inside
  RoomFillOff(settings()) = 1;
  EXPECT_FALSE(Changes([&](HDC dc) { OutlineRoomsForWallTool(dc, design_->firstFloor); }));
  EXPECT_TRUE(Changes([&](HDC dc) {
    ActiveToolId = 7050;
    OutlineRoomsForWallTool(dc, design_->firstFloor);
    ActiveToolId = 200;
  }));
  // A room of another floor is not filled by the working floor's pass.
  UnlinkObject(room);
  LayerRecord* other = CreateLayer("other", 1, 0, nullptr);
  ASSERT_NE(other, nullptr);
  AppendLayer(other);
  AppendObjectToLayer(room, other);
  EXPECT_FALSE(Changes([&](HDC dc) { FillObjectPlanArea(dc, design_->firstFloor); }));
}

TEST_F(PlanFillsTest, ASegmentWithBothFlagBitsGetsNoDimensionCall) {
  settings()->autoDimensioning = 0;  // only the callout shows
  ObjectRecord* wall = MakeWall(floor(0), {{-90, 0}, {90, 0}}, false, 12);
  MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 501, 90, 30, 40});
  UnlinkObject(wall);  // the paint draws nothing: only the calls below
  ObjectRecord* body = static_cast<ObjectRecord*>(wall->kindData);
  struct Case {
    int32_t flags;
    bool callout;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    wall->firstPoint->flags = c.flags;
    EXPECT_TRUE(Changes([&](HDC dc) { DrawWallBodyAndDimensions(dc, body, wall); }));
    EXPECT_GT(InkIn(-80, -3, 80, 3), 0);  // the body band
    EXPECT_EQ(InkIn(-20, 12, 20, 30) > 0, c.callout) << c.flags;
  }
  FreeObject(wall);
}

TEST_F(PlanFillsTest, TheDeckLabelShowsWithoutAutomaticDimensioningTheSprinklerNot) {
  settings()->autoDimensioning = 0;
  ObjectRecord* deck = MakeOutline(ObjectKind::Deck, {{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}, true, nullptr);
  RecomputeObjectExtents(deck);
  ObjectRecord* sprinkler = MakeOutline(ObjectKind::Sprinkler, {{0, 0}, {80, 0}}, false, nullptr);
  sprinkler->kindValues[0] = 90;
  EXPECT_TRUE(Changes([&](HDC dc) { DrawDeckLabel(dc, deck); }));
  EXPECT_FALSE(Changes([&](HDC dc) { DrawSprinklerLabel(dc, sprinkler); }));
  EXPECT_FALSE(Changes([&](HDC dc) { DrawPathwayLengthDimension(dc, deck); }));
  settings()->autoDimensioning = 1;
  EXPECT_TRUE(Changes([&](HDC dc) { DrawSprinklerLabel(dc, sprinkler); }));
  FreeObject(deck);
  FreeObject(sprinkler);
}

TEST_F(PlanFillsTest, ACurvedOutlineIsFilledAlongItsCurve) {
  // The top edge bulges upwards (handles of 40 up at both ends), about 7 at its middle.
  ObjectRecord* o = MakeOutline(ObjectKind::Deck, {{-60, -20}, {60, -20}, {60, 40}, {-60, 40}}, true, nullptr);
  o->firstPoint->outHandle[2] = -40;
  o->firstPoint->next->inHandle[2] = 40;
  const RGB16 red = {65535, 0, 0};
  Changes([&](HDC dc) { FillCurvedObjectPolygon(dc, o, PS_NULL, 0, &red, &red, 0); });
  EXPECT_EQ(At(0, -24), Rgb(255, 0, 0));
  EXPECT_EQ(At(0, 0), Rgb(255, 0, 0));
  Changes([&](HDC dc) { FillObjectPolygon(dc, o, PS_NULL, 0, &red, &red, 0); });
  EXPECT_EQ(At(0, -24), kBackground);
  EXPECT_EQ(At(0, 0), Rgb(255, 0, 0));
  FreeObject(o);
}

}  // namespace
