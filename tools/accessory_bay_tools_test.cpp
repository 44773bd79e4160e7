// The accessory and bay tools through the plan canvas on a fixture wall: the accessory's sizes
// from the window settings, the library item's texture and name, its offset point; the bay's
// two styles on both sides, and a refused bay that leaves the wall as it was.
#include "library/library_state.h"
#include "tools/accessory_tool.h"
#include "tools/bay_tool.h"

#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "library/library_entries.h"
#include "library/library_navigator.h"
#include "shell/frame.h"
#include "tools/testing/wall_gestures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using tool_testing::WallGestureTest;

// Hangs accessories on a wall 300 plan points long that lies along the x axis with its middle at
// the origin, so a gesture's x is also its distance from the wall's middle.
class AccessoryToolTest : public WallGestureTest {
 protected:
  void SetUp() override {
    WallGestureTest::SetUp();
    DesignSettings* s = settings();
    // In an English design these give a width of 36 + 2 * 3.5 + 4 = 47, a height of 48 + 3 * 3.5 =
    // 58.5 and a top at 36 + 48 + 3.5 + 1 = 88.5, the numbers expected below. Changing one here
    // changes those.
    s->windowWidth = 36, s->windowHeight = 48, s->windowElevation = 36, s->windowTrimWidth = 3.5f;
    wall_ = Wall({{-150, 0}, {150, 0}});
  }
  void TearDown() override {
    // The bar, the page and the chosen number are shared program state, so they are put back here;
    // a leftover choice would give the next test's accessory a texture.
    if (entry_) ReleaseLibraryEntryFiles(entry_);
    LibraryItemBar = nullptr;
    SelectedEntryNumber = -1;
    LibraryPage = 0;
    if (!info_.empty()) std::filesystem::remove(info_);
    WallGestureTest::TearDown();
  }
  float Plan(float design) const { return DesignToPlanPoints(design, settings(), 0); }
  // Returns the accessory only when the wall holds exactly one, so a test that places several must
  // free each before it calls this again.
  ObjectRecord* Place(POINT release = {40, 10}) {
    Gesture(7065, {0, 0}, {{20, 5}, release});
    const auto all = Children(wall_, ObjectKind::WallAccessory);
    return all.size() == 1 ? all.back() : nullptr;
  }
  // A library bar showing one accessory, chosen, whose info file holds `infoText` (no file when
  // null).
  void ChooseAccessory(const char* infoText, int16_t barKind = kLibraryPageAccessories) {
    LibraryItemBar = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, frame_, nullptr, nullptr, nullptr);
    entry_ = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, LibraryItemBar, nullptr, nullptr, nullptr);
    if (infoText) {
      // The process id keeps test processes that run side by side from writing the same file. A
      // second call in one test overwrites the file of the first, so TearDown has a single path to
      // remove.
      info_ = (std::filesystem::temp_directory_path() / ("accessory_" + std::to_string(getpid()) + ".QTI")).string();
      // The unnamed stream closes at the end of this statement, so the text is in the file before
      // the tool reads it.
      std::ofstream(info_) << infoText;
    }
    SetLibraryEntryFiles(entry_, NewLibraryItemFiles(9, 1, nullptr, kData, infoText ? info_.c_str() : nullptr));
    LibraryPage = barKind;
    SelectedEntryNumber = 1;
  }
  static constexpr const char* kData = "Accessories\\Shutters\\Green.QTX";
  ObjectRecord* wall_ = nullptr;
  HWND entry_ = nullptr;
  std::string info_;
};

TEST_F(AccessoryToolTest, SizesLeftAtZeroComeFromTheWindowSettings) {
  // A size other than 0 survives the filling, while the two left at 0 are computed and written
  // back into the shared defaults, which is why the defaults themselves are checked.
  AccessoryDefaults().height = 20;  // kept
  ObjectRecord* a = Place();
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(AccessoryDefaults().width, 47.0f);
  EXPECT_FLOAT_EQ(AccessoryDefaults().height, 20.0f);
  // The top is reckoned from the window's height, not the accessory's, so the height of 20 kept
  // above does not lower it.
  EXPECT_FLOAT_EQ(AccessoryDefaults().elevation, 88.5f);
  const OpeningData* d = Data(a);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->kind, ObjectKind::WallAccessory);
  EXPECT_FLOAT_EQ(d->width, Plan(47));
  EXPECT_FLOAT_EQ(d->height, Plan(20));
  EXPECT_FLOAT_EQ(d->elevation, Plan(88.5f));
  // The wall offset is stored in design units as given, without the conversion the sizes get and
  // without the least distance of 6 that applies to the drawn point.
  EXPECT_FLOAT_EQ(d->swingOrOffset, 2.0f);
  EXPECT_EQ(d->optionA, 1);
  EXPECT_EQ(d->flip, 0);
  EXPECT_EQ(a->subtype, 157);
  EXPECT_EQ(a->material1, 0);
  EXPECT_EQ(a->material2, 0);
  EXPECT_EQ(a->name, nullptr);
  EXPECT_EQ(a->planCategories, int32_t(settings()->currentPlan));
  EXPECT_STREQ(LastUndoLabel, "Accessory Tool");
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

TEST_F(AccessoryToolTest, AllSizesZeroInAnEnglishDesign) {
  ASSERT_TRUE(Place());
  EXPECT_FLOAT_EQ(AccessoryDefaults().width, 47.0f);
  EXPECT_FLOAT_EQ(AccessoryDefaults().height, 58.5f);
  EXPECT_FLOAT_EQ(AccessoryDefaults().elevation, 88.5f);
}

TEST_F(AccessoryToolTest, TheLibraryItemGivesTextureAndName) {
  // A missing name is reached by three routes: the file says "Done", the file has no Name key so
  // "Done" is the fallback, or there is no file and the "Done" set beforehand stays. In the last
  // case the page is wrong, so neither texture nor name is looked up.
  struct Case {
    const char* what;
    const char* info;
    int16_t barKind;
    bool textured;
    const char* name;
  } cases[] = {
      {"named", "[Description]\nName=Green Shutter\n", kLibraryPageAccessories, true, "Green Shutter"},
      {"named Done", "[Description]\nName=Done\n", kLibraryPageAccessories, true, nullptr},
      {"without a name", "[Size]\nWidth=20\n", kLibraryPageAccessories, true, nullptr},
      {"without an info file", nullptr, kLibraryPageAccessories, true, nullptr},
      {"the bar shows another library", "[Description]\nName=Green Shutter\n", 3, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseAccessory(c.info, c.barKind);
    ObjectRecord* a = Place();
    ASSERT_TRUE(a);
    // Registering the same path again is expected to give the id the tool got for it, which makes
    // the comparison possible without knowing the number.
    const int32_t texture = c.textured ? RegisterTextureName(kData) : 0;
    EXPECT_EQ(a->material2, texture);
    EXPECT_EQ(a->material3, texture);
    if (c.name) EXPECT_STREQ(a->name, c.name);
    else EXPECT_EQ(a->name, nullptr);
    // The accessory goes so that Place finds a single one in the next turn. The entry's files are
    // released before ChooseAccessory replaces the entry, and the null keeps TearDown from
    // releasing them twice.
    FreeObject(a);
    ReleaseLibraryEntryFiles(entry_);
    entry_ = nullptr;
  }
}

TEST_F(AccessoryToolTest, TheOffsetPointLiesTheWallOffsetAtLeastSixBeyondTheFace) {
  const float halfWall = Plan(wall_->width) / 2;
  struct Case {
    float offset;  // design units
    POINT release;
    // With offset 0 the least distance of 6 plan points decides; with 5 the converted offset does,
    // which holds as long as 5 design units come to at least 6 plan points. The negative release
    // mirrors the result to the other face.
    float z;
  } cases[] = {
      {0.0f, {40, 10}, halfWall + 6},
      {5.0f, {40, 10}, halfWall + Plan(5)},
      {5.0f, {40, -10}, -(halfWall + Plan(5))},
  };
  for (const Case& c : cases) {
    AccessoryWallOffset = c.offset;
    ObjectRecord* a = Place(c.release);
    ASSERT_TRUE(a);
    // The outline holds the two jambs first and the offset point third. Its x equals the release's
    // x because the point stands square to the wall at the accessory's middle.
    const OutlinePoint* third = a->firstPoint->next->next;
    EXPECT_NEAR(third->position[0], 40, 0.01f);
    EXPECT_NEAR(third->position[2], c.z, 0.01f);
    EXPECT_FLOAT_EQ(Data(a)->swingOrOffset, c.offset);
    FreeObject(a);
  }
}

TEST_F(AccessoryToolTest, ANarrowSectionOrNoWallPlacesNothing) {
  ObjectRecord* shortWall = Wall({{-40, 100}, {40, 100}});
  Gesture(7065, {0, 100}, {{0, 100}});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The wall section is not wide enough for this accessory.  Please "
                                                     "click-and-drag on a longer wall section to place this accessory."});
  // Without this the first hint would still be in the list and the next comparison would see two
  // texts.
  ClearMessages();
  Gesture(7065, {0, -100}, {{0, -100}});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Please click-and-drag on a wall section to place this accessory."});
  EXPECT_EQ(shortWall->firstChild, nullptr);
}

class BayToolTest : public WallGestureTest {
 protected:
  float Plan(float design) const { return DesignToPlanPoints(design, settings(), 0); }
};

TEST_F(BayToolTest, BothStylesOnBothSides) {
  // The expected corners assume default bay sizes of 90 by 36 design units.
  const float half = Plan(90) / 2, depth = Plan(36);
  struct Case {
    int16_t style;
    POINT release;
    // Style 0 moves each outer corner in by a third of the width, giving slanted sides; style 1
    // leaves them straight above the opening's ends, giving a box.
    float inset;  // of the outer corners
    float z;
  } cases[] = {
      {0, {0, -20}, Plan(90) / 3, -depth},
      {0, {0, 20}, Plan(90) / 3, depth},
      {1, {0, -20}, 0, -depth},
      {1, {0, 20}, 0, depth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " z " << c.z);
    BayDefaults().style = c.style;
    ObjectRecord* wall = Wall({{-150, 0}, {150, 0}});
    Gesture(7055, {0, 0}, {{0, 10}, c.release});
    // Four points come between the wall's own two ends: the opening's ends on the wall line and
    // the outer corners on the side of the release.
    ExpectPoints(wall, {{-150, 0, 0},
                        {-half, 0, 0},
                        {-half + c.inset, 0, c.z},
                        {half - c.inset, 0, c.z},
                        {half, 0, 0},
                        {150, 0, 0}});
    EXPECT_EQ(wall->firstPoint->next->kind, 1);
    EXPECT_TRUE(wall->firstPoint->next->selected);
    EXPECT_STREQ(LastUndoLabel, "Bay Wall Tool");
    // The four insertions must count as one step, so that a single undo takes the whole bay away.
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    // The next turn draws its wall in the same place, so this one must be gone before the press.
    FreeObject(wall);
  }
}

TEST_F(BayToolTest, AnAngledBayNinetyWideAndThirtySixDeepHasAnOuterFaceThirtyLong) {
  ObjectRecord* wall = Wall({{-150, 0}, {150, 0}});
  Gesture(7055, {0, 0}, {{0, 20}});
  ASSERT_EQ(wall->pointCount, 6);
  // Points three and four are the outer corners. Their distance is 90 - 2 * 30 = 30 design units.
  const OutlinePoint* o1 = wall->firstPoint->next->next;
  const OutlinePoint* o2 = o1->next;
  EXPECT_NEAR(Distance2D(o1->position[0], o1->position[2], o2->position[0], o2->position[2]), Plan(30), 0.01f);
}

// Regression: the four insertions stopped at the first refused one and could leave part of a
// bay in the wall; a bay the wall cannot take now leaves the wall as it was.
TEST_F(BayToolTest, ARefusedBayLeavesTheWallUnchanged) {
  ObjectRecord* wall = Wall({{-150, 0}, {150, 0}});
  // This snap mode makes the wall refuse the bay. It is shared state, so it is put back before the
  // checks.
  ActiveSnapMode = 501;
  Gesture(7055, {0, 0}, {{0, 20}});
  ActiveSnapMode = kNoSnapMode;
  ExpectPoints(wall, {{-150, 0, 0}, {150, 0, 0}});
}

TEST_F(BayToolTest, ANarrowSectionANoteOrNoBay) {
  ObjectRecord* wall = Wall({{-80, 0}, {80, 0}});
  Gesture(7055, {0, 0}, {{0, 20}});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The wall section is not wide enough for this bay insert."});
  ClearMessages();
  Gesture(7055, {0, -100}, {{0, -100}});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Please click-and-drag on a wall section to place this bay."});
  ClearMessages();
  // The same press beside the wall gave a hint just above; with a width of 0 the tool stays silent
  // instead, as there is no bay to place.
  BayDefaults().width = 0;
  Gesture(7055, {0, -100}, {{0, -100}});
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(wall->pointCount, 2);
}

}  // namespace
