// The text, rotated text and wall dimension pages in the properties pane, clicked as a user
// would: the alignment of the selected texts, "Edit..." on the first selected text alone, and
// wall dimensions between centres or surfaces, each one undo step.
#include "pages/text_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/records/layer.h"
#include "core/kinds/opening_data.h"
#include "core/records/selection.h"
#include "pages/testing/structure_page_fixture.h"
#include "plan/text_edit_dialogs.h"
#include "platform/ui/controls/controls.h"

namespace {

using casarix::testing::DialogDriver;

class TextPagesTest : public StructurePageTest {
 protected:
  void TearDown() override {
    casarix::SetModalDialogHook({});
    ClearTextDialogText();
    StructurePageTest::TearDown();
  }
  ObjectRecord* Text(int16_t kind, const char* text, int32_t alignment, bool selected) {
    ObjectRecord* o = Make(kind, {selected, selected, selected, selected});
    o->kindData = strdup(text);
    o->alignment = alignment;
    return o;
  }
  // A wall along +x with a wall dimension at its middle whose length is 3 until it is measured
  // again (the walls lie 300 apart); the dimension's points selected as asked.
  ObjectRecord* DimensionedWall(LayerRecord* floor, float z, bool selected, ObjectRecord** wallOut = nullptr) {
    ObjectRecord* wall = Make(ObjectKind::Wall, {0, 0}, floor);
    wall->firstPoint->position[2] = wall->firstPoint->next->position[2] = z;
    wall->firstPoint->next->position[0] = 200;
    ObjectRecord* d = Make(ObjectKind::WallFixture, {selected, selected}, floor, wall, 138);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = ObjectKind::WallFixture;
    data->hostPointA = wall->firstPoint;
    data->hostPointB = wall->firstPoint->next;
    data->centreFromA = 100;
    data->height = 3;
    d->kindData = data;
    if (wallOut) *wallOut = wall;
    return d;
  }
  static float Length(const ObjectRecord* d) { return static_cast<const OpeningData*>(d->kindData)->height; }
  static int16_t Method(const ObjectRecord* d) {
    int16_t m = d->firstPoint->shortValues[0];
    for (const OutlinePoint* p = d->firstPoint; p; p = p->next)
      if (p->shortValues[0] != m) return -1;
    return m;
  }
  void Click(HWND page, int id) { DialogDriver(page).Click(id); }
};

TEST_F(TextPagesTest, AlignmentOfTheSelectedTexts) {
  struct Case {
    int32_t alignments[3];
    int checked;  // 0: none
  } cases[] = {{{0, 0, 2}, 0}, {{1, 1, 1}, kTextAlignCentre}, {{2, 9, 2}, 0}, {{9, 0, 0}, kTextAlignLeft}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignments[0] * 100 + c.alignments[1] * 10 + c.alignments[2]);
    Reset();
    ObjectRecord* texts[3];
    for (int i = 0; i < 3; ++i) texts[i] = Text(ObjectKind::TextBlock, "Hall", c.alignments[i], true);
    ObjectRecord* other = Text(ObjectKind::TextBlock, "Porch", 0, false);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::TextBlock);
    for (int id : {kTextAlignLeft, kTextAlignCentre, kTextAlignRight})
      EXPECT_EQ(IsDlgButtonChecked(page, id), UINT(id == c.checked ? BST_CHECKED : BST_UNCHECKED)) << id;
    const int32_t steps = UndoStepCount;
    Click(page, kTextAlignCentre);
    for (ObjectRecord* t : texts) EXPECT_EQ(t->alignment, 1);
    EXPECT_EQ(other->alignment, 0) << "an unselected text keeps its alignment";
    EXPECT_EQ(settings()->textAlignment, 1);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Text Alignment");
  }
}

// "Edit..." edits the first selected text of the page's kind in list order, leaves it the only
// selection and records "Edit Text".
TEST_F(TextPagesTest, EditEditsTheFirstSelectedTextOnly) {
  for (int16_t kind : {ObjectKind::TextBlock, ObjectKind::Text}) {
    SCOPED_TRACE(kind);
    Reset();
    ObjectRecord* first = Text(kind, "One", 0, true);
    ObjectRecord* second = Text(kind, "Two", 0, true);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), kind);
    EXPECT_EQ(GetDlgItem(page, kTextAlignLeft) != nullptr, kind == ObjectKind::TextBlock)
        << "the rotated text page has no alignment";
    std::string opened;
    casarix::ModalDialogHook hook;
    hook.opened = [&](HWND dialog) {
      DialogDriver d(dialog, true);
      opened = d.Text(kEditTextBox);
      d.SetText(kEditTextBox, "Changed");
      d.Click(IDOK);
    };
    casarix::SetModalDialogHook(hook);
    const int32_t steps = UndoStepCount;
    Click(page, kTextEditButton);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(opened, "One");
    EXPECT_STREQ(static_cast<const char*>(first->kindData), "Changed");
    EXPECT_STREQ(static_cast<const char*>(second->kindData), "Two");
    EXPECT_FALSE(IsObjectSelected(second));
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Edit Text");
  }
  // Without a selected text nothing happens.
  Reset();
  Text(ObjectKind::TextBlock, "One", 0, false);
  Text(ObjectKind::TextBlock, "Two", 0, true);
  HWND page = ShowPane();
  FreeObject(floor()->firstObject->next);
  int opened = 0;
  casarix::ModalDialogHook hook;
  hook.opened = [&](HWND dialog) {
    ++opened;
    EndDialog(dialog, 0);
  };
  casarix::SetModalDialogHook(hook);
  const int32_t steps = UndoStepCount;
  Click(page, kTextEditButton);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(UndoStepCount, steps);
}

TEST_F(TextPagesTest, WallDimensionsBetweenCentresOrSurfaces) {
  ObjectRecord* a = DimensionedWall(floor(), 0, true);
  ObjectRecord* b = DimensionedWall(floor(), 300, true);
  ObjectRecord* unselected = DimensionedWall(floor(), 600, false);
  // A dimension under a wall of another floor is not the working floor's.
  LayerRecord* second = CreateLayer("Second", 1, 1, nullptr);
  AppendLayer(second);
  ObjectRecord* elsewhere = DimensionedWall(second, 0, true);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 138);
  EXPECT_EQ(IsDlgButtonChecked(page, kWallDimensionCentres), UINT(BST_CHECKED));
  const int32_t steps = UndoStepCount;
  Click(page, kWallDimensionSurfaces);
  for (ObjectRecord* d : {a, b}) {
    EXPECT_EQ(Method(d), 1);
    EXPECT_GT(Length(d), 200.0f) << "measured again from its own wall to the next";
  }
  for (ObjectRecord* d : {unselected, elsewhere}) {
    EXPECT_EQ(Method(d), 0);
    EXPECT_EQ(Length(d), 3.0f);
  }
  EXPECT_EQ(settings()->wallDimensionMethod, 1);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Wall Dimension Method");
  // Filled again: the selected ones measure surfaces; with one that measures centres among
  // them no choice shows.
  page = ShowPane();
  EXPECT_EQ(IsDlgButtonChecked(page, kWallDimensionSurfaces), UINT(BST_CHECKED));
  for (OutlinePoint* p = b->firstPoint; p; p = p->next) p->shortValues[0] = 0;
  page = ShowPane();
  EXPECT_EQ(IsDlgButtonChecked(page, kWallDimensionSurfaces), UINT(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(page, kWallDimensionCentres), UINT(BST_UNCHECKED));
}

// The Dimension Wall tool's page sets the method new dimensions get; the step is recorded with
// nothing selected.
TEST_F(TextPagesTest, TheDimensionToolsDefault) {
  ActiveToolId = 208;
  settings()->wallDimensionMethod = 1;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 138);
  EXPECT_EQ(IsDlgButtonChecked(page, kWallDimensionSurfaces), UINT(BST_CHECKED));
  const int32_t steps = UndoStepCount;
  Click(page, kWallDimensionCentres);
  EXPECT_EQ(settings()->wallDimensionMethod, 0);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Wall Dimension Method");
}

}  // namespace
