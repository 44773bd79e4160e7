#include "pages/accessory_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/kinds/accessory_offset.h"
#include "core/text/units.h"
#include "pages/testing/wall_page_fixture.h"
#include "tools/plan_buttons.h"

namespace {

using casarix::testing::DialogDriver;
using namespace AccessoryPage;

class AccessoryPageTest : public WallFamilyPageTest {
 protected:
  void SetUp() override {
    WallFamilyPageTest::SetUp();
    AccessoryDefaults() = {};
    AccessoryWallOffset = 2.0f;
    AccessoryPageTransparency = 0.0f;
    MatchAccessoryArmed = 0;
  }
  void TearDown() override {
    AccessoryDefaults() = {};
    AccessoryWallOffset = 2.0f;
    AccessoryPageTransparency = 0.0f;
    MatchAccessoryArmed = 0;
    WallFamilyPageTest::TearDown();
  }
  // A selected accessory on an unselected wall, and its page.
  HWND ShowAccessory(float transparency = 0.0f) {
    accessory_ = Accessory(Wall({0, 0}), true, 20.0f, transparency);
    HWND page = ShowPane();
    EXPECT_EQ(ShownPage(), ObjectKind::WallAccessory);
    return page;
  }
  OpeningData* Data() const { return static_cast<OpeningData*>(accessory_->kindData); }
  static void Scroll(HWND page, WORD code, int thumb = 0) {
    SendMessage(page, WM_VSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(GetDlgItem(page, kTransparency)));
  }
  ObjectRecord* accessory_ = nullptr;
};

// The slider showed the filled accessory's transparency but stepped from the page's own value,
// left by an earlier accessory or 0 at start: one arrow click on an accessory at 200 made it 1.
TEST_F(AccessoryPageTest, SliderStepJumpedFromAnotherTransparency) {
  HWND page = ShowAccessory(200.0f);
  ASSERT_EQ(GetScrollPos(GetDlgItem(page, kTransparency), SB_CTL), 55);
  Scroll(page, SB_LINEUP);
  EXPECT_EQ(AccessoryTransparencyOf(accessory_), 201.0f);
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, kTransparency), SB_CTL), 54);
}

struct FieldCase {
  const char* name;
  int field;
  const char* typed;
  bool accepted;
  bool selected;
  std::function<void(const OpeningData* d, const AccessoryToolDefaults& defaults)> expect;
  const char* label;
};

// Typed sizes: their ranges, what is converted to plan points (the wall offset is kept as
// typed), the defaults for the next accessory and one step per accepted value, with or without
// accessories selected.
TEST_F(AccessoryPageTest, TypedEditsFollowTheTable) {
  const auto points = [this](float v) { return DesignToPlanPoints(v, settings(), 0); };
  const std::vector<FieldCase> cases = {
      {"width", kWidth, "24", true, true,
       [&](const OpeningData* d, const AccessoryToolDefaults& a) {
         EXPECT_EQ(d->width, points(24));
         EXPECT_EQ(a.width, 24.0f);
       },
       "Accessory Width"},
      {"width 0", kWidth, "0", false, true, nullptr, nullptr},
      {"width 10000", kWidth, "10000", false, true, nullptr, nullptr},
      {"height", kHeight, "30", true, true,
       [&](const OpeningData* d, const AccessoryToolDefaults& a) {
         EXPECT_EQ(d->height, points(30));
         EXPECT_EQ(a.height, 30.0f);
       },
       "Accessory Height"},
      {"wall offset as typed", kWallOffset, "3", true, true,
       [&](const OpeningData* d, const AccessoryToolDefaults&) {
         EXPECT_EQ(d->swingOrOffset, 3.0f);
         EXPECT_EQ(AccessoryWallOffset, 3.0f);
       },
       "Accessory Wall Offset"},
      {"wall offset 0", kWallOffset, "0", false, true, nullptr, nullptr},
      {"elevation 0", kElevation, "0", true, true,
       [&](const OpeningData* d, const AccessoryToolDefaults& a) {
         EXPECT_EQ(d->elevation, 0.0f);
         EXPECT_EQ(a.elevation, 0.0f);
       },
       "Accessory Elevation"},
      {"elevation -1", kElevation, "-1", false, true, nullptr, nullptr},
      {"nothing selected: the default only", kWidth, "12", true, false,
       [&](const OpeningData* d, const AccessoryToolDefaults& a) {
         EXPECT_EQ(d->width, 20.0f);
         EXPECT_EQ(a.width, 12.0f);
       },
       "Accessory Width"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    AccessoryDefaults() = {};
    HWND page = ShowAccessory();
    if (!c.selected) accessory_->firstPoint->selected = 0;
    Focus(page, c.field);
    const std::string before = Text(page, c.field);
    const OpeningData was = *Data();
    const int32_t steps = UndoStepCount;
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    if (c.accepted) {
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, c.label);
      c.expect(Data(), AccessoryDefaults());
    } else {
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(Text(page, c.field), before);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      EXPECT_EQ(Data()->width, was.width);
      EXPECT_EQ(Data()->elevation, was.elevation);
      EXPECT_EQ(Data()->swingOrOffset, was.swingOrOffset);
    }
    EXPECT_EQ(Rebuilt(), 0);
    Reset();
  }
}

// The fill shows the accessory's sizes in design lengths and its offset as stored.
TEST_F(AccessoryPageTest, FillShowsTheAccessory) {
  HWND page = ShowAccessory(51.0f);
  EXPECT_EQ(GetDialogLength(page, kWidth), PlanPointsToDesign(20.0f, settings(), 0));
  EXPECT_EQ(GetDialogLength(page, kWallOffset), 2.0f);
  EXPECT_EQ(Text(page, kPercent), "20%");
  EXPECT_EQ(GetFocus(), ActivePlanCanvas);
}

struct SliderCase {
  const char* name;
  float start;
  WORD code;
  int thumb;
  float transparency;
  const char* percent;
  bool step;
};

// The transparency slider: up makes the accessory more transparent, the thumb at the top is
// 255 ("100%"), at the bottom 0; every change is one step and a new render.
TEST_F(AccessoryPageTest, TransparencySlider) {
  const std::vector<SliderCase> cases = {
      {"line up", 100, SB_LINEUP, 0, 101, "39%", true},
      {"page up", 100, SB_PAGEUP, 0, 101, "39%", true},
      {"line down", 100, SB_LINEDOWN, 0, 99, "38%", true},
      {"page down at 0 stays 0", 0, SB_PAGEDOWN, 0, 0, "0%", true},
      {"line up at 255 stays 255", 255, SB_LINEUP, 0, 255, "100%", true},
      {"thumb at the top", 0, SB_THUMBPOSITION, 0, 255, "100%", true},
      {"thumb at the bottom", 200, SB_THUMBPOSITION, 255, 0, "0%", true},
      {"end scroll does nothing", 100, SB_ENDSCROLL, 0, 100, "39%", false},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND page = ShowAccessory(c.start);
    const int32_t steps = UndoStepCount;
    Scroll(page, c.code, c.thumb);
    EXPECT_EQ(AccessoryTransparencyOf(accessory_), c.transparency);
    EXPECT_EQ(GetScrollPos(GetDlgItem(page, kTransparency), SB_CTL), 255 - static_cast<int>(c.transparency));
    EXPECT_EQ(Text(page, kPercent), c.percent);
    EXPECT_EQ(UndoStepCount, steps + (c.step ? 1 : 0));
    if (c.step) {
      EXPECT_STREQ(LastUndoLabel, "Accessory Transparency");
    }
    EXPECT_EQ(SceneRenderPending, c.step ? 1 : 0);
    Reset();
  }
}

// With no accessory selected the slider moves but records nothing.
TEST_F(AccessoryPageTest, SliderWithoutSelectionRecordsNothing) {
  HWND page = ShowAccessory(10.0f);
  accessory_->firstPoint->selected = 0;
  const int32_t steps = UndoStepCount;
  Scroll(page, SB_LINEUP);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(AccessoryTransparencyOf(accessory_), 10.0f);
  EXPECT_EQ(AccessoryPageTransparency, 11.0f);
  EXPECT_EQ(SceneRenderPending, 0);
}

// AutoSize arms the plan's match of the next press; every fill disarms it.
TEST_F(AccessoryPageTest, AutoSizeArmsUntilTheNextFill) {
  HWND page = ShowAccessory();
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Click(kAutoSize);
  EXPECT_EQ(MatchAccessoryArmed, 1);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(GetFocus(), ActivePlanCanvas);
  page = ShowPane();
  EXPECT_EQ(MatchAccessoryArmed, 0);
  EXPECT_FALSE(Checked(page, kAutoSize));
}

// The template has no flip buttons, but the commands still flip the selected accessories.
TEST_F(AccessoryPageTest, FlipCommandsWithoutButtons) {
  HWND page = ShowAccessory();
  EXPECT_EQ(GetDlgItem(page, kFlipHorizontally), nullptr);
  SendMessage(page, WM_COMMAND, MAKEWPARAM(kFlipHorizontally, BN_CLICKED), 0);
  EXPECT_EQ(Data()->flip, 1);
  EXPECT_STREQ(LastUndoLabel, "Flip Accessory Horizontally");
  SendMessage(page, WM_COMMAND, MAKEWPARAM(kFlipVertically, BN_CLICKED), 0);
  EXPECT_EQ(Data()->swingSideOrVFlip, 1);
  EXPECT_STREQ(LastUndoLabel, "Flip Accessory Vertically");
}

}  // namespace
