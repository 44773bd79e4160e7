// The light and flood light pages, clicked as a user would: slider arrows on two lights of
// different dimmers, thumb tracking that changes nothing, Apply as the one undo step, the
// fixture tool's style menu and what it enables, the flood light tool's defaults, and a flood
// light group that keeps its parts' values.
#include "pages/light_pages.h"

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "core/kinds/light_fields.h"
#include "core/program/tool_ids.h"
#include "pages/opening_pages.h"
#include "pages/testing/structure_page_fixture.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/menu_script.h"

namespace {

using casarix::testing::DialogDriver;

class LightPagesTest : public StructurePageTest {
 protected:
  void SetUp() override {
    StructurePageTest::SetUp();
    casarix::ClearMenuScript();
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    StructurePageTest::TearDown();
  }
  // A fixture light: a group of style `style` with one light part, both with the dimmer.
  ObjectRecord* Light(int32_t dimmer, int16_t style = 80, int32_t subtype = 0) {
    ObjectRecord* group = Make(ObjectKind::Group, {});
    group->material1 = style;
    group->subtype = subtype;
    ObjectRecord* part = Make(style, {1, 1}, group);
    for (ObjectRecord* o : {group, part}) {
      LightDimmer(o) = dimmer, LightRadius(o) = 80, LightFalloff(o) = 2;
      LightSwitchWord(o) = 0, LightGlowValue(o) = 0, LightGlowDimmer(o) = 75, LightGlowSize(o) = 25;
    }
    return group;
  }
  // A click near one end of a horizontal scroll bar (its arrow) or on its shaft.
  static void ClickBar(HWND page, int id, double along) {
    RECT r{};
    GetClientRect(GetDlgItem(page, id), &r);
    DialogDriver(page).ClickAt(id, int(r.right * along), r.bottom / 2);
  }
  static std::string ValueText(HWND page, int id) { return DialogDriver(page).Text(id); }
};

TEST_F(LightPagesTest, TheDimmerSliderOnTwoLights) {
  struct Case {
    double along;  // where on the bar: its right arrow, its left arrow
    int32_t dimmer;
    const char* text;
  } cases[] = {{0.98, 0, "255"}, {0.02, 1, "254"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Reset();
    ObjectRecord* a = Light(10);
    ObjectRecord* b = Light(20);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 80);
    EXPECT_EQ(GetScrollPos(GetDlgItem(page, kLightDimmer), SB_CTL), 0);
    EXPECT_EQ(ValueText(page, kLightDimmerText), "") << "the lights differ";
    const int32_t steps = UndoStepCount;
    ClickBar(page, kLightDimmer, c.along);
    for (ObjectRecord* g : {a, b}) {
      EXPECT_EQ(LightDimmer(g), c.dimmer);
      EXPECT_EQ(LightDimmer(g->firstChild), c.dimmer);
      EXPECT_EQ(g->rebuild3D, 1);
    }
    EXPECT_EQ(ValueText(page, kLightDimmerText), c.text);
    EXPECT_EQ(settings()->lightToolValues[1], c.dimmer) << "the default too";
    EXPECT_EQ(UndoStepCount, steps) << "sliders record no step";
  }
}

TEST_F(LightPagesTest, ThumbTrackingWaitsAndApplyRecordsOneStep) {
  ObjectRecord* light = Light(10);
  HWND page = ShowPane();
  HWND bar = GetDlgItem(page, kLightRadius);
  SendMessage(page, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 95), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(LightRadius(light), 80.0f);
  SendMessage(page, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 95), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(LightRadius(light), 95.0f);
  EXPECT_EQ(ValueText(page, kLightRadiusText), "35");
  // The falloff's left end stores 4.
  SendMessage(page, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(GetDlgItem(page, kLightFalloff)));
  EXPECT_EQ(LightFalloff(light), 4.0f);
  Commands().clear();
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Click(kLightApply);
  EXPECT_EQ(Commands(), std::vector<int>{kCmd3DShadows});
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Light Properties");
  // The switch and the glow: one step each, on the group and its parts.
  DialogDriver(page).Click(kLightBeam);
  EXPECT_EQ(LightSwitchWord(light), 1);
  EXPECT_EQ(LightSwitchWord(light->firstChild), 1);
  EXPECT_STREQ(LastUndoLabel, "Light Switch On/Off");
  DialogDriver(page).Click(kLightGlow);
  EXPECT_EQ(LightGlowValue(light->firstChild), 1.0f);
  EXPECT_STREQ(LastUndoLabel, "Light Switch Glow On/Off");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kLightGlowDimmer)));
}

TEST_F(LightPagesTest, TheToolsStyleMenu) {
  ActiveToolId = kToolElecLightFixture;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), kToolElecLightFixture);
  EXPECT_EQ(ButtonPictureId(page, kLightStyle), LightStylePicture(settings()->lightToolValues[0]));
  struct Case {
    UINT picture;
    int32_t style;
    bool glow, radius, ambient;
  } cases[] = {{556, 147, false, true, false}, {550, 79, true, false, false}, {551, 80, true, true, true},
               {555, 149, true, true, false}, {999, 79, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    casarix::ClearMenuScript();
    casarix::ScriptMenuReturn(c.picture);
    DialogDriver(page).Click(kLightStyle);
    ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
    EXPECT_EQ(casarix::MenuTrackLog()[0].items.size(), 21u) << "eleven pictures and ten separators";
    EXPECT_EQ(settings()->lightToolValues[0], c.style);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kLightGlow)) != 0, c.glow);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kLightGlowDimmer)) != 0, c.glow);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kLightRadius)) != 0, c.radius);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kLightAmbient)) != 0, c.ambient);
  }
}

TEST_F(LightPagesTest, TheFloodLightToolsDefaultsAndAFloodLightGroup) {
  ActiveToolId = 7110;
  settings()->lightToolFlags[1] = 1;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 83);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, kLightApply)));
  DialogDriver(page).Click(kLightBeam);
  EXPECT_EQ(settings()->lightToolFlags[1], 0);
  page = ShowPane();
  EXPECT_EQ(IsDlgButtonChecked(page, kLightBeam), UINT(BST_UNCHECKED));
  // A light group of subtype 83 changes alone, its parts keep theirs.
  ActiveToolId = 200;
  ObjectRecord* group = Light(10, 80, 83);
  page = ShowPane();
  ClickBar(page, kLightDimmer, 0.98);
  EXPECT_EQ(LightDimmer(group), 9);
  EXPECT_EQ(LightDimmer(group->firstChild), 10);
}

}  // namespace
