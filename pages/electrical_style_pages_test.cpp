#include "pages/electrical_style_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "pages/opening_pages.h"
#include "pages/testing/value_page_fixture.h"

namespace {

using namespace ElectricalStylePage;

class ElectricalStylePagesTest : public ValuePageTest {
 protected:
  void SetUp() override {
    ValuePageTest::SetUp();
    for (int32_t& c : ElectricalStyleMenuChecks) c = -1;
  }
  int32_t& Value(int slot) { return settings()->fixtureToolValues[slot]; }
};

struct ToolRow {
  int32_t tool;
  int slot;
  int32_t page;
};
constexpr ToolRow kTools[] = {{7101, kReceptacleStyle, 7101},
                              {7102, kReceptacleMount, 7102},
                              {7104, kReceptacleMount, 7102},
                              {7106, kMultiWaySwitch, 7106},
                              {7107, kDimmerSwitch, 7107}};

// The fill maps the settings value to its picture (9 the second, 10 the third where there is
// one, anything else the first) and remembers it as the menu's check.
TEST_F(ElectricalStylePagesTest, FillShowsThePictureOfTheValue) {
  for (const ToolRow& t : kTools) {
    for (int32_t value : {0, 8, 9, 10, 11}) {
      SCOPED_TRACE(std::to_string(t.tool) + " value " + std::to_string(value));
      ResetCase();
      Value(t.slot) = value;
      HWND page = PageFor(t.tool);
      ASSERT_EQ(ShownPage(), t.page);
      int index = value == 9 ? 1 : value == 10 && kPictureCount[t.slot] == 3 ? 2 : 0;
      EXPECT_EQ(ButtonPictureId(page, kStyleButton), kFirstPicture[t.slot] + index);
      EXPECT_EQ(ElectricalStyleMenuChecks[t.slot], kFirstPicture[t.slot] + index);
      EXPECT_EQ(Value(t.slot), value) << "the fill stores nothing";
    }
  }
}

// The menu: the page's pictures as bitmap items with separators between them, the remembered one
// checked, tracked from the button; each id that comes back, an unknown one included, becomes
// the style (value = position + 8) without an undo step; dismissing it changes nothing.
TEST_F(ElectricalStylePagesTest, PictureMenuChoices) {
  for (const ToolRow& t : kTools) {
    const int32_t first = kFirstPicture[t.slot];
    const int count = kPictureCount[t.slot];
    struct Answer {
      UINT id;
      bool raw;
      int32_t picture;  // 0: nothing chosen
    };
    std::vector<Answer> answers;
    for (int i = 0; i < count; ++i) answers.push_back({static_cast<UINT>(first + i), false, first + i});
    answers.push_back({0, false, 0});
    answers.push_back({4321, true, first});                       // unknown: the first picture
    answers.push_back({static_cast<UINT>(first + count), true, first});  // the next page's picture
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::to_string(t.tool) + " answer " + std::to_string(a.id));
      ResetCase();
      Value(t.slot) = 9;
      HWND page = PageFor(t.tool);
      const int32_t steps = UndoStepCount;
      if (a.raw) casarix::ScriptMenuReturn(a.id);
      else casarix::ScriptMenuChoice(a.id);
      Click(page, kStyleButton);
      const casarix::MenuTrackRecord* menu = LastMenu();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(menu->flags, UINT(TPM_RETURNCMD | TPM_NONOTIFY | TPM_VCENTERALIGN | TPM_RIGHTALIGN));
      EXPECT_EQ(menu->owner, TheProgram().frame);
      ASSERT_EQ(menu->items.size(), size_t(2 * count - 1));
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(menu->items[2 * i].id, UINT(first + i));
        EXPECT_TRUE(menu->items[2 * i].state & MF_BITMAP);
        EXPECT_EQ((menu->items[2 * i].state & MF_CHECKED) != 0, i == 1) << "the remembered picture";
        if (i > 0) EXPECT_TRUE(menu->items[2 * i - 1].state & MF_SEPARATOR);
      }
      RECT button{};
      GetWindowRect(GetDlgItem(page, kStyleButton), &button);
      EXPECT_EQ(menu->rect.right, button.left);
      const int32_t picture = a.picture ? a.picture : first + 1;
      EXPECT_EQ(ButtonPictureId(page, kStyleButton), picture);
      EXPECT_EQ(ElectricalStyleMenuChecks[t.slot], picture);
      EXPECT_EQ(Value(t.slot), a.picture ? a.picture - first + 8 : 9);
      EXPECT_EQ(UndoStepCount, steps);
    }
  }
}

// The floor or ceiling choice made under one receptacle tool applies to the other; the pages
// never show for selected objects.
TEST_F(ElectricalStylePagesTest, SharedMountAndToolOnlyPages) {
  HWND page = PageFor(7102);
  casarix::ScriptMenuChoice(654);
  Click(page, kStyleButton);
  EXPECT_EQ(Value(kReceptacleMount), 9);
  page = PageFor(7104);
  ASSERT_EQ(ShownPage(), 7102);
  EXPECT_EQ(ButtonPictureId(page, kStyleButton), 654);
  ToolDefaultsPage = 0;
  for (int32_t kind : {7101, 7102, 7106, 7107}) EXPECT_EQ(CreatePropertyPage(kind), nullptr) << kind;
  // A selected receptacle object leaves the pane without a page.
  ResetCase();
  ActiveToolId = 200;
  Make(7102, {1});
  UpdatePropertiesPane(1);
  EXPECT_EQ(ShownPage(), 0);
}

}  // namespace
