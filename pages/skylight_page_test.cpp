#include "library/library_state.h"
#include "pages/skylight_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/opening_pages.h"
#include "pages/testing/opening_page_fixture.h"

namespace {

using casarix::testing::DialogDriver;
using namespace SkylightPage;

class SkylightPageTest : public OpeningPageTest {
 protected:
  void SetUp() override {
    OpeningPageTest::SetUp();
    DesignSettings* s = settings();
    s->skylightStyle = 800;
    s->skylightWidth = 24.0f;
    s->skylightHeight = 36.0f;
    s->skylightTrimWidth = 2.0f;
  }
  ObjectRecord* Roof(int16_t kind = ObjectKind::Roof) { return Make(kind, {0, 0, 0}); }
};

struct SizeCase {
  const char* name;
  int field;
  const char* typed;
  bool accepted;
  std::function<void(const SkylightData* d, const DesignSettings* s)> expect;
  const char* label;
};

// Typed sizes: the range, plan points in the skylight, the default, the outline rebuilt where the
// value changed and every roof of the floor refitted once, and one step.
TEST_F(SkylightPageTest, TypedSizesFollowTheTable) {
  const std::vector<SizeCase> cases = {
      {"width", kWidth, "30", true,
       [&](const SkylightData* d, const DesignSettings* s) {
         EXPECT_EQ(d->width, Points(30));
         EXPECT_EQ(s->skylightWidth, 30.0f);
       },
       "Skylight Width"},
      {"height", kHeight, "40", true,
       [&](const SkylightData* d, const DesignSettings* s) {
         EXPECT_EQ(d->depth, Points(40));
         EXPECT_EQ(s->skylightHeight, 40.0f);
       },
       "Skylight Height"},
      {"trim in plan points", kTrim, "4", true,
       [&](const SkylightData* d, const DesignSettings* s) {
         EXPECT_EQ(d->trimWidth, Points(4));
         EXPECT_EQ(s->skylightTrimWidth, 4.0f);
       },
       "Skylight Trim Width"},
      {"width 0.01", kWidth, "0.01", false, nullptr, nullptr},
      {"width 10000", kWidth, "10000", false, nullptr, nullptr},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* roof = Roof();
    ObjectRecord* sky = SkylightIn(roof, true, 800);
    ObjectRecord* freehand = Roof(ObjectKind::FreehandRoof);
    ObjectRecord* idle = SkylightIn(freehand, false, 800);
    HWND page = PageFor(200);
    ASSERT_EQ(ShownPage(), ObjectKind::Skylight);
    Focus(page, c.field);
    const std::string before = Text(page, c.field);
    const int32_t steps = UndoStepCount;
    RoofFits().clear();
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    if (c.accepted) {
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, c.label);
      c.expect(SkyOf(sky), settings());
      EXPECT_EQ(SkyOf(idle)->width, 30.0f);
      // The changed skylight is reshaped about its centre at its new size; the other is not.
      EXPECT_EQ(sky->pointCount, 4);
      EXPECT_NEAR(sky->box[4] - sky->box[1], SkyOf(sky)->width, 1e-3f);
      EXPECT_NEAR(sky->box[5] - sky->box[2], SkyOf(sky)->depth, 1e-3f);
      EXPECT_NEAR((sky->box[1] + sky->box[4]) / 2, 10.0f, 1e-3f);
      EXPECT_EQ(idle->pointCount, 1);
      EXPECT_EQ(RoofFits(), (std::map<ObjectRecord*, int>{{roof, 1}, {freehand, 1}}));
      EXPECT_EQ(FreehandRebuilds(), (std::map<ObjectRecord*, int>{{freehand, 1}}));
    } else {
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(Text(page, c.field), before);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      EXPECT_EQ(SkyOf(sky)->width, 30.0f);
      EXPECT_TRUE(RoofFits().empty());
    }
    Reset();
    ClearComponentLoads();
    FreehandRebuilds().clear();
  }
}

// Typing the width a skylight has leaves it alone but still refits every roof and records.
TEST_F(SkylightPageTest, SameWidthRefitsTheRoofsOnly) {
  ObjectRecord* roof = Roof();
  ObjectRecord* sky = SkylightIn(roof, true, 800, Points(30));
  HWND page = PageFor(200);
  Focus(page, kWidth);
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Type("30\t");
  EXPECT_EQ(sky->pointCount, 1);  // not reshaped
  EXPECT_EQ(RoofFits()[roof], 1);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Skylight Width");
}

// The style menu: items 10, 11, 12 and 16 offered, each giving its style and picture, the height
// field by style, the library for the custom style.
TEST_F(SkylightPageTest, StyleMenuItemsGiveTheirStyles) {
  struct Item {
    UINT item;
    int16_t style;
    int32_t picture;
    bool height;
    int16_t content;
    int32_t points;
  };
  const std::vector<Item> items = {{10, 800, 371, true, 7310, 4},
                                   {11, 801, 367, false, 7310, 8},
                                   {12, 802, 368, false, 7310, 36},
                                   {16, 806, 372, true, 5414, 1}};
  for (const Item& c : items) {
    SCOPED_TRACE(c.item);
    ObjectRecord* roof = Roof();
    ObjectRecord* sky = SkylightIn(roof, true, 804);
    HWND page = PageFor(200);
    ChooseFromMenu(page, kStyle, c.item);
    const casarix::MenuTrackRecord* menu = LastMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 5u);
    EXPECT_EQ(menu->items[0].id, 10u);
    EXPECT_EQ(menu->items[1].id, 11u);
    EXPECT_EQ(menu->items[2].id, 12u);
    EXPECT_EQ(menu->items[3].id, 0u);
    EXPECT_EQ(menu->items[4].id, 16u);
    for (const auto& seen : menu->items) EXPECT_FALSE(seen.state & MF_CHECKED);  // 804 is item 14
    EXPECT_EQ(SkyOf(sky)->shape, c.style);
    EXPECT_EQ(settings()->skylightStyle, c.style);
    EXPECT_EQ(SkylightStyleIcon, c.picture);
    EXPECT_EQ(ButtonPictureId(page, kStyle), c.picture);
    EXPECT_EQ(Visible(page, kHeight), c.height);
    EXPECT_EQ(Visible(page, kCategories), c.style == kCustomStyle);
    EXPECT_EQ(LibraryBarShown(), c.style == kCustomStyle);
    EXPECT_EQ(PaneContentId, c.content);
    // Reshaped to the new style; a custom style without a loaded definition keeps its outline.
    EXPECT_EQ(sky->pointCount, c.points);
    EXPECT_EQ(RoofFits()[roof], 1);
    EXPECT_STREQ(LastUndoLabel, "Skylight Style");
    Reset();
    ClearComponentLoads();
    RoofFits().clear();
  }
}

// Two skylights of different styles leave the button without a picture and nothing checked.
TEST_F(SkylightPageTest, MixedStylesShowNoPicture) {
  ObjectRecord* roof = Roof();
  SkylightIn(roof, true, 800);
  SkylightIn(roof, true, 801);
  HWND page = PageFor(200);
  EXPECT_EQ(SkylightStyleIcon, -1);
  EXPECT_EQ(ButtonPictureId(page, kStyle), 0);
  ChooseFromMenu(page, kStyle, 0);
  for (const auto& seen : LastMenu()->items) EXPECT_FALSE(seen.state & MF_CHECKED);
}

// Choosing the custom style shrinks the page to 180 pixels above the window components; 801
// afterwards restores the full height and hides the height field.
TEST_F(SkylightPageTest, CustomStyleShortensThePage) {
  ObjectRecord* roof = Roof();
  SkylightIn(roof, true, 800);
  HWND page = PageFor(200);
  ChooseFromMenu(page, kStyle, 16);
  EXPECT_EQ(PageHeight(), 180);
  EXPECT_EQ(LibraryPage, 13);
  EXPECT_TRUE(LastMenu()->items[0].state & MF_CHECKED);
  ChooseFromMenu(page, kStyle, 11);
  EXPECT_GT(PageHeight(), 180);
  EXPECT_FALSE(Visible(page, kHeight));
  EXPECT_FALSE(LibraryBarShown());
  EXPECT_TRUE(LastMenu()->items[4].state & MF_CHECKED);
}

// The page places itself: v + 73 wide, 43 less than the client height, 25 below the top.
TEST_F(SkylightPageTest, PageTakesItsOwnPlace) {
  MakeFrame(900, 700);
  HWND page = PageFor(7310);
  ASSERT_EQ(ShownPage(), ObjectKind::Skylight);
  HWND fresh = CreateSkylightPropertyPage();
  ASSERT_NE(fresh, nullptr);
  RECT client{}, r{};
  GetClientRect(TheProgram().frame, &client);
  GetWindowRect(fresh, &r);
  POINT origin{0, 0};
  ClientToScreen(TheProgram().frame, &origin);
  const int v = GetSystemMetrics(SM_CXVSCROLL) < 1 ? 16 : GetSystemMetrics(SM_CXVSCROLL) + 1;
  EXPECT_EQ(r.right - r.left, v + 73);
  EXPECT_EQ(r.bottom - r.top, client.bottom - 43);
  EXPECT_EQ(r.left - origin.x, client.right - (v + 74));
  EXPECT_EQ(r.top - origin.y, 25);
  DestroyWindow(fresh);
  EXPECT_TRUE(page != nullptr);
}

// The tool's page shows the defaults; an edit without a skylight sets the default and records.
TEST_F(SkylightPageTest, ToolPageEditsTheDefaults) {
  settings()->skylightStyle = 801;
  HWND page = PageFor(7310);
  EXPECT_EQ(Text(page, kWidth), Length(24));
  EXPECT_FALSE(Visible(page, kHeight));
  EXPECT_EQ(ButtonPictureId(page, kStyle), 367);
  Focus(page, kTrim);
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Type("5\t");
  EXPECT_EQ(settings()->skylightTrimWidth, 5.0f);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Skylight Trim Width");
}

}  // namespace
