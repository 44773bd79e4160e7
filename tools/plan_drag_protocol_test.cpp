// The drag protocol's constraint keys and the clamping of points to the drawing limits and
// guide lines.
#include "tools/plan_drag_protocol.h"

#include "core/records/design.h"
#include "core/testing/design_fixture.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/messages.h"
#include "plan/snap.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class ClampTest : public ::testing::Test {
 protected:
  DesignSettings* settings() { return design_.settings(); }
  ScopedActiveDesign design_;
};

TEST_F(ClampTest, DrawingLimitsActByOrientation) {
  // Limits: top -2400, left -2400, bottom 2400, right 2400; no guides.
  settings()->referenceLineFlags[0] = settings()->referenceLineFlags[1] = settings()->referenceLineFlags[2] = 0;
  struct Case {
    int16_t orientation;
    std::array<float, 3> in, out;
  } cases[] = {
      {1, {3000, -3000, 9000}, {2400, -2400, 9000}},   // front: x, y not below top, z free
      {1, {-3000, 9000, 0}, {-2400, 9000, 0}},         // y has no upper bound
      {2, {3000, -3000, -2500}, {2400, -3000, -2400}},  // plan: x and z, y free
      {2, {-2500, 0, 2500}, {-2400, 0, 2400}},
      {3, {3000, -3000, 2500}, {3000, -2400, 2400}},   // side: z, y not below top
      {4, {3000, -3000, 2500}, {3000, -3000, 2500}},   // no such view: nothing
  };
  for (const Case& c : cases) {
    settings()->viewOrientation = c.orientation;
    std::array<float, 3> p = c.in;
    const float anchor[3] = {0, 0, 0};
    ClampPointToPlanLimits(anchor, p.data());
    EXPECT_EQ(p, c.out) << c.orientation << " " << c.in[0];
  }
}

TEST_F(ClampTest, GuidesStopTheCoordinateFromTheAnchorsSide) {
  settings()->viewOrientation = 2;
  settings()->viewReference[0] = 100.0f;  // x guide at 100
  settings()->viewReference[2] = -50.5f;  // z guide at -50.5
  settings()->referenceLineFlags[0] = 0;  // y
  settings()->referenceLineFlags[1] = 0;  // z
  settings()->referenceLineFlags[2] = 1;  // x
  struct Case {
    const char* name;
    float anchorX, pointX, wantX;
  } cases[] = {
      {"left of the guide, crossing", 50, 150, 100},
      {"left of the guide, staying", 50, 80, 80},
      {"right of the guide, crossing", 150, 20, 100},
      {"right of the guide, staying", 150, 120, 120},
      {"on the guide, going right", 100, 130, 100},
      {"on the guide, going left", 100, 70, 100},
      {"within the guide's whole unit", 100.7f, 100.9f, 100.9f},
  };
  for (const Case& c : cases) {
    const float anchor[3] = {c.anchorX, 0, 0};
    float p[3] = {c.pointX, 0, 10};
    ClampPointToPlanLimits(anchor, p);
    EXPECT_FLOAT_EQ(p[0], c.wantX) << c.name;
    EXPECT_FLOAT_EQ(p[2], 10.0f) << c.name;  // the z guide is off
  }
  // The z guide on: its exact position is taken, the comparisons are in whole units.
  settings()->referenceLineFlags[1] = 1;
  const float anchor[3] = {0, 0, 0};
  float p[3] = {0, 0, -80};
  ClampPointToPlanLimits(anchor, p);
  EXPECT_FLOAT_EQ(p[2], -50.5f);
  // A point given as its own anchor meets only the limits.
  float q[3] = {3000, 0, 0};
  ClampPointToPlanLimits(q, q);
  EXPECT_FLOAT_EQ(q[0], 2400.0f);
}

TEST(ConstraintKeysTest, KeysAreReadAndComparedWithTheStoredWord) {
  using casarix::FlushInjected;
  using casarix::InjectKeyDown;
  using casarix::InjectKeyUp;
  PlanConstraintKeys = 0x10;  // other bits stay as they are
  InjectKeyDown(VK_SHIFT);
  FlushInjected();
  EXPECT_TRUE(ConstraintKeysChanged());
  ReadConstraintKeys();
  EXPECT_EQ(PlanConstraintKeys, 0x10 | kShiftKeyBit);
  EXPECT_FALSE(ConstraintKeysChanged());
  InjectKeyDown(VK_CONTROL);
  InjectKeyUp(VK_SHIFT);
  FlushInjected();
  EXPECT_TRUE(ConstraintKeysChanged());
  ReadConstraintKeys();
  EXPECT_EQ(PlanConstraintKeys, 0x10 | kCtrlKeyBit);
  InjectKeyUp(VK_CONTROL);
  FlushInjected();
  ReadConstraintKeys();
  EXPECT_EQ(PlanConstraintKeys, 0x10);
  PlanConstraintKeys = 0;
}

}  // namespace
