// Carcassa's flare panels by the light's kind and transparency, against the editor's glow size
// and glow dimmer, which they do not read.
#include "apps/carcassa/engine/light_flares.h"

#include <gtest/gtest.h>

#include "apps/carcassa/program/carcassa_program.h"
#include "core/kinds/light_fields.h"
#include "core/program/program_profile.h"
#include "core/records/object.h"

namespace {

TEST(CabinetLightFlaresTest, ThePanelsByKindAndTransparency) {
  struct Case {
    int16_t kind;
    int32_t transparency;
    float upright, across;
    int alpha;
  };
  const Case cases[] = {
      {79, 0, 260, 220, 200},   {79, 255, 260, 220, 100},  // 127.5 / 255 * 200
      {81, 0, 200, 190, 240},   {82, 0, 200, 190, 240},   {146, 0, 130, 115, 255},
      {147, 101, 150, 95, 205},  // 255 - 50.5 to the nearest
      {148, 0, 150, 95, 255},   {149, 0, 150, 75, 255},   {151, 0, 150, 95, 255},
      {152, 100, 150, 95, 175},  // 255 - 80
      {80, 0, 150, 95, 255},    {150, 10, 150, 95, 250},  {200, 0, 150, 95, 255},
      {79, 999, 260, 220, 100},  // a transparency beyond 255 counts as 255
  };
  ObjectRecord light{};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.transparency);
    light.kind = c.kind;
    LightDimmer(&light) = c.transparency;
    for (const float size : {25.0f, 50.0f}) {
      LightGlowSize(&light) = size;  // the glow size changes nothing
      const View3DProfile::FlareLook look = CabinetLampFlareLook(&light);
      EXPECT_EQ(look.upright, c.upright);
      EXPECT_EQ(look.across, c.across);
      EXPECT_EQ(int(look.alpha), c.alpha);
    }
  }
  // A wall light's: 150 by 95, 255 - t / 2 in whole numbers.
  for (const auto [t, alpha] : {std::pair{255, 128}, {0, 255}, {101, 205}}) {
    LightDimmer(&light) = t;
    const View3DProfile::FlareLook look = CabinetWallLightFlareLook(&light);
    EXPECT_EQ(look.upright, 150);
    EXPECT_EQ(look.across, 95);
    EXPECT_EQ(int(look.alpha), alpha) << t;
  }
  // Carcassa's profile uses them, and gives kinds 147 and 148 their flares.
  const ProgramProfile& p = CarcassaProfile();
  EXPECT_EQ(p.view3d.lampFlareLook, &CabinetLampFlareLook);
  EXPECT_EQ(p.view3d.wallLightFlareLook, &CabinetWallLightFlareLook);
  EXPECT_TRUE(p.view3d.flaresOfKinds147And148);
  EXPECT_TRUE(p.view3d.flarePictureAlone);
  EXPECT_TRUE(p.view3d.flareUntexturedWhenMissing);
}

}  // namespace
