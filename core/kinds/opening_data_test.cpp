/*
 * Checks the records NewOpeningData makes for each supported kind, and that a wall gets none. The
 * fixture sets inches at a scale where one inch is one plan point, so expected sizes read the same
 * as the settings. New passes a texture size unlike the default one, which shows whose sides were
 * overwritten.
 */
#include "core/kinds/opening_data.h"

#include "core/testing/object_fixture.h"
#include "core/text/units.h"

#include <cstdlib>
#include <memory>

namespace {

class NewOpeningTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    settings()->unitKind = UnitInches;
    settings()->planScale = 72.0f;  // one inch, one plan point
  }
  using Record = std::unique_ptr<OpeningData, decltype(&std::free)>;
  static Record New(int16_t kind, int16_t subKind = 0, float segment = 0) {
    return Record(NewOpeningData(kind, subKind, segment, 48, 36), &std::free);
  }
};

TEST_F(NewOpeningTest, DoorsAndWindowsStartFromTheirSettings) {
  settings()->doorElevation = -4;  // raised to 0
  Record door = New(ObjectKind::Door);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->kind, 16);
  EXPECT_EQ(door->style, 501);
  EXPECT_FLOAT_EQ(door->width, 30);
  EXPECT_FLOAT_EQ(door->height, 80);
  EXPECT_FLOAT_EQ(door->elevation, 0);
  EXPECT_FLOAT_EQ(door->trimWidth, 3);
  EXPECT_EQ(door->optionA, 1);
  // No door branch sets this or the two swing fields; they show the zeroed memory.
  EXPECT_EQ(door->optionB, 0);
  EXPECT_EQ(door->swingOrOffset, 0);
  EXPECT_EQ(door->swingSideOrVFlip, 0);
  Record window = New(ObjectKind::Window);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->style, 600);
  EXPECT_FLOAT_EQ(window->width, 36);
  EXPECT_FLOAT_EQ(window->elevation, 24);
  // The two options differ, 0 and 1, so swapping their sources would fail here.
  EXPECT_EQ(window->optionA, 0);
  EXPECT_EQ(window->optionB, 1);
  for (const Record* r : {&door, &window})
    for (const OpeningData::Side& side : (*r)->sides) {
      EXPECT_EQ(side.material, 2218);
      EXPECT_EQ(side.textureWidth, 48);
      EXPECT_EQ(side.textureHeight, 36);
      EXPECT_TRUE(IsNoColour(side.colour));
      EXPECT_EQ(side.hasAttachment, 0);
    }
}

TEST_F(NewOpeningTest, FixturesAccessoriesAndStepsHavePlainSides) {
  settings()->deckStepWidth = 60;
  Record fixture = New(ObjectKind::WallFixture, 138);
  // The sub-kind 5 must be ignored for an accessory, whose kind is fixed at 157; only a fixture
  // takes it over.
  Record accessory = New(ObjectKind::WallAccessory, 5);
  Record steps = New(ObjectKind::Steps, 0, 50);
  ASSERT_TRUE(fixture && accessory && steps);
  EXPECT_EQ(fixture->kind, 138);
  EXPECT_EQ(accessory->kind, 157);
  EXPECT_EQ(steps->kind, 53);
  EXPECT_FLOAT_EQ(steps->width, 45);  // no wider than the segment less 5.0
  EXPECT_EQ(fixture->optionA, 1);
  EXPECT_EQ(accessory->optionA, 1);
  for (const Record* r : {&fixture, &accessory, &steps}) {
    EXPECT_EQ((*r)->style, 0);
    EXPECT_EQ((*r)->hostPointA, nullptr);
    EXPECT_EQ((*r)->bodyParts, nullptr);
    for (const OpeningData::Side& side : (*r)->sides) {
      EXPECT_EQ(side.material, 0);
      // The 100 by 100 default has to survive, not the 48 by 36 passed in.
      EXPECT_EQ(side.textureWidth, 100);
      EXPECT_EQ(side.textureHeight, 100);
      EXPECT_TRUE(IsNoColour(side.colour));
    }
  }
  // A wall is not an opening, so it falls to the default branch and there is nothing to free.
  EXPECT_EQ(NewOpeningData(ObjectKind::Wall, 0, 0, 100, 100), nullptr);
}

}  // namespace
