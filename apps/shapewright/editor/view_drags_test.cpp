// The steps of the fly-around and zoom drags: the angles and their wrap, the zoom factor by the
// wheel's rule within its range, the rotation origin scaled with it, and the perspective case that
// moves the origin instead.
#include "apps/shapewright/editor/view_drags.h"

#include <gtest/gtest.h>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/testing/model_fixture.h"

namespace {

class ViewDragsTest : public ModelFixture {
 protected:
  void TearDown() override {
    ViewTiltDegrees = tilt_, ViewTurnDegrees = turn_, PerspectiveOn = perspective_, PerspectiveScale = scale_;
    ModelFixture::TearDown();
  }
  const float tilt_ = ViewTiltDegrees, turn_ = ViewTurnDegrees, scale_ = PerspectiveScale;
  const uint8_t perspective_ = PerspectiveOn;
};

TEST_F(ViewDragsTest, FlyAroundSteps) {
  ViewTiltDegrees = 20, ViewTurnDegrees = 330;
  TurnViewByMouseStep(10, -20);  // 20 up and 10 to the right
  EXPECT_FLOAT_EQ(ViewTiltDegrees, 10.0f);
  EXPECT_FLOAT_EQ(ViewTurnDegrees, 325.0f);
  ViewTiltDegrees = 1, ViewTurnDegrees = 359;
  TurnViewByMouseStep(-1, -8);
  EXPECT_FLOAT_EQ(ViewTiltDegrees, 357.0f) << "-3 gains a turn";
  EXPECT_FLOAT_EQ(ViewTurnDegrees, -0.5f) << "359.5 loses a turn, whatever the result";
  TurnViewByMouseStep(2, 0);
  EXPECT_FLOAT_EQ(ViewTurnDegrees, 358.5f) << "and gains it back below 0";
}

TEST_F(ViewDragsTest, ZoomSteps) {
  PerspectiveOn = 0;
  const float base[3] = {10, -20, 30};
  settings()->Set<float>(ModelField::kZoom, 1.0f);
  EXPECT_TRUE(ZoomViewStep(400, 100, 0, base));  // 300 pixels up
  EXPECT_FLOAT_EQ(settings()->F(ModelField::kZoom), 2.0f);
  EXPECT_FLOAT_EQ(RotationOrigin[0], 20.0f);
  EXPECT_FLOAT_EQ(RotationOrigin[2], 60.0f);
  settings()->Set<float>(ModelField::kZoom, 0.02f);
  EXPECT_TRUE(ZoomViewStep(100, 80, 0, base));
  EXPECT_NEAR(settings()->F(ModelField::kZoom), 0.03f, 1e-6);
  settings()->Set<float>(ModelField::kZoom, 9.9f);
  EXPECT_FALSE(ZoomViewStep(100, 0, 0, base)) << "10.01 or more is refused";
  EXPECT_FLOAT_EQ(settings()->F(ModelField::kZoom), 9.9f);
  settings()->Set<float>(ModelField::kZoom, 0.011f);
  EXPECT_FALSE(ZoomViewStep(0, 100, 0, base)) << "0.01 or less is refused";
  EXPECT_FALSE(ZoomViewStep(50, 50, 0, base)) << "no vertical movement";

  // In perspective at a scale other than 1 the origin moves along the depth by the start turn.
  PerspectiveOn = 1;
  PerspectiveScale = 6.0f;
  settings()->Set<float>(ModelField::kZoom, 1.0f);
  struct Case {
    float turn;
    int axis;
    float sign;
  };
  for (const Case& c : {Case{0, 2, 1}, Case{330, 2, 1}, Case{180, 2, -1}, Case{270, 0, -1}, Case{90, 0, 1}}) {
    RotationOrigin[0] = RotationOrigin[2] = 0;
    EXPECT_TRUE(ZoomViewStep(100, 110, c.turn, base));
    EXPECT_FLOAT_EQ(RotationOrigin[c.axis], 10.0f * c.sign) << c.turn;
    EXPECT_FLOAT_EQ(settings()->F(ModelField::kZoom), 1.0f);
  }
}

}  // namespace
