#include "core/text/units.h"
#include "plan/plan_redraw.h"
#include "plan/plan_settings.h"
#include "plan/plan_symbols.h"
#include "plan/testing/plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_testing;

namespace {

const uint32_t kBackground = Rgb(248, 248, 255);

class CeilingSymbolsTest : public PlanTest {
 public:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->autoDimensioning = 1;
    settings()->readoutSystem = 4;
    settings()->planZoom = 1.0f;
    ResetPlanView();
  }
  void TearDown() override {
    PlanToolDragging = 0;
    PlanTest::TearDown();
  }
  ObjectRecord* Ceiling(int32_t subKind, std::initializer_list<std::pair<float, float>> points) {
    ObjectRecord* c = MakeOutline(ObjectKind::CustomCeiling, points, true, floor(0));
    c->subtype = subKind;
    return c;
  }
  ObjectRecord* Box(int32_t subKind, float left, float top, float right, float bottom) {
    return Ceiling(subKind, {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  }
  float Plan(float designLength) const { return DesignToPlanPoints(designLength, settings(), 0); }
  bool InkedNear(float x, float z, int reach = 1) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    const POINT c = Centre();
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (Pixel(c.x + RoundToDevice(px) + dx, c.y + RoundToDevice(py) + dy) != kBackground) return true;
    return false;
  }
  void ClearFloor() {
    while (ObjectRecord* o = floor(0)->firstObject) FreeObject(o);
  }
  // The ceilings of every symbol in one picture.
  void AllShapes() {
    ObjectRecord* tray = Box(3, -200, -130, -80, -40);
    tray->kindValues[0] = 6, tray->kindValues[2] = 12, tray->age = 1;
    ObjectRecord* beam = Ceiling(182, {{-50, -100}, {50, -100}});
    beam->kindValues[0] = 6, beam->kindValues[3] = 12;
    ObjectRecord* barrel = Box(180, 80, -130, 200, -40);
    barrel->kindValues[4] = 0;
    Box(181, -200, 0, -80, 120);
    ObjectRecord* hip = Box(187, -60, 10, 60, 70);
    hip->width = 6;
    ObjectRecord* gable = Box(186, 80, 0, 200, 100);
    gable->width = 6;
  }
};

TEST_F(CeilingSymbolsTest, GoldenOfEveryCeilingSymbol) {
  AllShapes();
  int w = 0, h = 0;
  const std::vector<uint32_t> image = Paint(&w, &h);
  ExpectGoldenImage("custom_ceilings.png", image, w, h);
}

// Drawing the symbols leaves the design as it was: the temporary curve of a dome and the inset of
// a tray give their ids back.
TEST_F(CeilingSymbolsTest, PaintingLeavesTheIdCountersAlone) {
  AllShapes();
  const int32_t objects = settings()->nextObjectId, points = settings()->nextPointId;
  Paint();
  Paint();
  EXPECT_EQ(settings()->nextObjectId, objects);
  EXPECT_EQ(settings()->nextPointId, points);
}

// The barrel's dotted axis runs along p0 p1 through the middles of the other two sides when its
// direction flag is 0, along p0 p3 otherwise.
TEST_F(CeilingSymbolsTest, BarrelAxisFollowsTheDirectionFlag) {
  for (float flag : {0.0f, 1.0f}) {
    SCOPED_TRACE(flag);
    ObjectRecord* barrel = Box(180, -120, -80, 120, 80);
    barrel->kindValues[4] = flag;
    Paint();
    EXPECT_EQ(InkedNear(-100, 0), flag == 0.0f);
    EXPECT_EQ(InkedNear(0, -65), flag != 0.0f);
    EXPECT_TRUE(InkedNear(-120, -40, 0)) << "the edges";
    ClearFloor();
  }
}

// A beam shows its dashed band; only with a pitch also the arrow at its second point.
TEST_F(CeilingSymbolsTest, BeamArrowOnlyWithAPitch) {
  for (float pitch : {0.0f, 6.0f}) {
    SCOPED_TRACE(pitch);
    ObjectRecord* beam = Ceiling(182, {{-100, 0}, {100, 0}});
    beam->kindValues[0] = pitch;
    beam->kindValues[3] = 24;
    const float h = Plan(24) / 2;
    Paint();
    EXPECT_TRUE(InkedNear(0, -h, 1)) << "the band";
    EXPECT_TRUE(InkedNear(0, h, 1));
    EXPECT_EQ(InkedNear(100 - h, 0, 0), pitch != 0.0f) << "the arrow's shaft";
    EXPECT_FALSE(InkedNear(0, 0, 2)) << "no centre line";
    ClearFloor();
  }
}

// The tray's inset shows on the same side whichever way the outline runs, only with the tray
// switch and the inset, and never while dragging.
TEST_F(CeilingSymbolsTest, TrayInsetOnBothWindingsAndOnlyWhenSwitchedOn) {
  struct Case {
    bool reversed;
    float traySwitch, inset;
    bool dragging, shown;
  };
  const Case cases[] = {
      {false, 1, 12, false, true}, {true, 1, 12, false, true}, {false, 0, 12, false, false},
      {false, 1, 0, false, false}, {false, 1, 12, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reversed * 1000 + c.traySwitch * 100 + c.inset + c.dragging * 10000);
    ObjectRecord* tray = c.reversed ? Ceiling(3, {{-120, -80}, {-120, 80}, {120, 80}, {120, -80}})
                                    : Box(3, -120, -80, 120, 80);
    tray->kindValues[0] = 6;
    tray->kindValues[1] = 1;  // the flat-top flag does not choose the inset
    tray->kindValues[2] = c.inset;
    tray->age = c.traySwitch;
    PlanToolDragging = c.dragging ? 1 : 0;
    Paint();
    PlanToolDragging = 0;
    EXPECT_EQ(InkedNear(-120 + Plan(12), 0, 1), c.shown);
    EXPECT_FALSE(InkedNear(-120 - Plan(12), 0, 1)) << "never outside";
    ClearFloor();
  }
}

// The hip vault's hips run from the corners to the ridge ends, half its width inside its ends.
TEST_F(CeilingSymbolsTest, HipLinesMeetTheShortenedRidge) {
  ObjectRecord* hip = Box(187, -120, -60, 120, 60);
  hip->width = 6;
  hip->alignment = 1;  // no ridge dimension
  Paint();
  EXPECT_TRUE(InkedNear(-90, -30, 1)) << "the hip from p0 to the ridge end at (-60, 0)";
  EXPECT_TRUE(InkedNear(-30, 0, 0)) << "the ridge";
}

}  // namespace
