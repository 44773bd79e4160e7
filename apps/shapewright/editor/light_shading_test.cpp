// The modeller's face shading: the light loaded from the settings' angles, one colour value
// scaled by the face's angle to it and the brightness, by mode and perspective preset.
#include "apps/shapewright/editor/light_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "apps/shapewright/testing/model_fixture.h"

namespace {

class LightShadingTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    savedLight_ = ModelLight;
    savedPreset_ = PerspectiveScale;
    LoadLightDirection();
  }
  void TearDown() override {
    ModelLight = savedLight_;
    PerspectiveScale = savedPreset_;
    ModelFixture::TearDown();
  }
  ModelSettings* S() { return ActiveModel->settings; }
  ModelLightState savedLight_;
  float savedPreset_ = 6.0f;
};

TEST_F(LightShadingTest, TheDefaultAnglesLightAlongZ) {
  EXPECT_NEAR(ModelLight.direction[0], 0.0f, 1e-6f);
  EXPECT_NEAR(ModelLight.direction[1], 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(ModelLight.direction[2], 1.0f);
}

TEST_F(LightShadingTest, ValuesShadeByAngleModeAndPreset) {
  // A normal at 60 degrees to z: (sqrt 3, 0, 1) has length 2.
  const float s60 = std::sqrt(3.0f), c60 = 1.0f;
  struct Case {
    const char* what;
    float nx, ny, nz;
    int mode;
    float preset;
    int16_t viewMode;
    int32_t value, expected;
  } cases[] = {
      {"perpendicular to the light", 1, 0, 0, 2, 1.0f, 2, 200, 0},
      {"facing the light, mode 2: brightness 1.5 keeps the value", 0, 0, 5, 2, 1.0f, 2, 200, 200},
      {"the negated normal shades the same", 0, 0, -5, 2, 1.0f, 2, 200, 200},
      {"60 degrees, mode 1: 200 x 0.5 x 1.275 rounds up to 128", s60, 0, c60, 1, 1.0f, 2, 200, 128},
      {"60 degrees, mode 1 in the wire-frame views", s60, 0, c60, 1, 1.0f, 1, 200, 128},
      {"facing the light at the preset 6: 200 x 1.5 x 0.65", 0, 0, 1, 1, 6.0f, 2, 200, 195},
      {"the preset 6 shades mode 2 as mode 1", 0, 0, -1, 2, 6.0f, 2, 200, 195},
      {"facing the light, mode 1: 1.275 keeps the value", 0, 0, 1, 1, 1.0f, 2, 200, 200},
      {"a zero normal leaves the value", 0, 0, 0, 1, 1.0f, 2, 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PerspectiveScale = c.preset;
    S()->Set<int16_t>(ModelField::kViewMode, c.viewMode);
    int32_t value = c.value, highlight = 77;
    ShadeByLight(1.0f, c.nx, c.ny, c.nz, &highlight, &value, false, c.mode);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(highlight, 77);
  }
}

TEST_F(LightShadingTest, TheLightFollowsTheSettingsAndRefusesDamagedAngles) {
  // A light along x: a face facing x is lit fully, one facing z not at all.
  S()->Set<float>(356, 0.0f), S()->Set<float>(360, 90.0f), S()->Set<float>(364, 90.0f);
  LoadLightDirection();
  PerspectiveScale = 1.0f;
  int32_t lit = 100, unlit = 100, highlight = 0;
  ShadeByLight(1.0f, 1, 0, 0, &highlight, &lit, false, 2);
  ShadeByLight(1.0f, 0, 0, 1, &highlight, &unlit, false, 2);
  EXPECT_EQ(lit, 100);
  EXPECT_EQ(unlit, 0);
  // A file's record with a non-finite angle or brightness changes nothing.
  const ModelLightState before = ModelLight;
  S()->Set<float>(360, std::numeric_limits<float>::quiet_NaN());
  LoadLightDirection();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ModelLight.direction[i], before.direction[i]);
  S()->Set<float>(370, std::numeric_limits<float>::infinity());
  int32_t value = 100;
  ShadeByLight(1.0f, 1, 0, 0, &highlight, &value, false, 2);
  EXPECT_EQ(value, 100);
  // No value or highlight to write: nothing happens.
  ShadeByLight(1.0f, 1, 0, 0, nullptr, &value, false, 2);
  ShadeByLight(1.0f, 1, 0, 0, &highlight, nullptr, false, 2);
  EXPECT_EQ(value, 100);
}

}  // namespace
